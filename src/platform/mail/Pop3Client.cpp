/*
 * Runs a POP3 session over the connection layer's line and chunk reads: login, listing, download,
 * deletion and logout. Single-line answers go through command(), which turns a refusal into an
 * exception; message bodies and the capability list follow such an answer and are read by
 * readMultiLine(). login() comes first and sets the message count that retrieveList() walks
 * through, and message() then serves what that call stored. Each answer has to be read to its end
 * before the next command, or the following answer would be misread.
 */
#include "platform/mail/Pop3Client.h"

#include "platform/mail/MailError.h"

#include <QFile>

#include <algorithm>

namespace {

bool isOk(const QByteArray& line) {
    return line.startsWith("+OK");
}

QString serverText(const QByteArray& line) {
    QByteArray text = line.trimmed();
    if (text.startsWith("-ERR"))
        text = text.mid(4).trimmed();
    return QString::fromUtf8(text);
}

} // namespace

// Sends one command and returns the rest of its +OK line, trimmed: "+OK 3 1200" gives "3 1200". An
// -ERR answer throws a ServerReply error with the server's text, which fetch() relies on; anything
// else is a protocol error, quoted up to 80 bytes.
QByteArray Pop3Client::command(const QByteArray& line, const QByteArray& traced) {
    sendLine(line, traced);
    const QByteArray answer = readLine();
    if (isOk(answer))
        return answer.mid(3).trimmed();
    if (answer.startsWith("-ERR"))
        throw MailError::reply(serverText(answer), m_source);
    throw MailError::make(MailError::ProtocolError, m_source, QString::fromUtf8(answer.trimmed().left(80)));
}

template <typename Sink>
void Pop3Client::readMultiLine(Sink sink) {
    // The answer is cut into lines here, chunk by chunk, without a copy per line. The
    // sink receives runs of whole lines, dot-unstuffed, line ends kept; the closing "."
    // ends the answer and whatever came after it is given back to the connection.
    const bool traced = m_trace.withData();
    QByteArray data;
    qsizetype pos = 0;
    qsizetype run = 0; // start of the lines not yet handed to the sink
    // The view handed over points into data, which the next chunk replaces, so a sink has to copy
    // or write the bytes before it returns.
    auto flush = [&](qsizetype upTo) {
        if (upTo > run)
            sink(QByteArrayView(data).sliced(run, upTo - run));
        run = upTo;
    };
    for (;;) {
        const qsizetype end = data.indexOf('\n', pos);
        if (end < 0) {
            // No whole line is left. The finished lines go to the sink before data is replaced,
            // and the unfinished tail is put in front of the next chunk, so a line or a closing
            // "." cut between two chunks is still seen whole.
            flush(pos);
            if (pos >= data.size())
                data = readChunk();
            else
                data = QByteArrayView(data).sliced(pos).toByteArray() + readChunk();
            pos = 0;
            run = 0;
            continue;
        }
        const QByteArrayView line = QByteArrayView(data).sliced(pos, end + 1 - pos);
        if (line.startsWith('.')) {
            if (line == ".\r\n" || line == ".\n") {
                flush(pos);
                m_trace.received(line);
                unread(QByteArrayView(data).sliced(end + 1).toByteArray());
                return;
            }
            // The run is broken here to leave out one byte: the lines before the dot go out, and
            // the new run starts after it. A received "..\r\n" reaches the sink as ".\r\n".
            flush(pos);
            run = pos + 1; // the stuffed dot is left out
        }
        if (traced)
            m_trace.received(line);
        pos = end + 1;
    }
}

void Pop3Client::login(const QString& host, const QString& user, const QString& password, qint32 port) {
    // State of an earlier session is dropped before anything can fail, so a failed login leaves no
    // old messages or count behind.
    m_count = 0;
    m_capabilities.clear();
    m_messages.clear();
    m_topRefused = false;
    if (port < 1 || port > 65535)
        throw MailError::make(MailError::Refused, m_source, QStringLiteral("ポート番号 ") + QString::number(port));
    // Port 995 is POP3 with TLS from the first byte; on other ports encryption can come later
    // through STLS.
    openConnection(host, static_cast<quint16>(port), port == 995);
    try {
        const QByteArray greeting = readLine();
        if (!isOk(greeting))
            throw MailError::reply(serverText(greeting), m_source);

        sendLine("CAPA");
        const QByteArray capa = readLine();
        // A server that refuses CAPA is no error: the capability list stays empty and STLS counts
        // as not offered.
        if (isOk(capa)) {
            QByteArray lines;
            readMultiLine([&](QByteArrayView run) { lines += run; });
            for (const QByteArray& line : lines.split('\n'))
                if (!line.trimmed().isEmpty())
                    m_capabilities.append(line.trimmed().toUpper());
        }
        const bool offersTls = std::any_of(m_capabilities.begin(), m_capabilities.end(),
                                           [](const QByteArray& c) { return c == "STLS"; });
        // This has to be settled before USER and PASS. Once STLS is offered, a refusal of it
        // throws out of command(), so login does not go on unencrypted.
        if (!isEncrypted()) {
            if (offersTls) {
                command("STLS");
                upgradeToTls();
            } else if (tlsRequired()) {
                throw MailError::make(MailError::TlsWithdrawn, m_source);
            } else {
                checkClearLogin();
            }
        }

        command("USER " + user.toUtf8());
        // The second argument is the text for the trace, which keeps the password out of it.
        command("PASS " + password.toUtf8(), QByteArrayLiteral("PASS ********\r\n"));

        const QByteArray stat = command("STAT");
        bool ok = false;
        // STAT answers with count and total size; "3 1200" gives a count of 3. An empty answer
        // fails the conversion and ends the login.
        m_count = stat.split(' ').value(0).toInt(&ok);
        if (!ok)
            throw MailError::make(MailError::ProtocolError, m_source, QString::fromUtf8(stat.left(80)));
    } catch (...) {
        abort();
        throw;
    }
}

QByteArray Pop3Client::fetch(int number, bool whole) {
    QByteArray bytes;
    auto collect = [&](QByteArrayView l) { bytes += l; };
    // TOP with 0 body lines brings just the header. If the server refuses it, m_topRefused sends
    // this message and the later ones straight to RETR until the next login. The refusal comes
    // before any data is read, so bytes is still empty for the second try.
    if (!whole && !m_topRefused) {
        try {
            command("TOP " + QByteArray::number(number) + " 0");
            readMultiLine(collect);
            return bytes;
        } catch (const AppError& e) {
            if (e.number() != MailError::ServerReply)
                throw;
            m_topRefused = true; // the server has no TOP: whole messages serve the listing
        }
    }
    command("RETR " + QByteArray::number(number));
    readMultiLine(collect);
    return bytes;
}

void Pop3Client::retrieveList(bool wholeMessages) {
    requireConnection();
    m_messages.clear();
    for (int n = 1; n <= m_count; ++n) {
        // MimeMessage can be neither copied nor moved, so the list holds pointers. Message n lands
        // at index n - 1, as message() expects.
        auto message = std::make_unique<MimeMessage>();
        message->loadBytes(fetch(n, wholeMessages));
        m_messages.push_back(std::move(message));
    }
}

// The reference stays valid until the next retrieveList() or login() clears the list. A number
// outside the list gives a shared empty message.
const MimeMessage& Pop3Client::message(int number) const {
    static const MimeMessage empty;
    if (number < 1 || number > listCount())
        return empty;
    return *m_messages[static_cast<size_t>(number - 1)];
}

void Pop3Client::retrieveToFile(const QString& number, const QString& nativePath) {
    requireConnection();
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    if (!ok || n < 1)
        throw MailError::make(MailError::ProtocolError, m_source, number);
    // A download file, read back at once: written plainly (no sync to disk), a run of
    // lines at a time, and removed again when the message did not arrive whole.
    QFile file(nativePath);
    // Opened before RETR is sent, so a path that cannot be written costs no download.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw MailError::make(MailError::FileError, m_source, nativePath);
    bool written = true;
    try {
        command("RETR " + QByteArray::number(n));
        // After a failed write the remaining lines are still read but no longer written. The
        // answer is thus consumed to its end, the connection stays usable, and the error is thrown
        // afterwards.
        readMultiLine([&](QByteArrayView l) { written = written && file.write(l.data(), l.size()) == l.size(); });
        written = written && file.flush();
    } catch (...) {
        file.remove();
        throw;
    }
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        file.remove();
        throw MailError::make(MailError::FileError, m_source, nativePath);
    }
}

void Pop3Client::deleteMessages(const QString& list) {
    requireConnection();
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = item.trimmed().toInt(&ok);
        if (!ok || n < 1)
            throw MailError::make(MailError::ProtocolError, m_source, item);
        // DELE only marks a message, and numbers do not shift within a session, so a list such as
        // "1,2,5" keeps its meaning throughout. Commands go out item by item: a bad entry throws
        // after the earlier ones were sent.
        command("DELE " + QByteArray::number(n));
    }
}

void Pop3Client::logout() {
    requireConnection();
    try {
        // By the POP3 standard the server removes the marked messages on QUIT; a session that ends
        // without it deletes nothing.
        command("QUIT");
    } catch (...) {
        abort();
        throw;
    }
    closeConnection();
}
