// Focus and windows: the control that had the focus has it again after its window was
// disabled (around a box, a modal window or a run), Activate comes only from a window
// of the program, a control's SetFocus gives the keyboard focus, and a cell being edited
// stays in edit while another window has the focus.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QAbstractPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/controls/FormActivation.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/MessageService.h"
#include "ui/DisabledWindow.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Counts the focus events a widget hears.
class FocusEvents : public QObject {
public:
    // The widget is also the parent, so the counter is deleted with it and a test may create one
    // with new and keep no hold of it.
    explicit FocusEvents(QWidget* w) : QObject(w) { w->installEventFilter(this); }
    int ins = 0;
    int outs = 0;

protected:
    // Focus moves between controls only: the activation's own focus events (another
    // window, a box) are no arrival or leaving of a control.
    bool eventFilter(QObject*, QEvent* e) override {
        // The result is false on every path: the filter only listens, and true would keep the
        // event from the widget under test.
        if (e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        // The conditional yields the counter itself, not its value, so the one increment lands in
        // ins for a FocusIn and in outs for a FocusOut.
        ++(e->type() == QEvent::FocusIn ? ins : outs);
        return false;
    }
};

// A shown, active window with a frame of four controls of the classes that take the focus.
struct Window {
    // Held by value and declared first: the controls below are built with it, or its frame, as
    // parent, and its destructor deletes them all.
    QWidget window;
    // A container of its own between window and controls, so that a test can disable the controls
    // while the window itself stays enabled.
    QWidget* frame = new QWidget(&window);
    // The order in which the controls are created is Qt's default tab order. The tests rely on it:
    // first is the window's first stop, and combo is the stop after box.
    VbTextBox* first = new VbTextBox(QStringLiteral("txtFirst"), frame);
    VbTextBox* box = new VbTextBox(QStringLiteral("txtName"), frame);
    VbComboBox* combo = new VbComboBox(QStringLiteral("cobKind"), frame, true);
    QPushButton* button = new QPushButton(QStringLiteral("登録"), frame);
    VbCheckBox* check = new VbCheckBox(frame);
    // Not in controls(): it is the target for a focus the test code sets itself, away from the
    // controls under test.
    VbTextBox* last = new VbTextBox(QStringLiteral("txtLast"), frame);

    Window() {
        window.setObjectName(QStringLiteral("fWindow"));
        auto* outer = new QVBoxLayout(&window);
        outer->addWidget(frame);
        auto* layout = new QVBoxLayout(frame);
        combo->addItems({QStringLiteral("居住用"), QStringLiteral("事業用")});
        check->setText(QStringLiteral("公開"));
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(box), static_cast<QWidget*>(combo),
                           static_cast<QWidget*>(button), static_cast<QWidget*>(check), static_cast<QWidget*>(last)})
            layout->addWidget(w);
        window.show();
        window.activateWindow();
        // EXPECT and not ASSERT, since a fatal assertion returns from the function and cannot be
        // used in a constructor. The wait matters because QApplication::focusWidget() answers for
        // the active window only.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // The widget the keyboard focus is in for the control (an editable combo's text part
    // hands it to the combo).
    static QWidget* focusOf(QWidget* control) { return control; }
    // Callers pick from this list by index, 0 to 3, because each pass builds a new Window and
    // pointers from an earlier one are gone.
    QList<QWidget*> controls() const { return {box, combo, button, check}; }
};

// A real modal window of the program, closed by a timer as its user would close it.
void execClosedByTimer(QWidget* owner) {
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("dColumnsSet"));
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    (new QVBoxLayout(&dialog))->addWidget(ok);
    // Started before exec(), which does not return until the dialog is closed; the timer then
    // fires inside the dialog's own event loop. With ok as its context, it cannot fire once the
    // button is deleted.
    QTimer::singleShot(50, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    dialog.exec();
    // the window manager gives the activation back to the owner, still disabled (the
    // offscreen platform has none)
    owner->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(owner));
}

// A real message box, answered by a timer with a click on its first button.
void boxAnsweredByTimer(QWidget* owner) {
    // Set up before the box opens, for the click has to come while the box is waiting. It fires
    // once: if the active modal widget after 50 ms is no MessageDialog, or there is none, the cast
    // gives null and nothing is clicked.
    QTimer::singleShot(50, [] {
        if (auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget()))
            QTest::mouseClick(box->button(0), Qt::LeftButton);
    });
    MsgBox::show(QStringLiteral("登録しました。"), MsgBox::vbOKOnly, QStringLiteral("登録"), owner);
}

// One way for a window to be disabled and enabled again. run gets the window with a control
// focused and has to leave it enabled and active, as the test checks the focus right after.
struct Stretch {
    // More than a label for the trace: the test searches it for "another window" to decide whether
    // focus events are counted, so a new or renamed entry has to keep that in mind.
    const char* name;
    std::function<void(Window&)> run;
};

const std::vector<Stretch>& stretches() {
    // Built once and shared by all passes, which works because the lambdas capture nothing and get
    // their window as an argument.
    static const std::vector<Stretch> table = {
        {"a bare disable and enable", [](Window& w) {
             w.window.setEnabled(false);
             // Runs the event loop while the window is still disabled, so that whatever the
             // disabling has queued is handled before the enable.
             QTest::qWait(20);
             w.window.setEnabled(true);
         }},
        {"a modal window between", [](Window& w) {
             w.window.setEnabled(false);
             // The dialog's owner is disabled while it runs, so the activation comes back to a
             // window in which no control can take the focus yet.
             execClosedByTimer(&w.window);
             w.window.setEnabled(true);
         }},
        {"a message box between", [](Window& w) {
             w.window.setEnabled(false);
             boxAnsweredByTimer(&w.window);
             w.window.setEnabled(true);
         }},
        {"another window active while disabled", [](Window& w) {
             QWidget other;
             other.setObjectName(QStringLiteral("fOther"));
             other.show();
             other.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
             // Disabled only once the other window is active, then activated while disabled: the
             // window gets its activation at a time when none of its controls can take the focus,
             // and the enable comes last.
             w.window.setEnabled(false);
             w.window.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&w.window));
             w.window.setEnabled(true);
         }},
        {"the shared guard around a box", [](Window& w) {
             // The guard lives to the end of the lambda and so outlasts the box. No
             // setEnabled(true) follows here, so the focus check in the test covers what the guard
             // does when it goes out of scope.
             const DisabledWindow disabled(&w.window);
             boxAnsweredByTimer(&w.window);
         }},
        {"a frame of the window disabled", [](Window& w) {
             // The window stays enabled and active throughout; only the parent of the controls is
             // disabled, so no change of the window's own state announces the end of the stretch.
             w.frame->setEnabled(false);
             QTest::qWait(20);
             w.frame->setEnabled(true);
         }},
    };
    return table;
}

} // namespace

// Runs each of the six stretches with each of the four controls, 24 windows in all, each new so
// that no focus history carries over from one pass to the next.
TEST(FocusTest, TheControlWithTheFocusHasItAgainAfterADisabledStretch) {
    for (const Stretch& stretch : stretches()) {
        for (int c = 0; c < 4; ++c) {
            Window w;
            QWidget* control = w.controls()[c];
            QWidget* focus = Window::focusOf(control);
            control->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), focus);
            // Installed after the control got the focus, so that first arrival is not counted and
            // both counters start from 0 for the stretch.
            auto* events = new FocusEvents(focus);
            // The class name tells the controls apart in a failure, as the button is given no
            // object name.
            SCOPED_TRACE(std::string(stretch.name) + ", control " + control->metaObject()->className());
            stretch.run(w);
            // Leaves time for a focus given back through the event loop rather than within
            // setEnabled(true).
            QTest::qWait(20);
            EXPECT_TRUE(w.window.isActiveWindow());
            EXPECT_EQ(QApplication::focusWidget(), focus);
            // The stretch with a second window is checked for its final focus only, not for the
            // events on the way there.
            if (std::string(stretch.name).find("another window") == std::string::npos) {
                // a disabled stretch is no leaving and no arrival
                EXPECT_EQ(events->outs, 0);
                EXPECT_EQ(events->ins, 0);
            }
            // The second condition keeps the keys from going to a wrong or null widget when the
            // focus check above has failed, since that check does not stop the test.
            if (control == w.box && QApplication::focusWidget() == focus) {
                // typing goes on into the box
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
                EXPECT_EQ(w.box->text(), QStringLiteral("ab"));
            }
        }
    }
}

// If the control that had the focus is unable to take it when the window is enabled, the next stop
// gets it, here combo after box, and not the first stop of the window.
TEST(FocusTest, AControlThatCannotTakeTheFocusBackHandsItToTheNextOne) {
    struct Case {
        const char* name;
        std::function<void(QWidget*)> takeAway;
    };
    // Both calls act on the control itself, so enabling its window later does not undo them: a
    // child disabled or hidden by its own call stays that way.
    const Case cases[] = {
        {"disabled meanwhile", [](QWidget* w) { w->setEnabled(false); }},
        {"hidden meanwhile", [](QWidget* w) { w->hide(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        w.box->setFocus(Qt::TabFocusReason);
        // Attached once the box has the focus, so it counts the leaving caused by this stretch
        // alone.
        QSignalSpy lost(w.box, &VbTextBox::LostFocus);
        w.window.setEnabled(false);
        // Done between disable and enable, so that the box is already unfit when the window looks
        // for a control to give the focus to.
        c.takeAway(w.box);
        w.window.setEnabled(true);
        QTest::qWait(20);
        EXPECT_EQ(QApplication::focusWidget(), w.combo);
        // the box hears of its leaving, late
        EXPECT_EQ(lost.count(), 1);
    }
}

// A focus set by code right after the enable wins over the one the window would give back to box.
TEST(FocusTest, AFocusTheCodeSetsAfterTheEnableStands) {
    Window w;
    w.box->setFocus(Qt::TabFocusReason);
    w.window.setEnabled(false);
    boxAnsweredByTimer(&w.window);
    w.window.setEnabled(true);
    w.last->setFocus(Qt::OtherFocusReason);
    // The event loop runs only after last has the focus, which gives a delayed return of the focus
    // to box its chance to show up and fail the check.
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), w.last);
}

TEST(FocusTest, SetFocusGivesTheKeyboardFocusAndActivatesTheWindow) {
    Window w;
    QWidget other;
    other.setObjectName(QStringLiteral("fOther"));
    auto* otherBox = new QLineEdit(&other);
    (new QVBoxLayout(&other))->addWidget(otherBox);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Called while the other window is active, so this one call has to bring the window to the
    // front as well as move the focus within it.
    ASSERT_TRUE(VbControl::setFocus(w.last));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    EXPECT_EQ(QApplication::focusWidget(), w.last);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    EXPECT_EQ(w.last->text(), QStringLiteral("x"));
}

// A window's own SetFocus gives the keyboard focus to the control it had active, whichever
// way the window lost it, and to its first stop when it never had one; never to the window.
TEST(FocusTest, AWindowsSetFocusGoesToTheControlItHadActive) {
    struct Case {
        const char* name;
        std::function<void(Window&, QWidget& other)> before;  // with w.box focused
        bool expectFirst;  // the first stop, else the box
    };
    const Case cases[] = {
        {"active, the box focused", [](Window&, QWidget&) {}, false},
        {"after a disabled stretch", [](Window& w, QWidget&) {
             w.window.setEnabled(false);
             w.window.setEnabled(true);
         }, false},
        {"another window active", [](Window&, QWidget& other) {
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
         }, false},
        {"the window itself made the focus", [](Window& w, QWidget&) { w.window.setFocus(); }, false},
        {"no control ever focused", [](Window& w, QWidget&) {
             w.box->clearFocus();
             w.window.setFocus();
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        QWidget other;
        other.resize(200, 100);
        // Where the first stop is expected the box is never focused by the test, so the window has
        // no earlier control to return to.
        if (!c.expectFirst)
            w.box->setFocus(Qt::TabFocusReason);
        c.before(w, other);
        VbControl::setWindowFocus(&w.window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        QWidget* expected = c.expectFirst ? static_cast<QWidget*>(w.first) : w.box;
        // Polled for up to two seconds, because the window may count as active before the focus
        // has arrived. A failure prints the object name of the widget that has the focus, or
        // "none" when there is none.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == expected; }, 2000))
            << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
}

// The window system's word that the window lost or got the activation (another program
// took it, or gave it back), where the offscreen platform has no other program.
void windowSystemSays(QWidget& window, QEvent::Type type) {
    // Sent straight to the widget, the event reaches its handlers and filters at once but does not
    // change which window Qt itself holds to be active.
    QEvent event(type);
    QApplication::sendEvent(&window, &event);
}

// Stands for Qt's print and page dialogs (a print dialog of this platform needs a print system).
struct PrintDialogStandIn : QAbstractPrintDialog {
    using QAbstractPrintDialog::QAbstractPrintDialog;
};

// The steps share one form and one counter and run in order, each starting from the state the one
// before has left; a step cannot be moved or dropped without going through the later counts.
TEST(FocusTest, ActivateComesOnlyWhenAWindowOfTheProgramGivesTheActivationBack) {
    QWidget form;
    form.setObjectName(QStringLiteral("fForm"));
    auto* box = new QLineEdit(&form);
    (new QVBoxLayout(&form))->addWidget(box);
    int activates = 0;
    // Watching starts before the form is first shown, so that its first activation is the one that
    // brings the count to 1.
    FormActivation::watch(&form, [&activates] { ++activates; });
    // Outlives the single steps on purpose: the second step shows it, and the later hide-and-show
    // step merely activates it again.
    QWidget other;
    other.setObjectName(QStringLiteral("fOther"));
    other.resize(200, 100);

    struct Step {
        const char* name;
        std::function<void()> act;
        // A running total, not the step's own share: 2 after the message box means that the box
        // added nothing to the 2 reached before it.
        int activates;  // the count after the step
    };
    const Step steps[] = {
        {"the form is shown", [&] {
             form.show();
             form.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
         }, 1},
        {"another form of the program, then back", [&] {
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             form.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
         }, 2},
        {"a message box, answered", [&] { boxAnsweredByTimer(&form); QTest::qWait(20); }, 2},
        {"a modal window of the program, closed", [&] { execClosedByTimer(&form); QTest::qWait(20); }, 3},
        {"another program, then back", [&] {
             // With no active window at all, the program is in the state it has when another
             // program is in front.
             QApplication::setActiveWindow(nullptr);
             QTest::qWait(20);
             // Makes sure the activation was really lost; otherwise an unchanged count of 3 would
             // prove nothing.
             ASSERT_FALSE(form.isActiveWindow());
             form.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
         }, 3},
        {"hidden and shown again", [&] {
             form.hide();
             // The activation goes to a window of the program while the form is hidden, so the
             // form's return counts and takes the total from 3 to 4.
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             form.show();
             form.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
         }, 4},
        {"minimised, another program, then restored", [&] {
             form.showMinimized();
             ASSERT_TRUE(QTest::qWaitFor([&] { return form.isMinimized(); }, 5000));
             // The deactivation and the later activation are sent by hand, and no window of the
             // program is activated in between, so the restored form stays at 4.
             windowSystemSays(form, QEvent::WindowDeactivate);
             form.showNormal();
             ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isMinimized() && form.isVisible(); }, 5000));
             windowSystemSays(form, QEvent::WindowActivate);
         }, 4},
        {"minimised, hidden by the program, shown again", [&] {
             form.showMinimized();
             ASSERT_TRUE(QTest::qWaitFor([&] { return form.isMinimized(); }, 5000));
             form.hide();  // as the task window hides itself on its minimise
             // The form is minimised and restored as in the step before, but here the program
             // itself hid it in between, and that makes its return count: 4 becomes 5.
             form.showNormal();
             ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isMinimized() && form.isVisible(); }, 5000));
             windowSystemSays(form, QEvent::WindowActivate);
         }, 5},
        {"a print dialog, cancelled", [&] {
             // Declared before the dialog that points to it, so that it is destroyed after it.
             QPrinter printer;
             PrintDialogStandIn dialog(&printer, &form);
             bool wasActive = false;
             QTimer::singleShot(50, &dialog, [&] {
                 // Noted while the dialog is open, since after exec() it is too late to ask. Only
                 // if the dialog did take the activation does the unchanged count say something;
                 // the plain QDialog closed earlier did add one.
                 wasActive = dialog.isActiveWindow();
                 dialog.reject();
             });
             dialog.exec();
             EXPECT_TRUE(wasActive);
             form.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
         }, 5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        // A fatal assertion inside a step leaves only that step's lambda, so the loop still comes
        // here. One activation too many or too few also shows in every later step, so the first
        // failing name is the one to look at.
        EXPECT_EQ(activates, s.activates);
    }
}

TEST(FocusTest, ACellBeingEditedStaysInEditWhileAnotherWindowHasTheFocus) {
    QWidget window;
    window.setObjectName(QStringLiteral("fCustLstView"));
    auto* grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), &window);
    (new QVBoxLayout(&window))->addWidget(grid);
    grid->setCols(3);
    grid->setRows(3);
    grid->setTextMatrix(1, 2, QStringLiteral("15"));
    grid->setEditable(2);
    window.resize(400, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy after(grid, &FlexGrid::AfterEdit);
    // The model's indexes are one less than the grid's in both directions, so TextMatrix(1, 2) and
    // index(0, 1) mean the same cell.
    const QModelIndex cell = grid->model()->index(0, 1);  // row 1, column 2
    // The click goes to the viewport, as visualRect() gives its rectangle in viewport coordinates.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QTest::keyClicks(grid, QStringLiteral("1"));
    // The typed key opens the editor, which then has the focus. It holds "1" and not "151" or
    // "115": the first key replaces the cell's old text.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->text(), QStringLiteral("1"));

    struct Away {
        const char* name;
        std::function<void()> go;
    };
    QWidget other;
    other.setObjectName(QStringLiteral("fOther"));
    other.resize(200, 100);
    const Away aways[] = {
        {"another window", [&] {
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             window.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
         }},
        {"another program", [&] {
             QApplication::setActiveWindow(nullptr);
             QTest::qWait(20);
             window.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
         }},
        {"a message box", [&] { boxAnsweredByTimer(&window); }},
    };
    // All three ways out are taken during one and the same edit, so the editor has to outlast each
    // of them in turn.
    for (const Away& a : aways) {
        SCOPED_TRACE(a.name);
        a.go();
        QTest::qWait(20);
        // Neither committed nor given up: no AfterEdit has come, the cell still holds "15" while
        // the editor holds "1", and the editor is still in place on the cell.
        EXPECT_EQ(after.count(), 0);
        EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("15"));
        ASSERT_NE(qobject_cast<QLineEdit*>(grid->indexWidget(cell)), nullptr);
    }
    ASSERT_EQ(QApplication::focusWidget(), grid->indexWidget(cell));
    // The 2 has to be added to the 1 typed before the window was left, giving "12". An editor
    // opened anew, or one whose text got selected on the way back, would end with "2".
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("12"));
    // One AfterEdit for the whole edit, brought by Return and not by any of the times the focus
    // was elsewhere.
    EXPECT_EQ(after.count(), 1);
}
