#include "core/os/mShlwVB.h"

#include "core/os/cShlwVB.h"

namespace mShlwVB {

QString AddBackslash(const QString& path) { return cShlwVB::VBAddBackslash(path); }
QString RemoveBackslash(const QString& path) { return cShlwVB::VBRemoveBackslash(path); }
QString FindPathName(const QString& path, bool keepBackslash) { return cShlwVB::VBFindPathName(path, keepBackslash); }
QString FindFileName(const QString& path) { return cShlwVB::VBFindFileName(path); }
QString FindExtension(const QString& path, bool withDot) { return cShlwVB::VBFindExtension(path, withDot); }
QString RemoveExtension(const QString& path) { return cShlwVB::VBRemoveExtension(path); }
QString RenameExtension(const QString& path, const QString& newExtension) {
    return cShlwVB::VBRenameExtension(path, newExtension);
}
QString StripPath(const QString& path) { return cShlwVB::VBStripPath(path); }
QString FormatKBSize(double size) { return cShlwVB::VBFormatKBSize(size); }
QString FromTimeInterval(qint32 milliseconds) { return cShlwVB::VBFromTimeInterval(milliseconds); }
qint16 MakeSureDirectoryPathExists(const QString& folderPath) {
    return cShlwVB::VBMakeSureDirectoryPathExists(folderPath);
}

} // namespace mShlwVB
