#pragma once
// A database handle opened ahead on a worker thread while the caller does other work,
// and closed behind on one when the caller lets it go.
//
// From construction until the handle is taken, an open of the same file in the same
// workspace (Workspace::openDatabase) waits for the worker and takes its handle, with
// that open's own checks (password, exclusive use, transaction) made on the caller's
// thread as always; an error of the open is raised there, once, and a later open tries
// afresh; so does an open after the one that took the handle refused its password
// (outside a transaction the handle is let go then). The handle is held until
// destruction, so every open of the file meanwhile shares it. When the last holder lets it go, it is closed on a thread of its own;
// exclusive opens and file locks of the file wait for that close (closeBehind).
//
// whenOpened names work for the fresh handle, done before any open can take it, so
// nothing else has used the handle yet (for instance noting the state a read-ahead
// compares with later): on the worker once its open has ended, or at once when it
// has; with an unset Database when the open failed.

#include <QString>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/db/Database.h"

namespace ldb {

class Connection;
class Workspace;

// The worker's result, shared with the workspace until an open takes it. Internal.
struct PendingOpen {
    std::mutex lock;
    std::condition_variable changed;
    bool finished = false;
    std::function<void(const Database&)> opened;  // whenOpened's work, not yet done
    std::shared_ptr<Connection> conn;
    std::exception_ptr error;
    // Waits for the worker; raises its error.
    std::shared_ptr<Connection> wait();
};

class OpenAhead {
public:
    // Starts opening path (shared, for reading and writing) for ws; connect may carry
    // ";pwd=<password>", checked when the handle is taken. A file ws already has open,
    // or is opening ahead, is not opened again.
    OpenAhead(Workspace& ws, const QString& path, const QString& connect = {});
    // Lets go of the handle (see above); waits for a worker still opening.
    ~OpenAhead();
    OpenAhead(const OpenAhead&) = delete;
    OpenAhead& operator=(const OpenAhead&) = delete;

    // The handle, as ws.openDatabase(path, false, false, connect) gives it, with its
    // errors (3024, 3031, 3045, 3343, ...).
    Database database();
    // Whether a worker opens the file: false when ws had it open, or opening ahead, already.
    bool opensAhead() const { return m_pending != nullptr; }
    // Runs work with the fresh handle (see above); call it before any open of the file.
    // When no worker opens the file (or an open took the handle already), work gets an
    // unset Database.
    void whenOpened(std::function<void(const Database&)> work);

private:
    Workspace& m_ws;
    QString m_path, m_key, m_connect;
    std::shared_ptr<PendingOpen> m_pending;
    std::thread m_worker;
    Database m_db;
};

} // namespace ldb
