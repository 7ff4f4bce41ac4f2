// The environment settings window opened from the main menu's tool, as a user would:
// the lock it keeps while open and gives back, and a load that fails.
#include "MainMenuFixture.h"

#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>

#include "shell/mainmenu/FeatureRequests.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/vb/VbError.h"
#include "settings/environment/fInfoWinEx.h"
#include "support/ProcessRace.h"
#include "support/RefusedSettings.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Looks among the top-level widgets for a visible settings window and returns the first, or null
// if there is none. One that exists but is hidden counts as not open, so the tests can use null to
// mean refused or closed.
fInfoWinEx* openWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* env = qobject_cast<fInfoWinEx*>(w); env != nullptr && env->isVisible())
            return env;
    return nullptr;
}

// A store that cannot tell its data sets (the database cannot be read).
class BrokenStore : public MenuStoreContext {
public:
    // Off by default, so DataSetCount answers 0 and nothing fails until a test sets it.
    bool broken = false;
    int DataSetCount() const override {
        // The failing load test looks for the number 3044 in the box's text, so the two must
        // change together.
        if (broken)
            throw VbError(3044, QStringLiteral("データベースを開けません。"));
        return 0;
    }
};

// Name of the environment variable that tells a process it is a worker. EnvironmentLockWorker
// reads the same name from a literal of its own, so both must change together.
const QString kLockWorker = QStringLiteral("ENVIRONMENT_LOCK_WORKER");
// Used on both sides: the parent starts this many processes, and each worker waits for this many
// ".tried" files before it lets go of its window.
constexpr int kLockWorkers = 3;

// The workers' results: "opened", or "refused|<the box>" (its line break as "/"), in the
// order of outputs.
QStringList runLockWorkers(const QString& folder, const QString& appFolder) {
    // The file names do double duty: each worker takes its user name from the base name of its
    // file, so user1.txt to user3.txt make three different users. They have to differ, because a
    // lock under one's own name does not keep one out.
    QStringList outputs;
    for (int i = 1; i <= kLockWorkers; ++i)
        outputs << QDir(folder).filePath(QStringLiteral("user%1.txt").arg(i));
    // The last argument is the full name of the worker test, so renaming the fixture or that test
    // means changing it here as well.
    const auto workers = ProcessRace::start(appFolder, kLockWorker, outputs, QStringLiteral("MainMenuTest.EnvironmentLockWorker"));
    QStringList lines;
    ProcessRace::finish(workers, outputs, &lines);
    return lines;
}

} // namespace

// Runs only as a worker of the tests below: a user of its own chooses the tool on his
// main menu at the start signal, writes down what he got and keeps a window he got
// until every worker has tried.
TEST_F(MainMenuTest, EnvironmentLockWorker) {
    // Holds the path of this worker's result file. In an ordinary run it is empty and the test
    // skips itself.
    const QString out = qEnvironmentVariable("ENVIRONMENT_LOCK_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    // Moves from the fixture's own temporary folder to the one the parent passed. The lock is a
    // key in a file under the application folder, so only workers sharing that folder compete for
    // it.
    AppEnv::setAppFolder(qEnvironmentVariable("Q5TAV_FOLDER"));
    // A path ending in user2.txt makes this worker the user "user2".
    AppEnv::setUserName(QFileInfo(out).baseName());
    mainMenuLinks().PasswordShowInput = [](int) { return true; };
    fInfoWinEx::registerWindow();
    loadMenu();
    // The menu is loaded before the wait, so the time each process needs to start stays out of the
    // race and only the choice itself follows the signal.
    ProcessRace::waitForStart(out);
    choose("ID_Tool_EnvironmentSet");
    QApplication::processEvents();
    // Null here means that this worker was refused.
    fInfoWinEx* window = openWindow();
    {
        // The block closes the result file before the ".tried" marker is created, so a marker
        // stands for a result already written.
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One line each: the box's line break written as "/".
        const QString box = boxes.value(0).prompt.replace(QStringLiteral("\r\n"), QStringLiteral("/"));
        // If no window and no box appeared, value(0) yields a default request, and the line is a
        // bare "refused|", which matches neither result the parent expects.
        f.write(window ? "opened\n" : ("refused|" + box.toUtf8() + "\n"));
    }
    // Only the existence of this file counts, for example user2.txt.tried. It stays empty, and the
    // temporary QFile closes it at the end of the statement.
    QFile(out + QStringLiteral(".tried")).open(QIODevice::WriteOnly);
    const QDir dir = QFileInfo(out).absoluteDir();
    // Without this wait the winner could give the lock back before a slower worker tries, and two
    // workers would report "opened". The result is not checked: after 60 seconds the worker goes
    // on and closes its window anyway.
    waitFor([&] { return dir.entryList({QStringLiteral("*.tried")}, QDir::Files).size() >= kLockWorkers; }, 60000);
    if (window)
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pbCancel")), Qt::LeftButton);
    QApplication::processEvents();
}

// Runs the workers twice: first while this process holds the window, so all must be refused, then
// with the lock free, so exactly one may win. Each round has its own temporary folder, so markers
// from the first cannot end the waiting in the second.
TEST_F(MainMenuTest, OfUsersChoosingTheEnvironmentToolAtOnceOnlyOneGetsTheWindow) {
    mShellKt::PrepareDatabases();
    const QString lockMessage = QStringLiteral("現在、他のユーザーが編集しているため開けません。/"
                                               "しばらく時間をおいてから再度、開いてください。");
    // Another user holds the lock: every one of them is kept out.
    mainMenuLinks().PasswordShowInput = [](int) { return true; };
    fInfoWinEx::registerWindow();
    loadMenu();
    choose("ID_Tool_EnvironmentSet");
    fInfoWinEx* held = openWindow();
    ASSERT_NE(held, nullptr);
    QTemporaryDir first;
    const QStringList kept = runLockWorkers(first.path(), app.folder());
    // The expected list is the same refusal three times, so the order of the workers does not
    // matter.
    EXPECT_EQ(kept, QStringList(kLockWorkers, QStringLiteral("refused|") + lockMessage));
    QTest::mouseClick(held->findChild<QPushButton*>(QStringLiteral("pbCancel")), Qt::LeftButton);
    QApplication::processEvents();
    // The second round depends on this: a lock left over from the first would keep every worker
    // out.
    ASSERT_EQ(readIni(QStringLiteral("system\\protect"), QStringLiteral("protect"), QStringLiteral("Environment")),
              QStringLiteral("<none>"));

    // Nobody holds it: of the users who choose it at the same moment, one gets it.
    QTemporaryDir second;
    const QStringList raced = runLockWorkers(second.path(), app.folder());
    ASSERT_EQ(raced.size(), kLockWorkers);
    // Which worker wins is left open. With three workers, one "opened" and two refusals account
    // for every line, so any other result fails.
    EXPECT_EQ(raced.count(QStringLiteral("opened")), 1) << raced.join(u'/').toStdString();
    EXPECT_EQ(raced.count(QStringLiteral("refused|") + lockMessage), kLockWorkers - 1);
    EXPECT_EQ(readIni(QStringLiteral("system\\protect"), QStringLiteral("protect"), QStringLiteral("Environment")),
              QStringLiteral("<none>"));
}

// Chooses each of the two tools that take an edit lock while the lock file refuses the change. The
// user must see the "being edited" box under the tool's own title, and the menu must stay usable.
TEST_F(MainMenuTest, AnEditLockTheFileRefusesIsNotTakenAndTheWindowStaysShut) {
    const struct {
        const char* tool;
        const char* lock;
        QString title;
    } cases[] = {{"ID_Tool_EnvironmentSet", "Environment", QStringLiteral("環境設定")},
                 {"ID_Tool_Management", "Management", QStringLiteral("ユーザー管理")}};
    // Counts the calls to either password link. The comma expressions raise the counter and then
    // return the answer.
    int asked = 0;
    mainMenuLinks().PasswordShowInput = [&asked](int) { return ++asked, true; };
    mainMenuLinks().AdminPasswordDialog = [&asked] { return ++asked, 0; };
    fInfoWinEx::registerWindow();
    // Level 1 passes CheckFormAccessAuthority, so that check cannot be what keeps the windows
    // shut.
    store.level = 1;
    loadMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        // Each tool must show one box of its own, so the box of the previous pass is dropped
        // first.
        boxes.clear();
        {
            // The refusal lasts only for this block. The lock is read back after it has ended.
            RefusedSettingsFile refused(app.path(QStringLiteral("system\\protect")));
            choose(c.tool);
            QApplication::processEvents();
        }
        EXPECT_EQ(openWindow(), nullptr);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, c.title);
        EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("現在、他のユーザーが編集しているため開けません。")));
        EXPECT_EQ(asked, 0) << "no password asked for a lock not taken";
        EXPECT_TRUE(menu->isEnabled());
        EXPECT_EQ(readIni(QStringLiteral("system\\protect"), QStringLiteral("protect"), QString::fromLatin1(c.lock)),
                  QStringLiteral("<none>"));
    }
}

// Starts with the lock already under this user's name, then follows it through opening and Cancel:
// the name stays while the window is open and the key is gone afterwards.
TEST_F(MainMenuTest, EnvironmentWindowHoldsTheLockWhileOpenAndGivesItBack) {
    mShellKt::PrepareDatabases();  // the window reads its master lists
    mainMenuLinks().PasswordShowInput = [](int) { return true; };
    fInfoWinEx::registerWindow();
    const QString protect = QStringLiteral("system\\protect");
    // The same user's lock from another PC does not keep him out.
    writeIni(protect, QStringLiteral("protect"), QStringLiteral("Environment"), WindowsUserName());
    loadMenu();
    choose("ID_Tool_EnvironmentSet");
    fInfoWinEx* window = openWindow();
    ASSERT_NE(window, nullptr);
    // The menu is disabled, not hidden, while this window is open.
    EXPECT_FALSE(menu->isEnabled());
    EXPECT_EQ(readIni(protect, QStringLiteral("protect"), QStringLiteral("Environment")), WindowsUserName());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("環境設定"));

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pbCancel")), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(openWindow(), nullptr);
    EXPECT_TRUE(boxes.isEmpty());  // nothing changed: no question
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(readIni(protect, QStringLiteral("protect"), QStringLiteral("Environment")), QStringLiteral("<none>"));
}

// The lock is taken before the window loads its data, so a failed load has to release it and
// enable the menu again as well as report the error.
TEST_F(MainMenuTest, EnvironmentWindowThatCannotLoadShowsTheErrorAndGivesEverythingBack) {
    mainMenuLinks().PasswordShowInput = [](int) { return true; };
    fInfoWinEx::registerWindow();
    loadMenu();
    BrokenStore broken;
    broken.broken = true;
    // Swapped in only after loadMenu, so the menu itself loads from the fixture's store and the
    // error comes from opening the window.
    setStoreContext(&broken);
    choose("ID_Tool_EnvironmentSet");
    QApplication::processEvents();
    EXPECT_EQ(openWindow(), nullptr);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("3044")));
    EXPECT_EQ(boxes[0].title, QStringLiteral("環境設定"));
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(readIni(QStringLiteral("system\\protect"), QStringLiteral("protect"), QStringLiteral("Environment")),
              QStringLiteral("<none>"));
    // The broken store is a local and ends with this test, while TearDown still has to unload the
    // menu, so the fixture's store goes back in first.
    setStoreContext(&store);
}

// Loading the menu starts the first task window. Saving Stationed as 1 must close it, and saving 0
// must start another.
TEST_F(MainMenuTest, SavedTaskTraySettingsCloseOrStartTheResidentTaskWindow) {
    FeatureWindows::registerAll();
    int tasks = 0;
    QPointer<QWidget> task;
    // Registered after registerAll so that this plain widget is what opens for a task request. The
    // count and the pointer let the test follow it.
    WindowRegistry::registerFactory<fTaskRequest>([&](const FeatureRequest&, const fTaskRequest&) {
        ++tasks;
        task = new QWidget;
        // Makes closing the widget delete it, which turns the QPointer null. That is how the test
        // sees that the window was closed.
        task->setAttribute(Qt::WA_DeleteOnClose);
        return task.data();
    });
    loadMenu();
    ASSERT_EQ(tasks, 1);
    cTaskInfo info;
    info.filePath = QStringLiteral("%1system\\SysDat.ini").arg(AppFolder());
    // The order matters: 1 closes the window opened by the menu, and 0 then finds none and starts
    // the second, which gives the total of 2 below.
    for (const int stationed : {1, 0}) {
        SCOPED_TRACE(stationed);
        info.Stationed = stationed;
        info.TaskInfoWrite();
        info.TaskAction();
        // Delete-on-close only posts the deletion, and no event loop runs here, so it is delivered
        // by hand before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(task.isNull(), stationed == 1);
    }
    EXPECT_EQ(tasks, 2);
    // The handler belongs to the class and not to the local info, so it would outlast this test if
    // it were not cleared.
    cTaskInfo::setApplyHandler({});
}
