// The scheduler's schedule list as a user meets it in the open window: group header
// rows (order, collapse by double click and by the outline bar), the clicks that fill
// the lists and the menu, a failing build, and the reset of the information panel.

#include <functional>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "StepmailFixture.h"
#include "core/config/WindowPlacement.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/CustList.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "core/shellkt/CustomerWindows.h"
#include "stepmail/fStpScheduler.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The scheduler with the lists and the menu of the schedule commands recorded.
class RecordingScheduler : public fStpScheduler {
public:
    using fStpScheduler::fStpScheduler;
    // None of the overrides calls the base version. A click therefore leaves only its trace in
    // calls, in the order made, and no menu opens that would hold up the test.
    void RefreshStepList(std::int32_t id, ldb::Database&) override { calls << QStringLiteral("steps %1").arg(id); }
    void RefreshTodayList(const QDate& day, ldb::Database&) override {
        calls << QStringLiteral("today ") + day.toString(QStringLiteral("yyyy/MM/dd"));
    }
    void RefreshInformationPanel(std::int32_t id, std::int32_t serial, ldb::Database&) override {
        calls << QStringLiteral("info %1 %2").arg(id).arg(serial);
    }
    void ShowScheduleMenu(int row, int col) override { calls << QStringLiteral("menu %1 %2").arg(row).arg(col); }
    QStringList calls;
};

// Delivers the event directly and returns when it has been handled. As Qt does it, a release
// reports no button as still held, while a press or double click includes its own button.
void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Gives each test a scheduler window on two scenarios, 春の案内 with three steps and 夏の案内 with one.
// Customers are added by the test, and the window is opened after that because loading builds the
// list from the database.
class ScheduleGroups : public StepmailFixture {
protected:
    void SetUp() override {
        StepmailFixture::SetUp();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return int(MsgBox::vbOK);
        });
        // The window state and the customer query below are globals shared by all tests, so they
        // are set here and emptied again in TearDown.
        WindowStateTable[fStpScheduler::kWindowEntry] = {};
        CustListQuery = {QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=0"), QStringLiteral("ASC"),
                         QStringLiteral("顧客番号")};
        spring = addScenario(QStringLiteral("春の案内"), true, false, 0, false, 0, 1);
        addSteps(spring, {{0, 0, 9}, {3, 0, 9}, {7, 0, 9}});
        summer = addScenario(QStringLiteral("夏の案内"), true, false, 0, false, 0, 2);
        addSteps(summer, {{0, 0, 9}});
    }
    void TearDown() override {
        // The pointer is a QPointer and turns null if the window has already been deleted.
        // Deletion on close is switched off first, since close would otherwise schedule a second
        // deletion beside the explicit one.
        if (window) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->close();
            delete window;
        }
        // Objects waiting for deleteLater are destroyed now, while the database and the message
        // handler are still there for their destructors.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MsgBox::setHandler({});
        CustListQuery = {};
        WindowStateTable[fStpScheduler::kWindowEntry] = {};
        StepmailFixture::TearDown();
    }
    void addCustomer(int no, int kind = 0) {
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客コード,氏名,顧客種別,Email,Email送信) VALUES "
                            "(?,?,?,?,'a@example.jp',True)"),
             {no, QStringLiteral("C%1").arg(no), QStringLiteral("客%1").arg(no), kind});
    }
    // Start and planned times are written exactly as given, without any computation, and the plans
    // get the serials 1, 2, 3 in list order. An empty start leaves 開始日時 unset.
    int registration(int cust, int scen, const QString& start, const QStringList& planned) {
        const int id = addRegistration(cust, scen, 1);
        if (!start.isEmpty())
            exec(QStringLiteral("UPDATE 配信顧客リスト SET 開始日時=? WHERE 顧客リストID=?"), {start, id});
        int serial = 0;
        for (const QString& when : planned)
            addPlanned(id, ++serial, when);
        return id;
    }
    // Customers 9 and 12, each on both scenarios.
    void twoCustomers() {
        for (int no : {9, 12}) {
            addCustomer(no);
            // The ids are collected as 9 with spring, 9 with summer, 12 with spring, 12 with
            // summer, so ids[0] is customer 9 on 春の案内.
            ids << registration(no, spring, QStringLiteral("2016/06/03 09:00:00"),
                                {QStringLiteral("2016/06/03 09:00:00"), QStringLiteral("2016/06/06 09:00:00")});
            ids << registration(no, summer, QStringLiteral("2016/06/04 09:00:00"), {QStringLiteral("2016/06/04 09:00:00")});
        }
    }
    void open() {
        window = new RecordingScheduler(&owner);
        window->setOwnerHandle(&owner);
        window->Form_Load();
        QApplication::processEvents();
    }
    // The group options used here are 1 for customer, 2 for scenario and 3 for start date; sort 0
    // is ascending and 1 is descending.
    void rebuild(int group, int sort) {
        // A toggle that goes down rebuilds the list itself.
        const int before = window->ScheduleListRefreshes();
        window->GroupOption(group)->setChecked(true);
        window->SortOption(sort)->setChecked(true);
        // If both options were already checked, no toggle fires and the counter stands still. The
        // list is then rebuilt by hand, so that the caller gets a fresh build in either case.
        if (window->ScheduleListRefreshes() == before)
            window->RefreshScheduleList();
        QApplication::processEvents();
    }
    FlexGrid& grid() { return *window->ScheduleGrid(); }
    // Looks the column up by its key, so the tests do not depend on the column order. Row 0 is the
    // header.
    QString cell(int row, const char* key) { return grid().TextMatrix(row, grid().ColIndex(QString::fromUtf8(key))); }
    // Each row: "[text]" for a group header row, else its 番号 : 顧客名 and シナリオ名.
    QStringList rows() {
        QStringList out;
        // Starts at 1 to leave out the header, so entry 0 of the result is grid row 1.
        for (int r = 1; r < grid().Rows(); ++r)
            out << (grid().IsSubtotal(r) ? u'[' + grid().TextMatrix(r, 1) + u']'
                                         : cell(r, "番号 : 顧客名") + u'/' + cell(r, "シナリオ名"));
        return out;
    }
    QPoint centre(int row, int col) {
        // The cell is scrolled into view first, because a click needs a position inside the
        // viewport. The model has no header row or fixed column, hence the minus 1 on both
        // indexes.
        grid().ShowCell(row, col);
        QApplication::processEvents();
        return grid().visualRect(grid().model()->index(row - 1, col - 1)).center();
    }
    void click(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        // The position is worked out once for both events, so the release lands on the same point
        // even if the press changes the list.
        const QPoint at = centre(row, col);
        mouse(grid().viewport(), QEvent::MouseButtonPress, at, button);
        mouse(grid().viewport(), QEvent::MouseButtonRelease, at, button);
    }
    // isRowHidden belongs to the Qt view and counts from 0, while the grid counts its rows from 1.
    bool rowShown(int row) { return !grid().isRowHidden(row - 1); }

    QWidget owner;
    QPointer<RecordingScheduler> window;
    QStringList boxes;
    QList<int> ids;
    int spring = 0, summer = 0;
};

TEST_F(ScheduleGroups, GroupsByCustomerInNumberOrderCollapseAndReverse) {
    twoCustomers();
    open();
    // Ungrouped, the rows are sorted by their text, which puts \"12 : 客12\" before \"9 : 客9\".
    // Grouping by customer goes by number, so 9 comes first in the next check.
    EXPECT_EQ(rows(), (QStringList{"12 : 客12/春の案内", "12 : 客12/夏の案内", "9 : 客9/春の案内", "9 : 客9/夏の案内"}));
    rebuild(1, 0);
    EXPECT_EQ(rows(), (QStringList{"[9 : 客9]", "9 : 客9/春の案内", "9 : 客9/夏の案内", "[12 : 客12]",
                                   "12 : 客12/春の案内", "12 : 客12/夏の案内"}));
    FlexGrid& g = grid();
    // Rows 1 and 4 are the group headers; each is followed by the two registrations of its
    // customer.
    for (int r : {1, 4}) {
        EXPECT_TRUE(g.IsMergedRow(r));
        EXPECT_EQ(g.CellBackColor(r, 1), 2);
        EXPECT_EQ(g.CellForeColor(r, 1), 0xFFFFFF);
        EXPECT_TRUE(g.CellFontBold(r, 1));
    }
    EXPECT_EQ(g.ColWidth(1), 0);
    // The count is of customers and not of rows: two people with four registrations give 2.
    EXPECT_EQ(window->SearchCountText(), QStringLiteral("2人"));
    EXPECT_EQ(window->StatusPanelText(1), QStringLiteral("配信者数：2 人 (通常：2/ 商談中：0/ 成約済：0/ 客止め：0)"));
    // today's column (the 14th) is yellow on the registration rows and the header
    EXPECT_EQ(g.CellBackColor(0, 36 + 14), 0x00FFFF);
    // Day n of the month stands in column 36 + n, so the 14th is column 50. Colours have blue in
    // the high byte and red in the low one, which makes 0x00FFFF yellow.
    EXPECT_EQ(g.CellBackColor(5, 36 + 14), 0x00FFFF);
    EXPECT_NE(g.CellBackColor(5, 36 + 15), 0x00FFFF);

    // A double click on a group row folds it and unfolds it again.
    click(1, 5);
    mouse(g.viewport(), QEvent::MouseButtonDblClick, centre(1, 5), Qt::LeftButton);
    EXPECT_TRUE(g.IsCollapsed(1));
    EXPECT_FALSE(rowShown(2));
    // Row 5 belongs to the second group and must stay visible when the first one is folded.
    EXPECT_FALSE(rowShown(3));
    EXPECT_TRUE(rowShown(5));
    mouse(g.viewport(), QEvent::MouseButtonDblClick, centre(1, 5), Qt::LeftButton);
    EXPECT_TRUE(rowShown(2));
    // The outline bar's box does the same.
    const QPoint box = g.outlineBox(4).center();
    // The outline boxes lie in the vertical header, so the events go to its viewport and not to
    // that of the cells.
    mouse(g.verticalHeader()->viewport(), QEvent::MouseButtonPress, box, Qt::LeftButton);
    mouse(g.verticalHeader()->viewport(), QEvent::MouseButtonRelease, box, Qt::LeftButton);
    EXPECT_TRUE(g.IsCollapsed(4));
    EXPECT_FALSE(rowShown(6));

    // The bands leave group rows alone.
    QImage image(40, 38, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The cell is painted onto a white image. Row 1 is a group row, so the pixel checked below
    // must still be white afterwards.
    window->DrawScheduleCell(&p, 1, 36 + 3, image.rect());
    p.end();
    EXPECT_EQ(image.pixelColor(4, 5), QColor(Qt::white));

    rebuild(1, 1);
    // Only the order of the groups is reversed; within a customer 春の案内 still comes before 夏の案内.
    EXPECT_EQ(rows(), (QStringList{"[12 : 客12]", "12 : 客12/春の案内", "12 : 客12/夏の案内", "[9 : 客9]",
                                   "9 : 客9/春の案内", "9 : 客9/夏の案内"}));
    // by scenario, in display order of the scenarios
    rebuild(2, 0);
    // Each scenario has two registrations, so the headers are at entries 0 and 3.
    EXPECT_EQ(rows().value(0), QStringLiteral("[春の案内]"));
    EXPECT_EQ(rows().value(3), QStringLiteral("[夏の案内]"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
}

TEST_F(ScheduleGroups, UnsetStartDatesFormOneGroup) {
    addCustomer(1);
    addCustomer(2);
    // The two registrations without a start have plans on different days. They must still share
    // one group, since grouping looks at 開始日時 and not at the plans.
    registration(1, spring, QString(), {QStringLiteral("2016/06/20 09:00:00")});
    registration(2, spring, QString(), {QStringLiteral("2016/06/21 09:00:00")});
    registration(2, summer, QStringLiteral("2016/06/14 09:00:00"), {QStringLiteral("2016/06/14 09:00:00")});
    open();
    rebuild(3, 0);
    const QStringList r = rows();
    // Two group headers and three registrations make five rows.
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[0], QStringLiteral("[(未設定)]"));
    EXPECT_EQ(r[3], QStringLiteral("[2016/06/14]"));
    // Grid row 4 is entry 3, the header of the second group. It carries its date in the 開始日時
    // column as well, without the time of day.
    EXPECT_EQ(cell(4, "開始日時"), QStringLiteral("2016/06/14"));
}

TEST_F(ScheduleGroups, ClicksFillTheListsAndTheMenuComesOnlyOverRegistrationRows) {
    twoCustomers();
    open();
    rebuild(1, 0);
    auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("SSActiveTabs1"));
    ASSERT_NE(tabs, nullptr);
    FlexGrid& g = grid();
    const int period = g.ColIndex(QStringLiteral("配信期間"));
    const int listId = ids[0];  // customer 9, 春の案内: row 2

    window->calls.clear();
    // The second tab is chosen first, so that the return to tab 0 can only come from the click.
    tabs->setCurrentIndex(1);
    click(2, period);
    // The period column stands for no single day, so the information panel is asked for serial 0.
    EXPECT_EQ(window->calls, (QStringList{QStringLiteral("steps %1").arg(listId), QStringLiteral("info %1 0").arg(listId)}));
    EXPECT_EQ(tabs->currentIndex(), 0);

    // a day cell with its step: the today list of that day and the step's serial number
    window->calls.clear();
    // The 6th holds the second plan of this registration, hence serial 2, and a day cell fills the
    // today list in between.
    click(2, 36 + 6);
    EXPECT_EQ(window->calls, (QStringList{QStringLiteral("steps %1").arg(listId), QStringLiteral("today 2016/06/06"),
                                          QStringLiteral("info %1 2").arg(listId)}));
    EXPECT_EQ(tabs->currentIndex(), 1);
    // a day without a step: the same empty step
    window->calls.clear();
    click(2, 36 + 20);
    // The third call is the one for the panel. The 20th has no plan, which gives serial 0 again.
    EXPECT_EQ(window->calls.value(2), QStringLiteral("info %1 0").arg(listId));

    // Group rows and the header: nothing filled, no menu, the current cell stays.
    window->calls.clear();
    // The current cell is kept for comparison, because a click on a group row or the header must
    // not move it.
    const int row = g.Row(), col = g.Col();
    click(4, period);
    click(4, period, Qt::RightButton);
    const QPoint header(g.horizontalHeader()->sectionViewportPosition(period - 1) + 5, 5);
    mouse(g.horizontalHeader()->viewport(), QEvent::MouseButtonPress, header, Qt::RightButton);
    mouse(g.horizontalHeader()->viewport(), QEvent::MouseButtonRelease, header, Qt::RightButton);
    EXPECT_EQ(window->calls, QStringList());
    EXPECT_EQ(g.Row(), row);
    EXPECT_EQ(g.Col(), col);

    // A double click shows the customer of a registration row, but not from a day cell.
    QStringList viewers;
    WindowRegistry::registerFactory<fCustDispRequest>([&](const FeatureRequest&, const fCustDispRequest& r) -> QWidget* {
        viewers << r.CustNo;
        return nullptr;
    });
    for (int col : {period, 36 + 4}) {
        click(5, col);  // the first click of the double click
        mouse(g.viewport(), QEvent::MouseButtonDblClick, centre(5, col), Qt::LeftButton);
    }
    WindowRegistry::unregisterFactory(QStringLiteral("fCustDisp"));
    // Row 5 belongs to customer 12. One entry from two double clicks shows that the day cell
    // opened nothing.
    EXPECT_EQ(viewers, QStringList{QStringLiteral("12")});
    window->calls.clear();

    // The right button over a registration makes its cell current and shows the menu.
    click(6, 36 + 4, Qt::RightButton);
    // The right button brings up the menu alone; the step list and the panel are not filled by it.
    EXPECT_EQ(window->calls, (QStringList{QStringLiteral("menu 6 %1").arg(36 + 4)}));
    EXPECT_EQ(g.Row(), 6);

    // While the list is rebuilt every move is allowed; after, never onto a group row.
    struct Case {
        int redraw, newRow;
        bool cancel;
    } cases[] = {{2, 4, true}, {2, 5, false}, {0, 4, false}};
    for (const Case& c : cases) {
        g.setRedraw(c.redraw);
        bool cancel = false;
        // The handler is called directly with a move from row 2, because redraw 0, the state
        // during a rebuild, is hard to meet from outside. Row 4 is a group row and is refused only
        // while redraw is on.
        window->fgSceduleList_BeforeRowColChange(2, 5, c.newRow, 5, cancel);
        EXPECT_EQ(cancel, c.cancel) << c.redraw << ' ' << c.newRow;
    }
    g.setRedraw(2);
}

TEST_F(ScheduleGroups, TheKeysFillTheListsForEveryRegistrationTheyReachAndPassTheGroupRows) {
    twoCustomers();
    open();
    rebuild(1, 0);
    FlexGrid& g = grid();
    const int period = g.ColIndex(QStringLiteral("配信期間"));
    const auto id = [&](int row) { return cell(row, "顧客リストID"); };
    // The two calls expected when a registration becomes current in the period column: its steps,
    // then the panel with serial 0.
    const auto filled = [&](int row) {
        return QStringList{QStringLiteral("steps ") + id(row), QStringLiteral("info %1 0").arg(id(row))};
    };
    click(2, period);
    ASSERT_EQ(window->calls, filled(2));
    ASSERT_TRUE(g.IsSubtotal(4));
    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList calls;
        int row;
    };
    // The entries build on each other. From row 2 the arrow reaches 3; the next press would reach
    // the group row 4, so the cell stays at 3 and nothing is filled. Code then selects 5, which
    // fills nothing either, and from there the arrow goes on to 6.
    const Step steps[] = {
        {"the down arrow", [&] { QTest::keyClick(&g, Qt::Key_Down); }, filled(3), 3},
        {"the down arrow onto a group row", [&] { QTest::keyClick(&g, Qt::Key_Down); }, {}, 3},
        {"a registration made current by code", [&] { g.Select(5, period); }, {}, 5},
        {"the down arrow from it", [&] { QTest::keyClick(&g, Qt::Key_Down); }, filled(6), 6},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        window->calls.clear();
        step.act();
        QApplication::processEvents();
        EXPECT_EQ(window->calls, step.calls);
        EXPECT_EQ(g.Row(), step.row);
    }
}

TEST_F(ScheduleGroups, AFailingBuildLeavesItsRowsUnsortedShowsTheErrorAndLogsBoth) {
    twoCustomers();
    open();
    const QString logPath = folder.folder() + QStringLiteral("groups.log");
    Logger().setOutputPath(logPath);
    Logger().setOutputLevel(cLogger2::Warn);
    Logger().setAllowOutput(true);
    struct Case {
        int number;
        bool shown;
    };
    // Both errors stop the build and both are logged, but only 3061 opens a box; 3050 is kept from
    // the user.
    for (const Case c : {Case{3061, true}, Case{3050, false}}) {
        boxes.clear();
        // The number is copied into the hook, which stays installed after the loop variable is
        // gone. Row 4 is the last of the four registrations, so all of them are already in the
        // list when the error is thrown.
        window->setRowHook([n = c.number](int row) {
            if (row == 4)
                throw VbError(n, QStringLiteral("失敗"));
        });
        rebuild(1, 0);
        // built in the customers' order, neither sorted nor grouped
        EXPECT_EQ(rows(), (QStringList{"9 : 客9/春の案内", "9 : 客9/夏の案内", "12 : 客12/春の案内", "12 : 客12/夏の案内"}));
        EXPECT_EQ(boxes, c.shown ? QStringList{QStringLiteral("ErrNumber：3061\r\nErrDescription：失敗")} : QStringList{});
        // The error must not leave the grid with redrawing switched off, or the list would stay
        // frozen on the screen.
        EXPECT_NE(grid().Redraw(), 0);
    }
    // The hook and the logger settings are undone before the log is read, and the global logger is
    // configured anew for the tests that follow.
    window->setRowHook({});
    Logger().setAllowOutput(false);
    ConfigureGlobalLogger();
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    // Each of the two failures is logged once under either name, including the one that showed no
    // box.
    EXPECT_EQ(text.count("MakeSchedule"), 2);
    EXPECT_EQ(text.count("RefreshScheduleList"), 2);
}

TEST_F(ScheduleGroups, InformationPanelIsClearedAndDisabled) {
    open();
    auto* customer = window->findChild<VbTextBox*>(QStringLiteral("txtCustName"));
    auto* memo = window->findChild<VbTextArea*>(QStringLiteral("txtMemo"));
    auto* stepStatus = window->findChild<QLabel*>(QStringLiteral("labStepStatus"));
    ASSERT_TRUE(customer && memo && stepStatus);
    // The controls are first put into the opposite of the cleared state. Without this the checks
    // would pass on a panel that was empty from the start.
    customer->setText(QStringLiteral("客9"));
    memo->setPlainText(QStringLiteral("メモ"));
    memo->setReadOnly(false);
    stepStatus->show();
    QList<QPushButton*> buttons;
    for (const char* name : {"pbCustDisp", "pbStepEnable", "pbStepRemove", "pbDocDisp", "pbMemoUpdate"}) {
        buttons << window->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(buttons.last(), nullptr) << name;
        buttons.last()->setEnabled(true);
    }
    window->ClearInformationPanel();
    EXPECT_EQ(customer->text(), QString());
    EXPECT_EQ(memo->toPlainText(), QString());
    EXPECT_TRUE(memo->isReadOnly());
    // isVisibleTo asks whether the label would be seen if the window were shown; isVisible would
    // be false for every child of a window not on the screen.
    EXPECT_FALSE(stepStatus->isVisibleTo(window));
    EXPECT_EQ(stepStatus->text(), QString());
    for (QPushButton* b : buttons)
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Entry 1 is pbStepEnable. Its caption is reset to two full-width blanks and not to an empty
    // text.
    EXPECT_EQ(buttons[1]->text(), QStringLiteral("　　"));
}

