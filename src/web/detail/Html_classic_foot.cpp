// The classic detail page, last section: the video and map rows, the notice row and
// the end of the table, the link list (related list pages, the two configured links,
// the featured categories), the extra tags of the bottom, the company block and the
// end of the page.
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "platform/text/HtmlEscape.h"
#include "web/PageWriter.h"
#include "web/detail/HtmlDetail.h"
#include "web/detail/Html_detail_private.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/maps/HtmlMaps.h"

namespace HtmlClassic {

using namespace HtmlDetail;
using HtmlEscape::HtmlAttr;
using HtmlEscape::HtmlText;

namespace {

QString mapBlock(std::int16_t span, bool deeper) {
    const HpGeneralSettingType& g = HpGeneralSetting;
    if (g.ShowStreetView < 1)
        return g.ShowRoute < 1 ? Html::MakeMapNormal(span, deeper, false, false)
                               : Html::MakeMapRoute(span, deeper, false, false);
    return g.ShowRoute < 1 ? Html::MakeMapStreetView(span, deeper, false, false)
                           : Html::MakeMapStreetViewRoute(span, deeper, false, false);
}

} // namespace

void WriteFoot(Page& page) {
    const Html::DetailPage& p = page.p;
    const HpPageSetting& s = *p.Setting;
    const HpGeneralSettingType& g = HpGeneralSetting;
    PageWriter& w = page.w;

    // Video row.
    const QString video = text(u"YoutubeID");
    if (g.YoutubeUse == 1 && !video.isEmpty()) {
        w.writeLine(u"          <tr>");
        w.writeLine(u"            <td class=\"shotitle\">動画</td>");
        w.writeLine(u"            <td colspan=\"3\" class=\"shopics\">");
        w.writeLine(QStringLiteral("              ") + Html::MakeYoutubeHtml(video, 0));
        w.writeLine(u"            </td>");
        w.writeLine(u"         </tr>");
    }

    // Map rows: the block is the program's markup with escaped settings.
    if (Html::Run().MapInUse > 0 && g.ShowDetailsMap > 0 && !text(u"緯度").isEmpty() &&
        !text(u"経度").isEmpty() && (!Html::Run().Row[u"会員公開"].toBool() || p.MemberRun == 1))
        w.writeLine(mapBlock(page.tableSpan, !p.RootUp.isEmpty()));  // the block ends its own line: an empty line follows

    // Notice row and the end of the table and its containers.
    w.writeLine(u"          <tr>");
    w.writeLine(u"            <td colspan=\"4\" "
                u"class=\"notice\">掲載されている物件データが現況と異なる場合は現況を優先します</td>");
    w.writeLine(u"          </tr>");
    w.writeLine(u"        </tbody>");
    w.writeLine(u"        </table>");
    w.writeLine(u"      </div>");
    w.writeLine(u"    </div>");
    w.writeLine(u"  </div>");

    // Link list.
    const auto complete = [&s](int n) {
        return !s.LinkTitle[n].trimmed().isEmpty() && !s.LinkAddress[n].trimmed().isEmpty();
    };
    const bool listOpen = complete(0) || complete(1) || !page.kindLetter.isEmpty();
    if (listOpen)
        w.writeLine(u"  <div id=\"link-list\">");
    Html::MakeRelationLinks(s, &w, page.kindLetter, page.withMapLinks, false, p.MemberRun);
    for (int n = 0; n < 2; ++n) {
        if (!complete(n))
            continue;
        // The texts go into the page as they are stored (a link of blanks alone is left out above).
        const QString& title = s.LinkTitle[n];
        w.writeLine(u"    <ul class=\"select-link\">");
        w.writeLine(QStringLiteral("      <li><a href=\"") + HtmlAttr(s.LinkAddress[n]) +
                    QStringLiteral("\" target=\"") + Html::GetLinkTargetName(s.LinkTarget[n]) +
                    QStringLiteral("\" title=\"") + HtmlAttr(title) + QStringLiteral("\">") +
                    HtmlText(title) + QStringLiteral("</a></li>"));
        w.writeLine(QStringLiteral("      <li>") + HtmlText(s.LinkComents[n]) +
                    QStringLiteral("</li>"));
        w.writeLine(u"    </ul>");
    }
    if (!p.Meta.FeaturedLinks.isEmpty()) {
        w.writeLine(listOpen ? QStringLiteral("    <hr />") : QStringLiteral("  <div id=\"link-list\">"));
        w.writeLine(u"    ■カテゴリから検索■<br />");
        w.writeLine(QStringLiteral("    ") + p.Meta.FeaturedLinks);
    }
    if (listOpen || !p.Meta.FeaturedLinks.isEmpty())
        w.writeLine(u"  </div>");

    // Extra tags of the bottom.
    w.writeLine(u"  <div class=\"description\">");
    Html::AddTag(&w, 2, std::int16_t(number(u"種別")), p.PublishOption == 2 ? 1 : 0, 1, p.BukkenNo);
    w.writeLine(u"  </div>");

    if (g.CompanyOn >= 1)
        Html::MakeCompanyInfo(0, &w, true);
    w.writeLine(u"</div>");
    w.writeLine(u"</body>");
    w.writeLine(u"</html>");
}

} // namespace HtmlClassic
