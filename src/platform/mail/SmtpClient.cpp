/*
 * Holds an SMTP conversation over the connection kept by MailSession: a command goes out, its
 * reply is read, and a code outside the expected ones becomes a MailError with the server's text.
 * login() opens the connection and has greet() fill m_extensions, from which both the STARTTLS
 * decision and authenticate() work. send() takes the envelope and the body from m_message, passes
 * the body through sendData(), and keeps the bytes in m_lastSent once the server has accepted
 * them. login() and logout() leave no connection behind when they fail.
 */
#include "platform/mail/SmtpClient.h"

#include "platform/mail/MailError.h"

#include <QHostInfo>
#include <QMessageAuthenticationCode>

#include <algorithm>

namespace {

const QByteArray kMasked = QByteArrayLiteral("********\r\n");

bool accepted(int code, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

// Reads lines until one has no '-' after its code. "250-mx", "250-SIZE 1000", "250 STARTTLS" give
// code 250 and the lines "mx", "SIZE 1000", "STARTTLS". The code of the last line is the one that
// counts.
SmtpClient::Reply SmtpClient::readReply() {
    Reply reply;
    for (;;) {
        const QByteArray line = readLine();
        reply.text += line;
        const QByteArray bare = line.trimmed();
        bool ok = false;
        const int code = bare.left(3).toInt(&ok);
        // The size test catches a line such as "25", which parses as a number but is too short for
        // a reply code. At most 80 bytes of the line go into the error.
        if (!ok || bare.size() < 3)
            throw MailError::make(MailError::ProtocolError, m_source, QString::fromUtf8(bare.left(80)));
        reply.code = code;
        reply.lines.append(bare.mid(4));
        // A bare "250" without text ends the reply too, and testing the size first keeps at(3)
        // inside the line.
        if (bare.size() == 3 || bare.at(3) != '-')
            break;
    }
    while (reply.text.endsWith('\n') || reply.text.endsWith('\r'))
        reply.text.chop(1);
    return reply;
}

// A refused command throws but leaves the connection as it is; closing it is up to the caller.
SmtpClient::Reply SmtpClient::command(const QByteArray& line, std::initializer_list<int> codes,
                                      const QByteArray& traced) {
    sendLine(line, traced);
    Reply reply = readReply();
    if (!accepted(reply.code, codes))
        throw MailError::reply(QString::fromUtf8(reply.text), m_source);
    return reply;
}

SmtpClient::Reply SmtpClient::greet() {
    QString name = m_localHost.trimmed();
    if (name.isEmpty())
        name = QHostInfo::localHostName();
    if (name.isEmpty())
        name = QStringLiteral("localhost");
    const QByteArray ascii = name.toUtf8();
    sendLine("EHLO " + ascii);
    Reply reply = readReply();
    // A refusal of EHLO is no error yet; only a refusal of the HELO below is.
    if (reply.code == 250) {
        m_extended = true;
        m_extensions.clear();
        for (qsizetype i = 1; i < reply.lines.size(); ++i)
            m_extensions.append(reply.lines.at(i).trimmed().toUpper());
        return reply;
    }
    m_extended = false;
    // After HELO nothing counts as offered, so a log-in with an account ends in NoAuthentication.
    m_extensions.clear();
    return command("HELO " + ascii, {250});
}

void SmtpClient::login(const QString& host, qint32 port) {
    login(host, port, QString(), QString());
}

void SmtpClient::login(const QString& host, qint32 port, const QString& account, const QString& password) {
    m_mechanism.clear();
    // Checked before the cast to quint16, which would otherwise turn 65561 into port 25.
    if (port < 1 || port > 65535)
        throw MailError::make(MailError::Refused, m_source, QStringLiteral("ポート番号 ") + QString::number(port));
    openConnection(host, static_cast<quint16>(port), port == 465);
    try {
        const Reply hello = readReply();
        if (hello.code != 220)
            throw MailError::reply(QString::fromUtf8(hello.text), m_source);
        greet();
        const bool offersTls = m_extensions.contains("STARTTLS");
        const bool credentials = !account.isEmpty() || !password.isEmpty();
        if (!isEncrypted()) {
            if (offersTls) {
                command("STARTTLS", {220});
                upgradeToTls();
                // What was offered before the upgrade no longer counts: a server may announce AUTH
                // only once the line is encrypted.
                greet();
            } else if (credentials && tlsRequired()) {
                throw MailError::make(MailError::TlsWithdrawn, m_source);
            }
        }
        if (credentials)
            authenticate(account, password);
    } catch (...) {
        abort();
        throw;
    }
}

// Relies on login() having cleared m_mechanism: empty after the search means that no offered
// mechanism is known here.
void SmtpClient::authenticate(const QString& account, const QString& password) {
    QList<QByteArray> offered;
    for (const QByteArray& ext : m_extensions)
        if (ext.startsWith("AUTH ") || ext.startsWith("AUTH="))
            offered += ext.mid(5).simplified().split(' ');
    const QList<QByteArray> order =
        isEncrypted() ? QList<QByteArray>{"PLAIN", "LOGIN", "CRAM-MD5"} : QList<QByteArray>{"CRAM-MD5", "PLAIN", "LOGIN"};
    for (const QByteArray& m : order)
        if (offered.contains(m)) {
            m_mechanism = m;
            break;
        }
    if (m_mechanism.isEmpty())
        throw MailError::make(MailError::NoAuthentication, m_source);
    // CRAM-MD5 sends only a digest of the password; PLAIN and LOGIN send the password itself.
    if (m_mechanism != "CRAM-MD5")
        checkClearLogin();

    const QByteArray user = account.toUtf8();
    const QByteArray pass = password.toUtf8();
    if (m_mechanism == "PLAIN") {
        // The payload is an empty authorization identity, NUL, user, NUL, password: "a" and "b"
        // become "AGEAYg==". The first NUL is built by count because a C string would end at it.
        const QByteArray payload = (QByteArray(1, '\0') + user + '\0' + pass).toBase64();
        command("AUTH PLAIN " + payload, {235}, "AUTH PLAIN " + kMasked);
    } else if (m_mechanism == "LOGIN") {
        command("AUTH LOGIN", {334});
        command(user.toBase64(), {334}, kMasked);
        command(pass.toBase64(), {235}, kMasked);
    } else {
        const Reply challenge = command("AUTH CRAM-MD5", {334});
        // The server's challenge is the message and the password the key of the HMAC; the answer
        // is the user name, a space and 32 hex digits.
        const QByteArray nonce = QByteArray::fromBase64(challenge.lines.value(0).trimmed());
        const QByteArray digest =
            QMessageAuthenticationCode::hash(nonce, pass, QCryptographicHash::Md5).toHex();
        command((user + ' ' + digest).toBase64(), {235}, kMasked);
    }
}

// Does not return: it always ends by throwing the refusal. The replies to RSET and QUIT are read
// but their codes ignored.
void SmtpClient::abortSend(const Reply& refusal) {
    // Nothing of this mail may be delivered: reset the transaction and leave.
    try {
        sendLine("RSET");
        readReply();
        sendLine("QUIT");
        readReply();
    } catch (const AppError&) {
        // the server's refusal below is the error the caller sees
    }
    closeConnection();
    throw MailError::reply(QString::fromUtf8(refusal.text), m_source);
}

void SmtpClient::send() {
    // Cleared first, so that after any failure below lastSentBytes() is empty rather than the
    // previous mail.
    m_lastSent.clear();
    requireConnection();
    const QByteArray sender = m_message.envelopeSender().toUtf8();
    const QStringList recipients = m_message.envelopeRecipients();
    // Built before MAIL FROM, so an error while building reaches the caller before the server has
    // heard of this mail.
    const QByteArray body = m_message.bytes(SmtpMessage::Copy::Sent);

    command("MAIL FROM:<" + sender + '>', {250});
    for (const QString& address : recipients) {
        sendLine("RCPT TO:<" + address.toUtf8() + '>');
        const Reply reply = readReply();
        if (reply.code != 250 && reply.code != 251)
            abortSend(reply);
    }
    command("DATA", {354});
    sendData(body);
    // The reply to the closing "." decides: only 250 means the server has taken the mail.
    const Reply done = readReply();
    if (done.code != 250)
        throw MailError::reply(QString::fromUtf8(done.text), m_source);
    m_lastSent = body;
}

void SmtpClient::sendData(const QByteArray& message) {
    // One line at a time: CR LF line ends, a leading '.' doubled, then the closing ".".
    // Lines are appended in place; only a trace with data sees each line on its own.
    QByteArray out;
    out.reserve(message.size() + message.size() / 40 + 8);
    const bool traced = m_trace.withData();
    qsizetype pos = 0;
    while (pos < message.size()) {
        qsizetype end = message.indexOf('\n', pos);
        const qsizetype next = end < 0 ? message.size() : end + 1;
        // A last line without a line end still gets its CR LF, so "a\n.b" goes out as "a", "..b"
        // and the closing ".".
        if (end < 0)
            end = message.size();
        qsizetype stop = end;
        if (stop > pos && message.at(stop - 1) == '\r')
            --stop;
        const qsizetype start = out.size();
        if (message.at(pos) == '.')
            out += '.';
        out += QByteArrayView(message).sliced(pos, stop - pos);
        out += "\r\n";
        if (traced)
            m_trace.sent(QByteArrayView(out).sliced(start));
        pos = next;
    }
    // With a hook the lines must leave before it runs, so that only the "." remains to be sent.
    // Without one, everything goes out in a single write.
    if (m_beforeDataEnd) {
        sendRaw(out);
        out.clear();
        try {
            m_beforeDataEnd();
        } catch (...) {
            // Without its "." the server takes nothing of this mail.
            abort();
            throw;
        }
    }
    out += ".\r\n";
    m_trace.sent(QByteArrayLiteral(".\r\n"));
    sendRaw(out);
}

void SmtpClient::logout() {
    requireConnection();
    try {
        command("QUIT", {221});
    } catch (...) {
        abort();
        throw;
    }
    closeConnection();
}
