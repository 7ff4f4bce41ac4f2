// The generator picture table and picture sizes.
#include <QImage>
#include <gtest/gtest.h>

#include "WebFixture.h"
#include "core/config/cImageObject.h"

namespace {

using namespace WebTest;

// Checks how rows of 画像マスタ become the slots of the table behind Html::Pictures(), and how a
// picture's size is fitted into a box. The usual path is addLive and selectRow for the property,
// addPicture for its rows, then Html::ReadBukkenImages to fill the table that
// Html::HasMemberPicture works on. That table is shared state: a later read replaces its contents,
// and some tests put a marker in FoundPictureMemberPublic to see whether a call writes it. A row
// only registers a picture; placeFile supplies the file.
class PicturesTest : public WebFixture {
protected:
    void addPicture(qint64 number, int kind, int order, int published, int member, const QString& comment = {}) {
        // The short comment is the comment plus "!", so a test can tell which of the two columns
        // reached a field. Without a comment it is still "!", not empty.
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                                  "VALUES (?,?,?,?,?,?,?)"),
                   {number, kind, order, published, member, comment, comment + QStringLiteral("!")});
    }
    // The published file of a slot, made present.
    void placeFile(qint32 number, qint32 slot, qint32 member) {
        const QString path = ImageObject().ImagePath(number, slot, 0, PublishFlag::Yes, member);
        // ImagePath gives a full path with backslashes, while touch gets one relative to the site
        // folder with forward slashes. Cutting by length relies on the path beginning with
        // AppFolder.
        const QString relative = path.mid(AppFolder().size()).replace(u'\\', u'/');
        touch(relative);
    }
    void writePicture(const QString& relative, int w, int h) {
        const QString path = folder.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::white);
        ASSERT_TRUE(img.save(path, "PNG"));
    }
};

TEST_F(PicturesTest, NoRowsGiveTheDefaultsOfTheProperty) {
    addLive(1, {{QStringLiteral("HP公開"), -1}, {QStringLiteral("公開オプション"), 2}});
    selectRow(1);
    EXPECT_FALSE(Html::ReadBukkenImages(1));
    const Html::PictureTable& t = Html::Pictures();
    ASSERT_EQ(t.Entries.size(), 28);
    for (const Html::PictureEntry& e : t.Entries) {
        EXPECT_FALSE(e.PicExists);
        EXPECT_TRUE(e.PicPublic);
        // The 2 is the property's 公開オプション, handed down to slots that have no row. The member flag
        // below follows it too, although no picture exists.
        EXPECT_EQ(e.PicMemberPublic, 2);
    }
    EXPECT_TRUE(t.AnyMemberPicture);
    EXPECT_FALSE(t.AnyPublicPicture);
}

TEST_F(PicturesTest, PhotoOrder25ReachesSlot32AndFlagsSkipSheetSlots) {
    addLive(1);
    selectRow(1);
    addPicture(1, 2, 25, 1, 0, QStringLiteral("外観"));
    addPicture(1, 3, 1, 1, 1);  // 図面, member-only: no flag
    addPicture(1, 4, 1, 1, 1);  // 地図
    ASSERT_TRUE(Html::ReadBukkenImages(1));
    const Html::PictureTable& t = Html::Pictures();
    // Orders 1 and 2 of kind 2 take slots 4 and 5, but order 25 lands on 32, so the mapping is not
    // one fixed offset. The table grows from 28 entries to 33 to hold that index.
    ASSERT_EQ(t.Entries.size(), 33);
    EXPECT_TRUE(t.Entries[32].PicExists);
    EXPECT_EQ(t.Entries[32].PicComment, QStringLiteral("外観"));
    EXPECT_EQ(t.Entries[32].PicShortComment, QStringLiteral("外観!"));
    EXPECT_TRUE(t.Entries[3].PicExists);
    EXPECT_EQ(t.Entries[9].PicMemberPublic, 1);
    EXPECT_TRUE(t.AnyPublicPicture);
    EXPECT_FALSE(t.AnyMemberPicture);

    HpGeneralSetting.VisiblePhotoComment = 1;
    // The rows are the same as before; the setting alone blanks the comment on this second read.
    ASSERT_TRUE(Html::ReadBukkenImages(1));
    EXPECT_EQ(Html::Pictures().Entries[32].PicComment, QString());
}

TEST_F(PicturesTest, ARowWithoutASlotGivesTheDefaults) {
    addLive(1, {{QStringLiteral("HP公開"), 0}});
    selectRow(1);
    addPicture(1, 2, 1, 1, 0);
    addPicture(1, 9, 1, 1, 0);  // no such kind
    // One row of an unknown kind makes the whole read fall back to the defaults, so the valid row
    // for slot 4 is dropped as well.
    EXPECT_FALSE(Html::ReadBukkenImages(1));
    EXPECT_EQ(Html::Pictures().Entries.size(), 28);
    EXPECT_FALSE(Html::Pictures().Entries[4].PicExists);
}

TEST_F(PicturesTest, HasMemberPictureTakesTheFirstPublishedSlotWithItsFile) {
    addLive(5);
    selectRow(5);
    addPicture(5, 1, 1, 1, 1);  // slot 1, member-only, file missing
    addPicture(5, 2, 1, 1, 0);  // slot 4, public, file present
    addPicture(5, 2, 2, 0, 1);  // slot 5, not published
    placeFile(5, 4, 0);
    placeFile(5, 5, 1);
    ASSERT_TRUE(Html::ReadBukkenImages(5));
    // No row holds 9, so the 0 found afterwards must have been written by the call. True means a
    // published file was found, even a public one.
    Html::Pictures().FoundPictureMemberPublic = 9;
    EXPECT_TRUE(Html::HasMemberPicture());
    EXPECT_EQ(Html::Pictures().FoundPictureMemberPublic, 0);

    placeFile(5, 1, 1);
    EXPECT_TRUE(Html::HasMemberPicture());
    EXPECT_EQ(Html::Pictures().FoundPictureMemberPublic, 1);
}

TEST_F(PicturesTest, NoPublishedFileKeepsTheFoundValue) {
    addLive(5);
    selectRow(5);
    addPicture(5, 2, 1, 1, 0);
    ASSERT_TRUE(Html::ReadBukkenImages(5));
    Html::Pictures().FoundPictureMemberPublic = 7;
    EXPECT_FALSE(Html::HasMemberPicture());
    EXPECT_EQ(Html::Pictures().FoundPictureMemberPublic, 7);
}

TEST_F(PicturesTest, ConfirmMemberPictureNeedsAPublicPropertyAndAttestMode) {
    const struct {
        int hp, option, member, attest;
        bool result;
    } cases[] = {
        {-1, 0, 1, 1, true}, {-1, 0, 1, 0, false}, {-1, 0, 0, 1, false}, {0, 0, 1, 1, false}, {-1, 2, 1, 1, false},
    };
    for (const auto& c : cases) {
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        // Property 3 is added anew for each case. A member picture left from the case before would
        // otherwise decide the next one.
        db.execute(QStringLiteral("DELETE FROM 画像マスタ"));
        addLive(3, {{QStringLiteral("HP公開"), c.hp}, {QStringLiteral("公開オプション"), c.option}});
        addPicture(3, 2, 1, 1, c.member);
        HpGeneralSetting.AttestMode = std::int16_t(c.attest);
        EXPECT_EQ(Html::FuncConfirmMemberPicture(), c.result) << c.hp << c.option << c.member << c.attest;
    }
}

TEST_F(PicturesTest, PicFitSize) {
    writePicture(QStringLiteral("Html/wide.png"), 1200, 800);
    writePicture(QStringLiteral("Html/tall.png"), 100, 400);
    writePicture(QStringLiteral("Html/small.png"), 100, 50);
    writePicture(QStringLiteral("Html/edge.png"), 180, 100);
    const struct {
        const char* file;
        int height, width;
    } cases[] = {{"wide", 120, 180}, {"tall", 148, 37}, {"small", 50, 100}, {"edge", 100, 180}, {"missing", 11, 22}};
    for (const auto& c : cases) {
        std::int32_t h = 11, w = 22;
        // The box is 148 high and 180 wide. 1200x800 is bound by width: 800*180/1200 = 120.
        // 100x400 is bound by height: 100*148/400 = 37. Smaller pictures are not enlarged, and a
        // missing file leaves the 11 and 22 passed in.
        Html::GetPicFitSize(AppFolder() + QStringLiteral("Html\\") + QString::fromLatin1(c.file) + QStringLiteral(".png"), 148,
                            180, h, w);
        EXPECT_EQ(h, c.height) << c.file;
        EXPECT_EQ(w, c.width) << c.file;
    }
}

} // namespace
