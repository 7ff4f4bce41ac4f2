// fAdvView: the four-frame flyer, four properties in 142 x 78 mm frames under the
// heading line, with the feature legend and the company band below them.
#include <QFileInfo>

#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_dates.h"
#include "core/syslib/SysLib_input.h"
#include "core/syslib/SysLib_numbers.h"
#include "flyer/AdvLayoutRow.h"
#include "flyer/AdvValueText.h"
#include "flyer/fAdvView.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/text/TextConvert.h"

namespace {

using PD = PageDocument;
using namespace AdvLayoutRow;

// Lengths reach the page document in twips, 1440 to the inch, while the layout numbers here are
// millimetres: the 142 mm frame width comes to about 8050 twips.
double mm(double millimetres) {
    return mShellKt::MmToTwips(millimetres);
}

// Colours are kept as decimal text. Surrounding blanks are ignored, so " 255 " gives 255, and
// empty or non-numeric text gives 0, because toLongLong returns 0 when it cannot parse.
qint32 colourNumber(const QString& text) {
    return qint32(text.trimmed().toLongLong());
}

} // namespace

// The index of an entry fixes its frame and also picks its colours, fonts and picture slots. A
// skipped entry therefore leaves its own frame blank; later properties do not move up. At most
// four entries are used, and the legend and company band are drawn even when no property was
// found.
void fAdvView::PrintFourFrames(int categoryType, const QStringList& contents, const QString& titleCaption,
                               const QString& deadlineDate, int printDate) {
    const AdvParameter& a = m_parameter;
    ResetPageDefaults();
    DrawFourFrameHeading(titleCaption, deadlineDate, printDate);
    for (int f = 0; f < 4 && f < contents.size(); ++f) {
        if (contents[f].isEmpty())
            continue;
        ldb::Recordset rs = FindFlyerProperty(contents[f]);
        if (!rs.isOpen() || rs.eof())
            continue;
        double x = 0, y = 0;
        // The previous frame's tables moved the left margin in StartFrameTable, so each frame
        // starts from a reset. GetFourFrameOrigin must come after it, as it sets the margins and
        // then reads x and y from them.
        ResetPageDefaults();
        GetFourFrameOrigin(f, x, y);
        // Flag 1 of the entry decides whether the property name is shown, flag 2 is passed on as
        // hideAddress2. A frame with no entry in the picture lists passes 999 as its slot.
        DrawFourFrameBody(categoryType, x, y, rs, EntryFlag(contents[f], 1), EntryFlag(contents[f], 2),
                          a.Title4[size_t(f)], a.Detail4[size_t(f)], a.AdvTitle4[size_t(f)], a.AdvTitle4C[size_t(f)],
                          m_image4_1.value(f, 999), m_image4_2.value(f, 999));
        rs.close();
    }
    double x = 0, y = 0;
    ResetPageDefaults();
    // Frames are numbered down the columns, so 1 is the bottom left frame and 3 the bottom right
    // one. The legend and the company band are placed relative to these two origins.
    GetFourFrameOrigin(1, x, y);
    DrawFourFrameLegend(categoryType, x, y);
    ResetPageDefaults();
    GetFourFrameOrigin(3, x, y);
    DrawFourFrameCompany(x, y, a.CompanyColor);
}

// Opens a borderless table and sets its size; the caller fills the cells and must call endTable.
// The widths are in mm, left and top in twips. A negative left or top leaves that position as it
// is, which is how a table with top -1 follows the one before it.
void fAdvView::StartFrameTable(double left, double top, const QList<double>& widths, int rows) {
    PD& p = *m_document;
    if (left >= 0)
        p.setMarginLeft(left);
    if (top >= 0)
        p.setCurrentY(top);
    p.setTableBorder(PD::BorderNone);
    p.startTable();
    p.setTableCell(PD::TcRows, rows);
    p.setTableCell(PD::TcCols, int(widths.size()));
    // Table rows and columns count from 1, the width list from 0.
    for (int i = 0; i < widths.size(); ++i)
        p.setTableCell(PD::TcColWidth, mm(widths[i]), 0, i + 1);
    // Wrapping is off for the whole table, so a long text stays on one line and cannot push the
    // rows below it down.
    p.setTableCell(PD::TcWordWrap, false, 1, 1, rows, int(widths.size()));
}

// Packs the icons of the property's features row by row, without gaps for features it lacks.
// Character j of the code string belongs to feature number j, and "1" means the property has it.
// With 8 columns the tenth feature shown has shown = 9 and lands in row 1, column 1, both counted
// from 0. Features beyond columns * rows are dropped.
void fAdvView::DrawFeatureIcons(const ldb::Recordset& rs, double left, double top, int columns, int rows, double pitch) {
    const int kind = wholeNum(rs, u"種別");
    // The kind comes from the record itself, not from the category being printed, and indexes the
    // three lists filled by LoadFlyerFeatures. Another number, or a kind with an empty list, draws
    // no icons.
    if (kind < 0 || kind > 2 || m_features[size_t(kind)].isEmpty())
        return;
    const QString letter = SysLib::GetSyubetuLetter(kind);
    const QString codes = text(rs, u"特色コード");
    const QString iconFolder = ImageObject().programFolder() + QStringLiteral("Icon\\");
    const QList<Feature>& features = m_features[size_t(kind)];
    int shown = 0;
    for (int j = 0; j < features.size() && shown < columns * rows; ++j) {
        // Past the end of a short code string mid returns an empty string, so the remaining
        // features count as absent.
        if (!features[j].onFlyer || codes.mid(j, 1) != u"1")
            continue;
        const int row = shown / columns;
        const int column = shown % columns;
        ++shown;
        const QString icon = iconFolder + letter + QString::number(j) + QStringLiteral(".ico");
        // DrawIconInBox raises an error for a file it cannot read, so a missing icon has to be
        // caught here or it would end the whole print.
        if (!QFileInfo(AppEnv::nativePath(icon)).isFile())
            continue;   // its place stays empty
        DrawIconInBox(icon, left + mm(pitch * column), top + mm(pitch * row), mm(4), mm(4));
    }
}

// Draws one frame with every position measured from its top left corner x, y. The blocks have
// fixed tops, except the bus stop table and the details, which flow down from the address. A
// change in row count or font size there can run into the feature area at 53.5 mm.
void fAdvView::DrawFourFrameBody(int kind, double x, double y, const ldb::Recordset& rs, bool showName,
                                 bool hideAddress2, const QString& titleColour, const QString& bodyColour,
                                 const QString& titleFont, const QString& titleTextColour, int picture1Slot,
                                 int picture2Slot) {
    PD& p = *m_document;
    const ConfigSettingType& c = ConfigSetting;
    const QString contentsFont = m_parameter.Contents;
    p.setCellSpacingX(QStringLiteral("0.05mm"));
    p.setCellSpacingY(QStringLiteral("0.05mm"));
    p.setPenColor(Qt::black);
    p.setPenWidth(QStringLiteral("0.5mm"));
    p.setBrushStyle(PD::BrushSolid);

    // 1, 2 the boxes under the tables.
    p.setBrushColor(PrintUnits::fromRgbValue(colourNumber(titleColour)));
    p.drawRectangle(x, y, x + mm(142), y + mm(7), mm(3), mm(3));
    p.setBrushColor(PrintUnits::fromRgbValue(colourNumber(bodyColour)));
    p.drawRectangle(x, y + mm(7), x + mm(142), y + mm(78), mm(3), mm(3));

    // 3 the title line.
    StartFrameTable(x, y, {1, 46.5, 46.5, 47, 1}, 1);
    p.setTableCell(PD::TcRowHeight, mm(7), 1);
    p.setTableCell(PD::TcFontName, titleFont, 1, 1, 1, 5);
    p.setTableCell(PD::TcFontSize, 14, 1, 2);
    p.setTableCell(PD::TcFontSize, 10, 1, 3);
    p.setTableCell(PD::TcFontSize, 14, 1, 4);
    p.setTableCell(PD::TcForeColor, colourNumber(titleTextColour), 1, 1, 1, 5);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 2);
    p.setTableCell(PD::TcAlign, PD::CenterBottom, 1, 3);
    p.setTableCell(PD::TcAlign, PD::RightMiddle, 1, 4);
    p.setTableCell(PD::TcText, text(rs, u"駅名"), 1, 2);
    // Kind 0 shows its type name; the other kinds get their label from the record's own kind and
    // item code.
    p.setTableCell(PD::TcText,
                   kind == 0 ? mShellKt::ExpandTypeName(text(rs, u"タイプ"))
                             : mShellKt::GetParkingText(wholeNum(rs, u"種別"), text(rs, u"種目コード"), false),
                   1, 3);
    const QString rent = AdvValueText::FormatYenText(text(rs, u"賃料"));
    // A rent that formats to nothing is replaced by the configured text, so the price place is not
    // left blank.
    p.setTableCell(PD::TcText, rent.isEmpty() ? c.ChangingChinryo : rent, 1, 4);
    p.endTable();

    // Opens a two-column table of captions and values, 1 mm in from the frame edge, and leaves it
    // open: each use fills its cells and then calls endTable. The formatting covers columns 1 and
    // 2 only, so the width list should have two entries.
    const auto captionTable = [&](double top, const QList<double>& widths, int rows) {
        StartFrameTable(x + mm(1), top, widths, rows);
        p.setTableCell(PD::TcFontName, contentsFont, 1, 1, rows, 2);
        p.setTableCell(PD::TcFontSize, 9, 1, 1, rows, 2);
        p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 1, 0, 2);
        p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1, rows, 2);
    };
    // 4 transport and address.
    captionTable(y + mm(8), {16, 124}, 2);
    // The caption follows the same WalkMode that is handed to FormatTransportText below, so the
    // two change together.
    p.setTableCell(PD::TcText, c.WalkMode == 0 ? QStringLiteral("交通") : c.StationNm, 1, 1);
    p.setTableCell(PD::TcText,
                   AdvValueText::FormatTransportText(text(rs, u"沿線"), text(rs, u"駅名"), text(rs, u"バス"),
                                                     text(rs, u"徒歩"), text(rs, u"距離"), QStringLiteral(" "), c.WalkMode),
                   1, 2);
    p.setTableCell(PD::TcText, QStringLiteral("所在地"), 2, 1);
    p.setTableCell(PD::TcText, AdvValueText::JoinAddressNumber(showName, hideAddress2, text(rs, u"住所1"), text(rs, u"住所2")),
                   2, 2);
    p.endTable();

    // 5 the bus stop, only with its data.
    const QString access = AdvValueText::FormatAccessFrom(text(rs, u"バス停名"), text(rs, u"バス停手段"),
                                                          AdvValueText::PlainNumber(num(rs, u"バス停時間")));
    const QString stopKind = text(rs, u"バス停種別");
    // Both the access text and the stop kind are needed. Without them no table is opened, and the
    // details, which also start at the current position, move up by one row.
    if (!access.isEmpty() && !stopKind.isEmpty()) {
        captionTable(-1, {16, 124}, 1);
        p.setTableCell(PD::TcText, stopKind, 1, 1);
        p.setTableCell(PD::TcText, access, 1, 2);
        p.endTable();
    }

    // 6 details, ten rows.
    captionTable(-1, {16, 40}, 10);
    const auto row = [&](int r, const QString& caption, const QString& value) {
        p.setTableCell(PD::TcText, caption, r, 1);
        p.setTableCell(PD::TcText, value, r, 2);
    };
    // The last argument selects the caption (false) or the value (true). Both calls must get the
    // same amounts and units, or the caption may not match its value; the key money pair below
    // works the same way.
    const QString depositCaption =
        AdvValueText::FormatDepositText(num(rs, u"敷金"), trimmed(rs, u"敷金単位"), num(rs, u"保証金"), trimmed(rs, u"保証金単位"), false);
    const QString depositValue =
        AdvValueText::FormatDepositText(num(rs, u"敷金"), trimmed(rs, u"敷金単位"), num(rs, u"保証金"), trimmed(rs, u"保証金単位"), true);
    const QString keyCaption = AdvValueText::FormatKeyMoneyText(num(rs, u"礼金"), trimmed(rs, u"礼金単位"), num(rs, u"敷引_償却"),
                                                                trimmed(rs, u"敷引_償却単位"), false, kind);
    const QString keyValue = AdvValueText::FormatKeyMoneyText(num(rs, u"礼金"), trimmed(rs, u"礼金単位"), num(rs, u"敷引_償却"),
                                                              trimmed(rs, u"敷引_償却単位"), true, kind);
    const QString built = AdvValueText::TikuNengetsu_Conv(trimmed(rs, u"和暦築年月"));
    const QString handover = SysLib::FormatHandoverDate(text(rs, u"引渡時期"), text(rs, u"引渡年月"));
    if (kind == 0) {
        const QString rooms = text(rs, u"間取");
        row(1, QStringLiteral("面積"), num(rs, u"面積㎡") > 0 ? text(rs, u"面積㎡") + QStringLiteral("㎡") : QString());
        row(2, QStringLiteral("階/階建"), mShellKt::FormatFloorRange(wholeNum(rs, u"階建"), wholeNum(rs, u"階"), 0));
        // Needs both parts: 2 rooms with LDK prints 2LDK, while a missing layout or a room count
        // of 0 leaves the value blank.
        row(3, QStringLiteral("間取"),
            !rooms.isEmpty() && num(rs, u"部屋数") > 0 ? TextConvert::toNarrow(text(rs, u"部屋数") + rooms) : QString());
        row(4, QStringLiteral("築年月"), built);
        row(5, QStringLiteral("構造"), text(rs, u"建物構造"));
        row(6, m_parameter.MaintenanceFee1, SysLib::FormatYenAmount(whole(amount(rs, u"共益費_管理費")), false, 7));
        row(7, QStringLiteral("駐車場"),
            AdvValueText::FormatParkingText(SysLib::FormatYenAmount(whole(amount(rs, u"駐車場料金")), false, 6),
                                            text(rs, u"駐車場在否")));
        row(8, QStringLiteral("入居"), handover);
        row(9, depositCaption, depositValue);
        row(10, keyCaption, keyValue);
    } else {
        const QString perTsubo = AdvValueText::FormatYenText(text(rs, u"坪賃料"));
        row(1, QStringLiteral("面積"), AdvValueText::FormatAreaText(text(rs, u"面積㎡"), true));
        // The other kinds can cover several floors, so the last floor is passed as well; kind 0
        // passes 0 in its place.
        row(2, QStringLiteral("階/階建"),
            mShellKt::FormatFloorRange(wholeNum(rs, u"階建"), wholeNum(rs, u"階"), wholeNum(rs, u"階迄")));
        row(3, QStringLiteral("坪賃料"), perTsubo.isEmpty() ? c.ChangingChinryo : perTsubo);
        row(4, m_parameter.MaintenanceFee2,
            AdvValueText::FormatCommonFeeText(whole(num(rs, u"共益費_管理費")), wholeNum(rs, u"坪管理費")));
        row(5, QStringLiteral("築年月"), built);
        row(6, QStringLiteral("引渡"), handover);
        row(7, QStringLiteral("構造"), text(rs, u"建物構造"));
        row(8, depositCaption, depositValue);
        row(9, keyCaption, keyValue);
    }
    p.endTable();

    // 7 the feature area with its icons, 8 x 4 at a 5.5 mm pitch.
    StartFrameTable(x + mm(1), y + mm(53.5), {16, 5, 5, 5, 5, 5, 5, 5, 5}, 4);
    p.setTableCell(PD::TcRowHeight, mm(5), 1, 0, 4);
    p.setTableCell(PD::TcFontName, contentsFont, 1, 1);
    p.setTableCell(PD::TcFontSize, 9, 1, 1);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1, 4, 1);
    p.setTableCell(PD::TcText, QStringLiteral("特色"), 1, 1);
    p.endTable();
    DrawFeatureIcons(rs, x + mm(11.75), y + mm(53.75), 8, 4, 5.5);

    // 8 the footer.
    StartFrameTable(x + mm(1), y + mm(74.5), {17, 23, 50, 50}, 1);
    p.setTableCell(PD::TcRowHeight, mm(3.5), 1);
    p.setTableCell(PD::TcFontName, contentsFont, 1, 1, 1, 4);
    p.setTableCell(PD::TcFontSize, 9, 1, 1, 1, 4);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1, 1, 3);
    p.setTableCell(PD::TcAlign, PD::RightMiddle, 1, 4);
    SetNumberCells(rs, 1, 2, 4);
    p.endTable();

    // 9 the name and the pictures.
    StartFrameTable(x + mm(58), y + mm(18.8), {41, 1, 41}, 2);
    p.setTableCell(PD::TcRowHeight, mm(3.5), 1);
    p.setTableCell(PD::TcRowHeight, mm(51), 2);
    p.setTableCell(PD::TcColSpan, 3, 1, 1);
    p.setTableCell(PD::TcFontName, contentsFont, 1, 1);
    p.setTableCell(PD::TcFontSize, 9, 1, 1);
    p.setTableCell(PD::TcAlign, PD::CenterMiddle, 1, 1, 2, 1);
    p.setTableCell(PD::TcPictureAlign, PD::FitPicture, 2, 1, 2, 3);
    if (showName)
        p.setTableCell(PD::TcText, FlyerPropertyName(rs), 1, 1);
    const QStringList paths = FlyerPicturePaths(rs, {picture1Slot, picture2Slot});
    // A path naming NoImage.bmp, in any letter case, counts as no picture. The code relies on
    // getting one path for each of the two slots.
    const bool none1 = paths[0].contains(QStringLiteral("NoImage.bmp"), Qt::CaseInsensitive);
    const bool none2 = paths[1].contains(QStringLiteral("NoImage.bmp"), Qt::CaseInsensitive);
    if (!none1 && !none2) {
        p.setTableCell(PD::TcPicture, LoadFlyerPicture(paths[0]), 2, 1);
        p.setTableCell(PD::TcPicture, LoadFlyerPicture(paths[1]), 2, 3);
    } else {
        // With fewer than two real pictures the row becomes one wide cell. If only the first is
        // missing the second is drawn, otherwise paths[0], which is the placeholder when both are
        // missing.
        p.setTableCell(PD::TcColSpan, 3, 2, 1);
        p.setTableCell(PD::TcPicture, LoadFlyerPicture(none1 && !none2 ? paths[1] : paths[0]), 2, 1);
    }
    p.endTable();
}

// Adds the room number with its suffix only when there is one; otherwise the name stands alone
// without a trailing blank.
QString fAdvView::FlyerPropertyName(const ldb::Recordset& rs) {
    const QString room = trimmed(rs, u"号室");
    return TextConvert::toNarrow(trimmed(rs, u"物件名") +
                                 (room.isEmpty() ? QString() : QStringLiteral(" ") + room + QStringLiteral("号室")));
}

// Fills cells of a table that is already open, for both the four-frame and the eight-frame layout.
// The caption goes into the column left of numberColumn, so numberColumn must be at least 2.
void fAdvView::SetNumberCells(const ldb::Recordset& rs, int row, int numberColumn, int dealingColumn) {
    PD& p = *m_document;
    const ConfigSettingType& c = ConfigSetting;
    const QString code = text(rs, u"物件コード");
    // A property without a code falls back to its number even in code mode, and the caption
    // changes with it.
    const bool byCode = c.BCodeMode == 1 && !code.isEmpty();
    p.setTableCell(PD::TcText, TextConvert::toNarrow(byCode ? QStringLiteral("物件コード") : QStringLiteral("物件番号")), row,
                   numberColumn - 1);
    const QString number = text(rs, u"物件番号");
    // AddText is joined to the number only, not to the code. With AddText "A" and number 15, a
    // nonzero BukkenAddMode gives 15A and 0 gives A15.
    p.setTableCell(PD::TcText, byCode ? code : c.BukkenAddMode != 0 ? number + c.AddText : c.AddText + number, row,
                   numberColumn);
    const QString dealing = text(rs, u"取引態様");
    p.setTableCell(PD::TcText, dealing.isEmpty() ? QString() : QStringLiteral("[") + dealing + QStringLiteral("]"), row,
                   dealingColumn);
}
