// The per-recipient job of the compose window and the one-by-one sender q5_eachsender:
// the job file as written, its refusals, the sender's run in process against a fake
// SMTP server, and the program itself started as the bulk mail windows start it.

#include "mail_window/MailWindowFixture.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTextEdit>
#include <QThread>
#include <QTest>
#include <QTimer>

#include "core/log/cLogger2.h"
#include "core/os/mLockKey.h"
#include "mail/cSenderChecker.h"
#include "mail/compose/fMailSend.h"
#include "mail/eachsender/cEachSender.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/Launcher.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "support/FakeMailServers.h"
#include "ui/ToolBar.h"
#include "platform/dialogs/UnattendedBoxes.h"

namespace {

// Follows a bulk mail from the compose window to the mails received by a fake SMTP server. The
// window turns its Bcc list into a job file named after the user; cEachSender takes the lock,
// reads that file, sends one mail per customer and removes the file, and the lock goes with
// ReleaseLock. Some tests stop at the file or at a refusal, others run the sender in process or
// hand it a job built in memory, and the last starts the real program. All of them share the
// fixture's database, application folder and server, so a job file left by one step is the input
// of the next.
bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        // The condition is tested before the time, so something already done succeeds even with a
        // limit of 0.
        if (t.elapsed() > ms)
            return false;
        // Events are handled while waiting, because objects of this thread, such as a QProcess,
        // learn of changes through the event loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

class EachSendTest : public MailWindowFixture {
protected:
    void SetUp() override {
        MailWindowFixture::SetUp();
        fMailSend::registerWindow();
        fMailSend::setEachSenderProgram(QStringLiteral(Q5TAV_EACHSENDER_PROGRAM));
        // These two flags are globals and could still be set by an earlier test in the same
        // process.
        gblnMailCloseCancel = false;
        gblnMailForceClose = false;
        addAccount(1, QStringLiteral("営業"), true);
        // Points account 1 at the fake server and its port, which is known only at run time. The
        // password is stored encoded, as the window decodes it before writing the job.
        exec(QStringLiteral("UPDATE メールアカウントマスタ SET smtp='127.0.0.1', SMTPポート番号=?, pop3='127.0.0.1', "
                            "pop3ポート番号='110', Email='office@x.jp', 名前='営業部', タイムアウト=5, パスワード=? "
                            "WHERE 番号=1"),
             {QString::number(server.port()), mLockKey::EncodeText(QStringLiteral("pw-secret"))});
        // Three customers whose numbers match their addresses, c1 to c3. Bcc addresses are matched
        // against these rows, and anything else counts as unknown.
        for (const auto& [no, name, address] : {std::tuple{1, "山田太郎", "c1@x.jp"}, {2, "鈴木花子", "c2@x.jp"},
                                                 {3, "佐藤一郎", "c3@x.jp"}})
            execMain(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, 担当者, Email) VALUES (?, ?, '田中', ?)"),
                     {no, QString::fromUtf8(name), QString::fromLatin1(address)});
    }
    void TearDown() override {
        // topLevelWidgets returns a copy of the list, so closing windows does not disturb the
        // loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<fMailSend*>(w)) {
                c->setChangeState(QStringLiteral("1"));
                c->close();
            }
        // Windows that delete themselves on closing do so through a posted event. It is delivered
        // here so that they are gone before the base class takes down what they use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fMailSend::setEachSenderProgram({});
        MailWindowFixture::TearDown();
    }
    // Opens a compose window for a bulk mail: the office itself is the To address and the
    // customers are in Bcc. The [[ ]] marks must reach the job file unfilled, because the sender
    // replaces them for each customer. allSendMode 0 writes the PC job and 1 the mobile one.
    fMailSend* bulk(const QString& bcc, int allSendMode = 0) {
        fMailSendRequest r;
        r.ToList = QStringLiteral("office@x.jp");
        r.BccList = bcc;
        r.Subject = QStringLiteral("[[ %顧客名% ]]様へのご案内");
        r.Body = QStringLiteral("[[ %顧客名% ]]様\n本文");
        r.IsToSendMail = true;
        r.AllSendMode = allSendMode;
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, r, w));
        return qobject_cast<fMailSend*>(w);
    }
    // The user name in front keeps the jobs of different users apart; cEachSender is given the
    // same name and so finds the same file.
    QString job(const char* kind = "PCSendMailList.xml") const { return app.path(WindowsUserName() + QString::fromLatin1(kind)); }

    FakeMail::SmtpServer server;
};

TEST_F(EachSendTest, TheJobFileAsWritten) {
    const QString a = app.path(QStringLiteral("files/a.pdf")), b = app.path(QStringLiteral("files/b.pdf"));
    writeFile(a, "a");
    writeFile(b, "b");
    // One unknown address and two empty entries are mixed in. The job must keep only c2 and c1, in
    // the order of the list and not by customer number.
    QPointer<fMailSend> w = bulk(QStringLiteral("c2@x.jp;unknown@x.jp;;c1@x.jp;"));
    ASSERT_FALSE(w.isNull());
    w->AddAttachmentItems({a, b});
    w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
    // The QPointer turns null only when the window is really deleted, and this runs the deletion
    // that closing has put off.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << "the window closes after the job";
    QFile f(job());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The job holds the account's password in plain text, so nobody but the owner may read or
    // write it.
    EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    // Pins the format that the sender reads. Each attachment is followed by an escaped <>, the
    // last one too; empty values become self-closing elements; and the user name carries its own
    // quotes.
    const QString expected =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>\r\n<SendMailList><MailInfo>"
                       "<Subject>[[ %顧客名% ]]様へのご案内</Subject><Body>[[ %顧客名% ]]様\n本文</Body>"
                       "<Priority>3</Priority><DispositionNotification>0</DispositionNotification>"
                       "<Attachements>%1&lt;&gt;%2&lt;&gt;</Attachements>"
                       "<MailAccountId>1</MailAccountId><MailUser>&quot;営業部&quot;</MailUser><MailEmail>office@x.jp</MailEmail>"
                       "<MailAccount>営業</MailAccount><MailPassword>pw-secret</MailPassword><MailSmtp>127.0.0.1</MailSmtp>"
                       "<MailSmtpPortNo>%3</MailSmtpPortNo><MailPop3>127.0.0.1</MailPop3><MailPop3PortNo>110</MailPop3PortNo>"
                       "<MailSmtpAttestation>0</MailSmtpAttestation><MailSmtpAttestationAccount/>"
                       "<MailSmtpAttestationPassword/><Sender/></MailInfo>"
                       "<CustMailList><Address>c2@x.jp</Address><CustNo>2</CustNo><CustName>鈴木花子</CustName>"
                       "<PersonCharge>田中</PersonCharge><CustOffice/><CustSection/><CustPost/></CustMailList>"
                       "<CustMailList><Address>c1@x.jp</Address><CustNo>1</CustNo><CustName>山田太郎</CustName>"
                       "<PersonCharge>田中</PersonCharge><CustOffice/><CustSection/><CustPost/></CustMailList>"
                       "</SendMailList>")
            .arg(a, b)
            .arg(server.port());
    // The bytes are decoded as cp932, in line with the Shift-JIS named in the XML header.
    // Comparing std::string gives a readable text when the test fails.
    EXPECT_EQ(TextCodec::fromCp932(f.readAll()).toStdString(), expected.toStdString());
    f.close();
    // Mobile addresses go to a file of their own.
    w = bulk(QStringLiteral("c3@x.jp"), 1);
    w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
    EXPECT_TRUE(QFile::exists(job("MobileSendMailList.xml")));
    // The PC job of the first half is still there, so the mobile job did not replace it.
    EXPECT_TRUE(QFile::exists(job()));
}

TEST_F(EachSendTest, RefusedJobsKeepOrCloseTheWindowAsTheyShould) {
    // No customer among the Bcc addresses: nothing written, the window stays.
    QPointer<fMailSend> w = bulk(QStringLiteral("unknown@x.jp"));
    w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("送信対象の顧客が見つかりません。"));
    EXPECT_FALSE(QFile::exists(job()));
    // The file cannot be written: the error is shown and the window stays.
    QDir().mkpath(job());
    w->BccList = QStringLiteral("c1@x.jp");
    w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, QStringLiteral("一括送信エラー"));
    EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral("ErrNumber：")));
    QDir().rmdir(job());
    // The sender program missing: the message, nothing written, the window closes.
    fMailSend::setEachSenderProgram(QStringLiteral("q5_no_such_sender"));
    w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One new box only: nothing was typed into this window, so it closes without offering to save.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[2].prompt, QStringLiteral("送信用アプリケーションが見つかりません。\r\n処理を中断します。"));
    EXPECT_FALSE(QFile::exists(job()));
    EXPECT_TRUE(w.isNull());
}

TEST_F(EachSendTest, AMissingSenderStillOffersToKeepTheTypedMail) {
    exec(QStringLiteral("DELETE FROM メールフォルダ"));
    fMailSend::setEachSenderProgram(QStringLiteral("q5_no_such_sender"));
    QPointer<fMailSend> w = bulk(QStringLiteral("c1@x.jp"));
    ASSERT_FALSE(w.isNull());
    auto* subject = w->findChild<QLineEdit*>(QStringLiteral("txtSubject"));
    ASSERT_NE(subject, nullptr);
    subject->setFocus();
    // The subject is typed key by key, since QLineEdit emits textEdited for user input but not for
    // setText.
    QTest::keyClicks(subject, QStringLiteral("Re"));
    w->findChild<QTextEdit*>(QStringLiteral("txtBody"))->setPlainText(QStringLiteral("本文です"));
    // Answers the offer to save with yes. It has to be set before the send button is triggered,
    // because the boxes appear during that call.
    answer = MsgBox::vbYes;
    w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The order matters: first the message about the missing program, then the offer made as the
    // window closes.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("送信用アプリケーションが見つかりません。\r\n処理を中断します。"));
    EXPECT_EQ(boxes[1].title, QStringLiteral("メール作成保存"));
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(QFile::exists(job()));
    const QStringList unsent = QDir(app.path(QStringLiteral("mail/未送信フォルダ")))
                                   .entryList({QStringLiteral("*.eml")}, QDir::Files);
    EXPECT_EQ(unsent.size(), 1) << "the typed mail is kept as unsent";
}

TEST_F(EachSendTest, TheSenderSendsOneMailPerCustomerAndGoesOnAfterARefusal) {
    const QString log = app.path(QStringLiteral("eachsender.log"));
    Logger().setOutputPath(log);
    Logger().setAllowOutput(true);
    QPointer<fMailSend> w = bulk(QStringLiteral("c1@x.jp;c2@x.jp;c3@x.jp"));
    w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
    ASSERT_TRUE(QFile::exists(job()));
    // The server turns down the second of three recipients, so the third shows whether the run
    // goes on.
    server.rejectRecipients.insert("c2@x.jp");
    // Nobody is there to answer a box in the sender, so its text goes to the log. This is how the
    // refused address gets into the log file checked below.
    MsgBox::setUnattendedHandler([](const MsgBox::Request& r) { return cEachSender::LogBox(r.prompt); });
    cEachSender sender(WindowsUserName());
    // The lock is taken before Run and names its user in the lock file.
    ASSERT_TRUE(sender.TakeLock());
    EXPECT_EQ(cSenderChecker::ReadFileUser(cSenderChecker::eachSenderLockPath()), WindowsUserName());
    // A second run while the lock is live does nothing.
    EXPECT_FALSE(cEachSender(WindowsUserName()).TakeLock());
    // The sender leaves filling in the marks to this function, which is given the text and the
    // current customer.
    const int sent = sender.Run([](const QString& text, const cEachSender::Customer& c) {
        return QString(text).replace(QStringLiteral("[[ %顧客名% ]]"), c.CustName);
    });
    sender.ReleaseLock();
    // Three customers less the refused one. The job file is removed all the same, so the refused
    // mail is not tried again by a later run.
    EXPECT_EQ(sent, 2);
    EXPECT_FALSE(QFile::exists(job()));
    EXPECT_FALSE(QFile::exists(cSenderChecker::eachSenderLockPath()));
    ASSERT_EQ(server.delivered.size(), 2);
    EXPECT_EQ(server.delivered[0].recipients, QList<QByteArray>{"c1@x.jp"});
    EXPECT_EQ(server.delivered[1].recipients, QList<QByteArray>{"c3@x.jp"});
    MimeMessage first;
    first.loadBytes(server.delivered[0].data);
    EXPECT_EQ(first.subject(), QStringLiteral("山田太郎様へのご案内"));
    EXPECT_EQ(QDir(app.path(QStringLiteral("mail/送信済フォルダ"))).entryList(QDir::Files).size(), 2);
    QFile l(log);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(l.readAll());
    // The log must name the address that failed but never contain the account's password, although
    // the job file had it.
    EXPECT_TRUE(text.contains(QStringLiteral("c2@x.jp"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("pw-secret")));
    Logger().setAllowOutput(false);
}

// Every sent mail has its row and its copy (the bytes the server received), also when
// the connection is lost during the job: the copies being written when the run ends are
// finished before the rows are committed.
TEST_F(EachSendTest, EverySentMailHasItsRowAndItsCopy) {
    MsgBox::setUnattendedHandler([](const MsgBox::Request& r) { return cEachSender::LogBox(r.prompt); });
    // The job is built in memory and handed straight to SendJob, so neither window, job file nor
    // lock takes part.
    cEachSender::Job job;
    job.MailInfo = {{QStringLiteral("Subject"), QStringLiteral("[[ %顧客名% ]]様へのご案内")},
                    {QStringLiteral("Body"), QStringLiteral("[[ %顧客名% ]]様\r\n本文")},
                    {QStringLiteral("MailUser"), QStringLiteral("営業部")},
                    {QStringLiteral("MailEmail"), QStringLiteral("office@x.jp")},
                    {QStringLiteral("MailAccount"), QStringLiteral("user")},
                    {QStringLiteral("MailSmtp"), QStringLiteral("127.0.0.1")},
                    {QStringLiteral("MailSmtpPortNo"), QString::number(server.port())}};
    // More mails than the copies that may wait to be written.
    for (int i = 1; i <= 70; ++i)
        job.Customers << cEachSender::Customer{QStringLiteral("c%1@x.jp").arg(i), QString::number(i),
                                               QStringLiteral("顧客%1").arg(i), {}, {}, {}, {}};
    const QString sentFolder = app.path(QStringLiteral("mail/送信済フォルダ"));
    struct Case {
        const char* name;
        int lostAt; // the customer whose mail finds the connection lost; 0: none
        int sent;
    };
    // In the second case the connection is lost at customer 5, so customers 1 to 4 are sent and
    // SendJob returns false to say that the run must not go on.
    for (const Case& c : {Case{"whole job", 0, 70}, Case{"connection lost", 5, 4}}) {
        SCOPED_TRACE(c.name);
        server.delivered.clear();
        // Rows and copies of the first case are removed, or the counts of the second would include
        // them.
        exec(QStringLiteral("DELETE FROM メールフォルダ"));
        QDir(sentFolder).removeRecursively();
        int sent = 0;
        const bool goOn = cEachSender(WindowsUserName()).SendJob(
            job,
            [&](const QString& text, const cEachSender::Customer& customer) {
                // Filling in the text comes before the mail is sent, so the drop is armed just in
                // time for this customer's MAIL command. Numbers start at 1, so a lostAt of 0
                // never matches.
                if (customer.CustNo.toInt() == c.lostAt)
                    server.dropOn("MAIL");
                return QString(text).replace(QStringLiteral("[[ %顧客名% ]]"), customer.CustName);
            },
            sent);
        EXPECT_EQ(goOn, c.lostAt == 0);
        EXPECT_EQ(sent, c.sent);
        ASSERT_EQ(server.delivered.size(), c.sent);
        // Keyed by recipient, as the query sets no order and its rows need not come in the order
        // of sending. Each customer has a different address, so no entry replaces another.
        QHash<QString, QByteArray> received;
        for (const auto& mail : server.delivered)
            received.insert(QString::fromLatin1(mail.recipients.value(0)), mail.data);
        const QStringList rows = query(QStringLiteral("SELECT GOID, アドレス, 保存フォルダ FROM メールフォルダ"));
        ASSERT_EQ(rows.size(), c.sent);
        for (const QString& row : rows) {
            const QStringList f = row.split(u'|');
            EXPECT_EQ(f[2], QStringLiteral("送信済フォルダ\\"));
            // The row's GOID and folder lead to the copy, which ties each row to a file of its
            // own.
            QFile copy(mailPath(QStringLiteral("送信済フォルダ\\"), f[0]));
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << row.toStdString();
            // Compared byte for byte: the copy must be what was sent, not a mail built a second
            // time.
            EXPECT_EQ(copy.readAll(), received.value(f[1])) << row.toStdString();
        }
        EXPECT_EQ(QDir(sentFolder).entryList(QDir::Files).size(), c.sent); // no temporary file left
    }
}

// A copy that cannot be stored is reported as the send reports it, and the run goes on.
TEST_F(EachSendTest, ACopyThatCannotBeStoredIsReportedAndTheRunGoesOn) {
    // Hides the fixture's list of the same name, because the handler set here replaces the one
    // that would fill it.
    QStringList boxes;
    MsgBox::setUnattendedHandler([&](const MsgBox::Request& r) {
        boxes << r.prompt;
        return cEachSender::LogBox(r.prompt);
    });
    // A plain file takes the folder's place, so no copy can be stored in it.
    writeFile(app.path(QStringLiteral("mail/送信済フォルダ")), "not a folder");
    cEachSender::Job job;
    job.MailInfo = {{QStringLiteral("Subject"), QStringLiteral("ご案内")},
                    {QStringLiteral("Body"), QStringLiteral("本文")},
                    {QStringLiteral("MailEmail"), QStringLiteral("office@x.jp")},
                    {QStringLiteral("MailAccount"), QStringLiteral("user")},
                    {QStringLiteral("MailSmtp"), QStringLiteral("127.0.0.1")},
                    {QStringLiteral("MailSmtpPortNo"), QString::number(server.port())}};
    job.Customers = {{QStringLiteral("c1@x.jp"), {}, {}, {}, {}, {}, {}}, {QStringLiteral("c2@x.jp"), {}, {}, {}, {}, {}, {}}};
    int sent = 0;
    // No function for the marks is passed, so the texts go out as they are. The result is true
    // because a failed copy, unlike a lost connection, does not end the run.
    EXPECT_TRUE(cEachSender(WindowsUserName()).SendJob(job, {}, sent));
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(server.delivered.size(), 2);
    // One box for each mail, and its text first says that the mail was sent, so that the user does
    // not send it again.
    ASSERT_EQ(boxes.size(), 2) << boxes.join(u'/').toStdString();
    for (const QString& box : boxes)
        EXPECT_TRUE(box.startsWith(QStringLiteral("メールは送信されました。\r\nメール送信エラーが発生しました。\r\n\r\nErrNumber：76")))
            << box.toStdString();
    // Both rows are kept although their copies are missing.
    EXPECT_EQ(count(QStringLiteral("SELECT GOID FROM メールフォルダ")), 2);
}

TEST_F(EachSendTest, TheProgramRunsAsTheBulkMailStartsIt) {
    QPointer<fMailSend> w = bulk(QStringLiteral("c1@x.jp;c2@x.jp"));
    w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
    ASSERT_TRUE(QFile::exists(job()));
    const QString program = Launcher::findProgram(QStringLiteral(Q5TAV_EACHSENDER_PROGRAM));
    ASSERT_FALSE(program.isEmpty());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program is a process of its own and knows nothing of the fixture; this variable leads it
    // to the test's folder with the database, the job and the lock.
    env.insert(QStringLiteral("Q5TAV_FOLDER"), AppEnv::nativePath(AppFolder()));
    // While another run holds a live lock the program ends at once and leaves the job.
    writeFile(cSenderChecker::eachSenderLockPath(),
              TextCodec::toCp932(Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral("\r\nother\r\n")));
    QProcess blocked;
    blocked.setProcessEnvironment(env);
    blocked.start(program, {QStringLiteral("1"), WindowsUserName(), QStringLiteral("num:"), QStringLiteral("False")});
    ASSERT_TRUE(blocked.waitForFinished(5000));
    // The job must survive the blocked start, as the second start below sends this same file.
    EXPECT_TRUE(QFile::exists(job()));
    // Removed by hand, since no running sender owns this lock and it would block the next start as
    // well.
    QFile::remove(cSenderChecker::eachSenderLockPath());

    QProcess run;
    run.setProcessEnvironment(env);
    run.start(program, {QStringLiteral("1"), WindowsUserName(), QStringLiteral("num:"), QStringLiteral("False")});
    // Waits with the event loop running, unlike waitForFinished above, because this time the
    // program has mails to deliver to the server held by this test.
    ASSERT_TRUE(waitFor([&] { return run.state() == QProcess::NotRunning; }, 15000)) << run.readAllStandardError().constData();
    EXPECT_EQ(run.exitCode(), 0);
    ASSERT_EQ(server.delivered.size(), 2);
    MimeMessage second;
    second.loadBytes(server.delivered[1].data);
    // Customer 2's own name in the subject shows that the program fills in the marks by itself,
    // without the function the tests above pass in.
    EXPECT_EQ(second.subject(), QStringLiteral("鈴木花子様へのご案内"));
    EXPECT_FALSE(QFile::exists(job()));
    EXPECT_FALSE(QFile::exists(cSenderChecker::eachSenderLockPath()));
}

} // namespace
