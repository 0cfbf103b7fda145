/*
 * A tool window whose buttons carry a "tag" property. Each click posts a TSpvEvent with the tag
 * and a row to the target, and every change recomputes the enabled buttons with SB_ButtonEnabled
 * from the row, the count and the remembered row. The window has to keep SetRow up to date so the
 * buttons match its list.
 */
#include "dialogs/tsortbar.h"

#include "dialogs/spvdlgplace.h"
#include "dialogs/spvdlgrules.h"
#include "dialogs/tspvevent.h"
#include "ui_tsortbar.h"
#include "uikit/helpwindow.h"

#include <QCoreApplication>
#include <QHideEvent>
#include <QToolButton>

namespace {
constexpr int kHelpTopic = 445003;
constexpr int kRemember = 6;
constexpr int kHere = 7;
} // namespace

TSortBar::TSortBar(QWidget* target)
    : QWidget(target, Qt::Tool | Qt::WindowStaysOnTopHint), m_ui(std::make_unique<Ui::TSortBar>()),
      m_target(target) {
    m_ui->setupUi(this);
    for (QToolButton* b : findChildren<QToolButton*>()) {
        // The tag comes from each button's "tag" property in the form; every tool button child is
        // connected.
        const int tag = b->property("tag").toInt();
        connect(b, &QToolButton::clicked, this, [this, tag] { Clicked(tag); });
    }
    SetHelpTopic(this, kHelpTopic);
    InstallHelpKey(this);
    UpdateButtons();
}

TSortBar::~TSortBar() = default;

void TSortBar::ShowFor(int row, int count) {
    m_remembered = -1;
    SetRow(row, count);
    adjustSize();
    show();
    DP_CentreOver(m_target, this);
    raise();
}

void TSortBar::SetRow(int row, int count) {
    m_row = row;
    m_count = count;
    // A remembered row the list no longer reaches is dropped: remembered 4 with a new count of 4
    // becomes -1.
    if (m_remembered >= count)
        m_remembered = -1;
    UpdateButtons();
}

void TSortBar::Clicked(int tag) {
    // Read before m_remembered changes, so tag 7 sends the remembered row and then forgets it.
    const qint64 lParam = tag == kHere ? m_remembered : m_row;
    m_remembered = tag == kRemember ? m_row : -1;
    Post(tag, lParam);
    UpdateButtons();
}

void TSortBar::UpdateButtons() {
    for (QToolButton* b : findChildren<QToolButton*>())
        b->setEnabled(SB_ButtonEnabled(b->property("tag").toInt(), m_row, m_count, m_remembered));
}

void TSortBar::Post(int tag, qint64 lParam) {
    // Posted, not sent, so the target handles it later in its event loop; Qt takes ownership of
    // the event.
    QCoreApplication::postEvent(m_target, new TSpvEvent(SPV_MSG_REFRESH, quint32(tag), lParam));
}

void TSortBar::hideEvent(QHideEvent* e) {
    // A spontaneous hide (the owner minimised) does not end the sorting.
    if (!e->spontaneous())
        Post(0, m_row);
    QWidget::hideEvent(e);
}
