// The photo reorder's work folders under Temp\pictmove\ at the start: those of ended
// processes go once the owed renames have emptied them; a running process's folder and
// one that still holds a file stay.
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

// The tag of a process of this user and computer that has ended.
QString endedTag() {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return ProcessFiles::tag().section(u'_', 0, -2) + u'_' + QString::number(pid);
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

} // namespace
