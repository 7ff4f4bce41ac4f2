#pragma once
// Open confirmations and reply quoting of module mMail: answering a received mail that
// asks for an open confirmation, as the user's options say (never, after asking, or
// always - optionally only to registered customers and agents), and the quote header
// a reply or forward puts above the quoted text.

#include <QString>
#include <memory>

class cMailData;
class Pop3Client;
class SmtpClient;

namespace mMail {

// Decides by OpenConfirmRequest (0 no, 1 ask, 2 yes) and OpenRequestNonAddress (1:
// with 2, registered addresses only) of the options file, then sends the receipt.
void SendOpenConfirm(const QString& optionsPath, const QString& subject, const QString& address, const QString& body,
                     std::shared_ptr<cMailData> account, Pop3Client* pop, SmtpClient* smtp);
bool CanSendOpenConfirm(const QString& optionsPath, const QString& address);
// The receipt "開封済：" + subject to the address, through cMailSend.
void SendOpenConfirmMail(const QString& subject, const QString& address, const QString& body,
                         std::shared_ptr<cMailData> account, Pop3Client* pop, SmtpClient* smtp);

// "----- Original Message -----", then From, To, Cc, Sent (the first Received field's
// time, else the Date field), Subject lines of the stored message, and an empty line.
// A file that cannot be read raises an error.
QString MakeOriginalMessageHeader(const QString& messagePath);

} // namespace mMail
