/*
 * Draws a schematic map (ground colour, latitude/longitude grid, overlay elements, scale bar,
 * caption) and lets the user drag it. Positions arrive as whole milliarcseconds in either datum,
 * become WGS84 degrees held as QPointF(lon, lat), and reach the screen through a View that fixes
 * centre, size and Web Mercator metres per pixel. Painting, image rendering and hit testing share
 * that View, so they agree on where a thing lies. Sheets, styles, icons and elements are kept
 * under ids from one counter, and changed() asks for a repaint only while drawing is enabled.
 */
#include "platform/map/MapView.h"

#include "platform/map/MapDatum.h"

#include <QFontMetrics>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTimer>

#include <GeographicLib/Constants.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/TransverseMercator.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/os/AppEnv.h"

namespace {

constexpr double kEarthRadius = 6378137.0;  // Web Mercator sphere
constexpr double kPi = 3.14159265358979323846;
constexpr double kMasPerDegree = 3600000.0;
// The latitude where the square Web Mercator world ends; beyond it y runs towards infinity at the
// poles.
constexpr double kMaxMercatorLat = 85.05112878;

double mercX(double lon) { return kEarthRadius * lon * kPi / 180.0; }
// Clamps first, because the tangent grows without bound towards 90 degrees. A pole is therefore
// placed at the edge latitude.
double mercY(double lat) {
    lat = std::clamp(lat, -kMaxMercatorLat, kMaxMercatorLat);
    return kEarthRadius * std::log(std::tan(kPi / 4 + lat * kPi / 360.0));
}
// The inverses of mercX and mercY. Latitude stays within -90 to 90 for any y, but longitude is not
// wrapped, so an x far enough east gives more than 180.
double lonOfX(double x) { return x / kEarthRadius * 180.0 / kPi; }
double latOfY(double y) { return (2 * std::atan(std::exp(y / kEarthRadius)) - kPi / 2) * 180.0 / kPi; }

// Letter case is ignored. An empty name matches neither test, so callers that allow one put
// m_datum in its place first.
bool isTokyo(const QString& datum) { return datum.compare(QLatin1String("tokyo"), Qt::CaseInsensitive) == 0; }
bool isWgs84(const QString& datum) { return datum.compare(QLatin1String("wgs84"), Qt::CaseInsensitive) == 0; }

// Rounds to the nearest unit and clamps before the cast, since casting a double that does not fit
// the integer is undefined. 180 degrees is 648,000,000, well inside the 32-bit range.
std::int32_t toMas(double degrees) {
    const double v = std::nearbyint(degrees * kMasPerDegree);
    return static_cast<std::int32_t>(std::clamp(v, double(std::numeric_limits<std::int32_t>::min()),
                                                double(std::numeric_limits<std::int32_t>::max())));
}

// Built once, on first use, with scale 1 on the central meridian. Callers pass the longitude of
// m_planeOrigin as that meridian, so plane lengths near the origin are close to metres on the
// ground.
const GeographicLib::TransverseMercator& plane() {
    static const GeographicLib::TransverseMercator tm(GeographicLib::Constants::WGS84_a(),
                                                      GeographicLib::Constants::WGS84_f(), 1.0);
    return tm;
}

// Finds the nearest point of the line through a and b, then limits t to the segment's ends. From
// (5, 3) to the segment (0, 0)-(10, 0), t is 50 / 100 = 0.5 and the distance 3. If a equals b, t
// stays 0 and the distance is to a.
double segmentDistance(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    double t = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF d = p - (a + t * ab);
    return std::hypot(d.x(), d.y());
}

// Zero inside and on the edge. Outside, each axis adds only its positive gap, so a point 3 to the
// right of a corner and 4 below it is 5 away.
double rectDistance(const QPointF& p, const QRectF& r) {
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return std::hypot(dx, dy);
}

// Works on colours that are not premultiplied, so the grey value is that of the true colour and
// the alpha carries over unchanged.
QImage monoImage(const QImage& source) {
    QImage out = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return out;
}

// A round length (1, 2 or 5 times a power of ten metres) of at most maxPixels.
double scaleBarMetres(double metresPerPixel, double maxPixels) {
    // Candidates rise through the loops, so the last one that fits is the largest: 2 metres per
    // pixel and 150 pixels give a limit of 300 and a result of 200.
    const double limit = metresPerPixel * maxPixels;
    double best = 1;
    for (double p = 0.1; p <= 1e7; p *= 10)
        for (double f : {1.0, 2.0, 5.0})
            if (f * p <= limit)
                best = f * p;
    return best;
}

// The C locale keeps the decimal point the same on every system, and 'g' drops trailing zeros:
// 2000 reads "2 km", 500 reads "500 m".
QString lengthText(double metres) {
    if (metres >= 1000)
        return QLocale::c().toString(metres / 1000, 'g', 6) + QStringLiteral(" km");
    return QLocale::c().toString(metres, 'g', 6) + QStringLiteral(" m");
}

} // namespace

QString MapView::iconFolder() { return AppEnv::sharePath(QStringLiteral("map/")); }

MapView::MapView(QWidget* parent) : QWidget(parent) {
    // Longitude comes first: m_centre has east in x and north in y, in WGS84 degrees.
    m_centre = QPointF(139.767125, 35.681236);
    m_planeOrigin = m_centre;
    // A value that is not positive is passed over, because viewAt divides by m_dpi.
    if (const double d = logicalDpiX(); d > 0)
        m_dpi = d;
    // Without tracking, Qt reports moves only while a button is held, and mouseMoved would stay
    // silent while the pointer hovers.
    setMouseTracking(true);
    // paintMap fills the whole area itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(16, 16);
}

MapView::~MapView() = default;

// ---- the map -------------------------------------------------------------

QList<MapView::Layer> MapView::defaultLayers() {
    // Ids carry the denominator, as in "scale_25000". The order matters to openMap, which takes
    // the first entry when no layer matches.
    QList<Layer> out;
    for (std::int32_t s : {1000, 2500, 5000, 10000, 25000, 50000, 100000, 250000, 500000, 1000000})
        out.append({QStringLiteral("scale_") + QString::number(s),
                    QStringLiteral("縮尺 1/") + QLocale::c().toString(s), s});
    return out;
}

// These are the ids setPaletteId accepts. A further palette needs that test extended, and also
// tone and iconImage, which treat whatever is not "mono" as colour.
QList<MapView::Palette> MapView::palettes() const {
    return {{QStringLiteral("normal"), QStringLiteral("標準")}, {QStringLiteral("mono"), QStringLiteral("モノクロ")}};
}

// Makes the layer id name a listed layer before the map counts as open. A known id keeps m_scale
// as it is; an unknown one gives way to the layer with the current scale, else to the first.
void MapView::openMap() {
    if (m_layers.isEmpty())
        m_layers = defaultLayers();
    const bool known = std::any_of(m_layers.cbegin(), m_layers.cend(), [&](const Layer& l) { return l.id == m_layerId; });
    if (!known) {
        const auto same =
            std::find_if(m_layers.cbegin(), m_layers.cend(), [&](const Layer& l) { return l.scale == m_scale; });
        const Layer& l = same != m_layers.cend() ? *same : m_layers.first();
        m_layerId = l.id;
        m_scale = l.scale;
    }
    m_open = true;
    changed();
    // The signals wait for the event loop, so a caller may still connect to them right after
    // openMap returns. With this as context the call is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] {
        for (const Layer& l : std::as_const(m_layers))
            emit layerLoaded(l.id, l.title);
        emit allLayersLoaded();
    });
}

// An unknown id changes nothing. The signal comes last and only when the id really differs, so its
// handlers see the new layer and scale.
void MapView::setLayerId(const QString& id) {
    const auto it = std::find_if(m_layers.cbegin(), m_layers.cend(), [&](const Layer& l) { return l.id == id; });
    if (it == m_layers.cend())
        return;
    const QString old = m_layerId;
    m_layerId = it->id;
    m_scale = it->scale;
    changed();
    if (old != m_layerId)
        emit layerChanged(old, m_layerId);
}

// Keeps exactly the denominator asked for; only the layer id moves to the nearest layer. A later
// setLayerId replaces the scale by the layer's own.
void MapView::setScale(std::int32_t denominator) {
    if (denominator <= 0)
        return;
    m_scale = denominator;
    const QString old = m_layerId;
    if (!m_layers.isEmpty()) {
        // Nearness is judged by ratio, not difference. For 1/16000 the layer 25000 is 1.56 times
        // as large and 10000 is 1.6 times as small, so 25000 wins although 10000 is closer in
        // numbers. On a tie the earlier layer is kept.
        const auto nearest = std::min_element(m_layers.cbegin(), m_layers.cend(), [&](const Layer& a, const Layer& b) {
            return std::abs(std::log(double(a.scale) / denominator)) < std::abs(std::log(double(b.scale) / denominator));
        });
        m_layerId = nearest->id;
    }
    changed();
    if (old != m_layerId)
        emit layerChanged(old, m_layerId);
}

void MapView::setPaletteId(const QString& id) {
    if (id != QLatin1String("normal") && id != QLatin1String("mono"))
        return;
    m_paletteId = id;
    changed();
}

void MapView::setMagnify(double ratio) {
    // Written as a negation so that NaN is refused along with zero and negative values; viewAt
    // divides by the ratio.
    if (!(ratio > 0))
        return;
    const double old = m_magnify;
    m_magnify = ratio;
    changed();
    if (old != ratio)
        emit magnifyChanged(old, ratio);
}

void MapView::setCenterMark(bool on) {
    m_centerMark = on;
    changed();
}

// A higher value gives each pixel less ground, so the same scale spreads over more pixels.
void MapView::setDpi(double dpi) {
    if (dpi > 0) {
        m_dpi = dpi;
        changed();
    }
}

// ---- positions -----------------------------------------------------------

QPointF MapView::toWgs84Degrees(const Position& p) const {
    // The result holds longitude in x and latitude in y, the reverse of the order in Position.
    const double lat = p.lat / kMasPerDegree, lon = p.lon / kMasPerDegree;
    // An empty datum means the view's own. Any name other than tokyo is taken as WGS84 here,
    // whereas convertDatum refuses names it does not know.
    if (isTokyo(p.datum.isEmpty() ? m_datum : p.datum)) {
        const MapDatum::LatLong w = MapDatum::tokyoToWgs84({lat, lon});
        return {w.lon, w.lat};
    }
    return {lon, lat};
}

// Takes latitude first, hence calls such as (ll.y(), ll.x()). The exact inverse is used so that a
// position that went through toWgs84Degrees rounds back to the same units. The datum is returned
// as given: an empty one stays empty and still means the view's own.
MapView::Position MapView::fromWgs84Degrees(double lat, double lon, const QString& datum) const {
    if (isTokyo(datum.isEmpty() ? m_datum : datum)) {
        const MapDatum::LatLong t = MapDatum::wgs84ToTokyoExact({lat, lon});
        lat = t.lat;
        lon = t.lon;
    }
    return {toMas(lat), toMas(lon), datum};
}

// Both datums must be named: an empty or unknown name fails and leaves out untouched. Between
// equal datums the units come back unchanged, since the rounding undoes the division. out may be
// the same object as in.
bool MapView::convertDatum(const Position& in, const QString& toDatum, Position& out) {
    const QString from = in.datum;
    const bool fromTokyo = isTokyo(from), toTokyo = isTokyo(toDatum);
    if (!(fromTokyo || isWgs84(from)) || !(toTokyo || isWgs84(toDatum)))
        return false;
    MapDatum::LatLong p{in.lat / kMasPerDegree, in.lon / kMasPerDegree};
    if (fromTokyo && !toTokyo)
        p = MapDatum::tokyoToWgs84(p);
    else if (!fromTokyo && toTokyo)
        p = MapDatum::wgs84ToTokyoExact(p);
    out = {toMas(p.lat), toMas(p.lon), toDatum};
    return true;
}

MapView::Position MapView::center() const { return fromWgs84Degrees(m_centre.y(), m_centre.x()); }

void MapView::moveTo(const Position& position, std::int32_t scale) {
    m_centre = toWgs84Degrees(position);
    // The first move also places the origin of the metric plane, unless setPlaneOrigin has done
    // so. Later moves leave it alone, so plane coordinates already handed out stay valid.
    if (!m_planeSet) {
        m_planeOrigin = m_centre;
        m_planeSet = true;
    }
    // May emit layerChanged, so the centre has to be set by now. The repaint is then asked for
    // twice, which Qt merges into one.
    if (scale > 0)
        setScale(scale);
    changed();
    emit mapMoved();
}

// Reads whole milliarcseconds in the Tokyo datum; blanks around the number are allowed, a decimal
// point is not. The limits, 324,000,000 and 648,000,000, lie within 32 bits, which the casts rely
// on. out is written only on success.
bool MapView::parseTexts(const QString& latText, const QString& lonText, Position& out) {
    bool okLat = false, okLon = false;
    const qlonglong lat = latText.trimmed().toLongLong(&okLat), lon = lonText.trimmed().toLongLong(&okLon);
    if (!okLat || !okLon || std::abs(lat) > 90 * 3600000LL || std::abs(lon) > 180 * 3600000LL)
        return false;
    out = {std::int32_t(lat), std::int32_t(lon), QStringLiteral("tokyo")};
    return true;
}

// Writes the bare numbers parseTexts reads. The datum is not written, so a position in another
// datum has to go through convertDatum first.
void MapView::toTexts(const Position& tokyo, QString& latText, QString& lonText) {
    latText = QString::number(tokyo.lat);
    lonText = QString::number(tokyo.lon);
}

bool MapView::moveToTexts(const QString& latText, const QString& lonText, std::int32_t scale) {
    Position p;
    if (!parseTexts(latText, lonText, p))
        return false;
    moveTo(p, scale);
    return true;
}

// A pixel is 0.0254 / dpi metres wide on the screen; times the scale, divided by the
// magnification, it is metres on the ground. At 1/10000, 96 dpi and magnification 1 that is 2.65.
// Mercator stretches lengths by 1 / cos(latitude), so the projected value at latitude 60 is 5.29.
// The scale holds at the centre and drifts north and south of it.
MapView::View MapView::viewAt(const QPointF& centre, const QSizeF& size) const {
    const double ground = m_scale * 0.0254 / m_dpi / m_magnify;
    // The same limit as in mercY keeps the cosine away from zero at a pole.
    const double cosLat = std::cos(std::clamp(centre.y(), -kMaxMercatorLat, kMaxMercatorLat) * kPi / 180.0);
    return {centre, size, ground / cosLat};
}

MapView::View MapView::currentView() const { return viewAt(m_centre, QSizeF(width(), height())); }

// Takes the offset from the centre in Mercator metres and turns it into pixels. The y term is
// subtracted because pixels count downwards while north is up.
QPointF MapView::project(const View& v, const QPointF& lonLat) const {
    return {v.size.width() / 2 + (mercX(lonLat.x()) - mercX(v.centre.x())) / v.metresPerPixel,
            v.size.height() / 2 - (mercY(lonLat.y()) - mercY(v.centre.y())) / v.metresPerPixel};
}

// Undoes project step by step. Dragging depends on the two matching, or the ground would slip
// under the pointer.
QPointF MapView::unproject(const View& v, const QPointF& pixel) const {
    return {lonOfX(mercX(v.centre.x()) + (pixel.x() - v.size.width() / 2) * v.metresPerPixel),
            latOfY(mercY(v.centre.y()) - (pixel.y() - v.size.height() / 2) * v.metresPerPixel)};
}

QPointF MapView::pixelOf(const Position& position) const { return project(currentView(), toWgs84Degrees(position)); }

QPoint MapView::pixelOfRounded(const Position& position) const {
    const QPointF p = pixelOf(position);
    return {int(std::lround(p.x())), int(std::lround(p.y()))};
}

// The result is rounded to whole milliarcseconds, about 3 cm of latitude.
MapView::Position MapView::positionAt(double x, double y) const {
    const QPointF ll = unproject(currentView(), QPointF(x, y));
    return fromWgs84Degrees(ll.y(), ll.x());
}

// Marks the plane as placed, so a first moveTo no longer shifts it. Plane coordinates obtained
// earlier refer to the old origin.
void MapView::setPlaneOrigin(const Position& origin) {
    m_planeOrigin = toWgs84Degrees(origin);
    m_planeSet = true;
}

// Gives metres east and north of the origin. Forward counts y from the equator, so the origin's
// own y0 is taken off. x needs no such step, because the origin lies on the central meridian,
// where x is 0. g and k only receive outputs that are not used.
void MapView::toPlane(const Position& position, double& x, double& y) const {
    const QPointF ll = toWgs84Degrees(position);
    double x0 = 0, y0 = 0, g = 0, k = 0;
    plane().Forward(m_planeOrigin.x(), m_planeOrigin.y(), m_planeOrigin.x(), x0, y0, g, k);
    plane().Forward(m_planeOrigin.x(), ll.y(), ll.x(), x, y, g, k);
    y -= y0;
}

// The reverse of toPlane, with y0 added back before the call. The result is rounded to whole
// units, so a round trip can differ by a fraction of one.
MapView::Position MapView::fromPlane(double x, double y) const {
    double x0 = 0, y0 = 0, g = 0, k = 0, lat = 0, lon = 0;
    plane().Forward(m_planeOrigin.x(), m_planeOrigin.y(), m_planeOrigin.x(), x0, y0, g, k);
    plane().Reverse(m_planeOrigin.x(), x, y + y0, lat, lon, g, k);
    return fromWgs84Degrees(lat, lon);
}

// Sums geodesics on the WGS84 ellipsoid, so the result does not depend on scale, magnification or
// plane origin. Fewer than two positions give 0.
double MapView::distance(const QList<Position>& positions) const {
    double total = 0;
    for (qsizetype i = 1; i < positions.size(); ++i) {
        const QPointF a = toWgs84Degrees(positions[i - 1]), b = toWgs84Degrees(positions[i]);
        double s = 0;
        GeographicLib::Geodesic::WGS84().Inverse(a.y(), a.x(), b.y(), b.x(), s);
        total += s;
    }
    return total;
}

// ---- drawing -------------------------------------------------------------

QColor MapView::tone(const QColor& c) const {
    // The map, the overlay and the centre mark pass their colours through here, so the mono
    // palette needs no drawing code of its own. Alpha is kept, so translucent boxes stay
    // translucent.
    if (m_paletteId != QLatin1String("mono"))
        return c;
    const int g = qGray(c.rgb());
    return QColor(g, g, g, c.alpha());
}

// Narrow views shrink the box but never below 1 pixel: a width of 100 gives min(118, 88) = 88,
// which leaves 6 pixels on either side.
QRect MapView::captionRect(const QSize& size) {
    return QRect(6, 6, std::min(118, std::max(size.width() - 12, 1)), 22);
}

// Paints from the bottom up, so the scale bar and caption stay readable over the elements. It
// depends only on the painter and the View given, which lets paintEvent and renderArea share it.
// The painter's font and pen are left changed.
void MapView::paintMap(QPainter& painter, const View& v) const {
    const QRectF all(QPointF(0, 0), v.size);
    painter.fillRect(all, tone(QColor(0xf3, 0xef, 0xe6)));

    // Latitude/longitude grid: the finest round step that keeps lines 60 pixels apart.
    const double pxPerDegree = mercX(1) / v.metresPerPixel;
    // In arc seconds, rising, so the first step that fits is the finest. At 1000 pixels per
    // degree, 120 gives 33 pixels and 300 gives 83, so lines are drawn every 5 minutes.
    static const double steps[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200, 18000, 36000};
    // The coarsest step, 10 degrees, is used when none reaches 60 pixels.
    double step = steps[std::size(steps) - 1] / 3600.0;
    for (double s : steps)
        if (s / 3600.0 * pxPerDegree >= 60) {
            step = s / 3600.0;
            break;
        }
    // Meridians are vertical and parallels horizontal in this projection, so two opposite corners
    // bound the whole grid.
    const QPointF topLeft = unproject(v, QPointF(0, 0)), bottomRight = unproject(v, QPointF(v.size.width(), v.size.height()));
    painter.setPen(QPen(tone(QColor(0xc4, 0xc8, 0xd4)), 1));
    // Starts at the multiple of step at or before the left edge, which ties the lines to the
    // ground as the map moves: an edge at 139.75 with step 0.5 starts at 139.5.
    for (double lon = std::floor(topLeft.x() / step) * step; lon <= bottomRight.x(); lon += step) {
        const double x = project(v, QPointF(lon, v.centre.y())).x();
        painter.drawLine(QPointF(x, 0), QPointF(x, v.size.height()));
    }
    for (double lat = std::floor(bottomRight.y() / step) * step; lat <= topLeft.y(); lat += step) {
        const double y = project(v, QPointF(v.centre.x(), lat)).y();
        painter.drawLine(QPointF(0, y), QPointF(v.size.width(), y));
    }

    paintOverlay(painter, v);

    // Scale bar, bottom left.
    const double groundPerPixel = v.metresPerPixel * std::cos(v.centre.y() * kPi / 180.0);
    const double metres = scaleBarMetres(groundPerPixel, std::min(150.0, v.size.width() / 3));
    const double length = metres / groundPerPixel;
    const double y = v.size.height() - 10, x = 10;
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(QPen(tone(QColor(0x30, 0x30, 0x30)), 2));
    painter.drawLine(QPointF(x, y), QPointF(x + length, y));
    painter.drawLine(QPointF(x, y - 5), QPointF(x, y));
    painter.drawLine(QPointF(x + length, y - 5), QPointF(x + length, y));
    // The box is at least 60 pixels wide, to leave room for the text over a short bar.
    painter.drawText(QRectF(x, y - 20, std::max(length, 60.0), 14), Qt::AlignLeft | Qt::AlignBottom,
                     lengthText(metres));

    // The caption, always.
    const QRect box = captionRect(v.size.toSize());
    painter.fillRect(box, tone(QColor(255, 255, 255, 220)));
    painter.setPen(QPen(tone(QColor(0x80, 0x80, 0x80)), 1));
    // Qt draws an outline one pixel beyond the rectangle's width and height, so it is made one
    // smaller to stay on the filled box.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(tone(QColor(0x20, 0x20, 0x20)));
    painter.drawText(box, Qt::AlignCenter, caption());
}

// Null for an unknown or removed icon; the callers then treat the point as a dot. The pointer
// leads into m_icons, so it must not be kept across a change of the icons.
const QImage* MapView::iconImage(const QString& iconId) const {
    const auto it = m_icons.constFind(iconId);
    if (it == m_icons.constEnd())
        return nullptr;
    return m_paletteId == QLatin1String("mono") ? &it->mono : &it->image;
}

// Later sheets and later elements cover earlier ones. The lookups are not checked, so an id in
// m_sheetOrder or in a sheet's element list must always have its entry in m_sheets or m_elements;
// code that removes one has to remove the other.
void MapView::paintOverlay(QPainter& painter, const View& v) const {
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // The margin keeps points just outside the view whose icon or label still reaches into it.
    // Lines are not tested this way, as they can cross the view with all their points outside.
    const QRectF bounds = QRectF(QPointF(0, 0), v.size).adjusted(-64, -64, 64, 64);
    for (const QString& sheetId : m_sheetOrder) {
        const Sheet& sheet = *m_sheets.constFind(sheetId);
        for (const QString& id : sheet.elements) {
            const Element& e = *m_elements.constFind(id);
            if (!e.visible || e.points.isEmpty())
                continue;
            const QColor line = tone(e.style.lineColor);
            if (e.kind == ElementKind::Point) {
                const QPointF p = project(v, e.points.first());
                if (!bounds.contains(p))
                    continue;
                // Becomes the box of the icon or the dot, whichever is drawn, and the label is
                // placed against it.
                QRectF mark(p, QSizeF(0, 0));
                if (const QImage* icon = iconImage(e.style.iconId)) {
                    mark = QRectF(p.x() - icon->width() / 2.0, p.y() - icon->height() / 2.0, icon->width(), icon->height());
                    painter.drawImage(mark.topLeft(), *icon);
                } else {
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(line);
                    painter.drawEllipse(p, 4, 4);
                    painter.setBrush(Qt::NoBrush);
                    mark = QRectF(p.x() - 4, p.y() - 4, 8, 8);
                }
                if (!e.label.isEmpty() && e.style.labelVisible) {
                    // The text is laid out at the first paint and kept in the element, which
                    // spares the work in later paints. Code that changes a label afterwards must
                    // clear labelReady, or the old text stays.
                    if (!e.labelReady) {
                        e.labelText.setText(e.label);
                        // Otherwise Qt could take a label containing tags for rich text.
                        e.labelText.setTextFormat(Qt::PlainText);
                        e.labelText.prepare(QTransform(), font);
                        e.labelReady = true;
                    }
                    const QSizeF text(e.labelText.size().width() + 6, metrics.height() + 2);
                    QRectF r(QPointF(0, 0), text);
                    // Each case leaves a small gap to the mark. For a dot at x = 100 and a box 40
                    // wide, the right-hand label is centred at 104 + 20 + 2 = 126 and so starts at
                    // 106.
                    switch (e.style.labelPosition) {
                    case LabelLeft: r.moveCenter(QPointF(mark.left() - text.width() / 2 - 2, p.y())); break;
                    case LabelAbove: r.moveCenter(QPointF(p.x(), mark.top() - text.height() / 2 - 1)); break;
                    case LabelBelow: r.moveCenter(QPointF(p.x(), mark.bottom() + text.height() / 2 + 1)); break;
                    default: r.moveCenter(QPointF(mark.right() + text.width() / 2 + 2, p.y())); break;
                    }
                    painter.fillRect(r, tone(QColor(255, 255, 255, 210)));
                    painter.setPen(tone(e.style.textColor));
                    painter.drawStaticText(QPointF(r.left() + 3, r.top() + 1), e.labelText);
                }
            } else {
                QPolygonF poly;
                poly.reserve(e.points.size());
                for (const QPointF& ll : e.points)
                    poly.append(project(v, ll));
                // Qt treats width 0 as a special one-pixel pen and does not accept negative
                // widths, so 1 is the least.
                painter.setPen(QPen(line, std::max(1, e.style.lineWidth)));
                painter.setBrush(Qt::NoBrush);
                // A rectangle stores four corners without repeating the first; drawPolygon adds
                // the closing side, which drawPolyline would leave open.
                if (e.kind == ElementKind::Rectangle)
                    painter.drawPolygon(poly);
                else
                    painter.drawPolyline(poly);
            }
        }
    }
}

void MapView::paintEvent(QPaintEvent*) {
    ++m_paintCount;
    QPainter painter(this);
    const View v = currentView();
    paintMap(painter, v);
    // The centre mark and m_afterPaint belong to the widget alone: renderArea calls paintMap
    // directly, so its images carry neither.
    if (m_centerMark) {
        const QPointF c(v.size.width() / 2, v.size.height() / 2);
        painter.setPen(QPen(tone(QColor(0xd0, 0, 0)), 1));
        painter.drawLine(c - QPointF(20, 0), c + QPointF(20, 0));
        painter.drawLine(c - QPointF(0, 20), c + QPointF(0, 20));
        painter.drawEllipse(c, 10, 10);
    }
    // Runs last, over the finished map, with the pen and font the drawing left behind.
    if (m_afterPaint)
        m_afterPaint(painter);
}

// Uses the view's current scale, magnification, dpi and palette, so width and height decide how
// much ground is shown, not how large it appears. The view itself does not move.
QImage MapView::renderArea(const Position& centre, int width, int height) const {
    if (width <= 0 || height <= 0)
        return {};
    // A new QImage holds undefined pixels; the fill at the start of paintMap covers them all.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintMap(painter, viewAt(toWgs84Degrees(centre), QSizeF(width, height)));
    return image;
}

// The corners may come in either order, since the differences are taken as absolute values. If
// they round to the same pixel column or row, the image is null. The centre is averaged in WGS84
// degrees and labelled so, which spares a datum shift there and back.
QImage MapView::renderCorners(const Position& a, const Position& b) const {
    const QPointF pa = pixelOf(a), pb = pixelOf(b);
    const QPointF ca = toWgs84Degrees(a), cb = toWgs84Degrees(b);
    const Position centre = fromWgs84Degrees((ca.y() + cb.y()) / 2, (ca.x() + cb.x()) / 2, QStringLiteral("wgs84"));
    return renderArea(centre, int(std::lround(std::abs(pb.x() - pa.x()))), int(std::lround(std::abs(pb.y() - pa.y()))));
}

// Widgets are refused because Qt lets one be painted only during its own paint event. The image is
// made before the painter is opened, so a bad size leaves the device untouched.
bool MapView::drawArea(QPaintDevice* device, const Position& centre, int width, int height) const {
    if (!device || device->devType() == QInternal::Widget)
        return false;
    const QImage image = renderArea(centre, width, height);
    if (image.isNull())
        return false;
    QPainter painter(device);
    if (!painter.isActive())
        return false;
    painter.drawImage(0, 0, image);
    return true;
}

// ---- overlay -------------------------------------------------------------

QString MapView::nextId(QChar prefix) { return QString(prefix) + QString::number(++m_nextId); }

// Lets a caller switch drawing off, add many elements without a repaint request for each, and
// switch it on again for a single one. Qt may still paint in between for its own reasons, such as
// a resize.
void MapView::changed() {
    if (m_drawing)
        update();
}

void MapView::setDrawingEnabled(bool on) {
    m_drawing = on;
    if (on)
        update();
}

// Each sheet gets its own default style, used by elements added with an empty style id. It has no
// name and is not in the sheet's style list, so findStyle never returns it.
QString MapView::createSheet() {
    const QString id = nextId(u'S');
    Sheet sheet;
    sheet.defaultStyle = nextId(u'Y');
    m_styles.insert(sheet.defaultStyle, Style());
    m_sheets.insert(id, sheet);
    m_sheetOrder.append(id);
    return id;
}

// Takes the sheet's elements and styles along, so pointers to them from style or elementStyle
// become invalid. Icons belong to no sheet and stay.
void MapView::deleteSheet(const QString& sheetId) {
    const auto it = m_sheets.find(sheetId);
    if (it == m_sheets.end())
        return;
    for (const QString& e : std::as_const(it->elements))
        m_elements.remove(e);
    m_styles.remove(it->defaultStyle);
    for (const QString& s : std::as_const(it->styles)) {
        m_styles.remove(s);
        m_styleNames.remove(s);
    }
    // Has to follow the loops, which read the sheet's lists through this iterator.
    m_sheets.erase(it);
    m_sheetOrder.removeAll(sheetId);
    changed();
}

QString MapView::sheetStyle(const QString& sheetId) const {
    const auto it = m_sheets.constFind(sheetId);
    return it == m_sheets.constEnd() ? QString() : it->defaultStyle;
}

QString MapView::createStyle(const QString& sheetId, const QString& name) {
    const auto it = m_sheets.find(sheetId);
    if (it == m_sheets.end())
        return {};
    const QString id = nextId(u'Y');
    m_styles.insert(id, Style());
    m_styleNames.insert(id, name);
    it->styles.append(id);
    return id;
}

// Compares names exactly and within one sheet. createStyle does not refuse a name already in use;
// the style created first is then the one found.
QString MapView::findStyle(const QString& sheetId, const QString& name) const {
    const auto it = m_sheets.constFind(sheetId);
    if (it == m_sheets.constEnd())
        return {};
    for (const QString& s : it->styles)
        if (m_styleNames.value(s) == name)
            return s;
    return {};
}

// Null for an unknown id. The pointer leads into m_styles, so use it before styles are added or
// removed.
MapView::Style* MapView::style(const QString& styleId) {
    const auto it = m_styles.find(styleId);
    return it == m_styles.end() ? nullptr : &*it;
}

// Writes through a pointer from style or elementStyle go unnoticed by the view; callers report
// them here to get a repaint.
void MapView::styleChanged() { changed(); }

// Stretches the picture to exactly the given size, whatever its proportions, and makes the grey
// copy now, so a palette switch only picks the other image. An unreadable file or a size that is
// not positive gives an empty id.
QString MapView::registerIcon(const QString& path, int width, int height) {
    QImage image(path);
    if (image.isNull() || width <= 0 || height <= 0)
        return {};
    // Premultiplied before scaling, so the hidden colour of transparent pixels does not bleed into
    // the smoothed edges.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.size() != QSize(width, height))
        image = image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString id = nextId(u'I');
    m_icons.insert(id, {image, monoImage(image).convertToFormat(QImage::Format_ARGB32_Premultiplied)});
    return id;
}

// Elements using the icon keep its id; iconImage no longer finds it and they are drawn as dots.
void MapView::removeIcon(const QString& iconId) {
    if (m_icons.remove(iconId))
        changed();
}

QString MapView::addPoint(const QString& sheetId, const Position& position, const QString& label,
                          const QString& styleId) {
    const auto sheet = m_sheets.find(sheetId);
    if (sheet == m_sheets.end())
        return {};
    Element e;
    e.kind = ElementKind::Point;
    // Lets removeElement check which sheet owns the element.
    e.sheet = sheetId;
    // Stored as WGS84 degrees, so a later change of the view's datum does not move the element.
    e.points = {toWgs84Degrees(position)};
    e.label = label;
    // The style is copied. Later edits through style() reach only elements added afterwards;
    // elementStyle changes this copy. An unknown style id yields a default Style.
    e.style = m_styles.value(styleId.isEmpty() ? sheet->defaultStyle : styleId);
    const QString id = nextId(u'E');
    m_elements.insert(id, e);
    sheet->elements.append(id);
    changed();
    return id;
}

// An empty list is refused. A single position is accepted; it has length 0, and hitTest measures
// to it as to a point.
QString MapView::addPolyline(const QString& sheetId, const QList<Position>& positions, const QString& styleId) {
    const auto sheet = m_sheets.find(sheetId);
    if (sheet == m_sheets.end() || positions.isEmpty())
        return {};
    Element e;
    e.kind = ElementKind::Polyline;
    e.sheet = sheetId;
    for (const Position& p : positions)
        e.points.append(toWgs84Degrees(p));
    e.style = m_styles.value(styleId.isEmpty() ? sheet->defaultStyle : styleId);
    const QString id = nextId(u'E');
    m_elements.insert(id, e);
    sheet->elements.append(id);
    changed();
    return id;
}

QString MapView::addRectangle(const QString& sheetId, const Position& centre, double widthMetres,
                              double heightMetres, const QString& styleId) {
    const auto sheet = m_sheets.find(sheetId);
    if (sheet == m_sheets.end())
        return {};
    // Corners on the metric plane, kept as positions (degrees, unrounded).
    double cx = 0, cy = 0;
    // The sides will run along the plane's axes, so far from the origin's meridian they turn
    // slightly against true north.
    toPlane(centre, cx, cy);
    double x0 = 0, y0 = 0, g = 0, k = 0;
    // Reverse expects y counted from the equator, hence y0 again. fromPlane is not used because it
    // would round the corners to whole units.
    plane().Forward(m_planeOrigin.x(), m_planeOrigin.y(), m_planeOrigin.x(), x0, y0, g, k);
    Element e;
    e.kind = ElementKind::Rectangle;
    e.sheet = sheetId;
    const double hw = std::abs(widthMetres) / 2, hh = std::abs(heightMetres) / 2;
    // The corners go round the outline from the north-west clockwise. Another order would make the
    // sides cross in drawing and hit testing.
    for (const QPointF& d : {QPointF(-hw, hh), QPointF(hw, hh), QPointF(hw, -hh), QPointF(-hw, -hh)}) {
        double lat = 0, lon = 0;
        plane().Reverse(m_planeOrigin.x(), cx + d.x(), cy + d.y() + y0, lat, lon, g, k);
        e.points.append(QPointF(lon, lat));
    }
    e.style = m_styles.value(styleId.isEmpty() ? sheet->defaultStyle : styleId);
    const QString id = nextId(u'E');
    m_elements.insert(id, e);
    sheet->elements.append(id);
    changed();
    return id;
}

// Fails without any change when the element belongs to another sheet.
bool MapView::removeElement(const QString& sheetId, const QString& elementId) {
    const auto it = m_elements.find(elementId);
    if (it == m_elements.end() || it->sheet != sheetId)
        return false;
    // The sheet exists, since deleteSheet removes its elements with it; operator[] therefore does
    // not create one here.
    m_sheets[sheetId].elements.removeOne(elementId);
    m_elements.erase(it);
    changed();
    return true;
}

// This is the element's own copy, so changes touch no other element. Null for an unknown id.
MapView::Style* MapView::elementStyle(const QString& elementId) {
    const auto it = m_elements.find(elementId);
    return it == m_elements.end() ? nullptr : &it->style;
}

bool MapView::elementVisible(const QString& elementId) const {
    const auto it = m_elements.constFind(elementId);
    return it != m_elements.constEnd() && it->visible;
}

void MapView::setElementVisible(const QString& elementId, bool visible) {
    const auto it = m_elements.find(elementId);
    if (it == m_elements.end())
        return;
    it->visible = visible;
    changed();
}

// Given in the datum the view has now and rounded to whole units. A rectangle gives its four
// corners, an unknown id an empty list.
QList<MapView::Position> MapView::elementPositions(const QString& elementId) const {
    QList<Position> out;
    const auto it = m_elements.constFind(elementId);
    if (it != m_elements.constEnd())
        for (const QPointF& ll : it->points)
            out.append(fromWgs84Degrees(ll.y(), ll.x()));
    return out;
}

// Works on the stored degrees, without the conversion and rounding of elementPositions. Points,
// rectangles and unknown ids give 0.
double MapView::elementLength(const QString& elementId) const {
    const auto it = m_elements.constFind(elementId);
    if (it == m_elements.constEnd() || it->kind != ElementKind::Polyline)
        return 0;
    double total = 0;
    for (qsizetype i = 1; i < it->points.size(); ++i) {
        double s = 0;
        GeographicLib::Geodesic::WGS84().Inverse(it->points[i - 1].y(), it->points[i - 1].x(), it->points[i].y(),
                                                 it->points[i].x(), s);
        total += s;
    }
    return total;
}

// Goes from the last added element to the first, so what lies on top in the sheet wins. It returns
// the first element within the tolerance, not the nearest, and labels do not count.
QString MapView::hitTest(const QString& sheetId, int x, int y) const {
    const auto sheet = m_sheets.constFind(sheetId);
    if (sheet == m_sheets.constEnd())
        return {};
    const View v = currentView();
    const QPointF p(x, y);
    for (auto it = sheet->elements.crbegin(); it != sheet->elements.crend(); ++it) {
        const Element& e = *m_elements.constFind(*it);
        if (!e.visible || e.points.isEmpty())
            continue;
        double d = std::numeric_limits<double>::infinity();
        if (e.kind == ElementKind::Point) {
            const QPointF c = project(v, e.points.first());
            // An icon counts over its whole box, transparent pixels included.
            if (const QImage* icon = iconImage(e.style.iconId))
                d = rectDistance(p, QRectF(c.x() - icon->width() / 2.0, c.y() - icon->height() / 2.0, icon->width(),
                                           icon->height()));
            else
                d = std::hypot(p.x() - c.x(), p.y() - c.y());
        } else {
            QPolygonF poly;
            for (const QPointF& ll : e.points)
                poly.append(project(v, ll));
            if (e.kind == ElementKind::Rectangle) {
                // Only the outline is drawn, but the inside of a rectangle counts as a hit too.
                if (poly.containsPoint(p, Qt::OddEvenFill))
                    d = 0;
                // Repeats the first corner so that the loop below also measures the closing side.
                poly.append(poly.first());
            }
            for (qsizetype i = 1; i < poly.size(); ++i)
                d = std::min(d, segmentDistance(p, poly[i - 1], poly[i]));
            // A single point has no segment, and d would otherwise stay infinite.
            if (poly.size() == 1)
                d = std::hypot(p.x() - poly[0].x(), p.y() - poly[0].y());
        }
        // The small addition absorbs rounding when the distance is meant to equal the tolerance.
        if (d <= kHitTolerance + 1e-9)
            return *it;
    }
    return {};
}

// ---- mouse ---------------------------------------------------------------

void MapView::updateMouse(const QPointF& pixel) { m_mousePosition = positionAt(pixel.x(), pixel.y()); }

void MapView::mousePressEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    updateMouse(pos);
    m_pressPixel = pos.toPoint();
    // Reset by a press of any button; clicked is emitted on release only if this is still false.
    m_moved = false;
    emit mousePressed(event->button(), event->modifiers(), int(std::lround(pos.x())), int(std::lround(pos.y())));
    // The press handler may have turned the dragging off (a press on a drawn region).
    m_pressed = event->button() == Qt::LeftButton && m_dragging;
    m_dragFrom = pos;
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    // Up to 2 pixels, counted as dx + dy, still make a click: 1 and 1 pass, 2 and 1 do not. Once
    // set, the flag stays until the next press, even if the pointer returns.
    if ((pos.toPoint() - m_pressPixel).manhattanLength() > 2)
        m_moved = true;
    // m_dragging is read again for each move, so switching it off in mid-drag stops the panning.
    if (m_pressed && m_dragging && (event->buttons() & Qt::LeftButton) && pos != m_dragFrom) {
        const View v = currentView();
        const QPointF delta = pos - m_dragFrom;
        // The new centre is the ground that lay opposite the pointer's step: a drag 10 pixels to
        // the right centres what was 10 pixels left of the middle, so the grabbed spot follows the
        // pointer.
        m_centre = unproject(v, QPointF(v.size.width() / 2 - delta.x(), v.size.height() / 2 - delta.y()));
        m_dragFrom = pos;
        changed();
        emit mapMoved();
    }
    // Must follow the pan, because positionAt works from m_centre and would otherwise give the
    // position before the step.
    updateMouse(pos);
    emit mouseMoved(event->buttons(), event->modifiers(), int(std::lround(pos.x())), int(std::lround(pos.y())));
}

void MapView::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    updateMouse(pos);
    m_pressed = false;
    emit mouseReleased(event->button(), event->modifiers(), int(std::lround(pos.x())), int(std::lround(pos.y())));
    // Comes after mouseReleased, and not at all when the pointer was dragged.
    if (!m_moved)
        emit clicked(event->button());
}
