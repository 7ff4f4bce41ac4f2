// The Message-ID ledger: classifying the listing of 5,000 server messages (headers
// only, as a receive pass lists them) against a ledger of 50,000 rows must take at
// most twice as long as against 500 rows, measured in the same run, and under 250 ms.
// Data set "" holds the small ledger, data set "2" the large one; the listing is the
// same for both (identifiers m0 .. m4999, the large ledger knows all of them).
//
//     Classify/500, Classify/50000   one classification of the whole listing
//     Ratio                          both in turn; counters ms_small, ms_large, ratio
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/cMailData.h"
#include "mail/cMailRead.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/AppEnv.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kMessages = 5000;

struct Installation {
    QTemporaryDir dir;
    std::vector<std::unique_ptr<MimeMessage>> listing;
    Installation() {
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases({QString(), QStringLiteral("2")});
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        for (const auto& [set, rows] : {std::pair{QString(), 500}, std::pair{QStringLiteral("2"), 50000}}) {
            ldb::Transaction tx(db);
            for (int i = 0; i < rows; ++i)
                db.execute(QStringLiteral("INSERT INTO [メッセージIDマスタ") + set +
                               QStringLiteral("] (メッセージID, アカウントID, GOID, 受信日, 受信時間, 差出人, "
                                              "差出人アドレス) VALUES (?,?,?,'2024/05/01','09:00:00','送信者',?)"),
                           {QStringLiteral("m%1.20240501@mail.example.jp").arg(i), 1 + i % 3,
                            QStringLiteral("{%1-0000-4000-8000-000000000000}").arg(i, 8, 10, QLatin1Char('0')),
                            QStringLiteral("user%1@example.jp").arg(i % 7000)});
            tx.commit();
        }
        db.close();
        for (int i = 0; i < kMessages; ++i) {
            listing.push_back(std::make_unique<MimeMessage>());
            listing.back()->loadBytes(
                "Received: from mx.example.jp by mail.example.jp; Wed, 1 May 2024 09:00:00 +0900\r\n"
                "From: =?ISO-2022-JP?B?GyRCQXc/LkxeGyhC?= <user" +
                QByteArray::number(i % 7000) + "@example.jp>\r\nTo: office@example.jp\r\nSubject: inquiry " +
                QByteArray::number(i) + "\r\nDate: Wed, 1 May 2024 09:00:00 +0900\r\nMessage-ID: <m" +
                QByteArray::number(i) + ".20240501@mail.example.jp>\r\n\r\n");
        }
    }
};

Installation& installation() {
    static Installation i;
    return i;
}

// One classification for account 1 of the data set; nanoseconds.
double classify(const QString& set) {
    Installation& in = installation();
    StoreTables::setSelectNumber(set);
    cMailRead receiver;
    auto account = std::make_shared<cMailData>();
    account->setAcountNo(1);
    receiver.SetClsMail(account);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    QString deleteList;
    QString skipList;
    QElapsedTimer clock;
    clock.start();
    const QString newList = receiver.ClassifyServerMessages(
        db, kMessages, [&](int n) -> const MimeMessage& { return *in.listing[size_t(n - 1)]; }, deleteList, 1,
        skipList);
    const double ns = double(clock.nsecsElapsed());
    benchmark::DoNotOptimize(newList);
    db.close();
    return ns;
}

void BM_Classify(benchmark::State& state) {
    const QString set = state.range(0) == 500 ? QString() : QStringLiteral("2");
    for (auto _ : state)
        state.SetIterationTime(classify(set) / 1e9);
}
BENCHMARK(BM_Classify)->Arg(500)->Arg(50000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Ratio(benchmark::State& state) {
    double small = 0;
    double large = 0;
    int rounds = 0;
    for (auto _ : state) {
        small += classify(QString());
        large += classify(QStringLiteral("2"));
        ++rounds;
    }
    state.counters["ms_small"] = small / rounds / 1e6;
    state.counters["ms_large"] = large / rounds / 1e6;
    state.counters["ratio"] = large / small;
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
