// The register window's states: the state table by control name and colour in its four
// cases, the unsaved-input question of the mode buttons, the key read of a stored
// property with a broken kind, and the picture-window callbacks.

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "CommandsFixture.h"
#include "platform/controls/VbControl.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Colour numbers have blue in the highest byte and red in the lowest, the reverse of the notation
// in style sheets.
constexpr unsigned int kYellow = 0x9CFAFC; // #FCFA9C
constexpr unsigned int kGrey = 0xE0E0E0;

// Brings the register into its states as the menu and the mode buttons do, and condenses what the
// user sees into one comparable line.
class StatesTest : public CommandsTest {
protected:
    // The menu's window with property no read through the key fields.
    fEstMastEx* readInMenuWindow(int no) {
        // The edit mode has to come first: in the new state the number field is disabled and there
        // is nothing to read by. BukkenKeyRead answers 0 when the property was read.
        fEstMastEx* w = fEstMastEx::openFromMenu(0);
        w->pbOperator_Click(1);
        box(w, u"txtBukkenNo"_qs)->setText(QString::number(no));
        EXPECT_EQ(w->BukkenKeyRead(box(w, u"txtBukkenNo"_qs)), 0);
        return w;
    }
    // The buttons by index: 0 new, 1 edit, 2 copy, 3 delete, 4 save, 5 matching, 7 preview.
    QWidget* op(fEstMastEx* w, int i) { return w->ctl<QWidget>(u"pbOperator"_qs, i); }
    // Mode button colours, enabled flags of save/delete/matching/preview, the kind change
    // and documents buttons and the number field, the save caption and the focus.
    QString snapshot(fEstMastEx* w) {
        // Parts are separated by bars. GYG|++++|++-|   登録|txtBukken reads: edit is the yellow
        // mode, save, delete, matching and preview are enabled, the number field is not, the save
        // caption is 登録, and the focus is in the name field. A question mark stands for a colour
        // that is neither of the two.
        QString s;
        for (int i = 0; i < 3; ++i) {
            const unsigned int c = VbControl::backColor(op(w, i));
            s += c == kYellow ? u'Y' : c == kGrey ? u'G' : u'?';
        }
        s += u'|';
        for (int i : {4, 3, 5, 7})
            s += op(w, i)->isEnabled() ? u'+' : u'-';
        s += u'|';
        for (const char16_t* n : {u"pbKindChg", u"pbDocuments", u"txtBukkenNo"})
            s += w->ctl<QWidget>(QString::fromUtf16(n))->isEnabled() ? u'+' : u'-';
        s += u'|' + w->ctl<QPushButton>(u"pbOperator"_qs, 4)->text() + u'|';
        // The window's own focus widget is used, not the application's, so the window does not
        // have to be active.
        s += w->focusWidget() != nullptr ? w->focusWidget()->objectName() : QString();
        return s;
    }
};

// Edit appears twice because the table depends on more than the mode: with no property shown the
// four commands are off and the number field is open, while after a read it is the other way
// round.
TEST_F(StatesTest, TheStateTableInItsFourCases) {
    struct Case {
        const char* name;
        std::function<fEstMastEx*()> open;
        const char16_t* expected;
        // What ReadResult must hold: 0 after a property was read, also when the copy state follows
        // it, and -1 when none was.
        int readResult;
    };
    const QList<Case> cases = {
        {"new", [] { return fEstMastEx::openFromMenu(0); }, u"YGG|+---|---|   登録|txtBukken", -1},
        {"edit, shown", [this] { return readInMenuWindow(501); }, u"GYG|++++|++-|   登録|txtBukken", 0},
        {"edit, none shown",
         [] {
             fEstMastEx* w = fEstMastEx::openFromMenu(0);
             w->pbOperator_Click(1);
             return w;
         },
         u"GYG|----|--+|   登録|txtBukkenNo", -1},
        {"copy",
         [this] {
             fEstMastEx* w = readInMenuWindow(501);
             w->pbOperator_Click(2);
             return w;
         },
         u"GGY|++++|-++|ｺﾋﾟｰ作成|txtBukkenNo", 0},
    };
    for (const Case& c : cases) {
        fEstMastEx* w = c.open();
        EXPECT_EQ(snapshot(w), QString::fromUtf16(c.expected)) << c.name;
        EXPECT_EQ(w->ReadResult, c.readResult) << c.name;
        // The state whose look was last applied must be the current one; otherwise the buttons
        // would show one mode while the commands follow another.
        EXPECT_EQ(w->AppliedState, w->RegisterState) << c.name;
        // captions keep their leading blanks
        EXPECT_EQ(w->ctl<QPushButton>(u"pbOperator"_qs, 0)->text(), u" 新規"_qs);
        // A new property has its class fixed: entry 0, disabled, and shown in blue on green so
        // that it can still be read.
        if (w->RegisterState == 1) {
            auto* cls = combo(w, u"cobClass"_qs);
            EXPECT_EQ(cls->listIndex(), 0);
            EXPECT_FALSE(cls->isEnabled());
            EXPECT_EQ(VbControl::backColor(cls), 0x00FF00u);
            EXPECT_EQ(cls->palette().color(QPalette::Text), QColor(0, 0, 255));
            EXPECT_TRUE(op(w, 0)->styleSheet().contains(u"#FCFA9C"_qs));
        }
        // Either kind of lock will do, disabled or read-only; only a field that takes input fails.
        if (w->RegisterState == 3)
            EXPECT_FALSE(box(w, u"txtBukken"_qs)->isEnabled() && !box(w, u"txtBukken"_qs)->isReadOnly()) << "locked";
        w->close();
        QCoreApplication::processEvents();
    }
}

// No must leave text, state and buttons as they were; Yes to the same click empties the form. The
// second half does the same for the way from edit to copy and out of copy again.
TEST_F(StatesTest, NewInTheNewStateAsksAboutUnsavedInputAndTheCopyStateNeverAsks) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    box(w, u"txtBukken"_qs)->setText(u"入力中の名前"_qs);
    answers = {MsgBox::vbNo};
    w->pbOperator_Click(0);
    ASSERT_EQ(titles, QStringList{u"変更内容未登録"_qs});
    EXPECT_TRUE(boxes.first().startsWith(u"物件情報が変更されています。\r\n"_qs));
    EXPECT_EQ(box(w, u"txtBukken"_qs)->text(), u"入力中の名前"_qs);
    EXPECT_EQ(w->RegisterState, 1);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(op(w, 0)->isEnabled());
    answers = {MsgBox::vbYes};
    w->pbOperator_Click(0);
    EXPECT_TRUE(box(w, u"txtBukken"_qs)->text().isEmpty());
    w->close();
    QCoreApplication::processEvents();

    // 編集 again in the edit state asks nothing, leaving it for the copy state does,
    // and leaving the copy state never does
    w = readInMenuWindow(501);
    // The name is changed once and stays changed for the three clicks below, so whether the
    // question comes depends only on the state being left.
    box(w, u"txtBukken"_qs)->setText(u"別名"_qs);
    clearBoxes();
    w->pbOperator_Click(1);
    EXPECT_TRUE(titles.isEmpty());
    answers = {MsgBox::vbYes};
    w->pbOperator_Click(2);
    EXPECT_EQ(titles, QStringList{u"変更内容未登録"_qs});
    EXPECT_EQ(w->RegisterState, 3);
    w->pbOperator_Click(0);
    // Still the one title from the step into the copy state: leaving it for the new state added
    // none.
    EXPECT_EQ(titles.size(), 1);
    EXPECT_EQ(w->RegisterState, 1);
}

// After いいえ to the unsaved-input question and after the photo register's return, the
// window is active again with the control the user was in focused, not the window itself.
TEST_F(StatesTest, TheWindowGivesTheFocusBackToTheControlItHadActive) {
    struct Case {
        const char* name;
        std::function<QWidget*(fEstMastEx*)> act;  // the control that must have the focus after
    };
    // The two cases differ in where the focus belongs: the click on 新規 moves it to that button, so
    // the button gets it back after the question, while the return from the photo register goes to
    // the text field that was clicked before.
    const Case cases[] = {
        {"新規 with unsaved input, answered いいえ", [this](fEstMastEx* w) -> QWidget* {
             QTest::keyClicks(box(w, u"txtBukken"_qs), u"abc"_qs);
             answers = {MsgBox::vbNo};
             QWidget* button = op(w, 0);
             QTest::mouseClick(button, Qt::LeftButton);
             EXPECT_EQ(titles, QStringList{u"変更内容未登録"_qs});
             return button;
         }},
        {"the photo register closed", [](fEstMastEx* w) -> QWidget* {
             // Stands in for the photo register being open, during which the register is disabled
             // and cannot hold the keyboard focus.
             w->setEnabled(false);
             w->PictMast_Return();
             return w->ctl<QWidget>(u"txtBukken"_qs);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearBoxes();
        fEstMastEx* w = fEstMastEx::openFromMenu(0);
        w->show();
        w->activateWindow();
        // The application has a focus widget only while one of its windows is active, so the click
        // and the checks below need this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::mouseClick(box(w, u"txtBukken"_qs), Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box(w, u"txtBukken"_qs));
        QWidget* expected = c.act(w);
        // Activation and focus come back through events, so the condition is polled for up to two
        // seconds instead of being read once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == expected; }, 2000))
            << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName().toStdString() : "none");
        EXPECT_TRUE(w->isActiveWindow());
        answers.clear();
        w->close();
        QCoreApplication::processEvents();
    }
}

// The copy state lets the user type a number. Going back to edit must drop the typed 777, or the
// window would show the data of 501 under another number.
TEST_F(StatesTest, AnUntakenNumberGoesBackToTheShownOneOnEdit) {
    fEstMastEx* w = readInMenuWindow(501);
    w->pbOperator_Click(2);
    box(w, u"txtBukkenNo"_qs)->setText(u"777"_qs);
    w->pbOperator_Click(1);
    EXPECT_EQ(box(w, u"txtBukkenNo"_qs)->text(), u"501"_qs);
    EXPECT_FALSE(box(w, u"txtBukkenNo"_qs)->isEnabled());
}

// Kinds 0 to 2 exist; the row is stored with 3. The read must refuse with -1 before it fills a
// field, so kind, result and name stay as in an empty window.
TEST_F(StatesTest, AStoredKindOutsideTheThreeChangesNothing) {
    addFullProperty(503);
    exec(u"UPDATE T_取扱物件 SET 種別=3 WHERE 物件番号=503");
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    w->pbOperator_Click(1);
    box(w, u"txtBukkenNo"_qs)->setText(u"503"_qs);
    clearBoxes();
    EXPECT_EQ(w->BukkenKeyRead(box(w, u"txtBukkenNo"_qs)), -1);
    EXPECT_EQ(boxes, QStringList{u"「種別」データが異常です！！"_qs});
    EXPECT_EQ(titles, QStringList{u"物件データチェック"_qs});
    EXPECT_EQ(w->Syubetu(), 0);
    EXPECT_EQ(w->ReadResult, -1);
    EXPECT_TRUE(box(w, u"txtBukken"_qs)->text().isEmpty());
}

TEST_F(StatesTest, ThePhotoRegistersReturnRelistsSelectsAndEnables) {
    // Forty rows, 600 to 639, so that the list can scroll and 620 lies well inside it. With 501
    // and the 700 added later the count becomes 42.
    for (int no = 600; no < 640; ++no)
        exec(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類) VALUES (?, 0, 0)", {no});
    fEstMastEx* w = readInMenuWindow(620);
    FlexGrid* grid = w->listGrid();
    // Taken before the return, which reads the list anew; the user must find the same part of it
    // on screen.
    const int top = grid->TopRow();
    exec(u"INSERT INTO T_取扱物件 (物件番号, 種別, 物件分類) VALUES (700, 0, 0)");
    w->setEnabled(false);
    w->PictMast_Return();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->ctl<QLabel>(u"pnCount"_qs)->text(), u"42件"_qs);
    EXPECT_EQ(grid->TopRow(), top);
    ASSERT_GT(grid->Row(), 0);
    EXPECT_EQ(grid->TextMatrix(grid->Row(), grid->ColIndex(u"物件番号"_qs)), u"620"_qs);

    // the photo page's ribbons follow the current flags
    w->PhotoFlags.assign(10, {});
    for (int c : {0, 1, 3, 4})
        w->PhotoFlags[size_t(c)].publish = true;
    w->PhotoFlags[1].member = true;
    // The tag is set to 0 first, so slots 4 to 8 show the photo flags 0 to 4.
    VbControl::setTag(w->ctl<QWidget>(u"pbPicSlide"_qs, 0), u"0"_qs);
    w->ShowKoukaiFlags(2);
    for (int c = 0; c < 5; ++c) {
        // Photo c sits in slot 4 + c: the unpublished photo 2 is button 6, expected in light green
        // and released, its neighbours pink and pressed.
        auto* hp = w->ctl<QToolButton>(u"spHP"_qs, 4 + c);
        EXPECT_EQ(VbControl::backColor(hp), c == 2 ? 0x80FF80u : 0xC0C0FFu) << c;
        EXPECT_EQ(hp->isChecked(), c != 2) << c;
    }
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"spKaiin"_qs, 5)), 0xFFFF00u);
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"spKaiin"_qs, 4)), 0x80FF80u);
}

} // namespace
