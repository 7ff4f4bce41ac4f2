#include "platform/controls/PanesAndBands.h"

#include "platform/controls/AppFilter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QTreeView>

namespace {

// True when the point of the window lies on one of its own bands: the menu bar, a tool bar
// or a dock (Qt's main window offers its menu of bands there).
bool onOwnBand(const QMainWindow* window, const QPoint& at) {
    for (const QWidget* w = window->childAt(at); w != nullptr && w != window; w = w->parentWidget()) {
        if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w) || qobject_cast<const QDockWidget*>(w))
            return w->parentWidget() == window;
    }
    return false;
}

class Rule : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish) {
            polish(watched);
            return false;
        }
        if (event->type() != QEvent::ContextMenu)
            return false;
        auto* window = qobject_cast<QMainWindow*>(watched);
        if (window == nullptr)
            return false;
        auto* menu = static_cast<QContextMenuEvent*>(event);
        if (!onOwnBand(window, menu->pos()))
            return false;
        menu->accept();
        return true;
    }

private:
    static void polish(QObject* watched) {
        if (auto* splitter = qobject_cast<QSplitter*>(watched)) {
            splitter->setChildrenCollapsible(false);
        } else if (auto* bar = qobject_cast<QToolBar*>(watched)) {
            if (qobject_cast<QMainWindow*>(bar->parentWidget()) != nullptr) {
                bar->setMovable(false);
                bar->setFloatable(false);
            }
        } else if (auto* tree = qobject_cast<QTreeView*>(watched)) {
            tree->header()->setSectionsMovable(false);
        } else if (auto* pane = qobject_cast<QScrollArea*>(watched)) {
            // A scrolled pane is a frame: no Tab stop, no focus from a click on its background.
            pane->setFocusPolicy(Qt::NoFocus);
        }
    }
};

} // namespace

namespace PanesAndBands {

void install() { AppFilter::installOnce<Rule>(); }

} // namespace PanesAndBands
