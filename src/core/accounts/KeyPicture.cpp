/*
 * Supplies the key picture, taken from the desktop theme if it has one and painted by hand
 * otherwise.
 */
#include "core/accounts/KeyPicture.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>

namespace KeyPicture {

QPixmap pixmap(int size) {
    const QIcon themed = QIcon::fromTheme(QStringLiteral("dialog-password"));
    if (!themed.isNull())
        return themed.pixmap(size, size);
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shapes below use a 32-unit grid: at size 16 the factor is 0.5 and the 14-unit ring
    // becomes 7 pixels wide.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(QColor(120, 90, 0), 1.5));
    p.setBrush(QColor(230, 190, 40));
    QPainterPath key;
    key.addEllipse(QRectF(2, 8, 14, 14));
    key.addRect(QRectF(14, 13, 16, 4));
    key.addRect(QRectF(24, 17, 3, 5));
    key.addRect(QRectF(19, 17, 3, 4));
    key = key.simplified();
    // Added after simplified() has merged the parts into one outline, so the odd-even fill leaves
    // this circle open as the hole.
    key.addEllipse(QRectF(6, 12.5, 5, 5));
    p.drawPath(key);
    return pm;
}

} // namespace KeyPicture
