/*
 * Paints a number cell as an ordinary grid cell with a square picture button at its right end, and
 * turns a left press and release on that button into a call with the row. Painting and hit testing
 * both take the square from buttonRect, so the place drawn is the place that reacts. Between the
 * two mouse events the pressed row is the state kept.
 */
#include "customer/datasets/CustNumberButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

CustNumberButton::CustNumberButton(FlexGrid* grid, QIcon picture, std::function<void(int row)> clicked)
    : FlexGridDelegate(grid), m_picture(std::move(picture)), m_clicked(std::move(clicked)) {}

QRect CustNumberButton::buttonRect(const QRect& cell) {
    // Two pixels less than the shorter side, and not below 0 for a tiny cell. A 100 x 20 cell at
    // 0,0 gives side 18: right() is 99, so the button covers x 81 to 98 and y 1 to 18.
    const int side = std::max(0, std::min(cell.height(), cell.width()) - 2);
    return {cell.right() - side, cell.top() + (cell.height() - side) / 2, side, side};
}

void CustNumberButton::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!index.isValid()) {
        FlexGridDelegate::paint(painter, option, index);
        return;
    }
    // the cell as always left of the button, its background under the button
    const QRect at = buttonRect(option.rect);
    QStyleOptionViewItem cell = option;
    cell.rect.setRight(at.left() - 1);
    FlexGridDelegate::paint(painter, cell, index);
    const QVariant background = index.data(Qt::BackgroundRole);
    // The base class painted the narrowed cell, so the strip under the button still needs the
    // cell's background, or the palette's base colour where the model gives none.
    painter->fillRect(QRect(at.left(), option.rect.top(), option.rect.right() - at.left() + 1, option.rect.height()),
                      background.isValid() ? background.value<QBrush>() : option.palette.base());
    QStyleOptionButton button;
    button.rect = at;
    button.state = QStyle::State_Raised | (option.state & QStyle::State_Enabled);
    button.icon = m_picture;
    const int icon = std::max(0, button.rect.height() - 4);
    button.iconSize = QSize(icon, icon);
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    painter->save();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
    painter->restore();
}

bool CustNumberButton::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress
        || event->type() == QEvent::MouseButtonDblClick) {
        const auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && buttonRect(option.rect).contains(me->position().toPoint())) {
            // the press and the double click stop here; the release on the button they took is the click
            if (event->type() != QEvent::MouseButtonRelease) {
                m_pressedRow = index.row();
                return true;
            }
            // The release must come on the row that took the press; pressing row 3 and releasing
            // on row 4's button does nothing. The row is forgotten before the callback runs, since
            // that may open a modal window. Model row 0 is passed on as grid row 1.
            const bool click = m_pressedRow == index.row();
            m_pressedRow = -1;
            if (click && m_clicked)
                m_clicked(index.row() + 1);
            return true;
        }
        if (event->type() != QEvent::MouseButtonRelease || me->button() == Qt::LeftButton)
            m_pressedRow = -1;  // a press elsewhere, or a left release off the button: no click
    }
    return FlexGridDelegate::editorEvent(event, model, option, index);
}
