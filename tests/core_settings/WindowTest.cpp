#include "SettingsFixture.h"

#include "core/config/SysFile.h"
#include "core/syslib/SysLib_windows.h"
#include "core/config/fDefaultConfig.h"
#include "platform/controls/VbControl.h"
#include "support/RefusedSettings.h"
#include "support/TopLevelWindows.h"
#include "ui/WindowFrame.h"
#include "support/WindowManagerRun.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <optional>

namespace {

using WindowTest = SettingsFixture;
using SysLib::PlacementKeep;
using SysLib::PlacementRule;

TEST_F(WindowTest, RestoreRulesForPositionAndSize) {
    const struct {
        PlacementRule rule;
        WindowPlacement stored;
        int minWidth, minHeight;
        QRect expected;  // pixels at 15 twips per pixel; the designed window is 10,20 300x200
    } cases[] = {
        {PlacementRule::A, {-120, 300, 9000, 6000, 0}, 1000, 100, QRect(0, 20, 1000, 400)},
        {PlacementRule::A, {1500, -1, 15000, 1500, 0}, 1000, 100, QRect(100, 0, 1000, 100)},
        {PlacementRule::A, {1500, 1500, 15015, 0, 0}, 1000, 100, QRect(100, 100, 1001, 100)},
        {PlacementRule::B, {-120, 300, 9000, 6000, 0}, 0, 0, QRect(-8, 20, 600, 400)},
        {PlacementRule::B, {-400, -300, 0, -5, 0}, 0, 0, QRect(10, 20, 300, 200)},
    };
    for (const auto& t : cases) {
        QWidget form;
        form.setGeometry(10, 20, 300, 200);
        WindowStateTable[0] = t.stored;
        SysLib::RestoreWindowPlacement(&form, 0, t.rule, PlacementKeep::All, t.minWidth, t.minHeight);
        EXPECT_EQ(QRect(form.pos(), form.size()), t.expected) << t.stored.Left << " " << int(t.rule);
        EXPECT_EQ(form.windowState(), Qt::WindowNoState);
    }
}

// A first opening: the layout's size within the screen's free area (less room for a
// title bar), never below the least size.
TEST_F(WindowTest, FirstOpeningSizeFitsTheLayoutIntoTheScreen) {
    const struct {
        QSize wanted, least;
        QRect available;
        QSize expected;
    } cases[] = {
        {{1167, 746}, {1000, 700}, {0, 0, 1366, 768}, {1167, 736}},  // the height scrolls a little
        {{1167, 746}, {1000, 700}, {0, 0, 1920, 1050}, {1167, 746}},
        {{1500, 746}, {1000, 700}, {0, 0, 1366, 728}, {1358, 700}},  // the least size wins
        {{1167, 746}, {1000, 700}, {0, 0, 800, 600}, {1000, 700}},
        {{1167, 746}, {1000, 700}, {}, {1167, 746}},                  // no screen known
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available.width());
        EXPECT_EQ(SysLib::FirstOpeningSize(c.wanted, c.least, c.available), c.expected);
    }
    // the table's default size is no size of the window's own; anything saved is
    const struct { std::int32_t width, height; bool none; } stored[] = {
        {0, 0, true}, {500 * 15, 350 * 15, true}, {800 * 15, 600 * 15, false}, {1200 * 15, 300 * 15, false}};
    for (const auto& t : stored) {
        WindowStateTable[3] = {0, 0, t.width, t.height, 0};
        EXPECT_EQ(SysLib::PlacementHasNoSize(3), t.none) << t.width;
    }
}

// A window is placed so that its whole frame lies inside the free area of its screen:
// a size that fits is kept, a larger one is cut; the frame moves inside, top-left
// first; the result is where the contents go (the frame's corner plus the frame).
TEST_F(WindowTest, PlaceInAreaPutsTheWholeFrameInsideTheFreeArea) {
    const QMargins frame(4, 24, 4, 4);
    const QRect small(0, 0, 1366, 728);    // 1366 x 768 less a 40-pixel panel at the bottom
    const QRect large(0, 30, 1600, 970);   // 1600 x 1000 less a 30-pixel panel at the top
    const struct {
        QRect stored;  // the frame's corner and the contents' size
        QSize least;
        QMargins frame;
        QRect area;
        QRect expected;  // the contents
    } cases[] = {
        {{0, 0, 800, 600}, {}, frame, small, {4, 24, 800, 600}},           // at the corner: the title bar below the top
        {{0, 0, 800, 600}, {}, frame, large, {4, 54, 800, 600}},           // below the panel
        {{-8, -30, 600, 400}, {}, frame, small, {4, 24, 600, 400}},        // title bar above the top
        {{515, 315, 1085, 700}, {}, frame, small, {277, 24, 1085, 700}},   // off the bottom and right
        {{515, 315, 1085, 700}, {}, frame, large, {511, 296, 1085, 700}},
        {{100, 100, 1500, 900}, {}, frame, small, {4, 24, 1358, 700}},     // larger than the screen: cut
        {{100, 100, 1500, 900}, {}, frame, large, {96, 96, 1500, 900}},
        {{1200, 700, 300, 200}, {}, frame, small, {1062, 524, 300, 200}},  // off the bottom right corner
        {{0, 0, 1600, 1000}, {}, QMargins(), large, {0, 30, 1600, 970}},  // no frame: the whole free area
        {{-1500, 100, 600, 400}, {}, frame, QRect(-1280, 0, 1280, 1024), {-1276, 124, 600, 400}},  // a screen on the left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored.x()) + "," + std::to_string(c.stored.y()) + " on "
                     + std::to_string(c.area.width()));
        const QRect contents = SysLib::PlaceInArea(c.stored, c.least, c.frame, c.area);
        EXPECT_EQ(contents, c.expected);
        EXPECT_TRUE(c.area.contains(contents.marginsAdded(c.frame)));
    }
}

// The least size is kept even where it does not fit: the title bar and the left edge
// stay on the screen; without a known screen the stored corner is kept.
TEST_F(WindowTest, PlaceInAreaKeepsTheLeastSizeAndTheTitleBar) {
    const QMargins frame(4, 24, 4, 4);
    EXPECT_EQ(SysLib::PlaceInArea({300, 300, 1200, 900}, {1100, 800}, frame, QRect(0, 0, 1366, 728)),
              QRect(162, 24, 1200, 800));
    EXPECT_EQ(SysLib::PlaceInArea({10, 20, 300, 200}, {}, frame, QRect()), QRect(14, 44, 300, 200));
}

// A stored placement beyond the screen the window opens on is brought inside it, for
// both rules, on a 1366 x 768 and a 1024 x 768 screen.
TEST_F(WindowTest, RestoredPlacementsLieInsideTheScreen) {
    const QRect screens[] = {QRect(0, 0, 1366, 768), QRect(0, 0, 1024, 768)};
    const struct {
        PlacementRule rule;
        WindowPlacement stored;
    } cases[] = {
        {PlacementRule::A, {515 * 15, 315 * 15, 1085 * 15, 700 * 15, 0}},
        {PlacementRule::B, {-100 * 15, -200 * 15, 900 * 15, 600 * 15, 0}},
        {PlacementRule::A, {1500 * 15, 900 * 15, 400 * 15, 300 * 15, 0}},
    };
    for (const QRect& screen : screens) {
        SysLib::SetAvailableScreenAreaOverride(screen);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(screen.width()) + " " + std::to_string(c.stored.Left));
            QWidget form;
            form.setGeometry(10, 20, 300, 200);
            WindowStateTable[0] = c.stored;
            SysLib::RestoreWindowPlacement(&form, 0, c.rule, PlacementKeep::All);
            EXPECT_TRUE(screen.contains(QRect(form.pos(), form.size()))) << form.x() << "," << form.y() << " "
                                                                         << form.width() << "x" << form.height();
            // a size that fits stays as stored
            if (c.stored.Width / 15 <= screen.width() && c.stored.Height / 15 <= screen.height()) {
                EXPECT_EQ(form.size(), QSize(c.stored.Width / 15, c.stored.Height / 15));
            }
        }
    }
    SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000));
}

// Rule B keeps a corner stored a little off the left or top edge (-299 twips at most),
// the top edge by at most half a title bar; rule A and a corner further off open inside
// the screen.
TEST_F(WindowTest, RuleBKeepsACornerALittleOffTheEdgeWithTheTitleBarOnTheScreen) {
    const QRect screen(0, 0, 1366, 728);
    SysLib::SetAvailableScreenAreaOverride(screen);
    const int halfTitleBar = (WindowFrame::kUsualHeight - WindowFrame::kUsualWidth / 2) / 2;
    const struct {
        PlacementRule rule;
        std::int32_t left, top;
        QPoint corner;  // the frame's, pixels
    } cases[] = {
        {PlacementRule::B, -120, -120, {-8, -8}},
        {PlacementRule::B, -120, 300, {-8, 20}},
        {PlacementRule::B, 450, -45, {30, -3}},
        {PlacementRule::B, -299, -299, {-20, -halfTitleBar}},  // at most half the title bar above the top
        {PlacementRule::B, -400, -300, {10, 20}},              // the designed place
        {PlacementRule::A, -120, -120, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top) + " rule " + (c.rule == PlacementRule::A ? "A" : "B"));
        WindowStateTable[2] = {c.left, c.top, 600 * 15, 400 * 15, 0};
        QWidget form;
        form.setGeometry(10, 20, 300, 200);
        SysLib::RestoreWindowPlacement(&form, 2, c.rule, PlacementKeep::All);
        EXPECT_EQ(form.pos(), c.corner);
        EXPECT_EQ(form.size(), QSize(600, 400));
        // the corner is taken back as it stands
        SysLib::SaveWindowPlacement(&form, 2, c.rule, PlacementKeep::All);
        const std::int32_t left = c.corner.x() * 15;
        EXPECT_EQ(WindowStateTable[2].Left, c.rule == PlacementRule::A || left > -300 ? left : c.left);
    }
    // The overhang the area allows: a corner beyond it comes back to it.
    const QMargins frame(4, 24, 4, 4);
    EXPECT_EQ(SysLib::PlaceInArea({-8, -8, 600, 400}, {}, frame, screen, {8, 8}), QRect(-4, 16, 600, 400));
    EXPECT_EQ(SysLib::PlaceInArea({-30, -30, 600, 400}, {}, frame, screen, {20, 12}), QRect(-16, 12, 600, 400));
    EXPECT_EQ(SysLib::PlaceInArea({-8, -8, 600, 400}, {}, frame, screen), QRect(4, 24, 600, 400));
    SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000));
}

// Under a window manager the shown, framed window stands there: its frame's corner a
// little off the left and top edges, most of its title bar on the screen.
TEST_F(WindowTest, UnderAWindowManagerARuleBWindowOpensALittleOffTheEdge) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    SysLib::SetAvailableScreenAreaOverride(QRect());  // the manager's screen
    const auto back = qScopeGuard([] { SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000)); });
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    WindowStateTable[2] = {screen.x() * 15 - 120, screen.y() * 15 - 120, 600 * 15, 400 * 15, 0};
    QWidget form;
    form.setGeometry(10, 20, 300, 200);
    SysLib::RestoreWindowPlacement(&form, 2, PlacementRule::B, PlacementKeep::All);
    form.show();
    ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&form));
    const QRect outer = form.frameGeometry();
    EXPECT_EQ(outer.x(), screen.x() - 8);
    EXPECT_EQ(outer.y(), screen.y() - std::min(8, (form.geometry().y() - outer.y()) / 2));
    EXPECT_EQ(form.size(), QSize(600, 400));
}

// Restored maximised while the window manager is slow to map and frame it (a busy
// machine): the window opens maximised all the same, and its normal rectangle is the
// stored one.
TEST_F(WindowTest, UnderABusyWindowManagerAWindowRestoredMaximisedOpensMaximised) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    SysLib::SetAvailableScreenAreaOverride(QRect());  // the manager's screen
    const auto back = qScopeGuard([] { SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000)); });
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* name;
        PlacementRule rule;
        QSize least;   // outer, frame included; empty: none
        QSize stored;  // the client area
        bool created;  // the native window made before the placement
    } cases[] = {
        {"rule A", PlacementRule::A, {}, {600, 400}, false},
        {"rule A, a least outer size", PlacementRule::A, {500, 480}, {600, 500}, true},
        {"rule A, stored within the least size", PlacementRule::A, {500, 480}, {500, 457}, true},
        {"rule B", PlacementRule::B, {}, {600, 400}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowStateTable[3] = {200 * 15, 150 * 15, c.stored.width() * 15, c.stored.height() * 15, 2};
        QWidget form;
        if (!c.least.isEmpty())
            WindowFrame::setLeastOuterSize(&form, c.least.width(), c.least.height());
        if (c.created)
            form.winId();
        {
            WindowManagerRun::HeldManager held;
            ASSERT_TRUE(held.held());
            SysLib::RestoreWindowPlacement(&form, 3, c.rule, PlacementKeep::All, c.least.width(), c.least.height());
            form.show();
            QTest::qWait(1000);  // the program runs on while the manager does not answer
        }
        // The manager's answer: the frame over the whole free area.
        EXPECT_TRUE(QTest::qWaitFor([&] { return WindowManagerRun::isMaximisedByTheManager(&form); }, 30000))
            << form.frameGeometry().width() << " x " << form.frameGeometry().height();
        form.showNormal();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isMaximized() && form.width() < screen.width() / 2; }, 30000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.pos() == QPoint(200, 150); }, 30000)) << form.x() << "," << form.y();
    }
}

// Under a window manager a window stored at its closing and opened again stands where and
// as large as it stood, however often it is opened: the frame counted once, also after a
// return from the maximised state (whose frame lacks the borders).
TEST_F(WindowTest, UnderAWindowManagerAWindowOpenedAgainStandsWhereItStood) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    SysLib::SetAvailableScreenAreaOverride(QRect());  // the manager's screen
    const auto back = qScopeGuard([] { SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000)); });
    const struct {
        const char* name;
        QSize least;  // outer, frame included
        bool maximisedBetween;
    } cases[] = {
        {"no least size", {}, false},
        {"a least outer size", {1000, 700}, false},
        {"a least outer size, maximised and back before closing", {1000, 700}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowStateTable[4] = {240 * 15, 130 * 15, 1020 * 15, 720 * 15, 0};
        QRect first;
        for (int opening = 0; opening < 3; ++opening) {
            SCOPED_TRACE(opening);
            QWidget form;
            if (!c.least.isEmpty())
                WindowFrame::setLeastOuterSize(&form, c.least.width(), c.least.height());
            SysLib::RestoreWindowPos(&form, 4, c.least.width(), c.least.height());
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 30000));
            ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&form));
            const QRect now(WindowFrame::outerCorner(&form), form.windowHandle()->frameGeometry().size());
            if (opening == 0)
                first = now;
            EXPECT_EQ(now, first);
            if (c.maximisedBetween) {
                form.showMaximized();
                ASSERT_TRUE(QTest::qWaitFor([&] { return WindowManagerRun::isMaximisedByTheManager(&form); }, 30000));
                form.showNormal();
                ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isMaximized() && form.windowHandle()->frameGeometry().size() == first.size(); }, 30000));
                ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&form));
            }
            SysLib::SaveWindowPos(&form, 4);
        }
    }
}

// Under a window manager a window that gives itself another size after its restore, while
// still hidden, opens at its stored corner all the same, opened four times and stored at
// each close: a first opening's size, a fixed outer size given at every opening, rule B's
// window sized to its page, a window shown again (one instance) and sized once.
TEST_F(WindowTest, UnderAWindowManagerAWindowSizedAfterItsRestoreOpensAtItsStoredCorner) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    SysLib::SetAvailableScreenAreaOverride(QRect());  // the manager's screen
    const auto back = qScopeGuard([] { SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000)); });
    enum class Sizing { None, FirstOpening, OuterEachOpening, PageAtTheFirst };
    const struct {
        const char* name;
        PlacementRule rule;
        Sizing sizing;
        bool oneInstance;
    } cases[] = {
        {"left at its restored size", PlacementRule::A, Sizing::None, false},
        {"resized at its first opening", PlacementRule::A, Sizing::FirstOpening, false},
        {"its outer size given at every opening", PlacementRule::A, Sizing::OuterEachOpening, false},
        {"rule B, sized to its page at the first opening", PlacementRule::B, Sizing::PageAtTheFirst, false},
        {"one instance shown again, its outer size given", PlacementRule::A, Sizing::OuterEachOpening, true},
    };
    const QPoint stored(240, 130);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowStateTable[6] = {stored.x() * 15, stored.y() * 15, 400 * 15, 300 * 15, 0};
        std::optional<QSize> first;
        auto shared = std::make_unique<QWidget>();
        for (int opening = 0; opening < 4; ++opening) {
            SCOPED_TRACE(opening);
            auto own = c.oneInstance ? nullptr : std::make_unique<QWidget>();
            QWidget& form = c.oneInstance ? *shared : *own;
            SysLib::RestoreWindowPlacement(&form, 6, c.rule, PlacementKeep::All);
            switch (c.sizing) {
            case Sizing::None:
                break;
            case Sizing::FirstOpening:
                if (opening == 0)
                    form.resize(500, 350);
                break;
            case Sizing::OuterEachOpening:
                WindowFrame::resizeOuter(&form, 461, 536, [&form] { SysLib::KeepOnScreen(&form); });
                break;
            case Sizing::PageAtTheFirst:
                if (opening == 0)
                    form.resize(SysLib::FirstOpeningSize({900, 800}, {440, 400}, SysLib::AvailableScreenArea(&form)));
                break;
            }
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 30000));
            ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&form));
            const QRect frame = form.windowHandle()->frameGeometry();
            EXPECT_EQ(frame.topLeft(), stored) << frame.x() << "," << frame.y();
            EXPECT_EQ(WindowFrame::outerCorner(&form), stored);
            if (!first)
                first = frame.size();
            EXPECT_EQ(frame.size(), *first);
            SysLib::SaveWindowPlacement(&form, 6, c.rule, PlacementKeep::All);
            form.hide();
        }
    }
}

// The frame corner of a window placed by its restore and not framed yet is the corner it
// is placed at, also before the showing: a cascade from it (the compose windows' n x 450
// twips) and rule B's corner kept from the window itself (an entry without a corner) count
// from it. Hidden and never shown, hidden after an earlier showing, shown under a held manager.
TEST_F(WindowTest, UnderAWindowManagerTheCornerOfAWindowNotFramedYetIsTheOnePlaced) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    SysLib::SetAvailableScreenAreaOverride(QRect());  // the manager's screen
    const auto back = qScopeGuard([] { SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000)); });
    enum class When { Hidden, HiddenAfterAShowing, ShownUnderAHeldManager };
    const struct {
        const char* name;
        When when;
        PlacementRule rule;
        WindowPlacement entry;
        QPoint shift;    // moved from its corner as read then
        QPoint expected;  // the frame's corner once framed
    } cases[] = {
        {"hidden, cascaded", When::Hidden, PlacementRule::A, {3000, 1500, 6000, 4500, 0}, {60, 60}, {260, 160}},
        {"shown before, cascaded", When::HiddenAfterAShowing, PlacementRule::A, {3000, 1500, 6000, 4500, 0}, {30, 30}, {230, 130}},
        {"held manager, cascaded", When::ShownUnderAHeldManager, PlacementRule::A, {3000, 1500, 6000, 4500, 0}, {30, 30}, {230, 130}},
        {"hidden, rule B without a corner", When::Hidden, PlacementRule::B, {-4500, -4500, 6000, 4500, 0}, {}, {200, 100}},
        {"shown before, rule B without a corner", When::HiddenAfterAShowing, PlacementRule::B, {-4500, -4500, 6000, 4500, 0}, {}, {200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget form;
        WindowStateTable[7] = {3000, 1500, 6000, 4500, 0};
        SysLib::RestoreWindowPlacement(&form, 7, c.rule, PlacementKeep::All);  // the window's own place: 200, 100
        if (c.when == When::HiddenAfterAShowing) {
            form.show();
            ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&form));
            form.hide();
        }
        WindowStateTable[7] = c.entry;
        std::optional<WindowManagerRun::HeldManager> held;
        if (c.when == When::ShownUnderAHeldManager) {
            held.emplace();
            ASSERT_TRUE(held->held());
        }
        SysLib::RestoreWindowPlacement(&form, 7, c.rule, PlacementKeep::All);
        if (c.when == When::ShownUnderAHeldManager)
            form.show();
        EXPECT_EQ(WindowFrame::outerCorner(&form), c.expected - c.shift);
        if (!c.shift.isNull())
            WindowFrame::moveOuter(&form, WindowFrame::outerCorner(&form) + c.shift);
        form.show();
        held.reset();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 30000));
        ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&form));
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.windowHandle()->frameGeometry().topLeft() == c.expected; }, 10000))
            << form.windowHandle()->frameGeometry().x() << "," << form.windowHandle()->frameGeometry().y();
    }
}

// moveOuter puts the frame's corner however far the window is from its frame: placed while
// hidden, moved once framed (also back from maximised), moved while shown and not framed yet
// (a new window, one shown again, one whose manager is held back until after the move).
TEST_F(WindowTest, UnderAWindowManagerMoveOuterPutsTheFramesCorner) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    enum class When { Hidden, Framed, BackFromMaximised, ShownNotFramed, ShownAgainNotFramed, HeldManager };
    const struct {
        const char* name;
        When when;
    } cases[] = {
        {"not yet shown", When::Hidden},
        {"framed, moved elsewhere", When::Framed},
        {"back from maximised, moved elsewhere", When::BackFromMaximised},
        {"shown, not yet framed, moved elsewhere", When::ShownNotFramed},
        {"shown again, not yet framed, moved elsewhere", When::ShownAgainNotFramed},
        {"under a held window manager, moved elsewhere", When::HeldManager},
    };
    const QPoint first(200, 150);
    const QPoint meant(420, 260);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget form;
        form.resize(400, 300);
        WindowFrame::moveOuter(&form, c.when == When::Hidden ? meant : first);
        switch (c.when) {
        case When::Hidden:
            form.show();
            break;
        case When::Framed:
            form.show();
            ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&form));
            WindowFrame::moveOuter(&form, meant);
            break;
        case When::BackFromMaximised:
            form.show();
            ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&form));
            form.showMaximized();
            ASSERT_TRUE(QTest::qWaitFor([&] { return WindowManagerRun::isMaximisedByTheManager(&form); }, 30000));
            form.showNormal();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isMaximized() && form.width() == 400; }, 30000));
            WindowFrame::moveOuter(&form, meant);
            break;
        case When::ShownNotFramed:
            form.show();
            WindowFrame::moveOuter(&form, meant);
            break;
        case When::ShownAgainNotFramed:
            form.show();
            ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&form));
            form.hide();
            form.show();
            WindowFrame::moveOuter(&form, meant);
            break;
        case When::HeldManager: {
            WindowManagerRun::HeldManager held;
            ASSERT_TRUE(held.held());
            form.show();
            WindowFrame::moveOuter(&form, meant);
            break;
        }
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, 30000));
        ASSERT_TRUE(WindowManagerRun::waitUntilFramed(&form));
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.windowHandle()->frameGeometry().topLeft() == meant; }, 10000))
            << form.windowHandle()->frameGeometry().x() << "," << form.windowHandle()->frameGeometry().y();
        EXPECT_EQ(WindowFrame::outerCorner(&form), meant);
    }
}

// A window that was never placed opens in the middle of the screen's free area.
TEST_F(WindowTest, AWindowNeverPlacedIsCentredInTheScreen) {
    SysLib::SetAvailableScreenAreaOverride(QRect(0, 0, 1024, 768));
    QWidget form;
    form.resize(1085, 700);
    SysLib::KeepOnScreen(&form);
    EXPECT_EQ(QRect(form.pos(), form.size()), QRect(0, 33, 1024, 700));
    SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000));
}

TEST_F(WindowTest, MaximisedWindowKeepsItsEarlierNormalRectangle) {
    {
        QWidget form;
        form.setGeometry(100, 50, 800, 600);
        SysLib::SaveWindowPos(&form, 5);
        form.setWindowState(Qt::WindowMaximized);
        SysLib::SaveWindowPos(&form, 5);
    }
    EXPECT_EQ(WindowStateTable[5].Left, 1500);
    EXPECT_EQ(WindowStateTable[5].Width, 12000);
    EXPECT_EQ(WindowStateTable[5].State, 2);

    QWidget form;
    SysLib::RestoreWindowPos(&form, 5, 100, 100);
    EXPECT_TRUE(form.windowState().testFlag(Qt::WindowMaximized));
    form.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(form.pos(), QPoint(100, 50));
    EXPECT_EQ(form.size(), QSize(800, 600));
}

TEST_F(WindowTest, MinimisedWindowReopensNormal) {
    WindowStateTable[9] = {1500, 1500, 6000, 4500, 0};
    QWidget form;
    form.setGeometry(300, 300, 500, 500);
    form.setWindowState(Qt::WindowMinimized);
    SysLib::SaveWindowPos(&form, 9);
    EXPECT_EQ(WindowStateTable[9].State, 1);
    EXPECT_EQ(WindowStateTable[9].Left, 1500);  // the rectangle of the last normal state stays

    QWidget again;
    SysLib::RestoreWindowPos(&again, 9, 0, 0);
    EXPECT_EQ(again.windowState(), Qt::WindowNoState);
    EXPECT_EQ(QRect(again.pos(), again.size()), QRect(100, 100, 400, 300));
}

TEST_F(WindowTest, RuleBSaveKeepsOffscreenAndEmptyValuesOut) {
    WindowStateTable[2] = {111, 222, 333, 444, 2};
    QWidget form;
    form.setGeometry(-30, 40, 200, 100);  // -450 twips
    SysLib::SaveWindowPlacement(&form, 2, PlacementRule::B, PlacementKeep::PositionAndState);
    EXPECT_EQ(WindowStateTable[2].Left, 111);
    EXPECT_EQ(WindowStateTable[2].Top, 600);
    EXPECT_EQ(WindowStateTable[2].Width, 333);
    EXPECT_EQ(WindowStateTable[2].State, 0);
}

class DefaultConfigTest : public SettingsFixture {
protected:
    static std::array<bool, 21> all(bool v) {
        std::array<bool, 21> a;
        a.fill(v);
        return a;
    }
};

TEST_F(DefaultConfigTest, ShowsTheStoredFlags) {
    ConfigSetting.Default_DrawingHP = {true, false, true, false};
    ConfigSetting.Default_ImageKaiin[20] = true;
    ConfigSetting.Default_MapKaiin = true;
    fDefaultConfig w;
    EXPECT_EQ(w.windowTitle(), U(u"画像公開初期設定"));
    auto* hp0 = w.findChild<QPushButton*>("spHP(0)");
    auto* hp1 = w.findChild<QPushButton*>("spHP(1)");
    ASSERT_TRUE(hp0 && hp1);
    EXPECT_TRUE(hp0->isChecked());
    EXPECT_EQ(hp0->text(), U(u"公開"));
    EXPECT_EQ(VbControl::backColor(hp0), 0xC0C0FFu);
    EXPECT_EQ(hp1->text(), U(u"非公開"));
    EXPECT_EQ(VbControl::backColor(hp1), 0x80FF80u);
    EXPECT_TRUE(w.findChild<QPushButton*>("spKaiin(24)")->isChecked());
    auto* map = w.findChild<QPushButton*>("spKaiin(26)");
    EXPECT_EQ(map->text(), U(u"会員"));
    EXPECT_EQ(VbControl::backColor(map), 0xFFFF00u);
    EXPECT_EQ(w.findChild<QPushButton*>("spHP(26)"), nullptr);
    EXPECT_EQ(w.findChild<QPushButton*>("pbGazouKokai(1)")->text(), U(u"非公開"));
}

TEST_F(DefaultConfigTest, PublishAllThenOkWritesTheFlagStrings) {
    StoreContext().setSelectNumber(QStringLiteral("2"));
    fDefaultConfig w;
    w.findChild<QPushButton*>("pbGazouKokai(0)")->click();
    EXPECT_FALSE(w.spKaiin(26)->isChecked());  // the map has no website toggle
    w.findChild<QPushButton*>("pbOK")->click();
    EXPECT_TRUE(w.saved());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(value("SysCfg.ini", "Default", "Default_DrawingHP"), "1111");
    EXPECT_EQ(value("SysCfg.ini", "Default", "Default_ImageHP"), QString(21, u'1'));
    EXPECT_EQ(value("SysCfg.ini", "Default", "Default_ImageKaiin"), QString(21, u'0'));
    EXPECT_EQ(value("SysCfg.ini", "Default", "Default_MovieHP"), "1");
    EXPECT_EQ(value("SysCfg.ini", "Default", "Default_MapKaiin"), "0");
    EXPECT_FALSE(exists("SysCfg2.ini"));
    EXPECT_EQ(ConfigSetting.Default_ImageHP, all(true));
    EXPECT_TRUE(ConfigSetting.Default_MovieHP);
}

TEST_F(DefaultConfigTest, OkOnAFileThatRefusesTheDefaultsSaysSoAndKeepsTheOldOnes) {
    write("SysCfg.ini", "[Default]\r\nDefault_MovieHP=0\r\n");
    fDefaultConfig w;
    w.show();
    QTest::mouseClick(w.findChild<QPushButton*>("pbGazouKokai(0)"), Qt::LeftButton);
    {
        RefusedSettingsFile refused(app.path(QStringLiteral("system\\SysCfg.ini")));
        QTest::mouseClick(w.findChild<QPushButton*>("pbOK"), Qt::LeftButton);
    }
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(u"75")) << boxes[0].prompt.toStdString();
    EXPECT_FALSE(w.saved());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(value("SysCfg.ini", "Default", "Default_MovieHP"), "0");
    EXPECT_FALSE(ConfigSetting.Default_MovieHP);
    EXPECT_NE(ConfigSetting.Default_ImageHP, all(true));
    EXPECT_TRUE(w.IsChanged());
    // Taken the next time.
    boxes.clear();
    QTest::mouseClick(w.findChild<QPushButton*>("pbOK"), Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(w.saved());
    EXPECT_EQ(value("SysCfg.ini", "Default", "Default_MovieHP"), "1");
    EXPECT_TRUE(ConfigSetting.Default_MovieHP);
}

TEST_F(DefaultConfigTest, MembersButtonPressesTheMapToo) {
    fDefaultConfig w;
    w.pbGazouKokai_Click(3);
    for (int i = 0; i < fDefaultConfig::kKaiinCount; ++i)
        EXPECT_TRUE(w.spKaiin(i)->isChecked()) << i;
    w.pbGazouKokai_Click(2);
    EXPECT_FALSE(w.spKaiin(26)->isChecked());
    w.pbGazouKokai_Click(7);
    EXPECT_FALSE(w.IsChanged());
}

// ｷｬﾝｾﾙ clicked: without a change the window closes at once; after one it asks, No keeps
// the window open with the change, Yes closes it without saving.
TEST_F(DefaultConfigTest, CancelAsksOnlyAfterAChange) {
    const auto cancel = [](fDefaultConfig& w) { QTest::mouseClick(w.findChild<QPushButton*>("pbCancel"), Qt::LeftButton); };
    {
        fDefaultConfig w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        cancel(w);
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_FALSE(w.saved());
    }
    fDefaultConfig w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.spHP(5), Qt::LeftButton);
    answer = MsgBox::vbNo;
    cancel(w);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, U(u"環境設定"));
    EXPECT_EQ(boxes[0].prompt, U(u"変更したシステムデータがあります。保存せずに終了してもよろしいですか？"));
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.spHP(5)->isChecked());
    answer = MsgBox::vbYes;
    cancel(w);
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.saved());
    EXPECT_FALSE(exists("SysCfg.ini"));
}

// Esc is no key of the window: the toggles keep their change and nothing is asked; the
// close box closes without a question and without saving.
TEST_F(DefaultConfigTest, EscKeepsTheChangesAndTheCloseBoxDropsThemWithoutAQuestion) {
    fDefaultConfig w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.spHP(5), Qt::LeftButton);
    ASSERT_TRUE(w.spHP(5)->isChecked());
    for (QWidget* target : {static_cast<QWidget*>(w.spHP(5)), w.findChild<QWidget*>("pbOK"), static_cast<QWidget*>(&w)}) {
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.spHP(5)->isChecked());
    EXPECT_TRUE(boxes.isEmpty());
    TestWindows::pressCloseBox(&w);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(w.saved());
    EXPECT_FALSE(exists("SysCfg.ini"));
}

TEST_F(DefaultConfigTest, OkWithoutChangeWritesAllSevenKeysAndLoadSeesThem) {
    ConfigSetting.Default_DrawingKaiin = {false, true, false, false};
    ConfigSetting.Default_MovieKaiin = true;
    fDefaultConfig w;
    w.pbOK_Click();
    EXPECT_TRUE(w.saved());
    EXPECT_EQ(IniFile::sectionEntries(app.path("system\\SysCfg.ini"), u"Default").size(), 7);
    EXPECT_EQ(value("SysCfg.ini", "Default", "Default_DrawingKaiin"), "0100");
    const auto before = ConfigSetting;
    reset();
    StoreContext().setSelectNumber(QStringLiteral("2"));
    SysFile::LoadConfig();
    EXPECT_EQ(ConfigSetting.Default_DrawingKaiin, before.Default_DrawingKaiin);
    EXPECT_TRUE(ConfigSetting.Default_MovieKaiin);
}

} // namespace
