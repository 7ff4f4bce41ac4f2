#pragma once
// The standard rent (めやす賃料) of the property shown in the register: the average
// monthly cost over a standard period (48 months for an ordinary lease 普通借家, the
// contract length for a fixed-term lease 定期借家): rent and fee for the period, plus
// key money, the non-refundable part of the deposit (敷引 / 償却) and the renewal fees,
// less the free rent, divided by the months; with the formula caption
// ("(4年分の賃料 ＋ 礼金) ÷ 48ヶ月 → "). A plain function of the fields' texts; the
// window gathers them and shows the result (fEstMastEx_calc.cpp).
//
// Every unit in months counts "ヵ月" (stored by imports) like "ヶ月".

#include <QString>

#include "property/register/fields/FeeInputs.h"

namespace StandardRent {

struct Inputs {
    int kind = 0;                            // labels: 0 共益費 / 敷引, others 管理費 / 償却
    QString rent;                            // txtChinryo
    QString fee;                             // txtKanrihi
    FeeInputs::AmountWithUnit freeRent;      // txtMFreeRent, cmbMFreetani
    FeeInputs::AmountWithUnit reikin;        // txtReikin, cobReikin
    FeeInputs::AmountWithUnit sikibiki;      // txtSikibiki, cobSikibiki
    FeeInputs::AmountWithUnit sikikin;       // txtSikikin, cobSikikin (for 敷引 in ％)
    int contract = 0;                        // cmbMKeiyaku: 0 普通借家, 1 定期借家, -1 none
    FeeInputs::AmountWithUnit renewalFee;    // txtMkosinryo, cmbMtani
    int renewalPeriod = 0;                   // cobMkikan: index 0 (empty) to 4 ("４"), -1 none
    QString years;                           // txtMkikan
    QString months;                          // txtMkagetsu
};

struct Result {
    // False when the rent is empty: the field is emptied and its caption and remembered
    // value stay as they were.
    bool ran = false;
    double value = 0;
    QString text;     // the standard rent in "Currency" form, or empty
    QString caption;  // the formula and " → ", or empty
};

Result calculate(const Inputs& in);

// How many renewals a period list index counts in 48 months (index -1: none chosen).
int renewalsCounted(int periodIndex);

} // namespace StandardRent
