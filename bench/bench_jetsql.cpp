// Translation cost (raw and cached) and the Jet like() against SQLite's own LIKE.
#include <benchmark/benchmark.h>

#include "platform/db/JetSql.h"
#include "platform/db/TranslationCache.h"

#include <QHash>
#include <sqlite3.h>

namespace {

// This stands in for a real database's table list, so that translation can be timed without
// opening one. The translation benchmarks pass it to the translator directly or through a cache,
// while the LIKE benchmarks do not use it and scan an in-memory SQLite table instead. Table names
// are stored in lower case and lookups lower the name they are given, so T_取扱物件 finds t_取扱物件. A
// name that is not stored yields an empty column list.
class Schema : public ldb::SchemaLookup {
public:
    Schema() {
        using ldb::FieldType;
        m_tables.insert(QStringLiteral("t_取扱物件"),
                        {{"物件番号", FieldType::Long, 0, true}, {"物件名", FieldType::Text, 50},
                         {"住所1", FieldType::Text, 50}, {"住所2", FieldType::Text, 50},
                         {"HP公開", FieldType::Boolean}, {"確認予定日", FieldType::Date}, {"元付業者No", FieldType::Long},
                         {"物件分類", FieldType::Integer}});
        // This copies the columns of the table inserted just above, so it has to come after that
        // insert; value() on a missing key would give an empty list.
        m_tables.insert(QStringLiteral("t_不要物件"), m_tables.value(QStringLiteral("t_取扱物件")));
        m_tables.insert(QStringLiteral("業者マスタ"), {{"業者No", FieldType::Long}, {"業者名", FieldType::Text, 50}});
    }
    bool hasTable(QStringView t) const override { return m_tables.contains(t.toString().toLower()); }
    QList<ldb::ColumnInfo> columns(QStringView t) const override { return m_tables.value(t.toString().toLower()); }

private:
    QHash<QString, QList<ldb::ColumnInfo>> m_tables;
};

// The statement mixes several Jet forms in one query: & for joining text, * as the wildcard, True
// as a literal and date arithmetic on NOW.
const QString kSearch = QStringLiteral(
    "SELECT T_取扱物件.物件番号, 物件名, 住所1 & 住所2 AS 住所 FROM T_取扱物件 WHERE HP公開=True AND 住所1&住所2 LIKE "
    "'*港区*' AND 確認予定日<=NOW+7 ORDER BY 物件名");

// This is the heavier case, with nested joins over two grouped subqueries written in Jet's [ ...
// ]. AS form.
const QString kLstMoto = QStringLiteral(
    "SELECT 業者マスタ.*,T_通常.通常,T_商談中.商談中 FROM ((業者マスタ "
    "LEFT JOIN [SELECT T_不要物件.元付業者No,COUNT(T_不要物件.元付業者No) AS 商談中 "
    "FROM T_不要物件 WHERE T_不要物件.物件分類=1 GROUP BY T_不要物件.元付業者No]. AS T_商談中 ON 業者マスタ.業者No=T_商談中.元付業者No) "
    "LEFT JOIN [SELECT T_取扱物件.元付業者No,COUNT(T_取扱物件.元付業者No) AS 通常 "
    "FROM T_取扱物件 WHERE T_取扱物件.物件分類=0 GROUP BY T_取扱物件.元付業者No]. AS T_通常 ON 業者マスタ.業者No=T_通常.元付業者No)");

void BM_TranslateSearch(benchmark::State& state) {
    Schema schema;
    for (auto _ : state)
        benchmark::DoNotOptimize(ldb::translateJetSql(kSearch, schema));
}
BENCHMARK(BM_TranslateSearch);

void BM_TranslateLstMoto(benchmark::State& state) {
    Schema schema;
    for (auto _ : state)
        benchmark::DoNotOptimize(ldb::translateJetSql(kLstMoto, schema));
}
BENCHMARK(BM_TranslateLstMoto);

void BM_TranslateCached(benchmark::State& state) {
    Schema schema;
    ldb::TranslationCache cache;
    for (int i = 0; i < 200; ++i) // a realistic number of other statements in the cache
        cache.get(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=%1").arg(i), schema);
    // Asking for the statement once here keeps its first translation out of the timed loop.
    cache.get(kSearch, schema);
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.get(kSearch, schema));
}
BENCHMARK(BM_TranslateCached);

// 50,000 addresses, one in eight in 港区.
sqlite3* addressDb(bool jet) {
    // The caller owns the returned connection and must close it, as scan does.
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    // Without the registration, LIKE in this connection stays SQLite's own, which uses % instead
    // of *.
    if (jet)
        ldb::registerJetFunctions(db);
    sqlite3_exec(db, "CREATE TABLE t (id INTEGER PRIMARY KEY, addr TEXT)", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t (addr) VALUES (?)", -1, &ins, nullptr);
    // The ward is picked by i % 8, so 港区 falls on every eighth row, 6,250 in all. Row 0 reads
    // 東京都港区六本木1丁目1番1号 サンプルマンション100号室.
    const char* wards[] = {"港区", "千代田区", "中央区", "新宿区", "渋谷区", "品川区", "目黒区", "世田谷区"};
    for (int i = 0; i < 50000; ++i) {
        const QByteArray a = QStringLiteral("東京都%1六本木%2丁目%3番%4号 サンプルマンション%5号室")
                                 .arg(QString::fromUtf8(wards[i % 8]))
                                 .arg(i % 7 + 1)
                                 .arg(i % 23 + 1)
                                 .arg(i % 11 + 1)
                                 .arg(100 + i % 900)
                                 .toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, because the binding outlives a, which
        // is destroyed at the end of each pass.
        sqlite3_bind_text(ins, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
        sqlite3_step(ins);
        // A stepped statement has to be reset before new values can be bound to it.
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return db;
}

void scan(benchmark::State& state, bool jet, const char* sql) {
    sqlite3* db = addressDb(jet);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (auto _ : state) {
        // count(*) returns a single row, so this one step does the whole table scan.
        sqlite3_step(st);
        benchmark::DoNotOptimize(sqlite3_column_int(st, 0));
        sqlite3_reset(st);
    }
    // The last reset left no current row, so the query runs once more, untimed, to report the
    // match count.
    sqlite3_step(st);
    state.counters["matches"] = sqlite3_column_int(st, 0);
    // The statement is finalized first, since sqlite3_close refuses while one is still open.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_LikeScanJet(benchmark::State& state) { scan(state, true, "SELECT count(*) FROM t WHERE addr LIKE '*港区*'"); }
BENCHMARK(BM_LikeScanJet)->Unit(benchmark::kMillisecond);

void BM_LikeScanJetFolded(benchmark::State& state) {
    // Room numbers run from 100 to 999, so the pattern fits those from 100 to 199, which is 5,600
    // of the 50,000 rows.
    scan(state, true, "SELECT count(*) FROM t WHERE addr LIKE '*サンプルマンション1*'");
}
BENCHMARK(BM_LikeScanJetFolded)->Unit(benchmark::kMillisecond);

void BM_LikeScanSqlite(benchmark::State& state) { scan(state, false, "SELECT count(*) FROM t WHERE addr LIKE '%港区%'"); }
BENCHMARK(BM_LikeScanSqlite)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
