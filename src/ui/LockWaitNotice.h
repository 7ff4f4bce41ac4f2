#pragma once
// What the user sees while a save waits for another PC's write lock
// (ldb::WriteLock::Notice): the wait cursor and a note in the status bar of every
// window that has one; when the wait has reached its bound, a box asks whether to wait
// again (再試行) or to stop saving (キャンセル), which leaves the window's inputs as they
// are. install() sets it for the program (the feature links install it at start).

#include <QString>

namespace LockWaitNotice {

void install();
// The status-bar note shown while waiting, and the question asked at the bound.
QString note();
QString question();

} // namespace LockWaitNotice
