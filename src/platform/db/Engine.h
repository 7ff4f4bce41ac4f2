#pragma once
// The database engine: the default workspace and the file-level operations
// (create, compact, back up, check, change the password). Lives for the run.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/db/Database.h"

namespace ldb {

class Workspace;

// Holds a database file's advisory lock exclusively: no handle of this or any other
// process has the file open meanwhile, and none can open it (they wait, then get
// 3045). Throws 3045 while any handle has it open (resting handles, Workspace.h, are
// closed first). Compaction and password changes take it; so does anything that
// replaces the file.
class ExclusiveFileLock {
public:
    explicit ExclusiveFileLock(const QString& path);
    ~ExclusiveFileLock();
    ExclusiveFileLock(const ExclusiveFileLock&) = delete;
    ExclusiveFileLock& operator=(const ExclusiveFileLock&) = delete;

private:
    int m_fd = -1;
};

class Engine {
public:
    static Engine& instance();

    Workspace& defaultWorkspace();
    std::unique_ptr<Workspace> newWorkspace(const QString& name);

    // Creates a new, empty database file and opens it in workspace (the default one when
    // null; a transaction running there covers the new file too, so work that must be
    // kept whatever the caller's transaction does opens it in a workspace of its own).
    // connect may carry ";pwd=<password>"; the file then keeps a salted verifier of it.
    // An existing file gives 3204.
    Database createDatabase(const QString& path, const QString& connect = {}, const QString& locale = {},
                            Workspace* workspace = nullptr);

    // Copies src into the new file dst in compacted form (password and locale travel
    // with it). Refused with 3045 while any handle of this or another process has src
    // open; dst must not exist (3204). srcConnect carries the source's password.
    void compactDatabase(const QString& src, const QString& dst, const QString& srcConnect = {});

    // Compacts the file path in place, keeping the file as it was under backupPath:
    // compacts it into tempPath, then replaces path by it in one recorded swap
    // (FileSwap.h: backupPath becomes the file as it was before path is renamed over,
    // so path never goes missing; a start finishes a swap cut short) - all while
    // holding path's exclusive lock, so no handle of this or another process has
    // either file open during the swap and openers wait until the compacted file is in
    // place. Refused before any change with 3204 when tempPath exists, with 3045 while
    // path is in use. When the swap cannot be completed the compacted copy and the
    // backup are removed and path stays as it was (75). connect carries the password.
    // rename is the file rename of the swap (tests make it fail); empty: the file
    // system's.
    using RenameFile = std::function<bool(const QString& from, const QString& to)>;
    void compactAndSwapDatabase(const QString& path, const QString& tempPath, const QString& backupPath,
                                const QString& connect = {}, const RenameFile& rename = {});

    // Copies src into dst (replaced) with SQLite's online backup; src may be in use.
    void backupDatabase(const QString& src, const QString& dst, const QString& srcConnect = {});

    // The format version a database file of this layer records in its system table,
    // after checking its password (3031); a file without that table (an empty or a
    // foreign SQLite file) raises 3343, and so does one that is no database at all.
    int systemFileVersion(const QString& path, const QString& connect = {});

    // The schema level a program recorded in the file (SchemaRegistry::schemaLevel);
    // 0 when none is recorded (a file of an earlier program). Read only: nothing is
    // written in or beside the file (a file with a journal to play back raises).
    int schemaLevel(const QString& path);

    // Integrity check of a file: quick (the pages and records), or whole (also every
    // index against its table, as before taking a file into the place of another); a
    // damaged or foreign file raises 3343. A journal left by a process that died while
    // writing is rolled back first.
    enum class Check { Quick, Whole };
    void checkDatabase(const QString& path, Check depth = Check::Quick);

    // For work that replaces the file (the caller holds its ExclusiveFileLock): a journal
    // left by a process that died in a transaction is rolled back into the file, and a
    // journal that holds nothing to roll back is removed, so that no journal of this
    // file stays beside its name. Throws when a journal is left that could not be
    // played back.
    void settleJournal(const QString& path);

    // Changes (or with an empty newPassword removes) a file's password. Needs the
    // file to itself (3045 otherwise); a wrong oldPassword gives 3031.
    void setPassword(const QString& path, const QString& oldPassword, const QString& newPassword);

    // Whether a handle of this process has the file open (in use; a resting handle kept
    // for the next open is not).
    bool isInUse(const QString& path) const;
    // Closes the handles resting onto the file in every workspace (Workspace.h): for
    // work that deletes, renames or replaces the file without ExclusiveFileLock.
    // Handles in use stay.
    void closeResting(const QString& path);
    // Closes every resting handle of every workspace.
    void closeResting();

    // Engine options of the system (the lock limit) are accepted and have no effect here.
    void setOption(int option, const QVariant& value);

    // Milliseconds a statement waits for another user's lock before 3050/3218. A new
    // value applies at once to every handle open in any workspace and to later opens.
    int busyTimeout() const { return m_busyTimeout; }
    void setBusyTimeout(int ms);

    // The password of a connect text (";pwd=..." or "Access 2000;pwd=...").
    static QString passwordFromConnect(QStringView connect);
    // The canonical form of a path the layer keys its handles by.
    static QString canonicalPath(const QString& path);

private:
    friend class Workspace;
    Engine();
    QList<Workspace*> m_workspaces;
    std::unique_ptr<Workspace> m_default;
    int m_busyTimeout = 5000;
};

} // namespace ldb
