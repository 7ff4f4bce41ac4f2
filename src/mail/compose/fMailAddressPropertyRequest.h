#pragma once
// Start values of the address properties dialog "fMailAddressProperty", shown modally:
// the display name and the plain address of one recipient entry.

#include <QString>
#include <QStringView>

struct fMailAddressPropertyRequest {
    static constexpr QStringView kWindow = u"fMailAddressProperty";
    QString AppeaName;
    QString Address;
};
