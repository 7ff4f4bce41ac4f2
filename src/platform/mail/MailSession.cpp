/*
 * Owns the single server connection and passes the clients' traffic through it. openConnection has
 * to succeed first; upgradeToTls, sendLine and sendRaw then demand an open socket, while readLine
 * and readChunk need only one that exists. Reads, writes and the TLS upgrade run in guarded, which
 * drops a socket that the failure has closed, so State falls back to 0.
 */
#include "platform/mail/MailSession.h"

#include "platform/mail/MailError.h"

MailSession::~MailSession() {
    if (m_socket)
        m_socket->abort();
}

int MailSession::State() const {
    return m_socket && m_socket->isOpen() ? 2 : 0;
}

void MailSession::abort() {
    if (m_socket)
        m_socket->abort();
    m_socket.reset();
}

void MailSession::openConnection(const QString& host, quint16 port, bool implicitTls) {
    abort();
    // Both flags describe the last connection, so they are cleared here and not in abort or
    // closeConnection.
    m_upgraded = false;
    m_clearPassword = false;
    m_host = host;
    m_socket = SocketFactory::instance().create();
    try {
        m_socket->open(host, port, implicitTls, waitMs());
    } catch (...) {
        // A failed open leaves no half-made socket behind: State gives 0 and the caller still gets
        // the error.
        m_socket->abort();
        m_socket.reset();
        throw;
    }
}

void MailSession::upgradeToTls() {
    requireConnection();
    guarded([&] { m_socket->startTls(m_host, waitMs()); });
    // A socket that returns without an error but is still clear counts as a failed upgrade, so the
    // log-in cannot go on in clear text.
    if (!m_socket || !m_socket->isEncrypted()) {
        abort();
        throw MailError::make(MailError::TlsFailed, m_source);
    }
    m_upgraded = true;
}

void MailSession::checkClearLogin() {
    if (isEncrypted())
        return;
    if (m_clearLoginCheck && !m_clearLoginCheck())
        throw MailError::make(MailError::ClearLoginRefused, m_source);
    m_clearPassword = true;
}

void MailSession::requireConnection() const {
    if (!m_socket || !m_socket->isOpen())
        throw MailError::make(MailError::NotConnected, m_source);
}

void MailSession::sendLine(const QByteArray& line, const QByteArray& traced) {
    requireConnection();
    // A value with a line break would add a command of its own: nothing is sent. The
    // text names no value (it may be a password).
    if (line.contains('\r') || line.contains('\n') || line.contains('\0'))
        throw MailError::make(MailError::ProtocolError, m_source, QStringLiteral("改行を含む値"));
    QByteArray bytes = line;
    bytes += "\r\n";
    // Traced before the write, so a line whose sending fails is still in the trace.
    m_trace.sent(traced.isEmpty() ? bytes : traced);
    guarded([&] { m_socket->write(bytes, waitMs()); });
}

void MailSession::sendRaw(const QByteArray& bytes) {
    requireConnection();
    guarded([&] { m_socket->write(bytes, waitMs()); });
}

QByteArray MailSession::readLine(bool traced) {
    // A reply the server sent before closing can still be read.
    if (!m_socket)
        throw MailError::make(MailError::NotConnected, m_source);
    QByteArray line = guarded([&] { return m_socket->readLine(waitMs()); });
    if (traced)
        m_trace.received(line);
    return line;
}

QByteArray MailSession::readChunk() {
    if (!m_socket)
        throw MailError::make(MailError::NotConnected, m_source);
    return guarded([&] { return m_socket->readChunk(waitMs()); });
}

void MailSession::unread(const QByteArray& bytes) {
    if (m_socket)
        m_socket->unread(bytes);
}

void MailSession::closeConnection() {
    if (m_socket)
        m_socket->close();
    m_socket.reset();
}
