/*
 * Finds the map products through the registry and reads the data paths named in their settings
 * files. The constructor runs add for each product; add stores the item first and then fills in
 * its paths as far as the settings file, the search folder and search.ini lead. Item hands the
 * stored items out by code or position. IsInstall and settingsFileOf look again on each call, so
 * their answer can differ from the paths read at construction. CheckMappleInstall uses the same
 * registry and file helpers but shares no state with the register.
 */
#include "map/cPAtlasMapsRegister.h"

#include "core/os/cRegistry.h"
#include "map/cMappleRegister.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

const QString kSource = QStringLiteral("cPAtlasMapsRegister");

QString regString(const QString& subKey, const QString& valueName) {
    cRegistry r;
    r.setRegKey(RegistryStore::HKEY_LOCAL_MACHINE);
    r.setSubKey(subKey);
    r.setValueName(valueName);
    r.setDefault(QString());
    return r.GetString();
}

bool isFile(const QString& path) {
    return !path.isEmpty() && QFileInfo(AppEnv::nativePath(path)).isFile();
}

bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(AppEnv::nativePath(path)).isDir();
}

QString iniText(const QString& file, const QString& section, const QString& key) {
    cPrivateProfile p;
    p.setFileName(file);
    p.setSectionName(section);
    p.setKeyName(key);
    p.setDefault(QString());
    return p.GetString();
}

bool endsWithSeparator(const QString& s) {
    return s.endsWith(QLatin1Char('\\')) || s.endsWith(QLatin1Char('/'));
}

} // namespace

QString cPAtlasMapsRegister::settingsFileOf(const QString& code) {
    // Only the comparison is upper-cased; for the other products the code goes into the key as
    // given. "PROATLASW3" is looked up once, under SOFTWARE\ALPS\PROATLASW3, while SV has a second
    // key to fall back on.
    const bool sv = code.toUpper() == QLatin1String("PROATLASSV");
    QString path = regString(sv ? QStringLiteral("SOFTWARE\\Alps_Mapping_K.K.\\PROATLASSV") : QStringLiteral("SOFTWARE\\ALPS\\") + code,
                             QStringLiteral("inifile"));
    if (sv && path.isEmpty())
        path = regString(QStringLiteral("SOFTWARE\\ALPS\\PROATLASSV"), QStringLiteral("inifile"));
    return path;
}

bool cPAtlasMapsRegister::IsInstall(const QString& code) {
    if (code.toUpper() == REG_PLAIN_MAP())
        return true;
    return isFile(settingsFileOf(code));
}

cPAtlasMapsRegister::cPAtlasMapsRegister() {
    // The order fixes the positions: SV is 1, W3 is 2, W2 is 3 and the drawn map is 4. The rows of
    // the settings list follow it.
    add(REG_PROATLAS_SV(), QStringLiteral("プロアトラスＳＶ"), true);
    add(REG_PROATLAS_W3(), QStringLiteral("プロアトラスＷ３"), true);
    add(REG_PROATLAS_W2(), QStringLiteral("プロアトラスＷ２"), true);
    add(REG_PLAIN_MAP(), QStringLiteral("簡易地図（背景地図なし）"), false);
}

void cPAtlasMapsRegister::add(const QString& code, const QString& title, bool readPaths) {
    auto item = std::make_shared<cPAtlasMapItem>();
    item->setTitle(title);
    item->setCode(code);
    // Taken before the append, so the first item gets 1 and Index equals the position that Item
    // accepts.
    item->setIndex(m_items.count() + 1);
    // Stored before its paths are read, so a product that is not installed still has an entry with
    // its title and empty paths.
    m_items.append(code, item, kSource);
    if (!readPaths)
        return;

    const QString settings = settingsFileOf(code);
    if (!isFile(settings))
        return;
    // The SV product names its package under another key.
    const bool sv = code == REG_PROATLAS_SV();
    item->setPackage(iniText(settings, QStringLiteral("GeoDrive"), sv ? QStringLiteral("VecPackage") : QStringLiteral("MapPackage")));
    // Without a usable search folder the item keeps only its package path.
    QString search = iniText(settings, QStringLiteral("SearchCtrl"), QStringLiteral("SearchIni"));
    if (search.isEmpty() || !isFolder(search))
        return;
    if (!endsWithSeparator(search))
        search += QLatin1Char('\\');
    const QString searchIni = search + QStringLiteral("search.ini");
    item->setAddress(iniText(searchIni, QStringLiteral("SEARCHDATA"), QStringLiteral("CHOMOKUDAT")));
    item->setPinPoint(iniText(searchIni, QStringLiteral("SEARCHDATA"), QStringLiteral("PINPOINTDAT")));
    QString normalize = iniText(searchIni, QStringLiteral("SEARCHDATA"), QStringLiteral("NORMARIZE"));
    if (isFile(normalize)) {
        // Reduces a file name to its folder, separator included: "D:\data\norm.dat" has its last
        // separator at 7, so left(8) gives "D:\data\". A value that is no existing file stays as
        // it is.
        const qsizetype cut = std::max(normalize.lastIndexOf(QLatin1Char('\\')), normalize.lastIndexOf(QLatin1Char('/')));
        normalize = normalize.left(cut + 1);
    }
    item->setNormalize(normalize);
}

cPAtlasMapsRegister::Item_t cPAtlasMapsRegister::Item(const QVariant& codeOrPosition) const {
    // A string is taken as a code even when it holds digits, so "2" does not mean position 2.
    if (codeOrPosition.typeId() == QMetaType::QString)
        return m_items.byKey(codeOrPosition.toString(), kSource);
    bool ok = false;
    // With the default rounding mode halves go to the even number: 2.5 becomes position 2 and 3.5
    // becomes 4.
    const int p = static_cast<int>(std::nearbyint(codeOrPosition.toDouble(&ok)));
    if (!ok)
        throw VbError(13, VbError::describe(13), kSource);
    if (p < 1 || p > m_items.count())
        throw VbError(5, VbError::describe(5), kSource);
    return m_items.at(p, kSource);
}

bool cMappleRegister::CheckMappleInstall() {
    // An exception counts as not installed, so callers need no handler of their own.
    try {
        cRegistry r;
        const QString base = QStringLiteral("Software\\Super Mapple");
        for (const QString& name : r.GetRegEnumKeys(RegistryStore::HKEY_LOCAL_MACHINE, base)) {
            if (!name.contains(QLatin1String("Version"), Qt::CaseSensitive))
                continue;
            const QString app = base + QLatin1Char('\\') + name + QStringLiteral("\\Mapple\\App");
            const QString path = regString(app, QStringLiteral("path"));
            const QString exe = regString(app, QStringLiteral("exe"));
            if (!exe.isEmpty() && isFile(path + QLatin1Char('\\') + exe))
                return true;
        }
    } catch (...) {
    }
    return false;
}
