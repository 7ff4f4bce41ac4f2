// Ten dropped 12-megapixel JPEGs (4000 x 3000) imported into photo slots with the
// automatic resize to the 640 x 480 preset (open, square pixels, resize, JPEG, 画像マスタ
// row), against decoding, resizing and encoding the same files with bare Qt and
// libjpeg-turbo calls in the same run. Argument 0 saves at a fixed quality (one encode,
// as the bare work): at most 3 times the bare work. Argument 1 saves within the default
// 100 KB target (the linear search encodes once per quality step): under 6 s.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "shell/startup/KtMain.h"
#include "photo/cImageCtl.h"
#include "platform/image/JpegWriter.h"
#include "platform/ini/IniFile.h"
#include "support/BenchFolder.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kFiles = 10;
constexpr qint32 kNumber = 77;

void BM_TenImports(benchmark::State& state) {
    QTemporaryDir dir;
    ldb::Database db;
    BenchSupport::openUserFolder(dir.path(), db);
    KtMain::InitImageStore();
    QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
    const QString ini = AppEnv::nativePath(SettingsPaths::sysDatFile());
    IniFile::writeKeys(ini, u"ImageProperty", {{QStringLiteral("SelectResize"), QStringLiteral("0")},
                                               {QStringLiteral("FixedSize"), QStringLiteral("1")},
                                               {QStringLiteral("SavePriority"), QString::number(state.range(0))}});
    QList<std::pair<QString, std::optional<QString>>> switches;
    for (int s = 4; s <= 28; ++s)
        switches.append({QStringLiteral("ResSet") + QString::number(s), QStringLiteral("1")});
    IniFile::writeKeys(ini, u"ResizeSet", switches);

    QImage big(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < big.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(big.scanLine(y));
        for (int x = 0; x < big.width(); ++x)
            line[x] = qRgb((x * 7 + y) & 255, (y * 5) & 255, ((x + y) * 3) & 255);
    }
    QStringList files;
    for (int i = 0; i < kFiles; ++i) {
        const QString path = dir.path() + QStringLiteral("/drop%1.jpg").arg(i);
        big.save(path, "JPG", 90);
        files << path;
    }
    const cImageObject& store = ImageObject();

    double importMs = 0, bareMs = 0;
    for (auto _ : state) {
        const auto best = BenchSupport::bestOfInterleavedNs(
            2,
            [&] {
                db.execute(QStringLiteral("DELETE FROM 画像マスタ WHERE 物件番号=?"), {kNumber});
                cImageCtl ctl;
                ctl.ThumsDataSettings(nullptr);
                for (int i = 0; i < kFiles; ++i) {
                    const qint32 slot = store.PictureFolder(2, i + 1).toInt();
                    if (ctl.PictureDataDragAndDrop(files[i], kNumber, 0, true, 0, slot, 0) != cImageCtl::Import::Saved)
                        state.SkipWithError("an import was not saved");
                }
            },
            [&] {
                for (const QString& f : files) {
                    QImage img = QImageReader(f).read();
                    img = img.scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                    const QByteArray jpeg = JpegWriter::encode(img, {75, 2, false});
                    QFile out(f + QStringLiteral(".out"));
                    out.open(QIODevice::WriteOnly);
                    out.write(jpeg);
                }
            });
        importMs = best.first / 1e6;
        bareMs = best.second / 1e6;
    }
    state.counters["import_ms"] = importMs;
    state.counters["bare_ms"] = bareMs;
    state.counters["ratio"] = importMs / bareMs;
}
BENCHMARK(BM_TenImports)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
