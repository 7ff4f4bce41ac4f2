#pragma once
// The bulk recalculation of the move-in cost (入居費用) of every parking property (種別 2)
// of T_取扱物件 and T_不要物件 after the parking tax settings changed, in one transaction:
// all rows or none. Only rows whose figure changes are written (入居費用, 物件情報更新,
// 編集日; the building of a changed property is marked changed).
//
// The figure is the property register's move-in cost rule (MoveInCost::calculate with
// the loaded settings) applied to the stored row, so a property shows the same figure
// in the register and after this run. Where the register's rule and the bulk rule of old
// differ, the register's holds: a negative stored amount is one never entered (it
// shows empty in the register and counts nothing), amounts count when above 0 (a 0 adds nothing either
// way), an adjustment needs its amount and unit, and the total is rounded to a whole
// yen with halves to the even neighbour. The adjustment (調整費用) counts when it is 0 or
// more (a negative one is left out); the consumption-tax change's figure (the overload
// with the misc amounts) counts any adjustment that is not 0, as the register does. A rent whose
// 消費税 is empty counts as tax-included (only False means without tax). A consumption-tax factor that is no
// positive number raises (error 5) before anything is written: a bulk write at an
// assumed rate would store wrong figures.

#include <QStringList>
#include <QWidget>

#include "property/register/fields/FeeInputs.h"

namespace ldb {
class Database;
class Recordset;
}

namespace ParkingCostRecalc {

// Which rows: rents stored with tax (消費税 True), without, or both.
struct Choice {
    bool withTax = false;
    bool withoutTax = false;
};

struct Outcome {
    int rows = 0;     // parking rows looked at
    int changed = 0;  // rows written
};

// How the total becomes whole yen: halves to the even neighbour (this run), or away
// from zero (the consumption-tax change, as for its other kinds).
enum class Rounding { HalfEven, HalfAwayFromZero };

// The move-in cost of one parking row holding the columns of the run's query.
double CalcParkingNyuukyo(const ldb::Recordset& row);
// The same for a row without the misc-cost columns: their amounts given, in index order.
double CalcParkingNyuukyo(const ldb::Recordset& row, const QStringList& miscAmounts,
                          Rounding rounding = Rounding::HalfEven);

// The adjustment (調整費用 and its unit) of a stored row, negative figures included.
FeeInputs::AmountWithUnit AdjustmentOf(const ldb::Recordset& row);

// The run (owner: the progress window's owner; none shows no progress). Errors roll
// everything back and raise.
Outcome RecalcParkingCosts(ldb::Database& db, const Choice& choice, QWidget* owner);

} // namespace ParkingCostRecalc
