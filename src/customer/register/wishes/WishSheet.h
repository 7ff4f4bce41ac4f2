#pragma once
// The texts of one wish block of the customer sheet, made from a wish (cCustMatch):
// ranges joined by a wave dash "～" (U+FF5E), amounts with digit grouping and units,
// areas in ㎡ or tsubo (the one exact factor of SysLib_numbers.h, so a typed tsubo
// value prints back as typed), build year-months in the era of the one era table,
// codes turned into names, and "---" for a condition that is not set (the evaluation
// range prints nothing instead).

#include <QString>

#include "customer/sheet/cCustHope.h"
#include "matching/wish/cCustMatch.h"

namespace ldb {
class Database;
}

namespace WishSheet {

// An amount cut to four decimals: "###,##0", or "###,##0.####" with a fraction.
QString amountText(double value);

// A build year-month "YYYY/MM" in the era: era letter, two-digit era year, "/" and
// the month; a month "00" gives letter and year only ("1990/00" -> "H02"). Empty
// gives empty; a text that is no year-month throws VbError 13.
QString eraYearMonthText(const QString& yearMonth);

// Fills every member of hope but HopeNo and GroundMenseki from the wish. The names of
// the specials and features are read from the masters on db (open); the kind names
// come from the configuration record. A failing look-up or a build year-month that is
// no date throws.
void MakeCustHope(cCustHope& hope, const cCustMatch& wish, ldb::Database& db);

} // namespace WishSheet
