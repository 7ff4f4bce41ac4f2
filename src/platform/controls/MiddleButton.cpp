#include "platform/controls/MiddleButton.h"

#include "platform/controls/AppFilter.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"

namespace MiddleButton {

namespace {

// The text control a widget takes the mouse for: a line edit itself, a text edit through
// its viewport; none for our wrappers, which keep the rule themselves.
bool isPlainTextControl(const QObject* watched) {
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
            || !isPlainTextControl(watched))
            return false;
        e->accept();
        return true;
    }
};

} // namespace

void install() { AppFilter::installOnce<Filter>(); }

} // namespace MiddleButton
