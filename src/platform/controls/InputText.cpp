#include "platform/controls/InputText.h"

#include <QApplication>
#include <QFocusEvent>

namespace InputText {

namespace {

class FocusFollower : public QObject {
public:
    FocusFollower(QWidget* widget, std::function<void()> arrived, std::function<void()> left)
        : QObject(widget), m_arrived(std::move(arrived)), m_left(std::move(left)), m_focus(widget, [this] { leave(); }) {
        widget->installEventFilter(this);
        if (widget->hasFocus())
            m_focus.arrives();
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn && m_focus.arrives() && m_arrived)
            m_arrived();
        else if (e->type() == QEvent::FocusOut && m_focus.leaves(static_cast<QFocusEvent*>(e)->reason()))
            leave();
        return false;
    }

private:
    void leave() {
        if (m_left)
            m_left();
    }

    std::function<void()> m_arrived, m_left;
    ControlFocus m_focus;
};

} // namespace

void followFocus(QWidget* widget, std::function<void()> arrived, std::function<void()> left) {
    new FocusFollower(widget, std::move(arrived), std::move(left));
}

bool isKana(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        const ushort u = c.unicode();
        const bool kana = (u >= 0x3041 && u <= 0x309F) || (u >= 0x30A0 && u <= 0x30FF)
                       || (u >= 0xFF66 && u <= 0xFF9F) || u == 0xFF70;
        if (!kana)
            return false;
    }
    return true;
}

QString firstLine(const QString& text) {
    qsizetype cut = text.size();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == u'\r' || text.at(i) == u'\n') {
            cut = i;
            break;
        }
    return text.left(cut);
}

bool isControlFocusReason(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
}

ControlFocus::ControlFocus(QWidget* box, std::function<void()> lateLeave)
    : m_box(box), m_lateLeave(std::move(lateLeave)) {}

ControlFocus::~ControlFocus() { stopWatching(); }

bool ControlFocus::arrives() {
    stopWatching();
    if (m_in)
        return false;  // back from a pop-up or another window
    m_in = true;
    return true;
}

bool ControlFocus::leaves(Qt::FocusReason reason) {
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || QApplication::activePopupWidget()) {
        if (m_in)
            watchReturn();
        return false;
    }
    stopWatching();
    m_in = false;
    return true;
}

void ControlFocus::watchReturn() {
    if (m_watch)
        return;
    m_watch = QObject::connect(qApp, &QApplication::focusChanged, m_box, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != m_box->window())
            return;  // still in a pop-up or another window
        if (now == m_box || m_box->isAncestorOf(now)) {
            stopWatching();
            return;  // the way back; its focus-in is no arrival
        }
        stopWatching();
        m_in = false;
        if (m_lateLeave)
            m_lateLeave();
    });
}

void ControlFocus::stopWatching() {
    if (m_watch)
        QObject::disconnect(m_watch);
    m_watch = {};
}

} // namespace InputText
