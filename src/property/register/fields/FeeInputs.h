#pragma once
// The values the two fee calculations of the property register read (the move-in cost
// in MoveInCost.h, the standard rent in StandardRent.h): the texts of the fee fields as
// the window shows them, and the few ways a text turns into an amount.
//
// - A money field (rent, fees, insurance, misc costs) is read through "General Number"
//   and its leading number (VbFormat::moneyValue): "¥120,000", "\120,000" and
//   "120000" all read 120000; a text that starts with no number reads 0.
// - An amount with a unit is the leading number of its text beside a unit word.
//   Stored records may carry the unit "ヵ月", which counts as "ヶ月".
// - An empty text is no item at all: it adds nothing and no label.

#include <QString>

namespace FeeInputs {

struct AmountWithUnit {
    QString amount;
    QString unit;
    // Both texts are given (the item counts only then).
    bool given() const { return !amount.isEmpty() && !unit.isEmpty(); }
};

// "ヶ月" or the "ヵ月" that imports store.
bool isMonths(const QString& unit);

// A money field's value.
double money(const QString& text);

// The leading number of a text (Val).
double leading(const QString& text);

// Rounded to a whole number, halves to the even neighbour.
double roundEven(double value);

// The "Currency" text of an amount: ¥ sign, digit grouping, whole yen (halves away
// from zero).
QString currency(double value);

// A number in its shortest decimal form (15 significant digits): 24, 6.5.
QString shortest(double value);

} // namespace FeeInputs
