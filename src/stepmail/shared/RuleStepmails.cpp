/*
 * Answers the schedule rules' step-mail calls, passing database work on to mStepmailHelper with
 * the caller's open database and opening the step-mail windows through WindowRegistry. The
 * scenario choice delivers its answer by the time the call returns. The scenario editor reports
 * later, so a hidden relay widget stands in as its owner and forwards the code to the caller's
 * function. One instance without state of its own is handed to IRuleStepmails by install(), and
 * callers reach it there once that has run.
 */
#include "stepmail/shared/RuleStepmails.h"

#include <QPointer>
#include <QWidget>

#include "schedule/IRuleStepmails.h"
#include "stepmail/custset/fStpRelateRequest.h"
#include "stepmail/scenarios/ScenarioWindows.h"
#include "stepmail/scenarios/fStpGridDebug.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Stands for the owner of a scenario editor opened for the schedule window: the editor
// calls it back through IScenarioSetOwner, it hands the code on and goes.
class ScenarioReturnRelay : public QWidget, public IScenarioSetOwner {
public:
    // As a child of owner the relay is destroyed with it if the editor never reports back. The
    // explicit hide() keeps it from being shown along with its parent.
    ScenarioReturnRelay(QWidget* owner, std::function<void(int)> returned)
        : QWidget(owner), m_returned(std::move(returned)) {
        hide();
    }
    void ReturnScenarioSet(QWidget*, int code) override {
        if (m_returned)
            m_returned(code);
        // The editor is still inside its call to this object, so deletion waits for the event
        // loop. A relay therefore serves one return.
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
    // The scenario choice (fStpRelate, mode 1) leaving out the rule's scenarios.
    bool chooseScenarios(QWidget* owner, const QList<std::int32_t>& leaveOut, QList<std::int32_t>& chosen) override {
        // The window gets pointers to this local and to the caller's list, so it must be finished
        // with both when open() returns. If it writes nothing, the answer stays false.
        bool result = false;
        QWidget* none = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = owner},
                             fStpRelateRequest{.selectMode = 1, .owner = owner, .related = leaveOut, .chosen = &chosen,
                                               .result = &result},
                             none);
        return result;
    }
    bool showScenarioEditor(QWidget* owner, std::int32_t scenarioId, std::function<void(int)> returned) override {
        auto* relay = new ScenarioReturnRelay(owner, std::move(returned));
        QWidget* editor = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = owner},
                             fStpScenSetRequest{.screenMode = 0, .OwnerHandle = relay, .scenarioId = scenarioId}, editor);
        // Without an editor nobody would call the relay back, so it is deleted at once; returned
        // is then never called.
        if (editor == nullptr) {
            delete relay;
            return false;
        }
        return true;
    }
    void showGridContents(const FlexGrid& grid, QWidget* owner) override {
        auto* window = new fStpGridDebug(owner);
        window->SourceVSFlexGrid(&grid);
        window->show();
    }
};

} // namespace

namespace RuleStepmails {

void install() {
    // The static lives until the program ends, so the installed pointer stays valid, and a
    // repeated call installs the same address.
    static RuleStepmailsImpl instance;
    IRuleStepmails::setInstance(&instance);
}

} // namespace RuleStepmails
