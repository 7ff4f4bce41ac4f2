#include "ui/grid/FlexGrid.h"

#include <QHeaderView>

#include "platform/db/DataSource.h"

namespace {
constexpr int kTwipsPerPixel = 15;
bool validCol(const FlexGridModel* m, int col) { return col >= 0 && col < m->gridCols(); }
} // namespace

FlexGrid::FlexGrid(const QString& objectName, QWidget* parent) : QTableView(parent), m_model(new FlexGridModel(this)) {
    setObjectName(objectName);
    setModel(m_model);
    connect(m_model, &QAbstractItemModel::modelReset, this, &FlexGrid::applyColumns);
}

void FlexGrid::setDataSource(ldb::DataSource* source) {
    m_dataSource = source;
    delete m_recordsetModel;
    m_recordsetModel = source ? new ldb::RecordsetModel(source, this) : nullptr;
    m_model->setSource(m_recordsetModel);
}

QString FlexGrid::ColKey(int col) const { return validCol(m_model, col) ? m_model->column(col).key : QString(); }

void FlexGrid::setColKey(int col, const QString& key) {
    if (validCol(m_model, col))
        m_model->column(col).key = key;
}

bool FlexGrid::ColHidden(int col) const { return validCol(m_model, col) && m_model->column(col).hidden; }

void FlexGrid::setColHidden(int col, bool hidden) {
    if (!validCol(m_model, col))
        return;
    m_model->column(col).hidden = hidden;
    if (col > 0)
        setColumnHidden(col - 1, hidden);
    else
        verticalHeader()->setVisible(!hidden);
}

int FlexGrid::ColWidth(int col) const { return validCol(m_model, col) ? m_model->column(col).width : 0; }

void FlexGrid::setColWidth(int col, int twips) {
    if (!validCol(m_model, col))
        return;
    m_model->column(col).width = twips;
    if (col > 0)
        setColumnWidth(col - 1, qMax(0, twips / kTwipsPerPixel));
}

int FlexGrid::ColAlignment(int col) const { return validCol(m_model, col) ? m_model->column(col).alignment : 0; }

void FlexGrid::setColAlignment(int col, int alignment) {
    if (!validCol(m_model, col))
        return;
    m_model->column(col).alignment = alignment;
    viewport()->update();
}

void FlexGrid::setColPosition(int col, int position) { m_model->moveColumn(col, position); }

int FlexGrid::RowHeight(int row) const {
    if (m_rowHeights.contains(row))
        return m_rowHeights.value(row);
    if (row > 1 && m_rowHeights.contains(1))
        return m_rowHeights.value(1);
    return verticalHeader()->defaultSectionSize() * kTwipsPerPixel;
}

void FlexGrid::setRowHeight(int row, int twips) {
    m_rowHeights[row] = twips;
    if (row > 0 && row < Rows())
        QTableView::setRowHeight(row - 1, qMax(1, twips / kTwipsPerPixel));
}

void FlexGrid::setCellBackColor(int row, int col, int bgr) {
    if (!validCol(m_model, col))
        return;
    m_model->cell(row, col).backColor = bgr;
    viewport()->update();
}

int FlexGrid::CellBackColor(int row, int col) const {
    return validCol(m_model, col) ? m_model->column(col).cells.value(row).backColor : -1;
}

void FlexGrid::setCellPicture(int row, int col, const QPixmap& picture, int alignment) {
    if (!validCol(m_model, col))
        return;
    FlexGridModel::Cell& c = m_model->cell(row, col);
    c.picture = picture;
    c.alignment = alignment;
    viewport()->update();
}

QPixmap FlexGrid::CellPicture(int row, int col) const {
    return validCol(m_model, col) ? m_model->column(col).cells.value(row).picture : QPixmap();
}

void FlexGrid::setRow(int row) {
    m_row = row;
    if (row > 0 && m_col > 0)
        setCurrentIndex(m_model->index(row - 1, m_col - 1));
}

void FlexGrid::setCol(int col) {
    m_col = col;
    if (m_row > 0 && col > 0)
        setCurrentIndex(m_model->index(m_row - 1, col - 1));
}

void FlexGrid::setColumns(const QList<FlexGridModel::Column>& columns) { m_model->setColumns(columns); }

void FlexGrid::applyColumns() {
    for (int c = 1; c < m_model->gridCols(); ++c) {
        const FlexGridModel::Column& col = m_model->column(c);
        setColumnHidden(c - 1, col.hidden);
        setColumnWidth(c - 1, qMax(0, col.width / kTwipsPerPixel));
    }
    for (auto it = m_rowHeights.cbegin(); it != m_rowHeights.cend(); ++it)
        if (it.key() > 0 && it.key() < Rows())
            QTableView::setRowHeight(it.key() - 1, qMax(1, it.value() / kTwipsPerPixel));
}
