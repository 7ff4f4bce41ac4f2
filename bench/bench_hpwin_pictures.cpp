// The mobile pictures of the output run's make-all mode: 300 JPEGs of 1024 x 768 in a
// slot folder converted by FindFolderJpeg against decoding, scaling and encoding them
// with platform/image directly (at most 1.5 times), and a second run with nothing new
// against the first (at most 10 %), all in one run.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/config/HpGeneralSetting.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/PictureFile.h"
#include "platform/image/PictureOps.h"
#include "platform/os/AppEnv.h"
#include "webui/fHpWin.h"

#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"

namespace {

// Builds one folder of source pictures on first use, then times three passes over it in each round
// and keeps the smallest time of each. The order within a round matters: the mobile folder is
// emptied, the first make-all run has everything to convert, the second finds the first one's
// output, and the direct loop writes to a folder of its own. The two ratios are taken from those
// minima after the last round.
constexpr int kPictures = 300;

class BenchHpWin : public fHpWin {
public:
    using fHpWin::FindFolderJpeg;
    void makeAll() { findChild<QRadioButton*>(QStringLiteral("OpPicConv(0)"))->setChecked(true); }
};

struct Setup {
    Setup() {
        BenchSupport::openUserFolder(dir.path(), db);
        MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
        HpGeneralSetting.Cellular = 1;
        // Photographs of a few tones with some grain, as a camera gives them.
        QImage image(1024, 768, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // One draw of 0 to 23 is shared by red and green; blue gets none. The mask wraps
                // sums past 255: at x = 1023 with grain 23, 255 + 23 = 278 becomes 22.
                const int grain = int(QRandomGenerator::global()->bounded(24));
                image.setPixel(x, y, qRgb((x / 4 + grain) & 255, (y / 3 + grain) & 255, ((x + y) / 8) & 255));
            }
        // QImage::save creates no folders, so the slot folder has to exist first.
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Html/4")));
        for (int n = 1; n <= kPictures; ++n)
            image.save(AppEnv::appPath(QStringLiteral("Html/4/%1p4.jpg").arg(n)), "JPG", 90);
    }
    // Declared before db so that it is destroyed after it: the database goes before its folder is
    // removed.
    QTemporaryDir dir;
    ldb::Database db;
};

Setup& setup() {
    static Setup s;
    return s;
}

void clearMobile() { QDir(AppEnv::appPath(QStringLiteral("Html/PhHtml"))).removeRecursively(); }

// Each call makes a new window, so no window state carries from the first run to the second.
// Building it and choosing the mode stay outside the timed span.
qint64 timeMakeAll() {
    BenchHpWin w;
    w.makeAll();
    QElapsedTimer t;
    t.start();
    w.FindFolderJpeg();
    return t.nsecsElapsed();
}

qint64 timeDirect() {
    const QString out = AppEnv::appPath(QStringLiteral("direct"));
    QDir(out).removeRecursively();
    QDir().mkpath(out);
    QElapsedTimer t;
    t.start();
    for (int n = 1; n <= kPictures; ++n) {
        const QString name = QStringLiteral("%1p4.jpg").arg(n);
        PictureOps::FileInfo info;
        // Counts in the reference time; dropping it would shorten the direct pass and raise the
        // conversion ratio.
        PictureOps::examine(AppEnv::appPath(QStringLiteral("Html/4/") + name), info);
        QImage image;
        PictureFile::read(AppEnv::appPath(QStringLiteral("Html/4/") + name), 0, image);
        QImage small;
        // 120 x 90 keeps the 4:3 shape of 1024 x 768.
        PictureOps::resample(image, 120, 90, small);
        PictureOps::saveJpeg(small, out + u'/' + name, 80, QStringLiteral("bench"));
    }
    return t.nsecsElapsed();
}

void BM_MobilePictures(benchmark::State& state) {
    // Called for its effect: the folder and pictures must exist before a path is used.
    Setup& s = setup();
    (void)s;
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 second = std::numeric_limits<qint64>::max();
    qint64 direct = std::numeric_limits<qint64>::max();
    bool complete = true;
    for (auto _ : state) {
        for (int round = 0; round < 3; ++round) {
            clearMobile();
            first = std::min(first, timeMakeAll());
            // Counted before the second run, so pictures made only by that run cannot hide a gap
            // left by the first.
            complete = complete && QDir(AppEnv::appPath(QStringLiteral("Html/PhHtml/4"))).entryList(QDir::Files).size() == kPictures;
            second = std::min(second, timeMakeAll());
            direct = std::min(direct, timeDirect());
        }
    }
    // With minima of 3000 ms first, 240 ms second and 2400 ms direct, conversion is 1.25 and again
    // is 0.08, and both pass.
    const double conversion = double(first) / double(direct);
    const double again = double(second) / double(first);
    state.counters["first_ms"] = double(first) / 1e6;
    state.counters["second_ms"] = double(second) / 1e6;
    state.counters["direct_ms"] = double(direct) / 1e6;
    std::fprintf(stderr, "make-all %.1f ms, direct %.1f ms, ratio %.2f; second run %.1f ms, %.1f %% of the first\n",
                 double(first) / 1e6, double(direct) / 1e6, conversion, double(second) / 1e6, again * 100);
    // Completeness comes first because the times of a partial run say nothing about the limits.
    if (!complete)
        state.SkipWithError("the run did not make every mobile picture");
    else if (conversion > 1.5)
        state.SkipWithError("converting takes more than 1.5 times the direct conversion");
    else if (again > 0.10)
        state.SkipWithError("a second run with nothing new takes more than 10 % of the first");
}
BENCHMARK(BM_MobilePictures)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
