// The REINS import window's file-button run over a 500-row new REINS file (reading,
// filling the grid, the unknown-kind marks, the saved layout applied and written back,
// the columns sized to their contents) against the reader alone on the same file, in
// the same run. The main prints both medians and their ratio.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "core/config/ConfigSetting.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "exchange/reins/ReinsReader.h"
#include "exchange/reins/fReinsGet.h"
#include "exchange/reins/fReinsGetRequest.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/AppEnv.h"
#include "support/NewReinsFile.h"
#include "ui/grid/FlexGrid.h"
#include "platform/os/Allocator.h"

namespace {

// Prepares an application folder with its databases and a generated CSV file, then keeps one
// import window open for all measurements. run() clicks the real file button, and the handler
// installed in the constructor supplies the path instead of a dialog. readOnly() sends the same
// path straight to the reader. The folder must be set before paths are derived from it, and the
// tables registered before the databases are prepared. A QApplication has to exist first, as a
// widget is created.
struct Fixture {
    QTemporaryDir dir;
    QString path;
    fReinsGet* w = nullptr;

    Fixture() {
        AppEnv::setAppFolder(dir.path());
        AppEnv::setUserName(QStringLiteral("bench"));
        QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases();
        ConfigSetting.ReinsArea = 0;
        ConfigSetting.TrainNm = QStringLiteral("沿線");
        ConfigSetting.StationNm = QStringLiteral("駅");
        path = AppEnv::appPath(QStringLiteral("new.csv"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(NewReinsFile::newReinsFile(NewReinsFile::kRows));
        f.close();
        FileChooser::setHandler([this](const FileChooser::OpenRequest&) { return path; });
        w = fReinsGet::Open(fReinsGetRequest{});
        w->ctl<VbCheckBox>(QStringLiteral("chkNewReins"))->setValue(1);
    }
    int run() {
        w->ctl<QPushButton>(QStringLiteral("pbFileSel"))->click();
        // click() calls directly connected slots before it returns, so the grid can be counted at
        // once. The heading row is taken off: 501 grid rows mean 500 read.
        return w->VsReins()->Rows() - 1;
    }
    int readOnly() const {
        // This call bypasses the window and its checkbox, so the area is given in the options.
        ReinsReadOptions o;
        o.reinsArea = 5;
        return ReinsReader::readFile(path, o).count;
    }
};

Fixture& fixture() {
    // Created on the first call, which has to come after main has made the QApplication.
    static Fixture f;
    return f;
}

void BM_FileButtonRun(benchmark::State& state) {
    Fixture& f = fixture();
    // The same window is used again each time, so the count also shows that a run replaces the
    // earlier rows instead of adding to them.
    for (auto _ : state)
        if (f.run() != NewReinsFile::kRows)
            state.SkipWithError("rows missing");
}
BENCHMARK(BM_FileButtonRun)->Unit(benchmark::kMillisecond);

void BM_ReaderAlone(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.readOnly());
}
BENCHMARK(BM_ReaderAlone)->Unit(benchmark::kMillisecond);

// Medians over 21 turns, each turn timing the window's run and then the reader alone.
void printFigures() {
    Fixture& f = fixture();
    // Turns the steady clock's ticks into fractional milliseconds.
    const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::vector<double> runs, reads;
    for (int i = 0; i < 21; ++i) {
        const auto a = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(f.run());
        // This one reading ends the window's time and starts the reader's, so nothing falls
        // between them.
        const auto b = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(f.readOnly());
        const auto c = std::chrono::steady_clock::now();
        runs.push_back(ms(a, b));
        reads.push_back(ms(b, c));
    }
    std::sort(runs.begin(), runs.end());
    std::sort(reads.begin(), reads.end());
    // With 21 sorted values the index is 10, the exact middle, so no averaging is needed.
    const double r = runs[runs.size() / 2], s = reads[reads.size() / 2];
    std::printf("500-row new REINS file: file-button run %.3f ms, reader alone %.3f ms, ratio %.2f\n", r, s, r / s);
}

} // namespace

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    // Qt reads the variable when the QApplication is constructed, so it is set before that. A
    // value from the environment is kept, which allows a run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Needs the window, so it runs while app is still alive.
    printFigures();
    benchmark::Shutdown();
    return 0;
}
