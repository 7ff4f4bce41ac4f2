// Reading a full 171-column property-list layout file into a layout group
// (cGridManager::Readfile, forced) against one parse of that file by the INI engine.
// Readfile must stay within 4x the parse. Warm: the engine holds the parsed file, as
// for every read after the first; cold: the file is read and parsed again each time.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/cGridManager.h"

namespace {

const QString kBase = QStringLiteral("Bukken");

struct Fixture {
    QTemporaryDir dir;
    QString key;
    QString path;
    cGridManager grid;
    Fixture() {
        AppEnv::setAppFolder(dir.path());
        QDir().mkpath(dir.filePath(QStringLiteral("system")));
        setUp(grid);
        key = grid.BuildKey(QStringLiteral("B"), 0);
        path = AppEnv::appPath(QStringLiteral("system\\") + key);
        // A layout as the column settings save it: every section, every column, with
        // positions, alignments and widths that differ from the defaults.
        grid.Readfile(key, kBase, 0, false, false);
        grid.ResetFile(key, kBase, 0, false, true);
        int n = 0;
        for (const auto& c : grid.Groups().Item(key)->Columns()) {
            c->setOrder(171 - n);
            c->setAlign(n % 10);
            c->setWidth(800 + n++);
        }
        grid.SaveFile(key, kBase, 0, QString(), true, true, true, true);
        // An older file, as layout files are when a list opens: its stamps are trusted.
        QFile f(path);
        f.open(QIODevice::ReadWrite);
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
        f.close();
        IniFile::clearCache();
    }
    void setUp(cGridManager& m) {
        m.setGridFileDirectory(AppFolder() + QStringLiteral("system\\"));
        m.setGridFileBase(QStringLiteral("SysGrid.ini"));
        m.setUniqueName(QStringLiteral("staff01"));
        m.SetMasterColumnsForInner();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ParseLayoutFile(benchmark::State& state) {
    const QString path = fixture().path;
    for (auto _ : state) {
        IniFile::forget(path);
        benchmark::DoNotOptimize(IniFile::sectionNames(path));
    }
}
BENCHMARK(BM_ParseLayoutFile)->Unit(benchmark::kMicrosecond);

void BM_ReadfileWarm(benchmark::State& state) {
    Fixture& f = fixture();
    IniFile::sectionNames(f.path);
    for (auto _ : state)
        f.grid.Readfile(f.key, kBase, 0, true, false);
}
BENCHMARK(BM_ReadfileWarm)->Unit(benchmark::kMicrosecond);

void BM_ReadfileCold(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        IniFile::forget(f.path);
        f.grid.Readfile(f.key, kBase, 0, true, false);
    }
}
BENCHMARK(BM_ReadfileCold)->Unit(benchmark::kMicrosecond);

// A new manager's first read of the list: the group is built from the master defaults.
void BM_ReadfileNewManager(benchmark::State& state) {
    Fixture& f = fixture();
    IniFile::sectionNames(f.path);
    for (auto _ : state) {
        cGridManager m;
        f.setUp(m);
        m.Readfile(f.key, kBase, 0, false, false);
        benchmark::DoNotOptimize(m.Groups().Count());
    }
}
BENCHMARK(BM_ReadfileNewManager)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
