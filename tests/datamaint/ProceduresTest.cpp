// The record procedures: satellite rows, histories, building links, the fee joins, the
// zoning short forms, and the boxes that wait for the caller's transaction.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "core/accounts/cStoreContext.h"
#include "core/shellkt/mShellKt_db.h"
#include "maintenance/mDbUtilities.h"
#include "maintenance/mTextConvert.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"

using namespace Qt::StringLiterals;

namespace {

// Calls the record procedures of mDbUtilities, and one of mTextConvert, on a temporary database
// and compares the tables before and after. Some procedures take a recordset and work on its
// current row; others take a number and a database, and open the main database themselves when
// given an unset one. Errors come out as message boxes, which the handler from SetUp stores in
// boxes together with the transaction depth at that moment. Store context, clock and message
// handler are global, so TearDown resets them after closing the database.
class ProceduresTest : public ::testing::Test {
protected:
    void SetUp() override {
        setStoreContext(&store);
        Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(9, 30, 0)));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            // What the database holds while the box is up (an open transaction would hide it from others).
            depthAtBox << db.workspace()->depth();
            return MsgBox::vbOK;
        });
    }
    void TearDown() override {
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        setStoreContext(nullptr);
    }
    void exec(const char* sql) { db.execute(QString::fromUtf8(sql)); }
    // Hands the text straight to SQLite through the connection's handle, without going through
    // db.execute. A failed ASSERT leaves just this helper and marks the test as failed.
    void raw(const char* sql) { ASSERT_EQ(sqlite3_exec(db.connection()->handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK); }
    QStringList rows(const QString& sql) { return queryRows(db, sql); }
    // A recordset on property no of the table (at its end when there is none).
    ldb::Recordset property(qint64 no, const QString& table = u"T_取扱物件"_s) {
        return db.openRecordset(u"SELECT * FROM "_s + table + u" WHERE 物件番号="_s + QString::number(no), ldb::RecordsetKind::Dynaset);
    }

    TempAppFolder folder;
    cStoreContext store;
    ldb::Database db;
    QStringList boxes;
    QList<int> depthAtBox;
};

// The procedures take the property from the recordset's current row, so property(999), which has
// none, must leave the tables alone. Rows of 502 stand beside those of 501 to show that a deletion
// stays with its own property.
TEST_F(ProceduresTest, RowProceduresDeleteByTheCurrentRowAndDoNothingAtTheEnd) {
    exec("INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別) VALUES (501, 0, 0)");
    exec("INSERT INTO T_不要物件 (物件番号, 物件分類, 種別) VALUES (502, 2, 0)");
    for (const char* sql : {"INSERT INTO 緯度経度マスタ (物件ID) VALUES (501)", "INSERT INTO 緯度経度マスタ (物件ID) VALUES (502)",
                            "INSERT INTO 価格履歴マスタ (物件No, 属性, 日付, 金額) VALUES (501, 1, '2026/01/01', 1)",
                            "INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (501, 0, '2026/01/01')",
                            "INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名) VALUES (501, 0, 'a')",
                            "INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名) VALUES (502, 0, 'b')",
                            "INSERT INTO T_不要物件諸費用 (物件番号, 表示順, 諸費用名) VALUES (502, 0, 'c')"})
        exec(sql);
    // At the end of a recordset nothing is deleted.
    ldb::Recordset none = property(999);
    mDbUtilities::DeleteLatLng(db, none);
    mDbUtilities::DeleteSyohiyou(db, none);
    mDbUtilities::AddDeleteHistory(db, none);
    none.close();
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 緯度経度マスタ"_s), QStringList{u"2"_s});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 削除履歴マスタ"_s), QStringList{u"0"_s});

    ldb::Recordset a = property(501);
    mDbUtilities::DeleteLatLng(db, a);
    mDbUtilities::DeletePriceHistory(db, a);
    mDbUtilities::DeleteBunruiHistory(db, a);
    mDbUtilities::DeleteSyohiyou(db, a);
    a.close();
    // Class 2 takes its fees from T_不要物件諸費用 only.
    ldb::Recordset b = property(502, u"T_不要物件"_s);
    mDbUtilities::DeleteSyohiyou(db, b);
    b.close();
    EXPECT_EQ(rows(u"SELECT 物件ID FROM 緯度経度マスタ"_s), QStringList{u"502"_s});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 価格履歴マスタ"_s), QStringList{u"0"_s});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 物件分類変更履歴"_s), QStringList{u"0"_s});
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM T_取扱物件諸費用"_s), QStringList{u"502"_s});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_不要物件諸費用"_s), QStringList{u"0"_s});
}

TEST_F(ProceduresTest, CopiedMapRowGetsItsOwnRowNumber) {
    exec("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, 会員公開, GoogleMap公開) VALUES (501, 35.5, 139.5, True, True)");
    mDbUtilities::CopyLatLng(db, 501, 600);
    mDbUtilities::CopyLatLng(db, 501, 600);  // the second copy overwrites the first
    EXPECT_EQ(rows(u"SELECT 物件ID, 緯度, 経度 FROM 緯度経度マスタ ORDER BY 物件ID"_s),
              (QStringList{u"501|35.5|139.5"_s, u"600|35.5|139.5"_s}));
    // A copy that took the source's ID along would leave two rows with the same number.
    const QStringList ids = rows(u"SELECT ID FROM 緯度経度マスタ"_s);
    ASSERT_EQ(ids.size(), 2);
    EXPECT_NE(ids[0], ids[1]);
}

// Both histories are written twice for 501, a day apart, and the later entry takes the place of
// the earlier one. 削除履歴マスタ keeps the date alone, 物件削除履歴 the time as well.
TEST_F(ProceduresTest, DeletionHistoriesKeepOneRowPerProperty) {
    exec("INSERT INTO T_取扱物件 (物件番号, 種別, 駅名, 種目コード) VALUES (501, 1, '渋谷', '01')");
    ldb::Recordset rs = property(501);
    mDbUtilities::AddDeleteHistory(db, rs);
    mDbUtilities::AddBukkenDeleteLog(db, rs);
    rs.close();
    exec("UPDATE T_取扱物件 SET 駅名='恵比寿' WHERE 物件番号=501");
    Clock::setFixed(QDateTime(QDate(2026, 12, 2), QTime(8, 0, 5)));
    // Opened again so that the recordset holds the station name changed by the UPDATE.
    rs = property(501);
    mDbUtilities::AddDeleteHistory(db, rs);
    mDbUtilities::AddBukkenDeleteLog(db, rs);
    rs.close();
    EXPECT_EQ(rows(u"SELECT 物件番号, 駅名, 種目コード, 種別, 削除日 FROM 削除履歴マスタ"_s),
              QStringList{u"501|恵比寿|01|1|2026/12/02"_s});
    EXPECT_EQ(rows(u"SELECT 物件番号, 削除日 FROM 物件削除履歴"_s), QStringList{u"501|2026/12/02 08:00:05"_s});
}

// The attribute picks the unit: 1 gives 円, 2 gives 万円 and 3 leaves it empty. The return value
// reports a failure, so false is the good outcome.
TEST_F(ProceduresTest, PriceHistoryUnitsCountsAndTheRentMark) {
    ldb::Database none;
    EXPECT_FALSE(mDbUtilities::AddPriceHistory(501, 1, 80000, 85000, false, none));
    EXPECT_FALSE(mDbUtilities::AddPriceHistory(501, 2, 3000, 2800, true, none));
    EXPECT_FALSE(mDbUtilities::AddPriceHistory(501, 3, 1, 2, false, none));
    EXPECT_FALSE(none.isSet()) << "the database opened for the call is closed again";
    EXPECT_EQ(rows(u"SELECT 属性, 金額変更前, 金額, 単位, HP掲載, 日付 FROM 価格履歴マスタ ORDER BY 属性"_s),
              (QStringList{u"1|80000|85000|円|False|2026/12/01"_s, u"2|3000|2800|万円|True|2026/12/01"_s,
                           u"3|1|2||False|2026/12/01"_s}));
    // Property and attribute must both match: 501 has no row with attribute 4, and 502 has no row
    // at all.
    EXPECT_EQ(mDbUtilities::CountPriceHistory(501, 1, none), 1);
    EXPECT_EQ(mDbUtilities::CountPriceHistory(501, 4, none), 0);
    EXPECT_EQ(mDbUtilities::CountPriceHistory(502, 1, none), 0);

    // The rent mark goes to the selected data set's sent list only.
    raw("CREATE TABLE 送信済みリスト2 AS SELECT * FROM 送信済みリスト WHERE 0");
    exec("INSERT INTO 送信済みリスト (物件番号, 賃料変更Flg) VALUES (501, False)");
    exec("INSERT INTO 送信済みリスト2 (物件番号, 賃料変更Flg) VALUES (501, False)");
    exec("INSERT INTO 送信済みリスト2 (物件番号, 賃料変更Flg) VALUES (777, False)");
    // The select number becomes the end of the table name, here 送信済みリスト2. Once it is taken away,
    // the mark goes to 送信済みリスト.
    store.setSelectNumber(u"2"_s);
    mDbUtilities::SetYachinChangeFlg(501, db);
    EXPECT_EQ(rows(u"SELECT 物件番号, 賃料変更Flg FROM 送信済みリスト2 ORDER BY 物件番号"_s),
              (QStringList{u"501|-1"_s, u"777|0"_s})) << "a copy made by hand keeps no Boolean type";
    EXPECT_EQ(rows(u"SELECT 賃料変更Flg FROM 送信済みリスト"_s), QStringList{u"False"_s});
    store.setSelectNumber(QString());
    mDbUtilities::SetYachinChangeFlg(501, db);
    EXPECT_EQ(rows(u"SELECT 賃料変更Flg FROM 送信済みリスト"_s), QStringList{u"True"_s});
}

// A box waits for the user, and inside a transaction the write lock would be held all that time.
// The error is therefore kept until the transaction ends, here by rollback, and the recorded depth
// of 0 proves the order.
TEST_F(ProceduresTest, AFailedHistoryInsideATransactionShowsItsBoxOnlyAfterTheRollback) {
    // The condition 1 is true for every row, so each INSERT into this table fails while the other
    // tables still accept theirs.
    failWritesWhen(db, u"価格履歴マスタ"_s, "INSERT", u"1"_s);
    {
        ldb::Transaction tx(db);
        exec("INSERT INTO T_取扱物件 (物件番号) VALUES (501)");
        EXPECT_TRUE(mDbUtilities::AddPriceHistory(501, 1, 1, 2, false, db));
        // The failure before it must not spoil the transaction: this history is still written, and
        // it disappears with the rollback.
        EXPECT_TRUE(mDbUtilities::AddBunruiHistory(501, 0, db) == false);
        EXPECT_TRUE(boxes.isEmpty()) << "no box while the transaction holds the write lock";
        tx.rollback();
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith(u"エラー番号："_s)) << boxes.first().toStdString();
    EXPECT_EQ(depthAtBox, QList<int>{0});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_取扱物件"_s), QStringList{u"0"_s});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 物件分類変更履歴"_s), QStringList{u"0"_s});

    // Outside a transaction the box comes at once; a failed class history says so too.
    boxes.clear();
    failWritesWhen(db, u"物件分類変更履歴"_s, "INSERT", u"1"_s);
    EXPECT_TRUE(mDbUtilities::AddBunruiHistory(501, 1, db));
    EXPECT_EQ(boxes.size(), 1);
}

// SaveTouAuto compares names by method, 0 for equal and 1 for contained, among buildings of the
// given kind. Its result says that a building was found, not that a link was made: for 青山ハイツ it is
// true although 501 stays in building 7.
TEST_F(ProceduresTest, BuildingLinksByNameAndKind) {
    exec("INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別, 棟情報更新, 更新日時) VALUES (7, '青山', 0, 0, '2026/01/01 00:00:00')");
    exec("INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別, 棟情報更新) VALUES (8, '青山ハイツ', 0, 0)");
    exec("INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別, 棟情報更新) VALUES (9, 'メゾン[*]', 1, 0)");
    ldb::Database none;
    // Starts at 99 so that the 0 expected below proves that GetTouNo writes it even without a
    // link.
    qint32 tou = 99;
    EXPECT_EQ(mDbUtilities::GetTouNo(501, tou, none), 0);
    EXPECT_EQ(tou, 0) << "no link: building 0";

    // The cases run in order, and the second needs the link made by the first. As a wildcard, *
    // would find buildings 7 and 8 for 504; as a character it is in neither name, and building 9,
    // which has it, is of another kind.
    const struct {
        const char* name;
        qint32 no;
        int kind, method;
        bool found;
        const char* linkedTo;  // "" none
    } cases[] = {
        {"青山", 501, 0, 0, true, "7"},        // exact: the equal name only
        {"青山ハイツ", 501, 0, 0, true, "7"},  // found, but 501 is already in a building
        {"ハイツ", 502, 0, 0, false, ""},      // not equal
        {"ハイツ", 502, 0, 1, true, "8"},      // contained
        {"[*]", 503, 1, 1, true, "9"},         // brackets and star are characters
        {"*", 504, 0, 1, false, ""},
        {"青山", 505, 1, 1, false, ""},        // another kind of use is never taken
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mDbUtilities::SaveTouAuto(QString::fromUtf8(c.name), c.no, c.kind, c.method, none), c.found);
        // The links are joined by commas, so a second building for the same property would show as
        // 7,8 and fail.
        EXPECT_EQ(rows(u"SELECT 棟番号 FROM 棟物件 WHERE 物件番号="_s + QString::number(c.no)).join(u','),
                  QString::fromUtf8(c.linkedTo));
    }
    // A new link marks the building changed and leaves its change time.
    EXPECT_EQ(rows(u"SELECT 棟情報更新, 更新日時 FROM 棟マスタ WHERE 棟番号=7"_s), QStringList{u"1|2026/01/01 00:00:00"_s});
    EXPECT_EQ(mDbUtilities::GetTouNo(501, tou, none), 1);
    EXPECT_EQ(tou, 7);
    // There is no building 404. An update that meets no row is not an error and brings no box.
    mDbUtilities::SetTouUpdateTime(404, 1, none);
    EXPECT_TRUE(boxes.isEmpty());
    mDbUtilities::DeleteTouBukken(501, 7, db);
    EXPECT_EQ(mDbUtilities::GetTouNo(501, tou, none), 0);
    // Without a database the procedure opens its own.
    EXPECT_EQ(mDbUtilities::GetTouNo(502, tou, none), 1);
    mDbUtilities::DeleteTouBukken(502, 8, none);
    EXPECT_EQ(mDbUtilities::GetTouNo(502, tou, none), 0);
    EXPECT_FALSE(none.isSet());
}

// A failed removal from the building shows its box after the caller's transaction,
// which goes on to its commit.
TEST_F(ProceduresTest, AFailedBuildingRemovalIsReportedAndTheCallerGoesOn) {
    exec("INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別, 棟情報更新) VALUES (7, '青山', 0, 0)");
    exec("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 501)");
    failWritesWhen(db, u"棟物件"_s, "DELETE", u"1"_s);
    {
        ldb::Transaction tx(db);
        exec("INSERT INTO T_取扱物件 (物件番号) VALUES (501)");
        // The forced error leaves the link in place but must not end the transaction. The property
        // inserted above and the changed mark set next are both committed, and the box waits until
        // then.
        mDbUtilities::DeleteTouBukken(501, 7, db);
        mDbUtilities::SetTouUpdateTime(7, 1, db);
        EXPECT_TRUE(boxes.isEmpty()) << "no box while the transaction holds the write lock";
        tx.commit();
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().startsWith(u"エラー番号："_s)) << boxes.first().toStdString();
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_取扱物件"_s), QStringList{u"1"_s});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 棟物件"_s), QStringList{u"1"_s});
    EXPECT_EQ(rows(u"SELECT 棟情報更新 FROM 棟マスタ"_s), QStringList{u"1"_s});
}

// The digit ending a fee column chooses the join, and columns are looked for in the field list and
// in the ORDER BY text alike. With two joins, each closes a bracket opened in front of the table,
// so the text starts with ((; a single join has no brackets.
TEST_F(ProceduresTest, FeeJoinsAndZoningShortForms) {
    const QString from = u"T_取扱物件"_s;
    const QString join2 = u") LEFT JOIN Q_取扱物件諸費用2 ON T_取扱物件.物件番号=Q_取扱物件諸費用2.諸費用物件番号2 "_s;
    const QString join1 = u") LEFT JOIN Q_取扱物件諸費用1 ON T_取扱物件.物件番号=Q_取扱物件諸費用1.諸費用物件番号1 "_s;
    const QString join3 = u") LEFT JOIN Q_取扱物件諸費用3 ON T_取扱物件.物件番号=Q_取扱物件諸費用3.諸費用物件番号3 "_s;
    // remove changes the string in place, so it works on a copy of join2 and takes out the bracket
    // that a single join lacks.
    EXPECT_EQ(mDbUtilities::AddSyohiyouJoin(u"物件番号,諸費用名2"_s, QString(), from), from + QString(join2).remove(u')'));
    EXPECT_EQ(mDbUtilities::AddSyohiyouJoin(u"諸費用額1"_s, u"ORDER BY 諸費用名3"_s, from), u"(("_s + from + join1 + join3);
    // Without a fee column nothing is joined, and the brackets around the table name are dropped.
    EXPECT_EQ(mDbUtilities::AddSyohiyouJoin(u"物件番号"_s, QString(), u"(T_取扱物件)"_s), from);

    // Names without a short form and names already short come back unchanged, and so does the one
    // with a trailing space.
    const struct {
        const char* in;
        const char* out;
    } zoning[] = {{"", ""},
                  {"第一種中高層住居専用地域", "第一種中高"},
                  {"準工業地域", "準工業"},
                  {"商業地域", "商業地域"},
                  {"第一種中高", "第一種中高"},
                  {"準住居地域 ", "準住居地域 "}};
    for (const auto& z : zoning)
        EXPECT_EQ(mTextConvert::ShortenZoningName(QString::fromUtf8(z.in)), QString::fromUtf8(z.out)) << z.in;
}

} // namespace

// The fee rows of one property move between the two fee tables; the imports store "円",
// the maintenance keeps the source's unit; the same table, or no rows, moves nothing.
TEST_F(ProceduresTest, FeeRowsMoveToTheFeeTableOfTheNewClass) {
    // Class 0 keeps its fees in T_取扱物件諸費用, classes 1, 2 and 3 in T_不要物件諸費用. So 0 to 2 moves the
    // three rows of property 5, while 1 to 3 stays within one table and touches nothing. In the
    // expected rows ~ stands for Null: on a move a missing name becomes empty text, a missing
    // amount stays Null, and a missing unit becomes empty unless yen sets 円.
    const struct {
        int from, to;
        bool yen;
        QStringList managed, dormant;
    } cases[] = {
        {0, 2, true, {u"6|0|他|1|円"_s}, {u"5|0|鍵交換|15000|円"_s, u"5|1||~|円"_s, u"5|2|清掃|3000.5|円"_s}},
        {0, 3, false, {u"6|0|他|1|円"_s}, {u"5|0|鍵交換|15000|円"_s, u"5|1||~|ヶ月"_s, u"5|2|清掃|3000.5|"_s}},
        {1, 3, true, {u"5|0|鍵交換|15000|円"_s, u"5|1|~|~|ヶ月"_s, u"5|2|清掃|3000.5|~"_s, u"6|0|他|1|円"_s}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to * 10 + int(c.yen));
        // The cases share one database, so the rows left by the case before have to go first.
        exec("DELETE FROM T_取扱物件諸費用");
        exec("DELETE FROM T_不要物件諸費用");
        exec("INSERT INTO T_取扱物件諸費用 (物件番号,表示順,諸費用名,諸費用額,単位) VALUES (5,0,'鍵交換',15000,'円')");
        exec("INSERT INTO T_取扱物件諸費用 (物件番号,表示順,諸費用名,諸費用額,単位) VALUES (5,1,NULL,NULL,'ヶ月')");
        exec("INSERT INTO T_取扱物件諸費用 (物件番号,表示順,諸費用名,諸費用額,単位) VALUES (5,2,'清掃',3000.5,NULL)");
        exec("INSERT INTO T_取扱物件諸費用 (物件番号,表示順,諸費用名,諸費用額,単位) VALUES (6,0,'他',1,'円')");
        // True also comes back when nothing had to move, as for 1 to 3 or for property 77 below,
        // so it does not tell whether rows were moved.
        EXPECT_TRUE(mDbUtilities::DataMoveSyohiyou(db, 5, c.from, c.to, c.yen));
        const QString columns = u"SELECT 物件番号,表示順,諸費用名,諸費用額,単位 FROM "_s;
        EXPECT_EQ(rows(columns + u"T_取扱物件諸費用 ORDER BY 物件番号,表示順"_s), c.managed);
        EXPECT_EQ(rows(columns + u"T_不要物件諸費用 ORDER BY 物件番号,表示順"_s), c.dormant);
    }
    EXPECT_TRUE(mDbUtilities::DataMoveSyohiyou(db, 77, 1, 0, true));
    EXPECT_EQ(rows(u"SELECT 物件番号 FROM T_取扱物件諸費用 WHERE 物件番号=77"_s), QStringList());
}
