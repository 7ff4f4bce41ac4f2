// The set-up idioms the windows share, one table per idiom, on the real windows opened the
// way the program opens them (the menu's button, a window-registry request, the opener's
// own call): the program's icon, centring on the screen rather than over the owner,
// drop-down lists that open with the Down key, and the input method of each box.
#include "WindowSetUpFixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include "agent/fAgentAccuntNumber.h"
#include "agent/fAgentAccuntNumberRequest.h"
#include "agent/fAgentFaxSet.h"
#include "agent/fAgentFaxSetRequest.h"
#include "agent/fAgentMastEx.h"
#include "agent/fAgentSrch.h"
#include "building/fTouDelset.h"
#include "building/fTouMast.h"
#include "core/accounts/cPassWord.h"
#include "core/accounts/dPassInp.h"
#include "core/dialogs/dFontSet.h"
#include "core/dialogs/dItemsEdit.h"
#include "core/dialogs/dProgressBox.h"
#include "core/dialogs/dTextFind.h"
#include "core/shellkt/AgentWindows.h"
#include "core/shellkt/CustList.h"
#include "datamaint/fDBDel.h"
#include "core/shellkt/CustomerWindows.h"
#include "customer/register/fCustMast.h"
#include "customer/search/fCustSrch.h"
#include "flyer/fAdvColor.h"
#include "flyer/fAdvColorRequest.h"
#include "maintenance/fTouDelsetRequest.h"
#include "matching/property/fEstMatch.h"
#include "platform/controls/VbComboBox.h"
#include "print/listscreen/fEstPrnt.h"
#include "platform/controls/VbTextBox.h"
#include "property/fEstRailEx.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fields/fYoutubeHistory.h"
#include "property/register/fields/fYoutubeHistoryRequest.h"
#include "property/search/fEstSrchEx.h"
#include "schedule/fMinSchedul.h"
#include "settings/environment/fInfoWinEx.h"
#include "sheet/viewer/dDrawConv.h"
#include "sheet/viewer/dDrawConvRequest.h"
#include "shell/startup/fSysVer.h"
#include "stepmail/scenarios/ScenarioWindows.h"
#include "stepmail/scenarios/fStpCategory.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/dColumnChooser.h"
#include "webui/HpWindowRequests.h"
#include "webui/building/fTouPageSetting.h"
#include "webui/building/fTouPageSettingRequest.h"
#include "webui/fSearchGr.h"
#include "webui/fSearchGrRequest.h"
#include "webui/settings/fInfoHp.h"
#include "webui/settings/fMailFormSetting.h"

namespace {

// Runs tables of windows through one check per idiom: a row names a window, the opener that brings
// it up and, where needed, the controls to look at. runAll passes the check to the row's opener,
// which calls it while the window is up, and closeOpened then deletes the ownerless windows left
// over before the next row starts. The check has to run from inside the opener because a modal
// dialog blocks the call that opens it until it is closed. The rows of a table share one loaded
// menu, so a row must leave nothing open that could disturb the next.
class WindowIdioms : public WindowSetUp {
protected:
    void SetUp() override {
        // The base set-up loads the menu, so it has to come before the menu is given its geometry.
        WindowSetUp::SetUp();
        // The menu sits small in the screen's corner, so that a window centred over
        // its owner stands far from the screen's centre.
        menu->setGeometry(QRect(0, 0, 160, 120));
    }
    // Case needs the members window and open. Callers name it explicitly, as in runAll<IconCase>,
    // because a lambda does not let the compiler deduce it from the std::function parameter. The
    // check receives the row as well as the window, so one function can serve rows with different
    // expectations.
    template <class Case>
    void runAll(const Case* begin, const Case* end, const std::function<void(QWidget&, const Case&)>& check) {
        for (const Case* c = begin; c != end; ++c) {
            // Names the row in failures raised inside the shared openers, which do not know which
            // table they serve.
            SCOPED_TRACE(c->window);
            // Taken before the window opens: whatever is in this list survives closeOpened, so a
            // later snapshot would spare the row's own window.
            const auto before = TestWindows::topLevel<QWidget>();
            // A failed ASSERT in an opener or a check returns from that function alone, so the
            // clean-up below still runs and the remaining rows are still tried.
            c->open(*this, [&](QWidget& w) { check(w, *c); });
            closeOpened(before);
        }
    }
};

// The environment settings window as the menu's settings entry loads it.
fInfoWinEx* loadEnvironment(WindowSetUp& t) {
    auto* w = new fInfoWinEx;
    // Both callers hold the window in a unique_ptr. Were it to delete itself on closing, the
    // pointer would delete it a second time.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // EXPECT rather than ASSERT, since ASSERT returns without a value and does not compile in a
    // function that returns a pointer.
    EXPECT_TRUE(w->Form_Load(t.mainMenu()));
    return w;
}

// The line and station editor, opened by the environment window's edit button.
auto railEditor() {
    return [](WindowSetUp& t, const std::function<void(QWidget&)>& check) {
        std::unique_ptr<fInfoWinEx> env(loadEnvironment(t));
        bool seen = false;
        // Has to be armed before the click below: the click runs the editor modally and returns
        // once reject has ended it, so the check runs nested inside the click.
        TestDialogs::whenModal<fEstRailEx>([&](fEstRailEx* d) {
            seen = true;
            check(*d);
            // Called through QDialog, where reject is public whatever access the derived class
            // gives it; being virtual, an override still runs.
            static_cast<QDialog*>(d)->reject();
        });
        env->findChild<QPushButton*>(u"pbRailChg"_qs)->click();
        // Without the flag a button that opens nothing would pass, because the check would simply
        // not run.
        EXPECT_TRUE(seen);
    };
}

// The agent search as the list printing screen opens it for its agent list.
auto agentSearch() {
    return [](WindowSetUp& t, const std::function<void(QWidget&)>& check) {
        t.press("pbPrint");
        // The printing screen has to be up first, as the request below names it both as its menu
        // and as its Caller.
        QWidget* screen = shown<fEstPrnt>();
        ASSERT_NE(screen, nullptr);
        // Shared state outside the request, so it is filled in before the search is opened.
        AgentListQuery = {u"SELECT * FROM 業者マスタ"_qs, u"ASC"_qs, u"業者No"_qs};
        QWidget* opened = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = screen}, fAgentSrchRequest{.Caller = screen, .Kind = 1}, opened);
        // The search is reached through its loaded instance; the registry's out-parameter is not
        // looked at.
        ASSERT_NE(fAgentSrch::loaded(), nullptr);
        check(*fAgentSrch::loaded());
        fAgentSrch::unloadLoaded();
    };
}

// The agent's bank accounts as the agent register opens them for agent 1.
auto agentAccounts() {
    // The show hook stands in for the modal run, so the registry call returns by itself and no
    // reject is needed.
    return throughShowHook<fAgentAccuntNumber>([](WindowSetUp& t) {
        QWidget* none = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = t.mainMenu()}, fAgentAccuntNumberRequest{.GyosyaNo = 1}, none);
    });
}

// A window the registry opens by its name, as its opener asks for it.
template <class T>
auto named(const char16_t* window) {
    // Keeps the pointer and not a copy of the text, so the name must outlive the opener, as a
    // string literal does.
    return [window](WindowSetUp& t, const std::function<void(QWidget&)>& check) {
        QWidget* opened = nullptr;
        WindowRegistry::open(QString::fromUtf16(window), FeatureRequest{.menu = t.mainMenu()}, opened);
        // The registry may hand the window back or merely show it. A window handed back with
        // another type casts to null and fails the assertion below; the search among visible
        // windows is used only when nothing was handed back. Unlike requested, this opener does
        // not close the window but leaves it to the row's clean-up.
        T* w = opened ? qobject_cast<T*>(opened) : shown<T>();
        ASSERT_NE(w, nullptr) << T::staticMetaObject.className();
        check(*w);
    };
}

// ---- Window icon ----

struct IconCase {
    const char* window;
    WindowOpener open;
};

// The windows of WindowSetUp's table carry the icon there; these are the others.
TEST_F(WindowIdioms, EachWindowCarriesTheProgramsIcon) {
    const IconCase cases[] = {
        {"fEstSrchEx", fromMenu<fEstSrchEx>("pbSerch", false)},
        {"fEstMastEx", fromMenu<fEstMastEx>("pbEstMast")},
        {"fTouMast", fromMenu<fTouMast>("pbTouMast")},
        {"fEstRailEx", railEditor()},
        {"fTouDelset", requested<fTouDelset>(fTouDelsetRequest{})},
        {"fAdvColor", requested<fAdvColor>(fAdvColorRequest{})},
        {"fAgentSrch", agentSearch()},
        {"fAgentFaxSet", requested<fAgentFaxSet>(fAgentFaxSetRequest{.CallForm = 1, .YousiCall = 3})},
        {"fTouPageSetting", requested<fTouPageSetting>(fTouPageSettingRequest{})},
        {"fSearchGr", modal<fSearchGr>([](WindowSetUp& t) {
             // The registry call requires a place for the opened window, but the dialog is caught
             // by its type while the call is still running, so this value is ignored.
             QWidget* none = nullptr;
             WindowRegistry::open(FeatureRequest{.menu = t.mainMenu()}, fSearchGrRequest{}, none);
         })},
        {"fEstMatch", named<fEstMatch>(u"fEstMatch")},
        {"fSysVer", modal<fSysVer>([](WindowSetUp&) { fSysVer::ShowInformation(); })},
        {"fYoutubeHistory", modal<fYoutubeHistory>([](WindowSetUp& t) {
             QWidget* none = nullptr;
             WindowRegistry::open(FeatureRequest{.menu = t.mainMenu()}, fYoutubeHistoryRequest{.SetBukkenNo = 1}, none);
         })},
    };
    runAll<IconCase>(std::begin(cases), std::end(cases),
                     [](QWidget& w, const IconCase& c) { EXPECT_TRUE(carriesProgramIcon(w)) << c.window; });
}

// ---- Centring ----

struct CentreCase {
    const char* window;
    WindowOpener open;
};

// The menu's corner position is what makes this test tell the two placements apart. On a 1920x1080
// area the centre is (959, 539), while the 160x120 menu has its centre at (79, 59): a window
// centred over the menu would be 880 + 480 = 1360 away, far over the limit of 8.
TEST_F(WindowIdioms, WindowsOpenCentredOnTheScreenNotOverTheirOwner) {
    const CentreCase cases[] = {
        {"fEstRailEx", railEditor()},
        {"dItemsEdit", modal<dItemsEdit>([](WindowSetUp& t) {
             // RankShowDlg blocks until the dialog is rejected, so the local dialog and name live
             // through the whole check.
             dItemsEdit d(t.mainMenu());
             QString name = u"A"_qs;
             d.RankShowDlg(name, u"A|B"_qs, u"項目名"_qs);
         })},
        {"dProgressBox",
         [](WindowSetUp& t, const std::function<void(QWidget&)>& check) {
             dProgressBox& box = dProgressBox::instance();
             // OpenWindow returns with the box still up, so the check can follow it directly. The
             // box is a shared instance and has to be closed by hand.
             box.OpenWindow(t.mainMenu(), u"処理中です"_qs, 10, u"進行状況"_qs);
             check(box);
             box.CloseWindow();
         }},
        {"fAgentAccuntNumber", agentAccounts()},
        {"fStpCategory", throughShowHook<fStpCategory>([](WindowSetUp& t) {
             QWidget* none = nullptr;
             bool saved = false;
             WindowRegistry::open(FeatureRequest{.menu = t.mainMenu()}, fStpCategoryRequest{t.mainMenu(), &saved}, none);
         })},
        {"fInfoHp", requested<fInfoHp>(fInfoHpRequest{})},
        {"dPassInp", modal<dPassInp>([](WindowSetUp&) { PassWord().ShowInput(1); })},
        {"dFontSet", modal<dFontSet>([](WindowSetUp&) {
             QString font = u"Meiryo UI"_qs;
             dFontSet::instance().OpenDlg(font, font);
         })},
        {"dDrawConv", modal<dDrawConv>([](WindowSetUp& t) {
             // The request carries pointers to these locals. They stay valid because the registry
             // call returns only after the dialog has been closed.
             int width = 640, height = 480, result = -1;
             QWidget* none = nullptr;
             WindowRegistry::open(FeatureRequest{.menu = t.mainMenu()},
                                  dDrawConvRequest{.Width = &width, .Height = &height, .Result = &result}, none);
         })},
    };
    // The available area leaves out space reserved by the desktop, such as a task bar, so this
    // point can differ from the centre of the full screen.
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The limit is on the sum of both offsets: 3 across and 5 down still passes, 5 across and 4
    // down does not.
    runAll<CentreCase>(std::begin(cases), std::end(cases), [&centre](QWidget& w, const CentreCase& c) {
        // Within a few pixels: a frame the window manager adds after the placement.
        EXPECT_LE((w.frameGeometry().center() - centre).manhattanLength(), 8)
            << c.window << " at " << w.frameGeometry().x() << "," << w.frameGeometry().y() << " " << w.frameGeometry().width() << "x" << w.frameGeometry().height() << " screen " << centre.x() << "," << centre.y();
    });
}

// ---- Drop-down keys ----

struct DropCase {
    const char* window;
    WindowOpener open;
    QStringList downOpens;  // lists that open with Down ("*": every VbComboBox)
    bool sixteen = false;   // and drop 16 lines
};

// Reads the settings of every chosen list but sends the Down key to one of them only, the first
// that is able to open.
void checkDropDowns(QWidget& w, const DropCase& c) {
    QList<VbComboBox*> combos;
    // The star selects every list only when it is the sole entry; mixed with names it is skipped
    // by the loop below.
    if (c.downOpens == QStringList{u"*"_qs})
        combos = w.findChildren<VbComboBox*>();
    // A name that finds no list is reported, and the comma expression then yields false, so the
    // null pointer is not added and the other names are still looked up.
    for (const QString& n : c.downOpens)
        if (n != u"*")
            if (auto* combo = w.findChild<VbComboBox*>(n); combo != nullptr || (ADD_FAILURE() << n.toStdString(), false))
                combos << combo;
    // With no lists the loop below would check nothing and the window would pass.
    ASSERT_FALSE(combos.isEmpty());
    bool dropped = false;
    for (VbComboBox* combo : combos) {
        const std::string name = combo->objectName().toStdString();
        EXPECT_TRUE(combo->extendedUI()) << name;
        if (c.sixteen)
            EXPECT_EQ(combo->maxVisibleItems(), 16) << name;
        // A disabled or empty list cannot open. isVisibleTo asks whether the list would show if
        // the window did, so a list on a hidden page is passed over too.
        if (dropped || !combo->isEnabled() || !combo->isVisibleTo(&w) || combo->count() == 0)
            continue;
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        EXPECT_TRUE(combo->view()->isVisible()) << name << ": Down opens the list";
        // Hidden again so that no open popup outlives the check and takes the input meant for the
        // next window.
        combo->hidePopup();
        dropped = true;
    }
}

TEST_F(WindowIdioms, ListsOpenWithTheDownKey) {
    const DropCase cases[] = {
        {"dTextFind",
         [](WindowSetUp& t, const std::function<void(QWidget&)>& check) {
             FlexGrid grid(u"vsList"_qs);
             grid.setCols(2);
             grid.setRows(2);
             grid.setTextMatrix(0, 1, u"物件名"_qs);
             // ShowDlg returns while the dialog is up. The grid is a local of this opener, so the
             // dialog is closed before the grid goes out of scope.
             dTextFind::instance().ShowDlg(&grid, t.mainMenu());
             check(dTextFind::instance());
             dTextFind::instance().close();
         },
         {u"cmbFields"_qs, u"cmbCondition"_qs}},
        {"fAgentMastEx", fromMenu<fAgentMastEx>("pbAgent"), {u"*"_qs}, true},
        {"dColumnChooser", modal<dColumnChooser>([](WindowSetUp& t) {
             // Two windows deep: the agent register is opened by the menu, then its chooser button
             // runs the chooser modally. If the register does not show, the assertion leaves this
             // lambda only, and modal reports the unseen chooser as well.
             t.press("pbAgent");
             fAgentMastEx* agents = shown<fAgentMastEx>();
             ASSERT_NE(agents, nullptr);
             agents->findChild<QAbstractButton*>(u"pbChooser"_qs)->click();
         }),
         {u"cobSyubetu"_qs}},
        {"fMinSchedul",
         [](WindowSetUp& t, const std::function<void(QWidget&)>& check) {
             // Not deleted here; the window is left to the clean-up that follows the row.
             auto* w = new fMinSchedul;
             cSchedul entry;
             w->SubLoad(t.mainMenu(), entry, false);
             check(*w);
         },
         {u"*"_qs}, true},
        {"fTouMast", fromMenu<fTouMast>("pbTouMast"), {u"*"_qs}, true},
        {"fAgentSrch", agentSearch(), {u"*"_qs}, true},
        {"fAgentFaxSet", requested<fAgentFaxSet>(fAgentFaxSetRequest{.CallForm = 1, .YousiCall = 3}), {u"*"_qs}},
        {"fEstMastEx", fromMenu<fEstMastEx>("pbEstMast"), {u"*"_qs}, true},
        {"fCustMast", fromMenu<fCustMast>("pbCustMast"), {u"*"_qs}, true},
        {"fEstPrnt", fromMenu<fEstPrnt>("pbPrint"), {u"ComNuki"_qs}, true},
        {"fCustSrch", fromMenu<fCustSrch>("pbCustList"), {u"*"_qs}, true},
        {"fEstSrchEx", fromMenu<fEstSrchEx>("pbSerch", false), {u"*"_qs}, true},
    };
    runAll<DropCase>(std::begin(cases), std::end(cases), checkDropDowns);
}

// ---- Input method ----

enum class Ime { Hiragana, Off, On };

struct ImeCase {
    const char* window;
    WindowOpener open;
    std::vector<std::pair<QString, Ime>> boxes;
    std::function<void(QWidget&)> before = {};  // the user's step that sets the modes
};

void checkIme(QWidget& w, const ImeCase& c) {
    // Comes before any box is read, because the step changes the modes that are compared below.
    if (c.before)
        c.before(w);
    for (const auto& [name, want] : c.boxes) {
        QWidget* box = w.findChild<QWidget*>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        const bool enabled = box->testAttribute(Qt::WA_InputMethodEnabled);
        // Off is the one value that wants the attribute clear. On is satisfied by any widget with
        // the input method enabled, while Hiragana also needs the mode checked below.
        EXPECT_EQ(enabled, want != Ime::Off) << name.toStdString();
        if (want == Ime::Hiragana) {
            // The mode is a property of VbTextBox, so a box of another type fails here instead of
            // being read through a null pointer.
            auto* t = qobject_cast<VbTextBox*>(box);
            ASSERT_NE(t, nullptr) << name.toStdString();
            EXPECT_EQ(t->imeMode(), 4) << name.toStdString();
        }
    }
}

TEST_F(WindowIdioms, BoxesOpenWithTheInputMethodOfTheirDesign) {
    // The kind is captured by value, since the returned step runs long after this call has ended.
    // The two fEstMatch rows use it on the same box: kind 0 expects txtCustName with the input
    // method off, kind 2 expects Hiragana.
    const auto chooseKind = [](int kind) {
        return [kind](QWidget& w) { w.findChild<QComboBox*>(u"cmbCompulsion"_qs)->setCurrentIndex(kind); };
    };
    const ImeCase cases[] = {
        {"fEstRailEx", railEditor(), {{u"vfTrain"_qs, Ime::Off}, {u"vfStation"_qs, Ime::Off}}},
        {"fInfoWinEx",
         [](WindowSetUp& t, const std::function<void(QWidget&)>& check) {
             std::unique_ptr<fInfoWinEx> w(loadEnvironment(t));
             check(*w);
         },
         {{u"vfSyumokuList"_qs, Ime::Off}, {u"vfTokusyokuList"_qs, Ime::Off}, {u"vfCustmerList"_qs, Ime::Off},
          {u"txCompany"_qs, Ime::Hiragana}, {u"txAddr"_qs, Ime::Hiragana}}},
        {"fMailFormSetting", requested<fMailFormSetting>(fMailFormSettingRequest{}),
         {{u"txtToiawaseURL"_qs, Ime::Off}, {u"txtMailAddress"_qs, Ime::Off}, {u"txtTel"_qs, Ime::Off},
          {u"txtCompName"_qs, Ime::Hiragana}, {u"txtReply"_qs, Ime::On}}},
        {"fAgentSrch", agentSearch(),
         {{u"txtGyoNo(0)"_qs, Ime::Off}, {u"txtGyoNo(1)"_qs, Ime::Off}, {u"txtGyousyaName"_qs, Ime::Hiragana},
          {u"txtTel"_qs, Ime::Off}, {u"txtYubin"_qs, Ime::Off}, {u"txtAddress"_qs, Ime::Hiragana},
          {u"txtMemo"_qs, Ime::Hiragana}}},
        {"fAgentMastEx", fromMenu<fAgentMastEx>("pbAgent"),
         {{u"txtGyosyaName"_qs, Ime::Hiragana}, {u"txtMemo"_qs, Ime::Hiragana}, {u"txtAddress(0)"_qs, Ime::Hiragana},
          {u"txtAddress(1)"_qs, Ime::Hiragana}, {u"txtKazoku"_qs, Ime::Hiragana}, {u"txtFree"_qs, Ime::Hiragana}}},
        {"fEstSrchEx", fromMenu<fEstSrchEx>("pbSerch", false),
         {{u"txtWebComm"_qs, Ime::Hiragana}, {u"txtFreeText"_qs, Ime::Hiragana}, {u"txtTokusyoku"_qs, Ime::Hiragana},
          {u"txtChinryo1"_qs, Ime::Off}}},
        {"fEstMastEx", fromMenu<fEstMastEx>("pbEstMast"),
         {{u"txtHoshoCharge"_qs, Ime::Hiragana}, {u"txtTantousya"_qs, Ime::Hiragana}, {u"txtMFreeRent"_qs, Ime::Off},
          {u"txtMkosinryo"_qs, Ime::Off}, {u"txtMkikan"_qs, Ime::Off}, {u"txtMkagetsu"_qs, Ime::Off},
          {u"txtMchinryo"_qs, Ime::Off}}},
        {"fInfoHp", requested<fInfoHp>(fInfoHpRequest{}), {{u"txtAddText"_qs, Ime::Off}, {u"TxAreaNo"_qs, Ime::Off}}},
        {"fDBDel", fromMenu<fDBDel>("pbDataMainte"),
         {{u"txtBukken"_qs, Ime::Hiragana}, {u"txtGyosya(0)"_qs, Ime::Hiragana}, {u"txtGyosya(1)"_qs, Ime::Hiragana}}},
        {"dItemsEdit", modal<dItemsEdit>([](WindowSetUp& t) {
             dItemsEdit d(t.mainMenu());
             QString name = u"A"_qs;
             d.RankShowDlg(name, u"A|B"_qs, u"項目名"_qs);
         }),
         {{u"txtName"_qs, Ime::Hiragana}}},
        {"fAgentAccuntNumber", agentAccounts(),
         {{u"txtBankCode"_qs, Ime::Off}, {u"txtBranchCode"_qs, Ime::Off}, {u"txtBankName"_qs, Ime::Hiragana},
          {u"txtBranchName"_qs, Ime::Hiragana}, {u"txtAccountName"_qs, Ime::Hiragana}}},
        {"fEstMatch (顧客番号)", named<fEstMatch>(u"fEstMatch"), {{u"txtCustName"_qs, Ime::Off}}, chooseKind(0)},
        {"fEstMatch (顧客名)", named<fEstMatch>(u"fEstMatch"), {{u"txtCustName"_qs, Ime::Hiragana}},
         chooseKind(2)},
    };
    runAll<ImeCase>(std::begin(cases), std::end(cases), checkIme);
}

} // namespace
