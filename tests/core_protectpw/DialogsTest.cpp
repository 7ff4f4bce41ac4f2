/*
 * Drives the password question, the change dialog and the setup dialog, mostly by calling their
 * handlers directly without showing them. The usual order is to set the mode, call Form_Load with
 * the stored value, fill the boxes and click OK, then read the result and the recorded message
 * boxes. Where a dialog opens modally, the action is queued first, because the opening call does
 * not return until the dialog closes. Stored values are Argon2id hashes, empty for no password, or
 * old clear text that is hashed on first use.
 */
#include "ProtectFixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/accounts/dPassChg.h"
#include "core/accounts/dPassSet.h"
#include "platform/controls/VbControl.h"
#include "platform/vb/VbError.h"

namespace {

// Uses EXPECT because ASSERT does not compile in a function that returns a value. A missing box is
// reported by name, but the null pointer is still returned.
VbTextBox* box(QWidget& w, const char* name) {
    auto* b = w.findChild<VbTextBox*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// The blanks before the line break belong to the text and are compared too.
const QString kEmptyRefused = QStringLiteral("パスワードを空で登録する事はできません！        \n再入力してください。");
const QString kOldWrong = QStringLiteral("古いパスワードが間違っています。        \n再入力してください。");

class PassDialogsTest : public ProtectFixture {};

TEST_F(PassDialogsTest, PasswordBoxesTakeOnlyPrintableAsciiUpToTwenty) {
    dPassInp inp;
    dPassSet set;
    for (VbTextBox* b : {box(inp, "txtInputText"), box(set, "txtOldCode"), box(set, "txtNewCode")}) {
        EXPECT_EQ(b->echoMode(), QLineEdit::Password);
        EXPECT_EQ(b->imeMode(), 2);
        EXPECT_EQ(VbControl::backColor(b), VbControl::bgr(255, 255, 0));
        // The blank, the tab, the kanji and the half-width kana are dropped one by one while the
        // characters around them stay, so the box filters the input and does not reject it whole.
        b->typeText(QStringLiteral("a b\tc日ｱd~!"));
        EXPECT_EQ(b->text(), QStringLiteral("abcd~!"));
        b->clear();
        // One character more than fits: the 21st is lost and the first 20 remain.
        b->typeText(QString(21, u'x'));
        EXPECT_EQ(b->text(), QString(20, u'x'));
    }
}

TEST_F(PassDialogsTest, QuestionStartsEmptyAndClearsTheEntry) {
    dPassInp inp;
    inp.setPasswordMode(1);
    EXPECT_EQ(inp.findChild<QLabel*>(QStringLiteral("lbMessage"))->text(), QStringLiteral("オーナーパスワードを入力してください"));
    // Text left from an earlier use must not show up in a new question; Form_Load clears it, and a
    // successful OK clears the box again.
    box(inp, "txtInputText")->setText(QStringLiteral("left over"));
    inp.Form_Load(StoredPassword::hash(QStringLiteral("p")));
    EXPECT_TRUE(box(inp, "txtInputText")->text().isEmpty());
    box(inp, "txtInputText")->setText(QStringLiteral("p"));
    inp.cmdOk_Click();
    EXPECT_TRUE(inp.result());
    EXPECT_TRUE(box(inp, "txtInputText")->text().isEmpty());
    EXPECT_THROW(inp.setPasswordMode(3), VbError);
}

// The order of the checks shows in the second row: with a wrong old password and an empty new one,
// the owner sees the message about the empty entry, not the one about the old password.
TEST_F(PassDialogsTest, ChangeDialogRules) {
    dPassSet set;
    const QString current = StoredPassword::hash(QStringLiteral("old"));
    struct Case {
        int kind;
        const char* oldEntry;
        const char* newEntry;
        QString message;  // "" = confirmed
    } cases[] = {
        {1, "old", "", kEmptyRefused},      // owner: never empty (checked before the old password)
        {1, "bad", "", kEmptyRefused},
        {1, "bad", "new", kOldWrong},
        {0, "", "new", kOldWrong},
        {0, "old", "new", QString()},
        {1, "old", "n3w!", QString()},
        {0, "old", "", QString()},          // general and CSV: empty = no password
        {2, "old", "", QString()},
    };
    for (const Case& c : cases) {
        // One dialog serves all rows, so the recorded messages are cleared and Form_Load starts
        // the entry anew each time.
        messages.clear();
        set.setMode(c.kind);
        set.Form_Load(current);
        box(set, "txtOldCode")->setText(QString::fromLatin1(c.oldEntry));
        box(set, "txtNewCode")->setText(QString::fromLatin1(c.newEntry));
        set.cmdOk_Click();
        const QString label = QString::number(c.kind) + QString::fromLatin1(c.oldEntry) + u'/' + QString::fromLatin1(c.newEntry);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << label.toStdString();
            EXPECT_TRUE(set.confirmed()) << label.toStdString();
            if (*c.newEntry) {
                EXPECT_TRUE(set.value().startsWith(QStringLiteral("$argon2id$")));
                // A hash has a random salt, so two hashes of the same password differ. The test
                // checks the prefix and the match instead of comparing strings.
                EXPECT_TRUE(StoredPassword::matches(set.value(), QString::fromLatin1(c.newEntry)));
            } else {
                // An empty new password is stored as an empty string, not as the hash of one.
                EXPECT_EQ(set.value(), QString());
            }
            continue;
        }
        EXPECT_EQ(messages, QStringList{c.message}) << label.toStdString();
        EXPECT_EQ(titles.last(), QStringLiteral("パスワードエラー"));
        EXPECT_FALSE(set.confirmed());
        // After a refusal the dialog still holds the value it was given, so a caller that reads it
        // changes nothing.
        EXPECT_EQ(set.value(), current);
        // An empty new password leaves the old entry in place for another try; a wrong old
        // password clears both boxes.
        if (c.message == kEmptyRefused) {
            EXPECT_EQ(box(set, "txtOldCode")->text(), QString::fromLatin1(c.oldEntry));  // entries kept
        } else {
            EXPECT_TRUE(box(set, "txtOldCode")->text().isEmpty());
            EXPECT_TRUE(box(set, "txtNewCode")->text().isEmpty());
        }
    }
}

// With nothing stored, the untouched old box counts as correct, so a first owner password can be
// set.
TEST_F(PassDialogsTest, UnsetCurrentIsMatchedByAnEmptyOldEntry) {
    dPassSet set;
    set.setMode(1);
    set.Form_Load(QString());
    box(set, "txtNewCode")->setText(QStringLiteral("own"));
    set.cmdOk_Click();
    EXPECT_TRUE(set.confirmed());
    EXPECT_TRUE(set.value().startsWith(QStringLiteral("$argon2id$")));
}

TEST_F(PassDialogsTest, ClearTextCurrentIsHandedBackHashed) {
    dPassSet set;
    set.setMode(0);
    QString upgraded;
    // The callback receives the old password as a hash, while value() holds the new one. The two
    // must not be mixed up.
    set.Form_Load(QStringLiteral("legacy"), [&](const QString& s) { upgraded = s; });
    box(set, "txtOldCode")->setText(QStringLiteral("legacy"));
    box(set, "txtNewCode")->setText(QStringLiteral("fresh"));
    set.cmdOk_Click();
    ASSERT_TRUE(set.confirmed());
    EXPECT_TRUE(upgraded.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(StoredPassword::matches(upgraded, QStringLiteral("legacy")));
}

TEST_F(PassDialogsTest, SetupDialogStateAndLayout) {
    dPassChg chg;
    auto* panel = chg.findChild<QTabWidget*>(QStringLiteral("ActiveTabsPass"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->count(), 1);
    EXPECT_EQ(panel->tabText(0), QStringLiteral("パスワードの変更"));
    auto* on = chg.findChild<QPushButton*>(QStringLiteral("cmdOn"));
    auto* off = chg.findChild<QPushButton*>(QStringLiteral("cmdOff"));
    auto* state = chg.findChild<QLabel*>(QStringLiteral("lbProperty1"));

    chg.setPasswordMode(false);
    chg.Form_Load(QString(), true);
    // Kept for the last check: without the property frame the panel must be lower than this.
    const int shownHeight = panel->height();
    // isHidden is used because the dialog is never shown here; isVisible would be false in both
    // modes.
    EXPECT_FALSE(chg.findChild<QGroupBox*>(QStringLiteral("frProperty"))->isHidden());
    EXPECT_FALSE(on->isEnabled());
    EXPECT_TRUE(off->isEnabled());
    EXPECT_EQ(state->text(), QStringLiteral("パスワードは現在有効です、解除する場合はボタンを"));

    chg.Form_Load(QString(), false);
    EXPECT_TRUE(on->isEnabled());
    EXPECT_FALSE(off->isEnabled());
    EXPECT_EQ(state->text(), QStringLiteral("パスワードは現在無効です、有効にする場合はボタンを"));

    chg.setPasswordMode(true);
    chg.Form_Load(QString(), true);
    EXPECT_TRUE(chg.findChild<QGroupBox*>(QStringLiteral("frProperty"))->isHidden());
    EXPECT_LT(panel->height(), shownHeight);
}

TEST_F(PassDialogsTest, SwitchingNeedsThePasswordTheDialogHolds) {
    dPassChg chg;
    chg.setPasswordMode(false);
    chg.Form_Load(StoredPassword::hash(QStringLiteral("gen")), true);
    // A wrong entry: the error box, the flag stays.
    answerQuestion(QStringLiteral("nope"));
    // The click opens the question modally and blocks, so the answer had to be queued before it.
    chg.cmdOff_Click();
    EXPECT_TRUE(chg.workingEnabled());
    EXPECT_EQ(messages, QStringList{QStringLiteral("パスワードが間違っています。        ")});
    // Starts at -1 so that the 0 checked below can only come from a question that really opened.
    int asked = -1;
    answerQuestion(QStringLiteral("gen"), &asked);
    chg.cmdOff_Click();
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(chg.workingEnabled());
    // OK: asks first, Cancel there gives false.
    answers = {MsgBox::vbCancel};
    // The fixture's message handler takes the queued Cancel as the answer to the confirmation box.
    chg.cmdOk_Click();
    EXPECT_FALSE(chg.result());
}

TEST_F(PassDialogsTest, SetupDialogUpgradesAClearTextValueItWasGiven) {
    dPassChg chg;
    chg.setPasswordMode(false);
    QString upgraded;
    chg.Form_Load(QStringLiteral("plain"), true, [&](const QString& s) { upgraded = s; });
    answerQuestion(QStringLiteral("plain"));
    chg.cmdOff_Click();
    ASSERT_TRUE(StoredPassword::matches(upgraded, QStringLiteral("plain")));
    // The dialog goes on working with the new hash, the same string the callback received.
    EXPECT_EQ(chg.workingValue(), upgraded);
    // Only the switch counts as a change; the upgrade alone does not.
    answers = {MsgBox::vbOK};
    chg.cmdOk_Click();
    EXPECT_TRUE(chg.result());
    // The single message is the confirmation on OK; the correct password caused none.
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(PassDialogsTest, EnterAndEscKeys) {
    // The question: Enter is OK, Esc is Cancel.
    dPassInp& inp = dPassInp::instance();
    inp.setPasswordMode(0);
    whenOpen<dPassInp>([](dPassInp& d) {
        QTest::keyClicks(d.findChild<VbTextBox*>(QStringLiteral("txtInputText")), QStringLiteral("pw"));
        QTest::keyClick(d.findChild<VbTextBox*>(QStringLiteral("txtInputText")), Qt::Key_Return);
    });
    EXPECT_TRUE(inp.ShowDlg(StoredPassword::hash(QStringLiteral("pw"))));
    whenOpen<dPassInp>([](dPassInp& d) {
        QTest::keyClick(d.findChild<VbTextBox*>(QStringLiteral("txtInputText")), Qt::Key_Escape);
    });
    // Nothing is stored, yet Esc still gives false: an empty password does not turn Cancel into a
    // pass.
    EXPECT_FALSE(inp.ShowDlg(QString()));
    EXPECT_TRUE(messages.isEmpty());

    // The change dialog: Enter in the old box moves on, Enter in the new box is OK.
    dPassSet& set = dPassSet::instance();
    set.setMode(2);
    const QString current = StoredPassword::hash(QStringLiteral("old"));
    whenOpen<dPassSet>([](dPassSet& d) {
        auto* oldBox = d.findChild<VbTextBox*>(QStringLiteral("txtOldCode"));
        auto* newBox = d.findChild<VbTextBox*>(QStringLiteral("txtNewCode"));
        QTest::keyClicks(oldBox, QStringLiteral("old"));
        QTest::keyClick(oldBox, Qt::Key_Return);
        // Asks the dialog for its focus widget, which works even if the window system has not made
        // the window active.
        EXPECT_EQ(d.focusWidget(), newBox);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(newBox, QStringLiteral("new"));
        QTest::keyClick(newBox, Qt::Key_Return);
    });
    // Returns the new hash after OK. After Esc, checked below, it returns exactly the string
    // passed in.
    const QString changed = set.ShowDlg(current);
    EXPECT_TRUE(StoredPassword::matches(changed, QStringLiteral("new")));
    whenOpen<dPassSet>([](dPassSet& d) {
        QTest::keyClick(d.findChild<VbTextBox*>(QStringLiteral("txtNewCode")), Qt::Key_Escape);
    });
    EXPECT_EQ(set.ShowDlg(current), current);
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
