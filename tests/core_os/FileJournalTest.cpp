// The journal of file copies owed after a commit: what a committed transaction
// recorded is done and removed; a rolled-back one leaves nothing owed; an entry whose
// source is gone ends; a path outside the data folder is never recorded.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <sys/wait.h>
#include <unistd.h>

#include "core/os/FileJournal.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"

namespace {

// Gives each test an application folder of its own and an open mail database. The folder is
// declared before the database, so it is made first and destroyed last, after TearDown() has
// closed what was opened.
class FileJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The databases have to be prepared before the main one can be opened.
        mShellKt::PrepareDatabases({QString(), QStringLiteral("2")});
        mShellKt::OpenMainDatabase(mail, true);
    }
    void TearDown() override { mShellKt::CloseObjects(mail); }
    static void write(const QString& relative, const QByteArray& bytes) {
        const QString path = AppEnv::appPath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A failing ASSERT leaves only this helper; the test that called it goes on, with the
        // failure recorded.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray read(const QString& relative) {
        QFile f(AppEnv::appPath(relative));
        // The marker tells an absent file from an empty one, which would read as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The entries still to be done, in the order of their numbers, each as source and target
    // joined by a bar.
    QStringList owed() { return queryRows(mail, QStringLiteral("SELECT 元, 先 FROM ファイル作業2 ORDER BY 番号")); }

    TempAppFolder folder;
    ldb::Database mail;
};

TEST_F(FileJournalTest, CommittedCopiesAreDoneAndLeaveTheJournal) {
    write(QStringLiteral("mail\\a\\1.eml"), "one");
    write(QStringLiteral("mail\\a\\2.eml"), "two");
    FileJournal journal(mail, QStringLiteral("ファイル作業2"));
    {
        ldb::Transaction tx(mail);
        // The two calls build their paths in different ways, with AppFolder() and with appPath().
        // Both have to be stored relative to the data folder and with backslashes, as the check
        // after the commit shows.
        EXPECT_TRUE(journal.addCopy(AppFolder() + QStringLiteral("mail\\a\\1.eml"), AppFolder() + QStringLiteral("mail2\\a\\1.eml")));
        EXPECT_TRUE(journal.addCopy(AppEnv::appPath(QStringLiteral("mail\\a\\2.eml")), AppEnv::appPath(QStringLiteral("mail2\\a\\2.eml"))));
        tx.commit();
    }
    EXPECT_EQ(owed(), (QStringList{QStringLiteral("mail\\a\\1.eml|mail2\\a\\1.eml"), QStringLiteral("mail\\a\\2.eml|mail2\\a\\2.eml")}));
    // finishAll() needs only the database and no journal table name, unlike finish().
    const FileJournal::Outcome done = FileJournal::finishAll(mail);
    EXPECT_EQ(done.copied, 2);
    EXPECT_EQ(read(QStringLiteral("mail2\\a\\1.eml")), "one");
    EXPECT_EQ(read(QStringLiteral("mail2\\a\\2.eml")), "two");
    EXPECT_TRUE(owed().isEmpty());
}

TEST_F(FileJournalTest, ARolledBackTransactionLeavesNothingOwed) {
    write(QStringLiteral("mail\\1.eml"), "one");
    {
        // There is no commit, so leaving the block rolls the transaction back. The entry was
        // written through the same database and has to vanish with it.
        ldb::Transaction tx(mail);
        FileJournal(mail, QStringLiteral("ファイル作業2")).addCopy(AppFolder() + QStringLiteral("mail\\1.eml"),
                                                                  AppFolder() + QStringLiteral("mail2\\1.eml"));
    }
    EXPECT_TRUE(owed().isEmpty());
}

// Done again (a kill between the copy and the entry's removal) it copies once more;
// a source that is gone ends the entry, with or without its target.
TEST_F(FileJournalTest, EntriesEndWhetherDoneAgainOrTheirSourceIsGone) {
    struct Case {
        const char* name;
        bool source, target;
        FileJournal::Outcome outcome;
        QByteArray result;
    };
    // A target found without its source counts as neither copied nor lost, because the work was
    // evidently done before. Only when both are gone is the file counted as lost.
    const Case cases[] = {
        {"copied before", true, true, {1, 0, 0}, "new"},
        {"source gone, target there", false, true, {0, 0, 0}, "old"},
        {"source and target gone", false, false, {0, 1, 0}, "<missing>"},
    };
    for (const Case& c : cases) {
        // Both files are removed first, because the case before may have left a target that would
        // change this one's result.
        QFile::remove(AppEnv::appPath(QStringLiteral("mail\\1.eml")));
        QFile::remove(AppEnv::appPath(QStringLiteral("mail2\\1.eml")));
        if (c.source)
            write(QStringLiteral("mail\\1.eml"), "new");
        if (c.target)
            write(QStringLiteral("mail2\\1.eml"), "old");
        // Written straight into the table, without a kind or a process. finish() has to treat such
        // an entry as a copy it may do.
        mail.execute(QStringLiteral("INSERT INTO ファイル作業2 (元,先) VALUES ('mail\\1.eml','mail2\\1.eml')"));
        const FileJournal::Outcome o = FileJournal(mail, QStringLiteral("ファイル作業2")).finish();
        EXPECT_EQ(o.copied, c.outcome.copied) << c.name;
        EXPECT_EQ(o.lost, c.outcome.lost) << c.name;
        EXPECT_EQ(o.failed, c.outcome.failed) << c.name;
        EXPECT_EQ(read(QStringLiteral("mail2\\1.eml")), c.result) << c.name;
        EXPECT_TRUE(owed().isEmpty()) << c.name;
    }
}

TEST_F(FileJournalTest, PathsOutsideTheDataFolderAreNeitherRecordedNorFollowed) {
    QTemporaryDir outside;
    FileJournal journal(mail, QStringLiteral("ファイル作業2"));
    EXPECT_FALSE(journal.addCopy(outside.path() + QStringLiteral("/x.eml"), AppFolder() + QStringLiteral("mail2\\x.eml")));
    // This target begins with the data folder's path and still leaves it through the two dots, so
    // comparing the beginning of the path would not be enough.
    EXPECT_FALSE(journal.addCopy(AppFolder() + QStringLiteral("mail\\x.eml"), AppFolder() + QStringLiteral("..\\x.eml")));
    EXPECT_TRUE(owed().isEmpty());
    // A stored entry that leaves the folder is removed without a copy.
    write(QStringLiteral("mail\\x.eml"), "x");
    mail.execute(QStringLiteral("INSERT INTO ファイル作業2 (元,先) VALUES ('mail\\x.eml','..\\..\\x.eml')"));
    // Nothing is copied although the source exists, and the entry goes all the same; otherwise it
    // would be met again on every run.
    EXPECT_EQ(journal.finish().copied, 0);
    EXPECT_TRUE(owed().isEmpty());
}

// A copy a killed process left under its private name beside the target goes.
TEST_F(FileJournalTest, ACopyAKilledProcessLeftBesideTheTargetIsRemoved) {
    // A child that ends at once supplies the id of a process that is certainly over. It leaves
    // through _exit() so that it does not run the test program's own exit handlers, and waitpid()
    // collects it, since an uncollected child would still count as existing.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    write(QStringLiteral("mail\\1.eml"), "one");
    const QString target = AppEnv::appPath(QStringLiteral("mail2\\1.eml"));
    // Builds the private name the ended process would have used. The last part of the tag is the
    // process id, so it is cut off and replaced: a tag user_pc_100 and the id 77 give the target's
    // name followed by .user_pc_77.tmp.
    const QString stale = target + u'.' + ProcessFiles::tag().section(u'_', 0, -2) + u'_' + QString::number(pid)
                          + QStringLiteral(".tmp");
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(stale);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Differs from the source's contents, so a target made from this leftover would be noticed.
    f.write("half");
    f.close();
    mail.execute(QStringLiteral("INSERT INTO ファイル作業2 (元,先) VALUES ('mail\\1.eml','mail2\\1.eml')"));
    FileJournal(mail, QStringLiteral("ファイル作業2")).finish();
    EXPECT_EQ(read(QStringLiteral("mail2\\1.eml")), "one");
    EXPECT_FALSE(QFile::exists(stale));
}

} // namespace

namespace {

// A move entry, done once or again after a kill at any point: the source's bytes end
// at the target and the source is gone; a source gone ends the entry.
TEST_F(FileJournalTest, MovesEndWithTheSourceAtTheTargetWhereverTheyWereCut) {
    struct Case {
        const char* name;
        bool source, target;
        FileJournal::Outcome outcome;
        QByteArray result;
    };
    // The fourth number of the outcome counts moves. A source already gone with its target in
    // place counts as nothing, and the target keeps its contents.
    const Case cases[] = {
        {"not begun", true, false, {0, 0, 0, 1}, "new"},
        {"over an old target", true, true, {0, 0, 0, 1}, "new"},
        {"moved before", false, true, {0, 0, 0, 0}, "old"},
        {"source and target gone", false, false, {0, 1, 0, 0}, "<missing>"},
    };
    for (const Case& c : cases) {
        // Clears what the case before left, so that each case starts with just the files it names.
        QFile::remove(AppEnv::appPath(QStringLiteral("Html\\5\\1.jpg")));
        QFile::remove(AppEnv::appPath(QStringLiteral("Jpeg\\5\\1.jpg")));
        if (c.source)
            write(QStringLiteral("Html\\5\\1.jpg"), "new");
        if (c.target)
            write(QStringLiteral("Jpeg\\5\\1.jpg"), "old");
        {
            ldb::Transaction tx(mail);
            ASSERT_TRUE(FileJournal(mail, QStringLiteral("ファイル作業2"))
                            .addMove(AppFolder() + QStringLiteral("Html\\5\\1.jpg"), AppFolder() + QStringLiteral("Jpeg\\5\\1.jpg")));
            tx.commit();
        }
        const FileJournal::Outcome o = FileJournal::finishAll(mail);
        EXPECT_EQ(o.moved, c.outcome.moved) << c.name;
        EXPECT_EQ(o.lost, c.outcome.lost) << c.name;
        EXPECT_EQ(o.failed, c.outcome.failed) << c.name;
        EXPECT_EQ(o.copied, 0) << c.name;
        EXPECT_EQ(read(QStringLiteral("Jpeg\\5\\1.jpg")), c.result) << c.name;
        // Holds for all the cases: a finished move never leaves the source behind.
        EXPECT_FALSE(QFile::exists(AppEnv::appPath(QStringLiteral("Html\\5\\1.jpg")))) << c.name;
        EXPECT_TRUE(owed().isEmpty()) << c.name;
    }
}

// A folder moves whole and replaces the folder at its target.
TEST_F(FileJournalTest, AMovedFolderReplacesTheTargetFolder) {
    write(QStringLiteral("Html\\a\\1gopano\\tiles\\t.jpg"), "tile");
    // A file only the old target folder has. It must be gone afterwards, which tells a replaced
    // folder from a merged one.
    write(QStringLiteral("Jpeg\\a\\1gopano\\stale.txt"), "stale");
    {
        ldb::Transaction tx(mail);
        FileJournal(mail, QStringLiteral("ファイル作業2"))
            .addMove(AppFolder() + QStringLiteral("Html\\a\\1gopano"), AppFolder() + QStringLiteral("Jpeg\\a\\1gopano"));
        tx.commit();
    }
    EXPECT_EQ(FileJournal(mail, QStringLiteral("ファイル作業2")).finish().moved, 1);
    EXPECT_EQ(read(QStringLiteral("Jpeg\\a\\1gopano\\tiles\\t.jpg")), "tile");
    EXPECT_FALSE(QFile::exists(AppEnv::appPath(QStringLiteral("Jpeg\\a\\1gopano\\stale.txt"))));
    EXPECT_FALSE(QFileInfo::exists(AppEnv::appPath(QStringLiteral("Html\\a\\1gopano"))));
    EXPECT_TRUE(owed().isEmpty());
}

// A move that cannot be done (its target is a folder with files) stays owed.
TEST_F(FileJournalTest, AMoveThatFailsStaysOwed) {
    write(QStringLiteral("Html\\5\\1.jpg"), "new");
    // Makes a folder with the name of the target file and puts something in it, so the move cannot
    // replace it.
    write(QStringLiteral("Jpeg\\5\\1.jpg\\inside"), "x");
    // Kind 1 in the last column marks a move; a copy has kind 0.
    mail.execute(QStringLiteral("INSERT INTO ファイル作業2 (元,先,種類) VALUES ('Html\\5\\1.jpg','Jpeg\\5\\1.jpg',1)"));
    EXPECT_EQ(FileJournal(mail, QStringLiteral("ファイル作業2")).finish().failed, 1);
    EXPECT_EQ(read(QStringLiteral("Html\\5\\1.jpg")), "new");
    // The failed entry has to remain with its source untouched, so that a later run can try again.
    EXPECT_EQ(owed(), QStringList{QStringLiteral("Html\\5\\1.jpg|Jpeg\\5\\1.jpg")});
}

} // namespace

namespace {

// A run that did its recorded work itself ends its own entries and no other run's.
TEST_F(FileJournalTest, DoneEndsTheEntriesOfItsOwnRunOnly) {
    // Two journals on one table in one process, so the process tag cannot tell their entries apart
    // and done() has to know which ones its own object recorded.
    FileJournal mine(mail, QStringLiteral("ファイル作業2")), other(mail, QStringLiteral("ファイル作業2"));
    {
        ldb::Transaction tx(mail);
        other.addCopy(AppFolder() + QStringLiteral("mail\\1.eml"), AppFolder() + QStringLiteral("mail2\\1.eml"));
        mine.addMove(AppFolder() + QStringLiteral("Html\\5\\1.jpg"), AppFolder() + QStringLiteral("Jpeg\\5\\1.jpg"));
        mine.addCopy(AppFolder() + QStringLiteral("mail\\2.eml"), AppFolder() + QStringLiteral("mail2\\2.eml"));
        tx.commit();
    }
    // None of the named files exists. done() only removes entries and does no file work, so this
    // makes no difference.
    mine.done();
    EXPECT_EQ(owed(), QStringList{QStringLiteral("mail\\1.eml|mail2\\1.eml")});
}

} // namespace

namespace {

// A copy staged beside its target by a process killed after its commit is moved into
// place, never taken for that process's leftover.
TEST_F(FileJournalTest, ACopyStagedByAKilledProcessIsMovedIntoPlaceNotRemoved) {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    const QString target = AppEnv::appPath(QStringLiteral("Icon\\Logo.bmp"));
    // The staged copy bears exactly the kind of name that finish() clears away as a leftover of an
    // ended process. The entry that names it as a source has to protect it.
    const QString staged = target + u'.' + ProcessFiles::tag().section(u'_', 0, -2) + u'_' + QString::number(pid)
                           + QStringLiteral(".tmp");
    write(QStringLiteral("Icon\\Logo.bmp"), "old");
    QFile f(staged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("new");
    f.close();
    {
        ldb::Transaction tx(mail);
        ASSERT_TRUE(FileJournal(mail, QStringLiteral("ファイル作業2")).addMove(staged, target));
        tx.commit();
    }
    EXPECT_EQ(FileJournal::finishAll(mail).moved, 1);
    // Were the staged file cleared before the move was done, the old picture would still be here
    // and the new one would be lost.
    EXPECT_EQ(read(QStringLiteral("Icon\\Logo.bmp")), "new");
    EXPECT_FALSE(QFile::exists(staged));
}

// A removal ends with the file (or folder) gone, whether it was there or not.
TEST_F(FileJournalTest, RemovalsEndWithTheFileGone) {
    const struct {
        const char* name;
        bool there;
        int removed;
        const char* path;
    } cases[] = {{"there", true, 1, "Icon\\a1.ico"},
                 {"gone before", false, 0, "Icon\\a1.ico"},
                 {"a folder with what it holds", true, 1, "Html\\pano\\12"}};
    // Each pass records one removal in a committed transaction and then lets finishAll() do it.
    for (const auto& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        // A path that does not end in ico stands for a folder. It gets a file two levels down, so
        // the removal has to cope with a folder that is not empty.
        if (c.there)
            write(path.endsWith(u"ico") ? path : path + QStringLiteral("\\sub\\p.jpg"), "picture");
        {
            ldb::Transaction tx(mail);
            FileJournal(mail, QStringLiteral("ファイル作業2")).addRemoval(AppEnv::appPath(path));
            tx.commit();
        }
        const FileJournal::Outcome o = FileJournal::finishAll(mail);
        EXPECT_EQ(o.removed, c.removed) << c.name;
        // A file that was gone before is what a removal wants, so it counts as neither removed nor
        // lost.
        EXPECT_EQ(o.lost, 0) << c.name;
        EXPECT_FALSE(QFileInfo::exists(AppEnv::appPath(path))) << c.name;
        EXPECT_TRUE(owed().isEmpty()) << c.name;
    }
}

} // namespace

namespace {

// finish() does the entries of this process and of ended ones of this computer, whoever
// ran them (claiming those as its own first), and leaves a running process's and
// another computer's to them.
TEST_F(FileJournalTest, FinishTakesOnlyTheEntriesOfThisProcessAndOfEndedOnes) {
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    // A real child that is still running supplies the id of a live process. It has to outlast
    // finish(), hence the long sleep.
    QProcess running;
    running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());
    // The tag of this process without its id but with the underscore, ready to take another id:
    // user_pc_100 becomes user_pc_.
    const QString owner = ProcessFiles::tag().section(u'_', 0, -2) + u'_';
    // Every entry is a valid copy with its source in place, so whether it is done depends on its
    // tag alone. The section(u'_', 1) used for the other user drops the first part: user_pc_
    // leaves pc_, and with hanako_ and the id 77 the tag is hanako_pc_77. The entry of the other
    // computer has the id of an ended process and must still stay, since an id says something only
    // on the computer it came from.
    const struct {
        const char* name;
        QString tag;
        bool done;
    } cases[] = {
        {"this process", ProcessFiles::tag(), true},
        {"an ended process", owner + QString::number(ended), true},
        {"an ended process of another user", QStringLiteral("hanako_") + owner.section(u'_', 1) + QString::number(ended), true},
        {"recorded before entries named their process", QString(), true},
        {"a running process", owner + QString::number(running.processId()), false},
        {"a running process of another user", QStringLiteral("hanako_") + owner.section(u'_', 1) + QString::number(running.processId()),
         false},
        {"another computer", QStringLiteral("user_other-pc_") + QString::number(ended), false},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The number is raised while the source path is built, and the target path, built after
        // it, uses the same one.
        const QString from = QStringLiteral("mail\\%1.eml").arg(++n), to = QStringLiteral("mail2\\%1.eml").arg(n);
        // The case's name is the file's contents, so a copied target also shows which entry it
        // came from.
        write(from, c.name);
        mail.execute(QStringLiteral("INSERT INTO ファイル作業2 (元,先,種類,実行者) VALUES (?,?,0,?)"), {from, to, c.tag});
    }
    FileJournal(mail, QStringLiteral("ファイル作業2")).finish();
    n = 0;
    QStringList stay;
    for (const auto& c : cases) {
        const QString to = QStringLiteral("mail2\\%1.eml").arg(++n);
        // For an entry that must stay, the target does not exist and reads as the marker for an
        // absent file, which matches no case name.
        EXPECT_EQ(read(to) == c.name, c.done) << c.name;
        if (!c.done)
            stay << QStringLiteral("mail\\%1.eml|").arg(n) + to;
    }
    EXPECT_EQ(owed(), stay) << "the others' entries stay theirs";
    // Ended here so that the child does not go on running after the test.
    running.kill();
    running.waitForFinished();
}

} // namespace
