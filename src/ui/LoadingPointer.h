#pragma once
// The hourglass while a modal window loads: it ends once the window's own loop runs (the
// pointer is the user's there), at the latest when the scope ends. A box of the load has put
// the hourglass away while it waits (MsgBox::NormalPointer): the hourglass ends only once it
// is on again, so it never comes back for good after such a box.
#include <memory>

class QObject;
class WaitPointer;

class LoadingPointer {
public:
    // context: the window whose timers carry the check (it outlives the scope).
    explicit LoadingPointer(QObject* context);
    ~LoadingPointer();
    LoadingPointer(const LoadingPointer&) = delete;
    LoadingPointer& operator=(const LoadingPointer&) = delete;

private:
    std::shared_ptr<WaitPointer> m_wait;
};
