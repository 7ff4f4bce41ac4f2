#pragma once
// The mouse gestures a user makes on a control that acts on a click, each with whether it
// is one: only a left press and a left release inside the control, while the control and
// its window are enabled. The release of a press goes to the pressed control wherever the
// pointer is, as Qt's mouse grab delivers it.

#include <QTest>
#include <QWidget>

#include <functional>
#include <vector>

struct ClickGesture {
    const char* name;
    std::function<void(QWidget*)> perform;
    bool isClick;
};

inline const std::vector<ClickGesture>& clickGestures() {
    static const std::vector<ClickGesture> gestures = {
        {"a left press and release inside", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); },
         true},
        {"a right press and release", [](QWidget* w) { QTest::mouseClick(w, Qt::RightButton, {}, w->rect().center()); },
         false},
        {"a middle press and release", [](QWidget* w) { QTest::mouseClick(w, Qt::MiddleButton, {}, w->rect().center()); },
         false},
        {"a left press released outside",
         [](QWidget* w) {
             QTest::mousePress(w, Qt::LeftButton, {}, w->rect().center());
             QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(w->width() + 20, w->height() / 2));
         },
         false},
        {"a left release without a press",
         [](QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton, {}, w->rect().center()); }, false},
        {"a left press and release on the disabled control",
         [](QWidget* w) {
             w->setEnabled(false);
             QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
             w->setEnabled(true);
         },
         false},
        {"a left press and release in a disabled window",
         [](QWidget* w) {
             w->window()->setEnabled(false);
             QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
             w->window()->setEnabled(true);
         },
         false},
    };
    return gestures;
}
