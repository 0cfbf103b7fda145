#include "window/tspvanswerer.h"

#include "uikit/uimsgbox.h"

namespace {
// Notices that report a failure; the others report what was done.
bool isFailure(int id) {
    return id == 46 || id == 2;
}
} // namespace

bool TSpvAnswerer::Ask(int, const QString& text) {
    return ShowMsg(m_owner, MsgKind::Question, text);
}

void TSpvAnswerer::Tell(int id, const QString& text) {
    ShowMsg(m_owner, isFailure(id) ? MsgKind::Error : MsgKind::Warning, text);
}
