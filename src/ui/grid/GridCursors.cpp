/*
 * Paints the arrow into a 16 by 16 pixmap on the first call and returns that same cursor
 * afterwards.
 */
#include "ui/grid/GridCursors.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>

namespace GridCursors {

const QCursor& downArrow() {
    static const QCursor cursor = [] {
        QPixmap pix(16, 16);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(Qt::black);
        p.drawRect(QRectF(6.5, 0.5, 3, 8));
        const QPointF head[] = {QPointF(2.5, 7.5), QPointF(13.5, 7.5), QPointF(8, 15)};
        p.drawPolygon(head, 3);
        // Painting must end before the pixmap is handed to the cursor.
        p.end();
        return QCursor(pix, 8, 15);
    }();
    return cursor;
}

} // namespace GridCursors
