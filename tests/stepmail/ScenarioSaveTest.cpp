// The scenario editor's data side: record writes, the save transaction with its
// recovery after a failure, and the recomputation of planned sends.
#include "StepmailFixture.h"

#include <sqlite3.h>

#include <QApplication>
#include <QKeyEvent>

#include "platform/db/Connection.h"

#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "stepmail/scenarios/ScenarioData.h"
#include "stepmail/scenarios/ScenarioWindows.h"
#include "stepmail/scenarios/fStpCategory.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

QString U(const char16_t* s) { return QString::fromUtf16(s); }

} // namespace

// Every message box is answered here without a window: the prompt goes into boxes in the order
// shown, and the reply is taken from the front of answers. With no reply queued the box gets OK,
// so a test has to queue replies only for questions where OK is not the wanted button.
class ScenarioSave : public StepmailFixture {
protected:
    void SetUp() override {
        StepmailFixture::SetUp();
        // The handler captures this fixture object, which is why TearDown removes it before
        // anything else is taken down.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
    }
    void TearDown() override {
        MsgBox::setHandler({});
        StepmailFixture::TearDown();
    }

    // A step row as the step panel adds it.
    static void addStepRow(ScenarioData& d, int no, int interval, int unit, int hour) {
        // Only the work table changes here; the database sees the step when WriteStepmailData
        // runs. Rows are counted from 1, and appendRow returns the index of the new row.
        HiddenGrid& g = d.fgStepTbl;
        const int r = g.appendRow();
        // The number comes from the caller and has to continue the live numbering. After step 1 of
        // two has been deleted, the remaining step is number 1, so the next one added must be
        // number 2.
        g.set(r, QStringLiteral("ステップNo"), no);
        g.set(r, QStringLiteral("ステップ名"), QString());
        g.set(r, QStringLiteral("間隔"), interval);
        g.set(r, QStringLiteral("間隔単位"), unit);
        g.set(r, QStringLiteral("配信時間"), hour);
        g.set(r, QStringLiteral("PC原稿ID"), 1);
        g.set(r, QStringLiteral("携帯原稿ID"), 0);
        g.set(r, QStringLiteral("ステップ配信フラグ"), true);
        g.set(r, QStringLiteral("ステップ削除フラグ"), false);
        g.set(r, QStringLiteral("Action"), HiddenGrid::New);
    }
    // The row stays in the work table with its deletion flag set, and the rows after it move up by
    // one number, starting from the number of the deleted row. With steps 1, 2, 3, deleting row 2
    // gives row 3 the number 2, while the flagged row keeps its own 2.
    static void deleteStepRow(ScenarioData& d, int r) {
        d.fgStepTbl.set(r, QStringLiteral("ステップ削除フラグ"), true);
        // The bit is added to the value already there, so a row that was added and then deleted
        // carries both marks.
        d.fgStepTbl.set(r, QStringLiteral("Action"), d.fgStepTbl.number(r, QStringLiteral("Action")) | HiddenGrid::Deleted);
        for (int later = r + 1, no = int(d.fgStepTbl.number(r, QStringLiteral("ステップNo"))); later <= d.fgStepTbl.rows();
             ++later, ++no) {
            d.fgStepTbl.set(later, QStringLiteral("ステップNo"), no);
            // A later row has a new number although nobody edited it, so it is marked as well; the
            // bit is added without losing the marks it already has.
            d.fgStepTbl.set(later, QStringLiteral("Action"), d.fgStepTbl.number(later, QStringLiteral("Action")) | 1);
        }
    }
    // Loads a stored scenario into fresh work tables. The check on the load is an EXPECT because
    // an ASSERT returns without a value and cannot be used in a function that returns one. A
    // failed load is therefore reported, but the test goes on.
    ScenarioData edit(int id, bool running = true) {
        ScenarioData d;
        d.screenMode = 2;
        d.scenarioId = id;
        // The running state is handed in by the caller, whatever the scenario's 配信フラグ says in the
        // database.
        d.running = running;
        d.name = U(u"春");
        EXPECT_TRUE(d.ReadStepmailData(id));
        return d;
    }
    void setStart(int listId, const QString& when) {
        exec(QStringLiteral("UPDATE 配信顧客リスト SET 開始日時=? WHERE 顧客リストID=?"), {when, listId});
    }
    QStringList planned(int listId) {
        // Each row comes back as one string with its fields joined by a bar, such as
        // 1|1|2016/06/15 10:00:00. A registration without plans gives an empty list.
        return rows(QStringLiteral("SELECT シリアルNo, ステップNo, 送信日時 FROM 配信予定リスト WHERE 顧客リストID=? "
                                   "ORDER BY シリアルNo"),
                    {listId});
    }
    QStringList steps(int id) {
        // The order is that of ステップID and not of the step number, because a step flagged as
        // deleted and the one that moved up can both carry the same number.
        return rows(QStringLiteral("SELECT ステップNo, 間隔, 削除フラグ FROM ステップマスタ WHERE シナリオID=? ORDER BY ステップID"),
                    {id});
    }
    // A snapshot for comparing the tables before and after a save that must change nothing. Every
    // column is included, so a changed 更新者 would show as well. The sent history is not part of it.
    QStringList everything() {
        QStringList all;
        for (const char* t : {"シナリオマスタ", "ステップマスタ", "配信顧客リスト", "配信予定リスト", "スケジュールマスタ"})
            all << rows(QStringLiteral("SELECT * FROM ") + QString::fromUtf8(t));
        return all;
    }

    // Statements the database layer does not pass on (triggers), straight to SQLite.
    void raw(const char* sql) { ASSERT_EQ(sqlite3_exec(db.connection()->handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK); }

    QStringList boxes;
    QList<int> answers;
};

// The first save has to bring the new id back into scenarioId, the scenario row and each step row.
// Without that the second save would take the same rows for new ones and store them twice.
TEST_F(ScenarioSave, NewScenarioGetsItsIdAndASecondSaveAddsNothing) {
    ScenarioData d;
    d.screenMode = 1;
    ASSERT_TRUE(d.ReadStepmailData(0));
    EXPECT_EQ(d.fgScenarioTbl.rows(), 0);
    EXPECT_EQ(d.fgStepTbl.rows(), 0);
    HiddenGrid& s = d.fgScenarioTbl;
    s.appendRow();
    // The id is 0 until the save replaces it with the one the database gave.
    s.set(1, QStringLiteral("シナリオID"), 0);
    s.set(1, QStringLiteral("配信対象"), 1);
    s.set(1, QStringLiteral("アカウントNo"), 3);
    // The blanks around the name are there on purpose: the stored name is expected without them.
    s.set(1, QStringLiteral("シナリオ名"), U(u" 新春 "));
    s.set(1, QStringLiteral("シナリオメモ"), QString());
    s.set(1, QStringLiteral("シナリオ配信フラグ"), false);
    s.set(1, QStringLiteral("シナリオ削除フラグ"), false);
    addStepRow(d, 1, 0, 0, 9);
    addStepRow(d, 2, 3, 0, 10);
    ASSERT_TRUE(d.WriteStepmailData());
    ASSERT_GT(d.scenarioId, 0);
    EXPECT_EQ(d.fgScenarioTbl.number(1, QStringLiteral("シナリオID")), d.scenarioId);
    // 表示順 is not set in the row above; the 1 is assigned by the save.
    EXPECT_EQ(rows(QStringLiteral("SELECT シナリオ名, 表示順, 配信フラグ, 更新者 FROM シナリオマスタ WHERE シナリオID=?"),
                   {d.scenarioId}),
              QStringList{U(u"新春|1|False|tanaka")});
    for (int r = 1; r <= 2; ++r)
        EXPECT_EQ(d.fgStepTbl.number(r, QStringLiteral("シナリオID")), d.scenarioId);
    // Nothing was edited in between, so the two steps must still be two, with the same numbers and
    // intervals.
    EXPECT_TRUE(d.WriteStepmailData());
    EXPECT_EQ(steps(d.scenarioId), (QStringList{QStringLiteral("1|0|False"), QStringLiteral("2|3|False")}));
}

// A scenario deleted on another computer: the save fails with its box, which
// opens only after the write transaction has rolled back (the test's main fails a box
// inside one).
TEST_F(ScenarioSave, ARowDeletedElsewhereFailsTheSaveWithItsBoxAfterTheRollback) {
    const struct {
        const char* deletion;
        const char* prompt;
    } cases[] = {{"DELETE FROM シナリオマスタ", "シナリオデータが見つかりません。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        const int id = addScenario(U(u"春"));
        addSteps(id, {{0, 0, 9}, {2, 0, 9}});
        // The load comes before the deletion, so the work tables still hold a row that the
        // database no longer has.
        ScenarioData d = edit(id, false);
        exec(QString::fromUtf8(c.deletion));
        boxes.clear();
        EXPECT_FALSE(d.WriteStepmailData());
        // Comparing the whole list also proves that exactly one box was opened.
        EXPECT_EQ(boxes, QStringList{QString::fromUtf8(c.prompt)});
    }
}

// A step that appears in the sent history must stay in the table, so it is only flagged; otherwise
// its record is deleted. From intervals 0, 2, 3 the second step goes: unsent leaves 1|0 and 2|3,
// sent leaves 2|2|True between them.
TEST_F(ScenarioSave, DeletedStepIsRemovedUnlessItHasBeenSent) {
    for (const bool sent : {false, true}) {
        SCOPED_TRACE(sent);
        const int id = addScenario(U(u"春"));
        addSteps(id, {{0, 0, 9}, {2, 0, 9}, {3, 0, 9}});
        // The id is read before the deletion because the number 2 belongs to another step
        // afterwards. The history entry is tied to the step by this id.
        const qint64 second = value(QStringLiteral("SELECT ステップID FROM ステップマスタ WHERE シナリオID=? AND ステップNo=2"), {id});
        if (sent)
            addSent(addRegistration(1, id, 1), 2, QStringLiteral("2016/06/01 09:00:00"), int(second));
        ScenarioData d = edit(id, false);
        ASSERT_EQ(d.fgStepTbl.rows(), 3);
        deleteStepRow(d, 2);
        ASSERT_TRUE(d.WriteStepmailData());
        // In both cases the saved row leaves the work table, even where its record is kept with
        // the flag.
        EXPECT_EQ(d.fgStepTbl.rows(), 2);
        EXPECT_EQ(steps(id), sent ? (QStringList{QStringLiteral("1|0|False"), QStringLiteral("2|2|True"),
                                                 QStringLiteral("2|3|False")})
                                  : (QStringList{QStringLiteral("1|0|False"), QStringLiteral("2|3|False")}));
        // The flagged row is no longer loaded.
        EXPECT_EQ(edit(id).fgStepTbl.rows(), 2);
    }
}

// The only step is flagged as deleted. The scenario row must come back all the same, with a step
// count of 0, so that the editor can open it and add steps.
TEST_F(ScenarioSave, ScenarioWithoutLiveStepsStillLoads) {
    const int id = addScenario(U(u"空"));
    addSteps(id, {{1, 0, 9}}, /*deleted=*/true);
    ScenarioData d = edit(id);
    EXPECT_EQ(d.fgScenarioTbl.rows(), 1);
    EXPECT_EQ(d.LoadedStepCount(), 0);
}

// Each planned time is the previous one plus the interval, with the clock time replaced by the
// step's hour. The first serial counts from the start date. A StepDef holds interval, unit and
// hour; the units here are 0 for days, 1 for weeks, 2 for months and 3 for years.
TEST_F(ScenarioSave, RecomputationPlansEachSerialFromThePreviousOne) {
    struct Case {
        const char* name;
        QList<StepDef> steps;
        const char* start;
        QStringList expected;  // シリアルNo|ステップNo|送信日時
    };
    // In the first case 06/14 15:30 plus one day at 10 o'clock gives 06/15 10:00, and two weeks
    // after that at 9 gives 06/29 09:00. The other two land on days that do not exist, 31 February
    // and 29 February 2017, and must fall back to the 28th.
    const QList<Case> cases = {
        {"day then weeks", {{1, 0, 10}, {2, 1, 9}}, "2016/06/14 15:30:00",
         {"1|1|2016/06/15 10:00:00", "2|2|2016/06/29 09:00:00"}},
        {"month from 31 Jan", {{1, 2, 8}}, "2015/01/31 12:00:00", {"1|1|2015/02/28 08:00:00"}},
        {"year from 29 Feb", {{1, 3, 8}}, "2016/02/29 00:00:00", {"1|1|2017/02/28 08:00:00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = addScenario(U(u"春"));
        addSteps(id, c.steps);
        const int cust = addRegistration(1, id, 1);
        setStart(cust, QString::fromUtf8(c.start));
        ScenarioData d = edit(id);
        // The recomputation is called directly with the open database, without a save around it,
        // so the plans come from this call alone.
        ASSERT_TRUE(d.UpdateSchedule(db, id, false));
        EXPECT_EQ(planned(cust), c.expected);
    }
}

// Three daily steps start on 06/01. Serial 2 went out on 06/04, so serial 3 is planned for 06/05,
// counted from the real sending and not from the planned 06/03. The plans of serials 4 and 5 go
// because there are only three steps, while the old plan of serial 2 is left as it is.
TEST_F(ScenarioSave, SentSerialsStayAndShiftLaterOnesAndRemovedStepsLoseTheirPlans) {
    const int id = addScenario(U(u"春"));
    addSteps(id, {{1, 0, 9}, {1, 0, 9}, {1, 0, 9}});
    const int cust = addRegistration(1, id, 1);
    setStart(cust, QStringLiteral("2016/06/01 00:00:00"));
    addSent(cust, 1, QStringLiteral("2016/06/02 09:00:00"));
    addSent(cust, 2, QStringLiteral("2016/06/04 09:00:00"));  // a day late
    addPlanned(cust, 2, QStringLiteral("2016/06/03 09:00:00"));  // never planned again once sent
    // 06/30 is a date the recomputation cannot produce here, so a plan that was neither moved nor
    // removed would be seen at once.
    for (int serial = 3; serial <= 5; ++serial)
        addPlanned(cust, serial, QStringLiteral("2016/06/30 09:00:00"));
    // This serial lies beyond the last step and has been sent. Its plan is removed, but its
    // history entry still counts in the 3 checked at the end.
    addSent(cust, 5, QStringLiteral("2016/06/06 09:00:00"));
    ScenarioData d = edit(id);
    ASSERT_TRUE(d.UpdateSchedule(db, id, false));
    EXPECT_EQ(planned(cust), (QStringList{QStringLiteral("2|2|2016/06/03 09:00:00"), QStringLiteral("3|3|2016/06/05 09:00:00")}));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信履歴リスト WHERE 顧客リストID=?"), {cust}), 3);
}

// The customer has flag 2, finished, with the only step sent on 06/03. On yes the new step is
// planned seven days later at 10, which is 06/10 10:00, and the flag returns to 1. On no there is
// no plan and the flag stays 2.
TEST_F(ScenarioSave, AddedStepReachesFinishedCustomersOnlyOnYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        const int id = addScenario(U(u"春"));
        addSteps(id, {{1, 0, 9}});
        const int cust = addRegistration(1, id, 2);
        setStart(cust, QStringLiteral("2016/06/01 00:00:00"));
        addSent(cust, 1, QStringLiteral("2016/06/03 09:00:00"));
        ScenarioData d = edit(id);
        addStepRow(d, 2, 7, 0, 10);
        int asked = 0;
        // Asked outside the transaction: another connection can write meanwhile.
        d.askAddedSteps = [&] {
            // SQLite lets one connection write at a time, so the insert below could not go through
            // if the save already held its write transaction when it asks.
            ++asked;
            ldb::Database other;
            mShellKt::OpenMainDatabase(other);
            other.execute(QStringLiteral("INSERT INTO ステップメール区分マスタ (区分名) VALUES ('他')"));
            mShellKt::CloseObjects(other);
            return yes;
        };
        ASSERT_TRUE(d.WriteStepmailData());
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(planned(cust), yes ? QStringList{QStringLiteral("2|2|2016/06/10 10:00:00")} : QStringList{});
        EXPECT_EQ(value(QStringLiteral("SELECT 配信フラグ FROM 配信顧客リスト WHERE 顧客リストID=?"), {cust}), yes ? 1 : 2);
    }
}

// A save that leaves the scenario without live steps finishes nobody: a delivering row
// stays delivering and a row the staff stopped stays stopped, so a step added later
// reaches the delivering row without the question and the stop is kept.
TEST_F(ScenarioSave, ASaveWithoutStepsLeavesTheDeliveryFlags) {
    const int id = addScenario(U(u"春"));
    addSteps(id, {{1, 0, 9}});
    const int delivering = addRegistration(1, id, 1);
    const int stopped = addRegistration(2, id, 0);
    for (int cust : {delivering, stopped})
        setStart(cust, QStringLiteral("2016/06/01 00:00:00"));
    // Reads the flag from the database each time: 1 is delivering, 0 is stopped.
    const auto flag = [this](int cust) {
        return value(QStringLiteral("SELECT 配信フラグ FROM 配信顧客リスト WHERE 顧客リストID=?"), {cust});
    };
    {
        // The block ends the first editing session, so the second one loads its work tables from
        // the database again.
        ScenarioData d = edit(id);
        deleteStepRow(d, 1);
        ASSERT_TRUE(d.WriteStepmailData());
    }
    EXPECT_EQ(flag(delivering), 1);
    EXPECT_EQ(flag(stopped), 0);
    EXPECT_EQ(planned(delivering), QStringList{});
    ScenarioData d = edit(id);
    addStepRow(d, 1, 1, 0, 10);
    int asked = 0;
    // The answer would be no, so the plan expected below cannot come from a confirmed question.
    // The counter shows that it was not even asked.
    d.askAddedSteps = [&asked] { return ++asked, false; };
    ASSERT_TRUE(d.WriteStepmailData());
    EXPECT_EQ(asked, 0);
    // Nothing has been sent, so the new step counts from the start date: 06/01 plus one day at 10
    // o'clock.
    EXPECT_EQ(planned(delivering), QStringList{QStringLiteral("1|1|2016/06/02 10:00:00")});
    EXPECT_EQ(flag(delivering), 1);
    EXPECT_EQ(flag(stopped), 0);
}

// The memo gives the number of sendings and the dates of the first and last plan. Starting on
// 06/01, steps of one and two days give 06/02 to 06/04; starting on 06/10 they give 06/11 to
// 06/13. Two different starts would expose a memo text shared between the rows.
TEST_F(ScenarioSave, RuleRegisteredRowsGetTheirOwnMemoAndRowsWithoutStartStayUntouched) {
    const int id = addScenario(U(u"春"));
    addSteps(id, {{1, 0, 9}, {2, 0, 9}});
    const int a = addRegistration(11, id, 1, false, 5);
    const int b = addRegistration(12, id, 1, false, 5);
    const int idle = addRegistration(13, id, 1, false, 5);
    setStart(a, QStringLiteral("2016/06/01 00:00:00"));
    setStart(b, QStringLiteral("2016/06/10 00:00:00"));
    for (int cust : {11, 12, 13})
        addScheduleEntry(cust, 1, 5, QStringLiteral(""));
    ScenarioData d = edit(id, /*running=*/false);
    ASSERT_TRUE(d.UpdateSchedule(db, id, false));
    EXPECT_EQ(memo(11, 1), U(u"ステップメール「春」の配信を開始（計 2回 2016/06/02～2016/06/04）\r\n"));
    EXPECT_EQ(memo(12, 1), U(u"ステップメール「春」の配信を開始（計 2回 2016/06/11～2016/06/13）\r\n"));
    EXPECT_EQ(memo(13, 1), QString());
    EXPECT_EQ(planned(idle), QStringList{});
    // Switched on from the list, the row without a start date starts now.
    ASSERT_TRUE(ScenarioSchedule::WriteStepmailData(id, true, U(u"春")));
    // The fixture's present day is 2016/06/14, so a start now gives 06/15 for the first step and
    // 06/17 for the second.
    EXPECT_EQ(planned(idle), (QStringList{QStringLiteral("1|1|2016/06/15 09:00:00"), QStringLiteral("2|2|2016/06/17 09:00:00")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 配信フラグ FROM シナリオマスタ WHERE シナリオID=?"), {id}), QStringList{QStringLiteral("True")});
}

// The save changes its work tables while it runs, by giving ids and dropping deleted rows. After a
// failure these must be put back together with the database; a new step already holding an id from
// the rolled back insert would otherwise be taken for a stored one by the next save.
TEST_F(ScenarioSave, FailedSaveLeavesTablesAndWorkTablesAndTheNextSaveWritesAsAFirstWould) {
    const int id = addScenario(U(u"春"));
    addSteps(id, {{1, 0, 9}, {2, 0, 9}});
    const int cust = addRegistration(11, id, 1, false, 5);
    setStart(cust, QStringLiteral("2016/06/01 00:00:00"));
    // The entry is needed for the failure itself: an SQLite trigger fires for each row touched, so
    // an update that matches no row would pass.
    addScheduleEntry(11, 1, 5, QStringLiteral(""));
    ScenarioData d = edit(id);
    deleteStepRow(d, 1);
    addStepRow(d, 2, 5, 0, 10);
    // The schedule memo is the save's last statement.
    raw("CREATE TRIGGER fail BEFORE UPDATE ON スケジュールマスタ BEGIN SELECT RAISE(ABORT, 'forced'); END");
    const QStringList before = everything();
    // Taken by value just before the save, as the state the three work tables must have again
    // afterwards.
    const ScenarioData copy = d;
    EXPECT_FALSE(d.WriteStepmailData());
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(d.fgStepTbl == copy.fgStepTbl && d.fgStepTmpl == copy.fgStepTmpl && d.fgScenarioTbl == copy.fgScenarioTbl);
    raw("DROP TRIGGER fail");
    ASSERT_TRUE(d.WriteStepmailData());
    EXPECT_EQ(steps(id), (QStringList{QStringLiteral("1|2|False"), QStringLiteral("2|5|False")}));
    // The step left over has an interval of two days, so 06/01 leads to 06/03 09:00, and the added
    // one follows five days later on 06/08 10:00.
    EXPECT_EQ(planned(cust), (QStringList{QStringLiteral("1|1|2016/06/03 09:00:00"), QStringLiteral("2|2|2016/06/08 10:00:00")}));
}

// ---- the category dialog

class CategoryDialog : public ScenarioSave {
protected:
    // The hook can refer to local variables of a test that has ended, so it is removed before the
    // fixture is taken down.
    void TearDown() override {
        fStpCategory::setShowHook({});
        ScenarioSave::TearDown();
    }
    void addCategory(const QString& name, int order) {
        // The updater is 'old', which tells a row the dialog has written, with tanaka in that
        // column, from one it left alone.
        exec(QStringLiteral("INSERT INTO ステップメール区分マスタ (区分名,表示順,分割番号,更新者) VALUES (?,?,0,'old')"),
             {name, order});
    }
    QStringList categories() {
        return rows(QStringLiteral("SELECT 区分名, 表示順, 更新者 FROM ステップメール区分マスタ ORDER BY 表示順, 区分ID"));
    }
};

// Entries are counted from 0. Deleting entry 1 leaves 案内, 催促, 最後; moving entry 2 up gives 案内, 最後,
// 催促, and the new name goes to the end. The save numbers them 1 to 4 in this order.
TEST_F(CategoryDialog, OkWritesOrdersOneToNAndAFailedOkKeepsTheList) {
    addCategory(U(u"案内"), 1);
    addCategory(U(u"削除"), 2);
    addCategory(U(u"催促"), 2);  // a duplicate order becomes 3
    addCategory(U(u"最後"), 9);
    // The deletion is the first statement of the save.
    raw("CREATE TRIGGER fail BEFORE DELETE ON ステップメール区分マスタ BEGIN SELECT RAISE(ABORT, 'forced'); END");
    bool failedKept = false;
    // The hook works the dialog while the open call below is still running. It uses the test's
    // variables by reference, and its findings are kept in failedKept to be checked after that
    // call.
    fStpCategory::setShowHook([&](fStpCategory& d) {
        d.setNameEditor([](QString& name, cSubItems&, const QString&) {
            name = U(u"新規");
            return short(0);
        });
        // One reply is enough for the deletion question. The second box counted below is the one
        // for the failed save, which gets the default OK.
        answers = {MsgBox::vbYes};
        d.selectEntry(1);
        d.pbDelete_Click();
        d.selectEntry(2);
        d.pbUp_Click();
        d.pbAppend_Click();
        const QStringList edited = d.names();
        d.pbOk_Click();
        failedKept = !d.saved() && d.names() == edited && boxes.size() == 2;
        raw("DROP TRIGGER fail");
        // The same edits are saved again without being entered anew, which works only if the
        // failed attempt kept the pending deletion and the new entry.
        d.pbOk_Click();
    });
    bool saved = false;
    QWidget* window = nullptr;
    fStpCategory::registerWindow();
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, fStpCategoryRequest{nullptr, &saved}, window));
    EXPECT_TRUE(failedKept);
    EXPECT_TRUE(saved);
    // 案内 keeps its order and is not written again.
    EXPECT_EQ(categories(), (QStringList{U(u"案内|1|old"), U(u"最後|2|tanaka"), U(u"催促|3|tanaka"), U(u"新規|4|tanaka")}));
    // The registry outlives the test, so the factory is taken out again.
    WindowRegistry::unregisterFactory(QString(fStpCategoryRequest::kWindow.toString()));
}

// A category deleted by another user while the dialog was open: the rename fails the
// save with its box, nothing is written and the dialog stays open.
TEST_F(CategoryDialog, ARenameOfACategoryDeletedMeanwhileFailsTheSave) {
    addCategory(U(u"案内"), 1);
    addCategory(U(u"催促"), 2);
    fStpCategory d;
    d.setNameEditor([](QString& name, cSubItems&, const QString&) {
        name = U(u"案内（改）");
        return short(0);
    });
    d.Form_Load();
    exec(QStringLiteral("DELETE FROM ステップメール区分マスタ WHERE 区分名=?"), {U(u"案内")});
    d.selectEntry(0);
    d.pbEdit_Click();
    // Moving 催促 up adds a valid change beside the rename that must fail. If the save kept part of
    // its work, this row would show a new order and updater.
    d.selectEntry(1);
    d.pbUp_Click();
    boxes.clear();
    // The dialog has to be visible before OK, or the check that it stayed open would prove
    // nothing.
    d.show();
    d.pbOk_Click();
    EXPECT_FALSE(d.saved());
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(categories(), QStringList{U(u"催促|2|old")});
    d.setResult(0);
    // Hidden rather than closed, because closing with changes pending brings up the question.
    d.hide();
}

// Follows the dialog's idea of pending changes: edits that end where they began let it close
// silently, a real one makes it ask. The replies and the count of boxes run on through the whole
// test.
TEST_F(CategoryDialog, QuestionsKeysAndNamesFollowTheAnswers) {
    QStringList asked;  // titles given to the name dialog
    QString next;       // the name it confirms; empty: cancelled
    const auto load = [&](fStpCategory& d) {
        d.setNameEditor([&](QString& name, cSubItems&, const QString& title) {
            // Title and offered name are noted together: a rename offers the present name, an
            // addition an empty one.
            asked << title + QLatin1Char(':') + name;
            if (next.isEmpty())
                return short(-1);
            name = next;
            return short(0);
        });
        d.Form_Load();
    };
    const auto press = [](fStpCategory& d, Qt::Key key) {
        // The key is sent straight to the grid and handled before the call returns, so the test
        // needs neither focus nor an event loop.
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(d.findChild<FlexGrid*>(QStringLiteral("VSFlexGrid1")), &e);
    };
    {
        // No category listed: the keys do nothing, the button adds; the first gets 表示順 1.
        fStpCategory d;
        load(d);
        // The name is set before the keys are pressed, so a key that wrongly opened the name
        // dialog would go on to add an entry.
        next = U(u"新規客");
        for (Qt::Key k : {Qt::Key_F2, Qt::Key_Insert, Qt::Key_Delete})
            press(d, k);
        EXPECT_TRUE(asked.isEmpty());
        d.pbAppend_Click();
        d.pbOk_Click();
        EXPECT_TRUE(d.saved());
        EXPECT_EQ(categories(), QStringList{U(u"新規客|1|tanaka")});
    }
    addCategory(U(u"既存客"), 2);
    int closed = 0;
    fStpCategory d;
    // Counts real closings; a Cancel that was turned down by the question must not raise it.
    QObject::connect(&d, &QDialog::finished, [&] { ++closed; });
    load(d);
    ASSERT_EQ(d.names(), (QStringList{U(u"新規客"), U(u"既存客")}));
    // Renaming to the own name, moving the first up and the last down leave nothing pending.
    asked.clear();
    next = U(u"新規客");
    d.selectEntry(0);
    press(d, Qt::Key_F2);
    d.pbUp_Click();
    d.selectEntry(1);
    d.pbDown_Click();
    // Added and deleted again: nothing pending either.
    next = U(u"他店");
    press(d, Qt::Key_Insert);
    EXPECT_EQ(asked, (QStringList{U(u"区分名変更:新規客"), U(u"区分追加:")}));
    // The first reply keeps 他店 when the Delete key asks, the second lets the button remove it.
    answers = {MsgBox::vbNo, MsgBox::vbYes};
    press(d, Qt::Key_Delete);
    EXPECT_EQ(d.names(), (QStringList{U(u"新規客"), U(u"既存客"), U(u"他店")}));
    d.pbDelete_Click();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0], U(u"この区分 [ 他店 ] を削除します。よろしいですか？\r\n"
                          u"(この区分に割り当てたシナリオまたは原稿は【区分無し】となります。)　"));
    EXPECT_EQ(d.names(), (QStringList{U(u"新規客"), U(u"既存客")}));
    d.pbCancel_Click();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(boxes.size(), 2);
    // A rename is pending: Cancel and the close box ask, No keeps the dialog open.
    closed = 0;
    d.setResult(0);
    next = U(u"既存客A");
    d.selectEntry(1);
    d.pbEdit_Click();
    // One reply for Cancel, one for the first close and one for the second. With the two deletion
    // questions from before that makes five boxes.
    answers = {MsgBox::vbNo, MsgBox::vbNo, MsgBox::vbYes};
    d.pbCancel_Click();
    d.show();
    d.close();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(boxes.last().startsWith(U(u"内容が変更されています。")));
    d.close();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(boxes.size(), 5);
    EXPECT_FALSE(d.saved());
    // The dialog was left by discarding, so the rename to 既存客A must not have reached the table.
    EXPECT_EQ(categories(), (QStringList{U(u"新規客|1|tanaka"), U(u"既存客|2|old")}));
}
