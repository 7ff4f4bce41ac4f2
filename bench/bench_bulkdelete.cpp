// The maintenance window's bulk delete of 1,000 properties with their satellites: each
// record one transaction holding its cascade (the publish-flag look-up, PropertyDeletion
// and the commit; the pause after each record is 0), against plain DELETE statements of
// the same kind of rows for another 1,000 properties in one transaction, and for a third
// 1,000 with one commit a property (the commits of a durable file dominate), in the same run.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "image/ImageTable.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "property/commands/PropertyDeletion.h"
#include "support/AdminSession.h"
#include "support/PropertyFixture.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kCount = 1000;

// The first 3 * kCount properties of T_取扱物件, each given a picture row, a price step,
// coordinates, a partner download, a class step and (one in ten) a building.
std::vector<qint32> prepare(ldb::Database& db) {
    std::vector<qint32> numbers;
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT TOP 3000 物件番号 FROM T_取扱物件 ORDER BY 物件番号"),
                                         ldb::RecordsetKind::ForwardOnly);
    for (; !rs.eof(); rs.moveNext())
        numbers.push_back(qint32(rs[0].toLong()));
    rs.close();
    ldb::Transaction tx(db);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const qint32 no = numbers[i];
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 2, 1, 1, 0)"), {no});
        db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 属性, 単位, 金額, 金額変更前) VALUES (?, 1, '円', 80000, 75000)"),
                   {no});
        db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID) VALUES (?)"), {no});
        db.execute(QStringLiteral("INSERT INTO 客付ダウンロードマスタ (物件番号, keltoNo) VALUES (?, 'k')"), {no});
        db.execute(QStringLiteral("INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (?, 0, '2026/06/01')"), {no});
        if (i % 10 == 0) {
            db.execute(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別, 棟情報更新) VALUES (?, '棟', 0, 0)"),
                       {qint32(i + 1)});
            db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (?, ?)"), {qint32(i + 1), no});
        }
    }
    tx.commit();
    return numbers;
}

void BM_BulkPropertyDelete(benchmark::State& state) {
    PropertyFixture::shared();
    BenchSupport::useAdminSession();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const std::vector<qint32> numbers = prepare(db);
    if (int(numbers.size()) != 3 * kCount) {
        state.SkipWithError("fewer than 3,000 properties");
        return;
    }
    static const char* const kPlain[] = {
        "DELETE FROM 画像マスタ WHERE 物件番号=?", "DELETE FROM 緯度経度マスタ WHERE 物件ID=?",
        "DELETE FROM 価格履歴マスタ WHERE 物件No=?", "DELETE FROM 客付ダウンロードマスタ WHERE 物件番号=?",
        "DELETE FROM 物件分類変更履歴 WHERE 物件番号=?", "DELETE FROM T_取扱物件諸費用 WHERE 物件番号=?",
        "DELETE FROM 棟物件 WHERE 物件番号=?", "DELETE FROM T_取扱物件 WHERE 物件番号=?"};
    double run = 0, plain = 0, plainEach = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < kCount; ++i) {
            const qint32 no = numbers[std::size_t(i)];
            QList<PublishFlag> publish;
            QList<qint32> member;
            ImageTable::Photo_DataReturn(no, 0, publish, member);
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            PropertyDeletion::DeleteRecord(db, no, 0);
            tx.commit();
        }
        run = double(t.nsecsElapsed()) / 1e6;

        QElapsedTimer p;
        p.start();
        {
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            for (int i = kCount; i < 2 * kCount; ++i) {
                const qint32 no = numbers[std::size_t(i)];
                for (const char* sql : kPlain)
                    db.execute(QString::fromUtf8(sql), {no});
            }
            tx.commit();
        }
        plain = double(p.nsecsElapsed()) / 1e6;

        // The same plain DELETEs with one commit a property: what the commits alone cost.
        QElapsedTimer e;
        e.start();
        for (int i = 2 * kCount; i < 3 * kCount; ++i) {
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            for (const char* sql : kPlain)
                db.execute(QString::fromUtf8(sql), {numbers[std::size_t(i)]});
            tx.commit();
        }
        plainEach = double(e.nsecsElapsed()) / 1e6;
    }
    db.close();
    state.counters["run_ms"] = run;
    state.counters["plain_ms"] = plain;
    state.counters["ratio"] = run / plain;
    state.counters["plain_each_ms"] = plainEach;
    std::fprintf(stderr,
                 "bulk delete of %d properties %.1f ms; plain DELETEs in one transaction %.1f ms (ratio %.2f), "
                 "one transaction a property %.1f ms (ratio %.2f)\n",
                 kCount, run, plain, run / plain, plainEach, run / plainEach);
    if (run > 10000)
        state.SkipWithError("the bulk delete of 1,000 properties takes more than 10 s");
    else if (run > 3 * plainEach)
        state.SkipWithError("the bulk delete takes more than 3 times the plain DELETEs committed a property at a time");
}
BENCHMARK(BM_BulkPropertyDelete)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
