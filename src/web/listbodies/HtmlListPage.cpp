// The classic list page: head and navigation block, station table head, footer.
#include <QDir>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/syslib/SysLib_input.h"
#include "fixedkey/cFixedKey.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/listbodies/HtmlListPage_private.h"
#include "web/styles/HtmlStyles.h"

namespace HtmlListPageParts {

using namespace Html;

namespace {
// U+3000 is a wide space that browsers do not collapse in running text, so the links stay visibly
// apart without extra markup.
const QString kLinkGap = QStringLiteral("\u3000");
} // namespace

// Page numbers count from 0. Page 0 has no number in its address, while page 3 is passed on with
// the suffix "_3.html". MakeListHeader names the output files by the same rule, so a change here
// must be made there too or the page links miss their targets.
QString pageAddress(std::int32_t page) {
    const QString& base = Run().PageFileBase;
    return page == 0 ? PageHref(base) : PageHref(base, QString(u'_' + QString::number(page) + QStringLiteral(".html")));
}

// Ends the page that OpenListPage left in the run state: the lines first, then the last text, then
// close and release. With no open page it throws error 52 under the caller's procedure name. If a
// write throws, ListPage stays set, because the reset comes last.
void closeListPage(const QStringList& lines, const QString& last, const QString& procedure) {
    Html::RunState& r = Html::Run();
    if (!r.ListPage || !r.ListPage->isOpen())
        throw VbError(52, VbError::describe(52), procedure);
    std::shared_ptr<PageWriter> page = r.ListPage;
    for (const QString& line : lines)
        page->writeLine(line);
    page->writeLine(last);
    page->close();
    r.ListPage.reset();
}

// The page links of a paged list, one line each after indent.
void appendPageLinks(QStringList& lines, const QString& indent, const QString& lineEnd) {
    // CurPage and LastPage count from 0, while the labels the visitor sees count from 1, hence the
    // i + 1 further down.
    const RunState& r = Run();
    auto link = [&](std::int32_t page, const QString& title, const QString& label, const QString& tail) {
        lines << indent + QStringLiteral("<a href=\"") + HtmlEscape::HtmlAttr(pageAddress(page)) + QStringLiteral("\" title=\"") + title
                     + QStringLiteral("\">") + label + QStringLiteral("</a>") + tail + lineEnd;
    };
    // LastPage 5 means six pages. From that size on, the jumps to the first and last page are
    // written, even when the visitor is already on that page.
    if (r.LastPage >= 5)
        link(0, QStringLiteral("１ページ目へ"), QStringLiteral("&lt;&lt;"), kLinkGap);
    if (r.CurPage > 0)
        link(r.CurPage - 1, QStringLiteral("前のページへ"), QStringLiteral("前へ"), kLinkGap);
    // Shows up to five pages on either side of the current one, cut off at both ends. With CurPage
    // 7 and LastPage 20 it links pages 2 to 12, labelled 3 to 13. The current page is a link as
    // well.
    for (std::int32_t i = std::max(r.CurPage - 5, 0); i <= r.CurPage + 5 && i <= r.LastPage; ++i)
        link(i, QString::number(i + 1) + QStringLiteral("ページ目へ"), QString::number(i + 1), kLinkGap);
    if (r.CurPage < r.LastPage)
        link(r.CurPage + 1, QStringLiteral("次のページへ"), QStringLiteral("次へ"), kLinkGap);
    if (r.LastPage >= 5)
        link(r.LastPage, QStringLiteral("最終ページへ"), QStringLiteral("&gt;&gt;"), QString());
}

// Builds the hit count and position, for example "3 pages, page 1" for LastPage 2 and CurPage 0.
// The rows in rowsNotCounted are taken off the record count, so the number shown can be lower than
// ListRecordCount. The trailing gap leaves room for the page links that follow.
QString countLine(std::int32_t rowsNotCounted) {
    const RunState& r = Run();
    return QStringLiteral("物件数：<span class=\"yachin\">") + QString::number(r.ListRecordCount - rowsNotCounted)
           + QStringLiteral("</span> 件 <span class=\"yachin\">") + QString::number(r.LastPage + 1)
           + QStringLiteral("</span> ページ中 <span class=\"yachin\">") + QString::number(r.CurPage + 1) + QStringLiteral("</span>")
           + kLinkGap;
}

} // namespace HtmlListPageParts

namespace Html {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kIdeoSpace = QStringLiteral("\u3000");

QString attr(const QString& text) { return HtmlEscape::HtmlAttr(text); }
QString text(const QString& value) { return HtmlEscape::HtmlText(value); }

// Writing mode: the page is a file (not search-script data).
bool writesFile(const HpPageSetting& record, std::int16_t layout) { return record.SearchCgi == 0 || layout != 0; }

// The separator goes in only once the target has text, so an empty PageKeyword does not leave a
// leading comma or space.
void appendWithSeparator(QString& target, const QString& part, QChar separator) {
    if (!target.isEmpty())
        target += separator;
    target += part;
}

// Takes entry 1 of the settings array for the current RunKind; values other than 1 and 2 fall to
// HpKyojyu. appendRegistration needs this record because its link to the member list depends on
// how that list is produced, not on the settings of the page being written.
const HpPageSetting& memberRecord() {
    switch (Run().RunKind) {
    case 1: return HpJigyo[1];
    case 2: return HpChusya[1];
    default: return HpKyojyu[1];
    }
}

// The names of the station style sheet and of the new-mark icons start with this prefix, so the
// links break if it changes without the files.
QString kindLetter() {
    switch (Run().RunKind) {
    case 1: return QStringLiteral("z_");
    case 2: return QStringLiteral("p_");
    default: return QStringLiteral("k_");
    }
}

QString indexPageName(bool stationRun, bool member) {
    static const char16_t* const station[3] = {u"bukken", u"t_bukken", u"p_bukken"};
    static const char16_t* const area[3] = {u"area", u"t_area", u"p_area"};
    // The clamp keeps the index inside the three-entry tables: a RunKind above 2 uses the last
    // entry and a negative one the first.
    const int kind = std::clamp<int>(Run().RunKind, 0, 2);
    // For example, a station run of kind 1 gives "t_bukken.html", and "t_bukken2.html" for
    // members.
    return QString::fromUtf16(stationRun ? station[kind] : area[kind]) + (member ? QStringLiteral("2.html") : QStringLiteral(".html"));
}

// Keywords and description of the page head (plain texts, escaped where written).
std::pair<QString, QString> keywordsAndDescription() {
    const RunState& r = Run();
    const ConfigSettingType& c = ConfigSetting;
    QString keywords = r.PageKeyword;
    QString description = r.PageKeyword;
    // An index outside the list, such as -1, simply leaves the name out. The station is looked up
    // only inside a valid line, since StationIndex counts within that line's own stations.
    if (r.LineIndex >= 0 && r.LineIndex < c.Ensen.size()) {
        const EnsenItem& line = c.Ensen[r.LineIndex];
        appendWithSeparator(keywords, line.Name, u',');
        appendWithSeparator(description, line.Name, u' ');
        if (r.StationIndex >= 0 && r.StationIndex < line.Stations.size()) {
            appendWithSeparator(keywords, line.Stations[r.StationIndex].Name, u',');
            appendWithSeparator(description, line.Stations[r.StationIndex].Name, u' ');
        }
    }
    const int kind = std::clamp<int>(r.RunKind, 0, 2);
    const QList<TokuItem>& featured = c.Tokusen[std::size_t(kind)].Items;
    // Groups from 5 up stand for the featured items, so group 5 is item 0 and group 7 is item 2.
    // The size test covers a group number beyond the configured items.
    if (r.ListGroup > 4 && !featured.isEmpty() && r.ListGroup - 5 < featured.size()) {
        appendWithSeparator(keywords, featured[r.ListGroup - 5].Name, u',');
        appendWithSeparator(description, featured[r.ListGroup - 5].Name, u' ');
    }
    // Fallback when no keyword, line, station or featured name was found. remove() changes the
    // string in place, so it works on a copy and PageTitle keeps its full text for the heading and
    // title.
    const QString titleWord = QString(r.PageTitle).remove(QStringLiteral("物件情報"));
    if (keywords.isEmpty())
        keywords = titleWord;
    if (description.isEmpty())
        description = titleWord;
    // Kind 2 gets its general words even when nothing else was found, and then without a leading
    // comma. The other kinds get theirs only behind existing keywords.
    if (kind == 2) {
        keywords += (keywords.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("不動産,駐車場");
    } else if (!keywords.isEmpty()) {
        keywords += QStringLiteral(",不動産");
        if (r.NoEditionWord == 0) {
            if (kind == 0)
                keywords += QStringLiteral(",賃貸");
            else
                keywords += u',' + c.Syubetu[1].SyumokuName[0] + u',' + c.Syubetu[1].SyumokuName[1];
        }
    }
    // Turns the collected names into the start of a sentence: "A B" becomes "A B物件の不動産物件情報は…".
    // With no names the sentence starts at 不動産物件情報は.
    if (!description.isEmpty())
        description += QStringLiteral("物件の");
    description += QStringLiteral("不動産物件情報は") + c.Company + QStringLiteral("にお任せください。");
    // Texts set for the page replace the generated ones completely, each independently of the
    // other, so this has to stay last. PageKeyword only seeds the generated text, whereas
    // PageKeywords replaces it.
    if (!r.PageDescription.isEmpty())
        description = r.PageDescription;
    if (!r.PageKeywords.isEmpty())
        keywords = r.PageKeywords;
    return {keywords, description};
}

// The legend appears twice and is escaped differently each time, as an attribute value in alt and
// as visible text after the icon.
QString iconLine(const QString& prefix, const QString& file, const QString& legend) {
    return QStringLiteral("           <img src=\"") + attr(prefix + QStringLiteral("option/") + file) + QStringLiteral("\" alt=\"")
           + attr(legend) + QStringLiteral("\" />･･･") + text(legend);
}

// Adds the explanation of the list icons: new marks and price changes in a first paragraph, floor
// plan, photo, member and movie icons in a second. An icon whose explanation is empty in the
// settings is left out.
void appendLegend(QStringList& lines, const HpPageSetting& rec, bool file) {
    const RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const QString p2 = file ? r.MemberListPrefix : r.SearchDataPrefix;
    const QString member = r.RunAudience == 1 ? QStringLiteral("kaiin_") : QString();
    // A configured explanation is not enough; the run must also contain price changes, otherwise
    // the legend would explain an icon that no row shows.
    const bool payChange = !g.PayChangeExplanatory.isEmpty() && r.PayChangesExist;
    const QString gap = QStringLiteral("&nbsp;&nbsp;&nbsp;");
    lines << QStringLiteral("        <p>");
    if (!rec.NewMark1.Explanatory.isEmpty())
        lines << iconLine(p2, kindLetter() + member + QStringLiteral("pic_new") + rec.NewMark1.Ext, rec.NewMark1.Explanatory)
                     + (!rec.NewMark2.Explanatory.isEmpty() && payChange ? gap : QString());
    if (!rec.NewMark2.Explanatory.isEmpty())
        lines << iconLine(p2, kindLetter() + member + QStringLiteral("pic_new1") + rec.NewMark2.Ext, rec.NewMark2.Explanatory)
                     + (payChange ? gap : QString());
    if (payChange)
        lines << iconLine(p2, QStringLiteral("pay-change") + g.PayChangeExt, g.PayChangeExplanatory);
    lines << QStringLiteral("        </p>");
    // The second paragraph belongs to the picture column, which MakeStationTableHead also writes
    // only for PicField 0.
    if (rec.PicField != 0)
        return;
    const QString tail = QStringLiteral("\u3000\u3000\u3000 ");
    auto inlineIcon = [&](const QString& file, const QString& legend) {
        return QStringLiteral("<img src=\"") + attr(p2 + QStringLiteral("option/") + file) + QStringLiteral("\" alt=\"") + attr(legend)
               + QStringLiteral("\" />･･･") + text(legend) + tail;
    };
    // This line opens the paragraph, so it is added even when the floor plan text is empty;
    // otherwise the closing tag below would have no partner.
    lines << QStringLiteral("        <p>") + (g.MadoriExplanatory.isEmpty() ? QString() : inlineIcon(QStringLiteral("madori") + g.MadoriExt, g.MadoriExplanatory));
    lines << QStringLiteral("           ") + (g.PhotoExplanatory.isEmpty() ? QString() : inlineIcon(QStringLiteral("c") + g.PhotoExt, g.PhotoExplanatory));
    if (!g.MemberExplanatory.isEmpty() && !r.MemberRun && r.MemberPicturesExist)
        lines << iconLine(p2, QStringLiteral("key") + g.MemberExt, g.MemberExplanatory) + tail;
    if (!g.MovieExplanatory.isEmpty() && r.MoviesExist)
        lines << iconLine(p2, QStringLiteral("movie") + g.MovieExt, g.MovieExplanatory);
    lines << QStringLiteral("        </p>");
}

// Adds the link back to the index page, jumping to the section the visitor came from, and the link
// to the top page unless TopPageLink turns it off.
void appendBackLinks(QStringList& lines, const HpPageSetting& rec, bool file) {
    const RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const bool stationRun = r.StationRun >= 1;
    const bool member = r.RunAudience == 1;
    const HpLinkSetting& index = stationRun ? rec.Ichiran : rec.AreaIchiran;
    QString address = index.Address;
    // In script mode a configured address that is not a full URL is replaced by one built from the
    // Syousai folder and the index page name. In file mode the configured address is used as it
    // stands.
    if (!file && !SysLib::IsUrl(index.Address))
        address = AddTrailingSlash(g.Syousai) + (member ? QStringLiteral("kaiin/") : QString()) + indexPageName(stationRun, member);
    QString anchor;
    // The order sets the priority: a search list wins over a new list, that over a price-change
    // list, and only then does the group number count. An ordinary group in a station run with
    // TrainNo 3 gives "#Train3"; in an area run it gets no anchor.
    if (r.SearchList)
        anchor = r.SearchGroupList ? QStringLiteral("#searchgr") : QStringLiteral("#Search");
    else if (r.NewList)
        anchor = u'#' + g.NewID;
    else if (r.PriceChangeList)
        anchor = u'#' + g.PriceChangeID;
    else if (r.ListGroup < 5)
        anchor = stationRun ? QStringLiteral("#Train") + QString::number(r.TrainNo) : QString();
    else
        anchor = u'#' + g.TokuID;
    // The tail separates this link from whatever follows. Search and featured lists of a station
    // run use two wide spaces when the top link comes next and none when it does not; the other
    // cases keep five.
    QString tail = QString(5, QChar(0x3000));
    if (stationRun && (r.SearchList || r.ListGroup >= 5))
        tail = g.TopPageLink == 0 ? QString(2, QChar(0x3000)) : QString();
    lines << QStringLiteral("        <p><a href=\"") + attr(address + anchor) + QStringLiteral("\" target=\"") + attr(index.Target)
                 + QStringLiteral("\" title=\"") + attr(index.Text) + QStringLiteral("\">") + text(index.Text) + QStringLiteral("</a>") + tail;
    if (g.TopPageLink == 0) {
        const HpLinkSetting& top = stationRun ? rec.Top : rec.GoTopArea;
        QString topAddress = top.Address;
        // This tests SearchCgi and not the file mode, so a layout page written to disk for such a
        // record also links to the site URL.
        if (rec.SearchCgi == 1 && !SysLib::IsUrl(topAddress))
            topAddress = ConfigSetting.URL;
        lines << QStringLiteral("           <a href=\"") + attr(topAddress) + QStringLiteral("\" target=\"") + attr(top.Target)
                     + QStringLiteral("\" title=\"") + attr(top.Text) + QStringLiteral("\">") + text(top.Text) + QStringLiteral("</a>");
    }
    lines << QStringLiteral("        </p>");
}

// Adds the member invitation: up to ten configured text lines, the registration link and the login
// link to the member version of this same list.
void appendRegistration(QStringList& lines, const HpPageSetting& rec, std::int16_t layout) {
    const RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    lines << QStringLiteral("        <p>");
    for (int i = 0; i < 10; ++i) {
        const QString& line = ConfigSetting.MemberText[std::size_t(i)];
        if (!line.isEmpty())
            lines << QStringLiteral("          ") + MemberTextHtml(line) + QStringLiteral("<br />");
    }
    QString address = rec.Touroku.Address;
    // A relative address is rebased on the site URL. "../a/b.html" becomes the URL, a slash and
    // "a/b.html"; remove() takes out each "../", not just the first.
    if (rec.SearchCgi == 1 && !SysLib::IsUrl(address))
        address = AddTrailingSlash(ConfigSetting.URL) + QString(address).remove(QStringLiteral("../"));
    lines << QStringLiteral("          登録はこちらから ⇒ <a href=\"") + attr(address) + QStringLiteral("\" target=\"")
                 + attr(rec.Touroku.Target) + QStringLiteral("\">こちら</a><br />");
    lines << QStringLiteral("        <br />");
    const HpPageSetting& m = memberRecord();
    const QString lead = QStringLiteral("          既に会員登録がお済の方はこちらから ⇒ <a href=\"");
    const QString local = r.MemberListPrefix + QStringLiteral("kaiin/") + PageHref(r.PageFileBase);
    const QString end = QStringLiteral("\">クリック</a><br />");
    // The target depends on how the member list exists. A layout page links to its local member
    // page only if ConfirmPicMake accepts that layout for the member record, and otherwise writes
    // no link. For the plain list a member record with SearchCgi 1 goes to list.cgi; failing that,
    // a public record with SearchCgi 1 uses the Syousai folder, and the rest use the local page.
    if (layout != 0) {
        if (mHpHelper::ConfirmPicMake(m.PicMake, layout))
            lines << lead + attr(local) + end;
    } else if (m.SearchCgi == 1) {
        lines << lead + attr(ScriptListHref(AddTrailingSlash(g.Domain) + QStringLiteral("list.cgi?soft=1&member=1&i="), r.PageFileBase)) + end;
    } else if (rec.SearchCgi == 1) {
        lines << lead + attr(AddTrailingSlash(g.Syousai) + QStringLiteral("kaiin/") + PageHref(r.PageFileBase)) + end;
    } else {
        lines << lead + attr(local) + end;
    }
    lines << QStringLiteral("        </p>");
}

// Adds the links between the plain list and its variants, leaving out the one to the page being
// written.
void appendLayoutLinks(QStringList& lines, const HpPageSetting& rec, std::int16_t layout) {
    const RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const QString gap = QString(3, QChar(0x3000));
    lines << QStringLiteral("        <p>");
    // Layout 0 is the plain list itself, so only a variant page needs the way back to it. The link
    // text follows the kind of list: featured, area or station, with a fixed word where the
    // station name is not set.
    if (layout != 0) {
        const QString address = rec.SearchCgi != 0 ? ScriptListHref(r.CgiListUrl, r.ListFileBase) : PageHref(r.ListFileBase);
        QString name;
        if (r.ListGroup >= 5)
            name = g.TokuName;
        else if (r.StationRun < 1)
            name = g.AreaName;
        else if (rec.StationLinkMode != 0)
            name = rec.StationLinkName.isEmpty() ? QStringLiteral("帯一覧") : rec.StationLinkName;
        else
            name = ConfigSetting.StationNm.isEmpty() ? QStringLiteral("帯一覧") : ConfigSetting.StationNm + QStringLiteral("別一覧");
        lines << QStringLiteral("          <a href=\"") + attr(address) + QStringLiteral("\" title=\"") + attr(r.PageTitle)
                     + QStringLiteral("を表示します。\">") + text(name) + QStringLiteral("</a>") + gap;
    }
    // Pairs each PicMake bit with the file suffix and link text of its variant. The same number is
    // the layout value of that page, which is why bit and layout can be compared below. The name
    // pointers refer into rec and need no copy.
    const struct {
        std::int16_t bit;
        const char16_t* tail;
        const QString* name;
    } variants[] = {{1, u"l", &rec.LayoutLinkName}, {2, u"p", &rec.PictureLinkName},
                    {4, u"-gl", &rec.MapLinkName},  {8, u"-lc", &rec.LocalLinkName}};
    for (const auto& v : variants) {
        // A variant is skipped if its bit is off, if it is the current page, or, for bits 4 and 8,
        // if map pages are off. PicMake 5 on layout 1 leaves only the "-gl" link, and that only
        // with MapPagesOn above 0.
        if ((rec.PicMake & v.bit) == 0 || v.bit == layout || (v.bit >= 4 && r.MapPagesOn <= 0))
            continue;
        QString address = PageHref(r.ListFileBase, QString(QString::fromUtf16(v.tail) + QStringLiteral(".html")));
        // With SearchCgi set, the variants get the Syousai folder in front, plus the member
        // subfolder for a member run, instead of a bare relative name.
        if (rec.SearchCgi != 0)
            address.prepend(AddTrailingSlash(g.Syousai) + (r.RunAudience == 1 ? QStringLiteral("kaiin/") : QString()));
        lines << QStringLiteral("          <a href=\"") + attr(address) + QStringLiteral("\" title=\"") + attr(*v.name)
                     + QStringLiteral("\">") + text(*v.name) + QStringLiteral("</a>") + (v.bit == 8 && rec.SearchCgi == 0 ? QString() : gap);
    }
    lines << QStringLiteral("        </p>");
}

} // namespace

// Replaces the first ㎡ only, so "45㎡/60㎡" keeps the second sign and the caller has to repeat the
// call. The result contains markup, so escape the text before the call, not after it.
QString ConvM2Sup(const QString& value) {
    const qsizetype at = value.indexOf(u'㎡');
    if (at < 0)
        return value;
    return value.left(at) + QStringLiteral("m<sup>2</sup>") + value.mid(at + 1);
}

// Writes the column heads and leaves the table body open for the rows; MakeListFooter closes it. A
// detailPos of 1 puts the detail column first, 0 puts it behind the captions, and other values
// leave it out. The rows must follow the same column order.
void MakeStationTableHead(PageWriter& page, std::int16_t picField, std::int16_t detailPos) {
    const bool walkMode = ConfigSetting.WalkMode == 1;
    page.writeLine(u"        <table cellpadding=\"5\" cellspacing=\"0\" class=\"station-table\">");
    page.writeLine(u"        <thead>");
    page.writeLine(u"          <tr>");
    if (detailPos == 1)
        page.writeLine(u"            <th>詳細</th>");
    // Captions is one comma-separated string, so a caption cannot contain a comma itself. An empty
    // entry still takes up a column and shows a non-breaking space.
    for (const QString& name : CurrentListItems().Captions.split(u',')) {
        const StationListItem parts = StationListItemParts(name, walkMode);
        if (!parts.shown)
            continue;
        QString head;
        if (parts.split)
            head = text(parts.first) + QStringLiteral("<br />") + text(parts.second);
        else
            head = name.isEmpty() ? QStringLiteral("&nbsp;") : text(name);
        // Each call converts one sign, so two passes cover a split caption with ㎡ in both halves.
        // It runs after the escaping, which would otherwise turn the sup tags into visible text.
        for (int i = 0; i < 2 && head.contains(u'㎡'); ++i)
            head = ConvM2Sup(head);
        // Must follow the conversion above, because it is the sup tags added there that receive
        // the class.
        if (HpGeneralSetting.Design == 1)
            head.replace(QStringLiteral("<sup>"), QStringLiteral("<sup class=\"head\">"));
        page.writeLine(QStringLiteral("            <th>") + head + QStringLiteral("</th>"));
    }
    if (detailPos == 0)
        page.writeLine(u"            <th>詳細</th>");
    if (picField == 0)
        page.writeLine(u"            <th>画像</th>");
    page.writeLine(u"          </tr>");
    page.writeLine(u"        </thead>");
    page.writeLine(u"        <tbody>");
}

// Opens the writer for a page and keeps it in the run state, where closeListPage finds it later.
// The returned reference is valid only while the run state, or another owner, holds that writer.
PageWriter& OpenListPage(const QString& systemPath) {
    RunState& r = Run();
    // Releases the previous writer first, so after a refused path the run state holds no page
    // instead of an old one.
    r.ListPage.reset();
    // cleanPath resolves ".." parts before the comparison, so a path that climbs out of an output
    // folder no longer starts with that folder's name.
    const QString target = QDir::cleanPath(AppEnv::nativePath(systemPath));
    bool inside = false;
    for (const char16_t* root : {u"Html\\", u"DaDivu\\", u"PhHtml\\"}) {
        // cleanPath drops the trailing separator, so the slash is put back. Without it a sibling
        // folder such as "HtmlOld" would pass as "Html".
        const QString folder = QDir::cleanPath(AppEnv::nativePath(AppFolder() + QString::fromUtf16(root))) + u'/';
        inside = inside || target.startsWith(folder);
    }
    if (!inside)
        throw VbError(75, QStringLiteral("ページの出力先がサイトのフォルダの外です: ") + systemPath, QStringLiteral("MakeListHeader"));
    auto page = std::make_shared<PageWriter>(systemPath);
    r.ListPage = page;
    return *page;
}

// Builds everything from the XML declaration to the end of the navigation block and returns it as
// one text. In file mode it also opens the page, writes the block and starts the table, leaving
// the page open for the rows and MakeListFooter. In script mode the returned block is the result,
// and at most a redirect page is written.
QString MakeListHeader(std::int16_t count, std::int16_t layout, std::int16_t detailPos, std::int32_t rowsNotCounted) {
    RunState& r = Run();
    const HpPageSetting& rec = RunPageSetting();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const bool file = writesFile(rec, layout);
    const bool member = r.RunAudience == 1;
    const QString pagePath = r.PagePathBase + (r.CurPage != 0 ? u'_' + QString::number(r.CurPage) : QString()) + QStringLiteral(".html");
    // Opened before any text is built, so a refused path stops the run early. In script mode page
    // stays null, and the end of the method branches on that.
    PageWriter* page = file ? &OpenListPage(pagePath) : nullptr;

    cCssFile css;
    // The three type fields are filled in before the sheet name is requested from the object.
    css.MemberType = r.RunAudience;
    css.DataType = r.RunKind;
    css.PageType = 1;
    const QString sheet = css.GetCssFileName(false);
    const auto [keywords, description] = keywordsAndDescription();

    QStringList lines{
        QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>"),
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"),
        QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ja\" xml:lang=\"ja\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta content=\"text/html; charset=Shift_JIS\" http-equiv=\"Content-Type\" />"),
        QStringLiteral("<meta http-equiv=\"Content-Style-Type\" content=\"text/css\" />"),
        QStringLiteral("<meta name=\"keywords\" content=\"") + attr(keywords) + QStringLiteral("\" />"),
        QStringLiteral("<meta name=\"description\" content=\"") + attr(description) + QStringLiteral("\" />"),
    };
    // Files on disk and script data are served from different places, so the shared scripts need a
    // different path prefix in each mode.
    const QString p = file ? r.MemberListPrefix : r.SearchDataPrefix;
    auto script = [](const QString& src) {
        return QStringLiteral("<script src=\"") + src + QStringLiteral("\" type=\"text/javascript\"></script>");
    };
    lines << script(p + QStringLiteral("option/js/jquery.js")) << script(p + QStringLiteral("option/js/popup.js"))
          << QStringLiteral("<link rel=\"stylesheet\" href=\"") + p + QStringLiteral("option/css/lightbox.css\" type=\"text/css\" media=\"screen\" />")
          << script(p + QStringLiteral("option/js/prototype.lite.js")) << script(p + QStringLiteral("option/js/moo.fx.js"))
          << script(p + (file && member ? QStringLiteral("option/js/litebox-1.0-kaiin.js") : QStringLiteral("option/js/litebox-1.0.js")));
    auto sheetLink = [](const QString& href) {
        return QStringLiteral("<link href=\"") + href + QStringLiteral("\" rel=\"stylesheet\" type=\"text/css\" />");
    };
    if (!file) {
        lines << sheetLink(r.SearchDataPrefix + (member ? QStringLiteral("kaiin/") + kindLetter() + QStringLiteral("kaiin_") : kindLetter())
                           + QStringLiteral("station.css"));
        // The sheet name may climb out of the page's folder with "../". Script data has its own
        // prefix in front, so those parts are removed.
        if (rec.AddTagCssC == 1)
            lines << sheetLink(r.SearchDataPrefix + QString(sheet).remove(QStringLiteral("../")));
    } else {
        lines << sheetLink(kindLetter() + (member ? QStringLiteral("kaiin_") : QString()) + QStringLiteral("station.css"));
        if (rec.AddTagCssC == 1)
            lines << sheetLink(sheet);
    }
    const QString q = file ? r.MemberListPrefix : r.SearchDataPrefix;
    if (r.NextUpdateText.isEmpty())
        lines << QStringLiteral("<script type=\"text/javascript\" src=\"") + q + QStringLiteral("option/koushinyotei.js\"></script>");
    if (rec.SearchCgi == 1)
        lines << QStringLiteral("<script type=\"text/javascript\" src=\"js/reset3.js\"></script>");
    if (g.UTM == 1)
        lines << QStringLiteral("<script src=\"/__utm.js\" type=\"text/javascript\"></script>");
    lines << QStringLiteral("<title>") + text(r.PageTitle) + QStringLiteral("</title>");
    // The tracking text is itself markup, so it goes in unescaped, unlike the title.
    if (!g.GoogleAnalyticsTracking.isEmpty())
        lines << g.GoogleAnalyticsTracking;
    lines << QStringLiteral("</head>") << QStringLiteral("<body onload=\"initLightbox();popup_set();\">");
    if (layout == 0)
        lines << QStringLiteral("<script type=\"text/javascript\" src=\"") + (rec.SearchCgi == 0 ? r.MemberListPrefix : r.SearchDataPrefix)
                     + QStringLiteral("option/popup.js\"></script>");
    lines << UpDateWrite(nullptr, false);
    lines << QStringLiteral("    <div id=\"navi\"><a name=\"top\" id=\"top\"></a>") << QStringLiteral("      <h1>") + text(r.PageTitle) + QStringLiteral("</h1>")
          << QStringLiteral("      <div class=\"description\">");
    if (count == -1 && rec.IconHide == 0)
        appendLegend(lines, rec, file);
    if (rec.TopLinkHide != 1)
        appendBackLinks(lines, rec, file);
    // The upper page links need a written page, at least two pages, and either 20 rows or forced
    // paging on a shown list. The footer is content with 10 rows: a shown list with count 15 and
    // no PageCutFlg has links only at the bottom.
    if (file && (count >= 20 || (r.ListShown && rec.PageCutFlg == 1)) && r.LastPage >= 1) {
        lines << QStringLiteral("        <p>") + HtmlListPageParts::countLine(rowsNotCounted);
        HtmlListPageParts::appendPageLinks(lines, QStringLiteral("          "), QString());
        lines << QStringLiteral("        </p>");
    }
    if (g.AttestMode == 1 && g.RegStrMode == 1 && !r.MemberRun)
        appendRegistration(lines, rec, layout);
    const QString tags = AddTag(nullptr, 1, r.RunKind, r.MemberRun ? 1 : 0, 0, 0);
    // join() puts a line break after each entry, so a break at the end of the tags is cut off to
    // avoid a blank line.
    if (!tags.isEmpty())
        lines << (tags.endsWith(kCrLf) ? tags.chopped(2) : tags);
    if (rec.PicMake != 0)
        appendLayoutLinks(lines, rec, layout);
    lines << QStringLiteral("      </div>") << QStringLiteral("    </div>") << QStringLiteral("  </div>");
    const QString block = lines.join(kCrLf);

    if (page) {
        page->writeLine(block);
        if (layout != 0 && count > 0) {
            for (const char16_t* line : {u"  <div id=\"contents\">", u"    <div id=\"image-box\">", u"      <div class=\"image-block\">",
                                         u"        <table cellpadding=\"5\" cellspacing=\"0\" class=\"image-table\">", u"          <tbody>"})
                page->writeLine(QStringView(line));
        } else if (layout == 0) {
            page->writeLine(u"  <div id=\"contents\">");
            page->writeLine(u"    <div id=\"station-box\">");
            page->writeLine(u"      <div class=\"station-block\">");
            MakeStationTableHead(*page, rec.PicField, detailPos);
        }
    } else if (g.ReDirect == 1) {
        // The script serves the list in this mode, so the usual page path gets a small page that
        // forwards to it at once. It is closed and released right here because MakeListFooter does
        // not touch the list page in script mode.
        PageWriter& redirect = OpenListPage(pagePath);
        for (const QString& line : {QStringLiteral("<html>"), QStringLiteral("  <head>"),
                                    QStringLiteral("    <meta http-equiv=\"content-type\" content=\"text/html;charset=shift_jis\">"),
                                    QStringLiteral("    <meta http-equiv=\"refresh\" content=\"0; url=") + attr(ScriptListHref(r.CgiListUrl, r.ListFileBase)) + QStringLiteral("\">"),
                                    QStringLiteral("  </head>"), QStringLiteral("  <body>"), QStringLiteral("  </body>"), QStringLiteral("</html>")})
            redirect.writeLine(line);
        redirect.close();
        r.ListPage.reset();
    }
    return block;
}

// Finishes the list that MakeListHeader began. The record must lead to the same file mode as in
// the header; if only the footer expects a file, closeListPage throws error 52. The returned text
// is just the closing part: table end and page links go to the file alone.
QString MakeListFooter(const HpPageSetting& record, std::int16_t count, std::int16_t layout, std::int32_t rowsNotCounted) {
    RunState& r = Run();
    const bool file = writesFile(record, layout);
    QStringList lines;
    if (file) {
        // These four tags end the table body, table, block and box that the header opened, in that
        // order.
        if (count == -1 || (count > 0 && r.ListShown))
            lines << QStringLiteral("          </tbody>") << QStringLiteral("        </table>") << QStringLiteral("      </div>")
                  << QStringLiteral("    </div>");
        if (r.ListShown) {
            if (r.LastPage >= 1 && (record.PageCutFlg == 1 || count >= 10)) {
                lines << QStringLiteral("    <div id=\"navi-footer\">") << QStringLiteral("      ") + HtmlListPageParts::countLine(rowsNotCounted);
                HtmlListPageParts::appendPageLinks(lines, QStringLiteral("      "), QString());
                lines << QStringLiteral("    </div>");
            } else if ((count == -1 && r.ListRecordCount >= 10) || count >= 10) {
                lines << QStringLiteral("    <p><a href=\"#top\">▲ページトップ</a></p>") << QString();
            }
        }
    }
    QString closing;
    const QString tags = AddTag(nullptr, 1, r.RunKind, r.MemberRun ? 1 : 0, 1, 0);
    if (!tags.isEmpty())
        closing += QStringLiteral("    <div class=\"description\">") + kCrLf + tags + QStringLiteral("    </div>") + kCrLf;
    closing += QStringLiteral("  <div id=\"navi-footer\">") + kCrLf;
    // An empty company text is skipped even when the option is on, so no blank line appears in the
    // footer.
    if (HpGeneralSetting.CompanyOn > 0) {
        const QString company = MakeCompanyInfo(0, nullptr, false);
        if (!company.isEmpty())
            closing += company + kCrLf;
    }
    closing += QStringLiteral("  </div>\r\n</div>\r\n</body>\r\n</html>\r\n");
    // Only now is the page complete. After this call the run state has no list page, so no further
    // rows can be written to it.
    if (file)
        HtmlListPageParts::closeListPage(lines, closing, QStringLiteral("MakeListFooter"));
    return closing;
}

} // namespace Html
