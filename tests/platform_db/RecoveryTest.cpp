// Recovery of a damaged file: the new file is built from the schema registry and
// from table definitions checked to be one CREATE TABLE each; nothing else stored in
// the damaged file runs, and the new file keeps its password verifier.
#include <sqlite3.h>

#include "DbFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/DatabaseRecovery.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"

namespace {

const QString kKind = QStringLiteral("recoverytest");
const QString kPassword = QStringLiteral("secret");

// The registry is one object for the whole process, while SetUp calls this before each test.
// Initialising the static through a lambda makes the registrations run on the first call only.
void declareTables() {
    static const bool done = [] {
        ldb::SchemaRegistry& r = ldb::SchemaRegistry::instance();
        r.registerTable(kKind, {QStringLiteral("Known"),
                                {{QStringLiteral("ID"), ldb::FieldType::Long}, {QStringLiteral("Name"), ldb::FieldType::Text, 20}},
                                {{QStringLiteral("PrimaryKey"), {QStringLiteral("ID")}, true, true}}});
        // A one-row counter table that a new file starts with.
        r.registerTable(kKind, {QStringLiteral("Counter"),
                                {{QStringLiteral("Next"), ldb::FieldType::Long, 0, false, true, false, 1}}, {}});
        // The empty map names no column, so the seeded row takes whatever the definition gives
        // Next rather than a value set here.
        r.registerSeedRows(kKind, QStringLiteral("Counter"), {QVariantMap()});
        // The closing true marks a table that exists once per suffix. With the suffixes SetUp
        // passes to ensure, this one definition yields both PerStore and PerStore2.
        r.registerTable(kKind, {QStringLiteral("PerStore"),
                                {{QStringLiteral("No"), ldb::FieldType::Long}, {QStringLiteral("Memo"), ldb::FieldType::Text, 50}},
                                {}},
                        true);
        return true;
    }();
    (void)done;
}

class RecoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        declareTables();
        QDir().mkpath(folder.path(QStringLiteral("db")));
        src = folder.path(QStringLiteral("db\\Damaged.mdb"));
        dst = folder.path(QStringLiteral("db\\Recovered.mdb"));
        ldb::Database db = ldb::Engine::instance().createDatabase(src, QStringLiteral(";pwd=") + kPassword);
        // The list holds the suffixes: the empty one creates PerStore and "2" creates PerStore2.
        // Known and Counter are created once, without a suffix.
        ldb::SchemaRegistry::instance().ensure(db, kKind, {QString(), QStringLiteral("2")});
        // Other is deliberately absent from the registry, so its definition can come only from the
        // text stored in the damaged file. Its size of 30 and its refusal of zero-length text are
        // what expectIntact(true) looks for afterwards.
        ldb::TableDef other{QStringLiteral("Other"), {}, {}};
        other.fields = {{QStringLiteral("ID"), ldb::FieldType::Long}, {QStringLiteral("Memo"), ldb::FieldType::Text, 30, false, false}};
        db.createTable(other);
        for (int i = 1; i <= 40; ++i) {
            db.execute(QStringLiteral("INSERT INTO Known (ID, Name) VALUES (?, ?)"), {i, QStringLiteral("名%1").arg(i)});
            db.execute(QStringLiteral("INSERT INTO Other (ID, Memo) VALUES (?, ?)"), {i, QStringLiteral("メモ%1").arg(i)});
            db.execute(QStringLiteral("INSERT INTO PerStore2 (No, Memo) VALUES (?, ?)"), {i, QStringLiteral("店%1").arg(i)});
        }
        // There is no WHERE because the table holds just the seeded row. The value 57 lets
        // expectIntact tell this row from one freshly seeded in the new file.
        db.execute(QStringLiteral("UPDATE Counter SET Next = 57"));
        // The tests go on to read, patch and truncate this file through other handles, so the
        // layer's own handle has to be gone first.
        db.close();
    }

    // The stored text of a table, as SQLite keeps it in the file.
    QString storedText(const QString& table) {
        sqlite3* raw = nullptr;
        sqlite3_open_v2(QFile::encodeName(src).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(raw, "SELECT sql FROM sqlite_master WHERE name=?1", -1, &s, nullptr);
        const QByteArray n = table.toUtf8();
        sqlite3_bind_text(s, 1, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        QString text;
        // A name that is not in the file leaves the result a null string. The column text belongs
        // to the statement, so it is copied into a QString before the finalize below.
        if (sqlite3_step(s) == SQLITE_ROW)
            text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        sqlite3_close_v2(raw);
        return text;
    }

    // Replaces the stored text of a table, as a damaged or crafted file may hold it.
    void setStoredText(const QString& table, const QString& text) {
        sqlite3* raw = nullptr;
        // The ASSERT macros return from the function they stand in, so this helper has to return
        // void.
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(src).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // SQLite refuses ordinary UPDATEs of sqlite_master until this is switched on. The setting
        // belongs to one connection, which is why the change is made on a raw handle here.
        ASSERT_EQ(sqlite3_exec(raw, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(raw, "UPDATE sqlite_master SET sql=?1 WHERE name=?2", -1, &s, nullptr), SQLITE_OK);
        const QByteArray t = text.toUtf8(), n = table.toUtf8();
        sqlite3_bind_text(s, 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, n.constData(), int(n.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
        // A name that matched nothing would still end in SQLITE_DONE, and the case would then
        // recover an unaltered file and prove nothing.
        EXPECT_EQ(sqlite3_changes(raw), 1);
        sqlite3_finalize(s);
        sqlite3_close_v2(raw);
    }

    // The table name is pasted into the SQL unquoted. COUNT(*) yields one row even for an empty
    // table, so the field is read without an eof check.
    qint64 count(ldb::Database& db, const QString& table) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table, ldb::RecordsetKind::Snapshot);
        return rs.field(0).toLong();
    }

    // The recovered file: its verifier refuses a wrong password, every table and row
    // of the damaged file is there, and nothing else.
    void expectIntact(bool otherKeepsItsChecks) {
        ldb::Workspace& ws = ldb::Engine::instance().defaultWorkspace();
        EXPECT_EQ(errorOf([&] { ws.openDatabase(dst, false, false, QStringLiteral(";pwd=wrong")); }), ldb::dberr::BadPassword);
        // Leaving the password out must fail just as a wrong one does; a new file that had lost
        // its verifier would open here.
        EXPECT_EQ(errorOf([&] { ws.openDatabase(dst); }), ldb::dberr::BadPassword);
        ldb::Database db = ws.openDatabase(dst, false, false, QStringLiteral(";pwd=") + kPassword);
        QStringList names;
        for (const ldb::TableDefInfo& t : db.tableDefs())
            names << t.name;
        // Comparing the whole joined list catches a lost table as well as an added one, such as
        // the Injected table that one of the altered texts tries to create.
        EXPECT_EQ(names.join(u','), QStringLiteral("Counter,Known,Other,PerStore,PerStore2"));
        EXPECT_TRUE(db.queryDefs().isEmpty());
        EXPECT_EQ(count(db, QStringLiteral("Known")), 40);
        EXPECT_EQ(count(db, QStringLiteral("Other")), 40);
        EXPECT_EQ(count(db, QStringLiteral("PerStore2")), 40);
        // The counter row of the damaged file, not a second one of a new file.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Next FROM Counter"), ldb::RecordsetKind::Snapshot);
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.field(0).toLong(), 57);
        rs.moveNext();
        EXPECT_TRUE(rs.eof());
        rs.close();
        // The per-store table is the registry's (its text size), not the stored text's.
        EXPECT_EQ(db.tableDef(QStringLiteral("PerStore2")).fields.value(1).size, 50);
        const ldb::TableDef other = db.tableDef(QStringLiteral("Other"));
        // This is an ASSERT because the lines below index fields[1], which must exist.
        ASSERT_EQ(other.fields.size(), 2);
        EXPECT_EQ(other.fields[1].name, QStringLiteral("Memo"));
        // The registry knows nothing of Other, so its size and zero-length rule live only in the
        // stored text. The test that alters stored texts passes false, and then only the column
        // count, the name and the rows are required.
        if (otherKeepsItsChecks) {
            EXPECT_FALSE(other.fields[1].allowZeroLength);
            EXPECT_EQ(other.fields[1].size, 30);
        }
        db.close();
    }

    TempAppFolder folder;
    QString src;
    QString dst;
};

// The baseline: the source is left as SetUp built it, so no table may be reported damaged and
// Other must come through with its size and zero-length rule.
TEST_F(RecoveryTest, AStoredDefinitionOfOneCreateTableIsKept) {
    const ldb::RecoveryReport report = ldb::recoverDatabase(src, dst, kPassword, kKind);
    EXPECT_FALSE(report.unreadable);
    EXPECT_EQ(report.damagedTables, 0);
    expectIntact(true);
}

TEST_F(RecoveryTest, StoredTextBeyondOneCreateTableNeverRuns) {
    struct Case {
        const char* table;
        QString text;  // %1: the table's own stored text
    } cases[] = {
        {"Other", QStringLiteral("%1; DELETE FROM _meta_db; CREATE TABLE Injected(x)")},
        {"Other", QStringLiteral("%1 /* note */; DROP TABLE Known")},
        {"Other", QStringLiteral("%1;CREATE TRIGGER Injected AFTER INSERT ON Known BEGIN DELETE FROM _meta_db; END")},
        {"Other", QStringLiteral("CREATE TABLE Other (ID INTEGER, Memo \"x\"\")\")")},
        {"PerStore2", QStringLiteral("%1; DELETE FROM _meta_db")},
        {"PerStore2", QStringLiteral("CREATE TABLE PerStore2 (No INTEGER, Memo TEXT)")},
        {"Known", QStringLiteral("%1; UPDATE _meta_db SET value='x'")},
    };
    // The bytes of the source before any case touches it. They are written back after each case,
    // so the altered texts never pile up.
    const QByteArray clean = [&] {
        QFile f(src);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    for (const Case& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        // A text with %1 extends the definition the file really holds, for example Other's own
        // CREATE TABLE followed by "; DROP TABLE Known". A text without it replaces the definition
        // completely.
        const QString text = c.text.contains(QStringLiteral("%1")) ? c.text.arg(storedText(table)) : c.text;
        SCOPED_TRACE(text.toStdString());
        setStoredText(table, text);
        ldb::recoverDatabase(src, dst, kPassword, kKind);
        expectIntact(false);
        // The next case recovers to the same path and has to start without a file there.
        ASSERT_TRUE(QFile::remove(dst));
        QFile f(src);
        // Truncate matters if the file grew during a case, as old pages would otherwise remain
        // after the restored bytes. f closes at the end of the loop body, before the next case
        // opens the source.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(clean);
    }
}

} // namespace

TEST_F(RecoveryTest, HandlesOfTheLayerCannotRewriteTheSchemaTable) {
    ldb::Database db =
        ldb::Engine::instance().defaultWorkspace().openDatabase(src, false, false, QStringLiteral(";pwd=") + kPassword);
    sqlite3* h = db.connection()->handle();
    int on = 0;
    // Passing -1 leaves the setting unchanged and only reports its current value in on.
    sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, -1, &on);
    EXPECT_EQ(on, 1);
    // The result is ignored on purpose: what counts is whether the UPDATE that follows is refused.
    sqlite3_exec(h, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    EXPECT_NE(sqlite3_exec(h, "UPDATE sqlite_master SET sql='CREATE TABLE Other(x)' WHERE name='Other'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    db.close();
    // Read back through a separate handle. The 20 characters are exactly CREATE TABLE "Other" with
    // its quotes; the attempted text has no quotes and would differ at the first of them.
    EXPECT_EQ(storedText(QStringLiteral("Other")).left(20), QStringLiteral("CREATE TABLE \"Other\""));
}
