// Receiving: a whole receive run (MailReadEx) of 200 new messages of 20 KB each (or
// Q5TAV_BENCH_MESSAGES, with Q5TAV_BENCH_ITERATIONS pairs of runs instead of 5) from
// the in-process POP3 server - log-in, listing, ledger, download, intake, filing,
// message files, clean-up on the server - once with 10 enabled sorting rules and once
// without any, alternately in the same process. "msgs_per_s" is the rate with the
// rules; "ratio" the time with rules over the time without, "cpu_ratio" the same for
// the process's CPU time (the wall time is mostly the database's syncs to disk, which
// vary with the disk's load). Resident memory is
// sampled at each turn of the event loop (the run serves it at least between batches):
// "rss_growth_kb" is the largest growth within a run from its 20th sample on, and
// "rss_runs_kb" the growth from the end of the first run to the end of the last;
// "event_wait_max_ms" the longest the event loop waited for the run.
// Q5TAV_BENCH_FORWARD=1: the last rule also forwards every mail it files, through the
// in-process SMTP server ("forwards" a run).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

#include <sys/resource.h>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_input.h"
#include "mail/cMailData.h"
#include "mail/cMailRead.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/mail/Pop3Client.h"
#include "platform/mail/SmtpClient.h"
#include "platform/os/AppEnv.h"
#include "support/FakeMailServers.h"
#include "support/WidgetBenchMain.h"

namespace {

// Q5TAV_BENCH_MESSAGES=n receives n messages a run instead of 200.
const int kMessages = [] {
    const int n = qEnvironmentVariableIntValue("Q5TAV_BENCH_MESSAGES");
    return n > 0 ? n : 200;
}();
constexpr int kMessageBytes = 20 * 1024;

QList<QByteArray> maildrop(int run) {
    QList<QByteArray> out;
    for (int m = 0; m < kMessages; ++m) {
        const QByteArray n = QByteArray::number(run) + '-' + QByteArray::number(m);
        QByteArray message =
            "Received: from mx.example.jp by mail.example.jp; Tue, 14 Jun 2016 09:00:00 +0900\r\n"
            "From: =?ISO-2022-JP?B?GyRCOzNFRBsoQg==?= <sender" +
            QByteArray::number(m % 40) + "@example.jp>\r\nTo: office@example.jp\r\nSubject: inquiry " + n +
            "\r\nDate: Tue, 14 Jun 2016 09:00:00 +0900\r\nMessage-ID: <" + n +
            "@example.jp>\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\n";
        int line = 0;
        while (message.size() < kMessageBytes) {
            message += QByteArray(72, char('a' + (line % 26))) + "\r\n";
            ++line;
        }
        out.append(message);
    }
    return out;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

qint64 residentKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

const bool kForward = qEnvironmentVariableIntValue("Q5TAV_BENCH_FORWARD") == 1;

void setRules(ldb::Database& mail, bool on) {
    mail.execute(QStringLiteral("DELETE FROM 仕訳マスタ"));
    if (!on)
        return;
    // Nine that do not match (subject, address, body words, both) and a last one that
    // files every mail into a folder of its own.
    const QStringList conditions = {
        QStringLiteral("(件名 Like '*見積*')"),
        QStringLiteral("(アドレス Like '*@other.example.jp*')"),
        QStringLiteral("(差出人 Like '*不動産*')"),
        QStringLiteral("(本文 Like '*契約*' or 本文 Like '*解約*')"),
        QStringLiteral("(件名 Like '*zz*') AND (本文 Like '*申込*')"),
        QStringLiteral("(アドレス Like '*info@*')"),
        QStringLiteral("(件名 Like '*内見*' or 件名 Like '*予約*')"),
        QStringLiteral("(本文 Like '*nothing here*')"),
        QStringLiteral("(アドレス Like '*@example.com*')"),
        QStringLiteral("(アドレス Like '*@example.jp*')"),
    };
    for (int i = 0; i < conditions.size(); ++i)
        mail.execute(
            QStringLiteral(
                "INSERT INTO 仕訳マスタ (ルールNo, 仕訳名称, 仕訳ルール, 保存フォルダ, 適用, 自動返信, "
                "使用ひな形, 使用署名, 転送先, 実行順位) VALUES (?,?,?,?,True,False,0,0,?,?)"),
            {i + 1, QStringLiteral("rule%1").arg(i + 1), conditions.at(i),
             i + 1 == conditions.size() ? QStringLiteral("問合せ\\") : QStringLiteral("other%1\\").arg(i + 1),
             kForward && i + 1 == conditions.size() ? QStringLiteral("fw@example.jp") : QString(), i + 1});
}

void BM_ReceiveWithRules(benchmark::State& state) {
    QTemporaryDir dir(qEnvironmentVariable("BENCH_DIR", QDir::tempPath()) + QStringLiteral("/recv-XXXXXX"));
    AppEnv::setAppFolder(dir.path());
    AppEnv::setUserName(QStringLiteral("bench"));
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    mShellKt::PrepareDatabases();
    ldb::Database mail;
    mShellKt::OpenMainDatabase(mail, true);

    auto account = std::make_shared<cMailData>();
    account->setPop3(QStringLiteral("127.0.0.1"));
    account->setAcount(QStringLiteral("user"));
    account->setPassword(QStringLiteral("secret"));
    account->setEmail(QStringLiteral("office@example.jp"));
    account->setAcountNo(1);
    account->setTimeOut(QStringLiteral("30"));
    account->setNonDelete(false);
    // The office has let the password go to its server, which offers no TLS (as the
    // in-process one does not): the answer is stored with the account.
    mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, アカウント名, POP3暗号化, SMTP暗号化) "
                                "VALUES (1, 0, 'user', ?, ?)"),
                 {int(cMailData::ClearLoginAccepted), int(cMailData::ClearLoginAccepted)});
    account->setTlsState(cMailData::Server::Pop3, cMailData::ClearLoginAccepted);
    account->setTlsState(cMailData::Server::Smtp, cMailData::ClearLoginAccepted);
    FakeMail::SmtpServer smtpServer;
    SysLib::setCtrlKeyProbe([] { return false; }); // no keyboard without a window system
    account->setSmtp(QStringLiteral("127.0.0.1"));
    account->setSMTPPortNo(QString::number(smtpServer.port()));
    Pop3Client pop;
    SmtpClient smtp;
    cMailRead receiver;
    receiver.SetClsMail(account);
    receiver.SetPop(&pop);
    receiver.SetSMTP(&smtp);
    receiver.SetMailFolder(QStringLiteral("mail\\"));

    // One sample of resident memory per message.
    QList<qint64> samples;
    QTimer sampler;
    // The longest the run kept the event loop waiting (between two turns of the timer).
    QElapsedTimer sinceTurn;
    qint64 longestWaitMs = 0;
    bool measuring = false;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        samples.append(residentKb());
        if (measuring)
            longestWaitMs = std::max(longestWaitMs, sinceTurn.restart());
    });
    sampler.start(0);

    double withNs = 0;
    double withoutNs = 0;
    double withCpu = 0;
    double withoutCpu = 0;
    qint64 growth = 0;
    qint64 firstEnd = 0;
    qint64 lastEnd = 0;
    int run = 0;
    bool failed = false;
    for (auto _ : state) {
        for (const bool rules : {false, true}) {
            setRules(mail, rules);
            FakeMail::Pop3Server server(maildrop(++run));
            account->setPOP3PortNo(QString::number(server.port()));
            samples.clear();
            QElapsedTimer clock;
            const double cpuStart = cpuSeconds();
            clock.start();
            sinceTurn.start();
            measuring = true;
            const qint16 handled = receiver.MailReadEx(true, nullptr);
            measuring = false;
            const double ns = double(clock.nsecsElapsed());
            (rules ? withCpu : withoutCpu) += cpuSeconds() - cpuStart;
            if (handled != kMessages || !server.maildrop.isEmpty())
                failed = true;
            (rules ? withNs : withoutNs) += ns;
            if (samples.size() > 20) {
                const qint64 base = samples.at(20);
                for (qsizetype i = 20; i < samples.size(); ++i)
                    growth = std::max(growth, samples.at(i) - base);
            }
            lastEnd = residentKb();
            if (firstEnd == 0)
                firstEnd = lastEnd;
        }
    }
    if (failed)
        state.SkipWithError("a run did not take every message");
    const double iterations = double(state.iterations());
    state.counters["event_wait_max_ms"] = double(longestWaitMs);
    state.counters["forwards"] = double(smtpServer.delivered.size()) / iterations;
    state.counters["with_rules_ms"] = withNs / 1e6 / iterations;
    state.counters["without_rules_ms"] = withoutNs / 1e6 / iterations;
    state.counters["msgs_per_s"] = withNs > 0 ? kMessages * iterations / (withNs / 1e9) : 0;
    state.counters["ratio"] = withoutNs > 0 ? withNs / withoutNs : 0;
    state.counters["cpu_ratio"] = withoutCpu > 0 ? withCpu / withoutCpu : 0;
    state.counters["rss_growth_kb"] = double(growth);
    state.counters["rss_runs_kb"] = double(lastEnd - firstEnd);
    state.counters["rss_kb"] = double(lastEnd);
    mShellKt::CloseObjects(mail);
}
// Q5TAV_BENCH_ITERATIONS=n: n pairs of runs instead of 5 (for long runs of many messages).
BENCHMARK(BM_ReceiveWithRules)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(qEnvironmentVariableIntValue("Q5TAV_BENCH_ITERATIONS") > 0 ? qEnvironmentVariableIntValue("Q5TAV_BENCH_ITERATIONS") : 5);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
