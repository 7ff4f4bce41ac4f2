// The rebuild questions of an updated-only website run on 10,000 properties (100 lines
// of 20 stations, one property in a hundred marked for the next output, 50 removed
// ones): the three queries of one station take at most 2 ms, and the plans of the
// property queries use the indexes. BM_PerStation asks 200 stations; BM_Plans prints
// SQLite's plan of every statement the questions ran.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/JetSql.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Clock.h"
#include "web/Html.h"
#include "web/listbodies/HtmlListBodies.h"

#include "support/WebData.h"
#include "support/WidgetBenchMain.h"

namespace {

// Builds one filled database on first use, then puts the website's rebuild questions to it. The
// Html functions read through Html::Run().Db, which the fixture's constructor sets, so
// Fixture::shared() has to run before a question is asked. BM_PerStation times batches of
// askStations() and judges the best one. BM_Plans depends on the same connection having translated
// the statements already, as it walks that connection's translations.
constexpr int kProperties = 10000;
constexpr int kStations = 200;

class Fixture {
public:
    static Fixture& shared() {
        static Fixture f;
        return f;
    }
    ldb::Database db;

private:
    Fixture() {
        BenchSupport::openWebFolder(m_dir.path(), db);
        ldb::Transaction tx(db);
        for (int n = 1; n <= kProperties; ++n) {
            const int line = n % 100 + 1;
            const int station = n / 100 % 20 + 1;
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 種別, 種目コード, 沿線番号, 駅番号, 駅名, 沿線番号2, 駅番号2, 駅名2, "
                                      "物件情報更新, 特選コード) VALUES (?, ?, '10', ?, ?, ?, ?, ?, ?, ?, '0100')"),
                       {n, n % 3, line, station, QStringLiteral("駅%1-%2").arg(line).arg(station), (line + 7) % 100 + 1, station,
                        QStringLiteral("駅%1-%2").arg((line + 7) % 100 + 1).arg(station), n % 100 == 0 ? -1 : 0});
            if (n % 200 == 0)
                db.execute(QStringLiteral("INSERT INTO 削除履歴マスタ (物件番号, 種別, 種目コード, 沿線番号, 駅番号, 駅名, 削除日) "
                                          "VALUES (?, 0, '10', ?, ?, ?, '2026/06/13')"),
                           {kProperties + n, line, station, QStringLiteral("駅%1-%2").arg(line).arg(station)});
        }
        for (int s = 1; s <= 20; ++s)
            db.execute(QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (1, 1, ?)"), {s});
        // Without the commit the rows would be rolled back at the end of the scope.
        tx.commit();
        // ANALYZE stores the statistics SQLite's planner works from, so it has to follow the
        // inserts.
        sqlite3_exec(db.connection()->handle(), "ANALYZE", nullptr, nullptr, nullptr);
        Html::Run().Db = db;
    }
    QTemporaryDir m_dir;
};

int askStations() {
    int unchanged = 0;
    for (int i = 0; i < kStations; ++i) {
        const int line = i % 100 + 1;
        const int station = i / 100 % 20 + 1;
        unchanged += Html::GetNewUpLoadFlg(line, station, QStringLiteral("駅%1-%2").arg(line).arg(station), std::int16_t(i % 2)) ? 1 : 0;
    }
    return unchanged;
}

void BM_PerStation(benchmark::State& state) {
    Fixture::shared();
    QElapsedTimer t;
    double best = 1e300;
    for (auto _ : state) {
        t.start();
        benchmark::DoNotOptimize(askStations());
        // Nanoseconds of a whole batch become milliseconds per station: a batch of 300 ms counts
        // as 1.5 ms.
        best = std::min(best, double(t.nsecsElapsed()) / 1e6 / kStations);
    }
    state.counters["ms_per_station"] = best;
    std::fprintf(stderr, "rebuild question of one station: %.3f ms (best run of %d stations)\n", best, kStations);
    if (best > 2.0)
        state.SkipWithError("a station's three queries take more than 2 ms");
}
BENCHMARK(BM_PerStation)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Plans(benchmark::State& state) {
    Fixture& f = Fixture::shared();
    // Run here too, so that the statements are there to explain when this benchmark is run alone.
    askStations();
    Html::GetAreaNewUpLoadFlg(QStringLiteral("1"), 0);
    for (auto _ : state) {
        const auto translations = f.db.connection()->translations();
        for (auto it = translations.begin(); it != translations.end(); ++it) {
            if (!it.key().contains(QStringLiteral("物件情報更新")) && !it.key().contains(QStringLiteral("削除履歴マスタ")))
                continue;
            std::fprintf(stderr, "%s\n", it.key().left(120).toUtf8().constData());
            sqlite3_stmt* stmt = nullptr;
            // The prefix makes SQLite describe the statement instead of running it, so its
            // parameters can stay unbound.
            const QByteArray sql = ("EXPLAIN QUERY PLAN " + it.value()->sql).toUtf8();
            if (sqlite3_prepare_v2(f.db.connection()->handle(), sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
                continue;
            // Column 3 of a plan row holds the readable detail text.
            while (sqlite3_step(stmt) == SQLITE_ROW)
                std::fprintf(stderr, "  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
            sqlite3_finalize(stmt);
        }
    }
}
BENCHMARK(BM_Plans)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
