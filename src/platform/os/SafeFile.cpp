#include "platform/os/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace SafeFile {

bool commit(QSaveFile& file) {
    if (!file.flush())
        return false;
    return file.commit();
}

void write(const QString& path, const QByteArray& bytes, const QString& source) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw VbError::fromFile(file, source);
    if (file.write(bytes) != bytes.size()) {
        const VbError error = VbError::fromFile(file, source);
        file.cancelWriting();
        throw error;
    }
    if (!commit(file))
        throw VbError::fromFile(file, source);
}

void copy(const QString& sourcePath, const QString& target, const QString& errorSource) {
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly))
        throw VbError::fromFile(in, errorSource);
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw VbError::fromFile(out, errorSource);
    QByteArray chunk;
    for (;;) {
        chunk = in.read(1 << 20);
        if (chunk.isEmpty()) {
            if (in.error() != QFileDevice::NoError)
                throw VbError::fromFile(in, errorSource);
            break;
        }
        if (out.write(chunk) != chunk.size()) {
            const VbError error = VbError::fromFile(out, errorSource);
            out.cancelWriting();
            throw error;
        }
    }
    if (!commit(out))
        throw VbError::fromFile(out, errorSource);
}

namespace {

// Opens a new temporary file beside path, "<path>.XXXXXX" with six random letters or
// digits (a name isTemporaryName knows), created exclusively so that two writers of
// one path, in this process or another, never share it.
void openPart(QFile& part, const QString& path, const QString& source) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0;; ++attempt) {
        QString name = path + QLatin1Char('.');
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
        part.setFileName(name);
        if (part.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return;
        if (!QFile::exists(name) || attempt >= 100)
            throw VbError::fromFile(part, source);
    }
}

// Writes bytes whole to a new temporary file beside path and returns it closed; on a
// failure the temporary file is removed and the error thrown.
void writePart(QFile& part, const QString& path, const QByteArray& bytes, const QString& source) {
    openPart(part, path, source);
    if (part.write(bytes) != bytes.size()) {
        const VbError error = VbError::fromFile(part, source);
        part.close();
        part.remove();
        throw error;
    }
    part.close();
    if (part.error() != QFileDevice::NoError) {
        const VbError error = VbError::fromFile(part, source);
        part.remove();
        throw error;
    }
}

} // namespace

void writeUnsynced(const QString& path, const QByteArray& bytes, const QString& source) {
    QFile part;
    writePart(part, path, bytes, source);
    if (!part.rename(path)) { // never over an existing file
        const VbError error = QFile::exists(path) ? VbError(58, VbError::describe(58), source)
                                                  : VbError::fromFile(part, source);
        part.remove();
        throw error;
    }
}

void replaceUnsynced(const QString& path, const QByteArray& bytes, const QString& source) {
    putHeld(writeHeld(path, bytes, source), path, source);
}

namespace {

// Unnamed files held open at a time; past it a held file takes a name (descriptors are
// a limited resource of the process).
constexpr int kHeldOpenLimit = 256;
std::atomic<int> g_heldOpen{0};

int numberOf(int code) { return code == EACCES || code == EPERM ? 70 : code == ENOENT || code == ENOTDIR ? 76 : code == ENOSPC ? 61 : 57; }

// Writes bytes whole to a new unnamed file in the folder of path; -1 when the file
// system has no unnamed files (or too many are held): the caller names one instead.
int writeUnnamed(const QString& path, const QByteArray& bytes, const QString& source) {
    // An unnamed file is linked into place through its descriptor's entry in /proc.
    static const bool linkable = ::access("/proc/self/fd", X_OK) == 0;
    if (!linkable)
        return -1;
    if (g_heldOpen.fetch_add(1) >= kHeldOpenLimit) {
        --g_heldOpen;
        return -1;
    }
    const int slash = int(path.lastIndexOf(QLatin1Char('/')));
    const QByteArray folder = QFile::encodeName(slash > 0 ? path.left(slash) : QStringLiteral("/"));
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        --g_heldOpen;
        const int code = errno;
        if (code == ENOENT || code == ENOTDIR || code == EACCES || code == EPERM)
            throw VbError(numberOf(code), VbError::describe(numberOf(code)), source);
        return -1;  // EOPNOTSUPP, EISDIR, EINVAL, EMFILE ...: a named file then
    }
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int code = n < 0 ? errno : ENOSPC;
            ::close(fd);
            --g_heldOpen;
            throw VbError(numberOf(code), VbError::describe(numberOf(code)), source);
        }
        at += n;
        left -= n;
    }
    return fd;
}

void closeHeld(int fd) {
    ::close(fd);
    --g_heldOpen;
}

// Links the unnamed file at path, which must not exist; errno on a failure.
bool linkAt(int fd, const QByteArray& path) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0;
}

} // namespace

HeldFile writeHeld(const QString& path, const QByteArray& bytes, const QString& source) {
    if (const int fd = writeUnnamed(path, bytes, source); fd >= 0)
        return {fd, QString()};
    QFile part;
    writePart(part, path, bytes, source);
    return {-1, part.fileName()};
}

void putHeld(const HeldFile& file, const QString& path, const QString& source) {
    if (file.fd < 0) {
        if (::rename(QFile::encodeName(file.part).constData(), QFile::encodeName(path).constData()) != 0) {
            const int code = errno;
            QFile::remove(file.part);
            throw VbError(numberOf(code), VbError::describe(numberOf(code)), source);
        }
        return;
    }
    const QByteArray target = QFile::encodeName(path);
    if (linkAt(file.fd, target)) {
        closeHeld(file.fd);
        return;
    }
    int code = errno;
    if (code == EEXIST) {
        // Over the old file in one rename: the new one gets a temporary name beside it first.
        static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        for (int attempt = 0; attempt < 100; ++attempt) {
            QByteArray part = target + '.';
            for (int i = 0; i < 6; ++i)
                part += letters[QRandomGenerator::global()->bounded(62)];
            if (!linkAt(file.fd, part)) {
                code = errno;
                if (code == EEXIST)
                    continue;
                break;
            }
            closeHeld(file.fd);
            if (::rename(part.constData(), target.constData()) == 0)
                return;
            code = errno;
            ::unlink(part.constData());
            throw VbError(numberOf(code), VbError::describe(numberOf(code)), source);
        }
    }
    closeHeld(file.fd);
    throw VbError(numberOf(code), VbError::describe(numberOf(code)), source);
}

void dropHeld(const HeldFile& file) noexcept {
    if (file.fd >= 0)
        closeHeld(file.fd);
    else if (!file.part.isEmpty())
        QFile::remove(file.part);
}

namespace {
std::function<void()>& diskWait() {
    static std::function<void()> wait;
    return wait;
}
} // namespace

void setDiskWait(std::function<void()> wait) { diskWait() = std::move(wait); }

bool syncFileSystem(const QString& folder) {
    if (diskWait())
        diskWait()();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::syncfs(fd) == 0;
    ::close(fd);
    return ok;
}

SyncBehind::SyncBehind(const QString& folder) : m_thread([folder] { syncFileSystem(folder); }) {}

SyncBehind::~SyncBehind() {
    if (m_thread.joinable())
        m_thread.join();
}

bool isTemporaryName(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("^[^./][^/]*\\.[^./]+\\.[A-Za-z0-9]{6}$"));
    return pattern.match(fileName).hasMatch();
}

bool isLeftover(const QFileInfo& file, const QDateTime& reference) {
    const QString name = file.fileName();
    if (!isTemporaryName(name))
        return false;
    // The six characters a save puts after the name mix cases and digits at random; six
    // lower-case letters or six digits are a name an office gives its own copy.
    static const QRegularExpression officeCopy(QStringLiteral("\\.([a-z]{6}|[0-9]{6})$"));
    if (officeCopy.match(name).hasMatch())
        return false;
    const QDateTime written = file.lastModified();
    return written.isValid() && written.secsTo(reference) >= kLeftoverAgeSeconds;
}

int removeLeftoversBeside(const QString& path) {
    const QFileInfo target(path);
    const QDateTime reference = target.lastModified();
    if (!reference.isValid())
        return 0;
    int removed = 0;
    const QDir folder = target.absoluteDir();
    const QFileInfoList candidates = folder.entryInfoList({target.fileName() + QStringLiteral(".??????")},
                                                          QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : candidates)
        if (!f.isSymLink() && f.fileName().size() == target.fileName().size() + 7
            && f.fileName().startsWith(target.fileName()) && isLeftover(f, reference) && QFile::remove(f.filePath()))
            ++removed;
    return removed;
}

} // namespace SafeFile
