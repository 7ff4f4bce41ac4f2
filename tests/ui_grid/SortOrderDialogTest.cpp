/*
 * Runs dSortOrderChg against a grid layout and checks which sort keys and direction it hands back.
 * The fixture passes in the sort keys, direction and defaults, then shows the dialog; the tests
 * change rows through the row list, the option buttons or direct calls, and read SortParts and
 * OrderParts once the dialog has closed. Message boxes go to a handler that records the prompt and
 * returns a scripted answer, so no box waits for a user. The grid works with captions while the
 * results carry column keys, so the two can differ for one column.
 */
#include <QHeaderView>
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "support/FixedCellClicks.h"
#include "GridFixture.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/dSortOrderChg.h"

namespace {

// The sort dialog over the property register's layout of staff01, with scripted answers.
class SortOrderDialog : public GridFixture {
protected:
    void SetUp() override {
        GridFixture::SetUp();
        grid.setCaptions(QStringLiteral("路線"), QStringLiteral("駅"), QString(), QString(), QString());
        // An empty answer list means vbYes, so a test scripts only the answers that differ. The
        // lambda holds this, which is why TearDown takes the handler out before the fixture is
        // gone.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            asked << r.prompt;
            return answers.isEmpty() ? int(MsgBox::vbYes) : answers.takeFirst();
        });
        dlg.setGridManager(&grid);
    }
    void TearDown() override {
        MsgBox::setHandler({});
        GridFixture::TearDown();
    }
    void open(const QString& sort, const QString& order = QStringLiteral("ASC"),
              const QString& defaults = QStringLiteral("物件番号"), int kind = 0) {
        // The setters come before Open(), which merges their values into the rows. A test may call
        // this again on the same dialog to start over with other values.
        dlg.setSyubetu(kind);
        dlg.setSortParts(sort);
        dlg.setOrderParts(order);
        dlg.setDefaultSortParts(defaults);
        dlg.Open();
        dlg.show();
        // Both pointers are null until here, so the helpers below need open() first.
        rows = dlg.findChild<FlexGrid*>(QStringLiteral("fgSort"));
        combo = dlg.findChild<VbComboBox*>(QStringLiteral("cmbSort"));
        ASSERT_TRUE(rows && combo);
    }
    QStringList shown() const {
        QStringList out;
        for (int r = 1; r <= dSortOrderChg::kRows; ++r)
            out << rows->TextMatrix(r, 1);
        // Only blanks at the end are cut. A gap between filled rows stays as an empty string, so
        // 賃料, blank, 階 gives three entries and fails a comparison with two.
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
    int option() const {
        const bool asc = dlg.findChild<QRadioButton*>(QStringLiteral("optSort(0)"))->isChecked();
        const bool desc = dlg.findChild<QRadioButton*>(QStringLiteral("optSort(1)"))->isChecked();
        // -1 means that neither button is checked, which happens when the direction passed in is
        // not recognised.
        return asc ? 0 : desc ? 1 : -1;
    }
    // Picks an entry as a user would: selecting it in the list is what makes the dialog take it
    // over. An empty caption finds the blank entry. A failed ASSERT leaves only this helper, not
    // the calling test.
    void choose(int row, const QString& caption) {
        dlg.EditRow(row);
        ASSERT_EQ(dlg.EditingRow(), row);
        ASSERT_TRUE(combo->isVisible());
        const int at = combo->findText(caption);
        ASSERT_GE(at, 0) << caption.toStdString();
        combo->setListIndex(at);
    }
    void closeBox() {
        // Closing is the step that collects the rows, so SortParts and OrderParts are compared
        // after this call.
        dlg.findChild<QPushButton*>(QStringLiteral("pbClose"))->click();
        EXPECT_FALSE(dlg.isVisible());
    }

    dSortOrderChg dlg;
    FlexGrid* rows = nullptr;
    VbComboBox* combo = nullptr;
    QStringList asked;
    QList<int> answers;
};

} // namespace

// The passed keys come first and the defaults follow while there is room: six keys fill the five
// rows, so both 物件名 and the default 物件番号 drop out. Unknown keys are skipped without leaving a gap,
// and line breaks and blanks around a key are trimmed. A direction of 上から checks neither button
// and still comes back as DESC, since only a checked ascending button gives ASC.
TEST_F(SortOrderDialog, OpensMergedWithTheDefaultsAndGivesTheRowsBack) {
    const struct {
        const char* sort;
        const char* order;
        const char* defaults;
        int walkMode;
        int kind;
        // Captions as displayed, whereas sortBack holds keys: the key 沿線 is shown as 路線, the
        // caption set in SetUp, and is returned as 沿線.
        QStringList rows;
        int option;
        const char* sortBack;
        const char* orderBack;
    } cases[] = {
        {"", "ASC", "物件番号", 0, 0, {"物件番号"}, 0, "物件番号", "ASC"},
        {"賃料", "DESC", "物件番号", 0, 0, {"賃料", "物件番号"}, 1, "賃料,物件番号", "DESC"},
        {"賃料,面積㎡,間取,階,住所1,物件名", "ASC", "物件番号", 0, 0, {"賃料", "面積㎡", "間取", "階", "住所1"}, 0,
         "賃料,面積㎡,間取,階,住所1", "ASC"},
        // A hand-edited direction in lower case keeps its meaning.
        {"賃料", "asc", "物件番号", 0, 0, {"賃料", "物件番号"}, 0, "賃料,物件番号", "ASC"},
        {"賃料", "desc", "物件番号", 0, 0, {"賃料", "物件番号"}, 1, "賃料,物件番号", "DESC"},
        {"賃料", "上から", "物件番号", 0, 0, {"賃料", "物件番号"}, -1, "賃料,物件番号", "DESC"},
        // Not offered with WalkMode 1, but kept as passed.
        {"徒歩", "ASC", "物件番号", 1, 0, {"徒歩", "物件番号"}, 0, "徒歩,物件番号", "ASC"},
        // A key that is no column of the layout never reaches the ORDER BY.
        {"存在しない列,賃料", "ASC", "物件番号", 0, 0, {"賃料", "物件番号"}, 0, "賃料,物件番号", "ASC"},
        {"賃料] DESC;--,沿線", "ASC", "物件番号", 0, 0, {"路線", "物件番号"}, 0, "沿線,物件番号", "ASC"},
        {"\r\n共益費_管理費 \r\n", "ASC", "物件番号", 0, 1, {"管理費", "物件番号"}, 0, "共益費_管理費,物件番号", "ASC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sort);
        grid.setWalkMode(c.walkMode);
        // One grid and one dialog serve the whole table, so groups left by the previous case are
        // cleared before the new WalkMode is tested.
        grid.Groups().Clear();
        open(QString::fromUtf8(c.sort), QString::fromUtf8(c.order), QString::fromUtf8(c.defaults), c.kind);
        EXPECT_EQ(shown(), c.rows);
        EXPECT_EQ(option(), c.option);
        closeBox();
        EXPECT_EQ(dlg.SortParts(), QString::fromUtf8(c.sortBack));
        EXPECT_EQ(dlg.OrderParts(), QString::fromUtf8(c.orderBack));
    }
}

TEST_F(SortOrderDialog, OffersTheLayoutsColumnsUnderTheSettings) {
    const struct {
        int walkMode;
        int bCodeMode;
        bool walk;
        bool code;
    } cases[] = {{0, 0, true, false}, {1, 0, false, false}, {0, 1, true, true}};
    for (const auto& c : cases) {
        // Packs both settings into one number for the failure message: WalkMode 1 with code mode 0
        // reads 10, WalkMode 0 with code mode 1 reads 1.
        SCOPED_TRACE(c.walkMode * 10 + c.bCodeMode);
        grid.setWalkMode(c.walkMode);
        grid.Groups().Clear();
        dlg.setBCodeMode(c.bCodeMode);
        open(QString());
        const QStringList keys = dlg.OfferedKeys();
        for (const char* k : {"バス", "徒歩", "距離", "バス2", "徒歩3", "距離3"})
            EXPECT_EQ(keys.contains(QString::fromUtf8(k)), c.walk) << k;
        EXPECT_EQ(keys.contains(QStringLiteral("物件コード")), c.code);
        // These columns stay out of the list under the three combinations tested, whatever the two
        // modes say.
        for (const char* k : {"メモ", "特色", "元付業者No", "オーナーURL", "坪賃料"})
            EXPECT_FALSE(keys.contains(QString::fromUtf8(k))) << k;
        EXPECT_TRUE(keys.contains(QStringLiteral("賃料")));
        // Entry 0 of the list is the blank one, so the key at position n of OfferedKeys stands at
        // entry n + 1.
        EXPECT_EQ(combo->list(keys.indexOf(QStringLiteral("沿線")) + 1), QStringLiteral("路線"));
        closeBox();
    }
}

TEST_F(SortOrderDialog, RepeatedColumnIsRefusedAndTheRowStays) {
    open(QStringLiteral("賃料,面積㎡"));
    // The message box takes the activation: the list loses its focus while it is up.
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        asked << r.prompt;
        // Losing the focus also makes the dialog take over the entry. Raised here, inside the box,
        // it would check the same repeated column again; the single recorded prompt proves that it
        // does not.
        emit combo->LostFocus();
        return int(MsgBox::vbOK);
    });
    // Row 3 holds the default 物件番号, added after the two passed keys. The refused choice must leave
    // it there, and the accepted 階 below replaces it.
    choose(3, QStringLiteral("賃料"));
    EXPECT_TRUE(combo->isVisible()) << "the list stays over the cell";
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("その項目は既に指定されています。別の項目を指定してください。"));
    EXPECT_EQ(shown(), (QStringList{"賃料", "面積㎡", "物件番号"}));
    EXPECT_EQ(dlg.EditingRow(), 3);  // the list stays for another choice
    combo->setListIndex(combo->findText(QStringLiteral("階")));
    EXPECT_EQ(dlg.EditingRow(), 0);
    EXPECT_FALSE(combo->isVisible());
    EXPECT_EQ(shown(), (QStringList{"賃料", "面積㎡", "階"}));
    closeBox();
    EXPECT_EQ(dlg.SortParts(), QStringLiteral("賃料,面積㎡,階"));
}

TEST_F(SortOrderDialog, BlankEntryClosesTheGap) {
    open(QStringLiteral("賃料,面積㎡,間取"));
    ASSERT_EQ(shown().size(), 4);
    // Blanking row 2 of four removes 面積㎡ and moves the rows below it up by one, so three keys
    // remain and none of them is empty.
    choose(2, QString());
    EXPECT_EQ(shown(), (QStringList{"賃料", "間取", "物件番号"}));
    closeBox();
    EXPECT_EQ(dlg.SortParts(), QStringLiteral("賃料,間取,物件番号"));
}

TEST_F(SortOrderDialog, ClickOnARowOpensTheListOverItsCell) {
    open(QStringLiteral("賃料"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // The model leaves out the fixed row and column: index (1, 0) is grid row 2, column 1.
    const QRect cell = rows->visualRect(rows->gridModel()->index(1, 0));  // row 2
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(dlg.EditingRow(), 2);
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->text(), QStringLiteral("物件番号"));
    // The list is placed in the dialog's coordinates and the cell rectangle is in the viewport's,
    // so the corner is mapped before comparing.
    EXPECT_EQ(combo->geometry().topLeft(), rows->viewport()->mapTo(&dlg, cell.topLeft()));
    combo->setListIndex(combo->findText(QStringLiteral("階")));
    EXPECT_EQ(shown(), (QStringList{"賃料", "階"}));
}

// A press on one row released on another is no Click: no list opens.
TEST_F(SortOrderDialog, APressReleasedOnAnotherRowOpensNoList) {
    open(QStringLiteral("賃料"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const QPoint from = rows->visualRect(rows->gridModel()->index(0, 0)).center();
    const QPoint to = rows->visualRect(rows->gridModel()->index(1, 0)).center();
    QTest::mousePress(rows->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(rows->viewport(), to);
    QTest::mouseRelease(rows->viewport(), Qt::LeftButton, {}, to);
    // Lets queued events run first; a list opened by one of them would otherwise be missed by the
    // check below.
    QApplication::processEvents();
    EXPECT_FALSE(combo->isVisible());
}

// A click on the fixed corner or a caption is on no row: no list opens over the current row.
TEST_F(SortOrderDialog, AClickOnTheCornerOrACaptionOpensNoList) {
    open(QStringLiteral("賃料"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // Makes row 1 current, so a handler that used the current row instead of the clicked one would
    // open the list and fail here.
    rows->Select(1, 1);
    clickCornerAndCaption(rows, [this] { EXPECT_FALSE(combo->isVisible()); });
}

TEST_F(SortOrderDialog, RowBelowAnEmptyRowOpensNoList) {
    open(QStringLiteral("賃料"));
    // Rows 1 and 2 are filled and row 3 is empty. Editing row 4 would leave a gap, so the call is
    // ignored and EditingRow stays 0.
    dlg.EditRow(4);
    EXPECT_EQ(dlg.EditingRow(), 0);
    EXPECT_FALSE(combo->isVisible());
    dlg.EditRow(3);  // the first empty row can be filled
    EXPECT_EQ(dlg.EditingRow(), 3);
    EXPECT_EQ(combo->listIndex(), 0);
}

// Leaving the list compares its entry with the text of the cell and writes only a difference. In
// the second half the blank entry differs from 徒歩, so the row is emptied and the default moves up.
TEST_F(SortOrderDialog, LeavingTheListWritesTheChoiceUnlessItIsShown) {
    open(QStringLiteral("徒歩"));  // offered: WalkMode 0
    dlg.EditRow(2);
    dlg.EntryLeft();  // 物件番号 is still the list's entry and shown: nothing changes
    EXPECT_EQ(shown(), (QStringList{"徒歩", "物件番号"}));
    grid.setWalkMode(1);
    grid.Groups().Clear();
    open(QStringLiteral("徒歩"));
    dlg.EditRow(1);  // 徒歩 is not offered: the list shows the blank entry
    EXPECT_EQ(combo->listIndex(), 0);
    dlg.EntryLeft();
    EXPECT_EQ(shown(), (QStringList{"物件番号"}));
}

TEST_F(SortOrderDialog, ResetAsksAndShowsTheDefaultsAscending) {
    open(QStringLiteral("賃料,面積㎡"), QStringLiteral("DESC"));
    auto* reset = dlg.findChild<QPushButton*>(QStringLiteral("pbSortReset"));
    answers = {MsgBox::vbNo};
    reset->click();
    EXPECT_EQ(asked.last(), QStringLiteral("ソート条件をリセットしますか？"));
    EXPECT_EQ(shown(), (QStringList{"賃料", "面積㎡", "物件番号"}));
    EXPECT_EQ(option(), 1);
    // The scripted vbNo is used up, so this click gets the handler's vbYes and the reset goes
    // through.
    reset->click();
    EXPECT_EQ(shown(), QStringList{"物件番号"});
    EXPECT_EQ(option(), 0);
    QCloseEvent e;
    // sendEvent returns only after the event has been handled, so the results can be read at once.
    QApplication::sendEvent(&dlg, &e);  // the close box collects as well
    EXPECT_EQ(dlg.SortParts(), QStringLiteral("物件番号"));
    EXPECT_EQ(dlg.OrderParts(), QStringLiteral("ASC"));
}

TEST_F(SortOrderDialog, ShowingWithoutALayoutManagerIsError17) {
    // Has no setGridManager call, unlike the fixture's dialog.
    dSortOrderChg bare;
    try {
        bare.Open();
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 17);
    }
}

TEST_F(SortOrderDialog, ShowDlgGivesTheRowsBackHoweverItCloses) {
    dlg.setSyubetu(0);
    dlg.setSortParts(QStringLiteral("賃料"));
    dlg.setOrderParts(QStringLiteral("DESC"));
    dlg.setDefaultSortParts(QStringLiteral("物件番号"));
    // Queued before ShowDlg, because that call returns only when the dialog closes; the timer
    // fires once the dialog's event loop runs. The click turns DESC into ASC, and the rejected
    // dialog must still hand back that change.
    QTimer::singleShot(0, &dlg, [this] {
        dlg.findChild<QRadioButton*>(QStringLiteral("optSort(0)"))->click();
        dlg.reject();  // Esc
    });
    dlg.ShowDlg();
    EXPECT_EQ(dlg.SortParts(), QStringLiteral("賃料,物件番号"));
    EXPECT_EQ(dlg.OrderParts(), QStringLiteral("ASC"));
}
