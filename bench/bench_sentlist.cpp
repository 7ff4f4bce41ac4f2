// The matching window's sent list for one customer with 5,000 sent properties among
// 50,000 (every tenth property, all classes, one in ten with a pending rent change and
// a price history): the sent-list load of a hidden window (rows, states, price-history
// counts, layout read and row colours) against reading the same sent rows raw, and
// the recolouring alone.
//
//   Load    RefreshSendList in the mail kind 通常 (all rows);
//   Colour  ColourSendRows over the loaded rows;
//   Raw     "SELECT * FROM 送信済みリスト WHERE 顧客番号=1" with every field read as text.
//
// Counters: rows, load_ms, colour_ms, raw_ms (best of the repetitions), ratio = load / raw.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "core/config/ConfigSetting.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/window/fCustMatch.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "support/MatchWindowBench.h"
#include "support/MatchingData.h"
#include "support/WidgetBenchMain.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kProperties = 50000;
constexpr int kEvery = 10;

struct Folder {
    QTemporaryDir dir;
    Folder() {
        MatchWindowBench::openFolder(dir.path());
        ConfigSetting.Bunrui = {QStringLiteral("FFFFFF"), QStringLiteral("FFFF80"), QStringLiteral("C0C0C0"),
                                QStringLiteral("80FFFF"), QStringLiteral("FF8080"), QStringLiteral("80FF80")};
        const std::vector<MatchProperty> rows = MatchingData::generateProperties(kProperties, 20160614u);
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        MatchingData::insertProperties(db, rows);
        ldb::Transaction tx(db);
        int n = 0;
        for (const MatchProperty& p : rows) {
            if (++n % kEvery != 0)
                continue;
            const bool changed = n % (kEvery * 10) == 0;
            db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件コード,物件名,住所1,面積,賃料,特色,希望番号,"
                                      "帯送信,賃料変更Flg,賃料変更送信回数) VALUES (1,?,?,?,'東京都新宿区西新宿1-1-1','25.5㎡','80,000円',"
                                      "'駅近・南向き・角部屋',1,'16/05/01',?,1)"),
                       {p.no, QStringLiteral("C") + QString::number(p.no), QStringLiteral("物件") + QString::number(p.no),
                        changed});
            if (changed)
                db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No,属性,金額) VALUES (?,1,70000)"), {p.no});
        }
        tx.commit();
        db.close();
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

void BM_LoadSentList(benchmark::State& state) {
    folder();
    MatchWindowBench::reportMessages();
    auto* w = new fCustMatch;
    w->SubLoad(nullptr, std::make_shared<WishArray>(), MatchingCustomer{1, QStringLiteral("顧客")});
    w->hide();

    double bestLoad = 1e9, bestColour = 1e9, bestRaw = 1e9;
    long rows = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        w->RefreshSendList();
        bestLoad = std::min(bestLoad, double(t.nsecsElapsed()) / 1e6);
        t.restart();
        w->ColourSendRows();
        bestColour = std::min(bestColour, double(t.nsecsElapsed()) / 1e6);
        bestRaw = std::min(bestRaw, MatchWindowBench::rawRead(QStringLiteral("SELECT * FROM 送信済みリスト WHERE 顧客番号=1 ORDER BY 物件番号"), rows));
    }
    state.counters["rows"] = double(w->sendList()->Rows() - 1);
    state.counters["load_ms"] = bestLoad;
    state.counters["colour_ms"] = bestColour;
    state.counters["raw_ms"] = bestRaw;
    state.counters["ratio"] = bestLoad / bestRaw;
    std::printf("rows %d (raw %ld): load %.1f ms, colour %.1f ms, raw %.1f ms, ratio %.2f\n", w->sendList()->Rows() - 1,
                rows, bestLoad, bestColour, bestRaw, bestLoad / bestRaw);
    delete w;
    MsgBox::setHandler({});
}

BENCHMARK(BM_LoadSentList)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
