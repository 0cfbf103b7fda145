#pragma once
// The text files of the input, output or jobs folder: pick the folder and the file type, open a
// file in the text editor or delete it. A sizeable tool window.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TAsciiDlg;
}

class TAsciiDlg : public QDialog {
    Q_OBJECT
public:
    explicit TAsciiDlg(QWidget* owner);
    ~TAsciiDlg() override;

    // Takes the window's three folders, lists the files of the chosen one and shows the dialog.
    void ShowFolders(const QString& inDir, const QString& outDir, const QString& jobDir);

private:
    std::unique_ptr<Ui::TAsciiDlg> m_ui;
};
