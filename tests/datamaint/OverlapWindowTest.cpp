// The duplicate check window with the property register: the list of the duplicates of
// the property on the register's form, the class counts, the criteria boxes and their
// store, the close question the register asks, and the property windows of the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QAbstractButton>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>

#include "agent/fAgentMastExRequest.h"
#include "datamaint/overlap/fEstOverlap.h"
#include "platform/db/DataSource.h"
#include "property_commands/CommandsFixture.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "ui/WindowRegistry.h"
#include "support/ForcedFailure.h"
#include "support/ProcessRace.h"
#include "ui/grid/FlexGrid.h"

using namespace Qt::StringLiterals;

namespace {

// Carries the output path to the worker processes. It is empty in an ordinary run, which is how
// OverlapWorker knows to skip itself.
const QString kWorkerVariable = QStringLiteral("OVERLAP_WORKER");

// The numbers listed by a duplicate check window, sorted.
QStringList listedNumbers(fEstOverlap* o) {
    // Row 0 is the header, so the data starts at 1. The numbers are sorted so that a comparison
    // does not depend on the order the grid shows.
    auto* g = o->findChild<FlexGrid*>(u"VSFlexGrid1"_s);
    QStringList numbers;
    for (int r = 1; r < g->Rows(); ++r)
        numbers << g->TextMatrix(r, g->ColIndex(u"物件番号"_s));
    numbers.sort();
    return numbers;
}

// Tests store their criteria first, then open a register with openOn and start the check from it
// with checkFrom, because the window fills its criteria boxes from the stored row when it opens.
// The answers to coming questions are set just before the step that asks them.
class OverlapWindowTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        FeatureWindows::registerAll();
        // 501 (青山ハイツ, 通常) comes from the fixture; the same name in each other class.
        addFullProperty(502);
        // 503 gets another name, so a check on 物件名 separates it from 501 and 502, while a check
        // without criteria still lists it.
        addFullProperty(503);
        exec(u"UPDATE T_取扱物件 SET 物件名='別の建物' WHERE 物件番号=503");
        // 504 and 505 go into T_不要物件 with classes 1 and 3; the status bar counts them as one 部屋止
        // and one 商談中.
        for (const auto& [no, cls] : {std::pair{504, 1}, std::pair{505, 3}}) {
            addFullProperty(no, u"T_不要物件"_qs);
            exec(u"UPDATE T_不要物件 SET 物件分類=? WHERE 物件番号=?", {cls, no});
        }
    }
    void TearDown() override {
        // A test may leave the check open with unsaved criteria. The answer No lets it close
        // without storing them, before the base fixture is taken down.
        if (fEstOverlap* w = fEstOverlap::instance()) {
            answers = {MsgBox::vbNo};
            w->close();
        }
        CommandsTest::TearDown();
    }
    // Stores a criteria list for one kind, its column names separated by |. Call it before the
    // check window is opened.
    void storeCriteria(const QString& list, int kind = 0) {
        exec(u"INSERT INTO 重複処理マスタ (モード, 種別, 重複項目) VALUES (2, ?, ?)", {kind, list});
    }
    // The register on a property, its duplicate check clicked.
    fEstOverlap* checkFrom(fEstMastEx* w) {
        // Button 8 of the register's pbOperator row starts the check. The result is null if no
        // window came up, so tests that rely on it assert it first.
        QTest::mouseClick(w->ctl<QPushButton>(u"pbOperator"_qs, 8), Qt::LeftButton);
        return fEstOverlap::instance();
    }
    QString count(fEstOverlap* o) { return o->findChild<QLabel*>(u"pnCount"_qs)->text(); }
    QString status(fEstOverlap* o) { return o->findChild<QStatusBar*>(u"StatusBar1"_qs)->currentMessage(); }
    QStringList listed(fEstOverlap* o) {
        auto* g = o->findChild<FlexGrid*>(u"VSFlexGrid1"_qs);
        QStringList numbers;
        for (int r = 1; r < g->Rows(); ++r)
            numbers << g->TextMatrix(r, g->ColIndex(u"物件番号"_s));
        numbers.sort();
        return numbers;
    }
    VbComboBox* field(fEstOverlap* o, int i) { return o->findChild<VbComboBox*>(u"cmbField(%1)"_s.arg(i)); }
    VbComboBox* keys(fEstOverlap* o) { return o->findChild<VbComboBox*>(u"cmbKeys"_s); }
    QString keyOf(fEstOverlap* o, int i) {
        // A criteria box and cmbKeys share one order: the box shows captions, cmbKeys holds the
        // column names. Index 1 in a box therefore means keys(o)->list(1), and -1 means that
        // nothing is chosen.
        const int at = field(o, i)->listIndex();
        return at < 0 ? QString() : keys(o)->list(at);
    }
    // A double click on the first data row, as a user's hand makes it.
    static void doubleClickFirstRow(FlexGrid* g) {
        // The model has no header row, so its row 0 is row 1 of the grid's TextMatrix.
        const QPoint at = g->visualRect(g->model()->index(0, 1)).center();
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at);
    }
    void click(fEstOverlap* o, const QString& name) { QTest::mouseClick(o->findChild<QPushButton*>(name), Qt::LeftButton); }
};

// Follows one criterion through the class buttons: the list opens on 通常, button 2 lists both
// tables together and button 1 just the other classes. The counts in the status bar are the same
// whichever view is on.
TEST_F(OverlapWindowTest, TheRegistersCheckListsTheDuplicatesOfItsFormAndCountsThemPerClass) {
    storeCriteria(u"物件名"_s);
    fEstMastEx* w = openOn(501);
    fEstOverlap* o = checkFrom(w);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->isVisible());
    EXPECT_EQ(o->findChild<QLabel*>(u"lblSyubetu"_s)->text(), u"居住用"_s);
    // The reference itself is left out; 503 has another name; 504 and 505 are not 通常.
    EXPECT_EQ(listed(o), QStringList{u"502"_s});
    EXPECT_EQ(count(o), u"1件"_s);
    EXPECT_EQ(status(o), u"重複件数 < 通常 1 ： 部屋止 1 ： 商談中 1 ： 成約済 0 >"_s);
    auto* report = o->findChild<QTreeWidget*>(u"ListView1"_s);
    // One report line per criterion, with the reference's value in column 1.
    ASSERT_EQ(report->topLevelItemCount(), 1);
    EXPECT_EQ(report->topLevelItem(0)->text(1), u"青山ハイツ"_s);

    click(o, u"pbChange(2)"_s);
    EXPECT_EQ(listed(o), (QStringList{u"502"_s, u"504"_s, u"505"_s}));
    click(o, u"pbChange(1)"_s);
    EXPECT_EQ(listed(o), (QStringList{u"504"_s, u"505"_s}));
    EXPECT_EQ(status(o), u"重複件数 < 通常 1 ： 部屋止 1 ： 商談中 1 ： 成約済 0 >"_s);
}

TEST_F(OverlapWindowTest, WithoutCriteriaEveryPropertyOfTheKindIsListedAndTheReportSaysWhy) {
    fEstMastEx* w = openOn(501);
    fEstOverlap* o = checkFrom(w);
    // Without criteria no condition is written, and the exclusion of the reference goes with it.
    // That is why 501 lists itself here and the 通常 count is 3 instead of 1.
    EXPECT_EQ(listed(o), (QStringList{u"501"_s, u"502"_s, u"503"_s}));
    auto* report = o->findChild<QTreeWidget*>(u"ListView1"_s);
    ASSERT_EQ(report->topLevelItemCount(), 1);
    EXPECT_EQ(report->topLevelItem(0)->text(0), u"重複判定条件が存在しないため全ての物件が抽出されます"_s);
    EXPECT_EQ(status(o), u"重複件数 < 通常 3 ： 部屋止 1 ： 商談中 1 ： 成約済 0 >"_s);
}

TEST_F(OverlapWindowTest, AnAddressWithWildcardCharactersMatchesLiterally) {
    storeCriteria(u"住所1"_s);
    // 502 has a [ inside its address and 503 has the same address without it, so a pattern that
    // treats [ as the start of a character set could not pick out 502.
    exec(u"UPDATE T_取扱物件 SET 住所1='千代田[区一番町' WHERE 物件番号=502");
    exec(u"UPDATE T_取扱物件 SET 住所1='千代田区一番町' WHERE 物件番号=503");
    fEstMastEx* w = openOn(501);
    fEstOverlap* o = checkFrom(w);
    // The reference is read from the work table 重複チェックリスト at each search, so changing it there and
    // pressing pbOverlap searches for the new text without touching the register.
    exec(u"UPDATE 重複チェックリスト SET 住所1='千代田[区'");
    click(o, u"pbOverlap"_s);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(listed(o), QStringList{u"502"_s});
}

TEST_F(OverlapWindowTest, StoredCriteriaFillTheBoxesInOrderAndAnUnknownNameShowsEmpty) {
    // The empty entry between the two bars takes no box: 賃料 goes to box 0, 面積㎡ to box 1 and the
    // unknown name to box 2, which is shown but has no selection.
    storeCriteria(u"賃料||面積㎡|存在しない列"_s);
    fEstOverlap* o = checkFrom(openOn(501));
    EXPECT_EQ(keyOf(o, 0), u"賃料"_s);
    EXPECT_EQ(keyOf(o, 1), u"面積㎡"_s);
    EXPECT_TRUE(field(o, 2)->isVisible());
    EXPECT_EQ(field(o, 2)->text(), QString());
    for (int i = 3; i < 8; ++i)
        EXPECT_FALSE(field(o, i)->isVisible()) << i;
    // The unknown name is not collected, so closing asks; キャンセル keeps the window.
    answers = {MsgBox::vbCancel};
    // True means that the close is refused, as with a Cancel flag.
    EXPECT_TRUE(o->QueryFormClose());
    EXPECT_TRUE(boxes.contains(u"判定項目が変更されています。保存しますか？"_s));
    EXPECT_TRUE(o->isVisible());
}

// Works through the limits of the eight boxes. LastCriterion gives the index of the last used box,
// so it is 7 when they are full.
TEST_F(OverlapWindowTest, AddingRefusesARepeatAndANinthAndDeletingMovesTheRestUp) {
    fEstOverlap* o = checkFrom(openOn(501));
    auto* from = o->findChild<VbComboBox*>(u"cmbFields"_s);
    ASSERT_GE(from->listCount(), 9);
    for (int i = 0; i < 8; ++i) {
        from->setListIndex(i);
        click(o, u"pbAdd"_s);
    }
    EXPECT_EQ(o->LastCriterion(), 7);
    // Field 8 is not yet among the criteria, so this refusal comes from the number of boxes and
    // not from a repeat.
    from->setListIndex(8);
    click(o, u"pbAdd"_s);
    EXPECT_EQ(boxes.value(0), u"これ以上項目を追加できません。"_s);
    EXPECT_EQ(titles.value(0), u"重複チェック項目設定"_s);

    // One Yes for each delete question. Box 3 is deleted five times: the rest move up into it each
    // time, so fields 3 to 7 go one after another and 0 to 2 remain.
    answers = {MsgBox::vbYes, MsgBox::vbYes, MsgBox::vbYes, MsgBox::vbYes, MsgBox::vbYes};
    for (int i = 0; i < 5; ++i)
        click(o, u"pbDel(3)"_s);
    EXPECT_EQ(o->LastCriterion(), 2);
    clearBoxes();
    // Field 1 still stands in box 1, so adding it again must be refused and the last index must
    // stay at 2.
    from->setListIndex(1);
    click(o, u"pbAdd"_s);
    EXPECT_TRUE(boxes.value(0).endsWith(u"は既に設定されています。追加できません。"_s)) << boxes.value(0).toStdString();
    EXPECT_EQ(o->LastCriterion(), 2);

    answers = {MsgBox::vbYes};
    // With fields 0, 1, 2 in the boxes, deleting the first leaves 1 and 2 in boxes 0 and 1, and
    // box 2 is hidden.
    click(o, u"pbDel(0)"_s);
    EXPECT_EQ(keyOf(o, 0), keys(o)->list(1));
    EXPECT_EQ(keyOf(o, 1), keys(o)->list(2));
    EXPECT_FALSE(field(o, 2)->isVisible());

    // Picking in box 1 the field of box 0 is taken back.
    clearBoxes();
    // Box 0 now holds field 1, so choosing it in box 1 is a repeat, and box 1 goes back to field
    // 2.
    field(o, 1)->setListIndex(1);
    EXPECT_TRUE(boxes.value(0).endsWith(u"は既に設定されています。選択をキャンセルします。"_s));
    EXPECT_EQ(keyOf(o, 1), keys(o)->list(2));
}

TEST_F(OverlapWindowTest, SavingStoresTheKindsRowAndAnOperationRecord) {
    storeCriteria(u"物件名"_s);
    // A row for another kind, which the save below must leave alone.
    storeCriteria(u"賃料"_s, 1);
    fEstOverlap* o = checkFrom(openOn(501));
    auto* from = o->findChild<VbComboBox*>(u"cmbFields"_s);
    // cmbFields has the same order as cmbKeys, so the position of a column name found in the one
    // selects its caption in the other.
    from->setListIndex(fEstOverlap::FindKeyIndex(*keys(o), u"賃料"_s));
    click(o, u"pbAdd"_s);
    answers = {MsgBox::vbYes};
    click(o, u"pbSave"_s);
    // rows joins its columns with | as well: 0|物件名|賃料 is kind 0 with the list 物件名|賃料.
    EXPECT_EQ(rows(u"SELECT 種別, 重複項目 FROM 重複処理マスタ WHERE モード=2 ORDER BY 種別"_s),
              (QStringList{u"0|物件名|賃料"_s, u"1|賃料"_s}));
    EXPECT_TRUE(log.contains(u"重複項目保存|物件マスタ|重複チェック"_s)) << log.join(u'\n').toStdString();
    // Saved: closing asks nothing.
    clearBoxes();
    EXPECT_FALSE(o->QueryFormClose());
    EXPECT_TRUE(boxes.isEmpty());
}

// OverlapFormClose tells the register whether it may go on: 1 while the check refuses to close, 0
// once it has closed.
TEST_F(OverlapWindowTest, TheRegisterGoesOnOnlyWhenTheCheckClosed) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    fEstOverlap* o = checkFrom(w);
    ASSERT_NE(o, nullptr);
    auto* from = o->findChild<VbComboBox*>(u"cmbFields"_s);
    from->setListIndex(0);
    click(o, u"pbAdd"_s);
    answers = {MsgBox::vbCancel};
    EXPECT_EQ(w->OverlapFormClose(), 1);
    EXPECT_TRUE(o->isVisible());
    answers = {MsgBox::vbNo};
    EXPECT_EQ(w->OverlapFormClose(), 0);
    // Lets the event loop finish the close before the instance is looked up.
    QApplication::processEvents();
    EXPECT_EQ(fEstOverlap::instance(), nullptr);
    // The answer No closed the check and discarded the added criterion.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 重複処理マスタ WHERE モード=2"_s), QStringList{u"0"_s});
}

// The database refuses the save the close question asks for: the refusal is told and
// the check stays open with its criteria, the register with it; the next close saves.
TEST_F(OverlapWindowTest, ARefusedSaveAtTheCloseKeepsTheCheckOpenWithItsCriteria) {
    fEstOverlap* o = checkFrom(openOn(501));
    ASSERT_NE(o, nullptr);
    o->findChild<VbComboBox*>(u"cmbFields"_s)->setListIndex(0);
    click(o, u"pbAdd"_s);
    const QString added = keyOf(o, 0);
    // No row is stored for this kind yet, so the save is an INSERT, and that is the statement made
    // to fail.
    failWritesWhen(db, u"重複処理マスタ"_s, "INSERT", u"1"_s);
    clearBoxes();
    answers = {MsgBox::vbYes};
    click(o, u"pbClose"_s);
    QApplication::processEvents();
    // ASSERT, because the lines below go on using o.
    ASSERT_EQ(fEstOverlap::instance(), o);
    EXPECT_TRUE(o->isVisible());
    // Two boxes came up: the save question, then the message carrying the database's error.
    EXPECT_EQ(titles.size(), 2);
    EXPECT_TRUE(boxes.value(1).contains(u"forced failure"_s)) << boxes.value(1).toStdString();
    EXPECT_EQ(keyOf(o, 0), added);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 重複処理マスタ WHERE モード=2"_s), QStringList{u"0"_s});

    // With the failure lifted the same close is tried again. The criterion is still unsaved, so
    // the question returns, and this time one row is stored.
    clearForcedFailures(db);
    answers = {MsgBox::vbYes};
    click(o, u"pbClose"_s);
    QApplication::processEvents();
    EXPECT_EQ(fEstOverlap::instance(), nullptr);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 重複処理マスタ WHERE モード=2"_s), QStringList{u"1"_s});
}

TEST_F(OverlapWindowTest, TheCloseButtonKeepsTheRegisterWhileTheCheckStaysOpen) {
    // Guarded pointer, since the close button could destroy the register; isNull below shows
    // whether it did.
    QPointer<fEstMastEx> w = fEstMastEx::openFromMenu(0);
    fEstOverlap* o = checkFrom(w);
    ASSERT_NE(o, nullptr);
    o->findChild<VbComboBox*>(u"cmbFields"_s)->setListIndex(0);
    click(o, u"pbAdd"_s);
    answers = {MsgBox::vbCancel};
    w->pbOperator_Click(9);
    QApplication::processEvents();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(o->isVisible());
    // The refusal is left as the tag of button 9, where the register can find it after the click.
    EXPECT_EQ(VbControl::tag(w->ctl<QWidget>(u"pbOperator"_s, 9)), u"終了してはいけない"_s);
}

TEST_F(OverlapWindowTest, ClosingTheDetailFormsTakesAHiddenAgentRegisterToo) {
    fEstOverlap* o = checkFrom(openOn(501));
    ASSERT_NE(o, nullptr);
    QWidget* agent = nullptr;
    // Opens the agent register with the check as its caller, which makes it one of the windows
    // CloseDetailForms has to take along.
    WindowRegistry::open(FeatureRequest{.menu = o}, fAgentMastExRequest{.Caller = o, .Mode = 2, .GyosyaNo = u"1"_s}, agent);
    ASSERT_NE(agent, nullptr);
    // Hidden but still loaded: a close that went by visibility would leave it behind.
    agent->hide();
    const QPointer<QWidget> left(agent);
    o->CloseDetailForms();
    QApplication::processEvents();
    // processEvents outside a running event loop does not carry out deleteLater, so the deferred
    // deletes are sent by hand; without this the guarded pointer could still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(left.isNull()) << "a loaded but hidden agent register stayed";
}

TEST_F(OverlapWindowTest, ADeleteInTheRegisterDropsThePropertyFromTheOpenList) {
    storeCriteria(u"物件名"_s);
    fEstOverlap* o = checkFrom(openOn(501));
    EXPECT_EQ(listed(o), QStringList{u"502"_s});
    // A second register, on the property that the check lists, deletes it. No new search is
    // clicked: the delete itself has to reach the open list.
    fEstMastEx* other = openOn(502);
    answers = {MsgBox::vbYes, MsgBox::vbYes};
    other->BukkenDelete();
    EXPECT_EQ(listed(o), QStringList());
}

TEST_F(OverlapWindowTest, TheFifteenthPropertyWindowIsRefusedAndAClosedPlaceIsUsedAgain) {
    fEstOverlap* o = checkFrom(openOn(501));
    auto* g = o->findChild<FlexGrid*>(u"VSFlexGrid1"_s);
    ASSERT_GE(g->Rows(), 2);
    const auto doubleClick = [g] { doubleClickFirstRow(g); };
    // Each double click on the same row opens a further window; a property that is already shown
    // does not stop it.
    for (int i = 0; i < fEstOverlap::kMaxDetailForms; ++i)
        doubleClick();
    QList<QPointer<QWidget>> opened = o->DetailForms();
    ASSERT_EQ(opened.size(), fEstOverlap::kMaxDetailForms);
    EXPECT_TRUE(std::all_of(opened.begin(), opened.end(), [](const QPointer<QWidget>& w) { return w && w->isVisible(); }));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    doubleClick();
    EXPECT_EQ(boxes.value(0), u"フォーム数が上限になりました。\r\n開きたい場合は他のフォームを閉じてからにしてください。"_s);
    EXPECT_EQ(titles.value(0), u"フォーム上限"_s);
    // Frees place 3 of the list. The next double click must fill that place instead of adding one,
    // so the size stays at the maximum.
    opened[3]->close();
    QApplication::processEvents();
    doubleClick();
    EXPECT_EQ(o->DetailForms().size(), fEstOverlap::kMaxDetailForms);
    EXPECT_TRUE(o->DetailForms()[3] && o->DetailForms()[3]->isVisible());
    // Detail-window mode 0: they close with the list.
    opened = o->DetailForms();
    o->close();
    QApplication::processEvents();
    EXPECT_TRUE(std::none_of(opened.begin(), opened.end(), [](const QPointer<QWidget>& w) { return w && w->isVisible(); }));
}

// Guarded pointers are used because closing the check destroys it and may destroy the register it
// opened.
TEST_F(OverlapWindowTest, ADoubleClickOpensTheFoundPropertyInARegister) {
    storeCriteria(u"物件名"_s);
    QPointer<fEstOverlap> o = checkFrom(openOn(501));
    auto* g = o->findChild<FlexGrid*>(u"VSFlexGrid1"_s);
    // The header and 502, the one duplicate by name, so the first data row is known.
    ASSERT_EQ(g->Rows(), 2);
    doubleClickFirstRow(g);
    ASSERT_EQ(o->DetailForms().size(), 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    QPointer<fEstMastEx> shown = qobject_cast<fEstMastEx*>(o->DetailForms()[0].data());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetBukkenNo(), 502);
    o->close();
    QApplication::processEvents();
    EXPECT_TRUE(o.isNull());
    // Either outcome will do, destroyed or just hidden.
    EXPECT_TRUE(shown.isNull() || !shown->isVisible());
}

TEST_F(OverlapWindowTest, AHeaderClickSortsThroughTheQueryButAMemoColumnNever) {
    fEstOverlap* o = checkFrom(openOn(501));
    auto* g = o->findChild<FlexGrid*>(u"VSFlexGrid1"_s);
    auto* data = o->findChild<ldb::DataSource*>(u"Data1"_s);
    // Column 0 of the grid is not a section of the horizontal header, so column col is section col
    // - 1. The click lands in the middle of the section, away from the edges that resize it.
    const auto clickHeader = [g](const QString& key) {
        const int col = g->ColIndex(key);
        ASSERT_GE(col, 1) << key.toStdString();
        QHeaderView* header = g->horizontalHeader();
        const int x = header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    clickHeader(u"物件名"_s);
    EXPECT_TRUE(data->recordSource().contains(u" ORDER BY 物件名 ASC"_s)) << data->recordSource().toStdString();
    // A second click on the same caption sorts the other way, a third back again.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    clickHeader(u"物件名"_s);
    EXPECT_TRUE(data->recordSource().contains(u" ORDER BY 物件名 DESC"_s)) << data->recordSource().toStdString();
    // Waits longer than the double-click interval, so that the next click counts as a single click
    // of its own.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    clickHeader(u"物件名"_s);
    EXPECT_TRUE(data->recordSource().contains(u" ORDER BY 物件名 ASC"_s)) << data->recordSource().toStdString();
    const QString before = data->recordSource();
    // For メモ the whole record source must stay as it was, including the ORDER BY of the last sort.
    clickHeader(u"メモ"_s);
    EXPECT_EQ(data->recordSource(), before);
}

// A right click on any header cell opens the column menu, the first column's too.
TEST_F(OverlapWindowTest, TheColumnMenuOpensOnEveryHeaderCell) {
    // The first column's header cell is the table's corner button and not a section of the header
    // view, so its clicks arrive at another widget. Both ways in are tried.
    fEstOverlap* o = checkFrom(openOn(501));
    o->show();
    auto* g = o->findChild<FlexGrid*>(u"VSFlexGrid1"_s);
    auto* menu = o->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QHeaderView* header = g->horizontalHeader();
    const struct {
        const char* what;
        QWidget* at;
        QPoint point;
    } cells[] = {
        {"first column", g->findChild<QAbstractButton*>(), QPoint(2, 2)},
        {"物件名", header->viewport(),
         QPoint(header->sectionViewportPosition(g->ColIndex(u"物件名"_s) - 1) + 4, header->height() / 2)},
    };
    for (const auto& c : cells) {
        ASSERT_NE(c.at, nullptr) << c.what;
        QTest::mouseClick(c.at, Qt::RightButton, {}, c.point);
        EXPECT_TRUE(menu->isVisible()) << c.what;
        // Hidden again, so that the next cell cannot pass on the menu left open by the previous
        // one.
        menu->hide();
    }
}

// The menu opens at the right press itself, carries its own names, and its entries act on
// the first column as on any other: 固定列にする there frees every column.
TEST_F(OverlapWindowTest, TheColumnMenuOpensAtThePressAndActsOnTheFirstColumnToo) {
    fEstOverlap* o = checkFrom(openOn(501));
    o->show();
    auto* g = o->findChild<FlexGrid*>(u"VSFlexGrid1"_s);
    auto* menu = o->findChild<QMenu*>(u"popAlign"_s);
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"popAlign_Left", "popAlign_Center", "popAlign_Right", "popAlign_General", "popAlign_Frozen",
                             "popAlign_AutoSize", "popAlign_AllAutoSize", "popAlign_CursorPos", "popAlign_Space", "popAlign_Space2"})
        EXPECT_NE(menu->findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    auto* corner = g->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    // Two columns are frozen beforehand, so the 0 checked below can only come from the menu entry.
    g->setFrozenCols(2);
    QTest::mousePress(corner, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    // The press has already opened the menu; the release that follows must not bring it back.
    QTest::mouseRelease(corner, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_FALSE(menu->isVisible());
    // The entries work on the column of the last right press, column 0 here, even though the menu
    // has been hidden since.
    menu->findChild<QAction*>(u"popAlign_Frozen"_s)->trigger();
    EXPECT_EQ(g->FrozenCols(), 0);
    menu->findChild<QAction*>(u"popAlign_Right"_s)->trigger();
    EXPECT_EQ(g->ColAlignment(0), 7);
}

// The down arrow stands over the whole header row, the row-number column's cell too.
TEST_F(OverlapWindowTest, TheSortPointerStandsOverTheWholeHeaderRow) {
    fEstOverlap* o = checkFrom(openOn(501));
    o->show();
    auto* g = o->findChild<FlexGrid*>(u"VSFlexGrid1"_s);
    auto* corner = g->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    QTest::mouseMove(corner, QPoint(2, 2));
    // The attribute shows that the button has a cursor of its own and does not inherit one. A
    // cursor made from a picture reports BitmapCursor.
    EXPECT_TRUE(corner->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(corner->cursor().shape(), Qt::BitmapCursor);
}

TEST_F(OverlapWindowTest, TheCaptionsCarryTheirNames) {
    fEstOverlap* o = checkFrom(openOn(501));
    const struct {
        const char* name;
        const char* text;
    } captions[] = {{"Label1", "現在の物件情報で選択した項目と重複する物件を抽出します"},
                    {"Label2", "判定項目は８件まで設定できます"},
                    {"lblFileds", "重複判定項目"}};
    for (const auto& c : captions) {
        auto* label = o->findChild<QLabel*>(QString::fromLatin1(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text)) << c.name;
    }
}

// 506 shares its name with 503, so the right answers differ: 502 for the check on 501 and 506 for
// the check on 503. If one process read the reference of the other, its list would show it.
TEST_F(OverlapWindowTest, TwoPCsCheckingAtOnceEachListTheDuplicatesOfTheirOwnProperty) {
    storeCriteria(u"物件名"_s);
    addFullProperty(506);
    exec(u"UPDATE T_取扱物件 SET 物件名='別の建物' WHERE 物件番号=506");
    // The test lets go of its own connection while the workers use the database, and opens it
    // again at the end.
    mShellKt::CloseObjects(db);
    // The file name tells the worker its property: check501.txt stands for 501.
    const QStringList outputs{folder.path(u"check501.txt"_s), folder.path(u"check503.txt"_s)};
    const auto workers = ProcessRace::start(folder.folder(), kWorkerVariable, outputs, u"OverlapWorker.*"_s);
    const QStringList expected{u"502"_s, u"506"_s};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(workers[std::size_t(i)]->waitForFinished(120000));
        EXPECT_EQ(workers[std::size_t(i)]->exitCode(), 0) << workers[std::size_t(i)]->readAll().toStdString();
        // The output gets its final name as the worker's last step, so a missing file means that
        // it stopped early.
        QFile f(outputs[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "worker " << i << " did not finish";
        EXPECT_EQ(QString::fromUtf8(f.readAll()), expected[i]);
    }
    mShellKt::OpenMainDatabase(db);
}

} // namespace

// Runs only as a worker of the test above: the register on the property of its output's
// name checks for duplicates, waits for the other worker, searches again and writes the
// numbers listed.
TEST(OverlapWorker, Checks) {
    const QString out = qEnvironmentVariable(kWorkerVariable.toUtf8().constData());
    if (out.isEmpty())
        GTEST_SKIP();
    // Drops the five letters of check: check501 becomes 501.
    const int number = QFileInfo(out).baseName().mid(5).toInt();
    RecordStore store;
    setStoreContext(&store);
    // Nobody can answer a box in a worker, so each question gets No and the process does not hang.
    MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::vbNo; });
    FeatureWindows::registerAll();
    {
        auto* w = new fEstMastEx;
        ASSERT_GT(w->ShowSingle(number, false, nullptr), 0);
        w->OverlapCheck();
        fEstOverlap* o = fEstOverlap::instance();
        ASSERT_NE(o, nullptr);
        // Placed after the first check, so both references have been set up when the second
        // searches run side by side.
        ProcessRace::waitForStart(out);
        QTest::mouseClick(o->findChild<QPushButton*>(u"pbOverlap"_s), Qt::LeftButton);
        // Written under another name and renamed at the end, so the waiting test cannot take a
        // half-written list for a result.
        QFile f(out + u".part"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(listedNumbers(o).join(u',').toUtf8());
        f.close();
        // The check goes before the register it was started from.
        o->close();
        delete w;
    }
    // The store is a local variable, so the global pointer to it is cleared before it goes out of
    // scope.
    MsgBox::setHandler({});
    setStoreContext(nullptr);
    QFile::rename(out + u".part"_s, out);
}
