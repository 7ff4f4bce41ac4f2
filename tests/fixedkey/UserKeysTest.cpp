// User keys of 固定キーマスタ: search counts, expressions, free texts and circles.
#include "fixedkey/FixedKeyFixture.h"
#include "platform/db/DbErrors.h"
#include "property/search/cSQLEstBuilder.h"

using namespace FixedKeyTest;

namespace {

// Property number and kind are the two columns selected, so a UNION with the same two columns from
// another table can be appended to the result.
QString countOf(const QString& where) { return "SELECT 物件番号,物件分類 FROM T_取扱物件 WHERE " + where; }
// U+3000, the full-width space, separates the tokens of an expression. With an ordinary space the
// tokens would not be joined in the form these tests define.
QString expr(std::initializer_list<QString> tokens) { return QStringList(tokens).join(u'\u3000'); }

// Rents rise in steps of 10000 from property 1 to 20, so a count can be read off its limit:
// 賃料>=90000 takes properties 9 to 20, which is 12. The second argument of addUserKey is the kind
// of key: 0 a search count, 1 an expression, 2 a free text.
class UserKeys : public FixedKeyFixture {
protected:
    void SetUp() override {
        FixedKeyFixture::SetUp();
        for (int i = 1; i <= 20; ++i)
            addLive(i, {{"賃料", 10000 * i}, {"物件名", QString("第%1ハイツ").arg(i)}});
        // The held rows stay out of the counts over T_取扱物件 and appear only where a search also
        // reads the held table. One lies above the 50000 limit used later, one below it.
        addHeld(31, 1, {{"賃料", 60000}});
        addHeld(32, 2, {{"賃料", 30000}});
        addUserKey("[[ %十二件% ]]", 0, countOf("賃料>=90000"));
        addUserKey("[[ %A% ]]", 0, countOf("賃料>=110000"));  // 10
        addUserKey("[[ %B% ]]", 0, countOf("賃料>=160000"));  // 5
        cKey = addUserKey("[[ %C% ]]", 0, countOf("賃料>=180000"));  // 3
        ConfigSetting.Company = "東都不動産";
    }
    // Row number of [[ %C% ]] in 固定キーマスタ, kept so that a test can delete exactly this key.
    qint64 cKey = 0;
};

TEST_F(UserKeys, SearchCountIsCountedOncePerReplacer) {
    cFixedKey fk;
    StatementCounter statements(db);
    EXPECT_EQ(fk.ReplaceKey("[[ %十二件% ]]件と[[ %十二件% ]]件"), "12件と12件");
    EXPECT_EQ(statements.countWith("count("), 1);
    // The new property meets the limit as well, so a fresh count gives 13. The old replacer must
    // still answer 12 without another count statement.
    addLive(21, {{"賃料", 300000}});
    EXPECT_EQ(fk.ReplaceKey("あと[[ %十二件% ]]件"), "あと12件");
    EXPECT_EQ(statements.countWith("count("), 1);
    cFixedKey fresh;
    EXPECT_EQ(fresh.ReplaceKey("[[ %十二件% ]]"), "13");
    // every exact occurrence, also one inside a longer key
    EXPECT_EQ(fresh.ReplaceKey("[[ %十二件% ]] [[ %x[[ %十二件% ]]"), "13 [[ %x13");
}

// An expression's count terms and a free text's counts are worked out anew at each
// evaluation, also inside one long-lived replacer.
TEST_F(UserKeys, ExpressionTermsAndFreeTextsCountAnewEachTime) {
    // 12 + 3 = 15 at first. Property 21 at 300000 then passes the limits of both terms, so the
    // second evaluation gives 13 + 4 = 17.
    addUserKey("[[ %倍% ]]", 1, expr({"[[ %十二件% ]]", "＋", "[[ %C% ]]"}));
    addUserKey("[[ %文% ]]", 2, "残り[[ %十二件% ]]件");
    cFixedKey fk;
    EXPECT_EQ(fk.ReplaceKey("[[ %十二件% ]]/[[ %倍% ]]/[[ %文% ]]"), "12/15/残り12件");
    addLive(21, {{"賃料", 300000}});
    // the plain key stays as this replacer counted it; the terms and the free text do not
    EXPECT_EQ(fk.ReplaceKey("[[ %十二件% ]]/[[ %倍% ]]/[[ %文% ]]"), "12/17/残り13件");
}

TEST_F(UserKeys, SearchStatementsOfTheBuilderAndUnionsAreCounted) {
    cSQLEstBuilder builder;
    builder.setWhereParts("賃料>=50000");
    builder.setSyubetu(0);
    builder.setClassPattern(8);
    const QString search = builder.Build(false, false, QString());
    // The count of 17 below depends on the held table being joined in, so a search without UNION
    // would make that figure meaningless.
    ASSERT_TRUE(search.contains("UNION")) << search.toStdString();
    addUserKey("[[ %検索% ]]", 0, search);
    addUserKey("[[ %合併% ]]", 0, countOf("賃料<=20000") + " UNION SELECT 物件番号,物件分類 FROM T_不要物件");
    addUserKey("[[ %なし% ]]", 0, countOf("賃料>999999"));
    cFixedKey fk;
    // The search finds properties 5 to 20, which is 16, plus the held one at 60000. The union
    // takes properties 1 and 2 plus both held rows, giving 4. A search that finds nothing is
    // replaced by 0 and its key does not stay.
    EXPECT_EQ(fk.ReplaceKey("[[ %検索% ]]/[[ %合併% ]]/[[ %なし% ]]"), "17/4/0");
    EXPECT_EQ(fk.GetBukkenSearchData(search), 17);
}

TEST_F(UserKeys, GetBukkenSearchDataRunsOnlyQueries) {
    cFixedKey fk;
    StatementCounter statements(db);
    // An empty search gives 0 without any statement reaching the database, which the counter
    // confirms.
    EXPECT_EQ(fk.GetBukkenSearchData(""), 0);
    EXPECT_EQ(statements.count(), 0);
    EXPECT_EQ(fk.GetBukkenSearchData(countOf("賃料>=90000")), 12);
    EXPECT_THROW(fk.GetBukkenSearchData("SELECT 物件番号 FROM 無い表"), ldb::DbError);
    EXPECT_THROW(fk.GetBukkenSearchData("DELETE FROM T_取扱物件"), AppError);
    // A second statement behind a valid query is refused too. The count of 20 afterwards shows
    // that neither DELETE removed a row.
    EXPECT_THROW(fk.GetBukkenSearchData(countOf("賃料>0") + "; DELETE FROM T_取扱物件"), AppError);
    EXPECT_EQ(fk.GetBukkenSearchData(countOf("賃料>0")), 20);
}

TEST_F(UserKeys, Expressions) {
    // With A = 10, B = 5 and C = 3 the cases work out from left to right: 10 + 5 - 3 = 12, and 10
    // - 5 - 3 - 12 = -10. The sum 10 + 2.5 = 12.5 rounds to the even 12.
    addUserKey("[[ %AB% ]]", 1, expr({"[[ %A% ]]", "＋", "[[ %B% ]]"}));
    struct Case {
        QString definition, expected;
    } cases[] = {
        {expr({"[[ %A% ]]", "＋", "[[ %B% ]]", "－", "[[ %C% ]]"}), "12"},
        {expr({"[[ %A% ]]", "－", "[[ %B% ]]", "－", "[[ %C% ]]", "－", "[[ %十二件% ]]"}), "-10"},
        {expr({"[[ %AB% ]]", "－", "[[ %C% ]]"}), "12"},        // an expression key as a term
        {expr({"[[ %A% ]]"}), "0"},                               // a single key
        {"[[ %A% ]]", "0"},
        {"", "0"},
        {expr({"[[ %A% ]]", "＋", "[[ %無い% ]]"}), "10"},        // an unknown key counts 0
        {expr({"[[ %A% ]]", "＋", "2.5"}), "12"},                 // halves to even
        {expr({"[[ %A% ]]", "+", "[[ %B% ]]"}), "10"},            // a half-width sign is no operator
        {expr({"[[ %A% ]]", "＋"}), "[[ %式% ]]"},                // an operator at the end: the key stays
    };
    for (const Case& c : cases) {
        // The key is defined anew for each case, so the previous definition has to go first or two
        // rows would carry the same key text.
        db.execute("DELETE FROM 固定キーマスタ WHERE 固定キー='[[ %式% ]]'");
        addUserKey("[[ %式% ]]", 1, c.definition);
        cFixedKey fk;
        EXPECT_EQ(fk.ReplaceKey("[[ %式% ]]"), c.expected) << c.definition.toStdString();
    }
}

TEST_F(UserKeys, ADeletedTermCountsZero) {
    addUserKey("[[ %式% ]]", 1, expr({"[[ %A% ]]", "＋", "[[ %B% ]]", "－", "[[ %C% ]]"}));
    cFixedKey fk;
    EXPECT_EQ(fk.ReplaceKey("[[ %式% ]]"), "12");
    // Without its row C counts 0, so the result rises from 10 + 5 - 3 = 12 to 10 + 5 = 15 and the
    // expression itself still works.
    db.execute("DELETE FROM 固定キーマスタ WHERE オートNo=" + QString::number(cKey));
    cFixedKey after;
    EXPECT_EQ(after.ReplaceKey("[[ %式% ]]"), "15");
}

TEST_F(UserKeys, FreeTextsAreReplacedWithTheCompanyValuesOnly) {
    writeSetting("SysDat.ini", "CustomFixedProperty", "TodayStyle", "5");
    addUserKey("[[ %挨拶% ]]", 2, "本日は[[ %本日% ]]です");
    addUserKey("[[ %宛名% ]]", 2, "[[ %顧客名% ]]様 [[ %会社名% ]]");
    addUserKey("[[ %物件% ]]", 2, "[[ %物件名% ]]（[[ %十二件% ]]件中）");
    addUserKey("[[ %空白% ]]", 2, "   ");
    cFixedKey fk;
    // This name must not reach the free texts: [[ %宛名% ]] shows the company of ConfigSetting, and
    // its customer key becomes empty although the same key directly in the text gives 山田 太郎. The
    // selected property does reach them.
    fk.setCompany("別名義");
    fk.setCustName("山田 太郎");
    fk.setSelectBukkenNo("3");
    EXPECT_EQ(fk.ReplaceKey("[[ %挨拶% ]]|[[ %宛名% ]]|[[ %物件% ]]|[[ %空白% ]]|[[ %顧客名% ]]"),
              "本日は2016年06月14日です|様 東都不動産|第3ハイツ（12件中）|[[ %空白% ]]|山田 太郎");
    // with blnPrevInstance the free texts stay, counts do not
    EXPECT_EQ(fk.ReplaceKey("[[ %挨拶% ]] [[ %十二件% ]]", -1, true), "[[ %挨拶% ]] 12");
}

TEST_F(UserKeys, KeyTextsAreLookedUpAsQuotedValuesWithoutLetterCase) {
    addUserKey("[[ %O'Neil% ]]", 2, "オニール");
    addUserKey("[[ %ABC% ]]", 2, "エービーシー");
    cFixedKey fk;
    // The quotes inside the last key would end the literal early if the text were put into the
    // statement as it is. Taken as a value it matches no row, and the key stays like any unknown
    // one.
    EXPECT_EQ(fk.ReplaceKey("[[ %O'Neil% ]] [[ %abc% ]] [[ %どこにもない% ]] [[ %x' OR ''='% ]]"),
              "オニール エービーシー [[ %どこにもない% ]] [[ %x' OR ''='% ]]");
}

TEST_F(UserKeys, FailingDefinitionsLeaveTheirKeys) {
    addUserKey("[[ %壊れ% ]]", 0, "SELECT 物件番号 FROM 無い表");
    // A term whose count fails makes the whole expression fail, unlike an unknown term, which
    // counts 0. The other keys of the same text are still replaced.
    addUserKey("[[ %式% ]]", 1, expr({"[[ %壊れ% ]]", "＋", "[[ %A% ]]"}));
    addUserKey("[[ %未知% ]]", 7, "何か");
    cFixedKey fk;
    EXPECT_EQ(fk.ReplaceKey("[[ %壊れ% ]] [[ %式% ]] [[ %未知% ]] [[ %A% ]]"), "[[ %壊れ% ]] [[ %式% ]] [[ %未知% ]] 10");
}

TEST_F(UserKeys, CirclesEndWithTheKeyLeftInTheText) {
    addUserKey("[[ %自分% ]]", 2, "前[[ %自分% ]]後");
    addUserKey("[[ %P% ]]", 2, "P:[[ %Q% ]]");
    addUserKey("[[ %Q% ]]", 2, "Q:[[ %P% ]]");
    // 甲 asks for 乙, which takes 0 for 甲 and gives 0 + 5, so 甲 is 5 + 10 = 15. Starting from 乙, 甲
    // gives 0 + 10 and the sum is 10 + 5 = 15 again.
    addUserKey("[[ %甲% ]]", 1, expr({"[[ %乙% ]]", "＋", "[[ %A% ]]"}));
    addUserKey("[[ %乙% ]]", 1, expr({"[[ %甲% ]]", "＋", "[[ %B% ]]"}));
    addUserKey("[[ %丙% ]]", 1, expr({"[[ %丙% ]]", "＋", "[[ %C% ]]"}));
    cFixedKey fk;
    EXPECT_EQ(fk.ReplaceKey("[[ %自分% ]]|[[ %自分% ]]"), "前[[ %自分% ]]後|前[[ %自分% ]]後");
    EXPECT_EQ(fk.ReplaceKey("[[ %P% ]]"), "P:Q:[[ %P% ]]");
    // each expression takes 0 for the key it is inside
    EXPECT_EQ(fk.ReplaceKey("[[ %甲% ]] [[ %乙% ]] [[ %丙% ]]"), "15 15 3");

    // a long chain stops at the depth limit with its key left
    for (int i = 1; i <= 12; ++i)
        addUserKey(QString("[[ %鎖%1% ]]").arg(i), 2, QString("x[[ %鎖%1% ]]").arg(i + 1));
    // Eight levels are opened, one x for each. The ninth key has a definition too, so it is the
    // depth that leaves it in the text.
    EXPECT_EQ(fk.ReplaceKey("[[ %鎖1% ]]"), "xxxxxxxx[[ %鎖9% ]]");
}

} // namespace
