#include "platform/controls/DeletedFocus.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace DeletedFocus {

namespace {

// The control that has the focus, its window and the controls after it in the focus
// chain, in order, taken when it got the focus: once it is deleted the chain no longer
// holds it.
class Follower : public QObject {
public:
    explicit Follower(QApplication* app) : QObject(app) {
        connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followed(now); });
    }

private:
    void followed(QWidget* now) {
        if (now != nullptr) {
            m_focus = now;
            m_window = now->window();
            m_after.clear();
            for (QWidget* w = now->nextInFocusChain(); w != nullptr && w != now; w = w->nextInFocusChain())
                if (w->focusPolicy() & Qt::TabFocus)
                    m_after << w;
            return;
        }
        // The focus went to nothing: a deletion, a clearFocus of the code, or the program
        // leaving the activation. Only the first is ours, and only once the events ran.
        QTimer::singleShot(0, this, [this, gone = m_focus, window = m_window, after = m_after] {
            if (!gone.isNull() || window.isNull() || QApplication::focusWidget() != nullptr
                || QApplication::activeWindow() != window || window->focusWidget() != nullptr)
                return;
            for (const QPointer<QWidget>& w : after) {
                if (w && window->isAncestorOf(w) && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
        });
    }

    QPointer<QWidget> m_focus;
    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_after;
};

} // namespace

void install() {
    static QPointer<Follower> installed;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr || installed)
        return;
    installed = new Follower(app);
}

} // namespace DeletedFocus
