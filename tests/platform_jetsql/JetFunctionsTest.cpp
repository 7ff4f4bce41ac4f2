/*
 * Runs SQL on an SQLite connection to check the functions registered there, which give SQLite the
 * results and errors of Jet's own functions. SqlFixture holds the connection, and its value and
 * rows calls return results as text. The clock stands still at a known moment during each test, so
 * expressions with jet_now have fixed answers. The first two tests take single expressions, for
 * values and then for errors. The later ones run over table rows, where a function may keep
 * something between calls and must not give one row's answer to another.
 */
#include "SqlFixture.h"
#include "platform/vb/Clock.h"

#include <gtest/gtest.h>

namespace {
struct ExprCase {
    const char* expr;   // SQLite expression over the registered functions
    const char* value;  // the result as text, "<null>" for Null
};

class JetFunctions : public ::testing::Test {
protected:
    // Expected values further down depend on this moment, among them the month count up to
    // jet_now.
    void SetUp() override { Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5, 7))); }
    // setFixed is static, so its moment would outlive this test; the empty value takes it back.
    void TearDown() override { Clock::setFixed({}); }
    SqlFixture f;
};
} // namespace

// True is -1 and false 0. Joining with jet_cat treats Null as empty text unless both sides are
// Null, while one Null is enough to make jet_add Null. A two-digit year 16 means 2016 and 99 means
// 1999.
TEST_F(JetFunctions, ComputeAsTheSystemsSqlDid) {
    // DATEDIFF counts boundaries crossed, not time passed: one second from 09:59:59 to 10:00:00 is
    // 1 hour, and 1900/01 to 2016/06 is 116 * 12 + 5 = 1397 months. Adding months stops at the
    // month's last day, so January 31 plus one gives February 29. Day serial 0 is 1899/12/30,
    // which makes 42536 the day 2016/06/15.
    const ExprCase cases[] = {
        // like(pattern, text) behind the LIKE operator
        {"'ABC' LIKE 'abc'", "-1"},
        {"'ABC' NOT LIKE 'abc'", "0"},
        {"'50%引' LIKE '*50%*'", "-1"},
        {"NULL LIKE '*'", "<null>"},
        {"3.0 LIKE '3'", "-1"},
        // & and text +
        {"jet_cat('東京都港区', NULL)", "東京都港区"},
        {"jet_cat(NULL, NULL)", "<null>"},
        {"jet_cat(3.0, '-') || jet_cat(12, '')", "3-12"},
        {"jet_cat(0.5, '')", "0.5"},
        {"jet_add('住所', 'x')", "住所x"},
        {"jet_add('a', NULL)", "<null>"},
        {"jet_add(1, 2)", "3"},
        {"jet_add('1', 2)", "3"},
        // Left / Right / Mid / Len count characters
        {"jet_left('港区六本木', 2)", "港区"},
        {"jet_left('ab', 5)", "ab"},
        {"jet_left(NULL, 1)", "<null>"},
        {"jet_right('2016/00', 2)", "00"},
        {"jet_right('abc', 0)", ""},
        {"jet_right('abc', 9)", "abc"},
        {"jet_mid('六本木ヒルズ', 3, 2)", "木ヒ"},
        {"jet_mid('abc', 2)", "bc"},
        {"jet_len('2016/06')", "7"},
        {"jet_len('')", "0"},
        {"jet_len(NULL)", "<null>"},
        // IsNumeric
        {"jet_isnumeric('12')", "-1"},
        {"jet_isnumeric(' -1,234.5 ')", "-1"},
        {"jet_isnumeric('１２')", "-1"},
        {"jet_isnumeric('1e3')", "-1"},
        {"jet_isnumeric('&H1F')", "-1"},
        {"jet_isnumeric('ア')", "0"},
        {"jet_isnumeric('')", "0"},
        {"jet_isnumeric(NULL)", "0"},
        {"jet_isnumeric(7)", "-1"},
        // FORMAT
        {"jet_format('16/06/14', 'yyyy/mm/dd')", "2016/06/14"},
        {"jet_format('99/07/01', 'yyyy/mm/dd')", "1999/07/01"},
        {"jet_format('', 'yyyy/mm/dd')", ""},
        {"jet_format('未定', 'yyyy')", "未定"},
        {"jet_format(NULL, 'yyyy')", "<null>"},
        {"jet_format('1980/06/14', 'mm/dd')", "06/14"},
        {"jet_format('1900/01', 'YYYY/MM')", "1900/01"},
        {"jet_format('2016/6/4 9:05:07', 'yyyy/mm/dd hh:mm:ss')", "2016/06/04 09:05:07"},
        {"jet_format('2016/06/14 09:05:07', 'hh:nn')", "09:05"},
        {"jet_format('2016/06/14', 'yy/m/d aaa')", "16/6/14 火"},
        {"jet_format('2016/02/30', 'yyyy')", "2016/02/30"},      // not a date: unchanged
        {"jet_format(1234567.891, '#,##0.00')", "1,234,567.89"},
        {"jet_format(5, '00')", "05"},
        {"jet_format(42536, 'yyyy/mm/dd')", "2016/06/15"},        // a day serial
        // DATEDIFF / DATEADD / NOW
        {"jet_datediff('m', '1900/01/01', jet_now())", "1397"},
        {"jet_datediff('m', '2016/01/31', '2016/02/01')", "1"},
        {"jet_datediff('yyyy', '2015/12/31', '2016/01/01')", "1"},
        {"jet_datediff('y', '2016/06/01', '2016/06/14 23:00:00')", "13"},
        {"jet_datediff('d', '2016/06/14', '2016/06/01')", "-13"},
        {"jet_datediff('h', '2016/06/14 09:59:59', '2016/06/14 10:00:00')", "1"},
        {"jet_datediff('m', NULL, '2016/06/01')", "<null>"},
        {"jet_dateadd('d', 7, jet_now())", "2016/06/21 09:05:07"},
        {"jet_dateadd('d', -1, '2016/03/01')", "2016/02/29 00:00:00"},
        {"jet_dateadd('m', 1, '2016/01/31')", "2016/02/29 00:00:00"},
        {"jet_dateadd('yyyy', -1, '2016/02/29 12:00:00')", "2015/02/28 12:00:00"},
        {"jet_dateadd('d', 0.5, '2016/06/14')", "2016/06/14 12:00:00"},
        {"jet_now()", "2016/06/14 09:05:07"},
        {"jet_date()", "2016/06/14 00:00:00"},
        // values bound for Date and Boolean columns
        {"jet_todate('2016/6/14 9:05:00')", "2016/06/14 09:05:00"},
        {"jet_todate('16/06/14')", "2016/06/14 00:00:00"},
        {"jet_todate(0)", "1899/12/30 00:00:00"},
        {"jet_todate(NULL)", "<null>"},
        {"jet_tobool(1)", "-1"},
        {"jet_tobool(-1)", "-1"},
        {"jet_tobool(0)", "0"},
        {"jet_tobool('True')", "-1"},
        {"iif(NULL, 'a', 'b')", "b"},                                // a Null condition is false
    };
    for (const ExprCase& c : cases)
        EXPECT_EQ(f.value(QStringLiteral("SELECT ") + QString::fromUtf8(c.expr)), QString::fromUtf8(c.value)) << c.expr;
}

TEST_F(JetFunctions, RaiseTheSystemsErrors) {
    // The same bad text raises different errors depending on the function: a conversion error from
    // jet_todate, a type mismatch from jet_datediff. Positions count from 1, so a start of 0 is a
    // bad call, as is a negative length.
    const struct {
        const char* expr;
        int number;
    } cases[] = {
        {"'x' LIKE '*[abc*'", ldb::kJetSyntaxError},
        {"jet_todate('abc')", ldb::kJetConversionError},
        {"jet_todate('')", ldb::kJetConversionError},
        {"jet_tobool('maybe')", ldb::kJetConversionError},
        {"jet_datediff('m', 'abc', '2016/01/01')", ldb::kJetTypeMismatch},
        {"jet_datediff('zz', '2016/01/01', '2016/01/01')", ldb::kJetBadCall},
        {"jet_left('abc', -1)", ldb::kJetBadCall},
        {"jet_mid('abc', 0, 1)", ldb::kJetBadCall},
    };
    for (const auto& c : cases) {
        sqlite3_stmt* st = nullptr;
        // Preparing must succeed, because the arguments are looked at only when the function runs;
        // the error shows at the step below.
        ASSERT_EQ(sqlite3_prepare_v2(f.db(), (std::string("SELECT ") + c.expr).c_str(), -1, &st, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_step(st), SQLITE_ERROR) << c.expr;
        // The error number travels inside SQLite's message text and is taken out again here. The
        // message belongs to the connection and later calls may replace it, so it is read before
        // the statement is finalized.
        const auto err = ldb::parseFunctionError(sqlite3_errmsg(f.db()));
        sqlite3_finalize(st);
        // Checked after the finalize, so that a failure here does not leave the statement open.
        ASSERT_TRUE(err.has_value()) << c.expr;
        EXPECT_EQ(err->number, c.number) << c.expr;
        EXPECT_FALSE(err->description.isEmpty());
    }
    // A message of SQLite's own must not be taken for an error raised by a function.
    EXPECT_FALSE(ldb::parseFunctionError("no such table: x").has_value());
}

TEST_F(JetFunctions, LikeOverColumnsUsesThePatternOfEachRow) {
    f.exec(QStringLiteral("CREATE TABLE t (code TEXT, pat TEXT)"));
    f.exec(QStringLiteral("INSERT INTO t VALUES ('001000','##1*'),('a01000','##1*'),('0010','#'),('x','[x]')"));
    // Each row brings its own pattern, so one prepared for an earlier row must not be used again.
    // # stands for exactly one digit: a01000 fails on its first character and 0010 is too long for
    // a single #.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT code FROM t WHERE code LIKE pat ORDER BY rowid")),
              (QStringList{"001000", "x"}));
    // With one pattern for all rows, 0010 now matches: two digits, the 1, and the rest taken by
    // the star.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT code FROM t WHERE code LIKE '##1*' ORDER BY rowid")),
              (QStringList{"001000", "0010"}));
}

// FORMAT and DATEDIFF keep results per statement by their row's text: a kept result
// must never answer for another format, interval, second date or value.
TEST_F(JetFunctions, KeptResultsAnswerOnlyForTheSameArguments) {
    f.exec(QStringLiteral("CREATE TABLE d (ym TEXT, other TEXT, fmt TEXT)"));
    f.exec(QStringLiteral("INSERT INTO d VALUES ('2016/01','2016-06-14 00:00:00','yyyy/mm'),"
                          "('2016/01','2017-06-14 00:00:00','yyyy'),('2015/12','2017-06-14 00:00:00','yyyy/mm'),"
                          "('2016/01','2016-06-14 00:00:00','mm'),('x','2016-06-14 00:00:00','yyyy')"));
    // The first two rows share their first date and differ in the second, 5 months against 17. A
    // result kept by the first date alone would give 5 twice.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT jet_datediff('m', ym, other) FROM d WHERE ym<>'x' ORDER BY rowid")),
              (QStringList{"5", "17", "18", "5"}));
    // Three rows hold 2016/01, each with another format, so the format has to be part of what a
    // kept result is found by.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT jet_format(ym, fmt) FROM d ORDER BY rowid")),
              (QStringList{"2016/01", "2016", "2015/12", "01", "x"}));
    // Two calls in one statement work on the same value and must not share results. The text x is
    // no date and comes back unchanged from both.
    EXPECT_EQ(f.rows(QStringLiteral("SELECT jet_format(ym, 'yyyy') || jet_format(ym, 'mm') FROM d ORDER BY rowid")),
              (QStringList{"201601", "201601", "201512", "201601", "xx"}));
    // More distinct values than one statement keeps: each still computed alike.
    f.exec(QStringLiteral("CREATE TABLE many (n INTEGER)"));
    f.exec(QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 0 UNION ALL SELECT n+1 FROM c WHERE n<9999) "
                          "INSERT INTO many SELECT n FROM c"));
    // n % 5000 makes 5000 different dates, each coming back 5000 rows later. For n = 7 the date is
    // 2000-01-08 and the difference -7. The count reaches 10000 only if every row is right in both
    // functions.
    EXPECT_EQ(f.rows(QStringLiteral(
                  "SELECT count(*) FROM many WHERE jet_datediff('d', date('2000-01-01', '+' || (n % 5000) || ' days'), "
                  "'2000-01-01') = -(n % 5000) AND jet_format(date('2000-01-01', '+' || (n % 5000) || ' days'), "
                  "'yyyy-mm-dd') = date('2000-01-01', '+' || (n % 5000) || ' days')")),
              (QStringList{"10000"}));
}

// Now and Date are read once per run of a statement, as the system's queries read the
// clock once: every row sees the same moment though the clock moves between rows; the
// next run sees the new moment.
TEST_F(JetFunctions, NowIsReadOncePerRunOfAStatement) {
    // A helper function that moves the clock in the middle of a query. The lambda captures
    // nothing, since SQLite takes a plain function pointer.
    sqlite3_create_function_v2(
        f.db(), "tick", 1, SQLITE_UTF8, nullptr,
        [](sqlite3_context* ctx, int, sqlite3_value** argv) {
            Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(10, 0)).addDays(sqlite3_value_int(argv[0])));
            // The 0 is joined to the row's text and is the last character of each expected value.
            sqlite3_result_int(ctx, 0);
        },
        nullptr, nullptr, nullptr);
    f.exec(QStringLiteral("CREATE TABLE r (n INTEGER)"));
    f.exec(QStringLiteral("INSERT INTO r VALUES (1),(2),(3)"));
    // The order by n makes the row with 3 the last, so the clock is left at June 17, 10:00 when
    // the run ends.
    const QString sql = QStringLiteral("SELECT jet_now() || jet_date() || tick(n) FROM r ORDER BY n");
    // The three rows are alike and show the moment from SetUp, although tick has moved the clock
    // after the first.
    EXPECT_EQ(f.rows(sql), QStringList(3, QStringLiteral("2016/06/14 09:05:072016/06/14 00:00:000")));
    // The same text run again must read the clock anew and find what the first run left.
    EXPECT_EQ(f.rows(sql), QStringList(3, QStringLiteral("2016/06/17 10:00:002016/06/17 00:00:000")));
}
