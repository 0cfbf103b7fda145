/*
 * Runs the editor for one copy per user: when TSpvInstance is not acquired it shows message 71 and
 * returns 1. Otherwise the main window runs until QApplication's event loop ends, while `instance`
 * stays alive.
 */
#include "window/spvprogram.h"

#include "core/spvstrings.h"
#include "uikit/uimsgbox.h"
#include "window/tspvinstance.h"
#include "window/tspvmainwin.h"

#include <QApplication>

int SpvRunProgram(const QStringList& args) {
    TSpvInstance instance;
    if (!instance.Acquired()) {
        ShowMsg(nullptr, MsgKind::Error, SpvText(71));
        return 1;
    }
    TSpvMainWin win(args);
    win.show();
    return QApplication::exec();
}
