#pragma once
// The names of the entries a wish's specials or features code chooses, for people:
// wish descriptions in mails and the wish conditions block of matching mails.

#include <QString>
#include <cstdint>

#include "platform/db/Database.h"

namespace mMatchingHelper {

// The list argument: 0 the specials (特選マスタ, rows whose 切替フラグ is the kind);
// any other value the features (特色マスタ, rows whose 種別番号 is the kind).
inline constexpr std::int16_t SpecialsList = 0;
inline constexpr std::int16_t FeaturesList = 1;

// The trimmed names of the chosen entries joined by "、"; "" when none. Position i
// (from 1) of the code stands for the i-th row of the kind's list in number order
// (特選No / 特色No), whatever the numbers are; a row with an empty name keeps its
// position and adds nothing. A kind outside 0 to 2, an empty code or one of 200 "0"
// gives "" without a query. db may be unset: the main database is then opened for
// the call and closed (and unset) again on every return.
QString GetCodeNames(std::int32_t kind, std::int16_t list, const QString& code, ldb::Database& db);

} // namespace mMatchingHelper
