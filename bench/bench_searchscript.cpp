// One request of the generated public search script over a list of 10,000 rows
// (search by rent, sorted by rent, page 3), against perl starting with nothing to do
// (perl -e1) and perl reading the list's _recode.dat line by line: at most 5 times the
// two together, and under 0.5 s. Best of 15 runs each, interleaved. Also shown: perl
// loading the CGI module the script's first lines name, which alone takes several
// times perl -e1.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "platform/os/AppEnv.h"
#include "web/Html.h"
#include "web/styles/SearchData.h"
#include "web/styles/cMakeSearchCGI.h"

#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"

namespace {

struct Setup : BenchSupport::DataFolder {
    Setup() {
        HpGeneralSetting.AddOptionCurrent = AppFolder() + QStringLiteral("tool\\DaDivu.exe");
        HpGeneralSetting.MemberID = QStringLiteral("member");
        HpGeneralSetting.PassWord = QStringLiteral("secret");
        QDir().mkpath(AppEnv::appPath(QStringLiteral("tool/DaDivu/cdata/kaiin")));
        HpKyojyu[0].SearchCgi = 1;
        HpKyojyu[0].PageCutFlg = 1;
        HpKyojyu[0].PageCut = 20;
        cMakeSearchCGI cgi;
        cgi.CGIPath = AppFolder() + QStringLiteral("tool\\DaDivu\\list.cgi");
        cgi.MakeSearchCGI();
        // Rows as the list writer makes them: the detail link, six columns of cells,
        // the picture cell, comment, layout, rent and type, the limited-row fields.
        QStringList rows;
        for (int n = 1; n <= 10000; ++n) {
            const QString cell = QStringLiteral("<span class=\"odd\">東京都港区芝%1丁目</span>").arg(n % 9);
            rows << QStringLiteral("<a href=\"http://example.jp/syousai/%1/%2ssi.html\" target=\"_blank\" title=\"物件番号：%2の詳細ページへ\">"
                                   "<img src=\"cdata/option/descript.gif\"></a><><>%3<><>メゾン%2<>%3<>山手線<><>田町<>徒歩%4分<>%3<><>"
                                   "<a href=\"x/%2p4.jpg\"><img src=\"cdata/option/photo.gif\"></a><><>%5<>%6<>%7<>%8<>1<>")
                        .arg(n / 5000)
                        .arg(n)
                        .arg(cell)
                        .arg(n % 20)
                        .arg(n % 10 == 0 ? QStringLiteral("南向きの明るいお部屋です") : QString())
                        .arg(10 + 10 * (n % 18))
                        .arg(30000 + 7 * n)
                        .arg(n % 3 ? QStringLiteral("マンション") : QStringLiteral("アパート"));
        }
        Html::Run().RunKind = 0;
        Html::MakeWebSearchData(HpKyojyu[0],
                                {QStringLiteral("詳細"), QStringLiteral("住所"), QStringLiteral("物件名/住所"), QStringLiteral("沿線"),
                                 QStringLiteral("駅/徒歩"), QStringLiteral("所在地"), QStringLiteral("画像"),
                                 QStringLiteral("Webコメント/間取番号"), QStringLiteral("賃料/タイプ"), QStringLiteral("ラフ位置/ラフ")},
                                rows, QStringLiteral("bench"), QStringLiteral("<html><body>"), QStringLiteral("</body></html>"));
        folder = AppEnv::appPath(QStringLiteral("tool/DaDivu"));
        recode = folder + QStringLiteral("/cdata/bench_recode.dat");
    }
    QString folder;
    QString recode;
};

// Milliseconds of one perl run with the arguments (and a CGI request when query is set).
double perlMs(const QString& folder, const QStringList& args, const QString& query = {}) {
    QProcess perl;
    perl.setWorkingDirectory(folder);
    if (!query.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("GATEWAY_INTERFACE"), QStringLiteral("CGI/1.1"));
        env.insert(QStringLiteral("REQUEST_METHOD"), QStringLiteral("GET"));
        env.insert(QStringLiteral("QUERY_STRING"), query);
        perl.setProcessEnvironment(env);
    }
    QElapsedTimer t;
    t.start();
    perl.start(QStringLiteral("perl"), args);
    perl.waitForFinished(60000);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    const QByteArray out = perl.readAllStandardOutput();
    if (!query.isEmpty() && !out.contains("<span class='red'>3</span>"))
        std::fprintf(stderr, "unexpected answer: %s\n", out.left(300).constData());
    return ms;
}

void BM_SearchScriptRequest(benchmark::State& state) {
    static Setup s;
    double request = 1e9;
    double bare = 1e9;
    double reading = 1e9;
    double cgiModule = 1e9;
    // price index 2n - 2 with n = 9: the rent is field 16.
    const QString query = QStringLiteral("i=bench&soft=1&member=0&price1=5&s=16&p=3");
    const QString readScript = QStringLiteral("open(my $f, '<', $ARGV[0]) or die; binmode $f; while (my $l = <$f>) {}");
    for (auto _ : state) {
        for (int i = 0; i < 15; ++i) {
            request = std::min(request, perlMs(s.folder, {QStringLiteral("list.cgi")}, query));
            bare = std::min(bare, perlMs(s.folder, {QStringLiteral("-e1")}));
            reading = std::min(reading, perlMs(s.folder, {QStringLiteral("-e"), readScript, s.recode}));
            cgiModule = std::min(cgiModule, perlMs(s.folder, {QStringLiteral("-MCGI=:standard,-noxhtml"), QStringLiteral("-e1")}));
        }
    }
    const double limit = 5.0 * reading;
    state.counters["request_ms"] = request;
    state.counters["perl_e1_ms"] = bare;
    state.counters["perl_read_ms"] = reading;
    state.counters["perl_cgi_ms"] = cgiModule;
    std::fprintf(stderr,
                 "10,000 rows (%.1f MB): a request %.1f ms; perl -e1 %.1f ms; perl -e1 reading the file %.1f ms; "
                 "ratio %.2f; perl loading CGI.pm %.1f ms, the request beyond it %.1f ms\n",
                 double(QFileInfo(s.recode).size()) / 1e6, request, bare, reading, request / reading, cgiModule,
                 request - cgiModule);
    if (request > limit)
        state.SkipWithError("the request takes more than 5 times perl reading the data file");
    if (request >= 500.0)
        state.SkipWithError("the request takes 0.5 s or more");
}
BENCHMARK(BM_SearchScriptRequest)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
