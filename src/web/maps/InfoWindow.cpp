// The marker window of a property on the map list page: the data part (number, rent,
// access, nearby facility, area) and the picture part (one floor plan, one photo).
// Built as HTML with every value escaped for text and its line breaks removed, then
// made a script-string text as a whole.
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_display.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/maps/HtmlMaps.h"
#include "web/maps/MapRows.h"

namespace Html {

namespace {

// A data value for the window: escaped for text, line breaks removed.
QString value(const QString& text) { return HtmlEscape::HtmlText(mShellKt::RemoveNewLines(text, false)); }
QString trimmedValue(const QString& text) { return HtmlEscape::HtmlText(mShellKt::RemoveNewLines(text, true)); }

std::int16_t mapMode() { return Run().MapPagesOn >= 2 ? 2 : Run().MapPagesOn; }

QString dataPart(const ldb::Recordset& row) {
    const ConfigSettingType& c = ConfigSetting;
    const HpGeneralSettingType& g = HpGeneralSetting;
    QString s = QStringLiteral("<table cellspacing=\"0\" class=\"map-data\"><tr><td class=\"title\">");
    if (c.BCodeMode == 0)
        s += QStringLiteral("物件番号</td><td class=\"data\">") + value(mShellKt::AddBukkenNoText(row[u"物件番号"].text()));
    else
        s += QStringLiteral("物件コード</td><td class=\"data\">") + value(row[u"物件コード"].text());
    s += QStringLiteral("</td></tr><tr><td class=\"title\">賃料</td><td class=\"mappay\">");
    const double rent = row[u"賃料"].toDouble();
    s += (rent > 0 ? QStringLiteral("￥") + value(mShellKt::FormatComma(row[u"賃料"].value(), 2)) : value(c.ChangingChinryo))
         + QStringLiteral("</td></tr>");

    static const char16_t* const stations[3][5] = {{u"沿線", u"駅名", u"バス", u"徒歩", u"距離"},
                                                   {u"沿線2", u"駅名2", u"バス2", u"徒歩2", u"距離2"},
                                                   {u"沿線3", u"駅名3", u"バス3", u"徒歩3", u"距離3"}};
    QString access;
    for (const auto& st : stations) {
        const QString station = row[st[1]].text();
        if (station.trimmed().isEmpty())
            continue;
        const QString line = row[st[0]].text();
        if (!line.trimmed().isEmpty() && g.DescriptionTrain == 1)
            access += value(line) + u' ';
        access += value(station);
        if (c.WalkMode == 0) {
            const QString text = SysLib::GetAccessText(std::int32_t(row[st[2]].toDouble()), std::int32_t(row[st[3]].toDouble()),
                                                       std::int32_t(row[st[4]].toDouble()));
            if (!text.isEmpty())
                access += u' ' + value(text);
        }
        access += QStringLiteral("<br />");
    }
    if (!access.isEmpty())
        s += QStringLiteral("<tr><td class=\"title\">") + (c.WalkMode == 0 ? QStringLiteral("交通") : value(c.StationNm))
             + QStringLiteral("</td><td class=\"data\">") + access + QStringLiteral("</td></tr>");

    const QString facility = row[u"バス停種別"].text();
    if (!facility.trimmed().isEmpty() && g.GoogleMapNotBus == 0) {
        s += QStringLiteral("<tr><td class=\"title\">") + trimmedValue(facility) + QStringLiteral("</td><td class=\"data\">")
             + trimmedValue(row[u"バス停名"].text());
        const QString means = row[u"バス停手段"].text();
        if (!means.trimmed().isEmpty())
            s += trimmedValue(means) + value(row[u"バス停時間"].text()) + QStringLiteral("分");
        s += QStringLiteral("</td></tr>");
    }
    if (row[u"面積㎡"].toDouble() > 0) {
        const QString area = row[u"面積㎡"].text();
        s += QStringLiteral("<tr><td class=\"title\">面積</td><td class=\"data\">") + value(area) + QStringLiteral("m<sup>2</sup> ( ")
             + value(SysLib::SquareMeterToTsubo(area)) + QStringLiteral("坪 )</td></tr>");
    }
    if (mapMode() == 2)
        s += QStringLiteral("</table>");
    return s;
}

// The placeholder icon of a slot (slots 1, 2, 11, 12 floor plans; 4-8, 13-27 photos).
QString slotIcon(int slot) {
    switch (slot) {
    case 1: return QStringLiteral("layout1.gif");
    case 2: return QStringLiteral("layout2.gif");
    case 11: return QStringLiteral("layout3.gif");
    case 12: return QStringLiteral("layout4.gif");
    default: break;
    }
    const int photo = slot <= 8 ? slot - 3 : slot - 7;
    return QStringLiteral("picture") + QString::number(photo) + QStringLiteral(".gif");
}

QString pictureLink(const ldb::Recordset& row, std::int32_t number, int slot) {
    const PictureEntry& e = Pictures().Entries[slot];
    const RunState& r = Run();
    const double option = row[u"公開オプション"].toDouble();
    const QString iconPrefix = option == 2 ? QStringLiteral("../") : QString();
    const QString address = HtmlEscape::HtmlAttr(GetKaiinPath(r.MemberRun ? -1 : 0, std::int16_t(e.PicMemberPublic), 0)
                                                 + QString::number(slot) + u'/' + ImageObject().ImageName(number, slot));
    if (option != 2 && e.PicMemberPublic == 1 && !r.MemberRun) {
        const QString& alt = HpGeneralSetting.MemberExplanatory;
        return QStringLiteral("<a href=\"") + address + QStringLiteral("\" target=\"_blank\"><img src=\"") + iconPrefix
               + QStringLiteral("option/") + slotIcon(slot) + QStringLiteral("\" border=\"0\" alt=\"")
               + value(alt.isEmpty() ? QStringLiteral("会員のみ閲覧可能") : alt) + QStringLiteral("\" /></a>");
    }
    std::int32_t height = 0;
    std::int32_t width = 0;
    GetPicSize(ImageObject().ImagePath(number, slot, 0, PublishFlag::Yes, e.PicMemberPublic), 150, height, width, false);
    return QStringLiteral("<a href=\"") + address + QStringLiteral("\" target=\"_blank\"><img src=\"") + address
           + QStringLiteral("\" height=\"") + QString::number(height) + QStringLiteral("\" width=\"") + QString::number(width)
           + QStringLiteral("\" border=\"0\" alt=\"拡大してご覧になれます\" /></a>");
}

QString picturePart(const ldb::Recordset& row) {
    const std::int32_t number = std::int32_t(row[u"物件番号"].toLong());
    const PictureTable& t = Pictures();
    const auto available = [&](int slot) {
        if (slot >= t.Entries.size())
            return false;
        const PictureEntry& e = t.Entries[slot];
        return e.PicPublic && !ImageObject().Check(number, slot, 0, PublishFlag::Yes, e.PicMemberPublic);
    };
    QString pictures;
    for (int slot : {1, 2, 11, 12})
        if (available(slot)) {
            pictures += pictureLink(row, number, slot);
            break;
        }
    for (int slot = 4; slot <= 27; ++slot)
        if (slot != 9 && slot != 10 && slot != 11 && slot != 12 && available(slot)) {
            pictures += pictureLink(row, number, slot);
            break;
        }
    if (pictures.isEmpty())
        return QString();
    if (mapMode() == 1)
        return QStringLiteral("<tr><td class=\"title\">画像</td><td class=\"data\">") + pictures + QStringLiteral("</td></tr>");
    return QStringLiteral("<div>") + pictures + QStringLiteral("</div>");
}

} // namespace

QString MakeInfoWindowHtml(const ldb::Recordset& row, std::int16_t selector) {
    QString html;
    if (selector == -1)
        html = picturePart(row);
    else if (mapMode() == 1)
        html = dataPart(row) + picturePart(row) + QStringLiteral("</table>");
    else
        html = dataPart(row);
    return MapRows::ScriptText(html);
}

} // namespace Html
