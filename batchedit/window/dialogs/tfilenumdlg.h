#pragma once
// The table of file numbers: each input file of the list with its number, so a job can name files
// by number. Non-modal; the window creates it once and refreshes it.

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class TFileNumDlg;
}

class TFileNumDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFileNumDlg(QWidget* owner);
    ~TFileNumDlg() override;

    // Fills the table with `fileNames` (numbered from 1 in list order) and shows the dialog,
    // placed below the owner's top at its left edge the first time.
    void ShowNames(const QStringList& fileNames);

private:
    std::unique_ptr<Ui::TFileNumDlg> m_ui;
    QWidget* m_owner;
    bool m_placed = false;
};
