#pragma once
// The SMTP client the sending windows place on themselves: the message being sent,
// the trace, the announced host name, the time-out, log in (with or without an
// account), send, log out, state and abort.
//
// Log-in: the greeting, EHLO (HELO when the server refuses EHLO), STARTTLS and EHLO
// again when the server offers it on a clear connection (port 465 is TLS from the
// start), then AUTH with the best mechanism offered when an account is given:
// CRAM-MD5 first on a clear connection (the password never crosses it), PLAIN or
// LOGIN otherwise. A failed upgrade or an untrusted certificate is an error before
// any AUTH; a server that offers no TLS is used as configured, unless TLS is required
// (setTlsRequired) and an account is given: then the log-in ends before AUTH. Before
// PLAIN or LOGIN over a clear connection the clear log-in check is asked
// (setClearLoginCheck); a refusal ends the log-in before AUTH.
//
// Send: MAIL FROM, one RCPT per To, Cc and Bcc address, DATA with the message as
// sent (no Bcc field), dot-stuffed. A refused RCPT ends the whole send before DATA
// (RSET, QUIT, connection closed) and raises the server's reply: never half a
// delivery. AUTH payloads reach neither the trace ("AUTH PLAIN ********") nor an
// error text.
//
// A caller that must know a mail may have reached the server sets setBeforeDataEnd:
// the hook runs after the message's lines, just before the closing ".", the last moment
// at which the server has taken nothing. A hook that throws closes the connection
// without the "." (the server drops the mail) and the send raises its error.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

#include "platform/mail/MailSession.h"
#include "platform/mail/SmtpMessage.h"

class SmtpClient : public MailSession {
public:
    SmtpClient() : MailSession(QStringLiteral("SmtpClient")) {}

    // The message object, reused for each mail.
    SmtpMessage& Message() { return m_message; }

    // The name announced in EHLO / HELO; the machine's name when empty.
    void setLocalHostName(const QString& name) { m_localHost = name; }
    const QString& localHostName() const { return m_localHost; }

    void login(const QString& host, qint32 port);
    void login(const QString& host, qint32 port, const QString& account, const QString& password);

    // Sends Message() to its envelope sender and recipients.
    void send();
    // Runs in each send() before the closing "." of DATA; empty for none.
    void setBeforeDataEnd(std::function<void()> hook) { m_beforeDataEnd = std::move(hook); }

    // The message bytes the last send() delivered, empty when it failed or none ran.
    const QByteArray& lastSentBytes() const { return m_lastSent; }

    // QUIT and close.
    void logout();

    // What the last log-in used: the AUTH mechanism ("" without AUTH) and whether the
    // server took EHLO.
    const QByteArray& authMechanism() const { return m_mechanism; }
    bool extended() const { return m_extended; }

private:
    struct Reply {
        int code = 0;
        QList<QByteArray> lines; // texts after the code
        QByteArray text;         // the reply as received, lines joined by CR LF
    };
    Reply readReply();
    // Sends a line and reads the reply; a code outside `accepted` raises the reply.
    Reply command(const QByteArray& line, std::initializer_list<int> accepted, const QByteArray& traced = {});
    Reply greet();
    void authenticate(const QString& account, const QString& password);
    void sendData(const QByteArray& message);
    void abortSend(const Reply& refusal);

    SmtpMessage m_message;
    QByteArray m_lastSent;
    std::function<void()> m_beforeDataEnd;
    QString m_localHost;
    QList<QByteArray> m_extensions;
    QByteArray m_mechanism;
    bool m_extended = false;
};
