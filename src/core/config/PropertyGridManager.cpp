#include "core/config/PropertyGridManager.h"

#include "core/config/ConfigSetting.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/cGridManager.h"

std::unique_ptr<cGridManager> NewPropertyGridManager(const QString& folder) {
    auto grid = std::make_unique<cGridManager>();
    PreparePropertyGridManager(*grid, folder);
    return grid;
}

void PreparePropertyGridManager(cGridManager& grid, const QString& folder) {
    grid.setGridFileDirectory(folder.isEmpty() ? AppFolder() + QStringLiteral("system\\") : folder);
    grid.setGridFileBase(QStringLiteral("SysGrid.ini"));
    grid.setUniqueName(WindowsUserName());
    grid.setWalkMode(ConfigSetting.WalkMode);
    grid.setCaptions(ConfigSetting.TrainNm, ConfigSetting.StationNm, ConfigSetting.BukkenFree1Name,
                     ConfigSetting.BukkenFree2Name, ConfigSetting.BukkenFree3Name);
    grid.SetMasterColumnsForInner();
}
