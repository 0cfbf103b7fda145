// The list dialogs of the editor through their real widgets, offscreen: the table of file
// numbers, the error list, the list of a procedure's several outputs, the text files dialog with
// its menu, and the about box.

#include "apptools/appfolders.h"
#include "core/spvstrings.h"
#include "dialogs/taboutdlg.h"
#include "dialogs/tasciidlg.h"
#include "dialogs/terrlistdlg.h"
#include "dialogs/tfilenumdlg.h"
#include "dialogs/toutfilelistdlg.h"
#include "uikit/guitestkit.h"
#include "uikit/screenshot.h"
#include "uikit/uimsgbox.h"
#include "uikit/versioninfo.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The texts of a list's rows, the columns of a row joined by "|".
QStringList Rows(QTreeWidget* list) {
    // An empty cell still takes its place between separators, so a row with an empty first column
    // reads "|1|shot1".
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Gives one entry per column, with an empty string for a column that has no header text.
QStringList Headers(QTreeWidget* list) {
    QStringList h;
    for (int c = 0; c < list->columnCount(); ++c)
        h << list->headerItem()->text(c);
    return h;
}

// A double click as the user makes it: the first click selects, the second opens.
void DoubleClick(QWidget* viewport, const QPoint& at) {
    // The single click comes first, so the row is already current when the double click opens it.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
}

void Touch(const QString& path, const QByteArray& content = "x\n") {
    QFile f(path);
    // An ASSERT failure here leaves only this helper, and the default content keeps the file from
    // being empty.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// An owner window where the dialogs can be placed.
struct OwnerWindow : QWidget {
    OwnerWindow() {
        setWindowTitle(QStringLiteral("Gravik Editor"));
        // A fixed geometry keeps the placement checks, which are relative to the owner's frame,
        // repeatable.
        setGeometry(120, 90, 470, 580);
        show();
        // Waiting until the window is exposed lets the frame geometry include the frame before a
        // dialog is placed against it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    }
};

TEST(TFileNumDlg, NumbersTheListAndStaysWhereItWasFirstPlaced) {
    OwnerWindow owner;
    TFileNumDlg dlg(&owner);
    // "b.x.sgy" is listed as "b", so the name is cut at its first dot; numbering starts at 1.
    dlg.ShowNames({QStringLiteral("shot1.sgy"), QStringLiteral("b.x.sgy"), QStringLiteral("c")});
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Номера файлов"));
    auto* list = Child<QTreeWidget>(&dlg, "p_lvNumbers");
    EXPECT_EQ(Headers(list),
              (QStringList{QString(), QStringLiteral("Номер"), QStringLiteral("Имя  файла")}));
    EXPECT_EQ(Rows(list), (QStringList{QStringLiteral("|1|shot1"), QStringLiteral("|2|b"),
                                       QStringLiteral("|3|c")}));
    // The first placement puts the dialog 60 pixels below the owner's top-left corner.
    EXPECT_EQ(dlg.frameGeometry().topLeft(), owner.frameGeometry().topLeft() + QPoint(0, 60));
    SaveScreenshot(&dlg, "batchedit_filenumbers");

    // Shown again for a changed list: the rows follow, the place stays.
    const QPoint placed = dlg.pos();
    // The owner moves before the second show; the dialog must not follow it.
    owner.move(300, 200);
    dlg.ShowNames({QStringLiteral("z.sgy")});
    EXPECT_EQ(Rows(list), QStringList{QStringLiteral("|1|z")});
    EXPECT_EQ(dlg.pos(), placed);
}

TEST(TErrListDlg, SplitsEachLineAtItsFirstEqualsSign) {
    OwnerWindow owner;
    TErrListDlg dlg(&owner);
    // The lines cover short and long codes, a second "=" that stays in the text and a line with no
    // "=" at all, which lands whole in the code column.
    dlg.ShowList({QStringLiteral("0=Успешно"), QStringLiteral("10=Обработчик не запустился"),
                  QStringLiteral("199=Жесткая остановка"), QStringLiteral("2=a=b"),
                  QStringLiteral("bad line")});
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Список ошибок выполнения"));
    auto* list = Child<QTreeWidget>(&dlg, "p_lvErrors");
    EXPECT_EQ(Headers(list), (QStringList{QStringLiteral("Код"), QStringLiteral("Текст")}));
    EXPECT_EQ(Rows(list), (QStringList{QStringLiteral("0|Успешно"),
                                       QStringLiteral("10|Обработчик не запустился"),
                                       QStringLiteral("199|Жесткая остановка"),
                                       QStringLiteral("2|a=b"), QStringLiteral("bad line|")}));
    // Sized to its content: every text can be read without scrolling sideways.
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    // Five rows stay below the 25-row cap, so the fitted window shows every row and neither scroll
    // bar has any range.
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    SaveScreenshot(&dlg, "batchedit_errorlist");
}

TEST(TOutFileListDlg, ListsOnlyTheOutputsOfOneInput) {
    QTemporaryDir out;
    // Only "new_a_f#<n>" with an "sgy" extension in any letter case belongs to the input: the bare
    // input, the .txt file, "new_a_fx" and "new_b_f" are left out.
    for (const char* name : {"new_a_f.sgy", "new_a_f#1.sgy", "new_a_f#12.sgy", "new_a_f#2.SGY",
                             "new_a_f#1.txt", "new_a_fx#1.sgy", "new_b_f#1.sgy"})
        Touch(out.filePath(QString::fromLatin1(name)));
    OwnerWindow owner;
    QStringList opened;
    // The checks run against the dialog while ShowFor holds it open; the final click on p_bnClose
    // ends it.
    OnModal([&](QWidget* d) {
        EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
        auto* list = Child<QListWidget>(d, "p_lbFiles");
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        // The expected order is text order, so "#12" comes before "#2".
        EXPECT_EQ(names,
                  (QStringList{QStringLiteral("new_a_f#1.sgy"), QStringLiteral("new_a_f#12.sgy"),
                               QStringLiteral("new_a_f#2.SGY")}));
        // At least four rows high, wide enough for the longest name, beside the main window.
        EXPECT_GE(list->height(), 4 * list->sizeHintForRow(0));
        EXPECT_GE(list->viewport()->width(),
                  list->fontMetrics().horizontalAdvance(QStringLiteral("new_a_f#12.sgy")));
        // The dialog is placed beside the owner, not over it, and stays wholly within the screen's
        // available area.
        EXPECT_FALSE(d->frameGeometry().intersects(owner.frameGeometry()));
        EXPECT_TRUE(d->screen()->availableGeometry().contains(d->frameGeometry()));
        SaveScreenshot(d, "batchedit_outfilelist");

        const QRect second = list->visualItemRect(list->item(1));
        // A double click on row 1 hands "new_a_f#12.sgy" to the callback and leaves the dialog
        // open, so exactly one path is recorded.
        DoubleClick(list->viewport(), second.center());
        EXPECT_TRUE(d->isVisible());
        Child<QToolButton>(d, "p_bnClose")->click();
    });
    // ShowFor returns true once a list has been shown.
    EXPECT_TRUE(TOutFileListDlg::ShowFor(&owner, out.filePath(QStringLiteral("new_a_f.sgy")),
                                         [&](const QString& path) { opened << path; }));
    EXPECT_EQ(opened, QStringList{out.filePath(QStringLiteral("new_a_f#12.sgy"))});
}

TEST(TOutFileListDlg, NoOutputIsReported) {
    QTemporaryDir out;
    Touch(out.filePath(QStringLiteral("a.sgy"))); // the single output alone is not a list
    MsgRecorder recorder;
    bool called = false;
    // With no numbered output, ShowFor returns false, reports message 43 and never calls the
    // callback; a null owner is accepted.
    EXPECT_FALSE(TOutFileListDlg::ShowFor(nullptr, out.filePath(QStringLiteral("a.sgy")),
                                          [&](const QString&) { called = true; }));
    EXPECT_EQ(recorder.texts(), QStringList{SpvText(43)});
    EXPECT_FALSE(called);
}

// Three folders like the main window's: inputs with text files of two types, empty outputs, jobs.
struct AsciiFolders {
    // The root is declared first so that its folder exists when the three paths below are built
    // from it.
    QTemporaryDir root;
    QString in = root.filePath(QStringLiteral("in"));
    QString out = root.filePath(QStringLiteral("out"));
    QString jobs = root.filePath(QStringLiteral("jobs"));
    AsciiFolders() {
        for (const QString& d : {in, out, jobs})
            QDir().mkpath(d);
        // Two text files differing in letter case, one POS and one SGY file let the tests check
        // the type filter and that the extension ignores case.
        Touch(in + QStringLiteral("/pick.txt"));
        Touch(in + QStringLiteral("/Notes.TXT"));
        Touch(in + QStringLiteral("/lines.pos"));
        Touch(in + QStringLiteral("/a.sgy"));
        Touch(jobs + QStringLiteral("/mute.txt"));
    }
};

QStringList Names(QTreeWidget* list) {
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    return names;
}

TEST(TAsciiDlg, ListsTheFilesOfTheChosenFolderAndType) {
    AsciiFolders f;
    OwnerWindow owner;
    MsgRecorder recorder;
    TAsciiDlg dlg(&owner);
    dlg.ShowFolders(f.in, f.out, f.jobs);
    ASSERT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ASCII-файлы  и текстовые файлы"));
    auto* folder = Child<QComboBox>(&dlg, "p_cbFolder");
    auto* type = Child<QComboBox>(&dlg, "p_cbType");
    auto* list = Child<QTreeWidget>(&dlg, "p_lvFiles");
    EXPECT_EQ(folder->itemText(0), QStringLiteral("Входная"));
    EXPECT_EQ(folder->itemText(1), QStringLiteral("Выходная"));
    EXPECT_EQ(folder->itemText(2), QStringLiteral("Задания"));
    EXPECT_EQ(Headers(list), (QStringList{QStringLiteral("Имя"), QStringLiteral("Изменен")}));
    // The default type is TXT: both text files are listed, the .pos and .sgy files are not.
    EXPECT_EQ(Names(list), (QStringList{QStringLiteral("Notes.TXT"), QStringLiteral("pick.txt")}));
    // The second column holds each file's modification time.
    EXPECT_FALSE(list->topLevelItem(0)->text(1).isEmpty());
    SaveScreenshot(&dlg, "batchedit_asciifiles");

    // Changing the type lists the folder again at once, with no button.
    type->setCurrentText(QStringLiteral("POS"));
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("lines.pos")});
    folder->setCurrentIndex(2);
    EXPECT_TRUE(Names(list).isEmpty());
    // The jobs folder has no POS file, so the list is empty and message 61 is shown once, filled
    // with the type.
    EXPECT_EQ(recorder.texts(), QStringList{SpvFormat(61, {QStringLiteral("POS")})});
    EXPECT_EQ(recorder.texts().first(), QStringLiteral("Файлов  POS  в папке не обнаружено."));
    // Cleared so that the next check counts only messages from the steps that follow.
    recorder.clear();
    type->setCurrentText(QStringLiteral("TXT"));
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("mute.txt")});
    folder->setCurrentIndex(1);
    // The output folder is empty, so switching to it with TXT chosen reports message 61 for TXT.
    EXPECT_EQ(recorder.texts(), QStringList{SpvFormat(61, {QStringLiteral("TXT")})});
}

TEST(TAsciiDlg, FoldersListedInTheUserFileAreOffered) {
    AsciiFolders f;
    // The user's folder list is the file KE_GetFileName gives for 'T', one folder per line.
    QFile listed(KE_GetFileName(QLatin1Char('T')));
    ASSERT_TRUE(listed.open(QIODevice::WriteOnly | QIODevice::Text));
    listed.write((f.jobs + QStringLiteral("\n/no/such/folder\n")).toUtf8());
    listed.close();
    TAsciiDlg dlg(nullptr);
    // An empty jobs folder is passed, yet the three fixed entries remain, so the listed folder is
    // fourth.
    dlg.ShowFolders(f.in, f.out, QString());
    auto* folder = Child<QComboBox>(&dlg, "p_cbFolder");
    ASSERT_EQ(folder->count(), 4); // the missing folder is left out
    EXPECT_EQ(folder->itemText(3), f.jobs);
    // Choosing the listed folder lists its text files like any fixed folder.
    folder->setCurrentIndex(3);
    EXPECT_EQ(Names(Child<QTreeWidget>(&dlg, "p_lvFiles")),
              QStringList{QStringLiteral("mute.txt")});
}

// Opens the list's context menu at its first row and hands the menu to `fn`.
void OnContextMenu(QTreeWidget* list, std::function<void(QMenu*)> fn) {
    // The check is queued with a zero timeout so that it runs from the event loop once the menu is
    // open; it finds the menu as the active popup and closes it.
    QTimer::singleShot(0, [fn] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        fn(menu);
        menu->close();
    });
    // Emitting the signal directly at the first row's centre stands in for a right click there.
    emit list->customContextMenuRequested(list->visualItemRect(list->topLevelItem(0)).center());
}

TEST(TAsciiDlg, MenuOpensAndDeletesFiles) {
    AsciiFolders f;
    QTemporaryDir logDir;
    const QString log = logDir.filePath(QStringLiteral("opened.log"));
    // With this variable set, opening a file writes its path to the log, which the test reads
    // back.
    qputenv("GRAVIK_OPEN_LOG", log.toUtf8());
    MsgRecorder recorder;
    TAsciiDlg dlg(nullptr);
    dlg.ShowFolders(f.in, f.out, f.jobs);
    auto* list = Child<QTreeWidget>(&dlg, "p_lvFiles");
    auto* open = Child<QAction>(&dlg, "p_miOpen");
    auto* remove = Child<QAction>(&dlg, "p_miDelete");
    EXPECT_EQ(open->text(), QStringLiteral("&Открыть файл"));
    EXPECT_EQ(remove->text(), QStringLiteral("&Удалить файл(ы)"));

    // One file selected: both items; two: delete only.
    list->setCurrentItem(list->topLevelItem(1));
    OnContextMenu(list, [&](QMenu* menu) {
        // The menu holds exactly the two actions, "Open" before "Delete".
        EXPECT_EQ(menu->actions(), (QList<QAction*>{open, remove}));
        EXPECT_TRUE(open->isEnabled());
        EXPECT_TRUE(remove->isEnabled());
        SaveScreenshot(menu, "batchedit_asciifiles_menu");
    });
    // With both rows selected, opening is disabled and only deleting stays enabled.
    list->selectAll();
    OnContextMenu(list, [&](QMenu*) {
        EXPECT_FALSE(open->isEnabled());
        EXPECT_TRUE(remove->isEnabled());
    });

    // A double click opens the file in the text editor.
    const QRect row = list->visualItemRect(list->topLevelItem(1));
    DoubleClick(list->viewport(), row.center());
    QFile opened(log);
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    // Trimmed because the log line may end with a line break.
    EXPECT_EQ(QString::fromUtf8(opened.readAll()).trimmed(), f.in + QStringLiteral("/pick.txt"));

    // Deleting asks first; "Нет" keeps the files.
    list->selectAll();
    remove->trigger();
    // Message 63 asks first; the recorder's answer at this point is no, so nothing is deleted.
    EXPECT_EQ(recorder.texts(), QStringList{SpvText(63)});
    EXPECT_EQ(Names(list).size(), 2);
    EXPECT_TRUE(QFile::exists(f.in + QStringLiteral("/pick.txt")));

    // "Да" deletes only the selected file and lists again.
    recorder.clear();
    // The next question is answered yes.
    recorder.answer(true);
    list->clearSelection();
    // Only "Notes.TXT" is selected, so "pick.txt" must survive.
    list->topLevelItem(0)->setSelected(true);
    remove->trigger();
    EXPECT_FALSE(QFile::exists(f.in + QStringLiteral("/Notes.TXT")));
    EXPECT_TRUE(QFile::exists(f.in + QStringLiteral("/pick.txt")));
    // After deleting, the folder is listed again and shows only the remaining file.
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("pick.txt")});

    // A file that cannot be opened is reported.
    qputenv("GRAVIK_OPEN_LOG", logDir.path().toUtf8()); // a folder: the log cannot be written
    recorder.clear();
    list->setCurrentItem(list->topLevelItem(0));
    OnContextMenu(list, [&](QMenu*) { EXPECT_TRUE(open->isEnabled()); });
    // Opening fails because the log path is a folder, and message 62 is reported.
    open->trigger();
    EXPECT_EQ(recorder.texts(), QStringList{SpvText(62)});
    // Unset so that later tests do not write to the log.
    qunsetenv("GRAVIK_OPEN_LOG");
}

TEST(TAboutDlg, TitleAndVersionLines) {
    OwnerWindow owner;
    OnModal([&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("О программе"));
        EXPECT_EQ(Child<QLabel>(d, "p_lbTitle")->text(), QStringLiteral("Gravik Tools"));
        QStringList expected;
        for (const QString& line : VI_GetVersionInfoStrings())
            expected << line.section(QLatin1Char('^'), 0, 0) + QLatin1Char('|') +
                            line.section(QLatin1Char('^'), 1);
        EXPECT_EQ(Rows(Child<QTreeWidget>(d, "p_lvVersion")), expected);
        // The box is centred over its owner, so its centre falls inside the owner's frame.
        EXPECT_TRUE(owner.frameGeometry().contains(d->frameGeometry().center()));
        SaveScreenshot(d, "batchedit_about");
        Child<QPushButton>(d, "p_bnOk")->click();
    });
    // Show is modal; the callback above clicks OK to close it.
    TAboutDlg::Show(&owner);
}

} // namespace
