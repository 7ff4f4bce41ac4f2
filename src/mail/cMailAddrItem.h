#pragma once
// A display name and an address, one per recipient of a mail handed to the default
// mail program. Both are kept as given; the caller removes line breaks and trims.

#include <QString>

class cMailAddrItem {
public:
    QString DisplayName() const { return m_displayName; }
    void setDisplayName(const QString& value) { m_displayName = value; }
    QString Address() const { return m_address; }
    void setAddress(const QString& value) { m_address = value; }

private:
    QString m_displayName;
    QString m_address;
};
