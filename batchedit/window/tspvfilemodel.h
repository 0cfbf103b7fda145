#pragma once
// The file page's list in virtual mode: row i is record i of the file list. Columns
// "     Имя файла", "%" and "Результат"; during and after a run the percent of a running or
// failed file, "OK" or the result code in blue (0) or maroon, an icon by state, and the failed
// file's error text as its tooltip.

#include "core/tufilelist.h"

#include <QAbstractTableModel>
#include <QIcon>

class TUErrorList;

class TSpvFileModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TSpvFileModel(const TUFileList& files, const TUErrorList& errors, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Whether the run colours and the single-run icon apply (not in preparation mode).
    void SetRunView(bool runView, bool singleRun);
    // The list was rebuilt, rows were removed or moved.
    void Reload();
    void RowChanged(int row);

    // The icon of a file state, and of the rows a single worker run processes with the first.
    static QIcon StateIcon(int state);
    static QIcon SingleRunIcon();

private:
    const TUFileList& m_files;
    const TUErrorList& m_errors;
    bool m_runView = false;
    bool m_singleRun = false;
};
