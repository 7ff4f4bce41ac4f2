#include "LookupFixture.h"

#include "core/syslib/SysLib_lookups.h"

class PropertyLookupTest : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID,会員公開) VALUES (7,-1)"));
        exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID,会員公開) VALUES (8,0)"));
        exec(QStringLiteral("INSERT INTO 画像マスタ (物件番号,種類,表示順,公開,画像公開) VALUES (7,4,1,1,3)"));
        exec(QStringLiteral("INSERT INTO 画像マスタ (物件番号,種類,表示順,公開,画像公開) VALUES (7,2,6,0,2)"));
        exec(QStringLiteral("INSERT INTO T_不要物件 (物件番号,種別,物件分類) VALUES (7,1,3)"));
    }
};

TEST_F(PropertyLookupTest, MapFlags) {
    ldb::Database none;
    EXPECT_TRUE(SysLib::HasMapPosition(8, none));
    EXPECT_FALSE(none.isSet());
    EXPECT_FALSE(SysLib::HasMapPosition(9, db));
    EXPECT_TRUE(db.isOpen());
    EXPECT_TRUE(SysLib::IsMapMemberOnly(7, none));
    EXPECT_FALSE(SysLib::IsMapMemberOnly(8, none));
    EXPECT_FALSE(SysLib::IsMapMemberOnly(9, none));
}

TEST_F(PropertyLookupTest, PictureSlots) {
    std::int32_t image = -1;
    EXPECT_TRUE(SysLib::GetImagePublic(db, QStringLiteral("7"), 9, image));  // slot 9: 種類 4, 表示順 1
    EXPECT_EQ(image, 3);
    EXPECT_TRUE(SysLib::GetImagePublic(db, QStringLiteral("7"), 13, image));  // slot 13: 種類 2, 表示順 6
    EXPECT_EQ(image, 2);
    EXPECT_FALSE(SysLib::GetImagePublic(db, QStringLiteral("7"), 4, image));
    EXPECT_EQ(image, 0);
    EXPECT_ANY_THROW(SysLib::GetImagePublic(db, QStringLiteral("7 OR 1=1"), 9, image));

    std::int32_t pub = 11, img = 12, kind = 0, order = 0;
    SysLib::GetImageSlotPublic(db, 7, 10, pub, img, kind, order);
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(order, 1);
    EXPECT_EQ(pub, 11);
    EXPECT_EQ(img, 12);
    SysLib::GetImageSlotPublic(db, 7, 9, pub, img, kind, order);
    EXPECT_EQ(pub, 1);
    EXPECT_EQ(img, 3);
    const int kinds[28] = {0, 1, 1, 3, 2, 2, 2, 2, 2, 4, 5, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    const int orders[28] = {1, 1, 2, 1, 1, 2, 3, 4, 5, 1, 1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int s = 0; s < 28; ++s) {
        SysLib::GetImageSlotPublic(db, 1, s, pub, img, kind, order);
        EXPECT_EQ(kind, kinds[s]) << s;
        EXPECT_EQ(order, orders[s]) << s;
    }
}

TEST_F(PropertyLookupTest, KindAndClass) {
    std::int32_t kind = -5, cls = -5;
    SysLib::GetBukkenSyubetu(db, QStringLiteral("8"), kind);
    EXPECT_EQ(kind, -5);
    SysLib::GetBukkenSyubetuBunrui(db, QStringLiteral("7"), kind, cls);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(cls, 3);
    EXPECT_ANY_THROW(SysLib::GetBukkenSyubetu(db, QStringLiteral("x"), kind));
}
