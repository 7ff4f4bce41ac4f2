#include "ui/grid/FlexGridModel.h"

#include <QColor>

namespace {
// VB alignment codes (flexAlign...) to Qt flags: 0-2 left, 3-5 centre, 6-8 right; 9 general.
Qt::Alignment qtAlignment(int code) {
    if (code < 0 || code > 8)
        return Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment h[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment v[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return h[code / 3] | v[code % 3];
}
} // namespace

FlexGridModel::FlexGridModel(QObject* parent) : QAbstractTableModel(parent) { m_cols.append(Column{}); }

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

void FlexGridModel::sourceReset() {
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

void FlexGridModel::bindColumns() {
    const QStringList fields = sourceFields();
    for (int c = 1; c < m_cols.size(); ++c)
        m_cols[c].sourceField = m_source ? int(fields.indexOf(m_cols[c].key)) : -1;
}

int FlexGridModel::gridRows() const { return m_source ? 1 + m_source->rowCount() : m_rows; }

void FlexGridModel::setGridRows(int rows) {
    if (m_source)
        return;
    beginResetModel();
    m_rows = qMax(1, rows);
    endResetModel();
}

void FlexGridModel::setGridCols(int cols) {
    beginResetModel();
    while (m_cols.size() < qMax(1, cols))
        m_cols.append(Column{});
    while (m_cols.size() > qMax(1, cols))
        m_cols.removeLast();
    endResetModel();
}

void FlexGridModel::setColumns(const QList<Column>& columns) {
    beginResetModel();
    m_cols.resize(1);
    m_cols += columns;
    bindColumns();
    endResetModel();
}

void FlexGridModel::moveColumn(int from, int to) {
    if (from < 0 || from >= m_cols.size() || to < 0 || to >= m_cols.size() || from == to)
        return;
    beginResetModel();
    m_cols.move(from, to);
    endResetModel();
}

int FlexGridModel::columnIndex(const QString& key) const {
    for (int c = 0; c < m_cols.size(); ++c)
        if (m_cols[c].key == key)
            return c;
    return -1;
}

QString FlexGridModel::text(int row, int col) const {
    if (col < 0 || col >= m_cols.size())
        return {};
    const Column& c = m_cols[col];
    if (row == 0 && col > 0)
        return c.caption;
    if (m_source && row > 0 && c.sourceField >= 0)
        return m_source->data(m_source->index(row - 1, c.sourceField)).toString();
    return c.cells.value(row).text;
}

void FlexGridModel::setText(int row, int col, const QString& text) {
    if (col < 0 || col >= m_cols.size())
        return;
    if (row == 0 && col > 0) {
        m_cols[col].caption = text;
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
        return;
    }
    m_cols[col].cells[row].text = text;
    if (row > 0 && col > 0)
        emit dataChanged(index(row - 1, col - 1), index(row - 1, col - 1));
}

FlexGridModel::Cell& FlexGridModel::cell(int row, int col) { return m_cols[col].cells[row]; }

void FlexGridModel::columnsChanged() {
    beginResetModel();
    endResetModel();
}

int FlexGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : gridRows() - 1; }
int FlexGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : gridCols() - 1; }

QVariant FlexGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row() + 1, col = index.column() + 1;
    const Column& c = m_cols[col];
    const auto it = c.cells.constFind(row);
    switch (role) {
    case Qt::DisplayRole:
        return text(row, col);
    case Qt::TextAlignmentRole:
        return int(qtAlignment(it != c.cells.cend() && it->alignment >= 0 ? it->alignment : c.alignment));
    case Qt::BackgroundRole:
        if (it != c.cells.cend() && it->backColor >= 0) {
            const int bgr = it->backColor;
            return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
        }
        return {};
    case Qt::DecorationRole:
        if (it != c.cells.cend() && !it->picture.isNull())
            return it->picture;
        return {};
    default:
        return {};
    }
}

QVariant FlexGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section + 1 < m_cols.size() ? m_cols[section + 1].caption : QString();
    return m_cols[0].cells.value(section + 1).text;
}
