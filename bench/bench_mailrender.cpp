// The property part of a matching mail: one property's row read and sixteen keys of
// an HTML part filled (what every property of a mail costs), without and with the four
// fee keys (which join the fee queries), for properties of T_取扱物件 and of T_不要物件
// (found by the second statement), on the 50,000-property file; and the row's statement
// alone; and a part of special keys.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>

#include "support/PropertyFixture.h"
#include "matching/mail/cMatchingTemplate.h"
#include "platform/text/TextCodec.h"
#include "support/WidgetBenchMain.h"

namespace {

const QString kPart = QStringLiteral(
    "<tr><td>[[ %物件番号% ]]</td><td>[[ %物件名% ]]</td><td>[[ %住所1% ]][[ %住所2% ]]</td><td>[[ %沿線% ]]</td>"
    "<td>[[ %駅名% ]]</td><td>[[ %徒歩% ]]</td><td>[[ %賃料% ]]</td><td>[[ %共益費_管理費% ]]</td><td>[[ %礼金% ]]</td>"
    "<td>[[ %敷金% ]]</td><td>[[ %間取% ]]</td><td>[[ %面積㎡% ]]</td><td>[[ %階% ]]</td><td>[[ %確認日% ]]</td>"
    "<td>[[ %物件分類% ]]</td></tr>\r\n");
const QString kFees = QStringLiteral(
    "<tr><td>[[ %諸費用名1% ]] [[ %諸費用額1% ]]</td><td>[[ %諸費用名2% ]] [[ %諸費用額2% ]]</td>"
    "<td>[[ %諸費用名3% ]] [[ %諸費用額3% ]]</td><td>[[ %諸費用名4% ]] [[ %諸費用額4% ]]</td></tr>\r\n");

// state.range(0): 0 the plain part, 1 with the fee keys; state.range(1): 0 T_取扱物件, 1 T_不要物件.
void BM_BuildBukkenPart(benchmark::State& state) {
    PropertyFixture::shared();
    cMatchingTemplate r;
    const QString part = state.range(0) ? kPart + kFees : kPart;
    const bool dormant = state.range(1) != 0;
    const int first = dormant ? PropertyFixture::kManaged + 1 : 1;
    const int count = dormant ? PropertyFixture::kDormant : PropertyFixture::kManaged;
    int i = 0;
    for (auto _ : state) {
        const int no = first + (i++ * 7919) % count;
        r.CollectFixedKeys(part);
        QString out = r.BuildBukkenPart(part, QString::number(no), 1, true);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_BuildBukkenPart)
    ->ArgNames({"fees", "dormant"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

// The special keys of a matching part (style 1, HTML, links on): the link cells and
// captions (the dynamic and smartphone keys read dyn_srv.ini each time), row colours and
// the composed values; state.range(0) 1 adds the building link and the previous rent,
// each of which opens the main database for itself.
const QString kSpecial = QStringLiteral(
    "<tr bgcolor=\"#[[ %物件情報背景色% ]]\"><td>[[ %Number% ]]</td>[[ %詳細リンク% ]][[ %動的リンク% ]]"
    "[[ %スマートフォンリンク% ]]<td>[[ %最寄施設% ]]</td><td>[[ %間取内容% ]]</td><td>[[ %階/階迄/階建% ]]</td>"
    "<td>[[ %徒歩距離% ]]</td><td>[[ %面積(坪)% ]]</td><td>[[ %西暦築年月(築年数)% ]]</td><td>[[ %引渡時期年月% ]]</td>"
    "<td>[[ %保証会社詳細% ]]</td></tr>\r\n");
const QString kSpecialDb = QStringLiteral("[[ %棟詳細リンク% ]]<td>[[ %変更前賃料% ]]</td>\r\n");

void BM_BuildBukkenPartSpecial(benchmark::State& state) {
    PropertyFixture::shared();
    cMatchingTemplate r;
    r.TempStyle = 1;
    const QString part = state.range(0) ? kSpecial + kSpecialDb : kSpecial;
    int i = 0;
    for (auto _ : state) {
        const int no = 1 + (i++ * 7919) % PropertyFixture::kManaged;
        r.CollectFixedKeys(part);
        QString out = r.BuildBukkenPart(part, QString::number(no), i, true);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_BuildBukkenPartSpecial)->ArgName("db_keys")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The row alone, as the part reads it: what the database layer costs of the above.
void BM_PropertyRow(benchmark::State& state) {
    PropertyFixture::shared();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    int i = 0;
    for (auto _ : state) {
        const int no = 1 + (i++ * 7919) % PropertyFixture::kManaged;
        ldb::Recordset rs = state.range(0)
            ? db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=?"), ldb::RecordsetKind::Snapshot, 0, {no})
            : db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=") + QString::number(no),
                               ldb::RecordsetKind::Snapshot);
        benchmark::DoNotOptimize(rs.eof());
        rs.close();
    }
    db.close();
}
BENCHMARK(BM_PropertyRow)->ArgName("bound")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole one-list body: the HTML customer matching frame with its header keys and 100
// properties of T_取扱物件 through a parts template of 30 keys (columns, fee columns and
// special keys); against it, the same 100 rows read raw, one statement per property on
// one connection, every column's text taken.
const QString kBodyParts = QStringLiteral(
    "<tr bgcolor=\"#[[ %物件情報背景色% ]]\"><td><font color=\"#[[ %物件情報文字色% ]]\">[[ %Number% ]]</font></td>"
    "[[ %詳細リンク% ]][[ %動的リンク% ]][[ %スマートフォンリンク% ]]<td>[[ %物件名% ]]</td><td>[[ %住所1+2% ]]</td>"
    "<td>[[ %沿線% ]]</td><td>[[ %駅名% ]]</td><td>[[ %徒歩距離% ]]</td><td>[[ %最寄施設% ]]</td><td>[[ %賃料% ]]</td>"
    "<td>[[ %共益費_管理費% ]]</td><td>[[ %礼金% ]]</td><td>[[ %敷金% ]]</td><td>[[ %間取内容% ]]</td><td>[[ %面積㎡% ]]</td>"
    "<td>[[ %面積(坪)% ]]</td><td>[[ %階/階迄/階建% ]]</td><td>[[ %築年数% ]]</td><td>[[ %西暦築年月(築年数)% ]]</td>"
    "<td>[[ %種目% ]]</td><td>[[ %引渡時期年月% ]]</td><td>[[ %保証会社詳細% ]]</td><td>[[ %確認日% ]]</td>"
    "<td>[[ %物件分類% ]]</td><td>[[ %諸費用名1% ]] [[ %諸費用額1% ]]</td><td>[[ %Code% ]]</td><td>[[ %メモ% ]]</td></tr>\r\n");
const QString kBodyFrame = QStringLiteral(
    "<html><body><P ALIGN=center><FONT size=5><B>[[ %物件情報タイトル% ]]様向け\u3000物件情報</B></FONT></P>\r\n"
    "[[ %希望条件% ]]\r\n<table><tr bgcolor=\"#[[ %物件情報ヘッダ背景色% ]]\"><th>[[ %物件番号ヘッダ% ]]</th>"
    "[[ %詳細リンクヘッダ% ]][[ %動的リンクヘッダ% ]][[ %スマートフォンリンクヘッダ% ]]<th>[[ %沿線名ヘッダ% ]]</th>"
    "<th>[[ %駅名ヘッダ% ]]</th><th>[[ %フリー1ヘッダ% ]]</th></tr>\r\n[[ %物件情報% ]]</table>\r\n"
    "[[ %自メールアドレス% ]]</body></html>\r\n");

QStringList hundredProperties() {
    QStringList numbers;
    for (int i = 0; i < 100; ++i)
        numbers << QString::number(1 + (i * 7919) % PropertyFixture::kManaged);
    return numbers;
}

void writeBodyTemplates() {
    QDir().mkpath(cMatchingTemplate::TemplateFolder());
    const auto write = [](const QString& name, const QString& text) {
        QFile f(cMatchingTemplate::TemplateFolder() + name);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(TextCodec::toCp932(text));
    };
    write(QStringLiteral("matching_c.html"), kBodyFrame);
    write(QStringLiteral("matching_parts.html"), kBodyParts);
}

void BM_ReadTemplate100(benchmark::State& state) {
    PropertyFixture::shared();
    writeBodyTemplates();
    const QStringList numbers = hundredProperties();
    for (auto _ : state) {
        cMatchingTemplate r;
        r.TempStyle = 2;
        r.TitleContents = QStringLiteral("山田太郎");
        r.KibouNo = QStringLiteral("0");
        r.DatailFlg = true;
        r.SelectBukkenNo = numbers;
        QString body = r.ReadTemplate();
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_ReadTemplate100)->Unit(benchmark::kMillisecond);

void BM_RawRows100(benchmark::State& state) {
    PropertyFixture::shared();
    const QStringList numbers = hundredProperties();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (auto _ : state) {
        qsizetype chars = 0;
        for (const QString& n : numbers) {
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {n.toLongLong()});
            for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
                chars += rs.field(i).text().size();
            rs.close();
        }
        benchmark::DoNotOptimize(chars);
    }
    db.close();
}
BENCHMARK(BM_RawRows100)->Unit(benchmark::kMillisecond);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
