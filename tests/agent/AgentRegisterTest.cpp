// The agent register window as a user meets it offscreen: opened from the main menu,
// opened by a caller on one agent, the agent kind tabs with the owner password, the
// panes and their sizes, the set-up routines and the postcode search.
#include <gtest/gtest.h>

#include <algorithm>
#include <QDebug>

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "agent/GyosyaListState.h"
#include "property/register/IAgentStatusOwner.h"
#include "agent/fAgentMastEx.h"
#include "core/accounts/StoredPassword.h"
#include "core/accounts/cPassWord.h"
#include "core/accounts/cStoreContext.h"
#include "core/accounts/dPassInp.h"
#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "property/dPostAddrEx.h"
#include "support/ModalDialogs.h"
#include "property/search/cSQLUtilities.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Opens the register in the ways the program does, from the main menu or for a caller with one
// agent, and checks tabs, panes, stored settings and searches. The fixture stores seven agents
// whose number equals their kind, and an owner password. Helpers open the window, click its tabs
// with real mouse events and read the settings file anew. Modal dialogs are answered by callbacks
// set up before the click that opens them. Closed windows vanish only after flushDeletes, so it
// comes before checks on what a close left behind.
class SuffixContext : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c + QStringLiteral("＜担当＞"); }
};

// A window that opens the register for one agent and hears when it closes.
class CallerDouble : public QWidget, public IAgentStatusOwner {
public:
    void Check_Agent_Status() override { ++notified; }
    // A count and not a flag, so a caller told twice about one close is noticed.
    int notified = 0;
};

// processEvents() alone can leave a deleteLater() waiting, so the deferred deletes are sent first.
// Afterwards a guarded pointer to a deleted window is null.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Answers the next password dialog with entry (counting the dialogs asked).
void answerPassword(const QString& entry, int* asked = nullptr) {
    // The timer fires in the event loop of the modal dialog, so this must be called before the
    // action that opens the dialog. The counter behind asked has to live until then. An ASSERT in
    // here ends only the lambda, not the test.
    QTimer::singleShot(0, [entry, asked] {
        auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        if (asked != nullptr)
            ++*asked;
        d->findChild<VbTextBox*>(QStringLiteral("txtInputText"))->setText(entry);
        d->cmdOk_Click();
    });
}

class AgentRegister : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        setStoreContext(&store);
        TwipsPerPixel = 15;
        ConfigSetting.OutlookMode = 0;
        ConfigSetting.BCodeMode = 0;
        WindowStateTable[10] = WindowPlacement{};
        GyosyaListQuery.clear();
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // Each box is recorded as "prompt|title" and answered with OK, so a test can compare the
        // exact boxes or require that there were none.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + u'|' + r.title;
            return int(MsgBox::vbOK);
        });
        // Number and kind are equal on purpose. The kind is a sum of 1 for 元付, 2 for 客付 and 4 for
        // 大家: agent 6 is 客付 and 大家, agent 7 is all three.
        const struct {
            int no, kind;
            const char16_t* name;
        } agents[] = {{1, 1, u"元付不動産"}, {2, 2, u"客付商事"}, {3, 3, u"両方住宅"},  {4, 4, u"大家一郎"},
                      {5, 5, u"元付大家"},   {6, 6, u"客付大家"}, {7, 7, u"全部興業"}};
        for (const auto& a : agents)
            db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者種別,業者名) VALUES (?,?,?)"),
                       {a.no, a.kind, QString::fromUtf16(a.name)});
        setOwnerPassword(QStringLiteral("own"));
    }
    void TearDown() override {
        for (const QPointer<fAgentMastEx>& w : TestWindows::topLevel<fAgentMastEx>())
            if (w)
                delete w.data();
        flushDeletes();
        // Needs the open database, so it runs before CloseObjects. It also makes the shared
        // password object read again, so the next test does not start with this one's password.
        setOwnerPassword(QString());
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        IniFile::clearCache();
        setStoreContext(nullptr);
    }
    void setOwnerPassword(const QString& clear) {
        // The old row goes first, so there is at most one for this use. An empty text stores no
        // new row and thereby removes the password.
        db.execute(QStringLiteral("DELETE FROM データパスマスタ WHERE 用途ID=1"));
        if (!clear.isEmpty())
            db.execute(QStringLiteral("INSERT INTO データパスマスタ (用途ID, Password) VALUES (1, ?)"),
                       {StoredPassword::hash(clear)});
        PassWord().ReadPassword();
    }
    fAgentMastEx* openFromMenu(fMainMnu& menu) {
        FeatureWindows::registerAll();
        menu.show();
        menu.ButtonClick(QStringLiteral("pbAgent"));
        // With false the call gives the window that is already open, or null when there is none,
        // as the check after closing shows.
        return fAgentMastEx::sharedInstance(false);
    }
    // The result of open() and the window are separate answers: a register that closes itself
    // while loading still counts as opened, but window is null. Callers therefore check the
    // returned pointer.
    fAgentMastEx* openFor(QWidget* caller, int mode, const QString& no, const QString& name = {},
                          bool notOwnerPass = true) {
        fAgentMastEx::registerWindow();
        QWidget* window = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{.menu = caller},
                                         fAgentMastExRequest{.Caller = caller, .Mode = mode, .GyosyaNo = no,
                                                             .GyosyaName = name, .NotOwnerPass = notOwnerPass},
                                         window));
        return qobject_cast<fAgentMastEx*>(window);
    }
    QString sysDat() const { return AppFolder() + QStringLiteral("system\\SysDat.ini"); }
    QString panel(const QString& key) {
        IniFile::clearCache();
        return IniFile::value(AppEnv::nativePath(sysDat()), QStringLiteral("Panel-7"), key).value_or(QStringLiteral("<none>"));
    }
    // The Input pane height the window remembers (twips).
    static QString rememberedInput(fAgentMastEx* w) {
        return VbControl::tag(w->ctl<QWidget>(QStringLiteral("pbSizeButton"), 0));
    }
    // isHidden() looks at the control's own state. isVisible() would also be false for a control
    // that is merely on a page or in a window not shown.
    static bool shown(fAgentMastEx* w, const QString& name) { return !w->ctl<QWidget>(name)->isHidden(); }
    // Tabs are counted from 1 here, as in PrevTabIndex, while CurrentKind counts from 0: the owner
    // tab is 3 and its kind is 2.
    static int tab(fAgentMastEx* w) { return w->tabGyosya()->currentIndex() + 1; }
    // A user's click on tab n of the strip.
    static void clickTab(fAgentMastEx* w, int n) {
        QTabBar* bar = w->tabGyosya();
        // A real click also reaches the strip when the tab is already selected; setting the
        // current index to the same value would signal nothing.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(n - 1).center());
    }

    TempAppFolder folder;
    SuffixContext store;
    ldb::Database db;
    QStringList boxes;
};

TEST_F(AgentRegister, MenuOpensTheSharedWindowOnTheListingTabAndCloseStoresItsPlace) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    // Read before the close, since the window that carries the value is deleted by then.
    const QString input = rememberedInput(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("業者マスタ＜担当＞"));
    EXPECT_EQ(w->OpenMode, 0);
    EXPECT_EQ(tab(w), 1);
    EXPECT_EQ(w->CurrentKind, 0);
    EXPECT_EQ(w->PrevTabIndex, 1);
    const QString moto = cSQLUtilities().GetQueryCollection(QStringLiteral("lst-moto"));
    // The listing tab takes each kind that contains 1: 1, 3, 5 and 7.
    EXPECT_EQ(GyosyaListQuery, moto + QStringLiteral(" WHERE 業者No>0 AND (業者種別=1 OR 業者種別=3 OR 業者種別=5 OR 業者種別=7)"));
    for (const char* frame : {"frGyosya", "Frame4", "frCmdBtn(2)", "frGyosya_home", "SSActiveTabs2"})
        EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(QString::fromLatin1(frame))), 0x00C0E0FFu) << frame;
    EXPECT_TRUE(w->ctl<QAbstractButton>(QStringLiteral("RbnInpMode"), 0)->isChecked());
    EXPECT_EQ(w->InputMode, 1);
    // No agent shown: the document button is off; the new-entry mode pressed after the
    // tab switch marks it as without a number (no tool tip).
    auto* document = w->ctl<QWidget>(QStringLiteral("pbDocument"));
    EXPECT_FALSE(document->isEnabled());
    EXPECT_EQ(document->toolTip(), QString());
    // Without the built-in mailer the mail tab is out of sight.
    EXPECT_FALSE(w->activeTabs()->tabBar()->isTabVisible(1));

    // A search-items file left by the property search goes with the window.
    const QString items = AppEnv::nativePath(w->SearchItemsFile());
    QFile f(items);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    w->resize(1200, 800);
    QApplication::processEvents();
    // Shows that the window was really deleted and not only hidden.
    QPointer<fAgentMastEx> guard(w);
    w->ctl<QPushButton>(QStringLiteral("pbClose"))->click();
    flushDeletes();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(fAgentMastEx::sharedInstance(false), nullptr);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(QFile::exists(items));
    // The table holds twips, so 1200 pixels are stored as 18000.
    EXPECT_EQ(WindowStateTable[10].Width, 1200 * 15);
    EXPECT_EQ(WindowStateTable[10].Height, 800 * 15);
    EXPECT_EQ(WindowStateTable[10].State, 0);
    EXPECT_EQ(panel(QStringLiteral("Pin")), QStringLiteral("0"));
    EXPECT_EQ(panel(QStringLiteral("Height")), input);
}

TEST_F(AgentRegister, OneAgentViewOfAnOwnerIsLockedOnTheOwnerTabAndNotifiesItsCaller) {
    CallerDouble caller;
    // Agent 4 has the owner kind only, so there is just one tab it can stand on and the strip is
    // switched off. The default notOwnerPass keeps the password dialog away.
    fAgentMastEx* w = openFor(&caller, 2, QStringLiteral("4"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(tab(w), 3);
    EXPECT_EQ(w->CurrentKind, 2);
    EXPECT_FALSE(w->tabGyosya()->isEnabled());
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(QStringLiteral("frGyosya"))), 0x00FFDFBFu);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("業者マスタ＜担当＞"));
    for (const char* hidden : {"pbComd(0)", "pbComd(2)", "pbComd(3)", "pbYubinSrch(0)", "pbYubinSrch(1)", "pbReset",
                               "pbKyakuPage", "pbReturn", "pbFaxSet", "pbPlacement", "pbPrint", "lblSrchCnt",
                               "RbnInpMode(0)", "RbnInpMode(1)"})
        EXPECT_FALSE(shown(w, QString::fromLatin1(hidden))) << hidden;
    for (const char* box : {"txtGyosyaNo", "txtGyosyaName", "txtTel(0)", "txtYubin(1)", "txtFree"})
        EXPECT_TRUE(w->ctl<VbTextBox>(QString::fromLatin1(box))->locked()) << box;
    EXPECT_FALSE(w->ctl<QWidget>(QStringLiteral("Frame4"))->isEnabled());
    for (const char* combo : {"cmbRank", "cmbKeiyaku"}) {
        // Locked but still enabled: the value cannot be changed, yet the box is not greyed out.
        EXPECT_TRUE(w->ctl<VbComboBox>(QString::fromLatin1(combo))->locked()) << combo;
        EXPECT_TRUE(w->ctl<VbComboBox>(QString::fromLatin1(combo))->isEnabled()) << combo;
    }
    EXPECT_FALSE(w->activeTabs()->tabBar()->isTabEnabled(0));
    EXPECT_EQ(w->InputMode, 2);

    // A second switch to the same tab keeps everything locked.
    clickTab(w, 3);
    EXPECT_TRUE(w->ctl<VbTextBox>(QStringLiteral("txtGyosyaName"))->locked());

    w->close();
    flushDeletes();
    EXPECT_EQ(caller.notified, 1);
    // The test never showed the caller, so it is visible only because the closing register showed
    // it.
    EXPECT_TRUE(caller.isVisible());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(AgentRegister, CallerNameReplacesTheCaptionAndAVanishedCallerIsLeftAlone) {
    CallerDouble caller;
    fAgentMastEx* named = openFor(&caller, 2, QStringLiteral("2"), QStringLiteral("客付商事社 情報表示"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->windowTitle(), QStringLiteral("客付商事社 情報表示"));
    EXPECT_EQ(tab(named), 2);

    auto* gone = new CallerDouble;
    fAgentMastEx* w = openFor(gone, 1, QStringLiteral("1"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(tab(w), 1);
    // The caller dies while its register is still open; the close that follows must not touch it.
    delete gone;
    w->close();  // nothing to notify, nothing to show
    flushDeletes();
    named->close();
    flushDeletes();
    // Only the close of the named window counts, as the other caller no longer exists.
    EXPECT_EQ(caller.notified, 1);
}

TEST_F(AgentRegister, CallerNumbersThatAreNoNumbersFindNoAgent) {
    CallerDouble caller;
    // The first text starts with the number of a stored agent, which must not be found through it.
    // All three end in the same message.
    for (const char* number : {"4 OR 1=1", "abc", "1234567890"}) {
        SCOPED_TRACE(number);
        boxes.clear();
        fAgentMastEx::registerWindow();
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = &caller},
                             fAgentMastExRequest{.Caller = &caller, .Mode = 2, .GyosyaNo = QString::fromLatin1(number)},
                             window);
        // Not found: reported, and the window closes again at once.
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(boxes, QStringList{QStringLiteral("業者番号が違います！！|業者情報読込み")});
        flushDeletes();
    }
    // Each refused window still tells its caller, once for each of the three numbers.
    EXPECT_EQ(caller.notified, 3);
}

TEST_F(AgentRegister, PropertyAgentWindowStandsOnTheCallersAgent) {
    CallerDouble caller;
    const struct {
        const char* number;
        bool found;
    } cases[] = {{"6", true}, {"99", false}};
    // Agent 6 is stored and 99 is not. The window must exist exactly when the agent does, and its
    // record set must then stand on that agent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        fAgentMastEx::registerWindow();
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = &caller},
                             fAgentMastExRequest{.Caller = &caller, .Mode = 1, .GyosyaNo = QString::fromLatin1(c.number),
                                                 .GyosyaName = QStringLiteral("客付大家"), .NotOwnerPass = true},
                             window);
        auto* w = qobject_cast<fAgentMastEx*>(window);
        // An agent that is not stored closes the window again (reported).
        EXPECT_EQ(w == nullptr, !c.found);
        if (w == nullptr)
            continue;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("客付大家"));
        ldb::Recordset rs = w->data(1)->recordset();
        ASSERT_TRUE(rs.isOpen());
        EXPECT_EQ(rs.eof(), !c.found);
        if (c.found) {
            EXPECT_EQ(rs[u"業者No"].value().toInt(), 6);
        }
        w->close();
        flushDeletes();
    }
}

TEST_F(AgentRegister, AnUnknownModeOpensAsTheRegister) {
    // Made directly and not through the registry, so the mode reaches sub_load as it is. Mode 5
    // ends as mode 0, and TearDown deletes the window.
    auto* w = new fAgentMastEx;
    w->sub_load(nullptr, 5, QString(), QString());
    EXPECT_EQ(w->OpenMode, 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(tab(w), 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("業者マスタ＜担当＞"));
}

TEST_F(AgentRegister, StatusBarTipIsThePanelUnderTheMouse) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    for (int i = 1; i <= 3; ++i)
        w->setStatusPanelText(i, QStringLiteral("panel%1").arg(i));
    // Lets the layout place the panels, whose geometry is read next.
    QApplication::processEvents();
    for (int i = 1; i <= 3; ++i) {
        const QRect r = w->findChild<QLabel*>(QStringLiteral("stBar(%1)").arg(i))->geometry();
        w->stBar_MouseMove(r.center().x());
        EXPECT_EQ(w->statusBar()->toolTip(), QStringLiteral("panel%1").arg(i));
    }
    // The pointer moved across the panels with no button held.
    w->statusBar()->setToolTip(QString());
    for (int i : {3, 1, 2}) {
        const QRect r = w->findChild<QLabel*>(QStringLiteral("stBar(%1)").arg(i))->geometry();
        QTest::mouseMove(w->statusBar(), r.center());
        QApplication::processEvents();
        EXPECT_EQ(w->statusBar()->toolTip(), QStringLiteral("panel%1").arg(i));
    }
}

TEST_F(AgentRegister, OwnerTabAsksThePasswordOncePerWindow) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    auto* number = w->ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"));

    // A wrong entry: back to the previous tab, the enabled number box emptied.
    number->setEnabled(true);
    number->setText(QStringLiteral("12"));
    int asked = 0;
    // Prepared before the click, because clickTab returns only after the password dialog is
    // closed.
    answerPassword(QStringLiteral("bad"), &asked);
    clickTab(w, 3);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(tab(w), 1);
    EXPECT_EQ(w->CurrentKind, 0);
    EXPECT_EQ(w->PrevTabIndex, 1);
    EXPECT_TRUE(number->text().isEmpty());
    EXPECT_TRUE(w->tabGyosya()->isEnabled());
    // A refused switch must clear its own guard, or the next click on a tab could be taken for
    // part of the old switch.
    EXPECT_FALSE(w->TabSwitching);
    EXPECT_FALSE(w->OwnerPassGiven);

    answerPassword(QStringLiteral("own"), &asked);
    clickTab(w, 3);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(tab(w), 3);
    EXPECT_TRUE(w->OwnerPassGiven);
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(QStringLiteral("frGyosya"))), 0x00FFDFBFu);
    const QString owner = cSQLUtilities().GetQueryCollection(QStringLiteral("lst-owner"));
    // The owner tab lists the kinds that contain 4, which are 4 to 7. The 客付 tab below lists those
    // that contain 2: 2, 3, 6 and 7.
    EXPECT_EQ(GyosyaListQuery, owner + QStringLiteral(" WHERE 業者No>0 AND (業者種別=4 OR 業者種別=5 OR 業者種別=6 OR 業者種別=7)"));

    // Later switches to the owner tab ask nothing.
    clickTab(w, 2);
    EXPECT_EQ(GyosyaListQuery, QStringLiteral("SELECT * FROM 業者マスタ WHERE 業者No>0 AND (業者種別=2 Or 業者種別=3 Or "
                                              "業者種別=6 Or 業者種別=7)"));
    clickTab(w, 3);
    EXPECT_EQ(tab(w), 3);
    // Still two dialogs. A third would have no prepared answer and would hold the test.
    EXPECT_EQ(asked, 2);
}

TEST_F(AgentRegister, NotOwnerPassOpensTheOwnerTabWithoutAsking) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    w->setNotOwnerPass(true);
    clickTab(w, 3);  // a dialog would block here: none is answered
    EXPECT_EQ(tab(w), 3);
    // Getting in without the password is not recorded as having given it.
    EXPECT_FALSE(w->OwnerPassGiven);
}

TEST_F(AgentRegister, CallersAgentKindKeepsItOffTheTabsItDoesNotHave) {
    const struct {
        const char* number;
        int openedOn;
        int refused;
        int allowed;
    } cases[] = {{"3", 1, 3, 2}, {"5", 1, 2, 3}, {"6", 2, 1, 3}};
    CallerDouble caller;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        for (int mode : {1, 2}) {
            SCOPED_TRACE(mode);
            fAgentMastEx* w = openFor(&caller, mode, QString::fromLatin1(c.number));
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(tab(w), c.openedOn);
            EXPECT_TRUE(w->tabGyosya()->isEnabled());
            // The strip has to come back to the opening tab, with PrevTabIndex unchanged and
            // SkipTabClick cleared, or the allowed click after it would go wrong.
            clickTab(w, c.refused);
            EXPECT_EQ(tab(w), c.openedOn);
            EXPECT_EQ(w->PrevTabIndex, c.openedOn);
            EXPECT_FALSE(w->SkipTabClick);
            EXPECT_TRUE(w->tabGyosya()->isEnabled());
            clickTab(w, c.allowed);
            EXPECT_EQ(tab(w), c.allowed);
            w->close();
            flushDeletes();
        }
    }
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(AgentRegister, OwnerPasswordRefusedOnTheFirstTabClosesTheWindow) {
    CallerDouble caller;
    caller.hide();
    int asked = 0;
    answerPassword(QStringLiteral("bad"), &asked);
    // Agent 4 can only stand on the owner tab, and the last argument turns the password on. With
    // the wrong entry there is no earlier tab to go back to, so the window closes itself and the
    // hidden caller is shown again.
    fAgentMastEx* w = openFor(&caller, 2, QStringLiteral("4"), {}, false);
    flushDeletes();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(w, nullptr);
    EXPECT_TRUE(TestWindows::topLevel<fAgentMastEx>().isEmpty());
    EXPECT_EQ(caller.notified, 1);
    EXPECT_TRUE(caller.isVisible());
}

TEST_F(AgentRegister, TabCommandsFollowTheTab) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    w->setNotOwnerPass(true);
    auto* zisya = w->ctl<VbCheckBox>(QStringLiteral("chkZisya"));
    const struct {
        int tab;
        bool client, kyakuPage;
    } cases[] = {{2, true, true}, {3, false, false}, {1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        // Set again before each switch, so the zeros read afterwards prove that the switch reset
        // both the box and AgentZisya.
        zisya->setValue(1);
        w->AgentZisya = 1;
        clickTab(w, c.tab);
        EXPECT_EQ(shown(w, QStringLiteral("chkZisya")), c.client);
        EXPECT_EQ(zisya->value(), 0);
        EXPECT_EQ(w->AgentZisya, 0);
        EXPECT_EQ(shown(w, QStringLiteral("optGyoMail(2)")), c.client);
        EXPECT_EQ(shown(w, QStringLiteral("RbnAllGyousya")), c.client);
        EXPECT_EQ(shown(w, QStringLiteral("pbKyakuPage")), c.kyakuPage);
        EXPECT_EQ(shown(w, QStringLiteral("pbPrint")), c.kyakuPage);
        // The home page can be chosen on the owner tab only.
        EXPECT_EQ(w->ctl<QWidget>(QStringLiteral("rbnSelect"), 1)->isEnabled(), c.tab == 3);
    }
}

TEST_F(AgentRegister, ClickOnTheSelectedTabPresetsTheMarksAgain) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    // The grid is built by hand with two unmarked rows, so the click has something to preset: both
    // marks go from 0 to -1. The row count then shows that the rows were kept, not loaded again.
    FlexGrid* grid = w->bukkenGrid(0);
    grid->setCols(3);
    grid->setColKey(1, QStringLiteral("選択"));
    grid->setColKey(2, QStringLiteral("物件番号"));
    grid->setRows(3);
    grid->setTextMatrix(1, 1, QStringLiteral("0"));
    grid->setTextMatrix(2, 1, QStringLiteral("0"));
    w->ctl<QLabel>(QStringLiteral("lblGBukken"))->setText(QStringLiteral("古い件数"));
    clickTab(w, 1);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("-1"));
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral("-1"));
    EXPECT_EQ(grid->Rows(), 3);  // nothing reloaded
    EXPECT_TRUE(w->ctl<QLabel>(QStringLiteral("lblGBukken"))->text().isEmpty());
}

TEST_F(AgentRegister, WindowSnapsBackToItsLeastSizeAndMinimisingRemembersTheInputHeight) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    // Smaller than allowed in both directions; the window is expected back at 1000 x 700, frame
    // included.
    w->resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(w->frameGeometry().size(), QSize(1000, 700));  // the outer window

    QList<int> sizes = w->splitter()->sizes();
    sizes[1] = 300;
    sizes[2] = sizes[2] + 40;
    w->splitter()->setSizes(sizes);
    // Read back and not taken as 300, since the splitter may adjust the sizes it is given.
    const int input = w->splitter()->sizes()[1];
    w->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    // The height is remembered in twips: a pane of 300 pixels gives "4500".
    EXPECT_EQ(VbControl::tag(w->ctl<QWidget>(QStringLiteral("pbSizeButton"), 0)), QString::number(input * 15));
}

TEST_F(AgentRegister, SizeButtonsCollapseThePanesUnlessLocked) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    const int remembered = rememberedInput(w).toInt();
    w->resize(1000, 900);
    QApplication::processEvents();
    QSplitter* s = w->splitter();
    // Button 0 brings back the remembered Input height, button 1 collapses the View pane and
    // button 2 the Input pane.
    auto click = [w](int i) { w->ctl<QPushButton>(QStringLiteral("pbSizeButton"), i)->click(); };

    click(1);
    const int viewCollapsed = s->sizes()[2];
    click(2);
    const int inputCollapsed = s->sizes()[1];
    EXPECT_LT(inputCollapsed, 60);
    EXPECT_GT(s->sizes()[2], viewCollapsed);
    click(0);  // back to the remembered height
    // Twips are rounded to the nearest pixel: 7480 + 7 divided by 15 gives 499. Collapsing the
    // pane with button 2 must not have changed the remembered value.
    EXPECT_EQ(s->sizes()[1], (remembered + 7) / 15);
    click(1);
    EXPECT_EQ(s->sizes()[2], viewCollapsed);
    EXPECT_LT(viewCollapsed, 60);

    click(0);
    w->ctl<QToolButton>(QStringLiteral("rbnSizeLock"))->click();
    // With the lock pressed, all three buttons must leave these sizes exactly as they are.
    const QList<int> before = s->sizes();
    for (int i : {1, 2, 0})
        click(i);
    EXPECT_EQ(s->sizes(), before);

    w->ctl<QPushButton>(QStringLiteral("pbClose"))->click();
    flushDeletes();
    EXPECT_EQ(panel(QStringLiteral("Pin")), QStringLiteral("1"));
}

// A bar dragged far past a pane stops at that pane's least size: the Command pane keeps
// its buttons, the Input pane the 28 px and the View pane the 36 px the size buttons
// keep, and the Input height remembered after the drag is never 0.
TEST_F(AgentRegister, ADraggedSplitterBarLeavesEveryPaneItsLeastSize) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    w->resize(1000, 900);
    w->activateWindow();
    // The drags are sent as mouse events, so the window is first shown and active with its panes
    // laid out.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QSplitter* s = w->splitter();
    const int commandLeast = s->widget(0)->minimumSizeHint().height();
    ASSERT_GT(commandLeast, 0);
    const struct {
        const char* name;
        int bar;
        int dy;
        int pane;   // the pane the drag pushes against
        int least;  // what it keeps
    } cases[] = {
        {"the lower bar up past the Input pane", 2, -2000, 1, 28},
        {"the lower bar down past the View pane", 2, 2000, 2, 36},
        {"the upper bar up past the Command pane", 1, -2000, 0, commandLeast},
        {"the upper bar down past the Input pane", 1, 2000, 1, 28},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSplitterHandle* bar = s->handle(c.bar);
        const QPoint from = bar->rect().center();
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 4; ++step) {
            // The moves are built by hand with the left button held, as a splitter handle ignores
            // moves without it. A pull of -2000 is sent in four steps: -500, -1000, -1500 and
            // -2000.
            QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(0, c.dy * step / 4)),
                             QPointF(bar->mapToGlobal(from + QPoint(0, c.dy * step / 4))), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(bar, &move);
        }
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, from + QPoint(0, c.dy));
        QApplication::processEvents();
        const QList<int> sizes = s->sizes();
        ASSERT_EQ(sizes.size(), 3);
        // The pane must end between its least size and 8 pixels more, for the Input pane 28 to 36.
        // The upper limit shows that the drag really pushed against it.
        EXPECT_GE(sizes[c.pane], c.least) << sizes[0] << " " << sizes[1] << " " << sizes[2];
        EXPECT_LE(sizes[c.pane], c.least + 8);  // the drag did reach the pane
        for (int i = 0; i < 3; ++i)
            EXPECT_GT(sizes[i], 0) << "pane " << i;
        // The remembered height follows the drag: an Input pane left with 28 pixels is remembered
        // as "420".
        EXPECT_EQ(rememberedInput(w), QString::number(sizes[1] * 15));
    }
}

TEST_F(AgentRegister, InputPaneSettingsComeFromPanel7) {
    const struct {
        const char* pin;
        const char* height;
        bool locked;
        int heightTwips;
    } cases[] = {{nullptr, nullptr, false, 7480}, {"1", "6000", true, 6000}, {"0", "4500", false, 4500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height ? c.height : "none");
        // The loop shares one data folder, and the window closed in the round before has written
        // its own settings there. The file and the cache must both go before the next case.
        QFile::remove(AppEnv::nativePath(sysDat()));
        IniFile::clearCache();
        if (c.pin != nullptr) {
            IniFile::writeString(AppEnv::nativePath(sysDat()), QStringLiteral("Panel-7"), QStringLiteral("Pin"), QString::fromLatin1(c.pin));
            IniFile::writeString(AppEnv::nativePath(sysDat()), QStringLiteral("Panel-7"), QStringLiteral("Height"),
                           QString::fromLatin1(c.height));
        }
        // a window high enough for every stored height beside the list's rows
        WindowStateTable[10] = WindowPlacement{.Left = 0, .Top = 0, .Width = 1000 * 15, .Height = 1000 * 15, .State = 0};
        fMainMnu menu;
        fAgentMastEx* w = openFromMenu(menu);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->ctl<QToolButton>(QStringLiteral("rbnSizeLock"))->isChecked(), c.locked);
        // none stored: the designed 7480 twips
        const int height = c.heightTwips;
        EXPECT_EQ(rememberedInput(w), QString::number(height));
        EXPECT_EQ(w->splitter()->sizes()[1], (height + 7) / 15);
        w->close();
        flushDeletes();
    }
}

// At the opening size of a new data folder the designed Input height gives way, so the
// agent list still shows five rows; the remembered height stays the designed one.
TEST_F(AgentRegister, TheListShowsFiveRowsAtTheOpeningSize) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->height(), 700);
    FlexGrid* list = w->gyosyaGrid();
    ASSERT_GT(list->Rows(), 1);
    const int row = list->verticalHeader()->defaultSectionSize();
    // 7480 twips would take 499 of the 700 pixels, so the pane opens lower and leaves the list
    // room for five rows.
    EXPECT_GE(list->viewport()->height(), 5 * row) << list->viewport()->height();
    // The pane shown and the height remembered differ here on purpose, so the designed height is
    // not lost by opening in a small window.
    EXPECT_EQ(rememberedInput(w), u"7480"_qs);
    EXPECT_GT(w->splitter()->sizes()[1], 200);
}

// The command frames: the input-mode ribbons' captions, the close button at the right
// end of its frame, the property commands in the row below the input fields, the
// caption of the kind boxes' frame and the picture buttons.
TEST_F(AgentRegister, TheCommandFramesHoldTheirButtonsWhereTheyBelong) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    // Wide enough for spare room in the command row, so a close button that does not keep to the
    // right end would show.
    w->resize(1400, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->ctl<QAbstractButton>(QStringLiteral("RbnInpMode"), 0)->text(), u" 新規"_qs);
    EXPECT_EQ(w->ctl<QAbstractButton>(QStringLiteral("RbnInpMode"), 1)->text(), u" 編集"_qs);

    QWidget* commands = w->ctl<QWidget>(QStringLiteral("frCmdBtn(1)"));
    QWidget* close = w->ctl<QWidget>(QStringLiteral("pbClose"));
    ASSERT_EQ(close->parentWidget(), commands);
    // right() is the last pixel inside the button, hence the first - 1; the second allows one
    // pixel of rounding.
    EXPECT_GE(close->geometry().right(), commands->width() - 1 - commands->layout()->contentsMargins().right() - 1);
    EXPECT_GT(close->x() - w->ctl<QWidget>(QStringLiteral("pbPrint"))->geometry().right(), 40);

    QWidget* listCommands = w->ctl<QWidget>(QStringLiteral("frCmdBtn(2)"));
    for (const char* name : {"pbKyakuPage", "pbZumen", "ChkEasy", "pbStencilPrint", "pbFax", "pbFaxReportSet",
                             "pbMailSend", "pbMailSet"})
        EXPECT_EQ(w->ctl<QWidget>(QString::fromLatin1(name))->parentWidget(), listCommands) << name;

    auto* kinds = w->ctl<QWidget>(QStringLiteral("Frame4"));
    const QList<QLabel*> captions = kinds->findChildren<QLabel*>();
    // The caption is a label inside the frame, and one that is hidden does not count.
    EXPECT_TRUE(std::any_of(captions.begin(), captions.end(),
                            [](const QLabel* l) { return l->text() == u"業者種別"_qs && !l->isHidden(); }));

    for (const char* name : {"pbFaxReportSet", "pbMailSet", "pbMailSearch", "pbMailSearchClear"}) {
        auto* b = w->ctl<QAbstractButton>(QString::fromLatin1(name));
        EXPECT_TRUE(b->text().isEmpty()) << name;
        EXPECT_FALSE(b->icon().isNull()) << name;
    }
}

// The mail options panel shows its format list whole.
TEST_F(AgentRegister, TheMailFormatListShowsItsEntriesWhole) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    w->ctl<QAbstractButton>(QStringLiteral("pbMailSet"))->click();
    QWidget* panel = w->ctl<QWidget>(QStringLiteral("ssfMail"));
    ASSERT_TRUE(panel->isVisible());
    auto* type = w->ctl<VbComboBox>(QStringLiteral("cmbMailType"));
    EXPECT_EQ(type->currentText(), u"TEXT形式"_qs);
    EXPECT_GE(type->width(), type->sizeHint().width());
    // A style option filled from the combo box, so the style can work out its parts as they are
    // drawn.
    const QStyleOptionComboBox option = [type] {
        QStyleOptionComboBox o;
        o.initFrom(type);
        return o;
    }();
    const QRect text = type->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, type);
    // The text field is narrower than the box by the frame and the arrow, so each entry is
    // measured against the field and not against the width of the box.
    for (const QString& entry : {u"TEXT形式"_qs, u"HTML形式"_qs})
        EXPECT_GE(text.width(), type->fontMetrics().horizontalAdvance(entry)) << entry.toStdString();
}

TEST_F(AgentRegister, ClosingMaximisedStoresTheStateAndKeepsTheNormalRectangle) {
    WindowStateTable[10] = WindowPlacement{.Left = 30 * 15, .Top = 20 * 15, .Width = 1100 * 15, .Height = 760 * 15, .State = 0};
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    // The stored twips come back as pixels: 16500 by 11400 opens as 1100 by 760.
    EXPECT_EQ(w->size(), QSize(1100, 760));
    w->setWindowState(Qt::WindowMaximized);
    QApplication::processEvents();
    w->ctl<QPushButton>(QStringLiteral("pbClose"))->click();
    flushDeletes();
    // State 2 is the maximised window. Size and place must still be those from before, so that
    // leaving the maximised state next time has a rectangle to go back to.
    EXPECT_EQ(WindowStateTable[10].State, 2);
    EXPECT_EQ(WindowStateTable[10].Width, 1100 * 15);
    EXPECT_EQ(WindowStateTable[10].Height, 760 * 15);
    EXPECT_EQ(WindowStateTable[10].Left, 30 * 15);
}

TEST_F(AgentRegister, ClearGridsRebuildsTheAgentListAndResetsPropertyLists) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    FlexGrid* list = w->gyosyaGrid();
    list->setRows(5);
    w->ctl<QToolButton>(QStringLiteral("RbnAllGyousya"))->setChecked(true);
    w->ClearGrids(2);
    // Only the header row is left of the five.
    EXPECT_EQ(list->Rows(), 1);
    ASSERT_EQ(list->Cols(), 31);
    EXPECT_EQ(list->TextMatrix(0, 1), QStringLiteral("選択"));
    EXPECT_EQ(list->TextMatrix(0, 14), QStringLiteral("Fax作成日"));
    // Heading and key differ in this column: the list shows Fax作成日, but code finds it as Fax送信日.
    // Lookups have to go by the key.
    EXPECT_EQ(list->ColKey(14), QStringLiteral("Fax送信日"));
    EXPECT_EQ(list->TextMatrix(0, 30), QStringLiteral("契約"));
    EXPECT_EQ(list->ColIndex(QStringLiteral("部屋止")), 18);
    EXPECT_FALSE(w->ctl<QToolButton>(QStringLiteral("RbnAllGyousya"))->isChecked());

    // The current tab's grid empty: parts 1 and 3 leave the other grids alone.
    w->bukkenGrid(1)->setRows(4);
    w->ClearGrids(1);
    w->ClearGrids(3);
    EXPECT_EQ(w->bukkenGrid(1)->Rows(), 4);
    w->bukkenGrid(0)->setRows(2);
    w->ClearGrids(1);
    EXPECT_EQ(w->bukkenGrid(0)->Rows(), 1);
    EXPECT_EQ(w->bukkenGrid(1)->Rows(), 4);
    // Part 1 has just emptied the current grid, so it gets a row again; without one, part 3 would
    // leave grid 1 alone.
    w->bukkenGrid(0)->setRows(2);
    w->ClearGrids(3);
    EXPECT_EQ(w->bukkenGrid(1)->Rows(), 1);
}

TEST_F(AgentRegister, EnterInTheLastFieldWrapsToTheFirstOfTheOrder) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    // The home page's fields take the focus on the owner tab only.
    w->setNotOwnerPass(true);
    clickTab(w, 3);
    // Shows the home page, which can be chosen on the owner tab only, so its fields take part in
    // the Enter order.
    w->ctl<QAbstractButton>(QStringLiteral("rbnSelect"), 1)->click();
    QWidget* last = w->ctl<QWidget>(QStringLiteral("txtFree"));
    ASSERT_TRUE(VbControl::setFocus(last));
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->ctl<QWidget>(QStringLiteral("chkSyubetu"), 0));
    // Fields of the page not shown are passed over.
    QTest::keyClick(w->ctl<QWidget>(QStringLiteral("txtMemo")), Qt::Key_Return);
    // From the memo box Enter goes straight to the home postcode, as the fields between them are
    // on the page now hidden.
    EXPECT_EQ(w->focusWidget(), w->ctl<QWidget>(QStringLiteral("txtYubin"), 1));
}

TEST_F(AgentRegister, RankAndContractListsOpenWithTheDownArrowOnly) {
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    auto* rank = w->ctl<VbComboBox>(QStringLiteral("cmbRank"));
    QStringList items;
    for (int i = 0; i < rank->listCount(); ++i)
        items << rank->list(i);
    EXPECT_EQ(items.join(QString()), QStringLiteral("ABCDEFGHIJ"));
    auto* contract = w->ctl<VbComboBox>(QStringLiteral("cmbKeiyaku"));
    ASSERT_EQ(contract->listCount(), 3);
    EXPECT_EQ(contract->list(2), QStringLiteral("法人"));
    for (VbComboBox* combo : {rank, contract}) {
        // If the combo box has a text box of its own, that one gets the keys, so they are sent
        // where a user's typing would go.
        QWidget* target = combo->textBox() != nullptr ? static_cast<QWidget*>(combo->textBox()) : combo;
        // F4 opens a standard Qt combo box, so the closed list shows that the key is held back
        // here.
        QTest::keyClick(target, Qt::Key_F4);
        EXPECT_FALSE(combo->view()->isVisible());
        QTest::keyClick(target, Qt::Key_Down);
        EXPECT_TRUE(combo->view()->isVisible());
        combo->hidePopup();
    }
}

TEST_F(AgentRegister, HomePostcodeSearchFillsOnlyTheHomeBoxes) {
    db.execute(QStringLiteral("INSERT INTO 郵便番号 (郵便番号, 住所) VALUES ('1600022', '東京都新宿区新宿')"));
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    w->setNotOwnerPass(true);
    clickTab(w, 3);
    auto* name = w->ctl<VbTextBox>(QStringLiteral("txtGyosyaName"));
    // Given a value of its own before the search, to show at the end that the search leaves the
    // name box's input mode as it was.
    name->setImeMode(1);
    w->ctl<VbTextBox>(QStringLiteral("txtYubin"), 0)->setText(QStringLiteral("530"));
    w->ctl<VbTextBox>(QStringLiteral("txtAddress"), 0)->setText(QStringLiteral("大阪"));
    w->ctl<VbTextBox>(QStringLiteral("txtYubin"), 1)->setText(QStringLiteral("160"));
    // Set up before the button is pressed, since the search dialog is modal and the click returns
    // only after pbSel_Click has closed it.
    TestDialogs::whenModal<dPostAddrEx>([](dPostAddrEx* d) {
        auto* grid = d->findChild<FlexGrid*>(QStringLiteral("VsPost"));
        // The selection is taken away first, so choosing row 0 is a real change even when the grid
        // already stands on it.
        grid->setCurrentIndex(QModelIndex());
        grid->setCurrentIndex(grid->model()->index(0, 0));  // the one listed pair
        d->pbSel_Click();
    });
    w->ctl<QPushButton>(QStringLiteral("pbYubinSrch"), 1)->click();
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("txtYubin"), 1)->text(), QStringLiteral("1600022"));
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("txtAddress"), 1)->text(), QStringLiteral("東京都新宿区新宿"));
    // Index 0 is the agent's own address and must keep the texts set above; only the boxes with
    // index 1 are filled.
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("txtYubin"), 0)->text(), QStringLiteral("530"));
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("txtAddress"), 0)->text(), QStringLiteral("大阪"));
    EXPECT_EQ(name->imeMode(), 1);
    EXPECT_FALSE(w->FocusSwitchLock);
}

TEST_F(AgentRegister, ClosingAPropertyAgentWindowWithoutTheBuiltInMailerWritesNoPaneSettings) {
    CallerDouble caller;
    fAgentMastEx* w = openFor(&caller, 1, QStringLiteral("1"));
    ASSERT_NE(w, nullptr);
    // The View pane is collapsed and its bar locked.
    EXPECT_EQ(w->splitter()->sizes()[2], 0);
    EXPECT_FALSE(w->splitter()->handle(2)->isEnabled());
    w->ctl<QPushButton>(QStringLiteral("pbClose"))->click();
    flushDeletes();
    // Either there is no settings file at all or it has no Pin entry; both mean that the close
    // stored nothing.
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(sysDat())) && panel(QStringLiteral("Pin")) != u"<none>");
    EXPECT_EQ(panel(QStringLiteral("Height")), QStringLiteral("<none>"));
    EXPECT_EQ(caller.notified, 1);

    // With the built-in mailer the settings are stored in every mode, with the widths
    // of a mail list whose columns the user resized.
    ConfigSetting.OutlookMode = 2;
    w = openFor(&caller, 1, QStringLiteral("1"));
    ASSERT_NE(w, nullptr);
    const QString input = rememberedInput(w);
    EXPECT_EQ(w->selectedViewTab(), QStringLiteral("MAIL"));
    auto* mail = w->ctl<FlexGrid>(QStringLiteral("VsMailList"));
    mail->setCols(3);
    mail->setColKey(1, QStringLiteral("件名"));
    mail->setColWidth(1, 2400);
    // The tag "1" marks the columns as resized; the close then stores each width under the
    // column's key, here 2400 for 件名.
    VbControl::setTag(mail, QStringLiteral("1"));
    w->ctl<QPushButton>(QStringLiteral("pbClose"))->click();
    flushDeletes();
    EXPECT_EQ(panel(QStringLiteral("Height")), input);
    const QString layout = AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysColML.ini");
    EXPECT_EQ(IniFile::value(AppEnv::nativePath(layout), u"Gyousya-MailWidth", u"件名").value_or(QString()),
              QStringLiteral("2400"));
}

TEST_F(AgentRegister, PaneSettingsGoToTheSelectedDataSetsFile) {
    // Set before the window opens, so both loading and closing use the file with the number,
    // SysDat3.ini.
    store.setSelectNumber(QStringLiteral("3"));
    fMainMnu menu;
    fAgentMastEx* w = openFromMenu(menu);
    ASSERT_NE(w, nullptr);
    const QString input = rememberedInput(w);
    w->ctl<QPushButton>(QStringLiteral("pbClose"))->click();
    flushDeletes();
    store.setSelectNumber(QString());
    IniFile::clearCache();
    const QString file = AppEnv::nativePath(AppFolder() + QStringLiteral("system\\SysDat3.ini"));
    EXPECT_EQ(IniFile::value(file, u"Panel-7", u"Height").value_or(QString()), input);
    // The file without a number must stay untouched, or one data set's pane sizes would show up in
    // another.
    EXPECT_EQ(panel(QStringLiteral("Height")), QStringLiteral("<none>"));
}

}  // namespace
