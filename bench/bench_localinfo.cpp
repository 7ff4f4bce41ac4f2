// Reading the local information of the map window: 5,000 points of ten categories
// with their icons into the list and the point list, against the bare SELECT of the
// same rows (every column read), interleaved, best of five in the same run.
//
//     Localinfo5000  counters: select_ms, read_ms, ratio (read / select), rows
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "support/WidgetBenchMain.h"
#include "core/os/cRegistry.h"
#include "core/shellkt/mShellKt_db.h"
#include "map/fPAtlasMaps.h"
#include "map/fPAtlasMapsRequest.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "ui/WindowRegistry.h"

namespace {

constexpr int kPoints = 5000;

// Builds the whole surroundings of the map window in a temporary folder, which is removed when the
// object goes. It has to exist before the window opens and outlive it.
struct Folder {
    QTemporaryDir dir;
    Folder() {
        // The application folder is set first, because the databases and the paths below are
        // placed relative to it.
        AppEnv::setAppFolder(dir.path());
        mShellKt::PrepareDatabases();
        QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Html\\option")));
        QImage icon(16, 16, QImage::Format_RGB32);
        for (int n = 1; n <= 10; ++n) {
            // The hues run from 30 to 300 in steps of 30, so the ten icons differ in colour.
            icon.fill(QColor::fromHsv(n * 30, 200, 200));
            // The format is named outright because Qt would otherwise choose it from the .gif
            // suffix, and it has no GIF writer.
            icon.save(AppEnv::appPath(QStringLiteral("Html\\option\\point%1.gif").arg(n)), "PNG");
        }
        const QString ini = AppEnv::appPath(QStringLiteral("w2.ini"));
        QFile f(ini);
        f.open(QIODevice::WriteOnly);
        f.write("[GeoDrive]\r\nMapPackage=w2.pkg\r\n");
        f.close();
        cRegistry r;
        r.setRegKey(RegistryStore::HKEY_LOCAL_MACHINE);
        // Key and subkey are set before SetSubKey, and value name and data before SetString, as
        // these calls take no arguments and work on what the object holds.
        r.setSubKey(QStringLiteral("SOFTWARE\\ALPS\\PROATLASW2"));
        r.SetSubKey();
        r.setValueName(QStringLiteral("inifile"));
        r.setSetValue(ini);
        r.SetString();
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // One transaction around the 5,000 inserts spares a commit per row.
        ldb::Transaction tx(db);
        // The last point, i = 4999, gets category 9, latitude 35.4999, longitude 139.4999 and a 19
        // minute walk. Each category receives 500 points. The property number is 0 throughout,
        // which the SELECT below relies on with its condition of 0 or less.
        for (int i = 0; i < kPoints; ++i)
            db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 分類ID, 名称, 緯度, 経度, コメント, GoogleMap公開) "
                                      "VALUES (0, ?, ?, ?, ?, ?, True)"),
                       {i % 10, QStringLiteral("地域情報 %1").arg(i), 35.0 + i * 1e-4, 139.0 + i * 1e-4,
                        QStringLiteral("駅から徒歩%1分").arg(i % 20)});
        tx.commit();
        db.close();
    }
};

void BM_Localinfo5000(benchmark::State& state) {
    Folder folder;
    // Answers message boxes with OK, so that none waits for a user during the run.
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
    fPAtlasMaps::registerWindow();
    QWidget* opened = nullptr;
    WindowRegistry::open(FeatureRequest{}, fPAtlasMapsRequest{.ProductCode = QStringLiteral("PROATLASW2"), .Mode = 1},
                         opened);
    // The cast gives null both when nothing was opened and when the window is of another type.
    auto* w = qobject_cast<fPAtlasMaps*>(opened);
    if (w == nullptr) {
        state.SkipWithError("the map window did not open");
        return;
    }
    int selected = 0;
    // Opens and closes its own database on each call, so that cost is part of select_ms. The count
    // restarts each time and ends as that of the last round.
    const auto bareSelect = [&selected] {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT ID, 分類ID, 名称, 緯度, 経度, コメント, GoogleMap公開 FROM 緯度経度マスタ WHERE 物件ID<=0"),
            ldb::RecordsetKind::ForwardOnly);
        selected = 0;
        for (; !rs.eof(); rs.moveNext()) {
            for (int c = 0; c < rs.fieldCount(); ++c)
                benchmark::DoNotOptimize(rs[c].value());
            ++selected;
        }
        rs.close();
        db.close();
    };
    for (auto _ : state) {
        // Starts far above any real time, so the first round always replaces it.
        double bestSelect = 1e300, bestRead = 1e300;
        for (int round = 0; round < 5; ++round) {
            // The two sides take turns within a round, so a slow spell of the machine does not
            // fall on one of them alone.
            for (int which = 0; which < 2; ++which) {
                QElapsedTimer t;
                t.start();
                if (which == 0)
                    bareSelect();
                else
                    w->ReadLocalinfoPoints();
                const double ms = double(t.nsecsElapsed()) / 1e6;
                (which == 0 ? bestSelect : bestRead) = std::min(which == 0 ? bestSelect : bestRead, ms);
            }
        }
        // Manual time is given in seconds, while bestRead is in milliseconds.
        state.SetIterationTime(bestRead / 1e3);
        state.counters["select_ms"] = bestSelect;
        state.counters["read_ms"] = bestRead;
        state.counters["ratio"] = bestRead / bestSelect;
    }
    state.counters["rows"] = selected;
    if (selected != kPoints)
        state.SkipWithError("the wrong rows were read");
    // The window is unloaded while its folder and database still exist; folder is destroyed only
    // when the function returns.
    fPAtlasMaps::unload();
    WindowRegistry::unregisterFactory(QStringLiteral("fPAtlasMaps"));
    MsgBox::setHandler({});
}
BENCHMARK(BM_Localinfo5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
