/*
 * Fills a three-column table from a list of file names (an empty mark column, the number from 1 in
 * list order, and the name cut by S_Before at '.') and shows it without blocking. Each call clears
 * and refills the table; only the first call places the dialog, so later refreshes leave it where
 * the user moved it.
 */
#include "dialogs/tfilenumdlg.h"

#include "corebase/strings.h"
#include "dialogs/spvdlgplace.h"
#include "ui_tfilenumdlg.h"
#include "uikit/helpwindow.h"

#include <QHeaderView>

namespace {
constexpr int kHelpTopic = 45001;
constexpr int kTopOffset = 60;
constexpr int kMarkColumnWidth = 12;
} // namespace

TFileNumDlg::TFileNumDlg(QWidget* owner)
    : QDialog(owner), m_ui(std::make_unique<Ui::TFileNumDlg>()), m_owner(owner) {
    m_ui->setupUi(this);
    setWindowFlag(Qt::Tool);
    // The mark column keeps a fixed narrow width, the number column sizes itself to its widest
    // number, and the last column, the name, takes the remaining width.
    QHeaderView* header = m_ui->p_lvNumbers->header();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, kMarkColumnWidth);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    SetHelpTopic(this, kHelpTopic);
    InstallHelpKey(this);
}

TFileNumDlg::~TFileNumDlg() = default;

void TFileNumDlg::ShowNames(const QStringList& fileNames) {
    QTreeWidget* list = m_ui->p_lvNumbers;
    list->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(fileNames.size());
    for (int i = 0; i < fileNames.size(); ++i) {
        auto* row = new QTreeWidgetItem(
            {QString(), QString::number(i + 1), S_Before(fileNames.at(i), QLatin1Char('.'))});
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        rows.append(row);
    }
    list->addTopLevelItems(rows);
    // The flag stays set for the dialog's life, so each later call only refills, shows and raises.
    if (!m_placed) {
        DP_PlaceAt(m_owner, this, 0, kTopOffset);
        m_placed = true;
    }
    show();
    raise();
}
