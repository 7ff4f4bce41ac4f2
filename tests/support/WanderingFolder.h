#pragma once
// The process's current folder as a file dialog or an outside program may leave it:
// wander() makes a folder of the test's own current; atAppFolder() tells whether the data
// folder is current again. The test's start folder comes back at the end.

#include <QDir>
#include <QTemporaryDir>

#include "platform/os/AppEnv.h"

class WanderingFolder {
public:
    WanderingFolder() : m_start(QDir::currentPath()) {}
    ~WanderingFolder() { QDir::setCurrent(m_start); }
    WanderingFolder(const WanderingFolder&) = delete;
    WanderingFolder& operator=(const WanderingFolder&) = delete;

    void wander() { QDir::setCurrent(m_elsewhere.path()); }
    static bool atAppFolder() {
        return QDir(QDir::currentPath()).canonicalPath() == QDir(AppEnv::appPath(QString())).canonicalPath();
    }

private:
    QString m_start;
    QTemporaryDir m_elsewhere;
};
