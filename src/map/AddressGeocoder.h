#pragma once
// What the map code needs of an address geocoder: open with three data paths, a
// keyword search answering candidates, and the two address-code queries.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct GeocodeCandidate {
    std::int32_t level = 0;  // 0 or less: unusable
    QString address;
    QString latitude;   // the map control's coordinate texts (opaque to callers)
    QString longitude;
};

class AddressGeocoder {
public:
    virtual ~AddressGeocoder() = default;
    // 0 on success, else an error code.
    virtual int Open(const QString& addressData, const QString& pinPointData, const QString& normalizer) = 0;
    virtual QList<GeocodeCandidate> KeywordSearch(int mode, const QString& keyword) = 0;
    virtual std::optional<QStringList> GetAddressList(QList<std::int16_t>& codes) = 0;
    virtual bool HasChildAddress(QList<std::int16_t>& codes) = 0;
};
