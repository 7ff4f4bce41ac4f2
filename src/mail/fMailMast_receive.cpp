// The receive runs of the mail main window: the receive command around the engine
// (fetching the accounts in turn, or only counting the mails other users stored), the
// coordination with the resident task window, the status bar panels and their timers,
// the new-mail alarm and the error-mail count.
//
// A run's result counts the mails taken in; a failed account adds nothing to it but
// marks the run failed, so that failures never cancel out new mail nor each other.

#include "mail/fMailMast.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/cMailProperty.h"
#include "mail/cMailRead.h"
#include "mail/mMail_ledger.h"
#include "mail/mMail_list.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/media/cMciVideo.h"
#include "platform/vb/AppError.h"
#include "schedule/ITaskWindow.h"

namespace {

// Drives one receive run from MailRcvSend: it fetches through MailReadControl or counts through
// MailReadConfirm, then hands the result to MailReadReturnProcess for the alarm, the status text
// and the list. While the engine works, TimerLoop copies its state into the status panels, so the
// timer has to stop before any final text is written. KnownMailCount links the two ways of
// receiving: it is the number of stored mails already accounted for. The inner steps log an
// AppError and rethrow it, and MailRcvSend shows it to the user.
const QString kProcessing = QStringLiteral("Proccessing...");
const QString kSeparator = QStringLiteral("--------------------");

// Finds the task window by its interface rather than by name; nullptr when no top-level widget
// implements it.
QWidget* taskWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<ITaskWindow*>(w) != nullptr)
            return w;
    return nullptr;
}

// The QPointer becomes null if the task window is destroyed during the run; the cast then gives
// null and nothing is called.
void taskTimers(const QPointer<QWidget>& task, int value) {
    if (auto* t = dynamic_cast<ITaskWindow*>(task.data()))
        t->TimerAction(value);
}

QString errorText(const AppError& e) {
    return QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
           e.description();
}

} // namespace

// The picture is passed on as the dynamic property PictureKey. A key without a panel is ignored.
void fMailMast::setPanel(const QString& key, const QString& text, const QString& picture) {
    if (QLabel* panel = statusPanel(key)) {
        panel->setText(text);
        panel->setProperty("PictureKey", picture);
    }
}

// Covers the menu bar and every toolbar below the window, so that no command can be started from
// them while a run is in progress.
void fMailMast::setToolbarEnabled(bool enabled) {
    menuBar()->setEnabled(enabled);
    for (QToolBar* band : findChildren<QToolBar*>())
        band->setEnabled(enabled);
}

// Called once per account in a run over several accounts. The unique connection keeps
// TimerLoop_Timer from running several times per tick after the second call.
void fMailMast::startLoopTimer() {
    QTimer* loop = findChild<QTimer*>(QStringLiteral("TimerLoop"));
    connect(loop, &QTimer::timeout, this, &fMailMast::TimerLoop_Timer, Qt::UniqueConnection);
    loop->start();
}

void fMailMast::MailRcvSend() {
    Logger().DebugOut(logLine("MailRcvSend"));
    const QPointer<QWidget> task = taskWindow();
    if (auto* t = dynamic_cast<ITaskWindow*>(task.data())) {
        // Leaves before the cursor, the timers or the toolbars are touched, so there is nothing to
        // undo on this path.
        if (t->GetStatus() == 1) {
            MsgBox::show(QStringLiteral("メールの自動受信中です。\r\n時間をおいて再度実行してください。"),
                         MsgBox::vbExclamation, QStringLiteral("自動受信中・・・"), this);
            return;
        }
        t->TimerAction(0);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Logger().DebugOut(kSeparator);
    QTimer* loop = findChild<QTimer*>(QStringLiteral("TimerLoop"));
    // Undoes the preparations and must run exactly once on either way out: the override cursor is
    // a stack, and each set needs its own restore.
    auto finish = [&] {
        taskTimers(task, 1);
        setToolbarEnabled(true);
        QApplication::restoreOverrideCursor();
        Logger().DebugOut(kSeparator);
    };
    try {
        cMailProperty options;
        options.setSysMailPath(m_sysMail);
        options.MailPropertyRead();
        setToolbarEnabled(false);
        ReceiveResult result;
        // With type 1 and a user setting other than 1, this window fetches nothing and counts what
        // has been added to the store; every other combination goes through the engine.
        if (options.RecipAllType() == 1 && options.RecipAllUser() != 1)
            result.count = MailReadConfirm(options);
        else
            result = MailReadControl(options);
        // A later tick would overwrite the final status and clear the MAIL_MSG panel, where
        // MailReadReturnProcess may report error mails.
        loop->stop();
        Logger().DebugOut(logLine("MailRcvSend") + QStringLiteral(" 受信結果の後処理"));
        MailReadReturnProcess(result, options);
        finish();
        return;
    } catch (const AppError& e) {
        Logger().WarnOut(logLine("MailRcvSend"), e.number(), e.description(), e.source());
        MsgBox::show(errorText(e), MsgBox::vbCritical, QStringLiteral("メール送受信失敗"), this);
    } catch (const std::exception& e) {
        Logger().WarnOut(logLine("MailRcvSend"), 0, QString::fromUtf8(e.what()));
        MsgBox::show(QStringLiteral("ErrNumber：0\r\nErrDescription：") + QString::fromUtf8(e.what()), MsgBox::vbCritical,
                     QStringLiteral("メール送受信失敗"), this);
    }
    // Reached after either handler. The timer stops first here too, so that the error text stays
    // in the panel.
    loop->stop();
    setPanel(QStringLiteral("MAIL_ACTION"), QStringLiteral("送受信エラー"), QStringLiteral("ERR"));
    finish();
}

// Fetches one account or all of them and adds up the mails taken in. A database or engine AppError
// ends the whole run, while a negative engine result marks the run failed and lets the next
// account follow.
fMailMast::ReceiveResult fMailMast::MailReadControl(const cMailProperty& options) {
    Logger().DebugOut(logLine("MailReadControl"));
    try {
        if (options.ErrMailDeleteMode() == 1)
            mMail::DeleteErrMailID();
        ReceiveResult result;
        auto fetch = [&](int acountNo) {
            if (!m_mailRead)
                return; // the window was closed meanwhile
            // The account has to be set first, because MailReadProcess is not told which one to
            // fetch.
            MailAcountRead(acountNo);
            Logger().DebugOut(logLine("MailReadControl") + QStringLiteral(" メール受信処理開始"));
            const qint32 taken = MailReadProcess(options);
            // A negative value is a failure, not a count. Results of 3, -1 and 2 give a count of 5
            // with failed set, where a plain sum would give 4.
            if (taken < 0)
                result.failed = true;
            else
                result.count += taken;
        };
        if (options.AllAcountRead() == 1) {
            // 規定 holds -1 for the default account: it comes last. The numbers are read
            // first, so that no statement stays open while the engine writes.
            QList<int> accounts;
            ldb::Database db;
            ldb::Recordset rs;
            try {
                mShellKt::OpenMainDatabase(db, true);
                rs = db.openRecordset(
                    QStringLiteral("SELECT * FROM メールアカウントマスタ WHERE 分割番号=? ORDER BY 規定 DESC"),
                    ldb::RecordsetKind::Snapshot, 0, {StoreTables::SelectNumber().toLongLong()});
                for (; !rs.eof(); rs.moveNext())
                    accounts << rs[QStringLiteral("番号")].value().toInt();
            } catch (...) {
                // Closes the recordset and the database on the error path as well, before the
                // exception travels on.
                mShellKt::CloseObjects(db, rs);
                throw;
            }
            mShellKt::CloseObjects(db, rs);
            for (int acountNo : accounts)
                fetch(acountNo);
        } else {
            fetch(options.UseAcountNo());
        }
        // The mails just taken in are added to the known total, so that a later MailReadConfirm
        // does not report them again: with 100 known and 3 fetched, a store of 105 then counts as
        // 2 new.
        KnownMailCount += result.count;
        // When the engine brought nothing, mails added to the store by others can still count as
        // new. The failed mark is kept.
        if (options.RecipAllType() == 1 && result.count == 0)
            result.count = MailReadConfirm(options);
        return result;
    } catch (const AppError& e) {
        Logger().WarnOut(logLine("MailReadControl"), e.number());
        throw;
    }
}

// Returns how far the stored count has risen above KnownMailCount, which then takes the stored
// value.
qint32 fMailMast::MailReadConfirm(const cMailProperty& options) {
    Logger().DebugOut(logLine("MailReadConfirm"));
    try {
        setPanel(QStringLiteral("MAIL_ACTION"), QStringLiteral("メール確認中・・・"), QStringLiteral("PROCESSING"));
        startLoopTimer();
        const qint64 stored = mMail::GetMailCount(options.UseAcountNo());
        const qint64 added = stored - KnownMailCount;
        // The base also moves down after deletions. With 105 known and 100 stored the result is 0
        // and the base becomes 100, so two further mails count as 2 instead of vanishing in the
        // gap.
        KnownMailCount = qint32(stored);
        return added > 0 ? qint32(added) : 0;
    } catch (const AppError& e) {
        Logger().WarnOut(logLine("MailReadConfirm"), e.number());
        throw;
    }
}

// Needs m_mailRead to be set, which the caller tests just before. The engine's result is passed
// through unchanged, with negative values meaning failure.
qint32 fMailMast::MailReadProcess(const cMailProperty&) {
    Logger().DebugOut(logLine("MailReadProcess"));
    try {
        setPanel(QStringLiteral("MAIL_ACTION"), QStringLiteral("送受信開始・・・"), QStringLiteral("PROCESSING"));
        startLoopTimer();
        return m_mailRead->MailReadEx(false, this);
    } catch (const AppError& e) {
        Logger().WarnOut(logLine("MailReadProcess"), e.number(), e.description(), e.source());
        throw;
    }
}

// Runs after TimerLoop has stopped. New mail raises the alarm even if another account failed,
// because count and failed are judged separately.
void fMailMast::MailReadReturnProcess(const ReceiveResult& result, const cMailProperty& options) {
    Logger().DebugOut(mShellKt::GetLogPrefix() + QStringLiteral(" - cMailRead.MailReadReturnProcess"));
    try {
        const qint32 errorMails = m_mailRead ? m_mailRead->ErrMailCnt() : 0;
        if (result.count >= 1 && options.NewMailAlarm() == 1) {
            // An earlier alarm may still be playing. It is closed before the new one opens, as
            // both use the alias "test".
            if (m_mciVideo) {
                m_mciVideo->cmdStop();
                m_mciVideo->CmdClose();
                m_mciVideo.reset();
            }
            m_mciVideo = cMciVideo::create();
            // The beep needs no follow-up, so its player is dropped at once. Any other value is
            // opened as a sound and kept alive in m_mciVideo until TimerSound_Timer finds it
            // finished.
            if (options.AlarmWay() == u"Normal") {
                m_mciVideo->BeepSound();
                m_mciVideo.reset();
            } else {
                m_mciVideo->cmdAlias(QStringLiteral("test"));
                m_mciVideo->cmdOpen(options.AlarmWay());
                m_mciVideo->cmdPlay();
                QTimer* sound = findChild<QTimer*>(QStringLiteral("TimerSound"));
                connect(sound, &QTimer::timeout, this, &fMailMast::TimerSound_Timer, Qt::UniqueConnection);
                sound->start();
            }
        }
        if (result.failed)
            setPanel(QStringLiteral("MAIL_ACTION"), QStringLiteral("送受信エラー"), QStringLiteral("ERR"));
        else
            setPanel(QStringLiteral("MAIL_ACTION"), QStringLiteral("送受信完了"), QString());
        // With type 1 and user setting 0 the list is refreshed even at a count of 0; with user
        // setting 1, or with another type, at least one new mail is needed.
        const bool refresh = options.RecipAllType() == 1
                                 ? (options.RecipAllUser() == 1 && result.count >= 1) || options.RecipAllUser() == 0
                                 : result.count >= 1;
        if (refresh)
            RefreshList(-1);
        if (errorMails > 0)
            DispErrStatus(errorMails);
    } catch (const AppError& e) {
        Logger().WarnOut(mShellKt::GetLogPrefix() + QStringLiteral(" - cMailRead.MailReadReturnProcess"), e.number(),
                         e.description(), e.source());
        throw;
    }
}

// A count below 1 clears the panel.
void fMailMast::DispErrStatus(qint32 count) {
    if (count >= 1)
        setPanel(QStringLiteral("MAIL_MSG"), QStringLiteral("エラーメールが") + QString::number(count) +
                                                 QStringLiteral("件ありました。"),
                 QStringLiteral("ERR"));
    else
        setPanel(QStringLiteral("MAIL_MSG"), QString(), QString());
}

// Mirrors the engine's state into the action panel on each tick; does nothing once the engine is
// gone.
void fMailMast::TimerLoop_Timer() {
    if (!m_mailRead)
        return;
    QLabel* panel = statusPanel(QStringLiteral("MAIL_ACTION"));
    panel->setText(m_mailRead->ReadState());
    const QString key = m_mailRead->SetStatusBarPictureIndex();
    // The comparison relies on the engine returning exactly this spelling of the key; any other
    // key is shown as it is, without blinking.
    if (key == kProcessing) {
        // The connecting picture blinks once a second.
        if (++m_loopTicks >= 10) {
            m_loopToggle = !m_loopToggle;
            panel->setProperty("PictureKey", m_loopToggle ? QStringLiteral("PROCESSING2") : QStringLiteral("PROCESSING"));
            m_loopTicks = 0;
        }
    } else {
        panel->setProperty("PictureKey", key);
    }
    // Each tick empties the message panel, so error mails can be reported there only after this
    // timer has stopped.
    setPanel(QStringLiteral("MAIL_MSG"), QString(), QString());
}

// Polls the player because the sound runs on by itself. While it plays, the timer keeps going;
// afterwards the player is stopped, closed and released and the timer ends. Without a player the
// timer simply stops.
void fMailMast::TimerSound_Timer() {
    QTimer* sound = findChild<QTimer*>(QStringLiteral("TimerSound"));
    if (m_mciVideo && m_mciVideo->cmdGetMode() == u"playing")
        return;
    if (m_mciVideo) {
        m_mciVideo->cmdStop();
        m_mciVideo->CmdClose();
    }
    sound->stop();
    m_mciVideo.reset();
}
