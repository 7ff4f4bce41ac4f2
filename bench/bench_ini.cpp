// Reading every key of a 1,000-key settings file one by one through cPrivateProfile,
// against one parse of the same file. The per-key reads must stay within 3x the parse.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/text/TextCodec.h"

namespace {

// A settings file is written once to a temporary folder and shared by both benchmarks. One drops
// the cache and asks for the section names on each pass, the other walks all the keys through a
// single profile object.
constexpr int kKeys = 1000;

struct Fixture {
    QTemporaryDir dir;
    QString path;
    Fixture() {
        path = dir.filePath(QStringLiteral("SysCfg.ini"));
        QString text;
        for (int i = 0; i < kKeys; ++i) {
            // Each section holds 100 keys, but key numbers run on: Key250 is in Section2 with the
            // value number 1750.
            if (i % 100 == 0)
                text += QStringLiteral("[Section%1]\r\n").arg(i / 100);
            text += QStringLiteral("Key%1=東京都港区 %2 ｱﾊﾟｰﾄ\r\n").arg(i).arg(i * 7);
        }
        // f closes when the constructor returns, so the text is on file before anyone reads path.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(TextCodec::toCp932(text));
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ParseOnce(benchmark::State& state) {
    const QString path = fixture().path;
    for (auto _ : state) {
        // Without this, later passes could be answered from the cache instead of a parse.
        IniFile::clearCache();
        benchmark::DoNotOptimize(IniFile::sectionNames(path));
    }
}
BENCHMARK(BM_ParseOnce)->Unit(benchmark::kMicrosecond);

void BM_ReadAllKeysThroughProfile(benchmark::State& state) {
    cPrivateProfile p;
    p.setFileName(fixture().path);
    // The key names are built beforehand to keep string formatting out of the timing.
    QStringList keys;
    for (int i = 0; i < kKeys; ++i)
        keys << QStringLiteral("Key%1").arg(i);
    for (auto _ : state) {
        for (int i = 0; i < kKeys; ++i) {
            // The section must change at the same indices as in the fixture, or a key would be
            // sought in the wrong section.
            if (i % 100 == 0)
                p.setSectionName(QStringLiteral("Section%1").arg(i / 100));
            p.setKeyName(keys[i]);
            benchmark::DoNotOptimize(p.GetString());
        }
    }
}
BENCHMARK(BM_ReadAllKeysThroughProfile)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
