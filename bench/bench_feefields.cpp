// Leaving a changed rent field of the property register (事業用, every fee input
// filled): the field takes its "Currency" form, the window gathers the fee fields, runs
// the move-in cost and the standard rent and shows both with their captions; against
// the two plain calculations on the same inputs, in the same run. Leaving must take at
// most 3 times the plain calculations and under 5 ms.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "support/AdminSession.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fields/MoveInCost.h"
#include "property/register/fields/StandardRent.h"
#include "support/WidgetBenchMain.h"

namespace {

// An even count keeps the alternation of the two rents unbroken between rounds: a round ends with
// 101000 at i = 199 and the next begins with 100000 at i = 0, so no leave finds the figure of the
// leave before.
constexpr int kLeaves = 200;

void BM_LeaveChangedRent(benchmark::State& state) {
    QTemporaryDir dir;
    // The folder has to be set before appPath is used on the next line, so that the system folder
    // is made under the temporary directory.
    AppEnv::setAppFolder(dir.path());
    QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    mShellKt::PrepareDatabases();
    BenchSupport::useAdminSession();
    // The settings go in before the window is opened and before Settings::fromConfig() is called
    // further down, so both sides of the comparison calculate under the same configuration.
    ConfigSetting.ExciseTax = QStringLiteral("1.08");
    ConfigSetting.Brokerage = 100;
    ConfigSetting.ParkingMode = 1;
    ConfigSetting.SyohiyouMode = 1;
    ConfigSetting.KouzyoMode = 1;

    // The window stays alive for all rounds and is deleted by hand at the end of the function.
    fEstMastEx* w = fEstMastEx::openFromMenu(1);
    auto box = [w](const char16_t* n) { return w->ctl<VbTextBox>(QString::fromUtf16(n)); };
    auto combo = [w](const char16_t* n) { return w->ctl<VbComboBox>(QString::fromUtf16(n)); };
    // These texts are repeated in moveIn and standard below. Change a value, or a unit in the
    // combo boxes after it, in both places, or the two sides no longer calculate the same thing.
    // Only the area, txtMenSeki, has no counterpart there.
    const std::pair<const char16_t*, const char16_t*> texts[] = {
        {u"txtMenSeki", u"33"},  {u"txtKanrihi", u"¥10,000"}, {u"txtReikin", u"1"},   {u"txtSikikin", u"2"},
        {u"txtHosyou", u"1"},    {u"txtChukai", u"1"},         {u"txtKouzyo", u"5"},   {u"txtHokenryo", u"¥15,000"},
        {u"txtChusya", u"¥8,000"}, {u"txtSikibiki", u"1"},     {u"txtMFreeRent", u"1"}, {u"txtMkosinryo", u"1"}};
    for (const auto& [name, text] : texts)
        box(name)->setText(QString::fromUtf16(text));
    for (const char16_t* unit : {u"cobReikin", u"cobSikikin", u"cobHosyou", u"cobChukai", u"cobSikibiki", u"cmbMFreetani"})
        combo(unit)->setText(QStringLiteral("ヶ月"));
    combo(u"cobKouzyo")->setText(QStringLiteral("％"));
    combo(u"cmbMtani")->setText(QStringLiteral("ヶ月"));
    // The plain side gets the same number 2 in renewalPeriod.
    combo(u"cobMkikan")->setListIndex(2);
    // Elements 0 to 3 of the control array match the four equal entries of moveIn.misc.
    for (int i = 0; i < 4; ++i)
        w->ctl<VbTextBox>(u"txtSyohiyou"_qs, i)->setText(QStringLiteral("¥3,000"));
    // The pointer is looked up once here, so the timed part holds no search for the control by
    // name.
    VbTextBox* rent = box(u"txtChinryo");

    // the same inputs for the plain calculations
    MoveInCost::Inputs moveIn;
    moveIn.kind = 1;
    moveIn.rent = QStringLiteral("¥100,000");
    // The tax text is read from the window rather than written out, so the plain calculation
    // follows whatever the window opened with.
    moveIn.tax = combo(u"cmbZeikin")->text();
    moveIn.fee = QStringLiteral("¥10,000");
    moveIn.reikin = {QStringLiteral("1"), QStringLiteral("ヶ月")};
    moveIn.sikikin = {QStringLiteral("2"), QStringLiteral("ヶ月")};
    moveIn.hosyou = {QStringLiteral("1"), QStringLiteral("ヶ月")};
    moveIn.chukai = {QStringLiteral("1"), QStringLiteral("ヶ月")};
    moveIn.kouzyo = {QStringLiteral("5"), QStringLiteral("％")};
    moveIn.insurance = QStringLiteral("¥15,000");
    moveIn.parking = QStringLiteral("¥8,000");
    moveIn.misc = QStringList(4, QStringLiteral("¥3,000"));
    StandardRent::Inputs standard;
    standard.kind = 1;
    standard.rent = moveIn.rent;
    standard.fee = moveIn.fee;
    standard.freeRent = {QStringLiteral("1"), QStringLiteral("ヶ月")};
    standard.reikin = moveIn.reikin;
    standard.sikibiki = {QStringLiteral("1"), QStringLiteral("ヶ月")};
    standard.sikikin = moveIn.sikikin;
    standard.contract = 0;
    standard.renewalFee = {QStringLiteral("1"), QStringLiteral("ヶ月")};
    standard.renewalPeriod = 2;
    // The settings are read once, before the timing, so plainNs holds the two calculations and
    // nothing else.
    const MoveInCost::Settings settings = MoveInCost::Settings::fromConfig();

    // The huge start values make the first round's average replace them in std::min.
    double leaveMs = 1e300, plainMs = 1e300;
    QString shown;
    for (auto _ : state) {
        // The benchmark is registered with one iteration, so the repetition is here: 15 rounds of
        // 200 leaves give 3,000 leaves, and the best round average of each side counts.
        for (int round = 0; round < 15; ++round) {
            // one leave, then the plain calculations on the same inputs, in turn, so
            // both run in the same state of the caches
            qint64 leaveNs = 0, plainNs = 0;
            for (int i = 0; i < kLeaves; ++i) {
                // as typed: the plain number, different from the figure left last time
                rent->setText(i % 2 == 0 ? QStringLiteral("100000") : QStringLiteral("101000"));
                // The timer starts after setText, which keeps the cost of putting in the new text
                // out of the figure.
                QElapsedTimer t;
                t.start();
                // The signal is emitted directly, without moving the focus. Slots on direct
                // connections finish before emit returns, so their work falls inside the elapsed
                // time.
                emit rent->LostFocus();
                leaveNs += t.nsecsElapsed();

                // The plain side gets the rent already in its "Currency" form, set before the
                // timer restarts: for an even i the field is given 100000 and the calculations
                // ¥100,000.
                moveIn.rent = standard.rent = i % 2 == 0 ? QStringLiteral("¥100,000") : QStringLiteral("¥101,000");
                t.start();
                benchmark::DoNotOptimize(MoveInCost::calculate(moveIn, settings));
                benchmark::DoNotOptimize(StandardRent::calculate(standard));
                plainNs += t.nsecsElapsed();
            }
            // The sum becomes milliseconds per leave: 40,000,000 ns over a round is 40 ms, and
            // divided by 200 leaves 0.2 ms.
            leaveMs = std::min(leaveMs, double(leaveNs) / 1e6 / kLeaves);
            plainMs = std::min(plainMs, double(plainNs) / 1e6 / kLeaves);
        }
        // The last leave of a round has i = 199, so the two texts printed at the end belong to the
        // rent of 101,000.
        shown = box(u"txtNyukyohi")->text() + u' ' + box(u"txtMchinryo")->text();
    }
    state.counters["leave_ms"] = leaveMs;
    state.counters["plain_ms"] = plainMs;
    state.counters["ratio"] = leaveMs / plainMs;
    std::fprintf(stderr, "leave %.4f ms, plain calculations %.4f ms, ratio %.2f (%s)\n", leaveMs, plainMs,
                 leaveMs / plainMs, shown.toStdString().c_str());
    // The window goes first, while the message handler and the store context it ran with are still
    // in place.
    delete w;
    MsgBox::setHandler({});
    setStoreContext(nullptr);
    // The ratio is tested first and one message at most is given: 0.5 ms against 0.1 ms fails here
    // although it is far below 5 ms.
    if (leaveMs > 3 * plainMs)
        state.SkipWithError("leaving the rent takes more than 3 times the plain calculations");
    else if (leaveMs >= 5)
        state.SkipWithError("leaving the rent takes 5 ms or more");
}
BENCHMARK(BM_LeaveChangedRent)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
