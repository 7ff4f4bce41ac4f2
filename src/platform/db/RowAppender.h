#pragma once
// Rows of whole numbers appended to one table of a handle, many rows to a statement:
// for work tables filled by the hundred thousand, where one statement per row costs
// more than the rows themselves. The rows are stored as execute() of one INSERT per
// row would store them. add() sends a full block; flush() the rest (before the table
// is read or the transaction ends). Unflushed rows are dropped by the destructor.

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <memory>
#include <vector>

namespace ldb {

class Connection;
class Database;

class RowAppender {
public:
    // columns: the table's columns each row gives, in order.
    RowAppender(const Database& db, const QString& table, const QStringList& columns);
    ~RowAppender();
    RowAppender(const RowAppender&) = delete;
    RowAppender& operator=(const RowAppender&) = delete;

    // One row: one value per column. Throws DbError when a block fails.
    void add(std::initializer_list<qint64> row);
    void flush();
    // Rows waiting for the next block.
    int pending() const { return int(m_values.size()) / m_width; }

    static constexpr int kBlockRows = 64;

private:
    QString statement(int rows) const;
    void write(int rows);

    std::shared_ptr<Connection> m_conn;
    QString m_head;
    int m_width;
    QString m_full;
    std::vector<qint64> m_values;
};

} // namespace ldb
