#include "core/os/cModfileInfo.h"

#include "platform/os/SafeFile.h"

#include <QFile>
#include <QFileInfo>

#include "core/log/cLogger2.h"
#include "core/os/mGuid.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

namespace {

const QString kSource = QStringLiteral("cModfileInfo");

void logFailure(const char* operation, const VbError& e) {
    Logger().ErrorOut(QString::fromLatin1(operation), e.number(), e.description(), e.source());
}

QString part(const QString& content, int index) {
    if (content.isEmpty())
        return QString();
    const QStringList parts = content.split(QStringLiteral("\r\n"));
    return index < parts.size() ? parts.at(index) : QString();
}

} // namespace

bool cModfileInfo::Readfile(const QString& path, QString& content) {
    QFile file(AppEnv::nativePath(path));
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        logFailure("Readfile", VbError::fromFile(file, kSource));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        logFailure("Readfile", VbError::fromFile(file, kSource));
        return false;
    }
    if (bytes.isEmpty()) {
        logFailure("Readfile", VbError(62, VbError::describe(62), kSource));
        return false;
    }
    content = TextCodec::fromCp932(bytes);
    return true;
}

bool cModfileInfo::Writefile(const QString& path, const QString& text, const QString& note) {
    if (text.isEmpty())
        throw VbError(17, VbError::describe(17), kSource);
    QString body = Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral("\r\n");
    body += text + QStringLiteral("\r\n");
    body += mGuid::CreateGuidString() + QStringLiteral("\r\n");
    if (!note.isEmpty())
        body += note + QStringLiteral("\r\n");
    try {
        const QString file = AppEnv::nativePath(path);
        SafeFile::write(file, TextCodec::toCp932(body), kSource);
        // The other side may run under another user of the same group and rewrites
        // the file in its turn.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    } catch (const VbError& e) {
        logFailure("Writefile", e);
        return false;
    }
    return true;
}

bool cModfileInfo::Deletefile(const QString& path) {
    QFile file(AppEnv::nativePath(path));
    if (!QFileInfo::exists(file.fileName()) && !QFileInfo(file.fileName()).isSymLink())
        return true;
    if (file.remove())
        return true;
    // A read-only file: make it writable and try once more.
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    if (file.remove())
        return true;
    logFailure("Deletefile", VbError::fromFile(file, kSource));
    return false;
}

bool cModfileInfo::GetInfoDate(const QString& content, QDateTime& when) {
    if (content.isEmpty())
        return false;
    const QString line = part(content, 0).trimmed();
    static const char* const formats[] = {"yyyy/M/d H:m:s", "yyyy/M/d H:m", "yyyy-M-d H:m:s", "yyyy/M/d"};
    for (const char* format : formats) {
        const QDateTime parsed = QDateTime::fromString(line, QString::fromLatin1(format));
        if (parsed.isValid()) {
            when = parsed;
            return true;
        }
    }
    return false;
}

QString cModfileInfo::GetInfoText(const QString& content) { return part(content, 1); }
QString cModfileInfo::GetInfoGuid(const QString& content) { return part(content, 2); }
QString cModfileInfo::GetInfoNote(const QString& content) { return part(content, 3); }
