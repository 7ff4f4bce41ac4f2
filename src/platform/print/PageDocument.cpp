/*
 * Records drawing calls as lists of operations per page, measured in twips, and plays them back to
 * a painter, an image, a printer or a PDF, or stores them in a document file. A drawing call
 * converts its lengths with toTwips(), copies the current pen, brush or font into an operation and
 * appends it to the page at m_page; renderPage() later paints the list in order. Table settings
 * gather in m_table and become operations only in endTable(), which may begin new pages.
 * m_currentY links these steps: newPage() resets it, page-start listeners may move it, and
 * endTable() leaves it below the table.
 */
#include "platform/print/PageDocument.h"

#include <QBuffer>
#include <QDataStream>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QSaveFile>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>
#include "platform/os/SafeFile.h"

namespace PrintUnits {

// Numbers are taken as twips already; texts may carry a unit. "12.5 mm" splits into 12.5 and "mm",
// while "300" has no unit and stays 300 twips. An invalid variant, an empty text or a text without
// a leading number gives 0, so callers can pass optional lengths straight in.
double toTwips(const QVariant& length) {
    if (length.typeId() != QMetaType::QString && length.typeId() != QMetaType::QByteArray) {
        bool ok = false;
        const double v = length.toDouble(&ok);
        return ok ? v : 0.0;
    }
    const QString text = length.toString().trimmed();
    int i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    // Only a sign, digits and points belong to the number. An exponent is not read: "1e3" splits
    // into 1 and the unit "e3", which is unknown, and so gives 1.
    while (i < text.size() && (text[i].isDigit() || text[i] == u'.'))
        ++i;
    bool ok = false;
    const double number = text.left(i).toDouble(&ok);
    if (!ok)
        return 0.0;
    const QString unit = text.mid(i).trimmed().toLower();
    if (unit == u"mm")
        return number * kTwipsPerMm;
    if (unit == u"cm")
        return number * kTwipsPerMm * 10;
    if (unit == u"in")
        return number * kTwipsPerInch;
    if (unit == u"pt")
        return number * kTwipsPerPoint;
    // An unknown unit is ignored and the number counts as twips. "100%" therefore comes out as
    // 100, which is why drawPicture() looks for that text itself.
    return number;
}

// Red sits in the lowest byte and blue in the third: 0x0000FF is pure red and 0xFF0000 pure blue.
// The top byte is dropped.
QColor fromRgbValue(qint32 value) {
    const quint32 v = static_cast<quint32>(value);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

} // namespace PrintUnits

namespace {

// Codes outside the list, the picture codes among them, fall to left and top, so a stored code of
// any value can be drawn.
Qt::Alignment qtAlign(int code) {
    switch (code) {
    case PageDocument::RightTop: return Qt::AlignRight | Qt::AlignTop;
    case PageDocument::CenterTop: return Qt::AlignHCenter | Qt::AlignTop;
    case PageDocument::LeftBottom: return Qt::AlignLeft | Qt::AlignBottom;
    case PageDocument::RightBottom: return Qt::AlignRight | Qt::AlignBottom;
    case PageDocument::CenterBottom: return Qt::AlignHCenter | Qt::AlignBottom;
    case PageDocument::LeftMiddle: return Qt::AlignLeft | Qt::AlignVCenter;
    case PageDocument::CenterMiddle: return Qt::AlignHCenter | Qt::AlignVCenter;
    case PageDocument::RightMiddle: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

// 0 left, 1 right, 2 centred.
int horizontalOf(int code) {
    switch (code) {
    case PageDocument::RightTop: case PageDocument::RightBottom: case PageDocument::RightMiddle: return 1;
    case PageDocument::CenterTop: case PageDocument::CenterBottom: case PageDocument::CenterMiddle: return 2;
    default: return 0;
    }
}

// Shared by measuring and painting. If the two used different flags, the heights from textBox()
// and autoRowHeight() would no longer fit the text that renderPage() draws.
constexpr int kTextFlags = Qt::TextWordWrap;

Qt::PenStyle qtPenStyle(int code) {
    switch (code) {
    case PageDocument::PenDash: return Qt::DashLine;
    case PageDocument::PenDot: return Qt::DotLine;
    case PageDocument::PenDashDot: return Qt::DashDotLine;
    case PageDocument::PenDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// Patterns are drawn in the brush colour with gaps between their lines; an unknown style fills
// nothing.
QBrush qtBrush(int style, const QColor& color) {
    switch (style) {
    case PageDocument::BrushSolid: return QBrush(color);
    case PageDocument::BrushHorizontal: return QBrush(color, Qt::HorPattern);
    case PageDocument::BrushVertical: return QBrush(color, Qt::VerPattern);
    case PageDocument::BrushUpDiagonal: return QBrush(color, Qt::BDiagPattern);
    case PageDocument::BrushDownDiagonal: return QBrush(color, Qt::FDiagPattern);
    case PageDocument::BrushCross: return QBrush(color, Qt::CrossPattern);
    case PageDocument::BrushDiagonalCross: return QBrush(color, Qt::DiagCrossPattern);
    default: return QBrush(Qt::NoBrush);
    }
}

// Where a picture of its own size lands in a box by a picture code (fallbackAlign:
// the alignment of the fitted and stretched codes).
QRectF placePicture(QSizeF size, const QRectF& box, int code, int fallbackAlign) {
    // A stretched picture takes the whole box, so no alignment applies to it.
    if (code == PageDocument::StretchPicture)
        return box;
    // Fitting scales up as well as down: a 200 x 100 picture in a 300 x 300 box becomes 300 x 150
    // and, if centred, starts 75 below the top. With the other codes the picture keeps its own
    // size and may reach past the box.
    if (code == PageDocument::FitPicture)
        size.scale(box.size(), Qt::KeepAspectRatio);
    const Qt::Alignment a = qtAlign(code == PageDocument::FitPicture ? fallbackAlign : code);
    double px = box.left(), py = box.top();
    if (a & Qt::AlignRight)
        px = box.right() - size.width();
    else if (a & Qt::AlignHCenter)
        px = box.left() + (box.width() - size.width()) / 2;
    if (a & Qt::AlignBottom)
        py = box.bottom() - size.height();
    else if (a & Qt::AlignVCenter)
        py = box.top() + (box.height() - size.height()) / 2;
    return QRectF(QPointF(px, py), size);
}

// Leaves only line feeds as line breaks: a CR LF pair becomes one LF and a lone CR is removed. A
// text without CR is returned as it is, which spares the common case a rewrite.
QString layoutText(const QString& text) {
    return text.contains(u'\r') ? QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).remove(u'\r')
                                 : text;
}

} // namespace

QFont PageDocument::FontSpec::font() const {
    QFont f(name);
    // The painter's unit is the twip, so the point size becomes a pixel size in twips: 10.5 points
    // give 210 at 20 twips per point. The floor of 1 is there because Qt refuses a pixel size of 0
    // or less.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(size * PrintUnits::kTwipsPerPoint))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikeOut);
    // Without hinting, glyph widths follow the size evenly, so texts measured at twip scale keep
    // their proportions at the scale of the output.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

PageDocument::PageDocument(QObject* parent) : QObject(parent) {
    m_font.name = QStringLiteral("IPAexGothic");
}

PageDocument::~PageDocument() = default;

// Based on the paper in whole points, as Qt's PDF pages are: A4 is 595 x 842 points, so upright it
// is 11900 twips wide. Landscape takes the paper's height as the width, and pageHeight() makes the
// opposite swap.
double PageDocument::pageWidth() const {
    const QSizeF pt = QPageSize(m_paper).sizePoints();
    const double w = pt.width() * PrintUnits::kTwipsPerPoint, h = pt.height() * PrintUnits::kTwipsPerPoint;
    return m_orientation == QPageLayout::Landscape ? h : w;
}

double PageDocument::pageHeight() const {
    const QSizeF pt = QPageSize(m_paper).sizePoints();
    const double w = pt.width() * PrintUnits::kTwipsPerPoint, h = pt.height() * PrintUnits::kTwipsPerPoint;
    return m_orientation == QPageLayout::Landscape ? w : h;
}

// ---- document and pages ----

void PageDocument::startDoc() {
    m_pages.clear();
    m_pages.emplace_back();
    m_page = 0;
    m_open = true;
    m_currentY = m_marginTop;
    m_currentX = m_marginLeft;
    m_table = Table{};
    // The stored overlay bases are lengths of the old pages' operation lists and mean nothing for
    // the new ones.
    m_overlayBase.clear();
}

// Called when a page is left or the document ends, so the frame lies over the page's content and
// uses the pen and margins of that moment. The transparent brush keeps it from hiding what is
// beneath.
void PageDocument::addPageBorder() {
    if (m_pageBorder == 0 || m_page < 0)
        return;
    Op op = shapeOp(Op::Rectangle);
    op.brushStyle = BrushTransparent;
    op.rect = QRectF(QPointF(m_marginLeft, m_marginTop),
                     QPointF(pageWidth() - m_marginRight, pageHeight() - m_marginBottom));
    m_pages[static_cast<size_t>(m_page)].push_back(std::move(op));
}

// Finishes the current page with its border and goes on to a fresh one at the end. The position is
// reset before the listeners run, so a listener can print a heading and move m_currentY down;
// endTable() reads the value back after the call. Adding a page may move the page lists in memory,
// so no reference into m_pages may be held across this call.
void PageDocument::newPage() {
    // With no page yet this only starts the document, since there is no earlier page to frame.
    if (m_pages.empty()) {
        startDoc();
        return;
    }
    addPageBorder();
    m_pages.emplace_back();
    m_page = static_cast<int>(m_pages.size()) - 1;
    m_currentY = m_marginTop;
    m_currentX = m_marginLeft;
    // Listeners and the signal get the page number counted from 1, while m_page counts from 0.
    const int number = m_page + 1;
    // A listener may remove itself while it is called: walk a copy.
    const auto listeners = m_listeners;
    for (const auto& l : listeners)
        l(number);
    emit pageStarted(number);
}

void PageDocument::endDoc() {
    // The open table has to go first: it may add pages, and its rows must be on the last page
    // before the border is drawn over them.
    if (m_table.open)
        endTable();
    // m_open is cleared below, so calling endDoc() twice does not draw a second border.
    if (m_open)
        addPageBorder();
    m_open = false;
}

int PageDocument::addPageStartListener(std::function<void(int)> listener) {
    // Ids are handed out by a rising counter, so a removed listener's id is not given to the next
    // one.
    const int id = m_nextListener++;
    m_listeners.insert(id, std::move(listener));
    return id;
}

void PageDocument::removePageStartListener(int id) {
    m_listeners.remove(id);
}

// Lets drawing begin without startDoc(): the first operation creates the first page.
void PageDocument::ensurePage() {
    if (m_pages.empty())
        startDoc();
}

// Appends to the page at m_page, which during an overlay is the overlaid page and not the last
// one. The order of the list is the painting order, so later operations cover earlier ones.
void PageDocument::add(Op op) {
    ensurePage();
    m_pages[static_cast<size_t>(m_page)].push_back(std::move(op));
}

// Copies the pen and brush as they are now. Changing them later leaves operations already recorded
// untouched.
PageDocument::Op PageDocument::shapeOp(Op::Kind kind) const {
    Op op;
    op.kind = kind;
    op.penColor = m_penColor;
    op.penWidth = m_penWidth;
    op.penStyle = m_penStyle;
    op.brushColor = m_brushColor;
    op.brushStyle = m_brushStyle;
    return op;
}

// ---- drawing ----

void PageDocument::drawLine(const QVariant& x1, const QVariant& y1, const QVariant& x2, const QVariant& y2) {
    Op op = shapeOp(Op::Line);
    op.line = QLineF(PrintUnits::toTwips(x1), PrintUnits::toTwips(y1), PrintUnits::toTwips(x2), PrintUnits::toTwips(y2));
    add(std::move(op));
}

void PageDocument::drawRectangle(const QVariant& left, const QVariant& top, const QVariant& right,
                                 const QVariant& bottom, const QVariant& cornerWidth, const QVariant& cornerHeight) {
    Op op = shapeOp(Op::Rectangle);
    // Corners may be given in either order; normalising turns a rectangle drawn from the bottom
    // right into one with positive width and height.
    op.rect = QRectF(QPointF(PrintUnits::toTwips(left), PrintUnits::toTwips(top)),
                     QPointF(PrintUnits::toTwips(right), PrintUnits::toTwips(bottom)))
                  .normalized();
    // renderPage() rounds the corners only if both values are above 0; one of them alone gives
    // square corners.
    op.corner = QSizeF(std::max(0.0, PrintUnits::toTwips(cornerWidth)), std::max(0.0, PrintUnits::toTwips(cornerHeight)));
    add(std::move(op));
}

void PageDocument::drawCircle(const QVariant& x, const QVariant& y, const QVariant& radius) {
    Op op = shapeOp(Op::Ellipse);
    const double r = PrintUnits::toTwips(radius);
    op.rect = QRectF(PrintUnits::toTwips(x) - r, PrintUnits::toTwips(y) - r, 2 * r, 2 * r);
    add(std::move(op));
}

// The picture's physical size in twips, from its pixels and its resolution. 300 pixels at 11811
// dots per metre (300 dpi) are one inch, about 1440 twips. A picture without a resolution counts
// as 96 dpi. Each axis is worked out by itself, as the two resolutions may differ.
QSizeF PageDocument::pictureSize(const QImage& picture) {
    const double dpmX = picture.dotsPerMeterX() > 0 ? picture.dotsPerMeterX() : 96 / 0.0254;
    const double dpmY = picture.dotsPerMeterY() > 0 ? picture.dotsPerMeterY() : 96 / 0.0254;
    return QSizeF(picture.width() / dpmX / 0.0254 * PrintUnits::kTwipsPerInch,
                  picture.height() / dpmY / 0.0254 * PrintUnits::kTwipsPerInch);
}

void PageDocument::drawPicture(const QImage& picture, const QVariant& left, const QVariant& top,
                               const QVariant& width, const QVariant& height) {
    if (picture.isNull())
        return;
    Op op;
    op.kind = Op::Picture;
    op.image = picture;
    double w = PrintUnits::toTwips(width), h = PrintUnits::toTwips(height);
    // Both sizes must be above 0 to count. With only a width given, the height is 0 and the
    // picture keeps its own size in both directions; it is not scaled to that width.
    if (width.toString().trimmed() == u"100%" || w <= 0 || h <= 0) {
        const QSizeF own = pictureSize(picture);
        w = own.width();
        h = own.height();
    }
    op.rect = QRectF(PrintUnits::toTwips(left), PrintUnits::toTwips(top), w, h);
    add(std::move(op));
}

// The outline runs clockwise from just after the top left corner. Qt counts arc angles
// anticlockwise from three o'clock, so each corner is a sweep of -90 degrees, starting at 90, 0,
// 270 and 180. A radius of 0 skips its arc, and the straight lines then meet in the corner itself.
void PageDocument::drawRectangle(const QVariant& left, const QVariant& top, const QVariant& right,
                                 const QVariant& bottom, const CornerRadii& corners) {
    const QRectF r = QRectF(QPointF(PrintUnits::toTwips(left), PrintUnits::toTwips(top)),
                            QPointF(PrintUnits::toTwips(right), PrintUnits::toTwips(bottom)))
                         .normalized();
    // Each radius at most half the shorter side, so that two corners never cross.
    const double most = std::min(r.width(), r.height()) / 2;
    // The rectangle is normalised, so the upper bound is not negative, as std::clamp requires. In
    // a box of 400 x 200 a radius of 150 is cut to 100.
    const auto radius = [most](const QVariant& v) { return std::clamp(PrintUnits::toTwips(v), 0.0, most); };
    const double tl = radius(corners.topLeft), bl = radius(corners.bottomLeft), br = radius(corners.bottomRight),
                 tr = radius(corners.topRight);
    QPainterPath path;
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    if (tr > 0)
        path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0)
        path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    Op op = shapeOp(Op::Path);
    op.rect = r;
    op.path = std::move(path);
    add(std::move(op));
}

// Angles are in radians, anticlockwise from three o'clock, and a negative angle counts by its size
// alone.
void PageDocument::drawArc(const QVariant& x, const QVariant& y, const QVariant& radius, double startAngle,
                           double endAngle) {
    const double r = PrintUnits::toTwips(radius);
    // Written as a negation so that a radius that is not a number is refused along with 0 and
    // negative ones.
    if (!(r > 0))
        return;
    constexpr double kTurn = 2 * M_PI;
    const auto direction = [](double a) { return a < 0 ? -a : a; };
    const double start = std::fmod(direction(startAngle), kTurn);
    double sweep = std::fmod(direction(endAngle), kTurn) - start;
    // The arc always runs anticlockwise from start to end. From 270 to 90 degrees the difference
    // is -180, which becomes a sweep of 180 through three o'clock. Equal angles, or 0 and a full
    // turn, give the whole circle.
    if (sweep <= 0)
        sweep += kTurn;
    const QPointF centre(PrintUnits::toTwips(x), PrintUnits::toTwips(y));
    const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    const double startDeg = start * 180 / M_PI, sweepDeg = sweep * 180 / M_PI;
    QPainterPath path;
    // With a filling brush the shape is a slice closed through the centre; with a transparent one
    // it is just the open curve.
    if (m_brushStyle != BrushTransparent) {
        path.moveTo(centre);
        path.arcTo(circle, startDeg, sweepDeg);
        path.closeSubpath();
    } else {
        // Moves to the start of the curve without drawing. arcTo() alone would first join the
        // path's current point to it with a line.
        path.arcMoveTo(circle, startDeg);
        path.arcTo(circle, startDeg, sweepDeg);
    }
    Op op = shapeOp(Op::Path);
    op.rect = circle;
    op.path = std::move(path);
    add(std::move(op));
}

// The points are taken as twips without conversion. Fewer than two points draw nothing and also
// create no page.
void PageDocument::drawPolygon(const QPolygonF& points) {
    if (points.size() < 2)
        return;
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    Op op = shapeOp(Op::Path);
    op.rect = path.boundingRect();
    op.path = std::move(path);
    add(std::move(op));
}

// Reads pairs of plain numbers, such as "0 0, 1000 0, 500 800" for a triangle. Units are not
// understood here: a pair like "10mm 0" does not parse and is left out, and the polygon is made of
// the remaining points.
void PageDocument::drawPolygon(const QString& points) {
    QPolygonF polygon;
    for (const QString& point : points.split(u',', Qt::SkipEmptyParts)) {
        // simplified() reduces runs of blanks to one, so extra spaces around or inside a pair do
        // not produce empty parts.
        const QStringList xy = point.simplified().split(u' ');
        bool okX = false, okY = false;
        const double px = xy.value(0).toDouble(&okX), py = xy.value(1).toDouble(&okY);
        if (xy.size() == 2 && okX && okY)
            polygon << QPointF(px, py);
    }
    drawPolygon(polygon);
}

// Draws the box with the current brush and also the current pen, so shading has an outline unless
// the pen style is PenNone.
void PageDocument::addShade(const QRectF& box) {
    Op op = shapeOp(Op::Rectangle);
    op.rect = box;
    add(std::move(op));
}

void PageDocument::drawPicture(const QImage& picture, const QVariant& left, const QVariant& top,
                               const QVariant& width, const QVariant& height, int pictureCode, bool shade) {
    const QRectF box(PrintUnits::toTwips(left), PrintUnits::toTwips(top), PrintUnits::toTwips(width),
                     PrintUnits::toTwips(height));
    // The shade is recorded first so that it lies behind the picture, and it is drawn even when
    // there is no picture.
    if (shade)
        addShade(box);
    if (picture.isNull())
        return;
    Op op;
    op.kind = Op::Picture;
    op.image = picture;
    // The code decides between stretching, fitting and aligning at the picture's own size; a
    // fitted picture is centred in the box.
    op.rect = placePicture(pictureSize(picture), box, pictureCode, CenterMiddle);
    add(std::move(op));
}

// Measures on every call and leaves the result in m_measuredHeight; drawing is optional. With
// measureOnly nothing is recorded and no page is created, so a caller can ask for the height first
// and then decide where the text goes.
void PageDocument::textBox(const QString& text, const QVariant& left, const QVariant& top, const QVariant& width,
                           const QVariant& height, bool wrap, bool measureOnly, bool shade) {
    const QRectF box(PrintUnits::toTwips(left), PrintUnits::toTwips(top), PrintUnits::toTwips(width),
                     PrintUnits::toTwips(height));
    const QFontMetricsF& fm = metrics(m_font);
    const QString laid = layoutText(text);
    // Wrapped text is measured in a box of the same width that is tall enough not to limit it. The
    // width is at least 1 so that an empty box can still be measured. Unwrapped text is line
    // height times lines: two line breaks make three lines.
    if (wrap)
        m_measuredHeight = fm.boundingRect(QRectF(0, 0, std::max(1.0, box.width()), 1e9), kTextFlags, laid).height();
    else
        m_measuredHeight = fm.height() * (laid.count(u'\n') + 1);
    if (measureOnly)
        return;
    if (shade)
        addShade(box);
    if (text.isEmpty())
        return;
    Op op;
    op.kind = Op::Text;
    op.rect = box;
    // The text is kept as given, CRs included; renderPage() normalises it again when it draws.
    op.text = text;
    op.font = m_font;
    op.textColor = m_textColor;
    op.align = m_textAlign;
    op.wordWrap = wrap;
    add(std::move(op));
}

// ---- measuring ----

namespace {

// The size in millionths of a point (a whole number is written much faster than a double).
QString fontKey(const PageDocument::FontSpec& font) {
    // Every field that changes the font must be part of the key, or two different fonts would
    // share their metrics and widths. A size of 10.5 is written as 10500000.
    return font.name + u'|' + QString::number(std::llround(font.size * 1e6)) + u'|' + QChar(u'0' + int(font.bold)) +
           QChar(u'0' + int(font.italic)) + QChar(u'0' + int(font.underline)) + QChar(u'0' + int(font.strikeOut));
}

} // namespace

// Creates the metrics of a font once and keeps them. Each entry holds a shared pointer, so the
// reference returned stays good when later fonts are added to the map and its entries move.
const QFontMetricsF& PageDocument::metrics(const FontSpec& font) const {
    const QString key = fontKey(font);
    auto it = m_metrics.constFind(key);
    if (it == m_metrics.constEnd())
        it = m_metrics.insert(key, std::make_shared<QFontMetricsF>(font.font()));
    return **it;
}

double PageDocument::textWidth(const QString& text) const {
    // Fitting loops measure the same texts at the same sizes on every redraw: each
    // width is shaped once per font.
    QString key = fontKey(m_font);
    // The separator keeps the end of the font key apart from the start of the text.
    key += QChar(0x1F);
    key += text;
    const auto known = m_widths.constFind(key);
    if (known != m_widths.constEnd())
        return *known;
    const QFontMetricsF& fm = metrics(m_font);
    double widest = 0;
    // Several lines give the width of the widest one. A CR left over from a CR LF break is removed
    // so that it adds nothing to the width.
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, fm.horizontalAdvance(QString(line).remove(u'\r')));
    // The widths are simply dropped when 20000 are held, which bounds the memory; the texts still
    // in use are measured again as they come.
    if (m_widths.size() >= 20000)
        m_widths.clear();
    m_widths.insert(key, widest);
    return widest;
}

// Counts line breaks only and does not wrap: an empty text is one line high and "a\nb" is two.
double PageDocument::textHeight(const QString& text) const {
    const QFontMetricsF& fm = metrics(m_font);
    return fm.height() * (text.count(u'\n') + 1);
}

// ---- tables ----

void PageDocument::startTable() {
    m_table = Table{};
    m_table.open = true;
    m_cellBackColors.clear();
}

// Keeps the rule that every row has exactly as many cells as there are columns. endTable() and
// setTableCell() index cells by column without a further check and depend on it. Fewer columns
// drop the cells beyond the new count.
void PageDocument::setColCount(int cols) {
    cols = std::max(0, cols);
    m_table.columns.resize(static_cast<size_t>(cols));
    for (Row& r : m_table.rows)
        r.cells.resize(static_cast<size_t>(cols));
}

void PageDocument::setRowCount(int rows) {
    rows = std::max(0, rows);
    const size_t old = m_table.rows.size();
    m_table.rows.resize(static_cast<size_t>(rows));
    // Only the added rows need cells; the older ones already have the right number.
    for (size_t i = old; i < m_table.rows.size(); ++i)
        m_table.rows[i].cells.resize(m_table.columns.size());
}

// Takes the table as text: columns and cells are divided by "|", rows by ";". The format
// "<2000|>30mm" makes a left-aligned column of 2000 twips and a right-aligned one of 30 mm. The
// table stays open, so cells can still be changed before endTable().
void PageDocument::addTable(const QString& format, const QString& header, const QString& body) {
    if (!m_table.open)
        startTable();
    // The format counts only while the table has no columns. Further calls on the same open table
    // append rows to the columns it has.
    if (m_table.columns.empty()) {
        const QStringList entries = format.split(u'|');
        setColCount(static_cast<int>(entries.size()));
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QString e = entries[i].trimmed();
            Column& c = m_table.columns[static_cast<size_t>(i)];
            // Several marks may stand before the width, and the last alignment mark wins. The
            // marks +, = and ~ are accepted but change nothing here.
            while (!e.isEmpty() && QStringLiteral("<^>+=~").contains(e[0])) {
                if (e[0] == u'<')
                    c.align = LeftMiddle;
                else if (e[0] == u'^')
                    c.align = CenterMiddle;
                else if (e[0] == u'>')
                    c.align = RightMiddle;
                e.remove(0, 1);
            }
            c.width = PrintUnits::toTwips(e);
        }
    }
    // Cells beyond the last column are dropped, and missing ones stay empty.
    auto appendRow = [this](const QString& text) {
        const int row = static_cast<int>(m_table.rows.size()) + 1;
        setRowCount(row);
        const QStringList cells = text.split(u'|');
        for (qsizetype i = 0; i < cells.size() && i < static_cast<qsizetype>(m_table.columns.size()); ++i)
            m_table.rows.back().cells[static_cast<size_t>(i)].text = cells[i];
    };
    // The header is added as an ordinary row. Whether it is repeated on later pages depends on the
    // table's headingRows.
    if (!header.isEmpty())
        appendRow(header);
    // A ";" at the end of the body produces one more row with no text.
    if (!body.isEmpty())
        for (const QString& row : body.split(u';'))
            appendRow(row);
}

void PageDocument::deleteTableRow(int row) {
    if (!m_table.open || row < 1 || row > static_cast<int>(m_table.rows.size()))
        return;
    // The row number counts from 1, the vector from 0.
    m_table.rows.erase(m_table.rows.begin() + (row - 1));
    // Background colours are kept apart from the cells, by row and column number, so they have to
    // be moved by hand. After row 2 is deleted, its own colours are gone and the colour of row 3
    // belongs to row 2.
    QMap<QPair<int, int>, QColor> moved;
    for (auto it = m_cellBackColors.cbegin(); it != m_cellBackColors.cend(); ++it)
        if (it.key().first != row)
            moved.insert({it.key().first > row ? it.key().first - 1 : it.key().first, it.key().second}, it.value());
    m_cellBackColors = moved;
}

// One entry for all table settings. Rows and columns count from 1, and a setting beyond the
// present size makes the table grow. If no table is open, one is started first.
void PageDocument::setTableCell(TableSetting setting, const QVariant& value, int row1, int col1, int row2, int col2) {
    if (!m_table.open)
        startTable();
    switch (setting) {
    case TcRows: setRowCount(value.toInt()); return;
    case TcCols: setColCount(value.toInt()); return;
    // This can only enlarge the table; a smaller number than the present one leaves it alone,
    // unlike TcRows, which also cuts rows off.
    case TcInsertRows:
        if (value.toInt() > static_cast<int>(m_table.rows.size()))
            setRowCount(value.toInt());
        return;
    default: break;
    }
    const int rows = static_cast<int>(m_table.rows.size());
    const int cols = static_cast<int>(m_table.columns.size());
    // A start of 0 or less means all rows, and an end below 1 means just the start row. With five
    // rows, (0, 0) gives 1 to 5, (2, 0) gives 2 to 2 and (2, 4) gives 2 to 4. The columns follow
    // the same rule. An end before its start touches nothing.
    const int rFrom = row1 <= 0 ? 1 : row1, rTo = row1 <= 0 ? rows : (row2 < 1 ? row1 : row2);
    const int cFrom = col1 <= 0 ? 1 : col1, cTo = col1 <= 0 ? cols : (col2 < 1 ? col1 : col2);

    // Row settings ignore the column numbers, and column settings further down ignore the row
    // numbers, so neither makes the table grow in the other direction.
    if (setting == TcRowHeight || setting == TcRowAttribute) {
        if (rTo > rows)
            setRowCount(rTo);
        for (int r = rFrom; r <= rTo; ++r) {
            Row& row = m_table.rows[static_cast<size_t>(r - 1)];
            if (setting == TcRowHeight)
                row.height = PrintUnits::toTwips(value);
            else
                row.attribute = value.toBool();
        }
        return;
    }
    if (setting == TcColWidth || setting == TcColAlign || setting == TcColFlag) {
        if (cTo > cols)
            setColCount(cTo);
        for (int c = cFrom; c <= cTo; ++c) {
            Column& col = m_table.columns[static_cast<size_t>(c - 1)];
            if (setting == TcColWidth)
                col.width = PrintUnits::toTwips(value);
            else if (setting == TcColAlign)
                col.align = value.toInt();
            else
                col.flag = value.toBool();
        }
        return;
    }
    // After both counts are raised, each index used in the loops below lies inside the table.
    if (rTo > rows)
        setRowCount(rTo);
    if (cTo > cols)
        setColCount(cTo);
    if (setting == TcWordWrap || setting == TcBorderAbove || setting == TcBorderBelow || setting == TcBorderLeft ||
        setting == TcBorderRight || setting == TcBorderColor) {
        for (int r = rFrom; r <= rTo; ++r) {
            for (int c = cFrom; c <= cTo; ++c) {
                Cell& cell = m_table.rows[static_cast<size_t>(r - 1)].cells[static_cast<size_t>(c - 1)];
                // Colours may come as a QColor or as a whole number in the layout that
                // fromRgbValue() reads. Border widths are lengths, with negative ones set to 0.
                // They are indexed by the distance from TcBorderAbove, so the order above, below,
                // left, right must agree with the sides array in endTable().
                if (setting == TcWordWrap)
                    cell.wordWrap = value.toBool();
                else if (setting == TcBorderColor)
                    cell.borderColor = value.typeId() == QMetaType::QColor ? value.value<QColor>()
                                                                           : PrintUnits::fromRgbValue(value.toInt());
                else
                    cell.border[setting - TcBorderAbove] = std::max(0.0, PrintUnits::toTwips(value));
            }
        }
        return;
    }
    // Stored by row and column numbers from 1, outside the cells. endTable() looks them up with r
    // + 1 and c + 1.
    if (setting == TcBackColor) {
        const QColor color = value.typeId() == QMetaType::QColor ? value.value<QColor>()
                                                                 : PrintUnits::fromRgbValue(value.toInt());
        for (int r = rFrom; r <= rTo; ++r)
            for (int c = cFrom; c <= cTo; ++c)
                m_cellBackColors.insert({r, c}, color);
        return;
    }
    for (int r = rFrom; r <= rTo; ++r) {
        for (int c = cFrom; c <= cTo; ++c) {
            Cell& cell = m_table.rows[static_cast<size_t>(r - 1)].cells[static_cast<size_t>(c - 1)];
            switch (setting) {
            // A span of at least 1 is a rule that endTable() builds on: the cell itself always
            // counts.
            case TcColSpan: cell.colSpan = std::max(1, value.toInt()); break;
            case TcRowSpan: cell.rowSpan = std::max(1, value.toInt()); break;
            case TcText: cell.text = value.toString(); break;
            case TcAlign: cell.align = value.toInt(); break;
            case TcForeColor:
                cell.color = value.canConvert<QColor>() && value.typeId() == QMetaType::QColor
                                 ? value.value<QColor>()
                                 : PrintUnits::fromRgbValue(value.toInt());
                break;
            case TcFontName: cell.fontName = value.toString(); break;
            case TcFontSize: cell.fontSize = value.toDouble(); break;
            case TcFontBold: cell.bold = value.toBool(); break;
            case TcFontItalic: cell.italic = value.toBool(); break;
            case TcFontUnderline: cell.underline = value.toBool(); break;
            case TcFontStrikethru: cell.strikeOut = value.toBool(); break;
            case TcPicture: cell.picture = value.value<QImage>(); break;
            case TcPictureAlign: cell.pictureAlign = value.toInt(); break;
            default: break;
            }
        }
    }
}

// Reads back the value that would be used for drawing: where a cell sets nothing itself, the
// column's or the document's value is returned. It sees only the table being built, since
// endTable() empties m_table. A row or column outside the table gives an invalid variant.
QVariant PageDocument::tableCell(TableSetting setting, int row, int col) const {
    const int rows = static_cast<int>(m_table.rows.size());
    const int cols = static_cast<int>(m_table.columns.size());
    switch (setting) {
    case TcRows: return rows;
    case TcCols: return cols;
    case TcRowHeight:
        // 0 is also the answer for a row with no height of its own, whose height endTable() works
        // out from its content.
        if (row >= 1 && row <= rows)
            return m_table.rows[static_cast<size_t>(row - 1)].height.value_or(0.0);
        return {};
    case TcRowAttribute:
        if (row >= 1 && row <= rows)
            return m_table.rows[static_cast<size_t>(row - 1)].attribute;
        return {};
    case TcColWidth:
    case TcColAlign:
    case TcColFlag:
        if (col < 1 || col > cols)
            return {};
        {
            const Column& c = m_table.columns[static_cast<size_t>(col - 1)];
            if (setting == TcColWidth)
                return c.width;
            if (setting == TcColAlign)
                return c.align;
            return c.flag;
        }
    default: break;
    }
    if (row < 1 || row > rows || col < 1 || col > cols)
        return {};
    // A cell without a background gives an invalid QColor, so isValid() tells whether one was set.
    if (setting == TcBackColor)
        return cellBackColor(row, col);
    const Cell& cell = m_table.rows[static_cast<size_t>(row - 1)].cells[static_cast<size_t>(col - 1)];
    if (setting == TcWordWrap)
        return cell.wordWrap.value_or(true);
    // The current pen colour is what drawing falls back to as well.
    if (setting == TcBorderColor)
        return cell.borderColor.value_or(m_penColor);
    if (setting >= TcBorderAbove && setting <= TcBorderRight)
        return cell.border[setting - TcBorderAbove];
    switch (setting) {
    case TcColSpan: return cell.colSpan;
    case TcRowSpan: return cell.rowSpan;
    case TcText: return cell.text;
    case TcAlign: return cell.align.value_or(m_table.columns[static_cast<size_t>(col - 1)].align);
    case TcForeColor: return cell.color.value_or(m_textColor);
    case TcFontName: return cellFont(cell).name;
    case TcFontSize: return cellFont(cell).size;
    case TcFontBold: return cellFont(cell).bold;
    case TcFontItalic: return cellFont(cell).italic;
    case TcFontUnderline: return cellFont(cell).underline;
    case TcFontStrikethru: return cellFont(cell).strikeOut;
    case TcPicture: return cell.picture;
    case TcPictureAlign: return cell.pictureAlign;
    default: return {};
    }
}

// Starts from the document's font and replaces only what the cell sets. An empty name or a size of
// 0 or less counts as not set, whereas a false flag does count: a cell can switch off bold in a
// bold document.
PageDocument::FontSpec PageDocument::cellFont(const Cell& cell) const {
    FontSpec f = m_font;
    if (cell.fontName && !cell.fontName->isEmpty())
        f.name = *cell.fontName;
    if (cell.fontSize && *cell.fontSize > 0)
        f.size = *cell.fontSize;
    if (cell.bold)
        f.bold = *cell.bold;
    if (cell.italic)
        f.italic = *cell.italic;
    if (cell.underline)
        f.underline = *cell.underline;
    if (cell.strikeOut)
        f.strikeOut = *cell.strikeOut;
    return f;
}

namespace {
// The document's own spacing while none is set: texts 0.5 mm from the side edges over the
// whole row, pictures 0.25 mm inside, rows 0.25 mm above and below their text.
constexpr double kTextSideSpacing = 28.35;
constexpr double kPictureSpacing = 14.175;
constexpr double kRowSpacing = 14.175;
} // namespace

// The area left for a cell's content. Spacing set on the document applies to texts and pictures
// alike; without it texts keep the full height of the cell, because the room above and below them
// is already part of the row height.
QRectF PageDocument::insideSpacing(const QRectF& cell, bool picture) const {
    const double sx = m_cellSpacingX.value_or(picture ? kPictureSpacing : kTextSideSpacing);
    const double sy = m_cellSpacingY.value_or(picture ? kPictureSpacing : 0.0);
    // A cell narrower or lower than its spacing keeps its middle line.
    const double x = std::min(sx, std::max(0.0, cell.width() / 2));
    // In a cell 40 wide, a spacing of 28.35 is cut to 20 on each side. The inner area is then 0
    // wide but not turned inside out.
    const double y = std::min(sy, std::max(0.0, cell.height() / 2));
    return cell.adjusted(x, y, -x, -y);
}

// The height a row needs when none is set: that of its tallest cell plus the spacing above and
// below. An empty cell still counts as one line of its font, so a row of blanks does not collapse.
double PageDocument::autoRowHeight(const Table& table, const Row& row) const {
    double h = 0;
    for (size_t c = 0; c < row.cells.size(); ++c) {
        const Cell& cell = row.cells[c];
        const QFontMetricsF& fm = metrics(cellFont(cell));
        double width = 0;
        // A cell over several columns wraps in their joint width, cut off at the last column; the
        // side spacing is then taken away, as insideSpacing() does when the text is drawn.
        for (int k = 0; k < cell.colSpan && c + static_cast<size_t>(k) < table.columns.size(); ++k)
            width += table.columns[c + static_cast<size_t>(k)].width;
        width = std::max(1.0, width - 2 * m_cellSpacingX.value_or(kTextSideSpacing));
        double textH = fm.height();
        if (!cell.text.isEmpty())
            textH = fm.boundingRect(QRectF(0, 0, width, 1e9), cell.wordWrap.value_or(true) ? kTextFlags : 0, cell.text)
                        .height();
        double cellH = std::max(textH, fm.height());
        // Stretched and fitted pictures adapt to the cell, so only a picture drawn at its own size
        // can raise the row.
        if (cell.rowSpan == 1 && !cell.picture.isNull() && cell.pictureAlign != StretchPicture &&
            cell.pictureAlign != FitPicture)
            cellH = std::max(cellH, pictureSize(cell.picture).height());
        // Cells that reach over several rows do not count, since their content can use the rows
        // below as well.
        if (cell.rowSpan == 1)
            h = std::max(h, cellH);
    }
    return h + 2 * m_cellSpacingY.value_or(kRowSpacing);
}

// Turns the collected table into operations. Rows are first given a height, a top and a page, with
// new pages begun on the way; then the cells are drawn, then repeated headings and the outer box.
// Pen, text colour, table border and spacing are those in force at this point, not those in force
// when the cells were set.
void PageDocument::endTable() {
    if (!m_table.open)
        return;
    ensurePage();
    // The table is taken out of the member before anything is drawn. newPage() calls listeners,
    // and one that starts a table would otherwise overwrite this one.
    Table table = std::move(m_table);
    m_table = Table{};
    // A page-start listener may draw tables of its own while this one breaks.
    const QMap<QPair<int, int>, QColor> backColors = std::exchange(m_cellBackColors, {});
    // Kept in a local until the end, so that a table ended by a listener does not mix its cells
    // with these.
    QMap<QPair<int, int>, QPair<QRectF, int>> placed;

    const int rows = static_cast<int>(table.rows.size());
    const int cols = static_cast<int>(table.columns.size());
    double totalWidth = 0;
    // Left edges of the columns, with one more entry for the right edge of the last. Widths 1000,
    // 2000 and 500 give 0, 1000, 3000 and 3500, so a span's width is the difference of two
    // entries.
    std::vector<double> colX(static_cast<size_t>(cols) + 1, 0.0);
    for (int c = 0; c < cols; ++c) {
        colX[static_cast<size_t>(c)] = totalWidth;
        totalWidth += std::max(0.0, table.columns[static_cast<size_t>(c)].width);
    }
    colX[static_cast<size_t>(cols)] = totalWidth;
    // The text alignment also places the table as a whole between the side margins; left is the
    // default.
    double x0 = m_marginLeft;
    switch (horizontalOf(m_textAlign)) {
    case 1: x0 = pageWidth() - m_marginRight - totalWidth; break;
    case 2: x0 = (m_marginLeft + pageWidth() - m_marginRight - totalWidth) / 2; break;
    default: break;
    }

    // Row geometry, with page breaks.
    std::vector<double> rowTop(static_cast<size_t>(rows)), rowHeight(static_cast<size_t>(rows));
    std::vector<int> rowPage(static_cast<size_t>(rows));
    const int heading = std::min(table.headingRows, rows);
    // The pages after the first that begin with the heading again, and its top there.
    std::vector<std::pair<int, double>> repeats;
    double y = m_currentY;
    const double bottomLimit = pageHeight() - m_marginBottom;
    // Rows are placed first so that each knows its page; the pages are begun as they are reached.
    for (int r = 0; r < rows; ++r) {
        const Row& row = table.rows[static_cast<size_t>(r)];
        const double h = row.height ? std::max(0.0, *row.height) : autoRowHeight(table, row);
        // A row moves on if it would pass the bottom margin, unless it is already at the top of a
        // page: a row taller than the page would gain nothing and leave a blank page behind. The
        // 0.01 absorbs rounding in the summed heights.
        if (y + h > bottomLimit + 0.01 && y > m_marginTop + 0.01) {
            newPage();
            // Below whatever the page-start listeners put at the top of the new page.
            y = m_currentY;
            // The heading rows are all measured by now, because r is past them. Their joint height
            // is left free here, and the repeats are drawn later from the page and top noted. A
            // break inside the heading itself repeats nothing.
            if (r >= heading && heading > 0) {
                repeats.emplace_back(m_page, y);
                for (int hr = 0; hr < heading; ++hr)
                    y += rowHeight[static_cast<size_t>(hr)];
            }
        }
        rowTop[static_cast<size_t>(r)] = y;
        rowHeight[static_cast<size_t>(r)] = h;
        // Read after a possible break, so it is the page the row really stands on.
        rowPage[static_cast<size_t>(r)] = m_page;
        y += h;
    }

    // Cells covered by a span draw nothing of their own.
    std::vector<std::vector<bool>> covered(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(cols), false));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Cells are visited row by row, so the first span to reach a place wins, and a covered
            // cell's own span has no effect. A cell at row 1, column 1 with a colSpan of 2 covers
            // column 2 of that row.
            if (covered[static_cast<size_t>(r)][static_cast<size_t>(c)])
                continue;
            const Cell& cell = table.rows[static_cast<size_t>(r)].cells[static_cast<size_t>(c)];
            // Spans are cut at the edge of the table, which keeps the marks inside the array.
            const int rs = std::min(cell.rowSpan, rows - r), cs = std::min(cell.colSpan, cols - c);
            for (int rr = r; rr < r + rs; ++rr)
                for (int cc = c; cc < c + cs; ++cc)
                    if (rr != r || cc != c)
                        covered[static_cast<size_t>(rr)][static_cast<size_t>(cc)] = true;
        }

    // Draws the cell at row r, column c whose rows (spans within lastRow) stand at the tops given.
    const auto drawCell = [&](int r, int c, int lastRow, const std::vector<double>& tops, int page) -> QRectF {
        const Cell& cell = table.rows[static_cast<size_t>(r)].cells[static_cast<size_t>(c)];
        const int rs = std::min(cell.rowSpan, lastRow - r), cs = std::min(cell.colSpan, cols - c);
        double h = 0;
        for (int rr = r; rr < r + rs; ++rr)
            h += rowHeight[static_cast<size_t>(rr)];
        const QRectF rect(x0 + colX[static_cast<size_t>(c)], tops[static_cast<size_t>(r)],
                          colX[static_cast<size_t>(c + cs)] - colX[static_cast<size_t>(c)], h);
        // Written to the page directly and not through add(), as the row may stand on an earlier
        // page than m_page. The reference holds because no page is added from here on.
        auto& ops = m_pages[static_cast<size_t>(page)];

        // The order of the operations is the layering: background, grid, the cell's own lines,
        // picture and then text on top.
        const auto back = backColors.constFind({r + 1, c + 1});
        if (back != backColors.constEnd()) {
            Op fill = shapeOp(Op::Rectangle);
            fill.rect = rect;
            fill.penStyle = PenNone;
            fill.brushStyle = BrushSolid;
            fill.brushColor = *back;
            ops.push_back(fill);
        }

        // Any other border kind draws each cell's full frame in the current pen width. BorderBox
        // gets its one outer frame further down.
        if (m_tableBorder != BorderNone && m_tableBorder != BorderBox) {
            Op box = shapeOp(Op::Rectangle);
            box.rect = rect;
            box.brushStyle = BrushTransparent;
            box.penStyle = PenSolid;
            if (cell.borderColor)
                box.penColor = *cell.borderColor;
            ops.push_back(box);
        }
        // The cell's own lines, side by side.
        const QLineF sides[4] = {QLineF(rect.topLeft(), rect.topRight()), QLineF(rect.bottomLeft(), rect.bottomRight()),
                                 QLineF(rect.topLeft(), rect.bottomLeft()), QLineF(rect.topRight(), rect.bottomRight())};
        for (int side = 0; side < 4; ++side) {
            if (cell.border[side] <= 0)
                continue;
            Op line = shapeOp(Op::Line);
            line.line = sides[side];
            // A cell's own line uses the width set for that side, independent of the document's
            // pen.
            line.penWidth = cell.border[side];
            line.penStyle = PenSolid;
            if (cell.borderColor)
                line.penColor = *cell.borderColor;
            ops.push_back(line);
        }
        if (!cell.picture.isNull()) {
            Op pic;
            pic.kind = Op::Picture;
            pic.image = cell.picture;
            const QRectF inner = insideSpacing(rect, true);
            // Used only if the picture is fitted; it then follows the alignment of the cell or,
            // failing that, of the column.
            const int align = cell.align.value_or(table.columns[static_cast<size_t>(c)].align);
            pic.rect = placePicture(pictureSize(cell.picture), inner, cell.pictureAlign, align);
            ops.push_back(pic);
        }
        if (!cell.text.isEmpty()) {
            Op text;
            text.kind = Op::Text;
            text.rect = insideSpacing(rect, false);
            text.text = cell.text;
            text.font = cellFont(cell);
            text.textColor = cell.color.value_or(m_textColor);
            text.align = cell.align.value_or(table.columns[static_cast<size_t>(c)].align);
            text.wordWrap = cell.wordWrap.value_or(true);
            ops.push_back(text);
        }
        return rect;
    };
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            if (!covered[static_cast<size_t>(r)][static_cast<size_t>(c)]) {
                const int page = rowPage[static_cast<size_t>(r)];
                // Only the first drawing of a cell is noted, with row and column from 1. A covered
                // cell has no entry, and the repeated headings do not replace the place of the
                // original.
                placed.insert({r + 1, c + 1}, {drawCell(r, c, rows, rowTop, page), page});
            }
    // The heading again on the pages that begin with it (its spans kept within it).
    for (const auto& [page, top] : repeats) {
        std::vector<double> tops(static_cast<size_t>(heading));
        double t = top;
        for (int r = 0; r < heading; ++r) {
            tops[static_cast<size_t>(r)] = t;
            t += rowHeight[static_cast<size_t>(r)];
        }
        for (int r = 0; r < heading; ++r)
            for (int c = 0; c < cols; ++c)
                if (!covered[static_cast<size_t>(r)][static_cast<size_t>(c)])
                    drawCell(r, c, heading, tops, page);
    }
    // The check for rows comes first because the code below reads the first entries of rowPage and
    // rowTop.
    if (m_tableBorder == BorderBox && rows > 0) {
        // One box per page the table touches, from the repeated heading on where a page has one.
        const auto topOn = [&repeats](int page, double rowTopThere) {
            for (const auto& [p, t] : repeats)
                if (p == page)
                    return t;
            return rowTopThere;
        };
        int page = rowPage.front();
        double top = rowTop.front(), bottom = top;
        auto flush = [&](int p, double t, double b) {
            Op box = shapeOp(Op::Rectangle);
            box.rect = QRectF(x0, t, totalWidth, b - t);
            box.brushStyle = BrushTransparent;
            box.penStyle = PenSolid;
            m_pages[static_cast<size_t>(p)].push_back(box);
        };
        for (int r = 0; r < rows; ++r) {
            // When the page changes, the box of the page just left is finished with the bottom of
            // its last row, and a new one begins.
            if (rowPage[static_cast<size_t>(r)] != page) {
                flush(page, top, bottom);
                page = rowPage[static_cast<size_t>(r)];
                top = topOn(page, rowTop[static_cast<size_t>(r)]);
            }
            bottom = rowTop[static_cast<size_t>(r)] + rowHeight[static_cast<size_t>(r)];
        }
        // The last page's box is still open when the loop ends.
        flush(page, top, bottom);
    }
    m_lastCells = std::move(placed);
    // The next text or table goes on directly below this one.
    m_currentY = y;
}

// The rectangle in twips of a cell in the last table ended. It is empty for a covered or unknown
// cell; lastTableCellPage() gives -1 for these.
QRectF PageDocument::lastTableCellRect(int row, int col) const {
    return m_lastCells.value({row, col}).first;
}

// Works on the table still being built, so a caller can learn a row's automatic height and then
// set another one. A height already set for the row plays no part.
double PageDocument::tableRowContentHeight(int row) const {
    if (row < 1 || row > static_cast<int>(m_table.rows.size()))
        return 0;
    return autoRowHeight(m_table, m_table.rows[static_cast<size_t>(row - 1)]);
}

int PageDocument::lastTableCellPage(int row, int col) const {
    const auto it = m_lastCells.constFind({row, col});
    return it == m_lastCells.constEnd() ? -1 : it->second;
}

// ---- output ----

void PageDocument::render(QPainter& painter, int page) const { renderPage(painter, page, false); }

// A picture shrunk at drawing time is sampled (bilinear at best), which drops every line
// thinner than the distance between its samples: a raster page gets the picture scaled
// to its device size by area averaging instead.
const QImage& PageDocument::rasterPicture(const QImage& picture, const QSize& size) const {
    // The image's cache key stands for its content and the size for the zoom, so a changed picture
    // or another zoom gets its own entry. The reference returned points into the cache and should
    // be used before the next call, which may empty it.
    const QString key = QString::number(picture.cacheKey()) + u'/' + QString::number(size.width()) + u'x'
                        + QString::number(size.height());
    auto it = m_rasterPictures.find(key);
    if (it == m_rasterPictures.end()) {
        // A few previews at a few zooms: kept small, started again when full.
        if (m_rasterPictures.size() >= 64)
            m_rasterPictures.clear();
        it = m_rasterPictures.insert(key, picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return *it;
}

// Paints the operations of one page, counted from 0, in the order they were recorded. The caller
// sets the painter up so that one unit is one twip. A page that does not exist paints nothing,
// which is how an empty document gives a blank sheet.
void PageDocument::renderPage(QPainter& painter, int page, bool raster) const {
    if (page < 0 || page >= pageCount())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Op& op : m_pages[static_cast<size_t>(page)]) {
        switch (op.kind) {
        case Op::Line:
        case Op::Rectangle:
        case Op::Ellipse:
        case Op::Path: {
            if (op.penStyle == PenNone) {
                painter.setPen(Qt::NoPen);
            } else {
                QPen pen(op.penColor);
                // Qt draws a pen of width 0 one device pixel wide at any scale. The minimum of 1
                // twip keeps thin lines in proportion to the page.
                pen.setWidthF(std::max(1.0, op.penWidth));
                pen.setStyle(qtPenStyle(op.penStyle));
                painter.setPen(pen);
            }
            painter.setBrush(qtBrush(op.brushStyle, op.brushColor));
            if (op.kind == Op::Line)
                painter.drawLine(op.line);
            else if (op.kind == Op::Path)
                painter.drawPath(op.path);
            else if (op.kind == Op::Ellipse)
                painter.drawEllipse(op.rect);
            else if (op.corner.width() > 0 && op.corner.height() > 0)
                painter.drawRoundedRect(op.rect, op.corner.width(), op.corner.height());
            else
                painter.drawRect(op.rect);
            break;
        }
        case Op::Text:
            painter.setPen(op.textColor);
            painter.setFont(op.font.font());
            if (op.wordWrap) {
                painter.drawText(op.rect, static_cast<int>(qtAlign(op.align)) | kTextFlags, layoutText(op.text));
            } else {
                // Unwrapped text goes through QTextOption so that blanks at the end count in its
                // width. Right-aligned and centred texts then stand where their full content puts
                // them.
                QTextOption option(qtAlign(op.align));
                option.setWrapMode(QTextOption::NoWrap);
                option.setFlags(QTextOption::IncludeTrailingSpaces);
                painter.drawText(op.rect, layoutText(op.text), option);
            }
            break;
        case Op::Picture: {
            // The size in device pixels after the painter's scaling. At 96 dpi a picture 1440
            // twips wide covers 96 pixels. Only pictures with more pixels than that in one
            // direction are reduced; enlarging is left to the painter.
            const QSize device = painter.transform().mapRect(op.rect).size().toSize();
            if (raster && device.width() > 0 && device.height() > 0 && !op.image.isNull()
                && (device.width() < op.image.width() || device.height() < op.image.height()))
                painter.drawImage(op.rect, rasterPicture(op.image, device));
            else
                painter.drawImage(op.rect, op.image);
            break;
        }
        }
    }
    painter.restore();
}

// At 96 dpi one pixel is 15 twips, so upright A4 of 11900 x 16840 becomes 793 x 1123 pixels. At
// least one pixel is kept each way, since an image of size 0 could not be painted on.
QImage PageDocument::renderImage(int page, double dpi) const {
    const double scale = dpi / PrintUnits::kTwipsPerInch;
    QImage image(std::max(1, static_cast<int>(std::lround(pageWidth() * scale))),
                 std::max(1, static_cast<int>(std::lround(pageHeight() * scale))), QImage::Format_RGB32);
    // The resolution travels with the image, so its physical size can be worked out again, as
    // pictureSize() does.
    image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    // A new QImage has undefined content, and the page's operations cover only part of it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    renderPage(painter, page, true);
    // The painter has to let go of the image before it is returned.
    painter.end();
    return image;
}

namespace {

// The characters the pages draw, by the font that draws them.
class DrawnText {
public:
    void add(const QFont& font, const QString& text) {
        const QString key = font.key();
        auto it = m_fonts.find(key);
        if (it == m_fonts.end())
            it = m_fonts.insert(key, Drawn{QRawFont::fromFont(font, QFontDatabase::Japanese), {}});
        for (QChar c : text) {
            // ASCII needs no correction. Halves of surrogate pairs are left out so that one
            // character stays one glyph, which the lookup below relies on.
            if (c.isSurrogate() || c.unicode() < 0x80)
                continue;
            m_all.insert(c.unicode());
            if (!it->characters.contains(c))
                it->characters.append(c);
        }
    }
    // The drawn character a font draws with the glyph of code, code itself not drawn;
    // 0 for none.
    ushort drawnWithTheGlyphOf(ushort code) const {
        // A character that was drawn is named rightly already, so it is not replaced.
        if (code < 0x80 || m_all.contains(code))
            return 0;
        for (const Drawn& d : m_fonts) {
            if (!d.font.isValid())
                continue;
            const QList<quint32> glyph = d.font.glyphIndexesForString(QString(QChar(code)));
            // Glyph 0 stands for a missing character; many characters share it, and matching on it
            // would pair unrelated ones.
            if (glyph.size() != 1 || glyph[0] == 0)
                continue;
            const QList<quint32> drawn = d.font.glyphIndexesForString(d.characters);
            // Glyphs and characters run in parallel. For 黑, which was not drawn, the font gives
            // the glyph of 黒, which was, and so 黒 is returned.
            for (qsizetype i = 0; i < drawn.size() && i < d.characters.size(); ++i)
                if (drawn[i] == glyph[0])
                    return d.characters[i].unicode();
        }
        return 0;
    }

private:
    struct Drawn {
        QRawFont font;
        QString characters;   // each once
    };
    QHash<QString, Drawn> m_fonts;
    // The characters of all fonts together, for the quick test of whether a code was drawn at all.
    QSet<ushort> m_all;
};

// Qt's PDF output, finished in place (every change keeps the byte length, so the
// cross-reference offsets stay true):
// - the page boxes get the paper's exact size in points (Qt writes whole points);
// - the fonts' Unicode maps name the character drawn where the font shares one glyph
//   between characters (Qt takes the lowest code point of a glyph, so 目黒 would be
//   extracted and searched as 目黑, 戸 as 戶);
// - the fonts' Unicode maps name the unified ideographs where a font's glyph is shared
//   with a Kangxi or CJK radical (Qt takes the lowest code point of a glyph, so 一 日
//   月 用 would be extracted and searched as the radicals ⼀ ⽇ ⽉ ⽤).
// The ideographs of the CJK radicals supplement that Japanese fonts draw with the
// ideograph's glyph (⻘ 青, ⻄ 西 ...); "" for the others.
QString supplementIdeograph(ushort code) {
    static const QHash<ushort, ushort> equivalent = {
        {0x2EA0, 0x6C11}, {0x2EC4, 0x897F}, {0x2EC6, 0x89D2}, {0x2ED1, 0x9577}, {0x2ED8, 0x9752},
        {0x2EDD, 0x98DF}, {0x2EE4, 0x9B3C}, {0x2EE8, 0x9EA6}, {0x2EE9, 0x9EC4}, {0x2EEB, 0x6589},
        {0x2EED, 0x6B6F}, {0x2EEF, 0x7ADC}, {0x2EF2, 0x4E80}};
    const ushort ideograph = equivalent.value(code, 0);
    return ideograph != 0 ? QString(QChar(ideograph)) : QString();
}

void finishPdf(QByteArray& pdf, QSize written, QSizeF points, const DrawnText& drawn) {
    // Both texts must match Qt's way of writing the box, six decimals included, as the search is
    // for exact bytes. For A4 "595.000000 842.000000]" becomes "595.275591 841.889764]".
    const QByteArray whole = QByteArray::number(written.width()) + ".000000 " + QByteArray::number(written.height())
                             + ".000000]";
    const QByteArray exact = QByteArray::number(points.width(), 'f', 6) + ' '
                             + QByteArray::number(points.height(), 'f', 6) + ']';
    // If rounding changes the number of digits, the box stays as Qt wrote it, because a change of
    // length would shift every offset after it.
    if (exact.size() == whole.size()) {
        const QByteArray from = "/MediaBox [0 0 " + whole, to = "/MediaBox [0 0 " + exact;
        // The search goes on behind the text just written, so each page's box is visited once.
        for (qsizetype at = pdf.indexOf(from); at >= 0; at = pdf.indexOf(from, at + to.size()))
            pdf.replace(at, from.size(), to);
    }
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]{4})>"));
    for (qsizetype map = pdf.indexOf("/CMapName /Adobe-Identity-UCS"); map >= 0;
         map = pdf.indexOf("/CMapName /Adobe-Identity-UCS", map + 1)) {
        const qsizetype end = pdf.indexOf("endcmap", map);
        if (end < 0)
            break;
        // Goes through the map line by line. The begin lines tell how many codes at the front of
        // the following lines are glyph numbers: one in a bfchar line, two (first and last) in a
        // bfrange line. The endbf lines switch this off again.
        qsizetype lineStart = map;
        int sources = 0;   // leading codes of a line that are glyphs, not text
        while (lineStart < end) {
            qsizetype lineEnd = pdf.indexOf('\n', lineStart);
            if (lineEnd < 0 || lineEnd > end)
                lineEnd = end;
            // A copy, so the matches found in it stay valid while pdf is changed. Latin-1 gives
            // one character per byte, so a match position is also a byte offset from lineStart.
            const QByteArray line = pdf.mid(lineStart, lineEnd - lineStart);
            if (line.endsWith("beginbfchar"))
                sources = 1;
            else if (line.endsWith("beginbfrange"))
                sources = 2;
            else if (line.startsWith("endbf"))
                sources = 0;
            else if (sources > 0) {
                // A range's one target stands for the whole range unless it is a single code
                // or the targets are listed one by one.
                QStringList codes;
                for (auto it = hex.globalMatch(QString::fromLatin1(line)); it.hasNext();)
                    codes << it.next().captured(1);
                const bool eachTarget = sources == 1 || line.contains('[') || (codes.size() == 3 && codes[0] == codes[1]);
                int index = 0;
                for (auto it = hex.globalMatch(QString::fromLatin1(line)); it.hasNext(); ++index) {
                    const auto m = it.next();
                    if (index < sources)
                        continue;
                    const ushort code = m.captured(1).toUShort(nullptr, 16);
                    if (const ushort shown = eachTarget ? drawn.drawnWithTheGlyphOf(code) : 0; shown != 0) {
                        // Always four digits, padded with zeros, in place of four digits: 0xA5 is
                        // written as 00A5.
                        pdf.replace(lineStart + m.capturedStart(1), 4,
                                    QByteArray::number(shown, 16).toUpper().rightJustified(4, '0'));
                        continue;
                    }
                    // Only the two blocks of radicals are of interest from here on.
                    if (code < 0x2E80 || code > 0x2FDF)
                        continue;
                    // Compatibility normalisation turns a Kangxi radical into its ideograph, for
                    // example U+2F00 into U+4E00. A code it leaves unchanged is looked up in the
                    // supplement table, and one with no counterpart there stays as it is.
                    QString unified = QString(QChar(code)).normalized(QString::NormalizationForm_KC);
                    if (unified.size() == 1 && unified[0].unicode() == code)
                        unified = supplementIdeograph(code);   // most supplement radicals have no compatibility form
                    if (unified.size() != 1 || unified[0].unicode() == code)
                        continue;
                    const QByteArray text = QByteArray::number(unified[0].unicode(), 16).toUpper().rightJustified(4, '0');
                    pdf.replace(lineStart + m.capturedStart(1), 4, text);
                }
            }
            lineStart = lineEnd + 1;
        }
    }
}

} // namespace

bool PageDocument::savePdf(const QString& path, QString* error) const {
    // With no pages the range is still 0 to 0, so an empty document gives a PDF with one blank
    // page.
    return savePdfPages(path, 0, std::max(1, pageCount()) - 1, error);
}

bool PageDocument::savePdfPages(const QString& path, int first, int last, QString* error) const {
    // Page numbers count from 0 and are brought into range, not refused. With five pages, 3 to 99
    // prints 3 to 4, and 3 to 1 prints page 3 alone.
    first = std::clamp(first, 0, std::max(1, pageCount()) - 1);
    last = std::clamp(last, first, std::max(1, pageCount()) - 1);
    QSaveFile file(path);
    // Opened before the pages are drawn, so a path that cannot be written fails at once.
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // The PDF is made in memory because finishPdf() has to edit its bytes. The inner block ends
    // the writer and its buffer before that happens.
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // One device unit is one twip at this resolution, so the pages can be drawn without
        // scaling.
        writer.setResolution(static_cast<int>(PrintUnits::kTwipsPerInch));
        writer.setPageLayout(QPageLayout(QPageSize(m_paper), m_orientation, QMarginsF(0, 0, 0, 0)));
        writer.setCreator(QStringLiteral("Q5Tav"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            if (error)
                *error = QStringLiteral("PDF を作成できません。");
            return false;
        }
        for (int p = first; p <= last; ++p) {
            // The writer begins with a page of its own; a new one is needed only between pages.
            if (p > first)
                writer.newPage();
            render(painter, p);
        }
        painter.end();
    }
    // Pages are laid out on Qt's whole-point paper; the page box gets the paper's own size.
    const QSizeF exact = QPageSize(m_paper).size(QPageSize::Millimeter) * (72.0 / 25.4);
    const bool landscape = m_orientation == QPageLayout::Landscape;
    DrawnText drawn;
    for (int p = first; p <= last && p < pageCount(); ++p)
        for (const Op& op : pageOps(p))
            if (op.kind == Op::Text)
                drawn.add(op.font.font(), op.text);
    // The first size must be the one Qt wrote, in whole points and already turned for landscape,
    // so the exact size is turned to match.
    finishPdf(pdf, QSize(qRound(pageWidth() / PrintUnits::kTwipsPerPoint), qRound(pageHeight() / PrintUnits::kTwipsPerPoint)),
              landscape ? exact.transposed() : exact, drawn);
    // A failure of the write must not be renamed over the old file.
    if (file.write(pdf) != pdf.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        // After cancelWriting(), commit() discards the temporary file and leaves the old one in
        // place. The error text is taken before that.
        file.cancelWriting();
        file.commit();
        return false;
    }
    if (!SafeFile::commit(file)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool PageDocument::print(QPrinter& printer) const {
    // Printing to a PDF file takes the same way as saving, so the page boxes and Unicode maps are
    // corrected there too.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return savePdf(printer.outputFileName());
    // Full page puts the origin at the corner of the paper, where the document's coordinates
    // begin, and not at the printable area. Layout and origin must be set before the painter
    // begins.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(m_paper), m_orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // At 600 dpi one twip is 600 / 1440, about 0.42 device pixels.
    const double scale = printer.resolution() / PrintUnits::kTwipsPerInch;
    painter.scale(scale, scale);
    for (int p = 0; p < pageCount(); ++p) {
        if (p > 0 && !printer.newPage())
            return false;
        render(painter, p);
    }
    return painter.end();
}

// ---- texts at the current position, cell backgrounds, overlays ----

QColor PageDocument::cellBackColor(int row, int col) const {
    return m_cellBackColors.value({row, col});
}

// Records the text at the current position without wrapping it. The position itself is not moved;
// advancing to the next line is up to the caller.
void PageDocument::printText(const QString& text) {
    if (text.isEmpty())
        return;
    Op op;
    op.kind = Op::Text;
    op.text = text;
    op.font = m_font;
    op.textColor = m_textColor;
    op.wordWrap = false;
    const double width = textWidth(text), height = textHeight(text);
    const double left = m_marginLeft, right = pageWidth() - m_marginRight;
    switch (horizontalOf(m_textAlign)) {
    case 1:
        // A text wider than the space between the margins widens the box to the left, so its right
        // edge stays on the margin. With margins at 1000 and 9000, a text 10000 wide gets a box
        // from -1000 to 9000.
        op.rect = QRectF(std::min(left, right - width), m_currentY, std::max(right - left, width), height);
        op.align = RightTop;
        break;
    case 2:
        // Here the box grows on both sides and its middle stays put: the same text runs from 0 to
        // 10000, around 5000.
        op.rect = QRectF(std::min(left, (left + right - width) / 2), m_currentY, std::max(right - left, width), height);
        op.align = CenterTop;
        break;
    default:
        // Only left-aligned text begins at m_currentX; the other two alignments use the margins.
        op.rect = QRectF(m_currentX, m_currentY, std::max(right - m_currentX, width), height);
        op.align = LeftTop;
        break;
    }
    add(std::move(op));
}

// Directs the drawing that follows to an existing page, counted from 1, until endOverlay(). A page
// that does not exist changes nothing.
void PageDocument::startOverlay(int page, bool replacePrevious) {
    if (page < 1 || page > pageCount())
        return;
    if (replacePrevious) {
        std::vector<Op>& ops = m_pages[static_cast<size_t>(page - 1)];
        const auto base = m_overlayBase.constFind(page - 1);
        // The first replacing overlay on a page notes how many operations it has. Later ones cut
        // the list back to that number: a page of 40 operations that grew to 45 is 40 again before
        // the new overlay is drawn.
        if (base == m_overlayBase.constEnd())
            m_overlayBase.insert(page - 1, ops.size());
        else if (*base < ops.size())
            ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(*base), ops.end());
    }
    // Only the first of several starts notes the page to return to, so moving from one overlaid
    // page to another still ends at the original page. -1 means no overlay is active.
    if (m_overlayReturn < 0)
        m_overlayReturn = m_page;
    m_page = page - 1;
}

void PageDocument::endOverlay() {
    if (m_overlayReturn < 0)
        return;
    m_page = m_overlayReturn;
    m_overlayReturn = -1;
    // During building the signal is held back, so views are not told of each single overlay.
    if (!m_building)
        emit documentChanged();
}

// ---- building switch, document files ----

void PageDocument::setBuilding(bool on) {
    // Setting the same state again emits no signal.
    if (m_building == on)
        return;
    m_building = on;
    emit buildingChanged(on);
}

namespace {

constexpr quint32 kFileMagic = 0x51355044;   // "Q5PD"
// Version 2 added path entries; files of version 1 still load.
constexpr quint16 kFileVersion = 2;

// The fields are written without names or lengths, so reading must follow exactly this order.
QDataStream& operator<<(QDataStream& out, const PageDocument::FontSpec& f) {
    return out << f.name << f.size << f.bold << f.italic << f.underline << f.strikeOut;
}

QDataStream& operator>>(QDataStream& in, PageDocument::FontSpec& f) {
    return in >> f.name >> f.size >> f.bold >> f.italic >> f.underline >> f.strikeOut;
}

// Every operation is written with all its fields, whatever its kind. The kind is stored as a
// number, so the order of the enumerators belongs to the file format. A new field goes at the end
// and needs a new version, as the path did.
void writeOp(QDataStream& out, const PageDocument::Op& op) {
    out << qint32(op.kind) << op.line << op.rect << op.corner << op.penColor << op.penWidth << qint32(op.penStyle)
        << op.brushColor << qint32(op.brushStyle) << op.text << op.font << op.textColor << qint32(op.align)
        << op.wordWrap << op.image << op.path;
}

bool readOp(QDataStream& in, PageDocument::Op& op, quint16 version) {
    qint32 kind = 0, penStyle = 0, brushStyle = 0, align = 0;
    in >> kind >> op.line >> op.rect >> op.corner >> op.penColor >> op.penWidth >> penStyle >> op.brushColor
        >> brushStyle >> op.text >> op.font >> op.textColor >> align >> op.wordWrap >> op.image;
    if (version >= 2)
        in >> op.path;
    // Version 1 files have no path kind, so that number counts as damage in them.
    const int lastKind = version >= 2 ? PageDocument::Op::Path : PageDocument::Op::Picture;
    // The kind is checked before it is cast, since renderPage() switches on it. Pen, brush and
    // alignment codes are not refused: the helpers at the top give unknown ones a default.
    if (in.status() != QDataStream::Ok || kind < PageDocument::Op::Line || kind > lastKind)
        return false;
    op.kind = static_cast<PageDocument::Op::Kind>(kind);
    op.penStyle = penStyle;
    op.brushStyle = brushStyle;
    op.align = align;
    return true;
}

} // namespace

bool PageDocument::saveDocument(const QString& path, QString* error) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QDataStream out(&file);
    // Fixes how Qt writes its own types, such as colours and images. loadDocument() must set the
    // same version, or files would be read differently under another Qt.
    out.setVersion(QDataStream::Qt_6_0);
    // Paper, orientation and pages are the whole content. Margins, current font and pen are not
    // saved, as the operations already carry what they need.
    out << kFileMagic << kFileVersion << qint32(m_paper) << qint32(m_orientation) << quint32(m_pages.size());
    for (const std::vector<Op>& page : m_pages) {
        out << quint32(page.size());
        for (const Op& op : page)
            writeOp(out, op);
    }
    // The end mark tells a whole file from a cut one.
    out << kFileMagic;
    // If the stream failed, commit() is not reached, and QSaveFile drops the temporary file when
    // it goes out of scope.
    if (out.status() != QDataStream::Ok || !SafeFile::commit(file)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// Everything is read into a local list first. On any failure the document stays as it was, and no
// signal is emitted.
bool PageDocument::loadDocument(const QString& path, bool append, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, pages = 0;
    quint16 version = 0;
    qint32 paper = 0, orientation = 0;
    in >> magic >> version >> paper >> orientation >> pages;
    if (in.status() != QDataStream::Ok || magic != kFileMagic)
        return fail(QStringLiteral("ドキュメントファイルではありません。"));
    if (version != 1 && version != kFileVersion)
        return fail(QStringLiteral("このドキュメントファイルの版には対応していません。"));
    std::vector<std::vector<Op>> read;
    // The counts come from the file, so no memory is set aside by them. If a count is too high,
    // reading runs past the end and stops with an error.
    for (quint32 p = 0; p < pages; ++p) {
        quint32 ops = 0;
        in >> ops;
        if (in.status() != QDataStream::Ok)
            return fail(QStringLiteral("ドキュメントファイルが途中で切れています。"));
        std::vector<Op> page;
        for (quint32 i = 0; i < ops; ++i) {
            Op op;
            if (!readOp(in, op, version))
                return fail(QStringLiteral("ドキュメントファイルが途中で切れています。"));
            page.push_back(std::move(op));
        }
        read.push_back(std::move(page));
    }
    quint32 end = 0;
    in >> end;
    // The mark must be there and nothing may follow it; extra bytes are reported with the same
    // message as a cut file.
    if (in.status() != QDataStream::Ok || end != kFileMagic || !in.atEnd())
        return fail(QStringLiteral("ドキュメントファイルが途中で切れています。"));
    // When pages are appended to existing ones, the document keeps its own paper and orientation
    // and those of the file are ignored. Its overlay bases stay valid too, because the earlier
    // pages keep their numbers.
    if (!append || m_pages.empty()) {
        m_pages.clear();
        m_overlayBase.clear();
        m_paper = static_cast<QPageSize::PageSizeId>(paper);
        m_orientation = static_cast<QPageLayout::Orientation>(orientation);
    }
    for (auto& page : read)
        m_pages.push_back(std::move(page));
    // Further drawing goes to the last page loaded, or waits for a first page if there is none.
    m_page = m_pages.empty() ? -1 : static_cast<int>(m_pages.size()) - 1;
    // A loaded document counts as ended, so endDoc() does not add another border to its last page.
    m_open = false;
    emit documentChanged();
    return true;
}
