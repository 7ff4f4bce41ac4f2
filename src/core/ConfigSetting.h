#pragma once
// The configuration record: one global that lives for the whole run, filled from
// SysCfg<n>.ini and the other settings files at start-up and when the data set is
// switched. Integer fields are 16-bit; every field starts at its file default.
// (The loads and saves fill and write it; the shared procedures read it.)

#include "core/EnsenItem.h"
#include "core/SyubetuItem.h"
#include "core/TokuItem.h"

#include <QString>
#include <array>
#include <cstdint>

struct ConfigSettingType {
    // [Option]
    std::int16_t BukkenAddMode = 0;
    QString AddText;
    QString ChangingChinryo;
    QString ChangingTuboChinryo;

    // Texts shown for an amount of 0, in amount order: deposit, key money, guarantee
    // money, deposit deduction, brokerage fee, advertising fee, parking fee,
    // management fee, management fee per tsubo, other costs.
    QString strShikikinZero;
    QString strReikinZero;
    QString strHosyoukinZero;
    QString strShikibkiZero;
    QString strTyuukaiZero;
    QString strKoukokuZero;
    QString strTyuusyaZero;
    QString strKanrihiZero;
    QString strTsuboKanrihiZero;
    QString strSyohiyouZero;
    // Switches of the zero texts above: a text is used only when its switch is not 0.
    std::int16_t intShikikinZero = 0;
    std::int16_t intReikinZero = 0;
    std::int16_t intHosyoukinZero = 0;
    std::int16_t intShikibkiZero = 0;
    std::int16_t intTyuukaiZero = 0;
    std::int16_t intKoukokuZero = 0;
    std::int16_t intTyuusyaZero = 0;
    std::int16_t intKanrihiZero = 0;
    std::int16_t intTsuboKanrihiZero = 0;
    std::int16_t intSyohiyouZero = 0;

    // Text shown for an empty construction date, used when intTikunenNoInput is 1.
    QString strTikunenNoInput;
    std::int16_t intTikunenNoInput = 0;

    // Master cache: the property kinds 0 to 2.
    std::array<SyubetuItem, 3> Syubetu;
    // Master cache: the railway lines by 表示順位, the special categories of the kinds 0 to 2.
    QList<EnsenItem> Ensen;
    std::array<TokusenList, 3> Tokusen;
};

inline ConfigSettingType ConfigSetting;
