// The field renderer on the ~40 items of one property's detail page (access, floors,
// fees, money and contract columns, comments, dates, the rent with its change badge)
// against reading the same columns through the database layer: the detail page's
// joined row opened and each column's text read. BM_Ratio times both in one run and
// fails when rendering takes more than 3 times the reading.
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/config/ConfigSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "web/Html.h"

#include "support/WebData.h"
#include "support/WidgetBenchMain.h"

namespace {

// The names are handed to GetFieldHtml as they stand. Some match a column and some do not, such as
// 交通 or 諸費用(全て), which is why the columns to read are listed separately below.
const char16_t* const kItems[] = {
    u"物件番号", u"物件名",   u"交通",       u"経路",         u"沿線",       u"駅名",     u"バス",     u"徒歩",
    u"距離",     u"賃料",     u"管理費",     u"礼金",         u"敷金",       u"保証金",   u"敷引",     u"仲介手数料",
    u"更新料金", u"駐車場料金", u"諸費用(全て)", u"間取",       u"面積㎡(坪)", u"階／階建", u"階",       u"建物構造",
    u"西暦築年月(築年数)", u"和暦築年月", u"タイプ", u"住所1", u"引渡時期", u"引渡年月", u"契約タイプ", u"契約更新期間",
    u"保証会社詳細", u"火災保険", u"学区", u"Webコメント", u"特色", u"フリーテキスト", u"登録日", u"確認日"};
constexpr int kItemCount = int(std::size(kItems));
// Adding or removing an item stops the build here. The limit in BM_Ratio compares this list with
// kColumns, so a change to one calls for a look at the other.
static_assert(kItemCount == 40);

// The columns those items read.
const char16_t* const kColumns[] = {
    u"物件番号", u"物件名", u"駅名", u"沿線", u"バス", u"徒歩", u"距離", u"駅名2", u"沿線2", u"バス2", u"徒歩2", u"距離2",
    u"駅名3", u"賃料", u"共益費_管理費", u"礼金", u"礼金単位", u"敷金", u"敷金単位", u"保証金", u"保証金単位", u"敷引_償却",
    u"敷引_償却単位", u"仲介手数料", u"仲介手数料単位", u"更新料金", u"更新料金単位", u"駐車場料金", u"諸費用名1", u"諸費用額1",
    u"諸費用名2", u"諸費用額2", u"部屋数", u"間取", u"間取予備", u"面積㎡", u"種別", u"階", u"階迄", u"階建", u"建物構造",
    u"西暦築年月", u"和暦築年月", u"タイプ", u"住所1", u"引渡時期", u"引渡年月", u"契約タイプ", u"契約更新期間",
    u"契約更新期間ヶ月", u"保証会社利用", u"保証会社名", u"火災保険", u"小学校区", u"小学校距離", u"中学校区", u"中学校距離",
    u"Webコメント", u"特色", u"フリーテキスト", u"登録日", u"確認日"};

// Each pass wraps the FROM clause so far in one more bracketed join: pass 1 gives (T_取扱物件 LEFT
// JOIN Q_取扱物件諸費用1 ...), and pass 2 puts that whole text on the left of the join with Q_取扱物件諸費用2.
// The second arg() fills all three %2 places with the same number. The text is built once, so
// later calls do not add string work to the timed read.
const QString& rowSql() {
    static const QString sql = [] {
        QString from = QStringLiteral("T_取扱物件");
        for (int n = 1; n <= 4; ++n)
            from = QStringLiteral("(%1 LEFT JOIN Q_取扱物件諸費用%2 ON T_取扱物件.物件番号=Q_取扱物件諸費用%2.諸費用物件番号%2)")
                       .arg(from)
                       .arg(n);
        return QStringLiteral("SELECT * FROM ") + from + QStringLiteral(" WHERE T_取扱物件.物件番号=?");
    }();
    return sql;
}

class Fixture {
public:
    static Fixture& shared() {
        static Fixture f;
        return f;
    }
    ldb::Database db;

private:
    // The order matters: the property, fee and price rows must be in place before the snapshot at
    // the end is opened for property 42.
    Fixture() {
        BenchSupport::openWebFolder(m_dir.path(), db);
        // Amounts come with their units, since kColumns reads both. The second station is filled
        // but the third is not, so 駅名3 is read without a stored value.
        db.execute(QStringLiteral(
            "INSERT INTO T_取扱物件 (物件番号, 物件名, 種別, 駅名, 沿線, バス, 徒歩, 距離, 駅名2, 沿線2, 徒歩2, 賃料, 共益費_管理費, "
            "礼金, 礼金単位, 敷金, 敷金単位, 保証金, 保証金単位, 敷引_償却, 敷引_償却単位, 仲介手数料, 仲介手数料単位, 更新料金, "
            "更新料金単位, 駐車場料金, 部屋数, 間取, 間取予備, 面積㎡, 階, 階迄, 階建, 建物構造, 西暦築年月, 和暦築年月, タイプ, 住所1, "
            "引渡時期, 引渡年月, 契約タイプ, 契約更新期間, 保証会社利用, 保証会社名, 火災保険, 小学校区, 小学校距離, 中学校区, "
            "Webコメント, 特色, フリーテキスト, 登録日, 確認日) VALUES (42, 'メゾン六本木', 0, '六本木', '日比谷線', 0, 5, 0, "
            "'麻布十番', '南北線', 9, 85000, 5000, 1, 'ヶ月', 2, 'ヶ月', 0, '円', 0, '実費', 1, 'ヶ月', 1, 'ヶ月', 12000, 2, 'LDK', "
            "'S', 52.3, 3, 0, 10, 'RC', '2005/04', 'H17/04', 'MS', '港区六本木1-2-3', '期日指定', '2026/08/15', 0, 2, 1, 'A保証', "
            "'要', '六本木小', 450, '六本木中', '<b>駅近</b>', '角部屋・南向き', '<p>ペット相談</p>', '2026/06/10', '26/06/12')"));
        db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (42, 0, '鍵交換', 15000)"));
        // The new price of 85000 equals the 賃料 of the property row, and the old one is 90000, a
        // drop of 5000.
        db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 日付, 金額変更前, 金額, 単位, HP掲載, コメント) VALUES "
                                  "(42, '2026/06/10', 90000, 85000, '円', -1, '値下げ')"));
        Html::Run().Db = db;
        // The row is opened once and stays open for the rendering. readAll opens its own snapshot
        // on each call, so the measured read includes the query while the rendering side does not
        // pay for opening this row.
        Html::Run().Row = db.openRecordset(rowSql(), ldb::RecordsetKind::Snapshot, 0, {42});
    }
    // The members are constructed before the constructor body runs, so the path is ready for
    // openWebFolder although this is declared last. The folder is removed when the fixture is
    // destroyed at program end.
    QTemporaryDir m_dir;
};

// Needs the fixture to exist, because GetFieldHtml gets the property number but no row or
// database. The pieces are joined into one string so that the result of each call is used.
QString renderAll() {
    QString page;
    for (const char16_t* item : kItems)
        page += Html::GetFieldHtml(42, QString::fromUtf16(item), 0, QString(), 0, 0);
    return page;
}

// Takes the text of each column, not its raw value, and adds up the lengths so that the reads have
// a result to return.
qint64 readAll(ldb::Database& db) {
    ldb::Recordset rs = db.openRecordset(rowSql(), ldb::RecordsetKind::Snapshot, 0, {42});
    qint64 size = 0;
    for (const char16_t* column : kColumns)
        size += rs[QStringView(column)].text().size();
    rs.close();
    return size;
}

void BM_RenderItems(benchmark::State& state) {
    Fixture::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderAll());
}
BENCHMARK(BM_RenderItems)->Unit(benchmark::kMicrosecond);

void BM_ReadColumns(benchmark::State& state) {
    Fixture& f = Fixture::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(readAll(f.db));
}
BENCHMARK(BM_ReadColumns)->Unit(benchmark::kMicrosecond);

// Sums all rounds instead of keeping the best one. Rendering and reading alternate within a round,
// so a slow spell of the machine tends to touch both sides.
void BM_Ratio(benchmark::State& state) {
    Fixture& f = Fixture::shared();
    constexpr int kRounds = 300;
    double ratio = 0;
    for (auto _ : state) {
        qint64 renderNs = 0, readNs = 0;
        QElapsedTimer t;
        for (int i = 0; i < kRounds; ++i) {
            t.start();
            benchmark::DoNotOptimize(renderAll());
            renderNs += t.nsecsElapsed();
            // Restarting the timer sets it back to zero, so the reading time does not include the
            // rendering just measured.
            t.start();
            benchmark::DoNotOptimize(readAll(f.db));
            readNs += t.nsecsElapsed();
        }
        ratio = double(renderNs) / double(readNs);
        // Nanoseconds over all rounds become microseconds per round: 90,000,000 ns over 300 rounds
        // is 300 us. With 36,000,000 ns of reading, or 120 us a round, the ratio is 2.5 and
        // passes.
        state.counters["render_us"] = double(renderNs) / kRounds / 1000.0;
        state.counters["read_us"] = double(readNs) / kRounds / 1000.0;
    }
    state.counters["ratio"] = ratio;
    // Exactly 3.0 still passes.
    if (ratio > 3.0)
        state.SkipWithError("rendering takes more than 3 times reading the columns");
}
// A single iteration is enough, as it already averages 300 rounds. A second one would overwrite
// the ratio, not refine it.
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
