#pragma once
// One mark picture of the generated website with its legend.

#include <QString>
#include <cstdint>

struct HpIconSetting {
    std::int16_t Idx = 0;  // kept in the file and carried through; the pages do not use it
    QString Ext;           // file-name extension of the picture, with its dot
    QString Explanatory;   // legend text of the mark
    std::int16_t Dates = 0; // days for which a property shows the mark

    bool operator==(const HpIconSetting&) const = default;
};
