#include "map/cGeoCoderManager.h"

#include "map/LocalGeocoder.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"

namespace {
cGeoCoderManager::Factory& factoryRef() {
    static cGeoCoderManager::Factory factory;
    return factory;
}
} // namespace

void cGeoCoderManager::setFactory(Factory factory) { factoryRef() = std::move(factory); }

void cGeoCoderManager::Init(const QString& addressData, const QString& pinPointData, const QString& normalizer) {
    try {
        if (factoryRef())
            m_geocoder = factoryRef()();
        else
            m_geocoder = std::make_unique<LocalGeocoder>();
        if (!m_geocoder)
            return;
        const int rc = m_geocoder->Open(addressData, pinPointData, normalizer);
        if (rc != 0)
            MsgBox::show(QStringLiteral("住所ジオコーダー オープンエラー(ｴﾗｰｺｰﾄﾞ[") + QString::number(rc) +
                             QStringLiteral("])"),
                         MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("オープンエラー"));
    } catch (...) {
    }
}

std::optional<QStringList> cGeoCoderManager::GetAddressList(QList<std::int16_t>& codes) {
    try {
        if (m_geocoder)
            return m_geocoder->GetAddressList(codes);
    } catch (...) {
    }
    return std::nullopt;
}

bool cGeoCoderManager::HasChildAddress(QList<std::int16_t>& codes) {
    try {
        if (m_geocoder)
            return m_geocoder->HasChildAddress(codes);
    } catch (...) {
    }
    return false;
}

std::int32_t cGeoCoderManager::AddressSearch(const QString& keyword, QStringList& address, QStringList& latitude,
                                             QStringList& longitude, QList<std::int32_t>& level) {
    if (!m_geocoder)
        throw VbError(91, VbError::describe(91));
    const QList<GeocodeCandidate> found = m_geocoder->KeywordSearch(6, keyword);
    const qsizetype n = found.size();
    if (n <= 0)
        return 0;
    address = QStringList(n);
    latitude = QStringList(n);
    longitude = QStringList(n);
    level = QList<std::int32_t>(n, 0);
    std::int32_t i = 0;
    for (const GeocodeCandidate& c : found) {
        if (static_cast<std::int16_t>(c.level) <= 0)
            continue;
        address[i] = c.address;
        latitude[i] = c.latitude;
        longitude[i] = c.longitude;
        level[i] = c.level;
        ++i;
    }
    return i;
}
