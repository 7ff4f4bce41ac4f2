#include "stepmail/shared/RuleStepmails.h"

#include "schedule/IRuleStepmails.h"
#include "stepmail/shared/mStepmailHelper.h"

namespace {

class RuleStepmailsImpl : public IRuleStepmails {
public:
    void registerRuleStepmails(ldb::Database& db, std::int32_t ruleNo, std::int32_t custNo, std::int32_t scheduleNo,
                               const QDateTime& baseDate) override {
        mStepmailHelper::SaveRuleStepmailRequest(db, ruleNo, custNo, scheduleNo, baseDate);
    }
    void deleteRuleStepmails(ldb::Database& db, std::int32_t ruleNo, std::int32_t custNo) override {
        mStepmailHelper::DeleteRuleStepmailData(db, ruleNo, custNo);
    }
};

} // namespace

namespace RuleStepmails {

void install() {
    static RuleStepmailsImpl instance;
    IRuleStepmails::setInstance(&instance);
}

} // namespace RuleStepmails
