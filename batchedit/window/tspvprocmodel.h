#pragma once
// The procedure page's list in virtual mode: columns "     Код" and "Название"; the selected
// procedure's row is marked and drawn in its own colour.

#include <QAbstractTableModel>
#include <QIcon>

class TUProcList;

class TSpvProcModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TSpvProcModel(const TUProcList& procs, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void SetSelectedCode(const QString& code);
    void Reload();

    // The text colour of the selected procedure, RGB(168, 18, 11).
    static QColor SelectedColor() { return QColor(168, 18, 11); }

private:
    const TUProcList& m_procs;
    QString m_selected;
};
