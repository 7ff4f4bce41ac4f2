// A new office's first day, the map: from an empty data folder through the real start,
// the program's own drawn map chosen as the map type in the environment window, then a
// property typed into the property register, whose map box opens the map window on
// the drawn map. With the website's map pages turned on in the website settings, a
// point clicked on the drawn map is published for the property and a local information
// typed there is asked about when the map closes.
#include <QTabWidget>

#include "core/config/MapSetting.h"
#include "core/config/SettingsPaths.h"
#include "firstday/FirstDayFixture.h"
#include "map/fPAtlasMaps.h"
#include "map/panels/IPAtlasPanel.h"
#include "platform/map/MapView.h"
#include "ui/ToolBar.h"
#include "webui/settings/fInfoHp.h"

namespace {

class FirstDayMap : public FirstDay {
protected:
    void TearDown() override {
        fPAtlasMaps::unload();
        for (const auto& w : TestWindows::topLevel<fInfoHp>())
            delete w.data();
        FirstDay::TearDown();
        MapSetting = MapSettingType{};
    }
    // 出力 of the main menu, then HP基本設定 of its menu: the map tab's "GoogleMapを使用する"
    // ticked, then OK.
    void turnOnTheWebsitesMapPages() {
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbHPupld")));
        const auto sites = TestWindows::topLevel<fHpWin>();
        ASSERT_EQ(sites.size(), 1) << "the website output window did not open: " << boxes.join(u'/').toStdString();
        fHpWin* hp = sites.front().data();
        hp->findChild<QAction*>(QStringLiteral("mnuHPChange_Base"))->trigger();
        const auto opened = TestWindows::topLevel<fInfoHp>();
        ASSERT_EQ(opened.size(), 1) << "the website settings did not open: " << boxes.join(u'/').toStdString();
        fInfoHp* w = opened.front();
        auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("ssSys"));
        int mapTab = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->property("key").toString() == u"GMAP")
                mapTab = i;
        ASSERT_GE(mapTab, 0) << "the website settings offer no map tab with the drawn map";
        tabs->setCurrentIndex(mapTab);
        QApplication::processEvents();
        auto* use = w->findChild<QCheckBox*>(QStringLiteral("chkGoogleMap"));
        ASSERT_NE(use, nullptr);
        if (!use->isChecked())
            use->click();
        answers = {MsgBox::vbOK};  // 設定したシステムデータを保存しますか？
        w->findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(HpGeneralSetting.UseGoogleMap, 1) << boxes.join(u'/').toStdString();
        hp->close();
        QApplication::processEvents();
        boxes.clear();
    }
    static QAction* tool(fPAtlasMaps* map, const char* id) { return map->toolBar()->tool(QString::fromLatin1(id)); }
    static QLineEdit* box(fPAtlasMaps* map, const char* name) {
        return map->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
};

// The drawn map's clicked point is published and a typed local information is asked about
// at the close, as on the map products.
TEST_F(FirstDayMap, APointClickedOnTheDrawnMapIsPublishedAndTheCloseAsksAboutTheTypedLocalInformation) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    ASSERT_NO_FATAL_FAILURE(chooseTheMapTypeInTheEnvironmentWindow(QStringLiteral("簡易地図（背景地図なし）")));
    ASSERT_NO_FATAL_FAILURE(turnOnTheWebsitesMapPages());

    fEstMastEx* reg = nullptr;
    ASSERT_NO_FATAL_FAILURE(typeANewProperty(QStringLiteral("グリーンハイツ"), QStringLiteral("80000"), reg));
    QString propertyNo;
    ASSERT_NO_FATAL_FAILURE(saveAndLoadFromTheList(reg, QStringLiteral("グリーンハイツ"), propertyNo));
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(clickPictureBox(reg->ctl<QLabel>(QStringLiteral("picGazou"), 9)));
    fPAtlasMaps* map = fPAtlasMaps::loaded();
    ASSERT_NE(map, nullptr) << "the map window did not open: " << boxes.join(u'/').toStdString();
    auto* timer = map->findChild<QTimer*>(QStringLiteral("Timer1"));
    for (int i = 0; i < 300 && (!map->layersLoaded() || timer->isActive()); ++i)
        QTest::qWait(10);
    auto* view = map->findChild<MapView*>();
    ASSERT_NE(view, nullptr);

    // ピンポイント, then the map-service panel opened and a point clicked on the map.
    map->ToolbarCommand(QStringLiteral("ID_PINPOINT"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
    ASSERT_TRUE(tool(map, "ID_GOOGLEMAP")->isVisible());
    ASSERT_TRUE(tool(map, "ID_LOCALINFO")->isVisible());
    tool(map, "ID_GOOGLEMAP")->trigger();
    ASSERT_TRUE(map->findChild<QWidget*>(QStringLiteral("frGooglemapTools"))->isVisible());
    QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center() + QPoint(40, 30));
    const QString lat = box(map, "txtGooglemapLat")->text(), lon = box(map, "txtGooglemapLong")->text();
    ASSERT_GT(lat.toDouble(), 0);
    ASSERT_GT(lon.toDouble(), 0);

    // 公開する stores the clicked point as the property's point.
    map->findChild<QPushButton*>(QStringLiteral("pbGooglemapPublish"))->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM 緯度経度マスタ WHERE GoogleMap公開=True AND 物件ID=") + propertyNo),
              QStringLiteral("1"));
    EXPECT_NEAR(one(QStringLiteral("SELECT 緯度 FROM 緯度経度マスタ WHERE 物件ID=") + propertyNo).toDouble(), lat.toDouble(), 1e-7);
    EXPECT_NEAR(one(QStringLiteral("SELECT 経度 FROM 緯度経度マスタ WHERE 物件ID=") + propertyNo).toDouble(), lon.toDouble(), 1e-7);

    // A local information named on the panel and not registered: the close asks, Yes stores it.
    tool(map, "ID_LOCALINFO")->trigger();
    ASSERT_TRUE(map->findChild<QWidget*>(QStringLiteral("frLocalinfoTools"))->isVisible());
    QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center() - QPoint(30, 20));
    box(map, "txtLocalinfoName")->setText(QStringLiteral("駅前公園"));
    answers = {MsgBox::vbYes};
    map->close();
    QApplication::processEvents();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("地域情報|入力された地域情報が登録されていません。登録しますか？")});
    EXPECT_FALSE(map->isVisible());
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM 緯度経度マスタ WHERE 物件ID=0 AND 名称='駅前公園'")), QStringLiteral("1"));
    reg->close();
    QApplication::processEvents();
}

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
