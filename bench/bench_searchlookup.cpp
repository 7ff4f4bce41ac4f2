// The property-name lookup of the property search window over the 50,000-property file:
// the distinct names of both property tables that contain a text, first 50 in name
// order, from the statement to the filled list, against the same query hand-written in
// SQLite's own SQL read into texts, in the same run. A difference in names fails the run.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

#include "platform/db/JetSql.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "property/search/IEstSrchOwner.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fEstSrchEx.h"
#include "support/PropertyFixture.h"
#include "ui/grid/cGridManager.h"
#include "support/WidgetBenchMain.h"

namespace {

// Hands the search window singleton a builder, a grid manager and a silent owner, then times its
// name lookup in turn with a prepared SQLite statement on a separate read-only connection. Both
// sides search for kText, so their lists must agree entry by entry. The window receives addresses
// of locals, so both ways out of the benchmark unload it before returning.
const QString kText = QStringLiteral("マンション12");

class Caller : public QWidget, public IEstSrchOwner {
public:
    void DBQuery_Search(const QString&, bool) override {}
};

// UNION drops a name found in both tables or twice in one, so LIMIT counts distinct names. The
// text goes between single quotes as it is, so kText must not contain a quote.
QByteArray handWritten() {
    const QByteArray text = kText.toUtf8();
    return "SELECT \"物件名\" FROM (SELECT \"物件名\" FROM \"T_取扱物件\" WHERE instr(\"物件名\", '" + text
           + "')>0 UNION SELECT \"物件名\" FROM \"T_不要物件\" WHERE instr(\"物件名\", '" + text
           + "')>0) ORDER BY \"物件名\" LIMIT 50";
}

QStringList viaSqlite(sqlite3* db, sqlite3_stmt* st) {
    QStringList names;
    while (sqlite3_step(st) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
    // Puts the statement back to its start, so the next round can step it again without preparing
    // it anew.
    sqlite3_reset(st);
    (void)db;
    return names;
}

void BM_LookupVersusHandWritten(benchmark::State& state) {
    PropertyFixture::shared();
    Caller caller;
    cSQLEstBuilder builder;
    cGridManager manager;
    manager.setGridFileDirectory(AppFolder() + QStringLiteral("system\\"));
    manager.setGridFileBase(QStringLiteral("SysGrid.ini"));
    manager.setUniqueName(QStringLiteral("bench"));
    manager.SetMasterColumnsForInner();
    fEstSrchEx& w = fEstSrchEx::instance();
    IniFile::writeString(AppEnv::nativePath(w.SystemEnvFilePath()), u"AutoComplete", u"AllowLimitAutoComp", QStringLiteral("1"));
    w.setSyubetu(0);
    w.setSQLBuilder(&builder);
    w.setGridManager(&manager);
    w.ShowSearch(&caller, 0, 3, false, false);

    sqlite3* raw = nullptr;
    sqlite3_open_v2(QFile::encodeName(PropertyFixture::shared().mainPath()).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    ldb::registerJetFunctions(raw);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw, handWritten().constData(), -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(raw));
        sqlite3_close(raw);
        w.Unload();
        return;
    }
    auto lookup = [&w] {
        QElapsedTimer t;
        t.start();
        w.FillBukkenLookup(kText);
        return double(t.nsecsElapsed()) / 1e6;
    };
    QStringList expected;
    // Only stepping and reading are timed, as st is already prepared. Each run replaces expected;
    // the last one is compared with the window's list.
    auto hand = [&] {
        QElapsedTimer t;
        t.start();
        expected = viaSqlite(raw, st);
        return double(t.nsecsElapsed()) / 1e6;
    };
    lookup();  // warm the translation and the file cache
    hand();
    double window = 1e300, direct = 1e300;
    for (auto _ : state)
        for (int i = 0; i < 5; ++i) {
            // The two sides alternate, so a slow spell of the machine touches both, and the
            // minimum drops the spoiled rounds.
            window = std::min(window, lookup());
            direct = std::min(direct, hand());
        }
    QStringList listed;
    // Entry 0 stays out of the comparison: a list of 51 entries gives 50 names.
    for (int i = 1; i < w.lookupList(0)->count(); ++i)
        listed << w.lookupList(0)->item(i)->text();
    state.counters["lookup_ms"] = window;
    state.counters["sqlite_ms"] = direct;
    state.counters["ratio"] = window / direct;
    state.counters["names"] = double(listed.size());
    std::fprintf(stderr, "lookup %.2f ms, hand-written %.2f ms, ratio %.2f, names %lld\n", window, direct, window / direct,
                 static_cast<long long>(listed.size()));
    // Names are checked first, and their order counts too. The time limits matter only when the
    // names agree: with direct at 12 ms, a lookup of 30 ms fails because 30 > 24.
    if (listed != expected)
        state.SkipWithError("the lookup lists other names than the hand-written query");
    else if (window > 2 * direct)
        state.SkipWithError("the lookup takes more than twice the hand-written query");
    else if (window >= 100)
        state.SkipWithError("the lookup takes 100 ms or more");
    // SQLite refuses to close a connection that still has an unfinalized statement, so st goes
    // first.
    sqlite3_finalize(st);
    sqlite3_close(raw);
    w.Unload();
}
BENCHMARK(BM_LookupVersusHandWritten)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
