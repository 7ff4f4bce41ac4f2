// The station sheet (station.css).
#include "web/styles/StyleRules.h"

#include "core/config/HpGeneralSetting.h"
#include "web/styles/CssSheet.h"

namespace StyleRules {

namespace {

using namespace CssForm;

// The copy made here owns its text, so the strings kept in locals below do not depend on the
// literals.
QString S(const char16_t* text) { return QString::fromUtf16(text); }

// Background first, then text colour, in one string split by a CRLF; title, odd and even below are
// each built from it.
QString pair(const HpColorPair& p) { return background(p.BackColor) + S(u"\r\n") + color(p.FontColor); }

} // namespace

// Writes the station sheet in a single pass, mostly from the Station settings and the Eki colour
// pairs of the record. Strings used by several rules are prepared first, and the rules follow in
// the order they will have in the sheet. Two settings change the set of rules: Design adds
// superscript and image cell rules, Nowrap adds two that stop wrapping.
void WriteStationRules(CssSheet& out, const SheetContext& c) {
    const HpPageSetting& r = c.record;
    const HpStyleSetting& st = r.Station;
    // The data, picture and map-rent cells of every kind and audience take the
    // residential public colours.
    const HpColorPair& data = HpKyojyu[0].EkiEvenLine;
    const bool design = HpGeneralSetting.Design == 1;
    const double base = number(st.FontSize);
    const QString stored = sizeAsStored(st.FontSize);
    // Empty unless Design is 1, so the station table's cells get their padding just in that
    // design.
    const QString padded = design ? S(u"    padding: 5px;") : QString();
    const QString thin = S(u"    border: 1px solid #") + lower(st.BorderColor) + u';';
    const QString frame = S(u"    border: ") + QString::number(st.BorderWidth) + S(u"px solid #") + lower(st.BorderColor) + u';';
    const QString rent = S(u"    color: #") + text(r.YachinColor[0]) + u';';
    // As a local name this hides the function bold, so the body rule calls CssForm::bold
    // explicitly.
    const QString bold = S(u"    font-weight: bold;");
    const QString centre = S(u"    text-align: center;");
    const QString left = S(u"    text-align: left;");
    const QString marginR = S(u"    margin-right: auto;");
    const QString marginL = S(u"    margin-left: auto;");
    const QString title = pair(r.EkiTitle);
    const QString odd = pair(r.EkiOddLine);
    const QString even = pair(r.EkiEvenLine);

    out.rule(u"body  {", {stored, centre, CssForm::bold(st.FontBold), italic(st.FontItalic), family(st.Font),
                          backgroundIfSet(st.bc), PictureLine(c, S(u"station_bg"), st.bg),
                          S(u"    background-attachment: fixed;")});
    out.rule(u"h1 {", {size(base + 4), color(st.Title)});
    out.rule(u"img {", {S(u"    border: none;")});
    out.rule(u"#container {", {centre, S(u"    width: 100%;")});
    out.rule(u"#update {", {S(u"    text-align: right;"), S(u"    width: 100%;")});
    out.rule(u".update-time {", {size(base + 2), bold, color(st.UpdateColor)});
    out.rule(u".update-next {", {stored, bold, color(st.NextUpdateColor)});
    out.rule(u"#navi {", {S(u"    width: 100%;"), centre, S(u"    margin: 15px 0px 30px;"), color(st.Title)});
    out.rule(u"#navi-footer {", {S(u"    width: 100%;"), centre, S(u"    margin: 15px 0px 30px;"), color(st.Title)});
    // The text colour is the record's own Explanation value; the list and detail sheets use the
    // title colour for this selector.
    out.rule(u".description {", {color(r.Explanation)});
    out.rule(u".menu {", {left});
    out.rule(u"#map-header {", {S(u"    width: 760px;"), marginR, marginL, centre, background(r.EkiTitle.BackColor), frame});
    // The map title stands seven pixels above the base, for example 19 with a base of 12.
    out.rule(u".map-title {", {bold, size(base + 7), color(r.EkiTitle.FontColor)});
    out.rule(u"#attention {", {S(u"    width: 696px;"), S(u"    height: 15px;"), color(r.EkiTitle.FontColor),
                               background(r.EkiTitle.BackColor)});
    out.rule(u"td.data {", {left, pair(data)});
    out.rule(u"td.picture {", {centre, pair(data)});
    // Takes just the background of the shared data pair; the text is in the rent colour instead of
    // the pair's own.
    out.rule(u"td.mappay {", {left, background(data.BackColor), rent, bold});
    out.rule(u"td.title {", {S(u"    white-space: nowrap;")});
    out.rule(u".count {", {S(u"    width: 700px;"), S(u"    text-align: right;"), S(u"    color: #ff0000;"), bold, marginR, marginL});
    out.rule(u"span.yachin {", {rent, bold, size(base + 2)});
    out.rule(u"#contents {", {S(u"    width: 100%;"), centre, marginR, marginL});
    out.rule(u".contact {", {centre});
    out.rule(u"#station-box {", {S(u"    width: 100%;")});
    out.rule(u".station-block {", {S(u"    margin-bottom: 20px;")});
    out.rule(u".station-table {", {frame, stored, S(u"    width: auto;"), centre, marginR, marginL});
    out.rule(u".station-table th {", {S(u"    white-space: nowrap;"), thin, title, padded});
    // A superscript class repeats the text colour of the row it belongs to, two pixels below the
    // base size. The head, odd and even classes must therefore match the cell they are used in.
    if (design) {
        out.rule(u".station-table sup.head {", {size(base - 2), color(r.EkiTitle.FontColor)});
        out.rule(u".station-table sup.odd {", {size(base - 2), color(r.EkiOddLine.FontColor)});
        out.rule(u".station-table sup.even {", {size(base - 2), color(r.EkiEvenLine.FontColor)});
    }
    // Sets line, alignment and padding for all cells. The rules after it add colours, and leftodd
    // and lefteven replace the centring, which works because their extra class is more specific.
    out.rule(u".station-table td {", {thin, centre, padded});
    out.rule(u".station-table td.odd {", {odd});
    out.rule(u".station-table td.even {", {even});
    out.rule(u".station-table td.leftodd {", {left, odd});
    out.rule(u".station-table td.lefteven {", {left, even});
    out.rule(u".company-station-table {", {frame, stored, marginR, marginL, S(u"    width: 540px;")});
    out.rule(u".company-station-table td {", {thin});
    out.rule(u".company-station-table td.icom1 {", {title, bold, centre});
    out.rule(u".company-station-table td.icom2 {", {title, left, S(u"    width: 170px;")});
    out.rule(u".company-station-table td.icom3 {", {S(u"   background-color: #") + lower(r.EkiOddLine.BackColor) + u';',
                                                    S(u"   color: #") + lower(r.EkiOddLine.FontColor) + u';', left});
    out.rule(u"#image-box {", {S(u"    width: 660px;"), marginR, marginL});
    out.rule(u".image-block {", {S(u"    margin-bottom: 20px;")});
    out.rule(u".image-table {", {frame, stored, S(u"    width: 100%;"), centre, marginR, marginL, S(u"    margin-bottom: 5px;")});
    // Without this design the image table has no general cell rule, which is why the cell classes
    // below carry the thin border themselves.
    if (design) {
        out.rule(u".image-table sup.odd {", {size(base - 2), color(r.EkiOddLine.FontColor)});
        out.rule(u".image-table td {", {thin, centre, S(u"    padding: 5px;")});
    }
    // A quarter of the configured width. Dividing by 4.0 keeps the fraction: a width of 750 gives
    // 187.5, where an integer division would give 187.
    const QString quarter = decimal(st.Width / 4.0) + S(u"px;");
    out.rule(u".image-table td.even {", {thin, bold, size(base + 2), even, S(u"    width: 160px;")});
    out.rule(u".image-table td.odd {", {thin, bold, size(base + 2), odd, S(u"    width: 25%;")});
    // The same value serves as width and height, so the picture cell is square and four of them
    // span the configured width. Despite the class name it has the even row's colours.
    out.rule(u".image-table td.odd-img {", {thin, bold, size(base + 2), even, S(u"    width: ") + quarter, S(u"    height: ") + quarter});
    out.rule(u".image-table td.yachin {", {thin, bold, size(base + 2), title, S(u"    width: 160px;")});
    out.rule(u"#footer {", {S(u"    margin-bottom: 20px;"), S(u"    width: ") + QString::number(st.Width) + S(u"px;"), marginR, marginL});
    out.rule(u"div.center-pos {", {centre});
    out.rule(u".search-items {", {frame, stored, S(u"    width: 640px;"), marginR, marginL});
    out.rule(u".search-items td {", {thin});
    out.rule(u".search-items td.main-title {", {centre, bold, title, S(u"    padding: 5px;")});
    // Title 25%, data 60% and button 15% fill the 640px row, so one share cannot grow without
    // reducing another.
    out.rule(u".search-items td.search-title {", {centre, bold, title, S(u"    padding: 5px;"), S(u"    width: 25%;")});
    out.rule(u".search-items td.search-data {", {left, S(u"    background-color: #ffffff;"), S(u"    padding: 5px;"), S(u"    width: 60%;")});
    out.rule(u".search-items td.search-button {", {S(u"    width: 15%;"), S(u"    background-color: #ffffff;"), centre});
    out.rule(u".sort-items {", {stored, left, S(u"    width: 640px;"), S(u"    margin-top: 5px;"), marginR, marginL});
    out.rule(u".sort-title {", {thin, title, S(u"    padding: 5px;"), centre, marginR, marginL});
    out.rule(u".sort-item {", {S(u"    margin-left: 5px;")});
    out.rule(u"span.red {", {S(u"    color: #ff0000;"), centre, size(base + 4), bold});
    out.rule(u"div.paging {", {color(st.Title), centre});
    out.rule(u"#prepare {", {S(u"    background-color: #000000;"), S(u"    width: 700px;"), S(u"    height: 500px;"),
                             S(u"    font-size: 24px;"), centre, bold, S(u"    color: #ffffff;")});
    // Applies to all font and td elements of the page, but as bare element selectors these rules
    // give way to a class rule that sets white-space.
    if (r.Nowrap == 1) {
        out.rule(u" font {", {S(u"   white-space: nowrap;")});
        out.rule(u" td {", {S(u"   white-space: nowrap;")});
    }
    out.rule(u".address {", {S(u"   text-align: left;")});
    // A span is inline by default and text-align has no effect on it; display: block is what makes
    // the centring work.
    out.rule(u"span.popup{", {S(u"    display: block;"), centre});
    // Starts hidden and is positioned absolutely, so it takes no room in the page flow. Its
    // colours and its 250px square are fixed and do not follow the settings.
    out.rule(u"#largePop{", {S(u"    display:none;"), S(u"    position: absolute;"), S(u"    top:0;"), S(u"    left:0;"),
                             S(u"    margin-top:0;"), S(u"    margin-left:0;"), S(u"    background-color: #FFFFFF;"),
                             S(u"    border: 1px solid #9999FF;"), S(u"    width: 250px;"), S(u"    height: 250px;"), centre});
}

} // namespace StyleRules
