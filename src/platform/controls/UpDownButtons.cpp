/*
 * Draws two stacked push buttons with arrows and turns mouse presses on them into signals. A press
 * records whether the left button went down and in which half; painting shows that half sunken,
 * and the release is checked against the record to decide on a click.
 */
#include "platform/controls/UpDownButtons.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "platform/controls/VbKeys.h"

UpDownButtons::UpDownButtons(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

UpDownButtons::UpDownButtons(const QString& objectName, QWidget* parent) : UpDownButtons(parent) {
    setObjectName(objectName);
}

void UpDownButtons::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int half = height() / 2;
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton b;
        b.initFrom(this);
        // The lower half takes the odd pixel: at height 23 half is 11, so the upper button is 11
        // high and the lower 12.
        b.rect = QRect(0, i == 0 ? 0 : half, width(), i == 0 ? half : height() - half);
        if (m_pressed && m_pressedUp == (i == 0))
            b.state |= QStyle::State_Sunken;
        style()->drawControl(QStyle::CE_PushButtonBevel, &b, &p, this);
        QStyleOption a;
        a.initFrom(this);
        a.rect = b.rect.adjusted(2, 2, -2, -2);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &a, &p, this);
    }
}

void UpDownButtons::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    m_pressed = e->button() == Qt::LeftButton;
    m_pressedUp = pos.y() < height() / 2;
    update();
    emit MouseDown(VbKeys::mouseButton(e->button()), VbKeys::shiftState(e->modifiers()), pos.x(), pos.y());
}

void UpDownButtons::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    emit MouseUp(VbKeys::mouseButton(e->button()), VbKeys::shiftState(e->modifiers()), pos.x(), pos.y());
    // Press and release must fall in the same half: down at y 5 and up at y 15 of 22 gives no
    // click. MouseUp has gone out by now, so an owner hears it before the click.
    if (wasPressed && e->button() == Qt::LeftButton && rect().contains(pos) && (pos.y() < height() / 2) == m_pressedUp) {
        if (m_pressedUp)
            emit UpClick();
        else
            emit DownClick();
    }
}
