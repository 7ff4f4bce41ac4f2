// The scenario list window: the category and scenario lists, the name search, the
// running switch of the action cell and the hand-offs to the editor and delivery list.
#include "StepmailFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <sqlite3.h>

#include "core/config/WindowPlacement.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/MessageService.h"
#include "stepmail/custset/fStpCustSetRequest.h"
#include "stepmail/scenarios/ScenarioWindows.h"
#include "stepmail/scenarios/fStpScenSet.h"
#include "stepmail/scenarios/fStpScenario.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

QString U(const char16_t* s) { return QString::fromUtf16(s); }

} // namespace

class ScenarioList : public StepmailFixture {
protected:
    void SetUp() override {
        StepmailFixture::SetUp();
        fStpScenario::registerWindow();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            prompts << r.prompt;
            titles << r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        WindowRegistry::registerFactory<fStpCustSetRequest>([this](const FeatureRequest&, const fStpCustSetRequest& r) -> QWidget* {
            deliveryLists << r.scenarioId;
            return nullptr;
        });
        ldb::Database mail;
        mShellKt::OpenMainDatabase(mail, true);
        mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号,分割番号,アカウント名,Email) VALUES (1,0,'本店','a@example.jp')"));
        mShellKt::CloseObjects(mail);
    }
    void TearDown() override {
        if (list)
            delete list.data();
        MsgBox::setHandler({});
        for (const char16_t* w : {u"fStpScenario", u"fStpScenSet", u"fStpCustSet"})
            WindowRegistry::unregisterFactory(U(w));
        WindowStateTable[fStpScenario::kWindowEntry] = {};
        WindowStateTable[fStpScenSet::kWindowEntry] = {};
        StepmailFixture::TearDown();
    }
    int category(const QString& name, int order) {
        exec(QStringLiteral("INSERT INTO ステップメール区分マスタ (区分名,表示順,分割番号) VALUES (?,?,0)"), {name, order});
        return int(value(QStringLiteral("SELECT MAX(区分ID) FROM ステップメール区分マスタ")));
    }
    fStpScenario* open() {
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, fStpScenarioRequest{}, w));
        list = qobject_cast<fStpScenario*>(w);
        return list;
    }
    QString cell(int row, const char16_t* key) { return list->List()->TextMatrix(row, list->List()->ColIndex(U(key))); }
    void clickCell(int row, const char16_t* key) {
        list->List()->Select(row, list->List()->ColIndex(U(key)));
        list->fgScenarioList_Click();
    }
    void raw(const char* sql) { ASSERT_EQ(sqlite3_exec(db.connection()->handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK); }

    QPointer<fStpScenario> list;
    QStringList prompts, titles;
    QList<int> answers;
    QList<std::int32_t> deliveryLists;
};

TEST_F(ScenarioList, FillsTheFirstCategoryWithAScenario) {
    category(U(u"空"), 1);
    const int used = category(U(u"新規客"), 2);
    const int id = addScenario(U(u"春"), true, false, 0, false, used, 1);
    addSteps(id, {{0, 0, 9}, {2, 1, 9}, {1, 2, 9}});
    addScenario(U(u"夏"), false, false, 0, false, used, 2);
    for (int flag : {1, 1, 0, 2, 2})
        addRegistration(12, id, flag);
    link(3, id, 0);
    open();
    FlexGrid* cats = list->Categories();
    ASSERT_EQ(cats->Rows(), 4);
    EXPECT_EQ(cats->TextMatrix(1, 1), U(u"(区分無し)"));
    EXPECT_EQ(cats->Row(), 3);
    ASSERT_EQ(list->List()->Rows(), 3);
    EXPECT_EQ(cell(1, u"ステップ数"), U(u"3 ステップ\r\n(最短 46 日間)"));
    EXPECT_EQ(cell(1, u"配信者数"), U(u"5 人\r\n(配:2/ 停:1/ 終:2)"));
    EXPECT_EQ(cell(1, u"稼働状況"), U(u"稼働中"));
    EXPECT_EQ(cell(2, u"稼働設定"), U(u"稼働中にする"));
    EXPECT_EQ(cell(1, u"ルール連動数"), QStringLiteral("1"));
    EXPECT_EQ(cell(2, u"ルール連動数"), QStringLiteral("0"));
    EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("COUNT"))->text(), U(u"シナリオ数：2 件 (稼働中：1/ 非稼働：1)"));
    // The "(区分無し)" row lists the scenarios without a category.
    cats->Select(1, 1);
    list->fgCategoryList_Click();
    EXPECT_EQ(list->List()->Rows(), 1);
    EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("COUNT"))->text(), U(u"シナリオ数：0 件 (稼働中：0/ 非稼働：0)"));
}

TEST_F(ScenarioList, NameSearchCyclesThroughTheMatches) {
    for (const char16_t* n : {u"春", u"秋の案内", u"夏", u"冬", u"秋のフォロー"})
        addScenario(U(n), false, false, 0, false, 0, 0);
    exec(QStringLiteral("UPDATE シナリオマスタ SET 表示順=シナリオID"));
    open();
    auto* text = list->findChild<VbTextBox*>(QStringLiteral("txtSearch"));
    text->setText(QStringLiteral("  "));
    list->pbSearch_Click();
    EXPECT_EQ(list->List()->Row(), 0);  // blanks only: nothing happens
    text->setText(U(u"秋"));
    QList<int> rows;
    for (int i = 0; i < 3; ++i) {
        list->pbSearch_Click();
        rows << list->List()->Row();
    }
    EXPECT_EQ(rows, (QList<int>{2, 5, 2}));
    text->setText(U(u"なし"));
    list->pbSearch_Click();
    EXPECT_EQ(list->List()->Row(), 0);
}

TEST_F(ScenarioList, RunningSwitchAsksSavesAndRestoresAFailedRow) {
    const int id = addScenario(U(u"春"), false);
    addSteps(id, {{0, 0, 9}});
    const int listId = addRegistration(12, id, 1);
    exec(QStringLiteral("UPDATE 配信顧客リスト SET 登録フラグ=0 WHERE 顧客リストID=?"), {listId});
    QList<fStpScenSetRequest> editors;
    WindowRegistry::registerFactory<fStpScenSetRequest>([&](const FeatureRequest&, const fStpScenSetRequest& r) -> QWidget* {
        editors << r;
        return nullptr;
    });
    open();
    // No valid account: the warning, then the editor for the row; nothing changes.
    clickCell(1, u"稼働設定");
    EXPECT_TRUE(prompts.last().startsWith(U(u"このシナリオに有効なメールアカウントが設定されていません。")));
    ASSERT_EQ(editors.size(), 1);
    EXPECT_EQ(editors[0].screenMode, 2);
    EXPECT_EQ(editors[0].scenarioId, id);
    EXPECT_EQ(cell(1, u"稼働状況"), U(u"非稼働"));
    exec(QStringLiteral("UPDATE シナリオマスタ SET アカウントNo=1 WHERE シナリオID=?"), {id});
    list->pbRefresh_Click();
    // A forced failure: the row shows the stored state again.
    raw("CREATE TRIGGER fail BEFORE UPDATE ON シナリオマスタ BEGIN SELECT RAISE(ABORT, 'forced'); END");
    answers = {MsgBox::vbYes};
    clickCell(1, u"稼働設定");
    EXPECT_EQ(titles.last(), U(u"保存失敗"));
    EXPECT_EQ(cell(1, u"稼働状況"), U(u"非稼働"));
    EXPECT_EQ(cell(1, u"稼働設定"), U(u"稼働中にする"));
    raw("DROP TRIGGER fail");
    // Yes: the flag and the planned sends in one save.
    answers = {MsgBox::vbYes};
    clickCell(1, u"稼働設定");
    EXPECT_EQ(cell(1, u"稼働状況"), U(u"稼働中"));
    EXPECT_EQ(rows(QStringLiteral("SELECT 配信フラグ FROM シナリオマスタ WHERE シナリオID=?"), {id}), QStringList{U(u"True")});
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM 配信予定リスト WHERE 顧客リストID=?"), {listId}), 1);
    // No changes nothing.
    answers = {MsgBox::vbNo};
    clickCell(1, u"稼働設定");
    EXPECT_EQ(cell(1, u"稼働状況"), U(u"稼働中"));
}

TEST_F(ScenarioList, NewScenarioLeadsOnToItsDeliveryList) {
    const int cat = category(U(u"新規客"), 1);
    addScenario(U(u"既存"), false, false, 0, false, cat, 1);
    fStpScenSet::registerWindow();
    open();
    list->findChild<QPushButton*>(QStringLiteral("pbNew"))->click();
    fStpScenSet* editor = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<fStpScenSet*>(w); e && e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(editor->categoryId, cat);
    // The editor saved a new scenario: the list selects it, says what follows, opens its delivery list.
    exec(QStringLiteral("INSERT INTO シナリオマスタ (シナリオ名,分割番号,削除フラグ,区分ID,表示順) VALUES ('新',0,False,?,2)"), {cat});
    editor->scenarioId = std::int32_t(value(QStringLiteral("SELECT MAX(シナリオID) FROM シナリオマスタ")));
    list->ReturnScenarioSet(editor, 1);
    EXPECT_EQ(prompts.last(), U(u"続いてシナリオを配信する顧客を設定します。"));
    EXPECT_EQ(deliveryLists, QList<std::int32_t>{editor->scenarioId});
    EXPECT_EQ(cell(list->List()->Row(), u"シナリオ名"), U(u"新"));
    delete editor;
}
