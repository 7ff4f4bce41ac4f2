#pragma once
// The number of a process that has ended (a child, forked, exited and reaped): no process
// has that number now, for tests of the clean-up of an ended process's files.

#include <QtGlobal>

#include <sys/wait.h>
#include <unistd.h>

inline qint64 endedPid() {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return pid;
}
