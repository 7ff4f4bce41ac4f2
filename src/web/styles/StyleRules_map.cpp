// A map sheet (mtv.css and its kinds and audiences).
#include "web/styles/StyleRules.h"

#include "web/styles/CssSheet.h"

namespace StyleRules {

namespace {

using namespace CssForm;

// Makes a QString copy of a literal, needed because the pieces below are joined with + to QString
// values.
QString S(const char16_t* text) { return QString::fromUtf16(text); }

// Gives background and text colour as one two-line string, which lets a rule take a whole colour
// pair as a single entry.
QString pair(const HpColorPair& p) { return background(p.BackColor) + S(u"\r\n") + color(p.FontColor); }

} // namespace

// Writes one map sheet from one record. It gets no sheet context, so kind and audience have to be
// settled by the caller's choice of record, and no background picture is written. All configurable
// values come from the Station settings and the Eki colour pairs; the layout sizes are fixed.
void WriteMapRules(CssSheet& out, const HpPageSetting& r) {
    const HpStyleSetting& st = r.Station;
    const QString border = S(u"    border: 1px solid #") + lower(st.BorderColor) + u';';
    // Hides CssForm::family for the rest of the function, so the body rule must name the function
    // with its namespace.
    const QString family = S(u"    font-family: '") + text(st.Font) + S(u"';");
    const QString title = pair(r.EkiTitle);
    const QString centre = S(u"    text-align: center;");
    const QString left = S(u"    text-align: left;");

    out.rule(u"body {", {centre, sizeAsStored(st.FontSize), CssForm::family(st.Font), background(st.bc)});
    out.rule(u"#map {", {S(u"    margin-top: 0px;"), S(u"    width: 620px;"), S(u"    height: 510px;")});
    out.rule(u"#attention {", {left, S(u"    margin-top: 0px;"), title, S(u"    font-size: 12px;"), family, S(u"    font-weight: normal;")});
    out.rule(u".list-header {", {S(u"    width: 270px;")});
    out.rule(u".list-header th {", {title});
    // This list is 495px high, 15px less than the map, while #scroll-box-local below matches the
    // map's 510px.
    out.rule(u"#scroll-box {", {S(u"    overflow: auto;"), S(u"    height: 495px;"), S(u"    padding: 0px;"), S(u"    margin: 0px;")});
    out.rule(u"#scroll-box-local {", {S(u"    overflow: auto;"), S(u"    height: 510px;"), S(u"    padding: 0px;"), S(u"    margin: 0px;")});
    out.rule(u".list-table {", {S(u"    width: 270px;")});
    out.rule(u".list-table td{", {border, S(u"    height: 50px;")});
    // The additional class outranks the plain cell rule above, so type rows are 35px high instead
    // of 50. A station size of 12 gives 14 here.
    out.rule(u".list-table td.type-title {", {left, title, S(u"    height: 35px;"), size(number(st.FontSize) + 2)});
    // Four classes cover the two row colours in both alignments, so a cell needs one class name
    // for both choices.
    out.rule(u".list-table td.odd-center {", {centre, pair(r.EkiOddLine)});
    out.rule(u".list-table td.even-center {", {centre, pair(r.EkiEvenLine)});
    out.rule(u".list-table td.odd-left {", {left, pair(r.EkiOddLine)});
    out.rule(u".list-table td.even-left {", {left, pair(r.EkiEvenLine)});
    out.rule(u".map-data {", {S(u"    margin-top: 7px;"), S(u"    border: 3px solid #") + lower(st.BorderColor) + u';',
                              S(u"    colspan: 2;"), S(u"    padding: 0px;")});
    out.rule(u".map-data td {", {border, S(u"    padding: 5px;")});
    out.rule(u".map-data td.title {", {centre, title});
    out.rule(u".map-area {", {left, S(u"    margin-left: 30px;"), S(u"    margin-right: auto;"), background(r.EkiTitle.BackColor), border});
    out.rule(u"#header {", {left, S(u"    margin-top: 2px;"), S(u"    margin-left: 30px;"), S(u"    margin-right: auto;"),
                            S(u"    padding: 0px;"), S(u"    width: 910px;")});
    out.rule(u"#header td {", {S(u"    padding: 5px;")});
    // Combines the page background with the text colour of the title pair, not that pair's own
    // background.
    out.rule(u"#header td.link {", {S(u"    width: 910px;"), border, centre, background(st.bc), color(r.EkiTitle.FontColor)});
    out.rule(u"#header td.title {", {S(u"    width: 910px;"), centre});
    out.rule(u"#header td.update-block {", {S(u"    text-align: right;")});
    // Adds an empty line to the sheet and has no effect on the styles.
    out.line();
    out.rule(u".count {", {S(u"    color: #ff0000;"), S(u"    font-weight: bold;")});
    out.rule(u"#prepare {", {S(u"    background-color: #000000;"), S(u"    width: 600px;"), S(u"    height: 500px;"),
                             S(u"    font-size: 24px;"), centre, S(u"    font-weight: bold;"), S(u"    color: #ffffff;")});
    out.rule(u".map-tab {", {S(u"    width: 920px;"), left, S(u"    margin-top: 5px;"), S(u"    margin-left: 30px;"),
                             S(u"    margin-right: auto;")});
    out.rule(u"#information {", {S(u"    width: 620px;"), S(u"    height: 32px;"), left, color(st.Title), S(u"    margin-top: 5px;")});
    out.rule(u".icon-descript {", {S(u"    width: 920px;"), left, S(u"    margin-top: 5px;"), S(u"    margin-left: 30px;"),
                                   S(u"    margin-right: auto;")});
    out.rule(u"#icon-description {", {color(st.Title), family, S(u"    font-weight: normal;")});
    // The offset of 663px lies just past 650px, the sum of the 30px left margin of .map-area and
    // the 620px width of #map. If either changes, this value and that of #local_list need to
    // follow.
    out.rule(u"#tab {", {left, S(u"    position: absolute;"), S(u"    left:663px;")});
    // Occupies the same position as #tab and starts hidden, so the two do not overlap until a page
    // changes its display value.
    out.rule(u"#local_list {", {S(u"    position: absolute;"), S(u"    left:663px;"), S(u"    display: none;")});
    out.rule(u"#add-tag {", {S(u"    width: 910px;"), centre, S(u"    margin-left: 30px;"), S(u"    margin-right: auto;"), color(st.Title)});
}

} // namespace StyleRules
