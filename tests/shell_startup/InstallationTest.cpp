/*
 * Runs the program's start against a temporary data folder and judges it by the files it leaves,
 * its return values and the message boxes, gathered in titles and prompts. Tests enter at one of
 * three depths: Installation::Run() for the databases, fOpening's Startup() and CheckFolders() for
 * the opening checks, and KtMain::Main() for a whole start with its exit code. Many call Run()
 * first to get a complete installation, then damage or change one thing and start again. Where
 * several starts share a test, titles and prompts are cleared in between so that each box belongs
 * to one start.
 */
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTimer>
#include <optional>
#include <sys/stat.h>

#include "StartupFixture.h"
#include "core_os/FakeLauncher.h"
#include "shell/startup/mVersionFixHelper.h"
#include "shell/startup/KtMain.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/log/mLogData.h"
#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "support/OrdinaryUser.h"
#include "support/QueryRows.h"
#include <functional>

namespace {

// Adds nothing to the fixture; the name groups the tests.
class InstallationTest : public StartupFixture {};

TEST_F(InstallationTest, FreshFolderReachesTheEndOfTheOpeningChecks) {
    ASSERT_TRUE(Installation::Run());
    EXPECT_EQ(fOpening::instance().Startup(), 0) << titles.join(u'|').toStdString() << prompts.join(u'|').toStdString();
    fOpening::Closed();

    // Settings files from share/, the first start marked as done.
    EXPECT_EQ(IniFile::readInt(native("system\\SysCfg.ini"), u"Option", u"Startup", 0), 1);
    EXPECT_EQ(IniFile::readString(native("system\\SysDat.ini"), u"System", u"Logging"), QStringLiteral("1"));
    EXPECT_TRUE(QFile::exists(native("system\\dbconfig.ini")));
    // This settings file is kept per user: the login name is part of the file name.
    const QString userEnv = native(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysEnv.ini"));
    EXPECT_EQ(IniFile::readString(userEnv, u"INFORMATION", u"Version"), QStringLiteral("V6"));
    // Databases, the work database and the daily copies.
    for (const QString& f : {QStringLiteral("db\\Q5TavDB.mdb"), QStringLiteral("db\\Q5TavMailDB.mdb"),
                             QStringLiteral("db\\") + WindowsUserName() + QStringLiteral("_work.mdb")})
        EXPECT_TRUE(QFile::exists(native(f))) << f.toStdString();
    // Image and data folders.
    for (const char* f : {"Jpeg\\0", "Jpeg\\a", "Html\\1", "Html\\kaiin\\27", "plan\\11", "Html\\mail\\syousai", "Draw",
                          "Reins", "Output", "Placement\\pdf", "Html\\g\\8", "Jpeg\\g\\4", "system\\schedul", "system\\find",
                          "Temp", "Icon", "log"})
        EXPECT_TRUE(QDir(native(QString::fromLatin1(f))).exists()) << f;
    // No folder box on the first start.
    EXPECT_FALSE(titles.contains(QStringLiteral("フォルダ検索")));
}

TEST_F(InstallationTest, NewMainDatabaseCountsAsFixedAndRunningAgainChangesNothing) {
    ASSERT_TRUE(Installation::Run());
    // A mark for the second run: settings laid down afresh would lose the 5, and a missing key
    // would read as the default 0.
    IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"BackUpCount", QStringLiteral("5"));
    ASSERT_TRUE(Installation::Run());
    EXPECT_EQ(IniFile::readInt(native("system\\SysCfg.ini"), u"Option", u"BackUpCount", 0), 5);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (const QString& t : mVersionFixHelper::markerTables())
        EXPECT_TRUE(db.tableExists(t)) << t.toStdString();
    db.close();
}

TEST_F(InstallationTest, ReCreatedFoldersAreListedAfterTheFirstStart) {
    ASSERT_TRUE(Installation::Run());
    fOpening& w = fOpening::instance();
    // This pass makes whatever is missing and its result is not looked at. The next one must then
    // find nothing to do, so the list further down can only come from the two folders removed in
    // between.
    w.CheckFolders(0, 0);
    EXPECT_TRUE(w.CheckFolders(0, 1).isEmpty());
    QDir(native("Jpeg\\5")).removeRecursively();
    QDir(native("Output")).removeRecursively();
    const QStringList made = w.CheckFolders(0, 1);
    // The comparison depends on order, Jpeg before Output, and each entry is a full path ending in
    // a backslash.
    EXPECT_EQ(made, (QStringList{AppFolder() + QStringLiteral("Jpeg\\5\\"), AppFolder() + QStringLiteral("Output\\")}));
    // One box for both folders, and none from the two earlier passes.
    ASSERT_EQ(titles.count(QStringLiteral("フォルダ検索")), 1);
    EXPECT_TRUE(prompts.last().startsWith(QStringLiteral("以下のサブフォルダを作成しました。")));
}

TEST_F(InstallationTest, TheFolderBoxOfALaterStartShowsTheNormalPointer) {
    ASSERT_TRUE(Installation::Run());
    ASSERT_EQ(fOpening::instance().Startup(), 0);
    fOpening::Closed();
    QDir(native("Output")).removeRecursively();
    // Starts as true, so only a box that really appeared with no override cursor set can turn it
    // to false.
    bool waitPointer = true;
    // This handler looks at the cursor while the box is up, which cannot be seen once Startup()
    // has returned. It has to fill titles itself for the check below.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        titles << r.title;
        if (r.title == u"フォルダ検索")
            waitPointer = QApplication::overrideCursor() != nullptr;
        return MsgBox::vbOK;
    });
    ASSERT_EQ(fOpening::instance().Startup(), 0);
    ASSERT_TRUE(titles.contains(QStringLiteral("フォルダ検索")));
    EXPECT_FALSE(waitPointer);
    // The start must also take back its own wait pointer by the time it ends.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(InstallationTest, DiagnosticSwitchShowsTheUpdateArgumentsAndEnds) {
    // The switch is tried alone in mixed case, then in lower case between two other arguments:
    // neither position nor letter case matters.
    for (const QStringList& args : {QStringList{QStringLiteral("-UpCmd9386")},
                                    QStringList{QStringLiteral("x"), QStringLiteral("-upcmd9386"), QStringLiteral("y")}}) {
        prompts.clear();
        const KtMain::StartResult r = KtMain::Main(args);
        EXPECT_FALSE(r.run);
        EXPECT_EQ(r.exitCode, 0);
        ASSERT_EQ(prompts.size(), 1);
        EXPECT_TRUE(prompts[0].contains(QStringLiteral(" /cm:-c")));
    }
    // Nothing of the installation happened.
    EXPECT_FALSE(QFile::exists(native("db\\Q5TavDB.mdb")));
    // One digit short of the switch, so a mere prefix must not be accepted.
    EXPECT_FALSE(KtMain::isDiagnosticSwitch(QStringLiteral("-upcmd938")));
    // Each blank separates, so two in a row give an empty argument between a and b.
    EXPECT_EQ(KtMain::splitCommandLine(QStringLiteral("a  b")), (QStringList{"a", "", "b"}));
}

TEST_F(InstallationTest, AStartThatHandsOverToTheUpdateProgramEndsThere) {
    // The update program installed beside the program, and a user whose switch is new.
    const QString updater = QCoreApplication::applicationDirPath() + QStringLiteral("/Autoup");
    // This is the folder of the test program itself, not the temporary one. A file already there
    // stops the test before it is overwritten and later removed.
    ASSERT_FALSE(QFile::exists(updater));
    {
        QFile f(updater);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    // The execute bit makes the file a program that can be started, as an installed one is.
    QFile::setPermissions(updater, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A scope guard: the deleter runs only for a pointer that is not null, hence the dummy value
    // 1, which is never dereferenced. The file is removed even when an ASSERT leaves the test
    // early.
    const std::unique_ptr<void, std::function<void(void*)>> removeUpdater(reinterpret_cast<void*>(1),
                                                                          [&](void*) { QFile::remove(updater); });
    FakeLauncher launcher;
    // A start that went on would stop at the first-user dialog: close what opens.
    QTimer closer;
    // The timer also fires inside the event loop of a modal dialog, so a start that wrongly went
    // on fails at the expectations below and does not hang.
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(50);

    const KtMain::StartResult r = KtMain::Main({});
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(QFileInfo(launcher.started[0].program).fileName(), QStringLiteral("Autoup"));
    EXPECT_FALSE(r.run);
    // Handing over is a normal end, so the exit code is 0, unlike the start that fails on its
    // database in the next test.
    EXPECT_EQ(r.exitCode, 0);
    // Nothing of the start after the hand-over happened.
    EXPECT_FALSE(QFile::exists(native("db\\Q5TavDB.mdb")));
    EXPECT_TRUE(titles.isEmpty()) << titles.join(u'|').toStdString();
}

TEST_F(InstallationTest, UnusableMainDatabaseEndsTheStartWithTheReason) {
    // A folder where the main database should be cannot be opened.
    QDir().mkpath(native("db\\Q5TavDB.mdb"));
    const KtMain::StartResult r = KtMain::Main({QStringLiteral("x")});
    EXPECT_FALSE(r.run);
    EXPECT_NE(r.exitCode, 0);
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("エラー情報"));
    EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("ErrNo：")));
}

// A main database that is missing or empty (0 bytes) while copies or the mail database
// are about: what was found is listed (a copy that cannot be used with the reason), a
// usable copy is offered back, and a new, empty database is made only when the office
// answers Yes to making one; No ends the start with no new database.
TEST_F(InstallationTest, DataFoundBesideAMissingOrEmptyMainDatabaseIsNeverReplacedUnasked) {
    ASSERT_TRUE(Installation::Run());
    // Files are about to be copied, emptied and removed directly, so the engine must not keep
    // handles on them; the same call is repeated after each direct change of content.
    ldb::Engine::instance().closeResting();
    const QString main = native("db\\Q5TavDB.mdb");
    const QString good = native("good.mdb");
    ASSERT_TRUE(QFile::copy(main, good));
    {
        ldb::Database d = ldb::Engine::instance().defaultWorkspace().openDatabase(
            good, false, false, QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
        // 777 marks the good copy: a main database that later shows this number was put back from
        // it, and any other value means it was newly made.
        d.execute(QStringLiteral("UPDATE 共通定義マスタ SET 物件番号=777"));
        d.close();
    }
    ldb::Engine::instance().closeResting();
    const QString compaction = native("db\\backup_Q5TavDB.mdb");
    const QString daily = native("db\\backup\\20200101Q5TavDB.mdb");
    // Opening with Truncate leaves 0 bytes, and creates the file if it is not there.
    const auto emptyMain = [&] {
        QFile f(main);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    };
    // Copies the good database, then changes the copy's password to another one, so the file is
    // sound but does not open with the current password.
    const auto otherPassword = [&] {
        ASSERT_TRUE(QFile::copy(good, compaction));
        ldb::Engine::instance().setPassword(compaction, mShellKt::DbPassword(QStringLiteral("MainDbPassword")), QStringLiteral("before"));
    };
    const QString makeNew = QStringLiteral("新しい空のデータベースを作成して起動しますか？");
    // One row is one start: setUp makes the situation, answer is the reply to the box, and the
    // next three strings must appear in the prompt, firstLine at its very beginning. started is
    // the expected result of Run().
    struct Case {
        const char* what;
        std::function<void()> setUp;
        int answer;
        QString firstLine, shows, asks;
        bool started;
        QString mainAfter;  // "(missing)", "new" or "put back"
    } cases[] = {
        {"copy under an earlier password", [&] { otherPassword(); QFile::remove(main); }, MsgBox::vbNo,
         QStringLiteral("データベースが見つかりません。"), QStringLiteral("このデータベースは現在のパスワードで開けません。"), makeNew,
         false, QStringLiteral("(missing)")},
        {"the same, a new one chosen", [&] { otherPassword(); QFile::remove(main); }, MsgBox::vbYes,
         QStringLiteral("データベースが見つかりません。"), QDir::cleanPath(compaction), makeNew, true, QStringLiteral("new")},
        {"empty file, a good daily backup", [&] {
             QDir().mkpath(native("db\\backup"));
             ASSERT_TRUE(QFile::copy(good, daily));
             emptyMain();
         }, MsgBox::vbYes, QStringLiteral("データベースが空（0バイト）になっています。"), QDir::cleanPath(daily),
         QStringLiteral("元に戻して起動しますか？"), true, QStringLiteral("put back")},
        {"missing, only the mail database", [&] { QFile::remove(main); }, MsgBox::vbNo,
         QStringLiteral("データベースが見つかりません。"), QStringLiteral("・メールデータベース"), makeNew, false, QStringLiteral("(missing)")},
        {"empty, only the mail database, a new one chosen", emptyMain, MsgBox::vbYes,
         QStringLiteral("データベースが空（0バイト）になっています。"), QStringLiteral("・メールデータベース"), makeNew, true, QStringLiteral("new")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies left by the previous case would be found and offered in this one, and
        // QFile::copy() refuses to overwrite an existing file, so setUp would fail.
        QFile::remove(compaction);
        QDir(native("db\\backup")).removeRecursively();
        c.setUp();
        titles.clear();
        prompts.clear();
        // Set before Run(), because the box is answered while Run() is still going.
        answer = c.answer;
        EXPECT_EQ(Installation::Run(), c.started);
        ldb::Engine::instance().closeResting();
        // The whole list is compared, so a second box of any kind fails the case as well.
        ASSERT_EQ(titles, QStringList{QStringLiteral("データベースチェック")}) << prompts.join(u'|').toStdString();
        EXPECT_TRUE(prompts[0].startsWith(c.firstLine)) << prompts[0].toStdString();
        EXPECT_TRUE(prompts[0].contains(c.shows)) << prompts[0].toStdString();
        EXPECT_TRUE(prompts[0].contains(c.asks)) << prompts[0].toStdString();
        if (c.mainAfter == u"(missing)") {
            EXPECT_FALSE(QFileInfo::exists(main));
            // After a No there is no main database to open. The good one is copied back so that
            // the next case starts from an existing file, as it does after a case that started.
            ASSERT_TRUE(QFile::copy(good, main));
            continue;
        }
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // value(0) gives an empty string when the table has no row, which then counts as not 777.
        const QString number = queryRows(db, QStringLiteral("SELECT 物件番号 FROM 共通定義マスタ")).value(0);
        // Two yes/no answers must agree: after "put back" the number is 777 and both are true;
        // after "new" it is something else and both are false.
        EXPECT_EQ(number == u"777", c.mainAfter == u"put back") << number.toStdString();
        // A whole database either way: password, marker tables, seed rows.
        for (const QString& t : mVersionFixHelper::markerTables())
            EXPECT_TRUE(db.tableExists(t)) << t.toStdString();
        mShellKt::CloseObjects(db);
    }
}

// The data folder, its sub-folders and files made unwritable for this process: the
// write bits are taken away and, for root (whom they do not stop), the process acts as
// an ordinary user while the object lives.
class UnwritableTree {
public:
    // All paths are collected before any mode changes. Folders get 0555, which keeps them readable
    // and searchable, so the files below can still be reached; files get 0444.
    explicit UnwritableTree(const QString& root) {
        m_paths << root;
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            m_paths << it.next();
        for (const QString& p : m_paths)
            ::chmod(QFile::encodeName(p).constData(), QFileInfo(p).isDir() ? 0555 : 0444);
        // Last, because the ordinary user may not change the modes of files that belong to root.
        m_user.emplace();
    }
    ~UnwritableTree() {
        // The reverse order of the constructor: the process first takes its own identity back, and
        // only then can it restore the write bits.
        m_user.reset();
        for (const QString& p : m_paths)
            ::chmod(QFile::encodeName(p).constData(), QFileInfo(p).isDir() ? 0755 : 0644);
    }

private:
    QStringList m_paths;
    // Optional, so that the change of user starts and ends at a chosen point inside the
    // constructor and destructor and not with the object's members.
    std::optional<OrdinaryUser> m_user;
};

TEST_F(InstallationTest, DataFolderThatCannotBeWrittenEndsTheStartWithOneMessage) {
    // The order matters, as both passes use the same folder: the empty one comes first, and its
    // refused start must leave nothing behind for the second, which then installs.
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "an installation in use" : "an empty folder");
        if (installed) {
            ASSERT_TRUE(Installation::Run());
            mLogData::WriteProc(true, QStringLiteral("LogIn "));  // this month's operation log exists
        }
        titles.clear();
        prompts.clear();
        KtMain::StartResult r;
        {
            // The block ends before the checks, so the folder is writable again for the
            // installation in the next pass and for clearing up. r is declared outside to outlive
            // it.
            UnwritableTree readOnly(app.folder());
            r = KtMain::Main({QStringLiteral("x")});
        }
        EXPECT_FALSE(r.run);
        ASSERT_EQ(titles, QStringList{QStringLiteral("エラー情報")}) << prompts.join(u'|').toStdString();
        // The reason comes first in the box and the folder follows on the second line, so the user
        // sees which one is meant.
        EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("データフォルダに書き込めません。\n") + QDir::cleanPath(app.folder())))
            << prompts[0].toStdString();
    }
}

TEST_F(InstallationTest, SettingsValueThatDoesNotFitIsNamedAndEndsTheStart) {
    ASSERT_TRUE(Installation::Run());
    // 70000 is a well-formed number, but beyond 16 bits, where 65535 is the largest even without a
    // sign.
    ASSERT_TRUE(IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"StartUp", QStringLiteral("70000")));
    // Startup() reports the bad value itself and returns -1; no exception reaches the caller.
    EXPECT_EQ(fOpening::instance().Startup(), -1);
    ASSERT_EQ(prompts.size(), 1);
    EXPECT_EQ(titles[0], QStringLiteral("エラー情報"));
    // The box must name both the key and the file, so that the entry can be found and corrected by
    // hand.
    EXPECT_TRUE(prompts[0].contains(QStringLiteral("キー：StartUp"))) << prompts[0].toStdString();
    EXPECT_TRUE(prompts[0].contains(QStringLiteral("SysCfg.ini"))) << prompts[0].toStdString();
}

} // namespace
