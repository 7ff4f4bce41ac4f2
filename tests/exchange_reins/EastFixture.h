/*
 * Builds headerless REINS input as text and turns it into the CP932 bytes a reader takes. A line
 * starts as empty fields, receives the base property and then the caller's changes, and is joined
 * with commas. The encoder then joins such lines, or lines built elsewhere, into one file image.
 */
#pragma once
// East and central REINS lines for the reader tests: 101 fields with a plausible
// property, any position replaceable.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>

#include "platform/text/TextCodec.h"

namespace EastFixture {

using Fields = std::map<int, QString>;

// A property line: the given positions over a base property.
inline QString line(const Fields& changes = {}, int fieldCount = 101) {
    QStringList f;
    f.resize(fieldCount);
    const Fields base = {
        {1, QStringLiteral("\"100012345678\"")}, {2, QStringLiteral("2016/03")}, {3, QStringLiteral("1")},
        {4, QStringLiteral("1")}, {5, QStringLiteral("01")}, {6, QStringLiteral("8.5")}, {9, QStringLiteral("25")},
        {13, QStringLiteral("123")}, {14, QStringLiteral("45")}, {15, QStringLiteral("東京都新宿区")},
        {16, QStringLiteral("\"西新宿1丁目\"")}, {17, QStringLiteral("新宿駅徒歩5分")}, {18, QStringLiteral("0")},
        {19, QStringLiteral("5")}, {20, QStringLiteral("400")}, {23, QStringLiteral("05")}, {24, QStringLiteral("2")},
        {34, QStringLiteral("0812")}, {41, QStringLiteral("5000")}, {43, QStringLiteral("○○不動産")},
        {44, QStringLiteral("03-1234-5678")}, {45, QStringLiteral("\"エアコン\"")}, {48, QStringLiteral("2")},
        {49, QStringLiteral("1")}, {50, QStringLiteral("0000")}, {51, QStringLiteral("3")}, {56, QStringLiteral("1")},
        {57, QStringLiteral("10")}, {59, QStringLiteral("3")}, {60, QStringLiteral("40")}, {61, QStringLiteral("5")},
        {62, QStringLiteral("8")}, {63, QStringLiteral("1")}, {64, QStringLiteral("6")}, {65, QStringLiteral("1")},
        {67, QStringLiteral("2")}, {68, QStringLiteral("6")}, {69, QStringLiteral("1")}, {71, QStringLiteral("3")},
        {72, QStringLiteral("4.5")}, {73, QStringLiteral("1")}, {82, QStringLiteral("4")},
        {92, QStringLiteral("ペット相談")}, {97, QStringLiteral("15000")},
    };
    for (const auto& [pos, value] : base)
        if (pos < fieldCount)
            f[pos] = value;
    // Runs after the base so that a change wins over it. A position at or past fieldCount is
    // dropped, so a count of 50 keeps positions 0 to 49 and loses the base value at 97.
    for (const auto& [pos, value] : changes)
        if (pos < fieldCount)
            f[pos] = value;
    // No quoting is added here, so a value holding a comma must bring its own quotes.
    return f.join(u',');
}

inline QByteArray cp932(const QStringList& lines, const char* eol = "\r\n") {
    // The last line gets an ending too, so a trailing empty string in lines becomes a real blank
    // line.
    return TextCodec::toCp932(lines.join(QString::fromLatin1(eol)) + QString::fromLatin1(eol));
}

} // namespace EastFixture
