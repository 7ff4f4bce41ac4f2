/*
 * Drives the main menu through its button and toolbar entry points and checks what comes out: the
 * window opened, the message boxes, the ini files, the log records and the calls to the launcher.
 * A test sets up the user level, the hooks in mainMenuLinks() and any window factories, mostly
 * before loadMenu(), because loading already uses several of them. Feature windows are plain
 * widgets registered in WindowRegistry under the feature's name, and the menu finds them through
 * that name when a command runs. The factories report back through two file-scope variables, one
 * for the window and one for the request, so a test that expects nothing to open clears the window
 * pointer first.
 */
#include "MainMenuFixture.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

#include "core/mainmenu/ITaskWindow.h"
#include "core/config/KtFile.h"
#include "core/startup/KtMain.h"
#include "core/mainmenu/SharedGlobals.h"
#include "stepmail/cStepmailManager.h"

namespace {

// Pairs a button's object name with the feature name its window factory is registered under. Both
// are plain ASCII and go through fromLatin1().
struct FeatureCase {
    const char* button;
    const char* feature;
};

// Registers a factory that opens a plain window and remembers what it was asked.
QWidget* g_opened = nullptr;
// A copy of the last request, so it can still be read after the window it belonged to has closed.
// It is not cleared between tests.
FeatureRequest g_request;
// The factory captures nothing and writes only file-scope variables, so it stays valid after this
// function has returned.
void registerWindow(const QString& feature) {
    WindowRegistry::registerFactory(feature, [](const FeatureRequest& r) {
        g_request = r;
        auto* w = new QWidget;
        // The window deletes itself once closed, so g_opened dangles after close() and must not be
        // used until a factory has set it again.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        g_opened = w;
        return w;
    });
}

// A task window whose state the test controls: status is what the menu gets when it asks whether
// work is running, with 0 for idle, and checks counts how often the menu asked for a schedule
// check.
class BusyTask : public QWidget, public ITaskWindow {
public:
    int status = 0;
    int checks = 0;
    int GetStatus() const override { return status; }
    void SchedulLoopCheck() override { ++checks; }
};

} // namespace

TEST_F(MainMenuTest, EachFeatureButtonOpensItsWindowWithTheMenuHiddenAndTheMenuComesBack) {
    const FeatureCase cases[] = {
        {"pbEstMast", "fEstMastEx"}, {"pbSerch", "fEstSrchEx"},   {"pbPrint", "fEstPrnt"},
        {"pbChirashi", "fAdvPrint"}, {"pbCustMast", "fCustMast"}, {"pbCustList", "fCustSrch"},
        {"pbSchedul", "fSchedular"}, {"pbAgent", "fAgentMastEx"}, {"pbHPupld", "fHpWin"},
        {"pbDataMainte", "fDBDel"},  {"pbDataAnalysis", "fAnalysis"}, {"pbStepMail", "fStpScheduler"},
        {"pbTouMast", "fTouMast"},
    };
    // The kind has to be in the ini file before loadMenu(), which reads it. The 2 written here
    // then shows up in Syubetu() and in the request of every window opened below.
    writeIni(QStringLiteral("system\\SysDat.ini"), QStringLiteral("Initial"), QStringLiteral("IniSyu"), QStringLiteral("2"));
    loadMenu();
    ASSERT_EQ(menu->Syubetu(), 2);
    for (const FeatureCase& c : cases) {
        SCOPED_TRACE(c.button);
        registerWindow(QString::fromLatin1(c.feature));
        // Cleared for each button, or one that opens nothing would pass on the pointer left by the
        // button before it.
        g_opened = nullptr;
        menu->ButtonClick(QString::fromLatin1(c.button));
        ASSERT_NE(g_opened, nullptr);
        EXPECT_TRUE(g_opened->isVisible());
        EXPECT_FALSE(menu->isVisible());
        // The menu is hidden while the window is open, but it is not disabled.
        EXPECT_TRUE(menu->isEnabled());
        EXPECT_EQ(g_request.menu, menu);
        EXPECT_EQ(g_request.syubetu, 2);
        g_opened->close();
        // The menu need not be back when close() returns, so its return is waited for before the
        // next button is pressed.
        EXPECT_TRUE(waitFor([this] { return menu->isVisible(); }, 1000));
        EXPECT_TRUE(menu->isEnabled());
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// No factory is registered here for the feature behind pbAgent. The click must then leave the menu
// visible and enabled, and name the feature in the status bar.
TEST_F(MainMenuTest, AFeatureNotBuiltOpensNothingAndSaysSoInTheStatusBar) {
    loadMenu();
    menu->ButtonClick(QStringLiteral("pbAgent"));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(menu->statusNote().contains(QStringLiteral("業者マスタ")));
}

TEST_F(MainMenuTest, PropertySearchUsesTheBaseDataSetUntilTheMenuIsActiveAgain) {
    // Data set 3 is chosen before the search. The number has to be empty while the search window
    // is open and 3 again once the menu is back.
    mainMenuLinks().setSelectNumber(QStringLiteral("3"));
    registerWindow(QStringLiteral("fEstSrchEx"));
    loadMenu();
    menu->ButtonClick(QStringLiteral("pbSerch"));
    // A null QString compares equal to an empty one, so this accepts either.
    EXPECT_EQ(mainMenuLinks().SelectNumber(), QString());
    g_opened->close();
    ASSERT_TRUE(waitFor([this] { return menu->isVisible(); }, 1000));
    EXPECT_EQ(mainMenuLinks().SelectNumber(), QStringLiteral("3"));
}

TEST_F(MainMenuTest, CustomerListButtonResetsTheSharedCustomerList) {
    mainMenuLinks().setSelectNumber(QStringLiteral("1"));
    // Values left by an earlier search. The click has to drop the name filter, go back to the
    // default sort items and turn DESC into ASC, while the table keeps the number of the selected
    // set, here 1.
    CustListSQL = QStringLiteral("SELECT * FROM 顧客マスタ1 WHERE 氏名 LIKE '*'");
    CustListSortOrder = QStringLiteral("DESC");
    loadMenu();
    menu->ButtonClick(QStringLiteral("pbCustList"));
    EXPECT_EQ(CustListSQL, QStringLiteral("SELECT * FROM 顧客マスタ1 WHERE 顧客種別=0"));
    EXPECT_EQ(CustListSortItems, QStringLiteral("氏名フリガナ,顧客番号"));
    EXPECT_EQ(CustListSortOrder, QStringLiteral("ASC"));
}

TEST_F(MainMenuTest, PropertyOnlyUserKeepsOnlyTheRegistersAndTheExit) {
    level = 5;
    // Mode 2 is one in which the menu shows the two mailer buttons, so they are visible here and
    // still have to be disabled by the user's level.
    mainMenuLinks().OutlookMode = [] { return 2; };
    loadMenu();
    // The list is checked in both directions: a button named in it must be enabled, and a button
    // not named in it must be disabled.
    const QStringList enabled = {QStringLiteral("pbEstMast"), QStringLiteral("pbTouMast"), QStringLiteral("pbClose")};
    for (QToolButton* b : menu->findChildren<QToolButton*>()) {
        // findChildren() searches the whole widget tree, so tool buttons that are not menu buttons
        // turn up too and are passed over by name.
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
    // The cache key changes when a button is given another icon, so an equal key after the event
    // means the picture was not replaced.
    const qint64 picture = serch->icon().cacheKey();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(static_cast<QObject*>(serch), &enter);
    EXPECT_EQ(serch->icon().cacheKey(), picture);
    // Nothing comes back on the next activation.
    level = 1;
    // The level is now 1, yet a further activation must not enable what loading disabled.
    menu->Activate();
    EXPECT_FALSE(menu->button(QStringLiteral("pbSerch"))->isEnabled());
}

TEST_F(MainMenuTest, UserWithoutFormRightIsRefusedWithTheTitleOfTheCommand) {
    level = 4;
    // The upload window could be opened, so a null g_opened below is due to the refusal and not to
    // an absent factory.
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
        // Both are cleared for each case, because each one expects exactly one box and no window
        // of its own.
        boxes.clear();
        g_opened = nullptr;
        if (c.button)
            menu->ButtonClick(QString::fromLatin1(c.name));
        else
            menu->ToolbarCommand(QString::fromLatin1(c.name));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("選択する権限がありません。"));
        EXPECT_EQ(boxes[0].title, QString::fromUtf8(c.title));
        // The mask keeps only the icon part of the style, so the button set and the default button
        // do not matter. With the usual VB values, vbCritical plus vbDefaultButton2 is 16 + 256 =
        // 272, and 272 & 0xF0 is 16 again.
        EXPECT_EQ(boxes[0].buttons & 0xF0, MsgBox::vbCritical);
        EXPECT_EQ(g_opened, nullptr);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(menu->isEnabled());
    }
    EXPECT_TRUE(launcher.started.isEmpty());
}

TEST_F(MainMenuTest, EnvironmentSettingsUnderAnotherUsersLockShowTheLockMessageAndAskNoPassword) {
    int passwordAsks = 0;
    // This hook would accept the password. A count of 0 therefore shows that the lock is looked at
    // before the user is asked for anything.
    mainMenuLinks().PasswordShowInput = [&](int) {
        ++passwordAsks;
        return true;
    };
    // A lock is an entry in the protect file whose value is the name of the user who holds it.
    writeIni(QStringLiteral("system\\protect"), QStringLiteral("protect"), QStringLiteral("Environment"),
             QStringLiteral("someone_else"));
    loadMenu();
    menu->ToolbarCommand(QStringLiteral("ID_Tool_EnvironmentSet"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("現在、他のユーザーが編集しているため開けません。\r\n"
                                              "しばらく時間をおいてから再度、開いてください。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("環境設定"));
    EXPECT_EQ(passwordAsks, 0);
    // The refused attempt must neither take over nor clear the other user's entry.
    EXPECT_EQ(readIni(QStringLiteral("system\\protect"), QStringLiteral("protect"), QStringLiteral("Environment")),
              QStringLiteral("someone_else"));
}

TEST_F(MainMenuTest, EnvironmentSettingsKeepTheLockOnlyWhileTheWindowHasIt) {
    bool passwordOk = false;
    // The flag is captured by reference, so setting it later changes the answer without installing
    // the hook again.
    mainMenuLinks().PasswordShowInput = [&](int) { return passwordOk; };
    loadMenu();
    const QString protect = QStringLiteral("system\\protect");
    // A wrong password leaves no lock behind.
    menu->ToolbarCommand(QStringLiteral("ID_Tool_EnvironmentSet"));
    EXPECT_EQ(readIni(protect, QStringLiteral("protect"), QStringLiteral("Environment")), QStringLiteral("<none>"));
    // The settings window gets the lock.
    passwordOk = true;
    QString holderWhileOpen;
    // The lock is read inside the factory, which is the moment the window is being made; a lock
    // taken only afterwards would not be seen. Returning null is enough, since the test needs no
    // window.
    WindowRegistry::registerFactory(QStringLiteral("fInfoWinEx"), [&](const FeatureRequest&) {
        holderWhileOpen = readIni(protect, QStringLiteral("protect"), QStringLiteral("Environment"));
        return nullptr;
    });
    menu->ToolbarCommand(QStringLiteral("ID_Tool_EnvironmentSet"));
    EXPECT_EQ(holderWhileOpen, WindowsUserName());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MainMenuTest, DataSetSwitchReloadsTheSetsSettingsAndCaption) {
    int reloads = 0;
    // The answer the selection hook gives: a number selects that set, and an empty string plays
    // the user who cancels.
    QString chosen = QStringLiteral("2");
    MainMenuLinks& l = mainMenuLinks();
    l.SelectCustDataNumber = [&](int mode, bool& kept) {
        EXPECT_EQ(mode, 1);
        if (chosen.isEmpty()) {
            // Setting kept tells the menu that the current set stays, so the caller must not
            // reload.
            kept = true;
            return;
        }
        mainMenuLinks().setSelectNumber(chosen);
    };
    l.ReloadDataSetSettings = [&] {
        ++reloads;
        // The order matters: the new number must already be in place when the settings are
        // reloaded, or those of the old set would be read.
        EXPECT_EQ(mainMenuLinks().SelectNumber(), QStringLiteral("2"));
    };
    // Builds the caption from the current set number, so the title checked below also shows that
    // the caption was refreshed after the switch.
    l.AddCaptionInfo = [](const QString& c) { return c + QStringLiteral(" [顧客データ") + mainMenuLinks().SelectNumber() + u']'; };
    loadMenu();
    menu->ButtonClick(QStringLiteral("pbCustSelect"));
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("メインメニュー [顧客データ2]"));
    EXPECT_EQ(CustListSQL, QStringLiteral("SELECT * FROM 顧客マスタ2 WHERE 顧客種別=0"));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isEnabled());
    // Cancelling the choice reloads nothing.
    chosen.clear();
    menu->ButtonClick(QStringLiteral("pbCustSelect"));
    EXPECT_EQ(reloads, 1);
}

TEST_F(MainMenuTest, DataSetSwitchRestartsTheTaskWindowOfTheNewSet) {
    int tasks = 0;
    QString lastSysDat;
    // Registered before loadMenu(), because loading the menu starts the first task window, which
    // is why the count is already 1 before the switch.
    WindowRegistry::registerFactory(QStringLiteral("fTask"), [&](const FeatureRequest& r) {
        ++tasks;
        lastSysDat = r.arguments.value(QStringLiteral("SysDat")).toString();
        auto* w = new BusyTask;
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
    mainMenuLinks().SelectCustDataNumber = [](int, bool&) { mainMenuLinks().setSelectNumber(QStringLiteral("4")); };
    loadMenu();
    EXPECT_EQ(tasks, 1);
    menu->ButtonClick(QStringLiteral("pbCustSelect"));
    EXPECT_EQ(tasks, 2);
    // The task window learns its set from the settings path in the request. For set 4 the number
    // goes into the file name, giving SysDat4.ini.
    EXPECT_EQ(lastSysDat, AppFolder() + QStringLiteral("system\\SysDat4.ini"));
}

TEST_F(MainMenuTest, ClosingWhileTheTaskWindowIsBusyIsRefused) {
    // Kept outside the factory so that the test can turn the running task window busy later.
    BusyTask* task = nullptr;
    WindowRegistry::registerFactory(QStringLiteral("fTask"), [&](const FeatureRequest&) {
        task = new BusyTask;
        return task;
    });
    loadMenu();
    ASSERT_NE(task, nullptr);
    // Loading the menu makes one schedule check on the new task window.
    EXPECT_EQ(task->checks, 1);
    task->status = 1;
    menu->ButtonClick(QStringLiteral("pbClose"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("スケジュールまたはメールが処理中です。\r\nしばらくしてから再度行って下さい。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("タスク処理中"));
    // The busy check comes before the question about ending the program, so the exit box must not
    // have appeared.
    EXPECT_EQ(exitBoxes, 0);
    EXPECT_FALSE(menu->isUnloaded());
    // The title bar's close is refused the same way.
    menu->close();
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_FALSE(menu->isUnloaded());
    // The download path ends the program without the busy check.
    menu->ToolbarCommand(QStringLiteral("ID_Help_Online_Download"));
    EXPECT_EQ(exitBoxes, 1);
    EXPECT_TRUE(menu->isUnloaded());
    // This task window is not set to delete itself on close, so the test deletes it.
    delete task;
}

TEST_F(MainMenuTest, CancelInTheExitBoxKeepsTheProgramRunning) {
    // The exit box answers no. The program then goes on running, and no logout may be logged,
    // since that record belongs to a shutdown that really happens.
    exitAnswer = false;
    loadMenu();
    menu->ToolbarCommand(QStringLiteral("ID_File_Close"));
    EXPECT_EQ(exitBoxes, 1);
    EXPECT_FALSE(menu->isUnloaded());
    EXPECT_TRUE(logRecords.isEmpty());
}

TEST_F(MainMenuTest, ShutDownSavesPositionKindWindowStatesAndLogsOut) {
    // Notes the path and still does the real write, because the contents of that file are checked
    // further down.
    mainMenuLinks().WriteWindowStates = [this](const QString& path) {
        winDatWrites << path;
        KtFile::WriteWindowStates(path);
    };
    loadMenu();
    // Changed after loading, so the 1 found in the ini file must have been written by the
    // shutdown.
    menu->setSyubetu(1);
    menu->move(40, 60);
    auto* other = new QWidget;
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();
    // A QPointer turns null when its object is destroyed, so the window's end can be checked
    // without touching a deleted widget.
    QPointer<QWidget> watch = other;
    menu->ButtonClick(QStringLiteral("pbClose"));
    ASSERT_TRUE(menu->isUnloaded());
    EXPECT_EQ(readIni(QStringLiteral("system\\SysDat.ini"), QStringLiteral("Initial"), QStringLiteral("IniSyu")), QStringLiteral("1"));
    // The position is stored in twips, that is pixels times TwipsPerPixel. The expected value
    // comes from pos() and not from the 40 asked for, since the window system may place the window
    // elsewhere.
    EXPECT_EQ(readIni(QStringLiteral("system\\SysDat.ini"), QStringLiteral("Window"), QStringLiteral("WinX")),
              QString::number(menu->pos().x() * TwipsPerPixel));
    EXPECT_EQ(winDatWrites, QStringList{AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("WinDat.ini")});
    EXPECT_EQ(readIni(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("WinDat.ini"),
                      QStringLiteral("INFORMATION"), QStringLiteral("Version")),
              QStringLiteral("V6"));
    EXPECT_EQ(logRecords, QStringList{QStringLiteral("LogOut|--------------------")});
    // A window that deletes itself on close need not be gone when close() returns, so pending
    // events are run first.
    QApplication::processEvents();
    EXPECT_TRUE(watch.isNull());
}

TEST_F(MainMenuTest, MailerButtonsFollowTheMailerModeAtEachActivation) {
    int mode = 0;
    // Reads the variable at each call, so changing mode below is all it takes to simulate a
    // changed mailer setting.
    mainMenuLinks().OutlookMode = [&] { return mode; };
    loadMenu();
    // isVisibleTo() tells whether the button would show if the menu did, so the result does not
    // depend on the menu's own visibility.
    EXPECT_FALSE(menu->button(QStringLiteral("pbKeltoMailer"))->isVisibleTo(menu));
    EXPECT_FALSE(menu->button(QStringLiteral("pbStepMail"))->isVisibleTo(menu));
    mode = 2;
    menu->Activate();
    EXPECT_TRUE(menu->button(QStringLiteral("pbKeltoMailer"))->isVisibleTo(menu));
    EXPECT_TRUE(menu->button(QStringLiteral("pbStepMail"))->isVisibleTo(menu));
    // The activation also has to pass the new mode on to the step mail manager, not just show the
    // buttons.
    EXPECT_EQ(menu->StepmailManager().OutlookMode(), 2);
}

TEST_F(MainMenuTest, StatusBarShowsUserAndAuthority) {
    loadMenu();
    EXPECT_EQ(menu->panelText(1), QStringLiteral("Name：山田太郎"));
    EXPECT_EQ(menu->panelText(2), QStringLiteral("Auth：管理者"));
    // The ampersand marks the shortcut letter and is part of the text that text() returns.
    EXPECT_EQ(menu->tool(QStringLiteral("ID_File_Close"))->text(), QStringLiteral("＠kelto-Tavlenの終了(&C)"));
}

TEST_F(MainMenuTest, HoverSwapsThePictureAndAMissingKeyLeavesIt) {
    loadMenu();
    QToolButton* b = menu->button(QStringLiteral("pbEstMast"));
    const qint64 away = b->icon().cacheKey();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(b, &enter);
    const qint64 over = b->icon().cacheKey();
    EXPECT_NE(over, away);
    // No picture exists under this key. The button must keep the one it has, which at this point
    // is the hover picture, and not go blank.
    menu->SetButtonPicture(b, QStringLiteral("存在しないA"));
    EXPECT_EQ(b->icon().cacheKey(), over);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b, &leave);
    // The key must equal the first one, so the same icon has to be put back; an icon built anew
    // would have a key of its own.
    EXPECT_EQ(b->icon().cacheKey(), away);
}

TEST_F(MainMenuTest, OnlineToolsLogTheActionAndOpenOnlyWebAddresses) {
    loadMenu();
    menu->ToolbarCommand(QStringLiteral("ID_Help_Online_Technique"));
    EXPECT_EQ(logRecords, QStringList{QStringLiteral("テクニック集|＠keltoオンライン")});
    ASSERT_EQ(launcher.urls.size(), 1);
    EXPECT_EQ(launcher.urls[0].scheme(), QStringLiteral("https"));
    // An address that is not a web address must not reach the launcher, so the count stays at the
    // 1 from the page opened above.
    writeIni(QStringLiteral("system\\SysProduct.ini"), QStringLiteral("Product"), QStringLiteral("RemoteUrl"),
             QStringLiteral("file:///etc/passwd"));
    menu->ToolbarCommand(QStringLiteral("ID_Help_Online_Remote"));
    EXPECT_EQ(launcher.urls.size(), 1);
}

TEST_F(MainMenuTest, MissingManualIsReported) {
    loadMenu();
    menu->ToolbarCommand(QStringLiteral("ID_Help_Manual"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("ユーザーズマニュアルが見つかりません。"));
    QDir().mkpath(app.path(QStringLiteral("help")));
    // An empty file will do, because the menu only needs to find it before handing its path to the
    // launcher.
    QFile f(app.path(QStringLiteral("help\\UsersManualQ5.pdf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    menu->ToolbarCommand(QStringLiteral("ID_Help_Manual"));
    EXPECT_EQ(launcher.documents, QStringList{app.path(QStringLiteral("help\\UsersManualQ5.pdf"))});
}

TEST_F(MainMenuTest, UserManagementNeedsAnAdministratorAndReleasesTheLockWhenNotConfirmed) {
    // Level 2 is refused with a message box. Level 1 gets as far as the password dialog below.
    level = 2;
    loadMenu();
    menu->ToolbarCommand(QStringLiteral("ID_Tool_Management"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("ユーザー管理"));
    level = 1;
    boxes.clear();
    // The dialog ends without confirmation. That is the user's own choice, so no box may appear,
    // and the lock entry must not stay behind.
    mainMenuLinks().AdminPasswordDialog = [] { return -1; };
    menu->ToolbarCommand(QStringLiteral("ID_Tool_Management"));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(readIni(QStringLiteral("system\\protect"), QStringLiteral("protect"), QStringLiteral("Management")),
              QStringLiteral("<none>"));
}

TEST_F(MainMenuTest, NoticeLabelStartsOnlyAnInstalledNoticeProgram) {
    // No notice program has been put in place for this test, so the click may start nothing and
    // has to leave a note in the status bar.
    loadMenu();
    menu->InfoClick();
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_FALSE(menu->statusNote().isEmpty());
}

TEST_F(MainMenuTest, FailingStepMailOperationLeavesOnlyAWarning) {
    loadMenu();
    // The empty user name is what makes the operations fail. Each of the three calls must deal
    // with that itself: no exception may get out and no message box may appear.
    menu->StepmailManager().setUserName(QString());
    EXPECT_NO_THROW(menu->StepmailStartup());
    EXPECT_NO_THROW(menu->StepmailPause());
    EXPECT_NO_THROW(menu->StepmailRestart());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MainMenuTest, KindLeftByThePropertyRegisterIsTheKindTheListPrintingOpensWith) {
    WindowRegistry::registerFactory(QStringLiteral("fEstMastEx"), [](const FeatureRequest& r) {
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        // The kind is set as the window is destroyed, as a register would leave it behind. The
        // menu must keep this 2 when it comes back and pass it to the next window.
        QObject::connect(w, &QObject::destroyed, [] { fMainMnu::instance()->setSyubetu(2); });
        w->show();
        g_opened = w;
        return w;
    });
    // Only this factory fills in g_request, so the kind checked at the end was sent with the
    // printing command and not with the register.
    registerWindow(QStringLiteral("fEstPrnt"));
    loadMenu();
    menu->ButtonClick(QStringLiteral("pbEstMast"));
    g_opened->close();
    ASSERT_TRUE(waitFor([this] { return menu->isVisible(); }, 1000));
    menu->ButtonClick(QStringLiteral("pbPrint"));
    EXPECT_EQ(g_request.syubetu, 2);
}

// Without a browser the launcher reports failure: the menu says so in its status bar,
// and the note is shown whole, never cut off by the panels or the window's edge.
TEST_F(MainMenuTest, AWebPageThatCannotBeOpenedIsReportedInFullInTheStatusBar) {
    loadMenu();
    // The launcher still records the address but reports failure, so both the attempt and the
    // menu's reaction can be checked.
    launcher.succeed = false;
    const QString url = QStringLiteral("https://www.example.com/support/technique/index.html?from=menu");
    // Written after loadMenu() and still expected in the note, so the address is read when the
    // command runs.
    writeIni(QStringLiteral("system\\SysProduct.ini"), QStringLiteral("Product"), QStringLiteral("TechniqueUrl"), url);
    menu->ToolbarCommand(QStringLiteral("ID_Help_Online_Technique"));
    ASSERT_EQ(launcher.urls.size(), 1);
    EXPECT_EQ(menu->statusNote(), QStringLiteral("ブラウザを起動できないため、Webページを開けませんでした。（") + url + u'）');

    // Two passes over the same layout checks: the first with the web page note already showing,
    // the second, marked by the empty string, with a note of another length.
    for (const QString& expected : {menu->statusNote(), QString()}) {
        if (expected.isEmpty()) {  // a feature that is not there: another note
            menu->ButtonClick(QStringLiteral("pbAgent"));
            ASSERT_TRUE(menu->statusNote().contains(QStringLiteral("業者マスタ")));
        }
        // Lets the event loop run so that the layout has settled before anything is measured.
        QTest::qWait(50);
        auto* note = menu->findChild<QLabel*>(QStringLiteral("lbStatusNote"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), menu->statusNote());
        EXPECT_TRUE(note->isVisible());
        // The label must be at least as wide as its text in its own font, otherwise part of the
        // note would be cut off.
        EXPECT_GE(note->contentsRect().width(), note->fontMetrics().horizontalAdvance(note->text()))
            << "window " << menu->width() << ", status bar " << menu->statusBar()->width();
        // The label's rectangle in the menu's coordinates, so it can be compared with the window's
        // edge and with the panel.
        const QRect inWindow(note->mapTo(menu, QPoint(0, 0)), note->size());
        EXPECT_TRUE(menu->rect().contains(inWindow)) << inWindow.right() << " > " << menu->width();
        auto* panel = menu->findChild<QLabel*>(QStringLiteral("Panel(1)"));
        // The note must end before the first panel begins. QRect::right() is left + width - 1, so
        // a label at x 4 with width 100 ends at 103 and the panel may start at 103 or later.
        EXPECT_LE(inWindow.right(), panel->mapTo(menu, QPoint(0, 0)).x());
    }

    // The download page that did not open asks no question about ending the program.
    menu->ToolbarCommand(QStringLiteral("ID_Help_Online_Download"));
    EXPECT_EQ(exitBoxes, 0);
    launcher.succeed = true;
    menu->ToolbarCommand(QStringLiteral("ID_Help_Online_Download"));
    // The same command with a page that opens does ask, so the 0 above came from the failure.
    EXPECT_EQ(exitBoxes, 1);
}
