/*
 * Opens a column chooser on screen, works it with clicks and key presses, and checks the list, the
 * groups held in memory and the ini files written on OK. Questions the dialog asks go to a
 * scripted handler that records them and replies from a queue. A tick travels from the list cell
 * into the group of the current kind, and from there into a file named after user, list symbol and
 * kind. The helpers that read the list need open to have run, since it sets the grid pointers.
 * Grid rows and columns count from 1 with headers at 0, whereas the Qt model underneath counts
 * from 0.
 */
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "GridFixture.h"
#include "GridWindow.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/dColumnChooser.h"

namespace {

// Stem of the ini section names: the tests read Bukken itself as well as Bukken-Valid,
// Bukken-Order and Bukken-Width.
const QString kBase = QStringLiteral("Bukken");

// A column chooser as a caller opens it for staff01, with the questions answered by
// a script and recorded.
class ColumnChooserDialog : public GridFixture {
protected:
    // The user name set here becomes the first part of the file names, as in staff01SysGridB0.ini
    // for list B and kind 0.
    void SetUp() override {
        GridFixture::SetUp();
        AppEnv::setUserName(QStringLiteral("staff01"));
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            asked << r.prompt;
            titles << r.title;
            // An empty queue answers Yes, so a test that queues nothing accepts whatever is asked.
            // Tests that need a refusal must queue vbNo before the press.
            return answers.isEmpty() ? int(MsgBox::vbYes) : answers.takeFirst();
        });
    }
    void TearDown() override {
        // The handler captures this fixture, so it has to go before the fixture does; a later
        // message would otherwise append to destroyed lists.
        MsgBox::setHandler({});
        AppEnv::setUserName(QString());
        GridFixture::TearDown();
    }

    // The kind, class group and captions are set before Open. The function returns void because
    // the fatal ASSERT macros need that, and a failure here leaves open but not the calling test.
    // A test may call it again on the same dialog once it has closed.
    void open(const QString& symbol, int kind, int classGroup = 0, bool allowAll = true) {
        dlg.setSyubetu(kind);
        dlg.setAllowSyubetuAll(allowAll);
        dlg.setClassGroup(classGroup);
        dlg.setCaptions(QStringLiteral("沿線"), QStringLiteral("駅"), QStringLiteral("自由1"), QString(), QString());
        dlg.Open(symbol, kBase);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        // Both grids are found by object name and belong to the dialog; a name that does not match
        // gives null, which the assertion below catches.
        list = dlg.findChild<FlexGrid*>(QStringLiteral("VSFlexGrid1"));
        presets = dlg.findChild<FlexGrid*>(QStringLiteral("VSFlexGrid2"));
        ASSERT_TRUE(list && presets);
    }
    // Gives null if no child has both this name and this type, and callers dereference the result
    // at once.
    template <class T> T* control(const char* name) { return dlg.findChild<T*>(QString::fromUtf8(name)); }
    // QPushButton::click does nothing on a disabled button, so a press that seems to have no
    // effect may mean the button was off.
    void press(const char* name) { control<QPushButton>(name)->click(); }
    // Hidden rows are found too, which lets tests ask whether a column is withheld. The search
    // starts below the header row, and -1 means the key is not in the list.
    int rowOf(const QString& key) const {
        for (int r = 1; r < list->Rows(); ++r)
            if (list->TextMatrix(r, dColumnChooser::colKey) == key)
                return r;
        return -1;
    }
    // The key must be in the list, because the row found goes to CellChecked without a test for
    // -1.
    int state(const QString& key) const { return list->CellChecked(rowOf(key), dColumnChooser::colName); }
    // A click on a row's check box, as the user makes it.
    void clickCheck(int row) {
        // Scrolling comes first and its events are processed, so that the rectangle read next is
        // where the cell really lies in the viewport.
        list->ShowCell(row, dColumnChooser::colName);
        QApplication::processEvents();
        // The model has no header row or column: grid cell (4, 1) is model index (3, 0). The click
        // goes 8 pixels in from the left edge, where the check box is, at mid height.
        const QRect cell = list->visualRect(list->gridModel()->index(row - 1, dColumnChooser::colName - 1));
        GridWindow::click(list->viewport(), QPoint(cell.left() + 8, cell.center().y()));
    }
    void clickHeaderBox() {
        // The header section index is one less than the grid column, as with cells, and the same 8
        // pixel inset hits the box.
        QHeaderView* h = list->horizontalHeader();
        GridWindow::click(h->viewport(), QPoint(h->sectionViewportPosition(dColumnChooser::colName - 1) + 8,
                                                h->height() / 2));
    }
    // Keys in list order with hidden rows included, so index i holds row i + 1. Tests that slice
    // it with mid have to allow for that shift.
    QStringList listKeys() const {
        QStringList out;
        for (int r = 1; r < list->Rows(); ++r)
            out << list->TextMatrix(r, dColumnChooser::colKey);
        return out;
    }
    int fileInt(const QString& file, const QString& section, const QString& key, int def = -99) {
        // The path is forgotten before the read so that the answer reflects the file the dialog
        // has just written. The default of -99 tells a missing key apart from a stored 0 or 1.
        IniFile::forget(path(file));
        return IniFile::readInt(path(file), section, key, def);
    }
    // Leaves exactly `count` columns shown (the two greyed ones included), none of `keep`.
    void showExactly(int count, const QStringList& keep = {}) {
        // Starts from the columns that cannot be hidden and ticks offered rows from the top until
        // the count is met: 119 means two greyed and 117 ticked. ShownCount has to follow the
        // ticks as they are set, since the loop ends on it before StoreChecks runs.
        dlg.HideAll();
        for (int r = 1; r < list->Rows() && dlg.ShownCount() < count; ++r)
            if (!list->RowHidden(r) && list->CellChecked(r, dColumnChooser::colName) == FlexGrid::Unchecked
                && !keep.contains(list->TextMatrix(r, dColumnChooser::colKey)))
                list->setCellChecked(r, dColumnChooser::colName, FlexGrid::Checked);
        // Puts the ticks into the group under the kind and class now on screen, so that list,
        // group and count label agree before a test goes on.
        dlg.StoreChecks(dlg.Syubetu(), dlg.ClassGroup());
        dlg.UpdateCount();
        ASSERT_EQ(dlg.ShownCount(), count);
    }
    // Ends the emphasis left over from earlier steps. Tests call it before an action, so that
    // NoteEmphasised being true afterwards can only come from that action.
    void calmNote() { control<QTimer>("Timer1")->stop(); }

    // Google Test builds a new fixture for each test, so no dialog state passes from one test to
    // the next except what the class keeps in statics.
    dColumnChooser dlg;
    FlexGrid* list = nullptr;
    FlexGrid* presets = nullptr;
    // Filled together by the handler, so the same index in both gives the prompt and the title of
    // one question.
    QStringList asked, titles;
    // Used up from the front, one for each question; assigning a new list drops replies that were
    // not used.
    QList<int> answers;
};

} // namespace

TEST_F(ColumnChooserDialog, UntickedColumnIsWrittenOnOkAndCancelAsksFirst) {
    open(QStringLiteral("B"), 0);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("表示列選択 - 物件一覧"));
    // The two greyed columns count as shown although their state is neither Checked nor Unchecked.
    EXPECT_EQ(state(QStringLiteral("物件番号")), FlexGrid::TSGrayed);
    EXPECT_EQ(state(QStringLiteral("物件分類")), FlexGrid::TSGrayed);
    EXPECT_EQ(state(QStringLiteral("沿線")), FlexGrid::Checked);
    EXPECT_EQ(state(QStringLiteral("物件コード")), FlexGrid::Unchecked);
    EXPECT_TRUE(list->RowHidden(rowOf(QStringLiteral("坪賃料"))));  // not offered for kind 0
    EXPECT_EQ(list->TextMatrix(rowOf(QStringLiteral("沿線")), dColumnChooser::colName), QStringLiteral("　沿線"));

    clickCheck(rowOf(QStringLiteral("沿線")));
    EXPECT_EQ(state(QStringLiteral("沿線")), FlexGrid::Unchecked);
    // The cast keeps the comparison signed, as the literal is too large for a positive int.
    EXPECT_EQ(list->CellBackColor(rowOf(QStringLiteral("沿線")), dColumnChooser::colName), int(0x8000000F));
    EXPECT_EQ(control<QLabel>("pnlCount")->text(), QString::number(dlg.ShownCount()));

    // Cancel after a change: No keeps the dialog, nothing is written.
    answers = {MsgBox::vbNo};
    press("pbCancel");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], QStringLiteral("変更した設定があります。保存せずに終了してもよろしいですか？"));
    EXPECT_EQ(titles[0], dlg.windowTitle());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("staff01SysGridB0.ini"))));

    // The refused cancel left the change in place, so the same dialog can still be saved with OK.
    answers = {MsgBox::vbYes};
    press("pbOK");
    EXPECT_EQ(asked.last(), QStringLiteral("設定を保存します。よろしいですか？"));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(dlg.Result());
    const QString file = QStringLiteral("staff01SysGridB0.ini");
    EXPECT_EQ(fileInt(file, QStringLiteral("Bukken-Valid"), QStringLiteral("沿線")), 0);
    // 駅名 was not touched and is still written as 1: saving stores the columns as a set, not just
    // the one that changed.
    EXPECT_EQ(fileInt(file, QStringLiteral("Bukken-Valid"), QStringLiteral("駅名")), 1);
    // Orders are stored from 1, matching the list row.
    EXPECT_EQ(fileInt(file, QStringLiteral("Bukken-Order"), QStringLiteral("物件分類")), 1);
    EXPECT_EQ(fileInt(file, QStringLiteral("Bukken"), QStringLiteral("RowHeight")), 255);
    // open passed true for this flag, yet it is false once the dialog has closed, and the
    // directory is empty. A caller has to set both again before the next Open.
    EXPECT_FALSE(dlg.AllowSyubetuAll());
    EXPECT_TRUE(dlg.GridFileDirectory().isEmpty());
}

TEST_F(ColumnChooserDialog, CancelAnsweredYesClosesWithoutWriting) {
    open(QStringLiteral("B"), 0);
    press("pbCancel");  // nothing changed: no question
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(dlg.isVisible());

    const QString file = QStringLiteral("staff01SysGridB0.ini");
    // Order 1 moves 沿線 to the first row when the dialog opens again, which shows that the file was
    // read.
    write(file, QStringLiteral("[Bukken-Valid]\r\n沿線=0\r\n[Bukken-Order]\r\n沿線=1\r\n"));
    const QByteArray before = bytes(file);
    open(QStringLiteral("B"), 0);
    EXPECT_EQ(rowOf(QStringLiteral("沿線")), 1);
    // The queue is empty, so the question about initialising is answered Yes. The defaults then
    // exist in memory only, which is why cancelling still asks.
    press("pbInitialize");
    EXPECT_EQ(asked.last(), QStringLiteral("一覧表の列幅、項目位置を全て初期状態に戻します。\nよろしいですか？"));
    EXPECT_EQ(titles.last(), QStringLiteral("一覧表初期化"));
    answers = {MsgBox::vbYes};
    press("pbCancel");
    EXPECT_EQ(asked.last(), QStringLiteral("変更した設定があります。保存せずに終了してもよろしいですか？"));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.Result());
    // Compared byte for byte, so even rewriting the same settings in another layout would fail.
    EXPECT_EQ(bytes(file), before);
}

TEST_F(ColumnChooserDialog, FailedWriteIsNoSuccess) {
    // The directory does not exist, so the write cannot succeed. It is set before open, which
    // leaves this setting alone.
    dlg.setGridFileDirectory(folder.folder() + QStringLiteral("missing\\"));
    open(QStringLiteral("B"), 0);
    clickCheck(rowOf(QStringLiteral("賃料")));
    // Yes goes to the save question, OK to the failure message that follows it.
    answers = {MsgBox::vbYes, MsgBox::vbOK};
    press("pbOK");
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1], QStringLiteral("設定を保存できませんでした。"));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.Result());
    // The group still counts as changed, so the edit is kept and the user can try to save again.
    EXPECT_TRUE(dColumnChooser::IsChanged(*dlg.Group(0)));
}

TEST_F(ColumnChooserDialog, CloseByCodeIsNotAsked) {
    open(QStringLiteral("B"), 0);
    clickCheck(rowOf(QStringLiteral("賃料")));
    // Were a question asked after all, this No would keep the dialog open and both checks below
    // would fail.
    answers = {MsgBox::vbNo};
    QCloseEvent e;
    QApplication::sendEvent(&dlg, &e);  // not spontaneous: a close by code is not asked
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(dlg.isVisible());
}

// The dialog has no cancel key: Esc neither asks nor closes; キャンセル asks.
TEST_F(ColumnChooserDialog, EscapeDoesNothingCancelAsks) {
    open(QStringLiteral("B"), 0);
    clickCheck(rowOf(QStringLiteral("賃料")));
    // The order matters: the first キャンセル gets No and stays, the second gets Yes and closes. If Esc
    // asked a question it would use up the No.
    answers = {MsgBox::vbNo, MsgBox::vbYes};
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(dlg.isVisible());
    QTest::mouseClick(control<QPushButton>("pbCancel"), Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(dlg.isVisible());
    QTest::mouseClick(control<QPushButton>("pbCancel"), Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.Result());
}

TEST_F(ColumnChooserDialog, LimitOfAllClassesIsReachedAt120) {
    // Class group 2 is the all-classes view, which selects optClass(1) and is the one the limit
    // applies to.
    open(QStringLiteral("B"), 0, 2);
    ASSERT_TRUE(control<QRadioButton>("optClass(1)")->isChecked());
    EXPECT_TRUE(control<QLabel>("pnlClass")->isVisible());
    EXPECT_TRUE(dlg.NoteEmphasised());  // choosing 全て shows the note emphasised
    showExactly(119);
    calmNote();

    QList<int> untickedRows;
    // Greyed rows are neither Checked nor Unchecked, so neither search picks one; clicking such a
    // row would not test the limit.
    int tickedRow = -1;
    for (int r = 1; r < list->Rows(); ++r) {
        const int s = list->CellChecked(r, dColumnChooser::colName);
        if (!list->RowHidden(r) && s == FlexGrid::Unchecked)
            untickedRows << r;
        if (s == FlexGrid::Checked && tickedRow < 0)
            tickedRow = r;
    }
    // Two free rows are needed: the first takes the count from 119 to 120, the second has to be
    // refused.
    ASSERT_GE(untickedRows.size(), 2);
    const int first = untickedRows[0], second = untickedRows[1];
    ASSERT_GT(second, first);
    clickCheck(first);
    EXPECT_EQ(dlg.ShownCount(), 120);
    EXPECT_TRUE(dlg.IsAtLimit());
    EXPECT_FALSE(dlg.NoteEmphasised());
    clickCheck(second);
    EXPECT_EQ(list->CellChecked(second, dColumnChooser::colName), FlexGrid::Unchecked);
    EXPECT_EQ(dlg.ShownCount(), 120);
    EXPECT_TRUE(dlg.NoteEmphasised());
    // 表示 and 非表示 are off on every row at the limit.
    list->Select(tickedRow, dColumnChooser::colName);
    EXPECT_FALSE(control<QPushButton>("pbShow")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("pbHide")->isEnabled());
    // A ticked box still unticks.
    clickCheck(tickedRow);
    EXPECT_EQ(dlg.ShownCount(), 119);

    // The header box at the limit: the note, then every ticked row unticked.
    clickCheck(tickedRow);
    // The click above brought the count from 119 back to 120. The note is then calmed, so that the
    // header click must emphasise it anew.
    ASSERT_TRUE(dlg.IsAtLimit());
    calmNote();
    clickHeaderBox();
    EXPECT_TRUE(dlg.NoteEmphasised());
    EXPECT_EQ(dlg.ShownCount(), 2);  // the greyed 物件番号 and 物件分類
    // Unticking through the header also leaves the current cell on the first row.
    EXPECT_EQ(list->Row(), 1);
}

TEST_F(ColumnChooserDialog, HeaderBoxWithOneClassTicksEveryRowWithoutLimit) {
    open(QStringLiteral("B"), 0, 1);  // a class group of 1 opens as 0
    EXPECT_EQ(dlg.ClassGroup(), 0);
    EXPECT_TRUE(control<QRadioButton>("optClass(0)")->isChecked());
    EXPECT_FALSE(control<QLabel>("pnlClass")->isVisible());
    clickHeaderBox();
    // Counts the rows on offer by adding the negated hidden flag, 1 for a visible row and 0 for a
    // hidden one.
    int offered = 0;
    for (int r = 1; r < list->Rows(); ++r)
        offered += !list->RowHidden(r);
    // Without more than 120 offered rows the test could not tell a missing limit from one that was
    // not reached.
    EXPECT_GT(offered, 120);
    EXPECT_EQ(dlg.ShownCount(), offered);
    EXPECT_EQ(list->CellChecked(0, dColumnChooser::colName), FlexGrid::Checked);
}

TEST_F(ColumnChooserDialog, PresetShowStopsAtTheLimit) {
    open(QStringLiteral("B"), 0, 2);
    // 118 leaves room for two more columns, and the preset's own keys are kept unticked so that
    // applying it has something to add.
    showExactly(118, dlg.PresetKeys(0));
    for (const QString& key : dlg.PresetKeys(0))
        ASSERT_EQ(state(key), FlexGrid::Unchecked) << key.toStdString();
    calmNote();
    // ApplyPreset numbers presets from 1 and PresetKeys from 0, so this is the preset whose keys
    // were kept back. Its keys are ticked in order: バス makes 119, 徒歩 makes 120, and 距離 is refused.
    dlg.ApplyPreset(1, true);
    EXPECT_EQ(dlg.ShownCount(), 120);
    EXPECT_EQ(state(QStringLiteral("バス")), FlexGrid::Checked);
    EXPECT_EQ(state(QStringLiteral("徒歩")), FlexGrid::Checked);
    EXPECT_EQ(state(QStringLiteral("距離")), FlexGrid::Unchecked);
    EXPECT_TRUE(dlg.NoteEmphasised());
    // Hiding works at the limit; the written set is the all-classes one.
    dlg.ApplyPreset(1, false);
    EXPECT_EQ(state(QStringLiteral("バス")), FlexGrid::Unchecked);
    // The all-classes ticks and the one-class ticks are separate values of a column: hiding バス
    // here clears ValidAll and leaves Valid at 1.
    EXPECT_EQ(dlg.Group(0)->Columns().Item(QStringLiteral("バス"))->ValidAll(), 0);
    EXPECT_EQ(dlg.Group(0)->Columns().Item(QStringLiteral("バス"))->Valid(), 1);
}

TEST_F(ColumnChooserDialog, PresetLinksActAndTheCaptionCellDoesNothing) {
    open(QStringLiteral("B"), 0);
    // In the preset grid, column 1 holds the caption, column 2 the link that shows the columns and
    // column 3 the link that hides them.
    const auto clickPreset = [&](int row, int col) {
        presets->ShowCell(row, col);  // scrolled into view, as a user sees it
        QApplication::processEvents();
        const QRect cell = presets->visualRect(presets->gridModel()->index(row - 1, col - 1));
        GridWindow::click(presets->viewport(), cell.center());
    };
    ASSERT_EQ(state(QStringLiteral("物件コード")), FlexGrid::Unchecked);
    clickPreset(2, 1);  // the caption of 物件コード's preset
    EXPECT_EQ(state(QStringLiteral("物件コード")), FlexGrid::Unchecked);
    clickPreset(2, 2);
    EXPECT_EQ(state(QStringLiteral("物件コード")), FlexGrid::Checked);
    // One preset covers several columns, so one click unticks 沿線 and 駅名2 together.
    clickPreset(5, 3);  // line and station columns hidden
    EXPECT_EQ(state(QStringLiteral("沿線")), FlexGrid::Unchecked);
    EXPECT_EQ(state(QStringLiteral("駅名2")), FlexGrid::Unchecked);
    EXPECT_EQ(presets->TextMatrix(5, 1), QStringLiteral("沿線、駅情報を表示する"));
}

// A press on one link cell released on another applies neither preset.
TEST_F(ColumnChooserDialog, APressReleasedOnAnotherLinkAppliesNoPreset) {
    open(QStringLiteral("B"), 0);
    ASSERT_EQ(state(QStringLiteral("物件コード")), FlexGrid::Unchecked);
    const QPoint from = presets->visualRect(presets->gridModel()->index(0, 1)).center();  // row 1, 表示
    const QPoint to = presets->visualRect(presets->gridModel()->index(1, 1)).center();    // row 2, 表示
    // The link in row 2 would tick 物件コード, so that column's state tells whether the release alone
    // was taken as a click.
    QTest::mousePress(presets->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(presets->viewport(), to);
    QTest::mouseRelease(presets->viewport(), Qt::LeftButton, {}, to);
    QApplication::processEvents();
    EXPECT_EQ(state(QStringLiteral("物件コード")), FlexGrid::Unchecked);
}

TEST_F(ColumnChooserDialog, UpAndDownPassHiddenRowsAndRenumber) {
    open(QStringLiteral("B"), 0);
    const QString mukai = QStringLiteral("向き");
    const int from = rowOf(mukai);
    ASSERT_TRUE(list->RowHidden(from - 1));  // 坪管理費 is not offered for kind 0
    ASSERT_FALSE(list->RowHidden(from - 2));
    list->Select(from, dColumnChooser::colName);
    press("pbUp");
    // One press moves two rows, because the hidden row between is passed together with the visible
    // one above it.
    EXPECT_EQ(rowOf(mukai), from - 2);
    // The slice covers rows from - 4 to from. 共益費_管理費 and the hidden 坪管理費 each moved down one to
    // make room.
    EXPECT_EQ(listKeys().mid(from - 5, 5),
              (QStringList{"賃料", "坪賃料", "向き", "共益費_管理費", "坪管理費"}));
    auto group = dlg.Group(0);
    EXPECT_EQ(group->Columns().Item(mukai)->Order(), from - 2);
    EXPECT_EQ(group->Columns().Item(QStringLiteral("共益費_管理費"))->Order(), from - 1);
    EXPECT_EQ(group->Columns().Item(QStringLiteral("坪管理費"))->Order(), from);
    // 坪賃料 lies above the place where 向き landed, so it kept its order and is not marked as changed.
    EXPECT_EQ(group->Columns().Item(QStringLiteral("坪賃料"))->Action(), 0);
    // The order cells run without gaps over the whole list, hidden rows included, unlike the
    // number cells in column 0.
    for (int r = 1; r < list->Rows(); ++r)
        EXPECT_EQ(list->TextMatrix(r, dColumnChooser::colOrder), QString::number(r));
    // The number cells count the visible rows only.
    EXPECT_EQ(list->TextMatrix(rowOf(mukai), 0).toInt(), list->TextMatrix(rowOf(QStringLiteral("賃料")), 0).toInt() + 1);

    // Down: below the next visible row, then past the hidden 坪管理費.
    press("pbDown");
    // The first press stops right below 共益費_管理費 and does not skip the hidden row after it. The
    // second passes 坪管理費 and 面積㎡, from row from - 1 to from + 1.
    EXPECT_EQ(rowOf(mukai), from - 1);
    press("pbDown");
    EXPECT_EQ(rowOf(mukai), from + 1);
    EXPECT_EQ(listKeys().mid(from - 3, 4), (QStringList{"共益費_管理費", "坪管理費", "面積㎡", "向き"}));
    answers = {MsgBox::vbYes};
    press("pbOK");
    const QString file = QStringLiteral("staff01SysGridB0.ini");
    EXPECT_EQ(fileInt(file, QStringLiteral("Bukken-Order"), mukai), from + 1);
    EXPECT_EQ(fileInt(file, QStringLiteral("Bukken-Order"), QStringLiteral("共益費_管理費")), from - 2);
    EXPECT_EQ(fileInt(file, QStringLiteral("Bukken-Order"), QStringLiteral("面積㎡")), from);
}

TEST_F(ColumnChooserDialog, DownBeforeOnlyHiddenRowsMovesNothing) {
    open(QStringLiteral("UB"), 0);
    // The counter list withholds the agent and owner columns at the end of the list.
    const int last = rowOf(QStringLiteral("諸費用額4"));
    // Makes sure that no visible row lies below, or the press would have a valid place to move to.
    for (int r = last + 1; r < list->Rows(); ++r)
        ASSERT_TRUE(list->RowHidden(r));
    list->Select(last, dColumnChooser::colName);
    const QStringList before = listKeys();
    press("pbDown");
    EXPECT_EQ(listKeys(), before);
    // A press that moves nothing must not mark the layout as changed, as cancelling would then ask
    // a needless question.
    EXPECT_FALSE(dColumnChooser::IsChanged(*dlg.Group(0)));
}

TEST_F(ColumnChooserDialog, RowDragRenumbersTheRowsPassed) {
    open(QStringLiteral("B"), 0);
    // Centre of a row in the coordinates of the vertical header, which is the part the user drags.
    const auto rowCenter = [&](int row) {
        QHeaderView* v = list->verticalHeader();
        return QPoint(v->width() / 2, list->rowViewportPosition(row - 1) + list->rowHeight(row - 1) / 2);
    };
    const int from = rowOf(QStringLiteral("種別"));  // row 4
    ASSERT_EQ(from, 4);
    // The drop point lies 4 pixels above the centre of row 1, in its upper half, so the dragged
    // row lands before it.
    GridWindow::drag(list->verticalHeader()->viewport(), rowCenter(from), rowCenter(1) - QPoint(0, 4));
    EXPECT_EQ(rowOf(QStringLiteral("種別")), 1);
    EXPECT_EQ(listKeys().mid(0, 5), (QStringList{"種別", "物件分類", "物件番号", "物件コード", "沿線番号"}));
    auto group = dlg.Group(0);
    // Moving row 4 to row 1 pushes the old rows 1 to 3 down by one, so exactly these four get a
    // new order and are marked. Row 5 was not passed and keeps Action 0.
    for (const char* key : {"種別", "物件分類", "物件番号", "物件コード"}) {
        const auto c = group->Columns().Item(QString::fromUtf8(key));
        EXPECT_EQ(c->Order(), rowOf(c->Key())) << key;
        EXPECT_EQ(c->Action(), 1) << key;
    }
    EXPECT_EQ(group->Columns().Item(QStringLiteral("沿線番号"))->Action(), 0);
    EXPECT_EQ(list->TextMatrix(1, 0), QStringLiteral("1"));
    // The drag colour is gone again.
    EXPECT_NE(list->CellBackColor(1, dColumnChooser::colName), 0x0000FFFF);
}

TEST_F(ColumnChooserDialog, ResetReloadsOnlyTheKindOnScreenAndOkWritesEveryKindShown) {
    open(QStringLiteral("B"), 0);
    clickCheck(rowOf(QStringLiteral("沿線")));
    auto* kinds = control<VbComboBox>("cobSyubetu");
    ASSERT_EQ(kinds->listCount(), 4);
    kinds->setListIndex(1);
    EXPECT_EQ(dlg.Syubetu(), 1);
    // Each kind has its own group: the tick removed under kind 0 is still there under kind 1.
    EXPECT_EQ(state(QStringLiteral("沿線")), FlexGrid::Checked);
    clickCheck(rowOf(QStringLiteral("駅名")));
    // Brings the button's enabled state up to date first, because a press on a disabled button
    // would do nothing.
    dlg.RefreshResetButton();
    EXPECT_TRUE(control<QPushButton>("pbReset")->isEnabled());
    press("pbReset");
    EXPECT_EQ(state(QStringLiteral("駅名")), FlexGrid::Checked);
    dlg.RefreshResetButton();
    EXPECT_FALSE(control<QPushButton>("pbReset")->isEnabled());
    kinds->setListIndex(0);  // kind 0 keeps its change
    EXPECT_EQ(state(QStringLiteral("沿線")), FlexGrid::Unchecked);

    answers = {MsgBox::vbYes};
    press("pbOK");
    EXPECT_EQ(fileInt(QStringLiteral("staff01SysGridB0.ini"), QStringLiteral("Bukken-Valid"), QStringLiteral("沿線")), 0);
    // Kind 1 is written although its change was reset, because it had been shown. Kind 2 was never
    // shown and gets no file.
    EXPECT_EQ(fileInt(QStringLiteral("staff01SysGridB1.ini"), QStringLiteral("Bukken-Valid"), QStringLiteral("駅名")), 1);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("staff01SysGridB2.ini"))));
    EXPECT_EQ(dlg.Syubetu(), 0);
}

TEST_F(ColumnChooserDialog, ResetOfALayoutNeverSavedRestoresTheDefaultOrder) {
    open(QStringLiteral("B"), 0);
    const QStringList before = listKeys();
    list->Select(rowOf(QStringLiteral("向き")), dColumnChooser::colName);
    press("pbUp");
    auto* kinds = control<VbComboBox>("cobSyubetu");
    kinds->setListIndex(1);
    // Going to another kind and back shows the order from memory, not a fresh load, so the reset
    // below has a real change to undo.
    kinds->setListIndex(0);  // the moved order is kept in memory
    ASSERT_NE(listKeys(), before);
    dlg.RefreshResetButton();
    press("pbReset");
    EXPECT_EQ(listKeys(), before);
    // With no file to reload, the reset falls back to the default order and also clears the change
    // marks.
    EXPECT_FALSE(dColumnChooser::IsChanged(*dlg.Group(0)));
    EXPECT_EQ(dlg.Group(0)->Columns().Item(QStringLiteral("向き"))->Order(), rowOf(QStringLiteral("向き")));
}

TEST_F(ColumnChooserDialog, InitializeThenOkWritesTheDefaults) {
    write(QStringLiteral("staff01SysGridB0.ini"),
          QStringLiteral("[Bukken]\r\nClassSync=1\r\n[Bukken-Valid]\r\n沿線=0\r\n[Bukken-Width]\r\n沿線=2000\r\n"));
    open(QStringLiteral("B"), 0);
    EXPECT_EQ(state(QStringLiteral("沿線")), FlexGrid::Checked);  // ClassSync 1 shows the all-classes set
    EXPECT_TRUE(control<QCheckBox>("chkClassSync")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("optClass(1)")->isChecked());
    EXPECT_FALSE(control<QRadioButton>("optClass(0)")->isEnabled());
    press("pbInitialize");
    // Initialising marks the group itself as changed, not just single columns.
    EXPECT_EQ(dlg.Group(0)->Action(), 1);
    answers = {MsgBox::vbYes};
    press("pbOK");
    const QString file = QStringLiteral("staff01SysGridB0.ini");
    // The stored width of 2000 is replaced by the default of 1005, while ClassSync below keeps its
    // value of 1.
    EXPECT_EQ(fileInt(file, QStringLiteral("Bukken-Width"), QStringLiteral("沿線")), 1005);
    EXPECT_EQ(fileInt(file, QStringLiteral("Bukken-Valid"), QStringLiteral("沿線")), 1);
    EXPECT_EQ(fileInt(file, QStringLiteral("Bukken"), QStringLiteral("ClassSync")), 1);
    EXPECT_EQ(fileInt(file, QStringLiteral("Bukken-Valid"), QStringLiteral("物件コード")), 0);
}

TEST_F(ColumnChooserDialog, KindWithClassSyncTakesNoChecksOfTheKindBefore) {
    write(QStringLiteral("staff01SysGridB1.ini"), QStringLiteral("[Bukken]\r\nClassSync=1\r\n"));
    open(QStringLiteral("B"), 0);
    clickCheck(rowOf(QStringLiteral("沿線")));
    // Changing to a synced kind also changes the class group from 0 to 2. The ticks on screen must
    // be stored for kind 0 before that, or kind 1 would take over the unticked 沿線.
    control<VbComboBox>("cobSyubetu")->setListIndex(1);
    EXPECT_TRUE(control<QCheckBox>("chkClassSync")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("optClass(1)")->isChecked());
    EXPECT_EQ(dlg.ClassGroup(), 2);
    EXPECT_FALSE(control<QRadioButton>("optClass(0)")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>("optClass(1)")->isEnabled());
    auto kind1 = dlg.Group(1);
    EXPECT_EQ(kind1->Columns().Item(QStringLiteral("沿線"))->Valid(), 1);
    EXPECT_FALSE(dColumnChooser::IsChanged(*kind1));
    EXPECT_EQ(state(QStringLiteral("沿線")), FlexGrid::Checked);
    EXPECT_EQ(dlg.Group(0)->Columns().Item(QStringLiteral("沿線"))->Valid(), 0);
}

TEST_F(ColumnChooserDialog, AgentListWritesOneFileWhateverKind) {
    open(QStringLiteral("gb"), 3);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("表示列選択 - 業者マスタ - 物件一覧"));
    EXPECT_FALSE(control<VbComboBox>("cobSyubetu")->isVisible());
    // Different kinds share one group key for this list, which is why the file name below has no
    // kind digit. The symbol given as gb appears there in capitals.
    EXPECT_EQ(dlg.GroupKey(0), dlg.GroupKey(2));
    clickCheck(rowOf(QStringLiteral("賃料")));
    answers = {MsgBox::vbYes};
    press("pbOK");
    EXPECT_EQ(fileInt(QStringLiteral("staff01SysGridGB.ini"), QStringLiteral("Bukken-Valid"), QStringLiteral("賃料")), 0);
    QDir dir(folder.path(QStringLiteral("system")));
    EXPECT_EQ(dir.entryList({QStringLiteral("*.ini")}, QDir::Files), QStringList{QStringLiteral("staff01SysGridGB.ini")});
}

TEST_F(ColumnChooserDialog, CounterListHidesTheClassControlsAndPresets) {
    open(QStringLiteral("UB"), 0);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("表示列選択 - 店頭物件検索 - 物件一覧"));
    EXPECT_FALSE(control<QCheckBox>("chkClassSync")->isVisible());
    EXPECT_FALSE(control<QRadioButton>("optClass(0)")->isVisible());
    // With the class controls hidden, the kind label moves to the left edge of the class label so
    // that no gap remains.
    EXPECT_EQ(control<QLabel>("labSyubetu")->x(), control<QLabel>("labClass")->x());
    for (int preset = 0; preset < 10; ++preset)
        EXPECT_EQ(presets->RowHidden(preset + 1), preset == 2 || preset == 3 || (preset >= 6 && preset <= 8)) << preset;
    // The counter list's defaults: office-internal columns are not offered.
    EXPECT_TRUE(list->RowHidden(rowOf(QStringLiteral("元付業者名"))));
    EXPECT_EQ(state(QStringLiteral("物件名")), FlexGrid::Unchecked);
}

TEST_F(ColumnChooserDialog, FindWalksDownAndStartsAgainAtTheTop) {
    open(QStringLiteral("B"), 0);
    // The last find row is static and outlives the dialog, so it is set to a known start here.
    dColumnChooser::setLastFindRow(0);
    auto* box = dlg.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    EXPECT_EQ(box->placeholderText(), QStringLiteral("列名を検索"));
    box->setText(QStringLiteral("存在しない列"));
    press("pbFindText");
    // A search without a hit ends on row 1 and remembers it, so the next search starts at row 2
    // and skips 物件分類 although that name matches too.
    EXPECT_EQ(list->Row(), 1);
    EXPECT_EQ(dColumnChooser::LastFindRow(), 1);
    box->setText(QStringLiteral("物件"));
    // Return in the search box runs the search and must not act as OK, hence the check that the
    // dialog is still visible.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(list->Row(), rowOf(QStringLiteral("物件番号")));  // from row 2 on
    EXPECT_TRUE(dlg.isVisible());
    press("pbFindText");
    EXPECT_EQ(list->Row(), rowOf(QStringLiteral("物件コード")));
    // A hit on the last row: the next find starts at the top.
    dColumnChooser::setLastFindRow(list->Rows() - 1);
    press("pbFindText");
    EXPECT_EQ(list->Row(), 1);
}

TEST_F(ColumnChooserDialog, ShowDlgRunsModallyAndAnswersTheConfirmation) {
    dlg.setSyubetu(2);
    dlg.setAllowSyubetuAll(false);
    dlg.setClassGroup(0);
    // ShowDlg blocks in its own event loop, so the checks are queued beforehand and run inside it.
    // They use EXPECT because a failed ASSERT would leave the lambda before pbOK is pressed, and
    // ShowDlg would not return.
    QTimer::singleShot(0, &dlg, [this] {
        // Three kinds instead of four, as the entry for all kinds is not allowed here.
        EXPECT_EQ(control<VbComboBox>("cobSyubetu")->listCount(), 3);
        EXPECT_EQ(control<VbComboBox>("cobSyubetu")->text(), QStringLiteral("駐車場"));
        // Parking spaces have no room layout.
        list = control<FlexGrid>("VSFlexGrid1");
        EXPECT_TRUE(list->RowHidden(rowOf(QStringLiteral("間取"))));
        EXPECT_FALSE(list->RowHidden(rowOf(QStringLiteral("車長"))));
        press("pbOK");
    });
    EXPECT_TRUE(dlg.ShowDlg(QStringLiteral("TB"), kBase));
    EXPECT_EQ(asked, QStringList{QStringLiteral("設定を保存します。よろしいですか？")});
    EXPECT_EQ(titles, QStringList{QStringLiteral("表示列選択 - 棟マスタ - 物件一覧")});
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("staff01SysGridTB2.ini"))));
}
