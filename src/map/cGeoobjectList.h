#pragma once
// The layers, palettes or magnification steps a map panel offers, each under its key;
// Index runs from 1. Item and Remove take a key or a 1-based position.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

#include "map/cGeoobject.h"
#include "ui/grid/KeyedList.h"

class cGeoobjectList {
public:
    using Object = std::shared_ptr<cGeoobject>;

    void Add(const QString& key, const QString& name);
    void Clear() { m_objects.clear(); }
    void Remove(const QVariant& keyOrPosition);
    std::int32_t Count() const { return m_objects.count(); }
    Object Item(const QVariant& keyOrPosition) const;

    auto begin() const { return m_objects.begin(); }
    auto end() const { return m_objects.end(); }

private:
    KeyedList<cGeoobject> m_objects;
    std::int32_t m_next = 1;
};
