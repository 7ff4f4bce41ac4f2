#include "webui/upload/FtpHosts.h"

#include <QDir>
#include <QFileInfo>
#include <optional>
#include <utility>

#include "core/config/ConfigSetting.h"
#include "core/config/SysFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"

namespace FtpHosts {

namespace {

// The folder part of a path text up to and including its last backslash (or slash);
// a text without either is taken whole, followed by a backslash.
QString folderOf(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 ? path + u'\\' : path.left(cut + 1);
}

QString native() { return AppEnv::nativePath(filePath()); }

} // namespace

QStringList runNames() {
    return {QStringLiteral("@kelto2000"), QStringLiteral("kelto_search"), QStringLiteral("kelto_flash")};
}

QString inquiryName() {
    const QString& name = ConfigSetting.HostNameInq;
    return validName(name) && !runNames().contains(name) && name != u"placement" ? name : QStringLiteral("kelto_inquiry");
}

QStringList settingNames() { return runNames() << QStringLiteral("placement") << inquiryName(); }

QString filePath() { return SettingsPaths::systemFile(QStringLiteral("FtpHosts.ini")); }

bool validName(const QString& name) {
    if (name.isEmpty() || name.size() > 64 || name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral(".."))
        || name.contains(u'[') || name.contains(u']') || name.trimmed() != name)
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

FtpHost load(const QString& name) {
    FtpHost h;
    h.name = name;
    if (!validName(name))
        return h;
    const QString path = native();
    const auto text = [&](const char* key) { return IniFile::readString(path, name, QString::fromLatin1(key)); };
    h.host = text("Host");
    h.port = IniFile::readInt(path, name, u"Port", 0);
    if (h.port < 0 || h.port > 65535)
        h.port = 0;
    h.security = IniFile::readInt(path, name, u"Security", 1);
    if (h.security < 0 || h.security > 2)
        h.security = 1;
    h.user = text("User");
    h.password = SysFile::UnprotectPassword(text("Password"));
    h.remoteDir = text("RemoteDir");
    h.localDir = text("LocalDir");
    h.caFile = text("CaFile");
    return h;
}

bool save(const FtpHost& h, bool keepPassword) {
    if (!validName(h.name))
        return false;
    const QString path = native();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QList<std::pair<QString, std::optional<QString>>> keys{
        {QStringLiteral("Host"), h.host.trimmed()},
        {QStringLiteral("Port"), h.port > 0 ? QString::number(h.port) : QString()},
        {QStringLiteral("Security"), QString::number(h.security)},
        {QStringLiteral("User"), h.user},
        {QStringLiteral("RemoteDir"), h.remoteDir},
        {QStringLiteral("LocalDir"), h.localDir},
        {QStringLiteral("CaFile"), h.caFile},
    };
    if (!keepPassword)
        keys.append({QStringLiteral("Password"), SysFile::ProtectPassword(h.password)});
    return IniFile::writeKeys(path, h.name, keys);
}

QString defaultLocalDir(const QString& name) {
    if (name == u"@kelto2000")
        return AppFolder() + QStringLiteral("Html\\");
    if (name == u"placement")
        return AppFolder() + QStringLiteral("Placement\\");
    if (name == inquiryName())
        return AppFolder() + QStringLiteral("inquiry\\");
    const QString hp = AppEnv::nativePath(SettingsPaths::systemFile(QStringLiteral("SysHp.ini")));
    if (name == u"kelto_search") {
        const QString program = IniFile::readString(hp, u"Homepage", u"AddOptionCurrent");
        return program.isEmpty() ? QString() : folderOf(program) + QStringLiteral("DaDivu\\");
    }
    if (name == u"kelto_flash") {
        const QString positions = IniFile::readString(hp, u"Homepage", u"FlashOptionCurrent");
        return positions.isEmpty() ? QString() : folderOf(positions) + QStringLiteral("chintai\\");
    }
    return {};
}

QString localFolder(const FtpHost& h) {
    if (h.localDir.isEmpty()) {
        const QString d = defaultLocalDir(h.name);
        return d.isEmpty() ? QString() : AppEnv::nativePath(d);
    }
    const QString d = AppEnv::nativePath(h.localDir);
    return QFileInfo(d).isAbsolute() ? d : AppEnv::nativePath(AppFolder()) + d;
}

} // namespace FtpHosts
