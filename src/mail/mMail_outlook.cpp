/*
 * Puts addresses, a subject, a body and file paths into a cMailOutlook object, sends it and
 * reduces the route it reports to a bool or a MailHandOver. MakeOutlookMail chooses the
 * attachments once and builds up to two mails from the customer's address lists; HandToMailProgram
 * builds one mail from addresses the caller has picked. The latter yields only Unknown or Failed,
 * so MailWentOut has to settle whether a send is recorded.
 */
#include "mail/mMail_outlook.h"

#include "core/shellkt/CurrentCustomer.h"
#include "mail/CustMailInfo.h"
#include "mail/cMailOutlook.h"
#include "mail/mMail_address.h"
#include "platform/dialogs/MessageService.h"

namespace mMail {

namespace {

// With useSecondThird and confirmSelection both set, first is left out even when attachFirst is
// set, so clearing attachSecond and attachThird gives no attachments at all. With useSecondThird
// alone, second and third are ignored and first is taken.
QStringList chosenAttachments(bool attachFirst, const QStringList& first, bool useSecondThird,
                              const QStringList& second, const QStringList& third, bool confirmSelection,
                              bool attachSecond, bool attachThird) {
    QStringList chosen;
    const auto take = [&chosen](const QStringList& list) {
        for (const QString& path : list)
            if (!path.isEmpty())
                chosen << path;
    };
    if (useSecondThird && confirmSelection) {
        if (attachSecond)
            take(second);
        if (attachThird)
            take(third);
    } else if (attachFirst || useSecondThird) {
        take(first);
    }
    return chosen;
}

bool handOver(const QString& toList, const QString& subject, const QString& body, bool html,
              const QStringList& attachments, QWidget* owner) {
    cMailOutlook mail;
    mail.setOutlookType(1);
    mail.setBodyType(html ? 1 : 0);
    for (const QString& address : toList.split(u';', Qt::SkipEmptyParts))
        if (!address.trimmed().isEmpty())
            mail.AddToRecip(QString(), address, QString());
    mail.setSubject(subject);
    mail.setBody(body);
    for (const QString& path : attachments)
        mail.AddAttachment(QString(), path);
    return mail.Send(owner) == cMailOutlook::Route::MailProgram;
}

} // namespace

bool MakeOutlookMail(const CustMailInfo& customer, const QString& pcSubject, const QString& pcBody,
                     const QString& phoneSubject, const QString& phoneBody, bool html, bool attachFirst,
                     const QStringList& first, int addressKind, bool useSecondThird, const QStringList& second,
                     const QStringList& third, bool confirmSelection, bool attachSecond, bool attachThird,
                     QWidget* owner) {
    const QStringList attachments = chosenAttachments(attachFirst, first, useSecondThird, second, third,
                                                      confirmSelection, attachSecond, attachThird);
    if (addressKind == -1 || addressKind == 0) {
        const QString pc = MakePcAddressList(customer);
        // An empty address list is skipped and is no failure, so with addressKind -1 the mobile
        // mail still follows. A failed PC mail ends the routine before the mobile mail is built.
        if (!pc.isEmpty() && !handOver(pc, pcSubject, pcBody, html, attachments, owner))
            return false;
    }
    if (addressKind == -1 || addressKind == 1) {
        const QString phone = MakePhoneAddressList(customer);
        if (!phone.isEmpty() && !handOver(phone, phoneSubject, phoneBody, false, attachments, owner))
            return false;
    }
    return true;
}

CustMailInfo CustomerMailInfo(const CurrentCustomerRecord& c) {
    CustMailInfo m;
    m.CustNo = c.CustNo;
    m.Name = c.CustName;
    // Array places 0, 1 and 2 go to the fields without a number, with 2 and with 3. An address and
    // its flag must come from the same place, or the flag would govern another address.
    m.Email = c.Email[0];
    m.Email2 = c.Email[1];
    m.Email3 = c.Email[2];
    m.EmailSend = c.EmailCheck[0];
    m.EmailSend2 = c.EmailCheck[1];
    m.EmailSend3 = c.EmailCheck[2];
    m.MobileEmail = c.PhEmail[0];
    m.MobileEmail2 = c.PhEmail[1];
    m.MobileEmail3 = c.PhEmail[2];
    m.MobileSend = c.PhEmailCheck[0];
    m.MobileSend2 = c.PhEmailCheck[1];
    m.MobileSend3 = c.PhEmailCheck[2];
    return m;
}

// The two arrays are read in step by index, and a flag other than 1 drops its address: "a", "",
// "c" with flags 1, 1, 0 gives only "a".
QStringList UsableAddresses(const std::array<QString, 3>& addresses, const std::array<std::int16_t, 3>& checks) {
    QStringList out;
    for (std::size_t i = 0; i < addresses.size(); ++i)
        if (!addresses[i].isEmpty() && checks[i] == 1)
            out << addresses[i];
    return out;
}

MailHandOver HandToMailProgram(const QStringList& to, const QString& subject, const QString& body, QWidget* owner,
                               const QStringList& attachments) {
    cMailOutlook mail;
    mail.setOutlookType(0);
    mail.setSubject(subject);
    mail.setBody(body);
    for (const QString& path : attachments)
        if (!path.isEmpty())
            mail.AddAttachment(QString(), path);
    for (const QString& a : to)
        mail.AddRecipient(a);
    return mail.Send(owner) == cMailOutlook::Route::MailProgram ? MailHandOver::Unknown : MailHandOver::Failed;
}

bool MailWentOut(const QList<MailHandOver>& handOvers, QWidget* owner) {
    // Sent is looked for first, so Failed, Sent, Unknown gives true without a question. An empty
    // list or one of failures alone gives false, and several Unknown entries share a single
    // question.
    if (handOvers.contains(MailHandOver::Sent))
        return true;
    if (!handOvers.contains(MailHandOver::Unknown))
        return false;
    return MsgBox::show(QStringLiteral("メールを送信しましたか？\r\n"
                                       "「はい」を押すと送信日と接客履歴を記録します。"),
                        MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("メール送信"), owner) == MsgBox::vbYes;
}

} // namespace mMail
