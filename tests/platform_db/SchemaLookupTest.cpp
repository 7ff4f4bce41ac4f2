// What the translator learns about a file's tables: which names of a statement are
// tables (asked for all of them at once), and table descriptions, which every handle of
// the process shares for a table of the same name and CREATE text, so a change of the
// table by any program is seen by the next handle; and translations, which a handle
// takes from another only where its schema answers the same.

#include <sqlite3.h>

#include "DbFixture.h"
#include "platform/db/Attach.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"

using namespace ldb;

namespace {

class SchemaLookupTest : public DbFixture {
protected:
    // Runs SQLite text on a handle of its own, as another program would.
    void runElsewhere(const QString& file, const QString& sql) {
        // This handle shares nothing with the ldb connections, so a change made here reaches them
        // only through the file itself. ASSERT_EQ returns from the function it stands in, which is
        // why the helper must stay void; it ends the helper alone, not the calling test.
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        // sqlite3_exec allocates the message, so it is freed with sqlite3_free; when there was no
        // error the pointer is null and the call does nothing.
        sqlite3_free(error);
        sqlite3_close(h);
    }
    QStringList fieldsOf(Database& d, const QString& table) {
        QStringList names;
        // Asking by SELECT * takes the names through translation and an opened recordset, the way
        // a program would meet them. The table name goes in without brackets, so only plain names
        // can be passed.
        Recordset rs = d.openRecordset(QStringLiteral("SELECT * FROM ") + table, RecordsetKind::Snapshot);
        for (int i = 0; i < rs.fieldCount(); ++i)
            names << rs.field(i).name();
        return names;
    }
};

// Names are looked up in every place a handle can see: its own file, an attached file and the TEMP
// schema. The expected answers are written out, so the list form and the single form cannot pass
// by being wrong in the same way.
TEST_F(SchemaLookupTest, TheNamesOfAStatementAreAnsweredAtOnceAsOneByOne) {
    const QString otherPath = folder.path(QStringLiteral("db\\Other.mdb"));
    Database other = Engine::instance().createDatabase(otherPath);
    other.connection()->exec(QStringLiteral("CREATE TABLE 添付先 (番号 INTEGER)"));
    other.connection()->schemaChanged();
    db.connection()->exec(QStringLiteral("CREATE TABLE Abc (x INTEGER)"));
    db.connection()->exec(QStringLiteral("CREATE TABLE Ｚ表 (x INTEGER)"));
    db.connection()->exec(QStringLiteral("CREATE VIEW Q_v AS SELECT * FROM 区分"));
    db.connection()->schemaChanged();
    db.close();

    Database d = open();
    attachDatabase(d, other, QStringLiteral("otherdb"));
    d.connection()->exec(QStringLiteral("CREATE TEMP TABLE 一時表 (x INTEGER)"));
    d.connection()->exec(QStringLiteral("CREATE TEMP VIEW 一時ビュー AS SELECT 1 AS x"));
    // The TEMP objects were made with raw exec, so the connection is told that its schema changed
    // before it is asked about any name.
    d.connection()->schemaChanged();
    // A view of the file counts as a table (q_V finds Q_v), a TEMP view does not, and a TEMP table
    // and a table of the attached file do. A name that merely begins like a table, as 配信顧客リスト2
    // does, and the empty name are answered false.
    const struct {
        const char* name;
        bool table;
    } cases[] = {
        {"配信顧客リスト", true}, {"区分", true},       {"ABC", true},         {"aBc", true},
        {"Ａｂｃ", false},        {"q_V", true},        {"一時表", true},      {"一時ビュー", false},
        {"添付先", true},         {"氏名", false},      {"配信顧客リスト2", false}, {"", false},
        {"ｚ表", false},          {"Ｚ表", true},  // SQLite folds only ASCII letters
    };
    QStringList names;
    for (const auto& c : cases)
        names << QString::fromUtf8(c.name);
    const QList<bool> atOnce = d.connection()->hasTables(names);
    // An assertion rather than an expectation, because the loop below indexes atOnce by the
    // position of the name; a shorter list would be read past its end.
    ASSERT_EQ(atOnce.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        EXPECT_EQ(atOnce[i], cases[i].table) << names[i].toStdString();
        EXPECT_EQ(d.connection()->hasTable(names[i]), cases[i].table) << names[i].toStdString();
    }
    // Once described, a table is known without a question: the answers stay those of hasTable.
    const QList<bool> again = d.connection()->hasTables(names);
    for (qsizetype i = 0; i < names.size(); ++i)
        EXPECT_EQ(again[i], d.connection()->hasTable(names[i])) << names[i].toStdString();
    detachDatabase(d, QStringLiteral("otherdb"));
    d.close();
    other.close();
    // The fixture's handle was closed above so that d could start anew; it gets an open one again
    // here.
    db = open();
}

// A and B hold a table of the same name with different columns, so a description found by name
// alone would give one file the columns of the other.
TEST_F(SchemaLookupTest, ANewHandleDescribesATableAsItsFileHasItNow) {
    const QString pathA = folder.path(QStringLiteral("db\\A.mdb"));
    const QString pathB = folder.path(QStringLiteral("db\\B.mdb"));
    for (const QString& p : {pathA, pathB})
        Engine::instance().createDatabase(p).close();
    runElsewhere(pathA, QStringLiteral("CREATE TABLE 物件 (番号 INTEGER, 名称 TEXT)"));
    runElsewhere(pathB, QStringLiteral("CREATE TABLE 物件 (番号 INTEGER, 賃料 REAL)"));

    // The fourth step brings back the CREATE text of the first, and the fifth gives A exactly the
    // text B has, so descriptions known from before come up again after others were in use. The
    // steps build on each other: the RENAME needs the 名称 of the step before, and their order
    // matters.
    const struct {
        const char* change;  // run on A while no handle has it open
        QStringList fields;  // what the next handle of A gives
    } steps[] = {
        {"", {"番号", "名称"}},
        {"ALTER TABLE 物件 ADD COLUMN 住所 TEXT", {"番号", "名称", "住所"}},
        {"ALTER TABLE 物件 RENAME COLUMN 名称 TO 物件名", {"番号", "物件名", "住所"}},
        {"DROP TABLE 物件; CREATE TABLE 物件 (番号 INTEGER, 名称 TEXT)", {"番号", "名称"}},
        {"DROP TABLE 物件; CREATE TABLE 物件 (番号 INTEGER, 賃料 REAL)", {"番号", "賃料"}},
    };
    for (const auto& step : steps) {
        // The first step has an empty text and runs nothing, which shows A as it was created.
        if (*step.change)
            runElsewhere(pathA, QString::fromUtf8(step.change));
        Database a = Engine::instance().defaultWorkspace().openDatabase(pathA);
        Database b = Engine::instance().defaultWorkspace().openDatabase(pathB);
        EXPECT_EQ(fieldsOf(a, QStringLiteral("物件")), step.fields) << step.change;
        // B is never altered in these steps, so its columns must stay 番号 and 賃料 whatever was
        // described for A.
        EXPECT_EQ(fieldsOf(b, QStringLiteral("物件")), (QStringList{"番号", "賃料"})) << step.change;
        // The same question put to the connection directly, without a recordset, so that both
        // routes to the columns are held to the step.
        const QStringList declared = [&] {
            QStringList names;
            for (const ColumnInfo& c : a.connection()->columns(u"物件"))
                names << c.name;
            return names;
        }();
        EXPECT_EQ(declared, step.fields) << step.change;
        b.close();
        a.close();
    }
    // The type of a column comes from the file it is in.
    Database a = Engine::instance().defaultWorkspace().openDatabase(pathA);
    Database b = Engine::instance().defaultWorkspace().openDatabase(pathB);
    // Unlike in the steps above, both handles are open while the tables are made, so each has to
    // be told by schemaChanged before it is asked.
    runElsewhere(pathB, QStringLiteral("CREATE TABLE 区分表 (コード TEXT)"));
    runElsewhere(pathA, QStringLiteral("CREATE TABLE 区分表 (コード INTEGER)"));
    b.connection()->schemaChanged();
    a.connection()->schemaChanged();
    // Table and column names agree here and only the declared type differs: TEXT must give Text
    // for B, and INTEGER must give Long for A although B's table of that name was described first.
    EXPECT_EQ(b.connection()->columns(u"区分表").value(0).type, FieldType::Text);
    EXPECT_EQ(a.connection()->columns(u"区分表").value(0).type, FieldType::Long);
    a.close();
    b.close();
}

// Properties such as Description belong to the file's table and are not part of its CREATE text.
// Two tables with equal text may therefore still differ in them, and a TEMP table must neither
// show the file table's properties nor cause them to be lost.
TEST_F(SchemaLookupTest, ATempTableWithTheFileTablesTextKeepsTheFileTablesProperties) {
    FieldDef described{QStringLiteral("区分名"), FieldType::Text, 255};
    described.properties.insert(QStringLiteral("Description"), QStringLiteral("名前"));
    db.createTable(TableDef{QStringLiteral("抜取"), {FieldDef{QStringLiteral("番号"), FieldType::Long}, described}, {}});
    QString text;
    {
        // The block ends the recordset before db.close() below.
        Recordset rs = db.openRecordset(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='抜取'"), RecordsetKind::Snapshot);
        text = rs.field(0).text();
    }
    // The replace further down cuts the first 12 characters, exactly the length of "CREATE TABLE";
    // any other beginning would leave a broken statement.
    ASSERT_TRUE(text.startsWith(QStringLiteral("CREATE TABLE")));
    db.close();
    {
        // A handle that described a TEMP table of the very same text.
        Database d = open();
        // SQLite keeps the text of a TEMP table without the word TEMP, so the stored texts of both
        // tables come out equal.
        d.connection()->exec(text.replace(0, 12, QStringLiteral("CREATE TEMP TABLE")));
        d.connection()->schemaChanged();
        // SQLite resolves an unqualified name in the TEMP schema first, so on this handle the
        // file's table is hidden.
        EXPECT_TRUE(d.connection()->table(u"抜取")->isTemp);
        EXPECT_EQ(d.tableDef(QStringLiteral("抜取")).fields.value(1).properties.value(QStringLiteral("Description")), QVariant());
        d.close();
    }
    // The TEMP table went with its handle. The next one must find the file's table, Description
    // included, although the last table described under this name and text was a TEMP one.
    db = open();
    EXPECT_FALSE(db.connection()->table(u"抜取")->isTemp);
    EXPECT_EQ(db.tableDef(QStringLiteral("抜取")).fields.value(1).properties.value(QStringLiteral("Description")).toString(),
              QStringLiteral("名前"));
}

// A translation as text, every field of it.
std::string shown(const Translation& t) {
    QString out = t.sql + QStringLiteral(" | ") + QString::number(int(t.kind)) + QStringLiteral(" | ") + t.intoTable +
                  QStringLiteral(" | ") + t.targetTable;
    for (const ColumnHint& h : t.hints)
        out += QStringLiteral(" | %1 %2 %3 %4 %5").arg(h.name).arg(int(h.type)).arg(h.size).arg(h.table).arg(h.typeKnown);
    return out.toStdString();
}

// Files 1 and 6 have equal schemas, so a translation may pass between them. The others each differ
// in one respect: column types swapped, 物件 as a view, a table named like the column 名称, no 物件 at
// all, a size of 40 instead of 20, or a TEMP table hiding the file's.
TEST_F(SchemaLookupTest, AHandleTranslatesAsItsOwnSchemaDemandsWhateverOthersTranslated) {
    // The same statements on handles of files whose tables differ, some alike: each
    // handle's translation equals the translation made afresh from its own schema.
    const char* const schemas[] = {
        "CREATE TABLE 物件 (番号 INTEGER, 名称 VARCHAR(20))",
        "CREATE TABLE 物件 (番号 VARCHAR(10), 名称 INTEGER)",
        "CREATE TABLE 元 (番号 INTEGER, 名称 VARCHAR(20)); CREATE VIEW 物件 AS SELECT * FROM 元",
        "CREATE TABLE 物件 (番号 INTEGER, 名称 VARCHAR(20)); CREATE TABLE 名称 (番号 INTEGER)",
        "CREATE TABLE 他 (番号 INTEGER)",
        "CREATE TABLE 物件 (番号 INTEGER, 名称 VARCHAR(20))",
        "CREATE TABLE 物件 (番号 INTEGER, 名称 VARCHAR(40))",
        "CREATE TABLE 物件 (番号 INTEGER, 名称 VARCHAR(20)); CREATE TEMP TABLE 物件 (番号 DOUBLE, 名称 VARCHAR(5))",
    };
    const char* const statements[] = {
        "SELECT 番号, 名称 FROM 物件",
        "SELECT 名称 + '様' AS 宛名, 番号 + 1 AS 次 FROM 物件 WHERE 名称 LIKE '山*' ORDER BY 番号",
        "SELECT * FROM 物件",
        "SELECT x.名称 FROM 物件 AS x",
        "INSERT INTO 物件 (番号, 名称) VALUES (1, '一')",
        "UPDATE 物件 SET 名称 = 名称 & '号' WHERE 番号 = 2",
    };
    int n = 0;
    for (const char* schema : schemas) {
        const QString file = folder.path(QStringLiteral("db\S%1.mdb").arg(++n));
        Engine::instance().createDatabase(file).close();
        const QString ddl = QString::fromUtf8(schema);
        // Only the last schema has this part; for the others indexOf gives -1 and the whole text
        // is run.
        const qsizetype temp = ddl.indexOf(QStringLiteral("; CREATE TEMP"));
        runElsewhere(file, temp < 0 ? ddl : ddl.left(temp));
        Database d = Engine::instance().defaultWorkspace().openDatabase(file);
        if (temp >= 0) {
            // A TEMP table exists only on the connection that made it, so this part must run on d
            // itself. The +2 skips the semicolon and the blank.
            d.connection()->exec(ddl.mid(temp + 2));
            d.connection()->schemaChanged();
        }
        for (const char* text : statements) {
            const QString jet = QString::fromUtf8(text);
            std::string afresh, taken;
            try {
                // Translated directly from the schema of d, this is the measure for the result of
                // translate() below.
                afresh = shown(translateJetSql(jet, *d.connection()));
            } catch (const DbError& e) {
                // A failure is turned into text too, so a statement that cannot be translated must
                // fail on both routes with the same number.
                afresh = "error " + std::to_string(e.number());
            }
            try {
                taken = shown(*d.connection()->translate(jet));
            } catch (const DbError& e) {
                taken = "error " + std::to_string(e.number());
            }
            EXPECT_EQ(taken, afresh) << schema << " / " << text;
        }
        d.close();
    }
}

} // namespace
