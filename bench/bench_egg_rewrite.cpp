// Rewriting a 200 KB panorama page holding 300 tags (the applet patterns and every tag
// of the tag table), against one scan of the same text with the tag pattern, in the
// same run. Goal: at most 3 times the scan.
#include <benchmark/benchmark.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "image/panorama/dEGGBrowse.h"
#include "platform/ini/IniFile.h"
#include "support/BenchFolder.h"
#include "support/BestOf.h"
#include "support/WidgetBenchMain.h"

namespace {

// Builds one page in memory, times the window's whole rewrite of it against a bare scan with the
// tag pattern, and then times the two halves of the rewrite separately. The page, the window's
// values, its settings file and the tag table are all made before the timed loop, so only text
// work is measured.
void BM_PageRewrite(benchmark::State& state) {
    QTemporaryDir dir;
    ldb::Database db;
    BenchSupport::openUserFolder(dir.path(), db);
    // One applet block at the top gives the applet patterns something to match.
    QString page = QStringLiteral("<html><body>\r\n<applet code=\"EggApplet.class\" width=1 height=2>\r\n"
                                  "<param name=\"Album\" value=\"x.egg\">\r\n</applet>\r\n");
    // Even rounds add a Number tag and odd ones a DataName tag, 150 of each. A paragraph is about
    // 665 characters, so 300 of them make some 199,500.
    for (int i = 0; i < 300; ++i)
        page += QStringLiteral("<p>") + (i % 2 ? QStringLiteral("[[ %DataName% ]] ") : QStringLiteral("[[ %Number% ]] "))
                + QString(640, u'x') + QStringLiteral("</p>\r\n");
    page += QStringLiteral("</body></html>\r\n");
    dEGGBrowse window;
    window.Number = 1234;
    window.DataName = QStringLiteral("青山");
    // The panorama program's settings file, with its page style.
    window.SystemFile = dir.filePath(QStringLiteral("egg.ini"));
    IniFile::writeString(window.SystemFile, QStringLiteral("solution_style"), QStringLiteral("page_style"), QStringLiteral("0"));
    // Built after the number, the name and the settings file are in place.
    window.MakeTagTable(QStringLiteral("a.egg"));
    // The name is captured lazily, with the percent signs and one space on either side optional:
    // "[[ %Number% ]]" gives "Number". A greedy capture would run on to the last closing brackets
    // of a line.
    const QRegularExpression tags(QStringLiteral(R"(\[\[\s?%?(.*?)%?\s?]])"), QRegularExpression::CaseInsensitiveOption);
    double rewriteUs = 0, scanUs = 0, appletUs = 0, tagsUs = 0;
    for (auto _ : state) {
        // The first result belongs to the rewrite and the second to the scan, both in nanoseconds.
        const auto best = BenchSupport::bestOfInterleavedNs(
            40, [&] { benchmark::DoNotOptimize(window.RewriteText(page)); },
            [&] {
                int n = 0;
                for (auto it = tags.globalMatch(page); it.hasNext(); it.next())
                    ++n;
                benchmark::DoNotOptimize(n);
            });
        rewriteUs = double(best.first) / 1000.0;
        scanUs = double(best.second) / 1000.0;
        // Both halves start from the untouched page, not from each other's output, so their times
        // need not add up to rewrite_us.
        appletUs = BenchSupport::bestOfMicroseconds(9, [] {}, [&] { benchmark::DoNotOptimize(window.ReplaceAppletTags(page)); });
        tagsUs = BenchSupport::bestOfMicroseconds(9, [] {}, [&] { benchmark::DoNotOptimize(window.ReplaceTagValues(page)); });
    }
    state.counters["page_kb"] = double(page.size()) / 1024.0;
    state.counters["rewrite_us"] = rewriteUs;
    state.counters["scan_us"] = scanUs;
    state.counters["applet_us"] = appletUs;
    state.counters["tags_us"] = tagsUs;
    state.counters["ratio"] = rewriteUs / scanUs;
}
BENCHMARK(BM_PageRewrite)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
