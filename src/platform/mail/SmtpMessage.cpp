/*
 * Builds a mail as bytes, in one charset for the whole message, and derives the envelope addresses
 * from the same fields. bytes() first fixes the date and Message-ID, then lets charset() choose
 * between ISO-2022-JP and UTF-8, and then writes the header and either one text or a multipart
 * body. Date, Message-ID and boundary are kept in the object between calls, so a copy stored after
 * sending matches the sent mail. clearHeaders() drops all three, and the next bytes() draws new
 * ones.
 */
#include "platform/mail/SmtpMessage.h"

#include "platform/mail/MailEncode.h"
#include "platform/mail/MailLog.h"
#include "platform/os/SafeFile.h"
#include "platform/vb/Clock.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QSaveFile>

#include <sys/random.h>

#include <cerrno>

namespace {

const QByteArray kCrLf("\r\n");
const QString kReplacedWarning = QStringLiteral("SmtpMessage.bytes: CP932 にない文字を ? にしました: ");

// Accepts 1 to 76 visible ASCII characters without a colon. This also means that field() loses
// nothing when it converts a name from addLine() to Latin-1.
bool isFieldName(const QString& name) {
    if (name.isEmpty() || name.size() > 76)
        return false;
    for (QChar c : name)
        if (c.unicode() < 0x21 || c.unicode() > 0x7E || c == u':')
            return false;
    return true;
}

bool sameName(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The fields this object writes itself; a sender's line of that name is left out.
bool isOwnField(const QString& name) {
    // Case does not matter, so a sender's "SUBJECT: x" cannot add a second Subject field.
    for (const char* own : {"Date", "From", "To", "Cc", "Bcc", "Subject", "Message-ID", "MIME-Version"})
        if (sameName(name, own))
            return true;
    return false;
}

// These two are kept apart because textEntity() writes them itself, to match the encoding really
// used.
bool isContentField(const QString& name) {
    return sameName(name, "Content-Type") || sameName(name, "Content-Transfer-Encoding");
}

// Fields whose value holds addresses: field() sends them through addressTokens() instead of
// treating them as free text.
bool isAddressField(const QString& name) {
    for (const char* field : {"Reply-To", "Sender", "Return-Path", "Disposition-Notification-To", "Return-Receipt-To"})
        if (sameName(name, field))
            return true;
    return false;
}

using MailEncode::Charset;

// Joins the entries into one field. An entry that yields no tokens is skipped before any comma is
// added, so it leaves no empty place in the list.
QByteArray addressListField(const char* name, const QStringList& entries, QString* replaced, Charset charset) {
    QList<QByteArray> tokens;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QList<QByteArray> entry = MailEncode::addressTokens(entries[i], replaced, charset);
        if (entry.isEmpty())
            continue;
        // The comma joins the last token of the entry before it, so it is never a token of its
        // own.
        if (!tokens.isEmpty())
            tokens.last().append(',');
        tokens += entry;
    }
    return MailEncode::fold(name, tokens);
}

QByteArray field(const QString& name, const QString& value, QString* replaced, Charset charset) {
    const QList<QByteArray> tokens = isAddressField(name) ? MailEncode::addressTokens(value, replaced, charset)
                                                          : MailEncode::textTokens(value, replaced, charset);
    return MailEncode::fold(name.toLatin1(), tokens);
}

// when: a local time; epochMs: the same moment in milliseconds since 1970 (UTC), so the
// zone's offset is their difference and needs no conversion back from local time.
QByteArray dateText(const QDateTime& when, qint64 epochMs) {
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = when.date();
    const QTime t = when.time();
    // Reads the local clock time as if it were UTC and subtracts the real moment. For 09:00 in
    // Japan the difference is 32400 seconds, or 540 minutes, written as +0900.
    const int offset = int((QDateTime(d, t, Qt::UTC).toMSecsSinceEpoch() - epochMs) / 1000) / 60;
    // The sign is written separately, so the hours and minutes come from the absolute value: -90
    // minutes gives -0130.
    const int absOffset = offset < 0 ? -offset : offset;
    // Day and month names come from the fixed English tables because a mail's Date must not follow
    // the user's locale. dayOfWeek() and month() count from 1, hence the -1.
    return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 %8%9%10")
        .arg(QLatin1String(days[d.dayOfWeek() - 1]))
        .arg(d.day())
        .arg(QLatin1String(months[d.month() - 1]))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(absOffset / 60, 2, 10, QLatin1Char('0'))
        .arg(absOffset % 60, 2, 10, QLatin1Char('0'))
        .toLatin1();
}

// From the kernel's random generator (one call, as strong as the processor's generator
// QRandomGenerator::system() asks word by word, and far cheaper); that one if it fails.
QByteArray randomHex(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    qsizetype got = 0;
    // getrandom() may deliver fewer bytes than asked or be interrupted by a signal. The loop
    // continues after what has already arrived and gives up only on a real failure.
    while (got < raw.size()) {
        const ssize_t n = ::getrandom(raw.data() + got, std::size_t(raw.size() - got), 0);
        if (n > 0)
            got += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    // The fallback fills the whole buffer again, including bytes that had already arrived.
    if (got < raw.size())
        QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return raw.toHex();
}

// The domain of the sender's address for the Message-ID; "localhost" when it has none
// that may stand there.
QByteArray messageIdDomain(const QString& from) {
    const QString address = MailEncode::addressOf(from);
    // The last '@' counts, since a quoted local part may contain one itself.
    const qsizetype at = address.lastIndexOf(u'@');
    const QString domain = at >= 0 ? address.mid(at + 1) : QString();
    if (domain.isEmpty())
        return QByteArrayLiteral("localhost");
    // Only ASCII letters, digits, '.' and '-' may pass. One other character, such as '_' or a
    // Japanese letter, makes the whole domain "localhost".
    for (QChar c : domain)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'.' && c != u'-')
            return QByteArrayLiteral("localhost");
    return domain.toLatin1();
}

// Breaks the base64 text into lines of 76 characters, each ended by CR LF: 100 bytes encode to 136
// characters, written as lines of 76 and 60. Empty content gives no line at all.
QByteArray base64Lines(const QByteArray& content) {
    const QByteArray encoded = content.toBase64();
    QByteArray out;
    out.reserve(encoded.size() + encoded.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < encoded.size(); i += 76) {
        out.append(encoded.constData() + i, std::min<qsizetype>(76, encoded.size() - i));
        out.append(kCrLf);
    }
    return out;
}

QByteArray mimeTypeOf(const QString& fileName) {
    static const QMimeDatabase db;
    // Goes by the file name alone; the content is not looked at.
    const QMimeType type = db.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    const QString name = type.isValid() ? type.name() : QString();
    // A type name that could not stand unencoded in the header is replaced by the general binary
    // type.
    if (name.isEmpty() || !MailEncode::isPlainHeaderText(name) || name.contains(u' '))
        return QByteArrayLiteral("application/octet-stream");
    return name.toLatin1();
}

// The type with its charset parameter set to UTF-8 (added when it has none).
QString withUtf8Charset(const QString& type) {
    static const QRegularExpression parameter(QStringLiteral(";\\s*charset\\s*=\\s*(\"[^\"]*\"|[^;\\s]*)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString out = type;
    // "text/plain; charset=iso-2022-jp" has its parameter replaced; "text/html" has none and gets
    // it appended. Other parameters stay.
    if (out.contains(parameter))
        out.replace(parameter, QStringLiteral("; charset=\"utf-8\""));
    else
        out = out.trimmed() + QStringLiteral("; charset=\"utf-8\"");
    return out;
}

// The header and text of one text part (or of a message without parts): 7-bit
// ISO-2022-JP, or UTF-8 in base64, whatever the sender's fields said.
QByteArray textEntity(const MailHeaderList& headers, const QString& text, QString* replaced, Charset charset) {
    QByteArray out;
    QString type = headers.value(QStringLiteral("Content-Type"));
    if (type.trimmed().isEmpty())
        type = QStringLiteral("text/plain; charset=\"iso-2022-jp\"");
    // The charset named here must be the one body() encodes with below, so under UTF-8 the
    // sender's own charset parameter is overruled.
    if (charset == Charset::Utf8)
        type = withUtf8Charset(type);
    out += MailEncode::fold("Content-Type", MailEncode::textTokens(type, replaced));
    out += MailEncode::fold("Content-Transfer-Encoding",
                            {charset == Charset::Utf8 ? QByteArrayLiteral("base64") : QByteArrayLiteral("7bit")});
    // The part's remaining fields follow. The content fields are already written, and fields such
    // as Subject belong to the message header only.
    for (const auto& [name, value] : headers.fields())
        if (!isContentField(name) && !isOwnField(name))
            out += field(name, value, replaced, charset);
    out += kCrLf;
    out += MailEncode::body(text, replaced, charset);
    return out;
}

} // namespace

void MailHeaderList::add(Kind kind, const QString& value) {
    switch (kind) {
    case ContentType: m_fields.append({QStringLiteral("Content-Type"), value}); break;
    case ContentTransferEncoding: m_fields.append({QStringLiteral("Content-Transfer-Encoding"), value}); break;
    case ReturnPath: m_fields.append({QStringLiteral("Return-Path"), value}); break;
    }
}

// A line without a colon, with nothing before it or with an unusable name is dropped silently.
// Only the first colon separates: "X-Ref: a:b" gives the value "a:b".
void MailHeaderList::addLine(const QString& line) {
    const qsizetype colon = line.indexOf(u':');
    if (colon <= 0)
        return;
    const QString name = line.left(colon).trimmed();
    if (!isFieldName(name))
        return;
    m_fields.append({name, line.mid(colon + 1).trimmed()});
}

// When a name occurs more than once, the first field wins; an absent field gives an empty string,
// the same as a field without a value.
QString MailHeaderList::value(const QString& name) const {
    for (const auto& [n, v] : m_fields)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

void SmtpMessage::clearHeaders() {
    m_headers.clear();
    m_date = QDateTime();
    m_messageId.clear();
    m_boundary.clear();
}

// The returned reference points into the list, so it must not be used after the next addPart().
SmtpPart& SmtpMessage::addPart() {
    m_parts.append(SmtpPart());
    return m_parts.last();
}

bool SmtpMessage::attachFile(const QString& nativePath) {
    QFile file(nativePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    File f;
    const QByteArray content = file.readAll();
    // readAll() returns what it has even after a read error, so the error is checked before
    // anything is added. A failed file leaves the attachments as they were.
    if (file.error() != QFileDevice::NoError)
        return false;
    f.encoded = base64Lines(content); // once: the sent message and its stored copy share it
    f.name = QFileInfo(nativePath).fileName();
    m_files.append(std::move(f));
    m_attachment = true;
    return true;
}

// Fills in only what is still missing, so repeated calls keep the first date and Message-ID. The
// date comes first because the Message-ID contains its milliseconds.
void SmtpMessage::fixIdentity() const {
    if (!m_date.isValid()) {
        m_dateMs = Clock::nowMSecsSinceEpoch();
        m_date = QDateTime::fromMSecsSinceEpoch(m_dateMs);
    }
    if (m_messageId.isEmpty())
        m_messageId = '<' + randomHex(12) + '.' + QByteArray::number(m_dateMs) + '@' + messageIdDomain(m_from) + '>';
}

// One text that ISO-2022-JP cannot carry is enough to turn the whole message to UTF-8. Any new
// text written by bytes() must be added here as well.
MailEncode::Charset SmtpMessage::charset() const {
    // Everything the message writes, Bcc included: the sent and the stored copy agree.
    QStringList texts{m_from, m_subject};
    for (const MailAddressList* list : {&m_to, &m_cc, &m_bcc})
        texts += list->entries();
    for (const auto& [name, value] : m_headers.fields())
        texts.append(value);
    // With parts present m_text is not written, so it has no say in the choice.
    if (m_parts.isEmpty())
        texts.append(m_text);
    for (const SmtpPart& part : m_parts) {
        texts.append(part.text());
        for (const auto& [name, value] : part.headers().fields())
            texts.append(value);
    }
    for (const File& file : m_files)
        texts.append(file.name);
    for (const QString& text : texts)
        if (!MailEncode::carries(text))
            return Charset::Utf8;
    return Charset::Iso2022jp;
}

// Collects characters that had to be replaced in `replaced` across all fields and parts, and gives
// one warning at the end.
QByteArray SmtpMessage::bytes(Copy copy) const {
    fixIdentity();
    const Charset cs = charset();
    QString replaced;
    QByteArray out;
    out += "Date: " + dateText(m_date, m_dateMs) + kCrLf;
    if (!m_from.trimmed().isEmpty())
        out += MailEncode::fold("From", MailEncode::addressTokens(m_from, &replaced, cs));
    if (m_to.count() > 0)
        out += addressListField("To", m_to.entries(), &replaced, cs);
    if (m_cc.count() > 0)
        out += addressListField("Cc", m_cc.entries(), &replaced, cs);
    // The only difference between the copies: the sent one must not show the Bcc addresses to the
    // other recipients.
    if (copy == Copy::Stored && m_bcc.count() > 0)
        out += addressListField("Bcc", m_bcc.entries(), &replaced, cs);
    out += MailEncode::fold("Subject", MailEncode::textTokens(m_subject, &replaced, cs));
    out += "Message-ID: " + m_messageId + kCrLf;
    out += "MIME-Version: 1.0" + kCrLf;
    for (const auto& [name, value] : m_headers.fields())
        if (!isOwnField(name) && !isContentField(name))
            out += field(name, value, &replaced, cs);

    // Without parts and files the text follows the header directly, and the sender's content
    // fields are handed to textEntity() to take the type from.
    if (m_parts.isEmpty() && m_files.isEmpty()) {
        MailHeaderList content;
        for (const auto& [name, value] : m_headers.fields())
            if (isContentField(name))
                content.addLine(name + QStringLiteral(": ") + value);
        out += textEntity(content, m_text, &replaced, cs);
        if (!out.endsWith(kCrLf))
            out += kCrLf;
    } else {
        // '_' is not in the base64 alphabet, so no encoded file can contain the boundary.
        if (m_boundary.isEmpty()) // drawn when first needed, then kept like the Message-ID
            m_boundary = "=_q5tav_" + randomHex(12);
        out += "Content-Type: multipart/mixed;" + kCrLf + " boundary=\"" + m_boundary + '"' + kCrLf;
        out += kCrLf;
        const QByteArray dashes = "--" + m_boundary;
        QList<SmtpPart> parts = m_parts;
        // With files but no parts the text becomes the first part. It has no header fields of its
        // own and so gets the default text/plain type.
        if (parts.isEmpty()) {
            SmtpPart text;
            text.setText(m_text);
            parts.append(text);
        }
        for (const SmtpPart& part : parts) {
            out += dashes + kCrLf;
            out += textEntity(part.headers(), part.text(), &replaced, cs);
            // The CR LF before a boundary belongs to the boundary, not to the part. It also puts
            // the dashes on a new line when the text does not end with one.
            out += kCrLf;
        }
        for (const File& file : m_files) {
            out += dashes + kCrLf;
            QList<QByteArray> type{mimeTypeOf(file.name) + ';'};
            type += MailEncode::parameterTokens("name", file.name, &replaced, cs);
            out += MailEncode::fold("Content-Type", type);
            out += "Content-Transfer-Encoding: base64" + kCrLf;
            QList<QByteArray> disposition{QByteArrayLiteral("attachment;")};
            disposition += MailEncode::parameterTokens("filename", file.name, &replaced, cs);
            out += MailEncode::fold("Content-Disposition", disposition);
            out += kCrLf;
            // No extra CR LF is needed here: the base64 lines end with one, and an empty file
            // leaves the position right after the blank line.
            out += file.encoded;
        }
        out += dashes + "--" + kCrLf;
    }
    if (!replaced.isEmpty())
        MailLog::WarnOut(kReplacedWarning + replaced);
    // Kept for storedCopy(), which may reuse the sent bytes without building them again.
    m_replaced = replaced;
    return out;
}

// Takes the sent bytes as they are when there is no Bcc, which saves a second build; with a Bcc,
// or with empty `sent`, the copy is built anew.
QByteArray SmtpMessage::storedCopy(const QByteArray& sent) const {
    // The copies differ only in the Bcc field.
    const bool same = !sent.isEmpty() && m_bcc.count() == 0;
    // Since bytes() does not run in this case, the warning about replaced characters is given here
    // for the stored copy.
    if (same && !m_replaced.isEmpty())
        MailLog::WarnOut(kReplacedWarning + m_replaced);
    return same ? sent : bytes(Copy::Stored);
}

bool SmtpMessage::saveToFile(const QString& nativePath, Sync sync, const QByteArray& sent) const {
    const QByteArray data = storedCopy(sent);
    // The quick way turns the AppError of a failed write into false, so both ways report failure
    // by the return value.
    if (sync == Sync::Later) {
        try {
            SafeFile::writeUnsynced(nativePath, data, QStringLiteral("SmtpMessage"));
            return true;
        } catch (const AppError&) {
            return false;
        }
    }
    // QSaveFile writes to a temporary file, so an existing file of this name keeps its content
    // until the commit.
    QSaveFile file(nativePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return SafeFile::commit(file);
}

// A Return-Path with text in it overrules From, so errors can go to another address than the
// visible sender's.
QString SmtpMessage::envelopeSender() const {
    const QString returnPath = m_headers.value(QStringLiteral("Return-Path"));
    if (!returnPath.trimmed().isEmpty())
        return MailEncode::addressOf(returnPath);
    return MailEncode::addressOf(m_from);
}

// Includes Bcc, whose addresses reach the server only this way. Entries without an address are
// left out; one listed in both To and Cc appears twice.
QStringList SmtpMessage::envelopeRecipients() const {
    QStringList out;
    for (const MailAddressList* list : {&m_to, &m_cc, &m_bcc})
        for (const QString& entry : list->entries()) {
            const QString address = MailEncode::addressOf(entry);
            if (!address.isEmpty())
                out.append(address);
        }
    return out;
}
