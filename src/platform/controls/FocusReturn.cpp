#include "platform/controls/FocusReturn.h"

#include "platform/controls/AppFilter.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// The control that lost the focus because a widget around it was disabled, and that widget.
struct Held {
    QPointer<QWidget> control;
    QPointer<QWidget> disabled;
    bool operator==(const Held& other) const { return control == other.control && disabled == other.disabled; }
};

// The nearest widget around w (w not counted) that was disabled itself, within w's window.
QWidget* disabledAround(const QWidget* w) {
    for (QWidget* up = w->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (up->testAttribute(Qt::WA_ForceDisabled))
            return up;
        if (up->isWindow())
            break;
    }
    return nullptr;
}

bool takesFocus(const QWidget* w) { return w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus; }

// The control of the window with the focus; none when the window itself has it (Qt gives
// it to a window activated with no control that takes it).
QWidget* focusedControl(const QWidget* window) {
    QWidget* f = window->focusWidget();
    return f == window ? nullptr : f;
}

class Rule : public QObject {
public:
    explicit Rule(QObject* parent) : QObject(parent) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now == nullptr)
                return;
            if (m_last.size() > 256)
                m_last.removeIf([](const auto& entry) { return entry.value().isNull(); });
            if (now != now->window())
                m_last.insert(now->window(), now);
        });
    }

    QWidget* last(const QWidget* window) const {
        QWidget* w = m_last.value(window).data();
        return w != nullptr && w->window() == window ? w : nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusOut:
        case QEvent::FocusIn:
            return focusEvent(watched, event);
        case QEvent::EnabledChange:
            if (auto* w = qobject_cast<QWidget*>(watched); w != nullptr && w->isEnabled())
                enabled(w);
            return false;
        default:
            return false;
        }
    }

private:
    bool focusEvent(QObject* watched, QEvent* event) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w == nullptr)
            return false;
        if (m_returning != nullptr && (w == m_returning || m_returning->isAncestorOf(w)))
            return true;
        if (event->type() != QEvent::FocusOut || w->isEnabled() || w->testAttribute(Qt::WA_ForceDisabled))
            return false;
        QWidget* around = disabledAround(w);
        if (around == nullptr)
            return false;
        forget(w);
        m_held.append(Held{w, around});
        return true;
    }

    void forget(const QWidget* control) {
        m_held.removeIf([control](const Held& h) { return h.control.isNull() || h.disabled.isNull() || h.control == control; });
    }

    void enabled(QWidget* w) {
        for (qsizetype i = 0; i < m_held.size(); ++i) {
            const Held h = m_held[i];
            if (h.control.isNull() || h.disabled.isNull()) {
                m_held.removeAt(i--);
                continue;
            }
            if (h.control == w && takesFocus(w)) {
                m_held.removeAt(i--);
                giveBack(w);
            } else if (h.disabled == w) {
                // enabled, and its control cannot take the focus back (yet: the code may
                // enable or show it right after the window)
                QTimer::singleShot(0, this, [this, control = h.control, around = QPointer<QWidget>(w)] {
                    const qsizetype at = m_held.indexOf(Held{control, around});
                    if (at < 0 || control.isNull() || around.isNull())
                        return;
                    m_held.removeAt(at);
                    if (takesFocus(control))
                        giveBack(control);
                    else
                        moveOn(control, around);
                });
            }
        }
        giveBackInactive(w);
    }

    // A window disabled while another one (a box) was active lost its control's focus
    // without a word, after the control heard of the other window: the control is its
    // focus again, as on the way back from that window.
    void giveBackInactive(QWidget* enabledAgain) {
        QWidget* window = enabledAgain->window();
        if (focusedControl(window) != nullptr)
            return;
        const QPointer<QWidget> last = m_last.value(window);
        if (last.isNull() || last->window() != window || (last != enabledAgain && !enabledAgain->isAncestorOf(last))
            || !takesFocus(last))
            return;
        last->setFocus(Qt::ActiveWindowFocusReason);
    }

    void giveBack(QWidget* control) {
        QWidget* window = control->window();
        if (focusedControl(window) != nullptr && focusedControl(window) != control)
            return leaveQuietly(control);
        m_returning = window;
        control->setFocus(Qt::OtherFocusReason);
        m_returning = nullptr;
    }

    // The control hears of the leaving it was spared, as the focus does not come back.
    void leaveQuietly(QWidget* control) {
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(control, &out);
    }

    void moveOn(QWidget* control, QWidget* enabledAgain) {
        QWidget* window = control->window();
        leaveQuietly(control);
        if (focusedControl(window) != nullptr || !window->isEnabled())
            return;
        QWidget* next = nextTaking(control, enabledAgain, Qt::TabFocus);
        if (next == nullptr)
            next = nextTaking(control, enabledAgain, Qt::ClickFocus);
        if (next != nullptr)
            next->setFocus(Qt::TabFocusReason);
    }

    static QWidget* nextTaking(QWidget* from, const QWidget* within, Qt::FocusPolicy policy) {
        for (QWidget* next = from->nextInFocusChain(); next != nullptr && next != from; next = next->nextInFocusChain())
            if (within->isAncestorOf(next) && takesFocus(next) && (next->focusPolicy() & policy) != 0)
                return next;
        return nullptr;
    }

    QList<Held> m_held;
    QHash<const QWidget*, QPointer<QWidget>> m_last;  // a window's last control with the focus
    QWidget* m_returning = nullptr;
};


} // namespace

namespace FocusReturn {

void install() { AppFilter::installOnce<Rule>(); }

QWidget* lastControl(const QWidget* window) {
    Rule* rule = nullptr;
    if (qApp != nullptr)
        for (QObject* child : qApp->children())
            if (auto* found = dynamic_cast<Rule*>(child)) {
                rule = found;
                break;
            }
    return rule != nullptr && window != nullptr ? rule->last(window) : nullptr;
}

} // namespace FocusReturn
