#pragma once
// One property kind in the master cache of the configuration record
// (ConfigSetting.Syubetu, index 0 居住用, 1 事業用, 2 駐車場).

#include <QList>
#include <QString>
#include <array>

#include "core/config/TokuItem.h"

struct SyubetuItem {
    // The kind's two sub-kind (種目) names, index 0 and 1.
    std::array<QString, 2> SyumokuName;
    // The kind's features (特色マスタ) in display order.
    QList<TokuItem> Tokusyoku;
};
