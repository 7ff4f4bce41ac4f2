// The FAX sheet of 200 properties on the shipped template (listing-side agent sheet):
// the whole run (200 property look-ups, rows copied and written, the pages drawn into
// the page document) and the sheet part alone (the same values written and drawn),
// each against 200 plain table rows of the same texts drawn into a page document, in
// the same run (at most 3x, and the run under 1 s).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include "agent/cFAX.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"
#include "platform/print/XlsTemplateReport.h"
#include "property/search/cSQLUtilities.h"
#include "ui/grid/FlexGrid.h"

#include "support/BenchFolder.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"
#include "platform/os/AppEnv.h"

namespace {

// Three ways of putting 200 property rows on pages are timed. run() takes them from the database
// through cFAX into a preview, sheetOnly() fills the template directly, and plainTable() draws a
// simple table as the yardstick. Folder prepares the database, the template copy and the grid
// once. The timed functions return nothing, so they leave runTexts and sheetPages behind for the
// counters, which show the last call's values. The ratios are only reported; no limit is enforced
// here.
constexpr int kRows = 200;
// Each name serves twice: with ** in front it is a marker looked up in the template, and with a
// row number behind it is a cell text.
const QStringList kItems = {u"物件番号"_qs, u"物件名"_qs, u"住所1"_qs, u"沿線"_qs, u"駅名"_qs,
                            u"徒歩"_qs,     u"間取"_qs,   u"賃料"_qs,  u"共益費_管理費"_qs, u"物件状況"_qs};

// The database stays open and the grid stays alive as members, because run() hands pointers to
// both to cFAX.
struct Folder : BenchSupport::DataFolder {
    ldb::Database db;
    FlexGrid grid{QStringLiteral("VSFlexGrid2")};
    Folder() {
        mShellKt::OpenMainDatabase(db);
        // QFile::copy neither creates folders nor overwrites an existing file, so the target
        // folder must exist first.
        QDir().mkpath(AppEnv::appPath(QStringLiteral("Temp")));
        QFile::copy(AppEnv::sharePath(QStringLiteral("Temp/Fax_Template.xlsx")),
                    AppEnv::appPath(QStringLiteral("Temp\\Fax_Template.xlsx")));
        grid.setCols(4);
        // Row 0 is left for the heading, so property number no sits in grid row no.
        grid.setRows(kRows + 1);
        grid.setColKey(1, QStringLiteral("選択"));
        grid.setColKey(2, QStringLiteral("物件番号"));
        grid.setColKey(3, QStringLiteral("物件分類"));
        for (int no = 1; no <= kRows; ++no) {
            // Property 9, for example, gets rent 50000 + 63 = 50063, an address ending in 1 and a
            // walk of 10 minutes.
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件名,種別,物件分類,賃料,共益費_管理費,住所1,沿線,駅名,徒歩,間取) "
                                      "VALUES (?,?,0,0,?,3000,?,'中央線','新宿',?,'1LDK')"),
                       {no, QStringLiteral("物件名%1号棟").arg(no), 50000 + no * 7, QStringLiteral("新宿区西新宿%1").arg(no % 9 + 1),
                        no % 15 + 1});
            grid.setTextMatrix(no, 1, QStringLiteral("True"));
            grid.setTextMatrix(no, 2, QString::number(no));
            grid.setTextMatrix(no, 3, QStringLiteral("通常"));
        }
    }
};

int runTexts = 0;

// Counts the drawn texts that begin with 物件名 and deletes each preview, so windows do not pile up
// over the rounds. A heading with that beginning counts too. The widget list is returned by value,
// so deleting inside the loop does not disturb it.
void closePreviews() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"XlsReportPreview") {
            runTexts = 0;
            if (const PageDocument* doc = w->findChild<PrintPreview*>()->document())
                for (int p = 0; p < doc->pageCount(); ++p)
                    for (const PageDocument::Op& op : doc->pageOps(p))
                        runTexts += op.kind == PageDocument::Op::Text && op.text.startsWith(u"物件名") ? 1 : 0;
            delete w;
        }
}

void run(Folder& f) {
    cFAX fax;
    fax.SourceDatabase = &f.db;
    fax.SourceFlexGrid = &f.grid;
    fax.FileName = cFAX::FindTemplate(QStringLiteral("Fax_Template.xls"));
    fax.ViewCaption = QStringLiteral("業者マスタ");
    fax.ViewWidth = 800;
    fax.ViewHeight = 600;
    fax.OperationMode = 0;
    fax.SheetName = QStringLiteral("元付業者向け");
    fax.ToAddress = QStringLiteral("山田不動産　御中");
    fax.Requirement = QStringLiteral("物件確認のお願い");
    fax.SQLString = cSQLUtilities().GetQueryCollection(QStringLiteral("lst0"));
    fax.Edition_Symbol = QStringLiteral("C");
    fax.LineFeedCode = QStringLiteral("\r\n");
    fax.CreateXlsReport();
    // Counting and deleting the preview is inside the timed call, so run_ms includes it.
    closePreviews();
}

// Item 0 of row 1 becomes 物件番号1. Both the sheet and the plain table take their texts from here, so
// they draw equal strings.
QString cellText(int no, int k) {
    return kItems[k] + QString::number(no);
}

int sheetPages = 0;

void sheetOnly() {
    XlsTemplateReport report;
    report.setTemplateFile(AppEnv::appPath(QStringLiteral("Temp\\Fax_Template.xlsx")));
    report.startReport();
    report.startPage(QStringLiteral("元付業者向け"));
    int col = 0, dataRow = 0;
    report.findMarker(QStringLiteral("**物件番号"), col, dataRow);
    for (int i = 0; i < kRows; ++i) {
        // The first property uses the template's own row; the others get a copy of it below, the
        // last one at dataRow + 199.
        if (i > 0)
            report.copyRow(dataRow, dataRow + i);
        for (int k = 0; k < kItems.size(); ++k) {
            int c = 0, r = 0;
            // Only the column of the marker is used, since the row is dataRow + i. An item without
            // a marker is left out of the sheet, though the plain table still draws it.
            if (!report.findMarker(QStringLiteral("**") + kItems[k], c, r))
                continue;
            report.setRowHeight(dataRow + i, 18);
            report.setCellValue(c, dataRow + i, cellText(i + 1, k));
        }
    }
    report.endPage();
    PageDocument doc;
    // Rendering comes after endPage, when all rows are filled, and is part of the sheet's time.
    report.render(doc);
    sheetPages = doc.pageCount();
}

void plainTable() {
    PageDocument doc;
    doc.setOrientation(QPageLayout::Landscape);
    doc.startDoc();
    QStringList format;
    for (int k = 0; k < kItems.size(); ++k)
        format << QStringLiteral("<1400");
    QStringList rows;
    for (int i = 0; i < kRows; ++i) {
        QStringList cells;
        for (int k = 0; k < kItems.size(); ++k)
            cells << cellText(i + 1, k);
        rows << cells.join(u'|');
    }
    doc.startTable();
    // Cells are joined with | and rows with ; so the texts must contain neither. The format has
    // one entry per item, and no heading is given.
    doc.addTable(format.join(u'|'), QString(), rows.join(u';'));
    doc.endTable();
    doc.endDoc();
}

void BM_FaxSheet200(benchmark::State& state) {
    // Static, so the inserts and the template copy are done once, before the first timed call.
    static Folder f;
    for (auto _ : state) {
        // The pair holds the best time of the first function, then of the second, in nanoseconds.
        // Taking turns lets a slow spell of the machine touch both sides.
        const auto whole = BenchSupport::bestOfInterleavedNs(3, [&] { run(f); }, [&] { plainTable(); });
        const auto sheet = BenchSupport::bestOfInterleavedNs(3, [&] { sheetOnly(); }, [&] { plainTable(); });
        state.counters["run_ms"] = double(whole.first) / 1e6;
        state.counters["sheet_ms"] = double(sheet.first) / 1e6;
        state.counters["plain_ms"] = double(std::min(whole.second, sheet.second)) / 1e6;
        // The plain table is measured in both pairs and the smaller time divides both ratios: with
        // 250 and 240 ms, a run of 600 ms gives 2.5.
        state.counters["sheet_ratio"] = double(sheet.first) / double(std::min(whole.second, sheet.second));
        state.counters["run_ratio"] = double(whole.first) / double(std::min(whole.second, sheet.second));
        state.counters["pages"] = sheetPages;
        state.counters["run_rows"] = runTexts;
    }
}

} // namespace

BENCHMARK(BM_FaxSheet200)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
