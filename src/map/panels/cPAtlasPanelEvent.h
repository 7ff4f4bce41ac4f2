#pragma once
// The event holder between a map panel and its map window: the window creates one,
// connects to its signals and hands it to the panel (IPAtlasPanel::setEventHandler);
// the panel calls the raising members. Everything runs on the one GUI thread, so the
// signals reach their slots directly, inside the panel's call.

#include <QObject>
#include <QString>

#include <cstdint>

class cPAtlasPanelEvent : public QObject {
    Q_OBJECT
public:
    explicit cPAtlasPanelEvent(QObject* parent = nullptr) : QObject(parent) {}

    void MapInitializedEventHandler();
    void LayerChangedEventHandler(const QString& oldLayerID, const QString& newLayerID);
    void LayerLoadedEventHandler(const QString& layerID, const QString& layerTitle);
    void LayerLoadedAllEventHandler();
    void MagnifyChangedEventHandler(double oldMagnify, double newMagnify);
    void MapMovedEventHandler();
    void PointClickedEventHandler(std::int32_t latitude, std::int32_t longitude);
    void LatLongChangeedEventHandler(std::int32_t latitude, std::int32_t longitude);
    void RegionChangedEventHandler();
    void RegionCleanedEventHandler();
    void MeasureChangedEventHandler();
    void MeasureCleanedEventHandler();

signals:
    void MapInitialized();
    void LayerChanged(QString oldLayerID, QString newLayerID);
    void LayerLoaded(QString layerID, QString layerTitle);
    void LayerLoadedAll();
    void MagnifyChanged(double oldMagnify, double newMagnify);
    void MapMoved();
    void PointClicked(std::int32_t latitude, std::int32_t longitude);
    void LatLongChangeed(std::int32_t latitude, std::int32_t longitude);
    void RegionChanged();
    void RegionCleaned();
    void MeasureChanged();
    void MeasureCleaned();
};
