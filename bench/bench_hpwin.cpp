// The website output run with null generators over the 50,000-property file, 5,000 of
// them marked (every tenth of both tables), against reading and clearing those marks
// with one statement per table. BM_Ratio times both in one run, the marks set again
// (untimed) before each round, and fails when the run takes more than 1.5 times the
// reference.
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/Launcher.h"
#include "web/IHpSiteGenerators.h"
#include "webui/fHpWin.h"
#include "webui/upload/FtpHosts.h"

#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"

namespace {

Html::IHpSiteGenerators& nullGenerators() {
    static Html::IHpSiteGenerators none;
    return none;
}

void markEveryTenth(ldb::Database& db) {
    ldb::Transaction tx(db);
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件情報更新=1 WHERE 物件番号 MOD 10 = 0"));
    db.execute(QStringLiteral("UPDATE T_不要物件 SET 物件情報更新=1 WHERE 物件番号 MOD 10 = 0"));
    tx.commit();
}

qint64 markCount(ldb::Database& db) {
    qint64 n = 0;
    for (const char16_t* table : {u"T_取扱物件", u"T_不要物件"}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf16(table)
                                             + QStringLiteral(" WHERE 物件情報更新<>0"));
        n += rs[0].toLong();
    }
    return n;
}

// A window as the menu opens it.
fHpWin* openWindow() {
    auto* w = new fHpWin();
    w->Form_Disp();
    return w;
}

// The run as the output button starts it; the window unloads at its end.
void fullRun(fHpWin* window) {
    QPointer<fHpWin> w = window;
    w->pbHPout_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (w)
        delete w.data();
}

// Reading the marked keys and clearing them, one statement per table.
void readAndClear(ldb::Database& db) {
    qint64 sum = 0;
    for (const char16_t* table : {u"T_取扱物件", u"T_不要物件"}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号,物件情報更新 FROM ") + QString::fromUtf16(table)
                                                 + QStringLiteral(" WHERE 物件情報更新<>0"),
                                             ldb::RecordsetKind::ForwardOnly);
        for (; !rs.eof(); rs.moveNext())
            sum += rs[0].toLong();
    }
    ldb::Transaction tx(db);
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件情報更新=0 WHERE 物件情報更新<>0"));
    db.execute(QStringLiteral("UPDATE T_不要物件 SET 物件情報更新=0 WHERE 物件情報更新<>0"));
    db.execute(QStringLiteral("DELETE FROM 削除履歴マスタ"));
    db.execute(QStringLiteral("UPDATE 棟マスタ SET 棟情報更新=0 WHERE 棟情報更新<>0"));
    tx.commit();
    benchmark::DoNotOptimize(sum);
}

// The upload program the run starts is not run: the office's transfer is not measured.
class NoUpload : public Launcher {
public:
    qint64 startProgram(const QString&, const QStringList&, const QString&) override { return 1; }
    bool openUrl(const QUrl&) override { return true; }
    bool openDocument(const QString&) override { return true; }
};

struct Setup {
    Setup() {
        PropertyFixture::shared();
        // An office that uploads its site: the run then clears the marks it uploaded.
        FtpHost site;
        site.name = QStringLiteral("@kelto2000");
        site.host = QStringLiteral("ftp.example.jp");
        site.user = QStringLiteral("office");
        FtpHosts::save(site, false);
        Launcher::setInstance(&launcher);
        mShellKt::OpenMainDatabase(db);
        Html::InstallSiteGenerators(&nullGenerators());
        MsgBox::setHandler([](const MsgBox::Request& r) {
            if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
                std::fprintf(stderr, "box: %s\n", qPrintable(r.prompt));
            return int(MsgBox::vbOK);
        });
        HpGeneralSetting.Visible = {true, true, true, true, true};
    }
    ldb::Database db;
    NoUpload launcher;
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_OutputRun(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        markEveryTenth(s.db);
        fHpWin* w = openWindow();
        state.ResumeTiming();
        fullRun(w);
    }
}
BENCHMARK(BM_OutputRun)->Unit(benchmark::kMillisecond);

void BM_ReadAndClearMarks(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        markEveryTenth(s.db);
        state.ResumeTiming();
        readAndClear(s.db);
    }
}
BENCHMARK(BM_ReadAndClearMarks)->Unit(benchmark::kMillisecond);

void BM_Ratio(benchmark::State& state) {
    Setup& s = setup();
    constexpr int kRounds = 5;
    qint64 runNs = std::numeric_limits<qint64>::max();
    qint64 refNs = std::numeric_limits<qint64>::max();
    bool cleared = true;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            markEveryTenth(s.db);
            fHpWin* w = openWindow();
            QElapsedTimer t;
            t.start();
            fullRun(w);
            runNs = std::min(runNs, t.nsecsElapsed());
            cleared = cleared && markCount(s.db) == 0;
            markEveryTenth(s.db);
            t.restart();
            readAndClear(s.db);
            refNs = std::min(refNs, t.nsecsElapsed());
        }
    }
    const double ratio = double(runNs) / double(refNs);
    state.counters["run_ms"] = double(runNs) / 1e6;
    state.counters["reference_ms"] = double(refNs) / 1e6;
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "output run %.1f ms, read and clear %.1f ms, ratio %.2f\n", double(runNs) / 1e6, double(refNs) / 1e6,
                 ratio);
    if (!cleared)
        state.SkipWithError("the run left marks");
    else if (ratio > 1.5)
        state.SkipWithError("the run takes more than 1.5 times reading and clearing the marks");
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
