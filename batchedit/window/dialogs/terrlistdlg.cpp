/*
 * Fills a tool window's two-column error list and shows it, fitting the window to the list only
 * once. Each ShowList call clears and refills the list from "code=text" lines and sizes both
 * columns to their content. On the first call only, SizeToContent derives a window size from those
 * column widths, the first row's height and the layout margins, capped by the screen. Later calls
 * keep whatever size the window has, so a user's resize survives new lists.
 */
#include "dialogs/terrlistdlg.h"

#include "corebase/strings.h"
#include "ui_terrlistdlg.h"
#include "uikit/helpwindow.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int kHelpTopic = 66502;
// Caps the rows the first size is computed for: 40 lines give a window tall enough for 25 rows,
// and the rest scroll.
constexpr int kMaxRowsShown = 25;
} // namespace

TErrListDlg::TErrListDlg(QWidget* owner)
    : QDialog(owner), m_ui(std::make_unique<Ui::TErrListDlg>()) {
    m_ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    SetHelpTopic(this, kHelpTopic);
    InstallHelpKey(this);
}

TErrListDlg::~TErrListDlg() = default;

void TErrListDlg::ShowList(const QStringList& errorLines) {
    QTreeWidget* list = m_ui->p_lvErrors;
    list->clear();
    for (const QString& line : errorLines) {
        auto* row = new QTreeWidgetItem(
            {S_Before(line, QLatin1Char('=')), S_After(line, QLatin1Char('='))});
        row->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        list->addTopLevelItem(row);
    }
    // Both columns are sized before SizeToContent, because it adds their widths to get the
    // window's width.
    list->resizeColumnToContents(0);
    list->resizeColumnToContents(1);
    if (!m_sized) {
        SizeToContent();
        m_sized = true;
    }
    show();
    raise();
    activateWindow();
}

void TErrListDlg::SizeToContent() {
    QTreeWidget* list = m_ui->p_lvErrors;
    const int rows = std::min(list->topLevelItemCount(), kMaxRowsShown);
    // The first row stands for every row; an empty list gives height zero, so only the header and
    // frame count.
    const int rowHeight = list->topLevelItemCount() > 0 ? list->sizeHintForRow(0) : 0;
    const int frame = 2 * list->frameWidth();
    const QSize listSize(list->columnWidth(0) + list->columnWidth(1) + frame +
                             list->verticalScrollBar()->sizeHint().width(),
                         list->header()->sizeHint().height() + rows * rowHeight + frame);
    const QMargins m = layout()->contentsMargins();
    QSize wanted = listSize + QSize(m.left() + m.right(), m.top() + m.bottom());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
    resize(wanted);
}
