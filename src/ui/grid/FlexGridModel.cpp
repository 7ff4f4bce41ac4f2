/*
 * Presents a grid whose row 0 and column 0 are headers as a Qt table model: model index (r, c) is
 * grid cell (r + 1, c + 1), and the header row and column go out through headerData. Texts come
 * from the source's records for columns bound to a field, and otherwise from each column's own
 * list, which may be shorter than the grid. Attributes such as colours and check states lie in
 * sparse records per column, with one fill record standing for a run of rows that have none of
 * their own. Setters report through cellChanged and headerChanged, whose notices holdNotices can
 * gather into one. Sorting and moving rows must carry texts, records and Qt's persistent indexes
 * along together.
 */
#include "ui/grid/FlexGridModel.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <cmath>

#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "ui/grid/GridColor.h"

namespace {

// Data type codes that hold numbers (general alignment puts them right).
bool numericType(int type) {
    switch (type) {
    case 2: case 3: case 4: case 5: case 6: case 14: case 17: case 20: return true;
    default: return false;
    }
}

bool numberText(const QString& text, double* out = nullptr) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok && std::isfinite(d)) {
        if (out)
            *out = d;
        return true;
    }
    return false;
}

// -1 stands for no colour set and gives an invalid QColor.
QColor colorOf(int value) { return value == -1 ? QColor() : GridColor::toQColor(value); }

// Lies outside the codes 0 to 8 that qtAlignment maps, so effectiveAlignment and headerData turn
// it into a real code first.
constexpr int kGeneral = 9;
constexpr int kBoolean = 11;  // FlexGrid::DTBoolean

// A Boolean value as a cell holds it: true is "True" or any number but 0, false "False",
// 0 or nothing.
bool booleanOn(const QString& raw) {
    const QString t = raw.trimmed();
    double d = 0;
    return t.compare(u"True", Qt::CaseInsensitive) == 0 || (numberText(t, &d) && d != 0);
}

} // namespace

// Column 0, the row header, exists from the start. setGridCols and setColumns keep it, so
// m_cols[0] can be read without a check.
FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) { m_cols.append(Column{}); }

// The code counts down the vertical positions first, then across: code / 3 picks the horizontal
// part and code % 3 the vertical. Code 7 gives 7 / 3 = 2, right, and 7 % 3 = 1, centred
// vertically. A code out of range falls back to what code 1 gives.
Qt::Alignment FlexGridModel::qtAlignment(int code) {
    if (code < 0 || code > 8)
        return Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[code / 3] | v[code % 3];
}

// The old source is disconnected first, or its later resets would still rebuild this grid's
// columns. The closing sourceReset takes over the fields the new source has already, without
// waiting for its next reset.
void FlexGridModel::setSource(ldb::RecordsetModel* source) {
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &QAbstractItemModel::modelReset, this, &FlexGridModel::sourceReset);
    sourceReset();
}

QStringList FlexGridModel::sourceFields() const {
    QStringList out;
    if (m_source)
        for (int i = 0; i < m_source->columnCount(); ++i)
            out << m_source->headerData(i, Qt::Horizontal).toString();
    return out;
}

// m_sourceOrder[i] is the source row shown in grid row i + 1. The list is empty until a sort, and
// then grid row and source row differ just by the header row.
int FlexGridModel::sourceRow(int gridRow) const {
    const int i = gridRow - 1;
    return i >= 0 && i < m_sourceOrder.size() ? m_sourceOrder.at(i) : i;
}

// The reverse of sourceRow, by a linear search. With the order {2, 0, 1}, source row 2 is found at
// position 0 and so lies in grid row 1; a source row not in the order gives -1.
int FlexGridModel::gridRowOfSource(int sourceRow) const {
    if (m_sourceOrder.isEmpty())
        return sourceRow + 1;
    const qsizetype i = m_sourceOrder.indexOf(sourceRow);
    return i < 0 ? -1 : int(i) + 1;
}

// The sort order is dropped first because its row numbers refer to the records before the reset.
void FlexGridModel::sourceReset() {
    m_sourceOrder.clear();
    if (!m_source)
        return;
    // A bound grid takes its columns from the source's fields.
    QList<Column> cols;
    for (const QString& f : sourceFields()) {
        Column c;
        c.key = c.caption = f;
        cols.append(c);
    }
    setColumns(cols);
}

// Matches each column's key to a field name, case-sensitively. -1 marks a column whose texts the
// grid keeps itself, which text, setData and flags all rely on. It must run again whenever the
// columns or the source's fields change.
void FlexGridModel::bindColumns() {
    const QStringList fields = sourceFields();
    for (int c = 1; c < m_cols.size(); ++c)
        m_cols[c].sourceField = m_source ? int(fields.indexOf(m_cols[c].key)) : -1;
}

// With a source the row count follows its records plus the header row, and m_rows plays no part.
int FlexGridModel::gridRows() const { return m_source ? 1 + m_source->rowCount() : m_rows; }

void FlexGridModel::setGridRows(int rows) {
    if (m_source)
        return;
    rows = qMax(1, rows);
    if (rows == m_rows)
        return;
    if (rows > m_rows) {
        // Model rows are one less than grid rows: growing from 3 to 5 rows announces model rows 2
        // to 3. The text lists need not grow, since text gives an empty string past their end.
        beginInsertRows({}, m_rows - 1, rows - 2);
        m_rows = rows;
        endInsertRows();
        return;
    }
    // Texts, records and the fill are all cut to the new count, or rows added later would come up
    // with the contents of the removed ones.
    beginRemoveRows({}, rows - 1, m_rows - 2);
    for (Column& c : m_cols) {
        if (c.texts.size() > rows)
            c.texts.resize(rows);
        for (auto it = c.cells.begin(); it != c.cells.end();)
            it = it.key() >= rows ? c.cells.erase(it) : std::next(it);
        c.fillRows = std::min(c.fillRows, rows);
    }
    m_rows = rows;
    endRemoveRows();
}

// Works on the grid's count with column 0 included, so the smallest grid is the row header alone.
// Growing from 2 to 4 columns announces model columns 1 to 2.
void FlexGridModel::setGridCols(int cols) {
    cols = qMax(1, cols);
    if (cols == m_cols.size())
        return;
    if (cols > m_cols.size()) {
        beginInsertColumns({}, int(m_cols.size()) - 1, cols - 2);
        while (m_cols.size() < cols)
            m_cols.append(Column{});
        endInsertColumns();
        return;
    }
    beginRemoveColumns({}, cols - 1, int(m_cols.size()) - 2);
    while (m_cols.size() > cols)
        m_cols.removeLast();
    endRemoveColumns();
}

// Replaces every column but the row header. The combo entries are built anew from each comboList,
// so a caller need fill in just that text. All of it happens inside the reset, so views do not
// read half-bound columns.
void FlexGridModel::setColumns(const QList<Column>& columns) {
    beginResetModel();
    m_cols.resize(1);
    m_cols += columns;
    bindColumns();
    for (int c = 1; c < m_cols.size(); ++c)
        setComboList(c, m_cols[c].comboList);
    endResetModel();
}

void FlexGridModel::moveColumn(int from, int to) {
    if (from < 1 || from >= m_cols.size() || to < 1 || to >= m_cols.size() || from == to)
        return;
    // Qt's destination is the column before which the moved one lands.
    beginMoveColumns({}, from - 1, from - 1, {}, to > from ? to : to - 1);
    // QList::move takes the final position, unlike Qt's destination above. Moving column 1 to 3
    // announces destination 3, while the list gets index 3 of a list that still counts column 0.
    m_cols.move(from, to);
    endMoveColumns();
}

// A bound grid refuses, as its rows stand in the order of the source's records. The fill is spread
// before anything moves, because it can describe just an unbroken run from row 1.
void FlexGridModel::moveRow(int from, int to) {
    if (m_source || from < 1 || from >= m_rows || to < 1 || to >= m_rows || from == to)
        return;
    beginMoveRows({}, from - 1, from - 1, {}, to > from ? to : to - 1);
    const int low = std::min(from, to), high = std::max(from, to);
    for (Column& c : m_cols) {
        spreadFill(c);
        // A list that ends at or before the lower row holds no text in the moved range, so there
        // is nothing to shift. One that ends inside the range is grown first, or the rotation
        // would run past its end.
        if (c.texts.size() > low) {
            if (c.texts.size() <= high)
                c.texts.resize(high + 1);
            const auto at = c.texts.begin();
            // Moving row 2 to 4 rotates rows 2 to 4 so that 3 and 4 slide up one and the old row 2
            // lands at 4. The other branch does the same downwards.
            if (from < to)
                std::rotate(at + from, at + from + 1, at + to + 1);
            else
                std::rotate(at + to, at + from, at + from + 1);
        }
        if (c.cells.isEmpty())
            continue;
        // Renumbered into a second hash, since changing keys in place could overwrite a record not
        // yet moved. For a move from 2 to 4 the keys go 2 to 4, 3 to 2 and 4 to 3.
        QHash<int, Cell> moved;
        for (auto it = c.cells.cbegin(); it != c.cells.cend(); ++it) {
            int r = it.key();
            if (r == from)
                r = to;
            else if (from < to && r > from && r <= to)
                --r;
            else if (to < from && r >= to && r < from)
                ++r;
            moved.insert(r, it.value());
        }
        c.cells = std::move(moved);
    }
    endMoveRows();
}

// Sorts the rows from firstRow on by the stored text, not the formatted one, and returns the new
// row of each old row so that a caller can carry its own row numbers along. The result is empty
// when the column does not exist or there are fewer than two rows to sort.
QHash<int, int> FlexGridModel::sortRows(int col, bool descending, int firstRow) {
    const int rows = gridRows();
    if (col < 0 || col >= m_cols.size() || rows <= firstRow + 1)
        return {};
    // Each text is read and parsed once here, not at every comparison.
    struct Key { int row; QString text; std::optional<double> number; };
    QList<Key> keys;
    for (int r = firstRow; r < rows; ++r) {
        const QString t = text(r, col);
        keys.append({r, t, t.isEmpty() ? std::nullopt : VbConvert::parseNumber(t)});
    }
    // Two numbers compare by value, so "9" comes before "10"; if either is no number, both compare
    // as text without regard to case.
    const auto less = [](const Key& a, const Key& b) {
        if (a.number && b.number)
            return *a.number < *b.number;
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    };
    // Descending swaps the arguments instead of reversing the result, so rows with equal keys keep
    // their present order in both directions.
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const Key& a, const Key& b) { return descending ? less(b, a) : less(a, b); });
    QHash<int, int> newRow;
    for (int i = 0; i < keys.size(); ++i)
        newRow.insert(keys[i].row, i + firstRow);
    emit layoutAboutToBeChanged();
    if (m_source) {
        // The loaded records take their new rows until the source is refreshed.
        QList<int> order(rows - 1);
        // sourceRow still reads the previous order in this loop, so a second sort builds on the
        // first. The new order must therefore be collected apart and put in place afterwards.
        for (int r = 1; r < rows; ++r)
            order[newRow.value(r, r) - 1] = sourceRow(r);
        m_sourceOrder = std::move(order);
    }
    moveCells(newRow);
    // Read after layoutAboutToBeChanged, since views may create persistent indexes in answer to
    // it. They must be remapped before layoutChanged, or selection and current cell would stay at
    // the old row numbers. The + 1 and - 1 convert between model and grid rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& i : before)
        after << index(newRow.value(i.row() + 1, i.row() + 1) - 1, i.column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
    return newRow;
}

// Gives every row that the fill stands for a record of its own and then ends the fill. This is
// needed before rows change places, and costs one record per row.
void FlexGridModel::spreadFill(Column& c) {
    if (c.fillRows == 0)
        return;
    for (int r = 1; r < c.fillRows; ++r)
        if (!c.cells.contains(r))
            c.cells.insert(r, c.fill);
    c.fillRows = 0;
    c.fill = Cell{};
}

// newRow maps old grid rows to new ones, and a row it does not list stays put. Each row needs a
// target of its own: two rows sent to the same place would leave one text and one record.
void FlexGridModel::moveCells(const QHash<int, int>& newRow) {
    for (Column& c : m_cols) {
        spreadFill(c);
        if (!c.texts.isEmpty()) {
            qsizetype size = c.texts.size();
            // Finds the room needed before anything moves, counting rows with a text alone: a list
            // of 3 whose row 2 moves to 5 becomes 6 long.
            for (auto it = newRow.cbegin(); it != newRow.cend(); ++it)
                if (it.key() >= 0 && it.key() < c.texts.size() && !c.texts[it.key()].isEmpty())
                    size = std::max(size, qsizetype(it.value()) + 1);
            QList<QString> moved(size);
            for (qsizetype r = 0; r < c.texts.size(); ++r) {
                QString& t = c.texts[r];
                if (!t.isEmpty()) {
                    const int to = newRow.value(int(r), int(r));
                    // A negative target drops the text.
                    if (to >= 0)
                        moved[to] = std::move(t);
                }
            }
            c.texts = std::move(moved);
        }
        if (c.cells.isEmpty())
            continue;
        QHash<int, Cell> moved;
        moved.reserve(c.cells.size());
        for (auto it = c.cells.cbegin(); it != c.cells.cend(); ++it)
            moved.insert(newRow.value(it.key(), it.key()), it.value());
        c.cells = std::move(moved);
    }
}

// Compares case-sensitively and gives the first match, or -1.
int FlexGridModel::columnIndex(const QString& key) const {
    for (int c = 0; c < m_cols.size(); ++c)
        if (m_cols[c].key == key)
            return c;
    return -1;
}

// The caption comes first, then the bound field, then the column's own text. The corner cell (0,
// 0) has no caption and reads from column 0's list.
QString FlexGridModel::text(int row, int col) const {
    if (col < 0 || col >= m_cols.size())
        return {};
    const Column& c = m_cols[col];
    if (row == 0 && col > 0)
        return c.caption;
    if (m_source && row > 0 && c.sourceField >= 0)
        return m_source->data(m_source->index(sourceRow(row), c.sourceField)).toString();
    return row >= 0 && row < c.texts.size() ? c.texts.at(row) : QString();
}

// Does not change the number of rows. A header text goes into the caption, but the corner cell is
// stored in column 0's list, and cellChanged sends no notice for it.
void FlexGridModel::setText(int row, int col, const QString& text) {
    if (col < 0 || col >= m_cols.size() || row < 0)
        return;
    if (row == 0 && col > 0) {
        m_cols[col].caption = text;
        headerChanged(Qt::Horizontal, col - 1, col - 1);
        return;
    }
    QList<QString>& texts = m_cols[col].texts;
    // An empty text past the end is what those rows hold already.
    if (row < texts.size() || !text.isEmpty()) {
        if (row >= texts.size())
            texts.resize(row + 1);
        texts[row] = text;
    }
    cellChanged(row, col);
}

// Writes a block of rows with one notice instead of one per cell. Each list starts at column 0,
// the row header; a shorter list leaves the remaining columns as they were, and rows past the
// grid's end are ignored.
void FlexGridModel::setRowTexts(int firstRow, const std::vector<QStringList>& rows) {
    if (firstRow < 1 || m_source)
        return;
    const int cols = int(m_cols.size());
    int last = firstRow - 1;
    // Each column's texts grow once, to the block's last row.
    const int end = int(std::min<qsizetype>(m_rows, firstRow + qsizetype(rows.size())));
    for (Column& c : m_cols)
        if (c.texts.size() < end)
            c.texts.resize(end);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = firstRow + int(i);
        if (row >= m_rows)
            break;
        const QStringList& texts = rows[i];
        const int n = std::min(cols, int(texts.size()));
        for (int c = 0; c < n; ++c)
            m_cols[c].texts[row] = texts[c];
        last = row;
    }
    if (last < firstRow)
        return;
    if (m_holding) {
        m_heldCells = m_heldRowHeader = true;
        return;
    }
    if (cols > 1)
        emit dataChanged(index(firstRow - 1, 0), index(last - 1, cols - 2));
    emit headerDataChanged(Qt::Vertical, firstRow - 1, last - 1);
}

// Sets the check state and text of all rows below the header. One fill record stands for the rows
// without their own, so a long list needs no record per row.
void FlexGridModel::setColumnChecks(int col, int checked, const QString& text) {
    const int rows = gridRows();
    if (col < 0 || col >= m_cols.size() || rows <= 1)
        return;
    Column& c = m_cols[col];
    // Rows past the list's end that the fill stood for keep what they had.
    for (int r = rows; r < c.fillRows; ++r)
        if (!c.cells.contains(r))
            c.cells.insert(r, c.fill);
    // Rows with a record keep its other attributes; every other row is a fresh record
    // with the state, which the fill stands for.
    for (auto it = c.cells.begin(); it != c.cells.end(); ++it)
        if (it.key() >= 1 && it.key() < rows)
            it->checked = checked;
    c.fill = Cell{};
    c.fill.checked = checked;
    c.fillRows = rows;
    // As setText: an empty text past the end is what those rows hold already.
    if (!text.isEmpty() && c.texts.size() < rows)
        c.texts.resize(rows);
    // Stops at the shorter of the two, since with an empty text the list may not reach the last
    // row; texts past the grid's end are left alone.
    const int filled = int(std::min<qsizetype>(rows, c.texts.size()));
    for (int r = 1; r < filled; ++r)
        c.texts[r] = text;
    if (col == 0)
        headerChanged(Qt::Vertical, 0, rows - 2);
    else if (m_holding)
        m_heldCells = true;
    else
        emit dataChanged(index(0, col - 1), index(rows - 2, col - 1));
}

// Turns a grid position into the notice Qt expects: dataChanged for a cell, headerDataChanged for
// a row or column header. Positions outside the cells must not reach index(), which would give an
// invalid index.
void FlexGridModel::cellChanged(int row, int col) {
    if (row > 0 && col > 0 && row < gridRows() && col < m_cols.size()) {
        if (m_holding)
            m_heldCells = true;
        else
            emit dataChanged(index(row - 1, col - 1), index(row - 1, col - 1));
    } else if (col == 0 && row > 0) {
        headerChanged(Qt::Vertical, row - 1, row - 1);
    } else if (row == 0 && col > 0 && col < m_cols.size()) {
        headerChanged(Qt::Horizontal, col - 1, col - 1);
    }
}

void FlexGridModel::headerChanged(Qt::Orientation orientation, int first, int last) {
    if (m_holding) {
        (orientation == Qt::Horizontal ? m_heldColumnHeader : m_heldRowHeader) = true;
        return;
    }
    emit headerDataChanged(orientation, first, last);
}

// Holds do not nest: a second hold changes nothing, and the first release sends everything.
// Inserting, removing, moving and resetting are announced at once even during a hold.
void FlexGridModel::holdNotices(bool hold) {
    if (hold == m_holding)
        return;
    m_holding = hold;
    if (hold)
        return;
    // The flags say what kind of thing changed but not where, so the whole area is reported,
    // measured by the counts at release.
    const int rows = gridRows() - 1, cols = gridCols() - 1;
    if (m_heldCells && rows > 0 && cols > 0)
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1));
    if (m_heldColumnHeader && cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    if (m_heldRowHeader && rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, rows - 1);
    m_heldCells = m_heldColumnHeader = m_heldRowHeader = false;
}

// Returns the record for writing and creates it if need be; col must be valid. The reference
// should not be kept past another insertion, which may regrow the hash. The caller sends the
// notice itself, as setData does with cellChanged.
FlexGridModel::Cell& FlexGridModel::cell(int row, int col) {
    Column& c = m_cols[col];
    QHash<int, Cell>& cells = c.cells;
    if (row >= 1 && row < c.fillRows) {
        // A row the fill stands for: its own record starts as the fill.
        auto it = cells.find(row);
        if (it == cells.end())
            it = cells.insert(row, c.fill);
        return *it;
    }
    // A check column's cells are usually set on every row in one go: room for all of
    // them at the first, so marking a long list does not regrow the table step by step.
    if (cells.isEmpty() && c.fillRows == 0 && isCheckColumn(col))
        cells.reserve(gridRows());
    return cells[row];
}

// The reading counterpart of cell: it creates nothing, so painting does not fill the hash. The
// result may be the shared fill, and null means the row has no attributes set.
const FlexGridModel::Cell* FlexGridModel::findCell(int row, int col) const {
    if (col < 0 || col >= m_cols.size())
        return nullptr;
    const Column& c = m_cols[col];
    const auto it = c.cells.constFind(row);
    if (it != c.cells.cend())
        return &*it;
    return row >= 1 && row < c.fillRows ? &c.fill : nullptr;
}

// Reports the column headers and all cells at once, and is not held back by holdNotices.
void FlexGridModel::columnsChanged() {
    if (m_cols.size() > 1)
        emit headerDataChanged(Qt::Horizontal, 0, int(m_cols.size()) - 2);
    if (gridRows() > 1 && m_cols.size() > 1)
        emit dataChanged(index(0, 0), index(gridRows() - 2, int(m_cols.size()) - 2));
}

// Keeps the list as given and splits it into entries. One entry with '#' is enough to make
// formatted translate values for the whole column.
void FlexGridModel::setComboList(int col, const QString& list) {
    Column& c = m_cols[col];
    c.comboList = list;
    c.combo.clear();
    c.comboHasValues = false;
    if (list.isEmpty())
        return;
    // A leading '|' marks an editable list; "..." a button: neither lists entries.
    if (list == u"...")
        return;
    const QString body = list.startsWith(u'|') ? list.mid(1) : list;
    for (const QString& entry : body.split(u'|')) {
        ComboEntry e;
        // "#10;Ten" has its ';' at 3, so the value is the 2 characters "10" and the text is "Ten".
        // "#10" without a ';' uses "10" for both.
        if (entry.startsWith(u'#')) {
            const qsizetype semi = entry.indexOf(u';');
            e.value = semi < 0 ? entry.mid(1) : entry.mid(1, semi - 1);
            e.text = semi < 0 ? e.value : entry.mid(semi + 1);
            c.comboHasValues = true;
        } else {
            e.value = e.text = entry;
        }
        c.combo.append(e);
    }
}

// Tries the code list first, then the Boolean texts, then the number format; a text that none of
// them fits is shown as it is.
QString FlexGridModel::formatted(const Column& c, const QString& raw) const {
    if (c.comboHasValues) {
        for (const ComboEntry& e : c.combo)
            if (e.value == raw)
                return e.text;
        // A second pass by number, so that a stored "1.0" still finds the entry with the value
        // "1".
        double a = 0, b = 0;
        if (numberText(raw, &a))
            for (const ComboEntry& e : c.combo)
                if (numberText(e.value, &b) && a == b)
                    return e.text;
        return raw;
    }
    if (c.format.isEmpty())
        return raw;
    if (c.dataType == kBoolean) {
        // A Boolean column's format names its true and false texts ("■;□").
        const qsizetype split = c.format.indexOf(u';');
        // The first text is for true, the second for false. The format ";" gives an empty text
        // either way, which leaves a check box standing alone.
        if (split >= 0)
            return booleanOn(raw) ? c.format.left(split) : c.format.mid(split + 1);
    }
    double d = 0;
    if (!numberText(raw, &d))
        return raw;
    // Money columns store -1 for an amount never entered (a fee, a parking charge):
    // that is an empty cell, not "-¥1", in every list.
    if (d == -1 && c.format.compare(u"Currency", Qt::CaseInsensitive) == 0)
        return QString();
    return VbFormat::Format(d, c.format);
}

QString FlexGridModel::displayText(int row, int col) const {
    if (col < 0 || col >= m_cols.size())
        return {};
    if (row == 0)
        return text(row, col);
    if (showsFieldAsCheck(col))
        return {};
    return formatted(m_cols[col], text(row, col));
}

// Both must hold: the column's type is 0 or one of the number types, and this cell's text parses.
// A text in a number column is thus not numeric.
bool FlexGridModel::isNumeric(int row, int col) const {
    if (col < 0 || col >= m_cols.size())
        return false;
    const int type = m_cols[col].dataType;
    if (type != 0 && !numericType(type))
        return false;
    return numberText(text(row, col));
}

// The cell's own code wins over its column's. A general or out-of-range code becomes 7 for a
// number, right, and 1 otherwise, left. col must be valid.
int FlexGridModel::effectiveAlignment(int row, int col) const {
    const Cell* cell = findCell(row, col);
    int code = cell && cell->alignment >= 0 ? cell->alignment : m_cols[col].alignment;
    if (code == kGeneral || code < 0 || code > 8)
        code = isNumeric(row, col) ? 7 : 1;
    return code;
}

// A valid parent gives 0, as cells of a table have no children.
int FlexGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : gridRows() - 1; }
int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : gridCols() - 1; }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row() + 1, col = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return displayText(row, col);
    case Qt::EditRole:
        return text(row, col);
    case Qt::TextAlignmentRole:
        return int(qtAlignment(effectiveAlignment(row, col)));
    case Qt::BackgroundRole: {
        const Cell* c = findCell(row, col);
        // An empty variant leaves the colour to the view.
        if (c && c->backColor != -1)
            return colorOf(c->backColor);
        return {};
    }
    case Qt::ForegroundRole: {
        const Cell* c = findCell(row, col);
        if (c && c->foreColor != -1)
            return colorOf(c->foreColor);
        return {};
    }
    case Qt::FontRole: {
        const Cell* c = findCell(row, col);
        // The size is set just when the record has one; otherwise the view's own size can still
        // apply.
        if (!c || (!c->underline && !c->bold && c->fontSize <= 0))
            return {};
        QFont f;
        f.setUnderline(c->underline);
        f.setBold(c->bold);
        if (c->fontSize > 0)
            f.setPointSizeF(c->fontSize);
        return f;
    }
    case Qt::CheckStateRole: {
        if (namesBooleanTexts(col))
            return {};  // its texts are the marks: no box beside them
        if (showsFieldAsCheck(col))
            return int(booleanOn(text(row, col)) ? Qt::Checked : Qt::Unchecked);
        const Cell* c = findCell(row, col);
        // A check column shows an empty box even in rows without a state, so there is something to
        // click; elsewhere no state means no box.
        if (!c || c->checked == 0)
            return isCheckColumn(col) ? QVariant(int(Qt::Unchecked)) : QVariant();
        switch (c->checked) {
        case 1: case 3: return int(Qt::Checked);
        case 5: return int(Qt::PartiallyChecked);
        default: return int(Qt::Unchecked);
        }
    }
    default:
        return {};
    }
}

bool FlexGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid())
        return false;
    const int row = index.row() + 1, col = index.column() + 1;
    if (role == Qt::EditRole) {
        // The field's value belongs to the source, so a text edit is refused here as well as in
        // flags.
        if (m_source && m_cols[col].sourceField >= 0)
            return false;
        setText(row, col, value.toString());
        return true;
    }
    if (role == Qt::CheckStateRole) {
        Cell& c = cell(row, col);
        // States from 3 up belong to a three-state box and 1 and 2 to a plain one, and a click
        // must stay within its kind: checking turns 4 into 3, but 2 into 1.
        const bool threeState = c.checked >= 3;
        const auto state = Qt::CheckState(value.toInt());
        if (threeState)
            c.checked = state == Qt::Checked ? 3 : state == Qt::PartiallyChecked ? 5 : 4;
        else
            c.checked = state == Qt::Unchecked ? 2 : 1;
        cellChanged(row, col);
        return true;
    }
    return false;
}

// A check column takes clicks but no typing, a column with named Boolean texts takes typing but no
// box, and a bound field is not typed into. A cell with a check state of its own can be clicked in
// any remaining column.
Qt::ItemFlags FlexGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!m_editable)
        return f;
    const int row = index.row() + 1, col = index.column() + 1;
    const Column& c = m_cols[col];
    if (isCheckColumn(col))
        return f | Qt::ItemIsUserCheckable;
    if (namesBooleanTexts(col))
        return m_source && c.sourceField >= 0 ? f : f | Qt::ItemIsEditable;
    if (!(m_source && c.sourceField >= 0))
        f |= Qt::ItemIsEditable;
    if (const Cell* cell = findCell(row, col); cell && cell->checked != 0) {
        f |= Qt::ItemIsUserCheckable;
        if (cell->checked >= 3)
            f |= Qt::ItemIsUserTristate;
    }
    return f;
}

// A Boolean column of a bound grid that matches no field, so its ticks live in the grid's own
// records. showsFieldAsCheck asks for a matching field, so the two exclude each other.
bool FlexGridModel::isCheckColumn(int col) const {
    return m_source && col > 0 && col < m_cols.size() && m_cols[col].sourceField < 0 && m_cols[col].dataType == 11
           && !namesBooleanTexts(col);
}

bool FlexGridModel::namesBooleanTexts(int col) const {
    if (col <= 0 || col >= m_cols.size())
        return false;
    const Column& c = m_cols[col];
    // ";" names no texts: that column keeps its check boxes.
    return c.dataType == kBoolean && !c.comboHasValues && c.format.contains(u';') && c.format != u";";
}

// Here the box mirrors the field's value. displayText leaves the text empty for such a column, or
// "True" would stand beside the box.
bool FlexGridModel::showsFieldAsCheck(int col) const {
    if (!m_source || col <= 0 || col >= m_cols.size())
        return false;
    const Column& c = m_cols[col];
    return c.sourceField >= 0 && c.dataType == kBoolean && !c.comboHasValues && !c.format.contains(u';');
}

bool FlexGridModel::placesCheckAtAlignment(int col) const {
    return isCheckColumn(col)
           || (col > 0 && col < m_cols.size() && m_cols[col].dataType == 11 && !namesBooleanTexts(col));
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section + 1 >= m_cols.size())
            return {};
        const Column& c = m_cols[section + 1];
        if (role == Qt::DisplayRole)
            return c.caption;
        // A negative fixedAlignment is unset and leaves the alignment to the header view.
        if (role == Qt::TextAlignmentRole && c.fixedAlignment >= 0)
            return int(qtAlignment(c.fixedAlignment == kGeneral ? 1 : c.fixedAlignment));
        // A caption coloured through CellForeColor and CellBackColor of row 0.
        if (role == Qt::ForegroundRole) {
            const Cell* cell = findCell(0, section + 1);
            if (cell && cell->foreColor != -1)
                return colorOf(cell->foreColor);
        }
        if (role == Qt::BackgroundRole) {
            const Cell* cell = findCell(0, section + 1);
            if (cell && cell->backColor != -1)
                return QBrush(colorOf(cell->backColor));
        }
        return {};
    }
    if (role == Qt::DisplayRole)
        return text(section + 1, 0);
    if (role == Qt::TextAlignmentRole) {
        const Column& c = m_cols[0];
        // The row header falls back to the alignment of column 0 when no fixed one is set.
        const int code = c.fixedAlignment >= 0 ? c.fixedAlignment : c.alignment;
        return int(qtAlignment(code == kGeneral ? 1 : code));
    }
    return {};
}

// Reorders the rows of an unbound grid by a mapping worked out by the caller, in the same sequence
// as sortRows: announce, move the contents, remap the persistent indexes, report. newRow must be a
// true permutation of the rows it lists.
void FlexGridModel::permuteRows(const QHash<int, int>& newRow) {
    if (m_source || newRow.isEmpty())
        return;
    emit layoutAboutToBeChanged();
    moveCells(newRow);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& i : before)
        after << index(newRow.value(i.row() + 1, i.row() + 1) - 1, i.column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
}
