#pragma once
// What the schedule services ask of the rule-choice dialog "スケジュールルール適用"
// (fRuleApply): given the open main database, the customer and the rules to offer, it
// shows the rules that apply to the customer with a 適用 tick each and hands back the
// ticked ones. The dialog installs its one instance here when it is built in; tests
// install a double. Without an instance there is nothing to offer.

#include <QList>
#include <QString>
#include <cstdint>

namespace ldb {
class Database;
class Recordset;
} // namespace ldb

class IRuleApplyDialog {
public:
    virtual ~IRuleApplyDialog() = default;

    // The open main database for the per-rule checks.
    virtual void SetDatabase(ldb::Database& db) = 0;
    // The customer the rules would be applied to, and the name in the prompt.
    virtual void setCustNo(const QString& custNo) = 0;
    virtual void setCustName(const QString& custName) = 0;
    // The rows of ルールマスタ<n> to offer (positioned on the first one).
    virtual void setRuleSet(ldb::Recordset& rules) = 0;
    // Modal. True after OK with the ticked rules' ルールNo in list order (empty when none
    // is ticked); False at once when no rule applies, and after Cancel or closing.
    virtual bool ShowDlg(QList<std::int32_t>& ruleNos) = 0;

    // The installed instance (nullptr when none); the caller keeps ownership.
    static IRuleApplyDialog* instance();
    static void setInstance(IRuleApplyDialog* dialog);
};
