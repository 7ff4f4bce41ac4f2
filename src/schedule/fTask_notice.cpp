// The new-mail notice of the task window: the new-mail icon, the alarm (the ten beeps
// or a sound file watched until it stops), the notice window and the mail window's
// refresh.

#include "schedule/fTask.h"

#include <QTimer>

#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/media/cMciVideo.h"
#include "platform/os/AppEnv.h"
#include "schedule/fPopUp.h"

void fTask::NewMailImpress(int count, const TaskMailOptions& options) {
    if (count <= 0)
        return;
    MeIconChange(QString(kEdition), 1, false);
    if (options.NewMailAlarm == 1) {
        if (m_mciVideo) {
            m_timers.value(QStringLiteral("TimerSound"))->stop();
            m_mciVideo->cmdStop();
            m_mciVideo->CmdClose();
        }
        m_mciVideo = cMciVideo::create();
        if (options.AlarmWay != u"Normal") {
            m_mciVideo->cmdAlias(QStringLiteral("test"));
            m_mciVideo->cmdOpen(options.AlarmWay);
            m_mciVideo->cmdPlay();
            m_timers.value(QStringLiteral("TimerSound"))->start();
        } else {
            m_mciVideo->BeepSound();
            m_mciVideo.reset();
        }
    }
    if (m_notice)
        m_notice->close();
    auto* notice = new fPopUp;
    notice->NewMailCount = count;
    notice->SysFolder = AppFolder() + QStringLiteral("system\\");
    notice->SysMail = m_sysMail;
    notice->CustSQL = fPopUp::CustomerQuery();
    notice->MailFolder = m_mailFolder;
    notice->HelpFile = AppFolder() + QStringLiteral("help\\UsersManualQ5.pdf");
    notice->HelpPage = 430;
    notice->openMail = [this](const fPopUp& p) {
        if (m_receiver)
            m_receiver->showMailWindow(nullptr, p.SysFolder, p.SysMail, p.MailFolder, p.CustSQL, p.HelpFile,
                                       p.HelpPage);
    };
    m_notice = notice;
    notice->ShowNotice();
    if (mShellKt::IsFormLoaded(QStringLiteral("fMailMast"))) {
        Logger().DebugOut(logLine("NewMailImpress -> Call ListUpdate"));
        m_receiver->refreshMailWindow(m_errMailCount);
    }
}

void fTask::TimerSound_Timer() {
    try {
        if (!m_mciVideo) {
            m_timers.value(QStringLiteral("TimerSound"))->stop();
            return;
        }
        if (m_mciVideo->cmdGetMode() == u"playing")
            return;
        m_mciVideo->cmdStop();
        m_mciVideo->CmdClose();
    } catch (...) {
    }
    m_timers.value(QStringLiteral("TimerSound"))->stop();
    m_mciVideo.reset();
}
