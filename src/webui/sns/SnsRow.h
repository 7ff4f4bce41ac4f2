#pragma once
// How the posting text reads a column of the property row: the text trimmed of its
// blanks, the value as stored, the number the text begins with, a truth value, and
// the number forms of the values.

#include <QString>
#include <QVariant>

#include "core/shellkt/mShellKt_numbers.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"

namespace SnsRow {

// The column as text, Null as "", not trimmed. An unknown column raises the
// database's error (the build ends).
inline QString stored(const ldb::Recordset& row, const QString& column) { return row.field(column).text(); }

// The same without leading and trailing blanks (U+0020).
inline QString text(const ldb::Recordset& row, const QString& column) {
    const QString s = stored(row, column);
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == u' ')
        ++b;
    while (e > b && s[e - 1] == u' ')
        --e;
    return s.mid(b, e - b);
}

// The number the column's text begins with ("1,000" gives 1); Null and other texts 0.
inline double number(const ldb::Recordset& row, const QString& column) {
    const QVariant v = row.field(column).value();
    if (!v.isValid())
        return 0;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toDouble();
    return VbConvert::Val(v.toString());
}

// True for a Boolean True or a number other than 0; Null is not True.
inline bool flag(const ldb::Recordset& row, const QString& column) {
    const QVariant v = row.field(column).value();
    if (!v.isValid())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    return number(row, column) != 0;
}

// 3 as "3", 12.5 as "12.5".
inline QString plain(double value) { return QString::number(value, 'g', 15); }
// "85,000円".
inline QString yen(double value) { return VbFormat::Format(value, u"###,##0") + QStringLiteral("円"); }
// FormatComma with 4 decimals: "1.5", "150,000".
inline QString comma(double value) { return mShellKt::FormatComma(QVariant(value), 4); }

} // namespace SnsRow
