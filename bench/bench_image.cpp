// cImageObject::Check over the 28 slots of 10,000 properties (half of the files
// present, movies in one shared movie folder), against a plain stat() of the same
// 280,000 files in the same run. Check must stay within 2x the plain stat calls.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "core/config/cImageObject.h"
#include "platform/os/AppEnv.h"

namespace {

constexpr int kProperties = 10000;
constexpr int kSlots = 28;

bool present(int number, int slot) { return (number + slot) % 2 == 0; }

struct Fixture {
    QTemporaryDir dir;
    std::vector<QByteArray> files;  // the native path of the file of every slot, in Check's order

    Fixture() {
        AppEnv::setAppFolder(dir.path());
        cImageObject& store = ImageObject();
        for (int slot = 0; slot < kSlots; ++slot) {
            QDir().mkpath(AppEnv::appPath(QStringLiteral("Html\\") + QString::number(slot)));
            QDir().mkpath(AppEnv::appPath(QStringLiteral("Jpeg\\") + QString::number(slot)));
        }
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Html\\a")));
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Draw")));
        files.reserve(size_t(kProperties) * kSlots);
        for (int number = 1; number <= kProperties; ++number) {
            for (int slot = 0; slot < kSlots; ++slot) {
                QString path;
                if (slot == 3)
                    path = store.DrawPath(number);
                else if (slot == 10)
                    path = store.MovieFolder(0, PublishFlag::Yes, 0) + QString::number(number) + QStringLiteral("pa.mp4");
                else
                    path = store.ImagePath(number, slot, 0, PublishFlag::Yes, 0);
                const QByteArray local = QFile::encodeName(AppEnv::nativePath(path));
                if (present(number, slot)) {
                    const int fd = ::open(local.constData(), O_CREAT | O_WRONLY, 0644);
                    if (fd >= 0)
                        ::close(fd);
                }
                files.push_back(local);
            }
        }
        ::sleep(1);  // the folders' stamps become old enough to be trusted
        struct stat st;
        for (const QByteArray& f : files)  // both runs start from the same warm caches
            ::stat(f.constData(), &st);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_PlainStat(benchmark::State& state) {
    const auto& files = fixture().files;
    for (auto _ : state) {
        int found = 0;
        struct stat st;
        for (const QByteArray& f : files)
            found += ::stat(f.constData(), &st) == 0 && S_ISREG(st.st_mode);
        benchmark::DoNotOptimize(found);
    }
    state.counters["calls"] = double(files.size());
}
BENCHMARK(BM_PlainStat)->Unit(benchmark::kMillisecond);

void BM_CheckAllSlots(benchmark::State& state) {
    fixture();
    const cImageObject& store = ImageObject();
    int missing = 0;
    for (auto _ : state) {
        missing = 0;
        for (int number = 1; number <= kProperties; ++number)
            for (int slot = 0; slot < kSlots; ++slot)
                missing += store.Check(number, slot, 0, PublishFlag::Yes, 0);
        benchmark::DoNotOptimize(missing);
    }
    state.counters["missing"] = missing;
}
BENCHMARK(BM_CheckAllSlots)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
