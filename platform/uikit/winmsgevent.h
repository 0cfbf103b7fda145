#pragma once
// A private window message between the windows of one program: a custom event whose type is the
// message number, carrying the two message words. Posted with QCoreApplication::postEvent, sent
// with sendEvent.

#include <QEvent>
#include <QtGlobal>

class TWinMsgEvent : public QEvent {
public:
    TWinMsgEvent(QEvent::Type type, quint32 wParam, qint64 lParam)
        : QEvent(type), wParam(wParam), lParam(lParam) {}
    quint32 wParam;
    qint64 lParam;
};
