#pragma once
// Short texts that describe a property: floors, building type, sub-kind, property number.

#include <QString>
#include <cstdint>

namespace mShellKt {

// A floor number: basements as "B2"; 0 and upper floors as digits.
QString FormatFloor(std::int32_t floor);

// The inverse of FormatFloor: "B3" gives -3 (only an upper-case B), other texts their
// leading number rounded halves to even; an empty text 0. The text is trimmed first.
std::int32_t ParseFloor(const QString& text);

// floor part "／" storeys part: 3／10, 3～5／10, -／10, 3／-, -／-, B1／10.
QString FormatFloorRange(std::int32_t storeys, std::int32_t floor, std::int32_t floorTo);

// "AP" アパート, "MS" マンション, "TH" テラスハウス, "Town" タウンハウス, "店・事" 店舗・事務所;
// any other code unchanged.
QString ExpandTypeName(const QString& typeCode);

// Whether the last character is a digit (full-width digits count).
bool EndsWithDigit(const QString& text);

// The sub-kind text of a property or wish: kind 2 "駐車場" when parking, else "";
// kinds 0 and 1 by the two flags of the code ("10", "01", "11" joined by "･").
QString GetSyumokuText(int kind, const QString& code, bool parking);
inline QString GetParkingText(int kind, const QString& code, bool parking) { return GetSyumokuText(kind, code, parking); }

// The property number as displayed, with the configured AddText before
// (BukkenAddMode 0) or after it.
QString AddBukkenNoText(const QString& number);
inline QString AddMoneyUnit(const QString& number) { return AddBukkenNoText(number); }

} // namespace mShellKt
