// fEstMastEx: MailMessage, the mail of a file shown by the image or sheet viewer that
// was opened from this window: a template and signature of the action "メール送信"
// for a PC address, then the hand-over by the user's mail route (cMailOutlook). No
// recipient is set: the user addresses and sends the mail in the mail program.

#include "core/config/ConfigSetting.h"
#include "mail/cMailOutlook.h"
#include "mail/mMail_compose.h"
#include "property/register/fEstMastEx.h"

void fEstMastEx::MailMessage(const QString& path) {
    QString subject;
    QString body;
    mMail::ChooseTemplateSign(1, 1, subject, body, QString(), QString(), false, false, -1, -1, false, false);
    cMailOutlook mail;
    mail.setSubject(subject);
    mail.setBody(body);
    mail.AddAttachment(QString(), path);
    mail.setOutlookType(ConfigSetting.OutlookMode);
    mail.setModal(true);
    mail.Send(this);
}
