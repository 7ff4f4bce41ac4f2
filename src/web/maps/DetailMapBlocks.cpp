// The map blocks of detail pages: the map alone, with a route panel, with street
// view, and with both; rows of the classic detail table or a table of the template form.
#include <QStringList>

#include "core/config/HpGeneralSetting.h"
#include "platform/db/Recordset.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/maps/HtmlMaps.h"

namespace Html {

namespace {

// The order of the values is the index into the script names in mapBlock; change both together.
enum class Member { Normal, Route, StreetView, StreetViewRoute };

// The current row's position in the general number form; "0" without a row or column.
QString position(const char16_t* column) {
    const ldb::Recordset& row = Run().Row;
    if (!row.isSet() || row.eof() || row.fieldIndex(QStringView(column)) < 0)
        return QStringLiteral("0");
    // QString::number writes a decimal point whatever the locale, so the text can stand as a
    // number in the initmap call.
    return QString::number(row[QStringView(column)].toDouble(), 'g', 15);
}

// Collects the lines of one block and joins them at the end. The prefix is 10 blanks in the
// template form and 8 in the classic table, so at(4, ...) indents by 14 or 12.
class Block {
public:
    Block(bool templateForm) : m_prefix(templateForm ? 10 : 8, u' ') {}
    // A line at the indent prefix plus extra blanks.
    void at(int extra, const QString& text) { m_lines << m_prefix + QString(extra, u' ') + text; }
    // A line at exactly n blanks.
    void exactly(int n, const QString& text) { m_lines << QString(n, u' ') + text; }
    // The last line gets a line break as well, so whatever follows the block starts on a new line.
    QString text() const { return m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"); }

private:
    QString m_prefix;
    QStringList m_lines;
};

QString number(std::int16_t n) { return QString::number(n); }
QString flag(bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); }

// The map's element, sized from the settings: 400 by 300 gives a width of 400px and a height of
// 300px. A centred map must keep the semicolon, because the margin follows in the same style; the
// one caller that drops it doesn't centre.
QString mapStyle(bool centred, bool semicolon = true) {
    const HpGeneralSettingType& g = HpGeneralSetting;
    return QStringLiteral("<div id=\"map_canvas\" style=\"width: ") + number(g.WidthDetailsMap) + QStringLiteral("px; height: ")
           + number(g.HeightDetailsMap) + QStringLiteral("px") + (semicolon ? QStringLiteral(";") : QString())
           + (centred ? QStringLiteral(" margin: 0 auto;") : QString()) + QStringLiteral("\"></div>");
}

// The route and street view panels start at zero size. Their configured sizes go to initmap as
// arguments instead.
const QString kRouteLine = QStringLiteral(
    "<div id=\"b_route\" style=\"margin: 0 auto;\"><div id=\"route\" class=\"detail_image_flat\" style=\"width : 0px; height : 0px; "
    "border : 1px solid #999999; overflow : scroll;\"></div></div>");
const QString kViewLine = QStringLiteral("<div id=\"sv_pano\" style=\"width: 0px; height: 0px; margin: 0 auto;\"></div>");
const QString kRouteCell = QStringLiteral(
    "<td id=\"b_route\" class=\"detail_image_flat\"><div id=\"route\" style=\"width : 0px; height : 0px; border : 1px solid "
    "#999999; overflow : scroll;\"></div></td>");
const QString kViewDiv = QStringLiteral("<div id=\"sv_pano\" style=\"width: 0px; height: 0px;\"></div>");
const QString kEmptyCell = QStringLiteral("<td style=\"border : 0px solid #FFFFFF;\"></td>");

// Layout boxes: lines of their own, or table rows of cells.
enum Box { R, S, M, E, SoverM, MoverS };

// Stacks the boxes from top to bottom. Anything but R and S comes out as the map, so the empty and
// the stacked boxes belong in table().
void lines(Block& b, std::initializer_list<Box> boxes) {
    for (Box p : boxes)
        b.at(4, p == R ? kRouteLine : p == S ? kViewLine : mapStyle(true));
}

// Writes one table cell. SoverM and MoverS put street view and map into a single cell that spans
// two rows, so the table row after it must hold one cell fewer. routeMap changes the M cell alone.
void cell(Block& b, Box p, bool routeMap) {
    switch (p) {
    case R: b.at(8, kRouteCell); break;
    case S: b.at(8, QStringLiteral("<td id=\"b_pano\">") + kViewDiv + QStringLiteral("</td>")); break;
    case M: b.at(8, QStringLiteral("<td>") + mapStyle(false, !routeMap) + QStringLiteral("</td>")); break;
    case E: b.at(8, kEmptyCell); break;
    case SoverM:
    case MoverS:
        b.at(8, QStringLiteral("<td rowspan=\"2\">"));
        b.at(10, p == SoverM ? kViewDiv : mapStyle(false));
        b.at(10, p == SoverM ? mapStyle(false) : kViewDiv);
        b.at(8, QStringLiteral("</td>"));
        break;
    }
}

// The outer list holds the table's rows from top to bottom, the inner ones their cells from left
// to right.
void table(Block& b, std::initializer_list<std::initializer_list<Box>> rows, bool routeMap = false) {
    b.at(4, QStringLiteral("<table style=\"width : 0px; height : 0px; margin: 0 auto;\">"));
    for (const auto& row : rows) {
        b.at(6, QStringLiteral("<tr>"));
        for (Box p : row)
            cell(b, p, routeMap);
        b.at(6, QStringLiteral("</tr>"));
    }
    b.at(4, QStringLiteral("</table>"));
}

// A place 0 above, 1 below, 2 left, 3 right; any other value counts as 3.
int place(std::int16_t value) { return value >= 0 && value <= 3 ? value : 3; }

// Arranges the panels around the map by the configured places. With a single panel its own place
// decides; with both, the two places together pick one of sixteen arrangements.
void layout(Block& b, Member member) {
    const HpGeneralSettingType& g = HpGeneralSetting;
    const int route = place(g.PosRoute);
    const int view = place(g.PosStreetView);
    if (member == Member::Route) {
        switch (route) {
        case 0: lines(b, {R, M}); break;
        case 1: lines(b, {M, R}); break;
        // The flag leaves out the final semicolon of the map's style, which CSS doesn't need.
        case 2: table(b, {{R, M}}, true); break;
        default: table(b, {{M, R}}, true); break;
        }
        return;
    }
    if (member == Member::StreetView) {
        switch (view) {
        case 0: lines(b, {S, M}); break;
        case 1: lines(b, {M, S}); break;
        case 2: table(b, {{S, M}}); break;
        default: table(b, {{M, S}}); break;
        }
        return;
    }
    // place() keeps both values within 0 to 3, so the key runs from 0 to 15. Street view left (2)
    // and route below (1) give 2 * 4 + 1 = 9: street view and map side by side, with the route
    // under the map. The default is 15, both on the right.
    switch (view * 4 + route) {
    case 0: lines(b, {R, S, M}); break;
    case 1: lines(b, {S, M, R}); break;
    // Street view above and route left: the tall right cell holds street view over the map, and
    // the empty cell pushes the route down to the lower row, beside the map.
    case 2: table(b, {{E, SoverM}, {R}}); break;
    case 3: table(b, {{SoverM, E}, {R}}); break;
    case 4: lines(b, {R, M, S}); break;
    case 5: lines(b, {M, S, R}); break;
    // Street view below and route left: the route sits in the upper row beside the map, and the
    // empty cell fills the space under it.
    case 6: table(b, {{R, MoverS}, {E}}); break;
    case 7: table(b, {{MoverS, R}, {E}}); break;
    case 8: table(b, {{E, R}, {S, M}}); break;
    case 9: table(b, {{S, M}, {E, R}}); break;
    case 10: table(b, {{R, S, M}}); break;
    case 11: table(b, {{S, M, R}}); break;
    case 12: table(b, {{R, E}, {M, S}}); break;
    case 13: table(b, {{M, S}, {R, E}}); break;
    case 14: table(b, {{R, M, S}}); break;
    default: table(b, {{M, S, R}}); break;
    }
}

// Builds the block for all four members: the opening of the table, the scripts, the route form,
// the panels, the initmap call, then the closing and the notice. What is opened here for
// templateForm must be closed in the matching branch at the end.
QString mapBlock(Member member, std::int16_t columnSpan, bool deeper, bool templateForm, bool sample) {
    const HpGeneralSettingType& g = HpGeneralSetting;
    static const char16_t* const scripts[] = {u"gmap_detail_normal.js", u"gmap_detail_rt.js", u"gmap_detail_sv.js",
                                              u"gmap_detail_svrt.js"};
    // Pages one folder deeper need one more step up to reach the option folder.
    const QString up = deeper ? QStringLiteral("../") : QString();
    const QString span = number(columnSpan);
    Block b(templateForm);
    if (templateForm) {
        b.exactly(8, QStringLiteral("<pre>地図</pre>"));
        b.exactly(8, QStringLiteral("<table>"));
        b.exactly(10, QStringLiteral("<tr>"));
        b.exactly(12, QStringLiteral("<td class=\"maps_l\"></td>"));
        b.exactly(12, QStringLiteral("<td align=\"center\" colspan=\"") + span + QStringLiteral("\" class=\"maps_c\">"));
    } else {
        b.exactly(8, QStringLiteral("<tr>"));
        b.exactly(10, QStringLiteral("<td class=\"shotitle\">地図</td>"));
        b.exactly(10, QStringLiteral("<td class=\"shopics\" align=\"center\" colspan=\"") + span + QStringLiteral("\">"));
    }
    // The API's script line stands ahead of the block's own script, so the browser runs it first.
    b.at(4, MapApiScriptLine());
    b.at(4, QStringLiteral("<script type=\"text/javascript\" src=\"") + up + QStringLiteral("../../option/js/")
                + QString::fromUtf16(scripts[int(member)]) + QStringLiteral("\"></script>"));
    const bool route = member == Member::Route || member == Member::StreetViewRoute;
    if (route) {
        b.at(4, QStringLiteral("<div class=\"detail_image_flat\">地図を右クリックでルート検索が可能です。"));
        b.at(6, QStringLiteral("<div>"));
        b.at(8, QStringLiteral("<form>"));
        b.at(10, QStringLiteral("移動方法："));
        b.at(10, QStringLiteral("<input type=\"radio\" name=\"radio1\" value=\"1\" checked>徒歩"));
        b.at(10, QStringLiteral("<input type=\"radio\" name=\"radio1\" value=\"2\">車"));
        b.at(8, QStringLiteral("</form>"));
        b.at(6, QStringLiteral("</div>"));
        b.at(4, QStringLiteral("</div>"));
    }
    // The plain map has no panels to arrange; its element is written after the script instead.
    if (member != Member::Normal)
        layout(b, member);

    // A fixed sample point (Tokyo station) with eight decimals.
    const QStringList where = sample ? QStringList{QStringLiteral("35.68123600"), QStringLiteral("139.76712500")}
                                     : QStringList{position(u"緯度"), position(u"経度")};
    // The single quotes are part of the value, as it goes into the initmap call as a script
    // string.
    const QString folder = QStringLiteral("'") + up + QStringLiteral("../../option/'");
    const QString shown = flag(g.HideStreetView != 0);
    const QString side = flag(g.PosStreetView == 2 || g.PosStreetView == 3);
    // The arguments go by position, so their order must match the initmap of the chosen script.
    // The plain map passes five: latitude, longitude, zoom, pin and overview. Route passes eight,
    // street view nine, and both together twelve.
    QStringList args = where;
    args << number(g.ZoomDetailsMap);
    switch (member) {
    case Member::Normal: break;
    case Member::Route: args << number(g.WidthRoute) << number(g.HeightRoute) << folder; break;
    case Member::StreetView: args << number(g.WidthStreetView) << number(g.HeightStreetView) << shown; break;
    case Member::StreetViewRoute:
        args << number(g.WidthStreetView) << number(g.HeightStreetView) << number(g.WidthRoute) << number(g.HeightRoute) << shown
             << folder;
        break;
    }
    args << number(g.ShowDetailsMapPin);
    if (member == Member::StreetView || member == Member::StreetViewRoute)
        args << side;
    args << number(g.AddOverView);
    b.at(4, QStringLiteral("<script type=\"text/javascript\">"));
    // The CDATA marks let the page be read as XHTML too; the slashes hide them from the script.
    b.at(4, QStringLiteral("//<![CDATA["));
    b.at(6, QStringLiteral("function initialize() {"));
    b.at(8, QStringLiteral("initmap(") + args.join(QStringLiteral(", ")) + QStringLiteral(");"));
    b.at(6, QStringLiteral("}"));
    b.at(6, QStringLiteral("function GUnload() { }"));
    b.at(4, QStringLiteral("//]]>"));
    b.at(4, QStringLiteral("</script>"));
    // The map's element may follow the script, since initialize is merely defined above and not
    // called there.
    if (member == Member::Normal)
        b.at(4, mapStyle(true));

    // The notice holds the office's markup.
    if (templateForm) {
        b.at(2, QStringLiteral("</td>"));
        b.exactly(12, QStringLiteral("<td class=\"maps_r\"></td>"));
        b.at(0, QStringLiteral("</tr>"));
        b.exactly(8, QStringLiteral("</table>"));
        b.at(0, QStringLiteral("<pre>") + g.MapAttension + QStringLiteral("</pre>"));
    } else {
        b.at(2, QStringLiteral("</td>"));
        b.at(0, QStringLiteral("</tr>"));
        b.at(0, QStringLiteral("<tr>"));
        // One column more than the map cell, because the title cell stands to its left: a span of
        // 3 makes the notice span 4.
        b.at(2, QStringLiteral("<td class=\"notice\" colspan=\"") + number(std::int16_t(columnSpan + 1)) + QStringLiteral("\">")
                    + g.MapAttension + QStringLiteral("</td>"));
        b.at(0, QStringLiteral("</tr>"));
    }
    return b.text();
}

} // namespace

QString MapApiScriptLine() {
    // The key is encoded as a part of the address first and escaped for the attribute second; the
    // other way round, the escapes themselves would be encoded.
    return QStringLiteral("<script type=\"text/javascript\" src=\"https://maps.googleapis.com/maps/api/js?key=")
           + HtmlEscape::HtmlAttr(HtmlEscape::UrlPart(HpGeneralSetting.GoogleMapAPIKey)) + QStringLiteral("\"></script>");
}

// The four public forms differ just in the member they pass on; columnSpan is the width of the map
// cell in table columns.
QString MakeMapNormal(std::int16_t columnSpan, bool deeper, bool templateForm, bool sample) {
    return mapBlock(Member::Normal, columnSpan, deeper, templateForm, sample);
}

QString MakeMapRoute(std::int16_t columnSpan, bool deeper, bool templateForm, bool sample) {
    return mapBlock(Member::Route, columnSpan, deeper, templateForm, sample);
}

QString MakeMapStreetView(std::int16_t columnSpan, bool deeper, bool templateForm, bool sample) {
    return mapBlock(Member::StreetView, columnSpan, deeper, templateForm, sample);
}

QString MakeMapStreetViewRoute(std::int16_t columnSpan, bool deeper, bool templateForm, bool sample) {
    return mapBlock(Member::StreetViewRoute, columnSpan, deeper, templateForm, sample);
}

} // namespace Html
