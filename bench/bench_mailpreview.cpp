// Showing a mail in the mail window's preview pane until the pane is painted: a 2 MB
// HTML newsletter (base64, 3,000 listings with a link, a picture and a background
// reference each, content held back as by default) and a 2 MB HTML mail that is mostly
// pictures sent along, each against reading the same file with cMailMsg alone in the
// same run (best_whole_ms: until the view shows the whole of the newsletter, which it
// reads on a worker after painting its top); a text mail with 200 links (150 web
// addresses, 50 mail addresses); and the text engine reading the newsletter's prepared
// HTML alone.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>

#include "support/MailWindowBench.h"
#include "support/WidgetBenchMain.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/cMailMsg.h"
#include "mail/fMailMast.h"
#include "mail/fMailMast_preview.h"
#include "mail/mMail_html.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/os/AppEnv.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kFolder = QStringLiteral("受信フォルダ\\");
const QString kHtmlMail = QStringLiteral("{html2mb}");
const QString kLinkMail = QStringLiteral("{links200}");
const QString kPictureMail = QStringLiteral("{pictures2mb}");

QByteArray htmlMail() {
    QByteArray html = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                      "<style>td{font-size:12px}</style></head><body bgcolor=\"#ffffff\">\r\n"
                      "<p><font size=\"4\"><b>今週のおすすめ物件</b></font></p>\r\n";
    for (int i = 0; i < 3000; ++i)
        html += QStringLiteral(
                    "<table width=\"600\" border=\"0\" "
                    "style=\"background-image:url(https://img.example.jp/bg%1.gif)\">"
                    "<tr><td width=\"120\"><a href=\"https://www.example.jp/bukken/%1?ref=mail\">"
                    "<img src=\"https://img.example.jp/photo/%1.jpg\" width=\"120\" height=\"90\"></a></td>"
                    "<td><b>グランメゾン%1号室</b><br>東京都新宿区西新宿%2丁目 駅徒歩%3分<br>"
                    "賃料 %4円 管理費 5,000円 礼金1ヶ月 敷金1ヶ月 1LDK 35.20㎡<br>"
                    "<font color=\"#cc0000\">ペット相談可・即入居可</font></td></tr></table>\r\n")
                    .arg(i)
                    .arg(i % 9 + 1)
                    .arg(i % 15 + 1)
                    .arg(80000 + i * 10)
                    .toUtf8();
    html += "<p>配信停止は<a href=\"https://www.example.jp/stop\">こちら</a></p></body></html>\r\n";
    QByteArray base64 = html.toBase64();
    QByteArray lines;
    for (qsizetype i = 0; i < base64.size(); i += 76)
        lines += base64.mid(i, 76) + "\r\n";
    return "From: info@example.jp\r\nTo: office@example.jp\r\nSubject: "
           "=?UTF-8?B?44GK44GZ44GZ44KB54mp5Lu2?=\r\n"
           "MIME-Version: 1.0\r\nContent-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: "
           "base64\r\n\r\n" +
           lines;
}

// 2 MB the other way: a short HTML body (100 listings) and 24 pictures of 60 KB sent
// along in the same mail.
QByteArray pictureMail() {
    QByteArray html = "<html><body><p><b>今週のおすすめ物件</b></p>\r\n";
    for (int i = 0; i < 100; ++i)
        html +=
            QStringLiteral("<table width=\"600\"><tr><td><a href=\"https://www.example.jp/bukken/%1\">"
                           "<img src=\"cid:photo%2\" width=\"120\" height=\"90\"></a></td>"
                           "<td><b>グランメゾン%1号室</b><br>賃料 %3円 1LDK 35.20㎡</td></tr></table>\r\n")
                .arg(i)
                .arg(i % 24)
                .arg(80000 + i * 10)
                .toUtf8();
    html += "</body></html>\r\n";
    QByteArray eml =
        "From: info@example.jp\r\nTo: office@example.jp\r\nSubject: photos\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/related; boundary=\"r\"\r\n\r\n--r\r\n"
        "Content-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n" +
        html;
    for (int i = 0; i < 24; ++i) {
        QByteArray picture(60 * 1024, '\0');
        for (qsizetype j = 0; j < picture.size(); ++j)
            picture[j] = char((j * 131 + i * 7) ^ (j >> 5));
        const QByteArray base64 = picture.toBase64();
        eml += QStringLiteral(
                   "--r\r\nContent-Type: image/jpeg; name=\"photo%1.jpg\"\r\nContent-ID: <photo%1>\r\n"
                   "Content-Transfer-Encoding: base64\r\n\r\n")
                   .arg(i)
                   .toUtf8();
        for (qsizetype j = 0; j < base64.size(); j += 76)
            eml += base64.mid(j, 76) + "\r\n";
    }
    return eml + "--r--\r\n";
}

QByteArray linkMail() {
    QByteArray body = "山田様\r\n\r\nご希望の条件に合う物件をお送りします。\r\n\r\n";
    for (int i = 0; i < 200; ++i)
        body +=
            i % 4 == 3
                ? QStringLiteral("担当 tanto%1@example.co.jp までお問い合わせください。\r\n"
                                 "tanto%1@example.co.jp\r\n")
                      .arg(i)
                      .toUtf8()
                : QStringLiteral("物件%1 駅徒歩%2分 https://www.example.jp/bukken/%1?ref=mail&no=%2 詳細\r\n")
                      .arg(i)
                      .arg(i % 15 + 1)
                      .toUtf8();
    return "From: tanto@example.jp\r\nTo: office@example.jp\r\nSubject: =?UTF-8?B?54mp5Lu25qGI5YaF?=\r\n"
           "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: "
           "8bit\r\n\r\n" +
           body;
}

struct Box {
    QTemporaryDir dir;
    qint64 htmlBytes = 0;
    qint64 pictureBytes = 0;
    Box() {
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases({QString()});
        QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
        QDir().mkpath(AppEnv::appPath(QStringLiteral("mail\\") + kFolder));
        const auto write = [](const QString& goid, const QByteArray& eml) {
            QFile f(AppEnv::appPath(QStringLiteral("mail\\") + kFolder + goid + QStringLiteral(".eml")));
            if (f.open(QIODevice::WriteOnly))
                f.write(eml);
            return qint64(eml.size());
        };
        htmlBytes = write(kHtmlMail, htmlMail());
        pictureBytes = write(kPictureMail, pictureMail());
        write(kLinkMail, linkMail());
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        for (const QString& goid : {kHtmlMail, kLinkMail, kPictureMail})
            db.execute(
                QStringLiteral(
                    "INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, 差出人, "
                    "受信日, 受信時間, PIN, アカウントID, 添付ファイル数, 重要度) "
                    "VALUES (?,1,?,0,0,'件名','差出人','2026/12/17','09:00:00',0,1,0,3)"),
                {goid, kFolder});
        db.close();
    }
};

Box& box() {
    static Box b;
    return b;
}

// The mail window, shown, with the preview on and the inbox listed.
fMailMast& window() {
    static fMailMast* w = [] {
        box();
        fMailMast* out = BenchSupport::loadMailWindow();
        out->resize(1200, 800);
        out->setToolState(QStringLiteral("ID_PREVIEW"), true);
        out->MakeMailList(out->MailBoxKey() + kFolder, {}, {}, QStringLiteral("OR"), {},
                          QStringLiteral("全て"), {}, QStringLiteral("受信日時"), QStringLiteral("DESC"), 1);
        QApplication::processEvents();
        return out;
    }();
    return *w;
}

int rowOf(fMailMast& w, const QString& goid) {
    FlexGrid* g = w.mailList();
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, g->ColIndex(QStringLiteral("GOID"))) == goid)
            return r;
    return -1;
}

struct Shown {
    qint64 firstPaint = 0; // until the pane that shows the mail has been painted
    qint64 whole = 0;      // until the view got the whole of a long source and painted it
};

// Nanoseconds of showing the mail.
Shown previewNs(fMailMast& w, int row, const char* pane) {
    QWidget* view = w.findChild<QAbstractScrollArea*>(QString::fromLatin1(pane))->viewport();
    auto* browser = w.findChild<MailPreviewBrowser*>(QStringLiteral("wbBro"));
    BenchSupport::PaintWatch watch;
    view->installEventFilter(&watch);
    bool whole = false;
    const QMetaObject::Connection shown =
        QObject::connect(browser, &MailPreviewBrowser::wholeShown, [&whole] { whole = true; });
    Shown out;
    QElapsedTimer t;
    t.start();
    w.ShowPreviewMail(row);
    while (!watch.painted && t.elapsed() < 10000)
        QApplication::processEvents();
    out.firstPaint = t.nsecsElapsed();
    if (browser->reading()) {
        while (!whole && t.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        watch.painted = false;
        while (!watch.painted && t.elapsed() < 10000)
            QApplication::processEvents();
    }
    out.whole = t.nsecsElapsed();
    QObject::disconnect(shown);
    view->removeEventFilter(&watch);
    return out;
}

qint64 readAloneNs(fMailMast& w, const QString& goid) {
    QElapsedTimer t;
    t.start();
    cMailMsg message;
    message.setReadfile(AppFolder() + QStringLiteral("mail\\") + kFolder + goid + QStringLiteral(".eml"));
    message.setMailFolder(w.WorkFolder());
    message.ReadMailMessage();
    benchmark::DoNotOptimize(message.HtmlBody().size());
    const qint64 ns = t.nsecsElapsed();
    // The attachments it saved go again, as the window removes the shown mail's before
    // the next: the preview then saves them afresh, as it does after a click.
    for (qint16 i = 0; i < message.AttechmentsCount(); ++i)
        QFile::remove(AppEnv::nativePath(message.GetAttechmentsPath(i).toString()));
    return ns;
}

// Shows another mail first so that each run changes the pane as a click does.
void showOther(fMailMast& w, const QString& goid) {
    w.ShowPreviewMail(rowOf(w, goid == kLinkMail ? kHtmlMail : kLinkMail));
    // As a user takes a moment before the next click: what the shown mail left to the
    // event loop runs first.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 50)
        QApplication::processEvents();
}

void previewAgainstRead(benchmark::State& state, const QString& goid) {
    fMailMast& w = window();
    w.show();
    const int row = rowOf(w, goid);
    qint64 bestRead = std::numeric_limits<qint64>::max(), bestPreview = bestRead, bestWhole = bestRead;
    for (auto _ : state) {
        showOther(w, goid);
        bestRead = std::min(bestRead, readAloneNs(w, goid));
        const Shown ns = previewNs(w, row, "wbBro");
        bestPreview = std::min(bestPreview, ns.firstPaint);
        bestWhole = std::min(bestWhole, ns.whole);
        state.SetIterationTime(double(ns.firstPaint) / 1e9);
    }
    state.counters["file_MB"] =
        double(goid == kHtmlMail ? box().htmlBytes : box().pictureBytes) / (1024.0 * 1024.0);
    state.counters["best_read_ms"] = double(bestRead) / 1e6;
    state.counters["best_preview_ms"] = double(bestPreview) / 1e6;
    state.counters["ratio"] = double(bestPreview) / double(bestRead);
    state.counters["best_whole_ms"] = double(bestWhole) / 1e6;
}
void BM_PreviewHtml2MB(benchmark::State& state) {
    previewAgainstRead(state, kHtmlMail);
}
void BM_PreviewHtmlWithPictures2MB(benchmark::State& state) {
    previewAgainstRead(state, kPictureMail);
}
BENCHMARK(BM_PreviewHtml2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PreviewHtmlWithPictures2MB)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PreviewText200Links(benchmark::State& state) {
    fMailMast& w = window();
    w.show();
    const int row = rowOf(w, kLinkMail);
    qint64 bestPreview = std::numeric_limits<qint64>::max();
    for (auto _ : state) {
        showOther(w, kLinkMail);
        const qint64 ns = previewNs(w, row, "txtBody").firstPaint;
        bestPreview = std::min(bestPreview, ns);
        state.SetIterationTime(double(ns) / 1e9);
    }
    state.counters["best_preview_ms"] = double(bestPreview) / 1e6;
}
BENCHMARK(BM_PreviewText200Links)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The floor of the HTML figure: the view's document importing the prepared source
// alone (the text engine's HTML reader, which the preview cannot shorten).
void BM_HtmlImportAlone(benchmark::State& state) {
    fMailMast& w = window();
    cMailMsg message;
    message.setReadfile(AppFolder() + QStringLiteral("mail\\") + kFolder + kHtmlMail +
                        QStringLiteral(".eml"));
    message.setMailFolder(w.WorkFolder());
    message.ReadMailMessage();
    QString text = message.HtmlBody();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    mMail::MakeSafeHtmlPreview(db, text, 1);
    db.close();
    for (auto _ : state) {
        QTextDocument document;
        document.setHtml(text);
        benchmark::DoNotOptimize(document.blockCount());
    }
}
BENCHMARK(BM_HtmlImportAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    return BenchSupport::runWithApplication(argc, argv, [] {
        if (fMailMast* w = fMailMast::instance())
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}
