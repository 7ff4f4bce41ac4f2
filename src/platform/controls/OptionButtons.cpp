#include "platform/controls/OptionButtons.h"

#include "platform/controls/AppFilter.h"
#include "platform/controls/VbControl.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QRadioButton>

namespace {

// The options of the group radio belongs to (itself included), in the order they were made.
QList<QAbstractButton*> groupOf(QRadioButton* radio) {
    if (QButtonGroup* group = radio->group(); group != nullptr && group->exclusive())
        return group->buttons();
    QList<QAbstractButton*> out;
    if (!radio->autoExclusive() || radio->parentWidget() == nullptr) {
        out << radio;
        return out;
    }
    for (QRadioButton* other : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (other->autoExclusive() && other->group() == nullptr)
            out << other;
    return out;
}

bool usable(const QWidget* w) { return w->isEnabled() && w->isVisibleTo(w->window()); }

bool takesTab(const QWidget* w) {
    const QWidget* taking = w->focusProxy() != nullptr ? w->focusProxy() : w;
    return (taking->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && usable(taking);
}

// Whether the window's order names the option: an option the order leaves out stands behind
// its last control, among the options and the controls that are no stops (shown or not).
// (An order that ends on an option, a control and another option of one group reads its
// last option as left out.)
bool namedByOrder(const QAbstractButton* option) {
    const int index = VbControl::givenTabIndex(option);
    for (QWidget* w : VbControl::controls(option->window()))
        if (VbControl::givenTabIndex(w) > index && qobject_cast<QRadioButton*>(w) == nullptr
            && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return true;
    return false;
}

// The group's stop stands at the group's place in the window's order: its own place where
// the order names it (another control may stand between the options), else the place of
// the option the order put first. An order that names only some options leaves the others
// behind its last control, and a stop there would take the group out of its place: that
// stop is moved behind the options that stand together at the first one's place.
void placeStop(const QList<QAbstractButton*>& group, QAbstractButton* stop) {
    QAbstractButton* first = nullptr;
    for (QAbstractButton* b : group) {
        const int index = VbControl::givenTabIndex(b);
        if (index < 0)
            return;  // no order numbers the group
        if (first == nullptr || index < VbControl::givenTabIndex(first))
            first = b;
    }
    if (first == nullptr || first == stop || namedByOrder(stop))
        return;
    QWidget* last = first;  // the last option of the run from the first one
    for (QWidget* w = first->nextInFocusChain(); w != first; w = w->nextInFocusChain()) {
        if (w == stop)
            return;  // in its place already
        if (auto* option = qobject_cast<QAbstractButton*>(w); option != nullptr && group.contains(option))
            last = w;
        else if (takesTab(w) || w->isWindow())
            break;
    }
    QWidget::setTabOrder(last, stop);
}

// The group's one stop goes to its chosen option (its first usable one while none is).
void oneStop(const QList<QAbstractButton*>& group) {
    bool anyStop = false;
    QAbstractButton* stop = nullptr;
    for (QAbstractButton* b : group) {
        anyStop = anyStop || (b->focusPolicy() & Qt::TabFocus) != 0;
        if (b->isChecked() && usable(b))
            stop = b;
    }
    if (!anyStop)
        return;
    for (QAbstractButton* b : group)
        if (stop == nullptr && usable(b) && b->focusPolicy() != Qt::NoFocus)
            stop = b;
    for (QAbstractButton* b : group) {
        if (b->focusPolicy() == Qt::NoFocus)
            continue;
        const Qt::FocusPolicy wanted = b == stop ? Qt::StrongFocus : Qt::ClickFocus;
        if (b->focusPolicy() != wanted)
            b->setFocusPolicy(wanted);
    }
    if (stop != nullptr)
        placeStop(group, stop);
}

// Every option group of the window has its one stop.
void oneStopPerGroup(QWidget* window) {
    QList<QRadioButton*> seen;
    for (QRadioButton* radio : window->findChildren<QRadioButton*>()) {
        if (seen.contains(radio) || radio->window() != window)
            continue;
        const QList<QAbstractButton*> group = groupOf(radio);
        for (QAbstractButton* b : group)
            if (auto* r = qobject_cast<QRadioButton*>(b))
                seen << r;
        if (group.size() > 1)
            oneStop(group);
    }
}

bool isTab(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

class Rule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            // before Qt's focus step, which follows the stops
            if (watched->isWidgetType() && isTab(static_cast<QKeyEvent*>(event)))
                oneStopPerGroup(static_cast<QWidget*>(watched)->window());
            return false;
        case QEvent::MouseButtonPress:
            // A new press ends the mark of a double click whose release went elsewhere (a
            // box opened by the DblClick took it).
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_doubled = nullptr;
            return false;
        case QEvent::MouseButtonDblClick:
            if (auto* radio = qobject_cast<QRadioButton*>(watched);
                radio != nullptr && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_doubled = radio;
            return false;
        case QEvent::MouseButtonRelease:
            // the double click's own release clicks nothing: its Click was the first release
            if (watched == m_doubled && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_doubled->setDown(false);
                m_doubled = nullptr;
            }
            return false;
        default:
            return false;
        }
    }

private:
    QPointer<QRadioButton> m_doubled;
};

} // namespace

namespace OptionButtons {

void install() { AppFilter::installOnce<Rule>(); }

} // namespace OptionButtons
