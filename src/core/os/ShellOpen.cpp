#include "core/os/ShellOpen.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include "core/config/ProductSettings.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"

namespace ShellOpen {

namespace {

bool isProgramFile(const QFileInfo& info) {
    if (!info.isFile() || !info.isExecutable())
        return false;
    // Documents on shared folders often carry execute bits: only real programs start.
    static const QMimeDatabase db;
    const QMimeType type = db.mimeTypeForFile(info, QMimeDatabase::MatchContent);
    const bool program = type.inherits(QStringLiteral("application/x-executable")) ||
                         type.inherits(QStringLiteral("application/x-pie-executable")) ||
                         type.inherits(QStringLiteral("application/x-sharedlib")) ||
                         type.inherits(QStringLiteral("application/x-shellscript"));
    return program && !Launcher::isInsideAppFolder(info.absoluteFilePath());
}

// A desktop entry (.desktop) names a program the desktop's opener would run: by its
// name or its content, whatever its permissions.
bool isDesktopEntry(const QFileInfo& info) {
    if (!info.isFile())
        return false;
    static const QMimeDatabase db;
    const QString kind = QStringLiteral("application/x-desktop");
    return db.mimeTypeForFile(info, QMimeDatabase::MatchExtension).inherits(kind)
        || db.mimeTypeForFile(info, QMimeDatabase::MatchContent).inherits(kind);
}

bool looksLikeUrl(const QString& path) {
    // "c:\..." is a drive, not a scheme; a scheme has at least two letters.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]+:"));
    return scheme.match(path).hasMatch();
}

} // namespace

QString verbText(int code) {
    switch (code) {
    case 0: return QStringLiteral("edit");
    case 1: return QStringLiteral("explore");
    case 3: return QStringLiteral("print");
    case 4: return QStringLiteral("properties");
    case 5: return QString();
    default: return QStringLiteral("open");
    }
}

Result run(const QString& verb, const QString& path, const QString& parameters, Launcher& launcher) {
    const QString v = verb.toLower();
    const bool openVerb = v.isEmpty() || v == QLatin1String("open") || v == QLatin1String("edit");
    if (path.isEmpty())
        return {2, 0};

    QString local = path;
    if (looksLikeUrl(path)) {
        const QUrl url(path);
        if (!url.isLocalFile()) {
            // Only web pages: any other scheme would start whatever program the
            // desktop keeps for it.
            if (!ProductSettings::isWebAddress(path))
                return {5, 0};
            if (!openVerb)
                return {31, 0};
            return {launcher.openUrl(url) ? Success : 31, 0};
        }
        local = url.toLocalFile();
    }

    const QFileInfo info(AppEnv::nativePath(local));
    if (!info.exists())
        return {info.absoluteDir().exists() ? 2 : 3, 0};
    if (!info.isReadable())
        return {5, 0};

    if (v == QLatin1String("explore")) {
        if (!info.isDir())
            return {31, 0};
        return {launcher.openDocument(info.absoluteFilePath()) ? Success : 1, 0};
    }
    if (v == QLatin1String("properties"))
        return {launcher.showFileProperties(info.absoluteFilePath()) ? Success : 31, 0};
    if (!openVerb)
        return {31, 0}; // print: the desktop has no such action

    if (isDesktopEntry(info))
        return {5, 0};
    if (isProgramFile(info)) {
        if (v == QLatin1String("edit"))
            return {31, 0};
        // Started only where the launcher's look-up finds it: a program another user
        // could have replaced (or its folder) is refused, not handed to the desktop.
        const QString program = Launcher::findProgram(info.absoluteFilePath());
        if (program.isEmpty())
            return {5, 0};
        const qint64 pid = launcher.startProgram(program, QProcess::splitCommand(parameters));
        return pid > 0 ? Result{Success, pid} : Result{1, 0};
    }
    return {launcher.openDocument(info.absoluteFilePath()) ? Success : 31, 0};
}

} // namespace ShellOpen
