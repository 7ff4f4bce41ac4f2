// The rule engine: weekly, monthly and fixed-condition entries, their numbering and
// rewriting, deletion with the keep flag off, rollback, two writers, month lengths,
// timing texts, actions by name, and applying rules to one customer.
#include <QCoreApplication>
#include "support/ProcessRace.h"
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "ScheduleFixture.h"
#include "platform/db/Transaction.h"
#include "platform/db/WriteLock.h"
#include "platform/vb/AppError.h"
#include "schedule/mSchedul.h"
#include "schedule/IRuleApplyDialog.h"
#include "support/ForcedFailure.h"

namespace {

// Default target of a test rule. It selects both fixture customers, so a rule applied without a
// customer number gives entries to customers 1 and 2 alike.
const QString kAll = QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客番号 > 0");

// The kind decides which text counts: 0 reads weekdays, seven characters of 0 and 1 starting with
// Sunday, 1 reads day, and 2 reads fixed. Day is text, so a case can also give an empty or
// impossible one.
struct Rule {
    int no;
    int kind;
    QString weekdays;
    QString day;
    QString fixed;
    // Last on purpose: the usual five-value initializer leaves it at kAll, while a sixth value
    // replaces it, as the keep-off test does with a null string.
    QString target = kAll;
};

} // namespace

// Applies rules straight through ApplyRule, without a dialog, against a fixed date. RuleApplyTest
// builds on it and adds the dialog.
class RulesTest : public ScheduleFixture {
protected:
    void SetUp() override {
        ScheduleFixture::SetUp();
        // 15 June 2016 is a Wednesday. Of June's Mondays 6, 13, 20 and 27 only the last two are
        // still ahead, and most expected lists below rest on that.
        Clock::setFixed(QDateTime(QDate(2016, 6, 15), QTime(9, 0)));
    }
    // The instance is a plain pointer, and RuleApplyTest points it at its own member. It has to be
    // cleared here, before the fixture object and that member are destroyed.
    void TearDown() override {
        IRuleApplyDialog::setInstance(nullptr);
        ScheduleFixture::TearDown();
    }
    // Name, time, action and memo are the same pattern for every rule, because the weekly test
    // checks that they are carried over into the entry: rule 1 gives ルール1, 10:30, action 2 and
    // "rule memo".
    void addRule(const Rule& r) {
        exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 指定曜日, 指定日, 固定条件, 対象SQL, 指定時間, "
                            "アクションNo, メモ) VALUES (?, ?, ?, ?, ?, ?, ?, '10:30', 2, 'rule memo')"),
             {r.no, QStringLiteral("ルール%1").arg(r.no), r.kind, r.weekdays, r.day, r.fixed, r.target});
    }
    // Opens the one rule row and hands ApplyRule the recordset standing on it. An empty cust means
    // every customer the rule's target selects; sent ends up in 送信物件番号 of a fixed-condition entry.
    void apply(int rule, const QString& month, bool keep = true, const QString& cust = {}, const QString& sent = {}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ルールマスタ WHERE ルールNo = ?"),
                                             ldb::RecordsetKind::Snapshot, 0, {rule});
        mSchedul::ApplyRule(rs, month, keep, cust, sent);
        rs.close();
    }
    // "number|予定日" of the customer's entries in number order.
    QStringList entries(int customer) {
        return rows(QStringLiteral("SELECT スケジュールNo, 予定日 FROM スケジュールマスタ WHERE 顧客番号 = %1 "
                                   "ORDER BY スケジュールNo")
                        .arg(customer));
    }
    // The column name is joined into the SQL because a name cannot be a bound parameter; the value
    // and the customer number are bound. An empty value serves as a customer without that date.
    void setCustomer(int customer, const QString& column, const QString& value) {
        exec(QStringLiteral("UPDATE 顧客マスタ SET ") + column + QStringLiteral(" = ? WHERE 顧客番号 = ?"), {value, customer});
    }
};

// The second character of the mask is Monday. June gives the 20th and 27th, as the 6th and 13th
// lie before the fixed today, and July gives all four of its Mondays.
TEST_F(RulesTest, WeeklyRuleGivesTheMonthsWeekdaysFromTodayOn) {
    addRule({1, 0, QStringLiteral("0100000"), {}, {}});
    apply(1, QStringLiteral("2016/06"));
    EXPECT_EQ(entries(1), QStringList({"1|2016/06/20", "2|2016/06/27"}));
    // Applying another month adds to the earlier one: June keeps numbers 1 and 2, and July goes on
    // from 3.
    apply(1, QStringLiteral("2016/07"));
    EXPECT_EQ(entries(1), QStringList({"1|2016/06/20", "2|2016/06/27", "3|2016/07/04", "4|2016/07/11", "5|2016/07/18",
                                       "6|2016/07/25"}));
    // Two dates in June and four in July: the customer number was left empty, so customer 2 got
    // the same six.
    EXPECT_EQ(entries(2).size(), 6);
    // 対応日 stays empty because a new entry is open, and 送信物件番号 because no sent numbers were passed.
    EXPECT_EQ(rows(QStringLiteral("SELECT ルールNo, スケジュール名, 指定時間, アクションNo, 対応日, メモ, 送信物件番号 "
                                  "FROM スケジュールマスタ WHERE 顧客番号 = 1 AND スケジュールNo = 1")),
              QStringList({"1|ルール1|10:30|2||rule memo|"}));
}

// An open entry of the same rule and date is replaced, not kept beside a new one. The 27th
// therefore takes the rule's new name and number 3, one past the old highest, although number 2 is
// gone. The 20th is done, so it keeps number, name and done date, and no second entry appears for
// that day.
TEST_F(RulesTest, ApplyingAgainRewritesOpenEntriesAndLeavesDoneOnes) {
    addRule({1, 0, QStringLiteral("0100000"), {}, {}});
    apply(1, QStringLiteral("2016/06"));
    exec(QStringLiteral("UPDATE スケジュールマスタ SET 対応日 = '2016/06/15' WHERE 予定日 = '2016/06/20'"));
    exec(QStringLiteral("UPDATE ルールマスタ SET ルール名 = '新名' WHERE ルールNo = 1"));
    apply(1, QStringLiteral("2016/06"));
    EXPECT_EQ(rows(QStringLiteral("SELECT スケジュールNo, 予定日, 対応日, スケジュール名 FROM スケジュールマスタ "
                                  "WHERE 顧客番号 = 1 ORDER BY スケジュールNo")),
              QStringList({"1|2016/06/20|2016/06/15|ルール1", "3|2016/06/27||新名"}));
}

// A customer's entries are numbered on past 32,767 (the column holds any number).
TEST_F(RulesTest, ACustomersEntriesAreNumberedPast32767) {
    // The seeded entry belongs to rule 9 and is done, so applying rule 1 leaves it alone and only
    // its number matters. 32767 is the highest signed 16-bit value; a counter of that width could
    // not reach the 32768 expected next.
    exec(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, ルールNo, アクションNo, スケジュール名, 予定日, "
                        "対応日) VALUES (1, 32767, 9, 2, '前', '2016/06/01', '2016/06/01')"));
    addRule({1, 0, QStringLiteral("0100000"), {}, {}});
    apply(1, QStringLiteral("2016/06"));
    EXPECT_EQ(entries(1), QStringList({"32767|2016/06/01", "32768|2016/06/20", "32769|2016/06/27"}));
}

// Numbers follow the weekday first and the date second: all Mondays, then all Wednesdays. So
// today, the 15th, gets number 3 although it is the earliest date. It also shows that today itself
// still counts.
TEST_F(RulesTest, MondaysAreNumberedBeforeWednesdays) {
    addRule({1, 0, QStringLiteral("0101000"), {}, {}});
    apply(1, QStringLiteral("2016/06"), true, QStringLiteral("1"));
    EXPECT_EQ(entries(1), QStringList({"1|2016/06/20", "2|2016/06/27", "3|2016/06/15", "4|2016/06/22", "5|2016/06/29"}));
    // With customer 1 named, customer 2 gets nothing although the rule's target selects both.
    EXPECT_TRUE(entries(2).isEmpty());
}

// A day the month lacks gives no entry and is not moved to the month's end: the 31st in June and
// the 30th in February 2017 both yield nothing. The 10th of June is past, the 15th is today and
// counts. The days 0, 32 and empty are passed over without an error.
TEST_F(RulesTest, MonthlyRuleOnlyOnDaysTheMonthHasFromTodayOn) {
    const struct {
        QString day, month;
        QStringList want;
    } cases[] = {
        {QStringLiteral("31"), QStringLiteral("2016/06"), {}},
        {QStringLiteral("10"), QStringLiteral("2016/06"), {}},
        {QStringLiteral("10"), QStringLiteral("2016/07"), {"1|2016/07/10"}},
        {QStringLiteral("15"), QStringLiteral("2016/06"), {"1|2016/06/15"}},
        {QStringLiteral("0"), QStringLiteral("2016/07"), {}},
        {QStringLiteral("32"), QStringLiteral("2016/07"), {}},
        {QString(), QStringLiteral("2016/07"), {}},
        {QStringLiteral("30"), QStringLiteral("2017/02"), {}},
    };
    for (const auto& c : cases) {
        // Both tables are emptied for each case, so rule number 1 can be inserted again and every
        // expected entry starts at number 1.
        exec(QStringLiteral("DELETE FROM スケジュールマスタ"));
        exec(QStringLiteral("DELETE FROM ルールマスタ"));
        addRule({1, 1, {}, c.day, {}});
        apply(1, c.month, true, QStringLiteral("1"));
        EXPECT_EQ(entries(1), c.want) << c.day.toStdString() << " " << c.month.toStdString();
    }
}

// A fixed condition reads "anchor ==> count unit後", with single spaces around the arrow and after
// the count. Month and year steps stop at the month's end: 2016/01/31 plus one month is
// 2016/02/29, and 2016/02/29 plus one year is 2017/02/28. Two-digit years are widened, 16 to 2016
// and 95 to 1995. A missing anchor date, another spacing, unit or arrow, or a column that is no
// anchor gives no entry and no error.
TEST_F(RulesTest, FixedConditionDates) {
    const struct {
        QString fixed, column, anchor;
        QString want;  // "" when no entry
    } cases[] = {
        {QStringLiteral("登録日 ==> 3 日後"), QStringLiteral("登録日"), QStringLiteral("2016/01/30"), QStringLiteral("2016/02/02")},
        {QStringLiteral("成約日 ==> 1 ヶ月後"), QStringLiteral("成約日"), QStringLiteral("2016/01/31"), QStringLiteral("2016/02/29")},
        {QStringLiteral("登録日 ==> 1 年後"), QStringLiteral("登録日"), QStringLiteral("2016/02/29"), QStringLiteral("2017/02/28")},
        {QStringLiteral("最終図面送信日 ==> 2 週間後"), QStringLiteral("最終図面送信日"), QStringLiteral("2016/06/01"),
         QStringLiteral("2016/06/15")},
        {QStringLiteral("登録日 ==> 3 日後"), QStringLiteral("登録日"), QStringLiteral("16/01/30"), QStringLiteral("2016/02/02")},
        {QStringLiteral("登録日 ==> 3 日後"), QStringLiteral("登録日"), QStringLiteral("95/01/30"), QStringLiteral("1995/02/02")},
        {QStringLiteral("登録日 ==> 3 日後"), QStringLiteral("登録日"), QString(), QString()},
        {QStringLiteral("登録日 ==> 3日後"), QStringLiteral("登録日"), QStringLiteral("2016/01/30"), QString()},
        {QStringLiteral("登録日 ==> 3 時間後"), QStringLiteral("登録日"), QStringLiteral("2016/01/30"), QString()},
        {QStringLiteral("氏名 ==> 3 日後"), QStringLiteral("登録日"), QStringLiteral("2016/01/30"), QString()},
        {QStringLiteral("登録日 => 3 日後"), QStringLiteral("登録日"), QStringLiteral("2016/01/30"), QString()},
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM スケジュールマスタ"));
        exec(QStringLiteral("DELETE FROM ルールマスタ"));
        // Clears the anchors of every customer, then one is set for customer 1 alone. That is why
        // customer 2 stays without entries although the rule is applied to all.
        exec(QStringLiteral("UPDATE 顧客マスタ SET 登録日 = Null, 成約日 = Null, 最終図面送信日 = Null"));
        setCustomer(1, c.column, c.anchor);
        addRule({1, 2, {}, {}, c.fixed});
        QString anchor, offset, date;
        // Has to be asked before the rule is applied: once the entry exists, the same call answers
        // false.
        const bool offered = mSchedul::CalcFixedRuleDate(db, QStringLiteral("1"), QStringLiteral("1"), c.fixed, kAll,
                                                         anchor, offset, date);
        EXPECT_EQ(offered, !c.want.isEmpty()) << c.fixed.toStdString() << " " << c.anchor.toStdString();
        if (!c.want.isEmpty()) {
            EXPECT_EQ(date, c.want);
        }
        // The month does not limit a fixed condition, nor does today: 2016/02/02 is entered
        // although June is applied and the date is long past.
        apply(1, QStringLiteral("2016/06"), true, QString(), QStringLiteral("101,102"));
        const QStringList want = c.want.isEmpty() ? QStringList() : QStringList{"1|" + c.want};
        EXPECT_EQ(entries(1), want) << c.fixed.toStdString() << " " << c.anchor.toStdString();
        EXPECT_TRUE(entries(2).isEmpty());
        if (!c.want.isEmpty()) {
            // The entry now exists: the rule is no longer offered for that date.
            EXPECT_FALSE(mSchedul::CalcFixedRuleDate(db, QStringLiteral("1"), QStringLiteral("1"), c.fixed, kAll, anchor,
                                                     offset, date));
            // The two texts are the halves of the condition around the arrow, for example 登録日 and
            // "3 日後".
            EXPECT_EQ(anchor, c.fixed.section(QStringLiteral(" ==> "), 0, 0));
            EXPECT_EQ(offset, c.fixed.section(QStringLiteral(" ==> "), 1));
            EXPECT_EQ(rows(QStringLiteral("SELECT 送信物件番号 FROM スケジュールマスタ")), QStringList{"101,102"});
        }
    }
}

// Unlike weekly and monthly rules, a fixed condition does not replace its open entry of the same
// date. Two applications leave two entries for 2016/02/02, numbered 1 and 2.
TEST_F(RulesTest, FixedConditionRuleAddsAnEntryOnEveryApplication) {
    setCustomer(1, QStringLiteral("登録日"), QStringLiteral("2016/01/30"));
    addRule({1, 2, {}, {}, QStringLiteral("登録日 ==> 3 日後")});
    apply(1, QStringLiteral("2016/06"), true, QStringLiteral("1"));
    apply(1, QStringLiteral("2016/06"), true, QStringLiteral("1"));
    EXPECT_EQ(entries(1), QStringList({"1|2016/02/02", "2|2016/02/02"}));
}

// Separates errors from conditions that merely do not fit. A count that is no number and an anchor
// that is no date, such as 30 February, throw AppError from both ApplyRule and CalcFixedRuleDate,
// while an unknown unit or a missing anchor only gives no entry.
TEST_F(RulesTest, ACountOrAnchorThatIsNoNumberOrDateIsAnError) {
    const struct {
        QString fixed, anchor;
    } cases[] = {
        {QStringLiteral("登録日 ==> x 日後"), QStringLiteral("2016/01/30")},
        {QStringLiteral("登録日 ==> 3 日後"), QStringLiteral("いつか")},
        {QStringLiteral("登録日 ==> 3 日後"), QStringLiteral("2016/02/30")},
    };
    for (const auto& c : cases) {
        exec(QStringLiteral("DELETE FROM ルールマスタ"));
        setCustomer(1, QStringLiteral("登録日"), c.anchor);
        addRule({1, 2, {}, {}, c.fixed});
        EXPECT_THROW(apply(1, QStringLiteral("2016/06")), AppError) << c.fixed.toStdString();
        QString anchor, offset, date;
        EXPECT_THROW(mSchedul::CalcFixedRuleDate(db, QStringLiteral("1"), QStringLiteral("1"), c.fixed, kAll, anchor,
                                                 offset, date),
                     AppError);
    }
    // Entries are not cleared between the cases, so this one check covers all three.
    EXPECT_TRUE(entries(1).isEmpty());
}

// With keep off, an entry goes only if it is of this rule, open, and dated today or later. Each
// existing row but the first two differs in one of these points or in the customer.
TEST_F(RulesTest, KeepOffDeletesTheRulesOpenEntriesFromTodayOn) {
    // number, rule, 予定日, 対応日
    const struct {
        int customer, no, rule;
        QString day, done;
    } existing[] = {
        {1, 1, 1, QStringLiteral("2016/06/15"), {}},            // open, today: deleted
        {1, 2, 1, QStringLiteral("2016/07/01"), {}},            // open, later: deleted
        {1, 3, 1, QStringLiteral("2016/07/01"), QStringLiteral("2016/06/01")},  // done: stays
        {1, 4, 1, QStringLiteral("2016/06/14"), {}},            // past: stays
        {1, 5, 9, QStringLiteral("2016/07/01"), {}},            // another rule: stays
        {2, 1, 1, QStringLiteral("2016/07/01"), {}},            // another customer
    };
    // An open entry is stored with a Null 対応日, not an empty text.
    for (const auto& e : existing)
        exec(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, ルールNo, 予定日, 対応日) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {e.customer, e.no, e.rule, e.day, e.done.isEmpty() ? QVariant() : QVariant(e.done)});
    // The sixth value leaves the rule without a target SQL. The deletion still takes place, but no
    // new dates are written, so the lists below show the deletion alone.
    addRule({1, 0, QStringLiteral("0100000"), {}, {}, QString()});
    apply(1, QStringLiteral("2016/06"), false, QStringLiteral("1"));
    EXPECT_EQ(entries(1), QStringList({"3|2016/07/01", "4|2016/06/14", "5|2016/07/01"}));
    EXPECT_EQ(entries(2), QStringList({"1|2016/07/01"}));
    // Without a customer number the deletion covers every customer, so the entry of customer 2
    // goes now.
    apply(1, QStringLiteral("2016/06"), false);
    EXPECT_TRUE(entries(2).isEmpty());
}

// Deletion and new entries of one ApplyRule call stand or fall together, across all customers.
TEST_F(RulesTest, AFailureHalfWayLeavesTheEntriesAsTheyWere) {
    addRule({1, 0, QStringLiteral("0100000"), {}, {}});
    apply(1, QStringLiteral("2016/07"));
    const QStringList before = rows(QStringLiteral("SELECT 顧客番号, スケジュールNo, 予定日 FROM スケジュールマスタ "
                                                   "ORDER BY 顧客番号, スケジュールNo"));
    // Four Mondays in July for each of two customers. The check makes sure there is something to
    // lose before the failure is set up.
    ASSERT_EQ(before.size(), 8);
    // The second customer's third date fails after the first customer's were written.
    failWritesWhen(db, QStringLiteral("スケジュールマスタ"), "INSERT", QStringLiteral("NEW.顧客番号=2 AND NEW.予定日='2016/07/18'"));
    // Keep is off, so the open entries are deleted before new ones are written. The rollback must
    // bring back those rows with their old numbers, not just drop the new ones.
    EXPECT_THROW(apply(1, QStringLiteral("2016/07"), false), AppError);
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客番号, スケジュールNo, 予定日 FROM スケジュールマスタ "
                                  "ORDER BY 顧客番号, スケジュールNo")),
              before);
}

// The month must have two digits: "02" gives 29 for 2016, but "2" gives 0, as do "13" and an empty
// month. The century years check the leap rule: 2000 has 29 days in February, 2100 has 28.
TEST_F(RulesTest, MonthDays) {
    const struct {
        const char* year;
        const char* month;
        int days;
    } cases[] = {{"2016", "01", 31}, {"2016", "06", 30}, {"2016", "12", 31}, {"2000", "02", 29}, {"2016", "02", 29},
                 {"2100", "02", 28}, {"2015", "02", 28}, {"2016", "13", 0},  {"2016", "2", 0},   {"2016", "", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(mSchedul::GetMonthDays(QString::fromLatin1(c.year), QString::fromLatin1(c.month)), c.days)
            << c.year << "/" << c.month;
}

// Weekday names come in mask order from Sunday, joined with 、. A mask of fewer than seven
// characters gives an empty text, and so does kind 2 here, even with weekdays and day filled in.
TEST_F(RulesTest, TimingText) {
    const struct {
        int kind;
        QString weekdays, day, want;
    } cases[] = {
        {0, QStringLiteral("1000001"), {}, QStringLiteral("日曜、土曜")},
        {0, QStringLiteral("0101000"), {}, QStringLiteral("月曜、水曜")},
        {0, QStringLiteral("101"), {}, QString()},
        {1, {}, QStringLiteral("5"), QStringLiteral("5日")},
        {2, QStringLiteral("1111111"), QStringLiteral("5"), QString()},
    };
    for (const auto& c : cases) {
        // Starts with a text of its own, so an expected empty result proves that the call cleared
        // it.
        QString timing = QStringLiteral("old");
        EXPECT_TRUE(mSchedul::GetRuleTimingText(db, QStringLiteral("1"), kAll, std::int16_t(c.kind), c.weekdays, c.day,
                                                timing));
        EXPECT_EQ(timing, c.want) << c.weekdays.toStdString();
    }
    QString timing = QStringLiteral("old");
    // Customer 3 is not among those the target selects: the answer is false and the caller's text
    // is left as it was.
    EXPECT_FALSE(mSchedul::GetRuleTimingText(db, QStringLiteral("3"), kAll, 0, QStringLiteral("1000001"), {}, timing));
    EXPECT_EQ(timing, "old");
    // The customer number is parsed, never pasted.
    EXPECT_THROW(mSchedul::GetRuleTimingText(db, QStringLiteral("1 OR 1=1"), kAll, 0, {}, {}, timing), AppError);
}

// A customer number that cannot be parsed counts as "no entry" here, whereas GetRuleTimingText
// throws for it. A caller cannot tell a missing entry from an error by this answer.
TEST_F(RulesTest, RuleSchedulExistsAnswersFalseOnErrors) {
    entry(1, 4, QStringLiteral("2016/07/01"));
    exec(QStringLiteral("UPDATE スケジュールマスタ SET ルールNo = 3"));
    EXPECT_TRUE(mSchedul::RuleSchedulExists(db, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2016/07/01")));
    EXPECT_FALSE(mSchedul::RuleSchedulExists(db, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2016/07/02")));
    EXPECT_FALSE(mSchedul::RuleSchedulExists(db, QStringLiteral("x"), QStringLiteral("3"), QStringLiteral("2016/07/01")));
}

// An unknown name becomes a new action that takes the number from the counter row, and the counter
// moves on by one. The first 訪問 takes 7 and leaves 8; the second finds the row and takes nothing.
// An empty name gives 0 and creates nothing.
TEST_F(RulesTest, ActionByName) {
    exec(QStringLiteral("UPDATE 共通定義マスタ SET アクションNo = 7"));
    EXPECT_EQ(mSchedul::GetActionNo(QString()), 0);
    EXPECT_EQ(mSchedul::GetActionNo(QStringLiteral("電話")), 1);
    EXPECT_EQ(mSchedul::GetActionNo(QStringLiteral("訪問")), 7);
    EXPECT_EQ(mSchedul::GetActionNo(QStringLiteral("訪問")), 7);
    EXPECT_EQ(rows(QStringLiteral("SELECT アクション名, 表示色 FROM アクションマスタ WHERE アクションNo = 7")),
              QStringList{"訪問|15654064"});
    EXPECT_EQ(rows(QStringLiteral("SELECT アクションNo FROM 共通定義マスタ")), QStringList{"8"});
    {
        // Inside a caller's transaction the new action goes back with the caller's work.
        ldb::Transaction tx(db);
        // The transaction ends without commit and so is rolled back. 来社 got number 8 inside it,
        // but afterwards neither the action nor the raised counter remains, and 8 is free again.
        EXPECT_EQ(mSchedul::GetActionNo(QStringLiteral("来社")), 8);
    }
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM アクションマスタ WHERE アクション名 = '来社'")).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("SELECT アクションNo FROM 共通定義マスタ")), QStringList{"8"});
    EXPECT_TRUE(boxes.isEmpty());
    // Without the counter row the action gets number 0 and the user is told.
    exec(QStringLiteral("DELETE FROM 共通定義マスタ"));
    // The action is still created, under number 0, so the caller gets a usable answer besides the
    // message.
    EXPECT_EQ(mSchedul::GetActionNo(QStringLiteral("来社")), 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, "共通定義マスタが異常です！！");
    EXPECT_EQ(rows(QStringLiteral("SELECT アクション名 FROM アクションマスタ WHERE アクションNo = 0")), QStringList{"来社"});
}

// A box waits for the user, and the write lock would be held meanwhile. The message is therefore
// kept back until the caller's transaction has ended, and it comes even though that transaction is
// rolled back.
TEST_F(RulesTest, ActionCounterMessageInsideACallersTransactionWaitsForItsEnd) {
    exec(QStringLiteral("DELETE FROM 共通定義マスタ"));
    bool lockHeldAtBox = false;
    // Replaces the handler so that each box also records whether a write transaction was open
    // while it was asked.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r;
        lockHeldAtBox = lockHeldAtBox || ldb::WriteLock::inWriteTransaction();
        return MsgBox::vbOK;
    });
    {
        ldb::Transaction tx(db);
        EXPECT_EQ(mSchedul::GetActionNo(QStringLiteral("会議")), 0);
        EXPECT_TRUE(boxes.isEmpty());
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, "共通定義マスタが異常です！！");
    EXPECT_FALSE(lockHeldAtBox);
}

// ---- applying rules to one customer

namespace {

// Offers the rules it is given and ticks the ones a test names.
class FakeRuleDialog : public IRuleApplyDialog {
public:
    void SetDatabase(ldb::Database&) override {}
    void setCustNo(const QString& c) override { custNo = c; }
    void setCustName(const QString& c) override { custName = c; }
    // Walks the recordset to its end and leaves it there. The order of the numbers is the order in
    // which the rules were offered.
    void setRuleSet(ldb::Recordset& rules) override {
        offered.clear();
        for (; !rules.eof(); rules.moveNext())
            offered << std::int32_t(rules[u"ルールNo"].toLong());
    }
    // The hook runs before the ticks are handed over, so a test can change the database while the
    // user would still be choosing. The ticks are returned even with ok false, as a cancelled
    // dialog may hold some.
    bool ShowDlg(QList<std::int32_t>& ruleNos) override {
        ++shown;
        if (beforeAnswer)
            beforeAnswer();
        ruleNos = tick;
        return ok;
    }
    QString custNo, custName;
    QList<std::int32_t> offered, tick;
    bool ok = true;
    int shown = 0;
    std::function<void()> beforeAnswer;
};

} // namespace

// Drives the whole path from ScheduleRuleApply through the dialog to ApplyRule, with six rules in
// place: one weekly, one monthly and four fixed conditions.
class RuleApplyTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        // Registers the member without handing over ownership; the base TearDown takes the pointer
        // out again.
        IRuleApplyDialog::setInstance(&dialog);
        // Given with a two-digit year on purpose: rule 3 adds one month to it and must reach
        // 2016/07/01.
        setCustomer(1, QStringLiteral("登録日"), QStringLiteral("16/06/01"));
        setCustomer(1, QStringLiteral("最終図面送信日"), QStringLiteral("2016/06/10"));
        setCustomer(1, QStringLiteral("最終地図送信日"), QStringLiteral("2016/06/11"));
        addRule({1, 0, QStringLiteral("0100000"), {}, {}});
        addRule({2, 1, {}, QStringLiteral("20"), {}});
        addRule({3, 2, {}, {}, QStringLiteral("登録日 ==> 1 ヶ月後")});
        addRule({4, 2, {}, {}, QStringLiteral("最終図面送信日 ==> 3 日後")});
        addRule({5, 2, {}, {}, QStringLiteral("最終地図送信日 ==> 1 週間後")});
        // No test names 最終FAX送信日 as an anchor, so this rule must stay out of every offered list.
        addRule({6, 2, {}, {}, QStringLiteral("最終FAX送信日 ==> 1 日後")});
    }
    FakeRuleDialog dialog;
};

// Mode 1 offers weekly and monthly rules, mode 0 the fixed conditions whose anchor is in the
// comma-separated list, and mode 2 both. With nothing to offer the dialog is not opened at all.
TEST_F(RuleApplyTest, TheModeAndAnchorsSelectTheRulesOffered) {
    const struct {
        int mode;
        QString anchors;
        QList<std::int32_t> offered;
    } cases[] = {
        {1, QStringLiteral("登録日"), {1, 2}},
        {0, QStringLiteral("最終図面送信日,最終地図送信日"), {4, 5}},
        {0, QStringLiteral("登録日"), {3}},
        {2, QStringLiteral("登録日"), {1, 2, 3}},
        {2, QString(), {1, 2}},
        // an anchor matches literally, never as a pattern
        {0, QStringLiteral("最終*"), {}},
        {0, QString(), {}},
    };
    for (const auto& c : cases) {
        dialog.offered.clear();
        dialog.shown = 0;
        // The dialog is cancelled in every case, so only the offer is tested and no entry can
        // change the next one.
        dialog.ok = false;
        EXPECT_FALSE(mSchedul::ScheduleRuleApply(std::int16_t(c.mode), QStringLiteral("1"), QStringLiteral("山田"), false,
                                                 c.anchors, {}));
        EXPECT_EQ(dialog.offered, c.offered) << c.mode << " " << c.anchors.toStdString();
        EXPECT_EQ(dialog.shown, c.offered.isEmpty() ? 0 : 1);
    }
    EXPECT_EQ(dialog.custNo, "1");
    EXPECT_EQ(dialog.custName, "山田");
    EXPECT_TRUE(entries(1).isEmpty());
}

// The answer is true only if rules were chosen. Ticks under a cancelled dialog, OK without ticks
// and no dialog at all are three separate ways to false.
TEST_F(RuleApplyTest, CancelOrNothingTickedAppliesNothing) {
    dialog.ok = false;
    dialog.tick = {1};
    EXPECT_FALSE(mSchedul::ScheduleRuleApply(1, QStringLiteral("1"), {}, false, {}, {}));
    dialog.ok = true;
    dialog.tick = {};
    EXPECT_FALSE(mSchedul::ScheduleRuleApply(1, QStringLiteral("1"), {}, false, {}, {}));
    EXPECT_TRUE(entries(1).isEmpty());
    // Without a dialog nothing can be chosen.
    IRuleApplyDialog::setInstance(nullptr);
    EXPECT_FALSE(mSchedul::ScheduleRuleApply(1, QStringLiteral("1"), {}, false, {}, {}));
    EXPECT_TRUE(entries(1).isEmpty());
}

// Rules are applied in the order of the ticks, each for June and then July before the next one
// starts, so rule 2 gets the lowest numbers. The sent number 55 goes only to the entry of the
// fixed condition.
TEST_F(RuleApplyTest, TickedRulesAreAppliedForThisAndNextMonth) {
    dialog.tick = {2, 1, 3};
    EXPECT_TRUE(mSchedul::ScheduleRuleApply(2, QStringLiteral("1"), {}, false, QStringLiteral("登録日"),
                                            QStringLiteral("55")));
    EXPECT_EQ(rows(QStringLiteral("SELECT ルールNo, 予定日, 送信物件番号 FROM スケジュールマスタ WHERE 顧客番号 = 1 "
                                  "ORDER BY スケジュールNo")),
              QStringList({"2|2016/06/20|", "2|2016/07/20|", "1|2016/06/20|", "1|2016/06/27|", "1|2016/07/04|",
                           "1|2016/07/11|", "1|2016/07/18|", "1|2016/07/25|", "3|2016/07/01|55"}));
    EXPECT_TRUE(entries(2).isEmpty());
    // Applied again the next day: the weekly and monthly dates are refreshed, not doubled.
    Clock::setFixed(QDateTime(QDate(2016, 6, 16), QTime(9, 0)));
    dialog.tick = {1, 2};
    EXPECT_TRUE(mSchedul::ScheduleRuleApply(1, QStringLiteral("1"), {}, false, {}, {}));
    // Two monthly, six weekly and one fixed entry make nine. All weekly and monthly dates still
    // lie after the 16th, so each is replaced one for one; the fixed entry is not among the ticks
    // and stays.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM スケジュールマスタ")), QStringList{"9"});
}

// With the apply-all flag set no dialog is shown and every matching rule is applied. 2016/06/10
// plus three days gives 2016/06/13 both times, and the second run does not stop at the existing
// entry.
TEST_F(RuleApplyTest, ApplyAllAddsASecondEntryOfAFixedRule) {
    EXPECT_TRUE(mSchedul::ScheduleRuleApply(0, QStringLiteral("1"), {}, true, QStringLiteral("最終図面送信日"), {}));
    EXPECT_TRUE(mSchedul::ScheduleRuleApply(0, QStringLiteral("1"), {}, true, QStringLiteral("最終図面送信日"), {}));
    EXPECT_EQ(entries(1), QStringList({"1|2016/06/13", "2|2016/06/13"}));
    EXPECT_EQ(dialog.shown, 0);
    // No rule starts from this anchor, so nothing is applied and the answer is false, even with
    // apply-all.
    EXPECT_FALSE(mSchedul::ScheduleRuleApply(0, QStringLiteral("1"), {}, true, QStringLiteral("売約日"), {}));
}

// The ticked numbers are looked up again after the dialog closes. Rule 4 no longer exists then and
// is passed over without an error, while rule 5 still gives 2016/06/11 plus one week.
TEST_F(RuleApplyTest, ARuleDeletedAfterTheChoiceIsSkipped) {
    dialog.tick = {4, 5};
    dialog.beforeAnswer = [this] { exec(QStringLiteral("DELETE FROM ルールマスタ WHERE ルールNo = 4")); };
    EXPECT_TRUE(mSchedul::ScheduleRuleApply(0, QStringLiteral("1"), {}, false,
                                            QStringLiteral("最終図面送信日,最終地図送信日"), {}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ルールNo, 予定日 FROM スケジュールマスタ")), QStringList{"5|2016/06/18"});
}

// Each rule is a unit of its own. Rule 5 fails on a table that does not exist, yet the entry of
// rule 4, applied before it, remains after the exception.
TEST_F(RuleApplyTest, AnErrorKeepsTheRulesAppliedBeforeIt) {
    exec(QStringLiteral("UPDATE ルールマスタ SET 対象SQL = 'SELECT * FROM 無いテーブル WHERE 1=1' WHERE ルールNo = 5"));
    dialog.tick = {4, 5};
    EXPECT_THROW(mSchedul::ScheduleRuleApply(0, QStringLiteral("1"), {}, false,
                                             QStringLiteral("最終図面送信日,最終地図送信日"), {}),
                 AppError);
    EXPECT_EQ(rows(QStringLiteral("SELECT ルールNo, 予定日 FROM スケジュールマスタ")), QStringList{"4|2016/06/13"});
}

// The scenario is linked to fixed rule 4 and to weekly rule 1, but only the fixed rule starts a
// delivery. It starts on the date of the new entry, 2016/06/13.
TEST_F(RuleApplyTest, FixedRulesHandTheirEntryToStepMail) {
    exec(QStringLiteral("INSERT INTO シナリオマスタ (シナリオ名, 配信フラグ, 重複登録, 分割番号, 削除フラグ) "
                        "VALUES ('案内', True, True, 0, False)"));
    exec(QStringLiteral("INSERT INTO ステップマスタ (シナリオID, ステップNo, ステップ名, 間隔, 間隔単位, 配信時間, 削除フラグ) "
                        "SELECT シナリオID, 1, 'step', 0, 0, 9, False FROM シナリオマスタ"));
    exec(QStringLiteral("INSERT INTO ルールシナリオ (ルールNo, シナリオID, 開始時期) SELECT 4, シナリオID, 0 FROM シナリオマスタ"));
    exec(QStringLiteral("INSERT INTO ルールシナリオ (ルールNo, シナリオID, 開始時期) SELECT 1, シナリオID, 0 FROM シナリオマスタ"));
    // Occupies number 1, so the new entry becomes number 2 and the check below can tell whether
    // the note went to the right one.
    entry(1, 1, QStringLiteral("2016/01/01"));
    EXPECT_TRUE(mSchedul::ScheduleRuleApply(0, QStringLiteral("1"), {}, true, QStringLiteral("最終図面送信日"), {}));
    EXPECT_TRUE(mSchedul::ScheduleRuleApply(1, QStringLiteral("1"), {}, true, {}, {}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客番号, ルールNo, Format(開始日時, 'yyyy/mm/dd') FROM 配信顧客リスト")),
              QStringList{"1|4|2016/06/13"});
    // The note of the delivery went into the new entry (number 2).
    EXPECT_TRUE(rows(QStringLiteral("SELECT メモ FROM スケジュールマスタ WHERE 顧客番号 = 1 AND スケジュールNo = 2"))
                    .value(0)
                    .contains(QStringLiteral("ステップメール「案内」の配信を開始")));
}

// ---- two writers

namespace {
// Counts the fixture's own two customers; the test adds numbers 3 to 200.
constexpr int kCustomers = 200;
}

// Each process applies the same rule to the same 200 customers. If one read the entries while the
// other was still writing, dates would be doubled or numbers would clash.
TEST_F(RulesTest, TwoProcessesApplyingOneRuleLeaveOneEntryPerDate) {
    for (int c = 3; c <= kCustomers; ++c)
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (?, 'x')"), {c});
    addRule({1, 0, QStringLiteral("0100000"), {}, {}});
    // This process gives up its own connection before the workers start, and opens it again only
    // after both have ended.
    mShellKt::CloseObjects(db);
    const auto workers = ProcessRace::start(folder.folder(), QStringLiteral("SCHEDULE_RULE_WORKER"),
                                            {folder.path(QStringLiteral("rule0")), folder.path(QStringLiteral("rule1"))},
                                            QStringLiteral("ScheduleRuleWorker.*"));
    for (const auto& p : workers) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    mShellKt::OpenMainDatabase(db);
    // Two Mondays remain in June, so 200 customers have 400 entries, as after a single run.
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM スケジュールマスタ")), QStringList{QString::number(2 * kCustomers)});
    EXPECT_TRUE(rows(QStringLiteral("SELECT 顧客番号, 予定日 FROM スケジュールマスタ GROUP BY 顧客番号, 予定日 "
                                    "HAVING COUNT(*) > 1"))
                    .isEmpty());
    // The second run rewrote the first one's open entries with higher numbers.
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT スケジュールNo, 予定日 FROM スケジュールマスタ ORDER BY スケジュールNo")),
              QStringList({"3|2016/06/20", "4|2016/06/27"}));
}

// Runs only as a worker of the test above.
TEST(ScheduleRuleWorker, Applies) {
    const QString out = qEnvironmentVariable("SCHEDULE_RULE_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    // The fixture's fixed clock belongs to the other process, so the date has to be set again
    // here.
    Clock::setFixed(QDateTime(QDate(2016, 6, 15), QTime(9, 0)));
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The database is already open at this point, so what follows the common start is the rule
    // itself and not the slower opening.
    ProcessRace::waitForStart(out);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ルールマスタ WHERE ルールNo = 1"),
                                         ldb::RecordsetKind::Snapshot);
    mSchedul::ApplyRule(rs, QStringLiteral("2016/06"), true, QString(), QString());
    rs.close();
    db.close();
}
