// The mobile page frame: the top page against its golden file, the order texts, the
// list pagers and the company block with extra tags.
#include <QFile>

#include "BuildFolders.h"
#include "MobileFixture.h"
#include "web/PageWriter.h"

namespace {

using namespace WebTest;

class MobileFrameTest : public MobileFixture {
protected:
    // The head and end of page index i of a list of total rows, as one text.
    QString listPage(std::int32_t total, std::int32_t index, bool lastRows = true) {
        // Held by a unique_ptr because the foot may finish this page and put the next page's
        // writer in its place.
        auto out = std::make_unique<PageWriter>(pagePath(QStringLiteral("news.html")));
        phHtml::WriteListHead(*out, QStringLiteral("新着単身物件情報"), total, index, QStringLiteral("news.html"), true);
        // The foot takes the index by reference and may advance it, so it gets a copy.
        std::int32_t i = index;
        phHtml::WriteListFoot(lastRows, out, phHtml::PageCut(), i, total, QStringLiteral("新着単身物件情報"),
                              QStringLiteral("news.html"), true, QStringLiteral("false"), QStringLiteral("a"), QStringLiteral("b"));
        QString text = page(QStringLiteral("news.html"));
        // If the foot began another page, its writer is still open here. Discarding it drops that
        // page, so a later pageExists check sees only what the foot itself committed.
        if (out && out->isOpen())
            out->discard();
        return text;
    }
};

TEST_F(MobileFrameTest, TopPageEqualsTheGoldenFile) {
    // These values carry a comma, raw markup, angle brackets, a suffix after the phone number and
    // an ampersand, so the golden file pins down how each one is written.
    HpGeneralSetting.KeyWord = QStringLiteral("賃貸,渋谷");
    HpGeneralSetting.Title = QStringLiteral("渋谷の賃貸");
    HpGeneralSetting.PhTopComents1 = QStringLiteral("<b>春の特集</b>");
    HpGeneralSetting.PhTopComents2.clear();
    ConfigSetting.Address = QStringLiteral("東京都渋谷区1-1 <本店>");
    ConfigSetting.Tel = QStringLiteral("03-1234-5678 (代)");
    ConfigSetting.URL = QStringLiteral("http://example.jp/?a=1&b=2");
    phHtml::MakeTopPage();
    const QByteArray bytes = pageBytes(QStringLiteral("ph_Top.html"));
    const QString golden = QStringLiteral(Q5TAV_TESTS_DIR "/web/golden/mobile_top.html");
    // With this variable set, the golden file is replaced by the current output before the
    // comparison, which then passes by itself. Look through the changed file before keeping it.
    if (qEnvironmentVariableIsSet("Q5TAV_WRITE_GOLDEN")) {
        QFile out(golden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QFile file(golden);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares raw bytes, so a change of encoding or line ending fails here even when the text
    // looks the same.
    EXPECT_EQ(bytes, file.readAll());
    EXPECT_TRUE(bytes.startsWith("<html>\r\n<head>\r\n"));
    EXPECT_FALSE(bytes.contains("charset"));
    EXPECT_FALSE(bytes.contains("DOCTYPE"));
}

// Rent and property number close every order text as tie breakers, and rent is not repeated when
// it was chosen itself. An entry that is no known column is dropped whole, which keeps the DELETE
// text out of the query. The direction "up" reads as ASC, and lower-case "asc" comes out in
// capitals.
TEST_F(MobileFrameTest, OrderTextsTakeOnlyKnownColumnsAndOneDirection) {
    struct Case {
        const char* items;
        const char* order;
        const char* expected;
    } cases[] = {
        {"", "ASC", "[賃料] ASC,[物件番号] ASC"},
        {"登録日", "DESC", "[登録日] DESC,[賃料] DESC,[物件番号] DESC"},
        {"賃料", "DESC", "[賃料] DESC,[物件番号] DESC"},
        {"面積㎡,1;DELETE FROM T_取扱物件", "up", "[面積㎡] ASC,[賃料] ASC,[物件番号] ASC"},
        {"諸費用額1", "asc", "[諸費用額1] ASC,[賃料] ASC,[物件番号] ASC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(phHtml::MakeOrderText(QString::fromUtf8(c.items), QString::fromUtf8(c.order)), QString::fromUtf8(c.expected))
            << c.items;
    // The result starts with a comma so that it can follow other columns. The name with a bracket,
    // the rent and the second 面積㎡ drop out.
    EXPECT_EQ(phHtml::SortColumns(QStringLiteral("面積㎡,x]y,賃料,向き,面積㎡")), QStringLiteral(",[面積㎡],[向き]"));
}

TEST_F(MobileFrameTest, PagerLinksFollowThePagePosition) {
    // With five rows a page, 12 rows make three pages and 125 rows make 25. An empty list still
    // counts as one page.
    HpGeneralSetting.PhPageCut = 5;
    struct Case {
        const char* name;
        std::int32_t total;
        std::int32_t index;
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"first of three", 12, 0, {anchor("news_1.html", "次のページへ"), line("ページ 1/3")}, {QStringLiteral("前のページへ")}},
        {"middle of three", 12, 1,
         {anchor("news_2.html", "次のページへ"), anchor("news.html", "前のページへ"), line("ページ 2/3")}, {}},
        {"empty list", 0, 0, {line("ページ 1/1")}, {QStringLiteral("次のページへ")}},
        {"page 1 of 25", 125, 0, {anchor("news_10.html", "10ページ進む")}, {QStringLiteral("10ページ戻る")}},
        {"page 11 of 25", 125, 10, {anchor("news.html", "10ページ戻る"), anchor("news_20.html", "10ページ進む")}, {}},
        {"page 16 of 25", 125, 15, {anchor("news_5.html", "10ページ戻る")}, {QStringLiteral("10ページ進む")}},
    };
    // The index counts from 0, and index 0 has the plain file name. At index 10, ten back is index
    // 0, so the link is news.html, and ten forward is news_20.html. At index 15, ten forward would
    // be 25, past the last index 24, so that link is left out.
    for (const Case& c : cases) {
        auto out = std::make_unique<PageWriter>(pagePath(QStringLiteral("head.html")));
        phHtml::WriteListHead(*out, QStringLiteral("一覧"), c.total, c.index, QStringLiteral("news.html"), true);
        // The page reaches the disk on close, so this must come before the read.
        out->close();
        const QString text = page(QStringLiteral("head.html"));
        for (const QString& p : c.present)
            EXPECT_TRUE(text.contains(p)) << c.name << ": " << p.toStdString();
        for (const QString& a : c.absent)
            EXPECT_FALSE(text.contains(a)) << c.name << ": " << a.toStdString();
    }
}

TEST_F(MobileFrameTest, FullPageEndCommitsAndBeginsTheNextPage) {
    HpGeneralSetting.PhPageCut = 5;
    auto out = std::make_unique<PageWriter>(pagePath(QStringLiteral("news.html")));
    phHtml::WriteListHead(*out, QStringLiteral("一覧"), 125, 0, QStringLiteral("news.html"), true);
    std::int32_t index = 0;
    // Five rows equal the page cut, so the foot ends this page, commits it, raises index and opens
    // the next one in out.
    phHtml::WriteListFoot(true, out, 5, index, 125, QStringLiteral("一覧"), QStringLiteral("news.html"), true,
                          QStringLiteral("6月20日"), QStringLiteral("今日"), QStringLiteral("今週"));
    EXPECT_EQ(index, 1);
    const QString first = page(QStringLiteral("news.html"));
    EXPECT_TRUE(first.contains(anchor("news_1.html", "次のページへ")));
    EXPECT_TRUE(first.contains(anchor("news_10.html", "10ページ進む")));
    EXPECT_TRUE(first.contains(QStringLiteral("<blink>ＮＥＷ</blink></font>･･･今日</div>")));
    EXPECT_TRUE(first.contains(QStringLiteral("次回更新予定日：6月20日")));
    // The update date uses the short Japanese era form; year 8 of Reiwa is 2026.
    EXPECT_TRUE(first.contains(QStringLiteral("R8年6月14日")));
    EXPECT_TRUE(first.endsWith(QStringLiteral("</body>\r\n</html>\r\n")));
    // out still holds a writer, but now the one for the second page, with its head begun by the
    // foot.
    ASSERT_TRUE(out && out->isOpen());
    EXPECT_EQ(out->path(), pagePath(QStringLiteral("news_1.html")));
    // The page in hand is not on disk until its writer commits it.
    EXPECT_FALSE(pageExists(QStringLiteral("news_1.html")));
}

TEST_F(MobileFrameTest, ExactlyFullLastPageEndsTheList) {
    HpGeneralSetting.PhPageCut = 5;
    // Ten rows at five a page fill exactly two pages, so index 1 is the last. The false argument
    // says that no rows follow, and no empty third page may appear.
    const QString text = listPage(10, 1, false);
    EXPECT_FALSE(text.contains(QStringLiteral("次のページへ")));
    EXPECT_TRUE(text.contains(anchor("news.html", "前のページへ")));
    EXPECT_FALSE(pageExists(QStringLiteral("news_2.html")));
}

TEST_F(MobileFrameTest, PageCutBelowOneReadsAsOne) {
    // A cut of zero or less would leave no valid page size to divide by. Both values count as one
    // row a page, so three rows make three pages.
    for (const std::int16_t cut : {0, -3}) {
        HpGeneralSetting.PhPageCut = cut;
        EXPECT_EQ(phHtml::PageCut(), 1);
        EXPECT_EQ(phHtml::ListPageCount(3), 3);
    }
}

TEST_F(MobileFrameTest, CompanyBlockCarriesTheExtraTagsWithKeysFilled) {
    HpGeneralSetting.MobileAddTag = 1;
    // The quote and markup try to break out of the telephone link. Only the leading 03- reaches
    // the tel: address, as checked below.
    ConfigSetting.Tel = QStringLiteral("03-\"><script>x</script>");
    const QString insert = QStringLiteral(
        "INSERT INTO HP追加タグマスタ (番号,画面タイプ,会員タイプ,物件タイプ,配置位置,モード,追加テキスト) VALUES (?,0,-1,-1,1,?,?)");
    // The two rows differ in number, mode and text. Mode 0 is left out of the mobile tags and mode
    // 1 is taken.
    db.execute(insert, {1, 0, QStringLiteral("PC only")});
    db.execute(insert, {2, 1, QStringLiteral("<b>一行目</b>\r\n二行目")});
    const QString tags = phHtml::GetAddTag(nullptr, 0, 1, 0);
    // The stored text passes through as raw HTML, with a line end added after it.
    EXPECT_EQ(tags, QStringLiteral("<b>一行目</b>\r\n二行目\r\n"));
    const QString block = phHtml::GetCompanyBlock(tags);
    EXPECT_TRUE(block.contains(QStringLiteral("    <br>\r\n<b>一行目</b>\r\n二行目\r\n\r\n    <br>\r\n")));
    EXPECT_TRUE(block.contains(QStringLiteral("<a href=tel:03->電話問い合わせ</a>")));
    EXPECT_FALSE(block.contains(QStringLiteral("<script>")));
    // The rows are still in the table, so the empty result comes from the switch alone.
    HpGeneralSetting.MobileAddTag = 0;
    EXPECT_EQ(phHtml::GetAddTag(nullptr, 0, 1, 0), QString());
}

} // namespace
