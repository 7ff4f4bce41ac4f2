#pragma once
// The POP3 client the receiving windows place on themselves: the members the
// receiver object drives (Tag, state, time-out, trace, log in, count, listing,
// retrieve, delete list, log out, abort) over one connection.
//
// One connection per pass: message numbers belong to it. Log-in: the greeting, CAPA,
// STLS when the server offers it on a clear connection (port 995 is TLS from the
// start), USER and PASS, then STAT for the count. A failed TLS upgrade or an untrusted
// certificate is an error before USER is sent; a server that offers no TLS is used as
// configured, unless TLS is required (setTlsRequired) or the clear log-in check
// (setClearLoginCheck) refuses: then nothing is sent after CAPA. The listing is TOP n 0 per message (RETR n when whole messages are
// wanted; RETR too when the server refuses TOP); UIDL is not used. DELE marks only:
// the server removes the marked messages at QUIT (logout), and abort closes without
// QUIT, so nothing marked is removed. The password reaches neither the trace
// ("PASS ********") nor an error text.

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

#include "platform/mail/MailSession.h"
#include "platform/mail/MimeMessage.h"

class Pop3Client : public MailSession {
public:
    Pop3Client() : MailSession(QStringLiteral("Pop3Client")) {}

    // The busy marker of the windows ("Proccessing..." while a receive pass runs).
    QString Tag;

    // Connects and logs in; raises an error (and leaves no connection) on failure.
    void login(const QString& host, const QString& user, const QString& password, qint32 port);
    // The number of messages on the server at log-in.
    int messageCount() const { return m_count; }

    // Fills the message list: one message object per server message, numbered from 1,
    // with the header only (TOP n 0) or the whole message.
    void retrieveList(bool wholeMessages);
    int listCount() const { return static_cast<int>(m_messages.size()); }
    // Message n of the list (from 1); an empty message outside the list.
    const MimeMessage& message(int number) const;

    // RETR n into the file (a native path): the message's bytes as the server holds
    // them, dot-unstuffed, CR LF kept. A message that does not arrive whole leaves no file.
    void retrieveToFile(const QString& number, const QString& nativePath);

    // Marks the messages of the list ("1,2,5") for deletion at log-out.
    void deleteMessages(const QString& list);

    // QUIT: the server removes the marked messages; the connection ends.
    void logout();

    // The server's CAPA lines (capability words in upper case), empty when it has none.
    const QList<QByteArray>& capabilities() const { return m_capabilities; }

private:
    // Sends a command and reads its one-line answer: the text after "+OK", or the
    // server's error.
    QByteArray command(const QByteArray& line, const QByteArray& traced = {});
    // The lines of a multi-line answer up to the closing ".", dot-unstuffed, line ends
    // kept, handed to sink in runs of whole lines.
    template <typename Sink>
    void readMultiLine(Sink sink);
    QByteArray fetch(int number, bool whole);

    int m_count = 0;
    QList<QByteArray> m_capabilities;
    std::vector<std::unique_ptr<MimeMessage>> m_messages;
    bool m_topRefused = false;
};
