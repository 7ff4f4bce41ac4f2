/*
 * Runs recordsets, workspace transactions, whole-file operations and table definitions against a
 * real database file and checks the values and error numbers a caller sees. Tests work on the
 * fixture's open handle db and its file path, and use errorOf to turn a thrown error into its
 * number, 0 meaning none. Engine settings and the default workspace are shared between tests, so a
 * test that changes them puts them back. The binary also serves as its own second process: a
 * static object near the middle takes over at start-up when an environment variable names a file
 * to lock.
 */
#include <QCoreApplication>
#include <cmath>
#include <cstring>
#include <QProcess>
#include <sys/file.h>
#include <unistd.h>
#include <QThread>
#include <algorithm>
#include <thread>
#include <sqlite3.h>

#include "DbFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/FieldBytes.h"
#include "platform/db/ValueConversion.h"

using namespace ldb;

// The number is drawn by addNew, not by update, so it can be read while the row is still being
// filled in. Cancelling does not give it back: 1 is stored, 2 is dropped, 3 is stored, and the
// check finds 1 and 3.
TEST_F(DbFixture, AddNewGivesTheAutoNumberBeforeUpdateAndCancelLeavesOnlyAGap) {
    Recordset rs = db.openRecordset(QStringLiteral("配信顧客リスト"));
    rs.addNew();
    const qint64 first = rs[u"顧客リストID"].toLong();
    EXPECT_EQ(first, 1);
    rs[u"顧客番号"] = 10;
    rs[u"氏名"] = QStringLiteral("山田");
    rs.update();
    rs.addNew();
    EXPECT_EQ(rs[u"顧客リストID"].toLong(), 2);
    rs.cancelUpdate();
    rs.addNew();
    EXPECT_EQ(rs[u"顧客リストID"].toLong(), 3);
    rs[u"顧客番号"] = 11;
    rs.update();
    Recordset check = db.openRecordset(QStringLiteral("SELECT 顧客リストID, 削除フラグ FROM 配信顧客リスト ORDER BY 顧客リストID"),
                                       RecordsetKind::Snapshot);
    ASSERT_EQ(check.recordCount(), 2);
    EXPECT_EQ(check[u"顧客リストID"].toLong(), 1);
    EXPECT_EQ(check[u"削除フラグ"].value(), QVariant(false));  // the default
    check.moveNext();
    EXPECT_EQ(check[u"顧客リストID"].toLong(), 3);
}

// Writes loosely typed values and reads them back twice: through expressions, which show the
// stored form, and through the fields, which convert it.
TEST_F(DbFixture, StoredFormsOfBooleansDatesAndCurrency) {
    Recordset rs = db.openRecordset(QStringLiteral("配信顧客リスト"));
    rs.addNew();
    rs[u"顧客番号"] = 1;
    rs[u"削除フラグ"] = 5;
    rs[u"更新日時"] = QStringLiteral("2016/6/14 9:05");
    rs[u"金額"] = 1.234567;
    rs.update();
    // Adding 0 or joining an empty text makes computed columns, so the field's own conversion does
    // not apply. The 5 given to the Boolean shows as -1, the date as a padded text with seconds,
    // and 1.234567 rounded to four decimals as 1.2346.
    Recordset raw = db.openRecordset(QStringLiteral("SELECT 削除フラグ + 0 AS f, 更新日時 & '' AS d, 金額 + 0 AS m FROM 配信顧客リスト"),
                                     RecordsetKind::Snapshot);
    EXPECT_EQ(raw[u"f"].toLong(), -1);
    EXPECT_EQ(raw[u"d"].text(), QStringLiteral("2016/06/14 09:05:00"));
    EXPECT_DOUBLE_EQ(raw[u"m"].toDouble(), 1.2346);
    // The table was empty when rs was opened, so the added row has to be made current before its
    // fields are read.
    rs.moveFirst();
    EXPECT_EQ(rs[u"削除フラグ"].value(), QVariant(true));
    EXPECT_EQ(rs[u"更新日時"].value().toDateTime(), QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
    EXPECT_EQ(rs[u"削除フラグ"].type(), FieldType::Boolean);
    // The declared size, not the length of a value: this row's name was never set.
    EXPECT_EQ(rs[u"氏名"].size(), 20);
}

// Fields and SQL statements apply the same checks: 3421 for a value that does not convert to the
// column's type, 3163 for a text longer than the column.
TEST_F(DbFixture, TypeAndSizeAreEnforcedOnFieldsAndInSql) {
    Recordset rs = db.openRecordset(QStringLiteral("配信顧客リスト"));
    rs.addNew();
    EXPECT_EQ(errorOf([&] { rs[u"顧客番号"] = QStringLiteral("abc"); }), 3421);
    EXPECT_EQ(errorOf([&] { rs[u"更新日時"] = QStringLiteral("いつか"); }), 3421);
    EXPECT_EQ(errorOf([&] { rs[u"氏名"] = QString(21, QLatin1Char('x')); }), 3163);
    // Size counts characters, not bytes: these 20 take 60 bytes in UTF-8 and still fit. The
    // refused assignments above have not ended the addNew, so the same row can be completed and
    // stored.
    rs[u"氏名"] = QString(20, QChar(u'あ'));
    // Blanks around a number are ignored; the count at the end finds the row as 42.
    rs[u"顧客番号"] = QStringLiteral(" 42 ");
    rs.update();
    EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("UPDATE 配信顧客リスト SET 顧客番号='abc'")); }), 3421);
    EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("UPDATE 配信顧客リスト SET 氏名='%1'").arg(QString(21, QLatin1Char('y')))); }), 3163);
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト WHERE 顧客番号=42")), 1);
}

// Callers branch on these numbers, so each failure must keep its own: 3022 for a duplicate in a
// unique index, 3011 for a missing table whether named in a SELECT or opened directly, 3061 for an
// unknown column, and 3065 for a SELECT given to execute.
TEST_F(DbFixture, ErrorNumbersOfCommonFailures) {
    addCustomers(1);
    EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号) VALUES (1)")); }), 3022);
    EXPECT_EQ(errorOf([&] { db.openRecordset(QStringLiteral("SELECT * FROM 無いテーブル")); }), 3011);
    EXPECT_EQ(errorOf([&] { db.openRecordset(QStringLiteral("無いテーブル")); }), 3011);
    EXPECT_EQ(errorOf([&] { db.openRecordset(QStringLiteral("SELECT 無い列 FROM 配信顧客リスト")); }), 3061);
    EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("SELECT * FROM 配信顧客リスト")); }), 3065);
    Recordset rs = db.openRecordset(QStringLiteral("配信顧客リスト"));
    // A field can be assigned only between addNew or edit and update; outside that it is 3020.
    EXPECT_EQ(errorOf([&] { rs[u"氏名"] = QStringLiteral("x"); }), 3020);
    // With a single row, the first move past it is legal and sets eof. Only a further move, or
    // reading a field there, raises 3021.
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(errorOf([&] { rs.moveNext(); }), 3021);
    EXPECT_EQ(errorOf([&] { rs[u"氏名"].text(); }), 3021);
    // The name is looked up before any row is needed, so an unknown field gives 3265 even at eof.
    EXPECT_EQ(errorOf([&] { rs[u"無い"]; }), 3265);
    rs.close();
    EXPECT_EQ(errorOf([&] { rs.eof(); }), 3420);
}

// A row can be written only if it maps to one row of one table. A join, DISTINCT, GROUP BY and a
// purely computed column each break that, and both edit and addNew then give 3027.
TEST_F(DbFixture, OnlySingleTableRecordsetsAreUpdatable) {
    addCustomers(2);
    db.execute(QStringLiteral("INSERT INTO 区分 (区分ID, 区分名) VALUES (1, 'A')"));
    const char16_t* readOnly[] = {
        u"SELECT 配信顧客リスト.氏名, 区分.区分名 FROM 配信顧客リスト INNER JOIN 区分 ON 配信顧客リスト.顧客番号=区分.区分ID",
        u"SELECT DISTINCT 氏名 FROM 配信顧客リスト",
        u"SELECT 顧客番号 FROM 配信顧客リスト GROUP BY 顧客番号",
        u"SELECT 顧客番号 * 2 AS x FROM 配信顧客リスト",
    };
    for (const char16_t* sql : readOnly) {
        Recordset rs = db.openRecordset(QString::fromUtf16(sql));
        EXPECT_FALSE(rs.updatable()) << QString::fromUtf16(sql).toStdString();
        EXPECT_EQ(errorOf([&] { rs.edit(); }), 3027);
        EXPECT_EQ(errorOf([&] { rs.addNew(); }), 3027);
    }
    // An alias, a filter and a sort do not prevent writing. The key is not among the selected
    // columns either, and the value assigned to 名前 must reach the column 氏名.
    Recordset rs = db.openRecordset(QStringLiteral("SELECT 氏名 AS 名前 FROM 配信顧客リスト WHERE 顧客番号=2 ORDER BY 氏名"));
    ASSERT_TRUE(rs.updatable());
    rs.edit();
    rs[u"名前"] = QStringLiteral("変更");
    rs.update();
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト WHERE 氏名='変更' AND 顧客番号=2")), 1);
    // The kind counts as well as the source: a snapshot of a plain table is read-only too.
    Recordset snap = db.openRecordset(QStringLiteral("配信顧客リスト"), RecordsetKind::Snapshot);
    EXPECT_EQ(errorOf([&] { snap.edit(); }), 3027);
}

// deleteCurrent leaves the recordset standing on the deleted row, where reading a field gives
// 3167. The following moveNext goes to the next row without skipping one, so the usual
// delete-and-move loop removes all three.
TEST_F(DbFixture, DeleteWhileMovingDeletesEveryRow) {
    addCustomers(3);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 配信顧客リスト ORDER BY 顧客番号"));
    // Goes to the end and back before the count is checked, then starts the loop at the first row.
    rs.moveLast();
    rs.moveFirst();
    EXPECT_EQ(rs.recordCount(), 3);
    int deleted = 0;
    while (!rs.eof()) {
        rs.deleteCurrent();
        EXPECT_EQ(errorOf([&] { rs[u"氏名"].text(); }), 3167);
        ++deleted;
        rs.moveNext();
    }
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 0);
}

// A dynaset fixes which rows it holds when it opens but reads their contents later. Another
// handle's update therefore shows, while a row it deleted keeps its place and fails only when
// used.
TEST_F(DbFixture, DynasetSeesOtherWritersAndRowsTheyDeleted) {
    addCustomers(2);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 配信顧客リスト ORDER BY 顧客番号"));
    // A separate workspace, so that db2 is a handle of its own and not the one db already uses.
    auto other = Engine::instance().newWorkspace(QStringLiteral("other"));
    Database db2 = other->openDatabase(path);
    db2.execute(QStringLiteral("UPDATE 配信顧客リスト SET 氏名='新' WHERE 顧客番号=1"));
    db2.execute(QStringLiteral("DELETE FROM 配信顧客リスト WHERE 顧客番号=2"));
    EXPECT_EQ(rs[u"氏名"].text(), QStringLiteral("新"));
    rs.moveNext();
    // The deleted row still counts as a position: eof stays false, and reading or editing there
    // gives 3167.
    EXPECT_FALSE(rs.eof());
    EXPECT_EQ(errorOf([&] { rs[u"氏名"].text(); }), 3167);
    EXPECT_EQ(errorOf([&] { rs.edit(); }), 3167);
    db2.close();
}

// Rows come one at a time in a single pass. Going back gives 3219 and editing 3027.
TEST_F(DbFixture, ForwardOnlyStreamsAndRefusesToGoBack) {
    addCustomers(3);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号, 氏名 FROM 配信顧客リスト ORDER BY 顧客番号"),
                                    RecordsetKind::ForwardOnly);
    // Only checked to be above zero; callers should not rely on an exact total before the stream
    // has been read.
    EXPECT_GT(rs.recordCount(), 0);
    qint64 sum = 0;
    QStringList names;
    while (!rs.eof()) {
        sum += rs[u"顧客番号"].toLong();
        names << rs[u"氏名"].text();
        rs.moveNext();
    }
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(names, (QStringList{QStringLiteral("客1"), QStringLiteral("客2"), QStringLiteral("客3")}));
    EXPECT_EQ(errorOf([&] { rs.movePrevious(); }), 3219);
    EXPECT_EQ(errorOf([&] { rs.edit(); }), 3027);
    // A stream without rows must report both ends at once, since code tests either one to detect
    // an empty result.
    Recordset empty = db.openRecordset(QStringLiteral("SELECT * FROM 区分"), RecordsetKind::ForwardOnly);
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
}

// Existing rows are not loaded, so a table of two opens at eof with a count of 0. The AutoNumber
// still continues from the table, and the new row gets 3.
TEST_F(DbFixture, AppendOnlyLoadsNothingAndAdds) {
    addCustomers(2);
    Recordset rs = db.openRecordset(QStringLiteral("配信顧客リスト"), RecordsetKind::Dynaset, AppendOnly);
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    rs.addNew();
    EXPECT_EQ(rs[u"顧客リストID"].toLong(), 3);
    rs[u"顧客番号"] = 3;
    rs.update();
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 3);
}

// The parameter 2 selects customers 2 and 3. Adding 9 puts it at the end and raises the count from
// 2 to 3, but the current row remains customer 2, so a loop that adds rows does not lose its
// place.
TEST_F(DbFixture, UpdateKeepsTheCurrentRowAndBindsParameters) {
    addCustomers(3);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 配信顧客リスト WHERE 顧客番号>=? ORDER BY 顧客番号"),
                                    RecordsetKind::Dynaset, 0, {2});
    ASSERT_EQ(rs.recordCount(), 2);
    rs.addNew();
    rs[u"顧客番号"] = 9;
    rs.update();
    EXPECT_EQ(rs[u"顧客番号"].toLong(), 2);  // still the row that was current
    EXPECT_EQ(rs.recordCount(), 3);
    rs.moveLast();
    EXPECT_EQ(rs[u"顧客番号"].toLong(), 9);
}

// ---- transactions ----

TEST_F(DbFixture, WorkspaceTransactionCoversEveryHandleOnTheFile) {
    // The transaction belongs to the workspace, not to a handle. Handles opened after beginTrans
    // join it, and closing them does not commit their work: both rows are gone after the rollback.
    Workspace& ws = Engine::instance().defaultWorkspace();
    ws.beginTrans();
    Database a = open();
    Database b = open();
    a.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号) VALUES (1)"));
    Recordset rs = b.openRecordset(QStringLiteral("配信顧客リスト"));
    rs.addNew();
    rs[u"顧客番号"] = 2;
    rs.update();
    rs.close();
    a.close();
    b.close();
    ws.rollback();
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 0);

    ws.beginTrans();
    // The handle is a temporary, gone before commitTrans, and its row is still committed.
    open().execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号) VALUES (1)"));
    ws.commitTrans();
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 1);
    // No transaction is left at this point, so another commit gives 3034.
    EXPECT_EQ(errorOf([&] { ws.commitTrans(); }), 3034);
}

// Levels nest, and an inner commit only hands its work to the level outside it. Row 1 is written
// outside, row 2 is committed inside and row 3 is rolled back inside, which leaves two rows. The
// outer rollback then removes those as well and brings the depth to 0.
TEST_F(DbFixture, NestedCommitIsUndoneByOuterRollback) {
    Workspace& ws = Engine::instance().defaultWorkspace();
    ws.beginTrans();
    db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号) VALUES (1)"));
    ws.beginTrans();
    open().execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号) VALUES (2)"));
    ws.commitTrans();
    ws.beginTrans();
    db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号) VALUES (3)"));
    ws.rollback();  // inner level only
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 2);
    ws.rollback();
    EXPECT_EQ(ws.depth(), 0);
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 0);
}

// ---- files: passwords, damage, locks, compaction ----

TEST_F(DbFixture, PasswordsAreCheckedAndNeverShown) {
    const QString p = folder.path(QStringLiteral("db\\Pw.mdb"));
    Engine::instance().createDatabase(p, QStringLiteral(";pwd=s3cret")).close();
    auto& ws = Engine::instance().defaultWorkspace();
    // Caught by hand because the message matters as well as the number: the password that was
    // tried must not appear in a text that may be displayed or logged.
    try {
        ws.openDatabase(p, false, false, QStringLiteral(";pwd=wrong"));
        FAIL() << "opened with a wrong password";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), 3031);
        EXPECT_FALSE(e.description().contains(QLatin1String("wrong")));
    }
    EXPECT_EQ(errorOf([&] { ws.openDatabase(p); }), 3031);
    // Text in front of the pwd part of the connect string is accepted.
    EXPECT_EQ(errorOf([&] { ws.openDatabase(p, false, false, QStringLiteral("Access 2000;pwd=s3cret")).close(); }), 0);
    // A file without a password ignores one given.
    EXPECT_EQ(errorOf([&] { ws.openDatabase(path, false, false, QStringLiteral(";pwd=anything")).close(); }), 0);
    // Change it.
    Engine::instance().setPassword(p, QStringLiteral("s3cret"), QStringLiteral("neu"));
    // After the change the old password must fail and the new one must open the file.
    EXPECT_EQ(errorOf([&] { ws.openDatabase(p, false, false, QStringLiteral(";pwd=s3cret")); }), 3031);
    EXPECT_EQ(errorOf([&] { ws.openDatabase(p, false, false, QStringLiteral(";pwd=neu")).close(); }), 0);
}

// A file that exists but is no database gives 3343 from both opening and checking; a file that is
// not there gives 3024.
TEST_F(DbFixture, DamagedOrMissingFiles) {
    const QString garbage = folder.path(QStringLiteral("db\\garbage.mdb"));
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    auto& ws = Engine::instance().defaultWorkspace();
    EXPECT_EQ(errorOf([&] { ws.openDatabase(garbage); }), 3343);
    EXPECT_EQ(errorOf([&] { Engine::instance().checkDatabase(garbage); }), 3343);
    EXPECT_EQ(errorOf([&] { ws.openDatabase(folder.path(QStringLiteral("db\\none.mdb"))); }), 3024);
    // SQLite's plain open creates a file that is missing. A mistyped path must not leave an empty
    // database behind, so the file's absence is checked as well.
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("db\\none.mdb"))));
}

// Even this process's own open handle blocks compaction with 3045, and the refusal must come
// before the target file is created. Once db is closed the copy has all rows and all six fields.
TEST_F(DbFixture, CompactionIsRefusedWhileTheFileIsOpen) {
    addCustomers(5);
    const QString dst = folder.path(QStringLiteral("db\\Compact.mdb"));
    EXPECT_EQ(errorOf([&] { Engine::instance().compactDatabase(path, dst); }), 3045);
    EXPECT_FALSE(QFile::exists(dst));
    db.close();
    Engine::instance().compactDatabase(path, dst);
    Database c = Engine::instance().defaultWorkspace().openDatabase(dst);
    EXPECT_EQ(c.openRecordset(QStringLiteral("配信顧客リスト"), RecordsetKind::Snapshot).recordCount(), 5);
    EXPECT_EQ(c.tableDef(QStringLiteral("配信顧客リスト")).fields.size(), 6);
    c.close();
    // The target now exists and is not overwritten, which gives 3204.
    EXPECT_EQ(errorOf([&] { Engine::instance().compactDatabase(path, dst); }), 3204);
}

// Unlike compaction, a backup works while db is open, and the copy holds the rows added through
// that handle.
TEST_F(DbFixture, BackupCopiesAnOpenFile) {
    addCustomers(4);
    const QString dst = folder.path(QStringLiteral("db\\Backup.mdb"));
    Engine::instance().backupDatabase(path, dst);
    Database b = Engine::instance().defaultWorkspace().openDatabase(dst);
    EXPECT_EQ(b.openRecordset(QStringLiteral("配信顧客リスト"), RecordsetKind::Snapshot).recordCount(), 4);
    b.close();
}

// A second process holding the file's write lock (run by the test below).
namespace {
// The constructor runs before main each time the test binary starts. Normally the variable is
// unset and it returns at once; in the child process it takes the locks, waits, and exits without
// reaching main, so no test runs there.
struct LockHolder {
    LockHolder() {
        const QByteArray file = qgetenv("LDB_TEST_HOLD_LOCK");
        if (file.isEmpty())
            return;
        sqlite3* db = nullptr;
        sqlite3_open(file.constData(), &db);
        // Take the sidecar lock as a handle of the layer would, then the write lock.
        const QByteArray side = file.left(file.size() - 4) + ".ldb";
        // The sidecar has the database's name with its last four characters replaced: Name.mdb
        // gives Name.ldb. Append mode creates the file if needed without emptying it. It is never
        // closed here, because closing it would release the shared lock.
        FILE* lf = fopen(side.constData(), "a");
        if (lf)
            flock(fileno(lf), LOCK_SH);
        // The transaction is left open on purpose, so the lock lasts as long as the process and
        // the update is never committed.
        sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE 配信顧客リスト SET 氏名='lock';", nullptr, nullptr, nullptr);
        fputs("locked\n", stdout);
        // Output to a pipe is buffered in full, so without the flush the parent would wait for
        // this line until its timeout.
        fflush(stdout);
        char buf[16];
        // Blocks until the parent closes its end of the pipe, which makes fgets return null.
        while (fgets(buf, sizeof buf, stdin)) {
        }
        // Leaves at once, without running destructors or going on to main. The system releases the
        // file locks with the process.
        _exit(0);
    }
} lockHolder;
}  // namespace

// The test starts its own executable as the other process. A held lock gives 3050 when reading and
// 3218 when writing, and it keeps compaction out as an open handle would.
TEST_F(DbFixture, AnotherProcessHoldingTheLockGives3050AndBlocksCompaction) {
    addCustomers(1);
    // Leaves d as the only handle here, so that once it is closed a refused compaction can only be
    // due to the child.
    db.close();
    Database d = open();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LDB_TEST_HOLD_LOCK"), path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    // The child reports only after it has the locks; going on earlier would make the results
    // depend on timing.
    ASSERT_TRUE(child.waitForReadyRead(10000));
    ASSERT_EQ(child.readLine().trimmed(), QByteArray("locked"));
    const int oldTimeout = Engine::instance().busyTimeout();
    // Shortens the wait for a busy file so that the refused statements fail quickly. The setting
    // belongs to the shared engine and is put back at the end.
    Engine::instance().setBusyTimeout(200);
    EXPECT_EQ(errorOf([&] { d.openRecordset(QStringLiteral("配信顧客リスト")); }), 3050);
    EXPECT_EQ(errorOf([&] { d.execute(QStringLiteral("DELETE FROM 配信顧客リスト")); }), 3218);
    d.close();
    const QString dst = folder.path(QStringLiteral("db\\C.mdb"));
    EXPECT_EQ(errorOf([&] { Engine::instance().compactDatabase(path, dst); }), 3045);
    EXPECT_FALSE(QFile::exists(dst));
    // Closing the child's input ends its wait. The process must be gone, and its locks with it,
    // before compaction is tried again.
    child.closeWriteChannel();
    child.waitForFinished(5000);
    Engine::instance().setBusyTimeout(oldTimeout);
    EXPECT_EQ(errorOf([&] { Engine::instance().compactDatabase(path, dst); }), 0);
}

// ---- table definitions ----

TEST_F(DbFixture, TableDefsListUserTablesOnly) {
    // Created through the connection directly, so the schema change has to be announced before the
    // lists are read.
    db.connection()->exec(QStringLiteral("CREATE VIEW Q_v AS SELECT * FROM 区分"));
    db.connection()->schemaChanged();
    QStringList names;
    for (const TableDefInfo& t : db.tableDefs())
        names << t.name;
    names.sort();
    // The view appears among the queries only, and neither the table list nor tableExists treats
    // it as a table.
    EXPECT_EQ(names, (QStringList{QStringLiteral("区分"), QStringLiteral("配信顧客リスト")}));
    EXPECT_TRUE(db.queryDefs().contains(QStringLiteral("Q_v")));
    EXPECT_TRUE(db.tableExists(u"区分"));
    EXPECT_FALSE(db.tableExists(u"Q_v"));
}

// A definition read back must match what was created, and a new field goes to the end: the table
// has six fields, so the appended one is number 6 counting from zero.
TEST_F(DbFixture, TableDefinitionsRoundTripAndFieldsAreAppended) {
    addCustomers(2);
    FieldDef extra{QStringLiteral("追加"), FieldType::Integer};
    extra.defaultValue = 0;
    extra.properties.insert(QStringLiteral("Description"), QStringLiteral("説明"));
    db.appendField(QStringLiteral("配信顧客リスト"), extra);
    TableDef def = db.tableDef(QStringLiteral("配信顧客リスト"));
    ASSERT_EQ(def.fields.size(), 7);
    EXPECT_TRUE(def.fields[0].autoIncrement);
    EXPECT_EQ(def.fields[2].type, FieldType::Text);
    EXPECT_EQ(def.fields[2].size, 20);
    EXPECT_EQ(def.fields[6].type, FieldType::Integer);
    EXPECT_EQ(def.fields[6].properties.value(QStringLiteral("Description")).toString(), QStringLiteral("説明"));
    bool uniqueIndex = false;
    // The |= keeps a match found earlier when later indexes do not match.
    for (const IndexDef& ix : def.indexes)
        uniqueIndex |= ix.name == QStringLiteral("顧客番号") && ix.unique;
    EXPECT_TRUE(uniqueIndex);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT 追加, 氏名 FROM 配信顧客リスト ORDER BY 顧客番号"), RecordsetKind::Snapshot);
    // Rows that existed before the field was added show its default of 0, not null.
    EXPECT_EQ(rs[u"追加"].value(), QVariant(qint64(0)));
    EXPECT_EQ(rs[u"氏名"].text(), QStringLiteral("客1"));
    // The definition still bears the name of the existing table, hence 3010.
    EXPECT_EQ(errorOf([&] { db.createTable(def); }), 3010);
}

// The new table takes the declared types and sizes of its source columns, not ones guessed from
// the values. The AutoNumber becomes a plain Long, so the copied numbers are ordinary data. The
// return value is the number of rows copied, customers 2 and 3.
TEST_F(DbFixture, SelectIntoKeepsTheSourceTypes) {
    addCustomers(3);
    const qint64 n = db.execute(QStringLiteral("SELECT 顧客リストID, 氏名, 削除フラグ INTO ワーク FROM 配信顧客リスト WHERE 顧客番号>=2"));
    EXPECT_EQ(n, 2);
    TableDef def = db.tableDef(QStringLiteral("ワーク"));
    ASSERT_EQ(def.fields.size(), 3);
    EXPECT_EQ(def.fields[0].type, FieldType::Long);
    EXPECT_FALSE(def.fields[0].autoIncrement);
    EXPECT_EQ(def.fields[1].type, FieldType::Text);
    EXPECT_EQ(def.fields[1].size, 20);
    EXPECT_EQ(def.fields[2].type, FieldType::Boolean);
    db.execute(QStringLiteral("DROP TABLE ワーク"));
    // The dropped table must disappear from the handle's view of the schema at once.
    EXPECT_FALSE(db.tableExists(u"ワーク"));
}

// The recordset is opened before the transaction and outlives a rollback, so the numbers it gives
// out have to stay in step with what is stored.
TEST_F(DbFixture, AutoNumbersInsideATransactionStayUnique) {
    Workspace& ws = Engine::instance().defaultWorkspace();
    Recordset rs = db.openRecordset(QStringLiteral("配信顧客リスト"), RecordsetKind::Dynaset, AppendOnly);
    ws.beginTrans();
    for (int i = 1; i <= 3; ++i) {
        rs.addNew();
        EXPECT_EQ(rs[u"顧客リストID"].toLong(), i);
        rs[u"顧客番号"] = i;
        rs.update();
    }
    ws.rollback();
    ws.beginTrans();
    rs.addNew();
    const qint64 id = rs[u"顧客リストID"].toLong();
    rs[u"顧客番号"] = 9;
    rs.update();
    ws.commitTrans();
    // Whether the numbers 1 to 3 are given out again after the rollback is left open. What counts
    // is that the next number follows the committed one.
    EXPECT_GE(id, 1);
    rs.addNew();
    EXPECT_EQ(rs[u"顧客リストID"].toLong(), id + 1);
    rs.cancelUpdate();
}

// The forward-only stream serves as the reference: its values and texts are collected first, then
// a snapshot and a dynaset that hold all rows must give the same for every cell.
TEST_F(DbFixture, ReadWholeRecordsetsGiveEveryStoredKindAsTheStreamDoes) {
    TableDef t{QStringLiteral("値"), {}, {}};
    t.fields = {{QStringLiteral("番号"), FieldType::Long},     {QStringLiteral("大"), FieldType::Double},
                {QStringLiteral("文"), FieldType::Memo},       {QStringLiteral("可"), FieldType::Boolean},
                {QStringLiteral("日"), FieldType::Date},       {QStringLiteral("画"), FieldType::LongBinary}};
    db.createTable(t);
    // One row of nulls, then values at the edges: small and 32-bit integers, whole numbers stored
    // as Double, an empty text and an empty binary as opposed to null, dates with and without a
    // time or a day, and a long text and a long binary.
    const QVariantList rows[] = {
        {1, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {-128, 2147483647.0, QStringLiteral(""), true, QStringLiteral("2024/04/01"), QByteArray("\x00\x01\xff", 3)},
        {127, -2147483648.0, QStringLiteral("東京都港区～①"), false, QStringLiteral("2024/04/01 13:05:09"), QByteArray()},
        {2147483647, 1099511627776.0, QString(5000, u'あ'), true, QStringLiteral("12:30"), QByteArray(70000, 'x')},
        {-2147483647, 0.1, QStringLiteral("a"), false, QStringLiteral("1999/12/31 00:00:00"), QByteArray("z")},
    };
    for (const QVariantList& r : rows)
        db.execute(QStringLiteral("INSERT INTO 値 (番号,大,文,可,日,画) VALUES (?,?,?,?,?,?)"), r);
    // Integers beyond 32 bits, as a computed column; the join makes the dynaset read whole.
    const QString sql = QStringLiteral("SELECT 値.*, 値.番号 * 65536 * 65536 AS 積 FROM 値 INNER JOIN 値 AS b ON 値.番号 = b.番号 ORDER BY 値.番号");
    // The product column multiplies by 2 to the 32nd. For 2147483647 that is 2^63 - 2^32, which
    // still fits a signed 64-bit integer.
    Recordset stream = db.openRecordset(sql, RecordsetKind::ForwardOnly);
    QList<QVariantList> values;
    QList<QStringList> texts;
    // every field's number in one call, as toDouble reads it one by one
    const auto numbersOneByOne = [](const Recordset& rs) {
        std::vector<int> fields(std::size_t(rs.fieldCount()));
        std::vector<double> together(fields.size()), single;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            fields[i] = int(i);
            // The fallback -7 is a number no cell holds, so a fallback used by one path and not by
            // the other shows up.
            single.push_back(rs[int(i)].toDouble(-7));
        }
        rs.readNumbers(fields, together, -7);
        return together == single;
    };
    for (; !stream.eof(); stream.moveNext()) {
        QVariantList v;
        QStringList s;
        EXPECT_TRUE(numbersOneByOne(stream)) << values.size();
        for (int i = 0; i < stream.fieldCount(); ++i) {
            v << stream[i].value();
            s << stream[i].text();
        }
        values << v;
        texts << s;
    }
    stream.close();
    // Asserted because the loops below index the collected rows directly.
    ASSERT_EQ(values.size(), 5);
    for (RecordsetKind kind : {RecordsetKind::Snapshot, RecordsetKind::Dynaset}) {
        Recordset whole = db.openRecordset(sql, kind);
        EXPECT_FALSE(whole.updatable());
        ASSERT_EQ(whole.recordCount(), 5);
        // Backwards, fields out of order: every cell as the stream read it.
        for (int r = 4; r >= 0; --r) {
            whole.setPosition(r);
            EXPECT_TRUE(numbersOneByOne(whole)) << r;
            for (int i = whole.fieldCount() - 1; i >= 0; --i) {
                EXPECT_EQ(whole[i].value(), values[r][i]) << r << "," << i;
                // Comparing QVariants can convert between numeric types, so an integer returned as
                // a double would pass the line above. The type is compared separately.
                EXPECT_EQ(whole[i].value().typeId(), values[r][i].typeId()) << r << "," << i;
                if (whole[i].type() != FieldType::Date)  // the date texts follow their values (above)
                    EXPECT_EQ(whole[i].text(), texts[r][i]) << r << "," << i;
                // a text read straight from the stored row is the text of its value
                EXPECT_EQ(whole[i].text(QStringLiteral("-")), values::text(whole[i].value(), QStringLiteral("-"))) << r << "," << i;
                // and so are its UTF-8 bytes, where the row gives them (texts, numbers, nulls)
                QByteArray scratch;
                // A view that does not own its bytes, so scratch must stay alive and unchanged
                // while it is read.
                QByteArrayView utf8;
                if (fieldUtf8Text(whole, i, scratch, utf8)) {
                    EXPECT_EQ(QString::fromUtf8(utf8), whole[i].text()) << r << "," << i;
                } else {
                    // Declining is allowed only for these three types. Texts, integers, Booleans
                    // and nulls have to be answered.
                    EXPECT_TRUE(whole[i].type() == FieldType::Date || whole[i].type() == FieldType::Double
                                || whole[i].type() == FieldType::LongBinary) << r << "," << i;
                }
                EXPECT_EQ(whole[i].isNull(), values[r][i].isNull()) << r << "," << i;
            }
        }
        whole.close();
    }
}

// Reals with a fraction read as UTF-8 straight from the row give the text of their value:
// plain decimals, ties at the 15th digit, values needing more digits, tiny and huge ones.
TEST_F(DbFixture, RealsReadAsUtf8GiveTheTextOfTheirValue) {
    // fieldUtf8Text may decline a real, and the caller then uses text(). When it does answer, the
    // bytes must match that text exactly.
    TableDef t{QStringLiteral("実数"), {}, {}};
    t.fields = {{QStringLiteral("番号"), FieldType::Long}, {QStringLiteral("値"), FieldType::Double}};
    db.createTable(t);
    QList<double> reals = {0.1, -0.5, 15.1, 94.9, 0.0001, 0.00012, 9.9999999999e-5, 99999999999999.9, 1e14 + 0.5,
                           12345.6789012345, 1.0 / 3, 0.1 + 0.2, 2.675, 1.005, -3029558804820.125, 861222403975.5625,
                           1e300, -1e-300, 123456789012.375, 0.30000000000000004};
    // A fixed start makes each run use the same numbers, so a failure can be repeated. The
    // multiplication wraps around, which is well defined for unsigned integers.
    quint64 seed = 12345;
    for (int i = 0; i < 3000; ++i) {  // decimals of up to 15 digits and arbitrary bit patterns
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 50 bits and the remainder cuts them to at most 15 digits; dividing by a
        // power of ten from 0 to 16 then places the decimal point.
        reals << double(qint64(seed >> 14) % 1000000000000000LL) / std::pow(10.0, int(seed % 17));
        double bits;
        std::memcpy(&bits, &seed, sizeof bits);
        // Arbitrary bits can form an infinity or a NaN, which have no decimal text to compare.
        if (std::isfinite(bits))
            reals << bits;
    }
    Workspace& ws = Engine::instance().defaultWorkspace();
    // One transaction for several thousand inserts; otherwise each would be committed on its own
    // and the test would be slow.
    ws.beginTrans();
    for (int i = 0; i < reals.size(); ++i)
        db.execute(QStringLiteral("INSERT INTO 実数 (番号,値) VALUES (?,?)"), {i, reals[i]});
    ws.commitTrans();
    Recordset rs = db.openRecordset(QStringLiteral("SELECT 値, 番号 FROM 実数 ORDER BY 番号"), RecordsetKind::Snapshot);
    int answered = 0;
    QByteArray scratch;
    QByteArrayView utf8;
    for (; !rs.eof(); rs.moveNext()) {
        const int i = int(rs[1].toLong());
        if (fieldUtf8Text(rs, 0, scratch, utf8)) {
            ++answered;
            EXPECT_EQ(QString::fromUtf8(utf8), rs[0].text()) << i;
        }
    }
    // Rows are sorted by 番号, which equals the index in reals, so the position selects the value: 0
    // is 0.1, 3 is 94.9, 12 is 2.675.
    for (int i : {0, 1, 2, 3, 4, 5, 12, 13})  // the plain decimals go the short way
        EXPECT_TRUE((rs.setPosition(i), fieldUtf8Text(rs, 0, scratch, utf8))) << reals[i];
    // Without a minimum, a version that declined nearly everything would still pass the comparison
    // above.
    EXPECT_GT(answered, 2000);
}

// Row readers of a snapshot read its rows on threads of their own, each with its own
// current row, and keep them after the snapshot is requeried or closed; a recordset not
// read whole, or without rows, gives none.
TEST_F(DbFixture, RowReadersReadTheSnapshotsRowsSideBySide) {
    Workspace& ws = Engine::instance().defaultWorkspace();
    ws.beginTrans();
    for (int i = 0; i < 300; ++i)
        db.execute(QStringLiteral("INSERT INTO 区分 (区分ID,区分名) VALUES (?,?)"), {i + 1000, QStringLiteral("名%1").arg(i)});
    ws.commitTrans();
    const QString sql = QStringLiteral("SELECT 区分ID, 区分名 FROM 区分 ORDER BY 区分ID");
    Recordset rs = db.openRecordset(sql, RecordsetKind::Snapshot);
    QStringList expected;
    for (; !rs.eof(); rs.moveNext())
        expected << rs[0].text() + u'|' + rs[1].text();
    rs.moveFirst();
    // The readers are made on this thread before any other starts, so rs itself is not touched by
    // the threads.
    std::vector<Recordset> readers = {rowReader(rs), rowReader(rs), rowReader(rs)};
    // Sized in advance so that each thread appends to an element of its own and the vector does
    // not move while they run.
    std::vector<QStringList> read(readers.size());
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < readers.size(); ++t)
        threads.emplace_back([&, t] {
            // t is captured by value because the loop goes on changing it while the thread runs.
            Recordset& r = readers[t];
            // each reads every row, from its own end
            for (long n = 0; n < r.recordCount(); ++n) {
                // The second reader goes from the last row to the first while the others go
                // forward, which would expose a shared current row.
                r.setPosition(t == 1 ? r.recordCount() - 1 - n : n);
                read[t] << r[u"区分ID"].text() + u'|' + r[1].text();
            }
        });
    for (std::thread& t : threads)
        t.join();
    QStringList backwards = read[1];
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(read[0], expected);
    EXPECT_EQ(backwards, expected);
    EXPECT_EQ(read[2], expected);
    // Moving the readers must not move the recordset they came from.
    EXPECT_EQ(rs.position(), 0);
    db.execute(QStringLiteral("DELETE FROM 区分"));
    rs.requery();
    EXPECT_TRUE(rs.eof());
    rs.close();
    // The table has been emptied and rs requeried and closed, yet the reader still has its rows.
    // Position 5 holds 1005 and 名5, and section takes the part after the bar.
    readers[0].setPosition(5);
    EXPECT_EQ(readers[0][1].text() + u'|', expected[5].section(u'|', 1) + u'|');
    // A reader is for reading only, like the snapshot it came from.
    EXPECT_THROW(readers[0].edit(), DbError);
    // The table is empty here, so there is nothing to read and the reader is unset. With one row
    // added, the last check gets a set one.
    EXPECT_FALSE(rowReader(db.openRecordset(sql, RecordsetKind::Snapshot)).isSet());
    db.execute(QStringLiteral("INSERT INTO 区分 (区分ID,区分名) VALUES (1,'a')"));
    EXPECT_FALSE(rowReader(db.openRecordset(sql, RecordsetKind::ForwardOnly)).isSet());
    EXPECT_FALSE(rowReader(db.openRecordset(QStringLiteral("区分"), RecordsetKind::Dynaset)).isSet());
    EXPECT_TRUE(rowReader(db.openRecordset(sql, RecordsetKind::Snapshot)).isSet());
}

// Recordsets opened again on the same text reuse the description of their columns; a
// changed schema is described anew, and clashing names of a join keep their table form.
TEST_F(DbFixture, ColumnNamesOfJoinsAndReopenedTexts) {
    // Name and name differ only in case and still count as the same name, so both get their table
    // in front. x occurs once and stays bare.
    db.connection()->exec(QStringLiteral("CREATE TABLE A (ID INTEGER, Name TEXT)"));
    db.connection()->exec(QStringLiteral("CREATE TABLE B (ID INTEGER, name TEXT, x TEXT)"));
    db.connection()->schemaChanged();
    const auto names = [&](const QString& sql) {
        QStringList out;
        Recordset rs = db.openRecordset(sql, RecordsetKind::Snapshot);
        for (int i = 0; i < rs.fieldCount(); ++i)
            out << rs.field(i).name();
        return out;
    };
    const QStringList joined = {"A.ID", "A.Name", "B.ID", "B.name", "x"};
    EXPECT_EQ(names(QStringLiteral("SELECT * FROM A, B")), joined);
    // The same text again takes the reuse path and must give the same names as the first open.
    EXPECT_EQ(names(QStringLiteral("SELECT * FROM A, B")), joined);

    const QString all = QStringLiteral("SELECT * FROM 区分");
    const QStringList before = names(all);
    // The text was described just before, so names read from that old description would lack the
    // new column.
    db.appendField(QStringLiteral("区分"), FieldDef{QStringLiteral("表示順"), FieldType::Long});
    EXPECT_EQ(names(all), before + QStringList{QStringLiteral("表示順")});
}

// A dynaset opened again on the same text writes the columns it reads, also after a
// column was added to its table between the two.
TEST_F(DbFixture, AReopenedDynasetWritesItsOwnColumnsBeforeAndAfterAColumnIsAdded) {
    // Each rename opens the same text with another customer, so the second can reuse what the
    // first worked out. Adding a column in between must neither shift a value into the wrong
    // column nor leave the new one unwritable.
    addCustomers(2);
    const QString one = QStringLiteral("SELECT * FROM 配信顧客リスト WHERE 顧客番号=?");
    const auto rename = [&](int customer, const QString& name) {
        Recordset rs = db.openRecordset(one, RecordsetKind::Dynaset, 0, {customer});
        rs.edit();
        rs[u"氏名"] = name;
        rs.update();
        rs.close();
    };
    rename(1, QStringLiteral("一郎"));
    rename(2, QStringLiteral("二郎"));
    db.appendField(QStringLiteral("配信顧客リスト"), FieldDef{QStringLiteral("追加"), FieldType::Long});
    {
        Recordset rs = db.openRecordset(one, RecordsetKind::Dynaset, 0, {2});
        rs.edit();
        rs[u"追加"] = 7;
        rs[u"氏名"] = QStringLiteral("次郎");
        rs.update();
    }
    Recordset check = db.openRecordset(QStringLiteral("SELECT 顧客番号, 氏名, 追加 FROM 配信顧客リスト ORDER BY 顧客番号"),
                                       RecordsetKind::Snapshot);
    EXPECT_EQ(check[u"氏名"].text(), QStringLiteral("一郎"));
    // Customer 1 was not touched after the column was added, and the column has no default, so it
    // is null there.
    EXPECT_TRUE(check[u"追加"].isNull());
    check.moveNext();
    EXPECT_EQ(check[u"氏名"].text(), QStringLiteral("次郎"));
    EXPECT_EQ(check[u"追加"].toLong(), 7);
}

// findInteger reports two things: its result says whether this kind of lookup is possible at all,
// and position gives the row, or -1 if there is none. The current row stays where it is.
TEST_F(DbFixture, AWholeNumberIsFoundInAKeysetWithoutMovingAndElsewhereNotOffered) {
    for (const auto& [no, name] : {std::pair{30, "三田"}, std::pair{10, "山田"}, std::pair{20, "田中"}})
        db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号, 氏名) VALUES (?, ?)"), {no, QString::fromUtf8(name)});
    Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号, 氏名 FROM 配信顧客リスト ORDER BY 氏名"));
    ASSERT_TRUE(rs.updatable());
    rs.moveLast();
    const long current = rs.position();
    // Starts at a value that is neither a valid position nor -1, so a call that fails to set it is
    // noticed.
    long position = 99;
    // the keyset's order, not the table's
    QList<qint64> order;
    // Reads the order off the recordset by walking it, so the test does not depend on how the
    // names sort.
    for (long p = 0; p < rs.recordCount(); ++p) {
        rs.setPosition(p);
        order << rs[u"顧客番号"].toLong();
    }
    rs.setPosition(current);
    for (qint64 no : {10, 20, 30}) {
        ASSERT_TRUE(rs.findInteger(0, no, position));
        EXPECT_EQ(position, order.indexOf(no)) << no;
    }
    // A missing number is still a successful lookup: the result is true and the position -1. False
    // would tell the caller to search another way.
    ASSERT_TRUE(rs.findInteger(0, 40, position));
    EXPECT_EQ(position, -1);
    EXPECT_EQ(rs.position(), current);
    // a text field, a field out of range and a snapshot are not looked up this way
    EXPECT_FALSE(rs.findInteger(1, 10, position));
    EXPECT_FALSE(rs.findInteger(7, 10, position));
    Recordset snapshot = db.openRecordset(QStringLiteral("SELECT 顧客番号 FROM 配信顧客リスト"), RecordsetKind::Snapshot);
    EXPECT_FALSE(snapshot.findInteger(0, 10, position));
}

// Text built as UTF-8 bytes goes in as TEXT, byte for byte (json_each reads it as JSON
// text); a QByteArray stays a BLOB.
TEST_F(DbFixture, Utf8TextBindsAsTextAndByteArrayAsBlob) {
    // An array of three elements with multi-byte characters, so a wrong encoding or length would
    // change the bytes or the element count.
    const QByteArray utf8 = QStringLiteral("[12345,\"東京～①\",7]").toUtf8();
    sqlite3* h = db.connection()->handle();
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(h, "SELECT typeof(?1), ?1, (SELECT count(*) FROM json_each(?1)), typeof(?2)", -1, &s, nullptr),
              SQLITE_OK);
    // The same bytes are bound twice: wrapped in Utf8Text they must arrive as text, and as a bare
    // QByteArray as a blob.
    values::bind(s, 1, QVariant::fromValue(Utf8Text{utf8}));
    values::bind(s, 2, QVariant(utf8));
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "text");
    // Compared by the byte length SQLite reports, not up to the first zero byte, so a wrong bound
    // length would be seen.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), sqlite3_column_bytes(s, 1)), utf8);
    EXPECT_EQ(sqlite3_column_int(s, 2), 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 3)), "blob");
    // The column pointers are valid only until the statement is stepped or finalized, so every
    // result is read before this.
    sqlite3_finalize(s);
}
