#pragma once
// The protocol trace of a POP3 or SMTP connection: what the client sent and what the
// server answered, in the order of the dialogue, into one file. Whenever the direction
// changes the direction's marker is written on a line of its own (the markers the
// system passes start with CR LF, which leaves a blank line before each turn).
//
// Secrets never reach the file: the client gives a masked form of every line that
// carries one ("PASS ********", "AUTH PLAIN ********", a bare "********" for an
// AUTH answer), and only that form is written.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

class MailTrace {
public:
    // Starts writing to the file (a native path): appended to what is there when
    // append, else the file is started afresh. withData: message contents (a
    // retrieved message, the DATA of a sent one) are written too; without it only
    // their first line stands for them. False when the file cannot be opened.
    bool start(const QString& nativePath, bool append, bool withData, const QString& sentMarker,
               const QString& receivedMarker);
    void stop();
    bool active() const { return m_file != nullptr; }
    bool withData() const { return m_withData; }

    // One line (with its line end) sent by the client, in the form to be written.
    void sent(QByteArrayView line) { write(Direction::Sent, line); }
    void received(QByteArrayView line) { write(Direction::Received, line); }

private:
    enum class Direction { None, Sent, Received };
    void write(Direction direction, QByteArrayView line);

    std::unique_ptr<QFile> m_file;
    QByteArray m_sentMarker;
    QByteArray m_receivedMarker;
    Direction m_last = Direction::None;
    bool m_withData = true;
};
