// The task window's schedule tabs on a small installation: today's list in both modes
// (shown entry, marks, "＋", customers without a row, whole-name "told", the date of
// each build), the customer-code column, and the customer tab's filters and reload.

#include <gtest/gtest.h>
#include <QTabBar>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "schedule/ITaskReceiver.h"
#include "schedule/TrayIcon.h"
#include "schedule/IScheduleLinks.h"
#include "schedule/fMinSchedul.h"
#include "platform/controls/ImageList.h"
#include "schedule/fTask.h"
#include "support/RowBorderDrag.h"
#include "support/TempAppFolder.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Runs the real task window on a temporary folder and database, with the clock fixed and the user
// "ta". A test inserts its entries first and then calls load(), because the lists are already
// expected to be filled when load() returns; later changes need a reload or a button click.
class TaskPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppEnv::setUserName(QStringLiteral("ta"));
        ITaskReceiver::setFactory({});
        TrayIcon::setFactory([] { return std::make_unique<TrayIcon>(); });
        mShellKt::PrepareDatabases({QString()});
        QDir().mkpath(folder.path(QStringLiteral("system")));
        mShellKt::OpenMainDatabase(db);
        // Customer 2 gets no row. The test of today's list enters an appointment for 2 and expects
        // it to be missing from the list.
        for (int c : {1, 3, 4})
            db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 顧客コード, 氏名) VALUES (?, ?, ?)"),
                       {c, QStringLiteral("K%1").arg(c), QStringLiteral("客%1").arg(c)});
        // The first log-in date bounds the overdue entries: one due 2016/05/20 stays out of the
        // carried-over list even when it is marked as told to "ta".
        db.execute(QStringLiteral("INSERT INTO スケジュール管理 (ユーザ名, 初回ログイン日) VALUES ('ta', '2016/06/01')"));
        // Boxes are answered at once and their texts kept, so a test can't hang on one and can
        // check that none came.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            prompts << r.prompt;
            return MsgBox::vbOK;
        });
    }
    void TearDown() override {
        // The window goes first, while its database, clock and tray factory are still in place. If
        // a test never loaded one, the pointer is null and the delete does nothing.
        delete task.data();
        MsgBox::setHandler({});
        TrayIcon::setFactory({});
        Clock::setFixed(QDateTime());
        AppEnv::setUserName(QString());
        // ConfigSetting is global and one test switches the mode to 1; without the reset the
        // following tests would start in customer-code mode.
        ConfigSetting.CCodeMode = 0;
        mShellKt::CloseObjects(db);
    }
    // An empty done date means the entry is still open. The default told value is an invalid
    // QVariant, unlike done, which defaults to an empty string. Names and memos follow the number,
    // so entry 3 reads 予定3 and メモ3.
    void entry(int cust, int no, const QString& day, const QString& time, const QString& done = QString(),
               const QVariant& told = QVariant()) {
        db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号, スケジュールNo, スケジュール名, 予定日, 指定時間, "
                                  "対応日, 通知済, アクティブ, メモ) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                   {cust, no, QStringLiteral("予定%1").arg(no), day, time, done, told, QStringLiteral("メモ%1").arg(no)});
    }
    void at(const QString& when) { Clock::setFixed(QDateTime::fromString(when, QStringLiteral("yyyy/MM/dd HH:mm"))); }
    // The clock is set before Create, since the window builds today's list for the date it finds
    // then.
    void load(const QString& when) {
        at(when);
        task = fTask::Create(AppFolder() + QStringLiteral("system\\SysDat.ini"), AppFolder() + QStringLiteral("system\\SysCfg.ini"),
                             QStringLiteral("mail\\"), AppFolder() + QStringLiteral("system\\taSysMail.ini"));
    }
    // The result is dereferenced unchecked, so the name has to be that of a grid in the window;
    // button() below returns null for an unknown name instead.
    FlexGrid& grid(const char* name) const { return *task->findChild<FlexGrid*>(QString::fromLatin1(name)); }
    QAbstractButton* button(const char* name) const { return task->findChild<QAbstractButton*>(QString::fromLatin1(name)); }
    // "custNo|schedule|予定日|アクション text" per data row.
    QStringList rows(const char* name, const QStringList& keys) const {
        FlexGrid& g = grid(name);
        QStringList out;
        // Row 0 is the header, so a grid with Rows() 1 gives an empty list.
        for (int r = 1; r < g.Rows(); ++r) {
            QStringList cells;
            for (const QString& k : keys)
                cells << g.TextMatrix(r, g.ColIndex(k));
            out << cells.join(u'|');
        }
        return out;
    }
    QStringList todayRows() const {
        return rows("VsTodaySchedul", {QStringLiteral("顧客番号"), QStringLiteral("スケジュール名"), QStringLiteral("アクション")});
    }
    // Which picture of the window's image list a cell shows (0 none or another).
    int pictureColour(const char* name, int row, const QString& key) const {
        FlexGrid& g = grid(name);
        const QImage shown = g.CellPicture(row, g.ColIndex(key)).toImage();
        // The list counts from 1. A cell without a picture gives a null image and ends the loop
        // before its first pass, which leads to the 0 below. The first equal picture wins, so the
        // numbers mean something only while the pictures differ.
        for (int i = 1; !shown.isNull() && i <= task->ImgList().Count(); ++i)
            if (task->ImgList().picture(i).toImage() == shown)
                return i;
        return 0;
    }

    TempAppFolder folder;
    ldb::Database db;
    QStringList prompts;
    QPointer<fTask> task;
};

// The image list's pictures: 1 a green check mark, 2 a red circle with a white cross,
// 3 a yellow sheet, 4 a yellow circle with an exclamation mark.
constexpr int kDoneGreen = 1;
// Expected in the action column of an open entry whose day has passed.
constexpr int kOverdueRed = 2;
// Picture 4 in the list above, the circle with the exclamation mark; expected in the date column
// of an open entry due today.
constexpr int kTodayBlue = 4;

// The reload and customer buttons are picture buttons with their captions as tips; the
// reload button stands in the tab row, so the tabs reach down to the window's bottom.
TEST_F(TaskPanelTest, ThePictureButtonsAndTheTabsReachingTheBottom) {
    load(QStringLiteral("2016/06/14 10:00"));
    ASSERT_NE(task, nullptr);
    task->show();
    const struct {
        const char* name;
        const char16_t* tip;
    } buttons[] = {{"pbReLoad", u"最新情報に更新"}, {"pbCustDisp", u"クリックすると設定されている顧客情報を確認できます。"}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        QAbstractButton* control = button(b.name);
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->text().isEmpty());
        EXPECT_FALSE(control->icon().isNull());
        EXPECT_EQ(control->toolTip(), QString::fromUtf16(b.tip));
    }
    auto* tabs = task->findChild<QTabWidget*>(QStringLiteral("ssAttb"));
    ASSERT_NE(tabs, nullptr);
    // Two sizes show that the layout follows the window: a button or tab area with a fixed place
    // could pass at one size only.
    for (const QSize size : {QSize(800, 500), QSize(1100, 700)}) {
        SCOPED_TRACE(size.width());
        task->resize(size);
        QApplication::processEvents();
        // Both rectangles are mapped to the task window, because the tab bar and the button may
        // have different parents and their own coordinates could not be compared.
        const QRect bar(tabs->tabBar()->mapTo(task, QPoint(0, 0)), tabs->tabBar()->size());
        const QRect reload(button("pbReLoad")->mapTo(task, QPoint(0, 0)), button("pbReLoad")->size());
        // The first two checks together mean that button and tab bar overlap vertically, that is,
        // share a row; the third puts the button to the right of the last tab.
        EXPECT_LT(reload.top(), bar.bottom());
        EXPECT_GT(reload.bottom(), bar.top());
        EXPECT_GT(reload.left(), bar.right());
        // The strip left under the tabs: in a window 500 high, the tabs' lower edge has to be at
        // 488 or below.
        const int below = task->height() - tabs->mapTo(task, QPoint(0, tabs->height())).y();
        EXPECT_LE(below, 12);
    }
}

// Customer 1 has one finished and two open entries today but gets a single row, showing 予定3 with
// "＋" in the action column. Customer 3 has just one entry, which is done: no "＋", but the green
// check mark. Entry 4 lacks a customer and entry 6 is due tomorrow, so neither appears.
TEST_F(TaskPanelTest, TodaysListShowsTheFirstOpenEntryWithItsMarks) {
    entry(1, 1, QStringLiteral("2016/06/14"), QStringLiteral("09:00"), QStringLiteral("2016/06/14"));
    entry(1, 2, QStringLiteral("2016/06/14"), QStringLiteral("10:00"));
    entry(1, 3, QStringLiteral("2016/06/14"), QStringLiteral("15:00"));
    entry(2, 4, QStringLiteral("2016/06/14"), QStringLiteral("10:00"));  // no customer row
    entry(3, 5, QStringLiteral("2016/06/14"), QStringLiteral("11:00"), QStringLiteral("2016/06/14"));
    entry(4, 6, QStringLiteral("2016/06/15"), QStringLiteral("11:00"));  // tomorrow
    load(QStringLiteral("2016/06/14 08:00"));

    EXPECT_TRUE(button("ssAppear(0)")->isChecked());
    EXPECT_EQ(todayRows(), (QStringList{QStringLiteral("1|予定3|＋"), QStringLiteral("3|予定5|")}));
    EXPECT_EQ(pictureColour("VsTodaySchedul", 1, QStringLiteral("予定日")), kTodayBlue);
    EXPECT_EQ(pictureColour("VsTodaySchedul", 2, QStringLiteral("アクション")), kDoneGreen);
    EXPECT_EQ(grid("VsTodaySchedul").RowData(1).toString(), QStringLiteral("1"));
    EXPECT_EQ(grid("VsTodaySchedul").TextMatrix(1, grid("VsTodaySchedul").ColIndex(QStringLiteral("メモ"))),
              QStringLiteral("メモ3"));
    // The reference is used again after the reload below, which refills this same grid rather than
    // replacing it.
    FlexGrid& g = grid("VsTodaySchedul");
    // The customer name's header stays left; other left columns centre theirs.
    EXPECT_EQ(g.FixedAlignment(g.ColIndex(QStringLiteral("顧客氏名"))), 1);
    EXPECT_EQ(g.FixedAlignment(g.ColIndex(QStringLiteral("スケジュール名"))), 4);
    // The four pictures differ from each other.
    for (int i = 1; i < 4; ++i)
        EXPECT_NE(task->ImgList().picture(i).toImage(), task->ImgList().picture(i + 1).toImage()) << i;
    EXPECT_FALSE(g.ColHidden(g.ColIndex(QStringLiteral("顧客番号"))));
    EXPECT_TRUE(g.ColHidden(g.ColIndex(QStringLiteral("顧客コード"))));

    // The next day's build uses the new date, and the customer-code mode applies.
    ConfigSetting.CCodeMode = 1;
    // The window stays open across midnight. The reload must read the date anew: the open entries
    // of the 14th vanish and only entry 6, due on the 15th, is listed. The column mode was also
    // changed after the window was built, so it too has to be applied at the reload.
    at(QStringLiteral("2016/06/15 00:05"));
    task->ReloadSchedul();
    EXPECT_EQ(todayRows(), QStringList{QStringLiteral("4|予定6|")});
    EXPECT_TRUE(g.ColHidden(g.ColIndex(QStringLiteral("顧客番号"))));
    EXPECT_FALSE(g.ColHidden(g.ColIndex(QStringLiteral("顧客コード"))));
    EXPECT_TRUE(prompts.isEmpty());
}

// A row of today's list dragged taller in its caption makes every row as tall.
TEST_F(TaskPanelTest, ARowResizedInTodaysListGivesEveryRowItsHeight) {
    entry(1, 1, QStringLiteral("2016/06/14"), QStringLiteral("09:00"));
    entry(3, 2, QStringLiteral("2016/06/14"), QStringLiteral("10:00"));
    entry(4, 3, QStringLiteral("2016/06/14"), QStringLiteral("11:00"));
    load(QStringLiteral("2016/06/14 08:00"));
    task->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(task));
    FlexGrid& g = grid("VsTodaySchedul");
    // The header and one row for each of the three customers.
    ASSERT_EQ(g.Rows(), 4);
    const int before = g.rowHeight(0);
    ASSERT_TRUE(dragRowBorder(g, 1, 12));
    EXPECT_GT(g.rowHeight(0), before);
    // With four rows r takes the values 2 and 3, so rows 1 and 2 are compared with the header row
    // 0.
    for (int r = 2; r < g.Rows(); ++r)
        EXPECT_EQ(g.rowHeight(r - 1), g.rowHeight(0)) << r;
}

TEST_F(TaskPanelTest, DoubleClickOnTodaysListShowsThatCustomerOnTheCustomerTab) {
    entry(1, 1, QStringLiteral("2016/06/14"), QStringLiteral("10:00"));
    entry(3, 2, QStringLiteral("2016/06/14"), QStringLiteral("11:00"));
    entry(3, 3, QStringLiteral("2016/06/01"), QStringLiteral("11:00"), QStringLiteral("2016/06/01"));
    load(QStringLiteral("2016/06/14 08:00"));
    auto* tabs = task->findChild<QTabWidget*>(QStringLiteral("ssAttb"));
    // A data row is made current first, so the two calls below are ignored because of the cell
    // they name and not for want of a selected row.
    grid("VsTodaySchedul").setRow(2);
    task->VsTodaySchedul_DblClick(0, 3);  // header row
    task->VsTodaySchedul_DblClick(2, 0);  // row-header column
    EXPECT_EQ(tabs->currentIndex(), 0);
    // Only the header: the ignored clicks have not loaded a customer either.
    EXPECT_EQ(grid("VsSelectCustSchedul").Rows(), 1);

    task->VsTodaySchedul_DblClick(2, 3);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Later dates come first: entry 2 of 06/14 stands before entry 3 of 06/01. Entry 3 is done and
    // still listed, because the double-click selects the filter that shows everything.
    EXPECT_EQ(rows("VsSelectCustSchedul", {QStringLiteral("スケジュールNo")}),
              (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_TRUE(button("ssSelect(2)")->isChecked());
    // The task window is not shown in this test, so isVisible() would be false for any child;
    // isHidden() asks only for the button's own state.
    EXPECT_FALSE(button("ssBack")->isHidden());
    EXPECT_EQ(task->findChild<QLabel*>(QStringLiteral("ssCustName"))->text(), QStringLiteral("客3様　スケジュール"));
}

// An overdue entry is carried over for a user whose name stands as a whole among the
// comma-separated marks. "taro,ta" contains "ta"; "taro" merely begins with it, so a plain
// substring search would wrongly list entry 3. Entry 4 has the right mark but lies before the
// first log-in of 06/01.
TEST_F(TaskPanelTest, CarriedOverListHoldsEntriesToldToThisWholeName) {
    entry(1, 1, QStringLiteral("2016/06/14"), QStringLiteral("10:00"));
    entry(1, 2, QStringLiteral("2016/06/07"), QStringLiteral("10:00"), QString(), QStringLiteral("taro,ta"));
    entry(3, 3, QStringLiteral("2016/06/08"), QStringLiteral("10:00"), QString(), QStringLiteral("taro"));  // not this user
    entry(4, 4, QStringLiteral("2016/05/20"), QStringLiteral("10:00"), QString(), QStringLiteral("ta"));   // before first log-in
    load(QStringLiteral("2016/06/14 08:00"));
    button("ssAppear(1)")->click();

    EXPECT_TRUE(button("ssAppear(1)")->isChecked());
    EXPECT_FALSE(button("ssAppear(0)")->isChecked());
    EXPECT_EQ(task->findChild<QLabel*>(QStringLiteral("ssTask"))->text(), QStringLiteral("本日及び、予定日超過のスケジュール"));
    // Customer 1 has two entries in this mode, the overdue one and today's, hence one row with
    // "＋". Back in the day mode only today's entry is left and the "＋" goes.
    EXPECT_EQ(todayRows(), QStringList{QStringLiteral("1|予定2|＋")});
    EXPECT_EQ(pictureColour("VsTodaySchedul", 1, QStringLiteral("アクション")), kOverdueRed);

    button("ssAppear(0)")->click();
    EXPECT_EQ(todayRows(), QStringList{QStringLiteral("1|予定1|")});
    EXPECT_EQ(task->findChild<QLabel*>(QStringLiteral("ssTask"))->text(), QStringLiteral("本日のスケジュール"));
}

TEST_F(TaskPanelTest, CustomerTabFiltersAndReloadKeepsTheTab) {
    entry(1, 1, QStringLiteral("2016/06/10"), QStringLiteral("09:00"), QStringLiteral("2016/06/10"));
    entry(1, 2, QStringLiteral("2016/06/14"), QStringLiteral("10:00"));
    entry(1, 3, QStringLiteral("2016/06/20"), QStringLiteral("10:00"));
    load(QStringLiteral("2016/06/14 08:00"));
    auto* tabs = task->findChild<QTabWidget*>(QStringLiteral("ssAttb"));
    // The label's Tag carries the number of the customer the tab shows. Setting it here replaces
    // the double-click in today's list that would otherwise choose the customer.
    task->findChild<QLabel*>(QStringLiteral("ssCustName"))->setProperty("Tag", QStringLiteral("1"));
    const QStringList keys{QStringLiteral("スケジュールNo")};

    struct Case {
        const char* button;
        QStringList numbers;
    };
    // The filters in order: done, open, everything. Within each, the later date comes first, so
    // the open entries read 3 (06/20) and then 2 (06/14).
    for (const Case& c : {Case{"ssSelect(0)", {QStringLiteral("1")}},
                          Case{"ssSelect(1)", {QStringLiteral("3"), QStringLiteral("2")}},
                          Case{"ssSelect(2)", {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}}}) {
        button(c.button)->click();
        EXPECT_EQ(rows("VsSelectCustSchedul", keys), c.numbers) << c.button;
        EXPECT_TRUE(button(c.button)->isChecked());
    }
    // The test has not changed the tab itself; the filter clicks brought the customer tab forward.
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(task->findChild<QLabel*>(QStringLiteral("ssCustName"))->text(), QStringLiteral("客1様　スケジュール"));

    // A double-click on an entry opens it in the editor; the header row opens nothing.
    const auto editors = [] {
        QList<fMinSchedul*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<fMinSchedul*>(w))
                found << e;
        return found;
    };
    task->VsSelectCustSchedul_DblClick(0, 1);
    EXPECT_TRUE(editors().isEmpty());
    // The handler is called directly, without a mouse press that would move the current row, so
    // the row is set by hand.
    grid("VsSelectCustSchedul").setRow(1);
    task->VsSelectCustSchedul_DblClick(1, 1);
    ASSERT_EQ(editors().size(), 1);
    // Deleted here so that it doesn't outlive the task window and the database closed in TearDown.
    delete editors().first();

    // ReloadSchedul keeps tab 2 and its row.
    grid("VsSelectCustSchedul").setRow(2);
    tabs->setCurrentIndex(1);
    task->ReloadSchedul();
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(grid("VsSelectCustSchedul").Row(), 2);

    // Reload on tab 2 with no filter down uses the history filter.
    for (const char* b : {"ssSelect(0)", "ssSelect(1)", "ssSelect(2)"}) {
        // An exclusive group refuses to uncheck its checked button, so exclusivity has to go
        // before all three can be up.
        button(b)->group()->setExclusive(false);
        button(b)->setChecked(false);
    }
    button("pbReLoad")->click();
    // Only entry 1 is done, so this list shows that the reload fell back to the first filter and
    // not to the one used last.
    EXPECT_EQ(rows("VsSelectCustSchedul", keys), QStringList{QStringLiteral("1")});
}

// Writes down each request to open, reload or load instead of acting on it. Customer number and
// caption are joined with "|", so "3|客3様 情報表示" checks both at once.
struct LinksSpy : IScheduleLinks {
    QWidget* openProperty(qint32, bool, QWidget*) override { return nullptr; }
    void openCustomer(const QString& custNo, const QString& caption) override { opened << custNo + u'|' + caption; }
    bool reloadCustomerSchedul(QWidget* window) override {
        reloaded << window->objectName();
        return true;
    }
    bool loadIntoMainRegister(const QString& custNo) override {
        loaded << custNo;
        return true;
    }
    QStringList opened, reloaded, loaded;
};

TEST_F(TaskPanelTest, CustomerButtonOpensTheTabsCustomerAndReloadReachesVisibleRegisters) {
    LinksSpy links;
    // The instance is a local object, so it has to be unregistered before the test returns. The
    // checks up to that point are EXPECTs, which don't leave the test early, so the last line is
    // reached even after a failed one.
    IScheduleLinks::setInstance(&links);
    entry(1, 1, QStringLiteral("2016/06/14"), QStringLiteral("10:00"));
    entry(3, 2, QStringLiteral("2016/06/14"), QStringLiteral("11:00"));
    load(QStringLiteral("2016/06/14 08:00"));
    {
        // Before the customer tab shows anyone, a reload still reaches the registers.
        QWidget early;
        // The spy records windows by object name, so each needs a distinct one.
        early.setObjectName(QStringLiteral("early"));
        early.show();
        task->ReloadSchedul();
        EXPECT_EQ(links.reloaded, QStringList{QStringLiteral("early")});
        // Emptied so that the check at the end sees only the last reload.
        links.reloaded.clear();
    }
    // With no customer chosen the button still opens, with number 0 and an empty name before 様.
    task->findChild<QAbstractButton*>(QStringLiteral("pbCustDisp"))->click();  // no customer shown yet
    grid("VsTodaySchedul").setRow(2);
    task->VsTodaySchedul_DblClick(2, 3);
    EXPECT_EQ(links.loaded, QStringList{QStringLiteral("3")});  // also into the open main register
    // The current row now belongs to customer 1 while the customer tab still shows 3. The button
    // must follow the tab, so 3 is expected.
    grid("VsTodaySchedul").setRow(1);  // today's row moved to another customer
    task->findChild<QAbstractButton*>(QStringLiteral("pbCustDisp"))->click();
    EXPECT_EQ(links.opened, (QStringList{QStringLiteral("0|様 情報表示"), QStringLiteral("3|客3様 情報表示")}));

    // The window named "early" is gone with its block, so of the test's own windows only these two
    // remain, and the one never shown must not be reloaded.
    QWidget shown, hidden;
    shown.setObjectName(QStringLiteral("shown"));
    hidden.setObjectName(QStringLiteral("hidden"));
    shown.show();
    task->ReloadSchedul();
    EXPECT_EQ(links.reloaded, QStringList{QStringLiteral("shown")});
    IScheduleLinks::setInstance(nullptr);
}

} // namespace
