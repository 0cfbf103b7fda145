// The editor's main window through its real widgets, offscreen, running the real worker and
// plug-ins on generated shot records.

#include "apptools/appfolders.h"
#include "core/spvstrings.h"
#include "core/tubatchrun.h"
#include "core/tuerrorlist.h"
#include "core/tusupervisordata.h"
#include "dialogs/tsortbar.h"
#include "segygen/segygen.h"
#include "uikit/guitestkit.h"
#include "uikit/helpwindow.h"
#include "uikit/screenshot.h"
#include "uikit/uibeep.h"
#include "uikit/uimsgbox.h"
#include "window/spvmenurules.h"
#include "window/spvprogram.h"
#include "window/spvtags.h"
#include "window/spvviewer.h"
#include "window/tspvfilemodel.h"
#include "window/tspvinstance.h"
#include "window/tspvmainwin.h"

#include "../../batchrun/tests/shots.h"
#include "../../core/tests/qtprint.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

// The build's output folder, fixed at compile time by GRAVIK_BIN_DIR. Plug-ins lie in its ProcLib
// folder as "<code>.so", and tests whose plug-in was not built skip themselves.
const QString kBin = QStringLiteral(GRAVIK_BIN_DIR);

bool hasPlugin(const char* code) {
    return QFileInfo::exists(kBin + "/ProcLib/" + code + ".so");
}

// Runs the event loop until `done` holds; false when it did not within two minutes.
bool runUntil(const std::function<bool()>& done, int ms = 120000) {
    QElapsedTimer clock;
    clock.start();
    // `done` is checked before each pass, so a condition that already holds returns true without
    // processing any event. Each pass handles events for up to 5 ms and then sleeps 1 ms, so the
    // worker processes and timers get time to report.
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

// Each case gets a temporary home as GRAVIK_HOME and an application folder `app` holding links to
// the build's worker, error list, descriptions and plug-ins. KT_SetAppDir points the editor at
// that folder, so installed procedures and "./" viewers resolve inside the temporary folder.
class EditorWin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // Each case has a user folder of its own, so no supervisor data is left from another.
        qputenv("GRAVIK_HOME", home.path().toUtf8());
        // `in` and `out` are the folders the folder chooser installed by Open hands back for the
        // input and output boxes.
        app = home.path() + "/app";
        in = home.path() + "/in";
        out = home.path() + "/out";
        for (const QString& dir : {app, in, out})
            QDir().mkpath(dir);
        // The application folder: the build's worker and error list, its plug-ins and
        // descriptions in folders of their own (adding a procedure writes there).
        for (const char* item : {"procrunner", "ked_errors.lst"})
            QFile::link(kBin + "/" + item, app + "/" + item);
        for (const char* folder : {"/procedures", "/ProcLib"}) {
            QDir().mkpath(app + folder);
            // Every file is linked on its own into a real folder rather than linking the folder
            // itself. A case can therefore add or remove descriptions and plug-ins without
            // touching the build's folders.
            for (const QString& name : QDir(kBin + folder).entryList(QDir::Files))
                QFile::link(kBin + folder + "/" + name, app + folder + "/" + name);
        }
        KT_SetAppDir(app);
        // The close guard's refusal count lasts the program's life, so it is cleared here.
        // Otherwise an earlier case's refusals would let the close case close too early.
        TSpvCloseGuard::Reset();
    }

    void TearDown() override {
        // A window still running is hard-stopped over its running files, and the loop waits until
        // the mode leaves smRunning. Only then is the window destroyed.
        if (win && win->Run().GetMode() == TUBatchRun::smRunning) {
            win->Run().HardStopFiles(win->Run().RunningFiles(), false);
            runUntil([this] { return win->Run().GetMode() != TUBatchRun::smRunning; });
        }
        win.reset();
    }

    void Open(const QStringList& args = {}) {
        // The choosers stand in for the dialogs. A folder request titled SpvText(9) gets `in`, one
        // titled SpvText(10) gets `out`, and any other gets `jobs`, which is empty until a case
        // sets it. Every file request gets `chosenFile`.
        win = std::make_unique<TSpvMainWin>(args);
        win->SetFolderChooser([this](const QString& title, const QString&) {
            return title == SpvText(9) ? in : title == SpvText(10) ? out : jobs;
        });
        win->SetFileChooser(
            [this](bool, const QString&, const QString&, const QString&) { return chosenFile; });
        win->show();
        QCoreApplication::processEvents(); // the start-up message
        QCoreApplication::processEvents();
    }

    // A key pressed in the focused file list (shortcuts reach only the active window).
    void ListKey(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        // The files page is made current and the window active before focusing the list, so the
        // list's shortcuts, such as Ctrl+P, Ctrl+R, Ctrl+I, Ctrl+E and Del, receive the key.
        QTreeView* list = Find<QTreeView>("p_lv0Files");
        Find<QTabWidget>("p_pcMain")->setCurrentIndex(0);
        QApplication::setActiveWindow(win.get());
        list->setFocus();
        QTest::keyClick(list, key, mods);
    }

    // Shot records shot1.sgy ... shotN.sgy of `sources` x 24 traces.
    void MakeShots(int count, int sources = 1, int samples = 500, int receivers = 24) {
        ::MakeShots(in, count, sources, receivers, samples);
    }

    // Input and output folders chosen, the procedure selected and its job typed.
    void Prepare(const char* code, const QString& job, int workers) {
        // Both Browse calls go through the folder chooser, so the boxes get `in` and `out`. The
        // job is typed key by key, so it passes the memo's character filter as a user's typing
        // would.
        win->Browse(brInputDir);
        win->Browse(brOutputDir);
        const int row = win->Procs().Find(code);
        // An ASSERT inside a void helper only leaves Prepare; the calling test goes on after the
        // recorded failure.
        ASSERT_GE(row, 0) << code;
        DoubleClickProcedure(row);
        QTest::keyClicks(Find<QPlainTextEdit>("p_mem1Job"), job);
        Find<QSpinBox>("p_sed2Workers")->setValue(workers);
    }

    // A double click on the procedure's code, as the user selects it.
    void DoubleClickProcedure(int row) {
        // The procedures list is on page 1. The page must be current and laid out before
        // visualRect gives the row's real position.
        Find<QTabWidget>("p_pcMain")->setCurrentIndex(1);
        QCoreApplication::processEvents(); // the page is laid out
        QTreeView* list = Find<QTreeView>("p_lv1Procs");
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        // Press and release make the row current before the double click selects the procedure, as
        // a user's clicks would.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    void ClickStart() {
        // Start must already be enabled; a failure here only leaves ClickStart and is reported for
        // the test.
        ASSERT_TRUE(Find<QPushButton>("p_bnStart")->isEnabled());
        QTest::mouseClick(Find<QPushButton>("p_bnStart"), Qt::LeftButton);
    }

    bool WaitForEnd() {
        return runUntil([this] { return win->Run().GetMode() == TUBatchRun::smFinished; });
    }

    void SelectRows(const QList<int>& rows) {
        QTreeView* list = Find<QTreeView>("p_lv0Files");
        list->clearSelection();
        // Whole rows are selected. The current index is then set with NoUpdate, so it moves to the
        // first given row without replacing the selection. An empty list only clears the
        // selection.
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!rows.isEmpty())
            list->selectionModel()->setCurrentIndex(list->model()->index(rows.first(), 0),
                                                    QItemSelectionModel::NoUpdate);
    }

    // Column 0 holds the name with a leading space (" shot1.sgy"), column 1 the percentage of a
    // running file, and column 2 the result: "OK" or the error number.
    QString Cell(int row, int column) const {
        const QAbstractItemModel* model = Find<QTreeView>("p_lv0Files")->model();
        return model->index(row, column).data().toString();
    }

    QStringList Names() const { return win->Files().Names(); }

    // The three pages as they are at `when` (before, during, after a run); the files page stays.
    void ShootPages(const char* when) {
        auto* pages = Find<QTabWidget>("p_pcMain");
        const char* names[] = {"files", "procs", "params"};
        // The pages are visited in the order 1, 2, 0, so the files page is current again when this
        // returns; `names` is indexed by page.
        for (int page : {1, 2, 0}) {
            pages->setCurrentIndex(page);
            SaveScreenshot(win.get(), QString("batchedit_%1_%2").arg(names[page], when));
        }
    }

    template <class T> T* Find(const char* name) const {
        T* w = win->findChild<T*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT: a missing widget is recorded as a failure and nullptr is
        // returned to the caller.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    QTemporaryDir home;
    // `jobs` stays empty until a case makes a job folder, so a job-folder request before then gets
    // an empty path.
    QString app, in, out, jobs;
    QString chosenFile;
    // `rec` collects the texts of the message boxes shown and answers their questions with the
    // value last given to answer().
    MsgRecorder rec;
    std::unique_ptr<TSpvMainWin> win;
};

TEST_F(EditorWin, OpensOnTheCoverPageWhoseTabNeverComesBack) {
    Open();
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Gravik Editor"));
    auto* pages = Find<QTabWidget>("p_pcMain");
    const QStringList captions{"  Файлы  ", " Процедуры ", " Параметры ",
                               "Редактор  файлов  формата  Gravik"};
    ASSERT_EQ(pages->count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pages->tabText(i), captions[i]);
    // The cover page, tab 3, is current at start even though it is the last tab.
    EXPECT_EQ(pages->currentIndex(), 3);
    EXPECT_TRUE(pages->isTabVisible(3));
    EXPECT_EQ(Find<QLabel>("p_lb3Title")->text(), QStringLiteral("Gravik Editor"));
    EXPECT_EQ(Find<QLabel>("p_lb3Version")->text(), QString::fromUtf8("Версия 7.0"));
    SaveScreenshot(win.get(), "batchedit_cover");

    // Once another page is shown the cover's tab is gone for good.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_FALSE(pages->isTabVisible(3));
    pages->setCurrentIndex(0);
    pages->setCurrentIndex(2);
    EXPECT_FALSE(pages->isTabVisible(3));

    // The width is fixed; the height only grows from 580.
    const int width = win->width();
    // 580 is both the starting height and the least height. The resize to 300 gives 580, and every
    // width request is held to the starting width.
    EXPECT_EQ(win->height(), 580);
    win->resize(width + 120, 900);
    EXPECT_EQ(win->width(), width);
    EXPECT_EQ(win->height(), 900);
    win->resize(width - 50, 300);
    EXPECT_EQ(win->width(), width);
    EXPECT_EQ(win->height(), 580);
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('|').toStdString();

    // The Help button on the cover page shows topic 610, and the check at the end makes sure that
    // topic's page exists in the build.
    QTest::mouseClick(Find<QPushButton>("p_bnHelp"), Qt::LeftButton);
    EXPECT_EQ(HelpTopicShown(), 610);

    // The status line shows the hint of the control under the mouse.
    QTest::mouseMove(Find<QPushButton>("p_bnStart"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Find<QStatusBar>("p_sbMain")->currentMessage(),
              QString::fromUtf8("Запускает процедуру на выполнение"));

    // SPV_MSG_ACTIVATE brings the window back.
    win->showMinimized();
    // The window is minimized, then the posted message is delivered by processEvents and brings it
    // back up.
    QCoreApplication::postEvent(win.get(), new QEvent(SPV_MSG_ACTIVATE));
    QCoreApplication::processEvents();
    EXPECT_FALSE(win->isMinimized());
    EXPECT_TRUE(QFile::exists(kBin + "/help/610.html"));
}

TEST_F(EditorWin, NoProcedureDescriptionsEndTheProgram) {
    // Without the descriptions folder the catalogue is empty. Open still builds the window object,
    // but only message 3 is shown and the window never becomes visible.
    QDir(app + "/procedures").removeRecursively();
    Open();
    EXPECT_EQ(rec.texts(), QStringList{SpvText(3)});
    EXPECT_FALSE(win->isVisible());
}

TEST_F(EditorWin, SecondCopyIsRefusedWithMessage71) {
    // The lock of an editor that was killed does not keep the next one out.
    QProcess editor;
    // A real editor process is started and killed once its lock holds text, leaving a lock behind
    // with no living owner.
    editor.start(kBin + "/batchedit", {});
    ASSERT_TRUE(editor.waitForStarted());
    // The lock names its owner once its text is written; a lock killed before that is taken
    // over only when it is old.
    ASSERT_TRUE(runUntil([] { return QFileInfo(TSpvInstance::LockPath()).size() > 0; }, 30000));
    editor.kill();
    editor.waitForFinished();
    // A lock whose owner died is taken over. The temporary instance ends with its statement, and
    // `first` can then acquire again.
    EXPECT_TRUE(TSpvInstance().Acquired());

    TSpvInstance first;
    ASSERT_TRUE(first.Acquired());
    EXPECT_FALSE(TSpvInstance().Acquired());
    // With `first` holding the lock, SpvRunProgram stops before building a window and returns 1.
    EXPECT_EQ(SpvRunProgram({}), 1);
    EXPECT_EQ(rec.texts(), QStringList{SpvText(71)});
}

TEST_F(EditorWin, Tva3RunShowsProgressResultsAndTheTimingLine) {
    if (!hasPlugin("tva3"))
        GTEST_SKIP() << "tva3 not built";
    // 5 shots of 40 sources × 24 traces with 1000 samples, large enough that running rows show a
    // percentage before the run ends. The job covers traces 1–100 of files 1 and 24, with 2
    // workers.
    MakeShots(5, 40, 1000);
    Open();
    Prepare("TVA3", "1:1-100;24:1-100", 2);
    EXPECT_EQ(Find<QLabel>("p_lb0Total")->text(), SpvFormat(12, {"5", "TVA3"}));
    EXPECT_EQ(Names(),
              (QStringList{"shot1.sgy", "shot2.sgy", "shot3.sgy", "shot4.sgy", "shot5.sgy"}));
    EXPECT_EQ(Cell(0, 0), QStringLiteral(" shot1.sgy"));
    EXPECT_FALSE(Find<QPushButton>("p_bnStop")->isEnabled());
    ShootPages("before");

    ClickStart();
    EXPECT_EQ(Find<QTabWidget>("p_pcMain")->currentIndex(), 0);
    EXPECT_TRUE(Find<QPushButton>("p_bnStop")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>("p_bnStart")->isEnabled());
    int mostRunning = 0;
    bool sawPercent = false;
    bool shotDuring = false;
    // Each poll records the most files running at once and whether any running row shows a
    // percentage, and takes the "during" screenshots the first time one does.
    ASSERT_TRUE(runUntil([&] {
        mostRunning = std::max(mostRunning, win->Files().Running());
        for (int i = 0; i < win->Files().Count(); ++i)
            if (win->Files().At(i).state == fsRunning && !Cell(i, 1).isEmpty()) {
                sawPercent = true;
                if (!shotDuring) {
                    shotDuring = true;
                    ShootPages("during");
                }
            }
        return win->Run().GetMode() == TUBatchRun::smFinished;
    }));
    // With 2 workers no more than two files ever run together.
    EXPECT_LE(mostRunning, 2);
    EXPECT_GE(mostRunning, 1);
    EXPECT_TRUE(sawPercent);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Cell(i, 2), QStringLiteral("OK")) << i;
        // A finished file shows its result in column 2 and an empty percentage column.
        EXPECT_EQ(Cell(i, 1), QString()) << i;
        EXPECT_TRUE(QFile::exists(out + QString("/shot%1.sgy").arg(i + 1))) << i;
    }
    const QString count = Find<QLabel>("p_lb0Count")->text();
    EXPECT_TRUE(Find<QLabel>("p_lb0Count")->isVisible());
    // The time part is hours and minutes of two digits each, seconds of one or more digits, and
    // two digits after the point.
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8("^Обработано файлов: успешно - 5,  с ошибкой "
                                                     "- 0\\.  Время  \\d\\d:\\d\\d:\\d+\\.\\d\\d$"))
                    .match(count)
                    .hasMatch())
        << count.toStdString();
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('|').toStdString();
    ShootPages("after");

    // A finished run starts again only from preparation: "Режим подготовки" (Ctrl+P) clears
    // the results.
    EXPECT_FALSE(Find<QPushButton>("p_bnStart")->isEnabled());
    // Ctrl+P in the list is "Режим подготовки". It clears the results and hides the count, and
    // Start is enabled again without choosing anything anew.
    ListKey(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(Cell(0, 2), QString());
    EXPECT_FALSE(Find<QLabel>("p_lb0Count")->isVisible());
    EXPECT_TRUE(Find<QPushButton>("p_bnStart")->isEnabled());
}

TEST_F(EditorWin, JobMemoTakesOnlyJobCharactersAndARefusedJobKeepsTheFocus) {
    if (!hasPlugin("tva3"))
        GTEST_SKIP() << "tva3 not built";
    MakeShots(2);
    Open();
    auto* memo = Find<QPlainTextEdit>("p_mem1Job");
    // No procedure yet: the memo takes nothing.
    EXPECT_FALSE(memo->isEnabled());
    // Prepare types only "1:", so the job is unfinished.
    Prepare("TVA3", "1:", 1);
    const int beeps = BeepCount();
    // Each of the three characters, letter, space and point, is refused with a beep, and the memo
    // still reads "1:".
    QTest::keyClicks(memo, "a .");
    EXPECT_EQ(BeepCount(), beeps + 3);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1:"));
    EXPECT_EQ(memo->toolTip(), SpvText(54));

    Find<QTabWidget>("p_pcMain")->setCurrentIndex(0);
    // The unfinished job is refused with message 19. The mode stays smPrepare, and the procedures
    // page comes back with the focus in the memo.
    ClickStart();
    EXPECT_EQ(rec.texts(), QStringList{SpvText(19)});
    EXPECT_EQ(win->Run().GetMode(), TUBatchRun::smPrepare);
    EXPECT_EQ(Find<QTabWidget>("p_pcMain")->currentIndex(), 1);
    EXPECT_EQ(win->focusWidget(), memo);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1:"));

    // Enter on the selected procedure does not load it again: the job stays.
    QTreeView* procs = Find<QTreeView>("p_lv1Procs");
    procs->setCurrentIndex(procs->model()->index(win->Procs().Find("TVA3"), 0));
    // Return on the procedure that is already selected keeps the memo's text.
    QTest::keyClick(procs, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1:"));

    // A pasted character the memo would not take is refused at the start, naming it.
    rec.clear();
    // setPlainText bypasses the key filter, so the "x" is caught only at the start, by message 38
    // naming it.
    memo->setPlainText("1:1-100;x");
    ClickStart();
    EXPECT_EQ(rec.texts(), QStringList{SpvFormat(38, {"x"})});
    EXPECT_EQ(win->focusWidget(), memo);
}

TEST_F(EditorWin, Lum6JobForOneFileFailsTheOthersAndDeleteBadRemovesOnlyTheirOutputs) {
    if (!hasPlugin("lum6"))
        GTEST_SKIP() << "lum6 not built";
    MakeShots(3, 1, 200);
    Open();
    // The job names only file 1, so files 2 and 3 end with error 200. Their names carry that
    // error's text as a tooltip, and their result is drawn in (128, 0, 0), while the good row's
    // result is blue.
    Prepare("LUM6", "1:1,100,200,*,*", 3);
    ClickStart();
    ASSERT_TRUE(WaitForEnd());
    TUErrorList errors;
    errors.Load();
    QTreeView* list = Find<QTreeView>("p_lv0Files");
    EXPECT_EQ(Cell(0, 2), QStringLiteral("OK"));
    for (int i : {1, 2}) {
        EXPECT_EQ(Cell(i, 2), QStringLiteral("200")) << i;
        EXPECT_EQ(list->model()->index(i, 0).data(Qt::ToolTipRole).toString(), errors.Text(200));
        EXPECT_FALSE(errors.Text(200).isEmpty());
        EXPECT_EQ(list->model()->index(i, 2).data(Qt::ForegroundRole).value<QColor>(),
                  QColor(128, 0, 0));
    }
    EXPECT_EQ(list->model()->index(0, 2).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::blue));
    EXPECT_TRUE(list->model()->index(0, 0).data(Qt::ToolTipRole).isNull());
    EXPECT_TRUE(
        Find<QLabel>("p_lb0Count")
            ->text()
            .startsWith(QString::fromUtf8("Обработано файлов: успешно - 1,  с ошибкой - 2.")));

    // What the failed runs may have left goes; the good output stays.
    for (int i : {2, 3}) {
        // Empty files under the failed rows' output names are made, so fmDeleteBad has files to
        // remove.
        QFile leftover(out + QString("/shot%1.sgy").arg(i));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    }
    SelectRows({0});
    // PopupFileMenu returns whether the menu opened, and the actions' enabled states are set as it
    // opens. fmViewOutput is on because row 0's output exists.
    ASSERT_TRUE(win->PopupFileMenu());
    EXPECT_TRUE(win->FileAction(fmDeleteBad)->isEnabled());
    EXPECT_FALSE(win->FileAction(fmRestore)->isEnabled());
    EXPECT_FALSE(win->FileAction(fmSoftStop)->isEnabled());
    EXPECT_TRUE(win->FileAction(fmViewOutput)->isEnabled());
    SaveScreenshot(win->FileMenu(), "batchedit_file_menu_after_run");
    win->FileMenu()->close();
    // The question is answered yes, so message 39 is followed by message 40 with the count of
    // removed outputs, "2". Only the failed rows' files go.
    rec.answer(true);
    win->FileCommand(fmDeleteBad);
    EXPECT_EQ(rec.texts(), (QStringList{SpvText(39), SpvFormat(40, {"2"})}));
    EXPECT_TRUE(QFile::exists(out + "/shot1.sgy"));
    EXPECT_FALSE(QFile::exists(out + "/shot2.sgy"));
    EXPECT_FALSE(QFile::exists(out + "/shot3.sgy"));

    // Clearing the output folder asks first; "no" keeps everything.
    rec.clear();
    // Clearing the output folder asks message 44 each time. "No" keeps the folder; "yes" empties
    // it and then reports message 45.
    rec.answer(false);
    win->FileCommand(fmClearOutput);
    EXPECT_EQ(rec.texts(), QStringList{SpvText(44)});
    EXPECT_TRUE(QFile::exists(out + "/shot1.sgy"));
    rec.clear();
    rec.answer(true);
    win->FileCommand(fmClearOutput);
    EXPECT_EQ(rec.texts(), (QStringList{SpvText(44), SpvText(45)}));
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
}

TEST_F(EditorWin, SoftStopOfTheBatchStartsNoFurtherFiles) {
    if (!hasPlugin("tva3"))
        GTEST_SKIP() << "tva3 not built";
    MakeShots(3);
    Open();
    Prepare("TVA3", "1:1-100", 1);
    ClickStart();
    // The stop is pressed only after a file has started. With one worker that is file 0, and files
    // 1 and 2 are still waiting.
    ASSERT_TRUE(runUntil([this] { return win->Files().LastStarted() >= 0; }));
    // Stop asks message 24 both times. "No" leaves StopAll false; "yes" lets file 0 finish while
    // the waiting files stay idle without a result.
    rec.answer(false);
    QTest::mouseClick(Find<QPushButton>("p_bnStop"), Qt::LeftButton);
    EXPECT_FALSE(win->Files().StopAll());
    rec.answer(true);
    QTest::mouseClick(Find<QPushButton>("p_bnStop"), Qt::LeftButton);
    EXPECT_EQ(rec.texts(), (QStringList{SpvText(24), SpvText(24)}));
    ASSERT_TRUE(WaitForEnd());
    EXPECT_TRUE(win->Files().At(0).IsFinal());
    for (int i : {1, 2}) {
        EXPECT_EQ(win->Files().At(i).state, fsIdle) << i;
        EXPECT_EQ(Cell(i, 2), QString()) << i;
    }
    EXPECT_TRUE(Find<QLabel>("p_lb0Count")->text().contains(QString::fromUtf8("Время")));
}

TEST_F(EditorWin, SoftStopOfSelectedRowsStopsThemWhenTheirWorkersAsk) {
    if (!hasPlugin("tva3"))
        GTEST_SKIP() << "tva3 not built";
    MakeShots(3);
    Open();
    Prepare("TVA3", "1:1-100", 1);
    ClickStart();
    SelectRows({1, 2});
    // The rows are marked fsStopRequested at once. They end with 198 only when their workers ask,
    // while row 0 finishes OK.
    win->FileCommand(fmSoftStop);
    EXPECT_EQ(win->Files().At(1).state, fsStopRequested);
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Cell(0, 2), QStringLiteral("OK"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("198"));
    EXPECT_EQ(Cell(2, 2), QStringLiteral("198"));
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('|').toStdString();
}

TEST_F(EditorWin, HardStopAsksThenKillsTheSelectedWorker) {
    if (!hasPlugin("tva3"))
        GTEST_SKIP() << "tva3 not built";
    MakeShots(2, 40, 1000);
    Open();
    Prepare("TVA3", "1:1-100", 1);
    ClickStart();
    // With one worker only row 0 has started when the kill is asked for, although both rows are
    // selected.
    ASSERT_TRUE(runUntil([this] { return win->Files().LastStarted() >= 0; }));
    SelectRows({0, 1});
    ASSERT_TRUE(win->PopupFileMenu());
    EXPECT_TRUE(win->FileAction(fmHardStop)->isEnabled());
    EXPECT_TRUE(win->FileAction(fmSoftStop)->isEnabled());
    EXPECT_FALSE(win->FileAction(fmRestore)->isEnabled());
    SaveScreenshot(win->FileMenu(), "batchedit_file_menu_running");
    win->FileMenu()->close();
    // Message 25 is asked both times. "No" leaves row 0 running; "yes" kills its worker, and the
    // row ends with 199. Row 1, not started then, still runs afterwards and ends OK.
    rec.answer(false);
    win->FileCommand(fmHardStop);
    EXPECT_FALSE(win->Files().At(0).IsFinal());
    rec.answer(true);
    win->FileCommand(fmHardStop);
    EXPECT_EQ(rec.texts(), (QStringList{SpvText(25), SpvText(25)}));
    ASSERT_TRUE(runUntil([this] { return win->Files().At(0).IsFinal(); }));
    EXPECT_EQ(Cell(0, 2), QStringLiteral("199"));
    // The file not started then was not touched: it runs after the killed one.
    ASSERT_TRUE(WaitForEnd());
    EXPECT_EQ(Cell(1, 2), QStringLiteral("OK"));
}

TEST_F(EditorWin, CloseDuringARunIsRefusedEightTimesAndTheNinthCloses) {
    if (!hasPlugin("tva3"))
        GTEST_SKIP() << "tva3 not built";
    MakeShots(2, 40, 1000);
    Open();
    Prepare("TVA3", "1:1-100", 1);
    ClickStart();
    ASSERT_EQ(win->Run().GetMode(), TUBatchRun::smRunning);
    // Eight clicks on Close during the run leave the window open; the ninth hides it.
    for (int i = 0; i < 8; ++i) {
        QTest::mouseClick(Find<QPushButton>("p_bnClose"), Qt::LeftButton);
        EXPECT_TRUE(win->isVisible()) << i;
    }
    QTest::mouseClick(Find<QPushButton>("p_bnClose"), Qt::LeftButton);
    EXPECT_FALSE(win->isVisible());
    // The run goes on after the window closed; the supervisor data was written.
    EXPECT_EQ(win->Run().GetMode(), TUBatchRun::smRunning);
    EXPECT_TRUE(QFile::exists(KE_GetFileName('P')));
}

TEST_F(EditorWin, SupervisorDataComesBackInTheCoreAndInARestartedWindow) {
    MakeShots(2);
    jobs = home.path() + "/jobs";
    QDir().mkpath(jobs);
    Open();
    win->Browse(brInputDir);
    win->Browse(brOutputDir);
    // The title is neither SpvText(9) nor SpvText(10), so the chooser hands back `jobs`.
    win->Browse(brJobDir);
    // OnModal sets what the next modal dialog gets: the name typed into p_edName and an accept.
    // Each Browse below opens one such dialog.
    OnModal([](QWidget* dlg) {
        QTest::keyClicks(dlg->findChild<QLineEdit*>("p_edName"), "new_");
        qobject_cast<QDialog*>(dlg)->accept();
    });
    win->Browse(brPrefix);
    OnModal([](QWidget* dlg) {
        QTest::keyClicks(dlg->findChild<QLineEdit*>("p_edName"), "_f");
        qobject_cast<QDialog*>(dlg)->accept();
    });
    win->Browse(brSuffix);
    EXPECT_EQ(win->Data().Current(sbPrefix), QStringLiteral("new_"));
    EXPECT_EQ(win->Data().Current(sbSuffix), QStringLiteral("_f"));
    Find<QSpinBox>("p_sed2Workers")->setValue(3);
    Find<QCheckBox>("p_chk2KeepWindow")->setChecked(true);
    Find<QCheckBox>("p_chk2Remind")->setChecked(true);
    win->resize(win->width(), 640);
    win->move(40, 30);
    Find<QTabWidget>("p_pcMain")->setCurrentIndex(1);
    auto* splitter = Find<QSplitter>("p_spl1Procs");
    // The third pane gets what is left of the total, so setSizes does not rescale the first two.
    // Only those two are saved, as procListHeight and descrHeight.
    const int total = splitter->sizes()[0] + splitter->sizes()[1] + splitter->sizes()[2];
    splitter->setSizes({150, 100, total - 250});
    const QList<int> sizes = splitter->sizes();
    const QRect geometry = win->geometry();
    win->close();
    ASSERT_TRUE(rec.texts().isEmpty()) << rec.texts().join('|').toStdString();

    // The core reads what the window wrote.
    TUSupervisorData data;
    ASSERT_TRUE(data.Load(KE_GetFileName('P')));
    EXPECT_EQ(data.History(sbInputDir), QStringList{in});
    EXPECT_EQ(data.History(sbOutputDir), QStringList{out});
    EXPECT_EQ(data.History(sbJobDir), QStringList{jobs});
    EXPECT_EQ(data.History(sbFileMask), QStringList{"*.sgy"});
    EXPECT_EQ(data.History(sbPrefix), QStringList{"new_"});
    EXPECT_EQ(data.History(sbSuffix), QStringList{"_f"});
    const TUParamRecord& p = data.Params();
    EXPECT_EQ(p.workers, 3);
    EXPECT_TRUE(p.keepWindow);
    EXPECT_TRUE(p.remind);
    EXPECT_EQ(p.procListHeight, sizes[0]);
    EXPECT_EQ(p.descrHeight, sizes[1]);
    EXPECT_EQ(p.height, 640);
    // Every box's saved selection is index 0, the newest history entry.
    for (int box : {sbInputDir, sbFileMask, sbOutputDir, sbPrefix, sbSuffix, sbJobDir})
        EXPECT_EQ(p.selected[box], 0) << box;

    // batchrun takes the same choices from the file: both shots processed into the output
    // folder under the window's prefix and suffix.
    if (hasPlugin("tva3")) {
        QProcess batchrun;
        // batchrun reads the same settings file and writes "new_" + name + "_f" for each shot into
        // the output folder.
        batchrun.start(kBin + "/batchrun",
                       {"--settings", KE_GetFileName('P'), "--proc", "tva3", "--job", "1:1-10"});
        ASSERT_TRUE(batchrun.waitForFinished(120000));
        EXPECT_EQ(batchrun.exitCode(), 0) << batchrun.readAllStandardError().toStdString();
        EXPECT_EQ(QDir(out).entryList(QDir::Files, QDir::Name),
                  QStringList({"new_shot1_f.sgy", "new_shot2_f.sgy"}));
    }

    // A new window: the same histories; the folders start unselected, the rest as saved.
    win.reset();
    Open();
    for (int box = 0; box < sbCount; ++box)
        EXPECT_EQ(win->Data().History(box), data.History(box)) << box;
    // A new window keeps every history. The input folder box starts with no selection (-1), while
    // prefix, suffix and job folder come back selected, along with the check boxes, height,
    // position and the first two splitter sizes.
    EXPECT_EQ(win->Box(sbInputDir)->currentIndex(), -1);
    EXPECT_EQ(win->Box(sbPrefix)->currentText(), QStringLiteral("new_"));
    EXPECT_EQ(win->Box(sbSuffix)->currentText(), QStringLiteral("_f"));
    EXPECT_EQ(win->Box(sbJobDir)->currentText(), jobs);
    EXPECT_TRUE(Find<QCheckBox>("p_chk2KeepWindow")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>("p_chk2Remind")->isChecked());
    EXPECT_EQ(win->geometry().height(), geometry.height());
    EXPECT_EQ(win->pos(), QPoint(40, 30));
    Find<QTabWidget>("p_pcMain")->setCurrentIndex(1);
    EXPECT_EQ(Find<QSplitter>("p_spl1Procs")->sizes().mid(0, 2), sizes.mid(0, 2));
    // The file list stays empty until an input folder is chosen.
    EXPECT_EQ(win->Files().Count(), 0);
}

TEST_F(EditorWin, CommandLineChoosesTheFoldersAndTheMask) {
    MakeShots(2);
    struct Case {
        QStringList args;
        int files;
        QStringList messages;
    };
    const QString missing = home.path() + "/missing";
    // Two existing folders and a mask list 2 files. A missing input with an existing output shows
    // message 64. Both folders missing, or no mask, list nothing and show no message. A missing
    // folder never enters the input history.
    const Case cases[] = {
        {{in, out, "*.sgy"}, 2, {}},
        {{missing, out, "*.sgy"}, 0, {SpvText(64)}},
        {{missing, missing + "2", "*.sgy"}, 0, {}},
        {{in, out}, 0, {}},
    };
    for (const Case& c : cases) {
        rec.clear();
        // The supervisor file is removed before each case, so no history carries over from the one
        // before.
        QFile::remove(KE_GetFileName('P'));
        Open(c.args);
        EXPECT_EQ(win->Files().Count(), c.files) << c.args.join(' ').toStdString();
        EXPECT_EQ(rec.texts(), c.messages) << c.args.join(' ').toStdString();
        EXPECT_FALSE(win->Data().History(sbInputDir).contains(missing));
        win.reset();
    }
}

TEST_F(EditorWin, SortBarMovesRowsRestoreBringsTheOrderBack) {
    MakeShots(3);
    Open();
    win->Browse(brInputDir);
    Find<QTabWidget>("p_pcMain")->setCurrentIndex(0);
    SelectRows({0});
    // Sorting shows the bar and limits the list to single selection.
    win->FileCommand(fmSort);
    TSortBar* bar = win->SortBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(Find<QTreeView>("p_lv0Files")->selectionMode(), QAbstractItemView::SingleSelection);
    SaveScreenshot(win.get(), "batchedit_sorting");
    SaveScreenshot(bar, "batchedit_sorting_bar");

    // No page switching and no list menu meanwhile.
    const int beeps = BeepCount();
    // While the bar is shown the page switch is undone with one beep, and the file menu does not
    // open.
    Find<QTabWidget>("p_pcMain")->setCurrentIndex(1);
    EXPECT_EQ(Find<QTabWidget>("p_pcMain")->currentIndex(), 0);
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_FALSE(win->PopupFileMenu());

    // Down moves the selected row 0 one place down, giving 2, 1, 3. Reverse then turns the whole
    // order round, giving 3, 1, 2.
    QTest::mouseClick(bar->findChild<QToolButton*>("p_bnDown"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Names(), (QStringList{"shot2.sgy", "shot1.sgy", "shot3.sgy"}));
    EXPECT_TRUE(win->ListModified());
    QTest::mouseClick(bar->findChild<QToolButton*>("p_bnReverse"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Names(), (QStringList{"shot3.sgy", "shot1.sgy", "shot2.sgy"}));
    bar->hide();
    QCoreApplication::processEvents();
    // Hiding the bar gives back extended selection and lets the menu open again, with fmRestore
    // enabled because the list was reordered.
    EXPECT_EQ(Find<QTreeView>("p_lv0Files")->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(win->PopupFileMenu());
    EXPECT_TRUE(win->FileAction(fmRestore)->isEnabled());
    SaveScreenshot(win->FileMenu(), "batchedit_file_menu");
    win->FileMenu()->close();

    // Ctrl+R in the list restores.
    ListKey(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Names(), (QStringList{"shot1.sgy", "shot2.sgy", "shot3.sgy"}));
    EXPECT_FALSE(win->ListModified());
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('|').toStdString();
}

TEST_F(EditorWin, FileNumberJobsAskBeforeTheListChangesAndAreGeneratedFromAMask) {
    if (!hasPlugin("lum6"))
        GTEST_SKIP() << "lum6 not built";
    MakeShots(3);
    Open();
    Prepare("LUM6", "1:1,100,200,*,*", 2);
    auto* memo = Find<QPlainTextEdit>("p_mem1Job");

    // Reordering: "no" keeps the order and the job.
    rec.answer(false);
    win->FileCommand(fmSort);
    EXPECT_FALSE(win->SortBar()->isVisible());
    EXPECT_EQ(rec.texts(), QStringList{SpvText(13)});
    EXPECT_FALSE(memo->toPlainText().isEmpty());

    // Deleting goes ahead whatever the answer; "yes" drops the job. Del in the list deletes.
    rec.clear();
    rec.answer(true);
    SelectRows({0});
    // Del also asks message 13, but deletes row 0 whatever the answer. "Yes" also clears the job,
    // and the total label now counts 2 files.
    ListKey(Qt::Key_Delete);
    EXPECT_EQ(rec.texts(), QStringList{SpvText(13)});
    EXPECT_EQ(Names(), (QStringList{"shot2.sgy", "shot3.sgy"}));
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_EQ(Find<QLabel>("p_lb0Total")->text(), SpvFormat(12, {"2", "LUM6"}));

    // "Вставить номера файлов": one line per file with the mask, or bare numbers on cancel.
    OnModal([](QWidget* dlg) {
        auto* box = dlg->findChild<QComboBox*>("p_cbMask");
        box->setEditText("=5");
        qobject_cast<QDialog*>(dlg)->accept();
    });
    ASSERT_TRUE(TSpvJobMenuRules::Enabled(jmInsertNumbers, win->State()));
    win->JobCommand(jmInsertNumbers);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1=5\n2=5"));
    OnModal([](QWidget* dlg) { qobject_cast<QDialog*>(dlg)->reject(); });
    win->JobCommand(jmInsertNumbers);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1\n2"));
}

TEST_F(EditorWin, ViewerStartsFromTheEditorsFolderWhateverTheCurrentFolder) {
    MakeShots(2);
    const QString log = home.path() + "/viewer.log";
    // The program made at app/x writes the argument it is given to `log`, which shows which file
    // the viewer received.
    MakeStandIn(app + "/x", log);
    Open();
    win->Browse(brInputDir);
    // The default viewer is not beside this editor: it leaves the list at once.
    win->Button(btDefaultViewer);
    EXPECT_EQ(rec.texts(), QStringList{SpvText(64)});
    EXPECT_FALSE(win->Data().History(sbViewer).contains(TUSupervisorData::DefaultViewer()));
    rec.clear();
    chosenFile = "./x";
    win->Browse(brViewer);
    EXPECT_EQ(win->Data().Current(sbViewer), QStringLiteral("./x"));

    const QString before = QDir::currentPath();
    // The current folder is moved to `in` while Ctrl+I (fmViewInput) opens row 1. "./x" must still
    // resolve through the editor's folder, and the log must name in/shot2.sgy.
    QDir::setCurrent(in);
    SelectRows({1});
    ListKey(Qt::Key_I, Qt::ControlModifier);
    QDir::setCurrent(before);
    ASSERT_TRUE(runUntil([&] { return QFile::exists(log) && QFile(log).size() > 0; }, 10000));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).trimmed(), in + "/shot2.sgy");
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('|').toStdString();

    // No output yet: the item is disabled and the command does nothing.
    SelectRows({0});
    ASSERT_TRUE(win->PopupFileMenu());
    // Row 0 has no output file, so fmViewOutput is disabled.
    EXPECT_FALSE(win->FileAction(fmViewOutput)->isEnabled());
    win->FileMenu()->close();
}

TEST_F(EditorWin, AddProcedureButtonInstallsADescriptionWithItsPlugin) {
    Open();
    auto* add = Find<QPushButton>("p_bn1AddProc");
    EXPECT_EQ(add->property("tag").toInt(), brAddProc);
    const int before = win->Procs().Count();
    const QString source = home.path() + "/new";
    QDir().mkpath(source);
    // The description's plug-in is looked up beside it as the lower-case code before "_" plus
    // ".so", here abc1.so.
    chosenFile = source + "/ABC1_001Test.dsc";
    QFile(chosenFile).open(QIODevice::WriteOnly);

    // Without its plug-in beside it the description is refused; then it is installed.
    QTest::mouseClick(add, Qt::LeftButton);
    // Without that plug-in the description is refused with message 33. Once the plug-in exists it
    // is installed with message 37, the catalogue and list grow by one, and the plug-in appears in
    // app/ProcLib.
    EXPECT_EQ(rec.texts(), QStringList{SpvText(33)});
    QFile(source + "/abc1.so").open(QIODevice::WriteOnly);
    rec.clear();
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(rec.texts(), QStringList{SpvText(37)});
    EXPECT_EQ(win->Procs().Count(), before + 1);
    EXPECT_GE(win->Procs().Find("ABC1"), 0);
    EXPECT_EQ(Find<QTreeView>("p_lv1Procs")->model()->rowCount(), before + 1);
    EXPECT_TRUE(QFile::exists(app + "/ProcLib/abc1.so"));

    // A description of the catalogue itself cannot be added again.
    rec.clear();
    // A description picked from the catalogue's own folder is refused with message 28.
    chosenFile = app + "/procedures/ABC1_001Test.dsc";
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(rec.texts(), QStringList{SpvText(28)});
}

TEST_F(EditorWin, JobFilesNeedTheJobsFolderAndKeepTheMemoLines) {
    if (!hasPlugin("tva3"))
        GTEST_SKIP() << "tva3 not built";
    MakeShots(1);
    Open();
    Prepare("TVA3", "1:1-100", 1);
    auto* memo = Find<QPlainTextEdit>("p_mem1Job");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "24:1-100");
    // Saving before a job folder is chosen is refused with message 6.
    win->JobCommand(jmSave);
    EXPECT_EQ(rec.texts(), QStringList{SpvText(6)});

    rec.clear();
    jobs = home.path() + "/jobs";
    QDir().mkpath(jobs);
    win->Browse(brJobDir);
    chosenFile = jobs + "/mute";
    // The chosen name "mute" is saved with ".txt" added, one memo line per file line, and loading
    // that file gives the memo back as it was.
    win->JobCommand(jmSave);
    QFile saved(jobs + "/mute.txt");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()).split('\n', Qt::SkipEmptyParts),
              (QStringList{"1:1-100", "24:1-100"}));
    memo->clear();
    chosenFile = jobs + "/mute.txt";
    win->JobCommand(jmLoad);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("1:1-100\n24:1-100"));
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('|').toStdString();

    // The job menu opens only with a procedure, outside a run; help items open their topics.
    EXPECT_TRUE(TSpvJobMenuRules::CanOpen(win->State()));
    // jmTraceLayout opens help topic 690.
    win->JobCommand(jmTraceLayout);
    EXPECT_EQ(HelpTopicShown(), 690);
    // Emitting the memo's context-menu signal opens the job menu as a right click would.
    emit memo->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(win->JobMenu()->isVisible());
    SaveScreenshot(win->JobMenu(), "batchedit_job_menu");
    win->JobMenu()->close();
}

TEST_F(EditorWin, ErrorListAndFileNumberTablesAreKeptDialogs) {
    MakeShots(2);
    Open();
    win->Browse(brInputDir);
    // Ctrl+E opens the error list as a modeless child dialog. After it is hidden, fmErrors shows
    // the same dialog again rather than a second one.
    ListKey(Qt::Key_E, Qt::ControlModifier);
    auto* errors = win->findChild<QDialog*>("TErrListDlg");
    ASSERT_NE(errors, nullptr);
    EXPECT_TRUE(errors->isVisible());
    errors->hide();
    win->FileCommand(fmErrors);
    EXPECT_EQ(win->findChildren<QDialog*>("TErrListDlg").size(), 1);
    EXPECT_TRUE(errors->isVisible());
}

TEST_F(EditorWin, SeveralOutputsPerInputAreListedForViewing) {
    MakeShots(2);
    // A procedure without a job that writes several outputs per input.
    QFile(app + "/procedures/MULT5_004Several.dsc").open(QIODevice::WriteOnly);
    Open();
    win->Browse(brInputDir);
    win->Browse(brOutputDir);
    DoubleClickProcedure(win->Procs().Find("MULT5"));
    EXPECT_FALSE(Find<QPlainTextEdit>("p_mem1Job")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>("p_bnStart")->isEnabled());
    SelectRows({0});
    EXPECT_FALSE(win->State().focusedOutputExists);
    rec.clear();
    // With no output for the focused row, fmViewOutput shows nothing and no message.
    win->FileCommand(fmViewOutput);
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('|').toStdString();

    // Outputs named "<input>#<n>.sgy" belong to their input. The focused row 0 then has outputs,
    // and the dialog lists only shot1's two, not shot2#1.sgy.
    for (const char* name : {"shot1#1.sgy", "shot1#2.sgy", "shot2#1.sgy"})
        QFile(out + "/" + name).open(QIODevice::WriteOnly);
    EXPECT_TRUE(win->State().focusedOutputExists);
    QStringList listed;
    OnModal([&](QWidget* dlg) {
        auto* list = dlg->findChild<QListWidget*>("p_lbFiles");
        for (int i = 0; list && i < list->count(); ++i)
            listed << list->item(i)->text();
        qobject_cast<QDialog*>(dlg)->reject();
    });
    win->FileCommand(fmViewOutput);
    EXPECT_EQ(listed, (QStringList{"shot1#1.sgy", "shot1#2.sgy"}));
}

TEST_F(EditorWin, AboutBoxAndAsciiFilesOpenFromTheWindow) {
    Open();
    bool about = false;
    // The about link opens the modal TAboutDlg, while fmAscii opens TAsciiDlg as a modeless child.
    OnModal([&](QWidget* dlg) {
        about = dlg->objectName() == "TAboutDlg";
        qobject_cast<QDialog*>(dlg)->reject();
    });
    QTest::mouseClick(Find<QPushButton>("p_lk3About"), Qt::LeftButton);
    EXPECT_TRUE(about);
    win->FileCommand(fmAscii);
    auto* ascii = win->findChild<QDialog*>("TAsciiDlg");
    ASSERT_NE(ascii, nullptr);
    EXPECT_TRUE(ascii->isVisible());
}

TEST_F(EditorWin, UnwritableSupervisorDataIsReportedOnClose) {
    Open();
    // A folder where the file should be: the save fails, the window closes anyway.
    QDir().mkpath(KE_GetFileName('P'));
    win->close();
    EXPECT_EQ(rec.texts(), QStringList{SpvText(2)});
    EXPECT_FALSE(win->isVisible());
}

TEST(SpvStartViewer, RefusalsNameWhatIsMissing) {
    QTemporaryDir dir;
    KT_SetAppDir(dir.path());
    const QString file = dir.path() + "/a.sgy";
    QFile(file).open(QIODevice::WriteOnly);
    const QString log = dir.path() + "/log";
    MakeStandIn(dir.path() + "/viewer", log);
    struct Case {
        QString viewer, file;
        int result;
    };
    // An empty viewer gives 16. A missing file gives 42 even with a valid viewer, because the file
    // is checked before the program. A viewer that does not exist, or is a folder, gives 17.
    // Relative and absolute paths to a real program give 0.
    const Case cases[] = {
        {"", file, 16},          {"./viewer", dir.path() + "/none.sgy", 42},
        {"./nothing", file, 17}, {dir.path(), file, 17},
        {"./viewer", file, 0},   {dir.path() + "/viewer", file, 0},
    };
    for (const Case& c : cases) {
        QFile::remove(log);
        EXPECT_EQ(SpvStartViewer(c.viewer, c.file), c.result) << c.viewer.toStdString();
        // A started viewer got the file; the folder stays until it has.
        if (c.result == 0) {
            EXPECT_TRUE(runUntil([&] { return QFile(log).size() > 0; }, 10000));
        }
    }
    // Only a leading "." is replaced by the editor's folder; an absolute path is kept as it is.
    EXPECT_EQ(SpvViewerProgram("./traceview"), dir.path() + "/traceview");
    EXPECT_EQ(SpvViewerProgram("/usr/bin/v"), QStringLiteral("/usr/bin/v"));
}

TEST(SpvFileModel, PassesTheModelTesterThroughARun) {
    QTemporaryDir dir;
    for (const char* name : {"b.sgy", "A.sgy", "c.SGY"})
        QFile(dir.path() + "/" + name).open(QIODevice::WriteOnly);
    TUFileList files;
    TUErrorList errors;
    TSpvFileModel model(files, errors);
    // The tester checks every model signal and index as rows load, change and go, and stops the
    // test at the first breach.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // "c.SGY" is listed under the "*.sgy" mask, and " A.sgy" comes first in row 0.
    files.Load(dir.path() + "/*.sgy");
    model.Reload();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral(" A.sgy"));
    files.At(1).state = fsRunning;
    files.At(1).percent = 42;
    files.At(2).state = fsDone;
    files.At(2).result = 0;
    // Running row 1 shows its percentage, 42, and finished row 2 shows "OK".
    model.SetRunView(true, true);
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("42"));
    EXPECT_EQ(model.index(2, 2).data().toString(), QStringLiteral("OK"));
    // With one run for every file, only the first row shows its state.
    EXPECT_EQ(model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              TSpvFileModel::StateIcon(fsIdle).cacheKey());
    EXPECT_EQ(model.index(2, 0).data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              TSpvFileModel::SingleRunIcon().cacheKey());
    // Deleting row 0 and reloading leaves 2 rows, and the tester raises no error.
    files.DeleteRows({0});
    model.Reload();
    EXPECT_EQ(model.rowCount(), 2);
}

} // namespace
