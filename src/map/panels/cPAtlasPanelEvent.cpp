/*
 * Turns each call into one emission of the matching signal, with the arguments passed on unchanged
 * and in the same order. Nothing is stored, compared or filtered, so equal old and new values
 * still emit and two calls emit twice. A slot may call back into the panel before the raising
 * member returns, so the panel should have its own state settled before it raises an event.
 */
#include "map/panels/cPAtlasPanelEvent.h"

void cPAtlasPanelEvent::MapInitializedEventHandler() { emit MapInitialized(); }
void cPAtlasPanelEvent::LayerChangedEventHandler(const QString& oldLayerID, const QString& newLayerID) {
    emit LayerChanged(oldLayerID, newLayerID);
}
void cPAtlasPanelEvent::LayerLoadedEventHandler(const QString& layerID, const QString& layerTitle) {
    emit LayerLoaded(layerID, layerTitle);
}
void cPAtlasPanelEvent::LayerLoadedAllEventHandler() { emit LayerLoadedAll(); }
void cPAtlasPanelEvent::MagnifyChangedEventHandler(double oldMagnify, double newMagnify) {
    emit MagnifyChanged(oldMagnify, newMagnify);
}
void cPAtlasPanelEvent::MapMovedEventHandler() { emit MapMoved(); }
void cPAtlasPanelEvent::PointClickedEventHandler(std::int32_t latitude, std::int32_t longitude) {
    emit PointClicked(latitude, longitude);
}
void cPAtlasPanelEvent::LatLongChangeedEventHandler(std::int32_t latitude, std::int32_t longitude) {
    emit LatLongChangeed(latitude, longitude);
}
void cPAtlasPanelEvent::RegionChangedEventHandler() { emit RegionChanged(); }
void cPAtlasPanelEvent::RegionCleanedEventHandler() { emit RegionCleaned(); }
void cPAtlasPanelEvent::MeasureChangedEventHandler() { emit MeasureChanged(); }
void cPAtlasPanelEvent::MeasureCleanedEventHandler() { emit MeasureCleaned(); }
