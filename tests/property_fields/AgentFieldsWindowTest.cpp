// The guarantee company line, the agent contact rows, the agent display and web
// address buttons, the video id and the standard-rent inputs of the property register
// as the user works them, in the register opened from the main menu.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <tuple>
#include <QUrlQuery>
#include <QTreeWidget>

#include "FieldsFixture.h"
#include "agent/fAgentMastEx.h"
#include "core/accounts/StoredPassword.h"
#include "core/accounts/cPassWord.h"
#include "core/accounts/cStoreContext.h"
#include "core/accounts/dPassInp.h"
#include "core/config/ListSortSetting.h"
#include "core/config/WindowPlacement.h"
#include "core/log/mLogData.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "core/shellkt/mShellKt_db.h"
#include "core_os/FakeLauncher.h"
#include "property/register/fields/fYoutubeHistory.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "property/register/fEstMastEx.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"

namespace {

// Works the property register through its own widgets with simulated keys, clicks and focus
// changes, then checks box texts, message boxes, recorded requests and database rows. A test first
// inserts its agents, fees or videos, then opens the register from the menu or with ShowSingle,
// and only then acts on it. The window w, the database db, the user's rights in store and the
// collected messages in boxes are shared with the base fixture. Messages are mostly compared as a
// whole list, so tests clear boxes between steps. Doubles record agent register requests and
// opened web addresses, while one test runs the real agent register.
struct Agent {
    int no;
    const char16_t* name;
    const char16_t* tel;
    const char16_t* url;
    // Goes into 業者種別 unchanged. The agent stored with 4 is the one whose display asks for the
    // owner password; the other agents here have 1 or 2.
    int kinds;
};

// Adds agent and fee rows, access to the numbered contact rows, and the agent register double to
// the menu fixture.
class AgentFields : public MenuFieldsWindowTest {
protected:
    // The lookup tests compare complete lists, so one agent left in the table would break them.
    // The base set-up runs first, since the delete already needs db.
    void SetUp() override {
        MenuFieldsWindowTest::SetUp();
        db.execute(u"DELETE FROM 業者マスタ"_qs);
    }
    // The double creates its windows without a parent and this is where they are deleted. Code
    // under test may close or hide them, but deleting one would free it twice.
    void afterWindows() override { qDeleteAll(opened); }

    // The agent register as a double: records each request and stands open.
    void agentRegisterDouble() {
        // Call this after the real windows are registered, so that the double is the factory in
        // effect for agent requests.
        WindowRegistry::registerFactory<fAgentMastExRequest>(
            [this](const FeatureRequest&, const fAgentMastExRequest& r) -> QWidget* {
                requests << r;
                auto* window = new QWidget;
                // Shown before it is returned, because the register refuses a second display while
                // an agent window stands open.
                window->show();
                opened << window;
                return window;
            });
    }
    void agent(const Agent& a) {
        db.execute(u"INSERT INTO 業者マスタ (業者No,業者名,業者Tel,業者Fax,業者Email,携帯電話,URL,業者種別) "
                   "VALUES (?,?,?,?,?,?,?,?)"_qs,
                   {a.no, QString::fromUtf16(a.name), QString::fromUtf16(a.tel),
                    u"FAX"_qs + QString::number(a.no), u"a"_qs + QString::number(a.no) + u"@example.jp"_qs,
                    u"090-"_qs + QString::number(a.no), QString::fromUtf16(a.url), a.kinds});
    }
    // Table 0 is T_取扱物件, any other value T_不要物件. An empty QVariant stores a null fee.
    void fee(int table, int no, const QVariant& text) {
        db.execute((table == 0 ? u"INSERT INTO T_取扱物件"_qs : u"INSERT INTO T_不要物件"_qs) +
                       u" (物件番号,種別,物件分類,保証会社利用料) VALUES (?,0,0,?)"_qs,
                   {no, text});
    }
    using MenuFieldsWindowTest::box;
    // An overload with a row number. The using line above keeps the base class's box(name)
    // callable, which this declaration would otherwise hide.
    VbTextBox* box(const QString& name, int row) const { return w->ctl<VbTextBox>(name, row); }
    // The calculation result. Tests overwrite this label with "x" and look later whether the "x"
    // survived, which shows whether a recalculation ran.
    QString caption() const { return w->ctl<QLabel>(u"pnCostCalc"_qs, 1)->text(); }
    // Name, Tel, FAX, e-mail and mobile, in this order. An empty row equals QStringList(5), five
    // empty texts. The web address is not among them; tip() reads it.
    QStringList row(int r) const {
        QStringList out;
        for (const char16_t* name :
             {u"txtGyousya", u"txtGyouTel", u"txtGyouFax", u"txtGyouEmail", u"txtGyouKeitaiTel"})
            out << box(QString::fromUtf16(name), r)->text();
        return out;
    }
    // Sets only the name and the Tel, the pair by which the register finds the agent in the
    // master. The other three boxes keep their text.
    void setRow(int r, const QString& name, const QString& tel) {
        box(u"txtGyousya"_qs, r)->setText(name);
        box(u"txtGyouTel"_qs, r)->setText(tel);
    }
    // QTest::keyClicks can only simulate Latin keys, so a text for a VbTextBox that starts with
    // another character, such as 山, goes through typeText. Only the first character decides, and
    // keys must not be empty because front() reads it.
    void typeInto(QWidget* field, const QString& keys) {
        field->setFocus();
        if (auto* t = qobject_cast<VbTextBox*>(field); t != nullptr && keys.front().unicode() >= 128)
            t->typeText(keys);
        else
            QTest::keyClicks(field, keys);
    }
    // The row's web address has no box of its own; it is seen as the tool tip of the row's button.
    QString tip(int r) const { return w->ctl<QPushButton>(u"pbURL"_qs, r)->toolTip(); }

    // One entry for each opening, in the order of the clicks.
    QList<fAgentMastExRequest> requests;
    QList<QWidget*> opened;
};

// ---- agent lookup ----

TEST_F(AgentFields, TypingInAContactBoxListsTheMatchingAgentsAndAPickFillsItsRow) {
    // The data covers the edge cases: two agents share a name but not a Tel, one has 山 in the
    // middle of its name, one has no name, and one has an apostrophe.
    agent({1, u"山田不動産", u"03-1111-0001", u"https://yamada.example.jp/", 1});
    agent({2, u"山田不動産", u"03-2222-0002", u"", 1});
    agent({3, u"青山ハウス", u"045-000-0003", u"", 2});
    agent({4, u"", u"03-0000-0004", u"", 1});
    agent({5, u"O'Brien山", u"06-000-0005", u"", 1});
    fromMenu(0);
    auto* agents = list(u"lvwGyousya"_qs);

    // the name contains 山: every such agent, one row per name and Tel
    typeInto(box(u"txtGyousya"_qs, 1), u"山"_qs);
    ASSERT_TRUE(agents->isVisible());
    EXPECT_EQ(rows(agents), (QStringList{QString(), u"O'Brien山"_qs, u"山田不動産"_qs, u"山田不動産"_qs,
                                         u"青山ハウス"_qs}));
    EXPECT_EQ(QApplication::focusWidget(), box(u"txtGyousya"_qs, 1)) << "the user keeps typing";
    QTest::keyClick(box(u"txtGyousya"_qs, 1), Qt::Key_Escape);
    EXPECT_FALSE(agents->isVisible());

    // the Tel begins with 03, sorted by Tel; an agent without a name never shows
    auto* tel = box(u"txtGyouTel"_qs, 0);
    typeInto(tel, u"03"_qs);
    // Agent 4 also has a Tel beginning with 03 but no name, so it is left out. 045 does not begin
    // with 03.
    EXPECT_EQ(rows(agents, 1), (QStringList{QString(), u"03-1111-0001"_qs, u"03-2222-0002"_qs}));
    EXPECT_EQ(agents->mapTo(w, QPoint(0, 0)).x(), box(u"txtGyousya"_qs, 0)->mapTo(w, QPoint(0, 0)).x());
    {   // the list spans the row's boxes: name, Tel, FAX and e-mail columns stand under them
        // Positions are taken in window coordinates, so they can be compared whatever parent
        // widget each box has.
        const auto x = [this](const char16_t* n) { return box(QString::fromUtf16(n), 0)->mapTo(w, QPoint()).x(); };
        EXPECT_EQ(agents->columnWidth(0), x(u"txtGyouTel") - x(u"txtGyousya"));
        EXPECT_EQ(agents->columnWidth(1), x(u"txtGyouFax") - x(u"txtGyouTel"));
        EXPECT_EQ(agents->columnWidth(2), x(u"txtGyouEmail") - x(u"txtGyouFax"));
        EXPECT_EQ(agents->columnWidth(3), box(u"txtGyouEmail"_qs, 0)->width());
        // Integer division: 400 / 15 is 26, so the mobile column is 26 pixels wider than its box.
        const int mobile = box(u"txtGyouKeitaiTel"_qs, 0)->width() + 400 / 15;
        EXPECT_EQ(agents->columnWidth(4), mobile);
        // The first four columns add up to the distance from the left edge of the name box to the
        // right edge of the e-mail box. The list is therefore 20 pixels wider than its five
        // columns together.
        EXPECT_EQ(agents->width(), x(u"txtGyouEmail") + box(u"txtGyouEmail"_qs, 0)->width() - x(u"txtGyousya") + 20 + mobile);
    }

    // Down into the list, the first agent picked: only row 0 is filled, the caret
    // back at the end of the Tel box
    QTest::keyClick(tel, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), agents);
    // The list is entered on its blank first row, so one more Down is needed to reach the first
    // agent.
    QTest::keyClick(agents, Qt::Key_Down);
    QTest::keyClick(agents, Qt::Key_Return);
    EXPECT_EQ(row(0), (QStringList{u"山田不動産"_qs, u"03-1111-0001"_qs, u"FAX1"_qs, u"a1@example.jp"_qs,
                                   u"090-1"_qs}));
    EXPECT_EQ(tip(0), u"https://yamada.example.jp/"_qs);
    EXPECT_EQ(row(2), (QStringList(5)));
    EXPECT_EQ(QApplication::focusWidget(), tel);
    EXPECT_EQ(tel->cursorPosition(), tel->text().size());
    EXPECT_FALSE(agents->isVisible());

    // the blank first row empties the row and its web address
    QTest::keyClick(tel, Qt::Key_Down);
    // Return without a further Down picks the blank row.
    QTest::keyClick(agents, Qt::Key_Return);
    EXPECT_EQ(row(0), (QStringList(5)));
    EXPECT_EQ(tip(0), QString());

    // a stored name with an apostrophe is found
    EXPECT_FALSE(w->GyosyaListFill(0, u"O'Brien"_qs));
    EXPECT_EQ(rows(agents), (QStringList{QString(), u"O'Brien山"_qs}));

    // typed keys: a third "-", a second "@" and an apostrophe are refused
    auto* fax = box(u"txtGyouFax"_qs, 2);
    typeInto(fax, u"03-12-3-4"_qs);
    EXPECT_EQ(fax->text(), u"03-12-34"_qs);
    auto* mail = box(u"txtGyouEmail"_qs, 2);
    // The space and the semicolon are dropped as well as the second "@", which leaves a@bcde.
    typeInto(mail, u"a@b@c d;e"_qs);
    EXPECT_EQ(mail->text(), u"a@bcde"_qs);
    auto* name = box(u"txtGyousya"_qs, 2);
    typeInto(name, u"O'K"_qs);
    EXPECT_EQ(name->text(), u"OK"_qs);
}

// Sets the three lookup settings on the open window and tries three ways to open the list: typing,
// Down on a filled box and Down on an empty one.
TEST_F(AgentFields, LookupSettingsDecideWhenTheListOpens) {
    agent({1, u"山田不動産", u"03-1111", u"", 1});
    fromMenu(0);
    auto* agents = list(u"lvwGyousya"_qs);
    auto* tel = box(u"txtGyouTel"_qs, 1);
    // AutoCompGyousya 0 stops all three ways. KeyInAutoComp 1 stops only typing, and InputAutoComp
    // 1 stops only Down on an empty box.
    const struct {
        qint16 gyousya, keyIn, inputAuto;
        bool typingOpens, downOpens, downOnEmptyOpens;
    } cases[] = {
        {1, 0, 0, true, true, true},
        {0, 0, 0, false, false, false},
        {1, 1, 0, false, true, true},
        {1, 0, 1, true, true, false},
    };
    for (const auto& c : cases) {
        w->AutoCompGyousya = c.gyousya;
        w->KeyInAutoComp = c.keyIn;
        w->InputAutoComp = c.inputAuto;
        tel->clear();
        // Hidden after the clearing, so that a list opened by the text change itself cannot be
        // taken for one opened by the typed keys.
        agents->hide();
        typeInto(tel, u"03"_qs);
        EXPECT_EQ(agents->isVisible(), c.typingOpens) << c.gyousya << c.keyIn << c.inputAuto;
        // The box still holds 03; with the list hidden, only the Down key can bring it back.
        agents->hide();
        tel->setFocus();
        QTest::keyClick(tel, Qt::Key_Down);
        EXPECT_EQ(agents->isVisible(), c.downOpens) << c.gyousya << c.keyIn << c.inputAuto;
        agents->hide();
        tel->setFocus();
        tel->clear();
        // The same order as above: clear first, then hide, so the result belongs to the Down key
        // alone.
        agents->hide();
        QTest::keyClick(tel, Qt::Key_Down);
        EXPECT_EQ(agents->isVisible(), c.downOnEmptyOpens) << c.gyousya << c.keyIn << c.inputAuto;
        if (c.downOnEmptyOpens)
            EXPECT_EQ(rows(agents).size(), 2) << "every agent after the blank row";
    }
}

TEST_F(AgentFields, ReadOnlyRegisterOpensTheAgentInViewModeAndStaysVisible) {
    agent({8, u"山田不動産", u"03-1111", u"", 1});
    // The agent number stored in 客付業者No fills contact row 1, so the test uses the second box and
    // button of each kind.
    db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,客付業者No) VALUES (960,0,0,8)"_qs);
    FeatureWindows::registerAll();
    agentRegisterDouble();
    w = new fEstMastEx;
    w->ShowSingle(960, true, nullptr);
    ASSERT_EQ(row(1)[0], u"山田不動産"_qs);
    w->ctl<QPushButton>(u"pbDisp"_qs, 1)->click();
    ASSERT_EQ(requests.size(), 1);
    // Mode 2 is the view request; the editable register sends Mode 1 in the next test. Only that
    // one hides the register and refuses a second agent window.
    EXPECT_EQ(requests[0].Mode, 2);
    EXPECT_EQ(requests[0].GyosyaNo, u"8"_qs);
    EXPECT_TRUE(w->isVisible());
    w->ctl<QPushButton>(u"pbDisp"_qs, 1)->click();
    EXPECT_EQ(requests.size(), 2) << "each click opens another view";
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// ---- agent display ----

TEST_F(AgentFields, AgentDisplayChecksRightsAndMasterAndAsksTheOwnerPasswordOncePerWindow) {
    agent({7, u"大家 太郎", u"090-7777", u"", 4});
    agent({8, u"山田不動産", u"03-1111", u"", 1});
    db.execute(u"DELETE FROM データパスマスタ WHERE 用途ID=1"_qs);
    db.execute(u"INSERT INTO データパスマスタ (用途ID, Password) VALUES (1, ?)"_qs,
               {StoredPassword::hash(u"own"_qs)});
    // Reads the password again after the new row is stored, so that "own" is the one in force when
    // the dialog asks.
    PassWord().ReadPassword();
    fromMenu(0);
    agentRegisterDouble();
    auto* disp = w->ctl<QPushButton>(u"pbDisp"_qs, 0);

    // a property-only user: refused and logged
    QList<mLogData::Record> log;
    // The logging switch and the sink are static and outlive the test. The switch is put back to
    // its former value, and the sink is removed because it holds a reference to the local log.
    const bool logging = mLogData::LoggingOn;
    mLogData::LoggingOn = true;
    mLogData::setSink([&](const mLogData::Record& r) { log << r; });
    // The restricted right applies only to this one click. Left at 5, it would refuse the displays
    // that follow.
    store.level = 5;
    setRow(0, u"大家 太郎"_qs, u"090-7777"_qs);
    disp->click();
    store.level = 1;
    mLogData::setSink({});
    mLogData::LoggingOn = logging;
    EXPECT_EQ(boxes, QStringList{u"表示する権限がありません。|業者表示エラー"_qs});
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].action, u"業者情報"_qs);
    EXPECT_EQ(log[0].func[0], u"物件マスタ"_qs);
    EXPECT_EQ(log[0].func[1], u"権限なし"_qs);  // the window's one refused-right marker
    // A refusal must leave the button usable, since the same button is clicked again below.
    EXPECT_TRUE(disp->isEnabled());
    EXPECT_TRUE(requests.isEmpty());

    // an agent whose Tel differs from the stored one is not registered
    boxes.clear();
    setRow(1, u"山田不動産"_qs, u"03-9999"_qs);
    w->ctl<QPushButton>(u"pbDisp"_qs, 1)->click();
    EXPECT_EQ(
        boxes,
        QStringList{
            u"業者情報が業者マスタに登録されていないため、詳細画面を表示できません。|業者表示エラー"_qs});

    // the owner: the password once, then the agent register on it with this window hidden
    boxes.clear();
    int asked = 0;
    // The password dialog is modal, so the click below does not return until it is closed. The
    // timer is started beforehand and fires inside the dialog's event loop, where it types the
    // password and presses OK.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        ++asked;
        d->findChild<VbTextBox*>(u"txtInputText"_qs)->setText(u"own"_qs);
        d->cmdOk_Click();
    });
    disp->click();
    QApplication::processEvents();
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].Mode, 1);
    EXPECT_EQ(requests[0].GyosyaNo, u"7"_qs);
    EXPECT_EQ(requests[0].GyosyaName, u"大家 太郎"_qs);
    // The flag is true although the right password has just been given.
    EXPECT_TRUE(requests[0].NotOwnerPass);
    EXPECT_EQ(requests[0].Caller.data(), static_cast<QWidget*>(w));
    // Unlike in view mode, the register hides while the agent can be edited, and it is handed over
    // as Caller.
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(
        boxes[0].startsWith(u"オーナーの情報が含まれる業者を開く場合、パスワードが必要となります。"_qs));

    // a second display while that register is open is refused
    boxes.clear();
    // The double from the first display is still open; the password given before does not lift
    // this refusal.
    disp->click();
    EXPECT_EQ(boxes, QStringList{u"業者に関連する画面を複数開くことはできません。|業者表示エラー"_qs});

    // the register closes after the agent was changed: every row showing it is refilled
    setRow(2, u"大家 太郎"_qs, u"090-7777"_qs);
    // Setting the row's texts may open the lookup. It is hidden here so that the check after the
    // refill sees only what the refill does.
    list(u"lvwGyousya"_qs)->hide();
    db.execute(
        u"UPDATE 業者マスタ SET 業者Tel='090-7000', 業者Fax='FAXNEW', URL='https://oya.example.jp/' WHERE 業者No=7"_qs);
    // Called directly in place of the agent register's closing. The master now holds 090-7000
    // while the rows show 090-7777, so searching for the shown name and Tel together would not
    // find the agent.
    w->Check_Agent_Status();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(row(0),
              (QStringList{u"大家 太郎"_qs, u"090-7000"_qs, u"FAXNEW"_qs, u"a7@example.jp"_qs, u"090-7"_qs}));
    EXPECT_EQ(row(2), row(0));
    EXPECT_EQ(tip(2), u"https://oya.example.jp/"_qs);
    EXPECT_EQ(row(1)[0], u"山田不動産"_qs);
    EXPECT_FALSE(list(u"lvwGyousya"_qs)->isVisible()) << "the refill opens no lookup";

    // the password is not asked again in this window
    boxes.clear();
    // No timer is waiting to answer this time, so a password dialog would leave the click hanging.
    disp->click();
    QApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(requests.size(), 2);
    EXPECT_TRUE(boxes.isEmpty());

    // the menu's register closing takes the agent register with it
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[1]->isVisible());
    // The agent window must be closed but not deleted: it is still read on the next line, and the
    // fixture deletes it at the end.
    w->Form_Unload();
    EXPECT_FALSE(opened[1]->isVisible());
}

TEST_F(AgentFields, ClosingTheRealAgentRegisterRefillsTheRowAndShowsTheRegister) {
    agent({8, u"山田不動産", u"03-1111", u"", 1});
    fromMenu(0);
    setRow(0, u"山田不動産"_qs, u"03-1111"_qs);
    w->ctl<QPushButton>(u"pbDisp"_qs, 0)->click();
    QApplication::processEvents();
    fAgentMastEx* agents = nullptr;
    // The real register is created by the shell, so the test has no pointer to it and looks for a
    // visible one among the top-level windows.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<fAgentMastEx*>(top); a != nullptr && a->isVisible())
            agents = a;
    ASSERT_NE(agents, nullptr) << boxes.join(u'\n').toStdString();
    EXPECT_FALSE(w->isVisible());

    // Changes the master directly, as a save in the agent register would. Name and Tel stay the
    // same, and only the FAX goes from FAX8 to 03-1112.
    db.execute(u"UPDATE 業者マスタ SET 業者Fax='03-1112' WHERE 業者No=8"_qs);
    // Closing the window is all the test does here; the refill and the return of the register must
    // follow from it.
    agents->close();
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(box(u"txtGyouFax"_qs, 0)->text(), u"03-1112"_qs);
}

// ---- web address ----

TEST_F(AgentFields, WebAddressButtonOpensOnlyWebAddresses) {
    // Created before the first click, so that opened addresses end up in its lists.
    FakeLauncher launcher;
    agent({1, u"山田不動産", u"03-1111", u"https://yamada.example.jp/?a=1", 1});
    fromMenu(0);
    auto* hp = w->ctl<QPushButton>(u"pbURL"_qs, 0);

    hp->click();
    EXPECT_EQ(boxes, QStringList{u"業者情報が入力されていません。|業者ホームページ表示エラー"_qs});

    boxes.clear();
    // The row gets only a name and a Tel, so the address that opens can only come from the agent
    // master.
    setRow(0, u"山田不動産"_qs, u"03-1111"_qs);
    hp->click();
    ASSERT_EQ(launcher.urls.size(), 1);
    EXPECT_EQ(launcher.urls[0], QUrl(u"https://yamada.example.jp/?a=1"_qs));
    EXPECT_TRUE(boxes.isEmpty());

    const QString notSet =
        u"業者情報が業者マスタに登録されていないかURLが未設定のため、ホームページを開けません。|業者ホームページ表示エラー"_qs;
    // Only the master changes while the row keeps its texts, so every click has to read the
    // address again. A forbidden address gets the same message as a missing one.
    for (const char16_t* url : {u"file:///etc/passwd", u"C:\\x.exe", u"javascript:alert(1)", u""}) {
        db.execute(u"UPDATE 業者マスタ SET URL=? WHERE 業者No=1"_qs, {QString::fromUtf16(url)});
        boxes.clear();
        hp->click();
        EXPECT_EQ(boxes, QStringList{notSet}) << QString::fromUtf16(url).toStdString();
    }
    // Counts every start since the test began; the one call is the https address opened first.
    EXPECT_EQ(launcher.calls(), 1) << "nothing else was started";
}

// ---- guarantee company ----

TEST_F(AgentFields, FeeLookupListsEachStoredFeeOnceAndTheUseIsStoredByPosition) {
    // 50% is stored in both tables and must appear once. 1万 does not contain 50, and the null fee
    // must not add an entry.
    fee(0, 901, u"50%"_qs);
    fee(0, 902, u"150円"_qs);
    fee(1, 903, u"50%"_qs);
    fee(1, 904, u"50'special"_qs);
    fee(0, 905, u"1万"_qs);
    fee(0, 906, QVariant());
    fromMenu(0);
    auto* charge = box(u"txtHoshoCharge"_qs);
    auto* fees = list(u"lvwHosho"_qs);

    typeInto(charge, u"50"_qs);
    ASSERT_TRUE(fees->isVisible());
    // The typed text may stand anywhere in the fee, so 150円 matches as well. The order is by text
    // and not by amount.
    EXPECT_EQ(rows(fees), (QStringList{QString(), u"150円"_qs, u"50%"_qs, u"50'special"_qs}));
    QTest::keyClick(charge, Qt::Key_Down);
    // Three Downs from the blank row pass 150円 and 50% and stop on 50'special.
    QTest::keyClick(fees, Qt::Key_Down);
    QTest::keyClick(fees, Qt::Key_Down);
    QTest::keyClick(fees, Qt::Key_Down);
    QTest::keyClick(fees, Qt::Key_Return);
    EXPECT_EQ(charge->text(), u"50'special"_qs) << "a picked fee is taken as stored";
    EXPECT_EQ(QApplication::focusWidget(), charge);

    // Leaving the list for another field, by a click or by Tab, hides it.
    const struct {
        const char* way;
        std::function<void()> leave;
    } leaving[] = {{"click", [this] { QTest::mouseClick(box(u"txtBukken"_qs), Qt::LeftButton); }},
                   {"Tab", [fees] { QTest::keyClick(fees, Qt::Key_Tab); }}};
    for (const auto& l : leaving) {
        charge->clear();
        typeInto(charge, u"50"_qs);
        QTest::keyClick(charge, Qt::Key_Down);
        ASSERT_TRUE(fees->isVisible()) << l.way;
        ASSERT_EQ(QApplication::focusWidget(), fees) << l.way;
        l.leave();
        EXPECT_NE(QApplication::focusWidget(), fees) << l.way;
        EXPECT_FALSE(fees->isVisible()) << l.way;
    }
    // The loop leaves a typed 50 in the box, so the stored fee is put back. The save further down
    // thus also carries an apostrophe.
    charge->setText(u"50'special"_qs);

    // a typed apostrophe vanishes; the stored one is still found
    EXPECT_FALSE(w->HoshoListFill(u"'s"_qs));
    EXPECT_EQ(rows(fees), (QStringList{QString(), u"50'special"_qs}));

    // the name offers selection list 25 after a blank item
    db.execute(u"DELETE FROM ランクマスタ WHERE 切替フラグ=25"_qs);
    db.execute(u"INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (25,1,'保証A',0)"_qs);
    auto* name = combo(u"cmbHoshoName"_qs);
    // The rows were stored after the window opened, so the popup has to read the table when it is
    // shown. The blank item and 保証A make two.
    name->showPopup();
    name->hidePopup();
    ASSERT_EQ(name->count(), 2);
    EXPECT_EQ(name->itemText(1), u"保証A"_qs);

    // "必須" is stored as 3
    box(u"txtBukken"_qs)->setText(u"保証テスト"_qs);
    // The column holds the position in the list and not its text: index 3 is saved as the number
    // 3.
    combo(u"cmbHosho"_qs)->setListIndex(3);
    ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    ldb::Recordset rs = db.openRecordset(u"SELECT 保証会社利用 FROM T_取扱物件 WHERE 物件名='保証テスト'"_qs,
                                         ldb::RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(0).value().toInt(), 3);
}

// ---- video id ----

TEST_F(AgentFields, VideoIdIsTakenOutWhenLeftAndOpensItsWatchPage) {
    FakeLauncher launcher;
    fromMenu(0);
    auto* video = box(u"txtYoutubeID"_qs);
    EXPECT_EQ(video->imeMode(), 2) << "typed with the input method off";
    EXPECT_FALSE(video->testAttribute(Qt::WA_InputMethodEnabled));
    video->setFocus();
    // setText leaves the whole address in the box; the id is taken out only when the focus goes.
    // The parameter t=30s is gone from the page opened afterwards.
    video->setText(u"https://www.youtube.com/watch?v=a-b_c1234XY&t=30s"_qs);
    leave();
    EXPECT_EQ(video->text(), u"a-b_c1234XY"_qs);
    w->ctl<QPushButton>(u"pbYoutubeID"_qs, 0)->click();
    ASSERT_EQ(launcher.urls.size(), 1);
    EXPECT_EQ(launcher.urls[0].toString(), u"https://www.youtube.com/watch?v=a-b_c1234XY"_qs);

    video->setFocus();
    video->setText(u"動画はまだありません"_qs);
    leave();
    EXPECT_EQ(video->text(), QString());
    w->ctl<QPushButton>(u"pbYoutubeID"_qs, 0)->click();
    // The count is still the one from the first click.
    EXPECT_EQ(launcher.urls.size(), 1) << "an empty box opens nothing";
}

// The video plug-in's database with its history rows (number, id, posting time).
void makeVideoHistory(const QList<std::tuple<int, QString, QString>>& rows) {
    // The folder has to exist before the database file can be created in it.
    QDir().mkpath(AppEnv::appPath(u"plugin"_qs));
    // The file gets the password that mShellKt supplies for it, and none if that is empty.
    const QString password = mShellKt::DbPassword(u"YouTubeDbPassword"_qs);
    ldb::Database plugin = ldb::Engine::instance().createDatabase(
        AppEnv::appPath(u"plugin\\YouTube.mdb"_qs), password.isEmpty() ? QString() : u";pwd="_qs + password);
    ldb::TableDef def;
    def.name = u"Youtube履歴"_qs;
    for (const auto& [name, type] :
         {std::pair{u"物件番号", ldb::FieldType::Long}, std::pair{u"URLID", ldb::FieldType::Text},
          std::pair{u"投稿時間", ldb::FieldType::Text}}) {
        ldb::FieldDef f;
        f.name = QString::fromUtf16(name);
        f.type = type;
        def.fields << f;
    }
    plugin.createTable(def);
    for (const auto& [no, id, time] : rows)
        plugin.execute(u"INSERT INTO Youtube履歴 (物件番号, URLID, 投稿時間) VALUES (?, ?, ?)"_qs, {no, id, time});
    // Closed here, so the history window opens the finished file by itself.
    plugin.close();
}

TEST_F(AgentFields, PostingHistoryListsThePropertysVideosAndAChosenOneBecomesTheId) {
    fYoutubeHistory::registerWindow();
    // Stored with the newer video first, so the expected order can only come from sorting by
    // posting time. The row of property 951 must not be listed.
    makeVideoHistory({{950, u"BBBBBBBBBBB"_qs, u"2026/06/02 10:00:00"_qs},
                      {950, u"AAAAAAAAAAA"_qs, u"2026/06/01 10:00:00"_qs},
                      {951, u"CCCCCCCCCCC"_qs, u"2026/06/03 10:00:00"_qs}});
    db.execute(
        u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名,YoutubeID) VALUES (950,0,0,'動画荘','AAAAAAAAAAA')"_qs);

    w = new fEstMastEx;
    w->ShowSingle(950, false, nullptr);
    auto* video = box(u"txtYoutubeID"_qs);
    ASSERT_EQ(video->text(), u"AAAAAAAAAAA"_qs);
    QStringList listed;
    QString title;
    // The history window is modal too, so its contents are read and the choice is made from a
    // timer during the click.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<fYoutubeHistory*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        title = d->windowTitle();
        auto* l = d->findChild<QTreeWidget*>(u"vslYoutube"_qs);
        // Column 2 holds the id and column 0 the address of the watch page.
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            listed << l->topLevelItem(i)->text(2) + u' ' + l->topLevelItem(i)->text(0);
        d->btnChoice_Click(); // the newest post is selected
    });
    // Button 1 opens the posting history, while button 0 opens the watch page of the id in the
    // box.
    w->ctl<QPushButton>(u"pbYoutubeID"_qs, 1)->click();
    EXPECT_EQ(title, u"Youtube投稿履歴 - 物件番号950番"_qs);
    EXPECT_EQ(listed, (QStringList{u"AAAAAAAAAAA https://www.youtube.com/watch?v=AAAAAAAAAAA"_qs,
                                   u"BBBBBBBBBBB https://www.youtube.com/watch?v=BBBBBBBBBBB"_qs}));
    EXPECT_EQ(video->text(), u"BBBBBBBBBBB"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(AgentFields, PostingHistoryOpensDeletesAndRefuses) {
    fYoutubeHistory::registerWindow();
    // Property 961 holds the same odd id as 960, so a delete by id alone would remove its row too.
    // The apostrophes test the quoting of the delete.
    makeVideoHistory({{960, u"AAAAAAAAAAA"_qs, u"2026/06/01 10:00:00"_qs},
                      {960, u"it's'x"_qs, u"2026/06/02 10:00:00"_qs},
                      {961, u"it's'x"_qs, u"2026/06/03 10:00:00"_qs}});
    db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名,YoutubeID) VALUES (960,0,0,'動画荘','AAAAAAAAAAA')"_qs);
    db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名) VALUES (962,0,0,'未投稿荘')"_qs);
    FakeLauncher launcher;
    // The launcher is a local object, so the instance is set back to null at the end of the test;
    // otherwise the pointer would outlive it.
    Launcher::setInstance(&launcher);
    auto listed = [](fYoutubeHistory& d) {
        QStringList ids;
        auto* l = d.findChild<QTreeWidget*>(u"vslYoutube"_qs);
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            ids << l->topLevelItem(i)->text(2);
        return ids;
    };

    // no history
    w = new fEstMastEx;
    w->ShowSingle(962, false, nullptr);
    bool empty = false;
    // The hook receives the history window, so this test needs no timer. isVisibleTo asks whether
    // the label shows within its window, whether or not that window is on the screen.
    fYoutubeHistory::setShowHook([&](fYoutubeHistory& d) {
        empty = d.findChild<QLabel*>(u"lblMessage"_qs)->isVisibleTo(&d) &&
                d.findChild<QLabel*>(u"lblMessage"_qs)->text() == u"履歴がありません！"_qs;
    });
    w->ctl<QPushButton>(u"pbYoutubeID"_qs, 1)->click();
    EXPECT_TRUE(empty);
    delete w;

    // watch page, the history row of an odd id removed alone, the property's id kept
    w = new fEstMastEx;
    w->ShowSingle(960, false, nullptr);
    QStringList after;
    // Replaces the earlier hook. Like that one it writes to local variables, which must live for
    // as long as the hook is set.
    fYoutubeHistory::setShowHook([&](fYoutubeHistory& d) {
        d.btnCheck_Click(); // the newest, selected
        auto* l = d.findChild<QTreeWidget*>(u"vslYoutube"_qs);
        // Item 1 is the later of the two posts, the one with the apostrophes. It is selected again
        // explicitly, so the delete does not depend on what the check button left selected.
        l->setCurrentItem(l->topLevelItem(1));
        d.pbDeleteR_Click();
        after = listed(d);
    });
    w->ctl<QPushButton>(u"pbYoutubeID"_qs, 1)->click();
    ASSERT_EQ(launcher.urls.size(), 1);
    EXPECT_EQ(launcher.urls[0].scheme(), u"https"_qs);
    EXPECT_EQ(launcher.urls[0].host(), u"www.youtube.com"_qs);
    // Decoded in full before comparing, because the address may carry the apostrophes
    // percent-encoded.
    EXPECT_EQ(QUrlQuery(launcher.urls[0]).queryItemValue(u"v"_qs, QUrl::FullyDecoded), u"it's'x"_qs);
    EXPECT_EQ(after, QStringList{u"AAAAAAAAAAA"_qs});
    EXPECT_EQ(box(u"txtYoutubeID"_qs)->text(), u"AAAAAAAAAAA"_qs);
    ldb::Database plugin;
    mShellKt::OpenYouTubeDatabase(plugin);
    // Read from the file itself: the row of 960 is gone, the one of 961 with the same id is still
    // there.
    EXPECT_EQ(queryRows(plugin, u"SELECT 物件番号, URLID FROM Youtube履歴 ORDER BY 物件番号, 投稿時間"_qs),
              (QStringList{u"960|AAAAAAAAAAA"_qs, u"961|it's'x"_qs}));
    plugin.close();
    delete w;

    // read-only: only " 確認" and " 閉じる"
    w = new fEstMastEx;
    w->ShowSingle(960, true, nullptr);
    QStringList offered;
    fYoutubeHistory::setShowHook([&](fYoutubeHistory& d) {
        // Goes through all buttons instead of asking for known names, so a button newly shown to a
        // read-only user fails the test.
        for (auto* b : d.findChildren<QPushButton*>())
            if (b->isVisibleTo(&d))
                offered << b->objectName();
    });
    w->ctl<QPushButton>(u"pbYoutubeID"_qs, 1)->click();
    offered.sort();
    EXPECT_EQ(offered, (QStringList{u"btnCheck"_qs, u"btnClose"_qs}));
    // The last hook refers to the local list offered, so it is removed before that list goes out
    // of scope.
    fYoutubeHistory::setShowHook({});
    Launcher::setInstance(nullptr);

    // a property-only user is refused the SNS menu
    store.level = 5;
    boxes.clear();
    w->pbOperator_Click(10);
    EXPECT_EQ(boxes, QStringList{u"使用する権限がありません。|SNS"_qs});
    store.level = 1;
}

// ---- standard rent ----

TEST_F(AgentFields, StandardRentInputsFormatSwitchAndRecalculateOnlyWhenChanged) {
    fromMenu(0);
    // Gives the calculation a rent to work with, so that a recalculation puts a text into the
    // empty result label.
    box(u"txtChinryo"_qs)->setText(u"¥100,000"_qs);
    auto* freeRent = box(u"txtMFreeRent"_qs);
    auto* renewal = box(u"txtMkosinryo"_qs);

    typeInto(freeRent, u"1500"_qs);
    leave();
    EXPECT_EQ(freeRent->text(), u"1,500"_qs);
    EXPECT_NE(caption(), QString()) << "a changed value recalculates";
    freeRent->setFocus();
    // Entering the box takes the comma out for editing; leaving it puts the comma back.
    EXPECT_EQ(freeRent->text(), u"1500"_qs);
    w->ctl<QLabel>(u"pnCostCalc"_qs, 1)->setText(u"x"_qs);
    leave();
    EXPECT_EQ(freeRent->text(), u"1,500"_qs);
    EXPECT_NE(caption(), u"x"_qs) << "the entry showed 1500, which differs from the Tag 1,500";
    // a value the entry leaves as it is: entering and leaving changes nothing
    freeRent->setFocus();
    freeRent->clear();
    QTest::keyClicks(freeRent, u"12"_qs);
    leave();
    // The first leaving stored 12, and entering shows the same 12, so nothing differs this time.
    // With 1,500 the missing comma alone counted as a change.
    freeRent->setFocus();
    w->ctl<QLabel>(u"pnCostCalc"_qs, 1)->setText(u"x"_qs);
    leave();
    EXPECT_EQ(freeRent->text(), u"12"_qs);
    EXPECT_EQ(caption(), u"x"_qs);

    freeRent->setFocus();
    freeRent->clear();
    // The second minus is refused, so -3 remains.
    QTest::keyClicks(freeRent, u"--3"_qs);
    leave();
    EXPECT_EQ(freeRent->text(), u"-3"_qs);

    // The renewal fee rounds and groups like the free rent but accepts no minus: -7 arrives as 7.
    const struct {
        const char16_t* typed;
        const char16_t* shown;
    } fees[] = {{u"999.5", u"1,000"}, {u"12", u"12"}, {u"-7", u"7"}};
    for (const auto& f : fees) {
        renewal->setFocus();
        renewal->clear();
        QTest::keyClicks(renewal, QString::fromUtf16(f.typed));
        leave();
        EXPECT_EQ(renewal->text(), QString::fromUtf16(f.shown)) << QString::fromUtf16(f.typed).toStdString();
    }

    // the contract type switches the input groups with their labels
    auto* contract = combo(u"cmbMKeiyaku"_qs);
    // Index 1 shows the year and month boxes in place of the renewal group, and index 0 brings the
    // renewal group back.
    contract->setListIndex(1);
    for (const char16_t* hidden : {u"txtMkosinryo", u"cmbMtani", u"cobMkikan"})
        EXPECT_TRUE(w->ctl<QWidget>(QString::fromUtf16(hidden))->isHidden())
            << QString::fromUtf16(hidden).toStdString();
    for (const char16_t* shown : {u"txtMkikan", u"txtMkagetsu"})
        EXPECT_FALSE(w->ctl<QWidget>(QString::fromUtf16(shown))->isHidden())
            << QString::fromUtf16(shown).toStdString();
    QStringList hiddenLabels;
    // The labels are found by their text. isHidden is used because it reports a widget hidden on
    // its own account, whatever the state of the window around it.
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->isHidden() && (l->text() == u"更新料金" || l->text() == u"更新期間"))
            hiddenLabels << l->text();
    EXPECT_EQ(hiddenLabels.size(), 2);
    contract->setListIndex(0);
    EXPECT_FALSE(renewal->isHidden());
    EXPECT_TRUE(box(u"txtMkikan"_qs)->isHidden());

    // the free-rent unit recalculates only when changed
    auto* unit = combo(u"cmbMFreetani"_qs);
    unit->setFocus();
    w->ctl<QLabel>(u"pnCostCalc"_qs, 1)->setText(u"x"_qs);
    leave();
    EXPECT_EQ(caption(), u"x"_qs);
    unit->setFocus();
    unit->setListIndex(3);
    leave();
    EXPECT_NE(caption(), u"x"_qs);

    // the renewal fee takes the form of its unit when the unit is left
    renewal->setText(u"150000"_qs);
    auto* feeUnit = combo(u"cmbMtani"_qs);
    feeUnit->setFocus();
    feeUnit->setListIndex(2);
    leave();
    EXPECT_EQ(renewal->text(), u"150,000"_qs);
}

} // namespace
