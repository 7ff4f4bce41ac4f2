/*
 * Adds the rent, the fees and the adjustment into one total while joining a label for each item
 * that counts. The rent comes first because deposits and commission in months or per cent are
 * reckoned from its three forms: as entered (r), without tax (rx) and with tax (ri). Items then
 * follow in caption order, each adding to the sum and, when positive, to the breakdown. Settings
 * are read beforehand by fromConfig, so calculate depends on its arguments alone.
 */
#include "property/register/fields/MoveInCost.h"

#include "core/config/ConfigSetting.h"
#include "core/log/cLogger2.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/VbConvert.h"

using namespace FeeInputs;

namespace MoveInCost {

namespace {

const QString kPlus = QStringLiteral(" ＋ ");
const QString kArrow = QStringLiteral(" → ");

// The amount of an item given with a unit; months count on the item's month base.
double unitValue(const AmountWithUnit& item, double monthBase) {
    const double amount = leading(item.amount);
    if (item.unit == u"万円")
        return amount * 10000;
    if (item.unit == u"円")
        return amount;
    if (isMonths(item.unit))
        return amount * monthBase;
    // An unknown or missing unit is worth 0, so such an item changes neither the sum nor the
    // caption. Per cent is left to the caller, which knows what it is a share of.
    return 0;
}

double exciseTaxOf(const QString& text) {
    const std::optional<double> v = VbConvert::parseNumber(text);
    // The rate divides the rent in calculate, so zero and negative values must not get through.
    if (v && *v > 0)
        return *v;
    // Said once per text, not at every recalculation.
    static QString told;
    // The flag is needed beside the text: an empty setting equals the initial empty told and would
    // otherwise never be logged.
    static bool toldOnce = false;
    if (!toldOnce || told != text) {
        toldOnce = true;
        told = text;
        Logger().WarnOut(QStringLiteral("MoveInCost: ExciseTax \"") + text
                         + QStringLiteral("\" is no positive number; 1.08 is used"));
    }
    return 1.08;
}

} // namespace

Settings Settings::fromConfig() {
    const ConfigSettingType& c = ConfigSetting;
    Settings s;
    s.exciseTax = exciseTaxOf(c.ExciseTax);
    s.brokerage = c.Brokerage;
    s.parkingMode = c.ParkingMode;
    s.syohiyouMode = c.SyohiyouMode;
    s.kouzyoMode = c.KouzyoMode;
    // The order key money, deposit, guarantee money must match the indexes 0, 1 and 2 used for the
    // deposit bases in calculate.
    s.zeikomi = {c.intZeikomi_Reikin, c.intZeikomi_Sikikin, c.intZeikomi_Hosyokin};
    s.zeinasi = {c.intZeinasi_Reikin, c.intZeinasi_Sikikin, c.intZeinasi_Hosyokin};
    return s;
}

Result calculate(const Inputs& in, const Settings& settings) {
    const int kind = in.kind == 0 || in.kind == 1 ? in.kind : 2;
    const double tax = settings.exciseTax;
    QString b;
    auto append = [&b](const QString& label, const QString& separator) {
        if (!b.isEmpty())
            b += separator;
        b += label;
    };

    // the rent, and the rents without and with tax
    double r = 0, rx = 0, ri = 0;
    // With an empty rent all three forms stay 0: items in months are then worth nothing, while
    // amounts in yen still count.
    if (!in.rent.isEmpty()) {
        r = money(in.rent);
        b = QStringLiteral("賃料");
        if (kind == 0) {
            rx = ri = r;
        } else if (kind == 2 && in.tax == u"税無") {
            // The entered rent is tax-free here: 100000 at 1.08 gives rx 100000 and ri 108000.
            rx = r;
            ri = roundEven(r * tax);
        } else {
            // The entered rent includes tax, for kind 1 whatever the tax choice says: 108000 at
            // 1.08 gives ri 108000 and rx 100000.
            ri = r;
            rx = roundEven(r / tax);
        }
    }

    double sum = 0;
    if (!in.fee.isEmpty()) {
        const double t = money(in.fee);
        sum = t;
        if (t > 0)
            append(kind == 0 ? QStringLiteral("共益費") : QStringLiteral("管理費"), kPlus);
    }

    // key money, deposit, guarantee money: the month base by kind (and for parking by
    // the tax choice's flags)
    const std::array<int, 3>& flags = in.tax == u"税無" ? settings.zeinasi : settings.zeikomi;
    // For kind 1 key money uses the entered rent but the other two the tax-free one: with rent
    // 108000 at 1.08, one month is 108000 of 礼金 but 100000 of 敷金. The flags matter for kind 2
    // only.
    const struct {
        const AmountWithUnit* item;
        const char16_t* label;
        double base;
    } deposits[] = {
        {&in.reikin, u"礼金", kind == 2 ? (flags[0] != 0 ? ri : rx) : r},
        {&in.sikikin, u"敷金", kind == 0 ? r : kind == 1 ? rx : (flags[1] != 0 ? ri : rx)},
        {&in.hosyou, u"保証金", kind == 0 ? r : kind == 1 ? rx : (flags[2] != 0 ? ri : rx)},
    };
    for (const auto& d : deposits) {
        if (!d.item->given())
            continue;
        const double t = unitValue(*d.item, d.base);
        sum += t;
        if (t > 0)
            append(QString::fromUtf16(d.label), kPlus);
    }

    // commission: in per cent of the tax-free rent, or an amount of which Brokerage per
    // cent is charged; tax on both
    if (in.chukai.given()) {
        const QString& unit = in.chukai.unit;
        if (unit == u"％") {
            // With rx 100000, a rate of 1.08 and 50 per cent, this gives 54000.
            const double commission = tax * (rx * leading(in.chukai.amount) / 100);
            sum += commission;
            if (commission > 0)
                append(QStringLiteral("仲介手数料"), kPlus);
        } else if (unit == u"万円" || unit == u"円" || isMonths(unit)) {
            const double t = unitValue(in.chukai, rx);
            // Dividing by 100.0 keeps the fraction, since brokerage is an int: 50 charges half of
            // t, and tax is added on that half.
            sum += tax * (settings.brokerage / 100.0 * t);
            if (t > 0)
                append(QStringLiteral("仲介手数料"), kPlus);
        }
    }

    if (kind != 2) {
        if (!in.insurance.isEmpty()) {
            const double t = money(in.insurance);
            sum += t;
            if (t > 0)
                append(QStringLiteral("保険料"), kPlus);
        }
        if (!in.parking.isEmpty()) {
            const double t = settings.parkingMode == 1 ? money(in.parking) : 0;
            sum += t;
            if (t > 0)
                append(QStringLiteral("駐車場料金"), kPlus);
        }
    }

    for (const QString& row : in.misc) {
        if (row.isEmpty())
            continue;
        const double t = settings.syohiyouMode == 1 ? money(row) : 0;
        sum += t;
        // The rows share one label however many of them count, so it is added only while the
        // breakdown lacks it.
        if (t > 0 && !b.contains(u"諸費用額"))
            append(QStringLiteral("諸費用額"), QStringLiteral(" + "));
    }

    // the adjustment, always on the rent as entered
    double adjustment = 0;
    if (settings.kouzyoMode == 1 && in.kouzyo.given()) {
        // The adjustment is kept negative, so it is added to the total below; 5 per cent of a rent
        // of 100000 gives -5000.
        const double amount = leading(in.kouzyo.amount);
        const QString& unit = in.kouzyo.unit;
        if (unit == u"万円")
            adjustment = -(amount * 10000);
        else if (unit == u"円")
            adjustment = -amount;
        else if (isMonths(unit))
            adjustment = -(r * amount);
        else if (unit == u"％")
            adjustment = -(r * amount / 100);
        if (adjustment < 0)
            append(QStringLiteral("調整費用"), QStringLiteral(" - "));
    }

    Result result;
    if (settings.kouzyoMode == 1) {
        // The deduction can bring the total to 0 or below, and then no text is made.
        result.total = r + sum + adjustment;
        result.write = result.total > 0;
    } else {
        result.total = r + sum;
        result.write = result.total != 0;
    }
    if (result.write)
        result.text = currency(result.total);
    result.breakdown = b;
    // The caption depends on the labels and not on write, so it can be set without a total. Only
    // the breakdown is narrowed; the arrow is the same for every kind.
    if (!b.isEmpty())
        result.caption = (kind == 0 ? TextConvert::toNarrow(b) : b) + kArrow;
    return result;
}

} // namespace MoveInCost
