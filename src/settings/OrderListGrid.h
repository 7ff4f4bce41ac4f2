#pragma once
// The ordering behaviour of a list grid whose rows carry "Key" and "Order" columns
// and stand for the items of a cGroupItems (the floor-plan type order and the column
// order dialog): up and down by one row, and dragging a row with Shift held.
//
// Up and down move the current row one place and exchange the Order values of the
// two rows (mVSFlex::MoveRowUp / MoveRowDown). A left press with Shift held starts a
// drag of the row that was current before the press (the drag pointer shows, and a line
// marks where the row would land); releasing over another data row drops it there: the row travels step by step, every row passed exchanges its Order
// with it, and 100 ms later (Timer1) the dragged row is selected again, found by the
// text of the grid's first data column. The first data column is column 1 (column 0
// is the grid's hidden row header).

#include <QObject>
#include <QPointer>
#include <functional>

class FlexGrid;
class QFrame;
class QTimer;
class cGroupItems;

class OrderListGrid : public QObject {
    Q_OBJECT
public:
    explicit OrderListGrid(FlexGrid* grid, QObject* parent = nullptr);

    // The items the rows stand for (held by the owner while the grid is shown).
    void setItems(cGroupItems* items) { m_items = items; }
    // Called after every button move, and after every drop.
    void setAfterMove(std::function<void()> after) { m_afterMove = std::move(after); }
    void setAfterDrop(std::function<void()> after) { m_afterDrop = std::move(after); }

    void MoveUp();
    void MoveDown();
    // The Shift press: the current row becomes the dragged row.
    void BeginDrag();
    int dragRow() const { return m_dragRow; }
    // The dragged row dropped onto the target row.
    void Drop(int dragged, int target);
    // The one-shot re-selection.
    void Timer1_Timer();

    QTimer* timer() const { return m_timer; }
    // The text by which the dragged row is found again.
    QString tag() const { return m_tag; }

private:
    void ShowDropPlace();  // the line at the row under the pointer
    void EndDragLook();    // the pointer back, the line hidden

    QPointer<FlexGrid> m_grid;
    cGroupItems* m_items = nullptr;
    QTimer* m_timer;
    std::function<void()> m_afterMove;
    std::function<void()> m_afterDrop;
    QString m_tag;
    int m_dragRow = 0;
    QFrame* m_marker = nullptr;  // the drop line over the grid's cells
};
