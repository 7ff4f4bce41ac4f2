// The matching query at the size of a large office: 50,000 properties (three access
// slots on 40 lines x 30 stations, empty and "/00" built year-months) and 10,000
// customers with 10 wishes each of 3 to 8 conditions, all from a fixed seed, with the
// clock fixed at 2016/06/14.
//
//   Layer   each wish built into its Jet text (number-only form), translated, run and
//           read through the database layer;
//   Sqlite  the same query hand-written in SQLite's own SQL (bound parameters, built-in
//           functions, one prepared statement per text) on the same file;
//   Check   the properties of both compared with the reference evaluator's for every wish.
//
// Each pass runs once over all 100,000 wishes; a wish that took over 25 ms is timed up to
// three times more and its best time kept (first_max_ms and first_over50ms give the first
// times). The counters give the total of the first run, p50/p95/max per wish and the
// wishes over 50 ms, and a table by wish shape follows the run.
//
// Settings for a quick look and for what-if runs (none of them changes the program):
//   Q5TAV_BENCH_WISHES=n         only the first n wishes
//   Q5TAV_BENCH_SQL="s1;s2"      statements run on the file first (CREATE INDEX, ANALYZE)
//   Q5TAV_BENCH_PRAGMAS="p1;p2"  pragmas on both connections (mmap_size=268435456)
//   Q5TAV_BENCH_SLOWEST=n        the n slowest wishes of the layer with their text
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <thread>

#include "core/schema/SystemSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/wish/PropertyMatcher.h"
#include "matching/wish/mMatchingHelper_query.h"
#include "platform/db/Connection.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "support/MatchReference.h"
#include "support/MatchingData.h"
#include "platform/os/Allocator.h"

namespace {

// Compares ways of finding the properties that fit a customer's wish, in speed and in the rows
// found. One shared World creates the database and the wishes, and the layer and SQLite passes
// each leave their times and row digests in it. BM_Check then fills in the reference digests and
// compares them with what the passes stored, and printShapes reads the same passes at the end. The
// benchmarks therefore depend on their order of registration: a pass has to run before the check
// and the table can use it. Every result vector uses the index of World::wishes.
constexpr int kProperties = 50000;
constexpr int kCustomers = 10000;
constexpr int kWishesPerCustomer = 10;
const QDateTime kNow(QDate(2016, 6, 14), QTime(10, 30));

// The rows a wish found: how many and a hash of their sorted numbers.
struct Found {
    // digest gives a count of 0 or more, so a default Found with -1 equals no real result and can
    // mark a failed or missing one.
    qint64 count = -1;
    quint64 hash = 0;
    bool operator==(const Found&) const = default;
};
// Sorts the caller's vector in place. The hash depends on the order of the numbers, so without the
// sort two queries returning the same rows in different order would count as different. The
// multiplication wraps around, which is well defined for unsigned values.
Found digest(std::vector<qint64>& numbers) {
    std::sort(numbers.begin(), numbers.end());
    quint64 h = 1469598103934665603ull;
    for (qint64 n : numbers)
        h = (h ^ quint64(n)) * 1099511628211ull;
    return {qint64(numbers.size()), h};
}

// The three vectors run parallel to the wishes: entry i of each belongs to wish i.
struct Pass {
    std::vector<double> ms;      // per wish: the best of its runs
    std::vector<double> firstMs; // per wish: its first run
    std::vector<Found> found;    // per wish
    double totalSeconds = 0;
};

// The constructor changes process-wide state: the application folder, the fixed clock and the
// message handler. The handler captures this, so the object has to stay at one address for as long
// as messages can arrive; the static in world() sees to that.
struct World {
    QTemporaryDir dir;
    std::vector<MatchProperty> rows;
    std::vector<MatchingData::GeneratedWish> wishes;
    Pass layer, sqlite;
    std::vector<Found> reference;
    int refused = 0;

    World() {
        AppEnv::setAppFolder(dir.path());
        SystemSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases();
        rows = MatchingData::generateProperties(kProperties, 20160614u);
        {
            // The data is written through a connection of its own that is closed again; the passes
            // open theirs later.
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            MatchingData::insertProperties(db, rows);
            db.close();
        }
        // Runs after the rows are inserted, so that ANALYZE sees the filled tables. The text is
        // cut at every semicolon, so a statement cannot contain one itself.
        if (qEnvironmentVariableIsSet("Q5TAV_BENCH_SQL")) {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            for (const QString& sql : qEnvironmentVariable("Q5TAV_BENCH_SQL").split(QLatin1Char(';'), Qt::SkipEmptyParts))
                db.connection()->exec(sql);
            db.close();
        }
        MatchingData::configureMatching();
        Clock::setFixed(kNow);
        // Answers each message with OK, so that the run does not stop at a dialog, and counts it.
        // BM_Check reports the number as "refused".
        MsgBox::setHandler([this](const MsgBox::Request&) {
            ++refused;
            return int(MsgBox::vbOK);
        });
        // Q5TAV_BENCH_WISHES runs only the first n wishes (a quick look).
        const int count = qEnvironmentVariableIntValue("Q5TAV_BENCH_WISHES") > 0
                              ? std::min(qEnvironmentVariableIntValue("Q5TAV_BENCH_WISHES"), kCustomers * kWishesPerCustomer)
                              : kCustomers * kWishesPerCustomer;
        // The fixed seed and the sequential generation make a shortened run use exactly the first
        // wishes of the full one.
        MatchRng rng(42u);
        wishes.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            wishes.push_back(MatchingData::generateWish(rng));
    }
    QString mainPath() const { return AppEnv::appPath(QStringLiteral("db\\Q5TavDB.mdb")); }
};

// Built on the first call. The benchmarks call it before their timed loop, so the cost of filling
// the database is not part of their times.
World& world() {
    static World w;
    return w;
}

// What-if settings for both connections, e.g. Q5TAV_BENCH_PRAGMAS="mmap_size=268435456".
QStringList pragmas() { return qEnvironmentVariable("Q5TAV_BENCH_PRAGMAS").split(QLatin1Char(';'), Qt::SkipEmptyParts); }

// ---- the hand-written SQLite queries ----

struct RawQuery {
    // Stays empty when the wish holds no condition; RawRunner::run then returns no rows without
    // touching the database.
    QString sql;
    // Bound by position, so values must be appended in the order in which their question marks
    // appear in sql.
    QVariantList params;
};

// A Jet LIKE pattern of the kinds the wishes use ("*", "?", "#") as a GLOB pattern.
QString glob(const QString& like) {
    QString g;
    for (QChar c : like)
        g += c == QLatin1Char('#') ? QStringLiteral("[0-9]") : QString(c);
    return g;
}

// An empty result means no condition: the code is not 200 characters long, asks for nothing, or no
// entries are configured. A 1 requires a 1 at its place, and any other character accepts any
// digit. With 3 entries, a code starting "101" becomes "1[0-9]1*"; the final star covers the
// places behind the entries.
QString codeGlob(const QString& code, qsizetype entries) {
    if (code.size() != 200 || code == QString(200, QLatin1Char('0')) || entries <= 0)
        return {};
    QString g;
    for (qsizetype i = 0; i < entries; ++i)
        g += i < code.size() && code.at(i) == QLatin1Char('1') ? QStringLiteral("1") : QStringLiteral("[0-9]");
    return g + QLatin1Char('*');
}

// Appends one term for each condition that is set and binds the value instead of writing it into
// the text. Wishes of the same shape thus share one SQL text, and with it one prepared statement
// in RawRunner. The terms have to select the same rows as the reference evaluator, because
// BM_Check compares the two; a changed matching rule has to be changed here too.
RawQuery rawQuery(const cCustMatch& w) {
    RawQuery q;
    if (!mMatchingHelper::HasMatchingCondition(w, mMatchingHelper::KindCounts))
        return q;
    auto& sql = q.sql;
    auto& p = q.params;
    const auto add = [&](const QString& text, const QVariant& value) {
        sql += text;
        p << value;
    };
    const int kind = w.lngSyubetu;
    // Index for the Tokusen settings further down, where any kind other than 0 and 1 uses entry 2.
    // The query itself filters on the unchanged kind.
    const int k = kind == 0 ? 0 : kind == 1 ? 1 : 2;
    sql = QStringLiteral("SELECT \"物件番号\" FROM \"T_取扱物件\" WHERE \"種別\"=?");
    p << kind;
    sql += QStringLiteral(" AND \"物件分類\"=0");
    // "00" sets no condition. In other codes a 0 is a place that accepts any digit: "10" becomes
    // "1#" and then "1[0-9]", which finds 10 to 19.
    if (kind != 2 && w.strSyumoku != QStringLiteral("00"))
        add(QStringLiteral(" AND \"種目コード\" GLOB ?"), glob(QString(w.strSyumoku).replace(QLatin1Char('0'), QLatin1Char('#'))));
    // The limits apply to the rent plus the extra costs the wish includes. A cost of -1 or NULL
    // fails the CASE test and adds 0, so it neither lowers the sum nor turns it into NULL.
    QString rent = QStringLiteral("\"賃料\"");
    if (w.blnKyoeki)
        rent += QStringLiteral("+CASE WHEN \"共益費_管理費\">-1 THEN \"共益費_管理費\" ELSE 0 END");
    if (kind != 2 && w.blnParking)
        rent += QStringLiteral("+CASE WHEN \"駐車場料金\">-1 THEN \"駐車場料金\" ELSE 0 END");
    if (w.dblPay1 > -1)
        add(QStringLiteral(" AND (") + rent + QStringLiteral(")>=?"), w.dblPay1);
    if (w.dblPay2 > -1)
        add(QStringLiteral(" AND (") + rent + QStringLiteral(")<=?"), w.dblPay2);
    if (kind == 1 || kind == 2) {
        if (w.dblTuboPay1 > -1)
            add(QStringLiteral(" AND \"坪賃料\">=?"), w.dblTuboPay1);
        if (w.dblTuboPay2 > -1)
            add(QStringLiteral(" AND \"坪賃料\"<=?"), w.dblTuboPay2);
    }
    // Year-months have the fixed form yyyy/mm, so comparing them as text gives their order in
    // time.
    if (kind != 2) {
        if (const QString b = w.strBuild1.trimmed(); !b.isEmpty())
            add(QStringLiteral(" AND \"西暦築年月\">=?"), b);
        if (const QString b = w.strBuild2.trimmed(); !b.isEmpty())
            add(QStringLiteral(" AND \"西暦築年月\"<=?"), b);
    }
    if (w.lngChikunensu >= 0) {
        // Months since year 0 of the built year-month (1900/01 when unusable).
        const QString month = QStringLiteral(
            "(CASE WHEN \"西暦築年月\" IS NULL OR length(\"西暦築年月\")<>7 THEN 22801 "
            "WHEN substr(\"西暦築年月\",6,2)='00' THEN CAST(substr(\"西暦築年月\",1,4) AS INTEGER)*12+1 "
            "ELSE CAST(substr(\"西暦築年月\",1,4) AS INTEGER)*12+CAST(substr(\"西暦築年月\",6,2) AS INTEGER) END)");
        // For June 2016 this is 2016 * 12 + 6 = 24198. An age of 0 asks for more than 24186, so
        // July 2015 (24187) is the oldest month found. An age of 5 asks for at least 24138, which
        // is June 2011.
        const int now = kNow.date().year() * 12 + kNow.date().month();
        if (w.lngChikunensu == 0)
            add(QStringLiteral(" AND ") + month + QStringLiteral(">?"), now - 12);
        else
            add(QStringLiteral(" AND ") + month + QStringLiteral(">=?"), now - 12 * w.lngChikunensu);
    }
    if (kind == 0) {
        // Here 0 means no limit. The two numbers may come in either order: 5 and 2 give 2 to 5.
        // The second alone, say 3, gives 1 to 3, while the first alone leaves the upper end open.
        int lo = 0, hi = 0;
        if (w.lngMadoriNo1 >= 1 && w.lngMadoriNo2 >= 1) {
            lo = std::min(w.lngMadoriNo1, w.lngMadoriNo2);
            hi = std::max(w.lngMadoriNo1, w.lngMadoriNo2);
        } else if (w.lngMadoriNo1 >= 1) {
            lo = w.lngMadoriNo1;
        } else if (w.lngMadoriNo2 >= 1) {
            lo = 1;
            hi = w.lngMadoriNo2;
        }
        if (lo > 0)
            add(QStringLiteral(" AND \"間取番号\">=?"), lo);
        if (hi > 0)
            add(QStringLiteral(" AND \"間取番号\"<=?"), hi);
    }
    if (w.dblMenseki1 > 0)
        add(QStringLiteral(" AND \"面積㎡\">=?"), w.dblMenseki1);
    if (w.dblMenseki2 > 0)
        add(QStringLiteral(" AND \"面積㎡\"<=?"), w.dblMenseki2);
    if (const QString t = w.strType.trimmed(); !t.isEmpty())
        add(QStringLiteral(" AND \"タイプ\"=?"), t);
    if (const QString r = w.strRank.trimmed(); !r.isEmpty())
        add(QStringLiteral(" AND \"区分\"=?"), r);
    {
        // A walking time takes precedence over a distance, so at most one of the two is applied. 0
        // is a valid walking limit, whereas a distance has to be above 0.
        const bool walk = w.intWalk2 >= 0, distance = !walk && w.Distance > 0;
        const bool busNo = w.strBusChk == QStringLiteral("不可"), busYes = w.strBusChk == QStringLiteral("可");
        // Stations are counted from 0, so -1 marks an open end here, unlike the room numbers
        // above. The last station alone gives a range starting at 0.
        int first = -1, last = -1;
        if (w.lngStationNo1 >= 0 && w.lngStationNo2 >= 0) {
            first = std::min(w.lngStationNo1, w.lngStationNo2);
            last = std::max(w.lngStationNo1, w.lngStationNo2);
        } else if (w.lngStationNo1 >= 0) {
            first = w.lngStationNo1;
        } else if (w.lngStationNo2 >= 0) {
            first = 0;
            last = w.lngStationNo2;
        }
        QStringList groups;
        QVariantList groupParams;
        // Each pass covers one of the three access slots of a property. The terms of a slot are
        // joined with AND and the slots with OR, so one slot has to meet them all. Otherwise the
        // line of one slot and the walking time of another would together count as a match.
        for (const QString& s : {QString(), QStringLiteral("2"), QStringLiteral("3")}) {
            const QString line = QStringLiteral("\"沿線表示番号") + s + QLatin1Char('"');
            const QString bus = QStringLiteral("(\"バス%1\"<=0 OR \"バス%1\" IS NULL)").arg(s);
            const QString walkTerm = QStringLiteral("\"徒歩%1\"<=? AND \"徒歩%1\">-1").arg(s);
            const QString distanceTerm = QStringLiteral("\"距離%1\"<=? AND \"距離%1\">0").arg(s);
            QStringList g;
            if (w.lngTrainNo > -1) {
                g << line + QStringLiteral("=?");
                groupParams << w.lngTrainNo;
                if (first >= 0) {
                    g << QStringLiteral("\"駅表示番号%1\">=?").arg(s);
                    groupParams << first;
                }
                if (last >= 0) {
                    g << QStringLiteral("\"駅表示番号%1\"<=?").arg(s);
                    groupParams << last;
                }
            } else if (ConfigSetting.WalkMode == 0 && (busNo || busYes || walk || distance)) {
                // With no line chosen, the slot must at least hold some line. An empty slot could
                // otherwise satisfy the bus term, which also accepts NULL. For a wish that allows
                // the bus, this is the only term added.
                g << line + QStringLiteral(">-1");
            }
            if (ConfigSetting.WalkMode == 0) {
                if (busNo)
                    g << bus;
                if (walk) {
                    g << walkTerm;
                    groupParams << int(w.intWalk2);
                } else if (distance) {
                    g << distanceTerm;
                    groupParams << w.Distance;
                }
            }
            if (!g.isEmpty())
                groups << QLatin1Char('(') + g.join(QStringLiteral(" AND ")) + QLatin1Char(')');
        }
        if (!groups.isEmpty()) {
            sql += QStringLiteral(" AND (") + groups.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            // Appends the collected values one by one. They were gathered slot by slot in the
            // order of the terms, which is the order of the question marks in the joined text.
            p << groupParams;
        }
    }
    if (!w.strAddress.isEmpty())
        add(QStringLiteral(" AND \"住所1\" GLOB ?"), glob(QLatin1Char('*') + w.strAddress + QLatin1Char('*')));
    if (kind == 0 || kind == 2) {
        if (!w.strSyougaku.isEmpty())
            add(QStringLiteral(" AND \"小学校区\"=?"), w.strSyougaku);
        if (!w.strChuugaku.isEmpty())
            add(QStringLiteral(" AND \"中学校区\"=?"), w.strChuugaku);
    }
    if (kind == 1 || kind == 2) {
        // Indexed by the floor choice 1 to 5; empty or non-numeric text converts to 0 and adds
        // nothing. In choices 2 to 4 an upper floor of 0 marks a property on a single floor. For
        // choice 3, a property from floor 1 to 3 matches by 1 <= 2 and 3 >= 2, and one on floor 2
        // alone by the first half.
        static const char* const floors[] = {
            nullptr, " AND (\"階\"<0 OR \"階迄\"<0)", " AND ((\"階\"=1 AND \"階迄\"=0) OR (\"階\"<=1 AND \"階迄\">=1))",
            " AND ((\"階\"=2 AND \"階迄\"=0) OR (\"階\"<=2 AND \"階迄\">=2))",
            " AND ((\"階\">=3 AND \"階迄\"=0) OR (\"階\"<>0 AND \"階迄\">=3))", " AND (\"階\"<>0 AND \"階迄\"<>0)"};
        const int f = w.strKaisu.toInt();
        if (f >= 1 && f <= 5)
            sql += QString::fromUtf8(floors[f]);
    }
    // The range test protects the array index, since the kind is used here as it comes. The
    // Tokusen lookup below needs none because k is already limited to 0 to 2.
    if (kind >= 0 && kind <= 2)
        if (const QString g = codeGlob(w.strTokuCode, ConfigSetting.Syubetu[size_t(kind)].Tokusyoku.size()); !g.isEmpty())
            add(QStringLiteral(" AND \"特色コード\" GLOB ?"), g);
    if (const QString g = codeGlob(w.strTokusenCode, ConfigSetting.Tokusen[size_t(k)].Items.size()); !g.isEmpty())
        add(QStringLiteral(" AND \"特選コード\" GLOB ?"), g);
    if (ConfigSetting.EvaluationFunction == 1) {
        if (w.dbEvaluate1 > -1)
            add(QStringLiteral(" AND \"評価点\">=?"), w.dbEvaluate1);
        if (w.dbEvaluate2 > -1)
            add(QStringLiteral(" AND \"評価点\"<=?"), w.dbEvaluate2);
    }
    return q;
}

// Owns one read-only connection and the statements prepared on it. The database file must already
// exist, because a read-only open does not create it.
class RawRunner {
public:
    explicit RawRunner(const QString& path) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        ldb::registerJetFunctions(m_db); // the JETTEXT collation of the text columns
        // The layer's page cache, so both passes read the same pages from memory.
        sqlite3_exec(m_db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
        for (const QString& p : pragmas())
            sqlite3_exec(m_db, (QStringLiteral("PRAGMA ") + p).toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    ~RawRunner() {
        // Statements go before the connection: sqlite3_close refuses to close while any are left
        // unfinalized.
        for (sqlite3_stmt* st : std::as_const(m_statements))
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }
    std::vector<qint64> run(const RawQuery& q) {
        std::vector<qint64> found;
        if (q.sql.isEmpty())
            return found;
        // A text seen for the first time gets a null entry, which the prepare call fills through
        // this reference. Later wishes with the same text skip the preparation.
        sqlite3_stmt*& st = m_statements[q.sql];
        if (!st) {
            const QByteArray text = q.sql.toUtf8();
            if (sqlite3_prepare_v2(m_db, text.constData(), -1, &st, nullptr) != SQLITE_OK)
                qFatal("%s\n%s", sqlite3_errmsg(m_db), text.constData());
        }
        // SQLite counts parameters from 1. Equal text means an equal number of parameters, so
        // every value left from the previous wish is overwritten.
        for (int i = 0; i < q.params.size(); ++i) {
            const QVariant& v = q.params[i];
            if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(st, i + 1, v.toDouble());
            else if (v.typeId() == QMetaType::QString) {
                const QByteArray t = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because t is gone
                // before the statement is stepped.
                sqlite3_bind_text(st, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            } else
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            found.push_back(sqlite3_column_int64(st, 0));
        // The cached statement has to be reset before the next wish can bind new values to it.
        sqlite3_reset(st);
        return found;
    }

private:
    sqlite3* m_db = nullptr;
    QHash<QString, sqlite3_stmt*> m_statements;
};

// Takes a copy, because sorting the caller's vector would break its match with the wishes. The
// index is p times the size, rounded down and held to the last element: for 4 values, 0.5 picks
// the third smallest, and 1.0 gives 4, limited to 3, the maximum.
double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

// A wish counts as slow past this; the limit a single wish must stay within.
constexpr double kLimitMs = 50;

// Times every wish once, then times the wishes that took over half the limit up to three
// times more and keeps the best: a run the host interrupted is not the wish's own cost.
// The first times stay in firstMs. run(wish) returns the numbers it found.
template <typename Run>
Pass runPass(const std::vector<MatchingData::GeneratedWish>& wishes, Run run) {
    Pass pass;
    pass.ms.reserve(wishes.size());
    QElapsedTimer all;
    all.start();
    for (const MatchingData::GeneratedWish& g : wishes) {
        QElapsedTimer t;
        t.start();
        std::vector<qint64> numbers = run(g.wish);
        // The time is taken before the digest, so sorting and hashing do not count for the wish.
        // They do count in totalSeconds, whose timer runs through the whole loop.
        pass.ms.push_back(double(t.nsecsElapsed()) / 1e6);
        pass.found.push_back(digest(numbers));
    }
    pass.totalSeconds = double(all.nsecsElapsed()) / 1e9;
    pass.firstMs = pass.ms;
    // Stops as soon as the best time is down to 25 ms. A wish with 60 ms that then takes 30 and 20
    // ms is run twice more, not three times, and keeps 20.
    for (size_t i = 0; i < wishes.size(); ++i)
        for (int again = 0; again < 3 && pass.ms[i] > kLimitMs / 2; ++again) {
            QElapsedTimer t;
            t.start();
            std::vector<qint64> numbers = run(wishes[i].wish);
            pass.ms[i] = std::min(pass.ms[i], double(t.nsecsElapsed()) / 1e6);
            if (digest(numbers) != pass.found[i])
                pass.found[i] = Found{}; // a run that finds other rows is a mismatch
        }
    return pass;
}

void report(benchmark::State& state, const Pass& pass) {
    const auto over = [](const std::vector<double>& ms, double limit) {
        return double(std::count_if(ms.begin(), ms.end(), [limit](double m) { return m > limit; }));
    };
    state.counters["total_s"] = pass.totalSeconds;
    state.counters["p50_ms"] = percentile(pass.ms, 0.50);
    state.counters["p95_ms"] = percentile(pass.ms, 0.95);
    state.counters["max_ms"] = percentile(pass.ms, 1.0);
    state.counters["over50ms"] = over(pass.ms, kLimitMs);
    state.counters["first_max_ms"] = percentile(pass.firstMs, 1.0);
    state.counters["first_over50ms"] = over(pass.firstMs, kLimitMs);
    // The same threshold as in runPass, applied to the first times, so this is the number of
    // wishes that were run again.
    state.counters["retimed"] = over(pass.firstMs, kLimitMs / 2);
}

// ---- the passes ----

void BM_BuildOnly(benchmark::State& state) {
    World& w = world();
    size_t i = 0;
    for (auto _ : state) {
        QString q;
        // The same arguments as in the layer pass, so this is the share of that pass spent on
        // building the text. The index wraps around when there are more iterations than wishes.
        mMatchingHelper::BuildMatchingQuery(w.wishes[i % w.wishes.size()].wish, q, false, true);
        benchmark::DoNotOptimize(q);
        ++i;
    }
}
BENCHMARK(BM_BuildOnly)->Unit(benchmark::kMicrosecond);

void BM_AllWishes_Layer(benchmark::State& state) {
    World& w = world();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (const QString& p : pragmas())
        db.connection()->exec(QStringLiteral("PRAGMA ") + p);
    for (auto _ : state)
        w.layer = runPass(w.wishes, [&](const cCustMatch& wish) {
            std::vector<qint64> numbers;
            QString q;
            mMatchingHelper::BuildMatchingQuery(wish, q, false, true);
            if (!q.isEmpty()) {
                ldb::Recordset rs = db.openRecordset(q, ldb::RecordsetKind::ForwardOnly);
                for (; !rs.eof(); rs.moveNext())
                    numbers.push_back(rs[0].toLong());
                rs.close();
            }
            return numbers;
        });
    report(state, w.layer);
    db.close();
}
BENCHMARK(BM_AllWishes_Layer)->Unit(benchmark::kSecond)->Iterations(1);

void BM_AllWishes_Sqlite(benchmark::State& state) {
    World& w = world();
    RawRunner raw(w.mainPath());
    for (auto _ : state)
        w.sqlite = runPass(w.wishes, [&](const cCustMatch& wish) { return raw.run(rawQuery(wish)); });
    report(state, w.sqlite);
}
BENCHMARK(BM_AllWishes_Sqlite)->Unit(benchmark::kSecond)->Iterations(1);

// Not timed for comparison: the reference evaluator over every wish (four threads),
// and the mismatches of both passes against it.
void BM_Check(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        std::vector<std::vector<const MatchProperty*>> byKind(4);
        w.reference.assign(w.wishes.size(), Found{});
        std::vector<std::vector<MatchProperty>> rowsByKind(4);
        // Grouped by kind, so that the reference evaluator only walks the rows of the wish's own
        // kind.
        for (const MatchProperty& r : w.rows)
            rowsByKind[size_t(std::clamp(r.kind, 0, 3))].push_back(r);
        const MatchReference ref(kNow);
        const unsigned threads = 4;
        std::vector<std::thread> pool;
        for (unsigned t = 0; t < threads; ++t)
            pool.emplace_back([&, t] {
                // Thread t takes wishes t, t + 4, t + 8 and so on. The vector already has its full
                // size and no two threads write the same element, so no lock is needed. The rows
                // and the evaluator are shared and only read.
                for (size_t i = t; i < w.wishes.size(); i += threads) {
                    const int kind = w.wishes[i].wish.lngSyubetu;
                    static const std::vector<MatchProperty> none;
                    const auto& rows = kind >= 0 && kind <= 2 ? rowsByKind[size_t(kind)] : none;
                    std::vector<qint64> numbers = ref.find(w.wishes[i].wish, rows);
                    w.reference[i] = digest(numbers);
                }
            });
        for (std::thread& t : pool)
            t.join();
    }
    // the properties held in memory (PropertyMatcher), timed on this thread alone
    std::vector<Found> inMemory(w.wishes.size());
    QElapsedTimer memory;
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        memory.start();
        const std::optional<PropertyMatcher> matcher = PropertyMatcher::load(db);
        state.counters["memory_load_ms"] = double(memory.elapsed());
        for (size_t i = 0; matcher && i < w.wishes.size(); ++i) {
            QString q;
            mMatchingHelper::BuildMatchingQuery(w.wishes[i].wish, q, false, true);
            // Without a query text the layer finds nothing, so an empty result is recorded here
            // without asking the matcher.
            if (q.isEmpty()) {
                std::vector<qint64> none;
                inMemory[i] = digest(none);
                continue;
            }
            std::optional<std::vector<qint64>> found = matcher->find(w.wishes[i].wish);
            if (found)
                inMemory[i] = digest(*found);
        }
        // The timer has been running since before the load, so this includes memory_load_ms as
        // well as the building of the query texts.
        state.counters["memory_s"] = memory.elapsed() / 1000.0;
    }
    int layerMismatch = 0, sqliteMismatch = 0, memoryMismatch = 0, empty = 0;
    for (size_t i = 0; i < w.wishes.size(); ++i) {
        // The size test leaves out a pass that did not run, for example when a filter selected
        // only some benchmarks.
        layerMismatch += i < w.layer.found.size() && w.layer.found[i] != w.reference[i] ? 1 : 0;
        sqliteMismatch += i < w.sqlite.found.size() && w.sqlite.found[i] != w.reference[i] ? 1 : 0;
        // Compares with the layer, not with the reference. Every difference is counted, but only
        // the first five are printed with their query.
        if (i < w.layer.found.size() && w.layer.found[i] != inMemory[i] && ++memoryMismatch <= 5) {
            QString q;
            mMatchingHelper::BuildMatchingQuery(w.wishes[i].wish, q, false, true);
            std::fprintf(stderr, "in memory %lld rows, layer %lld: %s\n", (long long)inMemory[i].count,
                         (long long)w.layer.found[i].count, q.toUtf8().constData());
        }
        empty += w.reference[i].count == 0 ? 1 : 0;
    }
    state.counters["memory_mismatches"] = memoryMismatch;
    state.counters["layer_mismatches"] = layerMismatch;
    state.counters["sqlite_mismatches"] = sqliteMismatch;
    state.counters["wishes_finding_none"] = empty;
    state.counters["refused"] = w.refused;
    // Differences of the in-memory matcher appear only in their counter and do not fail the
    // benchmark.
    if (layerMismatch || sqliteMismatch)
        state.SkipWithError("results differ from the reference evaluator");
}
BENCHMARK(BM_Check)->Unit(benchmark::kSecond)->Iterations(1);

// The time by wish shape: per number of conditions, per kind and per condition held.
void printShapes() {
    World& w = world();
    // The table needs both passes over every wish; if either was not run, nothing is printed.
    if (w.layer.ms.size() != w.wishes.size() || w.sqlite.ms.size() != w.wishes.size())
        return;
    struct Sum {
        int n = 0;
        double layer = 0, sqlite = 0, layerMax = 0;
        qint64 rows = 0;
        std::vector<double> ms;
    };
    std::map<QString, Sum> shapes;
    for (size_t i = 0; i < w.wishes.size(); ++i) {
        const auto& g = w.wishes[i];
        // A wish is counted under several keys, so the rows of the table overlap and do not add up
        // to "all".
        QStringList keys = {QStringLiteral("all"), QStringLiteral("conditions %1").arg(g.count),
                            QStringLiteral("kind %1").arg(g.wish.lngSyubetu)};
        for (int c = 0; c < MatchingData::ConditionCount; ++c)
            if (g.conditions & (1u << c))
                keys << QStringLiteral("with ") + QString::fromLatin1(MatchingData::conditionName(c));
        for (const QString& k : keys) {
            Sum& s = shapes[k];
            ++s.n;
            s.layer += w.layer.ms[i];
            s.sqlite += w.sqlite.ms[i];
            s.layerMax = std::max(s.layerMax, w.layer.ms[i]);
            s.rows += w.layer.found[i].count;
            s.ms.push_back(w.layer.ms[i]);
        }
    }
    std::printf("\n%-18s %7s %10s %10s %7s %9s %9s %9s %9s\n", "shape", "wishes", "layer_s", "sqlite_s", "ratio",
                "mean_ms", "p95_ms", "max_ms", "rows/wish");
    // An entry exists only once a wish was added to it, so dividing by s.n cannot divide by zero.
    // The sums are in milliseconds and printed in seconds.
    for (auto& [k, s] : shapes)
        std::printf("%-18s %7d %10.3f %10.3f %7.2f %9.3f %9.3f %9.3f %9.1f\n", k.toUtf8().constData(), s.n, s.layer / 1000,
                    s.sqlite / 1000, s.sqlite > 0 ? s.layer / s.sqlite : 0.0, s.layer / s.n, percentile(s.ms, 0.95),
                    s.layerMax, double(s.rows) / s.n);
    if (const int n = qEnvironmentVariableIntValue("Q5TAV_BENCH_SLOWEST"); n > 0) {
        // Sorts indexes instead of the times themselves, so that k still leads to the same wish in
        // both passes.
        std::vector<size_t> order(w.wishes.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return w.layer.ms[a] > w.layer.ms[b]; });
        for (size_t i = 0; i < std::min(order.size(), size_t(n)); ++i) {
            const size_t k = order[i];
            QString q;
            mMatchingHelper::BuildMatchingQuery(w.wishes[k].wish, q, false, true);
            std::printf("\n#%zu layer %.2f ms (first %.2f), sqlite %.2f ms (first %.2f), %lld rows\n%s\n", k, w.layer.ms[k],
                        w.layer.firstMs[k], w.sqlite.ms[k], w.sqlite.firstMs[k], w.layer.found[k].count,
                        q.toUtf8().constData());
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    Allocator::returnSmallBlocksAtOnce();
    QCoreApplication app(argc, argv);  // the shipped files are found beside the program
    benchmark::Initialize(&argc, argv);
    // Leaves before any benchmark has run, so a mistyped option does not cost the building of the
    // database.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Has to follow the benchmarks, since it prints what their passes stored.
    printShapes();
    benchmark::Shutdown();
    return 0;
}
