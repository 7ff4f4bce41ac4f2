// One per-tsubo sheet (a business property with every item, the fixed company band)
// composed on a page document and rendered to a preview image at 96 dpi, against the
// same texts, lines, circles and rectangles drawn straight with QPainter on a QImage
// of the same size. The ratio of the two is printed at the end.
#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "core/config/ConfigSetting.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "image/cDrawItem.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "sheet/cDrawDocCE.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"

namespace {

// Times composing a sheet through cDrawDocCE onto a PageDocument and rendering it, against
// replaying the same drawing operations with a bare QPainter. A shared Fixture supplies one
// property row from a temporary database, and composeSheet fills the document for both sides.
// DirectDrawing composes once beforehand and keeps the operations in pixels, so its draw()
// measures painting alone. After the registered benchmarks, main measures both sides again for the
// printed ratio.
constexpr double kDpi = 96;

class View : public QWidget, public IDrawDocOwner {
public:
    // Keeps a reference only, so the document must outlive the view; the functions below declare
    // the document first.
    explicit View(PageDocument& doc) : m_doc(doc) {}
    void ResetPrinterMargin() override {
        m_doc.setMarginLeft(QStringLiteral("5mm"));
        m_doc.setMarginRight(QStringLiteral("5mm"));
        m_doc.setMarginTop(QStringLiteral("7.5mm"));
        m_doc.setMarginBottom(QStringLiteral("7.5mm"));
        m_doc.setPenWidth(1);
    }
    // The sheet's calls back to its owner for pictures and placed text do nothing here, so such
    // items are neither drawn nor timed.
    void DrawImageStdLocate(float&, float&, const QString&, float, float, float, float, bool) override {}
    void DrawImageStdNothing(float&, float&, float, float, float, float) override {}
    void DrawTextStdLocate(float&, float&, cDrawItem&, bool) override {}

private:
    PageDocument& m_doc;
};

// Members are destroyed in reverse order: the recordset, then the database, then the temporary
// folder that holds its files.
struct Fixture {
    QTemporaryDir dir;
    ldb::Database db;
    ldb::Recordset rs;
    Fixture() {
        // The folder is set and the tables registered before the databases are prepared, so they
        // are created in the temporary folder with the registered schema.
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset w = db.openRecordset(QStringLiteral("T_取扱物件"));
        w.addNew();
        const QVariantMap row = {
            {u"物件番号"_qs, 1},       {u"種別"_qs, 1},          {u"沿線"_qs, u"山手線"_qs},
            {u"駅名"_qs, u"渋谷"_qs},  {u"バス"_qs, 5},          {u"徒歩"_qs, 3},
            {u"階建"_qs, 5},           {u"階"_qs, 2},            {u"階迄"_qs, 3},
            {u"面積㎡"_qs, 33},        {u"賃料"_qs, 100000},     {u"坪賃料"_qs, 3000},
            {u"共益費_管理費"_qs, 10000}, {u"敷金"_qs, 2},        {u"敷金単位"_qs, u"ヶ月"_qs},
            {u"礼金"_qs, 1},           {u"礼金単位"_qs, u"ヶ月"_qs}, {u"保証金"_qs, 100000},
            {u"保証金単位"_qs, u"円"_qs}, {u"敷引_償却"_qs, 1},   {u"敷引_償却単位"_qs, u"ヶ月"_qs},
            {u"取引態様"_qs, u"仲介"_qs},
        };
        w[u"物件番号"] = 1;
        for (auto it = row.begin(); it != row.end(); ++it)
            w[it.key()] = it.value();
        w.update();
        w.close();
        // Opened after update() has stored the row, and left open because each composition reads
        // from this one recordset.
        rs = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=1"), ldb::RecordsetKind::Snapshot);
    }
};

Fixture& fixture() {
    // Built on the first call. The benchmarks call it before their loops, which keeps the database
    // setup out of the timings.
    static Fixture f;
    return f;
}

// Composes the sheet as the view does.
void composeSheet(PageDocument& doc, View& view, cDrawDocCE& sheet) {
    doc.setOrientation(QPageLayout::Landscape);
    view.ResetPrinterMargin();
    doc.startDoc();
    // Read only after the orientation and margins are set, since the sheet is placed from the
    // right and top margins.
    const float right = static_cast<float>(doc.pageWidth() - doc.marginRight());
    const float top = static_cast<float>(doc.marginTop());
    sheet.setSourceRecordset(fixture().rs);
    // 56.7 is about 1440 / 25.4, the page units in a millimetre. The left edge lies 92.5 mm inside
    // the right margin, or 5244.75 units; top and bottom are 120 mm apart, or 6804 units.
    sheet.setLeft(right - 92.5f * 56.7f);
    sheet.setTop(top + 32.5f * 56.7f);
    sheet.setBottom(top + 152.5f * 56.7f);
    sheet.setCompanyName(u"東京不動産株式会社"_qs);
    sheet.setAddress(u"東京都千代田区丸の内1-1-1"_qs);
    sheet.setTEL(u"03-1111-2222"_qs);
    sheet.setFAX(u"03-1111-3333"_qs);
    sheet.setURL(u"http://example.jp/"_qs);
    sheet.setEmail(u"info@example.jp"_qs);
    sheet.setFeeText2(u"管理費"_qs);
    sheet.DrawContents();
    sheet.DrawContentsNumber();
    sheet.DrawCompany();
    view.ResetPrinterMargin();
    doc.endDoc();
}

// Creates document, view and sheet anew on each call, so their construction is part of the
// measured time. The sheet points to the other two and is declared last, so it goes first.
QImage composeAndPreview() {
    PageDocument doc;
    View view(doc);
    cDrawDocCE sheet;
    sheet.setSourceForm(&view);
    sheet.setSourceVSPrinter(&doc);
    composeSheet(doc, view, sheet);
    return doc.renderImage(0, kDpi);
}

// The same page drawn straight: every text, circle and rectangle in pixels.
class DirectDrawing {
public:
    DirectDrawing() {
        PageDocument doc;
        View view(doc);
        cDrawDocCE sheet;
        sheet.setSourceForm(&view);
        sheet.setSourceVSPrinter(&doc);
        composeSheet(doc, view, sheet);
        // Page units to pixels: 96 / 1440 is 1/15, so 1500 units become 100 pixels.
        const double s = kDpi / 1440.0;
        for (const PageDocument::Op& op : doc.pageOps(0)) {
            QFont f = op.font.font();
            // A point is 20 page units: size 10 gives 200 units, 13.33 pixels, rounded to 13. Qt
            // does not accept a pixel size of 0, hence the lower bound of 1.
            f.setPixelSize(std::max(1, qRound(op.font.size * 20 * s)));
            m_items.push_back({op.kind, QRectF(op.rect.x() * s, op.rect.y() * s, op.rect.width() * s,
                                               op.rect.height() * s),
                               op.text, f, op.textColor});
        }
        // Taken from a real rendering, so both sides fill images of equal size.
        m_size = doc.renderImage(0, kDpi).size();
    }
    QImage draw() const {
        QImage image(m_size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Replays the operations in recorded order, so later ones cover earlier ones as on the
        // page. A kind without a branch here draws nothing.
        for (const Item& it : m_items) {
            if (it.kind == PageDocument::Op::Text) {
                p.setPen(it.color);
                p.setFont(it.font);
                p.drawText(it.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, it.text);
            } else if (it.kind == PageDocument::Op::Ellipse) {
                p.setPen(QPen(Qt::black, 2));
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(it.rect);
            } else if (it.kind == PageDocument::Op::Rectangle || it.kind == PageDocument::Op::Line) {
                p.setPen(Qt::black);
                p.drawRect(it.rect);
            }
        }
        // The painter must let go of the image before it is handed to the caller.
        p.end();
        return image;
    }

private:
    struct Item {
        int kind;
        QRectF rect;
        QString text;
        QFont font;
        QColor color;
    };
    std::vector<Item> m_items;
    QSize m_size;
};

void BM_SheetComposeAndPreview(benchmark::State& state) {
    fixture();
    for (auto _ : state) {
        QImage image = composeAndPreview();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_SheetDirectQPainter(benchmark::State& state) {
    fixture();
    const DirectDrawing direct;
    for (auto _ : state) {
        QImage image = direct.draw();
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_SheetComposeAndPreview)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SheetDirectQPainter)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char** argv) {
    // Measured after the benchmarks, while the application still stands.
    return BenchSupport::runWithApplication(argc, argv, [] {
        // The ratio, both measured in this run.
        fixture();
        // Constructed outside the timed calls, as its constructor composes a whole sheet and
        // renders it.
        const DirectDrawing direct;
        const double sheet = BenchSupport::millisecondsEach([] { composeAndPreview(); }, 100);
        const double straight = BenchSupport::millisecondsEach([&] { direct.draw(); }, 100);
        // The limit is only part of the printed text and sets no error. For example, 2.4 ms
        // against 1.0 ms prints a ratio of 2.40.
        std::printf("compose + preview %.3f ms, straight QPainter %.3f ms, ratio %.2f (limit 3)\n", sheet, straight,
                    sheet / straight);
    });
}
