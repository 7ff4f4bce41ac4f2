// The detail sheet (description.css) and the building detail sheet (tou_description.css).
#include "web/styles/StyleRules.h"

#include <algorithm>

#include "core/config/HpGeneralSetting.h"
#include "web/styles/CssSheet.h"

namespace StyleRules {

namespace {

using namespace CssForm;

// Copies a null-terminated UTF-16 literal into a QString that can then be joined with others. The
// unnamed namespace gives it internal linkage, so the sibling rule files can define the same name
// without a clash at link time.
QString S(const char16_t* text) { return QString::fromUtf16(text); }

// Puts two declarations, background then text colour, into one string with a CRLF between them, so
// a single list entry passed to rule carries two lines of CSS.
QString pair(const HpColorPair& p) { return background(p.BackColor) + S(u"\r\n") + color(p.FontColor); }

// The rules of the building detail page's own parts.
void writeBuildingRules(CssSheet& out, const HpPageSetting& r) {
    // Shared by several rules below. Strings such as this one hold the indentation and the closing
    // semicolon themselves, so a new entry must bring both.
    const QString centre = S(u"    text-align: center;");
    // Superscripts are two pixels smaller than the building detail text: a size that reads as 14
    // gives 12px. The size comes from TouDetail, not from Description, which drives the rest of
    // the sheet.
    out.rule(u".detail_image table td sup { ", {S(u"    font-size:") + decimal(number(r.TouDetail.FontSize) - 2) + S(u"px;")});
    out.rule(u"div#otherarticle-box {", {S(u"    width: 100%;"), centre});
    out.rule(u".otherarticle-block {", {S(u"    margin-bottom: 10px;")});
    out.rule(u".otherarticle-table {", {centre, S(u"    margin-right: auto;"), S(u"    margin-left: auto;")});
    out.rule(u".otherarticle-table th {", {S(u"    white-space: nowrap;"), centre});
    out.rule(u".otherarticle-table td {", {centre, S(u"    width: auto;")});
    // overflow:hidden makes the block enclose its floated image. Standard parsers drop "/zoom:1"
    // as an invalid declaration, while old browsers that overlook the slash read it as zoom:1,
    // which has the same enclosing effect there.
    out.rule(u"div#articleSummaryblock{", {S(u"    overflow:hidden; /zoom:1;"), S(u"    margin-bottom: 10px;"), S(u"    width: 761px;")});
    out.rule(u"div#articleSummaryblock div#articleImg {", {S(u"    float:left;"), S(u"    margin-right:20px;")});
    out.rule(u"div#articleSummaryblock div#articleImg p{", {S(u"    margin-bottom:3px;"), S(u"    text-align: left;")});
    out.rule(u"div#articleSummaryblock div#articleSummary{", {S(u"    overflow:hidden; /zoom:1;"), S(u"    width: auto;")});
    out.rule(u"div#articleSummaryblock div#articleSummary h1{",
             {S(u"    margin-bottom:15px;"), S(u"    font-size:24px;"), S(u"    line-height:1.2;"), S(u"    width: auto;")});
    out.rule(u"div#articleSummaryblock div#articleSummary h1 img{", {S(u"    margin-right:12px;"), S(u"    vertical-align:top;")});
    out.rule(u"div#articleSummaryblock div#articleSummary h1 span{", {S(u"    display:inline-block;"), S(u"    width:445px;")});
    out.rule(u"div#articleSummaryblock div#articleSummary p{",
             {S(u"text-align: left;"), S(u"    width:100%;"), S(u"    margin-bottom: 10px !important;")});
    // A url() in a style sheet resolves against the sheet's own location, so the dot image is
    // looked up two folders above wherever this sheet is published, not relative to the page.
    out.rule(u"div#articleSummaryblock div#articleSummary div#b-address dl{",
             {S(u"    padding-bottom:10px;"), S(u"    margin-bottom:10px; "),
              S(u"    background: url(../../option/images/dot.gif) left bottom repeat-x;")});
    // One rule with two selectors. The comma and the CRLF are part of the selector text, so both
    // term columns float left at 75px; the next rule gives the matching dd its own block beside
    // them through overflow:hidden.
    out.rule(u"div#articleSummaryblock div#articleSummary div#b-address dt,\r\n"
             u"div#articleSummaryblock div#articleSummary div#b-access dt{",
             {S(u"    float:left; "), S(u"    width:75px; "), S(u"    font-weight: bold; ")});
    out.rule(u"div#articleSummaryblock div#articleSummary div#b-address dd,\r\n"
             u"div#articleSummaryblock div#articleSummary div#b-access dd{",
             {S(u"    overflow:hidden; /zoom:1;")});
    // The box adds up to 760px: 756 of content, 2 of left padding and two 1px borders. That keeps
    // it within the 761px blocks around it, so a change to border or padding needs a matching
    // change of width.
    out.rule(u".headline-out{", {S(u"    border:#ccc solid 1px;"), S(u"    display:block;"), S(u"    width: 756px;"),
                                 S(u"    padding-left: 2px;"), S(u"    padding-top: 2px;"), S(u"    padding-bottom: 2px;"),
                                 S(u"    margin-bottom:3px; "), S(u"    margin-top:5px; ")});
    out.rule(u".headline-in{", {S(u"    border-left:#ccc solid 6px;"), S(u"    padding-left: 4px;"), S(u"    padding-top: 4px;"),
                                S(u"    padding-bottom: 4px;")});
    out.rule(u".tou-otherimgblock    {", {S(u"    width: 761px;"), S(u"    padding-left: 0px;")});
    out.rule(u".tou-otherimg  { ", {S(u"    width: 771px;"), S(u"    overflow: hidden;"), S(u"    zoom:1;")});
    // A tile takes 182px plus an 8px margin, so four of them use 760 of the list's 771px and a
    // fifth wraps. The line height of 148px is what lets the vertical-align rules for p and img
    // below centre a picture in the tile's height.
    out.rule(u".tou-otherimg li   { ", {S(u"    width: 182px;"), S(u"    height: 150px;"), S(u"    line-height: 148px;"),
                                        S(u"    vertical-align: text-top;"), S(u"    zoom: 1;"), S(u"    display: inline;"),
                                        S(u"    float: left;"), centre, S(u"    margin-right: 8px;"), S(u"    padding-top: 0px;")});
    out.rule(u".tou-otherimg p { ", {S(u"    vertical-align: middle;"), S(u"    display: inline;"), S(u"    width: auto;"),
                                     S(u"    height: auto;"), S(u"    zoom: 1;")});
    out.rule(u".tou-otherimg p img { ", {S(u"    vertical-align: middle;"), S(u"    margin-bottom: 0px;")});
}

} // namespace

// Writes the sheet from top to bottom in one pass; the order of the calls is the order of the
// rules, and it decides which one wins at equal specificity. Sizes, borders and most widths come
// from the record's Description settings, the table cell colours from the Shousai pairs. Recurring
// declarations are built once at the top and reused, so a change to one of those strings reaches
// several rules.
void WriteDetailRules(CssSheet& out, const SheetContext& c) {
    const HpPageSetting& r = c.record;
    const HpStyleSetting& d = r.Description;
    const bool design = HpGeneralSetting.Design == 1;
    // The size is kept in two forms: a number for relative sizes and the stored form for text at
    // normal size. With a base of 12, h1 gets 16, .update-time 14 and the superscripts 10.
    const double base = number(d.FontSize);
    const QString stored = sizeAsStored(d.FontSize);
    const QString width = S(u"    width: ") + QString::number(d.Width) + S(u"px;");
    const QString frame = S(u"    border: ") + QString::number(d.BorderWidth) + S(u"px solid #") + lower(d.BorderColor) + u';';
    const QString thin = S(u"    border: 1px solid #") + lower(d.BorderColor) + u';';
    // This local hides the function of the same name, which is why the body rule has to call
    // CssForm::bold with its qualifier.
    const QString bold = S(u"    font-weight: bold;");
    const QString centre = S(u"    text-align: center;");
    const QString left = S(u"    text-align: left;");
    const QString marginR = S(u"    margin-right: auto;");
    const QString marginL = S(u"    margin-left: auto;");

    out.rule(u"body  {", {stored, centre, CssForm::bold(d.FontBold), italic(d.FontItalic), family(d.Font), backgroundIfSet(d.bc),
                          PictureLine(c, S(u"description_bg"), d.bg), S(u"    background-attachment: fixed;")});
    out.rule(u"h1 {", {size(base + 4), color(d.Title)});
    out.rule(u"img {", {S(u"    border: none;")});
    if (design)
        out.rule(u"table td sup {", {size(base - 2)});
    out.rule(u"#container {", {centre, S(u"    width: 100%;")});
    out.rule(u"#update {", {S(u"    text-align: right;"), S(u"    width: 100%;")});
    out.rule(u".update-time {", {size(base + 2), bold, color(d.UpdateColor)});
    out.rule(u".update-next {", {stored, bold, color(d.NextUpdateColor)});
    out.rule(u"#navi {", {S(u"    width: 100%;"), centre, S(u"    margin: 15px 0px 30px;")});
    out.rule(u".description {", {color(d.Title)});
    out.rule(u".menu {", {left});
    out.rule(u"#contents {", {S(u"    width: 100%;"), centre});
    out.rule(u".contact {", {centre, size(base + 4)});
    // A fixed width with automatic side margins centres the box itself; text-align centres just
    // the inline content within it.
    out.rule(u"#syuosai-box {", {width, marginR, marginL});
    out.rule(u".syuosai-block {", {S(u"    margin-bottom: 20px;")});
    out.rule(u".syousai-menu {", {left, width, marginR, marginL});
    out.rule(u".syuosai-table {", {frame, stored, width, centre, marginR, marginL});
    out.rule(u".syuosai-table td {", {thin});
    // A title cell of 16% and a content cell of 34% make 50%, so two such pairs fill one table
    // row.
    out.rule(u".syuosai-table td.shotitle {", {pair(r.ShousaiTitle), centre, S(u"    width: 16%;"), S(u"    white-space: nowrap;")});
    out.rule(u".syuosai-table td.shocont {", {pair(r.ShousaiContents), left, S(u"    width: 34%;")});
    // Notices are four pixels smaller than the base, but not below LimitFontSize. With a limit of
    // 10, a base of 12 gives 10 and a base of 16 gives 12. The cast is needed because std::max
    // takes two arguments of the same type.
    out.rule(u".syuosai-table td.notice {", {size(std::max(base - 4, double(r.LimitFontSize))), pair(r.ShousaiTitle)});
    out.rule(u".syuosai-table td.shopics {", {S(u"    background-color  : #") + lower(r.ShousaiContents.BackColor) + u';'});
    out.rule(u"#footer {", {S(u"    margin-bottom: 20px;"), width, marginR, marginL});
    out.rule(u"#link-list {", {S(u"    margin-bottom: 20px;"), width, marginR, marginL, left, color(d.Title)});
    out.rule(u".station-list {", {S(u"    list-style-type: none;"), S(u"    margin-bottom: 20px;"), marginR,
                                  S(u"    margin-left: 0px;"), left});
    out.rule(u".select-link {", {S(u"    list-style-type: none;"), S(u"    margin-bottom: 20px;"), S(u"    margin-left: 0px;"), left});
    out.rule(u".company-syousai-table {", {frame, stored, width});
    out.rule(u".company-syousai-table td {", {thin});
    // The 90px here and the 550px of icom2 are fixed and together make 640px, while the table's
    // own width follows the Description setting.
    out.rule(u".company-syousai-table td.icom1 {", {pair(r.ShousaiTitle), bold, centre, S(u"    width: 90px;")});
    out.rule(u".company-syousai-table td.icom2 {", {pair(r.ShousaiContents), left, S(u"    width: 550px;")});
    // Uses entry 1 of YachinColor, whereas the station sheet takes entry 0 for the same selector.
    out.rule(u"span.yachin {", {S(u"    color: #") + text(r.YachinColor[1]) + u';', bold, size(base + 2)});
    out.rule(u".detail_image_flat table {", {S(u"    width: 100%;"), S(u"    margin-bottom: 5px;"), S(u"    word-break: normal;")});
    // Written line by line to keep the extra indentation of the selector and the brace. The
    // closing brace is the last element of the list that follows, so new declarations must go
    // before it or they fall outside the rule.
    out.line(u"    .detail_image_flat td {");
    for (const char16_t* line : {u"        padding: 5px;", u"        width: auto;", u"        background-color: #FFFFFF;",
                                 u"        line-height: auto;", u"        border:0px;", u"        text-align: left;", u"    }"})
        out.line(line);
    out.rule(u"#map_canvas div {", {centre});
    // Takes its colours and font from the station settings and a fixed 12px, which gives the same
    // declarations as #attention in the map sheet, whatever Description holds.
    out.rule(u"#attention {", {left, S(u"    margin-top: 0px;"), pair(r.EkiTitle), S(u"    font-size: 12px;"),
                               S(u"    font-family: '") + text(r.Station.Font) + S(u"';"), S(u"    font-weight: normal;")});
    out.rule(u"hr {", {S(u"    color:#") + lower(d.BorderColor) + u';'});
    if (!design)
        out.rule(u".detail_image_flat {", {color(r.ShousaiContents.FontColor)});
    // The building rules come last, after the shared ones, so at equal specificity they win.
    if (c.sheet == Sheet::BuildingDetail)
        writeBuildingRules(out, r);
}

} // namespace StyleRules
