#include <QDateTime>
#include <QThread>
#include <random>

#include "ChildProcess.h"
#include "StartupFixture.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"

namespace {

constexpr int kRowsPerTx = 5000;

// A journal SQLite must roll back: it exists and its header has been written.
bool hotJournal(const QString& dbPath) {
    QFile journal(dbPath + "-journal");
    return journal.open(QIODevice::ReadOnly) && journal.size() > 0 && journal.read(1) != QByteArray(1, '\0');
}

class CrashRestartTest : public StartupFixture {};

// A process killed while it writes leaves its journal behind; the next start rolls
// it back and finds every transaction whole or absent.
TEST_F(CrashRestartTest, StartAfterAWriterWasKilledFindsEachTransactionWholeOrAbsent) {
    ASSERT_TRUE(Installation::Run());
    const QString mainDb = native("db\\Q5TavDB.mdb");
    ASSERT_TRUE(ChildProcess::createTable(mainDb));
    const unsigned seed = unsigned(QDateTime::currentMSecsSinceEpoch());
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 100);

    int committed = 0;  // batches the writers reported as committed
    int hotJournals = 0;
    for (int attempt = 0; attempt < 20; ++attempt) {
        ASSERT_FALSE(ldb::Engine::instance().isInUse(mainDb));  // no handle may cross fork()
        {
            ChildProcess writer;
            writer.startWriter(mainDb, committed + 1, kRowsPerTx);
            QThread::msleep(unsigned(5 + delayMs(random)));
            writer.kill();
            for (int batch : writer.drainNumbers())
                committed = std::max(committed, batch);
        }
        if (hotJournal(mainDb))
            ++hotJournals;

        titles.clear();
        ASSERT_TRUE(Installation::Run()) << "attempt " << attempt;
        EXPECT_TRUE(titles.isEmpty()) << titles.join(u'|').toStdString();
        EXPECT_FALSE(hotJournal(mainDb));  // rolled back (a journal never made hot may stay)

        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT batch, COUNT(*) AS rows_ FROM CrashRows GROUP BY batch ORDER BY batch"),
            ldb::RecordsetKind::Snapshot);
        int last = 0;
        int batches = 0;
        for (; !rs.eof(); rs.moveNext()) {
            ++batches;
            last = rs[u"batch"].value().toInt();
            EXPECT_EQ(rs[u"rows_"].value().toInt(), kRowsPerTx) << "batch " << last << ", attempt " << attempt;
        }
        rs.close();
        mShellKt::CloseObjects(db);
        // Every batch reported committed is there; at most the one being committed when
        // the writer died is there besides (its report may not have been written).
        EXPECT_GE(last, committed);
        EXPECT_LE(last, committed + 1);
        EXPECT_EQ(batches, last) << "a committed batch is missing";
        committed = std::max(committed, last);
    }
    // The kills really hit transactions in flight.
    EXPECT_GT(hotJournals, 0);
}

} // namespace
