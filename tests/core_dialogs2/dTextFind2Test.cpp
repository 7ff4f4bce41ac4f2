/*
 * Drives the find and replace dialog through its own buttons against a QTextEdit and checks the
 * selection, the text and the message boxes that follow. Searching runs in rounds: a round
 * remembers its first match, goes on from match to match, wraps at the end of the text, and closes
 * with a message when it is back at that first match. A left click in the box starts a round at
 * the caret, so several tests click before they search. The dialog is a shared instance, so the
 * fixture binds it to a fresh box, opens it, and presses pbCancel at the end.
 */
#include "core/dialogs/dTextFind2.h"

#include "core_dialogs2/DialogTestHelpers.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"

#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <QTextEdit>

using namespace DialogTest;

namespace {

struct TextFind2Test : ::testing::Test {
    QTextEdit box;
    dTextFind2& dlg = dTextFind2::instance();
    VbComboBox* search = child<VbComboBox>(dlg, QStringLiteral("cobSearch"));
    VbTextBox* replacement = child<VbTextBox>(dlg, QStringLiteral("txtReplace"));
    MessageLog log;

    TextFind2Test() {
        box.resize(300, 200);
        box.show();
        dlg.setSourceRichTextBox(&box);
        dlg.showModeless();
    }
    // The destructor body runs before the members are destroyed, so the box and the log still
    // exist while Cancel closes the dialog.
    ~TextFind2Test() override { child<QPushButton>(dlg, QStringLiteral("pbCancel"))->click(); }

    void press(const char* name) { child<QPushButton>(dlg, QString::fromLatin1(name))->click(); }
    QString selected() const { return box.textCursor().selectedText(); }
    int selStart() const { return box.textCursor().selectionStart(); }
    // Counts just the end-of-round prompts, so other boxes, such as the question before Replace
    // All, do not change the result. Each comparison adds 0 or 1.
    int finishedCount() const {
        int n = 0;
        for (const auto& r : log.requests)
            n += r.prompt == QStringLiteral("検索が終了しました");
        return n;
    }
};

} // namespace

TEST_F(TextFind2Test, OnlyMatchIsFoundThenTheRoundEnds) {
    box.setPlainText(QStringLiteral("赤い猫と青い犬"));
    search->setText(QStringLiteral("猫"));
    press("pbSearch");
    EXPECT_EQ(selected(), QStringLiteral("猫"));
    // 赤 and い take positions 0 and 1, so 猫 starts at 2.
    EXPECT_EQ(selStart(), 2);
    EXPECT_EQ(finishedCount(), 0);
    press("pbSearch");
    EXPECT_EQ(finishedCount(), 1);
    // The mask keeps the icon bits of the value, so the check does not depend on which buttons the
    // box offers.
    EXPECT_EQ(log.requests.last().buttons & 0xF0, int(MsgBox::vbInformation));
    EXPECT_EQ(dlg.firstMatch(), -1); // a new round
    press("pbSearch");
    EXPECT_EQ(selStart(), 2);
    // Still 1: finding the same match again in the new round raised no second message.
    EXPECT_EQ(finishedCount(), 1);
}

// The matches start at 0, 3 and 6. A round begun at 4 meets 6 first, wraps to 0 and goes on to 3;
// the next match would be 6 again, so the fourth press ends the round.
TEST_F(TextFind2Test, RoundWrapsToTheTopAndStopsAtItsFirstMatch) {
    box.setPlainText(QStringLiteral("ab ab ab"));
    QTextCursor c = box.textCursor();
    c.setPosition(4); // inside the second "ab"
    box.setTextCursor(c);
    // The click is aimed at the rectangle of the caret just placed, so the round begins where the
    // cursor was put.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.cursorRect(c).center());
    search->setText(QStringLiteral("ab"));
    QList<int> starts;
    for (int i = 0; i < 3; ++i) {
        press("pbSearch");
        starts << selStart();
    }
    EXPECT_EQ(starts, (QList<int>{6, 0, 3}));
    EXPECT_EQ(finishedCount(), 0);
    press("pbSearch");
    EXPECT_EQ(finishedCount(), 1);
}

// Only a Click into the box starts a new round: a left press and release in it. A right
// click (the box's menu), a middle click or a left press released outside keep the round.
TEST_F(TextFind2Test, OnlyAClickIntoTheBoxStartsANewRound) {
    box.setPlainText(QStringLiteral("猫と猫"));
    search->setText(QStringLiteral("猫"));
    QWidget* viewport = box.viewport();
    const QPoint in(5, 5);
    // Each row holds a name for the failure output, the gesture itself, and whether firstMatch()
    // must fall back to -1 after it. The lambdas refer to the locals above and are called only
    // inside this test.
    const struct {
        const char* gesture;
        std::function<void()> perform;
        bool newRound;
    } cases[] = {
        {"a left click", [&] { QTest::mouseClick(viewport, Qt::LeftButton, {}, in); }, true},
        {"a right click", [&] { QTest::mouseClick(viewport, Qt::RightButton, {}, in); }, false},
        {"a middle click", [&] { QTest::mouseClick(viewport, Qt::MiddleButton, {}, in); }, false},
        {"a left press released outside",
         [&] {
             QTest::mousePress(viewport, Qt::LeftButton, {}, in);
             // The release lies 40 pixels beyond the right edge, so press and release do not make
             // up a click in the box.
             QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(viewport->width() + 40, 5));
         },
         false},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(viewport, Qt::LeftButton, {}, in);  // a round of its own
        box.moveCursor(QTextCursor::Start);
        press("pbSearch");
        // Without a running round firstMatch() would be -1 before the gesture too, and the check
        // below could not tell a new round from none. So the test stops here in that case.
        ASSERT_NE(dlg.firstMatch(), -1) << c.gesture;
        c.perform();
        QApplication::processEvents();
        EXPECT_EQ(dlg.firstMatch() == -1, c.newRound) << c.gesture;
    }
}

// The words start at 0, 4 and 8. With chkFind(1) alone the case must match: "Cat" is passed over
// and "catalog" counts. With chkFind(0) added, only a whole word counts, which leaves the match at
// 4.
TEST_F(TextFind2Test, WholeWordAndMatchCaseOptions) {
    box.setPlainText(QStringLiteral("Cat cat catalog"));
    search->setText(QStringLiteral("cat"));
    child<VbCheckBox>(dlg, QStringLiteral("chkFind(1)"))->setValue(1);
    press("pbSearch");
    EXPECT_EQ(selStart(), 4);
    press("pbSearch");
    EXPECT_EQ(selStart(), 8);
    child<VbCheckBox>(dlg, QStringLiteral("chkFind(0)"))->setValue(1);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(1, 1)); // new round from the click
    box.moveCursor(QTextCursor::Start);
    // The caret now stands at the top, so this second click starts the round in front of all three
    // words.
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.cursorRect().center());
    press("pbSearch");
    EXPECT_EQ(selStart(), 4);
    press("pbSearch");
    EXPECT_EQ(finishedCount(), 1); // "catalog" is no whole word
}

// The letter "a" stands at 1 and 4. The first press has no match of its own to replace, so it only
// selects the one at 1. From then on each press replaces the selected match and looks for the
// next.
TEST_F(TextFind2Test, ReplaceBeforeAnySearchOnlyFinds) {
    box.setPlainText(QStringLiteral("xa xa"));
    search->setText(QStringLiteral("a"));
    replacement->setText(QStringLiteral("b"));
    press("pbReplace");
    EXPECT_EQ(box.toPlainText(), QStringLiteral("xa xa"));
    EXPECT_EQ(selStart(), 1);
    press("pbReplace");
    EXPECT_EQ(box.toPlainText(), QStringLiteral("xb xa"));
    // "b" is as long as "a", so the second match has not moved from 4.
    EXPECT_EQ(selStart(), 4);
    replacement->setText(QString()); // an empty replacement deletes
    press("pbReplace");
    EXPECT_EQ(box.toPlainText(), QStringLiteral("xb x"));
}

TEST_F(TextFind2Test, ReplaceAllDoesNotSearchInsertedText) {
    struct Case {
        QString text, find, replace, result;
    };
    // The replacements in the first and last case contain the search text. "aaa" must grow to
    // exactly six letters, two for each original one; a search that also looked at inserted text
    // would find new matches again and again. The empty replacement deletes its matches.
    const Case cases[] = {
        {QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa"), QStringLiteral("aaaaaa")},
        {QStringLiteral("1a2a3"), QStringLiteral("a"), QString(), QStringLiteral("123")},
        {QStringLiteral("東京と東京"), QStringLiteral("東京"), QStringLiteral("大阪"), QStringLiteral("大阪と大阪")},
        {QStringLiteral("abab"), QStringLiteral("ab"), QStringLiteral("xab"), QStringLiteral("xabxab")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        box.setPlainText(c.text);
        box.moveCursor(QTextCursor::Start);
        // The same dialog serves all the cases, so a click at the top gives each new text a round
        // of its own.
        QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.cursorRect().center());
        search->setText(c.find);
        replacement->setText(c.replace);
        // With the log emptied, the size of 2 below means the question and the end message of this
        // case alone.
        log.requests.clear();
        press("pbReplaceAll");
        EXPECT_EQ(box.toPlainText(), c.result);
        ASSERT_EQ(log.requests.size(), 2);
        EXPECT_EQ(log.requests[0].prompt, QStringLiteral("一致する文字を全て置換します。よろしいですか？"));
        // The second button is the default, so a plain Enter on the question picks Cancel and
        // leaves the text alone.
        EXPECT_EQ(log.requests[0].buttons,
                  int(MsgBox::vbOKCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton2));
        EXPECT_EQ(finishedCount(), 1);
    }
}

TEST_F(TextFind2Test, ReplaceAllCancelledAndEmptyTextRefused) {
    box.setPlainText(QStringLiteral("aaa"));
    search->setText(QStringLiteral("a"));
    replacement->setText(QStringLiteral("b"));
    // Answers each box with Cancel but still records it, so the log can be checked afterwards.
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        log.requests.append(r);
        return int(MsgBox::vbCancel);
    });
    press("pbReplaceAll");
    EXPECT_EQ(box.toPlainText(), QStringLiteral("aaa"));

    log.requests.clear();
    search->setText(QString());
    for (const char* button : {"pbSearch", "pbReplace", "pbReplaceAll"}) {
        press(button);
        ASSERT_FALSE(log.requests.isEmpty());
        EXPECT_EQ(log.requests.last().prompt, QStringLiteral("検索する文字列を指定してください"));
        EXPECT_EQ(log.requests.last().title, QStringLiteral("テキスト検索"));
        EXPECT_EQ(log.requests.last().buttons & 0xF0, int(MsgBox::vbExclamation));
    }
    // Three presses gave three boxes, so Replace All refuses an empty search text without asking
    // its question as well.
    EXPECT_EQ(log.requests.size(), 3);
}

// After "one" and "two" the list reads two, one. The second "one" is already listed and does not
// move up. "One" differs in case, so it becomes a third entry at the top. The count of 3 also
// needs the list to be empty when the test starts.
TEST_F(TextFind2Test, HistoryHoldsEachTextOnceNewestOnTop) {
    box.setPlainText(QStringLiteral("one two"));
    for (const char* t : {"one", "two", "one", "One"}) {
        search->setText(QString::fromLatin1(t));
        press("pbSearch");
    }
    ASSERT_EQ(search->listCount(), 3);
    EXPECT_EQ(search->list(0), QStringLiteral("One"));
    EXPECT_EQ(search->list(1), QStringLiteral("two"));
    EXPECT_EQ(search->list(2), QStringLiteral("one"));
    EXPECT_EQ(search->text(), QStringLiteral("One"));
}

TEST_F(TextFind2Test, ChangeFindModeTakesTheSelectionAndTab) {
    box.setPlainText(QStringLiteral("hello world"));
    QTextCursor c = box.textCursor();
    c.setPosition(6);
    c.setPosition(11, QTextCursor::KeepAnchor);
    box.setTextCursor(c);
    dlg.ChangeFindMode(true);
    EXPECT_EQ(search->text(), QStringLiteral("world"));
    EXPECT_EQ(child<QTabBar>(dlg, QStringLiteral("SSActiveTabs1"))->currentIndex(), 1);
    EXPECT_TRUE(child<QPushButton>(dlg, QStringLiteral("pbReplaceAll"))->isVisible());
    // Moving without KeepAnchor drops the selection, so the next call has nothing to take over and
    // must leave the search text as it is.
    box.moveCursor(QTextCursor::End);
    dlg.ChangeFindMode(false);
    EXPECT_EQ(search->text(), QStringLiteral("world"));
    EXPECT_EQ(child<QTabBar>(dlg, QStringLiteral("SSActiveTabs1"))->currentIndex(), 0);
    EXPECT_FALSE(child<QPushButton>(dlg, QStringLiteral("pbReplaceAll"))->isVisible());
}

// The position must survive closing in each window state. A maximized window comes back maximized,
// while a minimized one comes back in normal size at its old place.
TEST(TextFind2Placement, StateAndPositionAreKeptBetweenOpenings) {
    dTextFind2& dlg = dTextFind2::instance();
    dlg.showModeless();
    dlg.move(120, 80);
    dlg.close();
    EXPECT_FALSE(dlg.isLoadedWindow());

    dlg.showModeless();
    EXPECT_EQ(dlg.pos(), QPoint(120, 80));
    dlg.showMaximized();
    dlg.close();
    dlg.showModeless();
    EXPECT_TRUE(dlg.windowState() & Qt::WindowMaximized);
    // showMinimized() keeps a maximized flag that is already set, so the window goes back to
    // normal first; the check after reopening rules out both flags.
    dlg.showNormal();
    dlg.showMinimized();
    dlg.close();
    dlg.showModeless();
    EXPECT_FALSE(dlg.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized));
    EXPECT_EQ(dlg.pos(), QPoint(120, 80));
    dlg.close();
}

TEST_F(TextFind2Test, ReplaceAllFromTheMiddleCoversTheWholeText) {
    // The round starts at the click, wraps, and its first match moves with the
    // longer replacements made before it.
    box.setPlainText(QStringLiteral("a a a"));
    QTextCursor c = box.textCursor();
    c.setPosition(3);
    box.setTextCursor(c);
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, box.cursorRect(c).center());
    // Makes sure that the click landed on position 3, since the round below depends on it.
    ASSERT_EQ(dlg.startPosition(), 3);
    search->setText(QStringLiteral("a"));
    replacement->setText(QStringLiteral("xyz"));
    press("pbReplaceAll");
    // The matches start at 0, 2 and 4, and the round meets 4 first. Replacing the one at 0 shifts
    // that first match to 6, and replacing the next shifts it to 8, where the round has to stop.
    EXPECT_EQ(box.toPlainText(), QStringLiteral("xyz xyz xyz"));
    EXPECT_EQ(finishedCount(), 1);
}
