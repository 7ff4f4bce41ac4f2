// Local-information points (緯度経度マスタ rows with 物件ID 0) on the map list page:
// their marker calls, list rows, region test, windows and list pictures.
#include <QFileInfo>

#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "web/maps/HtmlMaps.h"
#include "web/maps/MapRows.h"

namespace Html {

namespace {

bool inside(const ldb::Recordset& point, const MapBounds& lat, const MapBounds& lng) {
    if (point[u"緯度"].isNull() || point[u"経度"].isNull())
        return false;
    const double y = point[u"緯度"].toDouble();
    const double x = point[u"経度"].toDouble();
    return lat[1] <= y && y <= lat[0] && lng[1] <= x && x <= lng[0];
}

QString pictureFile(std::int32_t id) {
    return AppEnv::nativePath(AppFolder() + QStringLiteral("Html\\9\\") + QString::number(id) + QStringLiteral(".jpg"));
}

QString pictureAddress(std::int32_t id) {
    return HtmlEscape::HtmlAttr(Run().MemberListPrefix) + QStringLiteral("9/") + QString::number(id) + QStringLiteral(".jpg");
}

QString iconName(std::int32_t number) { return QFileInfo(AppEnv::nativePath(GetIconFile(number))).fileName(); }

} // namespace

bool ExistsLocalPointInBounds(double south, double north, double west, double east) {
    ldb::Recordset rs = RunDatabase().openRecordset(
        QStringLiteral("SELECT 緯度, 経度 FROM 緯度経度マスタ WHERE 物件ID=0 AND GoogleMap公開=TRUE ORDER BY 分類ID ASC"),
        ldb::RecordsetKind::ForwardOnly);
    RecordsetCloser closer(rs);
    const MapBounds lat{north, south};
    const MapBounds lng{east, west};
    for (; !rs.eof(); rs.moveNext())
        if (inside(rs, lat, lng))
            return true;
    return false;
}

QString MakeLocalInfoWindowHtml(const ldb::Recordset& point) {
    const QString name = point[u"名称"].text();
    const QString comment = point[u"コメント"].text();
    QString html = QStringLiteral("<table cellspacing=\"0\" class=\"map-data\"><tr><td class=\"title\">名称</td><td class=\"data\">");
    html += name.trimmed().isEmpty() ? QStringLiteral("&nbsp;") : HtmlEscape::HtmlText(mShellKt::RemoveNewLines(name, true));
    html += QStringLiteral("</td></tr><tr><td class=\"title\">コメント</td><td class=\"data\">");
    if (comment.trimmed().isEmpty()) {
        html += QStringLiteral("&nbsp;");
    } else {
        QStringList lines = comment.split(QStringLiteral("\r\n"));
        for (QString& line : lines)
            line = HtmlEscape::HtmlText(line);
        html += mShellKt::RemoveNewLines(lines.join(QStringLiteral("<br />")), true);
    }
    html += QStringLiteral("</td></tr>");
    const std::int32_t id = std::int32_t(point[u"ID"].toLong());
    if (QFileInfo(pictureFile(id)).isFile()) {
        std::int32_t height = 0;
        std::int32_t width = 0;
        GetPicSize(AppFolder() + QStringLiteral("Html\\9\\") + QString::number(id) + QStringLiteral(".jpg"), 150, height, width,
                   false);
        const QString address = pictureAddress(id);
        html += QStringLiteral("<tr><td class=\"title\">画像</td><td class=\"data\"><a href=\"") + address
                + QStringLiteral("\" rel=\"lightbox\" title=\"\" target=\"_blank\"><img src=\"") + address
                + QStringLiteral("\" height=\"") + QString::number(height) + QStringLiteral("\" width=\"") + QString::number(width)
                + QStringLiteral("\" border=\"0\" alt=\"拡大してご覧になれます\" /></a></td></tr>");
    }
    html += QStringLiteral("</table>");
    return MapRows::ScriptText(html);
}

QString MakeLocalPictureCell(std::int32_t id) {
    if (!QFileInfo(pictureFile(id)).isFile())
        return QString();
    std::int32_t height = 0;
    std::int32_t width = 0;
    GetPicSize(AppFolder() + QStringLiteral("Html\\9\\") + QString::number(id) + QStringLiteral(".jpg"), 50, height, width, false);
    const QString address = pictureAddress(id);
    return QStringLiteral("<a href=\"") + address + QStringLiteral("\" target=\"_blank\"><img src=\"") + address
           + QStringLiteral("\" border=\"0\" height=\"") + QString::number(height) + QStringLiteral("\" width=\"")
           + QString::number(width) + QStringLiteral("\" alt=\"") + HtmlEscape::HtmlAttr(HpGeneralSetting.PhotoExplanatory)
           + QStringLiteral("\" /></a>");
}

std::int32_t MakeLocalMarkers(ldb::Recordset& points, const QString& sql, PageWriter& page, const MapBounds& lat,
                              const MapBounds& lng) {
    points = RunDatabase().openRecordset(sql, ldb::RecordsetKind::Snapshot);
    std::int32_t count = 0;
    if (points.eof())
        return 0;
    for (; !points.eof(); points.moveNext()) {
        if (!inside(points, lat, lng))
            continue;
        const qint64 category = points[u"分類ID"].toLong();
        const qint64 icon = category <= 0 ? 1 : category + 1;
        page.writeLine(QStringLiteral("      SetIcon(9999") + QString::number(points[u"ID"].toLong()) + QStringLiteral(",iconObj")
                       + QString::number(icon) + u',' + QString::number(points[u"緯度"].toDouble(), 'g', 15) + u','
                       + QString::number(points[u"経度"].toDouble(), 'g', 15) + QStringLiteral(",\"")
                       + MakeLocalInfoWindowHtml(points) + QStringLiteral("\");"));
        ++count;
    }
    points.moveFirst();
    return count;
}

void MakeLocalList(ldb::Recordset& points, const MapBounds& lat, const MapBounds& lng, std::int32_t& rowCounter,
                   PageWriter& page) {
    RecordsetCloser closer(points);
    if (!points.isSet() || (points.bof() && points.eof()))
        return;
    const QString root = HtmlEscape::HtmlAttr(Run().MemberListPrefix) + QStringLiteral("option/");
    qint64 previous = -1;
    for (points.moveFirst(); !points.eof(); points.moveNext()) {
        if (!inside(points, lat, lng))
            continue;
        ++rowCounter;
        const QString s = rowCounter % 2 == 0 ? QStringLiteral("even") : QStringLiteral("odd");
        const qint64 category = points[u"分類ID"].toLong();
        if (category != previous) {
            const QString name = GetRankName(std::int32_t(category));
            page.writeLine(QStringLiteral("              <tr><td class=\"type-title\" colspan=\"2\"><img src=\"") + root
                           + HtmlEscape::HtmlAttr(iconName(std::int32_t(category) + 1)) + QStringLiteral("\" align=\"middle\" alt=\"")
                           + HtmlEscape::HtmlAttr(name) + QStringLiteral("\" />&nbsp;&nbsp;") + HtmlEscape::HtmlText(name)
                           + QStringLiteral("</td></tr>"));
        }
        const std::int32_t id = std::int32_t(points[u"ID"].toLong());
        const QString picture = MakeLocalPictureCell(id);
        page.writeLine(u"              <tr>");
        page.writeLine(QStringLiteral("                <td class=\"") + s + QStringLiteral("-center\">")
                       + (picture.isEmpty() ? QStringLiteral("&nbsp;") : picture) + QStringLiteral("</td>"));
        page.writeLine(QStringLiteral("                <td class=\"") + s + QStringLiteral("-left\" id=\"marker_link_9999")
                       + QString::number(id) + QStringLiteral("\"><a href=\"javascript:void(0)\" onclick=\"this.blur()\">")
                       + HtmlEscape::HtmlText(points[u"名称"].text()) + QStringLiteral("</a></td>"));
        page.writeLine(u"              </tr>");
        previous = category;
    }
}

} // namespace Html
