// The style-sheet run: every generated sheet of the site (30 with the map sheets)
// against writing the same bytes to the same files with QSaveFile, in one run: at
// most 3 times, and under 100 ms.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <utility>
#include <vector>

#include "core/config/HpGeneralSetting.h"
#include "core/config/SysFile_homepage.h"
#include "platform/os/AppEnv.h"
#include "web/styles/HtmlStyles.h"

#include "support/BenchFolder.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"

namespace {

struct Setup : BenchSupport::DataFolder {
    Setup() {
        SysFile::LoadHomepage();
        HpGeneralSetting.UseGoogleMap = 1;
        HpGeneralSetting.Design = 1;
        HpGeneralSetting.Visible = {true, true, true, true, true};
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Html/option")));
        mHpHelper::MakeCSS(1);
        const QString root = AppEnv::appPath(QStringLiteral("Html"));
        QDirIterator it(root, {QStringLiteral("*.css")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                sheets.emplace_back(path, f.readAll());
        }
    }
    std::vector<std::pair<QString, QByteArray>> sheets;
};

void writeSameBytes(const std::vector<std::pair<QString, QByteArray>>& sheets) {
    for (const auto& [path, bytes] : sheets) {
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
}

void BM_StyleSheets(benchmark::State& state) {
    static Setup s;
    BenchSupport::BestPairNs best{};
    for (auto _ : state)
        best = BenchSupport::bestOfInterleavedNs(20, [] { mHpHelper::MakeCSS(1); }, [&] { writeSameBytes(s.sheets); });
    const double run = double(best.first) / 1e6;
    const double bytes = double(best.second) / 1e6;
    state.counters["run_ms"] = run;
    state.counters["bytes_ms"] = bytes;
    state.counters["ratio"] = run / bytes;
    std::fprintf(stderr, "%zu sheets: the run %.2f ms, the same bytes with QSaveFile %.2f ms, ratio %.2f\n", s.sheets.size(),
                 run, bytes, run / bytes);
    if (run > 3.0 * bytes)
        state.SkipWithError("the style-sheet run takes more than 3 times writing its bytes");
    if (run >= 100.0)
        state.SkipWithError("the style-sheet run takes 100 ms or more");
}
BENCHMARK(BM_StyleSheets)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
