// Load of SysHp.ini: defaults, conversions, cuts, stops on bad values, the password,
// and the defaults taken from the configuration record.

#include "Support.h"

#include "core/os/mLockKey.h"
#include "platform/ini/SettingsReader.h"
#include "platform/registry/RegistryStore.h"
#include "platform/vb/VbError.h"

namespace {

// Has no leading slash; the expected addresses below supply the separator, with or without a host
// name before it.
const QString kFormTail = QStringLiteral("secure/inquiryform/c/inquiryform.php");

// Turns a stopped load into its error number, with 0 for a load that ran through. An exception of
// another type passes on and fails the test.
int loadError() {
    try {
        SysFile::LoadHomepage();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

} // namespace

TEST_F(HpTest, MissingFileGivesTheRecordDefaults) {
    // A value the load has to overwrite, so that the 1 checked below cannot be left over from the
    // record's own default.
    HpGeneralSetting.PerlPath = 0;
    SysFile::LoadHomepage();
    // With no file, the load must give the same values as a freshly built record, apart from the
    // address that is put together at run time.
    HpGeneralSettingType expected;
    expected.ToiawaseURL = SysFile::SecureFormAddress() + "/" + kFormTail; // configuration not loaded yet
    EXPECT_TRUE(HpGeneralSetting == expected);
    EXPECT_EQ(HpGeneralSetting.PerlPath, 1);
    EXPECT_EQ(HpGeneralSetting.IchiranSingle[0].BackColor, "FFDCB9");
    EXPECT_EQ(HpGeneralSetting.IchiranSingle[1].BackColor, "FFFFFF");
    EXPECT_EQ(HpGeneralSetting.PriceChangeID, "New");
}

// Holds the defaults that differ between the six page sections; those common to all six are
// written straight into the loop below.
struct PageCase {
    const char* section;
    QString topAddress, listAddress, listText, areaAddress, areaText, borderColor, titleBack, evenBack, leftBack,
        rightBack, touListColor;
};

TEST_F(HpTest, EmptySectionsGiveTheirKindAndAreaDefaults) {
    const QString area = U(u"エリア別一覧");
    // The -kaiin sections go up two folders instead of one and use file names ending in 2, and
    // their building list has no default border colour.
    const PageCase cases[] = {
        {"Kyojyu", "../", "bukken.html", U(u"居住用物件一覧へ"), "area.html", U(u"居住用") + area, "A0A0A0", "FF962D",
         "E6E6E6", "FFDCB9", "FFFFFF", "2870E6"},
        {"Kyojyu-kaiin", "../../", "bukken2.html", U(u"会員居住用物件一覧へ"), "area2.html", U(u"会員居住用") + area,
         "004000", "008000", "E8FEE0", "FFFFFF", "E6E6E6", ""},
        {"Jigyo", "../", "t_bukken.html", U(u"事業用物件一覧へ"), "t_area.html", U(u"事業用") + area, "B78000",
         "B78000", "F2EAE3", "FFFFFF", "F2EAE3", "1C910F"},
        {"Jigyo-kaiin", "../../", "t_bukken2.html", U(u"会員事業用物件一覧へ"), "t_area2.html",
         U(u"会員事業用") + area, "004080", "004080", "DDEEFF", "FFFFFF", "DDEEFF", ""},
        {"Chusya", "../", "p_bukken.html", U(u"駐車場物件一覧へ"), "p_area.html", U(u"駐車場") + area, "B78000",
         "B78000", "F2EAE3", "FFFFFF", "F2EAE3", "0080FF"},
        {"Chusya-kaiin", "../../", "p_bukken2.html", U(u"会員駐車場物件一覧へ"), "p_area2.html",
         U(u"会員駐車場") + area, "004080", "004080", "DDEEFF", "FFFFFF", "DDEEFF", ""},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.section);
        // A new record for each section, so no value can carry over from the one before.
        HpPageSetting p;
        SysFile::LoadPageSetting(SysFile::HomepageFileName(), p, QString::fromLatin1(c.section));
        EXPECT_EQ(p.Top.Address, c.topAddress);
        EXPECT_EQ(p.Top.Target, "_top");
        EXPECT_EQ(p.Ichiran.Address, c.listAddress);
        EXPECT_EQ(p.Ichiran.Text, c.listText);
        EXPECT_EQ(p.AreaIchiran.Address, c.areaAddress);
        EXPECT_EQ(p.AreaIchiran.Text, c.areaText);
        EXPECT_EQ(p.GoTopArea.Address, "../index.htm");
        EXPECT_EQ(p.k_TopTou.Address, "../index.html");
        // The prefixed building fields get their defaults in every section, even though a save
        // writes them to one section only.
        EXPECT_EQ(p.p_IchiranTou.Text, U(u"駐車場物件一覧へ"));
        EXPECT_EQ(p.z_IchiranTou.Address, "../../g_bukken1.html");
        EXPECT_EQ(p.Bukken.BorderColor, c.borderColor);
        EXPECT_EQ(p.Description.BorderColor, c.borderColor);
        EXPECT_EQ(p.IchiranTitle.BackColor, c.titleBack);
        EXPECT_EQ(p.EkiEvenLine.BackColor, c.evenBack);
        EXPECT_EQ(p.IchiranTokuLeftTitle.BackColor, c.leftBack);
        EXPECT_EQ(p.IchiranTokuRightTitle.BackColor, c.rightBack);
        EXPECT_EQ(p.TouList.BorderColor, c.touListColor);
        EXPECT_EQ(p.TouList.BorderWidth, 2);
        EXPECT_EQ(p.Bukken.BorderWidth, 3);
        EXPECT_EQ(p.Description.Width, 640);
        EXPECT_EQ(p.Station.FontSize, "12");
        EXPECT_EQ(p.LinkTarget[0], 3);
        EXPECT_EQ(p.PageCut, 20);
        EXPECT_EQ(p.LimitFontSize, 10);
        EXPECT_EQ(p.NewMark2.Dates, 7);
        EXPECT_EQ(p.k_ToupageTitle, U(u"居住用物件一覧"));
        EXPECT_EQ(p.BreadcrumbAreaText, U(u"エリア別一覧"));
        // TouDetail has no keys for its background or border width, so these stay as the record
        // was built.
        EXPECT_TRUE(p.TouDetail.bc.isEmpty());
        EXPECT_EQ(p.TouDetail.BorderWidth, 0);
    }
}

TEST_F(HpTest, AreaLinkTextFollowsTheAreaNameJustRead) {
    // Page defaults are built from this name, so it has to be read before the page sections: 事業用 +
    // 地域 gives 事業用地域. A default fixed earlier would still show エリア別一覧.
    put("HomePage", "AreaName", U(u"地域"));
    SysFile::LoadHomepage();
    EXPECT_EQ(HpJigyo[0].AreaIchiran.Text, U(u"事業用地域"));
    EXPECT_EQ(HpJigyo[1].AreaIchiran.Text, U(u"会員事業用地域"));
}

struct ValueCase {
    const char* section;
    const char* key;
    QString value;
    // A plain function pointer, which works because the lambdas in the table capture nothing and
    // read the global records after the load.
    QString (*read)();
    QString expected;
};

TEST_F(HpTest, ValuesAreConvertedAsTheKeysSay) {
    // Visible3 is true for 1 and 1.0 but not for -1 or 2, while a FontBold key accepts -1. Whole
    // numbers round halves to the even side, so 2.5 gives 2 and 3.5 gives 4. BukkenWidth reads
    // leading digits: 800px gives 800 and abc gives 0. An empty text stays empty for some keys and
    // falls back to the default for others. SeigenHyojiLinkOrMail picks a page address for 1 or 2,
    // and for 0 the office's mail address, empty here.
    const ValueCase cases[] = {
        {"HomePage", "Visible3", "1", [] { return QString::number(HpGeneralSetting.Visible[3]); }, "1"},
        {"HomePage", "Visible3", "1.0", [] { return QString::number(HpGeneralSetting.Visible[3]); }, "1"},
        {"HomePage", "Visible3", "-1", [] { return QString::number(HpGeneralSetting.Visible[3]); }, "0"},
        {"HomePage", "Visible3", "2", [] { return QString::number(HpGeneralSetting.Visible[3]); }, "0"},
        {"HomePage", "TokuName", "", [] { return HpGeneralSetting.TokuName; }, ""},
        {"HomePage", "YoutubeWidth", "40000", [] { return QString::number(HpGeneralSetting.YoutubeWidth); }, "40000"},
        {"HomePage", "AppearMeyasu", "70000", [] { return QString::number(HpGeneralSetting.AppearMeyasu); }, "70000"},
        {"HomePage", "PhDescriptionPageMake", "1", [] { return HpGeneralSetting.PhDescriptionPageMake; }, "1"},
        {"HomePage", "PerlPath", "0", [] { return QString::number(HpGeneralSetting.PerlPath); }, "1"},
        {"HomePage", "ToiawaseReply", "a|CRLF|b", [] { return HpGeneralSetting.ToiawaseReply; }, "a|CRLF|b"},
        {"Kyojyu", "Target", "", [] { return HpKyojyu[0].Top.Target; }, ""},
        {"Kyojyu", "LinkTarget1", "7", [] { return QString::number(HpKyojyu[0].LinkTarget[0]); }, "7"},
        {"Kyojyu", "Bukkenbc", "", [] { return HpKyojyu[0].Bukken.bc; }, ""},
        {"Kyojyu", "StationFontBold", "-1", [] { return QString::number(HpKyojyu[0].Station.FontBold); }, "1"},
        {"Kyojyu", "BukkenWidth", "800px", [] { return QString::number(HpKyojyu[0].Bukken.Width); }, "800"},
        {"Kyojyu", "BukkenWidth", "abc", [] { return QString::number(HpKyojyu[0].Bukken.Width); }, "0"},
        {"Kyojyu", "BukkenBorderWidth", "2.5", [] { return QString::number(HpKyojyu[0].Bukken.BorderWidth); }, "2"},
        {"Kyojyu", "BukkenBorderWidth", "3.5", [] { return QString::number(HpKyojyu[0].Bukken.BorderWidth); }, "4"},
        {"Kyojyu", "BukkenBorderWidth", "", [] { return QString::number(HpKyojyu[0].Bukken.BorderWidth); }, "0"},
        {"Kyojyu", "StationBorderWidth", "2.5", [] { return QString::number(HpKyojyu[0].Station.BorderWidth); }, "2"},
        {"Kyojyu", "ToulistBorderWidth", "4", [] { return QString::number(HpKyojyu[0].TouList.BorderWidth); }, "4"},
        {"Kyojyu", "BukkenFontSize", "14px", [] { return HpKyojyu[0].Bukken.FontSize; }, "14"},
        {"Kyojyu", "BreadcrumbAreaText", "   ", [] { return HpKyojyu[0].BreadcrumbAreaText; }, U(u"エリア別一覧")},
        {"Kyojyu", "k_ToupageTitle", "", [] { return HpKyojyu[0].k_ToupageTitle; }, U(u"居住用物件一覧")},
        {"Kyojyu", "k_TouTitle", "", [] { return HpKyojyu[0].k_TouTitle; }, ""},
        {"Kyojyu", "k_IncludeHeyadome", "1", [] { return QString::number(HpJigyo[0].k_IncludeHeyadome); }, "0"},
        {"Kyojyu", "SeigenHyojiLinkOrMail", "1", [] { return HpKyojyu[0].SeigenHyojiAdress; },
         "../cf_cgi2/toiawase.htm"},
        {"Kyojyu-kaiin", "SeigenHyojiLinkOrMail", "2", [] { return HpKyojyu[1].SeigenHyojiAdress; },
         "../../cf_cgi2/toiawase.htm"},
        {"Kyojyu", "SeigenHyojiLinkOrMail", "0", [] { return HpKyojyu[0].SeigenHyojiAdress; }, ""},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value.toStdString());
        // File, cached content and records are all cleared, or a key from the case before could
        // decide the result of this one.
        QFile::remove(file());
        IniFile::clearCache();
        resetRecords();
        put(c.section, c.key, c.value);
        // An ASSERT, since after a stopped load the field read below might not have been reached
        // at all.
        ASSERT_NO_THROW(SysFile::LoadHomepage());
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST_F(HpTest, TextsAreCutToTheirCapacity) {
    // Capacities count bytes, with two for each あ. The cut is made at the end, so the y characters
    // appended below are lost first.
    const QString longText = QString(700, QChar(u'あ')); // 1,400 bytes
    put("Kyojyu", "StationLinkName", QString(300, u'x'));
    put("Kyojyu", "SeigenHyojiMongon", longText + QString(100, u'y'));
    put("HomePage", "GoogleAnalyticsTracking", QString(1500, u'g'));
    put("HomePage", "Title", longText);
    SysFile::LoadHomepage();
    EXPECT_EQ(HpKyojyu[0].StationLinkName, QString(254, u'x'));
    EXPECT_EQ(HpKyojyu[0].SeigenHyojiMongon, QString(511, QChar(u'あ'))); // 1,022 bytes, never half a character
    EXPECT_EQ(HpGeneralSetting.GoogleAnalyticsTracking, QString(1023, u'g'));
    // 127 characters make 254 bytes, the same number of bytes as the 254 single-byte x characters
    // kept in StationLinkName.
    EXPECT_EQ(HpGeneralSetting.Title, QString(127, QChar(u'あ')));
}

struct StopCase {
    const char* section;
    const char* key;
    const char* value;
    int error;
};

TEST_F(HpTest, BadValuesStopTheLoadAtTheirKey) {
    // Error 6 is overflow and 13 is type mismatch. 40000 and -40000 lie outside the 16-bit range
    // of -32768 to 32767, and 3000000000 is above the 32-bit limit of 2147483647. An empty value
    // stops StationBorderWidth with 13, whereas an empty BukkenBorderWidth in the table of
    // conversions loads as 0.
    const StopCase cases[] = {
        {"HomePage", "ConvMax", "40000", 6},         {"HomePage", "Visible3", "abc", 13},
        {"HomePage", "Visible3", "", 13},            {"HomePage", "NewUpDate", "-40000", 6},
        {"Jigyo", "PageCut", "40000", 6},            {"Jigyo", "StationBorderWidth", "", 13},
        {"Jigyo", "DescriptionBorderWidth", "x", 13}, {"Jigyo", "StationFontBold", "40000", 6},
        {"Jigyo", "BukkenWidth", "3000000000", 6},   {"Jigyo", "SeigenSet", "99999", 6},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        QFile::remove(file());
        IniFile::clearCache();
        resetRecords();
        put(c.section, c.key, c.value);
        try {
            SysFile::LoadHomepage();
            ADD_FAILURE() << "no error";
        } catch (const SettingsKeyError& e) {
            EXPECT_EQ(e.number(), c.error);
            EXPECT_TRUE(e.file().endsWith(QStringLiteral("system\\SysHp.ini")));
            // Compared without case because a section may be spelled differently in the file and
            // in the code; the key must match exactly.
            EXPECT_EQ(e.section().compare(QLatin1String(c.section), Qt::CaseInsensitive), 0) << e.section().toStdString();
            EXPECT_EQ(e.key(), QLatin1String(c.key));
        }
    }
}

TEST_F(HpTest, AStoppedLoadKeepsWhatItReadAndLeavesTheRest) {
    put("HomePage", "Title", "new title");
    put("Jigyo", "Top", "new top");
    // This value stops the load in the middle of the Jigyo section: Top is read before it and
    // PicMake after it.
    put("Jigyo", "PageCut", "40000");
    put("Jigyo", "PicMake", "6");
    // Old values planted in all four records show how far the load got, as it writes into the
    // globals directly and undoes nothing when it stops.
    HpGeneralSetting.Title = "old";
    HpKyojyu[0].PageCut = 99;
    HpJigyo[0].PicMake = 99;
    HpChusya[0].Top.Address = "old";
    EXPECT_EQ(loadError(), 6);
    EXPECT_EQ(HpGeneralSetting.Title, "new title");
    // Kyojyu comes before Jigyo and was loaded in full, so the planted 99 gave way to the default
    // 20.
    EXPECT_EQ(HpKyojyu[0].PageCut, 20);
    EXPECT_EQ(HpJigyo[0].Top.Address, "new top");
    // The file holds 6 for this key, but the load stopped before reaching it.
    EXPECT_EQ(HpJigyo[0].PicMake, 99);
    // Chusya follows Jigyo, so its record was not touched, not even with defaults.
    EXPECT_EQ(HpChusya[0].Top.Address, "old");
}

TEST_F(HpTest, PasswordIsStoredScrambledAndRemovedWhenEmpty) {
    HpGeneralSetting.PassWord = "s3cret-Pass";
    SysFile::SaveHomepage();
    const std::optional<QString> stored = get("HomePage", "PassWord");
    ASSERT_TRUE(stored);
    EXPECT_NE(*stored, "s3cret-Pass");
    // The comparison works because EncodeText gives the same result each time for the same text.
    EXPECT_EQ(*stored, mLockKey::EncodeText("s3cret-Pass"));
    // Clears the plain password from memory, so the value checked after the load must have been
    // decoded from the file.
    resetRecords();
    SysFile::LoadHomepage();
    EXPECT_EQ(HpGeneralSetting.PassWord, "s3cret-Pass");

    HpGeneralSetting.PassWord.clear();
    SysFile::SaveHomepage();
    // An empty password takes the key out of the file instead of leaving it there with an empty
    // value.
    EXPECT_FALSE(get("HomePage", "PassWord"));
    SysFile::LoadHomepage();
    EXPECT_TRUE(HpGeneralSetting.PassWord.isEmpty());
}

TEST_F(HpTest, SaveKeepsForeignKeysAndKeyPlacesAndWritesBuildingKeysOnlyToTheirSection) {
    // The section is spelled Homepage here and HomePage by the lookups below. The save must find
    // it regardless of case and keep its place and spelling, or a second section would appear.
    put("Homepage", "Syousai", "http://www.example.jp/");
    put("Homepage", "ZipUpload", "1");
    put("Homepage", "FlashMaxCount", "12");
    // The file says TouListFont and the save writes ToulistFont. Both have to be the same entry,
    // which the count of 1 below confirms.
    put("Kyojyu", "TouListFont", "old");
    // The empty third entry gets no key, while the entries around it are written.
    HpGeneralSetting.ChangePage = {"a.html", "b.html", "", "d.html", "e.html"};
    HpKyojyu[0].z_TouTitle = "kyojyu z";
    HpJigyo[0].z_TouTitle = "jigyo z";
    HpKyojyu[0].TouList.Font = "new font";
    HpKyojyu[0].Bukken.FontBold = true;
    HpKyojyu[0].Station.Width = 800;
    HpKyojyu[0].LinkMode = -1;
    // Each line break, \r\n or \n, is saved as one space. Kept as it is, the break would put
    // key=value on a line of its own, to be read back as a separate key.
    HpKyojyu[0].SeigenHyojiMongon = "line1\r\nline2\nkey=value";
    SysFile::SaveHomepage();

    EXPECT_EQ(IniFile::sectionNames(file()).first(), "Homepage");
    EXPECT_EQ(get("HomePage", "Syousai"), QString("http://www.example.jp/"));
    EXPECT_EQ(get("HomePage", "ZipUpload"), QString("1"));
    EXPECT_EQ(get("HomePage", "FlashMaxCount"), QString("12"));
    EXPECT_EQ(get("HomePage", "ChangePage1"), QString("b.html"));
    EXPECT_FALSE(get("HomePage", "ChangePage2"));
    const auto kyojyu = IniFile::sectionEntries(file(), u"Kyojyu");
    EXPECT_EQ(std::count_if(kyojyu.begin(), kyojyu.end(),
                            [](const auto& e) { return e.first.compare("TouListFont", Qt::CaseInsensitive) == 0; }),
              1);
    EXPECT_EQ(get("Kyojyu", "ToulistFont"), QString("new font"));
    EXPECT_EQ(get("Kyojyu", "BukkenFontBold"), QString("1"));
    EXPECT_EQ(get("Kyojyu", "BukkenFontItalic"), QString("0"));
    EXPECT_EQ(get("Kyojyu", "StationWidth"), QString("800"));
    EXPECT_EQ(get("Kyojyu", "LinkMode"), QString("-1"));
    EXPECT_EQ(get("Kyojyu", "SeigenHyojiMongon"), QString("line1 line2 key=value"));
    EXPECT_FALSE(get("Kyojyu", "key"));
    EXPECT_EQ(get("Jigyo", "z_TouTitle"), QString("jigyo z"));
    // The value set in the Kyojyu record is dropped, because z_ fields are saved to the Jigyo
    // section alone.
    EXPECT_FALSE(get("Kyojyu", "z_TouTitle"));
    for (const char* s : {"Kyojyu-kaiin", "Jigyo-kaiin", "Chusya-kaiin"}) {
        for (const auto& [k, v] : IniFile::sectionEntries(file(), QString::fromLatin1(s))) {
            EXPECT_FALSE(k.startsWith("k_") || k.startsWith("z_") || k.startsWith("p_")) << s << " " << k.toStdString();
        }
    }
}

TEST_F(HpTest, FirstLoadBeforeTheConfigurationHasEmptyOfficeDefaults) {
    SysFile::LoadHomepage();
    EXPECT_TRUE(HpGeneralSetting.ToiawaseMA.isEmpty());
    EXPECT_TRUE(HpGeneralSetting.ToiawaseCN.isEmpty());
    EXPECT_TRUE(HpGeneralSetting.ToiawaseTel.isEmpty());
    // This address falls back to the office's mail address, which is still empty before the
    // configuration is loaded.
    EXPECT_TRUE(HpKyojyu[0].SeigenHyojiAdress.isEmpty());
    EXPECT_EQ(HpGeneralSetting.ToiawaseURL, SysFile::SecureFormAddress() + "/" + kFormTail);
}

TEST_F(HpTest, LaterLoadsTakeTheOfficeDefaultsFromTheConfiguration) {
    setConfigOffice(ConfigSetting, "info@example.jp", U(u"見本不動産"), "03-0000-0000",
                    "http://www.example.jp/shop/index.html");
    SysFile::LoadHomepage();
    EXPECT_EQ(HpGeneralSetting.ToiawaseMA, "info@example.jp");
    EXPECT_EQ(HpGeneralSetting.ToiawaseCN, U(u"見本不動産"));
    EXPECT_EQ(HpGeneralSetting.ToiawaseTel, "03-0000-0000");
    EXPECT_EQ(HpKyojyu[0].SeigenHyojiAdress, "info@example.jp");
    EXPECT_EQ(HpGeneralSetting.ToiawaseURL, SysFile::SecureFormAddress() + "www.example.jp/" + kFormTail);
    setConfigOffice(ConfigSetting, "", "", "", "http://www.example.jp");
    SysFile::LoadHomepage();
    EXPECT_EQ(HpGeneralSetting.ToiawaseURL, SysFile::SecureFormAddress() + "www.example.jp/" + kFormTail);
}

TEST_F(HpTest, SecureFormAddressIsAnInstallationSetting) {
    // Asked once before the registry value exists, so the load below also shows that the first
    // answer is not kept.
    EXPECT_EQ(SysFile::SecureFormAddress(), QString::fromUtf16(SysFile::kDefaultSecureFormAddress));
    ASSERT_EQ(RegistryStore::createKey(RegistryStore::HKEY_LOCAL_MACHINE, "SOFTWARE\\Q5Tav\\Homepage"),
              RegistryStore::Ok);
    ASSERT_EQ(RegistryStore::writeValue(RegistryStore::HKEY_LOCAL_MACHINE, "SOFTWARE\\Q5Tav\\Homepage",
                                        "SecureFormAddress", "https://forms.example.net/"),
              RegistryStore::Ok);
    SysFile::LoadHomepage();
    // The double slash is expected: the stored address ends in one, and the empty host is followed
    // by another.
    EXPECT_EQ(HpGeneralSetting.ToiawaseURL, "https://forms.example.net//" + kFormTail);
}

namespace {

// A folder where the settings file belongs: no write can replace it (a read-only file
// does not stop a test run as root).
TEST_F(HpTest, ASaveTheFileDoesNotTakeFailsWithError75) {
    QFile::remove(file());
    // Drops what is remembered of the file, so the save has to deal with the folder that now
    // stands in its place.
    IniFile::forget(file());
    ASSERT_TRUE(QDir().mkpath(file()));
    HpGeneralSetting.Title = QStringLiteral("new title");
    // Stays 0 if the save reports nothing, which then fails the check for 75, the VB number for a
    // path or file access error.
    int number = 0;
    QString source;
    try {
        SysFile::SaveHomepage();
    } catch (const VbError& e) {
        number = e.number();
        source = e.source();
    }
    EXPECT_EQ(number, 75);
    EXPECT_EQ(source, "SysFile.SaveHomepage");
    // A failed save leaves the record in memory as it was, so the entered values are not lost.
    EXPECT_EQ(HpGeneralSetting.Title, "new title");
}

} // namespace
