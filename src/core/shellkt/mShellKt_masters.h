#pragma once
// The master caches of the configuration record: railway lines with their stations,
// the sub-kind names, the special categories and the features of the property kinds.

#include <cstdint>

#include "core/config/ConfigSetting.h"
#include "platform/db/Database.h"

namespace mShellKt {

// Refills the four caches in the order lines, sub-kinds, specials, features.
// db may be unset (the main database is then opened and closed here).
void LoadMasterData(ldb::Database& db);
void LoadMasterData();

// One cache each; db must be open.
void LoadEnsenMaster(ldb::Database& db, ConfigSettingType& target);
void LoadSyumokuMaster(ldb::Database& db, ConfigSettingType& target);
void LoadTokusenMaster(ldb::Database& db, ConfigSettingType& target);
void LoadTokusyokuMaster(ldb::Database& db, ConfigSettingType& target);

// Rows of 特選マスタ (list kind 0, 切替フラグ = number; numbers outside 0..2 count
// none) or of 特色マスタ (list kind 1, 種別番号 = number). db may be unset.
std::int16_t CountTokusenItems(int listKind, int number, ldb::Database& db);

} // namespace mShellKt
