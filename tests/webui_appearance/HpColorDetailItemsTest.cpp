// The detail-page display items of the appearance editor and the display-rule check
// that runs before their save.

#include <QTableWidget>

#include <QTest>

#include "HpColorFixture.h"
#include "platform/db/Recordset.h"
#include "ui/grid/FlexGrid.h"

namespace HpWinTest {

// Drives the detail item grid of the appearance editor as a user would and compares the grid, the
// preview labels, the rule panel and the stored row with each other. One numbering ties them
// together: slot 0 stands alone in grid row 1, and from row 2 on the left cell is slot 2 * (row -
// 1) - 1 and the right cell the next one, so row 13 holds slots 23 and 24. Titles and keys are
// stored as two comma lists in slot order. Rows and settings to be loaded go in before the editor
// opens, and message box answers are queued before the click that needs them.
class HpColorDetailItems : public HpColor {
protected:
    FlexGrid* grid() { return field<FlexGrid>(QStringLiteral("VsSyosai")); }
    // Design column c of the grid (0 left, 1 right).
    QString cell(int row, int c) { return grid()->TextMatrix(row, c + 1); }
    // The title labels are numbered by slot, not by grid row: title(2) belongs to the right cell
    // of row 2, title(3) to the left cell of row 3.
    QString title(int slot) { return field<QLabel>(QStringLiteral("lblShoTtlFont(%1)").arg(slot))->text(); }
    // The current cell is set first because one combo box serves the whole grid. An empty text
    // picks the blank entry, which clears the cell. A text the list lacks ends this helper only;
    // the calling test goes on.
    void choose(int row, int c, const QString& text) {
        grid()->setRow(row);
        grid()->setCol(c + 1);
        auto* chooser = field<QComboBox>(QStringLiteral("CombBukkenList1"));
        const int index = chooser->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        chooser->setCurrentIndex(index);
        // QComboBox sends activated for a user's pick but not for setCurrentIndex, so it is sent
        // by hand here.
        emit chooser->activated(index);
    }
    // The kind is numbered as the opSyu buttons are: 0 for 居住用, 1 for 事業用, 2 for parking. The two
    // lists run in parallel, entry n of each describing slot n, and a blank slot is an empty entry
    // in both.
    void storeDetail(int kind, const QString& titles, const QString& keys) {
        db.execute(QStringLiteral("INSERT INTO 詳細画面表示マスタ (種別No, 表示項目名, 項目) VALUES (?, ?, ?)"), {kind, titles, keys});
    }
    // 表示項目名 | 項目 of the kind's row, "" when there is none.
    QString stored(int kind) {
        // The table is read anew on each call, so the result is what the last click left there.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 詳細画面表示マスタ WHERE 種別No=?"), ldb::RecordsetKind::Snapshot, 0, {kind});
        return rs.eof() ? QString() : rs[u"表示項目名"].text() + u'|' + rs[u"項目"].text();
    }
    // Finds the rule by the key kept in the user data of column 0, not by the text shown there,
    // and returns the mark in column 1. The "<no row>" result keeps a rule missing from the list
    // apart from one that is listed without a mark.
    QString mark(const QString& list, const QString& key) {
        auto* rules = field<QTableWidget>(list);
        for (int r = 0; r < rules->rowCount(); ++r)
            if (rules->item(r, 0)->data(Qt::UserRole).toString() == key)
                return rules->item(r, 1)->text();
        return QStringLiteral("<no row>");
    }
};

TEST_F(HpColorDetailItems, DefaultsAreShownAsSavedAndTheirSaveAsksAboutTheMissingRuleItem) {
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_FALSE(editor->IsDescriptionItemChanged());
    EXPECT_EQ(cell(1, 0), QStringLiteral("物件番号"));
    EXPECT_EQ(cell(2, 0), QStringLiteral("交通"));
    EXPECT_EQ(title(2), QStringLiteral("住所"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("住所1"));
    EXPECT_EQ(grid()->Rows(), 15);  // header, the first slot's row, 12 rows for 23 slots, the row for appending
    EXPECT_EQ(cell(13, 0), QStringLiteral("特色"));
    EXPECT_EQ(cell(13, 1), QString());
    EXPECT_EQ(title(23), QStringLiteral("特色"));

    // Cancel on the rule question writes nothing.
    answers << MsgBox::vbCancel;
    button(QStringLiteral("pbDescriptionSet"))->click();
    ASSERT_EQ(titles(), QStringList{QStringLiteral("表示規約確認")});
    EXPECT_EQ(prompts().value(0), QStringLiteral("設定した項目では表示規約を満たしていません。\n以下の項目が必要です。\n\n【保証会社詳細】\n\n"
                                                 "この状態で保存してもよろしいですか？"));
    EXPECT_TRUE(stored(0).isEmpty());

    boxes.clear();
    // One answer for each box in turn: the first accepts the rule question, the second closes the
    // completion message.
    answers << MsgBox::vbOK << MsgBox::vbOK;
    button(QStringLiteral("pbDescriptionSet"))->click();
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("表示規約確認"), QStringLiteral("設定保存完了")}));
    EXPECT_EQ(prompts().value(1), QStringLiteral("居住用の詳細画面表示設定を正常に登録しました。"));
    const QStringList row = stored(0).split(u'|');
    ASSERT_EQ(row.size(), 2);
    // Slot 0 and 12 rows of two cells make 25 entries. Slot 24, the blank right cell of row 13, is
    // stored as well, which is why the keys end in a comma.
    EXPECT_EQ(row[0].split(u',').size(), 25);
    EXPECT_EQ(row[1].split(u',').size(), 25);
    EXPECT_TRUE(row[1].endsWith(QStringLiteral(",特色,")));
}

// Checks painted pixels, since a text label with an opaque background of its own would cover the
// cell beneath while both palettes still looked right. The slots cover both columns: 1 and 23 lie
// on the left, 4 and 6 on the right.
TEST_F(HpColorDetailItems, EveryRowsTextCellsShowTheBackgroundCellsColourBeneath) {
    ASSERT_NE(openFromMenu(), nullptr);
    QWidget* canvas = field<QWidget>(QStringLiteral("picShousai"));
    for (int slot : {1, 4, 5, 6, 9, 23}) {
        SCOPED_TRACE(slot);
        for (const char* pair : {"Ttl", "Cnts"}) {
            const QString kind = QString::fromLatin1(pair);
            auto* text = field<QLabel>(QStringLiteral("lblSho%1Font(%2)").arg(kind).arg(slot));
            QWidget* back = field<QWidget>(QStringLiteral("lblSho%1Bg(%2)").arg(kind).arg(slot));
            ASSERT_NE(text, nullptr);
            text->setText(QString());  // the cell's colour alone
            const QImage shot = canvas->grab().toImage();
            const QPoint at = text->mapTo(canvas, text->rect().center());
            // mapTo gives logical pixels but the grabbed image counts device pixels: at a ratio of
            // 2 the point (40, 10) is pixel (80, 20).
            const QColor seen = shot.pixelColor(at * shot.devicePixelRatio());
            const QColor under = back->palette().color(QPalette::Window);
            EXPECT_EQ(seen.name(), under.name()) << pair;
        }
    }
}

TEST_F(HpColorDetailItems, ASavedLayoutComesBackAndSavesBackUnchanged) {
    // The configured word stands in for 沿線 wherever the item is shown, so the key 沿線2 appears as
    // 路線2 in the grid. The key itself must be saved back as 沿線2.
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Area"), QStringLiteral("TrainNm"), QStringLiteral("路線"));
    // Entry 3 has a title of its own, 費用 for 諸費用(全て), and entry 4 is blank in both lists. The
    // blank has to keep its place: without it 保証会社詳細 would slip from slot 5, the left cell of row
    // 4, into slot 4.
    const QString titles = QStringLiteral("番号,路線,駅,費用,,保証会社利用,取引態様");
    const QString keys = QStringLiteral("物件番号,沿線2,駅名,諸費用(全て),,保証会社詳細,取引態様");
    storeDetail(0, titles, keys);
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_EQ(cell(2, 0), QStringLiteral("路線2"));
    EXPECT_EQ(title(3), QStringLiteral("費用"));
    EXPECT_FALSE(editor->IsDescriptionItemChanged());
    answers << MsgBox::vbOK << MsgBox::vbOK;
    button(QStringLiteral("pbDescriptionSet"))->click();
    EXPECT_EQ(stored(0), titles + u'|' + keys);
    // The second save goes over the row the first one wrote and must give the same text again.
    boxes.clear();
    answers << MsgBox::vbOK << MsgBox::vbOK;
    button(QStringLiteral("pbDescriptionSet"))->click();
    EXPECT_EQ(stored(0), titles + u'|' + keys);
}

// The row count tells what each edit did: 3 rows at the start, 4 after 賃料, 5 after 礼金, then 4 and
// 3 again as rows are emptied.
TEST_F(HpColorDetailItems, ChoicesAppendRowsAndBlankingIsRefusedOrRemovesTheRow) {
    storeDetail(1, QStringLiteral("番号"), QStringLiteral("物件番号"));
    ASSERT_NE(openFromMenu(), nullptr);
    answers << MsgBox::vbYes;
    switchBy(QStringLiteral("opSyu(1)"));
    ASSERT_EQ(grid()->Rows(), 3);
    boxes.clear();
    // Slot 0 may be changed but not blanked. The refusal is the one box raised up to the check of
    // the titles below.
    choose(1, 0, QString());
    choose(2, 0, QStringLiteral("賃料"));  // the row for appending takes it and a new one follows
    EXPECT_EQ(grid()->Rows(), 4);
    EXPECT_TRUE(editor->IsDescriptionItemChanged());
    choose(2, 1, QStringLiteral("確認予定日"));
    // An item's title need not be its name: 確認予定日 comes with the title 次回更新日.
    EXPECT_EQ(title(2), QStringLiteral("次回更新日"));
    choose(3, 0, QStringLiteral("礼金"));
    EXPECT_EQ(titles(), QStringList{QStringLiteral("項目非表示")});
    EXPECT_EQ(prompts().value(0), QStringLiteral("第１項目を空欄にすることはできません。"));
    // Blanking one cell keeps its row; blanking the second removes it and moves the rest up.
    choose(2, 0, QString());
    EXPECT_EQ(grid()->Rows(), 5);
    EXPECT_EQ(cell(2, 1), QStringLiteral("確認予定日"));
    choose(2, 1, QString());
    EXPECT_EQ(grid()->Rows(), 4);
    // 礼金 moved up from row 3 to row 2, so its label went from slot 3 to slot 1 as well.
    EXPECT_EQ(cell(2, 0), QStringLiteral("礼金"));
    EXPECT_EQ(title(1), QStringLiteral("礼金"));
    choose(2, 0, QString());
    ASSERT_EQ(grid()->Rows(), 3);
    choose(2, 0, QString());  // the row for appending: nothing happens
    boxes.clear();
    choose(1, 0, QStringLiteral("物件名"));
    EXPECT_EQ(title(0), QStringLiteral("物件名"));
    answers << MsgBox::vbOK << MsgBox::vbOK;
    button(QStringLiteral("pbDescriptionSet"))->click();
    // With slot 0 alone left, both lists are a single entry without a comma: the row for appending
    // is not stored.
    EXPECT_EQ(stored(1), QStringLiteral("物件名|物件名"));
}

TEST_F(HpColorDetailItems, ALastRowWithOnlyItsRightCellFilledGetsTheRowForAppendingAfterIt) {
    // Slot 3 is blank and slot 4 holds 礼金, so row 3 is filled on its right side only. Judged by
    // its left cell alone, row 3 would pass for the row for appending and the grid would end at 4
    // rows.
    storeDetail(0, QStringLiteral("番号,賃料,敷金,,礼金"), QStringLiteral("物件番号,賃料,敷金,,礼金"));
    ASSERT_NE(openFromMenu(), nullptr);
    ASSERT_EQ(grid()->Rows(), 5);  // header, three rows, the row for appending
    EXPECT_EQ(cell(3, 0), QString());
    EXPECT_EQ(cell(3, 1), QStringLiteral("礼金"));
    EXPECT_EQ(cell(4, 0), QString());
    // The half-filled row is an ordinary row: its left cell takes an item, no row is added.
    choose(3, 0, QStringLiteral("確認予定日"));
    EXPECT_EQ(cell(3, 0), QStringLiteral("確認予定日"));
    EXPECT_EQ(grid()->Rows(), 5);
}

TEST_F(HpColorDetailItems, OnlyTheFirstSlotLeftCannotLoseItsLastRow) {
    // The trailing comma makes slot 2 a blank entry, so 賃料 is alone in row 2. Blanking it empties
    // the whole row, and the grid goes from 4 rows to 3.
    storeDetail(0, QStringLiteral("番号,賃料,"), QStringLiteral("物件番号,賃料,"));
    ASSERT_NE(openFromMenu(), nullptr);
    ASSERT_EQ(grid()->Rows(), 3 + 1);
    choose(2, 0, QString());
    ASSERT_EQ(grid()->Rows(), 3);
    choose(1, 0, QStringLiteral("賃料"));
    boxes.clear();
    // This row goes into the table behind the open editor, for a kind that is not shown. The edit
    // of slot 0 still counts as unsaved.
    storeDetail(2, QStringLiteral("番号,賃料,敷金"), QStringLiteral("物件番号,賃料,敷金"));
    EXPECT_TRUE(editor->IsDescriptionItemChanged());
}

TEST_F(HpColorDetailItems, WalkingDataHiddenKeysTheSecondDefaultSlotByTheStation) {
    // With WalkMode 1 the second default slot holds 駅名 instead of 交通, and StationNm supplies the
    // word shown for it. The save must store the key 駅名, not the word 最寄.
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Area"), QStringLiteral("WalkMode"), QStringLiteral("1"));
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Area"), QStringLiteral("StationNm"), QStringLiteral("最寄"));
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_EQ(cell(2, 0), QStringLiteral("最寄"));
    EXPECT_EQ(title(1), QStringLiteral("最寄"));
    answers << MsgBox::vbOK << MsgBox::vbOK;
    button(QStringLiteral("pbDescriptionSet"))->click();
    EXPECT_TRUE(stored(0).section(u'|', 1).startsWith(QStringLiteral("物件番号,駅名,住所1,")));
}

// The two rule-list toggles are one pair: pressing one releases the other, pressing the
// pressed one changes nothing, and the panel opens on the first with its colours.
TEST_F(HpColorDetailItems, TheRuleListTogglesAreOnePair) {
    ASSERT_NE(openFromMenu(), nullptr);
    QWidget* panel = field(QStringLiteral("frmKiyaku"));
    auto* tabs = field<QTabWidget>(QStringLiteral("ssat"));
    // isVisible is true only when every ancestor is shown too, so the tab page holding the panel
    // has to be in front.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(panel))
            tabs->setCurrentIndex(i);
    QTest::mouseClick(button(QStringLiteral("pbKiyaku")), Qt::LeftButton);
    ASSERT_TRUE(panel->isVisible());
    auto* lists = field<QTabWidget>(QStringLiteral("ssatb"));
    QAbstractButton* toggle[] = {button(QStringLiteral("ssChange(0)")), button(QStringLiteral("ssChange(1)"))};
    // The list in front, the checked states and the two colours must agree after each step; a
    // handler that updates only some of them fails here.
    const auto expectPressed = [&](int pressed, const char* step) {
        EXPECT_EQ(lists->currentIndex(), pressed) << step;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(toggle[i]->isChecked(), i == pressed) << step << i;
            EXPECT_EQ(fHpColor::backColor(toggle[i]), i == pressed ? 0xFFFF80 : 0x9CFAFC) << step << i;
        }
    };
    expectPressed(0, "opened");
    QTest::mouseClick(toggle[1], Qt::LeftButton);
    expectPressed(1, "the second pressed");
    // A plain checkable button would come up again on a second press and leave neither list
    // chosen.
    QTest::mouseClick(toggle[1], Qt::LeftButton);
    expectPressed(1, "the second pressed again");
    // Closes and reopens the panel while the second list is in front; opening has to go back to
    // the first.
    QTest::mouseClick(button(QStringLiteral("pbKiyaku")), Qt::LeftButton);
    QTest::mouseClick(button(QStringLiteral("pbKiyaku")), Qt::LeftButton);
    ASSERT_TRUE(panel->isVisible());
    expectPressed(0, "opened again");
    QTest::mouseClick(toggle[0], Qt::LeftButton);
    expectPressed(0, "the first pressed again");
}

TEST_F(HpColorDetailItems, RulePanelMarksTheLayoutAndBuiltYearAliasesDifferByList) {
    // The built year is laid out in its western-calendar form. The first list accepts that for its
    // rule 和暦築年月 and shows 済; the second does not, so its mark stays blank.
    storeDetail(0, QStringLiteral("番号,築年,"), QStringLiteral("物件番号,西暦築年月(築年数),"));
    ASSERT_NE(openFromMenu(), nullptr);
    QWidget* panel = field(QStringLiteral("frmKiyaku"));
    button(QStringLiteral("pbKiyaku"))->click();
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(mark(QStringLiteral("VsKiyaku"), QStringLiteral("和暦築年月")), QStringLiteral("済"));
    EXPECT_EQ(mark(QStringLiteral("VsKiyaku2"), QStringLiteral("和暦築年月")), QString());
    // The rule is listed but 賃料 is not in the layout. An empty mark says so, where a missing row
    // would give "<no row>".
    EXPECT_EQ(mark(QStringLiteral("VsKiyaku"), QStringLiteral("賃料")), QString());
    EXPECT_EQ(field<QTableWidget>(QStringLiteral("VsKiyaku"))->item(2, 0)->text(), QStringLiteral("面積"));
    button(QStringLiteral("pbKiyaku"))->click();
    EXPECT_TRUE(panel->isHidden());
    // 閉じる closes the panel and draws the detail preview again.
    button(QStringLiteral("pbKiyaku"))->click();
    // Counts Show events and returns false, so the preview still handles them. A visible widget
    // gets no Show event from another show(), so a count of 1 proves that the preview was hidden
    // and shown again once.
    struct Shows : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            count += e->type() == QEvent::Show ? 1 : 0;
            return false;
        }
    } shows;
    QWidget* preview = field(QStringLiteral("picShousai"));
    auto* tabs = field<QTabWidget>(QStringLiteral("ssat"));
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(preview))
            tabs->setCurrentIndex(i);
    ASSERT_TRUE(preview->isVisible());
    const bool previewShown = !preview->isHidden();
    preview->installEventFilter(&shows);
    button(QStringLiteral("pbExit"))->click();
    preview->removeEventFilter(&shows);
    EXPECT_TRUE(panel->isHidden());
    EXPECT_EQ(!preview->isHidden(), previewShown);
    EXPECT_EQ(shows.count, 1);

    // Parking has no rules: its save asks nothing.
    answers << MsgBox::vbYes;
    switchBy(QStringLiteral("opSyu(2)"));
    EXPECT_TRUE(field(QStringLiteral("pbKiyaku"))->isHidden());
    boxes.clear();
    answers << MsgBox::vbOK;
    button(QStringLiteral("pbDescriptionSet"))->click();
    EXPECT_EQ(titles(), QStringList{QStringLiteral("設定保存完了")});
    EXPECT_FALSE(stored(2).isEmpty());
}

TEST_F(HpColorDetailItems, WindowSaveStoresChangedItemsWithoutTheirCompletionBoxes) {
    ASSERT_NE(openFromMenu(), nullptr);
    // Row 13's left cell is slot 23, 特色 by default. Putting 保証会社詳細 there supplies the item the
    // rules ask for, so the save has no rule question to raise.
    choose(13, 0, QStringLiteral("保証会社詳細"));
    EXPECT_TRUE(editor->IsDescriptionItemChanged());
    answers << MsgBox::vbOK;
    button(QStringLiteral("pbOK"))->click();
    EXPECT_FALSE(titles().contains(QStringLiteral("設定保存完了"))) << titles().join(u'|').toStdString();
    EXPECT_FALSE(titles().contains(QStringLiteral("表示規約確認")));
    EXPECT_TRUE(stored(0).contains(QStringLiteral("保証会社詳細")));
    EXPECT_FALSE(editor->IsDescriptionItemChanged());
}

} // namespace HpWinTest

namespace HpWinTest {

// The rules of the detail preview lie on the table as its rows stand: the top border,
// a rule under every row, the bottom border on the last one, the column lines down to it,
// and no rule of a row that is not there.
TEST_F(HpColorDetailItems, TheTableRulesFollowTheRowsWhenTheyAreLoadedAddedAndRemoved) {
    storeDetail(0, QStringLiteral("番号,賃料,礼金"), QStringLiteral("物件番号,賃料,礼金"));
    ASSERT_NE(openFromMenu(), nullptr);
    // findChild returns null for an index without a widget, which is what ends the loop over the
    // unused rules below.
    const auto rule = [this](int i) { return editor->findChild<QWidget*>(QStringLiteral("lineDescription(%1)").arg(i)); };
    const auto check = [&](int tableRows) {
        SCOPED_TRACE(tableRows);
        // Rows lie 345 / 15 = 23 pixels apart. Two table rows put the bottom border at (2070 +
        // 345) / 15 = 161, three put it at 184.
        const int last = (2070 + 345 * (tableRows - 1)) / 15;
        EXPECT_EQ(rule(0)->y(), 1725 / 15);
        EXPECT_EQ(rule(1)->y(), last);
        for (int r = 1; r <= tableRows; ++r) {
            ASSERT_NE(rule(r + 6), nullptr) << r;
            EXPECT_TRUE(rule(r + 6)->isVisibleTo(rule(0)->parentWidget())) << r;
            EXPECT_EQ(rule(r + 6)->y(), (2070 + 345 * (r - 1)) / 15) << r;
            EXPECT_EQ(rule(r + 6)->x(), 255 / 15) << r;
        }
        for (int i = tableRows + 7; rule(i); ++i)
            EXPECT_TRUE(rule(i)->isHidden()) << i;
        for (int i : {2, 3, 4})
            EXPECT_EQ(rule(i)->y() + rule(i)->height(), last) << i;
        EXPECT_EQ(rule(2)->y(), 1725 / 15);
        EXPECT_EQ(rule(4)->x(), field(QStringLiteral("lblShoCntsBg(0)"))->x());
        EXPECT_EQ(rule(5)->y(), 2070 / 15);
        // The top border's Tag holds the index of the last row rule in use: "8" for two rows, "9"
        // for three.
        EXPECT_EQ(rule(0)->property("Tag").toString(), QString::number(tableRows + 6));
    };
    check(2);
    choose(3, 0, QStringLiteral("敷金"));  // the row for appending takes it
    check(3);
    choose(3, 0, QString());
    check(2);

    // A new office's defaults (no row for 事業用).
    answers << MsgBox::vbYes;
    switchBy(QStringLiteral("opSyu(1)"));
    ASSERT_GT(grid()->Rows(), 10);
    // The grid has two rows the preview table lacks, its header and the row for appending.
    check(grid()->Rows() - 2);
}

TEST_F(HpColorDetailItems, ALongTitleWidensItsColumnOnly) {
    storeDetail(0, QStringLiteral("番号,賃料,礼金"), QStringLiteral("物件番号,賃料,礼金"));
    ASSERT_NE(openFromMenu(), nullptr);
    const int rightBefore = field(QStringLiteral("lblShoTtlBg(2)"))->width();
    const int leftBefore = field(QStringLiteral("lblShoTtlBg(1)"))->width();
    // The row for appending takes the item as slot 3, in the left column. Slots 0 and 1 have to
    // widen with it, slot 2 on the right keeps its width, and the contents cells move to the new
    // right edge of the titles.
    choose(3, 0, QStringLiteral("和暦築年月(築年数)"));  // a title wider than a title cell
    EXPECT_GT(field(QStringLiteral("lblShoTtlBg(1)"))->width(), leftBefore);
    EXPECT_EQ(field(QStringLiteral("lblShoTtlBg(0)"))->width(), field(QStringLiteral("lblShoTtlBg(1)"))->width());
    EXPECT_EQ(field(QStringLiteral("lblShoTtlBg(2)"))->width(), rightBefore);
    EXPECT_EQ(field(QStringLiteral("lblShoCntsBg(1)"))->x(), field(QStringLiteral("lblShoTtlBg(1)"))->x() + field(QStringLiteral("lblShoTtlBg(1)"))->width());
}

} // namespace HpWinTest
