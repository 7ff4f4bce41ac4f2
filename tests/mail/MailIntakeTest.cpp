// Taking one received message in: the sent-mail question, the row's importance,
// attachment count, customer or agent, junk by address and by HTML part, the date
// (the reception time when the message gives none), the ledger row, and a failure
// after the ledger row that leaves the error row and nothing stored.
#include "mail/ReceiveFixture.h"

namespace {

// Its presence keeps the sent-mail question from being asked, and the text after the ";" supplies
// the reception date. Messages built with received = false lack it and so need an entry in
// answers.
const QByteArray kReceived =
    "Received: from mx.example.jp by mail.example.jp; Tue, 14 Jun 2016 09:00:00 +0900\r\n";

// A message from Taro with extra header lines and a plain body; Received unless told.
QByteArray mailWith(const QByteArray& extra, bool received = true,
                    const QByteArray& id = "<in1@example.jp>") {
    // extra goes between the Message-ID and the MIME fields, so each line in it must end with
    // CRLF; one without would run into MIME-Version.
    return (received ? kReceived : QByteArray()) +
           "From: Taro <taro@example.jp>\r\nTo: Hanako <hanako@example.jp>\r\n"
           "Subject: hello\r\nDate: Tue, 14 Jun 2016 09:00:00 +0900\r\nMessage-ID: " +
           id + "\r\n" + extra +
           "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\nbody\r\n";
}

// A multipart message from the address with the given parts (each "headers\r\n\r\ntext").
QByteArray multipart(const QByteArray& from, const QList<QByteArray>& parts) {
    // No To field is written here. The empty line after Content-Type ends the header, and the
    // parts follow between "--b" lines up to the closing "--b--".
    QByteArray out = kReceived + "From: " + from +
                     "\r\nSubject: parts\r\nDate: Tue, 14 Jun 2016 09:00:00 +0900\r\n"
                     "Message-ID: <parts@example.jp>\r\nMIME-Version: 1.0\r\n"
                     "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n";
    for (const QByteArray& p : parts)
        out += "--b\r\n" + p + "\r\n";
    return out + "--b--\r\n";
}

class MailIntakeTest : public ReceiveFixture {
protected:
    // Takes the message in; the row of the stored mail as the listed columns.
    QString intake(const QByteArray& raw, const QStringList& columns) {
        MimeMessage message;
        message.loadBytes(raw);
        // Both tables are emptied so that rows() and ledger() show this message alone; two stored
        // rows would come back joined by "/" and fail the comparison.
        mail.execute(QStringLiteral("DELETE FROM メールフォルダ"));
        mail.execute(QStringLiteral("DELETE FROM メッセージIDマスタ"));
        receiver->SaveDmyTable(db, mail, message, kWork, 0, QString());
        return rows(columns).join(u'/');
    }
    QStringList ledger() {
        QStringList out;
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT * FROM メッセージIDマスタ"),
                                               ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << rs[u"メッセージID"].text() + u'|' + rs[u"アカウントID"].text() + u'|' +
                       (rs[u"エラーフラグ"].toBool() ? QStringLiteral("E") : QStringLiteral("-")) + u'|' +
                       rs[u"エラー詳細"].text().section(u':', 0, 0);
        rs.close();
        return out;
    }
};

TEST_F(MailIntakeTest, RowValuesFromTheMessage) {
    customer(QString(), 12, QStringLiteral("太郎"), QStringLiteral("Email"),
             QStringLiteral("both@example.jp"));
    // This agent has the customer's address, so the lookup has two candidates and the customer has
    // to win; agent 6 can be found by the home address alone.
    agent(5, QStringLiteral("業者"), QStringLiteral("both@example.jp"), QString());
    agent(6, QStringLiteral("業者二"), QString(), QStringLiteral("home@example.jp"));
    const QByteArray attachment = "Content-Type: application/pdf; name=\"a.pdf\"\r\n"
                                  "Content-Disposition: attachment; filename=\"a.pdf\"\r\n"
                                  "Content-Transfer-Encoding: base64\r\n\r\nJVBERg==";
    const QByteArray inlineText = "Content-Type: text/plain; charset=us-ascii\r\n\r\ntext part";
    // Importance comes out as 1 for High, 5 for Low and 3 when no priority is recognised, as with
    // "2 (High)". In 分類 a customer gives 1, an agent 2 and an unknown sender 0, with 顧客番号 holding
    // the number of the customer or agent, or nothing.
    const struct {
        const char* name;
        QByteArray raw;
        QStringList columns;
        const char* row;
    } cases[] = {
        {"a priority of 2 (High) is no priority", mailWith("X-Priority: 2 (High)\r\n"), {"重要度"}, "3"},
        {"the last priority line wins",
         mailWith("X-Priority: 5\r\nX-MSMail-Priority: High\r\n"),
         {"重要度"},
         "1"},
        {"low", mailWith("X-MSMail-Priority: Low\r\n"), {"重要度"}, "5"},
        {"two attachments and an inline text count 2",
         multipart("a@example.jp", {inlineText, attachment, attachment}),
         {"添付ファイル数"},
         "2"},
        {"a customer comes before an agent",
         multipart("both@example.jp", {inlineText}),
         {"分類", "顧客番号"},
         "1|12"},
        {"an agent's home address",
         multipart("Agent <home@example.jp>", {inlineText}),
         {"分類", "顧客番号", "差出人"},
         "2|6|Agent"},
        {"nobody", mailWith({}), {"分類", "顧客番号", "担当ID", "アカウントID", "フラグ"}, "0||0|7|0"},
        {"the subject loses tabs", mailWith({}).replace("Subject: hello", "Subject: a\tb"), {"件名"}, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList columns;
        for (const QString& col : c.columns)
            columns << col;
        EXPECT_EQ(intake(c.raw, columns), QString::fromUtf8(c.row));
    }
    // All the messages above carry a Received field, so the sent-mail question must not have come
    // up.
    EXPECT_TRUE(boxes.isEmpty());
}

// A listed address is junk on its own. Otherwise StopHtml must be on, and the HTML part needs both
// text and a parameter after its content type to send the mail to the junk folder.
TEST_F(MailIntakeTest, JunkByAddressOrByHtmlPart) {
    mail.execute(QStringLiteral("INSERT INTO 迷惑メールマスタ (アドレス) VALUES ('spam@example.jp')"));
    const QByteArray html = "Content-Type: text/html; charset=us-ascii\r\n\r\n<p>buy</p>";
    const QByteArray emptyHtml = "Content-Type: text/html; charset=us-ascii\r\n\r\n  ";
    const QByteArray htmlNoParameter = "Content-Type: text/html\r\n\r\n<p>buy</p>";
    const struct {
        const char* name;
        QByteArray raw;
        qint16 stopHtml;
        const char* folder;
    } cases[] = {
        {"a listed sender whatever StopHtml says", multipart("Spam <spam@example.jp>", {html}), 0,
         "迷惑メール\\"},
        {"an HTML part with text", multipart("a@example.jp", {html}), 1, "迷惑メール\\"},
        {"... unless StopHtml is off", multipart("a@example.jp", {html}), 0, "受信フォルダ\\"},
        {"an empty HTML part", multipart("a@example.jp", {emptyHtml}), 1, "受信フォルダ\\"},
        {"text/html without parameters", multipart("a@example.jp", {htmlNoParameter}), 1, "受信フォルダ\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        receiver->SetStopHTML(c.stopHtml);
        EXPECT_EQ(intake(c.raw, {QStringLiteral("保存フォルダ")}), QString::fromUtf8(c.folder));
    }
}

// Only Yes combined with a To recipient makes a sent mail: flag 3 and the recipient in place of
// the sender. In the other cases the flag is 0 and name and address come from From.
TEST_F(MailIntakeTest, SentMailQuestionForMailWithoutReceived) {
    const QByteArray noTo = mailWith({}, false).replace("To: Hanako <hanako@example.jp>\r\n", "");
    const struct {
        const char* name;
        QByteArray raw;
        int answer;
        const char* row;
    } cases[] = {
        {"Yes: a sent mail to the first To recipient", mailWith({}, false), MsgBox::vbYes,
         "3|Hanako|hanako@example.jp"},
        {"No: a received mail", mailWith({}, false), MsgBox::vbNo, "0|Taro|taro@example.jp"},
        {"Yes without To: a received mail", noTo, MsgBox::vbYes, "0|Taro|taro@example.jp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The boxes add up over the cases, so they are cleared for the count of exactly one below.
        boxes.clear();
        answers = {c.answer};
        EXPECT_EQ(
            intake(c.raw, {QStringLiteral("フラグ"), QStringLiteral("差出人"), QStringLiteral("アドレス")}),
            QString::fromUtf8(c.row));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.first().title, QStringLiteral("メール判断"));
        EXPECT_EQ(boxes.first().buttons, MsgBox::vbYesNo | MsgBox::vbInformation);
        EXPECT_EQ(
            boxes.first().prompt,
            QStringLiteral("件名：hello\r\n\r\n上記のメールを 『送信メール』 として判断しました。\r\n\r\n"
                           "送信メールとして判断し取込します。\r\n"
                           "受信メールとして取込する場合は「いいえ」を選択してください。"));
    }
}

TEST_F(MailIntakeTest, DateAndLedgerRow) {
    // No Received field and no Date: the reception time (the fixed clock).
    QByteArray undated = mailWith({}, false).replace("Date: Tue, 14 Jun 2016 09:00:00 +0900\r\n", "");
    // Without a Received field the question comes up; No keeps the mail a received one.
    answers = {MsgBox::vbNo};
    EXPECT_EQ(intake(undated, {QStringLiteral("受信日"), QStringLiteral("受信時間")}),
              QStringLiteral("2016/06/14|09:05:33"));
    // A Received field without ';' gives no date either.
    QByteArray broken = mailWith({}).replace("mail.example.jp;", "mail.example.jp");
    // The message still has a Date field of 09:00:00, yet the row shows 09:05:33: the field is no
    // fallback once a Received field is there.
    EXPECT_EQ(intake(broken, {QStringLiteral("受信日"), QStringLiteral("受信時間")}),
              QStringLiteral("2016/06/14|09:05:33"));
    // The identifier loses its angle brackets, and intake() emptied the ledger before, so this is
    // the row of the last message alone.
    EXPECT_EQ(ledger(), QStringList{QStringLiteral("in1@example.jp|7|-|")});
    const QStringList goids = rows({QStringLiteral("GOID")});
    ASSERT_EQ(goids.size(), 1);
    ldb::Recordset rs =
        mail.openRecordset(QStringLiteral("SELECT GOID, 受信日, 差出人アドレス FROM メッセージIDマスタ"),
                           ldb::RecordsetKind::Snapshot);
    // The ledger row and the stored mail carry the same GOID, which ties the two together.
    EXPECT_EQ(rs.field(0).text(), goids.first());
    EXPECT_EQ(rs.field(1).text(), QStringLiteral("2016/06/14"));
    EXPECT_EQ(rs.field(2).text(), QStringLiteral("taro@example.jp"));
    rs.close();

    // Without Message-ID no ledger row.
    intake(mailWith({}).replace("Message-ID: <in1@example.jp>\r\n", ""), {});
    EXPECT_TRUE(ledger().isEmpty());
}

TEST_F(MailIntakeTest, AFailureAfterTheLedgerRowLeavesTheErrorRowOnly) {
    // A rule whose SQL cannot run.
    rule(1, 1, QStringLiteral("(無い列 Like '*x*')"), QStringLiteral("案件\\"));
    MimeMessage message;
    message.loadBytes(mailWith({}));
    EXPECT_THROW(receiver->SaveDmyTable(db, mail, message, kWork, 0, QString()), AppError);
    const QStringList errorRow = ledger();
    ASSERT_EQ(errorRow.size(), 1);
    EXPECT_TRUE(errorRow.first().startsWith(QStringLiteral("in1@example.jp|7|E|")))
        << errorRow.first().toStdString();
    // Section 3 is the part of the detail before its colon; toInt() gives 0 for a text that is no
    // number, so a result above 0 proves that one was kept.
    EXPECT_GT(errorRow.first().section(u'|', 3).toInt(), 0) << "the error's number is kept";
    EXPECT_TRUE(rows({QStringLiteral("GOID")}).isEmpty());
    // Neither the rule's target folder nor the inbox may keep a mail file, whichever of them the
    // saving had reached.
    EXPECT_TRUE(files(QStringLiteral("mail\\案件")).isEmpty());
    EXPECT_TRUE(files(QStringLiteral("mail\\受信フォルダ")).isEmpty());
    EXPECT_EQ(workRows(), 0);

    // The work row cannot be written: the ledger row goes with it (the receive run
    // writes the error row then).
    mail.execute(QStringLiteral("DELETE FROM メッセージIDマスタ"));
    // Dropping the work table makes writing the work row fail, with the same message and rule as
    // before.
    mail.execute(QStringLiteral("DROP TABLE [") + kWork + u']');
    EXPECT_THROW(receiver->SaveDmyTable(db, mail, message, kWork, 0, QString()), AppError);
    EXPECT_TRUE(ledger().isEmpty());
    // Puts back the work table dropped above, so the test leaves the database with the tables it
    // was given.
    mMail::MakeDmyTable(kWork, mail);
}

} // namespace
