#pragma once
// What windows that store a customer ask of the schedule rules: apply the rules that
// react to an event to one customer (mSchedul::ScheduleRuleApply, whose arguments and
// result are the same). The schedule services answer unless another instance is
// installed; tests install a double to see the calls.

#include <QString>
#include <cstdint>

class IScheduleRules {
public:
    virtual ~IScheduleRules() = default;

    // mode 0: fixed-condition rules naming one of anchors; 1: weekly and monthly rules;
    // 2: both. True when at least one rule was chosen and applied.
    virtual bool ScheduleRuleApply(std::int16_t mode, const QString& custNo, const QString& custName, bool applyAll,
                                   const QString& anchors, const QString& sentNos) = 0;

    // The installed instance, or the schedule services' own when none is installed.
    static IScheduleRules& instance();
    // nullptr puts the schedule services' own back; the caller keeps ownership.
    static void setInstance(IScheduleRules* rules);
};
