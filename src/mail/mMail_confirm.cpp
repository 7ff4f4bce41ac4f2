/*
 * Answers a received mail with an "opened" receipt when the user's options allow it, and builds
 * the header block placed above quoted text. SendOpenConfirm asks CanSendOpenConfirm first, which
 * reads the options file anew on every call and may show a question, and goes on to
 * SendOpenConfirmMail only on a yes. MakeOriginalMessageHeader is independent of that path and
 * works from a stored message file.
 */
#include "mail/mMail_confirm.h"

#include "core/os/mGuid.h"
#include "mail/cMailData.h"
#include "mail/cMailProperty.h"
#include "mail/cMailRead.h"
#include "mail/cMailSend.h"
#include "mail/mMail_address.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"

namespace mMail {

bool CanSendOpenConfirm(const QString& optionsPath, const QString& address) {
    cMailProperty options;
    // The path has to be set before MailPropertyRead, and the read has to come before the two
    // options are queried below.
    options.setSysMailPath(optionsPath);
    options.MailPropertyRead();
    switch (options.OpenConfirmRequest()) {
    case 1:
        // vbDefaultButton2 preselects Cancel, so pressing Enter without reading sends no receipt.
        return MsgBox::show(QStringLiteral("メッセージの送信者は開封確認を要求しています。\r\n\r\n"
                                           "開封確認メッセージの送信をしますか？"),
                            MsgBox::vbOKCancel | MsgBox::vbInformation | MsgBox::vbDefaultButton2,
                            QStringLiteral("開封確認")) == MsgBox::vbOK;
    case 2:
        // The address is looked up only when OpenRequestNonAddress is 1; with another value the ||
        // stops early and the receipt goes to whoever asked.
        return options.OpenRequestNonAddress() != 1 || IsRegisteredAddress(address);
    default:
        return false;
    }
}

void SendOpenConfirmMail(const QString& subject, const QString& address, const QString& body,
                         std::shared_ptr<cMailData> account, Pop3Client* pop, SmtpClient* smtp) {
    cMailSend sender;
    sender.MailSendType = 3;
    sender.Mode = 0;
    // Each receipt gets an identifier of its own, not that of the mail it answers.
    sender.GOID = mGuid::CreateGuidString();
    sender.SetClsMail(std::move(account));
    sender.SetPop(pop);
    sender.SetSMTP(smtp);
    sender.Subject = QStringLiteral("開封済：") + subject;
    sender.Body = body;
    sender.SendList = address;
    sender.MailSendEx();
}

void SendOpenConfirm(const QString& optionsPath, const QString& subject, const QString& address, const QString& body,
                     std::shared_ptr<cMailData> account, Pop3Client* pop, SmtpClient* smtp) {
    if (CanSendOpenConfirm(optionsPath, address))
        SendOpenConfirmMail(subject, address, body, std::move(account), pop, smtp);
}

QString MakeOriginalMessageHeader(const QString& messagePath) {
    const QString crlf = QStringLiteral("\r\n");
    QString out = QStringLiteral("----- Original Message -----") + crlf;
    MimeMessage message;
    // Whatever made the load fail, error 53 is raised, so a caller never receives a header made of
    // the title line alone.
    if (!message.loadFile(AppEnv::nativePath(messagePath)))
        throw VbError(53, VbError::describe(53), QStringLiteral("mMail.MakeOriginalMessageHeader"));
    if (!message.from().isEmpty())
        out += QStringLiteral("From: ") + message.from() + crlf;
    if (!message.to().isEmpty())
        out += QStringLiteral("To: ") + message.to().join(QStringLiteral("; ")) + crlf;
    if (!message.cc().isEmpty())
        out += QStringLiteral("Cc: ") + message.cc().join(QStringLiteral("; ")) + crlf;
    // The Date field decides whether there is a Sent line at all; its text then comes from
    // GetMailDate, not straight from the field.
    if (!message.headerValue("Date").isEmpty())
        out += QStringLiteral("Sent: ") + cMailRead::GetMailDate(message, false) + crlf;
    if (!message.headerValue("Subject").isEmpty())
        out += QStringLiteral("Subject: ") + message.headerValue("Subject") + crlf;
    return out + crlf;
}

} // namespace mMail
