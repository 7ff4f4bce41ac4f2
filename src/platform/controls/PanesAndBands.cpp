#include "platform/controls/PanesAndBands.h"

#include "platform/controls/AppFilter.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QDropEvent>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <utility>

namespace {

constexpr const char* kTakesDrops = "q5tavTakesDrops";
constexpr const char* kFitPending = "q5tavFitPending";

// A one-line or multi-line text box of Qt's (the wrappers' classes too).
QWidget* asTextBox(QObject* o) {
    if (qobject_cast<QLineEdit*>(o) || qobject_cast<QTextEdit*>(o) || qobject_cast<QPlainTextEdit*>(o))
        return static_cast<QWidget*>(o);
    return nullptr;
}

// The text box a widget takes drags for: a line edit itself, a text edit through its
// viewport (Qt hands the viewport's drag events to the box).
QWidget* textBoxOf(QObject* watched) {
    if (qobject_cast<QLineEdit*>(watched))
        return static_cast<QWidget*>(watched);
    auto* area = qobject_cast<QAbstractScrollArea*>(watched->parent());
    return area != nullptr && area->viewport() == watched ? asTextBox(area) : nullptr;
}

bool isDrag(QEvent::Type type) {
    return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

// True when the point of the window lies on one of its own bands: the menu bar, a tool bar
// or a dock (Qt's main window offers its menu of bands there).
bool onOwnBand(const QMainWindow* window, const QPoint& at) {
    for (const QWidget* w = window->childAt(at); w != nullptr && w != window; w = w->parentWidget()) {
        if (qobject_cast<const QMenuBar*>(w) || qobject_cast<const QToolBar*>(w) || qobject_cast<const QDockWidget*>(w))
            return w->parentWidget() == window;
    }
    return false;
}

// A tool bar lays its buttons out in as many rows as its width needs: Qt's own layout does
// so in its expanded state, which is kept for good; the extension button that would fold
// the rows back into one is given no room and no focus. The state is set through the slot
// of Qt's private tool-bar layout (QToolBar itself offers none; a layout of our own would
// undo the bar's band in a main window): a Qt without the slot is reported, once, and
// PaneTest fails on it.
void wrapRows(QToolBar* bar) {
    if (!QMetaObject::invokeMethod(bar->layout(), "setExpanded", Qt::DirectConnection, Q_ARG(bool, true))) {
        static bool told = false;
        if (!std::exchange(told, true))
            qWarning("PanesAndBands: the tool-bar layout has no setExpanded slot; tool bars do not wrap");
    }
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly)) {
        more->setFixedSize(0, 0);
        more->setFocusPolicy(Qt::NoFocus);
    }
}

// Grows the bar across its rows to the last shown tool (its layout has just placed them),
// and back when fewer rows are needed.
void fitRows(QToolBar* bar) {
    const bool across = bar->orientation() == Qt::Horizontal;
    int end = 0;
    for (QAction* action : bar->actions()) {
        const QWidget* tool = bar->widgetForAction(action);
        if (tool != nullptr && !tool->isHidden())
            end = qMax(end, across ? tool->geometry().bottom() + 1 : tool->geometry().right() + 1);
    }
    const QMargins margins = bar->layout()->contentsMargins();
    if (across && bar->minimumHeight() != end + margins.bottom())
        bar->setMinimumHeight(end + margins.bottom());
    else if (!across && bar->minimumWidth() != end + margins.right())
        bar->setMinimumWidth(end + margins.right());
}

// The bar's layout places the tools only after the application's filters have seen the
// event: the fit follows once the event is done, one pending fit per bar.
void fitRowsLater(QToolBar* bar) {
    if (bar->property(kFitPending).toBool())
        return;
    bar->setProperty(kFitPending, true);
    QMetaObject::invokeMethod(bar, [bar] {
        bar->setProperty(kFitPending, false);
        fitRows(bar);
    }, Qt::QueuedConnection);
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
        if (auto* bar = qobject_cast<QToolBar*>(watched)) {
            // Qt folds the expanded rows back when the pointer leaves the bar.
            if (event->type() == QEvent::Leave)
                return true;
            if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
                fitRowsLater(bar);
            return false;
        }
        if (isDrag(event->type()) && watched->isWidgetType()) {
            // A box refuses the drag (the pointer shows no drop) but for the files and links
            // of a box the window marked, whose own filter decides.
            QWidget* box = textBoxOf(watched);
            if (box == nullptr
                || (PanesAndBands::takesDrops(box) && static_cast<QDropEvent*>(event)->mimeData()->hasUrls()))
                return false;
            event->ignore();
            return true;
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
            wrapRows(bar);
            if (qobject_cast<QMainWindow*>(bar->parentWidget()) != nullptr) {
                bar->setMovable(false);
                bar->setFloatable(false);
            }
        } else if (auto* tree = qobject_cast<QTreeView*>(watched)) {
            tree->header()->setSectionsMovable(false);
        } else if (auto* pane = qobject_cast<QScrollArea*>(watched)) {
            // A scrolled pane is a frame: no Tab stop, no focus from a click on its background.
            pane->setFocusPolicy(Qt::NoFocus);
        } else if (QWidget* box = asTextBox(watched); box != nullptr && !PanesAndBands::takesDrops(box)) {
            box->setAcceptDrops(false);
            if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
                area->viewport()->setAcceptDrops(false);
        }
    }
};

} // namespace

namespace PanesAndBands {

void install() { AppFilter::installOnce<Rule>(); }

void setTakesDrops(QWidget* box) {
    if (box == nullptr)
        return;
    box->setProperty(kTakesDrops, true);
    box->setAcceptDrops(true);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(box))
        area->viewport()->setAcceptDrops(true);
}

bool takesDrops(const QWidget* box) { return box != nullptr && box->property(kTakesDrops).toBool(); }

} // namespace PanesAndBands
