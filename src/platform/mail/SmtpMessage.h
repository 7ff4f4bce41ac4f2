#pragma once
// The message object of the SMTP side: what the sender fills (recipient lists, header
// fields, parts, sender, subject, text, attached files) and the one form in which the
// message goes to the server and into the mail store.
//
// The message it writes: Date, From, To, Cc, Bcc (only in the stored copy), Subject,
// Message-ID, MIME-Version, then the fields the sender added in their order; a text
// message is text/plain; charset="iso-2022-jp" in 7bit; with parts or attached files
// it is multipart/mixed, the text first, the files in base64. Non-ASCII subjects,
// display names and file names are B-encoded ISO-2022-JP words, each self-contained;
// header lines are folded before 76 characters; only 7-bit bytes are written.
// A message with a character ISO-2022-JP cannot carry (🏠, characters outside CP932)
// anywhere in its texts goes out whole in UTF-8 instead: its text parts charset
// "utf-8" in base64, its words "=?UTF-8?B?", so no character is lost. The choice is
// made once per write over every text; nothing else of the message changes with it.
//
// Date and Message-ID are fixed when the message is first written and kept until
// the header list is emptied, so the sent message and its stored copy agree.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

#include "platform/mail/MailEncode.h"

// A recipient list (To, Cc or Bcc): entries as added, each given back unchanged. The
// separator the sender sets is kept; in the header the entries are always separated by
// commas, as the header's syntax wants.
class MailAddressList {
public:
    void clear() { m_entries.clear(); }
    void setSeparator(const QString& separator) { m_separator = separator; }
    const QString& separator() const { return m_separator; }
    void add(const QString& entry) { m_entries.append(entry); }
    int count() const { return static_cast<int>(m_entries.size()); }
    // Entry i from 1; empty outside 1..count.
    QString item(int index) const { return index >= 1 && index <= count() ? m_entries.at(index - 1) : QString(); }
    const QStringList& entries() const { return m_entries; }

private:
    QStringList m_entries;
    QString m_separator = QStringLiteral(",");
};

// The header fields a sender adds to a message or a part.
class MailHeaderList {
public:
    // The fields the sender may add by kind: the content fields of a text, and the
    // address field that names the sender of the envelope.
    enum Kind { ContentType, ContentTransferEncoding, ReturnPath };

    void clear() { m_fields.clear(); }
    void add(Kind kind, const QString& value);
    // A whole line "Name: value". A line without a usable name is left out.
    void addLine(const QString& line);
    int count() const { return static_cast<int>(m_fields.size()); }
    // (name, value) in the order added.
    const QList<std::pair<QString, QString>>& fields() const { return m_fields; }
    // The value of the first field of that name (letter case ignored); empty when absent.
    QString value(const QString& name) const;

private:
    QList<std::pair<QString, QString>> m_fields;
};

// A part the sender builds: its own header fields and a text.
class SmtpPart {
public:
    MailHeaderList& headers() { return m_headers; }
    const MailHeaderList& headers() const { return m_headers; }
    void setText(const QString& text) { m_text = text; }
    const QString& text() const { return m_text; }

private:
    MailHeaderList m_headers;
    QString m_text;
};

class SmtpMessage {
public:
    MailAddressList& to() { return m_to; }
    MailAddressList& cc() { return m_cc; }
    MailAddressList& bcc() { return m_bcc; }
    const MailAddressList& to() const { return m_to; }
    const MailAddressList& cc() const { return m_cc; }
    const MailAddressList& bcc() const { return m_bcc; }

    // The message's own header fields. Emptying them also lets the next write take a
    // new Date and Message-ID.
    MailHeaderList& headers() { return m_headers; }
    const MailHeaderList& headers() const { return m_headers; }
    void clearHeaders();

    // The parts the sender built, in order.
    SmtpPart& addPart();
    void clearParts() { m_parts.clear(); }
    const QList<SmtpPart>& parts() const { return m_parts; }

    void setFrom(const QString& from) { m_from = from; }
    const QString& from() const { return m_from; }
    void setSubject(const QString& subject) { m_subject = subject; }
    const QString& subject() const { return m_subject; }
    // The text of a message without parts.
    void setText(const QString& text) { m_text = text; }
    const QString& text() const { return m_text; }

    // Attaches a file: its content is read now. False (and nothing attached) when it
    // cannot be read. Afterwards the attachment switch is on.
    bool attachFile(const QString& nativePath);
    void clearAttachments() { m_files.clear(); }
    int attachmentCount() const { return static_cast<int>(m_files.size()); }
    bool attachment() const { return m_attachment; }
    void setAttachment(bool on) { m_attachment = on; }

    // The message as sent (without Bcc) or as stored (with Bcc).
    enum class Copy { Sent, Stored };
    QByteArray bytes(Copy copy) const;
    // Writes the stored copy whole (a temporary file renamed into place). Sync::Now
    // returns once it is on the disk; Sync::Later does not wait (SafeFile::writeUnsynced:
    // a new file only, made durable by the caller's SafeFile::syncFileSystem).
    // sent: what bytes(Copy::Sent) gave for the message as it still is (the bytes a send
    // delivered); without Bcc the stored copy is those same bytes and is not built again.
    enum class Sync { Now, Later };
    bool saveToFile(const QString& nativePath, Sync sync = Sync::Now, const QByteArray& sent = {}) const;
    // The bytes saveToFile writes, for a caller that writes the copy itself (logs as
    // saveToFile does).
    QByteArray storedCopy(const QByteArray& sent = {}) const;

    // The envelope: the address of the ReturnPath field, else of From; and the
    // addresses of To, Cc and Bcc.
    QString envelopeSender() const;
    QStringList envelopeRecipients() const;

    // The characters the last write had to send as '?'.
    const QString& replacedCharacters() const { return m_replaced; }

private:
    void fixIdentity() const;
    MailEncode::Charset charset() const;

    MailAddressList m_to;
    MailAddressList m_cc;
    MailAddressList m_bcc;
    MailHeaderList m_headers;
    QList<SmtpPart> m_parts;
    QString m_from;
    QString m_subject;
    QString m_text;
    struct File {
        QString name;
        QByteArray encoded; // the content in base64 lines
    };
    QList<File> m_files;
    bool m_attachment = false;
    mutable QDateTime m_date;
    mutable qint64 m_dateMs = 0; // m_date as milliseconds since 1970
    mutable QByteArray m_messageId;
    mutable QByteArray m_boundary;
    mutable QString m_replaced;
};
