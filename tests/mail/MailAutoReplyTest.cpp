// Automatic mails of a sorting rule against the fake SMTP server: the forward keeps
// the subject, the plain body and the attachments (names made safe, twins numbered),
// the reply goes to Reply-To or From with "Auto-Submitted: auto-replied", automatic
// and list mail gets no reply, and no attachment copy is left behind.
#include "mail/ReceiveFixture.h"

#include "core/log/cLogger2.h"
#include "platform/text/TextCodec.h"

namespace {

class MailAutoReplyTest : public ReceiveFixture {
protected:
    // Puts the given parts in front of three attachments. The caller passes complete parts, each
    // starting with its "--m" line and ending in CRLF, since the closing "--m--" is added here.
    // One name holds a tab, and two attachments share the name same.bin but differ in content:
    // AAEC decodes to 00 01 02 and AwQF to 03 04 05.
    static QByteArray withAttachments(const QByteArray& textParts) {
        return "From: Taro <taro@example.jp>\r\nTo: office@example.jp\r\nSubject: Weekly report\r\n"
               "Date: Tue, 14 Jun 2016 09:00:00 +0900\r\nMIME-Version: 1.0\r\n"
               "Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n" +
               textParts +
               "--m\r\nContent-Type: text/plain; name=\"a\tb.txt\"\r\nContent-Disposition: attachment; "
               "filename=\"a\tb.txt\"\r\n\r\nfirst\r\n"
               "--m\r\nContent-Type: application/octet-stream; name=\"same.bin\"\r\n"
               "Content-Transfer-Encoding: base64\r\n\r\nAAEC\r\n"
               "--m\r\nContent-Type: application/octet-stream; name=\"same.bin\"\r\n"
               "Content-Transfer-Encoding: base64\r\n\r\nAwQF\r\n--m--\r\n";
    }
    // The attachment names and contents of a delivered mail.
    static QStringList attachmentsOf(const MimeMessage& m) {
        // Parts without a file name, such as the bodies, are passed over. Hex makes binary content
        // comparable as text: "first" becomes 6669727374, without the line break before the next
        // boundary, which belongs to that boundary.
        QStringList out;
        for (const MimePart& p : m.parts())
            if (!p.attachmentFileName().isEmpty())
                out << p.attachmentFileName() + u'=' + QString::fromLatin1(p.content().toHex());
        return out;
    }
    // No copy in the pass's folder, nothing loose in the mail folder.
    void expectNoCopies() {
        // The pass's folder itself has to be gone, not just empty.
        EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(receiver->AutoSendFolder())));
        EXPECT_EQ(files(QStringLiteral("mail")), QStringList());
    }
};

} // namespace

TEST_F(MailAutoReplyTest, ForwardKeepsSubjectPlainBodyAndAttachments) {
    MimeMessage received;
    // The two bodies sit in a nested multipart with its own boundary "a", so the plain one has to
    // be found one level below the attachments.
    received.loadBytes(withAttachments(
        "--m\r\nContent-Type: multipart/alternative; boundary=\"a\"\r\n\r\n"
        "--a\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\nplain text\r\n"
        "--a\r\nContent-Type: text/html; charset=us-ascii\r\n\r\n<p>html text</p>\r\n--a--\r\n"));
    // Kind 5 is the forward; the last test passes 4 for the reply.
    receiver->MailReplyTransSend(5, QStringLiteral("fw@example.jp"), received, -1, -1);
    ASSERT_EQ(deliveries(), QStringList{QStringLiteral("fw@example.jp")});
    MimeMessage sent;
    readBack(sent);
    EXPECT_EQ(sent.subject(), QStringLiteral("Weekly report"));
    EXPECT_EQ(cMailRead::GetBodyText(sent).trimmed(), QStringLiteral("plain text"));
    // The tab turns into an underscore, and the second same.bin gets a number in front, so that
    // both copies can lie in one folder. The order of the received mail is kept.
    EXPECT_EQ(attachmentsOf(sent), (QStringList{QStringLiteral("a_b.txt=6669727374"), QStringLiteral("same.bin=000102"),
                                                QStringLiteral("（1）same.bin=030405")}));
    // Only the reply is marked as automatic, and a forward chooses no template, so chosen stays
    // empty.
    EXPECT_FALSE(sent.hasHeader("Auto-Submitted"));
    EXPECT_TRUE(chosen.isEmpty());
    expectNoCopies();
}

TEST_F(MailAutoReplyTest, HtmlOnlyMailIsForwardedWithAnEmptyBody) {
    // The same HTML body once as the whole mail and once as a part among attachments, because the
    // two have a different structure to search.
    const QByteArray single = "From: taro@example.jp\r\nSubject: html\r\nMIME-Version: 1.0\r\n"
                              "Content-Type: text/html; charset=us-ascii\r\n\r\n<p>html only</p>\r\n";
    const QByteArray multi =
        withAttachments("--m\r\nContent-Type: text/html; charset=us-ascii\r\n\r\n<p>html only</p>\r\n");
    for (const QByteArray& raw : {single, multi}) {
        // Emptied so that readBack cannot return the mail of the round before.
        server.delivered.clear();
        MimeMessage received;
        received.loadBytes(raw);
        receiver->MailReplyTransSend(5, QStringLiteral("fw@example.jp"), received, -1, -1);
        MimeMessage sent;
        readBack(sent);
        EXPECT_EQ(cMailRead::GetBodyText(sent).trimmed(), QString());
        // The HTML is not turned into an attachment either: the single mail arrives with none, the
        // multipart one with its own three.
        EXPECT_EQ(attachmentsOf(sent).size(), raw == multi ? 3 : 0);
    }
    expectNoCopies();
}

TEST_F(MailAutoReplyTest, ReplyGoesToReplyToElseFromAndSaysItIsAutomatic) {
    const struct {
        // Raw header lines for plainMail, so each one brings its own CRLF.
        QByteArray extra;
        const char* to;
    } cases[] = {
        {"Reply-To: Desk <desk@example.jp>\r\n", "desk@example.jp"},
        {"", "taro@example.jp"},
    };
    // Through the filing: the rule's reply address and template.
    rule(1, 1, QStringLiteral("(アドレス Like '*taro*')"), QStringLiteral("返信\\"), true, {}, true);
    // Unlike the direct calls above, these mails go through the filing, so the rule has to match
    // the sender before a reply is made.
    for (const auto& c : cases) {
        server.delivered.clear();
        mail.execute(QStringLiteral("DELETE FROM 自動送信マスタ")); // each case a new mail of one Message-ID
        fileMail(plainMail("Taro <taro@example.jp>", "question", "body", c.extra));
        ASSERT_EQ(deliveries(), QStringList{QString::fromLatin1(c.to)});
        MimeMessage sent;
        readBack(sent);
        // This is the value that SuppressAutoReply refuses in the next test, so two programs that
        // both answer automatically do not go on replying to each other.
        EXPECT_EQ(sent.headerValue("Auto-Submitted"), QStringLiteral("auto-replied"));
        // Subject and body come from the template; nothing of "question" or "body" is taken over.
        EXPECT_EQ(sent.subject(), QStringLiteral("Thanks"));
        EXPECT_EQ(cMailRead::GetBodyText(sent).trimmed(), QStringLiteral("自動返信の本文"));
    }
    // Kind 9, template 3 of the rule, no signature, the default without the window.
    EXPECT_EQ(chosen.last(), (QList<int>{9, 3, -1, 1}));
}

TEST_F(MailAutoReplyTest, AutomaticAndListMailGetsNoReply) {
    // Auto-Submitted blocks a reply unless it says no, and case and anything after a semicolon do
    // not matter. Precedence blocks with bulk, list or junk, while normal lets the reply go. A
    // List-Id or List-Unsubscribe header is enough by its presence.
    const struct {
        QByteArray from;
        QByteArray extra;
        bool suppressed;
    } cases[] = {
        {"taro@example.jp", "", false},
        {"taro@example.jp", "Auto-Submitted: no\r\n", false},
        {"taro@example.jp", "Auto-Submitted: auto-replied\r\n", true},
        {"taro@example.jp", "Auto-Submitted: Auto-Generated; reason=x\r\n", true},
        {"taro@example.jp", "Precedence: bulk\r\n", true},
        {"taro@example.jp", "Precedence: List\r\n", true},
        {"taro@example.jp", "Precedence: junk\r\n", true},
        {"taro@example.jp", "Precedence: normal\r\n", false},
        {"taro@example.jp", "List-Id: <news.example.jp>\r\n", true},
        {"taro@example.jp", "List-Unsubscribe: <mailto:off@example.jp>\r\n", true},
        {"Mail Delivery <MAILER-DAEMON@example.jp>", "", true},
        {"postmaster@example.jp", "", true},
        {"Office <Office@Example.jp>", "", true},
        {"taro@example.jp", "Reply-To: office@example.jp\r\n", true},
    };
    for (const auto& c : cases) {
        MimeMessage m;
        m.loadBytes(plainMail(c.from, "s", "b", c.extra));
        EXPECT_EQ(receiver->SuppressAutoReply(m), c.suppressed) << c.from.constData() << " " << c.extra.constData();
    }

    // A rule with forward and reply: the list mail is forwarded, not answered.
    const QString log = AppFolder() + QStringLiteral("rules.log");
    // The reason for a missing reply is seen only in the log, so output goes to a file of this
    // test at the Debug level while the mail is filed.
    Logger().setOutputPath(log);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    rule(1, 1, QStringLiteral("(件名 Like '*news*')"), QStringLiteral("ニュース\\"), true,
         QStringLiteral("fw@example.jp"), true);
    const Filed f = fileMail(plainMail("Taro <taro@example.jp>", "news", "body", "List-Id: <news.example.jp>\r\n"));
    // Switched off again before the file is read, so later steps add nothing to it.
    Logger().setAllowOutput(false);
    EXPECT_EQ(folderOf(f.goid), QStringLiteral("ニュース\\"));
    // Exactly one delivery: the rule asks for both, and holding back the reply must not stop the
    // forward or the move into the folder.
    EXPECT_EQ(deliveries(), QStringList{QStringLiteral("fw@example.jp")});
    QFile file(AppEnv::nativePath(log));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The log is in code page 932. Its line shows that the reply was held back on purpose and not
    // just never tried.
    EXPECT_TRUE(TextCodec::fromCp932(file.readAll()).contains(QStringLiteral("cMailRead.MailReplyTransSend 自動返信しない")));
}

TEST_F(MailAutoReplyTest, ReplyCarriesTheAttachmentsAndLeavesNoCopies) {
    MimeMessage received;
    received.loadBytes(withAttachments("--m\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\ntext\r\n"));
    receiver->MailReplyTransSend(4, QStringLiteral("taro@example.jp"), received, -1, -1);
    MimeMessage sent;
    readBack(sent);
    // All three travel with a reply too, the twin names included.
    EXPECT_EQ(attachmentsOf(sent).size(), 3);
    expectNoCopies();
    // The reply is stored with the sent mails; the received mail is not marked.
    EXPECT_EQ(rows({QStringLiteral("フラグ"), QStringLiteral("保存フォルダ"), QStringLiteral("アドレス")}),
              QStringList{QStringLiteral("3|送信済フォルダ\\|taro@example.jp")});
}
