#pragma once
// The appearance of the normal-layout flyers as the flyer preview draws them, held as
// the texts system\SysInf.ini stores: fonts (face names) and text colours in [FONT],
// fills in [COLOR] (decimal Windows colours, white "16777215" by default, text colours
// "0"), the two fee captions in [DisplayName] (管理費等 / 管理費). The eight-frame
// entries are nine, one per cell of the 3 x 3 page (the ninth the company cell).
// Numbered [COLOR] keys count from 1, numbered [FONT] keys from 0.

#include <QString>
#include <array>

struct AdvParameter {
    // [FONT] faces.
    QString Contents, Company, AdvTitle;
    std::array<QString, 2> AdvItem2, AdvPrice2;
    std::array<QString, 4> AdvTitle4;
    std::array<QString, 9> AdvTitle9;
    // [FONT] text colours.
    std::array<QString, 2> AdvItem2C, AdvPrice2C;
    std::array<QString, 4> AdvTitle4C;
    std::array<QString, 9> AdvTitle9C;
    // [COLOR] fills.
    QString CompanyColor, ItemLeft, ItemRight, PriceLeft, PriceRight, BackLeft, BackRight;
    std::array<QString, 4> Title4, Detail4;
    std::array<QString, 9> Title9, Detail9;
    // [DisplayName].
    QString MaintenanceFee1, MaintenanceFee2;

    // Reads the file (a system path); a missing key gives its default, a face that is
    // not installed (mWin32Api::FontExists) gives defaultFont. Colours are taken as
    // they stand.
    static AdvParameter read(const QString& path, const QString& defaultFont);
    // Writes every key, changed or not: [FONT] Contents, Company, AdvTitle, the numbered
    // faces, the text colours; [COLOR] Company, the two-frame keys, the four- and
    // eight-frame pairs (Title then Detail per frame); [DisplayName]. False when the
    // file cannot be written.
    bool write(const QString& path) const;
};
