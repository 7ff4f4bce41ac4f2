// fEstMastEx: MailMessage, the mail of a file shown by the image or sheet viewer that
// was opened from this window: a template and signature of the action "メール送信"
// for a PC address, then the hand-over by the user's mail route (cMailOutlook). No
// recipient is set: the user addresses and sends the mail in the mail program.

#include "core/config/ConfigSetting.h"
#include "mail/cMailOutlook.h"
#include "mail/fMailSendRequest.h"
#include "mail/mMail_compose.h"
#include "property/register/fEstMastEx.h"
#include "platform/os/AppEnv.h"
#include "ui/WindowRegistry.h"

void fEstMastEx::MailMessage(const QString& path) {
    QString subject;
    QString body;
    mMail::ChooseTemplateSign(1, 1, subject, body, QString(), QString(), false, false, -1, -1, false, false);
    if (ConfigSetting.OutlookMode > 1) {
        // The system's compose window takes the chosen subject as it is.
        QWidget* opened = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this},
                             fMailSendRequest{.Mode = 0, .Subject = subject, .Body = body, .Attachments = path,
                                              .Modal = true, .AttachmentList = {path}},
                             opened);
        return;
    }
    cMailOutlook mail;
    mail.setSubject(subject);
    mail.setBody(body);
    mail.AddAttachment(QString(), path);
    mail.setOutlookType(ConfigSetting.OutlookMode);
    mail.setModal(true);
    mail.Send(this);
    // The mail program may have changed the current folder.
    AppEnv::makeAppFolderCurrent();
}
