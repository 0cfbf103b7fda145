/*
 * Presents a TUProcList as a two-column table of code and title, with the record whose code equals
 * m_selected drawn with a tick icon and SelectedColor(). The list is held by reference, so it must
 * outlive the model, and Reload must follow changes to it.
 */
#include "window/tspvprocmodel.h"

#include "core/tuproclist.h"

#include <QApplication>
#include <QColor>
#include <QStyle>

TSpvProcModel::TSpvProcModel(const TUProcList& procs, QObject* parent)
    : QAbstractTableModel(parent), m_procs(procs) {}

int TSpvProcModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_procs.Count();
}

int TSpvProcModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant TSpvProcModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_procs.Count())
        return {};
    const TUProcRec& rec = m_procs.At(index.row());
    // An empty selection matches no row, even a record whose code is empty.
    const bool selected = !m_selected.isEmpty() && rec.code == m_selected;
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? QStringLiteral(" ") + rec.code : rec.title;
    case Qt::DecorationRole:
        if (index.column() != 0)
            return {};
        return QApplication::style()->standardIcon(selected ? QStyle::SP_DialogApplyButton
                                                            : QStyle::SP_FileIcon);
    case Qt::ForegroundRole:
        return selected ? QVariant(SelectedColor()) : QVariant();
    default:
        return {};
    }
}

QVariant TSpvProcModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("     Код") : QStringLiteral("Название");
}

void TSpvProcModel::SetSelectedCode(const QString& code) {
    m_selected = code;
    // The previously selected row is not remembered, so the whole table is refreshed; an empty
    // list is skipped because index(-1, 1) would be invalid.
    if (m_procs.Count() > 0)
        emit dataChanged(index(0, 0), index(m_procs.Count() - 1, 1));
}

void TSpvProcModel::Reload() {
    // An empty reset is enough: views then ask rowCount again from the live list.
    beginResetModel();
    endResetModel();
}
