#pragma once
// Starting the SEG-Y viewer on an input or output file. The editor does not follow the viewer
// once it has started.

#include <QString>

// The viewer program as it is started: a path beginning with "." is taken relative to the
// editor's own folder (KT_GetAppDir), so "./traceview" is the viewer beside the editor
// whatever the current folder is.
QString SpvViewerProgram(const QString& viewer);

// Starts `viewer` with `file` as its one argument. Returns 0, or the message number of the
// refusal: 16 no viewer is set, 42 the file does not exist, 17 the viewer did not start.
int SpvStartViewer(const QString& viewer, const QString& file);
