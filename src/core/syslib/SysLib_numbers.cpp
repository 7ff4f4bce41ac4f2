/*
 * Turns amounts and areas into display texts. FormatYenAmount leaves an amount of 0 to
 * GetZeroText, which reads the global configuration at each call, so a changed setting shows at
 * once. The tsubo texts are built on PricePerTsubo and SquareMetersToTsubo and are truncated, not
 * rounded.
 */
#include "core/syslib/SysLib_numbers.h"

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"

#include <algorithm>
#include <cmath>

namespace SysLib {

QString FormatYenAmount(std::int32_t amount, bool withYenSign, int amountKind) {
    if (amount < 0)
        return QString();
    if (amount == 0)
        return GetZeroText(amountKind, QStringLiteral("-"));
    const QString n = VbFormat::grouped(amount);
    return withYenSign ? QStringLiteral("￥") + n : n + QStringLiteral("円");
}

QString GetZeroText(int amountKind, const QString& defaultText) {
    const ConfigSettingType& c = ConfigSetting;
    // A switch of 0 means the configured text is ignored in favour of the caller's default.
    auto pick = [&](std::int16_t sw, const QString& text) { return sw != 0 ? text : defaultText; };
    switch (amountKind) {
    case kShikikin: return pick(c.intShikikinZero, c.strShikikinZero);
    case kReikin: return pick(c.intReikinZero, c.strReikinZero);
    case kHosyoukin: return pick(c.intHosyoukinZero, c.strHosyoukinZero);
    case kShikibiki: return pick(c.intShikibkiZero, c.strShikibkiZero);
    case kTyuukai: return pick(c.intTyuukaiZero, c.strTyuukaiZero);
    case kKoukoku: return pick(c.intKoukokuZero, c.strKoukokuZero);
    case kTyuusya: return pick(c.intTyuusyaZero, c.strTyuusyaZero);
    case kKanrihi: return pick(c.intKanrihiZero, c.strKanrihiZero);
    case kTsuboKanrihi: return pick(c.intTsuboKanrihiZero, c.strTsuboKanrihiZero);
    case kSyohiyou: return pick(c.intSyohiyouZero, c.strSyohiyouZero);
    case kChinryo: return c.ChangingChinryo;
    case kTsuboChinryo: return c.ChangingTuboChinryo;
    default: return defaultText;
    }
}

double PricePerTsubo(double price, double squareMeters) {
    if (price == 0 || squareMeters == 0)
        return 0;
    const double q = price * 400.0 / (squareMeters * 121.0);
    const double whole = std::round(q);
    // The callers' truncation would turn a quotient a hair below 100,000 into 99,999, so
    // near-whole results are snapped first. The tolerance grows with the quotient and is never
    // below 1e-12.
    return std::fabs(q - whole) <= 1e-12 * std::max(1.0, std::fabs(q)) ? whole : q;
}

QString SquareMeterToTsubo(const QString& squareMeters) {
    // "10" is 3.025 tsubo and is cut to 3.02.
    return VbFormat::Str(mShellKt::RoundDown(SquareMetersToTsubo(VbConvert::Val(squareMeters)), 2));
}

QString GetTsuboPriceText(const QString& price, const QString& squareMeters) {
    static const QString zero = QStringLiteral("\\0");
    if (price.isEmpty() && squareMeters.isEmpty())
        return zero;
    const double p = VbConvert::Val(price);
    const double area = VbConvert::Val(squareMeters);
    // Also catches texts without a leading number, which Val reads as 0.
    if (p == 0 || area == 0)
        return zero;
    // The format itself holds two backslashes, which print as one. A price of 1,000,000 over 50 ㎡
    // is 66,115.70 per tsubo, cut to "\66,115".
    return VbFormat::Format(mShellKt::RoundDown(PricePerTsubo(p, area), 0), QStringLiteral("\\\\###,##0"));
}

} // namespace SysLib
