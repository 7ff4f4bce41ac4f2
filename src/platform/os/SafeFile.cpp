#include "platform/os/SafeFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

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
    putInPlace(writeBeside(path, bytes, source), path, source);
}

QString writeBeside(const QString& path, const QByteArray& bytes, const QString& source) {
    QFile part;
    writePart(part, path, bytes, source);
    return part.fileName();
}

void putInPlace(const QString& part, const QString& path, const QString& source) {
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0) {
        const int code = errno;
        QFile::remove(part);
        const int number = code == EACCES || code == EPERM ? 70 : code == ENOENT || code == ENOTDIR ? 76 : 57;
        throw VbError(number, VbError::describe(number), source);
    }
}

bool syncFileSystem(const QString& folder) {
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

} // namespace SafeFile
