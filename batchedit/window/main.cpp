// batchedit [INPUT-FOLDER OUTPUT-FOLDER MASK]: the batch editor (see tspvmainwin.h).

#include "window/spvprogram.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    QApplication::setApplicationName(QStringLiteral("batchedit"));
    QApplication::setApplicationDisplayName(QStringLiteral("Gravik Editor"));
    return SpvRunProgram(QApplication::arguments().mid(1));
}
