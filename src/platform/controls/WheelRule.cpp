#include "platform/controls/WheelRule.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QWheelEvent>

namespace WheelRule {

bool covers(const QWidget* w) {
    if (w == nullptr)
        return false;
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w))
        return true;
    return qobject_cast<const QAbstractSlider*>(w) && !qobject_cast<const QScrollBar*>(w);
}

namespace {

// Whether w is a text box (QTextEdit, QTextBrowser, QPlainTextEdit) or the viewport the turn
// over its text is delivered to.
bool textBox(const QWidget* w) {
    const auto box = [](const QWidget* b) {
        return qobject_cast<const QTextEdit*>(b) != nullptr || qobject_cast<const QPlainTextEdit*>(b) != nullptr;
    };
    const QWidget* parent = w->parentWidget();
    return box(w) || (parent != nullptr && box(parent) && static_cast<const QAbstractScrollArea*>(parent)->viewport() == w);
}

// The wheel bit of a focus policy (WheelFocus is StrongFocus with it).
constexpr int kWheelBit = Qt::WheelFocus & ~Qt::StrongFocus;

class Rule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type type = e->type();
        if ((type != QEvent::Polish && type != QEvent::Wheel) || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (type == QEvent::Wheel) {
            // Ctrl with the turn is a plain turn over a text box: Qt zooms a read-only box's
            // text (and pages an editable one); it goes on so, to the pane too if the box
            // is at its end.
            auto* wheel = static_cast<QWheelEvent*>(e);
            if ((wheel->modifiers() & Qt::ControlModifier) && textBox(w))
                wheel->setModifiers(wheel->modifiers() & ~Qt::ControlModifier);
        }
        if (!covers(w))
            return false;
        if (type == QEvent::Polish) {
            // Qt hands the focus to a WheelFocus widget before the turn is delivered, so
            // the policy itself loses the wheel; a widget is polished before it is shown.
            if (w->focusPolicy() & kWheelBit)
                w->setFocusPolicy(Qt::FocusPolicy(w->focusPolicy() & ~kWheelBit));
            return false;
        }
        // A tab bar is no value the turn steps: the click that chose a page gave it the focus.
        if (w->hasFocus() && !qobject_cast<QTabBar*>(w))
            return false;
        // Ignored and not delivered: the application passes the turn to the parent.
        e->ignore();
        return true;
    }
};

} // namespace

} // namespace WheelRule

namespace {

// Runs when the application object is made (or this library loaded after it).
void installWheelRule() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        qApp->installEventFilter(new WheelRule::Rule(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installWheelRule)
