#pragma once
// The operation log's monthly files: one table LogData of texts (Date, User,
// Action, Func01 to Func10), registered under its own database kind.

#include <QString>
#include <QStringList>

namespace ldb { class SchemaRegistry; struct TableDef; }

namespace LogSchema {

// The schema registry's kind of the monthly files.
inline const QString kKind = QStringLiteral("oplog");

// The columns of LogData in their order.
const QStringList& columnNames();
// The definition of LogData.
const ldb::TableDef& logDataTable();

void registerTables(ldb::SchemaRegistry& r);

} // namespace LogSchema
