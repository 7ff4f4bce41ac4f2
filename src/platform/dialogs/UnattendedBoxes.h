#pragma once
// The message handler of a program nobody sits at (the companion programs log the
// texts): like MsgBox::setHandler, but its answer comes at once, so a box asked for
// inside a write transaction keeps nobody waiting and is not reported to the
// write-transaction check (MsgBox::setWriteTransactionCheck). MsgBox::setHandler
// replaces it again.

#include "platform/dialogs/MessageService.h"

namespace MsgBox {

void setUnattendedHandler(Handler handler);

// True while the unattended handler answers every box (no one would end a cycle of
// questions there).
bool answeredUnattended();

} // namespace MsgBox
