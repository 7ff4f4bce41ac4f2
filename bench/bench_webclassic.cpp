// The classic detail page run over 10,000 published properties (pictures registered,
// no resizing: the classic page only links them), against writing the same page bytes
// with QSaveFile in the same process. BM_Ratio times both, best of three, and fails when
// the run takes more than 5 times the plain write. Every property has a floor plan and
// a photo row (every tenth one with its files), every third a map position, every
// fifth a fee row, every seventh a price change.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core/config/cImageObject.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "web/Html.h"
#include "web/detail/HtmlDetail.h"
#include "web/listbodies/HtmlListBodies.h"

#include "support/BestOf.h"
#include "support/WebData.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kProperties = 10000;

class Fixture {
public:
    static Fixture& shared() {
        static Fixture f;
        return f;
    }
    ldb::Database db;

    // The pages of the last run: path and bytes.
    QList<QPair<QString, QByteArray>> pages() const {
        QList<QPair<QString, QByteArray>> out;
        QDirIterator it(AppEnv::appPath(QStringLiteral("Html/syousai")), {QStringLiteral("*.html")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (f.open(QIODevice::ReadOnly))
                out.append({path, f.readAll()});
        }
        return out;
    }

private:
    Fixture() {
        BenchSupport::openWebFolder(m_dir.path(), db);
        SysFile::LoadHomepage();
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("事務所")};
        HpGeneralSetting.CompanyOn = 1;
        BenchSupport::addPublishedProperties(db, kProperties, QByteArrayLiteral("jpeg"));
        Html::Run().Db = db;
        Html::SetAppearString();
    }
    QTemporaryDir m_dir;
};

void runAll() {
    Html::MakeDat(0, QString(), false);
}

qint64 writeAll(const QList<QPair<QString, QByteArray>>& pages, const QString& folder) {
    qint64 bytes = 0;
    for (const auto& [path, data] : pages) {
        QSaveFile f(folder + u'/' + QFileInfo(path).fileName());
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
            return -1;
        bytes += data.size();
    }
    return bytes;
}

void BM_ClassicRun(benchmark::State& state) {
    Fixture::shared();
    for (auto _ : state)
        runAll();
}
BENCHMARK(BM_ClassicRun)->Unit(benchmark::kMillisecond);

void BM_Ratio(benchmark::State& state) {
    Fixture& f = Fixture::shared();
    runAll();
    const auto pages = f.pages();
    const QString copies = AppEnv::appPath(QStringLiteral("copies"));
    QDir().mkpath(copies);
    writeAll(pages, copies);
    constexpr int kRounds = 3;
    double ratio = 0;
    qint64 totalBytes = 0;
    for (auto _ : state) {
        const auto [runNs, writeNs] =
            BenchSupport::bestOfInterleavedNs(kRounds, runAll, [&] { totalBytes = writeAll(pages, copies); });
        if (pages.size() != kProperties || totalBytes <= 0)
            state.SkipWithError("the run did not write every page");
        ratio = double(runNs) / double(writeNs);
        state.counters["run_ms"] = double(runNs) / 1e6;
        state.counters["write_ms"] = double(writeNs) / 1e6;
    }
    state.counters["pages"] = double(pages.size());
    state.counters["MB"] = double(totalBytes) / 1e6;
    state.counters["ratio"] = ratio;
    std::fprintf(
        stderr, "classic run %.1f ms, QSaveFile write of the same %lld pages (%.1f MB) %.1f ms, ratio %.2f\n",
        state.counters["run_ms"].value, static_cast<long long>(pages.size()), double(totalBytes) / 1e6,
        state.counters["write_ms"].value, ratio);
    if (ratio > 5.0)
        state.SkipWithError("the classic run takes more than 5 times the plain write");
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
