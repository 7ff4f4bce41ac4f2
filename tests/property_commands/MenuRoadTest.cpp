// The road a user takes: the register opened by the main menu's button, a property
// opened by its number, moved to another kind, handed to the building register and
// back.

#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "CommandsFixture.h"
#include "building/fTouMastRequest.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "ui/WindowRegistry.h"

namespace {

class MenuRoad : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        FeatureWindows::registerAll();
        WindowRegistry::registerFactory<fTouMastRequest>([this](const FeatureRequest&, const fTouMastRequest& v) {
            requests << v;
            building = new QWidget;
            building->show();
            return building.data();
        });
        fEstMastEx::setKindDialog([](QWidget*, int) { return 1; });
    }
    void TearDown() override {
        fEstMastEx::setKindDialog({});
        WindowRegistry::unregisterFactory(u"fTouMast"_qs);
        delete building.data();
        CommandsTest::TearDown();
        menu.reset();
    }
    std::unique_ptr<fMainMnu> menu;
    QList<fTouMastRequest> requests;
    QPointer<QWidget> building;
};

TEST_F(MenuRoad, FromTheMenuToAnotherKindAndTheBuildingRegister) {
    menu = std::make_unique<fMainMnu>();
    menu->show();
    menu->setSyubetu(0);
    menu->ButtonClick(u"pbEstMast"_qs);
    QApplication::processEvents();
    fEstMastEx* w = fEstMastEx::sharedInstance(false);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());

    // 編集 opens the key fields
    QTest::mouseClick(w->ctl<QPushButton>(u"pbOperator"_qs, 1), Qt::LeftButton);
    auto* no = box(w, u"txtBukkenNo"_qs);
    ASSERT_TRUE(no->isEnabled());
    no->setFocus();
    QTest::keyClicks(no, u"501"_qs);
    QTest::keyClick(no, Qt::Key_Return);
    ASSERT_EQ(w->RegisterState, 2);
    EXPECT_EQ(box(w, u"txtBukken"_qs)->text(), u"青山ハイツ"_qs);

    clearBoxes();
    QTest::mouseClick(w->ctl<QPushButton>(u"pbKindChg"_qs), Qt::LeftButton);
    EXPECT_EQ(titles, QStringList{u"種別変更完了"_qs});
    EXPECT_EQ(one(u"SELECT 種別 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"1"_qs);
    EXPECT_EQ(combo(w, u"cobSyubetu"_qs)->listIndex(), 1);

    // saved again and reopened: the stored row carries the new kind
    box(w, u"txtBukken"_qs)->setText(u"青山ハイツ２"_qs);
    QTest::mouseClick(w->ctl<QPushButton>(u"pbOperator"_qs, 4), Qt::LeftButton);
    EXPECT_EQ(one(u"SELECT 物件名 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"青山ハイツ２"_qs);
    EXPECT_EQ(one(u"SELECT 種別 FROM T_取扱物件 WHERE 物件番号=501"_qs), u"1"_qs);

    QTest::mouseClick(w->ctl<QPushButton>(u"pbOperator"_qs, 12), Qt::LeftButton);
    auto* popup = w->ctl<QMenu>(u"mnuTou"_qs);
    ASSERT_TRUE(popup->isVisible());
    popup->findChild<QAction*>(u"popNewAdd"_qs)->trigger();
    popup->hide();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].BukkenNo, 501);
    EXPECT_FALSE(w->isVisible());
    delete building.data();
    EXPECT_TRUE(w->isVisible());

    // closed by its own button, the menu learns the last kind
    QTest::mouseClick(w->ctl<QPushButton>(u"pbOperator"_qs, 9), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(fEstMastEx::sharedInstance(false), nullptr);
}

} // namespace
