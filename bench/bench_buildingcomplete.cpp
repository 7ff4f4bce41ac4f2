// The name candidate list of the building register over 20,000 buildings: one query per
// keystroke while "ハイツ青" is typed (NameListQuery: the statement, the forward-only
// read and the list rows), against a plain SELECT DISTINCT … LIKE of the same texts
// read to its end, in the same run. The list may take at most 2 times the plain scans.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTreeWidget>
#include <cstdio>

#include "building/fTouMast.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/SqlText.h"
#include "support/AdminSession.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kBuildings = 20000;

void BM_BuildingNameCompletion(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        // Removes whatever buildings are there, so numbers from 1 are free and only the names made
        // below can match.
        db.execute(QStringLiteral("DELETE FROM 棟マスタ"));
        const QStringList heads = {QStringLiteral("ハイツ"), QStringLiteral("コーポ"), QStringLiteral("メゾン"),
                                   QStringLiteral("レジデンス")};
        const QStringList places = {QStringLiteral("青山"), QStringLiteral("赤坂"), QStringLiteral("青葉"),
                                    QStringLiteral("目黒"), QStringLiteral("中野")};
        // Head and place repeat every 20 numbers and the suffix every 700, so building i and i +
        // 700 share name and reading, and 20,000 rows hold 700 distinct names. For example, i = 4
        // and i = 704 are both ハイツ赤坂4.
        for (int i = 1; i <= kBuildings; ++i)
            db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟物件名, 棟物件名フリガナ, 種別) VALUES (?, ?, ?, 0)"),
                       {i, heads[i % 4] + places[(i / 4) % 5] + QString::number(i % 700),
                        QStringLiteral("ヨミ") + QString::number(i % 700)});
        tx.commit();
        db.close();
    }

    fTouMast* w = fTouMast::instance(true);
    qint64 bukken = 0, tou = 0;
    w->SubLoad(nullptr, bukken, tou, 0, QString());
    // The first three texts each match the 175 distinct ハイツ names; the last narrows them to 青山 and
    // 青葉, 70 names.
    const QStringList typed = {QStringLiteral("ハ"), QStringLiteral("ハイ"), QStringLiteral("ハイツ"),
                               QStringLiteral("ハイツ青")};
    auto* list = w->findChild<QTreeWidget*>(QStringLiteral("lvwBukken"));

    double listMs = 1e300, plainMs = 1e300;
    int listRows = 0, plainRows = 0;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (auto _ : state) {
        for (int round = 0; round < 5; ++round) {
            QElapsedTimer t;
            t.start();
            // Reset in each round, so the count is the sum over one typed sequence and not over
            // all five rounds.
            listRows = 0;
            for (const QString& text : typed) {
                w->NameListQuery(text);
                // One item of the list is left out of the count, which makes the sum comparable
                // with plainRows.
                listRows += list->topLevelItemCount() - 1;
            }
            listMs = std::min(listMs, double(t.nsecsElapsed()) / 1e6);

            QElapsedTimer p;
            p.start();
            plainRows = 0;
            for (const QString& text : typed) {
                // The text is wrapped in * on both sides, so it matches anywhere in the name: ハイツ青
                // is searched as *ハイツ青*. DISTINCT works on the pair of name and reading.
                ldb::Recordset rs = db.openRecordset(
                    QStringLiteral("SELECT DISTINCT 棟物件名,棟物件名フリガナ FROM 棟マスタ WHERE 棟物件名 LIKE ") +
                        ldb::sqltext::quoteText(u'*' + text + u'*') + QStringLiteral(" ORDER BY 棟物件名"),
                    ldb::RecordsetKind::ForwardOnly);
                // Rows are stepped through without reading a field, which keeps the baseline down
                // to the statement and the cursor.
                for (; !rs.eof(); rs.moveNext())
                    ++plainRows;
                rs.close();
            }
            plainMs = std::min(plainMs, double(p.nsecsElapsed()) / 1e6);
        }
    }
    db.close();
    delete w;
    state.counters["list_ms"] = listMs;
    state.counters["plain_ms"] = plainMs;
    state.counters["ratio"] = listMs / plainMs;
    std::fprintf(stderr, "name list %d rows %.2f ms, plain SELECT DISTINCT LIKE %d rows %.2f ms, ratio %.2f\n",
                 listRows, listMs, plainRows, plainMs, listMs / plainMs);
    // Rows are checked before times, since a ratio says nothing if the two sides read different
    // amounts. The zero test catches the case where both agree only because nothing matched.
    if (listRows != plainRows || listRows == 0)
        state.SkipWithError("the list and the plain scan read different rows");
    else if (listMs > 2 * plainMs)
        state.SkipWithError("the name list takes more than 2 times the plain scan");
}
// One iteration is enough, as the body repeats the measurement five times itself and keeps the
// fastest.
BENCHMARK(BM_BuildingNameCompletion)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
