// The print preview of the customer matching list with 2,000 ticked customers (the
// default print columns, one page document of the rows, headers and footers) against
// laying the same cells out as plain texts on a page document, in the same run.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <cstdio>

#include "matching/list/fCustLstView.h"
#include "platform/print/PageDocument.h"
#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kCustomers = 2000;

const char16_t* const kKeys[] = {u"選択", u"顧客番号", u"顧客コード", u"氏名", u"氏名フリガナ", u"会社_学校名",
                                  u"部署名", u"担当者", u"ランク", u"第1希望", u"第2希望", u"第3希望", u"第4希望",
                                  u"第5希望", u"第6希望", u"第7希望", u"第8希望", u"第9希望", u"第10希望",
                                  u"成約済未送信", u"部屋止未送信", u"商談中未送信", u"賃料変更未送信",
                                  u"最終メール送信日", u"最終帯送信日", u"最終図面送信日", u"最終原紙送信日",
                                  u"最終間取送信日", u"最終写真送信日", u"最終地図送信日", u"最終FAX送信日"};

void fill(FlexGrid& g) {
    const int cols = int(std::size(kKeys)) + 1;
    g.setCols(cols);
    g.setFixedRows(2);
    for (int c = 1; c < cols; ++c)
        g.setColKey(c, QString::fromUtf16(kKeys[c - 1]));
    g.setRows(2 + kCustomers);
    g.setTextMatrix(1, 2, QStringLiteral("合計"));
    for (int r = 2; r < g.Rows(); ++r) {
        QStringList cells(cols);
        cells[2] = QString::number(r - 1);
        cells[4] = QStringLiteral("顧客%1").arg(r - 1);
        cells[8] = QStringLiteral("山田");
        cells[9] = QStringLiteral("A");
        for (int c = 10; c <= 23; ++c)
            cells[c] = (r + c) % 4 ? QStringLiteral("%1件").arg((r + c) % 13) : QString();
        for (int c = 24; c < cols; ++c)
            cells[c] = QStringLiteral("2024/05/%1").arg(1 + r % 28, 2, 10, QLatin1Char('0'));
        g.setRowTexts(r, {cells});
        g.setCellChecked(r, 1, FlexGrid::Checked);
    }
}

// The same cells as plain texts: one text per printed cell, a new page when full.
int plainTexts(const fCustLstView& view, const FlexGrid& g) {
    PageDocument doc;
    doc.setPaperSize(QPageSize::A4);
    doc.setOrientation(QPageLayout::Landscape);
    doc.setFontSize(8);
    doc.startDoc();
    double y = 30 * PrintUnits::kTwipsPerMm;
    for (int r = 1; r < g.Rows(); ++r) {
        double x = 5 * PrintUnits::kTwipsPerMm;
        for (const auto& item : view.printColumns()) {
            if (!item->Visible())
                continue;
            doc.setCurrentX(x);
            doc.setCurrentY(y);
            doc.printText(g.TextMatrix(r, g.ColIndex(item->Tag())));
            x += item->Value().toDouble() * PrintUnits::kTwipsPerMm;
        }
        y += doc.textHeight(QStringLiteral("顧")) + 60;
        if (y > doc.pageHeight() - 10 * PrintUnits::kTwipsPerMm) {
            doc.newPage();
            y = 30 * PrintUnits::kTwipsPerMm;
        }
    }
    doc.endDoc();
    return doc.pageCount();
}

void BM_PreviewAgainstPlainTexts(benchmark::State& state) {
    static BenchSupport::DataFolder folder;
    FlexGrid list(QStringLiteral("VsList"));
    fill(list);
    for (auto _ : state) {
        fCustLstView view;
        view.SetVsFlex(&list);
        QElapsedTimer preview;
        preview.start();
        view.Prepare();
        const double previewMs = double(preview.nsecsElapsed()) / 1e6;
        QElapsedTimer plain;
        plain.start();
        const int plainPages = plainTexts(view, list);
        const double plainMs = double(plain.nsecsElapsed()) / 1e6;
        state.counters["preview_ms"] = previewMs;
        state.counters["plain_ms"] = plainMs;
        state.counters["ratio"] = previewMs / plainMs;
        state.counters["pages"] = view.document().pageCount();
        state.counters["plain_pages"] = plainPages;
    }
}
BENCHMARK(BM_PreviewAgainstPlainTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    return BenchSupport::runWithApplication(argc, argv);
}
