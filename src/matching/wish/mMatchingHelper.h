#pragma once
// The two procedures of the wish record: whether a wish holds any condition, and
// clearing a wish.

#include <cstdint>

#include "matching/wish/cCustMatch.h"

namespace mMatchingHelper {

// The kind flag: -1 (True) lets the property kind count as a condition; any other
// value (0, 1, ...) leaves it out.
inline constexpr std::int16_t KindCounts = -1;
inline constexpr std::int16_t KindIgnored = 0;

// True when at least one member is a condition. The tests, in order: the kind > -1
// (only with the flag -1); 種目 other than "00"; a rent, a rent per tsubo, an area
// above 0; a floor-plan code from 1; a line from 0; a station from 0; while
// ConfigSetting.WalkMode is 0 a bus setting (trimmed), a walk from 0 or a distance
// above 0; a postal code, address, category, or a type (trimmed); a floor whose
// leading number is above 0; a built year-month, an age from 0, a school district;
// evaluation points from 0; a specials or features code of exactly 200 characters
// that is not all "0". The inclusion flags, the area unit, the names and the room
// counts never count.
bool HasMatchingCondition(const cCustMatch& wish, std::int16_t kindFlag);

// Every condition back to not set (the floor to "0", the codes to 200 "0");
// strBukkenNo and strBukkenCode stay as they are.
void ResetMatchingCondition(cCustMatch& wish);

} // namespace mMatchingHelper
