// The in-page link table of a station index page and the published lines and stations.
#include <QDir>

#include "ClassicFixture.h"
#include "web/PageWriter.h"

namespace {

using namespace WebTest;

// Renders the in-page link table with Html::HeadMake and compares the HTML it leaves on disk. A
// test first describes the lines twice, in ConfigSetting.Ensen and in 駅名マスタ, then write() builds
// the page from both and reads it back as text. Html::Run() carries the kind and the link switches
// into the call, so a test sets them before write().
class LinkTableTest : public ClassicFixture {
protected:
    void SetUp() override {
        ClassicFixture::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Html")));
        // These two names form the heading 沿線・駅リンク; FeaturedAndSearchRows clears them and expects
        // only ・リンク.
        ConfigSetting.TrainNm = QStringLiteral("沿線");
        ConfigSetting.StationNm = QStringLiteral("駅");
        Html::Run().RunKind = 0;
    }
    // Lines 10, 20, ... with one station each; the first shown ones marked for the kind's column.
    void lines(int count, int shown, const char* column = "HP表示") {
        // The settings list and the table are emptied together, so a test can call this once per
        // case without lines from the case before.
        ConfigSetting.Ensen.clear();
        db.execute(QStringLiteral("DELETE FROM 駅名マスタ"));
        for (int i = 0; i < count; ++i) {
            const int no = (i + 1) * 10;
            ConfigSetting.Ensen << EnsenItem{{EkiItem{QStringLiteral("駅")}}, QStringLiteral("線<%1>").arg(no), QString(), no};
            const QString marked = QString::fromUtf8(column);
            db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, HP表示, HP表示J, HP表示P) VALUES (?, 1, '駅', ?, ?, ?)"),
                       {no, i < shown && marked == u"HP表示", i < shown && marked == u"HP表示J", i < shown && marked == u"HP表示P"});
        }
    }
    // The page is closed before it is read, so the comparison sees the finished file. The result
    // is an empty string when HeadMake wrote nothing.
    QString write(bool allLines = false) {
        PageWriter page(AppFolder() + QStringLiteral("Html\\idx.html"));
        Html::HeadMake(page, allLines);
        page.close();
        return pageText(QStringLiteral("Html/idx.html"));
    }
    // Adds both halves a featured row depends on, the category and a published property with a
    // 特選コード. It deletes nothing, so a caller that loops has to clear both tables first.
    void featuredProperty(bool categoryShown) {
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (特選No, 切替フラグ, 表示順番, HP表示) VALUES (1, 0, 0, ?)"), {categoryShown});
        addPublished(1, 0, 0, {{QStringLiteral("特選コード"), QStringLiteral("1000")}});
    }
};

TEST_F(LinkTableTest, LineCellsFourToARow) {
    const QString tr = QStringLiteral("            <tr>\r\n");
    const QString end = QStringLiteral("            </tr>\r\n");
    // The first arg fills %1 with the optional colspan, the second fills all three %2 with the
    // line number, so cell(10) links to #Train10.
    auto cell = [](int no, const QString& span = QString()) {
        return QStringLiteral("              <td class=\"head\"%1><a href=\"#Train%2\" title=\"線&lt;%2&gt;\">線&lt;%2&gt;</a></td>\r\n")
            .arg(span)
            .arg(no);
    };
    const QString filler = QStringLiteral("              <td>&nbsp;</td>\r\n");
    // A single row with fewer than four cells is closed by widening its last one: three lines give
    // 4 - 3 + 1 = 2 columns to the third. A second row is padded with filler cells instead, two of
    // them for six lines.
    const struct {
        int shown;
        QString rows;
    } cases[] = {
        {1, tr + cell(10, QStringLiteral(" colspan=\"4\"")) + end},
        {3, tr + cell(10) + cell(20) + cell(30, QStringLiteral(" colspan=\"2\"")) + end},
        {4, tr + cell(10) + cell(20) + cell(30) + cell(40) + end},
        {6, tr + cell(10) + cell(20) + cell(30) + cell(40) + end + tr + cell(50) + cell(60) + filler + filler + end},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Seven lines always exist, so the unpublished ones must be dropped before cells are
        // counted into rows.
        lines(7, c.shown);
        const QString text = write();
        EXPECT_EQ(text, QStringLiteral("      <div class=\"area-block\">\r\n        <h2>沿線・駅リンク</h2>\r\n"
                                       "        <table cellpadding=\"5\" cellspacing=\"0\" class=\"area-navi-table\" summary=\"ページ内リンク\">\r\n"
                                       "          <tbody>\r\n")
                            + c.rows
                            + QStringLiteral("          </tbody>\r\n        </table>\r\n      </div>\r\n"
                                             "      <div class=\"area-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>\r\n"));
    }
}

TEST_F(LinkTableTest, NothingToLinkWritesNothing) {
    lines(3, 0);
    EXPECT_EQ(write(), QString());
    Html::Run().ShowSearchGroupLink = true;  // without the featured row: no row either
    EXPECT_EQ(write(), QString());
    // With allLines set, the publication flags no longer matter and all three hidden lines get a
    // cell.
    EXPECT_EQ(occurrences(write(true), QStringLiteral("<td class=\"head\"")), 3);  // every line with stations
}

TEST_F(LinkTableTest, LinesPublishedPerKind) {
    lines(2, 2, "HP表示J");
    const struct {
        std::int16_t kind;
        // Only HP表示J is set, so kind 1 alone finds its lines published; kind 5 finds nothing
        // either.
        bool published;
    } cases[] = {{0, false}, {1, true}, {2, false}, {5, false}};
    for (const auto& c : cases) {
        Html::Run().RunKind = c.kind;
        EXPECT_EQ(Html::Func_TrainHpUpChk(10), c.published) << c.kind;
        EXPECT_EQ(Html::Func_StationHpUpChk(10, 1), c.published) << c.kind;
        // Station 2 is in no row, so the answer is false even for kind 1, whose station 1 is
        // published.
        EXPECT_FALSE(Html::Func_StationHpUpChk(10, 2)) << c.kind;
    }
}

TEST_F(LinkTableTest, FeaturedAndSearchRows) {
    ConfigSetting.TrainNm.clear();
    ConfigSetting.StationNm.clear();
    // The one line is unpublished, so whatever the table holds below comes from the featured and
    // search links.
    lines(1, 0);
    const QString toku = QStringLiteral("              <td colspan=\"4\" class=\"toku\"><a href=\"#Toku\" title=\"各種物件\">各種物件</a></td>\r\n");
    const QString search = QStringLiteral("<a href=\"#Search\" title=\"検索条件物件\">");
    const QString group = QStringLiteral("<a href=\"#searchgr\"");
    // The featured row needs a property and a shown category. The search link stands on its own,
    // while the group link needs the featured row and gives way when the search link is on too.
    const struct {
        const char* what;
        bool property, categoryShown, search, group;
        bool tokuRow, searchRow, groupRow;
    } cases[] = {
        {"featured", true, true, false, false, true, false, false},
        {"category hidden", true, false, false, false, false, false, false},
        {"no property", false, true, false, false, false, false, false},
        {"search and group", true, true, true, true, true, true, false},
        {"group after featured", true, true, false, true, true, false, true},
        {"search alone", false, false, true, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db.execute(QStringLiteral("DELETE FROM 特選マスタ"));
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        // Without a property the category row is still stored, so "no property" differs from
        // "featured" in that one point.
        if (c.property)
            featuredProperty(c.categoryShown);
        else
            db.execute(QStringLiteral("INSERT INTO 特選マスタ (特選No, 切替フラグ, 表示順番, HP表示) VALUES (1, 0, 0, ?)"), {c.categoryShown});
        Html::Run().ShowSearchLink = c.search;
        Html::Run().ShowSearchGroupLink = c.group;
        const QString text = write();
        EXPECT_EQ(text.contains(toku), c.tokuRow);
        EXPECT_EQ(text.contains(search), c.searchRow);
        EXPECT_EQ(text.contains(group), c.groupRow);
        // Cases with no row at all write nothing, so the heading is checked only where there is
        // text.
        if (!text.isEmpty()) {
            EXPECT_TRUE(text.startsWith(u"      <div class=\"area-block\">\r\n        <h2>・リンク</h2>\r\n"
                                        "        <table cellpadding=\"5\" cellspacing=\"0\" class=\"area-navi-table\">\r\n"));
        }
    }
}

} // namespace
