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

#include "map/panels/cPAtlasPanelBase.h"

class fPAtlasPanelW2 : public cPAtlasPanelBase {
    Q_OBJECT
public:
    explicit fPAtlasPanelW2(QWidget* parent = nullptr);
    ~fPAtlasPanelW2() override;

    QString Datum() const override { return m_datum.toUpper(); }
    void setReservedLayerID(const QString&) override {}
    QString ReservedLayerID() const override { return QString(); }
    void setMagnify(double ratio) override;
    void setCentermark(bool on) override;
    bool Centermark() const override { return m_centermark; }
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
    // Registries of the open map: sheet keys ("MPS_POINTER", …), style keys
    // ("STYLE_POINTER", …) and icon keys ("ICON_POINTER", …); "" when absent.
    QString sheetOf(const QString& sheetKey) const { return m_sheets.value(sheetKey); }
    QString styleOf(const QString& styleKey) const { return m_styles.value(styleKey); }
    QString iconOf(const QString& iconKey) const { return m_icons.value(iconKey); }
    // The pixel of the view centre (also where the centre cross is painted).
    QPoint viewCenterPixel() const;

private:
    void InitializeMap() override;
    void InitializeMarkStyles() override;
    void connectView() override;
    void ReleaseMarkStyles() override;
    bool candidatesShowCentermark() const override { return false; }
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
    void setPosition(Point& point, std::int32_t latitude, std::int32_t longitude);

    bool m_centermark = false;
    QHash<QString, QString> m_sheets;  // sheet key -> sheet id
    QHash<QString, QString> m_styles;  // style key -> style id
};
