#pragma once
// Reads and writes values of the installation's registry (RegistryStore:
// system\registry.ini). Failed reads give Default; nothing raises an error.

#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/registry/RegistryStore.h"

class cRegistry {
public:
    quint32 RegKey() const { return m_regKey; }
    void setRegKey(quint32 root) { m_regKey = root; }
    QString SubKey() const { return m_subKey; }
    void setSubKey(const QString& subKey) { m_subKey = subKey; }
    QString SetValue() const { return m_setValue; }
    void setSetValue(const QString& text) { m_setValue = text; }
    // Empty: the key's default value.
    QString ValueName() const { return m_valueName; }
    void setValueName(const QString& name) { m_valueName = name; }
    QVariant Default() const { return m_default; }
    void setDefault(const QVariant& value) { m_default = value; }

    // The names of the direct sub-keys of root\subKey; empty when there are none.
    QStringList GetRegEnumKeys(quint32 root, const QString& subKey) const;
    // ValueName of RegKey\SubKey; Default as text when missing or 1,024 CP932 bytes or longer.
    QString GetString() const;
    // Writes SetValue as ValueName into the existing key RegKey\SubKey: 0 on success.
    qint32 SetString() const;
    // Creates RegKey\SubKey with every missing level above it.
    void SetSubKey() const;
    // The 4-byte value ValueName ("dword:" + hex, or a whole decimal number);
    // otherwise the number Default holds (0 when none).
    qint32 GetDWORD() const;

private:
    quint32 m_regKey = 0;
    QString m_subKey;
    QString m_setValue;
    QString m_valueName;
    QVariant m_default;
};
