// The POP3 receive run against the in-process server: a failed message among good
// ones, a connection lost at QUIT, the edge cases of a run (no account, empty server,
// nothing new, keep days and the skip list, a second pass for a message without
// Received field, trace rotation, POP before SMTP), the pass's own download folder,
// and the receive lock between processes.
#include "mail/ReceiveFixture.h"

#include <QDirIterator>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <utility>

#include "core/config/MailTraceSwitch.h"
#include "core/os/FileJournal.h"
#include "core/os/ProcessFiles.h"
#include "platform/os/SafeFile.h"
#include "mail/mMail_ledger.h"
#include "mail/mMail_receive.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/mail/Pop3Client.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "support/ForcedFailure.h"
#include "support/ProcessRace.h"

namespace {

// A POP3 server that refuses the listed command lines ("RETR 3").
class Pop3WithFaults : public FakeMail::Pop3Server {
public:
    using Pop3Server::Pop3Server;
    QSet<QByteArray> refuse;

protected:
    void onLine(QSslSocket* socket, const QByteArray& line) override {
        if (refuse.contains(line.toUpper())) {
            log << QString::fromUtf8(line);
            reply(socket, "-ERR cannot read message");
            return;
        }
        Pop3Server::onLine(socket, line);
    }
};

// Message i: Received, Message-ID <m<i>@example.jp>, a plain body "body <i>".
QByteArray message(int i, bool received = true, const QByteArray& date = "Tue, 14 Jun 2016 08:00:00 +0900") {
    const QByteArray n = QByteArray::number(i);
    return (received ? "Received: from mx by mail; " + date + "\r\n" : QByteArray()) +
           "From: Taro <taro@example.jp>\r\nTo: office@example.jp\r\nSubject: mail " + n +
           "\r\nDate: " + date + "\r\nMessage-ID: <m" + n +
           "@example.jp>\r\nMIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=us-ascii\r\n\r\nbody " +
           n + "\r\n";
}

// Drops the triggers failWritesWhen made.
void dropForcedFailures(const ldb::Database& db) {
    sqlite3* handle = db.connection()->handle();
    QList<QByteArray> names;
    sqlite3_exec(
        handle, "SELECT name FROM sqlite_master WHERE type='trigger' AND substr(name, 1, 15)='forced_failure_'",
        [](void* out, int, char** values, char**) {
            static_cast<QList<QByteArray>*>(out)->append(values[0]);
            return 0;
        },
        &names, nullptr);
    ASSERT_FALSE(names.isEmpty());
    for (const QByteArray& name : names)
        ASSERT_EQ(sqlite3_exec(handle, ("DROP TRIGGER " + name).constData(), nullptr, nullptr, nullptr), SQLITE_OK);
}

QList<QByteArray> messages(int count) {
    QList<QByteArray> out;
    for (int i = 1; i <= count; ++i)
        out << message(i);
    return out;
}

class MailReceiveTest : public ReceiveFixture {
protected:
    void SetUp() override {
        ReceiveFixture::SetUp();
        receiver->SetPop(&pop);
        account->setPop3(QStringLiteral("127.0.0.1"));
        account->setNonDelete(false);
        account->setNonDeleteDate(0);
    }
    void TearDown() override {
        KtMain::MailTrace = 0;
        ReceiveFixture::TearDown();
    }
    qint16 run(FakeMail::Pop3Server& pop3, bool automatic = false, QWidget* owner = nullptr) {
        account->setPOP3PortNo(QString::number(pop3.port()));
        return receiver->MailReadEx(automatic, owner);
    }
    // The subjects of the received mails stored, sorted.
    QStringList stored() {
        QStringList s = rows({QStringLiteral("件名")}, QStringLiteral("フラグ=0"));
        s.sort();
        return s;
    }
    // The ledger as "id|error" texts, sorted.
    QStringList ledger() {
        QStringList out;
        ldb::Recordset rs =
            mail.openRecordset(QStringLiteral("SELECT * FROM メッセージIDマスタ ORDER BY メッセージID"),
                               ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << rs[u"メッセージID"].text() + u'|' +
                       (rs[u"エラーフラグ"].toBool() ? QStringLiteral("E") : QStringLiteral("-"));
        rs.close();
        return out;
    }
    void ledgerRow(const QString& id, bool error) {
        mail.execute(
            QStringLiteral(
                "INSERT INTO メッセージIDマスタ (メッセージID, アカウントID, GOID, 受信日, 受信時間, "
                "差出人, 差出人アドレス, エラーフラグ, エラー詳細) VALUES (?,7,'{G}','2016/06/01',"
                "'09:00:00','Taro','taro@example.jp',?,'')"),
            {id, error});
    }
    // The subjects left on the server.
    static QStringList onServer(const FakeMail::Pop3Server& pop3) {
        QStringList out;
        for (const QByteArray& m : pop3.maildrop) {
            MimeMessage parsed;
            parsed.loadBytes(m);
            out << parsed.subject();
        }
        return out;
    }
    static QStringList subjects(std::initializer_list<int> numbers) {
        QStringList out;
        for (int n : numbers)
            out << QStringLiteral("mail ") + QString::number(n);
        return out;
    }
    Pop3Client pop;
};

TEST_F(MailReceiveTest, AFailedMessageStaysOnTheServerWithItsErrorRow) {
    for (const bool keepCopies : {false, true}) {
        SCOPED_TRACE(keepCopies ? "copies kept on the server" : "no copies");
        mail.execute(QStringLiteral("DELETE FROM メールフォルダ"));
        mail.execute(QStringLiteral("DELETE FROM メッセージIDマスタ"));
        account->setNonDelete(keepCopies);
        receiver->setCntErrMail(false);
        Pop3WithFaults pop3(messages(5));
        pop3.refuse.insert("RETR 3");
        QWidget owner;
        EXPECT_EQ(run(pop3, true, &owner), 5);
        EXPECT_EQ(receiver->ErrMailCnt(), 1);
        EXPECT_TRUE(receiver->CntErrMail());
        EXPECT_EQ(stored(), subjects({1, 2, 4, 5}));
        EXPECT_EQ(receiver->ReadState(), QStringLiteral("受信完了"));
        EXPECT_EQ(receiver->SetStatusBarPictureIndex(), QStringLiteral("NEW_MAIL"));
        EXPECT_TRUE(pop.Tag.isEmpty());
        if (keepCopies) {
            EXPECT_EQ(onServer(pop3), subjects({1, 2, 3, 4, 5}));
            EXPECT_EQ(ledger(), (QStringList{"m1@example.jp|-", "m2@example.jp|-", "m3@example.jp|E",
                                             "m4@example.jp|-", "m5@example.jp|-"}));
        } else {
            EXPECT_EQ(onServer(pop3), subjects({3}));
            EXPECT_EQ(ledger(), QStringList{"m3@example.jp|E"});
        }
        // Each stored once: a second run finds nothing new.
        EXPECT_EQ(run(pop3), 0);
        EXPECT_EQ(stored(), subjects({1, 2, 4, 5}));
        EXPECT_EQ(onServer(pop3), keepCopies ? subjects({1, 2, 3, 4, 5}) : subjects({3}));
    }
    // Not automatic, or without an owner: CntErrMail stays as it was.
    receiver->setCntErrMail(false);
    mail.execute(QStringLiteral("DELETE FROM メッセージIDマスタ"));
    Pop3WithFaults pop3(messages(2));
    pop3.refuse.insert("RETR 1");
    EXPECT_EQ(run(pop3, true, nullptr), 2);
    EXPECT_EQ(receiver->ErrMailCnt(), 1);
    EXPECT_FALSE(receiver->CntErrMail());
}

TEST_F(MailReceiveTest, AConnectionLostAtQuitDeletesNothingAndForgetsNothing) {
    rule(1, 1, QStringLiteral("(アドレス Like '*taro*')"), QStringLiteral("案件\\"), true,
         QStringLiteral("fw@example.jp"));
    FakeMail::Pop3Server first(messages(2));
    first.dropOn("QUIT");
    EXPECT_EQ(run(first), -1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().title, QStringLiteral("メール受信失敗"));
    EXPECT_TRUE(boxes.first().prompt.startsWith(QStringLiteral("ErrNumber：")));
    EXPECT_EQ(onServer(first), subjects({1, 2}));
    EXPECT_EQ(ledger(), (QStringList{"m1@example.jp|-", "m2@example.jp|-"}));
    EXPECT_EQ(stored(), subjects({1, 2}));
    EXPECT_EQ(server.delivered.size(), 2);
    EXPECT_TRUE(pop.Tag.isEmpty());

    // The next run: nothing new, no second forward; now the server deletes them.
    FakeMail::Pop3Server next(first.maildrop);
    EXPECT_EQ(run(next), 0);
    EXPECT_EQ(stored(), subjects({1, 2}));
    EXPECT_EQ(server.delivered.size(), 2);
    EXPECT_TRUE(next.maildrop.isEmpty());
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(MailReceiveTest, EdgeCasesOfARun) {
    // No POP3 server or no login name: -1, nothing touched.
    {
        FakeMail::Pop3Server pop3(messages(1));
        pop.Tag = QStringLiteral("mine");
        account->setPop3(QString());
        EXPECT_EQ(run(pop3), -1);
        account->setPop3(QStringLiteral("127.0.0.1"));
        account->setAcount(QString());
        EXPECT_EQ(run(pop3), -1);
        account->setAcount(QStringLiteral("user"));
        EXPECT_EQ(pop3.connections, 0);
        EXPECT_EQ(pop.Tag, QStringLiteral("mine"));
        EXPECT_TRUE(receiver->ReadState().isEmpty());
        EXPECT_TRUE(boxes.isEmpty());
    }
    // An empty server: no new mail, no clean-up.
    {
        FakeMail::Pop3Server pop3;
        EXPECT_EQ(run(pop3), 0);
        EXPECT_EQ(receiver->ReadState(), QStringLiteral("新着メール無し"));
        EXPECT_TRUE(receiver->SetStatusBarPictureIndex().isEmpty());
        EXPECT_FALSE(pop3.received("DELE"));
        EXPECT_TRUE(pop3.received("QUIT"));
    }
    // Nothing new, but the clean-up runs.
    {
        ledgerRow(QStringLiteral("m1@example.jp"), false);
        FakeMail::Pop3Server pop3(messages(1));
        EXPECT_EQ(run(pop3), 0);
        EXPECT_TRUE(pop3.maildrop.isEmpty());
        EXPECT_TRUE(ledger().isEmpty());
        EXPECT_TRUE(stored().isEmpty());
    }
    // The error row of message 3 puts it in the skip list: 1 and 2 go, 3 stays.
    {
        ledgerRow(QStringLiteral("m3@example.jp"), true);
        FakeMail::Pop3Server pop3(messages(3));
        EXPECT_EQ(run(pop3), 2);
        EXPECT_EQ(onServer(pop3), subjects({3}));
        EXPECT_EQ(ledger(), QStringList{"m3@example.jp|E"});
        mail.execute(QStringLiteral("DELETE FROM メッセージIDマスタ"));
        mail.execute(QStringLiteral("DELETE FROM メールフォルダ"));
    }
    // Copies kept for 3 days: the old received message goes, with its ledger row.
    {
        account->setNonDelete(true);
        account->setNonDeleteDate(3);
        ledgerRow(QStringLiteral("m1@example.jp"), false);
        ledgerRow(QStringLiteral("m2@example.jp"), false);
        FakeMail::Pop3Server pop3(
            {message(1, true, "Wed, 01 Jun 2016 08:00:00 +0900"), message(2), message(3)});
        EXPECT_EQ(run(pop3), 1);
        EXPECT_EQ(onServer(pop3), subjects({2, 3}));
        EXPECT_EQ(ledger(), (QStringList{"m2@example.jp|-", "m3@example.jp|-"}));
        // Copies kept without a day limit: nothing is ever deleted.
        account->setNonDeleteDate(0);
        FakeMail::Pop3Server again(pop3.maildrop);
        EXPECT_EQ(run(again), 0);
        EXPECT_FALSE(again.received("DELE"));
        EXPECT_EQ(onServer(again), subjects({2, 3}));
        account->setNonDelete(false);
        mail.execute(QStringLiteral("DELETE FROM メッセージIDマスタ"));
        mail.execute(QStringLiteral("DELETE FROM メールフォルダ"));
    }
    // POP before SMTP: the connect text stays.
    {
        receiver->setPopBeforeSMTP(true);
        FakeMail::Pop3Server pop3(messages(1));
        EXPECT_EQ(run(pop3), 1);
        EXPECT_EQ(receiver->ReadState(), QStringLiteral("接続中・・・（ user ）"));
        EXPECT_EQ(receiver->SetStatusBarPictureIndex(), QStringLiteral("Proccessing..."));
        receiver->setPopBeforeSMTP(false);
    }
    // A log-in the server refuses: -1 with the box, nothing stored.
    {
        mail.execute(QStringLiteral("DELETE FROM メッセージIDマスタ"));
        mail.execute(QStringLiteral("DELETE FROM メールフォルダ"));
        FakeMail::Pop3Server pop3(messages(1));
        pop3.password = QStringLiteral("other");
        EXPECT_EQ(run(pop3), -1);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.first().buttons, int(MsgBox::vbCritical));
        EXPECT_TRUE(pop.Tag.isEmpty());
        EXPECT_TRUE(stored().isEmpty());
        boxes.clear();
        EXPECT_EQ(run(pop3, true), -1);
        EXPECT_TRUE(boxes.isEmpty()) << "an automatic run shows no box";
    }
}

TEST_F(MailReceiveTest, AMessageWithoutReceivedIsTakenBySecondPassWithItsBody) {
    KtMain::MailTrace = 1;
    for (const char* sub : {"Temp\\MailTrace", "Temp\\MsgLog", "Temp\\MsgLog\\tmp"})
        QDir().mkpath(folder.path(QString::fromLatin1(sub)));
    FakeMail::Pop3Server pop3({message(1), message(2, false)});
    answers = {MsgBox::vbNo};
    EXPECT_EQ(run(pop3), 1) << "the second pass's count";
    EXPECT_EQ(stored(), subjects({1, 2}));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().title, QStringLiteral("メール判断"));
    EXPECT_TRUE(pop3.maildrop.isEmpty());
    EXPECT_EQ(pop3.connections, 2);
    const QStringList second = rows({QStringLiteral("GOID"), QStringLiteral("保存フォルダ")},
                                    QStringLiteral("件名=?"), {QStringLiteral("mail 2")});
    ASSERT_EQ(second.size(), 1);
    MimeMessage saved;
    ASSERT_TRUE(saved.loadFile(folder.path(QStringLiteral("mail\\") + second.first().section(u'|', 1) +
                                           second.first().section(u'|', 0, 0) + QStringLiteral(".eml"))));
    EXPECT_EQ(saved.bodyText().trimmed(), QStringLiteral("body 2"));
    // With the trace switch on, a copy of the doubtful download is kept.
    const QStringList copies = files(QStringLiteral("Temp\\MsgLog\\tmp"));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(copies.first().endsWith(QStringLiteral("0.tmp")));
}

TEST_F(MailReceiveTest, AMessageWithoutDateIsStoredOnceWithItsReceptionTime) {
    // No date can be formed: a Received field without ';', and no Message-ID either.
    QByteArray undated = message(1);
    undated.replace("Received: from mx by mail; ", "Received: from mx by mail ");
    undated.replace("Message-ID: <m1@example.jp>\r\n", "");
    QByteArray withId = message(2);
    withId.replace("Received: from mx by mail; ", "Received: from mx by mail ");
    account->setNonDelete(true);
    account->setNonDeleteDate(3);
    FakeMail::Pop3Server pop3({undated, withId});
    EXPECT_EQ(run(pop3), 2);
    EXPECT_EQ(rows({QStringLiteral("受信日"), QStringLiteral("受信時間")}, QStringLiteral("フラグ=0")),
              (QStringList{"2016/06/14|09:05:33", "2016/06/14|09:05:33"}));
    EXPECT_EQ(ledger(), QStringList{"m2@example.jp|-"});
    // The next runs know both; the keep days cannot judge their age: they stay.
    for (int i = 0; i < 2; ++i) {
        Clock::setFixed(QDateTime(QDate(2016, 6, 30 - i), QTime(10, 0)));
        EXPECT_EQ(run(pop3), 0);
        EXPECT_EQ(stored(), subjects({1, 2}));
        EXPECT_EQ(onServer(pop3), subjects({1, 2}));
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// A notice with neither Message-ID nor date shares subject and sender with a mail
// stored before: an account that keeps no copies takes it in before the QUIT that
// deletes every message.
TEST_F(MailReceiveTest, AnUndatedNoticeLikeAStoredMailIsTakenIn) {
    FakeMail::Pop3Server first(
        {plainMail("a@x", "notice", "first", "Received: from mx by mail; Tue, 14 Jun 2016 09:00:00 +0900\r\n")});
    EXPECT_EQ(run(first), 1);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("notice")});
    QByteArray undated = plainMail("a@x", "notice", "second", "Received: from mx by mail\r\n");
    undated.replace("Date: Tue, 14 Jun 2016 09:00:00 +0900\r\n", "");
    undated.replace("Message-ID: <m1@example.jp>\r\n", "");
    FakeMail::Pop3Server second({undated});
    EXPECT_EQ(run(second), 1);
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("notice"), QStringLiteral("notice")}));
    EXPECT_TRUE(onServer(second).isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MailReceiveTest, ATabSubjectWithoutMessageIdIsStoredOnce) {
    QByteArray tabbed = message(1);
    tabbed.replace("Message-ID: <m1@example.jp>\r\n", "");
    tabbed.replace("Subject: mail 1", "Subject: mail\t1\r\n\tfolded");
    account->setNonDelete(true);
    FakeMail::Pop3Server pop3({tabbed});
    for (int i = 0; i < 3; ++i)
        run(pop3);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("mail1 folded")});
}

TEST_F(MailReceiveTest, AnAutomaticMailSentBeforeAFailureIsNotSentAgain) {
    // Storing the received row fails: the mail gets its error row. Once the error rows
    // are cleared the mail comes in again and is stored, and its forward and reply have
    // gone out exactly once. A mail taken in with others sends them only after it is
    // stored; one without Received field is taken in alone and sends them before it is
    // stored, so the record of the first attempt keeps the second from sending again.
    const QStringList both{"fw@example.jp", "taro@example.jp"};
    const struct {
        bool received;
        QStringList afterFailure;
    } cases[] = {{true, {}}, {false, both}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        for (const char* table : {"メールフォルダ", "メッセージIDマスタ", "自動送信マスタ", "仕訳マスタ"})
            mail.execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
        server.delivered.clear();
        rule(1, 1, QStringLiteral("(件名 Like '*mail*')"), QStringLiteral("転送\\"), true,
             QStringLiteral("fw@example.jp"), true);
        failWritesWhen(mail, QStringLiteral("メールフォルダ"), "INSERT", QStringLiteral("NEW.フラグ=0"));
        FakeMail::Pop3Server pop3({message(1, c.received)});
        EXPECT_EQ(run(pop3), 1);
        EXPECT_EQ(ledger(), QStringList{"m1@example.jp|E"});
        EXPECT_EQ(deliveries(), c.afterFailure);
        dropForcedFailures(mail);
        EXPECT_TRUE(mMail::DeleteErrMailID());
        EXPECT_EQ(run(pop3), 1);
        EXPECT_EQ(stored(), subjects({1}));
        EXPECT_EQ(deliveries(), both);
        EXPECT_TRUE(onServer(pop3).isEmpty());
        // The message is gone from the server: its records go with its ledger row.
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT COUNT(*) FROM 自動送信マスタ"),
                                               ldb::RecordsetKind::Snapshot);
        EXPECT_EQ(rs.field(0).toLong(), 0);
        rs.close();
    }
}

TEST_F(MailReceiveTest, ARulesFolderThatCannotBeMadeFilesInTheInboxAndIsReportedAfterTheBatch) {
    // A file stands where the rule's folder should be made.
    QDir().mkpath(folder.path(QStringLiteral("mail")));
    {
        QFile blocker(folder.path(QStringLiteral("mail\\案件")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    rule(1, 1, QStringLiteral("(件名 Like '*mail*')"), QStringLiteral("案件\\"));
    boxes.clear();
    FakeMail::Pop3Server pop3({message(1)});
    EXPECT_EQ(run(pop3), 1);  // the write-transaction check of the test main fails a box inside the batch
    EXPECT_EQ(stored(), subjects({1}));
    EXPECT_EQ(rows({QStringLiteral("保存フォルダ")}, QStringLiteral("フラグ=0")), QStringList{QStringLiteral("受信フォルダ\\")});
    QStringList prompts;
    for (const MsgBox::Request& r : boxes)
        prompts << r.prompt;
    EXPECT_TRUE(prompts.contains(QStringLiteral("58\r\n") + VbError::describe(58))) << prompts.join(u'|').toStdString();
}

TEST_F(MailReceiveTest, TracesAndReceiveLogsRotate) {
    KtMain::MailTrace = 1;
    for (const char* sub : {"Temp\\MailTrace", "Temp\\MsgLog", "Temp\\MsgLog\\tmp"})
        QDir().mkpath(folder.path(QString::fromLatin1(sub)));
    for (const int present : {100, 99}) {
        SCOPED_TRACE(present);
        const QString traces = folder.path(QStringLiteral("Temp\\MailTrace"));
        for (const QString& f : QDir(traces).entryList(QDir::Files))
            QFile::remove(traces + u'/' + f);
        for (int i = 0; i < present; ++i)
            QFile(traces + QStringLiteral("/2000%1_7.log").arg(i, 10, 10, QLatin1Char('0')))
                .open(QIODevice::WriteOnly);
        mail.execute(QStringLiteral("DELETE FROM メッセージIDマスタ"));
        FakeMail::Pop3Server pop3(messages(1));
        EXPECT_EQ(run(pop3), 1);
        const QStringList after = QDir(traces).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(after.size(), 100);
        EXPECT_EQ(after.contains(QStringLiteral("20000000000000_7.log")), present == 99);
        EXPECT_EQ(after.last(), QStringLiteral("20160614090533_7.log"));
        QFile trace(traces + QStringLiteral("/20160614090533_7.log"));
        ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
        const QByteArray text = trace.readAll();
        EXPECT_TRUE(text.contains("PASS ********"));
        EXPECT_FALSE(text.contains("secret"));
        EXPECT_TRUE(trace.permissions() & QFile::WriteGroup);
    }
    // The receive log: CP932, one record per line in double quotes.
    QFile log(folder.path(QStringLiteral("Temp\\MsgLog\\20160614090533_7.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = TextCodec::fromCp932(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\"ID:m1@example.jp TIME:")));
    EXPECT_TRUE(text.contains(QStringLiteral(" FROM:Taro|taro@example.jp\"\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"ヘッダ---->\r\nReceived:")));
    EXPECT_TRUE(log.permissions() & QFile::WriteGroup);

    // A missing trace folder fails the run.
    QDir(folder.path(QStringLiteral("Temp\\MailTrace"))).removeRecursively();
    FakeMail::Pop3Server pop3(messages(1));
    EXPECT_EQ(run(pop3), -1);
}

TEST_F(MailReceiveTest, DownloadsLieInThePassesOwnFolder) {
    const QString own = AppEnv::nativePath(receiver->DownloadFolder());
    EXPECT_TRUE(own.contains(QStringLiteral("/Temp\\office01\\mailrecv")) ||
                own.contains(QStringLiteral("/Temp/office01/mailrecv")));
    // Another user's download and a file of the shared mail folder stay.
    const QString others =
        folder.path(QStringLiteral("Temp\\office02\\mailrecv") +
                    QString::number(QCoreApplication::applicationPid()) + QStringLiteral("\\ABC0.tmp"));
    QDir().mkpath(QFileInfo(others).absolutePath());
    QFile(others).open(QIODevice::WriteOnly);
    QDir().mkpath(folder.path(QStringLiteral("mail")));
    QFile(folder.path(QStringLiteral("mail\\loose.tmp"))).open(QIODevice::WriteOnly);
    FakeMail::Pop3Server pop3(messages(2));
    EXPECT_EQ(run(pop3), 2);
    EXPECT_TRUE(QFileInfo::exists(others));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("mail\\loose.tmp"))));
    EXPECT_FALSE(QFileInfo::exists(own)) << "the pass's own folder is gone";
    {   // a message file taken over into the mail folder: "remake-" + name, or its own name
        QFile a(folder.path(QStringLiteral("mail\\a.eml")));
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("Subject: x\r\n\r\nbody\r\n");
    }
    EXPECT_EQ(receiver->RemakeMessage(QStringLiteral("a.eml"), false), AppFolder() + QStringLiteral("mail\\remake-a.eml"));
    QFile remade(folder.path(QStringLiteral("mail\\remake-a.eml")));
    ASSERT_TRUE(remade.open(QIODevice::ReadOnly));
    EXPECT_EQ(remade.readAll(), QByteArray("Subject: x\r\n\r\nbody\r\n"));
    const QString outside = folder.path(QStringLiteral("b.eml"));
    QFile::copy(folder.path(QStringLiteral("mail\\a.eml")), outside);
    EXPECT_EQ(receiver->RemakeMessage(outside, true), AppFolder() + QStringLiteral("mail\\b.eml"));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("mail\\b.eml"))));
    EXPECT_THROW(receiver->RemakeMessage(QStringLiteral("missing.eml"), false), AppError);
}

// ---- the receive lock ----

const QString kLockWorker = QStringLiteral("MAIL_LOCK_WORKER");

const QString kReceiveWorker = QStringLiteral("MAIL_RECEIVE_WORKER");
constexpr int kKilledRunMessages = 1000;

// The message files of received mails below the mail folder, by GOID (the copies of
// sent mails lie in 送信済フォルダ).
QSet<QString> emlFiles(const QString& mailFolder) {
    QSet<QString> out;
    QDirIterator it(mailFolder, {QStringLiteral("*.eml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (const QFileInfo file(it.next()); file.dir().dirName() != QStringLiteral("送信済フォルダ"))
            out.insert(file.completeBaseName());
    return out;
}

// The subjects of the mails a worker's SMTP server took, one a line, appended as they
// come so that a killed worker leaves those it had sent.
class RecordingSmtp : public FakeMail::SmtpServer {
public:
    explicit RecordingSmtp(const QString& path) : m_file(path) {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
            ADD_FAILURE() << path.toStdString();
    }

protected:
    void onLine(QSslSocket* socket, const QByteArray& line) override {
        SmtpServer::onLine(socket, line);
        for (; m_written < delivered.size(); ++m_written) {
            MimeMessage parsed;
            parsed.loadBytes(delivered.at(m_written).data);
            m_file.write(parsed.subject().toUtf8() + '\n');
            m_file.flush();
        }
    }

private:
    QFile m_file;
    qsizetype m_written = 0;
};

QString sentFile(const QString& workerOut) {
    return workerOut + QStringLiteral(".sent");
}

qsizetype sentCount(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
}

// A receive run killed at several moments: whatever it committed is whole (each ledger
// entry has its stored row, each row its message file once the owed moves are done at
// the next start), and a later run over the same server takes in the rest, so every
// message is stored exactly once. With a rule that forwards, only mails the killed run
// stored were forwarded by it, none twice, and the later run forwards the others.
TEST_F(MailReceiveTest, AKilledRunLosesNoMailAndStoresNoneTwice) {
    QStringList all;
    QSet<QString> matching; // the subjects the rule takes
    for (int i = 1; i <= kKilledRunMessages; ++i) {
        all << QStringLiteral("mail ") + QString::number(i);
        if (all.last().contains(u'7'))
            matching.insert(all.last());
    }
    all.sort();
    const QString mailFolder = folder.path(QStringLiteral("mail"));
    for (const bool forwards : {false, true}) {
        mail.execute(QStringLiteral("DELETE FROM 仕訳マスタ"));
        rule(1, 1, QStringLiteral("(件名 Like '*7*')"), QStringLiteral("七\\"), true,
             forwards ? QStringLiteral("fw@example.jp") : QString());
        // Killed a moment after so many mails are stored, or once a tenth as many forwards
        // have gone.
        for (const int killAt : {0, 40, 150, 400}) {
            SCOPED_TRACE(QStringLiteral("forwards %1, killed at %2").arg(forwards).arg(killAt).toStdString());
            for (const char* table :
                 {"メールフォルダ", "メッセージIDマスタ", "ファイル作業", "自動送信マスタ"})
                mail.execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
            QDir(mailFolder).removeRecursively();
            server.delivered.clear();
            const QString out = folder.path(QStringLiteral("recv%1%2.txt").arg(forwards).arg(killAt));
            const auto workers =
                ProcessRace::start(folder.folder(), kReceiveWorker, {out},
                                   QStringLiteral("MailReceiveTest.WorkerReceivesUntilKilled"));
            QElapsedTimer waited;
            waited.start();
            if (forwards) {
                // Killed right after one of its forwards has gone.
                while (killAt > 0 && sentCount(sentFile(out)) < killAt / 10 && waited.elapsed() < 60000)
                    QThread::usleep(200);
            } else {
                while (killAt > 0 && stored().size() < killAt && waited.elapsed() < 60000)
                    QThread::msleep(2);
                QThread::msleep(3);
            }
            workers.front()->kill();
            ASSERT_TRUE(workers.front()->waitForFinished(10000));

            FileJournal::finishAll(mail); // as the next start does
            QSet<QString> ledgerGoids;
            ldb::Recordset rs = mail.openRecordset(
                QStringLiteral("SELECT GOID FROM メッセージIDマスタ WHERE エラーフラグ=False"),
                ldb::RecordsetKind::Snapshot);
            for (; !rs.eof(); rs.moveNext())
                ledgerGoids.insert(rs.field(0).text());
            rs.close();
            const QStringList storedGoids = rows({QStringLiteral("GOID")}, QStringLiteral("フラグ=0"));
            ASSERT_LT(storedGoids.size(), kKilledRunMessages) << "the run ended before it was killed";
            const QSet<QString> storedSet(storedGoids.begin(), storedGoids.end());
            EXPECT_EQ(storedSet.size(), storedGoids.size());
            EXPECT_EQ(ledgerGoids, storedSet);
            EXPECT_EQ(emlFiles(mailFolder), storedSet);
            rs = mail.openRecordset(QStringLiteral("SELECT COUNT(*) FROM ファイル作業"),
                                    ldb::RecordsetKind::Snapshot);
            EXPECT_EQ(rs.field(0).value().toInt(), 0) << "moves still owed";
            rs.close();

            const QStringList storedByKilled = stored();
            QFile sent(sentFile(out));
            QStringList forwardedByKilled;
            if (sent.open(QIODevice::ReadOnly))
                forwardedByKilled = QString::fromUtf8(sent.readAll()).split(u'\n', Qt::SkipEmptyParts);
            const QSet<QString> forwardedSet(forwardedByKilled.begin(), forwardedByKilled.end());
            EXPECT_EQ(forwardedSet.size(), forwardedByKilled.size()) << "a mail forwarded twice";
            for (const QString& subject : forwardedByKilled) {
                EXPECT_TRUE(matching.contains(subject)) << subject.toStdString();
                EXPECT_TRUE(storedByKilled.contains(subject))
                    << "forwarded but not stored: " << subject.toStdString();
            }
            if (!forwards)
                EXPECT_TRUE(forwardedByKilled.isEmpty());

            FakeMail::Pop3Server again(messages(kKilledRunMessages));
            run(again);
            EXPECT_EQ(stored(), all);
            EXPECT_EQ(emlFiles(mailFolder).size(), kKilledRunMessages);
            EXPECT_TRUE(again.maildrop.isEmpty());
            // The later run forwards exactly the matching mails the killed one had not stored.
            QSet<QString> forwardedLater;
            for (const auto& m : server.delivered) {
                MimeMessage parsed;
                parsed.loadBytes(m.data);
                EXPECT_FALSE(forwardedLater.contains(parsed.subject())) << parsed.subject().toStdString();
                forwardedLater.insert(parsed.subject());
            }
            QSet<QString> expectedLater;
            if (forwards)
                for (const QString& subject : matching)
                    if (!storedByKilled.contains(subject))
                        expectedLater.insert(subject);
            EXPECT_EQ(forwardedLater, expectedLater);
        }
    }
}

// A mail whose stored row cannot be written among mails taken in together: it gets its
// error row and stays on the server; the others are stored with their files, and
// neither a staged file nor an owed move of the failed one is left.
TEST_F(MailReceiveTest, AFailedIntakeInABatchLeavesTheOthersWhole) {
    failWritesWhen(mail, QStringLiteral("メールフォルダ"), "INSERT", QStringLiteral("NEW.件名='mail 3'"));
    FakeMail::Pop3Server pop3(messages(5));
    EXPECT_EQ(run(pop3), 5);
    EXPECT_EQ(receiver->ErrMailCnt(), 1);
    EXPECT_EQ(stored(), subjects({1, 2, 4, 5}));
    EXPECT_EQ(ledger(), QStringList{"m3@example.jp|E"});
    EXPECT_EQ(onServer(pop3), subjects({3}));
    const QStringList goids = rows({QStringLiteral("GOID")});
    EXPECT_EQ(emlFiles(folder.path(QStringLiteral("mail"))), QSet<QString>(goids.begin(), goids.end()));
    QDirIterator it(folder.path(QStringLiteral("mail")), QDir::Files, QDirIterator::Subdirectories);
    QStringList others;
    while (it.hasNext())
        if (const QString f = it.next(); !f.endsWith(QStringLiteral(".eml")) && f.contains(QStringLiteral("{")))
            others << f;
    EXPECT_TRUE(others.isEmpty()) << others.join(u' ').toStdString();
    ldb::Recordset rs =
        mail.openRecordset(QStringLiteral("SELECT COUNT(*) FROM ファイル作業"), ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs.field(0).value().toInt(), 0);
    rs.close();
}

// The mail database refuses the commit of the second batch that holds mail rows (as a
// shared database busy at COMMIT, or a disk that cannot be waited for, does). The
// handle's own hooks keep doing their work.
struct SecondBatchRefused {
    explicit SecondBatchRefused(const ldb::Database& db) : connection(db.connection().get()) {
        sqlite3* h = connection->handle();
        sqlite3_update_hook(
            h,
            [](void* p, int, const char*, const char* table, sqlite3_int64) {
                if (QString::fromUtf8(table).startsWith(QStringLiteral("メールフォルダ")))
                    static_cast<SecondBatchRefused*>(p)->rows = true;
            },
            this);
        sqlite3_commit_hook(
            h,
            [](void* p) {
                auto* self = static_cast<SecondBatchRefused*>(p);
                self->connection->reservedSeq.clear();
                const bool batch = std::exchange(self->rows, false);
                return batch && ++self->batches == 2 ? 1 : 0;
            },
            this);
        sqlite3_rollback_hook(
            h,
            [](void* p) {
                auto* self = static_cast<SecondBatchRefused*>(p);
                self->connection->reservedSeq.clear();
                self->rows = false;
            },
            this);
    }
    ~SecondBatchRefused() {
        sqlite3* h = connection->handle();
        sqlite3_update_hook(h, nullptr, nullptr);
        sqlite3_commit_hook(h, [](void* p) { static_cast<ldb::Connection*>(p)->reservedSeq.clear(); return 0; }, connection);
        sqlite3_rollback_hook(h, [](void* p) { static_cast<ldb::Connection*>(p)->reservedSeq.clear(); }, connection);
    }
    ldb::Connection* connection;
    bool rows = false;
    int batches = 0;
};

// A batch that cannot commit stores none of its mails: every one of them stays on the
// server, though the account keeps no copy and the session's end deletes the rest; the
// next run takes them in.
TEST_F(MailReceiveTest, MailsOfABatchThatFailsToCommitStayOnTheServer) {
    constexpr int kCount = 70;  // more than two fetch groups: at least three batches
    QStringList all;
    for (int i = 1; i <= kCount; ++i)
        all << QStringLiteral("mail ") + QString::number(i);
    all.sort();
    FakeMail::Pop3Server pop3(messages(kCount));
    {
        const SecondBatchRefused refused(mail);
        run(pop3);
        ASSERT_GE(refused.batches, 2) << "a second batch was committed";
    }
    const QStringList first = stored(), left = onServer(pop3);
    EXPECT_FALSE(left.isEmpty());
    EXPECT_FALSE(first.isEmpty());
    QStringList either = first + left;
    either.sort();
    EXPECT_EQ(either, all) << "every mail is stored or still on the server, and none is both";
    EXPECT_EQ(receiver->ErrMailCnt(), left.size());

    run(pop3);
    EXPECT_EQ(stored(), all);
    EXPECT_TRUE(onServer(pop3).isEmpty());
}

// Runs only as the worker of the test above: receives from a server of its own into
// the test's installation until it is killed.
TEST_F(MailReceiveTest, WorkerReceivesUntilKilled) {
    const QString out = qEnvironmentVariable(kReceiveWorker.toLatin1().constData());
    if (out.isEmpty())
        GTEST_SKIP();
    mShellKt::CloseObjects(db, mail);
    AppEnv::setAppFolder(qEnvironmentVariable("Q5TAV_FOLDER"));
    mShellKt::OpenMainDatabase(db);
    mShellKt::OpenMainDatabase(mail, true);
    FakeMail::Pop3Server pop3(messages(kKilledRunMessages));
    RecordingSmtp smtpServer(sentFile(out));
    account->setSMTPPortNo(QString::number(smtpServer.port()));
    ProcessRace::waitForStart(out);
    run(pop3);
}

const QString kOwedWorker = QStringLiteral("MAIL_OWED_WORKER");

// The inbox file a killed run committed but had not put in place yet: its staged copy
// under the run's own private name, its move owed to the journal.
QString owedTarget() {
    return AppEnv::nativePath(AppFolder() + QStringLiteral("mail\\受信フォルダ\\{00000000-0000-0000-0000-00000000AAAA}.eml"));
}

// A run of another process killed between its batch's commit and the move of its file:
// a receive of this process into the same folder meanwhile leaves that file alone, and
// the next start puts it in place.
TEST_F(MailReceiveTest, AReceiveKeepsTheFileAKilledRunStillOwes) {
    const QString out = folder.path(QStringLiteral("owed.txt"));
    const auto workers = ProcessRace::start(folder.folder(), kOwedWorker, {out},
                                            QStringLiteral("MailReceiveTest.WorkerCommitsAMoveAndStays"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(out + QStringLiteral(".committed")); }, 60000));
    const qint64 killed = workers.front()->processId();
    workers.front()->kill();
    ASSERT_TRUE(workers.front()->waitForFinished(10000));
    ASSERT_TRUE(QFile::exists(owedTarget() + u'.' + ProcessFiles::tagOf(killed) + QStringLiteral(".tmp")));

    FakeMail::Pop3Server pop3(messages(2));
    run(pop3);
    EXPECT_EQ(stored(), subjects({1, 2}));

    FileJournal::finishAll(mail);  // as the next start does
    QFile placed(owedTarget());
    ASSERT_TRUE(placed.open(QIODevice::ReadOnly)) << "the killed run's mail is lost";
    EXPECT_EQ(placed.readAll(), QByteArray("owed mail"));
}

// Runs only as the worker of the test above: commits a staged inbox file's move, then
// waits to be killed before doing it.
TEST_F(MailReceiveTest, WorkerCommitsAMoveAndStays) {
    const QString out = qEnvironmentVariable(kOwedWorker.toLatin1().constData());
    if (out.isEmpty())
        GTEST_SKIP();
    mShellKt::CloseObjects(db, mail);
    AppEnv::setAppFolder(qEnvironmentVariable("Q5TAV_FOLDER"));
    mShellKt::OpenMainDatabase(mail, true);
    ProcessRace::waitForStart(out);
    const QString staged = ProcessFiles::privatePath(owedTarget());
    QDir().mkpath(QFileInfo(staged).absolutePath());
    SafeFile::write(staged, QByteArray("owed mail"), QStringLiteral("WorkerCommitsAMoveAndStays"));
    FileJournal journal(mail, FileJournal::kMailTable);
    ldb::Transaction tx(mail);
    ASSERT_TRUE(journal.addMove(staged, owedTarget()));
    tx.commit();
    QFile committed(out + QStringLiteral(".committed"));
    ASSERT_TRUE(committed.open(QIODevice::WriteOnly));
    committed.close();
    QThread::sleep(120);
}

QString lockName() {
    return mMail::ReceiveLockName(QStringLiteral("Race") +
                                  QString::number(QCoreApplication::applicationPid()));
}

TEST(MailReceiveLock, TriedTwiceAndUnlocked) {
    EXPECT_EQ(mMail::ReceiveLockName(QStringLiteral("Office01")), QStringLiteral("mail_protect_C_office01"));
    mMail::ReceiveLockHandle first;
    mMail::ReceiveLockHandle second;
    ASSERT_TRUE(mMail::TryLockDuplicateMailProtect(first, lockName()));
    EXPECT_FALSE(mMail::TryLockDuplicateMailProtect(second, lockName()));
    EXPECT_FALSE(bool(second));
    mMail::UnlockDuplicateMailProtect(second); // an empty handle: nothing
    EXPECT_TRUE(bool(first));
    mMail::UnlockDuplicateMailProtect(first);
    EXPECT_FALSE(bool(first));
    EXPECT_TRUE(mMail::TryLockDuplicateMailProtect(second, lockName()));
    mMail::UnlockDuplicateMailProtect(second);
}

TEST(MailReceiveLock, TwoProcessesAtOnceAndAKilledHolder) {
    TempAppFolder folder;
    const QString name = lockName() + QStringLiteral("x");
    QStringList outputs;
    for (int i = 0; i < 2; ++i)
        outputs << folder.path(QStringLiteral("lock%1.txt").arg(i));
    {
        // The workers read the lock's name from the output's folder.
        QFile n(folder.path(QStringLiteral("lockname")));
        ASSERT_TRUE(n.open(QIODevice::WriteOnly));
        n.write(name.toUtf8());
    }
    const auto workers =
        ProcessRace::start(folder.folder(), kLockWorker, outputs, QStringLiteral("MailLockWorker.*"));
    int taken = 0;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(workers[i]->waitForFinished(60000));
        QFile f(outputs[i]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << workers[i]->readAll().toStdString();
        taken += f.readAll().trimmed() == "1" ? 1 : 0;
    }
    EXPECT_EQ(taken, 1);

    // A holder killed without unlocking: its lock is taken over.
    const QString holderOut = folder.path(QStringLiteral("holder.txt"));
    QProcess holder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("Q5TAV_FOLDER"), folder.folder());
    env.insert(kLockWorker, holderOut);
    env.insert(QStringLiteral("MAIL_LOCK_HOLD"), QStringLiteral("1"));
    holder.setProcessEnvironment(env);
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=MailLockWorker.*")});
    QFile go(ProcessRace::startSignalOf(holderOut));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo(holderOut).size() && waited.elapsed() < 60000)
        QThread::msleep(20);
    mMail::ReceiveLockHandle mine;
    EXPECT_FALSE(mMail::TryLockDuplicateMailProtect(mine, name)) << "held by the living holder";
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_TRUE(mMail::TryLockDuplicateMailProtect(mine, name));
    mMail::UnlockDuplicateMailProtect(mine);
}

// Runs only as a worker of the test above: tries the lock at the start signal and
// writes "1" (taken) or "0"; holds a taken lock for a while (or until killed).
TEST(MailLockWorker, TriesTheLock) {
    const QString out = qEnvironmentVariable("MAIL_LOCK_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    QFile n(QFileInfo(out).absolutePath() + QStringLiteral("/lockname"));
    ASSERT_TRUE(n.open(QIODevice::ReadOnly));
    const QString name = QString::fromUtf8(n.readAll());
    ProcessRace::waitForStart(out);
    mMail::ReceiveLockHandle handle;
    const bool taken = mMail::TryLockDuplicateMailProtect(handle, name);
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(taken ? "1" : "0");
    f.close();
    QThread::msleep(qEnvironmentVariableIsSet("MAIL_LOCK_HOLD") ? 60000 : 1500);
    mMail::UnlockDuplicateMailProtect(handle);
}

} // namespace
