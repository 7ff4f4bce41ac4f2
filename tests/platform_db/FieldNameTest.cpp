// Field names holding double quotes (a copied table definition, an alias of
// SELECT ... INTO) name their column and nothing else: the table gets exactly the
// checks its definition declares.
#include "DbFixture.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableDef.h"

namespace {

const QString kNames[] = {
    QStringLiteral("a\"b"),
    QStringLiteral("x\" CHECK(0) CONSTRAINT \"y"),
    QStringLiteral("z\")) CHECK(0) --"),
    QStringLiteral("\"\""),
};

// Whether inserting the value into the column of the table succeeds.
bool accepts(ldb::Database& db, const QString& table, const QString& column, const QVariant& value) {
    try {
        db.execute(QStringLiteral("INSERT INTO ") + ldb::sqltext::bracketName(table) + QStringLiteral(" (")
                       + ldb::sqltext::bracketName(column) + QStringLiteral(") VALUES (?)"),
                   {value});
        return true;
    } catch (const ldb::DbError&) {
        return false;
    }
}

TEST_F(DbFixture, FieldNamesWithQuotesGetExactlyTheDeclaredChecks) {
    int n = 0;
    for (const QString& name : kNames) {
        SCOPED_TRACE(name.toStdString());
        const QString table = QStringLiteral("Q%1").arg(++n);
        ldb::TableDef def{table, {}, {}};
        def.fields = {
            {name, ldb::FieldType::Text, 5, false, false},
            {name + QStringLiteral("n"), ldb::FieldType::Long},
            {name + QStringLiteral("d"), ldb::FieldType::Date},
        };
        db.createTable(def);
        // The declared checks hold, and nothing more.
        EXPECT_TRUE(accepts(db, table, name, QStringLiteral("abcde")));
        EXPECT_FALSE(accepts(db, table, name, QStringLiteral("abcdef")));
        EXPECT_FALSE(accepts(db, table, name, QStringLiteral("")));
        EXPECT_TRUE(accepts(db, table, name + QStringLiteral("n"), 12));
        EXPECT_FALSE(accepts(db, table, name + QStringLiteral("n"), QStringLiteral("twelve")));
        EXPECT_TRUE(accepts(db, table, name + QStringLiteral("d"), QStringLiteral("2024/01/02")));
        EXPECT_FALSE(accepts(db, table, name + QStringLiteral("d"), QStringLiteral("tomorrow")));
        // The description reads back as declared.
        const ldb::TableDef back = db.tableDef(table);
        ASSERT_EQ(back.fields.size(), 3);
        EXPECT_EQ(back.fields[0].name, name);
        EXPECT_FALSE(back.fields[0].allowZeroLength);
        EXPECT_EQ(back.fields[0].size, 5);
        EXPECT_TRUE(back.fields[1].allowZeroLength);
        // A column added later is made the same way.
        db.appendField(table, {name + QStringLiteral("m"), ldb::FieldType::Integer});
        EXPECT_TRUE(accepts(db, table, name + QStringLiteral("m"), 3));
        EXPECT_FALSE(accepts(db, table, name + QStringLiteral("m"), QStringLiteral("three")));
    }
}

TEST_F(DbFixture, SelectIntoAliasWithQuotesMakesAWorkingTable) {
    addCustomers(3);
    const QString alias = QStringLiteral("x\" CHECK(0) CONSTRAINT \"y");
    db.execute(QStringLiteral("SELECT 氏名 AS [") + alias + QStringLiteral("] INTO 写し FROM 配信顧客リスト"));
    EXPECT_EQ(count(QStringLiteral("写し")), 3);
    EXPECT_TRUE(accepts(db, QStringLiteral("写し"), alias, QStringLiteral("客4")));
    EXPECT_EQ(count(QStringLiteral("写し")), 4);
}

} // namespace
