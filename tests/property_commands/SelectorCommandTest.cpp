// The kind selector with its unsaved-change question, the staff and category lists
// filled on their first drop-down, and the placement of the suggestion lists.

#include <QLabel>
#include <QTreeWidget>

#include "CommandsFixture.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// The text is compared whole, so a changed word or a lone \n in place of \r\n fails the test.
const QString kUnsaved = u"物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                         u"操作を中止する場合は「いいえ」をクリックしてください。"_qs;

class KindSelector : public CommandsTest {
protected:
    // Goes the way a user does: the menu is set to kind 0 and its property button clicked, and the
    // window is then fetched as the shared instance. Boxes raised on the way are dropped, so a
    // test sees only its own.
    fEstMastEx* openFromMainMenu(fMainMnu& menu) {
        FeatureWindows::registerAll();
        menu.show();
        menu.setSyubetu(0);
        menu.ButtonClick(u"pbEstMast"_qs);
        fEstMastEx* w = fEstMastEx::sharedInstance(false);
        EXPECT_NE(w, nullptr);
        clearBoxes();
        return w;
    }
};

TEST_F(KindSelector, UnsavedChangesAreAskedAboutAndNoKeepsTheShownKind) {
    fMainMnu menu;
    fEstMastEx* w = openFromMainMenu(menu);
    auto* kind = combo(w, u"cobSyubetu"_qs);
    box(w, u"txtBukken"_qs)->setText(u"入力中"_qs);
    // The answer is queued first because the question is raised and answered inside setListIndex.
    answers = {MsgBox::vbNo};
    kind->setListIndex(1);
    EXPECT_EQ(boxes, QStringList{kUnsaved});
    EXPECT_EQ(titles, QStringList{u"変更内容未登録"_qs});
    // No has to undo the choice in the selector too, otherwise it would show kind 1 above a form
    // that still holds kind 0.
    EXPECT_EQ(kind->listIndex(), 0);
    EXPECT_EQ(w->Syubetu(), 0);
    EXPECT_EQ(text(w, u"txtBukken"_qs), u"入力中"_qs);

    answers = {MsgBox::vbYes};
    kind->setListIndex(1);
    EXPECT_EQ(w->Syubetu(), 1);
    EXPECT_EQ(w->RegisterState, 1);
    EXPECT_EQ(text(w, u"txtBukken"_qs), QString());
    EXPECT_EQ(w->ctl<QLabel>(u"pnCount"_qs)->text(), u"0件"_qs);

    // nothing changed: no question
    clearBoxes();
    kind->setListIndex(0);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(w->Syubetu(), 0);
    EXPECT_EQ(w->ctl<QLabel>(u"pnCount"_qs)->text(), u"1件"_qs);
}

TEST_F(KindSelector, EditingAStoredPropertyEndsInANewOneOfTheChosenKind) {
    fMainMnu menu;
    fEstMastEx* w = openFromMainMenu(menu);
    ldb::Recordset rs = db.openRecordset(
        cSQLUtilities().GetQueryCollection(u"lst0"_qs) + u" WHERE T_取扱物件.物件番号=501"_qs, ldb::RecordsetKind::Snapshot);
    w->ClearFields();
    // True ends the test here, since the checks below need the loaded row.
    ASSERT_FALSE(w->Database_Read(db, rs));
    rs.close();
    w->RegisterState = 2;
    w->ButtonStateSet(0, -1);
    EXPECT_EQ(w->CheckModified(2), 0);
    // The check compares with the loaded values and does not remember that a field was touched:
    // 011 gives -1, and setting 101 again gives 0.
    w->ofgTokusen->setCheckCode(u"011"_qs);
    EXPECT_EQ(w->CheckModified(2), -1);
    w->ofgTokusen->setCheckCode(u"101"_qs);
    EXPECT_EQ(w->CheckModified(2), 0);

    // With nothing modified no question comes, yet the stored property is let go: the state falls
    // from 2 to 1 and the number is emptied, so a later save cannot hit 501.
    combo(w, u"cobSyubetu"_qs)->setListIndex(2);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(w->RegisterState, 1);
    EXPECT_EQ(text(w, u"txtBukkenNo"_qs), QString());
    EXPECT_EQ(w->Syubetu(), 2);
}

TEST_F(CommandsTest, AWindowOnOnePropertyKeepsItsKind) {
    fEstMastEx* w = openOn(501);
    combo(w, u"cobSyubetu"_qs)->setListIndex(1);
    EXPECT_EQ(w->Syubetu(), 0);
    EXPECT_EQ(text(w, u"txtBukkenNo"_qs), u"501"_qs);
}

TEST_F(CommandsTest, StaffAndCategoryListsFillOnceOnTheirFirstDropDown) {
    // The first value is the list a row belongs to, the second serves as both its number and its
    // display order. Lists 21 and 0 feed the two boxes; the row of list 1 must turn up in neither.
    for (const auto& [list, no, name] : {std::tuple{21, 1, u"佐藤"}, std::tuple{21, 2, u"鈴木"}, std::tuple{0, 5, u"A"},
                                          std::tuple{1, 9, u"別の一覧"}})
        exec(u"INSERT INTO ランクマスタ (番号, ランク名称, 切替フラグ, 表示順位) VALUES (?, ?, ?, ?)",
             {no, QString::fromUtf16(name), list, no});
    fEstMastEx* w = openOn(501);
    auto* staff = combo(w, u"cmbTantousha"_qs);
    auto* category = combo(w, u"cobRank"_qs);
    ASSERT_EQ(staff->count(), 0);
    staff->setText(u"山田"_qs);
    emit staff->DropDown();
    emit category->DropDown();
    // Two rows give three entries because one entry stands before them, which puts 鈴木 at index 2.
    // The category list has 1 + 1 = 2 in the same way.
    EXPECT_EQ(staff->count(), 3);
    EXPECT_EQ(staff->list(2), u"鈴木"_qs);
    EXPECT_EQ(staff->itemData(2), 2);
    EXPECT_EQ(staff->text(), u"山田"_qs);
    EXPECT_EQ(category->count(), 2);
    // With the table emptied, a second reading would shorten the list; the count staying at 3
    // shows that there was none.
    exec(u"DELETE FROM ランクマスタ");
    emit staff->DropDown();
    EXPECT_EQ(staff->count(), 3);

    for (VbComboBox* c : {staff, category}) {
        // The characters | ' and [ are dropped on the way in, and the letters around them close
        // up.
        c->setText(u"a|b'c[d"_qs);
        EXPECT_EQ(c->text(), u"abcd"_qs);
    }
}

TEST_F(CommandsTest, SuggestionListsOpenUnderTheirBox) {
    fEstMastEx* w = openOn(501);
    auto* list = w->ctl<QTreeWidget>(u"lvwBukken"_qs);
    auto* name = w->ctl<QWidget>(u"txtBukken"_qs);
    w->DropListMove(list, name);
    const QPoint at = name->mapTo(w, QPoint(0, 0));
    // Both positions are mapped to the window, so the comparison holds even if list and box have
    // different parents.
    EXPECT_EQ(list->mapTo(w, QPoint(0, 0)), QPoint(at.x(), at.y() + name->height()));
    EXPECT_EQ(list->size(), QSize(name->width() + 20, 120)) << "as wide as its box as laid out, plus 20 px";

    auto* agent = w->ctl<QWidget>(u"txtGyousya(1)"_qs);
    auto* mobile = w->ctl<QWidget>(u"txtGyouKeitaiTel(1)"_qs);
    auto* agents = w->ctl<QTreeWidget>(u"lvwGyousya"_qs);
    w->DropListMoveEx(agents, agent, mobile);
    // The left edge comes from the first box and the top from the second, but the height added is
    // that of the first box.
    EXPECT_EQ(agents->mapTo(w, QPoint(0, 0)),
              QPoint(agent->mapTo(w, QPoint(0, 0)).x(), mobile->mapTo(w, QPoint(0, 0)).y() + agent->height()));
}

} // namespace
