// The station-list display items of the appearance editor: loading an entry, the
// overlay chooser, copy / apply / reset and the save into 駅別一覧表示マスタ.

#include <QCheckBox>
#include <QKeyEvent>
#include <QTest>

#include "support/ForcedFailure.h"
#include "HpColorFixture.h"
#include "core/shellkt/mShellKt_masters.h"
#include "platform/db/Recordset.h"
#include "ui/grid/FlexGrid.h"

namespace HpWinTest {

// Edits the station-list grid VsStation and checks the rows that end up in 駅別一覧表示マスタ. An entry
// picked in CombTokusen is known by three keys: 種別No, 特選No and the kind flag, with -1 in whichever
// of the first two does not apply. A row holds two parallel lists, captions and item keys, where a
// comma parts the columns and a slash parts the upper cell from the lower one. Tests seed rows
// first and open the editor afterwards, change cells with choose, and save with pbStationSet or
// the window's OK. An entry without a row shows defaults and counts as unsaved from the start.
class HpColorStationItems : public HpColor {
protected:
    void SetUp() override {
        HpColor::SetUp();
        writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Area"), QStringLiteral("TrainNm"), QStringLiteral("路線"));
        writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Area"), QStringLiteral("StationNm"), QStringLiteral("最寄"));
        // Gives the sub-kinds predictable names, which the title and prompt checks below spell
        // out.
        for (int id = 0; id < 4; ++id)
            db.execute(QStringLiteral("UPDATE 種目マスタ SET 名称=? WHERE ID=?"), {QStringLiteral("種目%1").arg(id), id});
        // The update changes only the table, so the master is loaded again to bring the new names
        // into ConfigSetting.
        mShellKt::LoadSyumokuMaster(db, ConfigSetting);
    }
    void featured(int kind, int number, const QString& name) {
        // The number serves as the display order too, so featured entries are ordered by their
        // number.
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (?, ?, ?, ?)"), {kind, number, name, number});
    }
    // After this a test knows exactly which entries have a row, namely those it stores itself.
    void clearStationRows() { db.execute(QStringLiteral("DELETE FROM 駅別一覧表示マスタ")); }
    FlexGrid* grid() { return field<FlexGrid>(QStringLiteral("VsStation")); }
    QComboBox* tokusen() { return field<QComboBox>(QStringLiteral("CombTokusen")); }
    // Two labels belong to each column, upper cell first: slot(0) and slot(1) are column 1,
    // slot(2) is the upper cell of column 2, slot(4) that of column 3.
    QString slot(int i) { return field<QLabel>(QStringLiteral("lblEkiTtlFont(%1)").arg(i))->text(); }
    // Chooses text for cell (row, col) as the user does through the overlay chooser.
    void choose(int row, int col, const QString& text) {
        // The current cell is set before the chooser is touched, because the choice goes into the
        // cell that is current.
        grid()->setRow(row);
        grid()->setCol(col);
        auto* chooser = field<QComboBox>(QStringLiteral("CombBukkenList"));
        const int index = chooser->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        chooser->setCurrentIndex(index);
        // Sent by hand, since setCurrentIndex does not emit activated.
        emit chooser->activated(index);
    }
    // Leaves out column 0. The grid keeps one empty column at the end for adding an item, so a row
    // with two items gives three strings, the last of them empty.
    QStringList gridRow(int row) {
        QStringList cells;
        for (int c = 1; c < grid()->Cols(); ++c)
            cells << grid()->TextMatrix(row, c);
        return cells;
    }
    // 表示項目名 | 項目 of the row, "" when there is none.
    QString stored(int id, int number, int kind) {
        // Reads the table and not the grid, so a test sees only what was really written. All three
        // keys are needed: the same 種別No and 特選No can be asked for under different kinds.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 駅別一覧表示マスタ WHERE 種別No=? AND 特選No=? AND 切替フラグ=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {id, number, kind});
        // An existing row gives at least the bar between the two lists, so an empty result can
        // only mean that there is no row.
        return rs.eof() ? QString() : rs[u"表示項目名"].text() + u'|' + rs[u"項目"].text();
    }
    int rowCount() {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM 駅別一覧表示マスタ"), ldb::RecordsetKind::Snapshot);
        return int(rs[0].toLong());
    }
};

TEST_F(HpColorStationItems, EntriesAreFoundByTheirOwnKeysAndMissingOnesShowTheirDefaultsAsUnsaved) {
    clearStationRows();
    featured(0, 1, QStringLiteral("ペット可"));
    featured(1, 1, QStringLiteral("事務所特選"));
    // A sub-kind row is found whatever its kind flag; a featured row only with its kind's.
    storeStationItems(0, -1, 1, QStringLiteral("番号,家賃"), QStringLiteral("物件番号,賃料"));
    // Stored for featured number 1 of kind 1. The entry with the same number in kind 0 must not
    // pick it up, or 住所1 would show in its grid.
    storeStationItems(-1, 1, 1, QStringLiteral("番号,住所"), QStringLiteral("物件番号,住所1"));
    ASSERT_NE(openFromMenu(), nullptr);
    // Two sub-kinds and ペット可. The featured entry of kind 1 is not offered while kind 0 is shown.
    ASSERT_EQ(tokusen()->count(), 3);
    EXPECT_EQ(tokusen()->itemText(2), QStringLiteral("ペット可"));
    EXPECT_EQ(gridRow(1), (QStringList{QStringLiteral("物件番号"), QStringLiteral("賃料"), QString()}));
    EXPECT_EQ(slot(2), QStringLiteral("家賃"));
    EXPECT_FALSE(editor->IsStationItemChanged());
    EXPECT_EQ(field<QLabel>(QStringLiteral("lblTitle(1)"))->text(), QStringLiteral("種目0物件情報"));

    tokusen()->setCurrentIndex(2);
    EXPECT_TRUE(boxes.isEmpty());
    // The featured category of 居住用 has no row of its kind: sub-kind 0's defaults.
    EXPECT_EQ(gridRow(1).first(), QStringLiteral("物件番号"));
    EXPECT_EQ(gridRow(1).value(1), QStringLiteral("最寄"));
    EXPECT_EQ(gridRow(1).value(3), QStringLiteral("バス"));
    // Column 4 has an item in each cell, バス above and 徒歩 below.
    EXPECT_EQ(gridRow(2).value(3), QStringLiteral("徒歩"));
    // Defaults of an entry without a row are unsaved until a save creates the row.
    EXPECT_TRUE(editor->IsStationItemChanged());
    // Answers the question that leaving the unsaved defaults raises on the next line; OK gives
    // them up.
    answers << MsgBox::vbOK;
    tokusen()->setCurrentIndex(0);
    ASSERT_EQ(titles(), QStringList{QStringLiteral("駅別表示設定確認")});
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbOKCancel | MsgBox::vbExclamation);
    EXPECT_EQ(slot(2), QStringLiteral("家賃"));
    EXPECT_FALSE(editor->IsStationItemChanged());
}

TEST_F(HpColorStationItems, AnEntryWithoutARowAsksAtASwitchAndAtCloseUntilTheWindowsSaveWritesIt) {
    clearStationRows();
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_TRUE(boxes.isEmpty());  // opening asks nothing
    // Nobody has edited anything yet; the absent row alone makes the entry unsaved.
    EXPECT_TRUE(editor->IsStationItemChanged());
    const QStringList asked{QStringLiteral("駅別表示設定確認")};

    // Another entry: Cancel goes back to the entry the grid shows, the grid unchanged.
    const QStringList shown = gridRow(1);
    answers = {MsgBox::vbCancel};
    // The box has already moved to entry 1 when the question appears, so Cancel has to move it
    // back to 0 as well as leave the grid alone.
    tokusen()->setCurrentIndex(1);
    EXPECT_EQ(titles(), asked);
    EXPECT_EQ(tokusen()->currentIndex(), 0);
    EXPECT_EQ(gridRow(1), shown);
    EXPECT_EQ(field<QLabel>(QStringLiteral("lblTitle(1)"))->text(), QStringLiteral("種目0物件情報"));
    boxes.clear();

    // No keeps the kind, Yes shows the other one; neither writes a row.
    answers = {MsgBox::vbNo};
    button(QStringLiteral("opSyu(1)"))->click();
    ASSERT_EQ(titles(), asked);
    // The kind switch asks Yes or No with No as the default button, while changing the entry asks
    // OK or Cancel.
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2);
    EXPECT_EQ(editor->CurrentKind, 0);
    EXPECT_TRUE(button(QStringLiteral("opSyu(0)"))->isChecked());
    boxes.clear();
    answers = {MsgBox::vbYes};
    button(QStringLiteral("opSyu(1)"))->click();
    EXPECT_EQ(titles(), asked);
    EXPECT_EQ(editor->CurrentKind, 1);
    EXPECT_EQ(tokusen()->currentIndex(), 0);
    // Yes gives up the shown defaults and does not store them on the way out.
    EXPECT_EQ(rowCount(), 0);
    // The first entry of the new kind has no row either, so it is unsaved in its turn.
    EXPECT_TRUE(editor->IsStationItemChanged());

    // Closing asks too; Cancel keeps the window.
    boxes.clear();
    answers = {MsgBox::vbCancel};
    button(QStringLiteral("pbClose"))->click();
    ASSERT_EQ(titles(), asked);
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbOKCancel | MsgBox::vbExclamation);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(rowCount(), 0);

    // The window's OK writes the shown entry's row without asking about it.
    boxes.clear();
    answers = {MsgBox::vbOK};
    button(QStringLiteral("pbOK"))->click();
    // One box in all, so the station question was not put a second time during the save.
    EXPECT_EQ(titles(), QStringList{QStringLiteral("ホームページ色編集")});
    EXPECT_EQ(rowCount(), 1);
    // The first entry of kind 1 is sub-kind 2, hence the keys 2, -1, 1. A count of one shows that
    // the save wrote the shown entry and no other.
    EXPECT_TRUE(stored(2, -1, 1).startsWith(QStringLiteral("物件番号,")));
    EXPECT_FALSE(editor->IsStationItemChanged());
    boxes.clear();
    button(QStringLiteral("pbClose"))->click();
    // The closed window is deleted through a posted event. Delivering it here makes the guarded
    // pointer null before the check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(boxes.isEmpty()) << titles().join(u',').toStdString();
    EXPECT_TRUE(editor.isNull());
}

TEST_F(HpColorStationItems, ASaveAfterAColumnWasRemovedLeavesNothingUnsaved) {
    clearStationRows();
    storeStationItems(0, -1, 0, QStringLiteral("番号,家賃"), QStringLiteral("物件番号,賃料"));
    ASSERT_NE(openFromMenu(), nullptr);
    // The lower cell of column 2 is empty, so blanking the upper one takes the whole column away,
    // its caption included.
    choose(1, 2, QString());
    EXPECT_TRUE(editor->IsStationItemChanged());
    button(QStringLiteral("pbStationSet"))->click();
    EXPECT_EQ(stored(0, -1, 0), QStringLiteral("番号|物件番号"));
    EXPECT_FALSE(editor->IsStationItemChanged());
    boxes.clear();
    // Switching the kind is a second proof: it would ask if the removed column still counted as a
    // change.
    button(QStringLiteral("opSyu(1)"))->click();
    EXPECT_TRUE(boxes.isEmpty()) << titles().join(u',').toStdString();
    EXPECT_EQ(editor->CurrentKind, 1);
}

TEST_F(HpColorStationItems, TheRightEdgeFollowsTheLastColumnAtTheBorderWidth) {
    clearStationRows();
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("StationBorderWidth"), QStringLiteral("3"));
    storeStationItems(0, -1, 0, QStringLiteral("番号,家賃"), QStringLiteral("物件番号,賃料"));
    ASSERT_NE(openFromMenu(), nullptr);
    const auto width = [this](int i) {
        QWidget* line = field(QStringLiteral("lineStation(%1)").arg(i));
        // The lines are thin widgets, upright or level, so the smaller side is the thickness in
        // both cases.
        return std::min(line->width(), line->height());
    };
    // The table is centred in the preview, its top rule from the left edge to the right one.
    const auto centred = [this](int rightLine) {
        QWidget* left = field(QStringLiteral("lineStation(4)"));
        QWidget* right = field(QStringLiteral("lineStation(%1)").arg(rightLine));
        QWidget* top = field(QStringLiteral("lineStation(0)"));
        const int end = right->x() + right->width();
        // The margin on the left has to equal the one on the right; one pixel of play covers an
        // odd remainder when halving.
        EXPECT_NEAR(left->x(), field(QStringLiteral("picEkibetu"))->width() - end, 1);
        EXPECT_EQ(top->x(), left->x());
        EXPECT_EQ(top->x() + top->width(), end);
    };
    EXPECT_EQ(width(5), 1);
    EXPECT_EQ(width(6), 3);  // the right edge after two columns
    centred(6);
    choose(1, 3, QStringLiteral("諸費用(全て)"));
    ASSERT_EQ(grid()->TextMatrix(1, 3), QStringLiteral("諸費用(全て)"));
    EXPECT_EQ(width(6), 1);
    EXPECT_EQ(width(7), 3);
    EXPECT_EQ(width(0), 3);
    centred(7);
    // The third column's heading starts at the line that closes the second column.
    EXPECT_EQ(field(QStringLiteral("lblEkiTtlBg(2)"))->x(), field(QStringLiteral("lineStation(6)"))->x());
    // An emptied border box draws the outer lines 1 wide at the next change of columns.
    auto* border = field<QLineEdit>(QStringLiteral("TxBorderWidth(1)"));
    border->setFocus();
    border->selectAll();
    QTest::keyClick(border, Qt::Key_Delete);
    ASSERT_TRUE(border->text().isEmpty());
    choose(1, 4, QStringLiteral("諸費用(全て)"));
    for (int line : {0, 3, 4, 7, 8})
        EXPECT_EQ(width(line), 1) << line;
}

TEST_F(HpColorStationItems, LineAndStationKeysShowUnderTheOfficeCaptionsAndAreStoredCanonically) {
    clearStationRows();
    // One column with two cells: the slash puts 沿線2 in the upper cell and 駅名2 in the lower one.
    storeStationItems(0, -1, 0, QStringLiteral("番号,路線/駅"), QStringLiteral("物件番号,沿線2/駅名2"));
    ASSERT_NE(openFromMenu(), nullptr);
    // The names written in SetUp replace 沿線 and 駅名, while the number behind them stays.
    EXPECT_EQ(gridRow(1).value(1), QStringLiteral("路線2"));
    EXPECT_EQ(gridRow(2).value(1), QStringLiteral("最寄2"));
    choose(1, 3, QStringLiteral("路線3"));
    EXPECT_EQ(slot(4), QStringLiteral("路線3"));
    // Five columns are the heading column, three filled ones and the empty one.
    EXPECT_EQ(grid()->Cols(), 5);  // the empty column moved on
    EXPECT_TRUE(editor->IsStationItemChanged());
    button(QStringLiteral("pbStationSet"))->click();
    // The new column stores its caption as chosen, 路線3, but its key as 沿線3. That way the key does
    // not depend on the office's own wording.
    EXPECT_EQ(stored(0, -1, 0), QStringLiteral("番号,路線/駅,路線3|物件番号,沿線2/駅名2,沿線3"));
    EXPECT_EQ(titles(), QStringList{QStringLiteral("設定保存完了")});
    EXPECT_EQ(prompts().value(0), QStringLiteral("種目：「種目0」 の駅別一覧表示設定を正常に登録しました。"));
    EXPECT_FALSE(editor->IsStationItemChanged());
}

TEST_F(HpColorStationItems, ChoicesBecomeCaptionsAndTheLastItemCannotBeRemoved) {
    clearStationRows();
    storeStationItems(0, -1, 0, QStringLiteral("番号"), QStringLiteral("物件番号"));
    ASSERT_NE(openFromMenu(), nullptr);
    // The heading column, the one item and the empty column.
    ASSERT_EQ(grid()->Cols(), 3);
    // Blanking the lower cell of the only column is refused as well.
    choose(2, 1, QString());
    choose(1, 1, QString());
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("項目非表示"), QStringLiteral("項目非表示")}));
    EXPECT_EQ(prompts().value(0), QStringLiteral("これ以上項目を減らすことはできません。"));
    EXPECT_EQ(gridRow(1).first(), QStringLiteral("物件番号"));

    // Typing into a cell changes nothing.
    grid()->setRow(1);
    grid()->setCol(1);
    // The key event goes straight to the grid, as a key pressed on the current cell would.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(grid(), &typed);
    EXPECT_EQ(gridRow(1).first(), QStringLiteral("物件番号"));

    choose(2, 1, QStringLiteral("諸費用(全て)"));
    EXPECT_EQ(grid()->TextMatrix(2, 1), QStringLiteral("諸費用(全て)"));
    // The grid names the item in full, but the heading label takes the shorter caption without the
    // part in brackets.
    EXPECT_EQ(slot(1), QStringLiteral("諸費用"));
    choose(1, 2, QStringLiteral("賃料"));
    EXPECT_EQ(grid()->Cols(), 4);
    // Removing the only item of column 1's upper cell keeps the column (its lower item stays).
    choose(1, 1, QString());
    EXPECT_EQ(gridRow(1), (QStringList{QString(), QStringLiteral("賃料"), QString()}));
    // Removing a whole column closes the gap.
    choose(2, 1, QString());
    // Both cells of column 1 are blank now, so the column goes and 賃料 moves from column 2 to
    // column 1.
    EXPECT_EQ(gridRow(1), (QStringList{QStringLiteral("賃料"), QString()}));
    EXPECT_EQ(slot(0), QStringLiteral("賃料"));
    button(QStringLiteral("pbStationSet"))->click();
    // An item picked in the chooser brings its own caption, 賃料; the 家賃 of other tests comes from
    // the rows they seed.
    EXPECT_EQ(stored(0, -1, 0), QStringLiteral("賃料|賃料"));
}

TEST_F(HpColorStationItems, RemovingAnItemAloneIsAChangeTheKindSwitchAsksAbout) {
    ASSERT_NE(openFromMenu(), nullptr);
    choose(1, 2, QString());
    EXPECT_TRUE(editor->IsStationItemChanged());
    // No refuses the switch, so the kind checked at the end is still 0.
    answers << MsgBox::vbNo;
    button(QStringLiteral("opSyu(1)"))->click();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes[0].title, QStringLiteral("駅別表示設定確認"));
    EXPECT_EQ(editor->CurrentKind, 0);
}

TEST_F(HpColorStationItems, CopyAppliesOneEntrysItemsToAnotherAndResetTakesTheDefaults) {
    clearStationRows();
    storeStationItems(0, -1, 0, QStringLiteral("番号,家賃"), QStringLiteral("物件番号,賃料"));
    storeStationItems(1, -1, 0, QStringLiteral("番号"), QStringLiteral("物件番号"));
    ASSERT_NE(openFromMenu(), nullptr);
    // There is nothing to apply until an entry has been copied.
    EXPECT_FALSE(button(QStringLiteral("pbPaint"))->isEnabled());
    button(QStringLiteral("pbCopy"))->click();
    EXPECT_TRUE(button(QStringLiteral("pbPaint"))->isEnabled());
    tokusen()->setCurrentIndex(1);
    EXPECT_EQ(gridRow(1), (QStringList{QStringLiteral("物件番号"), QString()}));
    // Applying fills the grid only. Entry 1 is unsaved afterwards, and its row changes with the
    // save that follows.
    button(QStringLiteral("pbPaint"))->click();
    EXPECT_EQ(tokusen()->currentIndex(), 1);
    EXPECT_EQ(gridRow(1), (QStringList{QStringLiteral("物件番号"), QStringLiteral("賃料"), QString()}));
    EXPECT_TRUE(editor->IsStationItemChanged());
    button(QStringLiteral("pbStationSet"))->click();
    EXPECT_EQ(stored(1, -1, 0), QStringLiteral("番号,家賃|物件番号,賃料"));
    EXPECT_EQ(stored(0, -1, 0), QStringLiteral("番号,家賃|物件番号,賃料"));

    // Reset asks nothing, even with unsaved edits.
    boxes.clear();
    choose(1, 3, QStringLiteral("向き"));
    button(QStringLiteral("pbReset"))->click();
    EXPECT_TRUE(boxes.isEmpty());
    // Reset replaces the 向き just chosen in column 3 with that column's default, 住所1 under the
    // caption 住所.
    EXPECT_EQ(gridRow(1).value(2), QStringLiteral("住所1"));
    EXPECT_EQ(slot(4), QStringLiteral("住所"));
    EXPECT_TRUE(editor->IsStationItemChanged());

    // A kind switch forgets the copied entry.
    answers << MsgBox::vbYes;
    button(QStringLiteral("opSyu(1)"))->click();
    EXPECT_FALSE(button(QStringLiteral("pbPaint"))->isEnabled());
}

TEST_F(HpColorStationItems, SaveToAllAsksFirstAndWritesEveryRowOrNone) {
    clearStationRows();
    featured(0, 1, QStringLiteral("ペット可"));
    featured(0, 2, QStringLiteral("楽器可"));
    storeStationItems(0, -1, 0, QStringLiteral("番号,家賃"), QStringLiteral("物件番号,賃料"));
    storeStationItems(-1, 2, 0, QStringLiteral("古い"), QStringLiteral("物件番号"));
    ASSERT_NE(openFromMenu(), nullptr);
    // With this box ticked pbStationSet writes the shown items to each sub-kind and featured entry
    // of the kind, not just to the one shown.
    field<QCheckBox>(QStringLiteral("chkAll"))->setChecked(true);
    choose(1, 3, QStringLiteral("向き"));

    answers << MsgBox::vbCancel;
    button(QStringLiteral("pbStationSet"))->click();
    EXPECT_EQ(titles(), QStringList{QStringLiteral("保存確認")});
    EXPECT_EQ(rowCount(), 2);

    // A failure on the last row leaves every row as it was.
    failWritesWhen(db, QStringLiteral("駅別一覧表示マスタ"), "UPDATE", QStringLiteral("NEW.特選No = 2"));
    boxes.clear();
    answers << MsgBox::vbOK;
    button(QStringLiteral("pbStationSet"))->click();
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("保存確認"), QStringLiteral("エラー情報")}));
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(stored(0, -1, 0), QStringLiteral("番号,家賃|物件番号,賃料"));
    EXPECT_EQ(stored(-1, 2, 0), QStringLiteral("古い|物件番号"));
    // The failed save must not mark the edit as saved, or it could be lost without a question.
    EXPECT_TRUE(editor->IsStationItemChanged());

    clearForcedFailures(db);
    boxes.clear();
    // One answer for the confirmation and one for the message that reports success.
    answers << MsgBox::vbOK << MsgBox::vbOK;
    button(QStringLiteral("pbStationSet"))->click();
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("保存確認"), QStringLiteral("設定保存完了")}));
    EXPECT_EQ(prompts().value(1), QStringLiteral("全ての種目、特選の駅別一覧表示設定を正常に登録しました。"));
    // Two sub-kinds and two featured entries; two of the four rows are new.
    EXPECT_EQ(rowCount(), 4);
    const QString shown = stored(0, -1, 0);
    EXPECT_EQ(shown, QStringLiteral("番号,家賃,向き|物件番号,賃料,向き"));
    for (auto [id, number] : {std::pair{1, -1}, std::pair{-1, 1}, std::pair{-1, 2}})
        EXPECT_EQ(stored(id, number, 0), shown);
    EXPECT_FALSE(editor->IsStationItemChanged());
}

TEST_F(HpColorStationItems, ParkingWithoutItsSubKindRowIsStillStored) {
    clearStationRows();
    ASSERT_NE(openFromMenu(), nullptr);
    switchBy(QStringLiteral("opSyu(2)"));
    EXPECT_TRUE(boxes.isEmpty());
    // Kind 2 offers a single entry, which is stored with 種別No 4 and kind flag 2, as the last check
    // reads it.
    ASSERT_EQ(tokusen()->count(), 1);
    EXPECT_EQ(tokusen()->itemText(0), QStringLiteral("駐車場"));
    boxes.clear();
    field<QCheckBox>(QStringLiteral("chkAll"))->setChecked(true);
    answers << MsgBox::vbOK << MsgBox::vbOK;
    button(QStringLiteral("pbStationSet"))->click();
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("保存確認"), QStringLiteral("設定保存完了")}));
    EXPECT_FALSE(stored(4, -1, 2).isEmpty());
}

} // namespace HpWinTest
