/*
 * Sends one mail through an SMTP client that belongs to the caller, then records it in the store's
 * mail table and as an .eml copy. MailSendEx drives the path: input checks, SMTPDataGet, login,
 * send, database rows, sent copy, log-out. The client's message object is shared state between
 * these steps: SMTPDataGet fills it, and SaveMailSendHistory reads the recipients back from it, so
 * the build has to come first. The sent copy is written in place or, when copies are deferred, by
 * CopyWriter on its own thread, whose failures come back as numbers and are shown on the caller's
 * thread.
 */
#include "mail/cMailSend.h"

#include "core/log/cLogger2.h"
#include "core/os/mGuid.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_customers.h"
#include "core/syslib/SysLib_input.h"
#include "mail/cMailData.h"
#include "mail/cMailRead.h"
#include "mail/mMail_address.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/Pop3Client.h"
#include "platform/mail/SmtpClient.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "schedule/mSchedul.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace {

const QString kSource = QStringLiteral("cMailSend.MailSendEx");

QString logLine(const QString& procedure) {
    return mShellKt::GetLogPrefix() + QStringLiteral(" - cMailSend.") + procedure;
}

// ";"-separated entries; an empty text has none.
QStringList entriesOf(const QString& list) {
    // Splitting an empty text would give one empty entry, not none. Inside a list empty entries
    // are kept: "a;;b" gives three.
    if (list.isEmpty())
        return {};
    return list.split(QLatin1Char(';'));
}

} // namespace

// Writes sent copies (the folder made as needed, then SafeFile::writeUnsynced) on a
// thread of its own in the order they were added. At most kWaiting copies wait; add()
// blocks while that many do. An idle writer is woken once kWake copies wait (or by
// drain), not for every copy: a wake-up costs the sender more than a copy's hand-over.
// A copy that fails leaves the error number the send would have raised: 76 for the
// folder, 75 for the file.
class cMailSend::CopyWriter {
public:
    CopyWriter() : m_thread([this] { run(); }) {}
    ~CopyWriter() {
        {
            // The flag is set under the mutex, so it cannot slip in between the writer's test of
            // its condition and its falling asleep, where the notification would be lost.
            std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_wake.notify_one();
        m_thread.join(); // the copies still waiting are written first
    }
    CopyWriter(const CopyWriter&) = delete;
    CopyWriter& operator=(const CopyWriter&) = delete;

    void add(QString folder, QString path, QByteArray bytes) {
        std::unique_lock lock(m_mutex);
        // The writer signals m_done after taking a copy off the queue, so a blocked caller goes on
        // as soon as there is room, before that copy is on disk.
        m_done.wait(lock, [this] { return m_waiting.size() < kWaiting; });
        m_waiting.push_back({std::move(folder), std::move(path), std::move(bytes)});
        // A busy writer needs no signal, because it looks at the queue again before it sleeps.
        // With an idle writer copies 1 to 7 just wait and the 8th wakes it.
        const bool wake = m_idle && m_waiting.size() >= kWake;
        // Unlocked before the notification, so that the woken writer does not run straight into a
        // mutex still held here.
        lock.unlock();
        if (wake)
            m_wake.notify_one();
    }
    // The error numbers of the copies that failed since the last call.
    QList<int> takeFailures() {
        std::lock_guard lock(m_mutex);
        // The exchange empties the list, so a failure is handed out once, either here or by drain.
        return std::exchange(m_failures, {});
    }
    // Waits until every copy added so far is written; then as takeFailures. written:
    // the folder of the copies written since the last drain, empty when none was.
    QList<int> drain(QString* written = nullptr) {
        std::unique_lock lock(m_mutex);
        // Up to seven copies can be waiting while the writer sleeps. Without this signal the wait
        // below would not end.
        if (m_idle && !m_waiting.empty())
            m_wake.notify_one();
        // An empty queue is not enough: the last copy has left it while its file is still being
        // written.
        m_done.wait(lock, [this] { return m_waiting.empty() && !m_writing; });
        if (written)
            *written = std::exchange(m_written, {});
        return std::exchange(m_failures, {});
    }

private:
    // Must not be less than kWake. Otherwise add() would block on a full queue before the count
    // that wakes an idle writer is reached.
    static constexpr std::size_t kWaiting = 64;
    static constexpr std::size_t kWake = 8;
    struct Copy {
        QString folder, path;
        QByteArray bytes;
    };

    // The writer's loop. It holds the mutex except while it works on the disk, so add() can queue
    // further copies during a slow write.
    void run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_idle = true;
            m_wake.wait(lock, [this] { return !m_waiting.empty() || m_closing; });
            m_idle = false;
            // Awake with an empty queue means that m_closing is set. While copies remain the loop
            // goes on in spite of m_closing, which is how the destructor gets them written.
            if (m_waiting.empty())
                return;
            Copy copy = std::move(m_waiting.front());
            m_waiting.pop_front();
            // Set before the mutex is released, so that drain() does not take the queue emptied
            // just above for the end of the work.
            m_writing = true;
            lock.unlock();
            m_done.notify_all();
            int failure = 0;
            if (!QDir().mkpath(copy.folder)) {
                failure = 76;
            } else {
                // An exception leaving the thread's function would end the program, so whatever is
                // thrown becomes a number.
                try {
                    SafeFile::writeUnsynced(copy.path, copy.bytes, QStringLiteral("SmtpMessage"));
                } catch (...) {
                    failure = 75;
                }
            }
            lock.lock();
            // Cleared under the same lock that records the outcome, so a drain() that sees the
            // writer finished also sees this copy's failure or folder.
            m_writing = false;
            if (failure)
                m_failures.append(failure);
            else
                m_written = std::move(copy.folder);
            copy = {};
            m_done.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake; // the writer waits for copies
    std::condition_variable m_done; // add() waits for room, drain() for the end
    std::deque<Copy> m_waiting;
    bool m_idle = false;
    // True from taking a copy off the queue until its outcome is recorded.
    bool m_writing = false;
    bool m_closing = false;
    QList<int> m_failures;
    // One folder is enough: the sender forms its sent folder from m_mailFolder, which is set once
    // in the constructor.
    QString m_written;
    std::thread m_thread; // last: started once the members above exist
};

cMailSend::cMailSend() : m_account(std::make_shared<cMailData>()) {
    mShellKt::OpenMainDatabase(m_main);
    try {
        mShellKt::OpenMainDatabase(m_mail, true);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the database
        // already opened is closed by hand.
        mShellKt::CloseObjects(m_main);
        throw;
    }
    // The user name and the file name are joined without a separator: user USER1 gives
    // system\USER1SysMail.ini.
    m_mailPath = AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysMail.ini");
    m_mailFolder = QStringLiteral("mail") + StoreTables::SelectNumber() + QLatin1Char('\\');
}

cMailSend::~cMailSend() {
    try {
        // Switching deferral off waits for the outstanding copies and shows their failures. It can
        // throw, and an exception must not leave a destructor.
        SetDeferredSentCopies(false);
    } catch (...) {
    }
    // The client is borrowed, so just a trace started by this sender is ended. The client has to
    // be alive still when one is running.
    if (m_tracing && m_smtp)
        m_smtp->stopTrace();
    // The kept recordset was opened on m_mail, so it is closed before that database.
    dropNewRows();
    mShellKt::CloseObjects(m_main, m_mail);
}

void cMailSend::SetClsMail(std::shared_ptr<cMailData> account) {
    // A null account is ignored, which keeps m_account non-null from the constructor on. The other
    // methods use it without a test.
    if (account)
        m_account = std::move(account);
}

QString cMailSend::mailTable() const { return StoreTables::name(QStringLiteral("メールフォルダ")); }

bool cMailSend::MailSendEx() {
    if (SendList.isEmpty()) {
        MsgBox::show(QStringLiteral("宛先が設定されていません。"), MsgBox::vbCritical, QStringLiteral("宛先不明"));
        return false;
    }
    if (m_account->Acount().isEmpty()) {
        MsgBox::show(QStringLiteral("メールアカウントが設定されていません。\r\n"
                                    "『ツール』→『アカウント』からメールアカウントを作成してください。"),
                     MsgBox::vbExclamation, QStringLiteral("メールアカウント未設定"));
        return false;
    }
    // The question comes up for an empty subject only. Its default button is the second, Cancel,
    // so pressing Enter at once does not send the mail.
    if (mShellKt::RemoveNewLines(Subject, true).isEmpty() &&
        MsgBox::show(QStringLiteral("メールの件名が入力されていません。\r\nこのメールを送信してもよろしいですか？"),
                     MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                     QStringLiteral("メール送信確認")) != MsgBox::vbOK)
        return false;

    // Separates the two kinds of failure and is the result of the error path: false up to the
    // return of send(), true from then on.
    bool delivered = false;
    try {
        if (!m_smtp)
            throw VbError(91, VbError::describe(91), kSource);
        // Comes before login() because it sets the client's local host name and timeout as well as
        // the message, and may start the trace.
        SMTPDataGet();
        if (m_account->SMTP_Attestation() == cMailData::PopBeforeSmtp) {
            cMailRead receiver;
            receiver.SetClsMail(std::make_shared<cMailData>());
            receiver.SetMailFolder(m_mailFolder);
            receiver.SetMailPath(m_mailPath);
            receiver.SetPop(m_pop);
            receiver.setPopBeforeSMTP(true);
            receiver.MailConfirm(-1);
            // A true result means that the log-in failed. The send then ends before the SMTP
            // server is contacted, so the trace is all there is to stop.
            if (receiver.OnlyLogin(AskBeforeClearLogin ? cMailData::AskWithBox(nullptr)
                                                       : cMailData::ClearLoginQuestion{})) {
                MsgBox::show(QStringLiteral("受信サーバー接続中にエラーが発生しました。"), MsgBox::vbCritical,
                             QStringLiteral("受信認証エラー"));
                if (m_tracing) {
                    m_smtp->stopTrace();
                    m_tracing = false;
                }
                return false;
            }
        }
        login();
        m_smtp->send();
        delivered = true;

        // One identifier serves as GOID of all rows of this mail and as the name of its .eml file,
        // which ties rows and copy together.
        const QString identifier = mGuid::CreateGuidString();
        // Taken once, so that the rows of all recipients carry the same time.
        const QString time = Clock::now().toString(QStringLiteral("hh:mm:ss"));
        {
            // SaveMailSendHistory opens a transaction of its own on m_mail within this one; the
            // answered mark and the removal of the unsent rows share the outer one.
            ldb::Transaction tx(m_mail);
            SaveMailSendHistory(identifier, time, 3, 0);
            if (MailSendType == 4 || MailSendType == 5)
                UpdateAnsweredMailFlag();
            if (Mode == 2)
                DeleteEditedUnsentMail(true);
            tx.commit();
        }
        // The file goes after the commit, because a transaction cannot bring back a deleted file.
        // If recording fails, the unsent mail's file is still there.
        if (Mode == 2)
            deleteUnsentFile();

        const QString sentFolder = AppEnv::appPath(m_mailFolder + QStringLiteral("送信済フォルダ\\"));
        const QString copyPath = sentFolder + identifier + QStringLiteral(".eml");
        // The writer is given finished bytes and not the message, since the client's message
        // object is cleared and refilled when the next mail is built.
        if (m_copies) {
            m_copies->add(sentFolder, copyPath, m_smtp->Message().storedCopy(m_smtp->lastSentBytes()));
        } else {
            // The same error numbers as in CopyWriter::run, so a failed copy reads alike to the
            // user whichever way it was written.
            if (!QDir().mkpath(sentFolder))
                throw VbError(76, VbError::describe(76), kSource);
            if (!m_smtp->Message().saveToFile(copyPath, SmtpMessage::Sync::Now, m_smtp->lastSentBytes()))
                throw VbError(75, VbError::describe(75), kSource);
        }
        m_smtp->logout();
        if (m_tracing) {
            m_smtp->stopTrace();
            m_tracing = false;
        }
        // Takes what has failed so far without waiting for the writer, so a number here may belong
        // to an earlier mail of the series.
        if (m_copies)
            reportCopyFailures(m_copies->takeFailures());
        return true;
    } catch (const AppError& e) {
        showSendError(e, delivered);
        // The clean-up can fail as well, for instance on a broken connection. Its errors are
        // swallowed so that the caller still gets delivered as the result.
        try {
            if (m_smtp && m_smtp->State() == 2)
                m_smtp->abort();
            if (m_smtp && m_tracing)
                m_smtp->stopTrace();
            m_tracing = false;
        } catch (...) {
        }
        return delivered;
    }
}

void cMailSend::showSendError(const AppError& e, bool delivered) {
    Logger().WarnOut(logLine(QStringLiteral("MailSendEx")), e.number(), e.description(), e.source());
    QString prompt = QStringLiteral("メール送信エラーが発生しました。\r\n\r\nErrNumber：") + QString::number(e.number()) +
                     QStringLiteral("\r\nErrDescription：") + e.description();
    if (delivered)
        prompt = QStringLiteral("メールは送信されました。\r\n") + prompt;
    MsgBox::show(prompt, MsgBox::vbCritical, QStringLiteral("メール送信エラー"));
}

// Shows one box per failed copy. It passes true for delivered because a copy is queued only after
// the server has accepted its mail.
void cMailSend::reportCopyFailures(const QList<int>& numbers) {
    for (const int number : numbers)
        showSendError(VbError(number, VbError::describe(number), kSource), true);
}

// Asking for the state already in force does nothing.
void cMailSend::SetDeferredSentCopies(bool on) {
    if (on && !m_copies) {
        m_copies = std::make_unique<CopyWriter>();
    } else if (!on && m_copies) {
        // Drained before the writer is destroyed: its destructor would still write the copies, but
        // their error numbers would go with it. The folder noted by drainCopies stays, so
        // SyncSentCopies can still sync these copies afterwards.
        const QList<int> failures = drainCopies();
        m_copies.reset();
        reportCopyFailures(failures);
    }
}

// Needs m_copies to be set. When nothing was written since the last drain, a folder noted earlier
// and not yet synced is kept.
QList<int> cMailSend::drainCopies() {
    QString written;
    const QList<int> failures = m_copies->drain(&written);
    if (!written.isEmpty())
        m_unsyncedFolder = written;
    return failures;
}

// Also works when copies are not deferred or none was written: with no folder noted there is
// nothing to sync, and the result is true.
bool cMailSend::SyncSentCopies() {
    if (m_copies)
        reportCopyFailures(drainCopies());
    if (m_unsyncedFolder.isEmpty())
        return true;
    // On a thread: the window keeps answering (input held) while the disk takes its time.
    bool ok = false;
    const QString folder = std::exchange(m_unsyncedFolder, QString());
    // ok and folder are captured by reference, so this relies on RunServed returning only when the
    // work is finished.
    mShellKt::RunServed([&] { ok = SafeFile::syncFileSystem(folder); }, true);
    return ok;
}

void cMailSend::login() {
    bool ok = false;
    const qint32 port = m_account->SMTPPortNo().trimmed().toInt(&ok);
    // The port is held as text: " 587 " gives 587, while an empty or non-numeric text raises error
    // 13 before any log-in is tried.
    if (!ok)
        throw VbError(13, VbError::describe(13), kSource);
    const qint16 kind = m_account->SMTP_Attestation();
    m_account->PrepareSession(cMailData::Server::Smtp, *m_smtp,
                              AskBeforeClearLogin ? cMailData::AskWithBox(nullptr) : cMailData::ClearLoginQuestion{});
    // These kinds log in without a name and password. For PopBeforeSmtp, MailSendEx has already
    // done the POP3 log-in by now.
    if (kind <= 0 || kind == cMailData::PopBeforeSmtp)
        m_smtp->login(m_account->smtp(), port);
    else if (kind == cMailData::SameAsPop3)
        m_smtp->login(m_account->smtp(), port, m_account->Acount(), m_account->Password());
    else if (kind == cMailData::OwnAccount)
        m_smtp->login(m_account->smtp(), port, m_account->SMTP_Attestation_Acount(),
                      m_account->SMTP_Attestation_PassWord());
    else
        return; // kinds above 3 log in nowhere: the send then finds no connection
    // Reached only after a log-in that did not throw, so a failed session is not noted.
    m_account->NoteSession(cMailData::Server::Smtp, *m_smtp);
}

qint16 cMailSend::SMTPDataGet() {
    if (!m_smtp)
        return 0;
    SmtpMessage& msg = m_smtp->Message();
    // Runs one part of the build and swallows its errors, so that a part that fails does not keep
    // the later ones from being set.
    const auto step = [](auto&& f) {
        try {
            f();
        } catch (...) {
        }
    };
    // The message object lives in the client and may still hold the previous mail, whose
    // recipients and attachments would otherwise go out with this one.
    step([&] {
        msg.to().clear();
        msg.cc().clear();
        msg.bcc().clear();
        msg.clearHeaders();
        msg.clearParts();
        msg.clearAttachments();
        msg.setAttachment(false);
    });
    // Holding Ctrl while the message is built turns on the session trace. Date and time are joined
    // without a separator: day 05 at 09:07:02 ends the name in 0509.07.02.dml.
    step([&] {
        if (!SysLib::IsCtrlKeyDown())
            return;
        const QDateTime now = Clock::now();
        const QString path = AppEnv::appPath(m_mailFolder + QStringLiteral("smtp-") +
                                             now.toString(QStringLiteral("yyyy.MM.dd")) +
                                             now.toString(QStringLiteral("hh.mm.ss")) + QStringLiteral(".dml"));
        m_tracing = m_smtp->startTrace(path, true, true, QStringLiteral("\r\n---> "), QStringLiteral("\r\n<--- "));
    });
    step([&] { m_smtp->setLocalHostName(mMail::GetLocalHostName(WindowsUserName())); });
    step([&] {
        // Seconds as text become milliseconds: "30" gives 30000 and "2.5" gives 2500. Text that is
        // not a number gives 0.
        const double seconds = m_account->TimeOut().toDouble();
        m_smtp->setTimeout(static_cast<qint32>(std::lround(seconds * 1000.0)));
    });
    const std::pair<const QString*, MailAddressList*> lists[] = {
        {&SendList, &msg.to()}, {&CcList, &msg.cc()}, {&BccList, &msg.bcc()}};
    for (const auto& [text, list] : lists) {
        for (const QString& raw : entriesOf(*text)) {
            // One step per entry, so an error in one recipient leaves the others in the list.
            step([&] {
                QString kind;
                const QString entry = mShellKt::RemoveNewLines(raw.trimmed(), false);
                const QString resolved = mMail::ResolveAddressEntry(m_main, entry, false, kind);
                list->setSeparator(QStringLiteral(","));
                // Converted after the look-up, so that the address book is searched with the
                // unconverted text.
                list->add(mMail::ToWideKana(resolved));
            });
        }
    }
    step([&] {
        if (m_account->User().isEmpty()) {
            msg.setFrom(m_account->Email());
            return;
        }
        QString user = m_account->User();
        // Round brackets enclose comments in mail address headers, so those in the display name
        // are replaced by full-width ones: "Sales (East)" becomes "Sales （East）". The name is
        // written back to the account, which the confirmation header below reads again and which
        // the caller shares.
        user.replace(u'(', u'（');
        user.replace(u')', u'）');
        m_account->setUser(user);
        msg.setFrom(mMail::ToWideKana(user) + QLatin1Char('<') + m_account->Email() + QLatin1Char('>'));
    });
    step([&] { msg.setSubject(mMail::ToWideKana(mShellKt::RemoveNewLines(Subject, true))); });
    step([&] { msg.headers().add(MailHeaderList::ReturnPath, QLatin1Char('<') + m_account->Email() + QLatin1Char('>')); });
    step([&] {
        if (MailProperty != 1)
            return;
        msg.headers().addLine(QStringLiteral("X-Priority: 1"));
        msg.headers().addLine(QStringLiteral("X-MSMail-Priority: High"));
    });
    step([&] {
        if (OpenConfirmFlg == 1)
            msg.headers().addLine(QStringLiteral("Disposition-Notification-To:") + m_account->User() +
                                  QLatin1Char('<') + m_account->Email() + QLatin1Char('>'));
    });
    for (const QString& line : ExtraHeaderLines)
        step([&] { msg.headers().addLine(line); });
    const QString contentType = QStringLiteral("text/plain; charset=\"iso-2022-jp\"");
    // Without attachments the text is the message itself. With them it becomes a part of its own,
    // added before the files so that it comes first. 7bit fits because iso-2022-jp uses seven-bit
    // bytes only.
    step([&] {
        if (m_attachments.isEmpty()) {
            msg.headers().add(MailHeaderList::ContentType, contentType);
            msg.headers().add(MailHeaderList::ContentTransferEncoding, QStringLiteral("7bit"));
            msg.setText(mMail::ToWideKana(Body));
        } else {
            SmtpPart& part = msg.addPart();
            part.headers().add(MailHeaderList::ContentType, contentType);
            part.headers().add(MailHeaderList::ContentTransferEncoding, QStringLiteral("7bit"));
            part.setText(mMail::ToWideKana(Body));
        }
    });
    for (const QString& path : m_attachments) {
        if (path.isEmpty())
            continue;
        step([&] {
            // The message is marked as having attachments only once a file has really been
            // attached.
            if (msg.attachFile(AppEnv::nativePath(path)))
                msg.setAttachment(true);
        });
    }
    return 0;
}

// Works on the recipients as resolved in the client's message, not on SendList, CcList and
// BccList, so SMTPDataGet must have run before.
void cMailSend::SaveMailSendHistory(const QString& identifier, const QString& time, qint16 flag, qint32 mode) {
    if (!m_smtp)
        throw VbError(91, VbError::describe(91), QStringLiteral("cMailSend.SaveMailSendHistory"));
    const SmtpMessage& msg = m_smtp->Message();
    ldb::Transaction tx(m_mail);
    QList<const MailAddressList*> lists{&msg.to(), &msg.cc()};
    if (flag != 2)
        lists.append(&msg.bcc());
    for (const MailAddressList* list : lists)
        for (int i = 1; i <= list->count(); ++i)
            if (!list->item(i).isEmpty())
                SaveMailSendRow(list->item(i), identifier, time, flag, mode);
    // A mail without any recipient still gets one row, with empty name and address, so that it is
    // recorded at all.
    if (msg.to().count() == 0 && msg.cc().count() == 0 && msg.bcc().count() == 0)
        SaveMailSendRow(QString(), identifier, time, flag, mode);
    tx.commit();
}

void cMailSend::SaveMailSendRow(const QString& entry, const QString& identifier, const QString& time, qint16 flag,
                                qint32 mode) {
    QString name = entry;
    QString address = entry;
    // Splits "name<address>": for "ABC<xyz>" open is 3 and close is 7, which gives "ABC" and
    // "xyz". Without both brackets the whole entry serves as name and as address.
    const qsizetype open = entry.indexOf(QLatin1Char('<'));
    const qsizetype close = entry.indexOf(QLatin1Char('>'));
    if (open >= 0 && close >= 0) {
        name = entry.left(open);
        address = entry.mid(open + 1, close - open - 1);
    }

    QString sql = QStringLiteral("SELECT * FROM [") + mailTable() + QStringLiteral("] WHERE ");
    QVariantList params;
    // Mode 0 only adds, so its query selects no rows. Its text depends on the table name alone,
    // which lets one open recordset serve all new rows.
    if (mode == 0) {
        sql += QStringLiteral("False");
    } else {
        sql += QStringLiteral("GOID=?");
        params << identifier;
        // An empty name or address is left out of the condition instead of being compared.
        if (!name.isEmpty()) {
            sql += QStringLiteral(" AND 差出人=?");
            params << name;
        }
        if (!address.isEmpty()) {
            sql += QStringLiteral(" AND アドレス=?");
            params << address;
        }
    }
    // New rows go through one recordset kept for the sender's life: its prepared INSERT
    // serves every mail. Any failure drops it, so the next row opens it afresh.
    const bool kept = mode == 0;
    // mailTable() is asked for each row, so a changed table name shows up as different SQL and the
    // recordset is opened again.
    if (kept && (!m_newRows || m_newRowsSql != sql)) {
        dropNewRows();
        m_newRows = std::make_unique<ldb::Recordset>(m_mail.openRecordset(sql, ldb::RecordsetKind::Dynaset, 0, params));
        m_newRowsSql = sql;
    }
    ldb::Recordset own = kept ? ldb::Recordset() : m_mail.openRecordset(sql, ldb::RecordsetKind::Dynaset, 0, params);
    ldb::Recordset& rs = kept ? *m_newRows : own;
    try {
        // In the other modes the row the query stands on is edited, and a row is added when none
        // matches.
        if (kept || rs.eof())
            rs.addNew();
        else
            rs.edit();
        rs[u"GOID"] = identifier;
        rs[u"フラグ"] = flag;
        rs[u"受信日"] = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
        rs[u"受信時間"] = time;
        rs[u"件名"] = Subject;
        rs[u"アカウントID"] = m_account->AcountNo();
        rs[u"担当ID"] = 0;

        // Customers are looked up first, agents only when no customer has the address. Customer
        // 120 is stored as number 120 with kind 1, agent 15 as 15 with kind 2, and an unknown
        // address as -1 with kind 0.
        std::int32_t number = mMail::GetCustNoByAddress(m_main, address);
        int kind = 0;
        if (number > 0) {
            kind = 1;
            // Runs once per row, so a mail to two customers updates both and adds a history line
            // to each.
            if (KeltoMailerOnly) {
                const QString custNo = QString::number(number);
                mMail::SetLastMailSendDate(custNo);
                mSchedul::ScheduleRuleApply(std::int16_t(0), custNo, QString(), true, QStringLiteral("最終メール送信日"), QString());
                mMail::SetLastMailSendDate(custNo);
                SysLib::AddCustomerHistory(number, Clock::today().toString(QStringLiteral("yy/MM/dd")) +
                                                       QLatin1Char(' ') +
                                                       Clock::now().toString(QStringLiteral("HH:mm")) +
                                                       QStringLiteral(" メール送信"));
            }
        } else {
            number = mMail::GetAgentNoByAddress(m_main, address, name);
            kind = number > 0 ? 2 : 0;
            if (number <= 0)
                number = -1;
        }
        rs[u"顧客番号"] = number;
        rs[u"分類"] = kind;
        rs[u"差出人"] = name;
        rs[u"アドレス"] = address;
        if (!m_attachments.isEmpty())
            rs[u"添付ファイル数"] = static_cast<qint32>(m_attachments.size());
        rs[u"重要度"] = MailProperty;
        rs[u"保存フォルダ"] = flag == 2 ? QStringLiteral("未送信フォルダ\\") : QStringLiteral("送信済フォルダ\\");
        rs.update();
    } catch (...) {
        // The failed row may have left the kept recordset in the middle of an addition, so it is
        // not used again. The rethrow keeps the caller from reaching its commit.
        if (kept)
            dropNewRows();
        else
            rs.close();
        throw;
    }
    if (!kept)
        rs.close();
}

void cMailSend::dropNewRows() noexcept {
    try {
        if (m_newRows)
            m_newRows->close();
    } catch (...) {
    }
    // Done even when close() threw. m_newRowsSql can keep its old text, because SaveMailSendRow
    // tests the pointer first.
    m_newRows.reset();
}

void cMailSend::UpdateAnsweredMailFlag() {
    // The stored mail's identifier is its file name without the extension: mail3\x\ABC.eml gives
    // ABC. Without a backslash lastIndexOf returns -1, and the whole text is taken.
    QString id = ReadMailData.mid(ReadMailData.lastIndexOf(QLatin1Char('\\')) + 1);
    id.remove(QStringLiteral(".eml"));
    ldb::Recordset rs = m_mail.openRecordset(QStringLiteral("SELECT * FROM [") + mailTable() +
                                                 QStringLiteral("] WHERE GOID=?"),
                                             ldb::RecordsetKind::Dynaset, 0, {id});
    try {
        // An answered mail with no row in the table is passed over without an error.
        if (!rs.eof()) {
            rs.edit();
            rs[u"フラグ"] = MailSendType;
            rs.update();
        }
    } catch (...) {
        rs.close();
        throw;
    }
    rs.close();
}

void cMailSend::deleteUnsentFile() noexcept {
    try {
        const QString path = AppEnv::appPath(m_mailFolder + QStringLiteral("未送信フォルダ\\") + GOID +
                                             QStringLiteral(".eml"));
        QFile file(path);
        if (file.exists()) {
            // Windows refuses to delete a read-only file, so the write permission is added first.
            file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
            file.remove();
        }
    } catch (...) {
    }
}

void cMailSend::DeleteEditedUnsentMail(bool rowsOnly) {
    if (!rowsOnly)
        deleteUnsentFile();
    // A failed DELETE is swallowed, so inside MailSendEx's transaction it does not stop the rows
    // of the sent mail from being committed.
    try {
        m_mail.execute(QStringLiteral("DELETE FROM [") + mailTable() + QStringLiteral("] WHERE GOID=?"), {GOID});
    } catch (...) {
    }
}
