// The operation bar: every index reaches its command, others none; the window states
// it switches; the building button with its question, its popup and the building
// window (a double registered for fTouMastRequest).

#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

#include "CommandsFixture.h"
#include "building/fTouMastRequest.h"
#include "ui/WindowRegistry.h"

namespace {

// Offers two ways to watch the bar: replacing a button's command through setOperatorCommand, or
// letting the window's own command run against a building window double. Both hooks outlast the
// window, so they are undone after each test.
class OperationTest : public CommandsTest {
protected:
    void TearDown() override {
        // An empty function restores the window's own command. The replacements refer to a list
        // local to one test, so none may survive it.
        for (int i = 0; i < 14; ++i)
            fEstMastEx::setOperatorCommand(i, {});
        WindowRegistry::unregisterFactory(u"fTouMast"_qs);
        // The pointer is already null if the test deleted the window itself, and deleting null
        // does nothing.
        delete building.data();
        CommandsTest::TearDown();
    }
    // A building window double: remembers the request, stays open until deleted.
    void registerBuildingWindow() {
        WindowRegistry::registerFactory<fTouMastRequest>([this](const FeatureRequest& r, const fTouMastRequest& v) {
            requests << v;
            // The property kind travels in the general request, not in fTouMastRequest, so it is
            // kept in a list of its own.
            kinds << r.syubetu;
            building = new QWidget;
            building->show();
            return building.data();
        });
    }
    // The menu's window on property no, read through its number box.
    fEstMastEx* menuWindowOn(int no) {
        fEstMastEx* w = fEstMastEx::openFromMenu(0);
        box(w, u"txtBukkenNo"_qs)->setText(QString::number(no));
        // A read that succeeds returns 0. EXPECT is used because ASSERT cannot return from a
        // function that has a result.
        EXPECT_EQ(w->BukkenKeyRead(box(w, u"txtBukkenNo"_qs)), 0);
        return w;
    }

    QList<fTouMastRequest> requests;
    QList<int> kinds;
    QPointer<QWidget> building;
};

TEST_F(OperationTest, EveryIndexReachesItsCommandAndNoOtherIndexDoesAnything) {
    QList<int> reached;
    for (int i = 0; i < 14; ++i)
        fEstMastEx::setOperatorCommand(i, [&reached, i](fEstMastEx&) { reached << i; });
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    QList<int> expected;
    for (int i = 0; i < 14; ++i) {
        auto* button = w->ctl<QPushButton>(u"pbOperator"_qs, i);
        ASSERT_NE(button, nullptr) << i;
        // click() does nothing on a disabled button, and the window may have some of them disabled
        // in its opening state.
        button->setEnabled(true);
        button->click();
        expected << i;
    }
    EXPECT_EQ(reached, expected);
    reached.clear();
    // One below the first index, one just past the last (13), and one far outside.
    for (int index : {-1, 14, 99})
        w->pbOperator_Click(index);
    EXPECT_TRUE(reached.isEmpty());
    // an empty command gives the index back to the window's own
    fEstMastEx::setOperatorCommand(11, {});
    w->pbOperator_Click(11);
    EXPECT_TRUE(reached.isEmpty());
}

TEST_F(OperationTest, WindowStatesFollowTheButtons) {
    fEstMastEx* w = menuWindowOn(501);
    ASSERT_EQ(w->RegisterState, 2);
    w->pbOperator_Click(2); // copy
    EXPECT_EQ(w->RegisterState, 3);
    EXPECT_EQ(w->ctl<QPushButton>(u"pbOperator"_qs, 4)->text(), u"ｺﾋﾟｰ作成"_qs);
    // leaving the copy state never asks
    box(w, u"txtBukken"_qs)->setText(u"別の名前"_qs);
    clearBoxes();
    // The changed name stays in the box through this switch, which is why the next click, now from
    // the edit state, has something to ask about.
    w->pbOperator_Click(1);
    EXPECT_TRUE(titles.isEmpty());
    EXPECT_EQ(w->RegisterState, 2);
    // leaving the edit state of a read property with a change asks; No keeps everything
    answers = {MsgBox::vbNo};
    w->pbOperator_Click(0);
    EXPECT_EQ(titles, QStringList{u"変更内容未登録"_qs});
    EXPECT_EQ(w->RegisterState, 2);
    // Refusing must leave both state fields at 2, not only the requested one.
    EXPECT_EQ(w->AppliedState, 2);
    EXPECT_EQ(box(w, u"txtBukken"_qs)->text(), u"別の名前"_qs);
    answers = {MsgBox::vbYes};
    w->pbOperator_Click(0);
    EXPECT_EQ(w->RegisterState, 1);
    EXPECT_TRUE(box(w, u"txtBukkenNo"_qs)->text().isEmpty());
    EXPECT_TRUE(box(w, u"txtBukken"_qs)->text().isEmpty());
    // the SNS button opens the posting menu
    w->pbOperator_Click(10);
    EXPECT_TRUE(w->ctl<QMenu>(u"mnuSNS"_qs)->isVisible());
    w->ctl<QMenu>(u"mnuSNS"_qs)->hide();
}

TEST_F(OperationTest, BuildingButtonInTheNewStateOpensTheBuildingWindowWithoutAQuestion) {
    registerBuildingWindow();
    // Opened with kind 1 so that the kind in the request can be told from a default 0. The typed
    // name is unsaved input, yet the new state asks nothing and both numbers go out as 0.
    fEstMastEx* w = fEstMastEx::openFromMenu(1);
    box(w, u"txtBukken"_qs)->setText(u"入力中"_qs);
    clearBoxes();
    w->ctl<QPushButton>(u"pbOperator"_qs, 12)->click();
    EXPECT_TRUE(boxes.isEmpty());
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].BukkenNo, 0);
    EXPECT_EQ(requests[0].TouNo, 0);
    EXPECT_EQ(requests[0].Mode, 0);
    EXPECT_TRUE(requests[0].SQL.contains(u"SELECT"_qs)) << requests[0].SQL.toStdString();
    EXPECT_EQ(kinds[0], 1);
    EXPECT_FALSE(w->isVisible());
    // the building window gone, the property window is back
    delete building.data();
    EXPECT_TRUE(w->isVisible());
}

TEST_F(OperationTest, APropertyInABuildingOpensThatBuildingAndNeverThePopup) {
    // The link row in 棟物件 is what makes the command find building 7 for property 501 and skip the
    // popup.
    exec(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (7, '青山ハイツ', 0)");
    exec(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 501)");
    registerBuildingWindow();
    fEstMastEx* w = menuWindowOn(501);
    w->pbOperator_Click(12);
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].BukkenNo, 501);
    EXPECT_EQ(requests[0].TouNo, 7);
    EXPECT_EQ(requests[0].Mode, 0);
    EXPECT_FALSE(w->ctl<QMenu>(u"mnuTou"_qs)->isVisible());
    EXPECT_EQ(w->TouNo, 0); // the building window took the numbers over
}

TEST_F(OperationTest, APropertyWithoutBuildingGetsThePopupWhoseItemsPassTheirModes) {
    registerBuildingWindow();
    fEstMastEx* w = menuWindowOn(501);
    auto* menu = w->ctl<QMenu>(u"mnuTou"_qs);
    for (const auto& [item, mode] : {std::pair{u"popEditAdd"_qs, 1}, std::pair{u"popNewAdd"_qs, 0}}) {
        requests.clear();
        // Opening the building window hides the register, so each pass must start with it visible
        // for the hidden check at its end to mean anything.
        if (!w->isVisible())
            w->show();
        w->pbOperator_Click(12);
        EXPECT_TRUE(requests.isEmpty());
        EXPECT_TRUE(menu->isVisible());
        menu->findChild<QAction*>(item)->trigger();
        // trigger() runs the action without closing the popup, so it is closed by hand.
        menu->hide();
        ASSERT_EQ(requests.size(), 1) << item.toStdString();
        EXPECT_EQ(requests[0].Mode, mode);
        EXPECT_EQ(requests[0].BukkenNo, 501);
        EXPECT_EQ(requests[0].TouNo, 0);
        EXPECT_FALSE(w->isVisible());
        delete building.data();
    }
}

TEST_F(OperationTest, UnsavedChangesAreAskedAboutOnlyInTheEditStateOfAReadProperty) {
    registerBuildingWindow();
    fEstMastEx* w = menuWindowOn(501);
    box(w, u"txtBukken"_qs)->setText(u"変更"_qs);
    clearBoxes();
    answers = {MsgBox::vbNo};
    w->pbOperator_Click(12);
    EXPECT_EQ(titles, QStringList{u"変更内容未登録"_qs});
    EXPECT_EQ(boxes[0], u"物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                       "操作を中止する場合は「いいえ」をクリックしてください。"_qs);
    EXPECT_TRUE(requests.isEmpty());
    EXPECT_FALSE(w->ctl<QMenu>(u"mnuTou"_qs)->isVisible());
    // a failed read asks nothing
    w->ReadResult = -1;
    clearBoxes();
    // The changed name is still in the box; only ReadResult differs from the first click. The
    // question is skipped and the popup opens at once.
    w->pbOperator_Click(12);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(w->ctl<QMenu>(u"mnuTou"_qs)->isVisible());
    w->ctl<QMenu>(u"mnuTou"_qs)->hide();
}

TEST_F(OperationTest, WithoutTheBuildingWindowTheButtonSaysSoAndTheWindowStays) {
    // No building factory is registered here, so the command has no window to open and must leave
    // the register showing.
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    w->pbOperator_Click(12);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->statusBar()->currentMessage().contains(u"棟マスタ"_qs));
}

} // namespace
