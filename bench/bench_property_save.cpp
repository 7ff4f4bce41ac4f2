// The register's save command (BukkenTouroku) on an edited property with 30 image rows
// among 50,000 properties, against the record writer alone (Database_Write in one
// transaction) on the same window, in the same run. The image files are not moved (no
// flag changes; the file step is replaced by a no-op).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

#include "support/AdminSession.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "property/register/fEstMastEx.h"

namespace {

// Must be a number that exists in the shared fixture, otherwise ShowSingle finds nothing to load.
constexpr int kProperty = 20001;

void BM_SaveCommand(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
    // The hook is set through a static function and so is not tied to one window; it is put back
    // to empty after the window is deleted.
    fEstMastEx::setImageFileHook([](const fEstMastEx::ImageFileStep&) {});
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    {
        ldb::Transaction tx(db);
        // Rows the fixture may hold for this property go first, so that exactly 30 remain. The
        // display order restarts per kind: i = 4 is kind 1 at place 4, i = 5 is kind 2 at place 1.
        db.execute(QStringLiteral("DELETE FROM 画像マスタ WHERE 物件番号=?"), {kProperty});
        // 4 floor plans and 26 photos
        for (int i = 1; i <= 30; ++i)
            db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, ?, ?, 1, 0)"),
                       {kProperty, i <= 4 ? 1 : 2, i <= 4 ? i : i - 4});
        tx.commit();
    }
    auto* w = new fEstMastEx;
    if (w->ShowSingle(kProperty, false, nullptr) <= 0 || w->ReadResult != 0) {
        state.SkipWithError("the window did not load the property");
        return;
    }
    const QString std0 = QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=?");
    double save = 1e300, writer = 1e300;
    bool failed = false;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            QElapsedTimer t;
            t.start();
            // True means success here, the opposite of Database_Write below, hence the negation.
            failed |= !w->BukkenTouroku();
            save = std::min(save, double(t.nsecsElapsed()) / 1e6);

            QElapsedTimer p;
            p.start();
            {
                // The commit falls inside the timed span, so the writer's figure includes it and
                // not just the filling of the fields.
                ldb::Transaction tx(db);
                ldb::Recordset rs = db.openRecordset(std0, ldb::RecordsetKind::Dynaset, 0, {kProperty});
                QString code;
                qint32 mode = -1;
                failed |= w->Database_Write(rs, false, false, code, mode);
                rs.close();
                tx.commit();
            }
            writer = std::min(writer, double(p.nsecsElapsed()) / 1e6);
        }
    }
    delete w;
    fEstMastEx::setImageFileHook({});
    db.close();
    state.counters["save_ms"] = save;
    state.counters["writer_ms"] = writer;
    state.counters["ratio"] = save / writer;
    std::fprintf(stderr, "BukkenTouroku %.2f ms, Database_Write alone %.2f ms, ratio %.2f\n", save, writer, save / writer);
    // Only the ratio is limited, with no bound in milliseconds: against a writer of 5 ms, a save
    // of 15 ms passes and one of 16 ms fails.
    if (failed)
        state.SkipWithError("a save failed");
    else if (save > 3 * writer)
        state.SkipWithError("the save takes more than 3 times the record writer");
}
BENCHMARK(BM_SaveCommand)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// The register window is a widget, which needs a full QApplication rather than a core application.
int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
