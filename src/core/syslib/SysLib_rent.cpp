/*
 * Works out one average monthly rent from a property row that is read through the caller's column
 * reader. Amounts are first brought to yen: rent and fee per month, then free rent, then key money
 * and deduction together. The lease type then decides whether the contract term or the renewal fee
 * enters the final average. Some columns are read only when the amount they belong to is positive.
 */
#include "core/syslib/SysLib_rent.h"

#include "core/shellkt/mShellKt_numbers.h"
#include "platform/vb/VbConvert.h"

#include <cmath>

namespace SysLib {

namespace {

// A column read as a number: the leading number of its text; null reads 0.
double number(const QVariant& v) {
    if (v.isNull())
        return 0.0;
    if (v.typeId() == QMetaType::QString)
        return VbConvert::Val(v.toString());
    // True counts as -1, as in Visual Basic, so a test against 0 works for yes/no columns too.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1.0 : 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : VbConvert::Val(v.toString());
}

QString text(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// An amount converted to yen by its unit: 万円, 円, ヶ月 (months of rent); others 0.
double toYen(double amount, const QString& unit, double rent) {
    // With a rent of 80,000, 8 万円 gives 80,000 and 1.5 ヶ月 gives 120,000.
    if (unit == u"万円")
        return amount * 10000.0;
    if (unit == u"円")
        return amount;
    if (unit == u"ヶ月")
        return amount * rent;
    return 0.0;
}

} // namespace

double CalcEffectiveRent(const ColumnReader& column) {
    static const QString cRent = QStringLiteral("賃料");
    static const QString cFee = QStringLiteral("共益費_管理費");
    static const QString cFree = QStringLiteral("フリーレント");
    static const QString cFreeUnit = QStringLiteral("フリーレント単位");
    static const QString cKey = QStringLiteral("礼金");
    static const QString cKeyUnit = QStringLiteral("礼金単位");
    static const QString cDeduct = QStringLiteral("敷引_償却");
    static const QString cDeductUnit = QStringLiteral("敷引_償却単位");
    static const QString cDeposit = QStringLiteral("敷金");
    static const QString cDepositUnit = QStringLiteral("敷金単位");
    static const QString cLease = QStringLiteral("契約タイプ");
    static const QString cRenewFee = QStringLiteral("更新料金");
    static const QString cRenewFeeUnit = QStringLiteral("更新料金単位");
    static const QString cRenewPeriod = QStringLiteral("更新期間");
    static const QString cTermYears = QStringLiteral("契約更新期間");
    static const QString cTermMonths = QStringLiteral("契約更新期間ヶ月");

    const double R = number(column(cRent));
    if (R <= 0)
        return 0.0;
    const double fee = number(column(cFee));
    // A negative fee counts as none, so it cannot lower the rent.
    const double M = fee > 0 ? fee : 0.0;

    double F = 0.0;
    if (const double f = number(column(cFree)); f > 0)
        F = toYen(f, text(column(cFreeUnit)), R);

    double K = 0.0;
    if (const double k = number(column(cKey)); k > 0)
        K = toYen(k, text(column(cKeyUnit)), R);

    if (const double ded = number(column(cDeduct)); ded > 0) {
        const QString unit = text(column(cDeductUnit));
        double D = 0.0;
        // A percentage is taken of the deposit, so the deposit has to be brought to yen first.
        // Without a deposit or its unit the deduction is 0.
        if (unit == u"％") {
            double deposit = 0.0;
            const QString depUnit = text(column(cDepositUnit));
            const double dep = number(column(cDeposit));
            if (!depUnit.isEmpty() && dep > 0) {
                // This month unit is written with ヵ, which toYen does not know; the spelling with
                // ヶ is handled by toYen, so both count as months of rent.
                if (depUnit == u"ヵ月")
                    deposit = dep * R;
                else
                    deposit = toYen(dep, depUnit, R);
            }
            // A deposit of 2 months at a rent of 100,000 with 50 % deducted adds 100,000 to the
            // one-time costs.
            D = deposit * ded / 100.0;
        } else {
            D = toYen(ded, unit, R);
        }
        K += D;
    }

    const bool fixedTerm = number(column(cLease)) != 0;
    double T = 0.0, U = 0.0;
    if (fixedTerm) {
        // The term in months: 2 years and 6 months give 30.
        T = VbConvert::roundHalfEven(number(column(cTermYears)) * 12.0 + number(column(cTermMonths)));
    } else {
        const QString unit = text(column(cRenewFeeUnit));
        const double amount = number(column(cRenewFee));
        if (!unit.isEmpty() && amount > 0) {
            if (unit == u"円")
                U = amount;
            else if (unit == u"ヶ月")
                U = R * amount;
            U = VbConvert::roundHalfEven(U);
        }
        const double period = number(column(cRenewPeriod));
        // Scales the fee to the 48 months: period 1 counts it three times, 3 once and 4 not at
        // all. Any other period, 2 included, leaves it counted once.
        if (period == 1 || period == 3 || period == 4)
            U = VbConvert::roundHalfEven((4.0 - period) * U);
    }

    if (R + M + K + (fixedTerm ? T : U) <= 0)
        return 0.0;
    double e;
    if (fixedTerm) {
        // Keeps the division below away from a term of zero or less.
        if (T < 1)
            return 0.0;
        // Rent 100,000, fee 5,000, 24 months, free rent 100,000 and one-time costs 200,000 make
        // 2,620,000 / 24, rounded to 109,167.
        e = ((R + M) * T - F + K) / T;
    } else {
        e = ((R + M) * 48.0 - F + K + U) / 48.0;
    }
    return mShellKt::RoundOff(e, 0);
}

} // namespace SysLib
