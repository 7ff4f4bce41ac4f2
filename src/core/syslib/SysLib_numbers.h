#pragma once
// Money texts with the configured zero texts, and square metres / tsubo.

#include <QString>
#include <cstdint>

namespace SysLib {

// Amount kinds passed to FormatYenAmount / GetZeroText.
enum AmountKind {
    kShikikin = 0,     // deposit
    kReikin = 1,       // key money
    kHosyoukin = 2,    // guarantee money
    kShikibiki = 3,    // deposit deduction
    kTyuukai = 4,      // brokerage fee
    kKoukoku = 5,      // advertising fee
    kTyuusya = 6,      // parking fee
    kKanrihi = 7,      // management fee
    kTsuboKanrihi = 8, // management fee per tsubo
    kSyohiyou = 9,     // other costs
    kChinryo = 10,     // rent
    kTsuboChinryo = 11 // rent per tsubo
};

// One square metre in tsubo: exactly 121/400 (one tsubo is 400/121 ㎡), the one factor of
// the program. The conversions below compute over the fraction, so exact cases come out
// exact: 10 ㎡ is 3.025 坪, 10 坪 is 33.0578512396694 ㎡.
inline constexpr double kTsuboPerSquareMeter = 0.3025;
inline constexpr double SquareMetersToTsubo(double squareMeters) { return squareMeters * 121.0 / 400.0; }
inline constexpr double TsuboToSquareMeters(double tsubo) { return tsubo * 400.0 / 121.0; }

// Yen per tsubo of a price over an area in ㎡ (price × 400 / (area × 121)); a quotient
// within rounding noise (1e-12 of itself) of a whole number is that whole number, so a
// truncation to whole yen keeps ¥302,500 over 10 ㎡ at ¥100,000. 0 when either is 0.
double PricePerTsubo(double price, double squareMeters);

// A whole-yen amount as a money text: "" below 0, the kind's zero text (default "-")
// for 0, else "￥12,345" with the yen sign or "12,345円" without.
QString FormatYenAmount(std::int32_t amount, bool withYenSign, int amountKind);

// The configured text for an amount of 0 of a kind: kinds 0-9 their text when its
// switch is not 0, else the default; kinds 10 and 11 always the rent zero text; others the default.
QString GetZeroText(int amountKind, const QString& defaultText);

// The area in tsubo of a square-metre text (its leading number), truncated to 2 decimals.
QString SquareMeterToTsubo(const QString& squareMeters);

// The price per tsubo as a yen text ("\100,000"); "\0" when either number is 0.
QString GetTsuboPriceText(const QString& price, const QString& squareMeters);

} // namespace SysLib
