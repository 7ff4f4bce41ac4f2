// One full sheet (a residential property under a pattern of big and small items, the
// railway rows, the number line and the fee variant of the company band) composed on a
// page document and rendered to a preview image at 96 dpi, against the same texts,
// lines and rectangles drawn straight with QPainter on a QImage of the same size. The
// ratio of the two is printed at the end.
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
#include "sheet/cDrawDocCS.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr double kDpi = 96;

// The owner the sheet calls back while drawing. Only the margin reset does anything; the image and
// text callbacks are empty, so what the sheet delegates to them adds nothing to the page.
class View : public QWidget, public IDrawDocOwner {
public:
    explicit View(PageDocument& doc) : m_doc(doc) {}
    void ResetPrinterMargin() override {
        m_doc.setMarginLeft(QStringLiteral("5mm"));
        m_doc.setMarginRight(QStringLiteral("5mm"));
        m_doc.setMarginTop(QStringLiteral("7.5mm"));
        m_doc.setMarginBottom(QStringLiteral("7.5mm"));
        m_doc.setPenWidth(1);
    }
    void DrawImageStdLocate(float&, float&, const QString&, float, float, float, float, bool) override {}
    void DrawImageStdNothing(float&, float&, float, float, float, float) override {}
    void DrawTextStdLocate(float&, float&, cDrawItem&, bool) override {}

private:
    // Only a reference is kept, so the document must outlive the view. The callers declare the
    // document first for that reason.
    PageDocument& m_doc;
};

struct Fixture {
    QTemporaryDir dir;
    ldb::Database db;
    // Declared after db, so the recordset is destroyed before the database it reads from.
    ldb::Recordset rs;
    Fixture() {
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset w = db.openRecordset(QStringLiteral("T_取扱物件"));
        w.addNew();
        const QVariantMap row = {
            {u"物件番号"_qs, 1},       {u"種別"_qs, 0},          {u"物件名"_qs, u"ハイツ青葉"_qs},
            {u"号室"_qs, u"203"_qs},   {u"住所1"_qs, u"新宿区青葉1丁目2"_qs}, {u"住所2"_qs, u"3"_qs},
            {u"沿線"_qs, u"山手線"_qs}, {u"駅名"_qs, u"渋谷"_qs},  {u"バス"_qs, 5},
            {u"徒歩"_qs, 3},           {u"階建"_qs, 5},          {u"階"_qs, 2},
            {u"向き"_qs, u"南"_qs},    {u"建物構造"_qs, u"RC造"_qs}, {u"和暦築年月"_qs, u"H10/05"_qs},
            {u"面積㎡"_qs, 33},        {u"賃料"_qs, 85000},      {u"間取"_qs, u"LDK"_qs},
            {u"部屋数"_qs, 2},         {u"共益費_管理費"_qs, 5000}, {u"敷金"_qs, 2},
            {u"敷金単位"_qs, u"ヶ月"_qs}, {u"礼金"_qs, 1},        {u"礼金単位"_qs, u"ヶ月"_qs},
            {u"契約期間"_qs, u"2年"_qs}, {u"更新"_qs, u"可"_qs},   {u"特色"_qs, u"駅近、南向き、バス・トイレ別"_qs},
            {u"取引態様"_qs, u"仲介"_qs}, {u"仲介手数料"_qs, 1},   {u"仲介手数料単位"_qs, u"ヶ月"_qs},
        };
        w[u"物件番号"] = 1;
        for (auto it = row.begin(); it != row.end(); ++it)
            w[it.key()] = it.value();
        w.update();
        w.close();
        // Opened only after the row has been saved and the writing recordset closed. It stays open
        // for the life of the fixture, and each composed sheet reads from it.
        rs = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=1"), ldb::RecordsetKind::Snapshot);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Composes the sheet as the view does.
void composeSheet(PageDocument& doc, View& view, cDrawDocCS& sheet) {
    doc.setOrientation(QPageLayout::Landscape);
    view.ResetPrinterMargin();
    doc.startDoc();
    // Page units are 1/1440 inch, as the scale in DirectDrawing shows, so 56.7 of them make a
    // millimetre. The sheet starts 2.5 mm, or 141.75 units, inside the top and left margins.
    const float top = static_cast<float>(doc.marginTop()) + 2.5f * 56.7f;
    const float left = static_cast<float>(doc.marginLeft()) + 2.5f * 56.7f;
    sheet.setSourceRecordset(fixture().rs);
    sheet.setLeft(left);
    // The right edge and the width both come from 196 mm, and the bottom and the height from 155
    // mm. Each pair is passed separately, so change both together.
    sheet.setRight(left + 196 * 56.7f);
    sheet.setTop(top);
    sheet.setBottom(top + 155 * 56.7f);
    sheet.setWidth(196 * 56.7f);
    sheet.setHeight(155 * 56.7f);
    sheet.setOptions(1 + 2 + 4);
    sheet.setExtend(2 + 4 + 8 + 16);
    sheet.setToksyokSign(u"■"_qs);
    sheet.setTokusyokuAlign(6);
    sheet.setShareItems(1);
    sheet.setTrainName(u"沿線"_qs);
    sheet.setStationName(u"駅"_qs);
    sheet.setDeadlineDate(u"2026/12/31"_qs);
    sheet.setBigContents({u"賃料(万円)"_qs, u"間取(面積㎡)"_qs});
    const QStringList items{u"所在地"_qs, u"沿線･駅名"_qs, u"階建/階/向き/建物構造/和暦築年月"_qs, u"間取"_qs,
                            u"敷金/礼金/保証金/敷引"_qs, u"管理費"_qs, u"契約期間(更新/更新料)"_qs, u"特色"_qs};
    sheet.setSmallContents(items);
    // The same list serves as the items and as their displayed names, so the two match entry by
    // entry.
    sheet.setSmallContentsDisp(items);
    sheet.setCompanyName(u"東京不動産株式会社"_qs);
    sheet.setAddress(u"東京都千代田区丸の内1-1-1"_qs);
    sheet.setTEL(u"03-1111-2222"_qs);
    sheet.setFAX(u"03-1111-3333"_qs);
    sheet.setURL(u"http://example.jp/"_qs);
    sheet.setEmail(u"info@example.jp"_qs);
    sheet.setFeeText2(u"管理費"_qs);
    sheet.DrawContents();
    sheet.DrawContentsNumber();
    // The left edge is set again so that the company band starts at the sheet's own edge, whatever
    // the two drawing calls before it did to that value.
    sheet.setLeft(left);
    sheet.DrawCompany();
    view.ResetPrinterMargin();
    doc.endDoc();
}

QImage composeAndPreview() {
    // Document, view and sheet are new on each call, so no state carries over between runs and
    // their construction is part of the measured time.
    PageDocument doc;
    View view(doc);
    cDrawDocCS sheet;
    sheet.setSourceForm(&view);
    sheet.setSourceVSPrinter(&doc);
    composeSheet(doc, view, sheet);
    return doc.renderImage(0, kDpi);
}

// The same page drawn straight: every text, line and rectangle in pixels.
class DirectDrawing {
public:
    // Composes the sheet once in the normal way and turns the resulting display list into pixel
    // items. The items are copies, so the document can go when the constructor ends.
    DirectDrawing() {
        PageDocument doc;
        View view(doc);
        cDrawDocCS sheet;
        sheet.setSourceForm(&view);
        sheet.setSourceVSPrinter(&doc);
        composeSheet(doc, view, sheet);
        // 96 / 1440 is 1/15, so a position of 1500 page units becomes pixel 100.
        const double s = kDpi / 1440.0;
        for (const PageDocument::Op& op : doc.pageOps(0)) {
            QFont f = op.font.font();
            // A point is 20 page units: a 9-point font is 180 units and becomes 12 pixels. The
            // lower bound of 1 is there because QFont refuses a pixel size of zero.
            f.setPixelSize(std::max(1, qRound(op.font.size * 20 * s)));
            // The values must follow the order of the fields in Item, since they are filled by
            // position. A brush that is not solid becomes an empty QBrush, which leaves the shape
            // unfilled.
            m_items.push_back({op.kind, QRectF(op.rect.x() * s, op.rect.y() * s, op.rect.width() * s,
                                               op.rect.height() * s),
                               op.text, f, op.textColor, QLineF(op.line.p1() * s, op.line.p2() * s),
                               op.brushStyle == PageDocument::BrushSolid ? QBrush(op.brushColor) : QBrush(),
                               op.corner * s});
        }
        // Taking the size from a real rendering makes both sides of the comparison fill the same
        // number of pixels.
        m_size = doc.renderImage(0, kDpi).size();
    }
    QImage draw() const {
        QImage image(m_size, QImage::Format_RGB32);
        // A new QImage has undefined contents, so the white fill is needed as the paper.
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        // Items are drawn in display-list order, so later ones cover earlier ones as on the page.
        // Kinds other than text, line and rectangle are passed over.
        for (const Item& it : m_items) {
            if (it.kind == PageDocument::Op::Text) {
                p.setPen(it.color);
                p.setFont(it.font);
                p.drawText(it.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, it.text);
            } else if (it.kind == PageDocument::Op::Line) {
                p.setPen(QPen(Qt::black, 1));
                p.drawLine(it.line);
            } else if (it.kind == PageDocument::Op::Rectangle) {
                p.setPen(QPen(Qt::black, 2));
                // Set for each rectangle, because the painter would otherwise keep the fill of the
                // one before.
                p.setBrush(it.brush);
                // A corner width of zero means square corners.
                if (it.corner.width() > 0)
                    p.drawRoundedRect(it.rect, it.corner.width(), it.corner.height());
                else
                    p.drawRect(it.rect);
            }
        }
        // Ended explicitly so that no painter is still active on the image when it is returned.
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
        QLineF line;
        QBrush brush;
        QSizeF corner;
    };
    std::vector<Item> m_items;
    QSize m_size;
};

void BM_FullSheetComposeAndPreview(benchmark::State& state) {
    // Builds the database before the loop, so that the first iteration does not pay for it.
    fixture();
    for (auto _ : state) {
        QImage image = composeAndPreview();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_FullSheetDirectQPainter(benchmark::State& state) {
    fixture();
    // The composing done by this constructor stays outside the loop; only draw() is timed.
    const DirectDrawing direct;
    for (auto _ : state) {
        QImage image = direct.draw();
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_FullSheetComposeAndPreview)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_FullSheetDirectQPainter)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char** argv) {
    // Measured after the benchmarks, while the application still stands.
    return BenchSupport::runWithApplication(argc, argv, [] {
        // The ratio, both measured in this run.
        fixture();
        // Must come after fixture(), since composing the sheet needs the recordset. Both sides
        // then run the same number of times.
        const DirectDrawing direct;
        const double sheet = BenchSupport::millisecondsEach([] { composeAndPreview(); }, 100);
        const double straight = BenchSupport::millisecondsEach([&] { direct.draw(); }, 100);
        std::printf("compose + preview %.3f ms, straight QPainter %.3f ms, ratio %.2f (limit 3)\n", sheet, straight,
                    sheet / straight);
    });
}
