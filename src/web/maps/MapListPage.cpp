// The map companions of a list page: the property map page (name + "-gl.html") and the
// local-information map page (name + "-lc.html"), UTF-8 XHTML with a byte-order mark.
#include <QFileInfo>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_input.h"
#include "fixedkey/cFixedKey.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/maps/HtmlMaps.h"
#include "web/maps/MapRows.h"
#include "web/mWebPages.h"
#include "web/styles/HtmlStyles.h"

namespace Html {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;
using HtmlEscape::JsString;

// Points of 分類ID 0 have their own query, as kQ2 takes its points through a class record of ランクマスタ.
const QString kQ1 = QStringLiteral(
    "SELECT * FROM 緯度経度マスタ WHERE 物件ID=0 AND GoogleMap公開=TRUE AND 分類ID=0 ORDER BY 分類ID ASC");
// The test on ランクマスタ.切替フラグ also drops points without a matching class, since the left join leaves
// that column null for them.
const QString kQ2 = QStringLiteral(
    "SELECT 緯度経度マスタ.*,ランクマスタ.* FROM 緯度経度マスタ LEFT JOIN ランクマスタ ON 緯度経度マスタ.分類ID=ランクマスタ.番号 "
    "WHERE 緯度経度マスタ.物件ID=0 AND 緯度経度マスタ.GoogleMap公開=TRUE AND ランクマスタ.切替フラグ=10 "
    "ORDER BY ランクマスタ.表示順位 ASC");

// The member-side settings of the run's kind. writePage asks them whether the member version of
// the same map page is made before it links there.
const HpPageSetting& memberRecordOfKind() {
    switch (Run().RunKind) {
    case 1: return HpJigyo[1];
    case 2: return HpChusya[1];
    default: return HpKyojyu[1];
    }
}

// File name prefix of the kind's station style sheet; a kind other than 1 or 2 counts as the
// default kind, as in memberRecordOfKind.
QString kindLetter(std::int16_t kind) {
    return kind == 1 ? QStringLiteral("z_") : kind == 2 ? QStringLiteral("p_") : QStringLiteral("k_");
}

// The separator is written only between words, so the first word gets none in front.
void appendWord(QString& target, const QString& word, QChar separator) {
    if (!target.isEmpty())
        target += separator;
    target += word;
}

// Keywords and description of the head (plain texts).
std::pair<QString, QString> keywordsAndDescription() {
    const RunState& r = Run();
    const ConfigSettingType& c = ConfigSetting;
    QString k;
    QString d;
    // Both indices are tested against the tables before use; a run without a line or station
    // simply adds no station name.
    if (r.LineIndex >= 0 && r.StationIndex >= 0 && r.LineIndex < c.Ensen.size()
        && r.StationIndex < c.Ensen[r.LineIndex].Stations.size()) {
        const QString& station = c.Ensen[r.LineIndex].Stations[r.StationIndex].Name;
        appendWord(k, station, u',');
        appendWord(d, station, u' ');
    }
    // The clamp keeps the index inside the three kinds used here, whatever RunKind holds.
    const int kind = std::clamp<int>(r.RunKind, 0, 2);
    const auto& featured = c.Tokusen[std::size_t(kind)].Items;
    // List groups from 5 on stand for the featured lists, so group 5 is item 0 and group 7 is item
    // 2. A group beyond the configured items adds nothing.
    if (r.ListGroup >= 5 && r.ListGroup - 5 < featured.size()) {
        appendWord(k, featured[r.ListGroup - 5].Name, u',');
        appendWord(d, featured[r.ListGroup - 5].Name, u' ');
    }
    const QString title = QString(r.PageTitle).remove(QStringLiteral("物件情報"));
    // The page title steps in only when neither a station nor a featured name was found. It can
    // itself be empty, which is why both texts are tested again below.
    if (k.isEmpty())
        k = title;
    if (d.isEmpty())
        d = title;
    QString keywords = k;
    if (!k.isEmpty()) {
        keywords += QStringLiteral(",不動産");
        if (r.NoEditionWord == 0)
            keywords += kind == 1 ? QStringLiteral(",店舗,事務所") : kind == 2 ? QStringLiteral(",駐車場") : QStringLiteral(",賃貸");
    }
    QString description = d;
    if (!d.isEmpty())
        description += QStringLiteral("物件の");
    // For station 渋谷 and featured item ペット可 in kind 0 with NoEditionWord 0, the keywords are
    // 渋谷,ペット可,不動産,賃貸 and the description starts with 渋谷 ペット可物件の不動産物件情報は. Without any name it
    // starts at 不動産物件情報は.
    description += QStringLiteral("不動産物件情報は") + c.Company + QStringLiteral("にお任せください。");
    return {keywords, description};
}

// The list kinds 1 to 4 have a text of their own. For any other kind the text depends on whether
// the run goes by area or by station, and in a station run on the configured station word and link
// mode.
QString backLinkText(const HpPageSetting& rec, std::int16_t listKind) {
    const HpGeneralSettingType& g = HpGeneralSetting;
    switch (listKind) {
    case 1: return QStringLiteral("新着物件一覧");
    case 2: return QStringLiteral("賃料変更一覧");
    case 3: return g.TokuName;
    case 4: return g.SearchName;
    default: break;
    }
    if (Run().StationRun < 1)
        return rec.AreaIchiran.Text;
    if (ConfigSetting.StationNm.isEmpty())
        return QStringLiteral("帯一覧");
    return rec.StationLinkMode == 0 ? ConfigSetting.StationNm + QStringLiteral("別一覧") : rec.StationLinkName;
}

// Takes plain text for both arguments and escapes it here, so callers must not pass text that is
// already escaped.
QString linkCell(const QString& address, const QString& title) {
    return QStringLiteral("        <td class=\"link\"><a href=\"") + HtmlAttr(address) + QStringLiteral("\" title=\"") + HtmlAttr(title)
           + QStringLiteral("\">") + HtmlText(title) + QStringLiteral("</a></td>");
}

// The picture is 32 by 32 pixels, and its pixel (13,29) is the one placed on the coordinate. The
// address is escaped for the single-quoted script string; the name goes in as it is and must be a
// valid identifier.
QString markerImage(const QString& name, const QString& picture) {
    return QStringLiteral("    var ") + name + QStringLiteral(" = new google.maps.MarkerImage('") + JsString(picture)
           + QStringLiteral("', new google.maps.Size(32,32), new google.maps.Point(0,0), new google.maps.Point(13,29), "
                            "new google.maps.Size(32,32));");
}

// The page being written and what its parts share.
// The map list's column of one property: GetFieldHtml as a detail item (listCell False,
// no station, public audience), with the rent's pictures addressed from this page.
QString mapListCell(std::int32_t number, const QString& caption) {
    RunState& r = Run();
    // The old value is kept rather than assuming false, and it is put back on return and on an
    // exception alike, because RunState is shared with the rest of the run.
    const bool before = r.MapListCells;
    r.MapListCells = true;
    try {
        const QString cell = GetFieldHtml(number, caption, 0, QString(), 0, 0);
        r.MapListCells = before;
        return cell;
    } catch (...) {
        r.MapListCells = before;
        throw;
    }
}

// State shared between the head and the body. GetMapBounds fills the centre, zoom and bounds
// first; markerScript then sets the counts and hands q1 and q2 to the marker calls; the body reads
// them all. The first four members are set by position in MakeGoogleMap, so their order matters.
struct MapPage {
    const HpPageSetting& rec;
    PageWriter& w;
    ldb::Recordset& rows;
    bool local;
    double lat = 0;
    double lng = 0;
    std::int16_t zoom = 0;
    MapBounds latBounds{0, 0};
    MapBounds lngBounds{0, 0};
    std::int32_t properties = 0;   // N
    std::int32_t points = 0;       // L
    // Handed to MakeLocalMarkers with kQ1 and kQ2, and read again for the local list. They stay
    // untouched when no script is written, but points is then 0 and the list is skipped.
    ldb::Recordset q1;
    ldb::Recordset q2;

    // Both stay 0 when GetMapBounds found no property that counts.
    bool centred() const { return lat != 0 && lng != 0; }
    // The local page always has local points; the property page has them only when LocalLinkArea
    // is 0.
    bool localShown() const { return local || rec.LocalLinkArea == 0; }

    void line(QStringView text) { w.writeLine(text); }

    // The properties' detail link block under their window, script-string ready.
    QString linkBlock() const {
        // Works on the current row and on the pictures read last, so the caller must position rows
        // and call ReadBukkenImages for that property first.
        const RunState& r = Run();
        const HpGeneralSettingType& g = HpGeneralSetting;
        const std::int32_t number = std::int32_t(rows[u"物件番号"].toLong());
        const QString title = (ConfigSetting.BCodeMode == 0
                                   ? QStringLiteral("物件番号：") + mShellKt::AddBukkenNoText(rows[u"物件番号"].text())
                                   : QStringLiteral("物件コード:") + rows[u"物件コード"].text())
                              + QStringLiteral("の詳細ページへ");
        const std::int16_t option = std::int16_t(rows[u"公開オプション"].toDouble());
        // A property marked 会員公開 gets level 1 whatever its pictures are. Otherwise a member
        // picture decides the level, and without one it is 0. The level goes into the folder of
        // the detail address.
        const std::int16_t level = rows[u"会員公開"].toBool() ? 1 : HasMemberPicture() ? std::int16_t(Pictures().FoundPictureMemberPublic) : 0;
        const QString folder = GetSyousaiPath(r.MemberRun ? -1 : 0, option, level) + mWebPages::GetPageFolder(number) + u'/';
        // The file name is the number plus an ending chosen by 種別: property 120 becomes
        // 120ssi.html for 種別 0 and 120dat.html for any other.
        const QString detail = folder + QString::number(number)
                               + (rows[u"種別"].toDouble() == 0 ? QStringLiteral("ssi.html") : QStringLiteral("dat.html"));
        const QString kindPrefix = GetKindPrefix(r.MemberRun ? 1 : 0, std::int16_t(rows[u"種別"].toDouble()));
        const QString option_ = HtmlAttr(r.MemberListPrefix) + QStringLiteral("option/");
        // The link text ends by closing the div that html opens below, so a branch that appends
        // link must not close it again.
        const QString link = QStringLiteral("<a href=\"") + HtmlAttr(detail) + QStringLiteral("\" target=\"")
                             + HtmlAttr(rec.DescriptionLinkTarget) + QStringLiteral("\" title=\"") + HtmlAttr(title)
                             + QStringLiteral("\"><img src=\"") + option_ + QStringLiteral("descript.gif\" /></a></div>");
        QString html = QStringLiteral("<br /><div class=\"center-pos\">");
        switch (std::int16_t(rows[u"物件分類"].toDouble())) {
        case 1:
            html += QStringLiteral("<img src=\"") + option_ + HtmlAttr(kindPrefix + QStringLiteral("syodan") + rec.SyodanExt)
                    + QStringLiteral("\" border=\"0\" alt=\"") + HtmlAttr(g.SyodanAlt) + QStringLiteral("\" /><br /><br />") + link;
            break;
        case 2:
            // This class shows its picture without a link to the detail page, so the div is closed
            // here.
            html += QStringLiteral("<img src=\"") + option_ + HtmlAttr(kindPrefix + QStringLiteral("reach") + rec.ReachExt)
                    + QStringLiteral("\" border=\"0\" alt=\"") + HtmlAttr(g.ReachAlt) + QStringLiteral("\" /></div>");
            break;
        default:
            // 通常, and any other class (部屋止 from a saved search): the detail link.
            html += link;
            break;
        }
        // The markup is full of double quotes, and the result goes inside a double-quoted script
        // string in the SetIcon call.
        return MapRows::ScriptText(html);
    }

    // Writes the WindowLoad script and, on the way, sets points and properties. It therefore has
    // to run before the body, which prints both counts and decides by points whether the local
    // list appears.
    void markerScript() {
        const RunState& r = Run();
        const QString root = r.MemberListPrefix;
        line(u"  <script type=\"text/javascript\">");
        line(u"  //<![CDATA[");
        line(u"");
        line(u"  function WindowLoad() {");
        // The icon variables are declared inside WindowLoad, so the marker calls that use them
        // must be written before the function's closing brace. iconObj is the one given to every
        // property marker.
        line(markerImage(QStringLiteral("iconObj"), root + QStringLiteral("option/point.gif")));
        line(u"");
        line(markerImage(QStringLiteral("iconObj1"), root + QStringLiteral("option/point1.gif")));
        line(u"");
        {
            ldb::Recordset icons = RunDatabase().openRecordset(
                QStringLiteral("SELECT 番号 FROM ランクマスタ WHERE 切替フラグ=10 ORDER BY 表示順位 ASC"), ldb::RecordsetKind::ForwardOnly);
            RecordsetCloser closer(icons);
            for (; !icons.eof(); icons.moveNext()) {
                // The icon number is one above the class number, which leaves iconObj1 to the
                // declaration above: class 3 gets iconObj4 and the picture of GetIconFile(4).
                const std::int32_t n = std::int32_t(icons[0].toLong()) + 1;
                // GetIconFile gives a path on this machine; only its file name is kept and placed
                // under the site's option folder.
                line(markerImage(QStringLiteral("iconObj") + QString::number(n),
                                 root + QStringLiteral("option/") + QFileInfo(AppEnv::nativePath(GetIconFile(n))).fileName()));
                line(u"");
            }
        }
        if (localShown()) {
            // The bounds computed earlier are passed along, so GetMapBounds must have run. The
            // first call assigns points and the second adds to it.
            points = MakeLocalMarkers(q1, kQ1, w, latBounds, lngBounds);
            points += MakeLocalMarkers(q2, kQ2, w, latBounds, lngBounds);
        }
        if (!local) {
            const bool memberRun = r.MemberRun;
            const std::int16_t mode = r.MapPagesOn;
            qint64 previous = -1;
            bool first = true;
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                const qint64 number = rows[u"物件番号"].toLong();
                // Only neighbouring rows are compared: numbers 12, 12, 15 give two markers, while
                // 12, 15, 12 would give three. The flag first keeps the starting value of previous
                // from being taken for a real number.
                const bool repeated = !first && number == previous;
                first = false;
                previous = number;
                // The same test as in GetMapBounds and propertyRows, so the bounds, markers and
                // list rows cover the same properties.
                if (repeated || !MapRows::Counts(rows, memberRun))
                    continue;
                ++properties;
                // linkBlock reads the picture state, so this property's pictures must be in place
                // before it is called.
                ReadBukkenImages(std::int32_t(number));
                const QString block = linkBlock();
                QString window = MakeInfoWindowHtml(rows, 0) + block;
                // The inserted quote, comma and quote end one script string and start the next, so
                // SetIcon receives a second window text as its sixth argument. With mode 1 it gets
                // five arguments.
                if (mode != 1)
                    window += QStringLiteral("\",\"") + MakeInfoWindowHtml(rows, -1) + block;
                line(QStringLiteral("      SetIcon(") + QString::number(number) + QStringLiteral(",iconObj,")
                     + QString::number(rows[u"緯度"].toDouble(), 'g', 15) + u','
                     + QString::number(rows[u"経度"].toDouble(), 'g', 15) + QStringLiteral(",\"") + window + QStringLiteral("\");"));
            }
            // propertyRows will read the same recordset later. An empty one, at both ends at once,
            // is left alone.
            if (!rows.bof() || !rows.eof())
                rows.moveFirst();
        }
        line(u"");
        // The local page has no property rows to show, so it switches to the local list on load.
        // The argument 0 is also what the local tab of the property page passes.
        if (local && points >= 1) {
            line(u"      pullDown(0);");
            line(u"");
        }
        line(u"  }");
        line(u"  //]]>");
        line(u"  </script>");
    }

    // Skips rows by the same rule as markerScript, so each marker has one row here. It is called
    // only when a centre exists, which means at least one row counted, so moveFirst has a row to
    // go to.
    void propertyRows(const QString& caption) {
        const RunState& r = Run();
        std::int32_t counter = 0;
        qint64 previous = -1;
        bool first = true;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const qint64 number = rows[u"物件番号"].toLong();
            const bool repeated = !first && number == previous;
            first = false;
            previous = number;
            if (repeated || !MapRows::Counts(rows, r.MemberRun))
                continue;
            // Counts written rows, not rows read, so the odd and even styles keep alternating
            // across skipped ones.
            ++counter;
            const QString s = counter % 2 == 1 ? QStringLiteral("odd") : QStringLiteral("even");
            const QString picture = MakeMapPictureCell(rows);
            const QString shown = ConfigSetting.BCodeMode == 0 ? rows[u"物件番号"].text() : rows[u"物件コード"].text();
            const double rent = rows[u"賃料"].toDouble();
            // The chosen column is rendered as a detail item of the public pages; only the
            // rent's badge and history pictures take this page's prefix (MapListCells).
            line(u"            <tr>");
            line(QStringLiteral("              <td class=\"") + s + QStringLiteral("-center\">")
                 + (picture.isEmpty() ? QStringLiteral("&nbsp;") : picture) + QStringLiteral("</td>"));
            // The id carries the same property number that markerScript passes to SetIcon, which
            // lets the page's script tie a row to its marker. The property's number or code is
            // escaped here, while the column's cell is inserted as markup.
            line(QStringLiteral("              <td class=\"") + s + QStringLiteral("-left\" id=\"marker_link_") + QString::number(number)
                 + QStringLiteral("\"><a href=\"javascript:void(0)\" onclick=\"this.blur()\">") + HtmlText(shown) + QStringLiteral("：")
                 + mapListCell(std::int32_t(number), caption) + QStringLiteral("</a></td>"));
            // A rent of zero or less shows the configured replacement text instead of an amount.
            line(QStringLiteral("              <td class=\"") + s + QStringLiteral("-left\">")
                 + (rent > 0 ? QStringLiteral("￥") + HtmlText(mShellKt::FormatComma(rows[u"賃料"].value(), 2))
                             : HtmlText(ConfigSetting.ChangingChinryo))
                 + QStringLiteral("</td>"));
            line(u"            </tr>");
        }
    }
};

// Writes the page from top to bottom in one pass. The order is more than layout: the marker script
// in the head produces the counts, and the body relies on them.
void writePage(MapPage& m, const QString& pageName, std::int16_t listKind) {
    RunState& r = Run();
    const HpPageSetting& rec = m.rec;
    const HpGeneralSettingType& g = HpGeneralSetting;
    const bool member = r.MemberRun;
    // Escaped once here, so the many places that put root into an attribute must not escape it
    // again.
    const QString root = HtmlAttr(r.MemberListPrefix);
    const QString p = member ? (r.RunKind == 1   ? QStringLiteral("z-kaiin-")
                                : r.RunKind == 2 ? QStringLiteral("p-kaiin-")
                                                 : QStringLiteral("kaiin-"))
                             : (r.RunKind == 1 ? QStringLiteral("z-") : r.RunKind == 2 ? QStringLiteral("p-") : QString());
    cCssFile css;
    css.MemberType = member ? 1 : 0;
    css.DataType = r.RunKind;
    css.PageType = 1;
    const auto [keywords, description] = keywordsAndDescription();
    PageWriter& w = m.w;

    w.writeLine(u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">");
    w.writeLine(u"<html xmlns=\"http://www.w3.org/1999/xhtml\">");
    w.writeLine(u"  <head>");
    w.writeLine(u"  <meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\" />");
    w.writeLine(u"  <meta http-equiv=\"Pragma\" content=\"no-cache\" />");
    w.writeLine(u"  <meta http-equiv=\"Expires\" content=\"0\" />");
    w.writeLine(QStringLiteral("  <meta name=\"keywords\" content=\"") + HtmlAttr(keywords) + QStringLiteral("\" />"));
    w.writeLine(QStringLiteral("  <meta name=\"description\" content=\"") + HtmlAttr(description) + QStringLiteral("\" />"));
    w.writeLine(QStringLiteral("  <link href=\"") + kindLetter(r.RunKind) + (member ? QStringLiteral("kaiin_") : QString())
                + QStringLiteral("station.css\" rel=\"stylesheet\" type=\"text/css\" />"));
    if (rec.AddTagCssC == 1)
        w.writeLine(QStringLiteral("  <link href=\"") + HtmlAttr(css.GetCssFileName(false)) + QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\" />"));
    w.writeLine(QStringLiteral("  <link href=\"") + root + QStringLiteral("option/") + p + QStringLiteral("mtv.css\" rel=\"stylesheet\" type=\"text/css\" />"));
    w.writeLine(QStringLiteral("  <link rel=\"stylesheet\" href=\"") + root + QStringLiteral("option/css/lightbox.css\" type=\"text/css\" media=\"screen\" />"));
    w.writeLine(QStringLiteral("  <script src=\"") + root + QStringLiteral("option/js/prototype.lite.js\" type=\"text/javascript\"></script>"));
    w.writeLine(QStringLiteral("  <script src=\"") + root + QStringLiteral("option/js/moo.fx.js\" type=\"text/javascript\"></script>"));
    w.writeLine(QStringLiteral("  <script src=\"") + root + QStringLiteral("option/js/litebox-1.0") + (member ? QStringLiteral("-kaiin") : QString())
                + QStringLiteral(".js\" type=\"text/javascript\"></script>"));
    w.writeLine(QStringLiteral("  <title>") + HtmlText(r.PageTitle) + QStringLiteral("</title>"));
    w.writeLine(QStringLiteral("  <script type=\"text/javascript\" src=\"") + root + QStringLiteral("option/gmap.js\"></script>"));
    if (r.NextUpdateText.isEmpty())
        w.writeLine(QStringLiteral("  <script type=\"text/javascript\" src=\"") + root + QStringLiteral("option/koushinyotei.js\"></script>"));
    w.writeLine(QStringLiteral("  ") + MapApiScriptLine());
    w.writeLine(QStringLiteral("  <script type=\"text/javascript\" src=\"") + root + QStringLiteral("option/js/gmap_list.js\"></script>"));
    // The property page needs a centre and a shown list; the local page needs a local point within
    // the bounds. The arguments run from lower to upper edge, so index 1 comes before index 0.
    // Without the script both counts stay 0.
    const bool script = (m.centred() && r.ListShown && !m.local)
                        || (m.local && ExistsLocalPointInBounds(m.latBounds[1], m.latBounds[0], m.lngBounds[1], m.lngBounds[0]));
    if (script)
        m.markerScript();
    // Written as it stands, without escaping, because the setting holds markup of its own.
    if (!g.GoogleAnalyticsTracking.isEmpty())
        w.write(g.GoogleAnalyticsTracking);
    w.writeLine(u"  </head>");

    // The same precision as the markers' coordinates. For a single property the centre is the
    // property itself, so one at 35.6895 and 139.691706 starts initialize with
    // 35.6895,139.691706,17.
    const auto plain = [](double v) { return QString::number(v, 'g', 15); };
    w.writeLine(QStringLiteral("  <body onload=\"initialize(") + plain(m.lat) + u',' + plain(m.lng) + u',' + QString::number(m.zoom) + u','
                + QString::number(g.AddOverView) + QStringLiteral(");WindowLoad();initLightbox()\">"));
    w.writeLine(u"    <table id=\"header\">");
    w.writeLine(u"      <tr>");
    UpDateWrite(w, true);
    w.writeLine(u"      </tr>");
    w.writeLine(u"    </table>");
    // The last two strings open a table and a row that stay open while the link cells are written;
    // they are closed after the top page link.
    for (const QString& s : {QStringLiteral("    <table id=\"header\">"), QStringLiteral("      <tr>"), QStringLiteral("        <td class=\"title\">"),
                             QStringLiteral("          <h1>") + HtmlText(r.PageTitle) + QStringLiteral("</h1>"), QStringLiteral("        </td>"),
                             QStringLiteral("      </tr>"), QStringLiteral("    </table>"), QStringLiteral("    <table id=\"header\">"),
                             QStringLiteral("      <tr>")})
        w.writeLine(s);
    const QString back = backLinkText(rec, listKind);
    // With SearchCgi set, the list is reached through the script's address rather than as a page
    // file.
    w.writeLine(linkCell(rec.SearchCgi != 0 ? ScriptListHref(r.CgiListUrl, pageName) : PageHref(pageName), back));
    // PicMake is a set of bits: 1 for the l page, 2 for the p page, 4 for the property map and 8
    // for the local map. With 13 (8+4+1) the property map links to the l page and the local map.
    if (rec.PicMake & 1)
        w.writeLine(linkCell(PageHref(pageName, u"l.html"), rec.LayoutLinkName));
    if (rec.PicMake & 2)
        w.writeLine(linkCell(PageHref(pageName, u"p.html"), rec.PictureLinkName));
    // Each map page links only to the other one, never to itself.
    if (m.local && (rec.PicMake & 4))
        w.writeLine(linkCell(PageHref(pageName, u"-gl.html"), rec.MapLinkName));
    if (!m.local && (rec.PicMake & 8))
        w.writeLine(linkCell(PageHref(pageName, u"-lc.html"), rec.LocalLinkName));
    if (g.TopPageLink == 0) {
        const HpLinkSetting& top = r.StationRun < 1 ? rec.GoTopArea : rec.Top;
        QString address = top.Address;
        // With SearchCgi 1, an address that is not a full URL is replaced as a whole by the
        // configured site URL.
        if (rec.SearchCgi == 1 && !SysLib::IsUrl(address))
            address = ConfigSetting.URL;
        w.writeLine(QStringLiteral("        <td class=\"link\"><a href=\"") + HtmlAttr(address) + QStringLiteral("\" target=\"") + HtmlAttr(top.Target)
                    + QStringLiteral("\" title=\"") + HtmlAttr(top.Text) + QStringLiteral("\">") + HtmlText(top.Text) + QStringLiteral("</a></td>"));
    }
    w.writeLine(u"      </tr>");
    w.writeLine(u"    </table>");

    const QString gl = m.local ? QStringLiteral("-lc") : QStringLiteral("-gl");
    // The registration notice appears only on public pages, and only with both settings at 1.
    if (!member && g.AttestMode == 1 && g.RegStrMode == 1) {
        for (const char16_t* s : {u"    <table id=\"header\">", u"      <tr>", u"        <td class=\"title\">", u"    <div class=\"description\">",
                                  u"      <p>"})
            w.writeLine(QStringView(s));
        for (int i = 0; i < 10; ++i) {
            const QString& text = ConfigSetting.MemberText[std::size_t(i)];
            // Empty entries leave no blank line behind.
            if (!text.isEmpty())
                w.writeLine(QStringLiteral("    ") + MemberTextHtml(text) + QStringLiteral("<br />"));
        }
        w.writeLine(QStringLiteral("      登録はこちらから ⇒ <a href=\"") + HtmlAttr(rec.Touroku.Address) + QStringLiteral("\" target=\"")
                    + HtmlAttr(rec.Touroku.Target) + QStringLiteral("\">こちら</a><br />"));
        w.writeLine(u"      <br />");
        // The link is written only when the member settings have the bit for this same sort of map
        // page, since MakeGoogleMap makes no such page without it.
        if (memberRecordOfKind().PicMake & (m.local ? 8 : 4))
            w.writeLine(QStringLiteral("      既に会員登録がお済の方はこちらから ⇒ <a href=\"") + root + QStringLiteral("kaiin/")
                        + HtmlAttr(PageHref(pageName, QString(gl + QStringLiteral(".html")))) + QStringLiteral("\">クリック</a><br />"));
        for (const char16_t* s : {u"      </p>", u"    </div>", u"        </td>", u"      </tr>", u"    </table>"})
            w.writeLine(QStringView(s));
    }
    // Called with position 0 above the map and 1 below it. When AddTag returns nothing, the
    // surrounding div is left out as well.
    const auto extraTags = [&](std::int16_t position) {
        const QString tags = AddTag(nullptr, 1, r.RunKind, member ? 1 : 0, position, 0);
        if (tags.isEmpty())
            return;
        w.writeLine(u"    <div id=\"add-tag\">");
        w.write(tags);
        w.writeLine(u"    </div>");
    };
    extraTags(0);

    // Member pages lie one folder down, in kaiin, so the shared help files are reached by going up
    // one level.
    const QString help = member ? QStringLiteral("../") : QString();
    w.writeLine(u"    <table cellspacing=\"0\" class=\"map-tab\">");
    w.writeLine(u"      <tr>");
    w.writeLine(QStringLiteral("        <td width=\"100\" valign=\"bottom\"><a href=\"") + help + QStringLiteral("option/googlemap/googlemap.html\"><img src=\"")
                + help + QStringLiteral("option/maphelp.gif\" border=\"0\" alt=\"地図の使い方\" /></a></td>"));
    // Both counts are known by now because markerScript has run. The local page leaves out the
    // property count and says so when there are no points; the property page just omits that part.
    QString info = QStringLiteral("        <td id=\"information\">【");
    if (!m.local)
        info += QStringLiteral("&nbsp;物件情報：&nbsp;<span class=\"count\">") + QString::number(m.properties) + QStringLiteral("件</span>");
    if (m.points >= 1)
        info += QStringLiteral("&nbsp;地域情報：&nbsp;<span class=\"count\">") + QString::number(m.points) + QStringLiteral("件</span>");
    else if (m.local)
        info += QStringLiteral("&nbsp;地域情報の登録はありません。");
    info += QStringLiteral("&nbsp;】");
    if (!m.local)
        info += QStringLiteral("&nbsp;<img src=\"") + root + QStringLiteral("option/point.gif\" align=\"middle\" alt=\"")
                + HtmlAttr(g.BukkenPointExplanatory) + QStringLiteral("\" />&nbsp;") + HtmlText(g.BukkenPointExplanatory);
    w.writeLine(info + QStringLiteral("</td>"));
    // On the property page points can exceed 0 only when LocalLinkArea is 0, as markerScript skips
    // the local markers otherwise.
    if (!m.local && m.points >= 1) {
        QString tab = QStringLiteral("        <td id=\"tab\"><a href=\"javaScript:pullDown(1)\"><img src=\"") + root
                      + QStringLiteral("option/tab_bukken.gif\" alt=\"物件リストに切替\" /></a>");
        if (rec.LocalLinkArea == 0)
            tab += QStringLiteral("<a href=\"javaScript:pullDown(0)\"><img src=\"") + root
                   + QStringLiteral("option/tab_local.gif\" alt=\"地域情報リストに切替\" /></a>");
        w.writeLine(tab + QStringLiteral("</td>"));
    }
    w.writeLine(u"      </tr>");
    w.writeLine(u"    </table>");

    w.writeLine(u"    <table cellspacing=\"0\" class=\"map-area\">");
    w.writeLine(u"      <tr>");
    w.writeLine(u"        <td valign=\"top\">");
    const bool shown = m.centred() && r.ListShown;
    // The local page needs points as well as a centre; otherwise the notice 準備中 takes the map's
    // place.
    if (shown && !(m.local && m.points == 0))
        w.writeLine(u"          <div id=\"map\"></div>");
    else
        w.writeLine(u"          <div id=\"prepare\">準備中</div>");
    w.writeLine(u"        </td>");
    w.writeLine(u"        <td id=\"bukken_list\" valign=\"top\">");
    QString caption = QStringLiteral("物件名");
    if (!m.local) {
        // The setting is used only if the live table really has that column, since the name also
        // goes to GetFieldHtml for each row; otherwise 物件名 remains.
        if (!rec.GoogleMapField.isEmpty()
            && LiveTableHasColumn(rec.GoogleMapField))
            caption = rec.GoogleMapField;
        // The headings stand in a table of their own outside the scrolling box, so they stay in
        // view. Its column widths of 50, 100 and 70 must match those of the list table below to
        // keep the columns aligned.
        for (const QString& s : {QStringLiteral("          <table cellspacing=\"0\" class=\"list-header\">"), QStringLiteral("            <colgroup>"),
                                 QStringLiteral("              <col width=\"50\" /><col width=\"100\" /><col width=\"70\" />"),
                                 QStringLiteral("            </colgroup>"), QStringLiteral("            <thead>"), QStringLiteral("              <tr>"),
                                 QStringLiteral("                <th>画像</th>"), QStringLiteral("                <th>") + HtmlText(caption) + QStringLiteral("</th>"),
                                 QStringLiteral("                <th>賃料</th>"), QStringLiteral("              </tr>"), QStringLiteral("            </thead>"),
                                 QStringLiteral("          </table>")})
            w.writeLine(s);
    }
    // The box and its table are written on the local page too, where they stay without rows.
    w.writeLine(u"          <div id=\"scroll-box\">");
    w.writeLine(u"            <table cellspacing=\"0\" class=\"list-table\">");
    w.writeLine(u"              <col width=\"50\" /><col width=\"100\" /><col width=\"70\" />");
    if (!m.local && shown)
        m.propertyRows(caption);
    w.writeLine(u"            </table>");
    w.writeLine(u"          </div>");
    w.writeLine(u"        </td>");
    if (m.points >= 1 && m.localShown()) {
        for (const char16_t* s : {u"        <td id=\"local_list\" valign=\"top\">", u"          <table cellspacing=\"0\" class=\"list-header\">",
                                  u"            <colgroup>", u"              <col width=\"50\" /><col width=\"170\" />", u"            </colgroup>",
                                  u"          </table>", u"          <div id=\"scroll-box-local\">",
                                  u"            <table cellspacing=\"0\" class=\"list-table\">", u"              <col width=\"50\" /><col width=\"170\" />"})
            w.writeLine(QStringView(s));
        if (shown) {
            // One counter goes through both calls so that the second can carry on from the first.
            // The points with a class are listed before those of class 0, the reverse of the
            // marker order.
            std::int32_t counter = 0;
            MakeLocalList(m.q2, m.latBounds, m.lngBounds, counter, w);
            MakeLocalList(m.q1, m.latBounds, m.lngBounds, counter, w);
        }
        w.writeLine(u"            </table>");
        w.writeLine(u"          </div>");
        w.writeLine(u"        </td>");
    }
    w.writeLine(u"      </tr>");
    // The notice holds the office's markup.
    w.writeLine(QStringLiteral("      <tr><td id=\"attention\" colspan=\"2\">") + g.MapAttension + QStringLiteral("</td></tr>"));
    w.writeLine(u"    </table>");
    // The legend has the same condition as the rows of the local list, so it does not appear
    // without them.
    if (m.points >= 1 && m.localShown() && shown) {
        w.writeLine(u"    <table cellspacing=\"0\" class=\"icon-descript\">");
        w.writeLine(u"      <tr>");
        w.writeLine(QStringLiteral("        <td id=\"icon-description\">") + r.MapLegend + QStringLiteral("</td>"));
        w.writeLine(u"      </tr>");
        w.writeLine(u"    </table>");
    }
    extraTags(1);
    w.writeLine(u"  </body>");
    w.writeLine(u"</html>");
}

// Puts the run's current row back when the page is done.
class CurrentRow {
public:
    // The old row is saved in the initialiser, before the body replaces it. Code that reads
    // Run().Row while the page is written then finds this page's rows.
    explicit CurrentRow(ldb::Recordset& rows) : m_saved(Run().Row) { Run().Row = rows; }
    ~CurrentRow() { Run().Row = m_saved; }
    // A copy would put the saved row back a second time, at a moment of its own.
    CurrentRow(const CurrentRow&) = delete;
    CurrentRow& operator=(const CurrentRow&) = delete;

private:
    ldb::Recordset m_saved;
};

} // namespace

// Makes one of the two map pages, chosen by local, or does nothing when its PicMake bit is off. A
// list without mapped properties still gets a page, with the notice in place of the map.
void MakeGoogleMap(const QString& pagePath, const QString& pageName, ldb::Recordset& rows, bool local, std::int16_t listKind) {
    const HpPageSetting& rec = RunPageSetting();
    if ((rec.PicMake & (local ? 8 : 4)) == 0)
        return;
    try {
        // Declared first and so destroyed last: the run's row is restored after the writer is
        // gone, on success and on an exception alike.
        CurrentRow current(rows);
        PageWriter w;
        MapPage m{rec, w, rows, local};
        // Must precede writePage, which uses the centre for the onload call and the bounds to pick
        // the local points.
        m.zoom = GetMapBounds(rows, m.lat, m.lng, m.latBounds, m.lngBounds);
        ShowRunFileText(pageName + (local ? QStringLiteral("-lc") : QStringLiteral("-gl")) + QStringLiteral(".htmlファイル処理中・・・"));
        // Written whole: the previous page stays until the new one is in place.
        w.open(pagePath, PageWriter::Encoding::Utf8WithBom);
        writePage(m, pageName, listKind);
        // Reached only when the whole page was written; an exception in writePage skips it.
        w.close();
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("MakeGoogleMap"), e);
        // Passed on after the warning, so the caller learns that the page was not made and can
        // stop its own run.
        throw;
    }
}

} // namespace Html
