#include "LookupFixture.h"

#include "core/syslib/SysLib_masters.h"
#include "core/shellkt/mShellKt_masters.h"

class MasterCacheTest : public LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        // Line 10 at 表示順位 5, line 20 at 1; nothing at 0 and 2 to 4.
        exec(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号,沿線名,表示名,レインズ沿線番号,表示順位) VALUES (10,'東西線','東西','T1',5)"));
        exec(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号,沿線名,表示名,レインズ沿線番号,表示順位) VALUES (20,'南北線','南北','N1',1)"));
        exec(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号,駅番号,駅名,表示名,レインズ駅番号,HP表示,表示順位) VALUES (10,101,'大手町','大手','0101',-1,2)"));
        exec(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号,駅番号,駅名,表示名,レインズ駅番号,HP表示,表示順位) VALUES (10,102,'日本橋','日橋','0102',0,0)"));
        for (int id : {0, 1, 2})
            exec(QStringLiteral("INSERT INTO 種目マスタ (ID,名称) VALUES (?,?)"), {id, QStringLiteral("名%1").arg(id)});
        exec(QStringLiteral("INSERT INTO 種目マスタ (ID,名称) VALUES (7,'余分')"));
        exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ,特選No,特選名称,ファイル名,HP表示,表示順番) VALUES (0,1,'ペット可','pet.gif',-1,2)"));
        exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ,特選No,特選名称,ファイル名,HP表示,表示順番) VALUES (0,0,'新築','new.gif',0,1)"));
        exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ,特選No,特選名称,ファイル名,HP表示,表示順番) VALUES (1,0,'駅近','',0,1)"));
        exec(QStringLiteral("INSERT INTO 特色マスタ (種別番号,特色No,特色名称,チラシ表示,表示順番) VALUES (0,3,'オートロック',-1,1)"));
        exec(QStringLiteral("INSERT INTO 特色マスタ (種別番号,特色No,特色名称,チラシ表示,表示順番) VALUES (2,0,'屋根付',0,1)"));
    }
};

TEST_F(MasterCacheTest, LoadMasterDataFillsEveryCache) {
    ConfigSettingType& c = ConfigSetting;
    c.Syubetu[0].Tokusyoku = {TokuItem{99, QStringLiteral("古い"), {}, false}};
    ldb::Database none;
    mShellKt::LoadMasterData(none);
    EXPECT_FALSE(none.isSet());

    ASSERT_EQ(c.Ensen.size(), 6);  // indexed by 表示順位, gaps stay empty
    EXPECT_EQ(c.Ensen[1].Name, QStringLiteral("南北線"));
    EXPECT_TRUE(c.Ensen[0].Name.isEmpty());
    EXPECT_EQ(c.Ensen[3].No, 0);
    EXPECT_EQ(c.Ensen[5].No, 10);
    EXPECT_EQ(c.Ensen[5].DispName, QStringLiteral("東西"));
    EXPECT_EQ(c.Ensen[5].ReinsNo, QStringLiteral("T1"));
    ASSERT_EQ(c.Ensen[5].Stations.size(), 3);
    EXPECT_EQ(c.Ensen[5].Stations[0].Name, QStringLiteral("日本橋"));
    EXPECT_FALSE(c.Ensen[5].Stations[0].HpVisible);
    EXPECT_TRUE(c.Ensen[5].Stations[1].Name.isEmpty());
    EXPECT_EQ(c.Ensen[5].Stations[2].No, 101);
    EXPECT_TRUE(c.Ensen[5].Stations[2].HpVisible);
    EXPECT_TRUE(c.Ensen[1].Stations.isEmpty());

    EXPECT_EQ(c.Syubetu[0].SyumokuName[0], QStringLiteral("名0"));
    EXPECT_EQ(c.Syubetu[0].SyumokuName[1], QStringLiteral("名1"));
    EXPECT_EQ(c.Syubetu[1].SyumokuName[0], QStringLiteral("名2"));
    EXPECT_TRUE(c.Syubetu[1].SyumokuName[1].isEmpty());  // no row ID 3
    EXPECT_TRUE(c.Syubetu[2].SyumokuName[0].isEmpty());

    ASSERT_EQ(c.Tokusen[0].Items.size(), 2);  // by 表示順番
    EXPECT_EQ(c.Tokusen[0].Items[0].Name, QStringLiteral("新築"));
    EXPECT_EQ(c.Tokusen[0].Items[1].No, 1);
    EXPECT_EQ(c.Tokusen[0].Items[1].FileName, QStringLiteral("pet.gif"));
    EXPECT_TRUE(c.Tokusen[0].Items[1].Flag);
    EXPECT_EQ(c.Tokusen[1].Items.size(), 1);
    EXPECT_TRUE(c.Tokusen[2].Items.isEmpty());

    // Features are loaded after the kinds are re-created: the old entry is gone.
    ASSERT_EQ(c.Syubetu[0].Tokusyoku.size(), 1);
    EXPECT_EQ(c.Syubetu[0].Tokusyoku[0].No, 3);
    EXPECT_TRUE(c.Syubetu[0].Tokusyoku[0].Flag);
    EXPECT_TRUE(c.Syubetu[0].Tokusyoku[0].FileName.isEmpty());
    EXPECT_TRUE(c.Syubetu[1].Tokusyoku.isEmpty());
    EXPECT_EQ(c.Syubetu[2].Tokusyoku.size(), 1);
}

TEST_F(MasterCacheTest, TwoLinesWithOneOrderShareAnEntry) {
    exec(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号,沿線名,表示順位) VALUES (30,'環状線',5)"));
    exec(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号,駅番号,駅名,表示順位) VALUES (30,301,'外回り',2)"));
    mShellKt::LoadMasterData(db);
    EXPECT_TRUE(db.isOpen());  // a database passed in stays open
    const EnsenItem& e = ConfigSetting.Ensen[5];
    EXPECT_EQ(e.Name, QStringLiteral("環状線"));
    EXPECT_EQ(e.No, 30);
    ASSERT_EQ(e.Stations.size(), 3);
    EXPECT_EQ(e.Stations[0].Name, QStringLiteral("日本橋"));
    EXPECT_EQ(e.Stations[2].Name, QStringLiteral("外回り"));
}

TEST_F(MasterCacheTest, CountTokusenItems) {
    ldb::Database none;
    EXPECT_EQ(mShellKt::CountTokusenItems(0, 0, none), 2);
    EXPECT_FALSE(none.isSet());
    EXPECT_EQ(mShellKt::CountTokusenItems(0, 5, db), 0);
    exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ,特選No,特選名称,表示順番) VALUES (-1,0,'x',0)"));
    EXPECT_EQ(mShellKt::CountTokusenItems(0, 5, db), 1);  // outside 0..2 counts flag -1
    EXPECT_EQ(mShellKt::CountTokusenItems(1, 2, db), 1);
    EXPECT_ANY_THROW(mShellKt::CountTokusenItems(4, 0, db));
}

TEST_F(MasterCacheTest, TokusenLikeAndNames) {
    EXPECT_EQ(SysLib::MakeTokusenLike(1), QStringLiteral("特選コード Like '1*'"));
    EXPECT_EQ(SysLib::MakeTokusenLike(3), QStringLiteral("特選コード Like '##1*'"));

    QString code = QString(200, QLatin1Char('0'));
    code.replace(0, 4, QStringLiteral("1101"));
    EXPECT_EQ(SysLib::GetTokusenNames(code, QStringLiteral("・"), 3, db, -1, 0), QStringLiteral("新築・ペット可"));
    // Position 4 (item 3) is looked at with n = 4: a feature of kind 0.
    EXPECT_EQ(SysLib::GetTokusenNames(code, QStringLiteral("・"), 4, db, 0, 0), QStringLiteral("オートロック"));
    EXPECT_TRUE(SysLib::GetTokusenNames(code.left(199), QStringLiteral("・"), 3, db, -1, 0).isEmpty());
    EXPECT_TRUE(SysLib::GetTokusenNames(QString(200, QLatin1Char('0')), QStringLiteral("・"), 3, db, -1, 0).isEmpty());
}
