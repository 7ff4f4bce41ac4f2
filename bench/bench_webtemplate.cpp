// The template detail page against the classic page of the same properties, in the
// same run: 2,000 published properties (the data of the classic benchmark: floor plan
// and photo rows, every tenth with its files, every third a map position, every fifth
// a fee row, every seventh a price change) written in both designs, best of three each.
// The template is an office page of typical size holding every key of a detail page and
// the property's main fields. BM_Ratio fails when a template page takes more than twice
// the classic page.
#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core/config/cImageObject.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "web/Html.h"
#include "web/detail/HtmlDetail.h"
#include "web/listbodies/HtmlListBodies.h"

#include "support/BestOf.h"
#include "support/WebData.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kProperties = 2000;

// A small JPEG: the template page measures its pictures from the file header.
const QByteArray& pictureBytes() {
    static const QByteArray bytes = [] {
        QImage image(160, 120, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return out;
    }();
    return bytes;
}

const char* const kTemplate = R"T(<?xml version="1.0" encoding="Shift_JIS"?>
<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html xmlns="http://www.w3.org/1999/xhtml" lang="ja" xml:lang="ja">
<head>
<meta content="text/html; charset=Shift_JIS" http-equiv="Content-Type" />
<meta http-equiv="Content-Style-Type" content="text/css" />
<meta name="keywords" content="[[ %KeyWords% ]]" />
<meta name="description" content="[[ %Description% ]]" />
<link rel="stylesheet" href="../../option/css/lightbox.css" type="text/css" media="screen" />
<script src="../../option/js/prototype.lite.js" type="text/javascript"></script>
<script src="../../option/js/moo.fx.js" type="text/javascript"></script>
<script src="../../option/js/litebox-1.0_s.js" type="text/javascript"></script>
<link href="../k_description.css" rel="stylesheet" type="text/css" />
[[ %次回更新予定日javafile% ]]
[[ %VostrelUTM% ]]
<title>[[ %Title% ]]</title>
[[ %GoogleMap% ]]
</head>
<body onload="initLightbox();initialize()" onunload="GUnload()">
<div id="wrapper">
  <div id="header">
    <h1 class="logo"><a href="[[ %トップページリンク% ]]">[[ %会社名% ]]</a></h1>
    [[ %更新日% ]]
  </div>
[[ %ページ履歴リンク% ]]</div>
  <div id="contents">
    <h2>[[ %物件名% ]] [[ %商談中% ]]</h2>
    <div class="price">[[ %詳細賃料% ]]</div>
    <table class="syuosai-table">
      <tr><th>物件番号</th><td>[[ %物件番号% ]]</td><th>物件コード</th><td>[[ %物件コード% ]]</td></tr>
      <tr><th>交通</th><td colspan="3">[[ %交通% ]]</td></tr>
      <tr><th>所在地</th><td colspan="3">[[ %住所1% ]]</td></tr>
      <tr><th>賃料</th><td>[[ %賃料% ]]</td><th>タイプ</th><td>[[ %タイプ% ]]</td></tr>
      <tr><th>沿線</th><td>[[ %沿線% ]]</td><th>駅</th><td>[[ %駅名% ]]</td></tr>
      <tr><th>保証会社</th><td colspan="3">[[ %保証会社詳細% ]]</td></tr>
    </table>
    [[ %画像% ]]
    [[ %Youtube% ]]
    <div class="inquiry">[[ %問い合わせ% ]] [[ %希望条件URL% ]] [[ %めやす賃料リンク% ]]</div>
    [[ %関連リンク% ]]
    [[ %地図一覧リンク% ]]
    <p class="nav">[[ %物件一覧リンク% ]][[ %駅別一覧リンク% ]]</p>
    <div class="inquiry">[[ %問い合わせ% ]]</div>
  </div>
  <div id="footer">
    <p>[[ %会社名% ]] [[ %住所% ]] TEL [[ %TEL% ]] FAX [[ %FAX% ]]</p>
    <p>[[ %免許% ]] [[ %会員1% ]] [[ %会員2% ]]</p>
    <p><a href="mailto:[[ %Email% ]]">[[ %Email% ]]</a> [[ %本日% ]]</p>
  </div>
</div>
</body>
</html>)T";

class Fixture {
public:
    static Fixture& shared() {
        static Fixture f;
        return f;
    }
    ldb::Database db;

private:
    Fixture() {
        BenchSupport::openWebFolder(m_dir.path(), db);
        SysFile::LoadHomepage();
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("事務所")};
        HpGeneralSetting.CompanyOn = 1;
        BenchSupport::addPublishedProperties(db, kProperties, pictureBytes());
        Html::Run().Db = db;
        Html::SetAppearString();
        // The office's template for all six detail pages (CP932, as the editor saves it).
        for (int slot = 0; slot < 6; ++slot) {
            const QString path = AppEnv::appPath(Html::DetailTemplateFile(slot));
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            if (f.open(QIODevice::WriteOnly))
                f.write(TextCodec::toCp932(
                    QString::fromUtf8(kTemplate).replace(QStringLiteral("\n"), QStringLiteral("\r\n"))));
        }
    }
    QTemporaryDir m_dir;
};

void runDesign(int design) {
    HpGeneralSetting.Design = std::int16_t(design);
    Html::MakeDat(0, QString(), false);
}

int pageCount() {
    int n = 0;
    QDirIterator it(AppEnv::appPath(QStringLiteral("Html/syousai")), {QStringLiteral("*.html")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

void BM_TemplateRun(benchmark::State& state) {
    Fixture::shared();
    for (auto _ : state)
        runDesign(1);
}
BENCHMARK(BM_TemplateRun)->Unit(benchmark::kMillisecond);

void BM_Ratio(benchmark::State& state) {
    Fixture::shared();
    runDesign(1);
    runDesign(0);
    constexpr int kRounds = 3;
    double ratio = 0;
    for (auto _ : state) {
        const auto [classicNs, templateNs] =
            BenchSupport::bestOfInterleavedNs(kRounds, [] { runDesign(0); }, [] { runDesign(1); });
        if (pageCount() < kProperties)
            state.SkipWithError("the run did not write every page");
        ratio = double(templateNs) / double(classicNs);
        state.counters["classic_ms_per_page"] = double(classicNs) / 1e6 / kProperties;
        state.counters["template_ms_per_page"] = double(templateNs) / 1e6 / kProperties;
    }
    state.counters["ratio"] = ratio;
    std::fprintf(stderr, "%d properties: classic %.3f ms a page, template %.3f ms a page, ratio %.2f\n",
                 kProperties, state.counters["classic_ms_per_page"].value,
                 state.counters["template_ms_per_page"].value, ratio);
    if (ratio > 2.0)
        state.SkipWithError("a template page takes more than twice a classic page");
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
