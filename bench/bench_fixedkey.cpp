// The fixed-key replacer on a page template: about 20 KB of text with 40 keys of every
// kind (company, customer and date keys, property counts, user keys of all three
// modes, property fields with joined costs and agents) through one replacer kept for
// the run, against a plain QString::replace loop that puts the same 40 values in.
// BM_Ratio times both in one run and fails when the replacer takes more than 3 times
// the loop or gives another text.
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/config/ConfigSetting.h"
#include "core/config/CurrentRecipient.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "fixedkey/cFixedKey.h"
#include "fixedkey/mFixedKey.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "support/WidgetBenchMain.h"

namespace {

// The position in this table ties everything together: values[i] in the fixture belongs to
// kKeys[i], and plainReplace walks both with the same index. The assertion below stops the build
// when a key is added or removed without the count of 40 being reconsidered.
const char16_t* const kKeys[] = {
    // built-in (12)
    u"会社名", u"Email", u"TEL", u"住所", u"URL", u"顧客名", u"顧客名(姓)", u"担当者", u"本日", u"全物件数", u"空き物件数",
    u"HP公開数",
    // user keys (6)
    u"港区の物件", u"駅近", u"合計", u"署名", u"挨拶", u"差",
    // property fields (22)
    u"物件名", u"賃料", u"Price", u"面積(坪)", u"築年数", u"徒歩_停歩", u"階", u"敷金", u"礼金", u"駐車場料金",
    u"共益費_管理費", u"住所1", u"駅名", u"沿線", u"間取", u"契約タイプ", u"更新料金", u"諸費用名1", u"諸費用額1",
    u"元付業者名", u"元付業者Tel", u"物件番号"};
constexpr int kKeyCount = int(std::size(kKeys));
static_assert(kKeyCount == 40);

// Gives the key as it stands in a template, for example [[ %TEL% ]] with one space inside each
// pair of brackets.
QString keyText(int i) { return QStringLiteral("[[ %") + QString::fromUtf16(kKeys[i]) + QStringLiteral("% ]]"); }

// Holds the prepared databases, the template and the expected result, built once on the first call
// of shared(). The temporary directory is a member, so the databases stay on disk as long as the
// fixture does.
class Fixture {
public:
    static Fixture& shared() {
        static Fixture f;
        return f;
    }
    QString text;           // the template
    QStringList values;     // the value of each key
    QString expected;       // the replaced template

private:
    Fixture() {
        AppEnv::setAppFolder(m_dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases();
        QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
        // These values must be set before SetFixedKeyValues is called for any replacer, here or in
        // replacer().
        ConfigSetting.Company = QStringLiteral("東都不動産");
        ConfigSetting.Email = QStringLiteral("info@example.jp");
        ConfigSetting.Tel = QStringLiteral("03-1234-5678");
        ConfigSetting.Address = QStringLiteral("東京都港区六本木1-2-3");
        ConfigSetting.URL = QStringLiteral("https://example.jp/");
        CurrentRecipient.CustName = QStringLiteral("山田 太郎");
        CurrentRecipient.Tanto = QStringLiteral("佐藤");

        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // All rows go in under one transaction, committed and closed before a replacer is first
        // used.
        ldb::Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel) VALUES (1, '元付興業', '03-3333-4444')"));
        // Property 42 is the one selected later: its rent is 60000 + 1000 * 42 = 102000, its area
        // 25.5 + 2 = 27.5, its walk 42 % 15 = 12 and its floor 42 % 12 = 6. Changing these
        // formulas also changes the results of the count keys.
        for (int n = 1; n <= 200; ++n)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件名, 賃料, 面積㎡, 西暦築年月, 徒歩, 階, 敷金, 礼金, "
                                      "駐車場料金, 共益費_管理費, 住所1, 駅名, 沿線, 間取, 更新料金, 更新料金単位, 元付業者No, HP公開) "
                                      "VALUES (?,?,?,?,'2001/04',?,?,1,1,10000,3000,?,'六本木','日比谷線','1LDK',1,'ヶ月',1,?)"),
                       {n, QStringLiteral("メゾン%1").arg(n), 60000 + 1000 * (n % 80), 25.5 + n % 40, n % 15, n % 12,
                        n % 5 == 0 ? QStringLiteral("港区") : QStringLiteral("渋谷区"), n % 3 == 0});
        // The one expense row belongs to property 42, so that 諸費用名1 and 諸費用額1 have something to
        // show.
        db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (42, 0, '鍵交換', 15000)"));
        // The expressions below put this full-width space on both sides of the operator.
        const QString sep = QStringLiteral("\u3000");
        const struct {
            const char16_t* key;
            int mode;
            QString definition;
        } userKeys[] = {
            {u"港区の物件", 0, QStringLiteral("SELECT 物件番号,物件分類 FROM T_取扱物件 WHERE 住所1 LIKE '*港区*'")},
            {u"駅近", 0, QStringLiteral("SELECT 物件番号,物件分類 FROM T_取扱物件 WHERE 徒歩<=5")},
            {u"合計", 1, QStringLiteral("[[ %港区の物件% ]]") + sep + QStringLiteral("＋") + sep + QStringLiteral("[[ %駅近% ]]")},
            {u"差", 1, QStringLiteral("[[ %駅近% ]]") + sep + QStringLiteral("－") + sep + QStringLiteral("[[ %港区の物件% ]]")},
            {u"署名", 2, QStringLiteral("――――\n[[ %会社名% ]]\nTEL [[ %TEL% ]]\n[[ %URL% ]]")},
            {u"挨拶", 2, QStringLiteral("いつもお世話になっております。本日は[[ %本日% ]]です。")},
        };
        for (const auto& k : userKeys)
            db.execute(QStringLiteral("INSERT INTO 固定キーマスタ (固定キー名称, 固定キー, モード, 固定キー定義) VALUES (?,?,?,?)"),
                       {QString::fromUtf16(k.key), QStringLiteral("[[ %") + QString::fromUtf16(k.key) + QStringLiteral("% ]]"),
                        k.mode, k.definition});
        tx.commit();
        db.close();

        // About 20 KB (UTF-8) of page text with the 40 keys spread through it.
        const QString filler = QStringLiteral("<p>駅から徒歩圏内、日当たり良好な南向きのお部屋です。Pet OK, free internet.</p>\n");
        // The loop condition measures UTF-8 bytes, while text.size() counts UTF-16 units. The
        // remainder test spreads the keys over the text; those not placed when 20 KB is reached
        // are added by the second loop, so each key occurs exactly once.
        int key = 0;
        while (text.toUtf8().size() < 20 * 1024) {
            text += filler;
            if (key < kKeyCount && text.size() % 3 == 0)
                text += keyText(key++) + QStringLiteral("\n");
        }
        while (key < kKeyCount)
            text += keyText(key++) + filler;

        // Each key's value, as the replacer gives it alone.
        cFixedKey one;
        // The flags and the property number have to agree with those in replacer(), because
        // BM_Ratio compares that replacer's text with the one made from these values.
        mFixedKey::SetFixedKeyValues(one, false, false);
        one.setSelectBukkenNo(QStringLiteral("42"));
        for (int i = 0; i < kKeyCount; ++i)
            values << one.ReplaceKey(keyText(i));
        expected = plainReplace(text, values);
    }

public:
    // Every key costs one pass over the whole text, so this is 40 searches in a row, each on the
    // result of the one before.
    static QString plainReplace(const QString& text, const QStringList& values) {
        QString out = text;
        for (int i = 0; i < kKeyCount; ++i)
            out.replace(keyText(i), values[i]);
        return out;
    }

private:
    QTemporaryDir m_dir;
};

// Both callers fetch Fixture::shared() first, and this order matters twice: the configuration and
// databases exist before the replacer is filled, and at program end the static replacer is
// destroyed before the fixture removes its folder.
cFixedKey& replacer() {
    static cFixedKey fk;
    // The initialiser of a local static runs once, so later calls return the same filled object,
    // with whatever it has kept from earlier replacements.
    static const bool filled = [] {
        mFixedKey::SetFixedKeyValues(fk, false, false);
        fk.setSelectBukkenNo(QStringLiteral("42"));
        return true;
    }();
    (void)filled;
    return fk;
}

void BM_ReplaceKey(benchmark::State& state) {
    const Fixture& f = Fixture::shared();
    cFixedKey& fk = replacer();
    for (auto _ : state)
        benchmark::DoNotOptimize(fk.ReplaceKey(f.text, -1, false));
    // The size is reported in UTF-8 bytes, the measure used when the template was built.
    state.counters["bytes"] = double(f.text.toUtf8().size());
}
BENCHMARK(BM_ReplaceKey)->Unit(benchmark::kMicrosecond);

void BM_PlainReplaceLoop(benchmark::State& state) {
    const Fixture& f = Fixture::shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(Fixture::plainReplace(f.text, f.values));
}
BENCHMARK(BM_PlainReplaceLoop)->Unit(benchmark::kMicrosecond);

// Both ways in turn in one run: the replacer's time over the loop's.
void BM_Ratio(benchmark::State& state) {
    const Fixture& f = Fixture::shared();
    cFixedKey& fk = replacer();
    // The texts are compared before any timing, since a fast but different result would make the
    // ratio meaningless. The call also leaves the kept replacer warm for the rounds below.
    if (fk.ReplaceKey(f.text) != f.expected) {
        state.SkipWithError("the replacer gives another text than the replace loop");
        return;
    }
    constexpr int kRounds = 300;
    double ratio = 0;
    for (auto _ : state) {
        qint64 replacerNs = 0, loopNs = 0;
        QElapsedTimer t;
        // The two ways alternate call by call, so a slow phase of the machine falls on both sums.
        for (int i = 0; i < kRounds; ++i) {
            t.start();
            benchmark::DoNotOptimize(fk.ReplaceKey(f.text));
            replacerNs += t.nsecsElapsed();
            t.start();
            benchmark::DoNotOptimize(Fixture::plainReplace(f.text, f.values));
            loopNs += t.nsecsElapsed();
        }
        // The ratio is taken from the sums of all rounds, not from the best one: 60 ms against 30
        // ms gives 2.0 and passes.
        ratio = double(replacerNs) / double(loopNs);
        // Nanoseconds over 300 rounds become microseconds per call: 30,000,000 ns gives 100 µs.
        state.counters["replacer_us"] = double(replacerNs) / kRounds / 1000.0;
        state.counters["loop_us"] = double(loopNs) / kRounds / 1000.0;
    }
    state.counters["ratio"] = ratio;
    if (ratio > 3.0)
        state.SkipWithError("the replacer takes more than 3 times the replace loop");
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
