#pragma once
// What the map window knows of a map panel: 73 members in a fixed order (a
// property's writing half before its reading half). Positions are milli-arc-seconds
// in the panel's Datum (0 or less = no position), pixels are pixels of the map view,
// magnifications ratios (1.0 = 100 %); mouse modes 0 move and pick, 1 region,
// 2 measure; label alignments 1 above, 2 below, 3 left, 4 right. Object properties
// hand out the panel's own live objects. Events go through the cPAtlasPanelEvent
// given to setEventHandler; a panel accepts calls from inside its own events and
// while its address search waits in the candidate dialog.

#include <QString>

#include <cstdint>
#include <memory>

#include "map/cGeoobjectList.h"
#include "map/cGeopoint.h"
#include "map/cGeopointList.h"
#include "map/cPAtlasMapItem.h"

class QLabel;
class QWidget;
class cPAtlasPanelEvent;
namespace mPAtlasHelper {
struct ImageHolder;
}

class IPAtlasPanel {
public:
    using Point = std::shared_ptr<cGeopoint>;
    using PointList = std::shared_ptr<cGeopointList>;
    using ObjectList = std::shared_ptr<cGeoobjectList>;

    virtual ~IPAtlasPanel() = default;

    virtual QWidget* Handle() const = 0;
    virtual void setMapCode(const QString& code) = 0;
    virtual void setOperator(std::int32_t mode) = 0;
    virtual void setEventHandler(std::shared_ptr<cPAtlasPanelEvent> handler) = 0;
    virtual void setMapItem(std::shared_ptr<cPAtlasMapItem> item) = 0;
    virtual QString Title() const = 0;
    virtual void setDatum(const QString& datum) = 0;
    virtual QString Datum() const = 0;
    virtual ObjectList LayerCollection() = 0;
    virtual void setLayerID(const QString& id) = 0;
    virtual QString LayerID() = 0;
    virtual void setReservedLayerID(const QString& id) = 0;
    virtual QString ReservedLayerID() const = 0;
    virtual ObjectList PaletteCollection() = 0;
    virtual void setPaletteID(const QString& id) = 0;
    virtual QString PaletteID() = 0;
    virtual ObjectList MagnifyCollection() = 0;
    virtual void setMagnify(double ratio) = 0;
    virtual double Magnify() = 0;
    virtual void setAddressString(const QString& address) = 0;
    virtual std::int32_t ResultCount() const = 0;
    virtual std::int32_t ResultLevel() const = 0;
    virtual void setCentermark(bool on) = 0;
    virtual bool Centermark() const = 0;
    virtual void setAllowBookmark(bool on) = 0;
    virtual void setBookmarkAlign(std::int32_t align) = 0;
    virtual std::int32_t BookmarkAlign() const = 0;
    virtual void setMeasureAlign(std::int32_t align) = 0;
    virtual std::int32_t MeasureAlign() const = 0;
    virtual void setMapIconDirectory(const QString& folder) = 0;
    // The host's picture label (shows a captured map) and image object (saves it).
    virtual void setPictureBoxControl(QLabel* pictureBox) = 0;
    virtual void setImagekitControl(mPAtlasHelper::ImageHolder* image) = 0;
    virtual void setCurrentPoint(Point point) = 0;
    virtual Point CurrentPoint() const = 0;
    virtual void setBookmarkPoint(Point point) = 0;
    virtual Point BookmarkPoint() const = 0;
    virtual void setRegionPoints(PointList points) = 0;
    virtual PointList RegionPoints() const = 0;
    virtual void setMemoryCacheSize(std::int32_t size) = 0;
    virtual std::int32_t MemoryCacheSize() const = 0;
    virtual void MapOpen() = 0;
    virtual void MapClose() = 0;
    virtual void Currentmark() = 0;
    virtual void Bookmark() = 0;
    virtual bool CanPinPoint() const = 0;
    virtual bool CanMeasure() const = 0;
    virtual bool CanCentermark() const = 0;
    virtual bool CanTextAlign() const = 0;
    virtual bool CanConvertDatum() const = 0;
    virtual bool PinPoint() = 0;
    virtual void AllClear() = 0;
    virtual void GooglemapMark(const Point& geopos) = 0;
    virtual void LocalinfoMark(const Point& geopos) = 0;
    virtual void LocalinfoMarkAlls(const PointList& geoposList) = 0;
    // Saves the drawn region, else the whole visible map, as an image file; true when written.
    virtual bool CaptureMapToFile(const QString& fileName) = 0;
    // addrSelected: -1 asks the user when there are several hits; written back.
    virtual bool SearchAddress(const QString& addrString, std::int32_t& addrSelected, bool nochangeLayer = false,
                               bool erasePointer = false) = 0;
    virtual void EncryptedMoveTo(const QString& latitude, const QString& longitude, bool nochangeLayer = false,
                                 bool erasePointer = false) = 0;
    virtual void MoveTo(std::int32_t latitude, std::int32_t longitude, bool nochangeLayer = false,
                        bool erasePointer = false) = 0;
    virtual void LatLongToLog(std::int32_t latitude, std::int32_t longitude, std::int32_t& xPixel,
                              std::int32_t& yPixel) = 0;
    virtual void LogToLatLong(std::int32_t xPixel, std::int32_t yPixel, std::int32_t& latitude,
                              std::int32_t& longitude) = 0;
    virtual void LatLongToMeter(std::int32_t latitude, std::int32_t longitude, double& xMeter, double& yMeter) = 0;
    virtual void MeterToLatLong(double xMeter, double yMeter, std::int32_t& latitude, std::int32_t& longitude) = 0;
    virtual bool ConvertDatum(std::int32_t& srcLat, std::int32_t& srcLong, std::int32_t& destLat,
                              std::int32_t& destLong, QString& srcDatum, QString& destDatum) = 0;
    virtual void MoveCenter(bool nochangeLayer = true) = 0;
    virtual void DrawRegion() = 0;
    virtual void ClearRegion() = 0;
    virtual void DrawMeasure() = 0;
    virtual void ClearMeasure() = 0;
    virtual std::int32_t UndoMeasure() = 0;
    virtual std::int32_t RedoMeasure() = 0;
    virtual void SuspendDrawing() = 0;
    virtual void ResumeDrawing() = 0;
    virtual void focus() = 0;
};
