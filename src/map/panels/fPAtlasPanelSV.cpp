/*
 * Drives the map view for the SV panel: sets up layers and overlay sheets, turns mouse input into
 * marks and moves the map. InitializeMarkStyles fills m_sheets, and the marks find their sheet
 * through it, so it has to run before they are drawn. Mouse input lands in m_current or m_bookmark
 * first, and Currentmark and Bookmark then draw from those objects. The id of a drawn mark is
 * kept, in the panel or in the published point, so that the next drawing can remove it.
 */
#include "map/panels/fPAtlasPanelSV.h"

#include "map/panels/cPAtlasPanelEvent.h"
#include "platform/map/MapDatum.h"
#include "platform/map/MapView.h"

#include <cmath>

namespace {

// Start value for the minimum search in InitializeMap, and so also the result when the view lists
// no layer below it.
constexpr std::int32_t kFirstSmallestScale = 500000;
const char* const kMagnifies[] = {"25", "50", "100", "200", "400", "800", "1600"};

// One overlay sheet: name is its key in m_sheets, iconKey the key of its icon in m_icons. A null
// iconFile means no icon is registered.
struct MarkStyle {
    const char* name;
    const char* iconFile;
    const char* iconKey;
};
// In the order the sheets are created (and drawn).
const MarkStyle kStyles[] = {
    {"STYLE_POINTER", "Map_Point.ico", "ICON_POINTER"},
    {"STYLE_REGION", nullptr, nullptr},
    {"STYLE_MEASURE", "Map_Start.ico", "ICON_TERMINATE"},
    {"STYLE_BOOKMARK", "Map_Icon.ico", "ICON_BOOKMARK"},
    {"STYLE_GOOGLEMAP", "Map_Google.ico", "ICON_GOOGLEMAP"},
    {"STYLE_LOCALINFO", "Map_Google2.ico", "ICON_LOCALINFO"},
};

// Zero stands for "no position", which is what AllClear writes. Both values must be positive, so
// southern latitudes and western longitudes count as missing too.
bool hasPosition(const cGeopoint& p) { return p.Latitude() > 0 && p.Longitude() > 0; }

} // namespace

fPAtlasPanelSV::fPAtlasPanelSV(QWidget* parent) : cPAtlasPanelBase(parent) {
    setObjectName(QStringLiteral("fPAtlasPanelSV"));
    m_view->setObjectName(QStringLiteral("GeoFramework1"));
}

fPAtlasPanelSV::~fPAtlasPanelSV() = default;

// ---- properties ------------------------------------------------------------

void fPAtlasPanelSV::setMagnify(double ratio) {
    // The ratio is remembered while the map is closed, but the view hears of it only when open.
    m_magnify = ratio;
    if (m_open)
        m_view->setMagnify(ratio);
}

// Unlike the magnification, a request made while the map is closed is dropped, not remembered.
void fPAtlasPanelSV::setCentermark(bool on) {
    if (m_open)
        m_view->setCenterMark(on);
}

bool fPAtlasPanelSV::Centermark() const { return m_open && m_view->centerMark(); }

// ---- opening and closing ---------------------------------------------------

void fPAtlasPanelSV::InitializeMap() {
    for (int flag : {7, 8})
        m_view->setOption(flag, true);
    for (int flag : {9, 10, 11})
        m_view->setOption(flag, false);
    m_view->openMap();
    m_view->setCenterMark(false);
    m_view->setDatum(m_datum);
    m_view->setMemoryCacheSize(m_cacheSize);
    // Without address data there is nothing to open; a search then finds nothing.
    if (m_mapItem && !m_mapItem->Address().isEmpty())
        m_geocoder.Init(m_mapItem->Address(), m_mapItem->PinPoint(), m_mapItem->Normalize());

    // Reset here so that a second load does not start from the minimum of the first.
    m_smallestScale = kFirstSmallestScale;
    // A second load of the window fills the same lists afresh.
    const ObjectList layers = LayerCollection();
    const ObjectList palettes = PaletteCollection();
    layers->Clear();
    palettes->Clear();
    bool first = true;
    // Scales are denominators, so the smallest number is the most detailed layer: 500000, 25000
    // and 5000 would leave 5000 in m_smallestScale, the fallback of GetLayerScale.
    for (const MapView::Layer& layer : m_view->layers()) {
        layers->Add(layer.id, layer.title);
        if (layer.scale < m_smallestScale)
            m_smallestScale = layer.scale;
        // The palettes are read once, during the first pass; a view without layers leaves the
        // palette list empty.
        if (first)
            for (const MapView::Palette& palette : m_view->palettes())
                palettes->Add(palette.id, palette.title);
        first = false;
    }
    m_view->setLayerId(QStringLiteral("scale_500000"));
    const ObjectList magnifies = MagnifyCollection();
    magnifies->Clear();
    for (const char* m : kMagnifies)
        magnifies->Add(QString::fromLatin1(m), QString::fromLatin1(m));
}

void fPAtlasPanelSV::InitializeMarkStyles() {
    for (const MarkStyle& s : kStyles) {
        const QString name = QString::fromLatin1(s.name);
        const QString sheet = m_view->createSheet();
        m_sheets.insert(name, sheet);
        // The style is edited in place through this pointer. When a sheet has none the loop ends,
        // and sheetOf then answers an empty string for the names that follow.
        MapView::Style* style = m_view->style(m_view->sheetStyle(sheet));
        if (!style)
            break;
        if (s.iconFile) {
            // An icon file that cannot be read leaves the style's plain dot.
            const QString icon = m_view->registerIcon(m_iconFolder + QString::fromLatin1(s.iconFile));
            if (!icon.isEmpty()) {
                m_icons.insert(QString::fromLatin1(s.iconKey), icon);
                style->iconId = icon;
            }
        }
        if (name == QLatin1String("STYLE_REGION")) {
            style->labelVisible = false;
            // fromRgba reads alpha, red, green, blue: 0xFF0000FF is opaque blue, and 0xFFFF0000
            // below is opaque red.
            style->lineColor = QColor::fromRgba(0xFF0000FFu);
            style->lineWidth = 3;
            style->extra.insert(18, 1);
            style->extra.insert(16, 53);
        } else if (name == QLatin1String("STYLE_MEASURE")) {
            style->lineColor = QColor::fromRgba(0xFFFF0000u);
            style->lineWidth = 3;
            style->textColor = QColor::fromRgba(0xFFFF0000u);
        } else if (name != QLatin1String("STYLE_POINTER")) {
            style->textColor = QColor::fromRgba(0xFFFF0000u);
        }
    }
    // Told once after the loop, since the edits above went through plain pointers.
    m_view->styleChanged();
    // The measure sheet is passed twice: this panel has no sheet of its own for the measuring end
    // marks, so lines and end marks share one.
    m_tools.setSheets(m_sheets.value(QStringLiteral("STYLE_REGION")), m_sheets.value(QStringLiteral("STYLE_MEASURE")),
                      m_sheets.value(QStringLiteral("STYLE_MEASURE")));
}

void fPAtlasPanelSV::connectView() {
    // m_events is looked up at each signal, so a handler set or exchanged after connecting is
    // still reached, and a null one is skipped.
    auto raise = [this](auto call) {
        if (auto e = m_events)
            call(*e);
    };
    connectCommonEvents();
    connect(m_view, &MapView::magnifyChanged, this, [raise](double oldValue, double newValue) {
        raise([&](cPAtlasPanelEvent& e) { e.MagnifyChangedEventHandler(oldValue, newValue); });
    });
    connect(m_view, &MapView::mapMoved, this, [raise] { raise([](cPAtlasPanelEvent& e) { e.MapMovedEventHandler(); }); });

    connect(m_view, &MapView::mousePressed, this,
            [this, raise](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
                if (button != Qt::LeftButton || !m_open)
                    return;
                const MapView::Position at = m_view->mousePosition();
                // The mode decides what a left press does: 0 sets the current point, 1 feeds the
                // region tool, 2 the measuring tool.
                if (m_operator == 0) {
                    // Without a current point the press is ignored and raises no event; MoveTo and
                    // EncryptedMoveTo create one when it is missing.
                    if (!m_current)
                        return;
                    m_tools.fillPoint(*m_current, at);
                    Currentmark();
                    // Copied from the point after fillPoint, so the event reports what was stored,
                    // not the raw mouse position.
                    const std::int32_t lat = m_current->Latitude(), lon = m_current->Longitude();
                    raise([&](cPAtlasPanelEvent& e) { e.PointClickedEventHandler(lat, lon); });
                } else if (m_operator == 1) {
                    m_tools.regionPress(x, y, at);
                } else if (m_operator == 2) {
                    m_tools.measurePress(at);
                }
            });
    // Works alongside the press handler: the press has already drawn the pointer, and this click
    // carries the bookmark to the same place when that is allowed. It raises no event itself.
    connect(m_view, &MapView::clicked, this, [this](Qt::MouseButton button) {
        if (button != Qt::LeftButton || !m_open || m_operator != 0 || !m_current)
            return;
        m_tools.fillPoint(*m_current, m_view->mousePosition());
        if (m_allowBookmark && m_bookmark) {
            m_bookmark->setLatitude(m_current->Latitude());
            m_bookmark->setLongitude(m_current->Longitude());
            Bookmark();
        }
    });
}

void fPAtlasPanelSV::ReleaseMarkStyles() {
    m_icons.clear();
    // as_const keeps the range loop from detaching the shared hash.
    for (const QString& sheet : std::as_const(m_sheets))
        m_view->deleteSheet(sheet);
    m_sheets.clear();
}

// ---- marks -----------------------------------------------------------------

void fPAtlasPanelSV::Currentmark() {
    // Leaving here also leaves an earlier pointer mark on the map; AllClear or an erasing move
    // takes it away.
    if (!m_current || !hasPosition(*m_current))
        return;
    const QString sheet = sheetOf(QStringLiteral("STYLE_POINTER"));
    if (!m_pointerId.isEmpty())
        m_view->removeElement(sheet, m_pointerId);
    m_pointerId = m_view->addPoint(sheet, m_tools.toPosition(*m_current), QString());
}

void fPAtlasPanelSV::Bookmark() {
    // A bookmark without a position keeps its old mark, while one whose Flag is off gets past this
    // test and loses it below. The removal must therefore stay ahead of the Flag test.
    if (!m_bookmark || !hasPosition(*m_bookmark))
        return;
    const QString sheet = sheetOf(QStringLiteral("STYLE_BOOKMARK"));
    if (!m_bookmarkId.isEmpty())
        m_view->removeElement(sheet, m_bookmarkId);
    m_bookmarkId.clear();
    if (!m_bookmark->Flag())
        return;
    m_bookmarkId = m_view->addPoint(sheet, shifted(m_tools.toPosition(*m_bookmark), -7, -7), m_bookmark->Tag());
    // The label settings go to the style of this one element, so other marks on the sheet keep
    // theirs.
    if (MapView::Style* style = m_view->elementStyle(m_bookmarkId)) {
        style->labelVisible = true;
        style->labelPosition = cPAtlasPanelTools::LabelPositionCode(m_bookmarkAlign);
        m_view->setElementVisible(m_bookmarkId, true);
    }
}

// The last argument picks the test for a missing position. With latitude 128000000 and longitude
// 0, false skips the point, while true lets it through because one value is present.
void fPAtlasPanelSV::drawPublishedMark(cGeopoint& point, const QString& styleName, bool skipOnlyWhenBothMissing) {
    const bool noPosition = skipOnlyWhenBothMissing ? (point.Latitude() <= 0 && point.Longitude() <= 0)
                                                    : !hasPosition(point);
    if (noPosition)
        return;
    const QString sheet = sheetOf(styleName);
    // The element id travels in the point itself, so a caller must pass the same object again for
    // its old mark to be replaced.
    if (!point.Element().isEmpty())
        m_view->removeElement(sheet, point.Element());
    point.setElement(QString());
    // Checked after the removal: a point with an ID of 0 or below, or with Flag off, ends up
    // without a mark.
    if (point.ID() <= 0 || !point.Flag())
        return;
    const QString id = m_view->addPoint(sheet, shifted(m_tools.toPosition(point), 2, -12), point.Tag());
    point.setElement(id);
    if (MapView::Style* style = m_view->elementStyle(id)) {
        style->labelVisible = true;
        style->labelPosition = cPAtlasPanelTools::LabelPositionCode(point.Align());
        m_view->setElementVisible(id, true);
    }
}

void fPAtlasPanelSV::GooglemapMark(const Point& geopos) {
    if (geopos)
        drawPublishedMark(*geopos, QStringLiteral("STYLE_GOOGLEMAP"), false);
}

void fPAtlasPanelSV::LocalinfoMark(const Point& geopos) {
    if (geopos)
        drawPublishedMark(*geopos, QStringLiteral("STYLE_LOCALINFO"), false);
}

void fPAtlasPanelSV::LocalinfoMarkAlls(const PointList& geoposList) {
    if (!geoposList)
        return;
    // Entries are dereferenced unchecked, so the list must not hold null points.
    for (const Point& p : *geoposList)
        drawPublishedMark(*p, QStringLiteral("STYLE_LOCALINFO"), true);
}

// Clears pointer, bookmark, region and measurement. Web-map and local-information marks are not
// touched here.
void fPAtlasPanelSV::AllClear() {
    if (!m_pointerId.isEmpty())
        m_view->removeElement(sheetOf(QStringLiteral("STYLE_POINTER")), m_pointerId);
    m_pointerId.clear();
    if (m_current) {
        // The object stays and only its position is zeroed, so Currentmark and MoveCenter do
        // nothing until a new position arrives.
        m_current->setLatitude(0);
        m_current->setLongitude(0);
    }
    if (!m_bookmarkId.isEmpty())
        m_view->removeElement(sheetOf(QStringLiteral("STYLE_BOOKMARK")), m_bookmarkId);
    m_bookmarkId.clear();
    if (m_bookmark) {
        m_bookmark->setLatitude(0);
        m_bookmark->setLongitude(0);
    }
    ClearRegion();
    ClearMeasure();
}

// ---- address search and moves ----------------------------------------------

std::int32_t fPAtlasPanelSV::GetLayerScale(const QString& reservedLayerId) const {
    // An empty or unknown reserved id falls through to the most detailed scale found at opening.
    if (!reservedLayerId.isEmpty())
        for (const MapView::Layer& layer : m_view->layers())
            if (layer.id == reservedLayerId)
                return layer.scale;
    return m_smallestScale;
}

void fPAtlasPanelSV::MoveTo(std::int32_t latitude, std::int32_t longitude, bool nochangeLayer, bool erasePointer) {
    const MapView::Position p{latitude, longitude, m_datum};
    // The position is taken to be in the panel's own datum; no conversion happens here.
    m_view->moveTo(p, nochangeLayer ? m_view->scale() : GetLayerScale(m_reservedLayerId));
    if (erasePointer) {
        if (!m_pointerId.isEmpty())
            m_view->removeElement(sheetOf(QStringLiteral("STYLE_POINTER")), m_pointerId);
        m_pointerId.clear();
    }
    // The target becomes the current point, but no pointer is drawn; that takes a call of
    // Currentmark.
    if (!m_current)
        m_current = std::make_shared<cGeopoint>();
    m_tools.fillPoint(*m_current, p);
}

void fPAtlasPanelSV::EncryptedMoveTo(const QString& latitude, const QString& longitude, bool nochangeLayer,
                                     bool erasePointer) {
    MapView::Position p;
    if (!MapView::parseTexts(latitude, longitude, p))
        return;  // not coordinate texts of this map: no move
    m_view->moveTo(p, nochangeLayer ? m_view->scale() : GetLayerScale(m_reservedLayerId));
    if (erasePointer) {
        if (!m_pointerId.isEmpty())
            m_view->removeElement(sheetOf(QStringLiteral("STYLE_POINTER")), m_pointerId);
        m_pointerId.clear();
    }
    if (!m_current)
        m_current = std::make_shared<cGeopoint>();
    // Stores the centre the view reports after the move rather than the parsed position, as MoveTo
    // does with its arguments.
    m_tools.fillPoint(*m_current, m_view->center());
}

void fPAtlasPanelSV::MoveCenter(bool nochangeLayer) {
    // Recentring is best effort: an exception from the move ends here and does not reach the
    // caller.
    try {
        if (m_current && hasPosition(*m_current))
            MoveTo(m_current->Latitude(), m_current->Longitude(), nochangeLayer, false);
    } catch (...) {
    }
}

// ---- datum conversion ------------------------------------------------------

bool fPAtlasPanelSV::ConvertDatum(std::int32_t& srcLat, std::int32_t& srcLong, std::int32_t& destLat,
                                  std::int32_t& destLong, QString& srcDatum, QString& destDatum) {
    // Positions are integers in thousandths of an arc second, 3600000 to the degree: 127800000
    // becomes 35.5 degrees.
    const MapDatum::LatLong src{srcLat / 3600000.0, srcLong / 3600000.0};
    MapDatum::LatLong dest;
    // The names are compared with case, so "TOKYO" matches neither branch and the destination
    // values stay as the caller left them.
    if (srcDatum == QLatin1String("tokyo") && destDatum == QLatin1String("wgs84"))
        dest = MapDatum::tokyoToWgs84(src);
    else if (srcDatum == QLatin1String("wgs84") && destDatum == QLatin1String("tokyo"))
        dest = MapDatum::wgs84ToTokyo(src);
    else
        return false;
    // Rounded to the nearest unit, since a bare cast would cut toward zero and shift results by up
    // to one unit.
    destLat = static_cast<std::int32_t>(std::nearbyint(dest.lat * 3600000.0));
    destLong = static_cast<std::int32_t>(std::nearbyint(dest.lon * 3600000.0));
    return false;
}
