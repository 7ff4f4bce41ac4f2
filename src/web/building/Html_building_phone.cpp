// The smartphone building pages: the list pages Html\g_bukkenph<k>.html, the detail-page
// run and the detail page Html\g\syousaiph\<棟番号>dat.html with its property list.
#include "web/building/HtmlBuilding.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <vector>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_display.h"
#include "fixedkey/cFixedKey.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/building/TouWork.h"
#include "web/detail/HtmlDetail.h"
#include "web/mWebPages.h"

namespace Html {

namespace {

using namespace TouWork;
using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

// The markup lines end in CR LF whatever the platform, so the text is built with this constant
// rather than with "\n".
const QString kCrLf = QStringLiteral("\r\n");

// Runs the pending Qt events in the middle of a long output run. Both callers read OutputCancel()
// directly afterwards, so a stop request still waiting in the event queue takes effect before the
// next page is begun. Event handlers therefore run inside this call.
void yieldToEvents() { QCoreApplication::processEvents(); }

// Joins the items and ends each one, the last included, with CR LF. A result can be appended to
// another without a separator, and an item that already ends in CR LF leaves an empty line behind
// it.
QString lines(std::initializer_list<QString> items) {
    QString out;
    for (const QString& l : items)
        out += l + kCrLf;
    return out;
}

// ---- list pages ----

struct PhoneListSettings {
    // listTitle is the visible heading and the base of the fallback texts; the other three go to
    // the title and meta elements and may stay empty, in which case writePhoneListPage composes a
    // replacement.
    QString listTitle, title, keyword, description;
};
// Picks the settings group by kind: 1 takes the z_ fields, 2 the p_ fields, and 0 or any other
// value the k_ fields. Only the heading gets its default here, because the other fallbacks need
// the company name and the general keywords.
PhoneListSettings phoneListSettings(const HpPageSetting& s, std::int16_t kind) {
    PhoneListSettings out;
    static const char16_t* const defaults[] = {u"居住用物件一覧", u"事業用物件一覧", u"駐車場物件一覧"};
    switch (kind) {
    case 1: out = {s.z_ToupageTitle, s.z_TouTitle, s.z_ToupageKeyword, s.z_ToupageDescription}; break;
    case 2: out = {s.p_ToupageTitle, s.p_TouTitle, s.p_ToupageKeyword, s.p_ToupageDescription}; break;
    default: out = {s.k_ToupageTitle, s.k_TouTitle, s.k_ToupageKeyword, s.k_ToupageDescription}; break;
    }
    // A heading of blanks counts as missing. The index is held within the three defaults, so kind
    // 1 gives 事業用物件一覧 while kind 5 or -1 falls back to entry 0 instead of reading past the array.
    if (out.listTitle.trimmed().isEmpty())
        out.listTitle = QString::fromUtf16(defaults[kind < 0 || kind > 2 ? 0 : kind]);
    return out;
}

// Builds the item template shared by the boxes of one list page. The [[ %...% ]] tags stay in it
// and are filled for one building at a time in listBox. The closing dl tag at its end belongs to
// the dl that listBox opens, so the two must be changed together.
QString listItemText(std::int16_t k) {
    QString t = lines({QStringLiteral("              <dt>"), QStringLiteral("                住所：[[ %住所1% ]]"),
                       QStringLiteral("              </dt>"), QStringLiteral("              <dt>"),
                       QStringLiteral("                交通：[[ %交通% ]]"), QStringLiteral("              </dt>"),
                       QStringLiteral("              <dt>"),
                       QStringLiteral("                賃料：<span class=\"price\">[[ %賃料(棟)% ]]</span>"),
                       QStringLiteral("              </dt>")});
    t += kCrLf;
    // Kind 2 is the parking list, where a room layout has no meaning, so the 間取 entry is left out.
    if (k != 2)
        t += lines({QStringLiteral("              <dt>"), QStringLiteral("                間取：[[ %間取(棟)% ]]"),
                    QStringLiteral("              </dt>")});
    return t + QStringLiteral("              </dl>") + kCrLf;
}

// The box of one building of a list page.
QString listBox(qint64 touNo, const QString& name, const QString& type, const QString& items) {
    const QString number = QString::number(touNo);
    // The thumbnail is looked up on disk under this path but linked relative to the page: building
    // 12 is checked as Html\g\4\12p4.jpg and written as g/4/12p4.jpg.
    const QString file = AppFolder() + QStringLiteral("Html\\g\\4\\") + number + QStringLiteral("p4.jpg");
    QString out;
    // Two line ends per piece match the spacing of writePhoneListPage, whose own lines are also
    // followed by an empty one.
    auto put = [&out](const QString& text) { out += text + kCrLf + kCrLf; };
    put(QStringLiteral("  <div class=\"bukken_box\">"));
    put(QStringLiteral("    <h2 class=\"header2\"><span class=\"bukken_icon\">") + HtmlText(SysLib::ExpandTypeName(type))
          + QStringLiteral("</span>") + HtmlText(name) + QStringLiteral("</h2>"));
    put(QStringLiteral("           <a href=\"") + HtmlAttr(QStringLiteral("g/syousaiph/") + number + QStringLiteral("dat.html"))
          + QStringLiteral("\" target=\"_blank\" title=\"") + HtmlAttr(name) + QStringLiteral("\">"));
    put(QStringLiteral("      <table>"));
    put(QStringLiteral("        <tbody><tr>"));
    // Without a picture the whole image cell is dropped, not just the img element, so the row then
    // consists of the text cell alone.
    if (QFile::exists(AppEnv::nativePath(file))) {
        std::int32_t h = 0;
        std::int32_t w = 0;
        // The results come back height first, then width; swapping the last two arguments would
        // distort the picture, since both are written into the style below.
        GetPicFitSize(file, 80, 80, h, w);
        put(QStringLiteral("          <td class=\"images\">"));
        put(QStringLiteral("            <img src=\"") + HtmlAttr(QStringLiteral("g/4/") + number + QStringLiteral("p4.jpg"))
              + QStringLiteral("\" alt=\"") + HtmlAttr(name) + QStringLiteral("\" title=\"") + HtmlAttr(name)
              + QStringLiteral("\" style=\"width:") + QString::number(w) + QStringLiteral("px; height:") + QString::number(h)
              + QStringLiteral("px;\" >"));
        put(QStringLiteral("          </td>"));
    }
    put(QStringLiteral("          <td class=\"link_arrow\">"));
    put(QStringLiteral("            <dl>"));
    // The item lines end in CR LF already: written as one line, one empty line follows.
    out += ReplaceTouFieldTags(items, touNo, false) + kCrLf;
    put(QStringLiteral("            </td>"));
    put(QStringLiteral("        </tr>"));
    put(QStringLiteral("      </tbody></table>"));
    put(QStringLiteral("    </a>"));
    put(QStringLiteral("  </div>"));
    return out;
}

// The boxes of the kind's published buildings in reading order.
QString listBoxes(std::int16_t k) {
    // Plain copies of the three columns a box needs, so that building the boxes no longer depends
    // on the recordset's current row.
    struct Entry {
        qint64 number = 0;
        QString name;
        QString type;
    };
    std::vector<Entry> entries;
    {
        // The recordset lives only in this inner block. It is read to the end and closed before
        // the first box is built, so the tag replacement that runs per building does not work
        // while this list is still open.
        ldb::Recordset rs = listedBuildings(k);
        RecordsetCloser closer(rs);
        for (; !rs.eof(); rs.moveNext())
            entries.push_back({rs[u"棟番号"].toLong(), rs[u"棟物件名"].text(), rs[u"タイプ"].text()});
    }
    const QString items = listItemText(k);
    QString out;
    // The callback captures entries and items by reference; both are locals that outlive the loop.
    // It only reads them and finds its building by index, so the text for index i depends on entry
    // i alone. With no entries the result is an empty string and the page gets an empty contents
    // block.
    for (const QString& box : buildingTexts(int(entries.size()), [&entries, &items](int i) {
             const Entry& e = entries[std::size_t(i)];
             return listBox(e.number, e.name, e.type, items);
         }))
        out += box;
    return out;
}

// The list page of kind k, committed whole; false when a stop was asked for (the
// previous page stays).
bool writePhoneListPage(std::int16_t k, int audience) {
    const PhoneListSettings s = phoneListSettings(kindRecord(k, audience), k);
    const QString kindText = QString::number(k);
    ShowRunFileText(QStringLiteral("g_bukkenph") + kindText + QStringLiteral(".html ファイル処理中・・・"));
    // The phone page names the g_bukken page of the same kind as its canonical address:
    // g_bukkenph1.html points to g_bukken1.html. The "ph" is therefore left out on purpose here
    // and must not be added.
    const QString canonical = AddTrailingSlash(HpGeneralSetting.Syousai) + QStringLiteral("g_bukken") + kindText + QStringLiteral(".html");
    const QString company = ConfigSetting.Company;
    // A configured title wins unchanged. Otherwise the heading is used, with the company appended
    // after a comma if there is one: heading 駐車場物件一覧 and company X give "駐車場物件一覧,X", and no
    // company gives the heading without a trailing comma.
    const QString title = !s.title.isEmpty() ? s.title : company.isEmpty() ? s.listTitle : s.listTitle + u',' + company;
    const QString keywords = !s.keyword.isEmpty() ? s.keyword : s.listTitle + u',' + HpGeneralSetting.KeyWord;
    const QString description = !s.description.isEmpty()
                                    ? s.description
                                    : QStringLiteral("不動産物件情報は") + company + QStringLiteral("にお任せ下さい。");
    yieldToEvents();
    // The stop is tested before the PageWriter is created, so a cancelled run has not begun to
    // replace the page. Once writing starts, this function makes no further test of its own.
    if (OutputCancel())
        return false;
    PageWriter page(AppFolder() + QStringLiteral("Html\\g_bukkenph") + kindText + QStringLiteral(".html"));
    auto put = [&page](const QString& text) { page.writeLine(text + kCrLf); };
    put(QStringLiteral("<!DOCTYPE html>"));
    put(QStringLiteral("<html lang=\"ja\">"));
    put(QStringLiteral("<head>"));
    put(QStringLiteral("<meta charset=\"Shift-JIS\">"));
    put(QStringLiteral("<meta http-equiv=\"content-script-type\" content=\"text/javascript\" />"));
    put(QStringLiteral("<title>") + HtmlText(title) + QStringLiteral("</title>"));
    put(QStringLiteral("<meta name=\"keywords\" content=\"") + HtmlAttr(keywords) + QStringLiteral("\"/>"));
    put(QStringLiteral("<meta name=\"description\" content=\"") + HtmlAttr(description) + QStringLiteral("\"/>"));
    put(QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no\">"));
    put(QStringLiteral("<link rel=\"canonical\" href=\"") + HtmlAttr(canonical) + QStringLiteral("\"/>"));
    put(QStringLiteral("<link href=\"g/css/common.css\" rel=\"stylesheet\" type=\"text/css\" media=\"all\" charset=\"Shift-JIS\" />"));
    put(QStringLiteral("<link href=\"g/css/tou_list.css\" rel=\"stylesheet\" type=\"text/css\" media=\"all\" charset=\"Shift-JIS\" />"));
    put(QStringLiteral("</head>"));
    put(QStringLiteral("<body>"));
    put(QStringLiteral("<h1 class=\"header1\">") + HtmlText(s.listTitle) + QStringLiteral("</h1>"));
    put(QStringLiteral("<div id=\"res_navi\">"));
    put(QStringLiteral("</div>"));
    put(QStringLiteral("<div id=\"contents\">"));
    // Written with write() and not put(), because the boxes already carry their line ends and
    // their empty lines.
    page.write(listBoxes(k));
    put(QStringLiteral("</div>"));
    put(QStringLiteral("<div id=\"footer\">"));
    put(QStringLiteral("   <div id=\"info_block\">"));
    put(QStringLiteral("       <div id=\"bottom_company\">"));
    put(QStringLiteral("CopyRight(c) ") + QString::number(Clock::now().date().year()) + u' ' + HtmlText(company)
          + QStringLiteral(" Co.,Ltd All Rights Reserved    </div>"));
    put(QStringLiteral("   </div>"));
    put(QStringLiteral("</div>"));
    put(QStringLiteral("</body>"));
    put(QStringLiteral("</html>"));
    page.close();
    return true;
}

// ---- detail page ----

QString dateText(QDate date) {
    // DateAD chooses between the Western year and the Japanese era: 1 May 2024 reads 2024年5月1日
    // when it is nonzero and 令和6年5月1日 when it is 0. Month and day have no leading zeros.
    return VbFormat::Format(date, HpGeneralSetting.DateAD != 0 ? QStringLiteral("yyyy年M月d日") : QStringLiteral("ggge年M月d日"));
}

// The property list section of the building's page ("" when nothing is selected).
// Leaves the shared row unset.
QString phonePropertySection(const ldb::Recordset& building, const HpPageSetting& s) {
    ldb::Database& db = RunDatabase();
    const qint64 touNo = building[u"棟番号"].toLong();
    // Sort keys and the rule for status 3 come from the kind of the building, while the item
    // template inside the loop follows the kind of each property. The two can differ within one
    // building.
    const TouKindKeys keys = kindKeys(s, std::int16_t(building[u"種別"].toLong()));
    // The work table has to be filled for this building before sortedWorkRows reads it. That call
    // also fills columns, which later decides which tags can be answered from a row.
    fillWorkTable(db, touNo);
    QStringList columns;
    ldb::Recordset rows = sortedWorkRows(db, workTable(), keys, columns);
    // Declared after rows, so it is destroyed first: the shared row is unset while the recordset
    // still exists, on the early return as well as at the end.
    const RunRowScope rowScope(rows);
    if (rows.eof())
        return QString();

    QString out = QStringLiteral("<h3 class=\"header3\">物件詳細ページ</h3>") + kCrLf;
    // Boxes of properties with status 3 are collected apart and appended after the loop. Rows
    // sorted as A (status 3), B (status 0), C (status 3) thus appear on the page as B, A, C.
    QString held;
    for (; !rows.eof(); rows.moveNext()) {
        const std::int32_t number = std::int32_t(rows[u"物件番号"].toLong());
        const std::int16_t kind = std::int16_t(rows[u"種別"].toLong());
        const qint64 status = rows[u"物件分類"].toLong();
        const bool isPublic = rows[u"公開オプション"].toLong() == 0;
        const QString items = GetBukkenItemTemplatePh(kind);
        // The same template with "---" in place of each tag. It serves the boxes that must not
        // show values: ended listings and members-only properties keep the layout of a normal box
        // without giving data away.
        QString blank = items;
        for (const QString& tag : GetTemplateTags(items))
            blank.replace(tag, QStringLiteral("---"));
        if (status == 3) {
            // Status 3 properties appear only if the settings for the building's kind ask for
            // them; with 0 they leave no trace on the page.
            if (keys.includeHeyadome == 0)
                continue;
            held += lines({QStringLiteral("<div class=\"bukken_box\">"), QStringLiteral("      <table>"),
                           QStringLiteral("        <tbody><tr>"), QStringLiteral("          <td class=\"no_link_arrow\">"),
                           QStringLiteral("            <dl>"), QStringLiteral("              <dt>"),
                           QStringLiteral("<span class=\"closebukken\">公開終了</span>"), QStringLiteral("              </dt>"),
                           QStringLiteral("              <dt>"), blank, QStringLiteral("            </dl>"),
                           QStringLiteral("          </td>"), QStringLiteral("        </tr>"),
                           QStringLiteral("      </tbody></table>"), QStringLiteral("  </div>")});
            continue;
        }
        const QString numberText = QString::number(number);
        // The page lies two folders below Html, hence the "../../". Publication option 2 leads
        // into the kaiin folder, and kind 0 uses the ssi.html ending where the others use
        // dat.html: property 25 of kind 1 with option 2 gives
        // ../../kaiin/syousai/<folder>/25dat.html.
        const QString address = QStringLiteral("../../") + (rows[u"公開オプション"].toLong() == 2 ? QStringLiteral("kaiin/") : QString())
                                + QStringLiteral("syousai/") + mWebPages::GetPageFolder(number) + u'/' + numberText
                                + (kind == 0 ? QStringLiteral("ssi.html") : QStringLiteral("dat.html"));
        QString marks;
        if (status == 1)
            marks = lines({QStringLiteral("              <dt>"), QStringLiteral("<span class=\"shoudanbukken\">商談中</span>"),
                           QStringLiteral("              </dt>")});
        else if (status == 2)
            marks = lines({QStringLiteral("              <dt>"), QStringLiteral("<span class=\"seiyakubukken\">成約済</span>"),
                           QStringLiteral("              </dt>")});
        // A concluded property (status 2) gets the cell class without the arrow, in step with the
        // anchors below, which carry no href for that status. Change both together, or the box
        // will look clickable when it is not.
        const QString cell = status == 2 ? QStringLiteral("          <td class=\"no_link_arrow\">")
                                         : QStringLiteral("          <td class=\"link_arrow\">");
        QString box;
        if (isPublic) {
            const QString code = rows[u"物件コード"].text();
            // Kept unescaped because HtmlAttr is applied to it when the anchor is put together;
            // escaping it here too would show entities in the tooltip. numberLine below goes
            // straight into the markup and is escaped at once.
            const QString linkTitle = (ConfigSetting.BCodeMode == 0
                                           ? QStringLiteral("物件番号：") + mShellKt::AddBukkenNoText(numberText)
                                           : QStringLiteral("物件コード:") + code)
                                      + QStringLiteral("の詳細ページへ");
            const QString numberLine = ConfigSetting.BCodeMode == 0
                                           ? QStringLiteral("                物件番号：") + HtmlText(mShellKt::AddBukkenNoText(numberText))
                                           : QStringLiteral("                物件コード：") + HtmlText(code);
            QString filled = items;
            for (const QString& tag : GetTemplateTags(items)) {
                const QString key = keyOf(tag);
                // One replace() changes all occurrences of a tag, so contains() skips a tag that
                // was already dealt with. A key that is neither a column nor computed per row
                // keeps its tag, which then meets the building-level replacement at the end of
                // MakeTouDetailHtmlPh.
                if (filled.contains(tag) && (columns.contains(key) || isRowComputedKey(key)))
                    filled.replace(tag, field(number, key));
            }
            const QString anchor = status == 2 ? QStringLiteral("    <a title=\"御成約頂きました。\">")
                                               : QStringLiteral("    <a title=\"") + HtmlAttr(linkTitle)
                                                     + QStringLiteral("\" target=\"_blank\" href=\"") + HtmlAttr(address)
                                                     + QStringLiteral("\">");
            box = lines({QStringLiteral("<div class=\"bukken_box\">"), anchor, QStringLiteral("      <table>"),
                         QStringLiteral("        <tbody><tr>"), cell, QStringLiteral("            <dl>")})
                  + marks
                  + lines({QStringLiteral("              <dt>"), numberLine, QStringLiteral("              </dt>"), filled});
        } else {
            // The members-only box names neither number nor code, and its tooltip is the same for
            // all such properties. Under status 2 the a element stays without href, so the closing
            // tag shared by both branches still has its partner.
            const QString anchor = status == 2 ? QStringLiteral("    <a title=\"この物件は会員様専用です。\">")
                                               : QStringLiteral("    <a title=\"この物件は会員様専用です。\" target=\"_blank\" href=\"")
                                                     + HtmlAttr(address) + QStringLiteral("\">");
            box = lines({QStringLiteral("<div class=\"bukken_box\">"), anchor, QStringLiteral("      <table>"),
                         QStringLiteral("        <tbody><tr>"), cell, QStringLiteral("            <dl>"),
                         QStringLiteral("              <dt>"), QStringLiteral("<span class=\"kaiinbukken\">会員物件</span>"),
                         QStringLiteral("              </dt>")})
                  + marks + lines({blank});
        }
        box += lines({QStringLiteral("            </dl>"), QStringLiteral("          </td>"), QStringLiteral("        </tr>"),
                      QStringLiteral("      </tbody></table>"), QStringLiteral("    </a>"), QStringLiteral("  </div>")});
        out += box + kCrLf;
    }
    if (!held.isEmpty())
        out += held + kCrLf;
    return out;
}

// Returns a button that opens either the inquiry form (ToiawaseForm 1) or a prepared mail. In both
// cases the address is encoded from the inside out: first for the URL, then as a JavaScript
// string, last as an HTML attribute. The browser undoes these layers in the reverse order, so the
// sequence must stay as it is.
QString inquiryButton(const ldb::Recordset& b) {
    const QString number = QString::number(b[u"棟番号"].toLong());
    const QString code = b[u"棟コード"].text();
    // Begins with the quote and bracket that end the onclick attribute and the button's start tag,
    // so it has to follow the escaped script directly and must not be escaped itself.
    const QString label = QStringLiteral("\">メールでお問い合わせ</button>");
    if (HpGeneralSetting.ToiawaseForm == 1) {
        // The form receives the building code only if both TCodeMode and ToiawaseNo are nonzero;
        // otherwise it gets the number, for example "Tou12" for building 12.
        const QString id = QStringLiteral("Tou") + (ConfigSetting.TCodeMode != 0 && HpGeneralSetting.ToiawaseNo != 0 ? code : number);
        const QString url = HpGeneralSetting.ToiawaseURL + QStringLiteral("?number=") + UrlEncodeSjis(id) + QStringLiteral("&request=");
        return QStringLiteral("<button type=\"button\" onclick=\"")
               + HtmlAttr(QStringLiteral("location.href='") + HtmlEscape::JsString(url) + u'\'') + label;
    }
    const QString id = QStringLiteral("Tou") + (HpGeneralSetting.ToiawaseNo == 0 ? number : code);
    const QString subject = (ConfigSetting.TCodeMode == 0 ? QStringLiteral("棟番号 ") : QStringLiteral("棟コード ")) + id
                            + QStringLiteral("の問い合わせ");
    QString body;
    // The lines are encoded one by one and joined with an already encoded CR LF, so the mail opens
    // with each caption on a line of its own.
    for (const char16_t* line : {u"【 氏名 】", u"【 Email 】", u"【 ご住所 】", u"【 お電話番号 】", u"【 コメント 】"})
        body += EncodeMailText(QString::fromUtf16(line), true) + QStringLiteral("%0d%0a");
    // The "@" is restored after the escaping so that the address keeps its usual form in the
    // mailto link; other characters stay as UrlPart encoded them.
    const QString url = QStringLiteral("mailto:") + HtmlEscape::UrlPart(ConfigSetting.Email).replace(QStringLiteral("%40"), QStringLiteral("@"))
                        + QStringLiteral("?subject=") + EncodeMailText(subject, true) + QStringLiteral("&body=") + body;
    return QStringLiteral("<button type=\"button\" onclick=\"")
           + HtmlAttr(QStringLiteral("location.href='") + HtmlEscape::JsString(url) + u'\'') + label;
}

} // namespace

// Produces the overview table as a template: each entry becomes a row with a fixed label and a [[
// %key% ]] tag for ReplaceTouFieldTags to fill. Kind 0 takes the residential rows, 2 the parking
// rows, and any other value the business rows.
QString GetTouTableTemplatePh(std::int16_t kind) {
    struct Row {
        const char16_t* label;
        const char16_t* key;
    };
    static const Row residential[] = {
        {u"住所", u"住所1"},         {u"交通", u"交通"},           {u"賃料", u"賃料(棟)"},
        {u"共益費", u"共益費_管理費(棟)"}, {u"間取", u"間取(棟)"}, {u"面積", u"面積(棟)"},
        {u"タイプ", u"タイプ"},       {u"建物構造", u"建物構造"},   {u"階建", u"階建"},
        {u"総戸数", u"総戸数"},       {u"築年月", u"和暦築年月"},   {u"火災保険", u"火災保険"},
        {u"駐車場在否", u"駐車場在否"}, {u"駐車場料金", u"駐車場料金(棟)"}, {u"学区", u"学区"},
        {u"契約期間", u"契約期間"},   {u"更新", u"更新"},           {u"更新料", u"更新料"},
        {u"保証会社利用", u"保証会社利用"}, {u"保証会社名", u"保証会社名"}, {u"保証会社利用料", u"保証会社利用料"},
        {u"取引態様", u"取引態様"}};
    // Label and key are separate because the wording depends on the kind: the field 総戸数 is shown
    // here as 総区画, and 共益費_管理費(棟) as 管理費. Only the label may be reworded freely, since the key has
    // to match a field name.
    static const Row parking[] = {
        {u"住所", u"住所1"},         {u"交通", u"交通"},           {u"賃料", u"賃料(棟)"},
        {u"面積", u"面積(棟)"},       {u"総区画", u"総戸数"},       {u"管理費", u"共益費_管理費(棟)"},
        {u"坪賃料", u"坪賃料(棟)"},   {u"階建", u"階建"},           {u"タイプ", u"タイプ"},
        {u"構造", u"建物構造"},       {u"契約期間", u"契約期間"},   {u"更新", u"更新"},
        {u"更新料", u"更新料"},       {u"保証会社利用", u"保証会社利用"}, {u"保証会社名", u"保証会社名"},
        {u"保証会社利用料", u"保証会社利用料"}, {u"取引態様", u"取引態様"}};
    static const Row business[] = {
        {u"住所", u"住所1"},         {u"交通", u"交通"},           {u"賃料", u"賃料(棟)"},
        {u"管理費", u"共益費_管理費(棟)"}, {u"坪賃料", u"坪賃料(棟)"}, {u"面積", u"面積(棟)"},
        {u"タイプ", u"タイプ"},       {u"建物構造", u"建物構造"},   {u"階建", u"階建"},
        {u"総戸数", u"総戸数"},       {u"築年月", u"和暦築年月"},   {u"火災保険", u"火災保険"},
        {u"駐車場在否", u"駐車場在否"}, {u"駐車場料金", u"駐車場料金(棟)"}, {u"契約期間", u"契約期間"},
        {u"更新", u"更新"},           {u"更新料", u"更新料"},       {u"保証会社利用", u"保証会社利用"},
        {u"保証会社名", u"保証会社名"}, {u"保証会社利用料", u"保証会社利用料"}, {u"取引態様", u"取引態様"}};
    // A generic lambda, because the three arrays differ in length and therefore in type; the loop
    // takes the length from the type, so rows can be added without a count to maintain.
    auto build = [](const auto& rows) {
        QString out;
        for (const Row& r : rows)
            out += lines({QStringLiteral("          <tr>"),
                          QStringLiteral("            <td class=\"items\">") + QString::fromUtf16(r.label) + QStringLiteral("</td>"),
                          QStringLiteral("            <td class=\"values\">[[ %") + QString::fromUtf16(r.key) + QStringLiteral("% ]]</td>"),
                          QStringLiteral("          </tr>")});
        return out;
    };
    return kind == 0 ? build(residential) : kind == 2 ? build(parking) : build(business);
}

// Gives the tagged items of one property box: floor, rent, layout and area for kind 0, no layout
// for kind 1, rent and area for kind 2. An unknown kind yields an empty string, unlike the
// building table, which falls back to the business rows.
QString GetBukkenItemTemplatePh(std::int16_t kind) {
    const QString floor = QStringLiteral("                階数：[[ %階% ]]");
    const QString rent = QStringLiteral("                賃料：<span class=\"price\">[[ %賃料% ]]</span>");
    const QString plan = QStringLiteral("                間取：[[ %間取% ]]");
    const QString area = QStringLiteral("                面積：[[ %面積㎡% ]]");
    QStringList items;
    switch (kind) {
    case 0: items = {floor, rent, plan, area}; break;
    case 1: items = {floor, rent, area}; break;
    case 2: items = {rent, area}; break;
    default: break;
    }
    QString out;
    for (const QString& item : items)
        out += lines({QStringLiteral("              <dt>"), item, QStringLiteral("              </dt>")});
    return out;
}

// Builds the whole page in memory, fills the building tags in one pass over the finished text and
// only then writes the file, whose path it returns. It relies on NoEditionWord and NextUpdateText
// in the run state, and on the work table that MakeTouDatPh keeps in place around the building
// loop.
QString MakeTouDetailHtmlPh(const HpPageSetting& s, const ldb::Recordset& b) {
    RunState& r = Run();
    const qint64 touNo = b[u"棟番号"].toLong();
    const QString number = QString::number(touNo);
    const std::int16_t kind = std::int16_t(b[u"種別"].toLong());
    const QString section = phonePropertySection(b, s);
    // The canonical address is the page of the same name under g/syousai, not this one under
    // g/syousaiph.
    const QString canonical = AddTrailingSlash(HpGeneralSetting.Syousai) + QStringLiteral("g/syousai/") + number + QStringLiteral("dat.html");
    const QString path = AppFolder() + QStringLiteral("Html\\g\\syousaiph\\") + number + QStringLiteral("dat.html");
    ShowRunFileText(number + QStringLiteral("dat.html") + QStringLiteral("ファイル処理中・・・"));

    const QString name = b[u"棟物件名"].text();
    const QString code = b[u"棟コード"].text();
    const QString type = b[u"タイプ"].text();
    const QString typeName = SysLib::ExpandTypeName(type);
    // Empty for a blank type, whatever ExpandTypeName returns for it. Title and description use
    // this form, while the keywords and the parking sentence use typeName.
    const QString typeShown = type.trimmed().isEmpty() ? QString() : typeName;
    const QString line = b[u"沿線"].text();
    const QString station = b[u"駅名"].text();
    const QString address = b[u"住所1"].text();
    const bool edition = r.NoEditionWord == 0;
    const QString company = ConfigSetting.Company;
    // Line and station joined by a space, with a station equal to the line named once. Trimming
    // removes the space left when one of them is empty, and if both are empty place is empty,
    // which the texts below test for.
    const QString place = (line + (station != line ? u' ' + station : QString())).trimmed();

    QString keywords;
    auto addWord = [&keywords](const QString& word) {
        if (word.isEmpty())
            return;
        if (!keywords.isEmpty())
            keywords += u',';
        keywords += word;
    };
    addWord(name);
    addWord(typeName);
    addWord(line);
    if (station != line)
        addWord(station);
    addWord(address);
    // The general words are added only behind real ones, so a building without any data gets an
    // empty keywords value rather than one that starts with a comma.
    if (!keywords.isEmpty())
        keywords += QStringLiteral(",不動産") + (edition ? QStringLiteral(",賃貸") : QString());
    // With place "A B", kind 0, edition on and type T this becomes "A Bの賃貸物件情報をご紹介。A
    // B周辺のT不動産物件情報は…". With an empty place both leading phrases disappear together with their
    // particles.
    QString description = place.isEmpty() ? QString() : place + QStringLiteral("の");
    if (kind != 2)
        description += (edition ? QStringLiteral("賃貸") : QString()) + QStringLiteral("物件情報をご紹介。");
    else
        description += typeName + QStringLiteral("駐車場情報をご紹介。");
    if (!place.isEmpty())
        description += place + QStringLiteral("周辺の");
    description += typeShown + QStringLiteral("不動産物件情報は") + company + QStringLiteral("にお任せください。");
    // A nameless building is titled by number or code, depending on TCodeMode: building 12 in mode
    // 0 becomes "No.12". The h1 further down still takes the plain name and stays empty then.
    const QString titleName = !name.isEmpty() ? name
                              : ConfigSetting.TCodeMode == 0 ? QStringLiteral("No.") + number
                                                             : QStringLiteral("棟コード.") + code;
    const QString title = (edition ? QStringLiteral("賃貸|") : QString()) + titleName + typeShown + u' '
                          + (place.isEmpty() ? QString() : place + u'|') + company;

    // Read once, so the update time, the next date and the footer year agree even if the page is
    // built around midnight. At 23:59 on 31 December the update date is that day and the default
    // next date is 1 January.
    const QDateTime now = Clock::now();
    const QString updated = dateText(now.date()) + u' ' + now.toString(QStringLiteral("HH時mm分"));
    // Three cases: no text given means tomorrow, the literal "false" means a blank cell, and
    // anything else is shown as entered. The result is already markup because of &nbsp; and must
    // not be escaped again when it is put into the cell.
    const QString next = r.NextUpdateText.isEmpty()               ? dateText(now.addDays(1).date())
                         : r.NextUpdateText == QStringLiteral("false") ? QStringLiteral("&nbsp;")
                                                                   : HtmlText(r.NextUpdateText);

    QString p;
    auto put = [&p](const QString& text) { p += text + kCrLf; };
    put(QStringLiteral("<!DOCTYPE html>"));
    put(QStringLiteral("<html lang=\"ja\">"));
    put(QStringLiteral("<head>"));
    put(QStringLiteral("<meta charset=\"Shift-JIS\">"));
    put(QStringLiteral("<title>") + HtmlText(title) + QStringLiteral("</title>"));
    put(QStringLiteral("<meta name=\"keywords\" content=\"") + HtmlAttr(keywords) + QStringLiteral("\"/>"));
    put(QStringLiteral("<meta name=\"description\" content=\"") + HtmlAttr(description) + QStringLiteral("\"/>"));
    put(QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no\">"));
    put(QStringLiteral("<link rel=\"canonical\" href=\"") + HtmlAttr(canonical) + QStringLiteral("\"/>"));
    put(QStringLiteral("<link href=\"../css/common.css\" rel=\"stylesheet\" type=\"text/css\" media=\"all\" charset=\"Shift-JIS\" />"));
    put(QStringLiteral("<link href=\"../css/tou_detail.css\" rel=\"stylesheet\" type=\"text/css\" media=\"all\" charset=\"Shift-JIS\" />"));
    put(QStringLiteral("</head>"));
    put(QStringLiteral("<body>"));
    put(QStringLiteral("<h1 class=\"header1\">") + HtmlText(name) + QStringLiteral("</h1>"));
    put(QStringLiteral("<h3 class=\"header3\">物件写真</h3>"));
    put(QStringLiteral("<div id=\"images\">"));
    put(QStringLiteral("<ul>"));
    // Picture slots 4 to 8 belong to the columns 写真1 to 写真5, so slot 4 asks 写真1. A picture is
    // shown only if its flag is set and the file exists; the flag is tested first, which spares
    // the file lookup for unset slots.
    for (int slot = 4; slot <= 8; ++slot) {
        if (!b[QStringLiteral("写真") + QString::number(slot - 3)].toBool()
            || !mShellKt::TouPictureExists(std::int32_t(touNo), slot, true))
            continue;
        std::int32_t h = 0;
        std::int32_t w = 0;
        GetPicFitSize(mShellKt::GetTouPicturePath(std::int32_t(touNo), slot, true), 280, 240, h, w);
        const QString slotText = QString::number(slot);
        put(QStringLiteral("<li><img src=\"")
              + HtmlAttr(QStringLiteral("../") + slotText + u'/' + number + u'p' + slotText + QStringLiteral(".jpg"))
              + QStringLiteral("\" height=\"") + QString::number(h) + QStringLiteral("\" width=\"") + QString::number(w)
              + QStringLiteral("\" alt=\"") + HtmlAttr(name) + QStringLiteral("\" title=\"") + HtmlAttr(name)
              + QStringLiteral("\" ></li>"));
    }
    put(QStringLiteral("</ul>"));
    put(QStringLiteral("</div>"));
    put(QStringLiteral("<h3 class=\"header3\">物件概要</h3>"));
    put(QStringLiteral("<div class=\"contents\">"));
    put(QStringLiteral("  <table>"));
    put(QStringLiteral("          <tbody>"));
    put(GetTouTableTemplatePh(kind));
    put(QStringLiteral("  </tbody></table>"));
    put(QStringLiteral("</div>"));
    put(QStringLiteral("<h3 class=\"header3\">更新情報</h3>"));
    put(QStringLiteral("<div class=\"contents\">"));
    put(QStringLiteral("  <table>"));
    put(QStringLiteral("    <tbody><tr>"));
    put(QStringLiteral("      <td class=\"items\">情報更新日</td>"));
    put(QStringLiteral("      <td class=\"values\">") + updated + QStringLiteral("</td>"));
    put(QStringLiteral("    </tr>"));
    put(QStringLiteral("    <tr>"));
    put(QStringLiteral("      <td class=\"items\">次回更新予定日</td>"));
    put(QStringLiteral("      <td class=\"values\">") + next + QStringLiteral("</td>"));
    put(QStringLiteral("    </tr>"));
    put(QStringLiteral("  </tbody></table>"));
    put(QStringLiteral("</div>"));
    p += section;  // its pieces end in CR LF of their own
    put(QStringLiteral("<div id=\"inquiry\">"));
    put(inquiryButton(b));
    put(QStringLiteral("</div>"));
    put(QStringLiteral("<div id=\"footer\">"));
    put(QStringLiteral("   <div id=\"info_block\">"));
    put(QStringLiteral("       <div id=\"bottom_company\">"));
    put(QStringLiteral("CopyRight(c) ") + QString::number(now.date().year()) + u' ' + HtmlText(company)
          + QStringLiteral(" Co.,Ltd All Rights Reserved    </div>"));
    put(QStringLiteral("   </div>"));
    put(QStringLiteral("</div>"));
    put(QStringLiteral("</body>"));
    put(QStringLiteral("</html>"));
    // Runs after the last piece has been added, so it reaches the tags of the overview table and
    // those left in the property section alike. Text put into the page earlier passes through this
    // replacement too.
    p = ReplaceTouFieldTags(p, b, false);

    // The page goes in place whole: an error before the end keeps the previous page.
    PageWriter page(path);
    page.writeLine(p);
    page.close();
    return path;
}

// Writes the detail pages of the published buildings whose kind is shown, limited to updated ones
// if UpdatedOnly is set. It takes that choice from the run state, which MakeTouHtmlPh fills
// beforehand.
void MakeTouDatPh() {
    RunState& r = Run();
    // There may be no status display for the run, hence the null test.
    if (IDetailRunStatus* status = DetailRunStatus())
        status->setRunText(QStringLiteral("棟ファイル処理中・・・"));
    r.NoEditionWord = HpGeneralSetting.DeleteEditionName;
    {
        // Must live around the whole building loop, because each page fills and reads the work
        // table through phonePropertySection. The extra block ends it before the run flag is
        // cleared.
        const WorkTableRun work;
        if (!buildingPages(
                publishedBuildings(r.UpdatedOnly), {}, true, [](qint64 kind) { return TouKindShown(std::int16_t(kind), true); },
                [](const ldb::Recordset& building) {
                    // The settings record is fetched for each building by its own kind, and with
                    // audience 0 even when the surrounding run is for members.
                    MakeTouDetailHtmlPh(kindRecord(std::int16_t(building[u"種別"].toLong()), 0), building);
                }))
            return;
    }
    // Reached only after a complete pass; if buildingPages returns false the flag keeps its value.
    r.BuildingPageRun = false;
}

// Entry point for the phone pages. It stores the arguments in the shared run state first, since
// the functions below read them from there, then writes the detail pages if this call is the one
// to do so, and last the list pages.
void MakeTouHtmlPh(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) {
    RunState& r = Run();
    r.RunKind = kind;
    r.MemberRun = member;
    r.RunAudience = member ? 1 : 0;
    r.NextUpdateText = nextUpdate;
    r.UpdatedOnly = updatedOnly;
    RunDatabase();
    // Drops the keys held so far, so that FixedKeys() below starts anew for this run. The local
    // Release object drops them again on each way out, including the early returns and an
    // exception.
    ReleaseFixedKeys();
    struct Release {
        ~Release() { ReleaseFixedKeys(); }
    } release;
    FixedKeys();
    // mkdir creates only the last folder, so Html\g has to exist already. An existing syousaiph
    // folder merely makes it return false, and that result is not needed.
    QDir().mkdir(AppEnv::nativePath(AppFolder() + QStringLiteral("Html\\g\\syousaiph")));
    r.NoEditionWord = HpGeneralSetting.DeleteEditionName;
    r.MemberListPrefix.clear();
    yieldToEvents();
    if (OutputCancel())
        return;
    // The detail pages come with the call of the first kind shown.
    const bool trigger = (kind == 0 && TouKindShown(0, false)) || (kind == 1 && TouKindShown(1, false) && !TouKindShown(0, false))
                         || (kind == 2 && !TouKindShown(0, false) && !TouKindShown(1, false));
    if (trigger) {
        const bool buildingPages = r.BuildingPageRun;
        MakeTouDatPh();
        r.BuildingPageRun = buildingPages;  // the output run keeps it on around its building steps
        if (OutputCancel())
            return;
    }
    // Writes the list of the given kind and of the kinds after it: a start at 1 covers 1 and 2.
    // Hidden kinds are passed over, while a stop reported by writePhoneListPage ends the loop and
    // leaves the remaining lists as they were.
    for (std::int16_t k = kind; k <= 2; ++k) {
        if (!TouKindShown(k, true))
            continue;
        if (!writePhoneListPage(k, r.RunAudience))
            return;
    }
}

} // namespace Html
