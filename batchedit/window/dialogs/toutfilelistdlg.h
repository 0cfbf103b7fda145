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
    // Lists `names`, files of `folder`.
    TOutFileListDlg(const QString& folder, const QStringList& names,
                    std::function<void(const QString&)> openFile, QWidget* mainWin);
    ~TOutFileListDlg() override;

    // Lists the outputs of `outputPath` (its name with "#" and a part of its own before the
    // extension) and shows the list modally beside `mainWin` until its close picture, or Escape,
    // closes it; false (after message 43) when there are none. `openFile` gets the full path of
    // a double-clicked file.
    static bool ShowFor(QWidget* mainWin, const QString& outputPath,
                        std::function<void(const QString&)> openFile);

private:
    // Sizes the list to its longest name and at least four rows.
    void FitList();

    std::unique_ptr<Ui::TOutFileListDlg> m_ui;
    QString m_folder;
    std::function<void(const QString&)> m_openFile;
};
