#pragma once
// The map panel of the ProAtlas W2 and W3 products (one code for both; MapCode is
// kept and never read) over the drawn map view. The view is the panel's canvas,
// object name "GeoDrive21", covering the whole panel; Handle gives the panel window.
//
// Opening (MapOpen): the geocoder over the map item's Address, PinPoint and
// Normalize data; the item's Package on the view (an empty one shows "GeoDrive パス
// 設定エラー" and opening goes on); layers "1" … "8" with layer "6" the 1:5000 step
// and the first one shown, palette "normal", every palette listed, magnifications
// "50", "100", "200"; seven overlay sheets "MPS_…" with one style "STYLE_…" each and
// five icons of MapIconDirectory; new point objects, then MapInitialized.
//
// Differences from the SV panel: Datum reads back in upper case; ReservedLayerID is
// not supported; setting Magnify raises MagnifyChanged itself; the centre cross is
// painted by the panel after every repaint; a move without keeping the layer goes
// to 1:5000; the bookmark sits 8 pixels left and up of its point; LocalinfoMarkAlls
// skips a point with either coordinate not positive; the distance is the drawn
// line's length; closing deletes every icon and sheet from the view; a click with
// any button moves the bookmark. Label positions belong to a style, so setting one
// applies to every mark of that style.

#include <QHash>
#include <QWidget>

#include <memory>

#include "map/cGeoCoderManager.h"
#include "map/panels/IPAtlasPanel.h"
#include "map/panels/cPAtlasPanelTools.h"

class MapView;
class QLabel;
class cPAtlasPanelEvent;

class fPAtlasPanelW2 : public QWidget, public IPAtlasPanel {
    Q_OBJECT
public:
    explicit fPAtlasPanelW2(QWidget* parent = nullptr);
    ~fPAtlasPanelW2() override;

    QWidget* Handle() const override { return const_cast<fPAtlasPanelW2*>(this); }
    void setMapCode(const QString& code) override { m_mapCode = code; }
    void setOperator(std::int32_t mode) override;
    void setEventHandler(std::shared_ptr<cPAtlasPanelEvent> handler) override { m_events = std::move(handler); }
    void setMapItem(std::shared_ptr<cPAtlasMapItem> item) override { m_mapItem = std::move(item); }
    QString Title() const override;
    void setDatum(const QString& datum) override;
    QString Datum() const override { return m_datum.toUpper(); }
    ObjectList LayerCollection() override;
    void setLayerID(const QString& id) override;
    QString LayerID() override;
    void setReservedLayerID(const QString&) override {}
    QString ReservedLayerID() const override { return QString(); }
    ObjectList PaletteCollection() override;
    void setPaletteID(const QString& id) override;
    QString PaletteID() override;
    ObjectList MagnifyCollection() override;
    void setMagnify(double ratio) override;
    double Magnify() override;
    void setAddressString(const QString& address) override;
    std::int32_t ResultCount() const override { return m_resultCount; }
    std::int32_t ResultLevel() const override { return m_resultLevel; }
    void setCentermark(bool on) override;
    bool Centermark() const override { return m_centermark; }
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
    void Currentmark() override;
    void Bookmark() override;
    bool CanPinPoint() const override { return true; }
    bool CanMeasure() const override { return true; }
    bool CanCentermark() const override { return true; }
    bool CanTextAlign() const override { return true; }
    bool CanConvertDatum() const override { return true; }
    bool PinPoint() override;
    void AllClear() override;
    void GooglemapMark(const Point& geopos) override;
    void LocalinfoMark(const Point& geopos) override;
    void LocalinfoMarkAlls(const PointList& geoposList) override;
    bool CaptureMapToFile(const QString& fileName) override;
    bool SearchAddress(const QString& addrString, std::int32_t& addrSelected, bool nochangeLayer = false,
                       bool erasePointer = false) override;
    void EncryptedMoveTo(const QString& latitude, const QString& longitude, bool nochangeLayer = false,
                         bool erasePointer = false) override;
    void MoveTo(std::int32_t latitude, std::int32_t longitude, bool nochangeLayer = false,
                bool erasePointer = false) override;
    void LatLongToLog(std::int32_t latitude, std::int32_t longitude, std::int32_t& xPixel,
                      std::int32_t& yPixel) override;
    void LogToLatLong(std::int32_t xPixel, std::int32_t yPixel, std::int32_t& latitude,
                      std::int32_t& longitude) override;
    void LatLongToMeter(std::int32_t latitude, std::int32_t longitude, double& xMeter, double& yMeter) override;
    void MeterToLatLong(double xMeter, double yMeter, std::int32_t& latitude, std::int32_t& longitude) override;
    bool ConvertDatum(std::int32_t& srcLat, std::int32_t& srcLong, std::int32_t& destLat, std::int32_t& destLong,
                      QString& srcDatum, QString& destDatum) override;
    void MoveCenter(bool nochangeLayer = true) override;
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
    // Registries of the open map: sheet keys ("MPS_POINTER", …), style keys
    // ("STYLE_POINTER", …) and icon keys ("ICON_POINTER", …); "" when absent.
    QString sheetOf(const QString& sheetKey) const { return m_sheets.value(sheetKey); }
    QString styleOf(const QString& styleKey) const { return m_styles.value(styleKey); }
    QString iconOf(const QString& iconKey) const { return m_icons.value(iconKey); }
    // The pixel of the view centre (also where the centre cross is painted).
    QPoint viewCenterPixel() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitializeMap();
    void InitializeMarkStyles();
    void connectView();
    void paintCenterMark(QPainter& painter) const;
    // Writes the palette back to itself: the view repaints (and the cross with it).
    void repaintMap();
    // The position of the view centre pixel, in the given datum.
    MapView::Position GetViewCenter(const QString& datum) const;
    // Sets the label position of a style and of every mark drawn in it.
    void setStyleLabelPosition(const QString& sheetKey, const QString& styleKey, std::int32_t align);
    // Deletes the point's old mark and, when it is stored and shown, draws it on the
    // sheet 2 pixels right and 12 up; true when a mark was drawn.
    bool drawPublishedMark(cGeopoint& point, const QString& sheetKey, const QString& styleKey);
    void removeMark(const QString& sheetKey, QString& elementId);
    MapView::Position shifted(const MapView::Position& p, int dx, int dy) const;
    void setPosition(Point& point, std::int32_t latitude, std::int32_t longitude);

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
    bool m_centermark = false;
    bool m_allowBookmark = false;
    std::int32_t m_bookmarkAlign = 4;
    QString m_iconFolder;
    QLabel* m_pictureBox = nullptr;
    mPAtlasHelper::ImageHolder* m_image = nullptr;
    Point m_current, m_bookmark;
    std::int32_t m_cacheSize = 0;
    ObjectList m_layers, m_palettes, m_magnifies;
    QString m_pointerId, m_bookmarkId;
    QHash<QString, QString> m_sheets;  // sheet key -> sheet id
    QHash<QString, QString> m_styles;  // style key -> style id
    QHash<QString, QString> m_icons;   // icon key -> icon id
};
