// The classic station list site run: the index page, its station table and the pages of
// every station and 種目.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "SavedSearchBlockEnd.h"
#include "ClassicFixture.h"
#include "core/config/HpGeneralSetting.h"
#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "web/station/HtmlStation.h"
#include "web/styles/SearchData.h"

namespace {

using namespace WebTest;

// Runs the classic station list through Html::MakeHtml against a small database and reads the
// pages back. SetUp keeps two views of the stations in step: the ConfigSetting.Ensen list and the
// rows of 駅名マスタ, which say what is shown. Tests then add properties, change global settings, call
// run() and examine the index, the station pages or the files copied. Some tests stop or break a
// run on purpose, so stop state, status object and logger have to be put back. The shown station's
// name holds < and ' so that every place it is written to also proves its escaping.
const QString kShown = QStringLiteral("渋<谷'");

class StationRunTest : public ClassicFixture {
protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        // Member pages go to a folder of their own, needed by the runs with member set.
        QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
        // Entry 4 publishes parking; with entries 2 and 3 off, business is not published, which
        // the index head test relies on.
        HpGeneralSetting.Visible = {true, true, false, false, true};
        HpGeneralSetting.Title = QStringLiteral("緑町<不動産>");
        HpGeneralSetting.ListNoMake = 0;
        // Line 10: station 1 shown, station 2 not; line 20: no station shown.
        ConfigSetting.Ensen.clear();
        ConfigSetting.Ensen << EnsenItem{{EkiItem{kShown, QString(), 1}, EkiItem{QStringLiteral("代々木"), QString(), 2}},
                                         QStringLiteral("山手<線>"), QString(), 10};
        ConfigSetting.Ensen << EnsenItem{{EkiItem{QStringLiteral("原宿"), QString(), 1}}, QStringLiteral("中央線"), QString(), 20};
        // Line and station numbers must match the list above, as they tie a row to its entry: (10,
        // 1) is the only shown station and gives pages such as 10-1s.html.
        station(10, 1, kShown, true);
        station(10, 2, QStringLiteral("代々木"), false);
        station(20, 1, QStringLiteral("原宿"), false);
    }
    void TearDown() override {
        Html::SetOutputCancel(0);
        // The status object is a local of the test that registers it, so the pointer must be
        // dropped before anything else runs.
        Html::SetDetailRunStatus(nullptr);
        ClassicFixture::TearDown();
    }
    // One flag drives both the general and the parking column, so a shown station appears in both
    // kinds of run; the J column stays 0.
    void station(int line, int no, const QString& name, bool shown) {
        db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, HP表示, HP表示J, HP表示P) VALUES (?, ?, ?, ?, 0, ?)"),
                   {line, no, name, shown, shown});
    }
    // The defaults describe a property open to the public that is counted in the 単身 cell. Option 2
    // makes it members only, and kind 2 with code 00 makes it a parking space.
    void property(qint64 number, const QString& stationName, const QString& code = QStringLiteral("10"), int kind = 0,
                  int option = 0) {
        // The property is tied to its station by name, so the name must be exactly the one stored
        // in 駅名マスタ.
        addPublished(number, kind, option, {{QStringLiteral("駅名"), stationName}, {QStringLiteral("種目コード"), code}});
    }
    // Member pages differ in folder and in name: index(true) reads Html/kaiin/bukken2.html,
    // index() reads Html/bukken.html.
    QString index(bool member = false, const QString& name = QStringLiteral("bukken")) {
        return pageText(member ? QStringLiteral("Html/kaiin/") + name + QStringLiteral("2.html")
                               : QStringLiteral("Html/") + name + QStringLiteral(".html"));
    }
    bool exists(const QString& relativePath) { return QFileInfo::exists(folder.path(relativePath)); }
    void run(bool member = false, std::int16_t kind = 0, bool updatedOnly = false) {
        Html::MakeHtml(member, kind, QStringLiteral("false"), updatedOnly);
    }
};

// Stops the run when the status bar names the given page.
class StopAt : public Html::IDetailRunStatus {
public:
    explicit StopAt(QString file) : m_file(std::move(file)) {}
    void setRunText(const QString&) override {}
    // The page name comes first in the status text, so a prefix is enough. The stop is requested
    // while the run is under way, which lets a test choose the page at which it ends.
    void setFileText(const QString& text) override {
        if (text.startsWith(m_file))
            Html::SetOutputCancel(-1);
    }

private:
    QString m_file;
};

TEST_F(StationRunTest, PublicationConditionByAreaAndRoughSettings) {
    // Options 0 and 2 follow from the area: public takes 0, members take 0 and 2, or 2 alone with
    // kaiinOnly. The seigen flag adds 3, and rough adds 1 only together with seigen. So (true, 0,
    // 0, 1) gives 0 and 2, while (true, 0, 1, 1) gives 0 to 3. A single value is compared without
    // brackets.
    const struct {
        bool member;
        std::int16_t kaiinOnly, seigen, rough;
        const char* condition;
    } cases[] = {
        {false, 1, 0, 1, "公開オプション=0"},
        {false, 0, 1, 0, "(公開オプション=0 OR 公開オプション=3)"},
        {false, 0, 1, 1, "(公開オプション=0 OR 公開オプション=1 OR 公開オプション=3)"},
        {true, 0, 0, 1, "(公開オプション=0 OR 公開オプション=2)"},
        {true, 0, 1, 0, "(公開オプション=0 OR 公開オプション=2 OR 公開オプション=3)"},
        {true, 0, 1, 1, "(公開オプション=0 OR 公開オプション=1 OR 公開オプション=2 OR 公開オプション=3)"},
        {true, 1, 0, 1, "公開オプション=2"},
        {true, 1, 1, 0, "(公開オプション=2 OR 公開オプション=3)"},
        {true, 1, 1, 1, "(公開オプション=1 OR 公開オプション=2 OR 公開オプション=3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(Html::StationPublishCondition(c.member, c.kaiinOnly, c.seigen, c.rough), QString::fromUtf8(c.condition));
    }
}

TEST_F(StationRunTest, SortListKeepsKnownColumnsOnly) {
    // 賃料 and 物件番号 are appended as tie-breakers and take the same direction as the rest; a
    // direction that isn't known falls back to ASC. In the last case the only item is left out and
    // doesn't name 賃料, so both tie-breakers still appear.
    const struct {
        const char* items;
        const char* direction;
        const char* order;
    } cases[] = {
        {"", "ASC", "[賃料] ASC,[物件番号] ASC"},
        {"面積㎡", "DESC", "[面積㎡] DESC,[賃料] DESC,[物件番号] DESC"},
        // The bad item is left out; 賃料 is not added again, as the item list names it.
        {"賃料;DROP,面積㎡", "DROP", "[面積㎡] ASC,[物件番号] ASC"},
        {"面積㎡;DROP", "ASC", "[賃料] ASC,[物件番号] ASC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        EXPECT_EQ(Html::StationOrderList(QString::fromUtf8(c.items), QString::fromUtf8(c.direction)), QString::fromUtf8(c.order));
    }
}

TEST_F(StationRunTest, StationTableCountsAndPagesByListNoMake) {
    property(1, kShown);
    property(2, kShown);
    property(3, kShown, QStringLiteral("10"), 0, 2);  // members only
    // Sits at the station that isn't shown, so it must not enter the counts. Together with the
    // members only property this leaves 2 of the 4 for the cell below.
    property(4, QStringLiteral("代々木"));
    for (std::int16_t noMake : {0, 1}) {
        SCOPED_TRACE(noMake);
        HpGeneralSetting.ListNoMake = noMake;
        // Station pages have a hyphen in their names, as in 10-1s.html, and are cleared so that
        // the second pass can't find those of the first. bukken.html doesn't match the pattern.
        for (const QString& f : QDir(folder.path(QStringLiteral("Html"))).entryList({QStringLiteral("*-*.html")}))
            QFile::remove(folder.path(QStringLiteral("Html/") + f));
        run();
        const QString text = index();
        EXPECT_TRUE(text.contains(QStringLiteral("<h2><a name=\"Train10\" id=\"Train10\">山手&lt;線&gt;</a></h2>")));
        EXPECT_FALSE(text.contains(QStringLiteral("Train20")));  // no station of the line shown
        EXPECT_TRUE(text.contains(QStringLiteral("<td class=\"ichititle\"><a name=\"Train10-1\" id=\"Train10-1\"><strong>渋&lt;谷&#39;</strong></a></td>")));
        EXPECT_FALSE(text.contains(QStringLiteral("Train10-2")));
        // Compared with its indent and line end, so the cell must stand on a line of its own. The
        // title joins line, station and 種目, each escaped by itself.
        EXPECT_TRUE(text.contains(QStringLiteral("            <td class=\"single\"><a href=\"10-1s.html\" target=\"_self\" "
                                                 "title=\"山手&lt;線&gt;&nbsp;渋&lt;谷&#39;&nbsp;単身\">単身</a>（2件）</td>\r\n")))
            << text.toStdString();
        // Nobody offers a ファミリー property here, so the cell has no link, yet the page 10-1f.html is
        // still expected in both passes.
        EXPECT_TRUE(text.contains(QStringLiteral("            <td class=\"family\">ファミリー</td>\r\n")));
        EXPECT_TRUE(exists(QStringLiteral("Html/10-1s.html")));
        EXPECT_TRUE(exists(QStringLiteral("Html/10-1f.html")));
        // Only the pages of stations that aren't shown depend on ListNoMake: 0 writes them, 1
        // leaves them out. The index doesn't mention these stations either way.
        EXPECT_EQ(exists(QStringLiteral("Html/10-2s.html")), noMake == 0);
        EXPECT_EQ(exists(QStringLiteral("Html/20-1f.html")), noMake == 0);
        EXPECT_TRUE(pageText(QStringLiteral("Html/10-1s.html")).contains(QStringLiteral("単身・渋&lt;谷")));
    }
}

TEST_F(StationRunTest, MemberAreaAndParking) {
    // One members only property and one parking space, so that each of the two runs below has
    // exactly one to count.
    property(1, kShown, QStringLiteral("10"), 0, 2);
    property(2, kShown, QStringLiteral("00"), 2);
    run(true, 0);
    const QString member = index(true);
    EXPECT_TRUE(member.contains(QStringLiteral("山手&lt;線&gt;（会員用）</a></h2>")));
    // The parking space at the same station isn't counted, as this run is of kind 0.
    EXPECT_TRUE(member.contains(QStringLiteral("単身</a>（1件）")));
    EXPECT_TRUE(exists(QStringLiteral("Html/kaiin/10-1s.html")));
    // Kind 2 in the public area writes its own index, p_bukken.html, and station pages ending in
    // p.
    run(false, 2);
    const QString parking = index(false, QStringLiteral("p_bukken"));
    EXPECT_TRUE(parking.contains(QStringLiteral("<td class=\"chusya\"><a href=\"10-1p.html\" target=\"_self\" "
                                                "title=\"山手&lt;線&gt;&nbsp;渋&lt;谷&#39;&nbsp;駐車場\">駐車場</a>（1件）</td>")));
    EXPECT_TRUE(pageText(QStringLiteral("Html/10-1p.html")).contains(QStringLiteral("駐車場・渋&lt;谷")));
}

TEST_F(StationRunTest, SearchScriptCellsLinkToTheScript) {
    property(1, kShown);
    HpKyojyu[0].SearchCgi = 1;
    HpGeneralSetting.Domain = QStringLiteral("https://example.jp");
    run();
    // The page name without its extension becomes the parameter i, so 10-1s.html turns into
    // i=10-1s. The ampersands are escaped because the address stands in an attribute.
    EXPECT_TRUE(index().contains(QStringLiteral("<a href=\"https://example.jp/list.cgi?soft=1&amp;member=0&amp;i=10-1s\" target=\"_self\"")));
}

TEST_F(StationRunTest, IndexHeadAndDescription) {
    HpGeneralSetting.KeyWord = QStringLiteral("賃貸\"<>");
    HpGeneralSetting.AttestMode = 1;
    HpGeneralSetting.RegStrMode = 1;
    ConfigSetting.MemberText[0] = QStringLiteral("会員<募集>");
    // Holds ?, = and & so that the mail link below shows full percent encoding: "?a=1&b=2" becomes
    // "%3Fa%3D1%26b%3D2". An unencoded & would end the mail's body parameter early.
    ConfigSetting.PhURL = QStringLiteral("http://m.example.jp/?a=1&b=2");
    HpJigyo[0].Ichiran = {QStringLiteral("事業用"), QStringLiteral("t_bukken.html"), QStringLiteral("_self")};
    // Set for both areas, as the parking link is expected on the public and the member index
    // alike.
    HpChusya[0].Ichiran = HpChusya[1].Ichiran = {QStringLiteral("駐車場"), QStringLiteral("p_bukken.html"), QStringLiteral("_self")};
    const struct {
        std::int16_t cellular;
        bool member;
    } cases[] = {{0, false}, {1, false}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cellular * 10 + c.member);
        HpGeneralSetting.Cellular = c.cellular;
        run(c.member);
        const QString text = index(c.member);
        EXPECT_TRUE(text.contains(QStringLiteral("<meta name=\"keywords\" content=\"賃貸&quot;&lt;&gt;\" />")));
        EXPECT_TRUE(text.contains(QStringLiteral("<title>緑町&lt;不動産&gt; 物件一覧表</title>")));
        EXPECT_TRUE(text.contains(QStringLiteral(" 賃貸版 Version7.25 QX\" />")));
        // The mail link depends on the Cellular setting alone and appears in both areas.
        EXPECT_EQ(text.contains(QStringLiteral("mailto:?Subject=携帯用ＨＰアドレス&amp;body=http%3A%2F%2Fm.example.jp%2F%3Fa%3D1%26b%3D2\"")),
                  c.cellular == 1);
        // The text that invites people to register is left off the members' own index.
        EXPECT_EQ(text.contains(QStringLiteral("会員&lt;募集&gt;<br />")), !c.member);
        // Business is not published: only the parking link.
        EXPECT_FALSE(text.contains(QStringLiteral("t_bukken.html")) && !c.member);
        EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"p_bukken.html\" target=\"_self\">駐車場</a>")));
        // Member pages lie one folder deeper than the public ones, so only their script path
        // starts with "../".
        EXPECT_EQ(text.contains(QStringLiteral("src=\"../option/js/jquery.js\"")), c.member);
        EXPECT_TRUE(text.endsWith(QStringLiteral("</body>\r\n</html>\r\n")));
    }
}

// The line of the page that shows the registration text, leading blanks cut.
QString registrationLine(const QString& page) {
    // Finds the line by the letters A and B, which escaping leaves in place, so the search works
    // whether or not the text was escaped. The first match wins.
    for (const QString& line : page.split(QStringLiteral("\r\n")))
        if (line.contains(QStringLiteral("<br />")) && line.contains(u'A') && line.contains(u'B'))
            return line.trimmed();
    // Without a match the result is empty, which can't equal the expected text.
    return QString();
}

TEST_F(StationRunTest, RegistrationTextIsEscapedAlikeOnTheIndexAndTheListPage) {
    property(1, kShown);
    HpGeneralSetting.AttestMode = 1;
    HpGeneralSetting.RegStrMode = 1;
    ConfigSetting.MemberText[0] = QStringLiteral("A<b>B&");
    run();
    const QString onIndex = registrationLine(index());
    // The index is compared with a fixed text first; if both pages lacked the line, the comparison
    // of the two with each other would pass on empty strings.
    EXPECT_EQ(onIndex, QStringLiteral("A&lt;b&gt;B&amp;<br />"));
    EXPECT_EQ(registrationLine(pageText(QStringLiteral("Html/10-1s.html"))), onIndex);
}

TEST_F(StationRunTest, DetailPagesOnlyInTheFirstPublicRun) {
    // Detail pages are recorded in built, so the test can tell whether a run asked for them
    // without looking for files.
    installRecorder(0);
    property(1, kShown);
    const struct {
        bool member;
        std::int16_t kind;
        bool detail;
    } cases[] = {{false, 0, true}, {false, 2, false}, {true, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind + 10 * c.member);
        // The list gathers over several runs and has to be emptied before each to show one run's
        // share.
        built.clear();
        run(c.member, c.kind);
        EXPECT_EQ(!built.isEmpty(), c.detail);
        EXPECT_EQ(Html::Run().RunKind, c.kind);
    }
    // With parking alone published, kind 2 becomes the first public run. The same call that wrote
    // no detail pages above must now write them.
    HpGeneralSetting.Visible = {false, false, false, false, true};
    built.clear();
    run(false, 2);
    EXPECT_FALSE(built.isEmpty());  // only parking published: its run writes them
}

TEST_F(StationRunTest, StopOrErrorKeepsThePreviousIndexPage) {
    property(1, kShown);
    touch(QStringLiteral("Html/bukken.html"), "previous page\r\n");
    // The first page is of the shown station, the second of the hidden one, whose pages are
    // written because ListNoMake is 0. The stop is thus tried early and late in the station pages.
    for (const QString& at : {QStringLiteral("10-1s.html"), QStringLiteral("10-2f.html")}) {
        SCOPED_TRACE(at.toStdString());
        StopAt stop(at);
        Html::SetDetailRunStatus(&stop);
        run();
        // The request would otherwise still stand and end the next pass before it reached its
        // page.
        Html::SetOutputCancel(0);
        EXPECT_EQ(fileBytes(QStringLiteral("Html/bukken.html")), QByteArray("previous page\r\n"));
    }
    // The last StopAt went out of scope with the loop, so the run below must not report to it.
    Html::SetDetailRunStatus(nullptr);
    // The request is made before the run starts, so the run must heed a stop that is already set
    // and not clear it at the beginning.
    Html::SetOutputCancel(-1);  // stopped before the index page is begun
    run();
    Html::SetOutputCancel(0);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/bukken.html")), QByteArray("previous page\r\n"));
    // Without this table the run fails with an error instead of a stop. It comes last because
    // later runs in this test would fail as well.
    db.execute(QStringLiteral("DROP TABLE 緯度経度マスタ"));
    // Logging is switched on just for the failing run and off again after it, since the logger is
    // shared. The log must name MakeHtml, which shows that the error was recorded as well as
    // passed on.
    Logger().setOutputPath(AppFolder() + QStringLiteral("run.log"));
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    EXPECT_ANY_THROW(run());
    Logger().setAllowOutput(false);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/bukken.html")), QByteArray("previous page\r\n"));
    EXPECT_TRUE(pageText(QStringLiteral("run.log")).contains(QStringLiteral("MakeHtml")));
}

TEST_F(StationRunTest, UpdatedOnlyRunKeepsUnchangedStationPages) {
    property(1, kShown);
    run();
    // Stands in for the page just written: the text survives only if the next run leaves the file
    // alone.
    touch(QStringLiteral("Html/10-1s.html"), "kept\r\n");
    run(false, 0, true);
    EXPECT_EQ(fileBytes(QStringLiteral("Html/10-1s.html")), QByteArray("kept\r\n"));
    // Skipping the station page must not skip the count; the index is built anew with the full
    // number of properties.
    EXPECT_TRUE(index().contains(QStringLiteral("単身</a>（1件）")));
    // Marks the property as changed, which is what makes the updated-only run write its station
    // page again.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件情報更新=-1 WHERE 物件番号=1"));
    run(false, 0, true);
    EXPECT_NE(fileBytes(QStringLiteral("Html/10-1s.html")), QByteArray("kept\r\n"));
}

TEST_F(StationRunTest, SiteScriptsAreWrittenEveryRun) {
    run();
    for (const char* f : {"litebox-1.0.js", "litebox-1.0_s.js", "litebox-1.0-kaiin.js", "litebox-1.0_s-kaiin.js", "popup.js"})
        EXPECT_TRUE(exists(QStringLiteral("Html/option/js/") + QString::fromLatin1(f))) << f;
}

} // namespace

namespace {

using namespace WebTest;

// The station run with the featured table and the saved-search block of the area pages'
// generators: one featured category and one saved search with a property at the shown
// station.
class StationRunBlocksTest : public StationRunTest {
protected:
    void SetUp() override {
        StationRunTest::SetUp();
        // The file name eki gives the page eki.html, and number 0 ties the category to the first
        // place of a property's 特選コード.
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) "
                                  "VALUES (0, 0, '駅近', 'eki', True, 0)"));
        // The stored query takes every property with a rent of 0 or more, so the one added by a
        // test is found; its pages start from all.html.
        db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL, 物件種別, 並び順, 表示名, ファイル名, ページ公開, HP表示, 分類) "
                                  "VALUES (1, True, 'SELECT * FROM T_取扱物件 WHERE 賃料>=0', 0, 1, '全部', 'all', True, True, 1)"));
    }
    void TearDown() override {
        // The map test changes this global, and the base class isn't shown to know about it here,
        // so it is put back at this level.
        MapSetting = MapSettingType{};
        StationRunTest::TearDown();
    }
};

TEST_F(StationRunBlocksTest, FeaturedAndSavedSearchByTokuPosition) {
    HpGeneralSetting.SearchList = 1;
    // 特選コード is a row of 200 flags. Only the first is set, which places the property in category 0,
    // the one SetUp adds.
    addPublished(1, 0, 0, {{QStringLiteral("駅名"), kShown}, {QStringLiteral("種目コード"), QStringLiteral("10")},
                           {QStringLiteral("特選コード"), QStringLiteral("1") + QString(199, u'0')}});
    // TokuPosition 1 puts the blocks above the station table, 0 below it, and 2 leaves out both
    // blocks and the featured page.
    const struct {
        std::int16_t position;
        bool written;
        bool beforeTable;
    } cases[] = {{1, true, true}, {0, true, false}, {2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        HpKyojyu[0].TokuPosition = c.position;
        // Needed for the last case: eki.html from the passes before would look like a page written
        // with position 2.
        QFile::remove(folder.path(QStringLiteral("Html/eki.html")));
        run();
        const QString text = index();
        const qsizetype featured = text.indexOf(QStringLiteral("<a name=\"Toku\" id=\"Toku\">"));
        EXPECT_EQ(featured >= 0, c.written);
        EXPECT_EQ(text.contains(QStringLiteral("<a name=\"Search\" id=\"Search\">")), c.written);
        // The search link doesn't depend on whether the block is written; it stays on with
        // position 2 too.
        EXPECT_TRUE(Html::Run().ShowSearchLink);
        EXPECT_TRUE(exists(QStringLiteral("Html/all.html")));  // the saved-search pages always
        EXPECT_EQ(exists(QStringLiteral("Html/eki.html")), c.written);
        // When the block is absent, featured is -1 and would count as standing before the table,
        // so the order is compared only if it was written.
        if (c.written) {
            EXPECT_EQ(featured < text.indexOf(QStringLiteral("area-table")), c.beforeTable);
        }
    }
}

TEST_F(StationRunBlocksTest, TheSavedSearchBlockEndsItsLastLine) {
    HpGeneralSetting.SearchList = 1;
    addPublished(1, 0, 0, {{QStringLiteral("駅名"), kShown}, {QStringLiteral("種目コード"), QStringLiteral("10")},
                           {QStringLiteral("特選コード"), QStringLiteral("1") + QString(199, u'0')}});
    // The shared check asks for a design and gets back the finished index. Both branches build the
    // same public page with the same data, so one expectation holds for the classic and the
    // template run.
    WebTest::expectTheSavedSearchBlockEndsItsLine([this](bool templateDesign) {
        if (templateDesign)
            Html::MakeHtmlCT(false, 0, QStringLiteral("false"), false);
        else
            run();
        return index();
    });
}

TEST_F(StationRunBlocksTest, MapPagesByMapProductAndSetting) {
    property(1, kShown);
    addMap(1, false);
    HpKyojyu[0].PicMake = 4 + 8;
    QDir().mkpath(folder.path(QStringLiteral("Html/option")));
    // Map pages need both a map product the run knows and UseGoogleMap set to 1. MAPPLE with 0
    // gives none, and neither does その他の地図 with 1.
    const struct {
        const char* area;
        std::int16_t useMap;
        bool pages;
    } cases[] = {{"MAPPLE", 1, true},     {"地図PROATLASW版", 1, true}, {"PLAINMAP", 1, true},
                 {"MAPPLE", 0, false},    {"その他の地図", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        // The cases without pages follow those with pages, so old files would make them fail.
        for (const char* f : {"Html/10-1s-gl.html", "Html/10-1s-lc.html"})
            QFile::remove(folder.path(QString::fromUtf8(f)));
        MapSetting.Area = QString::fromUtf8(c.area);
        HpGeneralSetting.UseGoogleMap = c.useMap;
        run();
        EXPECT_EQ(exists(QStringLiteral("Html/10-1s-gl.html")), c.pages);
        EXPECT_EQ(exists(QStringLiteral("Html/10-1s-lc.html")), c.pages);
    }
    // An updated-only run keeps the unchanged list pages but writes the map pages again.
    MapSetting.Area = QStringLiteral("MAPPLE");
    HpGeneralSetting.UseGoogleMap = 1;
    QFile::remove(folder.path(QStringLiteral("Html/10-1s-gl.html")));
    run(false, 0, true);
    EXPECT_TRUE(exists(QStringLiteral("Html/10-1s-gl.html")));
}

} // namespace

namespace {

using namespace WebTest;

TEST_F(StationRunTest, SearchScriptFoldersGetTheSiteFiles) {
    for (const char* f : {"Html/option/css/lightbox.css", "Html/option/css/extra.css", "Html/option/js/moo.fx.js",
                          "Html/option/js/prototype.lite.js", "Html/option/js/jquery.js", "Html/option/images/next.gif"})
        touch(QString::fromUtf8(f), "asset");
    HpKyojyu[0].SearchCgi = 1;
    HpGeneralSetting.AttestMode = 1;
    // The case without copies runs first, as files copied by the other case would still be there.
    // The target folder follows from the script's path: srv\search.cgi leads to srv/DaDivu/cdata/.
    const struct {
        QString current;
        bool copies;
    } cases[] = {{QString(), false}, {AppFolder() + QStringLiteral("srv\\search.cgi"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copies);
        HpGeneralSetting.AddOptionCurrent = c.current;
        // The output run's deletion step makes the data folders the lists are written to.
        if (c.copies)
            QDir().mkpath(folder.path(QStringLiteral("srv")));
        // Has to come after srv exists and before the run, which writes its lists into the data
        // folders made here.
        Html::DeleteDataFile();
        run();
        // The public and the member search each get a complete set under their own root.
        for (const char* root : {"srv/DaDivu/cdata/", "srv/DaDivu/cdata/kaiin/cdata/"}) {
            const QString r = QString::fromUtf8(root);
            for (const char* f : {"option/css/lightbox.css", "option/css/extra.css", "option/js/moo.fx.js", "option/js/jquery.js",
                                  "option/js/popup.js", "option/images/next.gif"})
                EXPECT_EQ(exists(r + QString::fromUtf8(f)), c.copies) << root << f;
            EXPECT_EQ(exists(r + QStringLiteral("option/js/litebox-1.0.js")), c.copies);
            if (c.copies) {
                // The copy keeps the ordinary name but holds the search variant, whose image paths
                // begin with "cdata/". A plain copy of the site's litebox-1.0.js would have
                // "option/images/" paths without it.
                EXPECT_TRUE(fileBytes(r + QStringLiteral("option/js/litebox-1.0.js")).contains("cdata/"));
            }
        }
    }
}

} // namespace
