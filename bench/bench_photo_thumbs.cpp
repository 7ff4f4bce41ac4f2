// The photo register's first page: 20 photos of 4000 x 3000 pixels shown as thumbnails
// (rows read, files found, every picture decoded at its thumbnail size and drawn on
// its canvas, the list filled), against decoding the same 20 files at the same sizes
// with QImageReader::setScaledSize alone, in the same run. The page may take at most
// 1.5 times the bare decoding.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QListWidget>
#include <QTemporaryDir>

#include "core/config/cImageObject.h"
#include "shell/startup/KtMain.h"
#include "photo/fPictMast.h"
#include "photo/fPictMastRequest.h"
#include "support/BenchFolder.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kPhotos = 20;
constexpr qint32 kNumber = 1234;

void BM_FirstPhotoPage(benchmark::State& state) {
    QTemporaryDir dir;
    ldb::Database db;
    BenchSupport::openUserFolder(dir.path(), db);
    KtMain::InitImageStore();
    cImageObject& store = ImageObject();
    QImage big(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x)
            line[x] = qRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255);
    }
    QStringList files;
    for (int order = 1; order <= kPhotos; ++order) {
        const qint32 slot = store.PictureFolder(2, order).toInt();
        const QString path = AppEnv::nativePath(store.ImagePath(kNumber, slot, 0, PublishFlag::Yes, 0));
        QDir().mkpath(QFileInfo(path).absolutePath());
        big.save(path, "JPG", 85);
        files << path;
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 2, ?, 1, 0)"),
                   {kNumber, order});
    }

    QWidget owner;
    fPictMastRequest request;
    request.Thums_BukkenNo = kNumber;
    request.Thums_Esthwnd = &owner;
    fPictMast* w = fPictMast::instanceFor(&owner);
    w->Show(request);
    auto* list = w->findChild<QListWidget*>(QStringLiteral("listpict"));

    double pageMs = 0, bareMs = 0;
    for (auto _ : state) {
        const auto best = BenchSupport::bestOfInterleavedNs(
            3, [&] { w->LoadThumbnails(false); },
            [&] {
                for (const QString& f : files) {
                    QImageReader reader(f);
                    reader.setScaledSize(QSize(150, 113));
                    QImage img = reader.read();
                    benchmark::DoNotOptimize(img);
                }
            });
        pageMs = best.first / 1e6;
        bareMs = best.second / 1e6;
    }
    if (list->count() != kPhotos)
        state.SkipWithError("not every thumbnail was shown");
    state.counters["page_ms"] = pageMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = pageMs / bareMs;
    w->close();
    delete w;
}
BENCHMARK(BM_FirstPhotoPage)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
