#pragma once
// List queries of the customer, sent-list, schedule, rule and agent windows: reload a
// list grid from its query with the user's column layout, sort only by existing
// fields (each checked whole and bracketed, see SortTerm), and apply the column rules
// of the list kind.

#include <QString>
#include <cstdint>

#include "platform/db/Database.h"

class FlexGrid;
namespace ldb { class DataSource; }

struct ListQuery {
    QString Sql;       // SELECT without its sort clause
    QString SortMode;  // "ASC" or "DESC", for every sort item
    QString SortItem;  // comma-separated field names
};

namespace mQuery {

// Reloads the grid (bound to the data source) and returns the row count; on an error
// shows "ErrNumber：..." and returns 0. A direction other than ASC/DESC (or empty) is
// refused that way. Kind 1 with an empty Sql lists 顧客マスタ of the selected data set.
std::int32_t RefreshListGrid(ListQuery& query, FlexGrid& grid, ldb::DataSource& source, bool firstLoad, int kind,
                             int selection, bool boundSave, FlexGrid* boundGrid);

// The statement RefreshListGrid lists for the query on db: its SELECT (kind 1 with an
// empty Sql: 顧客マスタ of the selected data set) and the ORDER BY of the sort items that
// exist, each in the query's direction; SortItem keeps those items. Raises what
// RefreshListGrid would show (a direction other than ASC/DESC: error 5).
QString ListStatement(ListQuery& query, int kind, ldb::Database& db);

// The ORDER BY term of one sort item read from a file or setting: a field of the
// statement ("[field]") or table.field whose table is a table or stored query of the
// database ("[table].[field]"), names compared exactly; "" for anything else.
QString SortTerm(ldb::Database& db, const QString& item, const QString& sql);

// Whether the statement has a field of exactly this name ("" gives false at once).
bool FieldExists(ldb::Database& db, const QString& fieldName, const QString& sql);

// The full property statement (171 fields with the fee and agent queries) whose
// condition matches no property: the field template of the CSV output and list printing.
QString GetBukkenCsvSql();

void HideCustColumns(FlexGrid& grid, int selection);
void HideSendColumns(FlexGrid& grid, int selection);
void HideSchedulColumns(FlexGrid& grid);
void HideRuleColumns(FlexGrid& grid);
void HideGyosyaColumns(FlexGrid& grid, int selection);
// Adds the centred "選択" column at position 1 and freezes one more column.
void AddSelectColumn(FlexGrid& grid);

} // namespace mQuery
