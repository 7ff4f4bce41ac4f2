/*
 * Damages the main database on disk and checks how the start-up deals with it: it asks, repairs,
 * refuses or gives up. The fixture builds a healthy file with 3000 rows, overwrites part of its
 * middle and remembers the damaged bytes. The tests then run the installation step, the opening
 * window's start or the repair alone, and compare the titles and prompts of the message boxes with
 * the expected ones. Kept copies must equal the damaged bytes exactly, while the repaired file is
 * opened and queried.
 */
#include <QDir>
#include <QStatusBar>
#include <sqlite3.h>

#include "ChildProcess.h"
#include "StartupFixture.h"
#include "core/log/cLogger2.h"
#include "core/os/ProcessFiles.h"
#include "support/FileEvents.h"
#include "shell/startup/mVersionFixHelper.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/db/TableDef.h"
#include "platform/db/Workspace.h"
#include "platform/text/TextCodec.h"

namespace {

class RepairTest : public StartupFixture {
protected:
    // The installation has to succeed first, because it creates the database that is filled and
    // damaged below.
    void SetUp() override {
        StartupFixture::SetUp();
        ASSERT_TRUE(Installation::Run());
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::FieldDef id{QStringLiteral("ID"), ldb::FieldType::Long};
        ldb::FieldDef text{QStringLiteral("Memo"), ldb::FieldType::Text, 200};
        db.createTable(ldb::TableDef{QStringLiteral("Notes"), {id, text}, {}});
        // 150 characters take at least 300 bytes in any encoding SQLite stores, so 3000 rows fill
        // more than 200 blocks of 4096 bytes. That bulk puts the middle of the file among the rows
        // of Notes.
        const QString filler(150, u'あ');
        ldb::Workspace& ws = ldb::Engine::instance().defaultWorkspace();
        // One transaction around all inserts; otherwise each of the 3000 rows would be committed
        // to disk separately.
        ws.beginTrans();
        for (int i = 0; i < 3000; ++i)
            db.execute(QStringLiteral("INSERT INTO Notes (ID, Memo) VALUES (?, ?)"), {i, filler});
        ws.commitTrans();
        // Closed before the file is changed from outside, so that this connection neither holds
        // pages in memory nor writes over the damage.
        db.close();
        beforeDamage();
        // Damage a few pages in the middle of the file.
        QFile f(native("db\\Q5TavDB.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        // Rounds half the size down to a block boundary: 1,400,000 bytes give 341 whole blocks,
        // half of that is 170, and writing starts at 696,320. The beginning of the file stays as
        // it was.
        f.seek((size / 4096 / 2) * 4096);
        f.write(QByteArray(4096 * 3, '\x5a'));
        f.close();
        // Read after the close, when the buffered write has reached the file; the kept copies are
        // compared with these bytes.
        damaged = bytes("db\\Q5TavDB.mdb");
    }
    // Hook for a derived fixture to change the file while it is closed and still whole. What it
    // changes is part of the damaged bytes too.
    virtual void beforeDamage() {}
    QByteArray damaged;
};

TEST_F(RepairTest, CancelEndsAndTouchesNoFile) {
    answer = MsgBox::vbCancel;
    EXPECT_FALSE(Installation::Run());
    // A single title means that Cancel at the question is not followed by a second box.
    EXPECT_EQ(titles, QStringList{QStringLiteral("データベース破損")});
    EXPECT_EQ(bytes("db\\Q5TavDB.mdb"), damaged);
    EXPECT_FALSE(QDir(native("db\\broken")).exists());
    EXPECT_FALSE(QFile::exists(native("db\\broken_Q5TavDB.mdb")));
}

TEST_F(RepairTest, OkKeepsTheCopiesAndPutsARecoveredDatabaseInPlace) {
    ASSERT_TRUE(Installation::Run());
    EXPECT_EQ(titles, QStringList{QStringLiteral("データベース破損")});  // rows were recovered: no further box
    // The date stands directly before the file name, so two repairs on one day use the same name
    // in the broken folder.
    const QString dated = QStringLiteral("db\\broken\\") + Clock::today().toString(QStringLiteral("yy.MM.dd")) + "Q5TavDB.mdb";
    EXPECT_EQ(bytes(dated), damaged);
    EXPECT_EQ(bytes("db\\broken_Q5TavDB.mdb"), damaged);
    EXPECT_FALSE(QFile::exists(native("db\\compct_Q5TavDB.mdb")));
    EXPECT_NO_THROW(ldb::Engine::instance().checkDatabase(native("db\\Q5TavDB.mdb")));
    // Rows before and after the damage survive; the password still opens it.
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n, MIN(ID) AS lo, MAX(ID) AS hi FROM Notes"),
                                         ldb::RecordsetKind::Snapshot);
    // The lower bound rules out a fresh or nearly empty database, the upper one shows that the
    // damage really cost rows. The smallest and largest ID, 0 and 2999, show that the recovery
    // read on past the damaged blocks instead of stopping there.
    EXPECT_GT(rs[u"n"].value().toInt(), 1000);
    EXPECT_LT(rs[u"n"].value().toInt(), 3000);
    EXPECT_EQ(rs[u"lo"].value().toInt(), 0);
    EXPECT_EQ(rs[u"hi"].value().toInt(), 2999);
    rs.close();
    for (const QString& t : mVersionFixHelper::markerTables())
        EXPECT_TRUE(db.tableExists(t));
    db.close();
}

TEST_F(RepairTest, RefusedWhileAnotherProcessHoldsTheFileAndDoneOnceItIsFree) {
    ChildProcess other;
    other.startHolder(native("db\\Q5TavDB.mdb"));
    int ready = -1;
    // Waits until the child has reported, so that it holds the file before the repair is tried.
    // Only the arrival of the number counts, its value is not looked at.
    ASSERT_TRUE(other.readNumber(ready));
    EXPECT_FALSE(Installation::Run());
    // The question comes first, then the report of the refusal. A fatal check, because prompts[1]
    // is read next.
    ASSERT_EQ(titles, (QStringList{QStringLiteral("データベース破損"), QStringLiteral("データベース修復")}));
    EXPECT_TRUE(prompts[1].startsWith(QStringLiteral("ErrNumber：3045"))) << prompts[1].toStdString();
    // Nothing copied, made or replaced.
    EXPECT_EQ(bytes("db\\Q5TavDB.mdb"), damaged);
    EXPECT_FALSE(QDir(native("db\\broken")).exists());
    EXPECT_FALSE(QFile::exists(native("db\\broken_Q5TavDB.mdb")));
    EXPECT_FALSE(QFile::exists(native("db\\compct_Q5TavDB.mdb")));

    // Ending the child releases its hold on the file. The titles are cleared so that the second
    // run is compared with its own box only.
    other.kill();
    titles.clear();
    ASSERT_TRUE(Installation::Run());
    EXPECT_EQ(titles, QStringList{QStringLiteral("データベース破損")});
    EXPECT_EQ(bytes("db\\broken_Q5TavDB.mdb"), damaged);
    EXPECT_NO_THROW(ldb::Engine::instance().checkDatabase(native("db\\Q5TavDB.mdb")));
}

TEST_F(RepairTest, DamageFoundByTheOpeningChecksIsRepairedAndTheStartGoesOn) {
    // The installation step ran before the damage; the opening window's check finds it.
    EXPECT_EQ(fOpening::instance().Startup(), 0);
    // Looks for the one title instead of comparing the whole list, as the complete start may show
    // other boxes too.
    EXPECT_TRUE(titles.contains(QStringLiteral("データベース破損")));
    EXPECT_TRUE(QFile::exists(native("db\\broken_Q5TavDB.mdb")));
    // A missing entry would read as the default 0, so the 1 must really stand in the file.
    EXPECT_EQ(IniFile::readInt(native("system\\SysCfg.ini"), u"Option", u"Startup", 0), 1);
}

TEST_F(RepairTest, DamageThatComesBackAfterThreeRepairsIsShownAndLogged) {
    // Each repair succeeds, and the file is damaged again right after it: every run of
    // the start-up finds it damaged.
    auto* bar = fOpening::instance().findChild<QStatusBar*>(QStringLiteral("sbTitle"));
    ASSERT_NE(bar, nullptr);
    int repairs = 0;
    // The status bar's message serves as the hook between a repair and the next run. The signal
    // calls the lambda directly, so the new damage is on disk before Startup continues.
    QObject::connect(bar, &QStatusBar::messageChanged, bar, [&](const QString& text) {
        if (text != QStringLiteral("@kelto再起動開始"))
            return;
        ++repairs;
        QFile f(native("db\\Q5TavDB.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Written without a seek, so it replaces the first 4096 bytes, SQLite's file header
        // included, and not the middle as in SetUp.
        f.write(QByteArray(4096, '\x5a'));
    });
    const QString logFile = native("startup.log");
    Logger().setOutputPath(logFile);
    Logger().setAllowOutput(true);
    EXPECT_EQ(fOpening::instance().Startup(), -1);
    // The fixture's damage and the three added here make four findings; three lead to a restart,
    // and the last one ends in the error box and -1.
    EXPECT_EQ(repairs, 3);
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.last(), QStringLiteral("エラー情報"));
    EXPECT_TRUE(prompts.last().startsWith(QStringLiteral("ErrNo：3343"))) << prompts.last().toStdString();
    // The log is stored in code page 932 and has to be decoded before it can be compared with
    // Japanese text.
    const QString log = TextCodec::fromCp932(bytes("startup.log"));
    EXPECT_TRUE(log.contains(QStringLiteral("【ERROR】fOpening.Startup\r\n【Err.Number】3343"))) << log.toStdString();
}

TEST_F(RepairTest, AWhollyUnreadableFileIsReplacedByAFreshDatabaseAndKept) {
    QFile f(native("db\\Q5TavDB.mdb"));
    // Truncating drops the old content completely, so no row of Notes is left to recover.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A fixed pattern instead of random bytes, so each run sees the same file: it begins with 13
    // and 151 and repeats after 251 bytes. The largest product stays below 396 million, well
    // within an int.
    QByteArray garbage(50000, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 7919 + 13) % 251);
    f.write(garbage);
    f.close();
    QDir().mkpath(native("db\\backup"));
    // Gives the backup folder a file with a dated name. Its content is just the mail database; the
    // prompt is only checked for naming the folder.
    QFile::copy(native("db\\Q5TavMailDB.mdb"), native("db\\backup\\20200101Q5TavDB.mdb"));
    ASSERT_TRUE(Installation::Run());
    // Before the new database's first-user dialog the office learns what happened,
    // where the damaged file is and where the copies are.
    ASSERT_EQ(titles, (QStringList{QStringLiteral("データベース破損"), QStringLiteral("データベース修復")}));
    EXPECT_TRUE(prompts[1].startsWith(QStringLiteral("データベースを修復しましたが、読み出せるデータはありませんでした。")));
    EXPECT_TRUE(prompts[1].contains(native("db\\broken_Q5TavDB.mdb"))) << prompts[1].toStdString();
    EXPECT_TRUE(prompts[1].contains(QDir::cleanPath(native("db\\backup")))) << prompts[1].toStdString();
    EXPECT_EQ(bytes("db\\broken_Q5TavDB.mdb"), garbage);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The program's own table is there and Notes is gone, so this is a newly made database and not
    // a recovered one.
    EXPECT_TRUE(db.tableExists(QStringLiteral("T_取扱物件")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("Notes")));
    for (const QString& t : mVersionFixHelper::markerTables())
        EXPECT_TRUE(db.tableExists(t));
    db.close();
}

// The stored text of a table holds a second statement (a crafted or damaged file).
class CraftedRepairTest : public RepairTest {
protected:
    // Goes to the file through SQLite itself, because the stored table definitions are to be
    // rewritten.
    void beforeDamage() override {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(native("db\\Q5TavDB.mdb")).constData(), &raw, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        // With writable_schema on, the definition of Notes can be edited as text. A repair that
        // ran this text as a script would also empty _meta_db and create the table Injected.
        const char* sql = "PRAGMA writable_schema=ON;"
                          "UPDATE sqlite_master SET sql = sql || '; DELETE FROM _meta_db; CREATE TABLE Injected(x)' "
                          "WHERE name='Notes'";
        EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Exactly one definition must have changed; otherwise the test could succeed with nothing
        // planted.
        EXPECT_EQ(sqlite3_changes(raw), 1);
        sqlite3_stmt* s = nullptr;
        // Leaves out SQLite's internal tables and the _meta_ ones. The prefixes are compared by
        // substr, since an underscore in LIKE would match any character.
        sqlite3_prepare_v2(raw, "SELECT name FROM sqlite_master WHERE type='table' AND substr(name,1,7)<>'sqlite_' "
                                "AND substr(name,1,6)<>'_meta_' ORDER BY name", -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            before << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        sqlite3_close_v2(raw);
    }
    QStringList before;  // the tables of the file before the damage
};

TEST_F(CraftedRepairTest, TheRepairedFileKeepsItsPasswordAndTablesAndRunsNothingElse) {
    ASSERT_TRUE(Installation::Run());
    EXPECT_EQ(titles, QStringList{QStringLiteral("データベース破損")});
    // The new file's verifier refuses any other password.
    const QString main = native("db\\Q5TavDB.mdb");
    ldb::Workspace& ws = ldb::Engine::instance().defaultWorkspace();
    for (const QString& wrong : {QString(), QStringLiteral("wrong")}) {
        try {
            ws.openDatabase(main, false, false, QStringLiteral(";pwd=") + wrong);
            // Reached only if no exception came; without this line a wrong password that opened
            // the file would go unnoticed.
            ADD_FAILURE() << "opened with " << wrong.toStdString();
        } catch (const ldb::DbError& e) {
            EXPECT_EQ(e.number(), ldb::dberr::BadPassword);
        }
    }
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QStringList after;
    for (const ldb::TableDefInfo& t : db.tableDefs())
        after << t.name;
    // Joined into one string each, so names, number and order must all agree; the earlier list was
    // sorted by name.
    EXPECT_EQ(after.join(u','), before.join(u','));
    EXPECT_FALSE(db.tableExists(QStringLiteral("Injected")));
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM Notes"), ldb::RecordsetKind::Snapshot);
    EXPECT_GT(rs[u"n"].value().toInt(), 1000);
    rs.close();
    db.close();
}

// Every file the repair writes in place carries this process's name, so another
// workstation's repair (where the lock does not reach across the share) can neither
// remove nor take it; the kept copies and the new database arrive whole, by a rename.
TEST_F(RepairTest, TheFilesInBetweenAreThisProcesssOwnAndTheResultsArriveWhole) {
    const QString dated = Clock::today().toString(QStringLiteral("yy.MM.dd")) + "Q5TavDB.mdb";
    QDir().mkpath(native("db\\broken"));
    // An earlier repair's copies: replaced, never removed first.
    QFile::copy(native("db\\Q5TavMailDB.mdb"), native("db\\broken_Q5TavDB.mdb"));
    QFile::copy(native("db\\Q5TavMailDB.mdb"), native("db\\broken\\") + dated);
    // The watchers start after the folder and the old copies are in place, so their events are not
    // mixed with those of the repair.
    FileEvents db(native("db"));
    FileEvents broken(native("db\\broken"));
    ASSERT_TRUE(db.ok() && broken.ok());

    // Called directly, without the installation step and its question around it.
    ASSERT_TRUE(fOpening::RepairMainDatabase());
    const QString tag = ProcessFiles::tag();
    // A result written straight to its final name would appear here as created without the tag.
    // The final names may only turn up among the renames checked below.
    for (const QString& name : db.created() + broken.created())
        EXPECT_TRUE(name.contains(tag)) << name.toStdString();
    EXPECT_TRUE(db.renamedTo().contains(QStringLiteral("Q5TavDB.mdb")));
    EXPECT_TRUE(db.renamedTo().contains(QStringLiteral("broken_Q5TavDB.mdb")));
    EXPECT_TRUE(broken.renamedTo().contains(dated));
    // The old copies held the mail database, so equal bytes prove that both were replaced.
    EXPECT_EQ(bytes("db\\broken_Q5TavDB.mdb"), damaged);
    EXPECT_EQ(bytes(QStringLiteral("db\\broken\\") + dated), damaged);
    EXPECT_NO_THROW(ldb::Engine::instance().checkDatabase(native("db\\Q5TavDB.mdb")));
    // Nothing of this process is left behind.
    for (const QString& folder : {QStringLiteral("db"), QStringLiteral("db\\broken")})
        EXPECT_TRUE(QDir(native(folder)).entryList(QDir::Files).filter(tag).isEmpty()) << folder.toStdString();
}

} // namespace
