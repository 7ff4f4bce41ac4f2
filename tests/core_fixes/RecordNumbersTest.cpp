/*
 * Checks that RecordNumbers::take returns the number stored in a column of 共通定義マスタ and stores the
 * next one, without giving a number out twice. The tests go from one handle, through a caller's
 * transaction and two handles in one process, to two processes at once. For the last, the parent
 * starts two workers that run the test at the end of the file, each writing its numbers to its own
 * file, and then reads both files back.
 */
#include "core_fixes/FixFixture.h"
#include "support/ProcessRace.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>

#include "core/shellkt/RecordNumbers.h"

using namespace FixTest;

namespace {

struct RecordNumbersTest : FixFixture {
    void SetUp() override {
        FixFixture::SetUp();
        table(QStringLiteral("共通定義マスタ"), {{u"物件番号", L, 1}, {u"棟番号", L, 1}, {u"ルールNo", I, 1}});
        // The three start values differ, so a take that touched the wrong column would show.
        exec(QStringLiteral("INSERT INTO 共通定義マスタ (物件番号, 棟番号, ルールNo) VALUES (120, 7, 3)"));
    }
};

constexpr int kPerProcess = 500;

} // namespace

TEST_F(RecordNumbersTest, HandsOutTheStoredNumberAndStoresTheNext) {
    EXPECT_EQ(RecordNumbers::take(db, QStringLiteral("物件番号")), 120);
    EXPECT_EQ(one(QStringLiteral("SELECT 物件番号, 棟番号, ルールNo FROM 共通定義マスタ")), "121|7|3");
    EXPECT_EQ(RecordNumbers::take(db, QStringLiteral("ルールNo")), 3);
    // NewTouNo draws from the 棟番号 column: it returns 7 and leaves 8.
    EXPECT_EQ(mVersionFixHelper::NewTouNo(db), 7);
    EXPECT_EQ(one(QStringLiteral("SELECT 物件番号, 棟番号, ルールNo FROM 共通定義マスタ")), "121|8|4");
    // A depth of 0 shows that no transaction was left open by the takes.
    EXPECT_EQ(db.workspace()->depth(), 0);
}

TEST_F(RecordNumbersTest, NoRowGivesMinusOne) {
    exec(QStringLiteral("DELETE FROM 共通定義マスタ"));
    EXPECT_EQ(RecordNumbers::take(db, QStringLiteral("棟番号")), -1);
    EXPECT_EQ(db.workspace()->depth(), 0);
}

TEST_F(RecordNumbersTest, InsideACallersTransactionTheIncrementRollsBackWithIt) {
    db.workspace()->beginTrans();
    EXPECT_EQ(RecordNumbers::take(db, QStringLiteral("棟番号")), 7);
    // The second take sees the first one's increment although it is not committed yet.
    EXPECT_EQ(RecordNumbers::take(db, QStringLiteral("棟番号")), 8);
    db.workspace()->rollback();
    // The rollback restored the stored 7, so the same number is given out again. A caller that
    // rolls back must not go on using numbers it took inside the transaction.
    EXPECT_EQ(RecordNumbers::take(db, QStringLiteral("棟番号")), 7);
}

TEST_F(RecordNumbersTest, TwoHandlesNeverShareANumber) {
    // Two workspaces: two SQLite handles on the file, with a short lock wait.
    const int oldTimeout = ldb::Engine::instance().busyTimeout();
    // The engine is shared, so the old wait is put back at the end of the test.
    ldb::Engine::instance().setBusyTimeout(50);
    const QString connect = QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword"));
    auto first = ldb::Engine::instance().newWorkspace(QStringLiteral("first"));
    auto second = ldb::Engine::instance().newWorkspace(QStringLiteral("second"));
    ldb::Database db1 = first->openDatabase(db.name(), false, false, connect);
    ldb::Database db2 = second->openDatabase(db.name(), false, false, connect);
    QSet<qint64> seen;
    // The handles take turns, 100 takes in all, from 120 to 219. A set of 100 means that no number
    // came twice.
    for (int i = 0; i < 50; ++i) {
        seen.insert(RecordNumbers::take(db1, QStringLiteral("物件番号")));
        seen.insert(RecordNumbers::take(db2, QStringLiteral("物件番号")));
    }
    EXPECT_EQ(seen.size(), 100);
    // While the other handle holds the write lock, a take waits and then fails: it never reads a stale value.
    second->beginTrans();
    // Sets the column to itself: no value changes, but the write makes this handle hold the lock.
    db2.execute(QStringLiteral("UPDATE 共通定義マスタ SET 棟番号 = 棟番号"));
    EXPECT_THROW(RecordNumbers::take(db1, QStringLiteral("物件番号")), ldb::DbError);
    second->rollback();
    // The failed take used up no number, so the next one is 120 + 100 = 220.
    EXPECT_EQ(RecordNumbers::take(db1, QStringLiteral("物件番号")), 220);
    db1.close();
    db2.close();
    ldb::Engine::instance().setBusyTimeout(oldTimeout);
}

TEST_F(RecordNumbersTest, TwoProcessesGetDistinctNumbers) {
    // This process gives up its own handle while the workers run, and opens the database again for
    // the final check.
    mShellKt::CloseObjects(db);
    // Both workers have opened the database before either starts taking numbers, so the
    // race is between takes only (an open is not retried against a stream of writes).
    const auto workers = ProcessRace::start(folder.folder(), QStringLiteral("FIXES_NUMBER_WORKER"),
                                            {folder.path(QStringLiteral("numbers0.txt")), folder.path(QStringLiteral("numbers1.txt"))},
                                            QStringLiteral("RecordNumberWorker.*"));
    QSet<qint64> seen;
    for (int w = 0; w < 2; ++w) {
        ASSERT_TRUE(workers[w]->waitForFinished(120000));
        EXPECT_EQ(workers[w]->exitCode(), 0) << workers[w]->readAll().toStdString();
        QFile f(folder.path(QStringLiteral("numbers%1.txt").arg(w)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Each number ends with a newline, so the split leaves an empty last piece, which is
        // skipped below.
        const QList<QByteArray> lines = f.readAll().split('\n');
        int count = 0;
        for (const QByteArray& l : lines)
            if (!l.isEmpty()) {
                seen.insert(l.toLongLong());
                ++count;
            }
        // The count shows that the worker took its full share. The set alone could not tell a
        // missing number from a repeated one.
        EXPECT_EQ(count, kPerProcess);
    }
    EXPECT_EQ(seen.size(), 2 * kPerProcess);
    mShellKt::OpenMainDatabase(db);
    // 120 + 2 * 500 = 1120: the counter moved once for each take, with no increment lost.
    EXPECT_EQ(one(QStringLiteral("SELECT 物件番号 FROM 共通定義マスタ")), QString::number(120 + 2 * kPerProcess));
}

// Runs only as a worker of the test above.
TEST(RecordNumberWorker, Takes) {
    // The variable holds the path of the worker's output file. In an ordinary run it is empty and
    // the test is skipped.
    const QString out = qEnvironmentVariable("FIXES_NUMBER_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ProcessRace::waitForStart(out);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < kPerProcess; ++i)
        f.write(QByteArray::number(RecordNumbers::take(db, QStringLiteral("物件番号"))) + '\n');
    db.close();
}
