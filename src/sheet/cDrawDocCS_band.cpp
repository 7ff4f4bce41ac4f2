// The number line under the picture area and the company band at the foot of the full sheet.
#include "sheet/cDrawDocCS.h"

#include <QFileInfo>

#include "platform/text/VbString.h"
#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_settings.h"
#include "image/cDrawObject.h"
#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/vb/VbFormat.h"

namespace {

using PD = PageDocument;

float mm(double millimetres) {
    return mShellKt::MmToTwips(millimetres);
}

// The empty test comes first, so an unset path is not handed to nativePath. isFile is false for a
// folder, so a path that names one counts as absent.
bool fileExists(const QString& systemPath) {
    return !systemPath.isEmpty() && QFileInfo(AppEnv::nativePath(systemPath)).isFile();
}

// The brokerage and advertising fee texts of the band's fee column.
QString feeText(double amount, const QString& unit, std::int16_t zeroEnabled, const QString& zeroText) {
    // A zero amount is printed only when a unit is set: with the unit "円" it gives "0円", or
    // zeroText as it stands when zeroEnabled is not 0. An empty zeroText comes back as an empty
    // result, and the callers then leave the amount cell blank.
    if (amount == 0 && !unit.isEmpty())
        return zeroEnabled != 0 ? zeroText : QStringLiteral("0") + unit;
    // Without a unit the result is empty even for an amount above 0, since a bare figure would not
    // say whether it means money or months.
    return unit.isEmpty() ? QString() : VbFormat::Str(amount) + unit;
}

} // namespace

// ---- the number line ----

void cDrawDocCS::DrawContentsNumber() {
    if (!m_printer)
        return;
    const QString font = fontOr(m_companyFont);
    resetPrinterMargin();
    PageDocument& p = *m_printer;

    QString number;
    // Only a DiscernmentView of 0 prints an identifier; with another value the text stays empty
    // and its cell is drawn blank. The property code needs both a non-zero BukkenDiscernment and a
    // code in the row, so a row without a code falls back to its number.
    if (ConfigSetting.DiscernmentView == 0) {
        const QString code = text(QStringLiteral("物件コード"));
        if (code.isEmpty() || ConfigSetting.BukkenDiscernment == 0)
            number = QStringLiteral("物件番号：") + mShellKt::AddBukkenNoText(text(QStringLiteral("物件番号")));
        else
            number = QStringLiteral("物件コード：") + code;
    }
    // The value is trimmed before the test, so a blank one does not leave an empty pair of
    // brackets on the page.
    const QString tradeValue = VbString::Trim(text(QStringLiteral("取引態様")));
    const QString trade = tradeValue.isEmpty() ? QString() : QStringLiteral("[ ") + tradeValue + QStringLiteral(" ]");
    const QString note = QStringLiteral("図面と現況が異なる場合は現況を優先します");

    // The flag mirrors the whole line. The table is 200 mm wide either way and hangs on the left
    // or the right page margin; the widths and the texts of cells 1 and 3 swap with it, so the
    // number stays at the outer edge of the page. Margin, column widths and cell texts have to
    // change together.
    if (!m_symbolFlag) {
        p.setMarginLeft(QStringLiteral("7.5mm"));
        p.setTextAlign(PD::LeftMiddle);
    } else {
        p.setMarginRight(QStringLiteral("7.5mm"));
        p.setTextAlign(PD::RightMiddle);
    }
    // The row is 5 mm high and starts 0.25 mm under the picture area, so it ends at 5.25 mm.
    // DrawCompany starts its frame at 5.5 mm; a higher row here would run into it.
    p.setCurrentY(m_bottom + mm(0.25));
    p.setTableBorder(PD::BorderNone);
    p.startTable();
    // The cells are filled one by one, so that a "|" or ";" in the data cannot move them.
    p.addTable(m_symbolFlag ? QStringLiteral("^+50mm|^+75mm|^+75mm") : QStringLiteral("^+75mm|^+75mm|^+50mm"),
               QString(), QStringLiteral("||"));
    p.setTableCell(PD::TcText, m_symbolFlag ? trade : number, 1, 1);
    p.setTableCell(PD::TcText, note, 1, 2);
    p.setTableCell(PD::TcText, m_symbolFlag ? number : trade, 1, 3);
    p.setTableCell(PD::TcRowHeight, mm(5), 1);
    p.setTableCell(PD::TcFontName, font, 1, 1, 1, 3);
    p.setTableCell(PD::TcFontSize, 11, 1, 1);
    p.setTableCell(PD::TcFontSize, 9, 1, 2);
    p.setTableCell(PD::TcFontSize, 11, 1, 3);
    // The alignment is given twice, for the columns with row 0 and then for the cells of row 1.
    p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 1);
    p.setTableCell(PD::TcColAlign, PD::CenterMiddle, 0, 2);
    p.setTableCell(PD::TcColAlign, PD::RightMiddle, 0, 3);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1);
    p.setTableCell(PD::TcAlign, PD::CenterMiddle, 1, 2);
    p.setTableCell(PD::TcAlign, PD::RightMiddle, 1, 3);
    p.endTable();
}

// ---- the company band ----

void cDrawDocCS::DrawCompany() {
    if (!m_printer)
        return;
    const QString font = fontOr(m_companyFont);
    resetPrinterMargin();
    PageDocument& p = *m_printer;
    const float x = mm(7.5);
    const float y = m_bottom + mm(5.5);
    const QString logo = SysLib::GetLogoPath(true);
    // Whether this file exists decides who fills the band: without it bandTexts writes the logo
    // and texts into table cells, with it drawCompanyObjects places the objects the file
    // describes.
    const QString band =
        ImageObject().programFolder() + ImageObject().DRAWSourcePath() + QStringLiteral("DrawCompany.dcf");

    // Zero means no fill, so pure black, whose RGB value is 0, cannot be chosen as the band
    // colour.
    if (m_companyColor > 0) {
        p.setBrushStyle(PD::BrushSolid);
        p.setBrushColor(PrintUnits::fromRgbValue(m_companyColor));
    } else {
        p.setBrushStyle(PD::BrushTransparent);
    }
    p.setPenWidth(24);
    // The frame runs from 7.5 to 289.5 mm, which leaves 7.5 mm at the right of a 297 mm wide page.
    // The tables below are placed from the right margin, so their margins and column widths must
    // add up to this same frame.
    p.drawRectangle(x, y, x + mm(282), y + mm(30), QStringLiteral("4mm"), QStringLiteral("4mm"));

    if (m_extend->Extract(1) == 1)
        drawCompanyFeeTable(font, x, y, logo, band);
    else
        drawCompanyTable(font, x, y, logo, band);
}

namespace {

// The cells both band tables share: fonts, alignments, the column flag and the spans.
void bandCells(PageDocument& p, const QString& font, int columns) {
    // The four numbers after a value are first row, first column, last row and last column. The
    // order matters: size 9 goes to the whole table first, then the smaller ranges replace it for
    // the licence and member texts, the company name and the address.
    p.setTableCell(PD::TcFontName, font, 1, 1, 6, columns);
    p.setTableCell(PD::TcFontSize, 9, 1, 1, 6, columns);
    p.setTableCell(PD::TcFontSize, 8, 1, 4, 2, 5);
    p.setTableCell(PD::TcFontSize, 26, 3, 4);
    p.setTableCell(PD::TcFontSize, 11, 5, 4);
    p.setTableCell(PD::TcPictureAlign, PD::FitPicture, 1, 2, 6, 2);
    p.setTableCell(PD::TcColAlign, PD::CenterMiddle, 0, 2);
    p.setTableCell(PD::TcAlign, PD::CenterMiddle, 1, 2, 6, 2);
    p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 4, 0, 5);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 4, 6, 5);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 6, 2, 6);
    p.setTableCell(PD::TcAlign, PD::RightMiddle, 6, 6);
    p.setTableCell(PD::TcColFlag, true, 0, 1, 0, columns);
    // The spans turn the 6 rows into the band's layout. Columns 1 to 3 merge over the full height,
    // which gives the logo in cell (1, 2) 30 mm. The company name takes rows 3 and 4 across
    // columns 4 to 6, the address takes row 5, and row 6 keeps three cells for telephone, fax and
    // deadline.
    p.setTableCell(PD::TcRowSpan, 6, 1, 1, 1, 3);
    p.setTableCell(PD::TcRowSpan, 2, 3, 4, 3, 6);
    p.setTableCell(PD::TcColSpan, 3, 3, 4);
    p.setTableCell(PD::TcColSpan, 3, 5, 4);
}

// Opens the table and leaves it open: the caller fills the cells and must call endTable. The row
// count is fixed at 6, so a row is 30 / 6 = 5 mm, and the column count follows from the list of
// widths.
void startBandTable(PageDocument& p, float rightMargin, float y, std::initializer_list<double> widths) {
    p.setMarginRight(rightMargin);
    p.setTextAlign(PD::RightMiddle);
    p.setCurrentY(y);
    p.setTableBorder(PD::BorderNone);
    p.startTable();
    p.setTableCell(PD::TcRows, 6);
    p.setTableCell(PD::TcCols, static_cast<int>(widths.size()));
    p.setTableCell(PD::TcRowHeight, mm(30) / 6, 1, 0, 6);
    int c = 1;
    for (double w : widths)
        p.setTableCell(PD::TcColWidth, mm(w), 0, c++);
}

// The logo and the company texts, placed when the office has no band layout of its own.
// A logo that cannot be read leaves its cell empty; the texts are placed all the same.
void bandTexts(PageDocument& p, const QString& logo, const QString& license, const QString& member1,
               const QString& member2, const QString& member3, const QString& url, const QString& email,
               const QString& company, const QString& address, const QString& tel, const QString& fax) {
    QImage picture;
    if (fileExists(logo) && PictureFile::read(AppEnv::nativePath(logo), 0, picture))
        p.setTableCell(PD::TcPicture, picture, 1, 2);
    p.setTableCell(PD::TcText, license, 1, 4);
    p.setTableCell(PD::TcText, member1, 1, 5);
    p.setTableCell(PD::TcText, url, 1, 6);
    p.setTableCell(PD::TcText, member2, 2, 4);
    p.setTableCell(PD::TcText, member3, 2, 5);
    p.setTableCell(PD::TcText, email, 2, 6);
    p.setTableCell(PD::TcText, company, 3, 4);
    p.setTableCell(PD::TcText, address, 5, 4);
    p.setTableCell(PD::TcText, QStringLiteral("TEL : ") + tel, 6, 4);
    p.setTableCell(PD::TcText, QStringLiteral("FAX : ") + fax, 6, 5);
}

} // namespace

void cDrawDocCS::drawCompanyTable(const QString& font, float, float y, const QString& logo, const QString& band) {
    PageDocument& p = *m_printer;
    // The widths add up to 282 mm, the width of the frame, and the right margin of 7.5 mm puts the
    // table exactly over it.
    startBandTable(p, mm(7.5), y, {2.5, 40, 2.5, 66, 66, 105});
    bandCells(p, font, 6);
    if (!fileExists(band))
        bandTexts(p, logo, m_license, m_member1, m_member2, m_member3, QStringLiteral("URL   ：") + m_url,
                  QStringLiteral("E-mail：") + m_email, m_companyName, m_address, m_tel, m_fax);
    // The deadline is written with either kind of band, as it belongs to the sheet and not to the
    // office's layout. Cell (6, 6) is the one bandCells aligns to the right.
    if (!m_deadlineDate.isEmpty() && m_extend->Extract(2) == 1)
        p.setTableCell(PD::TcText, QStringLiteral("広告有効期限 : ") + m_deadlineDate, 6, 6);
    p.endTable();
    // Called after endTable, so the stored objects are drawn once the table is finished. The call
    // needs no test, since it returns at once when the band file does not exist.
    drawCompanyObjects(band, y);
}

void cDrawDocCS::drawCompanyFeeTable(const QString& font, float x, float y, const QString& logo,
                                     const QString& band) {
    PageDocument& p = *m_printer;
    const QString contentsFont = fontOr(m_contentsFont);
    // The line parts off the fee column. It stands at 262.5 mm on the page; the first six columns
    // start at 10 mm and take 253 mm, so column 7 begins at 263 mm, just right of it. Changing a
    // width means moving the line too.
    p.drawLine(x + mm(255), y, x + mm(255), y + mm(29.75));
    startBandTable(p, mm(10), y, {2.5, 36, 2.5, 60, 60, 92, 24});
    bandCells(p, font, 7);
    // These settings must follow bandCells, which has just given column 7 the company font and
    // size 9 along with the rest of the table.
    p.setTableCell(PD::TcFontName, contentsFont, 1, 7, 6, 7);
    p.setTableCell(PD::TcFontSize, 8, 1, 7, 6, 7);
    p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 7);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 7, 6, 7);
    if (!fileExists(band))
        bandTexts(p, logo, m_license, m_member1, m_member2, m_member3, m_url, m_email, m_companyName, m_address,
                  m_tel, m_fax);
    if (!m_deadlineDate.isEmpty() && m_extend->Extract(2) == 1)
        p.setTableCell(PD::TcText, QStringLiteral("広告有効期限 : ") + m_deadlineDate, 6, 6);

    // Bits 2, 3 and 4 of the options switch the three fees on independently. A fee has a fixed
    // pair of rows, heading above amount (1 and 2, 3 and 4, 5 and 6), so one that is off leaves a
    // gap and the others do not move up. The heading stays even when there is no amount to print.
    cLBitOrder options;
    options.setValue(m_options);
    const ConfigSettingType& c = ConfigSetting;
    auto bracket = [](const QString& s) { return QStringLiteral("[ ") + s + QStringLiteral(" ]"); };
    if (options.Extract(2) == 1) {
        p.setTableCell(PD::TcText, QStringLiteral("■手数料(借主)"), 1, 7);
        const QString fee = feeText(number(QStringLiteral("仲介手数料")),
                                    VbString::Trim(text(QStringLiteral("仲介手数料単位"))), c.intTyuukaiZero,
                                    c.strTyuukaiZero);
        if (!fee.isEmpty())
            p.setTableCell(PD::TcText, bracket(fee), 2, 7);
    }
    if (options.Extract(3) == 1) {
        p.setTableCell(PD::TcText, QStringLiteral("■手数料(客付)"), 3, 7);
        // This fee does not pass through feeText: the column's own text is printed before the
        // unit, and no configured wording replaces a zero.
        const QString unit = VbString::Trim(text(QStringLiteral("客付単位")));
        if (!unit.isEmpty())
            p.setTableCell(PD::TcText, bracket(text(QStringLiteral("客付")) + unit), 4, 7);
    }
    if (options.Extract(4) == 1) {
        p.setTableCell(PD::TcText, QStringLiteral("■手数料(広告)"), 5, 7);
        const QString fee = feeText(number(QStringLiteral("広告料")), VbString::Trim(text(QStringLiteral("広告単位"))),
                                    c.intKoukokuZero, c.strKoukokuZero);
        if (!fee.isEmpty())
            p.setTableCell(PD::TcText, bracket(fee), 6, 7);
    }
    p.endTable();
    drawCompanyObjects(band, y);
}

void cDrawDocCS::drawCompanyObjects(const QString& band, float y) {
    if (!fileExists(band))
        return;
    cDrawObject objects;
    objects.setAPLSourcePath(ImageObject().programFolder());
    objects.setFileName(band);
    objects.ReadDrawFile(false);
    IDrawDocOwner* o = owner();
    if (!o)
        return;
    float baseLeft = m_left;
    float baseTop = y;
    // Items count from 1 and are drawn from the last to the first, so where two overlap the one
    // with the lower number ends on top.
    for (int i = objects.Count(); i >= 1; --i) {
        const cDrawObject::Item_t item = objects.Item(i);
        switch (item->ObjectType()) {
        // Type 0 is a picture. When its file is absent, the owner is still called with the same
        // rectangle, so that it can deal with the empty place. The last argument of the normal
        // call tells the owner whether the item is the one named ロゴ.
        case 0:
            if (fileExists(item->Path()))
                o->DrawImageStdLocate(baseLeft, baseTop, item->Path(), item->dstLeft(), item->dstTop(),
                                      item->dstWidth(), item->dstHeight(), item->Name() == QStringLiteral("ロゴ"));
            else
                o->DrawImageStdNothing(baseLeft, baseTop, item->dstLeft(), item->dstTop(), item->dstWidth(),
                                       item->dstHeight());
            break;
        case 1:
            o->DrawTextStdLocate(baseLeft, baseTop, *item, true);
            break;
        // Objects of other types are skipped without an error.
        default:
            break;
        }
    }
}
