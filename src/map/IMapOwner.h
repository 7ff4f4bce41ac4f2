#pragma once
// What the map window tells the window that opened it (its owner). The window finds
// the owner with IMapOwner::of(owner widget); an owner without the interface gets no
// call, and an owner gets only the calls it overrides. The calls about a property go
// out only while GetBukkenNo answers the property the map window shows.

#include <QString>
#include <QWidget>

class IMapOwner {
public:
    virtual ~IMapOwner() = default;

    // The map window closed or refused to open.
    virtual void MapDeactived() {}
    // The property the owner shows (0 or less: none).
    virtual qint32 GetBukkenNo() const { return 0; }
    // The property's map-service point was published (true) or withdrawn.
    virtual void setGoogleMap(bool) {}
    // The property's map-service point became member-only (true) or public.
    virtual void setGoogleMapKaiin(bool) {}
    // Stamps (write) and shows the edit date of the shown property.
    virtual void HenshubiUpdate(bool) {}
    // Image slot of the property now holds a file (bit "1") or none ("0").
    virtual void UpdateGazouCode(qint32, qint32, qint32, const QString&, const QString& = QString(), bool = false) {}

    static IMapOwner* of(QWidget* owner) { return dynamic_cast<IMapOwner*>(owner); }
};
