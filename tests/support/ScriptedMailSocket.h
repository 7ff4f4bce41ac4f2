#pragma once
// A scripted conversation for the POP3 and SMTP clients: the server's lines are
// queued in, the client's lines are recorded. Installed as the socket factory, every
// connection the clients open reads from the same queue.
//
//     ScriptedConversation talk({"+OK ready", "+OK", "STLS", ".", ...});
//     ... client calls ...
//     EXPECT_EQ(talk.client, (QStringList{"CAPA", ...}));
//
// Special server entries: "<silence>" answers nothing (the read waits its time-out
// in a local event loop, then fails as a time-out); "<close>" drops the connection.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <utility>

#include "platform/mail/MailError.h"
#include "platform/mail/MailSocket.h"

class ScriptedConversation : public SocketFactory {
public:
    explicit ScriptedConversation(QStringList serverLines = {}) : server(std::move(serverLines)) {
        SocketFactory::setInstance(this);
    }
    ~ScriptedConversation() override { SocketFactory::setInstance(nullptr); }

    std::unique_ptr<MailSocket> create() override;

    QStringList server;         // lines still to come from the server
    QStringList client;         // lines the client sent, line ends removed
    int openError = 0;          // a MailError number the connect fails with (0: it succeeds)
    bool tlsWorks = true;       // false: a TLS handshake fails
    // What happened.
    QString host;
    quint16 port = 0;
    bool implicitTls = false;
    bool upgraded = false;
    int opens = 0;
    int aborts = 0;
    int closes = 0;
    bool open = false;
    bool encrypted = false;
    QByteArray partial; // a written line without its end yet
};

class ScriptedMailSocket : public MailSocket {
public:
    explicit ScriptedMailSocket(ScriptedConversation& talk) : m_talk(talk) {}

    void open(const QString& host, quint16 port, bool implicitTls, int) override {
        m_talk.host = host;
        m_talk.port = port;
        m_talk.implicitTls = implicitTls;
        ++m_talk.opens;
        if (m_talk.openError)
            throw MailError::make(m_talk.openError, QStringLiteral("ScriptedMailSocket"));
        if (implicitTls && !m_talk.tlsWorks)
            throw MailError::make(MailError::TlsFailed, QStringLiteral("ScriptedMailSocket"));
        m_talk.open = true;
        m_talk.encrypted = implicitTls;
    }
    void startTls(const QString&, int) override {
        if (!m_talk.tlsWorks) {
            m_talk.open = false;
            throw MailError::make(MailError::TlsFailed, QStringLiteral("ScriptedMailSocket"));
        }
        m_talk.upgraded = true;
        m_talk.encrypted = true;
    }
    bool isEncrypted() const override { return m_talk.open && m_talk.encrypted; }
    bool isOpen() const override { return m_talk.open; }
    void write(const QByteArray& bytes, int) override {
        if (!m_talk.open)
            throw MailError::make(MailError::ConnectionLost, QStringLiteral("ScriptedMailSocket"));
        m_talk.partial += bytes;
        qsizetype end;
        while ((end = m_talk.partial.indexOf("\r\n")) >= 0) {
            m_talk.client << QString::fromUtf8(m_talk.partial.left(end));
            m_talk.partial.remove(0, end + 2);
        }
    }
    QByteArray readLine(int timeoutMs) override {
        if (!m_pending.isEmpty()) {
            const qsizetype end = m_pending.indexOf('\n');
            const QByteArray line = end < 0 ? m_pending : m_pending.left(end + 1);
            m_pending.remove(0, line.size());
            return line;
        }
        if (!m_talk.open)
            throw MailError::make(MailError::ConnectionLost, QStringLiteral("ScriptedMailSocket"));
        const QString next = m_talk.server.isEmpty() ? QStringLiteral("<close>") : m_talk.server.takeFirst();
        if (next == QLatin1String("<silence>")) {
            QEventLoop loop;
            QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
            loop.exec();
            m_talk.open = false;
            throw MailError::make(MailError::TimedOut, QStringLiteral("ScriptedMailSocket"));
        }
        if (next == QLatin1String("<close>")) {
            m_talk.open = false;
            throw MailError::make(MailError::ConnectionLost, QStringLiteral("ScriptedMailSocket"));
        }
        return next.toUtf8() + "\r\n";
    }
    QByteArray readChunk(int timeoutMs) override {
        if (!m_pending.isEmpty())
            return std::exchange(m_pending, {});
        return readLine(timeoutMs);
    }
    void unread(const QByteArray& bytes) override { m_pending = bytes + m_pending; }
    void close() override {
        ++m_talk.closes;
        m_talk.open = false;
    }
    void abort() override {
        if (m_talk.open)
            ++m_talk.aborts;
        m_talk.open = false;
    }

private:
    ScriptedConversation& m_talk;
    QByteArray m_pending; // given back by the client, read first
};

inline std::unique_ptr<MailSocket> ScriptedConversation::create() {
    return std::make_unique<ScriptedMailSocket>(*this);
}
