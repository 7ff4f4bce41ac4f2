#pragma once
// "シナリオ - ステップメール": one step-mail scenario with its steps (interval, hour
// and documents), read only. So far only the display the scheduler opens (screenMode
// 0): opened not modal through the window registry (fStpScenSetRequest); when it
// closes it calls its owner back (IScenarioSetOwner::ReturnScenarioSet, code 0: a
// display changes nothing). The new and edit modes belong to the scenario editor.

#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "stepmail/scenarios/ScenarioWindows.h"

class FlexGrid;
class QLabel;

class fStpScenSet : public QWidget {
    Q_OBJECT
public:
    explicit fStpScenSet(QWidget* parent = nullptr);

    static void registerWindow();

    int screenMode = 0;
    QPointer<QWidget> OwnerHandle;
    std::int32_t scenarioId = 0;

    // Reads the scenario and its live steps (an error is shown and logged).
    void Form_Load();
    FlexGrid* Steps() const { return m_steps; }
    QString ScenarioText() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QLabel* m_name = nullptr;
    QLabel* m_category = nullptr;
    QLabel* m_target = nullptr;
    QLabel* m_state = nullptr;
    FlexGrid* m_steps = nullptr;
    bool m_returned = false;
};
