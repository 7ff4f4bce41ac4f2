// The hand-over of a mail to the desktop mail program: the composer's argument list,
// keyed entries, what never reaches it, the HTML body as a file, failures, and the
// customer's PC and mobile mails of mMail::MakeOutlookMail.

#include <gtest/gtest.h>

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core_os/FakeLauncher.h"
#include "mail/CustMailInfo.h"
#include "mail/cMailOutlook.h"
#include "mail/cSenderChecker.h"
#include "mail/mMail_outlook.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "support/TempAppFolder.h"

namespace {

// Sends mails through cMailOutlook and mMail::MakeOutlookMail and checks the command line that a
// fake launcher records in place of a real start. SetUp points cMailOutlook at a stub script,
// redirects TMPDIR to a folder of its own and collects message boxes as text. The tests then fill
// a mail, send it and read launcher.started and boxes. The program path, box handler, clock and
// user name are static or singleton state that outlives a test, so code that changes one of them
// has to put it back.
class MailHandOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stub has to exist on disk, because Send fails for a path that is not there;
        // FailuresShowTheSendErrorBox uses a missing path for that case. Its content does not
        // matter here.
        mailer = bin.path() + QStringLiteral("/xdg-email");
        QFile f(mailer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        QFile::setPermissions(mailer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // On a folder the execute bit is the right to reach the files in it, so the stub could not
        // be found without ExeOwner here. Group and others get no rights.
        QFile::setPermissions(bin.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        cMailOutlook::setMailProgram(mailer);
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
        // Answering vbOK at once keeps a box from waiting for a user. Each one is kept as
        // "title|prompt", so a test can check the count as well as the text.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.title + u'|' + r.prompt;
            return int(MsgBox::vbOK);
        });
    }
    void TearDown() override {
        // The handler holds this, so it must be gone before the fixture is destroyed.
        MsgBox::setHandler({});
        cMailOutlook::setMailProgram(QString());
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing. Testing isNull keeps the two apart, so TMPDIR is removed again only if it was
        // not there before.
        if (savedTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmp);
    }
    // Gives the argument that follows the option. The option must be present: indexOf returns -1
    // for a missing one, and -1 + 1 = 0 would give the first argument. An option in last place
    // gives an empty string.
    static QString after(const QStringList& args, const QString& option) {
        return args.value(args.indexOf(option) + 1);
    }
    static QStringList attachments(const QStringList& args) {
        QStringList out;
        // Stopping one short of the end keeps args[i + 1] in range when "--attach" is the last
        // argument.
        for (qsizetype i = 0; i + 1 < args.size(); ++i)
            if (args[i] == QStringLiteral("--attach"))
                out << args[i + 1];
        return out;
    }

    QTemporaryDir bin;
    // Separate from bin, so that a listing of this folder shows what a send left behind and not
    // the stub.
    QTemporaryDir tmp;
    QByteArray savedTmp;
    QString mailer;
    FakeLauncher launcher;
    QStringList boxes;
};

TEST_F(MailHandOverTest, RecipientsSubjectBodyAndAttachmentsBecomeOneArgumentList) {
    cMailOutlook mail;
    mail.setOutlookType(1);
    // The spaces and the line break around the address are cut off, as the argument list and
    // Address() show below.
    mail.AddToRecip(QStringLiteral("k1"), QStringLiteral(" taro@example.jp\r\n"), QStringLiteral("山田 太郎"));
    // Without a key the entry can still be reached by its position, here 2. Without a display name
    // the bare address goes out, with no angle brackets.
    mail.AddToRecip(QString(), QStringLiteral("hanako@example.jp"), QString());
    mail.AddCcRecip(QString(), QStringLiteral("cc@example.jp"), QStringLiteral("写し"));
    mail.AddBccRecip(QString(), QStringLiteral("bcc@example.jp"), QString());
    mail.AddAttachment(QStringLiteral("図面"), QStringLiteral("/tmp/図面 1.pdf"));
    mail.AddAttachment(QString(), QStringLiteral("/tmp/b.jpg"));
    // Line breaks are taken out of the subject and its ends are trimmed, while the body set next
    // keeps its CR LF.
    mail.setSubject(QStringLiteral(" 物件の\r\nご案内 "));
    mail.setBody(QStringLiteral("本文\r\n二行目"));
    EXPECT_EQ(mail.Subject(), QStringLiteral("物件のご案内"));

    ASSERT_EQ(mail.Send(nullptr), cMailOutlook::Route::MailProgram);
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, mailer);
    // The options come first and the To recipients last, as arguments without an option name.
    // Every value is an argument of its own, so the space in "図面 1.pdf" needs no quoting. The
    // display name of the Cc entry is left out, but that of a To entry is used.
    EXPECT_EQ(launcher.started[0].arguments,
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--cc"), QStringLiteral("cc@example.jp"),
                           QStringLiteral("--bcc"), QStringLiteral("bcc@example.jp"), QStringLiteral("--subject"),
                           QStringLiteral("物件のご案内"), QStringLiteral("--body"), QStringLiteral("本文\r\n二行目"),
                           QStringLiteral("--attach"), QStringLiteral("/tmp/図面 1.pdf"), QStringLiteral("--attach"),
                           QStringLiteral("/tmp/b.jpg"), QStringLiteral("山田 太郎 <taro@example.jp>"),
                           QStringLiteral("hanako@example.jp")}));
    EXPECT_TRUE(boxes.isEmpty());

    // Entries by key or position from 1.
    EXPECT_EQ(mail.ToRecip(QStringLiteral("K1")).Address(), QStringLiteral("taro@example.jp"));
    EXPECT_EQ(mail.ToRecip(2).Address(), QStringLiteral("hanako@example.jp"));
    EXPECT_EQ(mail.CcRecip(1).DisplayName(), QStringLiteral("写し"));
    EXPECT_EQ(mail.BccRecip(1).Address(), QStringLiteral("bcc@example.jp"));
    EXPECT_EQ(mail.Attachment(QStringLiteral("図面")), QStringLiteral("/tmp/図面 1.pdf"));
    EXPECT_EQ(mail.Attachment(2), QStringLiteral("/tmp/b.jpg"));
    // Turns a thrown VbError into its number and gives 0 when nothing is thrown, so a call that
    // wrongly succeeds fails the comparison with 457 or 5.
    const auto number = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const VbError& e) {
            return e.number();
        }
        return 0;
    };
    // A key can be used once per list: a second "k1" raises 457, and attachments follow the same
    // rule. Asking for a position past the end or for an unknown key raises 5.
    EXPECT_EQ(number([&] { mail.AddToRecip(QStringLiteral("k1"), QStringLiteral("x@example.jp"), QString()); }), 457);
    EXPECT_EQ(number([&] { mail.AddAttachment(QStringLiteral("図面"), QStringLiteral("/tmp/c")); }), 457);
    EXPECT_EQ(number([&] { mail.ToRecip(3); }), 5);
    EXPECT_EQ(number([&] { mail.CcRecip(QStringLiteral("none")); }), 5);
}

TEST_F(MailHandOverTest, OnlyPlainAddressesAndHarmlessNamesReachTheComposer) {
    cMailOutlook mail;
    mail.AddToRecip(QString(), QStringLiteral("a@x.jp?bcc=evil@y.jp"), QString());
    mail.AddToRecip(QString(), QStringLiteral("b@x.jp"), QStringLiteral("\"B\" <evil@y.jp>, C"));
    mail.AddCcRecip(QString(), QStringLiteral("--attach=/etc/shadow"), QString());
    mail.AddBccRecip(QString(), QStringLiteral("c@x.jp,d@y.jp"), QString());
    ASSERT_EQ(mail.Send(nullptr), cMailOutlook::Route::MailProgram);
    ASSERT_EQ(launcher.started.size(), 1);
    const QStringList args = launcher.started[0].arguments;
    EXPECT_EQ(args.last(), QStringLiteral("B evil@y.jp C <b@x.jp>"));
    // The only Cc and Bcc entries were refused, so the option itself has to go too; an option
    // without a value would swallow the next argument.
    EXPECT_FALSE(args.contains(QStringLiteral("--cc")));
    EXPECT_FALSE(args.contains(QStringLiteral("--bcc")));
    // The filter counts arguments, not signs: the one recipient argument holds two "@" and still
    // counts once.
    EXPECT_EQ(args.filter(QStringLiteral("@")).size(), 1);

    struct Case {
        const char* address;
        bool plain;
    };
    // A plain address has exactly one "@" and no leading "-", which would look like an option.
    // Spaces, separators, brackets and a "mailto:" prefix are refused, while an apostrophe is
    // allowed. The check does not trim, so a trailing CR is refused here although AddToRecip cuts
    // it off.
    const Case cases[] = {{"a@x.jp", true},       {"o'brien@x.jp", true}, {"-x@y.jp", false},  {"mailto:a@x.jp", false},
                          {"a b@x.jp", false},    {"a;b@x.jp", false},    {"<a@x.jp>", false}, {"a@x.jp\r", false},
                          {"ax.jp", false},       {"a@@x.jp", false}};
    for (const Case& c : cases)
        EXPECT_EQ(cMailOutlook::IsPlainMailAddress(QString::fromLatin1(c.address)), c.plain) << c.address;
}

TEST_F(MailHandOverTest, FailuresShowTheSendErrorBox) {
    struct Case {
        const char* what;
        const char* to;
        bool mailerThere;
        bool starts;
    };
    // One case for each stage at which a send can stop: no recipient is left, the program file is
    // absent, or the start itself is refused.
    const Case cases[] = {
        {"no plain address", "a@x.jp?cc=b@y.jp", true, true},
        {"composer missing", "a@x.jp", false, true},
        {"composer does not start", "a@x.jp", true, false},
    };
    for (const Case& c : cases) {
        // All cases share one fixture, so boxes and starts of the case before would be counted
        // again.
        boxes.clear();
        launcher.started.clear();
        launcher.succeed = c.starts;
        cMailOutlook::setMailProgram(c.mailerThere ? mailer : bin.path() + QStringLiteral("/missing"));
        cMailOutlook mail;
        mail.setOutlookType(1);
        // With outlook type 1 an HTML body is handed over as a file, which gives the check for
        // leftovers after the loop something to find.
        mail.setBodyType(1);
        mail.setBody(QStringLiteral("<p>x</p>"));
        mail.AddToRecip(QString(), QString::fromLatin1(c.to), QString());
        EXPECT_EQ(mail.Send(nullptr), cMailOutlook::Route::Failed) << c.what;
        ASSERT_EQ(boxes.size(), 1) << c.what;
        // Only the fixed beginning is compared, since the error number and text that follow depend
        // on the case.
        EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("メール送信|メール送信エラー\r\nErrNo : "))) << c.what;
    }
    // Nothing is left in the temporary folder by a failed start.
    EXPECT_TRUE(QDir(tmp.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(MailHandOverTest, AnHtmlBodyGoesAsPlainTextWithTheHtmlAttached) {
    TempAppFolder app;
    // The user name becomes a folder in the hand-over path, checked below as "/tester/handover-".
    // It lives in a singleton, so the old name is restored at the end.
    const QString savedUser = cSenderChecker::instance().UserName();
    cSenderChecker::instance().setUserName(QStringLiteral("tester"));
    const QString html = QStringLiteral("<HTML><BODY><p>物件のご案内</p><a href=\"https://x.example/1\">詳細</a></BODY></HTML>");
    for (int route : {0, 1}) {
        launcher.started.clear();
        cMailOutlook mail;
        mail.setOutlookType(route);
        mail.setBodyType(1);
        mail.setBody(html);
        mail.AddAttachment(QString(), QStringLiteral("/tmp/a.pdf"));
        ASSERT_EQ(mail.Send(nullptr), cMailOutlook::Route::MailProgram);
        const QStringList args = launcher.started[0].arguments;
        if (route == 0) { // the default mail program's route takes the body as it is
            EXPECT_EQ(after(args, QStringLiteral("--body")), html);
            EXPECT_EQ(attachments(args), QStringList{QStringLiteral("/tmp/a.pdf")});
            continue;
        }
        const QString body = after(args, QStringLiteral("--body"));
        EXPECT_TRUE(body.contains(QStringLiteral("物件のご案内")));
        EXPECT_FALSE(body.contains(u'<'));
        const QStringList files = attachments(args);
        // The HTML file is added behind the attachments set by the caller, so their order is kept.
        ASSERT_EQ(files.size(), 2);
        EXPECT_EQ(files[0], QStringLiteral("/tmp/a.pdf"));
        // In a hand-over folder, which the sweep takes away a day later; nothing stays
        // in the system's temporary folder.
        EXPECT_TRUE(files[1].contains(QStringLiteral("/tester/handover-"))) << files[1].toStdString();
        EXPECT_TRUE(files[1].endsWith(QStringLiteral(".html")));
        EXPECT_TRUE(QDir(tmp.path()).entryList({QStringLiteral("*.html")}, QDir::Files).isEmpty());
        QFile f(files[1]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Three bytes, the length of a UTF-8 byte order mark, stand before the HTML and are
        // skipped for the comparison.
        EXPECT_EQ(QString::fromUtf8(f.readAll().mid(3)), html);
        f.close();
        // Two days ahead is past the one-day limit, so the folder made a moment ago counts as old.
        Clock::setFixed(QDateTime::currentDateTime().addDays(2));
        EXPECT_EQ(cMailOutlook::SweepHandOverFolders(), 1);
        // An empty time ends the fixed clock; left in place, it would date whatever runs later two
        // days ahead.
        Clock::setFixed(QDateTime());
        EXPECT_FALSE(QFileInfo::exists(files[1]));
    }
    cSenderChecker::instance().setUserName(savedUser);
}

TEST_F(MailHandOverTest, CustomerMailsFollowAddressKindAndListSwitches) {
    CustMailInfo both;
    both.Email = QStringLiteral("pc1@x.jp");
    both.EmailSend = 1;
    both.Email3 = QStringLiteral("pc3@x.jp");
    both.EmailSend3 = 1;
    both.MobileEmail = QStringLiteral("ph1@y.jp");
    both.MobileSend = 0;
    both.MobileEmail2 = QStringLiteral("ph2@y.jp");
    both.MobileSend2 = 1;
    // The PC addresses stay and only their switches are cleared, which shows that the switch
    // decides and not the address.
    CustMailInfo mobileOnly = both;
    mobileOnly.EmailSend = 0;
    mobileOnly.EmailSend3 = 0;

    // The empty entries in the first and third list must be skipped and not become an "--attach"
    // without a path.
    const QStringList first{QStringLiteral("/f/1.pdf"), QString()};
    const QStringList second{QStringLiteral("/s/2.pdf")};
    const QStringList third{QString(), QStringLiteral("/t/3.pdf")};
    struct Case {
        const char* what;
        const CustMailInfo* customer;
        int kind;
        // With useSecondThird off, attachFirst decides about the first list. With it on, confirm
        // decides: unconfirmed, the first list goes even though attachFirst is false; confirmed,
        // attachSecond and attachThird pick from the other two lists.
        bool attachFirst, useSecondThird, confirm, attachSecond, attachThird;
        QStringList recipients; // last argument of each started mail
        QStringList files;      // of every mail
    };
    const Case cases[] = {
        {"mobile only, both kinds", &mobileOnly, -1, false, false, false, false, false, {"ph2@y.jp"}, {}},
        {"mobile only, PC kind", &mobileOnly, 0, true, false, false, false, false, {}, {}},
        {"kind 2", &both, 2, true, false, false, false, false, {}, {}},
        {"both, first list", &both, -1, true, false, false, false, false, {"pc3@x.jp", "ph2@y.jp"}, {"/f/1.pdf"}},
        {"selection without confirmation", &both, 1, false, true, false, true, true, {"ph2@y.jp"}, {"/f/1.pdf"}},
        {"confirmed selection", &both, -1, true, true, true, true, true, {"pc3@x.jp", "ph2@y.jp"},
         {"/s/2.pdf", "/t/3.pdf"}},
        {"confirmed, third only", &mobileOnly, -1, true, true, true, false, true, {"ph2@y.jp"}, {"/t/3.pdf"}},
    };
    for (const Case& c : cases) {
        launcher.started.clear();
        EXPECT_TRUE(mMail::MakeOutlookMail(*c.customer, QStringLiteral("PC件名"), QStringLiteral("<b>PC</b>"),
                                           QStringLiteral("携帯件名"), QStringLiteral("携帯本文"), false, c.attachFirst,
                                           first, c.kind, c.useSecondThird, second, third, c.confirm, c.attachSecond,
                                           c.attachThird))
            << c.what;
        QStringList recipients;
        for (const FakeLauncher::Start& s : launcher.started) {
            recipients << s.arguments.last();
            EXPECT_EQ(attachments(s.arguments), c.files) << c.what;
        }
        // The order matters as well: the PC mail is started before the mobile mail.
        EXPECT_EQ(recipients, c.recipients) << c.what;
    }
    EXPECT_TRUE(boxes.isEmpty());

    // The HTML switch: the PC mail carries the HTML as a file, the mobile mail is plain.
    launcher.started.clear();
    // Here attachFirst is false, so the single file expected on the PC mail can only be the HTML.
    ASSERT_TRUE(mMail::MakeOutlookMail(both, QStringLiteral("PC件名"), QStringLiteral("<b>PC本文</b>"),
                                       QStringLiteral("携帯件名"), QStringLiteral("携帯本文"), true, false, first, -1,
                                       false, second, third, false, false, false));
    ASSERT_EQ(launcher.started.size(), 2);
    const QStringList pc = launcher.started[0].arguments;
    const QStringList phone = launcher.started[1].arguments;
    EXPECT_EQ(pc.mid(pc.size() - 2), (QStringList{QStringLiteral("pc1@x.jp"), QStringLiteral("pc3@x.jp")}));
    EXPECT_EQ(after(pc, QStringLiteral("--body")), QStringLiteral("PC本文"));
    ASSERT_EQ(attachments(pc).size(), 1);
    EXPECT_TRUE(attachments(pc)[0].endsWith(QStringLiteral(".html")));
    EXPECT_EQ(after(phone, QStringLiteral("--subject")), QStringLiteral("携帯件名"));
    EXPECT_EQ(after(phone, QStringLiteral("--body")), QStringLiteral("携帯本文"));
    EXPECT_TRUE(attachments(phone).isEmpty());

    // A failed hand-over ends the routine with False after the box.
    launcher.started.clear();
    launcher.succeed = false;
    EXPECT_FALSE(mMail::MakeOutlookMail(both, QStringLiteral("s"), QStringLiteral("b"), QStringLiteral("s"),
                                        QStringLiteral("b"), false, false, {}, -1, false, {}, {}, false, false, false));
    // Two mails were due, but the refused PC mail ends the routine before the mobile mail is
    // tried. The launcher records the refused start too, hence 1 and not 0.
    EXPECT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(boxes.size(), 1);
}

TEST_F(MailHandOverTest, AttachmentsGoAsCopiesThatLaterSendsLeaveAloneAndOldOnesAreSwept) {
    TempAppFolder app;
    const QString savedUser = cSenderChecker::instance().UserName();
    cSenderChecker::instance().setUserName(QStringLiteral("tester"));
    const QString sheet = app.path(QStringLiteral("Jpeg\\3\\k1.jpg"));
    QDir().mkpath(QFileInfo(sheet).absolutePath());
    const auto write = [&](const QByteArray& bytes) {
        // The file is closed when f goes out of scope, so the bytes are on disk before the next
        // send copies them.
        QFile f(sheet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    write("first");
    // Sends one file that exists and one that does not, and returns the paths the composer was
    // given.
    const auto send = [&] {
        cMailOutlook mail;
        mail.AddToRecip(QString(), QStringLiteral("a@example.jp"), QString());
        mail.AddAttachment(QString(), sheet);
        mail.AddAttachment(QString(), QStringLiteral("/nowhere/none.jpg"));
        EXPECT_EQ(mail.Send(nullptr), cMailOutlook::Route::MailProgram);
        return attachments(launcher.started.last().arguments);
    };
    const QStringList first = send();
    ASSERT_EQ(first.size(), 2);
    // A file that cannot be found is not copied; its path is passed on unchanged.
    EXPECT_EQ(first[1], QStringLiteral("/nowhere/none.jpg"));
    EXPECT_TRUE(first[0].contains(QStringLiteral("/tester/handover-"))) << first[0].toStdString();
    EXPECT_TRUE(first[0].endsWith(QStringLiteral("/k1.jpg")));
    write("second");
    const QStringList second = send();
    // Copies keep their file name, so both are called k1.jpg. A folder per send is what stops the
    // second from overwriting the first.
    EXPECT_NE(QFileInfo(second[0]).absolutePath(), QFileInfo(first[0]).absolutePath());
    QFile copy(first[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The source now holds "second"; the composer of the first mail must still find what was
    // attached at the time.
    EXPECT_EQ(copy.readAll(), QByteArray("first"));
    copy.close();

    // Fresh folders stay, since a composer may still be reading from them. Two days later both go,
    // one for each send.
    EXPECT_EQ(cMailOutlook::SweepHandOverFolders(), 0);
    Clock::setFixed(QDateTime::currentDateTime().addDays(2));
    EXPECT_EQ(cMailOutlook::SweepHandOverFolders(), 2);
    Clock::setFixed(QDateTime());
    EXPECT_FALSE(QFileInfo::exists(first[0]));
    cSenderChecker::instance().setUserName(savedUser);
}

} // namespace
