#pragma once
// Opens the address geocoder with a map product's search data and turns a
// free-text address search into parallel arrays of candidates.

#include "map/AddressGeocoder.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class cGeoCoderManager {
public:
    // Makes the geocoder Init opens (default: LocalGeocoder); a factory answering
    // nothing stands for a geocoder that cannot be created. Empty = the default.
    using Factory = std::function<std::unique_ptr<AddressGeocoder>()>;
    static void setFactory(Factory factory);

    // Creates and opens the geocoder; an open error shows one box, and the geocoder
    // is kept all the same.
    void Init(const QString& addressData, const QString& pinPointData, const QString& normalizer);
    std::optional<QStringList> GetAddressList(QList<std::int16_t>& codes);
    bool HasChildAddress(QList<std::int16_t>& codes);
    // Fills the arrays (resized to the candidate count) with the usable candidates
    // in order and returns their number; no candidates leave the arrays untouched.
    // Without a geocoder raises VbError 91.
    std::int32_t AddressSearch(const QString& keyword, QStringList& address, QStringList& latitude,
                               QStringList& longitude, QList<std::int32_t>& level);

    bool hasGeocoder() const { return m_geocoder != nullptr; }

private:
    std::unique_ptr<AddressGeocoder> m_geocoder;
};
