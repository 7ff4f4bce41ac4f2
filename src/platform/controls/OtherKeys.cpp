#include "platform/controls/OtherKeys.h"

#include "platform/controls/AppFilter.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextEdit>
#include <QTreeView>

#include "platform/controls/FormattedDateEdit.h"
#include "platform/controls/InputText.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"

namespace {

// A horizontal slider's key as a track bar reads it, by the way the thumb moves: Right,
// Down and PageDown to the right, Left, Up and PageUp to the left, Home and End to the left
// and right ends, whichever end the slider shows its minimum at (Qt steps the value, so a
// slider shown inverted moves its thumb the other way). False when Qt's reading stands.
bool sliderKey(QSlider& slider, const QKeyEvent& key) {
    if (slider.orientation() != Qt::Horizontal || key.modifiers() != Qt::NoModifier)
        return false;
    bool toLeft = false;
    QAbstractSlider::SliderAction step = QAbstractSlider::SliderSingleStepAdd;
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        toLeft = true;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        break;
    case Qt::Key_PageUp:
        toLeft = true;
        step = QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_PageDown:
        step = QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        toLeft = true;
        step = QAbstractSlider::SliderToMaximum;
        break;
    case Qt::Key_End:
        step = QAbstractSlider::SliderToMaximum;
        break;
    default:
        return false;
    }
    // The value falls to the left on a slider shown the usual way round.
    const bool lower = toLeft != (slider.invertedAppearance() != slider.invertedControls());
    switch (step) {
    case QAbstractSlider::SliderPageStepAdd:
        slider.triggerAction(lower ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd);
        break;
    case QAbstractSlider::SliderToMaximum:
        slider.triggerAction(lower ? QAbstractSlider::SliderToMinimum : QAbstractSlider::SliderToMaximum);
        break;
    default:
        slider.triggerAction(lower ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd);
        break;
    }
    return true;
}

// An arrow on an option button: the next (Down, Right) or previous (Up, Left) option button of
// its group in the tab order, round from the last to the first, takes the focus and is selected.
bool optionArrow(QRadioButton& option, const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const bool next = key.key() == Qt::Key_Down || key.key() == Qt::Key_Right;
    if (!next && key.key() != Qt::Key_Up && key.key() != Qt::Key_Left)
        return false;
    auto member = [&option](QWidget* w) -> QRadioButton* {
        auto* other = qobject_cast<QRadioButton*>(w);
        if (other == nullptr || other == &option || !other->isEnabled() || !other->isVisible())
            return nullptr;
        if (option.group() != nullptr)
            return other->group() == option.group() ? other : nullptr;
        const bool sameParent = other->parentWidget() == option.parentWidget();
        return sameParent && option.autoExclusive() && other->autoExclusive() && other->group() == nullptr ? other : nullptr;
    };
    QRadioButton* to = nullptr;
    for (QWidget* w = next ? option.nextInFocusChain() : option.previousInFocusChain(); w != nullptr && w != &option;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if ((to = member(w)) != nullptr)
            break;
    }
    if (to == nullptr)
        return false;
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (!to->isChecked())
        to->click();
    return true;
}

// F4 or Alt+Down on a date box with a calendar: the calendar opens, as a press on its arrow opens it.
bool opensCalendar(QDateTimeEdit& edit, const QKeyEvent& key) {
    const bool f4 = key.key() == Qt::Key_F4 && key.modifiers() == Qt::NoModifier;
    const bool altDown = key.key() == Qt::Key_Down && (key.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier;
    if ((!f4 && !altDown) || !edit.calendarPopup() || edit.isReadOnly())
        return false;
    QStyleOptionComboBox option;
    option.initFrom(&edit);
    option.editable = true;
    option.frame = edit.hasFrame();
    option.subControls = QStyle::SC_All;
    const QPointF at = edit.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &edit).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, edit.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &press);
    return true;
}

// Up/Down and PageUp/PageDown that the focused control inside a scrolling pane leaves (a
// single-line box, a button, a check or option button, a tab bar): Qt passes the same event
// on to the pane, which scrolls away under the control (and under a list a box's KeyDown
// opened below it, the focus already there). The pane scrolls by its bars, the wheel and
// the focus only.
bool paneKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

struct BoxKey {
    const QEvent* event = nullptr;
    QPointer<QWidget> box;
};

BoxKey& lastBoxKey() {
    static BoxKey last;
    return last;
}

// Every key press reaches the filter first at the widget it was sent to, then at each
// container it passes on to; a press sent elsewhere ends the box's.
void noteBoxKey(QWidget& widget, const QKeyEvent& key) {
    BoxKey& last = lastBoxKey();
    if (paneKey(key) && (qobject_cast<QLineEdit*>(&widget) != nullptr
                         || (widget.hasFocus() && qobject_cast<QScrollArea*>(&widget) == nullptr)))
        last = {&key, &widget};
    else if (last.box == nullptr || !widget.isAncestorOf(last.box) || widget.hasFocus())
        last = {};
}

bool boxKeyScrollsPane(const QScrollArea& pane, const QKeyEvent& key) {
    const BoxKey& last = lastBoxKey();
    return paneKey(key) && !pane.hasFocus() && last.event == &key && last.box != nullptr && pane.isAncestorOf(last.box);
}

// Qt's text boxes that would type the character of an Alt key (the wrappers report the key
// as KeyDown first and type nothing themselves).
bool typesText(const QWidget& w) {
    if (qobject_cast<const VbTextBox*>(&w) != nullptr || qobject_cast<const VbTextArea*>(&w) != nullptr
        || qobject_cast<const VbComboBox*>(&w) != nullptr)
        return false;
    if (const auto* combo = qobject_cast<const QComboBox*>(&w))
        return combo->isEditable();
    return qobject_cast<const QLineEdit*>(&w) != nullptr || qobject_cast<const QTextEdit*>(&w) != nullptr
           || qobject_cast<const QPlainTextEdit*>(&w) != nullptr || qobject_cast<const QAbstractSpinBox*>(&w) != nullptr;
}

// Qt's own text box of a widget that takes the keys (an editable combo: its text part); the
// rules below leave spin and date boxes to Qt.
QWidget* textBoxOf(QWidget& w) {
    if (auto* combo = qobject_cast<QComboBox*>(&w))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    if (qobject_cast<QLineEdit*>(&w) != nullptr || qobject_cast<QTextEdit*>(&w) != nullptr
        || qobject_cast<QPlainTextEdit*>(&w) != nullptr)
        return &w;
    return nullptr;
}

bool isReadOnlyBox(const QWidget& box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(&box))
        return rich->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&box))
        return plain->isReadOnly();
    return true;
}

QString boxText(const QWidget& box) {
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return line->text();
    if (const auto* rich = qobject_cast<const QTextEdit*>(&box))
        return rich->toPlainText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&box))
        return plain->toPlainText();
    return {};
}

// Qt's box keeps a stack of undo steps; the one level of undo is its last step, undone and
// done again in turn. The box remembers the text its last undo left.
constexpr char kUndoneText[] = "q5tavUndoneText";

// Whether the box's stack has a step to undo (undo) or to do again (!undo).
bool stepAvailable(const QWidget& box, bool undo) {
    if (const auto* line = qobject_cast<const QLineEdit*>(&box))
        return undo ? line->isUndoAvailable() : line->isRedoAvailable();
    const QTextDocument* document = nullptr;
    if (const auto* rich = qobject_cast<const QTextEdit*>(&box))
        document = rich->document();
    else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&box))
        document = plain->document();
    return document != nullptr && (undo ? document->isUndoAvailable() : document->isRedoAvailable());
}

bool undoneLast(const QWidget& box) {
    const QVariant undone = box.property(kUndoneText);
    return undone.isValid() && undone.toString() == boxText(box) && stepAvailable(box, false);
}

void undoStep(QWidget& box, bool undo) {
    if (auto* line = qobject_cast<QLineEdit*>(&box))
        undo ? line->undo() : line->redo();
    else if (auto* rich = qobject_cast<QTextEdit*>(&box))
        undo ? rich->undo() : rich->redo();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&box))
        undo ? plain->undo() : plain->redo();
}

// The one level of undo: the last change is undone, and the next undo does it again.
void undoOnce(QWidget& box) {
    if (isReadOnlyBox(box))
        return;
    if (undoneLast(box)) {
        undoStep(box, false);
        box.setProperty(kUndoneText, QVariant());
    } else if (stepAvailable(box, true)) {
        undoStep(box, true);
        box.setProperty(kUndoneText, boxText(box));
    }
}

// The menu's Paste in one of Qt's single-line boxes: the clipboard's first line, as the
// wrapper pastes.
void pasteFirstLine(QLineEdit& line) {
    if (!line.isReadOnly())
        line.insert(InputText::firstLine(QGuiApplication::clipboard()->text()));
}

// Ctrl+V (the platform's paste key) in one of Qt's single-line boxes while the clipboard holds
// several lines: the key goes its usual way first (the window's own filters on the box see it
// and may refuse it), then what Qt pasted is cut to the first line. False when the rule has
// nothing to do.
bool pasteKeyFirstLine(QWidget& target, QLineEdit& line, QKeyEvent& key) {
    static bool delivering = false;
    const QString clip = QGuiApplication::clipboard()->text();
    const QString first = InputText::firstLine(clip);
    if (delivering || first == clip || line.isReadOnly())
        return false;
    const QString before = line.text();
    const int selectedFrom = line.selectionStart();
    const int selected = int(line.selectedText().size());
    const int caret = line.cursorPosition();
    delivering = true;
    QCoreApplication::sendEvent(&target, &key);
    delivering = false;
    if (line.text() != before) {
        line.undo();  // Qt's paste is one step of its own
        if (line.text() != before) {
            // A handler of the edit set the text (a grid's editor that joins the lines), which
            // left no step to undo: the text before the paste is put back as it was.
            line.setText(before);
            if (selectedFrom >= 0)
                line.setSelection(selectedFrom, selected);
            else
                line.setCursorPosition(caret);
        }
        line.insert(first);
    }
    key.accept();
    return true;
}

// Ctrl+Enter in one of Qt's editable multi-line boxes breaks the line (Qt types nothing).
bool lineFeed(QWidget& box, const QKeyEvent& key) {
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (!enter || (key.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier || isReadOnlyBox(box))
        return false;
    if (auto* rich = qobject_cast<QTextEdit*>(&box))
        rich->insertPlainText(QStringLiteral("\n"));
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&box))
        plain->insertPlainText(QStringLiteral("\n"));
    else
        return false;
    return true;
}

// Qt's own boxes (and VbTextArea, which keeps Qt's menu) get the system's menu of a box, the
// cell editor Qt's item views open (QExpandingLineEdit) included; a subclass with a menu of
// its own, a box of a spin or date box and a window's own menu keep theirs.
bool plainMenuBox(const QWidget& w) {
    if (w.contextMenuPolicy() != Qt::DefaultContextMenu || qobject_cast<const QAbstractSpinBox*>(w.parentWidget()))
        return false;
    const char* name = w.metaObject()->className();
    for (const char* plain : {"QLineEdit", "QExpandingLineEdit", "QTextEdit", "QPlainTextEdit", "QTextBrowser", "VbTextArea"})
        if (qstrcmp(name, plain) == 0)
            return true;
    return false;
}

// The multi-line box whose text area a mouse's menu event went to (Qt sends it to the box's
// viewport, the keyboard's to the box), else the widget itself.
QWidget& menuBoxOf(QWidget& w) {
    auto* area = qobject_cast<QAbstractScrollArea*>(w.parentWidget());
    if (area == nullptr || area->viewport() != &w || w.contextMenuPolicy() != Qt::DefaultContextMenu)
        return w;
    if (qobject_cast<QTextEdit*>(area) == nullptr && qobject_cast<QPlainTextEdit*>(area) == nullptr)
        return w;
    return *area;
}

bool editContextMenu(QWidget& target, const QContextMenuEvent& e) {
    // Qt's editable combo shows its text part's menu (the part itself has none).
    auto* combo = qobject_cast<QComboBox*>(&target);
    const bool plainCombo = combo != nullptr && combo->lineEdit() != nullptr && qstrcmp(combo->metaObject()->className(), "QComboBox") == 0
                            && combo->contextMenuPolicy() == Qt::DefaultContextMenu;
    QWidget& w = plainCombo ? *combo->lineEdit() : target;
    if (!plainCombo && !plainMenuBox(w))
        return false;
    QMenu* menu = nullptr;
    std::function<void()> paste;
    if (auto* line = qobject_cast<QLineEdit*>(&w)) {
        menu = line->createStandardContextMenu();
        paste = [line] { pasteFirstLine(*line); };
    } else if (auto* rich = qobject_cast<QTextEdit*>(&w)) {
        menu = rich->createStandardContextMenu(e.pos());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&w)) {
        menu = plain->createStandardContextMenu(e.pos());
    }
    if (menu == nullptr)
        return false;
    OtherKeys::editMenu(*menu, w, paste);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e.globalPos());
    return true;
}

// PageUp/PageDown on an up-down: nothing (Qt steps ten).
bool upDownPage(const QAbstractSpinBox& box, const QKeyEvent& key) {
    if (qobject_cast<const QDateTimeEdit*>(&box) != nullptr)
        return false;
    return key.key() == Qt::Key_PageUp || key.key() == Qt::Key_PageDown;
}

// Left/Right in a date box move to the previous/next part in one press, round from the
// last to the first, and highlight it (Qt moves the caret one character, and its own move
// to a part only places the caret).
bool datePart(QDateTimeEdit& edit, const QKeyEvent& key) {
    const bool right = key.key() == Qt::Key_Right;
    if ((!right && key.key() != Qt::Key_Left) || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (auto* shown = qobject_cast<FormattedDateEdit*>(&edit)) {
        shown->stepShownSection(right ? 1 : -1);  // the parts of its shown text
        return true;
    }
    const int count = edit.sectionCount();
    if (count <= 1)
        return count == 1;
    const int at = std::max(edit.currentSectionIndex(), 0);
    edit.setCurrentSectionIndex((at + (right ? 1 : count - 1)) % count);
    edit.setSelectedSection(edit.currentSection());
    return true;
}

// F10 in a window with a menu bar selects the bar: its first item is lit, no menu opens,
// and the next access letter (without Alt) opens the menu it names, as after Qt's own press
// and release of Alt, which is what the key hands the bar. F10 again, or Esc, leaves the bar
// and gives the focus back to the control that had it.
bool menuBarKey(QWidget& widget, const QKeyEvent& key) {
    if (key.key() != Qt::Key_F10 || key.modifiers() != Qt::NoModifier)
        return false;
    if (QApplication::focusWidget() != nullptr ? &widget != QApplication::focusWidget() : !widget.isWindow())
        return false;
    QWidget* window = widget.window();
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->window() != window || !bar->isVisible())
            continue;
        const auto actions = bar->actions();
        if (std::none_of(actions.begin(), actions.end(),
                         [](const QAction* a) { return a->isVisible() && a->isEnabled() && !a->isSeparator(); }))
            continue;
        // The bar follows a lone Alt on its window: the press (its shortcut check) and the release.
        QKeyEvent altPress(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &altPress);
        QKeyEvent altRelease(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &altRelease);
        return true;
    }
    return false;
}

// The text box an up-down was marked with (setUpDownBox), as a child of the up-down.
class UpDownBox : public QObject {
public:
    UpDownBox(QAbstractSpinBox& upDown, QWidget& box) : QObject(&upDown), box(&box) {}
    QPointer<QWidget> box;
};

// The text box of the marked up-down a widget is, or is the text part of; else nullptr.
QWidget* upDownBoxOf(const QWidget& w) {
    const QWidget* upDown = qobject_cast<const QAbstractSpinBox*>(&w) != nullptr ? &w : w.parentWidget();
    if (upDown == nullptr || qobject_cast<const QAbstractSpinBox*>(upDown) == nullptr)
        return nullptr;
    for (QObject* child : upDown->children())
        if (auto* marked = dynamic_cast<UpDownBox*>(child))
            return marked->box;
    return nullptr;
}

// A left press on a marked up-down: its box takes the focus; the up-down then steps.
void upDownPress(QWidget& w, const QMouseEvent& press) {
    QWidget* box = press.button() == Qt::LeftButton ? upDownBoxOf(w) : nullptr;
    if (box != nullptr && box->isEnabled() && box->isVisible() && !box->hasFocus())
        box->setFocus(Qt::MouseFocusReason);
}

// A key that would edit a marked up-down's own text: dropped (the arrows still step).
bool upDownTyping(const QWidget& w, const QKeyEvent& key) {
    if (upDownBoxOf(w) == nullptr)
        return false;
    const QString text = key.text();
    return key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete || (!text.isEmpty() && text.at(0).isPrint())
           || key.matches(QKeySequence::Paste) || key.matches(QKeySequence::Cut) || key.matches(QKeySequence::Undo)
           || key.matches(QKeySequence::Redo);
}

class Rule : public QObject {
public:
    explicit Rule(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            if (auto* label = qobject_cast<QLabel*>(watched))
                OtherKeys::followLabel(*label);
            return false;
        }
        if (event->type() == QEvent::ContextMenu) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget == nullptr)
                return false;
            QWidget& box = menuBoxOf(*widget);
            return box.isEnabled() && editContextMenu(box, *static_cast<QContextMenuEvent*>(event));
        }
        if (event->type() == QEvent::MouseButtonPress) {
            if (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr && widget->isEnabled())
                upDownPress(*widget, *static_cast<const QMouseEvent*>(event));
            return false;
        }
        if (event->type() == QEvent::InputMethod) {
            // What the input method composes or commits types into a marked up-down no more
            // than a key (a composition starting would replace the selected number).
            auto* widget = qobject_cast<QWidget*>(watched);
            return widget != nullptr && upDownBoxOf(*widget) != nullptr;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isEnabled())
            return false;
        if (upDownTyping(*widget, *key))
            return true;
        noteBoxKey(*widget, *key);
        if (VbKeys::altCharacter(key) && typesText(*widget))
            return true;  // an access key no caption took types nothing
        if (menuBarKey(*widget, *key))
            return true;
        if (typesText(*widget)) {
            if (QWidget* box = textBoxOf(*widget)) {
                if (OtherKeys::editKey(*box, *key))
                    return true;
                if (auto* line = qobject_cast<QLineEdit*>(box); line != nullptr && key->matches(QKeySequence::Paste)
                    && pasteKeyFirstLine(*widget, *line, *const_cast<QKeyEvent*>(key)))
                    return true;
                if (lineFeed(*box, *key))
                    return true;
            }
        }
        if (auto* upDown = qobject_cast<QAbstractSpinBox*>(widget); upDown != nullptr && upDownPage(*upDown, *key)) {
            // With Ctrl or Shift the key goes on to the window (its own page keys), as a
            // control's key it leaves.
            if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
                const_cast<QKeyEvent*>(key)->ignore();
            return true;
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // The wrapper reports the key to the window first and applies the rules itself. A
            // letter typed in Qt's own combo stays Qt's: a window's own filter of the typed
            // characters sees it first (an application's filter would go before it).
            if (qobject_cast<VbComboBox*>(combo) != nullptr)
                return false;
            return OtherKeys::isListSpace(*combo, key->key(), key->modifiers())
                   || (!combo->isEditable() && VbKeys::altCharacter(key)) || OtherKeys::repeatedComboLetter(*combo, *key);
        }
        if (auto* pane = qobject_cast<QScrollArea*>(widget))
            return boxKeyScrollsPane(*pane, *key);
        if (auto* slider = qobject_cast<QSlider*>(widget))
            return sliderKey(*slider, *key);
        if (auto* option = qobject_cast<QRadioButton*>(widget))
            return optionArrow(*option, *key);
        if (auto* edit = qobject_cast<QDateTimeEdit*>(widget))
            return opensCalendar(*edit, *key) || datePart(*edit, *key);
        // (A key for a cell's editor goes to the editor, not to the view.)
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view != nullptr && plainQtView(*view)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return OtherKeys::repeatedLetter(*view, key->text());
        return false;
    }

private:
    // Qt's own list and tree views; the program's own views search in their own way (the
    // choice lists call repeatedLetter themselves, the grids search nothing).
    static bool plainQtView(const QAbstractItemView& view) {
        if (view.property(OtherKeys::kSearchesNothing).toBool())
            return false;
        const char* name = view.metaObject()->className();
        for (const char* plain : {"QListWidget", "QTreeWidget", "QListView", "QTreeView"})
            if (qstrcmp(name, plain) == 0)
                return true;
        return false;
    }
};


} // namespace

namespace OtherKeys {

void install() { AppFilter::installOnce<Rule>(); }

bool repeatedLetter(QAbstractItemView& view, const QString& text) {
    if (text.size() != 1 || !text.at(0).isPrint() || text.at(0).isSpace() || view.model() == nullptr)
        return false;
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    static constexpr char kTyped[] = "typedSearch";
    static constexpr char kTypedAt[] = "typedSearchAt";
    const qint64 now = clock.elapsed();
    QString typed = view.property(kTyped).toString();
    if (typed.isEmpty() || now - view.property(kTypedAt).toLongLong() > QApplication::keyboardInputInterval())
        typed = text;
    else
        typed += text;
    view.setProperty(kTyped, typed);
    view.setProperty(kTypedAt, now);
    if (typed.size() < 2 || typed.count(typed.at(0), Qt::CaseInsensitive) != typed.size())
        return false;
    QAbstractItemModel* model = view.model();
    const QModelIndex current = view.currentIndex();
    const QModelIndex parent = current.isValid() ? current.parent() : view.rootIndex();
    const int column = current.isValid() ? current.column() : 0;
    const int rows = model->rowCount(parent);
    const int from = current.isValid() ? current.row() : -1;
    const auto* list = qobject_cast<const QListView*>(&view);
    const auto* tree = qobject_cast<const QTreeView*>(&view);
    for (int i = 1; i <= rows; ++i) {
        const int row = (from + i) % rows;
        const QModelIndex index = model->index(row, column, parent);
        if (!(model->flags(index) & Qt::ItemIsEnabled) || (list && list->isRowHidden(row))
            || (tree && tree->isRowHidden(row, parent)))
            continue;
        if (index.data(Qt::DisplayRole).toString().startsWith(text, Qt::CaseInsensitive)) {
            if (index != current)
                view.setCurrentIndex(index);
            break;
        }
    }
    return true;
}

bool isListSpace(const QComboBox& combo, int key, int modifiers) {
    return key == Qt::Key_Space && modifiers == Qt::NoModifier && !combo.isEditable();
}

namespace {

constexpr char kTyped[] = "typedAhead";
constexpr char kTypedAt[] = "typedAheadAt";

// The letters typed into a closed drop-down list one after the other, this one included.
QString typedLetters(QComboBox& combo, const QString& text) {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    const qint64 now = clock.elapsed();
    QString typed = combo.property(kTyped).toString();
    if (typed.isEmpty() || now - combo.property(kTypedAt).toLongLong() > QApplication::keyboardInputInterval())
        typed = text;
    else
        typed += text;
    combo.setProperty(kTyped, typed);
    combo.setProperty(kTypedAt, now);
    return typed;
}

bool isTypedLetter(const QComboBox& combo, const QKeyEvent& key) {
    if (combo.isEditable() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QString text = key.text();
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}

// Picks the entry the typed letters name: the same letter again goes on to the next entry
// starting with it; letters typed one after the other find the entry that starts with all of
// them, the current one included. A pick raises activated; none found: nothing changes.
void pickTyped(QComboBox& combo, const QString& typed) {
    const bool sameLetter = typed.count(typed.at(0)) == typed.size();
    const QString wanted = sameLetter ? typed.left(1) : typed;
    const int count = combo.count();
    const int current = combo.currentIndex();
    const int from = wanted.size() == 1 ? current + 1 : std::max(current, 0);
    for (int i = 0; i < count; ++i) {
        const int row = (from + i) % count;
        const QModelIndex index = combo.model()->index(row, combo.modelColumn(), combo.rootModelIndex());
        if (!(combo.model()->flags(index) & Qt::ItemIsEnabled) || !combo.itemText(row).startsWith(wanted, Qt::CaseInsensitive))
            continue;
        if (row != current) {
            combo.setCurrentIndex(row);
            emit combo.activated(row);
            emit combo.textActivated(combo.itemText(row));
        }
        break;
    }
}

} // namespace

bool typeAhead(QComboBox& combo, const QKeyEvent& key) {
    if (combo.isEditable())
        return false;
    if (VbKeys::altCharacter(&key))
        return true;  // an access key no caption took picks nothing
    if (!isTypedLetter(combo, key))
        return false;
    pickTyped(combo, typedLetters(combo, key.text()));
    return true;
}

bool repeatedComboLetter(QComboBox& combo, const QKeyEvent& key) {
    if (!isTypedLetter(combo, key))
        return false;
    const QString typed = typedLetters(combo, key.text());
    if (typed.size() < 2 || typed.count(typed.at(0), Qt::CaseInsensitive) != typed.size())
        return false;  // Qt's own search
    pickTyped(combo, typed);
    return true;
}

bool editKey(QWidget& box, const QKeyEvent& key) {
    switch (VbKeys::editKey(&key)) {
    case VbKeys::EditKey::None:
        return false;
    case VbKeys::EditKey::Undo:
        undoOnce(box);
        return true;
    case VbKeys::EditKey::Redo:
        return true;  // the box has no redo
    }
    return false;
}

void editMenu(QMenu& menu, QWidget& box, const std::function<void()>& paste) {
    // Qt 6.4 names none of the menu's actions, and leaves the key text out of a label whose
    // key the window holds as a shortcut: an item is known by its label before the tab.
    const auto is = [](const QAction* a, const char* label) {
        const QString text = a->text().section(u'\t', 0, 0);
        return text == QLineEdit::tr(label) || text == QCoreApplication::translate("QWidgetTextControl", label);
    };
    for (QAction* a : menu.actions()) {
        if (is(a, "&Redo")) {
            menu.removeAction(a);
        } else if (is(a, "&Undo")) {
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            a->setEnabled(!isReadOnlyBox(box) && (stepAvailable(box, true) || undoneLast(box)));
            QPointer<QWidget> target(&box);
            QObject::connect(a, &QAction::triggered, &box, [target] {
                if (target)
                    undoOnce(*target);
            });
        } else if (paste && is(a, "&Paste")) {
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            QObject::connect(a, &QAction::triggered, &box, paste);
        }
    }
}

void setUpDownBox(QAbstractSpinBox& upDown, QWidget& box) {
    for (QObject* child : upDown.children())
        if (auto* marked = dynamic_cast<UpDownBox*>(child))
            delete marked;
    new UpDownBox(upDown, box);
    upDown.setAttribute(Qt::WA_InputMethodEnabled, false);  // no conversion where nothing is typed
    upDown.setFocusPolicy(Qt::TabFocus);
    if (auto* text = upDown.findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        text->setFocusPolicy(Qt::TabFocus);
}

void followLabel(QLabel& label) {
    static const QRegularExpression accessKey(QStringLiteral("\\(&[A-Za-z0-9]\\)"));
    if (label.buddy() != nullptr || label.textFormat() == Qt::RichText || !label.text().contains(accessKey))
        return;
    QWidget* window = label.window();
    for (QWidget* w = label.nextInFocusChain(); w != nullptr && w != &label; w = w->nextInFocusChain()) {
        if (w->window() != window)
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && !w->isHidden()) {
            label.setBuddy(w);
            return;
        }
    }
}

} // namespace OtherKeys
