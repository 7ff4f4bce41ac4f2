#pragma once
// The map panel of the ProAtlas SV product over the drawn map view (no street map:
// the view says "背景地図なし"). The view is the panel's canvas, object name
// "GeoFramework1", covering the whole panel; Handle gives the panel window.
//
// Opening (MapOpen): layers "scale_…" of the view with their titles, the first
// layer's palettes, magnifications "25" … "1600" (percent texts), layer
// "scale_500000", six overlay sheets (pointer, region, measure, bookmark, web-map,
// local information) with the icons of MapIconDirectory, new point objects, then
// MapInitialized. The address search uses the local geocoder over the data paths of
// MapItem. Marks are replaced rather than moved; the bookmark sits 7 pixels left
// and up of its point, web-map and local-information marks 2 right and 12 up.

#include <QHash>

#include "map/panels/cPAtlasPanelBase.h"

class fPAtlasPanelSV : public cPAtlasPanelBase {
    Q_OBJECT
public:
    explicit fPAtlasPanelSV(QWidget* parent = nullptr);
    ~fPAtlasPanelSV() override;

    QString Datum() const override { return m_datum; }
    void setReservedLayerID(const QString& id) override { m_reservedLayerId = id; }
    QString ReservedLayerID() const override { return m_reservedLayerId; }
    void setMagnify(double ratio) override;
    void setCentermark(bool on) override;
    bool Centermark() const override;
    void Currentmark() override;
    void Bookmark() override;
    void AllClear() override;
    void GooglemapMark(const Point& geopos) override;
    void LocalinfoMark(const Point& geopos) override;
    void LocalinfoMarkAlls(const PointList& geoposList) override;
    void EncryptedMoveTo(const QString& latitude, const QString& longitude, bool nochangeLayer = false,
                         bool erasePointer = false) override;
    void MoveTo(std::int32_t latitude, std::int32_t longitude, bool nochangeLayer = false,
                bool erasePointer = false) override;
    bool ConvertDatum(std::int32_t& srcLat, std::int32_t& srcLong, std::int32_t& destLat, std::int32_t& destLong,
                      QString& srcDatum, QString& destDatum) override;
    void MoveCenter(bool nochangeLayer = true) override;

    // ---- for the test host and the map window's checks ----
    // Sheet of a style name ("STYLE_POINTER", "STYLE_REGION", …); "" when absent.
    QString sheetOf(const QString& styleName) const { return m_sheets.value(styleName); }
    std::int32_t smallestLayerScale() const { return m_smallestScale; }

private:
    void InitializeMap() override;
    void InitializeMarkStyles() override;
    void connectView() override;
    void ReleaseMarkStyles() override;
    bool candidatesShowCentermark() const override { return true; }
    std::int32_t GetLayerScale(const QString& reservedLayerId) const;
    // Deletes the point's old mark and, when the point is stored and shown, draws it
    // on the sheet moved by the pixel offset.
    void drawPublishedMark(cGeopoint& point, const QString& styleName, bool skipOnlyWhenBothMissing);

    QString m_reservedLayerId;
    std::int32_t m_smallestScale = 500000;
    QHash<QString, QString> m_sheets;  // style name -> sheet id
};
