// The floor-plan and photo layouts of a list: which layouts are written, cards, rows,
// tables and pages, and what a card shows.
#include <QDir>
#include <QImage>

#include "ClassicFixture.h"
#include "platform/os/AppEnv.h"

namespace {

using namespace WebTest;

// Each test fills the database and picture folder through withPictures(), runs Html::PicLayoutMake
// over the recordset in Html::Run().Row, and then reads the written HTML back as text. HpKyojyu,
// Html::Run() and ConfigSetting are shared state that tests change in place, so SetUp() assigns
// the page settings and run fields again before each test.
class PicLayoutTest : public ClassicFixture {
protected:
    void SetUp() override {
        // The base fixture goes first because the next line already uses its folder.
        ClassicFixture::SetUp();
        // Creates Html and the member subfolder in one call; the member case of
        // LayoutsFollowPicMake expects its page there.
        QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
        for (HpPageSetting& s : HpKyojyu) {
            // The page expectations rest on this 20: 20 cards stay on one page, and the 21st opens
            // a second.
            s.PageCut = 20;
            s.PageCutFlg = 1;
            s.IconHide = 1;
            s.TopLinkHide = 1;
            s.PicMake = 3;
            // Reappears as the target attribute of the picture and detail links that
            // WhatACardShows compares literally.
            s.DescriptionLinkTarget = QStringLiteral("_blank");
        }
        Html::RunState& r = Html::Run();
        r.RunKind = 0;
        r.RunAudience = 0;
        r.MemberRun = false;
        r.PageTitle = QStringLiteral("渋谷物件情報");
    }
    // Property number with a floor plan (slot 1) and a photo (slot 4), files present.
    void withPictures(qint32 number, const QVariantMap& more = {}, int planMember = 0) {
        // Defaults go in first and the entries of more afterwards, so a key given by the caller
        // replaces the default. Passing 賃料 0, for example, overrides 85000.
        QVariantMap c{{QStringLiteral("賃料"), 85000}, {QStringLiteral("駅名"), QStringLiteral("渋谷")}};
        for (auto it = more.begin(); it != more.end(); ++it)
            c.insert(it.key(), it.value());
        addPublished(number, 0, 0, c);
        // planMember affects the floor plan alone; the photo is written with 0. The value goes
        // both into 画像公開 and into the path lookup below, so the row and the file on disk agree.
        for (const auto& [kind, member] : {std::pair{1, planMember}, std::pair{2, 0}}) {
            db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント) VALUES (?, ?, 1, 1, ?, '外観')"),
                       {number, kind, member});
            // The table stores a kind while the file lookup takes a slot: kind 1 maps to slot 1,
            // kind 2 to slot 4.
            const int slot = kind == 1 ? 1 : 4;
            const QString path = AppEnv::nativePath(ImageObject().ImagePath(number, slot, 0, PublishFlag::Yes, member));
            QDir().mkpath(QFileInfo(path).absolutePath());
            // The 2:1 size matters: WhatACardShows expects this 100x50 picture to appear as width
            // 150 and height 75.
            QImage image(100, 50, QImage::Format_RGB32);
            image.fill(Qt::gray);
            // A failed ASSERT leaves only this helper; the calling test carries on, with the
            // failure recorded.
            ASSERT_TRUE(image.save(path, "JPEG"));
        }
    }
    // Replaces the shared recordset that PicLayoutMake reads. Tests pass their own SQL when they
    // need repeated rows.
    void open(const QString& sql = QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号")) {
        Html::Run().Row = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    }
    // Opens a fresh recordset on every call, so a test can change data or settings and call it
    // again. The count passed is the raw number of rows, including properties that end up without
    // a card.
    void make(std::int16_t rowMode = 2) {
        open();
        Html::PicLayoutMake(Html::Run().Row.recordCount(), 0, QStringLiteral("10-1"), QStringLiteral("k"), HpKyojyu[0], rowMode);
    }
    // Page numbers start at 0 and the first page has no suffix: page 0 is 10-1kl.html, page 1 is
    // 10-1kl_1.html.
    QString floorPlans(int page = 0) {
        return pageText(page == 0 ? QStringLiteral("Html/10-1kl.html") : QStringLiteral("Html/10-1kl_%1.html").arg(page));
    }
    bool exists(const char* relative) { return QFileInfo::exists(folder.path(QString::fromUtf8(relative))); }
};

// PicMake 1 gives floor plans only, 2 photos only, 3 both, and 0 or 12 neither. A skip of 1
// suppresses both even with PicMake 3.
TEST_F(PicLayoutTest, LayoutsFollowPicMake) {
    withPictures(1);
    const struct {
        std::int16_t picMake, skip;
        bool member;
        bool plans, photos;
    } cases[] = {{0, 0, false, false, false}, {3, 0, false, true, true}, {12, 0, false, false, false},
                 {1, 0, false, true, false},  {2, 0, true, false, true}, {3, 1, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picMake * 10 + c.skip);
        // Pages from the previous case would otherwise still be there and satisfy the existence
        // checks.
        for (const char* f : {"Html/10-1kl.html", "Html/10-1kp.html", "Html/kaiin/10-1kl.html", "Html/kaiin/10-1kp.html"})
            QFile::remove(folder.path(QString::fromUtf8(f)));
        Html::Run().MemberRun = c.member;
        Html::Run().RunAudience = c.member ? 1 : 0;
        // Member runs take their settings from entry 1 and write under Html/kaiin; public runs
        // take entry 0 and write directly under Html.
        HpPageSetting& s = c.member ? HpKyojyu[1] : HpKyojyu[0];
        s.PicMake = c.picMake;
        open();
        Html::Run().Row.moveLast();
        Html::PicLayoutMake(1, c.skip, QStringLiteral("10-1"), QStringLiteral("k"), s, 2);
        const QString area = c.member ? QStringLiteral("Html/kaiin/") : QStringLiteral("Html/");
        EXPECT_EQ(QFileInfo::exists(folder.path(area + QStringLiteral("10-1kl.html"))), c.plans);
        EXPECT_EQ(QFileInfo::exists(folder.path(area + QStringLiteral("10-1kp.html"))), c.photos);
        if (!c.plans && !c.photos)
            EXPECT_TRUE(Html::Run().Row.position() == 0) << "rewound all the same";
    }
}

// Four cards fill one table, and a table begun is padded to four with filler cells. Five cards
// therefore give two tables, the second holding one card and 3 fillers; 20 cards give five full
// tables.
TEST_F(PicLayoutTest, CardsFillRowsTablesAndPages) {
    const struct {
        int cards;
        int tables;          // on the first page
        int fillers;         // filler rent cells on the first page
        bool secondPage;
        std::int32_t lastPage;
    } cases[] = {{3, 1, 1, false, 0}, {5, 2, 3, false, 0}, {20, 5, 0, false, 0}, {21, 5, 0, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        // Every case numbers its properties from 1 again, so both tables are emptied first.
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        db.execute(QStringLiteral("DELETE FROM 画像マスタ"));
        QFile::remove(folder.path(QStringLiteral("Html/10-1kl_1.html")));
        for (int n = 1; n <= c.cards; ++n)
            withPictures(n);
        make();
        const QString text = floorPlans();
        EXPECT_EQ(occurrences(text, QStringLiteral("class=\"image-table\"")), c.tables);
        EXPECT_EQ(occurrences(text, QStringLiteral("<td class=\"yachin\">&nbsp;</td>")), c.fillers);
        EXPECT_EQ(occurrences(text, QStringLiteral("<td class=\"odd-img\"><a href")), std::min(c.cards, 20));
        EXPECT_EQ(exists("Html/10-1kl_1.html"), c.secondPage);
        // LastPage is a zero-based index: 0 for a single page, 1 when 21 cards need two.
        EXPECT_EQ(Html::Run().LastPage, c.lastPage);
        if (c.secondPage)
            EXPECT_EQ(occurrences(floorPlans(1), QStringLiteral("<td class=\"odd-img\"><a href")), 1);
        EXPECT_TRUE(text.endsWith(u"</html>\r\n\r\n"));
    }
}

// The list holds 23 rows but only 21 may be counted. The total in the page header, the page count
// and the cards must all leave out the same two properties.
TEST_F(PicLayoutTest, CountAndCardsTakeTheSameProperties) {
    for (int n = 1; n <= 21; ++n)
        withPictures(n);
    // Under negotiation and contracted: pictures, but no card.
    withPictures(30, {{QStringLiteral("物件分類"), 1}});
    withPictures(31, {{QStringLiteral("物件分類"), 2}});
    make();
    EXPECT_EQ(Html::Run().LastPage, 1);
    // The header shows a number of pages, 2, where LastPage holds the last index, 1.
    EXPECT_TRUE(floorPlans().contains(u"物件数：<span class=\"yachin\">21</span> 件 <span class=\"yachin\">2</span> ページ中"));
    EXPECT_EQ(occurrences(floorPlans(1), QStringLiteral("<td class=\"odd-img\"><a href")), 1);
    EXPECT_FALSE(exists("Html/10-1kl_2.html"));
}

TEST_F(PicLayoutTest, RepeatedRowsGiveOneCard) {
    withPictures(1);
    withPictures(2);
    // UNION ALL keeps duplicates, and the sort puts them side by side: the rows are 1, 1, 1, 2.
    // PicLayoutMake receives the count 4, yet two cards are expected.
    open(QStringLiteral("SELECT * FROM T_取扱物件 UNION ALL SELECT * FROM T_取扱物件 WHERE 物件番号=1 UNION ALL SELECT * FROM T_取扱物件 "
                        "WHERE 物件番号=1 ORDER BY 物件番号"));
    ASSERT_EQ(Html::Run().Row.recordCount(), 4);
    Html::PicLayoutMake(4, 0, QStringLiteral("10-1"), QStringLiteral("k"), HpKyojyu[0], 1);
    EXPECT_EQ(occurrences(floorPlans(), QStringLiteral("<td class=\"odd-img\"><a href")), 2);
}

TEST_F(PicLayoutTest, WhatACardShows) {
    ConfigSetting.ChangingChinryo = QStringLiteral("応相談");
    withPictures(1, {{QStringLiteral("部屋数"), 2}, {QStringLiteral("間取"), QStringLiteral("LDK")}, {QStringLiteral("面積㎡"), 40},
                     {QStringLiteral("徒歩"), 5}, {QStringLiteral("建物構造"), QStringLiteral(" RC ")}});
    // Rent 0 brings up the ChangingChinryo text in place of a price. Leaving out rooms, walking
    // time and structure shows how the card shrinks when those fields are missing.
    withPictures(2, {{QStringLiteral("賃料"), 0}, {QStringLiteral("面積㎡"), 25}}, 1);  // its floor plan for members only
    HpKyojyu[0].PicMake = 1;
    make();
    const QString text = floorPlans();
    EXPECT_TRUE(text.contains(u"              <td class=\"yachin\">￥85,000</td>\r\n"));
    EXPECT_TRUE(text.contains(u"              <td class=\"yachin\">応相談</td>\r\n"));
    // The second figure is the area in tsubo: 40 × 0.3025 = 12.1. Without a room count and type,
    // as for property 2 below, the cell starts directly with the full-width space.
    EXPECT_TRUE(text.contains(u"<td class=\"odd\">2LDK<br>　40m<sup>2</sup> ( 12.1坪 )</td>"));
    EXPECT_TRUE(text.contains(u"<td class=\"odd\">　25m<sup>2</sup> ( "));
    // The name comes from ImageObject, so the test follows its naming scheme. The folder 1/ is not
    // the property number, since property 2 is expected under kaiin/1/.
    const QString plan1 = QStringLiteral("1/") + ImageObject().ImageName(1, 1);
    // The link title is the comment stored with the picture, 外観. The alt text joins station,
    // walking time and structure across a line break, with the blanks around " RC " trimmed.
    EXPECT_TRUE(text.contains(QStringLiteral("              <td class=\"odd-img\"><a href=\"") + plan1 + QStringLiteral("\" rel=\"lightbox\" title=\"外観\" "
                              "target=\"_blank\"><img src=\"") + plan1 + QStringLiteral("\" height=\"75\" width=\"150\" border=\"0\" "
                              "alt=\"渋谷　徒歩5分　\r\n構造：RC\" /></a></td>\r\n")));
    // A member-only floor plan on public pages: the member picture, linked into the member area.
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"kaiin/1/") + ImageObject().ImageName(2, 1)
                              + QStringLiteral("\" rel=\"lightbox\" title=\"外観\" target=\"_blank\"><img src=\"option/member.gif\" height=\"0\" width=\"0\"")));
    EXPECT_TRUE(text.contains(u"<td class=\"odd\"><a href=\"syousai/0/1ssi.html\" target=\"_blank\" title=\"物件番号:1の詳細ページへ\">"
                              "<img src=\"option/descript.gif\"></a></td>"));
    EXPECT_TRUE(text.contains(u"<a href=\"syousai/0/2ssi.html\""));
    // Property 2 has neither walking time nor structure, so its alt text ends after the station
    // and a full-width space.
    EXPECT_TRUE(text.contains(u"alt=\"渋谷　\" /></a></td>"));
    ConfigSetting.ChangingChinryo.clear();
    make();
    EXPECT_TRUE(floorPlans().contains(u"<td class=\"yachin\">&nbsp;</td>\r\n              <td class=\"yachin\">&nbsp;</td>"));
}

// A page is still written when there is nothing to show: it is closed properly but has no table.
// LastPage tells the two situations apart, 0 for a list without rows and -1 for rows of which none
// has a picture to show.
TEST_F(PicLayoutTest, EmptyListGetsOnePageWithoutTable) {
    make();
    const QString text = floorPlans();
    EXPECT_TRUE(text.endsWith(u"</html>\r\n\r\n"));
    EXPECT_FALSE(text.contains(u"image-table"));
    EXPECT_FALSE(text.contains(u"</tbody>"));
    EXPECT_EQ(Html::Run().LastPage, 0);
    // Listed properties without a shown picture: the count 0 makes the last page -1.
    addPublished(1);
    make();
    EXPECT_EQ(Html::Run().LastPage, -1);
    EXPECT_FALSE(floorPlans().contains(u"image-table"));
}

} // namespace
