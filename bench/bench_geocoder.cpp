// Keyword search of the local address geocoder over 1,000 and 300,000 address rows.
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>

#include "map/LocalGeocoder.h"

namespace {

struct AddressFile {
    // Declared before geo, so the geocoder is destroyed before the folder holding its file is
    // removed.
    QTemporaryDir dir;
    LocalGeocoder geo;
    explicit AddressFile(int rows) {
        const QString path = dir.filePath(QStringLiteral("chomoku.db"));
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_exec(db, "CREATE TABLE address(pref TEXT, city TEXT, town TEXT, block TEXT, lat REAL, lon REAL)",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO address VALUES(?,?,?,?,?,?)", -1, &st, nullptr);
        // One transaction covers all the inserts. Without it SQLite would commit each row on its
        // own, which is very slow for 300,000 rows.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        for (int i = 0; i < rows; ++i) {
            // Row 505 becomes 市0区, 町10丁目, block 5. As 50 rows share a town, each pair of town and
            // block occurs once.
            const QByteArray city = "市" + QByteArray::number(i / 5000) + "区";
            const QByteArray town = "町" + QByteArray::number(i / 50) + "丁目";
            // Every fiftieth row has an empty block. constData() still points to an empty string
            // there, so an empty text is stored and not NULL.
            const QByteArray block = i % 50 ? QByteArray::number(i % 50) : QByteArray();
            sqlite3_bind_text(st, 1, "東京都", -1, SQLITE_STATIC);
            // The binding outlasts these buffers, as sqlite3_reset keeps bindings, so SQLite is
            // told to make its own copy.
            sqlite3_bind_text(st, 2, city.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, town.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 4, block.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 5, 35 + i * 1e-6);
            sqlite3_bind_double(st, 6, 139 + i * 1e-6);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        // The statement must be finalized first, because sqlite3_close refuses to close a
        // connection with open statements.
        sqlite3_finalize(st);
        sqlite3_close(db);
        geo.Open(path, QString(), QString());
    }
};

AddressFile& fileOf(int rows) {
    static std::map<int, std::unique_ptr<AddressFile>> files;
    // The lookup inserts an empty pointer for a new size, which is then filled. Later calls with
    // that size reuse the file.
    auto& f = files[rows];
    if (!f)
        f = std::make_unique<AddressFile>(rows);
    return *f;
}

void BM_KeywordSearch(benchmark::State& state) {
    AddressFile& f = fileOf(int(state.range(0)));
    // The digits are full-width while the stored ones are ASCII, so the search has to treat both
    // forms as equal to find row 505.
    const QString keyword = QStringLiteral("町１０丁目５番");  // a row present in both sizes
    for (auto _ : state) {
        auto found = f.geo.KeywordSearch(6, keyword);
        if (found.size() != 1)
            state.SkipWithError("keyword not found");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_KeywordSearch)->Arg(1000)->Arg(300000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
