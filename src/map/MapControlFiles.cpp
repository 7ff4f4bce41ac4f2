#include "map/MapControlFiles.h"

#include "core/os/cRegistry.h"
#include "core/os/cSpecialFolder.h"
#include "platform/os/AppEnv.h"

namespace {

const MapControlFiles*& current() {
    static const MapControlFiles* files = nullptr;
    return files;
}

} // namespace

QString MapControlFiles::programFilesFolder() const {
    return cSpecialFolder::GetSpecialFolder(cSpecialFolder::ProgramFiles);
}

QString MapControlFiles::systemFolder() const {
    return cSpecialFolder::GetSpecialFolder(cSpecialFolder::System);
}

QString MapControlFiles::sourceFolder() const {
    return AppFolder() + QStringLiteral("paocx\\");
}

QString MapControlFiles::fileVersion(const QString&) const {
    return QString();
}

QString MapControlFiles::registeredPath(const QString& clsid) const {
    cRegistry r;
    r.setRegKey(RegistryStore::HKEY_CLASSES_ROOT);
    r.setSubKey(QStringLiteral("CLSID\\") + clsid + QStringLiteral("\\InprocServer32"));
    r.setValueName(QString());
    r.setDefault(QString());
    return r.GetString();
}

bool MapControlFiles::registerFile(const QString&, int& exitCode, QString& error) const {
    exitCode = -1;
    error = QStringLiteral("この環境では地図コントロールを登録できません");
    return false;
}

const MapControlFiles& MapControlFiles::instance() {
    static const MapControlFiles platform;
    return current() ? *current() : platform;
}

void MapControlFiles::setInstance(const MapControlFiles* files) {
    current() = files;
}
