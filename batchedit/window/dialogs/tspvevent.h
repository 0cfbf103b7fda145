#pragma once
// The editor's window messages posted between its own windows: a custom event with the message
// number as its type, carrying the two message words.

#include <QEvent>
#include <QtGlobal>

// Posted by the sort bar to the main window: wParam = button tag 1..7, or 0 when the bar hides;
// lParam = the row the bar works on.
constexpr QEvent::Type SPV_MSG_REFRESH = QEvent::Type(0x84D7);

class TSpvEvent : public QEvent {
public:
    TSpvEvent(QEvent::Type type, quint32 wParam, qint64 lParam)
        : QEvent(type), wParam(wParam), lParam(lParam) {}
    quint32 wParam;
    qint64 lParam;
};
