// The image print dialog building 30 pages of 2480 x 3508 JPEG sheets (A4 at 300 dpi),
// against reading and resampling the same files to the same page size with
// platform/image alone, in the same run. The build must stay within 1.5x.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include "platform/image/PictureFile.h"
#include "platform/image/PictureOps.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "print/report/dImagePrint.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kFiles = 30;

struct Sheets {
    QTemporaryDir dir;
    QStringList paths;   // system paths
    Sheets() {
        AppEnv::setAppFolder(dir.path());
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Temp")));
        QImage sheet(2480, 3508, QImage::Format_RGB32);
        for (int i = 0; i < kFiles; ++i) {
            // A sheet-like page: white with ruled text lines and a floor plan block.
            sheet.fill(Qt::white);
            QPainter p(&sheet);
            p.setPen(QPen(Qt::black, 3));
            for (int y = 200; y < 3400; y += 60)
                p.drawLine(150, y, 2330 - (y * 7 + i * 13) % 600, y);
            p.fillRect(300, 900 + i * 10, 1800, 1200, QColor(200, 220, 240));
            p.drawRect(300, 900 + i * 10, 1800, 1200);
            p.end();
            const QString system = QStringLiteral("Temp\\sheet%1.jpg").arg(i);
            sheet.save(AppEnv::appPath(system), "JPEG", 85);
            paths << AppFolder() + system;
        }
    }
};

// The size dImagePrint keeps a picture at: fitted into the A4 landscape page inside
// margins of 5, 7.5, 5 and 5 mm, at its print density.
QSize pageSize(QSize picture) {
    PageDocument doc;
    doc.setPaperSize(QPageSize::A4);
    doc.setOrientation(QPageLayout::Landscape);
    const double mm = PrintUnits::kTwipsPerMm;
    const double w = std::round(doc.pageWidth()) - std::round(5 * mm) * 2;
    const double h = std::round(doc.pageHeight()) - std::round(7.5 * mm) - std::round(5 * mm);
    const double scale = std::min(w / picture.width(), h / picture.height());
    const auto px = [](double twips) {
        return int(std::lround(twips / PrintUnits::kTwipsPerInch * dImagePrint::kPictureDpi));
    };
    return QSize(px(picture.width() * scale), px(picture.height() * scale));
}

void BM_ImagePrintBuild(benchmark::State& state) {
    Sheets sheets;
    const QSize target = pageSize(QSize(2480, 3508));
    for (auto _ : state) {
        const double plain = BenchSupport::bestOfMicroseconds(3, [] {}, [&] {
            for (const QString& path : sheets.paths) {
                QImage image, scaled;
                PictureFile::read(AppEnv::nativePath(path), 0, image);
                PictureOps::resample(image, target.width(), target.height(), scaled);
                benchmark::DoNotOptimize(scaled.constBits());
            }
        });
        int pages = 0;
        const double build = BenchSupport::bestOfMicroseconds(3, [] {}, [&] {
            dImagePrint dialog;
            for (const QString& path : sheets.paths)
                dialog.ImageItems().Add(QString(), path, QStringLiteral("1"), QStringLiteral("物件番号"));
            dialog.PrintType = 3;
            dialog.InitPreview();
            dialog.SetPageLayout();
            dialog.BuildPages();
            pages = dialog.document().pageCount();
        });
        state.counters["build_ms"] = build / 1000;
        state.counters["plain_ms"] = plain / 1000;
        state.counters["ratio"] = build / plain;
        state.counters["pages"] = pages;
    }
}

} // namespace

BENCHMARK(BM_ImagePrintBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
