// The delivery list window: loading, the customer list, adding customers, the delivery
// state commands, and the save with its planned sends.
#include "StepmailFixture.h"

#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <sqlite3.h>

#include "core/config/WindowPlacement.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "stepmail/custset/fStpCustSet.h"
#include "stepmail/custset/fStpRelate.h"
#include "stepmail/custset/fStpCustSetRequest.h"
#include "stepmail/scenarios/ScenarioWindows.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Reads up to the terminating zero, so it takes only literals without an embedded NUL. The
// Japanese column keys and texts reach the grid and the database through it.
QString U(const char16_t* s) { return QString::fromUtf16(s); }

// Takes the place of the window that opened the list and records the codes handed back to it. In
// these tests 0 means left without a save, 1 saved, and 2 left through pbSetScenario after No. An
// empty list means the window has not reported back, as after a failed save.
class Owner : public QWidget, public IScenarioSetOwner {
public:
    void ReturnScenarioSet(QWidget*, int code) override { codes << code; }
    QList<int> codes;
};

} // namespace

// Each test fills the tables with scenario() and delivery(), opens the window with open() and then
// drives it through its named child widgets. Rows must be stored before open(), since the window
// shows what it loaded then. Message boxes are answered from a queue and their texts kept in
// order, so a test checks both what was asked and what followed from the answer.
class DeliveryList : public StepmailFixture {
protected:
    void SetUp() override {
        StepmailFixture::SetUp();
        // open() goes through WindowRegistry, which needs this factory; TearDown takes it out
        // again.
        fStpCustSet::registerWindow();
        // Answers are used from the front, one for each box, notices included. With the queue
        // empty a box gets vbOK, so a test has to queue vbYes or vbNo for the questions whose
        // answer matters.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            prompts << r.prompt;
            titles << r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        ldb::Database mail;
        mShellKt::OpenMainDatabase(mail, true);
        // Account 1 is the one scenario() assigns. A scenario pointing at another number, such as
        // 9, has no matching account and cannot be switched to running.
        mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号,分割番号,アカウント名,Email) VALUES (1,0,'本店','a@example.jp')"));
        mShellKt::CloseObjects(mail);
        // 12 PC address, 13 mobile only, 14 none, 15 PC (kind 商談中).
        customer(12, U(u"青木"), 0, U(u"a@x.jp"), QString());
        // Kind 1 is shown as 成約済, kind 0 as 通常 and kind 3 as 商談中.
        customer(13, U(u"井上"), 1, QString(), U(u"m@x.jp"));
        customer(14, U(u"上田"), 0, QString(), QString());
        customer(15, U(u"江藤"), 3, U(u"e@x.jp"), QString());
    }
    void TearDown() override {
        // The window goes first, while the handler, the factory and the owner it points to still
        // exist. The QPointer is null if a test has already deleted it.
        if (window)
            delete window.data();
        // The handler captures this fixture, so it must not stay installed after the test.
        MsgBox::setHandler({});
        WindowRegistry::unregisterFactory(QStringLiteral("fStpCustSet"));
        // The placement table is shared between windows and outlives this one; clearing the entry
        // keeps a test from starting with the position left by the one before.
        WindowStateTable[fStpCustSet::kWindowEntry] = {};
        StepmailFixture::TearDown();
    }
    // The two send flags follow from the addresses: an address that is not empty switches its flag
    // on. Blanks are not empty, so "  " gives a customer with sending on.
    void customer(int no, const QString& name, int kind, const QString& pc, const QString& mobile) {
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,顧客種別,Email,Email送信,携帯Email,携帯送信) VALUES (?,?,?,?,?,?,?)"),
             {no, name, kind, pc, !pc.isEmpty(), mobile, !mobile.isEmpty()});
    }
    // Scenario "春" for PC addresses from account 1 with n steps of one day at 9.
    int scenario(bool running, int steps) {
        // With three steps the definitions are {0,0,9}, {1,0,9}, {1,0,9}: the first falls on the
        // start day at 9:00 and each later one a day after the step before it.
        const int id = addScenario(U(u"春"), running);
        exec(QStringLiteral("UPDATE シナリオマスタ SET 配信対象=1, アカウントNo=1 WHERE シナリオID=?"), {id});
        QList<StepDef> defs;
        for (int i = 0; i < steps; ++i)
            defs << StepDef{i == 0 ? 0 : 1, 0, 9};
        addSteps(id, defs);
        return id;
    }
    // A hand-registered delivery row with `sent` sends done and the rest planned.
    int delivery(int cust, int id, int flag, int sent, int planned) {
        // The flag is 0 for stopped, 1 for delivering and 2 for finished. 登録フラグ 0 and ルールNo 0 mark
        // a row registered by hand; tests about rules update both afterwards.
        exec(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号,シナリオID,配信フラグ,削除フラグ,ルールNo,分割番号,登録フラグ,開始日時) "
                            "VALUES (?,?,?,False,0,0,0,'2016/06/01')"),
             {cust, id, flag});
        // The row just inserted has the highest id, so this finds it as long as ids grow and
        // nothing else writes in between.
        const int listId = int(value(QStringLiteral("SELECT MAX(顧客リストID) FROM 配信顧客リスト")));
        // The day is a 0 followed by the serial, so `sent` has to stay at 9 or below for a valid
        // date.
        for (int s = 1; s <= sent; ++s)
            addSent(listId, s, QStringLiteral("2016/06/0%1 09:00:00").arg(s));
        // Planned serials continue after the sent ones: with one sent and two planned they are 2
        // and 3, on 2016/06/22 and 2016/06/23. The remainder keeps the day at two digits, so
        // serial 10 lands on the 20th.
        for (int s = sent + 1; s <= sent + planned; ++s)
            addPlanned(listId, s, QStringLiteral("2016/06/2%1 09:00:00").arg(s % 10));
        return listId;
    }
    // `window` holds only the latest window, and TearDown deletes just that one. A test that opens
    // a second window therefore deletes the first itself.
    fStpCustSet* open(int id) {
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, fStpCustSetRequest{.scenarioId = id, .OwnerHandle = &owner}, w));
        window = qobject_cast<fStpCustSet*>(w);
        return window;
    }
    template <class T = QWidget>
    T* ctl(const char* name) {
        // Looks the widget up by object name on each call, so nothing is kept across a reopened
        // window. A name that is not found fails the test, naming it, and gives null.
        T* c = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    FlexGrid* list() { return ctl<FlexGrid>("fgCustomerList"); }
    QStringList column(const char16_t* key) {
        QStringList out;
        // Row 0 is the heading. Data rows run from 1 to Rows() - 1, so a list without customers
        // gives an empty result.
        for (int r = 1; r < list()->Rows(); ++r)
            out << list()->TextMatrix(r, list()->ColIndex(U(key)));
        return out;
    }
    // Sets the check directly in the grid, without going through a mouse click or toggleCheck().
    void tick(int row) { list()->setCellChecked(row, list()->ColIndex(U(u"選択")), FlexGrid::Checked); }
    // Hands the statement straight to SQLite, for the triggers that force a failure. The ASSERT
    // leaves only this helper: the test goes on after a failed statement, but is marked as failed.
    void raw(const char* sql) { ASSERT_EQ(sqlite3_exec(db.connection()->handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK); }

    Owner owner;
    QPointer<fStpCustSet> window;
    QStringList prompts, titles;
    QList<int> answers;
};

// One row for each delivery flag, so the state, progress, kind and address columns can be checked
// side by side in a running scenario.
TEST_F(DeliveryList, LoadShowsTheRowsWithTheirStateAndCounts) {
    const int id = scenario(true, 8);
    delivery(12, id, 1, 1, 7);
    delivery(13, id, 0, 3, 5);
    delivery(15, id, 2, 8, 0);
    // No planned or sent row: not loaded.
    exec(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号,シナリオID,配信フラグ,削除フラグ,分割番号,登録フラグ) VALUES (14,?,1,False,0,0)"),
         {id});
    open(id);
    EXPECT_EQ(column(u"氏名"), (QStringList{U(u"青木"), U(u"井上"), U(u"江藤")}));
    // 1 of 8 is 12.5 percent and shows as 12, while 3 of 8 is 37.5 and shows as 38: a half goes to
    // the even neighbour. Rounding halves up would give 13 in the first row.
    EXPECT_EQ(column(u"進捗"), (QStringList{U(u"1/8(12%)"), U(u"3/8(38%)"), U(u"8/8(100%)")}));
    // Flags 1, 0 and 2 in that order. These texts hold only while the scenario runs; a stopped one
    // shows 非稼働 for a stored row, even a finished one.
    EXPECT_EQ(column(u"状況"), (QStringList{U(u"配信中"), U(u"停止中"), U(u"終了")}));
    EXPECT_EQ(column(u"登録方法"), (QStringList(3, U(u"手動登録"))));
    EXPECT_EQ(column(u"顧客種別"), (QStringList{U(u"通常"), U(u"成約済"), U(u"商談中")}));
    EXPECT_EQ(column(u"開始日時"), (QStringList(3, U(u"2016/06/01"))));
    // Customer 14 is not counted, since its row was not loaded.
    EXPECT_EQ(ctl<QLabel>("COUNT")->text(), U(u"配信者数：3 人 (通常：1/ 商談中：1/ 成約済：1/ 客止め：0)"));
    // 井上 has only a mobile address for a PC scenario.
    EXPECT_EQ(ctl<QLabel>("ALERT")->text(), U(u"現在のシナリオで配信できない顧客が 1 人見つかりました"));
    EXPECT_FALSE(ctl<QLabel>("ALERTPicture")->pixmap().isNull());
    EXPECT_FALSE(list()->CellPicture(2, list()->ColIndex(U(u"PC送信可"))).isNull());
    // Icons stand at the left edge, vertically centred.
    for (const char16_t* key : {u"PC送信可", u"状況"})
        EXPECT_EQ(list()->CellPictureAlignment(2, list()->ColIndex(U(key))), 1) << U(key).toStdString();
    // 青木 has a PC address, so the cell stays empty: the icon marks a customer who cannot be
    // reached, not one who can.
    EXPECT_TRUE(list()->CellPicture(1, list()->ColIndex(U(u"PC送信可"))).isNull());
    EXPECT_EQ(ctl<QLabel>("labStepNo")->text(), U(u"配信ステップ数：8 ステップ"));
    EXPECT_EQ(ctl<QLabel>("pnFlag")->text(), U(u"稼働中"));
    // Nothing changed: closing asks nothing.
    ctl<QPushButton>("pbClose")->click();
    EXPECT_TRUE(prompts.isEmpty());
    // Code 0 tells the owner that nothing was saved.
    EXPECT_EQ(owner.codes, QList<int>{0});
}

// Follows both ways into the list, the number box and the customer search. They share the rule on
// who may be added: a customer with an unfinished delivery is refused, and one with a finished
// delivery needs chkDuplicate.
TEST_F(DeliveryList, AddingByNumberAndFromTheSearch) {
    const int id = scenario(false, 2);
    delivery(15, id, 2, 2, 0);
    open(id);
    auto* number = ctl<VbTextBox>("txtCustomerNo");
    struct Case {
        const char16_t* typed;
        const char16_t* message;
    };
    // The first four are not usable as a number: empty, zero, digits followed by other text, and a
    // value beyond 32 bits. They must be refused before any lookup, unlike 77, which is well
    // formed but belongs to nobody. 15 is refused although its delivery is finished, because
    // chkDuplicate is still off.
    const Case refused[] = {{u"", u"顧客番号を入力してください。"},
                            {u"0", u"顧客番号を入力してください。"},
                            {u"12 OR 1=1", u"顧客番号を入力してください。"},
                            {u"99999999999", u"顧客番号を入力してください。"},
                            {u"77", u"指定された顧客番号で顧客が見つかりません。"},
                            {u"15", u"選択した顧客は、既に登録されています。"}};
    for (const Case& c : refused) {
        prompts.clear();
        number->setText(U(c.typed));
        window->pbAppend_Click();
        EXPECT_EQ(prompts, QStringList{U(c.message)}) << U(c.typed).toStdString();
    }
    // With the box on, a finished delivery does not block.
    ctl<QCheckBox>("chkDuplicate")->setChecked(true);
    number->setText(QStringLiteral("15"));
    prompts.clear();
    window->pbAppend_Click();
    EXPECT_TRUE(prompts.isEmpty());
    number->setText(QStringLiteral("12"));
    window->pbAppend_Click();
    // 江藤 stands there twice, once as the stored finished delivery and once as the new one. Added
    // rows go to the end of the list.
    EXPECT_EQ(column(u"氏名"), (QStringList{U(u"江藤"), U(u"江藤"), U(u"青木")}));
    // The scenario is not running, so the stored row shows 非稼働 in spite of its flag 2. Rows not
    // yet saved show 新規 either way.
    EXPECT_EQ(column(u"状況"), (QStringList{U(u"非稼働"), U(u"新規"), U(u"新規")}));
    // A new row gets its start date only when it is saved.
    EXPECT_EQ(column(u"開始日時").last(), U(u"---"));
    const HiddenGrid& rows = window->data().fgCustomerTbl;
    // Unsaved rows get provisional ids that count on from the stored one: if 江藤 has id n, the two
    // additions have n + 1 and n + 2.
    EXPECT_EQ(rows.number(3, U(u"顧客リストID")), rows.number(1, U(u"顧客リストID")) + 2);
    EXPECT_EQ(rows.number(3, U(u"Action")), HiddenGrid::New);
    // A row added by hand names no rule (saved as 0).
    EXPECT_TRUE(rows.value(3, U(u"ルールNo")).toString().isEmpty());
    // From the search: 12 is already listed.
    prompts.clear();
    answers = {MsgBox::vbYes};
    window->SelectCustomers({12, 13, 14});
    // Three were picked, but 12 was added above and its delivery has not finished, so 2 remain.
    // chkDuplicate is still on and does not help an unfinished delivery.
    EXPECT_EQ(prompts, QStringList{U(u"選択した顧客 3 人中、2 人を追加可能です。配信リストに追加しますか？")});
    // Skips the three rows that were there before the search.
    EXPECT_EQ(column(u"氏名").mid(3), (QStringList{U(u"井上"), U(u"上田")}));
    prompts.clear();
    window->SelectCustomers({12});
    // With nobody left to add there is no question, only this notice.
    EXPECT_EQ(prompts, QStringList{U(u"選択した顧客は、配信が終了していないため追加できません。")});
}

// A name holding a placeholder stays text in the question of either command.
TEST_F(DeliveryList, TheQuestionNamesACustomerWhoseNameHoldsAPlaceholder) {
    // QString::arg replaces the lowest marker it finds, also one inside text that an earlier arg
    // put in. A name holding %1 shows up a question built by chained calls, where a later value
    // would land in the name.
    customer(16, U(u"山田%1"), 0, U(u"y@x.jp"), QString());
    const int id = scenario(true, 2);
    delivery(16, id, 1, 0, 2);
    const struct {
        const char* button;
        const char16_t* question;
    } cases[] = {{"pbStop", u"選択した顧客「山田%1」様の配信を停止しますか？\r\n(新規登録の顧客は無視されます)"},
                 {"pbStart", u"選択した顧客「山田%1」様の配信を再開しますか？\r\n(新規登録の顧客は無視されます)"}};
    open(id);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // No row is ticked, so the command falls back on the selected row and names its customer.
        list()->Select(1, 1);
        // No leaves the delivery as it was, so both commands meet the same row.
        answers = {MsgBox::vbNo};
        QTest::mouseClick(ctl<QPushButton>(c.button), Qt::LeftButton);
        // last() on an empty list is not allowed, so the test has to stop here if no box came up.
        ASSERT_FALSE(prompts.isEmpty());
        EXPECT_EQ(prompts.last(), U(c.question));
    }
}

// Covers which rows a command takes, what it does with a row that is not saved yet, and how the
// select-all toggle follows the ticks.
TEST_F(DeliveryList, StateCommandsActOnTheTickedRows) {
    const int id = scenario(true, 2);
    delivery(12, id, 1, 0, 2);
    delivery(13, id, 1, 0, 2);
    delivery(15, id, 2, 1, 1);
    open(id);
    tick(1);
    tick(2);
    // Rows 1 and 2 are ticked while row 3 is only selected. Ticks take precedence: the question
    // speaks of 2 customers, and row 3 keeps its state.
    list()->Select(3, 1);
    answers = {MsgBox::vbYes};
    ctl<QPushButton>("pbStop")->click();
    EXPECT_EQ(prompts.last(), U(u"選択した顧客 2 人の配信を停止しますか？\r\n(新規登録の顧客は無視されます)"));
    EXPECT_EQ(column(u"状況"), (QStringList{U(u"停止中"), U(u"停止中"), U(u"終了")}));
    EXPECT_TRUE(list()->CellChecked(1, list()->ColIndex(U(u"選択"))) != FlexGrid::Checked);  // cleared by the refresh
    EXPECT_TRUE(ctl<QPushButton>("pbStop")->isEnabled());
    // A new row: ignored by resume, deleted by exclude; Yes then No to exclude changes nothing.
    ctl<VbTextBox>("txtCustomerNo")->setText(QStringLiteral("14"));
    window->pbAppend_Click();
    list()->Select(4, 1);
    answers = {MsgBox::vbYes};
    ctl<QPushButton>("pbStart")->click();
    EXPECT_TRUE(prompts.last().startsWith(U(u"選択した顧客「上田」様の配信を再開しますか？")));
    EXPECT_EQ(column(u"状況").last(), U(u"新規"));
    EXPECT_EQ(list()->Row(), 0) << "the refreshed list has no row chosen";
    list()->Select(4, 1);
    // Excluding asks twice, and both questions need Yes. The No here meets the second one.
    answers = {MsgBox::vbYes, MsgBox::vbNo};
    ctl<QPushButton>("pbRemove")->click();
    EXPECT_EQ(prompts.last(), U(u"本当によろしいですか？"));
    // Five is the heading plus four customers, so the new row is still there.
    EXPECT_EQ(list()->Rows(), 5);
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    // The refusal left row 4 selected, so the same row is excluded now without selecting it again.
    ctl<QPushButton>("pbRemove")->click();
    // rows() counts data rows only, while Rows() of the visible grid includes the heading. A row
    // that was never stored is dropped outright instead of being flagged, which leaves the 3
    // stored ones.
    EXPECT_EQ(window->data().fgCustomerTbl.rows(), 3);
    // The select-all toggle ticks every row; a click on the last unticked box presses it.
    ctl<QPushButton>("rbnSelect")->click();
    // The caption names what the next press will do, so it changes as soon as the toggle is down.
    EXPECT_EQ(ctl<QPushButton>("rbnSelect")->text(), U(u"全解除"));
    EXPECT_EQ(list()->CellChecked(3, list()->ColIndex(U(u"選択"))), FlexGrid::Checked);
    // Unticking one row releases the toggle, and ticking it again makes the list complete and
    // presses it.
    window->toggleCheck(3);
    EXPECT_FALSE(ctl<QPushButton>("rbnSelect")->isChecked());
    window->toggleCheck(3);
    EXPECT_TRUE(ctl<QPushButton>("rbnSelect")->isChecked());
    EXPECT_EQ(ctl<QPushButton>("rbnSelect")->text(), U(u"全解除"));
}

// Saves the same pending changes twice, first into a forced failure and then for real. The second
// save works only if the first one changed neither the tables nor the rows held in the window.
TEST_F(DeliveryList, SaveWritesRowsAndPlannedSendsInOneTransaction) {
    const int id = scenario(true, 3);
    exec(QStringLiteral("UPDATE ステップマスタ SET 間隔=0, 間隔単位=0, 配信時間=10 WHERE ステップNo=1 AND シナリオID=?"), {id});
    // Unit 2 counts months and unit 1 weeks. From the start on 2016/06/14, step 2 falls on 07/14;
    // step 3 is counted from step 2 and not from the start, which gives 07/21.
    exec(QStringLiteral("UPDATE ステップマスタ SET 間隔=1, 間隔単位=2, 配信時間=9 WHERE ステップNo=2 AND シナリオID=?"), {id});
    exec(QStringLiteral("UPDATE ステップマスタ SET 間隔=1, 間隔単位=1, 配信時間=9 WHERE ステップNo=3 AND シナリオID=?"), {id});
    const int unsent = delivery(13, id, 1, 0, 3);
    // One send is already done, and that history keeps the row from being deleted when it is
    // excluded.
    const int withHistory = delivery(15, id, 1, 1, 2);
    open(id);
    // Exclude both stored rows; add 12.
    tick(1);
    tick(2);
    list()->Select(1, 1);
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    ctl<QPushButton>("pbRemove")->click();
    ctl<VbTextBox>("txtCustomerNo")->setText(QStringLiteral("12"));
    window->pbAppend_Click();
    // A forced failure on the last write keeps every table as it was.
    raw("CREATE TRIGGER fail BEFORE UPDATE ON シナリオマスタ BEGIN SELECT RAISE(ABORT, 'forced'); END");
    // A copy, not a reference, so it can be compared after the failed save. The two exclusions and
    // the new row must survive in the window for another try.
    const HiddenGrid before = window->data().fgCustomerTbl;
    answers = {MsgBox::vbYes};
    ctl<QPushButton>("pbSave")->click();
    EXPECT_EQ(titles.last(), U(u"保存失敗"));
    EXPECT_EQ(window->data().fgCustomerTbl, before);
    // The 3 planned sends of the first row and the 2 of the second. Neither the deletions nor the
    // sends planned for the new customer got through.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信予定リスト")), 5);
    raw("DROP TRIGGER fail");
    answers = {MsgBox::vbYes};
    ctl<QPushButton>("pbSave")->click();
    // Only the second save reported back; the failed one handed the owner no code.
    EXPECT_EQ(owner.codes, QList<int>{1});
    // Without history the row and its plan are gone; with history the row stays flagged.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信顧客リスト WHERE 顧客リストID=?"), {unsent}), 0);
    // The excluded row stays with its deletion flag set, so the send it already made keeps its
    // customer row.
    EXPECT_EQ(rows(QStringLiteral("SELECT 削除フラグ FROM 配信顧客リスト WHERE 顧客リストID=?"), {withHistory}),
              QStringList{U(u"True")});
    // Planned sends go in both cases, whether the row itself was deleted or only flagged.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信予定リスト WHERE 顧客リストID IN (?,?)"), {unsent, withHistory}), 0);
    // The new row starts today (2016/06/14) with its sends planned cumulatively.
    const qint64 added = value(QStringLiteral("SELECT 顧客リストID FROM 配信顧客リスト WHERE 顧客番号=12"));
    EXPECT_EQ(rows(QStringLiteral("SELECT 配信フラグ, 開始日時 FROM 配信顧客リスト WHERE 顧客リストID=?"), {added}),
              QStringList{U(u"1|2016/06/14")});
    EXPECT_EQ(rows(QStringLiteral("SELECT シリアルNo, 送信日時 FROM 配信予定リスト WHERE 顧客リストID=? ORDER BY シリアルNo"), {added}),
              (QStringList{U(u"1|2016/06/14 10:00:00"), U(u"2|2016/07/14 09:00:00"), U(u"3|2016/07/21 09:00:00")}));
}

TEST_F(DeliveryList, ThePanelShowsTheNewStateWhileAskingAndTheOldOneAfterNo) {
    const int id = scenario(false, 1);
    delivery(12, id, 1, 0, 1);
    open(id);
    struct Case {
        int answer;
        const char16_t* after;
    };
    const Case cases[] = {{MsgBox::vbNo, u"非稼働"}, {MsgBox::vbYes, u"稼働中"}};
    for (const Case& c : cases) {
        QStringList whileAsked;
        // Replaces the scripted handler so that the label is read while the question is still
        // open. The click returns only after the answer, so the captured locals are alive whenever
        // the handler runs here.
        MsgBox::setHandler([this, &whileAsked, &c](const MsgBox::Request&) {
            whileAsked << ctl<QLabel>("pnFlag")->text();
            return c.answer;
        });
        // No puts the toggle back, so the second round starts from the stopped state too and asks
        // the same question.
        ctl<QPushButton>("rbnFlag")->click();
        EXPECT_EQ(whileAsked, QStringList{U(u"稼働中")}) << c.answer;
        EXPECT_EQ(ctl<QLabel>("pnFlag")->text(), U(c.after)) << c.answer;
    }
}

// The running state is held in the window until it is saved. It counts as a change when closing,
// and it can only be switched on with an account that exists.
TEST_F(DeliveryList, RunningToggleCountsAsAChangeAndNeedsAnAccount) {
    const int id = scenario(false, 1);
    delivery(12, id, 1, 0, 1);
    open(id);
    // Switched on and confirmed: closing asks to save; No reports 0 and writes nothing.
    answers = {MsgBox::vbYes};
    ctl<QPushButton>("rbnFlag")->click();
    EXPECT_EQ(ctl<QLabel>("pnFlag")->text(), U(u"稼働中"));
    prompts.clear();
    answers = {MsgBox::vbNo};
    ctl<QPushButton>("pbClose")->click();
    EXPECT_EQ(prompts, QStringList{U(u"配信リストが変更されています。保存しますか？")});
    EXPECT_EQ(owner.codes, QList<int>{0});
    // The confirmed toggle never reached the table, because the save was declined.
    EXPECT_EQ(rows(QStringLiteral("SELECT 配信フラグ FROM シナリオマスタ WHERE シナリオID=?"), {id}), QStringList{U(u"False")});
    // Without a valid account the toggle stays off and asks nothing.
    exec(QStringLiteral("UPDATE シナリオマスタ SET アカウントNo=9 WHERE シナリオID=?"), {id});
    // open() overwrites the pointer, so the first window is deleted here. Deleting null does
    // nothing if it is already gone.
    delete window.data();
    open(id);
    prompts.clear();
    ctl<QPushButton>("rbnFlag")->click();
    // A single box, the refusal: the question whether to start the scenario is not reached.
    EXPECT_EQ(prompts.size(), 1);
    EXPECT_TRUE(prompts[0].startsWith(U(u"このシナリオに有効なメールアカウントが設定されていません。")));
    EXPECT_FALSE(ctl<QPushButton>("rbnFlag")->isChecked());
    EXPECT_EQ(ctl<QLabel>("pnFlag")->text(), U(u"非稼働"));
    // The duplicate box alone counts too; the delivery-list button gives 2 after No.
    ctl<QCheckBox>("chkDuplicate")->setChecked(true);
    answers = {MsgBox::vbNo};
    ctl<QPushButton>("pbSetScenario")->click();
    // The 0 came from the first window, the 2 from this one.
    EXPECT_EQ(owner.codes, (QList<int>{0, 2}));
}

// Resuming a delivery that is partly sent counts the remaining steps from the recorded send, not
// from today.
TEST_F(DeliveryList, RuleRowWithItsFirstStepSentNotesTheRecordedFirstDate) {
    const int id = scenario(true, 2);
    const int listId = delivery(12, id, 0, 1, 1);
    // 登録フラグ 1 together with a rule number turns the hand-registered row into one made by rule 5.
    exec(QStringLiteral("UPDATE 配信顧客リスト SET 登録フラグ=1, ルールNo=5 WHERE 顧客リストID=?"), {listId});
    // Gives customer 12 the schedule entry whose note is read back below with memo(12, 1).
    addScheduleEntry(12, 1, 5, QString());
    open(id);
    list()->Select(1, 1);
    // One Yes for resuming and one for the save.
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    ctl<QPushButton>("pbStart")->click();
    ctl<QPushButton>("pbSave")->click();
    ASSERT_EQ(owner.codes, QList<int>{1});
    // Serial 1 was sent on 06/01 at 09:00; serial 2 follows one day later.
    const QString note = memo(12, 1);
    EXPECT_TRUE(note.contains(QStringLiteral("2016/06/01"))) << note.toStdString();
    EXPECT_TRUE(note.contains(QStringLiteral("2016/06/02"))) << note.toStdString();
    // delivery() had planned serial 2 for 2016/06/22. The save replaces that with one day after
    // the recorded send of 06/01, at the step's hour of 9, although this lies before the test's
    // today of 06/14.
    EXPECT_EQ(rows(QStringLiteral("SELECT 送信日時 FROM 配信予定リスト WHERE 顧客リストID=? AND シリアルNo=2"), {listId}),
              QStringList{U(u"2016/06/02 09:00:00")});
}

// Both search boxes fill one shared list as their text changes. A pick writes name, code and
// number back into the boxes, which must not start a new search.
TEST_F(DeliveryList, LookupListsMatchingCustomersAndAPickFillsTheBoxes) {
    for (int n : {12, 13, 14, 15})
        exec(QStringLiteral("UPDATE 顧客マスタ SET 顧客コード=? WHERE 顧客番号=?"), {QStringLiteral("C-%1").arg(n), n});
    customer(16, U(u"青山"), 0, QString(), QString());
    customer(17, QString(), 0, QString(), QString());  // neither name nor code: never listed
    open(scenario(false, 1));
    auto* name = ctl<VbTextBox>("txtCustomerName");
    auto* code = ctl<VbTextBox>("txtCustomerCode");
    auto* number = ctl<VbTextBox>("txtCustomerNo");
    auto* lookup = ctl<QTreeWidget>("lvwCustomer");
    const auto listed = [&] {
        QStringList out;
        for (int i = 0; i < lookup->topLevelItemCount(); ++i)
            out << lookup->topLevelItem(i)->text(0) + u'|' + lookup->topLevelItem(i)->text(1);
        return out;
    };
    name->setText(U(u"青"));
    EXPECT_TRUE(lookup->isVisible());
    // The first item is blank and counts as an item. 青山 comes before 青木 although its customer
    // number is higher, so the list is not in number order.
    EXPECT_EQ(listed(), (QStringList{U(u"|"), U(u"青山|"), U(u"青木|C-12")}));
    // A typed wildcard keeps its meaning; an apostrophe is searched for like any text.
    name->setText(U(u"青*"));
    // The blank item and the same two customers. Taken literally, the asterisk would match no name
    // and the list would be hidden.
    EXPECT_EQ(listed().size(), 3);
    name->setText(U(u"青'"));
    // Without a match the list is hidden, not shown empty.
    EXPECT_FALSE(lookup->isVisible());
    // A pasted apostrophe goes into the box; a typed one does not.
    name->setText(QString());
    QGuiApplication::clipboard()->setText(U(u"青'"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name->text(), U(u"青'"));
    QTest::keyClick(name, Qt::Key_Apostrophe);
    EXPECT_EQ(name->text(), U(u"青'"));
    // The code box lists by code; an empty box lists every customer with a name or a code.
    code->setText(QStringLiteral("C-1"));
    // C-1 is matched as the beginning of the code. 青山 has no code and drops out here.
    EXPECT_EQ(listed(), (QStringList{U(u"|"), U(u"青木|C-12"), U(u"井上|C-13"), U(u"上田|C-14"), U(u"江藤|C-15")}));
    code->setText(QString());
    // The blank item and customers 12 to 16; 17 has neither a name nor a code.
    EXPECT_EQ(listed().size(), 6);
    // Esc in the list gives the focus back; Enter picks without reopening the list.
    lookup->setCurrentItem(lookup->topLevelItem(2));
    // sendEvent hands the key straight to the list, whichever widget has the focus. The third item
    // is 青木, because 青山 with its empty code sorts ahead of it.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(lookup, &enter);
    EXPECT_EQ(name->text(), U(u"青木"));
    EXPECT_EQ(code->text(), QStringLiteral("C-12"));
    EXPECT_EQ(number->text(), QStringLiteral("12"));
    // The pick changed the text of both search boxes, and still the list stays closed.
    EXPECT_FALSE(lookup->isVisible());
    // Down opens the list even without a match; Up on the first item closes it.
    name->setText(U(u"該当なし"));
    int down = 40, shift = 0;
    emit name->KeyDown(down, shift);
    EXPECT_TRUE(lookup->isVisible());
    // Only the blank item, so it is also the first one, from which Up closes the list.
    EXPECT_EQ(lookup->topLevelItemCount(), 1);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(lookup, &up);
    EXPECT_FALSE(lookup->isVisible());
}

// The lookup list opens below the name and code boxes, which stand side by side: it covers
// neither, and its name column is as wide as the name box.
TEST_F(DeliveryList, TheLookupListOpensBelowBothBoxesWithItsNameColumnUnderTheNameBox) {
    open(scenario(false, 1));
    // The positions compared below exist only once the window is shown and its layout has run.
    window->show();
    QApplication::processEvents();
    auto* name = ctl<VbTextBox>("txtCustomerName");
    auto* code = ctl<VbTextBox>("txtCustomerCode");
    auto* lookup = ctl<QTreeWidget>("lvwCustomer");
    for (VbTextBox* typed : {code, name}) {
        SCOPED_TRACE(typed->objectName().toStdString());
        // The box starts out empty, and setting it to empty again would be no change. Text goes in
        // first so that clearing it sets off the search that lists all customers.
        typed->setText(U(u"青"));
        typed->setText(QString());
        ASSERT_TRUE(lookup->isVisible());
        const QRect list = lookup->geometry();
        // Both boxes are mapped into window coordinates to be comparable with each other and with
        // the list.
        const QRect codeBox(code->mapTo(window, QPoint(0, 0)), code->size());
        const QRect nameBox(name->mapTo(window, QPoint(0, 0)), name->size());
        EXPECT_GE(list.top(), codeBox.bottom());
        EXPECT_GE(list.top(), nameBox.bottom());
        EXPECT_GE(lookup->columnWidth(0), name->width());
        // Hidden again so that in the second round the list can only be visible because of the
        // second box.
        lookup->hide();
    }
}

// Only a plain left click on the 選択 cell flips it; the select-all toggle follows.
TEST_F(DeliveryList, APlainClickOnTheCheckCellFlipsItAndAModifiedOneDoesNot) {
    const int id = scenario(true, 1);
    for (int c : {12, 13})
        delivery(c, id, 1, 0, 1);
    open(id);
    window->show();
    const int col = list()->ColIndex(U(u"選択"));
    const auto click = [&](int row, Qt::MouseButton button, Qt::KeyboardModifiers keys) {
        // The model has no heading row or column, so grid row 1 is model row 0, and the column
        // shifts by one as well.
        const QPoint at = list()->visualRect(list()->model()->index(row - 1, col - 1)).center();
        QTest::mouseClick(list()->viewport(), button, keys, at);
    };
    click(1, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_NE(list()->CellChecked(1, col), FlexGrid::Checked);
    click(1, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_NE(list()->CellChecked(1, col), FlexGrid::Checked);
    click(1, Qt::LeftButton, {});
    EXPECT_EQ(list()->CellChecked(1, col), FlexGrid::Checked);
    // One of two rows is ticked; the toggle goes down only when the last one joins.
    EXPECT_FALSE(ctl<QPushButton>("rbnSelect")->isChecked());
    click(2, Qt::LeftButton, {});
    EXPECT_EQ(list()->CellChecked(2, col), FlexGrid::Checked);
    EXPECT_TRUE(ctl<QPushButton>("rbnSelect")->isChecked());
    click(2, Qt::LeftButton, {});
    EXPECT_NE(list()->CellChecked(2, col), FlexGrid::Checked);
    EXPECT_FALSE(ctl<QPushButton>("rbnSelect")->isChecked());
}

// A right press on a 選択 cell goes to the grid first: the pressed row becomes the
// selection unless it lies inside a selection of several rows, and the menu offers the
// selected rows' entries only for several; a right press elsewhere changes nothing.
TEST_F(DeliveryList, ARightPressOnACheckCellMovesTheGridBeforeTheMenu) {
    const int id = scenario(true, 1);
    for (int c : {12, 13, 14, 15})
        delivery(c, id, 1, 0, 1);
    open(id);
    window->show();
    ASSERT_EQ(list()->Rows(), 5);
    const int col = list()->ColIndex(U(u"選択"));
    auto* menu = window->findChild<QMenu*>(QStringLiteral("mnuPopup"));
    auto* selected = window->findChild<QAction*>(QStringLiteral("mnuPopup_SelChecking"));
    const auto cellAt = [&](int row, int c) { return list()->visualRect(list()->model()->index(row - 1, c - 1)).center(); };
    struct Case {
        const char* name;
        int row;
        bool onCheck;
        bool menuShown;
        bool selectedEntries;
        // State expected after the press: the rows still selected, and below it the grid's current
        // row.
        QList<int> selectedAfter;
        int rowAfter; // the grid keeps its row inside a selection of several rows
    };
    const Case cases[] = {
        {"on a row outside the selection", 4, true, true, false, {4}, 4},
        {"on a row inside the selection", 2, true, true, true, {1, 2}, 1},
        {"on another column", 4, false, false, false, {1, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from rows 1 and 2, since the first case moves the selection to
        // row 4.
        list()->Select(1, col, 2, col);
        ASSERT_EQ(list()->SelectedRows(), (QList<int>{1, 2}));
        const QPoint at = cellAt(c.row, c.onCheck ? col : list()->ColIndex(U(u"顧客番号")));
        QTest::mousePress(list()->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(list()->viewport(), Qt::RightButton, {}, at);
        if (c.menuShown) {
            // The menu comes up through the event loop, not within the press, so the test waits
            // for it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 5000));
            EXPECT_EQ(selected->isVisible(), c.selectedEntries);
            // Closed here so that a menu seen in the next case belongs to that case.
            menu->close();
        } else {
            // Lets a queued menu appear before the test concludes that there is none.
            QApplication::processEvents();
            EXPECT_FALSE(menu->isVisible());
        }
        EXPECT_EQ(list()->Row(), c.rowAfter);
        EXPECT_EQ(list()->SelectedRows(), c.selectedAfter);
    }
}

TEST_F(DeliveryList, CheckMenuTicksSelectedOrAllRows) {
    const int id = scenario(true, 1);
    for (int c : {12, 13, 15})
        delivery(c, id, 1, 0, 1);
    open(id);
    const int col = list()->ColIndex(U(u"選択"));
    list()->Select(1, col, 2, col);
    window->findChild<QAction*>(QStringLiteral("mnuPopup_SelChecking"))->trigger();
    EXPECT_EQ(list()->CellChecked(2, col), FlexGrid::Checked);
    EXPECT_NE(list()->CellChecked(3, col), FlexGrid::Checked);
    // Two of three rows are ticked, which is not enough to press the toggle.
    EXPECT_FALSE(ctl<QPushButton>("rbnSelect")->isChecked());
    window->findChild<QAction*>(QStringLiteral("mnuPopup_AllChecking"))->trigger();
    EXPECT_TRUE(ctl<QPushButton>("rbnSelect")->isChecked());
    // The first argument decides whether the entries for selected rows are offered; those for all
    // rows are there without it.
    window->ShowCheckMenu(false, 0, 0);
    EXPECT_FALSE(window->findChild<QAction*>(QStringLiteral("mnuPopup_SelChecking"))->isVisible());
    EXPECT_TRUE(window->findChild<QAction*>(QStringLiteral("mnuPopup_AllUnchecking"))->isVisible());
    window->findChild<QMenu*>(QStringLiteral("mnuPopup"))->close();
    window->findChild<QAction*>(QStringLiteral("mnuPopup_AllUnchecking"))->trigger();
    EXPECT_NE(list()->CellChecked(1, col), FlexGrid::Checked);
    EXPECT_EQ(ctl<QPushButton>("rbnSelect")->text(), U(u"全選択"));

    // The toggle runs the check-all entry: the cursor goes to row 1's check cell.
    list()->Select(3, 2);
    ctl<QPushButton>("rbnSelect")->click();
    EXPECT_EQ(list()->CellChecked(3, col), FlexGrid::Checked);
    EXPECT_EQ(list()->Row(), 1);
    EXPECT_EQ(list()->Col(), col);
    // A rebuild clears the checks and keeps the toggle; ticking some rows leaves it pressed.
    window->RefreshCustomer();
    // Makes sure that the rebuild really cleared the ticks, otherwise the pressed toggle below
    // would prove nothing.
    ASSERT_NE(list()->CellChecked(1, col), FlexGrid::Checked);
    EXPECT_TRUE(ctl<QPushButton>("rbnSelect")->isChecked());
    list()->Select(1, col, 2, col);
    window->findChild<QAction*>(QStringLiteral("mnuPopup_SelChecking"))->trigger();
    EXPECT_TRUE(ctl<QPushButton>("rbnSelect")->isChecked());
    EXPECT_EQ(ctl<QPushButton>("rbnSelect")->text(), U(u"全解除"));
    // Unticking selected rows while not all are ticked releases it.
    window->findChild<QAction*>(QStringLiteral("mnuPopup_SelUnchecking"))->trigger();
    EXPECT_FALSE(ctl<QPushButton>("rbnSelect")->isChecked());
}

// Takes rule links through the window: choosing one in the dialog, setting its timing, releasing
// another with the customers it brought in, and saving the result.
TEST_F(DeliveryList, RuleLinksAreChosenTimedReleasedAndSaved) {
    const int id = scenario(false, 1);
    for (int no : {3, 4})
        exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo,ルール名,種別,固定条件) VALUES (?,?,2,'登録日から1日後')"),
             {no, QStringLiteral("R%1").arg(no)});
    // Only rule 3 is linked at the start, with timing 0; rule 4 is left for the dialog to offer.
    link(3, id, 0);
    const int byRule = delivery(12, id, 1, 0, 1);
    // Customer 12 now counts as registered by rule 3 and leaves with it, while 13 stays a
    // hand-registered row and must survive the release.
    exec(QStringLiteral("UPDATE 配信顧客リスト SET 登録フラグ=1, ルールNo=3 WHERE 顧客リストID=?"), {byRule});
    delivery(13, id, 1, 0, 1);
    // The dialog would wait for a user, so the hook picks its first row and confirms. That row is
    // rule 4, because a rule already linked is not offered.
    fStpRelate::setShowHook([](fStpRelate& d) {
        d.List()->Select(1, 2);
        d.pbSelect_Click();
    });
    open(id);
    FlexGrid* links = ctl<FlexGrid>("fgRelateList");
    const auto linkColumn = [links](const char16_t* key) {
        QStringList out;
        for (int r = 1; r < links->Rows(); ++r)
            out << links->TextMatrix(r, links->ColIndex(U(key)));
        return out;
    };
    EXPECT_EQ(linkColumn(u"ルール名"), QStringList{QStringLiteral("R3")});
    // Choosing offers rule 4 only; the new link starts at the schedule's notice, then is set to the rule's application.
    window->pbRelateSel_Click();
    EXPECT_EQ(linkColumn(u"ルール名"), (QStringList{QStringLiteral("R3"), QStringLiteral("R4")}));
    EXPECT_EQ(linkColumn(u"配信開始時期"), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    // Row 2 is the new link to rule 4; timing 1 is the application of the rule.
    window->SetRelateTiming(2, 1);
    // Releasing rule 3 warns about its customer and excludes it.
    links->Select(1, 3);
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    ctl<QPushButton>("pbRelateDel")->click();
    // A release asks two questions, so its warning is the last prompt but one.
    EXPECT_TRUE(prompts[prompts.size() - 2].startsWith(U(u"このシナリオのスケジュールルール連動対象から選択したルール「R3」を解除しますか？\r\n"
                                                        u"同時にこのルール適用で登録された配信顧客も除外します。")));
    EXPECT_EQ(linkColumn(u"ルール名"), QStringList{QStringLiteral("R4")});
    EXPECT_EQ(column(u"顧客番号"), QStringList{QStringLiteral("13")});
    EXPECT_TRUE(ctl<QPushButton>("pbRelateDel")->isEnabled());
    answers = {MsgBox::vbYes};
    ctl<QPushButton>("pbSave")->click();
    EXPECT_EQ(owner.codes, QList<int>{1});
    // The released link is gone from the table, and the new one carries timing 1, split number 0
    // and the date of the save.
    EXPECT_EQ(rows(QStringLiteral("SELECT ルールNo, 開始時期, 分割番号, 更新日時 FROM ルールシナリオ WHERE シナリオID=?"), {id}),
              QStringList{U(u"4|1|0|2016/06/14")});
    // The hook is set on the class, not on one dialog, and would still act in later tests.
    fStpRelate::setShowHook({});
}

// The timing cell: opening and leaving its drop-down changes nothing; a pick is the link's
// at once and stays when the editor is then left with Esc.
TEST_F(DeliveryList, ATimingCellChangesTheLinkOnlyByAPick) {
    const int id = scenario(false, 1);
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo,ルール名,種別,固定条件) VALUES (3,'R3',2,'登録日から1日後')"));
    link(3, id, 0);
    open(id);
    window->show();
    // The links are on the second tab. Their cells can be clicked only once that page is showing.
    window->findChild<QTabWidget*>()->setCurrentIndex(1);
    QApplication::processEvents();
    FlexGrid* g = ctl<FlexGrid>("fgRelateList");
    ASSERT_EQ(g->Rows(), 2);
    const int col = g->ColIndex(U(u"配信開始時期"));
    // A reference to the window's own table, so the checks below see later changes. The save works
    // from this table, not from the visible grid.
    const HiddenGrid& t = window->data().fgRelateTbl;
    const auto openEditor = [&]() -> QComboBox* {
        const QRect cell = g->visualRect(g->model()->index(0, col - 1));
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, cell.center());
        g->edit(g->model()->index(0, col - 1));
        // The drop-down is created as a child of the viewport while the cell is edited; null means
        // no editor opened.
        return g->viewport()->findChild<QComboBox*>();
    };
    QComboBox* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);  // left without a pick
    QApplication::processEvents();
    // Action holds several bits, so only the Changed bit is tested; others may be set without
    // meaning an edit.
    EXPECT_EQ(t.number(1, U(u"Action")) & HiddenGrid::Changed, 0);
    EXPECT_EQ(g->TextMatrix(1, col), QStringLiteral("0"));

    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // Moves from entry 0 to entry 1, and this counts as the pick. It is written to the link at
    // once, so the Esc that follows has nothing left to take back.
    QTest::keyClick(editor, Qt::Key_Down);  // ルール適用時
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(g->TextMatrix(1, col), QStringLiteral("1"));
    EXPECT_EQ(t.number(1, U(u"開始時期")), 1);
    EXPECT_NE(t.number(1, U(u"Action")) & HiddenGrid::Changed, 0);
}

// The scenario deleted on another computer: the box follows the rollback of the save.
TEST_F(DeliveryList, AScenarioDeletedElsewhereFailsTheSaveWithItsBoxAfterTheRollback) {
    const int id = scenario(false, 1);
    open(id);
    ctl<VbTextBox>("txtCustomerNo")->setText(QStringLiteral("12"));
    window->pbAppend_Click();
    // The window still shows the scenario and holds an unsaved customer, so the save has something
    // to write and finds its scenario row missing.
    exec(QStringLiteral("DELETE FROM シナリオマスタ"));
    answers = {MsgBox::vbYes};
    ctl<QPushButton>("pbSave")->click();
    EXPECT_EQ(prompts.last(), U(u"シナリオデータが見つかりません。"));
    // No code was reported, so for the owner the list is still being edited.
    EXPECT_TRUE(owner.codes.isEmpty());
}

TEST_F(DeliveryList, AStoredLinkGoneElsewhereFailsTheSaveOnlyWhenRetimed) {
    const int id = scenario(false, 1);
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo,ルール名,種別,固定条件) VALUES (3,'R3',2,'登録日から1日後')"));
    link(3, id, 0);
    open(id);
    // Retiming marks the stored link as changed, so the save has to update a row that the next
    // statement removes.
    window->SetRelateTiming(1, 1);
    exec(QStringLiteral("DELETE FROM ルールシナリオ"));
    answers = {MsgBox::vbYes};
    ctl<QPushButton>("pbSave")->click();
    EXPECT_EQ(prompts.last(), U(u"ルール連動データが見つかりません。"));
    EXPECT_TRUE(owner.codes.isEmpty());
    // Released instead: the save goes through.
    ctl<FlexGrid>("fgRelateList")->Select(1, 3);
    // Two for the release and one for the save.
    answers = {MsgBox::vbYes, MsgBox::vbYes, MsgBox::vbYes};
    ctl<QPushButton>("pbRelateDel")->click();
    ctl<QPushButton>("pbSave")->click();
    // A released link only has to be gone, so finding no row to delete is no error, unlike an
    // update that finds none.
    EXPECT_EQ(owner.codes, QList<int>{1});
}

TEST_F(DeliveryList, AFailedCustomerRefreshAfterAReleaseIsShownAndGivesTheButtonBack) {
    const int id = scenario(false, 1);
    exec(QStringLiteral("INSERT INTO ルールマスタ (ルールNo,ルール名,種別,固定条件) VALUES (3,'R3',2,'登録日から1日後')"));
    link(3, id, 0);
    open(id);
    // A delivery table without the columns the list shows: the refresh after the release fails.
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 1 AS 顧客リストID, 3 AS ルールNo, 1 AS 登録フラグ, False AS 顧客削除フラグ"), ldb::RecordsetKind::Snapshot);
    // Replaces the customer rows with a single one of four columns. They are enough for the
    // release to find the customer of rule 3, but the list also needs columns such as the name, so
    // rebuilding it raises an error.
    window->data().fgCustomerTbl.fill(rs, true);
    rs.close();
    ctl<FlexGrid>("fgRelateList")->Select(1, 3);
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    ctl<QPushButton>("pbRelateDel")->click();
    EXPECT_TRUE(prompts.last().startsWith(QStringLiteral("ErrNumber："))) << prompts.last().toStdString();
    // The command has to enable its button again on the error path too, or no further release
    // would be possible in this window.
    EXPECT_TRUE(ctl<QPushButton>("pbRelateDel")->isEnabled());
    // Redraw is back at 1 in spite of the error, so the grid goes on painting.
    EXPECT_EQ(ctl<FlexGrid>("fgCustomerList")->Redraw(), 1);
}

TEST_F(DeliveryList, AnAddressOfBlanksStillCountsAsAnAddress) {
    // The address is two blanks. customer() tests only for an empty text, so sending to the PC
    // address is switched on for this row as well.
    customer(20, U(u"大野"), 0, QStringLiteral("  "), QString());
    const int id = scenario(true, 1);
    delivery(12, id, 1, 0, 1);
    delivery(20, id, 1, 0, 1);
    open(id);
    EXPECT_EQ(column(u"氏名"), (QStringList{U(u"青木"), U(u"大野")}));
    // The icon marks a customer without a usable address, so its absence in row 2 shows that the
    // blanks were not trimmed away before the check.
    for (int row : {1, 2})
        EXPECT_TRUE(list()->CellPicture(row, list()->ColIndex(U(u"PC送信可"))).isNull()) << row;
}
