#pragma once
// A round mark of one colour on a transparent square: the small state and legend pictures
// the lists and schedule panes show.
#include <QColor>
#include <QPainter>
#include <QPixmap>

inline QPixmap colourDot(const QColor& colour, int size = 16, int margin = 2) {
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(margin, margin, size - 2 * margin, size - 2 * margin);
    return p;
}
