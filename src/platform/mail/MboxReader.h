#pragma once
// A mailbox file in mbox form split into its messages: the bytes of each message as
// it stands in the file, from the line after its "From " separator to the next
// separator (GMime finds the separators). Nothing is decoded or re-encoded here.

#include <QByteArray>
#include <QList>

namespace MboxReader {

// The messages of the mailbox bytes. False when the bytes are no mailbox (they do
// not begin with a separator) or the reading stopped before their end; messages
// then holds those read before.
bool split(const QByteArray& mbox, QList<QByteArray>& messages);

} // namespace MboxReader
