#pragma once
// The list grid: a QTableView with the members the system's windows rely on. Grid
// coordinates count the fixed header row 0 (captions) and the fixed row-header
// column 0; columns are found by their key. A grid bound to a DataSource shows its
// recordset (through RecordsetModel) and rebuilds its columns when it is refreshed.
// Widths and row heights are in twips (15 per pixel).

#include <QTableView>

#include "ui/grid/FlexGridModel.h"

namespace ldb { class DataSource; }

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(const QString& objectName, QWidget* parent = nullptr);

    void setDataSource(ldb::DataSource* source);
    ldb::DataSource* dataSource() const { return m_dataSource; }

    int Rows() const { return m_model->gridRows(); }
    void setRows(int rows) { m_model->setGridRows(rows); }
    int Cols() const { return m_model->gridCols(); }
    void setCols(int cols) { m_model->setGridCols(cols); }
    int FixedRows() const { return 1; }
    int FixedCols() const { return 1; }

    QString TextMatrix(int row, int col) const { return m_model->text(row, col); }
    void setTextMatrix(int row, int col, const QString& text) { m_model->setText(row, col, text); }

    QString ColKey(int col) const;
    void setColKey(int col, const QString& key);
    int ColIndex(const QString& key) const { return m_model->columnIndex(key); }
    bool ColHidden(int col) const;
    void setColHidden(int col, bool hidden);
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int ColAlignment(int col) const;
    void setColAlignment(int col, int alignment);
    // Moves a column to another position (its key, cells and settings move with it).
    void setColPosition(int col, int position);

    int FrozenCols() const { return m_frozenCols; }
    void setFrozenCols(int cols) { m_frozenCols = qMax(0, cols); }
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // Cell decoration: BGR background, picture and its alignment.
    void setCellBackColor(int row, int col, int bgr);
    int CellBackColor(int row, int col) const;
    void setCellPicture(int row, int col, const QPixmap& picture, int alignment = 4);
    QPixmap CellPicture(int row, int col) const;

    int Row() const { return m_row; }
    void setRow(int row);
    int Col() const { return m_col; }
    void setCol(int col);

    // Rebuilds the data columns (1..) with these definitions (keys bind to the source's fields).
    void setColumns(const QList<FlexGridModel::Column>& columns);
    FlexGridModel* gridModel() const { return m_model; }

private:
    void applyColumns();
    FlexGridModel* m_model;
    ldb::RecordsetModel* m_recordsetModel = nullptr;
    ldb::DataSource* m_dataSource = nullptr;
    int m_frozenCols = 0;
    int m_row = 0, m_col = 0;
    QHash<int, int> m_rowHeights;  // twips by grid row; row 1's applies to every data row
};
