#pragma once
// The start values of the customer-to-property matching window (fCustMatch), opened
// through the window registry.

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <memory>

#include "matching/wish/cCustMatch.h"
#include "matching/window/IMatchingOwner.h"

struct fCustMatchRequest {
    static constexpr QStringView kWindow = u"fCustMatch";
    // -1 the customer list, 0 the customer register (only 0 calls the owner back).
    std::int16_t CustListLoad = 0;
    QString CustCode, CustTel, CustFax, CustOffice, CustSection;
    // Matching[i] is wish i + 1; only 1 takes part in the run.
    std::array<std::int32_t, 10> Matching{};
    // The wishes, shared with the opener (an opener that keeps them as a member may
    // pass a non-owning pointer: std::shared_ptr<WishArray>(std::shared_ptr<void>{}, &arr)).
    std::shared_ptr<WishArray> Wishes;
    // The current customer as the opener published it.
    MatchingCustomer Customer;
};
