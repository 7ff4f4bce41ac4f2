/*
 * Exercises the schedule records against a test database: numbering entries per customer, reading
 * one or several of them, checking that a customer exists, and taking numbers from the shared row
 * of counters. Tests set up rows with entry or exec, call mSchedul and compare the results or the
 * rows left behind; message boxes are collected in boxes. The last two tests form a pair: the
 * first starts two worker processes that run the second, then merges the numbers they wrote to
 * look for duplicates.
 */
#include "schedule/ScheduleFixture.h"
#include "support/ProcessRace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>

#include "platform/vb/VbError.h"
#include "schedule/mSchedul.h"
#include "ui/grid/FlexGrid.h"

namespace {

using RecordsTest = ScheduleFixture;

QStringList numbersOf(const QList<cSchedul>& entries) {
    QStringList out;
    for (const cSchedul& e : entries)
        out << e.SchedulNo;
    return out;
}

} // namespace

TEST_F(RecordsTest, NextNumberIsTheCustomersHighestPlusOne) {
    EXPECT_EQ(mSchedul::GetNextSchedulNo(QStringLiteral("1")), "1");
    entry(1, 7);
    entry(2, 20);  // another customer's numbers do not count
    // Customer 1 holds 7, so 8 follows; counting customer 2's 20 would give 21.
    EXPECT_EQ(mSchedul::GetNextSchedulNo(QStringLiteral("1")), "8");
    EXPECT_THROW(mSchedul::GetNextSchedulNo(QStringLiteral("1 OR 1=1")), VbError);
}

TEST_F(RecordsTest, ReadsOneEntryOfItsCustomer) {
    exec(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, アクションNo, スケジュール名, 予定日, 対応日, "
                        "指定時間, メモ, 要求事項, 発言内容, 対応予定, 送信物件番号, スケジュールランク) VALUES (1, 3, 1, '内見', "
                        "'2016/06/20', '2016/06/21', '10:30', 'メモ', '言った', '言われた', 'やる', '12,15', 'B')"));
    cSchedul e;
    // Title is not among the fields the read fills, so the preset text must survive it.
    e.Title = QStringLiteral("kept");
    ASSERT_EQ(mSchedul::ReadSchedulRecord(db, e, QStringLiteral("3"), QStringLiteral("1")), "");
    // The inserted row holds only numbers for customer and action, so 山田 and 電話 show that the read
    // also looks up their names.
    const QStringList got = {e.CustName, e.CustNo, e.SchedulNo, e.Rank, e.Action, e.Tips, e.SchedulName, e.Time,
                             e.SchedulDay, e.RecordDay, e.CustSay, e.MeSay, e.ActionPlan, e.BukkenNo, e.Title};
    EXPECT_EQ(got.join(QLatin1Char('|')),
              "山田|1|3|B|電話|メモ|内見|10:30|2016/06/20|2016/06/21|言った|言われた|やる|12,15|kept");
    EXPECT_TRUE(db.isOpen());
}

TEST_F(RecordsTest, AnotherCustomersNumberGivesErrAndLeavesTheEntry) {
    entry(2, 3);
    cSchedul e;
    e.SchedulName = QStringLiteral("before");
    // An entry is found by customer and number together: number 3 exists, but for customer 2, so
    // customer 1 gets Err and the preset name stays.
    EXPECT_EQ(mSchedul::ReadSchedulRecord(db, e, QStringLiteral("3"), QStringLiteral("1")), "Err");
    EXPECT_EQ(e.SchedulName, "before");
    EXPECT_EQ(e.CustNo, "");
}

TEST_F(RecordsTest, NoActionOrAnUnknownOneReadsAsAnEmptyAction) {
    // -1 stands for no action, 9 matches no action, and the third row leaves the column Null; all
    // three must still read successfully.
    entry(1, 1, QString(), QVariant(), QVariant(), -1);
    entry(1, 2, QString(), QVariant(), QVariant(), 9);
    exec(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo) VALUES (1, 3)"));  // Nulls
    for (const char* number : {"1", "2", "3"}) {
        cSchedul e;
        e.Action = QStringLiteral("x");
        ASSERT_EQ(mSchedul::ReadSchedulRecord(db, e, QString::fromLatin1(number), QStringLiteral("1")), "");
        EXPECT_EQ(e.Action, "") << number;
        EXPECT_EQ(e.RecordDay, "") << number;
    }
}

TEST_F(RecordsTest, LoadsTheSelectedEntriesThatExistInTheirOrder) {
    for (int n : {3, 4, 5})
        entry(1, n);
    FlexGrid grid(QStringLiteral("lstCust"));
    grid.setCols(2);
    grid.setRows(2);
    // The customer comes from the data of the grid's current row, so both the row data and the
    // current row must be set before loading.
    grid.setRowData(1, QStringLiteral("1"));
    grid.setRow(1);
    // Starts with one element, so appending instead of replacing would give three entries.
    QList<cSchedul> out(1);
    mSchedul::LoadSelectedSchedul(nullptr, grid, {QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("4")}, out);
    EXPECT_EQ(numbersOf(out), QStringList({"3", "4"}));
    EXPECT_EQ(out[0].CustName, "山田");
    mSchedul::LoadSelectedSchedul(nullptr, grid, {QStringLiteral("9")}, out);
    EXPECT_TRUE(out.isEmpty());

    // With no customer in the current row the array keeps what it held.
    out = {cSchedul()};
    grid.setRowData(1, QVariant());
    mSchedul::LoadSelectedSchedul(nullptr, grid, {QStringLiteral("3")}, out);
    EXPECT_EQ(out.size(), 1);
}

TEST_F(RecordsTest, DataSetTwoReadsItsOwnTable) {
    // The choice is not passed to the later calls; they pick their tables from this shared
    // setting. Entry 5 in set 2 gives 6, while 9 in the base table would give 10.
    StoreTables::setSelectNumber(QStringLiteral("2"));
    exec(QStringLiteral("INSERT INTO 顧客マスタ2 (顧客番号, 氏名) VALUES (1, '二番')"));
    entry(1, 5, QString(), QVariant(), QVariant(), 0, QStringLiteral("二番の予定"), QStringLiteral("スケジュールマスタ2"));
    entry(1, 9);  // the base set's table
    EXPECT_EQ(mSchedul::GetNextSchedulNo(QStringLiteral("1")), "6");
    cSchedul e;
    ASSERT_EQ(mSchedul::ReadSchedulRecord(db, e, QStringLiteral("5"), QStringLiteral("1")), "");
    EXPECT_EQ(e.CustName + e.SchedulName, "二番二番の予定");
}

TEST_F(RecordsTest, CustomerMissing) {
    // A call without a number asks whether there are any customers at all, so its answer changes
    // once the table is cleared.
    EXPECT_FALSE(mSchedul::CustMissing(QString()));
    EXPECT_FALSE(mSchedul::CustMissing(QStringLiteral("2")));
    EXPECT_TRUE(mSchedul::CustMissing(QStringLiteral("3")));
    exec(QStringLiteral("DELETE FROM 顧客マスタ"));
    EXPECT_TRUE(mSchedul::CustMissing(QString()));
}

TEST_F(RecordsTest, Counters) {
    exec(QStringLiteral("UPDATE 共通定義マスタ SET ルールNo = 5, アクションNo = 10, スケジュールNo = 40"));
    // Kind 1 separates looking from taking: false returns 5 and leaves it, true moves it to 6 but
    // returns 0.
    EXPECT_EQ(mSchedul::GetNextNo(false, 1), 5);
    EXPECT_EQ(mSchedul::GetNextNo(false, 1), 5);
    EXPECT_EQ(mSchedul::GetNextNo(true, 1), 0);
    EXPECT_EQ(mSchedul::GetNextNo(false, 1), 6);
    // Kind 2 advances whatever the flag: these two calls return 10 and 11 and leave 12.
    EXPECT_EQ(mSchedul::GetNextNo(false, 2), 10);
    EXPECT_EQ(mSchedul::GetNextNo(true, 2), 11);
    EXPECT_EQ(mSchedul::GetNextNo(true, 3), 40);
    // A kind without a counter gives 0 and leaves the three counters alone.
    EXPECT_EQ(mSchedul::GetNextNo(true, 4), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT ルールNo, アクションNo, スケジュールNo FROM 共通定義マスタ")),
              QStringList({"6|12|41"}));
    EXPECT_TRUE(boxes.isEmpty());
}

// The counters are 32-bit: numbering goes on past 32,767 without wrapping.
TEST_F(RecordsTest, CountersGoPastTheSixteenBitRange) {
    exec(QStringLiteral("UPDATE 共通定義マスタ SET ルールNo = 32767, アクションNo = 32767, スケジュールNo = 32767"));
    EXPECT_EQ(mSchedul::GetNextNo(true, 3), 32767);
    EXPECT_EQ(mSchedul::GetNextNo(true, 3), 32768);
    EXPECT_EQ(mSchedul::GetNextNo(false, 1), 32767);
    EXPECT_EQ(mSchedul::GetNextNo(true, 1), 0);
    EXPECT_EQ(mSchedul::GetNextNo(false, 1), 32768);
    EXPECT_EQ(mSchedul::GetNextNo(true, 2), 32767);
    exec(QStringLiteral("UPDATE 共通定義マスタ SET スケジュールNo = 40000"));
    EXPECT_EQ(mSchedul::GetNextNo(true, 3), 40000);
    EXPECT_EQ(rows(QStringLiteral("SELECT ルールNo, アクションNo, スケジュールNo FROM 共通定義マスタ")),
              QStringList({"32768|32768|40001"}));
    EXPECT_TRUE(boxes.isEmpty());
    // The file declares them as Long, as every counter of the row.
    for (const ldb::FieldDef& f : db.tableDef(QStringLiteral("共通定義マスタ")).fields)
        EXPECT_EQ(f.type, ldb::FieldType::Long) << f.name.toStdString();

    // The last 32-bit number is handed out; past it the take fails instead of wrapping.
    exec(QStringLiteral("UPDATE 共通定義マスタ SET スケジュールNo = 2147483647, ルールNo = 2147483648"));
    EXPECT_EQ(mSchedul::GetNextNo(true, 3), 2147483647);
    EXPECT_THROW(mSchedul::GetNextNo(true, 3), VbError);
    // A plain look checks the range too: 2147483648 is one more than a signed 32-bit number holds.
    EXPECT_THROW(mSchedul::GetNextNo(false, 1), VbError);
}

TEST_F(RecordsTest, WithoutTheCounterRowEveryRequestSaysSoAndGivesZero) {
    exec(QStringLiteral("DELETE FROM 共通定義マスタ"));
    // Kind 7 has no counter, yet it must report the error as well: the missing row matters before
    // the kind does.
    const struct { bool commit; int kind; } cases[] = {{false, 1}, {true, 1}, {false, 2}, {true, 3}, {false, 7}};
    for (const auto& c : cases) {
        boxes.clear();
        EXPECT_EQ(mSchedul::GetNextNo(c.commit, c.kind), 0) << c.kind;
        ASSERT_EQ(boxes.size(), 1) << c.kind;
        EXPECT_EQ(boxes[0].prompt, "共通定義マスタが異常です！！");
        EXPECT_EQ(boxes[0].title, "更新エラー");
        EXPECT_EQ(boxes[0].buttons, MsgBox::vbCritical);
    }
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM 共通定義マスタ")).isEmpty());
}

namespace {
constexpr int kPerProcess = 500;
}

TEST_F(RecordsTest, TwoProcessesNeverShareAScheduleNumber) {
    // The parent gives up its own connection for the race and reopens it below to read the final
    // counter.
    mShellKt::CloseObjects(db);
    // The variable name and the filter must match the worker test below, or the workers would skip
    // it or not run it.
    const auto workers = ProcessRace::start(folder.folder(), QStringLiteral("SCHEDULE_NUMBER_WORKER"),
                                            {folder.path(QStringLiteral("numbers0.txt")), folder.path(QStringLiteral("numbers1.txt"))},
                                            QStringLiteral("ScheduleNumberWorker.*"));
    // One set serves both files: with 500 lines checked in each, a number repeated within or
    // across processes leaves fewer than 1000 members.
    QSet<qint64> seen;
    for (int w = 0; w < 2; ++w) {
        ASSERT_TRUE(workers[w]->waitForFinished(120000));
        EXPECT_EQ(workers[w]->exitCode(), 0) << workers[w]->readAll().toStdString();
        QFile f(folder.path(QStringLiteral("numbers%1.txt").arg(w)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        int count = 0;
        for (const QByteArray& l : f.readAll().split('\n'))
            if (!l.isEmpty()) {
                seen.insert(l.toLongLong());
                ++count;
            }
        EXPECT_EQ(count, kPerProcess);
    }
    EXPECT_EQ(seen.size(), 2 * kPerProcess);
    mShellKt::OpenMainDatabase(db);
    // Starting from 1, 1000 takes must end at 1001; a lost update would leave the counter lower.
    EXPECT_EQ(rows(QStringLiteral("SELECT スケジュールNo FROM 共通定義マスタ")),
              QStringList({QString::number(1 + 2 * kPerProcess)}));
}

// Runs only as a worker of the test above.
TEST(ScheduleNumberWorker, Takes) {
    // The variable carries the path of this worker's output file; in an ordinary run it is unset
    // and the test skips.
    const QString out = qEnvironmentVariable("SCHEDULE_NUMBER_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);  // opened before the race starts
    ProcessRace::waitForStart(out);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < kPerProcess; ++i)
        f.write(QByteArray::number(mSchedul::GetNextNo(true, 3)) + '\n');
    db.close();
}
