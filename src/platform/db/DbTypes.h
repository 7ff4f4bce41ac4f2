#pragma once
// Types shared by the database layer and the SQL translator.

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include "platform/vb/AppError.h"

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
// Never put a password into any of these texts. Callers that only show or log
// the error catch its base, AppError.
class DbError : public AppError {
public:
    DbError(int number, const QString& description, const QString& source = {}, int sqliteCode = 0,
            const QString& jetSql = {}, const QString& sqliteSql = {})
        : AppError(number, description, source), m_sqliteCode(sqliteCode), m_jetSql(jetSql), m_sqliteSql(sqliteSql) {}

    int sqliteCode() const { return m_sqliteCode; }
    const QString& jetSql() const { return m_jetSql; }
    const QString& sqliteSql() const { return m_sqliteSql; }

private:
    int m_sqliteCode;
    QString m_jetSql;
    QString m_sqliteSql;
};

// Text already encoded as UTF-8, bound as TEXT: a long text built as bytes goes in
// without a QString on the way (a QByteArray itself binds as a BLOB).
//     db.execute(sql, {no, QVariant::fromValue(ldb::Utf8Text{bytes})});
struct Utf8Text {
    QByteArray bytes;
};

} // namespace ldb

Q_DECLARE_METATYPE(ldb::Utf8Text)
