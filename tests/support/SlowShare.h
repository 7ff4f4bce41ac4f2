#pragma once
// A data folder on a slow file server, for the processes of a test: every sync of a
// database file (and of its journal) takes syncMs longer, as a network share's flush
// does. install() makes it the default file layer of SQLite in this process.
#include <sqlite3.h>

#include <QThread>

namespace SlowShare {

namespace detail {

struct File {
    sqlite3_file base;       // methods: the slow ones below
    sqlite3_file* real;      // the file of the real layer (allocated after this struct)
};

inline sqlite3_vfs*& realVfs() {
    static sqlite3_vfs* v = nullptr;
    return v;
}
inline int& delayMs() {
    static int ms = 0;
    return ms;
}
inline sqlite3_io_methods& methods();

inline sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

inline int xClose(sqlite3_file* f) {
    const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    return rc;
}
inline int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
inline int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xWrite(real(f), b, n, o); }
inline int xTruncate(sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
inline int xSync(sqlite3_file* f, int flags) {
    QThread::msleep(delayMs());
    return real(f)->pMethods->xSync(real(f), flags);
}
inline int xFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
inline int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
inline int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
inline int xCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
inline int xFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
inline int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
inline int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

inline sqlite3_io_methods& methods() {
    // Version 1: no shared memory or memory mapping (the files use the rollback journal).
    static sqlite3_io_methods m = [] {
        sqlite3_io_methods io{};
        io.iVersion = 1;
        io.xClose = xClose;
        io.xRead = xRead;
        io.xWrite = xWrite;
        io.xTruncate = xTruncate;
        io.xSync = xSync;
        io.xFileSize = xFileSize;
        io.xLock = xLock;
        io.xUnlock = xUnlock;
        io.xCheckReservedLock = xCheckReservedLock;
        io.xFileControl = xFileControl;
        io.xSectorSize = xSectorSize;
        io.xDeviceCharacteristics = xDeviceCharacteristics;
        return io;
    }();
    return m;
}

inline int xOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
    const int rc = realVfs()->xOpen(realVfs(), name, file->real, flags, outFlags);
    file->base.pMethods = rc == SQLITE_OK ? &methods() : nullptr;
    (void)vfs;
    return rc;
}

} // namespace detail

inline void install(int syncMs) {
    using namespace detail;
    delayMs() = syncMs;
    if (realVfs())
        return;
    realVfs() = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs slow = *realVfs();
    slow.zName = "q5tav_slow_share";
    slow.szOsFile = int(sizeof(File)) + realVfs()->szOsFile;
    slow.xOpen = xOpen;
    slow.pNext = nullptr;
    sqlite3_vfs_register(&slow, 1);
}

} // namespace SlowShare
