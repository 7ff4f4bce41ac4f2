// The code carry-over of the environment window's save: deleting one special (特選) of
// kind 0 with 50,000 properties, 20,000 wishes and 500 saved searches spread over three
// customer-data sets (base, 1, 2), inside one transaction; against the same code
// rewrites issued as plain UPDATEs, computed beforehand. Each run is rolled back.
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ini/PendingIniWrites.h"
#include "settings/environment/CodeRemap.h"
#include "settings/environment/MasterCascades.h"
#include "support/BenchFolder.h"
#include "ui/grid/cItemStruct.h"
#include "ui/grid/mItemStruct.h"
#include "support/WidgetBenchMain.h"

namespace {

// Compares the cascade that follows a deleted special with the bare UPDATEs that write the same
// new codes. Folder builds the databases and the item tree once, and both benchmarks share it.
// Each pass runs in a transaction that is rolled back with the clock stopped, so every pass finds
// the original codes. The plain side reads and remaps all rows before its loop, which leaves only
// the writing to be timed.
constexpr int kProperties = 50000;
constexpr int kWishes = 20000;
constexpr int kSearches = 500;
constexpr int kSpecials = 10;
// These are suffixes for table names: "1" leads to 顧客希望管理1, and the first entry stands for the
// base tables.
const QStringList kSets{QString(), QStringLiteral("1"), QStringLiteral("2")};

// A code is 200 characters of 0 or 1, one place per special. Each of the first ten places is set
// with a chance of one in three, and the place at index 9 in every code.
QString randomCode(QRandomGenerator& random) {
    QString code(200, u'0');
    for (int i = 0; i < kSpecials; ++i)
        if (random.bounded(3) == 0)
            code[i] = u'1';
    code[9] = u'1';  // never the empty code
    return code;
}

struct Folder : BenchSupport::DataFolder {
    cItemStruct before;
    std::unique_ptr<cItemStruct> after;
    Folder() {
        // The tables of all three sets have to exist before the suffixed inserts below.
        mShellKt::PrepareDatabases(kSets);
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The fixed seed gives the same codes in each run, so figures of different runs can be
        // compared.
        QRandomGenerator random(7);
        ldb::Transaction tx(db);
        for (int p = 1; p <= kProperties; ++p)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 種別, 特選コード, メモ) VALUES (?, 0, ?, 'メモ')"),
                       {p, randomCode(random)});
        for (int w = 0; w < kWishes; ++w) {
            // Successive wishes go to the base set, 1 and 2 in turn.
            const QString& n = kSets[w % 3];
            const int customer = w / 3 + 1;
            if (w % 9 < 3)
                db.execute(QStringLiteral("INSERT INTO 顧客マスタ") + n + QStringLiteral(" (顧客番号, メモ) VALUES (?, '')"),
                           {customer});
            // Customer and wish number together stay unique within a set, which the plain UPDATEs
            // rely on in their WHERE. In the base set w = 0 gives (1, 2), w = 3 gives (1, 6), w =
            // 6 gives (2, 7) and w = 9 gives (2, 2).
            db.execute(QStringLiteral("INSERT INTO 顧客希望管理") + n
                           + QStringLiteral(" (顧客番号, 希望番号, 物件種別, 特選コード) VALUES (?, ?, 0, ?)"),
                       {customer / 3 + 1, customer % 3 + 1 + 3 * (w % 9 / 3), randomCode(random)});
        }
        // In the LIKE pattern each # takes one digit, so the 1 stands at index 4, just behind the
        // place that deleted() removes.
        for (int s = 0; s < kSearches; ++s)
            db.execute(QStringLiteral("INSERT INTO 検索条件マスタ") + kSets[s % 3]
                           + QStringLiteral(" (番号, 物件モード, 検索SQL) VALUES (?, -1, ?)"),
                       {s + 1, QStringLiteral("A.種別=0 AND A.特選コード LIKE '####1*' AND A.賃料<=100000")});
        tx.commit();
        db.close();
        // Three groups keyed "0" to "2"; only group 0 gets specials, keyed "0" to "9" with the
        // same number as their order.
        for (int k = 0; k < 3; ++k) {
            auto g = before.GroupItems().Add(QString::number(k), QString());
            g->setNumber(k);
            if (k == 0)
                for (int i = 0; i < kSpecials; ++i)
                    g->SubItems().Add(QString::number(i), QStringLiteral("特選%1").arg(i))->setOrder(i);
        }
    }
    // The tree as the save leaves it after deleting the special at place 3.
    cItemStruct& deleted() {
        // Copied afresh on each call, so the item to remove is there every time and before keeps
        // all ten. The result stays owned by this object.
        mItemStruct::CopyItemStruct(before, after);
        after->GroupItems().Item(QStringLiteral("0"))->SubItems().Remove(QStringLiteral("3"));
        return *after;
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

void BM_CascadeDeleteOneSpecial(benchmark::State& state) {
    Folder& f = folder();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (auto _ : state) {
        // A new collection for each pass, so that no pending writes pass from one to the next.
        PendingIniWrites ini;
        ldb::Transaction tx(db);
        MasterCascades::Context c{db, 2, QDateTime::currentDateTime(), ini};
        // deleted() is called inside the timed span, so copying the small tree is counted as well.
        MasterCascades::Tokusen(c, f.before, f.deleted());
        state.PauseTiming();
        tx.rollback();
        state.ResumeTiming();
    }
    db.close();
}
BENCHMARK(BM_CascadeDeleteOneSpecial)->Unit(benchmark::kSecond)->Iterations(3);

// The same new codes, computed beforehand, written by plain UPDATEs of their key.
void BM_PlainUpdates(benchmark::State& state) {
    Folder& f = folder();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // Built from the specials of kind 0 before and after the deletion, the same two lists the
    // cascade is given.
    const CodeMap map(f.before.GroupItems().Item(QStringLiteral("0"))->SubItems(),
                      f.deleted().GroupItems().Item(QStringLiteral("0"))->SubItems());
    QList<std::pair<QString, QVariantList>> updates;
    {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 物件番号, 特選コード FROM T_取扱物件"), ldb::RecordsetKind::Snapshot);
        // Every row gets an UPDATE, whether or not its code changes.
        for (; !rs.eof(); rs.moveNext())
            updates.append({QStringLiteral("UPDATE T_取扱物件 SET 特選コード=? WHERE 物件番号=?"),
                            {map.remap(rs[u"特選コード"].text()), rs[u"物件番号"].value()}});
        rs.close();
        for (const QString& n : kSets) {
            ldb::Recordset w = db.openRecordset(QStringLiteral("SELECT 顧客番号, 希望番号, 特選コード FROM 顧客希望管理") + n,
                                                ldb::RecordsetKind::Snapshot);
            for (; !w.eof(); w.moveNext())
                updates.append({QStringLiteral("UPDATE 顧客希望管理") + n + QStringLiteral(" SET 特選コード=? WHERE 顧客番号=? AND 希望番号=?"),
                                {map.remap(w[u"特選コード"].text()), w[u"顧客番号"].value(), w[u"希望番号"].value()}});
            w.close();
            ldb::Recordset s = db.openRecordset(QStringLiteral("SELECT 番号, 検索SQL FROM 検索条件マスタ") + n,
                                                ldb::RecordsetKind::Snapshot);
            // Here the code sits inside the stored search text, so remapSql is told which column's
            // pattern to rewrite.
            for (; !s.eof(); s.moveNext())
                updates.append({QStringLiteral("UPDATE 検索条件マスタ") + n + QStringLiteral(" SET 検索SQL=? WHERE 番号=? AND 物件モード=-1"),
                                {map.remapSql(s[u"検索SQL"].text(), QStringLiteral("特選コード")), s[u"番号"].value()}});
            s.close();
        }
    }
    for (auto _ : state) {
        ldb::Transaction tx(db);
        for (const auto& [sql, params] : updates)
            db.execute(sql, params);
        // The rollback is left out of the time, as in the cascade, so the two figures cover the
        // same span.
        state.PauseTiming();
        tx.rollback();
        state.ResumeTiming();
    }
    // 50,000 properties, 20,000 wishes and 500 searches make 70,500.
    state.counters["rows"] = double(updates.size());
    db.close();
}
BENCHMARK(BM_PlainUpdates)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
