/*
 * Checks how settings files turn into the global ConfigSetting and the sort tables, and back
 * again. A typical test writes small ini files into the fixture's system folder, calls
 * SysFile::LoadConfig and reads the globals; the saving tests call SaveConfig, then reset() and
 * load once more. The globals outlive a load, and a load that fails midway leaves the remaining
 * fields as they were, so some tests first put in odd values to tell a loaded field from an
 * untouched one. The select number in StoreContext picks the numbered files, such as SysCfg2.ini
 * for data set 2, and has to be set before the load.
 */
#include "SettingsFixture.h"

#include "core/dialogs/dProgressBox.h"

#include <QCoreApplication>
#include <QEvent>

#include "core/config/KtFile.h"
#include "core/config/SettingsFile.h"
#include "core/config/SysFile.h"
#include "core/syslib/SysLib_settings.h"

#include <functional>

namespace {

using ConfigLoadTest = SettingsFixture;

TEST_F(ConfigLoadTest, EmptySystemFolderGivesTheFileDefaults) {
    ConfigSetting.KouzyoMode = 9;
    SysFile::LoadConfig();
    SysFile::LoadParkingTax();
    KtFile::ReadWindowUnit(AppFolder() + QStringLiteral("system\\SysDat.ini"));
    const ConfigSettingType& c = ConfigSetting;
    EXPECT_EQ(c.KouzyoMode, 1);
    EXPECT_EQ(c.UseFtpClient, 1);
    EXPECT_EQ(c.UseFtpClientPm, 1);
    EXPECT_EQ(c.DeadLine, 21);
    EXPECT_EQ(c.StartUp, 0);
    EXPECT_EQ(c.BukkenDiscernment, 0);
    EXPECT_EQ(c.UseStepmail, 1);
    for (bool f : c.Default_ImageHP)
        EXPECT_FALSE(f);
    for (bool f : c.Default_DrawingKaiin)
        EXPECT_FALSE(f);
    EXPECT_FALSE(c.Default_MovieHP);
    for (int k = 0; k < 4; ++k) {
        // The defaults differ between the tables: ASC for TouBukkenSort and TouSort, but empty for
        // MastSort.
        EXPECT_EQ(TouBukkenSort[k].SortMode, "ASC");
        EXPECT_EQ(TouSort[k].SortMode, "ASC");
        EXPECT_EQ(MastSort[k].SortMode, "");
    }
    EXPECT_EQ(c.CgiHostName, "kelto_search");
    EXPECT_EQ(c.FlashHostName, "kelto_flash");
    EXPECT_EQ(c.HostNamePm, "placement");
    EXPECT_EQ(c.HostNameInq, "kelto_inquiry");
    EXPECT_EQ(c.PhURL, "PhHtml/ph_Top.html");
    EXPECT_EQ(c.Bunrui[5], "FFFFFF");
    EXPECT_EQ(c.Free1Name, U(u"ペット"));
    EXPECT_EQ(c.Free3Name, U(u"保証人"));
    EXPECT_EQ(c.BukkenFree2Name, U(u"内見方法"));
    EXPECT_EQ(c.ExciseTax, "1.08");
    EXPECT_EQ(c.Brokerage, 100);
    EXPECT_EQ(c.intZeikomi_Reikin, 1);
    EXPECT_EQ(c.intZeinasi_Reikin, 1);
    EXPECT_EQ(c.intZeinasi_Hosyokin, 0);
    EXPECT_EQ(SysLib::GetLogoPath(false), "Icon\\Logo.bmp");
    EXPECT_EQ(SysLib::GetLogoPath(true), AppFolder() + "Icon\\Logo.bmp");
    EXPECT_FALSE(exists("SysCfg.ini"));  // a load creates nothing
}

TEST_F(ConfigLoadTest, DataSetTwoReadsItsFilesAndTheBaseOnesWhereTheyApply) {
    write("SysCfg.ini", U(u"[Printer]\nCompany=本店\nLogo=base.bmp\n[Default]\nDefault_DrawingHP=1111\n"
                          u"Default_MovieHP=1\n"));
    write("SysCfg2.ini", U(u"[Printer]\nCompany=二号店\nLogo=two.bmp\n[Default]\nDefault_DrawingHP=0000\n"
                           u"Default_MovieHP=0\n[Option]\nKouzyoMode=0\n"));
    write("SysDat.ini", U(u"[Color]\nBunrui1=AAAAAA\n[RankName]\nFree1Name=基本\nBukkenFree1Name=鍵の場所\n"));
    write("SysDat2.ini", U(u"[Color]\nBunrui1=222222\n[RankName]\nFree1Name=二番\nBukkenFree1Name=違う\n"));
    StoreContext().setSelectNumber(QStringLiteral("2"));
    SysFile::LoadConfig();
    const ConfigSettingType& c = ConfigSetting;
    EXPECT_EQ(c.Company, U(u"二号店"));
    EXPECT_EQ(c.KouzyoMode, 0);
    EXPECT_EQ(c.Bunrui[0], "222222");
    EXPECT_EQ(c.Free1Name, U(u"二番"));
    // From here on the base files win although data set 2 has its own entries: BukkenFree1Name,
    // the drawing flags (1111 over 0000), the movie flag and the logo.
    EXPECT_EQ(c.BukkenFree1Name, U(u"鍵の場所"));
    for (bool f : c.Default_DrawingHP)
        EXPECT_TRUE(f);
    EXPECT_TRUE(c.Default_MovieHP);
    EXPECT_EQ(SysLib::GetLogoPath(false), "Icon\\base.bmp");
}

TEST_F(ConfigLoadTest, OverflowStopsTheLoadLeavingLaterFieldsOld) {
    // 40000 is above the 16-bit limit of 32767. The load follows its own order of keys:
    // SystemName, ProgramName and DispMode come before StartUp; BCodeMode, Company and DeadLine
    // after it. The file spells the key Startup and the error names it StartUp, so the lookup
    // ignores letter case.
    write("SysCfg.ini", U(u"[SYSTEM]\nSystemName=新名\nProgramName=prog\n[Option]\nDispMode=1\nStartup=40000\n"
                          u"BCodeMode=1\n[Printer]\nCompany=新会社\n"));
    ConfigSetting.SystemName = QStringLiteral("old");
    ConfigSetting.DispMode = 5;
    ConfigSetting.StartUp = 7;
    ConfigSetting.BCodeMode = 3;
    ConfigSetting.Company = QStringLiteral("oldco");
    ConfigSetting.DeadLine = 99;
    try {
        SysFile::LoadConfig();
        FAIL() << "no overflow";
    } catch (const SettingsKeyError& e) {
        EXPECT_EQ(e.number(), 6);
        EXPECT_EQ(e.section(), "Option");
        EXPECT_EQ(e.key(), "StartUp");
        EXPECT_TRUE(e.file().endsWith("system\\SysCfg.ini"));
        SettingsFile::showError(e);
    }
    EXPECT_EQ(ConfigSetting.SystemName, U(u"新名"));
    EXPECT_EQ(ConfigSetting.ProgramName, "prog");
    EXPECT_EQ(ConfigSetting.DispMode, 1);
    // The failing field itself keeps its 7: the range is checked before the value is assigned.
    EXPECT_EQ(ConfigSetting.StartUp, 7);
    EXPECT_EQ(ConfigSetting.BCodeMode, 3);
    EXPECT_EQ(ConfigSetting.Company, "oldco");
    EXPECT_EQ(ConfigSetting.DeadLine, 99);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(U(u"オーバーフローしました。")));
    EXPECT_TRUE(boxes[0].prompt.contains("SysCfg.ini"));
    EXPECT_TRUE(boxes[0].prompt.contains("Option"));
    EXPECT_TRUE(boxes[0].prompt.contains("StartUp"));
}

TEST_F(ConfigLoadTest, SixteenBitLimitsOfIntegerKeys) {
    // The two limits and their nearest neighbours outside. Text is read as far as it forms a
    // number, so 12abc gives 12 and abc gives 0. For the overflowing rows the third member is not
    // used.
    const struct {
        const char* value;
        bool overflows;
        int expected;
    } cases[] = {{"32767", false, 32767}, {"-32768", false, -32768}, {"32768", true, 0},
                 {"-32769", true, 0},     {"99999999999", true, 0},  {"12abc", false, 12}, {"abc", false, 0}};
    for (const auto& t : cases) {
        write("SysCfg.ini", QStringLiteral("[Printer]\nDeadLine=") + QLatin1String(t.value) + u'\n');
        // -1 is no expected result in the table, so it tells an untouched field from a loaded one,
        // also where the loaded value is 0.
        ConfigSetting.DeadLine = -1;
        bool threw = false;
        try {
            SysFile::LoadConfig();
        } catch (const VbError& e) {
            threw = e.number() == 6;
        }
        EXPECT_EQ(threw, t.overflows) << t.value;
        if (!t.overflows)
            EXPECT_EQ(ConfigSetting.DeadLine, t.expected) << t.value;
        else
            EXPECT_EQ(ConfigSetting.DeadLine, -1) << t.value;
    }
}

TEST_F(ConfigLoadTest, PublishFlagStringsCountPositionsPastTheEndAsSet) {
    // A position is false when it holds 0, and true for another character or when the text ends
    // before it. With 01 the first is false, the second true, and the third and fourth lie past
    // the end, so true. An empty value therefore gives four times true, whereas a missing key
    // gives four times false.
    const struct {
        const char* line;  // empty: key missing
        std::array<bool, 4> drawing;
    } cases[] = {{"", {false, false, false, false}},
                 {"Default_DrawingHP=0101", {false, true, false, true}},
                 {"Default_DrawingHP=01", {false, true, true, true}},
                 {"Default_DrawingHP=", {true, true, true, true}},
                 {"Default_DrawingHP=x0y0", {true, false, true, false}}};
    for (const auto& t : cases) {
        write("SysCfg.ini", QStringLiteral("[Default]\n") + QLatin1String(t.line) + QStringLiteral("\nDefault_ImageHP=1\n"));
        SysFile::LoadConfig();
        EXPECT_EQ(ConfigSetting.Default_DrawingHP, t.drawing) << t.line;
        for (bool f : ConfigSetting.Default_ImageHP)
            EXPECT_TRUE(f);
    }
}

TEST_F(ConfigLoadTest, CommandLinesAreQuotedOnce) {
    // A value without any quote gets one pair around the whole, arguments included. A value that
    // has a quote somewhere is taken as already quoted and stays as it is, and an empty value
    // stays empty instead of becoming a bare pair of quotes.
    const struct {
        const char* stored;
        const char* held;
    } cases[] = {{"C:\\ftp\\put.exe -s up", "\"C:\\ftp\\put.exe -s up\""},
                 {"\"C:\\ftp\\put.exe\" -s", "\"C:\\ftp\\put.exe\" -s"},
                 {"put.exe \"x\"", "put.exe \"x\""},
                 {"", ""}};
    for (const auto& t : cases) {
        // Writing the value in quotes keeps its own quotes in the file (one pair is dropped).
        write("SysCfg.ini", QStringLiteral("[Upload]\nOuterFtpCmdPm='") + QLatin1String(t.stored) + QStringLiteral("'\n"));
        SysFile::LoadConfig();
        EXPECT_EQ(ConfigSetting.OuterFtpCmdPm, QLatin1String(t.held)) << t.stored;
    }
}

TEST_F(ConfigLoadTest, TextCapacitiesCaptionsAndMobileUrl) {
    const QString long300 = QString(150, QChar(0x3042));  // 300 CP932 bytes
    write("SysCfg.ini", QStringLiteral("[Printer]\nCompany=") + long300 + QStringLiteral("\n[Upload]\nOuterFtpCmdHp=\"") +
                            QString(298, u'a') + QStringLiteral("\"\n"));
    write("SysDat.ini", U(u"[RankName]\nFree1Name=ペ|ッ'ト[,\nBukkenFree3Name= 年|収 \n"));
    write("SysHp.ini", QStringLiteral("[Homepage]\nSyousai=http://example.jp/\n"));
    SysFile::LoadConfig();
    EXPECT_EQ(ConfigSetting.Company, long300.left(127));
    // Reading drops the pair of quotes in the file, leaving 298 characters, and the quoting of
    // commands adds one pair again: 298 + 2 = 300. The limit that cut Company to 127 characters
    // does not apply here.
    EXPECT_EQ(ConfigSetting.OuterFtpCmdHp.size(), 300);
    // Captions lose the characters |, ', [ and the comma, as well as blanks at the ends, and the
    // remaining text is joined.
    EXPECT_EQ(ConfigSetting.Free1Name, U(u"ペット"));
    EXPECT_EQ(ConfigSetting.BukkenFree3Name, U(u"年収"));
    EXPECT_EQ(ConfigSetting.PhURL, "http://example.jp/PhHtml/ph_Top.html");
}

TEST_F(ConfigLoadTest, DiscernmentFollowsTheCodeModeWhenUnset) {
    // -1 stands for not set and takes over BCodeMode, here 1. A stored 0 is a real choice and
    // stays 0 although BCodeMode is 1.
    write("SysCfg.ini", QStringLiteral("[Option]\nBCodeMode=1\nBukkenDiscernment=-1\n"));
    SysFile::LoadConfig();
    EXPECT_EQ(ConfigSetting.BukkenDiscernment, 1);
    write("SysCfg.ini", QStringLiteral("[Option]\nBCodeMode=1\nBukkenDiscernment=0\n"));
    SysFile::LoadConfig();
    EXPECT_EQ(ConfigSetting.BukkenDiscernment, 0);
}

TEST_F(ConfigLoadTest, UserAndStepFilesAndParkingTax) {
    write("staff1SysEnv.ini", QStringLiteral("[Mailer]\nOutlookMode=2\n[Option]\nForceZOrder=1\nSortCursorPos=5\n"));
    write("SysStep.ini", QStringLiteral("[Property]\nUseStepmail=0\n"));
    // Both values are the opposite of the defaults 1 and 0, so the checks prove that the section
    // was read. Its name has to keep this spelling to be found.
    write("SysTax.ini", QStringLiteral("[PakingTax]\nintZeikomi_Reikin=0\nintZeinasi_Hosyokin=1\n"));
    SysFile::LoadConfig();
    SysFile::LoadParkingTax();
    EXPECT_EQ(ConfigSetting.OutlookMode, 2);
    EXPECT_EQ(ForceZOrder, 1);
    {   // the progress window takes the setting: a hidden one comes back at every update
        QWidget owner;
        dProgressBox::instance().OpenWindow(&owner, QStringLiteral("処理中"), 10);
        dProgressBox::instance().HideWindow();
        dProgressBox::instance().ShowWindow(1);
        EXPECT_TRUE(dProgressBox::instance().isVisible());
        dProgressBox::instance().CloseWindow();
        // write replaces the whole file, so the other keys are repeated; SortCursorPos is still
        // checked after this block.
        write("staff1SysEnv.ini", QStringLiteral("[Mailer]\nOutlookMode=2\n[Option]\nForceZOrder=0\nSortCursorPos=5\n"));
        SysFile::LoadConfig();
        dProgressBox::instance().OpenWindow(&owner, QStringLiteral("処理中"), 10);
        dProgressBox::instance().HideWindow();
        dProgressBox::instance().ShowWindow(1);
        EXPECT_FALSE(dProgressBox::instance().isVisible());
        dProgressBox::instance().CloseWindow();
        // No event loop runs here, so objects marked by deleteLater are deleted now, while owner
        // still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(ConfigSetting.SortCursorPos);
    EXPECT_EQ(ConfigSetting.UseStepmail, 0);
    EXPECT_EQ(ConfigSetting.intZeikomi_Reikin, 0);
    EXPECT_EQ(ConfigSetting.intZeinasi_Hosyokin, 1);
}

TEST_F(ConfigLoadTest, StoredSortColumnsKeepOnlyColumnsTheLayoutAllows) {
    // The index is the property kind, and the items of MastSort and TouBukkenSort are checked
    // against the columns that kind allows. Of the four items of MastSortItem0 just the first
    // survives: XYZ is unknown, the third is empty and the last is not allowed for kind 0, though
    // kind 1 keeps it.
    write("SysCfg.ini", U(u"[Option]\nMastSortItem0=賃料,XYZ,,坪賃料\nMastSortItem1=坪賃料\nMastSortMode0=DESC\n"
                          u"TouSortItem0=XYZ\nTouBukkenSortItem2=間取,階\n"));
    // The user's layout hides 階 in the all-classes list of parking (kind 2) properties.
    write("staff1SysGridTB2.ini", U(u"[Bukken-ValidAll]\n階=-1\n"));
    SysFile::LoadConfig();
    EXPECT_EQ(MastSort[0].SortItem, U(u"賃料"));     // 坪賃料 is never shown for residential
    EXPECT_EQ(MastSort[1].SortItem, U(u"坪賃料"));
    EXPECT_EQ(MastSort[0].SortMode, "DESC");
    EXPECT_EQ(TouSort[0].SortItem, "XYZ");          // no layout check
    EXPECT_EQ(TouBukkenSort[2].SortItem, U(u"階"));  // 間取 never, 階 hidden (0) but allowed
}

// A sort direction read from the settings is ASC or DESC (any case, blanks around it);
// anything else is the key's default, never text for a statement.
TEST_F(ConfigLoadTest, StoredSortDirectionsAreOnlyAscOrDesc) {
    // The same refusal has two results: DESC,物件番号 is more than a direction, so MastSort[1] falls
    // back to its empty default, while the refused text of TouBukkenSort[1] falls back to ASC.
    // Accepted values are trimmed and put in capitals: " Asc " becomes ASC.
    write("SysCfg.ini", U(u"[Option]\nMastSortMode0=desc\nMastSortMode1=DESC,物件番号\nMastSortMode2= Asc \n"
                          u"MastSortMode3=ASC;DROP TABLE T_取扱物件\nTouBukkenSortMode0=DESC\n"
                          u"TouBukkenSortMode1=(SELECT 1)\nTouSortMode0=Desc\nTouSortMode1=ASC DESC\n"
                          u"CustSortMode=DESC--\n"));
    SysFile::LoadConfig();
    EXPECT_EQ(MastSort[0].SortMode, "DESC");
    EXPECT_EQ(MastSort[1].SortMode, "");
    EXPECT_EQ(MastSort[2].SortMode, "ASC");
    EXPECT_EQ(MastSort[3].SortMode, "");
    EXPECT_EQ(TouBukkenSort[0].SortMode, "DESC");
    EXPECT_EQ(TouBukkenSort[1].SortMode, "ASC");
    EXPECT_EQ(TouSort[0].SortMode, "DESC");
    EXPECT_EQ(TouSort[1].SortMode, "ASC");
    EXPECT_EQ(CustSortMode, "");
}

// Every key SaveConfig writes comes back through LoadConfig.
TEST_F(ConfigLoadTest, SaveThenLoadGivesBackEveryValue) {
    StoreContext().setSelectNumber(QStringLiteral("3"));
    using Field = std::function<QString&(ConfigSettingType&)>;
    using Number = std::function<std::int16_t&(ConfigSettingType&)>;
    // Each entry returns a reference, so one list serves to fill the fields and to compare them
    // later. The order matters: entries 3 to 7 are the outer commands that a load puts in quotes,
    // and the code below refers to them by index.
    const QList<Field> texts = {
        [](auto& c) -> QString& { return c.strTikunenNoInput; }, [](auto& c) -> QString& { return c.FilePath; },
        [](auto& c) -> QString& { return c.CommandLine; },       [](auto& c) -> QString& { return c.OuterFtpCmdHp; },
        [](auto& c) -> QString& { return c.OuterFtpCmdDadivu; }, [](auto& c) -> QString& { return c.OuterFtpCmdFlash; },
        [](auto& c) -> QString& { return c.OuterFtpCmdMailForm; }, [](auto& c) -> QString& { return c.OuterFtpCmdPm; },
        [](auto& c) -> QString& { return c.Company; },           [](auto& c) -> QString& { return c.Address; },
        [](auto& c) -> QString& { return c.Tel; },               [](auto& c) -> QString& { return c.Fax; },
        [](auto& c) -> QString& { return c.URL; },               [](auto& c) -> QString& { return c.PhURL; },
        [](auto& c) -> QString& { return c.Email; },             [](auto& c) -> QString& { return c.License; },
        [](auto& c) -> QString& { return c.Member[0]; },         [](auto& c) -> QString& { return c.Member[4]; },
        [](auto& c) -> QString& { return c.MemberText[0]; },     [](auto& c) -> QString& { return c.MemberText[9]; },
        [](auto& c) -> QString& { return c.TrainNm; },           [](auto& c) -> QString& { return c.StationNm; },
        [](auto& c) -> QString& { return c.HostName; },          [](auto& c) -> QString& { return c.CgiHostName; },
        [](auto& c) -> QString& { return c.FlashHostName; },     [](auto& c) -> QString& { return c.HostNamePm; },
        [](auto& c) -> QString& { return c.HostNameInq; },
    };
    const QList<Number> numbers = {
        [](auto& c) -> std::int16_t& { return c.DispMode; },         [](auto& c) -> std::int16_t& { return c.BCodeMode; },
        [](auto& c) -> std::int16_t& { return c.CCodeMode; },        [](auto& c) -> std::int16_t& { return c.TCodeMode; },
        [](auto& c) -> std::int16_t& { return c.DiscernmentView; },  [](auto& c) -> std::int16_t& { return c.intTikunenNoInput; },
        [](auto& c) -> std::int16_t& { return c.UseFtpClient; },     [](auto& c) -> std::int16_t& { return c.UseFtpClientPm; },
        [](auto& c) -> std::int16_t& { return c.DeadLine; },         [](auto& c) -> std::int16_t& { return c.WalkMode; },
    };
    ConfigSettingType saved;
    for (int i = 0; i < texts.size(); ++i)
        texts[i](saved) = U(u"値") + QString::number(i) + QStringLiteral(" x=y;[z]");
    texts[3](saved) = QStringLiteral("\"/usr/bin/up\" --site hp");  // already quoted commands stay as they are
    // Gives -7, -4, -1 and so on up to 20, so negative numbers are covered and no two of these
    // fields share a value.
    for (int i = 0; i < numbers.size(); ++i)
        numbers[i](saved) = std::int16_t(i * 3 - 7);
    // Entry 10 takes no part in saving or loading: "never" must not come back, and "kept", set
    // before the load, must survive it.
    saved.MemberText[10] = QStringLiteral("never");
    ConfigSetting = saved;
    SysFile::SaveConfig();
    EXPECT_TRUE(exists("SysCfg3.ini"));
    EXPECT_FALSE(exists("SysCfg.ini"));
    EXPECT_FALSE(read("SysCfg3.ini").contains(saved.CommandLine));  // the password is not stored in clear

    // Without the reset the values would still be in memory, and a load that did nothing would go
    // unnoticed.
    reset();
    ConfigSetting.MemberText[10] = QStringLiteral("kept");
    SysFile::LoadConfig();
    for (int i = 0; i < texts.size(); ++i) {
        QString expected = texts[i](saved);
        if (i >= 3 && i <= 7 && !expected.startsWith(u'"'))
            expected = u'"' + expected + u'"';
        EXPECT_EQ(texts[i](ConfigSetting), expected) << i;
    }
    for (int i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i](ConfigSetting), numbers[i](saved)) << i;
    EXPECT_EQ(ConfigSetting.MemberText[10], "kept");

    // A second save writes the quoted commands back unchanged.
    SysFile::SaveConfig();
    reset();
    SysFile::LoadConfig();
    // Entry 7 was first saved without quotes. After two rounds it has one pair, not two, so saving
    // and loading again changes nothing more.
    EXPECT_EQ(ConfigSetting.OuterFtpCmdPm, u'"' + texts[7](saved) + u'"');
}

TEST_F(ConfigLoadTest, PasswordStoredBeforeProtectionIsStillAccepted) {
    // A clear value is accepted by the load and replaced by a protected form at the next save; the
    // second load has to turn that back into the same password.
    write("SysCfg.ini", QStringLiteral("[Upload]\nCommandLine=plain-secret\n"));
    SysFile::LoadConfig();
    EXPECT_EQ(ConfigSetting.CommandLine, "plain-secret");
    SysFile::SaveConfig();
    EXPECT_FALSE(read("SysCfg.ini").contains("plain-secret"));
    reset();
    SysFile::LoadConfig();
    EXPECT_EQ(ConfigSetting.CommandLine, "plain-secret");
}

// Starts without any file: the load puts the default into the global, and the save writes it out,
// so the default becomes a stored value.
TEST_F(ConfigLoadTest, MissingHostSettingIsWrittenByTheNextSave) {
    SysFile::LoadConfig();
    SysFile::SaveConfig();
    EXPECT_EQ(value("SysCfg.ini", "Internet", "CgiHostName"), "kelto_search");
}

} // namespace

namespace {

// A folder where the settings file belongs: no write can replace it (a read-only file
// does not stop a test run as root).
TEST_F(ConfigLoadTest, ASaveTheFileDoesNotTakeFailsWithError75) {
    // ASSERT, because without this folder the save would simply succeed and the test would check
    // the wrong thing.
    ASSERT_TRUE(QDir().mkpath(app.path(QStringLiteral("system\\SysCfg.ini"))));
    ConfigSetting.Company = QStringLiteral("new company");
    int number = 0;
    QString source;
    try {
        SysFile::SaveConfig();
    } catch (const VbError& e) {
        number = e.number();
        source = e.source();
    }
    EXPECT_EQ(number, 75);
    EXPECT_EQ(source, "SysFile.SaveConfig");
}

} // namespace
