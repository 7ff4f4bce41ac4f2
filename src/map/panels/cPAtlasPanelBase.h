#pragma once
// What the two map panels do alike over the drawn map view: the stored properties,
// the layer, palette and magnification lists and ids of the open view, the opening
// and closing sequences, the address search, the conversions between points and
// pixels or metres, and the capture. The view covers the whole panel; Handle gives
// the panel window. Each panel names itself and its canvas and builds its own map,
// sheets and marks.

#include <QHash>
#include <QWidget>

#include <memory>

#include "map/cGeoCoderManager.h"
#include "map/panels/IPAtlasPanel.h"
#include "map/panels/cPAtlasPanelTools.h"
#include "platform/map/MapView.h"

class QLabel;
class cPAtlasPanelEvent;

class cPAtlasPanelBase : public QWidget, public IPAtlasPanel {
    Q_OBJECT
public:
    explicit cPAtlasPanelBase(QWidget* parent = nullptr);
    ~cPAtlasPanelBase() override;

    QWidget* Handle() const override { return const_cast<cPAtlasPanelBase*>(this); }
    void setMapCode(const QString& code) override { m_mapCode = code; }
    void setOperator(std::int32_t mode) override;
    void setEventHandler(std::shared_ptr<cPAtlasPanelEvent> handler) override { m_events = std::move(handler); }
    void setMapItem(std::shared_ptr<cPAtlasMapItem> item) override { m_mapItem = std::move(item); }
    QString Title() const override;
    void setDatum(const QString& datum) override;
    ObjectList LayerCollection() override;
    void setLayerID(const QString& id) override;
    QString LayerID() override;
    ObjectList PaletteCollection() override;
    void setPaletteID(const QString& id) override;
    QString PaletteID() override;
    ObjectList MagnifyCollection() override;
    double Magnify() override;
    void setAddressString(const QString& address) override;
    std::int32_t ResultCount() const override { return m_resultCount; }
    std::int32_t ResultLevel() const override { return m_resultLevel; }
    void setAllowBookmark(bool on) override { m_allowBookmark = on; }
    void setBookmarkAlign(std::int32_t align) override { m_bookmarkAlign = align; }
    std::int32_t BookmarkAlign() const override { return m_bookmarkAlign; }
    void setMeasureAlign(std::int32_t align) override { m_tools.setMeasureAlign(align); }
    std::int32_t MeasureAlign() const override { return m_tools.measureAlign(); }
    void setMapIconDirectory(const QString& folder) override { m_iconFolder = folder; }
    void setPictureBoxControl(QLabel* pictureBox) override { m_pictureBox = pictureBox; }
    void setImagekitControl(mPAtlasHelper::ImageHolder* image) override { m_image = image; }
    void setCurrentPoint(Point point) override { m_current = std::move(point); }
    Point CurrentPoint() const override { return m_current; }
    void setBookmarkPoint(Point point) override { m_bookmark = std::move(point); }
    Point BookmarkPoint() const override { return m_bookmark; }
    void setRegionPoints(PointList points) override { m_tools.setRegionPoints(std::move(points)); }
    PointList RegionPoints() const override { return m_tools.regionPoints(); }
    void setMemoryCacheSize(std::int32_t size) override;
    std::int32_t MemoryCacheSize() const override;
    void MapOpen() override;
    void MapClose() override;
    bool CanPinPoint() const override { return true; }
    bool CanMeasure() const override { return true; }
    bool CanCentermark() const override { return true; }
    bool CanTextAlign() const override { return true; }
    bool CanConvertDatum() const override { return true; }
    bool PinPoint() override;
    bool SearchAddress(const QString& addrString, std::int32_t& addrSelected, bool nochangeLayer = false,
                       bool erasePointer = false) override;
    bool CaptureMapToFile(const QString& fileName) override;
    void LatLongToLog(std::int32_t latitude, std::int32_t longitude, std::int32_t& xPixel,
                      std::int32_t& yPixel) override;
    void LogToLatLong(std::int32_t xPixel, std::int32_t yPixel, std::int32_t& latitude,
                      std::int32_t& longitude) override;
    void LatLongToMeter(std::int32_t latitude, std::int32_t longitude, double& xMeter, double& yMeter) override;
    void MeterToLatLong(double xMeter, double yMeter, std::int32_t& latitude, std::int32_t& longitude) override;
    void DrawRegion() override { m_tools.DrawRegion(); }
    void ClearRegion() override { m_tools.ClearRegion(); }
    void DrawMeasure() override { m_tools.DrawMeasure(); }
    void ClearMeasure() override { m_tools.ClearMeasure(); }
    std::int32_t UndoMeasure() override { return m_tools.UndoMeasure(); }
    std::int32_t RedoMeasure() override { return m_tools.RedoMeasure(); }
    void SuspendDrawing() override;
    void ResumeDrawing() override;
    void focus() override;

    // ---- for the test host and the map window's checks ----
    MapView* view() const { return m_view; }
    cPAtlasPanelTools& tools() { return m_tools; }
    bool isMapOpen() const { return m_open; }
    std::int32_t Operator() const { return m_operator; }
    const QString& MapCode() const { return m_mapCode; }
    QString pointerElement() const { return m_pointerId; }
    QString bookmarkElement() const { return m_bookmarkId; }

protected:
    void resizeEvent(QResizeEvent* event) override;

    // The steps of MapOpen and MapClose that each panel does its own way.
    virtual void InitializeMap() = 0;
    virtual void InitializeMarkStyles() = 0;
    virtual void connectView() = 0;
    // Takes the sheets, styles and icons of InitializeMarkStyles off the view.
    virtual void ReleaseMarkStyles() = 0;
    // Whether the candidate dialog offers its centre-mark switch.
    virtual bool candidatesShowCentermark() const = 0;

    // The view's events both panels pass on alike: the layer events, the pointer
    // position while moving, and the region and measure drags.
    void connectCommonEvents();
    // The position the given one is drawn at, moved by a pixel offset.
    MapView::Position shifted(const MapView::Position& p, int dx, int dy) const;

    MapView* m_view = nullptr;
    cPAtlasPanelTools m_tools;
    cGeoCoderManager m_geocoder;
    bool m_open = false;

    std::int32_t m_operator = 0;
    QString m_datum = QStringLiteral("wgs84");
    QString m_mapCode;
    std::shared_ptr<cPAtlasMapItem> m_mapItem;
    std::shared_ptr<cPAtlasPanelEvent> m_events;
    QString m_layerId, m_paletteId;
    double m_magnify = 0;
    QString m_address;
    std::int32_t m_selected = -1;
    std::int32_t m_resultCount = 0;
    std::int32_t m_resultLevel = 0;
    bool m_allowBookmark = false;
    std::int32_t m_bookmarkAlign = 4;
    QString m_iconFolder;
    QLabel* m_pictureBox = nullptr;
    mPAtlasHelper::ImageHolder* m_image = nullptr;
    Point m_current, m_bookmark;
    std::int32_t m_cacheSize = 0;
    ObjectList m_layers, m_palettes, m_magnifies;
    QString m_pointerId, m_bookmarkId;
    QHash<QString, QString> m_icons;  // icon key -> icon id
};
