// The related-links blocks: the station and area lists of a classic page, the map
// back-link, and the definition lists of a template page.
#include <QTemporaryFile>
#include <gtest/gtest.h>

#include "DetailFixture.h"

namespace {

using namespace WebTest;

// One small set of stations, areas and settings serves all the tests. The same links can be asked
// for in three ways: written() for the classic block put on a page, single() for the one map
// back-link, and ct() for the template block returned as text. A test changes a setting or the row
// and asks again.
class RelationLinksTest : public DetailFixture {
protected:
    void SetUp() override {
        DetailFixture::SetUp();
        ConfigSetting.TrainNm = QStringLiteral("路線");
        ConfigSetting.StationNm = QStringLiteral("駅");
        // These words end the area captions. The page letter picks one: "s" gives 単身, "f" gives
        // ファミリー and "j" gives 事務所, the second word of the second list.
        ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("単身"), QStringLiteral("ファミリー")};
        ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("事務所")};
        HpGeneralSetting.AreaList = 1;
        HpPageSetting& s = HpKyojyu[0];
        s.Ichiran.Address = QStringLiteral("bukken.html");
        s.AreaIchiran.Address = QStringLiteral("area.html");
        // The value 2 asks for both the station and the area list, and PicMake 15 for all four
        // variant links. Tests that need less lower these values first.
        s.RelationLink = 2;
        s.PicMake = 15;
        s.StationLinkName = QStringLiteral("物件情報");
        s.LayoutLinkName = QStringLiteral("間取一覧");
        s.PictureLinkName = QStringLiteral("写真一覧");
        s.MapLinkName = QStringLiteral("地図一覧");
        s.LocalLinkName = QStringLiteral("地域一覧");
        // Stations: 10-1 and 10-2 shown for every kind, 20-5 hidden for residential.
        addStation(10, 1, true);
        addStation(10, 2, true);
        addStation(20, 5, false);
        // Area 5 holds 10-1 and 10-2; area 6 (business only) holds 10-1; area 7 holds 20-5.
        addArea(5, QStringLiteral("中央"), true, true, true, {{10, 1}, {10, 2}});
        addArea(6, QStringLiteral("北"), false, true, false, {{10, 1}});
        addArea(7, QStringLiteral("西"), true, true, true, {{20, 5}});
        setRow({});
    }
    // The flag sets HP表示 alone; the columns for business and parking are on for every station. So
    // 20-5 is hidden on residential pages and could still show on the others.
    void addStation(int line, int station, bool residential) {
        db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, HP表示, HP表示J, HP表示P) VALUES (?,?,?,?,?)"),
                   {line, station, residential, true, true});
    }
    // The flags s, j and p fill HP表示, HP表示J and HP表示P, which decide for which kinds of page the
    // area is listed. One row per station ties the area to the stations through which a property
    // reaches it.
    void addArea(int number, const QString& name, bool s, bool j, bool p, const QList<QPair<int, int>>& stations) {
        db.execute(QStringLiteral("INSERT INTO エリアマスタ (エリア番号, エリア名, HP表示, HP表示J, HP表示P) VALUES (?,?,?,?,?)"),
                   {number, name, s, j, p});
        for (const auto& st : stations)
            db.execute(QStringLiteral("INSERT INTO エリア駅 (エリア番号, 沿線番号, 駅番号) VALUES (?,?,?)"), {number, st.first, st.second});
    }
    // Property 77: pair 1 10-1 A線 B駅, pair 2 unset, pair 3 10-2 A線 C駅, and the changes.
    void setRow(const QVariantMap& changes, qint16 memberRun = 0) {
        // A pair of -1 and -1 means that no station is set. Pair 2 is left so on purpose, to show
        // that a gap does not stop pair 3 from being listed.
        QVariantMap c{{QStringLiteral("種別"), 0},        {QStringLiteral("公開オプション"), 0}, {QStringLiteral("沿線番号"), 10},
                      {QStringLiteral("駅番号"), 1},      {QStringLiteral("沿線"), QStringLiteral("A線")},
                      {QStringLiteral("駅名"), QStringLiteral("B駅")}, {QStringLiteral("沿線番号2"), -1},
                      {QStringLiteral("駅番号2"), -1},    {QStringLiteral("沿線番号3"), 10},
                      {QStringLiteral("駅番号3"), 2},     {QStringLiteral("沿線3"), QStringLiteral("A線")},
                      {QStringLiteral("駅名3"), QStringLiteral("C駅")}};
        // insert() replaces the value of a key already there, so the changes win over the standard
        // row. An invalid QVariant is stored as Null.
        for (auto it = changes.begin(); it != changes.end(); ++it)
            c.insert(it.key(), it.value());
        // The old row goes first, so that a test can call setRow several times and still have a
        // single property 77.
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        addLive(77, c);
        selectRow(77);
        // The prefix depends on the row's 公開オプション and on the kind of run, so it is worked out
        // after the row is selected. It is stored in the run, not computed again by written() or
        // ct(). A test that changes a setting with a say in the prefix must therefore call setRow
        // afterwards.
        const qint16 option = qint16(Html::Run().Row[u"公開オプション"].toLong());
        Html::Run().SearchPrefix = Html::DetailSearchPrefix(option, memberRun);
    }
    // What write mode writes.
    QString written(const QString& letter = QStringLiteral("s"), bool maps = true, qint16 memberRun = 0,
                    const HpPageSetting* s = nullptr) {
        const QString path = AppFolder() + QStringLiteral("links.html");
        PageWriter page(path);
        // In write mode the text goes to the page and the returned string must be empty. Without a
        // settings argument the residential settings HpKyojyu[0] are used, whatever the letter.
        EXPECT_EQ(Html::MakeRelationLinks(s ? *s : HpKyojyu[0], &page, letter, maps, false, memberRun), QString());
        // The page is closed before the file is read, so that no text is still waiting in the
        // writer.
        page.close();
        return TextCodec::fromCp932(fileBytes(QStringLiteral("links.html")));
    }
    // No page is passed, since this mode returns the link as its result. An empty string means
    // that there is no map page to link to.
    QString single(const QString& letter = QStringLiteral("s"), bool maps = true) {
        return Html::MakeRelationLinks(HpKyojyu[0], nullptr, letter, maps, true, 0);
    }
    QString ct(const QString& letter = QStringLiteral("s"), bool maps = true, qint16 memberRun = 0) {
        return Html::MakeRelationLinksCT(HpKyojyu[0], letter, maps, memberRun);
    }
};

const QString kStation1 =
    QStringLiteral("<a href=\"../../bukken.html#Train10\" title=\"物件一覧 -- （A線）へ\">物件一覧</a> <strong> -- </strong> "
                   "<a href=\"../../10-1s.html\" title=\"A線 B駅 駅別一覧へ\">A線 B駅</a>");
const QString kStation3 =
    QStringLiteral("<a href=\"../../bukken.html#Train10\" title=\"物件一覧 -- （A線）へ\">物件一覧</a> <strong> -- </strong> "
                   "<a href=\"../../10-2s.html\" title=\"A線 C駅 駅別一覧へ\">A線 C駅</a>");
// The title carries the bare area name, and the link text adds the word for the kind of page, here
// 単身.
const QString kArea5 = QStringLiteral("<a href=\"../../area.html\" title=\"エリア別一覧\">エリア別一覧</a> <strong> -- </strong> "
                                      "<a href=\"../../area-5s.html\" title=\"中央\">中央 単身</a>");

// The four variant links in the order of the output: layouts, photos, map and local list. They
// share one base address and differ in the ending. The map link alone carries the property number
// as its anchor. The title must come with its trailing blank, because the caption follows
// directly.
QStringList variants(const QString& base, const QString& title, const QString& number = QStringLiteral("77")) {
    return {QStringLiteral("<a href=\"") + base + QStringLiteral("l.html\" title=\"") + title + QStringLiteral("間取一覧\">間取一覧</a>"),
            QStringLiteral("<a href=\"") + base + QStringLiteral("p.html\" title=\"") + title + QStringLiteral("写真一覧\">写真一覧</a>"),
            QStringLiteral("<a href=\"") + base + QStringLiteral("-gl.html#") + number + QStringLiteral("\" title=\"") + title
                + QStringLiteral("地図一覧\">地図一覧</a>"),
            QStringLiteral("<a href=\"") + base + QStringLiteral("-lc.html\" title=\"") + title + QStringLiteral("地域一覧\">地域一覧</a>")};
}

// Pairs 1 and 3 each give a station. Area 5 holds both stations and still appears once. Area 6 is
// left out because its HP表示 is off, and area 7 because none of the property's stations belongs to
// it.
TEST_F(RelationLinksTest, ClassicBlockListsQualifyingStationsThenDistinctAreas) {
    QString expected = QStringLiteral("    <ul class=\"station-list\">\r\n      <li>■関連の路線・駅から検索■</li>\r\n");
    const struct {
        QString item, base, title;
    } stations[] = {{kStation1, QStringLiteral("../../10-1s"), QStringLiteral("A線 B駅 ")},
                    {kStation3, QStringLiteral("../../10-2s"), QStringLiteral("A線 C駅 ")}};
    // The item stays open after the main link. The variants follow on lines of their own, and the
    // closing tag comes last, so the text must be built in this order.
    for (const auto& st : stations) {
        expected += QStringLiteral("      <li>") + st.item + QStringLiteral("\r\n");
        for (const QString& v : variants(st.base, st.title))
            expected += QStringLiteral("        <strong> -- </strong>") + v + QStringLiteral("\r\n");
        expected += QStringLiteral("      </li>\r\n");
    }
    expected += QStringLiteral("    </ul>\r\n    <ul class=\"station-list\">\r\n      <li>■関連のエリア別一覧から検索■</li>\r\n");
    expected += QStringLiteral("      <li>") + kArea5 + QStringLiteral("\r\n");
    for (const QString& v : variants(QStringLiteral("../../area-5s"), QStringLiteral("中央 ")))
        expected += QStringLiteral("        <strong> -- </strong>") + v + QStringLiteral("\r\n");
    expected += QStringLiteral("      </li>\r\n    </ul>\r\n");
    // Comparing the whole text also fixes indentation and line ends, which later tests that look
    // for fragments do not cover.
    EXPECT_EQ(written(), expected);
}

// The links are the same strings as in the classic block. What differs is the frame: an item and
// its variants stand on one line within a single dd, joined by the separator, and the heading
// starts with two escaped signs instead of the black square.
TEST_F(RelationLinksTest, TemplateBlockListsTheSameAsDefinitionLists) {
    QString expected = QStringLiteral("        <dl>\r\n          <dt>&gt;&gt;関連の路線・駅から検索</dt>\r\n");
    expected += QStringLiteral("          <dd>") + kStation1 + QStringLiteral("<strong> -- </strong>")
                + variants(QStringLiteral("../../10-1s"), QStringLiteral("A線 B駅 ")).join(QStringLiteral("<strong> -- </strong>"))
                + QStringLiteral("</dd>\r\n");
    expected += QStringLiteral("          <dd>") + kStation3 + QStringLiteral("<strong> -- </strong>")
                + variants(QStringLiteral("../../10-2s"), QStringLiteral("A線 C駅 ")).join(QStringLiteral("<strong> -- </strong>"))
                + QStringLiteral("</dd>\r\n");
    expected += QStringLiteral("        </dl>\r\n        <dl>\r\n          <dt>&gt;&gt;関連のエリア別一覧から検索</dt>\r\n");
    expected += QStringLiteral("          <dd>") + kArea5 + QStringLiteral("<strong> -- </strong>")
                + variants(QStringLiteral("../../area-5s"), QStringLiteral("中央 ")).join(QStringLiteral("<strong> -- </strong>"))
                + QStringLiteral("</dd>\r\n        </dl>\r\n");
    EXPECT_EQ(ct(), expected);
}

TEST_F(RelationLinksTest, SettingsAndRowsThatShapeTheBlocks) {
    HpPageSetting& s = HpKyojyu[0];
    auto count = [](const QString& text, const QString& part) { return int(text.count(part)); };
    const QString stationHead = QStringLiteral("■関連の路線・駅から検索■"), areaHead = QStringLiteral("■関連のエリア別一覧から検索■");
    const QString ctStationHead = QStringLiteral("&gt;&gt;関連の路線・駅から検索"), ctAreaHead = QStringLiteral("&gt;&gt;関連のエリア別一覧から検索");

    // Empty letter: nothing in any mode.
    EXPECT_EQ(written(QString()), QString());
    EXPECT_EQ(single(QString()), QString());
    EXPECT_EQ(ct(QString()), QString());

    // RelationLink 0 stations only, 1 areas only, 3 nothing (the map back-link stays).
    const struct {
        qint16 relation;
        int stations, areas;
    } relations[] = {{0, 1, 0}, {1, 0, 1}, {2, 1, 1}, {3, 0, 0}, {4, 0, 0}};
    for (const auto& r : relations) {
        // Both blocks are built from the same setting and must agree. The value 4 is outside the
        // listed choices and behaves like 3: no list and no error.
        s.RelationLink = r.relation;
        const QString w = written(), t = ct();
        EXPECT_EQ(count(w, stationHead), r.stations) << r.relation;
        EXPECT_EQ(count(w, areaHead), r.areas) << r.relation;
        EXPECT_EQ(count(t, ctStationHead), r.stations) << r.relation;
        EXPECT_EQ(count(t, ctAreaHead), r.areas) << r.relation;
    }
    // The loop leaves RelationLink at 4, so this shows the back-link with both lists switched off.
    // It points at the first station and carries the property number as the anchor.
    EXPECT_EQ(single(), QStringLiteral("<a href=\"../../10-1s-gl.html#77\" title=\"A線 B駅 地図一覧\">この物件の場所を確認</a>"));
    s.RelationLink = 2;

    // Without map links: only the layout and photo variants, for stations and areas.
    for (const QString& text : {written(QStringLiteral("s"), false), ct(QStringLiteral("s"), false)}) {
        EXPECT_FALSE(text.contains(u"-gl.html")) << text.toStdString();
        EXPECT_FALSE(text.contains(u"-lc.html"));
        // Two stations and one area make three links of either sort. The closing quote in the
        // searched text keeps out the map pages, whose address goes on with # after -gl.html.
        EXPECT_EQ(count(text, QStringLiteral("l.html\"")), 3);
        EXPECT_EQ(count(text, QStringLiteral("p.html\"")), 3);
    }
    // The back-link is itself a map link, so without maps nothing is left to return.
    EXPECT_EQ(single(QStringLiteral("s"), false), QString());

    // The same station in two pairs gives two items; a Null pair number leaves its pair unset.
    setRow({{QStringLiteral("沿線番号2"), 10}, {QStringLiteral("駅番号2"), 1}, {QStringLiteral("沿線2"), QStringLiteral("A線")},
            {QStringLiteral("駅名2"), QStringLiteral("B駅")}, {QStringLiteral("沿線番号3"), QVariant()}});
    EXPECT_EQ(count(written(), kStation1), 2);
    EXPECT_EQ(count(ct(), kStation1), 2);
    EXPECT_FALSE(written().contains(u"C駅"));

    // No qualifying pair: no station list, the area list all the same.
    setRow({{QStringLiteral("沿線番号"), 20}, {QStringLiteral("駅番号"), 5}, {QStringLiteral("沿線番号3"), -1}});
    EXPECT_EQ(count(written(), stationHead), 0);
    EXPECT_EQ(count(written(), QStringLiteral("area-7s.html")), 1);
    EXPECT_EQ(count(ct(), ctStationHead), 0);
    // Single-link mode then takes the area's map link.
    EXPECT_EQ(single(), QStringLiteral("<a href=\"../../area-7s-gl.html#77\" title=\"西 地図一覧\">この物件の場所を確認</a>"));

    // The first qualifying pair without map-list pages ends single-link mode empty.
    setRow({});
    s.PicMake = 11;
    EXPECT_EQ(single(), QString());
    s.PicMake = 15;
}

TEST_F(RelationLinksTest, AddressesByAreaSearchScriptAndIndexPages) {
    HpPageSetting& s = HpKyojyu[0];
    // Mail page in the public run: one more step everywhere.
    setRow({{QStringLiteral("公開オプション"), 1}});
    for (const QString& text : {written(), ct()}) {
        EXPECT_TRUE(text.contains(u"href=\"../../../bukken.html#Train10\"")) << text.toStdString();
        EXPECT_TRUE(text.contains(u"href=\"../../../10-1s.html\""));
        EXPECT_TRUE(text.contains(u"href=\"../../../area-5sl.html\""));
        EXPECT_FALSE(text.contains(u"href=\"../../1"));
    }
    // Member copy: to the public pages unless members have their own list.
    const struct {
        // Two steps up lead to a list the members have of their own, three to the public pages.
        // For option 0 the two-step prefix needs AttestMode 1 and KaiinOnly 0; option 2 has it
        // even with both at 0.
        qint16 option, attest, kaiinOnly;
        const char* prefix;
    } copies[] = {{0, 0, 0, "../../../"}, {0, 1, 0, "../../"}, {0, 1, 1, "../../../"}, {2, 0, 0, "../../"}};
    for (const auto& c : copies) {
        // The settings are in place before setRow, which works out the prefix and stores it. The
        // run is given as 1 both there and to written() and ct(), so that all calls agree.
        HpGeneralSetting.AttestMode = c.attest;
        HpGeneralSetting.KaiinOnly = c.kaiinOnly;
        setRow({{QStringLiteral("公開オプション"), c.option}}, 1);
        const QString expected = QStringLiteral("href=\"") + QLatin1String(c.prefix) + QStringLiteral("10-1s.html\"");
        EXPECT_TRUE(written(QStringLiteral("s"), true, 1).contains(expected)) << c.option << c.attest << c.kaiinOnly;
        EXPECT_TRUE(ct(QStringLiteral("s"), true, 1).contains(expected)) << c.option << c.attest << c.kaiinOnly;
    }
    // Back to the standard values, since the cases below expect the addresses of a public run.
    HpGeneralSetting.AttestMode = 0;
    HpGeneralSetting.KaiinOnly = 0;

    // The search script: main links to the script, variants stay relative.
    s.SearchCgi = 1;
    HpGeneralSetting.Domain = QStringLiteral("http://ex.jp");
    setRow({{QStringLiteral("公開オプション"), 1}});
    for (const QString& text : {written(), ct()}) {
        EXPECT_TRUE(text.contains(u"href=\"http://ex.jp/list.cgi?soft=1&amp;member=0&amp;i=10-1s\"")) << text.toStdString();
        EXPECT_TRUE(text.contains(u"href=\"http://ex.jp/list.cgi?soft=1&amp;member=0&amp;i=area-5s\""));
        EXPECT_TRUE(text.contains(u"href=\"../../../10-1sl.html\""));
    }
    s.SearchCgi = 0;

    // Index pages given as addresses are used as they are.
    s.Ichiran.Address = QStringLiteral("HTTPS://ex.jp/list?a=1&b=2");
    // An empty index address leaves the prefix alone as the link, which leads to the folder
    // itself.
    s.AreaIchiran.Address = QString();
    setRow({});
    const QString w = written();
    EXPECT_TRUE(w.contains(u"href=\"HTTPS://ex.jp/list?a=1&amp;b=2#Train10\"")) << w.toStdString();
    EXPECT_TRUE(w.contains(u"<a href=\"../../\" title=\"エリア別一覧\">"));
}

TEST_F(RelationLinksTest, KindWordsLettersAndCaptions) {
    // Parking: the HP表示P column and the word 駐車場 in both designs.
    HpChusya[0] = HpKyojyu[0];
    // Area 5 keeps HP表示 on and loses just HP表示P. Its absence from the parking page shows which of
    // the columns was read.
    db.execute(QStringLiteral("UPDATE エリアマスタ SET HP表示P=False WHERE エリア番号=5"));
    setRow({{QStringLiteral("種別"), 2}});
    const QString parking = written(QStringLiteral("p"), true, 0, &HpChusya[0]);
    EXPECT_FALSE(parking.contains(u"area-5p")) << parking.toStdString();
    db.execute(QStringLiteral("UPDATE エリアマスタ SET HP表示P=True WHERE エリア番号=5"));
    EXPECT_TRUE(written(QStringLiteral("p"), true, 0, &HpChusya[0]).contains(u">中央 駐車場</a>"));
    EXPECT_TRUE(Html::MakeRelationLinksCT(HpChusya[0], QStringLiteral("p"), true, 0).contains(u">中央 駐車場</a>"));
    // Business letters read HP表示J: area 6 joins.
    setRow({{QStringLiteral("種別"), 1}});
    const QString business = written(QStringLiteral("j"));
    EXPECT_TRUE(business.contains(u">北 事務所</a>")) << business.toStdString();
    EXPECT_TRUE(business.contains(u">中央 事務所</a>"));
    // The template block names the area by the property's kind: "p" on a residential row has none.
    setRow({});
    // The two blocks find the word in different ways. The template block looks at the row's 種別
    // along with the letter, and "p" matches nothing on a residential row, so the blank after the
    // name stays with no word behind it. The classic block goes by the letter, and "f" gives
    // ファミリー.
    EXPECT_TRUE(ct(QStringLiteral("p")).contains(u">中央 </a>"));
    EXPECT_TRUE(written(QStringLiteral("f")).contains(u">中央 ファミリー</a>"));

    // Empty captions stay empty (no standard words put in); a station word of the settings.
    ConfigSetting.TrainNm.clear();
    ConfigSetting.StationNm.clear();
    EXPECT_TRUE(written().contains(u"      <li>■関連の・から検索■</li>\r\n"));
    EXPECT_TRUE(ct().contains(u"          <dt>&gt;&gt;関連の・から検索</dt>\r\n"));
    EXPECT_TRUE(written().contains(u"title=\"A線 B駅 別一覧へ\""));
    // Mode 1 ends the title with StationLinkName, here 物件情報, in place of the station word and
    // 別一覧へ.
    HpKyojyu[0].StationLinkMode = 1;
    EXPECT_TRUE(written().contains(u"title=\"A線 B駅 物件情報\""));

    // Names from the row are escaped.
    setRow({{QStringLiteral("駅名"), QStringLiteral("<B&\"")}});
    EXPECT_TRUE(written().contains(u"title=\"A線 &lt;B&amp;&quot; 物件情報\">A線 &lt;B&amp;&quot;</a>"));
}

// Letters are matched in lower case, so "S" counts as unknown. Unknown and empty letters give 0,
// the same index as "s", so a caller cannot tell from the result that a letter was wrong.
TEST(PageKindIndex, LettersAndOthers) {
    const struct {
        const char* letter;
        int index;
    } cases[] = {{"s", 0}, {"f", 1}, {"t", 2}, {"j", 3}, {"p", 4}, {"", 0}, {"S", 0}, {"x", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Html::GetPageKindIndex(QString::fromUtf8(c.letter)), c.index) << c.letter;
}

} // namespace
