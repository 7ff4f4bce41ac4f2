// The environment settings window opened from the main menu's tool, as a user would:
// the lock it keeps while open and gives back, and a load that fails.
#include "MainMenuFixture.h"

#include <QPointer>
#include <QPushButton>

#include "shell/mainmenu/FeatureRequests.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/vb/VbError.h"
#include "settings/environment/fInfoWinEx.h"

namespace {

fInfoWinEx* openWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* env = qobject_cast<fInfoWinEx*>(w); env != nullptr && env->isVisible())
            return env;
    return nullptr;
}

// A store that cannot tell its data sets (the database cannot be read).
class BrokenStore : public MenuStoreContext {
public:
    bool broken = false;
    int DataSetCount() const override {
        if (broken)
            throw VbError(3044, QStringLiteral("データベースを開けません。"));
        return 0;
    }
};

} // namespace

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

TEST_F(MainMenuTest, EnvironmentWindowThatCannotLoadShowsTheErrorAndGivesEverythingBack) {
    mainMenuLinks().PasswordShowInput = [](int) { return true; };
    fInfoWinEx::registerWindow();
    loadMenu();
    BrokenStore broken;
    broken.broken = true;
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
    setStoreContext(&store);
}

TEST_F(MainMenuTest, SavedTaskTraySettingsCloseOrStartTheResidentTaskWindow) {
    FeatureWindows::registerAll();
    int tasks = 0;
    QPointer<QWidget> task;
    WindowRegistry::registerFactory<fTaskRequest>([&](const FeatureRequest&, const fTaskRequest&) {
        ++tasks;
        task = new QWidget;
        task->setAttribute(Qt::WA_DeleteOnClose);
        return task.data();
    });
    loadMenu();
    ASSERT_EQ(tasks, 1);
    cTaskInfo info;
    info.filePath = QStringLiteral("%1system\\SysDat.ini").arg(AppFolder());
    for (const int stationed : {1, 0}) {
        SCOPED_TRACE(stationed);
        info.Stationed = stationed;
        info.TaskInfoWrite();
        info.TaskAction();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(task.isNull(), stationed == 1);
    }
    EXPECT_EQ(tasks, 2);
    cTaskInfo::setApplyHandler({});
}
