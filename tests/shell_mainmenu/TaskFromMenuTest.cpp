// The main menu's load opens the resident task window: hidden, with its tray icon; the
// menu's unload takes the icon away again. On a desktop without a tray the tool menu
// carries the task window's menu.
#include "MainMenuFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "core/shellkt/mShellKt_db.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "schedule/TrayIcon.h"
#include "settings/environment/cTaskInfo.h"
#include "schedule/fTask.h"

namespace {

struct TrayState {
    bool added = false;
    QString tip;
};

class SpyTray : public TrayIcon {
public:
    explicit SpyTray(TrayState& s) : m_s(s) {}
    void add(const QString& tip, const QIcon& icon) override {
        TrayIcon::add(tip, icon);
        m_s.added = true;
        m_s.tip = tip;
    }
    void remove() override {
        TrayIcon::remove();
        m_s.added = false;
    }

private:
    TrayState& m_s;
};

TEST_F(MainMenuTest, LoadOpensTheHiddenTaskWindowWithItsTrayIconAndUnloadRemovesIt) {
    TrayState tray;
    TrayIcon::setFactory([&tray] { return std::make_unique<SpyTray>(tray); });
    FeatureWindows::registerAll();
    loadMenu();
    QPointer<fTask> task;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<fTask*>(w))
            task = t;
    ASSERT_TRUE(task);
    EXPECT_FALSE(task->isVisible());
    EXPECT_TRUE(tray.added);
    EXPECT_EQ(tray.tip, fTask::DefaultTip());

    // changed settings reach the loaded window without reloading it
    cTaskInfo info;
    info.SendTime = 15;
    info.SendTask = 0;
    info.OutLookMode = 1;
    info.TaskAction();
    ASSERT_TRUE(task);
    EXPECT_EQ(task->PopUpTime(), 15);
    EXPECT_EQ(task->NonPopUp(), 0);
    EXPECT_FALSE(task->TaskMenu()->findChild<QAction*>(QStringLiteral("mnu_NewMail"))->isVisible());

    // with a tray the tool menu carries nothing of the task window
    const auto* tool = menu->menuBar()->findChild<QMenu*>(QStringLiteral("ID_Tool"));
    ASSERT_NE(tool, nullptr);
    for (const QAction* a : tool->actions())
        EXPECT_NE(a->menu(), task->TaskMenu());

    menu->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(task);
    EXPECT_FALSE(tray.added);
    TrayIcon::setFactory({});
}

TEST_F(MainMenuTest, WithoutASystemTrayTheToolMenuOffersTheTaskWindowsMenu) {
    mShellKt::PrepareDatabases({QString()});  // the task window looks up today's entries
    TrayIcon::setFactory([] {
        auto icon = std::make_unique<TrayIcon>();
        icon->setAvailable(false);
        return icon;
    });
    FeatureWindows::registerAll();
    loadMenu();
    QPointer<fTask> task;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<fTask*>(w))
            task = t;
    ASSERT_TRUE(task);
    auto* tool = menu->menuBar()->findChild<QMenu*>(QStringLiteral("ID_Tool"));
    ASSERT_NE(tool, nullptr);
    QMenu* standIn = nullptr;
    for (QAction* a : tool->actions())
        if (a->menu() == task->TaskMenu())
            standIn = a->menu();
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->title(), QStringLiteral("スケジュールタスク"));

    // its schedule command opens the hidden task window
    EXPECT_FALSE(task->isVisible());
    boxes.clear();
    standIn->findChild<QAction*>(QStringLiteral("mnu_SchedulAppear"))->trigger();
    EXPECT_TRUE(task->isVisible());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("本日の予定はありません。"));

    // the entries leave with the task window
    const int withTask = int(tool->actions().size());
    delete task.data();
    EXPECT_EQ(int(tool->actions().size()), withTask - 2);
    TrayIcon::setFactory({});
}

} // namespace
