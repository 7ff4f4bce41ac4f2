// The customer sheet of one customer with 10 wishes and 300 schedules, built offscreen
// (customer page, wish tables, schedule list, footers) against drawing the same number
// of plain text items on a page document, in the same run; and the sheet's PDF.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "support/AdminSession.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/sheet/fCustPrint.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "support/WidgetBenchMain.h"

namespace {

// Loads the sheet into a new print window, counts the text operations on its pages, and draws that
// many short texts on an empty PageDocument. The reference therefore grows with the sheet: if the
// sheet gains texts, so does the plain side. Schedules come from the seeded database, while the
// customer and the wishes are built in memory and passed to Load. Each figure is the best of five
// passes, and going over a limit marks the benchmark as failed.
constexpr int kWishes = 10;
constexpr int kSchedules = 300;

struct Folder {
    QTemporaryDir dir;
    Folder() {
        // The application folder is set before the databases are prepared and opened, so that they
        // are created in the temporary directory.
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases();
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客種別,氏名,登録日) VALUES (1,0,'山田太郎','16/06/01')"));
        for (int a = 1; a <= 6; ++a)
            db.execute(QStringLiteral("INSERT INTO アクションマスタ (アクションNo,アクション名,表示色) VALUES (?,?,?)"),
                       {a, QStringLiteral("アクション%1").arg(a), QString::number(a * 40000)});
        // The action number 1 + s % 6 stays within the six actions above: s = 5 gives 6 and s = 6
        // gives 1. The dates run one per day from 2016/01/02 to 2016/10/27.
        for (int s = 1; s <= kSchedules; ++s)
            db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (スケジュールNo,顧客番号,スケジュール名,予定日,指定時間,"
                                      "アクションNo,メモ) VALUES (?,1,?,?,'10:00',?,?)"),
                       {s, QStringLiteral("内見%1").arg(s),
                        QDate(2016, 1, 1).addDays(s).toString(QStringLiteral("yyyy/MM/dd")), 1 + s % 6,
                        QStringLiteral("メモ%1 電話で確認済み").arg(s)});
        tx.commit();
        db.close();
    }
};

// The number must stay 1, the customer under which the schedules are seeded. Memo and service
// record each hold a line break, so the sheet has texts of two lines to lay out.
cCustInfo customer() {
    cCustInfo c;
    c.CustNo = QStringLiteral("1");
    c.CustName = QStringLiteral("山田太郎");
    c.CustNameFuri = QStringLiteral("ヤマダタロウ");
    c.Memo = QStringLiteral("駅近希望\r\nペット可");
    c.ServiceRecord = QStringLiteral("16/06/01 10:00 来店\r\n16/06/02 11:00 電話");
    return c;
}

CustHopeList wishes() {
    CustHopeList hopes;
    for (int i = 1; i <= kWishes; ++i) {
        cCustHope h;
        h.HopeNo = QString::number(i);
        // Cycles through 0, 1 and 2, so wishes 1, 4, 7 and 10 get index 0 and the other two
        // indexes get three wishes each.
        h.HopeSyuIndex = (i - 1) % 3;
        for (QString* t : {&h.SyuString, &h.TokusenString, &h.TokuString, &h.Pay, &h.TuboPay, &h.Madori, &h.Menseki,
                           &h.Train, &h.Station, &h.BuildYear, &h.Chikunensu, &h.Rank, &h.Bus, &h.Walk, &h.Distance,
                           &h.Address, &h.Post, &h.Syougaku, &h.Chuugaku, &h.Kaisu, &h.HopeType, &h.Evaluate})
            *t = QStringLiteral("---");
        // Must follow the loop, which has just set Pay to the dashes.
        h.Pay = QStringLiteral(" ～80,000円\r\n共益費込み");
        hopes.push_back(h);
    }
    return hopes;
}

void BM_SheetAgainstPlainTexts(benchmark::State& state) {
    static Folder folder;
    BenchSupport::useAdminSession();
    cCustInfo info = customer();
    const CustHopeList hopes = wishes();
    // Start values far above any real time, so that the first pass replaces them.
    double sheet = 1e300, plain = 1e300, pdf = 1e300;
    int texts = 0, pages = 0;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            fCustPrint window;
            QElapsedTimer s;
            s.start();
            window.Load(info, hopes, QStringLiteral("C"), 0);
            sheet = std::min(sheet, double(s.nsecsElapsed()) / 1e6);
            pages = window.document().pageCount();
            // Reset in each pass; otherwise the count would add up and the plain side would draw
            // more texts than one sheet has.
            texts = 0;
            for (int p = 0; p < pages; ++p)
                for (const PageDocument::Op& op : window.document().pageOps(p))
                    texts += op.kind == PageDocument::Op::Text ? 1 : 0;

            QElapsedTimer t;
            t.start();
            PageDocument doc;
            doc.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
            doc.setFontSize(9);
            doc.startDoc();
            for (int k = 0; k < texts; ++k) {
                // Breaks the page before text 60, 120 and so on; k > 0 keeps text 0 from causing a
                // break.
                if (k > 0 && k % 60 == 0)
                    doc.newPage();
                doc.setCurrentX(400);
                // Sixty rows per page, from 800 for the first to 800 + 59 * 250 = 15,550 for the
                // last.
                doc.setCurrentY(800 + (k % 60) * 250);
                doc.printText(QStringLiteral("テキスト%1").arg(k));
            }
            doc.endDoc();
            plain = std::min(plain, double(t.nsecsElapsed()) / 1e6);

            // A new directory per pass, made before the clock starts, so that no pass writes over
            // an earlier PDF.
            QTemporaryDir out;
            QElapsedTimer f;
            f.start();
            window.document().savePdf(out.filePath(QStringLiteral("sheet.pdf")));
            pdf = std::min(pdf, double(f.nsecsElapsed()) / 1e6);
        }
    }
    state.counters["sheet_ms"] = sheet;
    state.counters["plain_ms"] = plain;
    state.counters["ratio"] = sheet / plain;
    state.counters["pdf_ms"] = pdf;
    std::fprintf(stderr, "sheet %.1f ms, %d texts plain %.1f ms, ratio %.2f, pages %d, pdf %.1f ms\n", sheet, texts,
                 plain, sheet / plain, pages, pdf);
    if (sheet > 3 * plain)
        state.SkipWithError("the sheet takes more than 3 times the plain texts");
    if (pdf > 500)
        state.SkipWithError("the sheet's PDF takes more than 500 ms");
}
// The framework's own time covers all five passes with their counting and drawing, so read the
// counters instead.
BENCHMARK(BM_SheetAgainstPlainTexts)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
