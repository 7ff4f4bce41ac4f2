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

// An AutoNumber key declared since a file was made: SQLite adds no key column, so the
// table is copied into one with the key first, its rows numbered in table order, every
// other column, index, trigger and view kept. A table that has a column of the key's
// name already (an earlier build added it plainly) stays as it is.
TEST_F(SchemaWidenTest, AKeyDeclaredSinceIsBuiltInWithTheRowsNumberedInTableOrder) {
    const QString kind = QStringLiteral("key-test");
    TableDef declared{QStringLiteral("特典"),
                      {{QStringLiteral("ID"), FieldType::Long, 0, true},
                       {QStringLiteral("区分"), FieldType::Integer},
                       {QStringLiteral("名称"), FieldType::Text, 50}},
                      {{QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true, true},
                       {QStringLiteral("区分"), {QStringLiteral("区分")}, false, false}}};
    SchemaRegistry::instance().registerTable(kind, declared);
    struct Case {
        const char* what;
        QString create;
        QStringList columns;
        QStringList rows;
    };
    const Case cases[] = {
        {"no key", QStringLiteral("CREATE TABLE \"特典\" (\"区分\" SMALLINT, \"名称\" VARCHAR(50))"),
         {QStringLiteral("ID"), QStringLiteral("区分"), QStringLiteral("名称")},
         {QStringLiteral("1|2|b"), QStringLiteral("2|1|<null>"), QStringLiteral("3|1|a"), QStringLiteral("4|5|x")}},
        {"a plain ID of an earlier build", QStringLiteral("CREATE TABLE \"特典\" (\"区分\" SMALLINT, \"名称\" VARCHAR(50), \"ID\" INTEGER)"),
         {QStringLiteral("区分"), QStringLiteral("名称"), QStringLiteral("ID")},
         {QStringLiteral("2|b|<null>"), QStringLiteral("1|<null>|<null>"), QStringLiteral("1|a|<null>"), QStringLiteral("5|x|<null>")}},
    };
    int n = 0;
    for (const Case& c : cases) {
        db.close();
        path = folder.path(QStringLiteral("db\\Key%1.mdb").arg(++n));
        db = Engine::instance().createDatabase(path, {}, QStringLiteral("ja-JP"));
        Connection& conn = *db.connection();
        conn.exec(c.create);
        conn.exec(QStringLiteral("CREATE INDEX \"特典.区分\" ON \"特典\" (\"区分\")"));
        conn.exec(QStringLiteral("CREATE TABLE \"記録\" (\"名称\" VARCHAR(50))"));
        conn.exec(QStringLiteral("CREATE TRIGGER \"特典記録\" AFTER INSERT ON \"特典\" BEGIN "
                                 "INSERT INTO \"記録\" VALUES (NEW.\"名称\"); END"));
        conn.exec(QStringLiteral("CREATE VIEW \"特典一覧\" AS SELECT \"名称\" FROM \"特典\""));
        conn.schemaChanged();
        db.execute(QStringLiteral("INSERT INTO 特典 (区分, 名称) VALUES (2, 'b')"));
        db.execute(QStringLiteral("INSERT INTO 特典 (区分, 名称) VALUES (1, Null)"));
        db.execute(QStringLiteral("INSERT INTO 特典 (区分, 名称) VALUES (1, 'a')"));

        SchemaRegistry::instance().ensure(db, kind);

        db.execute(QStringLiteral("INSERT INTO 特典 (区分, 名称) VALUES (5, 'x')"));
        QStringList columns, indexes;
        const TableDef now = db.tableDef(QStringLiteral("特典"));
        for (const FieldDef& f : now.fields)
            columns << f.name;
        for (const IndexDef& ix : now.indexes)
            indexes << ix.name;
        EXPECT_EQ(columns, c.columns) << c.what;
        EXPECT_TRUE(indexes.contains(QStringLiteral("区分"))) << c.what << indexes.join(u',').toStdString();
        QStringList rows;
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 特典"), RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList values;
            for (int i = 0; i < rs.fieldCount(); ++i)
                values << (rs.field(i).isNull() ? QStringLiteral("<null>") : rs.field(i).text());
            rows << values.join(u'|');
        }
        rs.close();
        EXPECT_EQ(rows, c.rows) << c.what;
        EXPECT_EQ(count(QStringLiteral("記録")), 4) << c.what << ": the trigger fires still";
        EXPECT_EQ(count(QStringLiteral("特典一覧")), 4) << c.what;
    }
}
