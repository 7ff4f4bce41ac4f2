#include "platform/controls/MouseInput.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace MouseInput {

bool isMouseInput(const QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool refused(const QObject* watched, const QEvent* e) {
    if (!isMouseInput(e) || watched == nullptr || !watched->isWidgetType())
        return false;
    return !static_cast<const QWidget*>(watched)->isEnabled();
}

} // namespace MouseInput

namespace {

// A control that takes no press itself but has a Click of its own: a label (a picture box
// too), a frame (Qt's plain QFrame other than a line, a group box). Qt hands its press on
// to the container.
bool clicksOnItsOwn(const QWidget* w) {
    if (qobject_cast<const QLabel*>(w) != nullptr || qobject_cast<const QGroupBox*>(w) != nullptr)
        return true;
    const auto* frame = qobject_cast<const QFrame*>(w);
    return frame != nullptr && frame->metaObject() == &QFrame::staticMetaObject && frame->frameShape() != QFrame::HLine
           && frame->frameShape() != QFrame::VLine;
}

} // namespace

bool ClickWatch::ownPress(const QWidget* w, QPoint at) {
    for (const QWidget* c = w->childAt(at); c != nullptr && c != w; c = c->parentWidget())
        if (c->isEnabled() && clicksOnItsOwn(c))
            return false;
    return true;
}

bool ClickWatch::isClick(const QObject* watched, const QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(e);
    const bool left = mouse->button() == Qt::LeftButton;
    if (MouseInput::refused(watched, e)) {
        if (m_pressed == watched)
            m_pressed = nullptr;
        return false;
    }
    if (type == QEvent::MouseButtonDblClick) {
        // The double click's Click was its first release: its own release ends none.
        if (left)
            m_pressed = nullptr;
        return false;
    }
    if (!watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    const QPoint at = mouse->position().toPoint();
    if (type == QEvent::MouseButtonPress) {
        if (left && ownPress(widget, at)) {
            m_pressed = watched;
            m_pressedChild = widget->childAt(at);
        } else if (left && m_pressed == watched) {
            m_pressed = nullptr;  // a control inside took the press: no Click here
        }
        return false;
    }
    if (!left || m_pressed != watched)
        return false;
    m_pressed = nullptr;
    return widget->rect().contains(at) && widget->childAt(at) == m_pressedChild;
}

bool ClickWatch::isDblClick(const QObject* watched, const QEvent* e) {
    if (e->type() != QEvent::MouseButtonDblClick || static_cast<const QMouseEvent*>(e)->button() != Qt::LeftButton
        || MouseInput::refused(watched, e))
        return false;
    return !watched->isWidgetType()
        || ownPress(static_cast<const QWidget*>(watched), static_cast<const QMouseEvent*>(e)->position().toPoint());
}

ClickHook::ClickHook(QObject* owner, std::function<void(QObject*)> onClick)
    : QObject(owner), m_onClick(std::move(onClick)) {}

bool ClickHook::eventFilter(QObject* watched, QEvent* e) {
    if (m_clicks.isClick(watched, e))
        m_onClick(watched);
    return false;
}
