// The two mouse rules for our own event filters: a disabled control (or a control of a
// disabled window) takes nothing, and a Click is a left press and release inside one control.
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSplitter>
#include <QStackedWidget>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

#include "platform/controls/MouseInput.h"
#include "support/ClickGestures.h"

namespace {

// A window with two labels whose filter counts the Clicks of each and the mouse input it
// would act on.
class TwoLinks : public QWidget {
public:
    // Iterating by reference lets the loop fill the links array itself. The window is both parent
    // and event filter of the two labels, so no other widget's events reach eventFilter here.
    TwoLinks() {
        auto* layout = new QVBoxLayout(this);
        for (QLabel*& l : links) {
            l = new QLabel(QStringLiteral("リンク"), this);
            l->setMinimumSize(80, 20);
            layout->addWidget(l);
            l->installEventFilter(this);
        }
    }
    // Sorts each event into refused or taken and then asks for Click and DblClick whatever the
    // sorting gave. Returning false lets the label still receive the event, so the filter only
    // observes and changes nothing about the delivery. Events that are neither refused nor mouse
    // input, such as a paint, land in neither list.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (MouseInput::refused(watched, e))
            refused << e->type();
        else if (MouseInput::isMouseInput(e))
            taken << e->type();
        if (clicks.isClick(watched, e)) {
            // The filter sits on two labels only, so whatever is not links[0] is links[1]. The
            // list therefore tells both how many Clicks came and on which label.
            clicked << (watched == links[0] ? 0 : 1);
            events << QStringLiteral("Click");
        }
        // Asked after isClick, so an event that counted as both would be noted as Click first and
        // DblClick second, the order the gesture test expects.
        if (ClickWatch::isDblClick(watched, e))
            events << QStringLiteral("DblClick");
        return false;
    }
    QLabel* links[2] = {};
    // One ClickWatch serves both labels, so a press on one and a release on the other go through
    // the same state.
    ClickWatch clicks;
    QList<int> clicked;
    QStringList events;  // Click and DblClick in the order raised
    QList<QEvent::Type> refused, taken;
};

// All gestures run on the same window and the same ClickWatch. Only the recorded lists are cleared
// between them, so a press left over from one gesture could show up as a wrong Click in the next.
TEST(MouseInput, EveryGestureOnALinkAndOnlyAClickIsOne) {
    TwoLinks w;
    w.show();
    for (const ClickGesture& g : clickGestures()) {
        SCOPED_TRACE(g.name);
        w.clicked.clear();
        w.events.clear();
        // The second label is pressed so that the recorded index must be 1. A Click credited to
        // the first label would give 0 and fail the comparison.
        g.perform(w.links[1]);
        EXPECT_EQ(w.clicked, g.isClick ? QList<int>{1} : QList<int>{});
        QStringList raised;
        if (g.isClick)
            raised << QStringLiteral("Click");
        // The two flags are independent: a gesture with both expects Click, DblClick in that
        // order, one with neither expects an empty list.
        if (g.isDblClick)
            raised << QStringLiteral("DblClick");
        EXPECT_EQ(w.events, raised);
    }
}

TEST(MouseInput, APressOnOneControlReleasedOverAnotherIsNoClick) {
    TwoLinks w;
    w.show();
    // The press grabs the mouse: its release reaches the first link, outside its rectangle.
    const QPoint overSecond = w.links[0]->mapFromGlobal(w.links[1]->mapToGlobal(w.links[1]->rect().center()));
    // Both events are sent to the first label, as a mouse grab would do. Only the release
    // position, translated into that label's coordinates, says that the pointer has moved over the
    // second one.
    QTest::mousePress(w.links[0], Qt::LeftButton, {}, w.links[0]->rect().center());
    QTest::mouseRelease(w.links[0], Qt::LeftButton, {}, overSecond);
    // A press disabled before its release ends no Click.
    QTest::mousePress(w.links[0], Qt::LeftButton, {}, w.links[0]->rect().center());
    // The release that follows reaches a disabled label. Once the label is enabled again, a second
    // release comes without a new press, and it must not be paired with the press from before the
    // disabling.
    w.links[0]->setEnabled(false);
    QTest::mouseRelease(w.links[0], Qt::LeftButton, {}, w.links[0]->rect().center());
    w.links[0]->setEnabled(true);
    QTest::mouseRelease(w.links[0], Qt::LeftButton, {}, w.links[0]->rect().center());
    // One check covers all three releases above: the one outside the label, the one while it was
    // disabled and the one after it was enabled again.
    EXPECT_TRUE(w.clicked.isEmpty());
}

// Counts the Clicks and DblClicks of the containers it watches.
class ContainerClicks : public QObject {
public:
    // Installed on the container alone, so it sees a child's mouse event only when the child
    // leaves it and Qt passes it on to the parent. Returning false keeps the container's own
    // handling in place.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watch.isClick(watched, e))
            ++clicks;
        if (ClickWatch::isDblClick(watched, e))
            ++dbls;
        return false;
    }
    ClickWatch watch;
    int clicks = 0, dbls = 0;
};

// A container sees the presses its children leave to it. They are its Click (and
// DblClick) but where the pointer is over a label or a frame inside it, which has a Click
// of its own: its background, a plain layout widget, a stack's page, a line, a disabled
// control leave the press the container's.
TEST(MouseInput, AContainerClicksOnlyWhereThePointerIsOverNoLabelOrFrame) {
    const struct {
        const char* name;
        // Puts the child into the container's layout and gives the widget to press (null:
        // the container's own background).
        std::function<QWidget*(QWidget* box, QVBoxLayout* layout)> make;
        // True when the press counts as the container's own Click, false when the child under the
        // pointer keeps it.
        bool containers;
    } cases[] = {
        {"the container's background", [](QWidget*, QVBoxLayout*) -> QWidget* { return nullptr; }, true},
        {"a plain layout widget",
         [](QWidget* box, QVBoxLayout* layout) {
             auto* row = new QWidget(box);
             row->setMinimumSize(80, 20);
             layout->addWidget(row);
             return row;
         },
         true},
        {"a page of a stack",
         [](QWidget* box, QVBoxLayout* layout) {
             auto* stack = new QStackedWidget(box);
             auto* page = new QWidget(stack);
             // The first widget added to a stack becomes its current page, so this page is visible
             // and can be pressed.
             stack->addWidget(page);
             stack->setMinimumSize(80, 20);
             layout->addWidget(stack);
             return page;
         },
         true},
        {"a line",
         [](QWidget* box, QVBoxLayout* layout) {
             // Same class as the framed case further down; only the HLine shape makes it a line.
             // The minimum height of 8 keeps the press point, 4 pixels above the bottom edge,
             // inside it.
             auto* line = new QFrame(box);
             line->setFrameShape(QFrame::HLine);
             line->setMinimumSize(80, 8);
             layout->addWidget(line);
             return line;
         },
         true},
        {"a disabled pane of a splitter",
         [](QWidget* box, QVBoxLayout* layout) {
             auto* split = new QSplitter(box);
             auto* pane = new QFrame(split);
             pane->setFrameShape(QFrame::Box);
             split->addWidget(pane);
             split->addWidget(new QFrame(split));
             split->setMinimumSize(80, 20);
             layout->addWidget(split);
             // Only the pane is disabled; the splitter around it stays enabled. An enabled
             // box-shaped frame would keep the Click, as the frame case below shows.
             pane->setEnabled(false);
             return pane;
         },
         true},
        {"a disabled label",
         [](QWidget* box, QVBoxLayout* layout) {
             auto* label = new QLabel(QStringLiteral("備考"), box);
             label->setMinimumSize(80, 20);
             // The single difference from the next case, and it turns the expected result around.
             label->setEnabled(false);
             layout->addWidget(label);
             return label;
         },
         true},
        {"a label",
         [](QWidget* box, QVBoxLayout* layout) {
             auto* label = new QLabel(QStringLiteral("備考"), box);
             label->setMinimumSize(80, 20);
             layout->addWidget(label);
             return label;
         },
         false},
        {"a label in a plain layout widget",
         [](QWidget* box, QVBoxLayout* layout) {
             auto* row = new QWidget(box);
             auto* label = new QLabel(QStringLiteral("表示日数"), row);
             label->setMinimumSize(80, 20);
             (new QHBoxLayout(row))->addWidget(label);
             layout->addWidget(row);
             // Gives the label and not the row, since a press on the bare row would only repeat
             // the plain layout widget case.
             return label;
         },
         false},
        {"a frame",
         [](QWidget* box, QVBoxLayout* layout) {
             auto* frame = new QFrame(box);
             frame->setFrameShape(QFrame::Box);
             frame->setMinimumSize(80, 20);
             layout->addWidget(frame);
             return frame;
         },
         false},
        {"a group box's inside",
         [](QWidget* box, QVBoxLayout* layout) {
             auto* frame = new QGroupBox(QStringLiteral("入居者"), box);
             frame->setMinimumSize(80, 40);
             layout->addWidget(frame);
             // The press goes to the group box itself near its lower right corner, so inside the
             // box and away from its title.
             return frame;
         },
         false},
        {"a label in a group box",
         [](QWidget* box, QVBoxLayout* layout) {
             auto* frame = new QGroupBox(QStringLiteral("入居者"), box);
             auto* label = new QLabel(QStringLiteral("氏名"), frame);
             label->setMinimumSize(80, 20);
             (new QVBoxLayout(frame))->addWidget(label);
             layout->addWidget(frame);
             return label;
         },
         false},
    };
    // Each case has its own box and its own counters, so nothing carries over from one child to
    // the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget box;
        auto* layout = new QVBoxLayout(&box);
        // The margin leaves a strip of bare background, so the point (4, 4) used for the null case
        // lies on the box and on no child.
        layout->setContentsMargins(12, 12, 12, 12);
        QWidget* child = c.make(&box, layout);
        ContainerClicks counts;
        box.installEventFilter(&counts);
        box.show();
        // The child's size is read just below, so the layout must have run first. A window that
        // never appears ends the test here.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QWidget* target = child != nullptr ? child : &box;
        // Near the lower right corner of the child: one of 80 by 20 is pressed at (76, 16).
        const QPoint at = child != nullptr ? QPoint(child->width() - 4, child->height() - 4) : QPoint(4, 4);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        EXPECT_EQ(counts.clicks, c.containers ? 1 : 0) << "a click";
        // The counters are not reset, so the expected numbers are running totals. For a
        // container's own press they go from 1 to 2 Clicks with 1 DblClick: a double click adds
        // one of each. The right click after it must leave the total at 2.
        doubleClick(target, Qt::LeftButton, at);
        EXPECT_EQ(counts.clicks, c.containers ? 2 : 0) << "a double click";
        EXPECT_EQ(counts.dbls, c.containers ? 1 : 0) << "a double click";
        QTest::mouseClick(target, Qt::RightButton, {}, at);
        EXPECT_EQ(counts.clicks, c.containers ? 2 : 0) << "a right click";
    }
}

// Over the plain layout widgets of a container, a press on one released over another is
// no Click.
TEST(MouseInput, AContainersClickIsAPressAndReleaseOverTheSameChild) {
    QWidget box;
    auto* layout = new QVBoxLayout(&box);
    QWidget* rows[2] = {new QWidget(&box), new QWidget(&box)};
    for (QWidget* r : rows) {
        r->setMinimumSize(80, 20);
        layout->addWidget(r);
    }
    int clicks = 0;
    box.installEventFilter(new ClickHook(&box, [&](QObject* clicked) {
        // The events are sent to a row, yet the object reported must be the container that was
        // hooked.
        EXPECT_EQ(clicked, &box);
        ++clicks;
    }));
    box.show();
    const QPoint overSecond = rows[0]->mapFromGlobal(rows[1]->mapToGlobal(rows[1]->rect().center()));
    // Both points lie inside the container, so comparing the release with the container's
    // rectangle alone would count a Click here. It is the change of child that prevents it.
    QTest::mousePress(rows[0], Qt::LeftButton, {}, rows[0]->rect().center());
    QTest::mouseRelease(rows[0], Qt::LeftButton, {}, overSecond);
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(rows[0], Qt::LeftButton, {}, rows[0]->rect().center());
    EXPECT_EQ(clicks, 1);
    // A double click adds exactly one Click, also on the other row, so the total goes from 1 to 2.
    doubleClick(rows[1], Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

TEST(MouseInput, ADisabledControlOrWindowRefusesEveryKindOfMouseInput) {
    TwoLinks w;
    w.show();
    QLabel* link = w.links[0];
    // Sends seven mouse events straight to the label, also when it is its window that is disabled.
    // The move and the context menu are built by hand and sent with sendEvent.
    const auto sendAll = [&] {
        QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseDClick(link, Qt::LeftButton);
        QTest::mouseClick(link, Qt::RightButton);
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), link->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(link, &move);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3), link->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(link, &menu);
    };
    // The order matters, as the lists are compared whole: press and release of the left click, the
    // lone double-click event, press and release of the right click, then the move and the menu.
    const QList<QEvent::Type> all = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                     QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseMove,
                                     QEvent::ContextMenu};
    const struct {
        const char* what;
        // Disabling the window also disables the label in it, without setEnabled being called on
        // the label.
        QWidget* disabled;
    } cases[] = {{"the control", link}, {"its window", &w}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w.refused.clear();
        w.taken.clear();
        c.disabled->setEnabled(false);
        sendAll();
        EXPECT_TRUE(w.taken.isEmpty());
        EXPECT_EQ(w.refused, all);
        w.refused.clear();
        // Enabling again shows that the refusal came from the disabled state alone, and it hands
        // the next case an enabled label and window.
        c.disabled->setEnabled(true);
        sendAll();
        EXPECT_EQ(w.taken, all);
        EXPECT_TRUE(w.refused.isEmpty());
    }
}

} // namespace
