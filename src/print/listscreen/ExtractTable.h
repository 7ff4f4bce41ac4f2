#pragma once
// 抜取表, the rows an extract list prints: a TEMP table of this process's handle with the
// columns of T_取扱物件, so two users (or two windows) extracting at once never mix rows.
// The list printing screen and the matching window fill it the same way: each property's
// full row is read from "lst0" (those not there from "lst1"); the list screen writes only
// the fields the print items and the sort need, the matching window the whole row; text
// fields are cut to their size in CP932 bytes (a double-byte character cut in half is
// left out).

#include <QList>
#include <QString>
#include <QStringList>

#include "print/report/ReportSettings.h"

namespace ldb {
class Database;
}

namespace ExtractTable {

// The fields one property writes, in the order written: the fixed ones, those of the
// print items, those of the sort columns (each field once).
QStringList FieldsFor(const QList<ListPrintItem>& items, const QStringList& sortColumns);

// How a text longer than its field is fitted: cut, or first narrowed to half-width
// characters and cut only when still too long (the matching window's print).
enum class TextFit { Cut, NarrowThenCut };

// Empties 抜取表 and copies the properties of numbers in this order, at most limit of
// them (0: all). A number neither property table holds any more (deleted meanwhile) is
// skipped with an INFO line and not counted. Returns the number of rows written; the
// rows are written in one transaction.
// Which fields a row gets: those of FieldsFor, or every column of 抜取表 the property
// query holds (a full copy of the stored row, the matching window's).
enum class Copy { Needed, WholeRow };
qint64 Fill(ldb::Database& db, const QList<qint64>& numbers, const QList<ListPrintItem>& items,
            const QStringList& sortColumns, qint64 limit = 0, TextFit fit = TextFit::Cut, Copy copy = Copy::Needed);

} // namespace ExtractTable
