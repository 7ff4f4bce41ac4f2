// Enter: a focused command button is pressed by Enter with Shift or Ctrl too, not with
// Alt; a box's Enter clicks only the button the window made the default; Enter in the
// boxes of a window's Enter order moves on, back only with the Shift bit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

#include "core/input/cTabOrder.h"
#include "platform/controls/InputText.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"

namespace {

// One way of pressing Enter: name goes into the trace of a failing row, mods into the simulated
// key press. The keypad row differs in its key as well, which the tests derive from mods.
struct Modifiers {
    const char* name;
    Qt::KeyboardModifiers mods;
};

const Modifiers kModifiers[] = {
    {"Enter", Qt::NoModifier},
    {"Shift+Enter", Qt::ShiftModifier},
    {"Ctrl+Enter", Qt::ControlModifier},
    {"Ctrl+Shift+Enter", Qt::ControlModifier | Qt::ShiftModifier},
    {"Alt+Enter", Qt::AltModifier},
    {"Enter on the keypad", Qt::KeypadModifier},
};

// Keyboard focus takes effect only in an active window, so the tests call this before they set a
// focus or press a key. ASSERT_TRUE returns from this helper alone: when activation fails, the
// calling test records the failure and still runs on.
void showActive(QWidget& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

} // namespace

// Twelve passes, six key combinations in a dialog and in a plain window, each with a newly built
// window so that the click counts start at 0. Both kinds are needed because QPushButton is
// autoDefault inside a QDialog but not inside a plain QWidget, so Qt itself treats Enter on a
// focused button differently there.
TEST(EnterTest, AFocusedButtonIsPressedByEnterWithShiftOrCtrlButNotAlt) {
    for (bool dialog : {true, false}) {
        for (const Modifiers& m : kModifiers) {
            SCOPED_TRACE(std::string(m.name) + (dialog ? " in a dialog" : " in a window"));
            std::unique_ptr<QWidget> window(dialog ? new QDialog : new QWidget);
            window->setObjectName(QStringLiteral("fWindow"));
            auto* box = new VbTextBox(QStringLiteral("txtName"), window.get());
            auto* save = new QPushButton(QStringLiteral("登録"), window.get());
            auto* close = new QPushButton(QStringLiteral("閉じる"), window.get());
            auto* layout = new QVBoxLayout(window.get());
            layout->addWidget(box);
            layout->addWidget(save);
            layout->addWidget(close);
            // The default is deliberately not the button that gets the focus first. An Enter that
            // went to the window's default instead of the focused button would show up as a click
            // in closes.
            close->setDefault(true);
            showActive(*window);
            QSignalSpy saves(save, &QPushButton::clicked), closes(close, &QPushButton::clicked);
            save->setFocus(Qt::TabFocusReason);
            // Qt has two Enter keys: Key_Return on the main block and Key_Enter on the keypad.
            // Only the row with KeypadModifier sends Key_Enter; the other five send Key_Return.
            const Qt::Key key = m.mods & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
            QTest::keyClick(save, key, m.mods);
            // True for the Alt+Enter row alone, so the other five rows expect exactly one click
            // and that row expects none.
            const bool alt = m.mods & Qt::AltModifier;
            EXPECT_EQ(saves.count(), alt ? 0 : 1);
            EXPECT_EQ(closes.count(), 0);
            // The default button itself: Alt+Enter presses it neither.
            close->setFocus(Qt::TabFocusReason);
            // closes still stands at 0 here, as checked above, so the count that follows comes
            // from this one press.
            QTest::keyClick(close, key, m.mods);
            EXPECT_EQ(closes.count(), alt ? 0 : 1);
        }
    }
}

// In a dialog and in any other window, also with the buttons in a button box (which makes
// its first accepting button the default when shown).
TEST(EnterTest, EnterInABoxClicksOnlyTheButtonTheWindowMadeTheDefault) {
    // Eight combinations: dialog or window, buttons in a button box or loose, with or without a
    // default button.
    for (bool dialog : {true, false})
        for (bool inBox : {false, true})
            for (bool withDefault : {false, true}) {
                SCOPED_TRACE(std::string(dialog ? "a dialog" : "a window") + (inBox ? ", a button box" : "")
                             + (withDefault ? ", a default button" : ", no default button"));
                std::unique_ptr<QWidget> window(dialog ? new QDialog : new QWidget);
                window->setObjectName(QStringLiteral("dWindow"));
                auto* box = new VbTextBox(QStringLiteral("txtName"), window.get());
                auto* layout = new QVBoxLayout(window.get());
                layout->addWidget(box);
                QPushButton* first = nullptr;
                QPushButton* ok = nullptr;
                if (inBox) {
                    auto* buttons = new QDialogButtonBox(window.get());
                    // The accepting button comes first and is not the one the test marks. It is
                    // therefore the button a QDialogButtonBox would promote by itself, while ok
                    // has a role that is never promoted.
                    first = buttons->addButton(QStringLiteral("登録"), QDialogButtonBox::AcceptRole);
                    ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::ApplyRole);
                    layout->addWidget(buttons);
                } else {
                    first = new QPushButton(QStringLiteral("登録"), window.get());
                    ok = new QPushButton(QStringLiteral("OK"), window.get());
                    layout->addWidget(first);
                    layout->addWidget(ok);
                }
                // Has to come before the window is shown, because a button box looks for an
                // existing default at that moment. With withDefault false no button is marked by
                // the window at all.
                ok->setDefault(withDefault);
                showActive(*window);
                QSignalSpy firsts(first, &QPushButton::clicked), oks(ok, &QPushButton::clicked);
                box->setFocus(Qt::TabFocusReason);
                // Enter and the keypad's Enter alike
                QTest::keyClick(box, Qt::Key_Return);
                // A click here would mean that the box's Enter reached a button merely because it
                // stands first or accepts.
                EXPECT_EQ(firsts.count(), 0);
                EXPECT_EQ(oks.count(), withDefault ? 1 : 0);
                QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
                EXPECT_EQ(firsts.count(), 0);
                // The spies are not reset between the two presses, so the counts add up: 1 after
                // Return, 2 after the keypad's Enter, and 0 throughout without a default.
                EXPECT_EQ(oks.count(), withDefault ? 2 : 0) << "keypad Enter";
                // Checked last, after showing and both presses, so a promotion of the first button
                // at any of these steps is noticed, also in the button box without a marked
                // default.
                EXPECT_FALSE(first->isDefault());
            }
}

// A multi-line box on a window with a default button gives Enter to that button, as the
// classic multi-line box without WantReturn; Ctrl+Enter breaks the line, and without a
// default button Enter does.
TEST(EnterTest, EnterInAMultiLineBoxClicksTheWindowsDefaultButton) {
    const struct {
        const char* name;
        // Builds the box as a child of the given window, which then owns it.
        std::function<QWidget*(QWidget*)> make;
    } boxes[] = {
        {"VbTextArea", [](QWidget* p) { return new VbTextArea(QStringLiteral("txtMemo"), p); }},
        {"QPlainTextEdit", [](QWidget* p) { return new QPlainTextEdit(p); }},
        {"QTextEdit",
         [](QWidget* p) {
             auto* t = new QTextEdit(p);
             t->setAcceptRichText(false);
             return t;
         }},
    };
    // Reads the text of either editor family. Whatever is not a QPlainTextEdit is cast to
    // QTextEdit without a check, so a new row in boxes has to derive from one of these two
    // classes.
    const auto text = [](QWidget* box) {
        if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
            return plain->toPlainText();
        return static_cast<QTextEdit*>(box)->toPlainText();
    };
    for (const auto& b : boxes)
        for (bool dialog : {true, false})
            for (bool withDefault : {false, true}) {
                SCOPED_TRACE(std::string(b.name) + (dialog ? " in a dialog" : " in a window")
                             + (withDefault ? ", a default button" : ", no default button"));
                std::unique_ptr<QWidget> window(dialog ? new QDialog : new QWidget);
                auto* layout = new QVBoxLayout(window.get());
                QWidget* box = b.make(window.get());
                layout->addWidget(box);
                auto* ok = new QPushButton(QStringLiteral("OK"), window.get());
                layout->addWidget(ok);
                ok->setDefault(withDefault);
                showActive(*window);
                QSignalSpy oks(ok, &QPushButton::clicked);
                box->setFocus(Qt::TabFocusReason);
                // One typed letter makes the later comparison exact: it shows that the box had the
                // keyboard and separates an untouched text from one with added lines.
                QTest::keyClicks(box, "a");
                QTest::keyClick(box, Qt::Key_Return);
                QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
                EXPECT_EQ(oks.count(), withDefault ? 2 : 0);
                // With a default button both Enters went to the button and "a" is unchanged.
                // Without one each of the two presses added a line break, which gives "a\n\n".
                EXPECT_EQ(text(box), withDefault ? QStringLiteral("a") : QStringLiteral("a\n\n"));
                QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
                // The count must be the same as before the press: Ctrl+Enter belongs to the box
                // even where a default button exists.
                EXPECT_EQ(oks.count(), withDefault ? 2 : 0) << "Ctrl+Enter";
                // With a default button the text was still "a" before this press, so the line
                // break at its end can only come from Ctrl+Enter.
                EXPECT_TRUE(text(box).endsWith(u'\n')) << "Ctrl+Enter breaks the line";
            }
}

// Qt's own dialogs keep the default button they choose: Enter in their box answers OK (the
// system's input box, colour and font choosers answer Enter so).
TEST(EnterTest, QtsOwnDialogsAnswerEnterWithTheirOk) {
    const struct {
        const char* name;
        // Returns a new dialog without a parent; the loop below takes ownership in a unique_ptr.
        std::function<QDialog*()> make;
    } dialogs[] = {
        {"an input box for a text",
         [] {
             auto* d = new QInputDialog;
             d->setLabelText(QStringLiteral("テキスト"));
             d->setTextValue(QStringLiteral("注記"));
             return d;
         }},
        {"an input box for a number",
         [] {
             auto* d = new QInputDialog;
             d->setInputMode(QInputDialog::IntInput);
             d->setIntValue(3);
             return d;
         }},
        {"an input box for a choice",
         [] {
             auto* d = new QInputDialog;
             d->setComboBoxItems({QStringLiteral("一"), QStringLiteral("二")});
             return d;
         }},
        {"a colour chooser",
         [] {
             auto* d = new QColorDialog(Qt::red);
             // Keeps the chooser a Qt widget dialog. A native one would not receive the key clicks
             // that QTest sends to widgets.
             d->setOption(QColorDialog::DontUseNativeDialog);
             return d;
         }},
    };
    for (const auto& dialog : dialogs) {
        for (const bool keypad : {false, true}) {
            SCOPED_TRACE(std::string(dialog.name) + (keypad ? ", keypad Enter" : ", Enter"));
            std::unique_ptr<QDialog> d(dialog.make());
            bool pressed = false;
            // exec() blocks, so the key press is queued first and runs inside the dialog's own
            // event loop. With d as the context object the timer is dropped should the dialog go
            // away earlier. The captured references stay valid because exec() returns before the
            // locals end.
            QTimer::singleShot(0, d.get(), [&d, &pressed, keypad] {
                d->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
                pressed = true;
                // The key goes where a user's would, to the focused child, and to the dialog
                // itself when no child has the focus.
                QWidget* focus = d->focusWidget() != nullptr ? d->focusWidget() : d.get();
                QTest::keyClick(focus, keypad ? Qt::Key_Enter : Qt::Key_Return, keypad ? Qt::KeypadModifier : Qt::NoModifier);
                // A dialog that ignored Enter would keep exec() running for ever. Ending it with
                // 7, which is neither Accepted (1) nor Rejected (0), makes the comparison below
                // fail instead.
                if (d->isVisible())
                    d->done(7);  // Enter did nothing
            });
            EXPECT_EQ(d->exec(), int(QDialog::Accepted));
            // Proves that the accepted result followed a key press, not a dialog that closed
            // before the timer ran.
            EXPECT_TRUE(pressed);
        }
    }
}

// Enter as a box's KeyPress hears it (InputText::followEnterPress): the code 13 of Enter,
// Shift+Enter and keypad Enter; Ctrl+Enter is a line feed (10), Alt+Enter reaches no
// KeyPress (Qt's returnPressed comes for every one of them).
TEST(EnterTest, EnterAsKeyPressHearsItIsOnlyTheCode13) {
    // The same rows run on a plain QLineEdit and on VbTextBox, since followEnterPress is expected
    // to behave alike on both.
    for (const bool wrapper : {false, true}) {
        for (const Modifiers& m : kModifiers) {
            SCOPED_TRACE(std::string(m.name) + (wrapper ? " in a VbTextBox" : " in a QLineEdit"));
            QWidget window;
            window.setObjectName(QStringLiteral("fCsvGet"));
            QLineEdit* box = wrapper ? new VbTextBox(QStringLiteral("TxFileNm"), &window) : new QLineEdit(&window);
            auto* next = new QLineEdit(&window);
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(box);
            layout->addWidget(next);
            int reads = 0;
            InputText::followEnterPress(box, [&reads] { ++reads; });
            showActive(window);
            box->setFocus(Qt::TabFocusReason);
            box->setText(QStringLiteral("a.csv"));
            const Qt::Key key = m.mods & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
            QTest::keyClick(box, key, m.mods);
            // True for Enter, Shift+Enter and the keypad's Enter. Ctrl+Shift+Enter is out as well,
            // because the Ctrl bit alone is enough to exclude it.
            const bool code13 = !(m.mods & (Qt::ControlModifier | Qt::AltModifier));
            // Exactly 1, so a callback that ran twice for one press would fail too.
            EXPECT_EQ(reads, code13 ? 1 : 0);
            // Whichever modifier was held, the press must leave the text as it was set.
            EXPECT_EQ(box->text(), QStringLiteral("a.csv"));
        }
    }
}

// Walks a ring of three controls with five key combinations. Each KeyDown passes its key and shift
// on to the order's EnterFocus, which moves the focus; the test then compares the focused widget
// with the neighbour worked out from the index.
TEST(EnterTest, EnterInTheEnterOrderMovesOnAndBackOnlyWithShift) {
    QWidget window;
    window.setObjectName(QStringLiteral("fWindow"));
    auto* box = new VbTextBox(QStringLiteral("txtName"), &window);
    auto* combo = new VbComboBox(QStringLiteral("cobKind"), &window, true);
    auto* check = new VbCheckBox(&window);
    check->setObjectName(QStringLiteral("chkPublish"));
    check->setText(QStringLiteral("公開"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(combo);
    layout->addWidget(check);
    cTabOrder order;
    order.setTargetForm(&window);
    order.AddTabs({box, combo, check});
    // the windows' KeyDown hands the key and the shift bits to the order
    auto enter = [&order](QWidget* control) {
        // control is captured by value, since the outer lambda's parameter is gone once enter
        // returns. key and shift are the signal's own references, so they are passed on without a
        // local copy in between.
        return [&order, control](int& key, int& shift) { order.EnterFocus(control, key, shift); };
    };
    QObject::connect(box, &VbTextBox::KeyDown, box, enter(box));
    QObject::connect(combo, &VbComboBox::KeyDown, combo, enter(combo));
    QObject::connect(check, &VbCheckBox::KeyDown, check, enter(check));
    showActive(window);

    struct Case {
        const char* name;
        Qt::KeyboardModifiers mods;
        // Whether the row expects the previous control instead of the next one; true exactly where
        // mods contains the Shift bit.
        bool back;
    };
    const Case cases[] = {
        {"Enter", Qt::NoModifier, false},
        {"Ctrl+Enter", Qt::ControlModifier, false},
        {"Alt+Enter", Qt::AltModifier, false},
        {"Shift+Enter", Qt::ShiftModifier, true},
        {"Ctrl+Shift+Enter", Qt::ControlModifier | Qt::ShiftModifier, true},
    };
    // Must list the controls in the same sequence as AddTabs above, because the expected neighbour
    // is computed from the index in this list.
    const QList<QWidget*> controls = {box, combo, check};
    // an editable combo's text part hands its focus to the combo
    auto focusOf = [](QWidget* c) { return c; };
    for (const Case& c : cases) {
        for (int at = 0; at < 3; ++at) {
            SCOPED_TRACE(std::string(c.name) + " in " + controls[at]->objectName().toStdString());
            // The focus is set anew for each press, so a wrong move in one row does not shift the
            // start of the next.
            controls[at]->setFocus(Qt::TabFocusReason);
            // In an editable combo the keyboard belongs to the inner line edit, so the key is sent
            // there. lineEdit() is null for a combo without a text part, so this relies on how
            // combo was built.
            QWidget* typedInto = controls[at] == combo ? combo->lineEdit() : controls[at];
            QTest::keyClick(typedInto, Qt::Key_Return, c.mods);
            // Wraps at both ends. Forward from check: (2 + 1) % 3 = 0, the box; back from the box:
            // (0 + 2) % 3 = 2, check. Going back adds 2 instead of subtracting 1, as -1 % 3 is -1
            // in C++ and no valid index.
            const int expected = (at + (c.back ? 2 : 1)) % 3;
            EXPECT_EQ(QApplication::focusWidget(), focusOf(controls[expected]));
        }
    }
}
