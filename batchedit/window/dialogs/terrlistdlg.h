#pragma once
// The error list: the procedures' result codes with their texts, one "code=text" line each.
// Non-modal.

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class TErrListDlg;
}

class TErrListDlg : public QDialog {
    Q_OBJECT
public:
    explicit TErrListDlg(QWidget* owner);
    ~TErrListDlg() override;

    // Fills the list from "code=text" lines (the code left of the first "=") and shows the
    // dialog, sized to its content the first time.
    void ShowList(const QStringList& errorLines);

private:
    // Fits the window to the list's columns and rows (within the screen), once.
    void SizeToContent();

    std::unique_ptr<Ui::TErrListDlg> m_ui;
    bool m_sized = false;
};
