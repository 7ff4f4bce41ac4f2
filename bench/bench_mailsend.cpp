// Sending: a mail with a 5 MB attachment sent to the in-process SMTP server on
// loopback and stored (rows and sent copy) by cMailSend, against building the same
// message and writing it to a file, in the same run. "ratio" is the send time over
// the build-and-write time; "send_ms" is the whole send.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/cMailData.h"
#include "mail/cMailSend.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/mail/SmtpClient.h"
#include "platform/os/AppEnv.h"
#include "support/FakeMailServers.h"
#include "platform/os/Allocator.h"

namespace {

// Each pass runs two timed halves over identical mails: one stops once the message is built and
// saved to a file, the other goes through the full MailSendEx. The clocks start after prepare, so
// loading the settings and adding the attachment count in neither half.
void BM_SendVersusBuild(benchmark::State& state) {
    QTemporaryDir dir;
    AppEnv::setAppFolder(dir.path());
    SystemSchema::registerTables(ldb::SchemaRegistry::instance());
    mShellKt::PrepareDatabases();
    const QString attachment = dir.filePath(QStringLiteral("plan.pdf"));
    {
        QFile f(attachment);
        f.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, '\0');
        // 131 is odd, so the bytes run through all 256 values before repeating: i = 1 gives 131, i
        // = 2 gives 262 & 0xFF = 6. Written five times, the block makes 5,242,880 bytes.
        for (int i = 0; i < block.size(); ++i)
            block[i] = char((i * 131) & 0xFF);
        for (int i = 0; i < 5; ++i)
            f.write(block);
    }
    FakeMail::SmtpServer server;
    auto account = std::make_shared<cMailData>();
    account->setSmtp(QStringLiteral("127.0.0.1"));
    account->setSMTPPortNo(QString::number(server.port()));
    account->setAcount(QStringLiteral("user"));
    account->setEmail(QStringLiteral("office@example.jp"));
    account->setUser(cMailData::QuoteDisplayName(QStringLiteral("営業部")));
    account->setTimeOut(QStringLiteral("30"));
    double sendNs = 0;
    double buildNs = 0;
    int n = 0;
    for (auto _ : state) {
        // Declared outside both halves because each sender holds a pointer to it and must be gone
        // first.
        SmtpClient smtp;
        const auto prepare = [&](cMailSend& s) {
            s.SetClsMail(account);
            s.SetSMTP(&smtp);
            s.SendList = QStringLiteral("山田様 <yamada@example.jp>");
            s.Subject = QStringLiteral("物件資料のご送付");
            s.Body = QStringLiteral("資料をお送りします。\r\n").repeated(40);
            s.MailProperty = 3;
            s.AddAttachments(attachment);
        };
        {
            cMailSend s;
            prepare(s);
            QElapsedTimer clock;
            clock.start();
            // Fills the message inside smtp, which the next line saves. The counter n gives every
            // pass a new file name, so no pass overwrites an earlier file.
            s.SMTPDataGet();
            smtp.Message().saveToFile(dir.filePath(QStringLiteral("built%1.eml").arg(++n)));
            buildNs += double(clock.nsecsElapsed());
        }
        {
            cMailSend s;
            prepare(s);
            QElapsedTimer clock;
            clock.start();
            if (!s.MailSendEx())
                state.SkipWithError("send failed");
            sendNs += double(clock.nsecsElapsed());
        }
        // Drops the mail just received, so that the five passes don't pile up attachments in
        // memory. It falls outside both clocks.
        server.delivered.clear();
    }
    state.counters["send_ms"] = sendNs / 1e6 / double(state.iterations());
    state.counters["build_write_ms"] = buildNs / 1e6 / double(state.iterations());
    state.counters["ratio"] = buildNs > 0 ? sendNs / buildNs : 0;
    AppEnv::setAppFolder(QString());
}
// The library's own time covers both halves and their preparation; the counters hold the separate
// figures.
BENCHMARK(BM_SendVersusBuild)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    QGuiApplication app(argc, argv); // the sender asks for the Ctrl key
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
