// The Message-ID ledger of the receiver object: identifiers of received messages, the
// classification of a server's messages into new, due and kept ones, the error rows
// of failed messages and their clearing.
#include "mail/mMail_ledger.h"

#include <QCoreApplication>
#include <QFile>

#include "core/log/cLogger2.h"
#include "core/os/mGuid.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "mail/cMailData.h"
#include "mail/cMailProperty.h"
#include "mail/cMailRead.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/mail/MimeMessage.h"
#include "platform/mail/Pop3Client.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/text/VbString.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

namespace {

// Puts the shared prefix and the procedure name in front; detail is joined on as it stands, so
// callers bring their own leading blank.
QString logLine(const char* procedure, const QString& detail = {}) {
    return mShellKt::GetLogPrefix() + QStringLiteral(" - cMailRead.") + QLatin1String(procedure) + detail;
}

// The store number is part of the table name, so each store has a ledger of its own. An identifier
// cannot be bound as a parameter, which is why the joined name goes through bracketName into the
// SQL text.
QString ledgerTable(const QString& storeNumber) {
    return ldb::sqltext::bracketName(QStringLiteral("メッセージIDマスタ") + storeNumber);
}

// Rows here are written by RecordAutoMail and looked up by AutoMailSent; the two clearing methods
// below remove them together with ledger rows.
QString autoMailTable(const QString& storeNumber) {
    return ldb::sqltext::bracketName(QStringLiteral("自動送信マスタ") + storeNumber);
}

// The rows of an identifier by the look-up rule: this account's only with mode 1.
QString lookupCondition(QVariantList& params, const QString& messageId, qint16 acountNo) {
    // Values are appended in the order of the question marks in the returned text, so a caller
    // whose SQL has earlier placeholders must have filled params for those first.
    params << messageId;
    // In any other mode the identifier alone decides: a message that one account has taken in then
    // counts as received for every account sharing the store's ledger.
    if (gErrMailDeleteMode == 1) {
        params << acountNo;
        return QStringLiteral(" WHERE メッセージID=? AND アカウントID=?");
    }
    return QStringLiteral(" WHERE メッセージID=?");
}

// The date part (before the first blank) and the time part (after the last blank) of
// a date text; both empty for a blank text.
void splitDate(const QString& dateText, QString& date, QString& time) {
    // Outer blanks are removed first, otherwise a leading one would be taken for the separator and
    // leave the date empty. Several blanks between the parts do not matter, since the date ends at
    // the first and the time begins after the last.
    const QString trimmed = VbString::Trim(dateText);
    date.clear();
    time.clear();
    if (trimmed.isEmpty())
        return;
    const qsizetype first = trimmed.indexOf(u' ');
    date = first < 0 ? trimmed : trimmed.left(first);
    time = trimmed.mid(trimmed.lastIndexOf(u' ') + 1);
}

// Runs the body and hands its result through. An AppError is logged under the procedure's name and
// thrown on, so the caller still has to deal with it; other exception types pass through without a
// log line.
template <class F>
auto logged(const char* procedure, F&& f) {
    try {
        return f();
    } catch (const AppError& e) {
        Logger().WarnOut(logLine(procedure), e.number(), e.description(), e.source());
        throw;
    }
}

} // namespace

// The identifier is the header value without angle brackets and without what RemoveUnsafeChars
// takes out: "<a1@host>" is reduced to "a1@host" before that last step. Classification and
// DeleteMessageID both obtain it here, so they compare the same form; changing the cleaning would
// make rows already stored under the old form look unknown. An empty result means the message has
// no usable identifier, and callers must test for it.
QString cMailRead::GetMessageID(const MimeMessage& message) {
    Logger().DebugOut(logLine("GetMessageID"));
    return logged("GetMessageID", [&] {
        const QString field = message.headerValue("Message-ID");
        QString id = field;
        id.remove(u'<');
        id.remove(u'>');
        id = RemoveUnsafeChars(id);
        // The message's date text (received date; the reception time when none can be formed).
        Logger().DebugOut(logLine("GetMessageID", QStringLiteral(" MessageID:") + field + QStringLiteral(" MessageID(sql):") +
                                                      id + QStringLiteral(" From:") + message.from() +
                                                      QStringLiteral(" Subject:") + message.subject() +
                                                      QStringLiteral(" Date:") + GetReceptionDate(message)));
        return id;
    });
}

// Compares whole entries, not substrings: 2 is not found in "12,20". Entries are not trimmed, so
// the list must have the blank-free form that AppendToList builds. An empty list gives one empty
// entry, which equals no number.
bool cMailRead::IsInList(const QString& list, int number) {
    const QString item = QString::number(number);
    for (QStringView entry : QStringView(list).split(u','))
        if (entry == item)
            return true;
    return false;
}

// The message's date text, "" when none can be formed (GetMailDate logs why).
static QString formedDate(const MimeMessage& message) {
    // Only a text with a blank, that is with both a date and a time part, counts as formed. An
    // AppError becomes the same empty result, so callers have a single test for "undated".
    try {
        const QString text = VbString::Trim(cMailRead::GetMailDate(message, false));
        return text.contains(u' ') ? text : QString();
    } catch (const AppError&) {
        return {};
    }
}

// The comma goes in only before a further number: 3 and then 5 turn an empty list into "3" and
// then "3,5". Duplicates are not checked.
void cMailRead::AppendToList(QString& list, int number) {
    if (!list.isEmpty())
        list += u',';
    list += QString::number(number);
}

// Fetches the server's messages through the open POP3 session and leaves the sorting to
// ClassifyServerMessages. Returned are the numbers of the new messages; deleteList and skipList
// are extended, not cleared, so the caller decides what they hold beforehand.
QString cMailRead::ConfirmBeforeSaveMailEx(ldb::Database& mailDb, QString& deleteList, qint16 acountNo,
                                           QString& skipList) {
    const char* const procedure = "ConfirmBeforeSaveMailEx";
    const int count = logged(procedure, [&] {
        Logger().DebugOut(logLine(procedure));
        // Number 91 is Visual Basic's error for an object that is not set. Being thrown inside
        // logged, it also reaches the log.
        if (!m_pop)
            throw VbError(91, VbError::describe(91), QStringLiteral("cMailRead.ConfirmBeforeSaveMailEx"));
        const int n = m_pop->messageCount();
        Logger().DebugOut(logLine(procedure, QStringLiteral(" 受信カウント:") + QString::number(n)));
        // With an empty mailbox nothing is retrieved, and the loop in the classification does not
        // run either.
        if (n > 0)
            m_pop->retrieveList(m_messageContents);
        return n;
    });
    // The classification logs its own errors.
    return ClassifyServerMessages(
        mailDb, count, [this](int n) -> const MimeMessage& { return m_pop->message(n); }, deleteList, acountNo,
        skipList, true);
}

// Sorts messages 1 to count using only the accessor passed in, so it needs no POP3 session itself.
// A message lands in at most one list: the returned one (new), deleteList (keep time over) or
// skipList. A known message that is neither due nor to be skipped appears in none of them. With
// openingLogged false it writes the two opening log lines that ConfirmBeforeSaveMailEx has
// otherwise already written.
QString cMailRead::ClassifyServerMessages(ldb::Database& mailDb, int count,
                                          const std::function<const MimeMessage&(int)>& message, QString& deleteList,
                                          qint16 acountNo, QString& skipList, bool openingLogged) {
    const char* const procedure = "ConfirmBeforeSaveMailEx";
    return logged(procedure, [&] {
        if (!openingLogged) {
            Logger().DebugOut(logLine(procedure));
            Logger().DebugOut(logLine(procedure, QStringLiteral(" 受信カウント:") + QString::number(count)));
        }
        // No account means 0 days, which switches the deletion by age off for the whole run.
        const qint16 keepDays = m_account ? m_account->NonDeleteDate() : 0;
        const QString select = QStringLiteral("SELECT エラーフラグ FROM ") + ledgerTable(m_storeNumber);
        QString newList;
        // Message numbers start at 1, and the same numbers go into the lists, so they are valid
        // only for the message set that the accessor serves.
        for (int n = 1; n <= count; ++n) {
            const MimeMessage& m = message(n);
            Logger().DebugOut(QStringLiteral("------>"));
            Logger().DebugOut(logLine(procedure, QStringLiteral(" From:") + m.from() + QStringLiteral(" Subject:") +
                                                     m.subject()));
            // Lets pending events run between messages so that the window stays responsive during
            // a long list. Other handlers can therefore run in the middle of this loop.
            QCoreApplication::processEvents();
            const QString id = GetMessageID(m);
            if (!id.isEmpty()) {
                Logger().DebugOut(logLine(procedure, QStringLiteral(" メッセージID取得成功")));
                QVariantList params;
                // The call fills params as well as returning the text, so it stands in a statement
                // of its own ahead of the query.
                const QString where = lookupCondition(params, id, acountNo);
                ldb::Recordset rs = mailDb.openRecordset(select + where, ldb::RecordsetKind::Snapshot, 0, params);
                const bool found = !rs.eof();
                // The field may be read only when a row exists, hence the test of found first; it
                // must also happen before the recordset is closed.
                const bool errorRow = found && rs.field(0).toBool();
                rs.close();
                if (!found) {
                    Logger().DebugOut(logLine(procedure, QStringLiteral(" 新しいメッセージ(メッセージID)")));
                    AppendToList(newList, n);
                } else {
                    Logger().DebugOut(logLine(procedure, QStringLiteral(" 受信済みメッセージ(メッセージID)")));
                    // Without a keep time a known message is listed only if its ledger row is an
                    // error row, and then as one to skip. With a keep time the error flag plays no
                    // part and the age alone decides: at 7 days, a known message 10 days old goes
                    // into deleteList, one 3 days old into no list.
                    if (keepDays < 1) {
                        if (errorRow)
                            AppendToList(skipList, n);
                    } else if (ConfirmDeleteServer(m)) {
                        Logger().DebugOut(logLine(procedure, QStringLiteral(" 保存期間が過ぎている(メッセージID)")));
                        AppendToList(deleteList, n);
                    }
                }
            } else {
                Logger().DebugOut(logLine(procedure, QStringLiteral(" メッセージID取得失敗")));
                // Without a date the stored-mail test rests on subject and sender alone,
                // which a new notice of the same sender shares. It only guards against
                // taking in again a mail kept on the server: an account that keeps no
                // copies fetches such a message. A match of an account that keeps copies
                // stays on the server (never due, never deleted), in the skip list too.
                const bool undated = formedDate(m).isEmpty();
                const bool keepsCopies = m_account && m_account->NonDelete();
                // For an undated message of an account that keeps no copies the test stops before
                // the query, and the message counts as new. All others without an identifier are
                // looked up among the stored mails.
                if ((!undated || keepsCopies) && ConfirmBeforeSaveMail(mailDb, m)) {
                    Logger().DebugOut(logLine(procedure, QStringLiteral(" 受信済みメッセージ(送信日時)")));
                    if (undated)
                        AppendToList(skipList, n);
                } else {
                    Logger().DebugOut(logLine(procedure, QStringLiteral(" 新しいメッセージ(送信日時)")));
                    AppendToList(newList, n);
                }
            }
            Logger().DebugOut(QStringLiteral("<------"));
        }
        return newList;
    });
}

// Decides whether the keep time of a message is over. Anything that leaves the age unknown answers
// false, so in doubt the mail stays on the server.
bool cMailRead::ConfirmDeleteServer(const MimeMessage& message) {
    Logger().DebugOut(logLine("ConfirmDeleteServer"));
    return logged("ConfirmDeleteServer", [&] {
        // Without a date the age is unknown: the message is not due.
        const QString text = formedDate(message);
        if (text.isEmpty())
            return false;
        const qsizetype blank = text.indexOf(u' ');
        // Only the part before the blank is parsed, and it must have exactly this pattern; any
        // other form gives an invalid date and thus "not due".
        const QDate date = QDate::fromString(blank < 0 ? text : text.left(blank), QStringLiteral("yyyy/MM/dd"));
        if (!date.isValid())
            return false;
        const qint16 keepDays = m_account ? m_account->NonDeleteDate() : 0;
        // The limit itself counts as due: with keepDays 7 a message from seven days ago is due,
        // one from six days ago is not. A date in the future gives a negative difference and is
        // never due.
        return keepDays > 0 && date.daysTo(Clock::today()) >= keepDays;
    });
}

// Stands in for the ledger when a message has no identifier: it looks for a stored mail with the
// same date, time, subject and sender address. The conditions are added piece by piece, and each
// value must be appended to params at the same point as its question mark.
bool cMailRead::ConfirmBeforeSaveMail(ldb::Database& mailDb, const MimeMessage& message) {
    Logger().DebugOut(logLine("ConfirmBeforeSaveMail"));
    return logged("ConfirmBeforeSaveMail", [&] {
        QString date;
        QString time;
        // A message without a date was stored with its reception time: it is known
        // by subject and sender only.
        const QString dateText = formedDate(message);
        splitDate(dateText, date, time);
        QString name;
        QString address;
        GetReplaceEmail(message.from(), name, address);
        // The stored subjects can only match if this one has gone through the same clean-up, so
        // the raw header text is not used.
        const QString subject = StoredSubject(message);

        QString sql = QStringLiteral("SELECT GOID FROM ") +
                      ldb::sqltext::bracketName(QStringLiteral("メールフォルダ") + m_storeNumber) +
                      QStringLiteral(" WHERE ");
        QVariantList params;
        if (!dateText.isEmpty()) {
            sql += QStringLiteral("受信日=? AND 受信時間=? AND ");
            params << date << time;
        }
        // A subject with '|' or an apostrophe is not compared: the ledger has always
        // judged such mails by date, time and sender alone.
        if (dateText.isEmpty() || mShellKt::ReplaceQuoteChars(subject, QStringLiteral("*")) == subject) {
            // For an undated message the subject is compared whatever characters it has, since the
            // sender's address would otherwise be the only condition left and match any mail from
            // that sender.
            sql += QStringLiteral("件名=? AND ");
            params << subject;
        }
        // Rows with フラグ 3 belong to the sent group in the mail list, so they do not count as a
        // received copy.
        sql += QStringLiteral("アドレス=? AND フラグ<>3");
        params << address;
        ldb::Recordset rs = mailDb.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
        const bool found = !rs.eof();
        rs.close();
        return found;
    });
}

// Removes CR LF pairs, tabs and NUL characters without putting a blank in their place: a subject
// folded as "Order", CR LF, tab, "12" becomes "Order12". ConfirmBeforeSaveMail compares this form
// with the 件名 column.
QString cMailRead::StoredSubject(const MimeMessage& message) {
    QString subject = message.subject();
    subject.remove(QStringLiteral("\r\n"));
    subject.remove(u'\t');
    subject.remove(QChar(0));
    return subject;
}

// The look-up is by identifier, account and kind together, whatever gErrMailDeleteMode says, so
// one account's automatic mail does not hold back another's. Without an identifier the answer is
// false, matching RecordAutoMail, which stores nothing in that case.
bool cMailRead::AutoMailSent(ldb::Database& mailDb, const QString& messageId, qint16 kind) {
    if (messageId.isEmpty())
        return false;
    ldb::Recordset rs = mailDb.openRecordset(QStringLiteral("SELECT 種類 FROM ") + autoMailTable(m_storeNumber) +
                                                 QStringLiteral(" WHERE メッセージID=? AND アカウントID=? AND 種類=?"),
                                             ldb::RecordsetKind::Snapshot, 0,
                                             {messageId, m_account ? m_account->AcountNo() : 0, kind});
    const bool sent = !rs.eof();
    rs.close();
    if (sent)
        Logger().DebugOut(logLine("AutoMailSent", QStringLiteral(" 送信済み(自動送信マスタ) 種類:") +
                                                      QString::number(kind) + QStringLiteral(" MessageID:") + messageId));
    return sent;
}

void cMailRead::RecordAutoMail(ldb::Database& mailDb, const QString& messageId, qint16 kind, const QString& to) {
    if (messageId.isEmpty())
        return;
    // Date and time come from one reading of the clock, so they cannot fall on different sides of
    // midnight.
    const QDateTime now = Clock::now();
    mailDb.execute(QStringLiteral("INSERT INTO ") + autoMailTable(m_storeNumber) +
                       QStringLiteral(" (メッセージID, アカウントID, 種類, 送信先, 送信日, 送信時間) VALUES (?,?,?,?,?,?)"),
                   {messageId, m_account ? m_account->AcountNo() : 0, kind, to,
                    now.toString(QStringLiteral("yyyy/MM/dd")), now.toString(QStringLiteral("HH:mm:ss"))});
}

// Records a failed message as an error row. It is noexcept and swallows every exception, so a
// failure here cannot disturb the handling of the error being recorded; the caller does not learn
// whether a row was written.
void cMailRead::MakeLog(ldb::Database& mailDb, const QString& messageId, const QString& dateText, qint32 /*number*/,
                        const QString& senderName, const QString& senderAddress, const QString& errorText) noexcept {
    try {
        Logger().DebugOut(logLine("MakeLog"));
        QString date;
        QString time;
        splitDate(dateText, date, time);
        if (messageId.isEmpty())
            return;
        const qint16 acountNo = m_account ? m_account->AcountNo() : 0;
        QVariantList params;
        const QString where = lookupCondition(params, messageId, acountNo);
        ldb::Recordset rs = mailDb.openRecordset(QStringLiteral("SELECT エラーフラグ FROM ") +
                                                     ledgerTable(m_storeNumber) + where,
                                                 ldb::RecordsetKind::Snapshot, 0, params);
        const bool found = !rs.eof();
        rs.close();
        // An existing row is left as it is: the first error text is kept on repeated failures, and
        // a row without the error flag is not turned into an error row.
        if (found)
            return;
        mailDb.execute(QStringLiteral("INSERT INTO ") + ledgerTable(m_storeNumber) +
                           QStringLiteral(" (メッセージID, アカウントID, GOID, 受信日, 受信時間, 差出人, 差出人アドレス, "
                                          "エラーフラグ, エラー詳細) VALUES (?,?,?,?,?,?,?,True,?)"),
                       {messageId, acountNo, mGuid::CreateGuidString(), date, time, senderName, senderAddress,
                        errorText});
    } catch (...) {
    }
}

// Forgets the account's successfully received messages while its error rows stay. Records of
// automatic mails go too, except for messages that can come in again; for those AutoMailSent must
// still answer true, or the automatic mail would go out twice.
void cMailRead::AllClearMessageIDTable(qint16 acountNo, const QStringList& keptIds) {
    Logger().DebugOut(logLine("AllClearMessageIDTable"));
    logged("AllClearMessageIDTable", [&] {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        try {
            db.execute(QStringLiteral("DELETE FROM ") + ledgerTable(m_storeNumber) +
                           QStringLiteral(" WHERE アカウントID=? AND エラーフラグ=False"),
                       {acountNo});
            // A message with an error row, or one left on the server, is taken in again.
            QString kept;
            // The account number comes first because its question mark precedes those of the NOT
            // IN list.
            QVariantList params{acountNo};
            for (const QString& id : keptIds) {
                if (id.isEmpty())
                    continue;
                // The first identifier opens the list and later ones extend it: "a", "" and "b"
                // give " AND メッセージID NOT IN (?,?)" with two values. If no identifier remains, the
                // clause is left out altogether, since an empty list in brackets is not something
                // to rely on in SQL.
                kept += kept.isEmpty() ? QStringLiteral(" AND メッセージID NOT IN (?") : QStringLiteral(",?");
                params << id;
            }
            if (!kept.isEmpty())
                kept += u')';
            // The subquery has no account condition, so an error row of any account in this store
            // protects the record of the same identifier.
            db.execute(QStringLiteral("DELETE FROM ") + autoMailTable(m_storeNumber) +
                           QStringLiteral(
                               " WHERE アカウントID=? AND メッセージID NOT IN (SELECT メッセージID FROM ") +
                           ledgerTable(m_storeNumber) + QStringLiteral(" WHERE エラーフラグ=True)") + kept,
                       params);
        } catch (...) {
            mShellKt::CloseObjects(db);
            throw;
        }
        mShellKt::CloseObjects(db);
    });
}

// Takes message numbers as ClassifyServerMessages lists them, turns each back into its identifier
// and removes the rows. The POP3 session must still hold the same messages, because the numbers
// mean nothing outside it.
void cMailRead::DeleteMessageID(const QString& list) {
    Logger().DebugOut(logLine("DeleteMessageID"));
    logged("DeleteMessageID", [&] {
        if (!m_pop)
            throw VbError(91, VbError::describe(91), QStringLiteral("cMailRead.DeleteMessageID"));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        try {
            // With a ledger per account one account's keep time must not make another
            // account fetch the same mail again.
            const qint16 acountNo = m_account ? m_account->AcountNo() : 0;
            const QString del = QStringLiteral("DELETE FROM ") + ledgerTable(m_storeNumber);
            // Empty and non-numeric entries are passed over: "3,,x,5" handles messages 3 and 5.
            for (QStringView item : QStringView(list).split(u',', Qt::SkipEmptyParts)) {
                bool ok = false;
                const int n = item.trimmed().toInt(&ok);
                if (!ok)
                    continue;
                const QString id = GetMessageID(m_pop->message(n));
                if (id.isEmpty())
                    continue;
                QVariantList params;
                db.execute(del + lookupCondition(params, id, acountNo), params);
                // Automatic mail records are removed for this account alone, even when the
                // statement above removed the identifier for all accounts.
                db.execute(QStringLiteral("DELETE FROM ") + autoMailTable(m_storeNumber) +
                               QStringLiteral(" WHERE メッセージID=? AND アカウントID=?"),
                           {id, acountNo});
            }
        } catch (...) {
            mShellKt::CloseObjects(db);
            throw;
        }
        mShellKt::CloseObjects(db);
    });
}

namespace mMail {

namespace {

// Asks StoreTables for the name, as these functions run without a receiver object and so have no
// m_storeNumber.
QString errorTable() {
    return ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メッセージIDマスタ")));
}

} // namespace

bool WriteDeleteErrMailLog(ldb::Database& mailDb, bool& written) {
    written = false;
    try {
        // The read has no account condition, and neither has the delete in DeleteErrMailID; both
        // must keep the same WHERE text, or rows would vanish that were not logged.
        ldb::Recordset rs = mailDb.openRecordset(QStringLiteral("SELECT * FROM ") + errorTable() +
                                                     QStringLiteral(" WHERE エラーフラグ=True"),
                                                 ldb::RecordsetKind::Snapshot);
        if (rs.eof()) {
            rs.close();
            return true;
        }
        const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
        const QString crlf = QStringLiteral("\r\n");
        QString block = stamp + QStringLiteral("-----[LogWriteStart]") + crlf +
                        QStringLiteral("|メッセージID|アカウントID|GOID|受信日|受信時間|差出人アドレス|エラー詳細|") + crlf;
        // Must keep the order and number of the names in the heading line above, as the values are
        // written in this sequence.
        static const char16_t* const columns[] = {u"メッセージID", u"アカウントID",   u"GOID",      u"受信日",
                                                  u"受信時間",     u"差出人アドレス", u"エラー詳細"};
        for (; !rs.eof(); rs.moveNext()) {
            QString line = QStringLiteral("|");
            for (const char16_t* c : columns)
                line += rs.field(QStringView(c)).text() + u'|';
            block += line + crlf;
        }
        rs.close();
        block += stamp + QStringLiteral("-----[LogWriteEnd]") + crlf;

        QFile file(AppEnv::appPath(Clock::today().toString(QStringLiteral("yyyyMM")) +
                                   QStringLiteral("_DeleteErrMailLog.txt")));
        // The whole block is converted first and written in one call, so the number of bytes
        // written can be checked against its length. The file is opened without text mode, which
        // leaves the CR LF pairs as they are.
        const QByteArray bytes = TextCodec::toCp932(block);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size() ||
            !file.flush())
            throw VbError::fromFile(file, QStringLiteral("mMail.WriteDeleteErrMailLog"));
        file.close();
        // Set only after the flush succeeded; the caller deletes rows on the strength of this
        // flag.
        written = true;
        return true;
    } catch (const AppError& e) {
        Logger().WarnOut(mShellKt::GetLogPrefix() + QStringLiteral(" - mMail.WriteDeleteErrMailLog"), e.number(),
                         e.description(), e.source());
        return false;
    }
}

// Logs, then deletes, then commits. The file is not part of the transaction: if the delete fails
// after the write, the block is already in the log while the rows are still there, so a later
// clearing logs them again rather than losing them.
bool DeleteErrMailID() {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db, true);
        // One transaction, so that no error row written meanwhile is deleted unlogged.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        bool written = false;
        if (!WriteDeleteErrMailLog(db, written)) {
            // The transaction object is still alive here, so it is ended by hand before its
            // database is closed. In the catch branch it has already been destroyed, since it was
            // declared inside the try block.
            tx.rollback();
            mShellKt::CloseObjects(db);
            return false;
        }
        if (written)
            db.execute(QStringLiteral("DELETE FROM ") + errorTable() + QStringLiteral(" WHERE エラーフラグ=True"));
        tx.commit();
    } catch (const AppError& e) {
        Logger().WarnOut(mShellKt::GetLogPrefix() + QStringLiteral(" - mMail.DeleteErrMailID"), e.number(),
                         e.description(), e.source());
        mShellKt::CloseObjects(db);
        return false;
    }
    mShellKt::CloseObjects(db);
    return true;
}

} // namespace mMail
