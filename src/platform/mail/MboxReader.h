#pragma once
// A mailbox file in mbox form split into its messages: the bytes of each message as
// it stands in the file, from the line after its "From " separator to the next
// separator (a line that begins with "From "). Nothing is decoded or re-encoded here.
// The reader takes the box from a device line by line and holds one message at a
// time, so a mailbox of several gigabytes is never in memory as a whole.

#include <QByteArray>
#include <QList>

class QIODevice;

namespace MboxReader {

// The messages of a mailbox device, one at a time:
//     MboxReader::Reader reader(file);
//     QByteArray message;
//     while (reader.next(message)) ...
//     if (reader.broken()) ...
class Reader {
public:
    // The device is open for reading; it is read from where it stands.
    explicit Reader(QIODevice& device);
    // The next message; false at the end of the box or where it breaks off.
    bool next(QByteArray& message);
    // True once the box turned out to be no mailbox (it does not begin with a
    // separator), to end in a separator without a message, or could not be read.
    bool broken() const { return m_broken; }
    // True when the device refused a read (a broken box as well).
    bool readFailed() const { return m_readFailed; }

private:
    bool readLine(QByteArray& line);
    QIODevice& m_device;
    bool m_started = false;
    bool m_done = false;
    bool m_broken = false;
    bool m_readFailed = false;
};

// The number of separators of the device's box from where it stands, read through
// line by line; -1 when a read failed.
qint64 countMessages(QIODevice& device);

// Every message of the device or of the bytes. False when they are no mailbox, end in
// a bare separator or could not be read; messages then holds those read before.
bool split(QIODevice& device, QList<QByteArray>& messages);
bool split(const QByteArray& mbox, QList<QByteArray>& messages);

} // namespace MboxReader
