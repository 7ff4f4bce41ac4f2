// The stored wishes of a customer: loading a customer's ten wishes (what every
// customer picked in the register costs) and saving them inside one transaction (what
// the register command costs), on a wish table of 20,000 customers with three wishes
// each, built from the schema registry in a temporary data folder.
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/data/cRoomConverter.h"
#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/register/wishes/WishStorage.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"

namespace {

constexpr int kCustomers = 20000;

cCustMatch sampleWish(int customer, int wish) {
    cCustMatch w;
    w.lngSyubetu = 0;
    w.strSyumoku = QStringLiteral("10");
    w.dblPay1 = 50000 + 1000 * (customer % 50);
    w.dblPay2 = w.dblPay1 + 30000;
    w.lngMadoriNo1 = 2;
    w.lngMadoriNo2 = 103;
    w.lngTrainNo = customer % 10;
    w.strTrainName = QStringLiteral("沿線%1").arg(customer % 10);
    w.intWalk2 = std::int16_t(5 + wish);
    w.strAddress = QStringLiteral("港区");
    w.strTokuCode = QString(199, QLatin1Char('0')) + QStringLiteral("1");
    return w;
}

struct Folder : BenchSupport::DataFolder {
    cRoomConverter rooms;
    Folder() {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Layouts 1 to 3 are the bench's own (a new data folder ships its list).
        db.execute(QStringLiteral("DELETE FROM B_間取マスタ WHERE 間取番号 IN (1,2,3)"));
        const char16_t* layouts[] = {u"K", u"DK", u"LDK"};
        for (int i = 0; i < 3; ++i)
            db.execute(QStringLiteral("INSERT INTO B_間取マスタ (間取番号,間取,表示順) VALUES (?,?,?)"),
                       {i + 1, QString::fromUtf16(layouts[i]), i + 1});
        {
            ldb::Transaction tx(db);
            WishArray hopes;
            for (int c = 1; c <= kCustomers; ++c) {
                for (int i : {0, 2, 5})
                    hopes[size_t(i)] = sampleWish(c, i);
                WishStorage::SaveHopeRecords(db, c, hopes);
            }
            tx.commit();
        }
        db.close();
        rooms.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
        rooms.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
        rooms.ReadMadori();
    }
};

Folder& folder() {
    static Folder f;
    return f;
}

void BM_LoadHopeRecords(benchmark::State& state) {
    Folder& f = folder();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    WishArray hopes;
    int customer = 0;
    for (auto _ : state) {
        customer = customer % kCustomers + 1;
        WishStorage::LoadHopeRecords(db, customer, hopes, f.rooms);
        benchmark::DoNotOptimize(hopes);
    }
    db.close();
}
BENCHMARK(BM_LoadHopeRecords)->Unit(benchmark::kMicrosecond);

void BM_SaveHopeRecords(benchmark::State& state) {
    folder();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    WishArray hopes;
    for (int i : {0, 1, 2})
        hopes[size_t(i)] = sampleWish(7, i);
    int customer = 0;
    for (auto _ : state) {
        customer = customer % kCustomers + 1;
        hopes[1].dblPay2 = 60000 + customer;
        ldb::Transaction tx(db);
        WishStorage::SaveHopeRecords(db, customer, hopes);
        tx.commit();
    }
    db.close();
}
BENCHMARK(BM_SaveHopeRecords)->Unit(benchmark::kMicrosecond);

} // namespace

// An application object: the shipped files are found beside the program (AppEnv::shareFolder).
int main(int argc, char** argv) { return BenchSupport::runWithCoreApplication(argc, argv); }
