// The matching query run through the database layer on a file of generated
// properties finds exactly the properties the reference evaluator finds, in each of
// its three forms and with the one-property test of the matching window.
#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>
#include <sqlite3.h>

#include "../../bench/support/MatchReference.h"
#include "../../bench/support/MatchingData.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/wish/PropertyMatcher.h"
#include "matching/wish/mMatchingHelper_query.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"

using mMatchingHelper::BuildMatchingQuery;

namespace {

// One moment for both sides: the clock of the layer and the reference evaluator. With the real
// time, age results could differ between them and change from month to month.
const QDateTime kNow(QDate(2016, 6, 14), QTime(10, 30));

QString zeros(int n) { return QString(n, QLatin1Char('0')); }

// The folder and the 3000 properties are made once for the suite; each test opens its own
// connection. The tests only read the data, so their order does not matter.
class MatchingRun : public ::testing::Test {
protected:
    // The folder comes first because the databases are prepared in it. The generated rows are
    // inserted and also kept in memory, where the reference evaluator reads them. The fixed seed
    // gives the same properties in every run.
    static void SetUpTestSuite() {
        s_folder = new TempAppFolder;
        mShellKt::PrepareDatabases();
        s_rows = new std::vector<MatchProperty>(MatchingData::generateProperties(3000, 20160614u));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        MatchingData::insertProperties(db, *s_rows);
        db.close();
    }
    // Runs after each test has closed its connection, so nothing holds the database file when the
    // folder object goes.
    static void TearDownTestSuite() {
        delete s_rows;
        delete s_folder;
        s_rows = nullptr;
        s_folder = nullptr;
    }
    void SetUp() override {
        MatchingData::configureMatching();
        Clock::setFixed(kNow);
        // A refused wish gives an empty query, which would pass as "nothing found" wherever the
        // reference finds nothing too. Failing on any message keeps that from going unnoticed.
        MsgBox::setHandler([](const MsgBox::Request&) {
            ADD_FAILURE() << "no message expected";
            return int(MsgBox::vbOK);
        });
        mShellKt::OpenMainDatabase(db);
    }
    void TearDown() override {
        db.close();
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        ConfigSetting = ConfigSettingType{};
    }

    // An empty text means a wish without conditions and finds nothing. The numbers are sorted
    // because the comparisons need one fixed order, but duplicates are kept: a join that repeats a
    // property makes the lists differ.
    std::vector<qint64> run(const QString& sql) {
        std::vector<qint64> found;
        if (sql.isEmpty())
            return found;
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            found.push_back(rs[u"物件番号"].toLong());
        rs.close();
        std::sort(found.begin(), found.end());
        return found;
    }
    std::vector<qint64> viaLayer(const cCustMatch& w, bool fullRow = false, bool numberOnly = true) {
        QString q;
        BuildMatchingQuery(w, q, fullRow, numberOnly);
        return run(q);
    }
    std::vector<qint64> reference(const cCustMatch& w) const { return MatchReference(kNow).find(w, *s_rows); }

    // The SQLite plan of a statement of the system's SQL as the layer runs it.
    QStringList plan(const QString& jetSql) {
        // The statement goes through the layer's own translation first, so the plan belongs to the
        // SQL that SQLite really gets. Column 3 of EXPLAIN QUERY PLAN holds the readable step.
        const auto conn = db.connection();
        const QByteArray sql = (QStringLiteral("EXPLAIN QUERY PLAN ") + conn->translate(jetSql)->sql).toUtf8();
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(conn->handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK);
        QStringList lines;
        // If preparing failed, st is still null; the loop is skipped and finalizing null does
        // nothing, so the failed check above is the only report.
        while (st && sqlite3_step(st) == SQLITE_ROW)
            lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
        sqlite3_finalize(st);
        return lines;
    }

    ldb::Database db;
    static inline TempAppFolder* s_folder = nullptr;
    static inline std::vector<MatchProperty>* s_rows = nullptr;
};

// Holds no expected result: it comes from the reference evaluator or from the query, depending on
// the test that runs the case.
struct Edge {
    const char* what;
    std::function<void(cCustMatch&)> set;
    int walkMode = 0;
    int evaluation = 1;
};

const Edge kEdges[] = {
    {"kind only", [](cCustMatch& w) { w.lngSyubetu = 0; }},
    {"kind 2 with types, parking and plans", [](cCustMatch& w) {
         w.lngSyubetu = 2;
         w.strSyumoku = QStringLiteral("11");
         w.blnParking = true;
         w.dblPay2 = 20000;
         w.lngMadoriNo1 = 101;
         w.lngMadoriNo2 = 201;
     }},
    {"rent 70000-90000 with inclusions", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         w.dblPay1 = 70000;
         w.dblPay2 = 90000;
         w.blnKyoeki = w.blnParking = true;
     }},
    {"rent 70000-90000", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         w.dblPay1 = 70000;
         w.dblPay2 = 90000;
     }},
    {"rent 0", [](cCustMatch& w) {
         w.lngSyubetu = 1;
         w.dblPay1 = 0;
         w.dblMenseki1 = 50;
     }},
    {"stations 5 to 2", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         w.lngTrainNo = 3;
         w.lngStationNo1 = 5;
         w.lngStationNo2 = 2;
     }},
    {"last station 7 only", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         w.lngTrainNo = 7;
         w.lngStationNo2 = 7;
     }},
    {"largest floor plan 201 only", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         w.lngMadoriNo2 = 201;
     }},
    {"no line, bus 可", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         w.strBusChk = QStringLiteral("可");
     }},
    {"no line, bus 不可, walk 10", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         w.strBusChk = QStringLiteral("不可");
         w.intWalk2 = 10;
     }},
    {"WalkMode 1 with a line and a walk", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         w.lngTrainNo = 5;
         w.intWalk2 = 3;
         w.strBusChk = QStringLiteral("不可");
     }, 1},
    {"distance 0", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         w.lngTrainNo = 9;
         w.Distance = 0;
     }},
    {"distance 800, no line", [](cCustMatch& w) {
         w.lngSyubetu = 1;
         w.Distance = 800;
     }},
    {"age 0, kind 2", [](cCustMatch& w) {
         w.lngSyubetu = 2;
         // Seen from June 2016, less than 12 months means built in 2015/07 (11 months) or later;
         // 2015/06 gives 12 and is out.
         w.lngChikunensu = 0;
     }},
    {"age 5", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         // Up to 60 months: 2011/06 is still found, 2011/05 with 61 is not.
         w.lngChikunensu = 5;
     }},
    {"built 2000/00 to 2005/06", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         w.strBuild1 = QStringLiteral("2000/00");
         w.strBuild2 = QStringLiteral("2005/06");
     }},
    {"12 features with 101", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         w.strTokuCode = QStringLiteral("101") + zeros(197);
     }},
    {"a 199-character code", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         // The code of 199 characters is ignored, so the kind and the rent limit alone decide what
         // is found.
         w.strTokuCode = QStringLiteral("101") + zeros(196);
         w.dblPay2 = 60000;
     }},
    {"EvaluationFunction 0", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         // Same wish as the next case except for the setting: here the 90 points must not narrow
         // the result, there they must.
         w.dbEvaluate1 = 90;
         w.dblPay1 = 250000;
     }, 0, 0},
    {"evaluation 90 and more", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         w.dbEvaluate1 = 90;
         w.dblPay1 = 250000;
     }},
    {"a quote in the address", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         w.strAddress = QStringLiteral("オ'ハラ");
     }},
    {"a typed wildcard in the address", [](cCustMatch& w) {
         w.lngSyubetu = 1;
         // The ? has to work as a wildcard, so an address containing 港区1丁目 fits.
         w.strAddress = QStringLiteral("港?1丁目");
     }},
    {"a typed bracket in the address", [](cCustMatch& w) {
         w.lngSyubetu = 1;
         w.strAddress = QStringLiteral("港[1");
     }},
    {"type and category without letter case", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         // SQLite's plain = on text tells upper from lower case, so the layer has to bring its own
         // comparison to agree with the reference.
         w.strType = QStringLiteral("ＲＣ");
         w.strRank = QStringLiteral("A");
     }},
    {"floors 地下 and １階", [](cCustMatch& w) {
         w.lngSyubetu = 1;
         w.strKaisu = QStringLiteral("1");
     }},
    {"floor ３階以上", [](cCustMatch& w) {
         w.lngSyubetu = 2;
         w.strKaisu = QStringLiteral("4");
     }},
    {"schools", [](cCustMatch& w) {
         w.lngSyubetu = 0;
         w.strSyougaku = QStringLiteral("第3小");
         w.strChuugaku = QStringLiteral("第2中");
     }},
    {"kind 3 with features", [](cCustMatch& w) {
         w.lngSyubetu = 3;
         // Kind 3 has no feature term, so the filled code must not shrink the result.
         w.strTokuCode = QStringLiteral("1") + zeros(199);
     }},
};

} // namespace

TEST_F(MatchingRun, EdgeCaseWishesFindTheReferenceProperties) {
    size_t total = 0;
    for (const Edge& e : kEdges) {
        ConfigSetting.WalkMode = std::int16_t(e.walkMode);
        ConfigSetting.EvaluationFunction = std::int16_t(e.evaluation);
        cCustMatch w;
        e.set(w);
        const std::vector<qint64> expected = reference(w);
        EXPECT_EQ(viaLayer(w), expected) << e.what;
        total += expected.size();
    }
    // Guards against passing on empty lists. The sum runs over all cases, so a property counts
    // once for each wish it fits and the total may exceed the 3000 rows.
    EXPECT_GT(total, 5000u);
}

TEST_F(MatchingRun, GeneratedWishesFindTheReferenceProperties) {
    // A fixed seed repeats the same 2000 wishes, so the index in a failure message leads back to
    // the same wish.
    MatchRng rng(20160614u);
    int mismatches = 0, nonEmpty = 0;
    for (int i = 0; i < 2000; ++i) {
        const MatchingData::GeneratedWish g = MatchingData::generateWish(rng);
        const std::vector<qint64> expected = reference(g.wish);
        const std::vector<qint64> found = viaLayer(g.wish);
        if (found != expected) {
            QString q;
            BuildMatchingQuery(g.wish, q, false, true);
            // Every mismatch is counted, but only the first five print their query, which keeps
            // the output readable when a common term is wrong.
            if (++mismatches <= 5)
                ADD_FAILURE() << "wish " << i << ": " << found.size() << " rows, expected " << expected.size() << "\n"
                              << q.toStdString();
        }
        nonEmpty += expected.empty() ? 0 : 1;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(nonEmpty, 600); // the wishes do find properties
}

// The properties held in memory find what the query finds, case by case and for
// generated wishes.
TEST_F(MatchingRun, EdgeCaseWishesFindInMemoryWhatTheQueryFinds) {
    // Loaded once, then asked under changing settings: find must follow ConfigSetting at the time
    // of the call, not at the time of loading.
    const std::optional<PropertyMatcher> matcher = PropertyMatcher::load(db);
    ASSERT_TRUE(matcher);
    for (const Edge& e : kEdges) {
        ConfigSetting.WalkMode = std::int16_t(e.walkMode);
        ConfigSetting.EvaluationFunction = std::int16_t(e.evaluation);
        cCustMatch w;
        e.set(w);
        const std::optional<std::vector<qint64>> found = matcher->find(w);
        // No value means the matcher declines the wish, which differs from an empty list of
        // matches. None of these cases may be declined.
        ASSERT_TRUE(found) << e.what;
        EXPECT_EQ(*found, viaLayer(w)) << e.what;
    }
}

TEST_F(MatchingRun, GeneratedWishesFindInMemoryWhatTheQueryFinds) {
    const std::optional<PropertyMatcher> matcher = PropertyMatcher::load(db);
    ASSERT_TRUE(matcher);
    MatchRng rng(94u);
    int mismatches = 0, nonEmpty = 0;
    for (int i = 0; i < 2000; ++i) {
        const MatchingData::GeneratedWish g = MatchingData::generateWish(rng);
        // The query is the yardstick here, not the reference evaluator; the tests above tie the
        // query to that evaluator. The other seed brings other wishes.
        const std::vector<qint64> expected = viaLayer(g.wish);
        const std::optional<std::vector<qint64>> found = matcher->find(g.wish);
        // A declined wish counts as a mismatch as well and shows up as -1 rows in the message.
        if (!found || *found != expected) {
            QString q;
            BuildMatchingQuery(g.wish, q, false, true);
            if (++mismatches <= 5)
                ADD_FAILURE() << "wish " << i << ": " << (found ? int(found->size()) : -1) << " rows, expected "
                              << expected.size() << "\n" << q.toStdString();
        }
        nonEmpty += expected.empty() ? 0 : 1;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(nonEmpty, 600);
}

// A pattern the database would refuse is left to the database (which reports it).
TEST_F(MatchingRun, AWishWithABrokenPatternIsLeftToTheQuery) {
    const std::optional<PropertyMatcher> matcher = PropertyMatcher::load(db);
    ASSERT_TRUE(matcher);
    cCustMatch w;
    w.lngSyubetu = 0;
    // The bracket is never closed, so this is no valid pattern. The matcher must give no value
    // rather than an empty list, which would hide the error the query reports.
    w.strSyumoku = QStringLiteral("[1");
    EXPECT_FALSE(matcher->find(w));
    // Same wish with a well-formed code: the matcher answers, so the pattern alone was the reason
    // to decline.
    w.strSyumoku = QStringLiteral("10");
    EXPECT_TRUE(matcher->find(w));
}

TEST_F(MatchingRun, ListAndFullRowFormsFindTheSameProperties) {
    // These two forms read more than the property number, and their joins must neither lose nor
    // repeat a property. The number-only form is covered by the larger runs above.
    MatchRng rng(7u);
    for (int i = 0; i < 40; ++i) {
        const cCustMatch w = MatchingData::generateWish(rng).wish;
        const std::vector<qint64> expected = reference(w);
        EXPECT_EQ(viaLayer(w, false, false), expected) << i;
        EXPECT_EQ(viaLayer(w, true, false), expected) << i;
    }
}

// The matching window's test of one property against one wish.
TEST_F(MatchingRun, OnePropertyTestUsesThePrimaryKey) {
    MatchRng rng(11u);
    int tested = 0;
    for (int i = 0; i < 60; ++i) {
        const cCustMatch w = MatchingData::generateWish(rng).wish;
        const std::vector<qint64> expected = reference(w);
        QString q;
        BuildMatchingQuery(w, q, false, false);
        // The number test is appended with AND and needs a WHERE before it, which an empty text
        // does not have.
        if (q.isEmpty())
            continue;
        // One number at random, mostly a miss, and one from the middle of the expected list, a
        // sure hit. When nothing is expected, property 1 stands in as a second miss.
        for (qint64 no : {qint64(1 + rng.below(3000)), expected.empty() ? qint64(1) : expected[expected.size() / 2]}) {
            const bool matches = std::binary_search(expected.begin(), expected.end(), no);
            // The alternatives inside the query are in parentheses, so the appended AND limits the
            // whole condition and at most this one property can come back.
            EXPECT_EQ(run(q + QStringLiteral(" AND 物件番号=") + QString::number(no)), matches ? std::vector<qint64>{no} : std::vector<qint64>{})
                << i << " " << no;
            ++tested;
        }
    }
    // Up to 120 checks are possible; this makes sure that skipped wishes did not leave the loop
    // nearly empty.
    EXPECT_GT(tested, 100);

    cCustMatch w;
    w.lngSyubetu = 0;
    // An address pattern, a line and a walk limit, none of which leads straight to one row, so a
    // fast plan can come only from the appended number.
    w.strAddress = QStringLiteral("港区");
    w.lngTrainNo = 3;
    w.intWalk2 = 10;
    QString q;
    BuildMatchingQuery(w, q, false, false);
    const QStringList lines = plan(q + QStringLiteral(" AND 物件番号=123"));
    // Joined tables have plan lines of their own; only the step on the property table matters
    // here.
    const auto property = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains(QStringLiteral("T_取扱物件")); });
    ASSERT_NE(property, lines.end()) << lines.join(QLatin1Char('\n')).toStdString();
    // SEARCH means SQLite goes through a key or index, SCAN that it reads the whole table for each
    // property tested. The next check makes sure the search is by property number and not by some
    // other index.
    EXPECT_TRUE(property->startsWith(QStringLiteral("SEARCH"))) << property->toStdString();
    EXPECT_TRUE(property->contains(QStringLiteral("INTEGER PRIMARY KEY")) || property->contains(QStringLiteral("物件番号=?")))
        << property->toStdString();
}
