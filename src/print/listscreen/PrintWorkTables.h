#pragma once
// The key tables of a list print: a TEMP table of this process's handle named
// prefix + "hh:mm:ss" (Clock::now()), with the columns 物件ID, 顧客ID and 業者ID (default
// 0, each indexed once the rows are in), from which the report window keeps the rows it prints. The list
// printing screen and the matching window's guide sheet make and drop them the same way.
//
//     const QString table = PrintWorkTables::Make(db, QStringLiteral("tmpdbwk_") + user, keys);
//     ...
//     PrintWorkTables::DropOwn(db, QStringLiteral("tmpdbwk_") + user);

#include <QList>
#include <QString>

namespace ldb {
class Database;
}

namespace PrintWorkTables {

struct Keys {
    qint64 Bukken = 0;
    qint64 Cust = 0;
    qint64 Agent = 0;
};

// Makes the table (one of the same name left by an earlier run of this process within the
// same second is dropped first) and writes the rows through one prepared insert in one
// transaction; returns the table's name.
QString Make(ldb::Database& db, const QString& prefix, const QList<Keys>& rows);

// Drops this process's TEMP tables named prefix + "hh:mm:ss"; a table that cannot be
// dropped stays and the others are still tried. No table of the database file is touched.
void DropOwn(ldb::Database& db, const QString& prefix);

} // namespace PrintWorkTables
