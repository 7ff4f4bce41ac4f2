#pragma once
// The customer a mail is being prepared for: filled by the customer windows before
// they start a mail, read by the mail module. Addresses lose their line breaks and
// surrounding blanks when filled; a send flag of 1 means the mail goes to that address.
//
// Field names after the columns of 顧客マスタ<n>: CustNo 顧客番号, Name 氏名,
// Email/Email2/Email3 with EmailSend/EmailSend2/EmailSend3 (Email送信...),
// MobileEmail/MobileEmail2/MobileEmail3 (携帯Email...) with MobileSend/MobileSend2/
// MobileSend3 (携帯送信...).

#include <QString>
#include <cstdint>

struct CustMailInfo {
    std::int32_t CustNo = 0;
    QString Name;
    QString Email;
    QString Email2;
    QString Email3;
    std::int16_t EmailSend = 0;
    std::int16_t EmailSend2 = 0;
    std::int16_t EmailSend3 = 0;
    QString MobileEmail;
    QString MobileEmail2;
    QString MobileEmail3;
    std::int16_t MobileSend = 0;
    std::int16_t MobileSend2 = 0;
    std::int16_t MobileSend3 = 0;
};
