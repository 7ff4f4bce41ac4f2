#pragma once
// The region rectangle, the distance measurement and the map capture of a map panel,
// over the drawn map view. Both map panels use it, each with its own overlay sheets
// (the panel creates them and names them here) and its own events (the hooks).
//
// Region states: 0 none, 1 being drawn (corner 0 at the press, corner 1 follows the
// pointer), 2 finished, 3 the whole rectangle moving, 4 one edge or corner dragged
// (resize handle 0..7). Handle bands are 4 pixels wide inside the rectangle, tested
// in order 0 top-left, 1 top, 2 top-right, 3 left, 4 right, 5 bottom-left, 6 bottom,
// 7 bottom-right, bounds included; elsewhere on the rectangle it moves as a whole.
//
// The measurement: a polyline through the measure points, the start icon at the
// first point and, from two points on, the distance text at the last point.
//
// The capture saves the drawn region (its rectangle on the map), or without one the
// whole visible map, as a JPEG file through SaveImageFromDC, between 16 and 2400
// pixels on each side; the rectangle is taken off the map while the image is drawn
// and is put back on every path afterwards.

#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "map/cGeopoint.h"
#include "map/cGeopointList.h"
#include "platform/map/MapView.h"

class QImage;
class QLabel;
class QWidget;
namespace mPAtlasHelper {
struct ImageHolder;
}

class cPAtlasPanelTools {
public:
    using Point = std::shared_ptr<cGeopoint>;
    using PointList = std::shared_ptr<cGeopointList>;
    using Position = MapView::Position;

    struct Hooks {
        std::function<std::int32_t()> operatorMode;
        std::function<void()> regionChanged;
        std::function<void()> regionCleaned;
        std::function<void()> measureChanged;
        std::function<void()> measureCleaned;
    };
    // Draws the capture area (centre, width, height) into the image; false when it
    // could not be drawn. The default draws the map view's area.
    using CaptureDrawer = std::function<bool(MapView& view, QImage& image, const Position& centre, int width,
                                             int height)>;

    // cursorOwner: the window whose mouse cursor shows the handles.
    cPAtlasPanelTools(MapView* view, QWidget* cursorOwner, Hooks hooks);

    // The sheets the panel created: the region rectangle, the measure line, and the
    // start icon with the distance text (may be the line's sheet).
    void setSheets(const QString& region, const QString& measureLine, const QString& measureMarks);
    // The styles the elements on those sheets take ("" = the sheet's own style).
    void setStyles(const QString& region, const QString& measureLine, const QString& measureMarks);
    // The distance text from the length of the drawn line instead of the points'
    // geodesic (the same figure while the view measures lines geodesically).
    void setDistanceFromLine(bool on) { m_distanceFromLine = on; }
    void setDatum(const QString& datum) { m_datum = datum; }
    const QString& datum() const { return m_datum; }
    // New region, measure and redo lists, region state 0 (opening).
    void reset();
    // Drops the lists and the element ids (closing).
    void release();

    // ---- conversions of points ----
    Position toPosition(const cGeopoint& point) const;
    // A map point of a view position: coordinates, coordinate texts, pixel and datum.
    void fillPoint(cGeopoint& point, const Position& position) const;
    QPoint pixelOf(const cGeopoint& point) const;
    // Control label position code of an alignment (1 above, 2 below, 3 left, 4 right).
    static int LabelPositionCode(std::int32_t align);

    // ---- region ----
    PointList regionPoints() const { return m_region; }
    void setRegionPoints(PointList points) { m_region = std::move(points); }
    std::int32_t regionState() const { return m_state; }
    std::int32_t resizeHandle() const { return m_handle; }
    const QString& regionElement() const { return m_regionId; }
    void DrawRegion();
    void ClearRegion();
    void NormalizeRegion();
    std::int32_t HitTestRegionHandle(int x, int y);
    // Region mode mouse (left button only); the position is the one under the mouse.
    void regionPress(int x, int y, const Position& at);
    void regionMove(bool leftHeld, int x, int y, const Position& at);
    void regionRelease();
    // The view's own dragging in a mode: on in mode 0, in mode 1 only with a
    // finished region, off in mode 2; nothing for other modes.
    void applyDragging(std::int32_t mode);

    // ---- measurement ----
    PointList measurePoints() const { return m_measure; }
    PointList redoPoints() const { return m_redo; }
    std::int32_t measureAlign() const { return m_measureAlign; }
    void setMeasureAlign(std::int32_t align) { m_measureAlign = align; }
    const QString& measureLabel() const { return m_labelText; }
    QString measureLineElement() const { return m_lineId; }
    QString measureStartElement() const { return m_startId; }
    QString measureLabelElement() const { return m_labelId; }
    void DrawMeasure();
    void ClearMeasure();
    std::int32_t UndoMeasure();
    std::int32_t RedoMeasure();
    void measurePress(const Position& at);
    void measureRelease();
    // "1.2km 徒歩でおよそ 15分", "79m 徒歩でおよそ 0分": 80 metres a minute.
    static QString MeasureText(double metres);

    // ---- capture ----
    bool CaptureMap(const QString& fileName, QLabel* pictureBox, mPAtlasHelper::ImageHolder* image);
    void setCaptureDrawer(CaptureDrawer drawer) { m_drawer = std::move(drawer); }
    static constexpr int kMinCapture = 16;
    static constexpr int kMaxCapture = 2400;

private:
    // Takes the measure line, its start mark and its distance label off the map.
    void removeMeasureMarks();
    void setCursorCode(int code);
    void storeCorners(QPoint p0, QPoint p1);
    std::int32_t mode() const { return m_hooks.operatorMode ? m_hooks.operatorMode() : 0; }

    MapView* m_view;
    QWidget* m_cursorOwner;
    Hooks m_hooks;
    CaptureDrawer m_drawer;
    QString m_datum = QStringLiteral("wgs84");
    QString m_regionSheet, m_lineSheet, m_markSheet;
    QString m_regionStyle, m_lineStyle, m_markStyle;
    bool m_distanceFromLine = false;

    PointList m_region;
    std::int32_t m_state = 0;
    std::int32_t m_handle = -1;
    QPoint m_anchor;
    QString m_regionId;

    PointList m_measure;
    PointList m_redo;
    std::int32_t m_measureAlign = 4;
    QString m_lineId, m_startId, m_labelId;
    QString m_labelText;
};
