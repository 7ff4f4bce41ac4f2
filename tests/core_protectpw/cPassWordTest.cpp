/*
 * Drives cPassWord through its dialogs and checks three password kinds: 0 is kept in a settings
 * file, 1 and 2 in table rows. A typical test stores values through the fixture, calls
 * ReadPassword, and registers a handler with whenOpen or answerQuestion before the call that opens
 * a dialog, because that call returns only after the handler has closed it. What was shown is then
 * judged from the fixture's messages, titles and buttons lists, and what was stored from general()
 * and row(). A second cPassWord object plays the next program run, since it knows no more than
 * what was stored.
 */
#include "ProtectFixture.h"

#include "core/accounts/cPassWord.h"
#include "core/accounts/dPassChg.h"
#include "core/accounts/dPassSet.h"
#include "platform/db/Workspace.h"
#include "platform/vb/VbError.h"
#include "support/ForcedFailure.h"
#include "support/RefusedSettings.h"
#include "platform/os/AppEnv.h"
#include <QPushButton>
#include <QTest>
#include "ui/WaitPointer.h"

namespace {

// The blanks at the end belong to the text: messages are compared for exact equality, so trimming
// them here would break each check of a wrong entry.
const QString kWrong = QStringLiteral("パスワードが間違っています。        ");

class PassWordTest : public ProtectFixture {};

TEST_F(PassWordTest, ReadsTheThreeStoredValues) {
    setGeneral(StoredPassword::hash(QStringLiteral("gen")));
    setRow(1, StoredPassword::hash(QStringLiteral("own")));
    setRow(2, QVariant());  // null reads as not set
    cPassWord pw;
    pw.ReadPassword();
    EXPECT_TRUE(StoredPassword::matches(pw.StoredValue(0), QStringLiteral("gen")));
    EXPECT_TRUE(StoredPassword::matches(pw.StoredValue(1), QStringLiteral("own")));
    EXPECT_EQ(pw.StoredValue(2), QString());
    EXPECT_EQ(pw.FileName(), sysDat());
    EXPECT_EQ(pw.SectionName(), QStringLiteral("System"));
    EXPECT_EQ(pw.KeyName(), QStringLiteral("PassWord"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PassWordTest, RightAndWrongEntryPerKind) {
    setGeneral(StoredPassword::hash(QStringLiteral("gen")));
    setRow(1, StoredPassword::hash(QStringLiteral("own")));
    setRow(2, StoredPassword::hash(QStringLiteral("csv")));
    cPassWord pw;
    pw.ReadPassword();
    // Kind, typed text and expected result. The refused rows are near misses: the password of
    // another kind ("own" for kind 0), another letter case ("OWN"), a trailing blank ("csv ") and
    // an empty entry where a password is set.
    struct Case {
        int kind;
        const char* entry;
        bool ok;
    } cases[] = {{0, "gen", true}, {0, "own", false}, {0, "", false}, {1, "own", true},   {1, "OWN", false},
                 {2, "csv", true}, {2, "csv ", false}, {2, "", false}};
    const char16_t* captions[] = {u"パスワード入力", u"オーナーパスワード入力", u"CSV出力パスワード入力"};
    for (const Case& c : cases) {
        messages.clear();
        // -1 is no valid kind, so the comparison with c.kind fails if the dialog never opens.
        int asked = -1;
        QString caption;
        // The handler runs while ShowInput is still waiting for the dialog. Its captures by
        // reference stay valid because ShowInput returns within the same pass of the loop.
        whenOpen<dPassInp>([&](dPassInp& d) {
            asked = d.PasswordMode();
            caption = d.windowTitle();
            d.findChild<VbTextBox*>(QStringLiteral("txtInputText"))->setText(QString::fromLatin1(c.entry));
            d.cmdOk_Click();
        });
        EXPECT_EQ(pw.ShowInput(c.kind), c.ok) << c.kind << c.entry;
        EXPECT_EQ(asked, c.kind);
        EXPECT_EQ(caption, QString::fromUtf16(captions[c.kind]));
        // One try: a wrong entry gives one box and the dialog is gone.
        EXPECT_EQ(messages, c.ok ? QStringList() : QStringList{kWrong});
        if (!c.ok) {
            EXPECT_EQ(titles.last(), QStringLiteral("パスワードエラー"));
        }
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// A command that asks for a password inside its hourglass: the password is typed with the
// normal pointer and the hourglass stands again once the dialog is gone.
TEST_F(PassWordTest, ThePasswordIsTypedWithTheNormalPointerInsideAnHourglass) {
    setRow(1, StoredPassword::hash(QStringLiteral("own")));
    cPassWord pw;
    pw.ReadPassword();
    // Starts as true so that a dialog that never opens makes the later EXPECT_FALSE fail.
    bool hourglassInDialog = true;
    whenOpen<dPassInp>([&](dPassInp& d) {
        hourglassInDialog = QApplication::overrideCursor() != nullptr;
        d.findChild<VbTextBox*>(QStringLiteral("txtInputText"))->setText(QStringLiteral("own"));
        d.cmdOk_Click();
    });
    {
        WaitPointer wait;
        EXPECT_TRUE(pw.ShowInput(1));
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_FALSE(hourglassInDialog);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PassWordTest, UnsetPasswordsFollowTheirKind) {
    cPassWord pw;
    pw.ReadPassword();
    // row() gives a marker text for a missing row, which differs from a row holding an empty
    // value. The cases below start from the missing row.
    ASSERT_EQ(row(1), QStringLiteral("<no row>"));
    // No CSV output password: no question.
    bool result = false;
    // asks tells whether a question came up during the call. Together with a result that started
    // as false and is now true, this proves that ShowInput passed without opening a dialog.
    EXPECT_FALSE(asks([&] { result = pw.ShowInput(2); }));
    EXPECT_TRUE(result);
    // No owner password: still asked, an empty entry passes, anything else fails.
    answerQuestion(QString());
    EXPECT_TRUE(pw.ShowInput(1));
    answerQuestion(QStringLiteral("x"));
    EXPECT_FALSE(pw.ShowInput(1));
    // An unset general password is asked too (it is switched on) and matched by an empty entry.
    answerQuestion(QString());
    EXPECT_TRUE(pw.ShowInput(0));
    // Cancel never passes.
    whenOpen<dPassInp>([](dPassInp& d) { d.cmdCancel_Click(); });
    EXPECT_FALSE(pw.ShowInput(1));
}

TEST_F(PassWordTest, ClearTextValuesPassOnceAndAreStoredHashed) {
    setGeneral(QStringLiteral("old0"));
    setRow(1, QStringLiteral("old1"));
    setRow(2, QStringLiteral("old2"));
    cPassWord pw;
    pw.ReadPassword();
    // A wrong entry leaves the clear value alone.
    answerQuestion(QStringLiteral("OLD1"));
    EXPECT_FALSE(pw.ShowInput(1));
    EXPECT_EQ(row(1), QStringLiteral("old1"));

    // Traced for kind 1: the typed old1 equals the clear text in row 1, so ShowInput passes and
    // rewrites the row as a text starting with $argon2id$. StoredValue must then give the same
    // text, or the object in memory and the storage would disagree.
    for (int kind : {0, 1, 2}) {
        const QString typed = QStringLiteral("old") + QString::number(kind);
        answerQuestion(typed);
        EXPECT_TRUE(pw.ShowInput(kind)) << kind;
        const QString stored = kind == 0 ? general() : row(kind);
        EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << kind;
        EXPECT_EQ(pw.StoredValue(kind), stored);
        // The hashed value is what a new run reads, and it still takes the same password.
        cPassWord next;
        next.ReadPassword();
        answerQuestion(typed);
        EXPECT_TRUE(next.ShowInput(kind)) << kind;
        answerQuestion(QStringLiteral("x"));
        EXPECT_FALSE(next.ShowInput(kind)) << kind;
    }
}

TEST_F(PassWordTest, GeneralPasswordSwitchedOffForTheRunOnly) {
    setGeneral(StoredPassword::hash(QStringLiteral("gen")));
    cPassWord pw;
    pw.ReadPassword();
    pw.setMode(0);
    whenOpen<dPassChg>([](dPassChg& d) {
        EXPECT_FALSE(d.findChild<QWidget*>(QStringLiteral("cmdOn"))->isEnabled());
        // The answer is queued first because cmdOff_Click asks for the current password before it
        // switches the question off.
        answerQuestion(QStringLiteral("gen"));
        d.cmdOff_Click();
        EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("cmdOn"))->isEnabled());
        d.cmdOk_Click();
    });
    pw.ShowSetup();
    EXPECT_EQ(messages, QStringList{QStringLiteral("変更したパスワード情報を登録します。        ")});
    EXPECT_EQ(titles.last(), QStringLiteral("パスワードの変更"));
    EXPECT_EQ(buttons.last(), MsgBox::vbOKCancel | MsgBox::vbQuestion);
    EXPECT_FALSE(pw.Enabled(0));
    bool result = false;
    EXPECT_FALSE(asks([&] { result = pw.ShowInput(0); }));
    EXPECT_TRUE(result);
    // The other kinds keep asking.
    EXPECT_TRUE(asks([&] { pw.ShowInput(1); }));
    // Nothing of the switch is stored: the next run asks again.
    cPassWord next;
    next.ReadPassword();
    EXPECT_TRUE(next.Enabled(0));
    EXPECT_TRUE(asks([&] { next.ShowInput(0); }));
    EXPECT_TRUE(StoredPassword::matches(general(), QStringLiteral("gen")));
}

TEST_F(PassWordTest, SettingTheCsvPasswordCreatesItsRowAndThenAsks) {
    cPassWord pw;
    pw.ReadPassword();
    ASSERT_EQ(row(2), QStringLiteral("<no row>"));
    pw.setMode(2);
    whenOpen<dPassChg>([](dPassChg& d) {
        EXPECT_TRUE(d.findChild<QWidget*>(QStringLiteral("frProperty"))->isHidden());
        // The inner handler has to be registered before cmdChange_Click, since that call opens
        // dPassSet and does not return until it is closed.
        whenOpen<dPassSet>([](dPassSet& s) {
            EXPECT_EQ(s.Mode(), 2);
            // Just the new code is typed: without a stored password there is no old one to give.
            s.findChild<VbTextBox*>(QStringLiteral("txtNewCode"))->setText(QStringLiteral("csv!9"));
            s.cmdOk_Click();
        });
        d.cmdChange_Click();
        d.cmdOk_Click();
    });
    pw.ShowSetup();
    ASSERT_TRUE(row(2).startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(StoredPassword::matches(row(2), QStringLiteral("csv!9")));
    answerQuestion(QStringLiteral("csv!9"));
    EXPECT_TRUE(pw.ShowInput(2));

    // The same empty entry removes it again: the CSV output runs without a question.
    whenOpen<dPassChg>([](dPassChg& d) {
        whenOpen<dPassSet>([](dPassSet& s) {
            // The right old code with the new code left empty is the way to clear a password.
            s.findChild<VbTextBox*>(QStringLiteral("txtOldCode"))->setText(QStringLiteral("csv!9"));
            s.cmdOk_Click();
        });
        d.cmdChange_Click();
        d.cmdOk_Click();
    });
    pw.ShowSetup();
    // An empty value, not the missing-row marker: the row stays and loses its password.
    EXPECT_EQ(row(2), QString());
    EXPECT_FALSE(asks([&] { pw.ShowInput(2); }));
}

TEST_F(PassWordTest, SettingTheGeneralPasswordWritesSysDatHashed) {
    cPassWord pw;
    pw.ReadPassword();
    pw.setMode(0);
    whenOpen<dPassChg>([](dPassChg& d) {
        whenOpen<dPassSet>([](dPassSet& s) {
            s.findChild<VbTextBox*>(QStringLiteral("txtNewCode"))->setText(QStringLiteral("Gen1"));
            s.cmdOk_Click();
        });
        d.cmdChange_Click();
        d.cmdOk_Click();
    });
    pw.ShowSetup();
    EXPECT_TRUE(general().startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(general().contains(QStringLiteral("Gen1")));
    cPassWord next;
    next.ReadPassword();
    answerQuestion(QStringLiteral("Gen1"));
    EXPECT_TRUE(next.ShowInput(0));
}

TEST_F(PassWordTest, ANewGeneralPasswordTheFileRefusesIsToldAndTheOldOneStays) {
    setGeneral(StoredPassword::hash(QStringLiteral("gen")));
    cPassWord pw;
    pw.ReadPassword();
    pw.setMode(0);
    bool stayed = false;
    QStringList inside;
    whenOpen<dPassChg>([&](dPassChg& d) {
        whenOpen<dPassSet>([](dPassSet& s) {
            s.findChild<VbTextBox*>(QStringLiteral("txtOldCode"))->setText(QStringLiteral("gen"));
            s.findChild<VbTextBox*>(QStringLiteral("txtNewCode"))->setText(QStringLiteral("Gen2"));
            s.cmdOk_Click();
        });
        // The buttons are clicked through Qt instead of calling the slots directly, so the refused
        // write travels the same way as after a user's click.
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdChange")), Qt::LeftButton);
        {
            // The refusal covers just the click on cmdOk. The block ends before Cancel and before
            // the later reads, which need the file in its normal state.
            RefusedSettingsFile refused(AppEnv::nativePath(sysDat()));
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
        }
        // Taken before Cancel closes the dialog: a failed write must leave it open, and the boxes
        // counted below are those shown up to here.
        stayed = d.isVisible();
        inside = messages;
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    pw.ShowSetup();
    EXPECT_TRUE(stayed);
    ASSERT_EQ(inside.size(), 2) << inside.join(u'|').toStdString();
    EXPECT_EQ(inside[0], QStringLiteral("変更したパスワード情報を登録します。        "));
    EXPECT_TRUE(inside[1].contains(QStringLiteral("75"))) << inside[1].toStdString();
    EXPECT_TRUE(StoredPassword::matches(general(), QStringLiteral("gen")));
    // The run goes on with the word the file holds.
    answerQuestion(QStringLiteral("gen"));
    EXPECT_TRUE(pw.ShowInput(0));
}

TEST_F(PassWordTest, CancelledOrUnchangedSetupStoresNothing) {
    setRow(1, StoredPassword::hash(QStringLiteral("own")));
    cPassWord pw;
    pw.ReadPassword();
    // Comparing the exact stored text proves that the row was not rewritten, which a match against
    // the password would not show.
    const QString before = row(1);
    pw.setMode(1);
    // A changed password, but Cancel in the confirmation box.
    answers = {MsgBox::vbCancel};
    // The queued vbCancel answers the confirmation box that cmdOk_Click raises, although the old
    // code was entered correctly.
    whenOpen<dPassChg>([](dPassChg& d) {
        whenOpen<dPassSet>([](dPassSet& s) {
            s.findChild<VbTextBox*>(QStringLiteral("txtOldCode"))->setText(QStringLiteral("own"));
            s.findChild<VbTextBox*>(QStringLiteral("txtNewCode"))->setText(QStringLiteral("new"));
            s.cmdOk_Click();
        });
        d.cmdChange_Click();
        d.cmdOk_Click();
    });
    pw.ShowSetup();
    EXPECT_EQ(row(1), before);
    EXPECT_EQ(pw.StoredValue(1), before);
    // OK without any change: no box, nothing stored.
    messages.clear();
    whenOpen<dPassChg>([](dPassChg& d) { d.cmdOk_Click(); });
    pw.ShowSetup();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(row(1), before);
}

TEST_F(PassWordTest, MissingSystemFolderLeavesTheGeneralPasswordUnsetAndUnstored) {
    cPassWord pw;
    pw.setSectionName(QStringLiteral("System"));
    pw.setKeyName(QStringLiteral("PassWord"));
    const QString missing = AppFolder() + QStringLiteral("nofolder\\SysDat.ini");
    pw.setFileName(missing);
    // setFileName does not keep a path whose folder is missing: the name stays empty, and the
    // setup below then neither creates the file nor shows an error.
    EXPECT_EQ(pw.FileName(), QString());
    pw.setMode(0);
    whenOpen<dPassChg>([](dPassChg& d) {
        whenOpen<dPassSet>([](dPassSet& s) {
            s.findChild<VbTextBox*>(QStringLiteral("txtNewCode"))->setText(QStringLiteral("abc"));
            s.cmdOk_Click();
        });
        d.cmdChange_Click();
        d.cmdOk_Click();
    });
    pw.ShowSetup();
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(missing)));
    EXPECT_EQ(messages.size(), 1);  // only the confirmation
}

TEST_F(PassWordTest, ReadFailureShowsTheBoxAndKeepsWhatWasRead) {
    setGeneral(StoredPassword::hash(QStringLiteral("gen")));
    // Without the table the read of the row kinds fails, while the general password comes from the
    // settings file and has been read by then. That order is what the last check relies on.
    db.execute(QStringLiteral("DROP TABLE データパスマスタ"));
    cPassWord pw;
    pw.ReadPassword();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ErrNumber:")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\nErrDescription:")));
    EXPECT_EQ(titles[0], QStringLiteral("パスワード取得エラー"));
    EXPECT_EQ(buttons[0], int(MsgBox::vbCritical));
    EXPECT_TRUE(StoredPassword::matches(pw.StoredValue(0), QStringLiteral("gen")));
}

TEST_F(PassWordTest, AFailedRewriteKeepsTheStoredRowAndShowsTheBox) {
    setRow(1, QStringLiteral("old1"));
    // Makes the UPDATE of row 1 fail, so the read and the comparison still work and the error
    // arises at the rewrite.
    failWritesWhen(db, QStringLiteral("データパスマスタ"), "UPDATE", QStringLiteral("1"));
    cPassWord pw;
    pw.ReadPassword();
    answerQuestion(QStringLiteral("old1"));
    pw.ShowInput(1);  // matches: the hashed form is written, and that write fails
    EXPECT_EQ(row(1), QStringLiteral("old1"));
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.last(), QStringLiteral("パスワード取得エラー"));
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("ErrNumber:")));
    // No transaction level may stay open after the failed write, or later work on this database
    // would run inside it.
    EXPECT_EQ(db.workspace()->depth(), 0);
}

TEST_F(PassWordTest, KindsOutsideTheRangeAreCallerErrors) {
    cPassWord pw;
    for (int kind : {-1, 3}) {
        EXPECT_THROW(pw.ShowInput(kind), VbError);
        EXPECT_THROW(pw.setMode(kind), VbError);
    }
    // -1 and 3 are the neighbours of the valid range 0 to 2. The refused setMode calls must leave
    // the mode at its starting value.
    EXPECT_EQ(pw.Mode(), 0);
}

} // namespace
