// The two mouse rules for our own event filters: a disabled control (or a control of a
// disabled window) takes nothing, and a Click is a left press and release inside one control.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "platform/controls/MouseInput.h"
#include "support/ClickGestures.h"

namespace {

// A window with two labels whose filter counts the Clicks of each and the mouse input it
// would act on.
class TwoLinks : public QWidget {
public:
    TwoLinks() {
        auto* layout = new QVBoxLayout(this);
        for (QLabel*& l : links) {
            l = new QLabel(QStringLiteral("リンク"), this);
            l->setMinimumSize(80, 20);
            layout->addWidget(l);
            l->installEventFilter(this);
        }
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (MouseInput::refused(watched, e))
            refused << e->type();
        else if (MouseInput::isMouseInput(e))
            taken << e->type();
        if (clicks.isClick(watched, e)) {
            clicked << (watched == links[0] ? 0 : 1);
            events << QStringLiteral("Click");
        }
        if (ClickWatch::isDblClick(watched, e))
            events << QStringLiteral("DblClick");
        return false;
    }
    QLabel* links[2] = {};
    ClickWatch clicks;
    QList<int> clicked;
    QStringList events;  // Click and DblClick in the order raised
    QList<QEvent::Type> refused, taken;
};

TEST(MouseInput, EveryGestureOnALinkAndOnlyAClickIsOne) {
    TwoLinks w;
    w.show();
    for (const ClickGesture& g : clickGestures()) {
        SCOPED_TRACE(g.name);
        w.clicked.clear();
        w.events.clear();
        g.perform(w.links[1]);
        EXPECT_EQ(w.clicked, g.isClick ? QList<int>{1} : QList<int>{});
        QStringList raised;
        if (g.isClick)
            raised << QStringLiteral("Click");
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
    QTest::mousePress(w.links[0], Qt::LeftButton, {}, w.links[0]->rect().center());
    QTest::mouseRelease(w.links[0], Qt::LeftButton, {}, overSecond);
    // A press disabled before its release ends no Click.
    QTest::mousePress(w.links[0], Qt::LeftButton, {}, w.links[0]->rect().center());
    w.links[0]->setEnabled(false);
    QTest::mouseRelease(w.links[0], Qt::LeftButton, {}, w.links[0]->rect().center());
    w.links[0]->setEnabled(true);
    QTest::mouseRelease(w.links[0], Qt::LeftButton, {}, w.links[0]->rect().center());
    EXPECT_TRUE(w.clicked.isEmpty());
}

// A container sees the presses and releases its labels leave to it: a Click on a label is
// its Click too, a press on one label released over the other is none.
TEST(MouseInput, AContainersClickIsAPressAndReleaseOverTheSameChild) {
    QWidget box;
    auto* layout = new QVBoxLayout(&box);
    QLabel* labels[2] = {new QLabel(QStringLiteral("上"), &box), new QLabel(QStringLiteral("下"), &box)};
    for (QLabel* l : labels) {
        l->setMinimumSize(80, 20);
        layout->addWidget(l);
    }
    int clicks = 0;
    box.installEventFilter(new ClickHook(&box, [&](QObject* clicked) {
        EXPECT_EQ(clicked, &box);
        ++clicks;
    }));
    box.show();
    const QPoint overSecond = labels[0]->mapFromGlobal(labels[1]->mapToGlobal(labels[1]->rect().center()));
    QTest::mousePress(labels[0], Qt::LeftButton, {}, labels[0]->rect().center());
    QTest::mouseRelease(labels[0], Qt::LeftButton, {}, overSecond);
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(labels[0], Qt::LeftButton, {}, labels[0]->rect().center());
    EXPECT_EQ(clicks, 1);
    doubleClick(labels[1], Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

TEST(MouseInput, ADisabledControlOrWindowRefusesEveryKindOfMouseInput) {
    TwoLinks w;
    w.show();
    QLabel* link = w.links[0];
    const auto sendAll = [&] {
        QTest::mouseClick(link, Qt::LeftButton);
        QTest::mouseDClick(link, Qt::LeftButton);
        QTest::mouseClick(link, Qt::RightButton);
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), link->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(link, &move);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 3), link->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(link, &menu);
    };
    const QList<QEvent::Type> all = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                     QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseMove,
                                     QEvent::ContextMenu};
    const struct {
        const char* what;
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
        c.disabled->setEnabled(true);
        sendAll();
        EXPECT_EQ(w.taken, all);
        EXPECT_TRUE(w.refused.isEmpty());
    }
}

} // namespace
