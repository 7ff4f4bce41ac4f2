// fAgentMastEx: a new mail to the agent from the mail buttons beside txtEmail(0) and
// txtEmail(1), by the user's route (OutlookMode).
//
// Routes 0 (default mail program) and 1 (Outlook) both hand the mail to the desktop's
// mail composer through cMailOutlook (xdg-email with an argument list, never a shell).
// The composer runs detached, so a cancel there cannot be seen: a started composer
// counts as handed over. Only a plain address (ProductSettings::isMailAddress) is
// handed to it, so that no text of the field can become an option, a mailto: link or
// extra recipients. Route 2 opens the built-in compose window; other values send
// nothing. When the hand-over fails the program folder is made current again.

#include <QAbstractButton>

#include "agent/IAgentMailDocs.h"
#include "agent/fAgentMastEx.h"
#include "core/config/ConfigSetting.h"
#include "core/config/CurrentRecipient.h"
#include "core/config/ProductSettings.h"
#include "mail/cMailOutlook.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "platform/dialogs/MessageService.h"

void fAgentMastEx::pbMailGyousya_Click(int index) {
    hideOptionPanels();
    CloseMailSrch();
    auto* email = ctl<VbTextBox>(QStringLiteral("txtEmail"), index);
    if (ctl<VbTextBox>(QStringLiteral("txtGyosyaNo"))->text().trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("業者が選択されていません！！"), MsgBox::vbCritical,
                     QStringLiteral("業者未選択"), this);
        email->setFocus();
        return;
    }
    if (email->text().isEmpty()) {
        MsgBox::show(QStringLiteral("Emailが空欄です！！"), MsgBox::vbCritical, QStringLiteral("Email空欄"),
                     this);
        email->setFocus();
        return;
    }
    SendMailToGyosya(index);
    ReloadMail();
    email->setFocus();
}

void fAgentMastEx::SetMailRecipient(int index) {
    MailRecipientAddress = ctl<VbTextBox>(QStringLiteral("txtEmail"), index)->text();
    MailRecipientName = ctl<VbTextBox>(QStringLiteral("txtGyosyaName"))->text();
    // The agent key of the templates a mail from here is composed from.
    CurrentRecipient.AgentName = MailRecipientName;
}

void fAgentMastEx::SendMailToGyosya(int index) {
    SetMailRecipient(index);
    const bool desktop = ConfigSetting.OutlookMode == 0 || ConfigSetting.OutlookMode == 1;
    if (MailRecipientAddress.isEmpty() ||
        (desktop && !ProductSettings::isMailAddress(MailRecipientAddress.trimmed()))) {
        MsgBox::show(QStringLiteral("メールアドレスが未設定です！！"), MsgBox::vbCritical,
                     QStringLiteral("メール送信"), this);
        return;
    }
    if (!ComposeGyosyaMail())
        AppEnv::makeAppFolderCurrent(); // a failed hand-over may have left another folder current
}

bool fAgentMastEx::ComposeGyosyaMail() {
    QString subject;
    QString body;
    if (!MailRecipientAddress.isEmpty())
        IAgentMailDocs::instance().ChooseTemplateSign(subject, body);
    const int page = ctl<QAbstractButton>(QStringLiteral("rbnSelect"), 1)->isChecked() ? 2 : 1;
    switch (ConfigSetting.OutlookMode) {
    case 0:
        return SendMapiMail(MailRecipientAddress.trimmed(), subject, body);
    case 1:
        return SendOutlookMail(MailRecipientAddress.trimmed(), subject, body, false, false, {});
    case 2:
        return IAgentMailDocs::instance().OpenMailSendToAddress(
            MailRecipientAddress, subject, body, page, OwnerPassGiven ? -1 : 0, QString::number(page));
    default:
        return false;
    }
}

bool fAgentMastEx::SendMapiMail(const QString& address, const QString& subject, const QString& body) {
    return SendOutlookMail(address, subject, body, false, false, {});
}

bool fAgentMastEx::SendOutlookMail(const QString& address, const QString& subject, const QString& body,
                                   bool html, bool attach, const QStringList& attachments) {
    // The desktop's composer takes a plain body; an HTML body goes as its text.
    Q_UNUSED(html);
    if (!ProductSettings::isMailAddress(address)) {
        MsgBox::show(QStringLiteral("メールアドレスが未設定です！！"), MsgBox::vbCritical,
                     QStringLiteral("メール送信"), this);
        return false;
    }
    cMailOutlook mail;
    // Both desktop routes go to the mail composer, never to the compose window.
    mail.setOutlookType(0);
    mail.setSubject(subject);
    mail.setBody(body);
    mail.AddRecipient(address);
    if (attach)
        for (const QString& path : attachments)
            if (!path.isEmpty())
                mail.AddAttachment(QString(), path);
    return mail.Send(this) == cMailOutlook::Route::MailProgram;
}
