#pragma once
// The sender object: one per mail. The caller sets the account, its window's SMTP and
// POP3 clients, the recipient lists, subject, body, attachments and flags; MailSendEx
// checks the input, builds the message (SMTPDataGet), logs in as the account's SMTP
// authentication kind says (3: a POP3 log-in at the account in use first), sends,
// records the mail per recipient in メールフォルダ<n>, marks the answered mail,
// removes an edited unsent mail and saves the sent copy as
// mail<n>\送信済フォルダ\<GUID>.eml.
//
// Once the server has accepted the message, a later failure (recording, mark, sent
// copy, log-out) is logged and shown under "メールは送信されました。" and the result
// is still true, so that the compose window closes and the mail is not sent twice.
// The rows, the mark and the removal of the unsent mail's rows (with the customer's
// last-mail date, rules and history) are written in one transaction.
//
// Recipient entries are resolved with mMail::ResolveAddressEntry (address-book
// entries "No12-山田様(携帯)" become "山田様<address>") and every look-up takes its
// texts as query parameters.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

class AppError;
class cMailData;
class Pop3Client;
class SmtpClient;

class cMailSend {
public:
    cMailSend();
    ~cMailSend();
    cMailSend(const cMailSend&) = delete;
    cMailSend& operator=(const cMailSend&) = delete;

    bool KeltoMailerOnly = false; // started in the mail client: customer records follow the send
    QString ReadMailData;         // full path of the stored mail answered (reply, forward)
    qint16 OpenConfirmFlg = 0;    // 1 asks the recipient for an open confirmation
    // The user is at the window that sends: asked before a password first goes
    // unencrypted (cMailData::PrepareSession). False: such a log-in is refused.
    bool AskBeforeClearLogin = false;
    qint16 MailSendType = 0;      // 4 / 5 mark the answered mail replied / forwarded
    qint32 Mode = 0;              // 2: the stored unsent mail GOID is being sent
    QString GOID;
    QString SendList; // entries separated by ";"
    QString CcList;
    QString BccList;
    QString Subject;
    QString Body;
    qint32 MailProperty = 0; // 1 high priority; 3 normal

    void SetClsMail(std::shared_ptr<cMailData> account);
    void SetSMTP(SmtpClient* smtp) { m_smtp = smtp; }
    void SetPop(Pop3Client* pop) { m_pop = pop; }

    void AddAttachments(const QString& path) { m_attachments.append(path); }
    void EraseAttachments() { m_attachments.clear(); }

    bool MailSendEx();

    // A series of sends (the one-by-one sender) writes the sent copies on a thread of
    // its own, in order, while the next mail is sent, without waiting for the disk
    // (never half-written: each is renamed into place whole); SyncSentCopies waits for
    // the copies of the mails sent so far and makes them durable at once, before the
    // caller commits the rows recording them. A copy that cannot be written is still
    // reported (error 76 or 75, under "メールは送信されました。"), by the next send or
    // sync on the caller's thread. False: the disk failed. The disk is waited for on a
    // thread, the window's events served and its input held: a caller inside a
    // transaction holds its writes meanwhile (ldb::WritesHeld).
    void SetDeferredSentCopies(bool on);
    bool SyncSentCopies();
    // Builds the message in the SMTP client's message object; always 0, never throws.
    qint16 SMTPDataGet();
    // One row per To, Cc and (unless flag 2) Bcc entry of the built message; a mode
    // other than 0 updates the rows of that identifier matching name and address.
    void SaveMailSendHistory(const QString& identifier, const QString& time, qint16 flag, qint32 mode);
    void SaveMailSendRow(const QString& entry, const QString& identifier, const QString& time, qint16 flag,
                         qint32 mode);
    void UpdateAnsweredMailFlag();
    // The rows of GOID (inside the caller's transaction) and, unless rowsOnly, the file
    // mail<n>\未送信フォルダ\<GOID>.eml; errors are ignored.
    void DeleteEditedUnsentMail(bool rowsOnly = false);

    // The store's mail folder ("mail" + store number + "\") and the options file.
    const QString& MailFolder() const { return m_mailFolder; }
    const QString& MailPath() const { return m_mailPath; }

private:
    class CopyWriter;

    void login();
    void deleteUnsentFile() noexcept;
    void showSendError(const AppError& e, bool delivered);
    void reportCopyFailures(const QList<int>& numbers);
    QList<int> drainCopies(); // waits for the writer; notes the folder to sync
    void dropNewRows() noexcept;
    QString mailTable() const;

    std::shared_ptr<cMailData> m_account;
    SmtpClient* m_smtp = nullptr;
    Pop3Client* m_pop = nullptr;
    QStringList m_attachments;
    ldb::Database m_main;
    ldb::Database m_mail;
    QString m_mailPath;
    QString m_mailFolder;
    bool m_tracing = false;
    std::unique_ptr<CopyWriter> m_copies; // while the sent copies are deferred
    QString m_unsyncedFolder;             // the sent folder holding written copies not yet synced
    std::unique_ptr<ldb::Recordset> m_newRows; // where SaveMailSendRow adds rows (mode 0)
    QString m_newRowsSql;

    // ---- Header fields of automatic mails ----
public:
    // Whole header lines ("Auto-Submitted: auto-replied") added to the message as built.
    QStringList ExtraHeaderLines;
};
