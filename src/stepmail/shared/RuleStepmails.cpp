#include "stepmail/shared/RuleStepmails.h"

#include <QPointer>
#include <QWidget>

#include "schedule/IRuleStepmails.h"
#include "stepmail/scenarios/ScenarioWindows.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Stands for the owner of a scenario editor opened for the schedule window: the editor
// calls it back through IScenarioSetOwner, it hands the code on and goes.
class ScenarioReturnRelay : public QWidget, public IScenarioSetOwner {
public:
    ScenarioReturnRelay(QWidget* owner, std::function<void(int)> returned)
        : QWidget(owner), m_returned(std::move(returned)) {
        hide();
    }
    void ReturnScenarioSet(QWidget*, int code) override {
        if (m_returned)
            m_returned(code);
        deleteLater();
    }

private:
    std::function<void(int)> m_returned;
};

class RuleStepmailsImpl : public IRuleStepmails {
public:
    void registerRuleStepmails(ldb::Database& db, std::int32_t ruleNo, std::int32_t custNo, std::int32_t scheduleNo,
                               const QDateTime& baseDate) override {
        mStepmailHelper::SaveRuleStepmailRequest(db, ruleNo, custNo, scheduleNo, baseDate);
    }
    void deleteRuleStepmails(ldb::Database& db, std::int32_t ruleNo, std::int32_t custNo) override {
        mStepmailHelper::DeleteRuleStepmailData(db, ruleNo, custNo);
    }
    void deleteRuleScenarioStepmails(ldb::Database& db, std::int32_t ruleNo, std::int32_t scenarioId) override {
        mStepmailHelper::DeleteRuleStepmailDataForSceanrio(db, ruleNo, scenarioId);
    }
    QString stepSummaryText(ldb::Database& db, std::int32_t scenarioId, std::int32_t stepCount) override {
        FlexGrid steps(QStringLiteral("fgStepTbl")), templ(QStringLiteral("fgStepTmpl"));
        return mStepmailHelper::GetStepSummaryText(db, scenarioId, stepCount, steps, templ);
    }
    QString listCountText(ldb::Database& db, std::int32_t scenarioId) override {
        return mStepmailHelper::GetListCountString(db, scenarioId);
    }
    // The scenario chooser of the rule links is not part of this program yet: nothing
    // is chosen.
    bool chooseScenarios(QWidget*, const QList<std::int32_t>&, QList<std::int32_t>&) override { return false; }
    bool showScenarioEditor(QWidget* owner, std::int32_t scenarioId, std::function<void(int)> returned) override {
        auto* relay = new ScenarioReturnRelay(owner, std::move(returned));
        QWidget* editor = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = owner},
                             fStpScenSetRequest{.screenMode = 0, .OwnerHandle = relay, .scenarioId = scenarioId}, editor);
        if (editor == nullptr) {
            delete relay;
            return false;
        }
        return true;
    }
};

} // namespace

namespace RuleStepmails {

void install() {
    static RuleStepmailsImpl instance;
    IRuleStepmails::setInstance(&instance);
}

} // namespace RuleStepmails
