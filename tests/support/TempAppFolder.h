#pragma once
// A small installation of its own for one test: a temporary AppFolder that is
// set for the test's lifetime and removed afterwards. Commands that change into the
// program's folder leave the process there: the working folder the test started in comes
// back before the folder goes (a process started later could not start in a removed one).
// The database handles resting onto its files close with it.

#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "platform/db/Engine.h"
#include "platform/os/AppEnv.h"

class TempAppFolder {
public:
    TempAppFolder() : m_startFolder(QDir::currentPath()) {
        AppEnv::setAppFolder(m_dir.path());
    }
    ~TempAppFolder() {
        ldb::Engine::instance().closeResting();
        QDir::setCurrent(m_startFolder);
        AppEnv::setAppFolder(QString());
    }
    TempAppFolder(const TempAppFolder&) = delete;
    TempAppFolder& operator=(const TempAppFolder&) = delete;

    // The folder, ending with '/'.
    QString folder() const { return AppFolder(); }
    // A native path inside the folder for a system-style relative path.
    QString path(const QString& relative) const { return AppEnv::appPath(relative); }

private:
    QString m_startFolder;
    QTemporaryDir m_dir;
};
