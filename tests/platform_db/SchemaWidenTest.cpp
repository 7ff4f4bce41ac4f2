// The schema registry and a file made by an earlier version: text columns the registry
// now declares wider are widened in place of the table, everything else kept.

#include "DbFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/SchemaRegistry.h"

using namespace ldb;

namespace {

// A database kind of its own, so that the system's tables stay out of these files.
const QString kKind = QStringLiteral("widen-test");

TableDef rankTable(int nameSize, int codeSize) {
    TableDef t{QStringLiteral("ランク"), {}, {}};
    t.fields = {{QStringLiteral("ID"), FieldType::Long, 0, true},
                {QStringLiteral("ランク名称"), FieldType::Text, nameSize},
                {QStringLiteral("略号"), FieldType::Text, codeSize}};
    t.indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true, true},
                 {QStringLiteral("ランク名称"), {QStringLiteral("ランク名称")}, false, false}};
    return t;
}

} // namespace

class SchemaWidenTest : public DbFixture {
protected:
    static void SetUpTestSuite() {
        SchemaRegistry& r = SchemaRegistry::instance();
        r.registerTable(kKind, rankTable(100, 10));
        r.registerView(kKind, QStringLiteral("ランク一覧"), QStringLiteral("SELECT \"ランク名称\" FROM \"ランク\""));
    }
    int insert(const QString& name, const QString& code = QStringLiteral("A")) {
        return errorOf([&] {
            db.execute(QStringLiteral("INSERT INTO ランク (ランク名称, 略号, メモ) VALUES (?, ?, 'x')"), {name, code});
        });
    }
};

TEST_F(SchemaWidenTest, AnOlderFilesNarrowTextColumnIsWidenedWithItsRowsAndIndexes) {
    // The file as an earlier version made it: 50 characters, a longer code, a column of
    // its own and a view over the table.
    TableDef old = rankTable(50, 40);
    old.fields.append({QStringLiteral("メモ"), FieldType::Text, 20});
    db.createTable(old);
    db.connection()->exec(QStringLiteral("CREATE VIEW \"ランク一覧\" AS SELECT \"ランク名称\" FROM \"ランク\""));
    ASSERT_EQ(insert(QString(50, u'名')), 0);
    ASSERT_EQ(insert(QStringLiteral("二番")), 0);
    db.execute(QStringLiteral("DELETE FROM ランク WHERE ランク名称='二番'"));
    EXPECT_EQ(insert(QString(51, u'名')), int(dberr::FieldTooSmall));

    SchemaRegistry::instance().ensure(db, kKind);

    EXPECT_EQ(insert(QString(100, u'名')), 0);
    EXPECT_EQ(insert(QString(101, u'名')), int(dberr::FieldTooSmall));
    EXPECT_EQ(insert(QStringLiteral("三番"), QString(40, u'c')), 0) << "a narrower declaration leaves the column";
    const TableDef now = db.tableDef(QStringLiteral("ランク"));
    QStringList columns, indexes;
    for (const FieldDef& f : now.fields)
        columns << f.name + u':' + QString::number(f.size);
    for (const IndexDef& ix : now.indexes)
        indexes << ix.name;
    EXPECT_EQ(columns, (QStringList{QStringLiteral("ID:0"), QStringLiteral("ランク名称:100"), QStringLiteral("略号:40"), QStringLiteral("メモ:20")}));
    EXPECT_TRUE(indexes.contains(QStringLiteral("ランク名称"))) << indexes.join(u',').toStdString();
    // the old row, the AutoNumber going on past the deleted one, the view
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ID, ランク名称, メモ FROM ランク ORDER BY ID"),
                                         RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).toLong(), 1);
    EXPECT_EQ(rs.field(1).text(), QString(50, u'名'));
    EXPECT_EQ(rs.field(2).text(), QStringLiteral("x"));
    rs.moveNext();
    EXPECT_EQ(rs.field(0).toLong(), 3) << "2 was taken before and is not given again";
    rs.close();
    EXPECT_EQ(count(QStringLiteral("ランク一覧")), 3);

    // up to date: nothing to do the next time
    SchemaRegistry::instance().ensure(db, kKind);
    EXPECT_EQ(count(QStringLiteral("ランク")), 3);
}
