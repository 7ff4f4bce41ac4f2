// The building window's field editors: the drop-downs laid over the access boxes, the
// line list filling the station, the key filters and the kind combo.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "BuildingFixture.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsPaths.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "support/WheelTurn.h"
#include "webui/tags/dTagSupport.h"
#include <QPushButton>
#include <QInputMethodEvent>
#include <QTreeWidget>
#include <tuple>

namespace {

void focusOn(QWidget* w) {
    w->setFocus();
    QApplication::processEvents();
}

} // namespace

TEST_F(BuildingTest, AccessDropDownsLieOverTheFocusedBoxAndWriteBackWhenLeft) {
    // the window reads its lines from the database while it opens: position 0 unused
    db.execute(u"INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (11, '銀座線', 1)"_qs);
    db.execute(u"INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (12, '東西線', 2)"_qs);
    for (const auto& [no, name, order] : {std::tuple{100, u""_qs, 0}, {101, u"赤坂見附"_qs, 1}, {102, u"青山一丁目"_qs, 2}})
        db.execute(u"INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (11, ?, ?, ?)"_qs, {no, name, order});
    ConfigSetting.Ensen = {};
    open();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();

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
        QTest::keyClick(b, Qt::Key_End); // Ctrl is let go (the change test reports while it is held)
        EXPECT_EQ(b->text(), u"1345"_qs) << name.toStdString();
    }
    // the facility name takes anything but the forbidden characters
    VbComboBox* stop = combo(u"cobBusStpNm"_qs);
    if (stop->isEditable()) {
        stop->setText(u"駅前|バス停"_qs);
        EXPECT_EQ(stop->text(), u"駅前バス停"_qs);
    }
}

TEST_F(BuildingTest, TheKeyBoxesRefuseTheApostropheAndLosePastedForbiddenCharacters) {
    open();
    QApplication::setActiveWindow(w);
    VbTextBox* code = box(u"txtTouCode"_qs);
    code->setEnabled(true);
    code->typeText(u"A'-1"_qs);
    EXPECT_EQ(code->text(), u"A-1"_qs);
    const struct {
        const char16_t* name;
        const char16_t* pasted;
        const char16_t* kept;
    } cases[] = {{u"txtTouCode", u"B|1'[2", u"B12"}, {u"txtTouNo", u"1|2", u"12"}, {u"txtBukkenNo", u"3[4", u"34"}};
    for (const auto& c : cases) {
        VbTextBox* b = box(QString::fromUtf16(c.name));
        b->setEnabled(true);
        b->setText(QString::fromUtf16(c.pasted));
        EXPECT_EQ(b->text(), QString::fromUtf16(c.kept)) << QString::fromUtf16(c.name).toStdString();
    }
    // the rank (区分) loses them too
    VbComboBox* rank = combo(u"cobRank"_qs);
    rank->setText(u"A|'[B"_qs);
    EXPECT_EQ(rank->text(), u"AB"_qs);
}

TEST_F(BuildingTest, TheFixedAttributeListsHoldTheirItems) {
    open();
    const struct {
        const char16_t* name;
        int count;  // with the empty first item
        const char16_t* second;
        const char16_t* last;
    } lists[] = {{u"cobKaidate", 100, u"1", u"99"},
                 {u"cobTikuM", 13, u"01", u"12"},
                 {u"cobBusStp", 4, u"停歩", u"車"},
                 {u"cobHoken", 3, u"要", u"不要"},
                 {u"cobKikan", 4, u"１年", u"３年"},
                 {u"cobKeiyakuKikan", 7, u"１年", u"定期借地"},
                 {u"cobKoushin", 5, u"可", u"自動"},
                 {u"cobTorihiki", 7, u"貸主", u"その他"}};
    for (const auto& l : lists) {
        VbComboBox* c = combo(QString::fromUtf16(l.name));
        const std::string name = QString::fromUtf16(l.name).toStdString();
        ASSERT_EQ(c->listCount(), l.count) << name;
        EXPECT_EQ(c->itemText(0), QString()) << name;
        EXPECT_EQ(c->itemText(1), QString::fromUtf16(l.second)) << name;
        EXPECT_EQ(c->itemText(l.count - 1), QString::fromUtf16(l.last)) << name;
        EXPECT_EQ(c->text(), QString()) << name;
    }
    EXPECT_EQ(combo(u"cobTorihiki"_qs)->itemText(4), u"一般媒介"_qs);
    EXPECT_EQ(combo(u"cobKeiyakuKikan"_qs)->itemText(5), u"定期借家"_qs);
    EXPECT_EQ(combo(u"cobKoushin"_qs)->itemText(3), u"有"_qs);
}

TEST_F(BuildingTest, TheAttributeCombosTakeTheirByteLimits) {
    open();
    const struct {
        const char16_t* name;
        int bytes;
    } limits[] = {{u"cobTikuM", 2},        {u"cobHeyaType", 10},  {u"cobTorihiki", 20},
                  {u"cmbKoushinryo", 50},  {u"cmbHoshoName", 50}, {u"cobGakku(0)", 100}};
    for (const auto& l : limits) {
        VbComboBox* c = combo(QString::fromUtf16(l.name));
        ASSERT_NE(c->textBox(), nullptr) << QString::fromUtf16(l.name).toStdString();
        EXPECT_EQ(c->textBox()->maxByteLength(), l.bytes) << QString::fromUtf16(l.name).toStdString();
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
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u"\n"_qs).toStdString(); // putting the kind back asks no second time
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
    EXPECT_EQ(boxes.size(), 1) << boxes.join(u"\n"_qs).toStdString();
    EXPECT_EQ(w->Syubetu, 2);
    EXPECT_TRUE(w->SyubetuChange);
    EXPECT_EQ(w->TouEditMode, 0);
    EXPECT_EQ(box(u"txtBukkenName"_qs)->text(), QString());
}

TEST_F(BuildingTest, YearBuiltBecomesAnEraCodeAndTheOtherAttributesTakeTheirForms) {
    open();
    QApplication::setActiveWindow(w);
    VbComboBox* year = combo(u"cobTikuY"_qs);
    const struct {
        const char16_t* typed;
        const char16_t* kept;  // the box's text afterwards
        const char16_t* title; // of the refusal, "" when accepted
    } cases[] = {{u"1926", u"S01", u""},        {u"1989", u"H01", u""},       {u"2019", u"H31", u""},
                 {u"2020", u"R02", u""},        {u"r2", u"R02", u""},         {u"s50", u"S50", u""},
                 {u"R08  | 2026", u"R08", u""}, {u"", u"", u""},              {u"1925", u"1925", u"和暦変換エラー"},
                 {u"X5", u"X5", u"入力エラー"}};
    for (const auto& c : cases) {
        boxes.clear();
        year->setText(QString::fromUtf16(c.typed));
        const bool accepted = w->TikuYearCheck();
        EXPECT_EQ(year->text(), QString::fromUtf16(c.kept)) << QString::fromUtf16(c.typed).toStdString();
        EXPECT_EQ(accepted, QStringView(c.title).isEmpty()) << QString::fromUtf16(c.typed).toStdString();
        if (!accepted) {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_TRUE(boxes[0].endsWith(u'|' + QString::fromUtf16(c.title)));
        }
    }
    // message A names the era of today (R08 on 2026-06-14)
    year->setText(u"X5"_qs);
    boxes.clear();
    w->TikuYearCheck();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(u"R08 のように、元号を先頭に付けてください。"_qs));

    // month in two digits, structure from the type, the fee as money
    VbComboBox* month = combo(u"cobTikuM"_qs);
    focusOn(month);
    month->setText(u"7"_qs);
    VbComboBox* type = combo(u"cobHeyaType"_qs);
    focusOn(type);
    EXPECT_EQ(month->text(), u"07"_qs);
    combo(u"cobKouzou"_qs)->setText(QString());
    type->setText(u"MS"_qs);
    VbTextBox* fee = box(u"txtHokenryo"_qs);
    focusOn(fee);
    EXPECT_EQ(combo(u"cobKouzou"_qs)->text(), u"鉄筋ｺﾝｸﾘｰﾄ造"_qs);
    fee->setText(u"12000"_qs);
    focusOn(box(u"txtBukkenName"_qs));
    EXPECT_EQ(fee->text(), u"¥12,000"_qs);
    focusOn(fee);
    EXPECT_EQ(fee->text(), u"12000"_qs);
    // a yen text pasted in keeps its amount when the box is left
    fee->setText(u"¥8,000"_qs);
    focusOn(box(u"txtBukkenName"_qs));
    EXPECT_EQ(fee->text(), u"¥8,000"_qs);
    // a structure already filled stays
    combo(u"cobKouzou"_qs)->setText(u"木造"_qs);
    focusOn(type);
    focusOn(box(u"txtBukkenName"_qs));
    EXPECT_EQ(combo(u"cobKouzou"_qs)->text(), u"木造"_qs);
}

TEST_F(BuildingTest, CommentsBreakLinesIntoTheirOverflowBoxesAndTheMemoWalksItsOwnWay) {
    open();
    QApplication::setActiveWindow(w);
    auto focusName = [] {
        QWidget* f = QApplication::focusWidget();
        while (f != nullptr && f->objectName().isEmpty())
            f = f->parentWidget();
        return f != nullptr ? f->objectName() : QString();
    };
    // Ctrl+Enter: CR LF at the caret, the overflow box opens with the caret after it
    VbTextBox* remark = box(u"txtBikou"_qs);
    auto* overflow = w->ctl<VbTextArea>(u"txtOFBikou"_qs);
    focusOn(remark);
    remark->setText(u"南向き角部屋"_qs);
    remark->setSelStart(3);
    QTest::keyClick(remark, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(remark->text(), u"南向き\r\n角部屋"_qs);
    EXPECT_TRUE(overflow->isVisible());
    EXPECT_EQ(focusName(), u"txtOFBikou"_qs);
    EXPECT_EQ(overflow->selStart(), 5);
    // leaving the overflow box copies its text back and closes it
    focusOn(box(u"txtBukkenName"_qs));
    EXPECT_FALSE(overflow->isVisible());
    EXPECT_EQ(remark->text(), u"南向き\r\n角部屋"_qs);
    // a forbidden character never reaches the remark
    remark->setText(u"A|B"_qs);
    EXPECT_EQ(remark->text(), u"AB"_qs);

    // Enter in the memo goes to the rank, in its overflow box to the name
    w->PageSelect(1);
    VbTextBox* memo = box(u"txtMemo"_qs);
    memo->setText(QString());
    focusOn(memo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focusName(), u"cobRank"_qs);
    w->PageSelect(1);
    focusOn(memo);
    QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(focusName(), u"txtOFMemo"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focusName(), u"txtBukkenName"_qs);
    EXPECT_FALSE(w->ctl(u"txtOFMemo"_qs)->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End); // Ctrl is let go
}

// The field panel brings a pressed control into view once the press is released, so a
// click on a check box at the panel's lower edge is not lost; the window becoming active
// again leaves the panel where the user scrolled it.
// The wheel over a closed combo of the field panel while the user types in another box
// scrolls the panel: the kind stays (no empty new building), no value steps, the box keeps
// the focus.
TEST_F(BuildingTest, AWheelTurnOverAClosedComboScrollsThePanelAndChangesNothing) {
    open(7);
    w->resize(w->width(), 420);
    InputTest::showActive(w);
    w->PageSelect(0);
    QApplication::processEvents();
    auto* panel = w->ctl<QScrollArea>(u"VSViewPort1"_qs);
    VbTextBox* name = box(u"txtBukkenName"_qs);
    ASSERT_EQ(name->text(), u"青山ハイツ"_qs);
    for (const QString& c : {u"cmbSyubetu"_qs, u"cobKaidate"_qs, u"cobTikuY"_qs, u"cmbHosho"_qs}) {
        SCOPED_TRACE(c.toStdString());
        VbComboBox* target = combo(c);
        panel->verticalScrollBar()->setValue(0);
        panel->ensureWidgetVisible(target);
        name->setFocus();
        QApplication::processEvents();
        const int index = target->currentIndex();
        const QString text = target->currentText();
        const int scrolled = panel->verticalScrollBar()->value();
        WheelTurn::over(target, -1);
        if (scrolled < panel->verticalScrollBar()->maximum())
            EXPECT_GT(panel->verticalScrollBar()->value(), scrolled);
        WheelTurn::over(target, 1);
        WheelTurn::over(target, 1);
        EXPECT_EQ(target->currentIndex(), index);
        EXPECT_EQ(target->currentText(), text);
        EXPECT_TRUE(name->hasFocus());
    }
    EXPECT_EQ(w->Syubetu, 0);
    EXPECT_EQ(name->text(), u"青山ハイツ"_qs);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u"\n"_qs).toStdString();
}

TEST_F(BuildingTest, ThePanelFollowsAPressedControlAfterTheReleaseAndNotAReturnToTheWindow) {
    open();
    QScrollArea* panel = secondPageInALowWindow();
    QScrollBar* bar = panel->verticalScrollBar();
    auto* check = w->ctl<QCheckBox>(u"chkButtonImage"_qs);
    const int top = check->mapTo(panel->widget(), QPoint(0, 0)).y();
    bar->setValue(top - panel->viewport()->height() + 8);  // 8 pixels of it show
    QApplication::processEvents();
    ASSERT_LT(bar->value(), bar->maximum());
    const QString before = check->text();
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, check->mapTo(w, QPoint(8, 4)));
    QApplication::processEvents();
    EXPECT_NE(check->text(), before) << "the click reached the box";
    EXPECT_TRUE(check->hasFocus());
    EXPECT_LE(check->mapTo(panel->viewport(), QPoint(0, check->height())).y(), panel->viewport()->height())
        << "brought into view after the release";

    bar->setValue(0);
    QWidget other;
    other.resize(120, 40);
    InputTest::showActive(&other);
    InputTest::showActive(w);
    EXPECT_TRUE(check->hasFocus());
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(BuildingTest, TheTagButtonsOpenThePaletteOnTheirWebBoxUntilTheWindowCloses) {
    open();
    QApplication::setActiveWindow(w);
    // The page that holds a box comes forward, as the user sees its tag button there.
    auto pageOf = [this](QWidget* field) {
        for (int page = 0; page < 2; ++page) {
            w->PageSelect(page);
            if (field->isVisible())
                return;
        }
    };
    VbTextBox* web2 = box(u"txtWeb2"_qs);
    pageOf(web2);
    web2->setText(u"駅近"_qs);
    web2->setSelection(0, 2);
    w->pbTagCall_Click(1);
    EXPECT_EQ(QApplication::focusWidget(), web2);
    dTagSupport* palette = dTagSupport::loaded();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->IsSame(web2));
    EXPECT_FALSE(palette->button(11)->isVisibleTo(palette)); // PC web tags
    palette->button(0)->click();
    EXPECT_EQ(web2->text(), u"<b>駅近</b>"_qs);

    // The web overflow box stays open while the focus is in the palette.
    auto* over = w->ctl<VbTextArea>(u"txtOFWeb"_qs);
    VbTextBox* web = box(u"txtWeb"_qs);
    pageOf(web);
    web->setText(u"一行目\r\n二行目"_qs);
    focusOn(web);
    ASSERT_TRUE(over->isVisible());
    focusOn(over);
    QApplication::setActiveWindow(palette);
    focusOn(palette->alwaysOnTop());
    EXPECT_TRUE(over->isVisible());
    QApplication::setActiveWindow(w);
    w->pbTagCall_Click(0);
    EXPECT_TRUE(dTagSupport::loaded()->IsSame(web));

    closeWindow();
    QApplication::processEvents();
    EXPECT_EQ(dTagSupport::loaded(), nullptr);
}

TEST_F(BuildingTest, TheEditModeClosesThePaletteTheNewBuildingOpened) {
    open();
    QApplication::setActiveWindow(w);
    w->PageSelect(1);
    w->pbTagCall_Click(0);
    ASSERT_NE(dTagSupport::loaded(), nullptr);
    w->pbOperator_Click(1);  // 編集: waiting for a building
    EXPECT_EQ(w->TouEditMode, 1);
    QApplication::processEvents();
    EXPECT_EQ(dTagSupport::loaded(), nullptr);
}

TEST_F(BuildingTest, NameCompletionListsTheStoredNamesUnderTheBoxAndFillsTheReading) {
    const struct {
        int no;
        const char16_t* name;
        const char16_t* reading;
    } stored[] = {{20, u"ハイツ赤坂", u"ハイツアカサカ"}, {21, u"ハイツ赤坂", u"ハイツアカサカ"},
                  {22, u"ハイツ青葉", u"ハイツアオバ"},   {23, u"ハイツ青葉", u"アオバハイツ"},
                  {24, u"ハウス", u""},                  {25, u"", u"ナシ"}};
    for (const auto& s : stored)
        db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 棟物件名フリガナ, 種別) VALUES (%1, '%2', '%3', 0)"_qs
                       .arg(s.no)
                       .arg(QString::fromUtf16(s.name), QString::fromUtf16(s.reading)));
    open();
    QApplication::setActiveWindow(w);
    VbTextBox* name = box(u"txtBukkenName"_qs);
    auto* list = w->ctl<QTreeWidget>(u"lvwBukken"_qs);
    // row 1 empty, then the stored rows (one name with two readings twice, in either order)
    auto names = [&list] {
        QStringList out;
        for (int i = 1; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0) + u'/' + list->topLevelItem(i)->text(1);
        out.sort();
        if (list->topLevelItemCount() > 0)
            out.prepend(list->topLevelItem(0)->text(0) + u'/' + list->topLevelItem(0)->text(1));
        return out;
    };
    focusOn(name);
    name->typeText(u"ハイツ"_qs);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(names(), (QStringList{u"/"_qs, u"ハイツ赤坂/ハイツアカサカ"_qs, u"ハイツ青葉/アオバハイツ"_qs,
                                    u"ハイツ青葉/ハイツアオバ"_qs, u"青山ハイツ/"_qs}));
    EXPECT_EQ(list->topLevelItem(1)->text(0), u"ハイツ赤坂"_qs); // in name order
    // the typed wildcards stay wildcards; a name matching nothing hides the list
    name->setText(u"ハ*ツ"_qs);
    EXPECT_EQ(list->topLevelItemCount(), 5);
    name->setText(u"ハ?ス"_qs);
    EXPECT_EQ(names(), (QStringList{u"/"_qs, u"ハウス/"_qs}));
    name->setText(u"ビル'; DROP TABLE 棟マスタ;--"_qs);
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(rows(u"SELECT COUNT(*) FROM 棟マスタ"_qs).isEmpty());
    // the row limit of the settings
    writeSetting(SettingsPaths::userFile(u"SysEnv.ini"_qs), u"AutoComplete"_qs, u"AllowLimitAutoComp"_qs, u"1"_qs);
    writeSetting(SettingsPaths::userFile(u"SysEnv.ini"_qs), u"AutoComplete"_qs, u"LimitAutoCompCount"_qs, u"3"_qs);
    closeWindow();
    open();
    QApplication::setActiveWindow(w);
    name = box(u"txtBukkenName"_qs);
    list = w->ctl<QTreeWidget>(u"lvwBukken"_qs);
    focusOn(name);
    name->setText(u"ハ"_qs);
    EXPECT_EQ(list->topLevelItemCount(), 4); // the empty row and three names

    // Down goes into the list, Up on the first row back to the box, Esc closes it
    name->setText(u"ハイツ赤"_qs);
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_FALSE(list->isVisible());
    name->setText(u"ハイツ赤坂"_qs);
    ASSERT_TRUE(list->isVisible());
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), name);
    // Enter on a row fills the name and its reading without opening the list again
    QTest::keyClick(name, Qt::Key_Down);
    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(name->text(), u"ハイツ赤坂"_qs);
    EXPECT_EQ(box(u"txtFuri"_qs)->text(), u"ハイツアカサカ"_qs);
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_FALSE(list->isVisible());
}

TEST_F(BuildingTest, ACandidateListOpenedWithTheDownKeyClosesWhenItLosesTheFocus) {
    open();
    QApplication::setActiveWindow(w);
    const struct {
        int page;
        const char16_t* box;
        const char16_t* list;
        const char16_t* next;
    } cases[] = {{0, u"txtBukkenName", u"lvwBukken", u"txtYubin"},
                 {0, u"txtAddress1", u"lvwAddress", u"txtYubin"},
                 {1, u"txtHoshoCharge", u"lvwHosho", u"txtWeb"}};
    for (const auto& c : cases) {
        w->PageSelect(c.page);
        VbTextBox* field = box(QString::fromUtf16(c.box));
        auto* list = w->ctl<QTreeWidget>(QString::fromUtf16(c.list));
        focusOn(field);
        QTest::keyClick(field, Qt::Key_Down);
        ASSERT_EQ(QApplication::focusWidget(), list) << QString::fromUtf16(c.list).toStdString();
        ASSERT_TRUE(list->isVisible());
        focusOn(w->ctl(QString::fromUtf16(c.next)));
        EXPECT_FALSE(list->isVisible()) << QString::fromUtf16(c.list).toStdString();
    }
}

TEST_F(BuildingTest, TheReadingTakesTheInputMethodsKanaOrTheTypedLettersAndNeverPassesItsLimit) {
    open();
    QApplication::setActiveWindow(w);
    VbTextBox* name = box(u"txtBukkenName"_qs);
    VbTextBox* furi = box(u"txtFuri"_qs);
    focusOn(name);
    QInputMethodEvent preedit(u"やまだ"_qs, {});
    QApplication::sendEvent(name, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(u"山田"_qs);
    QApplication::sendEvent(name, &commit);
    EXPECT_EQ(name->text(), u"山田"_qs);
    EXPECT_EQ(furi->text(), u"ﾔﾏﾀﾞ"_qs);
    // with the input method off, typed letters are copied; deleting the name empties it
    name->clear();
    furi->clear();
    name->setImeMode(2);
    QTest::keyClicks(name, u"ABC"_qs);
    EXPECT_EQ(furi->text(), u"ABC"_qs);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(furi->text(), QString());
    // an append that would pass 254 bytes is dropped whole
    furi->setText(QString(126, QChar(0x30A2)) + u'A'); // 253 bytes
    w->FuriAppend(u"イ"_qs);
    EXPECT_EQ(furi->text().size(), 127);
    w->FuriAppend(u"B"_qs);
    EXPECT_EQ(furi->text().size(), 128);
}

// Enter in an open overflow box never types a line break but with Ctrl alone: Shift alone
// goes back to the field before the pair, any other modifiers go on (the memo's box to
// the building name); Shift with another modifier goes back by the order from the overflow
// box, to its own small box, which opens the overflow box again.
TEST_F(BuildingTest, EnterInAnOverflowBoxMovesOnWithAnyModifiersAndBreaksTheLineOnlyWithCtrl) {
    open();
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    auto focusName = [] {
        QWidget* f = QApplication::focusWidget();
        while (f != nullptr && f->objectName().isEmpty())
            f = f->parentWidget();
        return f != nullptr ? f->objectName() : QString();
    };
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Qt::KeyboardModifiers altShift = Qt::AltModifier | Qt::ShiftModifier;
    const struct {
        const char16_t* line;
        Qt::KeyboardModifiers mods;
        const char16_t* to;  // "" : the overflow box keeps the focus
    } cases[] = {
        {u"txtBikou", Qt::NoModifier, u"txtWeb"},          {u"txtBikou", Qt::AltModifier, u"txtWeb"},
        {u"txtBikou", Qt::ShiftModifier, u"txtHoshoCharge"}, {u"txtBikou", ctrlShift, u""},
        {u"txtBikou", Qt::ControlModifier, u""},            {u"txtWeb", Qt::AltModifier, u"txtWeb2"},
        {u"txtWeb", altShift, u""},                         {u"txtWeb2", Qt::NoModifier, u"txtMemo"},
        {u"txtWeb2", Qt::AltModifier, u"txtMemo"},          {u"txtWeb2", Qt::ControlModifier, u""},
        {u"txtMemo", Qt::NoModifier, u"txtBukkenName"},     {u"txtMemo", Qt::AltModifier, u"txtBukkenName"},
        {u"txtMemo", ctrlShift, u"txtBukkenName"},          {u"txtMemo", altShift, u"txtBukkenName"},
        {u"txtMemo", Qt::ShiftModifier, u"txtWeb2"},        {u"txtMemo", Qt::ControlModifier, u""},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        SCOPED_TRACE(line.toStdString() + " " + std::to_string(int(c.mods)));
        for (const char16_t* other : {u"txtBikou", u"txtWeb", u"txtWeb2", u"txtMemo"})
            box(QString::fromUtf16(other))->setText(QString());
        w->PageSelect(1);
        VbTextBox* small = box(line);
        focusOn(small);
        small->setText(u"南向き"_qs);
        small->setSelStart(3);
        QTest::keyClick(small, Qt::Key_Return, Qt::ControlModifier);  // opens the overflow box
        auto* over = w->ctl<VbTextArea>(u"txtOF"_qs + line.mid(3));
        ASSERT_EQ(focusName(), over->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, c.mods);
        QApplication::processEvents();
        const QString to = QString::fromUtf16(c.to);
        if (to.isEmpty()) {
            // Ctrl alone breaks the line; Shift with Ctrl or Alt goes back by the order to
            // the small box, which opens its overflow box again
            EXPECT_EQ(focusName(), over->objectName());
            EXPECT_EQ(small->text(), c.mods == Qt::ControlModifier ? u"南向き\r\n\r\n"_qs : u"南向き\r\n"_qs);
        } else {
            EXPECT_EQ(focusName(), to);
            EXPECT_EQ(small->text(), u"南向き\r\n"_qs);
        }
    }
}

// Enter in the year built checks the year first: a refused one shows its box once and
// keeps the focus; an accepted one becomes its era code and the focus moves on.
TEST_F(BuildingTest, EnterInTheYearBuiltChecksItOnceBeforeTheFocusMoves) {
    open();
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    VbComboBox* year = combo(u"cobTikuY"_qs);
    const struct {
        const char16_t* pasted;
        const char16_t* title;  // of the one refusal, "" when accepted
        const char16_t* kept;
    } cases[] = {{u"X5", u"入力エラー", u"X5"}, {u"1925", u"和暦変換エラー", u"1925"}, {u"1990", u"", u"H02"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.pasted).toStdString());
        w->PageSelect(0);
        focusOn(year);
        year->setText(QString::fromUtf16(c.pasted));
        boxes.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        const QString title = QString::fromUtf16(c.title);
        EXPECT_EQ(year->text(), QString::fromUtf16(c.kept));
        if (title.isEmpty()) {
            EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u"/"_qs).toStdString();
            EXPECT_EQ(QApplication::focusWidget(), combo(u"cobTikuM"_qs));
        } else {
            ASSERT_EQ(boxes.size(), 1) << boxes.join(u"/"_qs).toStdString();
            EXPECT_TRUE(boxes[0].endsWith(u'|' + title)) << boxes[0].toStdString();
            EXPECT_EQ(QApplication::focusWidget(), year);
        }
    }
}

// The facility-name list is read from its selection list at its first opening, not when
// the window opens, and kept: a name added afterwards is not listed.
TEST_F(BuildingTest, TheFacilityNameListIsReadAtItsFirstOpeningOnly) {
    const auto addName = [this](int no, const QString& name) {
        db.execute(u"INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (31, ?, ?, ?)"_qs, {no, name, no});
    };
    addName(1, u"中央公園"_qs);
    open();
    w->show();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    VbComboBox* names = combo(u"cobBusStpNm"_qs);
    EXPECT_EQ(names->listCount(), 0);
    addName(2, u"市民病院"_qs);
    const auto openList = [names] {
        focusOn(names);
        QTest::keyClick(names, Qt::Key_Down);  // the window opens its lists with Down
        QApplication::processEvents();
        EXPECT_TRUE(names->view()->isVisible());
        names->hidePopup();
        QApplication::processEvents();
    };
    names->setText(u"駅前"_qs);
    openList();
    const QStringList first{QString(), u"中央公園"_qs, u"市民病院"_qs};
    QStringList listed;
    for (int i = 0; i < names->listCount(); ++i)
        listed << names->itemText(i);
    EXPECT_EQ(listed, first);
    EXPECT_EQ(names->text(), u"駅前"_qs);  // the typed text stays
    addName(3, u"図書館"_qs);
    openList();
    EXPECT_EQ(names->listCount(), 3);
}
