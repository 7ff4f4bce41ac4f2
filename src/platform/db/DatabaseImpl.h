#pragma once
// The state behind a Database handle. Internal to the database layer.

#include <memory>

#include "platform/db/Connection.h"

namespace ldb {

class Workspace;

class DatabaseImpl {
public:
    DatabaseImpl(std::shared_ptr<Connection> c, Workspace* ws) : conn(std::move(c)), workspace(ws) {}
    std::shared_ptr<Connection> conn;  // null once closed
    Workspace* workspace;
};

} // namespace ldb
