// The daily change of contracted properties: which properties it takes, what it writes,
// the day's backup and lock, and the progress window of a long run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <random>
#include <QWidget>

#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/classchange/cAutoClassChange.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "support/IntegrityCheck.h"
#include "support/ProcessRace.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"

using namespace Qt::StringLiterals;

namespace {

// Name of the environment variable that holds a worker's output path. The parent process sets it
// for the child, and ClassChangeWorker.Runs reads it; when it is empty that test skips itself, so
// an ordinary run of the whole binary passes over the worker.
const QString kWorkerVariable = u"CLASS_CHANGE_WORKER"_s;

// Fixture with a temporary program folder, an open main database and a fixed day. Message boxes
// are collected in boxes instead of being shown, so a test can check both that a run stayed silent
// and what it reported.
class AutoClassChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With the day fixed to 2016/06/14, file names such as 20160614classchangelock and history
        // dates can be written as constants, and "7 days ago" is 2016/06/07.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 0)));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // The handler captures this, so TearDown has to take it out again before the fixture is
        // destroyed.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return MsgBox::vbOK;
        });
    }
    void TearDown() override {
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        Clock::setFixed({});
    }
    // A contracted property with its class history (date, class) rows.
    void contracted(int no, QList<std::pair<const char*, int>> history, bool published = true) {
        // 物件情報更新 starts as False, so a row found True after a run was written by that run.
        db.execute(u"INSERT INTO T_不要物件 (物件番号, 種別, 物件分類, HP公開, 物件情報更新) VALUES (?, 2, 2, ?, False)"_s,
                   {no, published});
        for (const auto& [date, cls] : history)
            db.execute(u"INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (?, ?, ?)"_s,
                       {no, cls, QString::fromLatin1(date)});
    }
    // Prepares the object without starting the change. The mode given here picks just the caption;
    // DoClassChange takes the mode again, so callers pass the same value to both.
    cAutoClassChange run(int mode) {
        cAutoClassChange c;
        c.setDatabasePath(AppFolder() + u"db\\Q5TavDB.mdb"_s);
        c.setDatabasePassword(mShellKt::DbPassword(u"MainDbPassword"_s));
        c.setTableName(u"T_不要物件"_s);
        c.setActionCaption(cAutoClassChange::captionOf(mode));
        return c;
    }
    QStringList rows(const QString& sql) { return queryRows(db, sql); }
    QString backup(const QString& day) { return folder.path(u"db\\"_s + day + u"seiyaku-backup.mdb"_s); }

    // Declared before db on purpose: members are destroyed in reverse order, so the database
    // handle goes before the folder its file lies in.
    TempAppFolder folder;
    ldb::Database db;
    QStringList boxes;
};

TEST_F(AutoClassChangeTest, ItTakesThePropertiesContractedTheDaysAgoWithoutALaterChange) {
    // With 2016/06/07 as the limit, property 1 lies exactly on it and still counts, while property
    // 2 is one day too late. Property 3 is old enough but has a later row of class 1, which takes
    // it out. Property 4 has two rows of class 2 and must appear once.
    contracted(1, {{"2016/06/07", 2}});
    contracted(2, {{"2016/06/08", 2}});
    contracted(3, {{"2016/06/01", 2}, {"2016/06/10", 1}});
    contracted(4, {{"2016/06/01", 2}, {"2016/06/02", 2}});
    cAutoClassChange c = run(1);
    EXPECT_EQ(c.GetClassData(db, u"2016/06/07"_s, 1), (QList<qint32>{1, 4}));
}

// The mode works as two bits. Bit 1 moves the property to class 3 and writes a history row; bit 2
// clears HP公開. Mode 3 does both, so property 1 goes from 2/True to 3/False.
TEST_F(AutoClassChangeTest, ModeBitsWithdrawAndUnpublish) {
    struct Case {
        int mode;
        const char* classes;     // 物件番号:物件分類:HP公開, ordered
        const char* histories;   // rows dated today
    } cases[] = {
        {1, "1|3|True,2|3|False", "1|3,2|3"},
        {2, "1|2|False", ""},
        {3, "1|3|False,2|3|False", "1|3,2|3"},
    };
    for (const Case& k : cases) {
        db.execute(u"DELETE FROM T_不要物件"_s);
        db.execute(u"DELETE FROM 物件分類変更履歴"_s);
        // The database and folder are shared by the three cases. The backup of the previous case
        // goes together with the rows, so that each mode starts as the first run of the day.
        QFile::remove(backup(u"20160614"_s));
        contracted(1, {{"2016/06/01", 2}}, true);
        contracted(2, {{"2016/06/01", 2}}, false);
        // False means that the run was not skipped because of a lock. A failed run gives False as
        // well, which is why the rows and the message boxes are checked too.
        EXPECT_FALSE(run(k.mode).DoClassChange(7, k.mode)) << k.mode;
        // Selecting by 物件情報更新 also shows which properties were left alone: in mode 2 the
        // unpublished property 2 has nothing to change, keeps False and drops out of the result.
        const QStringList changed = rows(u"SELECT 物件番号, 物件分類, HP公開 FROM T_不要物件 WHERE 物件情報更新=True ORDER BY 物件番号"_s);
        const QString expected = QString::fromLatin1(k.classes);
        // Mode 2 takes only the published property.
        EXPECT_EQ(changed.join(u','), expected) << k.mode;
        EXPECT_EQ(rows(u"SELECT 物件番号, 分類 FROM 物件分類変更履歴 WHERE 日付='2016/06/14' ORDER BY 物件番号"_s).join(u','),
                  QString::fromLatin1(k.histories))
            << k.mode;
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    }
}

TEST_F(AutoClassChangeTest, TheDaysBackupIsAWholeCopyAndTheNextStartSelectsNothing) {
    contracted(1, {{"2016/06/01", 2}});
    const QString dbDir = folder.path(u"db"_s);
    // Two names begin with an earlier date and one has no date. The run clears away the two dated
    // backups and leaves backup.mdb, so the folder ends with that file and the new backup of the
    // day.
    for (const char* name : {"20160610seiyaku-backup.mdb", "20160611SeiyakuUpdate-backupdb.mdb", "backup.mdb"}) {
        QFile f(dbDir + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Another handle writes while the copy is taken.
    db.execute(u"INSERT INTO T_不要物件 (物件番号, 種別, 物件分類) VALUES (99, 0, 1)"_s);
    run(1).DoClassChange(7, 1);
    QStringList left = QDir(dbDir).entryList({u"*backup*.mdb"_s}, QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{u"20160614seiyaku-backup.mdb"_s, u"backup.mdb"_s}));
    {
        // The copy opens with the main database's password, so the backup must stay protected in
        // the same way. The block ends the handle before the second run starts.
        ldb::Database copy = ldb::Engine::instance().defaultWorkspace().openDatabase(
            backup(u"20160614"_s), false, true, u";pwd="_s + mShellKt::DbPassword(u"MainDbPassword"_s));
        EXPECT_EQ(integrityOf(copy), u"ok"_s);
        // Class 2 in the copy shows that the backup is taken before the change; a later copy would
        // hold 3.
        EXPECT_EQ(queryRows(copy, u"SELECT 物件分類 FROM T_不要物件 WHERE 物件番号=1"_s), QStringList{u"2"_s});
        copy.close();
    }
    // The same day again: the backup marks it done.
    db.execute(u"UPDATE T_不要物件 SET 物件分類=2 WHERE 物件番号=1"_s);
    // The property was set back to class 2 by hand. It must still be 2 after this start, and the
    // history must still hold the single class 3 row of the first run.
    run(1).DoClassChange(7, 1);
    EXPECT_EQ(rows(u"SELECT 物件分類 FROM T_不要物件 WHERE 物件番号=1"_s), QStringList{u"2"_s});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 分類=3"_s), QStringList{u"1"_s});
    EXPECT_FALSE(QFile::exists(folder.path(u"20160614classchangelock"_s)));
}

TEST_F(AutoClassChangeTest, ALockOfTheDaySkipsSilentlyAndAFailureRemovesItsOwnLock) {
    contracted(1, {{"2016/06/01", 2}});
    {
        // An empty file is enough as a lock; its name alone carries the day. The block closes it
        // before the run looks for it.
        QFile lock(folder.path(u"20160614classchangelock"_s));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    }
    // True reports the skip. The class stays 2 and no message appears, since another program doing
    // the day's work is a normal case.
    EXPECT_TRUE(run(1).DoClassChange(7, 1));
    EXPECT_EQ(rows(u"SELECT 物件分類 FROM T_不要物件"_s), QStringList{u"2"_s});
    EXPECT_TRUE(boxes.isEmpty());
    // Without this the next call would be skipped by the lock and never reach the failure it is
    // meant to show.
    QFile::remove(folder.path(u"20160614classchangelock"_s));

    cAutoClassChange noPath = run(1);
    noPath.setDatabasePath(QString());
    // The empty path makes the run fail after the lock question. It answers False, shows one
    // message with number 17 and takes its own lock away, so a later start on the same day is not
    // blocked.
    EXPECT_FALSE(noPath.DoClassChange(7, 1));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"エラー番号：17\r\nエラー詳細："_s)) << boxes[0].toStdString();
    EXPECT_FALSE(QFile::exists(folder.path(u"20160614classchangelock"_s)));
}

TEST_F(AutoClassChangeTest, AboveAHundredPropertiesTheProgressWindowCountsThem) {
    QWidget owner;
    // The two counts lie on either side of the limit: 100 properties run without the window, 101
    // open it with a maximum of 101.
    for (int n : {100, 101}) {
        db.execute(u"DELETE FROM T_不要物件"_s);
        db.execute(u"DELETE FROM 物件分類変更履歴"_s);
        QFile::remove(backup(u"20160614"_s));
        for (int i = 1; i <= n; ++i)
            contracted(i, {{"2016/06/01", 2}});
        // Stays -1 when the probe never sees a visible window, which is the expected result for
        // 100 properties.
        int maximum = -1;
        cAutoClassChange c = run(1);
        c.setOwnerForm(&owner);
        // DoClassChange blocks this thread, so the probe fires just when the run lets events be
        // processed. The short interval gives it many chances to catch the window while it is up.
        QTimer probe;
        probe.setInterval(1);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            // isLoaded is asked first, so the probe touches the shared instance only when the
            // window already exists.
            if (dProgressBox::isLoaded() && dProgressBox::instance().isVisible())
                maximum = std::max(maximum, dProgressBox::instance().maximum());
        });
        probe.start();
        c.DoClassChange(7, 1);
        probe.stop();
        EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_不要物件 WHERE 物件分類=3"_s), QStringList{QString::number(n)});
        EXPECT_EQ(maximum, n > 100 ? n : -1) << n;
    }
}

TEST_F(AutoClassChangeTest, OfTwoProgramsStartingTogetherExactlyOneRuns) {
    for (int i = 1; i <= 30; ++i)
        contracted(i, {{"2016/06/01", 2}});
    // The workers are separate programs on the same database file, so this process lets go of its
    // handle before they start.
    mShellKt::CloseObjects(db);
    const QStringList outputs{folder.path(u"run1.txt"_s), folder.path(u"run2.txt"_s)};
    // Both workers prepare themselves and then wait for the common start signal, so their runs
    // begin as close together as possible and compete for the lock.
    const auto workers = ProcessRace::start(folder.folder(), kWorkerVariable, outputs, u"ClassChangeWorker.*"_s);
    QStringList answers;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(workers[std::size_t(i)]->waitForFinished(120000));
        EXPECT_EQ(workers[std::size_t(i)]->exitCode(), 0) << workers[std::size_t(i)]->readAll().toStdString();
        QFile f(outputs[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        answers << QString::fromUtf8(f.readAll());
    }
    mShellKt::OpenMainDatabase(db);
    // The history shows a double run where the classes cannot: a property changed twice still has
    // class 3 once, but would leave two rows, giving up to 60 instead of 30.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 分類=3"_s), QStringList{u"30"_s});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_不要物件 WHERE 物件分類=3"_s), QStringList{u"30"_s});
}

// Any lock of the day skips the run, also one a killed run left behind (the next day
// catches up); locks of earlier days neither stop the run nor are removed.
TEST_F(AutoClassChangeTest, ALockOfTheDayLeftByAnyRunBlocksTheDayAndEarlierLocksStay) {
    // A short process that has already ended supplies a process number that belonged to a real
    // program, for the third lock text below.
    QProcess ended;
    ended.start(u"true"_s, QStringList{});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 gone = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    const QString lockPath = folder.path(u"20160614classchangelock"_s);
    // Three contents a lock may have: nothing, a time, or a time with computer name and process
    // number. They must all block alike, so neither the text nor the ended process lifts the lock.
    const QString texts[] = {QString(), u"2016/06/14 08:00:00\r\n"_s,
                             u"2016/06/14 08:00:00\r\n"_s + AppEnv::computerName() + u"\r\n"_s + QString::number(gone)};
    contracted(1, {{"2016/06/01", 2}});
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        {
            QFile lock(lockPath);
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lock.write(text.toUtf8());
            // Makes the file an hour old by the real clock, so that age does not lift the lock
            // either. The time can be set only while the file is open.
            ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        EXPECT_TRUE(run(1).DoClassChange(7, 1));
        EXPECT_EQ(rows(u"SELECT 物件分類 FROM T_不要物件"_s), QStringList{u"2"_s});
        EXPECT_TRUE(QFile::exists(lockPath));
    }
    EXPECT_TRUE(boxes.isEmpty());

    QFile::remove(lockPath);
    // Locks of yesterday and of the year before. The run goes ahead, returns False, changes the
    // class to 3 and removes its own lock, leaving these two.
    const QStringList earlier{u"20160613classchangelock"_s, u"20150101classchangelock"_s};
    for (const QString& name : earlier) {
        QFile f(folder.path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(run(1).DoClassChange(7, 1));
    EXPECT_EQ(rows(u"SELECT 物件分類 FROM T_不要物件"_s), QStringList{u"3"_s});
    QStringList left = QDir(folder.folder()).entryList({u"*classchangelock*"_s}, QDir::Files);
    left.sort();
    EXPECT_EQ(left, (QStringList{u"20150101classchangelock"_s, u"20160613classchangelock"_s}));
}

// Runs killed at random points: a lock one of them left holds one line, its time, and
// skips the rest of that day; the next day's start changes the properties left, so every
// property is changed exactly once.
TEST_F(AutoClassChangeTest, RunsKilledAtRandomPointsAreFinishedByTheNextDaysStart) {
    // The seed differs from run to run and is added to each failure message, so the same delays
    // can be drawn again.
    const unsigned seed = unsigned(QDateTime::currentMSecsSinceEpoch());
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(100, 2500);
    constexpr int kProperties = 300;
    {
        // One transaction for the 300 properties and their histories avoids a commit for each of
        // the 600 inserts.
        ldb::Transaction tx(db);
        for (int i = 1; i <= kProperties; ++i)
            contracted(i, {{"2016/06/01", 2}});
        tx.commit();
    }
    mShellKt::CloseObjects(db);
    {
        // The start signal is there before the first worker, so each one passes its wait at once
        // and the delay is spent in the change itself.
        QFile go(ProcessRace::startSignalOf(folder.path(u"killed.txt"_s)));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    }
    for (int attempt = 0; attempt < 6; ++attempt) {
        QProcess worker;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The worker test has no fixture of its own, so the environment tells it which folder to
        // work in.
        env.insert(u"Q5TAV_FOLDER"_s, folder.folder());
        env.insert(kWorkerVariable, folder.path(u"killed.txt"_s));
        worker.setProcessEnvironment(env);
        worker.setProcessChannelMode(QProcess::MergedChannels);
        worker.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=ClassChangeWorker.*"_s});
        ASSERT_TRUE(worker.waitForStarted());
        // Between 0.1 and 2.5 seconds, so a kill may fall in the start-up, the backup, the change
        // or after the end.
        QThread::msleep(unsigned(delayMs(random)));
        // A killed process runs no destructors or error handling, so a lock it holds stays on the
        // disk.
        worker.kill();
        ASSERT_TRUE(worker.waitForFinished());
    }

    const QString lockPath = folder.path(u"20160614classchangelock"_s);
    // The lock may be missing, for example when every kill came before it was made or when a run
    // got to its end.
    if (QFile::exists(lockPath)) {
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
        const QByteArray text = lock.readAll();
        // Empty is allowed because the kill can fall between creating the file and writing its
        // time.
        EXPECT_TRUE(text.isEmpty() || text == "2016/06/14 09:00:00\r\n") << text.toStdString();
        EXPECT_TRUE(run(1).DoClassChange(7, 1)) << "a lock left behind skips the day";
    }
    // On 2016/06/15 the lock has another name, and contracts of 2016/06/01 are still more than 7
    // days old, so what is left gets selected again.
    Clock::setFixed(QDateTime(QDate(2016, 6, 15), QTime(9, 0)));
    EXPECT_FALSE(run(1).DoClassChange(7, 1)) << "the next day's start runs";

    mShellKt::OpenMainDatabase(db);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_不要物件 WHERE 物件分類=3"_s), QStringList{QString::number(kProperties)});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 分類=3"_s), QStringList{QString::number(kProperties)});
    // The three counts belong together: 299 properties with one of them changed twice would also
    // give 300 history rows, but 299 different numbers.
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM (SELECT DISTINCT 物件番号 FROM 物件分類変更履歴 WHERE 分類=3)"_s),
              QStringList{QString::number(kProperties)});
    EXPECT_FALSE(QFile::exists(folder.path(u"20160615classchangelock"_s)));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

} // namespace

// Runs only as a worker of the test above: the day's change at the start signal.
TEST(ClassChangeWorker, Runs) {
    const QString out = qEnvironmentVariable(kWorkerVariable.toUtf8().constData());
    if (out.isEmpty())
        GTEST_SKIP();
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 0)));
    MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::vbOK; });
    cAutoClassChange c;
    c.setDatabasePath(AppFolder() + u"db\\Q5TavDB.mdb"_s);
    c.setDatabasePassword(mShellKt::DbPassword(u"MainDbPassword"_s));
    c.setTableName(u"T_不要物件"_s);
    c.setActionCaption(u"部屋止め"_s);
    // Waits after the preparation, so that the time between signal and DoClassChange is as short
    // as possible.
    ProcessRace::waitForStart(out);
    const bool skipped = c.DoClassChange(7, 1);
    // The answer is written under another name and renamed when closed, so a file called out is
    // never half written.
    QFile f(out + u".part"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(skipped ? "skipped" : "ran");
    f.close();
    QFile::rename(out + u".part"_s, out);
    MsgBox::setHandler({});
    Clock::setFixed({});
}
