// The table-format list of 5,000 properties (six print items, every cell through the
// item rules, page headers on about 120 pages), built with a work table of the 5,000
// keys (TEMP, indexed on its key as a print run makes it) against the same list with
// no work table, in the same run (at most 1.3x).
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "core/config/ConfigSetting.h"
#include "core/schema/SystemSchema.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/print/PrintJob.h"
#include "print/report/fEstRept.h"

#include "support/BenchFolder.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kRows = 5000;
const QString kWorkTable = QStringLiteral("tmpdbwk_bench10:00:00");

struct Folder {
    QTemporaryDir dir;
    ldb::Database db;
    Folder() {
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        BenchSupport::openUserFolder(dir.path(), db);
        ldb::TableDef keys = *ldb::SchemaRegistry::instance().definition(ldb::SchemaRegistry::Temp,
                                                                         QStringLiteral("tmpdbwk_"));
        keys.name = kWorkTable;
        keys.indexes << ldb::IndexDef{QStringLiteral("物件ID"), {QStringLiteral("物件ID")}, false, false};
        db.createTempTable(keys);
        for (int no = 1; no <= kRows; ++no) {
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件名,種別,物件分類,賃料,住所1,住所2,面積㎡,階) "
                                      "VALUES (?,?,0,0,?,?,?,?,?)"),
                       {no, QStringLiteral("物件名%1号棟").arg(no), 50000 + no * 7,
                        QStringLiteral("新宿区西新宿%1").arg(no % 9 + 1), QStringLiteral("%1-%2").arg(no % 30).arg(no % 7),
                        20.5 + no % 40, no % 12 - 1});
            db.execute(QStringLiteral("INSERT INTO ") + ldb::sqltext::bracketName(kWorkTable)
                           + QStringLiteral(" (物件ID,顧客ID,業者ID) VALUES (?,0,0)"),
                       {no});
        }
    }
};

void build(Folder& f, const QString& table) {
    ldb::Recordset rs = f.db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号"),
                                           ldb::RecordsetKind::Snapshot);
    fEstRept w;
    w.TableName = table;
    w.RecordCnt = kRows;
    w.DataReport_Open(f.db, rs, false, 20, 0, QStringLiteral("C"), QString(), false);
    rs.close();
}

void BM_TableReportWithWorkTable(benchmark::State& state) {
    static Folder f;
    ListPrintItems = {{QStringLiteral("通し番号"), QStringLiteral("No"), QStringLiteral("10"), QStringLiteral("右寄せ")},
                      {QStringLiteral("物件番号"), QStringLiteral("物件番号"), QStringLiteral("20"), QStringLiteral("左寄せ")},
                      {QStringLiteral("物件名"), QStringLiteral("物件名"), QStringLiteral("60"), QStringLiteral("左寄せ")},
                      {QStringLiteral("住所"), QStringLiteral("住所"), QStringLiteral("70"), QStringLiteral("左寄せ")},
                      {QStringLiteral("面積(坪)"), QStringLiteral("坪"), QStringLiteral("20"), QStringLiteral("右寄せ")},
                      {QStringLiteral("賃料"), QStringLiteral("賃料"), QStringLiteral("30"), QStringLiteral("右寄せ")}};
    ReportTitle = QStringLiteral("物件一覧（居住用）");
    int pages = 0;
    PrintJob::setHandler([&](const PageDocument& doc, QString*) {
        pages = doc.pageCount();
        return PrintJob::Result::Printed;
    });
    MsgBox::setHandler([](const MsgBox::Request& r) {
        std::fprintf(stderr, "%s\n", qPrintable(r.prompt));
        std::abort();
        return 0;
    });
    for (auto _ : state) {
        const auto best = BenchSupport::bestOfInterleavedNs(3, [&] { build(f, kWorkTable); }, [&] { build(f, QString()); });
        state.counters["with_table_ms"] = double(best.first) / 1e6;
        state.counters["without_ms"] = double(best.second) / 1e6;
        state.counters["ratio"] = double(best.first) / double(best.second);
        state.counters["pages"] = pages;
    }
    PrintJob::setHandler({});
    MsgBox::setHandler({});
}

} // namespace

BENCHMARK(BM_TableReportWithWorkTable)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
