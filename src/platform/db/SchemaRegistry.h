#pragma once
// The schema registry: the tables (with the system's types, sizes, defaults and
// indexes), per-store tables and stored queries (views) each database must have.
// Modules declare theirs at start-up with registerTable()/registerView(); ensure()
// creates what a file lacks (missing columns are added with ALTER TABLE, rows
// untouched; a missing AutoNumber key is built in by a copy of the table), widens the
// text columns the registry declares wider than a file has them, and records the
// registry's version in PRAGMA user_version, so that opening an up-to-date file costs
// one read. The work runs in one transaction that takes the file's write lock first
// and reads the stamp again under it: of several processes (PCs) opening an older
// file at once, one brings it up to date and the others find it done.

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"

namespace ldb {

class Connection;

class SchemaRegistry {
public:
    // Database kinds the registry knows.
    static inline const QString Main = QStringLiteral("main");
    static inline const QString Mail = QStringLiteral("mail");
    static inline const QString Work = QStringLiteral("work");
    // Per-process TEMP tables (Database::createTempTable), never made in a file.
    static inline const QString Temp = QStringLiteral("temp");

    static SchemaRegistry& instance();

    // Where ensure() reports the objects it had to make again in a stamped file. The
    // layer sits below the program's text logger, which installs itself here; without
    // a sink the lines are dropped.
    using NoticeSink = std::function<void(const QString& message)>;
    static void setNoticeOut(NoticeSink sink);

    // Declares a table of a database kind. A table declared again gets the fields
    // and indexes it lacked (so a module can extend another's declaration). A
    // per-store table exists once per data set: the name plus the set's number.
    void registerTable(const QString& kind, const TableDef& table, bool perStore = false);
    // Declares a stored query; sql is SQLite text using built-in functions only.
    void registerView(const QString& kind, const QString& name, const QString& sql);
    // Which copies of a per-store table get its seed rows.
    enum class SeedCopies { EveryStore, BaseOnly };
    // Rows a table starts with: inserted when ensure() creates the table, never into
    // a table that already exists. A per-store table's copies all get them, or with
    // BaseOnly only the base copy (store ""), the numbered copies starting empty.
    // A row maps field names to values; fields it leaves out take their defaults.
    void registerSeedRows(const QString& kind, const QString& table, const QList<QVariantMap>& rows,
                          SeedCopies copies = SeedCopies::EveryStore);

    // Brings the file up to the registry: missing tables, columns, indexes and
    // views; store "" only for per-store tables unless stores are listed. A file
    // stamped with the registry's version costs one read of its table names; a
    // table or view it lacks all the same is made again (with a line to the notice
    // sink).
    void ensure(Database& db, const QString& kind, const QStringList& stores = {QString()});
    // Creates the per-store tables of one data set (its number as text).
    void ensureStore(Database& db, const QString& kind, const QString& store);

    // Makes the TEMP table declared under name (kind Temp) on db's handle, named as
    // (or name), unless the handle has a TEMP table of that name; returns the name.
    // A view declared under kind Temp is made as a TEMP view of the handle (its
    // tables made first by the caller), unless the handle has it; as does not apply.
    // 3011 when nothing is declared under name.
    QString ensureTemp(Database& db, const QString& name, const QString& as = {}) const;

    // The program's schema level: raised by a release whose files a program of an
    // earlier level cannot use. ensure() records it in the file (_meta_db key
    // "schema"), never lowering a higher one; Engine::schemaLevel reads it back.
    void setSchemaLevel(int level) { m_schemaLevel = level; }
    int schemaLevel() const { return m_schemaLevel; }

    QList<TableDef> tables(const QString& kind) const;
    // The registry's definition of the table of that name (compared without case): a
    // declared table, or a per-store table with a data set's number (one to three
    // digits) after its base name. Nothing when the registry does not know the name.
    std::optional<TableDef> definition(const QString& kind, const QString& name) const;
    QStringList views(const QString& kind) const;
    bool isPerStore(const QString& kind, const QString& table) const;

private:
    SchemaRegistry();
    struct Entry {
        QString kind;
        TableDef table;
        bool perStore;
        QList<QVariantMap> seeds;
        SeedCopies seedCopies = SeedCopies::EveryStore;
        // The seed rows of the copy for a store.
        QList<QVariantMap> seedsFor(const QString& store) const {
            return seedCopies == SeedCopies::BaseOnly && !store.isEmpty() ? QList<QVariantMap>() : seeds;
        }
    };
    struct View { QString kind; QString name; QString sql; };
    int version(const QString& kind) const;
    // The declared tables (per-store ones for stores) and views the file lacks.
    QStringList missingObjects(Connection& c, const QString& kind, const QStringList& stores) const;
    void ensureTable(Database& db, const TableDef& def, const QList<QVariantMap>& seeds);
    // Gives the file's text columns of the table the sizes the registry declares where
    // those are larger: SQLite changes no column check in place, so the table is copied
    // once into a table made by the file's own statement with the wider checks and put
    // in its place (rows, other columns, indexes and triggers kept), all inside one
    // savepoint. Narrower declarations leave a column as it is.
    static void widenTextColumns(Database& db, const TableDef& def);
    // Gives the file's table the AutoNumber primary key the registry declares and the
    // table lacks (SQLite adds no key column with ALTER TABLE): the table is copied once
    // into one made by the file's own statement with the key as its first column and put
    // in its place, rows numbered 1, 2, ... in table order, every other column, index and
    // trigger kept, inside one savepoint. A table with a key of its own, or with a plain
    // column of the key's name, stays as it is. True when the key was added.
    static bool addAutoNumberKey(Database& db, const TableDef& def);
    QList<Entry> m_tables;
    QList<View> m_views;
    int m_schemaLevel = 0;
};

} // namespace ldb
