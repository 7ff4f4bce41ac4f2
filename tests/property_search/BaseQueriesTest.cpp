// The named base queries of the property lists: their keys and texts as the query
// builder holds them, and their rows and columns through the database layer on a
// fixture with one property of each class.
#include <QMap>
#include <functional>
#include <gtest/gtest.h>

#include "Printers.h"

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"
#include "property/search/cSQLUtilities.h"
#include "support/TempAppFolder.h"

using namespace ldb;

namespace {

// Runs the query texts held by cSQLUtilities against a small database and pins both their wording
// and their results. baseQueries() copies the keys and texts of a new utilities object into a
// list, so a list index is also the collection index. The BaseQueries tests open those texts as
// snapshots on the rows that SetUp inserts, and compare row counts, field values and column
// counts. The BaseQueryCollection tests open no database: they check key order, wording and the
// errors of the collection. Some tests pick queries by index, so they hold only while the key
// order does.
struct BaseQuery {
    QString key;
    QString sql;
};

// The base queries of a fresh utilities object, in their collection order.
QList<BaseQuery> baseQueries() {
    cSQLUtilities u;
    QList<BaseQuery> out;
    for (const QString& key : u.QueryKeys())
        out << BaseQuery{key, u.GetQueryCollection(key)};
    return out;
}

// Gives each test its own four agents, four properties, five fee rows and two building members. A
// property number is 10 plus the class: 10 is the class-0 row in T_取扱物件, and 11 to 13 are classes
// 1 to 3 in T_不要物件. The expected values in the tests are worked out from these rows, so a changed
// row here shifts counts in several tests.
class BaseQueries : public ::testing::Test {
protected:
    void SetUp() override {
        // The databases are prepared before the main one is opened into db, and the inserts below
        // need the open handle.
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // Agents: 1 lists classes 0 and 1, 2 lists classes 2 and 3, 3 owns all four, 4 has none.
        for (int n = 1; n <= 4; ++n)
            db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel) VALUES (%1, '業者%1', '03-0000-000%1')").arg(n));
        // The three agent roles get three different numbers (1 lists, 2 is 客付, 3 owns), so a join
        // on the wrong agent column shows up as a wrong name.
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件分類, 物件名, 元付業者No, 客付業者No, オーナーNo, HP公開) "
                                  "VALUES (10, 0, '通常荘', 1, 2, 3, True)"));
        // Indexed by class. The loop starts at 1, so the leading 0 only fills the place of class
        // 0: class 1 gets agent 1, classes 2 and 3 get agent 2.
        const int lister[] = {0, 1, 2, 2};
        for (int cls = 1; cls <= 3; ++cls)
            db.execute(QStringLiteral("INSERT INTO T_不要物件 (物件番号, 物件分類, 物件名, 元付業者No, オーナーNo) "
                                      "VALUES (%1, %2, '物件%2', %3, 3)").arg(10 + cls).arg(cls).arg(lister[cls]));
        // Slots count from 0 here, while the fee columns of the list queries count from 1. Slot 3
        // is stored as 費用3 with 4000 and comes back as 諸費用額4.
        for (int slot = 0; slot < 4; ++slot)
            db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額, 単位) "
                                      "VALUES (10, %1, '費用%1', %2, '円')").arg(slot).arg(1000 * (slot + 1)));
        // Property 11 gets slot 0 only, which leaves its other fee columns to be read as Null.
        db.execute(QStringLiteral("INSERT INTO T_不要物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額) VALUES (11, 0, '鍵交換', 15000)"));
        // Building 1 holds one property from each table, so each of the two tms queries has
        // exactly one member to find.
        db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (1, 10)"));
        db.execute(QStringLiteral("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (1, 11)"));
    }
    void TearDown() override { mShellKt::CloseObjects(db); }

    // Takes whatever openRecordset accepts as a source, a SELECT or a bare table name: the tbl
    // texts are only names such as T_不要物件諸費用. The count is read after moving to the last row, so
    // it covers the whole set. An empty set skips that move, as it has no last row.
    long rows(const QString& source) {
        Recordset rs = db.openRecordset(source, RecordsetKind::Snapshot);
        if (!rs.eof())
            rs.moveLast();
        const long n = rs.recordCount();
        rs.close();
        return n;
    }

    // Declared before db, so it is constructed first and destroyed last: the folder object
    // outlives the database object.
    TempAppFolder folder;
    Database db;
};

} // namespace

TEST_F(BaseQueries, EveryBaseQueryTranslatesAndRuns) {
    const QList<BaseQuery> queries = baseQueries();
    // Stops the test at once if the collection has grown or shrunk, as the expected map below has
    // one entry for each of the 26 keys.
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
    for (const BaseQuery& q : queries) {
        QString sql = q.sql;
        // The tms texts carry a placeholder where the caller puts the column to display, so a real
        // column name has to go in before they can run.
        if (q.key.startsWith(QLatin1String("tms")))
            sql.replace(QStringLiteral("[[ %DispColum% ]]"), QStringLiteral("物件名"));
        try {
            // A key that is not in the map expects -1, which no row count can equal, so a renamed
            // query fails here instead of being passed over.
            EXPECT_EQ(rows(sql), expected.value(q.key, -1)) << q.key.toStdString();
        } catch (const DbError& e) {
            // Recorded as a failure without leaving the loop, so one query that the database
            // rejects does not hide the results of those after it.
            ADD_FAILURE() << q.key.toStdString() << ": " << e.number() << " " << e.description().toStdString();
        }
    }
}

TEST_F(BaseQueries, ListQueryCarriesFeesAndContacts) {
    // Index 0 is lst0. The WHERE is simply added to the end of the text, which works because the
    // base text has no WHERE, GROUP BY or ORDER BY of its own behind the joins.
    Recordset rs = db.openRecordset(baseQueries()[0].sql + QStringLiteral(" WHERE 物件番号=10"), RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[u"物件名"].text(), QStringLiteral("通常荘"));
    EXPECT_TRUE(rs[u"HP公開"].toBool());
    EXPECT_EQ(rs[u"諸費用名1"].text(), QStringLiteral("費用0"));
    EXPECT_EQ(rs[u"諸費用額4"].toLong(), 4000);
    EXPECT_EQ(rs[u"元付業者名"].text(), QStringLiteral("業者1"));
    EXPECT_EQ(rs[u"客付業者Tel"].text(), QStringLiteral("03-0000-0002"));
    EXPECT_EQ(rs[u"オーナー名"].text(), QStringLiteral("業者3"));
    rs.close();
    // The class-1 list: only the first fee slot of property 11 is set.
    rs = db.openRecordset(baseQueries()[1].sql + QStringLiteral(" WHERE 物件番号=11"), RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[u"諸費用名1"].text(), QStringLiteral("鍵交換"));
    // The row must still appear with Null in the unset columns. An inner join would drop property
    // 11 altogether, as it has neither a second fee nor a 客付 agent.
    EXPECT_TRUE(rs[u"諸費用名2"].isNull());
    EXPECT_TRUE(rs[u"客付業者名"].isNull());
    rs.close();
}

// Index 24 is lst-moto, which counts by lister, and 25 is lst-owner, which counts by owner. Agent
// 2 lists properties 12 and 13, giving Null, Null, 1, 1. Being the 客付 agent of property 10 adds
// nothing to its class-0 count.
TEST_F(BaseQueries, AgentCountsPerClassWithNullWhereNone) {
    struct Case {
        int key;          // index in the collection
        int agent;
        QVariantList counts;  // 通常, 商談中, 成約済, 部屋止 (invalid = Null)
    };
    // A default QVariant is invalid, which is how this table writes a count that must be Null and
    // not 0.
    const QVariant null;
    const QList<Case> cases = {
        {24, 1, {1, 1, null, null}}, {24, 2, {null, null, 1, 1}}, {24, 3, {null, null, null, null}},
        {24, 4, {null, null, null, null}},
        {25, 3, {1, 1, 1, 1}}, {25, 1, {null, null, null, null}},
    };
    const QList<BaseQuery> queries = baseQueries();
    for (const Case& c : cases) {
        Recordset rs = db.openRecordset(queries[c.key].sql, RecordsetKind::Snapshot);
        bool found = false;
        // Scans all rows for the agent, so the test does not depend on the order in which the
        // query returns them.
        for (; !rs.eof(); rs.moveNext()) {
            if (rs[u"業者No"].toLong() != c.agent)
                continue;
            found = true;
            EXPECT_EQ(rs[u"業者名"].text(), QStringLiteral("業者%1").arg(c.agent));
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
        // Agents without a property must still have a row. Without this check the case of agent 4
        // would pass on an empty result, as none of the comparisons in the loop would run.
        EXPECT_TRUE(found) << c.agent;
        rs.close();
    }
}

TEST_F(BaseQueries, ResultColumnsOfEachListKind) {
    const auto columns = [this](const QString& sql) {
        Recordset rs = db.openRecordset(sql, RecordsetKind::Snapshot);
        const int n = rs.fieldCount();
        rs.close();
        return n;
    };
    cSQLUtilities u;
    // Widths are measured on the real tables, so a new column there does not upset the sums below.
    // The dormant queries are held to the same number, which also requires T_不要物件 to be as wide as
    // T_取扱物件.
    const int property = columns(QStringLiteral("SELECT * FROM T_取扱物件"));
    const int agent = columns(QStringLiteral("SELECT * FROM 業者マスタ"));
    ASSERT_GT(property, 100);
    // Four fee names and amounts; six contact columns each of 元付業者, 客付業者, オーナー.
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"lst", property + 8 + 18}, {"mod", property + 18}, {"mch", 27}, {"mchlst", 1}, {"adv", property},
                 {"std", property}, {"mnt", 8}, {"dtm", 33}};
    for (const auto& c : cases)
        for (const char* digit : {"0", "1"}) {
            const QString key = QString::fromUtf8(c.key) + QString::fromUtf8(digit);
            EXPECT_EQ(columns(u.GetQueryCollection(key)), c.expected) << key.toStdString();
        }
    // The agent's own columns plus one count for each of the four classes.
    EXPECT_EQ(columns(u.GetQueryCollection(QStringLiteral("lst-moto"))), agent + 4);
    EXPECT_EQ(columns(u.GetQueryCollection(QStringLiteral("lst-owner"))), agent + 4);
}

TEST(BaseQueryCollection, KeysInOrderAndEachDormantTextFollowsItsManagedOne) {
    cSQLUtilities u;
    const QStringList keys = u.QueryKeys();
    const QStringList expected = {
        "lst0", "lst1", "mod0", "mod1", "mch0", "mch1", "mchlst0", "mchlst1", "adv0", "adv1", "std0", "std1", "std0-諸費用",
        "std1-諸費用", "tbl0", "tbl1", "tbl0-諸費用", "tbl1-諸費用", "tms0", "tms1", "mnt0", "mnt1", "dtm0", "dtm1", "lst-moto",
        "lst-owner"};
    EXPECT_EQ(keys, expected);
    // Walks the first 24 keys as pairs, from 0 and 1 up to 22 and 23. The last two keys, lst-moto
    // and lst-owner, are no such pair and stay out.
    for (int i = 0; i < 24; i += 2) {
        const QString managed = u.GetQueryCollection(keys[i]);
        EXPECT_TRUE(managed.contains(QStringLiteral("T_取扱物件"))) << keys[i].toStdString();
        EXPECT_FALSE(managed.contains(QStringLiteral("_不要物件"))) << keys[i].toStdString();
        // Replacing from the underscore on catches both the T_ tables and the Q_ fee queries. The
        // replacement works on a copy because replace() changes the string it is called on.
        EXPECT_EQ(QString(managed).replace(QStringLiteral("_取扱物件"), QStringLiteral("_不要物件")), u.GetQueryCollection(keys[i + 1]))
            << keys[i].toStdString();
    }
}

TEST(BaseQueryCollection, TextsTheCallersBuildOn) {
    cSQLUtilities u;
    // Plain ones, exactly.
    EXPECT_EQ(u.GetQueryCollection(QStringLiteral("std0")), QStringLiteral("SELECT * FROM T_取扱物件"));
    EXPECT_EQ(u.GetQueryCollection(QStringLiteral("adv1")), QStringLiteral("SELECT T_不要物件.* FROM T_不要物件"));
    EXPECT_EQ(u.GetQueryCollection(QStringLiteral("mchlst0")), QStringLiteral("SELECT 物件番号 FROM T_取扱物件"));
    EXPECT_EQ(u.GetQueryCollection(QStringLiteral("tbl1-諸費用")), QStringLiteral("T_不要物件諸費用"));
    // Keys ignore letter case.
    EXPECT_EQ(u.GetQueryCollection(QStringLiteral("LST0")), u.GetQueryCollection(QStringLiteral("lst0")));
    // A WHERE phrase may follow the building-member query directly.
    EXPECT_TRUE(u.GetQueryCollection(QStringLiteral("tms0")).endsWith(QStringLiteral("棟物件.物件番号 ")));
    // Together with the line above this allows exactly one blank at the end.
    EXPECT_FALSE(u.GetQueryCollection(QStringLiteral("tms0")).endsWith(QStringLiteral("  ")));
    // Six opening parentheses after FROM, one closing one before each join after the first.
    const QString lst0 = u.GetQueryCollection(QStringLiteral("lst0"));
    EXPECT_TRUE(lst0.contains(QStringLiteral("FROM((((((T_取扱物件 LEFT JOIN Q_取扱物件諸費用1 ")));
    // Counted over the whole text, so the six parentheses of the join nesting are the only opening
    // ones. Seven joins need six, as the first join has none to close.
    EXPECT_EQ(lst0.count(u'('), 6);
    EXPECT_EQ(lst0.count(QStringLiteral(") LEFT JOIN ")), 6);
    EXPECT_EQ(lst0.count(QStringLiteral("LEFT JOIN ")), 7);
    // The owner counts are the lister counts by オーナーNo.
    const QString moto = u.GetQueryCollection(QStringLiteral("lst-moto"));
    // Pins the number of places first, so the replacement below cannot pass merely because the
    // name occurs nowhere.
    EXPECT_EQ(moto.count(QStringLiteral("元付業者No")), 16);
    EXPECT_EQ(QString(moto).replace(QStringLiteral("元付業者No"), QStringLiteral("オーナーNo")),
              u.GetQueryCollection(QStringLiteral("lst-owner")));
}

TEST(BaseQueryCollection, MissingAndDuplicateKeysRaiseToTheCaller) {
    cSQLUtilities u;
    // Turns a call into its error number, with 0 for a call that raises nothing. The cases show 5
    // for an unknown key and 457 for a key already taken.
    const auto number = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const VbError& e) {
            return e.number();
        }
        return 0;
    };
    EXPECT_EQ(number([&] { u.GetQueryCollection(QStringLiteral("lst2")); }), 5);
    EXPECT_EQ(number([&] { u.RemoveQueryCollection(QStringLiteral("lst2")); }), 5);
    // STD0 collides with std0 because letter case is ignored. The next two checks show that the
    // refused add changed neither the stored text nor the number of entries.
    EXPECT_EQ(number([&] { u.AddQueryCollection(QStringLiteral("STD0"), QStringLiteral("x")); }), 457);
    EXPECT_EQ(u.GetQueryCollection(QStringLiteral("std0")), QStringLiteral("SELECT * FROM T_取扱物件"));
    EXPECT_EQ(u.QueryKeys().size(), 26);

    // Edit moves the entry to the end; an added key is there for this object only.
    u.EditQueryCollection(QStringLiteral("Std0"), QStringLiteral("SELECT 物件番号 FROM T_取扱物件"));
    // The entry takes the spelling passed to the edit, and its index changes too, so code that
    // picks queries by index must not run after an edit on the same object.
    EXPECT_EQ(u.QueryKeys().last(), QStringLiteral("Std0"));
    EXPECT_EQ(u.GetQueryCollection(QStringLiteral("std0")), QStringLiteral("SELECT 物件番号 FROM T_取扱物件"));
    u.AddQueryCollection(QStringLiteral("own0"), QStringLiteral("SELECT 1"));
    EXPECT_EQ(u.GetQueryCollection(QStringLiteral("OWN0")), QStringLiteral("SELECT 1"));
    // A second object does not see own0, nor the edited std0 in the line below: each object starts
    // from its own full set.
    EXPECT_EQ(number([] { cSQLUtilities().GetQueryCollection(QStringLiteral("own0")); }), 5);
    EXPECT_EQ(cSQLUtilities().GetQueryCollection(QStringLiteral("std0")), QStringLiteral("SELECT * FROM T_取扱物件"));

    // An emptied collection gives "" and removes nothing.
    for (const QString& key : u.QueryKeys())
        u.RemoveQueryCollection(key);
    // Unlike an unknown key in a filled collection, which raises 5, a lookup in an empty one
    // returns an empty string, and a removal returns quietly, hence the 0 below.
    EXPECT_EQ(u.GetQueryCollection(QStringLiteral("lst0")), QString());
    EXPECT_EQ(number([&] { u.RemoveQueryCollection(QStringLiteral("lst0")); }), 0);
}
