// The website's style sheets: the run's files and their bytes, the golden sheets of
// each type, the edge values of the rules, the failure path and the colour lightening.
#include <QDirIterator>
#include <QMap>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <sys/resource.h>
#include <functional>

#include "BuildFolders.h"
#include "WebFixture.h"
#include "core/config/SysFile_homepage.h"
#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/AppError.h"
#include "web/styles/HtmlStyles.h"

namespace {

using namespace WebTest;

// The function raises each hex digit on its own by 5 and stops at f, with no carry between digits.
// For "ffdcb9" the digits f, f, d, c and b end at f and the 9 becomes e, giving "fffffe"; in
// "e8fee0" the 8 becomes d and the 0 becomes 5. A leading # is dropped. Upper-case letters yield
// nothing, so "FFDCB9" shrinks to "e", the result of its 9 alone: a caller has to pass the colour
// in lower case. An empty string stays empty.
TEST(LightenColorCode, DigitByDigit) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"ffdcb9", "fffffe"}, {"e8fee0", "fdfff5"}, {"e6e6e6", "fbfbfb"}, {"000000", "555555"},
                 {"ffffff", "ffffff"}, {"#ffdcb9", "fffffe"}, {"FFDCB9", "e"},      {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(mHpHelper::LightenColorCode(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

// MakeCSS works from settings held in globals such as HpGeneralSetting, HpKyojyu, HpJigyo and
// HpChusya. A test changes them directly in memory, which the next MakeCSS sees at once, or
// through SysHp.ini, which takes effect after SysFile::LoadHomepage. That load is also what puts
// changed globals back.
class StyleSheets : public WebFixture {
protected:
    // The settings are loaded after the base set-up, so each test starts from loaded values and
    // not from what the test before it left in the globals. The option folder takes the map sheets
    // and the station background picture.
    void SetUp() override {
        WebFixture::SetUp();
        SysFile::LoadHomepage();
        QDir().mkpath(folder.path(QStringLiteral("Html/option")));
    }
    // The logger is shared by the whole process, so a test that turned its output on must not
    // leave it writing into this test's folder after the base class has taken that folder down.
    void TearDown() override {
        Logger().setAllowOutput(false);
        WebFixture::TearDown();
    }

    // A file that is missing or cannot be opened gives an empty array, the same as an empty file.
    // A check that some text is absent therefore also passes when the sheet was not written at
    // all.
    QByteArray fileBytes(const QString& relativePath) {
        QFile f(folder.path(relativePath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Every file below Html/ by its path relative to Html/.
    QMap<QString, QByteArray> files() {
        // The map sorts by path, so two snapshots of the folder compare with a plain ==. Folders
        // are not listed: a folder that stands where a sheet belongs is simply missing from the
        // keys, and a stray file left beside a sheet shows up as an extra key.
        QMap<QString, QByteArray> out;
        const QString root = folder.path(QStringLiteral("Html"));
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out.insert(QDir(root).relativeFilePath(path), fileBytes(QStringLiteral("Html/") + QDir(root).relativeFilePath(path)));
        }
        return out;
    }

    // The path and level are set before output is switched on, so no line goes to an earlier
    // target. The Debug level lets both the INFO and the WARN lines through that the tests look
    // for.
    void logToFile() {
        Logger().setOutputPath(AppFolder() + QStringLiteral("css.log"));
        Logger().setOutputLevel(cLogger2::Debug);
        Logger().setAllowOutput(true);
    }
    // The log is written in CP932, so it has to be decoded before the Japanese brackets around the
    // level names can be searched for.
    QString logText() { return TextCodec::fromCp932(fileBytes(QStringLiteral("css.log"))); }

    // The settings of the golden sheets, through SysHp.ini.
    void goldenSettings() {
        // The names are Latin-1, but the values go through UTF-8, so a value with Japanese text
        // can be added here without damage.
        const auto set = [this](const char* section, const char* key, const char* value) {
            writeSetting(QStringLiteral("SysHp.ini"), QString::fromLatin1(section), QString::fromLatin1(key), QString::fromUtf8(value));
        };
        set("Homepage", "Design", "1");
        set("Homepage", "UseGoogleMap", "1");
        set("Homepage", "Visible0", "1");
        set("Homepage", "Visible1", "1");
        set("Kyojyu", "BukkenFontSize", "12");
        set("Kyojyu", "Bukkenbc", "");
        set("Kyojyu", "TouListFontSize", "14");
        set("Kyojyu", "TouListFontBold", "-1");
        set("Kyojyu", "LinkColor", "0000FF");
        set("Kyojyu", "LinkMode", "1");
        set("Kyojyu", "LinkPop", "1");
        set("Kyojyu", "Nowrap", "1");
        set("Kyojyu", "StationWidth", "650");
        set("Kyojyu", "Stationbg", ".gif");
        set("Kyojyu", "YachinColor1", "FF0000");
        set("Kyojyu", "YachinColor2", "FF00AA");
        set("Kyojyu", "EkiTitle", "FF962D");
        set("Kyojyu", "DescriptionFontBold", "-1");
        // Stationbg holds just the extension ".gif"; the station sheet is expected to name the
        // picture option/k_station_bg.gif, which is the file laid out here.
        touch(QStringLiteral("Html/option/k_station_bg.gif"), "GIF89a");
        // SetUp has already loaded the settings once, so without this second load the globals
        // would still hold the values from before the writes above.
        SysFile::LoadHomepage();
    }
};

// The comparison is exact in both directions: a missing sheet and an additional file both fail.
// The list has 15 public sheets (three kinds with five each) and 9 member sheets (three kinds with
// three each), and 6 map sheets join them when UseGoogleMap is 1.
TEST_F(StyleSheets, RunWritesExactlyTheListedSheets) {
    QStringList sheets;
    for (const char* member : {"", "kaiin/"})
        for (const char* kind : {"k_", "z_", "p_"}) {
            // An empty member string tests as false through its terminating zero. The member part
            // appears both as a folder and inside the name, as in kaiin/k_kaiin_bukken.css and
            // kaiin/syousai/k_kaiin_description.css.
            const QString prefix = QString::fromLatin1(kind) + (*member ? QStringLiteral("kaiin_") : QString());
            sheets << QString::fromLatin1(member) + prefix + QStringLiteral("bukken.css")
                   << QString::fromLatin1(member) + prefix + QStringLiteral("station.css")
                   << QString::fromLatin1(member) + QStringLiteral("syousai/") + prefix + QStringLiteral("description.css");
            // The two building sheets exist once per kind and have no member version.
            if (!*member)
                sheets << QStringLiteral("g/syousai/") + prefix + QStringLiteral("tou_description.css") << prefix + QStringLiteral("toulist.css");
        }
    QStringList maps;
    for (const char* map : {"mtv.css", "kaiin-mtv.css", "z-mtv.css", "z-kaiin-mtv.css", "p-mtv.css", "p-kaiin-mtv.css"})
        maps << QStringLiteral("option/") + QString::fromLatin1(map);
    for (const std::int16_t useMap : {0, 1}) {
        // Clearing the folder between the two rounds keeps sheets of the first round from counting
        // as written by the second. The option folder is laid out again because it went with the
        // rest.
        QDir(folder.path(QStringLiteral("Html"))).removeRecursively();
        QDir().mkpath(folder.path(QStringLiteral("Html/option")));
        HpGeneralSetting.UseGoogleMap = useMap;
        mHpHelper::MakeCSS(1);
        QStringList expected = sheets + (useMap == 1 ? maps : QStringList());
        expected.sort();
        QStringList written = files().keys();
        written.sort();
        EXPECT_EQ(written, expected) << useMap;
        // These folders were removed above, so their presence shows that the run itself makes
        // them. The file list cannot show this for mail/syousai, which holds no sheet.
        for (const char* empty : {"mail/syousai", "g/syousai", "kaiin/syousai"})
            EXPECT_TRUE(QFileInfo(folder.path(QStringLiteral("Html/") + QString::fromLatin1(empty))).isDir()) << empty;
    }
}

// The phone sheets come after MakeCSS on purpose: MakeTouCssPh needs an existing Html/g, and
// MakeCSS creates it on its way to g/syousai.
TEST_F(StyleSheets, EverySheetIsUtf8WithItsMarkAndCrLfAndASecondRunWritesTheSameBytes) {
    HpGeneralSetting.UseGoogleMap = 1;
    mHpHelper::MakeCSS(1);
    mHpHelper::MakeTouCssPh();
    const QMap<QString, QByteArray> first = files();
    // 24 sheets plus 6 map sheets plus 3 phone sheets. The assertion stops the test early, since
    // the loop below would pass on an empty map without checking anything.
    ASSERT_EQ(first.size(), 33);
    for (auto it = first.begin(); it != first.end(); ++it) {
        const QByteArray& b = it.value();
        EXPECT_TRUE(b.startsWith("\xEF\xBB\xBF")) << it.key().toStdString();
        EXPECT_TRUE(b.endsWith("\r\n")) << it.key().toStdString();
        // Together the two counts rule out a lone line feed and a lone carriage return: every one
        // of either must belong to a CR LF pair.
        EXPECT_EQ(b.count("\n"), b.count("\r\n")) << it.key().toStdString();
        EXPECT_EQ(b.count("\r"), b.count("\r\n")) << it.key().toStdString();
    }
    // The argument differs from the first run's 1, so the comparison also shows that it has no
    // influence on the bytes of the sheets.
    mHpHelper::MakeCSS(0);
    mHpHelper::MakeTouCssPh();
    EXPECT_EQ(files(), first);
}

// One public sheet of kind k_ stands for each type, together with a map sheet and the three phone
// sheets. The settings are fixed by goldenSettings, so changing a value there changes the expected
// files too.
TEST_F(StyleSheets, OneSheetOfEachTypeEqualsItsGoldenFile) {
    goldenSettings();
    mHpHelper::MakeCSS(1);
    mHpHelper::MakeTouCssPh();
    const struct {
        const char* path;
        const char* golden;
    } cases[] = {{"k_bukken.css", "k_bukken.css"},
                 {"k_station.css", "k_station.css"},
                 {"syousai/k_description.css", "k_description.css"},
                 {"g/syousai/k_tou_description.css", "k_tou_description.css"},
                 {"k_toulist.css", "k_toulist.css"},
                 {"option/mtv.css", "mtv.css"},
                 {"g/css/common.css", "common.css"},
                 {"g/css/tou_list.css", "tou_list.css"},
                 {"g/css/tou_detail.css", "tou_detail.css"}};
    for (const auto& c : cases) {
        const QByteArray bytes = fileBytes(QStringLiteral("Html/") + QString::fromLatin1(c.path));
        const QString golden = QStringLiteral(Q5TAV_TESTS_DIR "/web/golden/css/") + QString::fromLatin1(c.golden);
        // Setting this variable, even to an empty value, rewrites the golden files from the
        // current output. The comparison below then reads back what was just written and passes,
        // so such a run proves nothing about the sheets; the changed files have to be read by a
        // person.
        if (qEnvironmentVariableIsSet("Q5TAV_WRITE_GOLDEN")) {
            QFile out(golden);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        // The writing QFile has gone out of scope here, so its buffer is flushed and the file
        // closed before it is opened for reading.
        QFile in(golden);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << c.golden;
        EXPECT_EQ(bytes, in.readAll()) << c.path;
    }
    // The phone sheets carry the byte order mark but no @charset rule, and they close with an
    // empty line after the last brace.
    for (const char* phone : {"g/css/common.css", "g/css/tou_list.css", "g/css/tou_detail.css"}) {
        const QByteArray bytes = fileBytes(QStringLiteral("Html/") + QString::fromLatin1(phone));
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << phone;
        EXPECT_TRUE(bytes.endsWith("}\r\n\r\n")) << phone;
        EXPECT_FALSE(bytes.contains("@charset")) << phone;
    }
}

TEST_F(StyleSheets, GoldenSheetsHoldTheEdgeValuesOfTheRules) {
    goldenSettings();
    mHpHelper::MakeCSS(1);
    // The texts are matched byte for byte, including odd blanks and line ends, so each pair ties a
    // value to its selector. With the list size 12, h1 has 16, h2 has 14 and the footnote 10. The
    // building list has a body of 14 and a footnote of 12, yet its h1 stays at 16. The stored
    // title colour FF962D comes out in lower case, while the rent colours FF0000 and FF00AA keep
    // their case. The station width 650 gives 162.5, so the quarter is not rounded.
    const struct {
        const char* path;
        const char* text;
    } cases[] = {
        // List sheet: the stored size, +4, +2, the tight size, -2; no background colour
        // line for an empty Bukkenbc; the template design's and no-wrap rules.
        {"k_bukken.css", "body  {\r\n\r\n    font-size: 12px;\r\n    text-align: center;\r\n    font-family: 'ＭＳ Ｐゴシック' ;\r\n"
                         "    background-attachment: fixed;\r\n}\r\n\r\n"},
        {"k_bukken.css", "h1 {\r\n\r\n    font-size: 16px;\r\n"},
        {"k_bukken.css", "h2 {\r\n\r\n    font-size: 14px;\r\n"},
        {"k_bukken.css", ".update-time {\r\n    font-size: 14px;\r\n"},
        {"k_bukken.css", "    color: #ff962d;\r\n    font-size:12px;\r\n"},
        {"k_bukken.css", ".buildingbox dl.buildingsum-r dd sup { \r\n    font-size:10px;\r\n}"},
        {"k_bukken.css", "}\r\ntable {\r\n    border-collapse: separate;\r\n}\r\n#container {"},
        {"k_bukken.css", ".company-table td.icom3 {\r\n    background-color: #ffdcb9;\r\n    color: #000000;\r\n    text-align: left;\r\n}\r\n"
                         " font {\r\n   white-space: nowrap;\r\n}\r\n td {\r\n   white-space: nowrap;\r\n}\r\n.searchBox {"},
        {"k_bukken.css", ".area-navi-table td.single {\r\n    background-color: #ffdcb9;\r\n    color: #000000;\r\n    width: 35%;\r\n"},
        {"k_bukken.css", ".area-table td.sgr1 {\r\n    background-color: #ffdcb9;\r\n    color: #000000;\r\n    width: 50%;\r\n"},
        {"k_bukken.css", ".area-table td.sgr1:hover {\r\n    background-color: #fffffe;\r\n    cursor: pointer;\r\n}"},
        {"k_bukken.css", "a {\r\n    text-decoration: none;\r\n}\r\na:link { color: #0000ff }\r\na:visited { color: #"},
        {"k_bukken.css", "a[href]:hover{\r\n   position : relative;\r\n   top : -2px;\r\n   left : -2px;\r\n}\r\n"},
        {"k_bukken.css", "\xEF\xBB\xBF* {\r\n    font-size: 12px;\r\n    font-family: 'ＭＳ Ｐゴシック' ;\r\n}\r\nbody  {"},
        // Building list sheet: its own body size, bold flag and footnote size.
        {"k_toulist.css", "body  {\r\n\r\n    font-size: 14px;\r\n    text-align: center;\r\n    font-weight: bold;\r\n"},
        {"k_toulist.css", ".buildingbox dl.buildingsum-r dd sup { \r\n    font-size:12px;\r\n}"},
        {"k_toulist.css", "h1 {\r\n\r\n    font-size: 16px;\r\n"},
        // Station sheet: the sizes around 12, the quarter of 650, the stored rent colour,
        // the background picture.
        {"k_station.css", "h1 {\r\n    font-size: 16px;\r\n"},
        {"k_station.css", ".map-title {\r\n    font-weight: bold;\r\n    font-size: 19px;\r\n"},
        {"k_station.css", ".station-table sup.head {\r\n    font-size: 10px;\r\n"},
        {"k_station.css", "    width: 162.5px;\r\n    height: 162.5px;\r\n"},
        {"k_station.css", "span.yachin {\r\n    color: #FF0000;\r\n"},
        {"k_station.css", "    background-image: url(\"option/k_station_bg.gif\");\r\n"},
        {"kaiin/k_kaiin_station.css", ".station-table td.odd {\r\n    background-color: #ffffff;\r\n    color: #000000;\r\n}"},
        // Detail sheet: the rent colour as stored, the notice size at its limit.
        {"syousai/k_description.css", "span.yachin {\r\n    color: #FF00AA;\r\n    font-weight: bold;\r\n    font-size: 14px;\r\n}"},
        {"syousai/k_description.css", ".syuosai-table td.notice {\r\n    font-size: 10px;\r\n"},
        {"syousai/k_description.css", "table td sup {\r\n    font-size: 10px;\r\n}"},
        {"syousai/k_description.css", "    font-weight: bold;\r\n    font-family: 'ＭＳ Ｐゴシック' ;\r\n    background-color: #ffffff;\r\n"},
        // Building detail sheet: two head rules with the template design.
        {"g/syousai/k_tou_description.css", "\xEF\xBB\xBF* {\r\n    font-size: 12px;\r\n    font-family: 'ＭＳ Ｐゴシック' ;\r\n}\r\n"
                                            "* {\r\n    font-size: 12px;\r\n}\r\nbody  {\r\n"},
        {"g/syousai/k_tou_description.css", ".detail_image table td sup { \r\n    font-size:10px;\r\n}"},
        // Map sheet.
        {"option/mtv.css", "\xEF\xBB\xBF" "body {\r\n    text-align: center;\r\n    font-size: 12px;\r\n"},
        {"option/mtv.css", "#header td.update-block {\r\n    text-align: right;\r\n}\r\n\r\n.count {"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(fileBytes(QStringLiteral("Html/") + QString::fromLatin1(c.path)).contains(c.text)) << c.path << "\n" << c.text;
    // Without the template design and no-wrap, their rules and lines are left out.
    HpGeneralSetting.Design = 0;
    // Both switches are changed in memory after the first run, so the second MakeCSS overwrites
    // the same sheets and no ini file or reload is involved.
    HpKyojyu[0].Nowrap = 0;
    mHpHelper::MakeCSS(1);
    const QByteArray list = fileBytes(QStringLiteral("Html/k_bukken.css"));
    // The line end in front of "table" keeps longer selectors that end in the same word from
    // matching, and the blank before "font" is how the no-wrap rule is written.
    EXPECT_FALSE(list.contains("\r\ntable {\r\n"));
    EXPECT_FALSE(list.contains(" font {"));
    EXPECT_FALSE(list.contains("* {"));
    EXPECT_TRUE(fileBytes(QStringLiteral("Html/syousai/k_description.css")).contains(".detail_image_flat {\r\n    color: #000000;\r\n}"));
}

TEST_F(StyleSheets, CategoryCellWidthsFollowThePublishedCategories) {
    // Visible entries 0 and 1 belong to kind 0, entries 2 and 3 to kind 1 and entry 4 to kind 2.
    // In the first two kinds the published categories share 70%: one gets 70%, two get 35% each.
    // The single category of kind 2 has 50%, and so does a kind with nothing published. The
    // navigation table leaves out the rule of an unpublished category, while the area table keeps
    // it.
    const struct {
        std::int16_t kind;
        std::array<bool, 5> visible;
        const char* present;
        const char* absent;
    } cases[] = {
        {0, {false, true, false, false, false}, ".area-navi-table td.family {\r\n    background-color: #ffffff;\r\n    color: #000000;\r\n    width: 70%;",
         ".area-navi-table td.single {"},
        {0, {false, true, false, false, false}, ".area-table td.single {\r\n    background-color: #ffdcb9;\r\n    color: #000000;\r\n    width: 70%;", nullptr},
        {1, {false, false, true, true, false}, ".area-table td.sgr2 {\r\n    background-color: #ffffff;\r\n    color: #000000;\r\n    width: 35%;", nullptr},
        {2, {false, false, false, false, true}, ".area-navi-table td.chusya {\r\n    background-color: #ffffff;\r\n    color: #000000;\r\n    width: 50%;", nullptr},
        // A kind with no published category.
        {1, {true, true, false, false, false}, ".area-table td.tempo {\r\n    background-color: #e6e6e6;\r\n    color: #000000;\r\n    width: 50%;",
         ".area-navi-table td.tempo {"},
    };
    for (const auto& c : cases) {
        HpGeneralSetting.Visible = c.visible;
        mHpHelper::MakeCSS(1);
        const QString name = QString::fromLatin1(c.kind == 0 ? "k_" : c.kind == 1 ? "z_" : "p_") + QStringLiteral("bukken.css");
        const QByteArray bytes = fileBytes(QStringLiteral("Html/") + name);
        EXPECT_TRUE(bytes.contains(c.present)) << c.present;
        // A null pointer marks a case that has nothing to be absent.
        if (c.absent)
            EXPECT_FALSE(bytes.contains(c.absent)) << c.absent;
    }
}

TEST_F(StyleSheets, ColourNamesPassAsStored) {
    // The name is put in lower case and gets the same # as a hex colour, so "Red" becomes "#red".
    // The page kind follows from the global: entry 0 of HpChusya feeds p_station.css.
    HpChusya[0].EkiTitle.BackColor = QStringLiteral("Red");
    mHpHelper::MakeCSS(1);
    EXPECT_TRUE(fileBytes(QStringLiteral("Html/p_station.css")).contains("    background-color: #red;\r\n"));
}

// A sheet's font size is the whole number of its setting, halves to even: the head rule
// of the building list sheet reads the same for "10" and "10.5".
TEST_F(StyleSheets, FontSizeOfTheHeadRuleIsAWholeNumber) {
    // 10.5 is the telling case: rounding halves up would give 11, halves to even gives 10. 11.5
    // goes to 12 under both rules, and 9.6 shows that the fraction is not just cut off.
    const struct {
        const char* stored;
        const char* rule;
    } cases[] = {{"10", "* {\r\n    font-size: 10px;"}, {"10.5", "* {\r\n    font-size: 10px;"},
                 {"9.6", "* {\r\n    font-size: 10px;"}, {"11.5", "* {\r\n    font-size: 12px;"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        HpKyojyu[0].TouList.FontSize = QString::fromLatin1(c.stored);
        mHpHelper::MakeCSS(1);
        const QByteArray sheet = fileBytes(QStringLiteral("Html/k_toulist.css"));
        EXPECT_TRUE(sheet.contains(c.rule)) << sheet.left(200).constData();
    }
}

// Each case first makes a complete good run, then breaks one thing and runs again. The second run
// must raise the expected number, leave a warning in the log and leave the sheets of the good run
// byte for byte as they were.
TEST_F(StyleSheets, AFailedRunIsLoggedAndRaisedAndKeepsEveryOtherSheet) {
    // The numbers tell the causes apart: 13 for a font size that is no number, 5 for a colour or
    // font name whose characters would close the CSS value or rule they stand in, and 75 for a
    // sheet that cannot be written.
    const struct {
        const char* what;
        std::function<void()> breakIt;
        int number;
    } cases[] = {
        {"font size not a number", [] { HpJigyo[0].Bukken.FontSize = QStringLiteral("abc"); }, 13},
        {"colour ending its rule", [] { HpChusya[0].EkiTitle.BackColor = QStringLiteral("red;}body{"); }, 5},
        {"font name ending its value", [] { HpKyojyu[1].Station.Font = QStringLiteral("x' ; } * { color: red"); }, 5},
        {"third sheet not writable", [this] {
             // A folder under the sheet's name blocks the write whatever rights the test runs
             // with. This sheet comes third, after the list and station sheets, so the run fails
             // in the middle.
             const QString third = folder.path(QStringLiteral("Html/syousai/k_description.css"));
             QFile::remove(third);
             QDir().mkpath(third);
         }, 75},
    };
    for (const auto& c : cases) {
        QDir(folder.path(QStringLiteral("Html"))).removeRecursively();
        QDir().mkpath(folder.path(QStringLiteral("Html/option")));
        // Reloading undoes what the case before it changed in the globals; without it the good run
        // that follows would fail for the old reason.
        SysFile::LoadHomepage();
        mHpHelper::MakeCSS(1);
        QMap<QString, QByteArray> previous = files();
        c.breakIt();
        // The last case replaces this sheet with a folder, so it cannot be compared there; it is
        // left out of both snapshots in all cases to keep them alike.
        previous.remove(QStringLiteral("syousai/k_description.css"));
        // The log of the case before is removed, otherwise its warning would satisfy the check of
        // this one.
        QFile::remove(AppEnv::appPath(QStringLiteral("css.log")));
        logToFile();
        try {
            mHpHelper::MakeCSS(1);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), c.number) << c.what;
        }
        Logger().setAllowOutput(false);
        QMap<QString, QByteArray> now = files();
        now.remove(QStringLiteral("syousai/k_description.css"));
        EXPECT_EQ(now, previous) << c.what;
        EXPECT_TRUE(logText().contains(QStringLiteral("【WARN】MakeCSS"))) << c.what;
        // The sheets themselves write a blank between "body" and the brace, so the form without
        // one could come only from the stored colour.
        for (auto it = now.begin(); it != now.end(); ++it)
            EXPECT_FALSE(it.value().contains("body{")) << c.what;
    }
}

// SetUp lays out just the option folder, so Html/g is missing at first. The run must report that
// with 76 and must not create the folder by itself.
TEST_F(StyleSheets, PhoneSheetsAreLoggedInOrderAndNeedTheBuildingFolder) {
    logToFile();
    try {
        mHpHelper::MakeTouCssPh();
        ADD_FAILURE() << "no error without Html/g";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 76);
    }
    EXPECT_TRUE(logText().contains(QStringLiteral("【WARN】MakeTouCssPh")));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/g"))));

    QDir().mkpath(folder.path(QStringLiteral("Html/g")));
    // The first part has left a warning in this file; with a new one, the positions and the
    // missing WARN below speak for the second run alone.
    QFile::remove(AppEnv::appPath(QStringLiteral("css.log")));
    mHpHelper::MakeTouCssPh();
    const QString log = logText();
    // The log shows paths with backslashes, and AppFolder() already ends in a separator.
    const QString css = AppFolder() + QStringLiteral("Html\\g\\css\\");
    const qsizetype common = log.indexOf(QStringLiteral("【INFO】") + css + QStringLiteral("common.css"));
    const qsizetype list = log.indexOf(QStringLiteral("【INFO】") + css + QStringLiteral("tou_list.css"));
    const qsizetype detail = log.indexOf(QStringLiteral("【INFO】") + css + QStringLiteral("tou_detail.css"));
    // indexOf gives -1 for a line that is missing. Testing the first position against 0 is enough,
    // since the two comparisons then force the others above it.
    EXPECT_TRUE(common >= 0 && common < list && list < detail) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("WARN")));
}

TEST_F(StyleSheets, AFailedPhoneSheetKeepsItAndTheOnesAfterIt) {
    touch(QStringLiteral("Html/g/css/common.css"), "old common");
    touch(QStringLiteral("Html/g/css/tou_detail.css"), "old detail");
    // A folder in the place of the second sheet makes the run fail there, after common.css and
    // before tou_detail.css.
    QDir().mkpath(folder.path(QStringLiteral("Html/g/css/tou_list.css")));
    logToFile();
    EXPECT_THROW(mHpHelper::MakeTouCssPh(), AppError);
    // The mark and the text are two literals because a hex escape takes in all hex digits that
    // follow: the b of "body" would become part of \xBF. The first sheet is new, so sheets
    // finished before the failure are not rolled back.
    EXPECT_TRUE(fileBytes(QStringLiteral("Html/g/css/common.css")).startsWith("\xEF\xBB\xBF" "body {\r\n"));
    EXPECT_EQ(fileBytes(QStringLiteral("Html/g/css/tou_detail.css")), QByteArray("old detail"));
    EXPECT_TRUE(logText().contains(QStringLiteral("【WARN】MakeTouCssPh")));
}

// A sheet whose new content cannot be written (the disk takes no more than a few bytes a
// file) keeps its old content: it is never deleted before the new one is in place.
TEST_F(StyleSheets, APhoneSheetThatCannotBeWrittenKeepsItsOldContent) {
    touch(QStringLiteral("Html/g/css/common.css"), "old common");
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, and the code under test can report it.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Only the soft limit goes down; the hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Zero stands for no error raised. The number is kept for later because the expectations run
    // after the limit is lifted: test output sent to a file would fall under the same 64 bytes.
    int number = 0;
    try {
        mHpHelper::MakeTouCssPh();
    } catch (const AppError& e) {
        number = e.number();
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    // The old handler returns after the limit is lifted; the other way round, a write in between
    // could end the process.
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(number, 75);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/g/css/common.css")), QByteArray("old common"));
}

TEST_F(StyleSheets, AReadOnlyPhoneListSheetStopsTheRunAndKeepsItsContent) {
    touch(QStringLiteral("Html/g/css/tou_list.css"), "old list");
    touch(QStringLiteral("Html/g/css/tou_detail.css"), "old detail");
    const QString list = folder.path(QStringLiteral("Html/g/css/tou_list.css"));
    // On POSIX systems replacing a file by renaming needs write access to its folder, not to the
    // file. The expected 75 therefore demands that the sheet's own read-only state is respected,
    // even though its folder is writable.
    QFile::setPermissions(list, QFileDevice::ReadOwner);
    logToFile();
    try {
        mHpHelper::MakeTouCssPh();
        ADD_FAILURE() << "a read-only sheet was replaced";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), 75);
    }
    QFile::setPermissions(list, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/g/css/tou_list.css")), QByteArray("old list"));
    EXPECT_EQ(fileBytes(QStringLiteral("Html/g/css/tou_detail.css")), QByteArray("old detail"));
    EXPECT_TRUE(logText().contains(QStringLiteral("【WARN】MakeTouCssPh")));
}

} // namespace
