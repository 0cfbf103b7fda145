#pragma once
// The batch editor's main window ("Gravik Editor"): four pages (files, procedures, settings and
// the cover page), the button row and the status line. It owns the batch core's objects (the
// catalogue, the file list, the error list, the supervisor data and the batch run over the
// worker channel), fills its widgets from them and hands every decision to them or to the
// rules of spvmenurules.h.
//
// Buttons and menu items are dispatched by tag (spvtags.h). SPV_MSG_STARTUP, posted to itself
// when built, loads the catalogue and the error list; SPV_MSG_ACTIVATE brings the window to
// the front; SPV_MSG_REFRESH comes from the sort bar. Worker status and stop queries arrive
// through the channel the batch run owns.

#include "core/tcconcurrency.h"
#include "core/tuerrorlist.h"
#include "core/tufilelist.h"
#include "core/tuproclist.h"
#include "core/tusupervisordata.h"
#include "msgchannel/tcmsgserver.h"
#include "window/spvmenurules.h"
#include "window/tspvanswerer.h"

#include <QMainWindow>
#include <QMap>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class TAsciiDlg;
class TErrListDlg;
class TFileNumDlg;
class TSortBar;
class TSpvFileModel;
class TSpvProcModel;
class TUBatchRun;

namespace Ui {
class TSpvMainWin;
}

class TSpvMainWin : public QMainWindow {
    Q_OBJECT
public:
    // A folder browser: title and start folder in, the chosen folder or an empty text out.
    using FolderChooser = std::function<QString(const QString& title, const QString& start)>;
    // A file dialog: save or open, title, folder, filter in; the chosen path or an empty text.
    using FileChooser = std::function<QString(bool save, const QString& title, const QString& dir,
                                              const QString& filter)>;

    // `args`: the command line without the program (input folder, output folder, mask).
    explicit TSpvMainWin(const QStringList& args, QWidget* parent = nullptr);
    ~TSpvMainWin() override;

    // The handlers by tag: the button row, the browse and add buttons, the file list's menu
    // and the job memo's menu.
    void Button(int tag);
    void Browse(int tag);
    void FileCommand(int tag);
    void JobCommand(int tag);
    // The user picked item `item` of setting box `box` (TUSupervisorData's numbering).
    void BoxSelected(int box, int item);
    // Double click or Enter on row `row` of the procedure list.
    void SelectProcedure(int row);

    void SetFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    void SetFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // For tests and the windows around it.
    TSpvState State() const;
    const TUFileList& Files() const { return m_files; }
    const TUProcList& Procs() const { return m_procs; }
    const TUSupervisorData& Data() const { return m_data; }
    TUBatchRun& Run() const { return *m_run; }
    QMenu* FileMenu() const { return m_fileMenu; }
    QMenu* JobMenu() const { return m_jobMenu; }
    QAction* FileAction(int tag) const { return m_fileActions.value(tag); }
    QAction* JobAction(int tag) const { return m_jobActions.value(tag); }
    TSortBar* SortBar() const { return m_sortBar; }
    QComboBox* Box(int box) const { return m_boxes[box]; }
    bool ListModified() const { return m_listModified; }
    // Opens the file list's context menu at the current row (it stays closed while the sort
    // bar is shown); false when it did not open.
    bool PopupFileMenu();
    // Starts the viewer of the settings page on `file`, with its messages.
    void ViewFile(const QString& file);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildMenus();
    void WireControls();
    void OnStartup();
    void LoadSupervisorData();
    bool SaveSupervisorData();
    void FillBox(int box);
    void ChooseFolder(int box, int titleId);
    void AskNewName(int box);
    void ChooseViewer();
    void AddProcedure();
    void RebuildList();
    void EnterPrepare();
    void StartBatch();
    void UpdateControls();
    void UpdateTotal();
    void OnPageChanged(int page);
    void OnRunFinished();
    void OnRefresh(quint32 wParam, qint64 lParam);
    // The questions before the list changes; false when the change must not go ahead.
    bool ConfirmListChange(bool reorder);
    QList<int> SelectedRows() const;
    int CurrentRow() const;
    void SelectRow(int row);
    // The output path of a row: of the run that was made, or in preparation of the run the
    // boxes describe.
    QString OutputPathOf(int row) const;
    bool OutputExists(int row) const;
    void LoadDescription(const TUProcRec& rec);
    // The job file the user picks, with its extension made ".txt"; empty when none.
    QString ChooseJobFile(bool save);
    void SaveJob();
    void LoadJob();
    void InsertFileNumbers();
    void ShowSortBar();
    int JobLines() const;
    void Refuse(int id, const QString& text);

    std::unique_ptr<Ui::TSpvMainWin> m_ui;
    QStringList m_args;
    TUProcList m_procs;
    TUFileList m_files;
    TUErrorList m_errors;
    TUSupervisorData m_data;
    TCConcurrency m_concurrency;
    TCMsgServer m_channel;
    TSpvAnswerer m_answerer;
    std::unique_ptr<TUBatchRun> m_run;
    TSpvFileModel* m_fileModel = nullptr;
    TSpvProcModel* m_procModel = nullptr;
    TUProcRec m_proc;   // the selected procedure; empty code when none
    QString m_lastCode; // the procedure last selected or run
    bool m_listModified = false;
    bool m_shownOnce = false;
    bool m_procPageShown = false;
    int m_page = 3;
    int m_panelHeights[2] = {205, 122};
    QComboBox* m_boxes[sbCount] = {};
    QMenu* m_fileMenu = nullptr;
    QMenu* m_jobMenu = nullptr;
    QMap<int, QAction*> m_fileActions;
    QMap<int, QAction*> m_jobActions;
    TSortBar* m_sortBar = nullptr;
    TFileNumDlg* m_fileNums = nullptr;
    TErrListDlg* m_errList = nullptr;
    TAsciiDlg* m_ascii = nullptr;
    FolderChooser m_chooseFolder;
    FileChooser m_chooseFile;
};
