/*
 * Checks how a property number, a slot, a class and the publish and member flags turn into file
 * names, folders and found-or-missing answers. The tests put real files below the temporary folder
 * and ask the shared image object about them. Check and MatchCheck answer true when the file is
 * missing, so EXPECT_FALSE means that it was found. Prefix letter and program folder are state of
 * that object: they stay set for the rest of a test and are reset by the fixture.
 */
#include <optional>
#include <QTemporaryDir>
#include <QThread>

#include "ImageFixture.h"

namespace {

cImageObject& store() { return ImageObject(); }

class ImageSlotsTest : public ImageFolderFixture {
protected:
    // The path below the installation, on this machine.
    QString rel(const QString& systemPath) const {
        // Results come in system form with backslashes, so they are made native before the folder
        // is cut off. A path outside the folder keeps its full text behind a marker, which makes
        // the mismatch readable.
        const QString n = AppEnv::nativePath(systemPath);
        return n.startsWith(folder.folder()) ? n.mid(folder.folder().size()) : QStringLiteral("<outside> ") + n;
    }
};

TEST_F(ImageSlotsTest, PicturePathFollowsClassPublishAndMemberFlags) {
    // The value 1 is built on purpose: it is neither Yes nor No, and the path rule must treat it
    // like No.
    const PublishFlag yes = PublishFlag::Yes, no = PublishFlag::No, one = PublishFlag(1);
    struct Case {
        qint32 slot, cls;
        PublishFlag publish;
        qint32 member;
        const char* path;
    } cases[] = {
        {5, 0, yes, 0, "Html/5/1234p5.jpg"},
        {5, 0, yes, 1, "Html/kaiin/5/1234p5.jpg"},
        {5, 0, yes, 2, "Html/kaiin/5/1234p5.jpg"},   // any member value but 0
        {5, 2, yes, 0, "Jpeg/5/1234p5.jpg"},
        {5, 0, no, 1, "Jpeg/5/1234p5.jpg"},
        {5, 0, one, 0, "Jpeg/5/1234p5.jpg"},          // 1 is not the system's True
        {0, 0, yes, 0, "Jpeg/0/1234p0.jpg"},
        {3, 0, yes, 1, "Jpeg/3/1234p3.jpg"},
        {9, 0, yes, 0, "Jpeg/9/1234p9.jpg"},
        {28, 0, yes, 0, "Html/28/1234p28.jpg"},
        {10, 0, yes, 0, "Html/10/1234p10.jpg"},
    };
    // Html needs class 0, the flag Yes and a slot other than 0, 3 and 9; every other case here
    // lands in Jpeg. The member value matters only inside Html: slot 5 with member 1 goes to
    // Html/kaiin/5, but slot 3 with member 1 stays in Jpeg/3.
    for (const Case& c : cases)
        EXPECT_EQ(rel(store().ImagePath(1234, c.slot, c.cls, c.publish, c.member)), QString::fromLatin1(c.path))
            << "slot " << c.slot << " class " << c.cls << " member " << c.member;
    // Slot 10 has two folder names: the photo folder is "a", while ImagePath above puts the same
    // slot in "10".
    EXPECT_EQ(rel(store().PhotoFolderPath(1234, 10, 0, yes, 0)), QStringLiteral("Html/a"));
    EXPECT_EQ(rel(store().PhotoFolderPath(1234, 4, 0, yes, 1)), QStringLiteral("Html/kaiin/4"));
    EXPECT_EQ(rel(store().PlanPath(1234, 11)), QStringLiteral("plan/11/1234p11.zch"));
    EXPECT_EQ(rel(store().DrawPath(1234)), QStringLiteral("Draw/1234p3.txt"));
    // Folder texts stay system texts until the file boundary.
    EXPECT_EQ(store().ImagePath(1234, 5, 0, yes, 1), AppFolder() + QStringLiteral("Html\\kaiin\\5\\1234p5.jpg"));
}

TEST_F(ImageSlotsTest, PrefixLetterStandsBeforeEveryNameButTheGoPanoFolderAndTheMatchNames) {
    const struct {
        qint32 index;
        const char* letter;
    } prefixes[] = {{0, "k"}, {1, "m"}, {2, "t"}, {3, "z"}, {4, "i"}, {5, ""}, {-1, ""}};
    // Index 0 to 4 picks a letter, and both 5 and -1 mean no prefix. With index 2, slot 5 of
    // property 1234 becomes t1234p5.jpg.
    for (const auto& p : prefixes) {
        store().setSymbolIndex(p.index);
        const QString s = QString::fromLatin1(p.letter);
        EXPECT_EQ(store().ImageName(1234, 5), s + QStringLiteral("1234p5.jpg"));
        EXPECT_EQ(store().PlanName(1234, 1), s + QStringLiteral("1234p1.zch"));
        EXPECT_EQ(store().DrawName(1234), s + QStringLiteral("1234p3.txt"));
        // Movies and pages use the letter "a" in place of a slot number and take over the source's
        // extension in lower case. Class 2 sends the page below to Jpeg by the same rule as
        // pictures.
        EXPECT_EQ(rel(store().MakeMoviePath(QStringLiteral("C:\\x\\Tour.MP4"), 1234, 0, PublishFlag::Yes, 0)),
                  QStringLiteral("Html/a/") + s + QStringLiteral("1234pa.mp4"));
        EXPECT_EQ(rel(store().MakeBrowsePath(QStringLiteral("/tmp/page.HTML"), 1234, 2, PublishFlag::Yes, 0)),
                  QStringLiteral("Jpeg/a/") + s + QStringLiteral("1234pax.html"));
        EXPECT_EQ(rel(store().GetGoPanoDirPath(1234, 0, PublishFlag::Yes, 1)), QStringLiteral("Html/kaiin/a/1234gopano"));
        EXPECT_EQ(store().MatchImageName(1234, 5), QStringLiteral("1234p5.jpg"));
    }
}

TEST_F(ImageSlotsTest, SlotMappingBothWays) {
    const struct {
        qint32 slot;
        qint16 kind, order;
    } table[] = {{0, 0, 1},  {1, 1, 1},  {2, 1, 2},  {3, 3, 1},   {4, 2, 1},   {8, 2, 5},  {9, 4, 1},
                 {10, 5, 1}, {11, 1, 3}, {12, 1, 4}, {13, 2, 6},  {27, 2, 20}, {28, 2, 21}, {30, 2, 23}};
    // Photos (kind 2) lie in two runs: slots 4 to 8 are orders 1 to 5, and from slot 13 the order
    // is the slot less 7, so 28 gives 21. Slots 11 and 12 continue kind 1 with orders 3 and 4.
    // PictureFolder must undo both steps exactly, or a row would point to another slot's file.
    for (const auto& s : table) {
        EXPECT_EQ(store().Photo_GroupGet(s.slot), s.kind) << s.slot;
        EXPECT_EQ(store().Photo_OrderNumber(s.slot), s.order) << s.slot;
        EXPECT_EQ(store().PictureFolder(s.kind, s.order), QString::number(s.slot)) << s.slot;
    }
    // A slot below 0 is not refused: it falls to the photo kind, with order -1 - 7 = -8.
    EXPECT_EQ(store().Photo_GroupGet(-1), 2);
    EXPECT_EQ(store().Photo_OrderNumber(-1), -8);
    EXPECT_EQ(store().PictureFolder(1, 3), QStringLiteral("11"));
    // Order 0 still gives a folder number, 7, whereas the unknown kind 6 gives an empty text.
    EXPECT_EQ(store().PictureFolder(2, 0), QStringLiteral("7"));
    EXPECT_EQ(store().PictureFolder(6, 1), QString());
    EXPECT_EQ(store().ImageNumberName(2, 21), QStringLiteral("写真21"));
    EXPECT_EQ(store().ImageNumberName(1, 3), QStringLiteral("間取3"));
    EXPECT_EQ(store().ImageNumberName(5, 1), QStringLiteral("動画"));
    EXPECT_EQ(store().ImageNumberName(7, 1), QString());
}

TEST_F(ImageSlotsTest, MatchNumberingCountsTwoLowerFromFifteenWithoutPrefix) {
    // A prefix is set so that the test can tell both namings apart: match names leave it out.
    store().setSymbolIndex(3);
    EXPECT_EQ(store().MatchImageName(1234, 14), QStringLiteral("1234p14.jpg"));
    EXPECT_EQ(store().MatchImageName(1234, 15), QStringLiteral("1234p13.jpg"));
    EXPECT_EQ(store().MatchImageName(1234, 27), QStringLiteral("1234p25.jpg"));
    // The lower number applies to the folder as well as to the name: slot 15 is looked for in
    // folder 13.
    EXPECT_EQ(rel(store().MatchImagePath(1234, 15, 0, PublishFlag::Yes, 0)), QStringLiteral("Html/13/1234p13.jpg"));
    put(QStringLiteral("Html/13/1234p13.jpg"));
    // One file gives two answers: the match look-up for slot 15 finds it, the plain one does not.
    EXPECT_FALSE(store().MatchCheck(1234, 15, 0, PublishFlag::Yes, 0));
    EXPECT_TRUE(store().Check(1234, 15, 0, PublishFlag::Yes, 0));  // z1234p15.jpg is missing
}

TEST_F(ImageSlotsTest, CheckAnswersForTheFileOfTheSlot) {
    // Slot 3 is the layout file, not the picture.
    put(QStringLiteral("Jpeg/3/1234p3.jpg"));
    // The picture for slot 3 exists at this point, yet the slot counts as missing until the text
    // file in Draw is there.
    EXPECT_TRUE(store().Check(1234, 3, 0, PublishFlag::Yes, 0));
    put(QStringLiteral("Draw/1234p3.txt"));
    EXPECT_FALSE(store().Check(1234, 3, 0, PublishFlag::Yes, 0));
    // A folder is no file.
    QDir().mkpath(native(QStringLiteral("Html/5/1234p5.jpg")));
    EXPECT_TRUE(store().Check(1234, 5, 0, PublishFlag::Yes, 0));
    EXPECT_EQ(store().GetUpdateTime(1234, 5, 0, PublishFlag::Yes, 0), QString());
    // Under a prefix, and after the prefix or the program folder changed.
    store().setSymbolIndex(3);
    put(QStringLiteral("Html/kaiin/7/z1234p7.jpg"));
    put(QStringLiteral("Draw/z1234p3.txt"));
    // Slot 7 is found only with member 1, since the file lies below kaiin. Slot 3 ignores the
    // member value, as Draw has no such branch.
    EXPECT_FALSE(store().Check(1234, 7, 0, PublishFlag::Yes, 1));
    EXPECT_FALSE(store().Check(1234, 3, 0, PublishFlag::Yes, 1));
    EXPECT_TRUE(store().Check(1234, 7, 0, PublishFlag::Yes, 0));
    store().setSymbolIndex(-1);
    // Without the prefix the name asked for is 1234p7.jpg, and only z1234p7.jpg was written.
    EXPECT_TRUE(store().Check(1234, 7, 0, PublishFlag::Yes, 1));
    QTemporaryDir elsewhere;
    // The source path moves the look-up to an empty folder, so slot 3 goes missing. An empty path
    // brings back the installation, where Draw/1234p3.txt from above still lies.
    store().setAPLSourcePath(elsewhere.path());
    EXPECT_TRUE(store().Check(1234, 3, 0, PublishFlag::Yes, 0));
    store().setAPLSourcePath(QString());
    EXPECT_FALSE(store().Check(1234, 3, 0, PublishFlag::Yes, 0));
    put(QStringLiteral("Html/kaiin/6/1234p6.jpg"));
    setTime(QStringLiteral("Html/kaiin/6/1234p6.jpg"), QDateTime(QDate(2023, 4, 5), QTime(13, 7, 9)));
    EXPECT_FALSE(store().Check(1234, 6, 0, PublishFlag::Yes, 1));
    // Month, day and hour are padded to two digits and the hour runs to 24, so 13:07:09 on 5 April
    // is a full test of the format.
    EXPECT_EQ(store().GetUpdateTime(1234, 6, 0, PublishFlag::Yes, 1), QStringLiteral("2023/04/05 13:07:09"));
}

TEST_F(ImageSlotsTest, ListingAnswersAsTheFoldersWereWhenRead) {
    put(QStringLiteral("Html/4/1234p4.jpg"));
    put(QStringLiteral("Draw/1234p3.txt"));
    put(QStringLiteral("Html/kaiin/6/1234p6.jpg"));
    QDir().mkpath(native(QStringLiteral("Html/5/1234p5.jpg")));  // a folder is no file
    const struct {
        int slot, member;
        bool missing;
    } cases[] = {{4, 0, false}, {3, 0, false}, {6, 1, false}, {5, 0, true}, {6, 0, true}, {7, 0, true}, {1, 0, true}};
    // The same table runs without and with a listing: a listing may save folder reads but must not
    // change an answer while the files stand still.
    for (const bool listed : {false, true}) {
        // The optional keeps the listing alive for the whole second pass and ends it with that
        // pass, before the block below makes its own.
        std::optional<cImageObject::FolderListing> listing;
        if (listed)
            listing.emplace(store());
        for (const auto& c : cases)
            EXPECT_EQ(store().Check(1234, c.slot, 0, PublishFlag::Yes, c.member), c.missing)
                << "slot " << c.slot << " member " << c.member << (listed ? " listed" : "");
    }
    {
        cImageObject::FolderListing listing(store());
        // This first question comes before the file exists, so the listing holds folder 7 without
        // it. An added file stays unseen until the listing ends, while a removed one is noticed at
        // once.
        EXPECT_TRUE(store().Check(1234, 7, 0, PublishFlag::Yes, 0));
        put(QStringLiteral("Html/7/1234p7.jpg"));
        EXPECT_TRUE(store().Check(1234, 7, 0, PublishFlag::Yes, 0));  // the folder as it was read
        QFile::remove(native(QStringLiteral("Html/4/1234p4.jpg")));
        EXPECT_TRUE(store().Check(1234, 4, 0, PublishFlag::Yes, 0));  // a listed file is still asked about
    }
    // The listing's scope has ended, so the file added during it is found now.
    EXPECT_FALSE(store().Check(1234, 7, 0, PublishFlag::Yes, 0));
}

TEST_F(ImageSlotsTest, MovieSlotFindsMovieAndGoPanoPage) {
    // No movie: the path is the movie folder, Check reports it missing.
    EXPECT_TRUE(store().MoviePath(1234, 0, PublishFlag::Yes, 0).endsWith(QStringLiteral("a\\")));
    EXPECT_TRUE(store().Check(1234, 10, 0, PublishFlag::Yes, 0));
    EXPECT_EQ(store().GetUpdateTime(1234, 10, 0, PublishFlag::Yes, 0), QString());

    // The first match by name, letter case ignored; other properties' files do not match.
    put(QStringLiteral("Html/a/12345pa.mp4"));
    put(QStringLiteral("Html/a/1234pax.htm"));
    EXPECT_EQ(store().MovieName(1234, 0, PublishFlag::Yes, 0), QString());
    put(QStringLiteral("Html/a/1234PA.WMV"));
    put(QStringLiteral("Html/a/1234pa.egg"));
    // "egg" comes before "WMV" only if letter case is ignored, because plain character order puts
    // the capitals of 1234PA first.
    EXPECT_EQ(store().MovieName(1234, 0, PublishFlag::Yes, 0), QStringLiteral("1234pa.egg"));
    EXPECT_EQ(store().BrowseName(1234, 0, PublishFlag::Yes, 0), QStringLiteral("1234pax.htm"));
    EXPECT_FALSE(store().Check(1234, 10, 0, PublishFlag::Yes, 0));
    EXPECT_TRUE(store().Check(1234, 10, 2, PublishFlag::Yes, 0));  // the movie is not under Jpeg\a

    // A removed movie is seen at once.
    QFile::remove(native(QStringLiteral("Html/a/1234pa.egg")));
    EXPECT_EQ(store().MovieName(1234, 0, PublishFlag::Yes, 0), QStringLiteral("1234PA.WMV"));

    // A GoPano page wins over the movie.
    put(QStringLiteral("Html/a/1234gopano/gopano.html"));
    EXPECT_TRUE(store().IsGoPanoHTML(1234, 0, PublishFlag::Yes, 0));
    EXPECT_EQ(rel(store().MoviePath(1234, 0, PublishFlag::Yes, 0)), QStringLiteral("Html/a/1234gopano/gopano.html"));
    // With the last movie gone, the GoPano page alone is enough to make slot 10 present.
    QFile::remove(native(QStringLiteral("Html/a/1234PA.WMV")));
    EXPECT_FALSE(store().Check(1234, 10, 0, PublishFlag::Yes, 0));
}

TEST_F(ImageSlotsTest, MovieSeenAfterItsFolderChangesAgain) {
    // Entries are remembered; a later change of the folder is still seen.
    EXPECT_EQ(store().MovieName(77, 0, PublishFlag::Yes, 0), QString());
    QDir().mkpath(native(QStringLiteral("Html/a")));
    EXPECT_EQ(store().MovieName(77, 0, PublishFlag::Yes, 0), QString());
    QThread::msleep(250);  // the folder's stamps are old enough to be trusted
    // Entries may be remembered from this call on, as the folder has been quiet for a while. The
    // file put next must still be seen, so a remembered list has to be dropped when the folder
    // changes.
    EXPECT_EQ(store().MovieName(77, 0, PublishFlag::Yes, 0), QString());
    put(QStringLiteral("Html/a/77pa.mp4"));
    EXPECT_EQ(store().MovieName(77, 0, PublishFlag::Yes, 0), QStringLiteral("77pa.mp4"));
}

TEST_F(ImageSlotsTest, ExtensionOfATargetComesFromTheFileNameOnly) {
    const struct {
        const char* source;
        const char* name;
    } cases[] = {
        {"C:\\x\\Tour.MP4", "1234pa.mp4"},
        {"/home/u/a.b/movie", "1234pa"},            // a dot in a folder name does not count
        {"C:\\a.b\\movie", "1234pa"},
        {"/tmp/x.mp4/..", "1234pa"},
        {"/tmp/clip.abcdefghi", "1234pa.abcdefghi"},  // any length
        {"/tmp/clip.M P4", "1234pa.m p4"},
        {"/tmp/clip.mp\t4", "1234pa"},               // no control character
        {"/tmp/clip.", "1234pa"},
        {"/tmp/clip.3gp", "1234pa.3gp"},
    };
    // Both slash kinds end a folder name, whatever the platform, and only the last part is
    // searched for a dot. In "/tmp/x.mp4/.." that part is "..", which gives no extension. A space
    // is kept, but a tab drops the whole extension, and a lone final dot adds nothing.
    for (const auto& c : cases) {
        const QString target = store().MakeMoviePath(QString::fromUtf8(c.source), 1234, 0, PublishFlag::Yes, 0);
        EXPECT_EQ(rel(target), QStringLiteral("Html/a/") + QString::fromLatin1(c.name)) << c.source;
    }
}

}  // namespace
