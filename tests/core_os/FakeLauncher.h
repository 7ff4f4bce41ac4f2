/*
 * Installs itself as the Launcher instance for as long as it lives and answers calls from fields
 * the test can set. A call is recorded before its result is chosen, so failed attempts appear in
 * the lists too.
 */
#pragma once
// A launcher that records what would have been started or opened.

#include <QList>
#include <QStringList>

#include "platform/os/Launcher.h"

class FakeLauncher : public Launcher {
public:
    FakeLauncher() { Launcher::setInstance(this); }
    ~FakeLauncher() override { Launcher::setInstance(nullptr); }

    struct Start {
        QString program;
        QStringList arguments;
    };
    QList<Start> started;
    QList<QUrl> urls;
    QStringList documents;
    bool succeed = true;
    qint64 nextPid = 4242;
    QStringList properties;          // files whose properties window was asked for
    bool propertiesShown = false;    // whether the desktop offers one

    qint64 startProgram(const QString& program, const QStringList& arguments, const QString&) override {
        started.append({program, arguments});
        // 0 reports failure. nextPid does not advance, so successive starts return the same id
        // unless the test changes it.
        return succeed ? nextPid : 0;
    }
    bool openUrl(const QUrl& url) override {
        urls.append(url);
        return succeed;
    }
    bool openDocument(const QString& path) override {
        documents.append(path);
        return succeed;
    }
    bool showFileProperties(const QString& path) override {
        properties.append(path);
        return propertiesShown;
    }
    // Requests for a properties window are not counted.
    int calls() const { return int(started.size() + urls.size() + documents.size()); }
};
