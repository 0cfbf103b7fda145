#pragma once
// The outputs of a procedure that writes several files per input: a borderless list of the files
// found for one input's output path, opened by a double click.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Ui {
class TOutFileListDlg;
}

class TOutFileListDlg : public QDialog {
    Q_OBJECT
public:
    TOutFileListDlg(const QStringList& files, std::function<void(const QString&)> openFile,
                    QWidget* mainWin);
    ~TOutFileListDlg() override;

    // Lists the outputs of `outputPath` and shows the list modally over `mainWin`; false (after
    // the message that none was found) when there are none. `openFile` gets the full path of a
    // double-clicked file.
    static bool ShowFor(QWidget* mainWin, const QString& outputPath,
                        std::function<void(const QString&)> openFile);

private:
    std::unique_ptr<Ui::TOutFileListDlg> m_ui;
    std::function<void(const QString&)> m_openFile;
};
