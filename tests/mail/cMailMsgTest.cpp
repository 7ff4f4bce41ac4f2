/*
 * Writes raw mail messages to a file in a temporary application folder, reads them with cMailMsg
 * and compares the header fields, the bodies and the files saved from attachments. Small builders
 * assemble the MIME text, and the fixture's read() stores it, sets the message path and the target
 * folder on a new reader and then parses it. Each read() replaces the reader, so checks made
 * through it concern the latest message only. Paths stay in backslash form for the classes under
 * test and are converted with AppEnv::nativePath before Qt opens them. One test feeds the output
 * of SmtpMessage back into the reader, and the last one checks the log line of a character that
 * mail cannot carry.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "core/log/cLogger2.h"
#include "mail/cMailMsg.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/SmtpMessage.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"

namespace {

// The case tables hold char16_t pointers, which QStringLiteral cannot take because it needs a
// literal at compile time.
QString u16(const char16_t* text) { return QString::fromUtf16(text); }

// One MIME part: its header lines and its body.
QByteArray part(const QByteArray& headers, const QByteArray& body) { return headers + "\r\n" + body + "\r\n"; }

// The headers must end with a line break, since the MIME fields are appended directly. The
// boundary is fixed, so no part may contain a line that starts with --BND.
QByteArray multipart(const QByteArray& headers, const QList<QByteArray>& parts) {
    QByteArray m = headers + "MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"BND\"\r\n\r\n";
    for (const QByteArray& p : parts)
        m += "--BND\r\n" + p;
    // The two trailing dashes mark the end of the last part. The delimiter starts on a line of its
    // own because part() closes each body with a line break.
    m += "--BND--\r\n";
    return m;
}

// The file name parameter is inserted as it is, so that a test can choose a bare name, a quoted
// one, an encoded word or the filename*= form. The content is always base64, which lets it hold
// arbitrary bytes.
QByteArray attachment(const QByteArray& filenameParam, const QByteArray& content) {
    return part("Content-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n"
                "Content-Disposition: attachment; " +
                    filenameParam + "\r\n",
                content.toBase64());
}

// A file that cannot be opened gives a marker text rather than an empty array, so a missing file
// is not mistaken for an empty one.
QByteArray fileContent(const QString& nativePath) {
    QFile f(nativePath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class MailMsgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler records every message box and answers OK at once, so that no dialog waits
        // for a user and the tests can inspect what was shown.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes.append(r);
            return int(MsgBox::vbOK);
        });
        QDir().mkpath(app.path(QStringLiteral("mail\\tmp")));
        // The folder ends with a backslash because the expected paths are built by simply
        // appending the file name.
        mailFolder = AppFolder() + QStringLiteral("mail\\tmp\\");
    }
    // The handler captures this fixture, so it has to be taken out before the fixture is
    // destroyed.
    void TearDown() override { MsgBox::setHandler({}); }

    // Writes the message into the store and reads it with a new reader.
    cMailMsg& read(const QByteArray& message) {
        const QString file = AppFolder() + QStringLiteral("mail\\msg.eml");
        QFile f(AppEnv::nativePath(file));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(message);
        // Closed before parsing, so that the buffered bytes are in the file when the reader opens
        // it.
        f.close();
        // This destroys the previous reader, so a reference returned by an earlier call of read()
        // must not be used any more.
        reader = std::make_unique<cMailMsg>();
        reader->setReadfile(file);
        reader->setMailFolder(mailFolder);
        EXPECT_TRUE(reader->ReadMailMessage());
        return *reader;
    }

    QStringList savedPaths() const {
        QStringList out;
        for (qint16 i = 0; i < reader->AttechmentsCount(); ++i)
            out.append(reader->GetAttechmentsPath(i).toString());
        return out;
    }

    // Declared first and so destroyed last: the reader is gone before the temporary folder is.
    TempAppFolder app;
    QString mailFolder;
    QList<MsgBox::Request> boxes;
    std::unique_ptr<cMailMsg> reader;
};

// No blank line at the end, so tests can add further fields. Whoever uses it for a message that is
// not multipart has to add the empty line that ends the header.
const QByteArray kHeaders = "From: \"Yamada\" <yamada@example.jp>\r\nSubject: test\r\n";

} // namespace

TEST_F(MailMsgTest, BodiesAndMailType) {
    struct Case {
        const char* name;
        QByteArray message;
        const char16_t* text;
        const char16_t* html;
        int mailType;
    };
    // The mail type is 1 exactly in the cases with an HTML body, and HTML made of blanks counts as
    // none. A text part with a name is not taken as the body. For a notification, its described
    // part serves as text until an ordinary plain part follows, so "later" replaces "delivered".
    const Case cases[] = {
        {"text and html",
         multipart(kHeaders, {part("Content-Type: text/plain; charset=iso-2022-jp\r\n", TextCodec::toIso2022jp(u"本文")),
                              part("Content-Type: text/html; charset=utf-8\r\n", "<b>HTML</b>")}),
         u"本文", u"<b>HTML</b>", 1},
        {"text only multipart",
         multipart(kHeaders, {part("Content-Type: text/plain\r\n", "plain"), attachment("filename=a.txt", "x")}),
         u"plain", u"", 0},
        {"html of blanks",
         multipart(kHeaders, {part("Content-Type: text/plain\r\n", "plain"), part("Content-Type: text/html\r\n", "   ")}),
         u"plain", u"", 0},
        {"named text part is no body",
         multipart(kHeaders, {part("Content-Type: text/plain; name=\"note.txt\"\r\n", "not the body")}), u"", u"", 0},
        {"single html part", kHeaders + "Content-Type: text/html; charset=utf-8\r\n\r\n<p>x</p>", u"", u"<p>x</p>", 1},
        {"html in capitals is read as text", kHeaders + "Content-Type: Text/HTML\r\n\r\n<p>x</p>", u"<p>x</p>", u"", 0},
        {"notification",
         multipart(kHeaders, {part("Content-Description: Notification\r\nContent-Type: text/plain\r\n", "delivered"),
                              part("Content-Type: message/delivery-status\r\n", "Status: 2.0.0")}),
         u"delivered", u"", 0},
        {"plain part after the notification wins",
         multipart(kHeaders, {part("Content-Description: Notification\r\n", "delivered"),
                              part("Content-Type: text/plain\r\n", "later")}),
         u"later", u"", 0},
        {"part whose first field is not its type is still read by its type",
         multipart(kHeaders, {part("Content-Transfer-Encoding: 7bit\r\nContent-Type: text/plain\r\n", "found")}),
         u"found", u"", 0},
    };
    for (const Case& c : cases) {
        cMailMsg& msg = read(c.message);
        EXPECT_EQ(msg.TextBody(), u16(c.text)) << c.name;
        EXPECT_EQ(msg.HtmlBody(), u16(c.html)) << c.name;
        EXPECT_EQ(msg.MailType(), c.mailType) << c.name;
    }
}

TEST_F(MailMsgTest, MailOfOtherMailProgramsKeepsItsJapaneseText) {
    const QByteArray jis = TextCodec::toIso2022jp(u"本文です");
    // The folded subject is cut inside its base64 text: GyRCOCtA and UT1xGyhC have to be joined
    // before decoding to give 見積書. The EUC-JP subject is 14 raw bytes, two for each of its 7
    // characters, and the ISO-2022-JP named in the Content-Type does not describe it, so the
    // reader has to go by the bytes.
    const struct {
        const char* name;
        QByteArray message;
        const char16_t* subject;
        const char16_t* text;
    } cases[] = {
        {"a body part that starts with its transfer encoding",
         multipart(kHeaders, {part("Content-Transfer-Encoding: base64\r\nContent-Type: text/plain; charset=ISO-2022-JP\r\n",
                                   jis.toBase64())}),
         u"test", u"本文です"},
        {"a subject whose encoded word is folded in its encoded text",
         "From: a@example.jp\r\nSubject: =?ISO-2022-JP?B?GyRCOCtA\r\n UT1xGyhC?=\r\n"
         "Content-Type: text/plain; charset=ISO-2022-JP\r\n\r\n" + jis,
         u"見積書", u"本文です"},
        {"a raw EUC-JP subject",
         "From: a@example.jp\r\nSubject: " + QByteArray::fromHex("b8abc0d1bdf1a4cea4b4c1f7c9d5") +
             "\r\nContent-Type: text/plain; charset=ISO-2022-JP\r\n\r\n" + jis,
         u"見積書のご送付", u"本文です"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cMailMsg& msg = read(c.message);
        EXPECT_EQ(msg.Subject(), u16(c.subject));
        EXPECT_EQ(msg.TextBody(), u16(c.text));
    }
}

TEST_F(MailMsgTest, PriorityOpenConfirmationAndAddresses) {
    struct Case {
        QByteArray fields;
        const char* flag;
    };
    // The result is a text, not a number, and "0" is the answer when no field is given. When both
    // fields are present, X-MSMail-Priority decides: 3 together with High gives "1". The word
    // Normal is understood without a blank after the colon.
    const Case cases[] = {
        {"X-Priority: 1 (Highest)\r\n", "1"},
        {"X-Priority: 2 (High)\r\n", "0"},
        {"X-MSMail-Priority: Low\r\n", "5"},
        {"X-Priority: 3\r\nX-MSMail-Priority: High\r\n", "1"},
        {"X-Priority:Normal\r\n", "3"},
        {"", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(kHeaders + c.fields + "\r\nbody").ImportFlag(), QString::fromLatin1(c.flag)) << c.fields.constData();

    // The recipients mix a named address, a bare one and a>b<c, whose brackets stand in the wrong
    // order. The first is cut down to the part in brackets, while the last has no usable pair and
    // is kept whole.
    cMailMsg& msg = read("From: =?ISO-2022-JP?B?GyRCOzNFRBsoQg==?= <yamada@example.jp>\r\n"
                         "To: Sato <sato@example.jp>, plain@example.jp, a>b<c\r\n"
                         "Cc: <cc@example.jp>\r\n"
                         "Reply-To: reply@example.jp\r\n"
                         "Message-ID: <id-1@example.jp>\r\n"
                         "Disposition-Notification-To: \"Yamada\" <dnt@example.jp>\r\n"
                         "Subject: =?ISO-2022-JP?B?GyRCOCtAUT1xGyhC?=\r\n =?ISO-2022-JP?B?GyRCJE4kNEF3SVUbKEI=?=\r\n"
                         "\r\nbody");
    EXPECT_EQ(msg.ToList(), QStringLiteral("sato@example.jp; plain@example.jp; a>b<c"));
    EXPECT_EQ(msg.CcList(), QStringLiteral("cc@example.jp"));
    EXPECT_TRUE(msg.BccList().isEmpty());
    // The sender keeps the decoded name next to the address, unlike the recipient lists, which
    // hold addresses only.
    EXPECT_EQ(msg.Sender(), u16(u"山田 <yamada@example.jp>"));
    EXPECT_EQ(msg.Replyto(), QStringLiteral("reply@example.jp"));
    // The message ID keeps its angle brackets, while the reply and confirmation addresses come
    // without them.
    EXPECT_EQ(msg.MessageID(), QStringLiteral("<id-1@example.jp>"));
    EXPECT_EQ(msg.OpenCofirmAddress(), QStringLiteral("dnt@example.jp"));
    // A folded subject comes back on one line.
    EXPECT_EQ(msg.Subject(), u16(u"見積書のご送付"));
    // Header() gives the fields undecoded, with the encoded word as it was sent, and puts an empty
    // line between one field and the next.
    EXPECT_TRUE(msg.Header().startsWith(QStringLiteral("From: =?ISO-2022-JP?B?GyRCOzNFRBsoQg==?= <yamada@example.jp>\r\n\r\nTo:")));
    // This has to stay the last check: the call replaces the reader that msg refers to.
    EXPECT_TRUE(read(kHeaders + "\r\nbody").OpenCofirmAddress().isEmpty());
}

TEST_F(MailMsgTest, MissingFileShowsTheMessageAndChangesNothing) {
    // The reader is made by hand because read() would create the file and expects success. The
    // subject is set beforehand so that a failed read which cleared the fields would show.
    cMailMsg msg;
    msg.setSubject(QStringLiteral("kept"));
    msg.setReadfile(AppFolder() + QStringLiteral("mail\\none.eml"));
    msg.setMailFolder(mailFolder);
    EXPECT_FALSE(msg.ReadMailMessage());
    // An ASSERT, since the lines after it index the first box and must not run when the list is
    // empty.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("選択されたメールが存在しません。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("メール未検出"));
    // The buttons value combines several flags, so the icon is picked out with a mask and not
    // compared as a whole.
    EXPECT_EQ(boxes[0].buttons & MsgBox::vbCritical, MsgBox::vbCritical);
    EXPECT_EQ(msg.Subject(), QStringLiteral("kept"));
    EXPECT_EQ(msg.ImportFlag(), QStringLiteral("0"));
    EXPECT_TRUE(msg.GetAttechmentsPath(0).toString().isEmpty());
}

TEST_F(MailMsgTest, AttachmentsWithTheSameNameAreNumbered) {
    const QByteArray message =
        multipart(kHeaders, {part("Content-Type: text/plain\r\n", "body"), attachment("filename=\"a.txt\"", "one"),
                             attachment("filename=\"a.txt\"", "two")});
    read(message);
    EXPECT_EQ(reader->AttechmentsCount(), 2);
    // The number goes in front of the name, in full-width brackets, and the first file keeps its
    // plain name. The contents are compared below because correct paths alone would not show that
    // the second file had overwritten the first.
    EXPECT_EQ(savedPaths(), (QStringList{mailFolder + QStringLiteral("a.txt"), mailFolder + u16(u"（1）a.txt")}));
    EXPECT_EQ(fileContent(AppEnv::nativePath(mailFolder + QStringLiteral("a.txt"))), QByteArray("one"));
    EXPECT_EQ(fileContent(AppEnv::nativePath(mailFolder + u16(u"（1）a.txt"))), QByteArray("two"));
    EXPECT_TRUE(reader->GetAttechmentsPath(2).toString().isEmpty());
    // With two attachments, index 2 is the first one past the end. It gives an invalid variant and
    // no error.
    EXPECT_FALSE(reader->GetAttechmentsPath(2).isValid());

    // The same message goes into the same folder again. a.txt and （1）a.txt are still there, so the
    // count goes on with 2 and 3 instead of replacing them.
    read(message);
    EXPECT_EQ(savedPaths(), (QStringList{mailFolder + u16(u"（2）a.txt"), mailFolder + u16(u"（3）a.txt")}));
    // Saved files are never executable.
    const QFileInfo info(AppEnv::nativePath(mailFolder + u16(u"（3）a.txt")));
    EXPECT_FALSE(info.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
}

TEST_F(MailMsgTest, NamesFromOutsideStayInsideTheFolder) {
    struct Case {
        QByteArray param;
        const char16_t* saved;
    };
    // Everything up to the last slash or backslash is dropped, so ../../system/SysCfg.ini leaves
    // SysCfg.ini. If nothing usable remains, as with "..", "." or "dir/", a fixed name is used. A
    // tab becomes an underscore, while the control characters given as %07 and %1B vanish. Encoded
    // words are decoded first.
    const Case cases[] = {
        {"filename=\"../../system/SysCfg.ini\"", u"SysCfg.ini"},
        {"filename=\"..\\\\x.txt\"", u"x.txt"},
        {"filename=\"/etc/passwd\"", u"passwd"},
        {"filename=\"a\tb.txt\"", u"a_b.txt"},
        {"filename=\"..\"", u"添付ファイル"},
        {"filename=\".\"", u"添付ファイル"},
        {"filename=\"dir/\"", u"添付ファイル"},
        {"filename*=utf-8''bell%07%1Bx.txt", u"bellx.txt"},
        {"filename=\"=?ISO-2022-JP?B?GyRCOCtAUT1xGyhC?=.pdf\"", u"見積書.pdf"},
    };
    for (const Case& c : cases) {
        read(multipart(kHeaders, {attachment(c.param, "data")}));
        ASSERT_EQ(reader->AttechmentsCount(), 1) << c.param.constData();
        EXPECT_EQ(reader->GetAttechmentsPath(0).toString(), mailFolder + u16(c.saved)) << c.param.constData();
        EXPECT_EQ(fileContent(AppEnv::nativePath(mailFolder + u16(c.saved))), QByteArray("data"));
        // Removed after each case, because three of them end in the same fallback name and would
        // otherwise be numbered.
        QFile::remove(AppEnv::nativePath(mailFolder + u16(c.saved)));
    }
    // These are the places the first two names would have reached from mail\tmp: two levels up and
    // into system, and one level up into mail.
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("system\\SysCfg.ini"))));
    EXPECT_FALSE(QFile::exists(app.path(QStringLiteral("mail\\x.txt"))));
}

TEST_F(MailMsgTest, ALinkAtTheTargetIsNotFollowed) {
    const QString outside = app.path(QStringLiteral("outside.txt"));
    {
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    // The link occupies the very name the attachment asks for and points to a file outside the
    // mail folder. The reader has to treat the name as taken and move on to （1）a.txt; writing
    // through the link would replace "precious".
    ASSERT_TRUE(QFile::link(outside, AppEnv::nativePath(mailFolder + QStringLiteral("a.txt"))));
    read(multipart(kHeaders, {attachment("filename=a.txt", "attack")}));
    EXPECT_EQ(fileContent(outside), QByteArray("precious"));
    EXPECT_EQ(reader->GetAttechmentsPath(0).toString(), mailFolder + u16(u"（1）a.txt"));
}

TEST_F(MailMsgTest, LongPathsGoThroughAGuidName) {
    // A folder that makes the target longer than 140 characters.
    QString deep = mailFolder;
    // The loop ends at 135 characters or more, and report.pdf adds 10, so the target has at least
    // 145 and passes the limit of 140.
    while (deep.size() < 135)
        deep += QStringLiteral("deepfolder\\");
    QDir().mkpath(AppEnv::nativePath(deep));
    const QString mailFolderBefore = mailFolder;
    // read() hands this member to the reader, so changing it is enough to redirect the saving. The
    // old value is kept for the second half of the test.
    mailFolder = deep;
    read(multipart(kHeaders, {attachment("filename=\"report.pdf\"", "long")}));
    EXPECT_EQ(reader->GetAttechmentsPath(0).toString(), deep + QStringLiteral("report.pdf"));
    EXPECT_EQ(fileContent(AppEnv::nativePath(deep + QStringLiteral("report.pdf"))), QByteArray("long"));
    // Exactly one file may remain: the GUID name is only a step on the way and must not be left
    // beside the final name.
    EXPECT_EQ(QDir(AppEnv::nativePath(deep)).entryList(QDir::Files).size(), 1);

    // A name over 255 bytes cannot be given to the file: it keeps its GUID name.
    mailFolder = mailFolderBefore;
    const QString longName = QString(100, QChar(u'漢')) + QStringLiteral(".txt"); // 304 bytes
    // Header text has to be ASCII, so the name is percent-encoded as UTF-8 and only becomes too
    // long once the reader has decoded it.
    read(multipart(kHeaders, {attachment("filename*=utf-8''" + QUrl::toPercentEncoding(longName), "guid")}));
    const QString saved = reader->GetAttechmentsPath(0).toString();
    ASSERT_TRUE(saved.startsWith(mailFolder + u'{')) << saved.toStdString();
    EXPECT_TRUE(saved.endsWith(QStringLiteral("}.txt")));
    // A GUID has 36 characters and the braces make 38; the other 4 are the extension .txt, which
    // is kept.
    EXPECT_EQ(saved.size(), mailFolder.size() + 38 + 4);
    EXPECT_EQ(fileContent(AppEnv::nativePath(saved)), QByteArray("guid"));
}

TEST_F(MailMsgTest, WhatTheWriterSendsReadsBackTheSame) {
    const QString pdf = app.path(QStringLiteral("見積書.pdf"));
    QByteArray pdfBytes;
    // Since 7 is odd, the low byte of i * 7 runs through all 256 values before it repeats. The
    // attachment therefore contains zero bytes, line breaks and bytes above 0x7F, which a text
    // conversion would damage.
    for (int i = 0; i < 5000; ++i)
        pdfBytes.append(static_cast<char>(i * 7));
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pdfBytes);
    }
    SmtpMessage out;
    out.setFrom(QStringLiteral("sales@example.jp"));
    out.to().add(QStringLiteral("to@example.jp"));
    // The text mixes characters outside basic JIS X 0208 with half-width kana. The former must
    // survive, while the kana come back in full width: the five characters ｶﾞｲﾄﾞ are read as the
    // three of ガイド.
    out.setSubject(u16(u"①㈱～ ｶﾞｲﾄﾞ 髙"));
    SmtpPart& text = out.addPart();
    text.headers().add(MailHeaderList::ContentType, QStringLiteral("text/plain; charset=\"iso-2022-jp\""));
    text.headers().add(MailHeaderList::ContentTransferEncoding, QStringLiteral("7bit"));
    text.setText(u16(u"いつもお世話になっております。\r\n①㈱～ ｶﾞｲﾄﾞ 髙\r\n"));
    ASSERT_TRUE(out.attachFile(pdf));
    const QString sent = AppFolder() + QStringLiteral("mail\\sent.eml");
    ASSERT_TRUE(out.saveToFile(AppEnv::nativePath(sent)));
    // The whole file, the Japanese file name included, has to be 7-bit. The cast is needed because
    // a signed char above 0x7F would be negative and pass the comparison.
    for (char c : fileContent(AppEnv::nativePath(sent)))
        ASSERT_LT(static_cast<unsigned char>(c), 0x80);

    // A reader of its own, because read() would write a message first and this one is already in
    // the file.
    cMailMsg msg;
    msg.setReadfile(sent);
    msg.setMailFolder(mailFolder);
    ASSERT_TRUE(msg.ReadMailMessage());
    EXPECT_EQ(msg.Subject(), u16(u"①㈱～ ガイド 髙"));
    EXPECT_EQ(msg.TextBody(), u16(u"いつもお世話になっております。\r\n①㈱～ ガイド 髙\r\n"));
    ASSERT_EQ(msg.AttechmentsCount(), 1);
    EXPECT_EQ(msg.GetAttechmentsPath(0).toString(), mailFolder + u16(u"見積書.pdf"));
    EXPECT_EQ(fileContent(AppEnv::nativePath(mailFolder + u16(u"見積書.pdf"))), pdfBytes);
    EXPECT_EQ(msg.ToList(), QStringLiteral("to@example.jp"));
}

TEST(MailLogLines, CharactersAMailCannotCarryReachTheTextLog) {
    TempAppFolder app;
    // The fixed day gives the log its name, kelto20160614.log, and has to be set before anything
    // is logged.
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 0, 0)));
    ConfigureGlobalLogger();
    SmtpMessage message;
    message.setFrom(QStringLiteral("a@example.jp"));
    message.setSubject(QString::fromUtf16(u"予定\x1b$B"));  // an escape of its own: dropped from the ISO-2022-JP form
    // Called for its side effect only: the warning is logged while the bytes are built, and the
    // bytes themselves are not needed.
    message.bytes(SmtpMessage::Copy::Sent);
    QFile log(app.path(QStringLiteral("kelto20160614.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is stored in code page 932, so it is decoded before the search for the Japanese
    // brackets around WARN.
    const QString text = TextCodec::fromCp932(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("【WARN】SmtpMessage.bytes:"))) << text.toStdString();
    // This test has no fixture to clean up after it, so it takes back the fixed time itself.
    Clock::setFixed(QDateTime());
}
