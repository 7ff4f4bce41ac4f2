// The scheduler's schedule list of one month built on fixture registrations: which
// registrations are listed, the cells of a row, the send alerts and the day cells.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QToolButton>

#include "platform/vb/VbError.h"
#include "StepmailFixture.h"
#include "core/config/ConfigSetting.h"
#include "core/log/cLogger2.h"
#include "platform/vb/Clock.h"
#include "platform/vb/AppError.h"
#include "stepmail/fStpScheduler.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Columns 0 to 36 hold the named data columns and the days follow, so day d sits in column
// kFirstDay + d - 1: the 14th is column 50. The tests write this as kFirstDay + 13.
constexpr int kFirstDay = 37;

// The columns of the list as the window lays them out without grouping.
void layOut(FlexGrid& g, int days) {
    // The array must keep exactly kFirstDay entries, since the loop below indexes it up to that
    // bound and a shorter list would be read past its end. Most lookups go by key, but some tests
    // address columns 1 and 2 by number, so those two must keep their places.
    const char* keys[] = {"", "番号 : 顧客名", "シナリオ名", "開始日時", "区分名", "配信期間", "進捗", "状況",
                          "顧客種別", "顧客番号", "顧客コード", "氏名", "ランク", "担当者", "性別", "年齢", "生年月日",
                          "PC送信可", "携帯送信可", "ステップ数", "未配信数", "配信済数", "---", "顧客リストID",
                          "分割番号", "区分ID", "区分表示順", "シナリオID", "シナリオ表示順", "顧客配信フラグ",
                          "顧客削除フラグ", "シナリオ配信フラグ", "シナリオ削除フラグ", "配信開始日時", "配信終了日時",
                          "送信済日時", "配信対象"};
    // Cutting the grid back to the header row drops the rows of an earlier build, so a test can
    // build several times in a row.
    g.setRows(1);
    g.setCols(kFirstDay + days);
    for (int c = 0; c < kFirstDay; ++c) {
        g.setColKey(c, QString::fromUtf8(keys[c]));
        g.setTextMatrix(0, c, QString::fromUtf8(keys[c]));
    }
}

} // namespace

// Fixture for the list tests: a test inserts customers, registrations and sends, sets options on
// the window, calls build() and then reads the grid by column key. Options and settings have to be
// in place before build(), because the checks read what that run left in the grid.
class ScheduleList : public StepmailFixture {
protected:
    // The base SetUp runs first because addScenario and addSteps below write to the database it
    // provides.
    void SetUp() override {
        StepmailFixture::SetUp();
        ConfigSetting.CCodeMode = 0;
        window = new fStpScheduler;
        // TearDown deletes the window itself, so Qt must not also delete it when it is closed.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // PC and mobile sendability come from 年齢 (bit 1 PC, bit 2 mobile) in these fixtures.
        window->setCustomerQuery(QStringLiteral(
            "SELECT 顧客種別,顧客番号,顧客コード,氏名,ランク,担当者,性別,年齢,生年月日,"
            "IIf(年齢 IN (1,3),1,0) AS PCメール送信可,IIf(年齢 IN (2,3),1,0) AS 携帯メール送信可 "
            "FROM 顧客マスタ%num% ORDER BY 顧客番号"));
        // The default scenario has no category (0) and three steps, which the tests refer to as
        // steps 1 to 3.
        scenario = addScenario(QStringLiteral("春の案内"), true, false, 0, false, 0, 1);
        addSteps(scenario, {{0, 0, 9}, {3, 0, 9}, {7, 0, 9}});
    }
    // CCodeMode is global and one test sets it to 1, so it is put back here to keep customer codes
    // out of the tests that run later.
    void TearDown() override {
        delete window;
        ConfigSetting.CCodeMode = 0;
        StepmailFixture::TearDown();
    }
    // The mail bits are stored in 年齢, where the customer query from SetUp turns them into the two
    // sendable columns: 3 gives both, 2 gives mobile only, 0 gives neither. Without a code the
    // customer gets one made from the number, such as C9.
    void addCustomer(int no, const QString& name, int kind = 0, int mail = 3, const QString& code = {}) {
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客コード,氏名,顧客種別,年齢,ランク,担当者) "
                            "VALUES (?,?,?,?,?,'A','佐藤')"),
             {no, code.isEmpty() ? QStringLiteral("C%1").arg(no) : code, name, kind, mail});
    }
    // A registration with one planned send on the 20th: only registrations with sends
    // have a delivery period and are listed.
    int listedRegistration(int cust, int scen, int flag, bool deleted = false) {
        const int id = addRegistration(cust, scen, flag, deleted);
        addPlanned(id, 1, QStringLiteral("2016/06/20 09:00:00"));
        return id;
    }
    // The start is a column of its own, independent of the sends. A registration that never passes
    // through here can be listed with its start shown as (未設定).
    void setStart(int listId, const QString& when) {
        exec(QStringLiteral("UPDATE 配信顧客リスト SET 開始日時=? WHERE 顧客リストID=?"), {when, listId});
    }
    // Lays the grid out afresh for the length of the month, 30 day columns for June and 31 for
    // July, and then has the window fill it from the first to the last day. The layout must come
    // first because the builder finds its columns by the keys set there.
    void build(const QDate& month = QDate(2016, 6, 1)) {
        FlexGrid& g = *window->ScheduleGrid();
        layOut(g, month.daysInMonth());
        window->MakeSchedule(db, kFirstDay, month, QDate(month.year(), month.month(), month.daysInMonth()));
    }
    FlexGrid& grid() { return *window->ScheduleGrid(); }
    QString cell(int row, const char* key) { return grid().TextMatrix(row, grid().ColIndex(QString::fromUtf8(key))); }
    // Reads the value stored behind a cell, which can differ from the text cell() returns: 顧客種別
    // shows 商談中 but stores 3, and 開始日時 shows the date but stores the time as well.
    QString data(int row, const char* key) {
        return grid().CellData(row, grid().ColIndex(QString::fromUtf8(key))).toString();
    }
    // The registration rows, group header rows left out.
    QList<int> dataRows() {
        QList<int> out;
        for (int r = 1; r < grid().Rows(); ++r)
            if (!grid().IsSubtotal(r))
                out << r;
        return out;
    }
    // Walks every row below the header, group headers included, so it suits ungrouped lists; tests
    // that switch grouping on go through dataRows() instead.
    QStringList listed() {
        QStringList ids;
        for (int r = 1; r < grid().Rows(); ++r)
            ids << cell(r, "顧客リストID");
        return ids;
    }

    fStpScheduler* window = nullptr;
    int scenario = 0;
};

TEST_F(ScheduleList, OneRowPerShownRegistrationWithItsCells) {
    addCustomer(9, QStringLiteral("山田"), 3);
    const int id = addRegistration(9, scenario, 1);
    setStart(id, QStringLiteral("2016/06/14 09:00:00"));
    addSent(id, 1, QStringLiteral("2016/06/14 09:00:00"));
    addPlanned(id, 2, QStringLiteral("2016/06/17 09:00:00"));
    // This send lies outside the displayed month and has no day column, yet it must still set the
    // end of the delivery period and count among the unsent steps.
    addPlanned(id, 3, QStringLiteral("2016/07/24 09:00:00"));
    build();
    ASSERT_EQ(grid().Rows(), 2);
    EXPECT_EQ(cell(1, "状況"), QStringLiteral("配信中"));
    EXPECT_FALSE(grid().CellPicture(1, grid().ColIndex(QStringLiteral("状況"))).isNull());
    EXPECT_EQ(cell(1, "顧客種別"), QStringLiteral("商談中"));
    EXPECT_EQ(data(1, "顧客種別"), QStringLiteral("3"));
    EXPECT_EQ(cell(1, "番号 : 顧客名"), QStringLiteral("9 : 山田"));
    EXPECT_EQ(cell(1, "シナリオ名"), QStringLiteral("春の案内"));
    EXPECT_EQ(cell(1, "区分名"), QStringLiteral("(区分無し)"));
    EXPECT_EQ(cell(1, "開始日時"), QStringLiteral("2016/06/14"));
    EXPECT_EQ(data(1, "開始日時"), QStringLiteral("2016/06/14 09:00:00"));
    EXPECT_EQ(cell(1, "配信期間"), QStringLiteral("2016/06/14\r\n2016/07/24"));
    EXPECT_EQ(data(1, "配信終了日時"), QStringLiteral("2016/07/24 09:00:00"));
    EXPECT_EQ(cell(1, "進捗"), QStringLiteral("1/3\r\n(33%)"));
    // Three cells are joined to check them at once: 3 steps, 2 unsent, 1 sent.
    EXPECT_EQ(cell(1, "ステップ数") + cell(1, "未配信数") + cell(1, "配信済数"), QStringLiteral("321"));
    EXPECT_EQ(cell(1, "顧客削除フラグ") + cell(1, "シナリオ配信フラグ"), QStringLiteral("FalseTrue"));
    // the customer query's own values (年齢 carries the fixture's mail bits)
    EXPECT_EQ(cell(1, "性別") + u'|' + cell(1, "年齢") + u'|' + cell(1, "生年月日"), QStringLiteral("|3|"));
    // the sent step blue with its time kept, the planned one with its cell data
    const int d14 = kFirstDay + 13;
    const int d17 = kFirstDay + 16;
    // The text starts with a line break, which puts the step number on the second line of the
    // cell.
    EXPECT_EQ(grid().TextMatrix(1, d14), QStringLiteral("\r\n(1)"));
    // Grid colours carry blue in the high byte and red in the low one, so 0xFF0000 is blue here,
    // not red.
    EXPECT_EQ(grid().CellForeColor(1, d14), 0xFF0000);
    EXPECT_EQ(data(1, "送信済日時"), QStringLiteral("2016/06/14 09:00:00"));
    EXPECT_EQ(grid().TextMatrix(1, d17), QStringLiteral("\r\n(2)"));
    EXPECT_NE(grid().CellForeColor(1, d17), 0xFF0000);
    // The cell data is a list joined by bars: the planned send's リストID, then fields that include
    // the step number, and the planned time last. The ID is assigned by the database, so the
    // leading 0 of the expected text is only a placeholder that replace() swaps for the ID read
    // back by serial number.
    EXPECT_EQ(grid().CellData(1, d17).toString(), QStringLiteral("0|2|2|False|2016/06/17 09:00:00").replace(
                                                      0, 1, rows(QStringLiteral("SELECT リストID FROM 配信予定リスト WHERE シリアルNo=2")).value(0)));
    EXPECT_TRUE(grid().CellData(1, kFirstDay).toString().isEmpty());
}

// All five registrations belong to one customer and one scenario, so only their flags and sends
// decide what is listed. A removed one stays if something was already sent, flag -1 hides a
// registration even with a planned send, and flag 0 is listed as stopped.
TEST_F(ScheduleList, RemovedNewAndReleasedRegistrationsAreFiltered) {
    addCustomer(1, QStringLiteral("a"));
    const int removedUnsent = listedRegistration(1, scenario, 1, true);  // planned only
    addRegistration(1, scenario, 1);  // no send at all: no delivery period, not listed
    const int removedSent = addRegistration(1, scenario, 1, true);
    addSent(removedSent, 1, QStringLiteral("2016/06/03 09:00:00"));
    addPlanned(removedSent, 2, QStringLiteral("2016/06/06 09:00:00"));
    const int fresh = listedRegistration(1, scenario, -1);
    const int stopped = listedRegistration(1, scenario, 0);
    build();
    EXPECT_EQ(listed(), (QStringList{QString::number(removedSent), QString::number(stopped)}));
    (void)removedUnsent;
    (void)fresh;
    const int row = 1;
    EXPECT_EQ(cell(row, "状況"), QStringLiteral("除外"));
    EXPECT_EQ(cell(row, "進捗"), QStringLiteral("---"));
    // A removed registration leaves its three counts empty instead of showing zeros, to match the
    // --- in its progress cell.
    EXPECT_EQ(cell(row, "ステップ数") + cell(row, "未配信数") + cell(row, "配信済数"), QString());
    EXPECT_EQ(grid().TextMatrix(row, kFirstDay + 2), QStringLiteral("\r\n(1)"));
    EXPECT_EQ(grid().TextMatrix(row, kFirstDay + 5), QString());  // the planned part is left out

    // releasing the toggle of 停止中 hides its rows
    window->StatusToggle(0)->setChecked(false);
    build();
    EXPECT_EQ(listed(), (QStringList{QString::number(removedSent)}));
}

// The first two cases fall exactly on a half: 1/8 is 12.5 and becomes 12, 3/8 is 37.5 and becomes
// 38. Rounding halves up would give 13 for the first, and cutting off would give 37 for the
// second, so the pair rules out both.
TEST_F(ScheduleList, ProgressPercentagesRoundHalvesToEven) {
    struct Case {
        int steps;
        int sent;
        const char* progress;
    } cases[] = {{8, 1, "1/8\r\n(12%)"}, {8, 3, "3/8\r\n(38%)"}, {5, 0, "0/5\r\n(0%)"}, {8, 4, "4/8\r\n(50%)"}};
    int cust = 0;
    for (const Case& c : cases) {
        // Customer numbers and scenario display orders both rise with the case, so case i is
        // expected in row i + 1. The ungrouped list sorts by text, so this holds for single-digit
        // customers only: "10 : c" would come before "2 : c".
        const int s = addScenario(QStringLiteral("s%1").arg(c.steps), true, false, 0, false, 0, 10 + cust);
        addSteps(s, QList<StepDef>(c.steps, StepDef{1, 0, 9}));
        addCustomer(++cust, QStringLiteral("c"));
        const int id = addRegistration(cust, s, 1);
        for (int i = 1; i <= c.steps; ++i) {
            const QString when = QStringLiteral("2016/06/%1 09:00:00").arg(i, 2, 10, QLatin1Char('0'));
            if (i <= c.sent)
                addSent(id, i, when);
            else
                addPlanned(id, i, when);
        }
    }
    build();
    ASSERT_EQ(grid().Rows(), 1 + int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(cell(i + 1, "進捗"), QString::fromUtf8(cases[i].progress)) << i;
}

TEST_F(ScheduleList, UnsetStartCategoryNameAndCustomerCode) {
    exec(QStringLiteral("INSERT INTO ステップメール区分マスタ (区分名,表示順,分割番号) VALUES ('季節',1,0)"));
    // The ID is assigned on insert, so the highest one is the category just added.
    const int cat = int(value(QStringLiteral("SELECT MAX(区分ID) FROM ステップメール区分マスタ")));
    const int s = addScenario(QStringLiteral("夏"), true, false, 0, false, cat, 2);
    addSteps(s, {{0, 0, 9}});
    addCustomer(5, QStringLiteral("鈴木"), 0, 3, QStringLiteral("K-005"));
    const int id = addRegistration(5, s, 0);
    addPlanned(id, 1, QStringLiteral("2016/06/20 09:00:00"));
    ConfigSetting.CCodeMode = 1;
    build();
    ASSERT_EQ(grid().Rows(), 2);
    EXPECT_EQ(cell(1, "開始日時"), QStringLiteral("(未設定)"));
    EXPECT_TRUE(data(1, "開始日時").isEmpty());
    EXPECT_EQ(cell(1, "区分名"), QStringLiteral("季節"));
    EXPECT_EQ(cell(1, "番号 : 顧客名"), QStringLiteral("K-005 : 鈴木"));
}

// The row alert appears when a channel the scenario targets is not usable for the customer. The
// column alert names that channel, but only while the customer has another usable one: mail 2 with
// target 3 marks the PC column, whereas mail 0 marks neither column and leaves just the row alert.
// Mail 1 with target 1 raises nothing, because the missing mobile address is not needed.
TEST_F(ScheduleList, SendAlertsOverSendabilityAndScenarioTarget) {
    // 配信対象 of the scenario: 1 PC, 2 mobile, 3 both
    struct Case {
        int mail;    // bit 1 PC usable, bit 2 mobile usable
        int target;
        bool pcAlert, mobileAlert, rowAlert;
    } cases[] = {{1, 2, false, true, true},  {1, 1, false, false, false}, {0, 1, false, false, true},
                 {0, 3, false, false, true}, {2, 3, true, false, true},   {3, 3, false, false, false}};
    int cust = 0;
    for (const Case& c : cases) {
        const int s = addScenario(QStringLiteral("t%1").arg(cust), true, false, 0, false, 0, 20 + cust);
        exec(QStringLiteral("UPDATE シナリオマスタ SET 配信対象=? WHERE シナリオID=?"), {c.target, s});
        addSteps(s, {{0, 0, 9}});
        addCustomer(++cust, QStringLiteral("c"), 0, c.mail);
        const int id = addRegistration(cust, s, 1);
        addPlanned(id, 1, QStringLiteral("2016/06/20 09:00:00"));
    }
    auto has = [&](int row, int col) { return !grid().CellPicture(row, col).isNull(); };
    // Grouping sets column 1 to width 0, so the row alert has to move to column 2 to stay visible.
    // Both modes are checked, including that the other column carries no picture.
    for (int grouped : {0, 1}) {
        window->GroupOption(grouped)->setChecked(true);
        build();
        // Grouping adds header rows between the registrations, so the case index cannot be used as
        // a row number directly.
        const QList<int> rows = dataRows();
        ASSERT_EQ(rows.size(), int(std::size(cases)));
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const int row = rows[i];
            EXPECT_EQ(has(row, grid().ColIndex(QStringLiteral("PC送信可"))), cases[i].pcAlert) << i;
            EXPECT_EQ(has(row, grid().ColIndex(QStringLiteral("携帯送信可"))), cases[i].mobileAlert) << i;
            EXPECT_EQ(has(row, grouped ? 2 : 1), cases[i].rowAlert) << i << " grouped " << grouped;
            EXPECT_FALSE(has(row, grouped ? 1 : 2)) << i;
        }
    }
}

// Two steps fall on the 10th, and the test does not fix which is read last. Either number is
// accepted, as long as the text and the stored data name the same step.
TEST_F(ScheduleList, TheStepReadLastOnADayWins) {
    addCustomer(1, QStringLiteral("a"));
    const int id = addRegistration(1, scenario, 1);
    addSent(id, 1, QStringLiteral("2016/06/10 09:00:00"));
    addPlanned(id, 2, QStringLiteral("2016/06/10 18:00:00"));
    build();
    const QString text = grid().TextMatrix(1, kFirstDay + 9);
    const QString cellData = grid().CellData(1, kFirstDay + 9).toString();
    EXPECT_TRUE(text == QStringLiteral("\r\n(1)") || text == QStringLiteral("\r\n(2)"));
    // The digit is at index 3, after the carriage return, the line feed and the bracket; the step
    // number is the third field of the cell data, section 2 counted from 0.
    EXPECT_EQ(cellData.section(u'|', 2, 2), text.mid(3, 1));  // text and data from the same step
    EXPECT_EQ(grid().CellForeColor(1, kFirstDay + 9), 0xFF0000);  // blue is never reset
}

TEST_F(ScheduleList, AnErrorIsLoggedAndRaisedAgainAndTheRowBuiltStays) {
    addCustomer(1, QStringLiteral("a"));
    addCustomer(2, QStringLiteral("b"));
    listedRegistration(1, scenario, 1);
    listedRegistration(2, scenario, 1);
    const QString logPath = folder.folder() + QStringLiteral("schedule.log");
    Logger().setOutputPath(logPath);
    Logger().setOutputLevel(cLogger2::Warn);
    Logger().setAllowOutput(true);
    FlexGrid& g = *window->ScheduleGrid();
    layOut(g, 30);
    // The key is blanked after layOut, so the builder's lookup fails in the middle of a row
    // instead of before the first one.
    g.setColKey(g.ColIndex(QStringLiteral("顧客リストID")), QString());  // a column the builder cannot find
    // Stays 0 if nothing is thrown, which makes the check of the number below fail.
    int number = 0;
    try {
        window->MakeSchedule(db, kFirstDay, QDate(2016, 6, 1), QDate(2016, 6, 30));
    } catch (const AppError& e) {
        number = e.number();
    }
    // The logger is shared by the whole program, so it is restored before the checks; the ASSERT
    // further down could otherwise leave the test with the log still redirected.
    Logger().setAllowOutput(false);
    ConfigureGlobalLogger();
    EXPECT_EQ(number, 381);
    // The header and the first registration's row: the second registration is never reached, and
    // the cells filled before the failure keep their contents.
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, g.ColIndex(QStringLiteral("状況"))), QStringLiteral("配信中"));
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("MakeSchedule"));
}

// ---- the finished list: count, today's column, order ----

TEST_F(ScheduleList, CountsEveryTargetCustomerAndMarksTodayInTheCurrentMonthOnly) {
    addCustomer(1, QStringLiteral("a"));
    addCustomer(2, QStringLiteral("b"));  // no registration: counted, not listed
    listedRegistration(1, scenario, 1);
    build();
    EXPECT_EQ(window->SearchCountText(), QStringLiteral("2人"));
    EXPECT_EQ(grid().Rows(), 2);
    const int today = kFirstDay + 13;  // the clock stands at 2016/06/14
    for (int r = 0; r < grid().Rows(); ++r)
        EXPECT_EQ(grid().CellBackColor(r, today), 0x00FFFF) << r;
    EXPECT_NE(grid().CellBackColor(1, today + 1), 0x00FFFF);
    // The clock still stands in June, so no column of the July list may carry the mark, not even
    // the 14th.
    build(QDate(2016, 7, 1));
    for (int c = kFirstDay; c < grid().Cols(); ++c)
        EXPECT_NE(grid().CellBackColor(1, c), 0x00FFFF) << c;
    // the last moment of the month's last day still counts as the month
    Clock::setFixed(QDateTime(QDate(2016, 6, 30), QTime(23, 59, 59)));
    build();
    EXPECT_EQ(grid().CellBackColor(1, kFirstDay + 29), 0x00FFFF);
}

// Grouping is on and there are no customers, so this checks that the count label and the hidden
// column 1 are also set when no row is built.
TEST_F(ScheduleList, WithoutTargetCustomersTheLabelReadsZero) {
    window->GroupOption(1)->setChecked(true);
    build();
    EXPECT_EQ(window->SearchCountText(), QStringLiteral("0人"));
    EXPECT_EQ(grid().Rows(), 1);
    EXPECT_EQ(grid().ColWidth(1), 0);
}

TEST_F(ScheduleList, OrderUngroupedByNameTextGroupedByCustomerNumber) {
    addCustomer(9, QStringLiteral("九"));
    addCustomer(12, QStringLiteral("十二"));
    listedRegistration(9, scenario, 1);
    listedRegistration(12, scenario, 1);
    auto order = [&] {
        QStringList nos;
        for (int r : dataRows())
            nos << cell(r, "顧客番号");
        return nos;
    };
    // Ungrouped rows compare as text, where "12 : 十二" comes before "9 : 九" because 1 sorts before
    // 9. Grouped rows compare the customer number, so 9 comes before 12. Sort option 1 reverses
    // either order.
    struct Case {
        int group;
        int sort;
        QStringList expected;
    } cases[] = {{0, 0, {"12", "9"}}, {0, 1, {"9", "12"}}, {1, 0, {"9", "12"}}, {1, 1, {"12", "9"}}};
    for (const Case& c : cases) {
        window->GroupOption(c.group)->setChecked(true);
        window->SortOption(c.sort)->setChecked(true);
        build();
        EXPECT_EQ(order(), c.expected) << c.group << c.sort;
        if (c.group != 0)
            EXPECT_EQ(grid().ColWidth(1), 0);
        else
            EXPECT_GT(grid().ColWidth(1), 0);
    }
}

TEST_F(ScheduleList, SummaryCountsRegisteredCustomersOfTheDataSetByKind) {
    // Twelve customers: eight of kind 0, one each of kinds 1 and 2, and two of kind 3, which is
    // 商談中. The expected text lists 商談中 second, so its order is not that of the kind numbers.
    const int kinds[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 3};
    int no = 0;
    for (int kind : kinds) {
        addCustomer(++no, QStringLiteral("c"), kind);
        addRegistration(no, scenario, no == 1 ? 2 : 1, no == 2);  // finished and removed ones count too
    }
    addRegistration(1, scenario, 1);  // a second registration counts the customer once
    addCustomer(50, QStringLiteral("unregistered"), 0);
    addCustomer(51, QStringLiteral("other set"), 0);
    // The last argument puts this registration in another data set, so customer 51 must stay out
    // of the count, just like customer 50, who has no registration.
    addRegistration(51, scenario, 1, false, 0, 2);
    EXPECT_EQ(window->GetSyubetuCountString(db),
              QStringLiteral("配信者数：12 人 (通常：8/ 商談中：2/ 成約済：1/ 客止め：1)"));
    // With nobody registered the text must still name every kind with a zero rather than come back
    // empty or shortened.
    exec(QStringLiteral("DELETE FROM 配信顧客リスト"));
    EXPECT_EQ(window->GetSyubetuCountString(db),
              QStringLiteral("配信者数：0 人 (通常：0/ 商談中：0/ 成約済：0/ 客止め：0)"));
}

TEST_F(ScheduleList, TheMemoLosesOnlyItsSurroundingHalfWidthBlanks) {
    addCustomer(1, QStringLiteral("c"), 0);
    const int id = addRegistration(1, scenario, 1);
    // Only the ordinary space is trimmed. Line breaks at the end, a leading tab and a full-width
    // space survive, so a general whitespace trim would fail the second and third cases.
    const struct {
        QString stored, shown;
    } cases[] = {{QStringLiteral("  電話済  "), QStringLiteral("電話済")},
                 {QStringLiteral("一行目\r\n二行目\r\n"), QStringLiteral("一行目\r\n二行目\r\n")},
                 {QStringLiteral("\t\u3000全角の空白 "), QStringLiteral("\t\u3000全角の空白")}};
    for (const auto& c : cases) {
        exec(QStringLiteral("UPDATE 配信顧客リスト SET メモ=?"), {c.stored});
        EXPECT_EQ(window->GetCustListMemo(db, id), c.shown) << c.stored.toStdString();
    }
    // An ID without a registration gives an empty memo and raises no error.
    EXPECT_EQ(window->GetCustListMemo(db, id + 1), QString());
}

TEST_F(ScheduleList, PanelFailuresPassOnTheNumberOnly) {
    // Without the table both calls fail in the database, and the loop checks that each reports the
    // failure in the same form.
    exec(QStringLiteral("DROP TABLE 配信顧客リスト"));
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind);
        try {
            if (kind == 0)
                window->GetCustListMemo(db, 1);
            else
                window->MakeStepInformationList(1, 0, &db);
            // Reached only if the call returns normally. It records a failure without throwing, so
            // the handler below does not run.
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_NE(e.number(), 0);
            // The description must be the standard text for the number, so the database's own
            // message does not reach the caller.
            EXPECT_EQ(e.description(), VbError::describe(e.number()));
            EXPECT_EQ(e.source(), QStringLiteral("fStpScheduler"));
        }
    }
}

// ---- bands of the day cells ----

class ScheduleBands : public ScheduleList {
protected:
    // The day cell painted by the grid's delegate into an image of its own.
    QImage render(int row, int day) {
        FlexGrid& g = grid();
        QImage image(40, 38, QImage::Format_RGB32);
        // A new QImage has undefined content, and the tests take white to mean that no band was
        // drawn.
        image.fill(Qt::white);
        QPainter p(&image);
        QStyleOptionViewItem option;
        option.initFrom(g.viewport());
        option.rect = image.rect();
        option.widget = &g;
        // A selected cell would be painted with the highlight, which would change the sampled band
        // colours.
        option.state &= ~QStyle::State_Selected;
        // The model does not count the fixed row and column, so both indexes are one lower than in
        // the grid. Day 10 is grid column 46 and model column 45.
        g.itemDelegate()->paint(&p, option, g.model()->index(row - 1, kFirstDay + day - 2));
        p.end();
        return image;
    }
    // The two sample points lie in separate bands: the upper one marks the start day, the lower
    // one carries the delivery period and the step days.
    static QColor upper(const QImage& i) { return i.pixelColor(4, 5); }
    static QColor lower(const QImage& i) { return i.pixelColor(4, 14); }
};

TEST_F(ScheduleBands, StartPeriodSentPartAndStepDays) {
    addCustomer(1, QStringLiteral("a"));
    const int id = addRegistration(1, scenario, 1);
    setStart(id, QStringLiteral("2016/07/10 09:00:00"));
    addSent(id, 1, QStringLiteral("2016/07/20 10:00:00"));
    addPlanned(id, 2, QStringLiteral("2016/07/30 10:00:00"));
    const int removedId = addRegistration(1, scenario, 1, true);
    setStart(removedId, QStringLiteral("2016/07/01 09:00:00"));
    addSent(removedId, 1, QStringLiteral("2016/07/05 10:00:00"));
    build(QDate(2016, 7, 1));
    ASSERT_EQ(grid().Rows(), 3);
    // Both rows belong to the same customer and show the same name, so the row is found by its
    // registration ID instead of relying on the order.
    const int row = cell(1, "顧客リストID") == QString::number(id) ? 1 : 2;
    const int removedRow = 3 - row;

    const QColor none(Qt::white), start(192, 255, 255), sent(223, 223, 223), period(224, 255, 224);
    for (int day = 1; day <= 31; ++day) {
        const QImage i = render(row, day);
        EXPECT_EQ(upper(i), day == 10 ? start : none) << day;
        // The lower band begins the day after the start: 11 to 19 lead up to the last sent step,
        // 21 to 29 are still to come, and the 20th and 30th take their step's own colour. The 10th
        // itself and the days after the 30th stay white.
        QColor expected = none;
        if (day >= 11 && day <= 19)
            expected = sent;
        else if (day == 20)
            expected = QColor(128, 128, 255);  // the sent step
        else if (day >= 21 && day <= 29)
            expected = period;
        else if (day == 30)
            expected = QColor(128, 255, 128);  // the planned step
        EXPECT_EQ(lower(i), expected) << day;
        // This pixel lies on the frame, which is drawn only where the lower band is; the start
        // mark on the 10th has none here.
        EXPECT_EQ(i.pixelColor(1, 11), day == 10 || expected == none ? none : QColor(Qt::black)) << day;  // the frame
    }
    // a removed delivery's step day is grey
    EXPECT_EQ(lower(render(removedRow, 5)), QColor(128, 128, 128));
    // the step's text is painted over the bands: blue text pixels in the sent step's cell
    const QImage stepCell = render(row, 20);
    bool blueText = false;
    for (int y = 0; y < stepCell.height(); ++y)
        for (int x = 0; x < stepCell.width(); ++x) {
            const QColor c = stepCell.pixelColor(x, y);
            // The sent step's band is itself bluish, with red and green at 128. The limit of 90
            // shuts it out, so only the darker blue of the text can match.
            blueText = blueText || (c.blue() > 150 && c.red() < 90 && c.green() < 90);
        }
    EXPECT_TRUE(blueText);
}

TEST_F(ScheduleBands, NothingOnTheHeaderAndTheDataColumns) {
    addCustomer(1, QStringLiteral("a"));
    const int id = addRegistration(1, scenario, 1);
    setStart(id, QStringLiteral("2016/06/01 09:00:00"));
    addPlanned(id, 1, QStringLiteral("2016/06/30 10:00:00"));
    build();
    QImage image(40, 38, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Called directly with grid coordinates, unlike render(). The start on June 1 and the send on
    // the 30th give row 1 a period across the month, so a missing check for the header row or the
    // last data column could show up as colour here.
    window->DrawScheduleCell(&p, 0, kFirstDay, image.rect());
    window->DrawScheduleCell(&p, 1, kFirstDay - 1, image.rect());
    p.end();
    EXPECT_EQ(image.pixelColor(4, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(4, 14), QColor(Qt::white));
}

TEST_F(ScheduleList, ColumnZeroCannotBeResized) {
    // Row -1 stands for a column being resized and column -1 for a row. Only column 0 is refused;
    // resizing row 3 goes through.
    struct Case {
        int row, col;
        bool cancel;
    } cases[] = {{-1, 0, true}, {-1, 1, false}, {-1, kFirstDay, false}, {3, -1, false}};
    for (const Case& c : cases) {
        bool cancel = false;
        // The handler answers through the cancel reference, so it must run within the emit for the
        // next line to see its answer.
        emit grid().BeforeUserResize(c.row, c.col, cancel);
        EXPECT_EQ(cancel, c.cancel) << c.row << ' ' << c.col;
    }
}
