// The program's end through 終了 with real windows: every window answers before any
// closes. A search that hides or unloads itself in answer to its close has gone; only a
// window left on the screen refuses, and a refusal cancels the end as a whole with every
// window as it was (the map window still loading or holding its unsaved entry, the menu
// hidden beside its feature, the task window that waits for its receive).

#include "MainMenuFixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "core/accounts/StoredPassword.h"
#include "core/accounts/cPassWord.h"
#include "core/accounts/dPassInp.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/mShellKt_db.h"
#include "flyer/fAdvPrint.h"
#include "mail/TaskReceiver.h"
#include "map/fPAtlasMaps.h"
#include "map/fPAtlasMapsRequest.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "property/search/fEstSrchEx.h"
#include "schedule/ITaskReceiver.h"
#include "schedule/fTask.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/startup/Installation.h"

namespace {

// A receiver whose receive the test switches on and off.
class HeldReceiver : public ITaskReceiver {
public:
    explicit HeldReceiver(const bool& running) : m_running(running) {}
    void bind(const QString&, const QString&) override {}
    TaskMailOptions readOptions(const QString&) override { return {}; }
    QList<TaskMailAccount> accounts() override { return {}; }
    void loadAccount(int) override {}
    QString accountLogin() const override { return {}; }
    int receive(const TaskMailOptions&, int, QWidget*) override { return 0; }
    // The one answer that can change during a test. Everything else is fixed: locks are granted,
    // and counts and lists are zero or empty, so a refusal by the task window comes from this
    // flag.
    bool receiving() const override { return m_running; }
    int errorMailCount() const override { return 0; }
    qint64 storedMailCount(int) override { return 0; }
    qint64 knownMailCount() const override { return 0; }
    void setKnownMailCount(qint64) override {}
    void dropWorkTables() override {}
    void deleteErrorMailIds() override {}
    bool tryLock(const QString&) override { return true; }
    void unlock() override {}
    bool mailWindowReceiving() const override { return false; }
    bool composeWriting() const override { return false; }
    void showMailWindow(QWidget*, const QString&, const QString&, const QString&, const QString&, const QString&,
                        int) override {}
    void refreshMailWindow(int) override {}
    void showErrorMails() override {}

private:
    // A reference, not a copy: receivers that already exist see the fixture's flag change at once.
    // The flag must outlive them.
    const bool& m_running;
};

// Runs the real feature windows behind the menu, with the mail receiver and the exit box replaced.
// A test picks its windows, sets answer or receiveDuringExitBox, presses 終了 and then compares the
// menu, the windows left on the screen, the log and the win.dat writes. Cancelled ends must leave
// all of these untouched.
class ProgramEndTest : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        Installation::copyDefaultFiles();  // a new data folder: the category icons
        mShellKt::PrepareDatabases();
        // The local-information panel opens with the map window.
        IniFile::writeString(AppEnv::nativePath(SettingsPaths::systemFile(QStringLiteral("SysHp.ini"))), u"Homepage",
                             u"UseGoogleMap", QStringLiteral("1"));
        IniFile::writeString(AppEnv::nativePath(SettingsPaths::userFile(QStringLiteral("SysEnv.ini"))), u"MAP_SV",
                             u"LocalinfoPanelOnly", QStringLiteral("1"));
        FeatureWindows::registerAll();
        // The factory captures the fixture, so TearDown has to install the regular receiver again
        // before the fixture goes.
        ITaskReceiver::setFactory([this] { return std::make_unique<HeldReceiver>(receiving); });
        loadMenu();
        // A receive starts while the user answers the exit box.
        mainMenuLinks().ShowExitBox = [this](QWidget*, const QString&) {
            ++exitBoxes;
            // A plain assignment: with receiveDuringExitBox false it also ends a receive that was
            // running before the box.
            receiving = receiveDuringExitBox;
            return true;
        };
    }
    void TearDown() override {
        // Cleared before any window is unloaded, so that a task window left by a cancelled end
        // finds no receive running.
        receiving = false;
        fPAtlasMaps::unload();
        MainMenuTest::TearDown();
        // Windows that wait for their deferred deletion go now, while the receiving member that
        // the HeldReceivers refer to still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TaskReceiver::install();
        IniFile::clearCache();
    }
    // 終了, also while the menu is hidden for a feature.
    void exit() { menu->button(QStringLiteral("pbClose"))->click(); }
    // Deferred deletions are carried out first, so a window already given up is not reported. A
    // window without an object name is listed by its class name, which keeps a failure message
    // readable.
    static QStringList shownWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown << (w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName());
        return shown;
    }
    // Does not ask for visibility: the task window counts as long as it exists, shown or not.
    static fTask* taskWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<fTask*>(w))
                return t;
        return nullptr;
    }
    // The local-information editing of the drawn map, as the website output window opens it.
    fPAtlasMaps* startMap() {
        // Stays null when nothing is opened, and qobject_cast then returns null as well. The map
        // returned here may still be loading its layers; openMap is the variant that waits.
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = menu},
                             fPAtlasMapsRequest{.ProductCode = QStringLiteral("PLAINMAP"), .Mode = 1}, window);
        return qobject_cast<fPAtlasMaps*>(window);
    }
    static void waitReady(fPAtlasMaps& map) {
        auto* timer = map.findChild<QTimer*>(QStringLiteral("Timer1"));
        // Loaded layers are not enough, Timer1 must have stopped too. The wait is limited to 3000
        // ms.
        waitFor([&] { return map.layersLoaded() && !timer->isActive(); }, 3000);
    }
    fPAtlasMaps* openMap() {
        fPAtlasMaps* map = startMap();
        if (map != nullptr)
            waitReady(*map);
        return map;
    }
    fAdvPrint* openFlyerScreen() {
        click("pbChirashi");
        // A flyer screen that exists but is hidden is passed over.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* a = qobject_cast<fAdvPrint*>(w); a && a->isVisible())
                return a;
        return nullptr;
    }

    bool receiving = false;
    // Takes effect only at the exit box: the receive begins after 終了 was pressed and before the
    // windows are asked.
    bool receiveDuringExitBox = false;
};

TEST_F(ProgramEndTest, WhileTheMapLoadsTheExitIsCancelledWithTheMenuAndTheMapStaying) {
    QPointer<fPAtlasMaps> map = startMap();
    ASSERT_TRUE(map);
    // The refusal depends on this state: a map that had already finished loading would let the end
    // through.
    ASSERT_FALSE(map->layersLoaded());
    click("pbClose");
    EXPECT_EQ(exitBoxes, 1);
    EXPECT_FALSE(menu->isUnloaded());
    EXPECT_TRUE(menu->isVisible());
    // ASSERT, because the pointer is used on the next line; the QPointer turns null if the map was
    // deleted.
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(logRecords.contains(QStringLiteral("LogOut|--------------------")));
    EXPECT_TRUE(winDatWrites.isEmpty());

    // Once the map is ready the same exit ends the program.
    waitReady(*map);
    click("pbClose");
    EXPECT_TRUE(menu->isUnloaded());
    // Checked before shownWindows runs the deferred deletions, so the map must be gone when the
    // click returns.
    EXPECT_FALSE(map);
    EXPECT_TRUE(shownWindows().isEmpty()) << shownWindows().join(u',').toStdString();
}

TEST_F(ProgramEndTest, TheFlyerScreensSearchGoesAndTheProgramEnds) {
    QPointer<fAdvPrint> flyer = openFlyerScreen();
    ASSERT_TRUE(flyer);
    flyer->ctl<QPushButton>(QStringLiteral("pbCommand"), 3)->click();
    QPointer<fEstSrchEx> search = fEstSrchEx::loaded();
    ASSERT_TRUE(search);
    ASSERT_TRUE(search->isVisible());
    // Both the menu and the flyer screen are now hidden and the search alone is on the screen, so
    // the end has to reach windows that are not visible.
    ASSERT_FALSE(flyer->isVisible());
    exit();
    EXPECT_EQ(exitBoxes, 1);
    EXPECT_TRUE(menu->isUnloaded());
    EXPECT_TRUE(shownWindows().isEmpty()) << shownWindows().join(u',').toStdString();
    EXPECT_TRUE(logRecords.contains(QStringLiteral("LogOut|--------------------")));
}

// Run by ProgramEndProcess in a child process: 終了 with the flyer screen's search open
// ends the program's event loop (the loop returns 0; 3 when the end hung).
TEST_F(ProgramEndTest, ChildEndsItsEventLoop) {
    // In a normal run of the test program this test is skipped, since it runs and ends the
    // application's own event loop.
    if (qEnvironmentVariableIsEmpty("Q5TAV_PROGRAM_END_CHILD"))
        GTEST_SKIP() << "the child of ProgramEndProcess";
    QPointer<fAdvPrint> flyer = openFlyerScreen();
    ASSERT_TRUE(flyer);
    flyer->ctl<QPushButton>(QStringLiteral("pbCommand"), 3)->click();
    ASSERT_NE(fEstSrchEx::loaded(), nullptr);
    // Queued before exec(), so the exit is pressed from inside the running loop. A quit requested
    // before exec() would not end it.
    QTimer::singleShot(0, menu, [this] { exit(); });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(3); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(menu->isUnloaded());
}

// Starts this same test program again with a filter for one test, so that ending the event loop
// cannot disturb the other tests.
TEST(ProgramEndProcess, TheProgramEndsWithTheFlyerSearchOpen) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("Q5TAV_PROGRAM_END_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ProgramEndTest.ChildEndsItsEventLoop")});
    // Longer than the child's own limit of 20000 ms: a hung end is reported by the child with code
    // 3 before the parent stops waiting.
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray out = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    // The exit code alone is not enough: a skipped test, or a filter that matches nothing, also
    // ends with 0 but reports 0 tests passed.
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

TEST_F(ProgramEndTest, AfterTheCounterSearchClosedWithItsPasswordTheProgramEnds) {
    writeIni(QStringLiteral("system\\SysDat.ini"), QStringLiteral("System"), QStringLiteral("PassWord"),
             StoredPassword::hash(QStringLiteral("open")));
    // The hash must be in the file before this call, which reads it for the password question.
    PassWord().ReadPassword();
    click("pbSerch");
    fEstSrchEx* search = fEstSrchEx::loaded();
    ASSERT_NE(search, nullptr);
    // Queued before the close is pressed, because the modal question keeps that click from
    // returning. The timer fires in the question's own event loop.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<VbTextBox*>(QStringLiteral("txtInputText"))->setText(QStringLiteral("open"));
        d->cmdOk_Click();
    });
    search->button(QStringLiteral("pbClose"))->click();
    ASSERT_TRUE(waitFor([this] { return menu->isVisible(); }, 2000));
    // A second press is made only if the first left the menu loaded. It would raise exitBoxes to
    // 2, so the check below proves that one press was enough.
    for (int run = 0; run < 2 && !menu->isUnloaded(); ++run)
        exit();
    EXPECT_EQ(exitBoxes, 1);
    EXPECT_TRUE(menu->isUnloaded());
    EXPECT_TRUE(shownWindows().isEmpty()) << shownWindows().join(u',').toStdString();
}

TEST_F(ProgramEndTest, TheMapsUnsavedEntryIsAskedFirstAndYesStoresItBeforeTheEnd) {
    QPointer<fPAtlasMaps> map = openMap();
    ASSERT_TRUE(map);
    map->findChild<QLineEdit*>(QStringLiteral("txtLocalinfoName"))->setText(QStringLiteral("駅前公園"));
    answer = MsgBox::vbYes;
    exit();
    // Guards the access to boxes[0].
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("入力された地域情報が登録されていません。登録しますか？"));
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(menu->isUnloaded());
    EXPECT_FALSE(map);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // Exactly 1: 0 would mean the entry was lost, 2 that it was stored twice on the way out.
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM 緯度経度マスタ WHERE 名称='駅前公園'"),
                               ldb::RecordsetKind::Snapshot)[0].toLong(),
              1);
    db.close();
    EXPECT_TRUE(shownWindows().isEmpty()) << shownWindows().join(u',').toStdString();
}

TEST_F(ProgramEndTest, CancelOnTheMapsQuestionKeepsEveryWindowAsItWas) {
    QPointer<fPAtlasMaps> map = openMap();
    ASSERT_TRUE(map);
    map->findChild<QLineEdit*>(QStringLiteral("txtLocalinfoName"))->setText(QStringLiteral("駅前公園"));
    QPointer<fTask> task = taskWindow();
    ASSERT_TRUE(task);
    answer = MsgBox::vbCancel;
    exit();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_FALSE(menu->isUnloaded());
    EXPECT_TRUE(menu->isVisible());
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->isVisible());
    // The same instance must still be the loaded one, not a map that was unloaded and opened
    // again.
    EXPECT_EQ(fPAtlasMaps::loaded(), map.data());
    EXPECT_EQ(map->findChild<QLineEdit*>(QStringLiteral("txtLocalinfoName"))->text(), QStringLiteral("駅前公園"));
    EXPECT_TRUE(task);
    EXPECT_TRUE(winDatWrites.isEmpty());
    EXPECT_FALSE(logRecords.contains(QStringLiteral("LogOut|--------------------")));
}

TEST_F(ProgramEndTest, ATaskWindowReceivingCancelsTheEndWithTheMapsEntryKeptAndNoLaterUnload) {
    QPointer<fPAtlasMaps> map = openMap();
    ASSERT_TRUE(map);
    map->findChild<QLineEdit*>(QStringLiteral("txtLocalinfoName"))->setText(QStringLiteral("駅前公園"));
    QPointer<fTask> task = taskWindow();
    ASSERT_TRUE(task);
    receiveDuringExitBox = true;
    // The map agrees to go and the task window then refuses. The No must not have dropped the
    // entry by that time, as the text check below shows.
    answer = MsgBox::vbNo;  // the map's entry would go with the window
    exit();
    EXPECT_FALSE(menu->isUnloaded());
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(fPAtlasMaps::loaded(), map.data());
    EXPECT_EQ(map->findChild<QLineEdit*>(QStringLiteral("txtLocalinfoName"))->text(), QStringLiteral("駅前公園"));
    ASSERT_TRUE(task);
    // A running timer would mean that the task window still intends to unload once its receive
    // ends, although the end was cancelled.
    EXPECT_FALSE(task->findChild<QTimer*>(QStringLiteral("TimerUnloadWait"))->isActive());
    EXPECT_TRUE(winDatWrites.isEmpty());

    // The receive ends: the next end goes through, the map asking again.
    receiving = false;
    // Left true, the next exit box would switch the receive on again and the end would be refused
    // once more.
    receiveDuringExitBox = false;
    // Emptied so that the count of 1 below covers the second end's question alone.
    boxes.clear();
    exit();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(menu->isUnloaded()) << exitBoxes << " " << shownWindows().join(u',').toStdString();
    EXPECT_FALSE(map);
    EXPECT_TRUE(shownWindows().isEmpty()) << shownWindows().join(u',').toStdString();
}

TEST_F(ProgramEndTest, ACancelledEndLeavesTheMenuHiddenBesideTheFeatureThatHidIt) {
    QPointer<fAdvPrint> flyer = openFlyerScreen();
    ASSERT_TRUE(flyer);
    ASSERT_FALSE(menu->isVisible());
    receiveDuringExitBox = true;
    exit();
    EXPECT_FALSE(menu->isUnloaded());
    // Lets posted events run first, so that a menu shown again with a delay would be noticed.
    QApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    ASSERT_TRUE(flyer);
    EXPECT_TRUE(flyer->isVisible());
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());  // the feature's close still returns to the menu
    QPointer<fTask> task = taskWindow();
    ASSERT_TRUE(task);
    EXPECT_FALSE(task->findChild<QTimer*>(QStringLiteral("TimerUnloadWait"))->isActive());
}

} // namespace
