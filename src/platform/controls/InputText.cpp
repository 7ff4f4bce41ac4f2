#include "platform/controls/InputText.h"

#include "platform/controls/VbKeys.h"

#include <QLineEdit>

#include <QApplication>
#include <QMenuBar>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace InputText {

namespace {

// A box that is an entry of a pop-up (a menu's box) has the pop-up for its window.
bool livesInPopup(const QWidget* box) { return box->window()->windowType() == Qt::Popup; }

// Whether the focus leaves the box only for a while: for a pop-up over it, the window's menu
// bar or another window, not for another control. For a box in a pop-up, the pop-up closing or the focus going to another of its entries
// is a move away (Qt gives both the pop-up reason); only a further pop-up opened over it
// (its own menu, a list) or another window is not.
bool awayForAWhile(const QWidget* box, Qt::FocusReason reason) {
    const QWidget* popup = QApplication::activePopupWidget();
    if (livesInPopup(box))
        return reason == Qt::ActiveWindowFocusReason || (popup && popup != box->window());
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || reason == Qt::MenuBarFocusReason
           || popup;
}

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

class EnterFollower : public QObject {
public:
    EnterFollower(QWidget* box, std::function<void()> pressed) : QObject(box), m_pressed(std::move(pressed)) {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && m_pressed) {
            const auto* key = static_cast<const QKeyEvent*>(e);
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && VbKeys::charCode(key) == VbKeys::AsciiReturn)
                m_pressed();
        }
        return false;
    }

private:
    std::function<void()> m_pressed;
};

// Holds back the focus events of the control a move was headed for, while the box it
// left decides whether the move stands.
class FocusEventHold : public QObject {
public:
    explicit FocusEventHold(QWidget* widget) : m_widget(widget) {
        if (m_widget)
            m_widget->installEventFilter(this);
    }
    ~FocusEventHold() override {
        if (m_widget)
            m_widget->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        return e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::FocusAboutToChange;
    }

private:
    QPointer<QWidget> m_widget;
};

// Takes the mouse input that moved the focus of a refused move: the press (or double
// click, or wheel turn) on its way to the control, and the moves up to its release.
// Gone after the release, or at the next turn of the event loop when no press came.
class RefusedPress : public QObject {
public:
    RefusedPress() {
        qApp->installEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (!m_pressed)
                finish();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (m_done)
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (m_pressed) {
                finish();  // a new press: the refused one was released unseen
                return false;
            }
            m_pressed = true;
            e->accept();  // goes to no parent either
            return true;
        case QEvent::Wheel:
            if (m_pressed)
                return false;
            finish();
            e->accept();
            return true;
        case QEvent::MouseMove:
            return m_pressed;
        case QEvent::MouseButtonRelease:
            if (!m_pressed)
                return false;
            finish();
            return true;
        default:
            return false;
        }
    }

private:
    void finish() {
        m_done = true;
        qApp->removeEventFilter(this);
        deleteLater();
    }

    bool m_pressed = false;
    bool m_done = false;
};

// Runs closed when the pop-up it watches hides.
class PopupClose : public QObject {
public:
    PopupClose(QWidget* popup, std::function<void()> closed) : QObject(popup), m_closed(std::move(closed)) {
        popup->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide)
            m_closed();
        return false;
    }

private:
    std::function<void()> m_closed;
};

} // namespace

void followFocus(QWidget* widget, std::function<void()> arrived, std::function<void()> left) {
    new FocusFollower(widget, std::move(arrived), std::move(left));
}

void followEditEnd(QLineEdit* box, std::function<void()> finished) {
    QObject::connect(box, &QLineEdit::returnPressed, box, finished);
    followFocus(box, {}, std::move(finished));
}

void followEnterPress(QWidget* box, std::function<void()> pressed) { new EnterFollower(box, std::move(pressed)); }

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

ControlFocus::~ControlFocus() {
    stopWatching();
    delete m_popupClose;
}

bool ControlFocus::arrives() {
    stopWatching();
    if (m_in)
        return false;  // back from a pop-up or another window
    m_in = true;
    if (livesInPopup(m_box) && !m_popupClose) {
        // The pop-up closing is a leaving, also where no focus-out comes (its window has no
        // control with the focus to give it back to).
        m_popupClose = new PopupClose(m_box->window(), [this] {
            if (!m_in)
                return;
            stopWatching();
            m_in = false;
            if (m_lateLeave)
                m_lateLeave();
        });
    }
    return true;
}

bool ControlFocus::leaves(Qt::FocusReason reason) {
    if (livesInPopup(m_box) && !m_in)
        return false;  // left already when its pop-up closed
    if (awayForAWhile(m_box, reason)) {
        if (m_in)
            watchReturn();
        return false;
    }
    stopWatching();
    m_in = false;
    return true;
}

bool ControlFocus::refusesMove(Qt::FocusReason reason, const std::function<bool()>& validateCancels) {
    return InputText::refusesMove(m_box, reason, validateCancels);
}

bool refusesMove(QWidget* box, Qt::FocusReason reason, const std::function<bool()>& validateCancels) {
    if (!isControlFocusReason(reason) || !validateCancels)
        return false;
    QWidget* now = QApplication::focusWidget();
    const QPointer<QWidget> to = now != box && !box->isAncestorOf(now) ? now : nullptr;
    bool refused = false;
    {
        const FocusEventHold hold(to);
        refused = validateCancels();
        if (refused && box->isVisible() && box->isEnabled()) {
            box->setFocus(Qt::OtherFocusReason);  // its focus-in is no arrival: the box never left
            if (reason == Qt::MouseFocusReason)
                new RefusedPress;
        }
    }
    return refused;
}

void ControlFocus::watchReturn() {
    if (m_watch)
        return;
    m_watch = QObject::connect(qApp, &QApplication::focusChanged, m_box, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != m_box->window() || qobject_cast<QMenuBar*>(now) != nullptr)
            return;  // still in a pop-up, the window's menu bar or another window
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
