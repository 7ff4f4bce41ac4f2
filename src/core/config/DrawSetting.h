#pragma once
// The property-sheet and flyer drawing settings of system\SysInf.ini, read at start-up
// (KtFile::ReadDrawSettings) as trimmed texts of [COLOR]. The sheet and flyer windows
// read and write the file themselves; this record is the start-up's copy.

#include <QString>
#include <array>

struct DrawSettingType {
    QString Company;       // [COLOR] Company
    QString DrawTitle;     // DrawTitle
    QString DrawItem;      // DrawItem
    QString DrawContents;  // DrawContents
    QString ItemLeft, ItemRight, PriceLeft, PriceRight, BackLeft, BackRight;
    std::array<QString, 4> Title4;   // Title4_1 .. Title4_4
    std::array<QString, 4> Detail4;  // Detail4_1 .. Detail4_4
    std::array<QString, 9> Title;    // Title1 .. Title9
    std::array<QString, 9> Detail;   // Detail1 .. Detail9
};

inline DrawSettingType DrawSetting;
