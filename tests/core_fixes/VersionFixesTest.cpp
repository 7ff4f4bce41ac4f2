/*
 * Runs data repairs against a test office folder and main database, and checks both what each one
 * changes and what it must leave alone. Most tests plant old-style rows, ini keys or files, call
 * one repair and read the result back by SQL or from disk. Some repairs leave a marker table, and
 * a later call finds it and does nothing, so the order of planting, calling and dropping a marker
 * matters. A repair reports failure through a message box collected in boxes, which is why a quiet
 * run is checked as an empty list.
 */
#include "core_fixes/FixFixture.h"

#include <QFile>

#include "core/os/cRegistry.h"
#include "platform/ini/cPrivateProfile.h"
#include "support/FileEvents.h"
#include "support/ForcedFailure.h"

using namespace FixTest;
using namespace mVersionFixHelper;

namespace {

// The file name is appended to AppFolder() with no separator between them, so callers pass a
// relative name such as system\SysDat.ini.
void writeKey(const QString& file, const QString& section, const QString& key, const QString& value) {
    cPrivateProfile ini;
    ini.setFileName(AppFolder() + file);
    ini.setSectionName(section);
    ini.setKeyName(key);
    ini.SetString(value);
}
QString readKey(const QString& file, const QString& section, const QString& key) {
    cPrivateProfile ini;
    ini.setFileName(AppFolder() + file);
    ini.setSectionName(section);
    ini.setKeyName(key);
    // The default tells an absent key from one stored empty: the excise tax test expects "" for
    // the first and this text for the second only where no key was written.
    ini.setDefault(QStringLiteral("<missing>"));
    return ini.GetString();
}
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed ASSERT leaves this helper but not the calling test. The file is closed, and its
    // bytes flushed, when f goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

using VersionFixes = FixFixture;

} // namespace

TEST_F(VersionFixes, MarkersAreFoundWithoutRegardToCase) {
    EXPECT_EQ(markerTables(), (QStringList{"接客処理済", "FixAddressQuery", "TouFixData", "PellorinFixCopy"}));
    EXPECT_FALSE(TableExists(db, QStringLiteral("FixAddressQuery")));
    // Created in lower case, so the two lookups below succeed only if table names are compared
    // without regard to case.
    CreateMarker(db, QStringLiteral("fixaddressquery"));
    EXPECT_TRUE(TableExists(db, QStringLiteral("FixAddressQuery")));
    EXPECT_TRUE(TableExists(db, QStringLiteral("FIXADDRESSQUERY")));
    CreateMarkerTables(db);  // adds the three missing ones, keeps the existing one
    for (const QString& m : markerTables())
        EXPECT_TRUE(TableExists(db, m)) << m.toStdString();
    // A marker is an empty table with one text field; its existence alone is the signal, so no row
    // is expected.
    const ldb::TableDef def = db.tableDef(QStringLiteral("TouFixData"));
    ASSERT_EQ(def.fields.size(), 1);
    EXPECT_EQ(def.fields[0].name, "Number");
    EXPECT_EQ(def.fields[0].type, ldb::FieldType::Text);
    EXPECT_EQ(def.fields[0].size, 255);
    EXPECT_TRUE(def.fields[0].allowZeroLength);
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM TouFixData")).size(), 0);
}

TEST(VersionFixesNewDatabase, ANewMainDatabaseHasEveryMarkerAndNoFixRuns) {
    TempAppFolder folder;
    QList<MsgBox::Request> boxes;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r;
        return int(MsgBox::vbOK);
    });
    mShellKt::PrepareDatabases();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (const QString& m : markerTables())
        EXPECT_TRUE(TableExists(db, m)) << m.toStdString();
    db.close();
    RunVersionFixes();
    for (const auto& b : boxes)
        ADD_FAILURE() << b.title.toStdString() << ": " << b.prompt.toStdString();
    // The handler holds a reference to the local list boxes, so it has to be removed before the
    // test returns.
    MsgBox::setHandler({});
}

TEST_F(VersionFixes, ExciseTaxOnlyFromOnePointZeroFive) {
    // 1.05 and 1.050 both become 1.08, so the spelling of the number does not matter; other rates
    // and an empty value stay. The repair uses no marker here, as each pass of the loop calls it
    // again with effect.
    struct Case {
        QString stored, after;
    } cases[] = {{"1.05", "1.08"}, {"1.050", "1.08"}, {"1.08", "1.08"}, {"1.1", "1.1"}, {"", ""}};
    for (const Case& c : cases) {
        writeKey("system\\SysDat.ini", "Unit", "ExciseTax", c.stored);
        FixExciseTax();
        EXPECT_EQ(readKey("system\\SysDat.ini", "Unit", "ExciseTax"), c.after) << c.stored.toStdString();
    }
    writeKey("system\\SysDat.ini", "Unit", "Other", "1");
    writeKey("system\\SysDat1.ini", "Unit", "ExciseTax", "1.05");
    FixExciseTax();  // the base set is selected
    EXPECT_EQ(readKey("system\\SysDat1.ini", "Unit", "ExciseTax"), "1.05");
    // The set number becomes part of the file name: "1" selects SysDat1.ini, which the call for
    // the base set left at 1.05.
    StoreContext().setSelectNumber("1");
    FixExciseTax();
    EXPECT_EQ(readKey("system\\SysDat1.ini", "Unit", "ExciseTax"), "1.08");
    // With the base file gone, no rate is left there that could be taken for the one missing in
    // set 2.
    QFile::remove(folder.path("system\\SysDat.ini"));
    writeKey("system\\SysDat2.ini", "Unit", "Other", "1");
    StoreContext().setSelectNumber("2");
    FixExciseTax();  // a missing key is not written
    EXPECT_EQ(readKey("system\\SysDat2.ini", "Unit", "ExciseTax"), "<missing>");
}

TEST_F(VersionFixes, SentListAreaOfTheSelectedSet) {
    for (const QString& t : {QStringLiteral("送信済みリスト"), QStringLiteral("送信済みリスト1")}) {
        table(t, {{u"顧客番号", L}, {u"面積", S}});
        for (const char* a : {"30円", "30㎡", "円30円", "40"})
            exec(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (顧客番号, 面積) VALUES (1, ?)"), {QString::fromUtf8(a)});
    }
    StoreContext().setSelectNumber("1");
    FixSentListArea();
    EXPECT_TRUE(boxes.isEmpty());
    // Each 円 in a value is replaced, not just the last: 円30円 becomes ㎡30㎡. Values without it are
    // kept, and the table of the base set is untouched because set 1 is selected.
    EXPECT_EQ(rows("SELECT 面積 FROM 送信済みリスト1"), (QStringList{"30㎡", "30㎡", "㎡30㎡", "40"}));
    EXPECT_EQ(rows("SELECT 面積 FROM 送信済みリスト"), (QStringList{"30円", "30㎡", "円30円", "40"}));
    StoreContext().setSelectNumber("2");  // no such table
    FixSentListArea();
    EXPECT_EQ(boxTitles(), QStringList{"送信済みリストデータの書換失敗"});
}

TEST_F(VersionFixes, AddressConditionsAreRewrittenOnce) {
    table(QStringLiteral("固定キーマスタ"), {{u"ID", L}, {u"固定キー定義", M}});
    table(QStringLiteral("検索条件マスタ"), {{u"ID", L}, {u"検索SQL", M}});
    // The condition stands twice in one row, so replacing just the first match would fail the
    // test.
    const QString twice = QStringLiteral("(住所1+住所2 LIKE '*東*') OR (住所1+住所2 LIKE '*西*')");
    exec("INSERT INTO 固定キーマスタ VALUES (1, ?)", {twice});
    exec("INSERT INTO 固定キーマスタ VALUES (2, '賃料 > 5')");
    exec("INSERT INTO 検索条件マスタ VALUES (1, '住所1+住所2 LIKE ''*北*''')");
    FixAddressSql();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(rows("SELECT 固定キー定義 FROM 固定キーマスタ ORDER BY ID"),
              (QStringList{"(住所1&住所2 LIKE '*東*') OR (住所1&住所2 LIKE '*西*')", "賃料 > 5"}));
    EXPECT_EQ(rows("SELECT 検索SQL FROM 検索条件マスタ"), QStringList{"住所1&住所2 LIKE '*北*'"});
    EXPECT_TRUE(hasTable("FixAddressQuery"));
    // This row arrives after the marker was made, so the second call must leave its + in place.
    exec("INSERT INTO 検索条件マスタ VALUES (2, '住所1+住所2 LIKE ''*南*''')");
    FixAddressSql();
    EXPECT_EQ(one("SELECT 検索SQL FROM 検索条件マスタ WHERE ID=2"), "住所1+住所2 LIKE '*南*'");
}

TEST_F(VersionFixes, AddressFixFailureLeavesNoMarkerAndNoRewrittenRow) {
    table(QStringLiteral("固定キーマスタ"), {{u"ID", L}, {u"固定キー定義", M}});
    exec("INSERT INTO 固定キーマスタ VALUES (1, '住所1+住所2 LIKE ''*東*''')");
    // One table exists and the other does not, so whatever was done to the first must be undone:
    // no marker, the old text, and no transaction still open.
    FixAddressSql();  // 検索条件マスタ is missing
    EXPECT_EQ(boxTitles(), QStringList{"住所SQL"});
    EXPECT_FALSE(hasTable("FixAddressQuery"));
    EXPECT_EQ(one("SELECT 固定キー定義 FROM 固定キーマスタ"), "住所1+住所2 LIKE '*東*'");
    EXPECT_EQ(db.workspace()->depth(), 0);
}

TEST_F(VersionFixes, SentListAreaFailureHalfWayChangesNoRow) {
    table(QStringLiteral("送信済みリスト"), {{u"顧客番号", L}, {u"面積", S}});
    for (const char* a : {"30円", "40", "円30円"})
        exec("INSERT INTO 送信済みリスト (顧客番号, 面積) VALUES (1, ?)", {QString::fromUtf8(a)});
    // Only the third row, 円30円, turns into ㎡30㎡, so the write fails there after 30円 could already
    // have become 30㎡. The rollback must bring the first row back as well.
    failWritesWhen(db, QStringLiteral("送信済みリスト"), "UPDATE", QStringLiteral("NEW.\"面積\" = '㎡30㎡'"));
    FixSentListArea();
    EXPECT_EQ(boxTitles(), QStringList{"送信済みリストデータの書換失敗"});
    EXPECT_EQ(rows("SELECT 面積 FROM 送信済みリスト"), (QStringList{"30円", "40", "円30円"}));
    EXPECT_EQ(db.workspace()->depth(), 0);
}

TEST(PellorinSite, NumberOfTheHostSetting) {
    // The @ is optional and full-width letters count like plain ones; the digits after the
    // underscore are the site. An empty or unrelated host gives 0.
    struct Case {
        QString host;
        int site;
    } cases[] = {{"", 0}, {"@kelto2000_3", 3}, {"＠ＫＥＬＴＯ２０００＿１", 1}, {"kelto2000_2", 2}, {"myhost", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PellorinSiteNumber(c.host), c.site) << c.host.toStdString();
    // 99999 is past 32767, the largest VB Integer, and the call throws instead of answering 0.
    EXPECT_THROW(PellorinSiteNumber("@kelto2000_99999"), VbError);
}

TEST_F(VersionFixes, PortalFilesAreCopiedAtOneStartOnly) {
    CopyPellorinFiles();  // portal not installed: nothing copied, marker made
    EXPECT_TRUE(hasTable("PellorinFixCopy"));
    EXPECT_FALSE(QFile::exists(folder.path("pellorin\\BukkenSetting.xml")));
    // The first call made the marker although it copied nothing; without this drop the call below
    // would stop at once.
    db.execute("DROP TABLE PellorinFixCopy");

    const QString install = folder.path("portal");
    QDir().mkpath(install + "/db");
    writeFile(install + "/db/PellorinPortalDB.mdb", "db");
    writeFile(install + "/CBukkenSetting.xml", "setting");
    cRegistry reg;
    reg.setRegKey(RegistryStore::HKEY_LOCAL_MACHINE);
    reg.setSubKey("SOFTWARE\\Brannock\\PellorinPortal");
    reg.SetSubKey();
    reg.setValueName("InstallRoot");
    reg.setSetValue(install);
    ASSERT_EQ(reg.SetString(), 0);
    // Just pellorin itself is made here, so its db folder has to come from the repair.
    QDir().mkpath(folder.path("pellorin"));
    writeFile(folder.path("pellorin\\BukkenSetting.xml"), "old");
    writeKey("system\\SysCfg.ini", "Internet", "HostName", "@kelto2000_1");
    CopyPellorinFiles();
    EXPECT_TRUE(boxes.isEmpty());
    QFile a(folder.path("pellorin\\BukkenSetting.xml"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "setting");
    EXPECT_TRUE(QFile::exists(folder.path("pellorin\\db\\PellorinPortalDB.mdb")));
    // The portal folder holds no layout file, and its absence neither raises a box nor prevents
    // the marker.
    EXPECT_FALSE(QFile::exists(folder.path("pellorin\\PellorinLayout.xml")));
    EXPECT_TRUE(hasTable("PellorinFixCopy"));
}

// A portal file is replaced only by a whole copy: one that cannot be read leaves the
// office's file as it was (and the fix is tried again at the next start); one that can
// arrives by a rename, never written in place.
TEST_F(VersionFixes, PortalFilesReplaceTheOfficesOnlyWhenCopiedWhole) {
    const QString install = folder.path("portal");
    QDir().mkpath(install + "/db/PellorinPortalDB.mdb");  // a folder where the file should be: unreadable
    writeFile(install + "/CBukkenSetting.xml", "setting");
    cRegistry reg;
    reg.setRegKey(RegistryStore::HKEY_LOCAL_MACHINE);
    reg.setSubKey("SOFTWARE\\Brannock\\PellorinPortal");
    reg.SetSubKey();
    reg.setValueName("InstallRoot");
    reg.setSetValue(install);
    ASSERT_EQ(reg.SetString(), 0);
    writeKey("system\\SysCfg.ini", "Internet", "HostName", "@kelto2000_1");
    QDir().mkpath(folder.path("pellorin\\db"));
    writeFile(folder.path("pellorin\\db\\PellorinPortalDB.mdb"), "office's db");
    writeFile(folder.path("pellorin\\BukkenSetting.xml"), "old");

    CopyPellorinFiles();
    EXPECT_EQ(boxes.size(), 1);
    // Without a marker the next call tries again, which the second half of the test relies on.
    EXPECT_FALSE(hasTable("PellorinFixCopy"));
    QFile kept(folder.path("pellorin\\db\\PellorinPortalDB.mdb"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "office's db");

    QDir(install + "/db/PellorinPortalDB.mdb").removeRecursively();
    writeFile(install + "/db/PellorinPortalDB.mdb", "db");
    // Watching starts after the setup, so the events come from the second call alone. A file
    // written in place would not appear under renamedTo.
    FileEvents events(folder.path("pellorin"));
    ASSERT_TRUE(events.ok());
    boxes.clear();
    CopyPellorinFiles();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(events.created().contains(QStringLiteral("BukkenSetting.xml")));
    EXPECT_TRUE(events.renamedTo().contains(QStringLiteral("BukkenSetting.xml")));
    QFile copied(folder.path("pellorin\\BukkenSetting.xml"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "setting");
    EXPECT_TRUE(hasTable("PellorinFixCopy"));
}
