// One wish against one property in both matching directions: the property window's
// wish test on the register's values, and the customer window's query run against
// the same property stored in T_取扱物件. The two differ on purpose in places; each
// row states both outcomes, so a change to one direction shows beside the other.
#include <gtest/gtest.h>

#include <functional>

#include "../../bench/support/MatchingData.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_display.h"
#include "matching/property/EstWishTest.h"
#include "matching/wish/mMatchingHelper_query.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"

namespace {

// The stored property: kind 0, 75,000 yen + 6,000 共益費, floor plan 3, built 2015,
// 東京都渋谷区神南, floors B1 to 2, no access rows.
MatchProperty baseProperty() {
    MatchProperty p;
    p.no = 123;
    p.kind = 0;
    p.syumoku = QStringLiteral("10");
    p.rent = 75000;
    p.kyoeki = 6000;
    p.tuboRent = 8000;
    p.area = 25.5;
    p.evaluation = 50;
    p.madori = 3;
    // The month part 00 goes with a property whose year of construction alone is stated.
    p.built = QStringLiteral("2015/00");
    p.address = QStringLiteral("東京都渋谷区神南");
    // Floors are stored as signed numbers, so -1 here is the B1 of the floor rows in the case
    // table; shown() passes both ends through FormatFloor because the property window takes text.
    p.floor = -1;
    p.floorTo = 2;
    return p;
}

// The same property as the register shows it to the property window.
EstMatchSource shown(const MatchProperty& p) {
    // Absent values follow two conventions. Rent, tsubo rent, area and evaluation become 0, while
    // 共益費, parking, floor plan and the access rows become -1, so that 0 stays a value of its own
    // there. Mixing them up would turn "not stated" into a real figure for the wish test.
    EstMatchSource s;
    s.BukkenNo = qint32(p.no);
    s.Syubetu = p.kind;
    s.Bunrui = p.cls;
    s.SyumokuCode = p.syumoku;
    s.Chinryo = p.rent.value_or(0);
    s.Kanrihi = p.kyoeki ? qint32(*p.kyoeki) : -1;
    s.Chusya = p.parking.value_or(-1);
    s.TuboChinryo = p.tuboRent.value_or(0);
    s.Menseki = p.area.value_or(0);
    s.Points = p.evaluation.value_or(0);
    s.MadoriCode = p.madori ? qint32(*p.madori) : -1;
    s.Seireki = p.built.value_or(QString());
    s.HeyaType = p.type.value_or(QString());
    s.Rank = p.rank.value_or(QString());
    s.Address1 = p.address.value_or(QString());
    s.Gakku1 = p.school1.value_or(QString());
    s.Gakku2 = p.school2.value_or(QString());
    s.Kai = p.floor ? mShellKt::FormatFloor(qint32(*p.floor)) : QString();
    s.KaiMade = p.floorTo ? mShellKt::FormatFloor(qint32(*p.floorTo)) : QString();
    s.TokusenCode = p.tokusen;
    s.TokusyokuCode = p.toku;
    // The three access rows are copied index by index, because line, station, bus, walk and
    // distance with the same index describe one access. An absent part gives -1 without touching
    // the rest of its row.
    for (std::size_t i = 0; i < 3; ++i) {
        s.Lines[i] = p.line[i] ? qint32(*p.line[i]) : -1;
        s.Stations[i] = p.station[i] ? qint32(*p.station[i]) : -1;
        s.Bus[i] = p.bus[i] ? qint16(*p.bus[i]) : qint16(-1);
        s.Walk[i] = p.walk[i] ? qint16(*p.walk[i]) : qint16(-1);
        s.Distance[i] = p.distance[i] ? qint32(*p.distance[i]) : -1;
    }
    return s;
}

// One row of the table: two functions that alter a fresh wish and a fresh property, and the
// outcome expected from each direction. A row that leaves out the last member runs with evaluation
// switched on.
struct Case {
    const char* what;
    std::function<void(cCustMatch&)> wish;      // on a kind-0 wish without conditions
    std::function<void(MatchProperty&)> property;
    bool propertyWindow;  // the property window's wish test accepts
    bool customerWindow;  // the customer window's query finds the property
    int evaluation = 1;   // [Option] EvaluationFunction
};

class WishDirections : public ::testing::Test {
protected:
    void SetUp() override {
        MatchingData::configureMatching();
        // The property window's context takes its day from this clock, so the outcomes do not
        // shift with the day the tests run.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(10, 5)));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // No row is expected to raise a message box. One that does fails the test, and the answer
        // OK lets the run go on instead of waiting for a user.
        MsgBox::setHandler([](const MsgBox::Request& r) {
            ADD_FAILURE() << "unexpected message " << r.prompt.toStdString();
            return int(MsgBox::vbOK);
        });
    }
    void TearDown() override {
        // Message handler, clock and ConfigSetting belong to the whole process. They go back to
        // their defaults here so that the evaluation setting of the last row does not reach other
        // tests.
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        ConfigSetting = ConfigSettingType{};
    }
    bool propertyWindow(const cCustMatch& w, const MatchProperty& p) const {
        // The specials are grouped in three lists, the features by kind. Kind 0 reads list 0, kind
        // 1 list 1 and every other kind list 2, so kind 3 would take Tokusen[2] but Syubetu[3].
        const auto k = std::size_t(p.kind == 0 ? 0 : p.kind == 1 ? 1 : 2);
        const EstWishContext context{.TokusenCount = int(ConfigSetting.Tokusen[k].Items.size()),
                                     .TokusyokuCount = int(ConfigSetting.Syubetu[std::size_t(p.kind)].Tokusyoku.size()),
                                     .Evaluation = ConfigSetting.EvaluationFunction == 1,
                                     .Today = Clock::today()};
        return IsWishMatched(w, shown(p), context);
    }
    bool customerWindow(const cCustMatch& w, const MatchProperty& p) {
        // The table is emptied first because the fixture's database lives through all rows of the
        // case table; the property of the previous row has the same number 123 and would still be
        // there.
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        MatchingData::insertProperties(db, {p});
        QString q;
        mMatchingHelper::BuildMatchingQuery(w, q, false, false);
        // An empty query means that the wish gives nothing to search for, which counts as not
        // found.
        if (q.isEmpty())
            return false;
        // The number is appended as one more AND, for example " AND 物件番号=123", so the built query
        // must end inside its WHERE clause. An ORDER BY at its end would break this statement.
        ldb::Recordset rs = db.openRecordset(q + QStringLiteral(" AND 物件番号=") + QString::number(p.no),
                                             ldb::RecordsetKind::Snapshot);
        const bool found = !rs.eof();
        rs.close();
        return found;
    }

    // The folder is declared before the database, so it is constructed first and destroyed last,
    // after the database object inside it is gone.
    TempAppFolder folder;
    ldb::Database db;
};

TEST_F(WishDirections, CaseTable) {
    const auto none = [](MatchProperty&) {};
    const auto business = [](MatchProperty& p) { p.kind = 1; };
    // The returned function keeps only the pointer to the code, which is enough because the codes
    // are string literals. It also moves the wish to kind 1, so its rows pair it with `business`,
    // which does the same to the property.
    const auto floorWish = [](const char* code) {
        return [code](cCustMatch& w) {
            w.lngSyubetu = 1;
            w.strKaisu = QString::fromLatin1(code);
        };
    };
    const auto twoAccesses = [](MatchProperty& p) {
        p.line = {12, 12, std::nullopt};
        p.station = {5, 5, std::nullopt};
        p.walk = {15, 8, std::nullopt};
    };
    // The position is 1-based, so special(2) sets index 1 of the code. The rent limit of 80,000 is
    // met by the property's 75,000. It keeps the wish from being kind-only, which the property
    // window refuses, so the outcome hangs on the special alone.
    const auto special = [](int position) {
        return [position](cCustMatch& w) {
            w.dblPay2 = 80000;
            w.strTokusenCode[position - 1] = u'1';
        };
    };
    // The stored property has 50 points, so a minimum of 90 refuses it while evaluation is on.
    // With evaluation off the rent limit is the condition left, and both directions accept.
    const Case cases[] = {
        // what the office has to decide: a kind-only wish
        {"kind only", [](cCustMatch&) {}, none, false, true},
        {"postal code only", [](cCustMatch& w) { w.strPost = QStringLiteral("150-0041"); }, none, false, true},
        {"rent 75,000 under max 80,000", [](cCustMatch& w) { w.dblPay2 = 80000; }, none, true, true},
        {"rent with 共益費 81,000 over 80,000", [](cCustMatch& w) { w.dblPay2 = 80000; w.blnKyoeki = true; }, none, false,
         false},
        {"間取max 5 accepts plan 3", [](cCustMatch& w) { w.lngMadoriNo2 = 5; }, none, true, true},
        {"間取max 5 refuses plan 6", [](cCustMatch& w) { w.lngMadoriNo2 = 5; }, [](MatchProperty& p) { p.madori = 6; },
         false, false},
        // floors: the customer window reads them for business and parking kinds only
        {"floor code 1 against B1-2", floorWish("1"), business, true, true},
        {"floor code 2 against B1-2", floorWish("2"), business, true, true},
        {"floor code 3 against B1-2", floorWish("3"), business, true, true},
        {"floor code 4 against B1-2", floorWish("4"), business, false, false},
        {"floor code 5 against B1-2", floorWish("5"), business, true, true},
        {"floor code 4 on a residential wish", [](cCustMatch& w) { w.strKaisu = QStringLiteral("4"); }, none, false, true},
        {"line 12 walk 10 with rows of 15 and 8 minutes", [](cCustMatch& w) { w.lngTrainNo = 12; w.intWalk2 = 10; },
         twoAccesses, true, true},
        {"line 12 walk 10 with rows of 15 minutes", [](cCustMatch& w) { w.lngTrainNo = 12; w.intWalk2 = 10; },
         [&](MatchProperty& p) { twoAccesses(p); p.walk[1] = 15; }, false, false},
        // an unknown walking time: no condition here, a failed one there
        {"no line, walk 10, walk-less rows", [](cCustMatch& w) { w.intWalk2 = 10; w.dblPay2 = 80000; },
         [](MatchProperty& p) { p.line = {1, 2, 3}; p.station = {1, 1, 1}; }, true, false},
        {"住所 渋谷区", [](cCustMatch& w) { w.strAddress = QStringLiteral("渋谷区"); }, none, true, true},
        // letter case of addresses: exact here, ignored there
        {"住所 shibuya against Shibuya", [](cCustMatch& w) { w.strAddress = QStringLiteral("shibuya"); },
         [](MatchProperty& p) { p.address = QStringLiteral("Tokyo Shibuya"); }, false, true},
        {"a special within the defined six", special(2), none, false, false},
        {"a special beyond the defined six", special(8), none, true, true},
        {"evaluation off: points 90 and up ignored", [](cCustMatch& w) { w.dbEvaluate1 = 90; w.dblPay2 = 80000; }, none,
         true, true, 0},
        {"evaluation on: points 90 and up", [](cCustMatch& w) { w.dbEvaluate1 = 90; w.dblPay2 = 80000; }, none, false,
         false},
    };
    for (const Case& c : cases) {
        ConfigSetting.EvaluationFunction = std::int16_t(c.evaluation);
        cCustMatch w;
        // The kind is set before the row's own function runs, so that floorWish can replace it
        // with 1.
        w.lngSyubetu = 0;
        c.wish(w);
        MatchProperty p = baseProperty();
        c.property(p);
        // Both directions get the same wish, property and setting. EXPECT lets the remaining rows
        // run after a mismatch, and the row's text tells which one differed.
        EXPECT_EQ(propertyWindow(w, p), c.propertyWindow) << c.what;
        EXPECT_EQ(customerWindow(w, p), c.customerWindow) << c.what;
    }
}

} // namespace
