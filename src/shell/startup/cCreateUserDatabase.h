#pragma once
// Creates the per-user work database db\<user>_work.mdb when missing, adds the work
// tables it lacks (their definitions from the schema registry, as the main database
// has them, and the tables the registry declares for the work database) and compacts it.

#include <QString>
#include <QStringList>

#include "platform/db/TableDef.h"

namespace ldb { class Database; }

class cCreateUserDatabase {
public:
    // System path texts (AppFolder() + "db\...").
    void setDatabasePath(const QString& path) { m_databasePath = path; }
    void setDatabasePassword(const QString& password) { m_databasePassword = password; }
    void setUserDatabasePath(const QString& path) { m_userDatabasePath = path; }

    // The work tables, in the order they are added.
    static QStringList workTables();

    // Creates or opens the work database and adds the missing tables; failures are
    // logged and shown, never raised.
    void Create();
    // Compacts the work database when it exists; failures are logged only.
    void Compact();

    static bool TableExists(const ldb::Database& db, const QString& name);
    // What a work table takes of a main-database table: names, types, sizes, defaults,
    // Description and Format, DisplayControl 106 on a Boolean that has one, the
    // zero-length setting and UnicodeCompression of texts, the indexes. Nothing else:
    // no required setting, no AutoNumber (a plain Long).
    static ldb::TableDef WorkTableDef(const ldb::TableDef& source);

private:
    QString m_databasePath;
    QString m_databasePassword;
    QString m_userDatabasePath;
};
