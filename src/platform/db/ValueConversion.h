#pragma once
// How values pass between the system and the stored columns: the stored forms
// (Boolean -1/0, dates "YYYY/MM/DD HH:MM:SS", Currency rounded to 4 places) and the
// conversions (with 3421 / 3163) when the system writes a field.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include "platform/db/DbTypes.h"

struct sqlite3_stmt;

namespace ldb::values {

// The stored value for a field of this type and size; throws DbError 3421/3163.
QVariant toStored(const QVariant& v, FieldType type, int size);

// The system's value of a stored value (Boolean -> bool, Date -> QDateTime when it parses).
QVariant fromStored(const QVariant& stored, FieldType type);

// A stored value (SQLite's type code and its integer, real, or text / blob bytes) as
// the system's value for a field of the type.
QVariant storedValue(int sqliteType, qint64 integer, double real, const char* bytes, int size, FieldType type);
// Column c of the current row of s as the system's value.
QVariant columnValue(sqlite3_stmt* s, int c, FieldType type);
// The same as text (VB conversions), without building a QVariant where possible.
QString columnText(sqlite3_stmt* s, int c, FieldType type, const QString& nullAs);

// Binds a stored value (Null, bool, integers, double, text, bytes as a BLOB, Utf8Text as
// TEXT, date-time).
void bind(sqlite3_stmt* s, int index, const QVariant& v);

// Parses "YYYY/M/D[ H:M[:S]]", "YYYY-MM-DD..." or "H:M[:S]" (date 1899/12/30).
QDateTime parseDate(QStringView text);

// The system's text of a value: True/False, numbers without needless decimals,
// dates without a midnight time.
QString text(const QVariant& v, const QString& nullAs = {});

} // namespace ldb::values
