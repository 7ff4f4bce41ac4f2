#include "platform/controls/MiddleButton.h"

#include "platform/controls/AppFilter.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QTextEdit>

#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"

namespace MiddleButton {

namespace {

// The control a widget takes the mouse for: a line edit itself, a text edit through its
// viewport, a slider (Qt sets its value at a middle press); none for our wrappers, which
// keep the rule themselves.
bool takesNoMiddleButton(const QObject* watched) {
    if (qobject_cast<const QSlider*>(watched) != nullptr)
        return true;
    if (const auto* edit = qobject_cast<const QLineEdit*>(watched))
        return qobject_cast<const VbTextBox*>(edit) == nullptr;
    const QObject* owner = watched->parent();
    if (owner == nullptr)
        return false;
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(owner))
        return area->viewport() == watched && qobject_cast<const VbTextArea*>(area) == nullptr;
    if (const auto* area = qobject_cast<const QTextEdit*>(owner))
        return area->viewport() == watched;
    return false;
}

class Filter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
            return false;
        if (static_cast<QMouseEvent*>(e)->button() != Qt::MiddleButton || !watched->isWidgetType()
            || !takesNoMiddleButton(watched))
            return false;
        e->accept();
        return true;
    }
};

} // namespace

void install() { AppFilter::installOnce<Filter>(); }

} // namespace MiddleButton
