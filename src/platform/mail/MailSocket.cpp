/*
 * Makes blocking mail connections out of Qt's event-driven QSslSocket. Operations that need the
 * server start their work on the socket and then call waitFor, which runs a local event loop that
 * the socket's signals and a timer wake; after each wake the condition is tested again, and
 * checkFailure turns a broken connection into a MailError. Received bytes pass through m_buffer,
 * where m_pos marks the first byte not yet handed out. A socket reads its factory's routes when it
 * opens, so the factory has to outlive it.
 */
#include "platform/mail/MailSocket.h"

#include "platform/mail/MailError.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

namespace {

SocketFactory* g_factory = nullptr;

const QString kSource = QStringLiteral("MailSocket");

} // namespace

SocketFactory& SocketFactory::instance() {
    static TcpSocketFactory real;
    return g_factory ? *g_factory : real;
}

void SocketFactory::setInstance(SocketFactory* factory) {
    g_factory = factory;
}

class TcpMailSocket : public MailSocket {
public:
    explicit TcpMailSocket(const TcpSocketFactory& factory) : m_factory(factory) {
        // The extra CAs are copied into the socket here: a CA added to the factory later reaches
        // only sockets made after it. The verify mode is set after the configuration, because
        // setSslConfiguration would replace it.
        if (!m_factory.m_extraCas.isEmpty()) {
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.addCaCertificates(m_factory.m_extraCas);
            m_socket.setSslConfiguration(config);
        }
        m_socket.setPeerVerifyMode(QSslSocket::VerifyPeer);
        // Every signal that may end a wait wakes the local loop of the wait in progress.
        m_timer.setSingleShot(true);
        auto wake = [this] {
            if (m_loop)
                m_loop->quit();
        };
        QObject::connect(&m_timer, &QTimer::timeout, wake);
        QObject::connect(&m_socket, &QIODevice::readyRead, wake);
        QObject::connect(&m_socket, &QIODevice::bytesWritten, wake);
        QObject::connect(&m_socket, &QSslSocket::encryptedBytesWritten, wake);
        QObject::connect(&m_socket, &QAbstractSocket::connected, wake);
        QObject::connect(&m_socket, &QSslSocket::encrypted, wake);
        QObject::connect(&m_socket, &QAbstractSocket::disconnected, wake);
        QObject::connect(&m_socket, &QAbstractSocket::errorOccurred, [this, wake](QAbstractSocket::SocketError) {
            m_failed = true;
            wake();
        });
    }
    ~TcpMailSocket() override {
        // The signals are cut first, so that the abort cannot call the lambdas on an object being
        // destroyed.
        m_socket.disconnect();
        m_timer.disconnect();
        m_socket.abort();
    }

    void open(const QString& host, quint16 port, bool implicitTls, int timeoutMs) override {
        QString address = host;
        quint16 toPort = port;
        bool routed = false;
        // The first matching route wins. A route port of 0 matches any port, and a toPort of 0
        // keeps the one asked for: when port 995 is asked for, a route with both at 0 connects to
        // port 995 at toAddress.
        for (const auto& r : m_factory.m_routes) {
            if (r.host.compare(host, Qt::CaseInsensitive) == 0 && (r.port == 0 || r.port == port)) {
                address = r.toAddress;
                toPort = r.toPort ? r.toPort : port;
                routed = true;
                break;
            }
        }
        if (!routed && m_factory.m_unmappedUnknown)
            throw MailError::make(MailError::HostNotFound, kSource, host);
        m_socket.setPeerVerifyName(host);
        if (implicitTls) {
            m_socket.connectToHostEncrypted(address, toPort, host);
            waitFor([&] { return m_socket.isEncrypted(); }, timeoutMs);
        } else {
            m_socket.connectToHost(address, toPort);
            waitFor([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }, timeoutMs);
        }
    }

    void startTls(const QString& host, int timeoutMs) override {
        // Nothing received before the handshake belongs to the encrypted stream.
        m_buffer.clear();
        m_pos = 0;
        m_socket.readAll();
        m_socket.setPeerVerifyName(host);
        m_socket.startClientEncryption();
        waitFor([&] { return m_socket.isEncrypted(); }, timeoutMs);
    }

    bool isEncrypted() const override { return m_socket.isEncrypted(); }
    bool isOpen() const override { return m_socket.state() == QAbstractSocket::ConnectedState; }

    void write(const QByteArray& bytes, int timeoutMs) override {
        if (!isOpen())
            throw MailError::make(MailError::ConnectionLost, kSource);
        m_socket.write(bytes);
        m_socket.flush();
        // Both counters must reach zero: under TLS, bytes leave the first one when they are
        // encrypted, while their encrypted form may still wait in the second.
        waitFor([&] { return m_socket.bytesToWrite() == 0 && m_socket.encryptedBytesToWrite() == 0; },
                timeoutMs);
    }

    QByteArray readLine(int timeoutMs) override {
        // Lines are cut from a buffer of our own: one read of what the socket holds
        // serves many lines.
        qsizetype end = -1;
        auto haveLine = [&] {
            end = m_buffer.indexOf('\n', m_pos);
            if (end >= 0)
                return true;
            if (m_socket.bytesAvailable() > 0) {
                // The consumed front is dropped only when new bytes come, so cutting many lines
                // from one read moves no memory. With m_pos 10 and 14 bytes held, 4 bytes move to
                // the front and from becomes 4.
                if (m_pos > 0) {
                    m_buffer.remove(0, m_pos);
                    m_pos = 0;
                }
                const qsizetype from = m_buffer.size();
                if (m_buffer.isEmpty())
                    m_buffer = m_socket.readAll();
                else
                    m_buffer += m_socket.readAll();
                // The search starts at the new bytes, as the rest before them was already found to
                // hold no line feed.
                end = m_buffer.indexOf('\n', from);
                if (end >= 0)
                    return true;
            }
            // What is left when the server has closed is the last line.
            return m_socket.state() == QAbstractSocket::UnconnectedState && m_pos < m_buffer.size();
        };
        waitFor(haveLine, timeoutMs);
        // A found line feed belongs to the line; without one, the rest up to the end is taken. For
        // "+OK\r\n.\r\n" the first call has end 4 and stop 5, the second end 7 and stop 8, which
        // is the size, so the buffer is emptied.
        const qsizetype stop = end >= 0 ? end + 1 : m_buffer.size();
        QByteArray line = m_buffer.mid(m_pos, stop - m_pos);
        m_pos = stop;
        if (m_pos == m_buffer.size()) {
            m_buffer.clear();
            m_pos = 0;
        }
        return line;
    }

    QByteArray readChunk(int timeoutMs) override {
        // Leftovers of readLine or unread go out first, without a wait, so the stream keeps its
        // order.
        if (m_pos < m_buffer.size()) {
            QByteArray chunk = m_pos ? m_buffer.mid(m_pos) : std::move(m_buffer);
            m_buffer.clear();
            m_pos = 0;
            return chunk;
        }
        m_buffer.clear();
        m_pos = 0;
        waitFor([&] { return m_socket.bytesAvailable() > 0; }, timeoutMs);
        return m_socket.readAll();
    }

    void unread(const QByteArray& bytes) override {
        if (bytes.isEmpty())
            return;
        m_buffer = bytes + m_buffer.mid(m_pos);
        m_pos = 0;
    }

    void close() override {
        if (m_socket.state() == QAbstractSocket::UnconnectedState)
            return;
        m_socket.disconnectFromHost();
        if (m_socket.state() != QAbstractSocket::UnconnectedState) {
            try {
                // This wait is limited to 1000 ms whatever the caller's time-out, and its failure
                // is swallowed because the connection is given up either way.
                waitFor([&] { return m_socket.state() == QAbstractSocket::UnconnectedState; }, 1000);
            } catch (const AppError&) {
                // closing anyway
            }
        }
        m_socket.abort();
    }

    void abort() override { m_socket.abort(); }

private:
    // Runs the local event loop until done() holds, the time-out passes or the
    // connection fails. Timers and painting go on meanwhile.
    template <typename Done>
    void waitFor(Done done, int timeoutMs) {
        if (done())
            return;
        QDeadlineTimer deadline =
            timeoutMs > 0 ? QDeadlineTimer(timeoutMs) : QDeadlineTimer(QDeadlineTimer::Forever);
        // The flag of an earlier failure is cleared here. A connection already closed by then is
        // still noticed, since checkFailure also tests for an unconnected socket.
        m_failed = false;
        while (!done()) {
            // Checked after done(), so that data which arrived together with the close is still
            // delivered.
            checkFailure();
            if (deadline.hasExpired()) {
                // The abort closes the socket, so MailSession::guarded drops the connection: an
                // answer that comes late must not be taken for the reply to a later command.
                m_socket.abort();
                throw MailError::make(MailError::TimedOut, kSource);
            }
            QEventLoop loop;
            m_loop = &loop;
            if (!deadline.isForever())
                m_timer.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
            loop.exec();
            m_loop = nullptr;
            m_timer.stop();
        }
    }

    void checkFailure() {
        // The error, the TLS reasons and the handshake flag are read before the abort changes the
        // socket's state.
        const auto error = m_socket.error();
        const bool closed = m_socket.state() == QAbstractSocket::UnconnectedState;
        if (!m_failed && !closed)
            return;
        QStringList reasons;
        for (const QSslError& e : m_socket.sslHandshakeErrors())
            reasons << e.errorString();
        const bool handshaking = m_socket.mode() != QSslSocket::UnencryptedMode && !m_socket.isEncrypted();
        m_socket.abort();
        switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            throw MailError::make(MailError::Refused, kSource);
        case QAbstractSocket::HostNotFoundError:
            throw MailError::make(MailError::HostNotFound, kSource, m_socket.peerName());
        case QAbstractSocket::SocketTimeoutError:
            throw MailError::make(MailError::TimedOut, kSource);
        case QAbstractSocket::SslHandshakeFailedError:
        case QAbstractSocket::SslInternalError:
        case QAbstractSocket::SslInvalidUserDataError:
            throw MailError::make(MailError::TlsFailed, kSource, reasons.join(QStringLiteral("、")));
        default:
            if (handshaking) // the connection failed during the handshake
                throw MailError::make(MailError::TlsFailed, kSource, reasons.join(QStringLiteral("、")));
            throw MailError::make(MailError::ConnectionLost, kSource);
        }
    }

    const TcpSocketFactory& m_factory;
    QSslSocket m_socket;
    QTimer m_timer;
    QEventLoop* m_loop = nullptr;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_failed = false;
};

std::unique_ptr<MailSocket> TcpSocketFactory::create() {
    return std::make_unique<TcpMailSocket>(*this);
}
