// One large settings save: the settings files the website settings window's OK writes
// after its commit (SysFile::SaveHomepage, SysFile::SaveConfig) over the shipped files of
// a new data folder, on a disk whose every sync takes BENCH_SYNC_MS milliseconds (10 by
// default; 0 the disk as it is): each sync of a file the process makes (fsync,
// fdatasync) waits that long first.
//
//   BM_SaveAllChanged   every text and number of the save changed (each round gives the
//                       other of two sets of values): every section is written;
//   BM_SaveOneChanged   only the company name changed: one section of one file.
//
// Counters: syncs (the file syncs of one save; a file replaced once per section written
// makes one), ms (one save). The figure is the time of one save.
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <thread>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/SysFile.h"
#include "core/config/SysFile_homepage.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/os/AppEnv.h"
#include "shell/startup/Installation.h"

#include "support/WidgetBenchMain.h"

namespace {

std::atomic<long> g_syncs{0};

int syncMs() {
    static const int ms = qEnvironmentVariableIsSet("BENCH_SYNC_MS") ? qEnvironmentVariableIntValue("BENCH_SYNC_MS") : 10;
    return ms;
}

// The slow disk: the wait before the real sync.
template <typename Sync>
int slowSync(const char* name, int fd) {
    static const auto real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, name));
    ++g_syncs;
    if (syncMs() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(syncMs()));
    return real(fd);
}

} // namespace

// Every sync of the process goes through these (the program's libraries and Qt call them).
extern "C" __attribute__((visibility("default"))) int fsync(int fd) {
    return slowSync<int (*)(int)>("fsync", fd);
}
extern "C" __attribute__((visibility("default"))) int fdatasync(int fd) {
    return slowSync<int (*)(int)>("fdatasync", fd);
}

namespace {

struct Folder {
    QTemporaryDir dir;
    Folder() {
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases();
        QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
        Installation::copyDefaultFiles();
        SysFile::LoadHomepage();
        SysFile::LoadConfig();
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

// One of two sets of values for every text and number the save writes.
void changeAll(int round) {
    const QString tag = round % 2 ? QStringLiteral("甲") : QStringLiteral("乙");
    const int n = round % 2;
    ConfigSettingType& c = ConfigSetting;
    for (QString* t : {&c.Company, &c.Address, &c.Tel, &c.Fax, &c.URL, &c.PhURL, &c.Email, &c.License, &c.TrainNm, &c.StationNm,
                       &c.HostName, &c.CgiHostName, &c.FlashHostName, &c.HostNamePm, &c.HostNameInq, &c.FilePath,
                       &c.OuterFtpCmdHp, &c.OuterFtpCmdDadivu, &c.OuterFtpCmdFlash, &c.OuterFtpCmdMailForm, &c.OuterFtpCmdPm,
                       &c.strTikunenNoInput})
        *t = tag;
    for (QString& t : c.Member)
        t = tag;
    for (QString& t : c.MemberText)
        t = tag;
    c.DispMode = c.BCodeMode = c.CCodeMode = c.TCodeMode = std::int16_t(n);
    c.DeadLine = std::int16_t(7 + n);
    HpGeneralSetting.AreaList = std::int16_t(n);
    HpGeneralSetting.Cellular = std::int16_t(n);
}

void save() {
    SysFile::SaveHomepage();
    SysFile::SaveConfig();
}

void run(benchmark::State& state, bool all) {
    folder();
    int round = 0;
    changeAll(round);
    save();
    long syncs = 0;
    double ms = 0;
    for (auto _ : state) {
        ++round;
        if (all)
            changeAll(round);
        else
            ConfigSetting.Company = round % 2 ? QStringLiteral("緑町不動産") : QStringLiteral("青葉不動産");
        const long before = g_syncs;
        QElapsedTimer t;
        t.start();
        save();
        ms += double(t.nsecsElapsed()) / 1e6;
        syncs += g_syncs - before;
    }
    if (g_syncs == 0 && syncMs() > 0)
        state.SkipWithError("the syncs of the process were not seen");
    state.counters["syncs"] = double(syncs) / double(state.iterations());
    state.counters["ms"] = ms / double(state.iterations());
}

void BM_SaveAllChanged(benchmark::State& state) { run(state, true); }
BENCHMARK(BM_SaveAllChanged)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveOneChanged(benchmark::State& state) { run(state, false); }
BENCHMARK(BM_SaveOneChanged)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return BenchSupport::runWithApplication(argc, argv);
}
