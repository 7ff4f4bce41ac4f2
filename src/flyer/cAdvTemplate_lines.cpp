// Reading the frame layout line and the template lines, and drawing each kind of line.
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <cmath>

#include "flyer/cAdvTemplate.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

// One template line's fields as numbers and texts. LIN and Rec take their extent from Left and
// Right, while pictures and TXT use Left, Top, Width and Height, so a line may carry values its
// kind never reads.
struct cAdvTemplate::TemplateLine {
    QString Kind;
    double Left = 0, Top = 0, Right = 0, Bottom = 0, Width = 0, Height = 0;
    double Corner[4] = {0, 0, 0, 0};   // top left, bottom left, bottom right, top right
    qint16 FillStyle = 0, LineStyle = 0, LineWidth = 0, PictureAlign = 0, Shade = 0, FontSize = 0, FontBold = 0,
           FontItalic = 0, TextAlign = 0, Wrap = 0, ShrinkToFit = 0, BreakAtSpaces = 0;
    // Kept as text because the notation depends on the kind: "&H0000FF" is blue for a TXT (RRGGBB)
    // and red for a Rec or LIN (red in the low byte).
    QString FillColor, LineColor, TextColor;   // read in the kind's notation when drawn
    QString ImageFile, FontName, Content;
};

namespace {

[[noreturn]] void fail(int number) {
    throw VbError(number, VbError::describe(number), QStringLiteral("cAdvTemplate"));
}

// The number at the start of a field after its leading blanks; "&H" and hexadecimal
// digits give that number; no number gives 0.
double leadingNumber(const QString& field) {
    const QString t = field.trimmed();
    if (t.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        qsizetype end = 2;
        // Stops after eight digits so that the value fits 32 bits. A character beyond ASCII is
        // tested as 'x', which is no hexadecimal digit, so it ends the number.
        while (end < t.size() && end < 10 && isxdigit(t[end].unicode() < 128 ? t[end].toLatin1() : 'x'))
            ++end;
        bool ok = false;
        const quint32 v = t.mid(2, end - 2).toUInt(&ok, 16);
        // Read as signed 32 bits: "&HFFFFFFFF" gives -1. "&H" without digits gives 0 rather than
        // an error.
        return ok ? static_cast<double>(static_cast<qint32>(v)) : 0.0;
    }
    return VbConvert::Val(t);
}

qint16 intField(const QString& field) {
    // Halves go to the even neighbour: "2.5" gives 2 and "3.5" gives 4. The range test comes
    // before the cast, so 40000 raises error 6 instead of being cut to 16 bits.
    const double v = VbConvert::roundHalfEven(leadingNumber(field));
    if (v < -32768 || v > 32767)
        fail(6);
    return static_cast<qint16>(v);
}

// "&H" + a pair of hexadecimal digits as a 16-bit integer; empty or not hexadecimal: 13.
int HexPairToInt(const QString& pair) {
    bool ok = false;
    const int v = pair.toInt(&ok, 16);
    if (pair.isEmpty() || !ok || pair.startsWith(u'-') || pair.startsWith(u'+'))
        fail(13);
    return v;
}

// Text notation: RRGGBB after every "&H" is removed.
QColor textColour(const QString& field) {
    // "&HFF8000" becomes "FF8000" and then 255, 128, 0. A text with fewer than five digits leaves
    // the last pair empty, which raises error 13.
    const QString hex = QString(field).remove(QStringLiteral("&H"));
    return QColor(HexPairToInt(hex.mid(0, 2)), HexPairToInt(hex.mid(2, 2)), HexPairToInt(hex.mid(4, 2)));
}

// Shape notation: a Windows colour value, "&H" + hexadecimal digits or a decimal number.
QColor shapeColour(const QString& field) {
    const QString t = field.trimmed();
    if (t.startsWith(QStringLiteral("&H"), Qt::CaseInsensitive)) {
        bool ok = false;
        const quint32 v = t.mid(2).toUInt(&ok, 16);
        // More than eight digits after "&H" is refused, even if leading zeros would keep the value
        // small.
        if (!ok || t.size() > 10)
            fail(13);
        return PrintUnits::fromRgbValue(static_cast<qint32>(v));
    }
    return PrintUnits::fromRgbValue(VbConvert::CLng(QVariant(t)));
}

QString shortest(double v) {
    return VbFormat::Str(v);
}

} // namespace

void cAdvTemplate::ReadFrameLayout(const QString& line) {
    const int n = m_frameType == 0 ? 1 : m_frameType == 1 ? 2 : m_frameType == 2 ? 4 : 8;
    const QStringList f = line.split(u',');
    QList<FrameRect> frames;
    // A line too short, or with a field that is no number, gives no frame positions.
    const auto number = [&f](int i, bool& ok) { return f.value(i).trimmed().toDouble(&ok); };
    // Needs the common width and height plus two numbers for each frame. For type 1 (two frames),
    // "100,80,5,10,105,10" gives 100 x 80 mm frames at (5, 10) and (105, 10); further fields are
    // ignored.
    bool all = f.size() >= 2 * n + 2;
    for (int k = 0; all && k < n; ++k) {
        bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
        FrameRect r{.Left = number(2 + 2 * k, ok1), .Top = number(3 + 2 * k, ok2), .Width = number(0, ok3),
                    .Height = number(1, ok4)};
        all = ok1 && ok2 && ok3 && ok4;
        frames << r;
    }
    // One bad number discards the whole list, frames already read included, so a layout is
    // complete or empty. An earlier layout of this type is replaced in both cases.
    m_layout[static_cast<size_t>(m_frameType)] = all ? frames : QList<FrameRect>();
}

// Reads and converts the fields before anything is drawn, so a number out of range fails the line
// even in a field its kind does not use. Colours are the exception: they stay text until the draw
// method converts them.
void cAdvTemplate::DrawTemplateLine(const QString& text) {
    try {
        const QStringList f = text.split(u',');
        if (f.size() < 29)
            fail(9);
        TemplateLine t;
        // Millimetres by the shared factor of 56.7 twips, held as doubles.
        const auto position = [](const QString& field, double offset) {
            // The frame's origin is added in mm before the conversion: field "10" in a frame at 5
            // mm gives 15 * 56.7 = 850.5 twips. Sizes must not get the offset, hence the second
            // helper.
            return (leadingNumber(field) + offset) * PrintUnits::kTwipsPerMm;
        };
        const auto size = [](const QString& field) { return leadingNumber(field) * PrintUnits::kTwipsPerMm; };
        t.Kind = f[0];
        t.Left = position(f[1], m_offsetX);
        t.Top = position(f[2], m_offsetY);
        t.Right = position(f[3], m_offsetX);
        t.Bottom = position(f[4], m_offsetY);
        t.Width = size(f[5]);
        t.Height = size(f[6]);
        for (int c = 0; c < 4; ++c)
            t.Corner[c] = size(f[7 + c]);
        t.FillStyle = intField(f[11]);
        t.FillColor = f[12];
        t.LineStyle = intField(f[13]);
        t.LineWidth = intField(f[14]);
        t.LineColor = f[15];
        t.PictureAlign = intField(f[16]);
        t.ImageFile = f[17];
        t.Shade = intField(f[18]);
        t.FontName = f[19];
        t.FontSize = intField(f[20]);
        t.FontBold = intField(f[21]);
        t.FontItalic = intField(f[22]);
        t.TextColor = f[23];
        t.TextAlign = intField(f[24]);
        // Runs for every kind, before the kind is looked at. An error from a placeholder therefore
        // stops the line before it draws.
        t.Content = ResolveContent(f[25]);
        t.Wrap = intField(f[26]);
        t.ShrinkToFit = intField(f[27]);
        t.BreakAtSpaces = intField(f[28]);

        if (t.Kind == u"Rec") {
            drawRoundRect(t);
        } else if (t.Kind == u"LIN") {
            drawLine(t);
        } else if (t.Kind == u"IMG") {
            // IMG takes its file from field 17 as it stands, without filling placeholders; PIC
            // takes the filled field 25, which lets it show a property's pictures.
            drawPictureFile(t, t.ImageFile);
        } else if (t.Kind == u"PIC") {
            if (m_debugMode)
                setDebugMarks(t);
            drawPictureFile(t, t.Content);
        } else if (t.Kind == u"TXT") {
            drawText(t);
        }
        // drawRoundRect draws its fill without setting a pen colour, so it depends on the colours
        // being put back here after the previous line.
        ResetColors();
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNo：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("エラー情報"));
    }
}

// Changes both the document's brush and pen and the line itself (Shade, passed on by the later
// draw call). A caller that sets its own brush and pen must do so first, as drawText does, or it
// would overwrite the marks.
void cAdvTemplate::setDebugMarks(TemplateLine& t) {
    m_preview->setBrushStyle(PageDocument::BrushCross);
    m_preview->setBrushColor(QColor(0xC0, 0xC0, 0xC0));
    m_preview->setPenStyle(PageDocument::PenDashDot);
    t.Shade = 1;
}

void cAdvTemplate::drawLine(const TemplateLine& t) {
    m_preview->setPenStyle(t.LineStyle);
    m_preview->setPenColor(shapeColour(t.LineColor));
    m_preview->setPenWidth(t.LineWidth);
    // Always horizontal at Top; Bottom is not used.
    m_preview->drawLine(t.Left, t.Top, t.Right, t.Top);
}

// An empty name or a missing file draws nothing and raises no error, so a template can name
// optional pictures. A file that exists but cannot be decoded raises error 481.
void cAdvTemplate::drawPictureFile(const TemplateLine& t, const QString& file) {
    const QString path = AppEnv::nativePath(file);
    if (file.isEmpty() || !QFileInfo(path).isFile())
        return;
    QImageReader reader(path);
    // Must be set before read(), or a photo stored with an orientation tag would come out turned.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        fail(481);
    m_preview->drawPicture(picture, t.Left, t.Top, t.Width, t.Height, t.PictureAlign, t.Shade != 0);
}

void cAdvTemplate::drawRoundRect(const TemplateLine& t) {
    const double L = t.Left, T = t.Top, R = t.Right, B = t.Bottom;
    // The corner fields are diameters: a corner of 10 mm is 567 twips and gives a radius of 283.5.
    const double h1 = t.Corner[0] / 2, h2 = t.Corner[1] / 2, h3 = t.Corner[2] / 2, h4 = t.Corner[3] / 2;
    constexpr double kHalfPi = 282.7431 / 180, kPi = 565.4862 / 180, kThreeHalfPi = 848.2293 / 180;
    // The fill: four quarter discs and the twelve-point polygon between them, edged in
    // the line's style with the black pen and the width the previous element left (the
    // outline follows with the line's own colour and width).
    m_preview->setBrushColor(shapeColour(t.FillColor));
    m_preview->setBrushStyle(t.FillStyle);
    m_preview->setPenStyle(t.LineStyle);
    // Centres, radii and angles must agree with those in DrawRoundRectOutline; a change in one of
    // them alone would part the fill from its edge.
    m_preview->drawArc(L + h1, T + h1, h1, kHalfPi, -kPi);
    m_preview->drawArc(L + h2, B - h2, h2, kPi, -kHalfPi);
    m_preview->drawArc(R - h3, B - h3, h3, kThreeHalfPi, 0);
    m_preview->drawArc(R - h4, T + h4, h4, 0, kHalfPi);
    // At each corner the path steps inwards to the disc's centre and out again, leaving a notch
    // that the quarter disc fills. With a radius of 0 the three points of a corner coincide and
    // the polygon is a plain rectangle.
    const double points[12][2] = {{R - h4, T}, {R - h4, T + h4}, {R, T + h4}, {R, B - h3}, {R - h3, B - h3}, {R - h3, B},
                                  {L + h2, B}, {L + h2, B - h2}, {L, B - h2}, {L, T + h1}, {L + h1, T + h1}, {L + h1, T}};
    QStringList polygon;
    for (const auto& p : points)
        polygon << shortest(p[0]) + u' ' + shortest(p[1]);
    m_preview->drawPolygon(polygon.join(u','));
    // The outline.
    m_preview->setBrushStyle(t.FillStyle);
    m_preview->setPenStyle(t.LineStyle);
    m_preview->setPenColor(shapeColour(t.LineColor));
    m_preview->setPenWidth(t.LineWidth);
    // Passes the diameters, not the halves used above, because the outline method halves them
    // itself.
    DrawRoundRectOutline(L, T, R, B, t.Corner[0], t.Corner[1], t.Corner[2], t.Corner[3]);
}

void cAdvTemplate::DrawRoundRectOutline(double L, double T, double R, double B, double c1, double c2, double c3,
                                        double c4) {
    constexpr double kHalfPi = 282.7431 / 180, kPi = 565.4862 / 180, kThreeHalfPi = 848.2293 / 180;
    // The outline's arcs are lines only, whatever the fill.
    const int fill = m_preview->brushStyle();
    m_preview->setBrushStyle(PageDocument::BrushTransparent);
    m_preview->drawArc(L + c1 / 2, T + c1 / 2, c1 / 2, kHalfPi, -kPi);
    // Each straight edge runs between the ends of its two arcs. With T = 0, B = 100, c1 = 20 and
    // c2 = 10, the left edge goes from 10 to 95.
    m_preview->drawLine(L, T + c1 / 2, L, B - c2 / 2);
    m_preview->drawArc(L + c2 / 2, B - c2 / 2, c2 / 2, kPi, -kHalfPi);
    m_preview->drawLine(L + c2 / 2, B, R - c3 / 2, B);
    m_preview->drawArc(R - c3 / 2, B - c3 / 2, c3 / 2, kThreeHalfPi, 0);
    m_preview->drawLine(R, T + c4 / 2, R, B - c3 / 2);
    m_preview->drawArc(R - c4 / 2, T + c4 / 2, c4 / 2, 0, kHalfPi);
    m_preview->drawLine(L + c1 / 2, T, R - c4 / 2, T);
    // Puts back the brush style saved at the start, so the caller's fill setting survives the
    // transparent arcs.
    m_preview->setBrushStyle(fill);
}

void cAdvTemplate::drawText(TemplateLine& t) {
    // Returns before any colour is converted, so a text that resolves to nothing draws no box or
    // fill, and a bad colour in it raises no error.
    if (t.Content.isEmpty())
        return;
    PageDocument& d = *m_preview;
    d.setTextAlign(t.TextAlign);
    d.setTextColor(textColour(t.TextColor));
    d.setFontName(t.FontName);
    int fontSize = t.FontSize;
    d.setFontSize(fontSize);
    d.setFontBold(t.FontBold != 0);
    d.setFontItalic(t.FontItalic != 0);
    d.setPenStyle(t.LineStyle);
    // For a TXT the line and fill colours use the RRGGBB notation too, unlike the same fields of a
    // Rec.
    d.setPenColor(textColour(t.LineColor));
    d.setPenWidth(t.LineWidth);
    d.setBrushColor(textColour(t.FillColor));
    d.setBrushStyle(t.FillStyle);

    const double W = t.Width, H = t.Height;
    // Lays the text out in the real box with the calculate flag on and returns the height it
    // needs. It depends on the document's current font, so it has to be repeated after each change
    // of size.
    const auto measure = [&](const QString& text) {
        d.textBox(text, t.Left, t.Top, W, H, t.Wrap != 0, true, t.Shade != 0);
        return d.measuredTextHeight();
    };
    const auto lower = [&] { d.setFontSize(--fontSize); };
    double h = measure(t.Content);
    if (m_debugMode)
        setDebugMarks(t);
    QString drawn = t.Content;
    // Three ways to make a text fit: one line that shrinks, lines broken at ideographic spaces,
    // and wrapped text that shrinks. With Wrap set, BreakAtSpaces = 1 wins over ShrinkToFit; other
    // combinations draw at the given size.
    if (t.Wrap == 0 && t.ShrinkToFit == 1) {
        if (d.textWidth(t.Content) > W || d.textHeight(t.Content) > H) {
            // The loop compares with the width rounded to a tenth of a twip: 1000.06 becomes
            // 1000.1. It stops at size 5 even if the text is still too large.
            const double widthLimit = std::round(W * 10) / 10;
            do {
                lower();
            } while (!((d.textWidth(t.Content) <= widthLimit && d.textHeight(t.Content) <= H) || fontSize <= 5));
        }
    } else if (t.Wrap != 0 && t.BreakAtSpaces == 1) {
        const QStringList words = t.Content.split(QStringLiteral("　"));
        const auto layOut = [&] {
            if (words.size() == 1)
                return words.front();
            QStringList lines;
            QString current = words.front();
            for (int i = 1; i < words.size(); ++i) {
                if (d.textWidth(current + QStringLiteral("　") + words[i]) > W) {
                    lines << current;
                    current = words[i];
                } else {
                    current += QStringLiteral("　") + words[i];
                }
            }
            lines << current;
            return lines.join(QStringLiteral("\r\n"));
        };
        for (;;) {
            drawn = layOut();
            if (h > H) {
                // Lowers the size by one and measures the lines just laid out. The floor is 8
                // here, against 5 in the other two ways; at the floor the text is drawn even if it
                // is too high.
                lower();
                h = measure(drawn);
                if (h < H || fontSize <= 8)
                    break;
            } else {
                break;
            }
        }
    } else if (t.Wrap != 0 && t.ShrinkToFit == 1) {
        while (h > H) {
            lower();
            h = measure(t.Content);
            if (h < H || fontSize <= 5)
                break;
        }
    }
    // The calculate flag is off here: this is the call that puts the text on the page, at the size
    // the steps above settled on.
    d.textBox(drawn, t.Left, t.Top, W, H, t.Wrap != 0, false, t.Shade != 0);
}
