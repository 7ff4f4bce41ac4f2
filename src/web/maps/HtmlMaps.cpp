#include "web/maps/HtmlMaps.h"

#include <QStringList>

#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Recordset.h"
#include "web/Html.h"
#include "platform/text/HtmlEscape.h"

namespace Html {

namespace {

// The property's position: a column of the current row when the row holds it.
QString position(const char16_t* column) {
    const ldb::Recordset& row = Run().Row;
    if (!row.isSet() || row.fieldIndex(QStringView(column)) < 0)
        return QStringLiteral("0");
    const double value = row[QStringView(column)].toDouble();
    return QString::number(value, 'g', 12);
}

QString mapBlock(const QString& script, std::int16_t columnSpan, bool deeper, bool blockLayout, bool sample) {
    const HpGeneralSettingType& g = HpGeneralSetting;
    const QString lat = sample ? QStringLiteral("35.681236") : position(u"緯度");
    const QString lng = sample ? QStringLiteral("139.767125") : position(u"経度");
    const QString up = deeper ? QStringLiteral("../../../") : QStringLiteral("../../");
    QStringList lines;
    lines << QStringLiteral("<script type=\"text/javascript\" src=\"https://maps.googleapis.com/maps/api/js?key=")
                 + HtmlEscape::HtmlAttr(HtmlEscape::UrlPart(g.GoogleMapAPIKey)) + QStringLiteral("\"></script>")
          << QStringLiteral("<script type=\"text/javascript\" src=\"") + up + QStringLiteral("option/js/") + script
                 + QStringLiteral("\"></script>")
          << QStringLiteral("<script type=\"text/javascript\">")
          << QStringLiteral("function initialize() { initmap(") + lat + QStringLiteral(", ") + lng + QStringLiteral(", ")
                 + QString::number(g.ZoomDetailsMap) + QStringLiteral(", ") + QString::number(g.ShowDetailsMapPin)
                 + QStringLiteral(", ") + QString::number(g.AddOverView) + QStringLiteral("); }")
          << QStringLiteral("function GUnload() {}") << QStringLiteral("</script>");
    const QString canvas = QStringLiteral("<div id=\"map_canvas\" style=\"width:") + QString::number(g.WidthDetailsMap)
                           + QStringLiteral("px; height:") + QString::number(g.HeightDetailsMap) + QStringLiteral("px\"></div>");
    const QString notice = HtmlEscape::HtmlText(g.MapAttension);
    if (blockLayout) {
        lines << QStringLiteral("<pre>地図</pre>") << QStringLiteral("<table><tr>") << QStringLiteral("<td class=\"maps_l\"></td>")
              << QStringLiteral("<td class=\"maps_c\">") + canvas + QStringLiteral("<p>") + notice + QStringLiteral("</p></td>")
              << QStringLiteral("<td class=\"maps_r\"></td>") << QStringLiteral("</tr></table>");
    } else {
        lines << QStringLiteral("<tr><th>地図</th><td colspan=\"") + QString::number(columnSpan) + QStringLiteral("\">") + canvas
                     + QStringLiteral("</td></tr>")
              << QStringLiteral("<tr><td colspan=\"") + QString::number(columnSpan + 1) + QStringLiteral("\">") + notice
                     + QStringLiteral("</td></tr>");
    }
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

bool ExistsLatLng(const QString& bukkenNo) {
    bool ok = false;
    const qint64 number = bukkenNo.trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    ldb::Recordset rs = RunDatabase().openRecordset(QStringLiteral("SELECT 物件ID FROM 緯度経度マスタ WHERE 物件ID=?"),
                                                    ldb::RecordsetKind::ForwardOnly, 0, {number});
    RecordsetCloser closer(rs);
    return !rs.eof();
}

QString MakeMapNormal(std::int16_t columnSpan, bool deeper, bool blockLayout, bool sample) {
    return mapBlock(QStringLiteral("gmap_detail_normal.js"), columnSpan, deeper, blockLayout, sample);
}

QString MakeMapRoute(std::int16_t columnSpan, bool deeper, bool blockLayout, bool sample) {
    return mapBlock(QStringLiteral("gmap_detail_rt.js"), columnSpan, deeper, blockLayout, sample);
}

QString MakeMapStreetView(std::int16_t columnSpan, bool deeper, bool blockLayout, bool sample) {
    return mapBlock(QStringLiteral("gmap_detail_sv.js"), columnSpan, deeper, blockLayout, sample);
}

QString MakeMapStreetViewRoute(std::int16_t columnSpan, bool deeper, bool blockLayout, bool sample) {
    return mapBlock(QStringLiteral("gmap_detail_svrt.js"), columnSpan, deeper, blockLayout, sample);
}

} // namespace Html
