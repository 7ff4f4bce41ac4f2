/*
 * Checks the functions for one building against rows in a temporary database: the highest and
 * lowest figures of its properties, its deletion history, its picture files and its page address.
 * SetUp links four properties from two property tables to building 120, and the tests add, delete
 * or drop through exec before calling. Some calls get an unset Database and must leave it unset,
 * while an open one must stay open. A failing statement does not throw but shows a box, whose text
 * the fixture collects in messages.
 */
#include "LookupFixture.h"

#include <QFile>

#include "core/config/HpGeneralSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"

class BuildingTest : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        exec(QStringLiteral("DELETE FROM B_間取マスタ"));  // the shipped types give way to two of our own
        // The blanks and the small letter are deliberate: the type has to come out as K in a text
        // such as 2K.
        exec(QStringLiteral("INSERT INTO B_間取マスタ (間取番号,間取,表示順) VALUES (1,' k ',1)"));
        exec(QStringLiteral("INSERT INTO B_間取マスタ (間取番号,間取,表示順) VALUES (5,'LDK',2)"));
        exec(QStringLiteral("INSERT INTO 棟マスタ (棟番号,HP公開) VALUES (120,-1)"));
        // The layout number joins rooms and type: the last two digits are the 間取番号, and the
        // hundreds plus one give the rooms. 101 reads as 2K and 205 as 3LDK, while 0 means no
        // layout and shows empty.
        struct { const char16_t* table; int no, cls, rent, fee, parking; double tsubo, area; int layout; } rows[] = {
            {u"T_取扱物件", 1, 0, 65000, 0, 8000, 9800, 25.5, 101},
            {u"T_不要物件", 2, 1, 72000, 3000, 0, 10500, 30, 205},
            {u"T_取扱物件", 3, 2, 99000, 9000, 9000, 20000, 80, 310},  // contracted: left out
            {u"T_取扱物件", 4, 0, 0, 2000, 7000, 0, 0, 0},
        };
        for (const auto& r : rows) {
            // A table name cannot be a bound parameter, so it is put into the text; the values are
            // bound.
            exec(QStringLiteral("INSERT INTO %1 (物件番号,物件分類,賃料,共益費_管理費,駐車場料金,坪賃料,面積㎡,間取番号) "
                                "VALUES (?,?,?,?,?,?,?,?)").arg(QString::fromUtf16(r.table)),
                 {r.no, r.cls, r.rent, r.fee, r.parking, r.tsubo, r.area, r.layout});
            exec(QStringLiteral("INSERT INTO 棟物件 (棟番号,物件番号) VALUES (120,?)"), {r.no});
        }
    }
};

// The highest rent of 72,000 comes from property 2 in T_不要物件, so both tables are searched, and the
// 99,000 of contracted property 3 must not appear. The minima come from the zeros of property 4.
TEST_F(BuildingTest, MinMaxOverCurrentProperties) {
    ldb::Database none;
    const BukkenMinMaxData d = mShellKt::GetBukkenMinMaxData(120, none);
    EXPECT_FALSE(none.isSet());
    EXPECT_EQ(d.MAX賃料, QStringLiteral("¥72,000"));
    EXPECT_TRUE(d.MIN賃料.isEmpty());  // a rent of 0 shows empty
    EXPECT_EQ(d.MAX共益費_管理費, QStringLiteral("¥3,000"));
    EXPECT_EQ(d.MIN共益費_管理費, QStringLiteral("¥0"));  // a fee of 0 shows as currency
    EXPECT_EQ(d.MAX駐車場料金, QStringLiteral("¥8,000"));
    EXPECT_EQ(d.MAX坪賃料, QStringLiteral("¥10,500"));
    EXPECT_EQ(d.MAX面積㎡, QStringLiteral("30"));
    EXPECT_TRUE(d.MIN面積㎡.isEmpty());
    EXPECT_EQ(d.MAX間取番号, QStringLiteral("3LDK"));
    EXPECT_TRUE(d.MIN間取番号.isEmpty());
    EXPECT_TRUE(messages.isEmpty());

    // Without property 4 the minima move to property 1: rent 65,000, area 25.5 and layout 101.
    exec(QStringLiteral("DELETE FROM T_取扱物件 WHERE 物件番号=4"));
    const BukkenMinMaxData e = mShellKt::GetBukkenMinMaxData(120, db);
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(e.MIN賃料, QStringLiteral("¥65,000"));
    EXPECT_EQ(e.MIN間取番号, QStringLiteral("2K"));
    EXPECT_EQ(e.MIN面積㎡, QStringLiteral("25.5"));
}

TEST_F(BuildingTest, BuildingWithoutCurrentPropertiesIsEmpty) {
    exec(QStringLiteral("INSERT INTO 棟物件 (棟番号,物件番号) VALUES (7,3)"));  // only a contracted room
    // Building 7 has only property 3, and building 8 has no rows at all. Even the fees are empty
    // here, although a fee of 0 shows as currency when there is a property.
    for (int building : {7, 8}) {
        const BukkenMinMaxData d = mShellKt::GetBukkenMinMaxData(building, db);
        for (const QString& f : {d.MAX賃料, d.MIN賃料, d.MAX共益費_管理費, d.MIN共益費_管理費, d.MAX駐車場料金,
                                 d.MIN駐車場料金, d.MAX坪賃料, d.MIN坪賃料, d.MAX面積㎡, d.MIN面積㎡, d.MAX間取番号,
                                 d.MIN間取番号})
            EXPECT_TRUE(f.isEmpty()) << building;
    }
}

TEST_F(BuildingTest, ErrorShowsTheBoxAndGivesTheEmptyRecord) {
    // Takes away the table that links buildings to properties, so the query inside the function
    // fails.
    exec(QStringLiteral("DROP TABLE 棟物件"));
    const BukkenMinMaxData d = mShellKt::GetBukkenMinMaxData(120, db);
    EXPECT_TRUE(d.MAX賃料.isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ErrNumber：")));
}

TEST_F(BuildingTest, SecondDeletionUpdatesTheOneHistoryRow) {
    ldb::Recordset building = db.openRecordset(QStringLiteral("SELECT * FROM 棟マスタ WHERE 棟番号=120"));
    Clock::setFixed(QDateTime(QDate(2024, 5, 1), QTime(9, 8, 7)));
    mShellKt::WriteTouDeleteHistory(db, building);
    Clock::setFixed(QDateTime(QDate(2024, 6, 2), QTime(10, 0, 0)));
    mShellKt::WriteTouDeleteHistory(db, building);
    // The clock is shared by all tests; a null time replaces the fixed one so that it does not
    // carry over.
    Clock::setFixed(QDateTime());
    // The recordset stays the caller's: both calls leave it open and it is closed at the end of
    // the test.
    EXPECT_TRUE(building.isOpen());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM 棟削除履歴")), 1);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 棟削除履歴"));
    EXPECT_EQ(rs[u"棟番号"].toLong(), 120);
    EXPECT_EQ(rs[u"削除日"].text(), QStringLiteral("2024/06/02 10:00:00"));
    rs.close();
    building.close();
}

TEST_F(BuildingTest, PicturePathsAndTimes) {
    // The picture number 4 is both the folder and the suffix after p. The last argument chooses
    // the Html tree over the Jpeg tree.
    EXPECT_EQ(mShellKt::GetTouPicturePath(120, 4, false), AppFolder() + QStringLiteral("Jpeg\\g\\4\\120p4.jpg"));
    EXPECT_EQ(mShellKt::GetTouPicturePath(120, 4, true), AppFolder() + QStringLiteral("Html\\g\\4\\120p4.jpg"));
    EXPECT_FALSE(mShellKt::TouPictureExists(120, 4, false));
    EXPECT_TRUE(mShellKt::TouGetUpdateTime(QString()).isEmpty());
    EXPECT_TRUE(mShellKt::TouGetUpdateTime(mShellKt::GetTouPicturePath(120, 4, false)).isEmpty());
    QDir().mkpath(folder.path(QStringLiteral("Jpeg\\g\\4")));
    // An empty file is enough, as only its existence and its time are asked for.
    QFile f(folder.path(QStringLiteral("Jpeg\\g\\4\\120p4.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(mShellKt::TouPictureExists(120, 4, false));
    // 19 characters is the length of a full date and time such as 2024/06/02 10:00:00.
    EXPECT_EQ(mShellKt::TouGetUpdateTime(mShellKt::GetTouPicturePath(120, 4, false)).size(), 19);
}

TEST_F(BuildingTest, PageAddressOfThePublishedBuilding) {
    // The website's address comes from SysHp.ini [Homepage] Syousai as the load reads it.
    QDir().mkpath(folder.path(QStringLiteral("system")));
    ASSERT_TRUE(IniFile::writeString(AppEnv::nativePath(AppEnv::appPath(QStringLiteral("system\\SysHp.ini"))),
                                     u"HomePage", u"Syousai", QStringLiteral("http://www.example.jp\\rent\\")));
    SysFile::LoadHomepage();
    // HP公開 is 0 here and -1 for building 120, which is the difference between no address and an
    // address.
    exec(QStringLiteral("INSERT INTO 棟マスタ (棟番号,HP公開) VALUES (130,0)"));
    exec(QStringLiteral("INSERT INTO 棟物件 (棟番号,物件番号) VALUES (130,9)"));

    ldb::Database none;
    // Property 2 leads to building 120, whose number names the page. The backslashes from the ini
    // value come out as forward slashes.
    EXPECT_EQ(mShellKt::GetTouPageURL(2, none), QStringLiteral("http://www.example.jp/rent/g/syousai/120dat.html"));
    EXPECT_FALSE(none.isSet());
    EXPECT_TRUE(mShellKt::GetTouPageURL(9, db).isEmpty());   // unpublished building
    EXPECT_TRUE(mShellKt::GetTouPageURL(77, db).isEmpty());  // in no building
    EXPECT_TRUE(db.isOpen());
    EXPECT_TRUE(messages.isEmpty());

    exec(QStringLiteral("DROP TABLE 棟物件"));
    EXPECT_TRUE(mShellKt::GetTouPageURL(2, db).isEmpty());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ErrNumber：")));
    // LoadHomepage filled this global, so it is emptied again for the tests that follow.
    HpGeneralSetting = {};
}
