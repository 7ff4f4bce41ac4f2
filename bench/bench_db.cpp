// The database layer against raw sqlite3_step code on the same file, in the same run.
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"

using namespace ldb;

namespace {

// Sets ldb against plain sqlite3 calls over one generated database file, mostly in pairs that do
// the same work. The file is built once, on the first call of files(), before that caller's timed
// loop. The reading and insert benchmarks then open handles of their own on its path, while the
// refused write uses the handle kept in Files. Inserts go to W_追加 and are rolled back, so the
// 50,000 rows of T_取扱物件 stay the same for the readers in whatever order the benchmarks run.
struct Files {
    QTemporaryDir dir;
    QString path;
    Database db;
    Files() {
        path = dir.path() + QStringLiteral("/bench.mdb");
        db = Engine::instance().createDatabase(path);
        TableDef t{QStringLiteral("T_取扱物件"), {}, {}};
        // The order of the fields counts: BM_Raw_Iterate reads SELECT * by position, taking 物件番号
        // as column 0, 物件名 as 1 and 賃料 as 3. Moving a field here would make it sum other columns
        // than the ldb loop, which goes by name.
        t.fields = {FieldDef{QStringLiteral("物件番号"), FieldType::Long, 0, true},
                    FieldDef{QStringLiteral("物件名"), FieldType::Text, 100},
                    FieldDef{QStringLiteral("住所1"), FieldType::Text, 100},
                    FieldDef{QStringLiteral("賃料"), FieldType::Double},
                    FieldDef{QStringLiteral("種別"), FieldType::Integer},
                    FieldDef{QStringLiteral("HP公開"), FieldType::Boolean},
                    FieldDef{QStringLiteral("確認日"), FieldType::Text, 8},
                    FieldDef{QStringLiteral("備考"), FieldType::Memo}};
        db.createTable(t);
        // W_追加 takes the same fields but gets no rows, so both insert benchmarks begin with an
        // empty table.
        TableDef w = t;
        w.name = QStringLiteral("W_追加");
        db.createTable(w);
        Workspace& ws = Engine::instance().defaultWorkspace();
        // One transaction holds all the inserts; without it SQLite would commit each of the 50,000
        // rows by itself.
        ws.beginTrans();
        // Row i = 10, for example, gets rent 80010, 種別 2, HP公開 false and block 1 of the address.
        for (int i = 0; i < 50000; ++i)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件名, 住所1, 賃料, 種別, HP公開, 確認日, 備考) VALUES (?,?,?,?,?,?,?)"),
                       {QStringLiteral("サンプルマンション%1").arg(i), QStringLiteral("東京都港区六本木%1丁目").arg(i % 9),
                        80000.0 + i, i % 4, (i % 2) != 0, QStringLiteral("16/06/14"), QStringLiteral("備考の文章です。")});
        ws.commitTrans();
    }
};

Files& files() {
    // Destroyed at program exit, members in reverse order, so db goes before dir removes the
    // folder.
    static Files f;
    return f;
}

// The caller owns the handle and has to close it with sqlite3_close.
sqlite3* rawOpen() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(files().path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // SQLite keeps application functions per connection, so each raw handle needs its own
    // registration.
    registerJetFunctions(db);
    return db;
}

void BM_Raw_Iterate(benchmark::State& state) {
    sqlite3* db = rawOpen();
    for (auto _ : state) {
        // Prepared inside the timed loop, because the ldb loop opens its recordset inside it too.
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM \"T_取扱物件\"", -1, &s, nullptr);
        qint64 sum = 0;
        qsizetype len = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            sum += sqlite3_column_int64(s, 0);
            // Builds a QString, so that the raw side also pays for turning UTF-8 into UTF-16.
            len += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)), sqlite3_column_bytes(s, 1)).size();
            sum += qint64(sqlite3_column_double(s, 3));
        }
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(sum + len);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_Raw_Iterate)->Unit(benchmark::kMillisecond);

void BM_ForwardOnly_Iterate(benchmark::State& state) {
    Database db = Engine::instance().defaultWorkspace().openDatabase(files().path);
    for (auto _ : state) {
        Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件"), RecordsetKind::ForwardOnly);
        qint64 sum = 0;
        qsizetype len = 0;
        while (!rs.eof()) {
            // Fields are addressed by name on each row, so that cost is part of the figure; the
            // raw loop uses column numbers.
            sum += rs[u"物件番号"].toLong();
            len += rs[u"物件名"].text().size();
            sum += qint64(rs[u"賃料"].toDouble());
            rs.moveNext();
        }
        benchmark::DoNotOptimize(sum + len);
    }
}
BENCHMARK(BM_ForwardOnly_Iterate)->Unit(benchmark::kMillisecond);

void BM_Raw_StepToLast(benchmark::State& state) {
    sqlite3* db = rawOpen();
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM \"T_取扱物件\"", -1, &s, nullptr);
        QString last;
        // Steps through the rows without reading a column: the least work that reaches the last
        // row.
        while (sqlite3_step(s) == SQLITE_ROW)
            ;
        sqlite3_finalize(s);
        benchmark::DoNotOptimize(last);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_Raw_StepToLast)->Unit(benchmark::kMillisecond);

void BM_Dynaset_OpenMoveLast(benchmark::State& state) {
    Database db = Engine::instance().defaultWorkspace().openDatabase(files().path);
    for (auto _ : state) {
        Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件"));
        rs.moveLast();
        // Reads a text from the last row, so the pass ends with a value actually taken from it.
        benchmark::DoNotOptimize(rs[u"物件名"].text());
    }
}
BENCHMARK(BM_Dynaset_OpenMoveLast)->Unit(benchmark::kMillisecond);

void BM_Raw_Insert10k(benchmark::State& state) {
    sqlite3* db = rawOpen();
    for (auto _ : state) {
        // The rollback at the end of the pass empties the table again, so each pass inserts into
        // the same state. Both insert benchmarks count it in their time.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO \"W_追加\" (\"物件名\",\"住所1\",\"賃料\",\"種別\",\"HP公開\") VALUES (?,?,?,?,?)", -1, &s,
                           nullptr);
        for (int i = 0; i < 10000; ++i) {
            const QByteArray name = QStringLiteral("新規物件%1").arg(i).toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, as name dies at the end of each round;
            // the literal address below outlives the statement and can be bound as static.
            sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 2, "東京都港区", -1, SQLITE_STATIC);
            sqlite3_bind_double(s, 3, 90000.0);
            sqlite3_bind_int(s, 4, 1);
            // Jet's True is -1.
            sqlite3_bind_int(s, 5, -1);
            sqlite3_step(s);
            // Without the reset the next round's binds would be refused, since a stepped statement
            // takes no new values.
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_Raw_Insert10k)->Unit(benchmark::kMillisecond);

void BM_AddNew_Update10k(benchmark::State& state) {
    Workspace& ws = Engine::instance().defaultWorkspace();
    Database db = ws.openDatabase(files().path);
    for (auto _ : state) {
        ws.beginTrans();
        Recordset rs = db.openRecordset(QStringLiteral("W_追加"), RecordsetKind::Dynaset, AppendOnly);
        // The positions are looked up once, leaving the loop to address fields by number, as the
        // raw loop does with its parameters.
        const int name = rs.fieldIndex(u"物件名"), addr = rs.fieldIndex(u"住所1"), rent = rs.fieldIndex(u"賃料"),
                  kind = rs.fieldIndex(u"種別"), hp = rs.fieldIndex(u"HP公開");
        for (int i = 0; i < 10000; ++i) {
            rs.addNew();
            rs[name] = QStringLiteral("新規物件%1").arg(i);
            rs[addr] = QStringLiteral("東京都港区");
            rs[rent] = 90000.0;
            rs[kind] = 1;
            rs[hp] = true;
            rs.update();
        }
        // Closed before the rollback takes away the rows it added.
        rs.close();
        ws.rollback();
    }
}
BENCHMARK(BM_AddNew_Update10k)->Unit(benchmark::kMillisecond);

} // namespace

// A write refused by another process's exclusive lock after a busy timeout of 100 ms
// set while the handle was open: the figure is the wait (about 100 ms).
void BM_RefusedWriteAfterANewBusyTimeout(benchmark::State& state) {
    // This handle is already open when the timeout changes below, which is the case being
    // measured.
    Database& db = files().db;
    const int oldTimeout = Engine::instance().busyTimeout();
    sqlite3* holder = rawOpen();
    // The lock is held by a second connection in this process; SQLite keeps the two apart as it
    // would two processes.
    sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    Engine::instance().setBusyTimeout(100);
    for (auto _ : state) {
        try {
            // The refusal arrives as an exception and is expected, so it is swallowed and the pass
            // lasts as long as the wait.
            db.execute(QStringLiteral("DELETE FROM W_追加"));
        } catch (const std::exception&) {
        }
    }
    // Frees the lock, and the old timeout is put back after it, so benchmarks run later are not
    // affected.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    Engine::instance().setBusyTimeout(oldTimeout);
}
BENCHMARK(BM_RefusedWriteAfterANewBusyTimeout)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
