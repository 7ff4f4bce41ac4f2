#include "platform/os/NamedMutex.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>
#include <mutex>
#include <set>

namespace {

// The live locks, released at the end of the process when their owners did not.
// Never destroyed: owners may outlive the handler at exit.
std::mutex& registryMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::set<QLockFile*>& registry() {
    static auto* live = new std::set<QLockFile*>;
    return *live;
}

void releaseAtExit() {
    std::lock_guard<std::mutex> guard(registryMutex());
    for (QLockFile* f : registry())
        f->unlock();
    registry().clear();
}

void registerLock(QLockFile* file) {
    static const bool installed = [] {
        std::atexit(releaseAtExit);
        return true;
    }();
    (void)installed;
    std::lock_guard<std::mutex> guard(registryMutex());
    registry().insert(file);
}

void unregisterLock(QLockFile* file) {
    std::lock_guard<std::mutex> guard(registryMutex());
    registry().erase(file);
}

} // namespace

QString NamedMutex::lockFilePath(const QString& name) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    const QByteArray safe = QUrl::toPercentEncoding(name, "._-");
    return folder + u'/' + QString::fromLatin1(safe) + QStringLiteral(".lock");
}

std::unique_ptr<NamedMutex> NamedMutex::tryCreate(const QString& name) {
    auto file = std::make_unique<QLockFile>(lockFilePath(name));
    // Only a dead holder makes a lock stale, never its age: a receive run may be long.
    file->setStaleLockTime(0);
    if (!file->tryLock(0))
        return nullptr;
    registerLock(file.get());
    return std::unique_ptr<NamedMutex>(new NamedMutex(name, std::move(file)));
}

NamedMutex::NamedMutex(QString name, std::unique_ptr<QLockFile> file)
    : m_name(std::move(name)), m_file(std::move(file)) {}

NamedMutex::~NamedMutex() {
    unregisterLock(m_file.get());
    m_file->unlock();
}
