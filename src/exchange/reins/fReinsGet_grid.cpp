// The read-row grid of the REINS import window: import marks by click and drag, the
// kind editor over "不明" rows, the column menu and the layout of each source kind.
#include "exchange/reins/fReinsGet.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <utility>

#include "exchange/reins/IReinsImportParts.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"
#include "ui/grid/mVSFlex.h"

namespace {

// Marks are compared as whole strings, leading blanks included, so whatever writes the 取込 column
// must use exactly these two texts.
const QString kMarked = QStringLiteral("  ■");
const QString kUnmarked = QStringLiteral("  □");

} // namespace

int fReinsGet::NormalRowColor(int row) {
    // &HBBGGRR: white for odd rows, light cyan (156, 239, 243) for even ones.
    return row % 2 == 1 ? 0xFFFFFF : (243 << 16) | (239 << 8) | 156;
}

// Column 0 is left out, so entry 0 of the list belongs to grid column 1. The keys follow the
// present column order, which the user can change by dragging.
QStringList fReinsGet::RepeatColumnKeys() const {
    QStringList keys;
    for (int c = 1; c < m_grid->Cols(); ++c)
        keys << m_grid->ColKey(c);
    return keys;
}

// The name is built from the kind in force at the moment of the call, so each kind keeps its own
// layout: kind 5 gives "Reins5". A layout must therefore be saved before the kind changes.
QString fReinsGet::LayoutSection() const { return QStringLiteral("Reins") + QString::number(ReinsArea()); }

void fReinsGet::SaveReinsLayout() {
    WaitPointer wait;
    mVSFlex::SaveGridLayout(LayoutSection(), *m_grid, QStringLiteral("RE"), false);
    mVSFlex::SaveColumnAlign(LayoutSection(), *m_grid, QStringLiteral("RE"));
}

int fReinsGet::menuColumn() const { return m_menuColumn; }
void fReinsGet::setMenuColumn(int col) { m_menuColumn = col; }

void fReinsGet::ShowAlignMenu(int alignment, int col, int x, int y) {
    // The menu actions carry no column, so it is stored here and read back when one of them is
    // triggered.
    setMenuColumn(col);
    const std::pair<const char16_t*, int> items[] = {
        {u"popAlign_Left", 1}, {u"popAlign_Center", 4}, {u"popAlign_Right", 7}, {u"popAlign_General", 9}};
    // Exactly one entry is ticked for the codes 1, 4, 7 and 9, and none for another alignment.
    for (const auto& [name, code] : items)
        findChild<QAction*>(QString::fromUtf16(name))->setChecked(alignment == code);
    auto* menu = findChild<QMenu*>(QStringLiteral("popAlign"));
    menu->popup(x != -1 && y != -1 ? mapToGlobal(QPoint(x, y)) : QCursor::pos());
}

void fReinsGet::SetColumnAlign(int alignment) {
    const int col = menuColumn();
    // The stored column can be -1 before the first menu, or lie past the end once the grid has
    // been laid out with fewer columns.
    if (col < 0 || col >= m_grid->Cols())
        return;
    WaitPointer wait;
    // Header cells and data cells hold separate alignments, so both are set to keep the caption in
    // line with its column.
    m_grid->setFixedAlignment(col, alignment);
    m_grid->setColAlignment(col, alignment);
    SaveReinsLayout();
}

void fReinsGet::ColumnFreeze() {
    const int col = menuColumn();
    if (col < 0 || col >= m_grid->Cols())
        return;
    // The column's index is passed as the count: with the menu on column 3, three columns are
    // frozen.
    m_grid->setFrozenCols(col);
    SaveReinsLayout();
}

void fReinsGet::ColumnAutoSize(bool all) {
    const int col = menuColumn();
    if (col < 0 || col >= m_grid->Cols())
        return;
    if (all)
        m_grid->AutoSize(1, m_grid->Cols() - 1);
    else
        m_grid->AutoSize(col);
    SaveReinsLayout();
}

// The menu and its actions are looked up by object name, so they have to exist before this runs.
// Grid changes made by hand (move, resize, freeze) each save the layout at once, under the section
// of the current kind.
void fReinsGet::connectGrid() {
    const std::pair<const char16_t*, int> aligns[] = {
        {u"popAlign_Left", 1}, {u"popAlign_Center", 4}, {u"popAlign_Right", 7}, {u"popAlign_General", 9}};
    for (const auto& [name, code] : aligns)
        connect(findChild<QAction*>(QString::fromUtf16(name)), &QAction::triggered, this,
                [this, c = code] { SetColumnAlign(c); });
    connect(findChild<QAction*>(QStringLiteral("popAlign_Frozen")), &QAction::triggered, this, [this] { ColumnFreeze(); });
    connect(findChild<QAction*>(QStringLiteral("popAlign_AutoSize")), &QAction::triggered, this,
            [this] { ColumnAutoSize(false); });
    connect(findChild<QAction*>(QStringLiteral("popAlign_AllAutoSize")), &QAction::triggered, this,
            [this] { ColumnAutoSize(true); });

    connect(m_grid, &FlexGrid::BeforeMouseDown, this, [this](int button, int, int, int, bool& cancel) {
        // A right press keeps the current cell unless it is on a column header.
        if (button == 2 && (m_grid->MouseRow() != 0 || m_grid->MouseCol() < 0))
            cancel = true;
        GridMouseDown(button);
    });
    connect(m_grid, &FlexGrid::MouseUp, this, [this](int button, int, int, int) { GridMouseUp(button); });
    connect(m_grid, &FlexGrid::BeforeMoveColumn, this, [this](int, int&, bool&) {
        if (m_grid->Rows() > 1)
            MoveTopRow = m_grid->TopRow();
    });
    connect(m_grid, &FlexGrid::AfterMoveColumn, this, [this](int, int&) {
        SaveReinsLayout();
        // Puts back the scroll position noted before the drag; 0 means none was noted, and row 1
        // is used.
        m_grid->setTopRow(MoveTopRow > 0 ? MoveTopRow : 1);
    });
    connect(m_grid, &FlexGrid::AfterUserResize, this, [this](int, int) { SaveReinsLayout(); });
    connect(m_grid, &FlexGrid::AfterUserFreeze, this, [this] { SaveReinsLayout(); });
}

void fReinsGet::GridMouseDown(int button) {
    const int col = m_grid->MouseCol();
    const int row = m_grid->MouseRow();
    if (col < 1 || m_grid->Rows() <= 1)
        return;
    if (button == 2) {
        // The menu drops from the column's header cell, wherever the press was.
        const QPoint at = mapFromGlobal(GridColumnMenu::underHeader(*m_grid, col, {2, 4}));
        ShowAlignMenu(m_grid->ColAlignment(col), col, at.x(), at.y());
        return;
    }
    if (row < 1)
        return;
    // The press makes the cell under the mouse the current one.
    if (m_grid->ColKey(col) == u"取込") {
        // Only the start of the range is noted here; the marks change on release, in GridMouseUp.
        MarkStartRow = row;
        m_kindEditor->hide();
        return;
    }
    MarkStartRow = -1;
    if (m_grid->ColKey(col) == u"種別" && m_grid->RowData(row).toInt() == 1) {
        // The model holds neither the header row nor column 0, so grid cell (5, 3) is model index
        // (4, 2).
        const QRect cell = m_grid->visualRect(m_grid->model()->index(row - 1, col - 1));
        m_kindEditor->setGeometry(cell.left() + 1, cell.top() + 1, cell.width(), m_kindEditor->sizeHint().height());
        const int i = m_kindEditor->findText(m_grid->TextMatrix(row, col));
        if (i >= 0)
            m_kindEditor->setListIndex(i);
        // cmbSyubetu_LostFocus writes the choice to this row, whatever cell is current by then.
        m_kindEditorRow = row;
        m_kindEditor->show();
        m_kindEditor->raise();
        return;
    }
    m_kindEditor->hide();
}

void fReinsGet::GridMouseUp(int button) {
    Q_UNUSED(button);
    // A mouse release that reaches the grid during a file-button run must not change marks.
    if (FileBusy)
        return;
    const int col = m_grid->MouseCol();
    const int row = m_grid->MouseRow();
    // The current column is the one of the press: a drag out of 取込 still marks the range.
    if (row < 1 || col < 1 || row >= m_grid->Rows() || m_grid->ColKey(m_grid->Col()) != u"取込" || MarkStartRow < 1)
        return;
    const int markCol = m_grid->ColIndex(QStringLiteral("取込"));
    const int kindCol = m_grid->ColIndex(QStringLiteral("種別"));
    // The drag may go up or down: a press on row 7 released on row 3 covers rows 3 to 7. Each row
    // is toggled by its own mark, so a mixed range stays mixed; a plain click is a range of one
    // row.
    const int from = std::min(MarkStartRow, row), to = std::max(MarkStartRow, row);
    for (int r = from; r <= to && r < m_grid->Rows(); ++r) {
        // RowData 1 stays after a kind is chosen, so the text is tested as well: the row refuses a
        // mark only while it still reads 不明.
        if (m_grid->RowData(r).toInt() == 1 && kindCol >= 0 && m_grid->TextMatrix(r, kindCol) == u"不明")
            m_grid->setTextMatrix(r, markCol, kUnmarked);
        else
            m_grid->setTextMatrix(r, markCol, m_grid->TextMatrix(r, markCol) == kUnmarked ? kMarked : kUnmarked);
    }
}

void fReinsGet::cmbSyubetu_LostFocus() {
    // The grid may have been emptied or refilled with fewer rows while the editor was open, so the
    // row is checked before anything is written to it.
    if (m_kindEditorRow < 1 || m_kindEditorRow >= m_grid->Rows()) {
        m_kindEditorRow = -1;
        return;
    }
    const int kindCol = m_grid->ColIndex(QStringLiteral("種別"));
    if (kindCol >= 0)
        m_grid->setTextMatrix(m_kindEditorRow, kindCol, m_kindEditor->text());
    // Takes away any special colour of the row by working out the odd or even background again
    // from its number.
    const int color = NormalRowColor(m_kindEditorRow);
    for (int c = 1; c < m_grid->Cols(); ++c)
        m_grid->setCellBackColor(m_kindEditorRow, c, color);
    m_kindEditorRow = -1;
}

void fReinsGet::chkTorikomi_Click() {
    const bool on = ctl<VbCheckBox>(QStringLiteral("chkTorikomi"))->value() != 0;
    const int col = m_grid->ColIndex(QStringLiteral("データ種類"));
    if (col >= 0) {
        // Painting is held off during the loop and turned on again with 2, so a long list is
        // redrawn once.
        m_grid->setRedraw(0);
        for (int r = 1; r < m_grid->Rows(); ++r) {
            const QString kind = m_grid->TextMatrix(r, col);
            if (!on && kind == u"成約済")
                m_grid->setTextMatrix(r, col, QStringLiteral("部屋止"));
            else if (on && kind == u"部屋止")
                m_grid->setTextMatrix(r, col, QStringLiteral("成約済"));
        }
        m_grid->setRedraw(2);
    }
    // Set even when the grid has no データ種類 column, so that the next file is read by the new
    // setting.
    RoomStopAsSold = on;
}
