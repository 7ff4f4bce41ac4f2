// The CSV export of 10,000 ticked properties with 120 columns (rules, tick look-up by key,
// CP932 into a QSaveFile) against writing the same bytes through a QSaveFile, in the same
// run (best of three each). The export moves its progress window on by every record;
// beside it, what drawing the bar anew for each of the 10,000 records would cost (the
// bar itself draws only when what it shows changes).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QProgressBar>
#include <QSaveFile>
#include <cstdio>

#include "core/config/SettingsFile.h"
#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/mQuery.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "print/listscreen/fEstPrnt.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/cSQLUtilities.h"
#include "support/AdminSession.h"
#include "support/BestOf.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"

namespace {

void BM_ListCsvAgainstPlainWrite(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    fEstPrnt* w = fEstPrnt::Open(3);
    cSQLEstBuilder* b = w->SQLBuilder();
    b->setWhereParts(QStringLiteral("物件番号<=10000"));
    w->DBQuery_Search(b->Utilities().RemoveSortOrder(b->Build(true, false, QString())), b->SortParts(), b->OrderParts(), 0, true,
                      false);
    const QString settings = AppFolder() + QStringLiteral("system\\bench.set");
    const SettingsFile file(settings);
    file.write(QStringLiteral("SetCount"), QStringLiteral("Count"), QStringLiteral("120"));
    w->CsvSettingFiles[0] = settings;
    const QString sql = b->Utilities().GetQueryCollection(QStringLiteral("lst0")) + QStringLiteral(" WHERE 物件番号<=10000");
    const QString out = AppFolder() + QStringLiteral("Output\\bench.csv");
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    double screen = 0, plain = 0, read = 0;
    QByteArray bytes;
    for (auto _ : state) {
        ldb::Recordset rs;
        screen = BenchSupport::bestOfMicroseconds(
            3, [&] { rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot); },
            [&] { w->WriteListCsv(0, out, rs, sql, false, false); });
        // the floor: reading the 120 fields' texts of every record, nothing else
        read = BenchSupport::bestOfMicroseconds(
            3, [&] { rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot); },
            [&] {
                qint64 chars = 0;
                for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                    for (int i = 0; i < 120 && i < rs.fieldCount(); ++i)
                        chars += rs[i].text().size();
                benchmark::DoNotOptimize(chars);
                rs.close();
            });
        QFile written(AppEnv::nativePath(out));
        written.open(QIODevice::ReadOnly);
        bytes = written.readAll();
        plain = BenchSupport::bestOfMicroseconds(3, [] {}, [&] {
            QSaveFile f(AppEnv::nativePath(out) + QStringLiteral(".plain"));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            f.commit();
        });
    }
    // the progress window's bar drawn for every record, against the export's whole run
    dProgressBox::instance().OpenWindow(w, QStringLiteral("CSVデータ作成中・・・"), 10000, QStringLiteral("CSVデータ作成"));
    QProgressBar* bar = dProgressBox::instance().findChild<QProgressBar*>();
    const double repaint = BenchSupport::bestOfMicroseconds(3, [&] { bar->setValue(0); }, [&] {
        for (int i = 1; i <= 10000; ++i) {
            bar->setValue(i);
            bar->repaint();
        }
    });
    dProgressBox::instance().CloseWindow();
    state.counters["repaint_ms"] = repaint / 1000;
    std::fprintf(stderr, "a repaint of the progress bar per record %.1f ms, %.0f %% of the export\n", repaint / 1000,
                 100.0 * repaint / screen);
    const qint64 lines = bytes.count("\r\n");
    state.counters["export_ms"] = screen / 1000;
    state.counters["plain_ms"] = plain / 1000;
    state.counters["ratio"] = screen / plain;
    state.counters["read_ms"] = read / 1000;
    std::fprintf(stderr, "export %.1f ms, plain write %.1f ms, ratio %.2f, reading the fields alone %.1f ms, lines %lld, %lld bytes\n",
                 screen / 1000, plain / 1000, screen / plain, read / 1000, static_cast<long long>(lines),
                 static_cast<long long>(bytes.size()));
    w->close();
    QApplication::processEvents();
    if (lines != 10001)
        state.SkipWithError("the file does not hold the header and 10,000 lines");
    else if (screen > 5e6)
        state.SkipWithError("the export takes more than 5 s");
}
BENCHMARK(BM_ListCsvAgainstPlainWrite)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
