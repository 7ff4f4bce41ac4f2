// The scheduler's schedule list of one month: 300 customers x 3 registrations x 10
// steps built by MakeSchedule against one joined query returning the same rows written
// into a bare grid (at most 4x), and 50 rows x 31 day cells repainted with the band
// painting against the same grid without it (at most 2x), both in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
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

namespace {

constexpr int kCustomers = 300, kPerCustomer = 3, kSteps = 10, kFirstDay = 37;

const char* kKeys[] = {"", "番号 : 顧客名", "シナリオ名", "開始日時", "区分名", "配信期間", "進捗", "状況", "顧客種別",
                       "顧客番号", "顧客コード", "氏名", "ランク", "担当者", "性別", "年齢", "生年月日", "PC送信可",
                       "携帯送信可", "ステップ数", "未配信数", "配信済数", "---", "顧客リストID", "分割番号", "区分ID",
                       "区分表示順", "シナリオID", "シナリオ表示順", "顧客配信フラグ", "顧客削除フラグ",
                       "シナリオ配信フラグ", "シナリオ削除フラグ", "配信開始日時", "配信終了日時", "送信済日時", "配信対象"};

void layOut(FlexGrid& g) {
    g.setRows(1);
    g.setCols(kFirstDay + 30);
    for (int c = 0; c < kFirstDay; ++c)
        g.setColKey(c, QString::fromUtf8(kKeys[c]));
}

struct Install {
    QTemporaryDir dir;
    ldb::Database db;
    Install() {
        AppEnv::setAppFolder(dir.path());
        AppEnv::setUserName(QStringLiteral("bench"));
        Clock::setFixed(QDateTime(QDate(2016, 7, 14), QTime(12, 0)));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        for (int s = 1; s <= kPerCustomer; ++s) {
            db.execute(QStringLiteral("INSERT INTO シナリオマスタ (シナリオ名,配信フラグ,分割番号,表示順) VALUES (?,True,0,?)"),
                       {QStringLiteral("シナリオ%1").arg(s), s});
            for (int n = 1; n <= kSteps; ++n)
                db.execute(QStringLiteral("INSERT INTO ステップマスタ (シナリオID,ステップNo,間隔,間隔単位,配信時間) "
                                          "VALUES (?,?,3,0,9)"),
                           {s, n});
        }
        int id = 0;
        for (int c = 1; c <= kCustomers; ++c) {
            db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客コード,氏名,顧客種別,年齢) VALUES (?,?,?,0,3)"),
                       {c, QStringLiteral("C%1").arg(c), QStringLiteral("顧客%1").arg(c)});
            for (int s = 1; s <= kPerCustomer; ++s) {
                db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号,シナリオID,開始日時,配信フラグ,削除フラグ,分割番号,"
                                          "登録フラグ) VALUES (?,?,'2016/06/01 09:00:00',1,False,0,1)"),
                           {c, s});
                ++id;
                for (int n = 1; n <= kSteps; ++n)
                    db.execute(QStringLiteral("INSERT INTO 配信予定リスト (顧客リストID,シリアルNo,ステップNo,送信日時) "
                                              "VALUES (?,?,?,?)"),
                               {id, n, n, QDateTime(QDate(2016, 6, 1 + 3 * (n - 1)), QTime(9, 0))});
            }
        }
        tx.commit();
    }
};

Install& install() {
    Install& in = install();
    return in;
}

const QString kCustomerQuery = QStringLiteral(
    "SELECT 顧客種別,顧客番号,顧客コード,氏名,ランク,担当者,性別,年齢,生年月日,1 AS PCメール送信可,1 AS 携帯メール送信可 "
    "FROM 顧客マスタ%num% ORDER BY 顧客番号");

// The same rows from one joined query written into a bare grid: a row per
// registration, its day cells as the list shows them.
void bareGrid(Install& in, FlexGrid& g) {
    layOut(g);
    ldb::Recordset rs = in.db.openRecordset(
        QStringLiteral("SELECT 配信顧客リスト.顧客リストID,顧客マスタ.氏名,Q_シナリオ.シナリオ名,Q_配信顧客予定.ステップNo,"
                       "Q_配信顧客予定.送信日時 FROM ((顧客マスタ INNER JOIN 配信顧客リスト ON "
                       "顧客マスタ.顧客番号=配信顧客リスト.顧客番号) INNER JOIN Q_シナリオ ON "
                       "配信顧客リスト.シナリオID=Q_シナリオ.シナリオID) INNER JOIN Q_配信顧客予定 ON "
                       "配信顧客リスト.顧客リストID=Q_配信顧客予定.顧客リストID ORDER BY 配信顧客リスト.顧客リストID"),
        ldb::RecordsetKind::Snapshot);
    qint64 last = -1;
    int row = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 id = rs[0].toLong();
        if (id != last) {
            row = g.Rows();
            g.setRows(row + 1);
            g.setTextMatrix(row, 1, rs[1].text());
            g.setTextMatrix(row, 2, rs[2].text());
            last = id;
        }
        const QDateTime when = rs[4].value().toDateTime();
        g.setTextMatrix(row, kFirstDay - 1 + when.date().day(), QStringLiteral("\r\n(") + rs[3].text() + u')');
        g.setCellData(row, kFirstDay - 1 + when.date().day(), when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")));
    }
    rs.close();
}

template <typename F>
double best(F&& f, int runs = 3) {
    double out = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        out = qMin(out, t.nsecsElapsed() / 1000.0);
    }
    return out;
}

void BM_ScheduleListBuild(benchmark::State& state) {
    Install& in = install();
    fStpScheduler window;
    window.setCustomerQuery(kCustomerQuery);
    FlexGrid bare(QStringLiteral("bare"));
    double a = 0, b = 0;
    int rows = 0;
    for (auto _ : state) {
        a = best([&] {
            bare.setRedraw(0);
            bareGrid(in, bare);
            bare.setRedraw(2);
        });
        b = best([&] {
            FlexGrid& g = *window.ScheduleGrid();
            g.setRedraw(0);
            layOut(g);
            window.MakeSchedule(in.db, kFirstDay, QDate(2016, 6, 1), QDate(2016, 6, 30));
            g.setRedraw(2);
            rows = g.Rows() - 1;
        });
    }
    state.counters["joined_ms"] = a / 1000;
    state.counters["build_ms"] = b / 1000;
    state.counters["ratio"] = b / a;
    std::fprintf(stderr, "%d rows x %d steps: joined query into a bare grid %.1f ms, MakeSchedule %.1f ms, ratio %.2f\n",
                 rows, kSteps, a / 1000, b / 1000, b / a);
    if (rows != kCustomers * kPerCustomer || bare.Rows() != rows + 1)
        state.SkipWithError("the lists differ in their rows");
    else if (b > 4 * a)
        state.SkipWithError("MakeSchedule takes more than 4 times the joined query");
}
BENCHMARK(BM_ScheduleListBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

// Paints every day cell of the first 50 rows through the grid's delegate.
void paintDays(FlexGrid& g, QPainter& p, const QRect& rect) {
    QStyleOptionViewItem option;
    option.initFrom(g.viewport());
    option.rect = rect;
    option.widget = &g;
    for (int r = 1; r <= 50; ++r)
        for (int c = kFirstDay; c < kFirstDay + 31 && c < g.Cols(); ++c)
            g.itemDelegate()->paint(&p, option, g.model()->index(r - 1, c - 1));
}

void BM_DayCellRepaint(benchmark::State& state) {
    Install& in = install();
    fStpScheduler window;
    window.setCustomerQuery(kCustomerQuery);
    FlexGrid& g = *window.ScheduleGrid();
    g.setRedraw(0);
    layOut(g);
    g.setCols(kFirstDay + 31);
    window.MakeSchedule(in.db, kFirstDay, QDate(2016, 6, 1), QDate(2016, 6, 30));
    g.setRedraw(2);
    QImage image(40, 38, QImage::Format_RGB32);
    QPainter p(&image);
    const QRect rect = image.rect();
    double plain = 0, banded = 0;
    for (auto _ : state) {
        g.setOwnerDrawBack(false);
        plain = best([&] { for (int i = 0; i < 10; ++i) paintDays(g, p, rect); }, 5);
        g.setOwnerDrawBack(true);
        banded = best([&] { for (int i = 0; i < 10; ++i) paintDays(g, p, rect); }, 5);
    }
    p.end();
    state.counters["plain_ms"] = plain / 10000;
    state.counters["bands_ms"] = banded / 10000;
    state.counters["ratio"] = banded / plain;
    std::fprintf(stderr, "50 rows x 31 day cells: without bands %.2f ms, with bands %.2f ms, ratio %.2f\n",
                 plain / 10000, banded / 10000, banded / plain);
    if (banded > 2 * plain)
        state.SkipWithError("the band painting takes more than 2 times the plain repaint");
}
BENCHMARK(BM_DayCellRepaint)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    PasswordHash::setCost(1, 8192);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
