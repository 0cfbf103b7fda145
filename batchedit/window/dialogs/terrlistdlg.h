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

    // Fills the list from "code=text" lines and shows the dialog.
    void ShowList(const QStringList& errorLines);

private:
    std::unique_ptr<Ui::TErrListDlg> m_ui;
};
