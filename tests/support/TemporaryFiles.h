#pragma once
// The temporary files of whole-file writes (SafeFile::isTemporaryName) below a folder,
// hidden ones too: what a failed or stopped run must not leave behind.

#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

#include "platform/os/SafeFile.h"

inline QStringList temporaryFilesBelow(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (const QString path = it.next(); SafeFile::isTemporaryName(QFileInfo(path).fileName()))
            found << path;
    return found;
}
