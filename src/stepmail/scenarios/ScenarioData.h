#pragma once
// The data side of the scenario editor: the scenario work table (Q_シナリオ + カウント
// + Action), the step work table (Q_ステップ + Action) and the schedule template, the
// writes of the scenario and its steps, and the recomputation of the planned sends
// of every customer of the scenario.
//
// A save (WriteStepmailData) is one ldb::Transaction: the scenario row, its steps and
// every customer's planned sends are stored together or not at all. The added-steps
// question is asked before the transaction begins, so no write lock is held while
// the user answers. A failed save puts the work tables and scenarioId back as they
// were before it, so the next save writes what a first one would.

#include <QString>
#include <cstdint>
#include <functional>

#include "stepmail/shared/HiddenGrid.h"

namespace ldb {
class Database;
}

class ScenarioData {
public:
    int screenMode = 0;  // 0 view only, 1 new, 2 edit
    std::int32_t scenarioId = 0;
    HiddenGrid fgScenarioTbl;
    HiddenGrid fgStepTbl;
    HiddenGrid fgStepTmpl;
    // The editor's running switch (rbnFlag) and name field (txtName).
    bool running = false;
    QString name;
    // The added-steps question; the default asks through MsgBox (Yes = true).
    std::function<bool()> askAddedSteps;

    // Loads the scenario of the current store with its live steps (id 0: the columns
    // only). An error is logged and shown (not a lock error) and gives false.
    bool ReadStepmailData(std::int32_t id);
    // The step count loaded with the scenario (カウント); 0 without a scenario row.
    std::int32_t LoadedStepCount() const;

    // Both run inside the caller's transaction; a missing row is reported and gives
    // false, a database error is raised.
    bool WriteScenario(ldb::Database& db, std::int32_t& id);
    bool WriteStep(ldb::Database& db, std::int32_t id);
    static bool FindFinishCustomer(ldb::Database& db, std::int32_t id);
    bool UpdateSchedule(ldb::Database& db, std::int32_t id, bool addedSteps);

    // The save; true when committed. An error is logged and shown ("保存失敗").
    bool WriteStepmailData();
};

namespace ScenarioSchedule {

struct Options {
    bool startWhenMissing = false;  // customer rows without a start date start now
    bool editor = false;            // the editor's rules for finished rows and flags
    bool addedSteps = false;        // the editor's added-steps answer
    QString scenarioName;           // written into the schedule memos
};

// Recomputes the planned sends of every undeleted customer row of the scenario from
// the template (rows: ステップNo, 間隔, 間隔単位, 配信時間; row i is serial i). A serial
// already sent is never planned again; its recorded time is the base of the next.
bool Recompute(ldb::Database& db, std::int32_t scenarioId, const HiddenGrid& tmpl, const Options& o);

// The scenario list's running switch: the scenario's 配信フラグ and the planned sends
// from its live steps in one transaction. True when committed; an error is logged and
// shown ("保存失敗").
bool WriteStepmailData(std::int32_t scenarioId, bool running, const QString& scenarioName);
bool UpdateScenario(ldb::Database& db, std::int32_t scenarioId, bool running);

} // namespace ScenarioSchedule
