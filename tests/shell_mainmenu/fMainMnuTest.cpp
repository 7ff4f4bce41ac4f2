/*
 * Drives the main menu through the MainMenuTest fixture by pressing its buttons and tools, then
 * checks what reaches the surroundings: window factories, link functions, the data set store, the
 * launcher, message boxes, the log and the ini files. The helper factories below open plain
 * windows and leave the feature, request and start values in file-wide variables, which a test
 * reads after its click. Links, store values and factories that the load itself uses have to be in
 * place before loadMenu(); values set later show what the menu reads again at a command or an
 * activation. The menu comes back through the event loop once a feature window ends, so tests wait
 * for it before they press the next button.
 */
#include "support/ActivationRoundTrip.h"
#include "MainMenuFixture.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "shell/mainmenu/FeatureRequests.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "schedule/ITaskWindow.h"
#include "core/config/KtFile.h"
#include "ui/Twips.h"
#include "shell/mainmenu/SharedGlobals.h"
#include "stepmail/cStepmailManager.h"
#include "core/log/cLogger2.h"
#include "platform/text/TextCodec.h"
#include "support/ClickGestures.h"
#include "support/TopLevelWindows.h"

namespace {

// Factories that open a plain window and remember what they were asked: the feature,
// the opener and the start values (as text; empty for a window without them).
QWidget* g_opened = nullptr;
// These variables keep the last opening's values until the next one, also across tests. A test
// that must notice a missing opening therefore clears g_opened before its click.
QString g_feature;
FeatureRequest g_request;
QString g_values;

// Records the request and shows an empty window, which is returned to the registry and also kept
// in g_opened. The window deletes itself when closed, so g_opened must not be used after its
// close().
QWidget* showWindow(const QString& feature, const FeatureRequest& r, const QString& values) {
    g_feature = feature;
    g_request = r;
    g_values = values;
    auto* w = new QWidget;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    g_opened = w;
    return w;
}

// For features without start values: g_values becomes empty on opening, so an earlier window's
// text can't be taken for this one's.
void registerWindow(const QString& feature) {
    WindowRegistry::registerFactory(feature, [feature](const FeatureRequest& r) { return showWindow(feature, r, {}); });
}

// A window with start values, which describe gives as text.
template <class Values>
void registerWindow(QString (*describe)(const Values&)) {
    // The feature name comes from Values::kWindow, so the type alone decides which window is
    // registered. Since describe is a plain function pointer, callers name the type explicitly and
    // pass a lambda without captures; the type can't be deduced from a lambda. The pointer is
    // captured by value because the factory outlives this call.
    WindowRegistry::registerFactory<Values>([describe](const FeatureRequest& r, const Values& v) {
        return showWindow(Values::kWindow.toString(), r, describe(v));
    });
}

// Gives the lower-case words which the expected texts in the tests are written with.
QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// Every window the picture buttons open.
void registerMenuWindows() {
    // These six open by name alone; the windows registered after them get a start value type, and
    // a text that shows each value.
    for (const char* f : {"fEstMastEx", "fAdvPrint", "fAgentMastEx", "fHpWin", "fDBDel", "fAnalysis"})
        registerWindow(QString::fromLatin1(f));
    // Pointers are reduced to whether they are set, because their addresses differ from run to run
    // and could not stand in a table of expected texts.
    registerWindow<fStpSchedulerRequest>([](const fStpSchedulerRequest& v) {
        return QStringLiteral("Manager=") + flag(v.Manager != nullptr) + QStringLiteral(" OwnerHandle=") +
               flag(v.OwnerHandle != nullptr);
    });
    registerWindow<fEstPrntRequest>([](const fEstPrntRequest& v) {
        return QStringLiteral("Syubetu=%1 Caller=").arg(v.Syubetu) + flag(v.Caller != nullptr);
    });
    registerWindow<fEstSrchExRequest>([](const fEstSrchExRequest& v) { return QStringLiteral("Style=%1").arg(v.Style); });
    // An empty customer number leaves just the label, so the expected text for a fresh opening is
    // "CustomerNumber=".
    registerWindow<fCustMastRequest>(
        [](const fCustMastRequest& v) { return QStringLiteral("CustomerNumber=") + v.CustomerNumber; });
    registerWindow<fCustSrchRequest>([](const fCustSrchRequest& v) {
        return QStringLiteral("ConditionMode=") + flag(v.ConditionMode) + QStringLiteral(" ContractMode=") +
               flag(v.ContractMode);
    });
    registerWindow<fSchedularRequest>(
        [](const fSchedularRequest& v) { return QStringLiteral("StartParameter=") + v.StartParameter; });
    registerWindow<fTouMastRequest>([](const fTouMastRequest& v) {
        return QStringLiteral("BukkenNo=%1 TouNo=%2 Mode=%3 SQL=%4").arg(v.BukkenNo).arg(v.TouNo).arg(v.Mode).arg(v.SQL);
    });
}

// A task window whose answers the test controls. It has to be a widget as well as an ITaskWindow,
// since the factory hands it back as the window and the menu asks it through the interface.
class BusyTask : public QWidget, public ITaskWindow {
public:
    // Handed out by GetStatus(). With 1 the menu refuses to close; the data set switch test leaves
    // it at 0.
    int status = 0;
    // Counts the calls of SchedulLoopCheck(), so a test can tell that the menu has started the
    // check.
    int checks = 0;
    int GetStatus() const override { return status; }
    void SchedulLoopCheck() override { ++checks; }
};

} // namespace

// Goes through the whole round for each button: click, window open with the menu hidden, window
// closed, menu back. All cases run on one loaded menu, so a button that left it hidden or disabled
// would also upset the cases after it.
TEST_F(MainMenuTest, EachFeatureButtonOpensItsWindowWithTheMenuHiddenAndTheMenuComesBack) {
    const struct {
        const char* button;
        const char* feature;
        const char* values;  // the start values the window gets
    } cases[] = {
        {"pbEstMast", "fEstMastEx", ""},
        {"pbSerch", "fEstSrchEx", "Style=3"},
        {"pbPrint", "fEstPrnt", "Syubetu=2 Caller=true"},
        {"pbChirashi", "fAdvPrint", ""},
        {"pbCustMast", "fCustMast", "CustomerNumber="},
        {"pbCustList", "fCustSrch", "ConditionMode=false ContractMode=false"},
        {"pbSchedul", "fSchedular", "StartParameter="},
        {"pbAgent", "fAgentMastEx", ""},
        {"pbHPupld", "fHpWin", ""},
        {"pbDataMainte", "fDBDel", ""},
        {"pbDataAnalysis", "fAnalysis", ""},
        {"pbStepMail", "fStpScheduler", "Manager=true OwnerHandle=true"},
        {"pbTouMast", "fTouMast", "BukkenNo=0 TouNo=0 Mode=0 SQL="},
    };
    // Written before the load because the menu takes its kind from here: IniSyu=2 gives Syubetu()
    // 2, which then appears in each request and as "Syubetu=2" for the print window.
    writeIni(QStringLiteral("system\\SysDat.ini"), QStringLiteral("Initial"), QStringLiteral("IniSyu"), QStringLiteral("2"));
    mainMenuLinks().OutlookMode = [] { return 2; };  // the step-mail button is shown
    registerMenuWindows();
    loadMenu();
    ASSERT_EQ(menu->Syubetu(), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Cleared for each case: the window of the case before is closed and its pointer stale. A
        // click that opens nothing now stops at the ASSERT_NE instead of passing on old values.
        g_opened = nullptr;
        g_feature.clear();
        click(c.button);
        ASSERT_NE(g_opened, nullptr);
        EXPECT_EQ(g_feature, QString::fromLatin1(c.feature));
        EXPECT_EQ(g_values, QString::fromUtf8(c.values));
        EXPECT_TRUE(g_opened->isVisible());
        EXPECT_FALSE(menu->isVisible());
        // The menu is hidden but not left disabled, so it can be used as soon as it is shown
        // again.
        EXPECT_TRUE(menu->isEnabled());
        EXPECT_EQ(g_request.menu, menu);
        EXPECT_EQ(g_request.syubetu, 2);
        g_opened->close();
        // The menu returns some time after the close, not within it. Without this wait the next
        // case would click a menu that is still hidden.
        EXPECT_TRUE(waitFor([this] { return menu->isVisible(); }, 1000));
        EXPECT_TRUE(menu->isEnabled());
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// The mail window gets its paths, the shared customer list and the help page as start values. The
// chosen set shows in the folder: set 2 gives "mail2\", while the system folder and the user's
// SysMail.ini carry no set number.
TEST_F(MainMenuTest, MailerButtonHandsTheMailWindowTheSetsFoldersAndTheSharedCustomerList) {
    store.setSelectNumber(QStringLiteral("2"));
    mainMenuLinks().OutlookMode = [] { return 2; };
    // Filled with a descending order before the load, so that the DESC expected in OrderMode shows
    // the list was handed on as it stood and not reset on the way.
    CustListQuery.Sql = QStringLiteral("SELECT * FROM 顧客マスタ2 WHERE 顧客種別=0");
    CustListQuery.SortItem = QStringLiteral("氏名フリガナ,顧客番号");
    CustListQuery.SortMode = QStringLiteral("DESC");
    fMailMastRequest got;
    WindowRegistry::registerFactory<fMailMastRequest>([&](const FeatureRequest&, const fMailMastRequest& v) {
        // Copied, because the request is looked at after the click, when the reference may no
        // longer be valid.
        got = v;
        // With no window returned there is nothing for the menu to make room for, so it is
        // expected to stay visible.
        return nullptr;
    });
    loadMenu();
    click("pbKeltoMailer");
    const QString system = AppFolder() + QStringLiteral("system\\");
    EXPECT_EQ(got.SysFolderPath, system);
    EXPECT_EQ(got.SysMail, system + WindowsUserName() + QStringLiteral("SysMail.ini"));
    EXPECT_EQ(got.MailFolder, QStringLiteral("mail2\\"));
    EXPECT_EQ(got.CustSQL, CustListQuery.Sql);
    EXPECT_EQ(got.HelpFile, AppFolder() + QStringLiteral("help\\UsersManualQ5.pdf"));
    EXPECT_EQ(got.HelpPage, 430);
    EXPECT_TRUE(got.OrderMode.contains(QStringLiteral("DESC")));
    EXPECT_TRUE(menu->isVisible());
}

// A factory is tied to the start values it was registered with. Opening with a value type that the
// registered factory does not take throws std::logic_error, while opening by name alone works for
// a factory with values and gives it default ones.
TEST_F(MainMenuTest, AWindowOpenedWithOtherStartValuesThanItsFactoryTakesIsAProgrammingError) {
    WindowRegistry::registerFactory(QStringLiteral("fTouMast"), [](const FeatureRequest&) { return nullptr; });
    QWidget* window = nullptr;
    EXPECT_THROW(WindowRegistry::open(FeatureRequest{}, fTouMastRequest{}, window), std::logic_error);
    // Opened by name, a window with start values gets their defaults.
    fTouMastRequest got{.BukkenNo = 9};
    // Takes the place of the plain factory registered for the same window above. The variable
    // starts with BukkenNo 9, so the 0 expected below can only come from this factory having been
    // called with default values.
    WindowRegistry::registerFactory<fTouMastRequest>([&](const FeatureRequest&, const fTouMastRequest& v) {
        got = v;
        return nullptr;
    });
    EXPECT_TRUE(WindowRegistry::open(QStringLiteral("fTouMast"), FeatureRequest{}, window));
    EXPECT_EQ(got.BukkenNo, 0);
}

// No factory for the button's window is registered in this test. The menu must then neither hide
// nor stay disabled, as no window would ever bring it back; the note names the feature in
// Japanese.
TEST_F(MainMenuTest, AFeatureNotBuiltOpensNothingAndSaysSoInTheStatusBar) {
    loadMenu();
    click("pbAgent");
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(menu->statusNote().contains(QStringLiteral("業者マスタ")));
}

// Notes of commands that are not there, short and long, leave the menu as wide as it
// opened; the window's own minimum does not grow either.
TEST_F(MainMenuTest, StatusNotesNeverChangeTheMenusWidth) {
    loadMenu();
    // Lets the layout settle first; a width taken too early would differ from the later ones
    // without any note being the cause.
    QTest::qWait(50);
    const int width = menu->width();
    const int minimum = menu->minimumSizeHint().width();
    // Makes the launcher report failure, so commands that would start something end in a note too.
    launcher.succeed = false;
    const QStringList buttons{"pbEstMast", "pbSerch", "pbPrint", "pbChirashi", "pbCustMast",
                              "pbCustList", "pbSchedul", "pbAgent", "pbDataMainte", "pbTouMast"};
    // Twenty rounds over ten buttons press each one twice, so every note also follows a different
    // one.
    for (int i = 0; i < 20; ++i) {
        menu->ButtonClick(buttons[i % buttons.size()]);
        // True for i = 4, 9, 14 and 19. In these rounds the notice command runs after the button,
        // and its note is the one measured.
        if (i % 5 == 4)
            menu->InfoClick();  // no notice program: its own note
        QTest::qWait(10);
        SCOPED_TRACE(menu->statusNote().toStdString());
        ASSERT_FALSE(menu->statusNote().isEmpty());
        EXPECT_EQ(menu->width(), width);
        // The minimum may shrink but not grow: a larger one would let a long note push the window
        // wider at the next layout.
        EXPECT_LE(menu->minimumSizeHint().width(), minimum);
    }
}

// The search works on the base data, whose set number is empty. The number goes from "3" to empty
// at the click and back to "3" when the menu returns, so code running between the two sees the
// base set.
TEST_F(MainMenuTest, PropertySearchUsesTheBaseDataSetUntilTheMenuIsActiveAgain) {
    store.setSelectNumber(QStringLiteral("3"));
    registerMenuWindows();
    loadMenu();
    click("pbSerch");
    EXPECT_EQ(store.SelectNumber(), QString());
    g_opened->close();
    // The set number is put back when the menu returns, so reading it directly after the close
    // could still give the empty one.
    ASSERT_TRUE(waitFor([this] { return menu->isVisible(); }, 1000));
    EXPECT_EQ(store.SelectNumber(), QStringLiteral("3"));
}

// The button drops the filter and order left in the shared query and writes the plain ones for the
// chosen set: number 1 gives the table 顧客マスタ1. No factory is registered here, so the reset does
// not depend on a window opening.
TEST_F(MainMenuTest, CustomerListButtonResetsTheSharedCustomerList) {
    store.setSelectNumber(QStringLiteral("1"));
    CustListQuery.Sql = QStringLiteral("SELECT * FROM 顧客マスタ1 WHERE 氏名 LIKE '*'");
    CustListQuery.SortMode = QStringLiteral("DESC");
    loadMenu();
    click("pbCustList");
    EXPECT_EQ(CustListQuery.Sql, QStringLiteral("SELECT * FROM 顧客マスタ1 WHERE 顧客種別=0"));
    EXPECT_EQ(CustListQuery.SortItem, QStringLiteral("氏名フリガナ,顧客番号"));
    EXPECT_EQ(CustListQuery.SortMode, QStringLiteral("ASC"));
}

// With level 5 the menu disables the buttons themselves, whereas level 4 in the next test leaves
// them enabled and answers with a box.
TEST_F(MainMenuTest, PropertyOnlyUserKeepsOnlyTheRegistersAndTheExit) {
    store.level = 5;
    mainMenuLinks().OutlookMode = [] { return 2; };
    loadMenu();
    const QStringList enabled = {QStringLiteral("pbEstMast"), QStringLiteral("pbTouMast"), QStringLiteral("pbClose")};
    // Walks through the real buttons instead of a fixed list, so a button added later with a "pb"
    // name must be disabled for this user or entered in the list above. Tool buttons with other
    // names are passed over.
    for (QToolButton* b : menu->findChildren<QToolButton*>()) {
        if (!b->objectName().startsWith(QStringLiteral("pb")))
            continue;
        EXPECT_EQ(b->isEnabled(), enabled.contains(b->objectName())) << b->objectName().toStdString();
    }
    const QStringList disabledTools = {"ID_Tool_MailSet", "ID_Tool_TemplateModelSet", "ID_Tool_OwnerPassWord",
                                       "ID_Tool_PasWord", "ID_Tool_Management", "ID_Tool_LogDisp",
                                       "ID_Tool_Evaluation", "ID_Tool_Localinfo"};
    for (const QString& id : disabledTools)
        EXPECT_FALSE(menu->tool(id)->isEnabled()) << id.toStdString();
    for (const char* id : {"ID_File_Close", "ID_Tool_EnvironmentSet", "ID_Tool_CsvPassWord", "ID_Help_Manual",
                           "ID_Help_Version", "ID_Help_Online_Kelto"})
        EXPECT_TRUE(menu->tool(QString::fromLatin1(id))->isEnabled()) << id;
    // A disabled button keeps its picture under the pointer.
    QToolButton* serch = menu->button(QStringLiteral("pbSerch"));
    // An icon's cache key changes when another picture is set, so equal keys before and after the
    // pointer enters mean that the picture was left alone.
    const qint64 picture = serch->icon().cacheKey();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(static_cast<QObject*>(serch), &enter);
    EXPECT_EQ(serch->icon().cacheKey(), picture);
    // Nothing comes back on the next activation.
    store.level = 1;
    // The level is now 1, yet the buttons stay as the load set them: an activation does not work
    // out these rights again.
    menu->Activate();
    EXPECT_FALSE(menu->button(QStringLiteral("pbSerch"))->isEnabled());
}

// The commands stay available to a level 4 user and are refused when chosen. The prompt is the
// same for all of them, so the title is what tells the user which command was meant.
TEST_F(MainMenuTest, UserWithoutFormRightIsRefusedWithTheTitleOfTheCommand) {
    store.level = 4;
    registerWindow(QStringLiteral("fHpWin"));
    loadMenu();
    const struct {
        bool button;
        const char* name;
        const char* title;
    } cases[] = {
        {true, "pbHPupld", "ＨＰアップロード"},
        {true, "pbDinamicHP", "動的ＨＰ"},
        {false, "ID_Tool_PasWord", "パスワード"},
        {false, "ID_Tool_OwnerPassWord", "オーナーパスワード"},
        {false, "ID_Tool_CsvPassWord", "CSVパスワード"},
        {false, "ID_Tool_LogDisp", "ログ表示"},
        {false, "ID_Tool_Management", "ユーザー管理"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        g_opened = nullptr;
        // The flag in the table selects the way in: picture buttons are clicked, the others are
        // chosen as menu tools.
        if (c.button)
            click(c.name);
        else
            choose(c.name);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("選択する権限がありません。"));
        EXPECT_EQ(boxes[0].title, QString::fromUtf8(c.title));
        // The mask keeps the icon part of the box style and drops the button part in the low four
        // bits, so the check holds whichever buttons the box offers.
        EXPECT_EQ(boxes[0].buttons & 0xF0, MsgBox::vbCritical);
        EXPECT_EQ(g_opened, nullptr);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(menu->isEnabled());
    }
    // Checked once for all cases; it matters for pbDinamicHP, which starts a program rather than
    // opening a window.
    EXPECT_TRUE(launcher.started.isEmpty());
}

// The lock is looked at before the password is asked, so a user who can't get in anyway is not
// made to type it. The refusal must also leave the other user's entry as it is.
TEST_F(MainMenuTest, EnvironmentSettingsUnderAnotherUsersLockShowTheLockMessageAndAskNoPassword) {
    int passwordAsks = 0;
    mainMenuLinks().PasswordShowInput = [&](int) {
        ++passwordAsks;
        return true;
    };
    // A lock is an entry in the protect file: the key names the locked window, the value is the
    // name of the user who holds it.
    writeIni(QStringLiteral("system\\protect"), QStringLiteral("protect"), QStringLiteral("Environment"),
             QStringLiteral("someone_else"));
    loadMenu();
    choose("ID_Tool_EnvironmentSet");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("現在、他のユーザーが編集しているため開けません。\r\n"
                                              "しばらく時間をおいてから再度、開いてください。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("環境設定"));
    EXPECT_EQ(passwordAsks, 0);
    EXPECT_EQ(readIni(QStringLiteral("system\\protect"), QStringLiteral("protect"), QStringLiteral("Environment")),
              QStringLiteral("someone_else"));
}

// Follows the lock entry through a refused password and then an accepted one, using the same
// command both times.
TEST_F(MainMenuTest, EnvironmentSettingsKeepTheLockOnlyWhileTheWindowHasIt) {
    bool passwordOk = false;
    // Captured by reference, so the answer can change between the two commands without setting the
    // link again.
    mainMenuLinks().PasswordShowInput = [&](int) { return passwordOk; };
    loadMenu();
    const QString protect = QStringLiteral("system\\protect");
    // A wrong password leaves no lock behind.
    choose("ID_Tool_EnvironmentSet");
    EXPECT_EQ(readIni(protect, QStringLiteral("protect"), QStringLiteral("Environment")), QStringLiteral("<none>"));
    // The settings window gets the lock.
    passwordOk = true;
    QString holderWhileOpen;
    WindowRegistry::registerFactory(QStringLiteral("fInfoWinEx"), [&](const FeatureRequest&) {
        // Read inside the factory, at the very moment of opening: the lock must already be held
        // under the Windows user's name before the settings window can do anything.
        holderWhileOpen = readIni(protect, QStringLiteral("protect"), QStringLiteral("Environment"));
        return nullptr;
    });
    choose("ID_Tool_EnvironmentSet");
    EXPECT_EQ(holderWhileOpen, WindowsUserName());
    EXPECT_TRUE(boxes.isEmpty());
}

// A switch runs in a fixed order: the store's choice sets the new number, then the settings of
// that set are reloaded, then the shared customer list points at its table. With set 2 the list
// reads from 顧客マスタ2.
TEST_F(MainMenuTest, DataSetSwitchReloadsTheSetsSettingsAndKeepsTheCaption) {
    int reloads = 0;
    QString chosen = QStringLiteral("2");
    MainMenuLinks& l = mainMenuLinks();
    store.choose = [&](int mode, bool& kept) {
        EXPECT_EQ(mode, 1);
        // An empty choice plays the user's cancel: kept tells the menu that the set stays, and no
        // reload may follow.
        if (chosen.isEmpty()) {
            kept = true;
            return;
        }
        store.setSelectNumber(chosen);
    };
    l.ReloadDataSetSettings = [&] {
        ++reloads;
        // Checked within the reload, because reloading before the new number is set would fetch
        // the old set's settings and still count as one reload.
        EXPECT_EQ(store.SelectNumber(), QStringLiteral("2"));
    };
    // This caption function would add the set, giving " [顧客データ2]" after the switch. The plain
    // title expected below shows that the menu does not take its caption from here.
    store.caption = [this](const QString& c) { return c + QStringLiteral(" [顧客データ") + store.SelectNumber() + u']'; };
    loadMenu();
    click("pbCustSelect");
    EXPECT_EQ(reloads, 1);
    // The menu's caption is its own plain one, as at the load, whichever set is chosen.
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("メインメニュー"));
    EXPECT_EQ(CustListQuery.Sql, QStringLiteral("SELECT * FROM 顧客マスタ2 WHERE 顧客種別=0"));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isEnabled());
    // Cancelling the choice reloads nothing.
    chosen.clear();
    click("pbCustSelect");
    EXPECT_EQ(reloads, 1);
}

// While a locked command's window is open the menu shows the hourglass, the window the
// command opened its normal pointer; the unlock takes the hourglass away again.
TEST_F(MainMenuTest, TheLockedMenusHourglassIsTheMenusOwn) {
    // Starts as true so that the test fails if the choice is never reached, and not only if an
    // override cursor is set.
    bool overridden = true;
    QList<Qt::CursorShape> shown;  // the disabled menu's pointer, at the lock and after a move over it
    store.choose = [&](int, bool& kept) {
        overridden = QApplication::overrideCursor() != nullptr;
        shown << menu->windowHandle()->cursor().shape();
        auto* button = menu->findChild<QToolButton*>(QStringLiteral("pbEstMast"));
        // Moving over a child button could bring in another pointer, so the shape is read a second
        // time after the move has been processed.
        QTest::mouseMove(button, button->rect().center());
        QApplication::processEvents();
        shown << menu->windowHandle()->cursor().shape();
        // Reported as kept, so no reload of another set mixes into what is checked after the
        // unlock.
        kept = true;
    };
    loadMenu();
    menu->show();
    // The pointer is read from the native window, which has to be on the screen for the mouse move
    // to reach it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    click("pbCustSelect");
    EXPECT_FALSE(overridden);
    // Two entries also mean that the choice ran exactly once.
    EXPECT_EQ(shown, (QList<Qt::CursorShape>{Qt::WaitCursor, Qt::WaitCursor}));
    EXPECT_EQ(menu->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(menu->windowHandle()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The dynamic site program starts under the locked menu, which stays.
TEST_F(MainMenuTest, TheDynamicSiteProgramStartsUnderTheLock) {
    struct Watching : FakeLauncher {
        fMainMnu* menu = nullptr;
        QList<bool> enabledAtStart;
        qint64 startProgram(const QString& program, const QStringList& arguments, const QString& folder) override {
            // Taken at the moment of the start, before the call is passed on; after the click the
            // menu is enabled again and the lock could no longer be seen.
            enabledAtStart << menu->isEnabled();
            return FakeLauncher::startProgram(program, arguments, folder);
        }
    } watching;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/q5_dynamichp");
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Has to be set before the click, because startProgram reads the menu through this pointer.
    watching.menu = loadMenu();
    click("pbDinamicHP");
    QFile::remove(program);
    EXPECT_EQ(watching.enabledAtStart, QList<bool>{false});
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(menu->isVisible());
    // The local launcher ends with this test, so the fixture's own one is made the current
    // instance again.
    Launcher::setInstance(&launcher);
}

// The task window belongs to a data set: loading opens the first, and a switch opens a second with
// the new set's paths. Number 4 shows up in the path as SysDat4.ini.
TEST_F(MainMenuTest, DataSetSwitchRestartsTheTaskWindowOfTheNewSet) {
    int tasks = 0;
    QString lastSysDat;
    WindowRegistry::registerFactory<fTaskRequest>([&](const FeatureRequest&, const fTaskRequest& paths) {
        ++tasks;
        lastSysDat = paths.SysDat;
        auto* w = new BusyTask;
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    // Leaves kept untouched, so the menu treats the choice as a real change of the set.
    store.choose = [this](int, bool&) { store.setSelectNumber(QStringLiteral("4")); };
    loadMenu();
    EXPECT_EQ(tasks, 1);
    click("pbCustSelect");
    EXPECT_EQ(tasks, 2);
    EXPECT_EQ(lastSysDat, AppFolder() + QStringLiteral("system\\SysDat4.ini"));
}

// The busy check stands in front of the exit question: while the task reports status 1 the user
// gets the busy box, the exit box is not shown and the menu stays loaded.
TEST_F(MainMenuTest, ClosingWhileTheTaskWindowIsBusyIsRefused) {
    BusyTask* task = nullptr;
    WindowRegistry::registerFactory<fTaskRequest>([&](const FeatureRequest&, const fTaskRequest&) {
        // Not set to delete itself on close, as the test reads it through this pointer and deletes
        // it at the end, after the menu has unloaded.
        task = new BusyTask;
        return task;
    });
    loadMenu();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->checks, 1);
    task->status = 1;
    click("pbClose");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("スケジュールまたはメールが処理中です。\r\nしばらくしてから再度行って下さい。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("タスク処理中"));
    EXPECT_EQ(exitBoxes, 0);
    EXPECT_FALSE(menu->isUnloaded());
    // The title bar's close is refused the same way (its questions come once the close
    // has been refused).
    menu->close();
    // The title bar's close asks its questions later, from the event loop, so the second box is
    // there only after the events have been processed.
    QApplication::processEvents();
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_FALSE(menu->isUnloaded());
    // The download path ends the program without the busy check.
    choose("ID_Help_Online_Download");
    EXPECT_EQ(exitBoxes, 1);
    EXPECT_TRUE(menu->isUnloaded());
    delete task;
}

// The logout record belongs to the shutdown itself: with the exit refused, nothing may be in the
// log yet.
TEST_F(MainMenuTest, CancelInTheExitBoxKeepsTheProgramRunning) {
    exitAnswer = false;
    loadMenu();
    choose("ID_File_Close");
    EXPECT_EQ(exitBoxes, 1);
    EXPECT_FALSE(menu->isUnloaded());
    EXPECT_TRUE(logRecords.isEmpty());
}

TEST_F(MainMenuTest, ShutDownSavesPositionKindWindowStatesAndLogsOut) {
    // Notes the path and then does the real writing, since the test also reads the Version entry
    // from the file that this produces.
    mainMenuLinks().WriteWindowStates = [this](const QString& path) {
        winDatWrites << path;
        KtFile::WriteWindowStates(path);
    };
    loadMenu();
    menu->setSyubetu(1);
    menu->move(40, 60);
    auto* other = new QWidget;
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();
    // Turns null when the widget is deleted. The window deletes itself on close, so this shows
    // that the shutdown closed the program's other windows too.
    QPointer<QWidget> watch = other;
    click("pbClose");
    ASSERT_TRUE(menu->isUnloaded());
    EXPECT_EQ(readIni(QStringLiteral("system\\SysDat.ini"), QStringLiteral("Initial"), QStringLiteral("IniSyu")), QStringLiteral("1"));
    EXPECT_EQ(readIni(QStringLiteral("system\\SysDat.ini"), QStringLiteral("Window"), QStringLiteral("WinX")),
              QString::number(menu->pos().x() * TwipsPerPixel));
    EXPECT_EQ(winDatWrites, QStringList{AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("WinDat.ini")});
    EXPECT_EQ(readIni(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("WinDat.ini"),
                      QStringLiteral("INFORMATION"), QStringLiteral("Version")),
              QStringLiteral("V6"));
    EXPECT_EQ(logRecords, QStringList{QStringLiteral("LogOut|--------------------")});
    QApplication::processEvents();
    EXPECT_TRUE(watch.isNull());
}

// The mode is asked again at each activation, not just at the load: 0 hides both buttons, 2 shows
// them, and the step mail manager gets the same value.
TEST_F(MainMenuTest, MailerButtonsFollowTheMailerModeAtEachActivation) {
    int mode = 0;
    mainMenuLinks().OutlookMode = [&] { return mode; };
    loadMenu();
    // Asks whether the button would show if the menu did, so the answer does not depend on the
    // menu itself being on the screen.
    EXPECT_FALSE(menu->button(QStringLiteral("pbKeltoMailer"))->isVisibleTo(menu));
    EXPECT_FALSE(menu->button(QStringLiteral("pbStepMail"))->isVisibleTo(menu));
    mode = 2;
    menu->Activate();
    EXPECT_TRUE(menu->button(QStringLiteral("pbKeltoMailer"))->isVisibleTo(menu));
    EXPECT_TRUE(menu->button(QStringLiteral("pbStepMail"))->isVisibleTo(menu));
    EXPECT_EQ(menu->StepmailManager().OutlookMode(), 2);
}

// The menu's Activate runs when another window of the program gives the activation back,
// not when the user comes back from another program.
TEST_F(MainMenuTest, TheActivateStepsRunWhenAnotherWindowGivesTheActivationBack) {
    int mode = 0;
    mainMenuLinks().OutlookMode = [&] { return mode; };
    loadMenu();
    menu->show();
    menu->activateWindow();
    // Both round trips start from an active menu; without it there would be no activation to give
    // away and get back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    QToolButton* mailer = menu->button(QStringLiteral("pbKeltoMailer"));
    ASSERT_FALSE(mailer->isVisibleTo(menu));
    mode = 2;
    // The mode has already changed here, so a hidden button means that the activation steps did
    // not run for this return.
    ActivationRoundTrip::throughAnotherProgram(menu);
    EXPECT_FALSE(mailer->isVisibleTo(menu));
    ActivationRoundTrip::throughAnotherWindow(menu);
    EXPECT_TRUE(mailer->isVisibleTo(menu));
}

TEST_F(MainMenuTest, StatusBarShowsUserAndAuthority) {
    loadMenu();
    EXPECT_EQ(menu->panelText(1), QStringLiteral("Name：山田太郎"));
    EXPECT_EQ(menu->panelText(2), QStringLiteral("Auth：管理者"));
    EXPECT_EQ(menu->tool(QStringLiteral("ID_File_Close"))->text(), QStringLiteral("＠kelto-Tavlenの終了(&C)"));
}

// Tells the pictures apart by their cache keys: entering changes the key, leaving brings the first
// one back. An unknown picture name set in between keeps the current picture and does not blank
// the button.
TEST_F(MainMenuTest, HoverSwapsThePictureAndAMissingKeyLeavesIt) {
    loadMenu();
    QToolButton* b = menu->button(QStringLiteral("pbEstMast"));
    const qint64 away = b->icon().cacheKey();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(b, &enter);
    const qint64 over = b->icon().cacheKey();
    EXPECT_NE(over, away);
    menu->SetButtonPicture(b, QStringLiteral("存在しないA"));
    EXPECT_EQ(b->icon().cacheKey(), over);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b, &leave);
    EXPECT_EQ(b->icon().cacheKey(), away);
}

TEST_F(MainMenuTest, OnlineToolsLogTheActionAndOpenOnlyWebAddresses) {
    loadMenu();
    choose("ID_Help_Online_Technique");
    // The record holds the command first and its group after the bar.
    EXPECT_EQ(logRecords, QStringList{QStringLiteral("テクニック集|＠keltoオンライン")});
    ASSERT_EQ(launcher.urls.size(), 1);
    EXPECT_EQ(launcher.urls[0].scheme(), QStringLiteral("https"));
    // A file address is no web address, so the launcher must not be called and the count stays at
    // the 1 from the command before.
    writeIni(QStringLiteral("system\\SysProduct.ini"), QStringLiteral("Product"), QStringLiteral("RemoteUrl"),
             QStringLiteral("file:///etc/passwd"));
    choose("ID_Help_Online_Remote");
    EXPECT_EQ(launcher.urls.size(), 1);
}

// The same command runs twice on one menu, without and then with the file, so the file is looked
// for at each choice. An empty file is enough: it is handed to the launcher by its path.
TEST_F(MainMenuTest, MissingManualIsReported) {
    loadMenu();
    choose("ID_Help_Manual");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("ユーザーズマニュアルが見つかりません。"));
    QDir().mkpath(app.path(QStringLiteral("help")));
    QFile f(app.path(QStringLiteral("help\\UsersManualQ5.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    choose("ID_Help_Manual");
    EXPECT_EQ(launcher.documents, QStringList{app.path(QStringLiteral("help\\UsersManualQ5.pdf"))});
}

// Level 2 is refused with a box. After the change to 1 the command goes through without a new
// load, so it reads the level when it is chosen, unlike the button states, which are fixed at the
// load.
TEST_F(MainMenuTest, UserManagementNeedsAnAdministratorAndReleasesTheLockWhenNotConfirmed) {
    store.level = 2;
    loadMenu();
    choose("ID_Tool_Management");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("ユーザー管理"));
    store.level = 1;
    boxes.clear();
    // The dialog's -1 counts as not confirmed. The lock entry must be gone afterwards, or the user
    // management would stay shut for others although nobody has it open.
    mainMenuLinks().AdminPasswordDialog = [] { return -1; };
    choose("ID_Tool_Management");
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(readIni(QStringLiteral("system\\protect"), QStringLiteral("protect"), QStringLiteral("Management")),
              QStringLiteral("<none>"));
}

// No notice program is installed for this test, so a click on the label ends in a status bar note
// and nothing is started.
TEST_F(MainMenuTest, NoticeLabelStartsOnlyAnInstalledNoticeProgram) {
    loadMenu();
    QTest::mouseClick(menu->findChild<QLabel*>(QStringLiteral("lbInfo")), Qt::LeftButton);
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_FALSE(menu->statusNote().isEmpty());
}

// Only a click on the notice label tries to start the program (here: its note, as none is
// installed); the gestures that are no click leave the status bar as it was.
TEST_F(MainMenuTest, NoticeLabelActsOnAClickOnly) {
    loadMenu();
    auto* info = menu->findChild<QLabel*>(QStringLiteral("lbInfo"));
    // The gestures that are no click go first. A note stays in the status bar for a while, so
    // after a real click the check for an empty note would fail whatever the next gesture did.
    for (const bool click : {false, true})
        for (const ClickGesture& g : clickGestures()) {
            if (g.isClick != click)
                continue;
            SCOPED_TRACE(g.name);
            g.perform(info);
            EXPECT_EQ(menu->statusNote().isEmpty(), !click);
        }
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(MainMenuTest, FailingStepMailOperationLeavesOnlyAWarning) {
    loadMenu();
    // Without a user name the step mail operations fail, which is the failure this test needs.
    menu->StepmailManager().setUserName(QString());
    const QString log = app.path(QStringLiteral("warn.log"));
    // The logger is shared by the whole program, so its path, level and output switch are changed
    // only for the three calls and then set back by ConfigureGlobalLogger().
    Logger().setOutputPath(log);
    Logger().setOutputLevel(cLogger2::Warn);
    Logger().setAllowOutput(true);
    EXPECT_NO_THROW(menu->StepmailStartup());
    EXPECT_NO_THROW(menu->StepmailPause());
    EXPECT_NO_THROW(menu->StepmailRestart());
    ConfigureGlobalLogger();
    EXPECT_TRUE(boxes.isEmpty());
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log is written in code page 932, so it is decoded before the search for text with
    // Japanese brackets.
    const QString text = TextCodec::fromCp932(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("【WARN】StepmailStartup"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("【Err.Number】17"))) << text.toStdString();
}

TEST_F(MainMenuTest, KindLeftByThePropertyRegisterIsTheKindTheListPrintingOpensWith) {
    WindowRegistry::registerFactory(QStringLiteral("fEstMastEx"), [](const FeatureRequest& r) {
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        // Sets the kind as the window's last act, when it is destroyed. The menu must use this
        // value at the next click and not the one it had when it opened the register.
        QObject::connect(w, &QObject::destroyed, [] { fMainMnu::instance()->setSyubetu(2); });
        w->show();
        g_opened = w;
        return w;
    });
    registerWindow<fEstPrntRequest>([](const fEstPrntRequest& v) { return QStringLiteral("Syubetu=%1").arg(v.Syubetu); });
    loadMenu();
    click("pbEstMast");
    g_opened->close();
    // Gives the closed window time to be deleted and the menu time to return, so the kind is set
    // before printing is clicked.
    ASSERT_TRUE(waitFor([this] { return menu->isVisible(); }, 1000));
    click("pbPrint");
    // The kind travels two ways, in the general request and in the window's own start values, and
    // both must carry the new 2.
    EXPECT_EQ(g_request.syubetu, 2);
    EXPECT_EQ(g_values, QStringLiteral("Syubetu=2"));
}

// Without a browser the launcher reports failure: the menu says so in its status bar.
// The note stays inside the window left of the panels; one too long for the room is cut
// with "…" and shows whole as its tooltip.
TEST_F(MainMenuTest, AWebPageThatCannotBeOpenedIsReportedInTheStatusBarAndWholeInItsTooltip) {
    loadMenu();
    launcher.succeed = false;
    const QString url = QStringLiteral("https://www.example.com/support/technique/index.html?from=menu");
    // Written after the load and still used by the command, so the address is read from the file
    // when the page is asked for.
    writeIni(QStringLiteral("system\\SysProduct.ini"), QStringLiteral("Product"), QStringLiteral("TechniqueUrl"), url);
    menu->ToolbarCommand(QStringLiteral("ID_Help_Online_Technique"));
    ASSERT_EQ(launcher.urls.size(), 1);
    EXPECT_EQ(menu->statusNote(), QStringLiteral("ブラウザを起動できないため、Webページを開けませんでした。（") + url + u'）');

    // Both entries are made before the loop starts: the first is the page note now showing, the
    // empty one only marks the second pass, which brings up another note.
    for (const QString& expected : {menu->statusNote(), QString()}) {
        if (expected.isEmpty()) {  // a feature that is not there: another note
            menu->ButtonClick(QStringLiteral("pbAgent"));
            ASSERT_TRUE(menu->statusNote().contains(QStringLiteral("業者マスタ")));
        }
        QTest::qWait(50);
        auto* note = menu->findChild<QLabel*>(QStringLiteral("lbStatusNote"));
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->isVisible());
        const QString full = menu->statusNote();
        // Whether a note fits depends on the fonts, so both outcomes are allowed here: a cut text
        // needs the whole one as its tooltip, an uncut text needs none.
        if (note->text() != full) {
            EXPECT_TRUE(note->text().endsWith(QChar(0x2026))) << note->text().toStdString();
            // Without its last character, the "…", the shown text must be the beginning of the
            // note: "abc…" would be right for "abcdef".
            EXPECT_TRUE(full.startsWith(note->text().chopped(1)));
            EXPECT_EQ(note->toolTip(), full);
        } else {
            EXPECT_TRUE(note->toolTip().isEmpty());
        }
        // Measures the text in the label's own font. If the label were narrower, the end would be
        // clipped without a "…" to show it.
        EXPECT_GE(note->contentsRect().width(), note->fontMetrics().horizontalAdvance(note->text()))
            << "window " << menu->width() << ", status bar " << menu->statusBar()->width();
        const QRect inWindow(note->mapTo(menu, QPoint(0, 0)), note->size());
        EXPECT_TRUE(menu->rect().contains(inWindow)) << inWindow.right() << " > " << menu->width();
        // The note stands in the panels' place.
        EXPECT_FALSE(menu->findChild<QLabel*>(QStringLiteral("Panel(1)"))->isVisible());
        EXPECT_FALSE(menu->findChild<QLabel*>(QStringLiteral("Panel(2)"))->isVisible());
    }
    // The long page note did not fit the menu's width.
    menu->ToolbarCommand(QStringLiteral("ID_Help_Online_Technique"));
    QTest::qWait(50);
    // Checked without the choice above: this note is taken as too long for the menu, so the
    // cutting itself gets tested whatever the loop met.
    EXPECT_EQ(menu->findChild<QLabel*>(QStringLiteral("lbStatusNote"))->toolTip(), menu->statusNote());

    // The exit box follows the download page, also one that did not open.
    menu->ToolbarCommand(QStringLiteral("ID_Help_Online_Download"));
    EXPECT_EQ(exitBoxes, 1);
    launcher.succeed = true;
    menu->ToolbarCommand(QStringLiteral("ID_Help_Online_Download"));
    EXPECT_EQ(exitBoxes, 2);
}

// Uses the program's real factories in place of the recording ones, so the scheduler that opens is
// the real window.
TEST_F(MainMenuTest, StepMailButtonOpensTheSchedulerWithTheMenusDeliveryManager) {
    mainMenuLinks().OutlookMode = [] { return 2; };
    FeatureWindows::registerAll();
    loadMenu();
    click("pbStepMail");
    // Found among the menu's children, as the scheduler is opened with the menu as its parent.
    auto* scheduler = menu->findChild<fStpScheduler*>();
    ASSERT_NE(scheduler, nullptr);
    EXPECT_TRUE(scheduler->isVisible());
    EXPECT_FALSE(menu->isVisible());
    // Compares addresses: the scheduler must work on the menu's own manager, since a second one
    // would keep a state of its own.
    EXPECT_EQ(scheduler->Manager(), &menu->StepmailManager());
    EXPECT_EQ(scheduler->OwnerHandle(), menu);
    EXPECT_TRUE(scheduler->StatusPanelText(2).startsWith(QStringLiteral("配信ユーザー：")));
    scheduler->pbClose_Click();
    EXPECT_TRUE(waitFor([this] { return menu->isVisible(); }, 1000));
}

// A feature window that hides itself while a child window of its own is open is still
// working: the menu stays hidden behind it and returns only once the feature ends,
// whichever way it ends.
TEST_F(MainMenuTest, AFeatureHiddenForItsChildKeepsTheMenuHiddenUntilTheFeatureEnds) {
    enum class End { CloseAndDelete, CloseOnly, Delete };
    // Each way of ending gets a newly loaded menu, so what one leaves behind can't help the next.
    for (End end : {End::CloseAndDelete, End::CloseOnly, End::Delete}) {
        SCOPED_TRACE(int(end));
        registerWindow(QStringLiteral("fEstMastEx"));
        loadMenu();
        click("pbEstMast");
        QPointer<QWidget> feature = g_opened;
        ASSERT_NE(feature, nullptr);
        // CloseOnly needs the flag off, so that the window still exists after its close and the
        // menu has to notice the closing itself and not the deletion.
        feature->setAttribute(Qt::WA_DeleteOnClose, end == End::CloseAndDelete);
        ASSERT_FALSE(menu->isVisible());

        for (int round = 0; round < 2; ++round) {  // the same feature opens a child twice
            auto* child = new QWidget;
            child->setAttribute(Qt::WA_DeleteOnClose);
            // The feature is also the receiver, so the connection goes away with it and show() is
            // not called on a deleted window.
            QObject::connect(child, &QObject::destroyed, feature, [feature] { feature->show(); });
            feature->hide();
            child->show();
            // Long enough for a menu that mistakes hiding for ending to come back, which the next
            // check would then see.
            QTest::qWait(60);
            EXPECT_FALSE(menu->isVisible());
            child->close();
            QTest::qWait(60);
            EXPECT_TRUE(feature->isVisible());
            EXPECT_FALSE(menu->isVisible());
        }

        if (end == End::Delete)
            delete feature.data();
        else
            feature->close();
        EXPECT_TRUE(waitFor([this] { return menu->isVisible(); }, 1000));
        // Frees the window that CloseOnly leaves alive. If it is already gone the pointer is null,
        // and deleting null does nothing.
        delete feature.data();
        menu->Unload();
        delete menu;
        // Cleared because the pointer belongs to the fixture, which would otherwise hold a deleted
        // menu until the next load.
        menu = nullptr;
        WindowRegistry::unregisterFactory(QStringLiteral("fEstMastEx"));
    }
}

TEST_F(MainMenuTest, TheSchedulerHiddenForItsScenarioListComesBackInFrontOfTheHiddenMenu) {
    mainMenuLinks().OutlookMode = [] { return 2; };
    FeatureWindows::registerAll();
    loadMenu();
    click("pbStepMail");
    auto* scheduler = menu->findChild<fStpScheduler*>();
    ASSERT_NE(scheduler, nullptr);
    scheduler->pbScenario_Click();
    QWidget* list = nullptr;
    // The list has no pointer to the test, so it is picked by class name among the visible
    // top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QLatin1String(w->metaObject()->className()) == u"fStpScenario" && w->isVisible())
            list = w;
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(scheduler->isVisible());
    QTest::qWait(60);
    EXPECT_FALSE(menu->isVisible());
    // The list is the only window on the screen when it closes: the program runs on,
    // in its own event loop as it does for the office.
    QPointer<fStpScheduler> kept = scheduler;
    QTimer::singleShot(0, list, [list] { list->close(); });
    // The exit code tells who ended the loop: 7 comes from this timer, while a quit caused by the
    // closing list would return 0 before it.
    QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QCoreApplication::exec(), 7);
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(scheduler->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(exitBoxes, 0);
    scheduler->pbClose_Click();
    EXPECT_TRUE(waitFor([this] { return menu->isVisible(); }, 1000));
    // The switch is off while the menu is hidden and on again once it is back, so that closing the
    // menu can end the program.
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
}

// The status bar's two panels are each half the window wide with centred texts; a note
// takes their place until it is cleared, then they come back.
TEST_F(MainMenuTest, TheTwoStatusPanelsShareTheWindowsWidthAndANoteStandsInTheirPlaceForAWhile) {
    loadMenu();
    QTest::qWait(50);
    auto* panel1 = menu->findChild<QLabel*>(QStringLiteral("Panel(1)"));
    auto* panel2 = menu->findChild<QLabel*>(QStringLiteral("Panel(2)"));
    ASSERT_NE(panel1, nullptr);
    ASSERT_NE(panel2, nullptr);
    // Called before and after the resize and once more after the note has gone. An ASSERT in here
    // leaves only this lambda; the test itself goes on.
    const auto checkHalves = [&] {
        ASSERT_TRUE(panel1->isVisible());
        ASSERT_TRUE(panel2->isVisible());
        // Leaves room for rounding: an odd width can't be halved evenly, as 801 gives 400 and 401.
        EXPECT_LE(std::abs(panel1->width() - panel2->width()), 2);
        EXPECT_LE(std::abs(panel1->width() - menu->width() / 2), 24) << panel1->width() << " of " << menu->width();
        EXPECT_LT(panel1->mapTo(menu, QPoint(0, 0)).x(), panel2->mapTo(menu, QPoint(0, 0)).x());
        EXPECT_EQ(panel1->alignment(), Qt::AlignCenter);
        EXPECT_EQ(panel2->alignment(), Qt::AlignCenter);
    };
    checkHalves();
    EXPECT_EQ(panel1->text(), QStringLiteral("Name：山田太郎"));
    // The extra 200 must go to both panels, about 100 each; if one took it all, the halves check
    // would fail.
    menu->resize(menu->width() + 200, menu->height());
    QTest::qWait(50);
    checkHalves();

    launcher.succeed = false;
    menu->ButtonClick(QStringLiteral("pbAgent"));
    QTest::qWait(20);
    auto* note = menu->findChild<QLabel*>(QStringLiteral("lbStatusNote"));
    ASSERT_FALSE(menu->statusNote().isEmpty());
    EXPECT_TRUE(note->isVisible());
    EXPECT_FALSE(panel1->isVisible());
    QTimer* timer = menu->timer(QStringLiteral("tmStatusNote"));
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isActive());
    // Restarts the running timer with 1 ms, so the test sees the note cleared without waiting for
    // its usual time.
    timer->start(1);
    ASSERT_TRUE(waitFor([note] { return !note->isVisible(); }, 2000));
    QTest::qWait(20);
    checkHalves();
    EXPECT_EQ(panel2->text(), QStringLiteral("Auth：管理者"));
}

namespace {

// The menu hidden by a plain hide() (the map check does so before it starts its tool): an
// owner-less box that is then the only window closes through its close box, and the program
// goes on; shown again, the menu is the program's last window once more.
TEST_F(MainMenuTest, AHiddenMenuHoldsTheProgramWhenTheLastBoxCloses) {
    loadMenu();
    ASSERT_TRUE(waitFor([this] { return menu->isVisible(); }, 1000));
    menu->hide();
    // Hiding the menu has to turn this off, or Qt would end the program when the box closes as the
    // last visible window.
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    // Takes the fixture's handler away, so the real dialog opens and can be closed through its
    // close box.
    MsgBox::setHandler({});
    bool boxClosed = false;
    // Looks for the modal box every 10 ms and asks again while none is there, at most 200 more
    // times, about two seconds. It is a std::function so that it can call itself, and tries is
    // captured by value because the parameter is gone when the timer fires.
    std::function<void(int)> closeBox = [&](int tries) {
        QTimer::singleShot(10, qApp, [&, tries] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                if (tries > 0)
                    closeBox(tries - 1);
                return;
            }
            TestWindows::pressCloseBox(box);
            boxClosed = !box->isVisible();
        });
    };
    // The closer is started first, because show() returns only after the box is closed; its timers
    // run in the box's own event loop. The exit timer is set after that, so 7 is reached only if
    // the program is still running 300 ms later.
    QTimer::singleShot(0, qApp, [&] {
        closeBox(200);
        MsgBox::show(QStringLiteral("PAOCX_setter.exeが見つかりません。"), MsgBox::vbOKOnly | MsgBox::vbCritical);
        QTimer::singleShot(300, qApp, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(QCoreApplication::exec(), 7) << "the program ended with the box";
    EXPECT_TRUE(boxClosed);
    EXPECT_FALSE(menu->isUnloaded());
    menu->show();
    // The menu is visible again and counts as the last window, so closing it may end the program
    // as before.
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
}

} // namespace
