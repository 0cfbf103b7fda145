/*
 * Places the editor's dialogs relative to the owner's top-level window through W_PosCreatedForm,
 * passing 0 when there is no owner. DP_Beside is pure geometry for a side-by-side form.
 */
#include "dialogs/spvdlgplace.h"

#include "uikit/formplace.h"

#include <QWidget>

#include <algorithm>

namespace {
WId OwnerId(QWidget* owner) {
    return owner ? owner->window()->winId() : 0;
}
} // namespace

void DP_CentreOver(QWidget* owner, QWidget* form) {
    W_PosCreatedForm(OwnerId(owner), form, kCentreOverOwner, kCentreOverOwner);
}

void DP_PlaceAt(QWidget* owner, QWidget* form, int dx, int dy) {
    W_PosCreatedForm(OwnerId(owner), form, dx, dy);
}

QPoint DP_Beside(const QRect& owner, const QSize& size, const QRect& screen) {
    int x = owner.x() + owner.width();
    // Take an owner at x 100 and width 400, a form of width 350, and a screen spanning 0 to 800.
    // The right edge would be 850, so x becomes 100 - 350 = -250, and the clamp below brings it to
    // 0.
    if (x + size.width() > screen.x() + screen.width())
        x = owner.x() - size.width();
    // max before min: a form larger than the screen keeps its top-left corner on it.
    x = std::max(std::min(x, screen.x() + screen.width() - size.width()), screen.x());
    // The top edge is kept level with the owner's, clamped the same way as x.
    const int y =
        std::max(std::min(owner.y(), screen.y() + screen.height() - size.height()), screen.y());
    return {x, y};
}
