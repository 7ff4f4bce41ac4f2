#pragma once
// The figures of the REINS reader benchmarks: a reader against decoding and splitting
// the same bytes with the record reader alone, medians timed in turns so that the load
// of the machine weighs on both alike.

#include <QBuffer>
#include <QByteArray>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "exchange/reins/ReinsReader.h"
#include "exchange/reins/ReinsRecordReader.h"

namespace ReinsFigures {

// A reader of one kind over bytes held in memory, read as from an open file.
inline ReinsReadResult readBytes(ReinsReadResult (*reader)(QIODevice&, const ReinsReadOptions&), const QByteArray& bytes,
                                 const ReinsReadOptions& options) {
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    return reader(file, options);
}

// Decodes and splits every record, as a reader needing `fields` fields would.
inline qsizetype decodeAndSplit(const QByteArray& bytes, qsizetype fields) {
    ReinsRecordReader reader(bytes);
    QStringList parts;
    qsizetype n = 0;
    while (reader.next(parts, fields))
        n += parts.size();
    return n;
}

// Prints "<what> (<bytes> bytes): read …, decode and split …, ratio …" over 41 turns.
template <class Read>
void print(const char* what, const QByteArray& bytes, qsizetype fields, Read&& read) {
    const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::vector<double> reads, splits;
    for (int i = 0; i < 41; ++i) {
        const auto a = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(read());
        const auto b = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(decodeAndSplit(bytes, fields));
        const auto c = std::chrono::steady_clock::now();
        reads.push_back(ms(a, b));
        splits.push_back(ms(b, c));
    }
    std::sort(reads.begin(), reads.end());
    std::sort(splits.begin(), splits.end());
    const double r = reads[reads.size() / 2], s = splits[splits.size() / 2];
    std::printf("%s (%lld bytes): read %.3f ms, decode and split %.3f ms, ratio %.2f\n", what,
                static_cast<long long>(bytes.size()), r, s, r / s);
}

} // namespace ReinsFigures
