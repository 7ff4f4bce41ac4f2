#include "core/config/ProductSettings.h"

#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"

#include <QRegularExpression>
#include <QUrl>

namespace {
QString value(const QString& key, const QString& shipped) {
    cPrivateProfile ini;
    ini.setFileName(AppFolder() + QStringLiteral("system\\SysProduct.ini"));
    ini.setSectionName(QStringLiteral("Product"));
    ini.setKeyName(key);
    ini.setDefault(shipped);
    return ini.GetString().trimmed();
}
} // namespace

namespace ProductSettings {

QString OnlineUrl() { return value(QStringLiteral("OnlineUrl"), QStringLiteral("https://www.brannock.example/online/")); }
QString TechniqueUrl() { return value(QStringLiteral("TechniqueUrl"), QStringLiteral("https://www.brannock.example/technique/")); }
QString DownloadUrl() { return value(QStringLiteral("DownloadUrl"), QStringLiteral("https://www.brannock.example/download/")); }
QString RemoteUrl() { return value(QStringLiteral("RemoteUrl"), QStringLiteral("https://www.brannock.example/remote/")); }
QString ProductUrl() { return value(QStringLiteral("ProductUrl"), QStringLiteral("https://www.brannock.example/kelto/")); }
QString PortalUrl() { return value(QStringLiteral("PortalUrl"), QStringLiteral("https://www.brannock.example/portal/")); }
QString PortalTitle() { return value(QStringLiteral("PortalTitle"), QStringLiteral("不動産ポータルサイト")); }
QString MakerUrl() { return value(QStringLiteral("MakerUrl"), QStringLiteral("https://www.brannock.example/")); }
QString Copyright() {
    return value(QStringLiteral("Copyright"), QStringLiteral("Copyright (C) Brannock Co.,Ltd. All rights reserved."));
}
QString SupportMail() { return value(QStringLiteral("SupportMail"), QStringLiteral("support@brannock.example")); }

bool isWebAddress(const QString& url) {
    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && !u.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

bool isMailAddress(const QString& address) {
    static const QRegularExpression plain(QRegularExpression::anchoredPattern(QStringLiteral(
        "[A-Za-z0-9_+-]+(\\.[A-Za-z0-9_+-]+)*@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)+")));
    return address.size() <= 254 && !address.startsWith(u'-') && plain.match(address).hasMatch();
}

} // namespace ProductSettings
