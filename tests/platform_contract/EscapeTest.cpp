// Esc, the close box and the message boxes as a user meets them in shown windows: Esc goes to
// the focused control first, then clicks the window's cancel button where it has one, and
// else does nothing (what was typed stays); the close box runs the window's own close steps;
// a box answers Esc and its close box only where a button cancels. Modal windows run in their
// real exec(), acted on from a timer.
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <gtest/gtest.h>

#include "platform/controls/EscapeKey.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/FolderBrowser.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/MessageService.h"

namespace {

// The title bar's close box: the window system's close request to the shown window.
void pressCloseBox(QWidget* w) {
    QCloseEvent box;
    // Marks the event as coming from the window system; an event built in code counts as sent by
    // the application otherwise.
    QSpontaneKeyEvent::setSpontaneous(&box);
    // The request goes to the QWindow, so it reaches the widget by the route of a real title bar
    // click instead of a direct call of close(). windowHandle() is null until the native window
    // exists, so w must have been shown. QWindow::event is protected, hence the cast to QObject,
    // where it is public.
    static_cast<QObject*>(w->windowHandle())->event(&box);
}

// Runs act once the modal window has come up in its exec(), then ends it with end when act
// left it open (and says so in open).
void whenModal(std::function<void(QWidget*)> act, std::function<void(QWidget*)> end, bool* open = nullptr,
               int tries = 300) {
    // Has to be called before exec(), which blocks. The first look comes at once in the modal
    // event loop, later ones 10 ms apart: 300 retries, about 3 seconds, before giving up. act and
    // end are copied into the timer, so they outlive this call; open and whatever act and end
    // capture by reference must live until exec() has returned.
    QTimer::singleShot(tries == 300 ? 0 : 10, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        // A modal widget can be registered before it is visible, and keys sent then would be lost,
        // so both conditions are awaited.
        if (modal == nullptr || !modal->isVisible()) {
            if (tries > 0)
                whenModal(act, end, open, tries - 1);
            else
                ADD_FAILURE() << "no modal window came up";
            return;
        }
        modal->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(modal));
        // act may close the window, and its owner may then delete it. The QPointer turns null in
        // that case, where the plain pointer would dangle.
        QPointer<QWidget> alive(modal);
        act(modal);
        // Lets a close or a focus change that act only queued take effect before the window is
        // judged open or closed.
        QApplication::processEvents();
        const bool stillOpen = alive && alive->isVisible();
        if (open != nullptr)
            *open = stillOpen;
        // end has to close the window: without that the caller's exec() would never return and the
        // whole test run would hang.
        if (stillOpen)
            end(alive);
    });
}

// A dialog as the windows build theirs: a text box, a check box, OK and Cancel; its close
// box runs its unload, its reject and the buttons' Clicks are written to the log.
class LoggingDialog : public QDialog {
public:
    LoggingDialog() {
        text = new VbTextBox(QStringLiteral("txtName"), this);
        check = new QCheckBox(QStringLiteral("全て"), this);
        check->setObjectName(QStringLiteral("chkAll"));
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("pbOk"));
        cancel = new QPushButton(QStringLiteral("キャンセル"), this);
        cancel->setObjectName(QStringLiteral("pbCancel"));
        auto* v = new QVBoxLayout(this);
        // The four pointers have different types, so the list's element type is spelled out; a
        // bare braced list could not be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{text, check, ok, cancel})
            v->addWidget(w);
        // The Click is logged before accept() runs, so the log shows the order of cause and
        // effect. accept() does not pass through reject(), and an OK therefore leaves only
        // pbOk.Click.
        connect(ok, &QPushButton::clicked, this, [this] {
            log << QStringLiteral("pbOk.Click");
            accept();
        });
        connect(cancel, &QPushButton::clicked, this, [this] {
            log << QStringLiteral("pbCancel.Click");
            reject();
        });
    }
    VbTextBox* text;
    QCheckBox* check;
    QPushButton* ok;
    QPushButton* cancel;
    QStringList log;

protected:
    // Every refusal ends up here, whether from the Cancel button, from Esc or from the close box,
    // so an entry without a Click before it tells that no button was involved.
    void reject() override {
        log << QStringLiteral("reject");
        QDialog::reject();
    }
    // QDialog::closeEvent calls reject() on a visible dialog. A close box press thus logs
    // "Unload,reject" in that order, while a dialog ended by a button logs no Unload.
    void closeEvent(QCloseEvent* e) override {
        log << QStringLiteral("Unload");
        QDialog::closeEvent(e);
    }
};

// How the dialog under test is set up for Esc; prepare() turns each value into the matching calls.
enum class Kind { CancelButton, CancelDisabled, WindowTakesEsc, Neither };

const char* kindName(Kind k) {
    switch (k) {
    case Kind::CancelButton: return "cancel button";
    case Kind::CancelDisabled: return "disabled cancel button";
    case Kind::WindowTakesEsc: return "window takes Esc";
    case Kind::Neither: return "neither";
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so
    // compilers can warn when a new Kind is not handled.
    return "?";
}

// Applied before the dialog is shown. A disabled cancel button is still marked as the cancel
// button, which sets that row apart from Neither, where nothing is called.
void prepare(LoggingDialog& d, Kind kind) {
    if (kind == Kind::CancelButton || kind == Kind::CancelDisabled)
        EscapeKey::setCancel(d.cancel);
    if (kind == Kind::CancelDisabled)
        d.cancel->setEnabled(false);
    if (kind == Kind::WindowTakesEsc)
        EscapeKey::setWindowTakesEsc(&d);
}

// Each row runs a fresh LoggingDialog in exec(), types a name, sends one Esc or close request and
// compares log and result. A dialog that stays open is ended through its OK, so those rows have a
// known log and result as well.
TEST(EscapeTest, EscInADialogClicksItsCancelButtonElseDoesNothingAndTheCloseBoxUnloads) {
    const struct {
        Kind kind;
        const char* input;  // a control's name for Esc there, "dialog" for Esc to the dialog, "closeBox"
        // The expected log of a row that closes, entries joined by commas. Rows that stay open are
        // compared with the Click of the OK that ends them.
        QString log;
        bool closes;
    } cases[] = {
        {Kind::CancelButton, "txtName", QStringLiteral("pbCancel.Click,reject"), true},
        {Kind::CancelButton, "chkAll", QStringLiteral("pbCancel.Click,reject"), true},
        {Kind::CancelButton, "pbOk", QStringLiteral("pbCancel.Click,reject"), true},
        {Kind::CancelButton, "dialog", QStringLiteral("pbCancel.Click,reject"), true},
        {Kind::CancelButton, "closeBox", QStringLiteral("Unload,reject"), true},
        {Kind::CancelDisabled, "txtName", QString(), false},
        {Kind::WindowTakesEsc, "txtName", QStringLiteral("reject"), true},
        {Kind::WindowTakesEsc, "pbOk", QStringLiteral("reject"), true},
        {Kind::WindowTakesEsc, "closeBox", QStringLiteral("Unload,reject"), true},
        {Kind::Neither, "txtName", QString(), false},
        {Kind::Neither, "chkAll", QString(), false},
        {Kind::Neither, "pbOk", QString(), false},
        {Kind::Neither, "pbCancel", QString(), false},
        {Kind::Neither, "dialog", QString(), false},
        {Kind::Neither, "closeBox", QStringLiteral("Unload,reject"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + " / " + c.input);
        LoggingDialog d;
        prepare(d, c.kind);
        // Filled in by the lambdas while exec() runs and read after it has returned.
        bool open = false;
        QString typed;
        whenModal(
            [&](QWidget*) {
                d.text->setFocus();
                // Typed before the input under test, so that a row can show the text surviving an
                // Esc that does nothing.
                QTest::keyClicks(d.text, QStringLiteral("yamada"));
                const QString input = QString::fromLatin1(c.input);
                if (input == QLatin1String("closeBox")) {
                    pressCloseBox(&d);
                } else if (input == QLatin1String("dialog")) {
                    // Sent to the dialog itself, past the focused child, to cover an Esc that no
                    // control has seen.
                    QTest::keyClick(&d, Qt::Key_Escape);
                } else {
                    // Looks the control up by object name. The name in the row must exist in the
                    // dialog, since the pointer is used without a check.
                    auto* target = d.findChild<QWidget*>(input);
                    target->setFocus();
                    QTest::keyClick(target, Qt::Key_Escape);
                }
                // Read at once, while the dialog is still as the key press left it and before end
                // clicks OK.
                typed = d.text->text();
            },
            [&](QWidget*) { d.ok->click(); }, &open);
        const int result = d.exec();
        EXPECT_EQ(open, !c.closes);
        if (!c.closes) {
            EXPECT_EQ(typed, QStringLiteral("yamada")) << "what was typed stays";
            // Nothing but the final OK is logged: Esc led to no Click of Cancel, no reject and no
            // Unload.
            EXPECT_EQ(d.log.join(u','), QStringLiteral("pbOk.Click"));
            EXPECT_EQ(result, int(QDialog::Accepted));
        } else {
            EXPECT_EQ(d.log.join(u','), c.log);
            EXPECT_EQ(result, int(QDialog::Rejected));
        }
    }
}

// A control that takes Esc for itself (a list it hides, an edit it undoes, a menu it closes)
// keeps it: the window's cancel button hears nothing and the window stays open.
// A box standing in an open pop-up menu (a menu's own entry, as the view menus' grid span
// boxes), with "1" typed, whose key handling drops Esc: the menu takes Esc as from its
// other entries.
QWidget* menuBox(LoggingDialog& d, bool keyDownCancels) {
    auto* menu = new QMenu(&d);
    menu->setObjectName(QStringLiteral("mnuView"));
    menu->addAction(QStringLiteral("定規表示(&R)"));
    // Has no parent because setDefaultWidget below hands the box over to the QWidgetAction, which
    // then owns it.
    auto* box = new VbTextBox(QStringLiteral("txtGridSpan"), nullptr);
    if (keyDownCancels)
        QObject::connect(box, &VbTextBox::KeyDown, [](int& key, int&) {
            if (key == 27)
                key = 0;
        });
    else
        QObject::connect(box, &VbTextBox::KeyPress, [](int& key) {
            // Only digits pass. Esc arrives as 27, below '0' (48), and is set to 0 like a letter
            // would be, while the "1" typed further down gets through.
            if (key < '0' || key > '9')
                key = 0;
        });
    auto* entry = new QWidgetAction(menu);
    entry->setDefaultWidget(box);
    menu->addAction(entry);
    // popup() returns at once, unlike exec(), so the steps after it can work on the open menu.
    menu->popup(d.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    // The box takes the focus from a click, as for a user, and the wait makes sure that the digit
    // and the later Esc really land in it.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
    QTest::keyClicks(box, QStringLiteral("1"));
    return box;
}

// The menu is hidden, not deleted, so it can still be found by name. The "1" in its box must have
// survived, which shows that Esc closed the menu without touching the text.
bool menuClosed(LoggingDialog& d) {
    auto* menu = d.findChild<QMenu*>(QStringLiteral("mnuView"));
    return !menu->isVisible() && menu->findChild<VbTextBox*>()->text() == QStringLiteral("1");
}

// Every row marks a cancel button, so an Esc that slipped past the control would click it and
// close the dialog. The rows differ in who takes the key: a KeyDown handler, a combo's list, a
// menu, a box within a menu, a cell editor.
TEST(EscapeTest, EscThatAControlTookGoesNoFurther) {
    const struct {
        const char* name;
        // Runs inside the dialog's exec(), so it can open popups and move the focus; what it
        // returns receives the Esc.
        std::function<QWidget*(LoggingDialog&)> setUp;  // the control Esc goes to
        std::function<bool(LoggingDialog&)> after;      // the control's own meaning held
    } cases[] = {
        {"text box cancelling the key in KeyDown",
         [](LoggingDialog& d) {
             // Setting key to 0 is how a handler cancels a key; 27 is the code of Esc.
             QObject::connect(d.text, &VbTextBox::KeyDown, [](int& key, int&) {
                 if (key == 27)
                     key = 0;
             });
             return static_cast<QWidget*>(d.text);
         },
         [](LoggingDialog& d) { return d.text->text() == QLatin1String("yamada"); }},
        {"combo's open list",
         [](LoggingDialog& d) {
             auto* combo = new QComboBox(&d);
             combo->setObjectName(QStringLiteral("cmbKind"));
             combo->addItems({QStringLiteral("賃貸"), QStringLiteral("売買")});
             d.layout()->addWidget(combo);
             // A child added to a window that is already visible stays hidden until it is shown,
             // and the list is to open from a visible combo.
             combo->show();
             combo->setFocus();
             combo->showPopup();
             EXPECT_TRUE(combo->view()->isVisible());
             return static_cast<QWidget*>(combo->view());
         },
         [](LoggingDialog& d) {
             auto* combo = d.findChild<QComboBox*>(QStringLiteral("cmbKind"));
             // Esc hides the list and keeps the choice: index 0, which a combo takes by itself
             // when the first items are added.
             return !combo->view()->isVisible() && combo->currentIndex() == 0;
         }},
        {"pop-up menu",
         [](LoggingDialog& d) {
             auto* menu = new QMenu(&d);
             menu->setObjectName(QStringLiteral("mnuPop"));
             menu->addAction(QStringLiteral("コピー"));
             menu->popup(d.mapToGlobal(QPoint(10, 10)));
             EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
             return static_cast<QWidget*>(menu);
         },
         [](LoggingDialog& d) { return !d.findChild<QMenu*>(QStringLiteral("mnuPop"))->isVisible(); }},
        {"digit box in a pop-up menu, its KeyPress refusing the key", [](LoggingDialog& d) { return menuBox(d, false); },
         menuClosed},
        {"box in a pop-up menu, its KeyDown cancelling the key", [](LoggingDialog& d) { return menuBox(d, true); },
         menuClosed},
        {"editor in a grid",
         [](LoggingDialog& d) {
             auto* grid = new QTableWidget(2, 2, &d);
             grid->setObjectName(QStringLiteral("grdLines"));
             grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("元")));
             d.layout()->addWidget(grid);
             grid->show();
             grid->setFocus();
             grid->setCurrentCell(0, 0);
             grid->editItem(grid->item(0, 0));
             // editItem() creates the cell editor and gives it the focus, so the application's
             // focus widget is the editor. If it were the grid, no editor would have opened and
             // the row would prove nothing.
             QWidget* editor = QApplication::focusWidget();
             EXPECT_NE(editor, grid);
             QTest::keyClicks(editor, QStringLiteral("new"));
             return editor;
         },
         [](LoggingDialog& d) {
             auto* grid = d.findChild<QTableWidget*>(QStringLiteral("grdLines"));
             // The cell keeps its first text although "new" was typed, so the edit was undone, not
             // committed, and the focus is back on the grid.
             return grid->item(0, 0)->text() == QStringLiteral("元") && QApplication::focusWidget() == grid;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoggingDialog d;
        EscapeKey::setCancel(d.cancel);
        bool open = false;
        bool held = false;
        whenModal(
            [&](QWidget*) {
                d.text->setFocus();
                QTest::keyClicks(d.text, QStringLiteral("yamada"));
                QWidget* target = c.setUp(d);
                QTest::keyClick(target, Qt::Key_Escape);
                // Popups and cell editors may finish closing through queued events, which have to
                // run before their state is checked.
                QApplication::processEvents();
                // Evaluated while the dialog is still open, because focus and popups no longer
                // tell anything once it has ended.
                held = c.after(d);
            },
            [&](QWidget*) { d.ok->click(); }, &open);
        d.exec();
        EXPECT_TRUE(open);
        EXPECT_TRUE(held);
        EXPECT_EQ(d.log.join(u','), QStringLiteral("pbOk.Click"));
    }
}

// The message boxes: Esc and the close box give the cancelling answer (OK of a one-button
// box, Cancel); a Yes/No question and Abort/Retry/Ignore are answered only by a button.
TEST(EscapeTest, MessageBoxesAnswerEscAndTheCloseBoxOnlyWithACancellingButton) {
    // With the handler empty the rows run against the real box, which whenModal then finds as the
    // active modal window.
    MsgBox::setHandler({});
    const struct {
        // Button set, icon and default button combined with |, as passed to MsgBox::show.
        int buttons;
        int answer;  // 0: the box stays open
    } cases[] = {
        {MsgBox::vbOKOnly, MsgBox::vbOK},
        {MsgBox::vbOKCancel, MsgBox::vbCancel},
        {MsgBox::vbYesNoCancel | MsgBox::vbQuestion, MsgBox::vbCancel},
        {MsgBox::vbRetryCancel, MsgBox::vbCancel},
        {MsgBox::vbYesNo, 0},
        {MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, 0},
        {MsgBox::vbAbortRetryIgnore, 0},
    };
    QWidget owner;
    owner.show();
    for (const auto& c : cases) {
        for (const bool closeBox : {false, true}) {
            SCOPED_TRACE(std::to_string(c.buttons) + (closeBox ? " close box" : " Esc"));
            bool open = false;
            bool hasCloseBox = false;
            whenModal(
                [&](QWidget* box) {
                    // Read before the key or close request, since the box may be gone afterwards.
                    hasCloseBox = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
                    if (closeBox)
                        pressCloseBox(box);
                    else
                        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
                },
                [](QWidget* box) { static_cast<MessageDialog*>(box)->button(0)->click(); }, &open);
            // Blocks until the box is answered. In the rows that stay open the answer comes from
            // the first button, clicked by whenModal's end step.
            const int answer = MsgBox::show(QStringLiteral("設定が変更されています。保存しますか？"), c.buttons,
                                            QStringLiteral("設定保存確認"), &owner);
            EXPECT_EQ(open, c.answer == 0);
            // The close box is offered exactly where a cancelling answer exists. A close request
            // is sent in the other rows all the same, and the question must stay open there.
            EXPECT_EQ(hasCloseBox, c.answer != 0);
            if (c.answer != 0)
                EXPECT_EQ(answer, c.answer);
        }
    }
}

// Windows that are no dialogs: Esc closes nothing of its own; a cancel button the window
// marked is clicked; the close box runs the window's close steps.
TEST(EscapeTest, MainAndPlainWindowsCloseOnEscOnlyThroughTheirCancelButton) {
    // Four passes: a plain window and a main window, each with and without a marked cancel button.
    for (const bool mainWindow : {false, true}) {
        for (const bool marked : {false, true}) {
            SCOPED_TRACE(std::string(mainWindow ? "main window" : "plain window") + (marked ? " with cancel" : ""));
            QMainWindow main;
            QWidget plain;
            QWidget* window = mainWindow ? static_cast<QWidget*>(&main) : &plain;
            // A QMainWindow shows its content in a central widget, which it owns once set; the
            // plain window holds the controls directly.
            auto* body = mainWindow ? new QWidget : &plain;
            auto* text = new VbTextBox(QStringLiteral("txtName"), body);
            auto* close = new QPushButton(QStringLiteral("閉じる"), body);
            close->setObjectName(QStringLiteral("pbClose"));
            auto* v = new QVBoxLayout(body);
            v->addWidget(text);
            v->addWidget(close);
            if (mainWindow)
                main.setCentralWidget(body);
            QStringList log;
            // The button closes the window itself, so a marked button hit by Esc shows in the log
            // and in the visibility.
            QObject::connect(close, &QPushButton::clicked, [&] {
                log << QStringLiteral("pbClose.Click");
                window->close();
            });
            if (marked)
                EscapeKey::setCancel(close);
            window->show();
            window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window));
            text->setFocus();
            QTest::keyClicks(text, QStringLiteral("yamada"));
            QTest::keyClick(text, Qt::Key_Escape);
            EXPECT_EQ(window->isVisible(), !marked);
            // Can be read in both cases, because closing only hides a window that is not set to be
            // deleted on close.
            EXPECT_EQ(text->text(), QStringLiteral("yamada"));
            EXPECT_EQ(log.join(u','), marked ? QStringLiteral("pbClose.Click") : QString());
            // Only the windows without a marked button are still up here. For them the close box
            // must work although Esc did nothing.
            if (window->isVisible()) {
                pressCloseBox(window);
                EXPECT_FALSE(window->isVisible());
            }
        }
    }
}

// Qt's own choosers and the folder browser keep Esc as their Cancel.
TEST(EscapeTest, ChoosersTakeEscAsTheirCancel) {
    const struct {
        const char* name;
        // Builds the chooser on the stack and blocks in its exec(), so whenModal has to be armed
        // before run is called.
        std::function<int()> run;
    } cases[] = {
        {"file chooser",
         [] {
             QFileDialog d(nullptr, QStringLiteral("ファイルを開く"));
             // A native chooser is no Qt widget: it would not turn up as the active modal widget
             // and could not be sent the key.
             d.setOption(QFileDialog::DontUseNativeDialog);
             return d.exec();
         }},
        {"colour chooser",
         [] {
             QColorDialog d;
             d.setOption(QColorDialog::DontUseNativeDialog);
             return d.exec();
         }},
        {"input box",
         [] {
             QInputDialog d;
             d.setLabelText(QStringLiteral("名前"));
             return d.exec();
         }},
        {"folder browser",
         [] {
             FolderBrowser d;
             d.setRoot(QDir::tempPath());
             return d.exec();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool open = false;
        whenModal(
            [](QWidget* d) {
                // The key goes to the focused child first, as in use, so the chooser's inner
                // fields and lists must let Esc through to the dialog.
                QWidget* focus = d->focusWidget() ? d->focusWidget() : d;
                QTest::keyClick(focus, Qt::Key_Escape);
            },
            [](QWidget* d) { static_cast<QDialog*>(d)->done(7); }, &open);
        // A chooser that ignored Esc would be ended with 7, which is not Rejected (0), so this
        // fails together with the check of open instead of hanging.
        EXPECT_EQ(c.run(), int(QDialog::Rejected));
        EXPECT_FALSE(open);
    }
}

} // namespace
