// The account rows behind the account window: numbering over every data set, the
// default mark of a data set, the used account of the user, saving and reading the
// editor, deleting with the release of the account's mails, and two processes
// creating accounts at the same moment.
#include "mail_settings/AccountWindowFixture.h"
#include "support/ControlKey.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include "core/os/mLockKey.h"
#include "support/ForcedFailure.h"
#include "support/RefusedSettings.h"
#include "platform/os/AppEnv.h"
#include <QTest>
#include "support/ProcessRace.h"

namespace {

// Works the account window through its own buttons and then reads the account table, the mail
// tables and the ini file directly, so a test compares what was stored and not just what the
// window displays. The list named answers feeds the message boxes in order and boxes records them.
// Both live for a whole test, so a step that counts boxes clears the record first. The number
// given to setSelectNumber chooses the data set the window works on. The last two tests belong
// together: the parent starts two worker processes, passes each an output path in the variable
// below, and reads back the account numbers they wrote.
const QString kWorkerVariable = QStringLiteral("MAIL_ACCOUNT_WORKER");
// Shared by both sides of the race: a worker creates 15 accounts, and the parent expects 2 * 15 =
// 30 numbers and 30 rows.
constexpr int kAccountsPerWorker = 15;

class AccountRecordsTest : public AccountWindowFixture {
protected:
    // Saves a new account through the editor.
    void saveNew(const QString& name) {
        // The name goes into 名前. fillNew types "user" as アカウント名, which is why both rows saved as
        // c5 and c6 are expected to read "user" below.
        fillNew(name);
        click("pbOK");
    }
    // The set is a suffix of the table name: an empty string writes to メールフォルダ of the base set,
    // "1" to メールフォルダ1. It is joined into the SQL text, as a table name cannot be a bound value.
    void mailRow(const QString& set, const QString& goid, int account) {
        mail.execute(QStringLiteral("INSERT INTO [メールフォルダ") + set +
                         QStringLiteral("] (GOID, 保存フォルダ, アカウントID) VALUES (?, '受信フォルダ\\', ?)"),
                     {goid, account});
    }
    // Gives rows such as "g1=2", meaning mail g1 belongs to account 2. The order by GOID makes the
    // result comparable as a whole list, and a released mail reads "=0".
    QStringList mailAccounts(const QString& set) {
        QStringList out;
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT GOID, アカウントID FROM [メールフォルダ") + set +
                                                   QStringLiteral("] ORDER BY GOID"),
                                               ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << rs.field(0).text() + u'=' + rs.field(1).text();
        rs.close();
        return out;
    }
};

} // namespace

TEST_F(AccountRecordsTest, NumbersRunOverEveryDataSetAndTheFirstAccountOfASetIsItsDefault) {
    EXPECT_EQ(window->NextAcountNo(), QStringLiteral("1")) << "an empty table";

    addRow(1, 0, QStringLiteral("a1"), true);
    addRow(2, 0, QStringLiteral("a2"));
    addRow(3, 0, QStringLiteral("a3"));
    addRow(4, 1, QStringLiteral("b4"), true);
    // Three accounts in set 0 and one in set 1 give 4 as the highest number, so the next is 5.
    // Counting within a set would give 4 or 2 and collide with a stored row.
    EXPECT_EQ(window->NextAcountNo(), QStringLiteral("5"));
    StoreTables::setSelectNumber(QStringLiteral("1"));
    EXPECT_EQ(window->NextAcountNo(), QStringLiteral("5")) << "numbers do not depend on the data set";

    // Set 2 has no account: its first one becomes its default, the second does not.
    StoreTables::setSelectNumber(QStringLiteral("2"));
    saveNew(QStringLiteral("c5"));
    saveNew(QStringLiteral("c6"));
    EXPECT_EQ(accountRows(QStringLiteral("番号, 分割番号, アカウント名, 規定"), QStringLiteral("分割番号=2")),
              (QStringList{QStringLiteral("5|2|user|True"), QStringLiteral("6|2|user|False")}));
    // boxes has not been cleared since the start of the test, so both saves are counted here.
    EXPECT_EQ(titles().count(QStringLiteral("アカウント作成成功")), 2);

    // Deleting the highest account gives its number again; the default is not handed on.
    window->MakeAcountList();
    // Row 0 of the grid holds the headings. Set 2 lists accounts 5 and 6, so row 2 is account 6,
    // the highest number of the table.
    selectRow(2);
    // One answer for the confirmation. An empty list would also answer OK, so writing it out marks
    // where a question is expected.
    answers = {MsgBox::vbOK};
    click("pbDelete");
    // With 6 gone the highest number left is 5, giving 6 again. After 5 goes too, the highest is 4
    // in set 1, giving 5, although set 2 itself is empty by then.
    EXPECT_EQ(window->NextAcountNo(), QStringLiteral("6"));
    selectRow(1);
    answers = {MsgBox::vbOK};
    click("pbDelete");
    EXPECT_EQ(window->NextAcountNo(), QStringLiteral("5"));
    // Set 2 has no rows at this point, so the rule for a first account applies once more and the
    // new number 5 is stored with 規定 True.
    saveNew(QStringLiteral("c5"));
    EXPECT_EQ(accountRows(QStringLiteral("番号, 規定"), QStringLiteral("分割番号=2")),
              QStringList{QStringLiteral("5|True")}) << "the next new account of the set is its default";
}

TEST_F(AccountRecordsTest, TheUsedAccountIsTickedAndSetPerUserAndDataSet) {
    addRow(1, 0, QStringLiteral("a1"), true);
    addRow(2, 0, QStringLiteral("a2"));
    addRow(3, 1, QStringLiteral("b3"), true);
    window->MakeAcountList();
    // a1 carries 規定 True in the table and is still listed as False: the third column follows the
    // ini key of the user, not the mark of the data set.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1|a1|False"), QStringLiteral("2|a2|False")})) << "no key: no tick";

    selectRow(2);
    click("pbRegulation");
    EXPECT_EQ(useAcountNo(), QStringLiteral("2"));
    // Checked without rebuilding the list, so the click itself has to move the tick to the new row
    // and take it off the old one.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1|a1|False"), QStringLiteral("2|a2|True")}));
    selectRow(1);
    click("pbRegulation");
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1|a1|True"), QStringLiteral("2|a2|False")}));
    // Rebuilding the list drops what the grid held, so a tick that appears afterwards must come
    // from the stored key.
    window->MakeAcountList();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1|a1|True"), QStringLiteral("2|a2|False")})) << "read back";
    EXPECT_EQ(accountRows(QStringLiteral("番号, 規定"), QStringLiteral("分割番号=0")),
              (QStringList{QStringLiteral("1|True"), QStringLiteral("2|False")})) << "規定 is not the used account";

    StoreTables::setSelectNumber(QStringLiteral("1"));
    window->MakeAcountList();
    EXPECT_EQ(listed(), QStringList{QStringLiteral("3|b3|False")});
    selectRow(1);
    click("pbRegulation");
    // The key name ends in the data set: UseAcountNo1 now holds 3, while UseAcountNo of the base
    // set still holds 1.
    EXPECT_EQ(useAcountNo(QStringLiteral("1")), QStringLiteral("3"));
    EXPECT_EQ(useAcountNo(), QStringLiteral("1")) << "the base set keeps its own";

    // A key naming a deleted account ticks nothing.
    answers = {MsgBox::vbOK};
    // Row 1 is still selected from the click before, so this deletes account 3. The ini key is
    // left at 3 and matches no listed row.
    click("pbDelete");
    window->MakeAcountList();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(useAcountNo(QStringLiteral("1")), QStringLiteral("3"));
}

TEST_F(AccountRecordsTest, ADefaultTheFileRefusesIsToldAndNotTicked) {
    addRow(1, 0, QStringLiteral("a1"), true);
    addRow(2, 0, QStringLiteral("a2"));
    window->MakeAcountList();
    selectRow(1);
    // Account 1 is made the used one first, so that the refused change has a former key and a
    // former tick that must both survive.
    click("pbRegulation");
    selectRow(2);
    // Cleared after the preparation, so that the single box expected below can come only from the
    // refused click.
    boxes.clear();
    {
        // The refusal is bound to this block: the click has to happen inside it, and the key is
        // read back after the block has ended.
        RefusedSettingsFile refused(AppEnv::nativePath(sysMail()));
        QTest::mouseClick(find<QPushButton>("pbRegulation"), Qt::LeftButton);
    }
    EXPECT_EQ(titles(), QStringList{QStringLiteral("既定に設定")});
    // Stops the test here when the number of boxes is wrong, because the next line indexes the
    // first one and an empty list would crash.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(u"75")) << boxes[0].prompt.toStdString();
    EXPECT_EQ(useAcountNo(), QStringLiteral("1"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1|a1|True"), QStringLiteral("2|a2|False")}));
}

// The port boxes take digits only as typed keys; Ctrl+A still selects all, so a typed
// number replaces the one shown (110 does not become 110111).
TEST_F(AccountRecordsTest, CtrlAThenTypingReplacesANumberOfTheDigitBoxes) {
    fillNew();
    window->show();
    for (const char* name : {"txtPOPPortNo", "txtSMTPPortNo"}) {
        SCOPED_TRACE(name);
        // value(0) yields an empty string if the helper returns no entry, so the comparison then
        // fails without reading past the end.
        EXPECT_EQ(editKeysInADigitBox(box(name)).value(0), QStringLiteral("85"));
    }
}

TEST_F(AccountRecordsTest, TheEditorIsStoredAsTheTableSaysAndReadBack) {
    // The blanks at both ends and the line break must go, leaving 山田太郎. In the password below the
    // break goes too, but the blank inside stays: "pa ss\r\nword" becomes "pa ssword".
    fillNew(QStringLiteral(" 山田\r\n太郎 "));
    box("txtPOP3")->setText(QStringLiteral("mail.test\r\n"));
    box("txtPassword")->setText(QStringLiteral("pa ss\r\nword"));
    // Ticking the box with no option chosen takes option 0, so option 1 is chosen after it. The
    // kind is stored as the option index plus one: option 1 is expected as SMTP認証 2, option 0
    // further down as 1.
    check("chkSMTPAttestation")->setValue(1);
    option(1)->setChecked(true);
    box("txtAttestationAcount")->setText(QStringLiteral("smtpuser"));
    box("txtAttestationPassWord")->setText(QStringLiteral("smtpsecret"));
    box("txtPOPPortNo")->setText(QStringLiteral("995"));
    box("txtSMTPPortNo")->setText(QStringLiteral("587"));
    // The slider counts seconds: 120 is stored unchanged as タイムアウト and shown as 2分 when the
    // account is loaded again.
    find<QSlider>("sldTimeOut")->setValue(120);
    check("chkDeleteServer")->setValue(1);
    box("txtSaveDate")->setText(QStringLiteral("14"));
    click("pbOK");
    EXPECT_EQ(page(), QStringLiteral("AcountList"));
    EXPECT_EQ(accountRows(QStringLiteral("番号, 名前, pop3, pop3ポート番号, SMTPポート番号, SMTP認証, SMTP認証アカウント, "
                                         "タイムアウト, サーバーにコピー, 保管日数, 規定")),
              QStringList{QStringLiteral("1|山田太郎|mail.test|995|587|2|smtpuser|120|True|14|True")});
    // Passwords are stored scrambled, never in clear.
    const QStringList stored = accountRows(QStringLiteral("パスワード, SMTP認証パスワード"));
    // Both columns are compared as one row, with the same "|" between them that accountRows puts
    // between cells.
    EXPECT_EQ(stored, QStringList{mLockKey::EncodeText(QStringLiteral("pa ssword")) + u'|' +
                                  mLockKey::EncodeText(QStringLiteral("smtpsecret"))});
    // The equality above would also hold if the encoding returned its input unchanged, so the
    // clear text is looked for separately.
    EXPECT_FALSE(stored.value(0).contains(QStringLiteral("smtpsecret")));
    EXPECT_EQ(useAcountNo(), QStringLiteral("1")) << "the account numbered 1 becomes the used one";

    // Read back into the editor, passwords masked.
    window->MakeAcountList();
    selectRow(1);
    click("pbEdit");
    EXPECT_EQ(page(), QStringLiteral("AcountInfo"));
    // Shows that the scrambled column is decoded on loading. The box holds the real password and
    // hides it through its echo mode, so saving again does not store a mask.
    EXPECT_EQ(box("txtPassword")->text(), QStringLiteral("pa ssword"));
    EXPECT_EQ(box("txtPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(box("txtAttestationPassWord")->text(), QStringLiteral("smtpsecret"));
    EXPECT_EQ(box("txtAttestationPassWord")->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(option(1)->isChecked());
    EXPECT_TRUE(box("txtAttestationAcount")->isEnabled());
    EXPECT_EQ(find<QLabel>("lblTimeOut")->text(), QStringLiteral("2分"));
    EXPECT_EQ(box("txtSaveDate")->text(), QStringLiteral("14"));
    // Loading sets the same controls that a user changes. If that counted as a change, leaving an
    // untouched account would ask for confirmation.
    EXPECT_TRUE(window->CheckNoChange()) << "loading marks nothing";
    // Starts at row 1 to pass over the headings and looks at each cell, so a password column added
    // to the grid would be noticed.
    for (int r = 1; r < list()->Rows(); ++r)
        for (int c = 0; c < list()->Cols(); ++c)
            EXPECT_FALSE(list()->TextMatrix(r, c).contains(QStringLiteral("smtpsecret")));

    // Another kind keeps the former SMTP log-in in the row; the editor shows it only for kind 2.
    option(0)->click();
    check("chkDeleteServer")->setValue(1);
    // Deletion by days is ticked but the day box is empty: this is stored as 保管日数 0, and 0 in turn
    // unticks the box on the next load.
    box("txtSaveDate")->setText(QString());
    click("pbOK");
    EXPECT_EQ(accountRows(QStringLiteral("SMTP認証, SMTP認証アカウント, 保管日数")),
              QStringList{QStringLiteral("1|smtpuser|0")});
    window->MakeAcountList();
    selectRow(1);
    click("pbEdit");
    EXPECT_TRUE(box("txtAttestationAcount")->text().isEmpty());
    EXPECT_EQ(check("chkDeleteServer")->value(), 0) << "0 days reloads unticked";
}

TEST_F(AccountRecordsTest, AChangedServerStartsItsTlsMemoryAfresh) {
    fillNew();
    click("pbOK");
    // No server is contacted in this test, so the memory of both servers is set straight in the
    // row, where the save has to keep or reset it.
    mail.execute(QStringLiteral("UPDATE メールアカウントマスタ SET POP3暗号化=1, SMTP暗号化=1"));
    struct Case {
        const char* name;
        const char* box;
        QString value;
        // The expected state of both columns after the save, so a case also shows that the other
        // server's memory was left alone.
        QString after; // POP3暗号化|SMTP暗号化
    };
    // The cases build on one another, as the row is not reset between them: 1|1 stays through the
    // first two, the new POP3 host clears the left value to 0|1, and the new SMTP port clears the
    // right one to 0|0. The 0 of POP3 in the last line is left from the case before, so the order
    // matters.
    const Case cases[] = {
        {"the name alone", "txtUserName", QStringLiteral("別名"), QStringLiteral("1|1")},
        {"the same host in other letters", "txtPOP3", QStringLiteral("MAIL.test"), QStringLiteral("1|1")},
        {"another POP3 host", "txtPOP3", QStringLiteral("pop.example.jp"), QStringLiteral("0|1")},
        {"another SMTP port", "txtSMTPPortNo", QStringLiteral("587"), QStringLiteral("0|0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh load in each round makes the values saved by the round before the stored server
        // that the next edit is compared with.
        window->MakeAcountList();
        selectRow(1);
        click("pbEdit");
        box(c.box)->setText(c.value);
        click("pbOK");
        EXPECT_EQ(accountRows(QStringLiteral("POP3暗号化, SMTP暗号化")), QStringList{c.after});
    }
}

TEST_F(AccountRecordsTest, ARefusedSaveKeepsTheEditorAndAnAccountGoneMeanwhileIsNotWritten) {
    fillNew(QString());
    box("txtPOPPortNo")->setText(QStringLiteral("995"));
    option(2)->setChecked(true);
    // Remembered before the refused save, to show that the refusal neither takes another number
    // nor empties the editor.
    const QString number = box("txtNo")->text();
    click("pbOK");
    EXPECT_EQ(titles(), QStringList{QStringLiteral("名前未登録")});
    EXPECT_EQ(page(), QStringLiteral("AcountInfo"));
    EXPECT_EQ(box("txtNo")->text(), number);
    EXPECT_EQ(box("txtPOPPortNo")->text(), QStringLiteral("995"));
    // The tags are part of the editor's state: if "AddNew" were lost here, the next OK would no
    // longer be the saving of a new account.
    EXPECT_EQ(VbControl::tag(box("txtPOPPortNo")), QStringLiteral("1"));
    EXPECT_EQ(VbControl::tag(find("ssChange")), QStringLiteral("AddNew"));
    EXPECT_TRUE(accountRows(QStringLiteral("番号")).isEmpty());

    // A blank name passes the check and is stored empty.
    boxes.clear();
    // The name check refuses an empty text but lets blanks through. They are trimmed on storing,
    // so the row reads "1||995" with nothing between the bars.
    box("txtUserName")->setText(QStringLiteral("  "));
    click("pbOK");
    EXPECT_EQ(accountRows(QStringLiteral("番号, 名前, pop3ポート番号")), QStringList{number + QStringLiteral("||995")});

    // Cancel on the address warning saves nothing.
    window->MakeAcountList();
    selectRow(1);
    click("pbEdit");
    box("txtMailAddress")->setText(QStringLiteral("no-at-sign"));
    boxes.clear();
    // This one answer is used up by the address warning. Later warnings in this test find the list
    // empty and get OK.
    answers = {MsgBox::vbCancel};
    click("pbOK");
    EXPECT_EQ(titles(), QStringList{QStringLiteral("メールアドレス認識不可")});
    EXPECT_EQ(page(), QStringLiteral("AcountInfo"));

    // Deleted by another user meanwhile: the not-found box, nothing written.
    mail.execute(QStringLiteral("DELETE FROM メールアカウントマスタ"));
    box("txtUserName")->setText(QStringLiteral("名"));
    boxes.clear();
    click("pbOK");
    // The address still has no at sign, so its warning comes first and is answered OK. The save
    // then goes on, finds no row to update and must not insert one in its place.
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("メールアドレス認識不可"), QStringLiteral("アカウント未検出")}));
    EXPECT_TRUE(accountRows(QStringLiteral("番号")).isEmpty());
    EXPECT_EQ(page(), QStringLiteral("AcountInfo"));
}

TEST_F(AccountRecordsTest, DeletingReleasesTheMailsInEveryDataSetInOneStep) {
    addRow(1, 0, QStringLiteral("a1"), true);
    addRow(2, 0, QStringLiteral("a2"));
    addRow(3, 0, QStringLiteral("a3"));
    // Account 2 has a mail in each of the three sets, account 3 one in the base set and one in set
    // 2. Account 1 is the bystander whose mail must not change.
    mailRow(QString(), QStringLiteral("g1"), 1);
    mailRow(QString(), QStringLiteral("g2"), 2);
    mailRow(QStringLiteral("1"), QStringLiteral("g3"), 2);
    mailRow(QStringLiteral("2"), QStringLiteral("g4"), 3);
    mailRow(QStringLiteral("2"), QStringLiteral("g5"), 2);
    mailRow(QString(), QStringLiteral("g6"), 3);
    window->MakeAcountList();

    // Cancel: the row and its mails stay.
    selectRow(2);
    answers = {MsgBox::vbCancel};
    click("pbDelete");
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("アカウント削除確認"));
    EXPECT_EQ(boxes[0].prompt,
              QStringLiteral("指定のアカウント\r\n\r\n『 a2 』\r\n\r\nを削除します。\r\n\r\n削除してもよろしいですか？"));
    EXPECT_EQ(accountRows(QStringLiteral("番号")).size(), 3);
    EXPECT_EQ(mailAccounts(QStringLiteral("1")), QStringList{QStringLiteral("g3=2")});

    // A failure while the mails are released (set 2, after the base set was done)
    // leaves the row and every mail as they were.
    failWritesWhen(mail, QStringLiteral("メールフォルダ2"), "UPDATE", QStringLiteral("NEW.GOID='g4'"));
    boxes.clear();
    selectRow(3);
    answers = {MsgBox::vbOK};
    click("pbDelete");
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("アカウント削除確認"), QStringLiteral("アカウント削除エラー")}));
    EXPECT_EQ(accountRows(QStringLiteral("番号")).size(), 3);
    // g6 is the proof of the rollback: it lies in the base set, which is released before set 2
    // fails, and would read g6=0 if that part had been kept.
    EXPECT_EQ(mailAccounts(QString()),
              (QStringList{QStringLiteral("g1=1"), QStringLiteral("g2=2"), QStringLiteral("g6=3")}));
    EXPECT_EQ(mailAccounts(QStringLiteral("2")), (QStringList{QStringLiteral("g4=3"), QStringLiteral("g5=2")}));
    // The window must be usable again after the error, or the user could not try another account.
    EXPECT_TRUE(window->isEnabled());

    // Deleted: the row goes and its mails belong to no account in every set.
    boxes.clear();
    selectRow(2);
    answers = {MsgBox::vbOK};
    click("pbDelete");
    EXPECT_EQ(titles(), QStringList{QStringLiteral("アカウント削除確認")});
    EXPECT_EQ(accountRows(QStringLiteral("番号")), (QStringList{QStringLiteral("1"), QStringLiteral("3")}));
    EXPECT_EQ(mailAccounts(QString()),
              (QStringList{QStringLiteral("g1=1"), QStringLiteral("g2=0"), QStringLiteral("g6=3")}));
    EXPECT_EQ(mailAccounts(QStringLiteral("1")), QStringList{QStringLiteral("g3=0")});
    EXPECT_EQ(mailAccounts(QStringLiteral("2")), (QStringList{QStringLiteral("g4=3"), QStringLiteral("g5=0")}));
    // Read without rebuilding the list, so the delete has to refresh the grid itself. Account 3
    // moves up to row 2 but keeps its number.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1|a1|False"), QStringLiteral("3|a3|False")}));
}

TEST_F(AccountRecordsTest, TwoProcessesCreatingAccountsGetNumbersOfTheirOwnAndOneDefault) {
    // The parent lets go of its databases before the workers open them, and opens the mail
    // database again at the end for the counts.
    mShellKt::CloseObjects(db, mail);
    QStringList outputs;
    for (int i = 1; i <= 2; ++i)
        outputs << folder.path(QStringLiteral("accounts%1.txt").arg(i));
    const auto workers = ProcessRace::start(folder.folder(), kWorkerVariable, outputs,
                                            QStringLiteral("MailAccountWorker.*"));
    QStringList numbers;
    for (size_t i = 0; i < workers.size(); ++i) {
        // Waits up to three minutes (180000 ms) for a worker. The assertion ends the test at the
        // first one that does not finish.
        ASSERT_TRUE(workers[i]->waitForFinished(180000));
        // A failed check in a worker shows as an exit code other than 0, and its output is then
        // added to the message here.
        EXPECT_EQ(workers[i]->exitCode(), 0) << workers[i]->readAll().toStdString();
        QFile f(outputs[int(i)]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The text ends in a line break, so the split yields an empty last piece that must not be
        // counted. A "failed: ..." line is kept and shows up in the message of the count below.
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.isEmpty())
                numbers << QString::fromUtf8(line);
    }
    mShellKt::OpenMainDatabase(mail, true);
    EXPECT_EQ(numbers.size(), 2 * kAccountsPerWorker) << numbers.join(u' ').toStdString();
    // A set drops duplicates, so 30 entries are left only if no number was given to both workers.
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 2 * kAccountsPerWorker);
    // Both places of %1 are filled, giving "30|1|30". Together with the distinct numbers this
    // means that 1 to 30 were used without a gap.
    EXPECT_EQ(accountRows(QStringLiteral("COUNT(*), MIN(番号), MAX(番号)")),
              QStringList{QStringLiteral("%1|1|%1").arg(2 * kAccountsPerWorker)});
    // Both workers start on an empty data set and each could take its account for the first one.
    // Only one of them may store the default mark.
    EXPECT_EQ(accountRows(QStringLiteral("COUNT(*)"), QStringLiteral("規定=True")), QStringList{QStringLiteral("1")});
}

// Runs only as a worker of the test above: the editor of a new account opened (its
// number taken) before the start, then saved; each stored number is written down.
TEST(MailAccountWorker, Creates) {
    const QString out = qEnvironmentVariable("MAIL_ACCOUNT_WORKER");
    // In an ordinary run the variable is not set and the test is skipped. The name must match
    // kWorkerVariable, through which the parent hands over the path.
    if (out.isEmpty())
        GTEST_SKIP();
    cStoreContext store;
    setStoreContext(&store);
    QStringList shown;
    // Nobody can answer a box in a worker, so each gets OK. The text of boxes other than the
    // success message is collected for the output file, where it explains a failed save.
    MsgBox::setHandler([&shown](const MsgBox::Request& r) {
        if (r.title != u"アカウント作成成功")
            shown << r.title + u':' + r.prompt;
        return int(MsgBox::vbOK);
    });
    fMailSet w;
    // The ini name comes from the output file, for example accounts1SysMail.ini, so the two
    // workers share the databases but not their user settings.
    w.SysMail = AppFolder() + QStringLiteral("system\\") + QFileInfo(out).baseName() + QStringLiteral("SysMail.ini");
    w.Form_Load();
    // pbAdd opens a new editor and puts the next number into txtNo. Name and address are filled in
    // after it.
    const auto fill = [&w] {
        w.pbAdd_Click();
        w.findChild<VbTextBox*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("name"));
        w.findChild<VbTextBox*>(QStringLiteral("txtMailAddress"))->setText(QStringLiteral("a@example.jp"));
    };
    // Done before the common start, so that both workers begin with an editor opened on the empty
    // table, each showing number 1. The first save is therefore a certain clash.
    fill();
    ProcessRace::waitForStart(out);
    // Written under a temporary name and renamed at the end, so a file with the expected name is a
    // complete one.
    QFile f(out + QStringLiteral(".part"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < kAccountsPerWorker; ++i) {
        // The first round uses the editor already opened before the start. Opening it again would
        // take a fresh number and lose the clash.
        if (i > 0)
            fill();
        shown.clear();
        auto* number = w.findChild<VbTextBox*>(QStringLiteral("txtNo"));
        const bool saved = w.WriteAcount(number->text(), false);
        // The number is read from the box again after the save, not remembered from before it:
        // what counts is the number stored, which can differ from the one the editor opened with.
        f.write(((saved ? number->text() : QStringLiteral("failed: ") + shown.join(u' ')) + u'\n').toUtf8());
    }
    f.close();
    // The handler refers to the local list of shown boxes, so it is taken out before that list
    // goes out of scope.
    MsgBox::setHandler({});
    setStoreContext(nullptr);
    QFile::rename(out + QStringLiteral(".part"), out);
}
