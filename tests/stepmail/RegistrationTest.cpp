// Send times, registration from a schedule rule, the schedule memo note, removals.
#include "StepmailFixture.h"

#include "core/log/cLogger2.h"
#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"

#include <QScopeGuard>
#include <sqlite3.h>
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "support/ForcedFailure.h"

using namespace mStepmailHelper;

namespace {

// Checks the stepmail helper against a test database, from single send times up to whole requests.
// The registration tests build scenarios, steps, rule links and schedule entries with the fixture,
// call SaveRuleStepmailRequest and read back the registration, its planned sends and the memo as
// text, columns joined with '|' and null shown as '~'. Failure tests force a write error or hold a
// lock and check what was kept. The removal tests delete by rule, customer or scenario. Expected
// stamps rest on the fixture's day 2016/06/14 and user tanaka.
QDateTime at(int y, int m, int d, int h = 0, int n = 0) { return QDateTime(QDate(y, m, d), QTime(h, n)); }

// Each step is interval, unit, hour and counts from the send before it. From 2016/06/14 they give
// 06/14 10:00, three days on 06/17 09:00, a week on 06/24 18:00 and a month on 07/24 08:00.
const QList<StepDef> kFollowUp = {{0, 0, 10}, {3, 0, 9}, {1, 1, 18}, {1, 2, 8}};

// The base's time of day is dropped before interval and hour are added, so base 15:30 with
// interval 0 and hour 10 gives 10:00 of that day, earlier than the base. Units 0 to 3 are days,
// weeks, months and years. A target month without the day ends on its last one: 01/31 plus a month
// is 02/29 in 2016. Hours may pass 23: 12/31 plus 2 days plus 30 hours is 01/03 06:00.
TEST(StepSendDate, CountsFromTheDayOfTheBase) {
    const struct {
        QDateTime base;
        int interval, unit, hour;
        QDateTime want;
    } cases[] = {
        {at(2016, 6, 14, 15, 30), 0, 0, 10, at(2016, 6, 14, 10)},
        {at(2016, 6, 14, 10), 3, 0, 9, at(2016, 6, 17, 9)},
        {at(2016, 6, 17, 9), 1, 1, 18, at(2016, 6, 24, 18)},
        {at(2016, 6, 24, 18), 1, 2, 8, at(2016, 7, 24, 8)},
        {at(2016, 1, 31), 1, 2, 9, at(2016, 2, 29, 9)},
        {at(2016, 2, 29), 1, 3, 0, at(2017, 2, 28)},
        {at(2016, 6, 14), 0, 0, 24, at(2016, 6, 15)},
        {at(2016, 12, 31), 2, 0, 30, at(2017, 1, 3, 6)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetStepSendDate(c.base, c.interval, c.unit, c.hour), c.want)
            << c.base.toString().toStdString() << " +" << c.interval << " unit " << c.unit;
    // A unit outside 0 to 3 must raise VB error 5 and not fall back to days. FAIL leaves the test
    // if nothing is thrown.
    try {
        GetStepSendDate(at(2016, 6, 14), 1, 4, 9);
        FAIL() << "unit 4 accepted";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 5);
    }
}

class Registration : public StepmailFixture {
protected:
    // A time of midnight reads back as the date alone. シリアルNo starts at 1 again in each
    // registration, so the order is only definite while the table holds one registration.
    QStringList planned() {
        return rows(QStringLiteral("SELECT シリアルNo, ステップNo, 送信日時, 送信済フラグ, 分割番号, 更新日時, 更新者 "
                                   "FROM 配信予定リスト ORDER BY シリアルNo"));
    }
    QStringList registrations() {
        return rows(QStringLiteral("SELECT 顧客番号, シナリオID, 登録日時, 開始日時, 登録フラグ, ルールNo, 配信フラグ, "
                                   "削除フラグ, メモ, 分割番号, 更新日時, 更新者 FROM 配信顧客リスト ORDER BY 顧客リストID"));
    }
};

TEST_F(Registration, WritesTheRowAndCumulativeSendsAndNotesTheStart) {
    const int s = addScenario(QStringLiteral("新規客フォロー"));
    addSteps(s, kFollowUp);
    // A deleted step takes no part. Counted in, it would give a fifth planned row and 計 5回 in the
    // memo.
    addSteps(s, {{5, 0, 9}}, /*deleted=*/true);
    // The last argument is the start timing: 0 starts on the base day handed to the request, 1
    // starts today.
    link(7, s, 0);
    addScheduleEntry(31, 2, 7, QString());
    // The arguments are rule, customer, schedule number and base date. Customer and schedule
    // number pick the entry whose memo gets the note.
    ASSERT_TRUE(SaveRuleStepmailRequest(db, 7, 31, 2, at(2016, 6, 14)));
    EXPECT_EQ(registrations(),
              QStringList{QStringLiteral("31|%1|2016/06/14|2016/06/14|1|7|1|False||0|2016/06/14|tanaka").arg(s)});
    EXPECT_EQ(planned(), (QStringList{
                             QStringLiteral("1|1|2016/06/14 10:00:00|False|0|2016/06/14|tanaka"),
                             QStringLiteral("2|2|2016/06/17 09:00:00|False|0|2016/06/14|tanaka"),
                             QStringLiteral("3|3|2016/06/24 18:00:00|False|0|2016/06/14|tanaka"),
                             QStringLiteral("4|4|2016/07/24 08:00:00|False|0|2016/06/14|tanaka"),
                         }));
    EXPECT_EQ(memo(31, 2), QStringLiteral("ステップメール「新規客フォロー」の配信を開始（計 4回 2016/06/14～2016/07/24）\r\n"));
}

// Hour 24 of 06/14 is 06/15 00:00, and the next step counts from there: a day on at 9 is 06/16
// 09:00. Counting from the day before the carry would give 06/15 09:00.
TEST_F(Registration, AnHourPastMidnightMovesTheNextStepsBaseDay) {
    const int s = addScenario(QStringLiteral("a"));
    addSteps(s, {{0, 0, 24}, {1, 0, 9}});
    link(7, s, 0);
    ASSERT_TRUE(SaveRuleStepmailRequest(db, 7, 31, 0, at(2016, 6, 14)));
    EXPECT_EQ(rows(QStringLiteral("SELECT 送信日時 FROM 配信予定リスト ORDER BY シリアルNo")),
              (QStringList{QStringLiteral("2016/06/15"), QStringLiteral("2016/06/16 09:00:00")}));
}

// An undeleted registration blocks a new one unless it has flag 2 (finished) and the scenario
// allows duplicates. Flag 2 therefore blocks with duplicates off, and flags 0 and 1 block even
// with them on.
TEST_F(Registration, AnExistingRegistrationBlocksUnlessFinishedAndDuplicatesAllowed) {
    const struct {
        int existingFlag;  // -1: none
        bool existingRemoved;
        bool duplicate;
        bool registered;
    } cases[] = {
        {-1, false, false, true}, {0, false, true, false}, {1, false, true, false}, {2, false, false, false},
        {2, false, true, true},   {1, true, false, true},  {0, true, false, true},
    };
    int customer = 100;
    for (const auto& c : cases) {
        // The number serves as customer and as rule, and the scenario is new as well, so rows of
        // earlier cases cannot influence this one.
        ++customer;
        const int s = addScenario(QStringLiteral("s%1").arg(customer), true, c.duplicate);
        addSteps(s, {{0, 0, 9}, {1, 0, 9}});
        link(customer, s, 1);
        if (c.existingFlag >= 0)
            addRegistration(customer, s, c.existingFlag, c.existingRemoved);
        // The function returns true when the registration is blocked, the reverse of its name,
        // hence the negation.
        EXPECT_EQ(CanSaveRuleStepmailData(db, customer, s, c.duplicate), !c.registered) << customer;
        // A blocked scenario is passed over without counting as a failure, so the request returns
        // true in every case.
        ASSERT_TRUE(SaveRuleStepmailRequest(db, customer, customer, 0, at(2016, 1, 1)));
        // addRegistration leaves 開始日時 null, so the last condition counts only rows the request
        // wrote. Without it the case with an existing flag 1 would count the old row.
        const qint64 fresh = value(QStringLiteral("SELECT COUNT(*) FROM 配信顧客リスト WHERE 顧客番号=? AND 配信フラグ=1 "
                                                  "AND 削除フラグ=False AND 開始日時 IS NOT NULL"),
                                   {customer});
        EXPECT_EQ(fresh, c.registered ? 1 : 0) << customer;
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信予定リスト p INNER JOIN 配信顧客リスト c "
                                       "ON c.顧客リストID=p.顧客リストID WHERE c.顧客番号=?"),
                        {customer}),
                  c.registered ? 2 : 0)
            << customer;
    }
}

// With duplicates allowed, all undeleted registrations must be finished. Flag 2 beside flag 1
// still blocks, so a check that looked at one row only could give the wrong answer.
TEST_F(Registration, SeveralUndeletedRegistrationsBlockUnlessAllFinished) {
    const int s = addScenario(QStringLiteral("s"), true, true);
    addRegistration(5, s, 2);
    addRegistration(5, s, 1);
    EXPECT_TRUE(CanSaveRuleStepmailData(db, 5, s, true));
    exec(QStringLiteral("UPDATE 配信顧客リスト SET 配信フラグ=2"));
    EXPECT_FALSE(CanSaveRuleStepmailData(db, 5, s, true));
    EXPECT_TRUE(CanSaveRuleStepmailData(db, 5, s, false));
}

// One request registers both scenarios, each by the timing of its own link. From base 2016/07/01
// 15:20, timing 0 stores 07/01 without the time, while timing 1 ignores the base and stores 06/14.
TEST_F(Registration, StartTimingPicksTodayOrTheBaseDay) {
    const int today = addScenario(QStringLiteral("today"));
    const int base = addScenario(QStringLiteral("base"));
    addSteps(today, {{0, 0, 9}});
    addSteps(base, {{0, 0, 9}});
    link(3, today, 1);
    link(3, base, 0);
    ASSERT_TRUE(SaveRuleStepmailRequest(db, 3, 9, 0, at(2016, 7, 1, 15, 20)));
    EXPECT_EQ(rows(QStringLiteral("SELECT c.開始日時, p.送信日時 FROM 配信顧客リスト c INNER JOIN 配信予定リスト p "
                                  "ON p.顧客リストID=c.顧客リストID WHERE c.シナリオID=?"),
                   {today}),
              QStringList{QStringLiteral("2016/06/14|2016/06/14 09:00:00")});
    EXPECT_EQ(rows(QStringLiteral("SELECT c.開始日時, p.送信日時 FROM 配信顧客リスト c INNER JOIN 配信予定リスト p "
                                  "ON p.顧客リストID=c.顧客リストID WHERE c.シナリオID=?"),
                   {base}),
              QStringList{QStringLiteral("2016/07/01|2016/07/01 09:00:00")});
}

// There are two ways to lack a start. A scenario that is not running gets null although its timing
// is today, and timing 0 with the zero date stores 1899/12/30. Both registrations are still
// written, with their sends planned but undated.
TEST_F(Registration, WithoutAStartDateEverySendIsNullAndTheMemoStays) {
    const int stopped = addScenario(QStringLiteral("stopped"), /*running=*/false);
    const int undated = addScenario(QStringLiteral("undated"));
    addSteps(stopped, {{0, 0, 9}, {1, 0, 9}});
    addSteps(undated, {{0, 0, 9}, {1, 0, 9}});
    link(4, stopped, 1);
    link(4, undated, 0);
    addScheduleEntry(8, 1, 4, QStringLiteral("電話済み"));
    ASSERT_TRUE(SaveRuleStepmailRequest(db, 4, 8, 1, ZeroDate()));
    EXPECT_EQ(rows(QStringLiteral("SELECT シナリオID, 開始日時 FROM 配信顧客リスト ORDER BY シナリオID")),
              (QStringList{QStringLiteral("%1|~").arg(stopped), QStringLiteral("%1|1899/12/30").arg(undated)}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信予定リスト WHERE 送信日時 IS NULL")), 4);
    // Without send dates no note is written, and the old text does not even gain a line break.
    EXPECT_EQ(memo(8, 1), QStringLiteral("電話済み"));
}

TEST_F(Registration, AScenarioWithoutStepsNotesNoSends) {
    const int s = addScenario(QStringLiteral("empty"));
    link(4, s, 1);
    addScheduleEntry(8, 1, 4, QString());
    ASSERT_TRUE(SaveRuleStepmailRequest(db, 4, 8, 1, ZeroDate()));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信顧客リスト")), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信予定リスト")), 0);
    // The start is known here, so the note is written although nothing is planned. With no first
    // or last send, both dates in it are the zero date.
    EXPECT_EQ(memo(8, 1), QStringLiteral("ステップメール「empty」の配信を開始（計 0回 1899/12/30～1899/12/30）\r\n"));
}

// Of the four links only the one to mine passes. The others lead to a scenario of store 2, to a
// deleted one, or hang on rule 6.
TEST_F(Registration, OnlyTheStoresUndeletedScenariosOfTheRuleAreUsed) {
    const int mine = addScenario(QStringLiteral("mine"));
    const int other = addScenario(QStringLiteral("other store"), true, false, 2);
    const int gone = addScenario(QStringLiteral("deleted"), true, false, 0, true);
    const int otherRule = addScenario(QStringLiteral("other rule"));
    link(5, mine, 1);
    link(5, other, 1);
    link(5, gone, 1);
    link(6, otherRule, 1);
    // Same customer and rule but another store: the row must stay as it is. Its id is kept because
    // the new registration is expected to take the next one.
    const int kept = addRegistration(8, other, 1, false, 5, 2);
    ASSERT_TRUE(SaveRuleStepmailRequest(db, 5, 8, 0, ZeroDate()));
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客リストID, シナリオID, 分割番号 FROM 配信顧客リスト ORDER BY 顧客リストID")),
              (QStringList{QStringLiteral("%1|%2|2").arg(kept).arg(other), QStringLiteral("%1|%2|0").arg(kept + 1).arg(mine)}));

    // With store 2 selected, the same rule now yields the scenario that was passed over above.
    StoreTables::setSelectNumber(QStringLiteral("2"));
    addScheduleEntry(8, 1, 5, QString(), QStringLiteral("2"));
    // The store's earlier registration has flag 1 and would block the new one.
    exec(QStringLiteral("DELETE FROM 配信顧客リスト WHERE 分割番号=2"));
    ASSERT_TRUE(SaveRuleStepmailRequest(db, 5, 8, 1, ZeroDate()));
    EXPECT_EQ(rows(QStringLiteral("SELECT シナリオID FROM 配信顧客リスト WHERE 分割番号=2")),
              QStringList{QString::number(other)});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信予定リスト WHERE 分割番号=2")), 0);
    EXPECT_TRUE(memo(8, 1, QStringLiteral("2")).startsWith(QStringLiteral("ステップメール「other store」")));
}

// Each scenario of a rule is registered as a unit. first is kept, while s fails at its third send
// and loses its registration together with the two sends already written.
TEST_F(Registration, AFailedPlannedSendLeavesNothing) {
    const int first = addScenario(QStringLiteral("first"));
    addSteps(first, {{0, 0, 9}});
    const int s = addScenario(QStringLiteral("s"));
    addSteps(s, {{0, 0, 9}, {1, 0, 9}, {1, 0, 9}, {1, 0, 9}});
    link(7, first, 1);
    link(7, s, 1);
    addScheduleEntry(31, 1, 7, QStringLiteral("memo"));
    // Serial numbers restart with each registration, so first, with its single step, never meets
    // this condition.
    failWritesWhen(db, QStringLiteral("配信予定リスト"), "INSERT", QStringLiteral("NEW.シリアルNo=3"));
    const QString log = folder.path(QStringLiteral("warn.log"));
    Logger().setOutputPath(log);
    Logger().setOutputLevel(cLogger2::Warn);
    Logger().setAllowOutput(true);
    // EXPECT_THROW lets the test go on after a miss, so the logger is configured again below in
    // either case.
    EXPECT_THROW(SaveRuleStepmailRequest(db, 7, 31, 1, ZeroDate()), AppError);
    ConfigureGlobalLogger();
    // Each procedure the error passed through wrote its WARN line, innermost first.
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList warned;
    // The log is encoded in code page 932. What follows the mark is the procedure name alone, so
    // the list traces the path of the error.
    for (const QString& line : TextCodec::fromCp932(f.readAll()).split(QStringLiteral("\r\n")))
        if (line.contains(QStringLiteral("【WARN】")))
            warned << line.section(QStringLiteral("【WARN】"), 1);
    EXPECT_EQ(warned, (QStringList{QStringLiteral("SaveSchedule"), QStringLiteral("SaveCustomer"),
                                   QStringLiteral("SaveRuleStepmailData"), QStringLiteral("SaveRuleStepmailRequest")}));
    // The first scenario's registration was committed before the failing one began.
    EXPECT_EQ(rows(QStringLiteral("SELECT シナリオID FROM 配信顧客リスト")), QStringList{QString::number(first)});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信予定リスト")), 1);
    // The note for first is there already: notes are written scenario by scenario, not once at the
    // end of the request.
    EXPECT_EQ(memo(31, 1), QStringLiteral("memo\r\nステップメール「first」の配信を開始（計 1回 2016/06/14～2016/06/14）\r\n"));
}

// A request may run inside a transaction the caller holds. On failure it takes back the
// registration it was writing and leaves the transaction usable, so the caller can still commit.
TEST_F(Registration, InsideTheCallersTransactionAFailureUndoesOnlyItsOwnRegistration) {
    const int s = addScenario(QStringLiteral("s"));
    addSteps(s, {{0, 0, 9}, {1, 0, 9}, {1, 0, 9}});
    link(7, s, 1);
    ldb::Transaction tx(db);
    exec(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号,スケジュールNo,ルールNo,メモ) VALUES (1,1,7,'')"));
    ASSERT_TRUE(SaveRuleStepmailRequest(db, 7, 1, 1, ZeroDate()));
    // Set up only after the first request, whose own third send would otherwise fail too.
    failWritesWhen(db, QStringLiteral("配信予定リスト"), "INSERT", QStringLiteral("NEW.シリアルNo=3"));
    EXPECT_THROW(SaveRuleStepmailRequest(db, 7, 2, 0, ZeroDate()), AppError);
    tx.commit();
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客番号 FROM 配信顧客リスト")), QStringList{QStringLiteral("1")});
    // These are the three sends of customer 1. The two that customer 2 had before the error are
    // gone with the registration.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信予定リスト")), 3);
}

// A lock error is handled apart from other errors: the request returns false, where a failed write
// in the tests above throws AppError.
TEST_F(Registration, ALockedFileIsLoggedAndEndsTheRequestWithFalse) {
    const int s = addScenario(QStringLiteral("s"));
    addSteps(s, {{0, 0, 9}});
    link(7, s, 1);
    addRegistration(1, s, 1);
    // Customer 1 is blocked while the file can be read. That makes the false under the lock below
    // a result of the lock and not of a missing registration.
    ASSERT_TRUE(CanSaveRuleStepmailData(db, 1, s, false));
    const int oldTimeout = ldb::Engine::instance().busyTimeout();
    ldb::Engine::instance().setBusyTimeout(100);
    // The timeout belongs to the shared engine, so it is put back even when an ASSERT ends the
    // test early.
    const auto restore = qScopeGuard([&] { ldb::Engine::instance().setBusyTimeout(oldTimeout); });
    // Asked whether to wait again for the write lock, the user stops.
    QStringList asked;
    MsgBox::setHandler([&asked](const MsgBox::Request& r) {
        asked << r.prompt;
        return int(MsgBox::vbCancel);
    });
    // The handler refers to the local list and must not outlive it.
    const auto noHandler = qScopeGuard([] { MsgBox::setHandler({}); });
    // Another user holds the file exclusively: reading waits and fails with 3050.
    ldb::Workspace other(QStringLiteral("other"));
    // A second workspace gives its own connection to the same file, so its locks stand against db
    // as another user's would.
    ldb::Database second = other.openDatabase(db.name(), false, false,
                                              QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    ASSERT_EQ(sqlite3_exec(second.connection()->handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(CanSaveRuleStepmailData(db, 1, s, false));  // "may register": the lock error ends it
    EXPECT_FALSE(SaveRuleStepmailRequest(db, 7, 2, 0, ZeroDate()));
    // SQLite does not nest BEGIN, so this transaction must end before the same connection can
    // start the next.
    sqlite3_exec(second.connection()->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    // Another user is writing: reading goes on, the registration's write fails with 3218.
    ASSERT_EQ(sqlite3_exec(second.connection()->handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(SaveRuleStepmailRequest(db, 7, 2, 0, ZeroDate()));
    sqlite3_exec(second.connection()->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    second.close();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信顧客リスト")), 1);
    // The same call succeeds once the lock is gone, so the failed attempts left neither rows nor
    // an unusable connection.
    EXPECT_TRUE(SaveRuleStepmailRequest(db, 7, 2, 0, ZeroDate()));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信顧客リスト")), 2);
}

// ---- the schedule memo

TEST(MemoNote, ReplacesInPlaceOrAppends) {
    // note and old differ only in count and dates. A line is recognised by its opening text with
    // the scenario name, so an older note is replaced whatever its figures.
    const QString note = QStringLiteral("ステップメール「A」の配信を開始（計 2回 2016/06/14～2016/06/15）");
    const QString old = QStringLiteral("ステップメール「A」の配信を開始（計 9回 2015/01/01～2015/02/01）");
    const QString odd = QStringLiteral("(株)[A].*");
    const QString oddNote = QStringLiteral("ステップメール「(株)[A].*」の配信を開始（新）");
    // A blank memo counts as empty. A replaced note keeps its place, and no line break is added if
    // there was none. An appended note follows the trimmed text on a new line and ends with a
    // break, so " 電話 " becomes 電話, break, note, break. A memo already ending in a break gets
    // another, which leaves an empty line between the notes.
    const struct {
        QString memo, name, want;
    } cases[] = {
        {QString(), QStringLiteral("A"), note + QStringLiteral("\r\n")},
        {QStringLiteral("   "), QStringLiteral("A"), note + QStringLiteral("\r\n")},
        {old + QStringLiteral("\r\n"), QStringLiteral("A"), note + QStringLiteral("\r\n")},
        {QStringLiteral("電話\r\n") + old + QStringLiteral("\r\n来店"), QStringLiteral("A"),
         QStringLiteral("電話\r\n") + note + QStringLiteral("\r\n来店")},
        {QStringLiteral(" 電話 "), QStringLiteral("A"), QStringLiteral("電話\r\n") + note + QStringLiteral("\r\n")},
        // another scenario's note stays and the new one goes on a line of its own
        {QStringLiteral("ステップメール「B」の配信を開始（計 1回）\r\n"), QStringLiteral("A"),
         QStringLiteral("ステップメール「B」の配信を開始（計 1回）\r\n\r\n") + note + QStringLiteral("\r\n")},
        // letters compare without case
        {QStringLiteral("ステップメール「abc」の配信を開始（旧）"), QStringLiteral("ABC"), oddNote},
        // the name is matched literally
        {QStringLiteral("x\r\nステップメール「(株)[A].*」の配信を開始（旧）\r\n"), odd,
         QStringLiteral("x\r\n") + oddNote + QStringLiteral("\r\n")},
        {QStringLiteral("ステップメール「(株)A」の配信を開始（旧）"), odd,
         QStringLiteral("ステップメール「(株)A」の配信を開始（旧）\r\n") + oddNote + QStringLiteral("\r\n")},
    };
    // The cases with another name than A share oddNote. Its text need not fit the name, since the
    // note is inserted as given.
    for (const auto& c : cases)
        EXPECT_EQ(NotedMemo(c.memo, c.name, c.name == QStringLiteral("A") ? note : oddNote), c.want)
            << c.memo.toStdString();
}

TEST_F(Registration, TheSameScenarioThreeTimesKeepsOneNoteLine) {
    addScheduleEntry(3, 1, 7, QString());
    // Count and last date change on each pass (06/21, 06/22, 06/23), and only the third note may
    // remain.
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(UpdateCustScheduleMemo(db, 7, 3, 1, QStringLiteral("A"), n, at(2016, 6, 14), at(2016, 6, 20 + n)));
    const QString m = memo(3, 1);
    EXPECT_EQ(m, QStringLiteral("ステップメール「A」の配信を開始（計 3回 2016/06/14～2016/06/23）\r\n"));
    // A replacement that cut a line break in half would leave a doubled \r.
    EXPECT_FALSE(m.contains(QStringLiteral("\r\r")));
    EXPECT_FALSE(m.startsWith(QStringLiteral("\r\n")));
    ASSERT_TRUE(UpdateCustScheduleMemo(db, 7, 3, 1, QStringLiteral("B"), 1, at(2016, 6, 14), at(2016, 6, 14)));
    EXPECT_EQ(memo(3, 1).split(QStringLiteral("\r\n")).size(), 4);  // A, "", B, ""
}

// A number below one means the rule's entry with the highest number. Of entries 1 and 4 for rule 7
// it takes 4; entry 6 is higher but belongs to rule 8.
TEST_F(Registration, ScheduleNumberBelowOneTakesTheRulesLatestEntry) {
    addScheduleEntry(3, 1, 7, QStringLiteral("one"));
    addScheduleEntry(3, 4, 7, QStringLiteral("four"));
    addScheduleEntry(3, 6, 8, QStringLiteral("other rule"));
    ASSERT_TRUE(UpdateCustScheduleMemo(db, 7, 3, 0, QStringLiteral("A"), 1, at(2016, 6, 14), at(2016, 6, 14)));
    EXPECT_EQ(memo(3, 1), QStringLiteral("one"));
    EXPECT_TRUE(memo(3, 4).startsWith(QStringLiteral("four\r\nステップメール「A」")));
    EXPECT_EQ(memo(3, 6), QStringLiteral("other rule"));
    // Rule 9 has no entry for this customer. Nothing to note counts as success.
    EXPECT_TRUE(UpdateCustScheduleMemo(db, 9, 3, 0, QStringLiteral("A"), 1, at(2016, 6, 14), at(2016, 6, 14)));
}

// ---- removals

class Removal : public StepmailFixture {};

// A registration without sent mail is deleted, while one with history is only marked, so its
// history rows keep their owner. The planned sends go in both cases.
TEST_F(Removal, TheRulesRegistrationsOfTheStoreGoAndOnesWithHistoryStayMarked) {
    const int s = addScenario(QStringLiteral("s"));
    const int a = addRegistration(1, s, 1, false, 7);
    const int b = addRegistration(2, s, 1, true, 7);  // already marked: its stamps are renewed
    const int otherRule = addRegistration(3, s, 1, false, 8);
    const int otherStore = addRegistration(1, s, 1, false, 7, 2);
    for (int id : {a, b, otherRule, otherStore}) {
        addPlanned(id, 2, QStringLiteral("2016/07/01 09:00:00"));
        addPlanned(id, 3, QStringLiteral("2016/07/02 09:00:00"));
    }
    addSent(b, 1, QStringLiteral("2016/06/30 09:00:00"));
    // Customer 0 stands for all customers of the rule.
    ASSERT_TRUE(DeleteRuleStepmailData(db, 7, 0));
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客リストID, 削除フラグ, 更新日時, 更新者 FROM 配信顧客リスト ORDER BY 顧客リストID")),
              (QStringList{QStringLiteral("%1|True|2016/06/14|tanaka").arg(b), QStringLiteral("%1|False|~|").arg(otherRule),
                           QStringLiteral("%1|False|~|").arg(otherStore)}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT 顧客リストID FROM 配信予定リスト ORDER BY 顧客リストID")),
              (QStringList{QString::number(otherRule), QString::number(otherStore)}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信履歴リスト")), 1);
}

// Customer 2 is registered in both s and t, which tells the calls apart: customer 1 removes only
// the first row, scenario t only the third, and the second is left.
TEST_F(Removal, OneCustomerOrOneScenarioOfTheRule) {
    const int s = addScenario(QStringLiteral("s")), t = addScenario(QStringLiteral("t"));
    const int a = addRegistration(1, s, 1, false, 7);
    const int b = addRegistration(2, s, 1, false, 7);
    const int c = addRegistration(2, t, 1, false, 7);
    ASSERT_TRUE(DeleteRuleStepmailData(db, 7, 1));
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客リストID FROM 配信顧客リスト ORDER BY 顧客リストID")),
              (QStringList{QString::number(b), QString::number(c)}));
    ASSERT_TRUE(DeleteRuleStepmailDataForSceanrio(db, 7, t));
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客リストID FROM 配信顧客リスト")), QStringList{QString::number(b)});
    // An empty list selects nobody. It succeeds and must not turn into a deletion without a
    // condition.
    ASSERT_TRUE(DeleteCustomer(db, {}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信顧客リスト")), 1);
    Q_UNUSED(a);
}

TEST_F(Removal, AFailureUndoesTheWholeSelection) {
    const int s = addScenario(QStringLiteral("s"));
    const int a = addRegistration(1, s, 1, false, 7);
    const int b = addRegistration(2, s, 1, false, 7);
    addPlanned(a, 1, QStringLiteral("2016/07/01 09:00:00"));
    addPlanned(b, 1, QStringLiteral("2016/07/01 09:00:00"));
    addSent(b, 2, QStringLiteral("2016/06/30 09:00:00"));
    // The condition 1 holds for any row, so marking the registration with history fails while
    // deleting the other does not. Both registrations and both planned sends must be back
    // afterwards.
    failWritesWhen(db, QStringLiteral("配信顧客リスト"), "UPDATE", QStringLiteral("1"));
    EXPECT_THROW(DeleteRuleStepmailData(db, 7, 0), AppError);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信顧客リスト")), 2);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信予定リスト")), 2);
}

} // namespace
