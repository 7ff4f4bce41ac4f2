#pragma once
// What the schedule rules ask of the step mail: when a fixed-date rule writes its entry,
// the step mails of the rule's scenarios are registered for the customer from the
// entry's date; the rule page lists a rule's scenarios with their step and delivery
// summaries, lets the user choose scenarios and open one in the scenario editor, and
// removes the registrations of a released link; its debug view shows a grid's contents.
// The step mail installs its one instance (the program and the delivery program at
// start); tests install it or a double. Without an instance no step mail is registered.

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

class FlexGrid;
class QWidget;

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
    // Removes the registrations of one rule-scenario link in the data set (planned sends
    // deleted; a registration with sends kept, marked deleted); joins the caller's transaction.
    virtual void deleteRuleScenarioStepmails(ldb::Database& db, std::int32_t ruleNo, std::int32_t scenarioId) = 0;
    // stepCount + " ステップ" CR LF "(最短 " days " 日間)" of the scenario.
    virtual QString stepSummaryText(ldb::Database& db, std::int32_t scenarioId, std::int32_t stepCount) = 0;
    // "n 人" CR LF "(配:d/ 停:s/ 終:f)" of the scenario's delivery customers.
    virtual QString listCountText(ldb::Database& db, std::int32_t scenarioId) = 0;
    // Lets the user choose scenarios (modal), leaving out leaveOut; false when nothing
    // was chosen.
    virtual bool chooseScenarios(QWidget* owner, const QList<std::int32_t>& leaveOut, QList<std::int32_t>& chosen) = 0;
    // Opens the scenario editor on the scenario, not modal; returned(code) runs when it
    // unloads (code 1: something was saved). False when it did not open.
    virtual bool showScenarioEditor(QWidget* owner, std::int32_t scenarioId, std::function<void(int code)> returned) = 0;
    // Shows the contents of the grid in the step mail's grid contents window (not modal,
    // owned by owner); the debug view of the rule page. Without step mail nothing opens.
    virtual void showGridContents(const FlexGrid& /*grid*/, QWidget* /*owner*/) {}

    // The installed instance (nullptr when none); the installer keeps ownership.
    static IRuleStepmails* instance();
    static void setInstance(IRuleStepmails* stepmails);
};
