// fAdvView: the two-frame flyer, two properties side by side in 142 x 167 mm frames
// with the company band below them.
#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_dates.h"
#include "core/syslib/SysLib_numbers.h"
#include "flyer/AdvLayoutRow.h"
#include "flyer/AdvValueText.h"
#include "flyer/fAdvView.h"
#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/text/TextConvert.h"
#include "property/search/cSQLUtilities.h"

namespace {

using PD = PageDocument;
using namespace AdvLayoutRow;

double mm(double millimetres) {
    return mShellKt::MmToTwips(millimetres);
}

// Text that is not a number yields 0, which is black as an RGB value, so an unset colour raises no
// error.
qint32 colourNumber(const QString& text) {
    return qint32(text.trimmed().toLongLong());
}

} // namespace

// Item 0 of the comma list is the property number; PrintTwoFrames reads items 1 and 2 of the same
// entry as flags. An unopened recordset stands for "nothing found", so callers must test isOpen
// before eof.
ldb::Recordset fAdvView::FindFlyerProperty(const QString& entry) {
    bool isNumber = false;
    const qint32 number = mShellKt::GetCommaItem(entry, 0).trimmed().toInt(&isNumber);
    if (!isNumber)
        return ldb::Recordset();   // no property number: an empty frame
    // The connection is opened on first need and kept in m_db for the frames that follow.
    if (!m_db.isOpen())
        mShellKt::OpenMainDatabase(m_db);
    const cSQLUtilities queries;
    // The two queries are tried in turn and the first with a row wins, so a number present in both
    // is taken from adv0.
    for (const char* base : {"adv0", "adv1"}) {
        ldb::Recordset rs = m_db.openRecordset(queries.GetQueryCollection(QString::fromLatin1(base)) +
                                                   QStringLiteral(" WHERE 物件番号=?"),
                                               ldb::RecordsetKind::Snapshot, 0, {number});
        if (!rs.eof())
            return rs;
    }
    return ldb::Recordset();
}

// Spaces and letter case do not matter, so " TRUE " is set. Other text, an empty item included,
// counts as not set.
bool fAdvView::EntryFlag(const QString& entry, int index) {
    return mShellKt::GetCommaItem(entry, index).trimmed().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

QImage fAdvView::LoadFlyerPicture(const QString& path) {
    QImage picture;
    if (!path.isEmpty())
        PictureFile::read(AppEnv::nativePath(path), 0, picture);
    return picture;   // a missing file: an empty picture, an empty cell
}

// DrawTwoFrameBody recognises a missing picture by this file name, so a new name here has to be
// matched in its test.
QString fAdvView::NoImagePath() {
    return ImageObject().programFolder() + ImageObject().JPEGSourcePath() + QStringLiteral("noimage.bmp");
}

// Height of one full-width character in the given font. The document's own font name and size are
// put back, so measuring in the middle of a page does not change what is drawn next.
double fAdvView::DefaultRowHeight(const QString& font, double size) const {
    PD& p = *m_document;
    const PD::FontSpec kept = p.font();
    p.setFontName(font);
    p.setFontSize(size);
    const double height = p.textHeight(QStringLiteral("あ"));
    p.setFontName(kept.name);
    p.setFontSize(kept.size);
    return height;
}

// Draws up to two properties and then the company band. An empty entry or a property that is not
// found leaves its half blank, while the band is drawn in any case.
void fAdvView::PrintTwoFrames(int categoryType, const QStringList& contents, const QString& deadlineDate) {
    const AdvParameter& a = m_parameter;
    for (int b = 0; b < 2 && b < contents.size(); ++b) {
        if (contents[b].isEmpty())
            continue;
        ldb::Recordset rs = FindFlyerProperty(contents[b]);
        if (!rs.isOpen() || rs.eof())
            continue;
        double x = 0, y = 0;
        // Pens, fonts and margins set for the left frame would otherwise carry over to the right
        // one, so the defaults are restored for each frame.
        ResetPageDefaults();
        GetTwoFrameOrigin(b, x, y);
        // Frame 0 takes the left-hand colours and frame 1 the right-hand ones. A picture slot
        // missing from the lists becomes 999, which FlyerPicturePaths turns into the no-image
        // picture.
        DrawTwoFrameBody(categoryType, x, y, rs, EntryFlag(contents[b], 1), EntryFlag(contents[b], 2),
                         b == 0 ? a.ItemLeft : a.ItemRight, b == 0 ? a.PriceLeft : a.PriceRight,
                         b == 0 ? a.BackLeft : a.BackRight, a.AdvItem2[size_t(b)], a.AdvItem2C[size_t(b)],
                         a.AdvPrice2[size_t(b)], a.AdvPrice2C[size_t(b)], m_image2_1.value(b, 999),
                         m_image2_2.value(b, 999));
        rs.close();
    }
    double x = 0, y = 0;
    ResetPageDefaults();
    // The band takes its position from frame 0 even when that frame was skipped.
    GetTwoFrameOrigin(0, x, y);
    DrawTwoFrameCompany(x, y, deadlineDate, a.CompanyColor);
}

// Fills one frame with (x, y) as its top left corner. Blocks 1 to 4, 8 and the picture column have
// fixed places, while blocks 5 to 7 flow on from the table before them. The boxes are drawn ahead
// of the text that lies on them, so the order of the blocks matters.
void fAdvView::DrawTwoFrameBody(int kind, double x, double y, const ldb::Recordset& rs, bool showName,
                                bool hideAddress2, const QString& itemColour, const QString& priceColour,
                                const QString& backColour, const QString& itemFont, const QString& itemTextColour,
                                const QString& priceFont, const QString& priceTextColour, int picture1Slot,
                                int picture2Slot) {
    PD& p = *m_document;
    const ConfigSettingType& c = ConfigSetting;
    const QString contentsFont = m_parameter.Contents;
    const auto cellSpacing = [&p](const char* length) {
        p.setCellSpacingX(QString::fromLatin1(length));
        p.setCellSpacingY(QString::fromLatin1(length));
    };
    cellSpacing("0.1mm");
    p.setPenColor(Qt::black);
    p.setPenWidth(QStringLiteral("0.5mm"));
    p.setBrushStyle(PD::BrushSolid);
    p.setMarginBottom(QStringLiteral("5mm"));
    p.setTableBorder(PD::BorderNone);

    // Places are in millimetres from the frame's corner. A negative top keeps the document's
    // current position, which lets a table follow one whose height depends on its text.
    const auto startTable = [&](double left, double top, const QList<double>& widths, int rows) {
        p.setMarginLeft(x + mm(left));
        if (top >= 0)
            p.setCurrentY(y + mm(top));
        p.startTable();
        p.setTableCell(PD::TcRows, rows);
        p.setTableCell(PD::TcCols, int(widths.size()));
        // The list counts from 0 and the table's columns from 1.
        for (int i = 0; i < widths.size(); ++i)
            p.setTableCell(PD::TcColWidth, mm(widths[i]), 0, i + 1);
    };
    // The caption / value tables (blocks 4-6): contents font 10, caption on one line.
    const auto detailTable = [&](double top, int rows) {
        // The two columns end at 1.7 + 16.6 + 48 = 66.3 mm, just short of the picture column that
        // starts at 68 mm.
        startTable(1.7, top, {16.6, 48}, rows);
        p.setTableCell(PD::TcFontName, contentsFont, 1, 1, rows, 2);
        p.setTableCell(PD::TcFontSize, 10, 1, 1, rows, 2);
        p.setTableCell(PD::TcColAlign, PD::LeftTop, 0, 1);
        p.setTableCell(PD::TcAlign, PD::LeftTop, 1, 1, rows, 1);
        p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 2);
        p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 2, rows, 2);
        p.setTableCell(PD::TcWordWrap, false, 1, 1, rows, 1);
    };
    // Must be measured with the font and size detailTable sets, because measured uses it as the
    // height of a single line.
    const double rowHeight = DefaultRowHeight(contentsFont, 10);
    // A row as high as its value needs up to lines rows.
    const auto measured = [&](int row, const QString& value, int lines) {
        // The 48 mm are the width of detailTable's value column. If only one of them changes, the
        // reserved height no longer suits the wrapped text.
        p.setTableCell(PD::TcRowHeight, MeasureTextHeight(value, mm(48), rowHeight, contentsFont, 10, qint16(lines)), row);
    };

    // 1 frame outline, filled with the back colour.
    p.setBrushColor(PrintUnits::fromRgbValue(colourNumber(backColour)));
    // Drawn first because it covers the whole 142 x 167 mm frame; drawn later, its fill would hide
    // the blocks.
    p.drawRectangle(x, y, x + mm(142), y + mm(167), mm(4), mm(4));

    // 2 type box (blocks 2 and 3 keep 0.5 mm from their edges).
    cellSpacing("0.5mm");
    p.setBrushStyle(PD::BrushSolid);
    p.setBrushColor(PrintUnits::fromRgbValue(colourNumber(itemColour)));
    p.drawRectangle(x + mm(3), y + mm(3), x + mm(63), y + mm(17), mm(4), mm(4));
    startTable(3, 3, {60}, 1);
    p.setTableCell(PD::TcRowHeight, mm(14), 1);
    p.setTableCell(PD::TcFontName, itemFont, 1, 1);
    p.setTableCell(PD::TcFontSize, 15, 1, 1);
    p.setTableCell(PD::TcForeColor, colourNumber(itemTextColour), 1, 1);
    p.setTableCell(PD::TcAlign, PD::CenterMiddle, 1, 1);
    // Kind 0 expands the stored type, while the other kinds build the text from two different
    // fields. The same split by kind returns in block 6.
    p.setTableCell(PD::TcText,
                   kind == 0 ? mShellKt::ExpandTypeName(text(rs, u"タイプ"))
                             : mShellKt::GetParkingText(wholeNum(rs, u"種別"), text(rs, u"種目コード"), false),
                   1, 1);
    p.endTable();

    // 3 price box.
    SetBoxFill(colourNumber(priceColour));
    p.setBrushColor(PrintUnits::fromRgbValue(colourNumber(priceColour)));
    p.drawRectangle(x + mm(3), y + mm(20.5), x + mm(63), y + mm(36), mm(4), mm(4));
    // The rows of 7.5 and 8 mm add up to the box height, 36 - 20.5 = 15.5 mm, so station and rent
    // stay inside it.
    startTable(3, 20.5, {60}, 2);
    p.setTableCell(PD::TcRowHeight, mm(7.5), 1);
    p.setTableCell(PD::TcRowHeight, mm(8), 2);
    p.setTableCell(PD::TcFontName, priceFont, 1, 1, 2, 1);
    p.setTableCell(PD::TcFontSize, 14, 1, 1);
    p.setTableCell(PD::TcFontSize, 18, 2, 1);
    p.setTableCell(PD::TcForeColor, colourNumber(priceTextColour), 1, 1, 2, 1);
    p.setTableCell(PD::TcAlign, PD::CenterBottom, 1, 1);
    p.setTableCell(PD::TcAlign, PD::CenterTop, 2, 1);
    p.setTableCell(PD::TcWordWrap, false, 1, 1, 2, 1);
    p.setTableCell(PD::TcText, text(rs, u"駅名"), 1, 1);
    const QString rent = AdvValueText::FormatYenText(text(rs, u"賃料"));
    // A rent that formats to nothing is replaced by the configured wording, so the price box does
    // not stay blank. The rent per tsubo in block 6 has the same fallback.
    p.setTableCell(PD::TcText, rent.isEmpty() ? c.ChangingChinryo : rent, 2, 1);
    p.endTable();

    // 4 access and address (0.1 mm from here on).
    cellSpacing("0.1mm");
    // Starts 3.5 mm below the price box, which ends at 36 mm. It is the last of the caption tables
    // with a fixed top.
    detailTable(39.5, 2);
    // WalkMode selects the caption here and is also passed to the formatter below, so the two
    // change together.
    p.setTableCell(PD::TcText, c.WalkMode == 0 ? QStringLiteral("交通") : c.StationNm, 1, 1);
    p.setTableCell(PD::TcText,
                   AdvValueText::FormatTransportText(text(rs, u"沿線"), text(rs, u"駅名"), text(rs, u"バス"),
                                                     text(rs, u"徒歩"), text(rs, u"距離"), QStringLiteral("\r\n"), c.WalkMode),
                   1, 2);
    p.setTableCell(PD::TcText, QStringLiteral("所在地"), 2, 1);
    // The joined text is kept in a variable because it is needed twice, first for the row height
    // and then for the cell.
    const QString address =
        AdvValueText::JoinAddressNumber(showName, hideAddress2, text(rs, u"住所1"), text(rs, u"住所2"));
    measured(2, address, 2);
    p.setTableCell(PD::TcText, address, 2, 2);
    p.endTable();

    // 5 bus stop, only with its data.
    const QString access = AdvValueText::FormatAccessFrom(text(rs, u"バス停名"), text(rs, u"バス停手段"),
                                                          AdvValueText::PlainNumber(num(rs, u"バス停時間")));
    const QString stopKind = text(rs, u"バス停種別");
    // The stop's kind is the caption and the access text the value; if either is empty the table
    // is left out, and the details move up into its place.
    if (!access.isEmpty() && !stopKind.isEmpty()) {
        detailTable(-1, 1);
        p.setTableCell(PD::TcText, TextConvert::toNarrow(stopKind), 1, 1);
        measured(1, access, 2);
        p.setTableCell(PD::TcText, access, 1, 2);
        p.endTable();
    }

    // 6 details.
    detailTable(-1, 11);
    // With lines at 0 the row keeps the table's own height. A positive count measures the value
    // first, for texts that may need more room.
    const auto row = [&](int r, const QString& caption, const QString& value, int lines = 0) {
        p.setTableCell(PD::TcText, caption, r, 1);
        if (lines > 0)
            measured(r, value, lines);
        p.setTableCell(PD::TcText, value, r, 2);
    };
    // The same call is made twice: false gives the caption and true the value. Rows 8 and 9, or 10
    // and 11 for kind 0, print the two results side by side.
    const QString deposit[] = {
        AdvValueText::FormatDepositText(num(rs, u"敷金"), trimmed(rs, u"敷金単位"), num(rs, u"保証金"), trimmed(rs, u"保証金単位"), false),
        AdvValueText::FormatDepositText(num(rs, u"敷金"), trimmed(rs, u"敷金単位"), num(rs, u"保証金"), trimmed(rs, u"保証金単位"), true)};
    const QString keyMoney[] = {
        AdvValueText::FormatKeyMoneyText(num(rs, u"礼金"), trimmed(rs, u"礼金単位"), num(rs, u"敷引_償却"),
                                         trimmed(rs, u"敷引_償却単位"), false, kind),
        AdvValueText::FormatKeyMoneyText(num(rs, u"礼金"), trimmed(rs, u"礼金単位"), num(rs, u"敷引_償却"),
                                         trimmed(rs, u"敷引_償却単位"), true, kind)};
    const QString built = AdvValueText::TikuNengetsu_Conv(trimmed(rs, u"和暦築年月"));
    const QString handover = SysLib::FormatHandoverDate(text(rs, u"引渡時期"), text(rs, u"引渡年月"));
    const QString structure = TextConvert::toNarrow(text(rs, u"建物構造"));
    // The table has 11 rows for kind 0. The other kinds fill nine, so their rows 10 and 11 carry
    // no text.
    if (kind != 0) {
        const QString perTsubo = AdvValueText::FormatYenText(text(rs, u"坪賃料"));
        row(1, QStringLiteral("面積"), AdvValueText::FormatAreaText(text(rs, u"面積㎡"), true));
        row(2, QStringLiteral("階/階建"),
            mShellKt::FormatFloorRange(wholeNum(rs, u"階建"), wholeNum(rs, u"階"), wholeNum(rs, u"階迄")));
        row(3, QStringLiteral("坪賃料"), perTsubo.isEmpty() ? c.ChangingChinryo : perTsubo);
        row(4, m_parameter.MaintenanceFee2,
            AdvValueText::FormatCommonFeeText(wholeNum(rs, u"共益費_管理費"), wholeNum(rs, u"坪管理費")));
        row(5, QStringLiteral("築年月"), built);
        row(6, QStringLiteral("引渡"), handover, 1);
        row(7, QStringLiteral("構造"), structure, 2);
        row(8, deposit[0], deposit[1], 1);
        row(9, keyMoney[0], keyMoney[1], 1);
    } else {
        const QString rooms = text(rs, u"間取");
        // An area of zero is left blank instead of printing "0㎡"; 25.5 gives "25.5㎡".
        row(1, QStringLiteral("面積"), num(rs, u"面積㎡") > 0 ? text(rs, u"面積㎡") + QStringLiteral("㎡") : QString());
        // The last argument is 0 because this kind has no end floor to show, whereas the branch
        // above passes 階迄.
        row(2, QStringLiteral("階/階建"), mShellKt::FormatFloorRange(wholeNum(rs, u"階建"), wholeNum(rs, u"階"), 0));
        // Both parts are needed: 2 and "LDK" give "2LDK", but a layout without a room count leaves
        // the cell blank.
        row(3, QStringLiteral("間取"),
            !rooms.isEmpty() && num(rs, u"部屋数") > 0 ? TextConvert::toNarrow(text(rs, u"部屋数") + rooms) : QString());
        row(4, QStringLiteral("築年月"), built);
        row(5, m_parameter.MaintenanceFee1, SysLib::FormatYenAmount(whole(amount(rs, u"共益費_管理費")), false, 7));
        row(6, QStringLiteral("保険料"),
            AdvValueText::FormatInsuranceText(text(rs, u"火災保険"), text(rs, u"火災保険料"), trimmed(rs, u"保険期間")), 1);
        row(7, QStringLiteral("駐車場"),
            AdvValueText::FormatParkingText(SysLib::FormatYenAmount(whole(amount(rs, u"駐車場料金")), false, 6),
                                            text(rs, u"駐車場在否")));
        row(8, QStringLiteral("入居"), handover, 1);
        row(9, QStringLiteral("構造"), structure, 2);
        row(10, deposit[0], deposit[1], 1);
        row(11, keyMoney[0], keyMoney[1], 1);
    }
    p.endTable();

    // 7 features, 3.5 mm below the details: at most 14, the 14th with " 他" when more follow.
    p.setCurrentY(p.currentY() + mm(3.5));
    startTable(1.7, -1, {16.6, 48}, 14);
    p.setTableCell(PD::TcFontName, contentsFont, 1, 1, 14, 2);
    p.setTableCell(PD::TcFontSize, 10, 1, 1, 14, 2);
    p.setTableCell(PD::TcColAlign, PD::LeftMiddle, 0, 1, 0, 2);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1, 14, 2);
    p.setTableCell(PD::TcWordWrap, false, 1, 1, 14, 2);
    p.setTableCell(PD::TcText, QStringLiteral("特色"), 1, 1);
    QStringList features = AdvValueText::SplitCommaList(text(rs, u"特色"));
    // True from 15 entries on. A list of exactly 14 fits and gets no mark; with 20, the entry at
    // index 13 is marked and the last six are not printed.
    if (features.size() - 1 > 13)
        features[13] += QStringLiteral(" 他");
    // The size test comes first, so a short list ends the loop early and leaves the remaining rows
    // without text.
    for (int i = 0; i < features.size() && i <= 13; ++i)
        p.setTableCell(PD::TcText, features[i], i + 1, 2);
    p.endTable();

    // 8 number line along the frame's foot.
    startTable(2, 161, {18, 20, 62, 38}, 1);
    // From 161 mm this row ends at 166 mm, one millimetre above the frame's lower edge.
    p.setTableCell(PD::TcRowHeight, mm(5), 1);
    p.setTableCell(PD::TcFontName, contentsFont, 1, 1, 1, 4);
    p.setTableCell(PD::TcFontSize, 10, 1, 1, 1, 4);
    // Narrows the setting made for all four cells, so it has to come after that line.
    p.setTableCell(PD::TcFontSize, 7, 1, 3);
    p.setTableCell(PD::TcAlign, PD::LeftMiddle, 1, 1, 1, 2);
    p.setTableCell(PD::TcAlign, PD::CenterMiddle, 1, 3);
    p.setTableCell(PD::TcAlign, PD::RightMiddle, 1, 4);
    const QString code = text(rs, u"物件コード");
    // The code is used only in mode 1 and only if the property has one. Caption and value both
    // follow this flag, so they cannot disagree.
    const bool byCode = c.BCodeMode == 1 && !code.isEmpty();
    p.setTableCell(PD::TcText, TextConvert::toNarrow(byCode ? QStringLiteral("物件コード") : QStringLiteral("物件番号")), 1, 1);
    const QString number = text(rs, u"物件番号");
    // With number 12 and an added text of "-A", a BukkenAddMode other than 0 gives "12-A" and mode
    // 0 gives "-A12". A property code is printed without the addition.
    p.setTableCell(PD::TcText, byCode ? code : c.BukkenAddMode != 0 ? number + c.AddText : c.AddText + number, 1, 2);
    p.setTableCell(PD::TcText, QStringLiteral("図面と現況が異なる場合は現況を優先いたします。"), 1, 3);
    const QString dealing = text(rs, u"取引態様");
    p.setTableCell(PD::TcText, dealing.isEmpty() ? QString() : QStringLiteral("[") + dealing + QStringLiteral("]"), 1, 4);
    p.endTable();

    // 9 and 10: the name and the pictures.
    if (showName) {
        // The box is drawn only together with the name, but the table below keeps its first row
        // either way, so the pictures do not move when the name is hidden.
        SetBoxFill(colourNumber(backColour));
        p.setBrushColor(PrintUnits::fromRgbValue(colourNumber(backColour)));
        p.drawRectangle(x + mm(68), y + mm(3), x + mm(139), y + mm(11), mm(4), mm(4));
    }
    startTable(68, 3, {71}, 5);
    // The rows add up to 154 mm. Starting at 3 mm they end at 157 mm, which leaves 4 mm before the
    // number line.
    const double heights[] = {8, 2, 71, 2, 71};
    for (int r = 0; r < 5; ++r)
        p.setTableCell(PD::TcRowHeight, mm(heights[r]), r + 1);
    p.setTableCell(PD::TcFontName, contentsFont, 1, 1, 5, 1);
    p.setTableCell(PD::TcFontSize, 12, 1, 1);
    p.setTableCell(PD::TcAlign, PD::CenterMiddle, 1, 1, 5, 1);
    p.setTableCell(PD::TcWordWrap, false, 1, 1, 5, 1);
    p.setTableCell(PD::TcPictureAlign, PD::FitPicture, 3, 1, 5, 1);
    if (showName) {
        // The suffix "号室" is added only to a room that is filled in, so a property without one
        // shows just its name.
        const QString room = trimmed(rs, u"号室");
        p.setTableCell(PD::TcText,
                       TextConvert::toNarrow(trimmed(rs, u"物件名") +
                                             (room.isEmpty() ? QString() : QStringLiteral(" ") + room + QStringLiteral("号室"))),
                       1, 1);
    }
    // One path comes back for each slot asked for, in the same order, which is why indexes 0 and 1
    // below are valid.
    const QStringList paths = FlyerPicturePaths(rs, {picture1Slot, picture2Slot});
    // The shipped no-image file is noimage.bmp: looked for without letter case.
    const bool none1 = paths[0].contains(QStringLiteral("NoImage.bmp"), Qt::CaseInsensitive);
    const bool none2 = paths[1].contains(QStringLiteral("NoImage.bmp"), Qt::CaseInsensitive);
    // Two real pictures go into rows 3 and 5, with row 4 as the gap between them.
    if (!none1 && !none2) {
        p.setTableCell(PD::TcPicture, LoadFlyerPicture(paths[0]), 3, 1);
        p.setTableCell(PD::TcPicture, LoadFlyerPicture(paths[1]), 5, 1);
    } else {
        // Otherwise one cell spans rows 3 to 5, 71 + 2 + 71 = 144 mm high. It takes whichever
        // picture exists; if neither does, the no-image picture appears once at this size instead
        // of twice.
        p.setTableCell(PD::TcRowSpan, 3, 3, 1);
        p.setTableCell(PD::TcPicture, LoadFlyerPicture(none1 && !none2 ? paths[1] : paths[0]), 3, 1);
    }
    p.endTable();
}

QStringList fAdvView::FlyerPicturePaths(const ldb::Recordset& rs, const QList<int>& pictureSlots) {
    const qint32 number = wholeNum(rs, u"物件番号");
    const qint32 cls = wholeNum(rs, u"物件分類");
    // The flags are members shared by successive properties, so they are cleared before loading;
    // otherwise those of the previous frame could be applied to this one.
    ResetPictureFlags();
    // Read once for all slots. If it fails, every slot gets the no-image path and the list still
    // has its full length.
    const bool ok = GetPicturePublishFlags(number, cls);
    QStringList paths;
    for (int slot : pictureSlots) {
        if (slot < 999 && ok) {
            // Slot 9 is passed on as not published whatever the flags say. A slot without an entry
            // in m_publish also counts as not published.
            const bool publish = slot == 9 ? false : m_publish.value(slot, PublishFlag::No) != PublishFlag::No;
            paths << AdvValueText::GetFlyerPicturePath(number, slot, cls, publish, m_member.value(slot, 0));
        } else {
            paths << NoImagePath();
        }
    }
    return paths;
}
