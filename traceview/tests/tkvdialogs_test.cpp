// The bookmark, go-to and parameter-set dialogs and the quick-control panel through the real
// main window and widgets, offscreen, on a generated record of 40 x 24 traces of 1000 samples at
// 2 ms (long enough that the frames the tests go to are not pulled back to the record's end).

#include "apptools/appfolders.h"
#include "segygen/segygen.h"
#include "traceview/kvcommands.h"
#include "traceview/tbkmarksdlg.h"
#include "traceview/tbookmarkdlg.h"
#include "traceview/tfastctrlwin.h"
#include "traceview/tkv5mainwin.h"
#include "traceview/tkvimage.h"
#include "traceview/tkvmarksmodel.h"
#include "traceview/tmemsetdlg.h"
#include "traceview/tmovedlg.h"
#include "uikit/guitestkit.h"
#include "uikit/screenshot.h"
#include "uikit/uibeep.h"
#include "uikit/uimsgbox.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

// Every generated file and per-user file of these tests lives below this scratch folder taken from
// the environment.
QString Home() {
    return qEnvironmentVariable("GRAVIK_HOME");
}

// Runs `act` once on the modal dialog of type D as soon as it shows (the test goes on inside
// the dialog's own event loop); any other modal dialog before it is rejected and counted.
template <class D> class OnModal {
public:
    // The act is run inside the dialog's own event loop, so it must close the dialog for the code
    // that opened it to return.
    explicit OnModal(std::function<void(D*)> act) : m_act(std::move(act)) {
        // A zero interval fires on every pass of any running event loop, including the dialog's
        // exec loop, so the object must be built before the call that opens the dialog.
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Only modal dialogs are looked at; other passes before the dialog shows return at
            // once and try again.
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dlg == nullptr)
                return;
            if (auto* d = qobject_cast<D*>(dlg); d != nullptr) {
                // The timer stops before the act runs, so the act runs once, even if it opens
                // further dialogs.
                m_ran = true;
                m_timer.stop();
                // Focus moves and shortcuts need the dialog to be the active window, and
                // clicks on list rows need its views laid out.
                QApplication::setActiveWindow(dlg);
                QCoreApplication::processEvents();
                m_act(d);
                if (dlg->isVisible()) { // a test that failed to close it would hang here
                    ADD_FAILURE() << "the dialog was left open";
                    dlg->reject();
                }
            } else if (dlg->isVisible()) {
                ++m_unexpected;
                dlg->reject();
            }
        });
        m_timer.start();
    }
    // Tests check ran() to be sure the dialog appeared at all; refusals expect it to be false.
    bool ran() const { return m_ran; }
    int unexpected() const { return m_unexpected; }

private:
    std::function<void(D*)> m_act;
    QTimer m_timer;
    bool m_ran = false;
    int m_unexpected = 0;
};

// Types `text` key by key (QTest::keyClicks knows Latin letters only).
void Type(QWidget* w, const QString& text) {
    // Each character is sent as a key with its text, which is how the Cyrillic names reach the
    // editors.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Select all and Backspace empty the box by key, so its change signals fire as for a user before
// the new text is typed.
void Retype(QLineEdit* e, const QString& text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    Type(e, text);
}

class Dialogs : public ::testing::Test {
protected:
    // Each case builds a new record and window, so no state passes from one case to the next.
    void SetUp() override {
        // The cases write and delete per-user files: only ever below a test's own folder.
        ASSERT_FALSE(Home().isEmpty()) << "GRAVIK_HOME must name a scratch folder (ctest sets it)";
        // Every case starts without the per-user files of the one before (sets, bookmarks).
        QDir(Home() + "/sets").removeRecursively();
        // The set file is removed too, so no parameter set stored by an earlier case is valid.
        QFile::remove(KV_GetSetArrayFile());
        KT_SetAppDir(Home() + "/app");
        QDir().mkpath(Home() + "/app");
        SynthSpec s;
        s.sources = 40;
        s.receivers = 24;
        s.samples = 1000;
        s.format = 5;
        s.amplitude = 5.0;
        path = Home() + "/record.sgy";
        // 40 sources of 24 receivers give 960 traces of 1000 samples.
        ASSERT_EQ(WriteSynthSegy(path.toStdString(), s), 0);
        Start();
    }
    void TearDown() override { win.reset(); }

    // A viewer window with the record open; the settings keep bookmarks in sets/.
    void Start() {
        // Used again after win.reset() to check what a fresh window reads back from the saved
        // files.
        win = std::make_unique<TKv5MainWin>(QStringList());
        win->resize(960, 570);
        win->show();
        QCoreApplication::processEvents();
        const QString sets = Home() + "/sets";
        QDir().mkpath(sets);
        win->Settings().setDirs.Add(sets);
        win->Settings().setIndex = 0;
        // The set folder is added before the file opens, so bookmarks are read from there on
        // opening and written there on closing.
        win->Settings().SetFlags(false, false, false, false, true);
        win->OpenFile(path);
        QCoreApplication::processEvents();
        ASSERT_TRUE(win->FileOpen());
    }
    // The frame's vertex is its first trace and first sample.
    QPoint Vertex() const { return win->Plotter().GetFrameVertex(); }
    void Key(int key, Qt::KeyboardModifiers mods) {
        QTest::keyClick(win->Image(), Qt::Key(key), mods);
    }

    MsgRecorder rec;
    QString path;
    std::unique_ptr<TKv5MainWin> win;
};

// ---- bookmark naming

TEST_F(Dialogs, BookmarkNameIsProposedAndOkAddsIt) {
    // The frame starts at trace 120, sample 1.
    win->ShowFrame(2, QPoint(120, 1));
    ASSERT_EQ(Vertex(), QPoint(120, 1));
    OnModal<TBookmarkDlg> dlg([](TBookmarkDlg* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Закладка для кадра"));
        auto* name = Child<QLineEdit>(d, "p_edName");
        // The proposed name comes from the vertex, trace then sample; 40 characters at most.
        EXPECT_EQ(name->text(), QStringLiteral("Кадр  120-1"));
        EXPECT_EQ(name->maxLength(), 40);
        EXPECT_FALSE(Child<QLabel>(d, "p_lbWarn")->isVisible());
        SaveScreenshot(d, "traceview_bookmark_dlg");
        name->clear();
        // An empty name disables OK.
        EXPECT_FALSE(Child<QPushButton>(d, "p_bnOk")->isEnabled());
        Type(name, QStringLiteral("Отражение"));
        QTest::mouseClick(Child<QPushButton>(d, "p_bnOk"), Qt::LeftButton);
    });
    win->Dispatch(kvc::MakeMark);
    ASSERT_TRUE(dlg.ran());
    ASSERT_EQ(win->Bookmarks().Count(), 1);
    EXPECT_EQ(win->Bookmarks().At(0).GetName(), QStringLiteral("Отражение"));
    EXPECT_EQ(win->Bookmarks().At(0).GetVertex(), QPoint(120, 1));
    EXPECT_TRUE(win->Action(kvc::GoMark)->isEnabled());
}

TEST_F(Dialogs, ExistingNameTabbedToOkWarnsAndKeepsTheDialog) {
    // The existing bookmark's vertex differs from the current frame, so only its name can clash.
    win->Bookmarks().Add(QStringLiteral("Разлом"), QPoint(50, 1));
    const int beeps = BeepCount();
    OnModal<TBookmarkDlg> dlg([&](TBookmarkDlg* d) {
        auto* name = Child<QLineEdit>(d, "p_edName");
        Retype(name, QStringLiteral("РАЗЛОМ")); // letter case does not matter
        // Tab toward OK with a clashing name shows the warning, beeps once and keeps the focus in
        // the name box.
        QTest::keyClick(name, Qt::Key_Tab);
        EXPECT_TRUE(Child<QLabel>(d, "p_lbWarn")->isVisible());
        EXPECT_EQ(BeepCount(), beeps + 1);
        EXPECT_EQ(QApplication::focusWidget(), name);
        EXPECT_TRUE(d->isVisible());
        SaveScreenshot(d, "traceview_bookmark_dlg_duplicate");
        // Enter presses OK without the focus passing there: still refused.
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        // One more character makes the name new, which hides the warning.
        QTest::keyClick(name, Qt::Key_1);
        EXPECT_FALSE(Child<QLabel>(d, "p_lbWarn")->isVisible());
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
    });
    win->Dispatch(kvc::MakeMark);
    ASSERT_TRUE(dlg.ran());
    ASSERT_EQ(win->Bookmarks().Count(), 2);
    // The new bookmark goes after the existing one, at index 1.
    EXPECT_EQ(win->Bookmarks().At(1).GetName(), QStringLiteral("РАЗЛОМ1"));
}

TEST_F(Dialogs, RefusalsBeforeTheNamingDialog) {
    // The current frame bookmarked already: message 37, no dialog.
    win->Bookmarks().Add(QStringLiteral("Начало"), Vertex());
    {
        // Each object lives in its own block, so its timer stops before the next one is built.
        OnModal<TBookmarkDlg> dlg([](TBookmarkDlg* d) { d->reject(); });
        win->Dispatch(kvc::MakeMark);
        EXPECT_FALSE(dlg.ran());
    }
    EXPECT_EQ(rec.texts(), QStringList{"Закладка для этого кадра уже существует."});
    EXPECT_EQ(rec.kinds(), QList<MsgKind>{MsgKind::Warning});
    rec.clear();
    // 100 bookmarks leave room for one more; 101 refuse with message 21.
    for (int t = 2; t <= 100; ++t)
        win->Bookmarks().Add(QString::number(t), QPoint(t, 7));
    // With 100 bookmarks one more is allowed: the dialog shows and OK makes 101.
    win->ShowFrame(2, QPoint(30, 1));
    {
        OnModal<TBookmarkDlg> dlg([](TBookmarkDlg* d) { d->accept(); });
        win->Dispatch(kvc::MakeMark);
        EXPECT_TRUE(dlg.ran());
    }
    ASSERT_EQ(win->Bookmarks().Count(), 101);
    // With 101 bookmarks the next is refused, again with no dialog.
    win->ShowFrame(2, QPoint(40, 1));
    {
        OnModal<TBookmarkDlg> dlg([](TBookmarkDlg* d) { d->reject(); });
        win->Dispatch(kvc::MakeMark);
        EXPECT_FALSE(dlg.ran());
    }
    EXPECT_EQ(rec.texts(), QStringList{"Число закладок слишком велико. Удалите лишние."});
    EXPECT_EQ(win->Bookmarks().Count(), 101);
}

TEST_F(Dialogs, BookmarksSurviveClosingAndReopeningTheFile) {
    // The vertex of trace 33, sample 120 gives the proposed name checked after the restart.
    win->ShowFrame(2, QPoint(33, 120));
    OnModal<TBookmarkDlg> dlg([](TBookmarkDlg* d) {
        QTest::mouseClick(Child<QPushButton>(d, "p_bnOk"), Qt::LeftButton);
    });
    win->Dispatch(kvc::MakeMark);
    ASSERT_TRUE(dlg.ran());
    win->Dispatch(kvc::FileClose);
    EXPECT_EQ(win->Bookmarks().Count(), 0);
    // Destroying the window saves what the next window reads.
    win.reset(); // the settings and sets are saved as the window closes
    Start();
    ASSERT_EQ(win->Bookmarks().Count(), 1);
    EXPECT_EQ(win->Bookmarks().At(0).GetName(), QStringLiteral("Кадр  33-120"));
    EXPECT_EQ(win->Bookmarks().At(0).GetVertex(), QPoint(33, 120));
    // Opening again shows no message.
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join('|').toStdString();
}

// ---- bookmark list

class MarkList : public Dialogs {
protected:
    // The base SetUp may stop on a fatal check; the bookmarks are added only for a window with the
    // file open.
    void SetUp() override {
        Dialogs::SetUp();
        if (HasFatalFailure())
            return;
        // Added in the order b, A, c: unsorted, so sorting changes the order.
        win->Bookmarks().Add(QStringLiteral("b"), QPoint(20, 1));
        win->Bookmarks().Add(QStringLiteral("A"), QPoint(10, 1));
        win->Bookmarks().Add(QStringLiteral("c"), QPoint(30, 50));
    }
    QStringList Names() const {
        QStringList n;
        for (int i = 0; i < win->Bookmarks().Count(); ++i)
            n << win->Bookmarks().At(i).GetName();
        return n;
    }
    // Reads the rows the list view shows, not the bookmarks, so it shows what the dialog displays
    // before its changes are kept or dropped.
    static QStringList Rows(TBkMarksDlg* d) {
        QStringList n;
        QAbstractItemModel* m = Child<QTreeView>(d, "p_lvMarks")->model();
        for (int r = 0; r < m->rowCount(); ++r)
            n << m->index(r, 0).data().toString();
        return n;
    }
    // Makes the row current and selects it, as a click would.
    static void SelectRow(TBkMarksDlg* d, int row) {
        auto* view = Child<QTreeView>(d, "p_lvMarks");
        const QModelIndex i = view->model()->index(row, 0);
        view->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                       QItemSelectionModel::Rows);
    }
};

TEST_F(MarkList, SortAndDeleteKeptByTheCloseButtonWhileTicked) {
    OnModal<TBkMarksDlg> dlg([](TBkMarksDlg* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Список закладок"));
        auto* view = Child<QTreeView>(d, "p_lvMarks");
        EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Имя"));
        // On showing, the first row is selected.
        EXPECT_EQ(view->selectionModel()->selectedRows().size(), 1);
        EXPECT_EQ(view->selectionModel()->selectedRows().value(0).row(), 0);
        EXPECT_TRUE(Child<QCheckBox>(d, "p_chbSave")->isChecked());
        EXPECT_TRUE(Child<QAction>(d, "p_miSort")->isEnabled());
        Child<QAction>(d, "p_miSort")->trigger();
        EXPECT_EQ(Rows(d), (QStringList{"A", "b", "c"}));
        SaveScreenshot(d, "traceview_bkmarks_dlg");
        SelectRow(d, 1);
        // Delete on the view removes the selected row.
        QTest::keyClick(view, Qt::Key_Delete);
        EXPECT_EQ(Rows(d), (QStringList{"A", "c"}));
        // Closing by the window's close button keeps the changes while the save box is ticked, and
        // goes to no frame.
        d->close(); // the window's close button
    });
    win->Dispatch(kvc::GoMark);
    ASSERT_TRUE(dlg.ran());
    EXPECT_EQ(Names(), (QStringList{"A", "c"}));
    EXPECT_EQ(Vertex(), QPoint(1, 1));
}

TEST_F(MarkList, UntickedDropsTheChanges) {
    OnModal<TBkMarksDlg> dlg([](TBkMarksDlg* d) {
        // Unticked, the deletions are dropped when the dialog closes.
        Child<QCheckBox>(d, "p_chbSave")->setChecked(false);
        auto* view = Child<QTreeView>(d, "p_lvMarks");
        view->selectAll();
        // With more than one row selected there is no single frame to go to.
        EXPECT_FALSE(Child<QAction>(d, "p_miGo")->isEnabled()); // more than one row
        Child<QAction>(d, "p_miDelete")->trigger();
        EXPECT_TRUE(Rows(d).isEmpty());
        // With no rows left there is nothing to delete.
        EXPECT_FALSE(Child<QAction>(d, "p_miDelete")->isEnabled());
        d->close();
    });
    win->Dispatch(kvc::GoMark);
    ASSERT_TRUE(dlg.ran());
    EXPECT_EQ(Names(), (QStringList{"b", "A", "c"}));
}

TEST_F(MarkList, GoingToABookmarkShowsItsFrame) {
    OnModal<TBkMarksDlg> dlg([](TBkMarksDlg* d) {
        Child<QAction>(d, "p_miSort")->trigger();
        SelectRow(d, 2);
        auto* view = Child<QTreeView>(d, "p_lvMarks");
        const QRect r = view->visualRect(view->model()->index(2, 0));
        // What a desktop delivers: press, release, double click, release.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(r.center()),
                        view->viewport()->mapToGlobal(QPointF(r.center())), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &dbl);
    });
    win->Dispatch(kvc::GoMark);
    ASSERT_TRUE(dlg.ran());
    // The sort done in the dialog is kept along with the move.
    EXPECT_EQ(Vertex(), QPoint(30, 50)); // "c", after sorting
    EXPECT_EQ(Names(), (QStringList{"A", "b", "c"}));

    // The current frame's bookmark: nothing is redrawn.
    const int drawn = win->FramesDrawn();
    // Going to the bookmark of the frame already shown draws nothing.
    OnModal<TBkMarksDlg> again([](TBkMarksDlg* d) {
        SelectRow(d, 2);
        Child<QAction>(d, "p_miGo")->trigger();
    });
    win->Dispatch(kvc::GoMark);
    ASSERT_TRUE(again.ran());
    EXPECT_EQ(win->FramesDrawn(), drawn);
}

TEST(MarksModel, PassesTheModelTester) {
    TCBookmarks marks;
    marks.Add(QStringLiteral("один"), QPoint(1, 1));
    marks.Add(QStringLiteral("два"), QPoint(2, 2));
    TKvMarksModel model(&marks);
    // The tester checks the model's signals and indexes through each change and fails the test at
    // the first fault.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Change wraps a change of the bookmarks so the model tells its views around it.
    model.Change([&] { marks.SortByName(); });
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("два"));
    // Delete with -1 removes every bookmark, leaving zero rows.
    model.Change([&] { marks.Delete(-1); });
    EXPECT_EQ(model.rowCount(), 0);
}

// ---- go to frame

TEST_F(Dialogs, GoToLinksSampleAndTimeAndTheWindowClamps) {
    // The frame's vertex, trace 5 and sample 10, fills the dialog's boxes.
    win->ShowFrame(2, QPoint(5, 10));
    OnModal<TMoveDlg> dlg([](TMoveDlg* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Перейти к кадру с вершиной ..."));
        auto* trace = Child<QLineEdit>(d, "p_edTrace");
        auto* sample = Child<QLineEdit>(d, "p_edSample");
        auto* time = Child<QLineEdit>(d, "p_edTime");
        EXPECT_EQ(trace->text(), "5");
        EXPECT_EQ(sample->text(), "10");
        EXPECT_EQ(time->text(), "20");
        SaveScreenshot(d, "traceview_move_dlg");
        // Time and sample are tied at 2 ms: 250 ms gives sample 125 and sample 31 gives 62 ms.
        Retype(time, "250");
        EXPECT_EQ(sample->text(), "125");
        EXPECT_EQ(time->text(), "250"); // the sample box set by code does not write back
        Retype(sample, "31");
        EXPECT_EQ(time->text(), "62");
        time->setFocus();
        time->selectAll();
        // An empty time empties the sample and disables OK.
        QTest::keyClick(time, Qt::Key_Backspace);
        EXPECT_EQ(sample->text(), "");
        EXPECT_FALSE(Child<QPushButton>(d, "p_bnOk")->isEnabled());
        // The sample box is empty now, so typing gives 100000; trace 0 is typed as well, and the
        // window clamps both.
        Type(sample, "100000");
        Retype(trace, "0");
        QTest::mouseClick(Child<QPushButton>(d, "p_bnOk"), Qt::LeftButton);
    });
    win->Dispatch(kvc::GoFrame);
    ASSERT_TRUE(dlg.ran());
    // Trace 0 and sample 100000 are clamped to the record before the frame is shown.
    EXPECT_EQ(Vertex().x(), 1);
    EXPECT_LE(Vertex().y(), 1000);
    EXPECT_GT(Vertex().y(), 1);
    EXPECT_TRUE(rec.texts().isEmpty());

    // OK on the unchanged vertex shows nothing new.
    const int drawn = win->FramesDrawn();
    // The same vertex accepted again draws nothing.
    OnModal<TMoveDlg> same([](TMoveDlg* d) { d->accept(); });
    win->Dispatch(kvc::GoFrame);
    EXPECT_EQ(win->FramesDrawn(), drawn);
}

// ---- parameter sets

TEST_F(Dialogs, ShiftCtrlDigitMemorisesThroughTheSetDialog) {
    // The current tScale of 11 is what the set stores.
    win->Params().viewOpts.tScale = 11;
    OnModal<TMemSetDlg> dlg([](TMemSetDlg* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Запомнить вариант настройки"));
        auto* list = Child<QListWidget>(d, "p_lbxNumber");
        // Shift+Ctrl+3 fixes the number at 3, so the list is disabled; the default name and hint
        // follow from that number.
        EXPECT_FALSE(list->isEnabled());
        EXPECT_EQ(list->currentItem()->text(), "3");
        auto* name = Child<QLineEdit>(d, "p_edName");
        EXPECT_EQ(name->text(), QStringLiteral("Третья"));
        EXPECT_EQ(name->maxLength(), 24);
        EXPECT_EQ(Child<QLabel>(d, "p_lbHint")->text(),
                  QStringLiteral("Для применения нажмите Ctrl+3"));
        SaveScreenshot(d, "traceview_memset_dlg");
        Retype(name, QStringLiteral("Крупный план"));
        QTest::mouseClick(Child<QPushButton>(d, "p_bnOk"), Qt::LeftButton);
    });
    // Shift+Ctrl+3 stores index 2, which Ctrl+3 applies.
    Key(Qt::Key_3, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_TRUE(dlg.ran());
    EXPECT_TRUE(win->Sets().Valid(2));
    EXPECT_TRUE(win->SetItem(2)->text().startsWith(QStringLiteral("Крупный план")));
    EXPECT_TRUE(rec.texts().isEmpty());

    win->Params().viewOpts.tScale = 5;
    Key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(win->Params().viewOpts.tScale, 11);

    // A new viewer reads the set file.
    win.reset();
    Start();
    EXPECT_NE(win->Params().viewOpts.tScale, 11);
    Key(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(win->Params().viewOpts.tScale, 11);
    EXPECT_TRUE(win->SetItem(2)->text().startsWith(QStringLiteral("Крупный план")));
}

TEST_F(Dialogs, MemorizeCommandLetsTheUserChoose) {
    OnModal<TMemSetDlg> dlg([](TMemSetDlg* d) {
        auto* list = Child<QListWidget>(d, "p_lbxNumber");
        // The Memorize command leaves the number to the user, so OK and the name stay disabled
        // until a row is chosen.
        EXPECT_TRUE(list->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(d, "p_bnOk")->isEnabled());
        EXPECT_FALSE(Child<QLineEdit>(d, "p_edName")->isEnabled());
        QStringList numbers;
        for (int i = 0; i < list->count(); ++i)
            numbers << list->item(i)->text();
        EXPECT_EQ(numbers.join(""), "1234567890");
        // Row 9 is number 0, index 9, applied by Ctrl+0.
        list->setCurrentRow(9);
        EXPECT_EQ(Child<QLabel>(d, "p_lbHint")->text(),
                  QStringLiteral("Для применения нажмите Ctrl+0"));
        EXPECT_EQ(Child<QLineEdit>(d, "p_edName")->text(), QStringLiteral("Десятая"));
        d->reject();
    });
    win->Dispatch(kvc::Memorize);
    ASSERT_TRUE(dlg.ran());
    // Cancel leaves index 9 without a set.
    EXPECT_FALSE(win->Sets().Valid(9)); // cancelled
}

// ---- quick-control panel

class FastPanel : public Dialogs {
protected:
    void SetUp() override {
        Dialogs::SetUp();
        if (HasFatalFailure())
            return;
        // The panel exists from the start but is hidden, and the dock commands stay disabled until
        // it shows.
        panel = win->FastPanel();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isHidden());
        EXPECT_FALSE(win->Action(kvc::FastTop)->isEnabled());
        win->Dispatch(kvc::FastPanel);
        ASSERT_TRUE(panel->isVisible());
        list = Child<QListWidget>(panel, "p_lvParams");
    }
    QToolButton* Button(const char* name) { return Child<QToolButton>(panel, name); }
    void Select(int row) { list->setCurrentRow(row); }

    TFastCtrlWin* panel = nullptr;
    QListWidget* list = nullptr;
};

TEST_F(FastPanel, DocksTopAndBottomAndStaysInside) {
    const QWidget* client = panel->parentWidget();
    // 14 rows of 19 pixels plus 80: 266 + 80 = 346.
    EXPECT_EQ(panel->height(), 19 * 14 + 80);
    EXPECT_EQ(panel->geometry().topRight(), QPoint(client->width() - 1, 0));
    const int beeps = BeepCount();
    // Showing a visible panel only beeps.
    win->Dispatch(kvc::FastPanel); // shown already
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_TRUE(win->Action(kvc::FastTop)->isEnabled());
    SaveScreenshot(win.get(), "traceview_fast_top");
    win->Action(kvc::FastBottom)->trigger();
    EXPECT_EQ(panel->geometry().bottomRight(), QPoint(client->width() - 1, client->height() - 1));
    SaveScreenshot(win.get(), "traceview_fast_bottom");
    SaveScreenshot(panel, "traceview_fast_panel");
    win->resize(700, 420);
    QCoreApplication::processEvents();
    // After the resize the panel lies within the client area.
    EXPECT_TRUE(client->rect().contains(panel->geometry()));
    win->Action(kvc::FastHide)->trigger();
    EXPECT_TRUE(panel->isHidden());
    win->Dispatch(kvc::FastPanel);
    // Closing the file hides the panel shown again just before.
    win->Dispatch(kvc::FileClose);
    EXPECT_TRUE(panel->isHidden());
}

TEST_F(FastPanel, RowsShowTheEntriesGreyWhenOff) {
    ASSERT_EQ(list->count(), 14);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Коэффициент усиления"));
    EXPECT_EQ(list->item(13)->text(), QStringLiteral("Инверсия сигнала"));
    EXPECT_EQ(list->item(3)->toolTip(), QStringLiteral("7 пкс между трассами"));
    // Switched-off entries are grey; entries that cannot be switched are not.
    EXPECT_EQ(list->item(1)->foreground().color(), QColor(128, 128, 128)); // normalisation off
    EXPECT_NE(list->item(3)->foreground().color(), QColor(128, 128, 128)); // not switchable
    // A key of the main window refreshes the panel.
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(list->item(3)->toolTip(), QStringLiteral("8 пкс между трассами"));
    Key(Qt::Key_N, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_NE(list->item(1)->foreground().color(), QColor(128, 128, 128));
}

TEST_F(FastPanel, StepsRedrawOncePerTickSwitchRedrawsAtOnce) {
    Select(3);
    const int drawn = win->FramesDrawn();
    // Ten steps raise tScale from 7 to 17 without drawing; they only mark a redraw for the timer.
    for (int i = 0; i < 10; ++i)
        QTest::mouseClick(Button("p_bnInc"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(win->Params().viewOpts.tScale, 17);
    EXPECT_EQ(win->FramesDrawn(), drawn); // the steps only mark a redraw
    EXPECT_TRUE(panel->RedrawPending());
    // The redraw is done on the second tick, once.
    panel->FlushRedraw(); // two ticks of the 800 ms timer
    QCoreApplication::processEvents();
    panel->FlushRedraw();
    QCoreApplication::processEvents();
    EXPECT_EQ(win->FramesDrawn(), drawn + 1);

    Select(12);
    // Row 12 is a switch, so its increase button is disabled; switching redraws at once.
    EXPECT_FALSE(Button("p_bnInc")->isEnabled());
    QTest::mouseClick(Button("p_bnSwitch"), Qt::LeftButton);
    EXPECT_EQ(win->FramesDrawn(), drawn + 2);
    EXPECT_FALSE(win->Params().signal.cutNegative);
    EXPECT_EQ(list->item(12)->toolTip(), QStringLiteral("Вкл."));

    // Filter entries change only while the filter is on.
    Select(10);
    // The filter is off, so its entry cannot step until the switch turns it on.
    EXPECT_FALSE(Button("p_bnInc")->isEnabled());
    QTest::mouseClick(Button("p_bnSwitch"), Qt::LeftButton);
    EXPECT_TRUE(win->Params().signal.filtOn);
    EXPECT_TRUE(Button("p_bnInc")->isEnabled());
}

TEST_F(FastPanel, SetButtons) {
    // The button labelled 0 stands for index 9, the tenth set.
    QToolButton* zero = Button("p_bnSet0");
    EXPECT_EQ(zero->toolTip(), QStringLiteral("Не определена"));
    // A button of an invalid set uses grey text.
    EXPECT_EQ(zero->palette().color(QPalette::ButtonText), QColor(160, 160, 164));
    const int beeps = BeepCount();
    const int drawn = win->FramesDrawn();
    QTest::mouseClick(zero, Qt::LeftButton); // invalid: beep only
    EXPECT_EQ(BeepCount(), beeps + 1);
    EXPECT_EQ(win->FramesDrawn(), drawn);

    win->Params().viewOpts.tScale = 13;
    // Shift+click stores the current parameters in the set and takes its name, without a beep.
    QTest::mouseClick(zero, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_TRUE(win->Sets().Valid(9));
    EXPECT_EQ(zero->toolTip(), QStringLiteral("Десятая"));
    EXPECT_NE(zero->palette().color(QPalette::ButtonText), QColor(160, 160, 164));
    EXPECT_EQ(BeepCount(), beeps + 1);

    win->Params().viewOpts.tScale = 4;
    // A plain click applies the set: tScale 13 comes back with one redraw.
    QTest::mouseClick(zero, Qt::LeftButton);
    EXPECT_EQ(win->Params().viewOpts.tScale, 13);
    EXPECT_EQ(win->FramesDrawn(), drawn + 1);
    // Defaults.
    QTest::mouseClick(Button("p_bnDefault"), Qt::LeftButton);
    EXPECT_EQ(win->Params().viewOpts.tScale, 7);
}

TEST_F(FastPanel, NormalisationAndAgcLockedWhileTheGainTableIsShown) {
    // While the gain table is shown, normalisation and automatic gain control cannot be switched;
    // other switches such as row 13 can.
    panel->SetGainTableShown(true);
    for (int row : {1, 2}) {
        Select(row);
        EXPECT_FALSE(Button("p_bnSwitch")->isEnabled()) << row;
    }
    Select(13);
    EXPECT_TRUE(Button("p_bnSwitch")->isEnabled());
    panel->SetGainTableShown(false);
    Select(2);
    EXPECT_TRUE(Button("p_bnSwitch")->isEnabled());
    // The gain table mode locks the gain and the amplitude modes.
    win->Params().gainTable.Add(3, 2.0f);
    // Gain table mode locks the amplitude modes and the gain step, and row 0's tip tells that mode
    // is on.
    win->Dispatch(kvc::AgaMode);
    EXPECT_FALSE(Button("p_bnSwitch")->isEnabled());
    Select(0);
    EXPECT_FALSE(Button("p_bnInc")->isEnabled());
    EXPECT_EQ(list->item(0)->toolTip(), QStringLiteral("Включено АПУ"));
}

} // namespace
