#pragma once
// The data behind a FlexGrid: its columns (key, caption, hidden, width, alignment),
// its unbound cells, and, for a bound grid, the rows of a RecordsetModel. Grid
// coordinates count the fixed header row 0 and the fixed row-header column 0; the
// Qt model shows row r >= 1 and column c >= 1 as (r-1, c-1).

#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>
#include <QPointer>

#include "platform/db/RecordsetModel.h"

class FlexGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Cell {
        QString text;
        int backColor = -1;   // BGR; -1 none
        QPixmap picture;
        int alignment = -1;   // -1: the column's
    };
    struct Column {
        QString key;
        QString caption;
        bool hidden = false;
        int width = 1000;       // twips
        int alignment = 9;      // flexAlignGeneral
        int sourceField = -1;   // field of the bound source; -1 unbound
        QHash<int, Cell> cells; // unbound cells by grid row
    };

    explicit FlexGridModel(QObject* parent = nullptr);

    // Bound source (nullptr: unbound). Refreshing it rebuilds the columns from its fields.
    void setSource(ldb::RecordsetModel* source);
    ldb::RecordsetModel* source() const { return m_source; }
    // Column names of the bound source.
    QStringList sourceFields() const;

    int gridRows() const;
    void setGridRows(int rows);
    int gridCols() const { return int(m_cols.size()); }
    void setGridCols(int cols);
    // Replaces the data columns (1..) by these, binding each by its key to the source.
    void setColumns(const QList<Column>& columns);

    Column& column(int c) { return m_cols[c]; }
    const Column& column(int c) const { return m_cols[c]; }
    void moveColumn(int from, int to);
    int columnIndex(const QString& key) const;  // -1 when none

    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    Cell& cell(int row, int col);
    void columnsChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void sourceReset();
    void bindColumns();
    QPointer<ldb::RecordsetModel> m_source;
    QList<Column> m_cols;  // element 0: the fixed column
    int m_rows = 1;        // unbound rows, the fixed row included
};
