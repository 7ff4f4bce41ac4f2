// The new-property and rent-changed blocks of an index page and their list pages.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ClassicFixture.h"
#include "core/config/HpGeneralSetting.h"
#include "core/log/cLogger2.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "web/PageWriter.h"
#include "support/ForcedFailure.h"
#include "web/station/HtmlStation.h"

namespace {

using namespace WebTest;

// Each test fills the database through the insert helpers, then calls block, which builds the
// index block and, as a side effect, the list pages it links to. Options and run state are
// globals, so a test changes them before it calls block.
class NewListsTest : public ClassicFixture {
protected:
    // The base fixture runs first because the temporary folder and the database used below come
    // from it.
    void SetUp() override {
        ClassicFixture::SetUp();
        // The member area's list pages are written to this subfolder, so it has to exist before a
        // member run.
        QDir().mkpath(folder.path(QStringLiteral("Html/kaiin")));
        HpGeneralSetting.Visible = {true, true, true, true, true};
        // A window of one day: a property registered on 26/06/14 counts as new, while one
        // registered on 26/06/13 does not.
        HpGeneralSetting.NewUpDate = 1;
        HpGeneralSetting.PayChangeListing = 6;
        HpGeneralSetting.NewUpFlgToku = 1;
        HpGeneralSetting.PayChangeFlgToku = 1;
        // The block's icon pic_new is the first mark's picture: the second mark's
        // extension would name a file the site does not hold.
        HpKyojyu[0].NewMark1.Ext = HpKyojyu[1].NewMark1.Ext = QStringLiteral(".gif");
        HpKyojyu[0].NewMark2.Ext = HpKyojyu[1].NewMark2.Ext = QStringLiteral(".png");
        // Tests start in the public area; the member test switches over after this.
        area(false);
        // The entries are bare column lists without the ORDER BY words. Fixing them gives the
        // lists a known order, by rent and then by property number.
        for (auto& s : Html::Run().SyuSortSql)
            s = QStringLiteral("[賃料] ASC,[物件番号] ASC");
    }
    // Sets the four values that together describe the area of a run, so that they cannot disagree.
    // Member pages lie one folder deeper, hence the "../" prefix, which shows up in the icon path
    // of the member test.
    void area(bool member) {
        Html::RunState& r = Html::Run();
        r.RunKind = 0;
        r.MemberRun = member;
        r.RunAudience = member ? 1 : 0;
        r.MemberListPrefix = member ? QStringLiteral("../") : QString();
    }
    // A published property registered today (code "10" the first 種目, "01" the second).
    void property(qint64 number, const QString& code, const QString& featured = QStringLiteral("0000"), int option = 0) {
        // The featured code holds one digit per category: "1000" puts the property into category 0
        // alone, "1111" into categories 0 to 3. The option goes to addPublished unchanged; the
        // member test passes 2.
        addPublished(number, 0, option,
                     {{QStringLiteral("種目コード"), code}, {QStringLiteral("登録日"), QStringLiteral("26/06/14")},
                      {QStringLiteral("特選コード"), featured}});
    }
    // The amounts are fixed and only the day varies, because the tests are about the date window.
    // HP掲載 has to be True, since the rent-change query filters on it.
    void priceChange(qint64 number, const QString& day) {
        db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 日付, 金額変更前, 金額, HP掲載) VALUES (?, ?, 90000, 85000, True)"),
                   {number, day});
    }
    // In these tests the category number equals its display order and its digit position in the
    // featured code. With shown set to false the category is stored but not displayed.
    void category(int no, int order, const QString& name, const QString& file, bool shown = true) {
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (特選No, 切替フラグ, 表示順番, 特選名称, ファイル名, HP表示) VALUES (?, 0, ?, ?, ?, ?)"),
                   {no, order, name, file, shown});
    }
    // Mode 0 builds the new-property block and mode 1 the rent-change block. The returned text is
    // the block alone, because nothing else is written to idx.html; the list pages have to be
    // looked up on disk.
    QString block(std::int32_t mode) {
        const QString path = AppFolder() + QStringLiteral("Html\\idx.html");
        PageWriter page(path);
        Html::MakeSelectBukkenList(page, mode, false);
        // The page is closed before it is read back, so that the text compared is the finished
        // file.
        page.close();
        return pageText(QStringLiteral("Html/idx.html"));
    }
    bool exists(const QString& relativePath) { return QFileInfo::exists(folder.path(relativePath)); }
};

// Property 1 gives the single cell and, through its featured digit, the pet cell; property 2 gives
// the family cell. Three cells in rows of two leave one place open, which is filled with &nbsp;.
// The cell class follows the column and not the content, so the pet cell is "single" and the
// filler "family".
TEST_F(NewListsTest, NewBlockCellsRowsAndFiller) {
    property(1, QStringLiteral("10"), QStringLiteral("1000"));
    property(2, QStringLiteral("01"));
    category(0, 0, QStringLiteral("ペット可物件"), QStringLiteral("pet"));
    const QString text = block(0);
    const QString img = QStringLiteral("<img src=\"option/k_pic_new.gif\" alt=\"新着物件\" />");
    // The whole text is compared, including indentation and CRLF line ends, so any change in the
    // block's layout shows up here.
    EXPECT_EQ(text, QStringLiteral("      <div class=\"area-block\">\r\n"
                                   "      <h2><a name=\"New\" id=\"New\">新着物件</a></h2>\r\n"
                                   "        <table cellpadding=\"5\" cellspacing=\"0\" class=\"area-navi-table\" summary=\"新着一覧\">\r\n"
                                   "          <tbody>\r\n"
                                   "            <tr>\r\n"
                                   "              <td class=\"single\">")
                        + img + QStringLiteral("<a href=\"news.html\" title=\"新着 単身物件情報\" target=\"_self\">単身</a> (1件)</td>\r\n"
                                               "              <td class=\"family\">")
                        + img + QStringLiteral("<a href=\"newf.html\" title=\"新着 ファミリー物件情報\" target=\"_self\">ファミリー</a> (1件)</td>\r\n"
                                               "            </tr>\r\n"
                                               "            <tr>\r\n"
                                               "              <td class=\"single\">")
                        + img + QStringLiteral("<a href=\"pet-new.html\" title=\"新着 ペット可物件情報\" target=\"_self\">ペット可物件</a> (1件)</td>\r\n"
                                               "              <td class=\"family\">&nbsp;</td>\r\n"
                                               "            </tr>\r\n"
                                               "          </tbody>\r\n        </table>\r\n      </div>\r\n"
                                               "      <div class=\"area-block-footer\"><a href=\"#IchiTop\">▲ページトップ</a></div>\r\n"));
    // The list pages come from the same call that wrote the block, so its links have targets.
    for (const char* page : {"Html/news.html", "Html/newf.html", "Html/pet-new.html"})
        EXPECT_TRUE(exists(QString::fromUtf8(page))) << page;
    EXPECT_TRUE(pageText(QStringLiteral("Html/pet-new.html")).contains(QStringLiteral("新着ペット可物件情報")));
}

// After a block is built, LiveTableSql holds a statement that can be run as it stands. The test
// checks how it begins and then runs it to count its rows.
TEST_F(NewListsTest, EachGroupLeavesItsQueryOnTheLiveTable) {
    // Code "11" sets both 種目 digits, so the property belongs to two groups at once. It must still
    // come back as one row from the statement.
    property(1, QStringLiteral("11"));
    property(2, QStringLiteral("11"));
    addPublished(3, 0, 0, {{QStringLiteral("種目コード"), QStringLiteral("11")}, {QStringLiteral("登録日"), QStringLiteral("26/01/01")}});
    for (const std::int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // The price change is added only in the second pass and only for property 1, which is why
        // mode 1 expects one row although two properties are new.
        if (mode == 1)
            priceChange(1, QStringLiteral("2026/06/14"));
        // The returned text is not needed; the call is made for the statement it leaves in the run
        // state.
        block(mode);
        const QString sql = Html::Run().LiveTableSql;
        EXPECT_TRUE(sql.startsWith(mode == 0 ? QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件分類<>3 AND HP公開=True AND ")
                                             : QStringLiteral("SELECT * FROM T_取扱物件 inner join 価格履歴マスタ on 価格履歴マスタ.物件No=T_取扱物件.物件番号 "
                                                              "WHERE 物件分類<>3 AND HP公開=True AND HP掲載=True AND ")))
            << sql.toStdString();
        // A union of per-group queries is ruled out: the live table is read through a single
        // SELECT.
        EXPECT_FALSE(sql.contains(QStringLiteral("UNION")));
        // Opening the recordset also shows that the statement needs no bound parameters.
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        int rows = 0;
        for (; !rs.eof(); rs.moveNext())
            ++rows;
        EXPECT_EQ(rows, mode == 0 ? 2 : 1);  // the old registration is not new
    }
}

// The property was registered one day before the one-day window, and the category is hidden. The
// index gets no block, but the list pages are still written, including the page of the hidden
// category.
TEST_F(NewListsTest, NothingNewWritesNoBlockButAllPages) {
    addPublished(1, 0, 0, {{QStringLiteral("種目コード"), QStringLiteral("10")}, {QStringLiteral("登録日"), QStringLiteral("26/06/13")}});
    category(0, 0, QStringLiteral("ペット可"), QStringLiteral("pet"), false);
    // An empty file compares equal to a null QString, so this holds whether the text read is null
    // or empty.
    EXPECT_EQ(block(0), QString());
    for (const char* page : {"Html/news.html", "Html/newf.html", "Html/pet-new.html"})
        EXPECT_TRUE(exists(QString::fromUtf8(page))) << page;
}

// Three changes of property 1 must give (1件) and not (3件), because the count is of properties and
// not of history rows.
TEST_F(NewListsTest, RentChangesCountEachPropertyOnce) {
    property(1, QStringLiteral("10"));
    for (const char* day : {"2026/06/10", "2026/06/12", "2026/06/14"})
        priceChange(1, QString::fromUtf8(day));
    property(2, QStringLiteral("10"));
    priceChange(2, QStringLiteral("2026/06/01"));  // before the window
    HpGeneralSetting.PayChangeFlgToku = 0;
    const QString text = block(1);
    EXPECT_TRUE(text.contains(QStringLiteral("<td class=\"single\"><img src=\"option/pay-change.gif\" alt=\"賃料変更物件\" />"
                                             "<a href=\"pay-changes.html\" title=\"賃料変更 単身物件情報\" target=\"_self\">単身</a> (1件)</td>")))
        << text.toStdString();
    // one cell: one row, no filler
    EXPECT_EQ(occurrences(text, QStringLiteral("<td ")), 1);
    // A lone cell closes its row without the &nbsp; filler that three cells need in the
    // new-property test.
    EXPECT_EQ(occurrences(text, QStringLiteral("</tr>")), 1);
}

// Four categories contain the same property, so the differences in the result come from their file
// names alone: two share a name, one holds a path, and one is not ASCII.
TEST_F(NewListsTest, FeaturedPageNames) {
    property(1, QStringLiteral("10"), QStringLiteral("1111"));
    // Both categories ask for "same", so neither keeps it: the pages become tokusen301 and
    // tokusen302, in display order.
    category(0, 0, QStringLiteral("ペット"), QStringLiteral("same"));
    category(1, 1, QStringLiteral("角部屋"), QStringLiteral("same"));
    // A name with a path separator is refused, which drops the cell and the page of this category
    // while the others go on.
    category(2, 2, QStringLiteral("外へ"), QStringLiteral("../x"));
    category(3, 3, QStringLiteral("日本語"), QStringLiteral("眺望"));
    // The logger is shared by the whole program. It is pointed at a file for this one call and
    // switched off again before the file is read.
    Logger().setOutputPath(AppFolder() + QStringLiteral("list.log"));
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    const QString text = block(0);
    Logger().setAllowOutput(false);
    EXPECT_TRUE(text.contains(QStringLiteral("href=\"tokusen301-new.html\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("href=\"tokusen302-new.html\"")));
    // In the link the name is percent-encoded as UTF-8, while the file on disk, checked below,
    // keeps its Japanese name.
    EXPECT_TRUE(text.contains(QStringLiteral("href=\"%E7%9C%BA%E6%9C%9B-new.html\"")));
    EXPECT_FALSE(text.contains(QStringLiteral("外へ")));
    // Had "../x" been used, the page would have landed here, one level above Html.
    EXPECT_FALSE(exists(QStringLiteral("x-new.html")));
    EXPECT_TRUE(exists(QStringLiteral("Html/眺望-new.html")));
    const QString log = pageText(QStringLiteral("list.log"));
    EXPECT_TRUE(log.contains(QStringLiteral("MakeSelectBukkenList")));
    // The log entry gives the number of the refused category, so the skip can be traced to its
    // row.
    EXPECT_TRUE(log.contains(QStringLiteral("特選No 2")));
}

// The page name loses a pasted line break; a name that is still no page name (empty, a
// folder) is skipped without a page.
TEST_F(NewListsTest, FeaturedPageNamesLoseLineBreaksAndSharedEmptyNamesTakeTokusenNames) {
    // The property belongs to all three categories below, so a missing page can only come from the
    // name handling.
    property(1, QStringLiteral("10"), QStringLiteral("1111"));
    category(0, 0, QStringLiteral("おすすめ"), QStringLiteral("osusume\r\n"));
    // A null name and a name made only of a line break both come down to an empty name. Since two
    // categories now share it, they are treated like any shared name and get tokusen301 and
    // tokusen302.
    category(1, 1, QStringLiteral("名無し"), QString());
    category(2, 2, QStringLiteral("改行だけ"), QStringLiteral("\r\n"));
    const QString text = block(0);
    EXPECT_TRUE(text.contains(QStringLiteral("href=\"osusume-new.html\""))) << text.toStdString();
    EXPECT_TRUE(exists(QStringLiteral("Html/osusume-new.html")));
    EXPECT_TRUE(exists(QStringLiteral("Html/tokusen301-new.html")));
    EXPECT_TRUE(exists(QStringLiteral("Html/tokusen302-new.html")));
    // This is the file an empty base name would give once the "-new.html" ending is added.
    EXPECT_FALSE(exists(QStringLiteral("Html/-new.html")));
}

// Only a refused name is a skip: a database error of the page-name lookup ends the run.
TEST_F(NewListsTest, AFailedPageNameLookupFailsTheRun) {
    property(1, QStringLiteral("10"), QStringLiteral("1111"));
    category(0, 0, QStringLiteral("ペット"), QStringLiteral("pet"));
    // Makes reads that touch this table and column fail, which hits the page-name lookup. The
    // exception has to pass through MakeSelectBukkenList, unlike a refused name, which is logged
    // and skipped.
    failCountingReadsOf(db, QStringLiteral("特選マスタ"), QStringLiteral("ファイル名"));
    EXPECT_ANY_THROW(block(0));
    // With the failure cleared the same call succeeds, so the aborted run left nothing behind that
    // blocks the next one.
    clearForcedReadFailures(db);
    EXPECT_TRUE(block(0).contains(QStringLiteral("href=\"pet-new.html\"")));
}

// The block itself still goes to Html/idx.html because the test opens that page. What the member
// area changes is the heading, the icon's name and prefix, and the folder of the list pages.
TEST_F(NewListsTest, MemberAreaHeadingIconsAndFolder) {
    property(1, QStringLiteral("10"), QStringLiteral("0000"), 2);
    HpGeneralSetting.NewUpFlgToku = 0;
    // Replaces the public state from SetUp; it has to come before block, which reads it.
    area(true);
    const QString text = block(0);
    EXPECT_TRUE(text.contains(QStringLiteral("新着物件（会員用）</a></h2>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<img src=\"../option/k_kaiin_pic_new.gif\"")));
    EXPECT_TRUE(exists(QStringLiteral("Html/kaiin/news.html")));
}

// The union lists both properties twice. Sorted, the numbers are 1, 1, 2, 2, and two rows equal
// the row before them, so the result is 2. Without ORDER BY equal numbers need not be neighbours
// and the count would mean nothing.
TEST_F(NewListsTest, DuplicateCountComparesAdjacentRows) {
    for (qint64 n : {1, 2})
        property(n, QStringLiteral("10"));
    EXPECT_EQ(Html::GetDuplicateBukkenCount(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 UNION ALL SELECT 物件番号 FROM T_取扱物件 "
                                                           "ORDER BY 物件番号"),
                                            {}),
              2);
    // The number is bound to the placeholder. No property 9 exists, and an empty result gives 0.
    EXPECT_EQ(Html::GetDuplicateBukkenCount(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件番号=?"), {9}), 0);
}

} // namespace
