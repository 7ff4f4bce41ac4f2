#pragma once
// Reading a property row for the normal flyer layouts: a column as text (Null gives
// ""), its number (the leading decimal number, 0 without one), that number rounded to
// a whole number (a half to the even neighbour), and the trimmed text.
#include <QString>
#include <cmath>

#include "platform/db/Recordset.h"
#include "platform/vb/VbConvert.h"

namespace AdvLayoutRow {

inline QString text(const ldb::Recordset& rs, QStringView column) {
    return rs[column].text();
}
inline double num(const ldb::Recordset& rs, QStringView column) {
    return VbConvert::Val(rs[column].text());
}
inline qint32 whole(double value) {
    return qint32(std::nearbyint(value));
}
inline qint32 wholeNum(const ldb::Recordset& rs, QStringView column) {
    return whole(num(rs, column));
}
// An amount: its number, or -1 (not given) for a Null column; only the residential fee
// and parking rows read it so, every other amount is num() (Null = 0).
inline double amount(const ldb::Recordset& rs, QStringView column) {
    return rs[column].isNull() ? -1.0 : VbConvert::Val(rs[column].text());
}
inline QString trimmed(const ldb::Recordset& rs, QStringView column) {
    return rs[column].text().trimmed();
}

} // namespace AdvLayoutRow
