#pragma once
// The string functions of the system's language, with its conventions: positions
// count from 1, a start beyond the text gives an empty result, and the byte forms
// (LenB, LeftB, MidB, RightB) count CP932 bytes (half-width 1, others 2) and never
// split a character.

#include <QString>
#include <QStringView>

namespace VbString {

// Conversion flags of StrConv; they may be combined (vbWide | vbKatakana).
enum StrConvFlag : int {
    vbUpperCase = 1,
    vbLowerCase = 2,
    vbProperCase = 3,
    vbWide = 4,
    vbNarrow = 8,
    vbKatakana = 16,
    vbHiragana = 32,
};

// Comparison modes of InStr / InStrRev.
enum CompareMethod : int { vbBinaryCompare = 0, vbTextCompare = 1 };

QString StrConv(const QString& text, int conversion);

QString Left(QStringView text, qsizetype length);
QString Right(QStringView text, qsizetype length);
// Mid(text, start): from the 1-based start to the end; Mid(text, start, length).
QString Mid(QStringView text, qsizetype start, qsizetype length = -1);

// The 1-based position of what in text at or after start, 0 when absent. An empty
// what gives start (when start is within the text), as in the system's language.
qsizetype InStr(QStringView text, QStringView what, CompareMethod compare = vbBinaryCompare);
qsizetype InStr(qsizetype start, QStringView text, QStringView what, CompareMethod compare = vbBinaryCompare);
// The 1-based position of the last what in text ending at or before start (-1: the end).
qsizetype InStrRev(QStringView text, QStringView what, qsizetype start = -1,
                   CompareMethod compare = vbBinaryCompare);

// Byte forms over CP932.
int LenB(QStringView text);
QString LeftB(QStringView text, int bytes);
QString RightB(QStringView text, int bytes);
// From the 1-based byte position start; a start inside a two-byte character moves to
// the next character. length -1: to the end.
QString MidB(QStringView text, int start, int bytes = -1);

// Trim only the half-width blank, as the system's language does (the ideographic
// blank U+3000 is kept).
QString Trim(QStringView text);
QString LTrim(QStringView text);
QString RTrim(QStringView text);

QString Space(qsizetype count);
// count copies of the first character of ch.
QString String(qsizetype count, QStringView ch);

} // namespace VbString
