// The building window's field editors: the drop-downs laid over the access boxes, the
// line list filling the station, the key filters and the kind combo.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include "BuildingFixture.h"
#include "core/config/ConfigSetting.h"

namespace {

void focusOn(QWidget* w) {
    w->setFocus();
    QApplication::processEvents();
}

} // namespace

TEST_F(BuildingTest, AccessDropDownsLieOverTheFocusedBoxAndWriteBackWhenLeft) {
    EnsenItem empty, ginza, tozai;
    ginza.Name = u"銀座線"_qs;
    ginza.Stations = {EkiItem{u""_qs, {}, 100}, EkiItem{u"赤坂見附"_qs, {}, 101}, EkiItem{u"青山一丁目"_qs, {}, 102}};
    tozai.Name = u"東西線"_qs;
    ConfigSetting.Ensen = {empty, ginza, tozai};
    open();
    QApplication::setActiveWindow(w);

    // the walk list over the second walk box: typed 12 comes back with its entry's index
    VbTextBox* walk = box(u"txtWalk(1)"_qs);
    VbComboBox* cobWalk = combo(u"cobWalk"_qs);
    focusOn(walk);
    EXPECT_TRUE(cobWalk->isVisible());
    EXPECT_FALSE(walk->isVisible());
    EXPECT_EQ(cobWalk->geometry().topLeft(), walk->geometry().topLeft());
    EXPECT_EQ(cobWalk->width(), walk->width());
    QTest::keyClicks(QApplication::focusWidget(), u"1a2-"_qs);
    EXPECT_EQ(cobWalk->text(), u"12"_qs);
    focusOn(box(u"txtBukkenName"_qs));
    EXPECT_FALSE(cobWalk->isVisible());
    EXPECT_TRUE(walk->isVisible());
    EXPECT_EQ(walk->text(), u"12"_qs);
    EXPECT_EQ(walk->tag(), u"13"_qs); // the empty entry, then 0 to 60
    // a text that is no entry writes index 0
    box(u"txtBus(0)"_qs)->setText(u"99"_qs);
    focusOn(box(u"txtBus(0)"_qs));
    focusOn(box(u"txtBukkenName"_qs));
    EXPECT_EQ(box(u"txtBus(0)"_qs)->text(), u"99"_qs);
    EXPECT_EQ(box(u"txtBus(0)"_qs)->tag(), u"0"_qs);

    // lines: a pick fills the slot's first named station; typing is refused
    VbComboBox* train = combo(u"cobTrain"_qs);
    VbTextBox* station = box(u"txtStation(0)"_qs);
    focusOn(box(u"txtTrain(0)"_qs));
    ASSERT_TRUE(train->isVisible());
    QTest::keyClicks(QApplication::focusWidget(), u"ab1"_qs);
    EXPECT_EQ(train->text(), QString());
    train->setListIndex(train->findText(u"銀座線"_qs));
    EXPECT_EQ(station->text(), u"赤坂見附"_qs);
    EXPECT_EQ(station->tag(), u"2"_qs); // its position in the line plus one
    EXPECT_TRUE(station->isEnabled());
    focusOn(box(u"txtBukkenName"_qs));
    EXPECT_EQ(box(u"txtTrain(0)"_qs)->text(), u"銀座線"_qs);
    EXPECT_EQ(box(u"txtTrain(0)"_qs)->tag(), u"2"_qs);
    // the station list of the slot's line, the box's station selected
    focusOn(station);
    VbComboBox* stations = combo(u"cobStation"_qs);
    ASSERT_TRUE(stations->isVisible());
    EXPECT_EQ(stations->listCount(), 3);
    stations->setListIndex(2);
    focusOn(box(u"txtBukkenName"_qs));
    EXPECT_EQ(station->text(), u"青山一丁目"_qs);
    EXPECT_EQ(station->tag(), u"3"_qs);
    // a line without named stations leaves the station empty and enabled
    focusOn(box(u"txtTrain(0)"_qs));
    train->setListIndex(train->findText(u"東西線"_qs));
    EXPECT_EQ(station->text(), QString());
    EXPECT_TRUE(station->isEnabled());
    // Backspace clears the line: the station is cleared and disabled
    train->setListIndex(train->findText(u"銀座線"_qs));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(train->text(), QString());
    EXPECT_EQ(station->text(), QString());
    EXPECT_EQ(station->tag(), u"-1"_qs);
    EXPECT_FALSE(station->isEnabled());
    focusOn(box(u"txtBukkenName"_qs));
    EXPECT_EQ(box(u"txtTrain(0)"_qs)->tag(), u"0"_qs);
}

TEST_F(BuildingTest, NumberAndCountFieldsTakeOnlyHalfWidthDigits) {
    open();
    QApplication::setActiveWindow(w);
    for (const QString& name : {u"txtTouNo"_qs, u"txtBukkenNo"_qs, u"txtTouKosuu"_qs, u"txtBusStpDs"_qs}) {
        VbTextBox* b = box(name);
        b->setEnabled(true);
        b->setText(QString());
        b->typeText(u"1a２3-"_qs);
        EXPECT_EQ(b->text(), u"13"_qs) << name.toStdString();
        QApplication::clipboard()->setText(u"4Ｘ5"_qs);
        b->setFocus();
        b->setCursorPosition(b->text().size());
        QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(b->text(), u"1345"_qs) << name.toStdString();
    }
    // the facility name takes anything but the forbidden characters
    VbComboBox* stop = combo(u"cobBusStpNm"_qs);
    if (stop->isEditable()) {
        stop->setText(u"駅前|バス停"_qs);
        EXPECT_EQ(stop->text(), u"駅前バス停"_qs);
    }
}

TEST_F(BuildingTest, TheKindComboAsksBeforeItThrowsUnsavedInputAway) {
    open();
    VbComboBox* kinds = combo(u"cmbSyubetu"_qs);
    // the current kind again: nothing
    kinds->setListIndex(0);
    EXPECT_TRUE(boxes.isEmpty());
    box(u"txtBukkenName"_qs)->setText(u"新しい棟"_qs);
    answers = {MsgBox::vbNo};
    kinds->setListIndex(1);
    ASSERT_EQ(boxes.size(), 1); // putting the kind back asks no second time
    EXPECT_TRUE(boxes[0].startsWith(u"物件情報が変更されています。"_qs));
    EXPECT_TRUE(boxes[0].endsWith(u"|変更内容未登録"_qs));
    EXPECT_EQ(kinds->listIndex(), 0);
    EXPECT_EQ(w->Syubetu, 0);
    EXPECT_FALSE(w->SyubetuChange);
    EXPECT_EQ(box(u"txtBukkenName"_qs)->text(), u"新しい棟"_qs);
    // Yes: the other kind's buildings with a new, empty building
    boxes.clear();
    answers = {MsgBox::vbYes};
    kinds->setListIndex(2);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(w->Syubetu, 2);
    EXPECT_TRUE(w->SyubetuChange);
    EXPECT_EQ(w->TouEditMode, 0);
    EXPECT_EQ(box(u"txtBukkenName"_qs)->text(), QString());
}
