#pragma once
// Read-only lookups on one property: its map position, the publish flags of a
// picture slot, its kind (種別) and class (物件分類). Database errors (a number text
// that is not a number among them) reach the caller.

#include <QString>
#include <cstdint>

#include "platform/db/Database.h"

namespace SysLib {

// db may be unset (opened and closed here).
bool HasMapPosition(std::int32_t property, ldb::Database& db);
bool IsMapMemberOnly(std::int32_t property, ldb::Database& db);

// db is open. Whether the slot has a row; 画像公開 out (0 when none).
bool GetImagePublic(ldb::Database& db, const QString& property, int slot, std::int32_t& imagePublic);
// 種類 and 表示順 always set; 公開 and 画像公開 only when the row exists.
void GetImageSlotPublic(ldb::Database& db, std::int32_t property, int slot, std::int32_t& isPublic,
                        std::int32_t& imagePublic, std::int32_t& kind, std::int32_t& order);
// Out arguments unchanged when the property is in neither property table.
void GetBukkenSyubetu(ldb::Database& db, const QString& property, std::int32_t& syubetu);
void GetBukkenSyubetuBunrui(ldb::Database& db, const QString& property, std::int32_t& syubetu, std::int32_t& bunrui);

} // namespace SysLib
