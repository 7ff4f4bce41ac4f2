#pragma once
// Types shared by the database layer and the SQL translator.

#include <QString>
#include <stdexcept>

namespace ldb {

// Field type codes; the numbers are the ones the system stores and compares.
enum class FieldType {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    LongBinary = 11,
    Memo = 12,
};

// A database error carrying the system's error number (3011, 3021, 3022, ...),
// the SQLite result code and both SQL texts (the system's and the translated one).
// Never put a password into any of these texts.
class DbError : public std::runtime_error {
public:
    DbError(int number, const QString& description, const QString& source = {}, int sqliteCode = 0,
            const QString& jetSql = {}, const QString& sqliteSql = {})
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description),
          m_source(source), m_sqliteCode(sqliteCode), m_jetSql(jetSql), m_sqliteSql(sqliteSql) {}

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }
    int sqliteCode() const { return m_sqliteCode; }
    const QString& jetSql() const { return m_jetSql; }
    const QString& sqliteSql() const { return m_sqliteSql; }

private:
    int m_number;
    QString m_description;
    QString m_source;
    int m_sqliteCode;
    QString m_jetSql;
    QString m_sqliteSql;
};

} // namespace ldb
