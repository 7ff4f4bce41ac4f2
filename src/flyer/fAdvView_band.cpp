// fAdvView: the company band of the normal layouts (a rounded box, a borderless table
// over it, and either the built-in company block or the items of the layout's band
// file) and the drawing of the band file's items.
#include <QFileInfo>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "core/os/mWin32Api.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_settings.h"
#include "flyer/fAdvView.h"
#include "image/DrawItemText.h"
#include "image/cDrawItem.h"
#include "image/cDrawObject.h"
#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"

namespace {

using PD = PageDocument;

// Draws the company band of the two-, four- and eight-frame layouts onto the page in m_document.
// Each band method takes the origin of its frame in twips, paints the coloured box, lays a
// borderless table over it and ends the table. Without a band file the cells receive the logo and
// the texts of ConfigSetting; with one they stay free of these, and DrawBandItems draws the file's
// items after the table. That order matters, as what is drawn later covers what is already there.
// Layout measures are written in millimetres and converted here, while item offsets are added to
// the base unconverted.
double mm(double millimetres) {
    return mShellKt::MmToTwips(millimetres);
}

// An empty path and a folder both count as no file. The path is converted with nativePath first,
// so callers pass it in the program's own form.
bool fileExists(const QString& systemPath) {
    return !systemPath.isEmpty() && QFileInfo(AppEnv::nativePath(systemPath)).isFile();
}

// A missing file and one that cannot be decoded both give a null image, so callers need only test
// isNull.
QImage readPicture(const QString& systemPath) {
    QImage picture;
    if (!fileExists(systemPath) || !PictureFile::read(AppEnv::nativePath(systemPath), 0, picture))
        return QImage();
    return picture;
}

// Blanks around the number are ignored, so " 255 " gives 255; empty or non-numeric text gives 0.
qint32 colourNumber(const QString& text) {
    return qint32(text.trimmed().toLongLong());
}

struct BandGeometry {
    double boxLeft, boxTop, boxRight, boxBottom, corner;
    double tableX, tableY;
    double itemX, itemY;
    int code;
};

} // namespace

// The parts are joined without separators, so both folder parts have to bring their own. frames is
// the number of frames on the page, not the frame type: frame type 3 has eight frames and uses
// DrawADV8.dcf.
QString fAdvView::BandFilePath(int frames) {
    return ImageObject().programFolder() + ImageObject().DRAWSourcePath() + QStringLiteral("DrawADV") +
           QString::number(frames) + QStringLiteral(".dcf");
}

// The four edges are in twips, but corner is in millimetres. Right and bottom are positions, not a
// width and a height. The pen width and the solid brush stay set on the page afterwards.
void fAdvView::DrawBandBox(double left, double top, double right, double bottom, double corner,
                           const QString& colour) {
    PD& p = *m_document;
    p.setPenWidth(QStringLiteral("0.5mm"));
    p.setBrushStyle(PD::BrushSolid);
    p.setBrushColor(PrintUnits::fromRgbValue(colourNumber(colour)));
    p.drawRectangle(left, top, right, bottom, mm(corner), mm(corner));
}

// Opens the table and leaves it open: the caller fills the cells and must call endTable. x and y
// are twips, widths and heights millimetres, and the lengths of the two lists set the number of
// columns and rows. Cells count from 1, and row 0 with a column number addresses the whole column.
void fAdvView::StartBandTable(double x, double y, const QList<double>& widths, const QList<double>& heights) {
    PD& p = *m_document;
    p.setMarginLeft(x);
    p.setCurrentY(y);
    p.setTextAlign(PD::LeftMiddle);
    p.setTableBorder(PD::BorderNone);
    p.startTable();
    p.setTableCell(PD::TcRows, int(heights.size()));
    p.setTableCell(PD::TcCols, int(widths.size()));
    for (int c = 0; c < widths.size(); ++c)
        p.setTableCell(PD::TcColWidth, mm(widths[c]), 0, c + 1);
    // A height of 0 is not passed on, which leaves that row without a set height.
    for (int r = 0; r < heights.size(); ++r)
        if (heights[r] > 0)
            p.setTableCell(PD::TcRowHeight, mm(heights[r]), r + 1);
}

void fAdvView::SetBandLogo(int row, int col) {
    const QImage logo = readPicture(SysLib::GetLogoPath(true));
    if (!logo.isNull())
        m_document->setTableCell(PD::TcPicture, logo, row, col);   // nothing in the cell without a logo
}

void fAdvView::DrawBandItems(const QString& bandFile, double x, double y, int code) {
    cDrawObject objects;
    objects.setAPLSourcePath(ImageObject().programFolder());
    objects.setFileName(bandFile);
    objects.ReadDrawFile(false);
    // Last to first: the first item of the file lies on top.
    for (int i = objects.Count(); i >= 1; --i) {
        const cDrawObject::Item_t item = objects.Item(i);
        // Type 1 is a text, type 0 a picture; items of another type are skipped. The placeholder
        // stands only for a picture whose file is missing: a file that exists but cannot be
        // decoded goes to DrawImageStdLocate and leaves its place empty.
        if (item->ObjectType() == 1)
            DrawTextStdLocate(float(x), float(y), *item, code, true);
        else if (item->ObjectType() == 0 && fileExists(item->Path()))
            DrawImageStdLocate(float(x), float(y), item->Path(), item->dstLeft(), item->dstTop(), item->dstWidth(),
                               item->dstHeight(), item->Name() == QStringLiteral("ロゴ"));
        else if (item->ObjectType() == 0)
            DrawImageStdNothing(float(x), float(y), item->dstLeft(), item->dstTop(), item->dstWidth(),
                                item->dstHeight());
    }
}

void fAdvView::DrawTwoFrameCompany(double x, double y, const QString& deadline, const QString& colour) {
    ResetPageDefaults();
    PD& p = *m_document;
    const QString band = BandFilePath(2);
    // The box is 286 mm wide and 30 mm high. The column widths below also add up to 286, and the
    // row heights to 28, so the table starting at 170 ends at 198 and keeps 1 mm from the box
    // above and below. Keep these sums when changing a column or row.
    DrawBandBox(x, y + mm(169), x + mm(286), y + mm(199), 4, colour);
    StartBandTable(x, y + mm(170), {3, 35, 3, 70, 70, 51, 51, 3}, {4, 4, 12, 4.5, 3.5});
    p.setTableCell(PD::TcColSpan, 2, 1, 6, 2, 6);
    p.setTableCell(PD::TcColSpan, 4, 3, 4);
    p.setTableCell(PD::TcColSpan, 4, 4, 4);
    // The logo cell runs through all five rows, 35 mm wide and 28 mm high.
    p.setTableCell(PD::TcRowSpan, 5, 1, 2);
    p.setTableCell(PD::TcFontName, m_parameter.Company, 1, 1, 5, 7);
    p.setTableCell(PD::TcFontSize, 9, 1, 4, 2, 6);
    p.setTableCell(PD::TcFontSize, 26, 3, 4);
    p.setTableCell(PD::TcFontSize, 11, 4, 4);
    p.setTableCell(PD::TcFontSize, 9, 5, 4, 5, 6);
    p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 4, 0, 6);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 4, 5, 6);
    p.setTableCell(PD::TcColAlign, PD::RightMiddle, 0, 7);
    p.setTableCell(PD::TcAlign, PD::RightMiddle, 1, 7, 5, 7);
    // Each row has room for one line only: the 26 point company name is about 9.2 mm high in a 12
    // mm row, so a wrapped second line would not fit.
    p.setTableCell(PD::TcWordWrap, false, 1, 4, 5, 6);
    p.setTableCell(PD::TcPictureAlign, PD::FitPicture, 1, 2);
    const bool haveBand = fileExists(band);
    if (!haveBand) {
        const ConfigSettingType& c = ConfigSetting;
        SetBandLogo(1, 2);
        p.setTableCell(PD::TcText, c.License, 1, 4);
        p.setTableCell(PD::TcText, c.Member[0], 1, 5);
        p.setTableCell(PD::TcText, c.Member[1], 2, 4);
        p.setTableCell(PD::TcText, c.Member[2], 2, 5);
        p.setTableCell(PD::TcText, c.Company, 3, 4);
        p.setTableCell(PD::TcText, c.Address, 4, 4);
        p.setTableCell(PD::TcText, QStringLiteral("TEL : ") + c.Tel, 5, 4);
        p.setTableCell(PD::TcText, QStringLiteral("FAX : ") + c.Fax, 5, 5);
        p.setTableCell(PD::TcText, QStringLiteral("URL    : ") + c.URL, 1, 6);
        p.setTableCell(PD::TcText, QStringLiteral("E-mail : ") + c.Email, 2, 6);
    }
    // Written whether or not there is a band file, so the expiry line does not depend on the
    // file's items. Without a deadline the cell stays empty, caption included.
    p.setTableCell(PD::TcText, deadline.isEmpty() ? QString() : QStringLiteral("広告有効期限 : ") + deadline, 5, 7);
    p.endTable();
    // The items are measured from the top of the table, 1 mm below the top of the box.
    if (haveBand)
        DrawBandItems(band, x, y + mm(170), 2);
}

void fAdvView::DrawFourFrameCompany(double x, double y, const QString& colour) {
    ResetPageDefaults();
    PD& p = *m_document;
    const QString band = BandFilePath(4);
    // Box and table start 1 mm left of the frame origin. The columns add up to the box's 143 mm,
    // and the rows to 27.5 mm, so the table runs from 80.5 to 108 inside a box from 79.5 to 109.
    DrawBandBox(x - mm(1), y + mm(79.5), x + mm(142), y + mm(109), 4, colour);
    StartBandTable(x - mm(1), y + mm(80.5), {2, 20, 50, 70, 1}, {3.5, 3.5, 8, 3.5, 3, 3, 3});
    p.setTableCell(PD::TcColSpan, 2, 1, 2, 2, 2);
    p.setTableCell(PD::TcColSpan, 2, 3, 3, 7, 3);
    // The logo starts in row 3, below the licence and association lines, and spans the remaining
    // rows: 8 + 3.5 + 3 + 3 + 3 = 20.5 mm high, 20 mm wide.
    p.setTableCell(PD::TcRowSpan, 5, 3, 2);
    p.setTableCell(PD::TcFontName, m_parameter.Company, 1, 1, 7, 5);
    p.setTableCell(PD::TcFontSize, 8, 1, 2, 2, 4);
    p.setTableCell(PD::TcFontSize, 14, 3, 3);
    p.setTableCell(PD::TcFontSize, 9, 4, 3);
    p.setTableCell(PD::TcFontSize, 8, 5, 3, 7, 4);
    p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 2, 0, 4);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 2, 7, 4);
    p.setTableCell(PD::TcWordWrap, false, 1, 2, 7, 4);
    p.setTableCell(PD::TcPictureAlign, PD::FitPicture, 3, 2);
    const bool haveBand = fileExists(band);
    if (!haveBand) {
        const ConfigSettingType& c = ConfigSetting;
        SetBandLogo(3, 2);
        p.setTableCell(PD::TcText, c.License, 1, 2);
        p.setTableCell(PD::TcText, c.Member[0], 1, 4);
        p.setTableCell(PD::TcText, c.Member[1], 2, 2);
        p.setTableCell(PD::TcText, c.Member[2], 2, 4);
        p.setTableCell(PD::TcText, c.Company, 3, 3);
        p.setTableCell(PD::TcText, c.Address, 4, 3);
        p.setTableCell(PD::TcText, QStringLiteral("TEL : ") + c.Tel + QStringLiteral("    FAX : ") + c.Fax, 5, 3);
        p.setTableCell(PD::TcText, c.URL, 6, 3);
        p.setTableCell(PD::TcText, c.Email, 7, 3);
    }
    p.endTable();
    // The items are based on x itself, so their zero point lies 1 mm to the right of the table's
    // left edge.
    if (haveBand)
        DrawBandItems(band, x, y + mm(80.5), 3);
}

void fAdvView::DrawEightFrameCompany(double x, double y, const QString& colour) {
    PD& p = *m_document;
    const QString band = BandFilePath(8);
    // The page defaults are not reset for this band, so the pen colour is set here; DrawBandBox
    // sets the pen width and the brush but not the colour.
    p.setPenColor(Qt::black);
    DrawBandBox(x, y + mm(5.5), x + mm(95), y + mm(57), 3, colour);
    const bool haveBand = fileExists(band);
    const ConfigSettingType& c = ConfigSetting;
    // Rows 1-4 licence and association lines, 5 logo and name, 6 address, 7 TEL/FAX,
    // 8 URL, 9 mail; rows 2-4 and 6-9 take the height of their text.
    StartBandTable(x, y + mm(10), {3, 10, 81, 1}, {3.5, 0, 0, 0, 10, 0, 0, 0, 0});
    // Outside row 5 the text takes columns 2 and 3 together, 10 + 81 = 91 mm. Row 5 keeps them
    // apart for the logo and the company name.
    for (int r = 1; r <= 9; ++r)
        if (r != 5)
            p.setTableCell(PD::TcColSpan, 2, r, 2);
    p.setTableCell(PD::TcFontName, m_parameter.Company, 1, 1, 9, 4);
    p.setTableCell(PD::TcFontSize, 9, 1, 2, 4, 2);
    p.setTableCell(PD::TcFontSize, 11, 5, 3);
    p.setTableCell(PD::TcFontSize, 9, 6, 2, 9, 3);
    p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 2, 0, 3);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 2, 9, 3);
    // Every text of this band may wrap; the rows take the height of their text.
    p.setTableCell(PD::TcWordWrap, true, 5, 2, 6, 2);
    p.setTableCell(PD::TcWordWrap, true, 8, 3, 9, 3);
    p.setTableCell(PD::TcPictureAlign, PD::FitPicture, 5, 2);
    if (!haveBand) {
        SetBandLogo(5, 2);
        p.setTableCell(PD::TcText, c.License, 1, 2);
        for (int m = 0; m < 3; ++m)
            p.setTableCell(PD::TcText, c.Member[m], m + 2, 2);
        p.setTableCell(PD::TcText, c.Company, 5, 3);
        p.setTableCell(PD::TcText, c.Address, 6, 2);
        p.setTableCell(PD::TcText, QStringLiteral("TEL : ") + c.Tel + QStringLiteral("    FAX : ") + c.Fax, 7, 2);
        p.setTableCell(PD::TcText, QStringLiteral("URL : ") + c.URL, 8, 2);
        p.setTableCell(PD::TcText, QStringLiteral("E-mail : ") + c.Email, 9, 2);
        // An empty association line loses its row, from the bottom up: the rows below move up.
        for (int m = 2; m >= 0; --m)
            if (c.Member[m].isEmpty())
                p.deleteTableRow(m + 2);
    }
    p.endTable();
    // Unlike in the other two bands, the items are measured from the top of the box (5.5 mm), not
    // from the top of the table (10 mm).
    if (haveBand)
        DrawBandItems(band, x, y + mm(5.5), 4);
}

// ---- the items of a band file ----

void fAdvView::DrawTextStdLocate(float baseX, float baseY, const cDrawItem& item, qint32 code, bool custom) {
    DrawItemText::DrawText(*m_document, double(baseX) + item.dstLeft(), double(baseY) + item.dstTop(), item,
                           custom ? PseudoFixedKey(item.Text(), code) : item.Text());
}

// Measures the text DrawTextStdLocate would draw: with custom, the company value and not the key
// that names it. Pass the same custom value to both, or the width will not fit what is printed.
double fAdvView::GetTextStdWidth(const cDrawItem& item, bool custom, qint32 code) const {
    return DrawItemText::TextWidth(*m_document, item, custom ? PseudoFixedKey(item.Text(), code) : item.Text());
}

// The code is accepted but not used, so the result is the same for every layout; the values come
// from the file sysCfgFile names.
QString fAdvView::PseudoFixedKey(const QString& text, qint32) {
    return DrawItemText::PseudoFixedKey(text, SettingsPaths::sysCfgFile());
}

void fAdvView::DrawImageStdLocate(float baseX, float baseY, const QString& path, float left, float top, float width,
                                  float height, bool logo) {
    // A logo keeps its own picture format; other pictures are drawn as rendered at
    // their pixel size, transparent parts on white paper. Either is stretched into the
    // box. An unreadable file draws nothing.
    QImage picture = readPicture(path);
    if (picture.isNull())
        return;
    if (!logo)
        picture = PictureFile::onWhite(picture);
    m_document->drawPicture(picture, double(baseX) + left, double(baseY) + top, double(width), double(height));
}

void fAdvView::DrawImageStdNothing(float baseX, float baseY, float left, float top, float width, float height) {
    const QImage& holder = DrawItemText::MissingPictureMarker();
    const QSizeF own = PD::pictureSize(holder);
    // A negative offset moves the box back to the base point without making it smaller: base 1000
    // with left -200 gives 1000, not 800. The type is spelled out because the sum is a double and
    // baseX a float, from which std::max could not deduce one type.
    const double x = std::max<double>(double(baseX) + left, baseX);
    const double y = std::max<double>(double(baseY) + top, baseY);
    // The extra 2 mm leave a white edge of 1 mm on each side, matching the 1 mm offset at which
    // the placeholder is drawn below. In a larger box it keeps its own size and sits in the upper
    // left corner.
    const double w = std::max<double>(width, own.width() + mm(2));
    const double h = std::max<double>(height, own.height() + mm(2));
    PD& p = *m_document;
    p.setBrushColor(Qt::white);
    p.setPenWidth(2);
    p.drawRectangle(x, y, x + w, y + h);
    p.drawPicture(holder, x + mm(1), y + mm(1), QStringLiteral("100%"), QStringLiteral("100%"));
}
