// The mobile list page writer (row blocks, pages, labels) and the new-arrival and
// rent-change blocks with their category lists, on the fixed clock of 2026-06-14.
#include "MobileFixture.h"
#include "core/config/cImageObject.h"
#include "web/PageWriter.h"

namespace {

using namespace WebTest;

// Built before any test runs, so it cannot reflect settings made in SetUp. It has no publication
// filter: contracted and held properties are listed too, which the row tests rely on.
const QString kLiveOnly = QStringLiteral("SELECT ") + phHtml::ListColumns() + QStringLiteral(" FROM T_取扱物件 ORDER BY 物件番号");

class MobileListTest : public MobileFixture {
protected:
    // The list of every live property as one page set beginning at list.html.
    QString writeList(std::int32_t total, bool paged = true, const QString& station = QString(), int skip = 2,
                      const QString& sql = kLiveOnly) {
        // The helper passes total on as given and does not count the rows of sql. With skip 1 the
        // caller leaves repeats out of it, so four rows with one repeat give 3.
        phHtml::phMakeListHtml(pagePath(QStringLiteral("list.html")), sql, {}, true, QStringLiteral("一覧"),
                               QStringLiteral("list.html"), total, QStringLiteral("false"), paged, station, skip);
        return page(QStringLiteral("list.html"));
    }
    void addPrice(qint64 number, const QString& date, bool shown = true) {
        // The amount is the same for all rows; tests vary only the property, the date and the
        // shown flag.
        db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No,日付,金額,HP掲載) VALUES (?,?,?,?)"), {number, date, 60000, shown});
    }
    // The index page text after the block of one list kind.
    QString indexWith(int listKind) {
        // This is a bare writer without a page head, so the text read back is exactly what the
        // block wrote. An empty string therefore means that the block wrote nothing.
        PageWriter index(pagePath(QStringLiteral("ph_bukken.html")));
        phHtml::MakeSelectBukkenList(index, listKind, QStringLiteral("false"));
        index.close();
        return page(QStringLiteral("ph_bukken.html"));
    }
};

TEST_F(MobileListTest, RowBlockFollowsTheProperty) {
    ConfigSetting.ChangingChinryo = QStringLiteral("相談");
    ConfigSetting.StationNm = QStringLiteral("最寄");
    HpGeneralSetting.SyodanAlt = QStringLiteral("商談中<です>");
    // Each case changes a few columns of one property and checks its row. The clock stands at 14
    // June: the 14th gives the red mark, the 8th is six days back and still blue, and the 7th gets
    // none. The negotiation text is escaped while the property's web comment stays raw HTML. Only
    // an available property or one under negotiation may link to its details.
    struct Case {
        const char* name;
        QVariantMap columns;
        std::int16_t walkMode;
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"registered today: red mark", {{"登録日", "26/06/14"}}, 0, {QStringLiteral("<font color=\"#ff0000\"><blink>ＮＥＷ")}, {QStringLiteral("#0000ff\"><blink>ＮＥＷ</blink></font></div>")}},
        {"six days ago: blue mark", {{"登録日", "26/06/08"}}, 0, {QStringLiteral("<font color=\"#0000ff\"><blink>ＮＥＷ</blink></font></div>")}, {QStringLiteral("#ff0000\"><blink>ＮＥＷ</blink></font></div>")}},
        {"seven days ago: no mark", {{"登録日", "26/06/07"}}, 0, {}, {QStringLiteral("<blink>ＮＥＷ</blink></font></div>")}},
        {"rent 0: the zero-rent text", {{"賃料", 0}}, 0, {line("賃料：<font color=\"#ff0000\">相談</font>")}, {}},
        {"bus and walk", {{"バス", 10}, {"徒歩", 5}}, 0, {line("最寄：渋谷 バス：10分 停歩：5分")}, {}},
        {"walk only", {{"徒歩", 5}}, 0, {line("最寄：渋谷 徒歩：5分")}, {}},
        {"walk mode 1", {{"バス", 10}, {"徒歩", 5}}, 1, {line("最寄：渋谷")}, {QStringLiteral("分</div>")}},
        {"under negotiation", {{"物件分類", 1}}, 0,
         {line("<font color=\"#ff0000\">商談中&lt;です&gt;</font>"), anchor("syousai/0/7.html", "詳細")}, {}},
        {"contracted", {{"物件分類", 2}}, 0, {line("<font color=\"#ff00ff\"><blink>成約済</blink></font>")}, {QStringLiteral("詳細")}},
        {"held", {{"物件分類", 3}}, 0, {line("タイプ：1K")}, {QStringLiteral("詳細"), QStringLiteral("成約済")}},
        {"hostile type, raw comment", {{"タイプ", "<script>x</script>"}, {"携帯Webコメント", "<b>角部屋</b>"}}, 0,
         {line("タイプ：&lt;script&gt;x&lt;/script&gt;"), line("コメント：<b>角部屋</b>")}, {QStringLiteral("<script>")}},
    };
    for (const Case& c : cases) {
        // Empties the table so that property number 7 can be added again and the list holds just
        // this case's row.
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        QVariantMap columns;
        for (auto it = c.columns.begin(); it != c.columns.end(); ++it)
            columns.insert(it.key(), it.value());
        addAt(7, QStringLiteral("渋谷"), 1, 1, columns);
        // Set in each pass, because the value of the previous case would otherwise stay in the
        // shared settings.
        ConfigSetting.WalkMode = c.walkMode;
        const QString text = writeList(1);
        for (const QString& p : c.present)
            EXPECT_TRUE(text.contains(p)) << c.name << ": " << p.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(text.contains(a)) << c.name << ": " << a.toStdString();
    }
}

TEST_F(MobileListTest, RentIsABackslashAmountInTheBytes) {
    addAt(7, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("賃料"), 85000}});
    writeList(1);
    // The amount starts with byte 0x5C, which Japanese fonts on Windows draw as a yen sign. The
    // check reads the bytes themselves, so decoding cannot hide a different character.
    EXPECT_TRUE(pageBytes(QStringLiteral("list.html")).contains("\">\\85,000</font></div>\r\n"));
}

TEST_F(MobileListTest, StationLineTakesTheSlotOfTheListsStation) {
    // The property has 渋谷 in its first slot and 恵比寿 in its second. A list made for 恵比寿 must show
    // the second slot's name together with that slot's nine minutes, not the first station's.
    addAt(7, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("駅名2"), QStringLiteral("恵比寿")}, {QStringLiteral("徒歩2"), 9}});
    EXPECT_TRUE(writeList(1, true, QStringLiteral("恵比寿")).contains(line("：恵比寿 徒歩：9分")));
}

TEST_F(MobileListTest, PictureKindLabels) {
    // The kind chooses the word for the plans: 間取 for 0 and 図 for 2. The parts that exist are
    // joined by 、 in the order plans, photos, map, and without any part the label is empty rather
    // than a bare ending.
    struct Case {
        bool plans, photos, map;
        std::int16_t kind;
        const char* label;
    } cases[] = {
        {true, true, true, 0, "間取、写真、地図画像付き"}, {true, false, false, 2, "図画像付き"},
        {true, true, false, 2, "図、写真画像付き"},         {false, true, true, 1, "写真、地図画像付き"},
        {false, false, true, 0, "地図画像付き"},           {false, false, false, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(phHtml::GetPictureKindText(c.plans, c.photos, c.map, c.kind), QString::fromUtf8(c.label));
}

TEST_F(MobileListTest, RowLabelCountsOnlyPublishedPicturesWithTheirMobileCopy) {
    // Both map settings are on from the start, so the missing coordinates alone keep the map out
    // of the first label.
    HpGeneralSetting.UseGoogleMap = 1;
    HpGeneralSetting.ShowDetailsMapPh = 1;
    addAt(7, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("種別"), 2}});
    // Values are kind, position and published flag: one plan, one published photo and one
    // unpublished photo.
    for (const QVariantList& row : {QVariantList{1, 1, 1}, QVariantList{2, 1, 1}, QVariantList{2, 2, 0}})
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号,種類,表示順,公開,画像公開) VALUES (7,?,?,?,0)"), row);
    // The plan has its mobile copy; the first photo has none; the second is not published.
    touch(QStringLiteral("Html/PhHtml/1/") + ImageObject().ImageName(7, 1));
    // This gives the unpublished photo a file, while the published one has none. Each photo fails
    // one of the two conditions, so a check of only one of them would wrongly add photos to the
    // label.
    touch(QStringLiteral("Html/PhHtml/5/") + ImageObject().ImageName(7, 5));
    EXPECT_TRUE(writeList(1).contains(line("<font color=\"#ff0000\">図画像付き</font>")));
    // One coordinates row for the property is enough to add the map to the next list.
    db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID) VALUES (7)"));
    EXPECT_TRUE(writeList(1).contains(line("<font color=\"#ff0000\">図、地図画像付き</font>")));
}

TEST_F(MobileListTest, TwelveRowsMakeThreePages) {
    HpGeneralSetting.PhPageCut = 5;
    // At five rows a page, 12 rows split into 5, 5 and 2. The label before each property number
    // serves as the row counter below.
    for (qint64 n = 1; n <= 12; ++n)
        addAt(n, QStringLiteral("渋谷"), 1, 1);
    const QString first = writeList(12);
    EXPECT_EQ(first.count(QStringLiteral("物件番号：")), 5);
    EXPECT_TRUE(first.contains(line("ページ 1/3")));
    EXPECT_EQ(page(QStringLiteral("list_1.html")).count(QStringLiteral("物件番号：")), 5);
    const QString last = page(QStringLiteral("list_2.html"));
    EXPECT_EQ(last.count(QStringLiteral("物件番号：")), 2);
    EXPECT_TRUE(last.contains(line("ページ 3/3")));
    EXPECT_TRUE(last.endsWith(QStringLiteral("</html>\r\n")));
    EXPECT_FALSE(pageExists(QStringLiteral("list_3.html")));
}

TEST_F(MobileListTest, UnwrittenListsHaveOnePageWithoutRows) {
    addAt(7, QStringLiteral("渋谷"), 1, 1);
    // The paged run has a query without rows and a total of 0. The other has a real property but
    // paging switched off. Both must still write a complete page with its legend, and only the
    // paged one carries the page count.
    for (const bool paged : {true, false}) {
        const QString text = paged ? writeList(0, true, QString(), 2,
                                               QStringLiteral("SELECT ") + phHtml::ListColumns()
                                                   + QStringLiteral(" FROM T_取扱物件 WHERE 物件番号=0"))
                                   : writeList(1, false);
        EXPECT_FALSE(text.contains(QStringLiteral("物件番号："))) << paged;
        EXPECT_TRUE(text.contains(QStringLiteral("･･･本日入荷及びデータ更新</div>"))) << paged;
        EXPECT_EQ(text.contains(line("ページ 1/1")), paged);
    }
}

TEST_F(MobileListTest, SkipRepeatsOnlyAfterTheSameProperty) {
    addAt(7, QStringLiteral("渋谷"), 1, 1);
    addAt(9, QStringLiteral("渋谷"), 1, 1);
    const QString repeated = QStringLiteral("SELECT ") + phHtml::ListColumns() + QStringLiteral(" FROM T_取扱物件 WHERE 物件番号=%1");
    // The rows come as 7, 7, 9, 7. With skip 1 the second 7 is dropped because the row right
    // before it is the same property, while the last 7 stays because 9 stands between. That leaves
    // three rows; skip 2 drops none and leaves four.
    const QString sql = repeated.arg(7) + QStringLiteral(" UNION ALL ") + repeated.arg(7) + QStringLiteral(" UNION ALL ")
                        + repeated.arg(9) + QStringLiteral(" UNION ALL ") + repeated.arg(7);
    EXPECT_EQ(writeList(3, true, QString(), 1, sql).count(QStringLiteral("物件番号：")), 3);
    EXPECT_EQ(writeList(4, true, QString(), 2, sql).count(QStringLiteral("物件番号：")), 4);
    // Counts by the same rule as skip 1, so the row total minus this count is the number of rows
    // written.
    EXPECT_EQ(phHtml::CountRepeatedBukken(sql, {}), 1);
}

TEST_F(MobileListTest, NewArrivalBlockListsShownCategories) {
    // A window of one day covers today alone, so property 2, registered on the 13th, is left out.
    HpGeneralSetting.NewUpDate = 1;
    // Index 2 is the first business category, after the two residential ones.
    HpGeneralSetting.Visible[2] = false;
    addAt(1, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("登録日"), QStringLiteral("26/06/14")}});
    addAt(2, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("登録日"), QStringLiteral("26/06/13")}});
    addAt(3, QStringLiteral("渋谷"), 1, 1,
          {{QStringLiteral("登録日"), QStringLiteral("26/06/14")}, {QStringLiteral("種別"), 1}, {QStringLiteral("種目コード"), QStringLiteral("11")}});
    const QString index = indexWith(0);
    EXPECT_TRUE(index.contains(line("新着物件情報")));
    EXPECT_TRUE(index.contains(QStringLiteral("<a href=\"news.html\">単身</a>（1件）")));
    // Kind 1 with code 11 falls into the second business category, which is still shown.
    EXPECT_TRUE(index.contains(QStringLiteral("<a href=\"newj.html\">事務所物件</a>（1件）")));
    // The first business category is hidden: no link and no page.
    EXPECT_FALSE(index.contains(QStringLiteral("newt.html")));
    EXPECT_FALSE(pageExists(QStringLiteral("newt.html")));
    EXPECT_TRUE(page(QStringLiteral("news.html")).contains(QStringLiteral("<title>新着単身物件情報</title>")));
    // The category name already ends in 物件, so the title does not repeat the word, unlike 単身
    // above.
    EXPECT_TRUE(page(QStringLiteral("newj.html")).contains(QStringLiteral("<title>新着事務所物件情報</title>")));
    // The closing bracket keeps number 2 from matching a longer number that begins with 2.
    EXPECT_FALSE(page(QStringLiteral("news.html")).contains(QStringLiteral("物件番号：2<")));
}

TEST_F(MobileListTest, RentChangesCountAPropertyOnceWhateverTheRowOrder) {
    HpGeneralSetting.PayChangeListing = 6;
    addAt(5, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("賃料"), 70000}});
    addAt(6, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("賃料"), 70000}});
    // Property 5 changes on the 10th and 12th with property 6 in between on the 11th. In date
    // order the two rows of 5 are not neighbours, so dropping only adjacent repeats would list it
    // twice and raise the count to three.
    addPrice(5, QStringLiteral("2026/06/10"));
    addPrice(6, QStringLiteral("2026/06/11"));
    addPrice(5, QStringLiteral("2026/06/12"));
    addPrice(6, QStringLiteral("2026/06/08"));  // before the window
    // List kind 1 is the rent-change block; kind 0 is the new arrivals.
    const QString index = indexWith(1);
    EXPECT_TRUE(index.contains(QStringLiteral("<a href=\"pay-changes.html\">単身</a>（2件）")));
    const QString list = page(QStringLiteral("pay-changes.html"));
    EXPECT_EQ(list.count(QStringLiteral("物件番号：5<")), 1);
    EXPECT_EQ(list.count(QStringLiteral("物件番号：6<")), 1);
}

TEST_F(MobileListTest, MemberOnlyRentChangeIsNotCounted) {
    // Option 2 keeps the property off the public pages, though its price change is recent. The
    // check and the block must agree: no change reported, and not even a heading written.
    addAt(5, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("公開オプション"), 2}});
    addPrice(5, QStringLiteral("2026/06/13"));
    EXPECT_FALSE(phHtml::HasRentChanges());
    EXPECT_EQ(indexWith(1), QString());
}

} // namespace
