// The register commands as a user meets them: registering and modifying with their
// refusals and questions, deleting with its folder and log record, the agent search,
// the search reset and the list print.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "agent/AgentListFixture.h"
#include "ui/WaitPointer.h"
#include "platform/dialogs/NormalPointer.h"

#include <functional>

namespace {

// A box is noted as prompt, a bar and title; the expected texts of these tests all have this form.
const QString kNoRights = u"登録する権限がありません。|業者情報登録"_qs;

// Starts each test with three agents: 1 of kind 1, 2 of kind 2 and 3 of kind 3. Agent 3 counts as
// both 元付 and 客付, and the next new agent gets number 4.
class AgentCommands : public AgentListTest {
protected:
    void SetUp() override {
        AgentListTest::SetUp();
        // Only this agent has all five contact fields filled, so it is the one the duplicate check
        // can match completely.
        addAgentRow(1, 1, u"元付商事"_qs, u"03-1111"_qs, u"業者Fax='03-1112',業者Email='a@example.jp',携帯電話='090-1'"_qs);
        addAgentRow(2, 2, u"客付不動産"_qs, u"03-2222"_qs);
        addAgentRow(3, 3, u"両方住宅"_qs, u"03-3333"_qs);
    }
    // Sets all five fields that the duplicate check compares, so nothing of an earlier step stays
    // behind in them. Other fields are left as they are.
    static void fill(fAgentMastEx* w, const QString& name, const QString& tel, const QString& fax, const QString& email,
                     const QString& mobile) {
        text(w, u"txtGyosyaName"_qs)->setText(name);
        text(w, u"txtTel(0)"_qs)->setText(tel);
        text(w, u"txtFax(0)"_qs)->setText(fax);
        text(w, u"txtEmail(0)"_qs)->setText(email);
        text(w, u"txtKeitai(0)"_qs)->setText(mobile);
    }
    static void registerNow(fAgentMastEx* w) { w->ctl<QPushButton>(u"pbComd(2)"_qs)->click(); }
    static void deleteNow(fAgentMastEx* w) { w->ctl<QPushButton>(u"pbComd(0)"_qs)->click(); }
    // The whole table as one text, fields joined by a bar and agents by a blank. Comparing it
    // before and after a command shows that no other agent was touched.
    QString agents() { return rows(u"SELECT 業者No,業者名,業者種別 FROM 業者マスタ ORDER BY 業者No"_qs).join(u' '); }
    QString agentFolder(int no) const { return folder.path(u"Agent/"_qs + QString::number(no)); }
    void makeAgentFolder(int no) {
        // The file lies one level down, so a folder can only vanish if it is removed with
        // everything below it.
        QDir().mkpath(agentFolder(no) + u"/sub"_qs);
        QFile f(agentFolder(no) + u"/sub/資料.txt"_qs);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
};

TEST_F(AgentCommands, RegisteringRefusesWithoutRightsEmptyInputAndDuplicates) {
    fAgentMastEx* w = openRegister();
    const QString before = agents();

    // Level 3 may not register. The input is complete and new, so the missing right is the only
    // possible reason for the refusal.
    listStore.level = 3;
    fill(w, u"新宿不動産"_qs, u"03-9999"_qs, QString(), QString(), QString());
    registerNow(w);
    EXPECT_EQ(boxes, QStringList{kNoRights});
    EXPECT_EQ(buttons.value(0), int(MsgBox::vbCritical));
    listStore.level = 1;

    boxes.clear();
    // A mobile number of blanks only counts as empty, so the whole entry does.
    fill(w, QString(), QString(), QString(), QString(), u"  "_qs);
    registerNow(w);
    EXPECT_EQ(boxes, QStringList{u"業者データが入力されていません！|業者情報登録"_qs});

    // Equal to a stored agent in all five contact fields: refused (no icon, OK only).
    boxes.clear();
    buttons.clear();
    fill(w, u"元付商事"_qs, u"03-1111"_qs, u"03-1112"_qs, u"a@example.jp"_qs, u"090-1"_qs);
    registerNow(w);
    EXPECT_EQ(boxes, QStringList{u"元付商事は既に登録済みです。|業者情報登録"_qs});
    EXPECT_EQ(buttons.value(0), int(MsgBox::vbOKOnly));
    EXPECT_EQ(agents(), before);
    EXPECT_TRUE(log.isEmpty());
    // The command must enable its button again after a refusal, or the user could not correct the
    // entry and retry.
    EXPECT_TRUE(w->ctl<QPushButton>(u"pbComd(2)"_qs)->isEnabled());

    // A quote in the name is only a value. (The box strips quotes at every change; the
    // name is put in past its change handler so that the save meets one.)
    boxes.clear();
    fill(w, QString(), u"03-1111"_qs, u"03-1112"_qs, u"a@example.jp"_qs, u"090-1"_qs);
    {
        // Lives only to the end of this block, so the handlers work again before the command runs.
        const QSignalBlocker quiet(text(w, u"txtGyosyaName"_qs));
        // Put into the statement unquoted, this text would make the duplicate check true for every
        // agent and refuse the entry. Stored letter for letter as agent 4, it shows that it was
        // handled as a value.
        text(w, u"txtGyosyaName"_qs)->setText(u"元付商事' OR 'a'='a"_qs);
    }
    registerNow(w);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(rows(u"SELECT 業者名 FROM 業者マスタ WHERE 業者No=4"_qs), QStringList{u"元付商事' OR 'a'='a"_qs});
}

TEST_F(AgentCommands, RegisteringStoresTheAgentLogsItAndTurnsToAnEmptyNewEntry) {
    fAgentMastEx* w = openRegister();
    // Differing from agent 1 only in the Fax: a new agent.
    fill(w, u"元付商事"_qs, u"03-1111"_qs, u"03-0000"_qs, u"a@example.jp"_qs, u"090-1"_qs);
    registerNow(w);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(rows(u"SELECT 業者No,業者名,業者Fax,業者種別 FROM 業者マスタ WHERE 業者No=4"_qs),
              QStringList{u"4|元付商事|03-0000|1"_qs});
    EXPECT_EQ(log, QStringList{u"登録|業者マスタ|元付業者向け|業者No-4|元付商事"_qs});
    // After registering, the window is in input mode 1 with empty fields. A second click would
    // thus not modify the agent just stored.
    EXPECT_EQ(w->InputMode, 1);
    EXPECT_TRUE(text(w, u"txtGyosyaName"_qs)->text().isEmpty());
    EXPECT_TRUE(text(w, u"txtGyosyaNo"_qs)->text().isEmpty());
    // The list holds the new agent; ascending by number the list shows its end.
    EXPECT_EQ(column(w, u"業者No"_qs), (QStringList{u"1"_qs, u"3"_qs, u"4"_qs}));
    EXPECT_EQ(w->ctl<QLabel>(u"lblSrchCnt"_qs)->text(), u"3社"_qs);
    EXPECT_EQ(w->gyosyaGrid()->BottomRow(), w->gyosyaGrid()->Rows() - 1);
    // Agent 3 is counted under both kinds: 元付 are 1, 3 and 4, 客付 are 2 and 3. The parts therefore
    // add up to 5 while the total is 4.
    EXPECT_EQ(w->statusPanelText(1), u"<総件数：4社　元付：3社　客付：2社　オーナー：0社>"_qs);
    EXPECT_TRUE(w->ctl<QPushButton>(u"pbComd(2)"_qs)->isEnabled());
}

TEST_F(AgentCommands, ModifyingKeepsItsOwnNameButNotAnothersAndStaysOnTheAgent) {
    fAgentMastEx* w = openRegister();
    loadAgent(w, 3);
    // Only the name and telephone are made equal to agent 1's, and that is enough for a refusal
    // here, whereas a new entry with a different Fax was accepted above.
    text(w, u"txtGyosyaName"_qs)->setText(u"元付商事"_qs);
    text(w, u"txtTel(0)"_qs)->setText(u"03-1111"_qs);
    registerNow(w);
    EXPECT_EQ(boxes, QStringList{u"元付商事は既に登録済みです。|業者情報登録"_qs});
    EXPECT_EQ(rows(u"SELECT 業者名 FROM 業者マスタ WHERE 業者No=3"_qs), QStringList{u"両方住宅"_qs});

    boxes.clear();
    // Back to its own stored name and telephone. The agent's own record must not count as a
    // duplicate, or no agent could ever be modified.
    text(w, u"txtGyosyaName"_qs)->setText(u"両方住宅"_qs);
    text(w, u"txtTel(0)"_qs)->setText(u"03-3333"_qs);
    text(w, u"txtMemo"_qs)->setText(u"更新"_qs);
    registerNow(w);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(rows(u"SELECT 業者メモ FROM 業者マスタ WHERE 業者No=3"_qs), QStringList{u"更新"_qs});
    EXPECT_EQ(log, QStringList{u"修正|業者マスタ|元付業者向け|業者No-3|両方住宅"_qs});
    // Mode 2 with the number still shown: a modified agent stays open, and the list's current row
    // stays on it.
    EXPECT_EQ(w->InputMode, 2);
    EXPECT_EQ(text(w, u"txtGyosyaNo"_qs)->text(), u"3"_qs);
    EXPECT_EQ(currentNumber(w), u"3"_qs);

    // The shown number vanished meanwhile: refused, new entry.
    boxes.clear();
    db.execute(u"DELETE FROM 業者マスタ WHERE 業者No=3"_qs);
    registerNow(w);
    EXPECT_EQ(boxes, QStringList{u"業者番号が違います！！|業者情報登録"_qs});
    EXPECT_EQ(w->InputMode, 1);
    // Still the one record of the successful change; a refused save writes no log.
    EXPECT_EQ(log.size(), 1);
}

TEST_F(AgentCommands, KindChangesWarnAndAskTheOwnerPasswordWhereOwnerDataIsConcerned) {
    setOwnerPassword(u"own"_qs);
    const QString toOwner = u"元付あるいは客付業者がオーナー情報を含む種別に変更されます。"_qs;
    const QString fromOwnerKinds = u"オーナー情報を含む種別が変更されます。"_qs;
    const QString fromOwner = u"オーナーが他の種別に変更されます。"_qs;
    const struct {
        int tab, from, to;
        QString warning;
    } cases[] = {{1, 1, 3, {}}, {1, 5, 7, {}}, {2, 2, 6, toOwner}, {2, 6, 2, fromOwnerKinds}, {3, 4, 5, fromOwner}};
    int no = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(c.from).arg(c.to).toStdString());
        // Numbers run from 11, clear of the fixture's agents, and each case gets an agent and a
        // window of its own. The given password is remembered in the window and would otherwise
        // carry over to the next case.
        addAgentRow(++no, c.from, u"種別"_qs + QString::number(no), QString());
        fAgentMastEx* w = openRegister();
        selectTab(w, c.tab);
        loadAgent(w, no);
        boxes.clear();
        passwordQuestions = 0;
        w->SetSyubetuChecks(c.to);

        if (!c.warning.isEmpty()) {
            // Cancel at the warning, then a wrong password: nothing stored.
            answers = {MsgBox::vbCancel};
            registerNow(w);
            answers.clear();
            answerPassword(u"wrong"_qs);
            registerNow(w);
            // Runs the pending events before the table is read, so that the result is final.
            QApplication::processEvents();
            EXPECT_EQ(rows(u"SELECT 業者種別 FROM 業者マスタ WHERE 業者No=?"_qs, {no}), QStringList{QString::number(c.from)});
            EXPECT_FALSE(w->OwnerPassGiven);
            boxes.clear();
            answerPassword(u"own"_qs);
        }
        registerNow(w);
        QApplication::processEvents();
        EXPECT_EQ(rows(u"SELECT 業者種別 FROM 業者マスタ WHERE 業者No=?"_qs, {no}), QStringList{QString::number(c.to)});
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
            EXPECT_EQ(passwordQuestions, 0);
        } else {
            EXPECT_EQ(boxes, QStringList{c.warning + u"\r\n変更を続行する場合は、パスワードを入力してください。|業者種別変更登録"_qs});
            EXPECT_EQ(buttons.last(), int(MsgBox::vbOKCancel | MsgBox::vbExclamation));
            // One question for the wrong password and one for the right one. The cancelled attempt
            // adds none.
            EXPECT_EQ(passwordQuestions, 2);
            EXPECT_TRUE(w->OwnerPassGiven);
        }
        closeWindow(w);
    }
}

TEST_F(AgentCommands, DeletingRemovesTheAgentItsFolderAndLogsItOnce) {
    // The property names agent 1 both as 元付 and as owner. Deleting the agent must set both
    // references to 0 and keep the property.
    addProperty(u"T_取扱物件"_qs, 101, 1, 0, 1);
    makeAgentFolder(1);
    makeAgentFolder(3);
    fAgentMastEx* w = openRegister();
    loadAgent(w, 1);
    // Only the first question is cancelled. The list of answers is then used up, and the second
    // attempt gets the default reply.
    answers = {MsgBox::vbCancel};
    deleteNow(w);
    EXPECT_EQ(boxes, QStringList{u"選択された業者情報を削除します｡\r\nよろしいですか？|業者情報削除"_qs});
    EXPECT_EQ(buttons.value(0), int(MsgBox::vbOKCancel | MsgBox::vbExclamation));
    EXPECT_TRUE(agents().startsWith(u"1|元付商事|1"_qs));

    boxes.clear();
    // A wrong password lies ready on purpose: were it asked for, the deletion would fail and the
    // count below would not be 0.
    answerPassword(u"x"_qs);
    deleteNow(w);
    QApplication::processEvents();
    EXPECT_EQ(passwordQuestions, 0);  // DeletePassword 1 asks none
    EXPECT_EQ(agents(), u"2|客付不動産|2 3|両方住宅|3"_qs);
    EXPECT_EQ(rows(u"SELECT 元付業者No,オーナーNo FROM T_取扱物件 WHERE 物件番号=101"_qs), QStringList{u"0|0"_qs});
    EXPECT_FALSE(QFileInfo::exists(agentFolder(1)));
    EXPECT_TRUE(QFileInfo::exists(agentFolder(3) + u"/sub/資料.txt"_qs));
    EXPECT_EQ(log, QStringList{u"削除|業者マスタ|元付業者向け|業者No-1|元付商事"_qs});
    EXPECT_EQ(w->InputMode, 1);
    EXPECT_TRUE(text(w, u"txtGyosyaNo"_qs)->text().isEmpty());
    EXPECT_FALSE(w->ctl<QPushButton>(u"pbComd(0)"_qs)->isEnabled());
    EXPECT_EQ(column(w, u"業者No"_qs), QStringList{u"3"_qs});
    // Agents 2 and 3 remain. Agent 3 counts under both kinds, which gives 元付 1 and 客付 2 out of a
    // total of 2.
    EXPECT_EQ(w->statusPanelText(1), u"<総件数：2社　元付：1社　客付：2社　オーナー：0社>"_qs);

    // With DeletePassword 0 the start-up password is asked; a wrong one deletes nothing.
    setStartPassword(u"start"_qs);
    // Set on the open window, so it applies from the next deletion on. The wrong password leaves
    // agent and folder, and the right one then removes both.
    w->DeletePassword = 0;
    loadAgent(w, 3);
    boxes.clear();
    answerPassword(u"wrong"_qs);
    deleteNow(w);
    QApplication::processEvents();
    EXPECT_EQ(passwordQuestions, 1);
    EXPECT_TRUE(agents().contains(u"3|両方住宅"_qs));
    answerPassword(u"start"_qs);
    deleteNow(w);
    QApplication::processEvents();
    EXPECT_EQ(passwordQuestions, 2);
    EXPECT_EQ(agents(), u"2|客付不動産|2"_qs);
    EXPECT_FALSE(QFileInfo::exists(agentFolder(3)));
    EXPECT_EQ(log.size(), 2);
}

TEST_F(AgentCommands, DeletingAVanishedOrMalformedNumberRemovesNothingAndLogsNothing) {
    makeAgentFolder(1);
    // A folder named 1 beside the Agent folder. It is where "../1" would lead if the shown number
    // were simply appended to the path.
    QDir().mkpath(folder.path(u"1"_qs));
    fAgentMastEx* w = openRegister();
    loadAgent(w, 1);
    db.execute(u"DELETE FROM 業者マスタ WHERE 業者No=1"_qs);
    deleteNow(w);
    // Box 0 is the question and box 1 the refusal, so the missing record is noticed only after the
    // user agreed. Folder and log must stay untouched all the same.
    EXPECT_EQ(boxes.value(1), u"業者番号が違います！！|業者情報削除"_qs);
    EXPECT_TRUE(QFileInfo::exists(agentFolder(1)));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(w->InputMode, 1);
    EXPECT_TRUE(w->ctl<QPushButton>(u"pbComd(0)"_qs)->isEnabled());

    // Numbers that are no agent numbers reach neither the query nor the folder.
    addAgentRow(0, 1, u"なし"_qs, QString());
    // Joined to the Agent folder, "../1" would mean the folder beside it and "1/.." the Agent
    // folder itself with all agents in it.
    for (const QString& shown : {u"../1"_qs, u"0"_qs, u"1/.."_qs}) {
        SCOPED_TRACE(shown.toStdString());
        loadAgent(w, 2);
        text(w, u"txtGyosyaNo"_qs)->setText(shown);
        w->DeleteAgentFolder();
        EXPECT_TRUE(QFileInfo::exists(agentFolder(1)));
        EXPECT_TRUE(QFileInfo::exists(folder.path(u"1"_qs)));
    }
    EXPECT_TRUE(log.isEmpty());

    // An empty number is refused before the question.
    boxes.clear();
    // Switching to a new entry empties the number. The single box below shows that the question
    // did not come first.
    w->RbnInpMode_Click(0, true);
    w->pbComd_Click(0);
    EXPECT_EQ(boxes, QStringList{u"業者番号が未設定です！！|業者情報削除"_qs});
}

TEST_F(AgentCommands, TheDocumentFolderGoesWithoutFollowingALink) {
    const QString outside = folder.path(u"outside"_qs);
    QDir().mkpath(outside);
    QFile keep(outside + u"/keep.txt"_qs);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();
    // Agent 2's folder is a link to the outside folder; agent 1's holds a link to it.
    QDir().mkpath(folder.path(u"Agent"_qs));
    ASSERT_TRUE(QFile::link(outside, agentFolder(2)));
    makeAgentFolder(1);
    ASSERT_TRUE(QFile::link(outside, agentFolder(1) + u"/link"_qs));
    fAgentMastEx* w = openRegister();
    // Agent 1 is a real folder with a link inside, agent 2 is itself a link. In both cases the
    // link goes and its target stays.
    for (const int no : {1, 2}) {
        text(w, u"txtGyosyaNo"_qs)->setText(QString::number(no));
        w->DeleteAgentFolder();
        // exists() follows a link and is false when the target is gone, so isSymLink() is asked as
        // well; a leftover link would otherwise pass unnoticed.
        EXPECT_FALSE(QFileInfo(agentFolder(no)).exists() || QFileInfo(agentFolder(no)).isSymLink());
    }
    EXPECT_TRUE(QFileInfo::exists(outside + u"/keep.txt"_qs));
    // No folder at all is no failure.
    text(w, u"txtGyosyaNo"_qs)->setText(u"5"_qs);
    EXPECT_NO_THROW(w->DeleteAgentFolder());
}

TEST_F(AgentCommands, SearchResetAndPrintWorkOnTheListOfTheTab) {
    // Kind 7 belongs on the owner tab, so only the condition 業者No>0 can keep this record out of
    // the list.
    addAgentRow(0, 7, u"なし"_qs, QString());
    addAgentRow(4, 4, u"大家"_qs, QString());
    addAgentRow(5, 6, u"客付大家"_qs, QString());
    fAgentMastEx* w = openRegister();

    // The agent search opens for the register and the register steps aside.
    press(w, u"pbComd"_qs, 3);
    EXPECT_EQ(search.calls, QStringList{u"1|1|0"_qs});
    EXPECT_FALSE(w->isVisible());
    w->show();

    // Reset on the owner tab: kinds 4 to 7, never number 0, sorted by number.
    selectTab(w, 3);
    // Query and sort are set to something else first, so the values below can only come from the
    // reset.
    GyosyaListQuery = u"SELECT * FROM 業者マスタ WHERE 業者No=4"_qs;
    GyosyaSortItems = u"業者名"_qs;
    w->pbReset_Click();
    EXPECT_EQ(GyosyaSortItems, u"業者No"_qs);
    EXPECT_EQ(GyosyaSortOrder, u"ASC"_qs);
    EXPECT_TRUE(GyosyaListQuery.endsWith(u" WHERE 業者No>0 AND (業者種別=4 OR 業者種別=5 OR 業者種別=6 OR 業者種別=7)"_qs));
    EXPECT_EQ(column(w, u"業者No"_qs), (QStringList{u"4"_qs, u"5"_qs}));

    // Print: the rows of Data1 on the 客付 tab, the marks kept through the layout save.
    selectTab(w, 2);
    FlexGrid* grid = w->gyosyaGrid();
    // The list holds agents 2, 3 and 5. The click marks the second row, and that pattern must
    // still be there after printing.
    clickCell(grid, 2, 1);
    grid->setColWidth(1, 700);
    // Marks the layout as changed, so the print stores it first. The selection column with its
    // width, its freeze and its marks has to survive that.
    w->GyosyaLayoutChanged = 1;
    w->ctl<QPushButton>(u"pbPrint"_qs)->click();
    EXPECT_EQ(print.tabs, QList<int>{1});
    EXPECT_TRUE(print.sources.value(0).contains(u"業者種別=2"_qs));
    EXPECT_EQ(grid->ColKey(1), u"選択"_qs);
    EXPECT_EQ(grid->ColWidth(1), 700);
    EXPECT_EQ(grid->FrozenCols(), 1);
    EXPECT_EQ(column(w, u"選択"_qs), (QStringList{u"□"_qs, u"■"_qs, u"□"_qs}));
    // The layout stores 0 while the grid has one frozen column: the frozen 選択 column is not part
    // of the stored count.
    EXPECT_EQ(layoutValue(u"Gyosya"_qs, u"FrozenCol"_qs), u"0"_qs);
    EXPECT_EQ(print.waiting, QList<bool>{true});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // A failing print inside another run: its box, and the run keeps its own hourglass.
    print.fail = true;
    {
        // Stands for a command already under way. The failing print may end only its own wait, so
        // the override cursor must still be set until this block closes.
        WaitPointer outer;
        boxes.clear();
        w->ctl<QPushButton>(u"pbPrint"_qs)->click();
        EXPECT_EQ(boxes.size(), 1);
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    print.fail = false;
    boxes.clear();

    // An empty list prints nothing.
    const qsizetype printed = print.tabs.size();
    // The added condition matches no agent, which empties the list. The print must then stop at
    // its message without calling the printer again.
    w->DBQuery_Search_G(GyosyaListQuery + u" AND 業者No>100"_qs, QString(), QString());
    w->ctl<QPushButton>(u"pbPrint"_qs)->click();
    EXPECT_EQ(boxes, QStringList{u"印刷するデータがありません。|業者一覧印刷"_qs});
    EXPECT_EQ(print.tabs.size(), printed);
    EXPECT_TRUE(w->ctl<QPushButton>(u"pbPrint"_qs)->isEnabled());
}

// A refusal inside a command's hourglass shows the normal pointer; the hourglass goes with
// the command. Each box is noted with the pointer it showed and whether a run held the
// hourglass meanwhile.
TEST_F(AgentCommands, RefusalsInsideACommandShowTheNormalPointer) {
    struct Case {
        const char* what;
        std::function<void(fAgentMastEx*)> run;
        QString refusal;
    };
    const Case cases[] = {
        {"modifying an agent that vanished",
         [](fAgentMastEx* w) {
             text(w, u"txtMemo"_qs)->setText(u"更新"_qs);
             registerNow(w);
         },
         u"業者番号が違います！！|業者情報登録|normal pointer|during the run"_qs},
        {"deleting an agent that vanished", [](fAgentMastEx* w) { deleteNow(w); },
         u"業者番号が違います！！|業者情報削除|normal pointer|during the run"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fAgentMastEx* w = openRegister();
        loadAgent(w, 3);
        // Deleted after loading, so the window still shows agent 3 and the command only finds out
        // while it runs.
        db.execute(u"DELETE FROM 業者マスタ WHERE 業者No=3"_qs);
        QStringList seen;
        MsgBox::setHandler([&](const MsgBox::Request& r) {
            // Each box is written as prompt, title, pointer and, if a wait was on, "during the
            // run". The state is read inside the handler because it is over once the box closes.
            seen << r.prompt + u'|' + r.title + (QApplication::overrideCursor() ? u"|hourglass"_qs : u"|normal pointer"_qs) +
                        (MsgBox::cameDuringWait() ? u"|during the run"_qs : QString());
            // OK also answers the deletion's question, so the command goes on to the refusal. The
            // question is noted too, which is why the check looks for the refusal among all boxes.
            return int(MsgBox::vbOK);
        });
        c.run(w);
        EXPECT_TRUE(seen.contains(c.refusal)) << seen.join(u'\n').toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        delete w;
        // Puts agent 3 back, since the next case loads and deletes it again.
        addAgentRow(3, 3, u"両方住宅"_qs, u"03-3333"_qs);
    }
}

} // namespace
