#pragma once
// A handle onto an open database (the system's Database object). Copies refer to
// the same handle; close() closes it for every copy; a default-constructed handle
// is unset. SQL is given in the system's own dialect and translated when prepared.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"

namespace ldb {

class Connection;
class DatabaseImpl;
class Workspace;

class Database {
public:
    Database() = default;
    bool isSet() const { return d != nullptr; }
    explicit operator bool() const { return isSet(); }
    bool operator==(const Database& o) const { return d == o.d; }

    // The file's path.
    QString name() const;
    Workspace* workspace() const;

    // A table name or a SELECT in the system's dialect; ? marks bind params.
    Recordset openRecordset(const QString& source, RecordsetKind kind = RecordsetKind::Dynaset, int options = 0,
                            const QVariantList& params = {});

    // Runs an action statement (always failing on error, atomically) and returns the
    // number of rows it changed. SELECT ... INTO creates the table with the source
    // columns' types and sizes. A SELECT gives 3065.
    qint64 execute(const QString& sql, const QVariantList& params = {});

    // The user tables (no views, no internal tables), as a list taken now.
    QList<TableDefInfo> tableDefs() const;
    bool tableExists(QStringView name) const;
    // The definition of an existing table (fields, indexes, properties); 3011 when none.
    TableDef tableDef(const QString& name) const;
    // Creates a table (3010 when it exists).
    void createTable(const TableDef& def);
    // TEMP tables: tables of this process's handle onto the file, gone when the handle
    // closes, invisible to other processes; an unqualified name in any statement, a
    // recordset or the translator's column look-up finds them before a file's table of
    // the same name, which stays untouched. createTempTable gives 3010 when the handle
    // has a TEMP table of that name; properties are not kept.
    void createTempTable(const TableDef& def);
    // A TEMP view of this handle (sql: SQLite text), unless the handle has one of
    // that name; statements find it before a file's table or view of the same name
    // (the descriptions of tables, tableDef and hasTable, do not list it).
    void createTempView(const QString& name, const QString& sql);
    // The TEMP tables of the handle, by name.
    QStringList tempTableNames() const;
    // Adds a field to an existing table; existing rows get the default.
    void appendField(const QString& table, const FieldDef& field);
    void createIndex(const QString& table, const IndexDef& index);
    // Stored queries (views).
    QStringList queryDefs() const;

    void close();
    bool isOpen() const;

    // For the layer itself.
    std::shared_ptr<Connection> connection() const;
    explicit Database(std::shared_ptr<DatabaseImpl> impl) : d(std::move(impl)) {}

private:
    DatabaseImpl& impl() const;
    void createTableOn(const TableDef& def, bool temp);
    qint64 executeStatement(const QString& sql, const QVariantList& params);
    std::shared_ptr<DatabaseImpl> d;

public:
    // ---- statements made ready ahead ----
    // Translates and prepares an action statement on this handle without running it,
    // so that a later execute() of the same text finds it ready: a transaction that
    // prepares its statements first reads no schema while it holds the write lock.
    // Throws as execute() would for a text that does not prepare.
    void prepare(const QString& sql);
    // Whether a statement (system dialect) is exactly one statement that only reads:
    // it is translated and prepared as openRecordset would (a second statement after
    // it, an unknown name or bad syntax throws the same error) and SQLite's
    // sqlite3_stmt_readonly decides. Nothing runs.
    bool isReadOnlyStatement(const QString& sql);
};

// SQL for one column of a table built by the layer (declared type, default, checks).
QString columnDefinition(const FieldDef& field, bool inlinePrimaryKey);
// The declared type the layer writes for a field.
QString declaredType(const FieldDef& field);
// An identifier in double quotes (inner quotes doubled).
QString quoteIdent(QStringView name);
// The quoted name of a column's check of one kind ("type:", "size:", "zl:").
QString checkName(QStringView kind, QStringView field);

} // namespace ldb
