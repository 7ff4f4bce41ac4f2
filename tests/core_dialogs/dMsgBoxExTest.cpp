/*
 * Drives the extended and the standard message box through their real windows and checks captions,
 * layout, answers, focus and the hand-over of record numbers. A box blocks its caller until it is
 * answered, so each test queues its key presses, clicks and measurements with whenOpen() first and
 * then shows the box. Other tests install a MsgBox handler, which answers in place of a window.
 * Links and handler are shared by the process and are reset around each test.
 */
#include "core/dialogs/cMsgBocEx.h"
#include "core/dialogs/dMsgBoxEx.h"
#include "core/dialogs/dProgressBox.h"
#include "platform/dialogs/MessageService.h"
#include "support/WindowManagerRun.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Runs `act` once the modal box is open (inside its event loop).
void whenOpen(std::function<void(MessageDialog&)> act) {
    // The zero timer waits until the box's event loop runs, so whenOpen() must come before the
    // call that shows the box. act is copied because whenOpen() has returned by then; the locals
    // it refers to live on, as the test is still inside the blocking call.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        act(*box);
    });
}

// Buttons are found by object name, such as "cmdButton(2)"; an index without a button gives null.
QPushButton* button(MessageDialog& box, int i) {
    return box.findChild<QPushButton*>(QStringLiteral("cmdButton(%1)").arg(i));
}

void press(MessageDialog& box, int i) {
    QPushButton* b = button(box, i);
    // A missing button is reported as a failure, but the box then stays unanswered, and the call
    // that shows it keeps waiting.
    ASSERT_NE(b, nullptr);
    b->click();
}

// Empty links keep record numbers from reaching a target set by an earlier test. The handler is
// removed afterwards, because with one in place the next test would get no window to work on.
struct BoxTest : ::testing::Test {
    void SetUp() override { dMsgBoxEx::setLinks({}); }
    void TearDown() override {
        dMsgBoxEx::setLinks({});
        MsgBox::setHandler({});
    }
};

} // namespace

// Negative kinds are the built-in button sets, and their answers are the standard ones with the
// sign turned. Pressing いいえ in kind -4 gives -7, as vbNo is 7; 無視 in kind -3 gives -5.
TEST_F(BoxTest, BuiltInKindsShowTheirCaptionsAndReturnNegatedAnswers) {
    struct Case {
        int kind;
        QStringList captions;
        int press;
        int answer;
    };
    const Case cases[] = {
        {-1, {"OK"}, 0, -1},
        {-2, {"OK", "Cancel"}, 1, -2},
        {-3, {"中止", "再試行", "無視"}, 2, -5},
        {-4, {"はい", "いいえ", "ｷｬﾝｾﾙ"}, 1, -7},
        {-5, {"はい", "いいえ"}, 0, -6},
        {-6, {"再試行", "ｷｬﾝｾﾙ"}, 0, -4},
    };
    for (const Case& c : cases) {
        QStringList shown;
        int firstRowTop = -1;
        bool sameRow = true;
        whenOpen([&](MessageDialog& box) {
            for (int i = 0; i < box.buttonCount(); ++i) {
                shown << button(box, i)->text();
                if (firstRowTop < 0)
                    firstRowTop = button(box, i)->y();
                // Comparing each button's top with the first one's shows that up to three buttons
                // share one row.
                sameRow = sameRow && button(box, i)->y() == firstRowTop;
            }
            press(box, c.press);
        });
        EXPECT_EQ(dMsgBoxEx::instance().ShowBox("質問", c.kind, 3), c.answer) << c.kind;
        EXPECT_EQ(shown, c.captions) << c.kind;
        EXPECT_TRUE(sameRow) << c.kind;
    }
}

TEST_F(BoxTest, SeveralButtonsCannotBeClosedFromTheTitleBarOrEsc) {
    bool closeHint = true;
    bool stillOpen = false;
    whenOpen([&](MessageDialog& box) {
        closeHint = box.windowFlags().testFlag(Qt::WindowCloseButtonHint);
        // Both ways of closing are tried before a button is pressed, and visibility is read in
        // between. Otherwise the final -2 could not tell a refused close from an accepted one,
        // since the third button is Cancel as well.
        box.close();
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &esc);
        stillOpen = box.isVisible();
        press(box, 2);
    });
    EXPECT_EQ(dMsgBoxEx::instance().ShowBox("質問", -4), -2);
    EXPECT_FALSE(closeHint);
    EXPECT_TRUE(stillOpen);
}

TEST_F(BoxTest, OneButtonBoxClosedFromTheTitleBarReturnsItsAnswer) {
    // With a single button there is nothing to choose, so closing counts as pressing it: -1, the
    // negated vbOK.
    whenOpen([](MessageDialog& box) { box.close(); });
    EXPECT_EQ(dMsgBoxEx::instance().ShowBox("お知らせ", -1, 5), -1);
}

TEST_F(BoxTest, CustomSetKeepsEmptySlotsAndReturnsThePressedIndex) {
    // Set 4: two buttons in the first row, a gap in the third column, the
    // record button moved to the middle of the last row.
    bool gapHidden = false;
    int recordCol = -1, firstCol = -1;
    QString defaultCaption;
    whenOpen([&](MessageDialog& box) {
        // The empty slot counts as a button though it is hidden, so the indices after it do not
        // shift: the record button is 6, not 5.
        EXPECT_EQ(box.buttonCount(), 7);
        gapHidden = !button(box, 2)->isVisible() && button(box, 0)->isVisible() && button(box, 1)->isVisible();
        firstCol = button(box, 0)->x();
        recordCol = button(box, 6)->x();
        EXPECT_EQ(button(box, 6)->text(), QStringLiteral("物件情報表示"));
        // Equal x positions put the record button under button 1, in the middle column.
        EXPECT_EQ(button(box, 1)->x(), recordCol);
        for (int i = 0; i < box.buttonCount(); ++i)
            if (button(box, i)->isDefault())
                defaultCaption = button(box, i)->text();
        press(box, 4);
    });
    cMsgBocEx ask;
    // Button 3 is the default and button 4 is pressed, so a box that returned its default would be
    // noticed. Sets with a positive number return the index itself, without turning the sign.
    EXPECT_EQ(ask.ShowWith("重複しています", 4, 3, "取込", 3, "5,9", 1), 4);
    EXPECT_TRUE(gapHidden);
    EXPECT_GT(recordCol, firstCol);
    EXPECT_EQ(defaultCaption, QStringLiteral("全て読み飛ばし"));
}

TEST_F(BoxTest, EveryButtonTakesTheWidestCaptionPlusMargin) {
    // Forty wide characters need more room than the least button width, so the caption decides the
    // width for both buttons.
    const QString wide = QString(40, QChar(u'漢'));
    int w0 = 0, w1 = 0, text = 0;
    whenOpen([&](MessageDialog& box) {
        w0 = button(box, 0)->width();
        w1 = button(box, 1)->width();
        text = button(box, 1)->fontMetrics().horizontalAdvance(wide);
        press(box, 0);
    });
    EXPECT_EQ(dMsgBoxEx::instance().ShowBox("p", 1, 1, {}, 0, {"短い", wide}), 0);
    EXPECT_EQ(w0, w1);
    // The margin is 240 twips in total, added once to the text width and not on each side.
    EXPECT_EQ(w0, text + MessageDialog::px(240));
}

TEST_F(BoxTest, RecordButtonChoiceIsHandedToTheReinsImport) {
    long long handed = -1;
    QStringList compareArgs;
    // The links stand in for the record window and the import. compare returns the number the user
    // picked there, and reinsBukkenNo receives the number the box finally hands over.
    dMsgBoxEx::Links links;
    links.compare = [&](int mode, const QString& list, int kind) {
        compareArgs << QString::number(mode) << list << QString::number(kind);
        return QStringLiteral("123");
    };
    links.reinsBukkenNo = [&](long long no) { handed = no; };
    dMsgBoxEx::setLinks(links);

    QString promptAfter;
    bool openAfterRecord = false;
    whenOpen([&](MessageDialog& box) {
        // The record button only changes the prompt and remembers the number; a handling button
        // has to follow to end the box.
        press(box, 7); // 物件情報表示: the box stays open
        openAfterRecord = box.isVisible();
        promptAfter = box.findChild<QLabel*>("lbPrompt")->text();
        press(box, 1); // 上書
    });
    cMsgBocEx ask;
    EXPECT_EQ(ask.ShowWith("重複", 5, 3, {}, 0, "77,88", 1, true), 1);
    EXPECT_TRUE(openAfterRecord);
    EXPECT_EQ(promptAfter, QStringLiteral("物件番号（123）との処理を選択してください。"));
    EXPECT_EQ(compareArgs, (QStringList{"0", "77,88", "1"}));
    // The picked 123 goes to the import, not 77, the first number of the list.
    EXPECT_EQ(handed, 123);
}

TEST_F(BoxTest, HandlingButtonWithoutRecordChoiceHandsOverByImport) {
    // Placement and REINS take the first number of the list; CSV takes 0.
    struct Case {
        int callMode, set;
        bool similar;
        const char* target;
        long long expected;
    };
    // Call mode 1 with set 5 goes to placement, mode 0 with similar set goes to REINS, and set 6
    // with neither goes to CSV. From "40,41" the first two get 40.
    const Case cases[] = {{1, 5, false, "placement", 40}, {0, 5, true, "reins", 40}, {0, 6, false, "csv", 0}};
    for (const Case& c : cases) {
        QString who;
        // Starting at -1 tells a CSV hand-over of 0 from no hand-over at all.
        long long got = -1;
        dMsgBoxEx::Links links;
        links.placementBukkenNo = [&](long long n) { who = "placement"; got = n; };
        links.reinsBukkenNo = [&](long long n) { who = "reins"; got = n; };
        links.csvBukkenNo = [&](long long n) { who = "csv"; got = n; };
        dMsgBoxEx::setLinks(links);
        whenOpen([](MessageDialog& box) { press(box, 0); });
        cMsgBocEx ask;
        // The mode has to be set anew before each box, because showing a box uses it up.
        ask.CallMode(c.callMode);
        EXPECT_EQ(ask.ShowWith("重複", c.set, 3, {}, 0, "40,41", 1, c.similar), 0);
        EXPECT_EQ(who, QString::fromLatin1(c.target));
        EXPECT_EQ(got, c.expected) << c.target;
    }
}

TEST_F(BoxTest, CallModeLastsOneBoxOnly) {
    bool placement = false;
    dMsgBoxEx::Links links;
    links.placementBukkenNo = [&](long long) { placement = true; };
    dMsgBoxEx::setLinks(links);
    // The handler answers with index 0 without a window; the number is still handed over through
    // the links, which lets this test run without whenOpen().
    MsgBox::setHandler([](const MsgBox::Request&) { return 0; });
    dMsgBoxEx::instance().CallMode(1);
    dMsgBoxEx::instance().ShowBox("a", 2, 1, {}, 0, {"x", "y"}, "5", 1);
    EXPECT_TRUE(placement);
    // Cleared so that the second box, shown without CallMode, has to set it again to fail the
    // test.
    placement = false;
    dMsgBoxEx::instance().ShowBox("b", 2, 1, {}, 0, {"x", "y"}, "5", 1);
    EXPECT_FALSE(placement);
}

TEST_F(BoxTest, TestsScriptTheBoxThroughTheMessageService) {
    MsgBox::Request seen;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        seen = r;
        // The answer is looked up by caption, so the script does not depend on the button order;
        // 後で確認 is at index 1.
        return int(r.captions.indexOf(QStringLiteral("後で確認")));
    });
    cMsgBocEx ask;
    EXPECT_EQ(ask.ShowWith("予定があります", 2, 5, "スケジュール"), 1);
    EXPECT_EQ(seen.prompt, QStringLiteral("予定があります"));
    EXPECT_EQ(seen.title, QStringLiteral("スケジュール"));
    // The blank third caption is the empty slot of the set. It keeps its own answer, 2, so that
    // captions and answers stay parallel lists.
    EXPECT_EQ(seen.captions, (QStringList{"今すぐ確認", "後で確認", ""}));
    EXPECT_EQ(seen.answers, (QList<int>{0, 1, 2}));
    EXPECT_EQ(seen.icon, 5);
}

TEST_F(BoxTest, InvalidKindOrDefaultButtonIsRefused) {
    // If a wrong argument were accepted, the handler would return at once and the missing
    // exception would show; without it a window would open and wait.
    MsgBox::setHandler([](const MsgBox::Request&) { return 0; });
    EXPECT_THROW(dMsgBoxEx::instance().ShowBox("x", -7), std::invalid_argument);
    // The default button is counted from 0, so a box with two buttons accepts 0 and 1 and refuses
    // 2.
    EXPECT_THROW(dMsgBoxEx::instance().ShowBox("x", -5, 1, {}, 2), std::invalid_argument);
    EXPECT_THROW(dMsgBoxEx::instance().ShowBox("x", 0, 1, {}, -1), std::invalid_argument);
}

TEST_F(BoxTest, StandardMessageBoxKeepsItsAnswersAndEscape) {
    // The standard box returns the plain constants, so the second button gives vbNo, not its
    // negated value as in the extended box.
    whenOpen([](MessageDialog& box) { press(box, 1); });
    EXPECT_EQ(MsgBox::show("よろしいですか？", MsgBox::vbYesNo | MsgBox::vbQuestion, "確認"), MsgBox::vbNo);

    whenOpen([](MessageDialog& box) {
        EXPECT_EQ(button(box, 1)->text(), QStringLiteral("キャンセル"));
        EXPECT_TRUE(button(box, 1)->isDefault());
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &esc);
    });
    EXPECT_EQ(MsgBox::show("続けますか？", MsgBox::vbOKCancel | MsgBox::vbDefaultButton2), MsgBox::vbCancel);

    int buttons = -1;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        buttons = r.buttons;
        return MsgBox::vbRetry;
    });
    EXPECT_EQ(MsgBox::show("再試行？", MsgBox::vbRetryCancel | MsgBox::vbExclamation), MsgBox::vbRetry);
    // The handler receives the buttons value unchanged, with the icon bits still in it: 5 + 48 =
    // 53.
    EXPECT_EQ(buttons, MsgBox::vbRetryCancel | MsgBox::vbExclamation);
}

// Esc and the close box give the cancelling answer where the box has one. A Yes/No
// question and an Abort/Retry/Ignore box have none: neither Esc nor the close box answers
// (No may throw work away, Ignore would go on), only a button does.
TEST_F(BoxTest, EscAndTheCloseBoxGiveTheCancellingAnswerOrNothing) {
    // Where the box refuses to close, button 1 ends it: Retry in the Abort/Retry/Ignore box, No in
    // a Yes/No box. The icon and default button bits of the last case must not change that.
    const struct {
        int buttons;
        bool closes;
        int answer;  // after Esc, or after the button pressed when Esc did nothing
    } cases[] = {
        {MsgBox::vbOKOnly, true, MsgBox::vbOK},
        {MsgBox::vbOKCancel, true, MsgBox::vbCancel},
        {MsgBox::vbYesNoCancel, true, MsgBox::vbCancel},
        {MsgBox::vbRetryCancel, true, MsgBox::vbCancel},
        {MsgBox::vbAbortRetryIgnore, false, MsgBox::vbRetry},
        {MsgBox::vbYesNo, false, MsgBox::vbNo},
        {MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, false, MsgBox::vbNo},
    };
    for (const bool closeBox : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(c.buttons) + (closeBox ? " close box" : " Esc"));
            bool openAfter = false, hasCloseBox = true;
            whenOpen([&, closeBox](MessageDialog& box) {
                hasCloseBox = box.windowFlags().testFlag(Qt::WindowCloseButtonHint);
                if (closeBox)
                    box.close();
                else
                    QTest::keyClick(&box, Qt::Key_Escape);
                // Pending events are handled first, so that a close still under way has taken
                // effect before visibility is read.
                QApplication::processEvents();
                openAfter = box.isVisible();
                // Pressing only while the box is open lets show() return in both kinds of case; a
                // second answer to a closed box would blur the result.
                if (openAfter)
                    press(box, 1);
            });
            EXPECT_EQ(MsgBox::show("続けますか？", c.buttons), c.answer);
            EXPECT_EQ(openAfter, !c.closes);
            // The title bar offers a close button exactly where using it gives an answer.
            EXPECT_EQ(hasCloseBox, c.closes);
        }
    }
}

TEST_F(BoxTest, MascotModeShowsTheMascotAndEndsAtTheLastButton) {
    bool mascotShown = false, iconHidden = false;
    int bottomGap = -1;
    whenOpen([&](MessageDialog& box) {
        mascotShown = box.findChild<QLabel*>("imgPellorin")->isVisible();
        iconHidden = !box.findChild<QLabel*>("imgIcon")->isVisible();
        // QRect::bottom() is top + height - 1, so 1 is added to get the first pixel below the
        // button. A gap of 0 means the inside of the window ends right there.
        bottomGap = box.height() - (button(box, 0)->geometry().bottom() + 1);
        press(box, 0);
    });
    EXPECT_EQ(dMsgBoxEx::instance().ShowBox("アップロードしました", -1, 1, {}, 0, {}, {}, 0, true), -1);
    EXPECT_TRUE(mascotShown);
    EXPECT_TRUE(iconHidden);
    EXPECT_EQ(bottomGap, 0);

    // The next ordinary box shows its icon again and keeps the margin: the window,
    // its frame included, ends 540 twips below the last button.
    whenOpen([&](MessageDialog& box) {
        iconHidden = !box.findChild<QLabel*>("imgIcon")->isVisible();
        bottomGap = box.frameGeometry().height() - (button(box, 0)->geometry().bottom() + 1);
        press(box, 0);
    });
    // Both calls use the same dMsgBoxEx instance, so this also checks that nothing of the mascot
    // mode carries over.
    dMsgBoxEx::instance().ShowBox("x", -1, 6);
    EXPECT_FALSE(iconHidden);
    EXPECT_EQ(bottomGap, MessageDialog::px(540));
}

namespace {

// Under a window manager the box's width and height are the framed window's: 4,500
// twips wide for a short prompt, ending 540 twips below the last button (the mascot
// box's inside ends at its button), its grid centred in the inside and the framed
// window centred in the work area. The extended box and a standard message box alike.
TEST_F(BoxTest, UnderAWindowManagerTheBoxIsItsFramedSizeAndCentred) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    struct Figures {
        bool framed = false;
        QRect outer, inside;
        int lastBottom = 0, gridLeft = 0, gridRight = 0;
    };
    // The figures have to be taken while the box is open, as it is gone once the call returns.
    // measure() only queues this work, so it must run before c.show(), and f must outlive that
    // call.
    const auto measure = [](Figures& f) {
        whenOpen([&f](MessageDialog& box) {
            // A window manager adds the frame some time after the window is shown; until then
            // frameGeometry() equals geometry() and the outer size would be wrong.
            f.framed = WindowManagerRun::waitUntilFramed(&box);
            f.outer = box.frameGeometry();
            f.inside = box.geometry();
            QPushButton* first = button(box, 0);
            QPushButton* last = first;
            // button(i) gives null after the last button, which ends the loop with last on the
            // highest index.
            for (int i = 0; box.button(i); ++i)
                last = box.button(i);
            f.lastBottom = last->geometry().bottom() + 1;
            f.gridLeft = first->x();
            // The first row holds at most three buttons, so its right edge is that of button 2, or
            // of the last one when there are fewer: min(2, 0) = 0 for a single button.
            f.gridRight = box.button(std::min(2, box.buttonCount() - 1))->geometry().right() + 1;
            press(box, 0);
        });
    };
    const QRect area = QGuiApplication::primaryScreen()->geometry();
    const int narrow = MessageDialog::px(4500);
    // three buttons of the least width with their gaps, and 1,800 twips beside them
    const int threeButtons = 3 * MessageDialog::px(1215) + 2 * MessageDialog::px(60) + MessageDialog::px(1800);
    const struct {
        const char* name;
        std::function<void()> show;
        int width;
        bool mascot;
    } cases[] = {
        {"extended box", [] { dMsgBoxEx::instance().ShowBox("x", -1, 6); }, narrow, false},
        {"three buttons", [] { dMsgBoxEx::instance().ShowBox("x", -4, 6); }, threeButtons, false},
        {"mascot box", [] { dMsgBoxEx::instance().ShowBox("アップロードしました", -1, 1, {}, 0, {}, {}, 0, true); }, narrow, true},
        {"message box", [] { MsgBox::show(QStringLiteral("x"), MsgBox::vbOKOnly); }, narrow, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Figures f;
        measure(f);
        c.show();
        ASSERT_TRUE(f.framed) << "the box was not framed";
        // A frame without height would make the outer and inner figures the same, and the checks
        // below could not tell which one the box uses.
        ASSERT_GT(f.outer.height(), f.inside.height());
        EXPECT_EQ(f.outer.width(), c.width);
        if (c.mascot)
            EXPECT_EQ(f.inside.height(), f.lastBottom);
        else
            EXPECT_EQ(f.outer.height(), f.lastBottom + MessageDialog::px(540));
        // The space left of the grid is compared with the space right of it; one pixel is allowed
        // because an odd remainder cannot be halved.
        EXPECT_NEAR(f.gridLeft, f.inside.width() - f.gridRight, 1);
        EXPECT_NEAR(f.outer.center().x(), area.center().x(), 1);
        EXPECT_NEAR(f.outer.center().y(), area.center().y(), 1);
    }
}

// A desktop panel does not move the centre: with a panel along the top of the screen the
// box stands centred on the whole screen, where the progress window (and every window
// that opens centred on the screen) stands too.
TEST_F(BoxTest, UnderAWindowManagerAPanelMovesNeitherTheBoxNorTheProgressWindow) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
    if (xprop.isEmpty())
        GTEST_SKIP() << "needs xprop";
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect whole = screen->geometry();
    QWidget panel;
    panel.setObjectName(QStringLiteral("panel"));
    panel.setGeometry(0, 0, whole.width(), 60);
    panel.show();
    ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&panel));
    // _NET_WM_STRUT lists left, right, top and bottom, so this reserves 120 pixels at the top. The
    // panel itself is only 60 high, which shows that the reserved room comes from the property.
    ASSERT_EQ(QProcess::execute(xprop, {QStringLiteral("-id"), QString::number(panel.winId()), QStringLiteral("-f"),
                                        QStringLiteral("_NET_WM_STRUT"), QStringLiteral("32c"), QStringLiteral("-set"),
                                        QStringLiteral("_NET_WM_STRUT"), QStringLiteral("0, 0, 120, 0")}),
              0);
    // The window manager takes up the property in its own time, so the work area is polled until
    // it changes, for at most 30 seconds.
    QDeadlineTimer until(30000);
    while (screen->availableGeometry() == whole && !until.hasExpired())
        QTest::qWait(20);
    ASSERT_EQ(screen->availableGeometry().top(), whole.top() + 120) << "the panel took no room";

    QRect box, progress;
    bool boxFramed = false, progressFramed = false;
    whenOpen([&](MessageDialog& b) {
        boxFramed = WindowManagerRun::waitUntilFramed(&b);
        box = b.frameGeometry();
        press(b, 0);
    });
    MsgBox::show(QStringLiteral("登録しました。"), MsgBox::vbOKOnly, QStringLiteral("登録"));
    QWidget owner;
    // The owner lies well off the screen's centre, around (300, 450), so a progress window centred
    // on its owner would be noticed on an ordinary screen.
    owner.setGeometry(100, 300, 400, 300);
    owner.show();
    // OpenWindow returns while the window stays open, so it can be measured right after the call;
    // the message box before it had to be measured from inside.
    dProgressBox::instance().OpenWindow(&owner, QStringLiteral("処理中です"), 10, QStringLiteral("登録"));
    progressFramed = WindowManagerRun::waitUntilFramed(&dProgressBox::instance());
    progress = dProgressBox::instance().frameGeometry();
    // Closed before the assertions, because a failing ASSERT leaves the test and the shared
    // progress window would stay open for the next one.
    dProgressBox::instance().CloseWindow();
    ASSERT_TRUE(boxFramed);
    ASSERT_TRUE(progressFramed);
    for (const QRect& outer : {box, progress}) {
        EXPECT_NEAR(outer.center().x(), whole.center().x(), 1) << outer.x() << "," << outer.y();
        EXPECT_NEAR(outer.center().y(), whole.center().y(), 1) << outer.x() << "," << outer.y();
    }
}

} // namespace
// Once a box is gone, the window that asked is the active window again, with the control
// that had the focus focused: a key the user presses next goes where it went before.
TEST_F(BoxTest, TheWindowThatAskedIsActiveAgainWithItsFocusAfterTheBox) {
    QWidget window;
    auto* rows = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    // The second field is the one given the focus: a window that merely focuses its first field
    // when it becomes active again would not pass.
    auto* second = new QLineEdit(&window);
    rows->addWidget(first);
    rows->addWidget(second);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct {
        const char* name;
        std::function<void()> ask;
        std::function<void(MessageDialog&)> answer;
    } cases[] = {
        {"a standard box of the window, Esc",
         [&] { MsgBox::show(QStringLiteral("1件のメールを削除します。"), MsgBox::vbOKCancel, QStringLiteral("確認"), &window); },
         [](MessageDialog& box) { QTest::keyClick(&box, Qt::Key_Escape); }},
        {"a standard box of the active window, a button",
         [] { MsgBox::show(QStringLiteral("保存しました。")); }, [](MessageDialog& box) { press(box, 0); }},
        {"an extended box", [] { dMsgBoxEx::instance().ShowBox("質問", -2); }, [](MessageDialog& box) { press(box, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, so that a focus lost in one case does not carry over to the
        // next.
        second->setFocus();
        // Without this flag a box that never opened would pass, as the window would simply have
        // kept its activation and focus.
        bool opened = false;
        whenOpen([&](MessageDialog& box) {
            opened = true;
            // The box takes the activation, as a window manager gives it.
            box.activateWindow();
            // The answer waits until the box is really active; otherwise the window might never
            // have lost the activation that is to come back.
            QTest::qWaitForWindowActive(&box);
            c.answer(box);
        });
        c.ask();
        EXPECT_TRUE(opened);
        QTest::qWait(50);  // as before the user's next key
        EXPECT_EQ(QApplication::activeWindow(), &window);
        EXPECT_EQ(QApplication::focusWidget(), second);
    }
}
