// The tools tab's database tools through the window: the dated pair, the restore of a
// saved pair, the compaction and the sent-history purge, and the button descriptions.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <sqlite3.h>

#include "MaintWindowFixture.h"
#include "core/accounts/dPassInp.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/mLogData.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Engine.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/FolderBrowser.h"
#include "shell_startup/ChildProcess.h"
#include "support/FileEvents.h"
#include "support/IntegrityCheck.h"
#include "support/ProcessRace.h"
#include "support/SmallDisk.h"
#include "support/WanderingFolder.h"
#include "support/QueryRows.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Shared by the backup test, which starts the worker with it, and the worker at the end, which
// reads its output path from it. Without the variable the worker skips itself.
const QString kWriterVariable = u"BACKUP_WRITER_WORKER"_s;

// The tests change the two fields directly. The window asks through the context pointer, so a
// change counts from its next question on, even while the window is open.
class SetsStore : public cStoreContext {
public:
    bool CheckFormAccessAuthority() const override { return allowed; }
    int DataSetCount() const override { return sets; }
    bool allowed = true;
    int sets = 0;
};

// Opens the window on the tools tab with everything it reports collected: boxes, log actions and
// delivery switches. The tests then click the real buttons and compare these lists with the files
// on disk.
class DatabaseToolsTest : public MaintWindowTest {
protected:
    void SetUp() override {
        MaintWindowTest::SetUp();
        // The base set-up comes first; the store context and the box handler set here then take
        // the place of any it has set.
        setStoreContext(&rights);
        // The logging flag is global, so its old value is kept here and put back in TearDown.
        savedLogging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) { log << r.action; });
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            // The prepared answers are used up one per box, and any further box gets OK. With vbOK
            // and vbYes prepared, a third box is answered OK again.
            return answers.isEmpty() ? MsgBox::vbOK : answers.takeFirst();
        });
        fDBDel::setDeliverySwitch([this](bool run) { delivery << (run ? u"run"_s : u"pause"_s); });
        // The mark is written before the window opens, so the live database carries "live" from
        // the start of each test.
        mark(u"live"_s);
        open();
        w->SelectTab(4);
    }
    void TearDown() override {
        // These callbacks are global and some capture this fixture, so they are cleared before it
        // is destroyed. The base tear-down runs last, as it undoes what was set up first.
        fDBDel::setDeliverySwitch({});
        fDBDel::setCompactRename({});
        FileChooser::setHandler({});
        mLogData::setSink({});
        mLogData::LoggingOn = savedLogging;
        MaintWindowTest::TearDown();
    }
    static QString live() { return mShellKt::MainDatabasePath(); }
    static QString liveMail() { return mShellKt::MainDatabasePath(true); }
    // A row that tells the files apart.
    void mark(const QString& text) {
        // The old rows go first, so the table holds this one mark and markOf finds it as the first
        // row.
        db.execute(u"DELETE FROM 特選マスタ"_s);
        db.execute(u"INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (0, 9, ?, 1)"_s, {text});
    }
    static QString markOf(const QString& path) {
        // Opens the file at the given path apart from the window's connections, so a copy can be
        // read as well as the live database. A table without rows gives an empty text.
        ldb::Database d = ldb::Engine::instance().defaultWorkspace().openDatabase(
            path, false, true, u";pwd="_s + mShellKt::DbPassword(u"MainDbPassword"_s));
        const QString v = queryRows(d, u"SELECT 特選名称 FROM 特選マスタ"_s).value(0);
        d.close();
        return v;
    }
    // The start-up password, when asked, is answered with the stored one (empty).
    void click(const char16_t* name) {
        // The click returns only when the button's work is done, so the password has to be
        // answered from inside the dialog's own event loop. The timer fires there. If no password
        // dialog is up at that moment, it does nothing.
        QTimer::singleShot(0, w, [] {
            if (auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget())) {
                d->findChild<VbTextBox*>(u"txtInputText"_s)->setText(QString());
                d->cmdOk_Click();
            }
        });
        QTest::mouseClick(ctl<QPushButton>(QString::fromUtf16(name)), Qt::LeftButton);
    }
    // The next folder browser answered with folder.
    void chooseFolder(const QString& folder) {
        // Call this before click. The timer fires once, in the first event loop that runs, and the
        // answer is lost if something other than the folder browser is active then.
        QTimer::singleShot(0, w, [folder] {
            if (auto* b = qobject_cast<FolderBrowser*>(QApplication::activeModalWidget())) {
                b->selectFolder(folder);
                b->accept();
            }
        });
    }
    QStringList prompts() const {
        QStringList p;
        for (const auto& b : boxes)
            p << b.prompt;
        return p;
    }
    SetsStore rights;
    bool savedLogging = false;
    QStringList log;
    QStringList delivery;
    QList<int> answers;
};

TEST_F(DatabaseToolsTest, BackupMakesOneWholePairADayWhileAnotherHandleWrites) {
    const QString target = folder.path(u"save"_s);
    QDir().mkpath(target);
    // Written through a handle that stays open, so the backup has to copy a database that is in
    // use.
    db.execute(u"INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (0, 10, 'x', 2)"_s);
    // Two backups into one folder on the same day must leave one pair: the second replaces the
    // first instead of adding files.
    for (int run = 0; run < 2; ++run) {
        chooseFolder(target);
        click(u"pbDBbkup");
    }
    const QStringList files = QDir(target).entryList(QDir::Files);
    EXPECT_EQ(files, (QStringList{u"160614-Q5TavDB.mdb"_s, u"160614-Q5TavMailDB.mdb"_s}));
    // checkDatabase throws on a damaged file, so getting through without an exception is the proof
    // that the copy is whole.
    for (const QString& f : files)
        EXPECT_NO_THROW(ldb::Engine::instance().checkDatabase(target + u'/' + f)) << f.toStdString();
    EXPECT_EQ(markOf(target + u"/160614-Q5TavDB.mdb"_s), u"live"_s);
    EXPECT_TRUE(ctl<QPushButton>(u"pbDBbkup"_s)->isEnabled());
    // Both runs are logged, although only one pair remains.
    EXPECT_EQ(log.count(u"保存"_s), 2);
    // A backup ends without a box of its own.
    EXPECT_EQ(prompts().last(), u"現在使用しているデータベースを名前を付けて保存します。\r\nよろしいですか？"_s);
}

TEST_F(DatabaseToolsTest, BackupTakenWhileAnotherProcessWritesOpensWhole) {
    mShellKt::CloseObjects(db);
    const QString target = folder.path(u"save"_s);
    QDir().mkpath(target);
    // One output path means one worker process; the worker writes its row count there when it has
    // finished.
    const QStringList outputs{folder.path(u"writer.txt"_s)};
    const auto workers = ProcessRace::start(folder.folder(), kWriterVariable, outputs, u"BackupWriterWorker.*"_s);
    // The three backups run while the worker commits row after row, so each has to catch the
    // database between two transactions.
    for (int run = 0; run < 3; ++run) {
        chooseFolder(target);
        click(u"pbDBbkup");
    }
    // waitForFinished returns false for a process that has already ended, hence the look at its
    // state first.
    if (workers[0]->state() != QProcess::NotRunning)
        ASSERT_TRUE(workers[0]->waitForFinished(120000));
    EXPECT_EQ(workers[0]->exitCode(), 0) << workers[0]->readAll().toStdString();
    QFile written(outputs[0]);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A count above 0 shows that the worker really wrote; otherwise the backups would have met no
    // competition.
    EXPECT_GT(written.readAll().toInt(), 0);
    const QStringList files = QDir(target).entryList(QDir::Files);
    EXPECT_EQ(files, (QStringList{u"160614-Q5TavDB.mdb"_s, u"160614-Q5TavMailDB.mdb"_s}));
    for (const QString& f : files)
        EXPECT_NO_THROW(ldb::Engine::instance().checkDatabase(target + u'/' + f)) << f.toStdString();
    EXPECT_EQ(prompts().count(u"現在使用しているデータベースを名前を付けて保存します。\r\nよろしいですか？"_s), 3);
    // The three boxes are the opening questions, one for each run.
    EXPECT_EQ(boxes.size(), 3);  // no failure box
}

TEST_F(DatabaseToolsTest, BackupWithoutMainDatabaseCopiesTheMailFileAlone) {
    mShellKt::CloseObjects(db);
    // The test's handle, the engine's connections and the window's own are closed, so that nothing
    // holds the database when it is renamed away.
    ldb::Engine::instance().closeResting();
    w->DataClose();
    QFile::rename(live(), live() + u".away"_s);
    const QString target = folder.path(u"save"_s);
    QDir().mkpath(target);
    chooseFolder(target);
    click(u"pbDBbkup");
    EXPECT_EQ(QDir(target).entryList(QDir::Files), QStringList{u"160614-Q5TavMailDB.mdb"_s});
    // The missing file is skipped without a word; only the lists, which cannot be read
    // without it, say so.
    ASSERT_EQ(boxes.size(), 2);
    // The first box is the opening question, the second the window's error about the lists.
    EXPECT_EQ(boxes[1].title, u"エラー情報"_s);
    EXPECT_FALSE(prompts().join(u'|').contains(u"データベースの保存に失敗しました。"_s));
    // The database goes back under its name so that the tear-down finds it.
    QFile::rename(live() + u".away"_s, live());
}

TEST_F(DatabaseToolsTest, BackupThatCannotTakeItsNameShowsTheErrorAndLeavesNoFile) {
    const QString target = folder.path(u"ro"_s);
    // A folder under the pair's name: the whole copy cannot be renamed into place.
    QDir().mkpath(target + u"/160614-Q5TavDB.mdb"_s);
    chooseFolder(target);
    click(u"pbDBbkup");
    // The folder that blocks the name is no file and is not listed. Hidden files are included, so
    // a temporary copy left behind would be seen.
    EXPECT_TRUE(QDir(target).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // The question and then the error: the failure is reported once, and the backup is not logged
    // as done.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].prompt.contains(u"エラー番号："_s));
    EXPECT_TRUE(ctl<QPushButton>(u"pbDBbkup"_s)->isEnabled());
    EXPECT_FALSE(log.contains(u"保存"_s));
}

// The saved pair carries the mark "live" and the database in use is then marked "after save".
// Reading the mark of the live file thus tells at once whether it was restored or left alone.
class RestoreTest : public DatabaseToolsTest {
protected:
    void SetUp() override {
        DatabaseToolsTest::SetUp();
        saved = folder.path(u"save"_s);
        QDir().mkpath(saved);
        // The pair is copied before the mark is changed; the other way round both files would
        // carry the same mark.
        QFile::copy(live(), saved + u"/160101-Q5TavDB.mdb"_s);
        QFile::copy(liveMail(), saved + u"/160101-Q5TavMailDB.mdb"_s);
        mark(u"after save"_s);
        // A restore needs the database for itself, so the test's own handles are closed before any
        // test starts one.
        mShellKt::CloseObjects(db);
        ldb::Engine::instance().closeResting();
    }
    void restore(const QString& chosen) {
        // The chooser is answered with this path whatever the request says, so the path need not
        // exist.
        FileChooser::setHandler([chosen](const FileChooser::OpenRequest&) { return chosen; });
        click(u"pbRestore");
    }
    // Lists what a restore has put aside. An empty list means that no restore was completed, or
    // that it was undone.
    QStringList kept() const { return QDir(AppEnv::appPath(u"db\\restore"_s)).entryList(QDir::Files); }
    QString saved;
};

TEST_F(RestoreTest, RefusalsChangeNothing) {
    // An empty chosen stands for the good saved file, so the first two cases could succeed if the
    // right or the answer did not stop them.
    struct Case {
        const char* what;
        bool allowed;
        QList<int> answers;
        QString chosen;
        QString lastBox;
    } cases[] = {
        {"no right", false, {}, QString(), u"データベース呼出する権限がありません。"_s},
        {"cancel", true, {MsgBox::vbCancel}, QString(), u"保存したデータベースを呼び出します。"_s},
        {"live file", true, {}, live(), u"指定したＤＢファイルは現在@keltoが使用中です！！"_s},
        {"missing file", true, {}, saved + u"/000000-Q5TavDB.mdb"_s, u"指定したＤＢファイルが見つかりません！！"_s},
    };
    for (const Case& c : cases) {
        boxes.clear();
        rights.allowed = c.allowed;
        answers = c.answers;
        restore(c.chosen.isEmpty() ? saved + u"/160101-Q5TavDB.mdb"_s : c.chosen);
        ASSERT_FALSE(boxes.isEmpty()) << c.what;
        // Only the beginning is compared, as a prompt may go on with further text.
        EXPECT_TRUE(boxes.last().prompt.startsWith(c.lastBox)) << c.what;
        EXPECT_EQ(markOf(live()), u"after save"_s) << c.what;
        EXPECT_TRUE(kept().isEmpty()) << c.what;
        EXPECT_TRUE(w->isEnabled()) << c.what;
    }
    // All four cases end before the delivery is paused. A file refused for its contents, in
    // contrast, pauses it and starts it again.
    EXPECT_TRUE(delivery.isEmpty());
}

// Once a file is chosen the data folder is current again, whether the file is then
// refused or restored.
TEST_F(RestoreTest, AChosenFileMakesTheDataFolderCurrentAgain) {
    // The first path is refused because it is the live database itself; the second is restored,
    // which the mark at the end confirms.
    const QString cases[] = {live(), saved + u"/160101-Q5TavDB.mdb"_s};
    for (const QString& chosen : cases) {
        WanderingFolder here;
        FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
            here.wander();  // as the dialog may leave it
            return chosen;
        });
        click(u"pbRestore");
        EXPECT_TRUE(WanderingFolder::atAppFolder()) << chosen.toStdString();
    }
    EXPECT_EQ(markOf(live()), u"live"_s);
}

TEST_F(RestoreTest, SavedPairReplacesBothAndKeepsTheReplacedFilesUnderOneStamp) {
    // The bytes of the mail file are taken before the restore, to be compared with the copy put
    // aside.
    const QByteArray mailBefore = [] { QFile f(liveMail()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    restore(saved + u"/160101-Q5TavDB.mdb"_s);
    EXPECT_EQ(markOf(live()), u"live"_s);
    const QStringList files = kept();
    ASSERT_EQ(files.size(), 2);
    // The first 17 characters of both names are the stamp. It must be the same, so that the main
    // and the mail file of one restore can be found together.
    EXPECT_EQ(files[0].left(17), files[1].left(17));
    EXPECT_TRUE(files.contains(files[0].left(17) + u"Q5TavMailDB.mdb"_s));
    EXPECT_EQ(markOf(AppEnv::appPath(u"db\\restore\\"_s) + files[0].left(17) + u"Q5TavDB.mdb"_s), u"after save"_s);
    QFile keptMail(AppEnv::appPath(u"db\\restore\\"_s) + files[0].left(17) + u"Q5TavMailDB.mdb"_s);
    keptMail.open(QIODevice::ReadOnly);
    EXPECT_EQ(keptMail.readAll(), mailBefore);
    // The intermediate copy must be gone once the restore has ended.
    EXPECT_FALSE(QFile::exists(AppEnv::appPath(u"db\\bk_Q5TavDB.mdb"_s)));
    EXPECT_EQ(delivery, (QStringList{u"pause"_s, u"run"_s}));
    EXPECT_TRUE(log.contains(u"呼出"_s));
    EXPECT_TRUE(w->isEnabled());
    // The opening question is the last box, so neither an error nor a message of success followed
    // it.
    EXPECT_TRUE(prompts().last().startsWith(u"保存したデータベースを呼び出します。"_s)) << prompts().last().toStdString();
}

// After the swap the window comes back on the property tab, whose list is the restored
// database's: a property added since the save is gone from it.
TEST_F(RestoreTest, RestoredPairBringsThePropertyTabBackWithItsListQueriedAgain) {
    {
        // Property 7 is added after the pair was saved, so it exists only in the database that is
        // about to be replaced.
        ldb::Database d;
        mShellKt::OpenMainDatabase(d);
        d.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 物件名) VALUES (7, 0, 0, 'ハイツ青葉')"_s);
        mShellKt::CloseObjects(d);
        ldb::Engine::instance().closeResting();
    }
    auto* tabs = ctl<QTabWidget>(u"SSActiveTabs1"_s);
    auto* list = ctl<FlexGrid>(u"VSFlexGrid1"_s);
    w->SelectTab(1);
    // Row 0 holds the headings, so two rows mean one property.
    ASSERT_EQ(list->Rows(), 2);
    w->SelectTab(4);
    // SelectTab counts from 1 and the tab widget from 0: tab 4 has index 3, and the property tab
    // below has index 0.
    ASSERT_EQ(tabs->currentIndex(), 3);
    restore(saved + u"/160101-Q5TavDB.mdb"_s);
    ASSERT_TRUE(prompts().last().startsWith(u"保存したデータベースを呼び出します。"_s)) << prompts().last().toStdString();
    EXPECT_EQ(tabs->currentIndex(), 0);
    // Only the headings are left. Had the list not been queried again, property 7 would still be
    // standing there.
    EXPECT_EQ(list->Rows(), 1);
    EXPECT_TRUE(w->isEnabled());
}

// A process killed inside a transaction whose pages had reached the live file: its
// journal is rolled back before the swap, so the kept file and the restored one are
// both whole and no journal of the old file is left beside the new one.
TEST_F(RestoreTest, TransactionOfAKilledProcessIsRolledBackBeforeTheSwap) {
    ASSERT_TRUE(ChildProcess::createTable(live()));
    const QString journal = live() + u"-journal"_s;
    // Killed once its journal is there: mid-transaction (tried again should it have just committed).
    for (int attempt = 1; attempt <= 5 && QFileInfo(journal).size() == 0; ++attempt) {
        ChildProcess writer;
        writer.startWriter(live(), attempt * 1000, 20000);
        int batch = 0;
        // Waits for the writer's first number, so that it is surely at work before the journal is
        // watched.
        ASSERT_TRUE(writer.readNumber(batch, 30000));
        QElapsedTimer waited;
        waited.start();
        // Looks every 200 microseconds for up to five seconds, since the journal exists only while
        // a transaction is open.
        while (QFileInfo(journal).size() == 0 && waited.elapsed() < 5000)
            QThread::usleep(200);
        writer.kill();
    }
    ASSERT_TRUE(QFileInfo(journal).size() > 0);  // a hot journal
    restore(saved + u"/160101-Q5TavDB.mdb"_s);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(prompts().last().startsWith(u"保存したデータベースを呼び出します。"_s)) << prompts().last().toStdString();
    // SQLite would play a leftover journal back into whatever file carries the live name. Here
    // that would write old pages into the restored database.
    EXPECT_FALSE(QFileInfo::exists(journal));
    // The filter leaves out the mail file, whose name has "Mail" before "DB.mdb" and so does not
    // contain the text.
    const QString keptMain = AppEnv::appPath(u"db\\restore\\"_s) + kept().filter(u"Q5TavDB.mdb"_s).value(0);
    for (const QString& path : {live(), keptMain}) {
        ldb::Database d = ldb::Engine::instance().defaultWorkspace().openDatabase(
            path, false, true, u";pwd="_s + mShellKt::DbPassword(u"MainDbPassword"_s));
        EXPECT_EQ(integrityOf(d), u"ok"_s) << path.toStdString();
        d.close();
    }
    EXPECT_EQ(markOf(live()), u"live"_s);
    EXPECT_EQ(markOf(keptMain), u"after save"_s);
}

// Only a database of this system is taken: an SQLite file by its header (refused before
// anything is locked or copied, so even while another PC holds the database), whole by
// the full integrity check (every index against its table), of no later program's
// schema, that opens with the office's password.
TEST_F(RestoreTest, OnlyADatabaseOfThisSystemUnderTheOfficesPasswordIsTaken) {
    const QString good = saved + u"/160101-Q5TavDB.mdb"_s;
    // Writes the bytes as they are; no bytes give an empty file. An ASSERT in these helpers leaves
    // only the helper, and the test itself goes on.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // A sound SQLite file with a proper header but none of this system's tables, so the look at
    // the header alone cannot refuse it.
    const auto foreign = [](const QString& path) {
        sqlite3* d = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &d, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(d, "CREATE TABLE 顧客 (名前 TEXT); INSERT INTO 顧客 VALUES ('x')", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close_v2(d);
    };
    // The good backup with its password changed: the contents are right and only opening it with
    // the office's password fails.
    const auto otherPassword = [&](const QString& path) {
        ASSERT_TRUE(QFile::copy(good, path));
        ldb::Engine::instance().setPassword(path, mShellKt::DbPassword(u"MainDbPassword"_s), u"another-office"_s);
    };
    const auto sql = [](const QString& path, const char* text) {
        sqlite3* d = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &d, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(d, text, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_close_v2(d);
    };
    // The index holds the values 1, 2, 3 of column a, while the changed definition a + 1 calls for
    // 2, 3, 4. Only a check that compares index and table finds the difference.
    const auto brokenIndex = [&](const QString& path) {
        ASSERT_TRUE(QFile::copy(good, path));
        sql(path, "CREATE TABLE 点検 (a INTEGER); CREATE INDEX 点検_a ON 点検 (a); INSERT INTO 点検 VALUES (1), (2), (3);");
        // The index's definition no longer matches what it holds (quick_check does not see it).
        sql(path, "PRAGMA writable_schema=ON; UPDATE sqlite_master SET sql='CREATE INDEX 点検_a ON 点検 (a + 1)' "
                  "WHERE name='点検_a'; PRAGMA writable_schema=OFF;");
    };
    // One level above the program's own is the smallest that must be refused.
    const auto newer = [&](const QString& path) {
        ASSERT_TRUE(QFile::copy(good, path));
        sql(path, QByteArray("INSERT OR REPLACE INTO _meta_db (key, value) VALUES ('schema', ")
                      .append(QByteArray::number(ldb::SchemaRegistry::instance().schemaLevel() + 1))
                      .append(")")
                      .constData());
    };
    const QString notOurs = u"として使えるデータベースではありません。"_s;
    // The good backup has to stay the last case: it turns the live mark to "live", while the
    // refused cases expect to find "after save".
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
        QString reason;  // empty: taken
        bool held = false;  // another process holds the live database meanwhile
    } cases[] = {
        {"empty file", [&](const QString& p) { write(p, {}); }, notOurs},
        {"foreign SQLite file", foreign, notOurs},
        {"text file", [&](const QString& p) { write(p, "物件番号,物件名\r\n1,テスト\r\n"); }, notOurs},
        {"another password", otherPassword, u"このデータベースは現在のパスワードで開けません。"_s},
        {"no SQLite file, the database held elsewhere", [&](const QString& p) { write(p, QByteArray(4 << 20, 'x')); }, notOurs, true},
        {"an index that does not match its table", brokenIndex, notOurs},
        {"a later program's database", newer, u"新しいバージョンのプログラムで作成された"_s},
        {"good backup", [&](const QString& p) { ASSERT_TRUE(QFile::copy(good, p)); }, QString()},
    };
    const QDir dbFolder(AppEnv::appPath(u"db"_s));
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own pair, such as case1-Q5TavDB.mdb with its mail file. With the mail
        // file present, no question about a missing one comes up.
        const QString prefix = saved + u"/case"_s + QString::number(++n) + u'-';
        c.make(prefix + u"Q5TavDB.mdb"_s);
        ASSERT_TRUE(QFile::copy(saved + u"/160101-Q5TavMailDB.mdb"_s, prefix + u"Q5TavMailDB.mdb"_s));
        // Hidden files are listed too, so a refused restore must leave the folder exactly as it
        // was, down to temporary files.
        const QStringList filesBefore = dbFolder.entryList(QDir::Files | QDir::Hidden);
        boxes.clear();
        delivery.clear();
        log.clear();
        QProcess other;
        if (c.held) {
            // -o: the lock is flock's own, gone when it is killed.
            other.start(u"flock"_s, {u"-o"_s, u"-s"_s, live().left(live().size() - 4) + u".ldb"_s, u"-c"_s, u"echo held; sleep 30"_s});
            // The word "held" is printed only once the lock is taken, so the restore cannot start
            // ahead of it.
            ASSERT_TRUE(other.waitForReadyRead(5000)) << c.what;
        }
        restore(prefix + u"Q5TavDB.mdb"_s);
        if (c.held) {
            other.kill();
            other.waitForFinished();
        }
        ASSERT_FALSE(boxes.isEmpty()) << c.what;
        // Even a refused file pauses the delivery, so it has to be started again on that path as
        // well.
        EXPECT_EQ(delivery, (QStringList{u"pause"_s, u"run"_s})) << c.what;
        EXPECT_TRUE(w->isEnabled()) << c.what;
        // A refusal is not reported as a failed restore: nothing had been swapped that would need
        // putting back.
        EXPECT_FALSE(prompts().join(u'|').contains(u"データベースの呼出に失敗しました。"_s)) << c.what;
        if (c.reason.isEmpty()) {
            EXPECT_EQ(markOf(live()), u"live"_s) << c.what;
            // Two files are put aside, the replaced main database and its mail database.
            EXPECT_EQ(kept().size(), 2) << c.what;
            EXPECT_TRUE(prompts().last().startsWith(u"保存したデータベースを呼び出します。"_s)) << c.what;
            // No private copy, its lock file or the swap's journal stays.
            EXPECT_EQ(dbFolder.entryList({u"*.tmp*"_s, u"*.swap*"_s}, QDir::Files | QDir::Hidden), QStringList());
            continue;
        }
        EXPECT_TRUE(boxes.last().prompt.startsWith(u"指定したファイルは呼び出せません。"_s)) << c.what;
        EXPECT_TRUE(boxes.last().prompt.contains(c.reason)) << c.what << " " << boxes.last().prompt.toStdString();
        // The mask 0xF0 keeps the icon part of the box's style and drops the button set in the
        // lowest four bits.
        EXPECT_EQ(boxes.last().buttons & 0xF0, MsgBox::vbCritical) << c.what;
        EXPECT_EQ(markOf(live()), u"after save"_s) << c.what;
        EXPECT_TRUE(kept().isEmpty()) << c.what;
        ldb::Engine::instance().closeResting();
        EXPECT_EQ(dbFolder.entryList(QDir::Files | QDir::Hidden), filesBefore) << c.what;
        EXPECT_FALSE(log.contains(u"呼出"_s)) << c.what;
    }
}

// A restore that finds the disk full says so, and that nothing was changed: the live
// files stay as they were and no copy of the run is left.
TEST_F(RestoreTest, FullDiskSaysSoAndChangesNothing) {
    // Outside the small disk the test starts itself again inside it and ends. The text has to
    // match the test's own name, so renaming the test means changing it too.
    if (!SmallDisk::inside()) {
        SmallDisk::runInside("RestoreTest.FullDiskSaysSoAndChangesNothing");
        return;
    }
    ldb::Engine::instance().closeResting();
    // The space is cut only now, because the set-up has already needed room for the databases. 64
    // << 10 is 65536.
    ASSERT_TRUE(SmallDisk::shrink(AppEnv::appPath(u"db"_s), 64 << 10));
    restore(saved + u"/160101-Q5TavDB.mdb"_s);
    const QStringList p = prompts();
    ASSERT_GE(p.size(), 2);
    // The cause comes in the last box but one; the last says that the former state is back.
    const QString failure = p[p.size() - 2];
    EXPECT_TRUE(failure.startsWith(u"データベースの呼出に失敗しました。"_s)) << failure.toStdString();
    EXPECT_TRUE(failure.contains(u"エラー番号：61"_s)) << failure.toStdString();
    EXPECT_TRUE(failure.contains(u"ディスクの空き容量が不足しています。"_s)) << failure.toStdString();
    EXPECT_TRUE(failure.contains(u"現在のデータベースは変更していません。"_s)) << failure.toStdString();
    EXPECT_EQ(p.last(), u"データベースを呼出前の状態に戻しました。"_s);
    EXPECT_EQ(markOf(live()), u"after save"_s);
    EXPECT_TRUE(kept().isEmpty());
    EXPECT_EQ(QDir(AppEnv::appPath(u"db"_s)).entryList({u"*.tmp*"_s, u"*.swap*"_s}, QDir::Files | QDir::Hidden), QStringList());
}

// A backup of a later program is refused by the level its own file records: nothing is
// copied or made in db\ (nor beside the chosen file) before the refusal is shown.
TEST_F(RestoreTest, LaterProgramsBackupIsRefusedBeforeAnyFileIsMade) {
    const QString chosen = saved + u"/newer-Q5TavDB.mdb"_s;
    ASSERT_TRUE(QFile::copy(saved + u"/160101-Q5TavDB.mdb"_s, chosen));
    ASSERT_TRUE(QFile::copy(saved + u"/160101-Q5TavMailDB.mdb"_s, saved + u"/newer-Q5TavMailDB.mdb"_s));
    {
        // The level is raised in the chosen file itself, through plain SQLite, because the refusal
        // has to come from what that file records.
        sqlite3* d = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(chosen).constData(), &d, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const QByteArray sql = "INSERT OR REPLACE INTO _meta_db (key, value) VALUES ('schema', " +
                               QByteArray::number(ldb::SchemaRegistry::instance().schemaLevel() + 1) + ")";
        EXPECT_EQ(sqlite3_exec(d, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close_v2(d);
    }
    // The watches start after the test has made its own files, so its copies do not count as files
    // made by the restore.
    FileEvents inDb(AppEnv::appPath(u"db"_s)), besideChosen(saved);
    ASSERT_TRUE(inDb.ok() && besideChosen.ok());
    QList<FileEvents::Event> made;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r;
        // The events are taken at the moment the refusal shows. Files made afterwards, when the
        // window reads its lists again, are therefore not counted. Both new files and files
        // renamed into the folder are collected.
        if (r.prompt.startsWith(u"指定したファイルは呼び出せません。"_s))
            for (FileEvents* events : {&inDb, &besideChosen})
                for (const FileEvents::Event& e : events->take())
                    if (e.mask & (IN_CREATE | IN_MOVED_TO))
                        made << e;
        return MsgBox::vbOK;
    });
    restore(chosen);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().prompt.contains(u"新しいバージョンのプログラムで作成された"_s)) << boxes.last().prompt.toStdString();
    QStringList names;
    for (const FileEvents::Event& e : std::as_const(made))
        names << e.name;
    // The names are compared instead of a count, so a failure prints which file was made.
    EXPECT_EQ(names, QStringList());
    EXPECT_EQ(markOf(live()), u"after save"_s);
    EXPECT_TRUE(kept().isEmpty());
}

// Masters that cannot be read from the restored files fail the restore after the swap:
// the replaced files come back from the restore folder under their names, and only then
// the failure and the rolled-back boxes show.
TEST_F(RestoreTest, MastersThatCannotBeReadAfterTheSwapPutTheReplacedFilesBack) {
    const QString chosen = saved + u"/160101-Q5TavDB.mdb"_s;
    {
        // The table is dropped through the engine, so the file stays whole and passes the checks
        // before the swap. Its loss shows only when the masters are read afterwards.
        ldb::Database d = ldb::Engine::instance().defaultWorkspace().openDatabase(
            chosen, false, false, u";pwd="_s + mShellKt::DbPassword(u"MainDbPassword"_s));
        d.execute(u"DROP TABLE 沿線マスタ"_s);
        d.close();
    }
    ldb::Engine::instance().closeResting();
    const QByteArray mailBefore = [] { QFile f(liveMail()); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // Filled while the failure box is up. It tells whether the old database was already back when
    // the user was told, and not merely at the end.
    QString liveAtFailureBox;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r;
        if (r.prompt.startsWith(u"データベースの呼出に失敗しました。"_s)) {
            // Connections are closed first, so that the mark is read anew from the file that has
            // the live name now.
            ldb::Engine::instance().closeResting();
            liveAtFailureBox = markOf(live());
        }
        return answers.isEmpty() ? MsgBox::vbOK : answers.takeFirst();
    });
    restore(chosen);
    const QStringList p = prompts();
    ASSERT_GE(p.size(), 2);
    EXPECT_TRUE(p[p.size() - 2].startsWith(u"データベースの呼出に失敗しました。"_s)) << p.join(u'|').toStdString();
    // The message names the table that could not be read.
    EXPECT_TRUE(p[p.size() - 2].contains(u"沿線マスタ"_s)) << p[p.size() - 2].toStdString();
    EXPECT_EQ(p.last(), u"データベースを呼出前の状態に戻しました。"_s);
    EXPECT_EQ(liveAtFailureBox, u"after save"_s);
    ldb::Engine::instance().closeResting();
    EXPECT_EQ(markOf(live()), u"after save"_s);
    // The mail database is the one replaced (the swap marks its header).
    QFile mail(liveMail());
    mail.open(QIODevice::ReadOnly);
    // The first 100 bytes are SQLite's file header, which a swap may change; everything behind it
    // has to be the same.
    EXPECT_EQ(mail.readAll().mid(100), mailBefore.mid(100));
    EXPECT_TRUE(kept().isEmpty());
    EXPECT_EQ(QDir(AppEnv::appPath(u"db"_s)).entryList({u"*.tmp*"_s, u"*.swap*"_s}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_FALSE(log.contains(u"呼出"_s));
    EXPECT_EQ(delivery, (QStringList{u"pause"_s, u"run"_s}));
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(RestoreTest, MissingMailCompanionAnsweredYesReplacesOnlyTheMainDatabase) {
    QFile::remove(saved + u"/160101-Q5TavMailDB.mdb"_s);
    // The first answer accepts the opening question; the second agrees to go on without the mail
    // file.
    answers = {MsgBox::vbOK, MsgBox::vbYes};
    QFile mail(liveMail());
    mail.open(QIODevice::ReadOnly);
    const QByteArray mailBefore = mail.readAll();
    mail.close();
    restore(saved + u"/160101-Q5TavDB.mdb"_s);
    EXPECT_TRUE(prompts().join(u'|').contains(u"メールデータが見つかりません"_s));
    EXPECT_EQ(markOf(live()), u"live"_s);
    mail.open(QIODevice::ReadOnly);
    EXPECT_EQ(mail.readAll(), mailBefore);
    // Both files are put aside even though only the main one is replaced.
    EXPECT_EQ(kept().size(), 2);
}

TEST_F(RestoreTest, FileHeldElsewhereOrNamedWithoutTheMainNameFallsBackUnchanged) {
    // Both files are good databases, so it is not their contents that stop the restore: one meets
    // a lock, the other has a name in which the main name is not found in its exact case.
    struct Case {
        const char* what;
        QString chosen;
        bool hold;
    } cases[] = {
        {"held", saved + u"/160101-Q5TavDB.mdb"_s, true},
        {"lower-case name", saved + u"/160101-q5tavdb.mdb"_s, false},
    };
    QFile::copy(saved + u"/160101-Q5TavDB.mdb"_s, saved + u"/160101-q5tavdb.mdb"_s);
    const int wait = ldb::Engine::instance().busyTimeout();
    // The wait for a lock is cut short so that the held case gives up soon. The engine is shared
    // by the whole process, so the old value is put back at the end.
    ldb::Engine::instance().setBusyTimeout(100);
    for (const Case& c : cases) {
        boxes.clear();
        delivery.clear();
        // Another process holds the database's lock file meanwhile.
        QProcess other;
        if (c.hold) {
            // The lock file has the database's name with the last four characters, .mdb, replaced
            // by .ldb.
            const QString lockFile = live().left(live().size() - 4) + u".ldb"_s;
            other.start(u"flock"_s, {u"-s"_s, lockFile, u"-c"_s, u"echo held; sleep 30"_s});
            ASSERT_TRUE(other.waitForReadyRead(5000)) << c.what;
        }
        restore(c.chosen);
        if (c.hold) {
            other.kill();
            other.waitForFinished();
        }
        const QStringList p = prompts();
        ASSERT_GE(p.size(), 2) << c.what;
        // Unlike a refused file, these two are reported as a failed restore, followed by the
        // message that the former state is back.
        EXPECT_TRUE(p[p.size() - 2].startsWith(u"データベースの呼出に失敗しました。"_s)) << c.what;
        EXPECT_EQ(p.last(), u"データベースを呼出前の状態に戻しました。"_s) << c.what;
        EXPECT_EQ(markOf(live()), u"after save"_s) << c.what;
        EXPECT_TRUE(kept().isEmpty()) << c.what;
        EXPECT_TRUE(w->isEnabled()) << c.what;
    }
    ldb::Engine::instance().setBusyTimeout(wait);
}

TEST_F(DatabaseToolsTest, CompactionKeepsThePreviousDatabaseAndSurvivesAFailedLastRename) {
    mShellKt::CloseObjects(db);
    click(u"pbCompact");
    const QString backup = AppEnv::appPath(u"db\\backup_Q5TavDB.mdb"_s);
    // The database as it was before the compaction stays under the backup name, while the
    // compacted one takes the live name.
    EXPECT_EQ(markOf(backup), u"live"_s);
    EXPECT_EQ(markOf(live()), u"live"_s);
    EXPECT_EQ(delivery, (QStringList{u"pause"_s, u"run"_s}));
    EXPECT_TRUE(log.contains(u"最適化"_s));
    EXPECT_TRUE(prompts().last().startsWith(u"データベースを最適化します。"_s)) << prompts().last().toStdString();

    delivery.clear();
    boxes.clear();
    // Only the rename of the compacted file fails; the others are really done. The live name is
    // then empty for a moment, and the compaction has to bring the previous database back.
    fDBDel::setCompactRename([](const QString& from, const QString& to) {
        return from.contains(u"compct_"_s) ? false : QFile::rename(from, to);
    });
    click(u"pbCompact");
    EXPECT_NO_THROW(ldb::Engine::instance().checkDatabase(live()));
    EXPECT_EQ(markOf(live()), u"live"_s);
    // The compacted file that found no place is deleted and not left in the folder.
    EXPECT_FALSE(QFile::exists(AppEnv::appPath(u"db\\compct_Q5TavDB.mdb"_s)));
    EXPECT_EQ(prompts().last(), u"最適化に失敗しました。"_s);
    EXPECT_EQ(delivery, (QStringList{u"pause"_s, u"run"_s}));
    EXPECT_TRUE(w->isEnabled());
}

// A compaction that finds the disk full names it and that the database is as it was.
TEST_F(DatabaseToolsTest, CompactionOnAFullDiskSaysSoAndKeepsTheDatabase) {
    if (!SmallDisk::inside()) {
        // The name handed over has to be this test's own, as the inner run is picked by it.
        SmallDisk::runInside("DatabaseToolsTest.CompactionOnAFullDiskSaysSoAndKeepsTheDatabase");
        return;
    }
    mShellKt::CloseObjects(db);
    // The window's connection and the engine's are closed before the disk is cut down, so that the
    // compaction starts from a database at rest.
    w->DataClose();
    ldb::Engine::instance().closeResting();
    ASSERT_TRUE(SmallDisk::shrink(AppEnv::appPath(u"db"_s), 64 << 10));
    click(u"pbCompact");
    EXPECT_EQ(prompts().last(), u"最適化に失敗しました。\r\nディスクの空き容量が不足しています。（"_s +
                                    QFileInfo(live()).absolutePath() + u"）現在のデータベースは変更していません。"_s);
    EXPECT_EQ(boxes.last().buttons & 0xF0, MsgBox::vbCritical);
    EXPECT_EQ(markOf(live()), u"live"_s);
    // No backup is left either, as the live database never gave up its place.
    EXPECT_FALSE(QFile::exists(AppEnv::appPath(u"db\\backup_Q5TavDB.mdb"_s)));
    EXPECT_EQ(QDir(AppEnv::appPath(u"db"_s)).entryList({u"*.tmp*"_s, u"*.swap*"_s}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_EQ(delivery, (QStringList{u"pause"_s, u"run"_s}));
}

TEST_F(DatabaseToolsTest, CompactionLeavesNoOperationLogRecordWhileLoggingIsOff) {
    mShellKt::CloseObjects(db);
    mLogData::LoggingOn = false;
    click(u"pbCompact");
    // The question is still the last box, so the empty log is not due to a compaction that failed.
    EXPECT_TRUE(prompts().last().startsWith(u"データベースを最適化します。"_s)) << prompts().last().toStdString();
    EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();
}

TEST_F(DatabaseToolsTest, CompactionRefusedWhileAnotherProcessHoldsTheFile) {
    mShellKt::CloseObjects(db);
    w->DataClose();
    const int wait = ldb::Engine::instance().busyTimeout();
    ldb::Engine::instance().setBusyTimeout(100);
    {
        // The lock lives as long as this block, so it covers the click and is gone before the
        // database is read below.
        ldb::ExclusiveFileLock other(live());
        click(u"pbCompact");
    }
    // The lists cannot be read while the other process holds the file either.
    const QStringList p = prompts();
    ASSERT_GE(p.size(), 2);
    // First the compaction reports its failure, then the window reports the lists, which it tries
    // to read while the lock is still held.
    EXPECT_EQ(p[p.size() - 2], u"最適化に失敗しました。"_s);
    EXPECT_TRUE(p.last().startsWith(u"ErrNo："_s)) << p.last().toStdString();
    ldb::Engine::instance().setBusyTimeout(wait);
    EXPECT_FALSE(QFile::exists(AppEnv::appPath(u"db\\backup_Q5TavDB.mdb"_s)));
    EXPECT_EQ(markOf(live()), u"live"_s);
}

// A compaction whose database cannot be opened again afterwards says so in the window's
// error box and leaves no stale rows in the lists.
TEST_F(DatabaseToolsTest, ReconnectThatFailsAfterACompactionIsShownAndEmptiesTheLists) {
    // With one property the list has a row that could wrongly stay after the failed opening.
    db.execute(u"INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, 物件名) VALUES (7, 0, 0, 'ハイツ青葉')"_s);
    mShellKt::CloseObjects(db);
    auto* list = ctl<FlexGrid>(u"VSFlexGrid1"_s);
    w->SelectTab(1);
    ASSERT_EQ(list->Rows(), 2);
    w->SelectTab(4);
    // The compacted file that takes the live name cannot be read.
    fDBDel::setCompactRename([](const QString& from, const QString& to) {
        if (!from.contains(u"compct_"_s))
            return QFile::rename(from, to);
        QFile::remove(from);
        QFile f(to);
        return f.open(QIODevice::WriteOnly) && f.write(QByteArray(8192, 'x')) == 8192;
    });
    click(u"pbCompact");
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().title, u"エラー情報"_s);
    EXPECT_TRUE(boxes.last().prompt.startsWith(u"ErrNo："_s)) << boxes.last().prompt.toStdString();
    // One row is the headings alone: the property read before the compaction is gone.
    EXPECT_EQ(list->Rows(), 1);
    EXPECT_EQ(delivery, (QStringList{u"pause"_s, u"run"_s}));
    EXPECT_TRUE(w->isEnabled());
    // The database as it was before the compaction, for the fixture's end.
    w->DataClose();
    ldb::Engine::instance().closeResting();
    // QFile::copy does not overwrite, so the unreadable file has to be removed before the backup
    // is copied to its name.
    QFile::remove(live());
    ASSERT_TRUE(QFile::copy(AppEnv::appPath(u"db\\backup_Q5TavDB.mdb"_s), live()));
}

// Property 1 is handled and property 2 lies in T_不要物件, while the sent lists name 1 to 4. Rows 3
// and 4 are the orphans; 2 has to stay, as its property still exists.
class PurgeTest : public DatabaseToolsTest {
protected:
    void SetUp() override {
        DatabaseToolsTest::SetUp();
        rights.sets = 1;
        // Copies the sent table while it is still empty, which gives the second data set the same
        // columns.
        db.execute(u"SELECT * INTO 送信済みリスト1 FROM 送信済みリスト"_s);
        db.execute(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類) VALUES (1, 0, 0)"_s);
        db.execute(u"INSERT INTO T_不要物件 (物件番号, 種別, 物件分類) VALUES (2, 0, 1)"_s);
        for (const QString& t : {u"送信済みリスト"_s, u"送信済みリスト1"_s})
            for (int no : {1, 2, 3, 4})
                db.execute(u"INSERT INTO "_s + t + u" (顧客番号, 物件番号) VALUES (7, ?)"_s, {no});
    }
    // Sorted by number, so the result does not depend on the order in which the rows are stored.
    QStringList rows(const QString& table) {
        return queryRows(db, u"SELECT 物件番号 FROM "_s + table + u" ORDER BY 物件番号"_s);
    }
};

TEST_F(PurgeTest, OrphanedRowsGoFromEveryDataSet) {
    click(u"pbMailBukkenDelete");
    EXPECT_EQ(rows(u"送信済みリスト"_s), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(rows(u"送信済みリスト1"_s), (QStringList{u"1"_s, u"2"_s}));
    // One log entry stands for the whole purge, not one for each data set.
    EXPECT_EQ(log, QStringList{u"一括削除"_s});
    EXPECT_TRUE(w->isEnabled());
}

// The data sets are the sent tables the database holds now: one added on another PC after
// the start is purged too, and a data set without its sent table is no failure.
TEST_F(PurgeTest, TheSetsAreTheSentTablesTheDatabaseHolds) {
    // In the first case two sets are reported but 送信済みリスト2 does not exist, and this must not be an
    // error. In the second only one is reported, yet the table is there and has to be purged.
    const struct {
        int setsAtStart;
        bool secondTable;
    } cases[] = {{2, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setsAtStart);
        rights.sets = c.setsAtStart;
        if (c.secondTable) {
            // The first pass has already purged the source, so the new table starts with 1 and 2.
            // Row 9 is the orphan added to it, and 1 and 2 are left again.
            db.execute(u"SELECT * INTO 送信済みリスト2 FROM 送信済みリスト"_s);
            db.execute(u"INSERT INTO 送信済みリスト2 (顧客番号, 物件番号) VALUES (7, 9)"_s);
        }
        log.clear();
        click(u"pbMailBukkenDelete");
        EXPECT_EQ(rows(u"送信済みリスト1"_s), (QStringList{u"1"_s, u"2"_s}));
        if (c.secondTable)
            EXPECT_EQ(rows(u"送信済みリスト2"_s), (QStringList{u"1"_s, u"2"_s}));
        EXPECT_EQ(log, QStringList{u"一括削除"_s});
    }
}

TEST_F(PurgeTest, ProgressShowsItsCancelButton) {
    bool cancelShown = false;
    // With an interval of 0 the timer fires whenever events are handled. It thus looks at the
    // progress box while the purge is still running inside the click.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // isLoaded is asked first, so instance() is called only while there is a progress box.
        // Once the button has been seen, the flag stays set.
        if (dProgressBox::isLoaded())
            if (auto* b = dProgressBox::instance().findChild<QPushButton*>(u"pbCancel"_s))
                cancelShown = cancelShown || b->isVisible();
    });
    watch.start(0);
    click(u"pbMailBukkenDelete");
    EXPECT_TRUE(cancelShown);
    EXPECT_EQ(log, QStringList{u"一括削除"_s});
}

TEST_F(PurgeTest, AnErrorInOneSetLeavesEverySetAsItWas) {
    db.execute(u"DROP TABLE 送信済みリスト1"_s);
    // The second table is made again without 物件番号, so the purge fails there. All four rows of the
    // first table must remain, which shows that the sets are purged as one unit.
    db.execute(u"SELECT 顧客番号 INTO 送信済みリスト1 FROM 送信済みリスト"_s);
    click(u"pbMailBukkenDelete");
    EXPECT_EQ(rows(u"送信済みリスト"_s).size(), 4);
    EXPECT_EQ(prompts().last().left(6), u"ErrNo："_s);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(PurgeTest, RefusalsLeaveTheTablesAndTheWindowUsable) {
    rights.allowed = false;
    click(u"pbMailBukkenDelete");
    rights.allowed = true;
    // The right is given back, so this second click gets as far as the question and is stopped by
    // the cancel alone.
    answers = {MsgBox::vbCancel};
    click(u"pbMailBukkenDelete");
    EXPECT_EQ(rows(u"送信済みリスト"_s).size(), 4);
    // The boxes of both clicks are in one list; the first is the refusal for the missing right.
    EXPECT_EQ(prompts().first(), u"削除する権限がありません。"_s);
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(DatabaseToolsTest, DescriptionsAreRedFromTheirFirstBlankLine) {
    // allRed says whether the very first character is red. firstRed gives the words at which red
    // must have begun.
    struct Case {
        const char16_t* button;
        QString firstRed;  // empty: nothing red
        bool allRed;
    } cases[] = {
        {u"pbCompact", QString(), false},
        {u"pbTouDel", u"　作成した棟データ"_s, true},
        {u"pbMailBukkenDelete", u"※一度、削除した送信済み履歴"_s, false},
    };
    auto* box = ctl<QTextEdit>(u"rtfDB"_s);
    for (const Case& c : cases) {
        w->ShowDescription(QString::fromUtf16(c.button));
        const QString text = box->toPlainText();
        ASSERT_FALSE(text.isEmpty());
        QTextCursor at(box->document());
        // A text cursor reports the format of the character before it, so position 1 describes the
        // first character. For the same reason 1 is added to the place found below.
        at.setPosition(1);
        const bool firstRed = at.charFormat().foreground().color() == QColor(255, 0, 0);
        EXPECT_EQ(firstRed, c.allRed) << QString::fromUtf16(c.button).toStdString();
        if (!c.firstRed.isEmpty()) {
            at.setPosition(int(text.indexOf(c.firstRed)) + 1);
            EXPECT_EQ(at.charFormat().foreground().color(), QColor(255, 0, 0));
        }
    }
    // An empty button name empties the box, which is what happens when the pointer leaves the
    // buttons.
    w->ShowDescription(QString());
    EXPECT_TRUE(box->toPlainText().isEmpty());
}

// The pointer over a tools button shows its text; moving on over the tab control (its
// tabs or the page around the buttons) empties the box again.
TEST_F(DatabaseToolsTest, MovingOverTheTabControlEmptiesTheDescription) {
    w->show();
    auto* box = ctl<QTextEdit>(u"rtfDB"_s);
    auto* tabs = ctl<QTabWidget>(u"SSActiveTabs1"_s);
    auto* page = ctl<QWidget>(u"SSActiveTabPanel3"_s);
    auto* button = ctl<QPushButton>(u"pbRestore"_s);
    QWidget* surfaces[] = {page, tabs->tabBar()};
    for (QWidget* surface : surfaces) {
        // The events are sent straight to the widgets, so the real pointer plays no part. The box
        // is filled afresh for each surface, otherwise the second would start out empty.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
        ASSERT_FALSE(box->toPlainText().isEmpty());
        QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), surface->mapToGlobal(QPointF(4, 4)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(surface, &move);
        EXPECT_TRUE(box->toPlainText().isEmpty()) << surface->objectName().toStdString();
    }
}

} // namespace

// Runs only as a worker of the backup test: writes rows one transaction at a time for
// about two seconds from the start signal.
TEST(BackupWriterWorker, Writes) {
    const QString out = qEnvironmentVariable(kWriterVariable.toUtf8().constData());
    // In an ordinary run the variable is not set and the worker is skipped.
    if (out.isEmpty())
        GTEST_SKIP();
    ldb::Database db;
    // The database is opened before the wait, so the two seconds are spent on writing alone.
    mShellKt::OpenMainDatabase(db);
    ProcessRace::waitForStart(out);
    QElapsedTimer t;
    t.start();
    int i = 0;
    while (t.elapsed() < 2000) {
        // Each row has a transaction of its own, which gives the backup many short gaps between
        // commits instead of one long lock.
        ldb::Transaction tx(db);
        // A braced list is evaluated from left to right, so both numbers are the raised i: the
        // first row gets 1 and 1. The 2000 characters make the file grow noticeably with each row.
        db.execute(u"INSERT INTO 送信済みリスト (顧客番号, 物件番号, 特色) VALUES (?, ?, ?)"_s, {++i, i, QString(2000, u'x')});
        tx.commit();
    }
    // The handle is closed before the count is written, so the parent sees the result only after
    // the worker has let go of the database.
    mShellKt::CloseObjects(db);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::number(i));
}
