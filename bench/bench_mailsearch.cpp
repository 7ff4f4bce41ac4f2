// The mail search over 5,000 stored mails of about 20 KB each (ISO-2022-JP bodies, a
// third of them with a plain and an HTML part) against reading and parsing the same
// files alone, interleaved in the same run on the same mail box.
//
//     Search5000  a run of the search window from 検索開始 to the filled list: subject
//                 "ご案内" (every mail) and body "駐車場" (every tenth) with 全てを含む,
//                 so every body is decoded and tested; counters: parse_ms (each file
//                 loaded into a MimeMessage, nothing else, one thread), search_ms,
//                 ratio (search / parse, wall time), parse_cpu_ms and search_cpu_ms
//                 (the process's CPU time; the search tests files on worker threads
//                 too), found (rows listed)
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <ctime>

#include "support/WidgetBenchMain.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/fMailToolsRequests.h"
#include "mail/settings/fMailSrch.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kMails = 5000;
const QString kInbox = QStringLiteral("受信フォルダ\\");

QString goidOf(int i) { return QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(i, 8, 10, QLatin1Char('0')); }

QByteArray encodedWord(const QString& text) { return "=?ISO-2022-JP?B?" + TextCodec::toIso2022jp(text).toBase64() + "?="; }

// A Japanese letter of about chars characters, the search word at its end in every
// tenth mail.
QString letter(int i, int chars) {
    QString body;
    const QString line = QStringLiteral("いつもお世話になっております。ご希望の条件に合う物件をご紹介いたします。最寄駅から徒歩%1分、"
                                        "間取りは2LDKです。\r\n")
                             .arg(i % 15 + 1);
    while (body.size() < chars)
        body += line;
    if (i % 10 == 0)
        body += QStringLiteral("敷地内に駐車場があります。\r\n");
    return body;
}

// About 20 KB: a plain letter, or a plain and an HTML half.
QByteArray mailFile(int i) {
    QByteArray m = "From: " + encodedWord(QStringLiteral("不動産 %1").arg(i)) + " <agent" + QByteArray::number(i) +
                   "@example.jp>\r\nTo: office@example.jp\r\nSubject: " + encodedWord(QStringLiteral("物件のご案内 %1").arg(i)) +
                   "\r\nDate: Mon, 14 Dec 2026 09:00:00 +0900\r\nMessage-ID: <" + QByteArray::number(i) +
                   "@example.jp>\r\nMIME-Version: 1.0\r\n";
    const QByteArray plainHeader = "Content-Type: text/plain; charset=ISO-2022-JP\r\nContent-Transfer-Encoding: 7bit\r\n\r\n";
    if (i % 3 != 0)
        return m + plainHeader + TextCodec::toIso2022jp(letter(i, 9600));
    const QString html = QStringLiteral("<html><body><p>") +
                         letter(i, 4600).replace(QStringLiteral("\r\n"), QStringLiteral("<br>\r\n")) +
                         QStringLiteral("</p></body></html>\r\n");
    return m + "Content-Type: multipart/alternative; boundary=\"=_b\"\r\n\r\n--=_b\r\n" + plainHeader +
           TextCodec::toIso2022jp(letter(i + 1, 4600)) +
           "\r\n--=_b\r\nContent-Type: text/html; charset=ISO-2022-JP\r\nContent-Transfer-Encoding: 7bit\r\n\r\n" +
           TextCodec::toIso2022jp(html) + "\r\n--=_b--\r\n";
}

struct Box {
    QTemporaryDir dir;
    QStringList natives;
    qint64 bytes = 0;
    Box() {
        AppEnv::setAppFolder(dir.path());
        mShellKt::PrepareDatabases();
        QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
        QDir().mkpath(AppEnv::appPath(QStringLiteral("mail\\") + kInbox));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        ldb::Transaction tx(db);
        for (int i = 0; i < kMails; ++i) {
            db.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, アカウントID, 件名, 差出人, "
                                      "アドレス, 受信日, 受信時間) VALUES (?,1,?,1,?,?,?,'2026/12/14','09:00:00')"),
                       {goidOf(i), kInbox, QStringLiteral("物件のご案内 %1").arg(i), QStringLiteral("不動産 %1").arg(i),
                        QStringLiteral("agent%1@example.jp").arg(i)});
            const QString path = AppEnv::appPath(QStringLiteral("mail\\") + kInbox + goidOf(i) + QStringLiteral(".eml"));
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            const QByteArray file = mailFile(i);
            bytes += file.size();
            f.write(file);
            natives << path;
        }
        tx.commit();
        db.close();
    }
};

void BM_Search5000(benchmark::State& state) {
    Box box;
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
    fMailSrch::registerWindow();
    QWidget* opened = nullptr;
    WindowRegistry::open(FeatureRequest{},
                         fMailSrchRequest{.MailSrch_SelectFolder = AppFolder() + QStringLiteral("mail\\") + kInbox}, opened);
    auto* w = qobject_cast<fMailSrch*>(opened);
    if (w == nullptr) {
        state.SkipWithError("the search window did not open");
        return;
    }
    w->findChild<QCheckBox*>(QStringLiteral("chkMojiSelect(1)"))->setChecked(true);
    w->findChild<VbTextBox*>(QStringLiteral("txtMoji(1)"))->setText(QStringLiteral("ご案内"));
    w->findChild<QCheckBox*>(QStringLiteral("chkMojiSelect(2)"))->setChecked(true);
    w->findChild<VbTextBox*>(QStringLiteral("txtMoji(2)"))->setText(QStringLiteral("駐車場"));
    auto* start = w->findChild<QPushButton*>(QStringLiteral("pbSrch"));
    int parsed = 0;
    const auto parseAlone = [&box, &parsed] {
        parsed = 0;
        for (const QString& path : box.natives) {
            MimeMessage m;
            parsed += m.loadFile(path) ? 1 : 0;
        }
    };
    const auto search = [start] { start->click(); };
    for (auto _ : state) {
        // Interleaved, best of three; the CPU time is the whole process's (the word
        // tests run on worker threads too).
        double bestParse = 1e300, bestSearch = 1e300, cpuParse = 0, cpuSearch = 0;
        for (int round = 0; round < 3; ++round) {
            for (int which = 0; which < 2; ++which) {
                const std::clock_t cpu = std::clock();
                QElapsedTimer t;
                t.start();
                which == 0 ? parseAlone() : search();
                const double ms = double(t.nsecsElapsed()) / 1e6;
                const double cpuMs = double(std::clock() - cpu) * 1000.0 / CLOCKS_PER_SEC;
                if (which == 0 && ms < bestParse) {
                    bestParse = ms;
                    cpuParse = cpuMs;
                } else if (which == 1 && ms < bestSearch) {
                    bestSearch = ms;
                    cpuSearch = cpuMs;
                }
            }
        }
        state.SetIterationTime(bestSearch / 1e3);
        state.counters["parse_ms"] = bestParse;
        state.counters["search_ms"] = bestSearch;
        state.counters["ratio"] = bestSearch / bestParse;
        state.counters["parse_cpu_ms"] = cpuParse;
        state.counters["search_cpu_ms"] = cpuSearch;
    }
    const int found = w->mailList()->Rows() - 1;
    state.counters["found"] = found;
    state.counters["avg_file_kb"] = double(box.bytes) / kMails / 1024.0;
    if (found != kMails / 10 || parsed != kMails)
        state.SkipWithError("the search found the wrong mails");
    delete w;
    WindowRegistry::unregisterFactory(QStringLiteral("fMailSrch"));
    MsgBox::setHandler({});
}
BENCHMARK(BM_Search5000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithSystemTables(argc, argv); }
