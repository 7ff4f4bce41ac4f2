// Focus and windows: a message box, another window or a pop-up taking the focus is no
// leaving of the control that had it, and the way back no arriving; a move to another
// control of the window is, also one made while the window was not active.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QTest>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QWindow>

#include "platform/controls/InputText.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/MessageService.h"

namespace {

// A shown, active window: a box to move to, and one control of each kind, whose
// arrivals ("in") and leavings ("out") are logged.
struct Window {
    QWidget window;
    VbTextBox* other = new VbTextBox(QStringLiteral("txtOther"), &window);
    VbTextBox* box = new VbTextBox(QStringLiteral("txtName"), &window);
    VbTextArea* area = new VbTextArea(QStringLiteral("txtMemo"), &window);
    VbComboBox* combo = new VbComboBox(QStringLiteral("cobKind"), &window, true);
    QCheckBox* check = new QCheckBox(QStringLiteral("確認"), &window);
    QListWidget* list = new QListWidget(&window);
    QLineEdit* line = new QLineEdit(&window);  // a raw box whose edit end is followed
    QStringList log;

    Window() {
        window.setObjectName(QStringLiteral("fTest"));
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(other), static_cast<QWidget*>(box), static_cast<QWidget*>(area),
                           static_cast<QWidget*>(combo), static_cast<QWidget*>(check), static_cast<QWidget*>(list),
                           static_cast<QWidget*>(line)})
            layout->addWidget(w);
        combo->addItems({QStringLiteral("一"), QStringLiteral("二")});
        list->addItem(QStringLiteral("行"));
        check->setObjectName(QStringLiteral("chkFlag"));
        list->setObjectName(QStringLiteral("lvwList"));
        const auto in = [this](QWidget* w) { return [this, w] { log << w->objectName() + QStringLiteral(" in"); }; };
        const auto out = [this](QWidget* w) { return [this, w] { log << w->objectName() + QStringLiteral(" out"); }; };
        QObject::connect(box, &VbTextBox::GotFocus, &window, in(box));
        QObject::connect(box, &VbTextBox::LostFocus, &window, out(box));
        QObject::connect(area, &VbTextArea::GotFocus, &window, in(area));
        QObject::connect(area, &VbTextArea::LostFocus, &window, out(area));
        QObject::connect(combo, &VbComboBox::GotFocus, &window, in(combo));
        QObject::connect(combo, &VbComboBox::LostFocus, &window, out(combo));
        InputText::followFocus(check, in(check), out(check));
        InputText::followFocus(list, in(list), out(list));
        line->setObjectName(QStringLiteral("txtJpegFileSize"));
        InputText::followEditEnd(line, [this] { log << QStringLiteral("txtJpegFileSize end"); });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QList<QWidget*> controls() const { return {box, area, combo, check, list}; }
};

struct Stretch {
    const char* name;
    std::function<void(Window&)> run;
};

const std::vector<Stretch>& stretches() {
    static const std::vector<Stretch> table = {
        {"a message box", [](Window& w) {
             QTimer::singleShot(50, [] {
                 if (auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget()))
                     QTest::mouseClick(box->button(0), Qt::LeftButton);
             });
             MsgBox::show(QStringLiteral("入力してください。"), MsgBox::vbOKOnly, QStringLiteral("登録"), &w.window);
             ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));  // given back by the box
         }},
        {"another window", [](Window& w) {
             QWidget other;
             other.setObjectName(QStringLiteral("fOther"));
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             w.window.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
         }},
        {"a pop-up menu", [](Window& w) {
             QMenu menu(&w.window);
             menu.addAction(QStringLiteral("切り取り"));
             QTimer::singleShot(50, &menu, [&menu] { QTest::keyClick(&menu, Qt::Key_Escape); });
             menu.exec(w.window.mapToGlobal(QPoint(10, 10)));
             QApplication::processEvents();
         }},
    };
    return table;
}

TEST(FocusTest, ABoxAnotherWindowOrAPopUpIsNoLeavingOfTheControl) {
    for (const Stretch& stretch : stretches()) {
        Window w;
        for (QWidget* control : w.controls()) {
            SCOPED_TRACE(std::string(stretch.name) + " / " + control->objectName().toStdString());
            w.other->setFocus(Qt::TabFocusReason);
            control->setFocus(Qt::TabFocusReason);
            w.log.clear();
            stretch.run(w);
            EXPECT_EQ(QApplication::focusWidget(), control);
            EXPECT_EQ(w.log, QStringList()) << w.log.join(u',').toStdString();
            // A move to another control is a leaving.
            w.other->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(w.log, QStringList({control->objectName() + QStringLiteral(" out")}));
        }
    }
}

// The end of an edit of a raw one-line box (Qt's editingFinished comes on every focus-out):
// Enter and a move to another control end it; a box, another window or a pop-up does not.
TEST(FocusTest, AnEditEndsOnEnterOrAMoveNotOnABoxAWindowOrAPopUp) {
    for (const Stretch& stretch : stretches()) {
        SCOPED_TRACE(stretch.name);
        Window w;
        w.line->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w.line, QStringLiteral("120"));
        w.log.clear();
        stretch.run(w);
        EXPECT_EQ(QApplication::focusWidget(), w.line);
        EXPECT_EQ(w.log, QStringList());
        QTest::keyClick(w.line, Qt::Key_Return);
        EXPECT_EQ(w.log, QStringList({QStringLiteral("txtJpegFileSize end")}));
        w.other->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(w.log, QStringList(2, QStringLiteral("txtJpegFileSize end")));
    }
}

// Where a raw one-line box lives and what takes the focus from it: the edit ends when the
// user leaves the box for another control of its window, and a box that is an entry of a
// pop-up menu has the menu for its window (the menu closing, or the focus going to another
// of its entries, ends the edit); a pop-up over the box or another window does not.
struct EditEndPlace {
    QWidget window;
    QLineEdit* inWindow = new QLineEdit(&window);
    QComboBox* editable = new QComboBox(&window);
    QLineEdit* after = new QLineEdit(&window);
    QMenu menu{&window};
    QLineEdit* inMenu = new QLineEdit;
    QComboBox* menuCombo = new QComboBox;
    QStringList log;

    EditEndPlace() {
        window.setObjectName(QStringLiteral("fTest"));
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(inWindow);
        layout->addWidget(editable);
        layout->addWidget(after);
        editable->setEditable(true);
        editable->addItems({QStringLiteral("一"), QStringLiteral("二")});
        menu.addAction(QStringLiteral("定規表示(&R)"));
        for (QWidget* w : {static_cast<QWidget*>(inMenu), static_cast<QWidget*>(menuCombo)}) {
            auto* action = new QWidgetAction(&menu);
            action->setDefaultWidget(w);
            menu.addAction(action);
        }
        menu.addAction(QStringLiteral("グリッド表示(&G)"));
        menuCombo->addItems({QStringLiteral("ﾋﾟｸｾﾙ"), QStringLiteral("ﾐﾘﾒｰﾄﾙ")});
        for (QLineEdit* box : {inWindow, editable->lineEdit(), inMenu})
            InputText::followEditEnd(box, [this] { log << QStringLiteral("end"); });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void openMenu() {
        menu.popup(window.mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }));
    }
};

struct EditEndCase {
    const char* name;
    QLineEdit* (*box)(EditEndPlace&);  // opens what the box lives in and returns the box
    void (*act)(EditEndPlace&, QLineEdit*);
    bool ends;
};

QLineEdit* boxInWindow(EditEndPlace& p) { return p.inWindow; }
QLineEdit* comboBox(EditEndPlace& p) { return p.editable->lineEdit(); }
QLineEdit* boxInMenu(EditEndPlace& p) {
    p.openMenu();
    return p.inMenu;
}
// The menu of a window where no control has the focus: closing it gives the focus to none.
QLineEdit* boxInMenuOfAnUnfocusedWindow(EditEndPlace& p) {
    if (QWidget* f = QApplication::focusWidget())
        f->clearFocus();
    return boxInMenu(p);
}

void openItsMenu(EditEndPlace&, QLineEdit* box) {
    QTimer::singleShot(0, box, [] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    });
    QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &e);
}

const std::vector<EditEndCase>& editEndCases() {
    static const std::vector<EditEndCase> table = {
        {"a box in the window, a move to another control", boxInWindow,
         [](EditEndPlace& p, QLineEdit*) { QTest::mouseClick(p.after, Qt::LeftButton); }, true},
        {"a box in the window, its own menu", boxInWindow, openItsMenu, false},
        {"a box in the window, another window", boxInWindow,
         [](EditEndPlace& p, QLineEdit*) {
             QWidget other;
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             p.window.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&p.window));
         }, false},
        {"a combo's box, its list", comboBox,
         [](EditEndPlace& p, QLineEdit*) {
             QTest::keyClick(p.editable, Qt::Key_F4);
             ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activePopupWidget(); }));
             QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
             ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activePopupWidget(); }));
         }, false},
        {"a box in a pop-up menu, the menu closes", boxInMenu,
         [](EditEndPlace& p, QLineEdit* box) {
             QTest::keyClick(box, Qt::Key_Escape);
             ASSERT_TRUE(QTest::qWaitFor([&] { return !p.menu.isVisible(); }));
         }, true},
        {"a box in a pop-up menu of a window where nothing has the focus, a click outside closes it",
         boxInMenuOfAnUnfocusedWindow,
         [](EditEndPlace& p, QLineEdit*) {
             QTest::mouseClick(p.window.windowHandle(), Qt::LeftButton, {}, QPoint(p.window.width() - 4, p.window.height() - 4));
             ASSERT_TRUE(QTest::qWaitFor([&] { return !p.menu.isVisible(); }));
         }, true},
        {"a box in a pop-up menu, another entry", boxInMenu,
         [](EditEndPlace& p, QLineEdit* box) {
             QTest::keyClick(box, Qt::Key_Down);
             ASSERT_TRUE(QTest::qWaitFor([&] { return !box->hasFocus(); }));
             EXPECT_TRUE(p.menu.isVisible());
         }, true},
        {"a box in a pop-up menu, the combo beside it", boxInMenu,
         [](EditEndPlace& p, QLineEdit*) { QTest::mouseClick(p.menuCombo, Qt::LeftButton, {}, QPoint(2, 2)); }, true},
        {"a box in a pop-up menu, its own menu", boxInMenu, openItsMenu, false},
    };
    return table;
}

TEST(FocusTest, AnEditEndsWhereTheBoxIsLeftForAnotherControlOfItsWindow) {
    for (const EditEndCase& c : editEndCases()) {
        SCOPED_TRACE(c.name);
        EditEndPlace p;
        QLineEdit* box = c.box(p);
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }));
        p.log.clear();  // the box had before ended its edit
        QTest::keyClicks(box, QStringLiteral("1"));
        c.act(p, box);
        EXPECT_EQ(p.log, c.ends ? QStringList{QStringLiteral("end")} : QStringList()) << p.log.join(u',').toStdString();
    }
}

// A click on a tab of a tab control takes the focus from the box, which hears of its
// leaving (Qt's tab bar takes the focus by Tab only).
TEST(FocusTest, AClickOnATabTakesTheFocusFromTheBox) {
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "a tab control the window's order made no stop" : "a plain tab control");
        QWidget window;
        auto* v = new QVBoxLayout(&window);
        auto* box = new VbTextBox(QStringLiteral("txtName"), &window);
        auto* tabs = new QTabWidget(&window);
        tabs->addTab(new QWidget, QStringLiteral("基本"));
        tabs->addTab(new QWidget, QStringLiteral("詳細"));
        if (named)
            tabs->setFocusPolicy(Qt::ClickFocus);
        v->addWidget(box);
        v->addWidget(tabs);
        int left = 0;
        QObject::connect(box, &VbTextBox::LostFocus, &window, [&left] { ++left; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::TabFocusReason);
        QTabBar* bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), bar);
        EXPECT_EQ(left, 1);
    }
}

// A move the code makes while another window is active: the control has left once its
// window is active again, and its way back is an arrival.
TEST(FocusTest, AMoveWhileAnotherWindowIsActiveIsALeavingOnceBack) {
    Window w;
    for (QWidget* control : w.controls()) {
        SCOPED_TRACE(control->objectName().toStdString());
        w.other->setFocus(Qt::TabFocusReason);
        control->setFocus(Qt::TabFocusReason);
        w.log.clear();
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        w.other->setFocus(Qt::OtherFocusReason);
        w.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
        EXPECT_EQ(w.log, QStringList({control->objectName() + QStringLiteral(" out")}));
        control->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(w.log, QStringList({control->objectName() + QStringLiteral(" out"), control->objectName() + QStringLiteral(" in")}));
    }
}

} // namespace
