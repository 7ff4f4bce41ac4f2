/*
 * Passes rule requests to the schedule services through a built-in adapter unless another instance
 * is installed.
 */
#include "schedule/IScheduleRules.h"

#include "schedule/mSchedul.h"

namespace {

class ScheduleServiceRules : public IScheduleRules {
public:
    bool ScheduleRuleApply(std::int16_t mode, const QString& custNo, const QString& custName, bool applyAll,
                           const QString& anchors, const QString& sentNos) override {
        return mSchedul::ScheduleRuleApply(mode, custNo, custName, applyAll, anchors, sentNos);
    }
};

ScheduleServiceRules g_own;
IScheduleRules* g_rules = nullptr;

} // namespace

// Chosen anew on each call, so a reference kept from earlier does not follow a later setInstance.
IScheduleRules& IScheduleRules::instance() { return g_rules != nullptr ? *g_rules : g_own; }

void IScheduleRules::setInstance(IScheduleRules* rules) { g_rules = rules; }
