#include "platform/controls/CommandButtons.h"

#include "platform/controls/AppFilter.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace {

bool isEnterKey(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// A tool button standing for a command button: one that is not a toggle, not on a tool
// bar and not an action's button. A click gives it the focus, Enter presses it.
bool isCommandToolButton(const QWidget* w) {
    const auto* tool = qobject_cast<const QToolButton*>(w);
    if (tool == nullptr || tool->isCheckable() || tool->defaultAction() != nullptr)
        return false;
    for (const QWidget* p = tool->parentWidget(); p != nullptr && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QToolBar*>(p) != nullptr)
            return false;
    return true;
}

// The caption's access key of a button: the focus moves to the button (the control left
// hears its Validate and LostFocus) and the button is clicked at once; a refused move
// clicks nothing. Qt clicks about 100 ms later and leaves the focus where it was.
bool accessKey(QAbstractButton& button, const QShortcutEvent& shortcut) {
    if (shortcut.isAmbiguous() || !button.isEnabled() || !button.isVisible()
        || shortcut.key() != QKeySequence::mnemonic(button.text()))
        return false;
    if (button.focusPolicy() != Qt::NoFocus) {
        button.setFocus(Qt::ShortcutFocusReason);
        if (QApplication::focusWidget() != &button)
            return true;
    }
    button.click();
    return true;
}

// The window's default button, for a window that is no dialog (a dialog clicks its own).
QPushButton* windowDefault(QWidget& window) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == &window && b->isEnabled() && b->isVisible())
            return b;
    return nullptr;
}

// The window's shown default button, enabled or not (a dialog's too).
QPushButton* shownDefault(QWidget& window) {
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->isDefault() && b->window() == &window && b->isVisible())
            return b;
    return nullptr;
}

// Qt's multi-line boxes that type a line break on Enter (VbTextArea asks for itself).
bool isPlainMultiLineBox(const QWidget* w) {
    return qobject_cast<const VbTextArea*>(w) == nullptr && qobject_cast<const QTextBrowser*>(w) == nullptr
        && (qobject_cast<const QPlainTextEdit*>(w) != nullptr || qobject_cast<const QTextEdit*>(w) != nullptr);
}

class Rule : public QObject {
public:
    explicit Rule(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            // Before the first show: a dialog picks its default among auto-default buttons only.
            // Qt's own dialogs keep the default they choose (an input box's OK answers Enter).
            if (auto* button = qobject_cast<QPushButton*>(watched);
                button != nullptr && !button->isDefault() && !VbControl::isQtDialog(button->window()))
                button->setAutoDefault(false);
            // Qt's tool button takes the focus by Tab only.
            if (isCommandToolButton(qobject_cast<QWidget*>(watched))
                && static_cast<QWidget*>(watched)->focusPolicy() == Qt::TabFocus)
                static_cast<QWidget*>(watched)->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        // A button box shown makes its first accepting button the default: not here (the
        // box does nothing else on its Show), but in Qt's own dialogs.
        if (event->type() == QEvent::Show && qobject_cast<QDialogButtonBox*>(watched) != nullptr)
            return !VbControl::isQtDialog(static_cast<QWidget*>(watched)->window());
        if (event->type() == QEvent::Shortcut) {
            auto* button = qobject_cast<QAbstractButton*>(watched);
            return button != nullptr && accessKey(*button, *static_cast<QShortcutEvent*>(event));
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isEnterKey(key))
            return false;
        QWidget* focus = QApplication::focusWidget();
        // Alt+Enter is a system key, no press of a button, a default one included (Qt's
        // button clicks itself when it is the default); Shift and Ctrl change nothing.
        if ((key->modifiers() & Qt::AltModifier) != 0) {
            auto* pressed = qobject_cast<QPushButton*>(focus);
            return watched == focus && pressed != nullptr && (pressed->isDefault() || pressed->autoDefault());
        }
        if (watched == focus && isCommandToolButton(focus)) {
            key->accept();
            static_cast<QToolButton*>(focus)->click();
            return true;
        }
        if (watched == focus && isPlainMultiLineBox(focus) && CommandButtons::entersDefault(*focus, *key)) {
            key->accept();
            if (QPushButton* byDefault = shownDefault(*focus->window()); byDefault->isEnabled())
                byDefault->click();
            return true;
        }
        // Enter no control took, in a window that is no dialog: its default button (keypad
        // Enter too, as a dialog takes it).
        if (auto* window = qobject_cast<QWidget*>(watched); window != nullptr && window->isWindow()
            && qobject_cast<QDialog*>(window) == nullptr && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier
            && qobject_cast<QPushButton*>(focus) == nullptr) {
            if (QPushButton* byDefault = windowDefault(*window)) {
                key->accept();
                byDefault->click();
                return true;
            }
            return false;
        }
        auto* button = qobject_cast<QPushButton*>(focus);
        if (button == nullptr)
            return false;
        if (watched == button) {
            // The button and its own filters see the press first; a button that is not
            // auto-default leaves Enter to its parents.
            m_press = key;
            m_pressTime = key->timestamp();
            return false;
        }
        if (key != m_press || key->timestamp() != m_pressTime || watched != button->parentWidget())
            return false;
        m_press = nullptr;
        if (button->autoDefault() || button->isDefault() || !button->isEnabled() || !button->isVisible())
            return false;
        key->accept();
        button->click();
        return true;
    }

private:
    const QKeyEvent* m_press = nullptr;
    quint64 m_pressTime = 0;
};


} // namespace

namespace CommandButtons {

bool entersDefault(const QWidget& box, const QKeyEvent& key) {
    if (!isEnterKey(&key) || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QWidget* window = box.window();
    return !VbControl::isQtDialog(window) && shownDefault(*window) != nullptr;
}

void install() { AppFilter::installOnce<Rule>(); }

} // namespace CommandButtons
