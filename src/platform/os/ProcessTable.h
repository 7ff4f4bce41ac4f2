#pragma once
// The running processes of this machine, read from /proc, and the few things
// the program may do to one: wait for it and, only for processes of the same
// user, end it.

#include <QList>
#include <QString>

namespace ProcessTable {

struct Entry {
    qint64 pid = 0;
    QString name; // program file name without folder ("sleep", "q5tav")
};

// Every process visible in /proc, by ascending process id. *ok is false when
// /proc cannot be read.
QList<Entry> snapshot(bool* ok = nullptr);

// The program file name of one process; empty when it does not exist.
QString processName(qint64 pid);

// True when the process exists and runs under the user running this program.
bool isOwnProcess(qint64 pid);
// Whose the process is: Unknown when its owner cannot be read (ended, or no Uid line).
enum class Owner { Own, Other, Unknown };
Owner processOwner(qint64 pid);

// The value of one environment variable of a process of the same user as it was
// started (set says whether the process has it); empty, set false, for processes of
// other users and ended ones.
QString environmentValue(qint64 pid, const QString& name, bool* set = nullptr);

// The working folder of a process of the same user; empty when it cannot be read.
QString workingFolder(qint64 pid);

// True when the process exists and has not ended (an ended process whose parent
// has not collected it yet does not run).
bool isRunning(qint64 pid);

// Asks a process of the same user to end (SIGTERM). Processes of other users,
// process groups (pid <= 0), init (1) and this process itself are never touched.
bool terminate(qint64 pid);

// Ends the process group of a process of the same user started in a group of its own
// (Launcher::startProgramInGroup), with every process it started: asks them all to end
// (SIGTERM), waits up to graceMsecs for pid as waitForExitInEventLoop does (input held),
// then ends what is left of the group (SIGKILL). A process in this program's own group is
// only asked, as terminate does. False when nothing could be signalled.
bool endGroup(qint64 pid, int graceMsecs);

// Waits until the process has ended. msecs -1 waits without limit. True when
// it ended (or never existed), false when the time ran out.
bool waitForExit(qint64 pid, int msecs);

// Waits until the process has ended, the event loop running meanwhile (windows
// repaint); the process is looked at every pollMsecs. With holdInput the user's input
// waits too: it is kept aside and handed out after the wait, so no command of ours runs
// while the program works. msecs -1 waits without limit; true when the process ended,
// false when the time ran out (the process is left running).
bool waitForExitInEventLoop(qint64 pid, int pollMsecs, bool holdInput = false, int msecs = -1);

// Waits until the process is sleeping in its event loop (ready for input),
// has ended, or the time ran out. True when it is ready.
bool waitForIdle(qint64 pid, int msecs);

} // namespace ProcessTable
