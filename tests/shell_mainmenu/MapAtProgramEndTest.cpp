// The program's end with the map window open: the menu's exit waits for the map
// window's answer. While the map loads the map window refuses and the end is cancelled
// as a whole; once it is ready it unloads and no window of the program stays on the
// screen (its unsaved entry: ProgramEndTest).

#include "MainMenuFixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "core/config/SettingsPaths.h"
#include "core/shellkt/mShellKt_db.h"
#include "map/fPAtlasMaps.h"
#include "map/fPAtlasMapsRequest.h"
#include "platform/ini/IniFile.h"
#include "shell/mainmenu/FeatureWindows.h"

namespace {

class MapAtProgramEndTest : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        mShellKt::PrepareDatabases();
        // The local-information panel opens with the window.
        IniFile::writeString(AppEnv::nativePath(SettingsPaths::systemFile(QStringLiteral("SysHp.ini"))), u"Homepage",
                             u"UseGoogleMap", QStringLiteral("1"));
        IniFile::writeString(AppEnv::nativePath(SettingsPaths::userFile(QStringLiteral("SysEnv.ini"))), u"MAP_SV",
                             u"LocalinfoPanelOnly", QStringLiteral("1"));
        FeatureWindows::registerAll();
        loadMenu();
    }
    void TearDown() override {
        fPAtlasMaps::unload();
        MainMenuTest::TearDown();
        IniFile::clearCache();
    }
    // The local-information editing of the drawn map, as the website output window opens it.
    fPAtlasMaps* openMap() {
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = menu},
                             fPAtlasMapsRequest{.ProductCode = QStringLiteral("PLAINMAP"), .Mode = 1}, window);
        return qobject_cast<fPAtlasMaps*>(window);
    }
    static void waitReady(fPAtlasMaps& w) {
        auto* timer = w.findChild<QTimer*>(QStringLiteral("Timer1"));
        waitFor([&] { return w.layersLoaded() && !timer->isActive(); }, 3000);
    }
    static QStringList shownWindows() {
        QStringList shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shown << (w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName());
        return shown;
    }
};

TEST_F(MapAtProgramEndTest, WhileTheMapLoadsTheExitIsCancelledWithTheMenuAndTheMapStaying) {
    QPointer<fPAtlasMaps> map = openMap();
    ASSERT_TRUE(map);
    ASSERT_FALSE(map->layersLoaded());
    click("pbClose");
    EXPECT_EQ(exitBoxes, 1);
    EXPECT_FALSE(menu->isUnloaded());
    EXPECT_TRUE(menu->isVisible());
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(logRecords.contains(QStringLiteral("LogOut|--------------------")));
    EXPECT_TRUE(winDatWrites.isEmpty());

    // Once the map is ready the same exit ends the program.
    waitReady(*map);
    click("pbClose");
    EXPECT_TRUE(menu->isUnloaded());
    EXPECT_FALSE(map);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shownWindows().isEmpty()) << shownWindows().join(u',').toStdString();
}

} // namespace
