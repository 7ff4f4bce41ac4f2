/*
 * Serves a recordset to Qt views using counts cached at each reload, which runs at construction
 * and whenever the source signals refreshed. Cells are read on demand by moving the recordset to
 * the row asked for.
 */
#include "platform/db/RecordsetModel.h"

namespace ldb {

RecordsetModel::RecordsetModel(DataSource* source, QObject* parent) : QAbstractTableModel(parent), m_source(source) {
    connect(source, &DataSource::refreshed, this, &RecordsetModel::reload);
    reload();
}

void RecordsetModel::reload() {
    beginResetModel();
    m_rs = m_source->recordset();
    m_rows = m_rs.isOpen() ? int(m_rs.recordCount()) : 0;
    m_cols = m_rs.isOpen() ? m_rs.fieldCount() : 0;
    endResetModel();
}

// A valid parent is a cell, and cells of a table have no children.
int RecordsetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }
int RecordsetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_cols; }

QVariant RecordsetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_rs.isOpen() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    try {
        // setPosition() is not const, hence the copy; it shares the recordset, so the current row
        // of m_rs moves too.
        Recordset rs = m_rs;
        if (rs.position() != index.row())
            rs.setPosition(index.row());
        Field f = rs.field(index.column());
        return role == Qt::DisplayRole ? QVariant(f.text()) : f.value();
    } catch (const DbError&) {
        // A dynaset row deleted since opening raises 3167 and ends up here.
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("#Deleted")) : QVariant();
    }
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !m_rs.isOpen() || section >= m_cols)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_rs.field(section).name();
}

} // namespace ldb
