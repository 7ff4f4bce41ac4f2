#pragma once
// The customer that a mail, a matching run or a document mailing is for: one record
// for the whole run. The customer register writes it (fCustMast::SetCurrentCustomer),
// as do the customer matching list, the document window and the mail window; the
// agent windows write the two agent fields. Readers take an address as usable only
// when it is not empty and its flag is 1.

#include <QString>
#include <array>
#include <cstdint>

struct CurrentCustomerRecord {
    std::int32_t CustNo = 0;
    QString CustName;
    std::array<QString, 3> Email;
    std::array<std::int16_t, 3> EmailCheck{};  // 1: mails may be sent to Email[i]
    std::array<QString, 3> PhEmail;
    std::array<std::int16_t, 3> PhEmailCheck{};
    QString Memo;
    QString Tanto;
    QString Rank;
    QString CustOffice;
    QString CustSection;
    QString CustPost;
    QString AgentEmail;
    QString AgentName;
};

inline CurrentCustomerRecord CurrentCustomer;
