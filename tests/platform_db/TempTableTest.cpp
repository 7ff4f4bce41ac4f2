// TEMP tables of a handle: they hide the file's table of the same name from statements,
// recordsets and descriptions, leave the file's table (rows and properties) untouched,
// and end with the handle.
#include "DbFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"

namespace {

class TempTableTest : public DbFixture {};

TEST_F(TempTableTest, TempTableHidesTheFileTableWhichKeepsRowsAndProperties) {
    ldb::FieldDef described{QStringLiteral("区分名"), ldb::FieldType::Text, 255};
    described.properties.insert(QStringLiteral("Description"), QStringLiteral("名前"));
    db.createTable(ldb::TableDef{QStringLiteral("抜取"), {ldb::FieldDef{QStringLiteral("番号"), ldb::FieldType::Long}, described}, {}});
    db.execute(QStringLiteral("INSERT INTO 抜取 (番号, 区分名) VALUES (1, 'ファイル')"));

    const ldb::TableDef temp{QStringLiteral("抜取"),
                             {ldb::FieldDef{QStringLiteral("番号"), ldb::FieldType::Long},
                              ldb::FieldDef{QStringLiteral("備考"), ldb::FieldType::Text, 10}},
                             {{QStringLiteral("番号"), {QStringLiteral("番号")}, false, false}}};
    db.createTempTable(temp);
    EXPECT_EQ(errorOf([&] { db.createTempTable(temp); }), 3010);
    EXPECT_EQ(db.tempTableNames(), QStringList{"抜取"});
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 抜取"));
    rs.addNew();
    rs[u"番号"].setValue(2);
    rs[u"備考"].setValue(QStringLiteral("一時"));
    rs.update();
    rs.close();
    EXPECT_EQ(db.tableDef(QStringLiteral("抜取")).fields.size(), 2);
    EXPECT_EQ(db.tableDef(QStringLiteral("抜取")).fields[1].name, QStringLiteral("備考"));
    EXPECT_EQ(count(QStringLiteral("抜取")), 1);
    // a second handle of the same process sees it too
    ldb::Database other = open();
    EXPECT_TRUE(other.tableExists(u"抜取"));

    db.execute(QStringLiteral("DROP TABLE 抜取"));
    EXPECT_TRUE(db.tempTableNames().isEmpty());
    ldb::Recordset file = db.openRecordset(QStringLiteral("SELECT 番号, 区分名 FROM 抜取"), ldb::RecordsetKind::Snapshot);
    ASSERT_FALSE(file.eof());
    EXPECT_EQ(file[u"区分名"].text(), QStringLiteral("ファイル"));
    file.close();
    EXPECT_EQ(db.tableDef(QStringLiteral("抜取")).fields[1].properties.value(QStringLiteral("Description")).toString(),
              QStringLiteral("名前"));
    other.close();
}

TEST_F(TempTableTest, DeclaredTempTableIsMadeOnceUnderItsNameAndEndsWithTheHandle) {
    ldb::SchemaRegistry& r = ldb::SchemaRegistry::instance();
    r.registerTable(ldb::SchemaRegistry::Temp,
                    ldb::TableDef{QStringLiteral("案内キー"), {ldb::FieldDef{QStringLiteral("物件ID"), ldb::FieldType::Long, 0, false, true, false, 0}}, {}});
    const QString name = r.ensureTemp(db, QStringLiteral("案内キー"), QStringLiteral("案内キーta09:05:07"));
    EXPECT_EQ(name, QStringLiteral("案内キーta09:05:07"));
    db.execute(QStringLiteral("INSERT INTO ") + ldb::sqltext::bracketName(name) + QStringLiteral(" (物件ID) VALUES (5)"));
    r.ensureTemp(db, QStringLiteral("案内キー"), name);  // kept as it is
    EXPECT_EQ(count(ldb::sqltext::bracketName(name)), 1);
    EXPECT_EQ(errorOf([&] { r.ensureTemp(db, QStringLiteral("未宣言")); }), 3011);
    EXPECT_FALSE(db.tableDefs().isEmpty());
    for (const ldb::TableDefInfo& t : db.tableDefs())
        EXPECT_NE(t.name, name) << "TEMP tables are not the file's tables";
    db.close();
    db = open();
    EXPECT_TRUE(db.tempTableNames().isEmpty());
    EXPECT_FALSE(db.tableExists(name));
}

} // namespace
