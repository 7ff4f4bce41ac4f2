#pragma once
// The schedule rules of module mSchedul as far as the mail engine calls them. The rule
// engine (ルールマスタ<n>, 種別 2, 固定条件) is installed by the schedule rules
// window's module through setScheduleRuleHandler; until one is installed no rule
// applies and the result is false.

#include <QString>
#include <functional>

namespace mSchedul {

// Applies to the customer the rules whose fixed condition holds conditionKey (mode 0,
// applyAll true: without asking). True when a rule applied.
bool ScheduleRuleApply(int mode, const QString& custNo, const QString& custName, bool applyAll,
                       const QString& conditionKey, const QString& extra);

using ScheduleRuleHandler = std::function<bool(int mode, const QString& custNo, const QString& custName,
                                               bool applyAll, const QString& conditionKey, const QString& extra)>;
// Installs the rule engine (an empty handler removes it).
void setScheduleRuleHandler(ScheduleRuleHandler handler);

} // namespace mSchedul
