// The appearance editor's kind switch (residential to business): the record bound to the
// controls and the three previews painted, with two tiled backgrounds (640 x 480 JPEG
// pictures, a photo-sized background, for the list and station-list pages) against the
// same switch with the two backgrounds taken out of the working values. BM_Ratio fails
// when the switch with backgrounds takes 300 ms or more, or more than 3 times the switch
// without them. The picture size is the argument of Setup (1600 x 1200 for a stress run).
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/config/SysFile.h"
#include "core/config/SysFile_homepage.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "webui/appearance/fHpColor.h"

#include "support/WidgetBenchMain.h"

namespace {

struct Setup {
    QTemporaryDir dir;
    fHpColor* window = nullptr;
    Setup() {
        AppEnv::setAppFolder(dir.path());
        const QString option = dir.path() + QStringLiteral("/Html/option/");
        QDir().mkpath(option);
        QDir().mkpath(dir.path() + QStringLiteral("/system"));
        QImage icon(16, 16, QImage::Format_RGB32);
        icon.fill(Qt::red);
        for (const QString& name : {QStringLiteral("descript.gif"), QStringLiteral("reference.gif")})
            icon.save(option + name, "PNG");
        for (const char* prefix : {"k_", "z_", "p_"})
            for (const char* stem : {"pic_new", "pic_new1", "syodan", "reach"})
                icon.save(option + QString::fromLatin1(prefix) + QString::fromLatin1(stem) + QStringLiteral(".gif"), "PNG");
        const int width = qEnvironmentVariableIntValue("BENCH_HPCOLOR_WIDTH") > 0 ? qEnvironmentVariableIntValue("BENCH_HPCOLOR_WIDTH") : 640;
        const int height = width * 3 / 4;
        QImage wall(width, height, QImage::Format_RGB32);
        QPainter p(&wall);
        for (int y = 0; y < height; y += 40)
            p.fillRect(0, y, width, 20, QColor(y % 255, 120, 200));
        p.end();
        wall.save(option + QStringLiteral("z_bukken_bg.jpg"), "JPEG");
        wall.save(option + QStringLiteral("z_station_bg.jpg"), "JPEG");
        const QString ini = dir.path() + QStringLiteral("/system/SysHp.ini");
        IniFile::writeString(ini, u"Jigyo", u"Bukkenbg", QStringLiteral(".jpg"));
        IniFile::writeString(ini, u"Jigyo", u"Stationbg", QStringLiteral(".jpg"));
        SysFile::LoadHomepage();
        MsgBox::setHandler([](const MsgBox::Request& r) {
            // The entries of a new data folder have no station-list rows: their defaults
            // are unsaved and every switch asks; the user goes on (Yes).
            if (r.title == u"駅別表示設定確認" && (r.buttons & 0xF) == MsgBox::vbYesNo)
                return int(MsgBox::vbYes);
            std::fprintf(stderr, "box: %s\n", qPrintable(r.prompt));
            return int(MsgBox::vbOK);
        });
        window = new fHpColor;
        window->Form_Load();
    }
    void switchTo(int kind) { window->findChild<QAbstractButton*>(QStringLiteral("opSyu(%1)").arg(kind))->click(); }
    void back() { switchTo(0); }
    // The business record's list and station-list backgrounds in or out of the working values.
    void backgrounds(bool on) {
        window->ListPageValues[2][4] = on ? QStringLiteral(".jpg") : QString();
        window->StationPageValues[2][4] = on ? QStringLiteral(".jpg") : QString();
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_SwitchWithBackgrounds(benchmark::State& state) {
    Setup& s = setup();
    s.backgrounds(true);
    for (auto _ : state) {
        state.PauseTiming();
        s.back();
        state.ResumeTiming();
        s.switchTo(1);
    }
}
BENCHMARK(BM_SwitchWithBackgrounds)->Unit(benchmark::kMillisecond);

void BM_SwitchWithoutBackgrounds(benchmark::State& state) {
    Setup& s = setup();
    s.backgrounds(false);
    for (auto _ : state) {
        state.PauseTiming();
        s.back();
        state.ResumeTiming();
        s.switchTo(1);
    }
}
BENCHMARK(BM_SwitchWithoutBackgrounds)->Unit(benchmark::kMillisecond);

void BM_Ratio(benchmark::State& state) {
    Setup& s = setup();
    qint64 withNs = std::numeric_limits<qint64>::max();
    qint64 withoutNs = std::numeric_limits<qint64>::max();
    for (auto _ : state) {
        for (int round = 0; round < 15; ++round) {
            s.back();
            s.backgrounds(true);
            QElapsedTimer t;
            t.start();
            s.switchTo(1);
            withNs = std::min(withNs, t.nsecsElapsed());
            s.back();
            s.backgrounds(false);
            t.restart();
            s.switchTo(1);
            withoutNs = std::min(withoutNs, t.nsecsElapsed());
        }
    }
    const double ratio = double(withNs) / double(withoutNs);
    state.counters["with_ms"] = double(withNs) / 1e6;
    state.counters["without_ms"] = double(withoutNs) / 1e6;
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "switch with two backgrounds %.1f ms, without %.1f ms, ratio %.2f\n", double(withNs) / 1e6, double(withoutNs) / 1e6,
                 ratio);
    if (withNs >= 300'000'000)
        state.SkipWithError("the switch with backgrounds takes 300 ms or more");
    else if (ratio > 3.0)
        state.SkipWithError("the switch with backgrounds takes more than 3 times the switch without");
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    return BenchSupport::runWithApplication(argc, argv, [] { delete setup().window; });
}
