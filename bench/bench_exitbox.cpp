// The exit box's open question: the processor time the program takes while the box
// waits for its answer ("cpu_ms_per_s", processor milliseconds per second open; a wait
// that sleeps stays near 0, a polling loop near 1000). Q5TAV_BENCH_OPEN_MS sets how long
// the box stays open (500 by default).
#include <benchmark/benchmark.h>

#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <ctime>

#include "platform/dialogs/MessageService.h"
#include "shell/startup/dExitBox.h"
#include "support/WidgetBenchMain.h"

namespace {

void BM_ExitBoxOpenQuestion(benchmark::State& state) {
    const int openMs = qEnvironmentVariableIsSet("Q5TAV_BENCH_OPEN_MS") ? qEnvironmentVariableIntValue("Q5TAV_BENCH_OPEN_MS") : 500;
    MsgBox::setHandler({});
    QWidget owner;
    owner.show();
    double perSecond = 0;
    for (auto _ : state) {
        double usedMs = 0;
        QTimer::singleShot(0, [&] {
            const std::clock_t began = std::clock();
            QTimer::singleShot(openMs, [&usedMs, began] {
                usedMs = double(std::clock() - began) * 1000.0 / CLOCKS_PER_SEC;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<dExitBox*>(w))
                        box->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            });
        });
        benchmark::DoNotOptimize(dExitBox::ShowBox(&owner, QStringLiteral("終了")));
        perSecond = usedMs * 1000.0 / openMs;
    }
    state.counters["cpu_ms_per_s"] = perSecond;
}
BENCHMARK(BM_ExitBoxOpenQuestion)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
