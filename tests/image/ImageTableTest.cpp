/*
 * Runs the image-table functions against a real database and compares rows, returned flags and
 * message boxes. A slot number is turned into kind and order before a row is read or written, so
 * the tests name slots in calls and kind and order in SQL. Much of the checking is about failure:
 * which outputs stay untouched, which writes are undone and whether a box appears. Several
 * functions use the database opened by the fixture without being handed it, so that set-up must
 * have run first.
 */
#include "ImageFixture.h"
#include "core/config/SettingsPaths.h"
#include "shell/startup/cCreateUserDatabase.h"
#include "image/ImageTable.h"
#include "platform/db/Transaction.h"
#include "support/ForcedFailure.h"

namespace {

using namespace ImageTable;
constexpr PublishFlag Y = PublishFlag::Yes, N = PublishFlag::No;

class ImageTableTest : public ImageDbFixture {};

TEST_F(ImageTableTest, HighestSlotAndFlagTablesOfAProperty) {
    // No row at all.
    property(10, 0, true, 2);
    // The highest slot never falls below 27, even for a property without rows.
    EXPECT_EQ(Photo_CountRecord(10), 27);
    EXPECT_FALSE(Photo_DataOneFind(10));
    // The odd starting values show whether a call that returns false has left the lists alone.
    QList<PublishFlag> pub{N};
    QList<qint32> mem{5};
    EXPECT_FALSE(Photo_DataReturn(10, 0, pub, mem));
    EXPECT_EQ(pub, QList<PublishFlag>{N});  // untouched
    EXPECT_EQ(mem, QList<qint32>{5});
    EXPECT_FALSE(Photo_KokaiDataSet(10, 0, pub, mem));
    // 28 entries cover slots 0 to 27. A call that finds no rows still fills both lists from the
    // property, although it returns false.
    EXPECT_EQ(pub, QList<PublishFlag>(28, Y));  // defaults from HP公開 and 公開オプション 2
    EXPECT_EQ(mem, QList<qint32>(28, 1));

    // Photos up to order 23: slots 0..30; flags from rows, defaults elsewhere.
    property(20, 1, false, 0);
    row(20, 2, 23, 1, -1);   // slot 30: -1 reads as member-only
    row(20, 2, 2, 2, 0);     // slot 5: 公開 2 reads as published
    row(20, 1, 1, 0, 3);     // slot 1
    // The highest photo order, 23, plus 7 gives slot 30, so the lists below need 31 entries.
    EXPECT_EQ(Photo_CountRecord(20), 30);
    EXPECT_TRUE(Photo_DataOneFind(20));
    ASSERT_TRUE(Photo_DataReturn(20, 1, pub, mem));
    // The read also raises the shared maximum count, which later calls see. The fixture sets it
    // back to 27.
    EXPECT_EQ(ImageObject().MaxImageCount(), 30);
    ASSERT_EQ(pub.size(), 31);
    EXPECT_EQ(pub[30], Y);
    // The stored -1 comes back as 1, while the 3 of slot 1 comes back unchanged.
    EXPECT_EQ(mem[30], 1);
    EXPECT_EQ(pub[5], Y);
    EXPECT_EQ(mem[1], 3);
    EXPECT_EQ(pub[1], N);
    EXPECT_EQ(pub[4], N);   // HP公開 False
    EXPECT_EQ(mem[4], 0);

    // A property missing from its table: published and public.
    row(30, 2, 20, 0, 0);
    // Order 20 is slot 27, so this row does not raise the count.
    EXPECT_EQ(Photo_CountRecord(30), 27);
    ASSERT_TRUE(Photo_DataReturn(30, 0, pub, mem));
    EXPECT_EQ(pub.size(), 28);
    EXPECT_EQ(pub[3], Y);
    EXPECT_EQ(mem[3], 0);
    // The row still wins over the default for its own slot: only slot 27 is unpublished.
    EXPECT_EQ(pub[27], N);

    PublishFlag one = N;
    qint32 member = -5;
    EXPECT_TRUE(Photo_SelectDataReturn(20, 30, one, member));
    EXPECT_EQ(one, Y);
    EXPECT_EQ(member, 1);
    // Slot 6 has no row. The call returns false, yet the member value is set to 0 and does not
    // keep the 1 from the call before.
    EXPECT_FALSE(Photo_SelectDataReturn(20, 6, one, member));
    EXPECT_EQ(one, Y);
    EXPECT_EQ(member, 0);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ImageTableTest, RowOfAnUnknownKindFailsTheFlagReads) {
    property(40, 0, true, 0);
    row(40, 2, 1, 0, 0);
    // Kind 7 belongs to no slot. It is added after a good row, so the test can see what each
    // function does with work already done.
    row(40, 7, 1, 0, 0);
    QList<PublishFlag> pub{N};
    QList<qint32> mem{9};
    EXPECT_FALSE(Photo_DataReturn(40, 0, pub, mem));
    // Photo_DataReturn hands over its lists only when every row could be placed.
    EXPECT_EQ(pub, QList<PublishFlag>{N});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].buttons, int(MsgBox::vbOKOnly));  // the description alone
    EXPECT_FALSE(boxes[0].prompt.contains(QStringLiteral("エラー番号")));
    EXPECT_FALSE(Photo_KokaiDataSet(40, 0, pub, mem));
    // Photo_KokaiDataSet writes straight into the caller's lists, so slot 4 already has its row's
    // flag when kind 7 stops it. A caller that gets false here must expect half-filled lists.
    EXPECT_EQ(pub.size(), 28);                 // what was written before the error stays
    EXPECT_EQ(pub[4], N);
    EXPECT_EQ(boxes.size(), 1);                // and no message
}

TEST_F(ImageTableTest, WritingAllFlagsGivesPresenceCodeAndPublishMode) {
    row(50, 0, 1, 0, 0);     // slot 0 (kind 0: no part of the mode)
    row(50, 2, 1, 0, 0);     // slot 4
    row(50, 2, 21, 0, 0);    // slot 28
    // 29 entries reach slot 28, the highest one with a row.
    QList<PublishFlag> pub(29, N);
    QList<qint32> mem(29, 0);
    pub[4] = Y;
    pub[28] = PublishFlag(1);  // not the system's True
    mem[28] = 2;
    QString code = QStringLiteral("keep");
    qint32 mode = -1;
    // An unset database is allowed: the function then finds its own and leaves the caller's object
    // unset.
    ldb::Database none;
    ASSERT_TRUE(Photo_DBTroku_ALL(50, pub, mem, none, code, mode));
    EXPECT_FALSE(none.isSet());
    // The code has one character per slot, and "1" means that a row exists, whatever its flags
    // are. Slots 0, 4 and 28 have rows, which gives 29 characters with a "1" at these places.
    EXPECT_EQ(code, QStringLiteral("1000100000000000000000000000") + u'1');
    // Mode 3 means mixed: slot 4 is public with member 0 and slot 28 is member-only. Modes 1 and 2
    // below stand for all public and all member-only.
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 公開 FROM 画像マスタ WHERE 物件番号=50 AND 表示順=1 AND 種類=2")), 1);
    // Only Yes is stored as 1, so the flag value 1 ends up as 0 here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 公開 FROM 画像マスタ WHERE 物件番号=50 AND 表示順=21")), 0);
    // Any member value but 0 is stored as 1, so the 2 does not reach the table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 画像公開 FROM 画像マスタ WHERE 物件番号=50 AND 表示順=21")), 1);

    // Presence without the mode's kinds; the caller's database stays open.
    const struct {
        QList<int> member;
        qint32 mode;
    } modes[] = {{{0, 0}, 1}, {{1, 1}, 2}};
    for (const auto& m : modes) {
        exec(QStringLiteral("DELETE FROM 画像マスタ WHERE 物件番号=51"));
        row(51, 1, 1, 1, 0);
        row(51, 5, 1, 1, 0);
        // 11 entries cover slots 0 to 10. Rows of kind 1 and kind 5 are slots 1 and 10, and their
        // two member values decide the mode.
        QList<qint32> flags(11, 0);
        flags[1] = m.member[0];
        flags[10] = m.member[1];
        ASSERT_TRUE(Photo_DBTroku_ALL(51, QList<PublishFlag>(11, Y), flags, db, code, mode));
        EXPECT_EQ(mode, m.mode);
        EXPECT_TRUE(db.isOpen());
    }

    // ReturnGazoData: with the flag the code gets the slots, without it only the mode.
    QString fresh(29, u'0');
    // The mode is worked out from the stored rows, so it agrees with the one the write has just
    // returned.
    EXPECT_EQ(ReturnGazoData(db, 50, fresh, false), 3);
    EXPECT_EQ(fresh, QString(29, u'0'));
    exec(QStringLiteral("UPDATE 画像マスタ SET 画像公開=2 WHERE 物件番号=50"));
    EXPECT_EQ(ReturnGazoData(db, 50, fresh, true), 1);  // 2 counts as public here
    EXPECT_EQ(fresh, QStringLiteral("1000100000000000000000000000") + u'1');
}

TEST_F(ImageTableTest, FailedWriteOfAllFlagsLeavesEveryRowAndReportsFailure) {
    row(60, 2, 1, 0, 0);  // slot 4
    row(60, 2, 5, 0, 0);  // slot 8
    // Order 5 is slot 8, so the write of slot 4 goes through first and there is something to undo.
    failWritesWhen(db, QStringLiteral("画像マスタ"), "UPDATE", QStringLiteral("NEW.表示順 = 5"));
    QString code = QStringLiteral("previous");
    qint32 mode = 7;
    {
        // Inside the caller's save: the caller's own change survives only if it commits.
        ldb::Transaction save(db);
        exec(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順) VALUES (61, 2, 1)"));
        // The call undoes its own writes without ending the caller's transaction; otherwise row 61
        // would be gone already at the check below.
        EXPECT_FALSE(Photo_DBTroku_ALL(60, QList<PublishFlag>(28, Y), QList<qint32>(28, 1), db, code, mode));
        // Slot 4 was written before slot 8 failed; both rows are as they were.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=60 AND 公開=0 AND 画像公開=0")), 2);
        EXPECT_EQ(rows(61), 1);  // the caller's own change is the caller's to keep or drop
    }
    // The block ended without a commit, which drops the caller's row too.
    EXPECT_EQ(rows(61), 0);
    // Code and mode are handed over only on success, so the caller may go on using the old values
    // after a failure.
    EXPECT_EQ(code, QStringLiteral("previous"));
    EXPECT_EQ(mode, 7);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("エラー番号：")));
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("\r\nエラー詳細：")));
    EXPECT_EQ(boxes[0].buttons, int(MsgBox::vbExclamation));

    // A member table shorter than the publish table fails the same way.
    ldb::Database none;
    // Five entries cover slots 0 to 4, so slot 8 has no member value. The write of slot 4 must be
    // undone here as well.
    EXPECT_FALSE(Photo_DBTroku_ALL(60, QList<PublishFlag>(28, Y), QList<qint32>(5, 1), none, code, mode));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=60 AND 公開=0")), 2);
}

// The reads a caller's save makes of 画像マスタ (the slot count of the image plans, the
// bulk edit's look-up) report a failed read after the caller's transaction, never while
// it holds the write lock.
TEST_F(ImageTableTest, AFailedReadInsideACallersTransactionIsReportedAfterIt) {
    // A failed read gives the same answers as an empty table, 27 and false. The return value alone
    // does not tell the caller that something went wrong.
    const struct {
        const char* name;
        std::function<void()> read;
    } cases[] = {
        {"Photo_CountRecord", [] { EXPECT_EQ(Photo_CountRecord(10), 27); }},
        {"Photo_DataOneFind", [] { EXPECT_FALSE(Photo_DataOneFind(10)); }},
    };
    // the table out of the way, beside the Jet statements
    const auto rename = [this](const char* sql) {
        ASSERT_EQ(sqlite3_exec(db.connection()->handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    };
    rename("ALTER TABLE \"画像マスタ\" RENAME TO \"画像マスタ退避\"");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        {
            ldb::Transaction save(db);
            c.read();
            // The read has already failed here, but its box must wait: an open box would hold the
            // write lock until the user answers.
            EXPECT_TRUE(boxes.isEmpty());
        }
        // Leaving the block ends the transaction, and that lets the waiting message out, even
        // without a commit.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("エラー番号："))) << boxes[0].prompt.toStdString();
    }
    rename("ALTER TABLE \"画像マスタ退避\" RENAME TO \"画像マスタ\"");
}

TEST_F(ImageTableTest, EditRewritesAnExistingRowOnly) {
    // With no row for slot 5 the edit does nothing and does not add one.
    PhotoData_DBEditTroku(70, 5, QStringLiteral("x"), QStringLiteral("y"), Y, 1);
    EXPECT_EQ(rows(70), 0);
    row(70, 2, 2, 1, 0);
    PhotoData_DBEditTroku(70, 5, QStringLiteral("a\r\nb"), QStringLiteral("it's\n"), PublishFlag(1), 3);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=70"), ldb::RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    // Carriage returns and line feeds are cut out, not turned into spaces, so "a\r\nb" becomes
    // "ab". The single quote must come through unchanged.
    EXPECT_EQ(rs[u"コメント"].text(), QStringLiteral("ab"));
    EXPECT_EQ(rs[u"簡易コメント"].text(), QStringLiteral("it's"));
    // The row started with 1, so the 0 shows that flag value 1 was written as not published.
    EXPECT_EQ(rs[u"公開"].toLong(), 0);
    EXPECT_EQ(rs[u"画像公開"].toLong(), 3);
    rs.close();
}

TEST_F(ImageTableTest, RegisteringAFileAsksFirstAndAddsOneRow) {
    answer = MsgBox::vbNo;
    // The result is the box's answer, 7 for No and 6 for Yes, or 0 when a row exists and nothing
    // is asked.
    EXPECT_EQ(PhotoRecord_Check(80, Y, 0, 11), 7);
    EXPECT_EQ(rows(80), 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("未登録ファイル"));
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("この間取ファイルは現在＠keltoに割付られていません\r\n"
                                              "＠keltoに割付を行う場合は、「はい」を押してください"));
    EXPECT_EQ(boxes[0].buttons, int(MsgBox::vbYesNo | MsgBox::vbQuestion));

    answer = MsgBox::vbYes;
    EXPECT_EQ(PhotoRecord_Check(80, PublishFlag(1), 2, 11), 6);
    // Slot 11 is kind 1, order 3. Here the flag value 1 is stored as 1, unlike in the edit and the
    // write of all flags, while member 2 becomes 1 as there.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=80 AND 種類=1 AND 表示順=3 AND 公開=1 AND 画像公開=1")), 1);
    EXPECT_EQ(PhotoRecord_Check(80, Y, 0, 11), 0);  // the row exists: no question
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(rows(80), 1);

    // Another workstation registers the same picture while the question is open.
    MsgBox::setHandler([this](const MsgBox::Request&) {
        row(81, 2, 1, 1, 0);
        return int(MsgBox::vbYes);
    });
    EXPECT_EQ(PhotoRecord_Check(81, Y, 0, 4), 6);
    // The key index is not unique and would let a second row in. The function therefore has to
    // look again after the answer; without that there would be two rows.
    EXPECT_EQ(rows(81), 1);
}

TEST_F(ImageTableTest, NewRowsTakeTheDefaultShortComments) {
    const QString ini = AppEnv::nativePath(SettingsPaths::sysDatFile());
    QDir().mkpath(QFileInfo(ini).absolutePath());
    IniFile::writeString(ini, u"DefaultEasyComment", u"ImageDef_k_1", QStringLiteral("間取図"));
    IniFile::writeString(ini, u"DefaultEasyComment", u"ImageDef_p_28", QStringLiteral("その他"));
    IniFile::writeString(ini, u"DefaultEasyComment", u"ImageDef_k_3", QStringLiteral("never read"));

    // Without loaded defaults the row is still added, with an empty short comment.
    PhotoData_DBTroku(90, Y, 0, 1, 0);  // defaults not loaded yet
    PhotoData_EasyCommentSet();
    ASSERT_EQ(ImageObject().EasyComments().size(), 3);
    // Slot 3 has no default in the first set, although the file has a key with that number.
    EXPECT_EQ(ImageObject().EasyComments()[0][3], QString());
    PhotoData_DBTroku(91, Y, 0, 1, 0);
    // Slot 30 takes its text from key 28, two lower than the slot. The last argument picks the
    // comment set: 0 for the "k" key and 2 for the "p" key.
    PhotoData_DBTroku(91, N, 5, 30, 2);
    PhotoData_DBTroku(91, Y, 0, 3, 0);
    PhotoData_DBTroku(91, Y, 0, 10, 0);
    PhotoData_DBTroku(91, N, 0, 1, 1);  // exists: nothing changes
    const auto shortComment = [this](qint32 number, int kind, int order) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 簡易コメント FROM 画像マスタ WHERE 物件番号=%1 AND 種類=%2 AND 表示順=%3")
                                                 .arg(number).arg(kind).arg(order),
                                             ldb::RecordsetKind::Snapshot);
        // The marker keeps a missing row apart from a row whose short comment is empty, since
        // several checks below expect an empty one.
        const QString t = rs.eof() ? QStringLiteral("<none>") : rs.field(0).text();
        rs.close();
        return t;
    };
    EXPECT_EQ(shortComment(90, 1, 1), QString());
    EXPECT_EQ(shortComment(91, 1, 1), QStringLiteral("間取図"));
    EXPECT_EQ(shortComment(91, 2, 23), QStringLiteral("その他"));
    EXPECT_EQ(shortComment(91, 3, 1), QString());
    EXPECT_EQ(shortComment(91, 5, 1), QString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT 公開 FROM 画像マスタ WHERE 物件番号=91 AND 種類=1")), 1);
    // Member value 5 was passed and is stored as 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT 画像公開 FROM 画像マスタ WHERE 物件番号=91 AND 種類=2")), 1);
    // Five calls give four rows, as the last one met an existing row and neither added to it nor
    // changed it.
    EXPECT_EQ(rows(91), 4);
    EXPECT_TRUE(boxes.isEmpty());

    // A comment set the defaults do not have: the standard box, no row.
    PhotoData_DBTroku(92, Y, 0, 4, 3);
    EXPECT_EQ(rows(92), 0);
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(ImageTableTest, DeletesAndNextFreeOrder) {
    row(100, 1, 1, 0, 0);
    row(100, 1, 2, 0, 0);
    row(100, 1, 4, 0, 0);
    row(100, 2, 20, 0, 0);
    row(100, 2, 20, 0, 0);  // two rows share the key of slot 27
    bool cancel = false;
    // The next order follows the highest one and does not fill gaps: order 3 is free, but 4 is the
    // last order of kind 1, so the answer is 0 with cancel set and a critical box.
    EXPECT_EQ(PhotoIndexSrch(db, 100, 1, cancel), 0);
    EXPECT_TRUE(cancel);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("画像保存"));
    EXPECT_EQ(boxes[0].buttons, int(MsgBox::vbCritical));
    cancel = false;
    // Photos go on past order 20, and a kind without rows starts at 1.
    EXPECT_EQ(PhotoIndexSrch(db, 100, 2, cancel), 21);
    EXPECT_EQ(PhotoIndexSrch(db, 100, 5, cancel), 1);
    EXPECT_FALSE(cancel);

    // Slot 27 is kind 2, order 20. Two rows fit, but only one is removed, so a caller must not
    // take the slot for empty after a single delete.
    PhotoData_DBDelete(100, 27);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=100 AND 種類=2")), 1);
    // The second argument is a kind, not a slot: all three rows of kind 1 go and the remaining
    // photo row stays.
    PhotoData_SelectALLDelete(100, 1);
    EXPECT_EQ(rows(100), 1);
    row(101, 0, 1, 0, 0);
    PhotoData_ALLDelete(100);
    EXPECT_EQ(rows(100), 0);
    EXPECT_EQ(rows(101), 1);
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(ImageTableTest, CopyOfRowsIsAllOrNothing) {
    // Having nothing to copy counts as success, so false is left for real failures.
    EXPECT_TRUE(PhotoData_DBCopy(110, 111));  // no rows: nothing to copy
    EXPECT_EQ(rows(111), 0);
    row(110, 2, 1, 1, 0, QStringLiteral("前'面"));
    row(110, 2, 2, 0, 1);
    row(110, 5, 1, 1, 1);
    ASSERT_TRUE(PhotoData_DBCopy(110, 111));
    EXPECT_EQ(rows(111), 3);
    // The quote is doubled only in the SQL text; the copied comment holds a single one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=111 AND コメント='前''面' AND 公開=1")), 1);

    failWritesWhen(db, QStringLiteral("画像マスタ"), "INSERT", QStringLiteral("NEW.物件番号 = 112 AND NEW.種類 = 5"));
    // The insert of the kind 5 row fails, and no row of 112 may remain. No box appears, so the
    // return value is the caller's only sign of the failure.
    EXPECT_FALSE(PhotoData_DBCopy(110, 112));
    EXPECT_EQ(rows(112), 0);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ImageTableTest, WorkDatabaseCopiesTheTableDefinition) {
    cCreateUserDatabase c;
    c.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
    c.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    c.setUserDatabasePath(AppFolder() + QStringLiteral("db\\") + WindowsUserName() + QStringLiteral("_work.mdb"));
    c.Create();
    ldb::Database work;
    mShellKt::OpenWorkDatabase(work);
    // The definition is held as a value, so it can still be read after the work database is
    // closed.
    const ldb::TableDef def = work.tableDef(QStringLiteral("画像マスタ"));
    work.close();
    QStringList names;
    for (const ldb::FieldDef& f : def.fields)
        names << f.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("ID"), QStringLiteral("物件番号"), QStringLiteral("種類"), QStringLiteral("表示順"),
                                  QStringLiteral("公開"), QStringLiteral("画像公開"), QStringLiteral("コメント"),
                                  QStringLiteral("簡易コメント")}));
    // The index is searched for by its fields in their exact order, wherever it stands in the
    // list. It must not be unique, because rows may share number, kind and order.
    bool keyIndex = false;
    for (const ldb::IndexDef& ix : def.indexes)
        keyIndex |= ix.fields == QStringList{QStringLiteral("物件番号"), QStringLiteral("種類"), QStringLiteral("表示順")} && !ix.unique;
    EXPECT_TRUE(keyIndex);
}

}  // namespace
