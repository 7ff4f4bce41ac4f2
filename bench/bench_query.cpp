// The property query builder: the cost of Build, and a list query of all classes run
// through the database layer against the same query hand-written in SQLite's own SQL,
// on the same 50,000-property file in the same run. Both read the row count and the
// first 100 rows; a difference in rows makes the run fail.
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "property/search/cSQLEstBuilder.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"

namespace {

// The list window's settings: rent range, one line slot, a feature code, an address
// word, two sort columns (in the select list, as a UNION needs), all classes.
void setListParts(cSQLEstBuilder& b) {
    b.setSelectParts(QStringLiteral("物件番号,物件分類,種別,物件名,住所1,住所2,賃料,面積㎡,間取,沿線,駅名,徒歩,元付業者名,確認日"));
    b.setWhereParts(QStringLiteral("賃料>=60000 AND 賃料<=120000 AND 沿線番号=3 AND 特色コード LIKE '???1*' AND (住所1 & 住所2) LIKE ")
                    + ldb::sqltext::quoteText(QStringLiteral("*") + ldb::sqltext::escapeLike(QStringLiteral("港区")) + QStringLiteral("*")));
    b.setSortParts(QStringLiteral("賃料,面積㎡"));
    b.setOrderParts(QStringLiteral("DESC"));
    b.setSyubetu(0);
    b.setClassPattern(8);
}

QString builtQuery() {
    cSQLEstBuilder b;
    setListParts(b);
    return b.Build(true, false, QString());
}

const char* const kColumns =
    "t.\"物件番号\",t.\"物件分類\",t.\"種別\",t.\"物件名\",t.\"住所1\",t.\"住所2\",t.\"賃料\",t.\"面積㎡\",t.\"間取\",t.\"沿線\","
    "t.\"駅名\",t.\"徒歩\",m.\"元付業者名\",t.\"確認日\"";

QByteArray handWritten() {
    QByteArray sql;
    for (const char* table : {"T_取扱物件", "T_不要物件"}) {
        if (!sql.isEmpty())
            sql += " UNION ALL ";
        sql += QByteArray("SELECT ") + kColumns + " FROM \"" + table
               + "\" t LEFT JOIN \"Q_元付業者\" m ON t.\"元付業者No\"=m.\"元付業者番号\" "
                 "WHERE t.\"賃料\">=60000 AND t.\"賃料\"<=120000 AND t.\"沿線番号\"=3 AND t.\"特色コード\" GLOB '???1*' "
                 "AND instr(t.\"住所1\" || t.\"住所2\", '港区')>0 AND t.\"種別\"=0";
    }
    return sql + " ORDER BY \"賃料\" DESC,\"面積㎡\" DESC,\"物件番号\" DESC";
}

struct Rows {
    long count = 0;
    QList<qint64> first;  // 物件番号 of the first 100 rows
};

Rows viaLayer(ldb::Database& db, const QString& sql) {
    Rows r;
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Dynaset);
    if (!rs.eof()) {
        rs.moveLast();
        r.count = rs.recordCount();
        rs.moveFirst();
    }
    const int fields = rs.fieldCount();
    qsizetype chars = 0;
    for (int n = 0; n < 100 && !rs.eof(); ++n, rs.moveNext()) {
        for (int i = 0; i < fields; ++i)
            chars += rs[i].text().size();
        r.first << rs[u"物件番号"].toLong();
    }
    rs.close();
    benchmark::DoNotOptimize(chars);
    return r;
}

Rows viaSqlite(sqlite3* db, sqlite3_stmt* st) {
    Rows r;
    qsizetype chars = 0;
    const int fields = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (r.count < 100) {
            for (int i = 0; i < fields; ++i)
                chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i)).size();
            r.first << sqlite3_column_int64(st, 0);
        }
        ++r.count;
    }
    sqlite3_reset(st);
    benchmark::DoNotOptimize(chars);
    return r;
}

sqlite3* rawOpen() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(PropertyFixture::shared().mainPath()).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    ldb::registerJetFunctions(db); // the JETTEXT collation of the text columns
    return db;
}

void BM_Build(benchmark::State& state) {
    cSQLEstBuilder b;
    setListParts(b);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.Build(true, false, QString()));
}
BENCHMARK(BM_Build)->Unit(benchmark::kMicrosecond);

void BM_NewBuilderAndBuild(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(builtQuery());
}
BENCHMARK(BM_NewBuilderAndBuild)->Unit(benchmark::kMicrosecond);

void BM_ListQuery_Layer(benchmark::State& state) {
    PropertyFixture::shared();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    Rows rows;
    for (auto _ : state)
        rows = viaLayer(db, builtQuery());
    state.counters["rows"] = double(rows.count);
    db.close();
}
BENCHMARK(BM_ListQuery_Layer)->Unit(benchmark::kMillisecond);

void BM_ListQuery_Sqlite(benchmark::State& state) {
    sqlite3* db = rawOpen();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, handWritten().constData(), -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    Rows rows;
    for (auto _ : state)
        rows = viaSqlite(db, st);
    state.counters["rows"] = double(rows.count);
    sqlite3_finalize(st);
    sqlite3_close(db);
}
BENCHMARK(BM_ListQuery_Sqlite)->Unit(benchmark::kMillisecond);

// Not timed for comparison: both ways give the same rows in the same order.
void BM_ListQuery_SameRows(benchmark::State& state) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    sqlite3* raw = rawOpen();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, handWritten().constData(), -1, &st, nullptr);
    Rows a, b;
    for (auto _ : state) {
        a = viaLayer(db, builtQuery());
        b = viaSqlite(raw, st);
    }
    if (a.count != b.count || a.first != b.first || a.count < 100)
        state.SkipWithError("the two ways give different rows (or fewer than 100)");
    state.counters["rows"] = double(a.count);
    sqlite3_finalize(st);
    sqlite3_close(raw);
    db.close();
}
BENCHMARK(BM_ListQuery_SameRows)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
