#pragma once
// The batch editor program: the single-instance rule, then the main window until it closes.

#include <QStringList>

// Runs the editor inside an existing QApplication with the command line `args` (without the
// program). A second copy of the same user shows message 71 and returns 1 at once.
int SpvRunProgram(const QStringList& args);
