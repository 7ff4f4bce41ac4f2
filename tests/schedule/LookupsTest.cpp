/*
 * Checks the small schedule helpers outside any window: weekday texts, the test for an entry
 * today, deletion with its question and log, and opening the calendar sync history. Database tests
 * insert rows with entry, preset the reply to a message box in answer, and then look at boxes,
 * logged and the remaining rows.
 */
#include "schedule/ScheduleFixture.h"

#include <QDir>

#include "platform/db/Engine.h"
#include "platform/db/SchemaFields.h"
#include "platform/os/AppEnv.h"
#include "schedule/mSchedul.h"

namespace {

using LookupsTest = ScheduleFixture;

} // namespace

TEST(WeekdayInfo, ColourKanjiAndTheNextWeekday) {
    const struct { int in; QString color; QString kanji; int next; } cases[] = {
        {1, mSchedul::kRed, QStringLiteral("日"), 2},       {2, mSchedul::kWindowText, QStringLiteral("月"), 3},
        {6, mSchedul::kWindowText, QStringLiteral("金"), 7}, {7, mSchedul::kBlue, QStringLiteral("土"), 1},
        {0, QString(), QStringLiteral("前"), 1},             {8, QString(), QStringLiteral("前"), 1},
        {-3, QString(), QStringLiteral("前"), -2}};
    // The weekday goes in by reference and comes back as the following one: 6 gives 7, 7 wraps to
    // 1, and -3 gives -2. The kanji starts as 前 so that a number outside 1 to 7 can be seen to
    // leave it unchanged.
    for (const auto& c : cases) {
        std::int16_t weekday = std::int16_t(c.in);
        QString kanji = QStringLiteral("前");
        EXPECT_EQ(mSchedul::GetWeekdayInfo(weekday, kanji), c.color) << c.in;
        EXPECT_EQ(kanji, c.kanji) << c.in;
        EXPECT_EQ(weekday, c.next) << c.in;
    }
    EXPECT_EQ(mSchedul::kBlue, "16711680");
    EXPECT_EQ(mSchedul::kWindowText, "-2147483640");
}

TEST_F(LookupsTest, TodayOfAnyCustomerDoneOrNot) {
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 0)));
    entry(1, 1, QStringLiteral("2016/06/13"));
    EXPECT_FALSE(mSchedul::TodaySchedulExists());
    // The entry belongs to another customer and is already done, and still counts for today.
    entry(2, 1, QStringLiteral("2016/06/14"), QStringLiteral("2016/06/14"));
    EXPECT_TRUE(mSchedul::TodaySchedulExists());
}

TEST_F(LookupsTest, DeletingAnotherCustomersNumberAsksNothing) {
    entry(2, 3);
    // Number 3 exists, but for customer 2. The lookup needs both numbers to match, and without a
    // match no question is asked.
    EXPECT_FALSE(mSchedul::DeleteSchedul(3, 1));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客番号 FROM スケジュールマスタ")), QStringList({"2"}));
}

TEST_F(LookupsTest, DeletesTheRowOnOkOnly) {
    entry(1, 3);
    // Both customers own an entry 3, so a delete by number alone would show up as a missing row.
    entry(2, 3);
    answer = MsgBox::vbCancel;
    EXPECT_FALSE(mSchedul::DeleteSchedul(3, 1));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, "選択スケジュールを削除してもよろしいですか？");
    EXPECT_EQ(boxes[0].title, "スケジュール削除確認");
    // The second button, Cancel, is the default, so a stray Enter deletes nothing.
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbOKCancel | MsgBox::vbInformation | MsgBox::vbDefaultButton2);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM スケジュールマスタ")), QStringList({"2"}));
    EXPECT_TRUE(logged.isEmpty());

    answer = MsgBox::vbOK;
    EXPECT_TRUE(mSchedul::DeleteSchedul(3, 1));
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客番号, スケジュールNo FROM スケジュールマスタ")), QStringList({"2|3"}));
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].action, "削除");
    // The log entry has ten parts: the kind, the entry number, the customer number and seven empty
    // ones.
    EXPECT_EQ(QStringList(logged[0].func.begin(), logged[0].func.end()).join(QLatin1Char('|')),
              "スケジュール|No-3|1|||||||");
}

TEST_F(LookupsTest, ADeleteFailureIsShownAndAnswersFalse) {
    entry(1, 3);
    // With the table gone the first access fails. The helper must catch that, show it and return
    // false instead of throwing.
    exec(QStringLiteral("DROP TABLE スケジュールマスタ"));
    EXPECT_FALSE(mSchedul::DeleteSchedul(3, 1));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "エラー情報");
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber："))) << boxes[0].prompt.toStdString();
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("\r\nErrDescription："))) << boxes[0].prompt.toStdString();
}

TEST_F(LookupsTest, OpensTheCalendarSyncHistoryWithItsPassword) {
    QDir().mkpath(folder.path(QStringLiteral("plugin\\data")));
    const QString file = folder.path(QStringLiteral("plugin\\data\\GdataHistory.mdb"));
    // The password is looked up by name, the same for creating the file here as the opener needs
    // later. An empty one would leave the file without protection and the test without meaning.
    const QString password = mShellKt::DbPassword(QStringLiteral("GdataHistoryDbPassword"));
    ASSERT_FALSE(password.isEmpty());
    ldb::Database made = ldb::Engine::instance().createDatabase(file, QStringLiteral(";pwd=") + password,
                                                               QStringLiteral("ja-JP"));
    made.createTable(SchemaFields::T(u"ScheduleHistory", {SchemaFields::F(u"RuleNo", SchemaFields::L),
                                                          SchemaFields::F(u"DelFg", SchemaFields::L)}));
    made.execute(QStringLiteral("INSERT INTO ScheduleHistory (RuleNo, DelFg) VALUES (4, 0)"));
    // Closed before the helper opens the file, so that it works on a finished database with no
    // other connection from this test.
    made.close();

    ldb::Database history;
    mSchedul::OpenGdataHistoryDB(history);
    ASSERT_TRUE(history.isOpen());
    // Writing through the returned connection shows that it was not opened read-only.
    history.execute(QStringLiteral("UPDATE ScheduleHistory SET DelFg = -1 WHERE RuleNo = 4"));
    ldb::Recordset rs = history.openRecordset(QStringLiteral("SELECT DelFg FROM ScheduleHistory"), ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs[u"DelFg"].toLong(), -1);
    rs.close();
    history.close();
}
