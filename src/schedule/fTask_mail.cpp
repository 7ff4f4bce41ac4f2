// The task window's periodic mail receiving: the minute tick, one run over the default
// account or all accounts of the data set, the per-account protect files that keep
// other programs sharing the program folder off an account while it is received, and
// the count of mails other users stored (shared receiving).
//
// A run's count adds only the mails taken in: an account that cannot be received
// leaves its warning in the log and adds nothing, so that a failure never lowers the
// new-mail count nor the shared count. A protect file is created exclusively; when it
// exists already another program receives the account and this run skips it. A tick
// inside another run's write transaction waits for its end (WriteLock::whenNoneOpen).

#include "schedule/fTask.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTimer>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/db/WriteLock.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"

namespace {
const QString kSeparator = QStringLiteral("--------------------");
}

QString fTask::MailProtectPath(int acountNo) {
    return AppFolder() + QStringLiteral("mail\\mail_protect") + QString::number(acountNo);
}

void fTask::ReadMessageContents() {
    m_messageContents = qint16(SettingsFile(m_sysMail).readLong(QStringLiteral("Property"),
                                                                QStringLiteral("MessageContents"), 0));
}

void fTask::MailReadInit() {
    m_receiver = ITaskReceiver::create();
    if (m_receiver) {
        m_receiver->bind(m_mailFolder, m_sysMail);
        if (ConfigSetting.OutlookMode == 2) {
            const TaskMailOptions options = m_receiver->readOptions(m_sysMail);
            m_receiver->setKnownMailCount(m_receiver->storedMailCount(options.UseAcountNo));
            if (options.OpeningMailRead == 1)
                Action_MailRead(options);
        }
    }
    if (!m_unloaded)
        setWindowTitle(mShellKt::GetFormCaption(windowTitle(), false));
}

void fTask::timMail_Timer() {
    Logger().DebugOut(logLine("timMail_Timer"));
    if (ConfigSetting.OutlookMode != 2 || !m_receiver)
        return;
    try {
        const TaskMailOptions options = m_receiver->readOptions(m_sysMail);
        if (options.AutoRead != 1)
            return;
        ++m_timerCount;
        if (m_timerCount < options.AutoReadMinute || ConfigSetting.OutlookMode != 2)
            return;
        // The mail window's own receive and a mail being written hold the run back;
        // the count stays so that the run comes on the first tick after.
        if (m_receiver->mailWindowReceiving() || m_receiver->composeWriting())
            return;
        // Inside another window's write transaction (a run that lets events run) the
        // receive would join it and ask with every write lock held: the tick comes again
        // once that transaction has ended.
        if (ldb::WriteLock::inWriteTransaction()) {
            ldb::WriteLock::whenNoneOpen(this, QStringLiteral("timMail_Timer"), [this] { timMail_Timer(); });
            return;
        }
        Action_MailRead(options);
        m_timerCount = 0;
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("新着メール確認エラー"));
    }
}

void fTask::Action_MailRead(const TaskMailOptions& options) {
    if (!m_receiver || m_inRun)
        return;
    Logger().DebugOut(kSeparator);
    Logger().DebugOut(logLine("Action_MailRead"));
    QTimer* timMail = m_timers.value(QStringLiteral("timMail"));
    bool locked = false;
    m_inRun = true;
    try {
        m_receiver->dropWorkTables();
        timMail->stop();
        if (options.ErrMailDeleteMode == 1)
            m_receiver->deleteErrorMailIds();
        int n = 0;
        if (options.RecipAllType != 1) {
            n = MailReadControl(options);
        } else if (options.RecipAllUser == 1 && m_receiver->tryLock(WindowsUserName())) {
            locked = true;
            n = MailReadControl(options);
            m_receiver->unlock();
            locked = false;
        } else {
            n = MailReadConfirm(options);
        }
        m_tip = DefaultTip();
        if (!m_unloaded) {
            if (n <= 0) {
                MeIconChange(QString(kEdition), 0, false);
            } else {
                modifyTray();
                NewMailImpress(n, options);
            }
        }
    } catch (const AppError& e) {
        if (e.number() != 0)
            Logger().WarnOut(logLine("Action_MailRead"), e.number(), e.description(), e.source());
        if (!m_unloaded)
            MeIconChange(QString(kEdition), 2, false);
        if (locked && m_receiver)
            m_receiver->unlock();
    }
    m_inRun = false;
    Logger().DebugOut(kSeparator);
    if (m_unloaded) {
        // The window was unloaded while the receive ran: release it now.
        release();
        return;
    }
    timMail->setInterval(60000);
    timMail->start();
}

int fTask::MailReadControl(const TaskMailOptions& options) {
    Logger().DebugOut(logLine("MailReadControl"));
    try {
        int n = 0;
        auto receiveAccount = [&](int acountNo) {
            const QString path = MailProtectPath(acountNo);
            if (!CreateMailProtectFile(path))
                return false;
            Logger().DebugOut(logLine("MailReadControl") + QStringLiteral(" メール受信処理開始"));
            const int g = MailReadProcess(options);
            // An unload during the receive has removed the file already; one another
            // program made since then is not ours to remove.
            if (m_protectFiles.contains(path))
                DeleteMailProtectFile(path);
            if (g > 0)
                n += g;
            return true;
        };
        if (options.AllAcountRead == 1) {
            for (const TaskMailAccount& account : m_receiver->accounts()) {
                if (m_unloaded)
                    break;
                m_receiver->loadAccount(account.number);
                if (QFile::exists(AppEnv::nativePath(MailProtectPath(account.number))))
                    continue;
                TaskIn(QStringLiteral("【 ") + account.name + QStringLiteral(" 】 接続中・・・"));
                receiveAccount(account.number);
            }
        } else {
            m_receiver->loadAccount(-1);
            receiveAccount(options.UseAcountNo);
        }
        m_receiver->setKnownMailCount(m_receiver->knownMailCount() + n);
        if (options.RecipAllType == 1 && n == 0)
            n = MailReadConfirm(options);
        return n;
    } catch (const AppError& e) {
        Logger().WarnOut(logLine("MailReadControl"), e.number());
        throw;
    }
}

int fTask::MailReadProcess(const TaskMailOptions& options) {
    Logger().DebugOut(logLine("MailReadProcess"));
    int r = 0;
    try {
        if (m_receiver->accountLogin().isEmpty())
            return -1;
        MeIconChange(QString(kEdition), 0, true);
        {
            m_receivingNow = true;
            const auto done = qScopeGuard([this] { m_receivingNow = false; });
            r = m_receiver->receive(options, m_messageContents, this);
        }
        if (m_unloaded)
            return r;
        MeIconChange(QString(kEdition), 0, false);
        if (const int errors = m_receiver->errorMailCount(); errors > 0) {
            m_errMailCount = errors;
            startBlink();
            m_items.value(QStringLiteral("mnu_ErrMail"))->setVisible(true);
        }
    } catch (const AppError& e) {
        Logger().WarnOut(logLine("MailReadProcess"), e.number(), e.description(), e.source());
    }
    return r;
}

int fTask::MailReadConfirm(const TaskMailOptions& options) {
    Logger().DebugOut(logLine("MailReadConfirm"));
    try {
        const qint64 stored = m_receiver->storedMailCount(options.UseAcountNo);
        const qint64 added = stored - m_receiver->knownMailCount();
        m_receiver->setKnownMailCount(stored);
        return added > 0 ? int(added) : 0;
    } catch (const AppError& e) {
        Logger().WarnOut(logLine("MailReadConfirm"), e.number());
        throw;
    }
}

bool fTask::CreateMailProtectFile(const QString& path) {
    const QString file = AppEnv::nativePath(path);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFile::exists(file))
            return false; // another program receives this account
        throw AppError(75, QStringLiteral("Path/File access error"), file);
    }
    f.write("[Mail]\r\nAutoReading=1\r\n");
    f.close();
    m_protectFiles << path;
    return true;
}

void fTask::DeleteMailProtectFile(const QString& path) {
    m_protectFiles.removeAll(path);
    const QString file = AppEnv::nativePath(path);
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
    QFile::remove(file);
}
