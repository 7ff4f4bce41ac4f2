#pragma once
// The connection under the POP3 and SMTP clients, and the factory that makes it.
//
// A MailSocket is line-oriented and synchronous: every wait runs a local event loop
// bounded by the caller's time-out, so timers and painting go on while the server
// thinks (the clients' busy markers keep re-entry out). Failures throw AppError from
// the MailError table: time-out, refusal, unknown host, a lost connection, TLS.
//
// TLS: the certificate and the host name are verified against the system's CAs (plus
// the CAs a factory adds); a failed handshake is an error, never a fall-back to clear
// text, and errors are never ignored.
//
// SocketFactory::instance() makes the real sockets (QSslSocket). Tests replace it
// (setInstance) with a scripted conversation or with a factory that routes server
// names to in-process servers on 127.0.0.1.

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <memory>

class MailSocket {
public:
    virtual ~MailSocket() = default;

    // Connects to host:port, with TLS from the first byte when implicitTls.
    virtual void open(const QString& host, quint16 port, bool implicitTls, int timeoutMs) = 0;
    // Upgrades the open connection to TLS (after STLS / STARTTLS); host is the name verified.
    virtual void startTls(const QString& host, int timeoutMs) = 0;
    virtual bool isEncrypted() const = 0;
    virtual bool isOpen() const = 0;

    // Sends the bytes (waits until they are written, within the time-out).
    virtual void write(const QByteArray& bytes, int timeoutMs) = 0;
    // The next line with its line end as received (CR LF or LF). Throws TimedOut when
    // no whole line arrives within the time-out, ConnectionLost when the server closes.
    virtual QByteArray readLine(int timeoutMs) = 0;
    // Whatever has arrived (at least one byte; waits like readLine), for callers that
    // cut long answers into lines themselves; unread gives back what they did not use,
    // to be read first.
    virtual QByteArray readChunk(int timeoutMs) = 0;
    virtual void unread(const QByteArray& bytes) = 0;

    // Closes after what was written has gone out.
    virtual void close() = 0;
    // Drops the connection at once.
    virtual void abort() = 0;
};

class SocketFactory {
public:
    virtual ~SocketFactory() = default;
    virtual std::unique_ptr<MailSocket> create() = 0;

    // The factory every client uses; the real one unless a test set another.
    static SocketFactory& instance();
    // Replaces the factory (nullptr restores the real one). The caller keeps ownership.
    static void setInstance(SocketFactory* factory);
};

// The real connection: QSslSocket. Connecting to `connectHost` while verifying the
// certificate for the name the client asked for lets a routing factory send a name to
// another address without weakening the check.
class TcpSocketFactory : public SocketFactory {
public:
    std::unique_ptr<MailSocket> create() override;

    // CAs trusted in addition to the system's (tests trust their own CA so).
    void addCaCertificates(const QList<QSslCertificate>& certificates) { m_extraCas += certificates; }
    // A host name -> address and port map applied before connecting; the verified name
    // stays the one asked for. Names the map does not hold are resolved normally,
    // unless `unmappedUnknown`: then they fail as an unknown host without a look-up.
    struct Route {
        QString host;
        quint16 port = 0;
        QString toAddress;
        quint16 toPort = 0;
    };
    void addRoute(const Route& route) { m_routes.append(route); }
    void setUnmappedUnknown(bool on) { m_unmappedUnknown = on; }

private:
    friend class TcpMailSocket;
    QList<QSslCertificate> m_extraCas;
    QList<Route> m_routes;
    bool m_unmappedUnknown = false;
};
