// The property-name candidate list of the register window over the 50,000-property
// file: the distinct names (with their furigana) of both property tables that contain
// a text, in name order, from the statement to the filled list, with and without the
// 50-row limit, against the same query hand-written in SQLite's own SQL read into
// texts, in the same run. A difference in names fails the run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTreeWidget>
#include <cstdio>
#include <sqlite3.h>

#include "support/AdminSession.h"
#include "core/accounts/cStoreContext.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "platform/db/JetSql.h"
#include "platform/dialogs/MessageService.h"
#include "property/register/fEstMastEx.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"

namespace {

// Goes into the window's fill and into the hand-written SQL alike. handWritten puts it between
// single quotes unescaped, so a replacement must not contain an apostrophe.
const QString kText = QStringLiteral("マンション12");

// UNION, unlike UNION ALL, drops repeated pairs, so a name and furigana held by both tables comes
// out once, while one name with two different furigana gives two rows. A limit of 0 adds no LIMIT
// clause, so all matches are returned.
QByteArray handWritten(int limit) {
    const QByteArray text = kText.toUtf8();
    QByteArray sql =
        "SELECT \"物件名\",\"物件名フリガナ\" FROM (SELECT \"物件名\",\"物件名フリガナ\" FROM \"T_取扱物件\" "
        "WHERE instr(\"物件名\", '" +
        text +
        "')>0 UNION SELECT \"物件名\",\"物件名フリガナ\" FROM \"T_不要物件\" "
        "WHERE instr(\"物件名\", '" +
        text + "')>0) ORDER BY \"物件名\"";
    if (limit > 0)
        sql += " LIMIT " + QByteArray::number(limit);
    return sql;
}

// Steps the prepared statement to its end and copies column 0 only; the furigana is selected but
// not read.
QStringList viaSqlite(sqlite3_stmt* st) {
    QStringList names;
    while (sqlite3_step(st) == SQLITE_ROW)
        if (sqlite3_column_bytes(st, 0) > 0)
            names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                       sqlite3_column_bytes(st, 0));
    // Rewinds the statement, so that the next timed call runs the same query again from its first
    // row.
    sqlite3_reset(st);
    return names;
}

void BM_NameCandidatesVersusHandWritten(benchmark::State& state) {
    const int limit = int(state.range(0));
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    FeatureWindows::registerAll();
    fMainMnu menu;
    menu.show();
    // The click has to come before sharedInstance(false), whose null result is taken below to mean
    // that no window was opened.
    menu.ButtonClick(QStringLiteral("pbEstMast"));
    fEstMastEx* w = fEstMastEx::sharedInstance(false);
    if (w == nullptr) {
        state.SkipWithError("the window did not open");
        return;
    }
    // Argument 50 turns the limit on with 50 rows. Argument 0 turns it off, matching the query
    // without LIMIT, and leaves the count at 50.
    w->AllowLimitAutoComp = limit > 0 ? 1 : 0;
    w->LimitAutoCompCount = qint16(limit > 0 ? limit : 50);

    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(PropertyFixture::shared().mainPath()).constData(), &raw,
                    SQLITE_OPEN_READONLY, nullptr);
    ldb::registerJetFunctions(raw);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw, handWritten(limit).constData(), -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(raw));
        sqlite3_close(raw);
        return;
    }
    auto fill = [w] {
        QElapsedTimer t;
        t.start();
        w->BukkenNameListFill(kText);
        return double(t.nsecsElapsed()) / 1e6;
    };
    // Each call of hand overwrites this, so the comparison at the end uses the names of the last
    // run.
    QStringList expected;
    auto hand = [&] {
        QElapsedTimer t;
        t.start();
        expected = viaSqlite(st);
        return double(t.nsecsElapsed()) / 1e6;
    };
    fill(); // warm the translation and the file cache
    hand();
    // Starts far above any real time, so the first measurement always replaces it.
    double window = 1e300, direct = 1e300;
    for (auto _ : state)
        for (int i = 0; i < 5; ++i) {
            // The two sides take turns, so a slow spell of the machine is likely to touch both,
            // and the minimum of five drops such outliers.
            window = std::min(window, fill());
            direct = std::min(direct, hand());
        }
    auto* list = w->ctl<QTreeWidget>(QStringLiteral("lvwBukken"));
    QStringList listed;
    // Starts at 1 because the list's first row is not compared with the query's names.
    for (int i = 1; i < list->topLevelItemCount(); ++i)
        listed << list->topLevelItem(i)->text(0);
    state.counters["fill_ms"] = window;
    state.counters["sqlite_ms"] = direct;
    state.counters["ratio"] = window / direct;
    state.counters["names"] = double(listed.size());
    std::fprintf(stderr, "limit %d: fill %.2f ms, hand-written %.2f ms, ratio %.2f, names %lld\n", limit,
                 window, direct, window / direct, static_cast<long long>(listed.size()));
    // Only the first failing check is reported, names before times. With a direct time of 60 ms, a
    // fill of 110 ms passes the ratio (limit 120 ms) but fails the 100 ms bound.
    if (listed != expected)
        state.SkipWithError("the list shows other names than the hand-written query");
    else if (window > 2 * direct)
        state.SkipWithError("the fill takes more than twice the hand-written query");
    else if (window >= 100)
        state.SkipWithError("the fill takes 100 ms or more");
    // The statement goes first, since sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(st);
    sqlite3_close(raw);
    w->close();
}
// One iteration per argument is enough, as the body repeats the measurement itself.
BENCHMARK(BM_NameCandidatesVersusHandWritten)->Arg(50)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return BenchSupport::runWithApplication(argc, argv);
}
