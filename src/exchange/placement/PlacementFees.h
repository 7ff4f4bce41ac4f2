#pragma once
// The money of a placement row: its four miscellaneous fees as rows of the fee table of
// the property's class, and its move-in cost (入居費用). Amounts are read as the number a
// cell text begins with (VbConvert::Val: "12,000" reads 12, no number reads 0).

#include <QString>

#include "platform/db/Database.h"

class FlexGrid;

namespace PlacementFees {

// The settings of the move-in cost: [Unit] ExciseTax (T) and Brokerage (B, per cent),
// [Option] ParkingMode and SyohiyouMode (1: the parking fee / the misc fees count).
struct Settings {
    QString exciseTax = QStringLiteral("1.08");
    int brokerage = 100;
    int parkingMode = 0;
    int syohiyouMode = 0;
    // The loaded settings record (ConfigSetting).
    static Settings fromConfig();
};

// The move-in cost of the grid row for the kind (0 居住用; the other kinds base month
// amounts of 敷金, 保証金 and the brokerage on Q = R / T, a whole number with halves to
// even): rent, charge, key money, deposit, guarantee, brokerage (brokerageAmount in
// brokerageUnit: "％" of a month, else yen, 万円 or months, times B per cent) and fire
// insurance, rounded as money; then the parking fee and the misc fees when switched on.
// An ExciseTax that is no number raises VbError 13, a Q past 32 bits VbError 6.
double GetNyukyoHiyou(const FlexGrid& grid, int row, int kind, double brokerageAmount, const QString& brokerageUnit,
                      const Settings& settings);

// Writes the row's fee slots 1-4 (諸費用名k, 諸費用額k; a slot with an empty name and a
// negative amount is empty) as the rows 表示順 0-3 of the property in the fee table of the
// class (0 T_取扱物件諸費用, others T_不要物件諸費用): added, rewritten or, for an empty
// slot, deleted; 単位 "円"; a slot without either column stays as stored. The amount goes through the recordset's checked conversion
// (a text that is no number raises 3421). Nothing for a propertyNo of 0 or less. Inside
// the caller's transaction; an error is logged (WARN "Database_SyohiyouWrite") and raised.
void Database_SyohiyouWrite(ldb::Database& db, const FlexGrid& grid, int row, qint32 propertyNo, int propertyClass);

} // namespace PlacementFees
