#pragma once
// The most used path and display-text functions of cShlwVB as free functions,
// with identical results. AddBackslash joins a folder and a file name.

#include <QString>
#include <QtGlobal>

namespace mShlwVB {

QString AddBackslash(const QString& path);
QString RemoveBackslash(const QString& path);
QString FindPathName(const QString& path, bool keepBackslash);
QString FindFileName(const QString& path);
QString FindExtension(const QString& path, bool withDot);
QString RemoveExtension(const QString& path);
QString RenameExtension(const QString& path, const QString& newExtension);
QString StripPath(const QString& path);
QString FormatKBSize(double size);
QString FromTimeInterval(qint32 milliseconds);
qint16 MakeSureDirectoryPathExists(const QString& folderPath);

} // namespace mShlwVB
