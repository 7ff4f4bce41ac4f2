#pragma once
// How the "顧客番号" column of a customer list in the data management window draws its
// cells: as every cell of the grid, with a small button bearing the viewer picture at the
// cell's right edge in every data row. A left click on that button calls the owner with
// the row (grid numbering, 1 the first data row); the number itself is never edited.

#include <QIcon>
#include <functional>

#include "ui/grid/FlexGridDelegate.h"

class CustNumberButton : public FlexGridDelegate {
public:
    CustNumberButton(FlexGrid* grid, QIcon picture, std::function<void(int row)> clicked);

    // Where the button of a cell lies: a square of the cell's height at its right edge.
    static QRect buttonRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    QIcon m_picture;
    std::function<void(int)> m_clicked;
    int m_pressedRow = -1;  // the row whose button took the last left press (-1 none)
};
