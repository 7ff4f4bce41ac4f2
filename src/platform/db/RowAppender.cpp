/*
 * Gathers integer rows in one flat vector and writes them as multi-row INSERT statements. add()
 * writes once 64 rows are waiting; flush() writes a shorter block, with SQL built for that row
 * count.
 */
#include "platform/db/RowAppender.h"

#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrors.h"

namespace ldb {

// A width of at least 1 keeps pending() from dividing by zero when columns is empty.
RowAppender::RowAppender(const Database& db, const QString& table, const QStringList& columns)
    : m_conn(db.connection()), m_width(std::max<int>(1, int(columns.size()))) {
    QStringList names;
    for (const QString& c : columns)
        names << quoteIdent(c);
    m_head = QStringLiteral("INSERT INTO ") + quoteIdent(table) + QStringLiteral(" (") + names.join(QLatin1Char(','))
             + QStringLiteral(") VALUES ");
    m_full = statement(kBlockRows);
    m_values.reserve(std::size_t(kBlockRows * m_width));
}

RowAppender::~RowAppender() = default;

QString RowAppender::statement(int rows) const {
    QString one = QStringLiteral("(?");
    for (int i = 1; i < m_width; ++i)
        one += QStringLiteral(",?");
    one += QLatin1Char(')');
    QString sql = m_head;
    for (int r = 0; r < rows; ++r) {
        if (r)
            sql += QLatin1Char(',');
        sql += one;
    }
    return sql;
}

void RowAppender::add(std::initializer_list<qint64> row) {
    int i = 0;
    for (qint64 v : row)
        if (i++ < m_width)
            m_values.push_back(v);
    // Each row must fill exactly m_width slots or later rows would shift: with three columns, {7}
    // becomes 7, 0, 0.
    for (; i < m_width; ++i)
        m_values.push_back(0);
    if (int(m_values.size()) >= kBlockRows * m_width)
        write(kBlockRows);
}

void RowAppender::flush() {
    if (const int rows = pending(); rows > 0)
        write(rows);
}

void RowAppender::write(int rows) {
    const QString sql = rows == kBlockRows ? m_full : statement(rows);
    Stmt s = m_conn->prepare(sql, dberr::Phase::Write);
    // Parameters count from 1, row after row: with three columns, the second row binds 4 to 6.
    for (int i = 0; i < rows * m_width; ++i)
        sqlite3_bind_int64(s.get(), i + 1, m_values[std::size_t(i)]);
    // The statement holds the values now; clearing before the step keeps a later flush() from
    // resending a failed block.
    m_values.clear();
    const int rc = sqlite3_step(s.get());
    if (rc != SQLITE_DONE)
        throw dberr::fromSqlite(m_conn->handle(), rc, dberr::Phase::Write, {}, sql);
}

} // namespace ldb
