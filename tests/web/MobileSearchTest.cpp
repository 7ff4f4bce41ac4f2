// The saved-search block of the mobile index page and the saved-search lists.
#include "MobileFixture.h"
#include "core/log/cLogger2.h"
#include "platform/os/AppEnv.h"
#include "web/PageWriter.h"
#include "web/area/StoredCondition.h"

namespace {

using namespace WebTest;

class MobileSearchTest : public MobileFixture {
protected:
    // Properties 1 and 2 are public, with rents on either side of 50000. The other three cost
    // 90000 and would meet every rent condition used in the block test, so only the publication
    // rules can keep them out: 3 is for members, 4 is unpublished and 5 is held.
    void SetUp() override {
        MobileFixture::SetUp();
        HpGeneralSetting.SearchList = 1;
        // Sends the log to a file in the test's application folder, so a test can count the
        // warnings of its own run.
        Logger().setOutputPath(AppFolder() + QStringLiteral("ph.log"));
        Logger().setOutputLevel(cLogger2::Debug);
        Logger().setAllowOutput(true);
        addAt(1, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("賃料"), 60000}});
        addAt(2, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("賃料"), 40000}});
        addAt(3, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("賃料"), 90000}, {QStringLiteral("公開オプション"), 2}});
        addAt(4, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("賃料"), 90000}, {QStringLiteral("HP公開"), false}});
        addAt(5, QStringLiteral("渋谷"), 1, 1, {{QStringLiteral("賃料"), 90000}, {QStringLiteral("物件分類"), 3}});
    }
    void TearDown() override {
        // The logger is shared, so its output is switched off before the base fixture ends and
        // later tests do not write to this file.
        Logger().setAllowOutput(false);
        MobileFixture::TearDown();
    }
    void search(int no, const QString& sql, const QString& file, const QString& name, int kind = 0) {
        // The search number also serves as the display order, so searches appear in the order of
        // their numbers. Both visibility flags are True, so a search that is missing from the
        // block was left out for another reason.
        db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL, 物件種別, 並び順, 表示名, ファイル名, ページ公開, HP表示) "
                                  "VALUES (?, True, ?, ?, ?, ?, ?, True, True)"),
                   {no, sql, kind, no, name, file});
    }
    QString block() {
        PageWriter index(pagePath(QStringLiteral("ph_bukken.html")));
        phHtml::phMakeSCsAll(index, QStringLiteral("false"));
        index.close();
        return page(QStringLiteral("ph_bukken.html"));
    }
    QString logText() {
        // The logger gets the path as AppFolder builds it; QFile needs the form of the platform
        // the test runs on.
        QFile f(AppEnv::nativePath(AppFolder() + QStringLiteral("ph.log")));
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QString();
    }
    static bool lists(const QString& text, int number) {
        // Includes the closing tag so that property 1 does not match 10 or 11.
        return text.contains(QStringLiteral("物件番号：") + QString::number(number) + QStringLiteral("</div>"));
    }
};

TEST_F(MobileSearchTest, ListQueryKeepsTheStoredConditionInsideItsParentheses) {
    // The stored WHERE text goes into one pair of parentheses before the publication filters are
    // added. AND binds tighter than OR, so without them "賃料>0 OR 1=1" would let rows pass the
    // filters. A stored ORDER BY is cut off, a query without WHERE gets the filters alone, and a
    // condition on the broker's name brings in the join that supplies the column.
    const struct {
        const char* stored;
        const char* part;
    } cases[] = {
        {"SELECT * FROM T_取扱物件 WHERE 賃料>=50000",
         " FROM T_取扱物件 WHERE (賃料>=50000) AND (種別=0) AND 物件分類<>3 AND 公開オプション=0 AND HP公開=True ORDER BY "},
        {"SELECT * FROM T_取扱物件 WHERE 賃料>0 OR 1=1", "WHERE (賃料>0 OR 1=1) AND (種別=0) AND"},
        {"SELECT * FROM T_取扱物件", " FROM T_取扱物件 WHERE (種別=0) AND 物件分類<>3 AND"},
        {"SELECT * FROM T_取扱物件 WHERE 賃料>0 ORDER BY 賃料 DESC", "WHERE (賃料>0) AND (種別=0) AND"},
        {"SELECT * FROM T_取扱物件 WHERE 元付業者名 LIKE '%緑%'", "left outer join Q_元付業者 on Q_元付業者.元付業者番号 = T_取扱物件.元付業者No"},
        {"SELECT * FROM T_不要物件 WHERE 賃料>0", " FROM T_不要物件 WHERE (賃料>0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString sql = phHtml::SavedSearchListQuery(0, QString::fromUtf8(c.stored));
        EXPECT_TRUE(sql.contains(QString::fromUtf8(c.part))) << sql.toStdString();
        // A search on T_不要物件 must keep to that table and not mention the live one anywhere.
        EXPECT_EQ(sql.contains(QStringLiteral("T_取扱物件")), !QByteArray(c.stored).contains("T_不要物件"));
        EXPECT_TRUE(db.isReadOnlyStatement(sql));
    }
    QString refusal;
    // The parentheses balance in number, but the first one closes the wrapper early and would
    // leave the OR outside it. The query is refused with an empty result and a reason.
    EXPECT_EQ(phHtml::SavedSearchListQuery(0, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 1=1) OR (1=1"), &refusal), QString());
    EXPECT_FALSE(refusal.isEmpty());
}

TEST_F(MobileSearchTest, BlockLinksAndListsWithRefusedRowsSkipped) {
    // Five searches for five outcomes: 1 matches one property, 2 matches both public ones, 3
    // carries a second statement, 4 has a file name that leaves the page folder, and 5 is valid
    // but matches nothing.
    search(1, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>=50000"), QStringLiteral("rent"), QStringLiteral("高め<b>物件"));
    search(2, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0 OR 1=1"), QStringLiteral("all"), QStringLiteral("全部"));
    search(3, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0; DELETE FROM T_取扱物件"), QStringLiteral("bad"), QStringLiteral("悪"));
    search(4, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0"), QStringLiteral("../x"), QStringLiteral("外"));
    search(5, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>100000"), QStringLiteral("none"), QStringLiteral("無し"));
    // The list of skipped searches is shared by the process, so it is cleared before the run and
    // again after the check.
    Html::ClearSkippedSavedSearches();
    const QString text = block();
    EXPECT_TRUE(text.startsWith(QStringLiteral("    <br>\r\n    <hr color=\"#00ff00\">\r\n") + line("検索条件物件")
                                + QStringLiteral("\r\n    <br>\r\n") + line("■■■ 居住用 ■■■")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"rent.html\" target=\"_self\">高め&lt;b&gt;物件</a>（1件）")));
    EXPECT_TRUE(text.contains(QStringLiteral("<a href=\"all.html\" target=\"_self\">全部</a>（2件）")));
    EXPECT_FALSE(text.contains(QStringLiteral("none.html")));  // no property: no link, its page all the same
    EXPECT_TRUE(pageExists(QStringLiteral("none.html")));
    EXPECT_FALSE(pageExists(QStringLiteral("bad.html")));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html/x.html"))));
    const QString all = page(QStringLiteral("all.html"));
    // The OR condition holds for all five properties, yet just the two public ones may be listed.
    EXPECT_TRUE(lists(all, 1) && lists(all, 2));
    EXPECT_FALSE(lists(all, 3) || lists(all, 4) || lists(all, 5));
    EXPECT_TRUE(page(QStringLiteral("rent.html")).contains(QStringLiteral("<title>高め&lt;b&gt;物件情報</title>")));
    // One warning each for searches 3 and 4. Search 5 has no link either but is no refusal, so it
    // must not add to the count.
    EXPECT_EQ(int(logText().count(QStringLiteral("【WARN】phMakeSCsAll"))), 2);
    QStringList skipped;
    for (const Html::SkippedSavedSearch& s : Html::SkippedSavedSearches())
        skipped << s.Number + u' ' + s.Name;
    EXPECT_EQ(skipped, (QStringList{QStringLiteral("3 悪"), QStringLiteral("4 外")}));
    Html::ClearSkippedSavedSearches();
    // All five properties must still be there, which shows that the DELETE in search 3 was never
    // run.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Count(*) FROM T_取扱物件"), ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs[0].toLong(), 5);
}

TEST_F(MobileSearchTest, HiddenKindNoSearchOrStopWritesNothing) {
    // With no saved search stored, the block writes no heading either.
    EXPECT_EQ(block(), QString());
    // Kind 2 is parking, which the last of the five visibility flags below switches off.
    search(1, QStringLiteral("SELECT * FROM T_取扱物件 WHERE 賃料>0"), QStringLiteral("p"), QStringLiteral("駐車"), 2);
    HpGeneralSetting.Visible = {true, true, true, true, false};
    EXPECT_EQ(block(), QString());
    EXPECT_FALSE(pageExists(QStringLiteral("p.html")));
    HpGeneralSetting.Visible = {true, true, true, true, true};
    // The kind is visible again here, so the empty result comes from the stop flag. The base
    // TearDown clears the flag.
    Html::SetPhOutputCancel(true);
    EXPECT_EQ(block(), QString());
    EXPECT_FALSE(pageExists(QStringLiteral("p.html")));
}

} // namespace
