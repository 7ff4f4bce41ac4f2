// TEMP tables of a handle: they hide the file's table of the same name from statements,
// recordsets and descriptions, leave the file's table (rows and properties) untouched,
// and end with the handle.
#include "DbFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"

namespace {

// A handle made by open() in these tests works on the same file as db, so a test can compare what
// the file keeps with what only a handle's TEMP tables hold.
class TempTableTest : public DbFixture {};

TEST_F(TempTableTest, TempTableHidesTheFileTableWhichKeepsRowsAndProperties) {
    ldb::FieldDef described{QStringLiteral("区分名"), ldb::FieldType::Text, 255};
    // The property sits on the field that the TEMP table lacks; it is read back after the DROP to
    // show that the file's definition was not touched.
    described.properties.insert(QStringLiteral("Description"), QStringLiteral("名前"));
    db.createTable(ldb::TableDef{QStringLiteral("抜取"), {ldb::FieldDef{QStringLiteral("番号"), ldb::FieldType::Long}, described}, {}});
    db.execute(QStringLiteral("INSERT INTO 抜取 (番号, 区分名) VALUES (1, 'ファイル')"));

    // Both tables have two fields and share 番号, so only the second one tells them apart: 区分名 means
    // the file's table answered, 備考 the TEMP table.
    const ldb::TableDef temp{QStringLiteral("抜取"),
                             {ldb::FieldDef{QStringLiteral("番号"), ldb::FieldType::Long},
                              ldb::FieldDef{QStringLiteral("備考"), ldb::FieldType::Text, 10}},
                             {{QStringLiteral("番号"), {QStringLiteral("番号")}, false, false}}};
    db.createTempTable(temp);
    // The file's table of this name did not stop the first call, but a TEMP table of the same name
    // does: the second call raises 3010 and does not replace the first.
    EXPECT_EQ(errorOf([&] { db.createTempTable(temp); }), 3010);
    EXPECT_EQ(db.tempTableNames(), QStringList{"抜取"});
    // 備考 exists only in the TEMP table, so setting it below works only if SELECT * was resolved to
    // that table.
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

    // The plain name means the TEMP table while there is one, so this drops that and not the
    // file's table, whose row is read next.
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
    // The second argument picks the declaration, the third is the name the table is made under;
    // the returned name is the one to use in SQL. This one holds colons, hence bracketName below.
    const QString name = r.ensureTemp(db, QStringLiteral("案内キー"), QStringLiteral("案内キーta09:05:07"));
    EXPECT_EQ(name, QStringLiteral("案内キーta09:05:07"));
    db.execute(QStringLiteral("INSERT INTO ") + ldb::sqltext::bracketName(name) + QStringLiteral(" (物件ID) VALUES (5)"));
    // The row with 5 is already in the table, so a table made anew here would give a count of 0
    // instead of 1.
    r.ensureTemp(db, QStringLiteral("案内キー"), name);  // kept as it is
    EXPECT_EQ(count(ldb::sqltext::bracketName(name)), 1);
    EXPECT_EQ(errorOf([&] { r.ensureTemp(db, QStringLiteral("未宣言")); }), 3011);
    // Without this check an empty list would let the loop below pass having compared nothing.
    EXPECT_FALSE(db.tableDefs().isEmpty());
    for (const ldb::TableDefInfo& t : db.tableDefs())
        EXPECT_NE(t.name, name) << "TEMP tables are not the file's tables";
    db.close();
    db = open();
    EXPECT_TRUE(db.tempTableNames().isEmpty());
    EXPECT_FALSE(db.tableExists(name));
}

// A declared TEMP view: made once over the handle's TEMP table, read through the layer
// (with a condition) before a file's table of the same name, gone with the handle.
TEST_F(TempTableTest, DeclaredTempViewReadsTheTempTableBeforeTheFileTable) {
    // The file's table has no 組 column and holds just 99, so neither the condition nor the numbers
    // read below could come from it.
    db.createTable(ldb::TableDef{QStringLiteral("展開"), {ldb::FieldDef{QStringLiteral("番号"), ldb::FieldType::Long}}, {}});
    db.execute(QStringLiteral("INSERT INTO 展開 (番号) VALUES (99)"));
    ldb::SchemaRegistry& r = ldb::SchemaRegistry::instance();
    r.registerTable(ldb::SchemaRegistry::Temp,
                    ldb::TableDef{QStringLiteral("展開元"), {ldb::FieldDef{QStringLiteral("組"), ldb::FieldType::Long},
                                                             ldb::FieldDef{QStringLiteral("並び"), ldb::FieldType::Memo}}, {}});
    // json_each gives one row for each array element: (1, '[10,11]') becomes (1, 10) and (1, 11),
    // and (2, '[20]') becomes (2, 20).
    r.registerView(ldb::SchemaRegistry::Temp, QStringLiteral("展開"),
                   QStringLiteral("SELECT b.\"組\" AS \"組\", j.value AS \"番号\" FROM temp.\"展開元\" AS b, json_each(b.\"並び\") AS j"));
    r.ensureTemp(db, QStringLiteral("展開元"));
    EXPECT_EQ(r.ensureTemp(db, QStringLiteral("展開")), QStringLiteral("展開"));
    r.ensureTemp(db, QStringLiteral("展開")); // kept as it is
    // The rows go in after the view was made; a view stores none itself and works them out at each
    // read.
    db.execute(QStringLiteral("INSERT INTO 展開元 (組, 並び) VALUES (1, '[10,11]')"));
    db.execute(QStringLiteral("INSERT INTO 展開元 (組, 並び) VALUES (2, '[20]')"));
    QList<qint64> numbers;
    {
        // The 1 in braces is bound to the question mark and selects the first group, leaving out
        // 20. The block ends the recordset before the handle is closed.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 番号 FROM 展開 WHERE 組=? ORDER BY 番号"),
                                             ldb::RecordsetKind::Snapshot, 0, {1});
        for (; !rs.eof(); rs.moveNext())
            numbers << rs[u"番号"].toLong();
    }
    EXPECT_EQ(numbers, (QList<qint64>{10, 11}));
    // Two rows from the first group and one from the second; the file's table would give 1.
    EXPECT_EQ(count(QStringLiteral("展開")), 3);
    db.close();
    db = open();
    EXPECT_TRUE(db.tempTableNames().isEmpty());
    EXPECT_EQ(count(QStringLiteral("展開")), 1); // the file's table again
}

} // namespace
