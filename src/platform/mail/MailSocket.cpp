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
        if (!m_factory.m_extraCas.isEmpty()) {
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.addCaCertificates(m_factory.m_extraCas);
            m_socket.setSslConfiguration(config);
        }
        m_socket.setPeerVerifyMode(QSslSocket::VerifyPeer);
        m_socket.setReadBufferSize(0);
    }
    ~TcpMailSocket() override { m_socket.abort(); }

    void open(const QString& host, quint16 port, bool implicitTls, int timeoutMs) override {
        QString address = host;
        quint16 toPort = port;
        bool routed = false;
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
        waitFor([&] { return m_socket.bytesToWrite() == 0 && m_socket.encryptedBytesToWrite() == 0; },
                timeoutMs);
    }

    QByteArray readLine(int timeoutMs) override {
        waitFor(
            [&] {
                return m_socket.canReadLine() ||
                       (m_socket.state() == QAbstractSocket::UnconnectedState && m_socket.bytesAvailable() > 0);
            },
            timeoutMs);
        return m_socket.readLine();
    }

    void close() override {
        if (m_socket.state() == QAbstractSocket::UnconnectedState)
            return;
        m_socket.disconnectFromHost();
        if (m_socket.state() != QAbstractSocket::UnconnectedState) {
            QEventLoop loop;
            QObject::connect(&m_socket, &QAbstractSocket::disconnected, &loop, &QEventLoop::quit);
            QTimer::singleShot(1000, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        m_socket.abort();
    }

    void abort() override { m_socket.abort(); }

private:
    // Runs a local event loop until done() holds, the time-out passes or the
    // connection fails. A line already buffered is returned even after a close.
    template <typename Done>
    void waitFor(Done done, int timeoutMs) {
        QDeadlineTimer deadline(timeoutMs > 0 ? timeoutMs : 0);
        if (timeoutMs <= 0)
            deadline = QDeadlineTimer(QDeadlineTimer::Forever);
        m_failed = false;
        while (!done()) {
            checkFailure();
            if (deadline.hasExpired()) {
                m_socket.abort();
                throw MailError::make(MailError::TimedOut, kSource);
            }
            QEventLoop loop;
            QTimer timer;
            timer.setSingleShot(true);
            QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
            QObject::connect(&m_socket, &QIODevice::readyRead, &loop, &QEventLoop::quit);
            QObject::connect(&m_socket, &QIODevice::bytesWritten, &loop, &QEventLoop::quit);
            QObject::connect(&m_socket, &QSslSocket::encryptedBytesWritten, &loop, &QEventLoop::quit);
            QObject::connect(&m_socket, &QAbstractSocket::connected, &loop, &QEventLoop::quit);
            QObject::connect(&m_socket, &QSslSocket::encrypted, &loop, &QEventLoop::quit);
            QObject::connect(&m_socket, &QAbstractSocket::disconnected, &loop, &QEventLoop::quit);
            QObject::connect(&m_socket, &QAbstractSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError) {
                m_failed = true;
                loop.quit();
            });
            if (!deadline.isForever())
                timer.start(std::max<qint64>(1, deadline.remainingTime()));
            if (done())
                break;
            loop.exec();
        }
    }

    void checkFailure() {
        const auto error = m_socket.error();
        const bool closed = m_socket.state() == QAbstractSocket::UnconnectedState;
        if (!m_failed && !closed)
            return;
        switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            throw MailError::make(MailError::Refused, kSource);
        case QAbstractSocket::HostNotFoundError:
            throw MailError::make(MailError::HostNotFound, kSource, m_socket.peerName());
        case QAbstractSocket::SocketTimeoutError:
            throw MailError::make(MailError::TimedOut, kSource);
        case QAbstractSocket::SslHandshakeFailedError:
        case QAbstractSocket::SslInternalError:
        case QAbstractSocket::SslInvalidUserDataError: {
            QStringList reasons;
            for (const QSslError& e : m_socket.sslHandshakeErrors())
                reasons << e.errorString();
            m_socket.abort();
            throw MailError::make(MailError::TlsFailed, kSource,
                                  reasons.isEmpty() ? m_socket.errorString() : reasons.join(QStringLiteral("、")));
        }
        default:
            if (m_socket.mode() != QSslSocket::UnencryptedMode && !m_socket.isEncrypted()) {
                // The connection failed during the handshake.
                QStringList reasons;
                for (const QSslError& e : m_socket.sslHandshakeErrors())
                    reasons << e.errorString();
                m_socket.abort();
                throw MailError::make(MailError::TlsFailed, kSource, reasons.join(QStringLiteral("、")));
            }
            m_socket.abort();
            throw MailError::make(MailError::ConnectionLost, kSource);
        }
    }

    const TcpSocketFactory& m_factory;
    QSslSocket m_socket;
    bool m_failed = false;
};

std::unique_ptr<MailSocket> TcpSocketFactory::create() {
    return std::make_unique<TcpMailSocket>(*this);
}
