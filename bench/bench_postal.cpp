// The postal-code import on a file of the nationwide list's size (120,000 generated
// lines): reading it into the import list, importing every row through the dialog's
// 取込 button against a bound INSERT loop of the same rows in one transaction, and the
// look-up's "contains" search against a plain read of the two columns, all in the same
// run on a temporary data folder. The main then prints, for 30,000 and 120,000 lines, the
// import and its loop (the best of three turns, taken in turn), their ratio and the time
// per row against the smaller size.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "property/dGetPostData.h"
#include "property/dPostAddrEx.h"
#include "ui/grid/FlexGrid.h"
#include "platform/os/Allocator.h"

namespace {

constexpr int kLines = 120000;
const char16_t* kPrefectures[] = {u"東京都", u"大阪府", u"北海道", u"福岡県"};
const char16_t* kTowns[] = {u"中央", u"本町", u"栄町", u"以下に掲載がない場合", u"緑が丘", u"港南"};

struct Folder {
    QTemporaryDir dir;
    QString csv;
    Folder() {
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases();
        MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
        csv = write(kLines);
    }
    // A file of the nationwide list's layout with the given number of lines.
    QString write(int lines) const {
        const QString path = dir.path() + QStringLiteral("/ken_all_%1.csv").arg(lines);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QString text;
        for (int i = 0; i < lines; ++i)
            text += QStringLiteral("13101,\"100  \",\"%1\",\"ﾄｳｷｮｳﾄ\",\"ﾁﾖﾀﾞｸ\",\"ﾁﾖﾀﾞ\",\"%2\",\"第%3市\",\"%4%5\",0,0,0,0,0,0\r\n")
                        .arg(1000000 + i * 7)
                        .arg(QString::fromUtf16(kPrefectures[i % 4]))
                        .arg(i % 500)
                        .arg(QString::fromUtf16(kTowns[i % 6]))
                        .arg(i % 6 == 3 ? QString() : QString::number(i % 9));
        file.write(TextCodec::toCp932(text));
        return path;
    }
    static void emptyTable() {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("DELETE FROM 郵便番号"));
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

void BM_ReadFileIntoList(benchmark::State& state) {
    Folder& f = folder();
    for (auto _ : state) {
        dGetPostData d;
        d.ReadFile(f.csv);
        benchmark::DoNotOptimize(d.ListedRows());
    }
}
BENCHMARK(BM_ReadFileIntoList)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ImportAllRows(benchmark::State& state) {
    Folder& f = folder();
    dGetPostData d;
    d.setTable(QStringLiteral("郵便番号"));
    d.ReadFile(f.csv);
    d.findChild<QPushButton*>(QStringLiteral("AllCheck"))->click();
    for (auto _ : state) {
        state.PauseTiming();
        Folder::emptyTable();
        state.ResumeTiming();
        d.findChild<QPushButton*>(QStringLiteral("pbAdd"))->click();
    }
}
BENCHMARK(BM_ImportAllRows)->Unit(benchmark::kMillisecond)->Iterations(3);

using Rows = QList<std::pair<QString, QString>>;

// The (code, address) pairs the window listed from the file.
Rows listedRows(dGetPostData& d) {
    auto* grid = d.findChild<FlexGrid*>(QStringLiteral("VsPost"));
    Rows rows;
    for (int row = 1; row < grid->Rows(); ++row)
        rows.append({grid->TextMatrix(row, 2), grid->TextMatrix(row, 3)});
    return rows;
}

// The bare loop the import is measured against: one bound INSERT a row, one transaction.
void insertInOneTransaction(const Rows& rows) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Transaction tx(db);
    for (const auto& [code, address] : rows)
        db.execute(QStringLiteral("INSERT INTO 郵便番号 (郵便番号, 住所) VALUES (?, ?)"), {code, address});
    tx.commit();
}

void BM_BoundInsertLoop(benchmark::State& state) {
    Folder& f = folder();
    dGetPostData d;
    d.ReadFile(f.csv);
    const Rows rows = listedRows(d);
    for (auto _ : state) {
        state.PauseTiming();
        Folder::emptyTable();
        state.ResumeTiming();
        insertInOneTransaction(rows);
    }
}
BENCHMARK(BM_BoundInsertLoop)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ContainsSearch(benchmark::State& state) {
    folder();
    dPostAddrEx d;
    d.Prepare(QStringLiteral("郵便番号"), 1);
    for (auto _ : state) {
        d.PostQuery_Search(QString(), QStringLiteral("中央"), QStringLiteral("郵便番号"));
        benchmark::DoNotOptimize(d.RowCount());
    }
}
BENCHMARK(BM_ContainsSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlainReadOfTwoColumns(benchmark::State& state) {
    folder();
    for (auto _ : state) {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 郵便番号, 住所 FROM 郵便番号"), ldb::RecordsetKind::Snapshot);
        long n = 0;
        for (; !rs.eof(); rs.moveNext())
            n += rs[1].value().toString().size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PlainReadOfTwoColumns)->Unit(benchmark::kMillisecond)->Iterations(5);

// The import through the button against the bound loop of the same rows, per size.
void printFigures() {
    Folder& f = folder();
    double firstPerRow = 0;
    for (const int lines : {30000, kLines}) {
        dGetPostData d;
        d.setTable(QStringLiteral("郵便番号"));
        d.ReadFile(f.write(lines));
        d.findChild<QPushButton*>(QStringLiteral("AllCheck"))->click();
        const Rows rows = listedRows(d);
        double import = 1e300, loop = 1e300;
        int eventRuns = 0;  // of the fastest import: a timer of no interval ticks once each time events run
        for (int turn = 0; turn < 3; ++turn) {
            Folder::emptyTable();
            QElapsedTimer t;
            int ticks = 0;
            QTimer timer;
            timer.setInterval(0);
            QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
            timer.start();
            t.start();
            d.findChild<QPushButton*>(QStringLiteral("pbAdd"))->click();
            timer.stop();
            if (t.nsecsElapsed() / 1e9 < import) {
                import = t.nsecsElapsed() / 1e9;
                eventRuns = ticks;
            }
            Folder::emptyTable();
            t.start();
            insertInOneTransaction(rows);
            loop = std::min(loop, t.nsecsElapsed() / 1e9);
        }
        const double perRow = import / lines * 1e6;
        if (firstPerRow == 0)
            firstPerRow = perRow;
        std::printf("postal import %6d rows: import %.2f s (%.2f us/row), bound loop %.2f s, ratio %.2f, per row vs first size %.2f, "
                    "events let run %d times (every %.0f ms)\n",
                    lines, import, perRow, loop, import / loop, perRow / firstPerRow, eventRuns,
                    eventRuns > 0 ? import * 1000 / eventRuns : 0.0);
        std::fflush(stdout);
    }
    Folder::emptyTable();
}

} // namespace

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printFigures();
    benchmark::Shutdown();
    return 0;
}
