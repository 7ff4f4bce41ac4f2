#include "platform/mail/MboxReader.h"

#include <QBuffer>
#include <QIODevice>

namespace MboxReader {

namespace {

bool isSeparator(const QByteArray& line) { return line.startsWith("From "); }

// One line of the device, its end of line kept (the last line may have none); false
// at the end, and with failed set when the device refused the read.
bool readDeviceLine(QIODevice& device, QByteArray& line, bool& failed) {
    line.clear();
    char buffer[4096];
    for (;;) {
        const qint64 n = device.readLine(buffer, sizeof buffer);
        if (n <= 0) {
            if (n < 0 && !device.atEnd())
                failed = true;
            return !line.isEmpty() && !failed;
        }
        line.append(buffer, n);
        if (line.endsWith('\n'))
            return true;
    }
}

} // namespace

Reader::Reader(QIODevice& device) : m_device(device) {}

bool Reader::readLine(QByteArray& line) { return readDeviceLine(m_device, line, m_readFailed); }

bool Reader::next(QByteArray& message) {
    message.clear();
    if (m_done)
        return false;
    QByteArray line;
    if (!m_started) {
        m_started = true;
        if (!readLine(line)) {  // an empty box holds no message
            m_done = true;
            m_broken = m_readFailed;
            return false;
        }
        if (!isSeparator(line)) {
            m_done = true;
            m_broken = true;
            return false;
        }
    }
    // The message runs to the next separator (read here already) or to the end.
    bool separatorNext = false;
    while (!separatorNext && readLine(line)) {
        separatorNext = isSeparator(line);
        if (!separatorNext)
            message += line;
    }
    if (m_readFailed || message.isEmpty()) {
        message.clear();
        m_done = true;
        m_broken = true;
        return false;
    }
    m_done = !separatorNext;
    return true;
}

qint64 countMessages(QIODevice& device) {
    qint64 count = 0;
    bool failed = false;
    QByteArray line;
    while (readDeviceLine(device, line, failed))
        count += isSeparator(line) ? 1 : 0;
    return failed ? -1 : count;
}

bool split(QIODevice& device, QList<QByteArray>& messages) {
    messages.clear();
    Reader reader(device);
    QByteArray message;
    while (reader.next(message))
        messages << message;
    return !reader.broken();
}

bool split(const QByteArray& mbox, QList<QByteArray>& messages) {
    QBuffer buffer;
    buffer.setData(mbox);
    buffer.open(QIODevice::ReadOnly);
    return split(buffer, messages);
}

} // namespace MboxReader
