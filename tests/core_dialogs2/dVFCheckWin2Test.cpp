/*
 * Tests the enlarged window of a check list, which works on the same items and ticks as a small
 * list in an owner window and keeps its place and column count in an ini file. open() gives the
 * window the small grid, the ini section and base key, the control to cover, the text box and the
 * undo button, and then shows it. The tests work its buttons and compare both grids, the text box
 * and the stored values. The window exists from instance() until it is closed by its close box or
 * unload(), so the fixture unloads it before the owner's controls go.
 */
#include "core/dialogs/dVFCheckWin2.h"

#include "core/dialogs/dColumnsSet.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core_dialogs2/DialogTestHelpers.h"
#include "platform/controls/VbTextBox.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "support/RefusedSettings.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "support/WindowManagerRun.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

#include <QDir>
#include <optional>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>

using namespace DialogTest;

namespace {

// An owner window with a small check list of four items, its text box and undo button.
struct CheckWinTest : ::testing::Test {
    TempAppFolder app;
    QWidget owner;
    // The widgets made with new belong to owner, directly or through frame, and are deleted with
    // it.
    QWidget* frame = new QWidget(&owner);
    FlexGrid* grid = new FlexGrid(QStringLiteral("fgTokusen"), frame);
    VbTextBox* text = new VbTextBox(QStringLiteral("txtTokusen"), &owner);
    QPushButton* back = new QPushButton(&owner);
    // Declared after the widgets and therefore destroyed before them, while the grid and text box
    // it was given still exist.
    cVFCheckGrid small;
    QString ini;

    CheckWinTest() {
        // One pixel is 15 twips here, and the expected positions in the tests are worked out with
        // this value.
        TwipsPerPixel = 15;
        owner.setGeometry(40, 100, 600, 400);
        // Relative to the owner at (40, 100) this puts the control at (100, 200) on the screen, or
        // (1500, 3000) in twips. Its size of 300 by 150 becomes 4500 by 2250.
        frame->setGeometry(60, 100, 300, 150);
        small.setSourceVSFlexGridL(grid);
        small.setSyncTextBox(text);
        // The count is taken before the item is added, so the keys run from "1" to "4".
        for (const char* n : {"A", "B", "C", "D"})
            small.CheckItems()->Add(QString::number(small.CheckItems()->Count() + 1), QString::fromUtf8(n));
        small.setColumnCount(2);
        // One digit for each item in order: "1010" ticks A and C, which is what the text box is
        // given next.
        small.setCheckCode(QStringLiteral("1010"));
        text->setText(QStringLiteral("A、C"));
        QDir().mkpath(app.path(QStringLiteral("system")));
        ini = app.path(QStringLiteral("system\\Owner.ini"));
        owner.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&owner));
    }
    ~CheckWinTest() override {
        // The window holds pointers to the grid, the frame, the text box and the button, so it has
        // to go first. The cache is emptied after that, so that the next test does not read this
        // test's ini values.
        dVFCheckWin2::unload();
        IniFile::clearCache();
    }
    // Sets everything before ShowDlg. The base key "Tokusen" leads to the entries Tokusen.Ext for
    // the column count and Tokusen.Ext.Left, .Top and .Width for the place. After an unload the
    // call starts again with a new window.
    dVFCheckWin2& open() {
        dVFCheckWin2& w = dVFCheckWin2::instance();
        w.setSourceCheckGrid(&small);
        w.setTitle(QStringLiteral("特選"));
        w.setSystemDataFile(ini);
        w.setSectionName(QStringLiteral("CheckCols-1"));
        w.setBaseKeyName(QStringLiteral("Tokusen"));
        w.setBasehWnd(frame);
        w.setSyncTextBox(text);
        w.setSyncpbBack(back);
        w.ShowDlg(&owner);
        return w;
    }
    // Writes to the file and section that open() names, so a value meant for the window has to be
    // stored before open() is called.
    void store(const QString& key, const QString& value) const {
        cPrivateProfile p;
        p.setFileName(ini);
        p.setSectionName(QStringLiteral("CheckCols-1"));
        p.setKeyName(key);
        p.SetString(value);
    }
    QString stored(const QString& key) const {
        cPrivateProfile p;
        p.setFileName(ini);
        p.setSectionName(QStringLiteral("CheckCols-1"));
        p.setKeyName(key);
        return p.GetString();
    }
};

} // namespace

TEST_F(CheckWinTest, FirstShowTakesTheOwnersControlPlace) {
    dVFCheckWin2& w = open();
    ASSERT_EQ(frame->mapToGlobal(QPoint(0, 0)), QPoint(100, 200));
    // The window's inside covers the control (no frame offscreen).
    EXPECT_EQ(w.placementTwips(), QRect(1500, 3000, 4500, 2250));
    EXPECT_EQ(w.geometry(), QRect(100, 200, 300, 150));
    // Losing activation stores the place; the next show for the same control keeps it.
    w.move(200, 100);
    w.close();
    // 200 and 100 pixels at 15 twips each give 3000 and 1500.
    EXPECT_EQ(stored(QStringLiteral("Tokusen.Ext.Left")), "3000");
    EXPECT_EQ(stored(QStringLiteral("Tokusen.Ext.Top")), "1500");
    EXPECT_EQ(w.windowTitle(), "特選チェック欄拡張表示");
    // The same items and ticks as the owner's list.
    EXPECT_EQ(w.checkGrid()->CheckItems(), small.CheckItems());
    EXPECT_EQ(w.checkGrid()->ShortCheckCode(), "1010");
    // Four items in two columns make two rows.
    EXPECT_EQ(w.checkGrid()->RowCount(), 2);
}

// The close box unloads the window: it is no longer loaded and names no list; its place
// is stored on the way out and a new show starts there.
TEST_F(CheckWinTest, TheCloseBoxUnloadsTheWindowAndStoresItsPlace) {
    dVFCheckWin2& w = open();
    w.move(200, 100);
    // The pointer turns null when the window is deleted, which lets the test see the deletion
    // without touching the window.
    const QPointer<dVFCheckWin2> shown(&w);
    TestWindows::pressCloseBox(&w);
    EXPECT_FALSE(dVFCheckWin2::loaded());
    EXPECT_EQ(stored(QStringLiteral("Tokusen.Ext.Left")), "3000");
    EXPECT_EQ(stored(QStringLiteral("Tokusen.Ext.Top")), "1500");
    // A deletion put off with deleteLater happens only when its event is delivered. Without this
    // line the window could still exist at the next check. From here on w must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
    EXPECT_FALSE(mShellKt::IsFormLoaded(QStringLiteral("dVFCheckWin2")));
    dVFCheckWin2& again = open();
    EXPECT_TRUE(dVFCheckWin2::loaded());
    EXPECT_EQ(again.SourceCheckGrid(), &small);
    // The new window takes its place from the file and not from the control it covered at first.
    EXPECT_EQ(again.placementTwips().topLeft(), QPoint(3000, 1500));
}

// Under a window manager the first show after the owner opened, once it has become the
// owner window's own: by default the window's inside covers the control; a stored place
// is its frame's corner (as every window place is kept).
TEST_F(CheckWinTest, UnderAWindowManagerTheFirstShowTakesItsPlaceWithTheFrame) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    {
        SCOPED_TRACE("default place");
        dVFCheckWin2& w = open();
        // The place and frame are settled only when the window manager has framed the window, so
        // the wait comes before any geometry is read.
        ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&w));
        EXPECT_EQ(w.parentWidget(), &owner);
        EXPECT_EQ(w.geometry(), QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size()));
        // Ends this window so that the next block has a first show of its own, which reads the
        // stored place.
        dVFCheckWin2::unload();
    }
    {
        SCOPED_TRACE("stored place");
        store(QStringLiteral("Tokusen.Ext.Left"), QStringLiteral("3000"));
        store(QStringLiteral("Tokusen.Ext.Top"), QStringLiteral("1500"));
        dVFCheckWin2& w = open();
        ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&w));
        // 3000 and 1500 twips are 200 and 100 pixels. frameGeometry() includes the title bar and
        // borders, whereas geometry() above covers the inside only.
        EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(200, 100));
        EXPECT_EQ(w.parentWidget(), &owner);
    }
}

TEST_F(CheckWinTest, StoredLeftOutsideTheScreenBecomesZero) {
    // -30 twips is 2 pixels left of the screen. Only the left edge is corrected; the stored width
    // of 6000 is used as it is.
    store(QStringLiteral("Tokusen.Ext.Left"), QStringLiteral("-30"));
    store(QStringLiteral("Tokusen.Ext.Width"), QStringLiteral("6000"));
    dVFCheckWin2& w = open();
    EXPECT_EQ(w.placementTwips().left(), 0);
    EXPECT_EQ(w.placementTwips().width(), 6000);
}

TEST_F(CheckWinTest, ClearAllAsksThenUndoRestores) {
    dVFCheckWin2& w = open();
    auto* clear = w.findChild<QToolButton*>(QStringLiteral("pbClear"));
    auto* undo = w.findChild<QToolButton*>(QStringLiteral("pbBack"));
    {
        // Each answer has a log in a block of its own, so the count covers just the one click.
        MessageLog no(MsgBox::vbNo);
        clear->click();
        ASSERT_EQ(no.requests.size(), 1);
        EXPECT_EQ(no.requests[0].title, "一括クリア");
        EXPECT_EQ(no.requests[0].buttons, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2);
        EXPECT_EQ(small.ShortCheckCode(), "1010");
    }
    {
        MessageLog yes(MsgBox::vbYes);
        clear->click();
        EXPECT_EQ(yes.requests.size(), 1);
    }
    // Clearing in the window reaches the owner's list and its text box as well, and the undo
    // buttons in both places become usable.
    EXPECT_EQ(small.ShortCheckCode(), "0000");
    EXPECT_EQ(w.checkGrid()->ShortCheckCode(), "0000");
    EXPECT_EQ(text->text(), "");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(back->isEnabled());
    undo->click();
    EXPECT_EQ(small.ShortCheckCode(), "1010");
    EXPECT_EQ(text->text(), "A、C");
    // One press takes back the whole clearing, and after it there is nothing left to undo.
    EXPECT_FALSE(undo->isEnabled());
    {
        // Nothing checked: check all without asking.
        small.setCheckCode(QStringLiteral("0000"));
        MessageLog none;
        clear->click();
        EXPECT_TRUE(none.requests.isEmpty());
        EXPECT_EQ(small.ShortCheckCode(), "1111");
    }
}

TEST_F(CheckWinTest, ClearButtonTipFollowsTheChecksWhenItIsShown) {
    dVFCheckWin2& w = open();
    auto* clear = w.findChild<QToolButton*>(QStringLiteral("pbClear"));
    // The button's text is brought up to date when the tip is about to appear, so the lambda sends
    // the tooltip event first and reads the text afterwards. hideText() takes away any tip that
    // this put on the screen.
    const auto tipNow = [clear] {
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), clear->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(clear, &help);
        QToolTip::hideText();
        return clear->toolTip();
    };
    EXPECT_EQ(tipNow(), "ALLクリア");  // A and C are checked
    small.setCheckCode(QStringLiteral("0000"));
    EXPECT_EQ(tipNow(), "ALLチェック");
    {
        MessageLog none;
        clear->click();  // checks all; the pointer stays on the button
    }
    EXPECT_EQ(tipNow(), "ALLクリア");
}

TEST_F(CheckWinTest, ColumnCountChangeIsStored) {
    dVFCheckWin2& w = open();
    // The answer is arranged before the click, because the click is what opens the dialog and the
    // new count is checked right after it.
    whenOpen<dColumnsSet>([](dColumnsSet& d) {
        child<VbTextBox>(d, QStringLiteral("Text1"))->setText(QStringLiteral("1"));
        child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
    });
    w.findChild<QToolButton*>(QStringLiteral("pbCheckColumn"))->click();
    EXPECT_EQ(w.checkGrid()->ColumnCount(), 1);
    // Four items in one column need four rows. The small list keeps its own two columns, as the
    // last check shows.
    EXPECT_EQ(w.checkGrid()->RowCount(), 4);
    EXPECT_EQ(stored(QStringLiteral("Tokusen.Ext")), "1");
    EXPECT_EQ(small.ColumnCount(), 2);
}

// The enlarged list's own count: applied at once, and a settings file that refuses it
// for the next opening is told (error 75); a file that takes it is not.
TEST_F(CheckWinTest, ARefusedColumnCountIsTold) {
    struct Case {
        const char* name;
        bool refused;
        int typed;
        QString stored;  // what the file holds after
    };
    // The order matters: the first case leaves "1" in the file, and the second types 3 and expects
    // to find that "1" still there.
    const Case cases[] = {{"taken", false, 1, QStringLiteral("1")}, {"refused", true, 3, QStringLiteral("1")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dVFCheckWin2& w = open();
        // An optional, so that the file refuses writing in the second case only and the refusal
        // can be ended at a chosen point.
        std::optional<RefusedSettingsFile> refused;
        if (c.refused)
            refused.emplace(ini);
        whenOpen<dColumnsSet>([&c](dColumnsSet& d) {
            child<VbTextBox>(d, QStringLiteral("Text1"))->setText(QString::number(c.typed));
            QTest::mouseClick(child<QPushButton>(d, QStringLiteral("cmdOk")), Qt::LeftButton);
        });
        MessageLog log;
        QTest::mouseClick(w.findChild<QToolButton*>(QStringLiteral("pbCheckColumn")), Qt::LeftButton);
        EXPECT_EQ(w.checkGrid()->ColumnCount(), c.typed);
        // Lifts the refusal before the file is read back and before the window is unloaded.
        refused.reset();
        EXPECT_EQ(stored(QStringLiteral("Tokusen.Ext")), c.stored);
        // Stops here on a wrong count, since the next check reads the first entry of the log.
        ASSERT_EQ(log.requests.size(), c.refused ? 1 : 0);
        if (c.refused)
            EXPECT_TRUE(log.requests[0].prompt.contains(QStringLiteral("ErrNumber：75"))) << log.requests[0].prompt.toStdString();
        EXPECT_TRUE(w.isEnabled());
        dVFCheckWin2::unload();
    }
}

TEST_F(CheckWinTest, SearchBoxDropsBracketsAndSteps) {
    dVFCheckWin2& w = open();
    auto* find = w.findChild<VbTextBox*>(QStringLiteral("txtFindText"));
    find->setText(QStringLiteral("[B]"));
    // The brackets are gone as soon as the text is set, before any search is started.
    EXPECT_EQ(find->text(), "B");
    w.findChild<QToolButton*>(QStringLiteral("pbFindText"))->click();
    EXPECT_EQ(w.checkGrid()->FindIndex(), 3);  // hit 2, moved on by one
}

TEST_F(CheckWinTest, SearchBoxTakesItsTwipsAndTheGridEqualMargins) {
    // 1995 twips make 133 pixels at 15 and 166 at 12, where the division drops the remainder.
    for (int t : {15, 12}) {
        SCOPED_TRACE(t);
        TwipsPerPixel = std::int16_t(t);
        dVFCheckWin2& w = open();
        // Lets pending layout work finish before the sizes are read.
        QApplication::processEvents();
        auto* find = w.findChild<QWidget*>(QStringLiteral("txtFindText"));
        auto* button = w.findChild<QWidget*>(QStringLiteral("pbFindText"));
        auto* list = w.findChild<FlexGrid*>(QStringLiteral("fgCheckGrid"));
        ASSERT_TRUE(find && button && list);
        QWidget* inside = list->parentWidget();
        EXPECT_EQ(find->width(), 1995 / t);
        // right() is the last column inside the grid, so 1 more is taken off to get the gap: a
        // grid at x 8 and 284 wide ends at 291, and in a width of 300 that leaves 8.
        EXPECT_EQ(inside->width() - list->geometry().right() - 1, list->x());
        EXPECT_EQ(inside->width() - button->geometry().right() - 1, 8);
        dVFCheckWin2::unload();
    }
    // The value is global, so it is put back for code that runs later and does not set it.
    TwipsPerPixel = 15;
}
