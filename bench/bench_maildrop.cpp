// Mail files dropped onto a folder of the mail window, against the intake alone of the
// same messages, in the same run, on a mail box of 20,000 stored mails: every round
// writes 100 new message files (4 KB each, new Message-IDs) and takes them in
//
//     drop    fMailMast::MailDropFiles: work table, ledger look-up, the intake of each
//             file, the work table dropped, the window refreshed once
//     intake  cMailRead::SaveDmyTable of the same kind of files on a work table of
//             its own, nothing else
//
// Counters: files_per_s of the drop, intake_files_per_s, and drop_over_intake (the
// drop's time over the intake's for the same number of files).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "support/MailWindowBench.h"
#include "support/WidgetBenchMain.h"
#include "core/os/mGuid.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/cMailRead.h"
#include "mail/fMailMast.h"
#include "mail/mMail_store.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/AppEnv.h"

namespace {

constexpr int kStored = 20000;
constexpr int kFiles = 100;
const QString kTarget = QStringLiteral("受信フォルダ\\取引先\\");

struct Box {
    QTemporaryDir dir;
    Box() {
        AppEnv::setAppFolder(dir.path());
        AppEnv::setUserName(QStringLiteral("bench"));
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases();
        QDir().mkpath(AppEnv::appPath(QStringLiteral("system")));
        QDir().mkpath(AppEnv::appPath(QStringLiteral("mail\\") + kTarget));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        ldb::Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, アカウント名, 規定) VALUES (1, 0, 'b', -1)"));
        for (int i = 0; i < kStored; ++i)
            db.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, アカウントID, 件名, 受信日, "
                                      "受信時間) VALUES (?,1,?,1,?,'2024/01/01','09:00:00')"),
                       {QStringLiteral("{S%1}").arg(i), i % 2 ? kTarget : QStringLiteral("受信フォルダ\\"),
                        QStringLiteral("お問い合わせ %1").arg(i)});
        tx.commit();
        db.close();
        MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbNo); });
    }
};

Box& box() {
    static Box b;
    return b;
}

// kFiles new message files of one round (new Message-IDs every call).
QStringList writeFiles(const QString& tag) {
    static int round = 0;
    ++round;
    const QString folder = AppEnv::appPath(QStringLiteral("drop\\") + tag + QString::number(round));
    QDir().mkpath(folder);
    QStringList files;
    const QByteArray body = QByteArray(4000, 'x').replace(70, 2, "\r\n");
    for (int i = 0; i < kFiles; ++i) {
        const QByteArray id = (tag + QString::number(round) + u'-' + QString::number(i)).toLatin1();
        const QString path = folder + QStringLiteral("/m%1.eml").arg(i);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write("Received: from x by y; Tue, 14 Jun 2016 10:05:00 +0900\r\nFrom: s" + QByteArray::number(i) +
                "@example.jp\r\nTo: me@example.jp\r\nSubject: drop " + id + "\r\nDate: Tue, 14 Jun 2016 10:00:00 +0900\r\n"
                "Message-ID: <" + id + "@example.jp>\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\n" + body + "\r\n");
        files << path;
    }
    return files;
}

double intakeSeconds(const QStringList& files) {
    cMailRead reader;
    reader.SetMailFolder(QStringLiteral("mail\\"));
    QElapsedTimer t;
    t.start();
    ldb::Database mainDb, mailDb;
    mShellKt::OpenMainDatabase(mainDb);
    mShellKt::OpenMainDatabase(mailDb, true);
    QString work = mGuid::CreateGuidString().remove(u'{').remove(u'}').remove(u'-');
    mMail::MakeDmyTable(work, mailDb);
    for (int i = 0; i < files.size(); ++i) {
        MimeMessage m;
        m.loadFile(files[i]);
        reader.SaveDmyTable(mainDb, mailDb, m, work, i + 1, AppFolder() + QStringLiteral("mail\\") + kTarget);
    }
    mMail::DeleteDmyTable(work, mailDb);
    mailDb.close();
    mainDb.close();
    return double(t.nsecsElapsed()) / 1e9;
}

void BM_DropVersusIntake(benchmark::State& state) {
    box();
    fMailMast* w = BenchSupport::loadMailWindow();
    const QString key = w->MailBoxKey() + kTarget;
    double drop = 0, intake = 0;
    for (auto _ : state) {
        const QStringList dropped = writeFiles(QStringLiteral("d"));
        const QStringList direct = writeFiles(QStringLiteral("i"));
        QElapsedTimer t;
        t.start();
        if (w->MailDropFiles(dropped, key) != 0)
            state.SkipWithError("files not taken in");
        const double seconds = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        drop += seconds;
        intake += intakeSeconds(direct);
    }
    const double n = double(state.iterations()) * kFiles;
    state.counters["files_per_s"] = n / drop;
    state.counters["intake_files_per_s"] = n / intake;
    state.counters["drop_over_intake"] = drop / intake;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_DropVersusIntake)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
