#pragma once
// Other processes on the same database file: a writer that is killed in the middle
// of its transactions, and a holder that keeps the file open the way another
// workstation does. The children use SQLite directly (never the parent's engine,
// whose handles must not cross fork()) and end with _exit().

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/db/Connection.h"

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        kill();
        if (m_read >= 0)
            ::close(m_read);
    }

    // The table the writer fills (plain SQLite, no column checks, so that checking
    // the file stays quick).
    static bool createTable(const QString& dbPath) {
        sqlite3* db = nullptr;
        const bool ok = sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            && sqlite3_exec(db, "CREATE TABLE CrashRows (batch INTEGER, n INTEGER, memo TEXT)", nullptr, nullptr, nullptr)
                == SQLITE_OK;
        sqlite3_close_v2(db);
        return ok;
    }

    // A writer: transactions of rowsPerTx rows into table CrashRows (batch, n, memo),
    // batch numbers from firstBatch on; after each COMMIT it reports the batch number.
    // A small page cache makes SQLite write pages before the commit, as large
    // transactions do, so the journal is hot for most of each transaction.
    void startWriter(const QString& dbPath, int firstBatch, int rowsPerTx) {
        start([=](int out) {
            sqlite3* db = openShared(dbPath);
            if (!db)
                return 1;
            sqlite3_exec(db, "PRAGMA synchronous=FULL; PRAGMA cache_size=8", nullptr, nullptr, nullptr);
            sqlite3_stmt* ins = nullptr;
            if (sqlite3_prepare_v2(db, "INSERT INTO CrashRows (batch, n, memo) VALUES (?1, ?2, ?3)", -1, &ins,
                                   nullptr) != SQLITE_OK)
                return 2;
            static const char memo[] = "全部か無しか";
            for (int batch = firstBatch;; ++batch) {
                if (sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
                    return 3;
                for (int n = 0; n < rowsPerTx; ++n) {
                    sqlite3_bind_int(ins, 1, batch);
                    sqlite3_bind_int(ins, 2, n);
                    sqlite3_bind_text(ins, 3, memo, -1, SQLITE_STATIC);
                    if (sqlite3_step(ins) != SQLITE_DONE)
                        return 4;
                    sqlite3_reset(ins);
                }
                if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
                    return 5;
                if (::write(out, &batch, sizeof batch) != sizeof batch)
                    return 6;
            }
        });
    }

    // A holder: opens the file as a workstation does (shared lock on the sidecar, a
    // read), reports once and waits until it is killed.
    void startHolder(const QString& dbPath) {
        start([=](int out) {
            sqlite3* db = openShared(dbPath);
            if (!db)
                return 1;
            sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            const int ready = 0;
            if (::write(out, &ready, sizeof ready) != sizeof ready)
                return 2;
            for (;;)
                ::pause();
        });
    }

    // Waits (up to ms) for the next number the child reports; false when none came.
    bool readNumber(int& value, int ms = 5000) {
        fd_set set;
        FD_ZERO(&set);
        FD_SET(m_read, &set);
        timeval tv{ms / 1000, (ms % 1000) * 1000};
        if (::select(m_read + 1, &set, nullptr, nullptr, &tv) <= 0)
            return false;
        return ::read(m_read, &value, sizeof value) == sizeof value;
    }
    // Every number reported so far (after the child ended).
    QList<int> drainNumbers() {
        QList<int> out;
        int v = 0;
        while (readNumber(v, 0))
            out << v;
        return out;
    }

    // SIGKILL and reap; harmless when the child already ended.
    void kill() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            int status = 0;
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
    }

private:
    template <class Body>
    void start(Body body) {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(fds[0]);
            ::_exit(body(fds[1]));
        }
        ::close(fds[1]);
        m_read = fds[0];
    }

    // Opens the file read-write and takes the shared lock every open handle holds.
    static sqlite3* openShared(const QString& dbPath) {
        const int fd = ::open(QFile::encodeName(ldb::lockFilePath(dbPath)).constData(), O_RDWR | O_CREAT, 0666);
        if (fd < 0 || ::flock(fd, LOCK_SH) != 0)
            return nullptr;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(dbPath).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return nullptr;
        sqlite3_busy_timeout(db, 5000);
        return db;
    }

    pid_t m_pid = -1;
    int m_read = -1;
};
