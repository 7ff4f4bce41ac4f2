#pragma once
// The move-in cost (入居費用) of the property shown in the register: the rent with the
// one-off fees a tenant pays on moving in, and the breakdown caption that names what
// went into the sum ("賃料 + 共益費 + 礼金 → "). A plain function of the fee fields'
// texts and the office's fee settings; the window gathers the texts and shows the
// result (fEstMastEx_calc.cpp).
//
// One rule for the three kinds. What differs:
// - the rent an amount in months is based on: 居住用 the rent as entered; 事業用 the
//   rent includes tax (Rx = R / ExciseTax); 駐車場 by its tax choice, with the parking
//   tax flags choosing the tax-included or tax-free rent for key money and deposits;
// - the fee's label (共益費 for 居住用, 管理費 otherwise);
// - insurance and the parking fee count for 居住用 and 事業用 only;
// - the 居住用 caption is shown in narrow characters (" + " instead of " ＋ ").
// Amounts are doubles and are never rounded during a run, except the rent's tax
// conversions (halves to even).

#include <QString>
#include <QStringList>
#include <array>

#include "property/register/fields/FeeInputs.h"

namespace MoveInCost {

struct Settings {
    double exciseTax = 1.08;  // 1 + the consumption-tax rate, always positive
    int brokerage = 100;      // per cent of a commission in yen or months that is charged
    int parkingMode = 0;      // 1: the parking fee counts
    int syohiyouMode = 0;     // 1: the misc-cost amounts count
    int kouzyoMode = 1;       // 1: the adjustment is deducted
    // 駐車場: key money, deposit, guarantee money in months on the tax-included rent
    // (non-zero) or the tax-free one, for a rent shown "税込" and for one "税無".
    std::array<int, 3> zeikomi{1, 0, 0};
    std::array<int, 3> zeinasi{1, 0, 0};

    // The loaded settings (ConfigSetting). An ExciseTax that is no positive number is
    // taken as 1.08, and the text log says so.
    static Settings fromConfig();
};

struct Inputs {
    int kind = 0;       // 0 居住用, 1 事業用, any other 駐車場
    QString rent;       // txtChinryo
    QString tax;        // cmbZeikin: "税無" or "税込"
    QString fee;        // txtKanrihi
    FeeInputs::AmountWithUnit reikin, sikikin, hosyou, chukai, kouzyo;
    QString insurance;  // txtHokenryo
    QString parking;    // txtChusya
    QStringList misc;   // txtSyohiyou(0..3), in index order
};

struct Result {
    double total = 0;
    // Whether the total is shown: above 0 with the adjustment mode, else when not 0. A
    // total that is not shown leaves the field's former figure standing.
    bool write = false;
    QString text;        // the total in "Currency" form when write
    QString breakdown;   // the labels as joined, before the arrow
    QString caption;     // the panel's caption: the breakdown and " → ", empty without labels
};

Result calculate(const Inputs& in, const Settings& settings);

} // namespace MoveInCost
