#pragma once
// One railway line of the master cache (ConfigSetting.Ensen, indexed by the line's
// 表示順位) with its stations (indexed by each station's 表示順位). Indexes without a
// row stay empty entries.

#include <QList>
#include <QString>
#include <cstdint>

struct EkiItem {
    QString Name;        // 駅名
    QString DispName;    // 表示名
    std::int32_t No = 0; // 駅番号
    QString ReinsNo;     // レインズ駅番号
    bool HpVisible = false;  // HP表示
};

struct EnsenItem {
    QList<EkiItem> Stations;
    QString Name;        // 沿線名
    QString DispName;    // 表示名
    std::int32_t No = 0; // 沿線番号
    QString ReinsNo;     // レインズ沿線番号
};
