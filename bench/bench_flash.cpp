// The slideshow output of the website run: 20 slides of 1024 x 768 through the output
// list, the slide XML and the slide pictures (cLVWFlashThumb drawing and JPEG) against
// 20 bare fit-and-save calls on the same pictures, best of three rounds each, in one run
// (the output steps at most 1.3 times the bare calls and under 1.5 s).
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "platform/dialogs/MessageService.h"
#include "platform/image/JpegWriter.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "web/flash/cHpFlashManager.h"
#include "webui/flash/cLVWFlashThumb.h"

#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kSlides = 20;

QString path(const QString& relative) { return AppEnv::appPath(relative); }

// Writes a picture of one flat colour. The folder is made first because QImage::save does not
// create it.
void picture(const QString& relative, int w, int h, QColor colour) {
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path(relative), "JPEG", 95);
}

// Writes a single byte, enough for a file that only has to exist and not be empty.
void touch(const QString& relative) {
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    QFile f(path(relative));
    if (f.open(QIODevice::WriteOnly))
        f.write("x");
}

// Members are destroyed in reverse order, so the thumb, the manager and the database go before the
// temporary directory they work in. They are also constructed before the body runs, that is,
// before the user folder is opened.
struct Setup {
    Setup() {
        BenchSupport::openUserFolder(dir.path(), db);
        // Message boxes are answered with OK, so no dialog can halt the run.
        MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
        const QString set = QStringLiteral("Option/tp_appli/basic01/");
        touch(set + QStringLiteral("c_basic01.pos"));
        touch(set + QStringLiteral("chintai/c_basic01.swf"));
        picture(set + QStringLiteral("chintai/c_basic01_bg.jpg"), 630, 300, Qt::gray);
        picture(set + QStringLiteral("chintai/icons/background.jpg"), 270, 200, Qt::blue);
        for (const char* icon : {"nowprinting", "member", "business", "sold", "stop"})
            picture(set + QStringLiteral("chintai/icons/") + QString::fromLatin1(icon) + QStringLiteral(".jpg"), 270, 200, Qt::green);
        // ReadParam comes after SysPath, which names the settings file.
        manager.SysPath = AppFolder() + QStringLiteral("system\\SysHp.ini");
        manager.ReadParam();
        manager.setPosPath(AppFolder() + QStringLiteral("Option\\tp_appli\\basic01\\c_basic01.pos"));
        manager.setWorkPath(AppFolder() + QStringLiteral("Temp\\flash"));
        cGroupItems& slides = manager.ThumbList().GroupItems();
        // Each slide gets its own shade: red rises by 10 to 200 at slide 20, within the range of a
        // colour channel.
        for (int i = 1; i <= kSlides; ++i) {
            const QString file = QStringLiteral("s%1.jpg").arg(i);
            picture(QStringLiteral("Temp/flash/images0/") + file, 1024, 768, QColor(i * 10, 80, 120));
            // Key and order each continue from the highest number in the list, so both rise with
            // every slide. The title is the file name up to the first dot: s7.jpg becomes s7.
            const auto s = slides.Add(QString::number(slides.MaxProperty(2) + 1), file.section(u'.', 0, 0));
            s->setOrder(slides.MaxProperty(1) + 1);
            s->setTag(file);
            s->setValue(manager.RegPath() + file);
            manager.CreateInformations(*s);
        }
        // The icon folder is asked for only after the template and work paths have been set.
        thumb.BackgroundFile = manager.OutIconsPath() + QStringLiteral("background.jpg");
        QDir().mkpath(path(QStringLiteral("bare")));
    }
    QTemporaryDir dir;
    ldb::Database db;
    cHpFlashManager manager;
    cLVWFlashThumb thumb;
};

// Built on the first call, which the benchmark makes before its loop, so preparing the pictures is
// not timed.
Setup& setup() {
    static Setup s;
    return s;
}

// Decode, fit and encode as the slide pictures are written (quality 100, 4:4:4).
double bareMs() {
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= kSlides; ++i) {
        const QImage source(path(QStringLiteral("Temp/flash/images0/s%1.jpg").arg(i)));
        // Keeping the aspect ratio, 1024 x 768 is limited by the height: 200 * 1024 / 768 gives a
        // picture of 266 x 200 inside the 270 x 200 frame.
        const QImage fitted = source.scaled(QSize(270, 200), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        JpegWriter::Options options;
        options.quality = 100;
        // Writing the file is part of the bare time too, since the output steps also save their
        // pictures.
        SafeFile::write(path(QStringLiteral("bare/%1.jpg").arg(i)), JpegWriter::encode(fitted, options), QStringLiteral("bench"));
    }
    return double(t.nsecsElapsed()) / 1e6;
}

// Times the whole output: the list is made first, then the XML is written, then each item of the
// list is drawn at 270 x 200 and saved under its tag. The list and XML work has no counterpart in
// bareMs, so it has to fit in the allowed 1.3 times.
double stepsMs(Setup& s) {
    QElapsedTimer t;
    t.start();
    s.manager.MakeXMLList();
    s.manager.WriteXML(false);
    for (const cHpFlashManager::OutputItem& item : s.manager.OutputList()) {
        QImage slide;
        // A picture is saved only when CreateThumb reports success, so an empty image is not
        // written.
        if (s.thumb.CreateThumb(item.Value, QSize(270, 200), slide))
            s.thumb.SaveJpegFromPicture(slide, s.manager.OutImagesPath() + item.Tag);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

void BM_FlashOutputTwentySlides(benchmark::State& state) {
    Setup& s = setup();
    double bareBest = 1e9, stepsBest = 1e9;
    for (auto _ : state) {
        // Bare calls and output steps alternate, and each side keeps its fastest round, which
        // lessens the effect of a single disturbance.
        for (int round = 0; round < 3; ++round) {
            bareBest = std::min(bareBest, bareMs());
            stepsBest = std::min(stepsBest, stepsMs(s));
        }
    }
    state.counters["steps_ms"] = stepsBest;
    state.counters["bare_ms"] = bareBest;
    std::fprintf(stderr, "slideshow output of 20 slides: %.1f ms; 20 bare fit-and-save: %.1f ms; ratio %.2f\n", stepsBest,
                 bareBest, stepsBest / bareBest);
    // The absolute limit is tested first and only one message is given. With 420 ms for the bare
    // calls, 520 ms passes at a ratio of 1.24, while 560 ms fails at 1.33.
    if (stepsBest >= 1500.0)
        state.SkipWithError("the output of 20 slides takes 1.5 s or more");
    else if (stepsBest > 1.3 * bareBest)
        state.SkipWithError("the output steps take more than 1.3 times the bare fit-and-save");
}
BENCHMARK(BM_FlashOutputTwentySlides)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
