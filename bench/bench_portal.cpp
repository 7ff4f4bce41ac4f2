// The portal hand-off's history part with 2,000 history rows of this program (deleted
// properties, properties edited since and properties not edited since, in turn) against
// writing the same two files through QSaveFile without any look-up, in the same run
// (best of three each). Also against the portal writer writing the same two files from
// their records without the history look-ups (writer_ms: which properties go into which
// file is known beforehand; same_files tells whether the bytes came out the same).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <memory>

#include <sqlite3.h>

#include "core/shellkt/mShellKt_db.h"
#include "platform/os/AppEnv.h"
#include "print/csv/ListCsv.h"
#include "print/listscreen/fEstPrnt.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/cSQLUtilities.h"
#include "support/AdminSession.h"
#include "support/BestOf.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"

namespace {

QByteArray readAll(const QString& path) {
    QFile f(AppEnv::nativePath(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_PortalHistoryAgainstPlainWrite(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // 2,000 rows: one in three deleted, one in three edited since the hand-over, the rest not
    db.execute(QStringLiteral("DELETE FROM 物件削除履歴"));
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 編集日='2020/01/01 00:00:00' WHERE 物件番号<=2000"));
    const QString folder = AppFolder() + QStringLiteral("pellorin\\");
    QDir().mkpath(AppEnv::nativePath(folder + QStringLiteral("db")));
    QDir().mkpath(AppEnv::nativePath(folder + QStringLiteral("updbukken")));
    const QString portalDb = AppEnv::nativePath(folder + QStringLiteral("db\\PellorinPortalDB.mdb"));
    QFile::remove(portalDb);
    sqlite3* portal = nullptr;
    sqlite3_open(QFile::encodeName(portalDb).constData(), &portal);
    sqlite3_exec(portal, "CREATE TABLE RECORD_TABLE (BUKKEN_NO TEXT, RECORD_DATE TEXT, SOFT_ID INTEGER); BEGIN;", nullptr, nullptr, nullptr);
    for (int i = 1; i <= 2000; ++i) {
        const int number = 100000 + i;
        if (i % 3 == 0)
            db.execute(QStringLiteral("INSERT INTO 物件削除履歴 (物件番号) VALUES (?)"), {number});
        const QByteArray sql = QStringLiteral("INSERT INTO RECORD_TABLE VALUES ('%1','%2',1);")
                                   .arg(i % 3 == 1 ? i : number)
                                   .arg(i % 3 == 1 ? QStringLiteral("2000/01/01") : QStringLiteral("2099/01/01"))
                                   .toUtf8();
        sqlite3_exec(portal, sql.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(portal, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(portal);
    fEstPrnt* w = fEstPrnt::Open(3);
    w->ChkGet_Click(false);  // a ticked property goes by the main file, not the history
    const QString header = ListCsv::HeaderLine(fEstPrnt::PortalColumns());
    const QString updates = folder + QStringLiteral("updbukken\\");
    double run = 0, plain = 0, writer = 0;
    bool same = false;
    QByteArray updateBytes, deleteBytes;
    for (auto _ : state) {
        run = BenchSupport::bestOfMicroseconds(3, [] {}, [&] {
            std::unique_ptr<ListCsv::Output> update, del;
            bool lookedUp = false;
            w->WritePortalHistory(updates, header, update, del, lookedUp);
            if (update)
                update->commit();
            if (del)
                del->commit();
        });
        updateBytes = readAll(updates + QStringLiteral("PellorinUpdate.csv"));
        deleteBytes = readAll(updates + QStringLiteral("PellorinDel.csv"));
        plain = BenchSupport::bestOfMicroseconds(3, [] {}, [&] {
            for (const auto& [name, bytes] : {std::pair{QStringLiteral("u.csv"), &updateBytes}, std::pair{QStringLiteral("d.csv"), &deleteBytes}}) {
                QSaveFile f(AppEnv::nativePath(updates + name));
                f.open(QIODevice::WriteOnly);
                f.write(*bytes);
                f.commit();
            }
        });
        // the writer alone: the updated properties (the first cell of each line) and the
        // deleted ones, each file in one pass
        QStringList numbers;
        for (const QByteArray& line : updateBytes.split('\n').mid(1))
            if (line.startsWith('"'))
                numbers << QString::number(line.mid(1, line.indexOf('"', 1) - 1).toLongLong());
        const QString updatedSql = w->SQLBuilder()->Utilities().GetQueryCollection(QStringLiteral("lst0")) +
                                   QStringLiteral(" WHERE 物件番号 IN (") + numbers.join(u',') + QStringLiteral(") ORDER BY 物件番号");
        writer = BenchSupport::bestOfMicroseconds(3, [] {}, [&] {
            ListCsv::Output u(updates + QStringLiteral("wu.csv")), d(updates + QStringLiteral("wd.csv"));
            u.open();
            u.writeLine(header);
            d.open();
            d.writeLine(header);
            qint32 counter = 0;
            ldb::Recordset del = db.openRecordset(QStringLiteral("SELECT 物件番号 FROM 物件削除履歴"), ldb::RecordsetKind::Snapshot);
            w->WritePortalCsv(d, del, counter, 2, QString());
            ldb::Recordset upd = db.openRecordset(updatedSql, ldb::RecordsetKind::Snapshot);
            w->WritePortalCsv(u, upd, counter, 1, QString());
            u.commit();
            d.commit();
        });
        same = readAll(updates + QStringLiteral("wu.csv")) == updateBytes && readAll(updates + QStringLiteral("wd.csv")) == deleteBytes;
    }
    const qint64 updated = updateBytes.count("\r\n") - 1, deleted = deleteBytes.count("\r\n") - 1;
    state.counters["writer_ms"] = writer / 1000;
    state.counters["writer_ratio"] = run / writer;
    state.counters["same_files"] = same ? 1 : 0;
    state.counters["history_ms"] = run / 1000;
    state.counters["plain_ms"] = plain / 1000;
    state.counters["ratio"] = run / plain;
    std::fprintf(stderr, "history %.1f ms, plain write %.1f ms, ratio %.2f, updated %lld, deleted %lld\n", run / 1000, plain / 1000,
                 run / plain, static_cast<long long>(updated), static_cast<long long>(deleted));
    std::fprintf(stderr, "the writer alone on the same records %.1f ms (same files: %s), history / writer %.2f\n", writer / 1000,
                 same ? "yes" : "no", run / writer);
    w->close();
    QApplication::processEvents();
    if (deleted != 666 || updated <= 0)
        state.SkipWithError("the history files do not hold the expected properties");
    else if (run > 3e6)
        state.SkipWithError("the history part takes more than 3 s");
}
BENCHMARK(BM_PortalHistoryAgainstPlainWrite)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
