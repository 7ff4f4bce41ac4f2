/*
 * Builds databases in a temporary application folder and compares them with the schema registry,
 * then with fixed table names, column counts and default values. PrepareDatabases has to run
 * first, because it creates the files that OpenMainDatabase opens. One test walks through the main
 * and the mail database, changes the main one and prepares the folder a second time to show that
 * stored data survives. The other relies on the two-part key of the schedule table and on the
 * error number that a duplicate raises.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "support/TempAppFolder.h"

using namespace ldb;

namespace {
// Reads in binary mode, without QIODevice::Text, so that no line ending translation can hide a
// difference between two states of the file.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

// A new folder gets every registered table (per-store tables once per data set)
// with every registered column, and the counter row; opening again changes nothing.
TEST(SystemSchema, NewFolderHasEveryRegisteredTableAndColumn) {
    TempAppFolder folder;
    // The empty suffix gives the plain table names and "1" a second data set, so 顧客マスタ and 顧客マスタ1
    // both have to exist.
    const QStringList stores{QString(), QStringLiteral("1")};
    mShellKt::PrepareDatabases(stores);
    for (bool mail : {false, true}) {
        Database db;
        mShellKt::OpenMainDatabase(db, mail);
        const QString kind = mail ? SchemaRegistry::Mail : SchemaRegistry::Main;
        int checked = 0;
        for (const TableDef& def : SchemaRegistry::instance().tables(kind)) {
            const bool perStore = SchemaRegistry::instance().isPerStore(kind, def.name);
            // A per-store table is checked once for each suffix, the others once under their plain
            // name.
            for (const QString& store : perStore ? stores : QStringList{QString()}) {
                const QString name = def.name + store;
                ASSERT_TRUE(db.tableExists(name)) << name.toStdString();
                const TableDef have = db.tableDef(name);
                // The loop below indexes both lists with the same i, so unequal sizes have to end
                // the test here. It also makes column order part of the check.
                ASSERT_EQ(have.fields.size(), def.fields.size()) << name.toStdString();
                for (int i = 0; i < def.fields.size(); ++i) {
                    EXPECT_EQ(have.fields[i].name, def.fields[i].name) << name.toStdString();
                    EXPECT_EQ(have.fields[i].type, def.fields[i].type) << (name + QLatin1Char('.') + def.fields[i].name).toStdString();
                }
                ++checked;
            }
        }
        // Without a lower limit, a registry that returned no tables would let the loops pass with
        // nothing compared.
        EXPECT_GT(checked, mail ? 2 : 25);
        mShellKt::CloseObjects(db);
    }

    Database db;
    mShellKt::OpenMainDatabase(db);
    for (const char16_t* t : {u"T_取扱物件", u"T_不要物件", u"棟マスタ", u"棟物件", u"共通定義マスタ", u"ステップ認証マスタ",
                              u"顧客マスタ1", u"顧客希望管理1", u"送信済みリスト1", u"スケジュールマスタ1", u"ルールマスタ1"})
        EXPECT_TRUE(db.tableExists(t)) << QString::fromUtf16(t).toStdString();
    // These counts are written out rather than taken from the registry, so they also notice a
    // column added to or lost from the registered definition itself. Such a change has to be
    // repeated here.
    EXPECT_EQ(db.tableDef(QStringLiteral("T_取扱物件")).fields.size(), 149);
    EXPECT_EQ(db.tableDef(QStringLiteral("顧客マスタ")).fields.size(), 63);
    EXPECT_EQ(db.tableDef(QStringLiteral("顧客希望管理")).fields.size(), 38);
    {
        Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 共通定義マスタ"));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs[u"物件番号"].toLong(), 1);
        EXPECT_EQ(rs[u"スケジュールNo"].toLong(), 1);
        rs.moveNext();
        EXPECT_TRUE(rs.eof());
    }
    // A new property row takes the registered defaults.
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号) VALUES (5)"));
    {
        Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=5"));
        // The INSERT named only 物件番号, so the values read here come from the column definitions: -1
        // or a filled text where a default is registered, Null for バス.
        EXPECT_EQ(rs[u"共益費_管理費"].toLong(), -1);
        EXPECT_EQ(rs[u"沿線番号2"].toLong(), -1);
        EXPECT_TRUE(rs[u"バス"].isNull());
        EXPECT_EQ(rs[u"種目コード"].text(), QStringLiteral("00"));
        EXPECT_EQ(rs[u"特選コード"].text(), QString(200, QLatin1Char('0')));
        EXPECT_FALSE(rs[u"HP公開"].toBool());
        EXPECT_TRUE(rs[u"消費税"].toBool());
    }
    // The counter row is a seed: used numbers are kept when the file is opened again.
    db.execute(QStringLiteral("UPDATE 共通定義マスタ SET 物件番号=6"));
    mShellKt::CloseObjects(db);

    const QString path = folder.path(QStringLiteral("db\\Q5TavDB.mdb"));
    // Taken after closing and before the second PrepareDatabases, so the bytes already hold the
    // counter value 6 and a difference can only come from that call.
    const QByteArray before = fileBytes(path);
    mShellKt::PrepareDatabases(stores);
    EXPECT_EQ(fileBytes(path), before);
    mShellKt::OpenMainDatabase(db);
    // A second seed row would make n 2, and a seed written over the old one would make m 1.
    Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n, MAX(物件番号) AS m FROM 共通定義マスタ"));
    EXPECT_EQ(rs[u"n"].toLong(), 1);
    EXPECT_EQ(rs[u"m"].toLong(), 6);
    mShellKt::CloseObjects(db, rs);
}

// Schedule entries are numbered per customer: the same number for two customers.
TEST(SystemSchema, ScheduleEntriesAreKeyedByCustomerAndNumber) {
    TempAppFolder folder;
    mShellKt::PrepareDatabases();
    Database db;
    mShellKt::OpenMainDatabase(db);
    db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, 予定日) VALUES (1, 1, '2016/06/14')"));
    db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, 予定日) VALUES (2, 1, '2016/06/15')"));
    // Stays 0 if the duplicate is accepted without an exception, so the comparison below fails in
    // that case too.
    int err = 0;
    try {
        db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo) VALUES (2, 1)"));
    } catch (const DbError& e) {
        err = e.number();
    }
    // 3022 is the DAO error number for a duplicate value in a primary key or unique index.
    EXPECT_EQ(err, 3022);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM スケジュールマスタ WHERE 顧客番号=2"));
    EXPECT_TRUE(rs[u"対応日"].isNull());  // not written: Null
    EXPECT_FALSE(rs[u"アクティブ"].toBool());
    mShellKt::CloseObjects(db, rs);
}
