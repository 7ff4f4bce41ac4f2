// The rule or scenario choice of a rule-scenario link: what each mode offers, what it
// leaves out, what Select and Close hand back, and the schedule rules' scenario choice.
#include "StepmailFixture.h"

#include "platform/dialogs/MessageService.h"
#include "schedule/IRuleStepmails.h"
#include "stepmail/custset/fStpRelate.h"
#include "stepmail/custset/fStpRelateRequest.h"
#include "stepmail/shared/RuleStepmails.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

// Runs the link choice dialog without a user and checks what it lists and hands back. choose()
// sets the mode and calls ShowDlg; the show hook then records title and rows in the fixture's
// fields and lets act play the user by ticking, selecting and pressing buttons. Message prompts
// are collected by a handler that answers OK. The tests cover rules (mode 0), scenarios (mode 1),
// a mode that offers nothing, and the same choice made through IRuleStepmails.
class RelateChoice : public StepmailFixture {
protected:
    void SetUp() override {
        StepmailFixture::SetUp();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            prompts << r.prompt;
            return int(MsgBox::vbOK);
        });
        // The rows are recorded before act runs, so they show what was offered and not what the
        // user did. Row 0 is the header; column 1 holds the tick, 2 the name and 3 the state.
        fStpRelate::setShowHook([this](fStpRelate& d) {
            ++shown;
            title = d.windowTitle();
            listed.clear();
            for (int r = 1; r < d.List()->Rows(); ++r)
                listed << d.List()->TextMatrix(r, 2) + u'|' + d.List()->TextMatrix(r, 3);
            if (act)
                act(d);
        });
    }
    // Hook and handler are static and capture this fixture, so they must be cleared before it
    // goes.
    void TearDown() override {
        fStpRelate::setShowHook({});
        MsgBox::setHandler({});
        StepmailFixture::TearDown();
    }
    void rule(int no, int kind, const QString& condition) {
        exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo,ルール名,種別,固定条件,メモ) VALUES (?,?,?,?,'')"),
             {no, QStringLiteral("R%1").arg(no), kind, condition});
    }
    bool choose(int mode, const QList<std::int32_t>& related, QList<std::int32_t>& chosen) {
        fStpRelate d;
        d.SelectMode = mode;
        return d.ShowDlg(nullptr, related, chosen);
    }

    int shown = 0;
    QString title;
    QStringList listed, prompts;
    std::function<void(fStpRelate&)> act;
};

// Rule 1 has the right kind but another anchor, rule 2 a right anchor but the wrong kind, so
// neither is offered. With no candidate at all the user gets a message and no window, and the
// caller's list keeps its 99.
TEST_F(RelateChoice, RulesOfferOnlyFixedDatesOnTheThreeAnchorsNotLinked) {
    QList<std::int32_t> chosen{99};
    rule(1, 2, QStringLiteral("売約日から3日後"));
    rule(2, 1, QStringLiteral("登録日から1日後"));
    EXPECT_FALSE(choose(0, {}, chosen));
    EXPECT_EQ(prompts, QStringList{QStringLiteral("連動可能なスケジュールルールが見つかりません。")});
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(chosen, QList<std::int32_t>{99});  // untouched
    rule(3, 2, QStringLiteral("登録日から3日後"));
    rule(4, 2, QStringLiteral("成約日から1日後"));
    rule(5, 2, QStringLiteral("最終帯送信日から7日後"));
    rule(6, 2, QStringLiteral("成約日から9日後"));
    // Nothing ticked: the current row alone.
    act = [](fStpRelate& d) {
        d.List()->Select(2, 2);
        d.pbSelect_Click();
    };
    EXPECT_TRUE(choose(0, {4}, chosen));
    EXPECT_EQ(title, QStringLiteral("連動スケジュールルール選択 - ステップメール"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("R3|"), QStringLiteral("R5|"), QStringLiteral("R6|")}));
    EXPECT_EQ(chosen, QList<std::int32_t>{5});
    // Ticks: exactly the ticked rows in list order, not the current one.
    act = [](fStpRelate& d) {
        d.List()->setCellChecked(1, 1, FlexGrid::Checked);
        d.List()->setCellChecked(3, 1, FlexGrid::Checked);
        d.List()->Select(2, 2);
        d.pbSelect_Click();
    };
    EXPECT_TRUE(choose(0, {4}, chosen));
    EXPECT_EQ(chosen, (QList<std::int32_t>{3, 6}));
    // Every candidate linked: an empty list, Select does nothing, Close hands back nothing.
    act = [](fStpRelate& d) {
        d.pbSelect_Click();
        d.pbClose_Click();
    };
    // Candidates exist but all are linked, so the window opens empty instead of the message
    // appearing. Unlike the case without candidates, the caller's list is cleared.
    EXPECT_FALSE(choose(0, {3, 4, 5, 6}, chosen));
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_TRUE(chosen.isEmpty());
    // Another mode offers nothing and asks nothing.
    chosen = {7};
    EXPECT_FALSE(choose(5, {}, chosen));
    EXPECT_EQ(chosen, QList<std::int32_t>{7});
    EXPECT_EQ(shown, 3);
}

TEST_F(RelateChoice, ScenariosComeWithStateAndThroughTheScheduleRules) {
    QList<std::int32_t> chosen;
    EXPECT_FALSE(choose(1, {}, chosen));
    EXPECT_EQ(prompts.last(), QStringLiteral("配信可能なステップメールシナリオが見つかりません。"));
    const int a = addScenario(QStringLiteral("春"), true);
    addSteps(a, {{0, 0, 9}});
    const int b = addScenario(QStringLiteral("夏"), false);
    const int c = addScenario(QStringLiteral("秋"), false);
    addScenario(QStringLiteral("他店"), false, false, 2);
    // The display order follows the ids, which fixes the expected order of the rows.
    exec(QStringLiteral("UPDATE シナリオマスタ SET 表示順=シナリオID"));
    // Two registrations of one scenario must not list it twice.
    for (int flag : {1, 0})
        addRegistration(12 + flag, b, flag);
    act = [](fStpRelate& d) {
        d.List()->setCellChecked(2, 1, FlexGrid::Checked);
        d.List()->Select(1, 2);
        d.pbSelect_Click();
    };
    EXPECT_TRUE(choose(1, {}, chosen));
    EXPECT_EQ(title, QStringLiteral("配信シナリオ選択 - ステップメール"));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("春|稼働中"), QStringLiteral("夏|非稼働"), QStringLiteral("秋|非稼働")}));
    EXPECT_EQ(chosen, QList<std::int32_t>{b});
    // The schedule rules reach the same choice through their interface.
    fStpRelate::registerWindow();
    RuleStepmails::install();
    // Cleared so that the check below proves the hook ran again.
    listed.clear();
    act = [](fStpRelate& d) {
        d.List()->Select(1, 2);
        d.pbSelect_Click();
    };
    ASSERT_NE(IRuleStepmails::instance(), nullptr);
    EXPECT_TRUE(IRuleStepmails::instance()->chooseScenarios(nullptr, {a, b}, chosen));
    EXPECT_EQ(listed, QStringList{QStringLiteral("秋|非稼働")});
    EXPECT_EQ(chosen, QList<std::int32_t>{c});
    // The factory and the instance outlive the fixture, so they are taken back by hand.
    WindowRegistry::unregisterFactory(QStringLiteral("fStpRelate"));
    IRuleStepmails::setInstance(nullptr);
}
