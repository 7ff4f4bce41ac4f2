/*
 * Averages the costs of a lease over its months and builds the matching formula caption in the
 * same pass. Monthly amounts, free rent, one-off amounts and renewal fees are gathered first, each
 * adding its label as it is found. The last step picks the divisor by contract, puts the period
 * before the monthly labels and brackets the formula.
 */
#include "property/register/fields/StandardRent.h"

using namespace FeeInputs;

namespace StandardRent {

namespace {

const QString kPlus = QStringLiteral(" ＋ ");

// 万円, 円 and months of the rent; any other unit ("実費" included) is 0.
double itemValue(double amount, const QString& unit, double rent) {
    if (unit == u"万円")
        return amount * 10000;
    if (unit == u"円")
        return amount;
    if (isMonths(unit))
        return amount * rent;
    return 0;
}

void prefixPeriod(QString& b, const QString& period) {
    // Only the monthly items are multiplied by the period, so only their labels get it: "賃料 ＋ 礼金"
    // becomes "4年分の賃料 ＋ 礼金".
    for (const char16_t* label : {u"賃料", u"共益費", u"管理費"}) {
        const QString l = QString::fromUtf16(label);
        b.replace(l, period + l);
    }
}

} // namespace

int renewalsCounted(int periodIndex) {
    // Index 0, index 4 and anything outside the list count no renewal; a fee of 100000 at index 1
    // adds 300000 in all.
    switch (periodIndex) {
    case -1:
        return 1;
    case 1:
        return 3;
    case 2:
    case 3:
        return 1;
    default:
        return 0;
    }
}

Result calculate(const Inputs& in) {
    Result result;
    if (in.rent.isEmpty())
        return result;
    result.ran = true;

    QString b = QStringLiteral("賃料");
    auto append = [&b](const QString& label, const QString& separator) {
        if (!b.isEmpty())
            b += separator;
        b += label;
    };
    const double r = money(in.rent);

    double k = 0;
    if (!in.fee.isEmpty()) {
        k = money(in.fee);
        if (k > 0)
            append(in.kind == 0 ? QStringLiteral("共益費") : QStringLiteral("管理費"), kPlus);
    }

    // free rent, deducted
    double freeRent = 0;
    // The number itself is tested, so a typed "0" leaves no label, unlike items that only need
    // both texts.
    if (leading(in.freeRent.amount) != 0 && !in.freeRent.unit.isEmpty()) {
        const double v = money(in.freeRent.amount);
        freeRent = itemValue(v, in.freeRent.unit, r);
        // The amount is subtracted later, so a negative one raises the rent and its label is
        // joined with a plus.
        append(QStringLiteral("フリーレント"), v >= 0 ? QStringLiteral(" - ") : QStringLiteral(" + "));
    }

    // one-off amounts: key money and the deposit deduction
    double once = 0;
    if (in.reikin.given()) {
        once = itemValue(leading(in.reikin.amount), in.reikin.unit, r);
        if (once > 0)
            append(QStringLiteral("礼金"), kPlus);
    }
    if (in.sikibiki.given()) {
        const double amount = leading(in.sikibiki.amount);
        double deduction = 0;
        // Per cent refers to the deposit, not the rent: two months at a rent of 100000 make
        // 200000, and 50 per cent of that adds 100000. Without a deposit the deduction is 0.
        if (in.sikibiki.unit == u"％") {
            const double deposit =
                in.sikikin.given() ? itemValue(leading(in.sikikin.amount), in.sikikin.unit, r) : 0;
            deduction = deposit > 0 ? deposit * amount / 100 : deposit;
        } else {
            deduction = itemValue(amount, in.sikibiki.unit, r);
        }
        once += deduction;
        if (deduction > 0)
            append(in.kind == 0 ? QStringLiteral("敷引") : QStringLiteral("償却"), kPlus);
    }

    // renewal fees of an ordinary lease, or the months of a fixed-term one
    double n = 0;
    // From here n has two meanings: yen of renewal fees for contract 0, but a number of months for
    // any other value, -1 included.
    if (in.contract == 0) {
        if (in.renewalFee.given()) {
            const double v = money(in.renewalFee.amount);
            const QString& unit = in.renewalFee.unit;
            const double fee = unit == u"円" ? v : isMonths(unit) ? v * r : 0;
            n = fee * renewalsCounted(in.renewalPeriod);
        }
        if (n > 0)
            append(QStringLiteral("更新料"), kPlus);
    } else {
        // Two years and six months give 30.
        n = leading(in.years) * 12 + leading(in.months);
    }

    if (r + k + once + n != 0) {
        if (in.contract == 0) {
            // With rent 100000, fee 5000 and one month of key money, (105000 * 48 + 100000) / 48
            // is about 107083.
            result.value = ((r + k) * 48 - freeRent + once + n) / 48;
            result.text = currency(result.value);
            prefixPeriod(b, QStringLiteral("4年分の"));
            b = u'(' + b + QStringLiteral(") ÷ 48ヶ月");
        } else if (n > 0) {
            // Here n is the divisor, so the test above must keep it over 0; renewal fees play no
            // part.
            result.value = ((r + k) * n - freeRent + once) / n;
            result.text = currency(result.value);
            const QString months = shortest(n);
            prefixPeriod(b, months + QStringLiteral("ヶ月分の"));
            b = u'(' + b + QStringLiteral(") ÷ ") + months + QStringLiteral("ヶ月");
        } else {
            // Without a term there is nothing to divide by, so the labels gathered so far are
            // dropped and value and text keep their defaults, though ran is true.
            b.clear();
        }
    }
    if (!b.isEmpty())
        b += QStringLiteral(" → ");
    result.caption = b;
    return result;
}

} // namespace StandardRent
