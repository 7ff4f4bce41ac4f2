/*
 * Checks how the Message-ID ledger decides which messages on a POP3 server to fetch, delete or
 * leave, and how its rows are added and removed. Except for the last test, which logs in to a fake
 * server, no connection is made: ledgerRow() and stored() fill the tables, message() builds raw
 * mails and classify() passes them to ClassifyServerMessages. gErrMailDeleteMode is a global that
 * switches between one ledger for all accounts (0) and one per account (1), so TearDown() resets
 * it. Ages count from the fixed clock, 14 June 2016, which makes the default message 13 days old.
 */
#include <QFile>
#include <QDir>
// The Message-ID ledger: cleaned identifiers, the classification of a server's
// messages into new, due and kept ones (with the duplicate test for messages without
// identifier), one ledger for all accounts or one per account, error rows and their
// clearing with the monthly log, and the deletions through the fake POP3 server.
#include "mail/ReceiveFixture.h"
#include "platform/vb/Clock.h"
#include "platform/ini/IniFile.h"
#include "core/log/cLogger2.h"

#include "mail/cMailProperty.h"
#include "mail/mMail_ledger.h"
#include "platform/mail/Pop3Client.h"
#include "platform/text/TextCodec.h"

namespace {

// The helpers are public because the setup lambdas below call them through a MailLedgerTest
// reference; protected members could not be reached that way from the class that TEST_F derives.
class MailLedgerTest : public ReceiveFixture {
public:
    void TearDown() override {
        gErrMailDeleteMode = 0;
        ReceiveFixture::TearDown();
    }
    void ledgerRow(const QString& id, int acount, bool error, const QString& detail = {}) {
        // The GOID is built from the identifier, so "e1@x" gives "{G-e1@x}", and the reception
        // date is 1 June; the expected log lines below rely on both.
        mail.execute(QStringLiteral("INSERT INTO メッセージIDマスタ (メッセージID, アカウントID, GOID, 受信日, 受信時間, "
                                    "差出人, 差出人アドレス, エラーフラグ, エラー詳細) VALUES (?,?,?,?,?,?,?,?,?)"),
                     {id, acount, QStringLiteral("{G-") + id + u'}', QStringLiteral("2016/06/01"),
                      QStringLiteral("09:00:00"), QStringLiteral("Taro"), QStringLiteral("taro@example.jp"), error,
                      detail});
    }
    static QByteArray message(const QByteArray& id, const QByteArray& subject = "hello",
                              const QByteArray& date = "Wed, 01 Jun 2016 09:00:00 +0900") {
        QByteArray out = "From: Taro <taro@example.jp>\r\nSubject: " + subject + "\r\nDate: " + date + "\r\n";
        if (!id.isEmpty())
            out += "Message-ID: " + id + "\r\n";
        return out + "\r\nbody\r\n";
    }
    // The ledger as "id|account|error" texts.
    QStringList ledger() {
        QStringList out;
        ldb::Recordset rs = mail.openRecordset(
            QStringLiteral("SELECT * FROM メッセージIDマスタ ORDER BY メッセージID, アカウントID"),
            ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << rs[u"メッセージID"].text() + u'|' + rs[u"アカウントID"].text() + u'|' +
                       (rs[u"エラーフラグ"].toBool() ? QStringLiteral("E") : QStringLiteral("-"));
        rs.close();
        return out;
    }
    // Classifies the messages for the account; "new / delete / skip".
    QString classify(const QList<QByteArray>& raws, qint16 acount) {
        // The list keeps the messages alive while the callback hands out references to them.
        // Server numbers start at 1, hence n - 1.
        std::vector<std::unique_ptr<MimeMessage>> messages;
        for (const QByteArray& raw : raws) {
            messages.push_back(std::make_unique<MimeMessage>());
            messages.back()->loadBytes(raw);
        }
        QString deleteList;
        QString skipList;
        const QString newList = receiver->ClassifyServerMessages(
            mail, int(messages.size()), [&](int n) -> const MimeMessage& { return *messages[size_t(n - 1)]; },
            deleteList, acount, skipList);
        return newList + QStringLiteral(" / ") + deleteList + QStringLiteral(" / ") + skipList;
    }
    // A stored mail with the date, time, subject and address of a message.
    void stored(const QByteArray& raw, const QString& subject, const QString& folderName, int flag) {
        MimeMessage m;
        m.loadBytes(raw);
        // Read from the message itself, so that the stored row and the message agree. Taking the
        // first and the last word drops a weekday between them, as in "2016/06/01 (水) 09:00:00".
        const QString date = cMailRead::GetMailDate(m, false);
        mail.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 受信日, 受信時間, 件名, "
                                    "アドレス) VALUES ('{S}',?,?,?,?,?,'taro@example.jp')"),
                     {flag, folderName, date.section(u' ', 0, 0), date.section(u' ', -1), subject});
    }
    QString readLog(const QString& name) const {
        QFile f(folder.path(name));
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QString();
    }
};

} // namespace

// Angle brackets, the apostrophe, the bar and the opening square bracket are removed; the closing
// square bracket stays, so "<a'b|c[d]e@x>" becomes "abcd]e@x". A message without the field gives
// an empty identifier.
TEST_F(MailLedgerTest, MessageIdLosesUnsafeCharacters) {
    const struct {
        QByteArray field;
        const char* id;
    } cases[] = {
        {"<abc@example.jp>", "abc@example.jp"},
        {"<a'b|c[d]e@x>", "abcd]e@x"},
        {"", ""},
    };
    for (const auto& c : cases) {
        MimeMessage m;
        m.loadBytes(message(c.field));
        EXPECT_EQ(cMailRead::GetMessageID(m), QString::fromLatin1(c.id)) << c.field.constData();
    }
}

// The identifier's DEBUG line names the message's date text, not its raw Date field.
TEST_F(MailLedgerTest, TheIdentifiersLogLineNamesTheDateText) {
    Clock::setFixed(QDateTime(QDate(2016, 6, 1), QTime(8, 0, 0)));
    {
        // The setting has to be on disk before the logger is configured; the end of this block
        // destroys the QFile, which closes the file and writes out its contents.
        QDir().mkpath(folder.path(QStringLiteral("system")));
        QFile ini(folder.path(QStringLiteral("system\\SysDat.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[System]\r\nForceDebugOut=1\r\n");
    }
    // Settings read earlier may still be cached, and the new ForceDebugOut would then go unseen.
    IniFile::clearCache();
    ConfigureGlobalLogger();
    MimeMessage m;
    // The Received time is 09:30 and the Date field says 09:00, so the two dates can be told apart
    // in the log line.
    m.loadBytes("Received: by mx; Wed, 01 Jun 2016 09:30:00 +0900\r\n" + message("<d@x>"));
    EXPECT_EQ(cMailRead::GetMessageID(m), QStringLiteral("d@x"));
    const QString dateText = cMailRead::GetMailDate(m, false);
    const QString text = readLog(QStringLiteral("kelto20160601.log"));
    EXPECT_TRUE(text.contains(QStringLiteral(" Subject:hello Date:") + dateText)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Date:Wed, 01 Jun"))) << text.toStdString();
}

// With a keep time of 3 days a known message of 1 June, 13 days old, is due for deletion, while
// one of 13 June, 1 day old, appears in no list. With 0 a received message is in no list either,
// and an error row puts it in the skip list. Without Message-ID the stored mails are searched
// instead; one in 削除済 counts as a duplicate, a sent mail (flag 3) does not.
TEST_F(MailLedgerTest, ClassificationOfServerMessages) {
    const QByteArray recent = "Mon, 13 Jun 2016 09:00:00 +0900";
    const struct {
        const char* name;
        std::function<void(MailLedgerTest&)> setup;
        qint16 keepDays;
        QByteArray message;
        const char* lists; // new / delete / skip
    } cases[] = {
        {"new", [](MailLedgerTest&) {}, 0, message("<a@x>"), "1 /  / "},
        {"received", [](MailLedgerTest& t) { t.ledgerRow("a@x", 7, false); }, 0, message("<a@x>"), " /  / "},
        {"error row without keep time: kept on the server",
         [](MailLedgerTest& t) { t.ledgerRow("a@x", 7, true); }, 0, message("<a@x>"), " /  / 1"},
        {"error row with keep time 3: tested for age instead",
         [](MailLedgerTest& t) { t.ledgerRow("a@x", 7, true); }, 3, message("<a@x>"), " / 1 / "},
        {"received, not yet due", [](MailLedgerTest& t) { t.ledgerRow("a@x", 7, false); }, 3,
         message("<a@x>", "hello", recent), " /  / "},
        {"no Message-ID, nothing stored", [](MailLedgerTest&) {}, 3, message(""), "1 /  / "},
        {"no Message-ID, stored in 削除済",
         [](MailLedgerTest& t) { t.stored(message(""), QStringLiteral("hello"), QStringLiteral("削除済\\"), 1); }, 0,
         message(""), " /  / "},
        {"no Message-ID, stored only as a sent mail",
         [](MailLedgerTest& t) { t.stored(message(""), QStringLiteral("hello"), QStringLiteral("受信フォルダ\\"), 3); },
         0, message(""), "1 /  / "},
        {"no Message-ID, another subject",
         [](MailLedgerTest& t) { t.stored(message(""), QStringLiteral("other"), QStringLiteral("受信フォルダ\\"), 0); },
         0, message(""), "1 /  / "},
        {"no Message-ID, a subject with an apostrophe is not compared",
         [](MailLedgerTest& t) { t.stored(message(""), QStringLiteral("other"), QStringLiteral("受信フォルダ\\"), 0); },
         0, message("", "it's"), " /  / "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mail.execute(QStringLiteral("DELETE FROM メッセージIDマスタ"));
        mail.execute(QStringLiteral("DELETE FROM メールフォルダ"));
        c.setup(*this);
        account->setNonDeleteDate(c.keepDays);
        EXPECT_EQ(classify({c.message}, 7), QString::fromUtf8(c.lists));
    }
}

TEST_F(MailLedgerTest, OneLedgerForAllAccountsOrOnePerAccount) {
    ledgerRow(QStringLiteral("a@x"), 1, false);
    ledgerRow(QStringLiteral("b@x"), 2, false);
    const QList<QByteArray> server{message("<a@x>"), message("<b@x>"), message("<c@x>")};
    gErrMailDeleteMode = 0;
    // One ledger for all: account 1's a@x counts for account 2 too, and only c@x is new. With a
    // ledger per account a@x becomes new as well, giving 1,3.
    EXPECT_EQ(classify(server, 2), QStringLiteral("3 /  / "));
    gErrMailDeleteMode = 1;
    EXPECT_EQ(classify(server, 2), QStringLiteral("1,3 /  / "));

    EXPECT_TRUE(cMailRead::IsInList(QStringLiteral("12,3"), 3));
    // The entries are compared as whole numbers: the 1 in 12 is no match.
    EXPECT_FALSE(cMailRead::IsInList(QStringLiteral("12,3"), 1));
    EXPECT_FALSE(cMailRead::IsInList(QString(), 1));
}

TEST_F(MailLedgerTest, MakeLogWritesOnlyTheFirstRowOfAMessage) {
    ledgerRow(QStringLiteral("a@x"), 7, false);
    // The row for a@x is there already, so its error flag stays off; the call with an empty
    // identifier writes nothing.
    receiver->MakeLog(mail, QStringLiteral("a@x"), QStringLiteral("2016/06/01 (水) 09:00:00"), 1,
                      QStringLiteral("Taro"), QStringLiteral("taro@example.jp"), QStringLiteral("5:failed"));
    receiver->MakeLog(mail, QString(), QStringLiteral("2016/06/01 (水) 09:00:00"), 2, {}, {}, QStringLiteral("5:x"));
    EXPECT_EQ(ledger(), QStringList{QStringLiteral("a@x|7|-")});

    // The date text is split into 受信日 and 受信時間 without the weekday. The account number 7 is not an
    // argument here but the receiver's own.
    receiver->MakeLog(mail, QStringLiteral("b@x"), QStringLiteral("2016/06/02 (木) 10:11:12"), 3,
                      QStringLiteral("Hanako"), QStringLiteral("hanako@example.jp"), QStringLiteral("13:型が一致しません。"));
    ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT * FROM メッセージIDマスタ WHERE メッセージID='b@x'"),
                                           ldb::RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[u"受信日"].text() + u'|' + rs[u"受信時間"].text() + u'|' + rs[u"差出人"].text() + u'|' +
                  rs[u"差出人アドレス"].text() + u'|' + rs[u"エラー詳細"].text() + u'|' + rs[u"アカウントID"].text(),
              QStringLiteral("2016/06/02|10:11:12|Hanako|hanako@example.jp|13:型が一致しません。|7"));
    EXPECT_TRUE(rs[u"エラーフラグ"].toBool());
    // A GUID in braces: 32 digits, 4 hyphens and 2 braces make 38 characters.
    EXPECT_EQ(rs[u"GOID"].text().size(), 38);
    rs.close();

    // With a ledger per account, another account's row is no row of this account.
    gErrMailDeleteMode = 1;
    ledgerRow(QStringLiteral("c@x"), 1, false);
    receiver->MakeLog(mail, QStringLiteral("c@x"), QString(), 4, {}, {}, QStringLiteral("5:x"));
    EXPECT_TRUE(ledger().contains(QStringLiteral("c@x|7|E")));
}

TEST_F(MailLedgerTest, ClearingErrorRowsKeepsAMonthlyLog) {
    ledgerRow(QStringLiteral("ok@x"), 7, false);
    // Nothing to clear: no file, True.
    EXPECT_TRUE(mMail::DeleteErrMailID());
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("201606_DeleteErrMailLog.txt"))));

    ledgerRow(QStringLiteral("e1@x"), 7, true, QStringLiteral("5:失敗"));
    EXPECT_TRUE(mMail::DeleteErrMailID());
    const QString block = QStringLiteral(
        "20160614 09:05:33-----[LogWriteStart]\r\n"
        "|メッセージID|アカウントID|GOID|受信日|受信時間|差出人アドレス|エラー詳細|\r\n"
        "|e1@x|7|{G-e1@x}|2016/06/01|09:00:00|taro@example.jp|5:失敗|\r\n"
        "20160614 09:05:33-----[LogWriteEnd]\r\n");
    EXPECT_EQ(readLog(QStringLiteral("201606_DeleteErrMailLog.txt")), block);
    EXPECT_EQ(ledger(), QStringList{QStringLiteral("ok@x|7|-")});

    ledgerRow(QStringLiteral("e1@x"), 7, true, QStringLiteral("5:失敗"));
    EXPECT_TRUE(mMail::DeleteErrMailID());
    // The same month appends to the same file, and the clock has not moved, so the second block
    // equals the first.
    EXPECT_EQ(readLog(QStringLiteral("201606_DeleteErrMailLog.txt")), block + block);

    Clock::setFixed(QDateTime(QDate(2016, 7, 1), QTime(8, 0, 0)));
    // The clearing is not tied to an account: this row belongs to account 2 and goes too. Its
    // empty detail shows as two bars side by side.
    ledgerRow(QStringLiteral("e2@x"), 2, true);
    EXPECT_TRUE(mMail::DeleteErrMailID());
    EXPECT_EQ(readLog(QStringLiteral("201607_DeleteErrMailLog.txt")),
              QStringLiteral("20160701 08:00:00-----[LogWriteStart]\r\n"
                             "|メッセージID|アカウントID|GOID|受信日|受信時間|差出人アドレス|エラー詳細|\r\n"
                             "|e2@x|2|{G-e2@x}|2016/06/01|09:00:00|taro@example.jp||\r\n"
                             "20160701 08:00:00-----[LogWriteEnd]\r\n"));
    EXPECT_EQ(readLog(QStringLiteral("201606_DeleteErrMailLog.txt")), block + block);

    // The log cannot be written: the rows stay.
    ledgerRow(QStringLiteral("e3@x"), 7, true);
    // A folder takes over the log's name, so the log cannot be opened for writing. The file from
    // the step before must go first, or mkpath() could not create the folder.
    QFile::remove(folder.path(QStringLiteral("201607_DeleteErrMailLog.txt")));
    QDir().mkpath(folder.path(QStringLiteral("201607_DeleteErrMailLog.txt")));
    EXPECT_FALSE(mMail::DeleteErrMailID());
    EXPECT_TRUE(ledger().contains(QStringLiteral("e3@x|7|E")));
}

TEST_F(MailLedgerTest, DeletionsThroughTheServerListing) {
    FakeMail::Pop3Server pop3({message("<a@x>"), message("<b@x>")});
    FakeMail::TestSocketFactory factory;
    // The route has to exist before login(), which names mail.test and port 110 while the fake
    // server listens on a port of its own.
    factory.route(QStringLiteral("mail.test"), 0, pop3.port());
    Pop3Client pop;
    cMailRead reader;
    reader.SetClsMail(account);
    reader.SetPop(&pop);
    pop.login(QStringLiteral("mail.test"), QStringLiteral("user"), QStringLiteral("secret"), 110);

    const struct {
        qint16 mode;
        QStringList left;
    } cases[] = {
        // A ledger per account: account 7's keep time leaves account 2's row alone.
        {1, {QStringLiteral("a@x|2|-"), QStringLiteral("b@x|7|-")}},
        {0, {QStringLiteral("b@x|7|-")}},
    };
    account->setNonDeleteDate(3);
    for (const auto& c : cases) {
        mail.execute(QStringLiteral("DELETE FROM メッセージIDマスタ"));
        gErrMailDeleteMode = c.mode;
        ledgerRow(QStringLiteral("a@x"), 7, false);
        ledgerRow(QStringLiteral("a@x"), 2, false);
        ledgerRow(QStringLiteral("b@x"), 7, false);
        QString deleteList;
        QString skipList;
        // Both are 13 days old and due; only message 1 is deleted here.
        EXPECT_EQ(reader.ConfirmBeforeSaveMailEx(mail, deleteList, 7, skipList), QString());
        EXPECT_EQ(deleteList, QStringLiteral("1,2"));
        // The list holds server message numbers, not identifiers: 1 stands for a@x. In mode 0 both
        // its rows go; in mode 1 account 2 keeps its own.
        reader.DeleteMessageID(QStringLiteral("1"));
        EXPECT_EQ(ledger(), c.left) << c.mode;
    }

    // The account clean-up deletes the account's received rows; error rows stay.
    ledgerRow(QStringLiteral("e@x"), 7, true);
    ledgerRow(QStringLiteral("c@x"), 2, false);
    // The mode is still 0 from the last case, yet account 2's row stays. Of account 7's rows b@x
    // goes and the error row remains.
    reader.AllClearMessageIDTable(7);
    EXPECT_EQ(ledger(), (QStringList{QStringLiteral("c@x|2|-"), QStringLiteral("e@x|7|E")}));
    pop.abort();
}
