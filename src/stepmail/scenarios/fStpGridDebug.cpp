// fStpGridDebug: a read-only snapshot of a grid in a window of its own.
#include "stepmail/scenarios/fStpGridDebug.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "stepmail/shared/HiddenGrid.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridViews.h"

// Copies the text of a source grid into an item model and shows it in a table view without headers
// or editing. Each Source call replaces the model's contents and then fits columns and rows, and a
// resize of the window fits them again. The cells hold text copies, so a later change in the
// source shows only after another Source call.
fStpGridDebug::fStpGridDebug(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("fStpGridDebug"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    VSFlexGrid1 = new GridView<QTableView>(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    VSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSFlexGrid1->horizontalHeader()->hide();
    VSFlexGrid1->verticalHeader()->hide();
    m_model = new QStandardItemModel(this);
    VSFlexGrid1->setModel(m_model);
    layout->addWidget(VSFlexGrid1);
}

void fStpGridDebug::SourceVSFlexGrid(const FlexGrid* source) {
    if (source == nullptr)
        return;
    setWindowTitle(source->objectName());
    // clear() also drops the row and column counts, so both are set again before the cells are
    // filled.
    m_model->clear();
    m_model->setRowCount(source->Rows());
    m_model->setColumnCount(source->Cols());
    for (int r = 0; r < source->Rows(); ++r)
        for (int c = 0; c < source->Cols(); ++c)
            m_model->setItem(r, c, new QStandardItem(source->TextMatrix(r, c)));
    fit();
}

void fStpGridDebug::SourceHiddenGrid(const HiddenGrid* source, const QString& name) {
    if (source == nullptr)
        return;
    setWindowTitle(name);
    m_model->clear();
    const QStringList& keys = source->keys();
    // One row more than the source has: model row 0 takes the key names, so source row r, counted
    // from 1, lands in model row r. A source of 3 rows and 2 keys gives a model of 4 by 2.
    m_model->setRowCount(source->rows() + 1);
    m_model->setColumnCount(int(keys.size()));
    for (int c = 0; c < keys.size(); ++c) {
        m_model->setItem(0, c, new QStandardItem(keys[c]));
        for (int r = 1; r <= source->rows(); ++r)
            m_model->setItem(r, c, new QStandardItem(source->value(r, keys[c]).toString()));
    }
    fit();
}

void fStpGridDebug::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fit();
}

void fStpGridDebug::fit() {
    // Columns go first because the height of a row with wrapped text depends on the column width.
    VSFlexGrid1->resizeColumnsToContents();
    VSFlexGrid1->resizeRowsToContents();
}
