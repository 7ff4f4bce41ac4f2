#pragma once
// Stores one row of the placement grid as a property (new, or over the stored property
// the duplicate decision chose), with its misc-fee rows, origin record, map member flag
// and class / price histories, inside the caller's row transaction; the caller commits.
// Every column of the property table is treated by name (row value, derived value,
// constant, declared default by kind, or unchanged); row texts reach typed columns
// through the recordset's checked conversion.
//
// Nothing outside the database is touched: the grid's data number and the image files
// follow the commit (moveImages), so that a rolled-back row leaves neither.

#include <QString>

#include "exchange/placement/PlacementFees.h"
#include "exchange/placement/PlacementStations.h"
#include "platform/db/Database.h"

class FlexGrid;

namespace PlacementRecordWriter {

struct Request {
    int mode = 3;         // 2 overwrite storedNo, 3 new
    int row = 0;          // the grid row
    qint32 agentNo = 0;   // the origin agent (元付業者No)
    qint32 originNo = 0;  // the row's 物件番号
    qint32 storedNo = 0;  // the property an overwrite replaces
    PlacementStations::AccessSlots access;
    double defaultFee = 0; // txtChukai / cobChukai: 仲介手数料 of a new property
    QString defaultFeeUnit;
    PlacementFees::Settings fees;
};

struct Outcome {
    bool stored = false;  // false: nothing to write (no stored row, no number, a failed move)
    qint32 number = 0;    // the property written
    // The image files to move after the commit: from storedClass to newClass with the
    // publish option now stored (an overwrite that moved tables or changed the option).
    bool moveImages = false;
    int storedClass = 0;
    int newClass = 0;
    int publishOption = 0;
};

// Writes the row. Errors are logged (WARN "Database_Write") and raised; the caller
// rolls the row back.
Outcome Database_Write(ldb::Database& db, const FlexGrid& grid, const Request& request);

// Moves the image files of a committed overwrite and writes the slots' new flags;
// an empty text, or the note for the row's line when the files could not be moved
// (logged with the property number).
QString MoveImages(const Outcome& outcome);

} // namespace PlacementRecordWriter
