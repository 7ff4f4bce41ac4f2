/*
 * Converts field values between the variants the program works with and the forms SQLite columns
 * hold. On the way in, toStored fits a value to a field's type and size or raises an error, and
 * bind hands a value to a statement parameter. On the way out, columnValue picks SQLite's accessor
 * by the cell's actual storage class and passes the result to storedValue, while columnText goes
 * straight to text where it can. parseDate serves both directions, so a change to the date forms
 * it accepts affects writing and reading alike. Nothing here keeps state between calls.
 */
#include "platform/db/ValueConversion.h"

#include <optional>

#include "platform/vb/VbFormat.h"

#include <cmath>
#include <sqlite3.h>

#include "platform/db/DbErrors.h"
#include "platform/db/SqlText.h"

namespace ldb::values {

namespace {

// Leaves pos just behind the digits it took, so the caller checks what follows. The limit of
// maxDigits also keeps n from overflowing. isDigit accepts digits of other scripts too, for which
// subtracting '0' would give nonsense, hence the test for ASCII.
bool readInt(QStringView t, int& pos, int maxDigits, int& out) {
    int n = 0, digits = 0;
    while (pos < t.size() && digits < maxDigits && t[pos].isDigit() && t[pos].unicode() < 128) {
        n = n * 10 + (t[pos].unicode() - '0');
        ++pos;
        ++digits;
    }
    out = n;
    return digits > 0;
}

bool isNumberType(FieldType t) {
    switch (t) {
    case FieldType::Boolean: case FieldType::Byte: case FieldType::Integer: case FieldType::Long:
    case FieldType::Currency: case FieldType::Single: case FieldType::Double:
        return true;
    default:
        return false;
    }
}

// A number typed as text (blanks around it allowed); false when it is not one.
bool numberFromText(QStringView t, double& out) {
    const QStringView s = t.trimmed();
    if (s.isEmpty())
        return false;
    // This first try follows the C locale, which has no group commas, so "10,017" fails here and
    // goes on to the locale reader.
    bool ok = false;
    out = s.toDouble(&ok);
    // Qt also reads words such as "inf" and "nan" as numbers; they are refused here. Note that out
    // may have been overwritten even when the result is false.
    if (ok)
        return std::isfinite(out);
    // The system's number text of the Japanese locale: a leading yen sign ("\", "￥"),
    // digit-group commas ("\10,017").
    const std::optional<double> v = VbFormat::readLocaleNumber(s);
    if (!v || !std::isfinite(*v))
        return false;
    out = *v;
    return true;
}

QString numberText(double d) {
    // The bound keeps the cast within qint64 and sends infinity to the branch below. With 15
    // significant digits there, 0.1 + 0.2 prints as "0.3", and 1e15 prints as "1e+15".
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 15);
}

} // namespace

// The character after the first number decides its meaning: '/' or '-' makes it a year, ':' an
// hour, and anything else fails. Failure is an invalid QDateTime, never an exception, so callers
// test isValid().
QDateTime parseDate(QStringView text) {
    const QStringView t = text.trimmed();
    // These defaults stand in for the parts left out: "8:30" gives 1899/12/30 08:30:00, and
    // "2024/3/5" gives midnight of that day.
    int pos = 0, y = 1899, m = 12, d = 30, hh = 0, mi = 0, ss = 0;
    int a = 0;
    if (!readInt(t, pos, 4, a))
        return {};
    if (pos < t.size() && (t[pos] == QLatin1Char('/') || t[pos] == QLatin1Char('-'))) {
        const QChar sep = t[pos++];
        y = a;
        // Both separators must be the same, so "2024/3-5" is refused.
        if (!readInt(t, pos, 2, m) || pos >= t.size() || t[pos] != sep)
            return {};
        ++pos;
        if (!readInt(t, pos, 2, d))
            return {};
        if (pos < t.size()) {
            if (t[pos] != QLatin1Char(' ') && t[pos] != QLatin1Char('T'))
                return {};
            while (pos < t.size() && (t[pos] == QLatin1Char(' ') || t[pos] == QLatin1Char('T')))
                ++pos;
            // Minutes and seconds are optional after a date: "2024/3/5 8" means 08:00:00. A time
            // without a date needs at least its minutes.
            if (pos < t.size() && !readInt(t, pos, 2, hh))
                return {};
            if (pos < t.size() && t[pos] == QLatin1Char(':')) {
                ++pos;
                if (!readInt(t, pos, 2, mi))
                    return {};
                if (pos < t.size() && t[pos] == QLatin1Char(':')) {
                    ++pos;
                    if (!readInt(t, pos, 2, ss))
                        return {};
                }
            }
        }
    } else if (pos < t.size() && t[pos] == QLatin1Char(':')) {
        hh = a;
        ++pos;
        if (!readInt(t, pos, 2, mi))
            return {};
        if (pos < t.size() && t[pos] == QLatin1Char(':')) {
            ++pos;
            if (!readInt(t, pos, 2, ss))
                return {};
        }
    } else {
        return {};
    }
    // Text left over makes the whole value invalid, so "2024/3/5 8:30 PM" is not read as 8:30.
    if (pos != t.size())
        return {};
    // Years below 100 get a century: 29 becomes 2029 and 30 becomes 1930. The default 1899 of a
    // time alone is untouched.
    if (y < 100)
        y += y < 30 ? 2000 : 1900;
    // The digit limits alone would let month 13, February 30 or hour 24 through; the validity test
    // below stops them.
    const QDate date(y, m, d);
    const QTime time(hh, mi, ss);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

// Null is stored as Null for any field type, before conversion or size checks. Otherwise the field
// type picks the conversion, and the variant's own type decides how its content is read.
QVariant toStored(const QVariant& v, FieldType type, int size) {
    if (!v.isValid() || v.isNull())
        return {};
    const int tid = v.typeId();
    const bool isText = tid == QMetaType::QString || tid == QMetaType::QByteArray || tid == QMetaType::QChar;
    if (isNumberType(type)) {
        double d = 0;
        if (tid == QMetaType::Bool) {
            d = v.toBool() ? -1 : 0;
        } else if (isText) {
            const QString s = v.toString();
            // The words True and False count only for a Boolean field, in any letter case; for
            // other number types such text has to pass as a number.
            if (type == FieldType::Boolean && s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                d = -1;
            else if (type == FieldType::Boolean && s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                d = 0;
            else if (!numberFromText(s, d))
                dberr::raise(dberr::TypeConversion);
        } else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok)
                dberr::raise(dberr::TypeConversion);
        }
        switch (type) {
        // There is no rounding first, so 0.4 is stored as -1 (true).
        case FieldType::Boolean: return qint64(d != 0 ? -1 : 0);
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long: {
            // Halves go to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5
            // gives 4.
            const double r = std::nearbyint(d);  // banker's rounding, as the system's integer conversion
            return qint64(r);
        }
        // Here halves go away from zero, unlike the integer types. For 1.23456: 12345.6 rounds to
        // 12346, which gives 1.2346.
        case FieldType::Currency: return std::round(d * 10000.0) / 10000.0;
        // The detour through float drops the precision a Single cannot hold, so 0.1 is stored as
        // about 0.10000000149.
        case FieldType::Single: return double(float(d));
        default: return d;
        }
    }
    switch (type) {
    case FieldType::Date: {
        QDateTime dt;
        if (tid == QMetaType::QDateTime) dt = v.toDateTime();
        else if (tid == QMetaType::QDate) dt = QDateTime(v.toDate(), QTime(0, 0));
        else if (tid == QMetaType::QTime) dt = QDateTime(QDate(1899, 12, 30), v.toTime());
        else if (isText) dt = parseDate(v.toString());
        if (!dt.isValid())
            dberr::raise(dberr::TypeConversion);
        return sqltext::dateText(dt);
    }
    case FieldType::LongBinary:
        return v.toByteArray();
    case FieldType::Text:
    case FieldType::Memo: {
        const QString s = (tid == QMetaType::Bool) ? QString::fromLatin1(v.toBool() ? "True" : "False")
                          : (tid == QMetaType::Double || tid == QMetaType::Float) ? numberText(v.toDouble())
                          : (tid == QMetaType::QDateTime) ? text(v)
                          : v.toString();
        // size() counts UTF-16 units, so a character outside the basic plane uses two of the
        // field's places. A size of 0 means no limit, and Memo is not limited here.
        if (type == FieldType::Text && size > 0 && s.size() > size)
            dberr::raise(dberr::FieldTooSmall);
        return s;
    }
    default:
        return v;
    }
}

QVariant fromStored(const QVariant& stored, FieldType type) {
    if (!stored.isValid() || stored.isNull())
        return {};
    if (type == FieldType::Boolean)
        return stored.toDouble() != 0;
    // Date text that does not parse falls through and is returned unchanged as a string, so
    // callers can't assume a QDateTime.
    if (type == FieldType::Date && stored.typeId() == QMetaType::QString) {
        const QDateTime dt = parseDate(stored.toString());
        if (dt.isValid())
            return dt;
    }
    return stored;
}

// sqliteType says which of the other arguments counts; the rest are ignored. SQLite may hold any
// storage class in a column, so the switch goes by the cell and uses the field type only to refine
// the result.
QVariant storedValue(int sqliteType, qint64 integer, double real, const char* bytes, int size, FieldType type) {
    switch (sqliteType) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        if (type == FieldType::Boolean)
            return integer != 0;
        return integer;
    case SQLITE_FLOAT:
        if (type == FieldType::Boolean)
            return real != 0;
        return real;
    case SQLITE_TEXT: {
        const QString t = QString::fromUtf8(bytes, size);
        if (type == FieldType::Date) {
            const QDateTime dt = parseDate(t);
            if (dt.isValid())
                return dt;
        }
        return t;
    }
    default:
        // The bytes are copied, as SQLite's pointer does not outlive the next step. An empty BLOB
        // comes as a null pointer with size 0, which QByteArray accepts.
        return QByteArray(bytes, size);
    }
}

QVariant columnValue(sqlite3_stmt* s, int c, FieldType type) {
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return storedValue(SQLITE_INTEGER, sqlite3_column_int64(s, c), 0, nullptr, 0, type);
    case SQLITE_FLOAT:
        return storedValue(SQLITE_FLOAT, 0, sqlite3_column_double(s, c), nullptr, 0, type);
    case SQLITE_TEXT: {
        // The pointer is fetched in a statement of its own because the order in which arguments
        // are evaluated is not fixed, and the byte count should be asked for after the text.
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
        return storedValue(SQLITE_TEXT, 0, 0, p, sqlite3_column_bytes(s, c), type);
    }
    default: {
        const char* p = static_cast<const char*>(sqlite3_column_blob(s, c));
        return storedValue(SQLITE_BLOB, 0, 0, p, sqlite3_column_bytes(s, c), type);
    }
    }
}

QString columnText(sqlite3_stmt* s, int c, FieldType type, const QString& nullAs) {
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_NULL:
        return nullAs;
    case SQLITE_TEXT: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
        const int n = sqlite3_column_bytes(s, c);
        // The length test comes first so that p[10] and the eight bytes after it exist.
        // "2024/03/05 00:00:00" is cut to "2024/03/05" without parsing the date.
        if (type == FieldType::Date && n == 19 && p[10] == ' ' && qstrncmp(p + 11, "00:00:00", 8) == 0)
            return QString::fromLatin1(p, 10);
        return QString::fromUtf8(p, n);
    }
    case SQLITE_INTEGER:
        if (type != FieldType::Boolean)
            return QString::number(sqlite3_column_int64(s, c));
        // A Boolean needs the words True or False, which text() makes from the bool that
        // columnValue returns.
        [[fallthrough]];
    default:
        return text(columnValue(s, c, type), nullAs);
    }
}

// Parameter indexes start at 1 in SQLite. The byte buffers below are mostly locals that end with
// their block, so SQLITE_TRANSIENT is needed to make SQLite take its own copy.
void bind(sqlite3_stmt* s, int index, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(s, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int64(s, index, v.toBool() ? -1 : 0); break;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Char: case QMetaType::UChar: case QMetaType::SChar:
        sqlite3_bind_int64(s, index, v.toLongLong());
        break;
    case QMetaType::Double: case QMetaType::Float:
        sqlite3_bind_double(s, index, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(s, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDateTime: case QMetaType::QDate: {
        const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
        // Dates are bound in the same text form that toStored produces, so they compare equal to
        // stored ones.
        const QByteArray t = sqltext::dateText(dt).toUtf8();
        sqlite3_bind_text(s, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        // The wrapper type marks bytes that are already UTF-8 text; as a bare QByteArray they
        // would be bound as a BLOB, which SQLite never treats as equal to TEXT.
        if (v.metaType() == QMetaType::fromType<Utf8Text>()) {
            const QByteArray& t = static_cast<const Utf8Text*>(v.constData())->bytes;
            sqlite3_bind_text(s, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(s, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

QString text(const QVariant& v, const QString& nullAs) {
    if (!v.isValid() || v.isNull())
        return nullAs;
    switch (v.typeId()) {
    case QMetaType::Bool: return QString::fromLatin1(v.toBool() ? "True" : "False");
    case QMetaType::Double: case QMetaType::Float: return numberText(v.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Midnight is tested before the base date, so 1899/12/30 00:00:00 prints as "1899/12/30"
        // and not as "00:00:00".
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("yyyy/MM/dd"));
        if (dt.date() == QDate(1899, 12, 30))
            return dt.toString(QStringLiteral("HH:mm:ss"));
        return sqltext::dateText(dt);
    }
    default: return v.toString();
    }
}

} // namespace ldb::values
