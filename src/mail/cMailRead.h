#pragma once
// The receiver object of the mail engine: one per window that receives mail, holding
// the account to receive, the window's POP3 and SMTP clients and folder tree, the
// options that steer a receive run and the status the window shows. The members below
// keep the order in which the windows know them.
//
// Creating the object reads the store number (the suffix of the store's tables for
// every operation of the object); destroying it clears the POP3 client's busy marker
// (Tag) when one was given.
//
// Besides, two services every step of receiving uses, and that the mail windows use
// wherever a message's date or sender is shown (they keep nothing between calls):
//   GetMailDate      the date of a message as "yyyy/mm/dd (W) hh:nn:ss" in local time
//   GetReplaceEmail  a From text split into display name and address

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "mail/cMailData.h"

class MimeMessage;
class cMailSend;
namespace ldb {
class Database;
class Recordset;
} // namespace ldb
class Pop3Client;
class SmtpClient;
class QWidget;
class ReceiveBatch;

class cMailRead {
public:
    cMailRead();
    ~cMailRead();
    cMailRead(const cMailRead&) = delete;
    cMailRead& operator=(const cMailRead&) = delete;

    // Whole messages (true) or headers only for the listing of a receive run.
    void setMessageContents(bool value) { m_messageContents = value; }
    bool MessageContents() const { return m_messageContents; }
    // Last status text and status picture key of a run.
    const QString& ReadState() const { return m_readState; }
    const QString& SetStatusBarPictureIndex() const { return m_statusPicture; }
    // True for the short-lived receiver of a POP-before-SMTP log-in.
    void setPopBeforeSMTP(bool value) { m_popBeforeSmtp = value; }
    bool PopBeforeSMTP() const { return m_popBeforeSmtp; }
    // The account to receive; shared with the caller, loaded by MailConfirm.
    void SetClsMail(std::shared_ptr<cMailData> account) { m_account = std::move(account); }
    const std::shared_ptr<cMailData>& ClsMail() const { return m_account; }
    // The calling window's POP3 and SMTP clients and folder tree (not owned).
    void SetPop(Pop3Client* pop) { m_pop = pop; }
    Pop3Client* Pop() const { return m_pop; }
    void SetSMTP(SmtpClient* smtp) { m_smtp = smtp; }
    SmtpClient* SMTP() const { return m_smtp; }
    void SetTree(QWidget* tree) { m_tree = tree; }
    QWidget* Tree() const { return m_tree; }
    // The options' TroubleAction: what to do with junk mail.
    void SetTroubleProcess(qint16 value) { m_troubleProcess = value; }
    qint16 TroubleProcess() const { return m_troubleProcess; }
    // The store's mail folder relative to the program folder: "mail" + store number + "\".
    void SetMailFolder(const QString& folder) { m_mailFolder = folder; }
    const QString& MailFolder() const { return m_mailFolder; }
    // Full path (system text) of the per-user options file <user>SysMail.ini.
    void SetMailPath(const QString& path) { m_mailPath = path; }
    const QString& MailPath() const { return m_mailPath; }
    // The options' StopHtml value.
    void SetStopHTML(qint16 value) { m_stopHtml = value; }
    qint16 StopHTML() const { return m_stopHtml; }
    // Set by an automatic run that had failed messages; never cleared here.
    void setCntErrMail(bool value) { m_cntErrMail = value; }
    bool CntErrMail() const { return m_cntErrMail; }
    // Messages that failed in the last pass.
    qint32 ErrMailCnt() const { return m_errMailCnt; }

    // Loads account `acountNo` into the account object (cMailData::GetMailInfo). With
    // -1 the number is first read from the options file, [Property] "UseAcountNo" +
    // store number (default 0). Errors are logged (WARN) and raised again; the account
    // object keeps what it had. Without an account object: error 91.
    void MailConfirm(qint16 acountNo);

    // POP before SMTP: logs in to the account's POP3 server and out again on a
    // connection of its own, with the time-out of the given POP3 client (the window's
    // connection may be in the middle of a receive pass); the client's Tag and the
    // status pair are not touched. False
    // when both succeeded; on any error the "メール受信失敗" box shows the error's
    // number and description, and the result is True.
    // ask: put to the user before the password goes unencrypted the first time
    // (cMailData::PrepareSession); without it such a log-in is refused.
    bool OnlyLogin(const cMailData::ClearLoginQuestion& ask = {});

    // The store number read when the object was created.
    const QString& StoreNumber() const { return m_storeNumber; }

    // The date text of a message. Source: with sentDate off and a Received field
    // present, the first Received field's text after its first ';' up to the next
    // ';', trimmed; otherwise the Date field with every pair of blanks made one.
    // A date that cannot be converted gives the fallback of MakeMailDate. Errors are
    // logged (WARN) and raised again (9 for a Received field without ';' or a
    // fallback that lacks a token).
    static QString GetMailDate(const MimeMessage& message, bool sentDate);

    // Date tokens (the source split at single blanks, empty tokens kept) -> date text.
    // A weekday in front (a comma in the first token) and an empty token (a double
    // blank) move the positions of day, month, year, time and zone. The zone "+hhmm"
    // or "-hhmm" turns the date into universal time, the local offset into local time;
    // a zone that is no whole hour (GMT, +0530) gives "yyyy/mm/dd [(W) ]hh:nn:ss"
    // built from the tokens unchanged; two tokens come back joined, one as it is.
    static QString MakeMailDate(const QStringList& tokens);

    // The local offset from universal time in whole hours (9 in Japan), daylight
    // saving time not applied.
    static int GetTimeBias();

    // "Jan" -> "01" ... "Dec" -> "12" (exact letters); anything else "".
    static QString GetMonthNo(const QString& month);

    // "Sun," -> 日 ... "Sat," -> 土 (with the comma); anything else "".
    static QString GetWeekName(const QString& week);

    // Splits a From text into display name and address: the name is what stands
    // before the last blank, '*' or '<' that has a '>' after it (double quotes kept),
    // the address what stands between that character and the last '>'; both trimmed.
    // A blank name takes the address; a text without '>' gives itself for both.
    // '|', apostrophe and '[' are removed from both. Errors are logged and raised again.
    static void GetReplaceEmail(const QString& from, QString& name, QString& address);

    // The text without '|', apostrophe and '['.
    static QString RemoveUnsafeChars(const QString& text);

private:
    bool m_messageContents = false;
    QString m_readState;
    QString m_statusPicture;
    bool m_popBeforeSmtp = false;
    std::shared_ptr<cMailData> m_account;
    Pop3Client* m_pop = nullptr;
    SmtpClient* m_smtp = nullptr;
    QWidget* m_tree = nullptr;
    qint16 m_troubleProcess = 0;
    QString m_mailFolder;
    QString m_mailPath;
    qint16 m_stopHtml = 0;
    bool m_cntErrMail = false;
    qint32 m_errMailCnt = 0;
    QString m_storeNumber;

    // ---- Message-ID ledger, filing of received mail, automatic reply and forward ----
    // (mMail_ledger.cpp, mMail_rules.cpp, mMail_autoreply.cpp)
public:
    // The ledger メッセージIDマスタ<n>: the messages each account has received and the
    // error rows of failed ones. Identifiers, dates, subjects and addresses of received
    // messages reach SQL only as bound values. With gErrMailDeleteMode 1 every look-up
    // and deletion keeps to the receiving account's rows; otherwise all accounts count.

    // The Message-ID field without '<', '>', '|', apostrophe and '['; "" without one.
    static QString GetMessageID(const MimeMessage& message);
    // Lists the POP3 client's messages (headers, or whole with MessageContents) and
    // classifies them: returns the new list and appends to the delete and skip lists.
    // A message with neither Message-ID nor date is new for an account that keeps no
    // copies on the server; for one that keeps them, a match of a stored mail (subject
    // and sender) stays on the server in the skip list. Errors are logged and raised again.
    QString ConfirmBeforeSaveMailEx(ldb::Database& mailDb, QString& deleteList, qint16 acountNo,
                                    QString& skipList);
    // The classification over a listing of count messages, message(n) from 1; yields
    // to the event loop once per message. openingLogged: the caller has written the two
    // opening DEBUG lines (before it fetched the listing).
    QString ClassifyServerMessages(ldb::Database& mailDb, int count,
                                   const std::function<const MimeMessage&(int)>& message, QString& deleteList,
                                   qint16 acountNo, QString& skipList, bool openingLogged = false);
    // The error row of a failed message, unless the message has a row already or no
    // identifier. Never fails: a row that cannot be written is missing.
    void MakeLog(ldb::Database& mailDb, const QString& messageId, const QString& dateText, qint32 number,
                 const QString& senderName, const QString& senderAddress, const QString& errorText) noexcept;
    // True when the message is at least the account's NonDeleteDate days old.
    bool ConfirmDeleteServer(const MimeMessage& message);
    // True when a message without Message-ID is stored already (date, time, subject
    // unless it holds '|' or an apostrophe, sender address; フラグ other than 3).
    bool ConfirmBeforeSaveMail(ldb::Database& mailDb, const MimeMessage& message);
    // The subject as the stored row holds it, and as stored rows are compared with it:
    // decoded, without CR LF pairs, TABs and NULs.
    static QString StoredSubject(const MimeMessage& message);
    // The automatic mails of kind 4 (reply) or 5 (forward) sent for a message to this
    // account (自動送信マスタ<n>): whether one went out, and its record, written as
    // soon as it has gone. A message without Message-ID has no record.
    bool AutoMailSent(ldb::Database& mailDb, const QString& messageId, qint16 kind);
    void RecordAutoMail(ldb::Database& mailDb, const QString& messageId, qint16 kind, const QString& to);
    // Deletes the account's rows that are no error rows, and its automatic-mail records
    // of messages without error row, except those of the Message-IDs still kept on the
    // server (a message left for the second pass is taken in later).
    void AllClearMessageIDTable(qint16 acountNo, const QStringList& keptIds = {});
    // Deletes the rows and automatic-mail records of the listed server messages ("1,4,7").
    void DeleteMessageID(const QString& list);
    // Run lists: whether the number is an item of the list; appending an item.
    static bool IsInList(const QString& list, int number);
    static void AppendToList(QString& list, int number);

    // Files the mail of the one-row work table: the drop target, the junk handling or
    // the first matching sorting rule (with its forward and reply) choose the folder;
    // the message file is written before the row of メールフォルダ<n>, and a failure
    // removes both again (within a receive batch the file is staged and goes into place
    // with the batch's commit, and the rule's forward and reply are queued for after it:
    // SendQueuedAutoMails). 0 filed, 99 not filed (junk that is not kept). The work
    // table is emptied in every case.
    qint16 MailMoveFolder(ldb::Database& mainDb, ldb::Database& mailDb, const QString& workTable,
                          const MimeMessage& message, const QString& goid, bool junk, const QString& targetFolder);
    // The automatic mails that MailMoveFolder queued for the mails of the open receive
    // batch go out once the batch has committed, never while it holds the write lock:
    // each is checked against the records again, sent and recorded; one that fails is
    // logged, the others still go, and a box then names each failed one's mail. Those
    // of a mail that failed are dropped (DropAutoMails), and all of them when the batch
    // does not commit.
    void SendQueuedAutoMails(ldb::Database& mailDb);
    void DropAutoMails(const QString& goid);
    // The text searched for body words: the last non-empty plain, HTML or notification
    // part, or the text of a message without parts; "" on any error.
    static QString GetBodyText(const MimeMessage& message);
    // Whether the body holds one of the words of a condition "(本文 Like '*w1*' or ...)";
    // a doubled apostrophe inside a word is one apostrophe. Exact comparison.
    static bool MatchBodyWords(const QString& body, const QString& condition);
    // 検索SQL of the saved customer search of that number; "" when there is none.
    QString GetSearchSql(ldb::Database& mainDb, const QString& number);
    // Deletes the files the message's parts were decoded into.
    void SelectMailAttechmentDelete(const MimeMessage& message);
    // Deletes every row of the work table.
    void ClearDmyTable(ldb::Database& mailDb, const QString& workTable);
    // Adds the row of the work table's current row to the destination with 保存フォルダ
    // = folder (texts cut to half the column's size, "受信フォルダ\" when the folder
    // cannot be created: handed back).
    void DataUpData(ldb::Recordset& destination, ldb::Recordset& source, QString& folder);
    // Creates the folder below the mail folder when it is missing; "受信フォルダ\" when it
    // cannot be created, after the creation's error box (mayAsk) or with the error kept
    // for ShowFolderErrors (inside a transaction, where no box may open).
    QString EnsureMailFolder(const QString& folder, bool mayAsk);
    // The kept folder errors' boxes, once no transaction is open.
    void ShowFolderErrors();
    QList<int> m_folderErrors;

    // One automatic mail, kind 4 reply (template and signature numbers, -1 none) or 5
    // forward, from the receiving account to the address list, with the received
    // mail's attachments. A reply to automatic or list mail, or to the account itself,
    // MAILER-DAEMON or postmaster, is not sent (a DEBUG line says so); every reply
    // carries "Auto-Submitted: auto-replied". True when the server took the mail.
    // Errors are logged and raised again.
    bool MailReplyTransSend(qint16 kind, const QString& addressList, const MimeMessage& message, qint32 templateNo,
                            qint32 signNo);
    // Gives the sender the account and clients and attaches copies of the named parts,
    // written to AutoSendFolder().
    void PrepareAutoSend(cMailSend& sender, const MimeMessage& message);
    // Whether an automatic reply to the message must not go out (RFC 3834).
    bool SuppressAutoReply(const MimeMessage& message) const;
    // The pass's own folder of attachment copies: Temp\<user>\mailauto.<ProcessFiles::tag()>\.
    QString AutoSendFolder() const;
    // Removes the attachment copies and the folder; never fails.
    void ClearAutoSendFolder() noexcept;

private:
    QStringList m_autoSendFiles;
    // A rule's forward (kind 5) or reply (kind 4) waiting for its mail's batch to commit.
    struct QueuedAutoMail {
        QString goid;
        QString messageId;
        qint16 kind = 0;
        QString to;
        QByteArray raw; // the received mail, parsed again when it goes out
        qint32 templateNo = -1;
        qint32 signNo = -1;
    };
    QList<QueuedAutoMail> m_autoMails;

    // ---- Received mail intake and the POP3 receive run ----
    // (mMail_intake.cpp, mMail_receive.cpp)
public:
    // One receive run of the account over the POP3 client: log-in, the classification
    // by the ledger, every new message fetched into a download file and taken in, the
    // clean-up on the server by the keep settings (the ledger rows follow only after
    // the server has confirmed QUIT). -1 without POP3 server or login name, or when the
    // run failed (the "メール受信失敗" box unless automatic); 0 without new mail;
    // otherwise the handled count of the last pass (taken in, plus one per failed
    // message). A second pass follows when a fetched message had no Received field.
    qint16 MailReadEx(bool automatic, QWidget* owner);
    // Takes one message in: ledger row, work-table row and the filing; the result of
    // MailMoveFolder. k is the message's position within the pass (its download file),
    // folder a drop target (a full path below the mail folder) or "". A failure after
    // the ledger row turns that row into the error row and removes any stored row and
    // message file of the mail. Errors are logged and raised again.
    qint16 SaveDmyTable(ldb::Database& mainDb, ldb::Database& mailDb, const MimeMessage& message,
                        const QString& workTable, int k, const QString& folder);
    // True for junk: the sender address in 迷惑メールマスタ, or with StopHtml 1 a part
    // whose header fields hold "text/html;" and whose text is not blank.
    bool ConfirmTroubleMail(ldb::Database& mailDb, const QString& address, const MimeMessage& message);
    // The message's date text (GetMailDate, received date), or the local reception time
    // "yyyy/mm/dd (W) hh:nn:ss" when none can be formed from its fields.
    static QString GetReceptionDate(const MimeMessage& message);
    // Puts a copy of a message file into the mail folder and returns its path: fullPath,
    // the given path copied under its own name; else mail folder + name copied to
    // mail folder + "remake-" + name. No outside conversion runs here: the copy is the
    // message as it is. A copy that fails throws (VbError of SafeFile::copy).
    QString RemakeMessage(const QString& fileName, bool fullPath);
    // The pass's own folder of download files: Temp\<user>\mailrecv.<process tag>\ (ProcessFolders).
    QString DownloadFolder() const;
    // The download file of position k of the work table's pass.
    QString DownloadFile(const QString& workTable, int k) const;

private:
    // The per-message loop over the new list from position `position`; false when it
    // stopped at a failed message (position then names it; the mails before it are
    // committed). Groups of messages are fetched, then taken in by batches committed
    // before each yield to the event loop.
    bool MailInputProcess(ldb::Database& mainDb, ldb::Database& mailDb, const QStringList& newList,
                          const QString& workTable, qsizetype& position, qint32& handled, qint32 newCount,
                          QString& skipList, qint32& failed);
    // Deletes the files of the pass's download folder and the folder; never fails.
    void DstAttechmentsDelete() noexcept;
    void setStatus(const QString& text, const QString& picture) {
        m_readState = text;
        m_statusPicture = picture;
    }
    bool m_retryNeeded = false;
    bool m_secondPass = false;
    // The receive batch the message loop has open (MailMoveFolder stages into it), or none.
    ReceiveBatch* m_batch = nullptr;
};
