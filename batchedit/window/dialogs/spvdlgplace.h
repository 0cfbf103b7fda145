#pragma once
// Where the editor's dialogs appear relative to the main window.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Centres `form` over the window of `owner` (over the screen without one).
void DP_CentreOver(QWidget* owner, QWidget* form);
// Moves `form` to the top-left corner of the window of `owner` + (dx, dy).
void DP_PlaceAt(QWidget* owner, QWidget* form, int dx, int dy);
// The top-left corner of a form of `size` beside the owner's frame `owner`: to its right, or to
// its left when the right side has no room, level with its top; then kept within `screen`.
QPoint DP_Beside(const QRect& owner, const QSize& size, const QRect& screen);
