// F1 in each dialog opens its own help topic, and the page of that topic ships with the program.

#include "dialogs/tasciidlg.h"
#include "dialogs/terrlistdlg.h"
#include "dialogs/tfilenumdlg.h"
#include "dialogs/tmaskdlg.h"
#include "dialogs/tnewnamedlg.h"
#include "dialogs/toutfilelistdlg.h"
#include "dialogs/tsortbar.h"
#include "uikit/helpwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Each case builds one dialog, waits until it is the active window and presses F1 where the
// keyboard focus is. It then checks the topic the help window recorded and that the page for that
// topic exists in the help folder.
TEST(DialogHelp, F1OpensTheDialogsTopic) {
    QWidget owner;
    const struct {
        const char* dialog;
        int topic;
        std::function<std::unique_ptr<QWidget>()> make;
    } cases[] = {
        {"TNewNameDlg", 440, [] { return std::make_unique<TNewNameDlg>(TNewNameDlg::kPrefix); }},
        {"TSortBar", 445003, [&] { return std::make_unique<TSortBar>(&owner); }},
        {"TMaskDlg", 657001, [] { return std::make_unique<TMaskDlg>(); }},
        {"TFileNumDlg", 45001, [&] { return std::make_unique<TFileNumDlg>(&owner); }},
        {"TErrListDlg", 66502, [&] { return std::make_unique<TErrListDlg>(&owner); }},
        {"TOutFileListDlg", 445005,
         [&] {
             // Built with a folder and one output name so that the dialog can be constructed
             // directly without searching a folder.
             return std::make_unique<TOutFileListDlg>(
                 QStringLiteral("/tmp"), QStringList{QStringLiteral("a#1.sgy")}, nullptr, &owner);
         }},
        {"TAsciiDlg", 670, [&] { return std::make_unique<TAsciiDlg>(&owner); }},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> dlg = c.make();
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get())) << c.dialog;
        // F1 goes to the focused child, or to the dialog itself when no widget has focus, so the
        // key always reaches the dialog.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : dlg.get();
        QTest::keyClick(focus, Qt::Key_F1);
        EXPECT_EQ(HelpTopicShown(), c.topic) << c.dialog;
        // The page is named after the topic number, e.g. 66502 gives help/66502.html under the
        // build's binary folder.
        EXPECT_TRUE(QFile::exists(QStringLiteral(GRAVIK_BIN_DIR "/help/%1.html").arg(c.topic)))
            << c.dialog;
    }
}

} // namespace
