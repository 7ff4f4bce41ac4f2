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

// One square metre in tsubo: 0.3025 held in single precision and widened, so the
// factor every conversion uses is 0.30250000953674316 (10 坪 = 33.0578501974736 ㎡),
// the value stored areas were computed with.
inline constexpr double kTsuboPerSquareMeter = double(0.3025f);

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
