#pragma once
// The stored message reader: reads one message file of the mail store and offers its
// parts as plain properties (sender, recipients, reply address, subject, text and
// HTML bodies, mail type, priority, the address that asks for an open confirmation)
// and saves its attachments as files in MailFolder. The mail main window makes one
// reader per mail it opens, replies to, forwards or turns into a schedule note:
// set Readfile and MailFolder, call ReadMailMessage, read the properties. The reader
// never changes the message file or the mail store's tables.
//
// Attachment names come from outside and are cleaned before they become paths: the
// last path component only (cut at '/' and '\'), control characters dropped (a TAB
// becomes '_'), "", "." and ".." become "添付ファイル"; the file always lies directly
// in MailFolder (a separator is added to a MailFolder that lacks one; without a
// MailFolder nothing is written), a link in its place is replaced and never followed,
// the file is written whole and gets no execute permission. A name the file system
// cannot take (over 255 bytes) keeps the GUID name of the long-path rule.

#include <QString>
#include <QStringList>
#include <QVariant>

class MimeMessage;

class cMailMsg {
public:
    QString OpenCofirmAddress() const { return m_openConfirmAddress; }
    // "1" high, "3" normal, "5" low, "0" when no priority field was recognised.
    QString ImportFlag() const { return QString::number(m_importFlag); }
    QString MessageID() const { return m_messageId; }
    qint16 AttechmentsCount() const { return m_attachmentsCount; }
    // 0 text mail, 1 HTML mail.
    qint32 MailType() const { return m_mailType; }

    // The folder the attachments go to, as a prefix (ends with a path separator).
    void setMailFolder(const QString& folder) { m_mailFolder = folder; }

    void setHeader(const QString& v) { m_header = v; }
    QString Header() const { return m_header; }
    void setTextBody(const QString& v) { m_textBody = v; }
    QString TextBody() const { return m_textBody; }
    void setHtmlBody(const QString& v) { m_htmlBody = v; }
    QString HtmlBody() const { return m_htmlBody; }
    void setSubject(const QString& v) { m_subject = v; }
    QString Subject() const { return m_subject; }
    void setSender(const QString& v) { m_sender = v; }
    QString Sender() const { return m_sender; }
    void setToList(const QString& v) { m_toList = v; }
    QString ToList() const { return m_toList; }
    void setCcList(const QString& v) { m_ccList = v; }
    QString CcList() const { return m_ccList; }
    void setBccList(const QString& v) { m_bccList = v; }
    QString BccList() const { return m_bccList; }
    void setReplyto(const QString& v) { m_replyTo = v; }
    QString Replyto() const { return m_replyTo; }
    void setReadTime(const QString& v) { m_readTime = v; }
    QString ReadTime() const { return m_readTime; }
    void setSendTime(const QString& v) { m_sendTime = v; }
    QString SendTime() const { return m_sendTime; }

    // Full path of the message file to read (a system path text).
    void setReadfile(const QString& path) { m_readfile = path; }

    // The saved path of attachment index (from 0) as text; an empty value when none
    // was saved or index is beyond the last one.
    QVariant GetAttechmentsPath(qint16 index) const;

    // Reads the message: true when the file exists (whatever the reading found);
    // false, after the message "選択されたメールが存在しません。", when it does not.
    bool ReadMailMessage();

    // An attachment name from a message made fit to be a file name of MailFolder.
    static QString SafeAttachmentName(const QString& name);

    // An entry reduced to its address: the text between the first '<' and the first
    // '>' when both exist in that order, otherwise the whole text unchanged.
    static QString AddressOf(const QString& entry);

private:
    void SaveAttachments(const MimeMessage& message);
    QString SaveAttachment(const QString& fileName, const QByteArray& content) const;
    void ReadBodies(const MimeMessage& message);
    void ReadHeaderFields(const MimeMessage& message);

    QString m_openConfirmAddress;
    int m_importFlag = 0;
    QString m_messageId;
    qint16 m_attachmentsCount = 0;
    qint32 m_mailType = 0;
    QString m_mailFolder;
    QString m_header;
    QString m_textBody;
    QString m_htmlBody;
    QString m_subject;
    QString m_sender;
    QString m_toList;
    QString m_ccList;
    QString m_bccList;
    QString m_replyTo;
    QString m_readTime;
    QString m_sendTime;
    QString m_readfile;
    QStringList m_attachmentPaths;
};
