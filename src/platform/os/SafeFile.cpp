#include "platform/os/SafeFile.h"

#include <QFile>
#include <QSaveFile>

namespace SafeFile {

void write(const QString& path, const QByteArray& bytes, const QString& source) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw VbError::fromFile(file, source);
    if (file.write(bytes) != bytes.size()) {
        const VbError error = VbError::fromFile(file, source);
        file.cancelWriting();
        throw error;
    }
    if (!file.commit())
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
    if (!out.commit())
        throw VbError::fromFile(out, errorSource);
}

} // namespace SafeFile
