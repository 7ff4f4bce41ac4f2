// The saved-search pages, their link table and the group block; the stored condition.
#include "AreaFixture.h"
#include "web/area/StoredCondition.h"

namespace {

using namespace WebTest;

// The text after WHERE, less an outer ORDER BY, is wrapped in parentheses so that an OR inside
// cannot loosen conditions joined to it with AND. Brackets and quotes shield their content: the )
// in [a)b] and a quoted ;-- pass, but outside they are refused.
TEST(StoredConditionTest, ConditionInParenthesesOrRefused) {
    // 1=1) OR (1=1 has matching counts of parentheses, yet it is refused: wrapped, it would read
    // (1=1) OR (1=1) and break out of the pair. The depth must not fall below zero on the way,
    // besides ending at zero.
    const struct {
        const char* stored;
        bool usable;
        // Empty for a refused statement and also for a usable one without a condition of its own,
        // so a caller must look at Usable first.
        const char* condition;
        bool live;
    } cases[] = {
        {"SELECT * FROM T_取扱物件 WHERE 賃料>=50000", true, "(賃料>=50000)", true},
        {"SELECT * FROM t_取扱物件 WHERE 賃料>0 OR 1=1", true, "(賃料>0 OR 1=1)", true},
        {"SELECT * FROM T_不要物件 WHERE (賃料>0) ORDER BY 賃料 DESC", true, "((賃料>0))", false},
        {"SELECT * FROM T_取扱物件 WHERE 物件名='a ORDER BY b' order  by 賃料", true, "(物件名='a ORDER BY b')", true},
        {"SELECT * FROM T_取扱物件 WHERE 物件番号 IN (SELECT 物件番号 FROM T_取扱物件 ORDER BY 賃料)", true,
         "(物件番号 IN (SELECT 物件番号 FROM T_取扱物件 ORDER BY 賃料))", true},
        {"SELECT * FROM T_取扱物件 WHERE [a)b]=1 AND 物件名=\"x;--\"", true, "([a)b]=1 AND 物件名=\"x;--\")", true},
        {"SELECT * FROM T_取扱物件", true, "", true},
        {"SELECT * FROM T_取扱物件 where 賃料>0", true, "", true},  // only an upper-case WHERE counts
        {"SELECT * FROM T_取扱物件 WHERE ", true, "", true},
        {"SELECT * FROM T_取扱物件 WHERE 1=1) OR (1=1", false, "", true},
        {"SELECT * FROM T_取扱物件 WHERE (賃料>0", false, "", true},
        {"SELECT * FROM T_取扱物件 WHERE 賃料>0; DELETE FROM T_取扱物件", false, "", true},
        {"SELECT * FROM T_取扱物件 WHERE 賃料>0 --", false, "", true},
        {"SELECT * FROM T_取扱物件 WHERE 賃料>0 /* x */", false, "", true},
        {"SELECT * FROM T_取扱物件 WHERE 物件名='x", false, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const Html::StoredCondition got = Html::ReadStoredCondition(QString::fromUtf8(c.stored));
        EXPECT_EQ(got.Usable, c.usable);
        EXPECT_EQ(got.Condition, QString::fromUtf8(c.condition));
        EXPECT_EQ(got.LiveTable, c.live);
        EXPECT_EQ(got.Reason.isEmpty(), c.usable);
    }
}

// Each bit asks for one class: 1 for 物件分類=0, 2 for 物件分類=1, 4 for 物件分類=2, joined with OR from the
// highest bit down. So 3 gives 物件分類=1 OR 物件分類=0. No bit at all does not mean no condition: it
// shuts out all three classes.
TEST(StoredConditionTest, ClassConditionOfTheClassBits) {
    const struct {
        int classes;
        const char* condition;
    } cases[] = {
        {0, "物件分類<>0 AND 物件分類<>1 AND 物件分類<>2"}, {1, "物件分類=0"}, {2, "物件分類=1"}, {3, "物件分類=1 OR 物件分類=0"},
        {4, "物件分類=2"}, {7, "物件分類=2 OR 物件分類=1 OR 物件分類=0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Html::SearchClassCondition(c.classes), QString::fromUtf8(c.condition)) << c.classes;
}

// Each test stores saved searches with search() and builds the index block with block(), which
// also writes the pages. Properties 1 to 5 are in the live table T_取扱物件, 6 in the archived T_不要物件.
// A public page can list 1, 2 and 6; the others each fail one condition of publication.
class SavedSearchPagesTest : public AreaFixture {
protected:
    void SetUp() override {
        AreaFixture::SetUp();
        HpGeneralSetting.SearchList = 1;
        property(1, 1, 0, {{QStringLiteral("賃料"), 60000}});
        property(2, 1, 0, {{QStringLiteral("賃料"), 40000}});
        property(3, 1, 0, {{QStringLiteral("賃料"), 90000}, {QStringLiteral("公開オプション"), 2}});  // members only
        // Properties 3, 4 and 5 meet every rent condition used below, so their absence from a page
        // is due to the publication rules alone.
        property(4, 1, 0, {{QStringLiteral("賃料"), 90000}, {QStringLiteral("HP公開"), false}});
        property(5, 1, 0, {{QStringLiteral("賃料"), 90000}, {QStringLiteral("物件分類"), 3}});
        addHeld(6, {{QStringLiteral("種別"), 0}, {QStringLiteral("HP公開"), true}, {QStringLiteral("公開オプション"), 0}, {QStringLiteral("賃料"), 70000}});
    }
    // Stores a search that is published and shown; a test that wants it hidden must update the
    // row. classes holds the bits SearchClassCondition reads, group 0 keeps the search out of the
    // group block, and order 0 takes the number as sort position.
    void search(int no, const QString& sql, const QString& file, int classes, int group = 0,
                const QString& name = QStringLiteral("駅近物件"), int order = 0) {
        db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL, 物件種別, 並び順, 表示名, ファイル名, ページ公開, HP表示, "
                                  "物件種目コード, グループ番号, 分類) VALUES (?, True, ?, 0, ?, ?, ?, True, True, '10', ?, ?)"),
                   {no, sql, order == 0 ? no : order, name, file, group, classes});
    }
    // Html::Run() keeps its values between calls, so each value that tells a member run from a
    // public one is set again. SearchScriptRun and CgiListUrl are left alone; a test sets them
    // before the call.
    QString block(bool member = false) {
        Html::Run().RunKind = 0;
        Html::Run().MemberRun = member;
        Html::Run().RunAudience = member ? 1 : 0;
        Html::Run().MemberListPrefix = member ? QStringLiteral("../") : QString();
        // Gives the order of the expected lists: 2 at 40000, 1 at 60000, 6 at 70000. The property
        // number breaks ties.
        Html::Run().SrchSortSql[0] = QStringLiteral("[賃料] ASC,[物件番号] ASC");
        return Html::MakeSCsAll(0);
    }
    int count(const QString& table) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Count(*) FROM ") + table, ldb::RecordsetKind::Snapshot);
        return int(rs[0].toLong());
    }
};

// A stored condition can narrow a page but not widen it. Without its parentheses, OR 1=1 would
// also bring in properties 3, 4 and 5.
TEST_F(SavedSearchPagesTest, StoredConditionsListOnlyPublishedProperties) {
    const struct {
        const char* sql;
        int classes;
        QStringList listed;
    } cases[] = {
        {"SELECT * FROM T_取扱物件 WHERE 賃料>=50000", 1, {"1"}},
        {"SELECT * FROM T_取扱物件 WHERE 賃料>0 OR 1=1", 1, {"2", "1"}},       // the OR stays inside its parentheses
        {"SELECT * FROM T_取扱物件 WHERE 賃料>=50000 ORDER BY 賃料 DESC", 1, {"1"}},
        {"SELECT * FROM T_取扱物件", 1, {"2", "1"}},                            // no own condition
        {"SELECT * FROM T_取扱物件 WHERE 賃料>=50000", 3, {"1", "6"}},         // the archive by UNION
        {"SELECT * FROM T_不要物件 WHERE 賃料>0", 1, {}},                       // archived base, class 通常 only
        {"SELECT * FROM T_不要物件 WHERE 賃料>0", 2, {"6"}},
        {"SELECT * FROM T_取扱物件 WHERE 賃料>0", 0, {}},                         // not even the held room 5
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        SCOPED_TRACE(c.classes);
        // The cases share number 1 and file name abc. The row and page of the case before must go,
        // or an old page would satisfy the exists check.
        db.execute(QStringLiteral("DELETE FROM 検索条件マスタ"));
        QFile::remove(folder.path(QStringLiteral("Html/area_abc.html")));
        search(1, QString::fromUtf8(c.sql), QStringLiteral("abc"), c.classes);
        const QString text = block();
        EXPECT_TRUE(exists(QStringLiteral("Html/area_abc.html")));
        EXPECT_EQ(listed(QStringLiteral("Html/area_abc.html")), c.listed);
        // The count in the link must equal the rows of the page, so two properties give (2件). For
        // an empty list the page is still written, but a link with (0件) must not appear.
        EXPECT_EQ(text.contains(QStringLiteral("<a href=\"area_abc.html\" target=\"_self\" title=\"駅近物件\">駅近物件</a> (%1件)</td>").arg(c.listed.size())),
                  !c.listed.isEmpty())
            << text.toStdString();
    }
    // The name already ends in 物件, so only 情報 is added; ペット可 would become ペット可物件情報.
    EXPECT_TRUE(pageText(QStringLiteral("Html/area_abc.html")).contains(QStringLiteral("駅近物件情報")));
}

// The search box of a saved-search page offers the values of both property tables that
// meet the page's conditions: its choices come from the page's query on the live table,
// which carries only the agent joins its condition needs, never the archived table, a
// UNION or an order.
TEST_F(SavedSearchPagesTest, TheSearchBoxChoicesComeFromThePagesLiveQueryOverBothTables) {
    // The search box data is written only with this path set and SearchCgi at 1. Its folder must
    // exist, since a failed write raises an error.
    HpGeneralSetting.AddOptionCurrent = AppFolder() + QStringLiteral("tool\\DaDivu.exe");
    QDir().mkpath(folder.path(QStringLiteral("tool/DaDivu/cdata")));
    HpKyojyu[0].SearchCgi = 1;
    db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名) VALUES (5, '東西不動産')"));
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 元付業者No=5 WHERE 物件番号=1"));
    // An archived property of the 通常 class: the live-only page does not list it.
    addProperty(QStringLiteral("T_不要物件"), 7,
                {{QStringLiteral("種別"), 0}, {QStringLiteral("HP公開"), true}, {QStringLiteral("公開オプション"), 0},
                 {QStringLiteral("物件分類"), 0}, {QStringLiteral("賃料"), 120000}, {QStringLiteral("元付業者No"), 5}});
    const QString where = QStringLiteral("WHERE 公開オプション=0 AND HP公開=True AND (種別 = 0)  AND 物件分類<>3 AND ");
    // Both agent queries are joined even if the condition names one of them; a condition on the
    // rent alone reads the plain table.
    const QString agents = QStringLiteral(" FROM (T_取扱物件 left outer join Q_元付業者 on Q_元付業者.元付業者番号 = T_取扱物件.元付業者No) "
                                          "left outer join Q_客付業者 on Q_客付業者.客付業者番号 = T_取扱物件.客付業者No ");
    const struct {
        const char* stored;
        int classes;
        QString from;
        const char* condition;
        int listed;
        // Lowest rent, highest rent and step, in units of 10000. Property 1 at 60000 and the
        // archived 7 at 120000 give 6 and 12. The third case asks for 物件分類=1, which property 6 at
        // 70000 alone meets, so both ends are 7.
        const char* price;
    } cases[] = {
        {"SELECT * FROM T_取扱物件 WHERE 賃料>=50000", 1, QStringLiteral(" FROM T_取扱物件 "), "(賃料>=50000) AND (物件分類=0)", 1,
         "<>6<>12<>0.05<>"},
        {"SELECT * FROM T_取扱物件 WHERE 元付業者名='東西不動産'", 1, agents, "(元付業者名='東西不動産') AND (物件分類=0)", 1,
         "<>6<>12<>0.05<>"},
        // A page over the archived table alone still reads the live table for its choices.
        {"SELECT * FROM T_不要物件 WHERE 賃料>0", 2, QStringLiteral(" FROM T_取扱物件 "), "(賃料>0) AND (物件分類=1)", 1,
         "<>7<>7<>0.05<>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        db.execute(QStringLiteral("DELETE FROM 検索条件マスタ"));
        search(1, QString::fromUtf8(c.stored), QStringLiteral("abc"), c.classes);
        // The page counts the properties of its own table only.
        const QString text = block();
        EXPECT_TRUE(text.contains(QStringLiteral("駅近物件</a> (%1件)</td>").arg(c.listed))) << text.toStdString();
        const QString live = Html::Run().LiveTableSql;
        EXPECT_TRUE(live.startsWith(QStringLiteral("SELECT 緯度経度マスタ.*,"))) << live.toStdString();
        // Comparing the end of the text also proves that nothing follows the class condition.
        EXPECT_TRUE(live.endsWith(c.from + where + QString::fromUtf8(c.condition))) << live.toStdString();
        for (const char* absent : {"UNION", "ORDER BY", "T_不要物件", "緯度経度マスタ on"})
            EXPECT_FALSE(live.contains(QLatin1String(absent))) << absent;
        // The rent line: "price=" + its field index, then the choices.
        const QString common = pageText(QStringLiteral("tool/DaDivu/cdata/area_abc_common.dat"));
        // The field index depends on the page's column heads, so any digits will do. The rest is
        // escaped because the dot in 0.05 would match any character.
        const QRegularExpression rent(QStringLiteral("\r\nprice=\\d+") + QRegularExpression::escape(QString::fromUtf8(c.price))
                                      + QStringLiteral("\r\n"));
        EXPECT_TRUE(common.contains(rent)) << common.toStdString();
    }
}

// Four searches are bad in four ways; the sound fifth comes last, which shows that a refusal does
// not stop the run.
TEST_F(SavedSearchPagesTest, ARefusedStatementSkipsItsPageWithAWarningAndChangesNothing) {
    search(1, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0; DELETE FROM T_取扱物件"), QStringLiteral("bad"), 1);
    search(2, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 1=1) OR (1=1"), QStringLiteral("escape"), 1);
    // This text is well formed, so reading it finds nothing to refuse; the missing column shows
    // only when the query runs.
    search(3, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 無い列>0"), QStringLiteral("unknown"), 1);
    search(4, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0"), QStringLiteral("../x"), 1);
    search(5, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0"), QStringLiteral("good"), 1, 0, QStringLiteral("ペット<可>"));
    // The list of skipped searches lives outside the fixture, so it is emptied before the run and
    // again for the tests that follow.
    Html::ClearSkippedSavedSearches();
    const QString text = block();
    for (const char* f : {"Html/area_bad.html", "Html/area_escape.html", "Html/area_unknown.html", "Html/x.html", "x.html"})
        EXPECT_FALSE(exists(QString::fromUtf8(f))) << f;
    // All five live properties remain, so the stored DELETE did not reach the database.
    EXPECT_EQ(count(QStringLiteral("T_取扱物件")), 5);
    EXPECT_EQ(occurrences(logText(), QStringLiteral("【WARN】MakeSCsAll")), 4);
    EXPECT_TRUE(text.contains(QStringLiteral("title=\"ペット&lt;可&gt;\">ペット&lt;可&gt;</a> (2件)</td>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<a name=\"Search\" id=\"Search\">検索条件物件</a></h3>")));
    EXPECT_TRUE(pageText(QStringLiteral("Html/area_good.html")).contains(QStringLiteral("ペット&lt;可&gt;物件情報")));
    // Each skipped saved search is kept for the run's closing note, by 番号 and 表示名.
    QStringList skipped;
    for (const Html::SkippedSavedSearch& s : Html::SkippedSavedSearches())
        skipped << s.Number + u' ' + s.Name;
    EXPECT_EQ(skipped, (QStringList{QStringLiteral("1 駅近物件"), QStringLiteral("2 駅近物件"), QStringLiteral("3 駅近物件"),
                                    QStringLiteral("4 駅近物件")}));
    EXPECT_TRUE(Html::SkippedSavedSearchesText().contains(QStringLiteral("・番号 3 駅近物件：検索条件を使えません（")));
    EXPECT_TRUE(Html::SkippedSavedSearchesText().contains(QStringLiteral("・番号 4 駅近物件：ファイル名がページ名に使えません")));
    Html::ClearSkippedSavedSearches();
}

// A line break at the end of a stored file name is dropped, so osusume plus CR LF gives
// area_osusume.html. An empty name would give area_.html, the same for every nameless search, so
// it gets neither page nor link.
TEST_F(SavedSearchPagesTest, LineBreaksLeaveThePageNameAndAnEmptyNameIsSkipped) {
    search(1, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0"), QStringLiteral("osusume\r\n"), 1);
    search(2, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0"), QString(), 1, 0, QStringLiteral("名無し"));
    const QString text = block();
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"area_osusume.html\" target=\"_self\" title=\"駅近物件\">")))
        << text.toStdString();
    EXPECT_TRUE(exists(QStringLiteral("Html/area_osusume.html")));
    EXPECT_FALSE(text.contains(QStringLiteral("名無し")));
    EXPECT_FALSE(exists(QStringLiteral("Html/area_.html")));
    Html::ClearSkippedSavedSearches();
}

TEST_F(SavedSearchPagesTest, LinkTableRowsTitlesAndSearchScriptLinks) {
    for (int no = 1; no <= 3; ++no)
        search(no, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0"), QStringLiteral("s%1").arg(no), 1, 0,
               no == 3 ? QStringLiteral("ペット可") : QStringLiteral("駅近物件"));
    db.execute(QStringLiteral("UPDATE 検索条件マスタ SET Title='<自前>' WHERE 番号=2"));
    const QString text = block();
    // The table has two cells to a row, so three searches need two rows, the second completed by a
    // filler cell with a full-width space.
    EXPECT_EQ(occurrences(text, QStringLiteral("          <tr>")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("ペット可</a> (2件)</td>\r\n            <td colspan=\"1\" class=\"tokueven\">　</td>          </tr>")))
        << text.toStdString();
    EXPECT_TRUE(pageText(QStringLiteral("Html/area_s2.html")).contains(QStringLiteral("&lt;自前&gt;")));
    EXPECT_TRUE(pageText(QStringLiteral("Html/area_s3.html")).contains(QStringLiteral("ペット可物件情報")));

    // Member settings are at index 1, public ones at 0. In a script run a link is CgiListUrl plus
    // the page name without .html, with each & written as &amp;.
    HpKyojyu[1].SearchCgi = 1;
    Html::Run().SearchScriptRun = true;
    Html::Run().CgiListUrl = QStringLiteral("https://example.jp/list.cgi?soft=1&member=1&i=");
    QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
    const QString member = block(true);
    EXPECT_TRUE(member.contains(QStringLiteral("<a href=\"https://example.jp/list.cgi?soft=1&amp;member=1&amp;i=area_s1\"")));
    EXPECT_TRUE(member.contains(QStringLiteral("検索条件物件（会員用）</a></h3>")));
}

// A link to a page file uses percent-encoded UTF-8 with %20 for a space, a script link the CP932
// bytes with +. 駅 is E9 A7 85 in one and 89 77 in the other, where 77 is escaped although it is an
// ASCII letter. The # must be %23 in both, or the address would end there.
TEST_F(SavedSearchPagesTest, CellAndGroupLinksCarryThePageNameInThePageAddressEncoding) {
    db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, 種別, HP表示, 表示順, 表示名, タイトル, 説明) "
                              "VALUES (1, 0, True, 1, '群', '', '')"));
    // Ungrouped, this search becomes a cell of the link table; the next one, in group 1, becomes
    // an entry of the group block.
    search(1, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0"), QStringLiteral("駅 近#1"), 1);
    search(2, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0"), QStringLiteral("群 1"), 1, 1);
    const struct {
        bool script;
        const char* cell;
        const char* entry;
    } cases[] = {
        {false, "area_%E9%A7%85%20%E8%BF%91%231.html", "area_%E7%BE%A4%201.html"},
        {true, "https://example.jp/list.cgi?soft=1&amp;member=0&amp;i=area_%89%77+%8B%DF%231",
         "https://example.jp/list.cgi?soft=1&amp;member=0&amp;i=area_%8C%51+1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        Html::Run().SearchScriptRun = c.script;
        Html::Run().CgiListUrl = c.script ? QStringLiteral("https://example.jp/list.cgi?soft=1&member=0&i=") : QString();
        const QString text = block();
        EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"%1\" target=\"_self\" title=\"駅近物件\">").arg(QString::fromUtf8(c.cell))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"%1\" style=\"text-decoration: none;\">").arg(QString::fromUtf8(c.entry))));
    }
}

// Group cells stand two to a row with the classes sgr1 and sgr2 in turn, so group 3 opens a second
// row as sgr1 and a blank sgr2 cell completes it.
TEST_F(SavedSearchPagesTest, GroupBlockCellsMenusAndPictures) {
    for (int g = 1; g <= 3; ++g)
        db.execute(QStringLiteral("INSERT INTO 検索条件グループマスタ (グループ番号, 種別, HP表示, 表示順, 表示名, タイトル, 説明) VALUES (?, 0, True, ?, ?, ?, ?)"),
                   {g, g, QStringLiteral("群<%1>").arg(g), g == 2 ? QString() : QStringLiteral("<b>題</b>"), QString()});
    search(1, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0"), QStringLiteral("g1a"), 1, 1, QStringLiteral("一<a>"));
    search(2, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0"), QStringLiteral("g1b"), 1, 1, QStringLiteral("一b"));
    search(3, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0"), QStringLiteral("g2a"), 1, 2, QStringLiteral("二a"));
    search(4, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0"), QStringLiteral("g3a"), 1, 3, QStringLiteral("三a"));
    // Pictures are found by group number under two kinds of name. Each of these groups has one
    // kind, so the tag of the other kind must be missing.
    touch(QStringLiteral("Html/option/srch/searchgr1.jpg"));
    touch(QStringLiteral("Html/option/srch/2.png"));
    // Written as it is, the quote would close the style attribute.
    HpKyojyu[0].LinkColor = QStringLiteral("ff0000\"x");
    HpKyojyu[0].LinkMode = 0;
    const QString text = block();
    EXPECT_FALSE(text.contains(QStringLiteral("name=\"Search\"")));  // every saved search is grouped
    EXPECT_TRUE(text.startsWith(QStringLiteral("      <div class=\"area-block\">        <h2><a name=\"searchgr\" id=\"searchgr\">検索条件物件</a></h2>")));
    EXPECT_TRUE(text.contains(QStringLiteral("              <tr>\r\n                <td class=\"sgr1\" id=\"gr_parent1\" style=\"white-space: normal;\" title=\"群&lt;1&gt;\">")));
    EXPECT_TRUE(text.contains(QStringLiteral("<td class=\"sgr2\" id=\"gr_parent2\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("<td class=\"sgr1\" id=\"gr_parent3\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("                <td class=\"sgr2\">\r\n                </td>\r\n              </tr>\r\n")));  // filler
    EXPECT_TRUE(text.contains(QStringLiteral("<img src=\"option/srch/searchgr1.jpg\" alt=\"&lt;b&gt;題&lt;/b&gt;\" width=\"72\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("searchgr2.jpg")));
    EXPECT_TRUE(text.contains(QStringLiteral("<img src=\"option/srch/2.png\" align=\"left\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("1.png")));
    EXPECT_TRUE(text.contains(QStringLiteral("color: #ff0000&quot;x;\">")));
    EXPECT_TRUE(text.contains(QStringLiteral("                      <u>") + QString(24, u' ') + QStringLiteral("&lt;b&gt;題&lt;/b&gt;\r\n")));
    EXPECT_TRUE(text.contains(QString(24, u' ') + QStringLiteral("&nbsp;\r\n")));  // group 2 without a title
    // Submenu numbers restart in each group: all three groups have a submenu0, and only group 1
    // has a second entry.
    EXPECT_EQ(occurrences(text, QStringLiteral("id=\"submenu0\"")), 3);
    EXPECT_EQ(occurrences(text, QStringLiteral("id=\"submenu1\"")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"area_g1a.html\" style=\"text-decoration: none;\">")));
    EXPECT_TRUE(text.contains(QString(22, u' ') + QStringLiteral("一&lt;a&gt;")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("       <div class=\"area-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>")));

    // A shown group without an entry of this call is left out.
    db.execute(QStringLiteral("UPDATE 検索条件マスタ SET ページ公開=False WHERE グループ番号=3"));
    EXPECT_FALSE(block().contains(QStringLiteral("gr_parent3")));
}

} // namespace
