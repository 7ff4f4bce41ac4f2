// Choices: a combo's Click comes once per pick, by the mouse or the keys; typed text in an
// editable combo is the combo's text and no pick, even when it equals an entry; a list left by
// Esc picks nothing.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"

namespace {

// A shown, active window with a combo (editable or not) and a box after it.
struct Window {
    QWidget window;
    VbComboBox* combo;
    VbTextBox* next = new VbTextBox(QStringLiteral("txtNext"), &window);

    explicit Window(bool editable) : combo(new VbComboBox(QStringLiteral("cobHeyasuu1"), &window, editable)) {
        window.setObjectName(QStringLiteral("fWindow"));
        combo->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(combo);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// Picks the entry at row from the combo's open list with a click (the list opened by F4,
// the press that opens it would be an editable combo's text part).
void pickWithTheMouse(VbComboBox* combo, int row) {
    QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // the list takes no release for a while after it opened (that of the press opening it)
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QRect at = list->visualRect(list->model()->index(row, 0));
    QTest::mouseMove(list->viewport(), at.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
}

} // namespace

TEST(ChoicesTest, AComboRaisesOneClickPerPick) {
    struct Pick {
        const char* name;
        std::function<void(VbComboBox*)> pick;
        int index;  // the entry picked
    };
    const Pick picks[] = {
        {"a click in the list", [](VbComboBox* c) { pickWithTheMouse(c, 2); }, 2},
        {"Down on the closed combo", [](VbComboBox* c) { QTest::keyClick(c, Qt::Key_Down); }, 1},
        {"Alt+Down, Down, Enter", [](VbComboBox* c) {
             QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier);
             QAbstractItemView* list = c->view();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
             QTest::keyClick(list, Qt::Key_Down);
             QTest::keyClick(list, Qt::Key_Return);
         }, 1},
        {"the entry already shown, picked again", [](VbComboBox* c) { pickWithTheMouse(c, 0); }, 0},
    };
    for (bool editable : {false, true}) {
        for (const Pick& p : picks) {
            SCOPED_TRACE(std::string(p.name) + (editable ? ", editable" : ", a list"));
            Window w(editable);
            w.combo->setListIndex(0);
            w.combo->setFocus(Qt::TabFocusReason);
            QSignalSpy clicks(w.combo, &VbComboBox::Click);
            p.pick(w.combo);
            QTest::qWait(20);
            EXPECT_EQ(w.combo->listIndex(), p.index);
            EXPECT_EQ(clicks.count(), 1);
        }
    }
}

TEST(ChoicesTest, TypedTextEqualToAnEntryIsNoPick) {
    struct Leave {
        const char* name;
        std::function<void(Window&)> leave;
    };
    const Leave leaves[] = {
        {"Tab", [](Window& w) { QTest::keyClick(w.combo->lineEdit(), Qt::Key_Tab); }},
        {"Enter", [](Window& w) { QTest::keyClick(w.combo->lineEdit(), Qt::Key_Return); }},
        {"a click on the next box", [](Window& w) { QTest::mouseClick(w.next, Qt::LeftButton); }},
    };
    for (bool plain : {false, true}) {
        for (const Leave& l : leaves) {
            SCOPED_TRACE(std::string(l.name) + (plain ? ", a plain combo made editable" : ", the wrapper"));
            Window w(false);
            if (plain)
                VbComboBox::makePlainEditable(*w.combo);
            else
                w.combo->makeEditable();
            w.combo->setListIndex(-1);
            QSignalSpy clicks(w.combo, &VbComboBox::Click);
            QSignalSpy picks(w.combo, qOverload<int>(&QComboBox::activated));
            QTest::mouseClick(w.combo->lineEdit(), Qt::LeftButton);
            QTest::keyClicks(w.combo->lineEdit(), QStringLiteral("3"));
            l.leave(w);
            QTest::qWait(20);
            EXPECT_EQ(w.combo->text(), QStringLiteral("3"));
            EXPECT_EQ(w.combo->listIndex(), -1);
            EXPECT_EQ(clicks.count(), 0);
            EXPECT_EQ(picks.count(), 0);
            EXPECT_EQ(w.combo->count(), 4);
        }
    }
}

// An editable combo whose text no longer is the chosen entry's (erased, typed over, set by
// code) reports ListIndex -1, as the classic drop-down combo does; its entry's text back
// gives the index back.
TEST(ChoicesTest, AnEditableCombosListIndexIsNoneOnceItsTextIsAnother) {
    struct Change {
        const char* name;
        std::function<void(Window&)> change;
    };
    const Change changes[] = {
        {"erased with Backspace",
         [](Window& w) {
             QTest::keyClick(w.combo->lineEdit(), Qt::Key_End);
             QTest::keyClick(w.combo->lineEdit(), Qt::Key_Backspace);
         }},
        {"typed over",
         [](Window& w) {
             QTest::keyClick(w.combo->lineEdit(), Qt::Key_End);
             QTest::keyClicks(w.combo->lineEdit(), QStringLiteral("0"));
         }},
        {"set by code", [](Window& w) { w.combo->setText(QStringLiteral("別の駅")); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        Window w(true);
        w.combo->setItemData(1, 57);
        w.combo->setListIndex(1);
        ASSERT_EQ(w.combo->listIndex(), 1);
        w.combo->setFocus(Qt::TabFocusReason);
        c.change(w);
        EXPECT_EQ(w.combo->listIndex(), -1);
        w.combo->setText(QStringLiteral("2"));
        EXPECT_EQ(w.combo->listIndex(), 1) << "the chosen entry's text again";
    }
}

// The open list left without a pick (Esc after moving in it) closes and changes nothing.
TEST(ChoicesTest, AListLeftByEscPicksNothing) {
    for (bool editable : {false, true}) {
        SCOPED_TRACE(editable ? "editable" : "a list");
        Window w(editable);
        w.combo->setListIndex(1);
        w.combo->setFocus(Qt::TabFocusReason);
        QSignalSpy clicks(w.combo, &VbComboBox::Click);
        const QString text = w.combo->currentText();
        QTest::keyClick(w.combo, Qt::Key_F4);
        QAbstractItemView* list = w.combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list->window()->isVisible(); }, 2000));
        EXPECT_EQ(w.combo->listIndex(), 1);
        EXPECT_EQ(w.combo->currentText(), text);
        EXPECT_EQ(clicks.count(), 0);
    }
}
