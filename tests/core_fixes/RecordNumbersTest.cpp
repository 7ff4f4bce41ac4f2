#include "core_fixes/FixFixture.h"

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
        exec(QStringLiteral("INSERT INTO 共通定義マスタ (物件番号, 棟番号, ルールNo) VALUES (120, 7, 3)"));
    }
};

constexpr int kPerProcess = 500;

} // namespace

TEST_F(RecordNumbersTest, HandsOutTheStoredNumberAndStoresTheNext) {
    EXPECT_EQ(RecordNumbers::take(db, QStringLiteral("物件番号")), 120);
    EXPECT_EQ(one(QStringLiteral("SELECT 物件番号, 棟番号, ルールNo FROM 共通定義マスタ")), "121|7|3");
    EXPECT_EQ(RecordNumbers::take(db, QStringLiteral("ルールNo")), 3);
    EXPECT_EQ(mVersionFixHelper::NewTouNo(db), 7);
    EXPECT_EQ(one(QStringLiteral("SELECT 物件番号, 棟番号, ルールNo FROM 共通定義マスタ")), "121|8|4");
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
    EXPECT_EQ(RecordNumbers::take(db, QStringLiteral("棟番号")), 8);
    db.workspace()->rollback();
    EXPECT_EQ(RecordNumbers::take(db, QStringLiteral("棟番号")), 7);
}

TEST_F(RecordNumbersTest, TwoHandlesNeverShareANumber) {
    // Two workspaces: two SQLite handles on the file, with a short lock wait.
    const int oldTimeout = ldb::Engine::instance().busyTimeout();
    ldb::Engine::instance().setBusyTimeout(50);
    const QString connect = QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword"));
    auto first = ldb::Engine::instance().newWorkspace(QStringLiteral("first"));
    auto second = ldb::Engine::instance().newWorkspace(QStringLiteral("second"));
    ldb::Database db1 = first->openDatabase(db.name(), false, false, connect);
    ldb::Database db2 = second->openDatabase(db.name(), false, false, connect);
    QSet<qint64> seen;
    for (int i = 0; i < 50; ++i) {
        seen.insert(RecordNumbers::take(db1, QStringLiteral("物件番号")));
        seen.insert(RecordNumbers::take(db2, QStringLiteral("物件番号")));
    }
    EXPECT_EQ(seen.size(), 100);
    // While the other handle holds the write lock, a take waits and then fails: it never reads a stale value.
    second->beginTrans();
    db2.execute(QStringLiteral("UPDATE 共通定義マスタ SET 棟番号 = 棟番号"));
    EXPECT_THROW(RecordNumbers::take(db1, QStringLiteral("物件番号")), ldb::DbError);
    second->rollback();
    EXPECT_EQ(RecordNumbers::take(db1, QStringLiteral("物件番号")), 220);
    db1.close();
    db2.close();
    ldb::Engine::instance().setBusyTimeout(oldTimeout);
}

TEST_F(RecordNumbersTest, TwoProcessesGetDistinctNumbers) {
    mShellKt::CloseObjects(db);
    QList<QProcess*> workers;
    for (int w = 0; w < 2; ++w) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("Q5TAV_FOLDER"), folder.folder());
        env.insert(QStringLiteral("FIXES_NUMBER_WORKER"), folder.path(QStringLiteral("numbers%1.txt").arg(w)));
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RecordNumberWorker.*")});
        workers << p;
    }
    // Both workers have opened the database before either starts taking numbers, so the
    // race is between takes only (an open is not retried against a stream of writes).
    QElapsedTimer waited;
    waited.start();
    while (!(QFile::exists(folder.path(QStringLiteral("numbers0.txt.ready")))
             && QFile::exists(folder.path(QStringLiteral("numbers1.txt.ready"))))
           && waited.elapsed() < 60000)
        QThread::msleep(20);
    QFile go(folder.path(QStringLiteral("numbers.go")));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    QSet<qint64> seen;
    for (int w = 0; w < 2; ++w) {
        ASSERT_TRUE(workers[w]->waitForFinished(120000));
        EXPECT_EQ(workers[w]->exitCode(), 0) << workers[w]->readAll().toStdString();
        delete workers[w];
        QFile f(folder.path(QStringLiteral("numbers%1.txt").arg(w)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = f.readAll().split('\n');
        int count = 0;
        for (const QByteArray& l : lines)
            if (!l.isEmpty()) {
                seen.insert(l.toLongLong());
                ++count;
            }
        EXPECT_EQ(count, kPerProcess);
    }
    EXPECT_EQ(seen.size(), 2 * kPerProcess);
    mShellKt::OpenMainDatabase(db);
    EXPECT_EQ(one(QStringLiteral("SELECT 物件番号 FROM 共通定義マスタ")), QString::number(120 + 2 * kPerProcess));
}

// Runs only as a worker of the test above.
TEST(RecordNumberWorker, Takes) {
    const QString out = qEnvironmentVariable("FIXES_NUMBER_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QFile ready(out + QStringLiteral(".ready"));
    ASSERT_TRUE(ready.open(QIODevice::WriteOnly));
    ready.close();
    const QString go = QFileInfo(out).absolutePath() + QStringLiteral("/numbers.go");
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(go) && waited.elapsed() < 60000)
        QThread::msleep(5);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < kPerProcess; ++i)
        f.write(QByteArray::number(RecordNumbers::take(db, QStringLiteral("物件番号"))) + '\n');
    db.close();
}
