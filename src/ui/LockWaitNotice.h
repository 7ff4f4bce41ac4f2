#pragma once
// What the user sees while a save waits for another PC's write lock
// (ldb::WriteLock::Notice): the wait cursor and a note in the status bar of every
// window that has one, and between the wait's attempts (nothing held then) a small
// box "LockWaitBox" with the note and its キャンセル ("pbCancel"), while the windows are
// served (painted, answering); キャンセル stops saving. When the wait has reached its
// bound, a box asks whether to wait again (再試行) or to stop saving (キャンセル); its text
// says that the inputs stay only where a window shown holds typed input. install() sets
// it for the program (the feature links install it at start).

#include <QString>

namespace LockWaitNotice {

void install();
// The status-bar note shown while waiting, and the question asked at the bound (as the
// windows shown now call for it, or with / without the note on typed inputs).
QString note();
QString question();
QString question(bool typedInput);

} // namespace LockWaitNotice
