// A 5,000-row, 12-column report list composed on the page document (landscape A4, a
// table of 6.5 mm rows with every cell's lines, broken over pages at the bottom margin)
// and exported as PDF, against the same texts and rules drawn straight with QPainter
// into a QPdfWriter, in the same run (at most 3x).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "core/os/mWin32Api.h"
#include "platform/print/PageDocument.h"

#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"

namespace {

// Produces the same table twice, once through PageDocument and once with bare QPainter calls, and
// reports the best time of each with their ratio. Both take their texts from cellText and share
// font, pen width, column widths, row height and margins, so a layout change on one side has to be
// repeated on the other. Page breaks are PageDocument's own work in the first and are worked out
// by hand in the second.
constexpr int kRows = 5000, kCols = 12;
constexpr double kMm = PrintUnits::kTwipsPerMm;
const QString kFont = QStringLiteral("ＭＳ Ｐゴシック");

// The column counts from 0 and the four kinds of text repeat three times over the twelve columns.
// Row 3 gives 100003, 物件名3号棟, 50021円 and 東京都新宿区西新宿4丁目.
QString cellText(int r, int c) {
    switch (c % 4) {
    case 0: return QString::number(100000 + r);
    case 1: return QStringLiteral("物件名%1号棟").arg(r);
    case 2: return QString::number(50000 + r * 7) + QStringLiteral("円");
    default: return QStringLiteral("東京都新宿区西新宿%1丁目").arg(r % 9 + 1);
    }
}

void buildAndExport(const QString& path) {
    PageDocument doc;
    doc.setOrientation(QPageLayout::Landscape);
    doc.setMarginTop(QStringLiteral("12.5mm"));
    doc.setMarginBottom(QStringLiteral("5mm"));
    doc.setMarginLeft(QStringLiteral("7.5mm"));
    doc.setMarginRight(QStringLiteral("7.5mm"));
    doc.setPenWidth(20);
    doc.setFontName(kFont);
    doc.setFontSize(9);
    doc.setBuilding(true);
    doc.startDoc();
    doc.startTable();
    doc.setTableCell(PageDocument::TcRows, kRows);
    doc.setTableCell(PageDocument::TcCols, kCols);
    // Row 0 addresses the column as a whole. Eleven columns of 21 mm and one of 46 mm make 277 mm,
    // which fits the 282 mm between the side margins.
    for (int c = 1; c <= kCols; ++c)
        doc.setTableCell(PageDocument::TcColWidth, c == kCols ? QStringLiteral("46mm") : QStringLiteral("21mm"), 0, c);
    doc.setTableCell(PageDocument::TcRowHeight, QStringLiteral("6.5mm"), 0);
    // Table cells count from 1 but cellText's columns from 0, hence c - 1.
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c)
            doc.setTableCell(PageDocument::TcText, cellText(r, c - 1), r, c);
    doc.endTable();
    doc.endDoc();
    doc.setBuilding(false);
    // A time without a written PDF would mean nothing, so the program stops.
    if (!doc.savePdf(path))
        std::abort();
}

void drawDirectly(const QString& path) {
    QPdfWriter writer(path);
    // At this resolution one painter unit is one twip, so the kMm lengths can be used directly.
    writer.setResolution(static_cast<int>(PrintUnits::kTwipsPerInch));
    // The writer's margins are zero because the coordinates below already contain them.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    QPainter p(&writer);
    PageDocument::FontSpec spec;
    spec.name = kFont;
    spec.size = 9;
    p.setFont(spec.font());
    QPen pen(Qt::black);
    pen.setWidthF(20);
    p.setPen(pen);
    // Between 12.5 mm and 205 mm there is room for 29 rows of 6.5 mm, so 5,000 rows take 173
    // pages.
    const double top = 12.5 * kMm, bottom = (210 - 5) * kMm, rowH = 6.5 * kMm, pad = 0.5 * kMm;
    double y = top;
    for (int r = 1; r <= kRows; ++r) {
        // Tested before a row is drawn, so a new page starts only when a row is left to go on it.
        if (y + rowH > bottom) {
            writer.newPage();
            y = top;
        }
        double x = 7.5 * kMm;
        for (int c = 0; c < kCols; ++c) {
            const double w = (c == kCols - 1 ? 46 : 21) * kMm;
            const QRectF cell(x, y, w, rowH);
            p.drawRect(cell);
            p.drawText(cell.adjusted(pad, 0, -pad, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, cellText(r, c));
            x += w;
        }
        y += rowH;
    }
    p.end();
}

void BM_ReportListAgainstPainter(benchmark::State& state) {
    // Comes before the first use of kFont, so that both sides resolve the name in the same way.
    mWin32Api::InstallFontAliases();
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("doc.pdf")), b = dir.filePath(QStringLiteral("painter.pdf"));
    for (auto _ : state) {
        // Three alternating turns, each overwriting its own PDF in the temporary folder.
        const auto best = BenchSupport::bestOfInterleavedNs(3, [&] { buildAndExport(a); }, [&] { drawDirectly(b); });
        state.counters["document_ms"] = double(best.first) / 1e6;
        state.counters["painter_ms"] = double(best.second) / 1e6;
        state.counters["ratio"] = double(best.first) / double(best.second);
    }
}

} // namespace

BENCHMARK(BM_ReportListAgainstPainter)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
