// Parts of one list row: the picture column, a display column, the inquiry link of a
// property.
#include <algorithm>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/cImageObject.h"
#include "platform/db/Recordset.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/listbodies/HtmlListBodies.h"

namespace Html {

QString MakeRowPictureLinks(PageWriter* page, const HpPageSetting& settings) {
    const RunState& r = Run();
    const HpGeneralSettingType& g = HpGeneralSetting;
    const std::int32_t number = std::int32_t(r.Row[u"物件番号"].toLong());
    const qint64 propertyClass = r.Row[u"物件分類"].toLong();
    const qint64 publishOption = r.Row[u"公開オプション"].toLong();
    const bool writes = settings.SearchCgi == 0 && page != nullptr;

    // The property's 画像マスタ rows as ReadBukkenImages read them: one slot per
    // 種類 and 表示順.
    const QList<PictureEntry>& pictureSlots = Pictures().Entries;
    auto hasRow = [&](int slot) { return slot >= 0 && slot < pictureSlots.size() && pictureSlots[slot].PicExists; };
    const bool anyRow = std::any_of(pictureSlots.begin(), pictureSlots.end(), [](const PictureEntry& e) { return e.PicExists; });

    QStringList links;
    if (anyRow && propertyClass == 0) {
        const QString iconPrefix = settings.SearchCgi == 0 ? r.MemberListPrefix : r.SearchDataPrefix;
        const std::int16_t fromMember = r.MemberRun ? -1 : 0;
        auto entry = [&](int slot) -> const PictureEntry* { return slot >= 0 && slot < pictureSlots.size() ? &pictureSlots[slot] : nullptr; };
        auto shown = [&](int slot) {
            const PictureEntry* e = entry(slot);
            return e && e->PicPublic && !ImageObject().Check(number, slot, 0, PublishFlag::Yes, e->PicMemberPublic);
        };
        auto pictureLink = [&](int slot, bool floorPlan) {
            const PictureEntry& e = *entry(slot);
            const bool key = !r.MemberRun && e.PicMemberPublic == 1 && publishOption != 2;
            QString icon;
            QString alt;
            if (key) {
                icon = QStringLiteral("key.gif");
                alt = g.MemberExplanatory.isEmpty() ? QStringLiteral("会員のみ閲覧可能") : g.MemberExplanatory;
            } else if (floorPlan) {
                icon = QStringLiteral("madori") + g.MadoriExt;
                alt = g.MadoriExplanatory;
            } else {
                icon = QStringLiteral("c") + g.PhotoExt;
                alt = g.PhotoExplanatory;
            }
            const QString address = GetKaiinPath(fromMember, std::int16_t(e.PicMemberPublic), 0) + QString::number(slot) + u'/'
                                    + ImageObject().ImageName(number, slot);
            return QStringLiteral("<a href=\"") + HtmlEscape::HtmlAttr(address) + QStringLiteral("\" rel=\"lightbox\" title=\"")
                   + HtmlEscape::HtmlAttr(e.PicComment) + QStringLiteral("\" target=\"_blank\"><img src=\"")
                   + HtmlEscape::HtmlAttr(iconPrefix + QStringLiteral("option/") + icon) + QStringLiteral("\" border=\"0\" alt=\"")
                   + HtmlEscape::HtmlAttr(alt) + QStringLiteral("\" /></a>");
        };

        static const int planSlots[4] = {1, 2, 11, 12};
        const int plans = std::clamp<int>(g.MadoriCount, 0, 4);
        for (int k = 1; k <= plans; ++k)
            if (hasRow(planSlots[k - 1]) && shown(planSlots[k - 1]))
                links << pictureLink(planSlots[k - 1], true);

        int photos = 0;
        for (int slot = 4; slot < pictureSlots.size() && photos < g.PicCount; ++slot) {
            if (slot >= 9 && slot <= 12)
                continue;
            if (hasRow(slot) && shown(slot)) {
                links << pictureLink(slot, false);
                ++photos;
            }
        }

        if (hasRow(10) && shown(10)) {
            const std::int32_t member = entry(10)->PicMemberPublic;
            const QString folder = GetKaiinPath(fromMember, std::int16_t(member), 0) + QStringLiteral("a/");
            const QString address = ImageObject().IsGoPanoHTML(number, 0, PublishFlag::Yes, member)
                                        ? folder + QString::number(number) + QStringLiteral("gopano/gopano.html")
                                        : folder + ImageObject().MovieName(number, 0, PublishFlag::Yes, member);
            links << QStringLiteral("<a href=\"") + HtmlEscape::HtmlAttr(address) + QStringLiteral("\" target=\"_blank\"><img src=\"")
                         + HtmlEscape::HtmlAttr(iconPrefix + QStringLiteral("option/movie") + g.MovieExt)
                         + QStringLiteral("\" border=\"0\" alt=\"") + HtmlEscape::HtmlAttr(g.MovieExplanatory)
                         + QStringLiteral("\" /></a>");
        }
    }

    if (links.isEmpty()) {
        if (writes)
            page->writeLine(u"&nbsp;");
        return QStringLiteral("&nbsp;");
    }
    if (writes)
        for (const QString& link : links)
            page->writeLine(QStringLiteral("            ") + link);
    return links.join(QString());
}

QString GetRowFieldText(std::int32_t bukkenNo, const QString& stationText, const QString& first, const QString& second) {
    // A page with a keyword (an area page) lists each property with the access that puts
    // it on the page: the query's 対象 columns.
    const std::int32_t stationFlag = Run().PageKeyword.isEmpty() ? 0 : -1;
    QString out;
    for (const QString* name : {&first, &second}) {
        if (name->isEmpty())
            continue;
        if (!out.isEmpty())
            out += QStringLiteral("<br />");
        out += GetFieldHtml(bukkenNo, *name, -1, stationText, stationFlag, 0);
    }
    return out;
}

QString MakeToiawaseRowLink(const QString& number, const QString& html) {
    const QString address = HpGeneralSetting.ToiawaseURL + QStringLiteral("?number=") + HtmlEscape::UrlPart(number)
                            + QStringLiteral("&request=1");
    return QStringLiteral("<a href=\"") + HtmlEscape::HtmlAttr(address) + QStringLiteral("\" target=\"_blank\">") + html
           + QStringLiteral(" </a>");
}

} // namespace Html
