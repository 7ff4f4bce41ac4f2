// Outline rows, rows added as one tabbed text and the list of selected rows.
#include "ui/grid/FlexGrid.h"

#include <QItemSelectionModel>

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
            continue;
        }
        foldAbove = -1;
        if (o.node && o.collapsed)
            foldAbove = o.level;
    }
    if (folded == m_foldedRows)
        return;
    QSet<int> changed = folded;
    changed.unite(m_foldedRows);
    m_foldedRows = std::move(folded);
    for (int r : std::as_const(changed))
        QTableView::setRowHidden(r - 1, m_foldedRows.contains(r) || m_hiddenRows.contains(r));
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
    std::sort(rows.begin(), rows.end());
    return rows;
}
