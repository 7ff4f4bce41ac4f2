#include "core/os/cRegistry.h"

#include <cmath>

#include "platform/text/TextCodec.h"

QStringList cRegistry::GetRegEnumKeys(quint32 root, const QString& subKey) const {
    if (!RegistryStore::keyExists(root, subKey))
        return {};
    return RegistryStore::subKeys(root, subKey);
}

QString cRegistry::GetString() const {
    const std::optional<QString> v = RegistryStore::readValue(m_regKey, m_subKey, m_valueName);
    if (!v)
        return m_default.toString();
    if (const std::optional<quint32> dword = RegistryStore::parseDword(*v))
        return QString::number(*dword);
    if (TextCodec::cp932Length(*v) >= 1024)
        return m_default.toString();
    return *v;
}

qint32 cRegistry::SetString() const {
    return RegistryStore::writeValue(m_regKey, m_subKey, m_valueName, m_setValue);
}

void cRegistry::SetSubKey() const { RegistryStore::createKey(m_regKey, m_subKey); }

qint32 cRegistry::GetDWORD() const {
    bool ok = false;
    const double d = m_default.toString().trimmed().toDouble(&ok);
    const qint32 fallback = ok && std::abs(d) < 2147483648.0 ? qint32(std::lround(d)) : 0;
    const std::optional<QString> v = RegistryStore::readValue(m_regKey, m_subKey, m_valueName);
    if (!v)
        return fallback;
    if (const std::optional<quint32> dword = RegistryStore::parseDword(*v))
        return qint32(*dword);
    const qint64 n = v->trimmed().toLongLong(&ok);
    if (ok && n >= INT32_MIN && n <= UINT32_MAX)
        return qint32(quint32(n));
    return fallback;
}
