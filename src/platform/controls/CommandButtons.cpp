#include "platform/controls/CommandButtons.h"

#include "platform/controls/AppFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

bool isEnterKey(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

class Rule : public QObject {
public:
    explicit Rule(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            // Before the first show: a dialog picks its default among auto-default buttons only.
            if (auto* button = qobject_cast<QPushButton*>(watched); button != nullptr && !button->isDefault())
                button->setAutoDefault(false);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // Alt+Enter is a system key, no press of the button; Shift and Ctrl change nothing.
        if (!isEnterKey(key) || (key->modifiers() & Qt::AltModifier) != 0)
            return false;
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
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

void install() { AppFilter::installOnce<Rule>(); }

} // namespace CommandButtons
