#include "platform/controls/TabKeys.h"

#include "platform/controls/AppFilter.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QTableView>

namespace {

// Moves the focus on from the focused control as the window's own Tab does (QWidget's
// focusNextPrevChild is protected; a member pointer taken through a subclass reaches it).
struct FocusChain : QWidget {
    static bool move(QWidget* window, bool next) { return (window->*(&FocusChain::focusNextPrevChild))(next); }
};

bool isPlainTab(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

class Rule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            if (auto* table = qobject_cast<QTableView*>(watched))
                table->setTabKeyNavigation(false);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* date = qobject_cast<QDateTimeEdit*>(watched);
        if (date == nullptr)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isPlainTab(key))
            return false;
        const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        key->accept();
        FocusChain::move(date->window(), next);
        return true;
    }
};

} // namespace

namespace TabKeys {

void install() { AppFilter::installOnce<Rule>(); }

} // namespace TabKeys
