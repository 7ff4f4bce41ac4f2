/*
 * Checks the readers and writers of the INI settings files against real files in a throwaway
 * system folder. A test typically writes INI text with the fixture's write(), calls the reader and
 * inspects the global records (WindowStateTable, ConfigSetting, MapSetting, DrawSetting), or fills
 * a record, calls the writer and looks keys up with value(). Round trips clear the record between
 * writing and reading, so the values compared can only have come from the file. The last two tests
 * touch no file: they cover the store number's validation and the twips conversion.
 */
#include "SettingsFixture.h"

#include "core/config/DrawSetting.h"
#include "core/config/KtFile.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/SysFile.h"
#include "core/syslib/SysLib_locks.h"
#include "core/syslib/SysLib_settings.h"
#include "core/accounts/cStoreContext.h"
#include "platform/vb/VbError.h"

namespace {

using FilesTest = SettingsFixture;

// Builds the path the code under test is given, while the fixture's helpers build theirs from
// app.path(). Both must lead to the same file, or a test would write one file and read another.
QString sys(const char* name) { return AppFolder() + QStringLiteral("system\\") + QLatin1String(name); }

TEST_F(FilesTest, WindowStatesDefaultToFiveHundredByThreeHundredFiftyPixels) {
    // A stale value that the file has no key for: the reader must overwrite it with 0, not leave
    // it.
    WindowStateTable[3].Left = 77;
    write("staff1WinDat.ini", QStringLiteral("[WINDOW]\nWind3-Width=abc\nWind4-Left= 120 \nWind4-State=2\nWind5-Top=12.5\n"));
    // The default size is computed from this at reading time: 500 * 12 = 6000 wide and 350 * 12 =
    // 4200 high. With the fixture's 15 it would be 7500 by 5250.
    TwipsPerPixel = 12;
    KtFile::ReadWindowStates(sys("staff1WinDat.ini"));
    EXPECT_EQ(WindowStateTable[3].Left, 0);
    EXPECT_EQ(WindowStateTable[3].Width, 6000);  // not a number: its default
    EXPECT_EQ(WindowStateTable[70].Height, 4200);
    EXPECT_EQ(WindowStateTable[4].Left, 120);
    EXPECT_EQ(WindowStateTable[4].State, 2);
    EXPECT_EQ(WindowStateTable[5].Top, 12);
}

TEST_F(FilesTest, WriteWindowStatesWritesEveryKeyAndTheVersion) {
    // The lower-case Wind7-width must be taken over by the writer's Wind7-Width; were it kept as a
    // separate key, the count below would be 357. The foreign key and the foreign section must
    // survive.
    write("staff1WinDat.ini", QStringLiteral("[WINDOW]\nOther=1\nWind7-width=5\n[Mine]\nX=1\n"));
    for (int i = 0; i < kWindowStateCount; ++i)
        WindowStateTable[i] = WindowPlacement{i * 10 - 300, i, 1000 + i, 2000 + i, i % 3};
    KtFile::WriteWindowStates(sys("staff1WinDat.ini"));
    const QString path = app.path(QStringLiteral("system\\staff1WinDat.ini"));
    // 71 windows with 5 keys each make 355.
    EXPECT_EQ(IniFile::sectionEntries(path, u"WINDOW").size(), 356);  // 355 + the foreign key
    EXPECT_EQ(value("staff1WinDat.ini", "INFORMATION", "Version"), "V6");
    EXPECT_EQ(value("staff1WinDat.ini", "WINDOW", "Other"), "1");
    EXPECT_EQ(value("staff1WinDat.ini", "Mine", "X"), "1");
    EXPECT_EQ(value("staff1WinDat.ini", "WINDOW", "Wind7-Width"), "1007");
    EXPECT_EQ(value("staff1WinDat.ini", "WINDOW", "Wind70-State"), "1");

    // A copy, because the table is emptied before it is read back. Its Left values run from -300
    // to 400, so negative positions are covered too.
    const auto written = WindowStateTable;
    WindowStateTable = {};
    KtFile::ReadWindowStates(sys("staff1WinDat.ini"));
    for (int i = 0; i < kWindowStateCount; ++i) {
        EXPECT_EQ(WindowStateTable[i].Left, written[i].Left);
        EXPECT_EQ(WindowStateTable[i].Top, written[i].Top);
        EXPECT_EQ(WindowStateTable[i].Width, written[i].Width);
        EXPECT_EQ(WindowStateTable[i].Height, written[i].Height);
        EXPECT_EQ(WindowStateTable[i].State, written[i].State);
    }
}

TEST_F(FilesTest, UserWindowFileIsSeededFromTheCommonFileOnce) {
    // Without a common file the path is still returned, but no user file is created.
    EXPECT_EQ(KtFile::SeedUserWindowFile(), sys("staff1WinDat.ini"));
    EXPECT_FALSE(exists("staff1WinDat.ini"));
    write("WinDat.ini", QStringLiteral("[WINDOW]\nWind0-Left=300\n"));
    KtFile::SeedUserWindowFile();
    EXPECT_EQ(value("staff1WinDat.ini", "WINDOW", "Wind0-Left"), "300");
    write("WinDat.ini", QStringLiteral("[WINDOW]\nWind0-Left=999\n"));
    // The user file exists by now, so the changed common file must not replace the user's own
    // placements: 300 stays, not 999.
    KtFile::SeedUserWindowFile();
    EXPECT_EQ(value("staff1WinDat.ini", "WINDOW", "Wind0-Left"), "300");
}

TEST_F(FilesTest, SysDatKeysRoundTripInTheSelectedDataSet) {
    // Store number 2 directs the reads and writes to SysDat2.ini; the unnumbered SysDat.ini must
    // not appear.
    StoreContext().setSelectNumber(QStringLiteral("2"));
    ConfigSetting.WinX = -250;
    ConfigSetting.WinY = 1200;
    for (int i = 0; i < 6; ++i)
        ConfigSetting.Bunrui[i] = QStringLiteral("00FF0") + QString::number(i);
    ConfigSetting.DeleteMode = 1;
    KtFile::WriteWindowPos(SettingsPaths::sysDatFile());
    SysFile::SaveSysDat();
    EXPECT_FALSE(exists("SysDat.ini"));
    // write() truncates the file, so the text already saved is read and put in front of the added
    // section; otherwise the keys written above would be lost.
    write("SysDat2.ini", read("SysDat2.ini") + QStringLiteral("[Unit]\nExciseTax=1.10\nBrokerage=50\n"));
    // Clears the records but not the store number, so sysDatFile() still names SysDat2.ini.
    reset();
    KtFile::ReadWindowUnit(SettingsPaths::sysDatFile());
    SysFile::LoadConfig();
    EXPECT_EQ(ConfigSetting.WinX, -250);
    EXPECT_EQ(ConfigSetting.WinY, 1200);
    // Compared as text: the trailing zero of 1.10 has to survive, which a number would drop.
    EXPECT_EQ(ConfigSetting.ExciseTax, "1.10");
    EXPECT_EQ(ConfigSetting.Brokerage, 50);
    EXPECT_EQ(ConfigSetting.Bunrui[5], "00FF05");
    EXPECT_EQ(ConfigSetting.DeleteMode, 1);
}

TEST_F(FilesTest, MaxLocksAndFaxTemplates) {
    // The file does not exist yet; a missing limit reads as 0.
    EXPECT_EQ(KtFile::ReadMaxLocks(sys("SysDat.ini")), 0);
    write("SysDat.ini", QStringLiteral("[Environ]\nMaxLocks=9501\n[YousiNini]\nOwner=own.dot\n"));
    EXPECT_EQ(KtFile::ReadMaxLocks(sys("SysDat.ini")), 9501);
    // Kind 7 takes its name from the Owner key written above, the lower kinds have fixed names,
    // and a kind outside the range, on either side, gives an empty name.
    const struct {
        int kind;
        const char* file;
    } cases[] = {{0, "Fax_M.dot"}, {1, "Fax_K.dot"}, {2, "Fax_C.dot"}, {6, "Fax_C.dot"},
                 {7, "own.dot"},   {8, ""},          {-1, ""}};
    for (const auto& t : cases)
        EXPECT_EQ(SysLib::GetFaxTemplate(t.kind), QLatin1String(t.file)) << t.kind;
}

TEST_F(FilesTest, MastSortIsWrittenToTheSelectedConfiguration) {
    StoreContext().setSelectNumber(QStringLiteral("1"));
    MastSort[0] = {QString(), QStringLiteral("DESC"), U(u"賃料")};
    // The item holds two column names joined by a comma, which must come back as one value and not
    // be split.
    MastSort[3] = {QString(), QStringLiteral("ASC"), U(u"物件番号,賃料")};
    KtFile::WriteMastSort();
    EXPECT_EQ(value("SysCfg1.ini", "Option", "MastSortItem0"), U(u"賃料"));
    EXPECT_EQ(value("SysCfg1.ini", "Option", "MastSortMode3"), "ASC");
    EXPECT_EQ(value("SysCfg1.ini", "Option", "MastSortItem1"), "");
    reset();
    SysFile::LoadConfig();
    EXPECT_EQ(MastSort[3].SortItem, U(u"物件番号,賃料"));
    EXPECT_EQ(MastSort[0].SortMode, "DESC");
}

TEST_F(FilesTest, MapSettingsRoundTripAndDefaults) {
    // The blanks around the area name must be trimmed, and the keys left out must read as an empty
    // string or 0.
    write("staff1SysEnv.ini", U(u"[MAP]\n地域=3\nエリア=  PROATLASW  \n色=16777215\nスケール=25000\n緯度=128000000\n"
                                u"経度=-5\n"));
    KtFile::ReadMapSettings(sys("staff1SysEnv.ini"));
    EXPECT_EQ(MapSetting.Region, 3);
    EXPECT_EQ(MapSetting.Area, "PROATLASW");
    EXPECT_EQ(MapSetting.Color, 16777215);
    EXPECT_EQ(MapSetting.Latitude, 128000000);
    EXPECT_EQ(MapSetting.MapPath, "");
    EXPECT_EQ(MapSetting.MapCashSize, 0);
    MapSetting.MapPath = U(u"D:\\地図");
    MapSetting.GeoAddress = QStringLiteral("geo a");
    MapSetting.GeoPinpoint = QStringLiteral("pin");
    MapSetting.GeoNormalize = QStringLiteral("norm");
    MapSetting.MapCachPath = QStringLiteral("cache");
    MapSetting.MapCashSize = 700000;
    const MapSettingType before = MapSetting;
    // The target file does not exist beforehand, so the writer has to create it and write every
    // field compared below.
    KtFile::WriteMapSettings(sys("other.ini"));
    MapSetting = MapSettingType{};
    KtFile::ReadMapSettings(sys("other.ini"));
    EXPECT_EQ(MapSetting.Region, before.Region);
    EXPECT_EQ(MapSetting.Area, before.Area);
    EXPECT_EQ(MapSetting.Color, before.Color);
    EXPECT_EQ(MapSetting.Scale, before.Scale);
    EXPECT_EQ(MapSetting.Latitude, before.Latitude);
    EXPECT_EQ(MapSetting.Longitude, before.Longitude);
    EXPECT_EQ(MapSetting.MapPath, before.MapPath);
    EXPECT_EQ(MapSetting.GeoAddress, before.GeoAddress);
    EXPECT_EQ(MapSetting.GeoPinpoint, before.GeoPinpoint);
    EXPECT_EQ(MapSetting.GeoNormalize, before.GeoNormalize);
    EXPECT_EQ(MapSetting.MapCachPath, before.MapCachPath);
    EXPECT_EQ(MapSetting.MapCashSize, before.MapCashSize);

    // 40000 is above 32767, the largest signed 16-bit number. The reader must throw, not wrap the
    // value or fall back to a default as the window states do for "abc".
    write("bad.ini", U(u"[MAP]\n地域=40000\n"));
    EXPECT_THROW(KtFile::ReadMapSettings(sys("bad.ini")), SettingsKeyError);
}

// Key numbers count from 1 and array indexes from 0: Title4_2 lands in Title4[1] and Detail9 in
// Detail[8].
TEST_F(FilesTest, DrawSettingsAreReadTrimmedFromTheColourSectionAndMissingKeysAreEmpty) {
    DrawSetting.Title[8] = QStringLiteral("left over");
    write("SysInf.ini", QStringLiteral("[COLOR]\nCompany=  255 \nDrawTitle=16711680\nItemLeft=12\nTitle4_2= a b \n"
                                       "Detail4_4=7\nTitle1=1\nDetail9=  9\n[FONT]\nDrawItem=99\n"));
    KtFile::ReadDrawSettings(sys("SysInf.ini"));
    EXPECT_EQ(DrawSetting.Company, "255");
    EXPECT_EQ(DrawSetting.DrawTitle, "16711680");
    EXPECT_EQ(DrawSetting.DrawItem, "") << "another section's key";
    EXPECT_EQ(DrawSetting.ItemLeft, "12");
    EXPECT_EQ(DrawSetting.Title4[1], "a b");
    EXPECT_EQ(DrawSetting.Detail4[3], "7");
    EXPECT_EQ(DrawSetting.Title[0], "1");
    EXPECT_EQ(DrawSetting.Title[8], "");
    EXPECT_EQ(DrawSetting.Detail[8], "9");
    // Reading a missing file must also empty what the previous read filled in.
    KtFile::ReadDrawSettings(sys("missing.ini"));
    EXPECT_EQ(DrawSetting.Company, "");
    EXPECT_EQ(DrawSetting.Detail[8], "");
}

// A lock is a key in the [protect] section whose value is the holder's user name. Asking about a
// lock must not create the file; taking one does.
TEST_F(FilesTest, EditLocksPerUser) {
    EXPECT_FALSE(SysLib::IsProtectLocked("Environment", "anyone"));
    EXPECT_FALSE(exists("protect"));
    ASSERT_TRUE(SysLib::TakeProtectLock("Environment", U(u"環境設定")));
    EXPECT_TRUE(read("protect").contains("[protect]"));
    EXPECT_EQ(value("protect", "protect", "Environment"), "staff1");
    EXPECT_TRUE(boxes.isEmpty());

    EXPECT_FALSE(SysLib::IsProtectLocked("Environment", "staff1"));
    // User names are compared with case, so STAFF1 counts as somebody else.
    EXPECT_TRUE(SysLib::IsProtectLocked("Environment", "STAFF1"));
    EXPECT_FALSE(SysLib::IsProtectLocked("Management", "staff2"));

    AppEnv::setUserName(QStringLiteral("staff2"));
    // A refused lock shows one message box and leaves the holder's name in the file.
    EXPECT_FALSE(SysLib::TakeProtectLock("Environment", U(u"環境設定")));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, U(u"環境設定"));
    EXPECT_EQ(boxes[0].prompt, U(u"現在、他のユーザーが編集しているため開けません。\n"
                                 u"しばらく時間をおいてから再度、開いてください。"));
    // The mask 0x70 picks the icon bits out of the button flags, so the choice of buttons does not
    // matter here.
    EXPECT_EQ(boxes[0].buttons & 0x70, MsgBox::vbCritical);
    EXPECT_EQ(value("protect", "protect", "Environment"), "staff1");
    EXPECT_TRUE(SysLib::TakeProtectLock("Management", U(u"ユーザー管理")));

    AppEnv::setUserName(QStringLiteral("staff1"));
    EXPECT_TRUE(SysLib::TakeProtectLock("Environment", U(u"環境設定")));  // his own lock of an earlier run
    SysLib::SetProtectLock("Environment", QString());
    EXPECT_EQ(value("protect", "protect", "Environment"), "<none>");
    SysLib::SetProtectLock("Environment", QString());  // giving back a free lock changes nothing
    EXPECT_EQ(value("protect", "protect", "Management"), "staff2");
}

// The number becomes part of file names such as SysDat2.ini. Length counts as well as digits: "12"
// is taken, "1234" is refused. A refused value throws and leaves the earlier one in place, while
// an empty one is valid and selects the base data set.
TEST_F(FilesTest, StoreNumberAcceptsOnlyDigits) {
    cStoreContext context;
    context.setSelectNumber(QStringLiteral("12"));
    for (const char* bad : {"1; DROP TABLE x", "..", "1234", "a", "-1"}) {
        EXPECT_THROW(context.setSelectNumber(QLatin1String(bad)), VbError) << bad;
        EXPECT_EQ(context.SelectNumber(), "12");
    }
    context.setSelectNumber(QString());
    EXPECT_EQ(context.SelectNumber(), "");
}

// An inch has 1440 twips, so 96 dpi gives 1440 / 96 = 15 and 192 dpi gives 7.5. A dpi of 0 must
// yield the usual 15, not a division by zero.
TEST_F(FilesTest, TwipsPerPixelFromLogicalDpi) {
    // {dpi across, dpi down, twips per pixel}: the mean of the two twips values, halves to even.
    const struct { double x, y; int twips; } cases[] = {
        {96, 96, 15}, {120, 120, 12}, {144, 144, 10}, {0, 0, 15},
        {115.2, 115.2, 12},   // 12.5 -> 12
        {1440.0 / 13.5, 1440.0 / 13.5, 14},  // 13.5 -> 14
        {96, 192, 11},        // (15 + 7.5) / 2 = 11.25; the mean dpi (144) would give 10
        {96, 0, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(twipsPerPixelFor(c.x, c.y), c.twips) << c.x << " x " << c.y;
}

} // namespace
