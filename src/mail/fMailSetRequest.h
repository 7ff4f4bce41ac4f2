#pragma once
// Start values of the mail account settings fMailSet, shown modally through the window
// registry (the factory returns when the window has closed). SysMail: the user's mail
// options file (system\<user>SysMail.ini).

#include <QString>
#include <QStringView>

struct fMailSetRequest {
    static constexpr QStringView kWindow = u"fMailSet";
    QString SysMail;
};
