#pragma once
// The layout manager a property list starts from: the user's layout files
// (<folder><user>SysGrid<symbol><kind>.ini), the built-in master columns, and the
// office's settings the default columns and captions follow ([Area] WalkMode, TrainNm,
// StationNm; [RankName] BukkenFree1Name .. BukkenFree3Name), as ConfigSetting holds them.

#include <QString>
#include <memory>

class cGridManager;

// folder empty: AppFolder + "system\".
std::unique_ptr<cGridManager> NewPropertyGridManager(const QString& folder = {});
// The same settings on a manager that exists.
void PreparePropertyGridManager(cGridManager& grid, const QString& folder = {});
