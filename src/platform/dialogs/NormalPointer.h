#pragma once
// The normal pointer while a box waits for its answer: the pointers the program set (the
// hourglass of a run, WaitPointer) are put away for the scope and come back after it, so a
// run keeps its hourglass around its boxes and needs no step of its own before one. Every
// box of the message service (MsgBox::show, the boxes that draw themselves like dMsgBoxEx,
// the file dialogs of FileChooser, the printer dialog of PrintJob, and a test's handler
// answering a box or a file dialog) holds one while it is shown or answered.

#include <QCursor>
#include <vector>

namespace MsgBox {

class NormalPointer {
public:
    NormalPointer();
    ~NormalPointer();
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    std::vector<QCursor> m_putAway;  // top of the pointer stack first
};

// A run that asks its questions under its own hourglass: while one is alive, the boxes leave
// the pointer as the run set it.
class PointerOverBoxes {
public:
    PointerOverBoxes();
    ~PointerOverBoxes();
    PointerOverBoxes(const PointerOverBoxes&) = delete;
    PointerOverBoxes& operator=(const PointerOverBoxes&) = delete;
};

// Inside a box (a test's handler): whether the box came while the hourglass was on, that
// is whether the innermost box's NormalPointer put an hourglass away.
bool cameDuringWait();

} // namespace MsgBox
