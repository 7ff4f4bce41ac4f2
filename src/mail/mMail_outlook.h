#pragma once
// A customer's mail handed to the desktop mail program: one mail for the usable PC
// addresses and one for the usable mobile addresses, each with its own subject and
// body, through cMailOutlook's mail-program route.

#include <QString>
#include <QList>
#include <QStringList>
#include <array>
#include <cstdint>

class QWidget;
struct CustMailInfo;
struct CurrentCustomerRecord;

namespace mMail {

// addressKind 0 PC addresses, 1 mobile addresses, -1 both, anything else nothing.
// The PC body goes as HTML when html is set; the mobile body is always plain text.
// Both mails get the same attachments: with useSecondThird and confirmSelection the
// non-empty entries of second (attachSecond) then third (attachThird), otherwise the
// non-empty entries of first when attachFirst or useSecondThird is set.
// True when the routine ran to its end; false after a hand-over failed (the failure
// box has been shown).
bool MakeOutlookMail(const CustMailInfo& customer, const QString& pcSubject, const QString& pcBody,
                     const QString& phoneSubject, const QString& phoneBody, bool html, bool attachFirst,
                     const QStringList& first, int addressKind, bool useSecondThird, const QStringList& second,
                     const QStringList& third, bool confirmSelection, bool attachSecond, bool attachThird,
                     QWidget* owner = nullptr);

// The mail fields of a customer as the mail routines take them.
CustMailInfo CustomerMailInfo(const CurrentCustomerRecord& customer);
// The usable addresses of one kind (PC or mobile): not empty and send flag 1, in order.
QStringList UsableAddresses(const std::array<QString, 3>& addresses, const std::array<std::int16_t, 3>& checks);
// What a hand-over tells of the mail: it failed (the failure box has been shown), it
// was sent, or it went to a program that cannot say whether the user sent or
// dropped it.
enum class MailHandOver { Failed, Sent, Unknown };

// One mail to the addresses through the desktop mail program (cMailOutlook keeps the
// plain addresses only), with the attachments (copied for the hand-over). The mail
// program's composer gives Unknown once it has started.
MailHandOver HandToMailProgram(const QStringList& to, const QString& subject, const QString& body, QWidget* owner,
                               const QStringList& attachments = {});

// Whether the hand-overs of one send are to be recorded as a mail sent: yes when one
// was Sent; when one is Unknown the user is asked "メールを送信しましたか？" (Yes
// records); otherwise no. Every caller that records a send asks here.
bool MailWentOut(const QList<MailHandOver>& handOvers, QWidget* owner);

} // namespace mMail
