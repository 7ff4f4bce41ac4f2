#pragma once
// The colouring of one kind of table cell of the generated website. Colours are
// texts of six hexadecimal digits (red, green, blue) without a leading "#".

#include <QString>

struct HpColorPair {
    QString FontColor; // text colour
    QString BackColor; // background colour

    bool operator==(const HpColorPair&) const = default;
};
