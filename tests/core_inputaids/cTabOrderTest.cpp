/*
 * Drives the Enter-key order and the focus colours of text boxes, combos, a list and check boxes
 * in a real, shown window. TabWindow passes the KeyDown of its four text boxes to its cTabOrder,
 * so a simulated Return travels from the key click through the box into EnterFocus, which moves
 * the focus. The tests then read the focused widget, the tab indexes, the back colours or the
 * change mark in tag. Tab index and tab stop belong to the controls, so a second cTabOrder on the
 * same form renumbers what the first one set.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "core/syslib/SysLib_events.h"
#include "core/input/cEvents.h"
#include "core/input/cTabOrder.h"
#include "core_inputaids/InputTestHelpers.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/MessageService.h"

#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace {

// A small register window: four boxes registered in the order A, C, B, D (not the
// control order), a label, and a check box that stays out of the order.
class TabWindow : public QWidget {
public:
    TabWindow() {
        auto* lay = new QVBoxLayout(this);
        for (const char* n : {"txtA", "txtB", "txtC", "txtD"}) {
            auto* box = new VbTextBox(QString::fromLatin1(n), this);
            lay->addWidget(box);
            boxes << box;
            SysLib::NewEvents(false, false, true)->InitText(box);
            // Key and shift come in by reference, so EnterFocus can change the key before the box
            // goes on with it.
            connect(box, &VbTextBox::KeyDown, this, [this, box](int& k, int& s) { tabs.EnterFocus(box, k, s); });
        }
        lay->addWidget(new QLabel(QStringLiteral("ラベル"), this));
        chk = new VbCheckBox(QStringLiteral("chkFlag"), QStringLiteral("確認"), this);
        lay->addWidget(chk);
        // The form has to be known before the order is built. DisableTabs then empties the order
        // and takes the tab stops away, and SetTab numbers in call order from 0: A 0, C 1, B 2, D
        // 3.
        tabs.setTargetForm(this);
        tabs.DisableTabs();
        for (VbTextBox* b : {a(), c(), b(), d()})
            tabs.SetTab(b);
    }
    VbTextBox* box(const char* name) { return findChild<VbTextBox*>(QString::fromLatin1(name)); }
    // The four accessors index by creation order, not by tab order: c() is boxes[2] but has tab
    // index 1.
    VbTextBox* a() { return boxes[0]; }
    VbTextBox* b() { return boxes[1]; }
    VbTextBox* c() { return boxes[2]; }
    VbTextBox* d() { return boxes[3]; }

    cTabOrder tabs;
    QList<VbTextBox*> boxes;
    VbCheckBox* chk = nullptr;
};

class TabOrderTest : public ::testing::Test {
protected:
    void SetUp() override { InputTest::showActive(&w); }
    // Sends the Return straight to the given control after focusing it. The key is handled before
    // keyClick returns, so callers can check the focused widget on the next line.
    void enterFrom(QWidget* from, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return, mods);
    }
    TabWindow w;
};

TEST_F(TabOrderTest, RegistrationFixesTabIndexAndTabStop) {
    // LastTab is the highest index in use, not a count: four stops give 3.
    EXPECT_EQ(w.tabs.LastTab(), 3);
    EXPECT_EQ(VbControl::tabIndex(w.a()), 0);
    EXPECT_EQ(VbControl::tabIndex(w.c()), 1);
    EXPECT_EQ(VbControl::tabIndex(w.b()), 2);
    EXPECT_EQ(VbControl::tabIndex(w.d()), 3);
    EXPECT_TRUE(VbControl::tabStop(w.a()));
    EXPECT_FALSE(VbControl::tabStop(w.chk));
    // A label cannot be a stop and reports -1.
    EXPECT_EQ(VbControl::tabIndex(w.findChild<QLabel*>()), -1);
}

TEST_F(TabOrderTest, ListRegistrationNumbersAsOneByOne) {
    cTabOrder listed;
    listed.setTargetForm(&w);
    listed.DisableTabs();
    // Five widgets go in, but the label takes no number and leaves no gap: D 0, B 1, the check box
    // 2, A 3. C was left out, so it lands behind the last stop at 4 and has no tab stop.
    listed.AddTabs({w.d(), w.b(), w.chk, w.findChild<QLabel*>(), w.a()});
    EXPECT_EQ(listed.LastTab(), 3);
    EXPECT_EQ(VbControl::tabIndex(w.d()), 0);
    EXPECT_EQ(VbControl::tabIndex(w.b()), 1);
    EXPECT_EQ(VbControl::tabIndex(w.chk), 2);
    EXPECT_EQ(VbControl::tabIndex(w.a()), 3);
    EXPECT_EQ(VbControl::tabIndex(w.c()), 4);
    EXPECT_TRUE(VbControl::tabStop(w.chk));
    EXPECT_FALSE(VbControl::tabStop(w.c()));
}

// With A 0, C 1, B 2, D 3, Enter goes from 0 to 1 and from 2 to 3, and from 3 it wraps to 0.
// Shift+Enter walks backwards and wraps the other way, from A to D.
TEST_F(TabOrderTest, EnterWalksRegisteredOrderAndWraps) {
    enterFrom(w.a());
    EXPECT_EQ(QApplication::focusWidget(), w.c());
    enterFrom(w.b());
    EXPECT_EQ(QApplication::focusWidget(), w.d());
    enterFrom(w.d());
    EXPECT_EQ(QApplication::focusWidget(), w.a());
    enterFrom(w.a(), Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.d());
}

TEST_F(TabOrderTest, RegisteringAgainReplacesTheOrder) {
    // A window that registers its order again (each opening, or a box that is the only
    // stop while it has the focus) keeps exactly the newest order.
    w.tabs.DisableTabs();
    // An empty order reports -1, which makes the first registered control index 0.
    EXPECT_EQ(w.tabs.LastTab(), -1);
    w.tabs.SetTab(w.b());
    EXPECT_EQ(w.tabs.LastTab(), 0);
    EXPECT_FALSE(VbControl::tabStop(w.a()));
    // B is the only stop, so the walk wraps back to B itself.
    enterFrom(w.b());
    EXPECT_EQ(QApplication::focusWidget(), w.b());
    // Two rounds show that registrations do not pile up: eight appended entries would give a
    // LastTab of 7 instead of 3.
    for (int round = 0; round < 2; ++round) {
        w.tabs.DisableTabs();
        w.tabs.AddTabs({w.a(), w.c(), w.b(), w.d()});
    }
    EXPECT_EQ(w.tabs.LastTab(), 3);
    EXPECT_EQ(VbControl::tabIndex(w.a()), 0);
    EXPECT_EQ(VbControl::tabIndex(w.d()), 3);
    enterFrom(w.d());
    EXPECT_EQ(QApplication::focusWidget(), w.a());
    enterFrom(w.a(), Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.d());
}

// C at index 1 is disabled, so Enter from A at 0 reaches B at 2, and Shift+Enter from B passes
// over C again to A.
TEST_F(TabOrderTest, EnterSkipsDisabledControl) {
    w.c()->setEnabled(false);
    enterFrom(w.a());
    EXPECT_EQ(QApplication::focusWidget(), w.b());
    enterFrom(w.b(), Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.a());
}

// From B at 2 the next stop is D at 3, then the wrap leads to A at 0, and both are disabled. C at
// 1 is still enabled, yet the focus does not go there but stays on B.
TEST_F(TabOrderTest, FocusStaysWhenFollowingAndFirstAreDisabled) {
    w.d()->setEnabled(false);
    w.a()->setEnabled(false);
    enterFrom(w.b());
    EXPECT_EQ(QApplication::focusWidget(), w.b());
}

TEST_F(TabOrderTest, EnterIsSwallowedInTextBoxes) {
    // QLineEdit emits returnPressed when it handles Return itself, so a count of 0 means the key
    // was used up before it got that far.
    QSignalSpy returned(w.a(), &QLineEdit::returnPressed);
    enterFrom(w.a());
    EXPECT_EQ(returned.count(), 0);
}

TEST_F(TabOrderTest, ReplaceAndReturnTab) {
    auto* floating = new VbComboBox(QStringLiteral("cmbFloat"), &w);
    // A child added to a window that is already visible stays hidden until it is shown, and a
    // hidden control cannot take the focus.
    floating->show();
    w.tabs.ReplaceTab(w.chk, floating); // never registered: nothing changes
    EXPECT_EQ(VbControl::tabIndex(w.c()), 1);
    // The floating combo takes over index 1 and C is pushed behind the last stop at 3. Enter from
    // A therefore finds the combo, until ReturnTab gives index 1 back to C without moving B from
    // 2.
    w.tabs.ReplaceTab(w.c(), floating);
    EXPECT_EQ(VbControl::tabIndex(floating), 1);
    EXPECT_GT(VbControl::tabIndex(w.c()), 3);
    enterFrom(w.a());
    EXPECT_EQ(QApplication::focusWidget(), floating);
    w.tabs.ReturnTab(w.c(), floating);
    EXPECT_EQ(VbControl::tabIndex(w.c()), 1);
    EXPECT_EQ(VbControl::tabIndex(w.b()), 2);
}

TEST_F(TabOrderTest, EmptyOrderDoesNothing) {
    cTabOrder empty;
    empty.setTargetForm(&w);
    EXPECT_EQ(empty.LastTab(), -1);
    w.a()->setFocus();
    // With LastTab at -1 there is no next control, and the focus must stay where it is.
    empty.NextSetFocus(w.a());
    EXPECT_EQ(QApplication::focusWidget(), w.a());
}

TEST_F(TabOrderTest, FocusColoursAndChangeMark) {
    w.a()->setFocus();
    EXPECT_EQ(VbControl::backColor(w.a()), cEvents::FocusColor);
    w.b()->setFocus();
    EXPECT_EQ(VbControl::backColor(w.a()), cEvents::EntryColor);
    EXPECT_EQ(VbControl::backColor(w.b()), cEvents::FocusColor);
    EXPECT_EQ(w.b()->tag(), QString());
    QTest::keyClicks(w.b(), "x");
    EXPECT_EQ(w.b()->tag(), QStringLiteral("1"));
    // Text set by code marks the box in the same way as typed text does.
    w.a()->setText(QStringLiteral("set by code"));
    EXPECT_EQ(w.a()->tag(), QStringLiteral("1"));
}

TEST_F(TabOrderTest, EventOptions) {
    auto* keep = new VbTextBox(QStringLiteral("txtKeep"), &w);
    auto* plain = new VbTextBox(QStringLiteral("txtPlain"), &w);
    auto* combo = new VbComboBox(QStringLiteral("cmbKind"), &w);
    combo->addItem(QStringLiteral("一"));
    auto* chk = new VbCheckBox(QStringLiteral("chkMark"), QStringLiteral("印"), &w);
    keep->show();
    plain->show();
    combo->show();
    chk->show();
    // The three flags are told apart by their effect: the second leaves the focus colour on the
    // box after the focus has gone, the first leaves the box unpainted altogether, and the third
    // sets tag to 1 on a change.
    SysLib::NewEvents(false, true, false)->InitText(keep);
    SysLib::NewEvents(true, false, true)->InitText(plain);
    SysLib::NewEvents(false, false, false)->InitComb(combo);
    SysLib::NewEvents(false, false, true)->InitChk(chk);
    // Read after InitText and before the box gets the focus, so the later comparison shows that
    // neither entering nor leaving changed the colour.
    const unsigned int before = VbControl::backColor(plain);
    keep->setFocus();
    plain->setFocus();
    EXPECT_EQ(VbControl::backColor(keep), cEvents::FocusColor);
    EXPECT_EQ(VbControl::backColor(plain), before);
    // Opening the list is enough to paint the combo; there is no setFocus call on it in this test.
    combo->showPopup();
    EXPECT_EQ(VbControl::backColor(combo), cEvents::FocusColor);
    combo->hidePopup();
    chk->setValue(1);
    EXPECT_EQ(chk->tag(), QStringLiteral("1"));
}

// A combo whose list the user clicks open keeps the focus colour: the list's popup does
// not take the focus away from it. Leaving it for another box paints the entry colour.
TEST_F(TabOrderTest, AComboKeepsTheFocusColourWhileItsListIsOpen) {
    auto* combo = new VbComboBox(QStringLiteral("cmbKind"), &w);
    w.layout()->addWidget(combo);
    combo->addItems({QStringLiteral("一"), QStringLiteral("二")});
    combo->show();
    SysLib::NewEvents(false, false, true)->InitComb(combo);
    // Lets the layout place the new combo first, because the click below is aimed at the centre of
    // its rectangle.
    QApplication::processEvents();
    combo->setFocus();
    ASSERT_EQ(VbControl::backColor(combo), cEvents::FocusColor);
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, combo->rect().center());
    QApplication::processEvents();
    // Stops the test here if the list is closed, since the colour check after it would then prove
    // nothing.
    ASSERT_TRUE(combo->view()->isVisible()) << "the list did not open";
    EXPECT_EQ(VbControl::backColor(combo), cEvents::FocusColor);
    combo->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(VbControl::backColor(combo), cEvents::FocusColor);
    w.a()->setFocus();
    EXPECT_EQ(VbControl::backColor(combo), cEvents::EntryColor);
}

// A message box or another window taking the focus is no leaving: the control keeps the
// focus colour behind the box, while the other window is active and once it is back; a
// move to another control then paints the entry colour.
TEST_F(TabOrderTest, ABoxOrAnotherWindowTakingTheFocusKeepsTheFocusColour) {
    auto* combo = new VbComboBox(QStringLiteral("cmbKind"), &w);
    combo->addItems({QStringLiteral("一"), QStringLiteral("二")});
    auto* list = new QListWidget(&w);
    list->setObjectName(QStringLiteral("lvwList"));
    list->addItem(QStringLiteral("行"));
    for (QWidget* c : {static_cast<QWidget*>(combo), static_cast<QWidget*>(list)}) {
        w.layout()->addWidget(c);
        c->show();
    }
    SysLib::NewEvents(false, false, false)->InitComb(combo);
    SysLib::NewEvents(false, false, false)->InitLvw(list);
    // TabWindow attaches events to its text boxes only, so the check box needs its own before it
    // can be painted.
    SysLib::NewEvents(false, false, true)->InitChk(w.chk);
    QApplication::processEvents();

    const struct {
        const char* name;
        // The functions return void because the ASSERT macros inside them leave with a bare
        // return.
        std::function<void(QWidget*, unsigned int&)> away;  // sets the colour seen while away
    } stretches[] = {
        {"a message box", [this](QWidget* control, unsigned int& seen) {
             // The box is modal and show comes back only once it is closed, so the look at the
             // colour and the click on its button are queued beforehand and run from the box's own
             // event loop.
             QTimer::singleShot(50, [control, &seen] {
                 auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget());
                 ASSERT_NE(box, nullptr);
                 seen = VbControl::backColor(control);
                 QTest::mouseClick(box->button(0), Qt::LeftButton);
             });
             MsgBox::show(QStringLiteral("入力してください。"), MsgBox::vbOKOnly | MsgBox::vbExclamation,
                          QStringLiteral("登録"), &w);
         }},
        {"another window", [this](QWidget* control, unsigned int& seen) {
             // Lives on the stack, so the window disappears when the function ends, which on the
             // normal path is after w has become active again.
             QWidget other;
             other.setObjectName(QStringLiteral("fOther"));
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             seen = VbControl::backColor(control);
             w.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
         }},
    };
    for (QWidget* control : {static_cast<QWidget*>(w.a()), static_cast<QWidget*>(combo), static_cast<QWidget*>(list),
                             static_cast<QWidget*>(w.chk)}) {
        for (const auto& stretch : stretches) {
            SCOPED_TRACE(control->objectName().toStdString() + " / " + stretch.name);
            // Starting from D makes the focus really enter the control in each pass, even when the
            // pass before ended on it.
            w.d()->setFocus(Qt::TabFocusReason);
            control->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(VbControl::backColor(control), cEvents::FocusColor);
            unsigned int seen = 0;
            stretch.away(control, seen);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            EXPECT_EQ(seen, cEvents::FocusColor) << "while away";
            EXPECT_EQ(QApplication::focusWidget(), control);
            EXPECT_EQ(VbControl::backColor(control), cEvents::FocusColor) << "once back";
            QTest::keyClick(control, Qt::Key_Tab);
            // If Tab did not take the focus off the control, it is moved to D directly, so that
            // the last check follows a real leaving.
            if (QApplication::focusWidget() == control)
                w.d()->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(VbControl::backColor(control), cEvents::EntryColor) << "after a move";
        }
    }
}

} // namespace
