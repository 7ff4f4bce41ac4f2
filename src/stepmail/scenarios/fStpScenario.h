#pragma once
// "シナリオ管理 - ステップメール": the step-mail scenarios of the selected data set with
// their category, state and number of steps, read only. So far only what the scheduler
// needs of it: opened not modal through the window registry (fStpScenarioRequest), and
// when it closes it calls its owner back (IScenarioListOwner::ReturnScenario). Editing
// scenarios and steps belongs to the scenario editor.

#include <QPointer>
#include <QWidget>

#include "stepmail/scenarios/ScenarioWindows.h"

class FlexGrid;

class fStpScenario : public QWidget {
    Q_OBJECT
public:
    explicit fStpScenario(QWidget* parent = nullptr);

    static void registerWindow();

    QPointer<QWidget> OwnerHandle;

    // Reads the list (an error is shown and logged; the list then stays empty).
    void Form_Load();
    FlexGrid* List() const { return m_list; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    FlexGrid* m_list = nullptr;
    bool m_returned = false;
};
