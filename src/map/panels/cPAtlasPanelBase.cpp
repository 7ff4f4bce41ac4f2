/*
 * Carries the behaviour map panels share on top of a MapView and its drawing tools: remembered
 * settings, opening and closing, address search and coordinate conversion. Layer, palette and
 * cache size are stored in members and reach the view through their setters only while the panel
 * is open. MapOpen creates the points, marks the panel open and then connects the view's signals,
 * which go on to the event handler and, for region and measuring, to the tools; MapClose undoes
 * this. A successful search ends in EncryptedMoveTo, and PinPoint then copies the current point to
 * the bookmark.
 */
#include "map/panels/cPAtlasPanelBase.h"

#include "map/panels/cPAtlasPanelEvent.h"
#include "map/panels/fPAtlasAddrSel.h"
#include "platform/dialogs/MessageService.h"

#include <QResizeEvent>

namespace {

// A collection made empty on its first use and kept from then on.
IPAtlasPanel::ObjectList madeOnFirstUse(IPAtlasPanel::ObjectList& list) {
    if (!list)
        list = std::make_shared<cGeoobjectList>();
    return list;
}

} // namespace

// The tools read the mouse mode through a callback, so they see the present value instead of a
// copy. m_view must be declared before m_tools, whose construction uses it.
cPAtlasPanelBase::cPAtlasPanelBase(QWidget* parent)
    : QWidget(parent), m_view(new MapView(this)),
      m_tools(m_view, this,
              {[this] { return m_operator; },
               [this] {
                   // The local shared_ptr keeps the handler alive during the call, even if the
                   // handler has itself replaced meanwhile.
                   if (auto e = m_events)
                       e->RegionChangedEventHandler();
               },
               [this] {
                   if (auto e = m_events)
                       e->RegionCleanedEventHandler();
               },
               [this] {
                   if (auto e = m_events)
                       e->MeasureChangedEventHandler();
               },
               [this] {
                   if (auto e = m_events)
                       e->MeasureCleanedEventHandler();
               }}) {
    m_tools.setDatum(m_datum);
    resize(640, 480);
}

cPAtlasPanelBase::~cPAtlasPanelBase() = default;

void cPAtlasPanelBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
}

// ---- properties ------------------------------------------------------------

void cPAtlasPanelBase::setOperator(std::int32_t mode) {
    m_operator = mode;
    m_tools.applyDragging(mode);
}

QString cPAtlasPanelBase::Title() const {
    return m_mapItem ? m_mapItem->Title() : QStringLiteral("プロアトラス");
}

// The tools are told the datum separately, so both must change together; the conversions read
// m_datum at each call.
void cPAtlasPanelBase::setDatum(const QString& datum) {
    m_datum = datum;
    m_tools.setDatum(datum);
}

IPAtlasPanel::ObjectList cPAtlasPanelBase::LayerCollection() { return madeOnFirstUse(m_layers); }

IPAtlasPanel::ObjectList cPAtlasPanelBase::PaletteCollection() { return madeOnFirstUse(m_palettes); }

IPAtlasPanel::ObjectList cPAtlasPanelBase::MagnifyCollection() { return madeOnFirstUse(m_magnifies); }

void cPAtlasPanelBase::setLayerID(const QString& id) {
    m_layerId = id;
    if (m_open)
        m_view->setLayerId(id);
}

QString cPAtlasPanelBase::LayerID() {
    // While the panel is open the view decides, as the layer can change there; the copy taken here
    // is what a closed panel answers.
    if (m_open)
        m_layerId = m_view->layerId();
    return m_layerId;
}

void cPAtlasPanelBase::setPaletteID(const QString& id) {
    m_paletteId = id;
    if (m_open)
        m_view->setPaletteId(id);
}

QString cPAtlasPanelBase::PaletteID() {
    if (m_open)
        m_paletteId = m_view->paletteId();
    return m_paletteId;
}

double cPAtlasPanelBase::Magnify() {
    if (m_open)
        m_magnify = m_view->magnify();
    return m_magnify;
}

void cPAtlasPanelBase::setAddressString(const QString& address) {
    m_address = address;
    // -1 makes the next PinPoint ask again among several hits; without a new address it reuses the
    // index chosen before.
    m_selected = -1;
}

void cPAtlasPanelBase::setMemoryCacheSize(std::int32_t size) {
    m_cacheSize = size;
    if (m_open)
        m_view->setMemoryCacheSize(size);
}

std::int32_t cPAtlasPanelBase::MemoryCacheSize() const { return m_open ? m_view->memoryCacheSize() : m_cacheSize; }

void cPAtlasPanelBase::SuspendDrawing() { m_view->setDrawingEnabled(false); }

void cPAtlasPanelBase::ResumeDrawing() { m_view->setDrawingEnabled(true); }

void cPAtlasPanelBase::focus() { setFocus(); }

// ---- opening and closing ---------------------------------------------------

void cPAtlasPanelBase::MapOpen() {
    show();
    // A second opening only shows the panel; going on would connect the signals again and raise
    // events twice.
    if (m_open)
        return;
    InitializeMap();
    InitializeMarkStyles();
    auto current = std::make_shared<cGeopoint>();
    current->setDatum(m_datum);
    m_current = current;
    auto bookmark = std::make_shared<cGeopoint>();
    bookmark->setDatum(m_datum);
    bookmark->setFlag(true);
    m_bookmark = bookmark;
    m_tools.reset();
    m_tools.applyDragging(m_operator);
    // Must precede connectView and the event: the mouse tools ignore a panel that is not open, and
    // a host that sets a layer from its handler reaches the view only when this is true.
    m_open = true;
    connectView();
    if (auto e = m_events)
        e->MapInitializedEventHandler();
}

void cPAtlasPanelBase::MapClose() {
    if (m_open) {
        // Comes first so that changes in the view during the release raise no events here.
        disconnect(m_view, nullptr, this, nullptr);
        ReleaseMarkStyles();
        m_current.reset();
        m_bookmark.reset();
        m_tools.release();
        m_pointerId.clear();
        m_bookmarkId.clear();
        m_open = false;
    }
    hide();
}

// ---- view events -----------------------------------------------------------

void cPAtlasPanelBase::connectCommonEvents() {
    auto raise = [this](auto call) {
        if (auto e = m_events)
            call(*e);
    };
    connect(m_view, &MapView::layerChanged, this, [raise](const QString& oldId, const QString& newId) {
        raise([&](cPAtlasPanelEvent& e) { e.LayerChangedEventHandler(oldId, newId); });
    });
    connect(m_view, &MapView::layerLoaded, this, [raise](const QString& id, const QString& title) {
        raise([&](cPAtlasPanelEvent& e) { e.LayerLoadedEventHandler(id, title); });
    });
    connect(m_view, &MapView::allLayersLoaded, this,
            [raise] { raise([](cPAtlasPanelEvent& e) { e.LayerLoadedAllEventHandler(); }); });
    connect(m_view, &MapView::mouseMoved, this,
            [this, raise](Qt::MouseButtons buttons, Qt::KeyboardModifiers, int x, int y) {
                const MapView::Position at = m_view->mousePosition();
                raise([&](cPAtlasPanelEvent& e) { e.LatLongChangeedEventHandler(at.lat, at.lon); });
                // m_open is tested after the event because its handler may have closed the panel.
                // Mode 1 alone follows the mouse here; measuring acts on the button's release.
                if (m_open && m_operator == 1)
                    m_tools.regionMove(buttons.testFlag(Qt::LeftButton), x, y, at);
            });
    connect(m_view, &MapView::mouseReleased, this, [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) {
        if (button != Qt::LeftButton || !m_open)
            return;
        if (m_operator == 1)
            m_tools.regionRelease();
        else if (m_operator == 2)
            m_tools.measureRelease();
    });
}

// ---- address search ---------------------------------------------------------

bool cPAtlasPanelBase::SearchAddress(const QString& addrString, std::int32_t& addrSelected, bool nochangeLayer,
                                     bool erasePointer) {
    // Cleared first, so an empty address leaves 0 and not the count of the search before.
    m_resultCount = 0;
    if (addrString.isEmpty())
        return false;
    QStringList address, latitude, longitude;
    QList<std::int32_t> level;
    // A missing geocoder counts as no hits and ends in the same message.
    const std::int32_t hits =
        m_geocoder.hasGeocoder() ? m_geocoder.AddressSearch(addrString, address, latitude, longitude, level) : 0;
    m_resultCount = hits;
    if (hits <= 0) {
        MsgBox::show(QStringLiteral("住所検索に失敗しました。"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                     QStringLiteral("住所検索失敗"), this);
        return false;
    }
    // A single hit is taken without asking, even if the caller passed another index. With several,
    // only -1 opens the dialog; an index such as 2 is used as it is.
    if (hits == 1) {
        addrSelected = 0;
    } else if (addrSelected == -1) {
        // The dialog lists only the usable candidates, not the empty tail the
        // geocoder leaves where it skipped some.
        fPAtlasAddrSel& dialog = fPAtlasAddrSel::shared();
        dialog.Address = address.mid(0, hits);
        dialog.Latitude = latitude.mid(0, hits);
        dialog.Longitude = longitude.mid(0, hits);
        dialog.Centermark = Centermark();
        dialog.CentermarkVisible = candidatesShowCentermark();
        const std::int32_t chosen = dialog.ShowDlg(this);
        focus();
        // A negative answer leaves -1 in place, so the search ends with false below.
        if (chosen >= 0)
            addrSelected = chosen;
    }
    // Happens when an index from an earlier search meets a shorter list, such as 4 with 3 hits.
    if (addrSelected >= hits) {
        // An index beyond the hits: nothing to move to; the next search asks again.
        addrSelected = -1;
        return false;
    }
    if (addrSelected < 0)
        return false;
    m_resultLevel = level.value(addrSelected);
    EncryptedMoveTo(latitude.value(addrSelected), longitude.value(addrSelected), nochangeLayer, erasePointer);
    return true;
}

bool cPAtlasPanelBase::PinPoint() {
    if (m_address.isEmpty())
        return false;
    if (!SearchAddress(m_address, m_selected, false, true))
        return false;
    // Both points are null while the panel is closed; the search still counts as a success then.
    // Copying the coordinates rather than the pointer keeps the bookmark in place when the current
    // point moves on.
    if (m_bookmark && m_current) {
        m_bookmark->setLatitude(m_current->Latitude());
        m_bookmark->setLongitude(m_current->Longitude());
        Bookmark();
    }
    return true;
}

// ---- marks -----------------------------------------------------------------

MapView::Position cPAtlasPanelBase::shifted(const MapView::Position& p, int dx, int dy) const {
    const QPoint px = m_view->pixelOfRounded(p);
    return m_view->positionAt(px.x() + dx, px.y() + dy);
}

// ---- conversions -----------------------------------------------------------

void cPAtlasPanelBase::LatLongToLog(std::int32_t latitude, std::int32_t longitude, std::int32_t& xPixel,
                                    std::int32_t& yPixel) {
    const QPoint px = m_view->pixelOfRounded({latitude, longitude, m_datum});
    xPixel = px.x();
    yPixel = px.y();
}

void cPAtlasPanelBase::LogToLatLong(std::int32_t xPixel, std::int32_t yPixel, std::int32_t& latitude,
                                    std::int32_t& longitude) {
    // The view's position may carry another datum than the panel's, so it goes through WGS84
    // degrees into m_datum. The QPointF holds longitude in x and latitude in y, hence the swapped
    // order.
    const QPointF ll = m_view->toWgs84Degrees(m_view->positionAt(xPixel, yPixel));
    const MapView::Position p = m_view->fromWgs84Degrees(ll.y(), ll.x(), m_datum);
    latitude = p.lat;
    longitude = p.lon;
}

void cPAtlasPanelBase::LatLongToMeter(std::int32_t latitude, std::int32_t longitude, double& xMeter,
                                      double& yMeter) {
    m_view->toPlane({latitude, longitude, m_datum}, xMeter, yMeter);
}

void cPAtlasPanelBase::MeterToLatLong(double xMeter, double yMeter, std::int32_t& latitude,
                                      std::int32_t& longitude) {
    // Takes the same way through WGS84 as LogToLatLong, so the result is in m_datum whatever datum
    // the plane uses.
    const QPointF ll = m_view->toWgs84Degrees(m_view->fromPlane(xMeter, yMeter));
    const MapView::Position p = m_view->fromWgs84Degrees(ll.y(), ll.x(), m_datum);
    latitude = p.lat;
    longitude = p.lon;
}

// ---- capture ---------------------------------------------------------------

bool cPAtlasPanelBase::CaptureMapToFile(const QString& fileName) {
    return m_tools.CaptureMap(fileName, m_pictureBox, m_image);
}
