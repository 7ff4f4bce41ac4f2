/*
 * Checks the one-time repair that takes a property out of a building whose 種別 differs from its
 * own. It joins a building of its own 種別 and name, and one is created from the property's data if
 * none exists. New buildings get their number from the 棟番号 counter in 共通定義マスタ, which starts at 70
 * here. A finished run leaves the marker table TouFixData, and later runs then do nothing.
 * Property 1 matches building 10 from the start and shows that correct memberships are kept.
 */
#include "core_fixes/FixFixture.h"

#include "platform/vb/Clock.h"

using namespace FixTest;
using mVersionFixHelper::FixTouData;

namespace {

struct TouData : FixFixture {
    void SetUp() override {
        FixFixture::SetUp();
        // Fixes the time so that 登録日 and 更新日時 of a new building can be compared as exact text.
        Clock::setFixed(QDateTime(QDate(2024, 4, 1), QTime(9, 30, 5)));
        for (const char* t : {"T_取扱物件", "T_不要物件"})
            table(QString::fromUtf8(t), {{u"物件番号", L}, {u"物件分類", I, 0}, {u"種別", I, 0}, {u"物件名", S, QString()},
                                         {u"物件名フリガナ", S, QString()}, {u"住所1", S, QString()}});
        // Some defaults are chosen to differ from what the repair writes: HP公開 starts as true, the
        // photo flags as false and Webコメント2 as "x". A column that was merely left at its default
        // can then be recognised.
        table(QStringLiteral("棟マスタ"),
              {{u"棟番号", L}, {u"棟コード", S}, {u"棟物件名", S}, {u"棟物件名フリガナ", S}, {u"種別", I, 0}, {u"住所1", S},
               {u"登録日", S}, {u"更新日時", S}, {u"棟情報更新", L, 0}, {u"写真1", B, false}, {u"写真2", B, false},
               {u"写真3", B, false}, {u"写真4", B, false}, {u"写真5", B, false}, {u"メモ", M, QStringLiteral("既定")},
               {u"備考", M}, {u"HP公開", B, true}, {u"Webコメント2", M, QStringLiteral("x")}});
        table(QStringLiteral("棟物件"), {{u"棟番号", L}, {u"物件番号", L}});
        table(QStringLiteral("共通定義マスタ"), {{u"物件番号", L, 1}, {u"棟番号", L, 1}});
        exec(QStringLiteral("INSERT INTO 共通定義マスタ (物件番号, 棟番号) VALUES (500, 70)"));
        // Business building 10 with its business property 1.
        building(10, u"ビジネス館", 1);
        property(u"T_取扱物件", 1, 0, 1, u"ビジネス館");
        member(10, 1);
    }
    void TearDown() override {
        // The clock is shared, so the fixed time would otherwise reach later tests.
        Clock::setFixed({});
        FixFixture::TearDown();
    }
    void building(int no, const char16_t* name, int kind) {
        exec(QStringLiteral("INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別) VALUES (?, ?, ?)"), {no, QString::fromUtf16(name), kind});
    }
    // cls is 物件分類: 0 goes with T_取扱物件 and 1 with T_不要物件. kind is the 種別 that is compared with the
    // building's.
    void property(const char16_t* t, int no, int cls, int kind, const char16_t* name) {
        exec(QStringLiteral("INSERT INTO ") + QString::fromUtf16(t)
                 + QStringLiteral(" (物件番号, 物件分類, 種別, 物件名, 物件名フリガナ, 住所1) VALUES (?, ?, ?, ?, 'フリガナ', '東町1')"),
             {no, cls, kind, QString::fromUtf16(name)});
    }
    void member(int tou, int bukken) { exec(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (?, ?)"), {tou, bukken}); }
    QStringList members() { return rows(QStringLiteral("SELECT 棟番号, 物件番号 FROM 棟物件 ORDER BY 物件番号, 棟番号")); }
    QString counter() { return one(QStringLiteral("SELECT 棟番号 FROM 共通定義マスタ")); }
};

} // namespace

TEST_F(TouData, ResidentialPropertyGetsANewResidentialBuildingOnce) {
    // The apostrophe in the name has to survive both the search for a building and the insert.
    property(u"T_取扱物件", 2, 0, 0, u"メゾン'青葉");
    member(10, 2);
    FixTouData();
    EXPECT_TRUE(boxes.isEmpty());
    // Property 2 has kind 0 but sat in building 10 of kind 1, so it moves to the new building 70
    // and the counter goes to 71.
    EXPECT_EQ(members(), (QStringList{"10|1", "70|2"}));
    EXPECT_EQ(counter(), "71");
    // The code is the number as text, and name, reading and address come from the property. The
    // photo flags become True, HP公開 becomes False and Webコメント2 empty against their defaults, while
    // メモ keeps its default.
    EXPECT_EQ(rows(QStringLiteral("SELECT 棟番号,棟コード,棟物件名,棟物件名フリガナ,種別,住所1,登録日,更新日時,棟情報更新,写真1,写真5,"
                                  "メモ,HP公開,Webコメント2 FROM 棟マスタ WHERE 棟番号=70")),
              QStringList{"70|70|メゾン'青葉|フリガナ|0|東町1|2024/04/01 09:30:05|2024/04/01 09:30:05|1|True|True|既定|False|"});
    EXPECT_EQ(log, (QList<LogRecord>{{"棟一括作成", "棟マスタ", "棟No-70"}}));
    EXPECT_TRUE(hasTable(QStringLiteral("TouFixData")));

    // Runs once: a new mismatch is left alone.
    property(u"T_取扱物件", 3, 0, 0, u"別館");
    member(10, 3);
    FixTouData();
    EXPECT_EQ(members(), (QStringList{"10|1", "70|2", "10|3"}));
    EXPECT_EQ(counter(), "71");
    EXPECT_EQ(log.size(), 1);
}

TEST_F(TouData, SameNameJoinsTheBuildingAndUnusedPropertiesComeLast) {
    // Added before property 2 on purpose: the managed table is worked through first whatever the
    // order of the inserts.
    property(u"T_不要物件", 5, 1, 0, u"コーポ");
    member(10, 5);
    property(u"T_取扱物件", 2, 0, 0, u"コーポ");
    member(10, 2);
    FixTouData();
    // Property 2 (managed) built building 70, the unused property 5 joined it.
    EXPECT_EQ(members(), (QStringList{"10|1", "70|2", "70|5"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 棟番号 FROM 棟マスタ ORDER BY 棟番号")), (QStringList{"10", "70"}));
    // Two properties moved, but only one building was made, so there is one record.
    EXPECT_EQ(log.size(), 1);
}

TEST_F(TouData, ExistingBuildingOfTheKindAndNameIsUsed) {
    // Same name and kind 0, so property 2 joins this building. No number is taken, the counter
    // stays at 70 and nothing is logged.
    building(20, u"コーポ'南", 0);
    property(u"T_取扱物件", 2, 0, 0, u"コーポ'南");
    member(10, 2);
    FixTouData();
    EXPECT_EQ(members(), (QStringList{"10|1", "20|2"}));
    EXPECT_EQ(counter(), "70");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(TouData, FailureLeavesTheOldMembershipAndTheCounter) {
    property(u"T_取扱物件", 2, 0, 0, u"コーポ");
    member(10, 2);
    db.appendField(QStringLiteral("棟マスタ"), ldb::FieldDef{QStringLiteral("外観"), ldb::FieldType::Text});  // no namesake
    FixTouData();
    EXPECT_EQ(boxTitles(), QStringList{"棟データ割付"});
    // 3265 is the DAO error for an item not found in a collection, raised here because of the
    // added column.
    EXPECT_TRUE(boxes.first().prompt.startsWith(QStringLiteral("ErrNumber：3265\r\nErrDescription：")));
    EXPECT_EQ(boxes.first().buttons, MsgBox::vbCritical);
    EXPECT_EQ(members(), (QStringList{"10|1", "10|2"}));
    // The number was taken inside the same transaction, so the rollback puts the counter back to
    // 70.
    EXPECT_EQ(counter(), "70");
    EXPECT_EQ(rows(QStringLiteral("SELECT 棟番号 FROM 棟マスタ")), QStringList{"10"});
    // Without the marker the next start tries the repair again.
    EXPECT_FALSE(hasTable(QStringLiteral("TouFixData")));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(TouData, NoCounterRowEndsSilentlyWithoutChange) {
    // Without this row there is no number for a new building. Property 2 stays where it was, and
    // no marker is made, so a later run can still do the work.
    exec(QStringLiteral("DELETE FROM 共通定義マスタ"));
    property(u"T_取扱物件", 2, 0, 0, u"コーポ");
    member(10, 2);
    FixTouData();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(members(), (QStringList{"10|1", "10|2"}));
    EXPECT_FALSE(hasTable(QStringLiteral("TouFixData")));
}

TEST_F(TouData, NoBuildingsNoMarker) {
    exec(QStringLiteral("DELETE FROM 棟物件"));
    // With no buildings at all the repair does not count as done.
    exec(QStringLiteral("DELETE FROM 棟マスタ"));
    FixTouData();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(hasTable(QStringLiteral("TouFixData")));
}

TEST_F(TouData, MarkerInOtherLetterCaseCounts) {
    // Made by hand in small letters. The repair takes it for its own marker and leaves the
    // mismatch of property 2 alone.
    mVersionFixHelper::CreateMarker(db, QStringLiteral("toufixdata"));
    property(u"T_取扱物件", 2, 0, 0, u"コーポ");
    member(10, 2);
    FixTouData();
    EXPECT_EQ(members(), (QStringList{"10|1", "10|2"}));
}

// A property whose class names the other table loses its membership and gets no
// building; the number taken for it stays used and the run still records it.
TEST_F(TouData, PropertyMissingFromItsClassTableUsesUpANumber) {
    // The class is 1 but the row is in T_取扱物件, so the property's data is not found in T_不要物件 and
    // no building can be filled from it.
    property(u"T_取扱物件", 2, 1, 0, u"メゾン");
    member(10, 2);
    FixTouData();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(members(), (QStringList{"10|1"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 棟番号 FROM 棟マスタ ORDER BY 棟番号")), (QStringList{"10"}));
    EXPECT_EQ(counter(), "71");
    EXPECT_EQ(log, (QList<LogRecord>{{"棟一括作成", "棟マスタ", "棟No-70"}}));
    EXPECT_TRUE(hasTable(QStringLiteral("TouFixData")));
}
