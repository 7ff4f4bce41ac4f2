#include "core/dialogs/dProgressBox.h"

#include <QWindow>
#include <QTest>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>

#include "support/WindowManagerRun.h"
#include "platform/os/ScreenTwips.h"
#include "ui/WindowFrame.h"

namespace {

struct ProgressTest : ::testing::Test {
    QWidget owner;
    ProgressTest() {
        owner.setObjectName("fBukkenList");
        owner.setWindowTitle("物件一覧");
        owner.show();
    }
    ~ProgressTest() override {
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dProgressBox::setForceZOrder(0);
    }
    static dProgressBox& box() { return dProgressBox::instance(); }
    template <class T> static T* child(const QString& name) { return box().findChild<T*>(name); }
};

// The loop every long run follows; returns the number of items done.
int runItems(QWidget* owner, int count, int abortAfter) {
    dProgressBox::instance().OpenWindow(owner, "処理中です", count, owner->windowTitle(), true);
    int done = 0;
    for (int i = 0; i < count; ++i) {
        QCoreApplication::processEvents();
        if (dProgressBox::instance().Abort())
            break;
        ++done;
        if (done == abortAfter) // the user presses 中止 while the item runs
            QTimer::singleShot(0, [] { dProgressBox::instance().findChild<QPushButton*>("pbCancel")->click(); });
        dProgressBox::instance().ShowWindow(done);
    }
    dProgressBox::instance().CloseWindow();
    return done;
}

} // namespace

TEST_F(ProgressTest, OwnerIsDisabledWhileInUseAndEnabledAfterHideAndClose) {
    box().OpenWindow(&owner, "読込中", 10, "物件一覧");
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_TRUE(box().isVisible());
    EXPECT_TRUE(child<QPushButton>("pbCancel")->isHidden());

    box().HideWindow();
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(box().isVisible());

    owner.setEnabled(true);
    box().ShowWindow(3); // disables the owner again, the window stays hidden
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_FALSE(box().isVisible());
    EXPECT_EQ(child<QProgressBar>("pgbCount")->value(), 3);

    box().CloseWindow();
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(dProgressBox::isLoaded());
}

TEST_F(ProgressTest, AbortStopsTheRunAndTheNextRunStartsCleared) {
    EXPECT_EQ(runItems(&owner, 10, 4), 4);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_EQ(runItems(&owner, 10, -1), 10); // a fresh window: the flag was cleared
}

TEST_F(ProgressTest, FailureHandlerClosingTheWindowEnablesTheOwner) {
    try {
        box().OpenWindow(&owner, "出力中", 5, {}, true);
        box().ShowWindow(1);
        throw std::runtime_error("disk full");
    } catch (const std::exception&) {
        if (dProgressBox::isLoaded())
            box().CloseWindow();
    }
    EXPECT_TRUE(owner.isEnabled());
}

TEST_F(ProgressTest, PositionsOutsideTheRangeLeaveTheBar) {
    box().OpenWindow(&owner, "m", 5);
    box().ShowWindow(2);
    for (int pos : {-1, 6, 40000}) {
        owner.setEnabled(true);
        box().ShowWindow(pos);
        EXPECT_EQ(child<QProgressBar>("pgbCount")->value(), 2) << pos;
        EXPECT_FALSE(owner.isEnabled()) << pos;
    }
    box().ShowWindow(5);
    EXPECT_EQ(child<QProgressBar>("pgbCount")->value(), 5);
}

// MoveTo, for runs that let the events run at their own pace, moves the bar without
// painting it: the bar paints once, with the next events, at the last position.
TEST_F(ProgressTest, MoveToPaintsTheBarOnlyWithTheNextEvents) {
    box().OpenWindow(&owner, "取込中・・・", 3000, "物件一覧", true);
    auto* bar = child<QProgressBar>("pgbCount");
    ASSERT_NE(bar, nullptr);
    QCoreApplication::processEvents();
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } count;
    bar->installEventFilter(&count);
    for (int i = 1; i <= 3000; ++i)
        box().MoveTo(i);
    EXPECT_EQ(count.paints, 0);
    EXPECT_EQ(bar->value(), 3000);
    QCoreApplication::processEvents();
    EXPECT_EQ(count.paints, 1);
    bar->removeEventFilter(&count);
}

TEST_F(ProgressTest, LayoutFollowsMessageAndButton) {
    box().OpenWindow(&owner, "短い", 3, {}, false);
    const auto* bar = child<QProgressBar>("pgbCount");
    EXPECT_EQ(box().width(), 400); // 6000 twips
    EXPECT_GE(child<QLabel>("lbMsge")->height(), 40);
    EXPECT_EQ(box().height(), bar->geometry().bottom() + 1 + 36);
    EXPECT_EQ(box().windowTitle(), QApplication::applicationDisplayName());
    box().CloseWindow();

    box().OpenWindow(&owner, "短い", 3, "取込", true);
    const auto* cancel = child<QPushButton>("pbCancel");
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_EQ(box().height(), cancel->geometry().bottom() + 1 + 36);
    EXPECT_EQ(box().windowTitle(), QStringLiteral("取込"));
}

TEST_F(ProgressTest, MatchingOwnersGetSmallerMessageAndTheirPicture) {
    struct Case {
        const char* owner;
        int picture;
        double pt;
    };
    // The message of the 27.75 pt layout: its left edge, and its height sized to the text.
    owner.setObjectName("fBukkenList");
    box().OpenWindow(&owner, "検索中", 4);
    const int left = child<QLabel>("lbMsge")->x();
    const int width = box().width();
    box().CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const Case& c : {Case{"fCustList", 2, 22}, Case{"fEstMatch", 0, 22}, Case{"fCustMatch", 0, 22},
                          Case{"fBukkenList", -1, 27.75}}) {
        owner.setObjectName(c.owner);
        box().OpenWindow(&owner, "検索中", 4);
        box().ShowWindow(1);
        const auto* message = child<QLabel>("lbMsge");
        EXPECT_EQ(message->x(), left) << c.owner;
        EXPECT_EQ(box().width(), width) << c.owner;
        if (c.pt == 22) {
            // sized to the 22 pt text, drawn from top 220
            EXPECT_EQ(message->y(), twipsToPixels(220)) << c.owner;
            EXPECT_EQ(message->size(), message->sizeHint()) << c.owner;
        }
        EXPECT_TRUE(message->alignment() & Qt::AlignTop) << c.owner;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(child<QLabel>(QStringLiteral("ssAnimation(%1)").arg(i))->isVisible(), i == c.picture)
                << c.owner << i;
        EXPECT_DOUBLE_EQ(child<QLabel>("lbMsge")->font().pointSizeF(), c.pt) << c.owner;
        // the design's face for the message and the button, whatever the program's default
        EXPECT_EQ(child<QLabel>("lbMsge")->font().family(), QStringLiteral("ＭＳ Ｐゴシック")) << c.owner;
        EXPECT_EQ(child<QLabel>("lbMsge")->font().weight(), QFont::Normal) << c.owner;
        EXPECT_EQ(child<QPushButton>("pbCancel")->font().family(), QStringLiteral("ＭＳ Ｐゴシック")) << c.owner;
        EXPECT_DOUBLE_EQ(child<QPushButton>("pbCancel")->font().pointSizeF(), 9) << c.owner;
        box().CloseWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ProgressTest, AReopenedWindowCountsToItsNewMaximum) {
    box().OpenWindow(&owner, "読込中", 5, "物件一覧");
    box().ShowWindow(5);
    box().HideWindow(); // a run that asks the user something in the middle

    box().OpenWindow(&owner, "書込中", 40, "物件一覧", true);
    EXPECT_EQ(box().maximum(), 40);
    box().ShowWindow(30);
    EXPECT_EQ(child<QProgressBar>("pgbCount")->value(), 30);
    EXPECT_EQ(child<QProgressBar>("pgbCount")->maximum(), 40);
}

// A close by the user during a run (the close box, Alt+F4) stops the run as 中止
// does; the run's reference stays valid and the owner disabled until its CloseWindow.
TEST_F(ProgressTest, AUserCloseDuringARunAbortsItAndKeepsTheWindowUntilItsEnd) {
    const struct {
        const char* name;
        bool button;
    } cases[] = {{"with 中止", true}, {"without 中止", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dProgressBox& progress = dProgressBox::instance();
        QPointer<dProgressBox> alive(&progress);
        progress.OpenWindow(&owner, "処理中です", 10, owner.windowTitle(), c.button);
        QTimer::singleShot(0, &progress, [&progress] { progress.close(); });
        int done = 0;
        for (int i = 0; i < 10; ++i) {
            if (progress.Abort())
                break;
            ++done;
            progress.ShowWindow(done);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_FALSE(alive.isNull());
            EXPECT_FALSE(owner.isEnabled());
        }
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(dProgressBox::isLoaded());
        progress.CloseWindow();
        EXPECT_TRUE(owner.isEnabled());
        EXPECT_FALSE(dProgressBox::isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());
        EXPECT_FALSE(dProgressBox::instance().Abort());  // the next run starts cleared
        dProgressBox::instance().CloseWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}


// The box belongs to its owner's window: a click on the disabled owner raises the owner,
// and the window manager keeps the box with the bar and its 中止 above it (Qt's
// top level at a point is read from the X server's stacking).
TEST_F(ProgressTest, UnderAWindowManagerAClickOnTheOwnerLeavesTheBoxOnTop) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    owner.setGeometry(100, 100, 900, 700);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, 30000) && WindowManagerRun::waitUntilFramed(&owner));
    box().OpenWindow(&owner, "読込中", 10, "物件一覧", true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box(), 30000) && WindowManagerRun::waitUntilFramed(&box()));
    const QPoint boxCentre = box().geometry().center();
    ASSERT_EQ(QGuiApplication::topLevelAt(boxCentre), box().windowHandle());

    // A point of the owner beside the box.
    const QRect ownerRect = owner.geometry();
    QPoint onOwner(ownerRect.left() + 20, ownerRect.top() + 20);
    ASSERT_FALSE(box().frameGeometry().contains(onOwner));
    ASSERT_TRUE(WindowManagerRun::xdotoolWithoutEvents(
        tools.xdotool, {QStringLiteral("mousemove"), QString::number(onOwner.x()), QString::number(onOwner.y()),
                        QStringLiteral("click"), QStringLiteral("1")}));
    QTest::qWait(500);
    EXPECT_EQ(QGuiApplication::topLevelAt(boxCentre), box().windowHandle());
    EXPECT_FALSE(owner.isEnabled());
}

namespace {

// Under a window manager the framed window has the outer size of its figures (6000
// twips wide; the inside's height plus the real frame), whatever frame the manager
// draws, centred on the screen with its controls centred in the inside.
TEST_F(ProgressTest, UnderAWindowManagerTheFramedWindowHasTheOuterSizeAndIsCentred) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    for (const bool button : {false, true}) {
        SCOPED_TRACE(button);
        box().OpenWindow(&owner, "短い", 3, "取込", button);
        box().ShowWindow(1);
        ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&box()));
        const QRect outer = box().frameGeometry();
        const QSize frame = outer.size() - box().size();
        EXPECT_EQ(outer.width(), 400) << "frame " << frame.width() << " x " << frame.height();
        const auto* bar = child<QProgressBar>("pgbCount");
        const int lowest = button ? child<QPushButton>("pbCancel")->geometry().bottom() + 1 : bar->geometry().bottom() + 1;
        EXPECT_EQ(outer.height(), lowest + 36);
        EXPECT_EQ(bar->x(), (box().width() - bar->width()) / 2);
        const QRect area = QGuiApplication::primaryScreen()->geometry();
        EXPECT_LE(std::abs(outer.center().x() - area.center().x()), 1);
        EXPECT_LE(std::abs(outer.center().y() - area.center().y()), 1);
        box().CloseWindow();
    }
}

} // namespace

namespace {

// The progress window is put aside during a run; a question hides it and the
// run shows it again (ShowWindow, or MoveTo), brought to the front by the force-z-order
// setting: it comes back where the user put it, not in the centre of the screen again.
TEST_F(ProgressTest, UnderAWindowManagerAWindowShownAgainStaysWhereItWasPut) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    dProgressBox::setForceZOrder(1);
    const struct {
        const char* name;
        void (*showAgain)(dProgressBox&);
    } cases[] = {
        {"ShowWindow", [](dProgressBox& b) { b.ShowWindow(2); }},
        {"MoveTo", [](dProgressBox& b) { b.MoveTo(2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box().OpenWindow(&owner, "取込中", 10, "取込", true);
        box().ShowWindow(1);
        ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&box()));
        const QRect area = QGuiApplication::primaryScreen()->geometry();
        ASSERT_LE(std::abs(box().frameGeometry().center().x() - area.center().x()), 1);
        // put aside to the upper left, where the window manager keeps it
        const QPoint aside(60, 80);
        box().move(aside);
        // the manager's answer: the frame's corner there
        QTest::qWaitFor([&] { return WindowFrame::outerCorner(&box()) == aside; }, 30000);
        const QPoint placed = WindowFrame::outerCorner(&box());
        ASSERT_EQ(placed, aside);

        box().HideWindow();  // a question of the run
        QTest::qWaitFor([&] { return !box().isVisible(); }, 30000);
        c.showAgain(box());
        ASSERT_TRUE(box().isVisible());
        ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&box()));
        EXPECT_EQ(WindowFrame::outerCorner(&box()), placed);
        box().CloseWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
