/*
 * Turns raw column values of a property into the short Japanese texts printed in flyer cells.
 * Numeric columns mostly arrive as text: they are converted only to decide whether they count, and
 * the original text is often what gets printed. Deposit and key money share one pattern, where the
 * same function gives the caption or the value depending on valueMode, so both calls need the same
 * amounts and units.
 */
#include "flyer/AdvValueText.h"

#include <QFileInfo>
#include <QLocale>

#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_display.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbConvert.h"

namespace AdvValueText {

namespace {

double numberOf(const QString& text) {
    return VbConvert::Val(text);
}

// Upper-case Latin letters, narrow and full-width, to lower case; nothing else.
QString lowerLatin(QString text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        // In both the narrow and the full-width block the lower-case letters lie 0x20 above the
        // upper-case ones, so one offset serves both: U+FF21 becomes U+FF41.
        if ((u >= u'A' && u <= u'Z') || (u >= 0xFF21 && u <= 0xFF3A))
            c = QChar(char16_t(u + 0x20));
    }
    return text;
}

const QString kWideSpace = QStringLiteral("\u3000");

} // namespace

QString PlainNumber(double value) {
    // The 'f' format keeps large values out of exponent notation, and the shortest precision drops
    // padding zeros.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString FormatYenText(const QString& amount) {
    const double v = numberOf(amount);
    // Text without a leading number counts as 0 and so gives an empty cell.
    return v > 0 ? mShellKt::FormatComma(v, 4) + QStringLiteral("円") : QString();
}

QString FormatTransportText(const QString& line, const QString& station, const QString& bus, const QString& walk,
                            const QString& distance, const QString& separator, int walkMode) {
    QString access;
    // A bus time takes precedence, and the distance is then ignored. Without one, the walk
    // assignment replaces a distance set just before it, so the two are never shown together.
    if (walkMode == 0) {
        if (numberOf(bus) > 0) {
            access = QStringLiteral("バス") + bus + QStringLiteral("分");
            if (numberOf(walk) > 0)
                access += QStringLiteral(" 停歩") + walk + QStringLiteral("分");
        } else {
            if (numberOf(distance) > 0)
                access = QStringLiteral("距離") + distance + QStringLiteral("ｍ");
            if (numberOf(walk) > 0)
                access = QStringLiteral("徒歩") + walk + QStringLiteral("分");
        }
    }
    // Access alone is not printed: a bus or walking time means nothing without the line or station
    // it refers to.
    if ((line + station).isEmpty())
        return QString();
    QString text = line + station + (access.isEmpty() ? QString() : separator + access);
    return TextConvert::toNarrow(text.trimmed());
}

QString JoinAddressNumber(bool showName, bool hideAddress2, const QString& address1, const QString& address2) {
    if (address1.isEmpty())
        return QString();
    QString text = address1;
    // Address 1 is narrowed for the digit test, so a full-width final digit is tested in its
    // half-width form. "南町3" and "5" give "南町3-5", which keeps the numbers from running together
    // as 35; "南町" and "5" give "南町5".
    if (!address2.isEmpty() && showName && !hideAddress2)
        text = mShellKt::EndsWithDigit(TextConvert::toNarrow(address1)) ? address1 + u'-' + address2 : address1 + address2;
    return TextConvert::toNarrow(text);
}

QString FormatAreaText(const QString& area, bool withTsubo) {
    const double v = numberOf(area);
    if (v <= 0)
        return QString();
    QString tsubo;
    if (withTsubo) {
        // The program's one factor, as the register and the sheets use it.
        const double t = SysLib::SquareMetersToTsubo(v);
        tsubo = u'(' + PlainNumber(mShellKt::TruncateDecimal(t, 2)) + QStringLiteral("坪)");
    }
    // The area keeps its original spelling, so "30.50" stays "30.50㎡", while the tsubo figure is
    // rebuilt from the number and loses trailing zeros.
    return area + QStringLiteral("㎡") + tsubo;
}

QString FormatCommonFeeText(int fee, int feePerTsubo) {
    const QString s = SysLib::FormatYenAmount(fee, false, 7);
    // Zero and negative differ: 0 prints a dash per tsubo, while a negative value leaves the
    // bracket out altogether.
    if (feePerTsubo == 0)
        return s + QStringLiteral("(-/坪)");
    if (feePerTsubo > 0)
        return s + u'(' + SysLib::FormatYenAmount(feePerTsubo, false, 8) + QStringLiteral("/坪)");
    return s;
}

QString FormatAccessFrom(const QString& busStop, const QString& means, const QString& minutes) {
    if (busStop.isEmpty())
        return QString();
    // Means and a positive number of minutes are needed together; if either is lacking, the other
    // is dropped too.
    if (!means.isEmpty() && numberOf(minutes) > 0)
        return busStop + QStringLiteral("より") + means + minutes + QStringLiteral("分");
    return busStop;
}

QStringList SplitCommaList(const QString& list) {
    const QChar sep = u'、';
    QString text = list;
    // Trailing separators are chopped one at a time until the text ends in something else. "A、B、、"
    // becomes "A、B" and gives two items, and "、" alone shrinks to nothing and gives one empty
    // item. Empty items at the front or in the middle are kept, so "A、、B" gives three.
    while (!text.isEmpty()) {
        const qsizetype at = text.lastIndexOf(sep);
        if (at < 0)
            return {text};
        if (at != text.size() - 1)
            return text.split(sep);
        text.chop(1);
    }
    return {QString()};
}

QString FormatDepositText(double deposit, const QString& depositUnit, double guarantee, const QString& guaranteeUnit,
                          bool valueMode) {
    // An amount counts when it has a unit and is not negative. Zero counts as well and is worded
    // by GetZeroText(), so a negative amount or an empty unit is what marks "not given".
    const bool depositCounts = deposit >= 0 && !depositUnit.isEmpty();
    const bool guaranteeCounts = guarantee >= 0 && !guaranteeUnit.isEmpty();
    if (!valueMode)
        return depositCounts ? QStringLiteral("敷金") : guaranteeCounts ? QStringLiteral("保証金") : QString();
    const auto guaranteeText = [&] {
        return guarantee != 0 ? lowerLatin(PlainNumber(guarantee) + guaranteeUnit)
                              : SysLib::GetZeroText(2, QStringLiteral("0") + guaranteeUnit);
    };
    if (depositCounts) {
        QString d = deposit != 0 ? lowerLatin(PlainNumber(deposit) + depositUnit)
                                 : SysLib::GetZeroText(0, lowerLatin(QStringLiteral("0") + depositUnit));
        if (guaranteeCounts)
            d += kWideSpace + QStringLiteral("保証") + kWideSpace + guaranteeText();
        return d;
    }
    return guaranteeCounts ? guaranteeText() : QString();
}

QString FormatKeyMoneyText(double keyMoney, const QString& keyMoneyUnit, double deduction, const QString& deductionUnit,
                           bool valueMode, int kind) {
    // The kind changes this word only; amounts and units are treated alike for both kinds.
    const QString word = kind == 0 ? QStringLiteral("敷引") : QStringLiteral("償却");
    const bool keyCounts = keyMoney >= 0 && !keyMoneyUnit.isEmpty();
    const bool deductionCounts = !deductionUnit.isEmpty() && deduction >= 0;
    if (!valueMode)
        return keyCounts ? QStringLiteral("礼金") : deductionCounts ? word : QString();
    // With this unit the value text shows just 実費 and leaves the deduction amount out.
    const bool actual = deductionUnit == u"実費";
    const auto deductionText = [&] {
        return deduction != 0 ? lowerLatin(PlainNumber(deduction) + deductionUnit)
                              : SysLib::GetZeroText(3, lowerLatin(QStringLiteral("0") + deductionUnit));
    };
    if (keyCounts) {
        const QString k = keyMoney != 0 ? lowerLatin(PlainNumber(keyMoney) + keyMoneyUnit)
                                        : SysLib::GetZeroText(1, lowerLatin(QStringLiteral("0") + keyMoneyUnit));
        if (actual)
            return k + kWideSpace + word + kWideSpace + QStringLiteral("実費");
        if (deductionCounts)
            return k + kWideSpace + word + kWideSpace + deductionText();
        return k;
    }
    // From here there is no key money, so the deduction is printed without its word; the caption
    // for this case is that word.
    if (actual)
        return QStringLiteral("実費");
    return deductionCounts ? deductionText() : QString();
}

QString FormatInsuranceText(const QString& requirement, const QString& premium, const QString& period) {
    // Only 要 or an empty requirement goes on to the premium; another wording is printed unchanged
    // even if a premium is present.
    if (requirement != u"要" && !requirement.isEmpty())
        return requirement;
    const double p = numberOf(premium);
    if (p > 0) {
        // The English locale fixes the comma as group separator whatever the system's regional
        // settings. The premium is rounded to whole yen first.
        QString text = QLocale(QLocale::English).toString(qRound64(p)) + QStringLiteral("円");
        if (!period.trimmed().isEmpty())
            text += u'/' + period;
        return text;
    }
    return requirement == u"要" ? QStringLiteral("要加入") : QString();
}

QString FormatParkingText(const QString& fee, const QString& availability) {
    if (fee.isEmpty())
        return availability;
    if (availability.isEmpty())
        return fee;
    // An availability that counts spaces (台) replaces the fee instead of joining it: "15,000円"
    // with "有" gives "15,000円（有）", but with "2台" just "2台".
    if (!availability.contains(u'台'))
        return fee + u'（' + availability + u'）';
    return availability;
}

QString TikuNengetsu_Conv(const QString& wareki) {
    if (wareki.isEmpty())
        return QString();
    // The text is read by fixed positions: the letter at 0, the year at 1 and 2, the month at 4
    // and 5. The character at 3 is skipped unchecked.
    const Era::Entry* era = Era::fromCodeLetter(wareki[0]);
    const QString name = era ? era->name : QString();
    const QString month = wareki.mid(4, 2);
    return name + wareki.mid(1, 2) + QStringLiteral("年") + (month == u"00" ? QString() : month + QStringLiteral("月"));
}

QString GetFlyerPicturePath(qint32 number, qint32 slot, qint32 cls, bool publish, qint32 member) {
    const QString p = ImageObject().ImagePath(number, slot, cls, publishFlag(publish), member);
    // The native form serves only the existence test; the caller gets the path as ImagePath()
    // built it and has to convert it before opening the file.
    if (!p.isEmpty() && QFileInfo(AppEnv::nativePath(p)).isFile())
        return p;
    // The no-image picture as shipped (Jpeg\noimage.bmp).
    const QString none = ImageObject().programFolder() + ImageObject().JPEGSourcePath() + QStringLiteral("noimage.bmp");
    return QFileInfo(AppEnv::nativePath(none)).isFile() ? none : QString();
}

bool ContainsText(const QString& text, const QString& find) {
    return text.contains(find, Qt::CaseSensitive);
}

} // namespace AdvValueText
