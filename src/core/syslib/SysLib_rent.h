#pragma once
// The effective monthly rent (めやす賃料) of a property row.

#include <QString>
#include <QVariant>
#include <functional>

namespace SysLib {

// Reads one column of the current row by name (a recordset's field value).
// A missing column is the reader's own error and goes back to the caller.
using ColumnReader = std::function<QVariant(const QString& column)>;

// Rent and common fee plus the one-time costs (key money, deposit deduction, renewal
// fees) less the free rent, spread over 48 months (ordinary lease) or the contract
// term (fixed-term lease), rounded to whole yen halves away from zero. 0 when the rent
// is 0 or less, when nothing is to be paid, or for a fixed-term lease without a term.
double CalcEffectiveRent(const ColumnReader& column);

} // namespace SysLib
