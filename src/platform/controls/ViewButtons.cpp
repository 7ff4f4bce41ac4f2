#include "platform/controls/ViewButtons.h"

#include "platform/controls/AppFilter.h"

#include <QAbstractItemView>
#include <QListView>
#include <QMouseEvent>
#include <QTreeView>

namespace {

constexpr const char* kListView = "q5tavListView";

// The item view whose items the widget shows (its viewport), else none.
QAbstractItemView* viewOf(QObject* watched) {
    auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
    return view != nullptr && view->viewport() == watched ? view : nullptr;
}

// A list box or a tree view: a press of another button leaves its items as they are. The
// file chooser's lists keep Qt's press: its menu (rename, delete) acts on the file pointed at.
bool keepsItemsOnOtherButtons(const QAbstractItemView* view) {
    if (view->property(kListView).toBool() || view->window()->inherits("QFileDialog"))
        return false;
    return qobject_cast<const QListView*>(view) != nullptr || qobject_cast<const QTreeView*>(view) != nullptr;
}

class Rule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseMove ? (mouse->buttons() == Qt::NoButton || (mouse->buttons() & Qt::LeftButton))
                                      : mouse->button() == Qt::LeftButton)
            return false;
        QAbstractItemView* view = viewOf(watched);
        if (view == nullptr || !view->isEnabled())
            return false;  // a disabled view drops the input itself
        if (type == QEvent::MouseButtonDblClick) {
            // The second press of another button is a press like the first.
            QMouseEvent press(QEvent::MouseButtonPress, mouse->position(), mouse->scenePosition(),
                              mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers(),
                              mouse->pointingDevice());
            QCoreApplication::sendEvent(watched, &press);
            event->setAccepted(press.isAccepted());
            return true;
        }
        if (!keepsItemsOnOtherButtons(view))
            return false;
        event->accept();
        return true;
    }
};

} // namespace

namespace ViewButtons {

void install() { AppFilter::installOnce<Rule>(); }

void setListView(QAbstractItemView* view) {
    if (view != nullptr)
        view->setProperty(kListView, true);
}

} // namespace ViewButtons
