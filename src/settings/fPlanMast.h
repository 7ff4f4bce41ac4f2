#pragma once
// "表示順番変更": the order in which the floor-plan types of B_間取マスタ appear in
// every floor-plan list. The types are listed in their 表示順 order; up, down and
// Shift-dragging (OrderListGrid) exchange their 表示順 values; OK writes every type's
// 表示順 in one transaction. Nothing else of the table changes.
//
//     if (!fPlanMast::ShowDlg()) { /* a changed order was saved: reload the floor plans */ }
//
// ShowDlg gives False after a saved change, True after Cancel, the close box or OK
// without a change. A failed save keeps the window open (and the table as it was).
// Cancel and the close box ask before a changed order is dropped.
//
// Grid columns of VSFlexGrid1: 0 the hidden row header; 1 番号 (Number), 2 名称
// (Name), 3 Key (hidden), 4 Order (hidden).

#include <QDialog>

#include "ui/grid/cGroupItems.h"

class FlexGrid;
class OrderListGrid;
class QPushButton;

class fPlanMast : public QDialog {
    Q_OBJECT
public:
    explicit fPlanMast(QWidget* parent = nullptr);

    static bool ShowDlg(QWidget* parent = nullptr);

    // ---- the window's steps (ShowDlg and the controls run them; tests call them)
    // Reads the types (a failure shows "取得失敗"; the window opens with what was read).
    void LoadItems();
    void FillGrid();
    // 番号 of data row i becomes i.
    void Renumber();
    void pbUp_Click();
    void pbDown_Click();
    void pbOk_Click();
    void pbCancel_Click();

    // The close box.
    void reject() override;

    bool result() const { return m_result; }
    cGroupItems& items() { return m_items; }
    FlexGrid* grid() const { return m_grid; }
    OrderListGrid* orderList() const { return m_order; }
    // "終了してはいけない" while a close was refused.
    QString cancelTag() const { return m_cancelTag; }

private:
    FlexGrid* m_grid;
    OrderListGrid* m_order;
    QPushButton* m_pbUp;
    QPushButton* m_pbDown;
    QPushButton* m_pbOk;
    QPushButton* m_pbCancel;
    bool m_result = true;
    cGroupItems m_items;
    QString m_cancelTag;
};
