/*
 * Fills a schedule grid from a query, then reads the cells back to check pictures, colours, order
 * and the current row. SetUp pins the clock to 2016/06/14 and gives the grid its column keys, so a
 * row counts as overdue, today or future by fixed dates. A test inserts rows with entry, runs
 * fill, and finds cells through rowOf and picture, by schedule number and column key instead of
 * position. Message boxes are collected in boxes, which lets a test assert that nothing was shown
 * as well as which error was. The last two tests call the colour helpers without a grid.
 */
#include "schedule/ScheduleFixture.h"

#include <QPainter>
#include <QWidget>

#include "platform/controls/ImageList.h"
#include "schedule/ITaskWindow.h"
#include "schedule/mSchedul.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The high bit is set, so as an int this is -2147483643. ActionLookup compares against that signed
// number as text.
const int kWindowBackground = int(0x80000005);

// A task window that records what the fill asks of it.
class FakeTask : public QWidget, public ITaskWindow {
public:
    int GetStatus() const override { return 0; }
    void SchedulLoopCheck() override {}
    void setCustomerScheduleCaption(const QString& caption) override { this->caption = caption; }
    // Counted, not flagged, so a test can tell a second switch to the tab from the first one.
    void showCustomerScheduleTab() override { ++tabShown; }
    QString caption;
    int tabShown = 0;
};

class GridTest : public ScheduleFixture {
protected:
    void SetUp() override {
        ScheduleFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 0)));
        // Pictures 1-4, each a square of its own colour.
        for (const QColor c : {QColor(Qt::green), QColor(Qt::red), QColor(Qt::gray), QColor(Qt::yellow)}) {
            // The four colours must differ: picture() tells the pictures apart by a single pixel,
            // and a repeated colour would be reported under the lower number.
            QPixmap p(4, 4);
            p.fill(c);
            images.add(p);
        }
        // Column 0 gets no key; columns 1 to 7 take keys[0] to keys[6].
        grid.setCols(8);
        const char16_t* keys[] = {u"スケジュール名", u"予定日", u"対応日", u"指定時間", u"アクション", u"メモ", u"スケジュールNo"};
        for (int c = 1; c <= 7; ++c)
            grid.setColKey(c, QString::fromUtf16(keys[c - 1]));
    }
    // The inner join drops an entry whose customer is not in 顧客マスタ, so tests must use customers
    // the database holds.
    QString query(int customer = 1) const {
        return QStringLiteral("SELECT アクションNo, スケジュールマスタ.メモ, スケジュールNo, 氏名, 対応日, 予定日, 指定時間, "
                              "スケジュール名, スケジュールマスタ.顧客番号 FROM スケジュールマスタ INNER JOIN 顧客マスタ ON "
                              "スケジュールマスタ.顧客番号 = 顧客マスタ.顧客番号 WHERE スケジュールマスタ.顧客番号 = ")
               + QString::number(customer) + QStringLiteral(" ORDER BY 予定日 DESC, 指定時間 DESC");
    }
    // A taskFlag of -1 lets the fill update the task window; 0 leaves it alone.
    void fill(int customer = 1, std::int16_t taskFlag = 0) {
        mSchedul::FillSchedulGrid(query(customer), grid, images, nullptr, taskFlag);
    }
    int col(const char16_t* key) const { return grid.ColIndex(QString::fromUtf16(key)); }
    // Which of pictures 1-4 a cell shows, 0 for none.
    int picture(int row, const char16_t* key) const {
        const QPixmap p = grid.CellPicture(row, col(key));
        if (p.isNull())
            return 0;
        // One pixel is enough because each picture is filled with a single colour. A picture that
        // matches none gives -1, so it cannot pass for an empty cell.
        const QColor c = p.toImage().pixelColor(0, 0);
        for (int i = 1; i <= 4; ++i)
            if (images.picture(i).toImage().pixelColor(0, 0) == c)
                return i;
        return -1;
    }
    // The row whose スケジュールNo is number.
    int rowOf(int number) const { return grid.FindRow(QString::number(number), 1, col(u"スケジュールNo")); }

    ImageList images;
    FlexGrid grid{QStringLiteral("VsCustSchedul")};
};

} // namespace

TEST_F(GridTest, MarksEachRowByItsState) {
    entry(1, 1, QStringLiteral("2016/06/20"), QStringLiteral("2016/06/10"), QString(), 1);  // done, future date
    entry(1, 2, QString(), QVariant(), QString(), 1);                                       // no date
    entry(1, 3, QStringLiteral("2016/06/13"), QVariant(), QString(), 1);                    // overdue
    entry(1, 4, QStringLiteral("2016/06/14"), QString(), QString(), 9);                     // today, no such action
    entry(1, 5, QStringLiteral("2016/06/15"), QString(), QString(), 1);                     // future, red action
    entry(1, 6, QStringLiteral("2016/06/14"), QString(), QString(), 1);                     // today, red action
    entry(1, 7, QStringLiteral("2016/07/01"), QString(), QString(), -1);                    // future, no action
    fill();
    ASSERT_EQ(grid.Rows(), 8);
    // Entries 1 to 3 have action 1, whose colour is 255, yet they read -1 as back colour: a done,
    // undated or overdue row shows its state picture instead. Entries 5 and 6, open and not yet
    // overdue, show the colour.
    const struct { int number; int actionPicture; int dayPicture; int back; } expected[] = {
        {1, 1, 0, -1}, {2, 2, 0, -1}, {3, 2, 0, -1}, {4, 3, 4, kWindowBackground},
        {5, 0, 0, 255}, {6, 0, 4, 255}, {7, 3, 0, kWindowBackground}};
    for (const auto& e : expected) {
        // Rows follow the query's order, not the numbers: entry 7, dated 2016/07/01, comes before
        // entry 1.
        const int row = rowOf(e.number);
        ASSERT_GT(row, 0) << e.number;
        EXPECT_EQ(picture(row, u"アクション"), e.actionPicture) << e.number;
        EXPECT_EQ(picture(row, u"予定日"), e.dayPicture) << e.number;
        EXPECT_EQ(grid.CellBackColor(row, col(u"アクション")), e.back) << e.number;
        EXPECT_EQ(grid.RowData(row).toString(), QString::number(e.number));
        EXPECT_EQ(grid.TextMatrix(row, col(u"メモ")), QStringLiteral("memo%1").arg(e.number));
    }
    EXPECT_EQ(grid.CellPictureAlignment(rowOf(4), col(u"予定日")), 7);
    EXPECT_EQ(grid.RowHeight(1), 350);
    // A failing fill reports through a box and keeps its rows, so correct cells alone would not
    // prove that it ran to the end.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(GridTest, SortsByDateThenTimeDescending) {
    entry(1, 1, QStringLiteral("2016/06/20"), QVariant(), QStringLiteral("09:00"));
    entry(1, 2, QStringLiteral("2016/06/20"), QVariant(), QStringLiteral("18:00"));
    entry(1, 3, QStringLiteral("2016/07/01"));
    entry(1, 4, QStringLiteral("2016/06/20"), QVariant(), QStringLiteral("12:30"));
    entry(1, 5, QStringLiteral("2015/01/01"));
    grid.setRows(9);
    // Five entries make six rows, so row 3 still exists after the fill and stays current, while
    // the column moves to 2.
    grid.setRow(3);
    fill();
    QStringList order;
    for (int r = 1; r < grid.Rows(); ++r)
        order << grid.TextMatrix(r, col(u"スケジュールNo"));
    // Entries 2, 4 and 1 share a date and are ordered by time: 18:00, 12:30, 09:00.
    EXPECT_EQ(order, QStringList({"3", "2", "4", "1", "5"}));
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(GridTest, AShorterListPutsTheCurrentRowLast) {
    for (int n = 1; n <= 5; ++n)
        entry(1, n, QStringLiteral("2016/06/2%1").arg(n));
    entry(2, 1, QStringLiteral("2016/06/20"));
    entry(2, 2, QStringLiteral("2016/06/21"));
    fill();
    // Row 5 is gone once customer 2's two entries leave three rows, so the current row falls back
    // to the last one, 2.
    grid.setRow(5);
    fill(2);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(GridTest, AnEmptyResultLeavesTheHeaderRowAndTheTaskWindowAlone) {
    // The window is not passed to fill; existing during the call is enough for a fill with flag -1
    // to reach it.
    FakeTask task;
    task.caption = QStringLiteral("前の顧客様　スケジュール");
    entry(1, 1, QStringLiteral("2016/06/20"));
    fill();
    // Customer 2 has no entries. Even with flag -1 the caption and tab must stay as they were.
    fill(2, -1);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(task.caption, "前の顧客様　スケジュール");
    EXPECT_EQ(task.tabShown, 0);

    fill(1, -1);
    EXPECT_EQ(task.caption, "山田様　スケジュール");
    EXPECT_EQ(task.tabShown, 1);
    fill(1, 0);
    EXPECT_EQ(task.tabShown, 1);
}

TEST_F(GridTest, AFailureIsShownAndTheRowsFilledStay) {
    entry(1, 1, QStringLiteral("2016/06/20"), QVariant(), QString(), 1);  // needs no picture
    entry(1, 2, QStringLiteral("2016/06/01"));  // overdue: asks for picture 2, which the list lacks
    // Entry 1 has the later date and is filled first. Entry 2 then fails on its picture, and its
    // number is already in the grid by that time.
    ImageList none;
    mSchedul::FillSchedulGrid(query(), grid, none, nullptr, 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, "スケジュール表示エラー");
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbCritical);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber:35600\r\nErrDescription:"))) << boxes[0].prompt.toStdString();
    EXPECT_EQ(grid.TextMatrix(1, col(u"スケジュールNo")), "1");
    EXPECT_EQ(grid.TextMatrix(2, col(u"スケジュールNo")), "2");
}

TEST_F(GridTest, ActionLookup) {
    EXPECT_EQ(mSchedul::GetActionInfo(1, 0), "255");
    EXPECT_EQ(mSchedul::GetActionInfo(1, -1), "電話");
    EXPECT_EQ(mSchedul::GetActionInfo(2, 0), "");
    // A number that no action has answers the window background, whereas action 2 answers an empty
    // colour text.
    EXPECT_EQ(mSchedul::GetActionInfo(9, 0), QString::number(kWindowBackground));
    EXPECT_EQ(mSchedul::GetActionInfo(9, -1), "");
}

TEST_F(GridTest, ColourTexts) {
    QPalette palette;
    palette.setColor(QPalette::Base, QColor(1, 2, 3));
    // Red is the low byte of the number: 255 is pure red, and 16711680, which is 255 * 65536, is
    // pure blue.
    EXPECT_EQ(mSchedul::ColorOf(QStringLiteral("255")), QColor(255, 0, 0));
    EXPECT_EQ(mSchedul::ColorOf(mSchedul::kBlue), QColor(0, 0, 255));
    EXPECT_EQ(mSchedul::ColorOf(mSchedul::kWindowBackground, &palette), QColor(1, 2, 3));
    EXPECT_FALSE(mSchedul::ColorOf(QString()).isValid());
    EXPECT_FALSE(mSchedul::ColorOf(QStringLiteral("red")).isValid());
}
