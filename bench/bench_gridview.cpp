// The list grid bound to the property list of all 50,000 properties (both tables, the
// 115 columns of the default all-kinds layout): binding the query through the data
// control, laying it out from its group and painting the first screen, against a
// forward-only read of the same query through the database layer in the same run.
// BM_BindVersusRead times both (best of three) and fails the run when binding takes
// more than 1.5 times the read or the process grows by 100 MB or more while the bound
// grid is alive.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <memory>

#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "property/search/cSQLEstBuilder.h"
#include "support/PropertyFixture.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "support/WidgetBenchMain.h"

namespace {

const QString kBase = QStringLiteral("Bukken");

// Resident memory of the process in kB.
long residentKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

struct ListQuery {
    cGridManager manager;
    QString key;
    QString sql;
    ListQuery() {
        PropertyFixture::shared();
        manager.setGridFileDirectory(AppFolder() + QStringLiteral("system\\"));
        manager.setGridFileBase(QStringLiteral("SysGrid.ini"));
        manager.setUniqueName(QStringLiteral("staff01"));
        manager.SetMasterColumnsForInner();
        key = manager.BuildKey(QStringLiteral("B"), 3);
        manager.Readfile(key, kBase, 3, false, false);
        cSQLEstBuilder b;
        b.setSelectParts(manager.GetColumns(key, true, true));
        b.setSyubetu(3);
        b.setClassPattern(8);
        sql = b.Build(true, false, QString());
    }
};

ListQuery& query() {
    static ListQuery q;
    return q;
}

// Every row and every field's text, forward-only.
long forwardRead() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(query().sql, ldb::RecordsetKind::ForwardOnly);
    const int fields = rs.fieldCount();
    long rows = 0;
    qsizetype chars = 0;
    for (; !rs.eof(); rs.moveNext(), ++rows)
        for (int i = 0; i < fields; ++i)
            chars += rs[i].text().size();
    rs.close();
    db.close();
    benchmark::DoNotOptimize(chars);
    return rows;
}

// A list window's grid bound to the query, laid out and painted once.
struct BoundList {
    ldb::DataSource source;
    FlexGrid grid{QStringLiteral("VSFlexGrid1")};
    QImage firstScreen;
    BoundList() {
        grid.resize(1280, 720);
        mShellKt::ConnectDataControl(source);
        grid.setDataSource(&source);
        source.setRecordSource(query().sql);
        source.refresh();
        query().manager.GridRefresh(query().key, grid, true, true, false);
        query().manager.GridMaskCol(query().key, grid, 3, true, true);
        grid.show();
        firstScreen = grid.grab().toImage();
    }
    ~BoundList() {
        grid.setDataSource(nullptr);
        source.close();
    }
};

void BM_ForwardOnlyRead(benchmark::State& state) {
    query();
    long rows = 0;
    for (auto _ : state)
        rows = forwardRead();
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_ForwardOnlyRead)->Unit(benchmark::kMillisecond);

void BM_BindLayOutAndPaint(benchmark::State& state) {
    query();
    int rows = 0;
    for (auto _ : state) {
        BoundList list;
        rows = list.grid.Rows() - 1;
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_BindLayOutAndPaint)->Unit(benchmark::kMillisecond);

// The figures of the same run, compared.
void BM_BindVersusRead(benchmark::State& state) {
    query();
    forwardRead();  // warm the file cache and the statement translations alike
    { BoundList warm; }
    double read = 1e300, bind = 1e300;
    long growthKb = 0;
    int rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            forwardRead();
            read = std::min(read, double(t.nsecsElapsed()) / 1e6);
        }
        for (int i = 0; i < 3; ++i) {
            const long before = residentKb();
            QElapsedTimer t;
            t.start();
            auto list = std::make_unique<BoundList>();
            bind = std::min(bind, double(t.nsecsElapsed()) / 1e6);
            growthKb = std::max(growthKb, residentKb() - before);
            rows = list->grid.Rows() - 1;
        }
    }
    state.counters["read_ms"] = read;
    state.counters["bind_ms"] = bind;
    state.counters["ratio"] = bind / read;
    state.counters["growth_MB"] = double(growthKb) / 1024.0;
    state.counters["rows"] = double(rows);
    if (rows != 50000)
        state.SkipWithError("the list does not hold the 50,000 properties");
    else if (bind > 1.5 * read)
        state.SkipWithError("binding takes more than 1.5 times the forward-only read");
    else if (growthKb >= 100 * 1024)
        state.SkipWithError("the bound list grows the process by 100 MB or more");
}
BENCHMARK(BM_BindVersusRead)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
