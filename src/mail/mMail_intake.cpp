// The intake of one received message by the receiver object: who it is from (a mail
// without Received field may be one of the user's own sent mails), its GOID, its
// Message-ID in the ledger, its date, importance, attachment count, the customer or
// agent of its address and whether it is junk; the one row of the work table then
// goes to the filing.
//
// Addresses, identifiers and texts of the message reach SQL only as bound values.
// A failure after the ledger row turns that row into the error row of the message
// (so it stays on the server and is not taken for received) and removes whatever of
// the mail was stored.
#include <QFile>
#include <QFileInfo>

#include "core/config/MailTraceSwitch.h"
#include "core/log/cLogger2.h"
#include "core/os/mGuid.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/ReceiveBatch.h"
#include "mail/cMailData.h"
#include "mail/cMailRead.h"
#include "mail/mMail_address.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

namespace {

QString logLine(const char* procedure, const QString& detail = {}) {
    return mShellKt::GetLogPrefix() + QStringLiteral(" - cMailRead.") + QLatin1String(procedure) + detail;
}

QString weekday(const QDate& date) {
    static const char16_t* const names[] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};
    return QString::fromUtf16(names[date.dayOfWeek() - 1]);
}

// The importance of the priority lines: 3, then the last recognised value.
qint16 priorityOf(const MimeMessage& message) {
    qint16 priority = 3;
    for (int i = 1; i <= message.headerCount(); ++i) {
        const QString line = message.headerField(i);
        if (!line.contains(QStringLiteral("X-Priority:")) &&
            !line.contains(QStringLiteral("X-MSMail-Priority:")))
            continue;
        const QString value = VbString::Trim(line.section(u':', 1, 1));
        if (value == u"1" || value == u"High" || value == u"1 (Highest)")
            priority = 1;
        else if (value == u"3" || value == u"Normal")
            priority = 3;
        else if (value == u"5" || value == u"Low")
            priority = 5;
    }
    return priority;
}

// The sent-mail question for a message without Received field; true for Yes.
bool askSentMail(const MimeMessage& message) {
    const QString crlf = QStringLiteral("\r\n");
    const QString prompt = QStringLiteral("件名：") + message.headerValue("Subject") + crlf + crlf +
                           QStringLiteral("上記のメールを 『送信メール』 として判断しました。") + crlf +
                           crlf + QStringLiteral("送信メールとして判断し取込します。") + crlf +
                           QStringLiteral("受信メールとして取込する場合は「いいえ」を選択してください。");
    return MsgBox::show(prompt, MsgBox::vbYesNo | MsgBox::vbInformation, QStringLiteral("メール判断")) ==
           MsgBox::vbYes;
}

} // namespace

QString cMailRead::GetReceptionDate(const MimeMessage& message) {
    QString text;
    try {
        text = VbString::Trim(GetMailDate(message, false));
    } catch (const AppError&) {
        text.clear(); // logged by GetMailDate
    }
    // A date and a time need a blank between them; anything less is no date.
    if (!text.contains(u' ')) {
        const QDateTime now = Clock::now();
        text = now.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" (") + weekday(now.date()) +
               QStringLiteral(") ") + now.toString(QStringLiteral("HH:mm:ss"));
    }
    return text;
}

bool cMailRead::ConfirmTroubleMail(ldb::Database& mailDb, const QString& address,
                                   const MimeMessage& message) {
    Logger().DebugOut(logLine("ConfirmTroubleMail"));
    try {
        ldb::Recordset rs =
            mailDb.openRecordset(QStringLiteral("SELECT * FROM 迷惑メールマスタ WHERE アドレス=?"),
                                 ldb::RecordsetKind::Snapshot, 0, {address});
        const bool listed = !rs.eof();
        rs.close();
        if (listed)
            return true;
        if (m_stopHtml != 1)
            return false;
        for (const MimePart& part : message.parts())
            if (part.headerFields().toLower().contains(QStringLiteral("text/html;")) &&
                !VbString::Trim(part.text()).isEmpty())
                return true;
        return false;
    } catch (const AppError& e) {
        Logger().WarnOut(logLine("ConfirmTroubleMail"), e.number(), e.description(), e.source());
        throw;
    }
}

qint16 cMailRead::SaveDmyTable(ldb::Database& mainDb, ldb::Database& mailDb, const MimeMessage& message,
                               const QString& workTable, int k, const QString& folder) {
    const char* const procedure = "SaveDmyTable";
    Logger().DebugOut(QStringLiteral("--------->"));
    Logger().DebugOut(logLine(procedure));
    const QString ledger = ldb::sqltext::bracketName(QStringLiteral("メッセージIDマスタ") + m_storeNumber);
    QString goid;
    bool ledgerWritten = false;
    try {
        // Sender: a mail without Received field may be one the user sent.
        QString person = message.from();
        bool sentMail = false;
        if (message.headerValue("Received").isEmpty()) {
            const QString download = DownloadFile(workTable, k);
            if (KtMain::MailTrace == 1 && QFileInfo::exists(AppEnv::nativePath(download))) {
                const QString copy = AppEnv::appPath(QStringLiteral("Temp\\MsgLog\\tmp\\") + workTable +
                                                     QString::number(k) + QStringLiteral(".tmp"));
                QFile::remove(copy);
                if (QFile::copy(AppEnv::nativePath(download), copy)) // shared by the installation's users
                    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                    QFile::WriteGroup);
            }
            const QStringList to = message.to();
            if (askSentMail(message) && !to.isEmpty()) {
                sentMail = true;
                person = to.first();
            }
        }
        QString name;
        QString address;
        GetReplaceEmail(person, name, address);

        goid = mGuid::CreateGuidString();
        const QString messageId = GetMessageID(message);
        QString date;
        QString time;
        {
            const QString text = GetReceptionDate(message);
            date = text.left(text.indexOf(u' '));
            time = text.mid(text.lastIndexOf(u' ') + 1);
        }
        Logger().DebugOut(logLine(procedure, QStringLiteral(" MessageID:") + messageId +
                                                 QStringLiteral(" Date:") + date + QStringLiteral(" From:") +
                                                 message.from() + QStringLiteral(" Subject:") +
                                                 message.subject()));
        const qint16 acountNo = m_account ? m_account->AcountNo() : 0;
        // The ledger row and the work row are written together (one commit).
        ldb::Transaction rows(mailDb);
        if (!messageId.isEmpty()) {
            Logger().DebugOut(logLine(procedure, QStringLiteral(" メッセージID書き込み")));
            mailDb.execute(
                QStringLiteral("INSERT INTO ") + ledger +
                    QStringLiteral(
                        " (メッセージID, アカウントID, GOID, 受信日, 受信時間, 差出人, "
                        "差出人アドレス, エラーフラグ, エラー詳細) VALUES (?,?,?,?,?,?,?,False,'')"),
                {messageId, acountNo, goid, date, time, name, address});
        }

        const bool junk = ConfirmTroubleMail(mailDb, address, message);
        Logger().DebugOut(logLine(procedure, QStringLiteral(" メール書き込み 迷惑フラグ:") +
                                                 (junk ? QStringLiteral("True") : QStringLiteral("False"))));

        const QString subject = StoredSubject(message);

        QString columns =
            QStringLiteral("GOID, フラグ, 受信日, 受信時間, 件名, 差出人, アドレス, 分類, 担当ID, "
                           "アカウントID, 重要度, 添付ファイル数");
        qint16 kind = 0;
        qint32 number = -1;
        if (!VbString::Trim(address).isEmpty()) {
            number = mMail::GetCustNoByAddress(mainDb, address);
            if (number >= 0) {
                kind = 1;
                Logger().DebugOut(logLine(procedure, QStringLiteral(" 顧客番号:") + QString::number(number)));
            } else {
                number = mMail::GetAgentNoByAddress(mainDb, address, QString());
                if (number >= 0) {
                    kind = 2;
                    Logger().DebugOut(
                        logLine(procedure, QStringLiteral(" 業者番号:") + QString::number(number)));
                }
            }
        }
        qint32 attachments = 0;
        for (const MimePart& part : message.parts()) {
            if (part.attachmentFileName().isEmpty())
                continue;
            ++attachments;
            Logger().DebugOut(
                logLine(procedure, QStringLiteral(" 添付ファイル名:") + part.attachmentFileName()));
        }
        Logger().DebugOut(
            logLine(procedure, QStringLiteral(" 添付ファイル数:") + QString::number(attachments)));

        QVariantList values{goid,     sentMail ? 3 : 0,    date,       time, subject, name, address, kind, 0,
                            acountNo, priorityOf(message), attachments};
        QString marks = QStringLiteral("?,?,?,?,?,?,?,?,?,?,?,?");
        if (kind != 0) {
            columns += QStringLiteral(", 顧客番号");
            marks += QStringLiteral(",?");
            values << number;
        }
        mailDb.execute(QStringLiteral("INSERT INTO ") + ldb::sqltext::bracketName(workTable) +
                           QStringLiteral(" (") + columns + QStringLiteral(") VALUES (") + marks + u')',
                       values);
        rows.commit();
        ledgerWritten = !messageId.isEmpty();

        const qint16 result = MailMoveFolder(mainDb, mailDb, workTable, message, goid, junk, folder);
        Logger().DebugOut(QStringLiteral("<---------"));
        return result;
    } catch (const AppError& e) {
        Logger().WarnOut(logLine(procedure), e.number(), e.description(), e.source());
        DropAutoMails(goid); // a mail that is not stored sends nothing
        if (ledgerWritten && m_batch)
            m_batch->forget(goid);
        if (ledgerWritten) {
            // The mail counts as failed: its ledger row becomes the error row, and no
            // stored row or message file of it stays.
            try {
                const QString mails =
                    ldb::sqltext::bracketName(QStringLiteral("メールフォルダ") + m_storeNumber);
                QStringList files;
                ldb::Recordset rs = mailDb.openRecordset(QStringLiteral("SELECT 保存フォルダ FROM ") + mails +
                                                             QStringLiteral(" WHERE GOID=?"),
                                                         ldb::RecordsetKind::Snapshot, 0, {goid});
                for (; !rs.eof(); rs.moveNext())
                    files << AppFolder() + m_mailFolder + rs.field(0).text() + goid + QStringLiteral(".eml");
                rs.close();
                ldb::Transaction tx(mailDb);
                mailDb.execute(QStringLiteral("UPDATE ") + ledger +
                                   QStringLiteral(" SET エラーフラグ=True, エラー詳細=? WHERE GOID=?"),
                               {QString::number(e.number()) + u':' + e.description(), goid});
                mailDb.execute(QStringLiteral("DELETE FROM ") + mails + QStringLiteral(" WHERE GOID=?"),
                               {goid});
                tx.commit();
                for (const QString& file : files)
                    QFile::remove(AppEnv::nativePath(file));
            } catch (const AppError& inner) {
                Logger().WarnOut(logLine(procedure), inner.number(), inner.description(), inner.source());
            }
        }
        throw;
    }
}
