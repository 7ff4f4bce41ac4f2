#include "core/os/cSpecialFolder.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include "core/os/cShlwVB.h"

QString cSpecialFolder::GetSpecialFolder(int folderId) {
    QString path;
    switch (folderId) {
    case System: path = QStringLiteral("/usr/bin"); break;
    case ProgramFiles: path = QCoreApplication::applicationDirPath(); break;
    case MyPictures: path = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation); break;
    default: return QString();
    }
    if (path.size() > 1)
        path = cShlwVB::VBRemoveBackslash(path);
    return path;
}
