#pragma once
// What the POP3 and SMTP clients share: one connection from the socket factory, the
// time-out that bounds every wait, the protocol trace, the connection state the
// windows read, and the line traffic (every line sent and received passes the trace).
//
// State: 0 without a connection, 2 while connected (the callers log out or abort only
// then). A failure of the connection itself (time-out, lost connection, TLS) drops it,
// so the state is 0 afterwards; a command the server refuses leaves it open.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

#include "platform/mail/MailSocket.h"
#include "platform/mail/MailTrace.h"

class MailSession {
public:
    MailSession(const MailSession&) = delete;
    MailSession& operator=(const MailSession&) = delete;
    virtual ~MailSession();

    // Milliseconds; bounds every wait for the server. 0 or less: 60 seconds.
    void setTimeout(qint32 ms) { m_timeout = ms; }
    qint32 timeout() const { return m_timeout; }

    int State() const;
    bool isEncrypted() const { return m_socket && m_socket->isEncrypted(); }

    // Set when the server offered TLS to an earlier session: a log-in whose clear
    // connection is offered no STLS / STARTTLS (a server that stopped, or an offer
    // removed on the way) then ends with TlsWithdrawn before any credential is sent.
    void setTlsRequired(bool required) { m_tlsRequired = required; }
    bool tlsRequired() const { return m_tlsRequired; }
    // True when the last connection was upgraded with STLS / STARTTLS.
    bool upgradedToTls() const { return m_upgraded; }
    // Asked before a password goes over a connection that stays clear (no TLS offered,
    // not required): false ends the log-in with ClearLoginRefused before anything secret
    // is sent. Without a check the log-in goes on as before.
    void setClearLoginCheck(std::function<bool()> check) { m_clearLoginCheck = std::move(check); }
    // True when the last connection carried a password unencrypted (USER/PASS, AUTH
    // PLAIN or LOGIN without TLS); CRAM-MD5 sends only a digest.
    bool sentPasswordInClear() const { return m_clearPassword; }

    // Starts and stops the protocol trace (see MailTrace::start). False when the file
    // cannot be opened; the exchange then goes on untraced.
    bool startTrace(const QString& nativePath, bool append, bool withData, const QString& sentMarker,
                    const QString& receivedMarker) {
        return m_trace.start(nativePath, append, withData, sentMarker, receivedMarker);
    }
    void stopTrace() { m_trace.stop(); }

    // Drops the connection without a word to the server.
    void abort();

protected:
    explicit MailSession(QString source) : m_source(std::move(source)) {}

    int waitMs() const { return m_timeout > 0 ? m_timeout : 60000; }
    // Connects (implicit TLS when asked) through the factory.
    void openConnection(const QString& host, quint16 port, bool implicitTls);
    void upgradeToTls();
    // Sends one line (CR LF appended); `traced` replaces it in the trace when given.
    // A line holding CR, LF or NUL is refused (ProtocolError) and nothing is sent.
    void sendLine(const QByteArray& line, const QByteArray& traced = {});
    // Sends raw bytes; trace lines are given by the caller (sendData).
    void sendRaw(const QByteArray& bytes);
    QByteArray readLine(bool traced = true);
    // What has arrived, untraced (see MailSocket::readChunk); unread gives back the rest.
    QByteArray readChunk();
    void unread(const QByteArray& bytes);
    // Ends the connection after the closing command.
    void closeConnection();
    void requireConnection() const;
    // Before credentials go over the open clear connection: throws ClearLoginRefused when
    // the check declines.
    void checkClearLogin();
    // Runs f; a failure of the connection itself drops it before the error goes on.
    template <typename F>
    auto guarded(F f) -> decltype(f()) {
        try {
            return f();
        } catch (...) {
            if (m_socket && !m_socket->isOpen())
                m_socket.reset();
            throw;
        }
    }

    MailTrace m_trace;
    std::unique_ptr<MailSocket> m_socket;
    QString m_host;
    const QString m_source;

private:
    qint32 m_timeout = 0;
    bool m_tlsRequired = false;
    bool m_upgraded = false;
    bool m_clearPassword = false;
    std::function<bool()> m_clearLoginCheck;
};
