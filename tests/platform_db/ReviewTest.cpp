// Edge cases of recordsets, transactions and error paths.

#include <sqlite3.h>

#include "DbFixture.h"
#include "platform/db/Connection.h"

using namespace ldb;

TEST_F(DbFixture, TwoRecordsetsOnTheSameSqlIterateIndependently) {
    addCustomers(3);
    const QString q = QStringLiteral("SELECT 顧客番号 FROM 配信顧客リスト ORDER BY 顧客番号");
    for (RecordsetKind kind : {RecordsetKind::ForwardOnly, RecordsetKind::Dynaset, RecordsetKind::Snapshot}) {
        Recordset a = db.openRecordset(q, kind);
        Recordset b = db.openRecordset(q, kind);
        // a moves ahead before b is read. If both shared one running statement, b would start at 2
        // instead of 1, and draining b would leave a with nothing to return.
        a.moveNext();
        QList<qint64> seenA, seenB;
        while (!b.eof()) {
            seenB << b[u"顧客番号"].toLong();
            b.moveNext();
        }
        while (!a.eof()) {
            seenA << a[u"顧客番号"].toLong();
            a.moveNext();
        }
        EXPECT_EQ(seenB, (QList<qint64>{1, 2, 3})) << int(kind);
        EXPECT_EQ(seenA, (QList<qint64>{2, 3})) << int(kind);
    }
}

TEST_F(DbFixture, AutoNumberInsideATransactionSkipsRowsInsertedBySql) {
    Workspace& ws = Engine::instance().defaultWorkspace();
    Recordset rs = db.openRecordset(QStringLiteral("配信顧客リスト"), RecordsetKind::Dynaset, AppendOnly);
    ws.beginTrans();
    rs.addNew();
    rs[u"顧客番号"] = 1;
    rs.update();
    // This row takes an AutoNumber between the two addNew calls. A recordset that merely counted
    // on from its own last number would give the third row one already in use, and the update
    // below would fail.
    db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号) VALUES (2)"));
    rs.addNew();
    rs[u"顧客番号"] = 3;
    // errorOf yields 0 when the call raises no error, so this line requires the update to succeed.
    EXPECT_EQ(errorOf([&] { rs.update(); }), 0);
    ws.commitTrans();
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 3);
}

TEST_F(DbFixture, DynasetRereadsTheRowWhenMovedOntoItAgain) {
    addCustomers(2);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 配信顧客リスト ORDER BY 顧客番号"));
    EXPECT_EQ(rs[u"氏名"].text(), QStringLiteral("客1"));
    // The changes go through a database opened in another workspace, so rs can learn of them only
    // by reading the file again.
    auto other = Engine::instance().newWorkspace(QStringLiteral("other"));
    Database db2 = other->openDatabase(path);
    db2.execute(QStringLiteral("UPDATE 配信顧客リスト SET 氏名='新' WHERE 顧客番号=1"));
    // rs is already on this row; moving onto it again is what discards the values read earlier.
    rs.moveFirst();
    EXPECT_EQ(rs[u"氏名"].text(), QStringLiteral("新"));
    db2.execute(QStringLiteral("DELETE FROM 配信顧客リスト WHERE 顧客番号=1"));
    // The deleted row keeps its place in the dynaset. Moving onto it raises nothing, and the error
    // comes only when a field is read.
    rs.moveFirst();
    EXPECT_EQ(errorOf([&] { rs[u"氏名"].text(); }), 3167);
    db2.close();
}

TEST_F(DbFixture, EditAndUpdateEdgeCases) {
    addCustomers(2);
    Recordset rs = db.openRecordset(QStringLiteral("配信顧客リスト"));
    // cancel of AddNew, then Update: nothing to update
    rs.addNew();
    rs[u"顧客番号"] = 9;
    rs.cancelUpdate();
    EXPECT_EQ(errorOf([&] { rs.update(); }), 3020);
    // update after delete
    rs.edit();
    // Deleting ends the pending edit, so update reports 3020 as if edit had never been called. The
    // position stays on the deleted row, which is why a new edit gives 3167 rather than 3020.
    rs.deleteCurrent();
    EXPECT_EQ(errorOf([&] { rs.update(); }), 3020);
    EXPECT_EQ(errorOf([&] { rs.edit(); }), 3167);
    // edit at EOF
    rs.moveLast();
    rs.moveNext();
    EXPECT_EQ(errorOf([&] { rs.edit(); }), 3021);
    // Two customers less the deleted one; the cancelled addNew left no row behind.
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 1);
    // an edited row deleted by another handle before Update
    rs.moveFirst();
    rs.edit();
    rs[u"氏名"] = QStringLiteral("変更");
    db.execute(QStringLiteral("DELETE FROM 配信顧客リスト"));
    // An update that finds its row gone must report it rather than pass as a write that changed
    // nothing.
    EXPECT_EQ(errorOf([&] { rs.update(); }), 3167);
}

TEST_F(DbFixture, ReadsBlockedPastTheTimeoutAreErrorsNotEmptyLists) {
    // With one view in the file the right answer is never an empty list, so a blocked read that
    // returned one would be wrong and not just unlucky.
    db.connection()->exec(QStringLiteral("CREATE VIEW v顧客 AS SELECT * FROM 配信顧客リスト"));
    db.tableDef(QStringLiteral("配信顧客リスト"));
    const int oldTimeout = Engine::instance().busyTimeout();
    Engine::instance().setBusyTimeout(100);  // taken by handles opened from now on
    db.close();
    db = open();
    // The definition is read once on the new handle before the lock. The same call must still fail
    // later, so an earlier read may not stand in for the blocked one.
    db.tableDef(QStringLiteral("配信顧客リスト"));
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db.name()).constData(), &raw), SQLITE_OK);
    // With a rollback journal, an exclusive transaction keeps readers out as well as writers. In
    // WAL mode readers would still get through, so the errors expected below depend on the file
    // not using WAL.
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_NE(errorOf([&] { db.queryDefs(); }), 0);
    EXPECT_NE(errorOf([&] { db.tableDef(QStringLiteral("配信顧客リスト")); }), 0);
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    // The timeout belongs to the engine, which outlives this test, so it is put back for the tests
    // that follow.
    Engine::instance().setBusyTimeout(oldTimeout);
    // The same handle must work again once the lock is gone; a failed read may not leave it
    // unusable.
    EXPECT_EQ(db.queryDefs(), QStringList{QStringLiteral("v顧客")});
}

TEST_F(DbFixture, AutoNumberReservationBlockedByAReaderIsALockError) {
    addCustomers(1);
    const int oldTimeout = Engine::instance().busyTimeout();
    Engine::instance().setBusyTimeout(100);  // taken by handles opened from now on
    db.close();
    db = open();
    Recordset rs = db.openRecordset(QStringLiteral("配信顧客リスト"), RecordsetKind::Dynaset, AppendOnly);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db.name()).constData(), &raw), SQLITE_OK);
    sqlite3_stmt* reading = nullptr;
    // The file has tables, so this query has at least one row to stop on. The statement stays
    // unfinished after the first step, and that is what keeps the read lock.
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT * FROM sqlite_master", -1, &reading, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(reading), SQLITE_ROW);  // holds a read lock: our commit must wait
    // The error already appears at addNew, not at update, because the number is reserved in the
    // file at this point. It is stored and checked only after the lock and the timeout are
    // cleared.
    const int err = errorOf([&] { rs.addNew(); });
    sqlite3_finalize(reading);
    sqlite3_close(raw);
    Engine::instance().setBusyTimeout(oldTimeout);
    EXPECT_EQ(err, 3218);
    // The failed addNew must leave the recordset usable: after a cancel, the same object adds a
    // row normally.
    rs.cancelUpdate();
    rs.addNew();
    rs[u"顧客番号"] = 2;
    rs.update();
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 2);
}

TEST_F(DbFixture, RequeryReadsAndWritesFieldsAddedMeanwhile) {
    db.execute(QStringLiteral("INSERT INTO 区分 (区分ID, 区分名) VALUES (1, 'a')"));
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 区分"));
    EXPECT_EQ(rs[u"区分名"].text(), QStringLiteral("a"));
    rs.addNew();
    rs[u"区分ID"] = 2;
    // This insert is made while the table has two columns. The addNew after requery must also
    // write the third, so nothing prepared for this one may be reused as it stands.
    rs.update();
    db.appendField(QStringLiteral("区分"), ldb::FieldDef{QStringLiteral("表示順"), ldb::FieldType::Long});
    // Both rows get 7, so the check after requery does not depend on which of them comes first.
    db.execute(QStringLiteral("UPDATE 区分 SET 表示順=7"));
    rs.requery();
    ASSERT_EQ(rs.fieldCount(), 3);
    EXPECT_EQ(rs[u"表示順"].toLong(), 7);
    rs.addNew();
    rs[u"区分ID"] = 3;
    rs[u"表示順"] = 8;
    rs.update();
    // The argument ends up behind FROM, so a WHERE clause can be passed along with the table name.
    EXPECT_EQ(count(QStringLiteral("区分 WHERE 表示順=8")), 1);
}

TEST_F(DbFixture, MoveAfterDeleteCountsFromTheDeletedRow) {
    addCustomers(4);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 配信顧客リスト ORDER BY 顧客番号"));
    rs.deleteCurrent();  // 1
    // The deleted row still counts as the position, so one step from 1 reaches 2; had the delete
    // itself moved on, this would land on 3. Likewise two steps from the deleted 2 reach 4, and
    // one step back from the deleted 4 reaches 3.
    rs.move(1);
    EXPECT_EQ(rs[u"顧客番号"].toLong(), 2);
    rs.deleteCurrent();  // 2
    rs.move(2);
    EXPECT_EQ(rs[u"顧客番号"].toLong(), 4);
    rs.deleteCurrent();  // 4
    rs.move(-1);
    EXPECT_EQ(rs[u"顧客番号"].toLong(), 3);
}

TEST_F(DbFixture, UpdateAfterAnotherHandleChangedTheEditedRowIsRefused) {
    struct Case {
        const char* name;
        const char* otherSql;   // run by another handle between Edit and Update
        int expected;           // error of Update
    };
    // The whole row is compared, so a change to a column the edit never touched is also refused.
    // The comparison is by value: writing 客1 over 客1 does not count as a change.
    const Case cases[] = {
        {"same column", "UPDATE 配信顧客リスト SET 氏名='他' WHERE 顧客番号=1", 3197},
        {"another column", "UPDATE 配信顧客リスト SET 金額=5 WHERE 顧客番号=1", 3197},
        {"null column given a value", "UPDATE 配信顧客リスト SET 更新日時='2026/01/02 00:00:00' WHERE 顧客番号=1", 3197},
        {"same value written again", "UPDATE 配信顧客リスト SET 氏名='客1' WHERE 顧客番号=1", 0},
        {"another row", "UPDATE 配信顧客リスト SET 氏名='他' WHERE 顧客番号=2", 0},
    };
    auto other = Engine::instance().newWorkspace(QStringLiteral("other"));
    for (const Case& c : cases) {
        // Each case starts again from two fresh customers, since the previous one has left changed
        // names behind.
        db.execute(QStringLiteral("DELETE FROM 配信顧客リスト"));
        addCustomers(2);
        Database db2 = other->openDatabase(path);
        Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 配信顧客リスト ORDER BY 顧客番号"));
        rs.edit();
        rs[u"氏名"] = QStringLiteral("自分");
        db2.execute(QString::fromUtf8(c.otherSql));
        EXPECT_EQ(errorOf([&] { rs.update(); }), c.expected) << c.name;
        // Read through the other database, so this shows what the file holds and not what rs keeps
        // in its edit buffer.
        Recordset check = db2.openRecordset(QStringLiteral("SELECT 氏名 FROM 配信顧客リスト WHERE 顧客番号=1"),
                                            RecordsetKind::Snapshot);
        if (c.expected) {
            // the other user's change stays; the edit is kept until the caller cancels it
            EXPECT_EQ(check[u"氏名"].text(), QString::fromUtf8(c.otherSql).contains(u"'他'") ? QStringLiteral("他")
                                                                                              : QStringLiteral("客1"))
                << c.name;
            EXPECT_EQ(rs.editMode(), int(EditInProgress)) << c.name;
            EXPECT_EQ(rs[u"氏名"].text(), QStringLiteral("自分")) << c.name;
            // A second attempt fails the same way: the refusal does not take over the new row as
            // the basis for comparison, so repeating update cannot overwrite the other change.
            EXPECT_EQ(errorOf([&] { rs.update(); }), 3197) << c.name;
            rs.cancelUpdate();
            rs.edit();  // reads the row as it is now
            rs[u"氏名"] = QStringLiteral("自分");
            EXPECT_EQ(errorOf([&] { rs.update(); }), 0) << c.name;
        } else {
            EXPECT_EQ(check[u"氏名"].text(), QStringLiteral("自分")) << c.name;
        }
        check.close();
        db2.close();
    }
}

TEST_F(DbFixture, RepeatedEditsOfTheSameRowByOneRecordsetAreNotConflicts) {
    addCustomers(1);
    Recordset rs = db.openRecordset(QStringLiteral("配信顧客リスト"));
    // Each edit has to start from what the previous update wrote. If the comparison still used the
    // values from opening, a later pass would see its own change as foreign and give 3197. The
    // last pass leaves 2, which the final count looks for.
    for (int i = 0; i < 3; ++i) {
        rs.edit();
        rs[u"金額"] = i;
        EXPECT_EQ(errorOf([&] { rs.update(); }), 0) << i;
    }
    // a Boolean and a date written and read back compare equal to what the next Edit keeps
    rs.edit();
    rs[u"削除フラグ"] = true;
    rs[u"更新日時"] = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(errorOf([&] { rs.update(); }), 0);
    rs.edit();
    rs[u"氏名"] = QStringLiteral("次");
    EXPECT_EQ(errorOf([&] { rs.update(); }), 0);
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト WHERE 氏名='次' AND 金額=2")), 1);
}

TEST_F(DbFixture, EditsWhileAForwardOnlyReaderIsOpenOnTheSameHandle) {
    addCustomers(3);
    Recordset reader = db.openRecordset(QStringLiteral("SELECT 顧客番号 FROM 配信顧客リスト ORDER BY 顧客番号"),
                                        RecordsetKind::ForwardOnly);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 配信顧客リスト ORDER BY 顧客番号"));
    // Both recordsets run in the same order and step together, so customers 1, 2 and 3 get 10, 20
    // and 30. An update that reset or ended the open reader would break this pairing, and the
    // count at the end would not be 3.
    while (!reader.eof()) {
        rs.edit();
        rs[u"金額"] = reader[u"顧客番号"].toLong() * 10;
        EXPECT_EQ(errorOf([&] { rs.update(); }), 0);
        rs.moveNext();
        reader.moveNext();
    }
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト WHERE 金額=顧客番号*10")), 3);
}

TEST_F(DbFixture, NumberColumnsTakeOnlyNumbersAndNullAtTheFileLevel) {
    // Writing through the raw handle goes round Recordset and its conversions, so a refusal can
    // come only from the table definition in the file.
    sqlite3* h = db.connection()->handle();
    struct Case {
        const char* value;
        bool taken;
    };
    int id = 100;
    // SQLite converts the text '7' to a number when it is stored in a numeric column, so it is
    // taken. 'abc' cannot be converted and x'00' stays a blob, so both must be refused.
    for (const Case& c : {Case{"7", true}, Case{"7.5", true}, Case{"NULL", true}, Case{"'7'", true},
                          Case{"'abc'", false}, Case{"x'00'", false}}) {
        SCOPED_TRACE(c.value);
        const std::string sql = "INSERT INTO \"配信顧客リスト\" (\"顧客リストID\",\"顧客番号\",\"金額\") VALUES (" +
                                std::to_string(++id) + "," + std::to_string(id) + "," + c.value + ")";
        EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK, c.taken);
    }
}
