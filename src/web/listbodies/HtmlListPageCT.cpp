// The list page head and end of the template design: the office's templates with
// their placeholders filled, the registration block, the pagers and the view tabs.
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
#include "web/listbodies/HtmlListPage_private.h"

namespace Html {

namespace {

// MakeListHeaderCT builds the text above a list and MakeListFooterCT the text below it, both from
// the settings and the shared Run() state. writesFile chooses between two ways of output: a static
// page, which the head opens and writes and the footer ends through closeListPage, or a text that
// is only returned to the caller. The head must therefore run before the footer, and both need
// settings and a layout that give the same choice. Each passes its text through fillLinks and last
// through finish, so tags and keys inside filled-in values are replaced too.
const QString kCrLf = QStringLiteral("\r\n");

QString attr(const QString& text) { return HtmlEscape::HtmlAttr(text); }
QString esc(const QString& text) { return HtmlEscape::HtmlText(text); }

// Layout 0 is the only one that can be left to the search script. The other layouts become static
// files even when SearchCgi is set.
bool writesFile(const HpPageSetting& s, std::int16_t layout) { return s.SearchCgi == 0 || layout != 0; }

// Takes record 1 of the run's kind even when the run itself uses another record; registration()
// reads from it how the member list is produced. A RunKind other than 1 and 2 falls to HpKyojyu.
const HpPageSetting& memberRecord() {
    switch (Run().RunKind) {
    case 1: return HpJigyo[1];
    case 2: return HpChusya[1];
    default: return HpKyojyu[1];
    }
}

// The separator goes in only between parts, so a list that starts empty gets no leading comma or
// blank.
void appendTo(QString& target, const QString& part, QChar separator) {
    if (!target.isEmpty())
        target += separator;
    target += part;
}

// Collects the names of line, station and featured category, falls back to the page title when
// there are none, adds the general words of the kind, and lets the page's own texts replace the
// result. The indexes are tested against the list sizes, so a run without a line or station just
// adds nothing.
std::pair<QString, QString> keywordsAndDescription() {
    const RunState& r = Run();
    const ConfigSettingType& c = ConfigSetting;
    QString keywords;
    QString description;
    if (r.LineIndex >= 0 && r.LineIndex < c.Ensen.size()) {
        const EnsenItem& line = c.Ensen[r.LineIndex];
        appendTo(keywords, line.Name, u',');
        appendTo(description, line.Name, u' ');
        if (r.StationIndex >= 0 && r.StationIndex < line.Stations.size()) {
            appendTo(keywords, line.Stations[r.StationIndex].Name, u',');
            appendTo(description, line.Stations[r.StationIndex].Name, u' ');
        }
    }
    // Clamped because kind indexes the Tokusen array: a RunKind of -1 reads entry 0 and one of 7
    // reads entry 2.
    const int kind = std::clamp<int>(r.RunKind, 0, 2);
    const QList<TokuItem>& featured = c.Tokusen[std::size_t(kind)].Items;
    // Groups from 5 up are featured categories, so ListGroup 5 is item 0 and ListGroup 7 is item
    // 2.
    if (r.ListGroup >= 5 && !featured.isEmpty() && r.ListGroup - 5 < featured.size()) {
        appendTo(keywords, featured[r.ListGroup - 5].Name, u',');
        appendTo(description, featured[r.ListGroup - 5].Name, u' ');
    }
    const QString titleWord = QString(r.PageTitle).remove(QStringLiteral("物件情報"));
    if (keywords.isEmpty())
        keywords = titleWord;
    if (description.isEmpty())
        description = titleWord;
    // Kind 2 gets its general words even when nothing else was found. The other kinds get theirs
    // only after at least one word, so their keywords can stay empty.
    if (kind == 2) {
        keywords += (keywords.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("不動産,賃貸,駐車場");
    } else if (!keywords.isEmpty()) {
        keywords += QStringLiteral(",不動産");
        if (r.NoEditionWord == 0)
            keywords += kind == 0 ? QStringLiteral(",賃貸") : u',' + c.Syubetu[1].SyumokuName[0] + u',' + c.Syubetu[1].SyumokuName[1];
    }
    description += (description.isEmpty() ? QString() : QStringLiteral("物件の")) + QStringLiteral("不動産物件情報は") + c.Company
                   + QStringLiteral("にお任せください。");
    // A text set for the page replaces the whole built text; nothing of the two is joined.
    if (!r.PageDescription.isEmpty())
        description = r.PageDescription;
    if (!r.PageKeywords.isEmpty())
        keywords = r.PageKeywords;
    return {keywords, description};
}

// Gives the index page of the kind and audience: kind 1 in the station group is t_bukken.html, and
// for members t_bukken2.html.
QString indexPage(bool stationGroup, bool member) {
    static const char16_t* const station[3] = {u"bukken", u"t_bukken", u"p_bukken"};
    static const char16_t* const area[3] = {u"area", u"t_area", u"p_area"};
    const int kind = std::clamp<int>(Run().RunKind, 0, 2);
    return QString::fromUtf16(stationGroup ? station[kind] : area[kind]) + (member ? QStringLiteral("2.html") : QStringLiteral(".html"));
}

// The breadcrumb, the list link and the top link, the same in the head and the end.
QString fillLinks(QString text, const HpPageSetting& s, bool file) {
    const RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const bool stationGroup = r.StationRun >= 1;
    const HpLinkSetting& top = stationGroup ? s.Top : s.GoTopArea;
    const HpLinkSetting& list = stationGroup ? s.Ichiran : s.AreaIchiran;
    const QString last = s.BreadcrumbStation == 0 ? s.BreadcrumbStationText : r.PageTitle;
    // The breadcrumb brings in two link placeholders of its own, so it has to be inserted before
    // the list and top links are replaced below. In the other order they would stay in the page as
    // plain text.
    const QString breadcrumb = QStringLiteral("    <div id=\"breadcrumb\"><a href=\"[[ %トップページリンク% ]]\" target=\"") + attr(top.Target)
                               + QStringLiteral("\">") + esc(top.Text) + QStringLiteral("</a>&nbsp;&gt;&nbsp;<a href=\"[[ %物件一覧リンク% ]]\" target=\"")
                               + attr(list.Target) + QStringLiteral("\">") + esc(list.Text) + QStringLiteral("</a>&nbsp;&gt;&nbsp;") + esc(last);
    text.replace(QStringLiteral("[[ %ページ履歴リンク% ]]"), breadcrumb);

    // A static page keeps the list address as set. In the script's template a relative address is
    // replaced by a full one below Syousai, for members for example Syousai, then kaiin/, then
    // bukken2.html.
    QString listAddress = list.Address;
    if (!file && !SysLib::IsUrl(listAddress))
        listAddress = AddTrailingSlash(g.Syousai) + (r.RunAudience == 1 ? QStringLiteral("kaiin/") : QString())
                      + indexPage(stationGroup, r.RunAudience == 1);
    // The first case that fits wins, so a search list jumps to its search anchor whatever its
    // ListGroup is. A price change list has its own anchor only in the station group; in the area
    // group it is treated by its ListGroup. Area lists below group 5 get no anchor.
    QString anchor;
    if (r.SearchList)
        anchor = r.SearchGroupList ? QStringLiteral("#searchgr") : QStringLiteral("#Search");
    else if (r.NewList)
        anchor = u'#' + g.NewID;
    else if (r.PriceChangeList && stationGroup)
        anchor = u'#' + g.PriceChangeID;
    else if (r.ListGroup < 5)
        anchor = stationGroup ? QStringLiteral("#Train") + QString::number(r.TrainNo) : QString();
    else
        anchor = u'#' + g.TokuID;
    // The placeholder stands inside an href value. The filled text closes that quote and opens a
    // title attribute, which the quote after the placeholder then ends. A placeholder used outside
    // a quoted href would give broken markup.
    text.replace(QStringLiteral("[[ %物件一覧リンク% ]]"),
                 attr(listAddress + anchor) + QStringLiteral("\" title=\"") + attr(list.Text));

    // Only SearchCgi 1 swaps a relative top address for the site URL; a full URL in the setting is
    // kept in each case.
    QString topAddress = top.Address;
    if (s.SearchCgi == 1 && !SysLib::IsUrl(topAddress))
        topAddress = ConfigSetting.URL;
    text.replace(QStringLiteral("[[ %トップページリンク% ]]"), attr(topAddress) + QStringLiteral("\" title=\"") + attr(top.Text));
    return text;
}

// Has to be the last step on a text: whatever is added after it keeps its tags and keys
// unreplaced.
QString finish(QString text) { return FixedKeys().ReplaceKey(ReplaceMenkyoTags(text), -1, false); }

// The address and title are escaped as attribute values and the label as text. cls goes in
// unchanged, so pass only fixed class names.
QString tab(const QString& cls, const QString& href, const QString& title, const QString& label) {
    return QStringLiteral("          <li class=\"") + cls + QStringLiteral("\"><a href=\"") + attr(href) + QStringLiteral("\" title=\"")
           + attr(title) + QStringLiteral("\">") + esc(label) + QStringLiteral("</a></li>");
}

void fillTabs(QString& text, const HpPageSetting& s, std::int16_t layout) {
    const RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const bool searchKind = s.SearchCgi != 0;
    // When SearchCgi is set, the tabs of the static views get a full address below Syousai, with
    // kaiin/ for members. Otherwise the prefix is empty and the links stay relative.
    const QString absolute =
        searchKind ? AddTrailingSlash(g.Syousai) + (r.RunAudience == 1 ? QStringLiteral("kaiin/") : QString()) : QString();
    // The label of the first tab depends on what the list is grouped by: featured category, area,
    // or station. StationNm is used in the station case only when it is filled and StationLinkMode
    // is 0.
    QString label;
    if (r.ListGroup >= 5)
        label = g.TokuName;
    else if (r.StationRun < 1)
        label = g.AreaName;
    else if (ConfigSetting.StationNm.isEmpty())
        label = QStringLiteral("帯一覧");
    else
        label = s.StationLinkMode != 0 ? s.StationLinkName : ConfigSetting.StationNm + QStringLiteral("別一覧");
    const bool plans = mHpHelper::ConfirmPicMake(s.PicMake, 1);
    const bool photos = mHpHelper::ConfirmPicMake(s.PicMake, 2);
    text.replace(QStringLiteral("[[ %カテゴリ別一覧リンク画像% ]]"),
                 tab(layout == 0 ? QStringLiteral("menu01_current") : QStringLiteral("menu01"),
                     searchKind ? ScriptListHref(r.CgiListUrl, r.ListFileBase) : PageHref(r.ListFileBase),
                     r.PageTitle + QStringLiteral("を表示します。"), label));
    // The class menu02 is given only when plan pages are made and another view is shown. The plan
    // view itself, and a setting without plan pages, both get menu02_current. The photo tab below
    // follows the same rule with layout 2.
    text.replace(QStringLiteral("[[ %間取一覧リンク画像% ]]"),
                 tab(plans && layout != 1 ? QStringLiteral("menu02") : QStringLiteral("menu02_current"),
                     absolute + PageHref(r.ListFileBase, u"l.html"), s.LayoutLinkName, s.LayoutLinkName));
    text.replace(QStringLiteral("[[ %写真一覧リンク画像% ]]"),
                 tab(photos && layout != 2 ? QStringLiteral("menu03") : QStringLiteral("menu03_current"),
                     absolute + PageHref(r.ListFileBase, u"p.html"), s.PictureLinkName, s.PictureLinkName));
    text.replace(QStringLiteral("[[ %地図一覧リンク画像% ]]"),
                 tab(QStringLiteral("menu04"), absolute + PageHref(r.ListFileBase, u"-gl.html"), s.MapLinkName, s.MapLinkName));
    text.replace(QStringLiteral("[[ %地域一覧リンク画像% ]]"),
                 tab(QStringLiteral("menu05"), absolute + PageHref(r.ListFileBase, u"-lc.html"), s.LocalLinkName, s.LocalLinkName));
    // The background follows the position of the open tab. The photo view uses picture 03 when
    // plan pages exist and picture 02 when they don't.
    const QString image = layout == 1   ? QStringLiteral("images/list_back_top02.gif")
                          : layout == 2 ? (plans ? QStringLiteral("images/list_back_top03.gif") : QStringLiteral("images/list_back_top02.gif"))
                                        : QStringLiteral("images/list_back_top01.gif");
    const QString prefix = layout == 0 && searchKind ? r.SearchDataPrefix : r.MemberListPrefix;
    text.replace(QStringLiteral("[[ %タブ切替連動% ]]"), attr(prefix + QStringLiteral("option/") + image));
}

// Builds the block from up to ten MemberText lines, the link to the registration form and, if
// there is a page for it, the link for those already registered. Each piece starts with a line
// break, so the block can be appended directly to the head.
QString registration(const HpPageSetting& s, std::int16_t layout) {
    const RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    QString out;
    for (int i = 0; i < 10; ++i) {
        const QString& line = ConfigSetting.MemberText[std::size_t(i)];
        if (!line.isEmpty())
            out += kCrLf + QStringLiteral("          ") + MemberTextHtml(line) + QStringLiteral("<br />");
    }
    // For the script's pages a relative form address is moved under the site URL, with each ../
    // taken out: ../touroku/index.html becomes the URL followed by touroku/index.html.
    QString address = s.Touroku.Address;
    if (s.SearchCgi == 1 && !SysLib::IsUrl(address))
        address = AddTrailingSlash(ConfigSetting.URL) + QString(address).remove(QStringLiteral("../"));
    out += kCrLf + QStringLiteral("          登録はこちらから ⇒ <a href=\"") + attr(address) + QStringLiteral("\" target=\"") + attr(s.Touroku.Target)
           + QStringLiteral("\">こちら</a><br />");
    out += kCrLf + QStringLiteral("        <br />");
    const HpPageSetting& m = memberRecord();
    const QString staticForm = r.MemberListPrefix + QStringLiteral("kaiin/") + PageHref(r.PageFileBase);
    // The member link follows how both lists are made. Plan and photo views link to the static
    // member page only if the member record makes that view; otherwise href stays empty and the
    // line is left out. For layout 0, two static lists use a relative address, a script list with
    // a static member list uses one below Syousai, and the remaining cases call list.cgi with
    // member=1.
    QString href;
    if (layout != 0) {
        if (mHpHelper::ConfirmPicMake(m.PicMake, layout))
            href = staticForm;
    } else if (m.SearchCgi == 0 && s.SearchCgi == 0) {
        href = staticForm;
    } else if (s.SearchCgi == 1 && m.SearchCgi == 0) {
        href = AddTrailingSlash(g.Syousai) + QStringLiteral("kaiin/") + PageHref(r.PageFileBase);
    } else {
        href = ScriptListHref(AddTrailingSlash(g.Domain) + QStringLiteral("list.cgi?soft=1&member=1&i="), r.PageFileBase);
    }
    if (!href.isEmpty())
        out += kCrLf + QStringLiteral("          既に会員登録がお済の方はこちらから ⇒ <a href=\"") + attr(href) + QStringLiteral("\">クリック</a><br />");
    return out;
}

} // namespace

// count is -1 for the station table, 1 or more for the picture table, and 0 opens neither. The
// finished head is returned in each case, but it is written to a page only when writesFile says
// so.
QString MakeListHeaderCT(std::int16_t count, std::int16_t layout, std::int16_t detailPos, std::int32_t rowsNotCounted) {
    RunState& r = Run();
    const HpPageSetting s = RunPageSetting();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const bool file = writesFile(s, layout);
    // Page 0 has no number in its name: CurPage 0 gives base.html and CurPage 2 gives base_2.html.
    const QString pagePath = r.PagePathBase + (r.CurPage > 0 ? u'_' + QString::number(r.CurPage) : QString()) + QStringLiteral(".html");

    QString text = DesignTemplateFor(file ? DesignPage::List : DesignPage::SearchScriptList, true);
    const auto [keywords, description] = keywordsAndDescription();
    text.replace(QStringLiteral("[[ %KeyWords% ]]"), attr(keywords));
    text.replace(QStringLiteral("[[ %Description% ]]"), attr(description));
    text.replace(QStringLiteral("[[ %Title% ]]"), attr(r.PageTitle));
    text.replace(QStringLiteral("[[ %更新日% ]]"), UpDateWriteCT());
    text += kCrLf + QStringLiteral("  <div id=\"navi\">");
    text.replace(QStringLiteral("[[ %見出し% ]]"), attr(r.PageTitle));
    text = fillLinks(text, s, file);

    if (g.AttestMode == 1 && g.RegStrMode == 1 && !r.MemberRun)
        text += registration(s, layout);
    // By count alone the pager needs 20 rows: 19 / 20.0 is 0.95 and fails, 20 gives 1.0. The
    // station table passes -1 and can meet only the second condition, a shown list with PageCutFlg
    // 1.
    if (file && r.LastPage >= 1 && (double(count) / 20.0 >= 1.0 || (r.ListShown && s.PageCutFlg == 1))) {
        text += kCrLf + QStringLiteral("        <br />") + HtmlListPageParts::countLine(rowsNotCounted);
        QStringList links;
        HtmlListPageParts::appendPageLinks(links, QStringLiteral("          "), QString());
        for (const QString& link : links)
            text += kCrLf + link;
    }
    fillTabs(text, s, layout);
    text += kCrLf + QStringLiteral("  </div>");
    text = finish(text);

    // The page stays open after this branch, since the rows and the footer still follow. The tags
    // opened here are the ones MakeListFooterCT closes, so change both together.
    if (file) {
        PageWriter& page = OpenListPage(pagePath);
        page.writeLine(text);
        if (count == -1) {
            page.writeLine(u"  <div id=\"contents\">");
            page.writeLine(u"    <div id=\"station-box\">");
            page.writeLine(u"      <div class=\"station-block\">");
            MakeStationTableHead(page, s.PicField, detailPos);
        } else if (count >= 1) {
            for (const char16_t* line : {u"  <div id=\"contents\">", u"    <div id=\"image-box\">", u"      <div class=\"image-block\">",
                                         u"        <table cellpadding=\"5\" cellspacing=\"0\" class=\"image-table\">", u"          <tbody>"})
                page.writeLine(QStringView(line));
        }
    } else if (g.ReDirect == 1) {
        // With ReDirect 1 the static address still gets a small page that sends the browser on to
        // the script's list. It is complete at once, so it is closed here and the run's page is
        // reset after that; the head text itself is not written to it.
        PageWriter& redirect = OpenListPage(pagePath);
        for (const QString& line :
             {QStringLiteral("<html>"), QStringLiteral("  <head>"),
              QStringLiteral("    <meta http-equiv=\"content-type\" content=\"text/html;charset=shift_jis\">"),
              QStringLiteral("    <meta http-equiv=\"refresh\" content=\"0; url=") + attr(ScriptListHref(r.CgiListUrl, r.ListFileBase))
                  + QStringLiteral("\">"),
              QStringLiteral("  </head>"), QStringLiteral("  <body>"), QStringLiteral("  </body>"), QStringLiteral("</html>")})
            redirect.writeLine(line);
        redirect.close();
        r.ListPage.reset();
    }
    return text;
}

// record and layout must give the same writesFile result as in the head, because only a head that
// wrote a file leaves a page open to be closed here.
QString MakeListFooterCT(const HpPageSetting& record, std::int16_t count, std::int16_t layout, std::int32_t rowsNotCounted) {
    RunState& r = Run();
    const bool file = writesFile(record, layout);
    QStringList lines;
    if (file) {
        if (count == -1 || (count >= 1 && r.ListShown))
            lines << QStringLiteral("          </tbody>") << QStringLiteral("        </table>") << QStringLiteral("      </div>")
                  << QStringLiteral("    </div>") << QStringLiteral("  </div>");
        if (r.ListShown) {
            // The footer's pager starts at 10 rows, not at the head's 20. With count -1 it depends
            // on PageCutFlg alone.
            if (r.LastPage >= 1 && (record.PageCutFlg == 1 || count >= 10)) {
                QStringList links;
                HtmlListPageParts::appendPageLinks(links, QStringLiteral("      "), kCrLf);
                lines << QStringLiteral("    <div id=\"navi-footer\">") + kCrLf
                      << QStringLiteral("      ") + HtmlListPageParts::countLine(rowsNotCounted) << links;
                lines << QStringLiteral("    </div>") + kCrLf;
            } else if ((r.ListRecordCount >= 10 && count == -1) || count >= 10) {
                lines << QStringLiteral("    <p><a href=\"#top\">▲ページトップ</a></p>") + kCrLf;
            }
        }
    }
    QString text = DesignTemplateFor(file ? DesignPage::List : DesignPage::SearchScriptList, false);
    text.replace(QStringLiteral("[[ %更新日% ]]"), UpDateWriteCT());
    text.replace(QStringLiteral("[[ %見出し% ]]"), attr(r.PageTitle));
    text = finish(fillLinks(text, record, file));
    if (file)
        HtmlListPageParts::closeListPage(lines, text, QStringLiteral("MakeListFooterCT"));
    return text;
}

} // namespace Html
