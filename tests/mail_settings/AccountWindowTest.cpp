// The account editor as the user works it (starting state, enabling rules, labels,
// change confirmations) and the connection test against the fake POP3 and SMTP
// servers: results in the panel, the test mail, traces with Ctrl held, TLS.
#include "mail_settings/AccountWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include "core/log/cLogger2.h"
#include "core/syslib/SysLib_input.h"
#include "platform/mail/Pop3Client.h"
#include "platform/text/TextCodec.h"

namespace {

// Works the account editor through its controls and runs its connection test against the two fake
// servers, whose records show what really went over the wire. The test logs in to the POP3 server
// first and sends its mail through the SMTP server afterwards, so a failed receive must leave the
// SMTP server without a connection. The outcome is read from the panel text and colour, the
// recorded boxes and the account row. Encryption columns in that row carry over from one run to
// the next, so the steps of the TLS and clear password tests depend on their order. Server logs
// and boxes are cleared wherever a later check must see a single run.
class AccountWindowTest : public AccountWindowFixture {
protected:
    // Sorted by name, so the POP3 trace comes before the SMTP trace and the result can be compared
    // as a list.
    QStringList traceFiles() const {
        return QDir(AppEnv::nativePath(AppFolder())).entryList({QStringLiteral("mail*.dml")}, QDir::Files, QDir::Name);
    }
    // A file that cannot be opened reads as an empty text. A check that something is absent needs
    // another check beside it that the text has content.
    QString readAll(const QString& name) const {
        QFile f(folder.path(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

// The panel colours of the connection test: blue for success, red for failure.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

} // namespace

TEST_F(AccountWindowTest, ANewAccountStartsWithTheDefaultsAndTheDependentControlsOff) {
    EXPECT_EQ(page(), QStringLiteral("AcountList"));
    click("pbAdd");
    EXPECT_EQ(page(), QStringLiteral("AcountInfo"));
    EXPECT_EQ(box("txtNo")->text(), QStringLiteral("1"));
    EXPECT_EQ(box("txtPOPPortNo")->text(), QStringLiteral("110"));
    EXPECT_EQ(box("txtSMTPPortNo")->text(), QStringLiteral("25"));
    EXPECT_EQ(find<QSlider>("sldTimeOut")->value(), 60);
    EXPECT_EQ(find<QLabel>("lblTimeOut")->text(), QStringLiteral("1分"));
    EXPECT_EQ(check("chkMailNonDelete")->value(), 1);
    EXPECT_EQ(check("chkDeleteServer")->value(), 0);
    EXPECT_FALSE(box("txtSaveDate")->isEnabled());
    // The day box is grey (224) while disabled and the log-in boxes turn white (255) once enabled.
    // Colour and enabled state are set separately, so both are checked.
    EXPECT_EQ(VbControl::backColor(box("txtSaveDate")), VbControl::bgr(224, 224, 224));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(option(i)->isEnabled()) << i;
    EXPECT_EQ(box("txtPassword")->echoMode(), QLineEdit::Password);
    // Filling in the defaults must not count as a change by the user, or going back from an
    // untouched new account would ask first.
    EXPECT_TRUE(window->CheckNoChange());

    // The SMTP log-in options follow the box; the own log-in boxes only with option 1.
    check("chkSMTPAttestation")->click();
    EXPECT_TRUE(option(0)->isChecked()) << "ticking with no option chosen takes option 0";
    EXPECT_TRUE(option(2)->isEnabled());
    // Option 0 reuses the log-in of the receiving server, so the boxes for a separate one stay
    // closed until option 1 is chosen.
    EXPECT_FALSE(box("txtAttestationAcount")->isEnabled());
    option(1)->click();
    EXPECT_TRUE(box("txtAttestationAcount")->isEnabled());
    EXPECT_EQ(VbControl::backColor(box("txtAttestationPassWord")), VbControl::bgr(255, 255, 255));
    option(2)->click();
    EXPECT_FALSE(box("txtAttestationPassWord")->isEnabled());
    check("chkSMTPAttestation")->click();
    EXPECT_FALSE(option(1)->isEnabled());

    // Keeping mail on the server governs the deletion by days, which governs the day box.
    check("chkDeleteServer")->click();
    // Possible at once because chkMailNonDelete starts out ticked. Unticking that box next must
    // clear the tick just set here, disable the box and close the day box along with it.
    EXPECT_TRUE(box("txtSaveDate")->isEnabled());
    check("chkMailNonDelete")->click();
    EXPECT_EQ(check("chkDeleteServer")->value(), 0);
    EXPECT_FALSE(check("chkDeleteServer")->isEnabled());
    EXPECT_FALSE(box("txtSaveDate")->isEnabled());

    // The port buttons.
    box("txtPOPPortNo")->setText(QStringLiteral("995"));
    click("pbPOPPortClear");
    EXPECT_EQ(box("txtPOPPortNo")->text(), QStringLiteral("110"));
    // The button asks whether port 587 is used: yes writes 587, no writes 25. The box starts at
    // 25, so with yes first both answers visibly change it.
    for (const auto& [answer, port] : {std::pair{int(MsgBox::vbYes), "587"}, std::pair{int(MsgBox::vbNo), "25"}}) {
        answers = {answer};
        click("pbSMTPPortClear");
        EXPECT_EQ(box("txtSMTPPortNo")->text(), QString::fromLatin1(port));
    }
    // Two questions have been recorded by now, one for each answer. The last one is compared.
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("ご利用のサーバーは送信ポート587を使用しますか？"));
}

// The SMTP log-in options are one control array, each member named "opnSmtpLogin(index)".
TEST_F(AccountWindowTest, TheLogInOptionsAreFoundByTheirIndexedNames) {
    // In the order of the index: the caption at place i must belong to the button named with i,
    // because the code and the tests choose the options by number.
    const char16_t* captions[] = {u"受信メールサーバーと同じ設定を使用する", u"次のアカウントとパスワードでログインする",
                                  u"メールを送信する前に受信メールサーバーにログインする"};
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("opnSmtpLogin(%1)").arg(i);
        // Counts the matches because findChild returns the first one and would hide a second
        // button of the same name.
        ASSERT_EQ(window->findChildren<QRadioButton*>(name).size(), 1) << i;
        EXPECT_EQ(window->findChild<QRadioButton*>(name)->text(), QString::fromUtf16(captions[i])) << i;
        // The name without brackets must not exist, so that a lookup by the wrong form finds
        // nothing.
        EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("opnSmtpLogin%1").arg(i)), nullptr) << i;
    }
}

TEST_F(AccountWindowTest, TheTimeOutLabelShowsMinutesAndSeconds) {
    // Seconds are left out when they are 0 (60 gives 1分), minutes are written even when they are 0
    // (10 gives 0分10秒), and 0 as a whole gives an empty text. 590 is 9 * 60 + 50, hence 9分50秒.
    const std::pair<int, const char*> cases[] = {{0, ""},          {10, "0分10秒"}, {30, "0分30秒"}, {60, "1分"},
                                                 {90, "1分30秒"}, {590, "9分50秒"}, {600, "10分"}};
    click("pbAdd");
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(fMailSet::TimeOutText(seconds), QString::fromUtf8(text));
        // The label follows the slider's change signal, which Qt sends only for a new value. The
        // slider starts at 60 and each case differs from the one before, so the label is rewritten
        // each time.
        find<QSlider>("sldTimeOut")->setValue(seconds);
        EXPECT_EQ(find<QLabel>("lblTimeOut")->text(), QString::fromUtf8(text));
    }
}

TEST_F(AccountWindowTest, InputFiltersDropWhatTheBoxesCannotHold) {
    click("pbAdd");
    VbTextBox* port = box("txtPOPPortNo");
    // Emptied first, since a new account already shows 110 in this box.
    port->clear();
    port->typeText(QStringLiteral("9a9-5"));
    EXPECT_EQ(port->text(), QStringLiteral("995"));
    VbTextBox* address = box("txtMailAddress");
    // Brackets are removed from the text present when a key arrives, before the new character is
    // added. Typing b turns "a(" into "ab", the closing bracket is then added and stays, and the c
    // typed later removes it.
    address->typeText(QStringLiteral("a(b)"));
    EXPECT_EQ(address->text(), QStringLiteral("ab)")) << "a bracket goes at the next key press";
    address->typeText(QStringLiteral("c"));
    EXPECT_EQ(address->text(), QStringLiteral("abc"));
}

TEST_F(AccountWindowTest, LeavingAChangedEditorAsksFirst) {
    addRow(1, 0, QStringLiteral("a1"), true);
    // Values unlike those of a new account (60 seconds, no SMTP log-in), so loading has to move
    // the slider and tick the box. This also enables the options, which the first change below
    // needs for its click to work.
    mail.execute(QStringLiteral("UPDATE メールアカウントマスタ SET タイムアウト=120, SMTP認証=1"));
    window->MakeAcountList();
    selectRow(1);
    click("pbEdit");
    ASSERT_EQ(page(), QStringLiteral("AcountInfo"));
    click("pbBack");
    EXPECT_TRUE(boxes.isEmpty()) << "a loaded account left unchanged asks nothing";
    EXPECT_EQ(page(), QStringLiteral("AcountList"));

    struct Change {
        const char* name;
        std::function<void()> make;
    };
    // One change for each kind of control, as each reports its changes in its own way. The slider
    // goes to 300 because the loaded value is 120.
    const Change changes[] = {
        {"the log-in option", [this] { option(2)->click(); }},
        {"the slider", [this] { find<QSlider>("sldTimeOut")->setValue(300); }},
        {"a check box", [this] { check("chkMailNonDelete")->click(); }},
        {"a text", [this] { box("txtPOP3")->setText(QStringLiteral("x")); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        selectRow(1);
        click("pbEdit");
        c.make();
        boxes.clear();
        answers = {MsgBox::vbNo};
        click("pbBack");
        ASSERT_EQ(titles(), QStringList{QStringLiteral("変更確認")});
        EXPECT_EQ(page(), QStringLiteral("AcountInfo")) << "いいえ keeps the editor with the change";
        // Closing the window asks the same.
        answers = {MsgBox::vbNo};
        EXPECT_FALSE(window->close());
        // Yes throws the change away. The next round loads the same row again and starts from the
        // stored values.
        answers = {MsgBox::vbYes};
        click("pbBack");
        EXPECT_EQ(page(), QStringLiteral("AcountList"));
        // The change marks must be gone together with the change, or closing from the list page
        // would ask as well.
        EXPECT_TRUE(window->CheckNoChange());
    }
    boxes.clear();
    EXPECT_TRUE(window->close()) << "the list page closes without a question";
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(AccountWindowTest, AWrongPasswordFailsTheReceiveTestAndNoMailIsSent) {
    fillNew();
    box("txtPassword")->setText(QStringLiteral("wrong"));
    click("pbTest");
    EXPECT_EQ(panel(), QStringLiteral("テスト受信失敗"));
    EXPECT_EQ(panelColour(), kRed);
    // One box for the one failure. The check also protects the indexing in the lines after it.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("テスト受信失敗"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber:")));
    // The error text is shown on screen and must not repeat the password that was typed.
    EXPECT_FALSE(boxes[0].prompt.contains(QStringLiteral("wrong")));
    EXPECT_EQ(server.connections, 0) << "no SMTP contact";
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->pop().State(), 0);

    // Required settings stop the test before any connection.
    const std::pair<const char*, const char*> required[] = {
        {"txtPOP3", "POP3未設定"}, {"txtAcount", "アカウント未設定"}, {"txtPassword", "パスワード未設定"},
        {"txtPOPPortNo", "POP3ポート番号未設定"}};
    for (const auto& [name, title] : required) {
        // Begins a new account in each round, so the box blanked in the round before has its value
        // again and just one setting is missing.
        fillNew();
        // Blanks count as not set here, so testing for an empty text alone would let them through
        // to the server.
        box(name)->setText(QStringLiteral("  "));
        boxes.clear();
        // The wrong password above did reach the POP3 server, so the counter is set back before
        // each round.
        pop3.connections = 0;
        click("pbTest");
        EXPECT_EQ(titles(), QStringList{QString::fromUtf8(title)});
        EXPECT_EQ(pop3.connections, 0);
        // The failure text of the earlier run must not remain, or it would look like the result of
        // a test that never connected.
        EXPECT_TRUE(panel().isEmpty());
        EXPECT_TRUE(window->isEnabled());
    }
}

TEST_F(AccountWindowTest, ASuccessfulTestSendsOneMailToTheOwnAddress) {
    fillNew(QStringLiteral("ﾔﾏﾀﾞ"));
    click("pbTest");
    EXPECT_TRUE(boxes.isEmpty()) << (boxes.isEmpty() ? std::string() : boxes[0].prompt.toStdString());
    EXPECT_EQ(panel(), QStringLiteral("テスト送信成功"));
    EXPECT_EQ(panelColour(), kBlue);
    // The receive test consists of logging in. Without RETR and DELE the mails waiting in the
    // user's mailbox are neither fetched nor removed.
    EXPECT_TRUE(pop3.received("PASS"));
    EXPECT_FALSE(pop3.received("RETR"));
    EXPECT_FALSE(pop3.received("DELE"));
    ASSERT_EQ(server.delivered.size(), 1);
    EXPECT_EQ(server.delivered[0].recipients, QList<QByteArray>{"office@example.jp"});
    EXPECT_FALSE(server.received("AUTH")) << "no SMTP authentication ticked";
    MimeMessage m;
    readBack(m);
    EXPECT_EQ(m.subject(), QStringLiteral("テスト送信"));
    // The half-width name ﾔﾏﾀﾞ is sent in full width as ヤマダ.
    EXPECT_EQ(window->smtp().Message().from(), QStringLiteral("ヤマダ<office@example.jp>"));
    EXPECT_EQ(m.from(), QStringLiteral("ヤマダ <office@example.jp>")) << "the encoded name stands apart on the wire";
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->smtp().State(), 0);
    EXPECT_TRUE(traceFiles().isEmpty()) << "no trace without Ctrl";

    // The SMTP log-in by the chosen option; POP before SMTP makes no second POP3 log-in.
    struct Case {
        int option;
        QByteArray auth;
        int pop3Logins;
    };
    // Options 0 and 1 authenticate at the SMTP server, option 2 does not. The POP3 count is 1 for
    // option 2 as well, because the log-in of the receive part already serves as the one needed
    // before sending.
    const Case cases[] = {{0, "AUTH", 1}, {1, "AUTH", 1}, {2, "", 1}};
    check("chkSMTPAttestation")->setValue(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        option(c.option)->click();
        // Filled in for each option, though the boxes are enabled for option 1 only. Setting the
        // text from code works on a disabled box too.
        box("txtAttestationAcount")->setText(QStringLiteral("user"));
        box("txtAttestationPassWord")->setText(QStringLiteral("secret"));
        // The logs are emptied so that the commands of a single run are counted. The list of
        // delivered mails is not, so it grows to 1 + 3 = 4 by the end.
        server.log.clear();
        pop3.log.clear();
        click("pbTest");
        EXPECT_EQ(panel(), QStringLiteral("テスト送信成功"));
        EXPECT_EQ(server.received("AUTH"), !c.auth.isEmpty());
        EXPECT_EQ(pop3.log.filter(QStringLiteral("PASS")).size(), c.pop3Logins);
    }
    EXPECT_EQ(server.delivered.size(), 4) << "every test a fresh mail with one recipient";
    EXPECT_EQ(server.delivered.last().recipients.size(), 1);
}

TEST_F(AccountWindowTest, CtrlHeldWritesBothTracesWithTheSecretsMasked) {
    fillNew();
    check("chkSMTPAttestation")->setValue(1);
    option(0)->click();
    // Stands in for the keyboard: Ctrl counts as held from here to the end of the test.
    SysLib::setCtrlKeyProbe([] { return true; });
    const QString log = AppFolder() + QStringLiteral("test.log");
    Logger().setOutputPath(log);
    // The general log is switched on at Debug level too, so that the search for the password
    // covers it along with the two traces.
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    click("pbTest");
    Logger().setAllowOutput(false);
    EXPECT_EQ(panel(), QStringLiteral("テスト送信成功"));
    // 2016/06/14 09:05:33: the date part ends in ".00".
    EXPECT_EQ(traceFiles(), (QStringList{QStringLiteral("mailpop-2016.06.0009.05.33.dml"),
                                         QStringLiteral("mailsmtp-2016.06.0009.05.33.dml")}));
    const QString popTrace = readAll(QStringLiteral("mailpop-2016.06.0009.05.33.dml"));
    const QString smtpTrace = readAll(QStringLiteral("mailsmtp-2016.06.0009.05.33.dml"));
    // The commands must be present: a trace without any log-in lines would pass the masking checks
    // below without showing anything.
    EXPECT_TRUE(popTrace.contains(QStringLiteral("PASS ")));
    EXPECT_TRUE(smtpTrace.contains(QStringLiteral("AUTH ")));
    // The log-in as AUTH PLAIN sends it: a zero byte, the user, a zero byte, the password, in
    // Base64. The length 1 + 4 + 1 + 6 = 12 is given because the text would otherwise end at its
    // first zero byte. Masking just the readable password would leave this form exposed.
    const QByteArray plain = QByteArray("\0user\0secret", 12).toBase64();
    for (const QString& text : {popTrace, smtpTrace, readAll(QStringLiteral("test.log"))}) {
        EXPECT_FALSE(text.contains(QStringLiteral("secret")));
        EXPECT_FALSE(text.contains(QString::fromLatin1(plain)));
    }

    // A send test stopped by an empty box has written its trace all the same.
    for (const QString& f : traceFiles())
        QFile::remove(folder.path(f));
    // The receive part has what it needs and the missing port stops the sending part, which is the
    // one whose trace is checked.
    box("txtSMTPPortNo")->setText(QString());
    boxes.clear();
    click("pbTest");
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().title, QStringLiteral("SMTPポート番号未設定"));
    EXPECT_TRUE(traceFiles().contains(QStringLiteral("mailsmtp-2016.06.0009.05.33.dml")));
}

TEST_F(AccountWindowTest, AnUntrustedCertificateFailsTheTestBeforeThePassword) {
    // The server offers the upgrade to TLS but shows a certificate that is not trusted. The client
    // has to break off at that point and not go on unencrypted, so not even the user name may
    // arrive.
    pop3.setTls(FakeMail::Tls::Upgrade, FakeMail::Certificate::Untrusted);
    fillNew();
    click("pbTest");
    EXPECT_EQ(panel(), QStringLiteral("テスト受信失敗"));
    EXPECT_EQ(panelColour(), kRed);
    EXPECT_FALSE(pop3.received("USER"));
    EXPECT_FALSE(pop3.received("PASS"));
    EXPECT_EQ(server.connections, 0);
}

TEST_F(AccountWindowTest, TheTestObeysTheTlsMemoryOfTheStoredServerOnly) {
    fillNew();
    click("pbOK");
    // Puts the row into the state of a server that has offered TLS before. The fake server offers
    // none at this point, so the two contradict each other.
    mail.execute(QStringLiteral("UPDATE メールアカウントマスタ SET POP3暗号化=1"));
    window->MakeAcountList();
    selectRow(1);
    click("pbEdit");

    // The stored server offered TLS before and offers none now: no password.
    boxes.clear();
    click("pbTest");
    EXPECT_EQ(panel(), QStringLiteral("テスト受信失敗"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("パスワードは送信していません。")));
    EXPECT_FALSE(pop3.received("PASS"));

    // Another port typed in the editor is another server: the memory does not apply and
    // the row keeps the stored server's memory.
    factory.route(QStringLiteral("mail.test"), 1110, pop3.port());
    box("txtPOPPortNo")->setText(QStringLiteral("1110"));
    boxes.clear();
    click("pbTest");
    EXPECT_EQ(panel(), QStringLiteral("テスト送信成功"));
    EXPECT_TRUE(pop3.received("PASS"));
    // The other port was typed but not saved, and the run against it must not overwrite the 1 that
    // belongs to the stored port 110.
    EXPECT_EQ(accountRows(QStringLiteral("POP3暗号化, SMTP暗号化")), QStringList{QStringLiteral("1|0")})
        << "the stored SMTP server got no password: nothing to remember";

    // The stored server upgrading is remembered in its row.
    pop3.setTls(FakeMail::Tls::Upgrade);
    box("txtPOPPortNo")->setText(QStringLiteral("110"));
    click("pbTest");
    EXPECT_EQ(panel(), QStringLiteral("テスト送信成功"));
    EXPECT_TRUE(pop3.sawTls());
}

TEST_F(AccountWindowTest, TheTestAsksBeforeAClearPasswordAndAsksAgainAfterANo) {
    fillNew();
    click("pbOK");
    // Starts with no memory for either server, the state in which the question has to come.
    mail.execute(QStringLiteral("UPDATE メールアカウントマスタ SET POP3暗号化=0, SMTP暗号化=0"));
    window->MakeAcountList();
    selectRow(1);
    click("pbEdit");

    // This answer is separate from the list used for other boxes. The fixture sends the question
    // about an unencrypted password to clearLoginQuestions, and it does not appear in boxes.
    clearLoginAnswer = MsgBox::vbNo;
    click("pbTest");
    EXPECT_EQ(panel(), QStringLiteral("テスト受信失敗"));
    ASSERT_EQ(clearLoginQuestions.size(), 1);
    EXPECT_TRUE(clearLoginQuestions[0].contains(QStringLiteral("「mail.test」")));
    EXPECT_FALSE(pop3.received("PASS"));
    // The no is in the row right after the run, without a click on OK in the editor. A yes is
    // stored the same way as 4 further down.
    EXPECT_EQ(accountRows(QStringLiteral("POP3暗号化")), QStringList{QStringLiteral("3")});

    // A receive of the resident task would now be refused unasked; the test asks again.
    clearLoginAnswer = MsgBox::vbYes;
    // Emptied before the run, so that the count of 1 below means one new question and not the one
    // already answered with no.
    clearLoginQuestions.clear();
    click("pbTest");
    EXPECT_EQ(panel(), QStringLiteral("テスト送信成功"));
    EXPECT_EQ(clearLoginQuestions.size(), 1) << "SMTP without a log-in sends no password";
    EXPECT_TRUE(pop3.received("PASS"));
    EXPECT_EQ(accountRows(QStringLiteral("POP3暗号化")), QStringList{QStringLiteral("4")}) << "the user's yes";

    // The third run finds the yes stored in the row and must go through without asking again.
    clearLoginQuestions.clear();
    click("pbTest");
    EXPECT_TRUE(clearLoginQuestions.isEmpty());
}

TEST_F(AccountWindowTest, TheConnectingDisplayCountsUpToTenDotsAndCarriesOver) {
    click("pbAdd");
    QTimer* timer = find<QTimer>("timer");
    // Loading the window and opening the editor must not start the display. It belongs to a
    // running connection test.
    EXPECT_FALSE(timer->isActive());
    QStringList shown;
    for (int tick = 0; tick < 12; ++tick) {
        // Raises the timer's signal by hand, so the test does not wait for real time. The direct
        // call runs the connected code before the panel is read in the next line.
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
        shown << panel();
    }
    // The index is the tick less one: shown[9] is the tenth tick with ten dots, and the eleventh
    // starts again at one dot, not at an empty text. The twelfth shows that counting goes on from
    // there.
    EXPECT_EQ(shown[0], QStringLiteral("接続中・"));
    EXPECT_EQ(shown[9], QStringLiteral("接続中・・・・・・・・・・"));
    EXPECT_EQ(shown[10], QStringLiteral("接続中・"));
    EXPECT_EQ(shown[11], QStringLiteral("接続中・・"));
}
