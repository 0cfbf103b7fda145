#include "window/spvviewer.h"

#include "apptools/appfolders.h"

#include <QFileInfo>
#include <QProcess>

QString SpvViewerProgram(const QString& viewer) {
    if (!viewer.startsWith(QLatin1Char('.')))
        return viewer;
    return KT_GetAppDir() + viewer.mid(1);
}

int SpvStartViewer(const QString& viewer, const QString& file) {
    if (viewer.isEmpty())
        return 16;
    if (!QFileInfo(file).isFile())
        return 42;
    // Detached: the viewer outlives the editor and leaves nothing to reap. The file goes as one
    // argument, so no quote in its path can split it.
    const QString program = SpvViewerProgram(viewer);
    if (!QFileInfo(program).isExecutable() || QFileInfo(program).isDir())
        return 17;
    return QProcess::startDetached(program, {file}) ? 0 : 17;
}
