// fEstSrchEx: the result grid VSFlexGrid1 answering the user: a header click sorts
// through the query, moved, resized and frozen columns are saved at once, the check
// column with the select-all ribbon, the column and check-mark menus, the status
// marks, and the double click that opens the property's sheet.
#include "property/search/fEstSrchEx.h"
#include "ui/grid/GridColumnMenu.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <optional>

#include "core/config/SysFile.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/SettingsFile.h"
#include "core/log/cLogger2.h"
#include "core/log/cStopWatch.h"
#include "core/shellkt/StoreTables.h"
#include "platform/ini/IniFile.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "property/search/cSQLEstBuilder.h"
#include "sheet/dDrawViewRequest.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/mVSFlex.h"
#include "ui/grid/phHtml_grid.h"
#include "ui/WaitPointer.h"

namespace {

// Handed to the grid manager as the section under which saveGridLayout stores the columns.
const QString kSection = QStringLiteral("Bukken");
// This and kNumber are column keys as well as words: the code finds the check column and the
// property number by them, wherever the user has moved those columns.
const QString kPick = QStringLiteral("選択");
const QString kNumber = QStringLiteral("物件番号");

// Memo-like columns are never sorted.
bool neverSorted(const QString& key) {
    // The check column is refused in the return line and not in this list, which holds text
    // columns alone.
    static const QStringList keys{QStringLiteral("メモ"), QStringLiteral("特色"), QStringLiteral("Webコメント"),
                                  QStringLiteral("携帯Webコメント"), QStringLiteral("フリーテキスト")};
    return key == u"選択" || keys.contains(key);
}

} // namespace

void fEstSrchEx::connectGridHandlers() {
    m_grid->setExplorerBar(FlexGrid::ExSortMove);
    m_grid->setAllowUserResizing(FlexGrid::ResizeBoth);
    m_grid->setAllowUserFreezing(true);
    m_grid->setOwnerDraw(true);
    // Lets gridEvent see the key presses of the grid, which it needs to tell a keyboard toggle
    // from a mouse toggle.
    m_grid->installEventFilter(this);
    // The down arrow over the header row (it sorts), the normal pointer over the rows.
    m_grid->setSortPointer(true);
    // While the scroll bar is dragged the tip names the row's property.
    connect(m_grid->verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int value) {
        // The slider counts from 0 and row 0 is the header, so slider position 0 names row 1.
        const QString tip = ScrollTip(value + 1);
        if (!tip.isEmpty())
            QToolTip::showText(QCursor::pos(), tip, m_grid);
    });
    // RbnAllSel_Click reads the checked state to decide between ticking and clearing, so the
    // button has to keep one.
    button(QStringLiteral("RbnAllSel"))->setCheckable(true);

    connect(m_grid, &FlexGrid::BeforeSort, this, [this](int col, int& order, bool& cancel) {
        // The handler has already run the sorted query when it returns. It sets order to 0 to
        // refuse a column, and that is passed on as a cancel.
        VSFlexGrid1_BeforeSort(col, order);
        if (order == 0)
            cancel = true;
    });
    connect(m_grid, &FlexGrid::Click, this, [this] { VSFlexGrid1_Click(); });
    connect(m_grid, &FlexGrid::DblClick, this, [this] { VSFlexGrid1_DblClick(); });
    connect(m_grid, &FlexGrid::BeforeMouseDown, this, [this](int button, int shift, int, int, bool& cancel) {
        // Both flags are kept for the events that follow this press: Click reads the modifier,
        // BeforeEdit reads whether the mouse started the edit.
        m_modifierPressed = shift != 0;
        m_pickByMouse = true;
        // Button 2 is the right one. Outside building mode it works on the header row alone; in
        // building mode the data rows take it too. Left of the columns it is dropped in both.
        if (button == 2 && ((!m_buildingMode && m_grid->MouseRow() != 0) || m_grid->MouseCol() < 0))
            cancel = true;
        // The menus open on the press, once the grid has handled it (its MouseDown).
        if (button == 2 && !cancel)
            QTimer::singleShot(0, this, [this] { gridRightPress(); });
    });
    // A mouse toggle of a check box is the grid's Click (below); the keyboard's stays the grid's own.
    connect(m_grid, &FlexGrid::BeforeEdit, this, [this](int, int col, bool& cancel) {
        // If the edit and Click both acted, one click would flip the tick twice and leave it as it
        // was.
        if (m_pickByMouse && m_grid->ColKey(col) == kPick)
            cancel = true;
    });
    // The Tag of the grid holds the left column to go back to after a column move. Here it takes
    // the one from before the scroll, as dragging a header can scroll the grid.
    connect(m_grid, &FlexGrid::AfterScroll, this,
            [this](int, int oldLeft, int, int) { m_grid->setProperty("Tag", QString::number(oldLeft)); });
    connect(m_grid, &FlexGrid::BeforeMoveColumn, this, [this](int col, int& position, bool&) {
        // In building mode column 1 is pinned: it cannot be moved away, and a column dropped on
        // place 1 lands on place 2.
        if (m_buildingMode) {
            if (col == 1)
                position = 1;
            else if (position == 1)
                position = 2;
        }
        m_grid->setProperty("Tag", QString::number(m_grid->LeftCol()));
    });
    connect(m_grid, &FlexGrid::AfterMoveColumn, this, [this](int, int& position) {
        WaitPointer wait;
        // The manager takes over the new order first, then saveGridLayout writes it; the other
        // layout handlers keep the same sequence.
        m_gridManager->GridMoveCol(currentLayoutKey(), *m_grid, position, m_buildingMode);
        saveGridLayout(true, false, false);
        const int left = m_grid->property("Tag").toInt();
        // An empty or zero Tag falls back to column 1, since column 0 is the fixed one.
        m_grid->setLeftCol(left > 0 ? left : 1);
    });
    connect(m_grid, &FlexGrid::BeforeUserResize, this, [](int row, int col, bool& cancel) {
        // The header row and the fixed column keep their size.
        if (row == 0 || col == 0)
            cancel = true;
    });
    connect(m_grid, &FlexGrid::AfterUserResize, this, [this](int row, int col) {
        WaitPointer wait;
        m_gridManager->GridResize(currentLayoutKey(), *m_grid, row, col);
        saveGridLayout(false, false, true);
    });
    // Also reached from the freeze item of the column menu, which emits this signal itself so that
    // both ways are saved alike.
    connect(m_grid, &FlexGrid::AfterUserFreeze, this, [this] {
        WaitPointer wait;
        m_gridManager->GridFrozenCol(currentLayoutKey(), *m_grid, 0);
        saveGridLayout(false, false, false);
    });
    connect(m_grid, &FlexGrid::DrawCell, this, [this](QPainter* painter, int row, int col, const QRect& rect) {
        phHtml::DrawStatusCell(*m_grid, *painter, row, col, rect);
    });
    connect(button(QStringLiteral("rbnDrawView")), &QAbstractButton::clicked, this, [this] { rbnDrawView_Click(); });

    // The column menu (its Tag: the column it was opened for) and the check-mark menu.
    auto* align = new QMenu(this);
    align->setObjectName(QStringLiteral("popAlign"));
    // The position in this list is the item number, separators included. popAlign_Item_Click and
    // ShowColumnMenu use these numbers, so inserting an entry means changing both.
    const QStringList alignItems{QStringLiteral("左寄せ"),       QStringLiteral("中央寄せ"),
                                 QStringLiteral("右寄せ"),       QStringLiteral("自動"),
                                 QStringLiteral("-"),            QStringLiteral("固定列にする"),
                                 QStringLiteral("列幅を最適化"), QStringLiteral("全ての列幅を最適化"),
                                 QStringLiteral("-"),            QStringLiteral("ソート時の選択行を保持")};
    for (int i = 0; i < alignItems.size(); ++i) {
        QAction* a = alignItems[i] == u"-" ? align->addSeparator() : align->addAction(alignItems[i]);
        a->setObjectName(QStringLiteral("popAlign_Item(%1)").arg(i));
        // Items 0 to 3 show the alignment of the column and item 9 the cursor setting;
        // ShowColumnMenu sets their marks at each opening.
        if (i <= 3 || i == 9)
            a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { popAlign_Item_Click(i); });
    }
    auto* checks = new QMenu(this);
    checks->setObjectName(QStringLiteral("mnuPopup"));
    const struct {
        const char16_t* name;
        const char16_t* caption;
        // Chooses between the selected rows and all rows; with tick it makes the two arguments of
        // CheckRows.
        bool selected;
        bool tick;
    } items[] = {{u"mnuPopup_SelChecking", u"選択した行をチェックする", true, true},
                 {u"mnuPopup_SelUnchecking", u"選択した行のチェックを外す", true, false},
                 {u"mnuPopup_Space", u"-", false, false},
                 {u"mnuPopup_AllChecking", u"全ての行をチェックする", false, true},
                 {u"mnuPopup_AllUnchecking", u"全ての行のチェックを外す", false, false}};
    // The lambda copies the two flags, because the table is a local array that is gone when the
    // menu is used.
    for (const auto& item : items) {
        const QString caption = QString::fromUtf16(item.caption);
        QAction* a = caption == u"-" ? checks->addSeparator() : checks->addAction(caption);
        a->setObjectName(QString::fromUtf16(item.name));
        if (caption != u"-")
            connect(a, &QAction::triggered, this, [this, s = item.selected, t = item.tick] { CheckRows(s, t); });
    }
}

bool fEstSrchEx::gridEvent(QObject* watched, QEvent* e) {
    // A key press ends the mouse mode, so BeforeEdit lets the space bar toggle a check box. The
    // result is false in any case, so the grid still gets the event.
    if (watched == m_grid && e->type() == QEvent::KeyPress)
        m_pickByMouse = false;
    return false;
}

// The three flags name the part that changed: order after a move, align after the alignment menu,
// width after a resize. A freeze passes none of them. A nonzero m_agentType uses layout 3 whatever
// m_syubetu is.
void fEstSrchEx::saveGridLayout(bool order, bool align, bool width) {
    m_gridManager->SaveFile(currentLayoutKey(), kSection, m_agentType != 0 ? 3 : m_syubetu, QString(), false, order,
                            align, width);
}

void fEstSrchEx::RememberSort() {
    // The result indexes the sort arrays, so a kind outside 0 to 3 is pulled to the nearest end.
    const int k = qBound(0, m_syubetu, 3);
    const QString columns = m_builder->SortParts();
    const QString order = m_builder->OrderParts();
    // Building mode goes first, then the lists of a calling form, and the general sort is the
    // fallback. One store is written per call, so sorting in one place leaves the others alone.
    if (m_buildingMode) {
        TouBukkenSort[size_t(k)].SortItem = columns;
        TouBukkenSort[size_t(k)].SortMode = order;
    } else if (m_callerSortKnown) {
        // This has to be a reference: the assignment below writes into the stored array, not into
        // a copy.
        EstSrchResultList::Sort& sort = m_callerSortForm == 0 ? m_dbDelSort[size_t(k)] : m_estPrintSort[size_t(k)];
        sort = {columns, order};
    } else {
        MastSort[size_t(k)].SortItem = columns;
        MastSort[size_t(k)].SortMode = order;
    }
}

void fEstSrchEx::StoreCursorPosition(int mode) {
    // The number stays 0 when the setting is off, no data row is current or the column is absent.
    // The manager is called all the same, so it gets a 0 and not the number of an earlier sort.
    qint32 number = 0;
    const int col = m_grid->ColIndex(kNumber);
    if (ConfigSetting.SortCursorPos && m_grid->Row() > 0 && col >= 0)
        number = QuickPropertyNumber(m_grid->TextMatrix(m_grid->Row(), col)).value_or(0);
    m_gridManager->StoreCursorPos(*m_grid, kNumber, number, mode);
}

void fEstSrchEx::RestoreCursorPosition(int mode) { m_gridManager->RestoreCursorPos(*m_grid, kNumber, mode); }

// The grid's rows are not sorted here: the column goes into the builder and the query is run
// again. Setting order to 0 tells the caller to cancel.
void fEstSrchEx::VSFlexGrid1_BeforeSort(int col, int& order) {
    if (order == 0)
        return;
    const QString column = m_grid->ColKey(col);
    if (column.isEmpty() || neverSorted(column)) {
        order = 0;
        return;
    }
    // Only a column of the layout reaches ORDER BY.
    const QString sortPart = m_gridManager->CheckFixSortParts(currentLayoutKey(), m_agentType != 0 ? 3 : m_syubetu, column);
    if (sortPart.isEmpty()) {
        order = 0;
        return;
    }
    // Both parts must be in the builder before Build is called. Order 1 sorts ascending, any other
    // nonzero value descending.
    m_builder->setSortParts(sortPart);
    m_builder->setOrderParts(order == 1 ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    WaitPointer wait;
    // The current property is noted before the query replaces the rows and looked up again after
    // it, as its row number will have changed.
    StoreCursorPosition(1);
    DBQuery_Search(m_builder->Build(true, false, QString()));
    RestoreCursorPosition(1);
    wait.release();
    // The counter search keeps the remembered sort of the kind.
    if (m_showMode != 0)
        RememberSort();
}

QString fEstSrchEx::ScrollTip(int row) const {
    // The header and rows outside the grid give an empty tip, which the slider handler does not
    // show.
    if (row <= 0 || row >= m_grid->Rows())
        return {};
    int keyCol = m_grid->ColIndex(kNumber);
    const int codeCol = m_grid->ColIndex(QStringLiteral("物件コード"));
    // The property code replaces the number when the setting asks for it and the layout has that
    // column.
    if (codeCol >= 0 && ConfigSetting.BCodeMode == 1)
        keyCol = codeCol;
    // Row 12 with number 345 reads "12行目 : 345", followed by the name in brackets if there is one.
    QString tip = QString::number(row) + QStringLiteral("行目 : ") + (keyCol >= 0 ? m_grid->TextMatrix(row, keyCol) : QString());
    const int nameCol = m_grid->ColIndex(QStringLiteral("物件名"));
    if (const QString name = nameCol >= 0 ? m_grid->TextMatrix(row, nameCol) : QString(); !name.isEmpty())
        tip += QStringLiteral(" [ ") + name + QStringLiteral(" ]");
    return tip;
}

long fEstSrchEx::CountCheckedRows() {
    const int pick = m_grid->ColIndex(kPick);
    long count = 0;
    // A layout without the check column gives an index of -1; the test in the loop condition then
    // skips the loop and the count is 0.
    for (int r = 1; pick > 0 && r < m_grid->Rows(); ++r)
        if (m_grid->CellChecked(r, pick) == FlexGrid::Checked)
            ++count;
    // More than a count: any ticked row raises the flag that makes RbnAllSel_Click leave the rows
    // alone.
    if (count > 0)
        m_allSelSuppress = true;
    return count;
}

// Numbers come in grid order, one for each ticked row; a cell that cannot be read as a number
// contributes 0.
QList<qint64> fEstSrchEx::GetCheckedNumbers() const {
    QList<qint64> numbers;
    const int pick = m_grid->ColIndex(kPick);
    const int number = m_grid->ColIndex(kNumber);
    for (int r = 1; pick > 0 && number > 0 && r < m_grid->Rows(); ++r)
        if (m_grid->CellChecked(r, pick) == FlexGrid::Checked)
            numbers << QuickPropertyNumber(m_grid->TextMatrix(r, number)).value_or(0);
    return numbers;
}

void fEstSrchEx::VSFlexGrid1_Click() {
    if (m_grid->Rows() < 2)
        return;
    const int pick = m_grid->ColIndex(kPick);
    // A Shift- or Ctrl-click extends the selection without toggling.
    // The clicked cell (a click on a caption or the corner ticks nothing).
    const int row = m_grid->MouseRow();
    // Toggles the tick for a plain click on a data cell of the check column; every other click
    // ends here.
    if (pick < 1 || m_grid->MouseCol() != pick || row < 1 || row >= m_grid->Rows() || m_grid->SelectedRows().isEmpty()
        || m_modifierPressed)
        return;
    m_allSelSuppress = false;
    QAbstractButton* all = button(QStringLiteral("RbnAllSel"));
    if (m_grid->CellChecked(row, pick) == FlexGrid::Unchecked) {
        m_grid->setCellChecked(row, pick, FlexGrid::Checked);
        // The header is not counted: with 11 rows, 10 ticks mean that all are ticked. The caption
        // then offers to clear them.
        if (CountCheckedRows() >= m_grid->Rows() - 1) {
            all->setText(QStringLiteral("全解除"));
            all->setChecked(true);
        }
    } else {
        m_grid->setCellChecked(row, pick, FlexGrid::Unchecked);
        // Called for the flag it raises, not for the count. Once one row is cleared, the button
        // goes back to offering "select all".
        CountCheckedRows();
        all->setText(QStringLiteral("全選択"));
        all->setChecked(false);
    }
    // The flag is lowered again so that the user's next click on the button takes effect.
    m_allSelSuppress = false;
}

void fEstSrchEx::RbnAllSel_Click() {
    QAbstractButton* all = button(QStringLiteral("RbnAllSel"));
    // With no data rows there is nothing to tick, so the button is put back to unchecked.
    if (m_grid->Rows() <= 1) {
        all->setChecked(false);
        return;
    }
    // A raised flag is used up by one call: it is lowered and the ticks stay as they are.
    if (m_allSelSuppress) {
        m_allSelSuppress = false;
        return;
    }
    // The state already includes the click, so checked means that all rows are to be ticked.
    const bool tick = all->isChecked();
    all->setText(tick ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    const int pick = m_grid->ColIndex(kPick);
    for (int r = 1; pick > 0 && r < m_grid->Rows(); ++r)
        m_grid->setCellChecked(r, pick, tick ? FlexGrid::Checked : FlexGrid::Unchecked);
}

void fEstSrchEx::CheckRows(bool selectedOnly, bool tick) {
    const int pick = m_grid->ColIndex(kPick);
    if (pick < 1)
        return;
    // The rows are gathered first so that one loop serves both cases. Row 0, the header, is left
    // out of the full list.
    QList<int> rows;
    if (selectedOnly) {
        rows = m_grid->SelectedRows();
    } else {
        for (int r = 1; r < m_grid->Rows(); ++r)
            rows << r;
    }
    for (int r : rows)
        m_grid->setCellChecked(r, pick, tick ? FlexGrid::Checked : FlexGrid::Unchecked);
    // Ticking all rows settles what the select-all button must show. A change to the selected rows
    // alone leaves the button as it was.
    if (!selectedOnly) {
        QAbstractButton* all = button(QStringLiteral("RbnAllSel"));
        all->setText(tick ? QStringLiteral("全解除") : QStringLiteral("全選択"));
        all->setChecked(tick);
    }
}

void fEstSrchEx::ShowCheckMenu(bool selectionItems, int x, int y) {
    auto* menu = findChild<QMenu*>(QStringLiteral("mnuPopup"));
    // The separator belongs to the selection items and is hidden with them, or the menu would
    // begin with a line.
    for (const char* name : {"mnuPopup_SelChecking", "mnuPopup_SelUnchecking", "mnuPopup_Space"})
        menu->findChild<QAction*>(QString::fromLatin1(name))->setVisible(selectionItems);
    // The position is in the window's coordinates; -1 in either value opens the menu at the
    // pointer.
    menu->popup(x != -1 && y != -1 ? mapToGlobal(QPoint(x, y)) : QCursor::pos());
}

void fEstSrchEx::ShowColumnMenu(int alignment, int col, int x, int y) {
    auto* menu = findChild<QMenu*>(QStringLiteral("popAlign"));
    // The column is kept here because the menu's click handler receives nothing but an item
    // number.
    menu->setProperty("Tag", QString::number(col));
    // Alignment values of items 0 to 3, in menu order. popAlign_Item_Click passes the same four
    // numbers, so the two must change together.
    const int marks[] = {1, 4, 7, 9};
    for (int i = 0; i < 4; ++i)
        menu->findChild<QAction*>(QStringLiteral("popAlign_Item(%1)").arg(i))->setChecked(alignment == marks[i]);
    menu->findChild<QAction*>(QStringLiteral("popAlign_Item(9)"))->setChecked(ConfigSetting.SortCursorPos);
    // The counter search offers only freezing and fitting.
    for (int i : {0, 1, 2, 3, 4, 8, 9})
        menu->findChild<QAction*>(QStringLiteral("popAlign_Item(%1)").arg(i))->setVisible(m_showMode != 0);
    menu->popup(x != -1 && y != -1 ? mapToGlobal(QPoint(x, y)) : QCursor::pos());
}

void fEstSrchEx::ApplyColumnAlign(int alignment) {
    const QString tag = findChild<QMenu*>(QStringLiteral("popAlign"))->property("Tag").toString();
    // An empty Tag means that the menu was never opened for a column. The counter search does not
    // offer alignment, so it is refused here too.
    if (tag.isEmpty() || m_showMode == 0)
        return;
    WaitPointer wait;
    m_gridManager->GridColAlign(currentLayoutKey(), *m_grid, tag.toInt(), alignment);
    saveGridLayout(false, true, false);
}

void fEstSrchEx::popAlign_Item_Click(int index) {
    const QString tag = findChild<QMenu*>(QStringLiteral("popAlign"))->property("Tag").toString();
    if (tag.isEmpty())
        return;
    const int col = tag.toInt();
    switch (index) {
    case 0: ApplyColumnAlign(1); break;
    case 1: ApplyColumnAlign(4); break;
    case 2: ApplyColumnAlign(7); break;
    case 3: ApplyColumnAlign(9); break;
    case 5:
        // The menu freezes from code, so the signal is emitted by hand to have the frozen columns
        // stored and saved.
        m_grid->setFrozenCols(col);
        emit m_grid->AfterUserFreeze();
        break;
    case 6:
    case 7:
        // Item 6 fits the column the menu was opened for, item 7 all columns except the fixed
        // column 0.
        if (index == 6)
            m_grid->AutoSize(col);
        else
            m_grid->AutoSize(1, m_grid->Cols() - 1);
        // Emitted so that the resize handler saves the fitted widths, as it does after a drag.
        emit m_grid->AfterUserResize(m_grid->Row(), m_grid->Col());
        break;
    case 9:
        SysFile::ToggleSortCursorPos(this);
        break;
    // Numbers 4 and 8 are the separators and have no action.
    default: break;
    }
}

// Writes to the same path that the double click hands over as SearchSettingFile, so it must run
// before the sheet view is opened.
void fEstSrchEx::SaveDeadlineOption() {
    // The sheet view reads the tick from this file: a refusal stops its opening (error 75).
    IniFile::requireWritten(
        SettingsFile(m_systemFilePath)
            .write(QStringLiteral("SrchSetting-0"), QStringLiteral("ForceNotDeadline"),
                   chk(QStringLiteral("chkDeadline"))->value() == 1 ? QStringLiteral("1") : QStringLiteral("0")),
        QStringLiteral("fEstSrchEx.SaveDeadlineOption"));
}

void fEstSrchEx::rbnDrawView_Click() {
    QAbstractButton* b = button(QStringLiteral("rbnDrawView"));
    b->setText(b->isChecked() ? QStringLiteral("簡易") : QStringLiteral("通常"));
}

void fEstSrchEx::VSFlexGrid1_DblClick() {
    // A double click on the header or while the current column is the check column opens no sheet;
    // there the clicks sort or tick.
    if (m_grid->Rows() < 2 || m_grid->MouseRow() < 1 || m_grid->ColKey(m_grid->Col()) == kPick)
        return;
    cStopWatch watch;
    watch.StartNew();
    // Keeps a second double click from opening another sheet meanwhile. Any way out from here on
    // must enable the window again, as the early return below does.
    setEnabled(false);
    QString failure;
    std::optional<WaitPointer> busy;  // while the sheet view is set up and opened
    try {
        const int row = m_grid->Row();
        const int numberCol = m_grid->ColIndex(kNumber);
        const int classCol = m_grid->ColIndex(QStringLiteral("物件分類"));
        // A missing column or an unreadable cell gives 0, and the lookup then goes on with 0.
        qint32 number = numberCol > 0 ? QuickPropertyNumber(m_grid->TextMatrix(row, numberCol)).value_or(0) : 0;
        qint32 cls = classCol > 0 ? QuickPropertyNumber(m_grid->TextMatrix(row, classCol)).value_or(0) : 0;
        // The class in the grid picks the table: 0 reads "tbl0", anything else "tbl1".
        const QString table = m_builder->Utilities().GetQueryCollection(cls == 0 ? QStringLiteral("tbl0")
                                                                                 : QStringLiteral("tbl1"));
        qint32 kind = 0;
        QString code;
        ldb::Database db = m_data.database();
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号,物件コード,物件分類,種別 FROM ") + table
                                                 + QStringLiteral(" WHERE 物件番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        // The stored record takes precedence over the grid's cells. If it is not found, the grid's
        // number and class are kept, the kind stays 0 and the code empty.
        if (!rs.eof()) {
            kind = rs[u"種別"].value().toInt();
            // Kinds 0 to 2 can be shown. Anything else is reported and ends the opening before the
            // wait pointer appears or a setting is written.
            if (kind < 0 || kind > 2) {
                rs.close();
                MsgBox::show(QStringLiteral("「種別」データが異常です！！"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                             QStringLiteral("物件データチェック"), this);
                setEnabled(true);
                return;
            }
            number = rs[u"物件番号"].value().toInt();
            cls = rs[u"物件分類"].value().toInt();
            code = rs[u"物件コード"].value().toString().trimmed();
        }
        rs.close();
        busy.emplace();
        // Comes before the request is filled and opened; if the write is refused, the AppError
        // skips the rest and is shown below.
        SaveDeadlineOption();
        dDrawViewRequest r;
        r.DispCode = ConfigSetting.BCodeMode == 0 ? QString() : code;
        r.Symbol = kind;
        r.Number = number;
        r.Class = cls;
        // Today plus the configured days: on 15 March 2024 with 14 days this is "2024/03/29".
        r.DeadlineDate = VbFormat::Format(Clock::today().addDays(ConfigSetting.DeadLine), u"yyyy/mm/dd");
        r.SystemFile = m_systemFolderPath + QStringLiteral("SysCfg") + StoreTables::SelectNumber() + QStringLiteral(".ini");
        r.ColorFile = m_systemFolderPath + QStringLiteral("SysInf.ini");
        r.SearchSettingFile = m_systemFilePath;
        r.PhotoSave = false;
        r.Style = m_viewStyle == 3 ? 3 : 4;
        r.Type = button(QStringLiteral("rbnDrawView"))->isChecked() ? 1 : 0;
        r.Owner = this;
        // In front of the counter search: the search leaves the topmost windows (where it
        // stands, at its size) and the sheet view goes on top.
        r.StayOnTop = m_showMode == 0;
        // Changing a window flag hides the window in Qt and may move it, hence the saved geometry
        // and the new show().
        if (m_showMode == 0 && (windowFlags() & Qt::WindowStaysOnTopHint)) {
            const QRect at = geometry();
            setWindowFlag(Qt::WindowStaysOnTopHint, false);
            setGeometry(at);
            show();
        }
        QWidget* view = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = kind}, r, view);
        m_drawView = view;
    } catch (const AppError& e) {
        failure = QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\r\nエラー詳細：")
                  + e.description();
    }
    // The wait pointer ends before the message box, so the user answers it with the normal
    // pointer.
    busy.reset();
    if (!failure.isEmpty())
        MsgBox::show(failure, MsgBox::vbOKOnly | MsgBox::vbExclamation, QString(), this);
    watch.Stoped();
    Logger().DebugOut(QStringLiteral("fEstSrchEx.VSFlexGrid1_DblClick: ") + QString::number(watch.ElapsedMilliseconds())
                      + QStringLiteral("ms"));
    setEnabled(true);
}

void fEstSrchEx::closeDrawView() {
    // With no sheet open this does nothing, so it can be called repeatedly.
    if (m_drawView)
        m_drawView->close();
    m_drawView = nullptr;
}

void fEstSrchEx::gridRightPress() {
    // Runs from a timer after the press, so the column under the mouse is checked again here.
    if (m_grid->MouseCol() < 0)
        return;
    const int pick = m_grid->ColIndex(kPick);
    if (pick > 0 && m_grid->MouseCol() == pick) {
        // The menu acts on the selected rows, so without a selection it does not open. The two -1
        // place it at the pointer.
        if (!m_grid->SelectedRows().isEmpty())
            ShowCheckMenu(true, -1, -1);
        return;
    }
    if (m_grid->MouseRow() != 0)
        return;
    // Just under the header cell (the fixed column's too), in the window's coordinates.
    const int col = m_grid->MouseCol();
    // underHeader gives a screen position and ShowColumnMenu expects one relative to the window,
    // which it turns back itself.
    const QPoint corner = mapFromGlobal(GridColumnMenu::underHeader(*m_grid, col, {1, 1}));
    ShowColumnMenu(m_grid->ColAlignment(col), col, corner.x(), corner.y());
}
