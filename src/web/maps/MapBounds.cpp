// The bounds, centre and zoom of a list's mapped properties, and their list pictures.
#include <QFileInfo>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/cImageObject.h"
#include "platform/os/AppEnv.h"
#include "platform/text/HtmlEscape.h"
#include "web/Html.h"
#include "web/maps/HtmlMaps.h"
#include "web/maps/MapRows.h"

namespace Html {

namespace {

// kBands is searched from the top and the first band whose upTo reaches the span wins, so its
// entries must stay in ascending order of upTo.
struct ZoomBand {
    double upTo;    // the band's upper bound of the span, included
    std::int16_t zoom;
    double margin;
};
// Zoom and margin by the span of the points; above the last bound zoom 4, no margin.
constexpr ZoomBand kBands[] = {
    {0.0, 17, 0.0037},
    {0.0037, 16, 0.0037},
    {0.014934539, 15, 0.0011234539},
    {0.02986907, 14, 0.014934539},
    {0.059738159, 13, 0.02986907},
    {0.11947631, 12, 0.059738159},
    {0.2389526, 11, 0.11947631},
    {0.4779052, 10, 0.2389526},
    {0.9558105, 9, 0.4779052},
    {1.911621, 8, 0.9558105},
    {3.823242, 7, 1.911621},
    {7.6464843, 6, 3.823242},
    {15.2929, 5, 7.6464843},
};

QString attr(const QString& s) { return HtmlEscape::HtmlAttr(s); }

} // namespace

void WidenMapBounds(MapBounds& bounds, double margin) {
    bounds[1] -= margin;
    bounds[0] += margin;
}

// Returns the zoom, or 0 when there are no rows or none counts; the centre then keeps the caller's
// values, which MapPage starts at 0 and tests in centred(). A bound of 0 means not yet set, so lat
// and lng must come in zeroed.
std::int16_t GetMapBounds(ldb::Recordset& rows, double& centreLat, double& centreLng, MapBounds& lat, MapBounds& lng) {
    if (!rows.isSet() || (rows.bof() && rows.eof()))
        return 0;
    const bool memberRun = Run().MemberRun;
    int count = 0;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        if (!MapRows::Counts(rows, memberRun))
            continue;
        const double y = rows[u"緯度"].toDouble();
        const double x = rows[u"経度"].toDouble();
        if (lat[0] == 0 || lat[0] < y)
            lat[0] = y;
        if (lng[0] == 0 || lng[0] < x)
            lng[0] = x;
        if (lat[1] == 0 || lat[1] > y)
            lat[1] = y;
        if (lng[1] == 0 || lng[1] > x)
            lng[1] = x;
        ++count;
    }
    // The cursor goes back to the first row even when no row counted, so the caller gets the
    // recordset ready to read.
    rows.moveFirst();
    if (count == 0)
        return 0;
    const double latSpan = lat[0] - lat[1];
    const double lngSpan = lng[0] - lng[1];
    // A latitude span of 0.01 with a longitude span of 0.008 gives 0.0172, which falls in the band
    // up to 0.02986907: zoom 14, margin 0.014934539. A single point gives span 0 and therefore
    // zoom 17.
    const double span = lngSpan > latSpan ? lngSpan : latSpan * 1.72;
    centreLat = latSpan / 2 + lat[1];
    centreLng = lngSpan / 2 + lng[1];
    std::int16_t zoom = 4;
    double margin = 0;
    for (const ZoomBand& band : kBands) {
        // A span that equals a bound up to the rounding of the coordinates' difference
        // takes the higher zoom, as a bound itself does.
        if (span <= band.upTo + 1e-9) {
            zoom = band.zoom;
            margin = band.margin;
            break;
        }
    }
    WidenMapBounds(lng, margin);
    WidenMapBounds(lat, margin);
    return zoom;
}

// Looks for a photo first and for one of four fixed slots second. An empty result means no slot
// qualified; propertyRows then fills the cell with a non-breaking space.
QString MakeMapPictureCell(const ldb::Recordset& row) {
    const std::int32_t number = std::int32_t(row[u"物件番号"].toLong());
    // Must come before the table is taken, because the slots examined below have to be those of
    // this property.
    ReadBukkenImages(number);
    const PictureTable& table = Pictures();
    const RunState& r = Run();
    // The size test comes first, so the fixed slot numbers tried later may lie beyond the end of a
    // short table.
    const auto available = [&](int slot) {
        if (slot >= table.Entries.size())
            return false;
        const PictureEntry& e = table.Entries[slot];
        return e.PicPublic && !ImageObject().Check(number, slot, 0, PublishFlag::Yes, e.PicMemberPublic);
    };
    int slot = -1;
    bool photo = true;
    for (int s = 4; s < table.Entries.size() && slot < 0; ++s)
        if ((s < 9 || s > 12) && available(s))
            slot = s;
    if (slot < 0) {
        photo = false;
        // The order of this list is the order of preference: once a slot is found, the test on
        // slot skips the rest.
        for (int s : {1, 2, 11, 12})
            if (slot < 0 && available(s))
                slot = s;
    }
    if (slot < 0)
        return QString();
    const PictureEntry& e = table.Entries[slot];
    const QString link = GetKaiinPath(r.MemberRun ? -1 : 0, std::int16_t(e.PicMemberPublic), 0) + QString::number(slot) + u'/'
                         + ImageObject().ImageName(number, slot);
    const HpGeneralSettingType& g = HpGeneralSetting;
    // On public pages a members-only picture is replaced by the key image, unless 公開オプション is 2.
    // The key's folder depends on SearchCgi: no prefix at 0, otherwise the Syousai address.
    if (!r.MemberRun && e.PicMemberPublic == 1 && row[u"公開オプション"].toDouble() != 2) {
        const QString keyPrefix = RunPageSetting().SearchCgi == 0 ? QString() : AddTrailingSlash(g.Syousai);
        const QString alt = g.MemberExplanatory.isEmpty() ? QStringLiteral("会員のみ閲覧可能") : g.MemberExplanatory;
        return QStringLiteral("<a href=\"") + attr(link) + QStringLiteral("\" rel=\"lightbox\" title=\"\" target=\"_blank\"><img src=\"")
               + attr(keyPrefix) + QStringLiteral("option/key.gif\" border=\"0\" alt=\"") + attr(alt) + QStringLiteral("\" /></a>");
    }
    std::int32_t height = 0;
    std::int32_t width = 0;
    GetPicSize(ImageObject().ImagePath(number, slot, 0, PublishFlag::Yes, e.PicMemberPublic), 50, height, width, false);
    // The alternative text follows the pass that found the slot, not the slot number.
    const QString& alt = photo ? g.PhotoExplanatory : g.MadoriExplanatory;
    return QStringLiteral("<a href=\"") + attr(link) + QStringLiteral("\" rel=\"lightbox\" title=\"") + attr(e.PicComment)
           + QStringLiteral("\" target=\"_blank\"><img src=\"") + attr(link) + QStringLiteral("\" border=\"0\" height=\"")
           + QString::number(height) + QStringLiteral("\" width=\"") + QString::number(width) + QStringLiteral("\" alt=\"")
           + attr(alt) + QStringLiteral("\" /></a>");
}

} // namespace Html
