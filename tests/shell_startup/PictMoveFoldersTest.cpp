// The photo reorder's work folders under Temp\pictmove\ at the start: those of ended
// processes go once the owed renames have emptied them; a running process's folder and
// one that still holds a file stay. Owed file work of an ended process of this computer
// is done whoever ran it.
#include <QDir>
#include <sys/wait.h>
#include <unistd.h>

#include "StartupFixture.h"
#include "core/os/FileJournal.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;

namespace {

// The tag of a process of this computer that has ended: of this user, or (user given)
// of another user of the computer.
QString endedTag(const QString& user = {}) {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    const QString owner = ProcessFiles::tag().section(u'_', 0, -2);
    return (user.isEmpty() ? owner : user + u'_' + owner.section(u'_', -1)) + u'_' + QString::number(pid);
}

class PictMoveFoldersTest : public StartupFixture {
protected:
    void put(const QString& relative) {
        QDir().mkpath(QFileInfo(native(relative)).absolutePath());
        QFile f(native(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
    }
};

TEST_F(PictMoveFoldersTest, TheStartRemovesTheEmptiedFoldersOfEndedReorders) {
    ASSERT_TRUE(Installation::Run());
    const QString cut = endedTag(), emptied = endedTag(), kept = endedTag();
    const QString running = ProcessFiles::tag();
    // A reorder cut after it moved photo 1 out: the start's journal moves it into its slot.
    put(u"Temp\\pictmove\\"_s + cut + u"\\move\\1234p4.jpg"_s);
    QDir().mkpath(native(u"Temp\\pictmove\\"_s + cut + u"\\plan"_s));
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        db.execute(u"INSERT INTO ファイル作業 (元,先,種類,実行者) VALUES (?,'Html\\5\\1234p5.jpg',1,?)"_s,
                   {u"Temp\\pictmove\\"_s + cut + u"\\move\\1234p4.jpg"_s, cut});
        tx.commit();
        mShellKt::CloseObjects(db);
    }
    for (const QString& tag : {emptied, running})
        for (const char* sub : {"move", "plan"})
            QDir().mkpath(native(u"Temp\\pictmove\\"_s + tag + u'\\' + QString::fromLatin1(sub)));
    put(u"Temp\\pictmove\\"_s + kept + u"\\move\\stray.jpg"_s);

    ASSERT_EQ(fOpening::instance().Startup(), 0) << prompts.join(u'|').toStdString();

    EXPECT_EQ(bytes(u"Html\\5\\1234p5.jpg"_s), "jpeg");
    QStringList left = QDir(native(u"Temp\\pictmove"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    left.sort();
    QStringList expected{kept, running};
    expected.sort();
    EXPECT_EQ(left, expected);
}

// Work a process of another user of this computer owed when it was killed after its
// commit (a bulk delete's picture removals, a photo reorder's move out of its work
// folder, a class change's picture move between the class folders) is done by this
// user's start, and the reorder's emptied work folder goes.
TEST_F(PictMoveFoldersTest, TheStartDoesTheOwedWorkOfAnotherUserOfThisComputer) {
    ASSERT_TRUE(Installation::Run());
    const struct {
        const char* what;
        QString tag;
    } owners[] = {{"this user", endedTag()}, {"another user", endedTag(u"hanako"_s)}};
    for (const auto& o : owners) {
        const QString work = u"Temp\\pictmove\\"_s + o.tag;
        put(u"Html\\0\\77p4.jpg"_s);
        put(work + u"\\move\\88p4.jpg"_s);
        put(u"Html\\0\\99p6.jpg"_s);
        QFile::remove(native(u"Html\\5\\88p5.jpg"_s));
        QFile::remove(native(u"Html\\3\\99p6.jpg"_s));
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            ldb::Transaction tx(db);
            const QString insert = u"INSERT INTO ファイル作業 (元,先,種類,実行者) VALUES (?,?,?,?)"_s;
            db.execute(insert, {u"Html\\0\\77p4.jpg"_s, u"Html\\0\\77p4.jpg"_s, 2, o.tag});
            db.execute(insert, {work + u"\\move\\88p4.jpg"_s, u"Html\\5\\88p5.jpg"_s, 1, o.tag});
            db.execute(insert, {u"Html\\0\\99p6.jpg"_s, u"Html\\3\\99p6.jpg"_s, 1, o.tag});
            tx.commit();
            mShellKt::CloseObjects(db);
        }
        fOpening::Closed();
        ASSERT_EQ(fOpening::instance().Startup(), 0) << o.what << prompts.join(u'|').toStdString();

        EXPECT_FALSE(QFileInfo::exists(native(u"Html\\0\\77p4.jpg"_s))) << o.what;
        EXPECT_EQ(bytes(u"Html\\5\\88p5.jpg"_s), "jpeg") << o.what;
        EXPECT_EQ(bytes(u"Html\\3\\99p6.jpg"_s), "jpeg") << o.what;
        EXPECT_FALSE(QFileInfo::exists(native(work))) << o.what;
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        EXPECT_EQ(db.openRecordset(u"SELECT COUNT(*) AS n FROM ファイル作業"_s)[u"n"_s].toLong(), 0) << o.what;
        mShellKt::CloseObjects(db);
    }
}

} // namespace
