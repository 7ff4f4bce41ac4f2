// The flyer preview's eight-frame page: Document_Print as a whole, composing the page
// from property rows (eight frames with features, icons and pictures, heading, legend,
// band) against replaying the same display list into a picture, and its PDF against the
// same replay. The figures are printed at the end.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/os/mWin32Api.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "flyer/fAdvView.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "shell/startup/KtMain.h"
#include "support/BestOf.h"
#include "platform/os/Allocator.h"

namespace {

struct Fixture {
    QTemporaryDir dir;
    ldb::Database db;
    // dir is declared before db, and members are destroyed in reverse order, so the database
    // object is gone before the temporary folder is deleted.
    fAdvView* view = nullptr;
    QStringList contents;
    Fixture() {
        // The application folder is pointed at the temporary directory before the tables, the
        // image store and the databases are set up.
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        KtMain::InitImageStore();
        mWin32Api::InstallFontAliases();
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // QImage::save does not create missing folders, so these must exist before the placeholder
        // picture and the icons are written.
        for (const char* sub : {"Jpeg", "Draw", "system", "Temp", "Icon"})
            QDir().mkpath(dir.filePath(QLatin1String(sub)));
        QImage noImage(320, 240, QImage::Format_RGB32);
        noImage.fill(Qt::lightGray);
        noImage.save(dir.filePath(QStringLiteral("Jpeg/noimage.bmp")), "BMP");
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::darkGreen);
        QString codes;
        // Each turn adds one feature row, one icon file and one '1' to codes. After j = 0 to 29
        // the string is 30 characters long, one for each feature, and all eight properties store
        // it below.
        for (int j = 0; j < 30; ++j) {
            db.execute(QStringLiteral("INSERT INTO 特色マスタ (特色No, 特色名称, 種別番号, 表示順番, チラシ表示) VALUES (?, ?, 0, ?, -1)"),
                       {j, QStringLiteral("設備%1").arg(j), j});
            icon.save(AppEnv::nativePath(fAdvView::FeatureIconPath(0, j)), "ICO");
            codes += u'1';
        }
        ConfigSetting.Company = QStringLiteral("青葉不動産");
        ConfigSetting.Address = QStringLiteral("東京都港区1-2-3");
        // The row number and the contents entry come from the same no, so property 1 is listed as
        // "1,True,False" and property 8 as "8,True,False".
        for (int no = 1; no <= 8; ++no) {
            ldb::Recordset w = db.openRecordset(QStringLiteral("T_取扱物件"));
            w.addNew();
            // QVariantMap keeps its keys sorted, so the loop below assigns the fields in key order
            // and not as written here. Each key is used as the column name as it stands.
            const QVariantMap row = {
                {u"物件番号"_qs, no},       {u"種別"_qs, 0},           {u"沿線"_qs, u"東横線"_qs},
                {u"駅名"_qs, u"青葉台"_qs}, {u"徒歩"_qs, 5},           {u"面積㎡"_qs, 25.5},
                {u"賃料"_qs, 85000},        {u"共益費_管理費"_qs, 5000}, {u"取引態様"_qs, u"仲介"_qs},
                {u"物件名"_qs, u"青葉ハイツ"_qs}, {u"住所1"_qs, u"横浜市青葉区"_qs}, {u"特色コード"_qs, codes},
            };
            for (auto it = row.begin(); it != row.end(); ++it)
                w[it.key()] = it.value();
            w.update();
            w.close();
            contents << QString::number(no) + QStringLiteral(",True,False");
        }
        // The empty entry brings the list to nine, the same length as the list of nine values
        // passed to setImage9.
        contents << QString();
        view = new fAdvView(nullptr);
        view->setImage9(QList<int>(9, 999));
        view->ReadParameter();
    }
    // The arguments never change, so repeated calls ask for the same page and their times can be
    // compared.
    void compose() {
        view->Document_Print(3, 0, contents, QStringLiteral("今月のおすすめ"), QStringLiteral("2026/02/01"), 0, 1, false);
    }
};

// The static is built on the first call and shared by the benchmarks and main. Its constructor
// creates a view, so the first call has to come after main has made the QApplication.
Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_FlyerEightFrameCompose(benchmark::State& state) {
    // Fetching the fixture before the loop keeps the database and icon setup out of the measured
    // time.
    Fixture& f = fixture();
    for (auto _ : state)
        f.compose();
}

void BM_FlyerEightFrameLayout(benchmark::State& state) {
    Fixture& f = fixture();
    // One full composition outside the loop leaves the view with its eight frames set, so that
    // RedrawLayout has a page to lay out again.
    f.compose();
    // Document() hands out a const reference, while the building switch needs a mutable one.
    PageDocument& document = const_cast<PageDocument&>(f.view->Document());
    document.setBuilding(true);   // the preview does not draw the page meanwhile
    for (auto _ : state)
        f.view->RedrawLayout();
    // The document belongs to the shared fixture, so the switch must be put back or it would stay
    // on for whatever runs next.
    document.setBuilding(false);
}

void BM_FlyerEightFrameReplay(benchmark::State& state) {
    Fixture& f = fixture();
    // The page is composed once before timing. The loop then only renders page 0 at 96 dpi from
    // what the document already holds.
    f.compose();
    for (auto _ : state) {
        QImage image = f.view->Document().renderImage(0, 96);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_FlyerEightFramePdf(benchmark::State& state) {
    Fixture& f = fixture();
    f.compose();
    // Each iteration writes to this one path in the temporary folder, so the folder does not fill
    // up with copies.
    const QString pdf = f.dir.filePath(QStringLiteral("flyer.pdf"));
    for (auto _ : state)
        benchmark::DoNotOptimize(f.view->Document().savePdf(pdf));
}

BENCHMARK(BM_FlyerEightFrameCompose)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_FlyerEightFrameLayout)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_FlyerEightFrameReplay)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_FlyerEightFramePdf)->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    // Qt reads this variable while the QApplication is constructed, so it has to be set first. The
    // offscreen platform lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Fixture& f = fixture();
    // These figures are timed separately from the benchmark runs above. The composition comes
    // first, and the three that follow work on the page it leaves behind.
    const double compose = BenchSupport::millisecondsEach([&] { f.compose(); }, 10);
    // The page alone: with the building switch held the preview does not draw it meanwhile.
    PageDocument& document = const_cast<PageDocument&>(f.view->Document());
    document.setBuilding(true);
    const double layout = BenchSupport::millisecondsEach([&] { f.view->RedrawLayout(); }, 10);
    document.setBuilding(false);
    const double replay = BenchSupport::millisecondsEach([&] { f.view->Document().renderImage(0, 96); }, 10);
    const QString pdf = f.dir.filePath(QStringLiteral("flyer.pdf"));
    const double pdfMs = BenchSupport::millisecondsEach([&] { f.view->Document().savePdf(pdf); }, 10);
    // A ratio is one mean divided by another: 30 ms of composition over 20 ms of replay prints
    // 1.50. The limits are printed for the reader to compare, and the return value does not depend
    // on them.
    std::printf("eight-frame Document_Print %.1f ms (under 300; with the preview's own display of the page), "
                "page composition %.1f ms, replay %.1f ms, composition / replay %.2f (at most 2); "
                "PDF %.1f ms (under 1000), PDF / replay %.2f (at most 2)\n",
                compose, layout, replay, layout / replay, pdfMs, pdfMs / replay);
    f.view->setParameterChanged(false);
    f.view->close();
    return 0;
}
