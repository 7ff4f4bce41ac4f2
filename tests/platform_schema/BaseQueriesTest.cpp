// The named base queries of the property lists, written as the query builder holds
// them, run through the database layer on a fixture with one property of each class.
#include <QMap>
#include <gtest/gtest.h>

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/TempAppFolder.h"

using namespace ldb;

namespace {

// Builds a set of named SQL queries and runs each one on a small fixture database. baseQueries()
// assembles the texts from shared column and join fragments, doubles them for the second property
// table and appends two counting queries. The BaseQueries fixture fills fresh tables before each
// test, and its rows() helper turns a query into a row count. One test compares the counts, the
// others read single columns. The expected values rest on the exact rows SetUp inserts and on the
// order of the query list, so these must change together.
struct BaseQuery {
    QString key;
    // Usually a whole SELECT, but a bare table name under the tbl keys; rows() passes both forms
    // to openRecordset alike.
    QString sql;
};

// The 26 base queries in their collection order.
QList<BaseQuery> baseQueries() {
    // Ends in a comma because another column list has to follow it, whereas the agents list ends
    // in a space and goes directly before FROM.
    const QString fees = QStringLiteral("諸費用名1,諸費用額1,諸費用名2,諸費用額2,諸費用名3,諸費用額3,諸費用名4,諸費用額4,");
    const QString agents = QStringLiteral("元付業者名,元付業者Tel,元付業者Fax,元付業者Email,元付業者URL,元付業者携帯電話,")
                           + QStringLiteral("客付業者名,客付業者Tel,客付業者Fax,客付業者Email,客付業者URL,客付業者携帯電話,")
                           + QStringLiteral("オーナー名,オーナーTel,オーナーFax,オーナーEmail,オーナーURL,オーナー携帯電話 ");
    const QString fee1 = QStringLiteral("T_取扱物件 LEFT JOIN Q_取扱物件諸費用1 ON T_取扱物件.物件番号=Q_取扱物件諸費用1.諸費用物件番号1");
    // Each further join starts with a closing parenthesis, as Access SQL nests multiple joins. The
    // query using the fragments must open one parenthesis per such join: lst0 opens six, three for
    // the fee slots 2 to 4 and one each for m, c and o.
    const QString feeN = QStringLiteral(") LEFT JOIN Q_取扱物件諸費用2 ON T_取扱物件.物件番号=Q_取扱物件諸費用2.諸費用物件番号2")
                         + QStringLiteral(") LEFT JOIN Q_取扱物件諸費用3 ON T_取扱物件.物件番号=Q_取扱物件諸費用3.諸費用物件番号3")
                         + QStringLiteral(") LEFT JOIN Q_取扱物件諸費用4 ON T_取扱物件.物件番号=Q_取扱物件諸費用4.諸費用物件番号4");
    // Same join as m but without the leading parenthesis, for queries in which it is the first
    // join.
    const QString m0 = QStringLiteral("T_取扱物件 LEFT JOIN Q_元付業者 ON T_取扱物件.元付業者No=Q_元付業者.元付業者番号");
    const QString m = QStringLiteral(") LEFT JOIN Q_元付業者 ON T_取扱物件.元付業者No=Q_元付業者.元付業者番号");
    const QString c = QStringLiteral(") LEFT JOIN Q_客付業者 ON T_取扱物件.客付業者No=Q_客付業者.客付業者番号");
    const QString o = QStringLiteral(") LEFT JOIN Q_オーナー ON T_取扱物件.オーナーNo=Q_オーナー.オーナー番号");

    const QList<BaseQuery> zero = {
        {QStringLiteral("lst0"), QStringLiteral("SELECT T_取扱物件.*,") + fees + agents + QStringLiteral("FROM((((((") + fee1 + feeN + m + c + o},
        {QStringLiteral("mod0"), QStringLiteral("SELECT T_取扱物件.*,") + agents + QStringLiteral("FROM((") + m0 + c + o},
        {QStringLiteral("mch0"), QStringLiteral("SELECT 物件番号,物件コード,種別,物件分類,物件名,住所1,賃料,面積㎡,")
                                     + QStringLiteral("特色,確認日,登録日,HP公開,公開オプション,和暦築年月,西暦築年月,小学校区,中学校区,")
                                     + QStringLiteral("評価点,元付業者名,元付業者Tel,オーナー名,オーナーTel,画像有無コード,画像公開方式,号室,引渡時期,引渡年月 ")
                                     + QStringLiteral("FROM(") + m0 + o},
        {QStringLiteral("mchlst0"), QStringLiteral("SELECT 物件番号 FROM T_取扱物件")},
        {QStringLiteral("adv0"), QStringLiteral("SELECT T_取扱物件.* FROM T_取扱物件")},
        {QStringLiteral("std0"), QStringLiteral("SELECT * FROM T_取扱物件")},
        {QStringLiteral("std0-諸費用"), QStringLiteral("SELECT * FROM T_取扱物件諸費用")},
        {QStringLiteral("tbl0"), QStringLiteral("T_取扱物件")},
        {QStringLiteral("tbl0-諸費用"), QStringLiteral("T_取扱物件諸費用")},
        {QStringLiteral("tms0"), QStringLiteral("SELECT [[ %DispColum% ]] ") + QStringLiteral("FROM ")
                                     + QStringLiteral("T_取扱物件 INNER JOIN 棟物件 ON T_取扱物件.物件番号=棟物件.物件番号 ")},
        {QStringLiteral("mnt0"), QStringLiteral("SELECT 物件番号,メモ,元付業者No,客付業者No,オーナーNo,元付業者名,客付業者名,オーナー名 ")
                                     + QStringLiteral("FROM ((") + m0 + c + o},
        {QStringLiteral("dtm0"), QStringLiteral("SELECT 種別,物件分類,公開オプション,HP公開,確認日,物件番号,物件コード,登録日,")
                                     + QStringLiteral("種目,物件名,住所1,土地面積,建物面積,価格,元付業者名,元付業者Tel,")
                                     + QStringLiteral("特色,メモ,沿線,駅名,バス,徒歩,バス停種別,バス停名,バス停手段,バス停時間,区分,小学校区,中学校区,確認予定日,物件担当者,")
                                     + QStringLiteral("客付業者名,客付業者Tel ") + QStringLiteral("FROM (") + m0 + c},
    };
    // Every entry is followed by its counterpart, so entry i of zero lands at index 2i and its
    // twin at 2i+1. The twelve pairs fill 0 to 23, and the tests rely on these positions.
    QList<BaseQuery> out;
    for (const BaseQuery& q : zero) {
        out << q;
        // The copies are needed because replace() edits in place and q is const. Key std0-諸費用
        // becomes std1-諸費用. The leading underscore in the pattern catches the T_ and Q_ names
        // together, while 棟物件 stays as it is, so both tms queries join the same building table.
        out << BaseQuery{QString(q.key).replace(QLatin1Char('0'), QLatin1Char('1')),
                         QString(q.sql).replace(QStringLiteral("_取扱物件"), QStringLiteral("_不要物件"))};
    }
    // One grouped subquery per class, the class 0 count from T_取扱物件 and classes 1 to 3 from
    // T_不要物件. The left joins keep an agent without properties in the result, with Null instead of
    // 0 in the count columns.
    const QString moto = QStringLiteral(
        "SELECT 業者マスタ.*,T_通常.通常,T_商談中.商談中,T_成約済.成約済,T_部屋止.部屋止 "
        "FROM (((業者マスタ "
        "LEFT JOIN [SELECT T_不要物件.元付業者No,COUNT(T_不要物件.元付業者No) AS 商談中 "
        "FROM T_不要物件 WHERE T_不要物件.物件分類=1 GROUP BY T_不要物件.元付業者No]. AS T_商談中 ON 業者マスタ.業者No=T_商談中.元付業者No) "
        "LEFT JOIN [SELECT T_不要物件.元付業者No,COUNT(T_不要物件.元付業者No) AS 成約済 "
        "FROM T_不要物件 WHERE T_不要物件.物件分類=2 GROUP BY T_不要物件.元付業者No]. AS T_成約済 ON 業者マスタ.業者No=T_成約済.元付業者No) "
        "LEFT JOIN [SELECT T_不要物件.元付業者No,COUNT(T_不要物件.元付業者No) AS 部屋止 "
        "FROM T_不要物件 WHERE T_不要物件.物件分類=3 GROUP BY T_不要物件.元付業者No]. AS T_部屋止 ON 業者マスタ.業者No=T_部屋止.元付業者No) "
        "LEFT JOIN [SELECT T_取扱物件.元付業者No,COUNT(T_取扱物件.元付業者No) AS 通常 "
        "FROM T_取扱物件 WHERE T_取扱物件.物件分類=0 GROUP BY T_取扱物件.元付業者No]. AS T_通常 ON 業者マスタ.業者No=T_通常.元付業者No");
    out << BaseQuery{QStringLiteral("lst-moto"), moto};
    // The replacement reaches the selected column, the grouping and the join condition alike, so
    // the same counts are taken per owner.
    out << BaseQuery{QStringLiteral("lst-owner"), QString(moto).replace(QStringLiteral("元付業者No"), QStringLiteral("オーナーNo"))};
    return out;
}

class BaseQueries : public ::testing::Test {
protected:
    void SetUp() override {
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // Agents: 1 lists classes 0 and 1, 2 lists classes 2 and 3, 3 owns all four, 4 has none.
        for (int n = 1; n <= 4; ++n)
            db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel) VALUES (%1, '業者%1', '03-0000-000%1')").arg(n));
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件分類, 物件名, 元付業者No, 客付業者No, オーナーNo, HP公開) "
                                  "VALUES (10, 0, '通常荘', 1, 2, 3, True)"));
        // Indexed by class: property 11 goes to agent 1, properties 12 and 13 to agent 2. Entry 0
        // is not read, since the loop starts at class 1.
        const int lister[] = {0, 1, 2, 2};
        for (int cls = 1; cls <= 3; ++cls)
            db.execute(QStringLiteral("INSERT INTO T_不要物件 (物件番号, 物件分類, 物件名, 元付業者No, オーナーNo) "
                                      "VALUES (%1, %2, '物件%2', %3, 3)").arg(10 + cls).arg(cls).arg(lister[cls]));
        // Slots count from 0 and amounts from 1000, so slot 3 holds 費用3 with 4000.
        for (int slot = 0; slot < 4; ++slot)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額, 単位) "
                                      "VALUES (10, %1, '費用%1', %2, '円')").arg(slot).arg(1000 * (slot + 1)));
        db.execute(QStringLiteral("INSERT INTO T_不要物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (11, 0, '鍵交換', 15000)"));
        db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (1, 10)"));
        db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (1, 11)"));
    }
    void TearDown() override { mShellKt::CloseObjects(db); }

    long rows(const QString& source) {
        Recordset rs = db.openRecordset(source, RecordsetKind::Snapshot);
        // The cursor goes to the last row before the count is read, because a DAO style record
        // count covers only the rows visited so far. An empty result has no last row to go to.
        if (!rs.eof())
            rs.moveLast();
        const long n = rs.recordCount();
        rs.close();
        return n;
    }

    // Declared before db, so it is destroyed after it.
    TempAppFolder folder;
    Database db;
};

} // namespace

TEST_F(BaseQueries, EveryBaseQueryTranslatesAndRuns) {
    const QList<BaseQuery> queries = baseQueries();
    ASSERT_EQ(queries.size(), 26);
    // Rows on the fixture: one class-0 property, three of classes 1-3, four fee rows
    // of the class-0 property and one of the class-1 property, one building member each.
    const QMap<QString, long> expected = {
        {QStringLiteral("lst0"), 1}, {QStringLiteral("lst1"), 3}, {QStringLiteral("mod0"), 1}, {QStringLiteral("mod1"), 3},
        {QStringLiteral("mch0"), 1}, {QStringLiteral("mch1"), 3}, {QStringLiteral("mchlst0"), 1}, {QStringLiteral("mchlst1"), 3},
        {QStringLiteral("adv0"), 1}, {QStringLiteral("adv1"), 3}, {QStringLiteral("std0"), 1}, {QStringLiteral("std1"), 3},
        {QStringLiteral("std0-諸費用"), 4}, {QStringLiteral("std1-諸費用"), 1}, {QStringLiteral("tbl0"), 1},
        {QStringLiteral("tbl1"), 3}, {QStringLiteral("tbl0-諸費用"), 4}, {QStringLiteral("tbl1-諸費用"), 1},
        {QStringLiteral("tms0"), 1}, {QStringLiteral("tms1"), 1}, {QStringLiteral("mnt0"), 1}, {QStringLiteral("mnt1"), 3},
        {QStringLiteral("dtm0"), 1}, {QStringLiteral("dtm1"), 3}, {QStringLiteral("lst-moto"), 4},
        {QStringLiteral("lst-owner"), 4}};
    // A failed expectation or a DbError is recorded under the query's key and the loop goes on, so
    // one run reports every broken query.
    for (const BaseQuery& q : queries) {
        QString sql = q.sql;
        // The tms text holds a marker in place of its column list and cannot run until a real
        // column is put in.
        if (q.key.startsWith(QLatin1String("tms")))
            sql.replace(QStringLiteral("[[ %DispColum% ]]"), QStringLiteral("物件名"));
        try {
            // A key without an expected count yields -1, which no row count equals, so a new query
            // cannot pass unnoticed.
            EXPECT_EQ(rows(sql), expected.value(q.key, -1)) << q.key.toStdString();
        } catch (const DbError& e) {
            ADD_FAILURE() << q.key.toStdString() << ": " << e.number() << " " << e.description().toStdString();
        }
    }
}

TEST_F(BaseQueries, ListQueryCarriesFeesAndContacts) {
    Recordset rs = db.openRecordset(baseQueries()[0].sql + QStringLiteral(" WHERE 物件番号=10"), RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[u"物件名"].text(), QStringLiteral("通常荘"));
    EXPECT_TRUE(rs[u"HP公開"].toBool());
    EXPECT_EQ(rs[u"諸費用名1"].text(), QStringLiteral("費用0"));
    // The fourth fee column shows the row with 表示順 3, hence 4000.
    EXPECT_EQ(rs[u"諸費用額4"].toLong(), 4000);
    EXPECT_EQ(rs[u"元付業者名"].text(), QStringLiteral("業者1"));
    EXPECT_EQ(rs[u"客付業者Tel"].text(), QStringLiteral("03-0000-0002"));
    EXPECT_EQ(rs[u"オーナー名"].text(), QStringLiteral("業者3"));
    rs.close();
    // The class-1 list: only the first fee slot of property 11 is set.
    rs = db.openRecordset(baseQueries()[1].sql + QStringLiteral(" WHERE 物件番号=11"), RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[u"諸費用名1"].text(), QStringLiteral("鍵交換"));
    EXPECT_TRUE(rs[u"諸費用名2"].isNull());
    // The fixture gives property 11 no 客付業者No, so the left join finds no partner.
    EXPECT_TRUE(rs[u"客付業者名"].isNull());
    rs.close();
}

TEST_F(BaseQueries, AgentCountsPerClassWithNullWhereNone) {
    struct Case {
        int key;          // index in the collection
        int agent;
        QVariantList counts;  // 通常, 商談中, 成約済, 部屋止 (invalid = Null)
    };
    // A default QVariant is invalid, which marks a count expected to be Null.
    const QVariant null;
    // Keys 24 and 25 are lst-moto and lst-owner. Agent 1 lists property 10 (class 0) and 11 (class
    // 1), giving 1, 1, Null, Null. Agent 2 is also the 客付業者 of property 10, but that role is not
    // counted.
    const QList<Case> cases = {
        {24, 1, {1, 1, null, null}}, {24, 2, {null, null, 1, 1}}, {24, 3, {null, null, null, null}},
        {24, 4, {null, null, null, null}},
        {25, 3, {1, 1, 1, 1}}, {25, 1, {null, null, null, null}},
    };
    const QList<BaseQuery> queries = baseQueries();
    for (const Case& c : cases) {
        Recordset rs = db.openRecordset(queries[c.key].sql, RecordsetKind::Snapshot);
        bool found = false;
        // The queries have no ORDER BY, so the agent's row is searched for by number.
        for (; !rs.eof(); rs.moveNext()) {
            if (rs[u"業者No"].toLong() != c.agent)
                continue;
            found = true;
            EXPECT_EQ(rs[u"業者名"].text(), QStringLiteral("業者%1").arg(c.agent));
            // Same order as the counts in Case, since both are read with the same index.
            const char16_t* names[] = {u"通常", u"商談中", u"成約済", u"部屋止"};
            for (int i = 0; i < 4; ++i) {
                const std::string what = queries[c.key].key.toStdString() + " agent " + std::to_string(c.agent) + " "
                                         + QString::fromUtf16(names[i]).toStdString();
                if (c.counts[i].isValid())
                    EXPECT_EQ(rs[names[i]].toLong(-1), c.counts[i].toLongLong()) << what;
                else
                    EXPECT_TRUE(rs[names[i]].isNull()) << what;
            }
        }
        // Without this check an agent absent from the result would skip all comparisons and the
        // case would pass.
        EXPECT_TRUE(found) << c.agent;
        rs.close();
    }
}
