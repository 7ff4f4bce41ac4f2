/*
 * Passes key presses inside one window to a handler before the focused control gets them. install
 * puts a filter on the whole application, which picks out the presses aimed at that window's
 * widgets and turns the modifiers into a bit mask (Ctrl with Shift gives 3). The filter is the
 * window's child and ends with it.
 */
#include "ui/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

class Preview : public QObject {
public:
    Preview(QWidget* window, std::function<void(int, int)> handler)
        : QObject(window), m_window(window), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* target = static_cast<QWidget*>(watched);
        if (target->window() != m_window)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // The same press travels on to the parents when a control leaves it.
        if (key == m_last && key->timestamp() == m_lastTime && key->key() == m_lastKey)
            return false;
        // Address, time and key together mark a press, since a later event may reuse the address;
        // the pointer is compared, never followed.
        m_last = key;
        m_lastTime = key->timestamp();
        m_lastKey = key->key();
        int shift = 0;
        if (key->modifiers() & Qt::ShiftModifier)
            shift |= 1;
        if (key->modifiers() & Qt::ControlModifier)
            shift |= 2;
        if (key->modifiers() & Qt::AltModifier)
            shift |= 4;
        const QPointer<QObject> alive(watched);
        m_handler(key->key(), shift);
        // True ends the delivery when the handler has deleted the control.
        return alive.isNull();
    }

private:
    QWidget* m_window;
    std::function<void(int, int)> m_handler;
    const QKeyEvent* m_last = nullptr;
    quint64 m_lastTime = 0;
    int m_lastKey = 0;
};

} // namespace

namespace KeyPreview {

// The window must be a top-level one, or no target's window() matches it.
void install(QWidget* window, std::function<void(int key, int shift)> handler) {
    if (window == nullptr || qApp == nullptr)
        return;
    qApp->installEventFilter(new Preview(window, std::move(handler)));
}

} // namespace KeyPreview
