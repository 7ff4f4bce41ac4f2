// The specials list's buttons: check or clear all with its undo, the back button, the
// column count kept per kind, and the enlarged window kept in step.

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "CommandsFixture.h"
#include "core/config/SettingsFile.h"
#include "core/dialogs/dVFCheckWin2.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/controls/VbCheckBox.h"
#include "support/ColumnCountFocus.h"
#include "support/TopLevelWindows.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// Drives the buttons beside the specials and features lists and checks the lists, the settings
// file and the focus afterwards. Button 0 asks for the column count, 1 opens the enlarged window,
// 2 checks or clears everything and 3 goes back. Check states are compared as short codes with one
// digit per entry, such as 101. The enlarged window is a single shared instance tied to one source
// list at a time, so tests unload it before they show another list.
struct BulkCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    const char16_t* before;    // short code of the three specials
    const char16_t* undoCode;  // undo code left from earlier ("" none)
    // Queued even when no question is expected. A No beside an unasked check-all shows that
    // nothing consulted it.
    int answer;
    bool asked;
    const char16_t* after;
    bool backEnabled;
    const char16_t* afterBack;  // short code after the back button ("" when back stays off)
};

class BulkCheck : public CommandsTest, public ::testing::WithParamInterface<BulkCase> {};

TEST_P(BulkCheck, ClearsOrChecksAllAndGoesBack) {
    const BulkCase& c = GetParam();
    fEstMastEx* w = openOn(501);
    cVFCheckGrid* list = w->ofgTokusen;
    // The codes in the table are written for exactly three specials.
    ASSERT_EQ(list->ShortCheckCode().size(), 3);
    list->setCheckCode(QString::fromUtf16(c.before));
    // Set after the checks, so this is the undo code that the click finds.
    list->setUndoCheckCode(QString::fromUtf16(c.undoCode));
    auto* back = w->ctl<QPushButton>(u"pbTokusen(3)"_qs);
    clearBoxes();
    answers = {c.answer};
    w->ctl<QPushButton>(u"pbTokusen(2)"_qs)->click();
    EXPECT_EQ(boxes, c.asked ? QStringList{u"特選チェックをクリアします。\r\n操作を中止する場合は「いいえ」をクリックしてください。"_qs}
                             : QStringList());
    if (c.asked)
        EXPECT_EQ(titles, QStringList{u"特選一括クリア"_qs});
    EXPECT_EQ(list->ShortCheckCode(), QString::fromUtf16(c.after));
    EXPECT_EQ(back->isEnabled(), c.backEnabled);
    // With the back button off there is nothing to undo, and click() on a disabled button does
    // nothing.
    if (!c.backEnabled)
        return;
    back->click();
    EXPECT_EQ(list->ShortCheckCode(), QString::fromUtf16(c.afterBack));
    // Going back is a single step: once used, the button is off again.
    EXPECT_FALSE(back->isEnabled());
}

// The button clears when anything is checked and checks all otherwise. From 101 the old code
// becomes the undo, so back gives 101. From 111 an earlier undo of 010 is kept and back gives 010;
// with no earlier undo it gives 000. From 000 it goes to 111 without a question. Answering No
// leaves both the checks and the back button alone.
INSTANTIATE_TEST_SUITE_P(
    Specials, BulkCheck,
    ::testing::Values(BulkCase{"SomeCheckedClearsAndBackRestores", u"101", u"", MsgBox::vbYes, true, u"000", true, u"101"},
                      BulkCase{"AllCheckedKeepsTheEarlierUndo", u"111", u"010", MsgBox::vbYes, true, u"000", true, u"010"},
                      BulkCase{"AllCheckedAfterAListMoveGoesBackToNone", u"111", u"", MsgBox::vbYes, true, u"000", true,
                               u"000"},
                      BulkCase{"NoneCheckedChecksAllWithoutAsking", u"000", u"", MsgBox::vbNo, false, u"111", true,
                               u"000"},
                      BulkCase{"NoLeavesTheChecks", u"101", u"", MsgBox::vbNo, true, u"101", false, u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CommandsTest, CheckingByHandTurnsBackOffAndTheEnlargedWindowFollowsItsOwnList) {
    fEstMastEx* w = openOn(501);
    auto* back = w->ctl<QPushButton>(u"pbTokusen(3)"_qs);
    EXPECT_FALSE(back->isEnabled());
    answers = {MsgBox::vbYes};
    w->ctl<QPushButton>(u"pbTokusen(2)"_qs)->click();
    ASSERT_TRUE(back->isEnabled());
    QString name = u"特選1"_qs;
    bool state = true;
    // Emitting the list's signal directly stands in for a tick by hand.
    emit w->ofgTokusen->ItemChecked(name, state);
    EXPECT_FALSE(back->isEnabled());

    // the enlarged window on the features list: a specials check moves neither
    w->ctl<QPushButton>(u"pbTokusen(2)"_qs)->click();
    // The shared window now belongs to the features list. The specials' back button must therefore
    // stay on when the specials' signal comes next.
    w->CheckWinShow(w->ofgTokusyoku, u"特色"_qs, u"Tokusyoku0"_qs, w->ctl<QWidget>(u"frTokusyoku"_qs), nullptr, nullptr);
    ASSERT_EQ(dVFCheckWin2::instance().SourceCheckGrid(), w->ofgTokusyoku);
    emit w->ofgTokusen->ItemChecked(name, state);
    EXPECT_TRUE(back->isEnabled());
    dVFCheckWin2::unload();

    // on the specials it shows the specials' title and follows the back button
    w->ctl<QPushButton>(u"pbTokusen(1)"_qs)->click();
    EXPECT_EQ(dVFCheckWin2::instance().SourceCheckGrid(), w->ofgTokusen);
    // The enlarged window does not block the register: both the button and the window stay usable
    // beside it.
    EXPECT_TRUE(w->ctl<QWidget>(u"pbTokusen(1)"_qs)->isEnabled());
    EXPECT_TRUE(w->isEnabled());
    emit w->ofgTokusen->ItemChecked(name, state);
    EXPECT_FALSE(back->isEnabled());
    // The instance is shared beyond this test's window, so it is unloaded before the test ends.
    dVFCheckWin2::unload();
}

// The enlarged window closed, by its close box or by a command, is unloaded: a tick by
// hand on either list then turns that list's back button off.
TEST_F(CommandsTest, AHandTickAfterTheEnlargedWindowClosedTurnsBackOff) {
    // Three features for every kind, so the features list has as many entries as the specials and
    // the same codes fit both.
    for (int kind = 0; kind <= 9; ++kind)
        for (int i = 1; i <= 3; ++i)
            exec(u"INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (?, ?, ?, ?)",
                 {kind, i, QStringLiteral("特色%1").arg(i), i});
    fEstMastEx* w = openOn(501);
    w->show();
    QApplication::processEvents();
    // Replaces the kind dialog with an immediate -1, so the kind button cannot stop the test in a
    // dialog.
    fEstMastEx::setKindDialog([](QWidget*, int) { return -1; });
    const auto closeBox = [] { TestWindows::pressCloseBox(&dVFCheckWin2::instance()); };
    const auto kindButton = [w] { w->ctl<QPushButton>(u"pbKindChg"_qs)->click(); };
    struct Case {
        const char* what;
        const char16_t* ticked;    // the list ticked by hand and its buttons
        // A pointer to member, so the table can name a list without holding a window. It is
        // resolved against w inside the loop.
        cVFCheckGrid* fEstMastEx::*list;
        const char16_t* enlarged;  // the buttons of the list shown enlarged
        std::function<void()> close;
    };
    const Case cases[] = {
        {"特選 after 特色's close box", u"pbTokusen", &fEstMastEx::ofgTokusen, u"pbTokusyoku", closeBox},
        {"特色 after 特選's close box", u"pbTokusyoku", &fEstMastEx::ofgTokusyoku, u"pbTokusen", closeBox},
        {"特選 after the kind button", u"pbTokusen", &fEstMastEx::ofgTokusen, u"pbTokusyoku", kindButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cVFCheckGrid* list = w->*c.list;
        // Starting from nothing checked, the bulk button gives 111, which the code expected after
        // the key press depends on.
        list->setCheckCode(QStringLiteral("000"));
        auto* back = w->ctl<QPushButton>(QString::fromUtf16(c.ticked) + u"(3)"_qs);
        answers = {MsgBox::vbYes};
        w->ctl<QPushButton>(QString::fromUtf16(c.ticked) + u"(2)"_qs)->click();  // check all: back on
        ASSERT_TRUE(back->isEnabled());
        w->ctl<QPushButton>(QString::fromUtf16(c.enlarged) + u"(1)"_qs)->click();
        ASSERT_TRUE(dVFCheckWin2::loaded());
        c.close();
        // A window deleted with deleteLater goes only when its event is handled. Sending these
        // events here finishes the unloading before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(dVFCheckWin2::loaded());
        EXPECT_FALSE(mShellKt::IsFormLoaded(u"dVFCheckWin2"_qs));
        // Space acts on the selected entry. The first one loses its tick, so 111 becomes 011.
        list->SelectAt(0, 0);
        QTest::keyClick(list->SourceVSFlexGridL(), Qt::Key_Space);  // a tick by hand
        EXPECT_EQ(list->ShortCheckCode(), QStringLiteral("011"));
        EXPECT_FALSE(back->isEnabled());
    }
    // The replacement is static and would otherwise answer in later tests too.
    fEstMastEx::setKindDialog({});
}

TEST_F(CommandsTest, TheColumnCountIsStoredPerKind) {
    fEstMastEx* w = openOn(501);
    auto answer = [](bool noWrap, const char* button) {
        // The click below does not return until the dialog closes, so the reply is scheduled
        // beforehand and runs inside the dialog's own event loop. The captures are copies because
        // answer() has returned by then.
        QTimer::singleShot(0, [noWrap, button] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            auto* none = d->findChild<VbCheckBox*>(u"Check1"_qs);
            // A click toggles the box, so it is made only when the box is not yet in the wanted
            // state.
            if ((none->value() == 1) != noWrap)
                none->click();
            if (!noWrap)
                d->findChild<VbTextBox*>(u"Text1"_qs)->setText(u"2"_qs);
            d->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
    };
    const SettingsFile dat(w->SysDatPath);
    answer(false, "cmdOk");
    w->pbTokusen_Click(0);
    EXPECT_EQ(w->ofgTokusen->ColumnCount(), 2);
    EXPECT_EQ(dat.readText(u"CheckCols-1"_qs, u"Tokusen0"_qs, u"none"_qs), u"2"_qs);
    // Cancel must drop the ticked box: the list keeps its 2 columns.
    answer(true, "cmdCancel");
    w->pbTokusen_Click(0);
    EXPECT_EQ(w->ofgTokusen->ColumnCount(), 2);
    answer(true, "cmdOk");
    w->pbTokusen_Click(0);
    // No wrapping is held as column count 0, in the list as well as in the settings.
    EXPECT_EQ(w->ofgTokusen->ColumnCount(), 0);
    // Empties the settings cache, so that the values below come from the file and not from memory.
    IniFile::clearCache();
    EXPECT_EQ(dat.readText(u"CheckCols-1"_qs, u"Tokusen0"_qs, u"none"_qs), u"0"_qs);
    // The other key still gives the default text, so only the key of the shown kind was written.
    EXPECT_EQ(dat.readText(u"CheckCols-1"_qs, u"Tokusen1"_qs, u"none"_qs), u"none"_qs);
    EXPECT_TRUE(w->isEnabled());
}

// After the column-count dialog, answered either way, the check list has the keyboard
// focus, its window active.
TEST_F(CommandsTest, TheCheckListHasTheFocusAfterTheColumnCount) {
    fEstMastEx* w = openOn(501);
    w->show();
    w->activateWindow();
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // focus checks need this first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    expectTheListFocusedAfterTheColumnCount(w, w->findChild<QPushButton*>(u"pbTokusen(0)"_qs),
                                            w->ofgTokusen->SourceVSFlexGridL());
    expectTheListFocusedAfterTheColumnCount(w, w->findChild<QPushButton*>(u"pbTokusyoku(0)"_qs),
                                            w->ofgTokusyoku->SourceVSFlexGridL());
}

// The enlarged window opened by its button: the register is enabled again beside it, and
// once the enlarged window is closed the register is active with a control of it focused.
TEST_F(CommandsTest, TheRegisterHasAFocusedControlAgainAfterTheEnlargedList) {
    fEstMastEx* w = openOn(501);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (const char16_t* name : {u"pbTokusen(1)", u"pbTokusyoku(1)"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        auto* button = w->findChild<QPushButton*>(QString::fromUtf16(name));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(dVFCheckWin2::loaded());
        dVFCheckWin2& enlarged = dVFCheckWin2::instance();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&enlarged));
        EXPECT_TRUE(w->isEnabled());
        EXPECT_TRUE(button->isEnabled());
        // For an inactive window this is the child that gets the focus when the window becomes
        // active again. A QPointer notices if that child is deleted meanwhile.
        const QPointer<QWidget> kept = w->focusWidget();  // the register's focus, its window inactive
        ASSERT_FALSE(kept.isNull());
        EXPECT_TRUE(w->isAncestorOf(kept));
        TestWindows::pressCloseBox(&enlarged);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(dVFCheckWin2::loaded());
        // Closing one window need not activate another by itself, so the register is activated
        // explicitly before its focus is compared.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        EXPECT_EQ(QApplication::focusWidget(), kept.data());
    }
}

TEST_F(CommandsTest, TheBulkButtonsTipFollowsTheChecks) {
    fEstMastEx* w = openOn(501);
    auto* all = w->ctl<QPushButton>(u"pbTokusen(2)"_qs);
    w->ofgTokusen->setCheckCode(u"000"_qs);
    // The tip is renewed when the mouse enters a button, so the event is sent by hand and no real
    // pointer is needed.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(all, &enter);
    EXPECT_EQ(all->toolTip(), u"ALLチェック"_qs);
    w->ofgTokusen->setCheckCode(u"010"_qs);
    // Entering the neighbouring button also renews the bulk button's tip. One checked entry is
    // enough to make it a clear, matching what a click would do.
    QApplication::sendEvent(w->ctl<QWidget>(u"pbTokusen(0)"_qs), &enter);
    EXPECT_EQ(all->toolTip(), u"ALLクリア"_qs);
}

} // namespace
