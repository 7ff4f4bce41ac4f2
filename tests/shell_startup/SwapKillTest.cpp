// A restore or a compaction killed at any point, its swap slowed down: the next start
// finds the office's data under the live names (main and mail database both as before
// or both restored), no swap journal and no temporary file; a main database that is
// gone is offered back from a copy instead of a new, empty one.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <csignal>
#include <functional>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StartupFixture.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_db.h"
#include "datamaint/DatabaseFiles.h"
#include "platform/db/FileSwap.h"
#include "support/SmallDisk.h"
#include "support/EndedProcess.h"

namespace {

const char kWorkerVariable[] = "SWAP_KILL_WORKER";    // "restore", "compact", "start" or "putback"
const char kKillAtVariable[] = "SWAP_KILL_AT";        // the step at which the worker kills itself; 0 none
const char kStartedVariable[] = "SWAP_KILL_STARTED";  // written just before the run begins; a start: when
                                                      // it holds its swap, which goes on once <file>.release is there
const QString kStamp = QStringLiteral("20160614120000000");

QString connectText() { return QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")); }
QString mainDb() { return AppEnv::appPath(QStringLiteral("db\\Q5TavDB.mdb")); }
QString mailDb() { return AppEnv::appPath(QStringLiteral("db\\Q5TavMailDB.mdb")); }
QString savedMain() { return AppEnv::appPath(QStringLiteral("save\\160101-Q5TavDB.mdb")); }
QString savedMail() { return AppEnv::appPath(QStringLiteral("save\\160101-Q5TavMailDB.mdb")); }
QString restoreFolder() { return AppEnv::appPath(QStringLiteral("db\\restore")); }

// A row that tells the files apart, written past the engine.
void setMark(const QString& path, const char* text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const QByteArray sql = QByteArray("CREATE TABLE IF NOT EXISTS SwapMark (v TEXT); DELETE FROM SwapMark; "
                                      "INSERT INTO SwapMark VALUES ('") + text + "')";
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(db);
}

QString markOf(const QString& path) {
    if (!QFileInfo::exists(path))
        return QStringLiteral("(missing)");
    sqlite3* db = nullptr;
    QString mark;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT v FROM SwapMark", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            mark = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
    return mark;
}

// Files of a run that no finished run leaves in the database folders.
QStringList leftovers() {
    static const QRegularExpression temporary(QStringLiteral("\\.tmp|\\.swap|swappart|-journal$|compct_"));
    QStringList found;
    for (const QString& folder : {AppEnv::appPath(QStringLiteral("db")), restoreFolder()})
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            if (temporary.match(name).hasMatch())
                found << name;
    return found;
}

// The fresh files a killed restore left in db\ (its private copies), by live name.
QString freshFileOf(const char* liveName) {
    const QDir db(AppEnv::appPath(QStringLiteral("db")));
    const QStringList found = db.entryList({QString::fromLatin1(liveName) + QStringLiteral(".*.tmp")}, QDir::Files);
    return found.size() == 1 ? db.filePath(found[0]) : QString();
}

bool waitForFile(const QString& path, QProcess& runningAlongside) {
    runningAlongside.waitForStarted();
    while (!QFile::exists(path) && runningAlongside.state() == QProcess::Running)
        runningAlongside.waitForFinished(10);
    return QFile::exists(path);
}

void touch(const QString& path) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.close();
}

class SwapKillTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        ASSERT_TRUE(Installation::Run());
        ldb::Engine::instance().closeResting();
        QDir().mkpath(AppEnv::appPath(QStringLiteral("save")));
        ASSERT_TRUE(QFile::copy(mainDb(), savedMain()));
        ASSERT_TRUE(QFile::copy(mailDb(), savedMail()));
        setMark(savedMain(), "new");
        setMark(savedMail(), "new");
    }
    // The main database marked "office", then compacted: the compaction backup holds it.
    void officeInCompactionBackup() {
        setMark(mainDb(), "office");
        ASSERT_TRUE(DatabaseFiles::CompactMain(mainDb(), ProcessFiles::privatePath(mainDb() + QStringLiteral(".c")),
                                               AppEnv::appPath(QStringLiteral("db\\backup_Q5TavDB.mdb")), QString(),
                                               connectText())
                        .ok);
        ldb::Engine::instance().closeResting();
    }
    // The worker: this program again, running SwapKillWorker on the same folder.
    std::unique_ptr<QProcess> startWorker(const char* what, int killAt, const QString& started) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("Q5TAV_FOLDER"), app.folder());
        env.insert(QString::fromLatin1(kWorkerVariable), QString::fromLatin1(what));
        env.insert(QString::fromLatin1(kKillAtVariable), QString::number(killAt));
        env.insert(QString::fromLatin1(kStartedVariable), started);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=SwapKillWorker.*")});
        return p;
    }
    // Kills the worker at its step killAt, or (killAt 0) after a random wait from the
    // moment it begins the run.
    void runAndKill(const char* what, int killAt, std::mt19937& random) {
        ASSERT_FALSE(ldb::Engine::instance().isInUse(mainDb()));
        const QString started = app.path(QStringLiteral("started"));
        QFile::remove(started);
        auto worker = startWorker(what, killAt, started);
        ASSERT_TRUE(worker->waitForStarted());
        if (killAt == 0) {
            while (!QFile::exists(started) && worker->state() == QProcess::Running)
                worker->waitForFinished(5);
            QThread::msleep(std::uniform_int_distribution<unsigned>(0, 250)(random));
            worker->kill();
        }
        ASSERT_TRUE(worker->waitForFinished(120000));
        if (worker->exitStatus() == QProcess::NormalExit)
            ASSERT_EQ(worker->exitCode(), 0) << worker->readAll().toStdString();
    }
    // After a restore's start: both databases old with no kept copy, or both restored with
    // the old pair kept under one stamp. True when restored.
    bool bothOldOrBothRestored(const std::string& at) {
        const QString main = markOf(mainDb());
        EXPECT_EQ(markOf(mailDb()).toStdString(), main.toStdString()) << at;
        const QStringList kept = QDir(restoreFolder()).entryList(QDir::Files);
        if (main != u"new") {
            EXPECT_EQ(main.toStdString(), "old") << at;
            EXPECT_TRUE(kept.isEmpty()) << at;
            return false;
        }
        EXPECT_EQ(kept, (QStringList{kStamp + QStringLiteral("Q5TavDB.mdb"), kStamp + QStringLiteral("Q5TavMailDB.mdb")})) << at;
        for (const QString& f : kept)
            EXPECT_EQ(markOf(QDir(restoreFolder()).filePath(f)), u"old") << at << " " << f.toStdString();
        return true;
    }
    // The start after the kill: no question, no box.
    void restart(const std::string& at) {
        titles.clear();
        prompts.clear();
        ASSERT_TRUE(Installation::Run()) << at;
        EXPECT_TRUE(titles.isEmpty()) << at << " " << prompts.join(u'|').toStdString();
        ldb::Engine::instance().closeResting();
        EXPECT_EQ(leftovers().join(u' ').toStdString(), "") << at;
    }
};

TEST_F(SwapKillTest, KilledRestoreLeavesBothFilesOldOrBothRestored) {
    const unsigned seed = unsigned(QDateTime::currentMSecsSinceEpoch());
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // Steps 1-5: the journal, the two kept files, the two renames; then random points.
    const QList<int> kills{1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0};
    int restored = 0;
    for (int i = 0; i < kills.size(); ++i) {
        const std::string at = "kill " + std::to_string(i) + " at step " + std::to_string(kills[i]);
        setMark(mainDb(), "old");
        setMark(mailDb(), "old");
        QDir(restoreFolder()).removeRecursively();
        runAndKill("restore", kills[i], random);
        restart(at);
        restored += bothOldOrBothRestored(at) ? 1 : 0;
        ldb::Database db;
        EXPECT_NO_THROW(mShellKt::OpenMainDatabase(db)) << at;
        mShellKt::CloseObjects(db);
    }
    // A swap cut after its journal is finished by the start.
    EXPECT_GE(restored, 5);
}

TEST_F(SwapKillTest, KilledCompactionKeepsTheDatabaseUnderItsName) {
    const unsigned seed = unsigned(QDateTime::currentMSecsSinceEpoch());
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    setMark(mainDb(), "kept");
    const QList<int> kills{1, 2, 3, 0, 0, 0, 0, 0};
    for (int i = 0; i < kills.size(); ++i) {
        const std::string at = "kill " + std::to_string(i) + " at step " + std::to_string(kills[i]);
        runAndKill("compact", kills[i], random);
        restart(at);
        EXPECT_EQ(markOf(mainDb()).toStdString(), "kept") << at;
        const QString backup = AppEnv::appPath(QStringLiteral("db\\backup_Q5TavDB.mdb"));
        if (QFileInfo::exists(backup))
            EXPECT_EQ(markOf(backup), u"kept") << at;
    }
}

TEST_F(SwapKillTest, MissingMainDatabaseIsOfferedBackFromTheCompactionBackup) {
    ASSERT_NO_FATAL_FAILURE(officeInCompactionBackup());
    struct Case {
        int answer;
        bool started;
        QString mark;
    } cases[] = {{MsgBox::vbNo, false, QStringLiteral("(missing)")}, {MsgBox::vbYes, true, QStringLiteral("office")}};
    for (const Case& c : cases) {
        ASSERT_TRUE(QFile::remove(mainDb()));
        titles.clear();
        prompts.clear();
        answer = c.answer;
        EXPECT_EQ(Installation::Run(), c.started) << c.answer;
        ASSERT_EQ(prompts.size(), 1) << c.answer;
        EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("データベースが見つかりません。"))) << prompts[0].toStdString();
        EXPECT_TRUE(prompts[0].contains(QDir::cleanPath(AppEnv::appPath(QStringLiteral("db\\backup_Q5TavDB.mdb")))));
        ldb::Engine::instance().closeResting();
        EXPECT_EQ(markOf(mainDb()).toStdString(), c.mark.toStdString()) << c.answer;
        if (c.started)
            EXPECT_EQ(markOf(AppEnv::appPath(QStringLiteral("db\\backup_Q5TavDB.mdb"))), u"office");
        else
            ASSERT_TRUE(QFile::copy(AppEnv::appPath(QStringLiteral("db\\backup_Q5TavDB.mdb")), mainDb()));
    }
}

// A second start while a first one is finishing a killed restore's swap (held between
// its two renames): the second names the swap in its box and deletes none of its files,
// and the pair ends restored.
TEST_F(SwapKillTest, SecondStartKeepsTheFilesOfASwapAnotherStartIsFinishing) {
    std::mt19937 random(1);
    setMark(mainDb(), "old");
    setMark(mailDb(), "old");
    runAndKill("restore", 3, random);  // both files kept, none renamed yet
    ASSERT_EQ(ldb::FileSwap::journals(AppEnv::appPath(QStringLiteral("db"))).size(), 1);
    const QString paused = app.path(QStringLiteral("paused"));
    auto first = startWorker("start", 0, paused);
    ASSERT_TRUE(waitForFile(paused, *first)) << first->readAll().toStdString();
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        titles << r.title;
        prompts << r.prompt;
        if (prompts.size() == 1) {
            // Asked while the first start still holds the files: both fresh files are there.
            EXPECT_FALSE(freshFileOf("Q5TavMailDB.mdb").isEmpty());
            touch(paused + QStringLiteral(".release"));
            EXPECT_TRUE(first->waitForFinished(60000));
        }
        return MsgBox::vbRetry;
    });
    ASSERT_TRUE(Installation::Run());
    EXPECT_EQ(first->exitCode(), 0) << first->readAll().toStdString();
    ASSERT_EQ(prompts.size(), 1) << prompts.join(u'|').toStdString();
    EXPECT_EQ(titles[0], QStringLiteral("データベースチェック"));
    EXPECT_TRUE(prompts[0].contains(QDir::cleanPath(DatabaseFiles::SwapJournal(mainDb())))) << prompts[0].toStdString();
    EXPECT_TRUE(prompts[0].contains(QStringLiteral("他のPC"))) << prompts[0].toStdString();
    ldb::Engine::instance().closeResting();
    EXPECT_EQ(markOf(mainDb()), u"new");
    EXPECT_EQ(markOf(mailDb()), u"new");
    EXPECT_EQ(leftovers().join(u' ').toStdString(), "");
}

// A swap the start cannot end (its journal torn, a step failing): the box names the
// journal and why, its files stay, and once mended "再試行" ends it with both restored.
TEST_F(SwapKillTest, SwapTheStartCannotEndIsNamedAndItsFilesStay) {
    std::mt19937 random(1);
    const QString journal = DatabaseFiles::SwapJournal(mainDb());
    QByteArray bytes;
    struct Case {
        const char* what;
        int killAt;
        std::function<void()> spoil, mend;
        QString reason;
    } cases[] = {
        {"torn journal", 3,
         [&] {
             QFile f(journal);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             bytes = f.readAll();
             f.resize(bytes.size() / 2);
         },
         [&] {
             QFile f(journal);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(bytes);
         },
         QStringLiteral("読み取れません")},
        {"failing step", 1,
         [&] {
             ASSERT_TRUE(QDir(restoreFolder()).removeRecursively());
             touch(restoreFolder());
         },
         [&] {
             QFile::remove(restoreFolder());
             QDir().mkpath(restoreFolder());
         },
         QStringLiteral("仕上げに失敗しました")},
    };
    for (const Case& c : cases) {
        setMark(mainDb(), "old");
        setMark(mailDb(), "old");
        QDir(restoreFolder()).removeRecursively();
        runAndKill("restore", c.killAt, random);
        c.spoil();
        const QString freshMain = freshFileOf("Q5TavDB.mdb"), freshMail = freshFileOf("Q5TavMailDB.mdb");
        ASSERT_FALSE(freshMain.isEmpty() || freshMail.isEmpty()) << c.what;
        prompts.clear();
        MsgBox::setHandler([&](const MsgBox::Request& r) {
            prompts << r.prompt;
            EXPECT_TRUE(QFileInfo::exists(freshMain) && QFileInfo::exists(freshMail)) << c.what;
            EXPECT_EQ(markOf(mailDb()), markOf(mainDb())) << c.what;
            c.mend();
            return MsgBox::vbRetry;
        });
        ASSERT_TRUE(Installation::Run()) << c.what;
        ASSERT_EQ(prompts.size(), 1) << c.what;
        EXPECT_TRUE(prompts[0].contains(QDir::cleanPath(journal))) << c.what;
        EXPECT_TRUE(prompts[0].contains(c.reason)) << c.what << " " << prompts[0].toStdString();
        ldb::Engine::instance().closeResting();
        EXPECT_EQ(markOf(mainDb()), u"new") << c.what;
        EXPECT_EQ(markOf(mailDb()), u"new") << c.what;
        EXPECT_EQ(leftovers().join(u' ').toStdString(), "") << c.what;
    }
}

// The database folder replaced by a copy of itself (cp -a) after a cut, as when the data
// folder is moved or put back on another server while a swap is pending: the same
// files, each under another file number.
void copyDatabaseFolder() {
    const QString db = QDir::cleanPath(AppEnv::appPath(QStringLiteral("db")));
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), db, db + QStringLiteral(".moved")});
    ASSERT_TRUE(cp.waitForFinished(60000));
    ASSERT_EQ(cp.exitCode(), 0) << cp.readAllStandardError().toStdString();
    ASSERT_TRUE(QDir(db).removeRecursively());
    ASSERT_TRUE(QDir().rename(db + QStringLiteral(".moved"), db));
}

// Cut at each step of the swap, then the folder copied: the start ends the swap by what
// the files hold, with no box: both databases old (no kept copy), or both restored with
// both kept copies of the old pair.
TEST_F(SwapKillTest, SwapCutAtEachStepEndsByWhatTheFilesHoldInACopiedFolder) {
    std::mt19937 random(1);
    for (int killAt : {1, 2, 3, 4, 5}) {
        const std::string at = "restore cut at step " + std::to_string(killAt);
        setMark(mainDb(), "old");
        setMark(mailDb(), "old");
        QDir(restoreFolder()).removeRecursively();
        runAndKill("restore", killAt, random);
        ASSERT_NO_FATAL_FAILURE(copyDatabaseFolder()) << at;
        restart(at);
        bothOldOrBothRestored(at);
    }
    setMark(mainDb(), "kept");
    for (int killAt : {1, 2, 3}) {
        const std::string at = "compaction cut at step " + std::to_string(killAt);
        runAndKill("compact", killAt, random);
        ASSERT_NO_FATAL_FAILURE(copyDatabaseFolder()) << at;
        restart(at);
        EXPECT_EQ(markOf(mainDb()).toStdString(), "kept") << at;
        EXPECT_EQ(markOf(AppEnv::appPath(QStringLiteral("db\\backup_Q5TavDB.mdb"))), u"kept") << at;
    }
}

// A swap whose files cannot show which pair stands under the live names (a journal
// written before swap ids, its file numbers gone with the copy): the box names it, and
// every file it names stays, the kept copies of the old pair first of all.
TEST_F(SwapKillTest, SwapTheFilesCannotProveIsNamedAndKeepsEveryFile) {
    std::mt19937 random(1);
    const QString journal = DatabaseFiles::SwapJournal(mainDb());
    for (int killAt : {4, 5}) {  // after the main database's rename; after both
        const std::string at = "cut at step " + std::to_string(killAt);
        setMark(mainDb(), "old");
        setMark(mailDb(), "old");
        QDir(restoreFolder()).removeRecursively();
        runAndKill("restore", killAt, random);
        {
            QFile f(journal);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << at;
            QByteArray text = f.readAll();
            text.replace(QByteArray("\"freshMark\""), QByteArray("\"oldFreshMark\""))
                .replace(QByteArray("\"liveMark\""), QByteArray("\"oldLiveMark\""));
            f.resize(0);
            f.write(text);
        }
        ASSERT_NO_FATAL_FAILURE(copyDatabaseFolder()) << at;
        const QString freshMail = freshFileOf("Q5TavMailDB.mdb");
        const QStringList keptBefore = QDir(restoreFolder()).entryList(QDir::Files);
        ASSERT_EQ(keptBefore.size(), 2) << at;
        const QString mainBefore = markOf(mainDb()), mailBefore = markOf(mailDb());
        titles.clear();
        prompts.clear();
        answer = MsgBox::vbIgnore;
        ASSERT_TRUE(Installation::Run()) << at;
        ldb::Engine::instance().closeResting();
        ASSERT_EQ(prompts.size(), 1) << at << " " << prompts.join(u'|').toStdString();
        EXPECT_TRUE(prompts[0].contains(QDir::cleanPath(journal))) << at;
        EXPECT_TRUE(prompts[0].contains(QStringLiteral("確かめられない"))) << at << " " << prompts[0].toStdString();
        EXPECT_TRUE(QFileInfo::exists(journal)) << at;
        EXPECT_EQ(QDir(restoreFolder()).entryList(QDir::Files), keptBefore) << at;
        for (const QString& f : keptBefore)
            EXPECT_EQ(markOf(QDir(restoreFolder()).filePath(f)), u"old") << at << " " << f.toStdString();
        EXPECT_EQ(markOf(mainDb()), mainBefore) << at;
        EXPECT_EQ(markOf(mailDb()), mailBefore) << at;
        if (killAt == 4)
            EXPECT_EQ(markOf(freshMail), u"new") << at;
        // Put right by hand for the next round.
        QFile::remove(journal);
        QFile::remove(freshMail);
    }
}

// A fresh file that went missing is not taken as renamed while the live file is the
// old one: the start undoes the swap and both files stay as they were.
TEST_F(SwapKillTest, FreshFileThatIsGoneUndoesTheSwap) {
    std::mt19937 random(1);
    for (int killAt : {3, 4}) {  // before any rename; after the main database's
        setMark(mainDb(), "old");
        setMark(mailDb(), "old");
        QDir(restoreFolder()).removeRecursively();
        runAndKill("restore", killAt, random);
        ASSERT_TRUE(QFile::remove(freshFileOf("Q5TavMailDB.mdb"))) << killAt;
        restart("kill at " + std::to_string(killAt));
        EXPECT_EQ(markOf(mainDb()), u"old") << killAt;
        EXPECT_EQ(markOf(mailDb()), u"old") << killAt;
    }
}

// Two PCs whose starts both find the main database missing and both answer はい: the
// second answers while the first is putting its copy back, finds the file there under
// the lock, says so and goes on with it; what the first PC then writes stays.
TEST_F(SwapKillTest, SecondPcPuttingACopyBackKeepsTheFirstPcsFile) {
    ASSERT_NO_FATAL_FAILURE(officeInCompactionBackup());
    ASSERT_TRUE(QFile::remove(mainDb()));
    const QString paused = app.path(QStringLiteral("paused"));
    std::unique_ptr<QProcess> first;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        titles << r.title;
        prompts << r.prompt;
        if (!r.prompt.startsWith(QStringLiteral("データベースが見つかりません。")))
            return MsgBox::vbOK;
        // The first PC asked the same and is putting its copy back now.
        first = startWorker("putback", 0, paused);
        EXPECT_TRUE(waitForFile(paused, *first)) << first->readAll().toStdString();
        touch(paused + QStringLiteral(".release"));
        return MsgBox::vbYes;
    });
    ASSERT_TRUE(Installation::Run());
    ASSERT_TRUE(first);
    touch(paused + QStringLiteral(".write"));
    ASSERT_TRUE(first->waitForFinished(60000));
    EXPECT_EQ(first->exitCode(), 0) << first->readAll().toStdString();
    ASSERT_EQ(prompts.size(), 2) << prompts.join(u'|').toStdString();
    EXPECT_TRUE(prompts[1].startsWith(QStringLiteral("他のPCが既にデータベースを元に戻しました。"))) << prompts[1].toStdString();
    ldb::Engine::instance().closeResting();
    EXPECT_EQ(markOf(mainDb()), u"first pc");
    EXPECT_EQ(leftovers().join(u' ').toStdString(), "");
}

// Journals that lead out of db\ through a link inside it, or would rename a file that
// is no database of the system over the main database: nothing moves, the file outside
// stays as it was, and the box names the journal. A cut compaction of another database
// of the system is finished.
TEST_F(SwapKillTest, JournalLeadingOutOfTheFolderOrToAForeignFileIsRefused) {
    setMark(mainDb(), "office");
    const QString db = AppEnv::appPath(QStringLiteral("db\\"));
    QDir().mkpath(app.path(QStringLiteral("outside")));
    const QString victim = app.path(QStringLiteral("outside/victim.txt"));
    const QString calendar = db + QStringLiteral("GoogleCalenderDB.mdb");
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    write(victim, "outside");
    ASSERT_TRUE(QFile::link(app.path(QStringLiteral("outside")), db + QStringLiteral("shared")));
    const auto journal = [](const char* live, const char* fresh) {
        return QByteArray(R"({"state":"forward","dropKept":true,"moves":[{"live":")") + live + R"(","fresh":")" + fresh +
               R"(","kept":"","renamed":false}]})";
    };
    const QString foreign = db + QStringLiteral("Q5TavDB.mdb.other.tmp");
    const QString compacted = db + QStringLiteral("GoogleCalenderDB.mdb.other.compact");
    struct Case {
        const char* what;
        QString journal;
        QByteArray text;
        bool refused;
    } cases[] = {
        {"a link out of the folder", db + QStringLiteral("shared.swap"), journal("shared/victim.txt", "Q5TavDB.mdb.other.tmp"), true},
        {"a text file over the main database", DatabaseFiles::SwapJournal(mainDb()), journal("Q5TavDB.mdb", "Q5TavDB.mdb.other.tmp"),
         true},
        {"a compacted calendar database", calendar + QStringLiteral(".swap"),
         journal("GoogleCalenderDB.mdb", "GoogleCalenderDB.mdb.other.compact"), false},
    };
    for (const QString& path : {calendar, compacted}) {
        ldb::Database d = ldb::Engine::instance().createDatabase(path, QStringLiteral(";pwd=calendar"));
        d.close();
    }
    ldb::Engine::instance().closeResting();
    for (const Case& c : cases) {
        write(foreign, "not a database");
        write(c.journal, c.text);
        answer = MsgBox::vbIgnore;
        titles.clear();
        prompts.clear();
        ASSERT_TRUE(Installation::Run()) << c.what;
        ldb::Engine::instance().closeResting();
        ASSERT_EQ(prompts.size(), c.refused ? 1 : 0) << c.what << " " << prompts.join(u'|').toStdString();
        if (c.refused)
            EXPECT_TRUE(prompts[0].contains(QDir::cleanPath(c.journal))) << c.what << " " << prompts[0].toStdString();
        EXPECT_EQ(QFileInfo::exists(c.journal), c.refused) << c.what;
        EXPECT_EQ(read(victim), "outside") << c.what;
        EXPECT_EQ(markOf(mainDb()), u"office") << c.what;
        EXPECT_FALSE(QFileInfo::exists(app.path(QStringLiteral("outside/victim.ldb")))) << c.what;
        QFile::remove(c.journal);
    }
    EXPECT_FALSE(QFileInfo::exists(compacted));  // it took the calendar's name
    QFile::remove(foreign);
}

// A put-back that finds the disk full says so and that nothing was changed, and the
// start ends: no main database is made, the copy stays as it was, nothing is left.
TEST_F(SwapKillTest, FullDiskDuringAPutBackSaysSoAndChangesNothing) {
    if (!SmallDisk::inside()) {
        SmallDisk::runInside("SwapKillTest.FullDiskDuringAPutBackSaysSoAndChangesNothing");
        return;
    }
    ASSERT_NO_FATAL_FAILURE(officeInCompactionBackup());
    const QString backup = AppEnv::appPath(QStringLiteral("db\\backup_Q5TavDB.mdb"));
    ASSERT_TRUE(QFile::remove(mainDb()));
    ASSERT_TRUE(SmallDisk::shrink(AppEnv::appPath(QStringLiteral("db")), 64 << 10));
    answer = MsgBox::vbYes;
    titles.clear();
    prompts.clear();
    EXPECT_FALSE(Installation::Run());
    ldb::Engine::instance().closeResting();
    ASSERT_EQ(prompts.size(), 2) << prompts.join(u'|').toStdString();
    EXPECT_TRUE(prompts[1].startsWith(QStringLiteral("データベースを元に戻せませんでした。"))) << prompts[1].toStdString();
    EXPECT_TRUE(prompts[1].contains(QStringLiteral("ディスクの空き容量が不足しています。"))) << prompts[1].toStdString();
    EXPECT_TRUE(prompts[1].contains(QStringLiteral("何も変更していません"))) << prompts[1].toStdString();
    EXPECT_FALSE(QFileInfo::exists(mainDb()));
    EXPECT_EQ(markOf(backup), u"office");
    EXPECT_EQ(leftovers().join(u' ').toStdString(), "");
}


TEST_F(SwapKillTest, StartRemovesWhatKilledRunsLeftInTheDatabaseFolders) {
    const QString tag = ProcessFiles::tag();
    const QString owner = tag.left(tag.lastIndexOf(u'_') + 1);
    const QString ended = owner + QString::number(endedPid());
    const QString otherUser = QStringLiteral("hanako") + owner.mid(owner.indexOf(u'_')) + QString::number(endedPid());
    const QString running = owner + QString::number(::getppid());
    const QString db = AppEnv::appPath(QStringLiteral("db\\"));
    const QStringList left{
        db + QStringLiteral("Q5TavDB.mdb.") + ended + QStringLiteral(".tmp"),        // a restore's private copy
        db + QStringLiteral("Q5TavDB.mdb.") + ended + QStringLiteral(".tmp.ldb"),    // and its lock file
        db + QStringLiteral("compct_Q5TavDB.mdb.") + ended + QStringLiteral(".tmp"), // a half compaction
        db + QStringLiteral("compct_Q5TavDB.mdb.") + ended + QStringLiteral(".tmp-journal"),
        db + QStringLiteral("compct_Q5TavDB.mdb"),                                  // the shared name of before
        db + QStringLiteral("compct_Q5TavDB.mdb-journal"),
        db + QStringLiteral("Q5TavDB.mdb.") + otherUser + QStringLiteral(".tmp"),   // another user's on this computer
    };
    const QString stillWorking = db + QStringLiteral("Q5TavDB.mdb.") + running + QStringLiteral(".tmp");
    for (const QString& f : left + QStringList{stillWorking}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << f.toStdString();
        file.write("part");
    }
    ASSERT_TRUE(Installation::Run());
    EXPECT_TRUE(titles.isEmpty());
    for (const QString& f : left)
        EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
    EXPECT_TRUE(QFileInfo::exists(stillWorking));  // its process is at work
    QFile::remove(stillWorking);
}

} // namespace

// Runs only as the worker of the kill tests: one restore of the saved pair or one
// compaction, each step of the swap slowed down; with a step number it kills itself there.
TEST(SwapKillWorker, Runs) {
    const QString what = qEnvironmentVariable(kWorkerVariable);
    if (what.isEmpty())
        GTEST_SKIP();
    if (what == u"start") {
        // A start whose recovery holds its swap between the two renames until released.
        const QString paused = qEnvironmentVariable(kStartedVariable);
        ldb::FileSwap::setStepHook([&](const QString& step) {
            if (step != u"renamed Q5TavDB.mdb")
                return;
            touch(paused);
            for (int waited = 0; waited < 30000 && !QFile::exists(paused + QStringLiteral(".release")); waited += 10)
                QThread::msleep(10);
        });
        MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::vbIgnore; });
        EXPECT_TRUE(Installation::Run());
        ldb::FileSwap::setStepHook({});
        return;
    }
    if (what == u"putback") {
        // A start that puts the compaction backup back, holding its swap after the
        // journal until released, then works in the file (a handle held open) and
        // writes once <file>.write is there.
        const QString paused = qEnvironmentVariable(kStartedVariable);
        const auto waitFor = [](const QString& path) {
            for (int waited = 0; waited < 30000 && !QFile::exists(path); waited += 10)
                QThread::msleep(10);
        };
        ldb::FileSwap::setStepHook([&](const QString& step) {
            if (step != u"journal")
                return;
            touch(paused);
            waitFor(paused + QStringLiteral(".release"));
        });
        MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::vbYes; });
        EXPECT_TRUE(Installation::Run());
        ldb::FileSwap::setStepHook({});
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        waitFor(paused + QStringLiteral(".write"));
        db.execute(QStringLiteral("UPDATE SwapMark SET v='first pc'"));
        mShellKt::CloseObjects(db);
        return;
    }
    const int killAt = qEnvironmentVariableIntValue(kKillAtVariable);
    int steps = 0;
    ldb::FileSwap::setStepHook([&](const QString&) {
        if (++steps == killAt)
            ::raise(SIGKILL);
        QThread::msleep(30);
    });
    QFile started(qEnvironmentVariable(kStartedVariable));
    ASSERT_TRUE(started.open(QIODevice::WriteOnly));
    started.close();
    DatabaseFiles::Outcome done;
    if (what == u"restore")
        done = DatabaseFiles::RestorePair(DatabaseFiles::RestoreRequest{.mainPath = mainDb(),
                                                                        .mailPath = mailDb(),
                                                                        .chosen = savedMain(),
                                                                        .companion = savedMail(),
                                                                        .restoreFolder = restoreFolder(),
                                                                        .stamp = kStamp,
                                                                        .connect = connectText()});
    else
        done = DatabaseFiles::CompactMain(mainDb(), ProcessFiles::privatePath(AppEnv::appPath(QStringLiteral("db\\compct_Q5TavDB.mdb"))),
                                          AppEnv::appPath(QStringLiteral("db\\backup_Q5TavDB.mdb")), QString(), connectText());
    ldb::FileSwap::setStepHook({});
    EXPECT_TRUE(done.ok) << done.text.toStdString();
}
