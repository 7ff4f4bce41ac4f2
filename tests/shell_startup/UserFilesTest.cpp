/*
 * Checks start-up code against real ini files and databases in the fixture's folder: merging
 * shared settings into a user's own file, copying settings files, and building a per-user work
 * database. The fixture tests lay down a starting state by hand, run the production call, then
 * read the result back from disk. Set-up writes have to be finished before the call, and before
 * the file watcher starts, or they would count as results. The work database test runs its
 * creation twice on one file to tell adding from rebuilding. The last test needs no fixture, since
 * it converts a table definition purely in memory.
 */
#include <QDir>

#include "StartupFixture.h"
#include "core/config/KtFile.h"
#include "support/FileEvents.h"
#include "shell/startup/cCreateUserDatabase.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Workspace.h"

namespace {

class UserFilesTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        // QFile creates no missing folders, so tests that open files below system need it in place
        // first. mkpath also succeeds when the folder already exists.
        QDir().mkpath(native("system"));
    }
    // The user name is joined to the file name without a separator: a user "abc" gets
    // system\abcSysEnv.ini. It has to name the same file as the second path passed to
    // CreatePerUserSysEnv, or the tests would read a file the call never wrote.
    QString userEnv() const { return native(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysEnv.ini")); }
    QString sharedEnv() const { return native("system\\SysEnv.ini"); }
};

TEST_F(UserFilesTest, SharedKeysReachAUserFileThatAnEarlierStartCreated) {
    IniFile::writeString(sharedEnv(), u"Mailer", u"OutlookMode", QStringLiteral("2"));
    IniFile::writeString(sharedEnv(), u"MAP", u"エリア", QStringLiteral("東京"));
    IniFile::writeString(sharedEnv(), u"MAP_W2", u"MapCashSize", QStringLiteral("64"));
    IniFile::writeString(userEnv(), u"Option", u"AutoUpdate", QStringLiteral("1"));
    // MAP now exists in both files with different keys, so the merge has to work key by key.
    // Skipping a section the user file already has would lose エリア, and replacing the section would
    // lose スケール.
    IniFile::writeString(userEnv(), u"MAP", u"スケール", QStringLiteral("9"));
    fOpening::CreatePerUserSysEnv(AppFolder() + QStringLiteral("system\\SysEnv.ini"),
                                  AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysEnv.ini"));
    EXPECT_EQ(IniFile::readString(userEnv(), u"Mailer", u"OutlookMode"), QStringLiteral("2"));
    EXPECT_EQ(IniFile::readString(userEnv(), u"MAP", u"エリア"), QStringLiteral("東京"));
    EXPECT_EQ(IniFile::readString(userEnv(), u"MAP_W2", u"MapCashSize"), QStringLiteral("64"));
    EXPECT_EQ(IniFile::readString(userEnv(), u"MAP", u"スケール"), QStringLiteral("9"));
    EXPECT_EQ(IniFile::readString(userEnv(), u"Option", u"AutoUpdate"), QStringLiteral("1"));
    // No set-up line writes this key, so its presence shows that the call stamps the version
    // itself, even into a user file that already existed.
    EXPECT_EQ(IniFile::readString(userEnv(), u"INFORMATION", u"Version"), QStringLiteral("V6"));
}

TEST_F(UserFilesTest, FirstStartMovesMailerAndMapSettingsIntoTheSharedFile) {
    // Neither SysEnv file is written here, which is what makes this a first start. OutlookMode
    // also changes section on its way, from Option here to Mailer in the shared file.
    IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"OutlookMode", QStringLiteral("1"));
    IniFile::writeString(native("system\\SysInf.ini"), u"MAP", u"緯度", QStringLiteral("35"));
    fOpening::CreatePerUserSysEnv(AppFolder() + QStringLiteral("system\\SysEnv.ini"),
                                  AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysEnv.ini"));
    EXPECT_FALSE(IniFile::value(native("system\\SysCfg.ini"), u"Option", u"OutlookMode").has_value());
    // filter() matches part of a name, so a leftover MAP_W2 section would fail this check as well
    // as MAP itself.
    EXPECT_TRUE(IniFile::sectionNames(native("system\\SysInf.ini")).filter(QStringLiteral("MAP")).isEmpty());
    EXPECT_EQ(IniFile::readInt(sharedEnv(), u"Mailer", u"OutlookMode"), 1);
    // One call does both stages: the old values go into the shared file and from there on to the
    // user file, so the move has to come before the merge.
    EXPECT_EQ(IniFile::readInt(userEnv(), u"Mailer", u"OutlookMode"), 1);
    EXPECT_EQ(IniFile::readInt(userEnv(), u"MAP", u"緯度"), 35);
}

// The data-set and per-user settings files the start copies from the shared ones arrive
// whole, never written under their own names (another workstation reading them
// meanwhile never sees half a file), and a copy that is there already is kept.
TEST_F(UserFilesTest, SettingsCopiesArriveWholeAndAnExistingOneIsKept) {
    // The body is 21 + 10 * 20000 = 200021 bytes, large enough that a cut-off copy shows up in the
    // byte comparison below.
    const QByteArray body = QByteArray("[Option]\nTableName=T\n") + QByteArray("[Pad]\nK=v\n").repeated(20000);
    for (const char* name : {"system\\SysCfg.ini", "system\\SysDat.ini", "system\\WinDat.ini"}) {
        QFile f(native(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
    }
    {
        // Store 2 already has its own SysDat file. The block closes it, and so flushes it, before
        // the watcher starts.
        QFile f(native("system\\SysDat2.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Own]\nK=2\n");
    }
    FileEvents events(native("system"));
    ASSERT_TRUE(events.ok());
    fOpening::instance().PreparePerStoreIni(2);
    KtFile::SeedUserWindowFile();
    const QString winDat = WindowsUserName() + QStringLiteral("WinDat.ini");
    // SysDat2.ini is left out because it existed beforehand; its kept content is checked at the
    // end.
    for (const QString& name : {QStringLiteral("SysCfg1.ini"), QStringLiteral("SysDat1.ini"), QStringLiteral("SysCfg2.ini"), winDat}) {
        EXPECT_FALSE(events.written().contains(name)) << name.toStdString();
        // Without this check a file that never appeared would pass the one above, having never
        // been written either.
        EXPECT_TRUE(events.created().contains(name) || events.renamedTo().contains(name)) << name.toStdString();
    }
    EXPECT_EQ(bytes("system\\SysDat1.ini"), body);
    EXPECT_EQ(bytes(QStringLiteral("system\\") + winDat), body);
    // SysCfg1.ini is no plain copy: TableName is in the shared source but must be absent here, so
    // this file gets no byte comparison.
    EXPECT_FALSE(IniFile::value(native("system\\SysCfg1.ini"), u"Option", u"TableName").has_value());
    EXPECT_EQ(bytes("system\\SysDat2.ini"), "[Own]\nK=2\n");
}

TEST_F(UserFilesTest, MissingWorkTableIsAddedWithoutTouchingTheOthers) {
    ldb::SchemaRegistry& reg = ldb::SchemaRegistry::instance();
    for (const QString& name : {QStringLiteral("抽出物件リスト"), QStringLiteral("画像マスタ")}) {
        ldb::FieldDef key{QStringLiteral("物件番号"), ldb::FieldType::Long};
        key.autoIncrement = true;
        reg.registerTable(ldb::SchemaRegistry::Main, ldb::TableDef{name, {key, ldb::FieldDef{QStringLiteral("備考")}}, {}});
    }
    ASSERT_TRUE(Installation::Run());
    cCreateUserDatabase c;
    c.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
    c.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    c.setUserDatabasePath(AppFolder() + QStringLiteral("db\\") + WindowsUserName() + QStringLiteral("_work.mdb"));
    c.Create();
    ldb::Database work;
    mShellKt::OpenWorkDatabase(work);
    ASSERT_TRUE(work.tableExists(u"抽出物件リスト"));
    ASSERT_TRUE(work.tableExists(u"画像マスタ"));
    EXPECT_TRUE(work.tableExists(u"マッチング物件リスト"));  // declared for the work database itself
    // Row 7 marks this table as the original one. If the second Create() rebuilt the file or the
    // table, the row would be gone, while the dropped table shows that a missing one does come
    // back.
    work.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 備考) VALUES (7, 'keep')"));
    work.execute(QStringLiteral("DROP TABLE 抽出物件リスト"));
    work.close();
    c.Create();
    c.Compact();
    mShellKt::OpenWorkDatabase(work);
    EXPECT_TRUE(work.tableExists(u"抽出物件リスト"));
    ldb::Recordset rs = work.openRecordset(QStringLiteral("SELECT 備考 FROM 画像マスタ WHERE 物件番号 = 7"), ldb::RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[u"備考"].value().toString(), QStringLiteral("keep"));
    rs.close();
    work.close();
    EXPECT_TRUE(QDir(native("db")).entryList({QStringLiteral("_compact*")}).isEmpty());
}

} // namespace

namespace {

// A work table takes the shape of its main-database table, not its rules.
TEST(WorkTableDef, TakesShapeAndNamedPropertiesOnly) {
    ldb::TableDef source;
    source.name = QStringLiteral("検索物件リスト");
    // Both flags start as true, so the checks below can see them being cleared.
    ldb::FieldDef key{.name = QStringLiteral("No"), .type = ldb::FieldType::Long, .autoIncrement = true, .required = true};
    ldb::FieldDef text{.name = QStringLiteral("名称"), .type = ldb::FieldType::Text, .size = 40,
                       .allowZeroLength = false, .required = true, .defaultValue = QStringLiteral("x")};
    text.properties = {{QStringLiteral("Description"), QStringLiteral("名前")},
                       {QStringLiteral("UnicodeCompression"), true},
                       {QStringLiteral("ValidationRule"), QStringLiteral("<>''")}};
    ldb::FieldDef flag{.name = QStringLiteral("選択"), .type = ldb::FieldType::Boolean};
    flag.properties = {{QStringLiteral("DisplayControl"), 109}, {QStringLiteral("Format"), QStringLiteral("Yes/No")}};
    source.fields = {key, text, flag};
    source.indexes = {ldb::IndexDef{.name = QStringLiteral("PrimaryKey"), .fields = {QStringLiteral("No")},
                                    .unique = true, .primary = true}};

    const ldb::TableDef work = cCreateUserDatabase::WorkTableDef(source);
    ASSERT_EQ(work.fields.size(), 3);
    EXPECT_FALSE(work.fields[0].autoIncrement);
    EXPECT_FALSE(work.fields[0].required);
    EXPECT_FALSE(work.fields[1].required);
    EXPECT_FALSE(work.fields[1].allowZeroLength);
    EXPECT_EQ(work.fields[1].size, 40);
    EXPECT_EQ(work.fields[1].defaultValue.toString(), QStringLiteral("x"));
    // Comparing the whole key list also proves that ValidationRule was dropped, which looking up
    // the two expected keys would not.
    EXPECT_EQ(work.fields[1].properties.keys(), (QStringList{QStringLiteral("Description"), QStringLiteral("UnicodeCompression")}));
    // DisplayControl goes in as 109 and comes out as 106 for this Boolean field, while Format
    // passes through unchanged.
    EXPECT_EQ(work.fields[2].properties.value(QStringLiteral("DisplayControl")).toInt(), 106);
    EXPECT_EQ(work.fields[2].properties.value(QStringLiteral("Format")).toString(), QStringLiteral("Yes/No"));
    ASSERT_EQ(work.indexes.size(), 1);
    EXPECT_TRUE(work.indexes[0].primary);
}

} // namespace
