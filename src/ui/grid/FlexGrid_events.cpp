// FlexGrid: the user's mouse actions on the cells and headers and the events they raise.
#include <QAbstractButton>
#include <algorithm>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyleOptionHeader>
#include <QStylePainter>

#include "platform/controls/MouseInput.h"
#include "platform/controls/VbKeys.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridCursors.h"
#include "ui/grid/FlexHeaderView.h"

namespace {

// How close (pixels) the pointer must be to the frozen-column line to drag it.
constexpr int kFreezeGrip = 3;

} // namespace

bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    const bool ours = watched == viewport() || watched == m_hHeader->viewport() || watched == m_vHeader->viewport()
                      || (m_corner && watched == m_corner);
    if (ours && MouseInput::refused(watched, event)) {
        m_clickFrom = nullptr;  // a press taken before the grid was disabled ends no Click
        return QTableView::eventFilter(watched, event);
    }
    if (ours) {
        noteSelectionInput(watched, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            if (mouseEvent(watched, static_cast<QMouseEvent*>(event))) {
                // Taken here (refused by the owner, an outline box): it selects nothing.
                m_extend = Extend::None;
                m_plainPress = Press::None;
                return true;
            }
            break;
        case QEvent::Leave:
            if (watched == viewport() && !m_freezeDrag)
                viewport()->unsetCursor();
            break;
        case QEvent::Paint:
            if (watched == m_corner && !TextMatrix(0, 0).isEmpty()) {
                // The top-left fixed cell shows its text like a header cell.
                QStylePainter p(m_corner);
                QStyleOptionHeader opt;
                opt.initFrom(m_corner);
                opt.rect = m_corner->rect();
                opt.position = QStyleOptionHeader::OnlyOneSection;
                opt.orientation = Qt::Horizontal;
                opt.text = TextMatrix(0, 0);
                const int code = FixedAlignment(0) >= 0 ? FixedAlignment(0) : 4;
                opt.textAlignment = FlexGridModel::qtAlignment(code == 9 ? 1 : code);
                p.drawControl(QStyle::CE_Header, opt);
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void FlexGrid::setSortPointer(bool on, int fromCol, bool dataRowsOnly) {
    setSortPointer(on, QString(), dataRowsOnly);
    m_sortPointerFromCol = std::max(0, fromCol);
}

void FlexGrid::setSortPointer(bool on, const QString& fromKey, bool dataRowsOnly) {
    m_sortPointer = on;
    m_sortPointerFrom = fromKey;
    m_sortPointerFromCol = 0;
    m_sortPointerRows = dataRowsOnly;
    // The caption of the fixed column is the corner button beside the header strip.
    if (on) {
        m_hHeader->viewport()->setMouseTracking(true);
        if (m_corner)
            m_corner->setMouseTracking(true);
    } else {
        m_hHeader->viewport()->unsetCursor();
        if (m_corner)
            m_corner->unsetCursor();
    }
}

void FlexGrid::updateSortPointer(QWidget* strip) {
    const int from = m_sortPointerFrom.isEmpty() ? m_sortPointerFromCol : ColIndex(m_sortPointerFrom);
    const bool sorts = m_mouseRow == 0 && from >= 0 && m_mouseCol >= from
                       && (!m_sortPointerRows || Rows() > FixedRows());
    if (sorts)
        strip->setCursor(GridCursors::downArrow());
    else
        strip->unsetCursor();
}

void FlexGrid::updateMouseCell(QObject* watched, const QPoint& pos) {
    if (watched == viewport()) {
        const int r = rowAt(pos.y()), c = columnAt(pos.x());
        m_mouseRow = r < 0 ? -1 : r + 1;
        m_mouseCol = c < 0 ? -1 : c + 1;
    } else if (watched == m_hHeader->viewport()) {
        const int c = m_hHeader->logicalIndexAt(pos.x());
        // The band of the second fixed row is row 1.
        m_mouseRow = m_hHeader->band() > 0 && pos.y() >= m_hHeader->viewport()->height() - m_hHeader->band() ? 1 : 0;
        m_mouseCol = c < 0 ? -1 : c + 1;
    } else if (watched == m_vHeader->viewport()) {
        const int r = m_vHeader->logicalIndexAt(pos.y());
        m_mouseRow = r < 0 ? -1 : r + 1;
        m_mouseCol = 0;
    } else {
        m_mouseRow = m_mouseCol = 0;
    }
}

int FlexGrid::sectionHandleAt(QHeaderView* header, int position) const {
    const int visual = header->visualIndexAt(position);
    if (visual == -1)
        return -1;
    const int logical = header->logicalIndex(visual);
    const int start = header->sectionViewportPosition(logical);
    const int grip = header->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header);
    if (position < start + grip) {
        for (int v = visual - 1; v >= 0; --v) {
            const int l = header->logicalIndex(v);
            if (!header->isSectionHidden(l))
                return l;
        }
        return -1;
    }
    if (position > start + header->sectionSize(logical) - grip)
        return logical;
    return -1;
}

int FlexGrid::freezeCountAt(int x) const {
    if (x <= 0)
        return 0;
    const int viewCol = columnAt(x);
    if (viewCol < 0) {
        // Beyond the last column: everything up to the last visible column.
        for (int c = Cols() - 1; c >= 1; --c)
            if (!isColumnHidden(c - 1))
                return c;
        return 0;
    }
    const int left = columnViewportPosition(viewCol);
    const int col = viewCol + 1;
    return x - left > columnWidth(viewCol) / 2 ? col : col - 1;
}

bool FlexGrid::mouseEvent(QObject* watched, QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    auto* widget = static_cast<QWidget*>(watched);
    const QPoint gridPos = widget->mapTo(this, pos);
    const int x = toTwips(gridPos.x()), y = toTwips(gridPos.y());
    const int button = VbKeys::mouseButton(e->button()), shift = VbKeys::shiftState(e->modifiers());
    const bool onCells = watched == viewport();

    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        m_inputButton = button;
        updateMouseCell(watched, pos);
        m_captionShift = watched == m_hHeader->viewport() && (e->modifiers() & Qt::ShiftModifier);
        m_captionDrag = false;
        if (e->type() == QEvent::MouseButtonPress) {
            bool cancel = false;
            emit BeforeMouseDown(button, shift, x, y, cancel);
            if (cancel) {
                m_clickFrom = nullptr;
                return true;
            }
        }
        if (e->button() == Qt::LeftButton) {
            // A double click raised its Click on the first release: its own press starts none.
            m_clickFrom = e->type() == QEvent::MouseButtonPress ? watched : nullptr;
            m_clickRow = m_mouseRow;
            m_clickCol = m_mouseCol;
        }
        if (watched == m_vHeader->viewport() && e->button() == Qt::LeftButton && m_outlineBar != 0
            && outlineBox(m_mouseRow).contains(pos)) {
            // The outline bar's box: the node opens or closes, the current cell stays.
            setIsCollapsed(m_mouseRow, !IsCollapsed(m_mouseRow));
            return true;
        }
        if (e->type() == QEvent::MouseButtonDblClick && e->button() == Qt::LeftButton)
            emit DblClick();
        // A press that moves the current cell asks the owner first (not one that grips
        // the frozen-column line or a row's edge).
        const bool grip = (onCells && m_allowFreezing && qAbs(pos.x() - frozenLineX()) <= kFreezeGrip)
                          || (watched == m_vHeader->viewport() && (m_allowResizing & ResizeRows)
                              && sectionHandleAt(m_vHeader, pos.y()) >= 0);
        if (onCells) {
            // A press beside the cells (below the last row, right of the last column) moves
            // nothing and ends no selection: Row..RowSel and the highlight stay, and so
            // does a drag from there until its release.
            m_blankPress = !grip && (m_mouseRow < 1 || m_mouseCol < 1);
            if (m_blankPress)
                return true;
        }
        if (!grip && (onCells || watched == m_vHeader->viewport())
            && !userMovesTo(m_mouseRow, onCells ? m_mouseCol : qMax(1, m_col)))
            return true;
        if (e->button() != Qt::LeftButton)
            return false;
        if (onCells && m_allowFreezing && qAbs(pos.x() - frozenLineX()) <= kFreezeGrip) {
            m_freezeDrag = true;
            m_freezeX = pos.x();
            viewport()->update();
            return true;
        }
        if (watched == m_hHeader->viewport() && (m_allowResizing & ResizeColumns)) {
            const int section = sectionHandleAt(m_hHeader, pos.x());
            if (section >= 0) {
                bool cancel = false;
                emit BeforeUserResize(-1, section + 1, cancel);
                if (cancel)
                    return true;
                m_resizeCol = section + 1;
                m_resized = false;
            }
        } else if (watched == m_vHeader->viewport() && (m_allowResizing & ResizeRows)) {
            const int section = sectionHandleAt(m_vHeader, pos.y());
            if (section >= 0) {
                bool cancel = false;
                emit BeforeUserResize(section + 1, -1, cancel);
                if (cancel)
                    return true;
                m_resizeRow = section + 1;
                m_resized = false;
            }
        }
        return false;
    }
    case QEvent::MouseMove: {
        updateMouseCell(watched, pos);
        if (m_sortPointer && (watched == m_hHeader->viewport() || (m_corner && watched == m_corner)))
            updateSortPointer(static_cast<QWidget*>(watched));
        // Off the freeze line the pointer is put back before the owner hears of the move,
        // so that a pointer its MouseMove sets stays; on the line the freeze grip wins.
        const bool freezeHover = onCells && m_allowFreezing && e->buttons() == Qt::NoButton && !m_freezeDrag;
        const bool onFreezeLine = freezeHover && qAbs(pos.x() - frozenLineX()) <= kFreezeGrip;
        if (freezeHover && !onFreezeLine)
            viewport()->unsetCursor();
        emit MouseMove(((e->buttons() & Qt::LeftButton) ? 1 : 0) | ((e->buttons() & Qt::RightButton) ? 2 : 0)
                           | ((e->buttons() & Qt::MiddleButton) ? 4 : 0),
                       shift, x, y);
        if (onCells && m_blankPress && e->buttons() != Qt::NoButton)
            return true;
        if (m_freezeDrag) {
            m_freezeX = pos.x();
            viewport()->update();
            return true;
        }
        if (onFreezeLine)
            viewport()->setCursor(Qt::SplitHCursor);
        return false;
    }
    case QEvent::MouseButtonRelease: {
        updateMouseCell(watched, pos);
        // The press grabbed the mouse: the release comes here wherever the pointer is.
        const bool click = e->button() == Qt::LeftButton && m_clickFrom == watched && m_clickRow == m_mouseRow
                           && m_clickCol == m_mouseCol && widget->rect().contains(pos);
        if (e->button() == Qt::LeftButton)
            m_clickFrom = nullptr;
        if (m_freezeDrag) {
            m_freezeDrag = false;
            m_freezeX = -1;
            viewport()->update();
            int cols = freezeCountAt(pos.x());
            if (cols != m_frozenCols) {
                bool cancel = false;
                emit BeforeUserFreeze(cols, cancel);
                if (!cancel) {
                    setFrozenCols(cols);
                    emit AfterUserFreeze();
                }
            }
            emit MouseUp(button, shift, x, y);
            return true;
        }
        if (m_resizeCol >= 0 || m_resizeRow >= 0) {
            const int row = m_resizeRow >= 0 ? m_resizeRow : -1;
            const int col = m_resizeCol >= 0 ? m_resizeCol : -1;
            const bool resized = m_resized;
            m_resizeCol = m_resizeRow = -1;
            m_resized = false;
            // The width (height) followed the drag already; the release only ends it.
            if (resized) {
                updateGeometries();
                emit AfterUserResize(row, col);
            }
            emit MouseUp(button, shift, x, y);
            return false;
        }
        if (onCells && m_blankPress) {
            m_blankPress = e->buttons() != Qt::NoButton;
            emit MouseUp(button, shift, x, y);
            if (click)
                emit Click();
            return true;
        }
        // A click on the current cell chooses it again before the owner hears of the click.
        if (onCells && e->button() == Qt::LeftButton)
            chooseByClick(pos);
        emit MouseUp(button, shift, x, y);
        if (click)
            emit Click();
        return false;
    }
    default:
        return false;
    }
}

void FlexGrid::sectionMovedByUser(int logical, int oldVisual, int newVisual, Qt::Orientation orientation) {
    if (m_restoringMove)
        return;
    m_clickFrom = nullptr;  // the release ends a move, no Click
    QHeaderView* header = orientation == Qt::Horizontal ? static_cast<QHeaderView*>(m_hHeader)
                                                        : static_cast<QHeaderView*>(m_vHeader);
    // The view keeps its sections in model order: the move happens in the model, or not at all.
    m_restoringMove = true;
    header->moveSection(newVisual, oldVisual);
    m_restoringMove = false;
    if (orientation == Qt::Horizontal) {
        const int col = logical + 1;
        int position = newVisual + 1;
        bool cancel = false;
        emit BeforeMoveColumn(col, position, cancel);
        if (cancel || position == col || position < 1 || position >= Cols())
            return;
        setColPosition(col, position);
        emit AfterMoveColumn(col, position);
        return;
    }
    if (m_dataSource)
        return;  // the rows of a bound grid follow their query
    const int row = logical + 1;
    int position = newVisual + 1;
    bool cancel = false;
    emit BeforeMoveRow(row, position, cancel);
    if (cancel || position == row || position < 1 || position >= Rows())
        return;
    setRowPosition(row, position);
    emit AfterMoveRow(row, position);
}

void FlexGrid::headerClicked(int logical) {
    // Only the captions sort, never the second fixed row.
    if (!(m_explorerBar & ExSort) || m_mouseRow == 1)
        return;
    const int col = logical + 1;
    int order = (m_sortCol == col && m_sortOrder == SortAscending) ? SortDescending : SortAscending;
    bool cancel = false;
    emit BeforeSort(col, order, cancel);
    if (cancel) {
        // The header's own indicator flip is put back.
        if (m_sortCol > 0)
            m_hHeader->setSortIndicator(m_sortCol - 1, m_sortOrder == SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
        else
            m_hHeader->setSortIndicatorShown(false);
        return;
    }
    m_sortCol = col;
    m_sortOrder = order;
    m_hHeader->setSortIndicatorShown(true);
    m_hHeader->setSortIndicator(logical, order == SortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    emit AfterSort(col, order);
}

// A press on a column's caption of a grid that does not sort by its header selects the whole
// column: Row the first data row, RowSel the last, Col and ColSel the pressed column (with
// Shift, Col stays and ColSel goes to it); a drag along the captions moves ColSel only. Only a
// grid that selects cells or columns, a range at a time, selects a column; the others move
// nothing, as a grid taking nothing lit (NoSelection) does.
void FlexGrid::captionPressed(int logical) {
    m_captionDrag = false;
    if ((m_explorerBar & ExSort) || (m_selectionMode != SelFree && m_selectionMode != SelByColumn)
        || !m_allowSelection || QAbstractItemView::selectionMode() == QAbstractItemView::NoSelection)
        return;
    const int col = logical + 1;
    if (col < 1 || col >= Cols() || Rows() <= FixedRows())
        return;
    const bool extends = m_captionShift && m_col >= 1 && m_col < Cols();
    selectEveryRow(extends ? m_col : col, col);
    m_captionDrag = m_col == (extends ? m_col : col) && m_row == FixedRows();
}

void FlexGrid::captionEntered(int logical) {
    const int col = logical + 1;
    if (!m_captionDrag || col < 1 || col >= Cols() || col == m_colSel)
        return;
    Select(m_row, m_col, Rows() - 1, col);
}

// A click on the fixed corner selects every cell (row): Row and Col the first, RowSel and
// ColSel the last, in every grid that selects a range.
void FlexGrid::cornerClicked() {
    if (!m_allowSelection || QAbstractItemView::selectionMode() == QAbstractItemView::NoSelection || Cols() <= 1
        || Rows() <= FixedRows())
        return;
    selectEveryRow(1, Cols() - 1);
}

// Rows first..last from the anchor (first, col) to (last, colSel), as the user's move: the
// owner may refuse it first and hears it chosen after; the rows stay scrolled where they are.
void FlexGrid::selectEveryRow(int col, int colSel) {
    const int first = FixedRows();
    if (!userMovesTo(first, col))
        return;
    inputBegins();
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);
    Select(first, col, Rows() - 1, colSel);
    setAutoScroll(scrolls);
    inputEnds();
}

void FlexGrid::setRowPosition(int row, int position) {
    if (m_dataSource || row < 1 || position < 1 || row >= Rows() || position >= Rows() || row == position)
        return;
    m_model->moveRow(row, position);
    const auto movedRow = [row, position](int r) {
        if (r == row)
            return position;
        if (row < position && r > row && r <= position)
            return r - 1;
        if (position < row && r >= position && r < row)
            return r + 1;
        return r;
    };
    if (!m_hiddenRows.isEmpty()) {
        // A hidden row stays hidden where it lands; the view is told row by row.
        QSet<int> hidden;
        for (int r : std::as_const(m_hiddenRows))
            hidden.insert(movedRow(r));
        m_hiddenRows = hidden;
        for (int r = qMin(row, position); r <= qMax(row, position); ++r)
            QTableView::setRowHidden(r - 1, viewHidesRow(r));
    }
    if (m_rowHeights.isEmpty())
        return;
    // A single row's height travels with it.
    QHash<int, int> moved;
    for (auto it = m_rowHeights.cbegin(); it != m_rowHeights.cend(); ++it)
        moved.insert(movedRow(it.key()), it.value());
    m_rowHeights = moved;
}

// ---------------------------------------------------------------- the user's choice

template <class Handler>
void FlexGrid::underInput(Handler&& handler) {
    inputBegins();
    handler();
    selectFromAnchor();
    inputEnds();
}

void FlexGrid::inputEnds() {
    if (--m_input > 0)
        return;
    m_input = 0;
    m_lastMovedCell = m_lastMovedRow = false;
    if (!m_choicePending || m_choosing)
        return;
    m_choicePending = false;
    const int row = m_row, col = m_col;
    m_lastMovedCell = row != m_choiceFromRow || col != m_choiceFromCol;
    m_lastMovedRow = row != m_choiceFromRow;
    if (!m_lastMovedCell || row < 1 || col < 1)
        return;
    const QScopedValueRollback<bool> choosing(m_choosing, true);
    const QScopedValueRollback<int> by(m_choiceButton, m_inputButton);
    emit CellChosen(row, col);
    if (m_lastMovedRow && m_row == row)
        emit RowChosen(row);
}

bool FlexGrid::viewportEvent(QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseMove)
        return QTableView::viewportEvent(event);
    auto* e = static_cast<QMouseEvent*>(event);
    const QPoint pos = e->position().toPoint();
    const int row = rowAt(pos.y()) + 1, col = columnAt(pos.x()) + 1;
    if (MouseInput::refused(viewport(), event)) {
        // Qt drops it: a press the grid does not take chooses nothing on its release.
        m_choosePressRow = m_choosePressCol = -1;
        return QTableView::viewportEvent(event);
    }
    bool handled = false;
    underInput([&] { handled = QTableView::viewportEvent(event); });
    if (e->button() == Qt::LeftButton && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
        // The press a click may end; a double click's second press is no click of its own.
        m_choosePressRow = type == QEvent::MouseButtonPress ? row : -1;
        m_choosePressCol = col;
        m_clickMovedCell = m_lastMovedCell;
        m_clickMovedRow = m_lastMovedRow;
    }
    return handled;
}

void FlexGrid::chooseByClick(const QPoint& pos) {
    const int row = rowAt(pos.y()) + 1, col = columnAt(pos.x()) + 1;
    const bool click = m_choosePressRow >= 1 && row == m_choosePressRow && col == m_choosePressCol;
    m_choosePressRow = m_choosePressCol = -1;
    if (!click || m_choosing)
        return;
    const QScopedValueRollback<bool> choosing(m_choosing, true);
    const QScopedValueRollback<int> by(m_choiceButton, 1);
    if (!m_clickMovedCell && row == m_row && col == m_col)
        emit CellChosen(row, col);
    if (!m_clickMovedRow && row == m_row)
        emit RowChosen(row);
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
    // Ctrl+C copies nothing and Ctrl+A selects nothing: the grid has no keys of its own for them
    // (a window that selects every row on Ctrl+A does it in its key handling, by Select).
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)) {
        event->accept();
        return;
    }
    noteSelectionInput(this, event);
    m_inputButton = 0;
    underInput([&] { QTableView::keyPressEvent(event); });
}

// ---------------------------------------------------------------- a selection the user extends

void FlexGrid::noteSelectionInput(const QObject* watched, const QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
        && type != QEvent::KeyPress)
        return;
    m_extend = Extend::None;
    m_extended = false;
    m_plainPress = Press::None;
    m_pressMoved = false;
    Qt::KeyboardModifiers modifiers;
    bool extends = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* e = static_cast<const QMouseEvent*>(event);
        modifiers = e->modifiers();
        extends = (modifiers & Qt::ShiftModifier) != 0;
        if (!extends && e->button() == Qt::RightButton && watched == viewport() && insideSelection(e->position().toPoint())) {
            // A right press inside a selection of several rows keeps it, the current cell too.
            m_extend = Extend::Hold;
            return;
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto* e = static_cast<const QMouseEvent*>(event);
        modifiers = e->modifiers();
        extends = (e->buttons() & Qt::LeftButton) != 0;
        break;
    }
    case QEvent::KeyPress: {
        const auto* e = static_cast<const QKeyEvent*>(event);
        modifiers = e->modifiers();
        switch (e->key()) {
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
        case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
            extends = (modifiers & Qt::ShiftModifier) != 0;
            break;
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
            return;  // a modifier alone leaves both ends: Shift and an arrow extend on
        default:
            break;
        }
        break;
    }
    default:
        return;
    }
    // A grid that takes one row at a time (AllowSelection off) moves Shift's keys and a drag
    // like the plain ones.
    if (!extends || !m_allowSelection) {
        if (event->type() == QEvent::MouseMove)
            return;
        currentBackToAnchor();
        // Every plain press on a cell or a row header ends the old selection, a press on the
        // anchor itself too (Qt's current index does not move then). A list box's Ctrl press
        // adds or takes away a row instead.
        if (type != QEvent::KeyPress && !(m_selectionMode == SelListBox && (modifiers & Qt::ControlModifier))) {
            const QPoint pos = static_cast<const QMouseEvent*>(event)->position().toPoint();
            if (watched == viewport() && rowAt(pos.y()) >= 0 && columnAt(pos.x()) >= 0)
                m_plainPress = Press::Cell;
            else if (watched == m_vHeader->viewport() && m_vHeader->logicalIndexAt(pos.y()) >= 0)
                m_plainPress = Press::RowHeader;
        }
        return;
    }
    if (watched == this || watched == viewport())
        m_extend = Extend::Cells;
    else if (watched == m_vHeader->viewport())
        m_extend = Extend::RowHeader;
    // Only a list box adds the range to the rows it has; any other grid draws it alone.
    m_extendAdds = (modifiers & Qt::ControlModifier) != 0 && m_selectionMode == SelListBox;
    // A Shift key moves the selection's end from where it stands (a right press inside the
    // selection, or a range selected by code, left Qt's current index elsewhere).
    if (type == QEvent::KeyPress)
        currentToMovingEnd();
}

void FlexGrid::currentBackToAnchor() {
    // After an extended selection Qt's current index stands at its moving end: a plain press
    // or key moves from the anchor, and a press on that end moves the current cell there.
    if (m_row < 1 || m_col < 1 || m_row >= Rows() || m_col >= Cols())
        return;
    const QModelIndex anchor = m_model->index(m_row - 1, m_col - 1);
    if (currentIndex() == anchor)
        return;
    const QScopedValueRollback<bool> back(m_toAnchor, true);
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false);  // the press lands where the pointer is
    selectionModel()->setCurrentIndex(anchor, QItemSelectionModel::NoUpdate);
    setAutoScroll(scrolls);
}

bool FlexGrid::insideSelection(const QPoint& pos) const {
    const int row = rowAt(pos.y()) + 1, col = columnAt(pos.x()) + 1;
    if (row < 1 || col < 1 || m_row == m_rowSel)
        return false;
    const bool rows = m_selectionMode == SelByRow || m_selectionMode == SelListBox;
    return row >= qMin(m_row, m_rowSel) && row <= qMax(m_row, m_rowSel)
           && (rows || (col >= qMin(m_col, m_colSel) && col <= qMax(m_col, m_colSel)));
}

bool FlexGrid::extendsFromAnchor(const QModelIndex& current) {
    if (m_toAnchor || (m_extend == Extend::Hold && m_input > 0))
        return true;
    // Only the user's input extends, and only from a current cell that stands.
    if (m_extend == Extend::None || m_input <= 0 || m_choosing || m_row < 1 || m_col < 1 || m_row >= Rows()
        || m_col >= Cols())
        return false;
    m_rowSel = current.row() + 1;
    m_colSel = current.column() + 1;
    m_extended = true;
    return true;
}

void FlexGrid::currentToMovingEnd() {
    if (m_rowSel < 1 || m_colSel < 1 || m_rowSel >= Rows() || m_colSel >= Cols() || m_row < 1 || m_col < 1)
        return;
    const QModelIndex end = m_model->index(m_rowSel - 1, m_colSel - 1);
    if (currentIndex() == end)
        return;
    const QScopedValueRollback<bool> back(m_toAnchor, true);
    selectionModel()->setCurrentIndex(end, QItemSelectionModel::NoUpdate);
}

void FlexGrid::selectFromAnchor() {
    const Extend extend = m_extend;
    const Press plainPress = m_plainPress;
    m_extend = Extend::None;
    m_plainPress = Press::None;
    if (m_row < 1 || m_col < 1 || m_row >= Rows() || m_col >= Cols())
        return;
    QItemSelectionModel::SelectionFlags rows;
    if (m_selectionMode == SelByRow || m_selectionMode == SelListBox)
        rows = QItemSelectionModel::Rows;
    else if (m_selectionMode == SelByColumn)
        rows = QItemSelectionModel::Columns;
    if (plainPress != Press::None) {
        // The press ended the old selection, highlight and RowSel alike, also on the anchor
        // itself, where Qt's current index did not move (a row header's press lights its whole
        // row itself). A range the owner selected meanwhile stands.
        if (!m_pressMoved) {
            m_rowSel = m_row;
            m_colSel = m_col;
        }
        const QModelIndex anchor = m_model->index(m_row - 1, m_col - 1);
        if (plainPress == Press::Cell && m_rowSel == m_row && m_colSel == m_col && currentIndex() == anchor
            && QAbstractItemView::selectionMode() != QAbstractItemView::NoSelection)
            selectionModel()->select(anchor, QItemSelectionModel::ClearAndSelect | rows);
        return;
    }
    // The highlight runs from the anchor, also where code moved the current cell since the
    // last plain press (Qt would extend from that press, a row header from its own last press).
    if (m_selectionMode == SelByColumn || !m_allowSelection
        || QAbstractItemView::selectionMode() == QAbstractItemView::NoSelection)
        return;
    QItemSelectionModel::SelectionFlags flags =
        m_extendAdds ? QItemSelectionModel::SelectCurrent : QItemSelectionModel::ClearAndSelect;
    if (extend == Extend::Cells && m_extended) {
        selectionModel()->select(QItemSelection(m_model->index(qMin(m_row, m_rowSel) - 1, qMin(m_col, m_colSel) - 1),
                                                m_model->index(qMax(m_row, m_rowSel) - 1, qMax(m_col, m_colSel) - 1)),
                                 flags | rows);
    } else if (extend == Extend::RowHeader) {
        if (!m_extended && m_mouseRow >= 1 && m_mouseRow < Rows())
            m_rowSel = m_mouseRow;
        selectionModel()->select(QItemSelection(m_model->index(qMin(m_row, m_rowSel) - 1, 0),
                                                m_model->index(qMax(m_row, m_rowSel) - 1, Cols() - 2)),
                                 flags | QItemSelectionModel::Rows);
    }
}
