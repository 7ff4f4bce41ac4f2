// The head and the end of a design preview's station list page.
#include "web/preview/HtmlPreviewList.h"

#include <algorithm>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/syslib/SysLib_input.h"
#include "fixedkey/cFixedKey.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/listbodies/HtmlListBodies.h"

namespace Html {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString attr(const QString& text) { return HtmlEscape::HtmlAttr(text); }
QString esc(const QString& text) { return HtmlEscape::HtmlText(text); }

// The clamped kind is used as an index into the settings and page name tables, so the raw RunKind
// is not used for that in these functions.
int runKind() { return std::clamp<int>(Run().RunKind, 0, 2); }

// Always the member record of the kind, even while the public page is written: memberBlock asks it
// which pages the member side has.
const HpPageSetting& memberRecord() {
    switch (runKind()) {
    case 1: return HpJigyo[1];
    case 2: return HpChusya[1];
    default: return HpKyojyu[1];
    }
}

// "cdata/" of the search-script tree as the member or public page sees it.
void replaceDataPrefix(QString& text) {
    // On a member page "cdata/x" becomes "../x", on a public page just "x".
    text.replace(QStringLiteral("cdata/"), Run().RunAudience != 0 ? QStringLiteral("../") : QString());
}

// Builds the meta texts from the featured category name or from station placeholders, then adds
// the words of the kind. Texts set in the run state replace the result completely at the end.
std::pair<QString, QString> keywordsAndDescription() {
    const RunState& r = Run();
    const ConfigSettingType& c = ConfigSetting;
    const int kind = runKind();
    QString keywords;
    QString description;
    const QList<TokuItem>& featured = c.Tokusen[std::size_t(kind)].Items;
    // ListGroup 5 is the first featured entry, so 8 reads entry 3 and needs at least four entries;
    // a number beyond the end raises error 9. When the kind has no featured entries at all, the
    // station placeholders are used instead.
    if (r.ListGroup >= 5 && !featured.isEmpty()) {
        if (r.ListGroup - 5 >= featured.size())
            throw VbError(9, VbError::describe(9), QStringLiteral("MakePreviewListHeader"));
        keywords = description = featured[r.ListGroup - 5].Name;
    } else {
        keywords = QStringLiteral("XXXXX線,XXXXX駅");
        description = QStringLiteral("XXXXX線 XXXXX駅");
    }
    // Kind 2 always gets its three fixed words. For kind 0 the result is for example
    // "XXXXX線,XXXXX駅,不動産,賃貸"; kind 1 adds its two configured names in place of 賃貸. NoEditionWord
    // drops those last words but keeps 不動産.
    if (kind == 2) {
        keywords += (keywords.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("不動産,賃貸,駐車場");
    } else if (!keywords.isEmpty()) {
        keywords += QStringLiteral(",不動産");
        if (r.NoEditionWord == 0)
            keywords += kind == 0 ? QStringLiteral(",賃貸") : u',' + c.Syubetu[1].SyumokuName[0] + u',' + c.Syubetu[1].SyumokuName[1];
    }
    description += (description.isEmpty() ? QString() : QStringLiteral("物件の")) + QStringLiteral("不動産物件情報は") + c.Company
                   + QStringLiteral("にお任せください。");
    // MakePreviewEnsenList leaves both run state texts empty, so the texts built above stand for
    // its page.
    if (!r.PageDescription.isEmpty())
        description = r.PageDescription;
    if (!r.PageKeywords.isEmpty())
        keywords = r.PageKeywords;
    return {keywords, description};
}

// Keeps the key as the href, so the caller can fill in the address afterwards with a plain
// replace.
QString anchor(const QString& key, const HpLinkSetting& link) {
    return QStringLiteral("<a href=\"") + key + QStringLiteral("\" target=\"") + attr(link.Target) + QStringLiteral("\">")
           + esc(link.Text) + QStringLiteral("</a>&nbsp;&gt;&nbsp;");
}

// The breadcrumb with its two links: always filled in the end, in the head only on
// station pages.
QString breadcrumb(const HpPageSetting& s, bool fill) {
    const RunState& r = Run();
    const QString topKey = QStringLiteral("[[ %トップページリンク% ]]");
    const QString listKey = QStringLiteral("[[ %物件一覧リンク% ]]");
    // With BreadcrumbStation 0 the last step is the fixed text of the record, otherwise the title
    // of the page.
    QString b = QStringLiteral("    <div id=\"breadcrumb\">") + topKey + listKey
                + esc(s.BreadcrumbStation == 0 ? s.BreadcrumbStationText : r.PageTitle);
    if (fill) {
        // A station page leads back to the top page and the list index, an area page to the
        // record's area links. After the replacement each key stands inside an href, where the
        // caller fills it.
        const bool station = r.StationRun >= 1;
        b.replace(topKey, anchor(topKey, station ? s.Top : s.GoTopArea));
        b.replace(listKey, anchor(listKey, station ? s.Ichiran : s.AreaIchiran));
    }
    return b;
}

QString tabLine(const QString& cls, const QString& title, const QString& label) {
    return QStringLiteral("          <li class=\"") + cls + QStringLiteral("\"><a href=\"#\" title=\"") + attr(title)
           + QStringLiteral("\">") + esc(label) + QStringLiteral("</a></li>");
}

// Fills the five tab keys and the tab background. variant is the page being written: 0 the list by
// category, 1 the floor plans, 2 the photos; the tab of that page gets the class ending in
// "_current".
void fillTabs(QString& text, const HpPageSetting& s, std::int32_t variant) {
    const RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    QString label;
    // The order of the tests matters: a featured list is labelled as such even on an area page,
    // and the station wording is reached only when neither applies.
    if (r.ListGroup >= 5)
        label = g.TokuName;
    else if (r.StationRun == 0)
        label = g.AreaName;
    else if (ConfigSetting.StationNm.isEmpty())
        label = QStringLiteral("帯一覧");
    else
        label = s.StationLinkMode == 0 ? ConfigSetting.StationNm + QStringLiteral("別一覧") : s.StationLinkName;
    const bool plans = mHpHelper::ConfirmPicMake(s.PicMake, 1);
    const bool photos = mHpHelper::ConfirmPicMake(s.PicMake, 2);
    text.replace(QStringLiteral("[[ %カテゴリ別一覧リンク画像% ]]"),
                 tabLine(variant != 0 ? QStringLiteral("menu01") : QStringLiteral("menu01_current"),
                         r.PageTitle + QStringLiteral("を表示します。"), label));
    // The tab also counts as current when no floor plan pages are made, not only on the floor plan
    // page itself; the photo tab below works the same way.
    text.replace(QStringLiteral("[[ %間取一覧リンク画像% ]]"),
                 tabLine(plans && variant != 1 ? QStringLiteral("menu02") : QStringLiteral("menu02_current"), s.LayoutLinkName,
                         s.LayoutLinkName));
    text.replace(QStringLiteral("[[ %写真一覧リンク画像% ]]"),
                 tabLine(photos && variant != 2 ? QStringLiteral("menu03") : QStringLiteral("menu03_current"), s.PictureLinkName,
                         s.PictureLinkName));
    text.replace(QStringLiteral("[[ %地図一覧リンク画像% ]]"), tabLine(QStringLiteral("menu04"), s.MapLinkName, s.MapLinkName));
    text.replace(QStringLiteral("[[ %地域一覧リンク画像% ]]"), tabLine(QStringLiteral("menu05"), s.LocalLinkName, s.LocalLinkName));
    // The background shows which tab is in front. Without floor plan pages the photo page uses
    // picture 02 instead of 03. The category page of the search script takes SearchDataPrefix as
    // its prefix, all others take MemberListPrefix.
    QString picture;
    if (variant == 1)
        picture = r.MemberListPrefix + QStringLiteral("option/images/list_back_top02.gif");
    else if (variant == 2)
        picture = r.MemberListPrefix + (plans ? QStringLiteral("option/images/list_back_top03.gif")
                                              : QStringLiteral("option/images/list_back_top02.gif"));
    else
        picture = (s.SearchCgi != 0 && r.SearchList ? r.SearchDataPrefix : r.MemberListPrefix)
                  + QStringLiteral("option/images/list_back_top01.gif");
    text.replace(QStringLiteral("[[ %タブ切替連動% ]]"), attr(picture));
}

// Returns the invitation to register that stands inside the navigation block. Empty text lines are
// skipped, and all links are "#".
QString memberBlock(std::int32_t variant) {
    QString out;
    for (int i = 0; i < 10; ++i) {
        const QString& line = ConfigSetting.MemberText[std::size_t(i)];
        if (!line.isEmpty())
            out += kCrLf + QStringLiteral("          ") + MemberTextHtml(line) + QStringLiteral("<br />");
    }
    out += kCrLf + QStringLiteral("          登録はこちらから ⇒ <a href=\"#\" target=\"_self\">こちら</a><br />");
    out += kCrLf + QStringLiteral("        <br />");
    const std::int32_t picMake = memberRecord().PicMake;
    // The hint for existing members stands on the category page in any case, but on the floor plan
    // and photo pages only if the member record makes such a page.
    if (variant == 0 || (variant == 1 && mHpHelper::ConfirmPicMake(picMake, 1))
        || (variant == 2 && mHpHelper::ConfirmPicMake(picMake, 2)))
        out += kCrLf + QStringLiteral("          既に会員登録がお済の方はこちらから ⇒ <a href=\"#\">クリック</a><br />");
    return out;
}

// Fixed markup that stands in for the search conditions and sort links. It contains no keys, which
// is why the header can append it after the keys have been replaced.
QString searchForm() {
    static const char16_t* const lines[] = {
        u"<form method=\"get\" name=\"data\" action=\"list.cgi\">",
        u" <form>",
        u"   <table class=\"search-items\" cellpadding=\"5\" cellspacing=\"0\">",
        u"   <tbody>",
        u"       <tr>",
        u"           <td class=\"main-title\" colspan=\"3\">ここには検索条件が表示されます</td>",
        u"       </tr>",
        u"       <tr>",
        u"           <td class=\"search-title\">XXXXXXXXXX</td>",
        u"           <td class=\"search-data\"></td>",
        u"           <td class=\"search-button\" rowspan=\"3\"></td>",
        u"       </tr>",
        u"       <tr>",
        u"          <td class=\"search-title\">XXXXXXXXXX</td>",
        u"          <td class=\"search-data\"></td>",
        u"       </tr>",
        u"       <tr>",
        u"          <td class=\"search-title\">XXXXXXXXXX</td>",
        u"           <td class=\"search-data\"></td>",
        u"       </tr>",
        u"   </tbody>",
        u"   </table>",
        u"   <table class=\"sort-items\" cellspacing=\"0\">",
        u"   <tbody>",
        u"       <tr>",
        u"           <td class=\"sort-title\">XXXXXXXXXX</td>",
        u"           <td class=\"sort-item\">",
        u"           [",
        u"               <a href=\"#\" title=\"XXXXXXXXXX\">XXXXXXXXXX</a>",
        u"               <a href=\"#\" title=\"XXXXXXXXXX\">XXXXXXXXXX</a>",
        u"               <a href=\"#\" title=\"XXXXXXXXXX\">XXXXXXXXXX</a>",
        u"           ]",
        u"           </td>",
        u"       </tr>",
        u"    </tbody>",
        u"    </table>",
        u"</form>",
        u"<br>",
        u"<br>",
    };
    QString out;
    for (const char16_t* line : lines)
        out += QString::fromUtf16(line) + kCrLf;
    return out;
}

} // namespace

// Puts up to two fields into one table cell. An empty field name is skipped, so a cell with a
// single field has no line break.
QString GetPreviewCellText(std::int32_t bukkenNo, const QString& stationName, const QString& firstField,
                           const QString& secondField) {
    // -1 on area pages, 0 on station pages; it is passed on for both fields.
    const std::int32_t stationTestOff = Run().StationRun == 0 ? -1 : 0;
    QString out;
    for (const QString* name : {&firstField, &secondField}) {
        if (name->isEmpty())
            continue;
        // The break depends on the text so far, not on the field's position: if the first field
        // gives nothing, the second starts the cell without a leading break.
        if (!out.isEmpty())
            out += QStringLiteral("<br />");
        out += GetPreviewFieldHtml(bukkenNo, *name, -1, stationName, stationTestOff, 0);
    }
    return out;
}

// Fills the head template, opens the list page, writes the head and then the start of the table
// that fits tableType. The page stays open for the rows and for MakePreviewListFooter, which
// closes it.
QString MakePreviewListHeader(const QString& templateText, std::int16_t tableType, std::int32_t variant,
                              std::int16_t detailPos) {
    const RunState& r = Run();
    // A copy of the record, so the settings used for this head stay the same through the whole
    // function.
    const HpPageSetting s = RunPageSetting();
    const HpGeneralSettingType& g = HpGeneralSetting;
    // A given template always wins. Otherwise the search script design is chosen only for the
    // category page (variant 0) of a search list whose record uses the script; all other pages
    // take the normal list design.
    QString text = !templateText.isEmpty() ? templateText
                   : DesignTemplateFor(s.SearchCgi != 0 && variant == 0 && r.SearchList ? DesignPage::SearchScriptList
                                                                                         : DesignPage::List,
                                       true);
    const auto [keywords, description] = keywordsAndDescription();
    text.replace(QStringLiteral("[[ %KeyWords% ]]"), attr(keywords));
    text.replace(QStringLiteral("[[ %Description% ]]"), attr(description));
    text.replace(QStringLiteral("[[ %Title% ]]"), attr(r.PageTitle));
    text.replace(QStringLiteral("[[ %更新日% ]]"), UpDateWriteCT());
    // Opens the navigation block behind the template text; it is closed further down, so the
    // registration text appended in between lies inside it.
    text += kCrLf + QStringLiteral("  <div id=\"navi\">");
    text.replace(QStringLiteral("[[ %見出し% ]]"), attr(r.PageTitle));
    // Has to come before the two link keys are filled, because on a station page the breadcrumb
    // brings them in.
    text.replace(QStringLiteral("[[ %ページ履歴リンク% ]]"), breadcrumb(s, r.StationRun >= 1));
    if (r.StationRun >= 1) {
        // The key stands inside href quotes, so this value ends the href itself and opens a title
        // attribute, whose closing quote is the one after the key: href="#" title="text".
        text.replace(QStringLiteral("[[ %物件一覧リンク% ]]"), QStringLiteral("#\" title=\"") + attr(s.Ichiran.Text));
        text.replace(QStringLiteral("[[ %トップページリンク% ]]"), QStringLiteral("#\" title=\"") + attr(s.Top.Text));
    }
    if (g.AttestMode == 1 && g.RegStrMode == 1 && !r.MemberRun)
        text += memberBlock(variant);
    fillTabs(text, s, variant);
    text += kCrLf + QStringLiteral("  </div>");
    // Runs after the page's own keys are filled, so the fixed keys are looked for in the finished
    // navigation as well.
    text = FixedKeys().ReplaceKey(text, -1, false);
    if (s.SearchCgi == 1 && r.SearchList) {
        text += searchForm();
        // Applied to the whole text, the template included, not just to the form added above.
        replaceDataPrefix(text);
    }
    // A paging line as for one single page, with XX in place of the number of rows.
    if (s.PageCutFlg == 1)
        for (const char16_t* line : {u"<div class=\"paging\">", u"   <span class=\"red\">1</span>ページ中",
                                     u"   <span class=\"red\">1</span>(該当物件数", u"   <span class=\"red\">XX</span>件)",
                                     u"</div>", u"<br>"})
            text += QString::fromUtf16(line) + kCrLf;

    // PagePathBase carries no file ending, so it is added here.
    PageWriter& page = OpenListPage(r.PagePathBase + QStringLiteral(".html"));
    page.writeLine(text);
    // -1 opens the station table with its head row, 1 and above the picture table, and 0 opens
    // nothing. The picture table is also left out on the category page when the record uses the
    // search script.
    if (tableType == -1) {
        page.writeLine(u"  <div id=\"contents\">");
        page.writeLine(u"    <div id=\"station-box\">");
        page.writeLine(u"      <div class=\"station-block\">");
        MakeStationTableHead(page, s.PicField, detailPos);
    } else if (tableType >= 1 && (s.SearchCgi == 0 || variant != 0)) {
        for (const char16_t* line : {u"  <div id=\"contents\">", u"    <div id=\"image-box\">", u"      <div class=\"image-block\">",
                                     u"        <table cellpadding=\"5\" cellspacing=\"0\" class=\"image-table\">", u"          <tbody>"})
            page.writeLine(QStringView(line));
    }
    return ReplaceMenkyoTags(text);
}

// Ends the page that MakePreviewListHeader began: it closes the table, writes the paging line and
// the footer text, and closes the file. It can therefore run only once for each header.
QString MakePreviewListFooter(const QString& templateText, const HpPageSetting& record, std::int16_t tableType,
                              std::int32_t variant) {
    RunState& r = Run();
    // Without an open page there is nothing to finish, and error 52 is raised before any text is
    // built.
    if (!r.ListPage || !r.ListPage->isOpen())
        throw VbError(52, VbError::describe(52), QStringLiteral("MakePreviewListFooter"));
    QStringList lines;
    // The station table is closed in every case, a picture table only if a list was shown. The
    // three div ends match contents, the box and the block opened by the header.
    if (tableType == -1 || (tableType >= 1 && r.ListShown))
        lines << QStringLiteral("          </tbody>") << QStringLiteral("        </table>") << QStringLiteral("      </div>")
              << QStringLiteral("    </div>") << QStringLiteral("  </div>");
    if (r.ListShown && record.PageCutFlg == 1)
        lines << QStringLiteral("  <div class=\"paging\">") << QStringLiteral("    <span class=\"red\">1</span>ページ中")
              << QStringLiteral("    <span class=\"red\">1</span>(該当物件数") << QStringLiteral("    <span class=\"red\">XX</span>件)")
              << QStringLiteral(" </div>") << QStringLiteral(" <br>");
    QString text = !templateText.isEmpty()
                       ? templateText
                       : DesignTemplateFor(record.SearchCgi == 0 || variant != 0 ? DesignPage::List : DesignPage::SearchScriptList,
                                           false);
    text.replace(QStringLiteral("[[ %更新日% ]]"), UpDateWriteCT());
    text.replace(QStringLiteral("[[ %見出し% ]]"), attr(r.PageTitle));
    // Unlike in the head, the links are filled on area pages too, so both keys are present for the
    // replacements below.
    text.replace(QStringLiteral("[[ %ページ履歴リンク% ]]"), breadcrumb(record, true));
    if (r.StationRun >= 1) {
        text.replace(QStringLiteral("[[ %物件一覧リンク% ]]"), QStringLiteral("#\" title=\"") + attr(record.Ichiran.Text));
        text.replace(QStringLiteral("[[ %トップページリンク% ]]"), QStringLiteral("#\" title=\"") + attr(record.Top.Text));
    } else {
        // Chosen by audience first and kind second: kind 1 gives t_area.html for the public and
        // kaiin/t_area2.html for members.
        static const char16_t* const pages[2][3] = {{u"area.html", u"t_area.html", u"p_area.html"},
                                                    {u"kaiin/area2.html", u"kaiin/t_area2.html", u"kaiin/p_area2.html"}};
        QString address = record.AreaIchiran.Address;
        // The configured address stays when the record has no search script, when this is not the
        // category page, or when it is a full URL. Only otherwise is the address put together from
        // Syousai and the table above.
        if (!(record.SearchCgi == 0 || variant != 0 || SysLib::IsUrl(address)))
            address = AddTrailingSlash(HpGeneralSetting.Syousai)
                      + QString::fromUtf16(pages[r.RunAudience != 0 ? 1 : 0][std::size_t(runKind())]);
        text.replace(QStringLiteral("[[ %物件一覧リンク% ]]"), attr(address) + QStringLiteral("\" title=\"") + attr(record.AreaIchiran.Text));
        text.replace(QStringLiteral("[[ %トップページリンク% ]]"), attr(address) + QStringLiteral("\" title=\"") + attr(record.GoTopArea.Text));
    }
    text = FixedKeys().ReplaceKey(ReplaceMenkyoTags(text), -1, false);
    // The page gets its own copy, because only the written text has "cdata/" replaced; the caller
    // receives the text with it still in place.
    QString written = text;
    if (record.SearchCgi == 1)
        replaceDataPrefix(written);
    // Holds the writer until the function ends, independently of the pointer in the run state.
    std::shared_ptr<PageWriter> page = r.ListPage;
    for (const QString& line : lines)
        page->writeLine(line);
    page->writeLine(written);
    page->close();
    // Dropped after closing, so a second call without a new header fails with error 52 at the top.
    r.ListPage.reset();
    return text;
}

} // namespace Html
