#include "platform/controls/VbControl.h"

#include "platform/controls/FocusReturn.h"

#include <QSet>
#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace VbControl {

namespace {

const char* const kTag = "Tag";
const char* const kTabIndex = "TabIndex";

bool usesBaseRole(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w)
        || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QTextEdit*>(w);
}

bool isControl(const QWidget* w) {
    if (w->focusPolicy() == Qt::NoFocus && !w->property(kTabIndex).isValid())
        return false;
    const QString name = w->objectName();
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

// The window's controls ordered by tab index; controls that have none yet are
// numbered behind the others in control order.
QList<QWidget*> indexedControls(QWidget* window) {
    QList<QWidget*> all = controls(window);
    QList<QWidget*> numbered, fresh;
    for (QWidget* c : all)
        (c->property(kTabIndex).isValid() ? numbered : fresh) << c;
    std::stable_sort(numbered.begin(), numbered.end(), [](QWidget* a, QWidget* b) {
        return a->property(kTabIndex).toInt() < b->property(kTabIndex).toInt();
    });
    numbered += fresh;
    return numbered;
}

// The widgets Tab reaches from the window: its ring of the focus chain.
QSet<QWidget*> ringOf(QWidget* window) {
    QSet<QWidget*> ring;
    for (QWidget* w = window->nextInFocusChain(); w != nullptr && w != window && !ring.contains(w); w = w->nextInFocusChain())
        ring.insert(w);
    return ring;
}

// Qt's setTabOrder moves a widget with the descendants that follow it in the chain; where a
// widget's descendants stand apart from it (a grid's scroll bars and viewport after another
// grid's), a move can cut the chain in two rings, and Tab then goes round one of them only
// (from a list, never on to the next control). The widgets left out are put back behind the
// ordered control before them, or behind the last one, until the window's ring holds every
// widget that takes the focus.
void joinRing(QWidget* window, const QList<QWidget*>& ordered) {
    for (int pass = 0; pass < 4; ++pass) {
        QSet<QWidget*> ring = ringOf(window);
        QWidget* last = nullptr;
        bool whole = true;
        const auto bringIn = [&](QWidget* after, QWidget* w) {
            whole = false;
            if (after != nullptr && ring.contains(after)) {
                QWidget::setTabOrder(after, w);
                ring = ringOf(window);
            }
        };
        for (QWidget* w : ordered) {
            if (!ring.contains(w))
                bringIn(last, w);
            if (ring.contains(w))
                last = w;
        }
        for (QWidget* w : window->findChildren<QWidget*>())
            if (w->focusPolicy() != Qt::NoFocus && w->window() == window && !ring.contains(w)) {
                bringIn(last, w);
                if (ring.contains(w))
                    last = w;
            }
        if (whole)
            return;
    }
}

void renumber(const QList<QWidget*>& ordered) {
    for (int i = 0; i < ordered.size(); ++i)
        ordered[i]->setProperty(kTabIndex, i);
    for (int i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1], ordered[i]);
    if (!ordered.isEmpty())
        joinRing(ordered.first()->window(), ordered);
}

} // namespace

QString tag(const QWidget* w) { return w ? w->property(kTag).toString() : QString(); }

void setTag(QWidget* w, const QString& tag) {
    if (w)
        w->setProperty(kTag, tag);
}

unsigned int bgr(int red, int green, int blue) {
    return unsigned(red & 0xFF) | (unsigned(green & 0xFF) << 8) | (unsigned(blue & 0xFF) << 16);
}

unsigned int buttonFace() {
    const QColor c = QApplication::palette().color(QPalette::Button);
    return bgr(c.red(), c.green(), c.blue());
}

unsigned int windowBackground() {
    const QColor c = QApplication::palette().color(QPalette::Base);
    return bgr(c.red(), c.green(), c.blue());
}

void setEnabledWithBack(QWidget* w, bool on) {
    w->setEnabled(on);
    setBackColor(w, on ? windowBackground() : buttonFace());
}

unsigned int backColor(const QWidget* w) {
    const QColor c = w->palette().color(usesBaseRole(w) ? QPalette::Base : QPalette::Window);
    return bgr(c.red(), c.green(), c.blue());
}

void setBackColor(QWidget* w, unsigned int value) {
    const QColor c(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    QPalette p = w->palette();
    if (usesBaseRole(w)) {
        p.setColor(QPalette::Base, c);
        // a drop-down list without a text part paints its face with the button role
        if (const auto* combo = qobject_cast<const QComboBox*>(w); combo != nullptr && !combo->isEditable())
            p.setColor(QPalette::Button, c);
    } else {
        p.setColor(QPalette::Window, c);
        p.setColor(QPalette::Button, c);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
    // A back colour of the widget's own plain style sheet wins over its palette: it
    // takes the new colour too (a sheet with selectors is left as it is).
    QString sheet = w->styleSheet();
    static const QRegularExpression back(QStringLiteral("background-color\\s*:[^;]*;?"));
    if (!sheet.contains(u'{') && sheet.contains(back))
        w->setStyleSheet(sheet.replace(back, QStringLiteral("background-color: ") + c.name(QColor::HexRgb).toUpper() + u';'));
}

bool hasTabIndex(const QWidget* w) { return w && isControl(w); }

int tabIndex(QWidget* w) {
    if (!hasTabIndex(w))
        return -1;
    if (!w->property(kTabIndex).isValid())
        renumber(indexedControls(w->window()));
    return w->property(kTabIndex).toInt();
}

int givenTabIndex(const QWidget* w) {
    return hasTabIndex(w) && w->property(kTabIndex).isValid() ? w->property(kTabIndex).toInt() : -1;
}

bool setTabIndex(QWidget* w, int index) {
    if (!hasTabIndex(w))
        return false;
    QList<QWidget*> ordered = indexedControls(w->window());
    ordered.removeOne(w);
    ordered.insert(std::clamp(index, 0, int(ordered.size())), w);
    renumber(ordered);
    return true;
}

QList<QWidget*> setTabIndexes(const QList<QWidget*>& widgets, int firstIndex) {
    QList<QWidget*> placed;
    for (QWidget* w : widgets)
        if (w != nullptr && hasTabIndex(w) && !placed.contains(w))
            placed << w;
    if (placed.isEmpty())
        return placed;
    QList<QWidget*> ordered = indexedControls(placed.first()->window());
    for (QWidget* w : placed)
        ordered.removeOne(w);
    const int at = std::clamp(firstIndex, 0, int(ordered.size()));
    for (int i = 0; i < placed.size(); ++i)
        ordered.insert(at + i, placed[i]);
    renumber(ordered);
    return placed;
}

bool tabStop(const QWidget* w) {
    return hasTabIndex(w) && (w->focusPolicy() & Qt::TabFocus);
}

bool setTabStop(QWidget* w, bool stop) {
    if (!hasTabIndex(w))
        return false;
    w->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    return true;
}

QList<QWidget*> controls(QWidget* window) {
    QList<QWidget*> out;
    if (!window)
        return out;
    const QList<QWidget*> children = window->findChildren<QWidget*>();
    for (QWidget* c : children)
        if (isControl(c) && c->window() == window)
            out << c;
    return out;
}

bool setFocus(QWidget* w) {
    if (!w || !w->isEnabled() || !w->isVisible() || w->focusPolicy() == Qt::NoFocus)
        return false;
    // The control's window becomes the active one, unless a modal window holds the input.
    QWidget* window = w->window();
    if (!window->isActiveWindow() && !window->isMinimized()) {
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == window)
            window->activateWindow();
    }
    w->setFocus(Qt::TabFocusReason);
    return true;
}

void setWindowFocus(QWidget* window) {
    if (window == nullptr)
        return;
    window = window->window();
    const auto takes = [window](QWidget* c) {
        return c != nullptr && c != window && c->window() == window && c->isEnabled() && c->isVisible()
            && c->focusPolicy() != Qt::NoFocus;
    };
    QWidget* control = window->focusWidget();
    if (!takes(control))
        control = FocusReturn::lastControl(window);
    if (!takes(control)) {
        control = nullptr;
        for (QWidget* next = window->nextInFocusChain(); next != nullptr && next != window; next = next->nextInFocusChain())
            if (takes(next) && (next->focusPolicy() & Qt::TabFocus) != 0) {
                control = next;
                break;
            }
    }
    if (control == nullptr) {
        if (!window->isActiveWindow() && QApplication::activeModalWidget() == nullptr)
            window->activateWindow();
        window->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!window->isActiveWindow() && !window->isMinimized()) {
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == window)
            window->activateWindow();
    }
    if (QApplication::focusWidget() != control)
        control->setFocus(Qt::OtherFocusReason);
}

bool isQtDialog(const QWidget* window) {
    static const char* const kClasses[] = {"QFileDialog", "QColorDialog", "QFontDialog", "QInputDialog",
                                           "QAbstractPrintDialog", "QPageSetupDialog", "QPrintPreviewDialog",
                                           "QProgressDialog", "QMessageBox", "QErrorMessage", "QWizard"};
    for (const char* name : kClasses)
        if (window != nullptr && window->inherits(name))
            return true;
    return false;
}

} // namespace VbControl
