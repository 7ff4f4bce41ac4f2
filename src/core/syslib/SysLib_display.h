#pragma once
// Floor, building type and access texts of the system library.

#include <QString>
#include <cstdint>

namespace SysLib {

// As mShellKt::FormatFloor, except that floor 0 gives an empty text.
QString FormatFloorNo(std::int16_t floor);

// The floor text of matching mails and the placement hand-off: 3階, 3～5階, ～5階,
// 3／10, 3～5／10, 10階建; all three empty gives a full-width space.
QString FormatFloorText(std::int16_t floor, std::int16_t floorTo, std::int16_t storeys);

// Twins of the mShellKt procedures of the same names.
QString ExpandTypeName(const QString& typeCode);
bool EndsWithDigit(const QString& text);

// Access from the station: "バス10分 停歩5分", "徒歩7分", "バス10分", or the distance
// text when neither bus nor walking minutes are given ("距離800m"); "" when nothing is given.
QString GetAccessText(std::int32_t busMinutes, std::int32_t walkMinutes, std::int32_t metres);

// "800m" below 1000 metres, else "1.9km" (hundreds truncated); "距離" before it unless withoutLabel.
QString GetDistanceText(std::int32_t metres, bool withoutLabel);

} // namespace SysLib
