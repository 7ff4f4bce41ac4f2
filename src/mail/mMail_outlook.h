#pragma once
// A customer's mail handed to the desktop mail program: one mail for the usable PC
// addresses and one for the usable mobile addresses, each with its own subject and
// body, through cMailOutlook's mail-program route.

#include <QString>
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
// One mail to the addresses through the desktop mail program (cMailOutlook keeps the
// plain addresses only), with the attachments (copied for the hand-over); true when
// the mail program took it.
bool HandToMailProgram(const QStringList& to, const QString& subject, const QString& body, QWidget* owner,
                       const QStringList& attachments = {});

} // namespace mMail
