#pragma once
// One special category (特選) or feature (特色) of a property kind in the master
// cache, and the list of one kind's special categories (ConfigSetting.Tokusen).

#include <QList>
#include <QString>
#include <cstdint>

struct TokuItem {
    std::int32_t No = 0;  // 特選No / 特色No
    QString Name;         // 特選名称 / 特色名称
    QString FileName;     // ファイル名 (features: empty)
    bool Flag = false;    // HP表示 (specials) / チラシ表示 (features)
};

struct TokusenList {
    QList<TokuItem> Items;
};
