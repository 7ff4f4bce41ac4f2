// Counting the stored mails of the selected data set (mMail::GetMailCount) over a mail
// database of 100,000 stored mails of two accounts, one of them of another data set.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/mMail_list.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kMails = 100000;

struct Folder : BenchSupport::DataFolder {
    Folder() {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        ldb::Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM メールアカウントマスタ"));
        db.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号) VALUES (1, 0)"));
        db.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号) VALUES (2, 3)"));
        for (int i = 0; i < kMails; ++i)
            db.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, "
                                      "アカウントID, 件名) VALUES (?,?,?,?,?,?,?)"),
                       {QStringLiteral("{G%1}").arg(i), i % 6, QStringLiteral("受信フォルダ\\"), 1 + i % 2, i % 5000,
                        1 + i % 10 / 9, QStringLiteral("お問い合わせ %1").arg(i)});
        tx.commit();
        db.close();
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

void BM_GetMailCount(benchmark::State& state) {
    folder();
    qint64 n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(n = mMail::GetMailCount(1));
    state.counters["mails"] = double(n);
}
BENCHMARK(BM_GetMailCount)->Unit(benchmark::kMillisecond);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
