// The kind boxes, the input modes, opening an agent from the list, the summary texts,
// the FAX settings and the caller's agent, as a user meets them in the register.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <functional>
#include <QTabBar>

#include "agent/AgentRecordFixture.h"
#include "property/search/IEstSrch.h"
#include "property/search/fEstSrchEx.h"
#include "support/SearchFiles.h"
#include "property/register/IAgentStatusOwner.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"

namespace {

// Stands in for the window that opens the register. It is a widget and a status owner at once, and
// it counts its notifications, so a test can tell one call from none or from several. The register
// receives its address, so it has to outlive the windows opened for it.
class CallerDouble : public QWidget, public IAgentStatusOwner {
public:
    void Check_Agent_Status() override { ++notified; }
    int notified = 0;
};

} // namespace

TEST_F(AgentRecordTest, KindBoxesFollowTheKindsOrTheTab) {
    fAgentMastEx* w = openRegister();
    // The kinds value is a sum of 1, 2 and 4, shown left to right as the three boxes: 5 = 1 + 4
    // gives "101". Values outside 1 to 7 fall back to the current tab's kind, so 0 on tab 3 gives
    // "001" and 8 on tab 2 gives "010". A valid value wins over the tab, as 2 on tab 3 shows.
    const struct {
        int tab, kinds;
        const char* boxes;
    } cases[] = {{1, 5, "101"}, {1, 7, "111"}, {1, 0, "100"}, {2, 8, "010"}, {3, 0, "001"}, {3, 2, "010"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kinds);
        selectTab(w, c.tab);
        w->SetSyubetuChecks(c.kinds);
        EXPECT_EQ(ticked(w), QString::fromLatin1(c.boxes));
        // The reading back follows the same fallback: for 8 on tab 2 the expected value is 1 << 1
        // = 2.
        EXPECT_EQ(w->GetSyubetuFromChecks(), c.kinds >= 1 && c.kinds <= 7 ? c.kinds : (1 << (c.tab - 1)));
    }
    w->TabSwitching = true;  // the window's own setting of the boxes asks nothing
    // With the flag set all three boxes can be emptied, a state the last-box check refuses to a
    // user. The kinds then read back as 0, with no fallback to the tab.
    for (int i = 0; i < 3; ++i)
        kindBox(w, i)->setValue(0);
    // The flag has to go back to false after such a change, or later clicks of a user would pass
    // without the check.
    w->TabSwitching = false;
    EXPECT_EQ(w->GetSyubetuFromChecks(), 0);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(AgentRecordTest, TheLastKindBoxCannotBeUnticked) {
    fAgentMastEx* w = openRegister();
    // 3 = 1 + 2 ticks the first two boxes. Unticking the first leaves "010"; unticking the second
    // would leave none, so the message comes and the tick is put back.
    w->SetSyubetuChecks(3);
    kindBox(w, 0)->click();  // one of two: accepted
    EXPECT_EQ(ticked(w), u"010"_qs);
    EXPECT_TRUE(boxes.isEmpty());
    kindBox(w, 1)->click();
    EXPECT_EQ(boxes, QStringList{u"全ての種別を外す事はできません！\r\n元付、客付、オーナー、どれかにチェックを付けてください。|業者種別チェック"_qs});
    EXPECT_EQ(buttons.value(0), int(MsgBox::vbExclamation));
    EXPECT_EQ(ticked(w), u"010"_qs);
}

TEST_F(AgentRecordTest, ReturnPutsTheStoredKindsBackWithoutWriting) {
    addAgent(3, 3, QStringLiteral("両方住宅"));
    fAgentMastEx* w = openRegister();
    auto* back = w->ctl<QPushButton>(QStringLiteral("pbReturn"));
    // New entry: nothing to go back to.
    w->SetSyubetuChecks(1);
    back->click();
    EXPECT_TRUE(boxes.isEmpty());

    loadAgent(w, 3);
    back->click();  // unchanged boxes: no question
    EXPECT_TRUE(boxes.isEmpty());
    w->SetSyubetuChecks(4);
    // The answer is queued before the click, because the question is asked and answered while the
    // click runs. No leaves the changed "001"; Yes brings back "110", the stored value 3.
    answers = {MsgBox::vbNo};
    back->click();
    EXPECT_EQ(ticked(w), u"001"_qs);
    answers = {MsgBox::vbYes};
    back->click();
    EXPECT_EQ(ticked(w), u"110"_qs);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], u"業者種別を変更前に元に戻します。\r\nよろしいですか？\r\n※ 変更後は、登録ボタンを押して再登録を行ってください。|業者種別変更"_qs);
    // The second button is the default, so a bare Enter on the question means No and keeps the
    // boxes as they are.
    EXPECT_EQ(buttons.value(1), int(MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2));
    EXPECT_TRUE(back->isEnabled());
    // The stored kinds are still 3 and the edit date is still empty, so going back changed the
    // boxes and not the record.
    EXPECT_EQ(rows(QStringLiteral("SELECT 業者種別,編集日 FROM 業者マスタ")), QStringList{u"3|"_qs});
}

TEST_F(AgentRecordTest, InputModesOpenTheFieldsTheyNeed) {
    addAgent(4, 4, QStringLiteral("大家一郎"));
    fAgentMastEx* w = openRegister();
    // A field counts as open when it is enabled and also has the entry colour, so a field that is
    // enabled but keeps its closed colour fails too.
    const auto editable = [w](const char* name) {
        QWidget* c = w->ctl<QWidget>(QString::fromLatin1(name));
        return c->isEnabled() && VbControl::backColor(c) == 0x00C0FFFFu;
    };
    // New entry: empty fields, only the tab's kind, no list filters.
    text(w, QStringLiteral("txtGyosyaName"))->setText(QStringLiteral("途中"));
    w->ctl<VbCheckBox>(QStringLiteral("ChkEasy"))->setValue(1);
    selectTab(w, 2);
    w->ctl<VbCheckBox>(QStringLiteral("chkZisya"))->setValue(1);
    // The register opens in new-entry mode, so its button is already down. Calling the handler
    // directly runs the reset without needing the button to change.
    w->RbnInpMode_Click(0, true);
    EXPECT_TRUE(text(w, QStringLiteral("txtGyosyaName"))->text().isEmpty());
    EXPECT_EQ(w->ctl<VbCheckBox>(QStringLiteral("ChkEasy"))->value(), 0);
    EXPECT_EQ(w->ctl<VbCheckBox>(QStringLiteral("chkZisya"))->value(), 0);
    EXPECT_EQ(ticked(w), u"010"_qs);
    EXPECT_FALSE(w->ctl<QWidget>(QStringLiteral("txtGyosyaNo"))->isEnabled());
    EXPECT_TRUE(editable("txtGyosyaName"));
    EXPECT_FALSE(editable("txtYubin(1)")) << "home boxes only on the owner tab";

    // Modify without a number: look-up by number or telephone only.
    w->ctl<QAbstractButton>(QStringLiteral("RbnInpMode"), 1)->setChecked(true);
    EXPECT_EQ(w->InputMode, 2);
    for (const char* open : {"txtGyosyaNo", "txtTel(0)"})
        EXPECT_TRUE(editable(open)) << open;
    for (const char* closed : {"txtGyosyaName", "txtFax(0)", "txtMemo", "cmbRank", "cmbKeiyaku", "txtFree", "cmbMailType",
                               "cmbSearchWay"})
        EXPECT_FALSE(editable(closed)) << closed;
    for (const char* check : {"chkSyubetu(0)", "chkZisya", "ChkEasy", "chkFaxColor", "chkStencilPrint"})
        EXPECT_FALSE(w->ctl<QWidget>(QString::fromLatin1(check))->isEnabled()) << check;
    // pbComd(2) is the button that stores the entry, and without a loaded agent there is nothing
    // to store.
    EXPECT_FALSE(w->ctl<QWidget>(QStringLiteral("pbComd(2)"))->isEnabled());

    // The owner tab opens the home boxes of a loaded agent.
    selectTab(w, 3);
    loadAgent(w, 4);
    EXPECT_EQ(w->InputMode, 2);
    EXPECT_TRUE(editable("txtYubin(1)"));
    EXPECT_TRUE(editable("txtGyosyaName"));
    EXPECT_TRUE(editable("cmbMailType"));
    EXPECT_TRUE(w->ctl<QWidget>(QStringLiteral("chkZisya"))->isEnabled());
    EXPECT_FALSE(w->ctl<QWidget>(QStringLiteral("txtGyosyaNo"))->isEnabled());
    EXPECT_TRUE(w->ctl<QWidget>(QStringLiteral("pbComd(0)"))->isEnabled());
}

TEST_F(AgentRecordTest, DoubleClickOpensTheAgentWithItsDatesAndCounts) {
    addAgent(1, 5, QStringLiteral("元付大家"));
    db.execute(QStringLiteral("UPDATE 業者マスタ SET 業者Tel='03-1111-2222', メール送信日='2016/05/01', FAX送信日='2016/06/01', "
                              "自宅住所='港区' WHERE 業者No=1"));
    addProperty(QStringLiteral("T_取扱物件"), 101, 1, 0, 0);
    addProperty(QStringLiteral("T_取扱物件"), 102, 1, 0, 1);
    addProperty(QStringLiteral("T_不要物件"), 103, 1, 0, 0);
    fAgentMastEx* w = openRegister();
    // Outside the data cells nothing happens.
    w->VSFlexGrid1_DblClick(0, 2);
    EXPECT_EQ(w->InputMode, 1);

    loadAgent(w, 1);
    EXPECT_EQ(w->InputMode, 2);
    EXPECT_EQ(text(w, QStringLiteral("txtGyosyaNo"))->text(), u"1"_qs);
    EXPECT_EQ(w->CallerGyosyaNo, u"1"_qs);
    EXPECT_EQ(text(w, QStringLiteral("txtGyosyaName"))->text(), u"元付大家"_qs);
    EXPECT_EQ(text(w, QStringLiteral("txtTel(0)"))->text(), u"03-1111-2222"_qs);
    EXPECT_EQ(text(w, QStringLiteral("txtAddress(1)"))->text(), u"港区"_qs);
    EXPECT_EQ(text(w, QStringLiteral("txtMailDate"))->text(), u"2016/05/01"_qs);
    EXPECT_EQ(ticked(w), u"101"_qs);
    EXPECT_EQ(w->statusPanelText(2), u"メール：【2016/05/01】 FAX：【2016/06/01】 "_qs);
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("lblGBukken"))->text(), u"通常：2件　商談中：1件　成約済：0件　部屋止：0件　"_qs);
    // The agent is loaded again after each tab change because the counts depend on the tab. Tab 1
    // counts three properties, 2 + 1; the owner tab counts one. Tab 2 stands for a kind this agent
    // lacks, 5 being 1 + 4, and its text is empty.
    selectTab(w, 3);
    loadAgent(w, 1);
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("lblGBukken"))->text(), u"通常：1件　商談中：0件　成約済：0件　部屋止：0件　"_qs);
    selectTab(w, 2);
    loadAgent(w, 1);
    EXPECT_TRUE(w->ctl<QLabel>(QStringLiteral("lblGBukken"))->text().isEmpty());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(AgentRecordTest, SummaryTextsCountKindsPropertiesAndDates) {
    int no = 0;
    // Agents with kinds outside 1 to 7 are left out of every count, even 9, which contains the bit
    // for 元付. Of the five, three count in total: 1 and 7 for 元付, 2 and 7 for 客付, and 7 alone for
    // オーナー. An agent with several kinds therefore counts once in the total and once under each
    // kind.
    for (int kinds : {1, 2, 7, 0, 9}) {
        ++no;
        addAgent(no, kinds, QStringLiteral("業者%1").arg(no));
    }
    db.execute(QStringLiteral("UPDATE 業者マスタ SET FAX送信日='2016/06/01' WHERE 業者No=2"));
    fAgentMastEx* w = openRegister();
    EXPECT_EQ(w->GetGyosyaSummaryText(), u"<総件数：3社　元付：2社　客付：2社　オーナー：1社>"_qs);
    EXPECT_EQ(w->statusPanelText(1), u"<総件数：3社　元付：2社　客付：2社　オーナー：1社>"_qs);
    for (int kind : {1, 4})
        EXPECT_EQ(w->GetBukkenStatusText(u"3"_qs, kind), u"通常：0件　商談中：0件　成約済：0件　部屋止：0件　"_qs);
    // A number text that is more than a number gives the same zero counts and raises no error.
    EXPECT_EQ(w->GetBukkenStatusText(u"3 OR 1=1"_qs, 1), u"通常：0件　商談中：0件　成約済：0件　部屋止：0件　"_qs);
    // A date that is not stored leaves its whole part out, label included. With neither date, or
    // with an unknown agent, the text is empty.
    EXPECT_EQ(w->GetSendDateText(u"2"_qs), u"FAX：【2016/06/01】 "_qs);
    EXPECT_TRUE(w->GetSendDateText(u"1"_qs).isEmpty());
    EXPECT_TRUE(w->GetSendDateText(u"99"_qs).isEmpty());
    db.execute(QStringLiteral("DELETE FROM 業者マスタ"));
    // An empty table still gives the full text with zeros, so the panel is not left blank.
    EXPECT_EQ(w->GetGyosyaSummaryText(), u"<総件数：0社　元付：0社　客付：0社　オーナー：0社>"_qs);
}

TEST_F(AgentRecordTest, FaxSettingsComeFromTheDataSetsFileWithTheirDefaults) {
    fAgentMastEx* w = openRegister();
    const QString dat = folder.path(QStringLiteral("system\\SysDat.ini"));
    QFile f(dat);
    // Opening for writing and closing at once leaves an empty settings file, so what is read next
    // are the defaults.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The cache has to be cleared after each rewrite of the file, or the values read before would
    // be returned again.
    IniFile::clearCache();
    selectTab(w, 3);
    // The starting values 0 and -1 differ from the expected 1 and 0, which shows that the read
    // really sets both.
    w->DeletePassword = 0;
    qint16 mode = -1;
    QString file;
    w->ReadFaxSettings(mode, file);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(file, u"FaxTemplate_Owner.xls"_qs);
    EXPECT_EQ(w->DeletePassword, 1);
    EXPECT_EQ(w->GetFaxSheetName(), u"オーナー向け"_qs);

    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file names a sheet for 客付 alone. Tab 2 therefore gets "Sheet2" while tab 1 still gets
    // its default name, and the general template entry replaces the default on tab 2.
    f.write("[FAX]\r\nFaxTemplate=agent.xls\r\nKyakudukeSheet=Sheet2\r\n[MessagePut]\r\nDeletePassword=0\r\n");
    f.close();
    IniFile::clearCache();
    selectTab(w, 2);
    w->ReadFaxSettings(mode, file);
    EXPECT_EQ(file, u"agent.xls"_qs);
    EXPECT_EQ(w->DeletePassword, 0);
    EXPECT_EQ(w->GetFaxSheetName(), u"Sheet2"_qs);
    selectTab(w, 1);
    EXPECT_EQ(w->GetFaxSheetName(), u"元付業者向け"_qs);
    // isHidden asks whether the widget itself was hidden. It does not depend on the window being
    // on screen, as a test for visibility would.
    for (const char* hidden : {"pbFaxSet", "chkFaxColor", "pbFaxReportSet"})
        EXPECT_TRUE(w->ctl<QWidget>(QString::fromLatin1(hidden))->isHidden()) << hidden;
}

TEST_F(AgentRecordTest, ACallersAgentThatIsNotStoredIsReportedAndTheWindowCloses) {
    CallerDouble caller;
    // An unknown number, a text that is not a plain number and an empty one all end alike: a null
    // window, one message and one notification of the caller.
    for (const char* number : {"99", "4 OR 1=1", ""}) {
        SCOPED_TRACE(number);
        boxes.clear();
        caller.notified = 0;
        fAgentMastEx* w = fAgentMastEx::open(
            fAgentMastExRequest{.Caller = &caller, .Mode = 1, .GyosyaNo = QString::fromLatin1(number), .NotOwnerPass = true});
        EXPECT_EQ(w, nullptr);
        EXPECT_EQ(boxes, QStringList{u"業者番号が違います！！|業者情報読込み"_qs});
        // The list of button styles is not cleared between the rounds, so the last entry is the
        // one that belongs to this message.
        EXPECT_EQ(buttons.value(buttons.size() - 1), int(MsgBox::vbCritical));
        EXPECT_EQ(caller.notified, 1);
        // A window that asked for its own deletion waits for an event loop, which does not run
        // here. Sending the deferred deletes removes it before the next round opens another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The register opened by a caller (mode 1) on its listing agent 1, the only agent.
class CallersAgentTest : public AgentRecordTest {
protected:
    fAgentMastEx* openOnCallersAgent() {
        // The table is emptied first because a test opens the window several times, and the round
        // before may have stored other kinds or a second agent. Each round starts again from agent
        // 1 with kind 1.
        db.execute(QStringLiteral("DELETE FROM 業者マスタ"));
        addAgent(1, 1, QStringLiteral("元付不動産"));
        return fAgentMastEx::open(
            fAgentMastExRequest{.Caller = &caller, .Mode = 1, .GyosyaNo = u"1"_qs, .NotOwnerPass = true});
    }
    CallerDouble caller;
};

TEST_F(CallersAgentTest, ACallersAgentSavedWithOtherKindsMovesTheTabs) {
    struct Case {
        int kinds;
        bool stripEnabled;
        int tab;
    };
    // 5 = 1 + 4 still contains the kind of tab 1, so the window stays there, and with two kinds
    // the tabs are unlocked. With 2 the agent has lost the kind of tab 1, so the window moves to
    // tab 2 and stays locked, since no other tab applies.
    for (const Case& c : {Case{5, true, 1}, Case{2, false, 2}}) {
        SCOPED_TRACE(c.kinds);
        fAgentMastEx* w = openOnCallersAgent();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->tabGyosya()->isEnabled());
        EXPECT_EQ(text(w, QStringLiteral("txtGyosyaName"))->text(), u"元付不動産"_qs) << "the caller's agent is shown";
        w->SetSyubetuChecks(c.kinds);
        ASSERT_TRUE(w->SaveGyosya());
        EXPECT_EQ(w->tabGyosya()->isEnabled(), c.stripEnabled);
        EXPECT_EQ(w->tabGyosya()->currentIndex() + 1, c.tab);
        EXPECT_EQ(rows(QStringLiteral("SELECT 業者種別 FROM 業者マスタ")), QStringList{QString::number(c.kinds)});
        // The window is deleted so that the next round opens a new one on the freshly stored
        // agent. The caller is a member of the test and outlives each of them.
        delete w;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(CallersAgentTest, ANewAgentRegisteredForACallerMovesAndLocksTheTabsToItsKinds) {
    struct Case {
        const char* ticks;  // kind boxes 元付, 客付, オーナー
        bool stripEnabled;
        int tab;
    };
    // "011" moves to tab 2, the first ticked kind, and unlocks the tabs because there are two
    // kinds. "010" moves there as well but leaves them locked.
    for (const Case& c : {Case{"011", true, 2}, Case{"010", false, 2}}) {
        SCOPED_TRACE(c.ticks);
        fAgentMastEx* w = openOnCallersAgent();
        ASSERT_NE(w, nullptr);
        ASSERT_FALSE(w->tabGyosya()->isEnabled());
        ASSERT_EQ(w->tabGyosya()->currentIndex(), 0);
        w->ctl<QAbstractButton>(QStringLiteral("RbnInpMode"), 0)->click();
        ASSERT_EQ(w->InputMode, 1);
        text(w, QStringLiteral("txtGyosyaName"))->setText(QStringLiteral("新規業者"));
        for (const char wanted : {'1', '0'})  // ticks first: the last kind box cannot be unticked
            for (int i = 0; i < 3; ++i)
                if (c.ticks[i] == wanted && (kindBox(w, i)->value() == 1) != (wanted == '1'))
                    kindBox(w, i)->click();
        ASSERT_EQ(ticked(w), QString::fromLatin1(c.ticks));
        w->ctl<QAbstractButton>(QStringLiteral("pbComd"), 2)->click();
        // Number 2 follows the caller's agent 1, so the entry became a new record and did not
        // overwrite the first.
        EXPECT_EQ(rows(QStringLiteral("SELECT 業者No FROM 業者マスタ WHERE 業者名='新規業者'")), QStringList{u"2"_qs});
        EXPECT_EQ(w->tabGyosya()->isEnabled(), c.stripEnabled);
        EXPECT_EQ(w->tabGyosya()->currentIndex() + 1, c.tab);
        delete w;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(AgentRecordTest, MarksSurviveThePropertyRefreshByNumber) {
    addProperty(QStringLiteral("T_不要物件"), 301, 0, 0, 0);
    fAgentMastEx* w = openRegister();
    FlexGrid* grid = w->bukkenGrid(0);
    // The grid is built by hand with a header row and two keyed columns, for the mark and the
    // property number. Number 301 appears in rows 1 and 3, to show what happens with duplicates.
    grid->setRows(1);
    grid->setCols(3);
    grid->setColKey(1, QStringLiteral("選択"));
    grid->setColKey(2, QStringLiteral("物件番号"));
    const QStringList numbers = {u"301"_qs, u"302"_qs, u"301"_qs, u"303"_qs};
    grid->setRows(int(numbers.size()) + 1);
    for (int r = 1; r <= numbers.size(); ++r) {
        grid->setTextMatrix(r, 2, numbers[r - 1]);
        grid->setTextMatrix(r, 1, r == 1 || r == 4 ? u"-1"_qs : u"0"_qs);
    }
    w->AgentBukkenSave = false;
    // Without a save the check stores the numbers of the marked rows, 301 from row 1 and 303 from
    // row 4, and leaves the rows alone: four plus the header make 5.
    w->Check_Est_Status();
    EXPECT_EQ(w->SavedBukkenSelect, (QStringList{u"301"_qs, u"303"_qs}));
    EXPECT_EQ(grid->Rows(), 5) << "nothing saved: the list stays";
    for (int r = 1; r < grid->Rows(); ++r)
        grid->setTextMatrix(r, 1, u"0"_qs);
    // The marks were wiped above, so those found now come from the stored numbers. 301 marks row 1
    // and not its duplicate in row 3; 303 marks row 4.
    w->RestoreBukkenSelect();
    QStringList marks;
    for (int r = 1; r < grid->Rows(); ++r)
        marks << grid->TextMatrix(r, 1);
    EXPECT_EQ(marks, (QStringList{u"-1"_qs, u"0"_qs, u"0"_qs, u"-1"_qs})) << "only the first of two rows";

    w->AgentBukkenSave = true;
    w->Check_Est_Status();
    // The flag is used up by the check, so one save leads to one refresh.
    EXPECT_FALSE(w->AgentBukkenSave);

    // The status lookup searches both tables.
    qint16 bunrui = -1, syubetu = -1;
    QString checked;
    bool web = true;
    // False means that the property was found. 301 is stored in T_不要物件, which gives class 1, and
    // the web flag changes from its starting true to false.
    EXPECT_FALSE(w->GetBukkenStatus(301, bunrui, checked, web, syubetu));
    EXPECT_EQ(bunrui, 1);
    EXPECT_EQ(syubetu, 0);
    EXPECT_FALSE(web);
    bunrui = -1;
    // True means that neither table has the number. The class keeps the -1 it was given, so a
    // caller has to look at the result before using the values.
    EXPECT_TRUE(w->GetBukkenStatus(999, bunrui, checked, web, syubetu));
    EXPECT_EQ(bunrui, -1);
}

TEST_F(AgentRecordTest, FromTheMainMenuAnAgentIsRegisteredLoadedAndChanged) {
    fMainMnu menu;
    FeatureWindows::registerAll();
    menu.show();
    menu.ButtonClick(QStringLiteral("pbAgent"));
    fAgentMastEx* w = fAgentMastEx::sharedInstance(false);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(ticked(w), u"100"_qs);
    text(w, QStringLiteral("txtGyosyaName"))->setText(QStringLiteral("新宿不動産"));
    text(w, QStringLiteral("txtTel(0)"))->setText(QStringLiteral("03-5555-0000"));
    // Saving in new-entry mode gives the agent its number and writes it into the number box; in
    // the empty table that is 1.
    ASSERT_TRUE(w->SaveGyosya());
    EXPECT_EQ(text(w, QStringLiteral("txtGyosyaNo"))->text(), u"1"_qs);
    loadAgent(w, 1);
    EXPECT_EQ(text(w, QStringLiteral("txtTel(0)"))->text(), u"03-5555-0000"_qs);
    // The click adds the second kind to the first, 1 + 2 = 3. The second save has to change the
    // loaded record, so the table still holds a single row.
    kindBox(w, 1)->click();
    text(w, QStringLiteral("txtGyosyaName"))->setText(QStringLiteral("新宿不動産本店"));
    ASSERT_TRUE(w->SaveGyosya());
    EXPECT_EQ(rows(QStringLiteral("SELECT 業者No,業者名,業者Tel,業者種別 FROM 業者マスタ")),
              QStringList{u"1|新宿不動産本店|03-5555-0000|3"_qs});
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    w->close();
}

// A switch of the kind tab, opening a listed agent and the close start the next property
// search empty: the window's items file and the user's quick-search grid file both go.
TEST_F(AgentRecordTest, ATabSwitchAnOpeningAndTheCloseRemoveTheQuickSearchGridFile) {
    addAgent(1, 5, QStringLiteral("元付大家"));
    fAgentMastEx* w = openRegister();
    w->show();
    // Both paths are worked out while the window is open, since the items file is found through
    // the window itself and the last case closes it.
    const QString items = AppEnv::nativePath(IEstSrch::SearchItemsFileFor(w));
    const QString grid = AppEnv::nativePath(fEstSrchEx::SearchGridFile());
    auto* tabs = w->findChild<QTabBar*>(QStringLiteral("tabGyosya"));
    ASSERT_NE(tabs, nullptr);
    // The actions run in this order on one window, so the close has to be last. The tab case
    // clicks the neighbour of the current tab, and the modulo takes the last tab back to the
    // first.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"tab", [&] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect((tabs->currentIndex() + 1) % tabs->count()).center()); }},
        {"open a listed agent", [&] { loadAgent(w, 1); }},
        {"close", [&] { w->close(); }},
    };
    expectEachRemovesSearchFiles({items, grid}, cases);
}

// The switch runs again on a Click on the selected tab only: a left press and release on
// it; a right press or a left press released off the tab bar leaves the search file.
TEST_F(AgentRecordTest, OnlyAClickOnTheSelectedTabRunsTheSwitchAgain) {
    fAgentMastEx* w = openRegister();
    w->show();
    const QString items = AppEnv::nativePath(IEstSrch::SearchItemsFileFor(w));
    auto* tabs = w->findChild<QTabBar*>(QStringLiteral("tabGyosya"));
    ASSERT_NE(tabs, nullptr);
    const struct {
        const char* gesture;
        std::function<void(QPoint)> perform;
        bool again;
    } cases[] = {
        {"a left click", [&](QPoint at) { QTest::mouseClick(tabs, Qt::LeftButton, {}, at); }, true},
        {"a right click", [&](QPoint at) { QTest::mouseClick(tabs, Qt::RightButton, {}, at); }, false},
        {"a left press released off the bar",
         [&](QPoint at) {
             QTest::mousePress(tabs, Qt::LeftButton, {}, at);
             // The release lands 30 pixels below the bar at the same horizontal position, so the
             // press hit the tab but no click was completed on it.
             QTest::mouseRelease(tabs, Qt::LeftButton, {}, QPoint(at.x(), tabs->height() + 30));
         },
         false},
    };
    for (const auto& c : cases) {
        // The file is written anew for each gesture, because a repeated switch removes it and the
        // next gesture would otherwise find nothing to leave or remove.
        QDir().mkpath(QFileInfo(items).absolutePath());
        QFile file(items);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        const int selected = tabs->currentIndex();
        c.perform(tabs->tabRect(selected).center());
        // Work that the gesture put in the event queue has to run before the file is looked for.
        QApplication::processEvents();
        EXPECT_EQ(tabs->currentIndex(), selected) << c.gesture;
        // The missing file is the sign that the switch ran again, as the current tab is the same
        // before and after each of the gestures.
        EXPECT_EQ(!QFile::exists(items), c.again) << c.gesture;
    }
    w->close();
}
