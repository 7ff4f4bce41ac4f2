// Tables and columns declared after a data set was made reach that set's own tables
// at the next start, in the main and in the mail database.
#include <gtest/gtest.h>

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaFields.h"
#include "platform/db/SchemaRegistry.h"
#include "support/TempAppFolder.h"

namespace {

using namespace SchemaFields;

// Names come in the order of the table definition, so the comparison below also checks that a new
// column is placed last.
QStringList columnsOf(ldb::Database& db, const QString& table) {
    QStringList names;
    for (const ldb::FieldDef& f : db.tableDef(table).fields)
        names << f.name;
    return names;
}

TEST(DataSetSchema, LaterDeclarationsReachEveryNumberedSet) {
    TempAppFolder folder;
    // The base set and sets 1 and 2 are made before the test tables are declared, so they start
    // without them.
    mShellKt::PrepareDatabases({QString(), QStringLiteral("1"), QStringLiteral("2")});

    ldb::SchemaRegistry& r = ldb::SchemaRegistry::instance();
    r.registerTable(ldb::SchemaRegistry::Main, T(u"集計テスト", {F(u"番号", L, 0, 0)}), true);
    r.registerTable(ldb::SchemaRegistry::Mail, T(u"受信テスト", {F(u"番号", L, 0, 0)}), true);
    mShellKt::PrepareDatabases();
    // Registering the same name again replaces the declaration. The tables already exist with 番号
    // alone, so the following PrepareDatabases has to add 件数 to each instead of creating them.
    r.registerTable(ldb::SchemaRegistry::Main, T(u"集計テスト", {F(u"番号", L, 0, 0), F(u"件数", L, 0, 0)}), true);
    r.registerTable(ldb::SchemaRegistry::Mail, T(u"受信テスト", {F(u"番号", L, 0, 0), F(u"件数", L, 0, 0)}), true);
    mShellKt::PrepareDatabases();

    for (bool mail : {false, true}) {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, mail);
        const QString base = mail ? QStringLiteral("受信テスト") : QStringLiteral("集計テスト");
        for (const QString& set : {QString(), QStringLiteral("1"), QStringLiteral("2")}) {
            ASSERT_TRUE(db.tableExists(base + set)) << (base + set).toStdString();
            EXPECT_EQ(columnsOf(db, base + set), (QStringList{QStringLiteral("番号"), QStringLiteral("件数")}))
                << (base + set).toStdString();
        }
        // Set 3 was never prepared; declaring a table must not bring a new set into being.
        EXPECT_FALSE(db.tableExists(base + QStringLiteral("3")));
        db.close();
    }
}

} // namespace
