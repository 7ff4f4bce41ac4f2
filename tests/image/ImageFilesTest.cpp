/*
 * Checks the ImageFiles operations that move, copy, delete and rename the numbered image files of
 * one record, along with the layouts, plan drawings and movie pages that belong to them. Class,
 * publish flag and member flag decide whether a slot's file lies below Jpeg, Html or Html\kaiin,
 * and the tests put files in one place and look for them in another. Moves and copies are tested
 * along two paths: carried out directly, or planned, recorded in a FileJournal within a
 * transaction and finished by finishAll. Both paths must end with the same files, time stamps and
 * references.
 */
#include <algorithm>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "ImageFixture.h"
#include "image/ImageFiles.h"
#include "image/ImageTable.h"
#include "core/os/FileJournal.h"
#include "platform/db/Transaction.h"
#include <functional>
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

namespace {

using namespace ImageFiles;
constexpr PublishFlag Y = PublishFlag::Yes, N = PublishFlag::No;

class ImageFilesTest : public ImageDbFixture {
protected:
    // The lists are indexed by slot number, so the usual 28 entries cover slots 0 to 27. A test
    // that reaches slot 28 has to ask for 29.
    static QList<PublishFlag> publish(PublishFlag f, int size = 28) { return QList<PublishFlag>(size, f); }
    static QList<qint32> member(qint32 m, int size = 28) { return QList<qint32>(size, m); }
    // Writes a layout with one picture object per path and tells the INI engine to forget the
    // earlier content, so that a test can follow which of these File entries get rewritten.
    void layout(qint32 number, const QStringList& files) {
        QString text = QStringLiteral("[Global]\r\nOption=1\r\nFeeExtension=1\r\nCount=%1\r\n").arg(files.size());
        for (int i = 0; i < files.size(); ++i)
            text += QStringLiteral("\r\n[Object-%1]\r\nOrder=%1\r\nObjectType=0\r\nFile=%2\r\nName=写真\r\nNumber=5\r\n")
                        .arg(i + 1)
                        .arg(files[i]);
        put(QStringLiteral("Draw/%1p3.txt").arg(number), TextCodec::toCp932(text));
        IniFile::forget(native(QStringLiteral("Draw/%1p3.txt").arg(number)));
    }
    // Reads the File entry through the INI engine, in the backslash form in which layouts store
    // it.
    QString layoutFile(qint32 number, int object) {
        return IniFile::readString(native(QStringLiteral("Draw/%1p3.txt").arg(number)), QStringLiteral("Object-%1").arg(object),
                                   u"File");
    }
    // An old, fixed stamp. A file still carrying it was not restamped, and one more than a day
    // younger got the current time.
    const QDateTime past = QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5));
};

TEST_F(ImageFilesTest, MoveOfAllSlotsFollowsTheNewClass) {
    put(QStringLiteral("Html/5/1234p5.jpg"), "five");
    put(QStringLiteral("Html/kaiin/6/1234p6.jpg"), "six");
    put(QStringLiteral("Jpeg/0/1234p0.jpg"));
    put(QStringLiteral("Jpeg/3/1234p3.jpg"));
    put(QStringLiteral("plan/1/1234p1.zch"));
    layout(1234, {QStringLiteral("Html\\5\\1234p5.jpg"), QStringLiteral("Jpeg\\0\\1234p0.jpg")});
    // Entry 6 marks slot 6 as member-only, which is why its file is looked for in Html\kaiin\6
    // instead of Html\6.
    QList<qint32> oldMember = member(0);
    oldMember[6] = 1;
    // Slot -1 stands for all slots. Going from class 0 to class 2 takes slots 5 and 6 out of Html
    // into Jpeg, while the pictures of slots 0 and 3 and the plan drawing keep their places.
    Move(1234, -1, 0, 2, publish(Y), publish(Y), oldMember, oldMember);
    EXPECT_EQ(bytes(QStringLiteral("Jpeg/5/1234p5.jpg")), QByteArray("five"));
    EXPECT_EQ(bytes(QStringLiteral("Jpeg/6/1234p6.jpg")), QByteArray("six"));
    EXPECT_FALSE(exists(QStringLiteral("Html/5/1234p5.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Html/kaiin/6/1234p6.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Jpeg/0/1234p0.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("plan/1/1234p1.zch")));
    // The layout entry follows the moved picture, and the entry for the unmoved slot 0 stays as it
    // was.
    EXPECT_EQ(layoutFile(1234, 1), QStringLiteral("Jpeg\\5\\1234p5.jpg"));
    EXPECT_EQ(layoutFile(1234, 2), QStringLiteral("Jpeg\\0\\1234p0.jpg"));

    // One slot whose picture is missing: nothing happens.
    Move(1234, 7, 2, 0, publish(Y), publish(Y), member(0), member(0));
    EXPECT_FALSE(exists(QStringLiteral("Html/7/1234p7.jpg")));
}

TEST_F(ImageFilesTest, MoveIntoClassZeroRefreshesTheStampOnlyFromClassThree) {
    const struct {
        qint32 from;
        bool refreshed;
    } cases[] = {{3, true}, {1, false}};
    for (const auto& c : cases) {
        // Each case gets its own number, 503 or 501, so the files of one round cannot be taken for
        // those of the other.
        const qint32 number = 500 + c.from;
        const QString name = QStringLiteral("Jpeg/4/%1p4.jpg").arg(number);
        put(name);
        setTime(name, past);
        const QString movie = QStringLiteral("Jpeg/a/%1pa.mp4").arg(number);
        put(movie);
        setTime(movie, past);
        // The files were put there behind ImageObject's back, and the first round has already
        // worked in these folders, so remembered folder listings are dropped before the move.
        ImageObject().forgetFolderEntries();
        Move(number, -1, c.from, 0, publish(Y), publish(Y), member(0), member(0));
        const QString moved = QStringLiteral("Html/4/%1p4.jpg").arg(number);
        ASSERT_TRUE(exists(moved)) << c.from;
        ASSERT_TRUE(exists(QStringLiteral("Html/a/%1pa.mp4").arg(number))) << c.from;
        // Out of class 3 the files get the current time, out of class 1 they keep the stamp of
        // 2020. The movie in folder a follows the same rule as the picture.
        EXPECT_EQ(modified(moved) > past.addDays(1), c.refreshed) << c.from;
        EXPECT_EQ(modified(QStringLiteral("Html/a/%1pa.mp4").arg(number)) > past.addDays(1), c.refreshed) << c.from;
    }
}

TEST_F(ImageFilesTest, GoPanoFolderMovesWholeAndReplacesTheTargets) {
    put(QStringLiteral("Html/a/1234gopano/gopano.html"), "new");
    put(QStringLiteral("Html/a/1234gopano/tiles/t1.jpg"), "tile");
    put(QStringLiteral("Html/a/1234pa.mp4"), "movie");
    // A file that exists only in the target folder shows whether the old folder is replaced or
    // merely merged into.
    put(QStringLiteral("Jpeg/a/1234gopano/old-only.txt"), "stale");
    // Slot 10 is the movie slot, and its files lie in folder a. When a gopano folder is there, it
    // is moved as a whole.
    Move(1234, 10, 0, 1, publish(Y), publish(Y), member(0), member(0));
    EXPECT_EQ(bytes(QStringLiteral("Jpeg/a/1234gopano/gopano.html")), QByteArray("new"));
    EXPECT_EQ(bytes(QStringLiteral("Jpeg/a/1234gopano/tiles/t1.jpg")), QByteArray("tile"));
    EXPECT_FALSE(exists(QStringLiteral("Jpeg/a/1234gopano/old-only.txt")));
    EXPECT_FALSE(QFileInfo::exists(native(QStringLiteral("Html/a/1234gopano"))));
    EXPECT_TRUE(exists(QStringLiteral("Html/a/1234pa.mp4")));  // the movie is not touched
    EXPECT_FALSE(ImageObject().Check(1234, 10, 1, Y, 0));
}

TEST_F(ImageFilesTest, MovingOneSlotsFlagsMovesItsFilesWithoutNewStamps) {
    put(QStringLiteral("Html/8/1234p8.jpg"));
    setTime(QStringLiteral("Html/8/1234p8.jpg"), past);
    // The entry starts with a backslash. It must still be recognised as the moved picture, and it
    // is written back without the backslash.
    layout(1234, {QStringLiteral("\\Html\\8\\1234p8.jpg")});
    // The new publish and member flags come first and the old ones last: here Y, 1 replaces Y, 0.
    // Swapped pairs would look for the file in the folder it is meant to go to.
    MovingThumsData(1234, 8, 0, Y, 1, Y, 0);  // now member-only; Html\kaiin\8 does not exist yet
    EXPECT_TRUE(exists(QStringLiteral("Html/kaiin/8/1234p8.jpg")));
    EXPECT_EQ(modified(QStringLiteral("Html/kaiin/8/1234p8.jpg")), past);
    EXPECT_EQ(layoutFile(1234, 1), QStringLiteral("Html\\kaiin\\8\\1234p8.jpg"));

    // The extension is in upper case on purpose: after the move the file is found as 1234pa.egg.
    put(QStringLiteral("Html/a/1234pa.EGG"));
    put(QStringLiteral("Html/a/1234pax.html"));
    // Taking back the publish flag moves the movie and its page from Html\a to Jpeg\a, though the
    // class stays 0.
    MovingThumsData(1234, 10, 0, N, 0, Y, 0);
    EXPECT_TRUE(exists(QStringLiteral("Jpeg/a/1234pa.egg")));
    EXPECT_TRUE(exists(QStringLiteral("Jpeg/a/1234pax.html")));
    // The page 1234pax.html lies in the same folder but must not be taken for the movie.
    EXPECT_EQ(ImageObject().MovieName(1234, 0, N, 0), QStringLiteral("1234pa.egg"));
}

TEST_F(ImageFilesTest, MoveAcrossFileSystemsCopiesAndRemoves) {
    // /dev/shm is usually a memory file system of its own, so a rename from the test folder into
    // it is refused and the move has to copy and then remove.
    QTemporaryDir other(QStringLiteral("/dev/shm/q5tav-XXXXXX"));
    struct stat a, b;
    // Equal device numbers would mean a plain rename works, and the test would prove nothing.
    if (!other.isValid() || ::stat("/dev/shm", &a) != 0 || ::stat(QFile::encodeName(folder.folder()).constData(), &b) != 0
        || a.st_dev == b.st_dev)
        GTEST_SKIP() << "no second file system";
    // Html becomes a link to the other file system. This has to come before anything is put into
    // Html, because a link cannot be made over an existing name.
    ASSERT_TRUE(QFile::link(other.path(), native(QStringLiteral("Html"))));
    put(QStringLiteral("Jpeg/5/1234p5.jpg"), "five");
    setTime(QStringLiteral("Jpeg/5/1234p5.jpg"), past);
    put(QStringLiteral("Jpeg/a/1234gopano/gopano.html"), "pano");
    Move(1234, -1, 1, 0, publish(Y), publish(Y), member(0), member(0));
    EXPECT_EQ(bytes(QStringLiteral("Html/5/1234p5.jpg")), QByteArray("five"));
    // A copied file would normally carry the current time, so the old stamp has to be set again. A
    // move from class 1 to class 0 does not refresh it.
    EXPECT_EQ(modified(QStringLiteral("Html/5/1234p5.jpg")), past);
    EXPECT_FALSE(exists(QStringLiteral("Jpeg/5/1234p5.jpg")));
    EXPECT_EQ(bytes(QStringLiteral("Html/a/1234gopano/gopano.html")), QByteArray("pano"));
    EXPECT_FALSE(QFileInfo::exists(native(QStringLiteral("Jpeg/a/1234gopano"))));
}

TEST_F(ImageFilesTest, CopyGivesTheTargetItsOwnFilesAndReferences) {
    put(QStringLiteral("Jpeg/0/1234p0.jpg"), "zero");
    put(QStringLiteral("Html/1/1234p1.jpg"), "plan picture");
    put(QStringLiteral("plan/1/1234p1.zch"), "drawing");
    put(QStringLiteral("Html/a/1234pa.egg"), "album");
    // The page mixes the spellings the rewrite has to understand: upper and lower case, single
    // quotes, no quotes, and spaces around the equals sign.
    put(QStringLiteral("Html/a/1234pax.htm"),
        "<object>\r\n<PARAM NAME = 'Album' value=\"1234pa.egg\">\r\n<param name=\"Other\" value=\"x\">\r\n"
        "<param name=Album  value=old.egg >\r\n</object>\r\n");
    // Both objects name the same picture, to show how many of the entries are redirected in the
    // copy.
    layout(1234, {QStringLiteral("Jpeg\\0\\1234p0.jpg"), QStringLiteral("Jpeg\\0\\1234p0.jpg")});
    setTime(QStringLiteral("Jpeg/0/1234p0.jpg"), past);
    // Each file is copied to the same slot under the number 1300. The copies get the current time,
    // unlike a plain move.
    Copy(1234, 1300, 0, 0, publish(Y), publish(Y), member(0), member(0));
    EXPECT_EQ(bytes(QStringLiteral("Jpeg/0/1300p0.jpg")), QByteArray("zero"));
    EXPECT_GT(modified(QStringLiteral("Jpeg/0/1300p0.jpg")), past.addDays(1));
    EXPECT_EQ(bytes(QStringLiteral("Html/1/1300p1.jpg")), QByteArray("plan picture"));
    EXPECT_EQ(bytes(QStringLiteral("plan/1/1300p1.zch")), QByteArray("drawing"));
    EXPECT_EQ(bytes(QStringLiteral("Html/a/1300pa.egg")), QByteArray("album"));
    EXPECT_EQ(layoutFile(1300, 1), QStringLiteral("Jpeg\\0\\1300p0.jpg"));
    EXPECT_EQ(layoutFile(1300, 2), QStringLiteral("Jpeg\\0\\1234p0.jpg"));  // only the first
    // The source's own layout must not be touched while the copy's is rewritten.
    EXPECT_EQ(layoutFile(1234, 1), QStringLiteral("Jpeg\\0\\1234p0.jpg"));
    // Both Album parameters come out in one uniform spelling and name the new movie, even the one
    // that said old.egg. The parameter Other is left alone.
    EXPECT_EQ(TextCodec::fromCp932(bytes(QStringLiteral("Html/a/1300pax.htm"))),
              QStringLiteral("<object>\r\n<param name=\"Album\" value=\"1300pa.egg\">\r\n<param name=\"Other\" value=\"x\">\r\n"
                             "<param name=\"Album\" value=\"1300pa.egg\">\r\n</object>\r\n"));
    // No message box was raised on the way.
    EXPECT_TRUE(boxes.isEmpty());
}

// A copy left to the journal (a run killed after its commit) ends as Copy ends it: new
// time stamps, the copied layout naming the copied pictures, the copied page its movie.
TEST_F(ImageFilesTest, ACopyLeftToTheJournalGetsItsStampsReferencesAndAlbumName) {
    put(QStringLiteral("Jpeg/0/1234p0.jpg"), "zero");
    put(QStringLiteral("Html/a/1234pa.egg"), "album");
    put(QStringLiteral("Html/a/1234pax.htm"), "<object>\r\n<PARAM NAME = 'Album' value=\"1234pa.egg\">\r\n</object>\r\n");
    layout(1234, {QStringLiteral("Jpeg\\0\\1234p0.jpg"), QStringLiteral("Jpeg\\0\\1234p0.jpg")});
    setTime(QStringLiteral("Jpeg/0/1234p0.jpg"), past);
    // The plan is built from the files found in the folders, so remembered listings must not hide
    // those just put there.
    ImageObject().forgetFolderEntries();
    // The plan describes the copies without making them. The flags of the source come before those
    // of the target.
    const QList<PlannedFile> plan = CopyPlan(1234, 1300, 0, 0, publish(Y), publish(Y), member(0), member(0));
    FileJournal journal(db, FileJournal::kMainTable);
    {
        // The entries are written in a transaction, so they exist only once it commits. Leaving
        // the block without doing the file work puts the test where a killed run would have
        // stopped.
        ldb::Transaction tx(db);
        EXPECT_EQ(RecordPlan(journal, plan), plan.size());
        tx.commit();
    }
    // Works off the recorded entries. Nothing but the journal is passed on: the plan itself is not
    // used again.
    FileJournal::finishAll(db, FileJournal::kMainTable);  // the next start
    EXPECT_EQ(bytes(QStringLiteral("Jpeg/0/1300p0.jpg")), QByteArray("zero"));
    EXPECT_GT(modified(QStringLiteral("Jpeg/0/1300p0.jpg")), past.addDays(1));
    EXPECT_EQ(layoutFile(1300, 1), QStringLiteral("Jpeg\\0\\1300p0.jpg"));
    EXPECT_EQ(layoutFile(1300, 2), QStringLiteral("Jpeg\\0\\1234p0.jpg"));  // only the first
    EXPECT_EQ(layoutFile(1234, 1), QStringLiteral("Jpeg\\0\\1234p0.jpg"));
    EXPECT_EQ(TextCodec::fromCp932(bytes(QStringLiteral("Html/a/1300pax.htm"))),
              QStringLiteral("<object>\r\n<param name=\"Album\" value=\"1300pa.egg\">\r\n</object>\r\n"));
    // Finished entries are removed from the journal table, so a later start does not repeat the
    // work.
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM ファイル作業"_qs), 0);
    EXPECT_TRUE(boxes.isEmpty());
}

// A class change's moves left to the journal: the layout names the moved picture.
TEST_F(ImageFilesTest, MovesLeftToTheJournalTakeTheLayoutsReferenceAlong) {
    put(QStringLiteral("Jpeg/4/503p4.jpg"), "four");
    setTime(QStringLiteral("Jpeg/4/503p4.jpg"), past);
    layout(503, {QStringLiteral("Jpeg\\4\\503p4.jpg")});
    ImageObject().forgetFolderEntries();
    // Class 3 to class 0 takes slot 4 from Jpeg to Html, and the journal has to remember that this
    // change also refreshes the stamp.
    const QList<PlannedFile> plan = MovePlan(503, -1, 3, 0, publish(Y), publish(Y), member(0), member(0));
    FileJournal journal(db, FileJournal::kMainTable);
    {
        ldb::Transaction tx(db);
        RecordPlan(journal, plan);
        tx.commit();
    }
    FileJournal::finishAll(db, FileJournal::kMainTable);  // the next start
    EXPECT_EQ(bytes(QStringLiteral("Html/4/503p4.jpg")), QByteArray("four"));
    EXPECT_GT(modified(QStringLiteral("Html/4/503p4.jpg")), past.addDays(1));  // out of class 3
    // The reference changes together with the file. Otherwise the layout would name a picture that
    // is no longer there.
    EXPECT_EQ(layoutFile(503, 1), QStringLiteral("Html\\4\\503p4.jpg"));
}

TEST_F(ImageFilesTest, CopiedPageNamesItsMovieEscaped) {
    put(QStringLiteral("Jpeg/a/7pa.egg"));
    put(QStringLiteral("Jpeg/a/7pax.htm"), "<param name=\"Album\" value=\"7pa.egg\">");
    // The quote character sorts before "e", so this file is the first movie name found for number
    // 8.
    put(QStringLiteral("Jpeg/a/8pa.\"&<x>"));  // a file of the target that sorts before 8pa.egg
    // The page is rewritten with the name found in the target folder, which is why it does not say
    // 8pa.egg. Without the escapes, the quote in that name would end the attribute early.
    Copy(7, 8, 1, 1, publish(Y), publish(Y), member(0), member(0));
    EXPECT_TRUE(exists(QStringLiteral("Jpeg/a/8pa.egg")));
    EXPECT_EQ(TextCodec::fromCp932(bytes(QStringLiteral("Jpeg/a/8pax.htm"))),
              QStringLiteral("<param name=\"Album\" value=\"8pa.&quot;&amp;&lt;x&gt;\">"));
}

TEST_F(ImageFilesTest, CopyOfAGoPanoFolderOverwritesTheTargets) {
    put(QStringLiteral("Html/a/1234gopano/gopano.html"), "pano");
    put(QStringLiteral("Html/kaiin/a/1300gopano/gopano.html"), "stale");
    // The last list marks the target as member-only while the source is not, so the folder goes
    // from Html\a to Html\kaiin\a.
    Copy(1234, 1300, 0, 0, publish(Y), publish(Y), member(0), member(1));
    EXPECT_EQ(bytes(QStringLiteral("Html/kaiin/a/1300gopano/gopano.html")), QByteArray("pano"));
    // A copy leaves the source folder in place.
    EXPECT_TRUE(exists(QStringLiteral("Html/a/1234gopano/gopano.html")));
}

TEST_F(ImageFilesTest, DeleteRemovesTheFilesOfTheSlots) {
    put(QStringLiteral("Draw/1234p3.txt"));
    put(QStringLiteral("Jpeg/3/1234p3.jpg"));
    put(QStringLiteral("Jpeg/4/1234p4.jpg"));
    // Slot 3 owns the layout as well as its picture, and both go. Slot 4 is not asked for and
    // stays.
    Delete(1234, 3, 1, publish(Y), member(0));
    EXPECT_FALSE(exists(QStringLiteral("Draw/1234p3.txt")));
    EXPECT_FALSE(exists(QStringLiteral("Jpeg/3/1234p3.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Jpeg/4/1234p4.jpg")));

    put(QStringLiteral("Jpeg/a/1234pa.mp4"));
    put(QStringLiteral("Jpeg/a/1234pax.htm"));
    // Slot 10 uses folder a, not a folder named 10. This file is a decoy that both deletions of
    // the slot must leave alone.
    put(QStringLiteral("Jpeg/10/1234p10.jpg"));
    Delete(1234, 10, 1, publish(Y), member(0));
    EXPECT_FALSE(exists(QStringLiteral("Jpeg/a/1234pa.mp4")));
    EXPECT_FALSE(exists(QStringLiteral("Jpeg/a/1234pax.htm")));
    EXPECT_TRUE(exists(QStringLiteral("Jpeg/10/1234p10.jpg")));

    // With a GoPano folder only the folder goes.
    put(QStringLiteral("Jpeg/a/1234gopano/gopano.html"));
    put(QStringLiteral("Jpeg/a/1234pa.mp4"));
    put(QStringLiteral("plan/2/1234p2.zch"));
    put(QStringLiteral("Jpeg/2/1234p2.jpg"));
    row(1234, 2, 21, 0, 0);
    put(QStringLiteral("Jpeg/28/1234p28.jpg"));
    // The lists hold 29 entries here so that they reach slot 28, whose picture is to be deleted
    // too.
    Delete(1234, -1, 1, publish(Y, 29), member(0, 29));
    EXPECT_FALSE(QFileInfo::exists(native(QStringLiteral("Jpeg/a/1234gopano"))));
    // The folder takes the place of the movie in slot 10, so the movie beside it is not deleted.
    EXPECT_TRUE(exists(QStringLiteral("Jpeg/a/1234pa.mp4")));
    EXPECT_FALSE(exists(QStringLiteral("plan/2/1234p2.zch")));
    EXPECT_FALSE(exists(QStringLiteral("Jpeg/2/1234p2.jpg")));
    EXPECT_FALSE(exists(QStringLiteral("Jpeg/28/1234p28.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("Jpeg/10/1234p10.jpg")));
    EXPECT_EQ(rows(1234), 1);  // the table is the caller's

    // Tables that do not reach the highest slot fail before anything is deleted.
    put(QStringLiteral("Jpeg/4/1234p4.jpg"));
    // These lists have 28 entries and end at slot 27, one short of the call above, which is an
    // error instead of a partial deletion.
    EXPECT_THROW(Delete(1234, -1, 1, publish(Y), member(0)), VbError);
}

TEST_F(ImageFilesTest, RenameChangesThePrefixOfEveryFile) {
    // An index that is neither the old nor the new one of the call below, so the check afterwards
    // shows that Rename leaves the object's setting as it found it.
    ImageObject().setSymbolIndex(2);
    put(QStringLiteral("Draw/1234p3.txt"));
    layout(1234, {QStringLiteral("Html\\4\\1234p4.jpg")});
    put(QStringLiteral("Html/4/1234p4.jpg"), "four");
    put(QStringLiteral("plan/11/1234p11.zch"));
    put(QStringLiteral("Html/a/1234pa.egg"));
    put(QStringLiteral("Html/a/1234pax.htm"), "<param name=\"Album\" value=\"1234pa.egg\">");
    setTime(QStringLiteral("Html/4/1234p4.jpg"), past);
    // The last two arguments are the old and the new prefix index: -1 means no prefix, 0 the
    // prefix "k". So 1234p4.jpg becomes k1234p4.jpg in the same folder.
    Rename(1234, 0, publish(Y), member(0), -1, 0);
    EXPECT_EQ(ImageObject().SymbolIndex(), 2);
    EXPECT_EQ(bytes(QStringLiteral("Html/4/k1234p4.jpg")), QByteArray("four"));
    // A renamed file gets the current time, though its content does not change.
    EXPECT_GT(modified(QStringLiteral("Html/4/k1234p4.jpg")), past.addDays(1));
    EXPECT_TRUE(exists(QStringLiteral("plan/11/k1234p11.zch")));
    EXPECT_TRUE(exists(QStringLiteral("Html/a/k1234pa.egg")));
    EXPECT_FALSE(exists(QStringLiteral("Draw/1234p3.txt")));
    // The layout is renamed as well, and its entry must name the picture with the new prefix.
    EXPECT_EQ(IniFile::readString(native(QStringLiteral("Draw/k1234p3.txt")), u"Object-1", u"File"),
              QStringLiteral("Html\\4\\k1234p4.jpg"));
    EXPECT_EQ(TextCodec::fromCp932(bytes(QStringLiteral("Html/a/k1234pax.htm"))),
              QStringLiteral("<param name=\"Album\" value=\"k1234pa.egg\">"));

    // The same prefix on both sides leaves every file where it is.
    Rename(1234, 0, publish(Y), member(0), 0, 0);
    EXPECT_EQ(bytes(QStringLiteral("Html/4/k1234p4.jpg")), QByteArray("four"));
}

TEST_F(ImageFilesTest, RecordCheckDropsRowsOfMissingFiles) {
    row(1234, 2, 1, 1, 0);  // slot 4, file present
    row(1234, 2, 2, 1, 0);  // slot 5, file missing
    row(1234, 3, 1, 0, 0);  // slot 3: the layout is missing (the picture is not looked at)
    put(QStringLiteral("Html/4/1234p4.jpg"));
    // The picture of slot 3 exists, yet its row is dropped: what counts for this slot is the
    // layout in Draw. One row of three is left.
    put(QStringLiteral("Jpeg/3/1234p3.jpg"));
    ImageRecord_Check(db, 1234, 0, publish(Y), member(0));
    EXPECT_EQ(rows(1234), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT 表示順 FROM 画像マスタ WHERE 物件番号=1234")), 1);
}

TEST_F(ImageFilesTest, TextStreamsReadAndWriteWholeFiles) {
    QString text = QStringLiteral("unchanged");
    QDir().mkpath(native(QStringLiteral("Html/a")));
    // True reports a failure. The caller's text stays as it was and one critical message is shown,
    // starting with error 53, file not found.
    EXPECT_TRUE(ReadTextStream(AppFolder() + QStringLiteral("Html\\a\\none.htm"), text));
    EXPECT_EQ(text, QStringLiteral("unchanged"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("53\r\n")));
    EXPECT_EQ(boxes[0].buttons, int(MsgBox::vbCritical));

    const QString page = AppFolder() + QStringLiteral("Html\\a\\p.htm");
    // Without the create flag a missing file is a failure, which shows the second message.
    EXPECT_TRUE(WriteTextStream(page, QStringLiteral("x"), false));  // must exist without create
    // The full-width tilde and the circled digit tell CP932 from plain Shift_JIS, so they would be
    // lost with the wrong codec.
    EXPECT_FALSE(WriteTextStream(page, QStringLiteral("物件～①"), true));
    EXPECT_EQ(bytes(QStringLiteral("Html/a/p.htm")), TextCodec::toCp932(QStringLiteral("物件～①")));
    EXPECT_FALSE(ReadTextStream(page, text));
    EXPECT_EQ(text, QStringLiteral("物件～①"));
    // The new text is shorter than the old one. The comparison below fails if the rest of the old
    // content stays behind it.
    EXPECT_FALSE(WriteTextStream(page, QStringLiteral("短"), false));
    EXPECT_EQ(bytes(QStringLiteral("Html/a/p.htm")), TextCodec::toCp932(QStringLiteral("短")));
    // Two failures, two messages: the successful calls showed none.
    EXPECT_EQ(boxes.size(), 2);
}

// A planned move moves nothing; recorded in the journal, what a run killed after its
// commit left owed is put where Move puts it by the journal alone.
TEST_F(ImageFilesTest, PlannedFilesLeftToTheJournalEndWhereMovePutsTheFiles) {
    QList<qint32> memberSix = member(0);
    memberSix[6] = 1;
    // moved runs parallel to files and may be shorter: entry i tells where files[i] must end. The
    // numbers 1234 to 1236 keep the cases apart.
    const struct Case {
        const char* name;
        QStringList files;      // before
        // The plan is a function because it must be built after the files of its case exist.
        std::function<QList<PlannedFile>()> plan;
        QStringList moved;      // afterwards, in the order of files
        QStringList gone;
    } cases[] = {
        {"all slots into another class", {u"Html/5/1234p5.jpg"_qs, u"Html/kaiin/6/1234p6.jpg"_qs},
         [&] { return MovePlan(1234, -1, 0, 2, publish(Y), publish(Y), memberSix, memberSix); },
         {u"Jpeg/5/1234p5.jpg"_qs, u"Jpeg/6/1234p6.jpg"_qs}, {}},
        {"one slot's member flag", {u"Html/8/1235p8.jpg"_qs},
         [] { return MovingThumsPlan(1235, 8, 0, Y, 1, Y, 0); }, {u"Html/kaiin/8/1235p8.jpg"_qs}, {}},
        {"a GoPano folder over an old one", {u"Html/a/1236gopano/gopano.html"_qs, u"Jpeg/a/1236gopano/old-only.txt"_qs},
         [&] { return MovePlan(1236, 10, 0, 1, publish(Y), publish(Y), member(0), member(0)); },
         {u"Jpeg/a/1236gopano/gopano.html"_qs}, {u"Jpeg/a/1236gopano/old-only.txt"_qs}},
    };
    for (const Case& c : cases) {
        // Each file holds its own first path as content, so the bytes found later prove which file
        // arrived there.
        for (const QString& f : c.files)
            put(f, f.toUtf8());
        ImageObject().forgetFolderEntries();
        const QList<PlannedFile> plan = c.plan();
        EXPECT_FALSE(plan.isEmpty()) << c.name;
        // Building the plan must leave all files in their old places.
        for (const QString& f : c.files)
            EXPECT_TRUE(exists(f)) << c.name << " nothing moved by the plan: " << f.toStdString();
        FileJournal journal(db, FileJournal::kMainTable);
        {
            ldb::Transaction tx(db);
            EXPECT_EQ(RecordPlan(journal, plan), plan.size()) << c.name;
            tx.commit();
        }
        // The journal counts moves only, so the expected number leaves out the plan's other
        // entries.
        EXPECT_EQ(FileJournal::finishAll(db, FileJournal::kMainTable).moved,
                  std::count_if(plan.cbegin(), plan.cend(), [](const PlannedFile& p) { return p.isMove(); }))
            << c.name;
        for (qsizetype i = 0; i < c.moved.size(); ++i) {
            EXPECT_EQ(bytes(c.moved[i]), c.files[i].toUtf8()) << c.name;
            EXPECT_FALSE(exists(c.files[i])) << c.name;
        }
        for (const QString& f : c.gone)
            EXPECT_FALSE(exists(f)) << c.name << ' ' << f.toStdString();
        EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM ファイル作業"_qs), 0) << c.name;
    }
}

// A planned copy writes nothing; left to the journal, every file of the source (a GoPano
// folder file by file) is copied to where Copy puts it.
TEST_F(ImageFilesTest, APlannedCopyLeftToTheJournalCopiesEveryFile) {
    put(u"Html/5/1234p5.jpg"_qs, "five");
    put(u"plan/1/1234p1.zch"_qs, "plan");
    put(u"Html/a/1234gopano/gopano.html"_qs, "pano");
    put(u"Html/a/1234gopano/tiles/t1.jpg"_qs, "tile");
    ImageObject().forgetFolderEntries();
    const QList<PlannedFile> plan = CopyPlan(1234, 1300, 0, 0, publish(Y), publish(Y), member(0), member(0));
    // Four copies: the picture, the plan drawing and the two files of the gopano folder, which are
    // listed one by one and not as a single folder.
    EXPECT_EQ(std::count_if(plan.cbegin(), plan.cend(), [](const PlannedFile& p) { return p.copy; }), 4);
    EXPECT_FALSE(exists(u"Html/5/1300p5.jpg"_qs)) << "nothing copied by the plan";
    FileJournal journal(db, FileJournal::kMainTable);
    {
        ldb::Transaction tx(db);
        EXPECT_EQ(RecordPlan(journal, plan), plan.size());
        tx.commit();
    }
    // The count matches the entries marked as copies, including the one from the subfolder tiles,
    // which has to be created in the target.
    EXPECT_EQ(FileJournal::finishAll(db, FileJournal::kMainTable).copied, 4);
    EXPECT_EQ(bytes(u"Html/5/1300p5.jpg"_qs), QByteArray("five"));
    EXPECT_EQ(bytes(u"plan/1/1300p1.zch"_qs), QByteArray("plan"));
    EXPECT_EQ(bytes(u"Html/a/1300gopano/gopano.html"_qs), QByteArray("pano"));
    EXPECT_EQ(bytes(u"Html/a/1300gopano/tiles/t1.jpg"_qs), QByteArray("tile"));
    // The source is still there with its content, as a copy requires.
    EXPECT_EQ(bytes(u"Html/5/1234p5.jpg"_qs), QByteArray("five"));
}

}  // namespace
