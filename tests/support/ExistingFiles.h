#pragma once
// The paths (system texts or native paths) of a list that name a file or folder that is
// there, one a line: what a test expects gone and finds left.

#include <QFileInfo>
#include <QStringList>

#include "platform/os/AppEnv.h"

inline QString existingFiles(const QStringList& paths) {
    QStringList left;
    for (const QString& path : paths)
        if (QFileInfo::exists(AppEnv::nativePath(path)))
            left << path;
    return left.join(u'\n');
}
