#pragma once
// Conversion between QString and the byte encodings the system's files use.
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

} // namespace TextCodec
