// The rough-public tab and the list-page options of the appearance editor.

#include <QClipboard>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTest>

#include "HpColorFixture.h"
#include "support/SpinArrow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include "fixedkey/IFixedKeyOwner.h"
#include "support/ControlKey.h"

namespace HpWinTest {

// Fixture for the public-rough tab and the list-page options. Stored settings go in first,
// openFromMenu then loads them into the window, and the checks look at the controls or at a record
// filled from them. A setting written after the window is open shows only once something loads it
// again, as LoadSeigenSetting does in one test.
class HpColorRough : public HpColor {
protected:
    // The inquiry address and the office address differ on purpose: a box filled from the wrong
    // one of the two then fails a comparison instead of passing by chance.
    void SetUp() override {
        HpColor::SetUp();
        hpSetting(QStringLiteral("HomePage"), QStringLiteral("AttestMode"), QStringLiteral("1"));
        hpSetting(QStringLiteral("HomePage"), QStringLiteral("ToiawaseMA"), QStringLiteral("info@example.jp"));
        writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Printer"), QStringLiteral("Email"), QStringLiteral("office@example.jp"));
    }
    QString text(const QString& name) { return field<QLineEdit>(name)->text(); }
    bool enabled(const QString& name) { return field(name)->isEnabled(); }
    // Runs the controls-to-record half of a save without its questions or files. It starts from a
    // copy of the stored record, so fields that ControlsToSetting leaves alone keep their loaded
    // value, and the record itself is not changed by the call.
    HpPageSetting readBack(int kind, int area) {
        HpPageSetting r = record(kind, area);
        editor->ControlsToSetting(r, kind, area, false);
        return r;
    }
};

// No display setting is stored, so the window opens with the display off. Ticking the box then
// picks choice 0, where the free text and its key button stay locked; they belong to choice 2.
TEST_F(HpColorRough, DisplayOffLeavesOnlyItsBoxAndOnFollowsTheChoices) {
    ASSERT_NE(openFromMenu(), nullptr);
    const QStringList others{QStringLiteral("opSeigenHyoji(0)"), QStringLiteral("opSeigenHyoji(2)"), QStringLiteral("opLinkOrMail(0)"),
                             QStringLiteral("txtHyojiMoji(0)"),  QStringLiteral("txtLinkOrMail(1)"), QStringLiteral("txtSeigenMongon"),
                             QStringLiteral("pbConstKeyR"),      QStringLiteral("chkMailToRough"),   QStringLiteral("pbSansyo(9)"),
                             QStringLiteral("CombTarget(12)"),   QStringLiteral("pbLinkClear(10)")};
    for (const QString& name : others)
        EXPECT_FALSE(enabled(name)) << name.toStdString();
    // This box has to stay usable while the rest is locked, or the display could not be switched
    // on again. It also matters to the test: click() does nothing on a disabled button.
    EXPECT_TRUE(enabled(QStringLiteral("chkSeigenSet")));

    button(QStringLiteral("chkSeigenSet"))->click();
    EXPECT_TRUE(button(QStringLiteral("opSeigenHyoji(0)"))->isChecked());
    EXPECT_FALSE(enabled(QStringLiteral("txtSeigenMongon")));
    EXPECT_FALSE(enabled(QStringLiteral("pbConstKeyR")));
    EXPECT_FALSE(enabled(QStringLiteral("opLinkOrMail(2)")));  // no inquiry form in use
    EXPECT_TRUE(enabled(QStringLiteral("txtHyojiMoji(0)")));
    // Only the row of the chosen link-or-mail option can be edited. Option 0 is in force here, so
    // text box 0 is open and text box 1 is locked.
    EXPECT_FALSE(enabled(QStringLiteral("txtHyojiMoji(1)")));
    button(QStringLiteral("opSeigenHyoji(2)"))->click();
    EXPECT_TRUE(enabled(QStringLiteral("txtSeigenMongon")));
}

// The settings go to the member section, which is area 1 of kind 0, so the test has to switch the
// window to OpMode(1) before it looks at the rows and reads back with readBack(0, 1).
TEST_F(HpColorRough, RowsNotChosenHoldTheirDefaultsAndTheSaveFillsEmptyBoxes) {
    hpSetting(QStringLiteral("Kyojyu-kaiin"), QStringLiteral("SeigenHyojiLinkOrMail"), QStringLiteral("1"));
    hpSetting(QStringLiteral("Kyojyu-kaiin"), QStringLiteral("SeigenHyojiMoji"), QStringLiteral("空室確認"));
    hpSetting(QStringLiteral("Kyojyu-kaiin"), QStringLiteral("SeigenHyojiAdress"), QStringLiteral("ask.html"));
    hpSetting(QStringLiteral("Kyojyu-kaiin"), QStringLiteral("SeigenHyojiTarget"), QStringLiteral("2"));
    hpSetting(QStringLiteral("Kyojyu-kaiin"), QStringLiteral("SeigenSet"), QStringLiteral("1"));
    ASSERT_NE(openFromMenu(), nullptr);
    switchBy(QStringLiteral("OpMode(1)"));
    EXPECT_EQ(text(QStringLiteral("txtHyojiMoji(1)")), QStringLiteral("空室確認"));
    EXPECT_EQ(field<QComboBox>(QStringLiteral("CombTarget(12)"))->currentIndex(), 2);
    // The stored choice is 1, so the stored text belongs to row 1. Row 0 shows the standard
    // wording and the inquiry address, ready for a user who changes over to it.
    EXPECT_EQ(text(QStringLiteral("txtHyojiMoji(0)")), QStringLiteral("お問い合わせ"));
    EXPECT_EQ(text(QStringLiteral("txtLinkOrMail(0)")), QStringLiteral("info@example.jp"));

    // Changes over to the mail row and empties both of its boxes. The read-back must then take its
    // values from the defaults of row 0, not from row 1, which still holds the stored link.
    button(QStringLiteral("opLinkOrMail(0)"))->click();
    field<QLineEdit>(QStringLiteral("txtHyojiMoji(0)"))->clear();
    field<QLineEdit>(QStringLiteral("txtLinkOrMail(0)"))->clear();
    field<QTextEdit>(QStringLiteral("txtSeigenMongon"))->setPlainText(QStringLiteral("  ご相談ください  "));
    HpPageSetting r = readBack(0, 1);
    EXPECT_EQ(r.SeigenHyojiLinkOrMail, 0);
    EXPECT_EQ(r.SeigenHyojiMoji, QStringLiteral("お問い合わせ"));
    // An emptied box saves the inquiry address it showed, not the office's own.
    EXPECT_EQ(r.SeigenHyojiAdress, QStringLiteral("info@example.jp"));
    // The target was loaded as 2 for the link row and keeps that value although the mail row is
    // now chosen.
    EXPECT_EQ(r.SeigenHyojiTarget, 2);
    EXPECT_EQ(r.SeigenHyojiMongon, QStringLiteral("ご相談ください"));
    // Only the blanks at both ends go: a closing line break and a full-width blank stay.
    field<QTextEdit>(QStringLiteral("txtSeigenMongon"))->setPlainText(QStringLiteral(" 　ご相談ください\n "));
    // The text begins with a plain blank and a full-width one and ends with a line break and a
    // plain blank; just the two plain blanks are lost. QString::trimmed() would also take the
    // full-width blank and the line break, so it cannot do this job.
    EXPECT_EQ(readBack(0, 1).SeigenHyojiMongon, QStringLiteral("　ご相談ください\n"));

    // A record on the inquiry form shows member defaults in both rows.
    hpSetting(QStringLiteral("Kyojyu-kaiin"), QStringLiteral("SeigenHyojiLinkOrMail"), QStringLiteral("2"));
    // Choice 2 is set in the stored settings and in the record in memory, so both agree when
    // LoadSeigenSetting fills the controls again.
    HpKyojyu[1].SeigenHyojiLinkOrMail = 2;
    editor->LoadSeigenSetting();
    EXPECT_EQ(text(QStringLiteral("txtLinkOrMail(1)")), QStringLiteral("../../cf_cgi2/toiawase.htm"));
    r = readBack(0, 1);
    EXPECT_EQ(r.SeigenHyojiLinkOrMail, 2);
    // With choice 2 neither row is the source of the text. The defaults on show in the rows must
    // not slip into the record, so the text reads back empty.
    EXPECT_TRUE(r.SeigenHyojiMoji.isEmpty());
    EXPECT_EQ(r.SeigenHyojiTarget, 2);
}

// The save of the window: an emptied mail box stores the inquiry address in the file.
TEST_F(HpColorRough, SavingAnEmptiedMailBoxStoresTheInquiryAddress) {
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("SeigenSet"), QStringLiteral("1"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("SeigenHyojiAdress"), QStringLiteral("old@example.jp"));
    ASSERT_NE(openFromMenu(), nullptr);
    ASSERT_TRUE(button(QStringLiteral("opLinkOrMail(0)"))->isChecked());
    // This box holds the stored address at first, which differs from the inquiry address. If the
    // emptied box fell back to what had been stored, the two checks at the end would see the old
    // address.
    auto* box = field<QLineEdit>(QStringLiteral("txtLinkOrMail(0)"));
    EXPECT_EQ(box->text(), QStringLiteral("old@example.jp"));
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    ASSERT_TRUE(box->text().isEmpty());
    answers = {MsgBox::vbOK, MsgBox::vbOK, MsgBox::vbOK};
    button(QStringLiteral("pbOK"))->click();
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("SeigenHyojiAdress")),
              QStringLiteral("info@example.jp"));
    // The record in memory must get the filled-in address too, not just the file; otherwise the
    // window and the file would disagree after the save.
    EXPECT_EQ(record(0, 0).SeigenHyojiAdress, QStringLiteral("info@example.jp"));
}

// A fixed key goes in whole or not at all, unlike a paste, which is cut to the room left. The
// limit is 511 characters, and SeigenHyojiSet 2 makes the text box usable from the start.
TEST_F(HpColorRough, FixedKeysGoIntoTheTextOnlyWhileItIsUsableAndFits) {
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("SeigenSet"), QStringLiteral("1"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("SeigenHyojiSet"), QStringLiteral("2"));
    ASSERT_NE(openFromMenu(), nullptr);
    auto* box = field<QTextEdit>(QStringLiteral("txtSeigenMongon"));
    IFixedKeyOwner* owner = editor;
    // Tells the editor which text takes the next fixed key; with 2 it is the text box under test.
    // The calls below go through the owner interface, which is the same editor object.
    editor->KeyInsertTarget = 2;
    owner->FixedKeySelect(QStringLiteral("[[ %会社名% ]]"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("[[ %会社名% ]]"));
    // With 500 characters in the box there is room for 11. The 12-character key would make 512 and
    // is dropped, leaving 500; the 11-character key makes 511 and goes in.
    box->setPlainText(QString(500, u'あ'));
    box->moveCursor(QTextCursor::End);
    owner->FixedKeySelect(QStringLiteral("[[ %会社名称% ]]"));  // 12 characters: past the limit
    EXPECT_EQ(box->toPlainText().size(), 500);
    owner->FixedKeySelect(QStringLiteral("[[ %TEL% ]]"));  // 11 characters: exactly 511
    EXPECT_EQ(box->toPlainText().size(), 511);
    box->setPlainText(QString(600, u'い'));
    // Text set by the program is held to the same limit: of 600 characters the box keeps 511.
    EXPECT_EQ(box->toPlainText().size(), 511);
    // Choice 0 locks the text box. The box is empty, so there would be plenty of room, and it is
    // the locked state alone that keeps the key out.
    button(QStringLiteral("opSeigenHyoji(0)"))->click();
    box->clear();
    owner->FixedKeySelect(QStringLiteral("[[ %会社名% ]]"));
    EXPECT_TRUE(box->toPlainText().isEmpty());
}

// The text box refuses what is typed or pasted past 511 characters: the text that was
// there stays whole, only the part of a paste that fits goes in, and one undo takes it out.
TEST_F(HpColorRough, TheTextBoxRefusesInputPastItsLimitAndKeepsItsText) {
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("SeigenSet"), QStringLiteral("1"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("SeigenHyojiSet"), QStringLiteral("2"));
    ASSERT_NE(openFromMenu(), nullptr);
    auto* box = field<QTextEdit>(QStringLiteral("txtSeigenMongon"));
    ASSERT_TRUE(box->isEnabled());
    struct Case {
        const char* name;
        int before;        // characters in the box, the caret after the tenth
        bool paste;        // else "x" typed
        QString kept;      // what the box holds afterwards
    };
    // Two different characters mark the caret's place: ten before it, the rest after it. A limit
    // kept by cutting the tail would lose some of the later characters and show up in the
    // comparison.
    const QString full = QString(10, u'あ') + QString(501, u'い');
    const QString nearly = QString(10, u'あ') + QString(495, u'い');
    const Case cases[] = {
        {"a key into a full box", 511, false, full},
        {"a key into a box with room", 505, false, QString(10, u'あ') + u'x' + QString(495, u'い')},
        {"a paste into a nearly full box", 505, true, QString(10, u'あ') + QStringLiteral("123456") + QString(495, u'い')},
    };
    // Ten digits against a box of 505 characters: six fit, so 123456 goes in at the caret and 7890
    // is left out.
    QApplication::clipboard()->setText(QStringLiteral("1234567890"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = c.before == 511 ? full : nearly;
        // setPlainText also clears the undo history, so the Ctrl+Z below can only take back what
        // this case did.
        box->setPlainText(before);
        box->setFocus();
        // textCursor() returns a copy. Moving it has no effect on the box until setTextCursor
        // hands it back.
        QTextCursor caret = box->textCursor();
        caret.setPosition(10);
        box->setTextCursor(caret);
        if (c.paste)
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(box, Qt::Key_X, Qt::NoModifier);
        EXPECT_EQ(box->toPlainText(), c.kept);
        // The full box took nothing, so there is nothing to undo in that case. In the others a
        // single undo must bring back the exact text from before.
        if (c.kept != before) {
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(box->toPlainText(), before);
        }
    }
}

TEST_F(HpColorRough, ListPageOptionsKeepTheirRules) {
    // 13 is 8 + 4 + 1, with the 2 left out. Three of the four boxes are ticked on load and the
    // picture box is clear, and reading the controls back must give 13 again.
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("PicMake"), QStringLiteral("13"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("PageCutFlg"), QStringLiteral("1"));
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_TRUE(button(QStringLiteral("ChkMakeLayOut"))->isChecked());
    EXPECT_FALSE(button(QStringLiteral("ChkMakePicture"))->isChecked());
    EXPECT_TRUE(button(QStringLiteral("chkMakeMap"))->isChecked());
    EXPECT_TRUE(button(QStringLiteral("chkLocalMap"))->isChecked());
    EXPECT_EQ(readBack(0, 0).PicMake, 13);

    // Letters typed are dropped; a pasted text without a number is refused.
    auto* pageCut = field<QLineEdit>(QStringLiteral("TxPageCutCnt"));
    pageCut->setFocus();
    // The whole number is selected, so a letter that got through would replace 20 rather than just
    // stand beside it.
    pageCut->selectAll();
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(pageCut, &letter);
    EXPECT_EQ(pageCut->text(), QStringLiteral("20"));
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    pageCut->selectAll();
    // Pasted through the method, since the number box ignores the paste key. A text without a
    // number is treated as 0: the error is shown once and the box falls back to 1.
    pageCut->paste();
    EXPECT_EQ(titles(), QStringList{QStringLiteral("設定エラー")});
    EXPECT_EQ(prompts().value(0), QStringLiteral("０は設定できません。"));
    EXPECT_EQ(pageCut->text(), QStringLiteral("1"));

    // A day count 0 becomes 1 silently.
    boxes.clear();
    // The day boxes treat 0 differently from the page size: it turns into 1 with no message. That
    // is why the list of shown boxes was emptied first.
    auto* days = field<QLineEdit>(QStringLiteral("txtNewDate(1)"));
    days->selectAll();
    QKeyEvent zero(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    QApplication::sendEvent(days, &zero);
    EXPECT_EQ(days->text(), QStringLiteral("1"));
    EXPECT_TRUE(boxes.isEmpty());

    // Without the map list the local-area option keeps its value but is locked.
    button(QStringLiteral("chkLocalLinkArea"))->setChecked(true);
    // The map box was ticked by the stored 13, so this click turns it off. The area option was
    // ticked while it could still be changed, and its locked box still counts in the read-back.
    button(QStringLiteral("chkMakeMap"))->click();
    EXPECT_FALSE(field(QStringLiteral("chkLocalLinkArea"))->isEnabled());
    EXPECT_TRUE(button(QStringLiteral("chkLocalLinkArea"))->isChecked());
    EXPECT_EQ(readBack(0, 0).LocalLinkArea, 1);

    // The mode buttons show their state.
    EXPECT_EQ(fHpColor::backColor(field(QStringLiteral("ssMode(0)"))), 0xFFFF00);
    // Colour numbers carry red in the lowest byte, so 0xFFFF00 is cyan and 0xC0FFFF a pale yellow;
    // read as RGB they would look like other colours.
    EXPECT_EQ(fHpColor::backColor(field(QStringLiteral("ssMode(1)"))), 0xC0FFFF);
}

// The number boxes take the digits, Backspace, Tab and Enter as typed keys: Ctrl+A selects
// all, so typing replaces the number; cut, paste and undo do nothing.
TEST_F(HpColorRough, TheNumberBoxesDropTheEditKeysButSelectAll) {
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("PageCutFlg"), QStringLiteral("1"));
    ASSERT_NE(openFromMenu(), nullptr);
    for (const char* name : {"TxPageCutCnt", "TxBorderWidth(0)", "TxBorderWidth(2)", "txtNewDate(0)"}) {
        SCOPED_TRACE(name);
        auto* box = field<QLineEdit>(QString::fromLatin1(name));
        // A disabled widget ignores keys, so a locked box would seem to drop the edit keys without
        // testing anything.
        ASSERT_TRUE(box->isEnabled());
        EXPECT_EQ(editKeysInADigitBox(box), (QStringList{QStringLiteral("85"), QStringLiteral("85")}));
    }
}

// The zeros must be stored before the window opens, because it is the load that puts them into the
// boxes. The title is looked for among those shown, so the test does not fix how many messages
// appear.
TEST_F(HpColorRough, StoredZeroCountsAreRefusedWhenTheLoadPutsThemIn) {
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("PageCut"), QStringLiteral("0"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("NewMark1Dates"), QStringLiteral("0"));
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_TRUE(titles().contains(QStringLiteral("設定エラー")));
    EXPECT_EQ(field<QLineEdit>(QStringLiteral("TxPageCutCnt"))->text(), QStringLiteral("1"));
    EXPECT_EQ(field<QLineEdit>(QStringLiteral("txtNewDate(0)"))->text(), QStringLiteral("1"));
}

// The up-downs step from the stored count in their box, not from their own count.
TEST_F(HpColorRough, PageSizeAndDayUpDownsStepFromTheirBoxes) {
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("PageCutFlg"), QStringLiteral("1"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("PageCut"), QStringLiteral("20"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("NewMark1Dates"), QStringLiteral("7"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("NewMark2Dates"), QStringLiteral("14"));
    ASSERT_NE(openFromMenu(), nullptr);
    const struct {
        const char* upDown;
        const char* box;
        int steps;
        const char* expected;
    } cases[] = {{"PageCutUpDw", "TxPageCutCnt", 1, "21"}, {"UpDwDate(0)", "txtNewDate(0)", 1, "8"},
                 {"UpDwDate(1)", "txtNewDate(1)", -1, "13"}};
    // stepBy works on the up-down directly, with no mouse or focus involved. From 20, 7 and 14 the
    // boxes must go to 21, 8 and 13; a step from a count of the up-down's own could land
    // elsewhere.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upDown);
        field<QSpinBox>(QString::fromLatin1(c.upDown))->stepBy(c.steps);
        EXPECT_EQ(text(QString::fromLatin1(c.box)), QString::fromLatin1(c.expected));
    }
    // Read back once after the three steps: the stepped numbers reach the record, and no step has
    // disturbed another box.
    const HpPageSetting r = readBack(0, 0);
    EXPECT_EQ(r.PageCut, 21);
    EXPECT_EQ(r.NewMark1.Dates, 8);
    EXPECT_EQ(r.NewMark2.Dates, 13);
}

// Each up-down stands beside its box: a click on an arrow gives the box the focus and steps
// from it; the up-down takes no typing of its own.
TEST_F(HpColorRough, AClickOnAnUpDownGivesItsBoxTheFocusAndTypingGoesNowhere) {
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("PageCutFlg"), QStringLiteral("1"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("PageCut"), QStringLiteral("20"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("NewMark1Dates"), QStringLiteral("7"));
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("NewMark2Dates"), QStringLiteral("14"));
    ASSERT_NE(openFromMenu(), nullptr);
    editor->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks below need the editor active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    const struct {
        const char* upDown;
        const char* box;
        const char* before;
        bool up;
        const char* expected;
    } cases[] = {{"PageCutUpDw", "TxPageCutCnt", "20", true, "21"},
                 {"UpDwDate(0)", "txtNewDate(0)", "7", true, "8"},
                 {"UpDwDate(1)", "txtNewDate(1)", "14", false, "13"},
                 {"UpDw(0)", "TxBorderWidth(0)", "3", true, "4"},
                 {"UpDw(1)", "TxBorderWidth(1)", "3", false, "2"},
                 {"UpDw(2)", "TxBorderWidth(2)", "3", true, "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.upDown);
        auto* upDown = field<QSpinBox>(QString::fromLatin1(c.upDown));
        auto* box = field<QLineEdit>(QString::fromLatin1(c.box));
        // the page the up-down is on is shown
        for (QWidget* w = upDown; w != nullptr; w = w->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(w);
        // A tab page sits in an inner stack of its QTabWidget, which is why the climb looks at the
        // grandparent. It goes on to the top, so nested tabs are opened too. A click at a hidden
        // up-down would prove nothing.
        ASSERT_TRUE(upDown->isVisible());
        // The start value is put in after the load, past the up-down. The step can reach the
        // expected number only by reading the box at the moment of the click.
        box->setText(QString::fromLatin1(c.before));
        QTest::mouseClick(upDown, Qt::LeftButton, Qt::NoModifier, TestSpin::arrow(upDown, c.up));
        EXPECT_EQ(QApplication::focusWidget(), box) << "the box takes the focus";
        EXPECT_EQ(box->text(), QString::fromLatin1(c.expected));
        upDown->setFocus(Qt::TabFocusReason);
        // The keys go to whichever widget holds the focus after setFocus, as real typing would,
        // and not straight to the up-down.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.expected)) << "typing into the up-down changes nothing";
        // Text and value must still agree, so no half-typed number is left in the up-down for a
        // later step to pick up.
        EXPECT_EQ(upDown->text(), QString::number(upDown->value())) << "nor its own text";
    }
}

} // namespace HpWinTest
