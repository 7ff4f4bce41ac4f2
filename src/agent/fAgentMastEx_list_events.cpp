// fAgentMastEx: what the user does on the agent list VSFlexGrid1: clicks (marks and the
// whole-row highlight), the right button and the column menu mnu_Gyosya_align, header
// sorting (the grid's rows in place, then Data1 queried again in the new order), column
// moves, scrolls, row and column resizes, frozen columns, the select-all ribbon, and
// the layout reset pbInitialize(0). Layout changes stay in the grid until the list's
// save (SaveGyosyaGridLayout) writes them; alignments are written at once.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QToolButton>

#include "agent/GyosyaListState.h"
#include "agent/fAgentMastEx.h"
#include "core/log/ErrorInfo.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "ui/WaitPointer.h"

namespace {

// mVSFlex reads and writes this list's layout under this section together with kListCode. The
// alignment save and the reset pass the same pair, so both work on the same stored entry.
const QString kSection = QStringLiteral("Gyosya");
const QString kListCode = QStringLiteral("G");
const QString kSelect = QStringLiteral("選択");

constexpr int kCenter = 4;
constexpr int kAuto = 9;

} // namespace

// Finds its controls and menu actions by object name, so they must exist before this runs. Call it
// once: the slots are lambdas, and a second call would connect them again and run each handler
// twice per event.
void fAgentMastEx::wireListHandlers() {
    FlexGrid* grid = m_gyosyaGrid;
    grid->setExplorerBar(FlexGrid::ExSortMove);
    grid->setAllowUserResizing(FlexGrid::ResizeBoth);
    grid->setAllowUserFreezing(true);

    connect(grid, &QAbstractItemView::clicked, this, [this] { gyosyaListClicked(); });
    // A right press on a header cell opens the column menu at once (the release does
    // nothing); on any other cell it is refused.
    connect(grid, &FlexGrid::BeforeMouseDown, this, [this, grid](int button, int, int, int, bool& cancel) {
        hideOptionPanels();
        if (button != 2)
            return;
        cancel = true;
        // Row 0 is the header and column 0 the fixed column on the left, which has no menu.
        if (grid->MouseRow() != 0 || grid->MouseCol() <= 0)
            return;
        const int col = grid->MouseCol();
        // The header view numbers its sections without the grid's column 0, hence col - 1: grid
        // column 3 is section 2. The point is mapped to the screen because the menu opens at
        // global coordinates.
        QHeaderView* header = grid->horizontalHeader();
        const QPoint at = header->viewport()->mapToGlobal(
            QPoint(header->sectionViewportPosition(col - 1) + 5, header->height() + 10));
        PopupGyosyaAlignMenu(col, at.x(), at.y());
    });
    connect(grid, &FlexGrid::BeforeSort, this, [this](int col, int& order, bool& cancel) { gyosyaHeaderSort(col, order, cancel); });
    connect(grid, &FlexGrid::AfterSort, this, [this](int col, int order) { gyosyaHeaderSorted(col, order); });
    connect(grid, &FlexGrid::BeforeMoveColumn, this, [this, grid](int col, int& position, bool& cancel) {
        // On kind 1 the selection column stays put and nothing may be dropped in front of it:
        // position 1 is refused, position 2 accepted. The other kinds have no such column, so a
        // drop at 0 is moved to 1 through the reference instead of being refused.
        if (CurrentKind == 1) {
            if (grid->ColKey(col) == kSelect || position <= 1)
                cancel = true;
        } else if (position < 1) {
            position = 1;
        }
    });
    connect(grid, &FlexGrid::AfterMoveColumn, this, [this, grid](int, int&) {
        // A move can scroll the grid, so the left column is set again from the value the scroll
        // handler keeps; 0, before one was kept, gives column 1.
        GyosyaLayoutChanged = 1;
        grid->setLeftCol(m_gyosyaFirstCol > 0 ? m_gyosyaFirstCol : 1);
    });
    connect(grid, &FlexGrid::AfterScroll, this, [this](int, int oldLeft, int, int) { m_gyosyaFirstCol = oldLeft; });
    connect(grid, &FlexGrid::AfterUserResize, this, [this](int row, int) { gyosyaLayoutResized(row); });
    connect(grid, &FlexGrid::AfterUserFreeze, this, [this] {
        GyosyaLayoutChanged = 1;
        GyosyaFrozenChanged = true;
    });

    // Name and alignment pairs; PopupGyosyaAlignMenu holds the same pairs to tick the current one,
    // so a change here must be made there too.
    const struct {
        const char16_t* name;
        int alignment;
    } alignItems[] = {{u"mnu_Gyosya_LeftAlign", 1}, {u"mnu_Gyosya_CenterAlign", 4}, {u"mnu_Gyosya_RightAlign", 7},
                      {u"mnu_Gyosya_AutoAlign", 9}};
    for (const auto& item : alignItems)
        connect(findChild<QAction*>(QString::fromUtf16(item.name)), &QAction::triggered, this,
                [this, a = item.alignment] { SetGyosyaColAlign(a); });
    connect(findChild<QAction*>(QStringLiteral("mnu_Gyosya_FrozonCol")), &QAction::triggered, this,
            [this] { FreezeGyosyaColumns(); });
    connect(findChild<QAction*>(QStringLiteral("mnu_Gyosya_ColAutoSize")), &QAction::triggered, this,
            [this] { AutoSizeGyosyaColumns(false); });
    connect(findChild<QAction*>(QStringLiteral("mnu_Gyosya_ColAllAutoSize")), &QAction::triggered, this,
            [this] { AutoSizeGyosyaColumns(true); });

    connect(ctl<QToolButton>(QStringLiteral("RbnAllGyousya")), &QAbstractButton::toggled, this,
            [this](bool value) { RbnAllGyousya_Click(value); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbInitialize"), 0), &QAbstractButton::clicked, this,
            [this] { ResetGyosyaListLayout(); });
    for (int index : {0, 2, 3})
        connect(ctl<QAbstractButton>(QStringLiteral("pbComd"), index), &QAbstractButton::clicked, this,
                [this, index] { pbComd_Click(index); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbReset")), &QAbstractButton::clicked, this, [this] { pbReset_Click(); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbPrint")), &QAbstractButton::clicked, this, [this] { pbPrint_Click(); });
}

void fAgentMastEx::hideOptionPanels() {
    ctl<QWidget>(QStringLiteral("ssfMail"))->hide();
    ctl<QWidget>(QStringLiteral("ssfFax"))->hide();
}

// ---- sorting by a header click ----

void fAgentMastEx::gyosyaHeaderSort(int col, int& order, bool& cancel) {
    // Runs before the grid's sort. A header-only list or the memo column is refused by both order
    // 0 and the cancel flag.
    FlexGrid* grid = m_gyosyaGrid;
    if (grid->Rows() <= 1 || grid->ColKey(col) == u"メモ") {
        order = 0;
        cancel = true;
        return;
    }
    // Ties keep the order of the agent numbers, as the query run next orders them.
    const int number = grid->ColIndex(QStringLiteral("業者No"));
    // Two passes: the agent number first, then the clicked column, which leaves equal cells in the
    // order of the first pass. Agents 12 and 7 with the same name come out as 7, 12 when
    // ascending. Without a number column, or when it is the clicked one, one pass is enough.
    if (number > 0 && number != col)
        grid->Sort(number, order);
    grid->Sort(col, order);
}

void fAgentMastEx::gyosyaHeaderSorted(int col, int order) {
    // The sort item is the header's caption, not the column key, so a changed caption changes what
    // the query is asked to sort by.
    QString column = m_gyosyaGrid->TextMatrix(0, col);
    if (column == u"メモ" || column == kSelect || column.isEmpty())
        return;
    if (column == u"Fax作成日")
        column = QStringLiteral("FAX送信日");
    // Stored before the query runs, so the new item and order stay set even when the query fails.
    GyosyaSortItems = column;
    GyosyaSortOrder = order == FlexGrid::SortAscending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    // This runs inside a Qt signal, which an exception must not leave; the error is shown here
    // instead.
    try {
        DBQuery_Search_G(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("業者マスタ"), .procedure = QStringLiteral("fAgentMastEx.VSFlexGrid1_AfterSort")});
    }
}

// ---- resizes and the column menu ----

void fAgentMastEx::gyosyaLayoutResized(int row) {
    // Also the last step of the automatic widths. A negative row means that no row height is to be
    // passed on; the layout counts as changed either way.
    WaitPointer wait;
    if (row >= 0)
        mVSFlex::CopyRowHeight(row, *m_gyosyaGrid);
    GyosyaLayoutChanged = 1;
}

void fAgentMastEx::PopupGyosyaAlignMenu(int col, int x, int y) {
    QMenu* popup = menu(QStringLiteral("mnu_Gyosya_align"));
    // popup() returns at once, before an action is chosen, so the column is left in the menu's
    // Tag, where menuColumn reads it when the action fires.
    popup->setProperty("Tag", QString::number(col));
    const int alignment = m_gyosyaGrid->ColAlignment(col);
    const struct {
        const char16_t* name;
        int alignment;
    } items[] = {{u"mnu_Gyosya_LeftAlign", 1}, {u"mnu_Gyosya_CenterAlign", 4}, {u"mnu_Gyosya_RightAlign", 7},
                 {u"mnu_Gyosya_AutoAlign", 9}};
    // An alignment other than 1, 4, 7 or 9 leaves the four entries unticked.
    for (const auto& item : items)
        findChild<QAction*>(QString::fromUtf16(item.name))->setChecked(alignment == item.alignment);
    popup->popup(x == -1 || y == -1 ? QCursor::pos() : QPoint(x, y));
}

namespace {

// The column the menu was opened for; -1 before it was opened for one.
int menuColumn(const fAgentMastEx* w) {
    const QString tag = w->menu(QStringLiteral("mnu_Gyosya_align"))->property("Tag").toString();
    bool ok = false;
    const int col = tag.toInt(&ok);
    // The column count may have changed since the menu was opened: a Tag of 12 on a grid of 10
    // columns gives -1, as does an empty Tag, and the menu actions then do nothing.
    return ok && col >= 0 && col < w->gyosyaGrid()->Cols() ? col : -1;
}

} // namespace

void fAgentMastEx::SetGyosyaColAlign(int alignment) {
    const int col = menuColumn(this);
    if (col < 0)
        return;
    WaitPointer wait;
    // Header and cells are set separately to the same value. The layout flag stays as it is,
    // because the alignment is saved right here.
    m_gyosyaGrid->setFixedAlignment(col, alignment);
    m_gyosyaGrid->setColAlignment(col, alignment);
    mVSFlex::SaveColumnAlign(kSection, *m_gyosyaGrid, kListCode);
}

void fAgentMastEx::FreezeGyosyaColumns() {
    const int col = menuColumn(this);
    if (col < 0)
        return;
    // The column number serves as the count: the menu on column 3 freezes columns 1 to 3.
    m_gyosyaGrid->setFrozenCols(col);
    GyosyaLayoutChanged = 1;
    GyosyaFrozenChanged = true;
}

void fAgentMastEx::AutoSizeGyosyaColumns(bool all) {
    const int col = menuColumn(this);
    if (col < 0)
        return;
    // Column 0 is left out of the full run. Even then a valid menu column is required by the test
    // above.
    if (all)
        m_gyosyaGrid->AutoSize(1, m_gyosyaGrid->Cols() - 1);
    else
        m_gyosyaGrid->AutoSize(col);
    gyosyaLayoutResized(m_gyosyaGrid->Row());
}

// ---- the layout reset ----

void fAgentMastEx::ResetGyosyaListLayout() {
    // Rebuilds the layout in a fixed order: selection column out, designed order, stored defaults,
    // save, selection column back in. No is the preset answer, as the user's own layout is
    // overwritten.
    hideOptionPanels();
    if (OpenMode != 0)
        return;
    if (MsgBox::show(QStringLiteral("業者一覧の列幅、項目位置を全て初期状態に戻します。\r\nよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("業者一覧初期化"),
                     this) != MsgBox::vbYes)
        return;
    FlexGrid* grid = m_gyosyaGrid;
    WaitPointer wait;
    // Painting stays off during the rebuild; both the error path and the normal end must turn it
    // on again.
    grid->setRedraw(0);
    try {
        const int selectCol = grid->ColIndex(kSelect);
        const bool withSelect = selectCol >= 0;
        // The selection column is moved to the end and cut off by lowering the count, so that the
        // saved layout does not contain it. With 12 columns it goes to index 11 and the count
        // becomes 11.
        if (withSelect) {
            grid->setColPosition(selectCol, grid->Cols() - 1);
            grid->setCols(grid->Cols() - 1);
        }
        // The designed layout: the designed order, widths fitted to the contents,
        // automatic alignment, no frozen columns; the office's shared defaults on top.
        int position = 1;
        // Each move shifts other columns, so the index is looked up by key again on every turn. A
        // key without a column does not advance the position, which leaves no gap.
        for (const QString& key : GyosyaListKeys()) {
            const int at = grid->ColIndex(key);
            if (at < 1)
                continue;
            grid->setColPosition(at, position);
            grid->setFixedAlignment(position, kAuto);
            grid->setColAlignment(position, kAuto);
            ++position;
        }
        grid->AutoSize(1, grid->Cols() - 1);
        grid->setFrozenCols(0);
        mVSFlex::ReadColumnLayout(kSection, *grid, kListCode, true, true);
        // Saved after the defaults are read in and before the selection column returns; the flags
        // are cleared only once both saves have passed.
        mVSFlex::SaveGridLayout(kSection, *grid, kListCode, false);
        mVSFlex::SaveColumnAlign(kSection, *grid, kListCode);
        GyosyaLayoutChanged = 0;
        GyosyaFrozenChanged = false;
        if (withSelect) {
            // The old count is the index of the added column, which is then moved to position 1.
            // Its cells start unmarked, so marks set before the reset are gone.
            const int col = grid->Cols();
            grid->setCols(col + 1);
            grid->setColKey(col, kSelect);
            grid->setTextMatrix(0, col, kSelect);
            grid->setColPosition(col, 1);
            grid->setColWidth(1, 600);
            for (int row = 1; row < grid->Rows(); ++row)
                grid->setTextMatrix(row, 1, QStringLiteral("□"));
            grid->setColAlignment(1, kCenter);
            // The selection column counts as frozen, as after a fill.
            grid->setFrozenCols(grid->FrozenCols() + 1);
            // Set again after being cleared above: the frozen count now includes the selection
            // column, while the count just saved does not.
            GyosyaFrozenChanged = true;
        }
    } catch (const AppError& e) {
        grid->setRedraw(1);
        // The wait pointer ends before the message box opens, which would otherwise show under it.
        wait.release();
        showError(e, {.title = QStringLiteral("業者マスタ"), .procedure = QStringLiteral("fAgentMastEx.pbInitialize_Click")});
        return;
    }
    grid->setRedraw(1);
}
