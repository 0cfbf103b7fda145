#pragma once
// The editor's window messages posted between its own windows: custom events with the message
// number as their type, carrying the two message words.

#include "uikit/winmsgevent.h"

#include <QEvent>

// Posted by the sort bar to the main window: wParam = button tag 1..7, or 0 when the bar hides;
// lParam = the remembered row for tag 7, else the bar's row (see TSortBar).
constexpr QEvent::Type SPV_MSG_REFRESH = QEvent::Type(0x84D7);

using TSpvEvent = TWinMsgEvent;
