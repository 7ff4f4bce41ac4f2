// The scheduler's step list and today list, the information panel, the context menu
// of the schedule list and its commands, in the window as the main menu opens it.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include "StepmailFixture.h"
#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "core/shellkt/CustList.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "stepmail/presend/fStpDateChg.h"
#include "stepmail/cCalendarNavigator.h"
#include "stepmail/fStpScheduler.h"
#include "support/ChoiceSteps.h"
#include "support/ForcedFailure.h"
#include "core/shellkt/CustomerWindows.h"
#include "stepmail/fStpPreSendRequest.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {
// Column of the 1st of the month in the schedule grid. Day d is at kFirstDay + d - 1, so the 17th
// is kFirstDay + 16, which is column 53.
constexpr int kFirstDay = 37;
}

// Each test starts with one running scenario of three steps and no delivery. Tests add deliveries
// with delivery() and usually call open() after that, because the lists are filled when the window
// loads and do not follow later database changes by themselves.
class StepCommands : public StepmailFixture {
protected:
    void SetUp() override {
        StepmailFixture::SetUp();
        ConfigSetting.CCodeMode = 0;
        // Takes the place of the real message boxes, which would wait for a user. Each box is
        // recorded as "title|prompt" before onBox runs, so a hook already finds its own box in the
        // list.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.title + u'|' + r.prompt;
            if (onBox)
                onBox(r);
            // The low four bits hold the set of buttons; icon and default button sit above them. A
            // Yes/No box with the question icon is 4 + 32 = 36, and 36 & 15 gives 4 again. Such
            // boxes use up the queued answers and get Yes once the queue is empty; others get OK
            // and leave the queue alone.
            if ((r.buttons & 0xF) == MsgBox::vbYesNo)
                return answers.isEmpty() ? int(MsgBox::vbYes) : answers.takeFirst();
            return int(MsgBox::vbOK);
        });
        // The placement table and the customer query are globals that outlive a test, so they are
        // set here and cleared again in TearDown. The query's condition 顧客種別=0 matches the
        // customers that addCustomer inserts.
        WindowStateTable[fStpScheduler::kWindowEntry] = {};
        CustListQuery = {QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客種別=0"), QStringLiteral("ASC"),
                         QStringLiteral("顧客番号")};
        scenario = addScenario(QStringLiteral("春の案内"), true, false, 0, false, 0, 1);
        addSteps(scenario, {{0, 0, 9}, {3, 0, 9}, {7, 0, 9}});
    }
    void TearDown() override {
        if (window) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            window->close();
            delete window;
        }
        // Runs the deletions that deleteLater has queued now, while the message handler and the
        // fixture's database are still there for any destructor that uses them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The handler captures this, so it must be removed before the fixture object is gone.
        MsgBox::setHandler({});
        CustListQuery = {};
        WindowStateTable[fStpScheduler::kWindowEntry] = {};
        StepmailFixture::TearDown();
    }
    // The code and the name follow from the number: 9 gives C9 and 客9, which the expected texts
    // below rely on. Use a number once per test.
    void addCustomer(int no) {
        exec(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客コード,氏名,顧客種別) VALUES (?,?,?,0)"),
             {no, QStringLiteral("C%1").arg(no), QStringLiteral("客%1").arg(no)});
    }
    int stepId(int no) {
        return int(value(QStringLiteral("SELECT ステップID FROM ステップマスタ WHERE シナリオID=? AND ステップNo=?"),
                         {scenario, no}));
    }
    // Customer 9: step 1 sent on the 14th, step 2 planned on the 17th, step 3 without time.
    int delivery(int cust = 9, int flag = 1) {
        // Each call adds its own customer, so two deliveries in one test need two different
        // numbers. Only the sent step carries a step ID; the planned ones are tied to the
        // scenario's steps by their serial number.
        addCustomer(cust);
        const int id = addRegistration(cust, scenario, flag);
        addSent(id, 1, QStringLiteral("2016/06/14 09:00:00"), stepId(1));
        addPlanned(id, 2, QStringLiteral("2016/06/17 09:00:00"));
        addPlanned(id, 3, QVariant());
        return id;
    }
    void open() {
        // Builds the window directly and calls Form_Load by hand; the events processed afterwards
        // let work queued by the loading finish. The window is not shown explicitly here, so tests
        // that need it visible call show().
        window = new fStpScheduler(&owner);
        window->setOwnerHandle(&owner);
        window->Form_Load();
        QApplication::processEvents();
    }
    FlexGrid& schedule() { return *window->ScheduleGrid(); }
    // Searches from row 1, below the header. A delivery the list does not hold gives a value below
    // 1, so check the result before using it as a row.
    int rowOf(int listId) {
        return schedule().FindRow(QString::number(listId), 1, schedule().ColIndex(QStringLiteral("顧客リストID")));
    }
    template <class T>
    T* child(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // Starts at column 1, so in the joined text section 0 is column 1 and sections 0 to 3 are
    // columns 1 to 4.
    QString listRow(FlexGrid& g, int r) {
        QStringList cells;
        for (int c = 1; c < g.Cols(); ++c)
            cells << g.TextMatrix(r, c);
        return cells.join(u'|');
    }
    // Finds a menu item by its ID, whether it is visible or not; null as long as the menu does not
    // hold such an item.
    QAction* item(const char* id) { return window->ScheduleMenu()->findChild<QAction*>(QString::fromLatin1(id)); }
    // The menu items shown, each with its caption.
    QStringList shownItems() {
        QStringList out;
        for (QAction* a : window->ScheduleMenu()->actions())
            if (!a->isSeparator() && a->isVisible())
                out << a->objectName() + u'=' + a->text();
        return out;
    }
    // The table name is joined into the statement because SQL parameters can stand for values
    // only; the delivery ID is bound.
    qint64 count(const QString& table, int id) {
        return value(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE 顧客リストID=?"), {id});
    }
    QColor textColour(QWidget* w) { return w->palette().color(QPalette::WindowText); }

    QWidget owner;
    QPointer<fStpScheduler> window;
    QStringList boxes;
    // Answers for the coming Yes/No boxes, taken from the front. Left empty, every such question
    // is answered with Yes.
    QList<int> answers;
    std::function<void(const MsgBox::Request&)> onBox;
    int scenario = 0;
};

// ---- lists

TEST_F(StepCommands, StepListHoldsPlannedAndSentStepsInSendTimeOrder) {
    const int id = delivery();
    open();
    FlexGrid& g = *window->StepGrid();
    // Handed over without being opened. The list must fetch its rows all the same and leave the
    // caller's object unset.
    ldb::Database none;
    window->RefreshStepList(id, none);
    EXPECT_FALSE(none.isSet());
    // The header row plus three steps: one sent and two planned, taken from two tables.
    ASSERT_EQ(g.Rows(), 4);
    // the step without send time first, in red; then by time; 状態 with its picture
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("未設定"));
    // The grid uses the VB colour order with red in the lowest byte, so 0x0000FF is red and not
    // blue.
    EXPECT_EQ(g.CellForeColor(1, 3), 0x0000FF);
    EXPECT_EQ(listRow(g, 2).section(u'|', 0, 3), QStringLiteral("True|1|2016/06/14|%1").arg(id));
    EXPECT_EQ(listRow(g, 3).section(u'|', 0, 3), QStringLiteral("False|2|2016/06/17|%1").arg(id));
    // The cell holds True or False, and the grid turns this into a word for display. Code that
    // reads the cell must therefore compare with True and False, not with the text on the screen.
    EXPECT_EQ(g.DisplayText(2, 1), QStringLiteral("配済"));
    EXPECT_EQ(g.DisplayText(3, 1), QStringLiteral("未配"));
    EXPECT_EQ(g.CellPicture(2, 1).toImage(), window->Images().picture(QStringLiteral("SENDOK")).toImage());
    EXPECT_EQ(g.CellPicture(3, 1).toImage(), window->Images().picture(QStringLiteral("SENDFOR")).toImage());
    // The visible column shows the date only; the full send time travels in the cell data of
    // column 9.
    EXPECT_EQ(g.CellData(3, 9).toString(), QStringLiteral("2016/06/17 09:00:00"));
    // Customer number 9 and customer code C9 side by side, which reads as 9C9.
    EXPECT_EQ(g.TextMatrix(3, 7) + g.TextMatrix(3, 8), QStringLiteral("9C9"));
    EXPECT_EQ(window->StepListCaption()->text(), QStringLiteral("客9\r\n春の案内 配信数：(3)"));
    // The list switches redrawing off while it fills; a value of 0 left behind would keep the grid
    // frozen.
    EXPECT_NE(g.Redraw(), 0);

    // no delivery: no query, header row only
    ldb::Database db2;
    window->RefreshStepList(0, db2);
    // With ID 0 the three rows of the previous delivery must be gone as well, and the caption
    // falls back to blank names and a count of 0.
    EXPECT_EQ(g.Rows(), 1);
    EXPECT_EQ(window->StepListCaption()->text(), QStringLiteral("\r\n 配信数：(0)"));
}

// A planned step the delivery handed to the server without getting its answer is
// shown as unsure; one the server took and steps without a hand-over are not.
TEST_F(StepCommands, StepListShowsAStepHandedWithoutTheServersAnswerAsUnsure) {
    const int id = delivery();
    const qint64 step2 = value(QStringLiteral("SELECT リストID FROM 配信予定リスト WHERE 顧客リストID=? AND シリアルNo=2"), {id});
    const qint64 step3 = value(QStringLiteral("SELECT リストID FROM 配信予定リスト WHERE 顧客リストID=? AND シリアルNo=3"), {id});
    // State 1 is a hand-over without an answer and state 2 one the server took. Step 2 gets the
    // first and step 3 the second, while step 1 has no record, so the three rows cover all the
    // cases.
    exec(QStringLiteral("INSERT INTO 配信受渡記録 (予定ID,面,状態,GOID) VALUES (?,0,1,'')"), {step2});
    exec(QStringLiteral("INSERT INTO 配信受渡記録 (予定ID,面,状態,GOID) VALUES (?,0,2,'')"), {step3});
    open();
    FlexGrid& g = *window->StepGrid();
    ldb::Database none;
    window->RefreshStepList(id, none);
    ASSERT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.TextMatrix(1, 3), QStringLiteral("未設定"));
    EXPECT_EQ(g.TextMatrix(2, 3), QStringLiteral("2016/06/14"));
    // The mark is added to the date text and coloured red, but the flag in column 1 stays False:
    // an unsure step is still a planned one.
    EXPECT_EQ(g.TextMatrix(3, 3), QStringLiteral("2016/06/17 送信不明"));
    EXPECT_EQ(g.CellForeColor(3, 3), 0x0000FF);
    EXPECT_EQ(g.TextMatrix(3, 1), QStringLiteral("False"));
}

TEST_F(StepCommands, TodayListHoldsTheListedDeliveriesOfTheDayByCustomer) {
    // Customer 12 is added before customer 9, so the expected order, 9 first, cannot come from the
    // order of insertion.
    const int a = delivery(12);
    const int b = delivery(9);
    open();
    // a delivery the schedule list does not hold (yet) is left out
    addCustomer(30);
    // Registered after the window was opened and without rebuilding the schedule list. Its step
    // falls on the same day, so only the missing row in the schedule list can keep it out.
    const int hidden = addRegistration(30, scenario, 1);
    addPlanned(hidden, 2, QStringLiteral("2016/06/17 10:00:00"));
    ASSERT_GE(rowOf(a), 1);
    // Makes sure that the test's premise holds: the delivery is really absent from the schedule
    // list before the today list is filled.
    ASSERT_LT(rowOf(hidden), 1);
    FlexGrid& g = *window->TodayGrid();
    window->RefreshTodayList(QDate(2016, 6, 17), db);
    ASSERT_EQ(g.Rows(), 3);
    // Customer number and name share one cell, divided by a line break. The scenario cell adds the
    // serial number of the step in brackets.
    EXPECT_EQ(listRow(g, 1).section(u'|', 0, 3), QStringLiteral("False|9\r\n客9|春の案内(2)|%1").arg(b));
    EXPECT_EQ(g.TextMatrix(2, 8), QStringLiteral("12"));
    // The data cell holds the day at midnight, although the step is planned for 09:00.
    EXPECT_EQ(g.CellData(2, 10).toString(), QStringLiteral("2016/06/17 00:00:00"));
    EXPECT_EQ(window->TodayListCaption()->text(), QStringLiteral("2016/06/17 配信数：(2)"));
    EXPECT_TRUE(db.isSet());

    window->RefreshTodayList(QDate(), db);
    EXPECT_EQ(g.Rows(), 1);
    // A null date gives no rows, and the caption shows it as 0:00:00, the way VB prints its zero
    // date.
    EXPECT_EQ(window->TodayListCaption()->text(), QStringLiteral("0:00:00 配信数：(0)"));
}

// A failure of either list reaches the schedule list's click with its number only: the
// box shows the number with that number's own description, not the database's words, and
// the failed list keeps its caption.
TEST_F(StepCommands, AListThatFailsPassesOnItsNumberOnly) {
    const int id = delivery();
    open();
    window->show();
    QApplication::processEvents();
    const struct {
        const char* list;
        const char* marker;  // a piece of the failing statement only
        bool today;
    } cases[] = {{"the step list", "配信受渡記録", false}, {"the today list", "23:59:59", true}};
    // The marker picks the one statement that is to fail, so that in each round the other list is
    // filled as usual.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.list);
        // The other day first, so that the captions hold another text than the 17th's.
        pressCell(&schedule(), rowOf(id), kFirstDay + 13);
        QApplication::processEvents();
        // Remembered from the click on the 14th. If the failing list had set its caption before
        // its query, the text would differ after the click on the 17th.
        const QString caption = (k.today ? window->TodayListCaption() : window->StepListCaption())->text();
        boxes.clear();
        {
            FailingStatements failing(db, QString::fromUtf8(k.marker));
            pressCell(&schedule(), rowOf(id), kFirstDay + 16);
            QApplication::processEvents();
            // Proves that the marker met exactly one statement. With none stopped the click would
            // succeed, and the checks below would not be testing a failure.
            EXPECT_EQ(failing.stopped(), 1);
        }
        ASSERT_EQ(boxes.size(), 1);
        const QString prompt = boxes[0].section(u'|', 1);
        // Cuts out the text between the number's label and the line end, so the test is not tied
        // to one particular error number.
        const QString number = prompt.section(QStringLiteral("ErrNumber："), 1).section(u'\r', 0, 0);
        // An empty piece would turn into 0 below and the comparison would be made with the wrong
        // description.
        ASSERT_FALSE(number.isEmpty()) << prompt.toStdString();
        EXPECT_EQ(prompt.section(QStringLiteral("ErrDescription："), 1), VbError::describe(number.toInt()))
            << prompt.toStdString();
        EXPECT_EQ((k.today ? window->TodayListCaption() : window->StepListCaption())->text(), caption);
    }
}

TEST_F(StepCommands, ARowClickLocatesTheStepAndFillsThePanel) {
    const int id = delivery();
    open();
    FlexGrid& g = *window->StepGrid();
    window->RefreshStepList(id, db);
    // the planned step of the 17th: the schedule cell of that day and the panel
    g.Select(3, 2);  // a row made current by code: nothing
    QApplication::processEvents();
    EXPECT_EQ(child<VbTextBox>("txtCustName")->text(), QString());

    // Moves the calendar to August, so that locating a step of June has to change the month first
    // and not just the column.
    window->Navigator()->Refresh(QDateTime(QDate(2016, 8, 1), QTime(0, 0)));
    QApplication::processEvents();
    // One refresh from opening the window and one from the move to August; with fewer the month
    // would not have changed and the June check below would be empty.
    ASSERT_GE(window->ScheduleListRefreshes(), 2);
    // A click as the grid reports it: the mouse over the current row.
    const auto clickRow = [&](int row) {
        g.Select(row, 2);
        g.ShowCell(row, 2);
        QApplication::processEvents();
        // The grid counts its fixed row and column, its model does not. Grid row 3 and column 2
        // are therefore model row 2 and column 1.
        const QPoint at = g.visualRect(g.model()->index(row - 1, 1)).center();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), g.viewport()->mapToGlobal(QPointF(at)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // Press and release go straight to the viewport, since that is the widget which receives
        // the mouse in an item view.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), g.viewport()->mapToGlobal(QPointF(at)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g.viewport(), &press);
        QApplication::sendEvent(g.viewport(), &release);
    };
    clickRow(3);
    EXPECT_EQ(window->CurrentDate().date().month(), 6);  // switched back to June
    EXPECT_EQ(schedule().Row(), rowOf(id));
    // The 17th in its own column, and the row is that of the clicked delivery: one click sets
    // month, row, column and panel.
    EXPECT_EQ(schedule().Col(), kFirstDay + 16);
    EXPECT_EQ(child<VbTextBox>("txtStepName")->text(), QStringLiteral("(2)：2016/06/17 09:00"));

    // without send time: the panel only
    schedule().Select(rowOf(id), kFirstDay + 1);
    clickRow(1);
    // A step without send time has no day to go to, so the selection stays on the 2nd, where it
    // was put before the click.
    EXPECT_EQ(schedule().Col(), kFirstDay + 1);
    EXPECT_EQ(child<VbTextBox>("txtStepName")->text(), QStringLiteral("(3)：配信日時が設定されていません"));
}

TEST_F(StepCommands, EveryStepAndDeliveryTheUserMakesCurrentIsLocated) {
    const int a = delivery(12);
    const int b = delivery(9);
    open();
    window->show();
    QApplication::processEvents();
    FlexGrid& steps = *window->StepGrid();
    window->RefreshStepList(b, db);
    showPagesOf(&steps);
    // Turns the selected column back into a day: column 53 gives 53 - 37 + 1 = 17.
    const auto column = [this] { return QString::number(schedule().Col() - kFirstDay + 1); };
    // The order of the steps matters, as each expects a day different from the one before. The
    // last one selects the 14th's row by code and expects 17 still: only a choice made by the user
    // moves the schedule.
    runChoiceSteps({
        {"a left press on the step of the 17th", pressOn(&steps, 3, 2), QStringLiteral("17")},
        {"the up arrow to the step of the 14th", keyOn(&steps, Qt::Key_Up), QStringLiteral("14")},
        {"a right press on the step of the 17th", pressOn(&steps, 3, 2, Qt::RightButton), QStringLiteral("17")},
        {"the 14th's row made current by code", [&] { steps.setRow(2); }, QStringLiteral("17")},
    }, column);

    FlexGrid& today = *window->TodayGrid();
    window->RefreshTodayList(QDate(2016, 6, 17), db);
    showPagesOf(&today);
    // Here the row is what changes, because both deliveries have their step on the same day and
    // share the column.
    const auto customer = [this] { return QString::number(schedule().Row()); };
    runChoiceSteps({
        {"a left press on customer 9", pressOn(&today, 1, 2), QString::number(rowOf(b))},
        {"the down arrow to customer 12", keyOn(&today, Qt::Key_Down), QString::number(rowOf(a))},
        {"a right press on customer 9", pressOn(&today, 1, 2, Qt::RightButton), QString::number(rowOf(b))},
        {"customer 12 made current by code", [&] { today.setRow(2); }, QString::number(rowOf(b))},
    }, customer);
}

// ---- panel

TEST_F(StepCommands, PanelFollowsTheStateTable) {
    struct Case {
        bool excluded;
        bool running;
        int flag;
        const char* text;
        QColor colour;
        const char* caption;
        bool toggle;
        const char* picture;
        bool exclude;
    };
    const QColor blue(0, 0, 255), red(255, 0, 0);
    const Case cases[] = {
        {false, true, 0, "（停止中）", blue, "再開", true, "GREEN", true},
        {false, true, 1, "（配信中）", blue, "停止", true, "YELLOW", true},
        {false, true, 2, "（配信終了）", blue, "　　", false, "BLUE", true},
        {false, false, 1, "（非稼働）", red, "停止", true, "RED", true},
        {false, false, 0, "（非稼働）", red, "　　", false, "RED", true},
        {true, true, 1, "（除外済み）", red, "　　", false, "GRAY", false},
        {false, true, 7, "", blue, "　　", false, "QUESTION", true},  // no such state
    };
    const int id = delivery();
    open();
    for (const Case& c : cases) {
        // Only the database is changed and only the panel is refreshed, so the panel has to read
        // the state itself and cannot rely on what the lists hold.
        exec(QStringLiteral("UPDATE 配信顧客リスト SET 配信フラグ=?,削除フラグ=? WHERE 顧客リストID=?"),
             {c.flag, c.excluded, id});
        exec(QStringLiteral("UPDATE シナリオマスタ SET 配信フラグ=? WHERE シナリオID=?"), {c.running, scenario});
        window->RefreshInformationPanel(id, 0);
        auto* status = child<QLabel>("labStepStatus");
        auto* toggle = child<QPushButton>("pbStepEnable");
        SCOPED_TRACE(c.text);
        EXPECT_EQ(status->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(textColour(status), c.colour);
        EXPECT_EQ(toggle->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(toggle->isEnabled(), c.toggle);
        // Both pictures pass through a QIcon at the same size, so scaling affects both alike and
        // the images can be compared directly.
        EXPECT_EQ(toggle->icon().pixmap(16, 16).toImage(),
                  QIcon(window->Images().picture(QString::fromLatin1(c.picture))).pixmap(16, 16).toImage());
        // The tooltip is built around the button's caption, including the blank caption the button
        // has when there is nothing to switch.
        EXPECT_EQ(toggle->toolTip(), QStringLiteral("このシナリオの配信を") + QString::fromUtf8(c.caption) +
                                         QStringLiteral("します"));
        EXPECT_EQ(child<QPushButton>("pbStepRemove")->isEnabled(), c.exclude);
        EXPECT_EQ(child<VbTextBox>("txtCustName")->text(), QStringLiteral("客9"));
        EXPECT_FALSE(child<VbTextArea>("txtMemo")->isReadOnly());
        EXPECT_EQ(child<VbTextBox>("txtStepName")->text(), QString());  // no step asked for
    }
}

// The memo of the information panel is a box like any other: Tab and Shift+Tab leave it and
// type nothing into the memo that 更新 would store.
TEST_F(StepCommands, TabLeavesTheMemoAndTypesNoTab) {
    const int id = delivery(9);
    open();
    window->RefreshInformationPanel(id, 1);
    auto* memo = child<VbTextArea>("txtMemo");
    ASSERT_FALSE(memo->isReadOnly());
    // The memo is emptied at the start of each round, so a tab character left by one key cannot be
    // hidden by the other.
    for (const auto modifier : {Qt::NoModifier, Qt::ShiftModifier}) {
        SCOPED_TRACE(modifier == Qt::NoModifier ? "Tab" : "Shift+Tab");
        memo->setPlainText(QString());
        QTest::mouseClick(memo->viewport(), Qt::LeftButton);
        ASSERT_TRUE(memo->hasFocus());
        QTest::keyClicks(memo, QStringLiteral("abc"));
        QTest::keyClick(memo, Qt::Key_Tab, modifier);
        // Both parts are needed: the focus has to move on, and the text must be unchanged, as a
        // text box that takes tabs would keep the focus and add one.
        EXPECT_FALSE(memo->hasFocus());
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("abc"));
    }
}

TEST_F(StepCommands, PanelStepLineAndClearing) {
    const int id = delivery();
    open();
    struct Case {
        int serial;
        const char* line;
        QColor colour;
        bool sentLabel;
        bool preview;
    };
    const Case cases[] = {{1, "(1)：2016/06/14 09:00", Qt::black, true, true},
                          {2, "(2)：2016/06/17 09:00", Qt::black, false, true},
                          {3, "(3)：配信日時が設定されていません", QColor(255, 0, 0), false, false}};
    for (const Case& c : cases) {
        window->RefreshInformationPanel(id, c.serial);
        auto* line = child<VbTextBox>("txtStepName");
        EXPECT_EQ(line->text(), QString::fromUtf8(c.line));
        EXPECT_EQ(line->palette().color(QPalette::Text), c.colour) << c.serial;
        auto* sent = child<QLabel>("labSendStatus");
        // isHidden() tells whether the label itself was hidden. isVisible() would also be false
        // whenever the window is not on the screen, as open() does not show it explicitly.
        EXPECT_EQ(!sent->isHidden(), c.sentLabel) << c.serial;
        if (c.sentLabel) {
            EXPECT_EQ(sent->text(), QStringLiteral("（配信済み）"));
            EXPECT_EQ(textColour(sent), QColor(0, 0, 255));
        }
        // A step needs a send time for the preview: steps 1 and 2 have one, and step 3, still
        // without time, leaves the button disabled.
        EXPECT_EQ(child<QPushButton>("pbDocDisp")->isEnabled(), c.preview);
    }
    // ID 0: cleared, the record table kept
    const int recordRows = window->InfoTable()->Rows();
    window->RefreshInformationPanel(0, 0);
    EXPECT_EQ(child<VbTextBox>("txtCustName")->text(), QString());
    EXPECT_FALSE(child<QPushButton>("pbCustDisp")->isEnabled());
    // Clearing empties the boxes and disables the buttons but keeps the rows of the record table,
    // so code that reads the table must not take its rows as proof of a shown delivery.
    EXPECT_EQ(window->InfoTable()->Rows(), recordRows);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(StepCommands, InformationPaneIsShownOnceRightOfTheSchedule) {
    open();
    auto* splitter = child<QSplitter>("SSSplitter1");
    window->DetailToggle()->setChecked(true);
    // Called twice on purpose: the second call must not insert the pane again, which would show as
    // a third part in the splitter.
    window->ShowInformationPanel(true);
    window->ShowInformationPanel(true);
    EXPECT_EQ(splitter->count(), 2);
    EXPECT_EQ(splitter->orientation(), Qt::Horizontal);
    EXPECT_EQ(splitter->indexOf(child<QWidget>("paneInformation")), 1);
    EXPECT_TRUE(window->PaneExists(QStringLiteral("information")));
    // Painting is switched off while the panes are rearranged; if it stayed off, the window would
    // stop being redrawn.
    EXPECT_TRUE(window->updatesEnabled());
    // The close button works through the toggle: releasing it removes the pane. The call after it
    // asks to hide a pane that is already gone, and the schedule pane must stay.
    child<QToolButton>("pbToolsClose")->click();
    EXPECT_FALSE(window->DetailToggle()->isChecked());
    EXPECT_FALSE(window->PaneExists(QStringLiteral("information")));
    window->ShowInformationPanel(false);
    EXPECT_TRUE(window->PaneExists(QStringLiteral("schedule")));
    EXPECT_TRUE(window->updatesEnabled());
}

// ---- menu

TEST_F(StepCommands, MenuItemsFollowTheClickedDeliveryAndStep) {
    struct Case {
        const char* what;
        bool excluded;
        bool running;
        int flag;
        int day;  // 0: a data column
        QStringList shown;
    };
    const QString cust = QStringLiteral("ID_CustomerDisp=客9 様の顧客情報を表示");
    const QString scen = QStringLiteral("ID_ScenarioDisp=シナリオ情報を表示");
    const QString remove = QStringLiteral("ID_StepmailRemove=シナリオの配信対象から除外");
    const QString start = QStringLiteral("ID_StartDateChange=開始日を変更");
    const Case cases[] = {
        {"delivering, no step", false, true, 1, 0,
         {cust, scen, QStringLiteral("ID_StepmailEnable=シナリオの配信を停止"), remove}},
        {"stopped, unsent step", false, true, 0, 17,
         {cust, scen, QStringLiteral("ID_StepmailEnable=シナリオの配信を再開"), remove,
          QStringLiteral("ID_DocumentDisp=ステップNo 2 の配信原稿を表示"),
          QStringLiteral("ID_DeliveryChange=ステップNo 2 を配信済みにする"),
          QStringLiteral("ID_SendDateChange=ステップNo 2 の配信日を変更")}},
        {"finished, sent step", false, true, 2, 14,
         {cust, scen, remove, QStringLiteral("ID_DocumentDisp=ステップNo 1 の配信原稿を表示"),
          QStringLiteral("ID_DeliveryChange=ステップNo 1 を未配信に戻す")}},
        {"scenario not running, delivering", false, false, 1, 0,
         {cust, scen, QStringLiteral("ID_StepmailEnable=シナリオの配信を停止"), remove}},
        {"scenario not running, stopped", false, false, 0, 0, {cust, scen, remove}},
        {"excluded, on a step", true, true, 1, 14,
         {cust, scen, QStringLiteral("ID_StepmailDelete=配信履歴を完全に削除"),
          QStringLiteral("ID_DocumentDisp=ステップNo 1 の配信原稿を表示")}},
    };
    const int id = delivery();
    // The start time is filled in before the window opens, because the schedule list is read
    // during loading in the first round.
    exec(QStringLiteral("UPDATE 配信顧客リスト SET 開始日時='2016/06/14 09:00:00' WHERE 顧客リストID=?"), {id});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("UPDATE 配信顧客リスト SET 配信フラグ=?,削除フラグ=? WHERE 顧客リストID=?"),
             {c.flag, c.excluded, id});
        exec(QStringLiteral("UPDATE シナリオマスタ SET 配信フラグ=? WHERE シナリオID=?"), {c.running, scenario});
        if (!window)
            open();
        // All five state filters are switched on, since the cases pass through stopped, finished
        // and excluded deliveries and the row must be listed in each of them.
        for (int i = 0; i < 5; ++i)
            window->StatusToggle(i)->setChecked(true);
        window->RefreshScheduleList();
        const int row = rowOf(id);
        ASSERT_GE(row, 1);
        // Day 0 picks column 2, a data column without a step. Otherwise the day is turned into its
        // column, for example 14 into 37 + 14 - 1 = 50.
        window->ShowScheduleMenu(row, c.day == 0 ? 2 : kFirstDay + c.day - 1);
        // Closes the popup at once; the items and their visibility stay as they were set and can
        // be read afterwards.
        window->ScheduleMenu()->hide();
        EXPECT_EQ(shownItems(), c.shown);
        // Away from a day column the step part of the slot is reset to zeros, and its date to
        // 1899/12/30, the zero date of VB, so no step of an earlier click can remain.
        if (c.day == 0)
            EXPECT_TRUE(window->PositionSlot().endsWith(QStringLiteral("|0|0|0|False|1899/12/30 00:00:00")))
                << window->PositionSlot().toStdString();
    }
    // the start date item: only until the list shows a sent step
    exec(QStringLiteral("UPDATE 配信顧客リスト SET 配信フラグ=1,削除フラグ=False WHERE 顧客リストID=?"), {id});
    // Without history the delivery has no sent step, and then its start date may still be changed.
    // The list has to be rebuilt, because the menu goes by what the list shows.
    exec(QStringLiteral("DELETE FROM 配信履歴リスト"));
    window->RefreshScheduleList();
    window->ShowScheduleMenu(rowOf(id), 2);
    window->ScheduleMenu()->hide();
    EXPECT_TRUE(shownItems().contains(start));
    // separators after the second and the sixth item
    const QList<QAction*> all = window->ScheduleMenu()->actions();
    // Nine items and two separators. The items are hidden when they do not apply, not removed, so
    // the positions stay the same for every delivery.
    ASSERT_EQ(all.size(), 11);
    EXPECT_TRUE(all[2]->isSeparator());
    EXPECT_TRUE(all[7]->isSeparator());
}

TEST_F(StepCommands, ToolClickDoesNothingWithoutAMenuOrWhileTheListRefreshes) {
    const int id = delivery();
    open();
    // No menu has been opened yet, so the command has no delivery to act on and must not even ask.
    window->atbScheduleList_ToolClick(QStringLiteral("ID_StepmailEnable"));
    EXPECT_TRUE(boxes.isEmpty());
    window->ShowScheduleMenu(rowOf(id), 2);
    window->ScheduleMenu()->hide();
    // Redraw 0 is how the list marks that it is being rebuilt, when its rows cannot be relied on.
    // It is put back to 2 before anything else uses the grid.
    schedule().setRedraw(0);
    window->atbScheduleList_ToolClick(QStringLiteral("ID_StepmailEnable"));
    schedule().setRedraw(2);
    EXPECT_TRUE(boxes.isEmpty());
    // Only the header row: the ignored command has not loaded a delivery into the menu's table
    // either.
    EXPECT_EQ(window->MenuTable()->Rows(), 1);
    // the menu's command: asked, changed, every list rebuilt
    item("ID_StepmailEnable")->trigger();
    EXPECT_EQ(value(QStringLiteral("SELECT 配信フラグ FROM 配信顧客リスト WHERE 顧客リストID=?"), {id}), 0);
    EXPECT_EQ(boxes.size(), 1);
    // The step list is filled with the three steps of the delivery, although the test has not
    // asked for it: the command rebuilds it along with the others.
    EXPECT_EQ(window->StepGrid()->Rows(), 4);
}

// ---- commands

TEST_F(StepCommands, ResumeStopAndItsRefusals) {
    const int id = delivery();
    open();
    // No answer is queued, so the question gets Yes and flag 1 turns to 0. The same call on the
    // stopped delivery would ask to resume it; with No it returns false and the flag stays 0.
    EXPECT_TRUE(window->StepmailEnable(id));
    EXPECT_EQ(boxes.value(0), QStringLiteral("配信状況変更|9：客9 様への\r\nシナリオ「春の案内」の配信を停止しますか？"));
    EXPECT_EQ(rows(QStringLiteral("SELECT 配信フラグ,更新日時,更新者 FROM 配信顧客リスト")),
              QStringList{QStringLiteral("0|2016/06/14 12:00:00|tanaka")});
    answers = {MsgBox::vbNo};
    EXPECT_FALSE(window->StepmailEnable(id));
    EXPECT_EQ(value(QStringLiteral("SELECT 配信フラグ FROM 配信顧客リスト")), 0);
    exec(QStringLiteral("UPDATE 配信顧客リスト SET 配信フラグ=2"));
    boxes.clear();
    EXPECT_FALSE(window->StepmailEnable(id));
    // A finished delivery gets a message instead of a question, so there is nothing to answer and
    // flag 2 remains.
    EXPECT_EQ(boxes, QStringList{QStringLiteral(
                         "配信状況変更|9：客9 様への\r\nシナリオ「春の案内」配信は既に終了しています。")});
    EXPECT_EQ(value(QStringLiteral("SELECT 配信フラグ FROM 配信顧客リスト")), 2);
    boxes.clear();
    // An ID that belongs to no delivery: the user is told so, and no question is asked.
    EXPECT_FALSE(window->StepmailEnable(id + 50));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("配信状況変更|配信データが見つかりません。")});
}

TEST_F(StepCommands, ExcludeAsksTwiceAndKeepsOnlyADeliveryWithHistory) {
    struct Case {
        bool history;
        QList<int> answers;
        qint64 rowsLeft;
        const char* flag;
    };
    // Without history the delivery is removed altogether. With history its row stays and is
    // marked, so that the history keeps its owner. A No to either question leaves everything as it
    // was.
    const Case cases[] = {{false, {MsgBox::vbYes, MsgBox::vbYes}, 0, ""},
                          {true, {MsgBox::vbYes, MsgBox::vbYes}, 1, "True|2016/06/14|o'neil"},
                          {true, {MsgBox::vbNo}, 1, "False"},
                          {true, {MsgBox::vbYes, MsgBox::vbNo}, 1, "False"}};
    open();
    // The apostrophe would break a statement that joined the name in as text; stored unchanged, it
    // shows that the name is handled as a value.
    AppEnv::setUserName(QStringLiteral("o'neil"));
    int cust = 20;
    for (const Case& c : cases) {
        // A new customer for each case, 21 to 24, because the rows of earlier cases stay in the
        // tables.
        addCustomer(++cust);
        const int id = addRegistration(cust, scenario, 1);
        addPlanned(id, 2, QStringLiteral("2016/06/17 09:00:00"));
        if (c.history)
            addSent(id, 1, QStringLiteral("2016/06/14 09:00:00"), stepId(1));
        answers = c.answers;
        boxes.clear();
        const bool done = window->StepmailRemove(id);
        // The size is tested first, so the second answer is not read in the case that has only
        // one. The box count below shows that a No to the first question ends the matter.
        EXPECT_EQ(done, c.answers.size() == 2 && c.answers[1] == MsgBox::vbYes);
        EXPECT_EQ(boxes.size(), c.answers.size());
        EXPECT_TRUE(boxes.value(0).startsWith(QStringLiteral("配信除外|シナリオ「春の案内」の配信対象から%1：客%1 様を除外しますか？\r\n\r\n※ この操作は元に戻せません！！").arg(cust)));
        EXPECT_EQ(count(QStringLiteral("配信顧客リスト"), id), c.rowsLeft);
        EXPECT_EQ(count(QStringLiteral("配信予定リスト"), id), done ? 0 : 1);
        // Compares as many fields as the expected text has: "True|2016/06/14|o'neil" has two bars
        // and takes three fields, while "False" has none and takes the flag only.
        if (c.rowsLeft == 1)
            EXPECT_EQ(rows(QStringLiteral("SELECT 削除フラグ,更新日時,更新者 FROM 配信顧客リスト WHERE 顧客リストID=?"),
                           {id})
                          .value(0)
                          .section(u'|', 0, QString::fromUtf8(c.flag).count(u'|')),
                      QString::fromUtf8(c.flag));
    }
}

TEST_F(StepCommands, DeleteHistoryRemovesHistoryAndRow) {
    const int id = delivery();
    exec(QStringLiteral("UPDATE 配信顧客リスト SET 削除フラグ=True"));
    // Brings the data into the state that excluding leaves behind: the row marked, the planned
    // steps gone, the history kept.
    exec(QStringLiteral("DELETE FROM 配信予定リスト"));
    open();
    // Yes, then No: the second question must still be able to stop everything. Both answers are
    // used up by this call, so the next one gets Yes twice.
    answers = {MsgBox::vbYes, MsgBox::vbNo};
    EXPECT_FALSE(window->StepmailDelete(id));
    EXPECT_EQ(count(QStringLiteral("配信履歴リスト"), id), 1);
    EXPECT_EQ(boxes.value(0), QStringLiteral("配信履歴削除|9：客9 様の配信履歴を完全に削除しますか？\r\n\r\n※ この操作は元に戻せません！！"));
    EXPECT_EQ(boxes.value(1), QStringLiteral("配信履歴削除|本当によろしいですか？"));
    EXPECT_TRUE(window->StepmailDelete(id));
    EXPECT_EQ(count(QStringLiteral("配信履歴リスト"), id), 0);
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト"), id), 0);
}

TEST_F(StepCommands, MemoIsStoredAsTypedBeforeItsBox) {
    const int id = delivery();
    open();
    QString storedAtBox;
    // The hook looks into the database while the box is being shown. Finding the memo there proves
    // that it was stored before the user was told so.
    onBox = [&](const MsgBox::Request& r) {
        if (r.prompt == u"更新しました。")
            storedAtBox = rows(QStringLiteral("SELECT メモ FROM 配信顧客リスト")).value(0);
    };
    EXPECT_TRUE(window->MemoUpdate(id, QStringLiteral("it's")));
    EXPECT_EQ(storedAtBox, QStringLiteral("it's"));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("メモ更新|更新しました。")});
    // The update time is stored as a date without time here, unlike the stop and resume command,
    // which stores the time as well.
    EXPECT_EQ(rows(QStringLiteral("SELECT 更新日時,更新者 FROM 配信顧客リスト")),
              QStringList{QStringLiteral("2016/06/14|tanaka")});
}

TEST_F(StepCommands, PanelButtonsActOnTheShownDeliveryAfterAMenuCommand) {
    const int a = delivery(9);
    const int b = delivery(12);
    open();
    window->RefreshInformationPanel(a, 0);
    child<VbTextArea>("txtMemo")->setPlainText(QStringLiteral("Aのメモ"));
    // the menu's preview of B loads B without touching the panel
    window->ShowScheduleMenu(rowOf(b), kFirstDay + 16);
    window->ScheduleMenu()->hide();
    item("ID_DocumentDisp")->trigger();
    // Confirms that the menu now holds B, while the panel still shows A. The memo button has to go
    // by the panel's delivery, or A's memo would end up on B.
    EXPECT_EQ(window->MenuTable()->TextMatrix(1, window->MenuTable()->ColIndex(QStringLiteral("顧客リストID"))),
              QString::number(b));
    child<QPushButton>("pbMemoUpdate")->click();
    EXPECT_EQ(rows(QStringLiteral("SELECT 顧客リストID,メモ FROM 配信顧客リスト ORDER BY 顧客リストID")),
              (QStringList{QStringLiteral("%1|Aのメモ").arg(a), QStringLiteral("%1|").arg(b)}));
}

// 顧客 and 原稿 with the settings page open and changed: the page's save question comes
// first, then the viewer or the preview opens, once.
TEST_F(StepCommands, CustomerAndDocumentButtonsReleaseTheSettingsPageThenOpenOnce) {
    const int a = delivery(9);
    open();
    window->RefreshInformationPanel(a, 1);
    // Taken at each question as the current length of calls, so a first value of 0 means that the
    // question came before any viewer or preview.
    QList<int> opened;  // the number of windows already opened at each question
    QStringList calls;
    onBox = [&](const MsgBox::Request&) { opened << int(calls.size()); };
    // The factories and the hook refer to local variables of this test. The guard removes them on
    // every way out, including the early return of a failed ASSERT.
    const auto restore = qScopeGuard([&] {
        onBox = {};
        WindowRegistry::unregisterFactory(QStringLiteral("fCustDisp"));
        WindowRegistry::unregisterFactory(QStringLiteral("fStpPreSend"));
    });
    // Records the request and returns no window: the test is about how often and when the opening
    // is asked for, not about the window itself.
    WindowRegistry::registerFactory<fCustDispRequest>([&](const FeatureRequest&, const fCustDispRequest& r) -> QWidget* {
        calls << QStringLiteral("fCustDisp ") + r.CustNo;
        return nullptr;
    });
    WindowRegistry::registerFactory<fStpPreSendRequest>([&](const FeatureRequest&, const fStpPreSendRequest&) -> QWidget* {
        calls << QStringLiteral("fStpPreSend");
        return nullptr;
    });
    for (const char* button : {"pbCustDisp", "pbDocDisp"}) {
        SCOPED_TRACE(button);
        calls.clear();
        opened.clear();
        auto* setting = child<QToolButton>("rbnSetting");
        QTest::mouseClick(setting, Qt::LeftButton);
        ASSERT_TRUE(setting->isChecked());
        // Changes a setting, since an unchanged page would close without a question and the order
        // could not be checked.
        child<VbTextBox>("txtBccAddress")->setText(QStringLiteral("bcc@example.jp"));
        QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton);
        EXPECT_FALSE(setting->isChecked());
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_EQ(opened.first(), 0) << "the question comes before any window";
        EXPECT_EQ(calls.size(), 1) << calls.join(u',').toStdString();
    }
}

// The menu's send-date change opens the date-change dialog in its send-date mode.
TEST_F(StepCommands, SendDateChangeOpensTheDateChangeDialog) {
    // Flag 0, a stopped delivery: in the menu table above, an unsent step of such a delivery
    // offers the send-date change.
    const int id = delivery(9, 0);
    open();
    QList<int> modes;
    // Looks at the dialog as it is shown and notes its mode. The hook is shared by all dialogs of
    // the class and refers to a local list, so it is removed again right after the command.
    fStpDateChg::setShowHook([&modes](fStpDateChg& d) { modes << d.ChangeMode(); });
    window->ShowScheduleMenu(rowOf(id), kFirstDay + 16);
    window->ScheduleMenu()->hide();
    ASSERT_NE(item("ID_SendDateChange"), nullptr);
    item("ID_SendDateChange")->trigger();
    fStpDateChg::setShowHook({});
    EXPECT_EQ(modes, QList<int>{0});
}

// ---- state change

TEST_F(StepCommands, MarkSentTakesTheDayAndFinishesTheDelivery) {
    const int id = delivery(9, 0);  // stopped
    // Puts step 3 on the same day as step 2 but at 20:00, to see whether the time of day plays a
    // part.
    exec(QStringLiteral("UPDATE 配信予定リスト SET 送信日時='2016/06/17 20:00:00' WHERE シリアルNo=3"));
    open();
    AppEnv::setUserName(QStringLiteral("o'neil"));
    // Called with 09:00, yet the step at 20:00 is moved too: the limit is the whole day and not
    // the moment.
    EXPECT_TRUE(window->DeliveryChange(id, false, QDateTime(QDate(2016, 6, 17), QTime(9, 0))));
    EXPECT_EQ(boxes.value(0), QStringLiteral("状態変更|指定された配信ステップより日付の古いステップも配信済みになります。\r\nよろしいですか？"));
    EXPECT_EQ(count(QStringLiteral("配信予定リスト"), id), 0);
    // Each step keeps its planned time as its send time. The two GUID fields stay empty, as no
    // mail was sent for these rows.
    EXPECT_EQ(rows(QStringLiteral("SELECT シリアルNo,送信日時,送信済フラグ,PCGUID,携帯GUID,更新日時,更新者 FROM 配信履歴リスト "
                                  "WHERE シリアルNo>1 ORDER BY シリアルNo")),
              (QStringList{QStringLiteral("2|2016/06/17 09:00:00|True|||2016/06/14|o'neil"),
                           QStringLiteral("3|2016/06/17 20:00:00|True|||2016/06/14|o'neil")}));
    // No planned step is left, so the delivery becomes finished (2), although it was stopped (0)
    // before.
    EXPECT_EQ(rows(QStringLiteral("SELECT 配信フラグ,更新者 FROM 配信顧客リスト")), QStringList{QStringLiteral("2|o'neil")});

    // marking unsent from the 17th brings both back and the finished delivery stops
    boxes.clear();
    // The limit is the day in this direction as well: called with 20:00, it also brings back the
    // step of 09:00. Step 1 of the 14th is older and stays in the history.
    EXPECT_TRUE(window->DeliveryChange(id, true, QDateTime(QDate(2016, 6, 17), QTime(20, 0))));
    EXPECT_EQ(boxes.value(0), QStringLiteral("状態変更|指定された配信ステップより日付の新しいステップも未配信になります。\r\nよろしいですか？"));
    EXPECT_EQ(rows(QStringLiteral("SELECT シリアルNo,ステップNo,送信日時,送信済フラグ FROM 配信予定リスト ORDER BY シリアルNo")),
              (QStringList{QStringLiteral("2|2|2016/06/17 09:00:00|False"), QStringLiteral("3|3|2016/06/17 20:00:00|False")}));
    EXPECT_EQ(count(QStringLiteral("配信履歴リスト"), id), 1);
    // A finished delivery that has planned steps again becomes stopped, not running, so nothing is
    // sent until the user resumes it.
    EXPECT_EQ(value(QStringLiteral("SELECT 配信フラグ FROM 配信顧客リスト")), 0);
}

TEST_F(StepCommands, StateChangeQuestionsRefusalsAndRollback) {
    const int id = delivery();
    open();
    // one row each way; No changes nothing
    answers = {MsgBox::vbNo};
    // Only one row is affected here, so the question speaks of the given step alone; the wording
    // about older or newer steps belongs to changes of several rows.
    EXPECT_FALSE(window->DeliveryChange(id, true, QDateTime(QDate(2016, 6, 14), QTime(9, 0))));
    EXPECT_EQ(boxes.value(0), QStringLiteral("状態変更|指定された配信ステップを未配信にします。\r\nよろしいですか？"));
    EXPECT_EQ(count(QStringLiteral("配信履歴リスト"), id), 1);
    answers = {MsgBox::vbNo};
    boxes.clear();
    EXPECT_FALSE(window->DeliveryChange(id, false, QDateTime(QDate(2016, 6, 17), QTime(9, 0))));
    EXPECT_EQ(boxes.value(0), QStringLiteral("状態変更|指定された配信ステップを配信済みします。\r\nよろしいですか？"));
    // nothing to move
    boxes.clear();
    // All planned steps lie after the 1st of June, so there is nothing to mark as sent. The user
    // gets a message and no question.
    EXPECT_FALSE(window->DeliveryChange(id, false, QDateTime(QDate(2016, 6, 1), QTime(9, 0))));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("状態変更|変更可能な配信データが見つかりません。")});
    // a failure at the second insert undoes the first
    exec(QStringLiteral("UPDATE 配信予定リスト SET 送信日時='2016/06/16 09:00:00' WHERE シリアルNo=3"));
    // The index counts from 0, so 1 is the second row. Two planned steps lie on or before the 17th
    // now, and the failure strikes when one of them has already been moved.
    window->setDeliveryChangeHook([](int i) {
        if (i == 1)
            throw VbError(3022, QStringLiteral("重複"), QStringLiteral("test"));
    });
    boxes.clear();
    EXPECT_FALSE(window->DeliveryChange(id, false, QDateTime(QDate(2016, 6, 17), QTime(9, 0))));
    // Box 0 is the question, box 1 the failure with the number and the description of the thrown
    // error.
    EXPECT_EQ(boxes.value(1), QStringLiteral("保存失敗|ErrNumber：3022\r\nErrDescription：重複"));
    // Everything is back as before: two planned steps, one sent step and the delivery still
    // running. A partial result would leave a step in both lists or in neither.
    EXPECT_EQ(count(QStringLiteral("配信予定リスト"), id), 2);
    EXPECT_EQ(count(QStringLiteral("配信履歴リスト"), id), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT 配信フラグ FROM 配信顧客リスト")), 1);
}
