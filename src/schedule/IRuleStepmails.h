#pragma once
// What the schedule rules ask of the step mail: when a fixed-date rule writes its entry,
// the step mails of the rule's scenarios are registered for the customer from the
// entry's date. The step mail installs its one instance (the program and the delivery
// program at start); tests install it or a double. Without an instance no step mail
// is registered.

#include <QDateTime>
#include <cstdint>

namespace ldb {
class Database;
} // namespace ldb

class IRuleStepmails {
public:
    virtual ~IRuleStepmails() = default;
    // Registers the step mails of the rule's scenarios for the customer from baseDate
    // (the date of the rule's entry scheduleNo).
    virtual void registerRuleStepmails(ldb::Database& db, std::int32_t ruleNo, std::int32_t custNo,
                                       std::int32_t scheduleNo, const QDateTime& baseDate) = 0;
    // Removes the step-mail registrations the rule made (custNo 0: of every customer)
    // in the data set; joins the caller's transaction.
    virtual void deleteRuleStepmails(ldb::Database& db, std::int32_t ruleNo, std::int32_t custNo) = 0;

    // The installed instance (nullptr when none); the installer keeps ownership.
    static IRuleStepmails* instance();
    static void setInstance(IRuleStepmails* stepmails);
};
