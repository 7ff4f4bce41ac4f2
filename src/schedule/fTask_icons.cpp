// The ten tray pictures of the task window, drawn here: the three edition pictures, each
// with a new-mail and an error-mail variant, and the connection picture.

#include "schedule/fTask.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

// Any stem but the two tested, CHINTAI as well as an unknown one, gets the blue; editionText falls
// back the same way, so a new edition needs a branch in both.
QColor editionColour(const QString& stem) {
    if (stem == u"BAIBAI")
        return QColor(0x1E, 0x7B, 0x34);
    if (stem == u"TEMPO")
        return QColor(0x8A, 0x4B, 0x08);
    return QColor(0x1F, 0x4E, 0xA8);
}

QString editionText(const QString& stem) {
    if (stem == u"BAIBAI")
        return QStringLiteral("売");
    if (stem == u"TEMPO")
        return QStringLiteral("店");
    return QStringLiteral("賃");
}

// The flap's tip lies a tenth of the height below the centre, so 60 % of the way down.
void drawEnvelope(QPainter& g, const QRectF& r, const QColor& colour) {
    g.setPen(QPen(colour.darker(160), 1.5));
    g.setBrush(colour);
    g.drawRect(r);
    QPainterPath flap;
    flap.moveTo(r.topLeft());
    flap.lineTo(r.center().x(), r.center().y() + r.height() * 0.1);
    flap.lineTo(r.topRight());
    g.setBrush(Qt::NoBrush);
    g.drawPath(flap);
}

QPixmap drawIcon(const QString& key, int size) {
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    if (key == u"CONNECT") {
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0x2E, 0x8B, 0x57));
        g.drawEllipse(QRectF(s * 0.05, s * 0.05, s * 0.9, s * 0.9));
        g.setPen(QPen(Qt::white, s / 10, Qt::SolidLine, Qt::RoundCap));
        // Two opposite arrows with one barb each: the upper points right, the lower left.
        g.drawLine(QPointF(s * 0.25, s * 0.38), QPointF(s * 0.75, s * 0.38));
        g.drawLine(QPointF(s * 0.62, s * 0.26), QPointF(s * 0.75, s * 0.38));
        g.drawLine(QPointF(s * 0.75, s * 0.62), QPointF(s * 0.25, s * 0.62));
        g.drawLine(QPointF(s * 0.38, s * 0.74), QPointF(s * 0.25, s * 0.62));
        return p;
    }
    // CHINTAI_NEWMAIL splits into CHINTAI and NEWMAIL; a plain CHINTAI leaves the ending empty and
    // gets no envelope.
    const QString stem = key.section(QLatin1Char('_'), 0, 0);
    const QString ending = key.section(QLatin1Char('_'), 1);
    g.setPen(Qt::NoPen);
    g.setBrush(editionColour(stem));
    g.drawRoundedRect(QRectF(s * 0.04, s * 0.04, s * 0.92, s * 0.92), s * 0.18, s * 0.18);
    QFont font = g.font();
    // Pixels instead of points keep the letter in proportion to the pixmap at any screen DPI; size
    // 16 gives int(9.92) = 9.
    font.setPixelSize(int(s * 0.62));
    font.setBold(true);
    g.setFont(font);
    g.setPen(Qt::white);
    g.drawText(QRectF(0, 0, s, s * 0.96), Qt::AlignCenter, editionText(stem));
    // Comes after the letter because the envelope has to cover its lower right part.
    if (ending == u"NEWMAIL") {
        drawEnvelope(g, QRectF(s * 0.42, s * 0.55, s * 0.54, s * 0.38), QColor(0xFF, 0xD7, 0x00));
    } else if (ending == u"ERRMAIL") {
        drawEnvelope(g, QRectF(s * 0.42, s * 0.55, s * 0.54, s * 0.38), QColor(0xF0, 0xF0, 0xF0));
        g.setPen(QPen(QColor(0xD0, 0x10, 0x10), s / 9, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(s * 0.56, s * 0.6), QPointF(s * 0.84, s * 0.9));
        g.drawLine(QPointF(s * 0.84, s * 0.6), QPointF(s * 0.56, s * 0.9));
    }
    return p;
}

} // namespace

// Each key is drawn once, in three sizes, and kept until the program ends. The hash has no lock
// and QPixmap belongs to the GUI thread, so calls must come from there. An unknown key yields the
// fallback picture, not a null icon.
QIcon fTask::TaskIcon(const QString& key) {
    static QHash<QString, QIcon> icons;
    auto it = icons.find(key);
    if (it == icons.end()) {
        QIcon icon;
        for (int size : {16, 32, 48})
            icon.addPixmap(drawIcon(key, size));
        it = icons.insert(key, icon);
    }
    return *it;
}
