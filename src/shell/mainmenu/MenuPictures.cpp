/*
 * Paints one button picture in layers on a transparent pixmap: the tile, then the symbol in its
 * upper part, then the wrapped name below. It needs a running QApplication for the style and font.
 */
#include "shell/mainmenu/MenuPictures.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace MenuPictures {

QIcon picture(const QString& name, const QString& themeIcon, QStyle::StandardPixmap fallback, bool active) {
    QPixmap pm(kWidth, kHeight);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the 1.5 wide frame inside the pixmap: the tile spans 1.5 to 130.5 across,
    // and the pen adds 0.75 on each side.
    const QRectF tile(1.5, 1.5, kWidth - 3, kHeight - 3);
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    g.setColorAt(0, active ? QColor(255, 246, 214) : QColor(246, 248, 252));
    g.setColorAt(1, active ? QColor(255, 214, 140) : QColor(214, 224, 238));
    QPainterPath path;
    path.addRoundedRect(tile, 8, 8);
    p.fillPath(path, g);
    p.setPen(QPen(active ? QColor(214, 140, 30) : QColor(120, 140, 170), 1.5));
    p.drawPath(path);

    QIcon symbol = QIcon::fromTheme(themeIcon);
    if (symbol.isNull())
        symbol = QApplication::style()->standardIcon(fallback);
    const int s = 32;
    symbol.paint(&p, QRect((kWidth - s) / 2, 8, s, s));

    QFont f = QApplication::font();
    f.setPixelSize(13);
    f.setBold(active);
    p.setFont(f);
    p.setPen(QColor(30, 40, 60));
    p.drawText(QRect(4, 44, kWidth - 8, kHeight - 48), Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, name);
    // Painting must end before the pixmap is copied into the icon.
    p.end();
    return QIcon(pm);
}

} // namespace MenuPictures
