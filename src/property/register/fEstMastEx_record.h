#pragma once
// The column conventions of the property record load and save (fEstMastEx_record*.cpp):
// how a column's value reads as text and as a number, and how a box's text is trimmed.

#include <QString>
#include <QStringView>
#include <cmath>

#include "platform/db/Recordset.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

namespace EstRecord {

// Leading and trailing half-width blanks removed (a full-width blank stays).
inline QString trim(const QString& text) { return VbString::Trim(text); }

// The leading number of a text (0 when it has none).
inline double number(const QString& text) { return VbConvert::Val(text); }

// The column's value joined to an empty text: Null gives "".
inline QString valueText(const ldb::Recordset& rs, QStringView column) { return rs[column].text(); }
inline double valueNumber(const ldb::Recordset& rs, QStringView column) { return number(valueText(rs, column)); }

// A number in its shortest decimal form (12, 2.5).
inline QString shortNumber(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

// A Yes/No column read as a Boolean: a Null raises "Null の使い方が不正です" (94).
inline bool yesNo(const ldb::Recordset& rs, QStringView column) {
    const ldb::Field f = rs[column];
    if (f.isNull())
        throw VbError(94, VbError::describe(94), QStringLiteral("fEstMastEx"));
    return f.toBool();
}

} // namespace EstRecord
