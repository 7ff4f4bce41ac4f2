// The keys of the controls' contract besides Enter, Esc and Tab (CONTRACT.md, "Other keys"):
// one case per row, each building the real controls in a real shown window and typing the
// real keys with QTest, as the program's main installs the shared rules.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QInputMethodEvent>
#include <QWheelEvent>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QDoubleSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ControlKey.h"
#include "platform/controls/CheckDateEdit.h"
#include "platform/controls/FormattedDateEdit.h"
#include "platform/controls/OtherKeys.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbLabel.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "support/ContextMenuPick.h"
#include "support/SpinArrow.h"
#include "support/WindowManagerRun.h"
#include "ui/ChoiceView.h"
#include "ui/Ribbon.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridViews.h"

namespace {

// A shown, active top-level window with a vertical layout.
struct Window {
    // Declared before layout because members are initialised in declaration order and the layout
    // is built on the address of this widget. Being a stack object it also owns what the cases
    // add: its destructor deletes the layout and the child controls, so no case deletes a control
    // itself.
    QWidget widget;
    QVBoxLayout* layout = new QVBoxLayout(&widget);

    // Returns the pointer it was given with its own type, so a case can create a control, lay it
    // out and keep a typed pointer in one expression. The order of the calls is the order from top
    // to bottom.
    template <class W>
    W* add(W* w) {
        layout->addWidget(w);
        return w;
    }
    // Call this after the controls are added and before focus or press:
    // QApplication::focusWidget() is null while no window of the program is active. The ASSERT
    // leaves only this method, so after a failed activation the case runs on, already marked as
    // failed.
    void show() {
        widget.resize(320, 240);
        widget.show();
        widget.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&widget));
    }
};

// Gives a control the keyboard focus and checks that it arrived. It needs a shown, active window,
// and the events are processed before the check so that anything queued by the focus change has
// run by then.
void focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // The widget that really holds the focus may be the control, a part inside it or a container
    // around it, so the ancestor test runs in both directions. With an editable combo, for
    // instance, the case asks for the line edit while the combo may be the one reported.
    QWidget* f = QApplication::focusWidget();
    // an editable combo's text part: the combo holds the focus
    ASSERT_TRUE(f == w || (f != nullptr && (f->isAncestorOf(w) || w->isAncestorOf(f))));
}

// A key as the user presses it: to the control that has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The focus is looked up anew for each key. When one key moves the focus, the next goes to the
    // new holder, which the arrow and access key cases depend on. With no focus the ASSERT leaves
    // press and no key is sent.
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f, key, modifiers);
}

// A second way to send Ctrl with a letter, through the shared helper controlKey instead of
// QTest::keyClick. controlCodesReachKeyPress uses it for Ctrl+A and for the refused cut, paste and
// undo; the other cases send Ctrl keys with press.
void pressControl(Qt::Key letter) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    controlKey(f, letter);
}

// Unlike press, this looks up the focus once and sends the whole text to that widget, even if a
// letter moves the focus on the way. The text is read as Latin-1, so Japanese text has to come in
// by the clipboard instead.
void type(const char* text) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    QTest::keyClicks(f, QString::fromLatin1(text));
}

// A drop-down list or an editable combo: a VbComboBox or a plain QComboBox.
QComboBox* combo(Window& win, bool vb, bool editable, const QStringList& entries) {
    // Builds the combo under test inside the window. The two flags choose among four variants, and
    // the result is a plain QComboBox pointer so that one case body serves them all; signals of
    // VbComboBox need a cast back.
    QComboBox* c = nullptr;
    if (vb) {
        c = new VbComboBox(QStringLiteral("cmb"), &win.widget, editable);
    } else {
        c = new QComboBox(&win.widget);
        if (editable)
            VbComboBox::makePlainEditable(*c);
    }
    win.add(c);
    // Filling comes last. The first entry added to an empty combo becomes the current one, so the
    // cases start at index 0 without setting it: one Down then gives index 1.
    for (const QString& e : entries)
        c->addItem(e);
    return c;
}

// What a user's pick of a combo's entry raises: Click (VbComboBox) or activated (QComboBox).
struct Picks {
    // The connected lambdas write here through this, so a Picks must stay where it was constructed
    // and must not be copied. The connection lasts as long as the combo, so no entry may be picked
    // after the Picks has gone out of scope.
    int count = 0;
    // The cast is tried first because a VbComboBox is also a QComboBox; the other branch is
    // reached only by plain combos. QComboBox::activated reports a user's choice and not
    // setCurrentIndex, so setting an index in code does not count there.
    explicit Picks(QComboBox* c) {
        if (auto* vb = qobject_cast<VbComboBox*>(c))
            QObject::connect(vb, &VbComboBox::Click, vb, [this] { ++count; });
        else
            QObject::connect(c, &QComboBox::activated, c, [this] { ++count; });
    }
};

// The single- and multi-line text boxes: Qt's own and the wrappers.
struct TextKind {
    // Goes into the failure trace: the same checks run for each kind, and without the name a
    // failure would not tell which control broke.
    const char* name;
    std::function<QWidget*(Window&)> make;  // the control that takes the keys
    // Takes the widget that make of the same entry returned. The lambdas use static_cast without a
    // check, so a widget from another entry must not be passed in.
    std::function<QString(QWidget*)> text;
    std::function<void(QWidget*, bool)> setReadOnly;
};

// The table is built on the first call and then shared for the whole run. It holds functions and
// no widgets, so each case makes fresh controls in its own window.
const std::vector<TextKind>& textKinds() {
    static const std::vector<TextKind> kinds = {
        {"QLineEdit", [](Window& w) -> QWidget* { return w.add(new QLineEdit(&w.widget)); },
         [](QWidget* c) { return static_cast<QLineEdit*>(c)->text(); },
         [](QWidget* c, bool on) { static_cast<QLineEdit*>(c)->setReadOnly(on); }},
        {"VbTextBox", [](Window& w) -> QWidget* { return w.add(new VbTextBox(QStringLiteral("txt"), &w.widget)); },
         [](QWidget* c) { return static_cast<VbTextBox*>(c)->text(); },
         [](QWidget* c, bool on) { static_cast<VbTextBox*>(c)->setLocked(on); }},
        {"VbComboBox editable",
         [](Window& w) -> QWidget* {
             // For the combo the control that takes the keys is its line edit, so make returns
             // that and not the combo. The text is then read as from a QLineEdit, while
             // setReadOnly climbs back through parentWidget() to lock the combo itself.
             auto* c = new VbComboBox(QStringLiteral("cmb"), &w.widget, true);
             w.add(c);
             return c->lineEdit();
         },
         [](QWidget* c) { return static_cast<QLineEdit*>(c)->text(); },
         [](QWidget* c, bool on) { static_cast<VbComboBox*>(c->parentWidget())->setLocked(on); }},
        {"VbTextArea", [](Window& w) -> QWidget* { return w.add(new VbTextArea(QStringLiteral("txa"), &w.widget)); },
         [](QWidget* c) { return static_cast<QPlainTextEdit*>(c)->toPlainText(); },
         [](QWidget* c, bool on) { static_cast<VbTextArea*>(c)->setLocked(on); }},
        {"QTextEdit", [](Window& w) -> QWidget* { return w.add(new QTextEdit(&w.widget)); },
         [](QWidget* c) { return static_cast<QTextEdit*>(c)->toPlainText(); },
         [](QWidget* c, bool on) { static_cast<QTextEdit*>(c)->setReadOnly(on); }},
    };
    return kinds;
}

// ---- the rows ----

void comboArrows() {
    // Each round has its own window and combo, so the index and the number of picks start fresh
    // for the plain combo and for the wrapper.
    for (const bool vb : {false, true}) {
        SCOPED_TRACE(vb ? "VbComboBox" : "QComboBox");
        Window win;
        QComboBox* c = combo(win, vb, false, {"一", "二", "三"});
        win.show();
        focus(c);
        // Connected after the list is filled and focused, so that only picks made by the keys
        // below are counted.
        Picks picks(c);
        press(Qt::Key_Down);
        EXPECT_EQ(c->currentIndex(), 1);
        press(Qt::Key_Down);
        // The third Down meets the last entry: the index goes 0, 1, 2 and stays at 2.
        press(Qt::Key_Down);
        EXPECT_EQ(c->currentIndex(), 2) << "no wrap at the end";
        press(Qt::Key_Up);
        EXPECT_EQ(c->currentIndex(), 1);
        // Four arrow keys but three picks: 0 to 1, 1 to 2 and 2 to 1 each count, while the Down on
        // the last entry changed nothing and must raise nothing.
        EXPECT_EQ(picks.count, 3) << "one Click per entry picked";
        // Home and End jump from the middle: End goes from 1 to 2 and Home from 2 to 0. Starting
        // at 1 makes both keys move something.
        press(Qt::Key_End);
        EXPECT_EQ(c->currentIndex(), 2);
        press(Qt::Key_Home);
        EXPECT_EQ(c->currentIndex(), 0);
        EXPECT_FALSE(c->view()->isVisible()) << "the list stays closed";
    }
}

// Three blocks, each with its own window: the wrapper's search, the plain combo's search, and a
// letter that the window refuses before the search sees it.
void comboTypedLetter() {
    {
        Window win;
        QComboBox* c = combo(win, true, false, {"Apple", "Banana", "Avocado", "Cherry"});
        win.show();
        focus(c);
        Picks picks(c);
        // The search starts behind the current entry. From Apple at 0 it passes Banana and stops
        // at Avocado, index 2; a search that began at the current entry would stay at 0.
        press(Qt::Key_A);
        EXPECT_EQ(c->currentIndex(), 2) << "the next entry starting with the letter";
        press(Qt::Key_A);
        EXPECT_EQ(c->currentIndex(), 0) << "the same letter again: the next one, from the top";
        // Letters typed within the keyboard input interval belong together as one search. Waiting
        // past it lets the C below start a new search instead of continuing the two A's.
        QTest::qWait(QApplication::keyboardInputInterval() + 100);
        press(Qt::Key_C);
        EXPECT_EQ(c->currentIndex(), 3);
        press(Qt::Key_Z);
        EXPECT_EQ(c->currentIndex(), 3) << "no entry: nothing changes";
        // The two A's and the C picked an entry; the Z found none and must not count.
        EXPECT_EQ(picks.count, 3);
        EXPECT_FALSE(c->view()->isVisible());
    }
    {
        // Qt's own drop-down list: the same letter again goes on as well.
        Window win;
        QComboBox* c = combo(win, false, false, {"Apple", "Banana", "Avocado", "apricot"});
        win.show();
        focus(c);
        Picks picks(c);
        // Apple is 0, Avocado 2 and apricot 3, so repeated A's give 2, 3, then round to 0 and on
        // to 2 again. The lower-case apricot shows that the search ignores case.
        for (int expected : {2, 3, 0, 2}) {
            press(Qt::Key_A);
            EXPECT_EQ(c->currentIndex(), expected);
        }
        EXPECT_EQ(picks.count, 4);
    }
    {
        // The window's KeyPress sees the letter first: a refused letter picks nothing.
        Window win;
        auto* c = static_cast<VbComboBox*>(combo(win, true, false, {"Apple", "Banana", "Avocado"}));
        // KeyPress hands the code over by reference, and setting it to 0 refuses the key. Without
        // the refusal, B would pick Banana and the index would be 1.
        QObject::connect(c, &VbComboBox::KeyPress, c, [](int& code) { code = 0; });
        win.show();
        focus(c);
        press(Qt::Key_B);
        EXPECT_EQ(c->currentIndex(), 0);
    }
}

void comboOpensWithF4AndAltDown() {
    for (const bool vb : {false, true})
        for (const bool editable : {false, true})
            for (const bool alt : {false, true}) {
                // Kind, editability and key make eight rounds, so the trace names all three.
                SCOPED_TRACE(std::string(vb ? "VbComboBox" : "QComboBox") + (editable ? " editable" : " list")
                             + (alt ? " Alt+Down" : " F4"));
                Window win;
                QComboBox* c = combo(win, vb, editable, {"一", "二", "三"});
                win.show();
                // In an editable combo the user's keys arrive at the text part, so that part gets
                // the focus. The cast is needed because a line edit pointer and a combo pointer
                // have no common type for the conditional expression.
                QWidget* target = editable ? static_cast<QWidget*>(c->lineEdit()) : c;
                focus(target);
                if (alt)
                    press(Qt::Key_Down, Qt::AltModifier);
                else
                    press(Qt::Key_F4);
                // Opening may need the event loop, so the list is polled for up to a second
                // instead of being tested once.
                EXPECT_TRUE(QTest::qWaitFor([c] { return c->view()->isVisible(); }, 1000));
                EXPECT_EQ(c->currentIndex(), 0) << "opening picks nothing";
                // The popup has to be closed before the window is destroyed, so that the next
                // round does not start with a list still open and taking the keys.
                c->hidePopup();
            }
}

void comboSpace() {
    for (const bool vb : {false, true}) {
        SCOPED_TRACE(vb ? "VbComboBox" : "QComboBox");
        Window win;
        QComboBox* c = combo(win, vb, false, {"一", "二", "三"});
        win.show();
        focus(c);
        // Stays 0 unless KeyPress reports a code. Only the wrapper has that signal, which is why
        // the check further down is limited to it.
        int pressed = 0;
        if (auto* v = qobject_cast<VbComboBox*>(c))
            QObject::connect(v, &VbComboBox::KeyPress, v, [&](int& code) { pressed = code; });
        Picks picks(c);
        press(Qt::Key_Space);
        // The case expects that nothing happens, so it runs the event loop for a moment first; a
        // list opened with a delay would otherwise be missed.
        QTest::qWait(50);
        EXPECT_FALSE(c->view()->isVisible()) << "Space opens no list";
        EXPECT_EQ(c->currentIndex(), 0);
        EXPECT_EQ(picks.count, 0);
        if (vb) {
            EXPECT_EQ(pressed, 32) << "KeyPress still sees the space";
        }
        // Does nothing when the case holds. If the list did open, closing it keeps the failure
        // from spreading into the next round.
        c->hidePopup();
    }
}

void comboDeleteBackspace() {
    for (const bool vb : {false, true}) {
        SCOPED_TRACE(vb ? "VbComboBox" : "QComboBox");
        Window win;
        QComboBox* c = combo(win, vb, false, {"一", "二", "三"});
        // Starts from the middle entry so that any change would show: a step up would give 0, a
        // step down 2 and a cleared choice -1.
        c->setCurrentIndex(1);
        win.show();
        focus(c);
        press(Qt::Key_Delete);
        press(Qt::Key_Backspace);
        EXPECT_EQ(c->currentIndex(), 1);
        EXPECT_FALSE(c->view()->isVisible());
    }
}

void editableComboArrows() {
    for (const bool vb : {false, true}) {
        SCOPED_TRACE(vb ? "VbComboBox" : "QComboBox");
        Window win;
        QComboBox* c = combo(win, vb, true, {"一", "二", "三"});
        win.show();
        // The arrows are pressed in the text part and have to work on the combo's list from there.
        // Both the index and the shown text are checked after Down, because the text must follow
        // the entry.
        focus(c->lineEdit());
        press(Qt::Key_Down);
        EXPECT_EQ(c->currentIndex(), 1);
        EXPECT_EQ(c->currentText(), QStringLiteral("二"));
        press(Qt::Key_Up);
        EXPECT_EQ(c->currentText(), QStringLiteral("一"));
        EXPECT_FALSE(c->view()->isVisible());
    }
}

// Finds out where the caret is by typing there, which works for one-line and multi-line controls
// alike without asking either for a position.
void textHomeEnd() {
    for (const TextKind& k : textKinds()) {
        SCOPED_TRACE(k.name);
        Window win;
        QWidget* t = k.make(win);
        win.show();
        focus(t);
        // abc, then x at the start gives xabc, then y at the end gives xabcy.
        type("abc");
        press(Qt::Key_Home);
        type("x");
        press(Qt::Key_End);
        type("y");
        EXPECT_EQ(k.text(t), QStringLiteral("xabcy"));
        // From the start, Shift+End must select all five characters, so the z replaces the whole
        // text. Had the selection been shorter, some of xabcy would be left beside it.
        press(Qt::Key_Home);
        press(Qt::Key_End, Qt::ShiftModifier);
        type("z");
        EXPECT_EQ(k.text(t), QStringLiteral("z")) << "Shift+End selects to the end";
    }
}

// The boxes of textKinds and Qt's own multi-line box and editable combo.
std::vector<TextKind> editKinds() {
    // A copy, so adding two entries leaves the shared table of textKinds as it is. The cases for
    // undo, the box's menu and the paste use these seven kinds; the cases that call textKinds
    // directly use five.
    std::vector<TextKind> kinds = textKinds();
    kinds.push_back({"QPlainTextEdit", [](Window& w) -> QWidget* { return w.add(new QPlainTextEdit(&w.widget)); },
                     [](QWidget* c) { return static_cast<QPlainTextEdit*>(c)->toPlainText(); },
                     [](QWidget* c, bool on) { static_cast<QPlainTextEdit*>(c)->setReadOnly(on); }});
    kinds.push_back({"QComboBox editable",
                     [](Window& w) -> QWidget* {
                         auto* c = new QComboBox(&w.widget);
                         // Has to run before lineEdit() is asked for, since a combo that is not
                         // editable has no line edit and returns null.
                         VbComboBox::makePlainEditable(*c);
                         w.add(c);
                         return c->lineEdit();
                     },
                     [](QWidget* c) { return static_cast<QLineEdit*>(c)->text(); },
                     [](QWidget* c, bool on) { static_cast<QLineEdit*>(c)->setReadOnly(on); }});
    return kinds;
}

// The box's own context menu, open; the caller closes it.
QMenu* openBoxMenu(QWidget* box) {
    // Builds the event that the keyboard's menu key would cause and sends it straight to the box,
    // with its middle as the position in both the box's and the screen's coordinates.
    const QPoint at = box->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, at, box->mapToGlobal(at));
    QApplication::sendEvent(box, &event);
    // Filled in by the polling lambda as soon as a QMenu is the active popup. After two seconds
    // without one it is still null: the expectation fails, the function returns null, and the
    // callers stop on their own ASSERT.
    QMenu* menu = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&menu] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 2000));
    return menu;
}

// The menu a right press of the mouse opens at a control's middle; the caller closes it.
QMenu* openMouseMenu(QWidget* under) { return TestMenus::rightPressMenu(under, under->rect().center()); }

// Finds an item by Qt's English source label, ampersand included. The part of an item's text
// behind a tab is the shortcut and is cut off. Both translation contexts are tried because
// one-line and multi-line boxes take their labels from different ones. Null means no such item,
// which is what the Redo checks expect.
QAction* menuItem(QMenu* menu, const char* label) {
    for (QAction* a : menu->actions())
        if (a->text().section(u'\t', 0, 0) == QLineEdit::tr(label)
            || a->text().section(u'\t', 0, 0) == QCoreApplication::translate("QWidgetTextControl", label))
            return a;
    return nullptr;
}

void textUndoRedo() {
    for (const TextKind& k : editKinds()) {
        SCOPED_TRACE(k.name);
        Window win;
        QWidget* t = k.make(win);
        win.show();
        focus(t);
        type("abc");
        // Moving the caret separates the two inputs, so x is a change of its own. The undo then
        // leads from xabc to abc and not to an empty box.
        press(Qt::Key_Home);
        type("x");
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(k.text(t), QStringLiteral("abc")) << "Ctrl+Z undoes the last change";
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(k.text(t), QStringLiteral("xabc")) << "a second Ctrl+Z puts it back: one level";
        press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(k.text(t), QStringLiteral("abc"));
        // Pressed while the x is undone, the state in which a working redo would bring back xabc.
        // Both usual redo keys are tried, as which of them is bound depends on the platform.
        press(Qt::Key_Y, Qt::ControlModifier);
        press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(k.text(t), QStringLiteral("abc")) << "Ctrl+Y and Ctrl+Shift+Z redo nothing";
        // The box's menu: its Undo is the same one level, it has no Redo.
        QMenu* menu = openBoxMenu(t);
        // Leaves the whole case and not just this round, so the kinds after it are not tried. The
        // code below would otherwise use a null menu.
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menuItem(menu, "&Redo"), nullptr) << "no Redo in the menu";
        QAction* undo = menuItem(menu, "&Undo");
        ASSERT_NE(undo, nullptr);
        EXPECT_TRUE(undo->isEnabled());
        // The text is abc here, so the menu's Undo must give xabc. That shows the menu and Ctrl+Z
        // share one toggle: an undo of its own would have gone a step further back.
        undo->trigger();
        menu->close();
        EXPECT_EQ(k.text(t), QStringLiteral("xabc")) << "the menu's Undo toggles as Ctrl+Z";
    }
}

// The box's menu by the mouse's right press: the same menu as the menu key's, on the
// multi-line boxes (whose text area Qt sends it to) as on the one-line ones.
void mouseMenuOfABox() {
    const std::vector<TextKind> kinds = editKinds();
    for (const TextKind& k : kinds) {
        SCOPED_TRACE(k.name);
        Window win;
        QWidget* t = k.make(win);
        win.show();
        focus(t);
        type("abc");
        press(Qt::Key_Home);
        type("x");
        // Scrolling boxes receive the mouse on their viewport and not on the frame, so the press
        // goes there. For one-line boxes the cast gives null and the box itself is pressed.
        auto* area = qobject_cast<QAbstractScrollArea*>(t);
        QMenu* menu = openMouseMenu(area != nullptr ? area->viewport() : t);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menuItem(menu, "&Redo"), nullptr) << "no Redo in the menu";
        QAction* undo = menuItem(menu, "&Undo");
        ASSERT_NE(undo, nullptr);
        undo->trigger();
        menu->close();
        EXPECT_EQ(k.text(t), QStringLiteral("abc"));
        // The menu is opened again and its Undo looked up again, since the pointers from the
        // closed menu must not be used any more. The first trigger led from xabc to abc, the
        // second has to lead back.
        menu = openMouseMenu(area != nullptr ? area->viewport() : t);
        ASSERT_NE(menu, nullptr);
        undo = menuItem(menu, "&Undo");
        ASSERT_NE(undo, nullptr);
        undo->trigger();
        menu->close();
        EXPECT_EQ(k.text(t), QStringLiteral("xabc")) << "the menu's Undo toggles, one level";
    }
}

// Every control code reaches a box's KeyPress (Ctrl+Z 26, Ctrl+Y 25, Ctrl+Enter 10,
// Ctrl+Backspace 127); a refused
// one does nothing (a box that takes digits only undoes nothing); Alt+Enter reaches no KeyPress.
void controlCodesReachKeyPress() {
    // Both boxes have a KeyPress signal, but of two different classes, so the flag selects the
    // right cast wherever the case creates, connects or reads the box.
    struct Kind {
        const char* name;
        bool multiLine;
    };
    for (const Kind& kind : {Kind{"VbTextBox", false}, Kind{"VbTextArea", true}}) {
        for (const bool refuses : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (refuses ? " taking digits only" : ""));
            Window win;
            QWidget* t = kind.multiLine ? static_cast<QWidget*>(win.add(new VbTextArea(QStringLiteral("txa"), &win.widget)))
                                        : win.add(new VbTextBox(QStringLiteral("txt"), &win.widget));
            QList<int> seen;
            // Records the code before deciding, so that seen holds refused codes too. The refusing
            // variant lets digits and 8 (Backspace) through and sets anything else to 0, control
            // codes included.
            const auto keyPress = [&seen, refuses](int& code) {
                seen << code;
                if (refuses && code != 8 && (code < '0' || code > '9'))
                    code = 0;
            };
            if (kind.multiLine)
                QObject::connect(static_cast<VbTextArea*>(t), &VbTextArea::KeyPress, keyPress);
            else
                QObject::connect(static_cast<VbTextBox*>(t), &VbTextBox::KeyPress, keyPress);
            // Reads the box through its own class, since the two have no common text function.
            const auto text = [t, &kind] {
                return kind.multiLine ? static_cast<VbTextArea*>(t)->toPlainText() : static_cast<VbTextBox*>(t)->text();
            };
            win.show();
            focus(t);
            type("12");
            // Forgets the codes of the two digits typed, so the list below holds just the control
            // keys.
            seen.clear();
            press(Qt::Key_Z, Qt::ControlModifier);
            press(Qt::Key_Y, Qt::ControlModifier);
            EXPECT_EQ(seen, (QList<int>{26, 25}));
            // In the accepting box Ctrl+Z takes back the typed 12 and Ctrl+Y does not return it,
            // so the text is empty. In the refusing box neither has an effect and 12 stays.
            EXPECT_EQ(text(), refuses ? QStringLiteral("12") : QString()) << "a refused Ctrl+Z undoes nothing";
            // Brings both variants to the same state: where undo works this second Ctrl+Z toggles
            // 12 back, and where it is refused 12 was never gone.
            press(Qt::Key_Z, Qt::ControlModifier);
            seen.clear();
            press(Qt::Key_End);
            // The End before it adds no code, so 127 must stand alone in the list. The word
            // deletion empties the accepting box and leaves 12 in the refusing one.
            press(Qt::Key_Backspace, Qt::ControlModifier);
            EXPECT_EQ(seen, QList<int>{127}) << "Ctrl+Backspace is the delete code, not Backspace's 8";
            EXPECT_EQ(text(), refuses ? QStringLiteral("12") : QString()) << "a refused Ctrl+Backspace deletes no word";
            // The accepting box has just been emptied, so 12 is typed again and both variants
            // enter the Ctrl+Enter step with the same text.
            if (!refuses)
                type("12");
            seen.clear();
            press(Qt::Key_End);
            press(Qt::Key_Return, Qt::ControlModifier);
            press(Qt::Key_Return, Qt::AltModifier);
            EXPECT_EQ(seen, QList<int>{10}) << "Ctrl+Enter is a line feed; Alt+Enter no key";
            // A line break needs both a box that has lines and a KeyPress that lets code 10 pass.
            // In the three other combinations the text stays 12.
            const bool broken = kind.multiLine && !refuses;
            EXPECT_EQ(text(), broken ? QStringLiteral("12\n") : QStringLiteral("12"))
                << "a multi-line box breaks the line, a one-line box types nothing";
            // Ctrl+A selects all whatever KeyPress answers: what is typed then replaces the text.
            seen.clear();
            // The selection must happen even where the handler has set code 1 to 0. The digits 8
            // and 5 pass the refusal, and as they replace everything, including a line break typed
            // above, the text is exactly 85.
            pressControl(Qt::Key_A);
            EXPECT_EQ(seen, QList<int>{1});
            type("85");
            EXPECT_EQ(text(), QStringLiteral("85")) << "Ctrl+A, then typing";
            if (refuses) {
                // A refused cut, paste or undo does nothing, sent as the keyboard sends it.
                QApplication::clipboard()->setText(QStringLiteral("9"));
                // With all selected, a cut or paste that slipped through would change the text.
                // The clipboard holds a digit, so a paste could not be stopped by the digits-only
                // rule for characters, only by refusing the paste's own code.
                pressControl(Qt::Key_A);
                for (const Qt::Key k : {Qt::Key_X, Qt::Key_V, Qt::Key_Z})
                    pressControl(k);
                EXPECT_EQ(text(), QStringLiteral("85")) << "Ctrl+X, Ctrl+V, Ctrl+Z";
            }
        }
    }
    // Qt's own multi-line boxes break the line on Ctrl+Enter too; Alt+Enter types nothing.
    for (const bool rich : {false, true}) {
        SCOPED_TRACE(rich ? "QTextEdit" : "QPlainTextEdit");
        Window win;
        QWidget* t = rich ? static_cast<QWidget*>(win.add(new QTextEdit(&win.widget))) : win.add(new QPlainTextEdit(&win.widget));
        win.show();
        focus(t);
        // The c typed at the end shows where the caret stands: one break between ab and c means
        // that Ctrl+Enter broke the line and Alt+Enter added neither a second break nor a
        // character.
        type("ab");
        press(Qt::Key_Return, Qt::ControlModifier);
        press(Qt::Key_Return, Qt::AltModifier);
        type("c");
        const QString now = rich ? static_cast<QTextEdit*>(t)->toPlainText() : static_cast<QPlainTextEdit*>(t)->toPlainText();
        EXPECT_EQ(now, QStringLiteral("ab\nc"));
    }
}

// A text with line breaks pasted into a single-line box: its first line (Qt keeps the breaks).
void pasteIntoOneLine() {
    for (const TextKind& k : editKinds()) {
        // Makes the control once in a temporary window just to learn its type, then skips the
        // kinds that are no line edit. The temporary window lives until the end of the whole
        // condition, so the cast still sees a live control, and both are deleted together.
        if (qobject_cast<QLineEdit*>(k.make(*std::make_unique<Window>())) == nullptr)
            continue;
        SCOPED_TRACE(k.name);
        Window win;
        QWidget* t = k.make(win);
        win.show();
        focus(t);
        QApplication::clipboard()->setText(QStringLiteral("一行目\r\n二行目"));
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(k.text(t), QStringLiteral("一行目"));
        // The caret is behind the first paste and the clipboard is unchanged, so the menu's Paste
        // appends the same first line again. The doubled text proves that it ran and that it too
        // dropped the second line.
        QMenu* menu = openBoxMenu(t);
        ASSERT_NE(menu, nullptr);
        QAction* paste = menuItem(menu, "&Paste");
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        menu->close();
        EXPECT_EQ(k.text(t), QStringLiteral("一行目一行目")) << "the menu's Paste as well";
    }
    {
        // A window's own filter that refuses the paste key still sees it first.
        Window win;
        auto* line = win.add(new QLineEdit(&win.widget));
        // Parent of the filter and child of the line edit, so the chain frees the filter along
        // with the window.
        auto* refusal = new QObject(line);
        struct Refuse : QObject {
            using QObject::QObject;
            bool eventFilter(QObject*, QEvent* e) override {
                // Returning true ends the event here and the box never gets it. matches() covers
                // whichever keys the platform binds to Paste, not just Ctrl+V.
                return e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste);
            }
        };
        line->installEventFilter(new Refuse(refusal));
        win.show();
        focus(line);
        QApplication::clipboard()->setText(QStringLiteral("一行目\n二行目"));
        press(Qt::Key_V, Qt::ControlModifier);
        // The box stays empty, which shows that the rule for the first line does not paste by
        // itself when a filter has refused the key.
        EXPECT_EQ(line->text(), QString());
    }
}

// F10 in a window with a menu bar selects the bar: its first item lit, no menu open; the
// next key is the bar's (an access letter opens its menu, Esc or F10 gives the box back).
void menuBarF10() {
    // One way to go on after F10: the key, and the menu it must open or -1 for a return to the
    // box.
    struct Next {
        const char* name;
        Qt::Key key;
        int opens;  // the menu that opens: 0 ファイル, 1 編集, -1 none
    };
    const Next nexts[] = {
        {"E: the menu of 編集(&E)", Qt::Key_E, 1},
        {"F: the menu of ファイル(&F)", Qt::Key_F, 0},
        {"Esc: back to the box", Qt::Key_Escape, -1},
        {"F10 again: back to the box", Qt::Key_F10, -1},
    };
    // The bar can belong to a main window or sit in the layout of a plain one, and F10 has to find
    // it in both. With four next keys that makes eight rounds.
    for (const bool mainWindow : {true, false}) {
        for (const Next& next : nexts) {
            SCOPED_TRACE(std::string(mainWindow ? "a main window, " : "a window with a bar in its layout, ") + next.name);
            std::unique_ptr<QWidget> window;
            QMenuBar* bar = nullptr;
            // Created without a parent: setCentralWidget or addWidget below hands it to the
            // window, which deletes it.
            auto* text = new VbTextBox(QStringLiteral("txt"), nullptr);
            if (mainWindow) {
                auto* w = new QMainWindow;
                bar = w->menuBar();
                w->setCentralWidget(text);
                window.reset(w);
            } else {
                window = std::make_unique<QWidget>();
                auto* layout = new QVBoxLayout(window.get());
                bar = new QMenuBar(window.get());
                layout->setMenuBar(bar);
                layout->addWidget(text);
            }
            QWidget& main = *window;
            // The positions must match the numbers in Next::opens, which index this array.
            QMenu* menus[2] = {bar->addMenu(QStringLiteral("ファイル(&F)")), bar->addMenu(QStringLiteral("編集(&E)"))};
            // This item has the same access letter E as the second menu. If F10 opened the first
            // menu instead of just lighting it, E would run this command, so the spy must stay at
            // zero.
            QSignalSpy exit(menus[0]->addAction(QStringLiteral("終了(&E)")), &QAction::triggered);
            menus[1]->addAction(QStringLiteral("コピー(&C)"));
            int left = 0;
            // Counts how often the box reports being left. The keys go to the bar for a while, but
            // the box must not run its leaving code for that.
            QObject::connect(text, &VbTextBox::LostFocus, [&left] { ++left; });
            main.resize(320, 240);
            main.show();
            main.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
            focus(text);
            press(Qt::Key_F10);
            // Compared with the first menu's own action, because the bar lights items by their
            // action. The next two checks make sure that lighting did not open anything.
            EXPECT_EQ(bar->activeAction(), menus[0]->menuAction()) << "the first item is lit";
            EXPECT_FALSE(menus[0]->isVisible()) << "no menu opens";
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            press(next.key);
            if (next.opens >= 0) {
                QMenu* opened = menus[next.opens];
                EXPECT_TRUE(QTest::qWaitFor([opened] { return opened->isVisible(); }, 1000));
                // With two menus, 1 - opens is the index of the other one, which has to stay
                // closed.
                EXPECT_FALSE(menus[1 - next.opens]->isVisible());
                // Closed here so that no popup is left when the window is destroyed and the next
                // round starts.
                opened->hide();
            } else {
                EXPECT_TRUE(QTest::qWaitFor([text] { return QApplication::focusWidget() == text; }, 1000));
                // Getting the focus back is not enough: an item still lit would mean that the bar
                // expects another key.
                EXPECT_EQ(bar->activeAction(), nullptr);
            }
            EXPECT_EQ(exit.count(), 0) << "no command of the first menu runs";
            EXPECT_EQ(left, 0) << "the bar is no leaving of the box";
        }
    }
}

// The text editor a grid opens in a cell (Qt's own editor class): the box's menu by the
// mouse, without Redo, and a paste of several lines takes the first, by the menu or a key;
// a grid whose editor drops line breaks (the short comments) alike.
void gridCellEditor() {
    struct Paste {
        const char* name;
        // Receives the open cell editor. The two key variants ignore it and type to the focus
        // holder, which at that moment is the same editor.
        std::function<void(QWidget*)> run;
    };
    // The ASSERTs in the first entry leave just that lambda. The comparison of the editor's text
    // after run still executes, so a missing menu shows up there as well.
    const Paste pastes[] = {
        {"the menu's Paste", [](QWidget* editor) {
             QMenu* menu = openMouseMenu(editor);
             ASSERT_NE(menu, nullptr);
             EXPECT_EQ(menuItem(menu, "&Redo"), nullptr) << "no Redo in the menu";
             QAction* paste = menuItem(menu, "&Paste");
             ASSERT_NE(paste, nullptr);
             paste->trigger();
             menu->close();
         }},
        {"Ctrl+V", [](QWidget*) { press(Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [](QWidget*) { press(Qt::Key_Insert, Qt::ShiftModifier); }},
    };
    for (const bool dropsBreaks : {false, true})
        for (const Paste& paste : pastes) {
            SCOPED_TRACE(std::string(dropsBreaks ? "a grid dropping line breaks, " : "a grid, ") + paste.name);
            Window win;
            auto* grid = win.add(new FlexGrid(QStringLiteral("VSFlexGrid1"), &win.widget));
            grid->setCols(3);
            grid->setRows(3);
            grid->setEditable(1);
            if (dropsBreaks) {
                // The limit is well above what is pasted: both lines with their break are 8
                // characters. The text is therefore shortened by the rule for the first line and
                // not by the length.
                grid->setEditMaxLength(20);
                grid->setEditDropsLineBreaks(true);
            }
            win.show();
            focus(grid);
            grid->Select(1, 1);
            // F2 opens the editor on the selected cell. The two ASSERTs after it check the
            // precondition of the case: the focus is in a line edit, and that line edit lies
            // inside the grid.
            press(Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            ASSERT_TRUE(grid->isAncestorOf(editor));
            QApplication::clipboard()->setText(QStringLiteral("一行目\r\n二行目"));
            paste.run(editor);
            EXPECT_EQ(editor->text(), QStringLiteral("一行目"));
        }
}

// An up-down beside its text box (marked with it): a click on an arrow gives the box the
// focus and steps once; the up-down stays a Tab stop that steps with the arrows, but takes
// no typing.
void upDownBesideItsBox() {
    // The third click starts from the box itself, which is the round where the box could wrongly
    // be left and entered again.
    struct Click {
        const char* name;
        bool up;
        bool fromTheBox;  // the box had the focus before the click
    };
    const Click clicks[] = {
        {"up arrow, from another box", true, false},
        {"down arrow, from another box", false, false},
        {"up arrow, from its own box", true, true},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.name);
        Window win;
        auto* other = win.add(new VbTextBox(QStringLiteral("txtOther"), &win.widget));
        auto* box = win.add(new VbTextBox(QStringLiteral("TxYear"), &win.widget));
        auto* upDown = win.add(new QSpinBox(&win.widget));
        upDown->setRange(1, 12);
        // In the middle of the range from 1 to 12, so one step either way stays inside it: 7 after
        // the up arrow, 5 after the down arrow. Two steps from one click would give 8 or 4.
        upDown->setValue(6);
        upDown->setFixedWidth(18);
        // Ties the up-down to its box. The expectations below on focus and typing concern up-downs
        // marked like this; spinBoxKeys covers unmarked ones.
        OtherKeys::setUpDownBox(*upDown, *box);
        int boxLeft = 0;
        QObject::connect(box, &VbTextBox::LostFocus, [&boxLeft] { ++boxLeft; });
        win.show();
        focus(click.fromTheBox ? static_cast<QWidget*>(box) : other);
        QTest::mouseClick(upDown, Qt::LeftButton, Qt::NoModifier, TestSpin::arrow(upDown, click.up));
        EXPECT_EQ(QApplication::focusWidget(), box) << "the box takes the focus";
        EXPECT_EQ(upDown->value(), click.up ? 7 : 5) << "one step";
        EXPECT_EQ(boxLeft, 0);
    }
    // The kinds of input a spin box would normally take into its text: typed characters,
    // deletions, a paste and an input method's commit.
    struct Typing {
        const char* name;
        std::function<void()> run;
    };
    const Typing typings[] = {
        {"a digit", [] { type("3"); }},
        {"a letter", [] { type("a"); }},
        {"Backspace", [] { press(Qt::Key_Backspace); }},
        {"Delete", [] { press(Qt::Key_Delete); }},
        {"Ctrl+V", [] {
             QApplication::clipboard()->setText(QStringLiteral("9"));
             press(Qt::Key_V, Qt::ControlModifier);
         }},
        {"a digit the input method commits", [] {
             QInputMethodEvent composing(QStringLiteral("4"), {});
             QApplication::sendEvent(QApplication::focusWidget(), &composing);
             QInputMethodEvent commit;
             commit.setCommitString(QStringLiteral("4"));
             QApplication::sendEvent(QApplication::focusWidget(), &commit);
         }},
    };
    for (const Typing& typing : typings) {
        SCOPED_TRACE(typing.name);
        Window win;
        auto* box = win.add(new QLineEdit(&win.widget));
        auto* upDown = win.add(new QSpinBox(&win.widget));
        upDown->setRange(1, 12);
        upDown->setValue(6);
        upDown->setFixedWidth(18);
        OtherKeys::setUpDownBox(*upDown, *box);
        win.show();
        focus(box);
        // Reached with a real Tab from the box, which proves that the up-down is still a Tab stop.
        // The focus may be on the up-down or on its inner line edit, hence the two-part check.
        press(Qt::Key_Tab);
        ASSERT_TRUE(upDown->hasFocus() || upDown->isAncestorOf(QApplication::focusWidget())) << "a Tab stop";
        typing.run();
        EXPECT_EQ(upDown->value(), 6);
        // The value alone would not be enough, since a spin box can show changed text while its
        // value is still the old one.
        EXPECT_EQ(upDown->text(), QStringLiteral("6")) << "nothing typed into the up-down";
        // Runs after the attempted typing, on the same up-down: 6 must become 7, so blocking the
        // typing has not blocked the arrow keys.
        press(Qt::Key_Up);
        EXPECT_EQ(upDown->value(), 7) << "the arrows still step";
    }
}

// Left and Right in a date box move to a part and highlight it: the picker's field, the
// era text of a formatted box included.
void datePartIsHighlighted() {
    struct Kind {
        const char* name;
        std::function<QDateEdit*(Window&)> make;
        // Left empty for a box whose exact text the case does not fix; the check then only asks
        // that something is highlighted after each key.
        QStringList shown;  // what each press highlights: Right, Right, Right, Left
    };
    const Kind kinds[] = {
        {"QDateEdit", [](Window& w) {
             auto* d = w.add(new QDateEdit(&w.widget));
             d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
             d->setCalendarPopup(true);
             return d;
         },
         {"06", "14", "2026", "14"}},
        {"FormattedDateEdit", [](Window& w) -> QDateEdit* { return w.add(new FormattedDateEdit(&w.widget)); },
         {"6", "14", "令和8", "14"}},
        {"CheckDateEdit", [](Window& w) -> QDateEdit* {
             auto* c = w.add(new CheckDateEdit(&w.widget));
             c->setValue(QDate(2026, 6, 14));
             return c->dateEdit();
         },
         {}},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        Window win;
        QDateEdit* d = k.make(win);
        ASSERT_NE(d, nullptr);
        d->setDate(QDate(2026, 6, 14));
        win.show();
        focus(d);
        // Puts the start on the first part whatever part the focus selected. The expected lists
        // depend on it.
        d->setCurrentSectionIndex(0);
        // The editor inside the date box. Highlighting is its selection, so selectedText() is the
        // part as the user sees it.
        auto* text = d->findChild<QLineEdit*>();
        ASSERT_NE(text, nullptr);
        QStringList shown;
        // From the year of 2026/06/14: Right lights 06, Right 14, Right goes round to 2026, and
        // Left goes back round to 14. The formatted box walks the same way but shows 6 and 令和8.
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}) {
            press(key);
            shown << text->selectedText();
        }
        if (k.shown.isEmpty()) {
            // its own format: each press highlights the part it moves to
            EXPECT_EQ(shown.size(), 4);
            for (const QString& part : shown)
                EXPECT_FALSE(part.isEmpty());
        } else {
            EXPECT_EQ(shown, k.shown);
        }
    }
}

// In a date box showing an era or a western date text, Left and Right walk the parts as
// shown and Up and Down step the part lit, which stays lit: dates with one- and two-digit
// months and days, and steps across an era's start.
void shownDatePartsStep() {
    // These must stay named variables: the cases below keep references to them, not copies.
    const QString era = QStringLiteral("ggge年M月D日"), western = QStringLiteral("yyyy年M月D日");
    const struct {
        // A reference to one of the two format strings above, so the table cannot outlive them.
        const QString& format;
        QDate date;
        const char* keys;  // R Right, L Left, U Up, D Down, W a wheel turn up, from the arrival (the year lit)
        // Steps stay valid dates. The month up from 31 January 2024 gives 29 February, the last
        // day there is, and the day up from 30 April 2019 stays at 30 instead of running into May.
        QDate after;
        // The lit part can change its width and the era with a step: the year down from 令和1年5月
        // gives 平成30, and the month down from the same date gives 平成31年4月. The brackets check that
        // the highlight still covers exactly that part.
        const char* shown;  // the text, the lit part in brackets
    } cases[] = {
        {era, {2024, 5, 1}, "", {2024, 5, 1}, "[令和6]年5月1日"},
        {era, {2024, 5, 1}, "RU", {2024, 6, 1}, "令和6年[6]月1日"},
        {era, {2024, 5, 1}, "RRU", {2024, 5, 2}, "令和6年5月[2]日"},
        {era, {2024, 5, 1}, "RRRU", {2025, 5, 1}, "[令和7]年5月1日"},
        {era, {2024, 5, 1}, "LU", {2024, 5, 2}, "令和6年5月[2]日"},
        {era, {2024, 5, 1}, "LLD", {2024, 4, 1}, "令和6年[4]月1日"},
        {era, {2024, 5, 1}, "RUUR", {2024, 7, 1}, "令和6年7月[1]日"},
        {era, {2024, 5, 1}, "RRUUDL", {2024, 5, 2}, "令和6年[5]月2日"},
        {era, {2024, 5, 1}, "RW", {2024, 6, 1}, "令和6年[6]月1日"},
        {era, {2024, 12, 25}, "RD", {2024, 11, 25}, "令和6年[11]月25日"},
        {era, {2024, 12, 25}, "RRD", {2024, 12, 24}, "令和6年12月[24]日"},
        {era, {2024, 12, 25}, "D", {2023, 12, 25}, "[令和5]年12月25日"},
        {era, {2024, 10, 9}, "RRU", {2024, 10, 10}, "令和6年10月[10]日"},
        {era, {2024, 9, 30}, "RU", {2024, 10, 30}, "令和6年[10]月30日"},
        {era, {2024, 1, 31}, "RU", {2024, 2, 29}, "令和6年[2]月29日"},
        {era, {2019, 4, 1}, "RU", {2019, 5, 1}, "令和1年[5]月1日"},
        {era, {2019, 5, 1}, "D", {2018, 5, 1}, "[平成30]年5月1日"},
        {era, {2019, 5, 1}, "LLD", {2019, 4, 1}, "平成31年[4]月1日"},
        {era, {2019, 4, 30}, "RRU", {2019, 4, 30}, "平成31年4月[30]日"},
        {western, {2024, 5, 1}, "RU", {2024, 6, 1}, "2024年[6]月1日"},
        {western, {2024, 5, 1}, "RRU", {2024, 5, 2}, "2024年5月[2]日"},
        {western, {2024, 5, 1}, "RRRU", {2025, 5, 1}, "[2025]年5月1日"},
        {western, {2024, 12, 25}, "LD", {2024, 12, 24}, "2024年12月[24]日"},
        {western, {2024, 10, 9}, "LLU", {2024, 11, 9}, "2024年[11]月9日"},
        {western, {2019, 4, 30}, "RU", {2019, 5, 30}, "2019年[5]月30日"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format.toStdString() + " " + c.date.toString(Qt::ISODate).toStdString() + " " + c.keys);
        Window win;
        auto* d = win.add(new FormattedDateEdit(&win.widget));
        d->setDate(c.date);
        d->setFormatText(c.format);
        win.show();
        focus(d);
        // Plays the keys one after the other; an empty string checks the state on arrival. Example
        // RUUR from 1 May 2024: R lights the month, two U's make it 7, R lights the day, giving
        // 令和6年7月[1]日.
        for (const char* k = c.keys; *k != 0; ++k) {
            if (*k == 'W') {
                const QPointF at(d->width() / 2.0, d->height() / 2.0);
                // One notch of an ordinary wheel, an angle of 120 upwards, at the middle of the
                // box. It is built by hand and sent straight to the date box, and must step the
                // lit part just as Up does.
                QWheelEvent turn(at, d->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                 Qt::NoScrollPhase, false);
                QApplication::sendEvent(d, &turn);
                continue;
            }
            press(*k == 'R' ? Qt::Key_Right : *k == 'L' ? Qt::Key_Left : *k == 'U' ? Qt::Key_Up : Qt::Key_Down);
        }
        EXPECT_EQ(d->date(), c.after);
        const QLineEdit* text = d->findChild<QLineEdit*>();
        const int from = text->selectionStart(), length = int(text->selectedText().size());
        // selectionStart() is -1 when nothing is selected. The text is then shown without
        // brackets, so it cannot equal the expected text and the failure message shows what was
        // there.
        const QString shown = from < 0 ? text->text()
                                       : text->text().left(from) + u'[' + text->selectedText() + u']' + text->text().mid(from + length);
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));
    }
    // A click lights the part clicked (a literal: the part before it); Up steps that part.
    const struct {
        // A position in 令和6年5月1日. The era with its year spans 0 to 3, the month starts at 4 and
        // the day at 6. So 1 lies inside the year part and 3 at its end.
        int at;  // the character clicked
        QDate after;
        const char* shown;
    } clicks[] = {
        {1, {2025, 5, 1}, "[令和7]年5月1日"},
        {3, {2025, 5, 1}, "[令和7]年5月1日"},
        {4, {2024, 6, 1}, "令和6年[6]月1日"},
        {6, {2024, 5, 2}, "令和6年5月[2]日"},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.at);
        Window win;
        auto* other = win.add(new QLineEdit(&win.widget));
        auto* d = win.add(new FormattedDateEdit(&win.widget));
        d->setDate(QDate(2024, 5, 1));
        win.show();
        // The focus starts in another box, so the click has to bring the focus and choose the part
        // at once.
        focus(other);
        QLineEdit* text = d->findChild<QLineEdit*>();
        int x = 0;
        // Searches from the left for the first pixel that the editor assigns to the wanted
        // position, so the case does not depend on the font. If there is none, x ends at the width
        // and the ASSERT stops the case.
        while (x < text->width() && text->cursorPositionAt(QPoint(x, text->height() / 2)) != c.at)
            ++x;
        ASSERT_LT(x, text->width());
        QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(x + 1, text->height() / 2));
        // The changed date tells which part the click chose: the year gives 2025, the month June,
        // the day the 2nd.
        press(Qt::Key_Up);
        EXPECT_EQ(d->date(), c.after);
        EXPECT_EQ(text->text().left(text->selectionStart()) + u'[' + text->selectedText() + u']'
                      + text->text().mid(text->selectionStart() + int(text->selectedText().size())),
                  QString::fromUtf8(c.shown));
    }
}

// A tool button standing for a command button: a click gives it the focus (the box left is
// left), Enter and Space press it; a tool bar's button takes no focus.
void commandToolButton() {
    Window win;
    auto* box = win.add(new VbTextBox(QStringLiteral("txt"), &win.widget));
    // The case sets no focus policy on the button. By itself a QToolButton takes the focus by Tab
    // but not by a click, so the focus expected below comes from the program's shared rules.
    auto* tool = win.add(new QToolButton(&win.widget));
    tool->setText(QStringLiteral("…"));
    int left = 0;
    QObject::connect(box, &VbTextBox::LostFocus, [&left] { ++left; });
    win.show();
    QSignalSpy clicked(tool, &QAbstractButton::clicked);
    focus(box);
    QTest::mouseClick(tool, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), tool) << "the click takes the focus";
    EXPECT_EQ(left, 1);
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    // One click by the mouse, one by Enter and one by Space. The spy was connected before the
    // first of them.
    EXPECT_EQ(clicked.count(), 3);
}

// Walks through select, copy, cut and paste twice, first with the Ctrl+letter keys, then with the
// Insert and Delete ones, where each step uses the text and clipboard left by the one before.
void textClipboard() {
    for (const TextKind& k : textKinds()) {
        SCOPED_TRACE(k.name);
        Window win;
        QWidget* t = k.make(win);
        win.show();
        focus(t);
        type("abc");
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc")) << "Ctrl+A selects all, Ctrl+C copies";
        press(Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(k.text(t), QString()) << "Ctrl+X cuts";
        // Two pastes give abcabc and not abc. That tells the pasted text from the text first
        // typed, and shows that the caret ends behind what was pasted.
        press(Qt::Key_V, Qt::ControlModifier);
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(k.text(t), QStringLiteral("abcabc")) << "Ctrl+V pastes";
        // The other keys of the same commands.
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Delete, Qt::ShiftModifier);
        EXPECT_EQ(k.text(t), QString()) << "Shift+Delete cuts";
        press(Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(k.text(t), QStringLiteral("abcabc")) << "Shift+Insert pastes";
        // The clipboard still holds the same abcabc from the cut. Without clearing it, the last
        // check would pass even if Ctrl+Insert copied nothing.
        QApplication::clipboard()->clear();
        press(Qt::Key_A, Qt::ControlModifier);
        press(Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abcabc")) << "Ctrl+Insert copies";
    }
}

void textDeleteBackspace() {
    for (const TextKind& k : textKinds())
        for (const bool readOnly : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (readOnly ? " read-only" : ""));
            Window win;
            QWidget* t = k.make(win);
            win.show();
            focus(t);
            type("abcd");
            press(Qt::Key_Home);
            press(Qt::Key_Right);
            press(Qt::Key_Right);
            // Locked only now, because the text and the caret position between b and c have to be
            // set up while the box still takes input.
            k.setReadOnly(t, readOnly);
            QApplication::clipboard()->setText(QStringLiteral("P"));
            // In a writable box: Delete removes c, Backspace removes b, the paste puts P between a
            // and d, then all is selected and cut. The box is empty and the clipboard holds aPd,
            // which confirms the steps in between.
            press(Qt::Key_Delete);
            press(Qt::Key_Backspace);
            press(Qt::Key_V, Qt::ControlModifier);
            press(Qt::Key_A, Qt::ControlModifier);
            press(Qt::Key_X, Qt::ControlModifier);
            if (readOnly) {
                EXPECT_EQ(k.text(t), QStringLiteral("abcd")) << "a read-only box keeps its text";
                // The selection by Ctrl+A works in a read-only box too, so Ctrl+C takes all of
                // abcd and replaces the P put on the clipboard before.
                press(Qt::Key_C, Qt::ControlModifier);
                EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abcd")) << "and gives a copy";
            } else {
                EXPECT_EQ(k.text(t), QString());
                EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("aPd"));
            }
        }
}

void buttonSpace() {
    struct Kind {
        const char* name;
        std::function<QAbstractButton*(Window&)> make;
    };
    const Kind kinds[] = {
        {"QPushButton", [](Window& w) -> QAbstractButton* { return w.add(new QPushButton(QStringLiteral("保存"), &w.widget)); }},
        {"QToolButton", [](Window& w) -> QAbstractButton* {
             auto* b = w.add(new QToolButton(&w.widget));
             b->setText(QStringLiteral("保存"));
             // Lets the tool button take the focus in every way, so that this case tests just what
             // Space does; commandToolButton tests how a tool button gets the focus.
             b->setFocusPolicy(Qt::StrongFocus);
             return b;
         }},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        Window win;
        QAbstractButton* b = k.make(win);
        // Gives the focus somewhere else to go. With the button alone in the window, the check
        // that the focus stays would prove nothing.
        auto* other = win.add(new QLineEdit(&win.widget));
        win.show();
        focus(b);
        QSignalSpy clicked(b, &QAbstractButton::clicked);
        press(Qt::Key_Space);
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_EQ(QApplication::focusWidget(), b) << "the focus stays on the button";
        (void)other;
    }
}

void checkAndOptionSpace() {
    {
        Window win;
        auto* q = win.add(new QCheckBox(QStringLiteral("確認"), &win.widget));
        auto* v = win.add(new VbCheckBox(QStringLiteral("chk"), QStringLiteral("確認"), &win.widget));
        auto* o1 = win.add(new QRadioButton(QStringLiteral("一"), &win.widget));
        auto* o2 = win.add(new QRadioButton(QStringLiteral("二"), &win.widget));
        // Option buttons with the same parent exclude one another, so selecting the second must
        // clear this one. Starting with it selected makes that visible.
        o1->setChecked(true);
        win.show();
        int clicks = 0;
        QObject::connect(v, &VbCheckBox::Click, v, [&] { ++clicks; });
        focus(q);
        press(Qt::Key_Space);
        EXPECT_TRUE(q->isChecked());
        // The second Space clears the plain check box again, in contrast to the option button
        // below, where a second Space must leave it selected.
        press(Qt::Key_Space);
        EXPECT_FALSE(q->isChecked());
        focus(v);
        press(Qt::Key_Space);
        EXPECT_TRUE(v->isChecked());
        EXPECT_EQ(clicks, 1);
        focus(o2);
        press(Qt::Key_Space);
        EXPECT_TRUE(o2->isChecked());
        EXPECT_FALSE(o1->isChecked());
        press(Qt::Key_Space);
        EXPECT_TRUE(o2->isChecked()) << "Space never clears an option button";
    }
}

void optionGroupArrows() {
    Window win;
    auto* group = win.add(new QGroupBox(QStringLiteral("種別"), &win.widget));
    auto* gl = new QVBoxLayout(group);
    QRadioButton* o[3];
    for (int i = 0; i < 3; ++i)
        gl->addWidget(o[i] = new QRadioButton(QString::number(i), group));
    // A control after the group, where a plain move of the focus would end up. The arrows must go
    // round inside the group instead and never land here.
    auto* after = win.add(new QLineEdit(&win.widget));
    o[0]->setChecked(true);
    win.show();
    focus(o[0]);
    // The focus goes 0, 1, 2, then round to 0, back round to 2 and on to 1. Down and Right go
    // forward, Up and Left back, and the selection follows the focus.
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), o[1]);
    EXPECT_TRUE(o[1]->isChecked()) << "the arrow moves and selects";
    press(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), o[2]);
    EXPECT_TRUE(o[2]->isChecked());
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), o[0]) << "from the last, round to the first";
    EXPECT_TRUE(o[0]->isChecked());
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), o[2]) << "and back from the first to the last";
    press(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), o[1]);
    EXPECT_TRUE(o[1]->isChecked());
    (void)after;
}

void buttonArrows() {
    Window win;
    // The four controls are created in the order in which Tab visits them: this box, the button,
    // the check box, the last box. The expected moves rely on that order.
    auto* before = win.add(new QLineEdit(&win.widget));
    auto* b = win.add(new QPushButton(QStringLiteral("保存"), &win.widget));
    auto* k = win.add(new VbCheckBox(QStringLiteral("chk"), QStringLiteral("確認"), &win.widget));
    auto* after = win.add(new QLineEdit(&win.widget));
    win.show();
    QSignalSpy clicked(b, &QAbstractButton::clicked);
    focus(b);
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), k) << "Down: on, as Tab";
    press(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), after);
    // Right has moved the focus to the last box, so it is set back to the check box before the way
    // up is tried.
    focus(k);
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), b) << "Up: back, as Shift+Tab";
    press(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), before);
    // The arrows crossed the button and the check box several times; they may move the focus but
    // must neither press the one nor tick the other.
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(k->isChecked());
}

void accessKeys() {
    Window win;
    auto* text = win.add(new VbTextBox(QStringLiteral("txt"), &win.widget));
    auto* save = win.add(new QPushButton(QStringLiteral("保存(&S)"), &win.widget));
    auto* check = win.add(new VbCheckBox(QStringLiteral("chk"), QStringLiteral("確認(&K)"), &win.widget));
    auto* option = win.add(new QRadioButton(QStringLiteral("選択(&O)"), &win.widget));
    auto* ribbon = win.add(Ribbon::make(QStringLiteral("rbn"), QStringLiteral("表示(&R)"), &win.widget));
    auto* label = win.add(new QLabel(QStringLiteral("名前(&N)"), &win.widget));
    auto* named = win.add(new QLineEdit(&win.widget));
    auto* vbLabel = win.add(new VbLabel(QStringLiteral("住所(&J)"), &win.widget));
    auto* addressed = win.add(new VbTextBox(QStringLiteral("txtJ"), &win.widget));
    win.show();
    QSignalSpy saved(save, &QAbstractButton::clicked);
    QSignalSpy ribboned(ribbon, &QAbstractButton::clicked);
    // Collects both events in one list, since two counters could not show that the box was left
    // before the button's click ran.
    QStringList order;
    QObject::connect(text, &VbTextBox::LostFocus, [&order] { order << QStringLiteral("LostFocus"); });
    QObject::connect(save, &QPushButton::clicked, [&order] { order << QStringLiteral("Click"); });
    bool refuse = true;
    // Captured by reference, so one handler first forbids leaving the box and, once refuse is
    // false, allows it. An access key has to ask it just as any other move of the focus does.
    QObject::connect(text, &VbTextBox::Validate, [&refuse](bool& cancel) { cancel = refuse; });
    focus(text);
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(saved.count(), 0) << "a refused move presses nothing";
    EXPECT_EQ(QApplication::focusWidget(), text);
    refuse = false;
    press(Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(saved.count(), 1) << "Alt+S clicks 保存(&S) at once";
    EXPECT_EQ(QApplication::focusWidget(), save) << "the focus is on the button";
    EXPECT_EQ(order, (QStringList{QStringLiteral("LostFocus"), QStringLiteral("Click")}));
    // Starts again from the text box, now free to be left. The checks from here on wait up to a
    // second, while Alt+S above had to act at once.
    focus(text);
    press(Qt::Key_K, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return check->isChecked(); }, 1000)) << "Alt+K ticks 確認(&K)";
    press(Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return option->isChecked(); }, 1000)) << "Alt+O selects 選択(&O)";
    press(Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ribboned.count() == 1; }, 1000)) << "Alt+R clicks the ribbon";
    focus(text);
    // No buddy is set on either label, so the target follows from the order of the controls: the
    // one added right after the label. Alt+J repeats this for VbLabel, starting from the box just
    // reached.
    press(Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == named; }, 1000))
        << "a label's access key: the control after it";
    press(Qt::Key_J, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == addressed; }, 1000));
    // Several of the Alt keys were pressed in this box, and none may leave its letter there.
    EXPECT_EQ(text->text(), QString()) << "no letter typed";
    EXPECT_EQ(label->text(), QStringLiteral("名前(&N)"));
    (void)vbLabel;
}

void altLetterTypesNothing() {
    for (const TextKind& k : textKinds()) {
        SCOPED_TRACE(k.name);
        Window win;
        QWidget* t = k.make(win);
        win.show();
        focus(t);
        type("ab");
        // No caption in this window has these access keys, so nothing takes them and they reach
        // the box, which has to ignore both the letter and the digit.
        press(Qt::Key_Q, Qt::AltModifier);
        press(Qt::Key_3, Qt::AltModifier);
        EXPECT_EQ(k.text(t), QStringLiteral("ab")) << "an Alt+letter no caption takes types nothing";
    }
    for (const bool vb : {false, true}) {
        SCOPED_TRACE(vb ? "VbComboBox list" : "QComboBox list");
        Window win;
        QComboBox* c = combo(win, vb, false, {"Apple", "Banana"});
        win.show();
        focus(c);
        // Without Alt, B would find Banana and move the index to 1.
        press(Qt::Key_B, Qt::AltModifier);
        EXPECT_EQ(c->currentIndex(), 0) << "nor picks an entry";
    }
    {
        SCOPED_TRACE("QSpinBox");
        Window win;
        auto* s = win.add(new QSpinBox(&win.widget));
        win.show();
        focus(s);
        // Puts the caret behind the 0. A 5 typed there would read as 05 and make the value 5, so a
        // value still 0 shows that nothing was typed.
        press(Qt::Key_End);
        press(Qt::Key_5, Qt::AltModifier);
        EXPECT_EQ(s->value(), 0);
    }
}

void menuAccessKey() {
    // Built without the Window helper because the menu bar comes from a main window, so sizing,
    // showing and waiting for activation are repeated here.
    QMainWindow main;
    QMenu* file = main.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    file->addAction(QStringLiteral("閉じる(&C)"));
    auto* text = new QLineEdit(&main);
    main.setCentralWidget(text);
    main.resize(320, 240);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    focus(text);
    press(Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }, 1000)) << "Alt+F opens ファイル(&F)";
    // Closes the popup while its window still exists; both go when the case returns.
    file->hide();
}

void spinBoxKeys() {
    for (const bool dbl : {false, true}) {
        SCOPED_TRACE(dbl ? "QDoubleSpinBox" : "QSpinBox");
        Window win;
        QAbstractSpinBox* box = nullptr;
        // The two classes return different number types. Wrapping the reading as a double lets one
        // set of checks serve both.
        std::function<double()> value;
        if (dbl) {
            auto* d = win.add(new QDoubleSpinBox(&win.widget));
            d->setRange(0, 100);
            d->setValue(50);
            box = d;
            value = [d] { return d->value(); };
        } else {
            auto* i = win.add(new QSpinBox(&win.widget));
            i->setRange(0, 100);
            i->setValue(50);
            box = i;
            value = [i] { return double(i->value()); };
        }
        win.show();
        focus(box);
        // From 50: Up gives 51, two Downs give 49. The page keys are tried from there; a plain Qt
        // spin box would step by ten on them, to 59 and 39.
        press(Qt::Key_Up);
        EXPECT_EQ(value(), 51);
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        EXPECT_EQ(value(), 49);
        press(Qt::Key_PageUp);
        EXPECT_EQ(value(), 49) << "PageUp steps nothing";
        press(Qt::Key_PageDown);
        EXPECT_EQ(value(), 49) << "PageDown steps nothing";
    }
}

void dateEditKeys() {
    struct Kind {
        const char* name;
        std::function<QDateEdit*(Window&)> make;
    };
    const Kind kinds[] = {
        {"QDateEdit", [](Window& w) {
             auto* d = w.add(new QDateEdit(&w.widget));
             d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
             d->setCalendarPopup(true);
             return d;
         }},
        {"FormattedDateEdit", [](Window& w) -> QDateEdit* { return w.add(new FormattedDateEdit(&w.widget)); }},
        {"CheckDateEdit", [](Window& w) -> QDateEdit* {
             auto* c = w.add(new CheckDateEdit(&w.widget));
             c->setValue(QDate(2026, 6, 14));
             return c->dateEdit();
         }},
    };
    for (const Kind& k : kinds)
        for (const bool alt : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (alt ? " Alt+Down" : " F4"));
            Window win;
            QDateEdit* d = k.make(win);
            ASSERT_NE(d, nullptr);
            d->setDate(QDate(2026, 6, 14));
            win.show();
            focus(d);
            // Runs just for a box with this display format, where the day is the last part and one
            // Left from the first reaches it. Up and Down then cancel out, so the calendar checks
            // start from 14 June in any case.
            if (d->displayFormat() == QStringLiteral("yyyy/MM/dd")) {
                press(Qt::Key_Left);  // from the first part round to the day
                press(Qt::Key_Up);
                EXPECT_EQ(d->date(), QDate(2026, 6, 15)) << "Up steps the section";
                press(Qt::Key_Down);
                EXPECT_EQ(d->date(), QDate(2026, 6, 14));
            }
            ASSERT_TRUE(d->calendarPopup());
            if (alt)
                press(Qt::Key_Down, Qt::AltModifier);
            else
                press(Qt::Key_F4);
            // Asked for only after the key was sent. The key has to open the popup first, and the
            // polling below then watches this one calendar.
            QCalendarWidget* cal = d->calendarWidget();
            EXPECT_TRUE(QTest::qWaitFor([cal] { return cal->isVisible(); }, 1000)) << "the calendar opens";
            EXPECT_EQ(d->date(), QDate(2026, 6, 14)) << "opening changes no date";
            // Esc is sent only to a calendar that really opened, as it would otherwise go to the
            // date box. Waiting for it to close keeps the popup out of the next round.
            if (cal->isVisible()) {
                press(Qt::Key_Escape);
                EXPECT_TRUE(QTest::qWaitFor([cal] { return !cal->isVisible(); }, 1000));
            }
        }
}

// The same letter typed again at once goes on to the next item starting with it, round
// from the last, in Qt's own list and tree views and in the choice lists alike.
template <class List>
void listRepeatedLetter(const char* kind) {
    // The template serves list classes that can be built from a parent and have addItems and the
    // current row functions. The name is passed in because the type itself does not appear in a
    // failure message.
    SCOPED_TRACE(kind);
    Window win;
    auto* l = win.add(new List(&win.widget));
    l->addItems({"Apple", "Banana", "Avocado", "apricot"});
    l->setCurrentRow(0);
    win.show();
    focus(l);
    // The A items sit in rows 0, 2 and 3, one of them in lower case. From row 0 the key goes to 2,
    // 3, round to 0 and to 2 again, passing Banana in row 1.
    for (int expected : {2, 3, 0, 2}) {
        press(Qt::Key_A);
        EXPECT_EQ(l->currentRow(), expected);
    }
}

template <class Tree>
void treeRepeatedLetter(const char* kind) {
    // The same check for trees. They have no rows to compare, so the current item is compared with
    // the top-level item at the expected position.
    SCOPED_TRACE(kind);
    Window win;
    auto* t = win.add(new Tree(&win.widget));
    for (const char* s : {"Apple", "Banana", "Avocado", "apricot"})
        t->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromLatin1(s)}));
    t->setCurrentItem(t->topLevelItem(0));
    win.show();
    focus(t);
    for (int expected : {2, 3, 0}) {
        press(Qt::Key_A);
        EXPECT_EQ(t->currentItem(), t->topLevelItem(expected));
    }
}

void listTypedLetter() {
    {
        Window win;
        auto* g = win.add(new GridList(&win.widget));
        g->addItems({"Apple", "Banana", "Avocado"});
        g->setCurrentRow(0);
        win.show();
        focus(g);
        press(Qt::Key_A);
        press(Qt::Key_A);
        EXPECT_EQ(g->currentRow(), 0);  // the grids search nothing
    }
    listRepeatedLetter<QListWidget>("QListWidget");
    listRepeatedLetter<ChoiceList>("ChoiceList");
    treeRepeatedLetter<QTreeWidget>("QTreeWidget");
    treeRepeatedLetter<ChoiceTree>("ChoiceTree");
    {
        Window win;
        auto* l = win.add(new QListWidget(&win.widget));
        l->addItems({"Apple", "Banana", "Avocado"});
        l->setCurrentRow(0);
        win.show();
        focus(l);
        press(Qt::Key_A);
        EXPECT_EQ(l->currentRow(), 2);
        // The A has already led to the last row, so End must keep it there. Home and Down then
        // move to 0 and 1.
        press(Qt::Key_End);
        EXPECT_EQ(l->currentRow(), 2);
        press(Qt::Key_Home);
        EXPECT_EQ(l->currentRow(), 0);
        press(Qt::Key_Down);
        EXPECT_EQ(l->currentRow(), 1);
    }
    {
        Window win;
        auto* t = win.add(new QTreeWidget(&win.widget));
        for (const char* s : {"Apple", "Banana", "Avocado"})
            t->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::fromLatin1(s)}));
        t->setCurrentItem(t->topLevelItem(0));
        win.show();
        focus(t);
        press(Qt::Key_A);
        EXPECT_EQ(t->currentItem(), t->topLevelItem(2));
    }
}

void tabBarArrows() {
    Window win;
    auto* bar = win.add(new QTabBar(&win.widget));
    bar->addTab(QStringLiteral("一"));
    bar->addTab(QStringLiteral("二"));
    bar->addTab(QStringLiteral("三"));
    // Makes the bar take the focus, which it needs to receive the arrows at all.
    bar->setFocusPolicy(Qt::StrongFocus);
    win.show();
    focus(bar);
    press(Qt::Key_Right);
    EXPECT_EQ(bar->currentIndex(), 1);
    press(Qt::Key_Left);
    EXPECT_EQ(bar->currentIndex(), 0);
}

// A horizontal slider's keys move its thumb as a track bar's: the value follows the thumb,
// so on a slider shown inverted (its minimum on the right) each key steps the other way.
void sliderKeys() {
    // The table gives the movement of the thumb on the screen and not of the value. One table
    // therefore serves both directions, and the sign is turned where the expected value is worked
    // out.
    struct Step {
        Qt::Key key;
        int thumbRight;  // how far the thumb goes to the right (a page is 10, an end 100)
        const char* what;
    };
    const Step steps[] = {
        {Qt::Key_Right, 1, "Right: a step to the right"},
        {Qt::Key_Left, -1, "Left: a step to the left"},
        {Qt::Key_Down, 1, "Down: as Right"},
        {Qt::Key_Up, -1, "Up: as Left"},
        {Qt::Key_PageDown, 10, "PageDown: a page to the right"},
        {Qt::Key_PageUp, -10, "PageUp: a page to the left"},
        {Qt::Key_End, 100, "End: the right end"},
        {Qt::Key_Home, -100, "Home: the left end"},
    };
    for (const bool inverted : {false, true})
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(inverted ? "inverted " : "") + step.what);
            Window win;
            auto* s = win.add(new QSlider(Qt::Horizontal, &win.widget));
            s->setRange(0, 100);
            s->setSingleStep(1);
            s->setPageStep(10);
            // In the middle, so that a step or a page fits on both sides and no movement but that
            // of Home and End is cut off by the range.
            s->setValue(50);
            s->setInvertedAppearance(inverted);
            win.show();
            focus(s);
            press(step.key);
            // Right gives 51 normally and 49 inverted, PageDown 60 or 40. End asks for 150 or -50,
            // which the clamp turns into 100 or 0, the value at the right end either way.
            const int expected = std::clamp(50 + (inverted ? -step.thumbRight : step.thumbRight), 0, 100);
            EXPECT_EQ(s->value(), expected);
        }
}

// One entry of the table: a label for traces and test names, a readable name, and the function
// that runs the checks. The functions take no arguments and keep no state between runs, so a row
// can run twice in one process.
struct Row {
    const char* row;
    const char* name;
    void (*run)();
};

// Feeds both the separate tests and the single run on X11, so a new case needs just its function
// and a row here. The two strings together become a test name: they must be unique and consist of
// letters, digits and underscores.
const Row kRows[] = {
    {"KEY1", "ArrowsHomeEndStepAClosedList", comboArrows},
    {"KEY2", "TypedLetterPicksTheNextEntryStartingWithIt", comboTypedLetter},
    {"KEY3", "F4AndAltDownOpenTheList", comboOpensWithF4AndAltDown},
    {"KEY4", "SpaceOpensNoList", comboSpace},
    {"KEY5", "DeleteAndBackspaceLeaveAListAlone", comboDeleteBackspace},
    {"KEY6", "ArrowsInAnEditableComboPickEntries", editableComboArrows},
    {"KEY7", "HomeEndMoveTheCaret", textHomeEnd},
    {"KEY8", "CtrlZTogglesOneLevelOfUndoAndNothingRedoes", textUndoRedo},
    {"KEY8b", "TheMouseOpensTheSameMenuOfABox", mouseMenuOfABox},
    {"KEY9", "CtrlACXVSelectCopyCutPaste", textClipboard},
    {"KEY10", "ReadOnlyBoxKeepsItsTextUnderDeleteBackspaceCutPaste", textDeleteBackspace},
    {"KEY11", "SpaceClicksTheFocusedButton", buttonSpace},
    {"KEY12", "SpaceTogglesACheckBoxAndSelectsAnOption", checkAndOptionSpace},
    {"KEY13", "ArrowsMoveAndSelectInAnOptionGroup", optionGroupArrows},
    {"KEY14", "ArrowsOnAButtonMoveTheFocusAsTab", buttonArrows},
    {"KEY15", "AltLetterMovesTheFocusAndPressesAtOnce", accessKeys},
    {"KEY16", "AltLetterOpensTheMenu", menuAccessKey},
    {"KEY22", "AltLetterWithoutAnAccessKeyTypesNothing", altLetterTypesNothing},
    {"KEY17", "UpDownStepsWithTheArrowsOnly", spinBoxKeys},
    {"KEY18", "DateBoxOpensItsCalendarWithF4AndAltDown", dateEditKeys},
    {"KEY19", "ListsFindTheTypedLetter", listTypedLetter},
    {"KEY20", "TabBarArrowsSwitchTabs", tabBarArrows},
    {"KEY21", "SliderKeysMoveAsATrackBar", sliderKeys},
    {"KEY24", "ControlCodesReachKeyPress", controlCodesReachKeyPress},
    {"KEY25", "APasteIntoAOneLineBoxTakesTheFirstLine", pasteIntoOneLine},
    {"KEY25b", "AGridsCellEditorHasTheBoxMenuAndPastesTheFirstLine", gridCellEditor},
    {"KEY26", "F10SelectsTheMenuBar", menuBarF10},
    {"KEY27", "ACommandToolButtonTakesTheFocusAndEnter", commandToolButton},
    {"KEY29", "AnUpDownBesideItsBoxGivesTheBoxTheFocusAndTakesNoTyping", upDownBesideItsBox},
    {"TAB3b", "TheDatePartAnArrowMovesToIsHighlighted", datePartIsHighlighted},
    {"TAB3c", "TheArrowsWalkAndStepTheShownPartsOfADateText", shownDatePartsStep},
};

// Needs no set-up of its own, as each row builds its windows itself.
class OtherKeysTest : public ::testing::TestWithParam<Row> {};

// An ASSERT that fails inside a row returns from the function it stands in and marks this test as
// failed; nothing has to be handed back.
TEST_P(OtherKeysTest, RowHolds) {
    GetParam().run();
}

// The program's own platform (X11): its key scheme differs from the offscreen one (Ctrl+Y).
TEST(OtherKeysOnX11Test, EveryRowHolds) {
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    // All rows run in one test here. A failed ASSERT ends its row only, so the rows after it still
    // run, and the trace tells which label a failure belongs to.
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.row);
        row.run();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, OtherKeysTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // Joins label and name, for example KEY20_TabBarArrowsSwitchTabs, so
                             // a single row can be chosen with a test filter.
                             return std::string(info.param.row) + "_" + info.param.name;
                         });

} // namespace
