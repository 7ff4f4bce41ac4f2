// The register's change detection of a stored property (CheckModified(2)) on the
// 50,000-property file, against its six keyed reads alone (the property row with its
// agents, the four misc-cost rows, the image rows), measured in the same run. The
// check may take at most twice the reads.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <array>
#include <cstdio>

#include "core/accounts/cStoreContext.h"
#include "core/syslib/SysLib_input.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLUtilities.h"
#include "support/AdminSession.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"

namespace {

// A property with misc-cost rows (every fourth one has them), in T_取扱物件.
constexpr int kProperty = 20000;
const int kRounds = qEnvironmentVariableIntValue("Q5_ROUNDS") > 0 ? qEnvironmentVariableIntValue("Q5_ROUNDS") : 200;

void BM_CheckModified(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The file's layout texts carry no layout code; the window shows such a layout as none.
    // Nor has it feature items: the stored feature code is all zeros.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 間取='', 特色コード=? WHERE 物件番号=?"), {QString(200, u'0'), kProperty});

    auto* w = new fEstMastEx;
    if (w->ShowSingle(kProperty, false, nullptr) <= 0 || w->ReadResult != 0) {
        state.SkipWithError("the window did not load the property");
        return;
    }
    if (qEnvironmentVariableIsSet("Q5_DEBUG_CHANGES")) {
        SysLib::setCtrlKeyProbe([] { return true; });
        MsgBox::setHandler([](const MsgBox::Request& r) {
            std::fprintf(stderr, "%s\n", qPrintable(r.prompt));
            return MsgBox::vbOK;
        });
        w->CheckModified(2);
        SysLib::setCtrlKeyProbe({});
    }
    cSQLUtilities u;
    const QString rowSql = u.GetQueryCollection(QStringLiteral("mod0")) + QStringLiteral(" WHERE T_取扱物件.物件番号=?");
    const QString costSql = u.GetQueryCollection(QStringLiteral("std0-諸費用")) + QStringLiteral(" WHERE 物件番号=? AND 表示順=?");
    const QString imageSql = QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND (種類=1 OR 種類=2 OR 種類=5)");
    int unchanged = 0, changed = 0;
    double check = 1e300, reads = 1e300;
    auto* rent = w->ctl<VbTextBox>(QStringLiteral("txtChinryo"));
    const QString rentText = rent->text();
    for (auto _ : state) {
        for (int i = 0; i < kRounds; ++i) {
            QElapsedTimer t;
            t.start();
            unchanged += w->CheckModified(2) == 0 ? 1 : 0;
            check = std::min(check, double(t.nsecsElapsed()) / 1e6);

            QElapsedTimer r;
            r.start();
            {
                ldb::Recordset row = db.openRecordset(rowSql, ldb::RecordsetKind::Snapshot, 0, {kProperty});
                std::array<ldb::Recordset, 4> costs;
                for (int c = 0; c < 4; ++c)
                    costs[size_t(c)] = db.openRecordset(costSql, ldb::RecordsetKind::Snapshot, 0, {kProperty, c});
                ldb::Recordset images = db.openRecordset(imageSql, ldb::RecordsetKind::Snapshot, 0, {kProperty});
                benchmark::DoNotOptimize(row.eof() || images.eof());
                for (ldb::Recordset& c : costs)
                    c.close();
                images.close();
                row.close();
            }
            reads = std::min(reads, double(r.nsecsElapsed()) / 1e6);
        }
        rent->setText(QStringLiteral("1"));
        changed += w->CheckModified(2) == -1 ? 1 : 0;
        rent->setText(rentText);
    }
    delete w;
    db.close();
    state.counters["check_ms"] = check;
    state.counters["reads_ms"] = reads;
    state.counters["ratio"] = check / reads;
    std::fprintf(stderr, "CheckModified(2) %.3f ms, six keyed reads %.3f ms, ratio %.2f\n", check, reads, check / reads);
    if (unchanged != kRounds * int(state.iterations()) || changed != int(state.iterations()))
        state.SkipWithError("the loaded property did not compare as expected");
    else if (check > 2 * reads)
        state.SkipWithError("the change detection takes more than twice its reads");
}
BENCHMARK(BM_CheckModified)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
