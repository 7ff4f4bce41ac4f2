// Outline rows, rows added as one tabbed text and the list of selected rows.
#include "ui/grid/FlexGrid.h"

#include <QItemSelectionModel>
#include <type_traits>

#include "ui/grid/FlexHeaderView.h"

// Columns are filled from 1 on. Surplus parts are dropped and an empty part leaves its cell alone:
// with four columns, the parts a, empty, c, d put a in column 1 and c in column 3.
int FlexGrid::AddItem(const QString& tabbedText) {
    const int row = Rows();
    setRows(row + 1);
    const QStringList parts = tabbedText.split(QLatin1Char('\t'));
    const int cols = Cols();
    for (int i = 0; i < parts.size() && i + 1 < cols; ++i)
        if (!parts[i].isEmpty())
            m_model->setText(row, i + 1, parts[i]);
    return row;
}

bool FlexGrid::IsSubtotal(int row) const { return m_outline.value(row).node; }

void FlexGrid::setIsSubtotal(int row, bool node) {
    if (row < 1 || row >= Rows())
        return;
    m_outline[row].node = node;
    // A row that stops being a node loses its collapsed flag, so it starts open if it is made a
    // node again.
    if (!node)
        m_outline[row].collapsed = false;
    applyOutline();
}

int FlexGrid::RowOutlineLevel(int row) const { return m_outline.value(row).level; }

void FlexGrid::setRowOutlineLevel(int row, int level) {
    if (row < 1 || row >= Rows())
        return;
    m_outline[row].level = qMax(0, level);
    if (!m_foldedRows.isEmpty() || m_outline.value(row).collapsed)
        applyOutline();
}

bool FlexGrid::IsCollapsed(int row) const { return m_outline.value(row).collapsed; }

void FlexGrid::setIsCollapsed(int row, bool collapsed) {
    if (row < 1 || row >= Rows() || !m_outline.value(row).node || m_outline[row].collapsed == collapsed)
        return;
    m_outline[row].collapsed = collapsed;
    applyOutline();
}

// The group runs up to the next row at the node's own level or a lower number: levels 0, 1, 1, 0
// in rows 1 to 4 give 3 for row 1. A node with nothing deeper below it returns its own row, a row
// that is no node -1.
int FlexGrid::LastRowOfGroup(int row) const {
    const auto it = m_outline.constFind(row);
    if (row < 1 || row >= Rows() || it == m_outline.cend() || !it->node)
        return -1;
    const int level = it->level;
    int last = row;
    for (int r = row + 1; r < Rows(); ++r) {
        const Outline o = m_outline.value(r);
        if (o.level <= level)
            break;
        last = r;
    }
    return last;
}

void FlexGrid::applyOutline() {
    // Walk the rows once, keeping the level below which rows are folded away.
    QSet<int> folded;
    int foldAbove = -1; // rows deeper than this level are folded; -1 none
    for (int r = 1; r < Rows(); ++r) {
        const auto it = m_outline.constFind(r);
        const Outline o = it == m_outline.cend() ? Outline() : *it;
        if (foldAbove >= 0 && o.level > foldAbove) {
            folded.insert(r);
            // A collapsed node inside a folded group is passed over but keeps its flag, so its own
            // rows stay folded when the outer group opens.
            continue;
        }
        // The row that ends one fold may start the next. With levels 0, 1, 1, 0 and row 1
        // collapsed, rows 2 and 3 are folded and row 4 is looked at afresh.
        foldAbove = -1;
        if (o.node && o.collapsed)
            foldAbove = o.level;
    }
    if (folded == m_foldedRows)
        return;
    // Rows that leave the folded set must be updated too, hence the union: going from {2, 3} to
    // {3, 4} updates rows 2, 3 and 4.
    QSet<int> changed = folded;
    changed.unite(m_foldedRows);
    m_foldedRows = std::move(folded);
    for (int r : std::as_const(changed))
        QTableView::setRowHidden(r - 1, viewHidesRow(r));
}

QList<int> FlexGrid::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows << i.row() + 1;
    if (rows.isEmpty()) {
        // A selection of cells rather than whole rows: every row it touches.
        QSet<int> seen;
        for (const QModelIndex& i : selectionModel()->selectedIndexes())
            if (!seen.contains(i.row() + 1)) {
                seen.insert(i.row() + 1);
                rows << i.row() + 1;
            }
    }
    // The selection model promises no row order, so the list is sorted to run from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// ---- group header rows of a sorted list

void FlexGrid::Subtotal(int function, int groupOn, int backColor, int foreColor, bool fontBold) {
    if (m_dataSource || Rows() <= 1)
        return;
    const int rows = Rows();
    // Maps old row to new row. Both branches fill it for every row from 1 up, and the model and
    // the per-row containers are then moved by this one mapping.
    QHash<int, int> newRow;
    QList<int> nodes;        // the node rows at their new places
    QStringList captions;
    int removed = 0;
    if (function == STClear) {
        // Node rows go to the end and are cut off there.
        int next = 1;
        QList<int> old;
        for (int r = 1; r < rows; ++r) {
            if (m_outline.value(r).node)
                old << r;
            else
                newRow.insert(r, next++);
        }
        // With nodes in rows 1 and 4 of five, rows 2, 3 and 5 become 1, 2 and 3, and the nodes
        // become 4 and 5.
        for (int r : std::as_const(old))
            newRow.insert(r, next++);
        removed = int(old.size());
    } else {
        if (groupOn < 1 || groupOn >= Cols())
            return;
        // One node row above each run of equal texts: the new rows appended first
        // move to their places with everything else in one step.
        int inserted = 0;
        QString previous;
        for (int r = 1; r < rows; ++r) {
            // A node that is already there moves down only by the nodes inserted above it; its
            // text is not compared.
            if (m_outline.value(r).node) {
                newRow.insert(r, r + inserted);
                continue;
            }
            const QString text = TextMatrix(r, groupOn);
            // A run also starts right after an existing node, even if the text equals that of the
            // last ordinary row.
            if (r == 1 || text != previous || (r > 1 && m_outline.value(r - 1).node)) {
                nodes << r + inserted;
                captions << text;
                ++inserted;
            }
            previous = text;
            newRow.insert(r, r + inserted);
        }
        // Texts A, A, B in rows 1 to 3 give nodes at 1 and 4: the old rows go to 2, 3 and 5, the
        // appended rows 4 and 5 to 1 and 4.
        setRows(rows + inserted);
        for (int i = 0; i < inserted; ++i)
            newRow.insert(rows + i, nodes[i]);
    }
    const bool wasCleared = function == STClear;
    // Spans are tied to view positions and would not follow the permuted rows; applyMerges sets
    // them again at the end.
    clearSpans();
    m_model->permuteRows(newRow);
    // Renumbers a set of rows or a container keyed by row. A row without a mapping keeps its
    // number.
    const auto moved = [&](const auto& set) {
        std::remove_cvref_t<decltype(set)> out;
        for (auto it = set.cbegin(); it != set.cend(); ++it) {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(set)>, QSet<int>>)
                out.insert(newRow.value(*it, *it));
            else
                out.insert(newRow.value(it.key(), it.key()), it.value());
        }
        return out;
    };
    m_hiddenRows = moved(m_hiddenRows);
    m_rowHeights = moved(m_rowHeights);
    if (wasCleared) {
        m_outline.clear();
    } else {
        m_outline = moved(m_outline);
        for (int r = 1; r < Rows(); ++r)
            if (!m_outline.value(r).node)
                m_outline[r].level = 1;
        for (int i = 0; i < nodes.size(); ++i) {
            const int r = nodes[i];
            m_outline[r] = Outline{0, true, false};
            // The caption goes into column 1 because the span set by applyMerges starts there and
            // shows that cell's text.
            m_model->setText(r, 1, captions[i]);
            if (groupOn != 1)
                m_model->setText(r, groupOn, captions[i]);
            for (int c = 1; c < Cols(); ++c) {
                FlexGridModel::Cell& cell = m_model->cell(r, c);
                if (backColor != -1)
                    cell.backColor = backColor;
                if (foreColor != -1)
                    cell.foreColor = foreColor;
                cell.bold = fontBold;
            }
        }
    }
    // This must follow the permutation, which has put the old nodes last; cutting earlier would
    // drop ordinary rows.
    if (removed > 0)
        setRows(rows - removed);
    // The view learns the rows' new heights and hidden state in one pass.
    {
        // The old fold numbers do not fit the new order. Each row's hidden state is set here
        // because applyOutline touches only rows whose folding changes.
        m_foldedRows.clear();
        for (int r = 1; r < Rows(); ++r) {
            QTableView::setRowHidden(r - 1, viewHidesRow(r));
            const auto h = m_rowHeights.constFind(r);
            if (h != m_rowHeights.cend())
                QTableView::setRowHeight(r - 1, qMax(1, toPx(*h)));
        }
        applyOutline();
    }
    applyMerges();
    if (!wasCleared && !nodes.isEmpty())
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(Rows() - 2, Cols() - 2));
}

bool FlexGrid::IsMergedRow(int row) const {
    return row >= 1 && row < Rows() && Cols() > 2 && columnSpan(row - 1, 0) > 1;
}

void FlexGrid::applyMerges() {
    if (Cols() <= 2)
        return;
    // Entries past the last row are skipped. The span covers every view column, four when Cols()
    // is 5.
    for (auto it = m_outline.cbegin(); it != m_outline.cend(); ++it)
        if (it->node && it.key() < Rows())
            setSpan(it.key() - 1, 0, 1, Cols() - 1);
}

void FlexGrid::setOutlineBar(int mode) {
    m_outlineBar = mode;
    m_vHeader->viewport()->update();
}

QRect FlexGrid::outlineBox(int row) const {
    if (m_outlineBar == 0 || row < 1 || row >= Rows() || !m_outline.value(row).node)
        return {};
    const int top = m_vHeader->sectionViewportPosition(row - 1);
    const int height = m_vHeader->sectionSize(row - 1);
    const int side = 9;
    // In a header 20 wide, a section 21 high at 40 gets its box at x 5, y 46. The lower bound of 1
    // holds the left edge inside a header narrower than the box.
    return {qMax(1, (m_vHeader->width() - side) / 2), top + (height - side) / 2, side, side};
}

bool FlexGrid::userMovesTo(int row, int col) {
    // A selection the user extends moves RowSel, not the current cell: nothing to ask.
    if (row < 1 || col < 1 || (row == m_row && col == m_col) || m_extend != Extend::None)
        return true;
    // The answer is read as soon as emit returns, so a slot that wants to refuse the move must be
    // connected directly.
    bool cancel = false;
    emit BeforeRowColChange(m_row, m_col, row, col, cancel);
    return !cancel;
}
