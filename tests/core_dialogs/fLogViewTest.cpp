/*
 * Drives the log viewer window through its child widgets, looked up by object name, against
 * records that the real log writer has stored. The fixture moves a test clock through June 2024
 * and writes four records. A test then opens the view, fills boxes and clicks buttons, and
 * compares the grid, the count label and the message panel with what those four records should
 * give. Button clicks run their handlers before returning, so results are checked straight after
 * them. The later tests turn to typing, focus, the spin buttons and a month file that cannot be
 * read.
 */
#include <QInputMethodEvent>
#include <QHeaderView>
#include "LogFixture.h"
#include "support/SpinArrow.h"
#include <QTest>
#include <string>
#include "support/ControlKey.h"

#include "shell/mainmenu/FeatureWindows.h"
#include "ui/WindowRegistry.h"
#include "core/log/fLogView.h"
#include "platform/dialogs/NormalPointer.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

struct LogViewTest : LogFixture {
    void SetUp() override {
        LogFixture::SetUp();
        const char* actions[] = {"保存", "削除", "保存2", "ｺﾋﾟｰ作成"};
        // The records fall on 3, 8, 13 and 18 June at 10:00 to 10:03, so i = 3 gives 18 June
        // 10:03, the newest. The second record alone carries an apostrophe, which the filter and
        // query tests search for.
        for (int i = 0; i < 4; ++i) {
            at(2024, 6, 3 + i * 5, 10, i, 0);
            mLogData::WriteProc(true, QString::fromUtf8(actions[i]), "物件マスタ", i == 1 ? "O'Neil" : "No-1");
        }
        // The clock is left at the end of June because the view opens on the current month; all
        // four records then lie in the month it shows.
        at(2024, 6, 30);
    }
    // findChild gives null when no child of type T has that name, and callers use the result
    // directly, so the name and type must match the window's widgets exactly.
    template <class T> T* get(fLogView& v, const char* name) { return v.findChild<T*>(QString::fromUtf8(name)); }
    QStringList column(fLogView& v, int col) {
        auto* grid = get<QTableWidget>(v, "VSLogDisp");
        QStringList out;
        // Collects the cells from top to bottom, so comparisons cover the sort order as well as
        // the content. Every cell of the column must have an item, since item() gives null for a
        // cell that was never filled.
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, col)->text();
        return out;
    }
    // Works in the order a user would. Column and text must both be set before the click, which
    // starts the search, and setText lets the view's own change handling see the text first.
    void filter(fLogView& v, const QString& col, const QString& text) {
        get<QComboBox>(v, "CmbSelect")->setCurrentText(col);
        get<QLineEdit>(v, "TxItem")->setText(text);
        get<QPushButton>(v, "CmdSrch")->click();
    }
};

} // namespace

TEST_F(LogViewTest, ListsTheMonthNewestFirstNumberedDown) {
    fLogView v;
    v.show();
    // The numbers run down with the newest on top, so the first row's number is also the total
    // that the count label shows.
    EXPECT_EQ(column(v, 0), (QStringList{"4", "3", "2", "1"}));
    EXPECT_EQ(column(v, 1).first(), QStringLiteral("24/06/18 10:03:00"));
    EXPECT_EQ(column(v, 3), (QStringList{"ｺﾋﾟｰ作成", "保存2", "削除", "保存"}));
    EXPECT_EQ(get<QLabel>(v, "LabCount")->text(), QStringLiteral("4件"));
    EXPECT_FALSE(get<QWidget>(v, "frmMessage")->isVisible());
    // A twip is 1/1440 inch, which at 96 dpi is 1/15 pixel: 300 / 15 = 20.
    EXPECT_EQ(get<QTableWidget>(v, "VSLogDisp")->horizontalHeader()->height(), 20) << "300 twips";
}

TEST_F(LogViewTest, MainMenuOpensTheViewerWhichGoesAwayWhenClosed) {
    FeatureWindows::registerAll();
    QWidget* window = nullptr;
    ASSERT_TRUE(WindowRegistry::open(QStringLiteral("fLogView"), FeatureRequest{}, window));
    auto* view = qobject_cast<fLogView*>(window);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(column(*view, 0), (QStringList{"4", "3", "2", "1"}));
    QPointer<QWidget> guard(window);
    window->close();
    // The view is destroyed by a deferred delete, and no event loop runs here to deliver it.
    // Sending those events by hand lets the guard turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(LogViewTest, MonthWithoutFileShowsTheMessage) {
    fLogView v;
    v.show();
    // Month 13 does not exist and May has no records. Both must end in the same state: no rows, a
    // count of zero and the message panel showing, without the June rows left behind.
    for (const char* month : {"13", "5"}) {
        get<QLineEdit>(v, "TxMonth")->setText(QString::fromUtf8(month));
        get<QPushButton>(v, "CmdGetLogData")->click();
        EXPECT_EQ(get<QTableWidget>(v, "VSLogDisp")->rowCount(), 0);
        EXPECT_TRUE(get<QWidget>(v, "frmMessage")->isVisible());
        EXPECT_EQ(get<QLabel>(v, "LabCount")->text(), QStringLiteral("0件"));
    }
}

TEST_F(LogViewTest, FilterKeepsWildcardsAndNumbersTheFilteredRows) {
    fLogView v;
    v.show();
    struct Case {
        const char* column;
        const char* text;
        QStringList actions;
    };
    // The text is a pattern that may match anywhere in the cell: ? stands for one character, # for
    // one digit and [ ] for one character of a set. "保?" therefore finds both 保存 and 保存2, "#"
    // finds just 保存2, and "Neil" finds O'Neil.
    const Case cases[] = {
        {"Action", "保?", {"保存2", "保存"}},
        {"Action", "#", {"保存2"}},
        {"Action", "[削]", {"削除"}},
        {"Func02", "Neil", {"削除"}},
        {"Action", "無い", {}},
    };
    for (const Case& c : cases) {
        filter(v, QString::fromUtf8(c.column), QString::fromUtf8(c.text));
        EXPECT_EQ(column(v, 3), c.actions) << c.text;
        // first() must not be called on an empty list, so the case without matches skips this
        // check. Otherwise numbering restarts from the filtered count: "保?" leaves two rows and
        // the top one is number 2.
        if (!c.actions.isEmpty()) {
            EXPECT_EQ(column(v, 0).first(), QString::number(c.actions.size()));
        }
        EXPECT_EQ(get<QLabel>(v, "LabCount")->text(), QString::number(c.actions.size()) + QStringLiteral("件"));
    }
    // Finding nothing is a normal result and brings up no message box.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(LogViewTest, ApostropheCannotBreakTheQuery) {
    fLogView v;
    v.show();
    // Pasted text loses its apostrophes.
    filter(v, "Func02", "x' OR '1'='1");
    EXPECT_EQ(get<QLineEdit>(v, "TxItem")->text(), QStringLiteral("x OR 1=1"));
    EXPECT_EQ(get<QTableWidget>(v, "VSLogDisp")->rowCount(), 0);
    // Even an apostrophe that reaches the query only matches itself.
    v.SuppressItemChange = true;
    // With SuppressItemChange set, the apostrophe stays in the box, so the click below searches
    // for O'Neil as it is. The flag is cleared again before the click.
    get<QLineEdit>(v, "TxItem")->setText("O'Neil");
    v.SuppressItemChange = false;
    get<QPushButton>(v, "CmdSrch")->click();
    EXPECT_EQ(column(v, 5), (QStringList{"O'Neil"}));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(LogViewTest, ResetShowsEverythingAgain) {
    fLogView v;
    v.show();
    filter(v, "Action", "削");
    // The narrowed grid is checked first, so that the four rows after the reset cannot come from a
    // filter that never took effect.
    EXPECT_EQ(get<QTableWidget>(v, "VSLogDisp")->rowCount(), 1);
    get<QPushButton>(v, "CmdReset")->click();
    EXPECT_EQ(get<QTableWidget>(v, "VSLogDisp")->rowCount(), 4);
    EXPECT_TRUE(get<QComboBox>(v, "CmbSelect")->currentText().isEmpty());
    EXPECT_TRUE(get<QLineEdit>(v, "TxItem")->text().isEmpty());
}

// The year and month boxes take the digits, Backspace, Tab and Enter as typed keys:
// Ctrl+A selects all, so typing replaces the number; cut, paste and undo do nothing.
TEST_F(LogViewTest, TheYearAndMonthBoxesDropTheEditKeysButSelectAll) {
    fLogView v;
    v.show();
    for (const char* name : {"TxYear", "TxMonth"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(editKeysInADigitBox(get<QLineEdit>(v, name)), (QStringList{QStringLiteral("85"), QStringLiteral("85")}));
    }
}

TEST_F(LogViewTest, SpinButtonsStepFromTheShownYearAndMonth) {
    fLogView v;
    v.show();
    auto* month = get<QLineEdit>(v, "TxMonth");
    auto* year = get<QLineEdit>(v, "TxYear");
    auto* upDnMonth = get<QSpinBox>(v, "UpDnMonth");
    auto* upDnYear = get<QSpinBox>(v, "UpDnYear");
    // Opened on June: the month steps from 6.
    upDnMonth->stepUp();
    EXPECT_EQ(month->text(), QStringLiteral("7"));
    // Two steps down from 7 pass through 6 and end on 5.
    upDnMonth->stepDown();
    upDnMonth->stepDown();
    EXPECT_EQ(month->text(), QStringLiteral("5"));
    // A typed value is where the next step starts.
    month->setText(QStringLiteral("11"));
    upDnMonth->stepUp();
    // 12 is the typed 11 plus 1; counting on from the last step's 5 would have given 6.
    EXPECT_EQ(month->text(), QStringLiteral("12"));
    year->setText(QStringLiteral("2010"));
    upDnYear->stepDown();
    EXPECT_EQ(year->text(), QStringLiteral("2009"));
}

// Each spin button stands beside its box: a click on an arrow gives the box the focus and
// steps; the spin button takes no typing of its own.
TEST_F(LogViewTest, AClickOnASpinButtonGivesItsBoxTheFocusAndTypingGoesNowhere) {
    fLogView v;
    v.show();
    v.activateWindow();
    // Keyboard focus belongs to the active window. Without this wait focusWidget() could still be
    // null when the checks below use it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    const struct {
        const char* upDown;
        const char* box;
        const char* before;
        bool up;
        const char* expected;
    } cases[] = {{"UpDnMonth", "TxMonth", "6", true, "7"},
                 {"UpDnMonth", "TxMonth", "6", false, "5"},
                 {"UpDnYear", "TxYear", "2010", false, "2009"},
                 {"UpDnYear", "TxYear", "2010", true, "2011"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.upDown) + (c.up ? " up" : " down"));
        auto* upDown = get<QSpinBox>(v, c.upDown);
        auto* box = get<QLineEdit>(v, c.box);
        box->setText(QString::fromLatin1(c.before));
        // The focus is parked on a third widget, so finding it on the box afterwards proves that
        // the click moved it there.
        get<QComboBox>(v, "CmbSelect")->setFocus();
        QTest::mouseClick(upDown, Qt::LeftButton, Qt::NoModifier, TestSpin::arrow(upDown, c.up));
        EXPECT_EQ(QApplication::focusWidget(), box) << "the box takes the focus";
        EXPECT_EQ(box->text(), QString::fromLatin1(c.expected));
        // Offers the focus to the spin button as the Tab key would, then types into whichever
        // widget holds the focus. Key presses and input method commits arrive as different events,
        // so both ways in are tried.
        upDown->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QInputMethodEvent commit;  // a digit the input method commits
        commit.setCommitString(QStringLiteral("4"));
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.expected)) << "typing into the spin button changes nothing";
        // Comparing the text with the value catches a digit that was typed but not yet taken over
        // as the value.
        EXPECT_EQ(upDown->text(), QString::number(upDown->value())) << "nor its own text";
    }
}

// A month's file that cannot be read: the error box comes with the normal pointer, during
// the read's hourglass, and the pointer, the progress bar and the filter come back after it.
TEST_F(LogViewTest, AFailedReadShowsItsBoxWithTheNormalPointerAndRestoresTheWindow) {
    fLogView v;
    v.show();
    {
        // The inner scope closes the file, and so flushes it, before the button below makes the
        // view read it.
        QFile f(monthFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("not a database at all, only text that no engine can open as one.");
    }
    QStringList seen;
    // The handler runs at the moment the box would appear, so it can sample the override cursor
    // while the read is still under way. A check after the click would see just the final state.
    // Each box adds one string made of its first prompt line, the pointer and whether it came
    // during the wait.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        seen << r.prompt.section(u'\n', 0, 0) + (QApplication::overrideCursor() ? QStringLiteral("|hourglass") : QStringLiteral("|normal pointer")) +
                    (MsgBox::cameDuringWait() ? QStringLiteral("|during the read") : QString());
        return int(MsgBox::vbOK);
    });
    get<QPushButton>(v, "CmdGetLogData")->click();
    EXPECT_EQ(seen, QStringList{QStringLiteral("ログデータ読込中にエラーが発生しました|normal pointer|during the read")});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(get<QWidget>(v, "SSProgress")->isVisible());
    EXPECT_TRUE(get<QWidget>(v, "frmSrch")->isVisible());
}
