// The road from the window to the mail engine: copying the window into its sending
// object (with the dangerous-attachment question of a direct send) and the automatic
// backup copy written after each change of the body.

#include "mail/compose/fMailSend.h"

#include <QScopeGuard>

#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QToolBar>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTextEdit>

#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "mail/cMailData.h"
#include "mail/cMailSend.h"
#include "mail/fMailMast.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/Pop3Client.h"
#include "platform/mail/SmtpClient.h"
#include "platform/os/AppEnv.h"
#include "ui/ToolBar.h"
#include "ui/WaitPointer.h"

qint16 fMailSend::SetMailSendData(bool silent) {
    if (!m_mailSend)
        m_mailSend = std::make_unique<cMailSend>();
    cMailSend& send = *m_mailSend;
    send.OpenConfirmFlg = qint16(m_toolBar->toolState(QStringLiteral("ID_REQUEST_OPEN_CONFIRM")) == 1 ? 1 : 0);
    send.ReadMailData = ReadMailData;
    send.AskBeforeClearLogin = true;
    send.MailSendType = qint16(MailSendType);
    send.Mode = Mode;
    send.GOID = GOID;
    if (!m_mailData)
        m_mailData = std::make_shared<cMailData>();
    send.SetClsMail(m_mailData);
    send.SetSMTP(m_smtp.get());
    send.SetPop(m_pop.get());
    send.SendList = mShellKt::RemoveNewLines(m_sendTo->text(), true);
    send.CcList = mShellKt::RemoveNewLines(m_cc->text(), true);
    send.BccList = mShellKt::RemoveNewLines(m_bcc->text(), true);
    send.Subject = mShellKt::RemoveNewLines(m_subject->text(), true);
    send.Body = m_body->toPlainText();
    send.EraseAttachments();
    const QStringList paths = AttachmentPaths();
    if (!paths.isEmpty()) {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        bool agreed = false;
        for (const QString& path : paths) {
            if (path.isEmpty())
                continue;
            if (!silent && !agreed && GetForbiddenLevel(db, path) <= 2) {
                const int answer = MsgBox::show(
                    QStringLiteral("このメッセージには問題を起こす可能性のある添付ファイルが含まれています。\r\n\r\n"
                                   "このメールを送信してもよろしいですか？"),
                    MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                    QStringLiteral("危険ファイルの送信確認"), this);
                if (answer != MsgBox::vbOK) {
                    db.close();
                    return -1;
                }
                agreed = true;
            }
            send.AddAttachments(path);
        }
        db.close();
    }
    send.MailProperty = m_toolBar->toolState(QStringLiteral("ID_PROPERTY")) == 1 ? 1 : 3;
    return 0;
}

void fMailSend::WriteAutoBackup() {
    if (m_toolBar->toolState(QStringLiteral("ID_BACKUP")) != 1 || DeleteFile.isEmpty())
        return;
    // Each step goes on after a failure of the one before; a backup that cannot be
    // written is simply missing.
    try {
        SetMailSendData(true);
    } catch (...) {
    }
    try {
        if (m_mailSend)
            m_mailSend->SMTPDataGet();
    } catch (...) {
    }
    try {
        m_smtp->Message().saveToFile(AppEnv::nativePath(DeleteFile));
    } catch (...) {
    }
}

void fMailSend::SendMail() {
    // The send below turns the event loop while it waits on the server: a second send,
    // or a close, must wait for it.
    if (m_sending)
        return;
    if (!m_senderFrame->isHidden() && m_sender->currentIndex() >= 0) {
        m_mailData = std::make_shared<cMailData>();
        m_mailData->GetMailInfo(qint16(m_sender->currentData().toInt()));
    }
    if (SetMailSendData(false) == -1)
        return;
    bool sent = false;
    {
        // The whole command set (menu bar, its shortcuts, the band) and the frame rest
        // while the mail goes out.
        m_sending = true;
        m_toolBar->menuBar()->setEnabled(false);
        m_toolBar->band()->setEnabled(false);
        centralWidget()->setEnabled(false);
        WaitPointer wait;
        const auto restore = qScopeGuard([this, &wait] {
            wait.release();
            m_toolBar->menuBar()->setEnabled(true);
            m_toolBar->band()->setEnabled(true);
            centralWidget()->setEnabled(true);
            m_sending = false;
        });
        m_mailSend->KeltoMailerOnly = KeltoMailerOnly;
        sent = m_mailSend->MailSendEx();
    }
    m_modalResult = sent;
    if (!sent)
        return; // refused or failed: the window stays, still changed, for correction
    // Unchanged only once the mail went out, so a refused mail still asks to be saved.
    m_tag = QStringLiteral("1");
    if (fMailMast* mast = fMailMast::instance())
        mast->RefreshList(-1);
    close();
}
