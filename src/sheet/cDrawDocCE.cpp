/*
 * Lays out one property sheet on the page document as a number line, a company band and a column
 * of contents. Each of the three public drawing methods returns at once without a printer and
 * otherwise starts by resetting the margins, so none relies on settings another left behind. The
 * number line and the band are placed from m_bottom, while the contents start at the top margin
 * and work down the current Y, table by table, so there the order of the calls is the order on the
 * page. DrawContents picks its blocks by the property's 種別 and hands the last ones to drawDeposits
 * and drawVehicleLimits.
 */
#include "sheet/cDrawDocCE.h"

#include <QFileInfo>

#include "platform/text/VbString.h"
#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_numbers.h"
#include "core/syslib/SysLib_settings.h"
#include "image/cDrawObject.h"
#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"

namespace {

using PD = PageDocument;

float mm(double millimetres) {
    return mShellKt::MmToTwips(millimetres);
}

QString wide(const QString& s) {
    return TextConvert::toWide(s);
}

QString narrow(const QString& s) {
    return TextConvert::toNarrow(s);
}

// A number in its shortest decimal form (10, 2.5).
QString plain(double v) {
    return VbFormat::Str(v);
}

// Groups by thousands with no decimals: 85000 gives "85,000", and 0 gives "0" rather than an empty
// text.
QString amount(double v) {
    return VbFormat::Format(v, u"###,##0");
}

int whole(double v) {
    return VbConvert::CLng(v);
}

// Starts a borderless table of the given column widths (mm).
void beginTable(PageDocument& p, std::initializer_list<double> widths) {
    p.setTableBorder(PD::BorderNone);
    p.startTable();
    p.setTableCell(PD::TcCols, static_cast<int>(widths.size()));
    int c = 1;
    for (double w : widths)
        p.setTableCell(PD::TcColWidth, mm(w), 0, c++);
}

// Makes the open table `row` rows long and gives that row its height, font and size.
void tableRow(PageDocument& p, int row, double heightMm, const QString& font, double size) {
    p.setTableCell(PD::TcRows, row);
    p.setTableCell(PD::TcRowHeight, mm(heightMm), row);
    p.setTableCell(PD::TcFontName, font, row, 1, row, p.tableCell(PD::TcCols).toInt());
    p.setTableCell(PD::TcFontSize, size, row, 1, row, p.tableCell(PD::TcCols).toInt());
}

void moveDown(PageDocument& p, double gapMm) {
    p.setCurrentY(p.currentY() + mm(gapMm));
}

} // namespace

// ---- the number line ----

void cDrawDocCE::DrawContentsNumber() {
    if (!m_printer)
        return;
    resetPrinterMargin();
    PageDocument& p = *m_printer;
    QString number;
    // A nonzero DiscernmentView wins over BukkenDiscernment and leaves the number blank. The cell
    // itself stays, so the notice and the trade type keep their places.
    if (ConfigSetting.DiscernmentView != 0)
        number.clear();
    else if (ConfigSetting.BukkenDiscernment == 1)
        number = QStringLiteral("物件コード：") + text(QStringLiteral("物件コード"));
    else
        number = QStringLiteral("物件番号：") + mShellKt::AddBukkenNoText(text(QStringLiteral("物件番号")));
    const QString tradeValue = VbString::Trim(text(QStringLiteral("取引態様")));
    const QString trade = tradeValue.isEmpty() ? QString() : QStringLiteral("[ ") + tradeValue + QStringLiteral(" ]");

    p.setMarginLeft(mm(10));
    p.setTextAlign(PD::LeftMiddle);
    // The row starts 1.5 mm below m_bottom and is 5 mm high, so it ends at 6.5 mm. DrawCompany
    // centres its dots at 10.5 - 2 = 8.5 mm, which leaves the two apart; change these distances
    // together.
    p.setCurrentY(m_bottom + mm(1.5));
    p.setTableBorder(PD::BorderNone);
    p.startTable();
    // The cells are filled one by one so that no "|" or ";" of the data can move them.
    p.addTable(QStringLiteral("^+75mm|^+85mm|^+45mm"), QString(), QStringLiteral("||"));
    p.setTableCell(PD::TcText, number, 1, 1);
    p.setTableCell(PD::TcText, QStringLiteral("図面と現況が異なる場合は現況を優先します"), 1, 2);
    p.setTableCell(PD::TcText, trade, 1, 3);
    p.setTableCell(PD::TcRowHeight, mm(5), 1);
    p.setTableCell(PD::TcFontName, fontOr(m_companyFont), 1, 1, 1, 3);
    p.setTableCell(PD::TcFontSize, 11, 1, 1);
    p.setTableCell(PD::TcFontSize, 9, 1, 2);
    p.setTableCell(PD::TcFontSize, 11, 1, 3);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1);
    p.setTableCell(PD::TcAlign, PD::CenterMiddle, 1, 2);
    p.setTableCell(PD::TcAlign, PD::RightMiddle, 1, 3);
    p.endTable();
}

// ---- the company band ----

void cDrawDocCE::DrawCompany() {
    if (!m_printer)
        return;
    resetPrinterMargin();
    PageDocument& p = *m_printer;
    // The origin shared by the dotted line, the table and the objects of a band file. The owner's
    // drawing calls take it by non-const reference, so these two cannot be const.
    float x0 = mm(7.5);
    float y0 = m_bottom + mm(10.5);

    p.setPenWidth(mm(0.5));
    const float end = mm(282) + x0;
    // 282 mm at steps of 4 mm is 70.5 steps: 71 dots, the last 280 mm from the first. The half
    // step left over keeps rounding in the added floats from gaining or losing a dot.
    const float step = mm(4);
    for (float x = x0; x <= end; x += step)
        p.drawCircle(x, y0 - mm(2), mm(1));

    p.setMarginRight(mm(7.5));
    p.setTextAlign(PD::RightMiddle);
    p.setCurrentY(y0);
    p.setTableBorder(PD::BorderNone);
    p.startTable();
    p.setTableCell(PD::TcRows, 6);
    p.setTableCell(PD::TcCols, 6);
    p.setTableCell(PD::TcRowHeight, mm(30) / 6, 1, 0, 6);
    // The widths add up to 282 mm, the length of the dotted line above. With the table set against
    // the right margin of 7.5 mm, its left edge meets x0 on a page 297 mm wide. A changed width
    // should be made up for in another column.
    const double widths[] = {2.5, 40, 2.5, 66, 66, 105};
    for (int c = 1; c <= 6; ++c)
        p.setTableCell(PD::TcColWidth, mm(widths[c - 1]), 0, c);
    const QString font = fontOr(m_companyFont);
    p.setTableCell(PD::TcFontName, font, 1, 1, 6, 6);
    p.setTableCell(PD::TcFontSize, 9, 1, 1, 6, 6);
    p.setTableCell(PD::TcColFlag, true, 0, 1, 0, 6);
    p.setTableCell(PD::TcFontSize, 26, 3, 4);
    p.setTableCell(PD::TcFontSize, 11, 5, 4);
    p.setTableCell(PD::TcPictureAlign, PD::FitPicture, 1, 2, 6, 2);
    p.setTableCell(PD::TcAlign, PD::CenterMiddle, 1, 2, 6, 2);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 4, 6, 5);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 6, 2, 6);
    p.setTableCell(PD::TcAlign, PD::RightMiddle, 6, 6);
    // Columns 1 to 3 become one cell each over all six rows, with the logo in column 2. Rows 3 and
    // 4 merge, and from column 4 the company name runs over three columns, as the address does in
    // row 5. Text for a merged area goes into its top left cell, which is why nothing is written
    // to row 4.
    p.setTableCell(PD::TcRowSpan, 6, 1, 1, 1, 3);
    p.setTableCell(PD::TcRowSpan, 2, 3, 4, 3, 6);
    p.setTableCell(PD::TcColSpan, 3, 3, 4);
    p.setTableCell(PD::TcColSpan, 3, 5, 4);

    const QString bandFile = ImageObject().programFolder() + ImageObject().DRAWSourcePath() +
                             QStringLiteral("DrawCompany.dcf");
    const bool hasBand = QFileInfo(AppEnv::nativePath(bandFile)).isFile();
    // The standard logo and texts are the fallback for a sheet without a band file. With one,
    // these cells stay empty and the band's objects are drawn over the table's area after
    // endTable.
    if (!hasBand) {
        // A logo that cannot be read leaves its cell empty; the texts are placed all the same.
        QImage logo;
        if (PictureFile::read(AppEnv::nativePath(SysLib::GetLogoPath(true)), 0, logo))
            p.setTableCell(PD::TcPicture, logo, 1, 2);
        p.setTableCell(PD::TcText, m_license, 1, 4);
        p.setTableCell(PD::TcText, m_member1, 1, 5);
        p.setTableCell(PD::TcText, QStringLiteral("URL   ：") + m_url, 1, 6);
        p.setTableCell(PD::TcText, m_member2, 2, 4);
        p.setTableCell(PD::TcText, m_member3, 2, 5);
        p.setTableCell(PD::TcText, QStringLiteral("E-mail：") + m_email, 2, 6);
        p.setTableCell(PD::TcText, m_companyName, 3, 4);
        p.setTableCell(PD::TcText, m_address, 5, 4);
        p.setTableCell(PD::TcText, QStringLiteral("TEL : ") + m_tel, 6, 4);
        p.setTableCell(PD::TcText, QStringLiteral("FAX : ") + m_fax, 6, 5);
    }
    // Stands outside the fallback, so the date is printed with a band file as well. Objects of a
    // band that reach the lower right corner share that place with it. It takes both a date and
    // bit 2 of the extend flags.
    if (!m_deadlineDate.isEmpty() && m_extend->Bit(2) == 1)
        p.setTableCell(PD::TcText, QStringLiteral("広告有効期限 : ") + m_deadlineDate, 6, 6);
    p.endTable();

    if (!hasBand)
        return;
    cDrawObject band;
    band.setAPLSourcePath(ImageObject().programFolder());
    band.setFileName(bandFile);
    band.ReadDrawFile(false);
    IDrawDocOwner* o = owner();
    if (!o)
        return;
    // Runs from the last object to the first, so object 1 is drawn last and lies on top where
    // objects overlap. Positions count from 1.
    for (int i = band.Count(); i >= 1; --i) {
        const cDrawObject::Item_t item = band.Item(i);
        switch (item->ObjectType()) {
        // A picture without a path, or whose file is gone, gets the missing-picture frame in the
        // same rectangle, so the gap shows on the sheet. The name ロゴ marks the logo. Object types
        // other than 0 and 1 are passed over.
        case 0:
            if (!item->Path().isEmpty() && QFileInfo(AppEnv::nativePath(item->Path())).isFile())
                o->DrawImageStdLocate(x0, y0, item->Path(), item->dstLeft(), item->dstTop(), item->dstWidth(),
                                      item->dstHeight(), item->Name() == QStringLiteral("ロゴ"));
            else
                o->DrawImageStdNothing(x0, y0, item->dstLeft(), item->dstTop(), item->dstWidth(), item->dstHeight());
            break;
        case 1:
            o->DrawTextStdLocate(x0, y0, *item, true);
            break;
        default:
            break;
        }
    }
}

// ---- the contents ----

void cDrawDocCE::DrawContents() {
    if (!m_printer)
        return;
    resetPrinterMargin();
    PageDocument& p = *m_printer;
    const QString contentsFont = fontOr(m_contentsFont);
    const QString rentFont = fontOr(m_rentFont);
    const QColor rentColor = PrintUnits::fromRgbValue(m_rentColor);

    p.setMarginLeft(mm(20));
    p.setTextAlign(PD::LeftMiddle);
    p.setCurrentY(p.marginTop() + mm(10));

    // Access: line and station, bus and walking times.
    const QString line = VbString::Trim(text(QStringLiteral("沿線")));
    const QString station = VbString::Trim(text(QStringLiteral("駅名")));
    const double bus = number(QStringLiteral("バス"));
    const double walk = number(QStringLiteral("徒歩"));
    const double distance = number(QStringLiteral("距離"));
    beginTable(p, {215, 45});
    tableRow(p, 1, 10, contentsFont, 20);
    tableRow(p, 2, 10, contentsFont, 20);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1, 2, 2);
    p.setTableCell(PD::TcText, line, 1, 1);
    p.setTableCell(PD::TcText, station, 2, 1);
    // Times are given only when there is a line or a station they can refer to, and only in walk
    // mode 0. The table keeps both rows either way, so the blocks below do not move up.
    if (m_walkMode == 0 && (!line.isEmpty() || !station.isEmpty())) {
        if (bus > 0)
            p.setTableCell(PD::TcText, wide(QStringLiteral("バス") + plain(bus) + QStringLiteral("分")), 1, 2);
        // The second row depends on the bus. Bus 10 and walk 5 give "バス10分" above "停歩5分"; walk 5
        // alone gives "徒歩5分". The distance stands in only when bus and walk are both missing: 800
        // gives "距離800ｍ". A bus without a walking time leaves this row empty. The texts are then
        // widened.
        QString walkText;
        if (bus > 0) {
            if (walk > 0)
                walkText = QStringLiteral("停歩") + plain(walk) + QStringLiteral("分");
        } else if (walk > 0) {
            walkText = QStringLiteral("徒歩") + plain(walk) + QStringLiteral("分");
        } else if (walk == 0 && distance > 0) {
            walkText = QStringLiteral("距離") + plain(distance) + QStringLiteral("ｍ");
        }
        p.setTableCell(PD::TcText, wide(walkText), 2, 2);
    }
    p.endTable();

    const int kind = whole(number(QStringLiteral("種別")));
    // Kinds 1 and 2 share one set of blocks and kind 0 has its own. Any other value goes from the
    // access table straight to the deposits.
    if (kind == 1 || kind == 2) {
        // Type line.
        moveDown(p, 5);
        beginTable(p, {165});
        tableRow(p, 1, 30, rentFont, 48);
        p.setTableCell(PD::TcForeColor, rentColor, 1, 1);
        p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1);
        const QString type = kind == 2
                                 ? mShellKt::ExpandTypeName(VbString::Trim(text(QStringLiteral("タイプ"))))
                                 : mShellKt::GetParkingText(1, text(QStringLiteral("種目コード")), false);
        p.setTableCell(PD::TcText, type, 1, 1);
        p.endTable();

        // Floors and area.
        moveDown(p, 5);
        beginTable(p, {170});
        tableRow(p, 1, 10, contentsFont, 20);
        p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1);
        const int storeys = whole(number(QStringLiteral("階建")));
        const int floor = whole(number(QStringLiteral("階")));
        const int floorTo = whole(number(QStringLiteral("階迄")));
        QString floorText;
        // Zero counts as not given. With all three values the text reads storeys階建, a space,
        // floor階～upper階部分; without the upper floor it ends in floor階部分. The separating space is
        // added only when the storeys came first.
        if (storeys != 0 || floor != 0 || floorTo != 0) {
            if (storeys != 0)
                floorText = mShellKt::FormatFloor(storeys) + QStringLiteral("階建");
            if (!floorText.isEmpty())
                floorText += u' ';
            if (floor != 0)
                floorText += mShellKt::FormatFloor(floor) + (floorTo != 0 ? QStringLiteral("階～") : QStringLiteral("階部分"));
            if (floorTo != 0)
                floorText += mShellKt::FormatFloor(floorTo) + QStringLiteral("階部分");
        }
        const double area = number(QStringLiteral("面積㎡"));
        QString areaText;
        if (area > 0) {
            // Rounded down to two decimals, so the tsubo figure is not overstated: 50 ㎡ is about
            // 15.125 tsubo and prints as "50㎡(15.12坪)". Only the digits are narrowed; the units
            // are added afterwards.
            const double tsubo = mShellKt::RoundDown(SysLib::SquareMetersToTsubo(area), 2);
            areaText = narrow(plain(area)) + QStringLiteral("㎡") + QStringLiteral("(") + narrow(plain(tsubo)) +
                       QStringLiteral("坪)");
        }
        p.setTableCell(PD::TcText, floorText + QStringLiteral(" ") + areaText, 1, 1);
        p.endTable();

        // Prices.
        moveDown(p, 5);
        beginTable(p, {45, 120});
        tableRow(p, 1, 12, contentsFont, 20);
        tableRow(p, 2, 12, contentsFont, 20);
        p.setTableCell(PD::TcFontSize, 24, 1, 2, 2, 2);
        p.setTableCell(PD::TcAlign, PD::RightBottom, 1, 1, 2, 2);
        const double rent = number(QStringLiteral("賃料"));
        const double tsuboRent = number(QStringLiteral("坪賃料"));
        QString rentText = rent > 0 ? narrow(amount(rent)) + QStringLiteral("円") : QString();
        QString tsuboText =
            tsuboRent > 0 ? QStringLiteral("(") + narrow(amount(tsuboRent)) + QStringLiteral("円/坪)") : QString();
        // An amount of zero or less has left its text empty, and the configured wording takes its
        // place. That wording may be empty too.
        if (rentText.isEmpty())
            rentText = ConfigSetting.ChangingChinryo;
        if (tsuboText.isEmpty())
            tsuboText = ConfigSetting.ChangingTuboChinryo;
        QString joined;
        // Equal texts are printed once, which covers the same wording for both and two empty ones.
        // Rent 100000 and 5000 per tsubo give "100,000円(5,000円/坪)", where the bracket separates
        // them. A wording in the second place has no bracket, so it is set off as "100,000円 /
        // wording". If just one text is there, it stands alone.
        if (rentText == tsuboText)
            joined = rentText;
        else if (!rentText.isEmpty() && !tsuboText.isEmpty() && !tsuboText.endsWith(QStringLiteral("円/坪)")))
            joined = rentText + QStringLiteral(" / ") + tsuboText;
        else
            joined = rentText + tsuboText;
        p.setTableCell(PD::TcText, joined.isEmpty() ? QString() : QStringLiteral("賃料(坪賃料)"), 1, 1);
        p.setTableCell(PD::TcText, joined, 1, 2);

        QString fee = SysLib::FormatYenAmount(whole(number(QStringLiteral("共益費_管理費"))), false, SysLib::kKanrihi);
        const double tsuboFee = number(QStringLiteral("坪管理費"));
        // A zero fee per tsubo still goes through FormatYenAmount for its zero wording. A bare "-"
        // becomes "(-/坪)" and follows the fee directly; other wording gets " / " before it, but
        // only when there is a fee to separate it from. A fee of 1000 appends " (1,000円/坪)", and a
        // negative one adds nothing.
        if (tsuboFee == 0) {
            QString part = SysLib::FormatYenAmount(0, false, SysLib::kTsuboKanrihi);
            if (part == QStringLiteral("-"))
                part = QStringLiteral("(-/坪)");
            if (part != QStringLiteral("(-/坪)") && !part.isEmpty() && !fee.isEmpty())
                part = QStringLiteral(" / ") + part;
            fee += part;
        } else if (tsuboFee > 0) {
            fee += QStringLiteral(" (") + narrow(amount(tsuboFee)) + QStringLiteral("円/坪)");
        }
        // The label follows the joined text, so it appears when either fee has something to show.
        // An empty row keeps its 12 mm.
        p.setTableCell(PD::TcText, fee.isEmpty() ? QString() : m_feeText2, 2, 1);
        p.setTableCell(PD::TcText, fee, 2, 2);
        p.endTable();
    } else if (kind == 0) {
        // Type and layout.
        moveDown(p, 5);
        beginTable(p, {165});
        tableRow(p, 1, 10, contentsFont, 20);
        p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1);
        const QString type = mShellKt::ExpandTypeName(VbString::Trim(text(QStringLiteral("タイプ"))));
        const double rooms = number(QStringLiteral("部屋数"));
        const QString plan = VbString::Trim(text(QStringLiteral("間取")));
        // Rooms and plan count only together: 2 and "LDK" give "2LDK", while either one alone
        // gives no layout. The ／ below is likewise set only between two texts that exist.
        const QString layout = rooms > 0 && !plan.isEmpty() ? plain(rooms) + plan : QString();
        QString typeLine;
        if (!type.isEmpty() && !layout.isEmpty())
            typeLine = type + QStringLiteral("／") + layout;
        else
            typeLine = type.isEmpty() ? layout : type;
        p.setTableCell(PD::TcText, wide(typeLine), 1, 1);
        p.endTable();

        // Rent.
        moveDown(p, 5);
        beginTable(p, {20, 145});
        tableRow(p, 1, 30, rentFont, 20);
        p.setTableCell(PD::TcAlign, PD::LeftBottom, 1, 1);
        p.setTableCell(PD::TcFontSize, 60, 1, 2);
        p.setTableCell(PD::TcAlign, PD::RightBottom, 1, 2);
        p.setTableCell(PD::TcForeColor, rentColor, 1, 2);
        const double rent = number(QStringLiteral("賃料"));
        // Unlike the price block of kinds 1 and 2, narrowing here also covers the unit and the
        // configured wording. The label is dropped when that wording is empty.
        const QString rentText = rent > 0 ? narrow(amount(rent) + QStringLiteral("円"))
                                          : narrow(ConfigSetting.ChangingChinryo);
        p.setTableCell(PD::TcText, rentText.isEmpty() ? QString() : QStringLiteral("賃料"), 1, 1);
        p.setTableCell(PD::TcText, rentText, 1, 2);
        p.endTable();

        // Management and parking fees.
        moveDown(p, 5);
        beginTable(p, {100, 65});
        tableRow(p, 1, 12, contentsFont, 20);
        tableRow(p, 2, 12, contentsFont, 20);
        p.setTableCell(PD::TcFontSize, 30, 1, 2, 2, 2);
        p.setTableCell(PD::TcAlign, PD::RightBottom, 1, 1, 2, 2);
        const QString fee = SysLib::FormatYenAmount(whole(number(QStringLiteral("共益費_管理費"))), false, SysLib::kKanrihi);
        p.setTableCell(PD::TcText, fee, 1, 2);
        p.setTableCell(PD::TcText, fee.isEmpty() ? QString() : m_feeText1, 1, 1);
        const QString parking = SysLib::FormatYenAmount(whole(number(QStringLiteral("駐車場料金"))), false, SysLib::kTyuusya);
        p.setTableCell(PD::TcText, parking, 2, 2);
        p.setTableCell(PD::TcText, parking.isEmpty() ? QString() : QStringLiteral("駐車場料金"), 2, 1);
        p.endTable();
    }

    // Runs for every kind and must come after the blocks above, as it goes on from the current Y
    // they left.
    drawDeposits(kind);
    if (kind == 2)
        drawVehicleLimits();
}

// Gathers the deposit texts first and fills the table afterwards, because the number of items
// decides between one row and two. Relies on DrawContents having checked m_printer. The first row
// is made even when there are no items.
void cDrawDocCE::drawDeposits(int kind) {
    PageDocument& p = *m_printer;
    const QString contentsFont = fontOr(m_contentsFont);
    moveDown(p, 10);
    beginTable(p, {165});

    QStringList items;
    // One deposit: its label, the column holding the value (the unit is read from the same name
    // with 単位 added), and the configured switch and wording for a value of zero.
    struct Deposit {
        const char16_t* name;
        const char16_t* column;
        std::int16_t enabled;
        QString zeroText;
    };
    const ConfigSettingType& c = ConfigSetting;
    const Deposit deposits[] = {
        {u"敷金", u"敷金", c.intShikikinZero, c.strShikikinZero},
        {u"礼金", u"礼金", c.intReikinZero, c.strReikinZero},
        {u"保証金", u"保証金", c.intHosyoukinZero, c.strHosyoukinZero},
    };
    // A value of 2 with the unit "ヶ月" gives "敷金(2ヶ月)". Zero gives the configured wording in the
    // brackets when the switch is on; with the switch off it is printed as a number with its unit.
    auto item = [](const QString& label, double value, const QString& unit, std::int16_t enabled,
                   const QString& zeroText) {
        if (value == 0 && enabled != 0)
            return label + QStringLiteral("(") + zeroText + QStringLiteral(")");
        return label + QStringLiteral("(") + narrow(plain(value)) + unit + QStringLiteral(")");
    };
    for (const Deposit& d : deposits) {
        const QString column = QString::fromUtf16(d.column);
        const QString unit = text(column + QStringLiteral("単位")).trimmed();
        // The unit decides whether a deposit is listed. A value without a unit is left out, while
        // a zero with a unit is shown.
        if (!unit.isEmpty())
            items << item(QString::fromUtf16(d.name), number(column), unit, d.enabled, d.zeroText);
    }
    const QString unit = text(QStringLiteral("敷引_償却単位")).trimmed();
    // The unit 実費 stands in the brackets by itself; no value is read and the zero wording does not
    // apply.
    if (unit == QStringLiteral("実費")) {
        items << (kind == 0 ? QStringLiteral("敷引") : QStringLiteral("償却")) + QStringLiteral("(実費)");
    } else if (!unit.isEmpty()) {
        const QString label = kind == 1 ? QStringLiteral("償却") : QStringLiteral("敷引");
        items << item(label, number(QStringLiteral("敷引_償却")), unit, c.intShikibkiZero, c.strShikibkiZero);
    }

    tableRow(p, 1, 10, contentsFont, 20);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1);
    // Three or more items are dealt out in turn: 敷金, 礼金, 保証金 and 敷引 become "敷金 保証金" above "礼金 敷引".
    // The places go by the items found, so a missing one shifts those after it. There can be four
    // at most, three deposits and one deduction; a fifth would not be printed without a change
    // here.
    if (items.size() >= 3) {
        QStringList first{items[0], items[2]};
        QStringList second{items[1]};
        if (items.size() >= 4)
            second << items[3];
        p.setTableCell(PD::TcText, wide(first.join(u' ')), 1, 1);
        tableRow(p, 2, 10, contentsFont, 20);
        p.setTableCell(PD::TcAlign, PD::LeftMiddle, 2, 1);
        p.setTableCell(PD::TcText, wide(second.join(u' ')), 2, 1);
    } else if (!items.isEmpty()) {
        p.setTableCell(PD::TcText, wide(items.join(u' ')), 1, 1);
    }
    p.endTable();
}

// Lists the size and weight limits of a parking space in a smaller type, 2 mm below the deposits.
// Like drawDeposits it relies on the caller's check of m_printer and gathers the texts before it
// chooses the number of rows.
void cDrawDocCE::drawVehicleLimits() {
    PageDocument& p = *m_printer;
    const QString contentsFont = fontOr(m_contentsFont);
    moveDown(p, 2);
    beginTable(p, {25, 165});
    QStringList items;
    const std::pair<const char16_t*, const char16_t*> limits[] = {
        {u"車長", u"cm"}, {u"車幅", u"cm"}, {u"車高", u"cm"}, {u"重量", u"ｔ"}};
    for (const auto& [name, unit] : limits) {
        const QString n = QString::fromUtf16(name);
        const double v = number(n);
        // A limit of zero or less counts as not given. A length of 500 gives "車長(500cm)".
        if (v > 0)
            items << n + QStringLiteral("(") + narrow(plain(v) + QString::fromUtf16(unit)) + QStringLiteral(")");
    }
    tableRow(p, 1, 5, contentsFont, 14);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1);
    // With all four limits, length and height stand above width and weight, so the order of the
    // limits table sets the pairs. One or two limits share a single row. The label is written only
    // along with a limit, so without limits the row stays blank.
    if (items.size() >= 3) {
        QStringList second{items[1]};
        if (items.size() >= 4)
            second << items[3];
        p.setTableCell(PD::TcText, QStringLiteral("車両制限"), 1, 1);
        p.setTableCell(PD::TcText, wide(QStringList{items[0], items[2]}.join(u' ')), 1, 2);
        tableRow(p, 2, 5, contentsFont, 14);
        p.setTableCell(PD::TcAlign, PD::LeftMiddle, 2, 1);
        p.setTableCell(PD::TcText, wide(second.join(u' ')), 2, 2);
    } else if (!items.isEmpty()) {
        p.setTableCell(PD::TcText, QStringLiteral("車両制限"), 1, 1);
        p.setTableCell(PD::TcText, wide(items.join(u' ')), 1, 2);
    }
    p.endTable();
}
