#pragma once
// The stored wishes of a customer: table 顧客希望管理<N> of the selected data set,
// one row per customer (顧客番号) and wish (希望番号 1 to 10), and only for a wish
// that holds a condition (mMatchingHelper::HasMatchingCondition, the kind counted),
// so a customer's rows may have gaps. The table holds neither the room counts nor
// the layout names: they follow from the floor-plan codes when a row is read.
//
// Both operations work on a database the caller opened. SaveHopeRecords never
// begins or commits: the register command runs it inside its one transaction.

#include <cstdint>

#include "core/shellkt/StoreTables.h"
#include "matching/wish/cCustMatch.h"
#include "platform/db/Database.h"

class cRoomConverter;

namespace WishStorage {

// Makes the customer's rows equal the ten wishes: for wish i + 1 a wish with a
// condition adds or rewrites its row (all 38 columns; 階数min = the leading number of
// strKaisu), a wish without one deletes its row. Rows keep their numbers.
void SaveHopeRecords(ldb::Database& db, std::int32_t customerNumber, const WishArray& hopes);

// Replaces the ten wishes by the customer's stored ones; a wish without a row is
// reset (mMatchingHelper::ResetMatchingCondition). Null in any column reads as that
// column's unset value (-1, "00", "0" for the floor, 200 "0", False, the empty
// text), never as 0 (line 0, new build, 0 minutes, 居住用 would be conditions the
// customer never set). 面積単位, タイプ and 階数min (the floor code as text) are
// trimmed. Room counts and layout names come from the converter (a layout number
// missing from its master gives an empty name). On an error the ten wishes are
// left as they were. set: the data set read (none: the selected one).
void LoadHopeRecords(ldb::Database& db, std::int32_t customerNumber, WishArray& hopes, cRoomConverter& rooms,
                     const StoreTables::DataSet& set = std::nullopt);

} // namespace WishStorage
