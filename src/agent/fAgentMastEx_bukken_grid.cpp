// fAgentMastEx: what the property grids VSFlexGrid2(0) to VSFlexGrid2(2) do for the
// user: the whole-row click, opening a property by a double click on its number, the
// hand pointer over the number, the header menu mnu_align, the header sort (a new
// query with the sort kept in the builder), column moves, resizes and freezes written
// to the layout at once, the scroll tip and the status marks.
//
// Column 1 is the 選択 column (column 0 is the grid's fixed header column): it never
// moves and cannot be resized, and no other column takes its place.

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>

#include "agent/fAgentMastEx.h"
#include "core/config/ConfigSetting.h"
#include "core/config/CurrentProperty.h"
#include "core/log/ErrorInfo.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "property/register/IEstMast.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/phHtml_grid.h"
#include "ui/WaitPointer.h"

namespace {

// Grid events are wired to the handlers here, and each handler reads or changes the grid first and
// then stores the result. A header sort runs in two steps: BeforeSort puts key and direction into
// m_sqlBuilder, and AfterSort runs the query again with the marks saved around it. Moves, resizes,
// freezes and alignments go through m_gridManager to the layout file under BukkenLayoutKey(),
// which the three lists share. The menu actions work on the grid of CurrentKind and the column
// kept in the menu's Tag, while the event handlers get the index of their own grid.
const QString kSelect = QStringLiteral("選択");

// Shared by all windows. As long as it is empty, a double click opens the property through
// openPropertyRegister.
fAgentMastEx::PropertyOpener& propertyOpener() {
    static fAgentMastEx::PropertyOpener opener;
    return opener;
}

QWidget* openPropertyRegister(qint32 bukkenNo, bool readOnly, QWidget* owner) {
    return IEstMast::ShowSingle(bukkenNo, readOnly, owner);
}

bool isNumberColumn(const QString& key) {
    return key == u"物件番号" || key == u"物件コード";
}

} // namespace

void fAgentMastEx::setPropertyOpener(PropertyOpener opener) {
    propertyOpener() = std::move(opener);
}

// Must run once, after the grids and menu actions exist; a second run would connect every handler
// twice.
void fAgentMastEx::wireBukkenGridHandlers() {
    for (int i = 0; i < 3; ++i) {
        FlexGrid* grid = bukkenGrid(i);
        grid->setExplorerBar(FlexGrid::ExSortMove);
        grid->setAllowUserResizing(FlexGrid::ResizeBoth);
        grid->setAllowUserFreezing(true);
        // Needed for the DrawCell handler below, which paints the status marks.
        grid->setOwnerDraw(true);
        // Without tracking, Qt reports mouse moves only while a button is held, and the hand
        // pointer would not appear on plain hovering. The events arrive at the viewport, so it
        // needs the setting too.
        grid->setMouseTracking(true);
        grid->viewport()->setMouseTracking(true);

        connect(grid, &QAbstractItemView::clicked, this, [this, i] { VSFlexGrid2_Click(i); });
        connect(grid, &QAbstractItemView::doubleClicked, this,
                [this, i, grid] { VSFlexGrid2_DblClick(i, grid->MouseRow(), grid->MouseCol()); });
        // A right press opens the menu at once, on the header cells of the property columns
        // only; the release does nothing.
        connect(grid, &FlexGrid::BeforeMouseDown, this, [this, i, grid](int button, int, int, int, bool& cancel) {
            // Any press on the grid closes the option panels; only the right button goes further.
            hideOptionPanels();
            if (button != 2)
                return;
            cancel = true;
            VSFlexGrid2_MouseDown(i, button, grid->MouseCol());
        });
        connect(grid, &FlexGrid::MouseMove, this, [grid](int, int, int, int) {
            const int row = grid->MouseRow(), col = grid->MouseCol();
            // Row 0 is the header and column 0 the fixed column, so the hand shows on data cells
            // only.
            if (row >= 1 && col >= 1 && isNumberColumn(grid->ColKey(col)))
                grid->viewport()->setCursor(Qt::PointingHandCursor);
            else
                grid->viewport()->unsetCursor();
        });
        // Keeps the left column from before the scroll, for VSFlexGrid2_AfterMoveColumn to return
        // to.
        connect(grid, &FlexGrid::AfterScroll, this, [this, i](int, int oldLeft, int, int) { BukkenLeftCol[i] = oldLeft; });
        connect(grid, &FlexGrid::BeforeSort, this, [this, i](int col, int& order, bool& cancel) {
            VSFlexGrid2_BeforeSort(i, col, order);
            // VSFlexGrid2_BeforeSort sets order to 0 for a column that cannot be sorted; here that
            // becomes a cancel.
            if (order == 0)
                cancel = true;
        });
        connect(grid, &FlexGrid::AfterSort, this, [this](int, int) {
            // The rows come in the new order from a new query; the marks stay.
            if (!m_sqlBuilder)
                return;
            // The fill behind DBQuery_Search sets all marks to "0", so they are saved before it
            // and put back after it.
            StoreBukkenSelect();
            WaitPointer wait;
            try {
                readBukkenLayout(false);
            } catch (const AppError& e) {
                wait.release();
                showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fAgentMastEx.VSFlexGrid2_AfterSort")});
                return;
            }
            DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false);
            RestoreBukkenSelect();
        });
        connect(grid, &FlexGrid::BeforeMoveColumn, this,
                [this, i](int col, int& position, bool&) { VSFlexGrid2_BeforeMoveColumn(i, col, position); });
        connect(grid, &FlexGrid::AfterMoveColumn, this, [this, i](int, int& position) { VSFlexGrid2_AfterMoveColumn(i, position); });
        connect(grid, &FlexGrid::BeforeUserResize, this, [grid](int, int col, bool& cancel) {
            if (col >= 1 && grid->ColKey(col) == kSelect)
                cancel = true;
        });
        connect(grid, &FlexGrid::AfterUserResize, this, [this, i](int row, int col) { VSFlexGrid2_AfterUserResize(i, row, col); });
        connect(grid, &FlexGrid::AfterUserFreeze, this, [this, i] { VSFlexGrid2_AfterUserFreeze(i); });
        connect(grid, &FlexGrid::DrawCell, this, [grid](QPainter* painter, int row, int col, const QRect& rect) {
            phHtml::DrawStatusCell(*grid, *painter, row, col, rect);
        });
        // sliderMoved comes only while the user drags the slider, so the wheel or the keyboard
        // shows no tip. The slider counts from 0 and data rows from 1, so value 0 asks for row 1.
        connect(grid->verticalScrollBar(), &QScrollBar::sliderMoved, this, [this, i, grid](int value) {
            const QString tip = VSFlexGrid2_ScrollTip(i, value + 1);
            if (!tip.isEmpty())
                QToolTip::showText(QCursor::pos(), tip, grid);
        });
    }

    const struct {
        const char16_t* name;
        int alignment;
    } alignItems[] = {{u"mnu_LeftAlign", 1}, {u"mnu_CenterAlign", 4}, {u"mnu_RightAlign", 7}, {u"mnu_AutoAlign", 9}};
    for (const auto& item : alignItems)
        connect(findChild<QAction*>(QString::fromUtf16(item.name)), &QAction::triggered, this,
                [this, a = item.alignment] { SetBukkenColAlign(a); });
    connect(findChild<QAction*>(QStringLiteral("mnu_FrozonCol")), &QAction::triggered, this, [this] { FreezeBukkenColumns(); });
    connect(findChild<QAction*>(QStringLiteral("mnu_ColAutoSize")), &QAction::triggered, this,
            [this] { AutoSizeBukkenColumns(false); });
    connect(findChild<QAction*>(QStringLiteral("mnu_ColAllAutoSize")), &QAction::triggered, this,
            [this] { AutoSizeBukkenColumns(true); });
}

// ---- click and double click ----

void fAgentMastEx::VSFlexGrid2_Click(int index) {
    FlexGrid* grid = bukkenGrid(index);
    if (grid->Rows() <= 1)
        return;
    const int left = grid->LeftCol();
    grid->Select(grid->Row(), 1, grid->Row(), grid->Cols() - 1);
    // Selecting up to the last column can scroll the grid sideways, so the left column is put
    // back.
    grid->setLeftCol(left);
}

void fAgentMastEx::VSFlexGrid2_DblClick(int index, int row, int col) {
    FlexGrid* grid = bukkenGrid(index);
    if (grid->Rows() <= 1 || row < 1 || row >= grid->Rows() || col < 1 || col >= grid->Cols())
        return;
    if (!isNumberColumn(grid->ColKey(col)))
        return;
    // The number is read from 物件番号 also when 物件コード was clicked; without that column nothing can be
    // opened.
    const int numberCol = grid->ColIndex(QStringLiteral("物件番号"));
    if (numberCol < 0)
        return;
    const QString numberText = grid->TextMatrix(row, numberCol).trimmed();
    const qint32 bukkenNo = qint32(numberText.toLongLong());
    // Set before the checks below, so it keeps this number even when the property turns out to be
    // deleted.
    CurrentProperty.BukkenNo = bukkenNo;
    if (const int bunruiCol = grid->ColIndex(QStringLiteral("物件分類")); bunruiCol > 0) {
        static const QStringList classes{u"通常"_qs, u"商談中"_qs, u"成約済"_qs, u"部屋止"_qs};
        // The place in the list is the class code: "成約済" gives 2. The shown word is compared, not
        // the stored code, and a word outside the list, such as その他, leaves Bunrui as it was.
        if (const qsizetype at = classes.indexOf(grid->DisplayText(row, bunruiCol).trimmed()); at >= 0)
            CurrentProperty.Bunrui = qint16(at);
    }
    qint16 bunrui = 0, syubetu = 0;
    QString kakuninbi;
    bool hpKoukai = false;
    bool missing = true;
    try {
        // GetBukkenStatus returns true when the property is not there. It asks the database again
        // because the list may be older than the data.
        missing = GetBukkenStatus(bukkenNo, bunrui, kakuninbi, hpKoukai, syubetu);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fAgentMastEx.VSFlexGrid2_DblClick")});
        return;
    }
    if (missing) {
        QString shown = numberText;
        const int codeCol = grid->ColIndex(QStringLiteral("物件コード"));
        // The message names the property by its code when codes are in use and the column is
        // there, else by its number.
        if (ConfigSetting.BCodeMode != 0 && codeCol > 0)
            shown = grid->TextMatrix(row, codeCol);
        MsgBox::show(BukkenNoCaption + QStringLiteral("：") + shown + QStringLiteral("は「削除」されています！！"),
                     MsgBox::vbCritical, QStringLiteral("物件データチェック"), this);
        return;
    }
    // The kinds known to the list are 0, 1 and 2, so any other value stops before the register
    // opens.
    if (syubetu < 0 || syubetu > 2) {
        MsgBox::show(QStringLiteral("「種別」データが異常です！！"), MsgBox::vbCritical, QStringLiteral("物件データチェック"),
                     this);
        return;
    }
    WaitPointer wait;
    // Keeps a further double click from opening a second register while the first is being built.
    setEnabled(false);
    const PropertyOpener open = propertyOpener() ? propertyOpener() : PropertyOpener(openPropertyRegister);
    // The window may be deleted while the register opens; after that only a non-null self allows
    // setEnabled and hide.
    QPointer<fAgentMastEx> self(this);
    QWidget* opened = nullptr;
    try {
        opened = open(bukkenNo, OpenMode == 2, this);
    } catch (const AppError& e) {
        if (self)
            setEnabled(true);
        wait.release();
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fAgentMastEx.VSFlexGrid2_DblClick")});
        return;
    }
    if (self) {
        setEnabled(true);
        // The property window shows this window again when it closes.
        if (opened != nullptr)
            hide();
    }
}

// ---- the header menu ----

void fAgentMastEx::VSFlexGrid2_MouseDown(int index, int button, int col) {
    FlexGrid* grid = bukkenGrid(index);
    // Only header cells get the menu, and 選択 has none, since its place and width are fixed.
    if (button != 2 || grid->MouseRow() != 0 || col < 1 || grid->ColKey(col) == kSelect)
        return;
    // 2 pixels right of the header cell's left edge and 4 below its bottom.
    GridColumnMenu::popup(menu(QStringLiteral("mnu_align")), *grid, col, false, false, QPoint(2, 4));
}

// Reads the column the menu was opened for from its Tag property. A missing or unreadable Tag
// gives -1, and so does a column the current grid does not have; the menu actions then do nothing.
int fAgentMastEx::bukkenMenuColumn() const {
    const QString tag = menu(QStringLiteral("mnu_align"))->property("Tag").toString();
    bool ok = false;
    const int col = tag.toInt(&ok);
    return ok && col >= 1 && col < bukkenGrid(CurrentKind)->Cols() ? col : -1;
}

// The change is made in the manager first and then written. Of the four flags that end SaveFile,
// an alignment sets the third, a column move the second, a resize the fourth and a freeze none.
void fAgentMastEx::SetBukkenColAlign(int alignment) {
    const int col = bukkenMenuColumn();
    if (col < 0 || !m_gridManager)
        return;
    FlexGrid* grid = bukkenGrid(CurrentKind);
    WaitPointer wait;
    m_gridManager->GridColAlign(BukkenLayoutKey(), *grid, col, alignment);
    m_gridManager->SaveFile(BukkenLayoutKey(), QStringLiteral("Bukken"), 3, QString(), false, false, true, false);
}

void fAgentMastEx::FreezeBukkenColumns() {
    const int col = bukkenMenuColumn();
    if (col < 0)
        return;
    GridColumnMenu::freezeTo(*bukkenGrid(CurrentKind), col);
    // Setting the freeze from the menu is saved by the same handler that a freeze by mouse uses.
    VSFlexGrid2_AfterUserFreeze(CurrentKind);
}

void fAgentMastEx::AutoSizeBukkenColumns(bool all) {
    const int col = bukkenMenuColumn();
    if (col < 0)
        return;
    FlexGrid* grid = bukkenGrid(CurrentKind);
    if (all) {
        // Every column but 選択.
        for (int c = 1; c < grid->Cols(); ++c)
            if (grid->ColKey(c) != kSelect)
                grid->AutoSize(c);
    } else {
        GridColumnMenu::fitWidths(*grid, col, false);
    }
    // Called by hand to store the new widths the way a mouse resize does. The row and column
    // passed are the grid's current cell, not the column from the menu.
    VSFlexGrid2_AfterUserResize(CurrentKind, grid->Row(), grid->Col());
}

// ---- sort, move, resize, freeze ----

void fAgentMastEx::VSFlexGrid2_BeforeSort(int index, int col, int& order) {
    if (order == 0 || !m_sqlBuilder)
        return;
    const QString key = bukkenGrid(index)->ColKey(col);
    static const QStringList unsortable{u"選択"_qs,       u"メモ"_qs,           u"特色"_qs,
                                        u"Webコメント"_qs, u"携帯Webコメント"_qs, u"フリーテキスト"_qs};
    // A column without a key has no field to sort by, and the listed columns are refused by name.
    // Order 0 makes the caller cancel the sort, so the builder keeps its former one.
    if (key.isEmpty() || unsortable.contains(key)) {
        order = 0;
        return;
    }
    m_sqlBuilder->setSortParts(key);
    m_sqlBuilder->setOrderParts(order == 1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
}

// Corrects the target before the move takes place. 選択 gets its own position back and so stays put.
// With 選択 at 1, another column dropped on 0 or 1 goes to 2; a drop on 5 is left alone.
void fAgentMastEx::VSFlexGrid2_BeforeMoveColumn(int index, int col, int& position) {
    FlexGrid* grid = bukkenGrid(index);
    if (grid->ColKey(col) == kSelect) {
        position = col;
        return;
    }
    const int selectCol = grid->ColIndex(kSelect);
    if (position < 1 || (selectCol >= 1 && position <= selectCol))
        position = selectCol >= 1 ? selectCol + 1 : 1;
}

void fAgentMastEx::VSFlexGrid2_AfterMoveColumn(int index, int position) {
    if (!m_gridManager)
        return;
    FlexGrid* grid = bukkenGrid(index);
    WaitPointer wait;
    m_gridManager->GridMoveCol(BukkenLayoutKey(), *grid, position, true);
    // A dragged grid scrolls along, so without the saved left column the view would stay where the
    // drag ended; 0 becomes 1 here.
    m_gridManager->SaveFile(BukkenLayoutKey(), QStringLiteral("Bukken"), 3, QString(), false, true, false, false);
    // The view goes back to the left column it showed before the drag scrolled it.
    grid->setLeftCol(BukkenLeftCol[index] > 0 ? BukkenLeftCol[index] : 1);
}

// Serves both the mouse resize and AutoSizeBukkenColumns.
void fAgentMastEx::VSFlexGrid2_AfterUserResize(int index, int row, int col) {
    if (!m_gridManager)
        return;
    FlexGrid* grid = bukkenGrid(index);
    WaitPointer wait;
    m_gridManager->GridResize(BukkenLayoutKey(), *grid, row, col);
    m_gridManager->SaveFile(BukkenLayoutKey(), QStringLiteral("Bukken"), 3, QString(), false, false, false, true);
}

void fAgentMastEx::VSFlexGrid2_AfterUserFreeze(int index) {
    if (!m_gridManager)
        return;
    WaitPointer wait;
    m_gridManager->GridFrozenCol(BukkenLayoutKey(), *bukkenGrid(index), 0);
    m_gridManager->SaveFile(BukkenLayoutKey(), QStringLiteral("Bukken"), 3, QString(), false, false, false, false);
}

// ---- scroll tip ----

QString fAgentMastEx::VSFlexGrid2_ScrollTip(int index, int row) const {
    FlexGrid* grid = bukkenGrid(index);
    if (row < 1 || row >= grid->Rows())
        return {};
    const int numberCol = grid->ColIndex(QStringLiteral("物件番号"));
    const int codeCol = grid->ColIndex(QStringLiteral("物件コード"));
    const int nameCol = grid->ColIndex(QStringLiteral("物件名"));
    QString tip = QString::number(row) + QStringLiteral("行目 : ");
    if (codeCol > 0 && ConfigSetting.BCodeMode == 1)
        tip += grid->TextMatrix(row, codeCol);
    else if (numberCol > 0)
        tip += grid->TextMatrix(row, numberCol);
    if (nameCol > 0) {
        const QString name = grid->TextMatrix(row, nameCol);
        if (!name.isEmpty())
            tip += QStringLiteral(" [ ") + name + QStringLiteral(" ]");
    }
    return tip;
}
