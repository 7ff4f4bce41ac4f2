// The system's Jet-dialect statements, translated and run on a small fixture.
#include "SqlFixture.h"
#include "platform/db/SqlText.h"
#include "platform/db/TranslationCache.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

using ldb::ColumnInfo;
using ldb::FieldType;

namespace {

// GoogleTest builds a new object for each test, so each one starts from its own database, and
// changes made by one test do not reach the next.
class Translator : public ::testing::Test {
protected:
    void SetUp() override {
        // Expected ages and date limits below are worked out from this moment, 14 June 2016
        // 09:05:07. Changing it changes their results.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5, 7)));
        // The values are name, type, size and the auto-increment flag. Both property tables share
        // this list, so a UNION can take the same columns from either.
        const QList<ColumnInfo> property{
            {"物件番号", FieldType::Long, 0, true},  {"物件名", FieldType::Text, 50},
            {"HP公開", FieldType::Boolean},          {"住所1", FieldType::Text, 50},
            {"住所2", FieldType::Text, 50},          {"特選コード", FieldType::Text, 10},
            {"確認日", FieldType::Text, 8},          {"西暦築年月", FieldType::Text, 7},
            {"確認予定日", FieldType::Date},         {"元付業者No", FieldType::Long},
            {"物件分類", FieldType::Integer},        {"HP表示P", FieldType::Boolean},
        };
        f.table("T_取扱物件", property);
        f.table("T_不要物件", property);
        // Goes to SQLite directly, not through the translator, so dates are written in their
        // stored form. Row 1 has '港区' in 住所1 with 住所2 Null, and row 3 has it in 住所2; this pair
        // separates '&' from '+' in the queries.
        f.exec(QStringLiteral(
            "INSERT INTO T_取扱物件 VALUES"
            "(1,'abc',-1,'東京都港区',NULL,'001000','16/06/14','2016/00','2016/06/17 09:00:00',1,0,-1),"
            "(2,'ABD',0,'大阪府','北区','a01000','99/07/01',NULL,'2016/06/13 09:00:00',1,0,0),"
            "(3,'Abb',0,'東京都','港区赤坂','0010','','2010/05','2016/06/22 10:00:00',2,0,0),"
            "(4,'xyz',0,'x',NULL,NULL,NULL,'2016/01',NULL,2,0,0)"));
        // Agent 1 gets one property of class 1 and one of class 2, agent 3 one of class 1, and
        // agent 2 none. The columns left out stay Null.
        f.exec(QStringLiteral("INSERT INTO T_不要物件 (物件番号,物件名,物件分類,元付業者No) VALUES"
                              "(10,'AAA',1,1),(11,'zzz',2,1),(12,'bbb',1,3)"));
        f.table("業者マスタ", {{"業者No", FieldType::Long, 0, true}, {"業者名", FieldType::Text, 50}});
        f.exec(QStringLiteral("INSERT INTO 業者マスタ VALUES (1,'甲'),(2,'乙'),(3,'丙')"));
        f.table("顧客マスタ", {{"顧客番号", FieldType::Long}, {"氏名", FieldType::Text, 50},
                               {"ログイン名", FieldType::Text, 20}, {"生年月日", FieldType::Text, 10}});
        f.exec(QStringLiteral("INSERT INTO 顧客マスタ VALUES (1,'50%引','taro','1980/06/14'),"
                              "(2,'500','hanako',NULL),(3,'山田','jiro',NULL)"));
        f.table("X", {{"顧客番号", FieldType::Long}});
        f.exec(QStringLiteral("INSERT INTO X VALUES (2),(3)"));
        f.table("棟マスタ", {{"棟番号", FieldType::Long}, {"住所1", FieldType::Text, 50},
                             {"棟物件名フリガナ", FieldType::Text, 50}});
        // One row for each group of the reading order: Latin, digit, empty, kana and Null.
        f.exec(QStringLiteral("INSERT INTO 棟マスタ VALUES (1,'ABC','Zeta'),(2,'abc','1番館'),(3,'xyz',''),"
                              "(4,'def','アパート'),(5,'ghi',NULL)"));
        f.table("記号", {{"id", FieldType::Long}, {"x", FieldType::Text, 10}});
        f.exec(QStringLiteral("INSERT INTO 記号 VALUES (1,'[abc'),(2,'a*b'),(3,'q'),(4,'['),(5,'abc'),(6,'1')"));
        f.table("配信予定リスト", {{"ID", FieldType::Long}, {"送信日時", FieldType::Date}});
        // Rows 1 and 4 lie in June 2016. Rows 2 and 3 miss it by one second at either end, so a
        // wrong bound in the date query shows up.
        f.exec(QStringLiteral("INSERT INTO 配信予定リスト VALUES (1,'2016/06/30 18:00:00'),(2,'2016/07/01 00:00:00'),"
                              "(3,'2016/05/31 23:59:59'),(4,'2016/06/01 00:00:00')"));
        f.table("配信顧客リスト", {{"顧客リストID", FieldType::Long}, {"削除フラグ", FieldType::Boolean},
                                   {"更新日時", FieldType::Date}, {"更新者", FieldType::Text, 20}});
        f.exec(QStringLiteral("INSERT INTO 配信顧客リスト VALUES (5,0,NULL,NULL),(6,0,NULL,NULL)"));
        f.table("HP出力履歴", {{"出力日", FieldType::Date}});
        f.table("沿線マスタ", {{"沿線番号", FieldType::Long}, {"沿線名", FieldType::Text, 50},
                               {"表示順位", FieldType::Double}});
        f.table("駅名マスタ", {{"駅番号", FieldType::Long}, {"沿線番号", FieldType::Long},
                               {"駅名", FieldType::Text, 50}, {"表示順位", FieldType::Long}});
        f.exec(QStringLiteral("INSERT INTO 沿線マスタ VALUES (1,'山手線',3.0)"));
        f.exec(QStringLiteral("INSERT INTO 駅名マスタ VALUES (1,1,'渋谷',12)"));
        f.table("ステップメール区分マスタ", {{"区分ID", FieldType::Long}, {"区分名", FieldType::Text, 50}});
        f.exec(QStringLiteral("INSERT INTO ステップメール区分マスタ VALUES (3,'a'),(4,'b')"));
        f.table("緯度経度マスタ", {{"物件ID", FieldType::Long}, {"会員公開", FieldType::Boolean}});
        // Number 9 has no partner in T_取扱物件, so a joined update must leave it alone.
        f.exec(QStringLiteral("INSERT INTO 緯度経度マスタ VALUES (1,0),(2,0),(9,0)"));
        // A colon in the name, like the leading digit of the table after next, needs quotes in
        // SQLite. The raw inserts write them, while the Jet statements use the bare names.
        f.table("tmpdbwk_taro09:05:07", {{"物件ID", FieldType::Long}});
        f.exec(QStringLiteral("INSERT INTO \"tmpdbwk_taro09:05:07\" VALUES (1),(2)"));
        f.table("3F2504E04F8911D39A0C0305E82C3301", {{"アドレス", FieldType::Text, 100}});
        f.exec(QStringLiteral("INSERT INTO \"3F2504E04F8911D39A0C0305E82C3301\" VALUES ('axb'),('ab')"));
        f.table("LogData", {{"Date", FieldType::Text, 19}, {"User", FieldType::Text, 20}, {"Action", FieldType::Text, 50}});
        f.exec(QStringLiteral("INSERT INTO LogData VALUES ('2016/06/01','a','x'),('2016/06/02','b','y'),('2016/06/02','c','z')"));
    }
    // The fixed clock is not part of this object, so without this the 2016 moment would still be
    // set when the next test starts.
    void TearDown() override { Clock::setFixed({}); }

    // f stands in as the schema here and is the database in run(), so names are resolved against
    // the tables the result is executed on.
    ldb::Translation translate(const QString& jet) { return ldb::translateJetSql(jet, f); }
    // A statement that cannot be translated throws ldb::DbError; one that SQLite rejects throws
    // std::runtime_error from rows(). The callers report the two cases differently.
    QStringList run(const QString& jet) { return f.rows(translate(jet).sql); }

    SqlFixture f;
};

// The rows are compared as a whole list, so both their number and their order count.
struct QueryCase {
    const char* jet;
    QStringList rows;
};

// Uses the bracketed form "[SELECT ...]. AS name" for derived tables, each counting one property
// class per agent. The select list names 通常 first although its table is joined last, so the output
// order must follow the select list and not the joins.
const QString kLstMoto = QStringLiteral(
    "SELECT 業者マスタ.*,T_通常.通常,T_商談中.商談中,T_成約済.成約済,T_部屋止.部屋止 FROM (((業者マスタ "
    "LEFT JOIN [SELECT T_不要物件.元付業者No,COUNT(T_不要物件.元付業者No) AS 商談中 "
    "FROM T_不要物件 WHERE T_不要物件.物件分類=1 GROUP BY T_不要物件.元付業者No]. AS T_商談中 ON 業者マスタ.業者No=T_商談中.元付業者No) "
    "LEFT JOIN [SELECT T_不要物件.元付業者No,COUNT(T_不要物件.元付業者No) AS 成約済 "
    "FROM T_不要物件 WHERE T_不要物件.物件分類=2 GROUP BY T_不要物件.元付業者No]. AS T_成約済 ON 業者マスタ.業者No=T_成約済.元付業者No) "
    "LEFT JOIN [SELECT T_不要物件.元付業者No,COUNT(T_不要物件.元付業者No) AS 部屋止 "
    "FROM T_不要物件 WHERE T_不要物件.物件分類=3 GROUP BY T_不要物件.元付業者No]. AS T_部屋止 ON 業者マスタ.業者No=T_部屋止.元付業者No) "
    "LEFT JOIN [SELECT T_取扱物件.元付業者No,COUNT(T_取扱物件.元付業者No) AS 通常 "
    "FROM T_取扱物件 WHERE T_取扱物件.物件分類=0 GROUP BY T_取扱物件.元付業者No]. AS T_通常 ON 業者マスタ.業者No=T_通常.元付業者No");

} // namespace

// '&' reads Null as empty text, so 住所1&住所2 finds rows 1 and 3, while '+' gives Null for row 1 and
// finds row 3 alone. In the reading order the sort keys are 0,0,0 for kana (4), 0,0,3 for '' (3),
// 0,1,0 for Latin (1) and 2,0,0 for both Null (5) and a digit (2); Null then sorts before '1番館'.
TEST_F(Translator, QueriesReturnWhatTheSystemExpects) {
    const QueryCase cases[] = {
        // TRUE is -1
        {"SELECT 物件番号 FROM T_取扱物件 WHERE HP公開=True", {"1"}},
        {"SELECT 物件番号 FROM T_取扱物件 WHERE HP公開=false AND 物件番号<3", {"2"}},
        // IN ((SELECT ...)) is the whole subquery
        {"SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客番号 IN ((SELECT 顧客番号 FROM X)) ORDER BY 顧客番号", {"2", "3"}},
        {"SELECT 顧客番号 FROM 顧客マスタ WHERE 顧客番号 NOT IN (SELECT 顧客番号 FROM X)", {"1"}},
        // TOP n after ORDER BY; TOP in union arms
        {"SELECT TOP 2 物件名 FROM (SELECT 物件名 FROM T_取扱物件 UNION SELECT 物件名 FROM T_不要物件) ORDER BY 物件名",
         {"AAA", "Abb"}},
        {"SELECT TOP 1 物件名 FROM T_取扱物件 WHERE 物件番号>1 UNION ALL SELECT TOP 1 物件名 FROM T_不要物件 "
         "WHERE 物件分類=1 ORDER BY 物件名",
         {"AAA", "ABD"}},
        // an ORDER BY before UNION is dropped; the last one sorts the whole union
        {"SELECT 物件名 FROM T_不要物件 WHERE 物件分類=1 ORDER BY 物件名 DESC UNION SELECT 物件名 FROM T_取扱物件 "
         "WHERE 物件番号>2 ORDER BY 物件名",
         {"AAA", "Abb", "bbb", "xyz"}},
        {"SELECT 物件名 FROM T_取扱物件 WHERE 物件番号<3 ORDER BY 物件名 UNION ALL SELECT 物件名 FROM T_不要物件 "
         "WHERE 物件番号=11",
         {"abc", "ABD", "zzz"}},
        {"SELECT DISTINCT TOP 3 住所1 FROM 棟マスタ ORDER BY 住所1", {"ABC", "def", "ghi"}},
        // & with Null, LIKE wildcards
        {"SELECT 物件番号 FROM T_取扱物件 WHERE 住所1&住所2 LIKE '*港区*'", {"1", "3"}},
        {"SELECT 物件番号 FROM T_取扱物件 WHERE 特選コード Like '##1*'", {"1", "3"}},
        {"SELECT 顧客番号 FROM 顧客マスタ WHERE 氏名 LIKE '*50%*'", {"1"}},
        {"SELECT id FROM 記号 WHERE x LIKE '[[]*' ORDER BY id", {"1", "4"}},
        {"SELECT id FROM 記号 WHERE x LIKE '*[*]*'", {"2"}},
        {"SELECT id FROM 記号 WHERE x LIKE '[[a-zA-Z]' ORDER BY id", {"3", "4"}},
        {"SELECT id FROM 記号 WHERE x NOT LIKE '*b*' ORDER BY id", {"3", "4", "6"}},
        {"SELECT 物件番号 FROM T_取扱物件 WHERE 物件名 LIKE 'abc'", {"1"}},
        {"SELECT 顧客番号 FROM 顧客マスタ WHERE ログイン名='TARO'", {"1"}},
        // FORMAT / DATEDIFF / NOW
        {"SELECT 物件番号 FROM T_取扱物件 WHERE FORMAT(確認日,\"yyyy/mm/dd\")>='2016/06/14'", {"1"}},
        {"SELECT FORMAT(生年月日,\"mm/dd\") FROM 顧客マスタ WHERE 顧客番号=1", {"06/14"}},
        {"SELECT 物件番号, DATEDIFF('m',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月='','1900/01',IIF(LEN(西暦築年月)<>7,"
         "'1900/01',IIF(RIGHT(西暦築年月,2)='00',LEFT(西暦築年月,4) & '/01',西暦築年月))),'YYYY/MM'),Now) AS 月数 "
         "FROM T_取扱物件 ORDER BY 物件番号",
         {"1|5", "2|1397", "3|73", "4|5"}},
        {"SELECT 物件番号 FROM T_取扱物件 WHERE DATEDIFF('m',FORMAT(IIF(西暦築年月 IS NULL OR 西暦築年月='','1900/01',"
         "IIF(LEN(西暦築年月)<>7,'1900/01',IIF(RIGHT(西暦築年月,2)='00',LEFT(西暦築年月,4) & '/01',西暦築年月))),"
         "'YYYY/MM'),Now)<12",
         {"1", "4"}},
        {"SELECT 物件番号 FROM T_取扱物件 WHERE 確認予定日<=NOW+7 AND 確認予定日>NOW", {"1"}},
        {"SELECT 物件番号 FROM T_取扱物件 WHERE 確認予定日 < NOW - 0.5", {"2"}},
        {"SELECT ID FROM 配信予定リスト WHERE 送信日時>=#2016/06/01 00:00:00# AND 送信日時<=#2016/06/30 23:59:59# "
         "ORDER BY ID",
         {"1", "4"}},
        // [a.b] names, & of numbers with CStr rules, comma joins
        {"SELECT [沿線名] & \"-\" & [駅名マスタ].[駅名] AS 表示対象, [沿線マスタ.表示順位] & \"-\" & [駅名マスタ].[表示順位] "
         "AS SQL用 FROM 沿線マスタ, 駅名マスタ WHERE (([駅名マスタ].[沿線番号]=[沿線マスタ].[沿線番号]))",
         {"山手線-渋谷|3-12"}},
        // unusual names
        {"SELECT * FROM tmpdbwk_taro09:05:07 WHERE 物件ID=1", {"1"}},
        {"SELECT * FROM 3F2504E04F8911D39A0C0305E82C3301 WHERE アドレス Like '*x*'", {"axb"}},
        {"SELECT DISTINCT Date FROM LogData ORDER BY Date DESC", {"2016/06/02", "2016/06/01"}},
        {"SELECT [User] FROM LogData WHERE Action='Y'", {"b"}},
        // the reading order: kana < '' < Latin < Null/digit
        {"SELECT 棟番号 FROM 棟マスタ ORDER BY IIF(IsNull(棟物件名フリガナ) OR IsNumeric(Left(棟物件名フリガナ,1)),'2','0'), "
         "IIF(Left(棟物件名フリガナ,1) LIKE '[[a-zA-Z]','1','0'), IIF(棟物件名フリガナ='','3','0'), 棟物件名フリガナ",
         {"4", "3", "1", "5", "2"}},
        {"SELECT 物件番号 FROM T_取扱物件 WHERE HP表示p=True", {"1"}},
        // text + concatenates (old stored texts)
        {"SELECT 物件番号 FROM T_取扱物件 WHERE 住所1+住所2 LIKE '*港区*'", {"3"}},
        // case-folded order and comparison
        {"SELECT 物件名 FROM T_取扱物件 WHERE 物件番号<=3 ORDER BY 物件名", {"Abb", "abc", "ABD"}},
        {"SELECT 物件番号 FROM T_取扱物件 WHERE 物件名='ABC'", {"1"}},
        {"SELECT 物件番号 FROM T_取扱物件 WHERE Left(物件名,2)='AB' ORDER BY 物件番号", {"1", "2", "3"}},
        {"SELECT COUNT(*) FROM T_取扱物件 WHERE 物件番号 BETWEEN 2 AND 3;", {"2"}},
        {"SELECT 物件番号 FROM T_取扱物件 WHERE NOT 物件番号 = 1 AND 物件番号 IN (2,4) ORDER BY 物件番号 DESC", {"4", "2"}},
        {"SELECT 物件番号 FROM T_取扱物件 AS T WHERE EXISTS (SELECT * FROM 緯度経度マスタ WHERE 緯度経度マスタ.物件ID=T.物件番号)",
         {"1", "2"}},
        {"SELECT 物件番号 FROM T_取扱物件 WHERE 物件番号 = 7 \\ 2 OR 物件番号 = 9 MOD 5 ORDER BY 物件番号", {"3", "4"}},
    };
    for (const QueryCase& c : cases) {
        const QString jet = QString::fromUtf8(c.jet);
        // Exceptions become recorded failures, so one bad statement does not hide the results of
        // the cases after it.
        try {
            EXPECT_EQ(run(jet), c.rows) << c.jet << "\n-> " << translate(jet).sql.toStdString();
        } catch (const ldb::DbError& e) {
            ADD_FAILURE() << c.jet << "\n" << e.description().toStdString();
        } catch (const std::exception& e) {
            // The failure came from running the SQL, so translating once more succeeds and can
            // show the text that SQLite refused.
            ADD_FAILURE() << c.jet << "\n-> " << translate(jet).sql.toStdString() << "\n" << e.what();
        }
    }
}

TEST_F(Translator, LstMotoCountsAreNullWhereAnAgentHasNoProperty) {
    // Agent 1 has two current properties, one of class 1, one of class 2 and none of class 3. An
    // agent without rows in a group gets Null and not 0, because the left join finds no counted
    // row to attach.
    EXPECT_EQ(run(kLstMoto + QStringLiteral(" ORDER BY 業者マスタ.業者No")),
              (QStringList{"1|甲|2|1|1|<null>", "2|乙|2|<null>|<null>|<null>", "3|丙|<null>|1|<null>|<null>"}));
    const ldb::Translation t = translate(kLstMoto);
    // The star stays a single hint that names its table, followed by the four counts. The
    // assertion ends the test before an index could run past the list.
    ASSERT_EQ(t.hints.size(), 5);
    EXPECT_EQ(t.hints[0].name, QStringLiteral("*"));
    EXPECT_EQ(t.hints[0].table, QStringLiteral("業者マスタ"));
    EXPECT_EQ(t.hints[1].name, QStringLiteral("通常"));
}

TEST_F(Translator, StatementsThatChangeData) {
    // The cases share one database and run in order, so some checks allow for earlier writes: the
    // joined update looks at 物件ID<10 because the insert before it added 20.
    struct WriteCase {
        const char* jet;
        ldb::StatementKind kind;
        // For a joined UPDATE this is the table whose column is set, not the one written first
        // after UPDATE.
        const char* target;
        // Plain SQLite text that skips the translator, so it shows what was stored: the Boolean
        // values 1 and 5 as -1, and '16/6/1 8:00' as 2016/06/01 08:00:00.
        const char* check;
        QStringList rows;
    } cases[] = {
        {"UPDATE 配信顧客リスト SET 削除フラグ=TRUE,更新日時=#2016/06/14#,更新者='o''neil' WHERE 顧客リストID=5",
         ldb::StatementKind::Update, "配信顧客リスト", "SELECT * FROM 配信顧客リスト ORDER BY 1",
         {"5|-1|2016/06/14 00:00:00|o'neil", "6|0|<null>|<null>"}},
        {"UPDATE 配信顧客リスト SET 配信顧客リスト.削除フラグ=1, 更新日時='16/6/1 8:00' WHERE 顧客リストID=6",
         ldb::StatementKind::Update, "配信顧客リスト", "SELECT * FROM 配信顧客リスト WHERE 顧客リストID=6",
         {"6|-1|2016/06/01 08:00:00|<null>"}},
        {"INSERT INTO HP出力履歴 (出力日) VALUES (\"2016/6/14 9:05:00\");", ldb::StatementKind::Insert, "HP出力履歴",
         "SELECT * FROM HP出力履歴", {"2016/06/14 09:05:00"}},
        {"INSERT INTO 緯度経度マスタ VALUES (20, 5)", ldb::StatementKind::Insert, "緯度経度マスタ",
         "SELECT * FROM 緯度経度マスタ WHERE 物件ID=20", {"20|-1"}},
        {"DELETE * FROM ステップメール区分マスタ WHERE 区分ID=3", ldb::StatementKind::Delete, "ステップメール区分マスタ",
         "SELECT 区分ID FROM ステップメール区分マスタ", {"4"}},
        {"UPDATE T_取扱物件 INNER JOIN 緯度経度マスタ ON T_取扱物件.物件番号=緯度経度マスタ.物件ID "
         "SET 緯度経度マスタ.会員公開 = True WHERE T_取扱物件.物件番号=2",
         ldb::StatementKind::Update, "緯度経度マスタ", "SELECT * FROM 緯度経度マスタ WHERE 物件ID<10 ORDER BY 物件ID",
         {"1|0", "2|-1", "9|0"}},
        {"DROP TABLE tmpdbwk_taro09:05:07", ldb::StatementKind::DropTable, "tmpdbwk_taro09:05:07",
         "SELECT count(*) FROM sqlite_master WHERE name='tmpdbwk_taro09:05:07'", {"0"}},
    };
    for (const WriteCase& c : cases) {
        const ldb::Translation t = translate(QString::fromUtf8(c.jet));
        EXPECT_EQ(t.kind, c.kind) << c.jet;
        EXPECT_EQ(t.targetTable, QString::fromUtf8(c.target)) << c.jet;
        try {
            f.exec(t.sql);
            EXPECT_EQ(f.rows(QString::fromUtf8(c.check)), c.rows) << c.jet << "\n-> " << t.sql.toStdString();
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.jet << "\n-> " << t.sql.toStdString() << "\n" << e.what();
        }
    }
}

TEST_F(Translator, HintsGiveTheTypesOfComputedColumns) {
    // With the table empty MAX would be Null; one row gives the final comparison a date and a
    // count of 1.
    f.exec(QStringLiteral("INSERT INTO HP出力履歴 VALUES ('2016/06/14 09:05:00')"));
    const ldb::Translation t = translate(
        QStringLiteral("SELECT MAX(出力日) AS 最新出力日, COUNT(*), 1.5 * 2, 'a' & 'b' FROM HP出力履歴"));
    ASSERT_EQ(t.hints.size(), 4);
    EXPECT_EQ(t.hints[0].name, QStringLiteral("最新出力日"));
    // SQLite holds the date as text, so the hint is what tells the caller that MAX of a Date
    // column is still a date.
    EXPECT_EQ(t.hints[0].type, FieldType::Date);
    // The number counts unnamed columns, not positions: COUNT(*) is second in the list but the
    // first without a name, so it gets 1000 and the product gets 1001.
    EXPECT_EQ(t.hints[1].name, QStringLiteral("Expr1000"));
    EXPECT_EQ(t.hints[1].type, FieldType::Long);
    EXPECT_EQ(t.hints[2].name, QStringLiteral("Expr1001"));
    EXPECT_EQ(t.hints[2].type, FieldType::Double);
    EXPECT_EQ(t.hints[3].type, FieldType::Text);
    // The product prints as 3.0 because one factor is a floating-point number, in line with its
    // Double hint.
    EXPECT_EQ(f.rows(t.sql), QStringList{"2016/06/14 09:05:00|1|3.0|ab"});

    const ldb::Translation col = translate(QStringLiteral("SELECT T.物件名, 物件番号 FROM T_取扱物件 AS T"));
    ASSERT_EQ(col.hints.size(), 2);
    EXPECT_EQ(col.hints[0].name, QStringLiteral("物件名"));
    EXPECT_EQ(col.hints[0].type, FieldType::Text);
    EXPECT_EQ(col.hints[0].size, 50);
    // The hint gives the real table behind the alias T. The second column is written without a
    // qualifier and is still resolved to its declared type.
    EXPECT_EQ(col.hints[0].table, QStringLiteral("T_取扱物件"));
    EXPECT_EQ(col.hints[1].type, FieldType::Long);
}

TEST_F(Translator, SelectIntoLeavesTheTableToTheLayer) {
    const ldb::Translation t = translate(QStringLiteral(
        "SELECT * INTO A_物件 FROM (SELECT 物件番号, 物件名 FROM T_取扱物件 UNION SELECT 物件番号, 物件名 FROM T_不要物件) AS T"));
    EXPECT_EQ(t.kind, ldb::StatementKind::SelectInto);
    EXPECT_EQ(t.intoTable, QStringLiteral("A_物件"));
    // Four rows and three rows with different numbers, so UNION removes none. The translated text
    // is a plain SELECT that can be run by itself.
    EXPECT_EQ(f.rows(t.sql).size(), 7);
    // The target name is handed over in intoTable alone; creating and filling that table is left
    // to the caller.
    EXPECT_FALSE(t.sql.contains(QStringLiteral("INTO")));
}

TEST_F(Translator, RefusesWhatItCannotTranslateFaithfully) {
    const struct {
        const char* jet;
        // The error number the caller sees. An unsupported function has its own number, apart from
        // syntax errors and from statement kinds that are not accepted.
        int number;
    } cases[] = {
        {"SELECT * FROM 顧客マスタ WHERE 氏名 LIKE '*[abc*'", ldb::kJetSyntaxError},
        {"SELECT DISTINCTROW 氏名 FROM 顧客マスタ", ldb::kJetSyntaxError},
        {"SELECT * FROM 顧客マスタ WHERE 顧客番号=%num%", ldb::kJetSyntaxError},
        {"SELECT [[ %DispColum% ]] FROM 顧客マスタ", ldb::kJetSyntaxError},
        {"SELECT * FROM 顧客マスタ WHERE 氏名='abc", ldb::kJetSyntaxError},
        {"SELECT * FROM 顧客マスタ WHERE 登録日>=#2016/13/01#", ldb::kJetSyntaxError},
        {"SELECT * FROM 顧客マスタ WHERE (顧客番号=1", ldb::kJetSyntaxError},
        {"SELECT * FROM 顧客マスタ; DROP TABLE X", ldb::kJetSyntaxError},
        {"SELECT TOP 10 PERCENT * FROM 顧客マスタ", ldb::kJetSyntaxError},
        {"SELECT StrConv(氏名, 1) FROM 顧客マスタ", 3085},
        {"SELECT * FROM 顧客マスタ WHERE 顧客番号=1 XOR 顧客番号=2", ldb::kJetSyntaxError},
        {"SELECT * FROM 顧客マスタ WHERE 氏名 = 'a' | 'b'", ldb::kJetSyntaxError},
        {"UPDATE T_取扱物件 LEFT JOIN 緯度経度マスタ ON T_取扱物件.物件番号=緯度経度マスタ.物件ID SET 会員公開=True",
         ldb::kJetSyntaxError},
        {"CREATE TABLE Y (a INTEGER)", ldb::kJetStatementError},
        {"DROP INDEX a ON X", ldb::kJetStatementError},
        {"", ldb::kJetStatementError},
    };
    for (const auto& c : cases) {
        try {
            // Refusal happens during translation, before SQLite sees anything. An unclosed LIKE
            // class is therefore reported even when no row would be tested against it.
            const ldb::Translation t = translate(QString::fromUtf8(c.jet));
            ADD_FAILURE() << c.jet << " translated to " << t.sql.toStdString();
        } catch (const ldb::DbError& e) {
            EXPECT_EQ(e.number(), c.number) << c.jet << ": " << e.description().toStdString();
            // The error carries the statement exactly as it was passed in, also when that was the
            // empty text.
            EXPECT_EQ(e.jetSql(), QString::fromUtf8(c.jet));
            EXPECT_FALSE(e.description().isEmpty());
        }
    }
}

TEST_F(Translator, QuotedAndEscapedValuesStayValues) {
    using ldb::sqltext::escapeLike;
    using ldb::sqltext::quoteText;
    EXPECT_EQ(quoteText(u"x'y"), QStringLiteral("'x''y'"));
    // Wildcards are put into a class of their own, '*' as "[*]" and '[' as "[[]", which LIKE reads
    // as the plain character.
    EXPECT_EQ(escapeLike(u"a*[b"), QStringLiteral("a[*][[]b"));
    // Mixes a quote, a statement separator, a comment mark and LIKE wildcards; it has to come back
    // from the table unchanged.
    const QString hostile = QStringLiteral("o'neil; DROP TABLE X -- *[#?");
    f.exec(translate(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (9, %1)").arg(quoteText(hostile))).sql);
    EXPECT_EQ(run(QStringLiteral("SELECT 氏名 FROM 顧客マスタ WHERE 氏名=%1").arg(quoteText(hostile))), QStringList{hostile});
    // Row 11 would match if '*' kept its wildcard meaning, and row 12 if the pattern did not have
    // to reach the end of the text.
    f.exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (10, 'a*[b'), (11, 'aXXb'), (12, 'a*[bc')"));
    EXPECT_EQ(run(QStringLiteral("SELECT 顧客番号 FROM 顧客マスタ WHERE 氏名 LIKE %1").arg(quoteText(escapeLike(u"a*[b")))),
              QStringList{"10"});
    // The outer stars are added after escaping and so stay wildcards. Quoting comes last, because
    // it has to double quotes anywhere in the finished pattern.
    EXPECT_EQ(run(QStringLiteral("SELECT 顧客番号 FROM 顧客マスタ WHERE 氏名 LIKE %1")
                      .arg(quoteText(QStringLiteral("*") + escapeLike(hostile) + QStringLiteral("*")))),
              QStringList{"9"});
    // X still has its rows, so the DROP TABLE inside the value was stored as text and not
    // executed.
    EXPECT_EQ(run(QStringLiteral("SELECT 顧客番号 FROM X")), (QStringList{"2", "3"}));
}

TEST_F(Translator, CacheReturnsTheSameTranslation) {
    ldb::TranslationCache cache(2);
    const QString jet = QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE HP公開=True");
    const ldb::Translation a = cache.get(jet, f);
    const ldb::Translation b = cache.get(jet, f);
    EXPECT_EQ(a.sql, b.sql);
    // The second get() added no entry: the same text and schema are served from the first one.
    EXPECT_EQ(cache.size(), 1u);
    cache.get(QStringLiteral("SELECT 1"), f);
    cache.get(QStringLiteral("SELECT 2"), f); // over capacity: starts again
    EXPECT_LE(cache.size(), 2u);
    // A statement that fails to translate throws through the cache just as it does without one.
    EXPECT_THROW(cache.get(QStringLiteral("SELECT * FROM X WHERE a LIKE '[a'"), f), ldb::DbError);
}

// A part over one text column that calls several of the system's functions is worked
// out once per distinct value of the column in a run: it must answer exactly as the
// part as written, for every value, collation, error and clock.
TEST_F(Translator, PartsKeptPerValueAnswerAsWritten) {
    f.table("築年", {{"id", FieldType::Long}, {"ym", FieldType::Text, 7}});
    // Rows 1 and 6 repeat a value, so a kept result can be used again. Rows 7 and 9 have the right
    // length but are no dates. A TEXT column does not convert a blob, so row 8 remains one.
    f.exec(QStringLiteral("INSERT INTO 築年 VALUES (1,'2016/01'),(2,'2015/12'),(3,'2010/00'),(4,NULL),(5,''),"
                          "(6,'2016/01'),(7,'abcdefg'),(8,X'323031362F3031'),(9,'Ab0000a')"));
    // At the fixed clock '2016/01' gives 5 and '2015/12' gives 6. '2010/00' is read as 2010/01 and
    // gives 77; Null and '' fall back to 1900/01 and give 1397.
    const QString age = QStringLiteral(
        "DATEDIFF('m',FORMAT(IIF(ym IS NULL OR ym='','1900/01',IIF(LEN(ym)<>7,'1900/01',"
        "IIF(RIGHT(ym,2)='00',LEFT(ym,4) & '/01',ym))),'YYYY/MM'),Now)");
    // Proves that the translator really keeps this part per value. Otherwise the checks below
    // could pass without touching that path.
    ASSERT_TRUE(translate(QStringLiteral("SELECT id FROM 築年 WHERE ") + age + QStringLiteral("<12")).sql.contains(u"jet_memo"));
    // In the NZ case row 4 turns Null into 0 on both sides and row 5 compares '' with ''. Row 9
    // starts with 'A' and ends with 'a', so it is left out because the comparison is binary.
    const QueryCase cases[] = {
        // the building age, repeated values, Null and '' (row 8 holds the same bytes as a blob)
        {"SELECT id FROM 築年 WHERE id NOT IN (7,9) AND DATEDIFF('m',FORMAT(IIF(ym IS NULL OR ym='','1900/01',IIF(LEN(ym)<>7,"
         "'1900/01',IIF(RIGHT(ym,2)='00',LEFT(ym,4) & '/01',ym))),'YYYY/MM'),Now)<12 ORDER BY id",
         {"1", "2", "6", "8"}},
        // a compare written without a collation stays binary: 'A' and 'b' differ here
        {"SELECT id FROM 築年 WHERE NZ(LEFT(ym,1),0)=NZ(RIGHT(ym,1),0) ORDER BY id", {"2", "4", "5"}},
        // text compares of the system ignore case, inside a kept part too
        {"SELECT 物件番号 FROM T_取扱物件 WHERE IIF(LEFT(物件名,1)='a',LEN(物件名 & 'x'),0)=4 ORDER BY 物件番号",
         {"1", "2", "3"}},
        // a kept part in the select list
        {"SELECT id, LEFT(ym,4) & '-' & RIGHT(ym,2) AS k FROM 築年 WHERE id IN (3,4,7) ORDER BY id",
         {"3|2010-00", "4|-", "7|abcd-fg"}},
    };
    for (const QueryCase& c : cases)
        EXPECT_EQ(run(QString::fromUtf8(c.jet)), c.rows) << c.jet;

    // An error of the part on one value is the statement's error.
    const QString bad = f.errorOf(translate(QStringLiteral("SELECT id FROM 築年 WHERE ") + age +
                                            QStringLiteral(">0 AND DATEDIFF('m',FORMAT(ym & '','YYYY/MM'),Now)>0"))
                                      .sql);
    // errorOf() returns an empty text on success, so the prefix shows both that the statement
    // failed and which error number came through SQLite.
    EXPECT_TRUE(bad.startsWith(u"jet:3464:")) << bad.toStdString();

    // One prepared statement run at two moments: kept results do not outlive the clock.
    const QByteArray sql = translate(QStringLiteral("SELECT count(*) FROM 築年 WHERE id<7 AND ") + age +
                                     QStringLiteral("<6")).sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    // Prepared by hand because rows() prepares a new statement on each call, and this check needs
    // one statement run twice.
    ASSERT_EQ(sqlite3_prepare_v2(f.db(), sql.constData(), -1, &st, nullptr), SQLITE_OK);
    QStringList counts;
    // In June the ages are 5, 6, 77, 1397, 1397 and 5, so two are below 6. On 2 May each is one
    // month less and '2015/12' drops to 5, which makes three; results kept from the first run
    // would give 2 again.
    for (const QDate day : {QDate(2016, 6, 14), QDate(2016, 5, 2)}) {
        Clock::setFixed(QDateTime(day, QTime(9, 0)));
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        counts << QString::number(sqlite3_column_int(st, 0));
        // Ends the first run, so that the next step starts the same statement from the beginning
        // under the new clock.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    EXPECT_EQ(counts, (QStringList{"2", "3"}));

    // A statement part way through its rows keeps its part's results while the
    // connection's other statements bring so many parts that its store starts afresh;
    // another statement of the same part answers from them.
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 0)));
    const QString ages = QStringLiteral("SELECT id, ") + age + QStringLiteral(" FROM 築年 WHERE id<7 ORDER BY id");
    // The reference answer, taken before any other statement can disturb the kept results.
    const QStringList whole = run(ages);
    const QByteArray partWay = translate(ages).sql.toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(f.db(), partWay.constData(), -1, &st, nullptr), SQLITE_OK);
    QStringList stepped;
    // Builds rows in the same "id|age" form as rows(). It returns false on an error as well as at
    // the end; an error would leave the list short and fail the last comparison.
    const auto step = [&] {
        if (sqlite3_step(st) != SQLITE_ROW)
            return false;
        stepped << QString::number(sqlite3_column_int(st, 0)) + QLatin1Char('|') + QString::number(sqlite3_column_int(st, 1));
        return true;
    };
    // Leaves the statement open on its first row while the loop below runs other statements on the
    // same connection.
    ASSERT_TRUE(step());
    // Each bound makes a different statement text, 50 in all. The count stays 4 throughout: 5, 6,
    // 77 and 5 are below 100, and the two ages of 1397 are above the highest bound, 149.
    for (int months = 100; months < 150; ++months)
        EXPECT_EQ(run(QStringLiteral("SELECT count(*) FROM 築年 WHERE id<7 AND ") + age + QStringLiteral("<") +
                      QString::number(months)),
                  QStringList{QStringLiteral("4")});
    // Runs the same part again while the first statement is still part way through its rows.
    EXPECT_EQ(run(ages), whole);
    while (step()) {
    }
    // Finalized before the comparison and before the fixture closes the connection, which an open
    // statement would prevent.
    sqlite3_finalize(st);
    EXPECT_EQ(stepped, whole);
}
