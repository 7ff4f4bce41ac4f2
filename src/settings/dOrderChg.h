#pragma once
// "列位置並び替え": the column layout of a caller's list grid. Lists the grid's columns
// 1.. by their header texts; up, down and Shift-dragging (OrderListGrid) change their
// order, the "列幅" cells their widths in pixels. OK moves and sizes the caller's
// columns (or sizes them all to their contents with chkAutoSize); Cancel and the
// close box leave the grid as it was. Nothing is stored: keeping the layout is the
// caller's business.
//
//     if (!dOrderChg::ShowDlg(listGrid)) { /* the caller keeps its new layout */ }
//
// The caller's columns are found again by their keys (every column from 1 on needs a
// key of its own). Hidden columns have rows of their own, hidden, and move with the rest.
//
// Grid columns of VSFlexGrid1: 0 the hidden row header; 1 列名 (Name), 2 列幅 (Width),
// 3 フィールド名 (Field, hidden), 4 表示 (Visible, hidden), 5 Key (hidden),
// 6 Order (hidden).

#include <QDialog>
#include <QPointer>

#include "ui/grid/cGroupItems.h"

class FlexGrid;
class OrderListGrid;
class QLabel;
class QPushButton;
class VbCheckBox;

class dOrderChg : public QDialog {
    Q_OBJECT
public:
    explicit dOrderChg(QWidget* parent = nullptr);

    // False after OK, True after Cancel or the close box.
    static bool ShowDlg(FlexGrid* grid, QWidget* parent = nullptr);

    // ---- the dialog's steps (ShowDlg and the controls run them; tests call them)
    // Keeps the grid and lists its columns.
    void Load(FlexGrid* grid);
    void FillGrid();
    void pbUp_Click();
    void pbDown_Click();
    void pbOk_Click();
    void pbCancel_Click();
    // Whether a cell may be edited (only "Width").
    bool mayEdit(int col) const;
    // After a "Width" cell was edited: a width above 0 is taken, anything else restored.
    void WidthEdited(int row);

    // The close box.
    void reject() override;

    bool result() const { return m_result; }
    cGroupItems& items() { return m_items; }
    FlexGrid* grid() const { return m_grid; }
    OrderListGrid* orderList() const { return m_order; }
    VbCheckBox* autoSize() const { return m_chkAutoSize; }

private:
    void hideRows();

    FlexGrid* m_grid;
    OrderListGrid* m_order;
    QPushButton* m_pbUp;
    QPushButton* m_pbDown;
    QPushButton* m_pbOk;
    QPushButton* m_pbCancel;
    VbCheckBox* m_chkAutoSize;
    QLabel* m_label1;
    QLabel* m_label2;
    QLabel* m_image1;
    bool m_result = true;
    cGroupItems m_items;
    QPointer<FlexGrid> m_caller;
};
