#pragma once
// The text files of the input, output or jobs folder (and of the folders listed in the user's T
// file): pick the folder and the file type, open a file in the desktop's text editor or delete
// files. A sizeable tool window; an empty listing is reported with message 61.

#include <QDialog>
#include <QString>

#include <memory>

class QTreeWidgetItem;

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
    QString Folder() const;
    QString FilePath(const QTreeWidgetItem* item) const;
    void Refresh();
    void OpenFile();
    void DeleteFiles();

    std::unique_ptr<Ui::TAsciiDlg> m_ui;
};
