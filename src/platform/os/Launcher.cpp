/*
 * Starts programs and passes files and addresses to the desktop through one replaceable Launcher.
 * The starting methods go through QProcess's detached start and give a process id or 0. The base
 * class falls back to startProgram for the environment and group variants, so a replacement must
 * supply only the three pure virtual methods. openAsText has the longest path: entriesFor ranks
 * the desktop entries, commandOf turns each into a command, findProgram checks the program file,
 * and startProgram runs it. The replacement pointer is shared without a lock.
 */
#include "platform/os/Launcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/os/AppEnv.h"

namespace {

// Not owned: the object must stay alive until setInstance is called again, since instance() hands
// out a reference to it.
Launcher* g_override = nullptr;

// A program file may be started only when no other user can have replaced it:
// it and its folder belong to root or to this user and are not writable by others.
bool trusted(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (st.st_uid != 0 && st.st_uid != ::getuid())
        return false;
    // Mode 0755 passes; 0775 fails, because its group write bit (020) is set.
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

Launcher& Launcher::instance() {
    static DesktopLauncher desktop;
    return g_override ? *g_override : desktop;
}

void Launcher::setInstance(Launcher* launcher) { g_override = launcher; }

QString Launcher::findProgram(const QString& nameOrPath) {
    if (nameOrPath.isEmpty())
        return {};
    // Converted first, so that the '/' test below also catches a relative path written with '\'.
    QString path = AppEnv::nativePath(nameOrPath);
    if (!QFileInfo(path).isAbsolute()) {
        // A relative path with a folder in it, such as "tools/run", is refused instead of being
        // resolved against the current folder, which changes while the program runs.
        if (path.contains(u'/'))
            return {};
        path = QCoreApplication::applicationDirPath() + u'/' + path;
    }
    const QFileInfo info(path);
    if (!info.isFile() || !info.isExecutable())
        return {};
    if (isInsideAppFolder(info.absoluteFilePath()))
        return {};
    // The folder counts as much as the file: whoever can write to it can put another file under
    // the same name.
    if (!trusted(info.absoluteFilePath()) || !trusted(info.absolutePath()))
        return {};
    return info.absoluteFilePath();
}

bool Launcher::isInsideAppFolder(const QString& path) {
    // The closing '/' keeps a neighbour out: with the folder /data/q5tav, the path
    // /data/q5tav2/run does not match. cleanPath resolves ".." first, so /data/q5tav/../bin/run
    // counts as /data/bin/run and lies outside.
    const QString folder = QDir::cleanPath(QFileInfo(AppEnv::nativePath(AppFolder())).absoluteFilePath()) + u'/';
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath()).startsWith(folder);
}

qint64 DesktopLauncher::startProgram(const QString& program, const QStringList& arguments,
                                     const QString& workingFolder) {
    qint64 pid = 0;
    if (!QProcess::startDetached(program, arguments, workingFolder, &pid))
        return 0;
    return pid;
}

qint64 Launcher::startProgramWithEnvironment(const QString& program, const QStringList& arguments,
                                             const QString& workingFolder, const QProcessEnvironment&) {
    return startProgram(program, arguments, workingFolder);
}

qint64 DesktopLauncher::startProgramWithEnvironment(const QString& program, const QStringList& arguments,
                                                    const QString& workingFolder,
                                                    const QProcessEnvironment& environment) {
    // The static startDetached takes no environment, so a QProcess object carries it. The detached
    // child goes on running after this object is destroyed.
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    process.setProcessEnvironment(environment);
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return 0;
    return pid;
}

qint64 Launcher::startProgramInGroup(const QString& program, const QStringList& arguments,
                                     const QString& workingFolder) {
    return startProgram(program, arguments, workingFolder);
}

qint64 DesktopLauncher::startProgramInGroup(const QString& program, const QStringList& arguments,
                                            const QString& workingFolder) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    // Runs in the child between fork and exec, where only async-signal-safe calls such as setsid
    // are allowed; allocating memory or using Qt here could deadlock.
    process.setChildProcessModifier([] { ::setsid(); });
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return 0;
    return pid;
}

bool DesktopLauncher::openUrl(const QUrl& url) {
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool DesktopLauncher::openDocument(const QString& path) {
    // A system path ('\' separators) becomes the path of this machine here, for every caller.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(AppEnv::nativePath(path)));
}

bool Launcher::showFileProperties(const QString&) { return false; }

bool Launcher::openAsText(const QString&) { return false; }

namespace {

// The desktop entries named for a type, in the order the desktop prefers them.
QStringList entriesFor(const QString& type) {
    // The XDG folders: the user's first, then the system's.
    const QStringList applications = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    // The order of this list is the order of preference: configuration folders first, then the
    // applications folders. The caches are read after all of them.
    QStringList lists;
    for (const QString& c : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << c + QStringLiteral("/mimeapps.list");
    for (const QString& a : applications)
        lists << a + QStringLiteral("/mimeapps.list");
    QStringList entries;
    // The entries a group of a list file names for the type ("a.desktop;b.desktop;").
    const auto take = [&](const QString& file, const QString& group) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return;
        bool inGroup = false;
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (line.startsWith(u'[')) {
                // Only the exact group name switches reading on; every other header switches it
                // off again.
                inGroup = line == u'[' + group + u']';
                continue;
            }
            const qsizetype eq = line.indexOf(u'=');
            if (!inGroup || eq <= 0 || line.left(eq).trimmed() != type)
                continue;
            // For "text/plain=a.desktop;b.desktop;" eq is 10, and the split gives a.desktop and
            // b.desktop without the empty part at the end. An entry already taken from an earlier
            // file keeps its better place.
            for (const QString& e : line.mid(eq + 1).split(u';', Qt::SkipEmptyParts))
                if (!e.trimmed().isEmpty() && !entries.contains(e.trimmed()))
                    entries << e.trimmed();
        }
    };
    for (const QString& l : lists)
        take(l, QStringLiteral("Default Applications"));
    for (const QString& a : applications)
        take(a + QStringLiteral("/mimeinfo.cache"), QStringLiteral("MIME Cache"));
    QStringList files;
    for (const QString& e : entries)
        for (const QString& a : applications) {
            const QString file = a + u'/' + e;
            if (QFileInfo(file).isFile()) {
                files << file;
                // The first applications folder that has the entry wins, so a user's own copy
                // hides the system's one. An entry found in no folder is dropped.
                break;
            }
        }
    return files;
}

// The command of a desktop entry for a file: its Exec line split as the desktop splits it,
// the file in place of its file or address code, the other codes left out.
QStringList commandOf(const QString& entry, const QString& file) {
    QFile f(entry);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Other groups, such as those of an entry's extra actions, can hold Exec lines too, and these
    // must not replace the main one.
    bool inEntry = false;
    QString exec;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(u'['))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(QLatin1String("Exec=")))
            exec = line.mid(5);
        else if (inEntry && (line == QLatin1String("Hidden=true")))
            return {};
    }
    QStringList command;
    // Exec=edit -n %U with /tmp/a.txt gives edit, -n, /tmp/a.txt. Without a file code, as in
    // Exec=edit -n, the file is added at the end, giving the same command.
    bool placed = false;
    for (const QString& part : QProcess::splitCommand(exec)) {
        if (part == QLatin1String("%f") || part == QLatin1String("%F") || part == QLatin1String("%u")
            || part == QLatin1String("%U")) {
            command << file;
            placed = true;
        } else if (part.size() == 2 && part.startsWith(u'%') && part != QLatin1String("%%")) {
            // Codes such as %i or %c stand for an icon or a name, which the editor can do without.
            // "%%" is not dropped here; it becomes a plain "%" below.
            continue;
        } else {
            command << QString(part).replace(QLatin1String("%%"), QLatin1String("%"));
        }
    }
    // An entry without a usable Exec line keeps its empty command, which tells openAsText to try
    // the next one.
    if (!command.isEmpty() && !placed)
        command << file;
    return command;
}

} // namespace

bool DesktopLauncher::openAsText(const QString& path) {
    // An absolute path starts with '/', so a file named "-x" cannot be read by the editor as an
    // option.
    const QString file = QFileInfo(AppEnv::nativePath(path)).absoluteFilePath();
    if (!QFileInfo(file).isFile())
        return false;
    for (const QString& entry : entriesFor(QStringLiteral("text/plain"))) {
        QStringList command = commandOf(entry, file);
        if (command.isEmpty())
            continue;
        QString program = command.takeFirst();
        // The PATH search comes before findProgram, which would look for a bare name beside this
        // program's executable. A name not found gives an empty path, which findProgram answers
        // with empty.
        if (!QFileInfo(program).isAbsolute())
            program = QStandardPaths::findExecutable(program);
        program = findProgram(program);
        // A refused program or a failed start moves on to the next entry. True means that an
        // editor was started, not that it has shown the file.
        if (!program.isEmpty() && startProgram(program, command) != 0)
            return true;
    }
    return false;
}

bool DesktopLauncher::showFileProperties(const QString& path) {
    const QFileInfo file(AppEnv::nativePath(path));
    if (!file.exists())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    static const QString service = QStringLiteral("org.freedesktop.FileManager1");
    // The order matters: interface() can be null without a connection, so it is tested before it
    // is used.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(service).value())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"), service,
                                                       QStringLiteral("ShowItemProperties"));
    call << QStringList{QUrl::fromLocalFile(file.absoluteFilePath()).toString()} << QString();
    // The window keeps painting while the file manager answers.
    const QDBusMessage reply = bus.call(call, QDBus::BlockWithGui, 5000);
    // An error answer, or none within 5 seconds, arrives as an error message and gives false.
    // Events are handled during the wait, so other code of the window can run before this returns.
    return reply.type() == QDBusMessage::ReplyMessage;
}
