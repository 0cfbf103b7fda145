#pragma once
// The items of the file list's context menu and of the job memo's menu: caption, shortcut and
// hint of each tag (spvtags.h), in their order with their separators. Each action carries its
// tag and calls `handler` with it; an item with a shortcut also acts by that key in `owner`.

#include <QMap>

#include <functional>

class QAction;
class QMenu;
class QWidget;

void SpvBuildFileMenu(QMenu* menu, QWidget* owner, QMap<int, QAction*>& actions,
                      const std::function<void(int)>& handler);
void SpvBuildJobMenu(QMenu* menu, QWidget* owner, QMap<int, QAction*>& actions,
                     const std::function<void(int)>& handler);
