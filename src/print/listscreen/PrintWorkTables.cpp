#include "print/listscreen/PrintWorkTables.h"

#include <QRegularExpression>

#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableDef.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Clock.h"

namespace PrintWorkTables {

namespace {

// The declaration every key table is made from (core/schema/PrintWorkSchema.cpp).
const QString kDeclared = QStringLiteral("tmpdbwk_");

} // namespace

QString Make(ldb::Database& db, const QString& prefix, const QList<Keys>& rows) {
    const QString name = prefix + Clock::now().toString(QStringLiteral("hh:mm:ss"));
    const QString table = ldb::sqltext::bracketName(name);
    if (db.tempTableNames().contains(name))
        db.execute(QStringLiteral("DROP TABLE ") + table);
    ldb::SchemaRegistry::instance().ensureTemp(db, kDeclared, name);
    const QString insert = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (物件ID,顧客ID,業者ID) VALUES (?,?,?)");
    db.prepare(insert);
    ldb::Transaction tx(db);
    for (const Keys& k : rows)
        db.execute(insert, {k.Bukken, k.Cust, k.Agent});
    // The report looks rows up by one key; the indexes are built once the rows are in.
    for (const QString& key : {QStringLiteral("物件ID"), QStringLiteral("顧客ID"), QStringLiteral("業者ID")})
        db.createIndex(name, ldb::IndexDef{key, {key}, false, false});
    tx.commit();
    return name;
}

void DropOwn(ldb::Database& db, const QString& prefix) {
    const QRegularExpression own(QStringLiteral("^") + QRegularExpression::escape(prefix)
                                 + QStringLiteral("[0-9]{2}:[0-9]{2}:[0-9]{2}$"));
    QStringList names;
    try {
        names = db.tempTableNames();
    } catch (const std::exception&) {
        return;
    }
    for (const QString& name : names) {
        if (!own.match(name).hasMatch())
            continue;
        try {
            db.execute(QStringLiteral("DROP TABLE ") + ldb::sqltext::bracketName(name));
        } catch (const std::exception&) {
            // a table that cannot be dropped stays
        }
    }
}

} // namespace PrintWorkTables
