// fAdvView: the eight-frame flyer, a 3 x 3 grid of 95 x 57 mm cells: eight property
// frames and the company band in the bottom-right cell, under the heading line and
// above the feature legend.
#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_dates.h"
#include "core/syslib/SysLib_numbers.h"
#include "flyer/AdvLayoutRow.h"
#include "flyer/AdvValueText.h"
#include "flyer/fAdvView.h"
#include "platform/print/PageDocument.h"
#include "platform/text/TextConvert.h"

namespace {

using PD = PageDocument;
using namespace AdvLayoutRow;

// Local to this file, so it does not clash with the helper of the same name in the four-frame
// layout. Millimetres in, twips out.
double mm(double millimetres) {
    return mShellKt::MmToTwips(millimetres);
}

// Empty or unreadable colour text becomes 0. In this layout that matters for the boxes, because
// SetBoxFill takes 0 as no fill.
qint32 colourNumber(const QString& text) {
    return qint32(text.trimmed().toLongLong());
}

} // namespace

// Cells are numbered down the columns: 0 to 2 on the left, 3 to 5 in the middle, 6 to 8 on the
// right. Entry k stays in cell k with the settings of index k, so an empty or unknown entry leaves
// a blank cell and the others keep their places.
void fAdvView::PrintEightFrames(int categoryType, const QStringList& contents, const QString& titleCaption,
                                const QString& deadlineDate, int printDate) {
    const AdvParameter& a = m_parameter;
    ResetPageDefaults();
    DrawEightFrameHeading(titleCaption, deadlineDate, qint16(printDate));
    for (int k = 0; k < 8 && k < contents.size(); ++k) {   // cell 8 is the company band's
        if (contents[k].isEmpty())
            continue;
        ldb::Recordset rs = FindFlyerProperty(contents[k]);
        if (!rs.isOpen() || rs.eof())
            continue;
        double x = 0, y = 0;
        // The reset clears the way for GetEightFrameOrigin, which sets the margins anew and reads
        // the origin from them; the tables of the previous cell had moved the left margin.
        ResetPageDefaults();
        GetEightFrameOrigin(k, x, y);
        DrawEightFrameBody(categoryType, x, y, rs, EntryFlag(contents[k], 1), EntryFlag(contents[k], 2),
                           a.Title9[size_t(k)], a.Detail9[size_t(k)], a.AdvTitle9[size_t(k)], a.AdvTitle9C[size_t(k)],
                           m_image9.value(k, 999));
        rs.close();
    }
    double x = 0, y = 0;
    ResetPageDefaults();
    // Index 8 is column 2, row 2, the cell the loop above leaves free.
    GetEightFrameOrigin(8, x, y);
    DrawEightFrameCompany(x, y, a.CompanyColor);
    ResetPageDefaults();
    // Index 2 is the bottom left cell; the legend takes its position from that origin.
    GetEightFrameOrigin(2, x, y);
    DrawEightFrameLegend(categoryType, x, y);
}

// Draws one 95 x 57 mm cell from its top left corner, with the same table, icon and number helpers
// as the four-frame layout. Only the details flow below the table before them; the other blocks
// have fixed tops, so their heights have to fit between those positions.
void fAdvView::DrawEightFrameBody(int kind, double x, double y, const ldb::Recordset& rs, bool showName,
                                  bool hideAddress2, const QString& titleColour, const QString& bodyColour,
                                  const QString& titleFont, const QString& titleTextColour, int pictureSlot) {
    PD& p = *m_document;
    const ConfigSettingType& c = ConfigSetting;
    const QString contentsFont = m_parameter.Contents;
    p.setCellSpacingX(QStringLiteral("0.05mm"));
    p.setCellSpacingY(QStringLiteral("0.05mm"));
    p.setPenColor(Qt::black);
    p.setPenWidth(QStringLiteral("0.5mm"));
    p.setBrushStyle(PD::BrushSolid);

    // The title band and the detail box; a colour of 0 leaves a box unfilled.
    SetBoxFill(colourNumber(titleColour));
    p.setBrushColor(PrintUnits::fromRgbValue(colourNumber(titleColour)));
    p.drawRectangle(x, y, x + mm(95), y + mm(5.5), mm(3), mm(3));
    SetBoxFill(colourNumber(bodyColour));
    p.setBrushColor(PrintUnits::fromRgbValue(colourNumber(bodyColour)));
    p.drawRectangle(x, y + mm(5.5), x + mm(95), y + mm(57), mm(3), mm(3));

    // The title row.
    StartFrameTable(x, y, {1, 31, 31, 31, 1}, 1);
    p.setTableCell(PD::TcRowHeight, mm(5.5), 1);
    p.setTableCell(PD::TcFontName, titleFont, 1, 1, 1, 5);
    p.setTableCell(PD::TcForeColor, colourNumber(titleTextColour), 1, 1, 1, 5);
    // Sets 12 points for columns 2 to 4; the next line then reduces column 3 to 9, so the order of
    // the two matters.
    p.setTableCell(PD::TcFontSize, 12, 1, 2, 1, 4);
    p.setTableCell(PD::TcFontSize, 9, 1, 3);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 2);
    p.setTableCell(PD::TcAlign, PD::CenterBottom, 1, 3);
    p.setTableCell(PD::TcAlign, PD::RightMiddle, 1, 4);
    p.setTableCell(PD::TcText, text(rs, u"駅名"), 1, 2);
    p.setTableCell(PD::TcText,
                   kind == 0 ? mShellKt::ExpandTypeName(text(rs, u"タイプ"))
                             : mShellKt::GetParkingText(wholeNum(rs, u"種別"), text(rs, u"種目コード"), false),
                   1, 3);
    const QString rent = AdvValueText::FormatYenText(text(rs, u"賃料"));
    p.setTableCell(PD::TcText, rent.isEmpty() ? c.ChangingChinryo : rent, 1, 4);
    p.endTable();

    // Opens a caption and value table 0.7 mm inside the cell and leaves it open for the caller to
    // fill and end. A top of -1 continues below the previous table.
    const auto captionTable = [&](double top, const QList<double>& widths, int rows) {
        StartFrameTable(x + mm(0.7), top, widths, rows);
        p.setTableCell(PD::TcFontName, contentsFont, 1, 1, rows, 2);
        p.setTableCell(PD::TcFontSize, 8, 1, 1, rows, 2);
        p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 1, 0, 2);
        p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1, rows, 2);
    };
    // Transport and address.
    captionTable(y + mm(6.5), {13.9, 79.4}, 2);
    p.setTableCell(PD::TcText, c.WalkMode == 0 ? QStringLiteral("交通") : c.StationNm, 1, 1);
    p.setTableCell(PD::TcText,
                   AdvValueText::FormatTransportText(text(rs, u"沿線"), text(rs, u"駅名"), text(rs, u"バス"),
                                                     text(rs, u"徒歩"), text(rs, u"距離"), QStringLiteral(" "), c.WalkMode),
                   1, 2);
    p.setTableCell(PD::TcText, QStringLiteral("所在地"), 2, 1);
    p.setTableCell(PD::TcText, AdvValueText::JoinAddressNumber(showName, hideAddress2, text(rs, u"住所1"), text(rs, u"住所2")),
                   2, 2);
    p.endTable();

    // Details, nine rows, directly below.
    captionTable(-1, {13.9, 31.7}, 9);
    const auto row = [&](int r, const QString& caption, const QString& value) {
        p.setTableCell(PD::TcText, caption, r, 1);
        p.setTableCell(PD::TcText, value, r, 2);
    };
    const QString built = AdvValueText::TikuNengetsu_Conv(trimmed(rs, u"和暦築年月"));
    const QString handover = SysLib::FormatHandoverDate(text(rs, u"引渡時期"), trimmed(rs, u"引渡年月"));
    // The kind decides rows 1 to 7 only; rows 8 and 9 are filled after the branch for every kind.
    if (kind == 0) {
        const QString rooms = text(rs, u"間取");
        row(1, QStringLiteral("面積"), num(rs, u"面積㎡") > 0 ? text(rs, u"面積㎡") + QStringLiteral("㎡") : QString());
        row(2, QStringLiteral("階／階建"), mShellKt::FormatFloorRange(wholeNum(rs, u"階建"), wholeNum(rs, u"階"), 0));
        row(3, QStringLiteral("間取"),
            !rooms.isEmpty() && num(rs, u"部屋数") > 0 ? TextConvert::toNarrow(text(rs, u"部屋数") + rooms) : QString());
        row(4, QStringLiteral("築年月"), built);
        row(5, m_parameter.MaintenanceFee1, SysLib::FormatYenAmount(whole(amount(rs, u"共益費_管理費")), false, 7));
        row(6, QStringLiteral("駐車場"),
            AdvValueText::FormatParkingText(SysLib::FormatYenAmount(whole(amount(rs, u"駐車場料金")), false, 6),
                                            text(rs, u"駐車場在否")));
        row(7, QStringLiteral("入居時期"), handover);
    } else {
        const QString perTsubo = AdvValueText::FormatYenText(text(rs, u"坪賃料"));
        row(1, QStringLiteral("面積"), AdvValueText::FormatAreaText(text(rs, u"面積㎡"), true));
        row(2, QStringLiteral("階／階建"),
            mShellKt::FormatFloorRange(wholeNum(rs, u"階建"), wholeNum(rs, u"階"), wholeNum(rs, u"階迄")));
        // As with the rent in the title, an empty price per tsubo shows the configured replacement
        // text.
        row(3, QStringLiteral("坪賃料"), perTsubo.isEmpty() ? c.ChangingChinryo : perTsubo);
        row(4, m_parameter.MaintenanceFee2,
            AdvValueText::FormatCommonFeeText(whole(amount(rs, u"共益費_管理費")), wholeNum(rs, u"坪管理費")));
        row(5, QStringLiteral("築年月"), built);
        row(6, QStringLiteral("引渡"), handover);
        row(7, QStringLiteral("構造"), text(rs, u"建物構造"));
    }
    // The caption and the value come from the same function, told apart by the last argument, so
    // both calls need identical amounts and units. Row 9 follows the same pattern.
    row(8,
        AdvValueText::FormatDepositText(amount(rs, u"敷金"), trimmed(rs, u"敷金単位"), amount(rs, u"保証金"),
                                        trimmed(rs, u"保証金単位"), false),
        AdvValueText::FormatDepositText(amount(rs, u"敷金"), trimmed(rs, u"敷金単位"), amount(rs, u"保証金"),
                                        trimmed(rs, u"保証金単位"), true));
    row(9,
        AdvValueText::FormatKeyMoneyText(amount(rs, u"礼金"), trimmed(rs, u"礼金単位"), amount(rs, u"敷引_償却"),
                                         trimmed(rs, u"敷引_償却単位"), false, kind),
        AdvValueText::FormatKeyMoneyText(amount(rs, u"礼金"), trimmed(rs, u"礼金単位"), amount(rs, u"敷引_償却"),
                                         trimmed(rs, u"敷引_償却単位"), true, kind));
    p.endTable();

    // Features: 7 x 3 icon slots of 4.5 mm.
    StartFrameTable(x + mm(0.7), y + mm(40), {13.9, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5}, 3);
    p.setTableCell(PD::TcRowHeight, mm(4.5), 1, 0, 3);
    p.setTableCell(PD::TcFontName, contentsFont, 1, 1);
    p.setTableCell(PD::TcFontSize, 8, 1, 1);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1, 3, 1);
    p.setTableCell(PD::TcText, QStringLiteral("特色"), 1, 1);
    p.endTable();
    // The icons are 4 mm wide in slots of 4.5 mm; the extra 0.25 mm centres them. At most 7 x 3 =
    // 21 are drawn.
    DrawFeatureIcons(rs, x + mm(0.7 + 13.9 + 0.25), y + mm(40.25), 7, 3, 4.5);

    // The number line.
    StartFrameTable(x + mm(1), y + mm(53.5), {15, 18, 32, 28}, 1);
    p.setTableCell(PD::TcRowHeight, mm(3.5), 1);
    p.setTableCell(PD::TcFontName, contentsFont, 1, 1, 1, 4);
    p.setTableCell(PD::TcFontSize, 8, 1, 1, 1, 4);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1, 1, 3);
    p.setTableCell(PD::TcAlign, PD::RightMiddle, 1, 4);
    SetNumberCells(rs, 1, 2, 4);
    p.endTable();

    // The name and the picture.
    StartFrameTable(x + mm(47), y + mm(12.5), {47}, 2);
    p.setTableCell(PD::TcRowHeight, mm(4.4), 1);
    p.setTableCell(PD::TcRowHeight, mm(35), 2);
    p.setTableCell(PD::TcFontName, contentsFont, 1, 1);
    p.setTableCell(PD::TcFontSize, 8, 1, 1);
    p.setTableCell(PD::TcAlign, PD::CenterMiddle, 1, 1, 2, 1);
    p.setTableCell(PD::TcPictureAlign, PD::FitPicture, 2, 1);
    // Prints the bare property name, without the room number that FlyerPropertyName adds in the
    // four-frame layout. The row keeps its height when the name is hidden, so the picture does not
    // move.
    if (showName)
        p.setTableCell(PD::TcText, text(rs, u"物件名"), 1, 1);
    // One picture only; value(0) yields an empty path if the list comes back empty.
    p.setTableCell(PD::TcPicture, LoadFlyerPicture(FlyerPicturePaths(rs, {pictureSlot}).value(0)), 2, 1);
    p.endTable();
}
