#pragma once
// Start values of the delivery list window fStpCustSet ("配信リスト設定 - ステップメール"),
// opened not modal through the window registry. When it closes it calls its owner back
// through IScenarioSetOwner::ReturnScenarioSet (scenarios/ScenarioWindows.h): 0 closed
// without saving, 1 saved, 2 go on to the scenario editor.

#include <QStringView>
#include <cstdint>

class QWidget;

struct fStpCustSetRequest {
    static constexpr QStringView kWindow = u"fStpCustSet";
    std::int32_t scenarioId = 0;
    QWidget* OwnerHandle = nullptr;
};
