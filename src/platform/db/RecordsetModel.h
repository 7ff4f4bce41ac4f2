#pragma once
// A read-only table model over a DataSource's recordset, for grids: one row per
// record, one column per field, headers from the field names. Follows refresh().

#include <QAbstractTableModel>

#include "platform/db/DataSource.h"

namespace ldb {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(DataSource* source, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void reload();
    DataSource* m_source;
    Recordset m_rs;
    int m_rows = 0, m_cols = 0;
};

} // namespace ldb
