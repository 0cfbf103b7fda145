/*
 * Shows the shared file list as a flat three-column table, reading each cell straight from the
 * file records and error list it holds by reference, so it keeps no rows of its own. The owner
 * must report every change. Reload resets the view after rows are rebuilt, removed or reordered.
 * RowChanged repaints one row as a run updates it. SetRunView repaints every cell when the run
 * colours or the single-run icon are switched on or off. The icons are painted once into
 * function-local statics and reused.
 */
#include "window/tspvfilemodel.h"

#include "core/tuerrorlist.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace {

// colCount is also the column count reported by columnCount and the last column used in
// dataChanged ranges, so a new column must go before it.
enum Column { colName, colPercent, colResult, colCount };

// Paints a 10-pixel circle inset 3 pixels in a transparent 16×16 pixmap, with an outline darker
// than the fill; hollow leaves only the outline.
QIcon dot(const QColor& fill, bool hollow = false) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(fill.darker(150), 1.5));
    p.setBrush(hollow ? QBrush(Qt::NoBrush) : QBrush(fill));
    p.drawEllipse(QRectF(3, 3, 10, 10));
    return QIcon(pixmap);
}

} // namespace

TSpvFileModel::TSpvFileModel(const TUFileList& files, const TUErrorList& errors, QObject* parent)
    : QAbstractTableModel(parent), m_files(files), m_errors(errors) {}

// Cells have no children, so a valid parent gets 0 rows.
int TSpvFileModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_files.Count();
}

int TSpvFileModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : colCount;
}

// The array is indexed by the state value, so its order must follow the states from fsIdle to
// fsStopRequested. Any state outside that range gets an empty icon rather than a read past the
// array.
QIcon TSpvFileModel::StateIcon(int state) {
    static const QIcon icons[] = {dot(Qt::lightGray), dot(QColor(240, 200, 40)),
                                  dot(QColor(40, 170, 60)), dot(QColor(200, 30, 30)),
                                  dot(QColor(240, 130, 20))};
    return state >= fsIdle && state <= fsStopRequested ? icons[state] : QIcon();
}

QIcon TSpvFileModel::SingleRunIcon() {
    static const QIcon icon = dot(QColor(60, 90, 200), true);
    return icon;
}

QVariant TSpvFileModel::data(const QModelIndex& index, int role) const {
    // A view can still ask for a row after the list shrank and before Reload.
    if (!index.isValid() || index.row() >= m_files.Count())
        return {};
    const TUFileRec& rec = m_files.At(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == colName)
            return QStringLiteral(" ") + rec.name;
        if (index.column() == colPercent)
            return rec.state == fsRunning || rec.state == fsFailed ? QString::number(rec.percent)
                                                                   : QString();
        // Only the result column is left here.
        if (rec.state == fsDone)
            return QStringLiteral("OK");
        return rec.state == fsFailed ? QString::number(rec.result) : QString();
    case Qt::DecorationRole:
        if (index.column() != colName)
            return {};
        // When one worker run processes every file, rows after the first show the hollow icon
        // instead of their own state.
        if (m_runView && m_singleRun && index.row() > 0)
            return SingleRunIcon();
        return StateIcon(rec.state);
    case Qt::ForegroundRole:
        // For example, a final result of 0 is blue and any other code is maroon.
        if (m_runView && index.column() == colResult && rec.IsFinal())
            return QColor(rec.result == 0 ? Qt::blue : QColor(128, 0, 0));
        return {};
    case Qt::ToolTipRole:
        return rec.state == fsFailed ? m_errors.Text(rec.result) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == colName ? QVariant() : QVariant(int(Qt::AlignCenter));
    default:
        return {};
    }
}

QVariant TSpvFileModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case colName:
        return QStringLiteral("     Имя файла");
    case colPercent:
        return QStringLiteral("%");
    case colResult:
        return QStringLiteral("Результат");
    default:
        return {};
    }
}

void TSpvFileModel::SetRunView(bool runView, bool singleRun) {
    m_runView = runView;
    m_singleRun = singleRun;
    // An empty list has no valid index to signal.
    if (m_files.Count() > 0)
        emit dataChanged(index(0, 0), index(m_files.Count() - 1, colCount - 1));
}

void TSpvFileModel::Reload() {
    beginResetModel();
    endResetModel();
}

void TSpvFileModel::RowChanged(int row) {
    if (row >= 0 && row < m_files.Count())
        emit dataChanged(index(row, 0), index(row, colCount - 1));
}
