// HiddenGrid: the in-memory work tables of the step-mail windows.
#include "stepmail/shared/HiddenGrid.h"

#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"

namespace {

[[noreturn]] void invalid() { throw VbError(381, VbError::describe(381), QStringLiteral("HiddenGrid")); }

// Null is resolved by the field's type: the listed number types read 0 and texts an empty QString,
// while whatever reaches the default branch stays an invalid QVariant, which isNull() reports.
QVariant cellValue(const ldb::Field& f) {
    if (!f.isNull())
        return f.value();
    switch (f.type()) {
    case ldb::FieldType::Text:
    case ldb::FieldType::Memo:
        return QString();
    case ldb::FieldType::Byte:
    case ldb::FieldType::Integer:
    case ldb::FieldType::Long:
    case ldb::FieldType::Single:
    case ldb::FieldType::Double:
        return 0;
    default:
        return {};
    }
}

} // namespace

bool HiddenGrid::fill(ldb::Recordset& rs, bool action) {
    // Clearing both lists makes a refill replace the old table. Each row then gets exactly one
    // cell per key, which value() and set() rely on when they index.
    m_keys.clear();
    m_rows.clear();
    const int fields = rs.fieldCount();
    for (int c = 0; c < fields; ++c)
        m_keys.append(rs.field(c).name());
    if (action)
        m_keys.append(QStringLiteral("Action"));
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList row;
        row.reserve(m_keys.size());
        for (int c = 0; c < fields; ++c)
            row.append(cellValue(rs.field(c)));
        if (action)
            row.append(0);
        m_rows.append(row);
    }
    return !m_rows.isEmpty();
}

int HiddenGrid::checkedCol(const QString& key) const {
    const int c = col(key);
    if (c < 0)
        invalid();
    return c;
}

void HiddenGrid::checkRow(int row) const {
    if (row < 1 || row > rows())
        invalid();
}

QVariant HiddenGrid::value(int row, const QString& key) const {
    checkRow(row);
    return m_rows[row - 1][checkedCol(key)];
}

qint64 HiddenGrid::number(int row, const QString& key) const {
    const QVariant v = value(row, key);
    return v.isNull() ? 0 : v.toLongLong();
}

void HiddenGrid::set(int row, const QString& key, const QVariant& v) {
    checkRow(row);
    m_rows[row - 1][checkedCol(key)] = v;
}

int HiddenGrid::appendRow() {
    // These cells are invalid QVariants, not the 0 or empty text fill() puts for Null; number()
    // still reads them as 0.
    QVariantList row(m_keys.size());
    if (const int a = col(QStringLiteral("Action")); a >= 0)
        row[a] = 0;
    m_rows.append(row);
    return rows();
}

// Later rows move up by one, so a loop that removes rows should run from the bottom.
void HiddenGrid::removeRow(int row) {
    checkRow(row);
    m_rows.removeAt(row - 1);
}

int HiddenGrid::liveRows() const {
    const int a = col(QStringLiteral("Action"));
    int n = 0;
    // Action 3 (changed and new) is live, 4 and 5 are not. Without an Action column, a < 0 ends
    // the test before r[a] is read and each row counts.
    for (const QVariantList& r : m_rows)
        n += a < 0 || r[a].toLongLong() < Deleted;
    return n;
}
