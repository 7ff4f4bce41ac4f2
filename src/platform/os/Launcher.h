#pragma once
// The one way the program starts other programs and hands files, folders and
// web addresses to the desktop. Tests replace the instance with a fake.
//
// Programs always start with an argument list, never through a shell, so no
// character of a file name or parameter can change what is run. Programs are
// looked up in the installation folder of the executable or at a path an
// administrator configured, never in AppFolder (which all staff can write).

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QUrl>

class Launcher {
public:
    virtual ~Launcher() = default;

    // Starts a program detached from this one. Returns its process id, or 0
    // when it could not be started.
    virtual qint64 startProgram(const QString& program, const QStringList& arguments,
                                const QString& workingFolder = QString()) = 0;

    // The same with the child's whole environment given, for a child that must see a
    // value this program holds in memory rather than in its own environment. A
    // launcher that does not override it starts the program as startProgram does.
    virtual qint64 startProgramWithEnvironment(const QString& program, const QStringList& arguments,
                                               const QString& workingFolder, const QProcessEnvironment& environment);

    // Starts a program as startProgram does, in a process group of its own, so that it
    // and every process it starts can be ended together (ProcessTable::endGroup). A
    // launcher that does not override it starts the program as startProgram does.
    virtual qint64 startProgramInGroup(const QString& program, const QStringList& arguments,
                                       const QString& workingFolder = QString());

    // Opens a web or mail address with the desktop's program for it.
    virtual bool openUrl(const QUrl& url) = 0;

    // Opens a local file or folder with the desktop's program for its type; the path may
    // be a system path (with '\'), which the desktop launcher makes native.
    virtual bool openDocument(const QString& path) = 0;

    // Shows the desktop's properties window of a local file or folder (a system path is
    // made native); false where the desktop offers none. A launcher that does not
    // override it offers none.
    virtual bool showFileProperties(const QString& path);

    // Opens a local file (a system path is made native) in the desktop's plain-text
    // editor, whatever the file's type: the program the desktop names for text/plain.
    // False where there is none. A launcher that does not override it has none.
    virtual bool openAsText(const QString& path);

    // The instance every caller uses (the desktop launcher unless replaced).
    static Launcher& instance();
    // Replaces the instance (tests); nullptr restores the desktop launcher.
    // The caller keeps ownership.
    static void setInstance(Launcher* launcher);

    // The full path of a program file: an absolute path is taken as given (an
    // administrator's setting); a bare name is looked up in the folder of
    // the running executable. Empty when there is no such executable file,
    // when it lies inside AppFolder, or when it or its folder could have been
    // replaced by another user (owner neither root nor this user, or writable
    // by group or others).
    static QString findProgram(const QString& nameOrPath);

    // True when a native path lies inside AppFolder.
    static bool isInsideAppFolder(const QString& path);
};

// The real launcher: QProcess::startDetached and QDesktopServices.
class DesktopLauncher : public Launcher {
public:
    qint64 startProgram(const QString& program, const QStringList& arguments,
                        const QString& workingFolder = QString()) override;
    qint64 startProgramWithEnvironment(const QString& program, const QStringList& arguments,
                                       const QString& workingFolder, const QProcessEnvironment& environment) override;
    // A session of its own (setsid in the starting child): the group outlives that child.
    qint64 startProgramInGroup(const QString& program, const QStringList& arguments,
                               const QString& workingFolder = QString()) override;
    bool openUrl(const QUrl& url) override;
    bool openDocument(const QString& path) override;
    // Through the file manager's org.freedesktop.FileManager1 ShowItemProperties on the
    // session bus; false without a session bus or a file manager that serves it.
    bool showFileProperties(const QString& path) override;
    // The desktop entry named first for text/plain by the mimeapps.list files (the user's
    // configuration, then the system's) or else by the applications' mimeinfo.cache, in
    // the XDG folders; its Exec line with the file for its field code. The program is
    // started only when findProgram trusts the file the command names (searched on PATH).
    bool openAsText(const QString& path) override;
};
