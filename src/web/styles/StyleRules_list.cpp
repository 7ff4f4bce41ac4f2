// The list sheet (bukken.css) and the building list sheet (toulist.css).
#include "web/styles/StyleRules.h"

#include <array>

#include "core/config/HpGeneralSetting.h"
#include "web/styles/CssSheet.h"
#include "web/styles/HtmlStyles.h"

namespace StyleRules {

namespace {

using namespace CssForm;

// Reads up to the terminating null, so it suits literals such as the ones here; a buffer without a
// terminator must not be passed.
QString S(const char16_t* text) { return QString::fromUtf16(text); }

// A property category of the list pages: its class word, colours and publication.
struct Category {
    // Becomes part of a selector, as in "td.single", so it has to equal the class name used in the
    // pages' markup.
    QString word;
    HpColorPair colors;  // of the sheet's audience
    // Decides whether a heading cell is written and how the width is shared. The area cells are
    // written regardless of it.
    bool published;
};

// Picks the two categories of a property kind from the general settings. The result has two
// entries for any kind, so callers can read both without a test. The audience is used directly as
// an array index and must lie within those arrays. The colours are copied into the entries, so
// later changes to the settings do not reach a result already returned.
std::array<Category, 2> categories(std::int16_t kind, std::int16_t audience) {
    const HpGeneralSettingType& g = HpGeneralSetting;
    switch (kind) {
    case 0:
        return {{{S(u"single"), g.IchiranSingle[audience], g.Visible[0]}, {S(u"family"), g.IchiranFamily[audience], g.Visible[1]}}};
    case 1:
        return {{{S(u"tempo"), g.IchiranTempo[audience], g.Visible[2]}, {S(u"jimusho"), g.IchiranJimusho[audience], g.Visible[3]}}};
    default:
        // Parking has a single category, stored twice, so its "second" colours equal its first.
        // Any kind other than 0 and 1 ends here, but the callers test for 2, so parking has to
        // arrive as exactly 2 to be counted once.
        return {{{S(u"chusya"), g.IchiranChusya[audience], g.Visible[4]}, {S(u"chusya"), g.IchiranChusya[audience], g.Visible[4]}}};
    }
}

// The width of the category cells: 70% shared by the published categories of a kind
// with two, 50% for parking; a kind that publishes none takes 50% as well.
QString categoryWidth(std::int16_t kind, const std::array<Category, 2>& cats) {
    // Counts the published categories by turning the flags into 0 or 1; the duplicate parking
    // entry is left out of the count.
    const int n = kind == 2 ? (cats[0].published ? 1 : 0) : int(cats[0].published) + int(cats[1].published);
    // The test for zero must come before the division below.
    if (n == 0 || kind == 2)
        return S(u"50%");
    // One published category gets 70%, two get 35% each. With the 30% of the .ichititle cell, a
    // row of the area table adds up to 100%.
    return QString::number(70 / n) + u'%';
}

// Returns both declarations as one string with a CRLF inside, so it fills one entry of a rule's
// list.
QString colours(const Category& c) { return background(c.colors.BackColor) + S(u"\r\n") + color(c.colors.FontColor); }

// Background for the hover rules. The helper is given the lower-case code without "#", and the
// sign is added here.
QString lightened(const Category& c) {
    return S(u"    background-color: #") + mHpHelper::LightenColorCode(lower(c.colors.BackColor)) + u';';
}

// Spells the border out as four declarations, one per side, in a single string. A width of 2 puts
// "2px solid #" and the colour on all four sides. The first line has no leading CRLF and the last
// no trailing one, so the string can stand anywhere in a list.
QString sides(std::int16_t width, const QString& colour) {
    const QString tail = QString::number(width) + S(u"px solid #") + lower(colour) + u';';
    return S(u"    border-top: ") + tail + S(u"\r\n    border-right: ") + tail + S(u"\r\n    border-bottom: ") + tail +
           S(u"\r\n    border-left: ") + tail;
}

} // namespace

// Writes both list sheets through the same sequence of calls. The sheet type matters in three
// places: the text settings of body, the border of .buildingbox and the superscript size in the
// building summary. Everything else comes from the Bukken settings, the Ichiran colours and the
// categories of the kind. The order of the calls is the order of the rules in the sheet and
// settles ties in specificity.
void WriteListRules(CssSheet& out, const SheetContext& c) {
    const HpPageSetting& r = c.record;
    const HpStyleSetting& b = r.Bukken;
    const bool list = c.sheet == Sheet::List;
    const bool design = HpGeneralSetting.Design == 1;
    const double base = number(b.FontSize);
    const QString stored = sizeAsStored(b.FontSize);
    // Empty unless Design is 1. The heading rules written by hand below skip empty strings, so the
    // declaration then disappears without leaving a blank line.
    const QString centred = design ? S(u"    text-align: center;") : QString();
    const QString padded = design ? S(u"    padding: 5px;") : QString();
    const QString thin = S(u"    border: 1px solid #") + lower(b.BorderColor) + u';';
    const QString thinSides = sides(1, b.BorderColor);
    const QString frame = S(u"    border: ") + QString::number(b.BorderWidth) + S(u"px solid #") + lower(b.BorderColor) + u';';
    // The two references that follow point into this local array, so it must stay alive and
    // unchanged for the whole function.
    const auto cats = categories(c.kind, c.audience);
    const Category& first = cats[0];
    const Category& second = cats[1];
    const QString width = categoryWidth(c.kind, cats);
    const QString widthLine = S(u"    width: ") + width + u';';

    // Rules 1 to 4 carry an empty line after their selector, 1 to 3 one after "}" too.
    const HpStyleSetting& body = list ? b : r.TouList;
    out.line(u"body  {");
    out.line();
    // The building list takes size, weight, slant and font from TouList, but its background colour
    // and picture from Bukken, as the property list does. Unset entries come back empty and are
    // skipped.
    for (const QString& d : {sizeAsStored(body.FontSize), S(u"    text-align: center;"), bold(body.FontBold),
                             italic(body.FontItalic), family(body.Font), backgroundIfSet(b.bc),
                             PictureLine(c, S(u"bukken_bg"), b.bg), S(u"    background-attachment: fixed;")})
        if (!d.isEmpty())
            out.line(d);
    out.line(u"}");
    out.line();
    out.line(u"h1 {");
    out.line();
    out.line(size(base + 4));
    out.line(color(b.Title));
    out.line(u"}");
    out.line();
    out.line(u"h2 {");
    out.line();
    // The border here is 1px whatever BorderWidth says; just the colour follows the settings. Text
    // is two pixels above the base, so a base of 12 gives 14.
    for (const QString& d : {size(base + 2), S(u"    padding: 5px;"), S(u"    margin: 0px 0px 0px 0px;"), thinSides,
                             color(r.IchiranTitle.FontColor), background(r.IchiranTitle.BackColor), centred})
        if (!d.isEmpty())
            out.line(d);
    out.line(u"}");
    out.line();
    out.line(u"h3 {");
    out.line();
    for (const QString& d : {size(base + 2), S(u"    padding: 5px;"), thinSides, S(u"    margin-right: auto;"),
                             S(u"    margin-left: auto;"), S(u"    margin: 0px 0px 0px 0px;"),
                             color(r.IchiranTokuTitle.FontColor), background(r.IchiranTokuTitle.BackColor), centred})
        if (!d.isEmpty())
            out.line(d);
    out.line(u"}");

    if (design)
        out.rule(u"table {", {S(u"    border-collapse: separate;")});
    out.rule(u"#container {", {S(u"    text-align: center;"), S(u"    width: 100%;")});
    out.rule(u"#update {", {S(u"    text-align: right;"), S(u"    width: 100%;")});
    out.rule(u".update-time {", {size(base + 2), S(u"    font-weight: bold;"), color(b.UpdateColor)});
    out.rule(u".update-next {", {stored, S(u"    font-weight: bold;"), color(b.NextUpdateColor)});
    out.rule(u".description {", {color(b.Title)});
    out.rule(u"#footer {", {S(u"    margin-bottom: 310px;"), S(u"    width: 640px;"), S(u"    margin-right: auto;"),
                            S(u"    margin-left: auto;")});
    out.rule(u"#navi {", {S(u"    width: 100%;"), S(u"    text-align: center;"), S(u"    margin: 15px 0px 30px;")});
    out.rule(u"#contents {", {S(u"    width: 100%;"), S(u"    text-align: center;"), S(u"    margin-right: auto;"),
                              S(u"    margin-left: auto;")});
    out.rule(u"#area-box {", {S(u"    text-align: center;")});
    // Here the configured border width applies, unlike the 1px lines of the cells. The 640px width
    // returns in the footers, .section and the T-kanaLink parts, which keeps them aligned in one
    // column; change them together.
    out.rule(u".area-block {", {S(u"    left: auto;"), S(u"    right: auto;"), sides(b.BorderWidth, b.BorderColor),
                                S(u"    margin-right: auto;"), S(u"    margin-left: auto;"), S(u"    width: 640px;")});
    // Used for two calls, here and near the end. A named initializer_list keeps its strings alive
    // as long as the variable itself, so the second use is still valid.
    const std::initializer_list<QString> footer = {S(u"    margin-top: 0px;"), S(u"    margin-right: auto;"),
                                                   S(u"    margin-bottom: 20px;"), S(u"    margin-left: auto;"),
                                                   S(u"    text-align: right;"), S(u"    width: 640px;")};
    out.rule(u".area-block-footer {", footer);
    out.rule(u".area-navi-table {", {stored, S(u"    margin-right: auto;"), S(u"    margin-left: auto;"), S(u"    width: 100%;")});
    out.rule(u".area-navi-table td.head {", {S(u"    width: 25%;"), S(u"    text-align: center;")});

    // Rule 19: a heading cell per published category (parking: its one category once).
    const int kinds = c.kind == 2 ? 1 : 2;
    for (int i = 0; i < kinds; ++i)
        if (cats[i].published)
            out.rule(S(u".area-navi-table td.") + cats[i].word + S(u" {"), {colours(cats[i]), widthLine, S(u"    text-align: center;")});

    // Gives plain cells the colours of the first category. The heading rules above still win
    // although they come earlier, because their extra class makes them more specific.
    out.rule(u".area-navi-table td {", {thin, colours(first), padded});
    // Takes the second category's colours; for parking these are the same as the first.
    out.rule(u".area-navi-table td.toku {", {colours(second), S(u"    text-align: center;")});
    out.rule(u".area-table {", {color(r.IchiranTitle.BackColor), S(u"    font-size:") + text(b.FontSize) + S(u"px;"),
                                S(u"    margin-right: auto;"), S(u"    margin-left: auto;"), S(u"    width: 100%;")});
    out.rule(u".area-table td {", {thin, padded});
    out.rule(u".area-table td.ichititle {", {S(u"    background-color  : #") + lower(r.IchiranTitle.BackColor) + u';',
                                             color(r.IchiranTitle.FontColor), S(u"    width: 30%;"), S(u"    text-align: left;")});

    // Rule 25: the area cells of the kind, whatever is published.
    out.rule(S(u".area-table td.") + first.word + S(u" {"), {colours(first), widthLine, S(u"    text-align: left;")});
    // Skipped for parking, whose second word would repeat the selector just written.
    if (c.kind != 2)
        out.rule(S(u".area-table td.") + second.word + S(u" {"), {colours(second), widthLine, S(u"    text-align: left;")});
    // Residential group cells take half the row whatever is published. Other kinds use the shared
    // width, so offices and shops get 35% with both published and 70% with one.
    const QString groupWidth = c.kind == 0 ? S(u"    width: 50%;") : widthLine;
    out.rule(u".area-table td.sgr1 {", {colours(first), groupWidth, S(u"    text-align: left;")});
    out.rule(u".area-table td.sgr2 {", {colours(second), groupWidth, S(u"    text-align: left;")});
    // The hover rules change background and pointer but not the text colour, which still comes
    // from the sgr1 and sgr2 rules above.
    out.rule(u".area-table td.sgr1:hover {", {lightened(first), S(u"    cursor: pointer;")});
    out.rule(u".area-table td.sgr2:hover {", {lightened(second), S(u"    cursor: pointer;")});
    // The fill and text follow the first category, while the border colours are fixed: light at
    // the top and left, dark at the right and bottom, which makes the entry look raised. With
    // padding and borders it measures 217 by 42px, from 210 + 5 + 2 and 35 + 5 + 2.
    out.rule(u".submenu01 {", {S(u"    color:#") + lower(first.colors.FontColor) + u';', S(u"    width:210px;"),
                               S(u"    height:35px;"), S(u"    padding:3px 0px 2px 5px;"),
                               S(u"    background-color:#") + lower(first.colors.BackColor) + u';',
                               S(u"    border-top:1px solid #ddeeff;"), S(u"    border-right:1px solid #000008;"),
                               S(u"    border-bottom:1px solid #000008;"), S(u"    border-left:1px solid #ccddff;")});
    out.rule(u".submenu01:hover {", {lightened(first)});

    // The prefixed forms stand before the standard ones, so a browser that knows both ends up with
    // the standard value.
    out.rule(u"#srchgr {", {S(u"  -moz-border-radius:10px;"), S(u"  -webkit-border-radius:10px;"), S(u"  border-radius:10px;"),
                            S(u"  padding: 5px;"), S(u"  background: #") + lower(b.BorderColor) + u';',
                            S(u"  -moz-box-shadow: 10px 10px 25px #333333;"), S(u"  -webkit-box-shadow: 10px 10px 25px #333333;"),
                            S(u"  box-shadow: 10px 10px 25px #333333;"), S(u"  opacity:1;"), S(u"  text-align: left;"),
                            S(u"  vertical-align: middle;")});
    out.rule(u".toku-table {", {color(r.IchiranTokuTitle.FontColor), stored, S(u"    margin-right: auto;"),
                                S(u"    margin-left: auto;"), S(u"    width: 100%;")});
    out.rule(u".toku-table td {", {thin, padded});
    // The two columns have separate left and right colour pairs and take 50% each, filling the
    // row.
    out.rule(u".toku-table td.tokuodd {", {background(r.IchiranTokuLeftTitle.BackColor), color(r.IchiranTokuLeftTitle.FontColor),
                                           S(u"    width: 50%;"), S(u"    text-align: center;")});
    out.rule(u".toku-table td.tokueven {", {background(r.IchiranTokuRightTitle.BackColor), color(r.IchiranTokuRightTitle.FontColor),
                                            S(u"    width: 50%;"), S(u"    text-align: center;")});
    out.rule(u".company-table {", {frame, color(r.IchiranTitle.FontColor), stored, S(u"    margin-right: auto;"),
                                   S(u"    margin-left: auto;"), S(u"    width: 540px;")});
    out.rule(u".company-table td {", {thin});
    out.rule(u".company-table td.icom1 {", {background(r.IchiranTitle.BackColor), color(r.IchiranTitle.FontColor),
                                            S(u"    font-weight: bold;"), S(u"    text-align: center;")});
    out.rule(u".company-table td.icom2 {", {thin, background(r.IchiranTitle.BackColor), color(r.IchiranTitle.FontColor),
                                            S(u"    text-align: left;"), S(u"    width: 170px;")});
    out.rule(u".company-table td.icom3 {", {colours(first), S(u"    text-align: left;")});
    // These two rules name bare elements, so they reach every font and td on the page, yet any
    // class rule that sets white-space still overrides them. Wrapping is left alone unless the
    // setting is exactly 1.
    if (r.Nowrap == 1) {
        out.rule(u" font {", {S(u"   white-space: nowrap;")});
        out.rule(u" td {", {S(u"   white-space: nowrap;")});
    }
    // A percentage height counts as auto when the parent has no fixed height, so the box still
    // grows with its content.
    out.rule(u".searchBox {", {S(u"    width:280px;"), S(u"    padding:5px;"), S(u"    margin:0 0 10px 0;"), S(u"    height:1%;")});
    out.rule(u".searchBoxLeft {", {S(u"    float:left;")});
    out.rule(u".searchBox h4 {", {S(u"    font-size:110%;"), S(u"    margin:0 0 5px 0;"), S(u"    padding:0 0 3px 0;"),
                                  S(u"    border-bottom:1px solid #333;")});
    out.rule(u".searchBox p {", {S(u"    margin:0;"), S(u"    padding:0;")});
    out.rule(u".searchBoxImg {", {S(u"    float:left;"), S(u"    margin:0 5px 0 0;")});
    out.rule(u".searchBoxImg img {", {S(u"    display:block;"), S(u"    vertical-align:bottom;")});
    out.rule(u".toulisttitle {", {S(u"    font-size: 25px;"), S(u"    font-weight: bold;")});
    out.rule(u".section {", {S(u"    left: auto;"), S(u"    right: auto;"), S(u"    margin-right: auto;"), S(u"    margin-left: auto;"),
                             S(u"    width: 640px;")});
    // Draws the frame from the settings of the sheet being written: Bukken for the property list,
    // TouList for the building list.
    out.rule(u".buildingbox {", {S(u"    padding: 5px;"),
                                 list ? sides(b.BorderWidth, b.BorderColor) : sides(r.TouList.BorderWidth, r.TouList.BorderColor),
                                 S(u"    margin-bottom: 5px;")});
    // Cancels the border and background that the general h3 rule sets for the page; the class in
    // the selector gives it the higher specificity needed for that.
    out.rule(u".buildingbox h3 {", {S(u"    margin-bottom: 5px;"), S(u"    text-align: left;"), S(u"    border: none;"),
                                    S(u"    background-color: transparent;")});
    out.rule(u".buildingbox h3 a {", {S(u"    font-size: 16px;"), S(u"    display: inline-block;")});
    // The left part floats, and overflow:hidden makes this wrapper enclose it, so the next box
    // does not slide up beside the picture.
    out.rule(u".buildingsum-mix {", {S(u"    overflow: hidden;"), S(u"    height:auto !important;")});
    out.rule(u".buildingsum-mix .buildingsum-l {", {S(u"    float:left;")});
    out.rule(u".buildingsum-l {", {S(u"    padding-left: 5px;")});
    out.rule(u".buildingbox .buildingsum-l {", {S(u"    margin-right: 15px;")});
    out.rule(u".buildingsum-l a {", {S(u"    cursor: pointer;"), S(u"    outline: none;"), S(u"    text-decoration: underline;")});
    out.rule(u".buildingsum-l img {", {S(u"    padding-left: 5px;")});
    out.rule(u".buildingbox dl.buildingsum-r {", {S(u"    overflow: hidden;"), S(u"    text-align: left;"), S(u"    margin-left: 5px;")});
    // The term floats in an 80px column, and the dd rule after it uses overflow:hidden so that
    // long text stays in its own column instead of running under the term.
    out.rule(u".buildingbox dl.buildingsum-r dt {", {S(u"    float: left;"), S(u"    width: 80px;"), S(u"    margin-bottom: 5px;"),
                                                     S(u"    font-weight: bold;")});
    out.rule(u".buildingbox dl.buildingsum-r dd {", {S(u"    margin-bottom: 5px;"), S(u"    overflow: hidden;")});
    // Follows the same settings as the body text: a TouList size of 14 gives 12px on the building
    // list, while the property list reckons from the Bukken size. It is written whatever Design
    // is.
    out.rule(u".buildingbox dl.buildingsum-r dd sup { ",
             {S(u"    font-size:") + decimal(number(body.FontSize) - 2) + S(u"px;")});
    out.rule(u".T-kanaLink {", {S(u"    text-align:center;"), S(u"    font-weight: bold;"), S(u"    line-height: 20px;")});
    out.rule(u".T-kanaLinkRow  {", {S(u"    margin-bottom: 5px;"), S(u"    margin-top: 0px;"), S(u"    margin-right: auto;"),
                                    S(u"    margin-left: auto;"), S(u"    width: 640px;"), S(u"    background: whiteSmoke;")});
    out.rule(u".T-kanaLink h3  {", {S(u"    width: 640px;"), S(u"    text-align:left;"), S(u"    margin-bottom: 5px;"),
                                    S(u"    margin-top: 0px;"), S(u"    margin-right: auto;"), S(u"    margin-left: auto;")});
    out.rule(u".area-block-footer {", footer);
    // Matches .area-block-footer except for the bottom margin, 10px instead of 20px.
    out.rule(u".tou-block-footer {", {S(u"    margin-top: 0px;"), S(u"    margin-right: auto;"), S(u"    margin-bottom: 10px;"),
                                      S(u"    margin-left: auto;"), S(u"    text-align: right;"), S(u"    width: 640px;")});
}

} // namespace StyleRules
