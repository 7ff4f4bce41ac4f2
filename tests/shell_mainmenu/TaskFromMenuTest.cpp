// The main menu's load opens the resident task window: hidden, with its tray icon; the
// menu's unload takes the icon away again.
#include "MainMenuFixture.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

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

    menu->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(task);
    EXPECT_FALSE(tray.added);
    TrayIcon::setFactory({});
}

} // namespace
