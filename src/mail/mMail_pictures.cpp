/*
 * Paints small pixmaps in code and files them in one ImageList under text keys, so these pictures
 * need no image files. The shape functions hand a lambda to drawn, directly or through clip, and
 * drawn supplies the canvas and the painter. build calls them with their colours and labels, and
 * MailPictures keeps the result for the rest of the run. MailStatePicture turns a state number
 * into one of those keys, so its strings and those in build must stay the same.
 */
#include "mail/mMail_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace mMail {
namespace {

// The shapes below use fixed coordinates made for a 16 by 16 canvas. A larger value here would
// only add empty space to the right and below them, not scale them.
constexpr int kSize = 16;

template <typename Draw>
QPixmap drawn(Draw draw) {
    QPixmap pm(kSize, kSize);
    // A new QPixmap holds undefined pixels, so it has to be cleared before anything is drawn on
    // it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return pm;
}

// An envelope, closed or opened, with an optional arrow of the given colour.
QPixmap envelope(const QColor& paper, bool opened, const QColor& arrow = {}, bool arrowLeft = false) {
    return drawn([&](QPainter& p) {
        p.setPen(QColor(80, 80, 80));
        p.setBrush(paper);
        // The half coordinates keep thin lines sharp under antialiasing: a pen one pixel wide
        // centred on 1.5 covers exactly 1 to 2, one whole pixel. The right edge lies at 1.5 + 13 =
        // 14.5 and covers 14 to 15, still inside the canvas.
        p.drawRect(QRectF(1.5, 4.5, 13, 9));
        if (opened)
            p.drawPolyline(QPolygonF({QPointF(1.5, 4.5), QPointF(8, 0.5), QPointF(14.5, 4.5)}));
        p.drawPolyline(QPolygonF({QPointF(1.5, 4.5), QPointF(8, 9.5), QPointF(14.5, 4.5)}));
        // The default arrow is an invalid QColor, which stands for no arrow. The arrow is drawn
        // last so that it lies over the paper.
        if (arrow.isValid()) {
            p.setPen(QPen(arrow, 2));
            const double y = 12.5;
            if (arrowLeft) {
                p.drawLine(QPointF(15, y), QPointF(8, y));
                p.drawPolyline(QPolygonF({QPointF(11, y - 3), QPointF(8, y), QPointF(11, y + 3)}));
            } else {
                p.drawLine(QPointF(8, y), QPointF(15, y));
                p.drawPolyline(QPolygonF({QPointF(12, y - 3), QPointF(15, y), QPointF(12, y + 3)}));
            }
        }
    });
}

QPixmap mark(const QColor& colour, const QString& text) {
    return drawn([&](QPainter& p) {
        QFont f = p.font();
        f.setBold(true);
        // A size in pixels keeps the character within the 16-pixel square; a size in points would
        // change with the screen's resolution.
        f.setPixelSize(13);
        p.setFont(f);
        p.setPen(colour);
        p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, text);
    });
}

QPixmap clip() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(90, 90, 90), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(5, 1.5, 6, 13), 3, 3);
        p.drawLine(QPointF(8, 4), QPointF(8, 11));
    });
}

QPixmap pin() {
    return drawn([](QPainter& p) {
        p.setPen(QPen(QColor(60, 60, 60), 1.2));
        p.drawLine(QPointF(3.5, 1), QPointF(3.5, 15));
        p.setBrush(QColor(220, 30, 30));
        p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(14, 5), QPointF(4, 8)}));
    });
}

QPixmap folder(const QColor& fill, bool opened, const QString& text = {}) {
    return drawn([&](QPainter& p) {
        p.setPen(QColor(120, 90, 20));
        p.setBrush(fill);
        QPainterPath path;
        path.moveTo(1.5, 3.5);
        path.lineTo(6, 3.5);
        path.lineTo(7.5, 5);
        path.lineTo(14.5, 5);
        path.lineTo(14.5, 13.5);
        path.lineTo(1.5, 13.5);
        path.closeSubpath();
        p.drawPath(path);
        // The front flap reuses the pen and fill of the body and covers its lower part, so it must
        // come after the path and before the text.
        if (opened)
            p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(14, 13.5), QPointF(1.5, 13.5)}));
        if (!text.isEmpty()) {
            QFont f = p.font();
            f.setPixelSize(9);
            f.setBold(true);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(QRect(1, 5, 14, 9), Qt::AlignCenter, text);
        }
    });
}

QPixmap dustbox() {
    return drawn([](QPainter& p) {
        p.setPen(QColor(70, 70, 70));
        p.setBrush(QColor(190, 190, 190));
        p.drawRect(QRectF(2.5, 3.5, 11, 2));
        p.drawPolygon(QPolygonF({QPointF(3.5, 5.5), QPointF(12.5, 5.5), QPointF(11.5, 14.5), QPointF(4.5, 14.5)}));
    });
}

// The status bar's marks: an error, and the connecting picture in its two blink states.
QPixmap errorMark() {
    return drawn([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(210, 0, 0));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    });
}

// Both states have the same two arrows and only swap blue and green, so alternating them changes
// the colours while the shapes stay in place.
QPixmap connecting(bool second) {
    return drawn([second](QPainter& p) {
        p.setPen(QPen(second ? QColor(0, 150, 70) : QColor(0, 90, 200), 1.5));
        p.drawLine(QPointF(2, 5.5), QPointF(13, 5.5));
        p.drawPolyline(QPolygonF({QPointF(10, 2.5), QPointF(13, 5.5), QPointF(10, 8.5)}));
        p.setPen(QPen(second ? QColor(0, 90, 200) : QColor(0, 150, 70), 1.5));
        p.drawLine(QPointF(14, 11.5), QPointF(3, 11.5));
        p.drawPolyline(QPolygonF({QPointF(6, 8.5), QPointF(3, 11.5), QPointF(6, 14.5)}));
    });
}

// The preview's header buttons: a download arrow and a clip, brighter under the pointer.
QPixmap downloadButton(bool on) {
    return drawn([on](QPainter& p) {
        const QColor ink = on ? QColor(0, 120, 215) : QColor(80, 80, 80);
        p.setPen(QPen(ink, 2));
        p.drawLine(QPointF(8, 1.5), QPointF(8, 10));
        p.drawPolyline(QPolygonF({QPointF(4, 6.5), QPointF(8, 10.5), QPointF(12, 6.5)}));
        p.drawLine(QPointF(2, 14), QPointF(14, 14));
    });
}

QPixmap attachmentButton(bool on) {
    QPixmap pm = clip();
    if (on) {
        QPainter p(&pm);
        // SourceIn keeps the opacity already in the pixmap and replaces only the colour: a
        // half-transparent edge pixel of the clip turns half-transparent blue, and the empty
        // background stays empty. With the default mode the fill would cover the whole square.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(pm.rect(), QColor(0, 120, 215));
    }
    return pm;
}

ImageList build() {
    ImageList list;
    list.add(QStringLiteral("ERR"), errorMark());
    list.add(QStringLiteral("PROCESSING"), connecting(false));
    list.add(QStringLiteral("PROCESSING2"), connecting(true));
    list.add(QStringLiteral("NEW_MAIL"), envelope(QColor(255, 240, 150), false));
    list.add(QStringLiteral("RCV_MAIL"), envelope(QColor(255, 240, 150), false));
    // From here to TRANS_MAIL the states differ by paper, flap and arrow: unsent and sent are
    // closed with a grey or blue arrow to the right, while returned and forwarded are opened with
    // an orange arrow to the left or a green one to the right.
    list.add(QStringLiteral("OPEN_MAIL"), envelope(Qt::white, true));
    list.add(QStringLiteral("NON_SEND_MAIL"), envelope(QColor(230, 230, 230), false, QColor(150, 150, 150)));
    list.add(QStringLiteral("SEND_MAIL"), envelope(Qt::white, false, QColor(0, 120, 215)));
    list.add(QStringLiteral("RETURN_MAIL"), envelope(Qt::white, true, QColor(200, 120, 0), true));
    list.add(QStringLiteral("TRANS_MAIL"), envelope(Qt::white, true, QColor(0, 150, 70)));
    list.add(QStringLiteral("HIGH"), mark(QColor(220, 0, 0), QStringLiteral("!")));
    list.add(QStringLiteral("LOW"), mark(QColor(0, 90, 200), QStringLiteral("↓")));
    list.add(QStringLiteral("ATTECHMENT"), clip());
    list.add(QStringLiteral("PIN"), pin());
    list.add(QStringLiteral("CUST"), mark(QColor(0, 130, 60), QStringLiteral("顧")));
    list.add(QStringLiteral("Gyosya"), mark(QColor(120, 60, 160), QStringLiteral("業")));
    list.add(QStringLiteral("RCV_FOLDER"), folder(QColor(250, 220, 120), false, QStringLiteral("受")));
    list.add(QStringLiteral("SEND"), folder(QColor(250, 220, 120), false, QStringLiteral("送")));
    list.add(QStringLiteral("NON_SEND"), folder(QColor(250, 220, 120), false, QStringLiteral("未")));
    list.add(QStringLiteral("TROUBLE"), folder(QColor(250, 170, 150), false, QStringLiteral("迷")));
    list.add(QStringLiteral("DUSTBOX"), dustbox());
    list.add(QStringLiteral("FOLDER"), folder(QColor(250, 220, 120), false));
    list.add(QStringLiteral("OPEN_FOLDER"), folder(QColor(250, 220, 120), true));
    list.add(QStringLiteral("DownLoad"), downloadButton(false));
    list.add(QStringLiteral("DownLoadOn"), downloadButton(true));
    list.add(QStringLiteral("AttachMent"), attachmentButton(false));
    list.add(QStringLiteral("AttachMentOn"), attachmentButton(true));
    return list;
}

} // namespace

const ImageList& MailPictures() {
    // Built inside the function rather than as a global because a QPixmap needs the running GUI
    // application. The returned reference stays valid until the program's static objects are
    // destroyed.
    static const ImageList list = build();
    return list;
}

QString MailStatePicture(qint64 flag) {
    switch (flag) {
    case 0: return QStringLiteral("RCV_MAIL");
    case 1: return QStringLiteral("OPEN_MAIL");
    case 2: return QStringLiteral("NON_SEND_MAIL");
    case 3: return QStringLiteral("SEND_MAIL");
    case 4: return QStringLiteral("RETURN_MAIL");
    case 5: return QStringLiteral("TRANS_MAIL");
    // A number outside 0 to 5, such as -1 or 6, gives a null QString, which callers can test with
    // isEmpty.
    default: return {};
    }
}

} // namespace mMail
