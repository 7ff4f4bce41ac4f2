#pragma once
// The message object through which the mail engine reads a message: a file of the
// mail store, a downloaded message, or only a message's header. GMime gives the MIME
// structure and the transfer decoding; header fields, encoded words, parameters and
// part texts are decoded by this folder's own charset layer (MailCharset, MailHeader,
// MimeParams), so that Japanese mail reads as Japanese mail clients read it.
//
// The part list holds the leaves of the MIME tree in document order (a multipart
// inside a multipart adds its own leaves in place). An attached message
// (message/rfc822) is one leaf; without a name of its own its attachment name is
// "<its subject>.eml". A message that is not multipart has no parts, unless its one
// body is an attachment (it has a file name, or is neither text nor multipart).
//
// Nothing here re-encodes a parsed message: saveFile writes the bytes as loaded.
//
// The header is read within the bounds of MailHeader::parseFields (1 MB a field, 8 MB
// the block): a longer field reads cut and marked (kCutMark after its text in
// subject(), headerValue(), headerField() and header()), the parts and body read as
// usual, raw() and saveFile keep the message as received.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "platform/mail/MailHeader.h"
#include "platform/mail/MimeParams.h"

class MimePart {
public:
    // The attachment file name, decoded: Content-Disposition's filename, else
    // Content-Type's name, else for an attached message "<subject>.eml"; empty for a
    // part that is no attachment. The name is as the sender wrote it: callers that
    // make a path of it clean it first.
    const QString& attachmentFileName() const { return m_fileName; }

    // The first header field of the part as one line: name, colon and the unfolded
    // raw value ("Content-Type: text/plain; charset=iso-2022-jp"). Empty without headers.
    const QString& firstHeaderField() const { return m_firstField; }
    // Every header field of the part in its order, each as firstHeaderField gives it,
    // joined by CR LF: where a mail program writes Content-Transfer-Encoding or
    // Content-Description before Content-Type, the content type is still here.
    const QString& headerFields() const { return m_fields; }

    // "text/plain", "application/pdf" ... in lower case ("text/plain" when absent).
    QByteArray mimeType() const;
    const MimeParams& contentType() const { return m_contentType; }
    const MimeParams& disposition() const { return m_disposition; }

    // The content with its transfer encoding undone.
    QByteArray content() const;
    // The size of content() found without decoding it, where the transfer encoding
    // allows: none, 7bit, 8bit, binary, and base64 written as it should be (only its
    // letters and line ends, at most two "=" at the very end). Empty otherwise.
    std::optional<qint64> contentSizeWithoutDecoding() const;
    // The content as text in the charset of its Content-Type (MailCharset rules).
    QString text() const;

    // The path of a file holding the decoded content: always empty, the content
    // is decoded in memory.
    QString decodedFilePath() const { return {}; }

private:
    friend struct MimePartBuilder;
    struct Source;
    std::shared_ptr<Source> m_source;
    QString m_fileName;
    QString m_firstField;
    QString m_fields;
    MimeParams m_contentType;
    MimeParams m_disposition;
};

class MimeMessage {
public:
    MimeMessage();
    ~MimeMessage();
    MimeMessage(const MimeMessage&) = delete;
    MimeMessage& operator=(const MimeMessage&) = delete;

    // Loads a file (a native path). False when it cannot be read; the object is then empty.
    bool loadFile(const QString& nativePath);
    // Loads a message, or only its header block, from bytes.
    void loadBytes(const QByteArray& bytes);
    void clear();

    // Writes the message as loaded, whole (a temporary file renamed into place).
    bool saveFile(const QString& nativePath) const;
    const QByteArray& raw() const { return m_raw; }

    // The header block as text, one field per CR LF ended line, folding kept.
    QString header() const;
    int headerCount() const { return static_cast<int>(m_fields.size()); }
    // Field i (from 1): "Name: value", unfolded, not decoded; empty outside 1..count.
    QString headerField(int index) const;
    // The value of the first field of that name (letter case ignored), unfolded and
    // with encoded words decoded; empty when absent.
    QString headerValue(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;

    // From as the sender wrote it: display name and address, decoded.
    QString from() const;
    // The subject, decoded; a fold of the header may leave CR LF pairs in it.
    QString subject() const;
    // The entries of every To, Cc or Bcc field, decoded.
    QStringList to() const { return addressEntries("To"); }
    QStringList cc() const { return addressEntries("Cc"); }
    QStringList bcc() const { return addressEntries("Bcc"); }

    // The charset label of the message's Content-Type; setCharset replaces the label
    // under which the body of a message without parts is read.
    QByteArray charset() const;
    void setCharset(const QByteArray& label) { m_charsetOverride = label; }

    // The body text of a message without parts (empty when it has parts).
    QString bodyText() const;

    int partCount() const { return static_cast<int>(m_parts.size()); }
    // Part i from 1; an empty part outside 1..count.
    const MimePart& part(int index) const;
    const QList<MimePart>& parts() const { return m_parts; }

private:
    QStringList addressEntries(QByteArrayView name) const;
    const MailHeader::Field* field(QByteArrayView name) const;

    QByteArray m_raw;
    qsizetype m_bodyOffset = 0;
    QList<MailHeader::Field> m_fields;
    QList<MimePart> m_parts;
    std::optional<MimePart> m_body; // the one body of a message without multipart
    std::optional<QByteArray> m_charsetOverride;
    bool m_multipart = false;
    bool m_boundedHeader = false; // a field passed a bound of MailHeader::parseFields
};
