#include "schedule/mSchedul_rules.h"

namespace mSchedul {

namespace {
ScheduleRuleHandler& handler() {
    static ScheduleRuleHandler h;
    return h;
}
} // namespace

bool ScheduleRuleApply(int mode, const QString& custNo, const QString& custName, bool applyAll,
                       const QString& conditionKey, const QString& extra) {
    return handler() ? handler()(mode, custNo, custName, applyAll, conditionKey, extra) : false;
}

void setScheduleRuleHandler(ScheduleRuleHandler h) { handler() = std::move(h); }

} // namespace mSchedul
