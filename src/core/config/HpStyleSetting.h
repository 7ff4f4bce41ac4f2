#pragma once
// The style of one kind of generated page: font, colours, borders and width.
// Colours are texts of six hexadecimal digits (red, green, blue) without "#".

#include <QString>
#include <cstdint>

struct HpStyleSetting {
    QString FontSize;            // pixels, the decimal text of a whole number
    QString Font;                // font face name
    bool FontBold = false;
    bool FontItalic = false;
    QString bc;                  // background colour of the page
    QString bg;                  // extension of the background picture; empty: none
    QString UpdateColor;         // colour of the "last updated" line
    QString NextUpdateColor;     // colour of the "next update" line
    std::int16_t BorderWidth = 0; // table borders, pixels
    QString BorderColor;         // colour of the table borders
    QString Title;               // colour of the page title
    std::int32_t Width = 0;      // width of the main blocks, pixels

    bool operator==(const HpStyleSetting&) const = default;
};
