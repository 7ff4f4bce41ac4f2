// The one-by-one sender: a job of 500 customers sent by cEachSender (one mail each,
// customer keys replaced, rows and sent copy stored) to the in-process SMTP server,
// against 500 plain sends of the same size through SmtpClient to the same server in the
// same run. "ratio" is the job time over the plain sends.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QGuiApplication>

#include "mail/cMailData.h"
#include "mail/eachsender/cEachSender.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/SmtpClient.h"
#include "support/BenchFolder.h"
#include "support/FakeMailServers.h"

namespace {

// Sends the same 500 mails twice to a local SMTP server, first straight through SmtpClient and
// then as one cEachSender job, and compares the two times. The job, its customers and the replace
// callback are prepared before the timed loop. The server's list of delivered mails is emptied
// after each half, so the job does not start with the plain mails still stored.
constexpr int kCustomers = 500;
// The text is repeated 20 times and holds the name placeholder once per repeat, so each mail needs
// 20 replacements in its body.
const QString kBody = QStringLiteral("[[ %顧客名% ]]様\r\n新着物件のご案内です。\r\n").repeated(20);

void BM_EachSendJob(benchmark::State& state) {
    BenchSupport::DataFolder folder;
    FakeMail::SmtpServer server;
    // Message boxes are answered by LogBox from their prompt, so no box waits for a person during
    // the run.
    MsgBox::setHandler([](const MsgBox::Request& r) { return cEachSender::LogBox(r.prompt); });
    cEachSender::Job job;
    // The settings are passed as text, the port too, which is asked of the running server. The
    // subject carries the same placeholder as the body.
    job.MailInfo = {{QStringLiteral("Subject"), QStringLiteral("[[ %顧客名% ]]様へのご案内")},
                    {QStringLiteral("Body"), kBody},
                    {QStringLiteral("Priority"), QStringLiteral("3")},
                    {QStringLiteral("MailUser"), QStringLiteral("営業部")},
                    {QStringLiteral("MailEmail"), QStringLiteral("office@example.jp")},
                    {QStringLiteral("MailAccount"), QStringLiteral("user")},
                    {QStringLiteral("MailSmtp"), QStringLiteral("127.0.0.1")},
                    {QStringLiteral("MailSmtpPortNo"), QString::number(server.port())},
                    {QStringLiteral("MailSmtpAttestation"), QStringLiteral("0")}};
    for (int i = 1; i <= kCustomers; ++i)
        job.Customers << cEachSender::Customer{QStringLiteral("c%1@example.jp").arg(i), QString::number(i),
                                               QStringLiteral("顧客%1").arg(i), {}, {}, {}, {}};
    // Works on a copy, because QString::replace changes the string it is called on. The name
    // placeholder is the only one used in this job, so it is the only one handled.
    const auto replace = [](const QString& text, const cEachSender::Customer& c) {
        return QString(text).replace(QStringLiteral("[[ %顧客名% ]]"), c.CustName);
    };
    double jobMs = 1e300, plainMs = 1e300;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        {
            // The inner block ends the client's life before the plain time is read, so its
            // clean-up is counted.
            SmtpClient smtp;
            for (int i = 1; i <= kCustomers; ++i) {
                // Logs in and out for each mail, so the plain time holds 500 whole sessions and
                // not one session with 500 mails.
                smtp.login(QStringLiteral("127.0.0.1"), server.port());
                SmtpMessage& m = smtp.Message();
                // Message() returns a reference and not a new message, so the recipient list is
                // emptied before the next address is added.
                m.to().clear();
                m.to().add(QStringLiteral("c%1@example.jp").arg(i));
                m.setFrom(QStringLiteral("営業部 <office@example.jp>"));
                m.setSubject(QStringLiteral("顧客%1様へのご案内").arg(i));
                m.setText(QString(kBody).replace(QStringLiteral("[[ %顧客名% ]]"), QStringLiteral("顧客%1").arg(i)));
                smtp.send();
                smtp.logout();
            }
        }
        plainMs = std::min(plainMs, t.nsecsElapsed() / 1e6);
        server.delivered.clear();
        t.restart();
        cEachSender sender(QStringLiteral("bench"));
        int sent = 0;
        // SendJob reports the number of mails through sent, which is checked below so that a
        // partly sent job does not pass as a fast one.
        sender.SendJob(job, replace, sent);
        jobMs = std::min(jobMs, t.nsecsElapsed() / 1e6);
        if (sent != kCustomers)
            state.SkipWithError("not every mail was sent");
        server.delivered.clear();
    }
    state.counters["job_ms"] = jobMs;
    state.counters["plain_ms"] = plainMs;
    state.counters["ratio"] = jobMs / plainMs;
}
BENCHMARK(BM_EachSendJob)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv); // the sender asks for the Ctrl key
    // The library's steps are written out here because app has to exist while the benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
