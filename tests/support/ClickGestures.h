#pragma once
// The mouse gestures a user makes on a control that acts on a click, each with whether it
// is one: only a left press and a left release inside the control, while the control and
// its window are enabled; a left double click is one Click, then one DblClick. The release
// of a press goes to the pressed control wherever the pointer is, as Qt's mouse grab
// delivers it; a double click reaches a widget as a press, a release, a double-click press
// and a release.

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

struct ClickGesture {
    // What the gesture disables while it runs. Qt hands the input of a disabled control
    // on to its container, which takes it as its own; disabling a window moves the focus
    // out of it.
    enum class Disables { Nothing, Control, Window };

    const char* name;
    std::function<void(QWidget*)> perform;
    bool isClick;
    bool isDblClick = false;
    Disables disables = Disables::Nothing;
};

// The point of w where a user's press is w's own: its centre, or for a container whose
// centre lies on a label or a frame inside it (they have a Click of their own) the nearest
// point without one, as a press on a window's or a frame's background lands.
inline QPoint ownSpot(const QWidget* w) {
    const auto background = [w](QPoint p) {
        for (const QWidget* c = w->childAt(p); c != nullptr && c != w; c = c->parentWidget()) {
            const auto* frame = qobject_cast<const QFrame*>(c);
            const bool plainFrame = frame != nullptr && c->metaObject() == &QFrame::staticMetaObject
                                    && frame->frameShape() != QFrame::HLine && frame->frameShape() != QFrame::VLine;
            if (c->isEnabled() && (qobject_cast<const QLabel*>(c) || qobject_cast<const QGroupBox*>(c) || plainFrame))
                return false;
        }
        return true;
    };
    const QPoint centre = w->rect().center();
    if (background(centre))
        return centre;
    const int reach = std::max(w->width(), w->height());
    for (int r = 2; r < reach; r += 2)
        for (int d = -r; d <= r; d += 2)
            for (const QPoint p : {centre + QPoint(d, -r), centre + QPoint(d, r), centre + QPoint(-r, d), centre + QPoint(r, d)})
                if (w->rect().contains(p) && background(p))
                    return p;
    return centre;
}

// A double click of `button` on w, as the window system delivers it to a widget.
inline void doubleClick(QWidget* w, Qt::MouseButton button, QPoint at = QPoint()) {
    if (at.isNull())
        at = ownSpot(w);
    QTest::mouseClick(w, button, {}, at);
    QTest::mouseDClick(w, button, {}, at);
    QTest::mouseRelease(w, button, {}, at);
}

// The gestures on one cell of a grid, sent to its cells (the viewport) at the cell's point,
// with another cell's point for the presses released elsewhere; a double click is one Click.
struct CellGesture {
    const char* name;
    std::function<void(QWidget* cells, QPoint at, QPoint other)> perform;
    bool isClick;
};

inline const std::vector<CellGesture>& cellGestures() {
    static const std::vector<CellGesture> gestures = {
        {"a left click", [](QWidget* c, QPoint at, QPoint) { QTest::mouseClick(c, Qt::LeftButton, {}, at); }, true},
        {"a left double click", [](QWidget* c, QPoint at, QPoint) { doubleClick(c, Qt::LeftButton, at); }, true},
        {"a right click", [](QWidget* c, QPoint at, QPoint) { QTest::mouseClick(c, Qt::RightButton, {}, at); }, false},
        {"a left release alone", [](QWidget* c, QPoint at, QPoint) { QTest::mouseRelease(c, Qt::LeftButton, {}, at); },
         false},
        {"pressed on another cell, released on it",
         [](QWidget* c, QPoint at, QPoint other) {
             QTest::mousePress(c, Qt::LeftButton, {}, other);
             QTest::mouseRelease(c, Qt::LeftButton, {}, at);
         },
         false},
        {"pressed on it, released on another cell",
         [](QWidget* c, QPoint at, QPoint other) {
             QTest::mousePress(c, Qt::LeftButton, {}, at);
             QTest::mouseRelease(c, Qt::LeftButton, {}, other);
         },
         false},
    };
    return gestures;
}

inline const std::vector<ClickGesture>& clickGestures() {
    static const std::vector<ClickGesture> gestures = {
        {"a left press and release inside", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, ownSpot(w)); },
         true},
        {"a right press and release", [](QWidget* w) { QTest::mouseClick(w, Qt::RightButton, {}, ownSpot(w)); },
         false},
        {"a middle press and release", [](QWidget* w) { QTest::mouseClick(w, Qt::MiddleButton, {}, ownSpot(w)); },
         false},
        {"a left press released outside",
         [](QWidget* w) {
             QTest::mousePress(w, Qt::LeftButton, {}, ownSpot(w));
             QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(w->width() + 20, w->height() / 2));
         },
         false},
        {"a left press released above and left of it",
         [](QWidget* w) {
             QTest::mousePress(w, Qt::LeftButton, {}, ownSpot(w));
             QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(-20, -20));
         },
         false},
        {"a left double click", [](QWidget* w) { doubleClick(w, Qt::LeftButton); }, true, true},
        {"a right double click", [](QWidget* w) { doubleClick(w, Qt::RightButton); }, false},
        {"a left release without a press",
         [](QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton, {}, ownSpot(w)); }, false},
        {"a left press and release on the disabled control",
         [](QWidget* w) {
             w->setEnabled(false);
             QTest::mouseClick(w, Qt::LeftButton, {}, ownSpot(w));
             w->setEnabled(true);
         },
         false, false, ClickGesture::Disables::Control},
        {"a left press and release in a disabled window",
         [](QWidget* w) {
             w->window()->setEnabled(false);
             QTest::mouseClick(w, Qt::LeftButton, {}, ownSpot(w));
             w->window()->setEnabled(true);
         },
         false, false, ClickGesture::Disables::Window},
        {"a left double click in a disabled window",
         [](QWidget* w) {
             w->window()->setEnabled(false);
             doubleClick(w, Qt::LeftButton);
             w->window()->setEnabled(true);
         },
         false, false, ClickGesture::Disables::Window},
    };
    return gestures;
}
