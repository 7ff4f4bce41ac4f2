#pragma once
// What every read of a REINS file must satisfy, whatever its bytes: the first byte
// picks the source kind and the options, the rest is the file. Shared by the fuzz
// target (fuzz/reins_readers.cpp) and the test that replays its seeds and findings.

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

#include "exchange/reins/ReinsColumns.h"
#include "exchange/reins/ReinsReader.h"

namespace ReinsReadersCheck {

// The source kinds that have a reader, in the order the first byte picks them.
inline constexpr int kKinds[] = {0, 1, 5, 2, 3, 4};

inline ReinsReadOptions optionsOf(std::uint8_t b) {
    ReinsReadOptions o;
    o.reinsArea = kKinds[(b & 0x07) % std::size(kKinds)];
    o.RoomStopAsSold = (b & 0x08) != 0;
    o.CtrlHeld = (b & 0x10) != 0;
    o.opAddress = (b & 0x20) ? 1 : 0;
    return o;
}

// An empty text when the input reads soundly, else what went wrong.
inline std::string check(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return {};
    const ReinsReadOptions options = optionsOf(data[0]);
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const ReinsReadResult first = ReinsReader::read(bytes, options);
    const ReinsReadResult second = ReinsReader::read(bytes, options);
    if (!(first == second))
        return "two reads of the same bytes differ";
    if (first.count != int(first.rows.size()))
        return "the count differs from the rows";
    if (first.count > ReinsReader::kMaxRows)
        return "more rows than the grid takes";
    const int width = ReinsColumns::columnCount(options.reinsArea);
    for (std::size_t i = 0; i < first.rows.size(); ++i) {
        const QStringList& row = first.rows[i];
        if (row.size() != width)
            return "a row of " + std::to_string(row.size()) + " cells";
        if (row[0] != QString::number(i + 1) || row[2] != QStringLiteral("  □"))
            return "row " + std::to_string(i + 1) + " lacks its number or import mark";
    }
    // The Kinki reader (sale rows) and the ふれんず reader (rows without a category)
    // count rows; the east and central reader counts at most a cut last line.
    const bool east = options.reinsArea == 0 || options.reinsArea == 1;
    if (east && first.unreadable > 1)
        return "more than the cut last line counted by the east reader";
    if (first.unreadable != 0 && !east && options.reinsArea != 2 && options.reinsArea != 3)
        return "unreadable rows counted by a reader that counts none";
    if (first.unreadable < 0)
        return "a negative unreadable count";
    if (first.notNewReins && (options.reinsArea != 5 || first.count != 0))
        return "a file taken as no new REINS data with rows or by another reader";
    if (first.error) {
        const ReinsReadError& e = *first.error;
        // The new REINS reader reports a failed read of the file in words of its own.
        const ReinsReadError expected = first.notNewReins ? ReinsReader::newReinsReadError(e.number)
                                                          : ReinsReader::errorFor(e.number, options.reinsArea);
        if (e.message != expected.message || e.title != expected.title)
            return "error " + std::to_string(e.number) + " with another message";
        // 457: a column name twice in the header of a file read by names.
        const bool named = options.reinsArea >= 2 && options.reinsArea <= 4;
        if (e.number != 5 && e.number != 6 && e.number != 9 && e.number != 13 && e.number != 30006
            && !(named && e.number == 457))
            return "error number " + std::to_string(e.number) + " from the bytes of a file";
    }
    return {};
}

} // namespace ReinsReadersCheck
