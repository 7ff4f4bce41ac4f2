// A new office's first day, the map: from an empty data folder through the real start,
// the program's own drawn map chosen as the map type in the environment window, then a
// property typed into the property register, whose map box opens the map window on
// the drawn map.
#include "firstday/FirstDayFixture.h"

#include "core/config/SettingsPaths.h"
#include "map/fPAtlasMaps.h"
#include "platform/map/MapView.h"

namespace {

TEST_F(FirstDay, TheDrawnMapChosenInTheEnvironmentWindowOpensFromThePropertysMapBox) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());

    // 1. 環境設定: the map type offered without any map product, chosen and saved.
    ASSERT_NO_FATAL_FAILURE(chooseTheMapTypeInTheEnvironmentWindow(QStringLiteral("簡易地図（背景地図なし）")));
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(SettingsPaths::userFile(QStringLiteral("SysEnv.ini"))), u"MAP", u"エリア",
                                  QStringLiteral("<none>")),
              QStringLiteral("PLAINMAP"));

    // 2. A property typed into the property register and saved, then its map box (the
    //    last box of the image strip) clicked.
    fEstMastEx* reg = nullptr;
    ASSERT_NO_FATAL_FAILURE(typeANewProperty(QStringLiteral("グリーンハイツ"), QStringLiteral("80000"), reg));
    QString propertyNo;
    ASSERT_NO_FATAL_FAILURE(saveAndLoadFromTheList(reg, QStringLiteral("グリーンハイツ"), propertyNo));
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(clickPictureBox(reg->ctl<QLabel>(QStringLiteral("picGazou"), 9)));

    // 3. The map window shows the drawn map of the property, with no message on the way.
    fPAtlasMaps* map = fPAtlasMaps::loaded();
    ASSERT_NE(map, nullptr) << "the map window did not open: " << boxes.join(u'/').toStdString();
    for (int i = 0; i < 200 && !map->layersLoaded(); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(map->isVisible());
    EXPECT_EQ(map->windowTitle(), QStringLiteral("地図 - 簡易地図（背景地図なし）"));
    EXPECT_EQ(map->EstNumber, propertyNo.toInt());
    EXPECT_EQ(map->mapMode(), 0);
    auto* view = map->findChild<MapView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();

    map->close();
    QApplication::processEvents();
    EXPECT_FALSE(map->isVisible());
    fPAtlasMaps::unload();
    reg->close();
    QApplication::processEvents();
}

} // namespace
