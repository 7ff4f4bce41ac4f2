// The design preview of the list index page: the page of the kind and area with fixed
// placeholders for every station, category and count.
#include "web/preview/HtmlPreviewList.h"

#include <algorithm>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/syslib/SysLib_input.h"
#include "fixedkey/cFixedKey.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/preview/PreviewFiles.h"
#include "web/styles/HtmlStyles.h"

namespace Html {

namespace {

using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

// Ends every block of the index page except the registration text.
const QString kPageTop = QStringLiteral("      <div class=\"area-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>");

// Writes the index page block by block into a writer owned by the caller. breadcrumb, header,
// footer and searchBlock only return text; registration, stationNavigation, arrivals, stations and
// featured write at once, so the order of the calls is the order on the page.
class IndexPage {
public:
    // kind must already be 0 to 2, since it is used unchecked as an index into the kind names and
    // the member page names; MakePreviewList clamps it first.
    IndexPage(PageWriter& page, int kind, bool member)
        : m_page(page), m_kind(kind), m_member(member), m_record(HpKindRecord(kind, member ? 1 : 0)),
          m_suffix(member ? QStringLiteral("（会員用）") : QString()) {}

    // The breadcrumb of header and footer; the top link keeps its key for the caller.
    QString breadcrumb() const {
        const QString topKey = QStringLiteral("[[ %トップページリンク% ]]");
        QString b = QStringLiteral("    <div id=\"breadcrumb\">") + topKey + HtmlText(m_record.BreadcrumbBukkenText);
        // The bare key is replaced by a link whose href is the same key. The replacement is not
        // scanned again, so exactly this href is left for header() to turn into "#" and for
        // footer() to turn into the real address.
        b.replace(topKey, QStringLiteral("<a href=\"") + topKey + QStringLiteral("\" target=\"") + HtmlAttr(m_record.Top.Target)
                              + QStringLiteral("\">") + HtmlText(m_record.Top.Text) + QStringLiteral("</a>&nbsp;&gt;&nbsp;"));
        if (HpGeneralSetting.AreaList == 1)
            b += crumbLink(m_record.AreaIchiran);
        // Links the other kinds only: a page of kind 1 gets kinds 0 and 2, each only if
        // HpKindShown allows it. The records are taken from the same area, so a member page links
        // with the member texts.
        for (int other = 0; other <= 2; ++other)
            if (other != m_kind && HpKindShown(other))
                b += crumbLink(HpKindRecord(other, m_member ? 1 : 0).Ichiran);
        return b;
    }

    // Fills a header template. The page's own keys go first and the fixed keys last, over the
    // complete text.
    QString header(const QString& templateText) const {
        QString text = templateText;
        text.replace(QStringLiteral("[[ %更新日% ]]"), UpDateWriteCT());
        // Must come before the next replacement, because the breadcrumb brings in the top page key
        // that the next line fills.
        text.replace(QStringLiteral("[[ %ページ履歴リンク% ]]"), breadcrumb());
        text.replace(QStringLiteral("[[ %トップページリンク% ]]"), QStringLiteral("#"));
        return FixedKeys().ReplaceKey(ReplaceMenkyoTags(text), -1, false);
    }

    // Works like header(), except that the top page link gets a real address here instead of "#".
    QString footer(const QString& templateText) const {
        QString text = templateText;
        text.replace(QStringLiteral("[[ %更新日% ]]"), UpDateWriteCT());
        text.replace(QStringLiteral("[[ %ページ履歴リンク% ]]"), breadcrumb());
        // The configured address is used when it is a full URL or when the record does not run on
        // the search script. Otherwise ConfigSetting.URL takes its place: "index.html" stays as it
        // is with SearchCgi 0 but gives way to the site URL with SearchCgi 1.
        const QString top = SysLib::IsUrl(m_record.Top.Address) || m_record.SearchCgi != 1 ? m_record.Top.Address
                                                                                          : ConfigSetting.URL;
        text.replace(QStringLiteral("[[ %トップページリンク% ]]"), HtmlAttr(top));
        return FixedKeys().ReplaceKey(ReplaceMenkyoTags(text), -1, false);
    }

    // Writes the invitation to register. It appears on the public page only, and only when
    // AttestMode and RegStrMode are both 1; in every other case nothing is written, not even the
    // enclosing div.
    void registration() {
        const HpGeneralSettingType& g = HpGeneralSetting;
        if (m_member || g.AttestMode != 1 || g.RegStrMode != 1)
            return;
        line(u"    <br />");
        line(u"    <div id=\"contents\">");
        line(u"      <dd>");
        // Ten text lines can be configured; empty ones are left out, so they leave no blank line
        // on the page.
        for (int i = 0; i <= 9; ++i) {
            const QString& text = ConfigSetting.MemberText[std::size_t(i)];
            if (!text.isEmpty())
                line(QStringLiteral("      ") + MemberTextHtml(text) + QStringLiteral("<br />"));
        }
        line(QStringLiteral("        登録はこちらから ⇒ <a href=\"") + HtmlAttr(m_record.Touroku.Address) + QStringLiteral("\" target=\"")
             + HtmlAttr(m_record.Touroku.Target) + QStringLiteral("\">クリック</a><br />"));
        line(u"      <br />");
        // Indexed by kind. The link is relative to the public page, which lies one level above the
        // kaiin folder.
        static const char16_t* const memberIndex[] = {u"bukken2.html", u"t_bukken2.html", u"p_bukken2.html"};
        line(QStringLiteral("        既に会員登録がお済の方はこちらから ⇒ <a href=\"kaiin/") + QString::fromUtf16(memberIndex[m_kind])
             + QStringLiteral("\">クリック</a><br />"));
        line(u"      </dd>");
        line(u"    </div>");
        line(u"    <br />");
    }

    // Returned instead of written, because featured() puts it behind its own block, wherever that
    // block stands on the page. It already ends with the page top link.
    QString searchBlock() const {
        const HpGeneralSettingType& g = HpGeneralSetting;
        // Holds the closing td but not the opening one, since the two cells differ in their class.
        const QString cell = QStringLiteral("         <a href=\"#\" target=\"_self\" title=\"ＸＸＸＸＸＸＸＸ\">ＸＸＸＸＸＸＸＸ</a> (XXX件)</td>");
        return QStringLiteral("     <div class=\"area-block\">") + QStringLiteral("     <h3><a name=\"Search\" id=\"Search\">")
               + HtmlText(g.SearchName) + m_suffix + QStringLiteral("</a></h3>")
               + QStringLiteral("     <Table cellPadding = \"5\" cellSpacing = \"0\" Class = \"toku-table\" Summary = \"")
               + HtmlAttr(g.SearchName) + QStringLiteral("\" >") + QStringLiteral("     <tbody>") + QStringLiteral("         <tr>")
               + QStringLiteral("         <td class=\"tokuodd\" colspan=\"1\">") + cell
               + QStringLiteral("         <td class=\"tokueven\" colspan=\"1\">") + cell + QStringLiteral("         </tr>")
               + QStringLiteral("      </tbody>") + QStringLiteral("      </table>") + QStringLiteral("      </div>") + kPageTop;
    }

    // Writes the jump table at the top of the page. Its links lead to anchors that other blocks
    // write: Train0 in stations(), TokuID in featured() and Search in searchBlock().
    void stationNavigation() {
        const HpGeneralSettingType& g = HpGeneralSetting;
        const ConfigSettingType& c = ConfigSetting;
        line(u"      <div class=\"area-block\">");
        // With 沿線 and 駅 configured the heading reads 沿線・駅リンク, with only 沿線 it reads 沿線リンク, and
        // with neither just リンク.
        const QString caption = c.TrainNm.isEmpty() && c.StationNm.isEmpty()
                                    ? QString()
                                    : c.TrainNm + (c.StationNm.isEmpty() ? QString() : QStringLiteral("・") + c.StationNm);
        line(QStringLiteral("      <h2>") + HtmlText(caption) + QStringLiteral("リンク</h2>"));
        line(u"      <table cellpadding=\"5\" cellspacing=\"0\" class=\"area-navi-table\" summary=\"ページ内リンク\" >");
        line(u"      <tbody>");
        line(u"          <tr>");
        line(u"          <td class=\"head\" colspan=\"4\"><a href=\"#Train0\" title=\"ＸＸＸ線\">ＸＸＸ線</a></td>");
        line(u"          </tr>");
        line(u"          <tr>");
        line(QStringLiteral("          <td colspan=\"4\" class=\"toku\"><a href=\"#") + HtmlAttr(g.TokuID) + QStringLiteral("\" title=\"")
             + HtmlAttr(g.TokuName) + QStringLiteral("\">") + HtmlText(g.TokuName) + QStringLiteral("</a></td>"));
        line(u"          </tr>");
        // Same condition as the one under which MakePreviewList builds the search block, so the
        // link has its target on the page.
        if (g.SearchList == 1) {
            line(u"          <tr>");
            line(QStringLiteral("          <td colspan=\"4\" class=\"toku\"><a href=\"#Search\" title=\"") + HtmlAttr(g.SearchName)
                 + QStringLiteral("\">") + HtmlText(g.SearchName) + QStringLiteral("</a></td>"));
            line(u"          </tr>");
        }
        line(u"      </tbody>");
        line(u"      </table>");
        line(u"      </div>");
        line(kPageTop);
    }

    // The new-arrival (true) or rent-change block.
    void arrivals(bool newArrivals) {
        const HpGeneralSettingType& g = HpGeneralSetting;
        const RunState& r = Run();
        QString icon;
        QString alt;
        line(u"      <div class=\"area-block\">");
        if (newArrivals) {
            // An icon set in the run state wins. Otherwise the path is put together from the level
            // prefix ("../" on a member page), the option folder, the prefix of area and kind, and
            // the file ending from the record.
            icon = !r.PreviewNewIcon.isEmpty() ? r.PreviewNewIcon
                                               : r.MemberListPrefix + QStringLiteral("option/") + GetKindPrefix(m_member ? 1 : 0, std::int16_t(m_kind))
                                                     + QStringLiteral("pic_new") + m_record.NewMark1.Ext;
            alt = QStringLiteral("新着物件");
            line(QStringLiteral("      <h2><a name=\"") + HtmlAttr(g.NewID) + QStringLiteral("\" id=\"") + HtmlAttr(g.NewID) + QStringLiteral("\">")
                 + QStringLiteral("新着物件") + m_suffix + QStringLiteral("</a></h2>"));
            line(u"        <table cellpadding=\"5\" cellspacing=\"0\" class=\"area-navi-table\" summary=\"新着一覧\">");
        } else {
            // One picture serves all kinds here; only the level prefix and the ending vary.
            icon = r.MemberListPrefix + QStringLiteral("option/pay-change") + g.PayChangeExt;
            alt = QStringLiteral("賃料変更物件");
            line(QStringLiteral("      <h2><a name=\"new\" id=\"") + HtmlAttr(g.PriceChangeID) + QStringLiteral("\">") + QStringLiteral("賃料変更物件")
                 + m_suffix + QStringLiteral("</a></h2>"));
            line(u"        <table cellpadding=\"5\" cellspacing=\"0\" class=\"area-navi-table\" summary=\"賃料変更一覧\">");
        }
        line(u"        <tbody>");
        line(u"        <tr>");
        // Writes one table cell with icon, link and count. It captures icon and alt by reference
        // and so is used only after the branches above have set them. twoBlanks merely changes the
        // number of blanks between two attributes, which makes no difference to a browser.
        const auto cell = [&](const char16_t* cls, bool twoBlanks, const QString& name) {
            line(QStringLiteral("       <td class=\"") + QString::fromUtf16(cls) + QStringLiteral("\"><img src=\"") + HtmlAttr(icon)
                 + QStringLiteral("\" alt=\"") + alt + QStringLiteral("\"><a href=\"#\"") + (twoBlanks ? QStringLiteral("  ") : QStringLiteral(" "))
                 + QStringLiteral("target=\"_self\">") + HtmlText(name) + QStringLiteral("</a> (XXX件)</td>"));
        };
        const auto& names = ConfigSetting.Syubetu[std::size_t(m_kind)].SyumokuName;
        // Kinds 0 and 1 take their two names from the settings, while kind 2 shows the fixed word
        // 駐車場 in both cells. The class of each cell follows the kind, so the style sheet can
        // colour them apart.
        if (m_kind == 0) {
            cell(u"single", false, names[0]);
            cell(u"family", false, names[1]);
        } else if (m_kind == 1) {
            cell(u"tempo", newArrivals, names[0]);
            cell(u"jimusho", false, names[1]);
        } else {
            cell(u"chusya", true, QStringLiteral("駐車場"));
            cell(u"chusya", true, QStringLiteral("駐車場"));
        }
        line(u"</tr>");
        line(u"</tbody>");
        line(u"</table>");
        line(u"      </div>");
        line(kPageTop);
    }

    // Writes one sample line with one sample station. The name Train0 must stay the same as in
    // stationNavigation(), which links to it.
    void stations() {
        const auto& names = ConfigSetting.Syubetu[std::size_t(m_kind)].SyumokuName;
        line(u"      <div class=\"area-block\">");
        line(QStringLiteral("        <h2><a name=\"Train0\" id=\"Train0\">ＸＸＸ線") + m_suffix + QStringLiteral("</a></h2>"));
        line(u"        <table cellpadding=\"5\" cellspacing=\"0\" class=\"area-table\" summary=\"ＸＸＸ線一覧\">");
        line(u"        <tbody>");
        line(u"        <tr>");
        line(u"        <td class=\"ichititle\"><a name=\"Train0\" id=\"Train0\"><strong>ＸＸＸ駅</strong></a></td>");
        // Kind 2 has a single list and gets one cell; the other kinds get two, with the names from
        // the settings.
        if (m_kind == 2) {
            line(u"       <td class=\"chusya\"><a href=\"#\" target=\"_self\">駐車場</a>（XXX件）</td>");
        } else {
            line(QStringLiteral("       <td class=\"single\"><a href=\"#\" target=\"_self\">") + HtmlText(names[0]) + QStringLiteral("</a>（XXX件）</td>"));
            line(QStringLiteral("       <td class=\"family\"><a href=\"#\" target=\"_self\">") + HtmlText(names[1]) + QStringLiteral("</a>（XXX件）</td>"));
        }
        line(u"        </tr>");
        line(u"        </tbody>");
        line(u"        </table>");
        line(u"        </div>");
        line(kPageTop);
    }

    // Writes the featured categories and, straight after them, the search block handed in. An
    // empty text means that there is no search block.
    void featured(const QString& search) {
        const HpGeneralSettingType& g = HpGeneralSetting;
        line(u"      <div class=\"area-block\">");
        // The id is the configured TokuID, which the jump table links to; both places have to use
        // the same setting.
        line(QStringLiteral("        <h3><a name=\"Toku\" id=\"") + HtmlAttr(g.TokuID) + QStringLiteral("\">") + HtmlText(g.TokuName) + m_suffix
             + QStringLiteral("</a></h3>"));
        line(QStringLiteral("        <table cellpadding=\"5\" cellspacing=\"0\" class=\"toku-table\" summary=\"") + HtmlAttr(g.TokuName)
             + QStringLiteral("\">"));
        line(u"        <tbody>");
        line(u"        <tr>");
        line(u"        <td class=\"tokuodd\" colspan=\"1\"><a href=\"#\" target=\"_self\" title=\"ＸＸＸ\">ＸＸＸ</a> (XXX件)</td>");
        line(u"        <td class=\"tokueven\" colspan=\"1\"><a href=\"#\" target=\"_self\" title=\"ＸＸＸ\">ＸＸＸ</a> (XXX件)</td>");
        line(u"        </tr>");
        line(u"        </tbody>");
        line(u"        </table>");
        line(u"        </div>");
        line(kPageTop);
        if (!search.isEmpty())
            line(search);
    }

    // Public because MakePreviewList also writes the frame around the blocks through it, so that
    // everything goes through one writer in order.
    void line(QStringView text) { m_page.writeLine(text); }

private:
    // One further step of the breadcrumb. Target and text come from the settings, while the
    // address is always "#", since the linked page is not part of the preview.
    static QString crumbLink(const HpLinkSetting& l) {
        return QStringLiteral("<br>&nbsp ->&nbsp<a href=\"#\" target=\"") + HtmlAttr(l.Target) + QStringLiteral("\" title=\"")
               + HtmlAttr(l.Text) + QStringLiteral("\">") + HtmlText(l.Text) + QStringLiteral("</a>");
    }

    // Not owned: the writer must outlive this object and is closed by the caller.
    PageWriter& m_page;
    int m_kind;
    bool m_member;
    // A reference into the settings, not a copy, so the record must stay in place while the page
    // is being written.
    const HpPageSetting& m_record;
    QString m_suffix;
};

} // namespace

// The member page lies one folder deeper than the public one; the "../" that MakePreviewList puts
// into MemberListPrefix makes up for that level.
QString PreviewListPath(bool member) {
    return AppEnv::appPath((member ? QStringLiteral("Html\\kaiin\\") : QStringLiteral("Html\\"))
                           + HtmlPreview::ProcessPageName(QStringLiteral("PreviewBukkenList")));
}

// Sets up the run state and the sheets, then writes header, blocks and footer in page order. An
// empty header or footer template falls back to the design template of the index page. Returns the
// path of the page.
QString MakePreviewList(bool member, std::int16_t kind, const QString& headerTemplate, const QString& footerTemplate) {
    // Values outside the range go to the nearest kind, -1 to 0 and 5 to 2, because the kind is
    // used as an array index from here on.
    const int k = std::clamp<int>(kind, 0, 2);
    PreviewRunScope scope;
    RunState& r = Run();
    r.RunKind = std::int16_t(k);
    r.MemberRun = member;
    r.RunAudience = member ? 1 : 0;
    // Set before any block is written, since arrivals() builds its icon paths from it.
    r.MemberListPrefix = member ? QStringLiteral("../") : QString();
    FixedKeys();
    HtmlPreview::MakePreviewSheets();
    if (HpGeneralSetting.Design == 1)
        LoadDesignTemplates();

    const HpGeneralSettingType& g = HpGeneralSetting;
    const HpPageSetting& record = HpKindRecord(k, member ? 1 : 0);
    const QString path = PreviewListPath(member);
    // Registered before the writer is created, so a page left by a failed write is removed too.
    HtmlPreview::AddPreviewFile(path);
    PageWriter writer(path);
    IndexPage page(writer, k, member);

    page.line(page.header(!headerTemplate.isEmpty() ? headerTemplate : DesignTemplateFor(DesignPage::Index, true)));
    page.registration();
    page.line(u"  <div id=\"contents\">");
    page.line(u"    <div id=\"area-box\">");
    // Built once here and handed to whichever of the two featured() calls below takes place.
    const QString search = g.SearchList == 1 ? page.searchBlock() : QString();
    if (g.EnsenList == 1)
        page.stationNavigation();
    if (g.NewUpFlg == 1)
        page.arrivals(true);
    if (g.PayChangeFlg == 1)
        page.arrivals(false);
    // TokuPosition 1 puts the featured block in front of the stations, any other value behind
    // them. The two conditions exclude each other, so the block appears exactly once.
    if (record.TokuPosition == 1)
        page.featured(search);
    page.stations();
    if (record.TokuPosition != 1)
        page.featured(search);
    page.line(u"    </div>");
    page.line(page.footer(!footerTemplate.isEmpty() ? footerTemplate : DesignTemplateFor(DesignPage::Index, false)));
    // The file must be complete and closed before LinkPreviewSheets reads it back.
    writer.close();
    HtmlPreview::LinkPreviewSheets(path);
    return path;
}

} // namespace Html
