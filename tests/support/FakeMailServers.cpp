/*
 * Runs small POP3 and SMTP servers on the local machine inside the test program, with a socket
 * factory that leads the client's connections to them. A new connection gets a line buffer and, in
 * the TLS modes, a certificate; readLines then cuts the incoming bytes into lines and hands them
 * to the protocol's onLine. There the line is logged, a set fault may take the command, and
 * otherwise the session kept for that socket decides the answer. Mail and log belong to the
 * server, not to a session, so a test can read them after the client has gone.
 */
#include "support/FakeMailServers.h"

#include <QFile>
#include <QMessageAuthenticationCode>
#include <QSslConfiguration>
#include "BuildFolders.h"

namespace FakeMail {

namespace {

QByteArray fixture(const char* name) {
    QFile f(QStringLiteral(Q5TAV_TESTS_DIR "/support/mailtls/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing TLS fixture %s", name);
    return f.readAll();
}

// A line without a blank is all verb. Upper case lets "quit" match "QUIT", so verbs named in the
// fault settings must be upper case too.
QByteArray verbOf(const QByteArray& line) {
    const qsizetype blank = line.indexOf(' ');
    return (blank < 0 ? line : line.left(blank)).toUpper();
}

} // namespace

QSslCertificate caCertificate() {
    return QSslCertificate(fixture("ca.pem"));
}

TestSocketFactory::TestSocketFactory() {
    addCaCertificates({caCertificate()});
    setUnmappedUnknown(true);
    SocketFactory::setInstance(this);
}

// Null is put back, not an earlier instance, so the lifetimes of two of these factories must not
// overlap.
TestSocketFactory::~TestSocketFactory() {
    SocketFactory::setInstance(nullptr);
}

void TestSocketFactory::route(const QString& host, quint16 port, quint16 toPort) {
    addRoute({.host = host, .port = port, .toAddress = QStringLiteral("127.0.0.1"), .toPort = toPort});
}

// ---- Server ----

Server::Server() {
    // Port 0 lets the system pick a free port; a test reads it from the server and passes it to
    // route as toPort.
    listen(QHostAddress::LocalHost, 0);
}

Server::~Server() {
    close();
    // The keys are copied and the signals cut before abort: otherwise the disconnected handler
    // would change m_buffers during the walk and call onClosed when the derived server is already
    // destroyed.
    const auto sockets = m_buffers.keys();
    for (QSslSocket* s : sockets) {
        s->disconnect(this);
        s->abort();
    }
}

// Looks at the first word of the logged lines. A command that a fault took counts as well, since
// it is logged before the fault is tried.
bool Server::received(const QByteArray& verb) const {
    for (const QString& line : log)
        if (verbOf(line.toUtf8()) == verb.toUpper())
            return true;
    return false;
}

void Server::incomingConnection(qintptr handle) {
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    ++connections;
    // The certificate is set for STARTTLS as well, as the handshake may begin later on this same
    // socket.
    if (m_tls != Tls::None) {
        const bool trusted = m_certificate == Certificate::Trusted;
        socket->setLocalCertificate(QSslCertificate(fixture(trusted ? "server.pem" : "untrusted.pem")));
        socket->setPrivateKey(QSslKey(fixture(trusted ? "server.key" : "untrusted.key"), QSsl::Rsa));
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    }
    // The entry is also the mark of a live connection: readLines stops as soon as it is gone.
    m_buffers.insert(socket, {});
    connect(socket, &QIODevice::readyRead, this, [this, socket] { readLines(socket); });
    connect(socket, &QAbstractSocket::disconnected, this, [this, socket] {
        onClosed(socket);
        m_buffers.remove(socket);
        // Deleted later because the signal comes from this socket, perhaps from within readLines
        // further up the stack.
        socket->deleteLater();
    });
    connect(socket, &QSslSocket::encrypted, this, [this] { m_sawTls = true; });
    // With implicit TLS the greeting waits for the end of the handshake; in the other modes it
    // goes out at once in plain text.
    if (m_tls == Tls::Implicit) {
        connect(socket, &QSslSocket::encrypted, this, [this, socket] { onConnected(socket); });
        socket->startServerEncryption();
    } else {
        onConnected(socket);
    }
}

void Server::readLines(QSslSocket* socket) {
    if (!m_buffers.contains(socket))
        return;
    m_buffers[socket] += socket->readAll();
    // Lines are taken by offset and the buffer cut once: a large DATA block arrives in
    // big chunks of many lines.
    qsizetype pos = 0;
    for (;;) {
        // onLine may have closed the connection and so removed the buffer; it is looked up again
        // for each line.
        if (!m_buffers.contains(socket))
            return;
        QByteArray& buffer = m_buffers[socket];
        // Once the connection is closing, as after QUIT, no further line is taken. An unfinished
        // line stays for the next read: of "NOOP\r\nRET" the first six bytes go and "RET" is kept.
        const qsizetype end = socket->state() == QAbstractSocket::ConnectedState ? buffer.indexOf('\n', pos) : -1;
        if (end < 0) {
            buffer.remove(0, pos);
            return;
        }
        QByteArray line = buffer.mid(pos, end - pos);
        pos = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        onLine(socket, line);
    }
}

void Server::reply(QSslSocket* socket, const QByteArray& text) {
    socket->write(text + "\r\n");
    socket->flush();
}

void Server::startTls(QSslSocket* socket) {
    // The plain-text go-ahead has to leave before the handshake takes over the socket.
    socket->flush();
    socket->startServerEncryption();
}

// True means the command is dealt with and the caller must return: the connection dropped, no
// answer given, or the set answer sent. Drop goes before silence, and silence before a set answer.
bool Server::fault(QSslSocket* socket, const QByteArray& verb) {
    if (m_drop.contains(verb)) {
        socket->abort();
        return true;
    }
    if (m_silent.contains(verb))
        return true;
    if (const auto it = m_fail.constFind(verb); it != m_fail.constEnd()) {
        reply(socket, *it);
        return true;
    }
    return false;
}

// ---- POP3 ----

Pop3Server::Pop3Server(QList<QByteArray> drop) : maildrop(std::move(drop)) {}

void Pop3Server::onConnected(QSslSocket* socket) {
    m_sessions.insert(socket, {});
    reply(socket, "+OK fake POP3 ready");
}

void Pop3Server::onClosed(QSslSocket* socket) {
    m_sessions.remove(socket); // without QUIT nothing marked is removed
}

// A negative count sends the whole message; zero or more stops after the first blank line.
void Pop3Server::sendMessage(QSslSocket* socket, const QByteArray& bytes, int lines) {
    QByteArray out = "+OK\r\n";
    out.reserve(bytes.size() + bytes.size() / 64 + 16);
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        end = end < 0 ? bytes.size() : end + 1;
        // A leading dot is doubled, so a message line "." goes out as ".." and is not taken for
        // the end of the answer.
        if (bytes.at(pos) == '.')
            out += '.';
        out += QByteArrayView(bytes).sliced(pos, end - pos);
        const bool blank = end - pos <= 2 && (bytes.at(pos) == '\r' || bytes.at(pos) == '\n');
        pos = end;
        if (lines >= 0 && blank)
            break; // TOP n 0: the header and its blank line
    }
    // The closing dot needs a line of its own, even when the message lacks a final line break.
    if (!out.endsWith('\n'))
        out += "\r\n";
    out += ".\r\n";
    socket->write(out);
    socket->flush();
}

void Pop3Server::onLine(QSslSocket* socket, const QByteArray& line) {
    log << QString::fromUtf8(line);
    const QByteArray verb = verbOf(line);
    if (fault(socket, verb))
        return;
    // Taken only after fault, since a dropped connection has already lost its session.
    Session& s = m_sessions[socket];
    const QByteArray arg = line.mid(verb.size()).trimmed();
    // Message numbers count from 1. Zero stands for a bad, unknown or already marked number; of
    // TOP's "2 0" only the 2 is read.
    auto number = [&](const QByteArray& text) {
        bool ok = false;
        const int n = text.split(' ').value(0).toInt(&ok);
        return ok && n >= 1 && n <= maildrop.size() && !s.deleted.contains(n) ? n : 0;
    };
    if (verb == "CAPA") {
        QByteArray caps = "+OK\r\nUSER\r\n";
        if (!noTop)
            caps += "TOP\r\n";
        if (tlsOffered(socket))
            caps += "STLS\r\n";
        socket->write(caps + ".\r\n");
    } else if (verb == "STLS" && tlsOffered(socket)) {
        reply(socket, "+OK begin TLS");
        startTls(socket);
    } else if (verb == "USER") {
        s.user = arg;
        reply(socket, "+OK");
    } else if (verb == "PASS") {
        if (s.user == user.toUtf8() && arg == password.toUtf8()) {
            s.authorized = true;
            reply(socket, "+OK logged in");
        } else {
            reply(socket, "-ERR [AUTH] invalid user name or password");
        }
    } else if (!s.authorized && verb != "QUIT") {
        reply(socket, "-ERR not logged in");
    } else if (verb == "STAT") {
        qint64 size = 0;
        int count = 0;
        for (int i = 0; i < maildrop.size(); ++i)
            if (!s.deleted.contains(i + 1)) {
                ++count;
                size += maildrop.at(i).size();
            }
        reply(socket, "+OK " + QByteArray::number(count) + ' ' + QByteArray::number(size));
    } else if (verb == "TOP" && !noTop) {
        if (const int n = number(arg))
            sendMessage(socket, maildrop.at(n - 1), 0);
        else
            reply(socket, "-ERR no such message");
    } else if (verb == "RETR") {
        if (const int n = number(arg))
            sendMessage(socket, maildrop.at(n - 1), -1);
        else
            reply(socket, "-ERR no such message");
    } else if (verb == "DELE") {
        if (const int n = number(arg)) {
            s.deleted.insert(n);
            reply(socket, "+OK marked");
        } else {
            reply(socket, "-ERR no such message");
        }
    } else if (verb == "RSET") {
        s.deleted.clear();
        reply(socket, "+OK");
    } else if (verb == "NOOP") {
        reply(socket, "+OK");
    } else if (verb == "QUIT") {
        // Removed from the highest number down, so the lower ones keep their places: with 1 and 3
        // marked, index 2 goes first, then index 0.
        QList<int> gone(s.deleted.begin(), s.deleted.end());
        std::sort(gone.begin(), gone.end(), std::greater<>());
        for (int n : gone)
            maildrop.removeAt(n - 1);
        s.deleted.clear();
        reply(socket, "+OK bye");
        socket->disconnectFromHost();
    } else {
        reply(socket, "-ERR unknown command");
    }
}

// ---- SMTP ----

SmtpServer::SmtpServer() = default;

void SmtpServer::onConnected(QSslSocket* socket) {
    m_sessions.insert(socket, {});
    reply(socket, "220 mail.test fake ESMTP");
}

void SmtpServer::finishAuth(QSslSocket* socket, const QByteArray& mechanism, bool ok) {
    // With the step cleared, the client's next line is read as a command again, after a failure
    // too.
    m_sessions[socket].authStep.clear();
    if (ok) {
        authenticatedWith = mechanism;
        reply(socket, "235 2.7.0 authenticated");
    } else {
        reply(socket, "535 5.7.8 authentication failed");
    }
}

void SmtpServer::onLine(QSslSocket* socket, const QByteArray& line) {
    Session& s = m_sessions[socket];
    // Message lines are handled first, so they are neither logged nor mistaken for commands.
    if (s.inData) {
        if (line == ".") {
            s.inData = false;
            delivered.append(s.mail);
            s.mail = {};
            // The mail counts as delivered even when its answer is held back.
            if (!holdDataAnswer)
                reply(socket, "250 2.0.0 queued");
            return;
        }
        // Undoes the sender's dot doubling: "..x" is stored as ".x".
        s.mail.data += (line.startsWith('.') ? line.mid(1) : line) + "\r\n";
        return;
    }
    log << QString::fromUtf8(line);
    if (!s.authStep.isEmpty()) {
        const QByteArray answer = QByteArray::fromBase64(line);
        if (s.authStep == "LOGIN-user") {
            s.loginUser = answer;
            s.authStep = "LOGIN-pass";
            reply(socket, "334 UGFzc3dvcmQ6");
        } else if (s.authStep == "LOGIN-pass") {
            finishAuth(socket, "LOGIN", s.loginUser == user.toUtf8() && answer == password.toUtf8());
        } else {
            // The expected answer is the user name, a blank and the HMAC-MD5 of the challenge,
            // keyed with the password, in lower-case hex.
            const QByteArray expected =
                QMessageAuthenticationCode::hash(s.challenge, password.toUtf8(), QCryptographicHash::Md5).toHex();
            finishAuth(socket, "CRAM-MD5", answer == user.toUtf8() + ' ' + expected);
        }
        return;
    }
    const QByteArray verb = verbOf(line);
    if (fault(socket, verb))
        return;
    const QByteArray arg = line.mid(verb.size()).trimmed();
    if (verb == "EHLO") {
        if (refuseEhlo) {
            reply(socket, "502 5.5.2 command not recognized");
            return;
        }
        QByteArray out = "250-mail.test\r\n";
        if (!mechanisms.isEmpty())
            out += "250-AUTH " + mechanisms.join(u' ').toUtf8() + "\r\n";
        if (tlsOffered(socket))
            out += "250-STARTTLS\r\n";
        // The last line has a blank after the code where the others have a hyphen; reply adds its
        // line break.
        out += "250 8BITMIME";
        reply(socket, out);
    } else if (verb == "HELO") {
        reply(socket, "250 mail.test");
    } else if (verb == "STARTTLS" && tlsOffered(socket)) {
        reply(socket, "220 2.0.0 ready to start TLS");
        startTls(socket);
    } else if (verb == "AUTH") {
        const QList<QByteArray> parts = arg.split(' ');
        const QByteArray mechanism = parts.value(0).toUpper();
        if (!mechanisms.contains(QString::fromLatin1(mechanism))) {
            reply(socket, "504 5.5.4 mechanism not supported");
        } else if (mechanism == "PLAIN") {
            // The credentials must come on the AUTH line itself, as three fields parted by null
            // bytes; the first is not checked.
            const QList<QByteArray> fields = QByteArray::fromBase64(parts.value(1)).split('\0');
            finishAuth(socket, "PLAIN", fields.size() == 3 && fields.at(1) == user.toUtf8() &&
                                            fields.at(2) == password.toUtf8());
        } else if (mechanism == "LOGIN") {
            s.authStep = "LOGIN-user";
            reply(socket, "334 VXNlcm5hbWU6");
        } else {
            s.authStep = "CRAM-MD5";
            s.challenge = "<12345.67890@mail.test>";
            reply(socket, "334 " + s.challenge.toBase64());
        }
    } else if (verb == "MAIL") {
        s.mail = {};
        // Takes what follows "<" and cuts the closing bracket: "FROM:<a@b>" gives "a@b".
        s.mail.from = arg.mid(arg.indexOf('<') + 1).chopped(1);
        reply(socket, "250 2.1.0 ok");
    } else if (verb == "RCPT") {
        const QByteArray address = arg.mid(arg.indexOf('<') + 1).chopped(1);
        // Only this address is refused; the recipients already accepted stay with the mail.
        if (rejectRecipients.contains(address)) {
            reply(socket, "550 5.1.1 <" + address + ">: recipient rejected");
        } else {
            s.mail.recipients.append(address);
            reply(socket, "250 2.1.5 ok");
        }
    } else if (verb == "DATA") {
        s.inData = true;
        reply(socket, "354 end data with <CR><LF>.<CR><LF>");
    } else if (verb == "RSET") {
        s.mail = {};
        reply(socket, "250 2.0.0 ok");
    } else if (verb == "NOOP") {
        reply(socket, "250 2.0.0 ok");
    } else if (verb == "QUIT") {
        reply(socket, "221 2.0.0 bye");
        socket->disconnectFromHost();
    } else {
        reply(socket, "502 5.5.2 command not recognized");
    }
}

} // namespace FakeMail
