/*
 * Drives the map view for the W2 panel, with a fixed table of scales, a style of its own for each
 * overlay sheet and a centre cross painted by the panel. Opening fills m_sheets and m_styles, and
 * the later drawing looks up both, by separate keys, for a single mark. Mouse input and moves go
 * through setPosition into m_current, from which Currentmark draws and MoveCenter returns. Old
 * marks are removed by their remembered id before new ones are added.
 */
#include "map/panels/fPAtlasPanelW2.h"

#include "map/mPAtlasHelper.h"
#include "map/panels/cPAtlasPanelEvent.h"
#include "platform/dialogs/MessageService.h"
#include "platform/map/MapView.h"

#include <QLocale>
#include <QPainter>

#include <cmath>

namespace {

// The products' scale steps, widest first; layer "6" is the 1:5000 step.
QList<MapView::Layer> w2Layers() {
    QList<MapView::Layer> out;
    int n = 0;
    // Ids are counted from 1 in list order: 500000 gets "1", 10000 gets "5" and 5000 gets "6".
    // Adding a step ahead of 5000 would renumber it, and kFirstLayer would then name another
    // scale.
    for (std::int32_t s : {500000, 250000, 100000, 25000, 10000, 5000, 2500, 1000})
        out.append({QString::number(++n), QStringLiteral("縮尺 1/") + QLocale::c().toString(s), s});
    return out;
}

const char* const kFirstLayer = "6";
// Denominator used by moves that may change the layer; it matches the scale of kFirstLayer, so
// such a move returns to the opening scale.
constexpr std::int32_t kMoveScale = 5000;
const char* const kMagnifies[] = {"50", "100", "200"};

// One overlay sheet with its style. The sheet text is a key of m_sheets and the style text a key
// of m_styles, so lookups must not mix the two.
struct MarkRow {
    const char* sheet;
    const char* style;
    const char* iconKey;  // nullptr: no icon
    const char* iconFile;
};
// In the order the sheets are created (and drawn).
const MarkRow kMarks[] = {
    {"MPS_POINTER", "STYLE_POINTER", "ICON_POINTER", "Map_Point.ico"},
    {"MPS_REGION", "STYLE_REGION", nullptr, nullptr},
    {"MPS_MEASURE", "STYLE_MEASURE", nullptr, nullptr},
    {"MPS_TERMINATE", "STYLE_TERMINATE", "ICON_TERMINATE", "Map_Start.ico"},
    {"MPS_BOOKMARK", "STYLE_BOOKMARK", "ICON_BOOKMARK", "Map_Icon.ico"},
    {"MPS_GOOGLEMAP", "STYLE_GOOGLEMAP", "ICON_GOOGLEMAP", "Map_Google.ico"},
    {"MPS_LOCALINFO", "STYLE_LOCALINFO", "ICON_LOCALINFO", "Map_Google2.ico"},
};

QString key(const char* text) { return QString::fromLatin1(text); }

// Both values must be positive; AllClear relies on this when it writes zeros to mean "no
// position".
bool hasPosition(const cGeopoint& p) { return p.Latitude() > 0 && p.Longitude() > 0; }

} // namespace

fPAtlasPanelW2::fPAtlasPanelW2(QWidget* parent) : cPAtlasPanelBase(parent) {
    setObjectName(QStringLiteral("fPAtlasPanelW2"));
    m_view->setObjectName(QStringLiteral("GeoDrive21"));
    // The view calls back after painting the map, so the cross lies on top of it. The callback
    // captures this and therefore relies on the panel living as long as the view paints.
    m_view->setAfterPaint([this](QPainter& painter) { paintCenterMark(painter); });
    m_tools.setDistanceFromLine(true);
}

fPAtlasPanelW2::~fPAtlasPanelW2() = default;

// ---- properties ------------------------------------------------------------

void fPAtlasPanelW2::setMagnify(double ratio) {
    m_magnify = ratio;
    // Read before the new ratio is set, because the event needs both values: a change from 100 to
    // 200 on an open map reports 100 and 200, while a closed map reports 0 and 200.
    double old = 0;
    if (m_open) {
        old = m_view->magnify();
        m_view->setMagnify(ratio);
        repaintMap();
    }
    // Raised whether or not the map is open.
    if (auto e = m_events)
        e->MagnifyChangedEventHandler(old, ratio);
}

void fPAtlasPanelW2::setCentermark(bool on) {
    // Kept even while the map is closed; paintCenterMark reads it on the next painting after
    // opening.
    m_centermark = on;
    if (m_open)
        repaintMap();
}

// Assigning the palette already in use changes no setting; it serves to make the view draw again.
void fPAtlasPanelW2::repaintMap() { m_view->setPaletteId(m_view->paletteId()); }

// ---- opening and closing ---------------------------------------------------

void fPAtlasPanelW2::InitializeMap() {
    // Without a product entry there is no search data; a search then finds nothing.
    if (m_mapItem)
        m_geocoder.Init(m_mapItem->Address(), m_mapItem->PinPoint(), m_mapItem->Normalize());
    m_view->setDatum(m_datum);
    m_view->setMemoryCacheSize(m_cacheSize);
    m_view->setLayers(w2Layers());
    m_view->setLayerId(key(kFirstLayer));
    m_view->setPackagePath(m_mapItem ? m_mapItem->Package() : QString());
    // Asked of the view, so a missing product entry and an empty package path end in the same
    // message. The message does not stop the opening, which goes on below.
    if (m_view->packagePath().isEmpty())
        MsgBox::show(QStringLiteral("GeoDrive パス設定エラー"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                     QStringLiteral("地図初期化エラー"), this);
    m_view->openMap();
    m_view->setPaletteId(QStringLiteral("normal"));
    m_view->setOption(7, 1);

    // A second load of the window fills the same lists afresh.
    const ObjectList layers = LayerCollection();
    const ObjectList palettes = PaletteCollection();
    const ObjectList magnifies = MagnifyCollection();
    layers->Clear();
    palettes->Clear();
    magnifies->Clear();
    for (const MapView::Layer& layer : m_view->layers())
        layers->Add(layer.id, layer.title);
    for (const MapView::Palette& palette : m_view->palettes())
        palettes->Add(palette.id, palette.title);
    // Chosen again once the map is open and the lists are filled, so the panel starts on the
    // 1:5000 layer.
    m_view->setLayerId(key(kFirstLayer));
    for (const char* m : kMagnifies)
        magnifies->Add(key(m), key(m));
}

void fPAtlasPanelW2::InitializeMarkStyles() {
    m_view->setDrawingEnabled(true);
    for (const MarkRow& row : kMarks) {
        // Each row gets a sheet and a style created on it. Both ids are stored before the style is
        // looked up, so sheetOf and styleOf know them even if that lookup fails.
        const QString sheet = m_view->createSheet();
        const QString styleId = m_view->createStyle(sheet, key(row.style));
        m_sheets.insert(key(row.sheet), sheet);
        m_styles.insert(key(row.style), styleId);
        MapView::Style* style = m_view->style(styleId);
        // Only this row goes without its settings; the rows after it are still created.
        if (!style)
            continue;
        if (row.iconFile) {
            // An icon file that cannot be read leaves the style's plain dot.
            const QString icon = m_view->registerIcon(m_iconFolder + key(row.iconFile), 32, 32);
            if (!icon.isEmpty()) {
                m_icons.insert(key(row.iconKey), icon);
                style->iconId = icon;
            }
            // qstrcmp compares the text; == on these pointers would compare addresses. The pointer
            // is left out because its label is empty.
            if (qstrcmp(row.style, "STYLE_POINTER") != 0)
                style->textColor = QColor::fromRgba(0xFFFF0000u);
        } else if (qstrcmp(row.style, "STYLE_REGION") == 0) {
            style->labelVisible = false;
            style->lineColor = QColor::fromRgba(0xFF0000FFu);
            style->lineWidth = 3;
            style->extra.insert(16, 53);
            style->extra.insert(18, 1);
        } else {
            // With the present table only the measuring style arrives here, since the other rows
            // have an icon or are the region.
            style->lineColor = QColor::fromRgba(0xFFFF0000u);
            style->lineWidth = 3;
        }
    }
    m_view->styleChanged();
    // Has to follow the loop, because the ids handed to the tools come from the hashes it fills.
    m_tools.setSheets(sheetOf(QStringLiteral("MPS_REGION")), sheetOf(QStringLiteral("MPS_MEASURE")),
                      sheetOf(QStringLiteral("MPS_TERMINATE")));
    m_tools.setStyles(styleOf(QStringLiteral("STYLE_REGION")), styleOf(QStringLiteral("STYLE_MEASURE")),
                      styleOf(QStringLiteral("STYLE_TERMINATE")));
}

void fPAtlasPanelW2::connectView() {
    // Looks up m_events at the time of the signal, so the handler may be set after connecting.
    auto raise = [this](auto call) {
        if (auto e = m_events)
            call(*e);
    };
    connectCommonEvents();
    // MagnifyChanged is raised by setMagnify itself, not by the view.
    connect(m_view, &MapView::mapMoved, this, [this, raise] {
        // The cross belongs to the middle of the window and not to a place on the map, so a move
        // calls for a fresh painting while it is shown.
        if (m_centermark)
            repaintMap();
        raise([](cPAtlasPanelEvent& e) { e.MapMovedEventHandler(); });
    });

    connect(m_view, &MapView::mousePressed, this,
            [this, raise](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
                if (!m_open)
                    return;
                const MapView::Position at = m_view->mousePosition();
                if (m_operator == 0) {
                    if (button != Qt::LeftButton)
                        return;
                    // Creates the current point if there is none, so the very first press already
                    // counts.
                    setPosition(m_current, at.lat, at.lon);
                    Currentmark();
                    // Sent with the pressed position even when Currentmark drew nothing because a
                    // coordinate was not positive.
                    raise([&](cPAtlasPanelEvent& e) { e.PointClickedEventHandler(at.lat, at.lon); });
                } else if (button != Qt::LeftButton) {
                    return;
                } else if (m_operator == 1) {
                    m_tools.regionPress(x, y, at);
                } else if (m_operator == 2) {
                    m_tools.measurePress(at);
                }
            });
    // The click that moves the bookmark: any button.
    connect(m_view, &MapView::clicked, this, [this](Qt::MouseButton) {
        if (!m_open || m_operator != 0)
            return;
        const MapView::Position at = m_view->mousePosition();
        // Comes before the bookmark block, which dereferences m_current and relies on setPosition
        // having created it.
        setPosition(m_current, at.lat, at.lon);
        if (m_allowBookmark && m_bookmark) {
            m_bookmark->setLatitude(m_current->Latitude());
            m_bookmark->setLongitude(m_current->Longitude());
            Bookmark();
        }
    });
}

void fPAtlasPanelW2::ReleaseMarkStyles() {
    // Icons are taken out of the view one by one before the sheets that used them; the hashes are
    // emptied last, since they hold the ids needed for the removal.
    for (const QString& icon : std::as_const(m_icons))
        m_view->removeIcon(icon);
    m_icons.clear();
    for (const QString& sheet : std::as_const(m_sheets))
        m_view->deleteSheet(sheet);
    m_sheets.clear();
    m_styles.clear();
}

// ---- the centre cross ------------------------------------------------------

QPoint fPAtlasPanelW2::viewCenterPixel() const {
    // nearbyint rounds halves to the even number in the default mode: a width of 401 gives 200.5
    // and so 200, while 403 gives 201.5 and so 202.
    return {int(std::nearbyint(m_view->width() / 2.0)), int(std::nearbyint(m_view->height() / 2.0))};
}

MapView::Position fPAtlasPanelW2::GetViewCenter(const QString& datum) const {
    // The map's own centre, not the pixel nearest it: with an odd width or height that
    // pixel lies half a pixel off, and a point read from it would move with the window's size.
    const QPointF ll = m_view->toWgs84Degrees(m_view->center());
    // Going through WGS84 degrees lets the caller name the datum of the answer; EncryptedMoveTo
    // asks for "tokyo".
    return m_view->fromWgs84Degrees(ll.y(), ll.x(), datum);
}

void fPAtlasPanelW2::paintCenterMark(QPainter& painter) const {
    if (!m_open || !m_centermark)
        return;
    const QPoint c = viewCenterPixel();
    // The painter belongs to the view's own painting, so pen, brush and hint are put back
    // afterwards.
    painter.save();
    // Without smoothing the one-pixel lines stay sharp.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(0xd0, 0, 0), 1));
    painter.setBrush(Qt::NoBrush);
    mPAtlasHelper::DrawCrossMark(painter, c.x(), c.y());
    painter.restore();
}

// ---- marks -----------------------------------------------------------------

void fPAtlasPanelW2::setPosition(Point& point, std::int32_t latitude, std::int32_t longitude) {
    // The pointer is taken by reference, so a new object lands in the caller's variable. An
    // existing object is changed in place, and others who share it see the new position.
    if (!point)
        point = std::make_shared<cGeopoint>();
    point->setLatitude(latitude);
    point->setLongitude(longitude);
}

void fPAtlasPanelW2::removeMark(const QString& sheetKey, QString& elementId) {
    if (!elementId.isEmpty())
        m_view->removeElement(sheetOf(sheetKey), elementId);
    // Cleared in the caller's variable so that the same id is not removed twice.
    elementId.clear();
}

// Applies one alignment to a whole sheet: to the style used for new marks and to the styles of the
// marks already there. If two marks are drawn with different alignments, both labels end up with
// the later one.
void fPAtlasPanelW2::setStyleLabelPosition(const QString& sheetKey, const QString& styleKey, std::int32_t align) {
    const int code = cPAtlasPanelTools::LabelPositionCode(align);
    if (MapView::Style* style = m_view->style(styleOf(styleKey)))
        style->labelPosition = code;
    for (const QString& id : m_view->sheetElements(sheetOf(sheetKey)))
        if (MapView::Style* own = m_view->elementStyle(id))
            own->labelPosition = code;
    m_view->styleChanged();
}

void fPAtlasPanelW2::Currentmark() {
    if (!m_current || !hasPosition(*m_current))
        return;
    // Done after the position test, so a point without a position leaves the earlier pointer in
    // place.
    removeMark(QStringLiteral("MPS_POINTER"), m_pointerId);
    m_pointerId = m_view->addPoint(sheetOf(QStringLiteral("MPS_POINTER")), m_tools.toPosition(*m_current), QString(),
                                   styleOf(QStringLiteral("STYLE_POINTER")));
}

void fPAtlasPanelW2::Bookmark() {
    if (!m_bookmark || !hasPosition(*m_bookmark))
        return;
    // Precedes the Flag test, so switching Flag off and calling Bookmark again takes the mark off
    // the map.
    removeMark(QStringLiteral("MPS_BOOKMARK"), m_bookmarkId);
    if (!m_bookmark->Flag())
        return;
    m_bookmarkId = m_view->addPoint(sheetOf(QStringLiteral("MPS_BOOKMARK")),
                                    shifted(m_tools.toPosition(*m_bookmark), -8, -8), m_bookmark->Tag(),
                                    styleOf(QStringLiteral("STYLE_BOOKMARK")));
    // An empty id means no point was added, and the sheet's alignment is then left alone.
    if (!m_bookmarkId.isEmpty())
        setStyleLabelPosition(QStringLiteral("MPS_BOOKMARK"), QStringLiteral("STYLE_BOOKMARK"), m_bookmarkAlign);
}

// Replaces the mark whose id the point carries and answers whether a new one is on the map.
// Callers test the position first, so a point without one keeps its old mark.
bool fPAtlasPanelW2::drawPublishedMark(cGeopoint& point, const QString& sheetKey, const QString& styleKey) {
    const QString sheet = sheetOf(sheetKey);
    if (!point.Element().isEmpty())
        m_view->removeElement(sheet, point.Element());
    point.setElement(QString());
    // Reached after the removal, so a point that is not stored or not shown loses its mark and
    // false tells the caller to leave the labels alone.
    if (point.ID() <= 0 || !point.Flag())
        return false;
    point.setElement(m_view->addPoint(sheet, shifted(m_tools.toPosition(point), 2, -12), point.Tag(),
                                      styleOf(styleKey)));
    return !point.Element().isEmpty();
}

void fPAtlasPanelW2::GooglemapMark(const Point& geopos) {
    // The order of the tests matters: null, then position, then the drawing itself, whose answer
    // decides whether the label alignment is set.
    if (geopos && hasPosition(*geopos) &&
        drawPublishedMark(*geopos, QStringLiteral("MPS_GOOGLEMAP"), QStringLiteral("STYLE_GOOGLEMAP")))
        setStyleLabelPosition(QStringLiteral("MPS_GOOGLEMAP"), QStringLiteral("STYLE_GOOGLEMAP"), geopos->Align());
}

void fPAtlasPanelW2::LocalinfoMark(const Point& geopos) {
    if (geopos && hasPosition(*geopos) &&
        drawPublishedMark(*geopos, QStringLiteral("MPS_LOCALINFO"), QStringLiteral("STYLE_LOCALINFO")))
        setStyleLabelPosition(QStringLiteral("MPS_LOCALINFO"), QStringLiteral("STYLE_LOCALINFO"), geopos->Align());
}

void fPAtlasPanelW2::LocalinfoMarkAlls(const PointList& geoposList) {
    if (!geoposList)
        return;
    // Points lacking either coordinate are passed over. The entries themselves must not be null.
    for (const Point& p : *geoposList)
        if (hasPosition(*p))
            drawPublishedMark(*p, QStringLiteral("MPS_LOCALINFO"), QStringLiteral("STYLE_LOCALINFO"));
    // The list's alignment, once, also when nothing was drawn.
    setStyleLabelPosition(QStringLiteral("MPS_LOCALINFO"), QStringLiteral("STYLE_LOCALINFO"), geoposList->Align());
}

// Takes away pointer, bookmark, region and measurement, and leaves web-map and local-information
// marks where they are.
void fPAtlasPanelW2::AllClear() {
    removeMark(QStringLiteral("MPS_POINTER"), m_pointerId);
    if (m_current) {
        m_current->setLatitude(0);
        m_current->setLongitude(0);
    }
    removeMark(QStringLiteral("MPS_BOOKMARK"), m_bookmarkId);
    if (m_bookmark) {
        m_bookmark->setLatitude(0);
        m_bookmark->setLongitude(0);
    }
    ClearRegion();
    ClearMeasure();
}

// ---- address search and moves ----------------------------------------------

void fPAtlasPanelW2::MoveTo(std::int32_t latitude, std::int32_t longitude, bool nochangeLayer, bool erasePointer) {
    // Latitude and longitude are read in the panel's datum. Without nochangeLayer the scale goes
    // to 1:5000 whatever was reserved.
    m_view->moveTo({latitude, longitude, m_datum}, nochangeLayer ? m_view->scale() : kMoveScale);
    if (erasePointer)
        removeMark(QStringLiteral("MPS_POINTER"), m_pointerId);
    // Records the target as the current point without drawing it, so a later MoveCenter returns
    // here.
    setPosition(m_current, latitude, longitude);
}

void fPAtlasPanelW2::EncryptedMoveTo(const QString& latitude, const QString& longitude, bool nochangeLayer,
                                     bool erasePointer) {
    // Set ahead of the move because moveToTexts takes no scale; it remains changed even when the
    // texts are then refused.
    if (!nochangeLayer)
        m_view->setScale(kMoveScale);
    m_view->setOption(7, 5);
    if (!m_view->moveToTexts(latitude, longitude))
        return;  // not coordinate texts of this map: no move
    if (erasePointer)
        removeMark(QStringLiteral("MPS_POINTER"), m_pointerId);
    // The texts are Tokyo-datum positions: the centre they put on the map is read in
    // that datum and converted to WGS84, and the map moves to the converted point.
    std::int32_t lat = 0, lon = 0, wgsLat = 0, wgsLon = 0;
    const MapView::Position centre = GetViewCenter(QStringLiteral("tokyo"));
    lat = centre.lat;
    lon = centre.lon;
    // A first value only: MoveTo at the end stores the converted position over it.
    setPosition(m_current, lat, lon);
    // Named variables are needed, as ConvertDatum takes its datum names by non-const reference.
    // Capitals work here because this panel's conversion ignores case.
    QString from = QStringLiteral("TOKYO"), to = QStringLiteral("WGS84");
    ConvertDatum(lat, lon, wgsLat, wgsLon, from, to);
    // No erasing is asked for, since the pointer was dealt with above.
    MoveTo(wgsLat, wgsLon, nochangeLayer, false);
}

// The argument is ignored: recentring here keeps the scale the user is looking at.
void fPAtlasPanelW2::MoveCenter(bool) {
    // An exception from the move is swallowed, so the caller does not learn that recentring
    // failed.
    try {
        if (m_current && hasPosition(*m_current))
            MoveTo(m_current->Latitude(), m_current->Longitude(), true, false);
    } catch (...) {
    }
}

// ---- datum conversion ------------------------------------------------------

bool fPAtlasPanelW2::ConvertDatum(std::int32_t& srcLat, std::int32_t& srcLong, std::int32_t& destLat,
                                  std::int32_t& destLong, QString& srcDatum, QString& destDatum) {
    // The view converts between "wgs84" and "tokyo" in any letter case; the answer
    // is never set.
    MapView::Position out;
    // The result goes to a local first, so a refused conversion leaves the caller's destination
    // values unchanged.
    if (MapView::convertDatum({srcLat, srcLong, srcDatum}, destDatum, out)) {
        destLat = out.lat;
        destLong = out.lon;
    }
    return false;
}
