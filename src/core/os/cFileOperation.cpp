/*
 * Finds the first folder entry that matches a stored wildcard pattern, or stamps the stored file
 * with the current time; both work on the path set beforehand and map it to a native path on each
 * call.
 */
#include "core/os/cFileOperation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "core/os/cShlwVB.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"

QString cFileOperation::wildcardRegex(const QString& pattern) {
    QString rx;
    for (const QChar c : pattern) {
        if (c == u'*')
            rx += QStringLiteral(".*");
        else if (c == u'?')
            rx += u'.';
        else
            rx += QRegularExpression::escape(QString(c));
    }
    return rx;
}

QString cFileOperation::Find() const {
    const qsizetype sep = cShlwVB::lastSeparator(m_filePath);
    // The separator stays on the folder, so a path directly under the root does not end up with an
    // empty folder name.
    const QString folder = sep < 0 ? QStringLiteral(".") : AppEnv::nativePath(m_filePath.left(sep + 1));
    QString pattern = m_filePath.mid(sep + 1);
    if (pattern.isEmpty())
        return QString();
    if (pattern == QLatin1String("*.*"))
        pattern = QStringLiteral("*"); // matches names without a dot as well
    // Anchored, so "a*.txt" does not match "xa1.txt.bak".
    const QRegularExpression re(QRegularExpression::anchoredPattern(wildcardRegex(pattern)),
                                QRegularExpression::CaseInsensitiveOption);
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (re.match(name).hasMatch())
            return name;
    }
    return QString();
}

void cFileOperation::TimeStumpChange() const {
    QFile file(AppEnv::nativePath(m_filePath));
    if (!file.exists())
        return;
    // ExistingOnly keeps a file that vanished since the exists() test from being created anew.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return;
    file.setFileTime(Clock::now().toUTC(), QFileDevice::FileModificationTime);
    file.close();
}
