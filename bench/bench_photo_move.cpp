// One step of the photo order dialog: two 640 x 480 photos in slots 4 and 5 swapped
// (both files through the work folder, both rows in one transaction, both previews
// made again), against renaming the same two files through a temporary name and
// updating the two rows without previews, in the same run. Goal: at most 2 times.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/config/cImageObject.h"
#include "shell/startup/KtMain.h"
#include "photo/fPictMove.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "support/BenchFolder.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr qint32 kNumber = 88;

void BM_SwapStep(benchmark::State& state) {
    QTemporaryDir dir;
    ldb::Database db;
    BenchSupport::openUserFolder(dir.path(), db);
    KtMain::InitImageStore();
    cImageObject& store = ImageObject();
    store.setSymbolIndex(-1);
    QImage photo(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 3) & 255, (y * 5) & 255, (x + y) & 255));
    QStringList paths;
    // Display orders 1 and 2 belong to slots 4 and 5, hence order + 3 in the path below.
    for (int order = 1; order <= 2; ++order) {
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 2, ?, 1, 0)"),
                   {kNumber, order});
        const QString path = AppEnv::nativePath(store.ImagePath(kNumber, order + 3, 0, PublishFlag::Yes, 0));
        // QImage::save does not create missing folders, so the folder must exist first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        photo.save(path, "JPG", 85);
        paths << path;
    }
    fPictMove dialog;
    dialog.pictmove_BukkenNo = kNumber;
    dialog.pictmove_mode = 2;
    // The grid is loaded and the move mode set before the timed loop, so neither counts towards
    // the step.
    dialog.LoadPictureGrid();
    dialog.InitMoveMode();

    QList<qint64> ids;
    {
        // Sorted by display order, so ids[0] is the row of paths[0] and ids[1] that of paths[1].
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ID FROM 画像マスタ WHERE 物件番号=? ORDER BY 表示順"),
                                             ldb::RecordsetKind::Snapshot, 0, {kNumber});
        for (; !rs.eof(); rs.moveNext())
            ids << qint64(rs[u"ID"].toDouble());
        rs.close();
    }
    // Remembers between runs which way round the bare side last wrote the rows. The first run
    // writes orders 2 and 1, the second 1 and 2, and so on.
    bool flipped = false;
    double stepUs = 0, bareUs = 0;
    for (auto _ : state) {
        const auto best = BenchSupport::bestOfInterleavedNs(
            30,
            [&] {
                // Puts the current cell back on the first row, so each step starts from the same
                // place.
                dialog.grid()->setCurrentCell(0, 0);
                dialog.pbSignDown_Click();
            },
            [&] {
                const QString temp = paths[0] + QStringLiteral(".swap");
                // QFile::rename does not overwrite an existing file, so the first photo has to
                // step aside under a temporary name before the second can take its path.
                QFile::rename(paths[0], temp);
                QFile::rename(paths[1], paths[0]);
                QFile::rename(temp, paths[1]);
                flipped = !flipped;
                // One transaction around both updates means a single commit, as in the dialog's
                // step.
                ldb::Transaction tx(db);
                db.execute(QStringLiteral("UPDATE 画像マスタ SET 表示順=? WHERE ID=?"), {flipped ? 2 : 1, ids[0]});
                db.execute(QStringLiteral("UPDATE 画像マスタ SET 表示順=? WHERE ID=?"), {flipped ? 1 : 2, ids[1]});
                tx.commit();
            });
        // Nanoseconds to microseconds, the unit of the step_us and bare_us counters.
        stepUs = double(best.first) / 1000.0;
        bareUs = double(best.second) / 1000.0;
    }
    state.counters["step_us"] = stepUs;
    state.counters["bare_us"] = bareUs;
    // A step of 3,000 µs against 2,000 µs bare gives 1.5, within the goal of 2. The ratio is only
    // reported here; a higher one does not fail the run.
    state.counters["ratio"] = stepUs / bareUs;
}
// The repeats happen inside the single iteration. The millisecond unit applies to the benchmark's
// own time column, not to the counters.
BENCHMARK(BM_SwapStep)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
