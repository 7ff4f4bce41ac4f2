/*
 * Keeps a registry-like tree in one ini file, where each key is a section named by its full path
 * and each value an entry in it. Calls first turn root and subkey into a section name, and an
 * empty name marks an unknown root. Reading and listing go through IniFile, changes through
 * cPrivateProfile. Key names are compared here without regard to case, and a key must exist before
 * writeValue accepts a value for it.
 */
#include "platform/registry/RegistryStore.h"

#include <QDir>

#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"

namespace RegistryStore {

namespace {

QString rootName(quint32 root) {
    switch (root) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS: return QStringLiteral("HKEY_USERS");
    default: return {};
    }
}

// Reading and writing both map the unnamed default value to "@", so they meet at the same entry.
QString valueKey(const QString& valueName) { return valueName.isEmpty() ? QStringLiteral("@") : valueName; }

QStringList sections() { return IniFile::sectionNames(AppEnv::nativePath(fileName())); }

} // namespace

QString fileName() { return AppFolder() + QStringLiteral("system\\registry.ini"); }

QString sectionName(quint32 root, const QString& subKey) {
    const QString r = rootName(root);
    if (r.isEmpty())
        return {};
    // Skipping empty parts gives differently written paths one section: "\Software\\App\" and
    // "Software\App" both end in "Software\App".
    const QStringList parts = subKey.split(u'\\', Qt::SkipEmptyParts);
    return parts.isEmpty() ? r : r + u'\\' + parts.join(u'\\');
}

bool keyExists(quint32 root, const QString& subKey) {
    const QString name = sectionName(root, subKey);
    if (name.isEmpty())
        return false;
    if (name.indexOf(u'\\') < 0)
        return true; // a root always exists
    // A key also exists when only a deeper section does: "Software\App\Forms" implies
    // "Software\App". The trailing backslash keeps "Software\App2" from counting.
    const QString prefix = name + u'\\';
    for (const QString& s : sections())
        if (s.compare(name, Qt::CaseInsensitive) == 0 || s.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

std::optional<QString> readValue(quint32 root, const QString& subKey, const QString& valueName) {
    const QString section = sectionName(root, subKey);
    if (section.isEmpty())
        return std::nullopt;
    return IniFile::value(AppEnv::nativePath(fileName()), section, valueKey(valueName));
}

Result writeValue(quint32 root, const QString& subKey, const QString& valueName, const QString& text) {
    if (sectionName(root, subKey).isEmpty())
        return InvalidHandle;
    if (!keyExists(root, subKey))
        return FileNotFound;
    cPrivateProfile ini;
    ini.setFileName(fileName());
    ini.setSectionName(sectionName(root, subKey));
    ini.setKeyName(valueKey(valueName));
    return ini.SetString(text) != 0 ? Ok : AccessDenied;
}

Result createKey(quint32 root, const QString& subKey) {
    const QString section = sectionName(root, subKey);
    if (section.isEmpty())
        return InvalidHandle;
    // Only an exact section counts here, unlike in keyExists, so a key merely implied by a deeper
    // one still gets its own section.
    for (const QString& s : sections())
        if (s.compare(section, Qt::CaseInsensitive) == 0)
            return Ok;
    QDir().mkpath(AppEnv::nativePath(AppFolder() + QStringLiteral("system")));
    cPrivateProfile ini;
    ini.setFileName(fileName());
    ini.setSectionName(section);
    return ini.SetSectionValues({}) != 0 ? Ok : AccessDenied;
}

QStringList subKeys(quint32 root, const QString& subKey) {
    QStringList out;
    const QString name = sectionName(root, subKey);
    if (name.isEmpty())
        return out;
    const QString prefix = name + u'\\';
    for (const QString& s : sections()) {
        if (!s.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // Takes the first step below the key: under "Software", the section "Software\App\Forms"
        // gives "App".
        const QString child = s.mid(prefix.size()).section(u'\\', 0, 0);
        if (child.isEmpty())
            continue;
        // Several sections can share a child, so it is listed once, in the spelling met first.
        bool known = false;
        for (const QString& c : out)
            known = known || c.compare(child, Qt::CaseInsensitive) == 0;
        if (!known)
            out.append(child);
    }
    return out;
}

// Pads to eight lower-case hex digits: 255 becomes "dword:000000ff".
QString dwordText(quint32 value) {
    return QStringLiteral("dword:%1").arg(value, 8, 16, QLatin1Char('0'));
}

std::optional<quint32> parseDword(const QString& text) {
    if (!text.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive))
        return std::nullopt;
    const QString digits = text.mid(6).trimmed();
    bool ok = false;
    const quint32 v = digits.toUInt(&ok, 16);
    // The length limit applies to the digits as written, so nine digits are refused even when
    // leading zeros keep the value in range.
    if (!ok || digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    return v;
}

} // namespace RegistryStore
