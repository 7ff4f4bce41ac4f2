// Listing a document folder of 1,000 files of 100 types twice in one window: the first
// listing draws one icon per type, the second finds them all in the window's icon
// cache. Figures (counters): first_ms and second_ms, and ratio = second / first
// (aimed at 0.5 or less); reference_ms reads the folder with each file's size and time.
// The types are 100 the MIME database knows, and the icons come from the desktop icon
// theme (Adwaita) when it is installed, as on an office desktop; without it every type
// gets the platform's one generic icon.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QTemporaryDir>

#include "media/fEstDocuments.h"
#include "media/fEstDocumentsRequest.h"
#include "platform/os/AppEnv.h"
#include "support/WidgetBenchMain.h"

namespace {

// 100 file suffixes of distinct known types.
QStringList knownSuffixes() {
    QStringList suffixes;
    for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
        const QString suffix = type.preferredSuffix();
        if (!suffix.isEmpty() && !suffix.contains(u'.') && !suffixes.contains(suffix) && suffix != u"ico"
            && suffix != u"exe")
            suffixes << suffix;
        if (suffixes.size() == 100)
            break;
    }
    return suffixes;
}

void BM_DocumentListing(benchmark::State& state) {
    QTemporaryDir dir;
    AppEnv::setAppFolder(dir.path());
    if (QDir(QStringLiteral("/usr/share/icons/Adwaita")).exists())
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    const QStringList suffixes = knownSuffixes();
    for (auto _ : state) {
        fEstDocuments window(fEstDocumentsRequest{.DocumentsNumber = 1, .UseDocMode = 0});
        window.EnsureDocumentFolder();
        const QString folder = window.RecordFolder();
        for (int i = 0; i < 1000; ++i) {
            QFile f(folder + QStringLiteral("doc%1.").arg(i) + suffixes.value(i % 100, QStringLiteral("t%1").arg(i % 100)));
            f.open(QIODevice::WriteOnly);
            f.write("x");
        }
        QElapsedTimer timer;
        timer.start();
        window.RefreshFileList(folder);
        const qint64 first = timer.nsecsElapsed();
        timer.restart();
        window.RefreshFileList(folder);
        const qint64 second = timer.nsecsElapsed();
        // The floor of any listing: reading the folder with each file's size and time.
        timer.restart();
        qint64 bytes = 0;
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
            bytes += file.size() + file.lastModified().toSecsSinceEpoch() % 2;
        const qint64 reference = timer.nsecsElapsed();
        benchmark::DoNotOptimize(bytes);
        state.counters["reference_ms"] = double(reference) / 1e6;
        state.SetIterationTime(double(first + second) / 1e9);
        state.counters["first_ms"] = double(first) / 1e6;
        state.counters["second_ms"] = double(second) / 1e6;
        state.counters["ratio"] = double(second) / double(first);
        state.counters["icons_drawn"] = window.IconsDrawn();
        state.counters["themed"] = QIcon::themeName().isEmpty() ? 0 : 1;
    }
    AppEnv::setAppFolder(QString());
}
BENCHMARK(BM_DocumentListing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
