// The sheet view's composition of a full sheet (the default pattern of 居住用, the
// company band texts, a placed picture) against drawing the same display list to a
// QImage, and ConvJPEG at the page's own size. The figures are printed at the end.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "core/config/cImageObject.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "shell/startup/KtMain.h"
#include "image/cDrawObject.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "sheet/dDrawView.h"
#include "support/BestOf.h"
#include "platform/os/Allocator.h"

namespace {

// Members are destroyed in reverse order, so the database object goes before the temporary folder
// that holds its files. The property row, the layout file and the request all use number 1, which
// is what ties them together.
struct Fixture {
    QTemporaryDir dir;
    ldb::Database db;
    dDrawViewRequest request;
    Fixture() {
        // The folder is set before anything else, and the tables are registered before the
        // databases are prepared and opened.
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        KtMain::InitImageStore();
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // mkpath also creates parent folders, so "Jpeg/3" provides the "Jpeg" folder that
        // noimage.bmp is saved to just below.
        for (const char* sub : {"Jpeg/3", "Draw", "system", "Temp", "work"})
            QDir().mkpath(dir.filePath(QLatin1String(sub)));
        QImage noImage(160, 120, QImage::Format_RGB32);
        noImage.fill(Qt::lightGray);
        noImage.save(dir.filePath(QStringLiteral("Jpeg/noimage.bmp")), "BMP");
        ldb::Recordset w = db.openRecordset(QStringLiteral("T_取扱物件"));
        w.addNew();
        const QVariantMap row = {
            {u"物件番号"_qs, 1},      {u"種別"_qs, 0},          {u"沿線"_qs, u"山手線"_qs}, {u"駅名"_qs, u"渋谷"_qs},
            {u"徒歩"_qs, 3},          {u"面積㎡"_qs, 33},       {u"賃料"_qs, 100000},
            {u"共益費_管理費"_qs, 10000}, {u"取引態様"_qs, u"仲介"_qs},
        };
        // Fields are assigned by name, so the map's sorted key order does not matter.
        for (auto it = row.begin(); it != row.end(); ++it)
            w[it.key()] = it.value();
        w.update();
        w.close();
        QImage photo(800, 600, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        photo.save(dir.filePath(QStringLiteral("work/a.jpg")), "JPG");
        cDrawObject layout;
        // The layout is given the draw path of number 1 before WriteDrawFile is called.
        layout.setFileName(ImageObject().DrawPath(1));
        auto item = layout.Add(QStringLiteral("k1"), QStringLiteral("写真1"));
        item->setObjectType(0);
        // The same file as the work/a.jpg saved above, written with a backslash. The concatenation
        // relies on AppFolder() ending in a separator.
        item->setPath(AppFolder() + QStringLiteral("work\\a.jpg"));
        item->setdstLeft(200);
        item->setdstTop(200);
        // 6000 by 4500 keeps the photo's 4:3 shape (800 by 600), so it is scaled without
        // distortion.
        item->setdstWidth(6000);
        item->setdstHeight(4500);
        layout.WriteDrawFile();
        request.Number = 1;
        // A fixed text rather than today's date, so the composed sheet does not change from day to
        // day.
        request.DeadlineDate = QStringLiteral("2026/02/01");
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_SheetViewCompose(benchmark::State& state) {
    // Fetching the fixture ahead of the loop keeps its setup out of the measured time.
    Fixture& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(dDrawView::instance().ComposeUnshown(f.request));
}

void BM_SheetViewDisplayListToImage(benchmark::State& state) {
    Fixture& f = fixture();
    // Composing once before the loop fills document(), so the iterations time the rendering alone.
    dDrawView::instance().ComposeUnshown(f.request);
    for (auto _ : state) {
        QImage image = dDrawView::instance().document().renderImage(0, 96);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_SheetViewConvJPEG(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        benchmark::DoNotOptimize(dDrawView::instance().ConvJPEG(f.request, 0, 0, false, false));
        // No event loop runs here, so objects released with deleteLater would pile up from one
        // iteration to the next. This deletes them at once, and the cost counts towards the
        // measured time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

BENCHMARK(BM_SheetViewCompose)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_SheetViewDisplayListToImage)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_SheetViewConvJPEG)->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    // Qt reads this variable while QApplication is constructed, so it must be set first. The
    // offscreen platform lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // If a filter skipped the benchmarks above, the fixture is built here, outside the timed
    // calls.
    Fixture& f = fixture();
    const double compose = BenchSupport::millisecondsEach([&] { dDrawView::instance().ComposeUnshown(f.request); }, 20);
    // Renders the document left by the compose timing above, so these two measurements must keep
    // their order.
    const double render = BenchSupport::millisecondsEach([&] { dDrawView::instance().document().renderImage(0, 96); }, 20);
    const double jpeg = BenchSupport::millisecondsEach(
        [&] {
            dDrawView::instance().ConvJPEG(f.request, 0, 0, false, false);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        10);
    // With 12 ms to compose and 8 ms to render, the ratio is 1.50. The bounds are only printed:
    // nothing here compares against them, and main returns 0 either way.
    std::printf("compose %.2f ms, display list to image %.2f ms, ratio %.2f (at most 2); ConvJPEG %.1f ms (under 300)\n",
                compose, render, compose / render, jpeg);
    benchmark::Shutdown();
    return 0;
}
