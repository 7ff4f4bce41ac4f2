#include "map/MapControlFiles.h"

#include <QFile>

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

QString MapControlFiles::fileVersion(const QString& path) const {
    // The fixed part of a version resource: its signature 0xFEEF04BD, the structure
    // version 1.0, then the file version as two 32-bit words (major.minor, build.private),
    // all little-endian.
    QFile file(AppEnv::nativePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    static const QByteArray signature("\xBD\x04\xEF\xFE\x00\x00\x01\x00", 8);
    const qsizetype at = bytes.indexOf(signature);
    if (at < 0 || at + 16 > bytes.size())
        return QString();
    const auto word = [&](qsizetype offset) {
        return quint32(quint8(bytes[offset])) | quint32(quint8(bytes[offset + 1])) << 8
               | quint32(quint8(bytes[offset + 2])) << 16 | quint32(quint8(bytes[offset + 3])) << 24;
    };
    const quint32 high = word(at + 8), low = word(at + 12);
    return QStringLiteral("%1.%2.%3.%4").arg(high >> 16).arg(high & 0xFFFF).arg(low >> 16).arg(low & 0xFFFF);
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
