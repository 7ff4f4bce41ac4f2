/*
 * Scrolls a pane so that the control taking the focus is visible. Each pane has one Follower, made
 * on first use as its child; focus changes reach it through focusMoved, direct requests through
 * bring. The target is shown at once when no mouse button is down, and otherwise held until an
 * application-wide event filter sees the last button released.
 */
#include "ui/PaneFollow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

namespace PaneFollow {

namespace {

const char* const kFollowerName = "paneFollower";

// One per pane: the control waiting for the press to end, and the last control the
// user was in within the pane's window.
class Follower : public QObject {
public:
    explicit Follower(QScrollArea& pane) : QObject(&pane), m_pane(&pane) { setObjectName(QLatin1String(kFollowerName)); }

    void bring(QWidget* target) {
        if (QGuiApplication::mouseButtons() == Qt::NoButton) {
            m_pending = nullptr;
            show(target);
            return;
        }
        if (!m_pending)
            qApp->installEventFilter(this);
        // Several targets during one press leave just the last to be shown.
        m_pending = target;
    }

    void focusMoved(QWidget* old, QWidget* now) {
        if (!now || now->window() != m_pane->window())
            return;
        const bool fromElsewhere = !old || old->window() != now->window();
        // Compared before m_last is overwritten: leaving the window in field A and coming back to
        // A scrolls nothing, coming back to B does.
        const bool backToLast = fromElsewhere && now == m_last;
        m_last = now;
        if (backToLast || !m_pane->widget() || !m_pane->widget()->isAncestorOf(now))
            return;
        bring(now);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && m_pending && QGuiApplication::mouseButtons() == Qt::NoButton) {
            qApp->removeEventFilter(this);
            // After the release has reached the control that was pressed.
            QTimer::singleShot(0, this, [this, target = m_pending] { show(target); });
            m_pending = nullptr;
        }
        return false;
    }

private:
    // The target is checked here again, as it may have been deleted or moved elsewhere during the
    // delay.
    void show(QWidget* target) {
        if (target && m_pane->widget() && m_pane->widget()->isAncestorOf(target))
            m_pane->ensureWidgetVisible(target);
    }

    QScrollArea* m_pane;
    QPointer<QWidget> m_pending;
    QPointer<QWidget> m_last;
};

// The name is the only check before the cast, so no other direct child of the pane may carry it.
Follower& follower(QScrollArea& pane) {
    if (auto* f = pane.findChild<QObject*>(QLatin1String(kFollowerName), Qt::FindDirectChildrenOnly))
        return *static_cast<Follower*>(f);
    return *new Follower(pane);
}

} // namespace

void keepFocusInView(QScrollArea& pane) {
    Follower* f = &follower(pane);
    QObject::connect(qApp, &QApplication::focusChanged, f, [f](QWidget* old, QWidget* now) { f->focusMoved(old, now); });
}

void bringIntoView(QScrollArea& pane, QWidget* target) { follower(pane).bring(target); }

} // namespace PaneFollow
