// The set-up panels of the bulk edit in the data maintenance window: the items the list
// kind allows, the rules between items, resets, the head-count filter and the
// name-completion lists.
#include <gtest/gtest.h>

#include <QLabel>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "datamaint/MaintWindowFixture.h"
#include "core/config/ConfigSetting.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGroupItems.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

using SetupPanelTest = MaintWindowTest;

// One window passes through four list kinds in turn, so a rule that switches something off for one
// kind must also switch it back on for a later one. Kind 2, for instance, has to bring back the
// school items that kind 1 hid.
TEST_F(SetupPanelTest, TheListKindDecidesWhichItemsAndListsThereAre) {
    open(0);
    const struct {
        int kind;
        int specials;      // entries of the specials list
        bool subKinds;     // item 11 usable
        bool specialItems; // items 3 and 4 usable
        bool schools;      // school-district items shown
    } cases[] = {
        {0, 1, true, true, true},
        {1, 0, true, true, false},
        {2, 1, false, true, true},
        {3, 0, false, false, false},
    };
    for (const auto& c : cases) {
        // The two items are ticked again before each change of kind. Without this the unticked
        // state expected for kinds 2 and 3 could be left over from the round before. setChecked
        // works on a disabled box too, so the tick also lands when the previous kind had switched
        // item 11 off.
        item(3)->setChecked(true);
        item(11)->setChecked(true);
        chooseKind(c.kind);
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(w->TokusenCheckList()->CheckItems()->Count(), c.specials);
        // The sub-kind list holds two entries for kinds 0 and 1 and is empty for 2 and 3, the same
        // kinds for which item 11 is disabled.
        EXPECT_EQ(w->SyumokuCheckList()->CheckItems()->Count(), c.kind <= 1 ? 2 : 0);
        EXPECT_EQ(item(11)->isEnabled(), c.subKinds);
        EXPECT_EQ(option("optSyumoku", 0)->isEnabled(), c.subKinds);
        // The tick is checked just where the item is disabled: a disabled item must not stay
        // ticked. For kinds 0 and 1 the tick is left open.
        if (!c.subKinds)
            EXPECT_FALSE(item(11)->isChecked());
        EXPECT_EQ(item(3)->isEnabled(), c.specialItems);
        EXPECT_EQ(item(4)->isEnabled(), c.specialItems);
        EXPECT_EQ(option("optSyubetu", 2)->isEnabled(), c.specialItems);
        // isHidden tells whether the control itself was hidden, whatever its parents' state.
        // isVisible would also be false for a control on a tab page that is not in front.
        EXPECT_EQ(!item(14)->isHidden(), c.schools);
        EXPECT_EQ(!ctl<VbComboBox>(u"cobSyougaku"_s)->isHidden(), c.schools);
        EXPECT_EQ(!ctl<VbComboBox>(u"cobChuugaku"_s)->isHidden(), c.schools);
    }
}

TEST_F(SetupPanelTest, EveryCheckListFrameShowsTheWarningIconBesideItsNote) {
    open(0);
    for (const char16_t* grid : {u"fgSyubetu", u"fgTokusyoku", u"fgSyumoku", u"fgCustomer"}) {
        // The frame is reached through the grid's parent, so the icon and the note are searched
        // beside this grid and one in another frame cannot satisfy the test.
        QWidget* frame = ctl<QWidget>(QString::fromUtf16(grid))->parentWidget();
        SCOPED_TRACE(QString::fromUtf16(grid).toStdString());
        auto* icon = frame->findChild<QLabel*>(u"imgWarning"_s);
        // The check has to stop the test here, because the next line dereferences the pointer.
        ASSERT_NE(icon, nullptr);
        EXPECT_FALSE(icon->pixmap().isNull());
        bool note = false;
        // The note is found by its text among all labels of the frame. The two full-width spaces
        // in front are part of the comparison.
        for (QLabel* l : frame->findChildren<QLabel*>())
            note = note || l->text() == u"　　（下の状態に上書されます）"_s;
        EXPECT_TRUE(note);
    }
}

// Item 12 is the kind item. Ticking it must untick and disable item 3 (specials) and disable items
// 4 (features) and 11 (sub-kinds), show one message and leave the kind's own combo box usable.
TEST_F(SetupPanelTest, TickingTheKindItemExcludesSubKindsSpecialsAndFeatures) {
    open(0);
    item(3)->setChecked(true);
    // Shows that the specials list was on beforehand; otherwise finding it off after the tick of
    // item 12 would prove nothing.
    ASSERT_TRUE(w->TokusenCheckList()->Enabled());
    // Emptied so that the count below covers the tick of item 12 alone.
    boxes.clear();
    item(12)->setChecked(true);
    EXPECT_FALSE(item(3)->isChecked());
    EXPECT_FALSE(w->TokusenCheckList()->Enabled());
    for (int i : {3, 4, 11})
        EXPECT_FALSE(item(i)->isEnabled()) << i;
    EXPECT_FALSE(ctl<FlexGrid>(u"fgSyubetu"_s)->isEnabled());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"種別変更"_s);
    EXPECT_TRUE(boxes[0].prompt.startsWith(u"種別の変更を行なう場合は、種目、特選、特色の情報を設定することはできません。\n"_s));
    EXPECT_TRUE(ctl<VbComboBox>(u"cmbSyubetu"_s)->isEnabled());

    // Unticking makes the three items usable again but does not bring back their ticks. Item 3
    // lost its tick when item 12 was ticked, so its list stays off.
    item(12)->setChecked(false);
    for (int i : {3, 4, 11})
        EXPECT_TRUE(item(i)->isEnabled()) << i;
    EXPECT_FALSE(w->TokusenCheckList()->Enabled());  // until its item is ticked
    item(12)->setChecked(true);
    EXPECT_EQ(boxes.size(), 2);  // the message every time

    // With the list kind 駐車場 the items stay off after unticking.
    item(12)->setChecked(false);
    // Item 11 is off for this kind in any case. Item 3 is usable when the kind is merely chosen,
    // and goes off through the tick of item 12.
    chooseKind(2);
    item(12)->setChecked(true);
    item(12)->setChecked(false);
    EXPECT_FALSE(item(3)->isEnabled());
    EXPECT_FALSE(item(11)->isEnabled());
}

// After the kind item was ticked and unticked the grids are enabled again, but a list
// whose item is not ticked takes neither a click nor Space.
TEST_F(SetupPanelTest, AListOfAnUntickedItemTakesNoTickAfterTheKindItemWasUnticked) {
    open(0);
    item(12)->setChecked(true);
    item(12)->setChecked(false);
    // Two enabled states are in play: g is the widget, which is on again after the untick, and
    // list is the check list working on it, which is still off. The test needs this combination,
    // so both are asserted before any input is sent.
    auto* g = ctl<FlexGrid>(u"fgSyumoku"_s);
    cVFCheckGrid* list = w->SyumokuCheckList();
    ASSERT_TRUE(g->isEnabled());
    ASSERT_FALSE(list->Enabled());
    // A key other than 0 shows that the cell holds a real entry. On an empty list an unchanged
    // code would say nothing about refused input.
    ASSERT_NE(list->KeyAt(0, 0), 0);
    g->show();
    w->show();
    const QString before = list->CheckCode();
    // Space needs a current cell to act on, so one is set before the key is sent.
    g->setRow(1);
    g->setCol(1);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(list->CheckCode(), before);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->gridModel()->index(0, 0)).center());
    EXPECT_EQ(list->CheckCode(), before);
    // Ticked, its item takes the click.
    item(11)->setChecked(true);
    ASSERT_TRUE(list->Enabled());
    // The same click at the same spot now changes the code. This also shows that the refused click
    // above had reached a cell that can be ticked.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->gridModel()->index(0, 0)).center());
    EXPECT_NE(list->CheckCode(), before);
}

TEST_F(SetupPanelTest, InputsAreUsableOnlyWhileTheirItemIsTicked) {
    // The words must be set before the window opens, because the text of item 5 is expected to
    // carry them, joined by a middle dot.
    ConfigSetting.TrainNm = u"沿線"_s;
    ConfigSetting.StationNm = u"駅"_s;
    open(0);
    EXPECT_EQ(item(5)->text(), u"沿線・駅"_s);
    auto* train = ctl<VbComboBox>(u"cobTrain"_s);
    auto* station = ctl<VbComboBox>(u"cobStation"_s);
    auto* name = ctl<VbTextBox>(u"txtBukken"_s);
    EXPECT_FALSE(name->isEnabled());
    EXPECT_FALSE(train->isEnabled());
    item(5)->setChecked(true);
    EXPECT_TRUE(train->isEnabled());
    EXPECT_FALSE(station->isEnabled());  // no line chosen yet
    item(8)->setChecked(true);
    EXPECT_TRUE(name->isEnabled());
    item(8)->setChecked(false);
    EXPECT_FALSE(name->isEnabled());
    EXPECT_EQ(ctl<VbTextBox>(u"txtDate"_s)->text(), u"16/06/14"_s);
    // The video-ID options follow item 19, from the start on and after a reset.
    const auto videoOptionsEnabled = [this] {
        int on = 0;
        for (int i = 0; i < 3; ++i)
            on += ctl<QRadioButton>(u"optYoutube(%1)"_s.arg(i))->isEnabled() ? 1 : 0;
        return on;
    };
    EXPECT_EQ(videoOptionsEnabled(), 0);
    item(19)->setChecked(true);
    EXPECT_EQ(videoOptionsEnabled(), 3);
    // The reset is pressed while item 19 is still ticked, so the options must go off through the
    // reset itself.
    ctl<QPushButton>(u"pbConditionReset(0)"_s)->click();
    EXPECT_EQ(videoOptionsEnabled(), 0);
}

// A 確認日 that fails its check, left by Ctrl+Tab or Ctrl+Shift+Tab: the box comes, the
// 物件情報 page stays and the date keeps the focus and its text (the boxes are scripted).
TEST_F(SetupPanelTest, CtrlTabFromAFailingDateKeepsThePageAndTheFocus) {
    open(0);
    w->show();
    w->activateWindow();
    // Qt gives a widget the keyboard focus only in the active window. Without the wait the focus
    // check below could fail for reasons that have nothing to do with the date.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ctl<QPushButton>(u"rbnOperationMode(1)"_s)->click();  // the bulk edit, its set-up frame shown
    item(2)->setChecked(true);
    auto* date = ctl<VbTextBox>(u"txtDate"_s);
    auto* tabs = ctl<QTabWidget>(u"SSActiveTabs1"_s);
    ASSERT_TRUE(date->isVisible() && date->isEnabled());
    // The page is remembered rather than written as a number, so the test does not depend on the
    // order of the tabs.
    const int page = tabs->currentIndex();
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Ctrl+Shift+Tab" : "Ctrl+Tab");
        // Both directions use the same window. Boxes, focus and text are therefore set anew in
        // each round, so that the second does not build on what the first left.
        boxes.clear();
        date->setFocus(Qt::TabFocusReason);
        date->setText(u"5/1"_s);
        // Qt reports Tab with Shift held as the separate key Backtab, so the backward case has to
        // send that key together with both modifiers.
        QTest::keyClick(date, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        // Exactly one box: putting the focus back into the date must not run the check, and with
        // it the message, a second time.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, u"入力エラー"_s);
        EXPECT_EQ(tabs->currentIndex(), page) << "the page stays";
        EXPECT_EQ(QApplication::focusWidget(), date);
        EXPECT_EQ(date->text(), u"5/1"_s);
    }
}

// The message comes when item 1 is ticked, and its wording depends on the state of rbnHpUp at that
// moment: unpublished while it is off, published while it is on.
TEST_F(SetupPanelTest, TheWebPublishItemTellsWhatHappensToThePictures) {
    open(0);
    boxes.clear();
    item(1)->setChecked(true);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"HP公開"_s);
    EXPECT_EQ(boxes[0].prompt, u"ＨＰ未公開に設定すると画像も未公開に設定されます。"_s);
    item(1)->setChecked(false);
    // The choice is changed while item 1 is unticked, so the next tick has to read the new state.
    // The boxes are not cleared here, hence the look at the last one.
    ctl<QPushButton>(u"rbnHpUp"_s)->setChecked(true);
    item(1)->setChecked(true);
    EXPECT_EQ(boxes.last().prompt, u"ＨＰ公開に設定すると画像も公開に設定されます。"_s);
}

TEST_F(SetupPanelTest, ResetsReturnEachTabToItsStart) {
    open(0);
    item(6)->setChecked(true);
    ctl<QCheckBox>(u"chkSetupG(0)"_s)->setChecked(true);
    ctl<QCheckBox>(u"chkSetupC(3)"_s)->setChecked(true);
    ctl<QCheckBox>(u"chkSyubetuG(1)"_s)->setChecked(true);
    // The first button clears the set-up items and their boxes. The second, pressed below, returns
    // the chkSyubetuG group to its start, with box 0 ticked and box 1 not.
    ctl<QPushButton>(u"pbConditionReset(0)"_s)->click();
    EXPECT_FALSE(item(6)->isChecked());
    EXPECT_FALSE(ctl<QCheckBox>(u"chkSetupG(0)"_s)->isChecked());
    EXPECT_FALSE(ctl<QCheckBox>(u"chkSetupC(3)"_s)->isChecked());
    EXPECT_FALSE(ctl<VbComboBox>(u"cboBukkenKokai"_s)->isEnabled());
    ctl<QPushButton>(u"pbConditionReset(1)"_s)->click();
    EXPECT_TRUE(ctl<QCheckBox>(u"chkSyubetuG(0)"_s)->isChecked());
    EXPECT_FALSE(ctl<QCheckBox>(u"chkSyubetuG(1)"_s)->isChecked());
    // Box 0 is ticked but disabled, since the first reset unticked chkSetupG(0). Ticking that box
    // again makes the group usable, as the last check shows on box 2.
    EXPECT_FALSE(ctl<QCheckBox>(u"chkSyubetuG(0)"_s)->isEnabled());
    ctl<QCheckBox>(u"chkSetupG(0)"_s)->setChecked(true);
    EXPECT_TRUE(ctl<QCheckBox>(u"chkSyubetuG(2)"_s)->isEnabled());
}

TEST_F(SetupPanelTest, HeadCountTakesDigitsOnlyAndContactStatusesHaveFullCodes) {
    open(0);
    // The handler takes the key by reference and changes it to 0 to swallow it. So '1' stays '1',
    // 'a' and Enter (13) become 0, and Backspace (8) must pass or a typing error could not be
    // removed.
    const struct {
        int key;
        int passed;
    } keys[] = {{'1', '1'}, {'a', 0}, {13, 0}, {8, 8}};
    for (const auto& k : keys) {
        int key = k.key;
        w->cboJinin_KeyPress(key);
        EXPECT_EQ(key, k.passed) << k.key;
    }
    EXPECT_EQ(ctl<VbComboBox>(u"cboJinin"_s)->count(), 31);
    // No contact statuses: a list without entries whose code is all zeros.
    EXPECT_EQ(w->SekkyakuCheckList()->CheckItems()->Count(), 0);
    // The code keeps its full length of 200 places even without entries; it is not an empty text.
    EXPECT_EQ(w->SekkyakuCheckList()->CheckCode(), QString(200, u'0'));
}

TEST_F(SetupPanelTest, PropertyNamesAreCompletedWithWildcardsAndKeys) {
    // Two names are stored so that the pattern has something to leave out: ハ*葉 fits ハイツ青葉 but not
    // コーポ緑. The rows go in before the window opens.
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名, 物件名フリガナ) VALUES (1, 0, 0, 'ハイツ青葉', 'ハイツアオバ')"_s);
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類, 物件名, 物件名フリガナ) VALUES (2, 0, 0, 'コーポ緑', 'コーポミドリ')"_s);
    open(0);
    item(8)->setChecked(true);
    auto* name = ctl<VbTextBox>(u"txtBukken"_s);
    auto* list = ctl<QTreeWidget>(u"lvwBukken"_s);
    name->setFocus();
    name->setText(u"ハ*葉"_s);
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->topLevelItemCount(), 2);  // the empty first entry and one name
    EXPECT_EQ(list->topLevelItem(1)->text(0), u"ハイツ青葉"_s);
    QTest::keyClick(name, '\'');
    EXPECT_EQ(name->text(), u"ハ*葉"_s);  // an apostrophe cannot be typed

    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Up);  // Up on the first entry goes back to the box
    EXPECT_FALSE(list->isVisible());
    name->setText(u"ハ*葉"_s);
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(name->text(), u"ハイツ青葉"_s);
    EXPECT_EQ(ctl<VbTextBox>(u"txtFuri"_s)->text(), u"ハイツアオバ"_s);
    EXPECT_FALSE(list->isVisible());

    // Backspace shortens the completed name to ハイツ青 as a user would, starting a new search. The
    // choice of the empty entry then has a filled name and a filled reading to clear.
    QTest::keyClick(name, Qt::Key_Backspace);
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Return);  // the empty entry empties both
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(ctl<VbTextBox>(u"txtFuri"_s)->text().isEmpty());
}

TEST_F(SetupPanelTest, AgentNamesAreCompletedAndTheHeaderRowEmptiesTheBox) {
    db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (5, 1, '青葉不動産')"_s);
    open(0);
    ctl<QPushButton>(u"rbnOperationMode(1)"_s)->click();
    item(9)->setChecked(true);
    auto* agent = ctl<VbTextBox>(u"txtGyosya(0)"_s);
    agent->setFocus();
    agent->setText(u"青葉"_s);
    auto* list = ctl<FlexGrid>(u"VsGyosyaList"_s);
    ASSERT_TRUE(list->isVisible());
    // Row 0 is the header and row 1 the one agent found.
    ASSERT_EQ(list->Rows(), 2);
    list->setRow(1);
    // The handler is called directly and works on the grid's current row, which is why the row is
    // set before each call.
    w->VsGyosyaList_DblClick();
    EXPECT_EQ(agent->text(), u"青葉不動産"_s);
    EXPECT_FALSE(list->isVisible());
    // Choosing an agent hid the list. Editing the name by a key brings it back, which the
    // header-row case needs.
    QTest::keyClick(agent, Qt::Key_Backspace);
    ASSERT_TRUE(list->isVisible());
    list->setRow(0);
    w->VsGyosyaList_DblClick();
    EXPECT_TRUE(agent->text().isEmpty());
}


// The items named after the office's words show those words as set: an empty line or
// station word and a cleared free-item name stay empty.
TEST_F(SetupPanelTest, ItemsNamedByTheOfficeShowItsWordsAsSet) {
    const struct {
        const char16_t *train, *station, *free1, *free2, *free3;
        const char16_t *lineItem;
    } cases[] = {
        {u"", u"", u"ペット", u"車等", u"保証人", u"・"},
        {u"路線", u"停車駅", u"", u"車両", u"", u"路線・停車駅"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.lineItem).toStdString());
        ConfigSetting.TrainNm = QString::fromUtf16(c.train);
        ConfigSetting.StationNm = QString::fromUtf16(c.station);
        ConfigSetting.Free1Name = QString::fromUtf16(c.free1);
        ConfigSetting.Free2Name = QString::fromUtf16(c.free2);
        ConfigSetting.Free3Name = QString::fromUtf16(c.free3);
        open(0);
        EXPECT_EQ(item(5)->text(), QString::fromUtf16(c.lineItem));
        EXPECT_EQ(ctl<QCheckBox>(u"chkSetupC(7)"_s)->text(), QString::fromUtf16(c.free1));
        EXPECT_EQ(ctl<QCheckBox>(u"chkSetupC(8)"_s)->text(), QString::fromUtf16(c.free2));
        EXPECT_EQ(ctl<QCheckBox>(u"chkSetupC(9)"_s)->text(), QString::fromUtf16(c.free3));
        // The words are looked at on a freshly opened window, so each round's window is closed and
        // deleted before the next one opens.
        w->close();
        TestWindows::deleteOwnerless();
    }
}

} // namespace
