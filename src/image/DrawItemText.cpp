/*
 * Prepares and draws the text of drawing items on a page, and supplies a small picture for images
 * that can't be shown. A key is first resolved to its text from the settings; the text is then
 * measured in the item's font and placed as a borderless table with one cell. Measuring leaves the
 * page's own font as it was.
 */
#include "image/DrawItemText.h"

#include <QPainter>

#include "core/config/SettingsFile.h"
#include "core/os/mWin32Api.h"
#include "image/cDrawItem.h"
#include "platform/print/PageDocument.h"

namespace DrawItemText {

QString PseudoFixedKey(const QString& keyName, const QString& systemFile) {
    if (keyName.isEmpty())
        return QString();
    // The marker tells a missing key from one stored with an empty value, which is still returned.
    const QString missing = QStringLiteral("***");
    const QString value = SettingsFile(systemFile).readText(QStringLiteral("Printer"), keyName, missing);
    if (value != missing) {
        // A Tel value of 123 becomes "TEL : 123". Upper and lower case don't matter here.
        static const std::pair<const char*, const char*> captions[] = {
            {"Tel", "TEL : "}, {"Fax", "FAX : "}, {"URL", "URL : "}, {"Email", "Email : "}};
        for (const auto& [key, caption] : captions)
            if (keyName.compare(QLatin1String(key), Qt::CaseInsensitive) == 0)
                return QLatin1String(caption) + value;
        return value;
    }
    static const QStringList companyKeys = {
        QStringLiteral("License"), QStringLiteral("Member1"), QStringLiteral("Member2"), QStringLiteral("Member3"),
        QStringLiteral("URL"),     QStringLiteral("Email"),   QStringLiteral("Company"), QStringLiteral("Address"),
        QStringLiteral("Tel"),     QStringLiteral("Fax")};
    // A missing company key gives empty text, so its name isn't printed. Any other key is returned
    // as its own text.
    return companyKeys.contains(keyName) ? QString() : keyName;
}

double TextWidth(PageDocument& p, const cDrawItem& item, const QString& text) {
    const double n = double(text.size());
    // The page font is borrowed for measuring and restored below, or later output would change.
    const PageDocument::FontSpec kept = p.font();
    p.setFontName(item.Path());
    p.setFontSize(item.Size());
    p.setFontUnderline(item.Underline() != 0);
    p.setFontStrikethru(item.StrikeThrough() != 0);
    p.setFontItalic(item.Italic() != 0);
    p.setFontBold(item.Bold() != 0);
    const double width = p.textWidth(text);
    p.setFontName(kept.name);
    p.setFontSize(kept.size);
    p.setFontUnderline(kept.underline);
    p.setFontStrikethru(kept.strikeOut);
    p.setFontItalic(kept.italic);
    p.setFontBold(kept.bold);
    // The allowance grows with the length: 10 characters add 6 + 39 + 149 = 194, and empty text
    // still gets 149.
    return width + 0.06 * n * n + 3.9 * n + 149;
}

void DrawText(PageDocument& p, double left, double top, const cDrawItem& item, const QString& text) {
    using PD = PageDocument;
    p.setTextAlign(PD::LeftTop);
    p.setTableBorder(PD::BorderNone);
    // The margin and the current Y are set before the table starts, since they determine its
    // position.
    p.setMarginLeft(left);
    p.setCurrentY(top);
    p.startTable();
    p.setTableCell(PD::TcCols, 1);
    p.setTableCell(PD::TcRows, 1);
    p.setTableCell(PD::TcAlign, PD::LeftTop, 1, 1);
    p.setTableCell(PD::TcColWidth, TextWidth(p, item, text), 0, 1);
    p.setTableCell(PD::TcFontName, mWin32Api::FontExists(item.Path()) ? item.Path() : p.fontName(), 1, 1);
    p.setTableCell(PD::TcFontSize, item.Size(), 1, 1);
    p.setTableCell(PD::TcForeColor, item.Color(), 1, 1);
    p.setTableCell(PD::TcFontUnderline, item.Underline() != 0, 1, 1);
    p.setTableCell(PD::TcFontStrikethru, item.StrikeThrough() != 0, 1, 1);
    p.setTableCell(PD::TcFontItalic, item.Italic() != 0, 1, 1);
    p.setTableCell(PD::TcFontBold, item.Bold() != 0, 1, 1);
    p.setTableCell(PD::TcText, text, 1, 1);
    p.endTable();
}

const QImage& MissingPictureMarker() {
    // Drawn once on first use; the returned reference stays valid until the program ends.
    static const QImage marker = [] {
        QImage m(16, 16, QImage::Format_RGB32);
        m.fill(Qt::white);
        QPainter p(&m);
        p.setPen(QColor(128, 128, 128));
        p.drawRect(0, 0, 15, 15);
        p.setPen(QPen(Qt::red, 1));
        p.drawLine(4, 4, 11, 11);
        p.drawLine(11, 4, 4, 11);
        return m;
    }();
    return marker;
}

} // namespace DrawItemText
