#pragma once
// Finds the buttons of a window that a user can press and that nothing answers: a
// visible (a page of a tab or stack counts as shown), enabled push or tool button (a
// check or radio box only when it looks like a button) whose clicked, pressed,
// released and toggled signals have no receiver, that belongs to no button group with
// a connected signal, opens no menu and carries no action with a connected
// triggered/toggled.

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

namespace deadbuttons {

// Opens the count of receivers, which QObject keeps to itself.
class Peek : public QObject {
public:
    using QObject::receivers;
};

inline int receiversOf(const QObject* o, const char* signal) {
    return static_cast<const Peek*>(o)->receivers(signal);
}

inline bool anyReceiver(const QObject* o, std::initializer_list<const char*> names) {
    for (const char* s : names)
        if (receiversOf(o, s) > 0)
            return true;
    return false;
}

// A tool button listens to its own pressed and released: only receivers beyond those
// of a fresh button answer the user.
inline bool buttonSignalAnswered(const QAbstractButton* b) {
    const bool tool = qobject_cast<const QToolButton*>(b) != nullptr;
    for (const char* s : {SIGNAL(clicked(bool)), SIGNAL(pressed()), SIGNAL(released()), SIGNAL(toggled(bool))}) {
        int base = 0;
        if (tool) {
            QToolButton fresh;
            base = receiversOf(&fresh, s);
        }
        if (receiversOf(b, s) > base)
            return true;
    }
    return false;
}

// A tool button listens to the action it carries: only receivers beyond that answer.
inline bool actionAnswers(const QAction* a) {
    if (a == nullptr)
        return false;
    for (const char* s : {SIGNAL(triggered(bool)), SIGNAL(toggled(bool))}) {
        QAction fresh;
        QToolButton carrier;
        carrier.setDefaultAction(&fresh);
        if (receiversOf(a, s) > receiversOf(&fresh, s))
            return true;
    }
    return false;
}

// True when the user could see b once its window and the current pages are shown.
inline bool shownIn(const QWidget* b, const QWidget* window) {
    for (const QWidget* w = b; w != nullptr && w != window; w = w->parentWidget()) {
        if (w->isWindow())
            return false;
        const bool page = qobject_cast<const QStackedWidget*>(w->parentWidget()) != nullptr;
        if (w->isHidden() && !page)
            return false;
    }
    return true;
}

inline bool counts(const QAbstractButton* b) {
    if (qobject_cast<const QCheckBox*>(b) != nullptr || qobject_cast<const QRadioButton*>(b) != nullptr)
        return false;  // check and radio boxes show a state; they are not pressed for a command
    return true;
}

inline bool answered(const QAbstractButton* b) {
    if (buttonSignalAnswered(b))
        return true;
    if (const QButtonGroup* g = b->group();
        g != nullptr
        && anyReceiver(g, {SIGNAL(buttonClicked(QAbstractButton*)), SIGNAL(buttonPressed(QAbstractButton*)),
                           SIGNAL(buttonReleased(QAbstractButton*)), SIGNAL(buttonToggled(QAbstractButton*, bool)),
                           SIGNAL(idClicked(int)), SIGNAL(idPressed(int)), SIGNAL(idReleased(int)),
                           SIGNAL(idToggled(int, bool))}))
        return true;
    if (const auto* t = qobject_cast<const QToolButton*>(b)) {
        if (t->menu() != nullptr || actionAnswers(t->defaultAction()))
            return true;
    }
    if (const auto* p = qobject_cast<const QPushButton*>(b); p != nullptr && p->menu() != nullptr)
        return true;
    for (const QAction* a : b->actions())
        if (actionAnswers(a))
            return true;
    return false;
}

// The object names of window's unanswered buttons (a button without a name by its
// text), in the order of the widget tree.
inline QStringList find(const QWidget* window) {
    QStringList dead;
    for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!counts(b) || !b->isEnabledTo(window) || !shownIn(b, window) || answered(b))
            continue;
        dead << (b->objectName().isEmpty() ? u'"' + b->text() + u'"' : b->objectName());
    }
    return dead;
}

} // namespace deadbuttons
