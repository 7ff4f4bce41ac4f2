#pragma once
// Conversion between QString and the byte encodings the system's files and mails use.
// CP932 is Windows-31J (the Microsoft variant of Shift_JIS with the NEC and IBM
// extensions), not plain Shift_JIS: ～ (U+FF5E) is 81 60 and － ∥ ① ㈱ Ⅰ round-trip.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace TextCodec {

// QString -> CP932. A character CP932 cannot hold becomes '?' and sets *ok to false.
QByteArray toCp932(QStringView text, bool* ok = nullptr);

// CP932 -> QString. Undecodable bytes become U+FFFD and set *ok to false.
QString fromCp932(QByteArrayView bytes, bool* ok = nullptr);

// The length of a text in CP932 bytes: half-width characters (ASCII and
// half-width katakana) count 1, every other character 2.
int cp932Length(QStringView text);

// The longest head of the text whose CP932 form takes at most maxBytes bytes.
// A character is never split: when the limit falls inside a two-byte character
// the whole character is left out.
QString cp932Left(QStringView text, int maxBytes);

// The number of bytes of a CP932 byte string that may be kept when it is cut to at
// most maxBytes bytes without splitting a two-byte character.
qsizetype cp932CutLength(QByteArrayView bytes, qsizetype maxBytes);

// QString -> ISO-2022-JP (the 7-bit form used in Japanese mail: ASCII and JIS X 0208,
// plus the NEC special characters ① ㈱ Ⅰ of row 13 that Japanese mail clients exchange).
// A character the encoding cannot hold (half-width katakana, IBM extensions such as 髙,
// characters outside CP932) is written as '?', sets *ok to false and is appended to
// *unholdable, so that the caller can tell the user which characters it must change.
QByteArray toIso2022jp(QStringView text, bool* ok = nullptr, QString* unholdable = nullptr);

// QString -> ISO-2022-JP as Japanese mail from Windows carries it (the body and the
// encoded words of outgoing mail): half-width katakana are widened first (ｶﾞ -> ガ,
// ｡ -> 。), NEC row 13 stays (① ㈱ Ⅰ), IBM extensions go out as their NEC-selected
// twins of rows 89 to 92 (髙 is 0x7C62), and the characters whose JIS and Microsoft
// forms differ (〜 ‖ − ¢ £ ¬ —) take their CP932 code. ESC, SO and SI, and every
// character outside CP932, become '?' and are appended once each to *replaced.
// Every line break and the end return to ASCII.
QByteArray toIso2022jpMail(QStringView text, QString* replaced = nullptr);

// ISO-2022-JP -> QString. JIS X 0208 is read as the CP932 superset, as Japanese mail
// clients do (so ① ㈱ Ⅰ and the IBM rows decode, and 0x2141 reads as ～ U+FF5E);
// JIS X 0201 katakana and JIS X 0212 are accepted too. Undecodable bytes become
// U+FFFD and set *ok to false.
QString fromIso2022jp(QByteArrayView bytes, bool* ok = nullptr);

// The characters of a text that ISO-2022-JP cannot hold, each once, in text order.
QString iso2022jpUnholdable(QStringView text);

} // namespace TextCodec
