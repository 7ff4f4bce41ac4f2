#include "mail/eachsender/cEachSender.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QXmlStreamReader>

#include <atomic>
#include <memory>

#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "mail/cEachSenderChecker.h"
#include "mail/cMailData.h"
#include "mail/cMailSend.h"
#include "mail/cSenderChecker.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/MailError.h"
#include "platform/mail/SmtpClient.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"

namespace {

QString lockText(const QString& user) {
    return Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral("\r\n") + user + QStringLiteral("\r\n");
}

// The number of the last error box a send showed ("ErrNumber：n"), 0 when none.
int lastErrorNumber(const QString& prompt) {
    const int at = int(prompt.indexOf(QStringLiteral("ErrNumber：")));
    if (at < 0)
        return 0;
    QString digits;
    for (int i = at + 10; i < prompt.size() && prompt[i].isDigit(); ++i)
        digits += prompt[i];
    return digits.toInt();
}

QString& lastPrompt() {
    static QString prompt;
    return prompt;
}

} // namespace

int cEachSender::LogBox(const QString& prompt) {
    lastPrompt() = prompt;
    Logger().WarnOut(QStringLiteral("q5_eachsender: ") + QString(prompt).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    return MsgBox::vbOK;
}

bool cEachSender::ParseJob(const QByteArray& bytes, Job& job) {
    // The reader takes the decoded text; the declaration's encoding is then not read.
    QXmlStreamReader xml(TextCodec::fromCp932(bytes));
    job = {};
    bool root = false;
    QString record;
    Customer customer;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = xml.name().toString();
            if (!root) {
                if (name != QLatin1String("SendMailList"))
                    return false;
                root = true;
            } else if (record.isEmpty()) {
                record = name;
                customer = {};
            } else {
                const QString value = xml.readElementText();
                if (record == QLatin1String("MailInfo")) {
                    job.MailInfo.insert(name, value);
                } else if (record == QLatin1String("CustMailList")) {
                    const std::pair<const char*, QString*> fields[] = {
                        {"Address", &customer.Address},       {"CustNo", &customer.CustNo},
                        {"CustName", &customer.CustName},     {"PersonCharge", &customer.PersonCharge},
                        {"CustOffice", &customer.CustOffice}, {"CustSection", &customer.CustSection},
                        {"CustPost", &customer.CustPost}};
                    for (const auto& [key, target] : fields)
                        if (name == QLatin1String(key))
                            *target = value;
                }
            }
        } else if (token == QXmlStreamReader::EndElement && !record.isEmpty() && xml.name() == record) {
            if (record == QLatin1String("CustMailList"))
                job.Customers << customer;
            record.clear();
        }
    }
    return root && !xml.hasError();
}

bool cEachSender::TakeLock() {
    cEachSenderChecker checker;
    checker.setUserName(m_user);
    const QString path = cSenderChecker::eachSenderLockPath();
    if (checker.FileExists()) {
        if (checker.FileArraival())
            return false;
        QFile::remove(path); // left behind by a run that ended abnormally
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    const QByteArray bytes = TextCodec::toCp932(lockText(m_user));
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    f.setPermissions(f.permissions() | QFile::ReadGroup | QFile::WriteGroup);
    m_locked = ok;
    if (!ok)
        QFile::remove(path);
    return ok;
}

void cEachSender::RefreshLock() {
    if (!m_locked)
        return;
    QFile f(cSenderChecker::eachSenderLockPath());
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(TextCodec::toCp932(lockText(m_user)));
}

void cEachSender::ReleaseLock() {
    if (m_locked)
        QFile::remove(cSenderChecker::eachSenderLockPath());
    m_locked = false;
}

int cEachSender::Run(const Replace& replace) {
    int sent = 0;
    for (const char* kind : {"PCSendMailList.xml", "MobileSendMailList.xml"}) {
        const QString path = AppEnv::nativePath(AppFolder() + m_user + QString::fromLatin1(kind));
        QFile file(path);
        if (!file.exists())
            continue;
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        file.close();
        // The job holds the account's passwords: it goes as soon as it is read.
        QFile::remove(path);
        Job job;
        if (!ParseJob(bytes, job)) {
            Logger().WarnOut(QStringLiteral("q5_eachsender: 送信リストを読めません。") + path);
            continue;
        }
        if (!SendJob(job, replace, sent))
            break;
    }
    return sent;
}

bool cEachSender::SendJob(const Job& job, const Replace& replace, int& sent) {
    const auto info = [&job](const char* key) { return job.MailInfo.value(QString::fromLatin1(key)); };
    auto account = std::make_shared<cMailData>();
    bool numberOk = false;
    const qint16 accountNo = qint16(info("MailAccountId").toInt(&numberOk));
    if (numberOk) {
        // The stored account gives its time-out and what it knows of TLS.
        try {
            account->GetMailInfo(accountNo);
        } catch (const AppError& e) {
            Logger().WarnOut(QStringLiteral("q5_eachsender: GetMailInfo"), e.number(), e.description(), e.source());
        }
    }
    account->setAcountNo(accountNo);
    account->setUser(info("MailUser"));
    account->setEmail(info("MailEmail"));
    account->setAcount(info("MailAccount"));
    account->setPassword(info("MailPassword"));
    account->setSmtp(info("MailSmtp"));
    account->setSMTPPortNo(info("MailSmtpPortNo"));
    account->setPop3(info("MailPop3"));
    account->setPOP3PortNo(info("MailPop3PortNo"));
    account->setSMTP_Attestation(qint16(info("MailSmtpAttestation").toInt()));
    account->setSMTP_Attestation_Acount(info("MailSmtpAttestationAccount"));
    account->setSMTP_Attestation_PassWord(info("MailSmtpAttestationPassword"));
    QStringList attachments;
    for (const QString& part : info("Attachements").split(QStringLiteral("<>")))
        if (!part.isEmpty())
            attachments << part;

    SmtpClient smtp;
    cMailSend send;
    send.SetClsMail(account);
    send.SetSMTP(&smtp);
    send.KeltoMailerOnly = true;
    send.SetDeferredSentCopies(true);
    // The rows and sent copies of the sent mails are made durable in batches: every half
    // second the copies are synced, then the rows recording them are committed, so a
    // long job does not wait on the disk for every mail.
    ldb::Database store;
    mShellKt::OpenMainDatabase(store, true);
    auto batch = std::make_unique<ldb::Transaction>(store);
    QElapsedTimer batchAge;
    batchAge.start();
    const auto commitBatch = [&](bool again) {
        bool synced = false;
        {
            const ldb::WritesHeld held(store);  // what runs while the disk is waited for writes nothing into the batch
            synced = send.SyncSentCopies();
        }
        if (!synced)
            Logger().WarnOut(QStringLiteral("q5_eachsender: 送信済みメールの控えをディスクに書き込めません。"));
        try {
            batch->commit();
        } catch (const AppError& e) {
            Logger().WarnOut(QStringLiteral("q5_eachsender: 送信履歴を保存できません。"), e.number(), e.description(), e.source());
        }
        batch.reset();
        if (again)
            batch = std::make_unique<ldb::Transaction>(store);
        batchAge.restart();
    };
    for (const Customer& c : job.Customers) {
        send.EraseAttachments();
        send.SendList = c.Address;
        send.Subject = replace ? replace(info("Subject"), c) : info("Subject");
        send.Body = replace ? replace(info("Body"), c) : info("Body");
        send.MailProperty = info("Priority") == QLatin1String("1") ? 1 : 3;
        send.OpenConfirmFlg = info("DispositionNotification") == QLatin1String("1") ? 1 : 0;
        for (const QString& a : attachments)
            send.AddAttachments(a);
        lastPrompt().clear();
        const bool ok = send.MailSendEx();
        if (ok) {
            ++sent;
            if (!c.CustNo.trimmed().isEmpty())
                m_mailed.insert(c.CustNo.trimmed());
            if (batchAge.elapsed() >= 500)
                commitBatch(true);
            if (StopRequested())
                break;
            continue;
        }
        // A refusal by the server (a recipient it does not take) ends this mail only.
        if (lastErrorNumber(lastPrompt()) == MailError::ServerReply) {
            Logger().WarnOut(QStringLiteral("q5_eachsender: 送信できませんでした。 宛先：") + c.Address);
            if (StopRequested())
                break;
            continue;
        }
        Logger().WarnOut(QStringLiteral("q5_eachsender: 送信を中止しました。 宛先：") + c.Address);
        commitBatch(false);
        store.close();
        return false;
    }
    commitBatch(false);
    store.close();
    return !StopRequested();
}

namespace {
std::atomic<bool> g_stopRequested{false};
} // namespace

void cEachSender::RequestStop() { g_stopRequested = true; }
bool cEachSender::StopRequested() { return g_stopRequested; }
