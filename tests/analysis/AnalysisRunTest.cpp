// The analysis runs: the dispatcher, the customer and property tables and counts, the
// result view and its pages, and the CSV file.
#include "AnalysisFixture.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "analysis/AnalysisPages.h"
#include "analysis/fAnalysisView.h"
#include "core/log/mLogData.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintJob.h"
#include "platform/text/TextCodec.h"
#include "print/report/ReportSettings.h"
#include "support/ProcessRace.h"
#include "support/WindowManagerRun.h"
#include "platform/db/Transaction.h"
#include "platform/vb/AppError.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Only a visible view counts, so one that was closed but still exists is not found. Null means
// that no view is on screen.
fAnalysisView* shownView() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<fAnalysisView*>(w); v && v->isVisible())
            return v;
    return nullptr;
}

// Turns each row into one string with its cells joined by "|", so a whole table compares in one
// step. Index 0 is the heading row; the first data row is index 1.
QStringList tableRows(const FlexGrid& t) {
    QStringList out;
    for (int r = 0; r < t.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < t.Cols(); ++c)
            cells << t.TextMatrix(r, c);
        out << cells.join(u'|');
    }
    return out;
}

class AnalysisRunTest : public AnalysisFixture {
protected:
    void SetUp() override {
        AnalysisFixture::SetUp();
        fAnalysisView::registerWindow();
        // This is a global that the paging test sets to true, so every test starts by clearing it.
        ListPrintMode = false;
    }
    void TearDown() override {
        // A view left open is deleted before the fixture deletes the analysis window, because the
        // view reports back to that window when it closes.
        if (fAnalysisView* v = shownView())
            delete v;
        PrintJob::setHandler({});
        AnalysisFixture::TearDown();
    }
    // Dates are text in the form yy/MM/dd, and an empty contracted date stands for a customer
    // without a contract.
    void customer(int no, const char* reason, const char* registered, const char* contracted, int age = 30,
                  const char* sex = "男性") {
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 来店, 登録日, 成約日, 年齢, 性別) VALUES (?, ?, ?, ?, ?, ?)"),
             {no, QString::fromUtf8(reason), QString::fromLatin1(registered), QString::fromLatin1(contracted), age,
              QString::fromUtf8(sex)});
    }
    // The build date is text in the form yyyy/MM, and an empty one means it is not known. 物件分類 and
    // 距離 are fixed at 0 for every row.
    void property(int no, int kind, const char* type, const char* line, const char* station, double rent, double area,
                  const char* built, int rooms = 1, const char* plan = "K", double bus = 0, double walk = 5) {
        exec(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件分類, 種別, タイプ, 沿線, 駅名, 賃料, 面積㎡, 西暦築年月, 部屋数, 間取, "
                            "バス, 徒歩, 距離) VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
             {no, kind, QString::fromUtf8(type), QString::fromUtf8(line), QString::fromUtf8(station), rent, area,
              QString::fromLatin1(built), rooms, QString::fromLatin1(plan), bus, walk});
    }
    // Only the given rows of a check list marked.
    void mark(int k, std::initializer_list<int> rows) {
        // Rows count from 1. Each row is set one way or the other, so marks from loading or an
        // earlier call do not survive, and an empty list clears them all.
        const int n = int(window->CheckEntries(k).size());
        for (int r = 1; r <= n; ++r)
            window->SetMarked(k, r, std::find(rows.begin(), rows.end(), r) != rows.end());
    }
};

} // namespace

TEST_F(AnalysisRunTest, RightsComeBeforeTheCsvQuestionAndEmptyResultsAreRefused) {
    open();
    store.access = false;
    // The single message shows the order: without rights the run stops before the CSV question is
    // put.
    window->pbMenu_Click(1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("権限がありません。")});
    EXPECT_EQ(titles, QStringList{QStringLiteral("分析出力権限無し")});
    store.access = true;

    // No visit reason and no 性別 entry marked: 2 x 2.
    messages.clear();
    // With nothing marked on either axis only the heading and total lines remain, two each way,
    // and that counts as no data.
    mark(0, {});
    choose(QStringLiteral("cmbCategoryCust"), QStringLiteral("性別"));
    mark(13, {});
    window->pbMenu_Click(0);
    EXPECT_EQ(messages, QStringList{QStringLiteral("分析データがありません。")});
    EXPECT_EQ(shownView(), nullptr);

    // One reason marked: 3 x 2 is a result and the view opens, the window hides.
    messages.clear();
    mark(0, {1});
    window->pbMenu_Click(0);
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_NE(shownView(), nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->table()->Rows(), 3);
    // Closing the view shows the window.
    shownView()->close();
    EXPECT_TRUE(window->isVisible());

    // A declined CSV computes nothing.
    const QStringList before = tableRows(*window->table());
    messages.clear();
    // Two marked reasons would make a table of four rows. Finding the old three-row table
    // afterwards shows that the refusal came before any layout.
    mark(0, {1, 2});
    answers = {MsgBox::vbCancel};
    window->pbMenu_Click(1);
    EXPECT_EQ(messages, QStringList{QStringLiteral("ＣＳＶファイルに出力します。\r\nよろしいですか？")});
    EXPECT_EQ(tableRows(*window->table()), before);
}

// The view hands each layout value back as its combo holds it when it closes, by the
// toolbar's close or the close box, before any leaving of the combo clamped it; a text
// without a number hands back the least the list offers.
TEST_F(AnalysisRunTest, TheViewHandsTheLayoutValuesBackAsTyped) {
    customer(1, "紹介", "24/03/02", "", 22);
    open();
    mark(0, {1});
    // Each case gives the typed text, the way of closing and the value expected in DataColWidth.
    // The -1 is a marker for the least list entry, which is read from the combo below.
    const struct {
        const char* typed;
        bool toolbar;
        int handedBack;
    } cases[] = {{"120", true, 120}, {"120", false, 120}, {"7", true, 7}, {"", false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.toolbar ? " toolbar" : " close box"));
        window->pbMenu_Click(0);
        fAnalysisView* view = shownView();
        ASSERT_NE(view, nullptr);
        auto* width = view->findChild<VbComboBox*>(QStringLiteral("cmbColWidth(1)"));
        const int least = int(fAnalysis::ComboNumber(width->list(0)));
        // The text is typed key by key and the focus stays in the combo until the view closes.
        // Moving the focus first would let the combo adjust the 7 or the empty text, and the test
        // would no longer see the raw value.
        width->setFocus();
        QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(width, Qt::Key_Backspace);
        QTest::keyClicks(width, QString::fromLatin1(c.typed));
        ASSERT_EQ(width->text(), QString::fromLatin1(c.typed));
        if (c.toolbar)
            view->findChild<QAction*>(QStringLiteral("ID_CLOSE"))->trigger();
        else
            view->close();
        EXPECT_EQ(shownView(), nullptr);
        // The next pass opens the view again from the same window, so each case starts from the
        // value the one before it handed back.
        EXPECT_EQ(window->DataColWidth, c.handedBack < 0 ? least : c.handedBack);
    }
}

TEST_F(AnalysisRunTest, VisitReasonsByAgeAndSex) {
    customer(1, "紹介", "24/03/02", "", 22);
    customer(2, "紹介", "24/03/05", "", 58);
    customer(3, "看板", "24/03/06", "", 60, "女性");
    customer(4, "看板", "24/02/28", "", 30);  // before the period
    open();
    // Customer 4 registered on 28 February and falls outside this period, which leaves three
    // customers to count.
    dates({2024, 3, 1}, {2024, 3, 31});
    // The order matters: PrepareRun readies the run, BuildTitles and LayoutCustomerTable set up
    // captions and keys, and CountCustomers fills the cells of that layout.
    ASSERT_TRUE(window->PrepareRun());
    window->BuildTitles();
    window->LayoutCustomerTable();
    const FlexGrid& t = *window->table();
    // One caption column, eight age bands and one total column make ten.
    ASSERT_EQ(t.Cols(), 10);
    EXPECT_EQ(t.TextMatrix(0, 0), QStringLiteral("来店理由/年齢"));
    EXPECT_EQ(t.TextMatrix(0, 1), QStringLiteral("20～24歳"));
    EXPECT_EQ(t.TextMatrix(0, 8), QStringLiteral("55～60歳"));
    // ColumnKeys runs parallel to the table columns, so index 8 is the key behind the caption in
    // column 8. The last band is six years wide and takes in 60, which is why customers aged 58
    // and 60 both land there.
    EXPECT_EQ(window->ColumnKeys.value(8), QStringLiteral("55-60"));
    window->CountCustomers();
    EXPECT_EQ(tableRows(t), (QStringList{QStringLiteral("来店理由/年齢|20～24歳|25～29歳|30～34歳|35～39歳|40～44歳|45～49歳|50～54歳|55～60歳|合計"),
                                         QStringLiteral("紹介|1|0|0|0|0|0|0|1|2"), QStringLiteral("看板|0|0|0|0|0|0|0|1|1"),
                                         QStringLiteral("合計|1|0|0|0|0|0|0|2|3")}));
    // Only the column category changes, so titles, layout and counts are redone on the run already
    // prepared. Row 3 is the total after the heading and two reasons: two men, one woman, three
    // together.
    choose(QStringLiteral("cmbCategoryCust"), QStringLiteral("性別"));
    window->BuildTitles();
    window->LayoutCustomerTable();
    window->CountCustomers();
    EXPECT_EQ(tableRows(t).value(3), QStringLiteral("合計|2|1|3"));
}

// Both end days count. From the 1st to the 10th is ten days and stays in the first band; from the
// 1st to the 11th is eleven and opens the second. A contract dated before registration and a
// missing contract are left out, so the total is 3 of 5 customers.
TEST_F(AnalysisRunTest, DaysToContractInBands) {
    customer(1, "紹介", "24/03/01", "24/03/01");  // 0 days
    customer(2, "紹介", "24/03/01", "24/03/10");  // 9 days
    customer(3, "紹介", "24/03/01", "24/03/11");  // 10 days
    customer(4, "紹介", "24/03/05", "24/03/01");  // before registration
    customer(5, "紹介", "24/03/02", "");
    open();
    node("成約日数");
    dates({2024, 3, 1}, {2024, 3, 31});
    // The band width is ten days. The longest span here is eleven days, so the table ends after
    // two bands.
    choose(QStringLiteral("cmbNum"), QStringLiteral("10"));
    choose(QStringLiteral("cmbCategoryCust"), QStringLiteral("性別"));
    ASSERT_TRUE(window->PrepareRun());
    window->BuildTitles();
    window->LayoutCustomerTable();
    window->CountCustomers();
    EXPECT_EQ(tableRows(*window->table()),
              (QStringList{QStringLiteral("成約日数/性別|男性|女性|合計"), QStringLiteral("１０日以内|2|0|2"),
                           QStringLiteral("２０日以内|1|0|1"), QStringLiteral("合計|3|0|3")}));
    // Without contracts: zeros and still a result.
    exec(QStringLiteral("DELETE FROM 顧客マスタ"));
    // With no contract there are no bands, and only the heading and total rows are left. This 2 x
    // 4 table is still shown, unlike the 2 x 2 table that is refused when nothing is marked.
    window->pbMenu_Click(0);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(tableRows(*window->table()), (QStringList{QStringLiteral("成約日数/性別|男性|女性|合計"), QStringLiteral("合計|0|0|0")}));
    EXPECT_NE(shownView(), nullptr);
}

// Bands count from 1 and include their upper end: with width 10, day 10 gives band 1 and day 11
// gives band 2. Zero or negative days give band 0. A width of 0 acts like a width of 1, so 5 days
// give band 5. The 40000 case goes past 32767, the largest signed 16-bit number.
TEST_F(AnalysisRunTest, BandsNeverLoopAndCountsAreNotSixteenBit) {
    const struct {
        int days, width, band;
    } cases[] = {{1, 10, 1}, {10, 10, 1}, {11, 10, 2}, {0, 10, 0}, {-3, 10, 0}, {5, 0, 5}, {40000, 1, 40000}};
    for (const auto& c : cases)
        EXPECT_EQ(fAnalysis::GetBandNumber(c.days, c.width), c.band) << c.days << "/" << c.width;

    {
        // One transaction around the 33,000 inserts avoids a separate commit for each row. The
        // number is chosen to exceed 32767, so a 16-bit counter could not hold the total.
        ldb::Transaction tx(db);
        for (int i = 1; i <= 33000; ++i)
            exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 来店, 登録日, 年齢, 性別) VALUES (?, '紹介', '24/03/02', 30, '男性')"),
                 {i});
        tx.commit();
    }
    open();
    dates({2024, 3, 1}, {2024, 3, 31});
    choose(QStringLiteral("cmbCategoryCust"), QStringLiteral("性別"));
    mark(0, {1});
    ASSERT_TRUE(window->PrepareRun());
    window->BuildTitles();
    window->LayoutCustomerTable();
    window->CountCustomers();
    // Row 2 is the total, because only one visit reason is marked.
    EXPECT_EQ(tableRows(*window->table()).value(2), QStringLiteral("合計|33000|0|33000"));
}

// Each axis keeps the station orders of its own line: choosing another line on the other
// axis, or exchanging the axes, leaves a line's keys on its own stations.
TEST_F(AnalysisRunTest, StationKeysFollowTheLineOfTheirOwnAxis) {
    open();
    node("希望条件");
    dates({2024, 3, 1}, {2024, 3, 31});
    // The choice is followed by the combo's own click method here, before the line is chosen, and
    // again for each line, before stations are picked.
    choose(QStringLiteral("cmbCategoryDesire(0)"), QStringLiteral("沿線駅"));
    window->cmbCategoryDesire_Click(0);
    choose(QStringLiteral("cmbRailway(0)"), QStringLiteral("山手線"));
    window->cmbRailway_Click(0);
    choose(QStringLiteral("cmbStation(0)"), QStringLiteral("品川"));
    choose(QStringLiteral("cmbStation(1)"), QStringLiteral("渋谷"));
    choose(QStringLiteral("cmbRailway(1)"), QStringLiteral("中央線"));
    window->cmbRailway_Click(1);
    ASSERT_TRUE(window->PrepareRun());
    window->BuildTitles();
    window->LayoutCustomerTable();
    // A key is the line number, a hyphen and the station's order, so "1-2" is 渋谷 on 山手線. Index 0
    // belongs to the heading and is skipped.
    EXPECT_EQ(window->RowKeys.mid(1, 2), (QStringList{QStringLiteral("1-1"), QStringLiteral("1-2")}));

    window->pbReverse_Click();
    ASSERT_TRUE(window->PrepareRun());
    window->BuildTitles();
    window->LayoutCustomerTable();
    EXPECT_EQ(window->ColumnKeys.mid(1, 2), (QStringList{QStringLiteral("1-1"), QStringLiteral("1-2")}));
}

TEST_F(AnalysisRunTest, WishCategoriesRentPlansAndSpecials) {
    exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (0, 0, 'A', 0)"));
    exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (0, 1, 'B', 1)"));
    exec(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (0, 2, 'C', 2)"));
    for (int i = 1; i <= 3; ++i)
        customer(i, "紹介", "24/03/02", "");
    // The code is a row of 200 digits with one place for each 特選 entry. A 1 in the third place
    // marks the third entry, C, whose 特選No is 2 because those numbers start at 0.
    const QString third = QStringLiteral("001").leftJustified(200, u'0');
    exec(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号, 希望番号, 物件種別, 賃料min, 間取min, 特選コード) VALUES (1, 1, 0, 12000, 1, ?)"), {third});
    exec(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号, 希望番号, 物件種別, 賃料min, 間取min, 特選コード) VALUES (2, 1, 0, 14500, 101, ?)"), {third});
    exec(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号, 希望番号, 物件種別, 賃料min, 間取min, 特選コード) VALUES (3, 2, 0, 12000, 1, ?)"), {third});
    open();
    node("希望条件");
    dates({2024, 3, 1}, {2024, 3, 31});
    // Two room counts and the plans up to ＤＫ give four columns. The room count runs fastest within
    // a plan: 1Ｋ, 2Ｋ, 1ＤＫ, 2ＤＫ.
    choose(QStringLiteral("cmbRooms(3)"), QStringLiteral("2"));
    choose(QStringLiteral("cmbMadori(3)"), QStringLiteral("ＤＫ"));
    ASSERT_TRUE(window->PrepareRun());
    window->BuildTitles();
    window->LayoutCustomerTable();
    const FlexGrid& t = *window->table();
    EXPECT_EQ(t.TextMatrix(0, 0), QStringLiteral("賃料/間取"));
    EXPECT_EQ((QStringList{t.TextMatrix(0, 1), t.TextMatrix(0, 2), t.TextMatrix(0, 3), t.TextMatrix(0, 4)}),
              (QStringList{QStringLiteral("1Ｋ"), QStringLiteral("2Ｋ"), QStringLiteral("1ＤＫ"), QStringLiteral("2ＤＫ")}));
    // Rent bands start every 5,000 yen, and a key ends 1,000 below the next start. Row 1 covers
    // 10,000 to 14,000 and row 2 starts at 15,000, so 14,500 belongs to neither. Row 8 starts at
    // 10,000 + 7 x 5,000 = 45,000, which its caption shows as 4.5.
    EXPECT_EQ(window->RowKeys.value(1), QStringLiteral("10000-14000"));
    EXPECT_EQ(t.TextMatrix(8, 0), QStringLiteral("4.5～5万以内"));
    window->CountCustomers();
    // 12,000 yen in 1K counted; 14,500 falls between two bands; a second wish is not counted.
    EXPECT_EQ(t.TextMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(t.TextMatrix(t.Rows() - 1, t.Cols() - 1), QStringLiteral("1"));

    // 特選 across: the pattern for the third entry.
    choose(QStringLiteral("cmbCategoryDesire(1)"), QStringLiteral("特選"));
    window->cmbCategoryDesire_Click(1);
    // The period and rows stay as they were, so only titles, layout and counts are repeated.
    window->BuildTitles();
    window->LayoutCustomerTable();
    window->CountCustomers();
    EXPECT_EQ(t.TextMatrix(0, 3), QStringLiteral("C"));
    // Customers 1 and 2 both carry the mark for C, but the rent of 14,500 still misses every row
    // band. Customer 3 has it only in a second wish, so the column total is 1.
    EXPECT_EQ(t.TextMatrix(t.Rows() - 1, 3), QStringLiteral("1"));
}

TEST_F(AnalysisRunTest, PropertyTableLayouts) {
    open();
    node("登録物件");
    mark(15, {1});
    mark(14, {1});
    window->LayoutPropertyTable();
    const FlexGrid& t = *window->table();
    // A station block is one heading row and five room rows for each marked type. One station and
    // one type give 1 + 5 = 6 rows, so the table is a single block.
    EXPECT_EQ(t.Rows(), 6);
    EXPECT_EQ(t.Cols(), 6);
    EXPECT_EQ(window->BlockRows, 6);
    EXPECT_EQ(t.TextMatrix(0, 0), QStringLiteral("山手線-品川"));
    EXPECT_EQ(t.TextMatrix(0, 2), QStringLiteral("物件数"));
    EXPECT_EQ(t.TextMatrix(3, 1), QStringLiteral("２部屋"));

    choose(QStringLiteral("cmbSyubetu"), QStringLiteral("事業用"));
    window->cmbSyubetu_Click();
    rank(17, 2, "事務所");
    // The new type was added after the lists were filled, so the click is repeated to read them
    // again. Without it, row 2 of the type list could not be marked below.
    window->cmbSyubetu_Click();
    window->AreaDivision = true;
    mark(15, {1, 2});
    mark(14, {1, 2});
    window->LayoutPropertyTable();
    // For business use with AreaDivision on, each type takes three rows. A block is 1 + 2 x 3 = 7
    // rows, and two stations give 14.
    EXPECT_EQ(t.Rows(), 14);
    EXPECT_EQ(t.Cols(), 7);
    EXPECT_EQ(window->BlockRows, 7);
    // Blocks follow each other without a gap, so the second station's heading is at row 7, the row
    // number equal to BlockRows. Row 6 is the last row of the second type in the first block.
    EXPECT_EQ(t.TextMatrix(7, 0), QStringLiteral("山手線-渋谷"));
    EXPECT_EQ(t.TextMatrix(6, 0), QStringLiteral("事務所"));
    EXPECT_EQ(t.TextMatrix(6, 1), QStringLiteral("距離"));
}

// Covers how averages are rounded and shown, and what appears when a group has no property or no
// build date. The ages depend on the clock that the fixture fixes in 2024.
TEST_F(AnalysisRunTest, PropertyAveragesAndTheirFormats) {
    property(1, 0, "マンション", "山手線", "品川", 85000, 23.456, "2014/06");
    // Month 00 is a build date with only the year known; the year is still used for the age.
    property(2, 0, "マンション", "山手線", "品川", 85000.8, 23.456, "2005/00");
    property(3, 0, "アパート", "山手線", "品川", 50000, 20, "", 2, "DK");
    property(4, 0, "O'Hara", "山手線", "品川", 60000, 12.34, "2020/01");
    property(5, 0, "O'Hara", "山手線", "品川", 60000, 12.35, "2020/01");
    // The third type is added before open(), so it is in the type list when the window loads. Its
    // apostrophe would end a quoted SQL text early, so the run must pass such a name through
    // intact.
    rank(6, 3, "O'Hara");
    open();
    node("登録物件");
    mark(15, {1});
    // The layout comes first because the analysis fills the rows that the layout has put in place.
    window->LayoutPropertyTable();
    ASSERT_TRUE(window->AnalyzeProperties());
    const FlexGrid& t = *window->table();
    const auto row = [&t](int r) {
        QStringList cells;
        for (int c = 0; c < t.Cols(); ++c)
            cells << t.TextMatrix(r, c);
        return cells.join(u'|');
    };
    // (85000 + 85000.8) / 2 = 85000.4; ages 10 and 19 from 2024 → 14.5 → 15.
    EXPECT_EQ(row(2), QStringLiteral("マンション|１部屋|2|85,000|15|23.46"));
    // A group without properties shows the count 0 and dashes, so no average is taken over
    // nothing.
    EXPECT_EQ(row(1), QStringLiteral("マンション|１ルーム|0|---|---|---"));
    // Each type has five rows, so the second type starts at row 6 and its ２部屋 row is row 8. The
    // missing build date puts a dash in the age column only; rent and area are still averaged.
    EXPECT_EQ(row(8), QStringLiteral("アパート|２部屋|1|50,000|---|20.00"));
    // 12.34 and 12.35 average to 12.345: "0.00" rounds the decimal form up.
    EXPECT_EQ(row(12), QStringLiteral("O'Hara|１部屋|2|60,000|4|12.35"));
    // The work table lived on this process's handle only.
    ldb::Database check;
    // A second connection to the same file looks for the table both in the shared schema and among
    // its own temporary tables. SQLite keeps temporary tables private to the connection that made
    // them.
    mShellKt::OpenMainDatabase(check);
    EXPECT_TRUE(queryRows(check, QStringLiteral("SELECT name FROM sqlite_master WHERE name='A_物件'")).isEmpty());
    EXPECT_FALSE(check.tempTableNames().contains(QStringLiteral("A_物件")));
}

TEST_F(AnalysisRunTest, AFailingPropertyRunGivesNoViewAndNoFile) {
    property(1, 0, "マンション", "山手線", "品川", 85000, 23.4, "2014/06");
    open();
    node("登録物件");
    // A station entry without "-" cannot be read back: the run fails at its first block.
    FlexGrid* stations = window->CheckGrid(15);
    // The analysis takes the line and station from this caption, so changing it in the grid is
    // enough to make the run fail.
    stations->setTextMatrix(1, stations->ColIndex(window->StationCaption), QStringLiteral("品川"));
    QString chosen;
    // The handler notes the path when it is called. The variable staying empty proves that no file
    // name was asked for, so the analysis runs before the file is chosen.
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) {
        chosen = app.path(QStringLiteral("Output\\x.csv"));
        return chosen;
    });
    // One reply is for the CSV question and one for the error message.
    answers = {MsgBox::vbOK, MsgBox::vbOK};
    window->pbMenu_Click(1);
    EXPECT_TRUE(messages.join(u'\n').contains(QStringLiteral("ErrNo：")));
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("Output\\x.csv"))));
    messages.clear();
    answers = {MsgBox::vbOK};
    // The same failure on the way to the view must leave the analysis window visible, since the
    // user would otherwise have no window to go on with.
    window->pbMenu_Click(0);
    EXPECT_EQ(shownView(), nullptr);
    EXPECT_TRUE(window->isVisible());
}

// Two processes analysing the same main file at once: each gets its own result.
TEST_F(AnalysisRunTest, TwoProcessesAnalysingAtOnceNeverMeet) {
    // Odd numbers go to 品川 and even ones to 渋谷, 20 each. The odd numbers from 1 to 39 average 20,
    // so the rent is 50,000 + 20,000 = 70,000; the even ones average 21 and give 71,000. A mix of
    // the two stations would change the count or the average.
    for (int i = 1; i <= 40; ++i)
        property(i, 0, "マンション", "山手線", i % 2 ? "品川" : "渋谷", 50000 + 1000 * i, 20, "2014/06");
    // This process lets go of the main file before the workers open it.
    db.close();
    QStringList outputs;
    for (int i = 1; i <= 2; ++i)
        outputs << app.path(QStringLiteral("analysis%1.txt").arg(i));
    const auto workers = ProcessRace::start(app.folder(), QStringLiteral("ANALYSIS_WORKER"), outputs,
                                            QStringLiteral("AnalysisWorker.*"));
    QStringList lines;
    ASSERT_NO_FATAL_FAILURE(ProcessRace::finish(workers, outputs, &lines));
    // Each worker writes five lines, and the outputs are joined in the order of the list, so the
    // first five belong to the first station.
    ASSERT_EQ(lines.size(), 10);
    for (const QString& l : lines.mid(0, 5))
        EXPECT_EQ(l, QStringLiteral("山手線-品川 20 70,000"));
    for (const QString& l : lines.mid(5))
        EXPECT_EQ(l, QStringLiteral("山手線-渋谷 20 71,000"));
    // Opened again to check that neither worker left its work table in the main file.
    mShellKt::OpenMainDatabase(db);
    EXPECT_TRUE(queryRows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE name='A_物件'")).isEmpty());
}

// This is the body of a worker process, not a test of its own: without the environment variable
// that names the output file it skips. It does not use the fixture, which would make a new folder
// and database instead of sharing the parent's.
TEST(AnalysisWorker, Analyses) {
    const QString out = qEnvironmentVariable("ANALYSIS_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    // The output name decides the station: analysis1 takes the first, the other worker takes the
    // second.
    const bool first = QFileInfo(out).baseName() == QStringLiteral("analysis1");
    AnalysisStore store;
    setStoreContext(&store);
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
    fAnalysis w;
    w.Form_Load();
    const auto items = w.findChild<QTreeWidget*>(QStringLiteral("tvAnalysisType"))->findItems(QStringLiteral("登録物件"), Qt::MatchRecursive);
    w.ApplyNode(items.value(0));
    const int n = int(w.CheckEntries(15).size());
    for (int r = 1; r <= n; ++r)
        w.SetMarked(15, r, r == (first ? 1 : 2));
    // Without the second type, row 2 is the １部屋 row of マンション, which holds the properties the
    // parent added.
    w.SetMarked(14, 2, false);
    // The wait comes after loading and marking, so both workers reach the analysis at nearly the
    // same moment. Waiting earlier would let the load time pull them apart.
    ProcessRace::waitForStart(out);
    // The lines go to a .part file that is renamed only after it is closed, so a file under the
    // final name is already complete.
    QFile f(out + QStringLiteral(".part"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 5; ++i) {
        // Five rounds give the two processes more chances to overlap. The layout is made anew each
        // time, so old cells cannot pass for a new result.
        w.LayoutPropertyTable();
        const bool ok = w.AnalyzeProperties();
        const FlexGrid& t = *w.table();
        f.write((t.TextMatrix(0, 0) + u' ' + (ok ? t.TextMatrix(2, 2) : QStringLiteral("failed")) + u' ' + t.TextMatrix(2, 3) + u'\n')
                    .toUtf8());
    }
    f.close();
    setStoreContext(nullptr);
    MsgBox::setHandler({});
    QFile::rename(out + QStringLiteral(".part"), out);
}

// The table has one heading row and 20 data rows. At the default heights 16 fit on a page, so the
// other four go to a second page, which repeats the heading.
TEST_F(AnalysisRunTest, PagesHoldSixteenRowsAtTheDefaultsAndColourTheirCounts) {
    FlexGrid t(QStringLiteral("t"));
    t.setRows(21);
    t.setCols(3);
    t.setTextMatrix(0, 0, QStringLiteral("来店理由/性別"));
    for (int r = 1; r < 21; ++r) {
        t.setTextMatrix(r, 0, QStringLiteral("r%1").arg(r));
        t.setTextMatrix(r, 1, r == 1 ? QStringLiteral("0") : QStringLiteral("3"));
    }
    PageDocument doc;
    AnalysisPageSetup s;
    s.title = QStringLiteral("来店理由(性別別)");
    AnalysisPages::DrawDocument(doc, t, s);
    EXPECT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.paperSize(), QPageSize::A4);
    EXPECT_EQ(doc.orientation(), QPageLayout::Landscape);
    const auto texts = [&doc](int page) {
        QStringList out;
        for (const auto& op : doc.pageOps(page))
            if (op.kind == PageDocument::Op::Text)
                out << op.text;
        return out;
    };
    EXPECT_TRUE(texts(0).contains(QStringLiteral("r16")));
    EXPECT_FALSE(texts(0).contains(QStringLiteral("r17")));
    EXPECT_TRUE(texts(1).contains(QStringLiteral("来店理由/性別")));
    for (const auto& op : doc.pageOps(0)) {
        if (op.kind != PageDocument::Op::Text)
            continue;
        // A zero is drawn in light grey and other counts in red, so the counts that matter stand
        // out.
        if (op.text == u"0")
            EXPECT_EQ(op.textColor, QColor(220, 220, 220));
        if (op.text == u"3")
            EXPECT_EQ(op.textColor, QColor(255, 0, 0));
    }
    // At this height a page holds one data row, so 20 rows need 20 pages. A count of 20, not 22,
    // also shows that drawing again replaces the earlier pages of the document.
    s.dataRowHeight = 99;
    AnalysisPages::DrawDocument(doc, t, s);
    EXPECT_EQ(doc.pageCount(), 20);
    ListPrintMode = true;
    // The paper size comes from the setup passed in, so the global mode has to be copied into it
    // before drawing.
    s.b4 = ListPrintMode;
    AnalysisPages::DrawDocument(doc, t, s);
    EXPECT_EQ(doc.paperSize(), QPageSize::JisB4);
}

TEST_F(AnalysisRunTest, StationBlocksStartTheirPagesAndThePdfHoldsTheTitle) {
    open();
    node("登録物件");
    window->LayoutPropertyTable();  // three stations, two types: three blocks
    PageDocument doc;
    AnalysisPageSetup s;
    s.title = QStringLiteral("登録物件(居住用)");
    // With this view type each station block starts a new page, even where several blocks would
    // fit on one.
    s.viewType = 1;
    AnalysisPages::DrawDocument(doc, *window->table(), s);
    EXPECT_EQ(doc.pageCount(), 3);
    const QString pdf = app.path(QStringLiteral("Temp\\out.pdf"));
    QDir().mkpath(QFileInfo(pdf).absolutePath());
    // The PDF is read back with the external program pdftotext, which must be installed. Finding
    // the Japanese title and station shows that the file holds them as text that can be extracted,
    // not only as shapes.
    ASSERT_TRUE(doc.savePdf(pdf));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("登録物件(居住用)"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("山手線-渋谷")));
}

TEST_F(AnalysisRunTest, CsvIsWrittenWholeInItsFormat) {
    customer(1, "紹介", "24/03/02", "", 30);
    customer(2, "看板", "24/03/03", "", 30, "女性");
    QStringList log;
    mLogData::LoggingOn = true;
    // The sink refers to the local list, so it is removed as soon as the export is done and before
    // the list goes out of scope.
    mLogData::setSink([&log](const mLogData::Record& r) { log << r.action + u'|' + r.func[0] + u'|' + r.func[1]; });
    open();
    dates({2024, 3, 1}, {2024, 3, 31});
    choose(QStringLiteral("cmbCategoryCust"), QStringLiteral("性別"));
    // The chosen name has no extension; the export adds .csv itself, as the file opened below
    // shows.
    const QString path = app.path(QStringLiteral("Output\\result"));
    FileChooser::setSaveHandler([&path](const FileChooser::SaveRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("ＣＳＶファイルを保存"));
        return path;
    });
    answers = {MsgBox::vbOK};
    window->pbMenu_Click(1);
    mLogData::setSink({});
    QFile f(path + QStringLiteral(".csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Heading cells are written bare and data cells in quotes, each line ends with CR LF, and the
    // bytes are CP932. Comparing the raw bytes checks all of this at once.
    EXPECT_EQ(f.readAll(), TextCodec::toCp932(QStringLiteral("来店理由/性別,男性,女性,合計\r\n\"紹介\",\"1\",\"0\",\"1\"\r\n"
                                                             "\"看板\",\"0\",\"1\",\"1\"\r\n\"合計\",\"1\",\"1\",\"2\"\r\n")));
    // The log entry names the file without its folder.
    EXPECT_EQ(log, QStringList{QStringLiteral("ＣＳＶ出力|データ分析|result.csv")});
    EXPECT_TRUE(window->isVisible());

    // An empty cell is two quotes; a write that fails keeps the old file.
    FlexGrid t(QStringLiteral("t"));
    t.setRows(2);
    t.setCols(2);
    t.setTextMatrix(0, 0, QStringLiteral("a"));
    t.setTextMatrix(1, 1, QStringLiteral("b"));
    const QString other = app.path(QStringLiteral("Output\\t.csv"));
    fAnalysis::WriteTableCsv(t, other);
    QFile g(other);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("a,\r\n\"\",\"b\"\r\n"));
    g.close();
    // A name that cannot be written (here a folder of that name): an error, the folder
    // and what it holds as they were, and no partial file beside it.
    const QString blocked = app.path(QStringLiteral("Output\\blocked.csv"));
    QDir().mkpath(blocked);
    QFile keep(blocked + QStringLiteral("/keep"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("old");
    keep.close();
    // The writer must raise an error here; returning quietly would let the caller take the export
    // for done.
    EXPECT_THROW(fAnalysis::WriteTableCsv(t, blocked), AppError);
    ASSERT_TRUE(keep.open(QIODevice::ReadOnly));
    EXPECT_EQ(keep.readAll(), QByteArray("old"));
    // Only files are counted, so the blocked folder is not among them. The two are result.csv and
    // t.csv; a leftover partial file would make three.
    EXPECT_EQ(QDir(QFileInfo(other).absolutePath()).entryList(QDir::Files).size(), 2);
}

TEST_F(AnalysisRunTest, ThePrintToolPrintsTheViewsPages) {
    customer(1, "紹介", "24/03/02", "", 22);
    open();
    mark(0, {1});
    window->pbMenu_Click(0);
    fAnalysisView* view = shownView();
    ASSERT_NE(view, nullptr);
    // The start value cannot be a page count, so a print handler that is never called shows up as
    // a difference.
    int printedPages = -1;
    // The handler takes the place of a printer and reports success, so the test needs no device
    // and can compare the pages sent with those the view holds.
    PrintJob::setHandler([&printedPages](const PageDocument& d, QString*) {
        printedPages = d.pageCount();
        return PrintJob::Result::Printed;
    });
    view->findChild<QAction*>(QStringLiteral("ID_PRINT"))->trigger();
    EXPECT_EQ(printedPages, view->document().pageCount());
    EXPECT_GT(printedPages, 0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(AnalysisRunTest, TheSaveToolWritesThePagesAsAPdfWhereTheUserChose) {
    customer(1, "紹介", "24/03/02", "", 22);
    open();
    mark(0, {1});
    window->pbMenu_Click(0);
    fAnalysisView* view = shownView();
    ASSERT_NE(view, nullptr);
    // The folder is the application folder of this test, so the PDF is removed together with it.
    const QString target = AppEnv::nativePath(AppFolder() + QStringLiteral("分析結果.pdf"));
    FileChooser::setSaveHandler([&target](const FileChooser::SaveRequest&) { return target; });
    view->findChild<QAction*>(QStringLiteral("ID_SAVE"))->trigger();
    FileChooser::setSaveHandler({});
    QFile pdf(target);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The file signature tells a real PDF from an empty or differently formatted file. The empty
    // message list shows that saving raised no error box.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// The placement is the program run's: the view asks the window system for the corner it
// was left at, the screen's top-left one included.
TEST_F(AnalysisRunTest, ViewReopensWhereItWasLeftTheTopLeftCornerIncluded) {
    customer(1, "紹介", "24/03/02", "", 22);
    open();
    mark(0, {1});
    // The corner (0, 0) is the hard case: it equals the position of a widget that was never
    // placed, so code that takes zero for "not set" would lose it.
    for (const QPoint& at : {QPoint(120, 80), QPoint(0, 0)}) {
        window->pbMenu_Click(0);
        fAnalysisView* view = shownView();
        ASSERT_NE(view, nullptr);
        view->move(at);
        // The pending move is handled before the view closes, so the closing view knows its new
        // place.
        QApplication::processEvents();
        view->close();
        window->pbMenu_Click(0);
        view = shownView();
        ASSERT_NE(view, nullptr);
        // Qt sets WA_Moved when a widget is given an explicit position. Checking it as well as the
        // position matters at (0, 0), where an unplaced view could report the same coordinates.
        EXPECT_TRUE(view->testAttribute(Qt::WA_Moved)) << at.x();
        EXPECT_EQ(view->pos(), at);
        view->close();
    }
}

namespace {

// The result view's least size, 450 x 400 pixels, is the framed window's.
TEST_F(AnalysisRunTest, UnderAWindowManagerTheViewsLeastSizeIsTheFramedSize) {
    // Title bar and borders are added by a window manager, so the framed size can only be measured
    // while one is running.
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    customer(1, "紹介", "24/03/01", "24/03/10");
    open();
    node("成約日数");
    dates({2024, 3, 1}, {2024, 3, 31});
    choose(QStringLiteral("cmbCategoryCust"), QStringLiteral("性別"));
    // The button is clicked with a mouse event, so the path from the button to the run is covered
    // too, not just the method behind it.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("pbMenu(0)")), Qt::LeftButton);
    fAnalysisView* view = shownView();
    // The message boxes seen so far are printed on failure, since a refused or failed run explains
    // itself there.
    ASSERT_NE(view, nullptr) << messages.join(u'/').toStdString();
    WindowManagerRun::expectTheFramedLeastSize(view, {450, 400});
    view->close();
}

} // namespace
