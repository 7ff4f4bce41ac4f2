#pragma once
// A small installation of its own for one test: a temporary AppFolder that is
// set for the test's lifetime and removed afterwards.

#include <QString>
#include <QTemporaryDir>

#include "platform/os/AppEnv.h"

class TempAppFolder {
public:
    TempAppFolder() {
        AppEnv::setAppFolder(m_dir.path());
    }
    ~TempAppFolder() { AppEnv::setAppFolder(QString()); }
    TempAppFolder(const TempAppFolder&) = delete;
    TempAppFolder& operator=(const TempAppFolder&) = delete;

    // The folder, ending with '/'.
    QString folder() const { return AppFolder(); }
    // A native path inside the folder for a system-style relative path.
    QString path(const QString& relative) const { return AppEnv::appPath(relative); }

private:
    QTemporaryDir m_dir;
};
