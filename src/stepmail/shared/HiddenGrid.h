#pragma once
// A table kept in memory by the step-mail windows for rows they edit before saving:
// one column per field of the recordset it was filled from (the column key is the
// field name), optionally followed by "Action", and data rows numbered from 1.
// Cells are QVariant values. It is a plain value: a copy is a snapshot that can be
// put back after a failed save.
//
// Action bits of an edited row: 1 changed, 2 new (not stored yet), 4 deleted; 0 is
// unchanged since loading. A row is live while its Action is below 4.

#include <QList>
#include <QStringList>
#include <QVariant>

namespace ldb {
class Recordset;
}

class HiddenGrid {
public:
    enum Action { Changed = 1, New = 2, Deleted = 4 };

    // Columns from the recordset's fields (+ "Action" when action is set, every row 0)
    // and one row per record from the current position on. Nulls of numbers become 0
    // and of texts the empty text; dates and Booleans keep their Null. True when a
    // record was loaded; the recordset is left at its end.
    bool fill(ldb::Recordset& rs, bool action);

    int rows() const { return int(m_rows.size()); }
    const QStringList& keys() const { return m_keys; }
    // The column of a key; -1 when none.
    int col(const QString& key) const { return int(m_keys.indexOf(key)); }
    // row 1..rows(); an unknown key or row raises VbError 381.
    QVariant value(int row, const QString& key) const;
    qint64 number(int row, const QString& key) const;
    void set(int row, const QString& key, const QVariant& v);
    // Appends a row of Null cells (Action 0) and returns its number.
    int appendRow();
    void removeRow(int row);
    // Rows whose Action is below Deleted.
    int liveRows() const;

    bool operator==(const HiddenGrid&) const = default;

private:
    int checkedCol(const QString& key) const;
    void checkRow(int row) const;

    QStringList m_keys;
    QList<QVariantList> m_rows;
};
