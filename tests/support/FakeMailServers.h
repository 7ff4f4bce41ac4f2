#pragma once
// In-process POP3 and SMTP servers for the mail tests: they listen on 127.0.0.1:0 and
// answer from the same event loop in which the clients wait, so a synchronous client
// call and the server run side by side in one thread.
//
// Both keep a command log (every line received, as received) and offer TLS (STLS /
// STARTTLS, or TLS from the first byte) with the test certificates of
// tests/support/mailtls: `ca.pem` signed `server.pem` (names mail.test, localhost,
// 127.0.0.1); `untrusted.pem` is self-signed. `testTrust()` gives a routing socket
// factory that trusts the test CA and sends "mail.test" to a server's port.
//
// Faults: an "-ERR" (POP3) or a 5xx reply (SMTP) to any command, silence after a
// command (past any time-out), the connection dropped on a command, no TOP.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include "platform/mail/MailSocket.h"

namespace FakeMail {

enum class Tls { None, Upgrade, Implicit };
enum class Certificate { Trusted, Untrusted };

QSslCertificate caCertificate();

// A routing, trusting factory: host "mail.test" (any port, or the given one) goes to
// 127.0.0.1:serverPort; any other name fails as an unknown host without a look-up.
class TestSocketFactory : public TcpSocketFactory {
public:
    TestSocketFactory();
    ~TestSocketFactory() override;
    // Routes host:port (port 0: any port) to 127.0.0.1:toPort.
    void route(const QString& host, quint16 port, quint16 toPort);
};

class Server : public QTcpServer {
public:
    ~Server() override;
    quint16 port() const { return serverPort(); }
    void setTls(Tls tls, Certificate certificate = Certificate::Trusted) {
        m_tls = tls;
        m_certificate = certificate;
    }
    // Faults by command word (upper case): the reply that replaces the normal one,
    // silence, or a dropped connection.
    void failOn(const QByteArray& verb, const QByteArray& reply) { m_fail.insert(verb, reply); }
    void silentOn(const QByteArray& verb) { m_silent.insert(verb); }
    void dropOn(const QByteArray& verb) { m_drop.insert(verb); }

    QStringList log;              // the lines received, line ends removed
    int connections = 0;
    bool sawTls() const { return m_sawTls; }
    // True when a line with this command word (any letter case) was received.
    bool received(const QByteArray& verb) const;

protected:
    Server();
    void incomingConnection(qintptr handle) override;
    // One line (without its end) received on a connection; the server answers on the socket.
    virtual void onLine(QSslSocket* socket, const QByteArray& line) = 0;
    virtual void onConnected(QSslSocket* socket) = 0;
    virtual void onClosed(QSslSocket* socket) {}
    void reply(QSslSocket* socket, const QByteArray& text);
    void startTls(QSslSocket* socket);
    // Applies the faults: true when the command was handled by one.
    bool fault(QSslSocket* socket, const QByteArray& verb);
    bool tlsOffered(QSslSocket* socket) const { return m_tls == Tls::Upgrade && !socket->isEncrypted(); }

private:
    void readLines(QSslSocket* socket);
    Tls m_tls = Tls::None;
    Certificate m_certificate = Certificate::Trusted;
    QHash<QByteArray, QByteArray> m_fail;
    QSet<QByteArray> m_silent;
    QSet<QByteArray> m_drop;
    bool m_sawTls = false;
    QHash<QSslSocket*, QByteArray> m_buffers;
};

class Pop3Server : public Server {
public:
    explicit Pop3Server(QList<QByteArray> maildrop = {});
    QList<QByteArray> maildrop;  // the messages, CR LF text; DELE takes effect at QUIT only
    QString user = QStringLiteral("user");
    QString password = QStringLiteral("secret");
    bool noTop = false;

protected:
    void onConnected(QSslSocket* socket) override;
    void onLine(QSslSocket* socket, const QByteArray& line) override;
    void onClosed(QSslSocket* socket) override;

private:
    struct Session {
        bool authorized = false;
        QByteArray user;
        QSet<int> deleted;
    };
    void sendMessage(QSslSocket* socket, const QByteArray& bytes, int lines);
    QHash<QSslSocket*, Session> m_sessions;
};

class SmtpServer : public Server {
public:
    SmtpServer();
    struct Mail {
        QByteArray from;
        QList<QByteArray> recipients;
        QByteArray data; // as received, dot-unstuffed, CR LF kept
    };
    QList<Mail> delivered;
    QStringList mechanisms{QStringLiteral("PLAIN"), QStringLiteral("LOGIN"), QStringLiteral("CRAM-MD5")};
    QString user = QStringLiteral("user");
    QString password = QStringLiteral("secret");
    bool refuseEhlo = false;
    QSet<QByteArray> rejectRecipients; // addresses answered 550
    bool holdDataAnswer = false;       // a mail is taken at its "." but never answered
    QByteArray authenticatedWith;      // the mechanism of the last successful AUTH

protected:
    void onConnected(QSslSocket* socket) override;
    void onLine(QSslSocket* socket, const QByteArray& line) override;

private:
    struct Session {
        bool inData = false;
        QByteArray authStep; // mechanism waiting for an answer ("LOGIN-user", "LOGIN-pass", "CRAM-MD5")
        QByteArray loginUser;
        QByteArray challenge;
        Mail mail;
    };
    void finishAuth(QSslSocket* socket, const QByteArray& mechanism, bool ok);
    QHash<QSslSocket*, Session> m_sessions;
};

} // namespace FakeMail
