// The bank accounts window of one agent: listing, new and loaded entries, save and
// delete with their refusals, the character rules and the Enter order.
#include <QInputMethodEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "agent/AgentRecordFixture.h"
#include "agent/fAgentAccuntNumber.h"
#include "core/log/mLogData.h"
#include "support/ForcedFailure.h"
#include "ui/WindowRegistry.h"

namespace {

class AccountsStore : public AgentRecordStore {
public:
    int VPNReadAdminLevel() const override { return level; }
    int level = 1;
};

class AgentAccounts : public AgentRecordTest {
protected:
    void SetUp() override {
        AgentRecordTest::SetUp();
        setStoreContext(&rights);
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) { log << r.action + u'|' + r.func[0] + u'|' + r.func[2]; });
        addAgent(5, 1, QStringLiteral("駅前不動産"));
        addAgent(6, 1, QStringLiteral("山田商事"));
    }
    void TearDown() override {
        window.reset();
        mLogData::setSink({});
        mLogData::LoggingOn = false;
        AgentRecordTest::TearDown();
    }
    void account(int agent, const QString& bank, int kind = 0, const QString& number = QStringLiteral("1234567")) {
        db.execute(QStringLiteral("INSERT INTO 口座番号マスタ (業者No,銀行コード,銀行名,支店コード,支店名,口座種類,口座番号,"
                                  "口座名義人,名義人フリガナ) VALUES (?,'0001',?,'001','本店',?,?,'ヤマダ','ﾔﾏﾀﾞ')"),
                   {agent, bank, kind, number});
    }
    fAgentAccuntNumber* open(int agent, int mode = 0) {
        window = std::make_unique<fAgentAccuntNumber>();
        window->setGyosyaNo(agent);
        window->setAgentAccuntShowMode(mode);
        window->Form_Load();
        window->show();
        QApplication::setActiveWindow(window.get());
        return window.get();
    }
    template <class T = VbTextBox>
    T* c(const QString& name) const {
        return window->findChild<T*>(name);
    }
    FlexGrid* grid() const { return c<FlexGrid>(QStringLiteral("VSFlexGrid1")); }
    QString cell(int row, const char16_t* key) const { return grid()->TextMatrix(row, grid()->ColIndex(QString::fromUtf16(key))); }
    void click(const char* button) { c<QPushButton>(QString::fromLatin1(button))->click(); }
    QStringList stored(int agent) {
        return rows(QStringLiteral("SELECT 銀行コード,銀行名,支店コード,支店名,口座種類,口座番号,口座名義人,名義人フリガナ "
                                   "FROM 口座番号マスタ WHERE 業者No=? ORDER BY ID"),
                    {agent});
    }
    void fillEntry(const QString& bank, bool current = false) {
        c(QStringLiteral("txtBankCode"))->setText(QStringLiteral("0005"));
        c(QStringLiteral("txtBankName"))->setText(bank);
        c(QStringLiteral("txtBranchCode"))->setText(QStringLiteral("123"));
        c(QStringLiteral("txtBranchName"))->setText(QStringLiteral(" 駅前 "));
        c<QRadioButton>(current ? QStringLiteral("optAccount(1)") : QStringLiteral("optAccount(0)"))->setChecked(true);
        c(QStringLiteral("txtBankAccount"))->setText(QStringLiteral("A1b2"));
        c(QStringLiteral("txtAccountName"))->setText(QStringLiteral("鈴木"));
        c(QStringLiteral("txtAccountFuri"))->setText(QStringLiteral("ｽｽﾞｷ"));
    }
    QStringList entry() const {
        QStringList out;
        for (const char* n : {"txtBankCode", "txtBankName", "txtBranchCode", "txtBranchName", "txtBankAccount",
                              "txtAccountName", "txtAccountFuri"})
            out << c(QString::fromLatin1(n))->text();
        return out;
    }
    bool deleteShown() const { return !c<QPushButton>(QStringLiteral("pbDelete"))->isHidden(); }

    AccountsStore rights;
    std::unique_ptr<fAgentAccuntNumber> window;
    QStringList log;
};

TEST_F(AgentAccounts, ListsOnlyTheAgentsAccountsInEntryOrder) {
    account(5, QStringLiteral("みずほ"));
    account(6, QStringLiteral("他社の銀行"));
    account(5, QStringLiteral("りそな"), 2);
    open(5);
    ASSERT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(cell(1, u"銀行名"), QStringLiteral("みずほ"));
    EXPECT_EQ(cell(2, u"銀行名"), QStringLiteral("りそな"));
    EXPECT_EQ(cell(2, u"口座種類"), QStringLiteral("2"));
    EXPECT_EQ(cell(2, u"業者No"), QStringLiteral("5"));
    EXPECT_TRUE(grid()->isColumnHidden(grid()->ColIndex(QStringLiteral("ID"))));
    EXPECT_EQ(c(QStringLiteral("txtGyosyaNo"))->text(), QStringLiteral("5"));
    EXPECT_FALSE(c(QStringLiteral("txtGyosyaNo"))->isEnabled());

    // A stored kind other than 0 loads as 当座; the header row and fixed column do nothing.
    window->VSFlexGrid1_DblClick(0, 3);
    window->VSFlexGrid1_DblClick(2, 0);
    EXPECT_TRUE(window->Target().isEmpty());
    EXPECT_FALSE(deleteShown());
    window->VSFlexGrid1_DblClick(2, 3);
    EXPECT_EQ(c(QStringLiteral("txtBankName"))->text(), QStringLiteral("りそな"));
    EXPECT_TRUE(c<QRadioButton>(QStringLiteral("optAccount(1)"))->isChecked());
    EXPECT_TRUE(deleteShown());
}

// The list selects whole rows one at a time: Ctrl+A, Shift+Down and a typed letter leave
// one row selected, the keys' own row.
TEST_F(AgentAccounts, TheListSelectsOneRowAtATime) {
    for (const char* bank : {"みずほ", "りそな", "あおぞら"})
        account(5, QString::fromUtf8(bank));
    open(5);
    FlexGrid* g = grid();
    g->setFocus();
    g->Select(1, g->ColIndex(QStringLiteral("銀行名")));
    QTest::keyClick(g, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(g->SelectedRows(), QList<int>{1});
    QTest::keyClick(g, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(g->SelectedRows(), QList<int>{2});
    EXPECT_EQ(g->Row(), 2);
    QTest::keyClick(g, Qt::Key_A);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->SelectedRows(), QList<int>{2});
}

TEST_F(AgentAccounts, AnAgentWithoutAccountsOpensInANewEntry) {
    open(5);
    for (const char* name : {"pbAdd", "pbSave", "pbDelete", "pbClose"})
        EXPECT_FALSE(c<QPushButton>(QString::fromLatin1(name))->icon().isNull()) << name;
    EXPECT_EQ(grid()->Rows(), 1);
    window->VSFlexGrid1_DblClick(1, 3);
    EXPECT_FALSE(deleteShown());
    EXPECT_TRUE(window->Target().isEmpty());
    EXPECT_TRUE(c<QRadioButton>(QStringLiteral("optAccount(0)"))->isChecked());
    EXPECT_EQ(VbControl::backColor(c<QPushButton>(QStringLiteral("pbAdd"))), 0x009CFAFCu);
}

TEST_F(AgentAccounts, SavingAddsANewAccountAndChangesOnlyALoadedOne) {
    account(5, QStringLiteral("みずほ"));
    account(5, QStringLiteral("りそな"));
    open(5);
    click("pbAdd");
    fillEntry(QStringLiteral("三井"), true);
    click("pbSave");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    ASSERT_EQ(stored(5).size(), 3);
    EXPECT_EQ(stored(5).last(), QStringLiteral("0005|三井|123| 駅前 |1|A1b2|鈴木|ｽｽﾞｷ"));
    EXPECT_EQ(grid()->Rows(), 4);
    EXPECT_EQ(cell(3, u"銀行名"), QStringLiteral("三井"));
    EXPECT_EQ(entry(), QStringList(7));
    EXPECT_TRUE(c<QRadioButton>(QStringLiteral("optAccount(0)"))->isChecked());
    EXPECT_EQ(log.value(0), QStringLiteral("口座情報追加|業者マスタ|業者No-5"));

    // Editing the second row changes that row only; the list keeps its order.
    window->VSFlexGrid1_DblClick(2, 4);
    c(QStringLiteral("txtBankName"))->setText(QStringLiteral("りそな銀行"));
    c<QRadioButton>(QStringLiteral("optAccount(0)"))->setChecked(true);
    click("pbSave");
    const QStringList after = stored(5);
    EXPECT_EQ(after.value(0), QStringLiteral("0001|みずほ|001|本店|0|1234567|ヤマダ|ﾔﾏﾀﾞ"));
    EXPECT_EQ(after.value(1), QStringLiteral("0001|りそな銀行|001|本店|0|1234567|ヤマダ|ﾔﾏﾀﾞ"));
    EXPECT_EQ(after.value(2).section(u'|', 1, 1), QStringLiteral("三井"));
    EXPECT_EQ(cell(2, u"銀行名"), QStringLiteral("りそな銀行"));
    EXPECT_TRUE(window->Target().isEmpty());
    EXPECT_FALSE(deleteShown());
}

// A save or delete whose write fails shows the error and leaves no operation-log record.
TEST_F(AgentAccounts, AFailedWriteLeavesNoLogRecord) {
    const struct {
        const char* what;
        const char* event;
        bool loaded;
        const char* button;
    } cases[] = {
        {"new account", "INSERT", false, "pbSave"},
        {"changed account", "UPDATE", true, "pbSave"},
        {"deleted account", "DELETE", true, "pbDelete"},
    };
    account(5, QStringLiteral("みずほ"));
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        open(5);
        if (t.loaded)
            window->VSFlexGrid1_DblClick(1, 3);
        else
            click("pbAdd");
        fillEntry(QStringLiteral("三井"), true);
        const QStringList before = stored(5);
        failWritesWhen(db, QStringLiteral("口座番号マスタ"), t.event, QStringLiteral("1"));
        log.clear();
        boxes.clear();
        answers = {MsgBox::vbYes};
        click(t.button);
        clearForcedFailures(db);
        ASSERT_EQ(boxes.size(), t.button == std::string("pbDelete") ? 2 : 1) << boxes.join(u'\n').toStdString();
        EXPECT_TRUE(boxes.last().contains(QStringLiteral("forced failure"))) << boxes.last().toStdString();
        EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
        EXPECT_EQ(stored(5), before);
    }
}

TEST_F(AgentAccounts, RefusalsLeaveTheEntryAndTheTableAsTheyWere) {
    account(5, QStringLiteral("みずほ"));
    open(5);
    const QString kBlankBank = QStringLiteral("銀行名が未入力の場合、保存する事はできません。\r\n"
                                              "銀行名入力後、再度保存してください。|銀行名未入力");
    struct Case {
        const char* what;
        int level;
        const char* bank;
        const char* button;
        bool loaded;
        bool goneBefore;
        QString box;
        const char* logged;
    } cases[] = {
        {"save without the right", 3, "三井", "pbSave", false, false,
         QStringLiteral("登録する権限がありません。|口座番号登録"), "登録|口座番号|"},
        {"delete without the right", 3, "三井", "pbDelete", true, false,
         QStringLiteral("削除する権限がありません。|口座番号削除"), "削除|口座番号|"},
        {"blank bank name", 1, "   ", "pbSave", false, false, kBlankBank, nullptr},
        {"delete with nothing loaded", 1, "三井", "pbDelete", false, false,
         QStringLiteral("削除する口座情報を選択してください。|口座番号未選択"), nullptr},
        {"save of a row gone meanwhile", 1, "三井", "pbSave", true, true,
         QStringLiteral("該当するデータが見つかりませんでした。|該当口座番号未検出"), nullptr},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        db.execute(QStringLiteral("DELETE FROM 口座番号マスタ"));
        account(5, QStringLiteral("みずほ"));
        window->pbAdd_Click();
        boxes.clear();
        buttons.clear();
        log.clear();
        if (t.loaded) {
            // The list is reloaded so that its ID is the current row's.
            window->Form_Load();
            window->VSFlexGrid1_DblClick(1, 3);
        }
        if (t.goneBefore)
            db.execute(QStringLiteral("DELETE FROM 口座番号マスタ"));
        const QStringList before = stored(5);
        c(QStringLiteral("txtBankName"))->setText(QString::fromUtf8(t.bank));
        const QStringList typed = entry();
        const QString target = window->Target();
        rights.level = t.level;
        click(t.button);
        rights.level = 1;
        EXPECT_EQ(boxes, QStringList{t.box});
        EXPECT_EQ(buttons.value(0), int(MsgBox::vbCritical));
        EXPECT_EQ(stored(5), before);
        EXPECT_EQ(entry(), typed);
        EXPECT_EQ(window->Target(), target);
        EXPECT_EQ(log, t.logged != nullptr ? QStringList{QString::fromUtf8(t.logged)} : QStringList());
    }
}

TEST_F(AgentAccounts, DeletingAsksWithNoAsTheDefault) {
    account(5, QStringLiteral("みずほ"));
    account(5, QStringLiteral("りそな"));
    open(5);
    window->VSFlexGrid1_DblClick(1, 3);
    answers << MsgBox::vbNo;
    click("pbDelete");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("選択した口座情報を削除します。\r\n\r\nよろしいですか？|削除確認")});
    EXPECT_EQ(buttons.value(0), int(MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2));
    EXPECT_EQ(stored(5).size(), 2);
    EXPECT_TRUE(deleteShown());

    answers << MsgBox::vbYes;
    click("pbDelete");
    ASSERT_EQ(stored(5).size(), 1);
    EXPECT_EQ(stored(5).value(0).section(u'|', 1, 1), QStringLiteral("りそな"));
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_FALSE(deleteShown());
    EXPECT_TRUE(window->Target().isEmpty());
    EXPECT_EQ(log, QStringList{QStringLiteral("口座情報削除|業者マスタ|業者No-5")});

    // A loaded row deleted meanwhile (elsewhere) is reported and the entry stays.
    window->VSFlexGrid1_DblClick(1, 3);
    db.execute(QStringLiteral("DELETE FROM 口座番号マスタ"));
    boxes.clear();
    answers << MsgBox::vbYes;
    click("pbDelete");
    EXPECT_EQ(boxes.value(1), QStringLiteral("該当する口座番号が見つかりませんでした。|該当口座番号未検出"));
    EXPECT_FALSE(window->Target().isEmpty());
}

TEST_F(AgentAccounts, AForgedTargetReachesNoSql) {
    account(5, QStringLiteral("みずほ"));
    account(6, QStringLiteral("他社"));
    open(5);
    VbControl::setTag(c<QPushButton>(QStringLiteral("pbSave")), QStringLiteral("1 OR 1=1"));
    fillEntry(QStringLiteral("三井"));
    click("pbSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("該当するデータが見つかりませんでした。|該当口座番号未検出")});
    EXPECT_EQ(stored(6).value(0).section(u'|', 1, 1), QStringLiteral("他社"));
    answers << MsgBox::vbYes;
    click("pbDelete");
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM 口座番号マスタ")), QStringList{QStringLiteral("2")});
}

TEST_F(AgentAccounts, ViewOnlyShowsDetailsButChangesNothing) {
    account(5, QStringLiteral("みずほ"), 1);
    open(5, 1);
    for (const char* b : {"pbAdd", "pbSave", "pbDelete"})
        EXPECT_TRUE(c<QPushButton>(QString::fromLatin1(b))->isHidden()) << b;
    EXPECT_FALSE(c<QWidget>(QStringLiteral("txtBankName"))->isEnabled());
    EXPECT_FALSE(c<QRadioButton>(QStringLiteral("optAccount(0)"))->isChecked());
    EXPECT_FALSE(c<QRadioButton>(QStringLiteral("optAccount(1)"))->isChecked());
    window->VSFlexGrid1_DblClick(1, 3);
    EXPECT_EQ(c(QStringLiteral("txtBankName"))->text(), QStringLiteral("みずほ"));
    EXPECT_TRUE(c<QRadioButton>(QStringLiteral("optAccount(1)"))->isChecked());
    c(QStringLiteral("txtBranchName"))->setText(QStringLiteral("a|b"));
    EXPECT_EQ(c(QStringLiteral("txtBranchName"))->text(), QStringLiteral("a|b"));
}

TEST_F(AgentAccounts, TypingFollowsEachBoxsRules) {
    open(5);
    struct Case {
        const char* box;
        QString typed;
        QString kept;
    } cases[] = {
        {"txtBankCode", QStringLiteral("1a2345"), QStringLiteral("1234")},
        {"txtBranchCode", QStringLiteral("98x76"), QStringLiteral("987")},
        {"txtBankAccount", QStringLiteral("aZ9-_ｱ12345"), QStringLiteral("aZ912345")},
        {"txtBankName", QStringLiteral("み|ず'ほ[銀行"), QStringLiteral("みずほ銀行")},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.box);
        VbTextBox* box = c(QString::fromLatin1(t.box));
        box->setFocus();
        box->typeText(t.typed);
        EXPECT_EQ(box->text(), t.kept);
    }
    // A full-width character takes two of the 255 bytes.
    VbTextBox* branch = c(QStringLiteral("txtBranchName"));
    branch->setFocus();
    branch->typeText(QString(130, QChar(u'駅')));
    EXPECT_EQ(branch->text().size(), 127);
}

TEST_F(AgentAccounts, TheHoldersNameFeedsTheReading) {
    open(5);
    VbTextBox* name = c(QStringLiteral("txtAccountName"));
    VbTextBox* reading = c(QStringLiteral("txtAccountFuri"));
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("ABC"));
    EXPECT_EQ(reading->text(), QStringLiteral("ABC"));
    QInputMethodEvent preedit(QStringLiteral("すずき"), {});
    QCoreApplication::sendEvent(name, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("鈴木"));
    QCoreApplication::sendEvent(name, &commit);
    EXPECT_EQ(name->text(), QStringLiteral("ABC鈴木"));
    EXPECT_EQ(reading->text(), QStringLiteral("ABCｽｽﾞｷ"));
    name->end(false);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(reading->text().isEmpty());
    name->setText(QString(127, QChar(u'a')));
    name->end(false);
    QTest::keyClick(name, Qt::Key_B);
    EXPECT_EQ(name->text().size(), 127);
}

TEST_F(AgentAccounts, EnterMovesThroughTheEntryOrder) {
    open(5);
    struct Case {
        const char* from;
        Qt::KeyboardModifiers mods;
        const char* to;
    } cases[] = {
        {"txtAccountFuri", Qt::NoModifier, "txtBankCode"},
        {"txtBankCode", Qt::NoModifier, "txtBankName"},
        {"txtBankAccount", Qt::ShiftModifier, "optAccount(1)"},
        {"txtBranchName", Qt::ShiftModifier, "optAccount(0)"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.from);
        QWidget* from = c<QWidget>(QString::fromLatin1(t.from));
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return, t.mods);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(t.to));
    }
}

TEST_F(AgentAccounts, TheRegisterRequestOpensTheWindowForItsAgent) {
    account(5, QStringLiteral("みずほ"));
    fAgentAccuntNumber::registerWindow();
    QString seen;
    fAgentAccuntNumber::setShowHook([&seen](fAgentAccuntNumber& w) {
        seen = w.findChild<VbTextBox*>(QStringLiteral("txtGyosyaNo"))->text() + u'|' +
               QString::number(w.findChild<FlexGrid*>(QStringLiteral("VSFlexGrid1"))->Rows() - 1) + u'|' +
               (w.findChild<QPushButton*>(QStringLiteral("pbSave"))->isHidden() ? u'1' : u'0');
    });
    QWidget* opened = nullptr;
    EXPECT_TRUE(WindowRegistry::open(FeatureRequest{},
                                     fAgentAccuntNumberRequest{.GyosyaNo = 5, .AgentAccuntShowMode = 1}, opened));
    fAgentAccuntNumber::setShowHook({});
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(seen, QStringLiteral("5|1|1"));
}

} // namespace
