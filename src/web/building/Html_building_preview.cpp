// The design previews of the building pages: one list page and one detail page written
// from the sample tables PrevWork_棟マスタ, PrevWork_棟物件 and PrevWork_物件 with the
// templates and settings as they stand in the settings window.
#include "web/building/HtmlBuilding.h"
#include "web/building/TouWork.h"

#include <QDir>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/MapSetting.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_display.h"
#include "fixedkey/cFixedKey.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/maps/HtmlMaps.h"
#include "web/preview/PreviewFiles.h"

namespace Html {

namespace {

using namespace TouWork;
using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

const QString kCrLf = QStringLiteral("\r\n");
const QString kDummyLink = QStringLiteral("option/PreviewDummy.png");

QString dummyFile() { return AppFolder() + QStringLiteral("Html\\option\\PreviewDummy.png"); }

// The sample building of the list preview: published, with a published property.
QString sampleBuildingsSql() {
    QString s = QStringLiteral("SELECT PrevWork_棟マスタ.* FROM PrevWork_棟マスタ ");
    // Both branches leave the EXISTS parenthesis open; the text added after them ties the subquery
    // to the outer building and closes it. With ToukaiinAdd at 1, option 2 properties count as
    // well as option 0; otherwise option 0 alone does. The subquery's conditions on PrevWork_物件
    // drop rows the LEFT JOIN could not match, so a building without a published property is not
    // found.
    s += HpGeneralSetting.ToukaiinAdd == 1
             ? QStringLiteral(" WHERE EXISTS (SELECT PrevWork_棟物件.棟番号 FROM PrevWork_棟物件  LEFT JOIN PrevWork_物件 ON "
                              "PrevWork_棟物件.物件番号 = PrevWork_物件.物件番号 WHERE PrevWork_物件.HP公開 = TRUE AND "
                              "(PrevWork_物件.公開オプション = 0 OR PrevWork_物件.公開オプション = 2)")
             : QStringLiteral(" WHERE EXISTS (SELECT PrevWork_棟物件.棟番号 FROM PrevWork_棟物件 LEFT JOIN PrevWork_物件 ON "
                              "PrevWork_棟物件.物件番号 = PrevWork_物件.物件番号 WHERE PrevWork_物件.HP公開 = TRUE AND "
                              "PrevWork_物件.公開オプション = 0 ");
    s += QStringLiteral(" AND PrevWork_棟マスタ.棟番号 = PrevWork_棟物件.棟番号)");
    s += QStringLiteral(" AND PrevWork_棟マスタ.HP公開 = TRUE ");
    return s;
}

// The member properties of the sample building, with position and cost columns.
QString samplePropertiesSql(qint64 touNo) {
    QString s = QStringLiteral("SELECT PrevWork_物件.*, 緯度経度マスタ.*,");
    // arg() fills each %1 in the piece, so n = 1 gives Q_取扱物件諸費用1.諸費用名1 and Q_取扱物件諸費用1.諸費用額1. The
    // comma is left off at n = 4 because FROM follows directly.
    for (int n = 1; n <= 4; ++n)
        s += QStringLiteral(" Q_取扱物件諸費用%1.諸費用名%1, Q_取扱物件諸費用%1.諸費用額%1").arg(n) + (n < 4 ? QStringLiteral(",") : QString());
    // The six opening parentheses match the six joins: two are closed in this text and four by the
    // loop below. A change in the number of cost columns must change the parentheses and both
    // loops together.
    s += QStringLiteral(" FROM ((((((PrevWork_棟物件 LEFT OUTER JOIN PrevWork_物件 ON PrevWork_物件.物件番号 = PrevWork_棟物件.物件番号) "
                        " LEFT OUTER JOIN 緯度経度マスタ ON 緯度経度マスタ.物件ID = PrevWork_物件.物件番号) ");
    for (int n = 1; n <= 4; ++n)
        s += QStringLiteral(" LEFT OUTER JOIN Q_取扱物件諸費用%1 ON  PrevWork_物件.物件番号 = Q_取扱物件諸費用%1.諸費用物件番号%1) ").arg(n);
    s += QStringLiteral(" WHERE PrevWork_棟物件.棟番号=") + QString::number(touNo);
    s += HpGeneralSetting.ToukaiinAdd == 1
             ? QStringLiteral(" AND PrevWork_物件.HP公開 = TRUE AND (PrevWork_物件.公開オプション = 0 OR PrevWork_物件.公開オプション = 2) ")
             : QStringLiteral(" AND PrevWork_物件.HP公開 = TRUE AND PrevWork_物件.公開オプション = 0 ");
    return s;
}

// The picture a preview shows: the editor's picked file when set, else the published one.
QString pictureOr(const QString& picked, const QString& published) { return picked.isEmpty() ? published : picked; }

// Builds the link cell from the row's 物件分類: 2 shows a picture with no link, 1 shows a linked
// picture, and other values show the linked descript.gif. A row whose 公開オプション is not 0 also gets
// the lock picture. Links go to "#", since the preview has no property page to open. The
// "../../option/" paths count from Html\g\syousai, where the detail preview is written.
QString previewLinkCell(const ldb::Recordset& row, const HpPageSetting& s, std::int16_t kind, const TouPreviewPictures& pics) {
    const qint64 number = row[u"物件番号"].toLong();
    const qint64 status = row[u"物件分類"].toLong();
    const bool member = row[u"公開オプション"].toLong() != 0;
    const QString prefix = GetKindPrefix(0, kind);
    QString title;
    if (status == 2)
        title = QStringLiteral("御成約頂きました。");
    else
        title = (ConfigSetting.BCodeMode == 0 ? QStringLiteral("物件番号：") + mShellKt::AddBukkenNoText(QString::number(number))
                                              : QStringLiteral("物件コード:") + row[u"物件コード"].text())
                + QStringLiteral("の詳細ページへ");
    const QString lock =
        QStringLiteral("<br><img src=\"../../option/lock.gif\" alt=\"会員専用物件\" title=\"この物件は会員様専用です。\">");
    QString cell;
    if (status == 2) {
        // A picture picked in the editor is used as given. Without one, the name is put together
        // from the kind prefix, "touseiyaku" and the saved extension, so the extension setting has
        // to match the file in the option folder.
        const QString c = pictureOr(pics.seiyaku, QStringLiteral("../../option/") + prefix + QStringLiteral("touseiyaku") + s.TouSeiyakuExt);
        cell = QStringLiteral("<img src=\"") + HtmlAttr(c) + QStringLiteral("\" alt = \"") + HtmlAttr(title)
               + (member ? QStringLiteral("\">") + lock : QStringLiteral("\" >"));
    } else {
        const QString icon =
            status == 1 ? pictureOr(pics.shoudan, QStringLiteral("../../option/") + prefix + QStringLiteral("toushoudan") + s.TouShoudanExt)
                        : QStringLiteral("../../option/descript.gif");
        cell = QStringLiteral("<a href=\"#\" target=\"_blank\" title=\"") + HtmlAttr(title) + QStringLiteral("\"><img src=\"")
               + HtmlAttr(icon) + QStringLiteral("\"></a>") + (member ? lock : QString());
    }
    return cell + kCrLf;
}

// Tells whether a row tag can be rendered: a column of the sorted query, a computed key or one of
// three fixed names. For other keys the caller leaves the tag in the row, and it then passes
// through the page-wide replacements made after the table is inserted.
bool isPreviewRowKey(const QString& key, const QStringList& columns) {
    if (columns.contains(key) || isRowComputedKey(key))
        return true;
    return key == u"Symbol" || key == u"Number" || key == u"Price";
}

QString previewMap(std::int16_t mapInUse) {
    // This script, with empty initialize and GUnload functions, stands when no map is drawn, so
    // page code that calls them still finds them. It is replaced as a whole when both the map
    // service and the detail map are on; street view and route then pick one of four map builders.
    QString map = QStringList{QStringLiteral("        <script type=\"text/javascript\">"), QStringLiteral("        //<![CDATA["),
                              QStringLiteral("        function initialize() { }"), QStringLiteral("        function GUnload() { }"),
                              QStringLiteral("        //]]>"), QStringLiteral("        </script>")}
                      .join(kCrLf);
    if (mapInUse > 0 && HpGeneralSetting.ShowDetailsMap > 0) {
        const bool street = HpGeneralSetting.ShowStreetView > 0;
        const bool route = HpGeneralSetting.ShowRoute > 0;
        if (street)
            map = route ? MakeMapStreetViewRoute(0, false, true, true) : MakeMapStreetView(0, false, true, true);
        else
            map = route ? MakeMapRoute(0, false, true, true) : MakeMapNormal(0, false, true, true);
    }
    return map;
}

// The member property table of the sample building; map receives the map text once a
// row that is not a 部屋止 row is rendered.
QString previewPropertyTable(ldb::Database& db, qint64 touNo, const HpPageSetting& s, std::int16_t kind,
                             const TouKindKeys& keys, const QString& headerRow, const QString& valueRow,
                             const QString& heyadomeRow, const TouPreviewPictures& pics, std::int16_t mapInUse, QString& map) {
    QStringList columns;
    // The query is put in parentheses because it is passed on as a source to select from. The call
    // also fills columns, which isPreviewRowKey needs below, so it has to come before the row
    // loop.
    ldb::Recordset rows = sortedWorkRows(db, u'(' + samplePropertiesSql(touNo) + u')', keys, columns);
    const RunRowScope rowScope(rows);
    // With no rows the result is empty and map stays untouched. The caller takes the empty text as
    // the sign to drop the heading above the table too.
    if (rows.eof())
        return QString();
    QString body;
    QString held;
    bool mapDone = false;
    for (; !rows.eof(); rows.moveNext()) {
        const std::int32_t number = std::int32_t(rows[u"物件番号"].toLong());
        // Rows with 物件分類 3 are left out when includeHeyadome is 0. Otherwise they use their own
        // row template and are collected in held, which goes after body. Rows of 物件分類 3, 0, 3
        // therefore come out as the second, the first and the third.
        if (rows[u"物件分類"].toLong() == 3) {
            if (keys.includeHeyadome == 0)
                continue;
            QString row = heyadomeRow;
            for (const QString& tag : GetTemplateTags(row))
                if (row.contains(tag))
                    row.replace(tag, GetPreviewFieldHtml(number, keyOf(tag), 0, QString(), 0, -1));
            held += row;
            continue;
        }
        const bool member = rows[u"公開オプション"].toLong() != 0;
        QString row = valueRow;
        for (const QString& tag : GetTemplateTags(row)) {
            if (row.contains(tag)) {
                const QString key = keyOf(tag);
                // The link key is tested first so that a member row still gets its cell with the
                // lock. In such a row the number and the code are the other values shown, and the
                // remaining tags become a blank cell, even those whose key is unknown.
                if (key == u"物件詳細リンク")
                    row.replace(tag, previewLinkCell(rows, s, kind, pics));
                else if (member)
                    row.replace(tag, key == u"物件番号" || key == u"物件コード" ? GetPreviewFieldHtml(number, key, 0, QString(), 0, -1)
                                                                          : QStringLiteral("&nbsp;"));
                else if (isPreviewRowKey(key, columns))
                    row.replace(tag, GetPreviewFieldHtml(number, key, 0, QString(), 0, -1));
            }
            // The map is built once, at the first tag of the first ordinary row, and is the same
            // for the whole page. Being inside the tag loop, it is not built for a row template
            // without tags.
            if (!mapDone) {
                map = previewMap(mapInUse);
                mapDone = true;
            }
        }
        body += row;
    }
    return QStringLiteral("<div id=\"otherarticle-box\">") + kCrLf + QStringLiteral("      <div class=\"otherarticle-block\">") + kCrLf
           + QStringLiteral("              <table cellpadding=\"5\" cellspacing=\"0\" class=\"otherarticle-table\" style=\"width: 100%;\">")
           + kCrLf + headerRow + body + held + QStringLiteral("        </table>") + kCrLf + QStringLiteral("      </div></div>") + kCrLf;
}

// Empty editor text means "use the saved template", so an emptied field cannot be previewed as an
// empty part. LoadTouTemplates must have run first, because TouTemplate answers from the texts it
// loaded.
QString orSaved(const QString& text, TouPart part, std::int16_t kind) { return text.isEmpty() ? TouTemplate(part, kind) : text; }

// Gives 0 when the chosen map type has no map service, whatever UseGoogleMap says. previewMap
// reads 0 as "no map" and keeps its empty script.
std::int16_t mapInUseNow() {
    const QString& area = MapSetting.Area;
    const bool product = MapTypeWithMapService(area);
    return product ? HpGeneralSetting.UseGoogleMap : 0;
}

} // namespace

QString PreviewTouListPath() {
    return AppEnv::appPath(QStringLiteral("Html\\") + HtmlPreview::ProcessPageName(QStringLiteral("PreviewTouList")));
}

// The folder depth matters: the detail page reaches its pictures and scripts through
// "../../option/", which from here leads to Html\option.
QString PreviewTouShousaiPath() {
    return AppEnv::appPath(QStringLiteral("Html\\g\\syousai\\") + HtmlPreview::ProcessPageName(QStringLiteral("PreviewTouShousai")));
}

// Sets up the run state, loads sheets and templates, then writes header, kana index, one kana
// section and footer in page order. The texts and settings follow kind, while the run itself
// follows dataKind. The state is set before the first text is made, since the helpers called later
// take the run's values from Run() and not from parameters.
QString MakePreviewTouList(const QString& headerText, const QString& footerText, const QString& itemText, std::int16_t kind,
                           std::int16_t member, std::int16_t dataKind, const QString& nextUpdate, std::int16_t onlyChanged) {
    PreviewRunScope scope;
    RunState& r = Run();
    r.RunKind = dataKind;
    // Only -1, the Visual Basic True, selects the member page; 1 counts as not a member, like 0.
    r.MemberRun = member == -1;
    r.RunAudience = member == -1 ? 1 : 0;
    r.NextUpdateText = nextUpdate;
    // Kept outside the run state as well, because the detail preview starts a new run and takes
    // its next update text from here.
    listNextUpdate() = nextUpdate;
    r.UpdatedOnly = onlyChanged != 0;
    r.MemberListPrefix.clear();
    r.BuildingPageRun = true;
    ldb::Database& db = RunDatabase();
    FixedKeys().setKeepUnknownBuildingKeys(true);  // a mistyped key shows in the preview
    // The page's sheets are the preview's own, from the settings on screen.
    HtmlPreview::MakePreviewSheets();
    LoadTouTemplates();

    const TouListSettings s = listSettings(kindRecord(kind, r.RunAudience), kind);
    const QString path = PreviewTouListPath();
    HtmlPreview::AddPreviewFile(path);
    PageWriter page(path);
    page.writeLine(listHeader(orSaved(headerText, TouPart::ListHeader, kind), kind, s, true));
    page.writeLine(QStringLiteral("<div id=\"contents\">"));
    page.writeLine(MakeTouKanaIndex());
    page.writeLine(QStringLiteral("    　<div id=\"area-box\">"));
    ldb::Recordset rs = db.openRecordset(sampleBuildingsSql(), ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
    // The first matching building alone is used, even when the query finds more. With none, an
    // empty line takes the place of the section and the page still gets its footer.
    if (!rs.eof()) {
        QString box = ReplaceTouFieldTags(orSaved(itemText, TouPart::BuildingBox, kind), rs, true);
        // A field without a value would leave an empty dd element, so a non-breaking space is put
        // in to keep its line.
        box.replace(QStringLiteral("<dd></dd>"), QStringLiteral("<dd>&nbsp;</dd>"));
        TouKanaEntries entries;
        // The same box is entered three times so that the spacing between buildings can be seen
        // from a single sample.
        for (int i = 0; i < 3; ++i)
            entries.add(QStringLiteral("XXXXXXXXXXXX"), QStringLiteral("#"), kDummyLink, dummyFile(), box);
        // The section is chosen by the building's reading, which is taken from the recordset here,
        // so rs can be closed only after this call.
        page.writeLine(MakeTouKanaSection(GetKanaRow(rs[u"棟物件名フリガナ"].value()), entries, s.pageTarget));
    } else {
        page.writeLine();
    }
    rs.close();
    page.writeLine(listFooter(orSaved(footerText, TouPart::ListFooter, kind), s, true));
    page.close();
    // This step gets only the path and so works on the written file, which is why the page is
    // closed first. The detail preview instead passes its text through PreviewSheetLinks before
    // writing.
    HtmlPreview::LinkPreviewSheets(path);
    return path;
}

// Prepares the run for the detail page and passes sample building 1 on. MakePreviewTouDetailHtml
// takes the kind, map setting, edition word setting and next update text from Run(), so they must
// be set before the call. LoadTouTemplates is needed too, for the parts whose text arrives empty.
QString MakePreviewTouDat(std::int16_t kind, const QString& detailText, const QString& listHeaderText,
                          const QString& listRowText, const QString& heyadomeRowText, const TouPreviewPictures& pictures) {
    PreviewRunScope scope;
    RunState& r = Run();
    r.RunKind = kind;
    r.NextUpdateText = listNextUpdate();
    // The page's sheets are the preview's own, from the settings on screen.
    HtmlPreview::MakePreviewSheets();
    r.MapInUse = mapInUseNow();
    r.BuildingPageRun = true;
    LoadTouTemplates();
    r.NoEditionWord = HpGeneralSetting.DeleteEditionName;
    ldb::Recordset building = RunDatabase().openRecordset(QStringLiteral("SELECT * FROM PrevWork_棟マスタ WHERE 棟番号=1"),
                                                          ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
    const HpPageSetting& settings = kindRecord(kind, 0);
    const QString path =
        MakePreviewTouDetailHtml(settings, building, detailText, listHeaderText, listRowText, heyadomeRowText, pictures);
    building.close();
    return path;
}

// Fills the detail template in memory and writes it at the end. The page's own placeholders are
// replaced first, with the property table among them; the license and building keys come last and
// so also reach tags left inside the table rows.
QString MakePreviewTouDetailHtml(const HpPageSetting& s, const ldb::Recordset& b, const QString& detailText,
                                 const QString& listHeaderText, const QString& listRowText, const QString& heyadomeRowText,
                                 const TouPreviewPictures& pics) {
    RunState& r = Run();
    const std::int16_t kind = r.RunKind;
    if (b.eof())  // no sample building 1: nothing is written, an older preview stays
        throw VbError(3021, VbError::describe(3021) + QStringLiteral(" (PrevWork_棟マスタ 棟番号 1)"),
                      QStringLiteral("Html.MakePreviewTouDetailHtml"));
    const qint64 touNo = b[u"棟番号"].toLong();
    const QString number = QString::number(touNo);
    const TouKindKeys keys = kindKeys(s, kind);
    // The fixed keys are released before the keep-unknown setting is made for this page, and again
    // by the guard on every way out, including an exception from a query or the writer.
    ReleaseFixedKeys();
    struct Release {
        ~Release() { ReleaseFixedKeys(); }
    } release;
    FixedKeys().setKeepUnknownBuildingKeys(true);  // a mistyped key shows in the preview

    const QString name = b[u"棟物件名"].text();
    const QString type = b[u"タイプ"].text();
    const QString typeName = type.trimmed().isEmpty() ? QString() : SysLib::ExpandTypeName(type);
    const QString line = b[u"沿線"].text();
    const QString station = b[u"駅名"].text();
    const QString address = b[u"住所1"].text();
    const bool edition = r.NoEditionWord == 0;
    const QString company = ConfigSetting.Company;

    // The name is shown as XXXXX and the station is added only if it differs from the line. With
    // name, type T (expanded to E), line L, station S and address A this gives
    // "XXXXX,E,XXXXX沿線,XXXXXX駅,S,A,不動産,賃貸"; the last word goes when the edition word is switched
    // off.
    QString w = name.isEmpty() ? QString() : QStringLiteral("XXXXX");
    if (!type.isEmpty())
        w += (w.isEmpty() ? QString() : QStringLiteral(",")) + SysLib::ExpandTypeName(type);
    w += QStringLiteral(",XXXXX沿線,XXXXXX駅");
    if (station != line && !station.isEmpty())
        w += u',' + station;
    if (!address.isEmpty())
        w += u',' + address;
    w += QStringLiteral(",不動産") + (edition ? QStringLiteral(",賃貸") : QString());
    // Line L and station S give "L S"; equal values give the name once, and two empty ones give an
    // empty text. The description and the title test for that empty text, so that no particle or
    // bar is left standing alone.
    const QString place = (line + (station != line ? u' ' + station : QString())).trimmed();
    QString d = place.isEmpty() ? QString() : place + QStringLiteral("の");
    if (kind == 2)
        d += SysLib::ExpandTypeName(type) + QStringLiteral("駐車場情報をご紹介。");
    else
        d += (edition ? QStringLiteral("賃貸") : QString()) + QStringLiteral("物件情報をご紹介。");
    if (!place.isEmpty())
        d += place + QStringLiteral("周辺の");
    d += typeName + QStringLiteral("不動産物件情報は") + company + QStringLiteral("にお任せください。");
    const qint64 buildingKind = b[u"種別"].toLong();
    // The picture prefix comes from the building's own 種別, whereas templates and settings follow
    // the run's kind. A picked header picture overrides both the prefix and the extension.
    const QString header =
        pics.header.isEmpty()
            ? QStringLiteral("<img src=\"../../option/") + QString::fromUtf16(kindPrefix(std::int16_t(buildingKind)))
                  + QStringLiteral("touheader") + HtmlAttr(s.strTouHeadExt.isEmpty() ? QStringLiteral(".gif") : s.strTouHeadExt)
                  + QStringLiteral("\">")
            : QStringLiteral("<img src=\"") + HtmlAttr(pics.header) + QStringLiteral("\">");

    QString p = orSaved(detailText, TouPart::Detail, kind);
    // These replacements match the placeholder exactly, with one space inside each bracket pair
    // and the same letter case. Keywords and description are escaped as attribute values, while
    // the header and the tracking text are inserted as markup.
    p.replace(QStringLiteral("[[ %詳細ページタイトル% ]]"), header);
    p.replace(QStringLiteral("[[ %KeyWords% ]]"), HtmlAttr(w));
    p.replace(QStringLiteral("[[ %Description% ]]"), HtmlAttr(d));
    p.replace(QStringLiteral("[[ %棟詳細スマートフォンリンク% ]]"), QString());
    p.replace(QStringLiteral("[[ %GoogleAnalytics% ]]"), HpGeneralSetting.GoogleAnalyticsTracking);

    QString map;
    // Besides returning the table, the call fills map, so it must run before the %GoogleMap%
    // placeholder is replaced further down.
    const QString table = previewPropertyTable(RunDatabase(), touNo, s, kind, keys, orSaved(listHeaderText, TouPart::ListItem, kind),
                                               orSaved(listRowText, TouPart::ListValue, kind),
                                               orSaved(heyadomeRowText, TouPart::HeyadomeValue, kind), pics, r.MapInUse, map);
    p.replace(QStringLiteral("[[ %棟物件一覧インデックス% ]]"),
              table.isEmpty() ? QString() : QStringLiteral("<div class=\"headline-out\"><h2 class=\"headline-in\">物件詳細ページ</h2></div>"));
    p.replace(QStringLiteral("[[ %棟物件一覧% ]]"), table);
    // The script for the update date is linked only when no next update text was given.
    p.replace(QStringLiteral("[[ %次回更新予定日javafile% ]]"),
              r.NextUpdateText.isEmpty()
                  ? QStringLiteral("<script type=\"text/javascript\" src=\"../../option/koushinyotei.js\"></script>")
                  : QString());
    // For building 1 without a name, with type text T, place "L S", company C and the edition word
    // on, the title is "賃貸|No.1 T L S|C". An empty place takes its bar with it.
    const QString title = (edition ? QStringLiteral("賃貸|") : QString()) + (name.isEmpty() ? QStringLiteral("No.") + number : name)
                          + u' ' + typeName + u' ' + (place.isEmpty() ? QString() : place + u'|') + company;
    p.replace(QStringLiteral("[[ %Title% ]]"), HtmlText(title));
    p.replace(QStringLiteral("[[ %更新日% ]]"), UpDateWriteCT());
    p.replace(QStringLiteral("[[ %問い合わせ% ]]"), QStringLiteral("<a href=\"#\"  target=\"_self\"></a>"));
    QString crumb = QStringLiteral("    <div id=\"breadcrumb\">[[ %トップページリンク% ]][[ %棟一覧リンク% ]]XXXXX");
    auto link = [](const HpLinkSetting& l) {
        return QStringLiteral("<a href=\"") + HtmlAttr(l.Address) + QStringLiteral("\" title=\"") + HtmlAttr(l.Text)
               + QStringLiteral("\" target=\"") + HtmlAttr(l.Target) + QStringLiteral("\">") + HtmlText(l.Text)
               + QStringLiteral("</a>&nbsp;&gt;&nbsp;");
    };
    crumb.replace(QStringLiteral("[[ %トップページリンク% ]]"), link(keys.top));
    crumb.replace(QStringLiteral("[[ %棟一覧リンク% ]]"), link(keys.list));
    p.replace(QStringLiteral("[[ %ページ履歴リンク% ]]"), crumb);
    // The subject is already percent-encoded and goes in as it stands. The building number is
    // plain text, so "Tou1" is put through EncodeMailText first.
    p.replace(QStringLiteral("[[ %問合せ件名% ]]"), ConfigSetting.BCodeMode == 0 ? QStringLiteral("%95%a8%8c%8f%94%d4%8d%86 ")
                                                                               : QStringLiteral("%95%a8%8c%8f%83%52%81%5b%83%68"));
    p.replace(QStringLiteral("[[ %問合せ物件番号% ]]"), EncodeMailText(QStringLiteral("Tou") + number));
    p.replace(QStringLiteral("[[ %GoogleMap% ]]"), map);

    // One main picture and four thumbnails, all the dummy picture.
    const QString src = QStringLiteral("../../") + kDummyLink;
    std::int32_t h = 0;
    std::int32_t wd = 0;
    // h and wd are filled by the call, height first, and are set to 0 before each use so that no
    // size is carried over from an earlier picture.
    GetPicFitSize(dummyFile(), 255, 316, h, wd);
    p.replace(QStringLiteral("[[ %画像1(棟)% ]]"), QStringLiteral("<p style=\"width: ") + QString::number(wd)
                                                    + QStringLiteral("px;\"><img src=\"") + src + QStringLiteral("\" height=\"")
                                                    + QString::number(h) + QStringLiteral("\" width=\"") + QString::number(wd)
                                                    + QStringLiteral("\" ></p> "));
    QString thumbs;
    for (int i = 0; i < 4; ++i) {
        h = 0;
        wd = 0;
        GetPicFitSize(dummyFile(), 148, 180, h, wd);
        // All four links share the rel group "lightbox[1]" for building 1, which lets the lightbox
        // script treat them as one set of pictures.
        thumbs += QStringLiteral("            <li><a href=\"") + src + QStringLiteral("\" rel=\"lightbox[") + number
                  + QStringLiteral("]\" title=\"\" target=\"_blank\"><p><img src=\"") + src + QStringLiteral("\" height=\"")
                  + QString::number(h) + QStringLiteral("\" width=\"") + QString::number(wd)
                  + QStringLiteral("\"alt=\"写真\" title=\"写真\" /></p></a></li>") + kCrLf;
    }
    p.replace(QStringLiteral("[[ %画像(棟)% ]]"),
              QStringLiteral("<div class=\"tou-otherimgblock\">   <ul class=\"tou-otherimg\">") + thumbs + QStringLiteral("</ul></div>"));
    p.replace(QStringLiteral("[[ %画像インデックス% ]]"),
              QStringLiteral("<div class=\"headline-out\"><h2 class=\"headline-in\">物件写真</h2></div>"));
    QString links;
    for (std::size_t n = 0; n < 2; ++n) {
        // A link needs both a title and an address to appear, yet the address is not written: the
        // preview links to "#". If both entries are skipped, the surrounding block is left out as
        // well.
        if (s.LinkTitle[n].isEmpty() || s.LinkAddress[n].isEmpty())
            continue;
        links += QStringLiteral("        <dl>") + kCrLf + QStringLiteral("          <dt><a href=\"#\" target=\"")
                 + GetLinkTargetName(s.LinkTarget[n]) + QStringLiteral("\" title=\"") + HtmlAttr(s.LinkTitle[n]) + QStringLiteral("\">")
                 + HtmlText(s.LinkTitle[n]) + QStringLiteral("</a><br>") + kCrLf + QStringLiteral("          <dd>")
                 + HtmlText(s.LinkComents[n]) + QStringLiteral("</dd></dt>") + kCrLf + QStringLiteral("        </dl>") + kCrLf;
    }
    p.replace(QStringLiteral("[[ %関連リンク% ]]"),
              links.isEmpty() ? QString() : QStringLiteral("      <div id=\"other_search\">") + kCrLf + links + QStringLiteral("      </div>"));
    p = ReplaceMenkyoTags(p);
    p = ReplaceTouFieldTags(p, b, true);

    // Written whole: an error before the end keeps the older preview.
    const QString path = PreviewTouShousaiPath();
    // The path is built with backslashes, so nativePath converts it before QDir uses it. The
    // folder has to exist before PageWriter opens the page.
    QDir().mkpath(AppEnv::nativePath(AppFolder() + QStringLiteral("Html\\g\\syousai")));
    HtmlPreview::AddPreviewFile(path);
    PageWriter page(path);
    page.writeLine(HtmlPreview::PreviewSheetLinks(p));
    page.close();
    return path;
}

} // namespace Html
