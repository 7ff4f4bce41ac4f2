// The choice of the schedule rules applied to one customer, reached as the customer
// register reaches it (mSchedul::ScheduleRuleApply): which rules are listed and how
// their timing reads, the linked scenarios and the window height, ticking, OK and
// Cancel, the customer numbers that never reach a statement, and a failing list.
#include "StepmailFixture.h"

#include <sqlite3.h>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "platform/db/Connection.h"
#include "support/ModalDialogs.h"
#include "support/WindowManagerRun.h"
#include "platform/dialogs/MessageService.h"
#include "schedule/IRuleApplyDialog.h"
#include "schedule/mSchedul.h"
#include "stepmail/custset/fRuleApply.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Drives the rule choice through mSchedul::ScheduleRuleApply, or through IRuleApplyDialog directly
// where the returned list matters. The fixture installs the dialog and a show hook that copies its
// lists and geometry into fields and then lets act play the user. The tests compare these copies
// and the entries left in スケジュールマスタ. The keyboard test removes the hook and works on the real
// modal dialog, and StatementLog shows which SQL ran. Hook, instance and message handler are
// static and are reset after each test.
const QString kEveryone = QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客番号 > 0");

// The statements run on a handle while it lives.
class StatementLog {
public:
    // SQLite calls back with this object's address, so the log must stay where it is and end
    // before the connection closes. A connection has one trace callback, so two logs on the same
    // handle would displace each other.
    explicit StatementLog(const ldb::Database& db) : m_handle(db.connection()->handle()) {
        sqlite3_trace_v2(
            m_handle, SQLITE_TRACE_STMT,
            [](unsigned, void* self, void* stmt, void*) {
                // sqlite3_sql gives the text as prepared, with its parameter marks and not the
                // bound values.
                static_cast<StatementLog*>(self)->m_sql << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
                return 0;
            },
            this);
    }
    // An empty event mask removes the callback; otherwise later statements would write into a dead
    // object.
    ~StatementLog() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    QStringList containing(const QString& part) const { return m_sql.filter(part); }

private:
    sqlite3* m_handle;
    QStringList m_sql;
};

} // namespace

class RuleApplyDialog : public StepmailFixture {
protected:
    void SetUp() override {
        StepmailFixture::SetUp();
        // Fixes the scale so that sizes given in twips become known pixels: 4665 / 15 is 311 and
        // 7665 / 15 is 511.
        TwipsPerPixel = 15;
        fRuleApply::install();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            prompts << r.prompt;
            return int(MsgBox::vbOK);
        });
        // Everything is copied before act runs, because act may change the ticks or close the
        // dialog.
        fRuleApply::setShowHook([this](fRuleApply& d) {
            ++shown;
            const FlexGrid* g = d.findChild<FlexGrid*>(QStringLiteral("fgRuleList"));
            const FlexGrid* s = d.findChild<FlexGrid*>(QStringLiteral("fgScenarioList"));
            title = d.windowTitle();
            prompt = d.findChild<QLabel*>(QStringLiteral("labMessage"))->text();
            listed.clear();
            // Row 0 is the header. The text reads tick, kind, rule number, timing, rule name.
            for (int r = 1; r < g->Rows(); ++r)
                listed << QStringList{g->CellChecked(r, 1) == FlexGrid::Checked ? QStringLiteral("✓") : QStringLiteral("_"),
                                      g->TextMatrix(r, 2), g->TextMatrix(r, 3), g->TextMatrix(r, 4), g->TextMatrix(r, 5)}
                                  .join(u'|');
            scenarios.clear();
            // The state column should carry an icon. A missing one adds "|no picture" to the text,
            // so comparing the strings checks the icons too.
            for (int r = 1; r < s->Rows(); ++r)
                scenarios << s->TextMatrix(r, 1) + u'|' + s->TextMatrix(r, 2) + u'|' + s->TextMatrix(r, 3)
                                 + (s->CellPicture(r, 2).isNull() ? QStringLiteral("|no picture") : QString());
            // isHidden tells whether the frame itself was hidden. isVisible would also be false
            // merely because the dialog is not on screen yet.
            frameShown = !d.findChild<QGroupBox*>(QStringLiteral("frScenario"))->isHidden();
            height = d.height();
            const QPushButton* ok = d.findChild<QPushButton*>(QStringLiteral("pbOk"));
            const QPushButton* cancel = d.findChild<QPushButton*>(QStringLiteral("pbCancel"));
            // QRect::bottom is top + height - 1, so 1 is added to get the true lower edge.
            okBottom = ok->geometry().bottom() + 1;
            sameLine = ok->y() == cancel->y();
            if (act)
                act(d);
        });
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,登録日) VALUES (1,'山田','2016/06/01')"));
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,登録日) VALUES (10,'佐藤','2016/06/01')"));
        // Action 2 is the only one that exists; a rule with another number shows an empty action
        // name.
        exec(QStringLiteral("INSERT INTO アクションマスタ (アクションNo,アクション名) VALUES (2,'電話')"));
    }
    void TearDown() override {
        fRuleApply::setShowHook({});
        IRuleApplyDialog::setInstance(nullptr);
        MsgBox::setHandler({});
        StepmailFixture::TearDown();
    }
    // Kind 0 uses the weekday flags, 1 the day of the month and 2 the fixed condition. target is
    // the statement that picks the customers the rule is meant for.
    void rule(int no, int kind, const QString& weekdays, const QString& day, const QString& fixed,
              const QString& target = kEveryone, int action = 2) {
        exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo,ルール名,種別,指定曜日,指定日,固定条件,対象SQL,アクションNo) "
                            "VALUES (?,?,?,?,?,?,?,?)"),
             {no, QStringLiteral("R%1").arg(no), kind, weekdays, day, fixed, target, action});
    }
    // The customer register's question after a customer is registered.
    bool applyTo(const QString& custNo) {
        return mSchedul::ScheduleRuleApply(2, custNo, QStringLiteral("山田"), false, QStringLiteral("登録日,成約日"), {});
    }
    QStringList ruleEntries(int cust) {
        return rows(QStringLiteral("SELECT DISTINCT ルールNo FROM スケジュールマスタ WHERE 顧客番号=? ORDER BY ルールNo"), {cust});
    }
    static FlexGrid* ruleList(fRuleApply& d) { return d.findChild<FlexGrid*>(QStringLiteral("fgRuleList")); }

    int shown = 0;
    QString title, prompt;
    QStringList listed, scenarios, prompts;
    bool frameShown = false, sameLine = false;
    int height = 0, okBottom = 0;
    std::function<void(fRuleApply&)> act;
};

TEST_F(RuleApplyDialog, ApplicableRulesAreListedTickedWithTheirTimingAndTheTickedOnesApplied) {
    // The seven flags start with Sunday, so the ones at the second and fourth place read as Monday
    // and Wednesday.
    rule(1, 0, QStringLiteral("0101000"), {}, {});
    rule(2, 1, {}, QStringLiteral("15"), {});
    rule(3, 2, {}, {}, QStringLiteral("登録日 ==> 3 日後"), kEveryone, 9);  // no such action
    rule(4, 0, QStringLiteral("01"), {}, {});                               // weekdays not seven flags
    rule(5, 1, {}, QStringLiteral("20"), {}, QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客番号 > 100"));
    rule(6, 2, {}, {}, QStringLiteral("成約日 ==> 1 日後"));                // 成約日 empty
    rule(7, 2, {}, {}, QStringLiteral("登録日 ==> 1 日後"));                // its entry exists
    addScheduleEntry(1, 1, 7, {});
    // 登録日 2016/06/01 plus one day is 06/02, so the entry rule 7 would make is already there and
    // the rule is not offered.
    exec(QStringLiteral("UPDATE スケジュールマスタ SET 予定日='2016/06/02' WHERE 顧客番号=1"));
    act = [](fRuleApply& d) {
        // Row 2 holds rule 2, since the rules come in number order.
        ruleList(d)->setCellChecked(2, 1, FlexGrid::Unchecked);
        d.pbOk_Click();
    };
    EXPECT_TRUE(applyTo(QStringLiteral("1")));
    EXPECT_EQ(title, QStringLiteral("スケジュールルール適用"));
    EXPECT_EQ(prompt, QStringLiteral("以下のスケジュールルールが設定されています。山田 様に対してこのルールを適用しますか？"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("✓|毎週|1|毎週月曜、水曜 に 電話|R1"),
                                   QStringLiteral("✓|毎月|2|毎月15日 に 電話|R2"),
                                   QStringLiteral("✓|固定条件|3|登録日 から 3 日後 に |R3"),
                                   QStringLiteral("✓|毎週|4|毎週 に 電話|R4")}));
    // No linked scenario: the short window without the scenario frame.
    EXPECT_FALSE(frameShown);
    EXPECT_EQ(height, 4665 / 15);  // no frame here: the window is its inside
    // OK ends 180 twips, 12 pixels, above the lower edge: 299 in a window of 311.
    EXPECT_EQ(okBottom, height - 180 / 15);
    EXPECT_TRUE(sameLine);
    // Rule 2 was unticked: the others are applied to the customer alone.
    EXPECT_EQ(ruleEntries(1), (QStringList{"1", "3", "4", "7"}));
    // The rules' own statement matches customer 10 as well, yet only the customer asked about may
    // get entries.
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM スケジュールマスタ WHERE 顧客番号=10")).isEmpty());
    // 登録日 2016/06/01 plus 3 days.
    EXPECT_EQ(rows(QStringLiteral("SELECT 予定日 FROM スケジュールマスタ WHERE 顧客番号=1 AND ルールNo=3")),
              QStringList{"2016/06/04"});
}

TEST_F(RuleApplyDialog, LinkedScenariosAreListedOnceInTheTallWindow) {
    rule(1, 2, {}, {}, QStringLiteral("登録日 ==> 3 日後"));
    rule(2, 1, {}, QStringLiteral("15"), {});
    rule(3, 1, {}, QStringLiteral("20"), {}, QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客番号 > 100"));
    const int spring = addScenario(QStringLiteral("春"), true, false, 0, false, 0, 2);
    // The second send falls 3 days after the first. Counting both end days gives the 4 in the
    // expected text; a scenario without steps shows 0.
    addSteps(spring, {{0, 0, 9}, {3, 0, 9}});
    const int summer = addScenario(QStringLiteral("夏"), false, false, 0, false, 0, 1);
    const int gone = addScenario(QStringLiteral("削除済"), true, false, 0, true);
    const int other = addScenario(QStringLiteral("他店"), true, false, 2);
    link(1, spring, 0);
    link(2, spring, 1);  // a second link of the same scenario
    // Neither a deleted scenario nor one of store 2 may be listed, although rule 2 applies.
    link(2, gone, 0);
    link(2, other, 0);
    link(3, summer, 0);  // only linked to a rule that does not apply
    act = [](fRuleApply& d) { d.pbCancel_Click(); };
    EXPECT_FALSE(applyTo(QStringLiteral("1")));
    EXPECT_EQ(listed.size(), 2);
    // 春 comes once in spite of its two links. 夏 is listed too, although its rule 3 is not among
    // the two offered.
    EXPECT_EQ(scenarios, (QStringList{QStringLiteral("春|稼働中|2 ステップ\r\n(最短 4 日間)"),
                                      QStringLiteral("夏|非稼働|0 ステップ\r\n(最短 0 日間)")}));
    EXPECT_TRUE(frameShown);
    EXPECT_EQ(height, 7665 / 15);
    EXPECT_EQ(okBottom, height - 180 / 15);
    EXPECT_TRUE(sameLine);
    // Cancel writes no entries.
    EXPECT_TRUE(rows(QStringLiteral("SELECT * FROM スケジュールマスタ")).isEmpty());
}

TEST_F(RuleApplyDialog, TicksChangeOnlyByAPlainLeftClickOnTheApplyCellOrApplyAll) {
    rule(1, 1, {}, QStringLiteral("15"), {});
    rule(2, 1, {}, QStringLiteral("16"), {});
    QStringList seen;
    act = [&](fRuleApply& d) {
        FlexGrid* g = ruleList(d);
        // Mouse events and cell rectangles need a laid out window, so the dialog is shown from
        // inside the hook.
        d.show();
        // The grid counts rows and columns from 1 after the header, the model from 0.
        const auto cell = [&](int row, int col) { return g->visualRect(g->model()->index(row - 1, col - 1)).center(); };
        const auto ticks = [&] {
            return QString::number(int(g->CellChecked(1, 1) == FlexGrid::Checked))
                   + QString::number(int(g->CellChecked(2, 1) == FlexGrid::Checked));
        };
        // Both rows start ticked. The first click gives 01, the next three leave it, and the last
        // brings back 11.
        const struct {
            Qt::MouseButton button;
            Qt::KeyboardModifiers keys;
            int col;
        } clicks[] = {
            {Qt::LeftButton, {}, 1},                  // flips row 1
            {Qt::LeftButton, Qt::ShiftModifier, 1},   // no change
            {Qt::RightButton, {}, 1},                 // no change
            {Qt::LeftButton, {}, 3},                  // another column: no change
            {Qt::LeftButton, {}, 1},                  // flips row 1 back
        };
        for (const auto& c : clicks) {
            // Makes the cell current first, so that each click falls on a row that is already
            // selected.
            g->Select(1, c.col);
            QTest::mouseClick(g->viewport(), c.button, c.keys, cell(1, c.col));
            seen << ticks();
        }
        // A drag over two rows: no change.
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cell(2, 1));
        QTest::mouseMove(g->viewport(), cell(1, 1));
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, cell(1, 1));
        // The third digit is the number of selected rows: 112 means that the drag selected both
        // rows and left both ticks.
        seen << ticks() + QString::number(g->SelectedRows().size());
        g->setCellChecked(1, 1, FlexGrid::Unchecked);
        d.pbApplyAll_Click();
        seen << ticks();
        EXPECT_TRUE(d.isVisible());  // Apply all keeps the dialog open
        // Everything unticked and OK: confirmed with nothing chosen.
        g->setCellChecked(1, 1, FlexGrid::Unchecked);
        g->setCellChecked(2, 1, FlexGrid::Unchecked);
        d.pbOk_Click();
    };
    // OK with no rule ticked applies nothing, and the caller gets false as it does after Cancel.
    EXPECT_FALSE(mSchedul::ScheduleRuleApply(1, QStringLiteral("1"), {}, false, {}, {}));
    EXPECT_EQ(seen, (QStringList{"01", "01", "01", "01", "11", "112", "11"}));
    EXPECT_TRUE(ruleEntries(1).isEmpty());
}

// The keys go to real focused widgets, as a default button could react to Enter pressed in a list.
// Rule 1 is unticked first, so a stray press of OK or 全て適用 would show in the entries.
TEST_F(RuleApplyDialog, EnterInTheListsClicksNoButtonAFocusedButtonClicksItselfEscDoesNothing) {
    rule(1, 1, {}, QStringLiteral("15"), {});
    rule(2, 1, {}, QStringLiteral("16"), {});
    // The linked scenario brings up the second list, which has to take the focus in the first
    // case.
    link(1, addScenario(QStringLiteral("春")), 0);
    // Without the hook ShowDlg runs its real modal loop, which whenModal steps into.
    fRuleApply::setShowHook({});
    const struct {
        QStringList keys;  // "<control>:<key>", pressed in order on the shown dialog
        bool result;
        QStringList entries;
    } cases[] = {
        // Enter in either list keeps the refused rule refused; OK (focused, Enter) applies the rest.
        {{"fgRuleList:Return", "fgScenarioList:Enter", "fgRuleList:Return", "pbOk:Return"}, true, {"2"}},
        // Esc does nothing (the dialog has no cancel key): OK after it still applies.
        {{"fgRuleList:Return", "fgRuleList:Escape", "pbOk:Return"}, true, {"2"}},
        // 全て適用 with the focus ticks every rule again; the dialog stays open.
        {{"pbApplyAll:Return", "fgRuleList:Return", "pbOk:Enter"}, true, {"1", "2"}},
        {{"pbCancel:Return"}, false, {}},
    };
    for (const auto& c : cases) {
        // Entries of the case before would otherwise be counted again in ruleEntries.
        exec(QStringLiteral("DELETE FROM スケジュールマスタ"));
        // Set up before applyTo, because that call does not return until the dialog is closed.
        TestDialogs::whenModal<fRuleApply>([&](fRuleApply* d) {
            d->activateWindow();
            // Key presses depend on the focus, and the focus needs an active window.
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            FlexGrid* g = ruleList(*d);
            // The user refuses rule 1 with a click on its apply cell.
            g->Select(1, 1);
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
            // Makes sure the click worked. If rule 1 were still ticked, the expected entries would
            // say nothing about the keys.
            EXPECT_NE(g->CellChecked(1, 1), FlexGrid::Checked);
            for (const QString& step : c.keys) {
                // A key that closed the dialog too early ends the steps; the wrong result then
                // shows in the comparison after applyTo.
                if (!d->isVisible())
                    break;
                auto* target = d->findChild<QWidget*>(step.section(u':', 0, 0));
                target->setFocus();
                const QString key = step.section(u':', 1);
                // Return is the main key and Enter the one on the keypad; Qt reports them as
                // different keys, so both are used.
                QTest::keyClick(target, key == QLatin1String("Return") ? Qt::Key_Return : key == QLatin1String("Enter") ? Qt::Key_Enter : Qt::Key_Escape);
            }
            // A dialog left open would keep applyTo waiting for good, so the failure is noted and
            // the dialog closed.
            if (d->isVisible()) {
                ADD_FAILURE() << "still open after " << c.keys.join(u' ').toStdString();
                d->pbCancel_Click();
            }
        });
        EXPECT_EQ(applyTo(QStringLiteral("1")), c.result) << c.keys.join(u' ').toStdString();
        EXPECT_EQ(ruleEntries(1), c.entries) << c.keys.join(u' ').toStdString();
    }
}

// Confirming and choosing are separate results here: OK with nothing ticked returns true with an
// empty list, while Cancel and the close box return false with one.
TEST_F(RuleApplyDialog, OkHandsBackTheTickedRulesCancelAndTheCloseBoxNothing) {
    rule(1, 1, {}, QStringLiteral("15"), {});
    rule(2, 1, {}, QStringLiteral("16"), {});
    // The 5 is no rule of this test. It has to be gone after the first call, which shows that the
    // list is replaced and not added to.
    QList<std::int32_t> chosen{5};
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ルールマスタ ORDER BY ルールNo"), ldb::RecordsetKind::Snapshot);
    IRuleApplyDialog* dialog = IRuleApplyDialog::instance();
    dialog->setCustNo(QStringLiteral("1"));
    const struct {
        std::function<void(fRuleApply&)> act;
        bool result;
        QList<std::int32_t> chosen;
    } cases[] = {
        {[](fRuleApply& d) { d.pbOk_Click(); }, true, {1, 2}},
        {[](fRuleApply& d) { d.pbCancel_Click(); }, false, {}},
        {[](fRuleApply& d) {
             ruleList(d)->setCellChecked(1, 1, FlexGrid::Unchecked);
             d.pbOk_Click();
         },
         true, {2}},
        {[](fRuleApply& d) {
             ruleList(d)->setCellChecked(1, 1, FlexGrid::Unchecked);
             ruleList(d)->setCellChecked(2, 1, FlexGrid::Unchecked);
             d.pbOk_Click();
         },
         true, {}},
        {[](fRuleApply& d) {
             // Shown first, so that close acts on an open window as the close box does.
             d.show();
             d.close();
         },
         false, {}},
    };
    for (const auto& c : cases) {
        act = c.act;
        // A rule set standing at its end opens no window, so the shared recordset is put back to
        // its first row for each case.
        rs.moveFirst();
        // The dialog does not keep the database from one call to the next, so it is set every
        // time; the customer number is set once.
        dialog->SetDatabase(db);
        dialog->setRuleSet(rs);
        EXPECT_EQ(dialog->ShowDlg(chosen), c.result);
        EXPECT_EQ(chosen, c.chosen);
    }
    rs.close();
}

TEST_F(RuleApplyDialog, OnlyAWholeCustomerNumberReachesTheRulesStatements) {
    rule(1, 1, {}, QStringLiteral("15"), {});
    rule(2, 2, {}, {}, QStringLiteral("登録日 ==> 3 日後"));
    // Not accepted are expressions, fractions, exponents, zero, negative numbers, an empty text, a
    // leading blank and the hexadecimal form. 2147483648 is one more than a 32-bit integer can
    // hold.
    for (const char* custNo : {"12 OR 1=1", "x", "1.0", "1e1", "0", "-1", "", " 1", "2147483648", "&H1"}) {
        // A fresh log for each number, so that statements of one case are not blamed on the next.
        StatementLog log(db);
        EXPECT_FALSE(applyTo(QString::fromUtf8(custNo))) << custNo;
        // The false result alone would not show that the text was turned away early. No statement
        // naming the customer table may have run at all.
        EXPECT_TRUE(log.containing(QStringLiteral("顧客マスタ")).isEmpty()) << custNo;
    }
    EXPECT_EQ(shown, 0);
    // A customer none of the rules applies to, a rule set at its end, no database:
    // no window either.
    exec(QStringLiteral("UPDATE ルールマスタ SET 対象SQL='SELECT * FROM 顧客マスタ WHERE 顧客番号 = 10'"));
    EXPECT_FALSE(applyTo(QStringLiteral("1")));
    QList<std::int32_t> chosen{5};
    // No rule has a number above 9, so the set is at its end from the start.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ルールマスタ WHERE ルールNo > 9"), ldb::RecordsetKind::Snapshot);
    IRuleApplyDialog* dialog = IRuleApplyDialog::instance();
    dialog->SetDatabase(db);
    dialog->setRuleSet(rs);
    dialog->setCustNo(QStringLiteral("10"));
    EXPECT_FALSE(dialog->ShowDlg(chosen));
    // Even without a window the caller's list is emptied.
    EXPECT_TRUE(chosen.isEmpty());
    rs.close();
    rs = db.openRecordset(QStringLiteral("SELECT * FROM ルールマスタ"), ldb::RecordsetKind::Snapshot);
    dialog->setRuleSet(rs);  // the database of the call before is not kept
    EXPECT_FALSE(dialog->ShowDlg(chosen));
    rs.close();
    EXPECT_EQ(shown, 0);
    // Leading zeros are only the number's writing.
    StatementLog log(db);
    EXPECT_FALSE(applyTo(QStringLiteral("010")));
    // The counterpart to the checks above: for an accepted number the statements do appear in the
    // log, so an empty result there means something.
    EXPECT_FALSE(log.containing(QStringLiteral("顧客マスタ")).isEmpty());
    EXPECT_EQ(shown, 1);
    // Both rules now target customer 10 only. Two rows therefore show that 010 was read as decimal
    // ten.
    EXPECT_EQ(listed.size(), 2);
}

TEST_F(RuleApplyDialog, AFailingListIsReportedAndTheWindowOpensWithTheRowsSoFar) {
    rule(1, 1, {}, QStringLiteral("15"), {});
    // The statement names a table that does not exist, so testing rule 2 fails after rule 1 has
    // been listed.
    rule(2, 1, {}, QStringLiteral("16"), {}, QStringLiteral("SELECT * FROM 無い表"));
    rule(3, 1, {}, QStringLiteral("17"), {});
    const int spring = addScenario(QStringLiteral("春"));
    // Links 春 to the rule that is listed, so the empty scenario list below comes from the error
    // and not from a missing link.
    link(1, spring, 0);
    act = [](fRuleApply& d) { d.pbCancel_Click(); };
    EXPECT_FALSE(applyTo(QStringLiteral("1")));
    EXPECT_EQ(shown, 1);
    // Rule 3 would apply, but the list ends at the error and it is not reached.
    EXPECT_EQ(listed, QStringList{QStringLiteral("✓|毎月|1|毎月15日 に 電話|R1")});
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("ErrNumber："))) << prompts[0].toStdString();
    EXPECT_TRUE(prompts[0].contains(QStringLiteral("\r\nErrDescription：")));
    // The scenario list was not filled: no frame.
    EXPECT_TRUE(scenarios.isEmpty());
    EXPECT_FALSE(frameShown);
    // A failing first rule ends the check unreported: nothing tested applies, no window.
    exec(QStringLiteral("UPDATE ルールマスタ SET ルールNo=0 WHERE ルールNo=2"));
    // Numbered 0, the failing rule now comes ahead of rules 1 and 3. The old prompt is cleared so
    // that the check below sees only this call.
    prompts.clear();
    EXPECT_FALSE(applyTo(QStringLiteral("1")));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(prompts.isEmpty());
}

// Under a window manager the framed dialog has the window heights the dialog is given
// (4665 twips, 7665 with the scenario frame), whatever frame the manager draws; its inside
// keeps the designed width, and OK and Cancel stand at the foot of the inside.
TEST_F(RuleApplyDialog, UnderAWindowManagerTheFramedDialogHasTheWindowHeights) {
    // The other tests run with no frame around the dialog, where outer and inner height are the
    // same. Here they differ, and the given height must be the outer one.
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    rule(1, 2, {}, {}, QStringLiteral("登録日 ==> 3 日後"));
    rule(2, 1, {}, QStringLiteral("15"), {});
    const int spring = addScenario(QStringLiteral("春"), true, false, 0, false, 0, 2);
    const struct {
        const char* name;
        bool linked;
        int outerHeight;
    } cases[] = {{"no linked scenario", false, 4665 / 15}, {"a linked scenario", true, 7665 / 15}};
    // The order of the cases matters: the link made for the second one stays, so the case without
    // it has to come first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.linked)
            link(1, spring, 0);
        QSize outer, inner;
        // -1 cannot pass for the expected 12, so a foot that was never measured fails the check.
        int footGap = -1;
        act = [&](fRuleApply& d) {
            d.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&d, 30000));
            // Being exposed is not enough. Until the manager has added its frame, frameGeometry
            // would give the inner size.
            ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&d));
            outer = d.frameGeometry().size();
            inner = d.size();
            footGap = d.height() - (d.findChild<QPushButton*>(QStringLiteral("pbOk"))->geometry().bottom() + 1);
            // Cancel leaves no entries behind, so the same rules are offered again in the second
            // case.
            d.pbCancel_Click();
        };
        applyTo(QStringLiteral("1"));
        EXPECT_EQ(frameShown, c.linked);
        EXPECT_EQ(outer.height(), c.outerHeight) << "inside " << inner.height();
        // 8250 twips are 550 pixels. The width is checked on the inside, the height on the
        // outside.
        EXPECT_EQ(inner.width(), 8250 / 15);
        EXPECT_EQ(footGap, 180 / 15);
        EXPECT_TRUE(sameLine);
    }
}
