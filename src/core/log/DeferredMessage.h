#pragma once
// The boxes of procedures that report a failure and go on (the history and building
// procedures the record saves, deletions and imports call). A box shown while the
// caller's transaction holds the write lock would keep every other PC waiting on it, so
// inside a transaction of the workspace the box waits until the outermost level has been
// committed or rolled back (ldb::Workspace::afterTransaction), in the order the
// procedures reported; outside a transaction it is shown at once.
//
//     ldb::Workspace* ws = DeferredMessage::workspaceOf(db);  // before the database may close
//     ...
//     } catch (const AppError& e) {
//         DeferredMessage::showError(ws, e, errorReportBox(QStringLiteral("mDbUtilities.X")));
//     }

#include <QString>
#include <exception>

class QWidget;

#include "core/log/ErrorInfo.h"

namespace ldb {
class Database;
class Workspace;
} // namespace ldb

namespace DeferredMessage {

// db's workspace; the default workspace (where the main database is opened for a
// procedure) when db is not open.
ldb::Workspace* workspaceOf(const ldb::Database& db);

// MsgBox::show(text, buttons, title, parent) now or after the transaction of ws (over
// parent while it still exists).
void show(ldb::Workspace* ws, const QString& text, int buttons, const QString& title = {},
          QWidget* parent = nullptr);

// The error box of showError: logged now (box.procedure), shown now or after the
// transaction (over box.parent).
void showError(ldb::Workspace* ws, const std::exception& e, const ErrorBox& box);

} // namespace DeferredMessage
