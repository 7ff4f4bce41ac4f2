#pragma once
// Width and kana conversion of Japanese text, as the system's string conversion
// (StrConv wide / narrow / katakana / hiragana) does it.

#include <QString>

namespace TextConvert {

// Half-width -> full-width: ASCII letters, digits, signs and the blank, and half-width
// katakana. A half-width katakana followed by ﾞ or ﾟ becomes one character
// ("ｶﾞｷﾞ" -> "ガギ"); a lone ﾞ/ﾟ becomes ゛/゜. The backslash (the yen sign of the
// CP932 code page) becomes ￥.
QString toWide(const QString& text);

// Full-width -> half-width: letters, digits, signs, the ideographic blank and katakana
// that have a half-width form (voiced ones become two characters: "ガ" -> "ｶﾞ").
// Hiragana and kanji stay. ￥ becomes the backslash (the CP932 yen sign).
QString toNarrow(const QString& text);

// Only the half-width katakana (with their sound marks) -> full-width katakana;
// everything else stays. This is what Japanese mail and web forms need before encoding.
QString toWideKatakana(const QString& text);

// Full-width hiragana -> full-width katakana (ゝゞ -> ヽヾ). Half-width text stays.
QString toKatakana(const QString& text);

// Full-width katakana -> full-width hiragana (ヽヾ -> ゝゞ). Katakana without a
// hiragana form (ヵ ヶ ヷ..ヺ) and half-width katakana stay.
QString toHiragana(const QString& text);

} // namespace TextConvert
