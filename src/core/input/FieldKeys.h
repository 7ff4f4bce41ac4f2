#pragma once
// The key filter profiles of the property and building registers' detail fields. Every KeyPress handler of
// the window resets the window's one character filter (cAsciiCode), sets the options
// of its field's profile and lets the filter judge the character. The control wrappers
// hand typed, committed and pasted characters alike to KeyPress, so a paste is
// filtered character by character too. Enter never reaches a field as a character.

#include <QString>

class cAsciiCode;

namespace FieldKeys {

enum class Profile {
    EnterOnly,     // only Enter is swallowed; any character may be typed
    Digits,        // 0-9
    Decimal,       // 0-9 and one "."
    PickOnly,      // nothing but Backspace (the entry is picked from the list)
    Floor,         // 0-9 and one B (a typed b becomes B)
    NoApostrophe,  // anything but "'"
    Postal,        // 0-9 and one "-"
    Area,          // 0-9, one "." and T (the tsubo mark; t becomes T)
    EraYear,       // 0-9 and the era letters S, H and R (lower case becomes upper case)
};

// Filters one character typed into a field holding fieldText: keyAscii becomes 0 when
// it is refused, or the converted character.
void apply(cAsciiCode& filter, Profile profile, const QString& fieldText, int& keyAscii);

} // namespace FieldKeys
