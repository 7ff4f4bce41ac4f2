// The POP3 receive run of the receiver object: one or two passes of log-in, the
// classification by the ledger, the per-message loop that fetches each new message
// into a download file and takes it in, and the clean-up on the server; plus the
// receive lock of module mMail.
//
// Download files lie in the pass's own folder Temp\<user>\mailrecv.<process tag>\, so
// that one user's pass never deletes another's. The server removes what DELE marked
// only at QUIT: the ledger forgets the deleted messages only after the server has
// confirmed QUIT, so a connection lost on the way leaves both the messages and their
// ledger rows, and the next run neither stores them again nor repeats their forwards.
//
// Protocol traces (Temp\MailTrace\) and receive logs (Temp\MsgLog\, CP932) are shared
// by the users of the installation: they are written group-writable, and before a new
// one is made the oldest goes when a folder holds more than 99.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

#include "core/config/MailTraceSwitch.h"
#include "core/log/cLogger2.h"
#include "core/os/ProcessFolders.h"
#include "core/os/mShlwVB.h"
#include "core/os/mGuid.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/ReceiveBatch.h"
#include "mail/cMailData.h"
#include "mail/cMailRead.h"
#include "mail/mMail_receive.h"
#include "mail/mMail_store.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/MimeMessage.h"
#include "platform/mail/Pop3Client.h"
#include "platform/os/AppEnv.h"
#include "platform/os/NamedMutex.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/text/VbString.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

namespace {

const QString kBusy = QStringLiteral("Proccessing...");
constexpr int kKeptLogFiles = 99;
// Messages fetched before they are taken in, and the longest a batch of intakes runs
// before it is committed and the event loop served.
constexpr qsizetype kFetchGroup = 32;
constexpr qint64 kBatchMs = 20;

QString logLine(const char* procedure, const QString& detail = {}) {
    return mShellKt::GetLogPrefix() + QStringLiteral(" - cMailRead.") + QLatin1String(procedure) + detail;
}

void makeGroupWritable(const QString& nativePath) {
    QFile::setPermissions(nativePath,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

// A shared log folder (native path) that must exist: the file with the smallest name
// goes when it holds more than 99 files.
void rotate(const QString& nativeFolder, const QString& source) {
    const QDir dir(nativeFolder);
    if (!dir.exists())
        throw VbError(76, VbError::describe(76), source);
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    if (files.size() <= kKeptLogFiles)
        return;
    QFile::remove(dir.filePath(*std::min_element(files.begin(), files.end())));
}

// "yyyymmddhhmmss_<account>.log"
QString logFileName(qint16 acountNo) {
    return Clock::now().toString(QStringLiteral("yyyyMMddHHmmss")) + u'_' + QString::number(acountNo) +
           QStringLiteral(".log");
}

// The receive log of one call of the per-message loop: records in double quotes,
// CR LF after each, in CP932.
class ReceiveLog {
public:
    void open(const QString& nativePath) {
        m_file.setFileName(nativePath);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw VbError::fromFile(m_file, QStringLiteral("cMailRead.MailInputProcess"));
        makeGroupWritable(nativePath);
    }
    bool isOpen() const { return m_file.isOpen(); }
    void record(const QString& text) {
        if (m_file.isOpen())
            m_file.write(TextCodec::toCp932(u'"' + text + QStringLiteral("\"\r\n")));
    }
    void close() { m_file.close(); }

private:
    QFile m_file;
};

} // namespace

QString cMailRead::DownloadFolder() const {
    return ProcessFolders::pathOf(QStringLiteral("mailrecv"), QCoreApplication::applicationPid());
}

QString cMailRead::DownloadFile(const QString& workTable, int k) const {
    return DownloadFolder() + workTable + QString::number(k) + QStringLiteral(".tmp");
}

QString cMailRead::RemakeMessage(const QString& fileName, bool fullPath) {
    const QString source = fullPath ? fileName : AppFolder() + m_mailFolder + fileName;
    const QString target = AppFolder() + m_mailFolder + (fullPath ? mShlwVB::StripPath(fileName) : QStringLiteral("remake-") + fileName);
    Logger().DebugOut(logLine("RemakeMessage", u' ' + source + QStringLiteral(" -> ") + target));
    // The message is taken over as it is (no outside conversion here).
    if (AppEnv::nativePath(source) != AppEnv::nativePath(target))
        SafeFile::copy(AppEnv::nativePath(source), AppEnv::nativePath(target), QStringLiteral("cMailRead.RemakeMessage"));
    return target;
}

void cMailRead::DstAttechmentsDelete() noexcept {
    try {
        Logger().DebugOut(logLine("DstAttechmentsDelete"));
        const QString folder = AppEnv::nativePath(DownloadFolder());
        if (!QDir(folder).exists())
            return;
        // A pass's downloads are many files: they go on a thread while the window's events
        // are served (no transaction is open here); the failures are logged afterwards.
        QStringList failures;
        mShellKt::RunServed([&] {
            const QDir dir(folder);
            for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
                const QString path = dir.filePath(name);
                QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
                if (!QFile::remove(path))
                    failures << path;
            }
            QDir().rmdir(folder);
        });
        for (const QString& path : std::as_const(failures))
            Logger().WarnOut(logLine("DstAttechmentsDelete"), 75, VbError::describe(75), path);
    } catch (const AppError& e) {
        Logger().WarnOut(logLine("DstAttechmentsDelete"), e.number(), e.description(), e.source());
    } catch (...) {
    }
}

bool cMailRead::MailInputProcess(ldb::Database& mainDb, ldb::Database& mailDb, const QStringList& newList,
                                 const QString& workTable, qsizetype& position, qint32& handled,
                                 qint32 newCount, QString& skipList, qint32& failed) {
    const char* const procedure = "MailInputProcess";
    Logger().DebugOut(QStringLiteral("------>"));
    Logger().DebugOut(logLine(procedure));
    ReceiveLog log;
    if (KtMain::MailTrace == 1) {
        const QString folder = AppEnv::appPath(QStringLiteral("Temp\\MsgLog"));
        rotate(folder, QStringLiteral("cMailRead.MailInputProcess"));
        log.open(folder + u'/' + logFileName(m_account->AcountNo()));
    }
    const QString crlf = QStringLiteral("\r\n");
    int n = 0;
    QString id;
    QString dateText;
    QString name;
    QString address;
    // The fetch waits in a local event loop, so a group of messages is fetched first,
    // then taken in by batches (one commit each) with no event served in between; each
    // batch is committed before the run yields again. Nothing may wait on the user or
    // the mail server while a batch holds the write lock: the sorting rules' forwards
    // and replies are queued and go out after their batch's commit (none for a mail of
    // a batch that did not commit), and a message that asks whether it is a sent mail
    // is taken in alone.
    ReceiveBatch batch(mailDb, FileJournal::kMailTable + m_storeNumber);
    struct BatchScope {
        cMailRead& reader;
        ~BatchScope() {
            reader.m_batch = nullptr;
            reader.m_autoMails.clear();
        }
    } scope{*this};
    // The messages whose rows wait for the batch's commit. A batch that does not commit
    // stores none of them: they stay on the server (the skip list) and count as failed,
    // not as taken in.
    QList<int> pending;
    bool commitFailed = false;
    auto commit = [&] {
        try {
            batch.commit();
        } catch (...) {
            commitFailed = true;
            m_autoMails.clear();
            for (const int m : std::as_const(pending))
                AppendToList(skipList, m);
            handled -= static_cast<qint32>(pending.size());
            failed += static_cast<qint32>(pending.size());
            pending.clear();
            ShowFolderErrors();
            throw;
        }
        pending.clear();
        ShowFolderErrors();
        SendQueuedAutoMails(mailDb);
    };
    QElapsedTimer sinceYield;
    auto yield = [&] {
        commit();
        QCoreApplication::processEvents();
        sinceYield.restart();
    };
    auto describe = [&](qsizetype at) {
        n = newList.at(at).toInt();
        id.clear();
        dateText.clear();
        name.clear();
        address.clear();
        const MimeMessage& listed = m_pop->message(n);
        if (listed.header().isEmpty())
            return false;
        id = GetMessageID(listed);
        dateText = GetReceptionDate(listed);
        GetReplaceEmail(listed.from(), name, address);
        return true;
    };
    try {
        while (position < newList.size()) {
            QCoreApplication::processEvents();
            sinceYield.start();
            // The group's downloads; a fetch that fails ends the group and counts for its
            // message once the messages before it are taken in.
            qsizetype fetched = position;
            std::exception_ptr fetchFailure;
            for (; fetched < newList.size() && fetched - position < kFetchGroup; ++fetched) {
                try {
                    const QString download = DownloadFile(workTable, static_cast<int>(fetched));
                    if (describe(fetched)) {
                        log.record(crlf);
                        log.record(QStringLiteral("ファイル名【") + download + QStringLiteral("】"));
                        log.record(QStringLiteral("ID:") + id + QStringLiteral(" TIME:") + dateText +
                                   QStringLiteral(" FROM:") + name + u'|' + address);
                        log.record(QStringLiteral("ヘッダ---->") + crlf + m_pop->message(n).header() +
                                   QStringLiteral("<----"));
                        log.record(crlf);
                    }
                    // The listing may hold headers only: every pass fetches the whole message.
                    m_pop->retrieveToFile(QString::number(n), AppEnv::nativePath(download));
                } catch (const AppError&) {
                    fetchFailure = std::current_exception();
                    break;
                }
            }
            sinceYield.restart();
            for (; position < fetched; ++position) {
                describe(position);
                MimeMessage message;
                if (!message.loadFile(
                        AppEnv::nativePath(DownloadFile(workTable, static_cast<int>(position)))))
                    throw VbError(53, VbError::describe(53), QStringLiteral("cMailRead.MailInputProcess"));
                const bool received = !message.headerValue("Received").isEmpty();
                if (!m_secondPass && !received) {
                    m_retryNeeded = true;
                    AppendToList(skipList, n);
                    continue;
                }
                if (message.charset().toLower() == "cp932")
                    message.setCharset("Shift_JIS");
                if (received) {
                    if (sinceYield.elapsed() >= kBatchMs)
                        yield();
                    batch.begin();
                    m_batch = &batch;
                } else {
                    // The sent-mail question of a mail without Received field comes first.
                    commit();
                    m_batch = nullptr;
                }
                SaveDmyTable(mainDb, mailDb, message, workTable, static_cast<int>(position), QString());
                if (m_batch != nullptr)
                    pending << n;
                m_batch = nullptr;
                ++handled;
                if (!m_popBeforeSmtp)
                    setStatus(QStringLiteral("メール ") + QString::number(handled) + u'/' +
                                  QString::number(newCount) + QStringLiteral(" を受信中・・・"),
                              QStringLiteral("READING"));
            }
            commit();
            if (fetchFailure) {
                describe(position);
                std::rethrow_exception(fetchFailure);
            }
        }
    } catch (const AppError& e) {
        m_batch = nullptr;
        if (commitFailed) {
            // No message of its own failed: the batch's messages stay on the server, and
            // the one at position is still to be taken in (the caller steps over one).
            batch.finish();
            log.close();
            Logger().WarnOut(logLine(procedure), e.number(), e.description(), e.source());
            --position;
            --handled;
            Logger().DebugOut(QStringLiteral("<------"));
            return false;
        }
        // The mails before the failed one stay taken in, unless their batch cannot
        // commit either (they stay on the server then).
        try {
            commit();
        } catch (const AppError& again) {
            Logger().WarnOut(logLine(procedure), again.number(), again.description(), again.source());
        }
        batch.finish();
        log.record(QStringLiteral("通常エラー"));
        log.close();
        Logger().WarnOut(logLine(procedure), e.number(), e.description(), e.source());
        AppendToList(skipList, n);
        ++failed;
        MakeLog(mailDb, id, dateText, n, name, address, QString::number(e.number()) + u':' + e.description());
        Logger().DebugOut(QStringLiteral("<------"));
        return false;
    }
    batch.finish();
    Logger().DebugOut(QStringLiteral("<------"));
    log.close();
    return true;
}

qint16 cMailRead::MailReadEx(bool automatic, QWidget* owner) {
    const char* const procedure = "MailReadEx";
    Logger().DebugOut(QStringLiteral("--->"));
    Logger().DebugOut(logLine(procedure));
    m_secondPass = false;
    for (;;) {
        m_retryNeeded = false;
        qint32 handled = 0;
        qint32 failed = 0;
        QString deleteList;
        QString skipList;
        if (!m_account || !m_pop || m_account->pop3().isEmpty() || m_account->Acount().isEmpty())
            return -1;

        ldb::Database mailDb;
        ldb::Database mainDb;
        QString workTable;
        bool traced = false;
        qint16 result = 0;
        try {
            bool ok = false;
            const qint64 seconds = VbString::Trim(m_account->TimeOut()).toLongLong(&ok);
            if (!ok)
                throw VbError(13, VbError::describe(13), QStringLiteral("cMailRead.MailReadEx"));
            if (seconds * 1000 > std::numeric_limits<qint32>::max() ||
                seconds * 1000 < std::numeric_limits<qint32>::min())
                throw VbError(6, VbError::describe(6), QStringLiteral("cMailRead.MailReadEx"));
            m_pop->setTimeout(static_cast<qint32>(seconds * 1000));
            m_pop->Tag = kBusy;
            setStatus(QStringLiteral("接続中・・・（ ") + m_account->Acount() + QStringLiteral(" ）"), kBusy);
            m_errMailCnt = 0;
            Logger().DebugOut(logLine(procedure, QStringLiteral(" アカウント:") + m_account->Acount()));

            if (KtMain::MailTrace == 1) {
                const QString folder = AppEnv::appPath(QStringLiteral("Temp\\MailTrace"));
                rotate(folder, QStringLiteral("cMailRead.MailReadEx"));
                const QString file = folder + u'/' + logFileName(m_account->AcountNo());
                if (!m_pop->startTrace(file, true, true, QStringLiteral("\r\n--->"),
                                       QStringLiteral("\r\n<---")))
                    throw VbError(76, VbError::describe(76), QStringLiteral("cMailRead.MailReadEx"));
                traced = true;
                makeGroupWritable(file);
            }

            const qint32 port = VbString::Trim(m_account->POP3PortNo()).toInt(&ok);
            if (!ok)
                throw VbError(13, VbError::describe(13), QStringLiteral("cMailRead.MailReadEx"));
            m_account->PrepareSession(cMailData::Server::Pop3, *m_pop,
                                      automatic ? cMailData::ClearLoginQuestion{} : cMailData::AskWithBox(owner));
            m_pop->login(m_account->pop3(), m_account->Acount(), m_account->Password(), port);
            m_account->NoteSession(cMailData::Server::Pop3, *m_pop);

            mShellKt::OpenMainDatabase(mailDb, true);
            const QString newListText =
                ConfirmBeforeSaveMailEx(mailDb, deleteList, m_account->AcountNo(), skipList);
            const int count = m_pop->messageCount();
            Logger().DebugOut(logLine(procedure, QStringLiteral(" 受信カウント:") + QString::number(count)));

            if (count > 0 && !newListText.isEmpty()) {
                Logger().DebugOut(logLine(procedure, QStringLiteral(" 新着メール有り:") + newListText));
                mShellKt::OpenMainDatabase(mainDb);
                workTable = mGuid::CreateGuidString();
                workTable.remove(u'{');
                workTable.remove(u'}');
                workTable.remove(u'-');
                mMail::MakeDmyTable(workTable, mailDb);
                if (!QDir().mkpath(AppEnv::nativePath(DownloadFolder())))
                    throw VbError(76, VbError::describe(76), QStringLiteral("cMailRead.MailReadEx"));

                const QStringList newList = newListText.split(u',');
                const auto newCount = static_cast<qint32>(newList.size());
                qsizetype position = 0;
                while (!MailInputProcess(mainDb, mailDb, newList, workTable, position, handled, newCount,
                                         skipList, failed)) {
                    if (!m_popBeforeSmtp)
                        setStatus(QStringLiteral("メール処理エラー"), QStringLiteral("ERR"));
                    ++handled;
                    ++position;
                }
                mMail::DeleteDmyTable(workTable, mailDb);
                workTable.clear();
                mShellKt::CloseObjects(mainDb);
                if (!m_popBeforeSmtp)
                    setStatus(QStringLiteral("受信完了"), QStringLiteral("NEW_MAIL"));
                Logger().DebugOut(
                    logLine(procedure, QStringLiteral(" 取込カウント:") + QString::number(handled)));
                result = static_cast<qint16>(handled);
            } else {
                Logger().DebugOut(logLine(procedure, QStringLiteral(" 新着メール無し:") + newListText));
                if (!m_popBeforeSmtp)
                    setStatus(QStringLiteral("新着メール無し"), QString());
                result = 0;
            }
            mShellKt::CloseObjects(mailDb);

            // The server removes the marked messages at QUIT; the ledger follows then.
            QString forgetListed;
            bool forgetAll = false;
            QStringList keptIds; // the messages left on the server keep their records
            if (count > 0) {
                if (failed > 0)
                    m_errMailCnt = failed;
                if (m_account->NonDelete()) {
                    if (!deleteList.isEmpty()) {
                        Logger().DebugOut(
                            logLine(procedure, QStringLiteral(" 保管日数を超えているメールは削除")));
                        m_pop->deleteMessages(deleteList);
                        forgetListed = deleteList;
                    }
                } else {
                    Logger().DebugOut(
                        logLine(procedure, QStringLiteral(" セッション切断時に全てのメール削除")));
                    QString all;
                    for (int n = 1; n <= count; ++n)
                        if (!IsInList(skipList, n))
                            AppendToList(all, n);
                        else
                            keptIds << GetMessageID(m_pop->message(n));
                    if (!all.isEmpty())
                        m_pop->deleteMessages(all);
                    forgetAll = true;
                }
            }
            DstAttechmentsDelete();
            if (traced) {
                m_pop->stopTrace();
                traced = false;
            }
            if (m_pop->State() == 2) {
                m_pop->logout();
                if (!forgetListed.isEmpty())
                    DeleteMessageID(forgetListed);
                if (forgetAll)
                    AllClearMessageIDTable(m_account->AcountNo(), keptIds);
            }
            m_pop->Tag.clear();
            Logger().DebugOut(QStringLiteral("<---"));
        } catch (const AppError& e) {
            if (traced)
                m_pop->stopTrace();
            Logger().WarnOut(logLine(procedure), e.number(), e.description(), e.source());
            if (!automatic)
                MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) +
                                 QStringLiteral("\r\nErrDescription：") + e.description(),
                             MsgBox::vbCritical, QStringLiteral("メール受信失敗"), owner);
            if (m_pop->State() == 2)
                m_pop->abort();
            if (!workTable.isEmpty() && mailDb.isSet())
                mMail::DeleteDmyTable(workTable, mailDb);
            DstAttechmentsDelete(); // serves events: the window's close waits for the marker
            m_pop->Tag.clear();
            mShellKt::CloseObjects(mainDb, mailDb);
            Logger().DebugOut(QStringLiteral("<---"));
            return -1;
        }
        if (!m_secondPass && m_retryNeeded) {
            m_secondPass = true;
            continue;
        }
        if (m_errMailCnt > 0 && owner && automatic)
            m_cntErrMail = true;
        return result;
    }
}

namespace mMail {

QString ReceiveLockName(const QString& loginName) {
    return QStringLiteral("mail_protect_C_") + loginName.toLower();
}

bool TryLockDuplicateMailProtect(ReceiveLockHandle& handle, const QString& name) {
    std::unique_ptr<NamedMutex> lock = NamedMutex::tryCreate(name);
    if (!lock) {
        Logger().DebugOut(mShellKt::GetLogPrefix() +
                          QStringLiteral(" - mMail.TryLockDuplicateMailProtect.NoKeeped"));
        return false;
    }
    handle = std::move(lock);
    Logger().DebugOut(mShellKt::GetLogPrefix() +
                      QStringLiteral(" - mMail.TryLockDuplicateMailProtect.Locked"));
    return true;
}

void UnlockDuplicateMailProtect(ReceiveLockHandle& handle) {
    if (!handle)
        return;
    handle.reset();
    Logger().DebugOut(mShellKt::GetLogPrefix() +
                      QStringLiteral(" - mMail.UnlockDuplicateMailProtect.Unlocked"));
}

} // namespace mMail
