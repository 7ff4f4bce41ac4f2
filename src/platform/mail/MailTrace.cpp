/*
 * Writes the dialogue unbuffered into one file; m_last remembers the side that wrote last, so a
 * marker appears only when the direction changes.
 */
#include "platform/mail/MailTrace.h"

bool MailTrace::start(const QString& nativePath, bool append, bool withData, const QString& sentMarker,
                      const QString& receivedMarker) {
    // Ends a running trace even if the new file then fails to open.
    stop();
    auto file = std::make_unique<QFile>(nativePath);
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | QIODevice::Unbuffered | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!file->open(mode))
        return false;
    m_file = std::move(file);
    m_sentMarker = sentMarker.toUtf8();
    m_receivedMarker = receivedMarker.toUtf8();
    m_withData = withData;
    m_last = Direction::None;
    return true;
}

void MailTrace::stop() {
    if (m_file) {
        if (m_last != Direction::None)
            m_file->write("\r\n");
        m_file->close();
    }
    m_file.reset();
    m_last = Direction::None;
}

void MailTrace::write(Direction direction, QByteArrayView line) {
    if (!m_file)
        return;
    if (direction != m_last) {
        m_file->write(direction == Direction::Sent ? m_sentMarker : m_receivedMarker);
        m_file->write("\r\n");
        m_last = direction;
    }
    m_file->write(line.data(), line.size());
    // A line given without its line end gets one, so that the next entry starts on a line of its
    // own.
    if (!line.endsWith('\n'))
        m_file->write("\r\n");
}
