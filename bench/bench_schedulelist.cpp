// The step-mail schedule list of one month: 300 customers x 3 registrations x 10 steps
// built by fStpScheduler::MakeSchedule, against one joined query returning the same
// registration and step rows written into a bare grid, in the same run (at most 4x);
// and the repaint of 50 rows x 31 day cells with the band painting against the same
// grid without it (at most 2x).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "stepmail/fStpScheduler.h"
#include "ui/grid/FlexGrid.h"

#include "support/BenchFolder.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"

namespace {

// These sizes give 900 registrations and 9,000 step rows. kSteps is tied to the month: the send
// dates below fit into June with ten steps, but an eleventh would ask for 31 June or later.
constexpr int kCustomers = 300, kScenarios = 3, kSteps = 10;
const QDate kMonth(2016, 6, 1);

// Both benchmarks share this data and only read it, so it is built once and needs no reset between
// runs.
struct Install {
    QTemporaryDir dir;
    ldb::Database db;
    Install() {
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(12, 0)));
        BenchSupport::openUserFolder(dir.path(), db);
        ldb::Transaction tx(db);
        for (int s = 1; s <= kScenarios; ++s) {
            db.execute(QStringLiteral("INSERT INTO シナリオマスタ (シナリオ名,配信フラグ,分割番号,表示順,配信対象) "
                                      "VALUES (?,True,0,?,3)"),
                       {QStringLiteral("シナリオ%1").arg(s), s});
            for (int t = 1; t <= kSteps; ++t)
                db.execute(QStringLiteral("INSERT INTO ステップマスタ (シナリオID,ステップNo,間隔,間隔単位,配信時間) "
                                          "VALUES (?,?,3,0,9)"),
                           {s, t});
        }
        // Follows the IDs a new 配信顧客リスト table hands out in insertion order, so the step rows can
        // refer to their registration without reading the ID back. Customer 2 with scenario 1 is
        // number 4.
        int listId = 0;
        for (int c = 1; c <= kCustomers; ++c) {
            db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客コード,氏名,顧客種別,Email,Email送信) "
                                      "VALUES (?,?,?,?,'a@example.jp',True)"),
                       {c, QStringLiteral("C%1").arg(c), QStringLiteral("顧客%1").arg(c), c % 4});
            for (int s = 1; s <= kScenarios; ++s) {
                ++listId;
                db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号,シナリオID,開始日時,配信フラグ,削除フラグ,"
                                          "分割番号,登録フラグ) VALUES (?,?,?,1,False,0,1)"),
                           {c, s, QDateTime(QDate(2016, 6, s), QTime(9, 0))});
                for (int t = 1; t <= kSteps; ++t) {
                    // Scenario s starts on day s and sends every three days, so its ten steps fall
                    // on ten different days. The range runs from 1 June (s = 1, t = 1) to 30 June
                    // (s = 3, t = 10).
                    const QDateTime when(QDate(2016, 6, s + (t - 1) * 3), QTime(9, 0));
                    // Steps 1 to 4 go into the history table and 5 to 10 into the planned table,
                    // 3,600 and 5,400 rows, so a complete list has to combine the two.
                    db.execute(t <= 4 ? QStringLiteral("INSERT INTO 配信履歴リスト (顧客リストID,シリアルNo,ステップNo,"
                                                       "送信日時) VALUES (?,?,?,?)")
                                      : QStringLiteral("INSERT INTO 配信予定リスト (顧客リストID,シリアルNo,ステップNo,"
                                                       "送信日時) VALUES (?,?,?,?)"),
                               {listId, t, t, when});
                }
            }
        }
        tx.commit();
    }
};

// No setup is needed between runs, because both builders empty their grid themselves and the paint
// leaves it unchanged.
template <typename F>
double bestMs(F&& f, int runs = 3) {
    return BenchSupport::bestOfMicroseconds(runs, [] {}, f) / 1000.0;
}

// The customer columns the window's target query gives the builder.
const QString kCustomerQuery = QStringLiteral(
    "SELECT 顧客種別,顧客番号,顧客コード,氏名,ランク,担当者,性別,年齢,生年月日,1 AS PCメール送信可,"
    "0 AS 携帯メール送信可 FROM 顧客マスタ%num% ORDER BY 顧客番号");

// The local static is built by whichever benchmark calls first and reused by the other, so a
// filtered run of just one of them works too.
Install& install() {
    static Install in;
    return in;
}

// The list of the month as the window's rebuild makes it: columns, then rows.
void build(fStpScheduler& w, ldb::Database& db) {
    FlexGrid& g = *w.ScheduleGrid();
    // Redrawing is off while the grid is filled and back on at the end, so the cells do not
    // trigger repaints one by one.
    g.setRedraw(0);
    // Cutting the grid to one row and one column drops the content of the previous run. Without
    // it, repeated builds would start from a grid that is already full.
    g.setRows(1);
    g.setCols(1);
    // The header comes first because the day columns were just removed and MakeSchedule places its
    // steps from the same first column and date range.
    w.MakeScheduleHeader(fStpScheduler::kFirstDayCol, kMonth, QDate(2016, 6, 30));
    w.MakeSchedule(db, fStpScheduler::kFirstDayCol, kMonth, QDate(2016, 6, 30));
    g.setRedraw(2);
}

// One joined query over the same registrations and steps, written cell by cell into a
// bare grid of the same columns: one row per registration, the day cells from its steps.
void joined(ldb::Database& db, FlexGrid& g) {
    g.setRedraw(0);
    g.setRows(1);
    // The 30 days of June take the columns from kFirstDayCol to kFirstDayCol + 29.
    g.setCols(fStpScheduler::kFirstDayCol + 30);
    // UNION ALL joins planned and sent steps without looking for duplicates. The sort ends with
    // 顧客リストID, which keeps the steps of a registration next to each other, as the row change below
    // requires.
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral(
            "SELECT k.顧客番号,k.氏名,k.顧客コード,c.顧客リストID,c.開始日時,c.配信フラグ,c.削除フラグ,q.シナリオ名,"
            "q.シナリオ表示順,q.配信対象,s.ステップNo,s.送信日時,s.送信済フラグ FROM ((顧客マスタ k INNER JOIN 配信顧客リスト c "
            "ON c.顧客番号=k.顧客番号) INNER JOIN Q_シナリオ q ON q.シナリオID=c.シナリオID) INNER JOIN (SELECT 顧客リストID,"
            "ステップNo,送信日時,送信済フラグ FROM 配信予定リスト UNION ALL SELECT 顧客リストID,ステップNo,送信日時,送信済フラグ "
            "FROM 配信履歴リスト) s ON s.顧客リストID=c.顧客リストID WHERE c.分割番号=0 AND s.送信日時>=#2016/06/01 00:00:00# "
            "AND s.送信日時<=#2016/06/30 23:59:59# ORDER BY k.顧客番号,q.シナリオ表示順,c.顧客リストID"),
        ldb::RecordsetKind::Snapshot);
    // The registration IDs start at 1, so -1 makes the first record open a row.
    qint64 last = -1;
    int row = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 id = rs[u"顧客リストID"].toLong(0);
        // A new grid row starts when the registration changes; its other nine steps only fill day
        // cells. The 9,000 records thus become 900 rows.
        if (id != last) {
            last = id;
            row = g.Rows();
            g.setRows(row + 1);
            g.setTextMatrix(row, 1, rs[u"顧客番号"].text() + QStringLiteral(" : ") + rs[u"氏名"].text());
            g.setTextMatrix(row, 2, rs[u"シナリオ名"].text());
            g.setTextMatrix(row, 3, rs[u"開始日時"].text());
            g.setTextMatrix(row, 4, rs[u"顧客コード"].text());
            g.setTextMatrix(row, 5, rs[u"シナリオ表示順"].text());
            g.setTextMatrix(row, 6, rs[u"配信対象"].text());
            g.setTextMatrix(row, 7, QString::number(id));
        }
        const QDateTime when = rs[u"送信日時"].value().toDateTime();
        // Day 1 maps to kFirstDayCol itself. A step on 13 June lands in kFirstDayCol + 12.
        const int col = fStpScheduler::kFirstDayCol - 1 + when.date().day();
        g.setTextMatrix(row, col, QStringLiteral("\r\n(") + rs[u"ステップNo"].text() + u')');
        // The visible text holds just the step number, so the full send time is kept as the cell's
        // data.
        g.setCellData(row, col, when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    }
    rs.close();
    g.setRedraw(2);
}

void BM_ScheduleListBuild(benchmark::State& state) {
    Install& in = install();
    fStpScheduler w;
    // The query has to be set before the first build, as MakeSchedule is passed the dates and the
    // database but no customers.
    w.setCustomerQuery(kCustomerQuery);
    FlexGrid bare(QStringLiteral("bare"));
    double list = 0, plain = 0, grouped = 0;
    int rows = 0, plainRows = 0;
    for (auto _ : state) {
        plain = bestMs([&] { joined(in.db, bare); });
        list = bestMs([&] { build(w, in.db); });
        // Read before the grouped build, which replaces the grid's content.
        rows = w.ScheduleGrid()->Rows() - 1;
        // Times the same build with the second grouping option. The figure is reported but has no
        // limit.
        w.GroupOption(1)->setChecked(true);
        grouped = bestMs([&] { build(w, in.db); });
        // Puts the first option back, so a further iteration would again time the ungrouped list.
        w.GroupOption(0)->setChecked(true);
        plainRows = bare.Rows() - 1;
    }
    state.counters["joined_ms"] = plain;
    state.counters["list_ms"] = list;
    state.counters["ratio"] = list / plain;
    state.counters["grouped_ms"] = grouped;
    std::fprintf(stderr, "schedule list of %d customers x %d registrations x %d steps: %d rows (joined %d) "
                 "MakeSchedule %.1f ms (grouped by customer %.1f ms), joined query into a bare grid %.1f ms, "
                 "ratio %.2f\n",
                 kCustomers, kScenarios, kSteps, rows, plainRows, list, grouped, plain, list / plain);
    // The ratio uses the ungrouped build. The two row counts are only printed, so a difference
    // between them has to be noticed in the output.
    if (list > 4 * plain)
        state.SkipWithError("the schedule list takes more than 4 times the joined query");
}
BENCHMARK(BM_ScheduleListBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

// 50 rows x 31 day cells painted, with and without the bands.
void BM_ScheduleListPaint(benchmark::State& state) {
    Install& in = install();
    fStpScheduler w;
    // QString::replace changes the string in place, so it works on a copy of the shared constant.
    // Customers 1 to 17 have 51 registrations, just enough for the 50 rows to be painted.
    QString customers = kCustomerQuery;
    w.setCustomerQuery(customers.replace(QStringLiteral(" ORDER BY"), QStringLiteral(" WHERE 顧客番号<=17 ORDER BY")));
    build(w, in.db);
    FlexGrid& g = *w.ScheduleGrid();
    g.setRedraw(2);
    // only the day columns in view: the information columns hidden
    for (int c = 1; c < fStpScheduler::kFirstDayCol; ++c)
        g.setColHidden(c, true);
    g.setFrozenCols(0);
    // 51 rows are the header and 50 registrations; qMin keeps a shorter list from being padded
    // with empty rows.
    g.setRows(qMin(g.Rows(), 51));
    // The size allows 40 pixels for each column and row plus 60 to spare, 1300 x 2100 in total, so
    // the cells are meant to be in view at once.
    g.resize(31 * 40 + 60, 51 * 40 + 60);
    // Showing the grid and handling the pending events lets the layout settle before the
    // viewport's size is taken for the image.
    g.show();
    QApplication::processEvents();
    QImage image(g.viewport()->size(), QImage::Format_RGB32);
    // Five full renders make one measured call, which lifts the time above timer noise. The
    // printed times are therefore for five repaints, while the ratio is unaffected.
    auto paint = [&] {
        for (int i = 0; i < 5; ++i) {
            QPainter p(&image);
            g.viewport()->render(&p);
        }
    };
    double bands = 0, plainMs = 0;
    for (auto _ : state) {
        // Both measurements use the same grid, content and image, and this flag alone differs, so
        // the ratio shows what the band painting adds.
        g.setOwnerDrawBack(false);
        plainMs = bestMs(paint, 5);
        g.setOwnerDrawBack(true);
        bands = bestMs(paint, 5);
    }
    state.counters["plain_ms"] = plainMs;
    state.counters["bands_ms"] = bands;
    state.counters["ratio"] = bands / plainMs;
    std::fprintf(stderr, "repaint of %d rows x 31 day cells (x5): with bands %.1f ms, without %.1f ms, ratio %.2f\n",
                 g.Rows() - 1, bands, plainMs, bands / plainMs);
    if (bands > 2 * plainMs)
        state.SkipWithError("painting the bands takes more than 2 times the plain grid");
}
BENCHMARK(BM_ScheduleListPaint)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
