#include "platform/controls/TabKeys.h"

#include "platform/controls/AppFilter.h"

#include <QAbstractButton>
#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QDateTimeEdit>
#include <QHash>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTextEdit>

namespace {

constexpr const char* kKeepsTab = "q5tavKeepsTab";

// Moves the focus on from the focused control as the window's own Tab does (QWidget's
// focusNextPrevChild is protected; a member pointer taken through a subclass reaches it).
struct FocusChain : QWidget {
    static bool move(QWidget* window, bool next) { return (window->*(&FocusChain::focusNextPrevChild))(next); }
};

bool isPlainTab(const QKeyEvent* key) {
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

// Ctrl+Tab, Ctrl+Shift+Tab: a tab control's page key.
bool isPageTab(const QKeyEvent* key) {
    if ((key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != Qt::ControlModifier)
        return false;
    return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

bool isForward(const QKeyEvent* key) {
    return key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
}

bool readOnly(const QWidget* box) {
    if (const auto* rich = qobject_cast<const QTextEdit*>(box))
        return rich->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
        return plain->isReadOnly();
    return true;
}

bool hasOtherStop(const QWidget* box) {
    const QWidget* top = box->window();
    for (const QWidget* w = box->nextInFocusChain(); w != nullptr && w != box; w = w->nextInFocusChain()) {
        if (w->window() != top || !w->isEnabled() || !w->isVisibleTo(top) || box->isAncestorOf(w))
            continue;
        const QWidget* taking = w->focusProxy() != nullptr ? w->focusProxy() : w;
        if (taking != box && (taking->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            return true;
    }
    return false;
}

void setTabChangesFocus(QWidget* box, bool changes) {
    if (auto* rich = qobject_cast<QTextEdit*>(box))
        rich->setTabChangesFocus(changes);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->setTabChangesFocus(changes);
}

bool tabChangesFocus(const QWidget* box) {
    if (const auto* rich = qobject_cast<const QTextEdit*>(box))
        return rich->tabChangesFocus();
    const auto* plain = qobject_cast<const QPlainTextEdit*>(box);
    return plain != nullptr && plain->tabChangesFocus();
}

// Qt's own multi-line box; VbTextArea keeps its own setting (its setTabChangesFocus(false)
// marks a box that keeps Tab) and answers in its own focusNextPrevChild, through typesTab.
bool isPlainBox(const QObject* o) {
    return (qobject_cast<const QTextEdit*>(o) != nullptr || qobject_cast<const QPlainTextEdit*>(o) != nullptr)
        && !o->inherits("VbTextArea");
}

// Tab in a plain multi-line box. A box that moves on lets Qt move the focus (through the box,
// as for a box hidden while it has the focus); the tab a box types goes in here for both
// keys, as Qt's box types none on Backtab; a box that keeps Tab types Tab itself, so that a
// window's own filter on it sees the key.
bool plainBoxTab(QWidget* box, QKeyEvent* key) {
    if (readOnly(box))
        return false;  // a read-only box and a browser move on as Qt has them
    if (!TabKeys::typesTab(box)) {
        setTabChangesFocus(box, true);
        return false;
    }
    if (TabKeys::keepsTab(box) && isForward(key) && !tabChangesFocus(box))
        return false;
    key->accept();
    if (auto* rich = qobject_cast<QTextEdit*>(box))
        rich->insertPlainText(QStringLiteral("\t"));
    else
        static_cast<QPlainTextEdit*>(box)->insertPlainText(QStringLiteral("\t"));
    return true;
}

// Tab in a browser: its next (previous) link, then the next (previous) control. Qt's own
// step finds the first link again on Shift+Tab there and never leaves backwards.
bool browserTab(QTextBrowser* browser, QKeyEvent* key) {
    const bool next = isForward(key);
    const QTextCursor was = browser->textCursor();
    key->accept();
    FocusChain::move(browser, next);
    if (browser->hasFocus() && browser->textCursor() == was)
        FocusChain::move(browser->window(), next);
    return true;
}

// A button standing in a cell of a list or grid (an index widget, or inside one): it belongs
// to the grid and is no stop of its own.
bool isCellButton(QObject* watched) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr || (button->focusPolicy() & Qt::TabFocus) == 0)
        return false;
    for (QWidget* w = button; w != nullptr && !w->isWindow(); w = w->parentWidget()) {
        QWidget* up = w->parentWidget();
        if (up == nullptr)
            return false;
        if (auto* view = qobject_cast<QAbstractItemView*>(up->parentWidget()); view != nullptr && view->viewport() == up)
            return true;
    }
    return false;
}

// Whether the view has an editor open (its state is protected; reached as FocusChain does).
struct ViewState : QAbstractItemView {
    static bool editing(const QAbstractItemView* view) { return (view->*(&ViewState::state))() == EditingState; }
};

// The open cell editor of a plain table or list that the widget is or lies in, with its view;
// the grid's own editor keeps its Tab (its delegate ends the edit as the grid says).
QWidget* cellEditorOf(QWidget* widget, QAbstractItemView*& view) {
    for (QWidget* editor = widget; editor != nullptr && !editor->isWindow(); editor = editor->parentWidget()) {
        QWidget* cells = editor->parentWidget();
        view = cells != nullptr ? qobject_cast<QAbstractItemView*>(cells->parentWidget()) : nullptr;
        if (view != nullptr && view->viewport() == cells)
            return ViewState::editing(view) && !view->inherits("FlexGrid") ? editor : nullptr;
    }
    return nullptr;
}

// The edit of a cell editor is committed and closed; the view keeps the focus.
void endCellEdit(QAbstractItemView* view, QWidget* editor) {
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(view->indexAt(editor->geometry().center()));
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    view->setFocus(Qt::TabFocusReason);
}

// Tab in a cell editor: the edit ends and the focus leaves the view as Tab on the view does
// (the current cell stays).
void leaveCellEditor(QAbstractItemView* view, QWidget* editor, bool next) {
    endCellEdit(view, editor);
    FocusChain::move(view->window(), next);
}

bool takesFocusOn(const QWidget* page, const QWidget* w) {
    return w != nullptr && w->isVisible() && w->isEnabled() && page->isAncestorOf(w);
}

// Where the focus goes on the page a tab control turned to, as Qt's page stack puts it: the
// page's own focus control (else the control left there by a page turn, `left`), else its
// first stop, else the page.
void focusPage(QWidget* page, QWidget* left) {
    QWidget* to = page->focusWidget();
    if (!takesFocusOn(page, to))
        to = left;
    if (!takesFocusOn(page, to)) {
        to = nullptr;
        for (QWidget* w = page->nextInFocusChain(); w != page && to == nullptr; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->focusProxy() == nullptr && w->isVisible()
                && w->isEnabled() && page->isAncestorOf(w))
                to = w;
    }
    (to != nullptr ? to : page)->setFocus(Qt::OtherFocusReason);
}

class Rule : public QObject {
public:
    using QObject::QObject;

private:
    // Ctrl+Tab on a tab control whose page holds the focus: the control there is left first,
    // while it is still shown (its Validate and LostFocus run, as for a click on a tab), and a
    // refused leaving keeps the page and the focus in the control. Then the key turns the
    // page and the focus goes into the new page. Qt hides the page first: its control heard
    // of its leaving hidden, and the page turned whatever it answered.
    bool turnPage(QTabWidget* tabs, QKeyEvent* key) {
        QWidget* page = tabs->currentWidget();
        QPointer<QWidget> had = QApplication::focusWidget();
        if (m_turning || tabs->count() < 2 || page == nullptr || had == nullptr || !page->isAncestorOf(had))
            return false;
        key->accept();
        m_left.removeIf([](const auto& entry) { return entry.value().isNull(); });
        m_left[page] = had;  // the page's own focus control goes with the clearing
        had->clearFocus();
        if (tabs->window()->focusWidget() != nullptr)
            return true;  // refused: the control has the focus again (or code put it elsewhere)
        const int before = tabs->currentIndex();
        {
            const QScopedValueRollback<bool> turning(m_turning, true);
            QKeyEvent again(QEvent::KeyPress, key->key(), key->modifiers());
            QCoreApplication::sendEvent(tabs, &again);
        }
        if (tabs->currentIndex() != before && tabs->currentWidget() != nullptr)
            focusPage(tabs->currentWidget(), m_left.value(tabs->currentWidget()));
        else if (had != nullptr && had->isVisible() && had->isEnabled())
            had->setFocus(Qt::OtherFocusReason);  // no page to turn to
        return true;
    }

    bool m_turning = false;
    // The control each page had when a page turn left it (a page's key is read only while the
    // page holds the control: a page made anew at a freed address finds none of its own).
    QHash<const QWidget*, QPointer<QWidget>> m_left;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Polish || event->type() == QEvent::Show) && isCellButton(watched))
            static_cast<QWidget*>(watched)->setFocusPolicy(Qt::ClickFocus);
        if (event->type() == QEvent::Polish) {
            // a tab control takes the focus on a click on its tabs, as the system's does
            if (auto* bar = qobject_cast<QTabBar*>(watched); bar != nullptr && bar->focusPolicy() == Qt::TabFocus)
                bar->setFocusPolicy(Qt::StrongFocus);
            if (auto* table = qobject_cast<QTableView*>(watched))
                table->setTabKeyNavigation(false);
            else if (isPlainBox(watched) && !TabKeys::keepsTab(static_cast<QWidget*>(watched)))
                setTabChangesFocus(static_cast<QWidget*>(watched), true);
            return false;
        }
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        QAbstractItemView* view = nullptr;
        if (isPageTab(key)) {
            // In a cell editor the edit ends and the key goes on from the view, as from the
            // grid's own editor (Qt's delegate opens the next cell's editor).
            if (QWidget* editor = cellEditorOf(widget, view)) {
                key->accept();
                endCellEdit(view, editor);
                QKeyEvent page(QEvent::KeyPress, key->key(), key->modifiers());
                QCoreApplication::sendEvent(view, &page);
                return true;
            }
            auto* tabs = qobject_cast<QTabWidget*>(widget);
            return tabs != nullptr && turnPage(tabs, key);
        }
        if (!isPlainTab(key))
            return false;
        if (QWidget* editor = cellEditorOf(widget, view)) {
            key->accept();
            leaveCellEditor(view, editor, isForward(key));
            return true;
        }
        if (auto* date = qobject_cast<QDateTimeEdit*>(widget)) {
            key->accept();
            FocusChain::move(date->window(), isForward(key));
            return true;
        }
        if (auto* browser = qobject_cast<QTextBrowser*>(widget))
            return browserTab(browser, key);
        return isPlainBox(widget) && plainBoxTab(widget, key);
    }
};

} // namespace

namespace TabKeys {

void install() { AppFilter::installOnce<Rule>(); }

void setKeepsTab(QWidget* box, bool keeps) {
    if (box == nullptr)
        return;
    box->setProperty(kKeepsTab, keeps);
    if (keeps)
        setTabChangesFocus(box, false);
}

bool keepsTab(const QWidget* box) { return box != nullptr && box->property(kKeepsTab).toBool(); }

bool typesTab(const QWidget* box) {
    if (box == nullptr || readOnly(box))
        return false;
    return keepsTab(box) || !hasOtherStop(box);
}

} // namespace TabKeys
