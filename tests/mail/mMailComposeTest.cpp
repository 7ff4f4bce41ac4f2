// Compose entry points (the compose window answered by a registered stand-in), the
// template choice, open-confirmation receipts as the options say, and the quote
// header of a reply.
#include "mail/SendFixture.h"

#include "mail/CustMailInfo.h"
#include "mail/fMailSendRequest.h"
#include "mail/templates/fSignChoice.h"
#include "mail/mMail_compose.h"
#include "mail/mMail_confirm.h"
#include "platform/vb/VbError.h"
#include "ui/WindowRegistry.h"

namespace {

// Checks what the compose functions of mMail hand to the compose window and what they make of its
// answer, without showing a window. SetUp registers a factory that records each fMailSendRequest
// in opened and answers from results, so a test fills results first, calls the function and then
// reads opened. The receipt test writes an options file and looks at the mails the server
// received. The quote header test works on a mail file alone.
class mMailComposeTest : public SendFixture {
protected:
    void SetUp() override {
        SendFixture::SetUp();
        // The factory captures this fixture and stays in a registry that outlives it, which is why
        // TearDown has to replace it.
        WindowRegistry::registerFactory<fMailSendRequest>(
            [this](const FeatureRequest&, const fMailSendRequest& r) -> QWidget* {
                opened.append(r);
                // Sent points to the caller's result and may be null. Each window takes one answer
                // from the front of results; once they are used up the answer is false, as for a
                // window closed without sending.
                if (r.Sent)
                    *r.Sent = results.isEmpty() ? false : results.takeFirst();
                return nullptr;
            });
    }
    void TearDown() override {
        WindowRegistry::registerFactory<fMailSendRequest>({});
        // The chooser of the template test refers to local variables of that test, so it must not
        // stay registered after the test ends.
        fSignChoice::setChooser({});
        SendFixture::TearDown();
    }
    void writeOptions(int request, int nonAddress) {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        QFile f(folder.path(QStringLiteral("system\\office01SysMail.ini")));
        // An ASSERT in a helper leaves only the helper: the calling test goes on, though it is
        // marked as failed.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral("[Property]\r\nOpenConfirmRequest=%1\r\nOpenRequestNonAddress=%2\r\n")
                    .arg(request)
                    .arg(nonAddress)
                    .toLatin1());
        // One test rewrites the same file for several cases, and without this a later case could
        // be answered with the values cached for an earlier one.
        IniFile::clearCache();
    }
    // Has to name the same file that writeOptions creates, since the test passes this path to
    // SendOpenConfirm.
    QString optionsPath() const { return AppFolder() + QStringLiteral("system\\office01SysMail.ini"); }

    QList<fMailSendRequest> opened;
    QList<bool> results;
};

// Both addresses are always filled in and only the flags differ, so a missing window can only be
// due to a flag or to the kind asked for.
CustMailInfo customerWith(bool pc, bool mobile) {
    CustMailInfo c;
    c.Email = QStringLiteral("pc@x.jp");
    c.EmailSend = pc ? 1 : 0;
    c.MobileEmail = QStringLiteral("m@x.jp");
    c.MobileSend = mobile ? 1 : 0;
    return c;
}

} // namespace

TEST_F(mMailComposeTest, OneAddress) {
    const QStringList files{QString(), QStringLiteral("/a.pdf"), QString(), QStringLiteral("/b.jpg")};
    // Two calls that must open nothing: the first has no address, the second has one but passes 1
    // as its last argument, where the calls below pass -1 or 0.
    EXPECT_FALSE(mMail::OpenMailSendToAddress(QString(), QStringLiteral("s"), QStringLiteral("b"), false, {}, 0));
    EXPECT_FALSE(mMail::OpenMailSendToAddress(QStringLiteral("a@x.jp"), QStringLiteral("s"), QStringLiteral("b"),
                                              false, {}, 1));
    EXPECT_TRUE(opened.isEmpty());
    results = {true, false};
    EXPECT_TRUE(mMail::OpenMailSendToAddress(QStringLiteral("a@x.jp"), QStringLiteral("s"), QStringLiteral("b"), true,
                                             files, -1, 4, 1, QStringLiteral("0")));
    EXPECT_FALSE(mMail::OpenMailSendToAddress(QStringLiteral("a@x.jp"), QStringLiteral("s"), QStringLiteral("b"),
                                              false, files, 0));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].ToList, QStringLiteral("a@x.jp"));
    // The empty items of files are dropped, so no stray separators appear: four items give two
    // paths.
    EXPECT_EQ(opened[0].Attachments, QStringLiteral("/a.pdf;/b.jpg"));
    EXPECT_EQ(opened[0].CallMode, 4);
    EXPECT_EQ(opened[0].ToListMode, QStringLiteral("0"));
    EXPECT_TRUE(opened[0].Modal);
    // The same files were passed, but with the attach flag off they are ignored.
    EXPECT_EQ(opened[1].Attachments, QString());
    // The attach flag with only empty items: an empty text.
    EXPECT_FALSE(mMail::OpenMailSendToAddress(QStringLiteral("a@x.jp"), {}, {}, true, {QString(), QString()}, 0));
    EXPECT_EQ(opened.last().Attachments, QString());
}

TEST_F(mMailComposeTest, AFailingWindowIsShownAndNotSent) {
    // Replaces the factory of SetUp for this test. It reports a sent mail before it throws, so the
    // false expected below shows that the error outweighs the flag.
    WindowRegistry::registerFactory<fMailSendRequest>([](const FeatureRequest&, const fMailSendRequest& r) -> QWidget* {
        *r.Sent = true;
        throw VbError(7, QStringLiteral("メモリ不足です。"));
    });
    EXPECT_FALSE(mMail::OpenMailSendToCust(customerWith(true, true), {}, {}, {}, {}, false, {}, -1, false));
    // The customer has two flagged addresses, yet there is one box: the failure in the first
    // window ends the call before the second is tried.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().title, QStringLiteral("メール送信"));
    EXPECT_EQ(boxes.first().prompt, QStringLiteral("ErrNumber ： 7ErrDescription：メモリ不足です。"));
}

TEST_F(mMailComposeTest, CustomerWindows) {
    // Kind -1 opens a window for each flagged address, PC before mobile, 0 opens the PC window
    // alone and 2 opens none. In the first case the answers are false, then true, and the result
    // is true: an unsent first mail neither stops the second window nor settles the result.
    const struct {
        const char* name;
        bool pc, mobile;
        int kind;
        QList<bool> answers;
        QStringList lists;
        bool result;
    } cases[] = {
        {"both, PC first", true, true, -1, {false, true}, {"pc@x.jp", "m@x.jp"}, true},
        {"PC flags off", false, true, -1, {false}, {"m@x.jp"}, false},
        {"PC only", true, true, 0, {true}, {"pc@x.jp"}, true},
        {"kind 2", true, true, 2, {}, {}, false},
    };
    for (const auto& c : cases) {
        opened.clear();
        results = c.answers;
        const CustMailInfo customer = customerWith(c.pc, c.mobile);
        EXPECT_EQ(mMail::OpenMailSendToCust(customer, QStringLiteral("PC件名"), QStringLiteral("PC本文"),
                                            QStringLiteral("携帯件名"), QStringLiteral("携帯本文"), false, {}, c.kind,
                                            false),
                  c.result)
            << c.name;
        QStringList lists;
        for (const auto& r : opened)
            lists << r.ToList;
        EXPECT_EQ(lists, c.lists) << c.name;
    }
    // Holds because the last case, kind 2, opens no window; a case added after it would change
    // this count.
    EXPECT_EQ(opened.size(), 0);

    // Two lists: the switches choose which join into one text for both windows.
    opened.clear();
    // With useFirst off and useSecond on, /1.pdf is left out and the empty item of the second list
    // is dropped, so both windows get /2.pdf alone.
    bool attachSwitch = true, useFirst = false, useSecond = true;
    mMail::OpenMailSendToCustEx(customerWith(true, true), {}, {}, {}, {}, false, {QStringLiteral("/1.pdf")},
                                {QString(), QStringLiteral("/2.pdf")}, -1, attachSwitch, useFirst, useSecond);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].Subject, QString());
    EXPECT_EQ(opened[0].Attachments, QStringLiteral("/2.pdf"));
    EXPECT_EQ(opened[1].Attachments, QStringLiteral("/2.pdf"));
    opened.clear();
    // Both lists now take part and are joined in the order of the arguments, the first list before
    // the second.
    useFirst = true;
    mMail::OpenMailSendToCustEx(customerWith(true, false), {}, {}, {}, {}, false, {QStringLiteral("/1.pdf")},
                                {QStringLiteral("/2.pdf")}, 0, attachSwitch, useFirst, useSecond);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].Attachments, QStringLiteral("/1.pdf;/2.pdf"));
}

TEST_F(mMailComposeTest, TemplateChoice) {
    // The chooser's text is split at four bars into subject and body, and what follows the next
    // bars is dropped. An empty answer keeps the old subject, but the body still becomes the
    // inserted text and not the old body.
    const struct {
        const char* result;
        const char* subject;
        const char* body;
    } cases[] = {
        {"", "前の件名", "挿入文"},
        {"件名||||本文", "件名", "本文"},
        {"件||||本|||||||残り", "件", "本"},
    };
    int action = -1;
    fSignChoice::setChooser([&](const fSignChoice& c, bool, bool) {
        action = c.ActionNo;
        // The loop passes its index as the template number, which comes back here and picks the
        // answer of the running case.
        return QString::fromUtf8(cases[c.TemplateNo].result);
    });
    for (int i = 0; i < 3; ++i) {
        QString subject = QStringLiteral("前の件名");
        QString body = QStringLiteral("前の本文");
        mMail::ChooseTemplateSign(9, 1, subject, body, QStringLiteral("挿入文"), QString(), true, false, i, -1, false,
                                  false);
        EXPECT_EQ(subject, QString::fromUtf8(cases[i].subject)) << i;
        EXPECT_EQ(body, QString::fromUtf8(cases[i].body)) << i;
    }
    // action starts at -1, so 9 proves that the chooser was called and got the action number
    // passed first.
    EXPECT_EQ(action, 9);
}

TEST_F(mMailComposeTest, OpenConfirmation) {
    customer(QString(), 12, QStringLiteral("山田"), QStringLiteral("携帯Email2"), QStringLiteral("m2@x.jp"));
    const struct {
        int request, nonAddress;
        const char* address;
        QList<int> answers;
        int boxes;
        bool sent;
    } cases[] = {
        {0, 0, "a@x.jp", {}, 0, false},
        {1, 0, "a@x.jp", {MsgBox::vbCancel}, 1, false},
        {1, 0, "a@x.jp", {MsgBox::vbOK}, 1, true},
        {2, 0, "a@x.jp", {}, 0, true},
        {2, 1, "a@x.jp", {}, 0, false},
        {2, 1, "m2@x.jp", {}, 0, true},
    };
    for (const auto& c : cases) {
        writeOptions(c.request, c.nonAddress);
        // Boxes and delivered mails pile up in the fixture, so both are emptied to let the counts
        // below speak for one case.
        boxes.clear();
        answers = c.answers;
        server.delivered.clear();
        mMail::SendOpenConfirm(optionsPath(), QStringLiteral("物件のご案内"), QString::fromUtf8(c.address),
                               QStringLiteral("開封しました"), account, nullptr, &smtp);
        EXPECT_EQ(boxes.size(), c.boxes) << c.request << c.nonAddress << c.address;
        EXPECT_EQ(server.delivered.size(), c.sent ? 1 : 0) << c.request << c.nonAddress << c.address;
        if (c.boxes == 1)
            EXPECT_EQ(boxes.first().title, QStringLiteral("開封確認"));
        if (c.sent) {
            MimeMessage m;
            readBack(m);
            EXPECT_EQ(m.subject(), QStringLiteral("開封済：物件のご案内"));
            // A receipt must not ask for a receipt itself, or two mail programs could go on
            // answering each other.
            EXPECT_FALSE(server.delivered.last().data.contains("Disposition-Notification-To"));
        }
    }
}

TEST_F(mMailComposeTest, QuoteHeader) {
    const QString path = folder.path(QStringLiteral("q.eml"));
    const auto header = [&](const QByteArray& bytes) {
        QFile f(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // lambda that returns the header.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closing writes out the buffered bytes; the function opens the file by its path and could
        // otherwise read it incomplete.
        f.close();
        return mMail::MakeOriginalMessageHeader(path);
    };
    // Cc, date and subject are missing in this mail, and their lines are left out rather than
    // written empty. The header ends with a blank line, ready for the quoted body.
    EXPECT_EQ(header("From: a@x.jp\r\nTo: b@x.jp\r\n\r\nbody\r\n"),
              QStringLiteral("----- Original Message -----\r\nFrom: a@x.jp\r\nTo: b@x.jp\r\n\r\n"));
    const QString full = header("Received: from mx; Tue, 14 Jun 2016 09:47:12 +0900\r\n"
                                "From: a@x.jp\r\nTo: b@x.jp, c@x.jp\r\nCc: d@x.jp\r\n"
                                "Date: Tue, 14 Jun 2016 09:00:00 +0900\r\nSubject: Hello\r\n\r\nbody\r\n");
    const QStringList lines = full.split(QStringLiteral("\r\n"));
    // Six lines of text, then two empty pieces, because the header ends with two line breaks.
    ASSERT_EQ(lines.size(), 8) << full.toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("To: b@x.jp; c@x.jp"));
    EXPECT_EQ(lines[3], QStringLiteral("Cc: d@x.jp"));
    // The time comes from Received (09:47:12) and not from Date (09:00:00), as the minutes and
    // seconds show. Day and hour are not compared, since they can shift with the time zone in
    // which the time is shown.
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Sent: 2016/06/"))) << lines[4].toStdString();
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral(":47:12"))) << lines[4].toStdString();
    EXPECT_EQ(lines[5], QStringLiteral("Subject: Hello"));
    // A file that does not exist raises an error; the caller does not get an empty header.
    EXPECT_THROW(mMail::MakeOriginalMessageHeader(folder.path(QStringLiteral("none.eml"))), AppError);
}
