#include "platform/controls/OptionButtons.h"

#include "platform/controls/AppFilter.h"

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
