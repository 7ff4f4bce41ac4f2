/*
 * Application-wide event filter that decides what an Esc press does once it has reached a
 * top-level window. Buttons and windows carry their role as dynamic properties, which the setters
 * write and the filter reads at each key press, so marks can change at any time. A shown cancel
 * button comes first; without one, a dialog swallows the key and other windows receive it.
 */
#include "platform/controls/EscapeKey.h"

#include "platform/controls/AppFilter.h"
#include "platform/controls/VbControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

constexpr const char* kCancel = "escapeCancel";
constexpr const char* kWindowTakesEsc = "escapeTakenByWindow";

QAbstractButton* cancelButtonOf(const QWidget* window) {
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        // The search also descends into child windows, so the window() test keeps a nested
        // dialog's cancel button from answering for its parent.
        if (b->window() == window && b->property(kCancel).toBool() && b->isVisible())
            return b;
    }
    return nullptr;
}

class Rule : public QObject {
public:
    explicit Rule(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        // The window itself: the focused control and its parents had the key first.
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow())
            return false;
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop)
            return false;
        // Qt's own dialogs keep Esc as their Cancel
        if (window->property(kWindowTakesEsc).toBool() || VbControl::isQtDialog(window))
            return false;
        if (QAbstractButton* cancel = cancelButtonOf(window)) {
            // Accepted before the click, as the clicked handler may close or delete the window;
            // nothing of it is touched afterwards. With the button disabled the key still ends
            // here, so QDialog never sees it and cannot reject().
            key->accept();
            if (cancel->isEnabled())
                cancel->click();
            return true;
        }
        if (qobject_cast<QDialog*>(window) == nullptr)
            return false;  // a main window or a plain window: its own handler, else nothing
        key->accept();
        return true;
    }
};


} // namespace

namespace EscapeKey {

void install() { AppFilter::installOnce<Rule>(); }

void setCancel(QAbstractButton* button, bool cancel) {
    if (button != nullptr)
        button->setProperty(kCancel, cancel);
}

bool isCancel(const QAbstractButton* button) { return button != nullptr && button->property(kCancel).toBool(); }

void setWindowTakesEsc(QWidget* window, bool takes) {
    if (window != nullptr)
        window->setProperty(kWindowTakesEsc, takes);
}

} // namespace EscapeKey
