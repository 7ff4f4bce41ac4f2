// The compose window with stored mails and a fake SMTP server: sending, the display of a
// stored mail (body kinds, priority, attachments in the window's own folder, held-back
// content), links of the body, and the answer commands.

#include "mail_window/MailWindowFixture.h"

#include <QApplication>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include "core/input/mTextBoxAPI.h"
#include "mail/compose/fMailSend.h"
#include "mail/fMailMast_preview.h"
#include "mail/templates/fSignChoice.h"
#include "mail/mMail_list.h"
#include "mail/mMail_pictures.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/Launcher.h"
#include "support/FakeMailServers.h"
#include "ui/ToolBar.h"
#include "core/config/WindowPlacement.h"
#include "core/syslib/SysLib_windows.h"
#include "support/WindowManagerRun.h"
#include "ui/Twips.h"

#include <QScopeGuard>
#include <QWindow>

namespace {

// Stands in for the desktop: nothing is started, addresses are only noted, and success is reported
// so that callers go on as after a real launch.
class UrlSpy : public Launcher {
public:
    qint64 startProgram(const QString&, const QStringList&, const QString&) override { return 0; }
    bool openUrl(const QUrl& url) override {
        urls << url.toString();
        return true;
    }
    bool openDocument(const QString&) override { return true; }
    QStringList urls;
};

// Records which pictures are asked for and returns no data, so the tests need no network and can
// tell a held-back picture from a requested one.
class FetchSpy : public PreviewImageFetch {
public:
    QByteArray fetch(const QUrl& url) override {
        fetched << url.toString();
        return {};
    }
    QStringList fetched;
};

// Hidden windows are left out, so one that is closed but not yet destroyed does not count. The
// order is that of topLevelWidgets and means nothing; callers looking for a certain window compare
// pointers.
QList<fMailSend*> composeWindows() {
    QList<fMailSend*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<fMailSend*>(w); c && !c->isHidden())
            out << c;
    return out;
}

// Puts spies in place of the launcher and the picture fetch, an answer in place of the template
// dialog, and a fake server in place of the account's SMTP host. Everything the window sends or
// opens can then be read back from members.
class ComposeShowTest : public MailWindowFixture {
protected:
    // The base fixture comes first, since the account and customer rows below go into the
    // databases it provides.
    void SetUp() override {
        MailWindowFixture::SetUp();
        fMailSend::registerWindow();
        Launcher::setInstance(&launcher);
        PreviewImageFetch::setInstance(&fetch);
        // Answers in place of the template dialog, so that opening an answer window does not wait
        // for a user. The reply test puts in a chooser of its own.
        fSignChoice::setChooser([](const fSignChoice&, bool, bool) { return QString(); });
        // Both flags are globals that outlive a test, so each test starts from the same values.
        gblnMailCloseCancel = false;
        gblnMailForceClose = false;
        addAccount(1, QStringLiteral("営業"), true);
        // The server is a member and already has its port, which is bound as a parameter. The
        // timeout of 5 limits a send that gets no answer; the test of the resting commands
        // shortens it.
        exec(QStringLiteral("UPDATE メールアカウントマスタ SET smtp='127.0.0.1', SMTPポート番号=?, Email='office@x.jp', "
                            "名前='営業', タイムアウト=5 WHERE 番号=1"),
             {QString::number(server.port())});
        // The address also appears in the To line of the stored mails, where it must be shown as
        // customer 12 instead of as a plain address.
        execMain(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, Email) VALUES (12, '山田太郎', 'yamada@x.jp')"));
    }
    // Windows are closed and destroyed while the spies are still installed. The static pointers
    // are cleared afterwards, because the spies die with the fixture.
    void TearDown() override {
        for (fMailSend* c : composeWindows()) {
            c->setChangeState(QStringLiteral("1"));
            c->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fSignChoice::setChooser({});
        PreviewImageFetch::setInstance(nullptr);
        Launcher::setInstance(nullptr);
        MailWindowFixture::TearDown();
    }
    // Every window of these tests except the modal one is opened here. An open that fails is
    // reported and gives null, so callers check the pointer before use.
    fMailSend* compose(const fMailSendRequest& r) {
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, r, w));
        return qobject_cast<fMailSend*>(w);
    }
    fMailSend* read(const QString& path, int mode = 1) {
        fMailSendRequest r;
        r.Mode = mode;
        r.ReadMailData = path;
        r.GOID = QFileInfo(path).completeBaseName();
        return compose(r);
    }
    // Writes the file only and adds no row to the mail table. The path returned is the program's
    // own form, which needs nativePath before Qt can open it. Storing under the same name again
    // replaces the mail.
    QString stored(const char* goid, const QByteArray& bytes) {
        const QString path = mailPath(QStringLiteral("受信フォルダ\\"), QString::fromLatin1(goid));
        writeFile(AppEnv::nativePath(path), bytes);
        return path;
    }
    // Looks for a single-line box first and takes a text box otherwise. The name must belong to
    // one of the two, because the second lookup is not checked for null.
    static QString text(fMailSend* w, const char* name) {
        if (auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name)))
            return e->text();
        return w->findChild<QTextEdit*>(QString::fromLatin1(name))->toPlainText();
    }
    static QListWidget* attachments(fMailSend* w) { return w->findChild<QListWidget*>(QStringLiteral("lstvw")); }
    static bool shown(fMailSend* w, const char* id) { return w->toolBar()->tool(QString::fromLatin1(id))->isVisible(); }

    // Constructed together with the fixture, so its port is known when SetUp writes the account.
    FakeMail::SmtpServer server;
    UrlSpy launcher;
    FetchSpy fetch;
};

// Header lines shared by the stored mails. There is no blank line at the end, so a test can add
// more fields and must close the header itself. The subject already starts with "Re:", which the
// answer tests build on.
const QByteArray kHeader = "From: =?UTF-8?B?5aSq6YOO?= <taro@y.jp>\r\n"
                           "To: office@x.jp, yamada@x.jp\r\n"
                           "Subject: Re: ご案内\r\n"
                           "Date: Tue, 14 Jun 2016 09:00:00 +0900\r\n"
                           "MIME-Version: 1.0\r\n";

// Extra header lines must each end in CRLF, and every part must begin with the --b1 delimiter and
// end in CRLF. The closing delimiter is added here.
QByteArray multipart(const QByteArray& extraHeader, const QByteArray& parts) {
    return kHeader + extraHeader + "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n" + parts + "--b1--\r\n";
}

// Two lines, so that line breaks and the quoting of each line can be checked.
const QByteArray kTextPart = "--b1\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n一行目\r\n二行目\r\n";
// Refers to a picture on a server, which the window must hold back until the user asks for it.
const QByteArray kHtmlPart = "--b1\r\nContent-Type: text/html; charset=utf-8\r\n\r\n"
                             "<html><body><p>本文</p><img src=\"http://pic.example/a.png\"></body></html>\r\n";
// The content goes in as base64, so any bytes survive. The type is a general one, which leaves the
// file name as the only hint of what the file is.
QByteArray filePart(const QByteArray& name, const QByteArray& body) {
    return "--b1\r\nContent-Type: application/octet-stream; name=\"" + name +
           "\"\r\nContent-Disposition: attachment; filename=\"" + name +
           "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + body.toBase64() + "\r\n";
}

// Four sends follow each other on one server and only the first is delivered. The count of 1
// checked again later therefore proves that the refused ones sent nothing.
TEST_F(ComposeShowTest, SendingATypedMail) {
    // Modal: the typed mail goes out once, the window closes and LoadModal is true.
    bool sent = false;
    fMailSendRequest r;
    // A modal open returns only after the window has closed, so no window comes back. The outcome
    // arrives through the pointer, whose target must live until then.
    r.Modal = true;
    r.Sent = &sent;
    r.ToList = QStringLiteral("yamada@x.jp");
    r.Subject = QStringLiteral("ご案内");
    // Queued before the open because that call blocks. The timer fires in the modal window's own
    // event loop, types the body and sends.
    QTimer::singleShot(0, [] {
        // value(0) gives null for an empty list, which the assertion reports instead of reading
        // past the end.
        fMailSend* w = composeWindows().value(0);
        ASSERT_NE(w, nullptr);
        w->findChild<QTextEdit*>(QStringLiteral("txtBody"))->setPlainText(QStringLiteral("本文です"));
        w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
    });
    QWidget* none = nullptr;
    WindowRegistry::open(FeatureRequest{}, r, none);
    EXPECT_TRUE(sent);
    ASSERT_EQ(server.delivered.size(), 1);
    EXPECT_EQ(server.delivered[0].recipients, QList<QByteArray>{"yamada@x.jp"});
    EXPECT_TRUE(composeWindows().isEmpty());

    // Two dangerous attachments ask once; Cancel sends nothing and keeps the window.
    exec(QStringLiteral("INSERT INTO DL禁止マスタ (拡張子, レベル) VALUES ('doc', '2')"));
    // Both files have the extension just entered in the table, so a question per file would show
    // as two boxes.
    const QString a = app.path(QStringLiteral("files/a.doc")), b = app.path(QStringLiteral("files/b.doc"));
    writeFile(a, "a");
    writeFile(b, "b");
    fMailSendRequest d;
    d.ToList = QStringLiteral("yamada@x.jp");
    d.Subject = QStringLiteral("資料");
    d.AttachmentList = {a, b};
    QPointer<fMailSend> w = compose(d);
    boxes.clear();
    answer = MsgBox::vbCancel;
    w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
    ASSERT_EQ(boxes.size(), 1);
    // The title tells this question from an error box, and the unchanged delivery count below
    // shows that Cancel stopped the send.
    EXPECT_EQ(boxes[0].title, QStringLiteral("危険ファイルの送信確認"));
    EXPECT_EQ(server.delivered.size(), 1);
    ASSERT_FALSE(w.isNull());
    // The unsent mail would be asked about on closing; state "1" drops it quietly.
    w->setChangeState(QStringLiteral("1"));
    w->close();

    // An empty To is refused by the engine; the mail stays changed, so closing asks.
    boxes.clear();
    answer = MsgBox::vbNo;
    w = compose(fMailSendRequest{});
    w->findChild<QTextEdit*>(QStringLiteral("txtBody"))->setPlainText(QStringLiteral("下書き"));
    w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
    ASSERT_FALSE(w.isNull());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("宛先が設定されていません。"));
    // The window is usable again after the refusal.
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->close());
    // The first box was the refusal. The second is the question about saving, answered with No, so
    // the window closes.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, QStringLiteral("メール作成保存"));

    // A refused recipient keeps the window, and closing asks to save.
    boxes.clear();
    server.rejectRecipients.insert("bad@x.jp");
    // The recipient passes the window's own checks and is turned down by the server, so this
    // failure comes from the SMTP dialogue and not from an empty field.
    fMailSendRequest bad;
    bad.ToList = QStringLiteral("bad@x.jp");
    bad.Subject = QStringLiteral("件名");
    w = compose(bad);
    w->findChild<QTextEdit*>(QStringLiteral("txtBody"))->setPlainText(QStringLiteral("本文"));
    w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(server.delivered.size(), 1);
    // A failed send leaves the mail marked as changed, and this is what brings up the save
    // question on closing.
    EXPECT_EQ(w->ChangeState(), QStringLiteral("2"));
    boxes.clear();
    // The answer is still No from the part before, so the close goes through.
    EXPECT_TRUE(w->close());
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().title, QStringLiteral("メール作成保存"));
}

// While a mail goes out the window's commands rest: the menu's 送信 and 閉じる, their
// shortcuts and the close box start no second send and do not close the window.
// Tab and Shift+Tab leave the body along the tab order and type no tab into the mail.
TEST_F(ComposeShowTest, TabLeavesTheBodyAndTypesNoTab) {
    fMailSendRequest r;
    r.ToList = QStringLiteral("yamada@x.jp");
    fMailSend* w = compose(r);
    ASSERT_NE(w, nullptr);
    // Focus moves only in an active window, so the test waits for activation before any key is
    // sent.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* body = w->findChild<QTextEdit*>(QStringLiteral("txtBody"));
    body->setPlainText(QStringLiteral("本文"));
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        // The Tab of the round before took the focus away, so each direction starts again from the
        // body.
        body->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(body->hasFocus());
        QTest::keyClick(body, Qt::Key_Tab, mods);
        QCoreApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), body);
        // The exact text is compared, so a tab character typed on the way out would show.
        EXPECT_EQ(body->toPlainText(), QStringLiteral("本文"));
    }
    // Forward the order goes round to the first address box.
    body->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(body, Qt::Key_Tab);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The body is the last stop of the tab order, and the next stop after it is the To box.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtSendTo"));
}

TEST_F(ComposeShowTest, CommandsRestWhileTheMailGoesOut) {
    // The server will not answer, so the send ends by timeout. One second keeps the test short and
    // still leaves room for the timer below.
    exec(QStringLiteral("UPDATE メールアカウントマスタ SET タイムアウト=1 WHERE 番号=1"));
    // The server takes the mail but holds back its answer to the data, which keeps the window in
    // the middle of a send.
    server.holdDataAnswer = true;
    fMailSendRequest r;
    r.ToList = QStringLiteral("yamada@x.jp");
    r.Subject = QStringLiteral("ご案内");
    QPointer<fMailSend> w = compose(r);
    ASSERT_FALSE(w.isNull());
    w->findChild<QTextEdit*>(QStringLiteral("txtBody"))->setPlainText(QStringLiteral("本文です"));
    // Each variable starts with the opposite of the expected value, so a timer that never ran
    // fails the test instead of passing it.
    bool menuEnabled = true, closed = true, stillOpen = false;
    // Fires 300 ms into a wait of 1000 ms, from the event loop that runs while the first send is
    // still under way. Here a user's clicks would arrive, so every command is tried from this
    // point.
    QTimer::singleShot(300, [&] {
        if (w.isNull())
            return;
        menuEnabled = w->menuBar()->isEnabled();
        w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
        QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier); // 印刷
        // close() returns false when the window refuses, which is what the test expects while the
        // mail is on its way.
        closed = w->close();
        stillOpen = !w.isNull() && w->isVisible();
    });
    w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
    EXPECT_FALSE(menuEnabled);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(stillOpen);
    // A second send would have opened a second connection.
    EXPECT_EQ(server.connections, 1);
    // Whether the held-back mail counts as delivered is left open; what must not happen is a
    // second copy. The check of the stored mails below follows the same rule.
    EXPECT_LE(server.delivered.size(), 1);
    EXPECT_LE(count(QStringLiteral("SELECT GOID FROM メールフォルダ WHERE フラグ=3")), 1);
    // The window may have closed after the send; if it is still there, its menu must work again.
    if (!w.isNull())
        EXPECT_TRUE(w->menuBar()->isEnabled());
}

TEST_F(ComposeShowTest, DisplayOfStoredMails) {
    // html tells whether the HTML view is chosen at first. viewTools tells whether the two body
    // buttons show, which needs a mail with both kinds of body. banner is the tag expected on the
    // property bar, equal to the mail's X-Priority.
    struct Case {
        const char* goid;
        QByteArray bytes;
        const char* body;
        bool html, viewTools;
        const char* banner;
    } cases[] = {
        {"{T}", kHeader + "Content-Type: text/plain; charset=utf-8\r\nX-Priority: 1\r\n\r\n本文だけ\r\n", "本文だけ", false,
         false, "1"},
        {"{H}", kHeader + "Content-Type: text/html; charset=utf-8\r\nX-Priority: 5\r\n\r\n<p>html</p>\r\n", "", true, false, "5"},
        {"{M}", multipart("X-Priority: 3\r\n", kTextPart + kHtmlPart + filePart("memo.txt", "name part")), "一行目\r\n二行目",
         true, true, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goid);
        fMailSend* w = read(stored(c.goid, c.bytes));
        ASSERT_NE(w, nullptr);
        // The text box separates lines with a single line feed, so the CRLF of the expected text
        // is reduced first. Trimming drops the line end after the last line.
        EXPECT_EQ(text(w, "txtBody").trimmed(), QString::fromUtf8(c.body).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(w->toolBar()->toolState(QStringLiteral("ID_HTML")) == 1, c.html);
        EXPECT_EQ(shown(w, "ID_HTML_BODY"), c.viewTools);
        EXPECT_EQ(shown(w, "ID_TEXT_BODY"), c.viewTools);
        auto* banner = w->findChild<QLabel*>(QStringLiteral("pnlProperty"));
        EXPECT_EQ(banner->property("Tag").toString(), QString::fromLatin1(c.banner));
        // Priority 3 leaves the bar hidden; 1 and 5 show it.
        EXPECT_EQ(!banner->isHidden(), QByteArray(c.banner) != "3");
        // The sender line carries the bare address, without the display name of the From field.
        EXPECT_EQ(text(w, "txtFrom"), QStringLiteral("taro@y.jp"));
        // The second address belongs to customer 12 and is shown with number and name. The first
        // has no customer and stays an address.
        EXPECT_EQ(text(w, "txtSendTo"), QStringLiteral("office@x.jp; No12-山田太郎様"));
        EXPECT_EQ(text(w, "txtSubject"), QStringLiteral("Re: ご案内"));
        // Only the beginning is compared, so the time after the date is left open.
        EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("STATE"))->text().startsWith(QStringLiteral("送信日時： 2016/06/14")));
        // The format tools switch the view: text shows the text box, HTML the browser.
        QWidget* browser = w->findChild<QWidget*>(QStringLiteral("wbBro"));
        QWidget* body = w->findChild<QWidget*>(QStringLiteral("txtBody"));
        // Exactly one of the two views is visible, whichever kind of body the mail has.
        EXPECT_EQ(!browser->isHidden(), c.html);
        EXPECT_EQ(!body->isHidden(), !c.html);
        // Switching works even for mails with one kind of body, so each case goes to text and back
        // to HTML.
        w->toolBar()->setToolState(QStringLiteral("ID_TEXT"), 1);
        EXPECT_TRUE(browser->isHidden());
        EXPECT_FALSE(body->isHidden());
        w->toolBar()->setToolState(QStringLiteral("ID_HTML"), 1);
        EXPECT_FALSE(browser->isHidden());
        EXPECT_TRUE(body->isHidden());
        w->close();
    }
    // Attachments go into the window's own folder; a second of one name is numbered;
    // the folder goes with the window. Held-back pictures are fetched only on request.
    const QString path = stored("{A}", multipart({}, kHtmlPart + filePart("a.txt", "first") + filePart("a.txt", "second")));
    QPointer<fMailSend> w = read(path);
    ASSERT_FALSE(w.isNull());
    const QStringList files = w->AttachmentPaths();
    ASSERT_EQ(files.size(), 2);
    const QString folder = w->AttachFolder();
    EXPECT_TRUE(folder.contains(QStringLiteral("Temp\\") + WindowsUserName() + QStringLiteral("\\mail-")));
    EXPECT_EQ(files[0], folder + QStringLiteral("a.txt"));
    EXPECT_EQ(files[1], folder + QStringLiteral("（1）a.txt"));
    EXPECT_TRUE(QFile::exists(AppEnv::nativePath(files[1])));
    // The mail is already displayed at this point, so an empty list shows that opening it
    // contacted no picture server.
    EXPECT_TRUE(fetch.fetched.isEmpty());
    auto* download = w->findChild<QPushButton*>(QStringLiteral("pbDownLoad"));
    // The button is offered because a picture was held back. One click fetches it, and the button
    // goes away.
    ASSERT_FALSE(download->isHidden());
    download->click();
    EXPECT_TRUE(download->isHidden());
    ASSERT_FALSE(fetch.fetched.isEmpty());
    EXPECT_EQ(fetch.fetched.first(), QStringLiteral("http://pic.example/a.png"));
    w->close();
    // The folder goes when the window is destroyed, not when it is hidden, so the pending deletion
    // is delivered before looking at the disk.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QDir(AppEnv::nativePath(folder)).exists());
}

// A read mail's window carries the opened envelope; a mail being written the unsent one.
TEST_F(ComposeShowTest, TheWindowIconTellsReadingFromWriting) {
    // Brings both pictures to one size and one pixel format, because images are compared pixel by
    // pixel and a different format could make equal pictures differ.
    const auto image = [](const QIcon& icon) {
        return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const auto picture = [&](const char* key) { return image(QIcon(mMail::MailPictures().picture(QString::fromLatin1(key)))); };
    // If the two pictures were the same, the comparisons below would pass with the wrong icon.
    ASSERT_NE(picture("OPEN_MAIL"), picture("NON_SEND_MAIL"));
    fMailSend* reading = read(stored("{I}", kHeader + "Content-Type: text/plain; charset=utf-8\r\n\r\n本文\r\n"));
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(image(reading->windowIcon()), picture("OPEN_MAIL"));
    fMailSend* writing = compose(fMailSendRequest{});
    ASSERT_NE(writing, nullptr);
    EXPECT_EQ(image(writing->windowIcon()), picture("NON_SEND_MAIL"));
}

// The sender row shows the sender line's frame with its caption while a mail is read, the
// sender list's frame with its caption while a mail is written from one of two or more
// accounts, and nothing while it is written from the only account.
TEST_F(ComposeShowTest, TheSenderRowShowsItsCaptionOnlyWithItsField) {
    // Lists the visible parts of the sender row in a fixed order. A part that does not exist gives
    // an entry starting with "no ", so it cannot pass for a hidden one.
    const auto shownRow = [](fMailSend* w) {
        QStringList out;
        for (const char* name : {"frmFrom", "pbFrom", "txtFrom", "frmSender", "pbSender", "cmbSender"}) {
            const QWidget* part = w->findChild<QWidget*>(QString::fromLatin1(name));
            if (part == nullptr)
                out << QStringLiteral("no ") + QString::fromLatin1(name);
            else if (part->isVisibleTo(w))
                out << QString::fromLatin1(name);
        }
        return out;
    };
    fMailSend* writing = compose(fMailSendRequest{});
    ASSERT_NE(writing, nullptr);
    // SetUp made a single account, so there is nothing to choose and the row is empty.
    EXPECT_EQ(shownRow(writing), QStringList());
    fMailSend* reading = read(stored("{F}", kHeader + "Content-Type: text/plain; charset=utf-8\r\n\r\n本文\r\n"));
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(shownRow(reading), (QStringList{"frmFrom", "pbFrom", "txtFrom"}));
    // Added only now, because the first window had to be opened with one account. The next window
    // is opened after it and offers the choice.
    addAccount(2, QStringLiteral("支店"));
    fMailSend* second = compose(fMailSendRequest{});
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(shownRow(second), (QStringList{"frmSender", "pbSender", "cmbSender"}));
}

// The sender line, the sender list, the address rows and the attachment row each lie in
// their own frame, and on the shown window every row's caption starts at one left edge and
// has one width, so that every row's box starts at one left edge too: while a mail with an
// attachment is read, and while one is written with an attachment from one of two accounts.
TEST_F(ComposeShowTest, EveryFrameHoldsItsRowsAndTheirCaptionsLineUp) {
    // Each frame with the controls that must lie in it, separated by blanks and split in the loop
    // below.
    const struct {
        const char* frame;
        const char* controls;
    } frames[] = {{"frmFrom", "pbFrom txtFrom"},
                  {"frmSender", "pbSender cmbSender"},
                  {"frmNormal", "pbSelectCust txtSendTo pbCC txtCc pbBCC txtBcc pbSubject txtSubject"},
                  {"frmAtteStation", "pbAtteStation lstvw"}};
    // Ordered from top to bottom as the window shows them; the last check of the loop relies on
    // this order.
    const struct {
        const char* caption;
        const char* box;
    } rows[] = {{"pbFrom", "txtFrom"}, {"pbSender", "cmbSender"},   {"pbSelectCust", "txtSendTo"}, {"pbCC", "txtCc"},
                {"pbBCC", "txtBcc"},   {"pbSubject", "txtSubject"}, {"pbAtteStation", "lstvw"}};
    const QString attached = AppEnv::nativePath(AppFolder() + QStringLiteral("見積書.pdf"));
    writeFile(attached, "pdf");
    fMailSend* reading = read(stored("{C}", multipart({}, kTextPart + filePart("a.txt", "first"))));
    ASSERT_NE(reading, nullptr);
    // The second account makes the sender list appear in the window being written. The reading
    // window shows the sender line instead, so the two windows together cover every row.
    addAccount(2, QStringLiteral("支店"));
    fMailSend* writing = compose(fMailSendRequest{.Attachments = attached});
    ASSERT_NE(writing, nullptr);
    for (fMailSend* w : {reading, writing}) {
        SCOPED_TRACE(w == reading ? "reading" : "writing");
        for (const auto& f : frames) {
            auto* frame = w->findChild<QWidget*>(QString::fromLatin1(f.frame));
            ASSERT_NE(frame, nullptr) << f.frame;
            // The control found inside the frame must be the same object as the one found in the
            // whole window, which proves that it is a descendant of this frame.
            for (const QString& name : QString::fromLatin1(f.controls).split(u' '))
                EXPECT_EQ(frame->findChild<QWidget*>(name), w->findChild<QWidget*>(name)) << name.toStdString();
        }
        w->resize(1000, 700);
        w->show();
        // Positions are final only once the window is laid out on the screen, so measuring waits
        // for that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        QStringList shown;
        QList<QRect> captions;
        QList<int> boxLefts;
        for (const auto& r : rows) {
            auto* caption = w->findChild<QWidget*>(QString::fromLatin1(r.caption));
            auto* box = w->findChild<QWidget*>(QString::fromLatin1(r.box));
            ASSERT_TRUE(caption && box) << r.caption;
            // Rows that this window does not use are skipped. Which ones may be missing is fixed
            // by the list compared after the loop.
            if (!caption->isVisible())
                continue;
            EXPECT_TRUE(box->isVisible()) << r.box;
            shown << QString::fromLatin1(r.caption);
            // The captions lie in different frames with coordinates of their own, so all of them
            // are translated to the window before they are compared.
            captions << QRect(caption->mapTo(w, QPoint(0, 0)), caption->size());
            boxLefts << box->mapTo(w, QPoint(0, 0)).x();
        }
        // The reading window has no BCC row, and the mail stored here has no use for one; the
        // writing window shows it.
        EXPECT_EQ(shown, w == reading ? QStringList({"pbFrom", "pbSelectCust", "pbCC", "pbSubject", "pbAtteStation"})
                                      : QStringList({"pbSender", "pbSelectCust", "pbCC", "pbBCC", "pbSubject", "pbAtteStation"}));
        // Every row is measured against the first for its left edge and width, and against the one
        // before for its height, so overlapping or swapped rows fail as well.
        for (int i = 1; i < captions.size(); ++i) {
            EXPECT_EQ(captions[i].x(), captions[0].x()) << shown[i].toStdString();
            EXPECT_EQ(captions[i].width(), captions[0].width()) << shown[i].toStdString();
            EXPECT_EQ(boxLefts[i], boxLefts[0]) << shown[i].toStdString();
            EXPECT_GT(captions[i].y(), captions[i - 1].y()) << shown[i].toStdString();
        }
    }
}

// Attachments of a shown mail are listed at once with the sizes of their decoded files,
// and whole on disk whenever the window hands a path out: opened, saved, or taken for
// sending. Files whose type needs their content, and encodings that must be decoded to
// be measured, are written at once.
TEST_F(ComposeShowTest, AttachmentsAreWholeWhenReached) {
    // Since 31 is odd, the pattern runs through all 256 byte values before it repeats: 5, 36, 67
    // and so on. Content that was cut short or treated as text would not compare equal.
    QByteArray big(70000, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char((i * 31 + 5) & 0xFF);
    // 154 characters with the ending, so the name is long but must still be kept unchanged.
    const QByteArray longName = QByteArray(150, 'x') + ".pdf";
    // The five encoded characters a=3Db decode to the three bytes a=b, so the size shown in the
    // list cannot be taken from the encoded length.
    const QByteArray quoted = "--b1\r\nContent-Type: text/plain; name=\"q.txt\"\r\nContent-Disposition: attachment; "
                              "filename=\"q.txt\"\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\na=3Db\r\n";
    const QString path = stored("{W}", multipart({}, kTextPart + filePart("a.pdf", big) + filePart("a.pdf", "second") +
                                                         filePart("資料", "no type by name") + quoted +
                                                         filePart(longName, "long")));
    QPointer<fMailSend> w = read(path);
    ASSERT_FALSE(w.isNull());
    QListWidget* list = attachments(w);
    // In the order of the parts: two files of one name, one without an ending, the
    // quoted-printable text and the long name. The text body is no attachment.
    ASSERT_EQ(list->count(), 5);
    const QString folder = w->AttachFolder();
    // A file that cannot be opened gives a marker instead of empty bytes, so a missing file is not
    // mistaken for an empty one.
    const auto bytesOf = [](const QString& file) {
        QFile f(AppEnv::nativePath(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    // Checked before AttachmentPaths is called, because that call makes every file whole. Reading
    // the folder directly shows what was written on opening alone.
    EXPECT_EQ(bytesOf(folder + QStringLiteral("資料")), QByteArray("no type by name"));
    EXPECT_EQ(bytesOf(folder + QStringLiteral("q.txt")), QByteArray("a=b"));

    // Reads the file at the moment it is handed over, so the test sees what a started program
    // would find then and not what is written later.
    struct Docs : Launcher {
        qint64 startProgram(const QString&, const QStringList&, const QString&) override { return 0; }
        bool openUrl(const QUrl&) override { return true; }
        bool openDocument(const QString& file) override {
            QFile f(file);
            opened << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
            return true;
        }
        QList<QByteArray> opened;
    } docs;
    Launcher::setInstance(&docs);
    w->OpenAttachment(list->item(0));
    // The local launcher dies at the end of this test, so the fixture's spy is put back right
    // after the one open.
    Launcher::setInstance(&launcher);
    ASSERT_EQ(docs.opened.size(), 1);
    EXPECT_EQ(docs.opened[0], big);

    const QString copy = app.path(QStringLiteral("copy.pdf"));
    // Answers in place of the save dialog with a path of the test's own, and is removed again
    // right after the copy.
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) { return AppEnv::nativePath(copy); });
    // Row 1 is the second file named a.pdf. Saving "second" shows that the copy follows the row
    // and not the name shared with row 0.
    list->setCurrentRow(1);
    w->SaveAttachmentCopy();
    FileChooser::setSaveHandler({});
    EXPECT_EQ(bytesOf(copy), QByteArray("second"));

    // Asking for the paths is what a send does, so from here on each file must be complete on
    // disk.
    const QStringList files = w->AttachmentPaths();
    const QList<QByteArray> contents{big, "second", "no type by name", "a=b", "long"};
    ASSERT_EQ(files.size(), 5);
    EXPECT_EQ(files[0], folder + QStringLiteral("a.pdf"));
    EXPECT_EQ(files[1], folder + QStringLiteral("（1）a.pdf"));
    EXPECT_EQ(files[4], folder + QString::fromLatin1(longName));
    for (int i = 0; i < files.size(); ++i) {
        EXPECT_EQ(bytesOf(files[i]), contents[i]) << files[i].toStdString();
        // Each entry is the file's name on disk, including the number in front of a repeated name,
        // followed by the size of the decoded content in parentheses.
        EXPECT_EQ(list->item(i)->text(), QFileInfo(AppEnv::nativePath(files[i])).fileName() + QStringLiteral(" (") +
                                             mMail::FormatMailSize(qint32(contents[i].size())) + QLatin1Char(')'));
    }
    w->close();
}

// Two attachments of one name too long for the folder: the second is shown under the
// numbered name, and the mail opens.
TEST_F(ComposeShowTest, TwoAttachmentsOfOneLongNameBothShow) {
    // 134 characters, past 140 with the folder; 234 bytes, within a file name's limit.
    const QByteArray longName = QString(50, QChar(0x8CC7)).toUtf8() + QByteArray(80, 'a') + ".pdf";
    // The second part uses the same name, so it needs a number in front, which makes the long name
    // longer still.
    const QString path = stored("{L}", multipart({}, kTextPart + filePart(longName, "first") + filePart(longName, "second")));
    QPointer<fMailSend> w = read(path);
    ASSERT_FALSE(w.isNull());
    const QStringList files = w->AttachmentPaths();
    ASSERT_EQ(files.size(), 2);
    const QString name = QString::fromUtf8(longName);
    EXPECT_EQ(QFileInfo(AppEnv::nativePath(files[0])).fileName(), name);
    // The number takes three characters, or 7 bytes in UTF-8, which makes 241 bytes and still fits
    // the usual limit of 255.
    EXPECT_EQ(QFileInfo(AppEnv::nativePath(files[1])).fileName(), QStringLiteral("（1）") + name);
    const auto bytesOf = [](const QString& file) {
        QFile f(AppEnv::nativePath(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    EXPECT_EQ(bytesOf(files[0]), QByteArray("first"));
    EXPECT_EQ(bytesOf(files[1]), QByteArray("second"));
    w->close();

    // A name longer than a file name can be here keeps its GUID name; the mail opens.
    const QByteArray tooLong = QString(100, QChar(0x8CC7)).toUtf8() + ".pdf"; // 304 bytes
    // At 304 bytes the name is past the limit of 255 even before a number is added, so neither
    // file can be stored under it.
    w = read(stored("{N}", multipart({}, kTextPart + filePart(tooLong, "one") + filePart(tooLong, "two"))));
    ASSERT_FALSE(w.isNull());
    const QStringList kept = w->AttachmentPaths();
    ASSERT_EQ(kept.size(), 2);
    // Both contents survive separately although neither file could take its own name.
    EXPECT_EQ(bytesOf(kept[0]), QByteArray("one"));
    EXPECT_EQ(bytesOf(kept[1]), QByteArray("two"));
    // The ending is kept, so the file still opens as its own type.
    EXPECT_TRUE(kept[0].endsWith(QStringLiteral(".pdf")));
    w->close();
}

TEST_F(ComposeShowTest, LinksOfTheBody) {
    const QString body = QStringLiteral("先頭@x.jp\nsales@aozora.jp\n詳細 https://aozora.jp/a?b=1 まで\nfile:///etc/passwd\n");
    struct Case {
        // A position inside the text, given as the start of a word plus a few characters, so that
        // the link must be found in both directions from there.
        int at;
        const char* link;
    } cases[] = {{int(body.indexOf(u"sales")) + 2, "sales@aozora.jp"},
                 {int(body.indexOf(u"https")) + 5, "https://aozora.jp/a?b=1"},
                 {int(body.indexOf(u"file")) + 2, ""},
                 {1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(fMailSend::LinkAt(body, c.at), QString::fromLatin1(c.link)) << c.at;

    fMailSend* w = read(stored("{L}", kHeader + "Content-Type: text/plain; charset=utf-8\r\n\r\nx\r\n"));
    ASSERT_NE(w, nullptr);
    // Only the web address with a host may reach the launcher. A local file, a script and an
    // address without a host are dropped.
    for (const char* link : {"https://aozora.jp/a", "file:///etc/passwd", "javascript:alert(1)", "http://"})
        w->OpenLink(QString::fromLatin1(link));
    EXPECT_EQ(launcher.urls, QStringList{QStringLiteral("https://aozora.jp/a")});
    // A double-click opens a link once within two seconds.
    w->findChild<QTextEdit*>(QStringLiteral("txtBody"))->setPlainText(body);
    // Placed inside the address, so the double click has to find the whole link around it.
    w->BodyDoubleClicked(int(body.indexOf(u"https")) + 5);
    w->BodyDoubleClicked(int(body.indexOf(u"https")) + 5);
    // One address from OpenLink above and one from the first double click. The second double click
    // follows at once and is ignored.
    EXPECT_EQ(launcher.urls.size(), 2);
    EXPECT_EQ(composeWindows().size(), 1);
    // A mail address does not go to the launcher; it opens a new compose window with the address
    // as recipient.
    w->OpenLink(QStringLiteral("sales@aozora.jp"));
    ASSERT_EQ(composeWindows().size(), 2);
    // The list has no fixed order, so the new window is the one that is not the reader.
    fMailSend* opened = composeWindows()[0] == w ? composeWindows()[1] : composeWindows()[0];
    EXPECT_EQ(opened->ToList, QStringLiteral("sales@aozora.jp"));
}

// A writing window marks no links, so a double-click on an address there only selects
// the word; a read mail shows the finger while the caret stands on a marked link.
TEST_F(ComposeShowTest, OnlyAMarkedLinkOpensAndShowsTheFinger) {
    const QString body = QStringLiteral("詳細 https://aozora.jp/a まで\nsales@aozora.jp\n");
    fMailSendRequest r;
    r.Mode = 0;
    // Mode 0 opens a window for writing.
    fMailSend* writing = compose(r);
    ASSERT_NE(writing, nullptr);
    auto* box = writing->findChild<QTextEdit*>(QStringLiteral("txtBody"));
    box->setPlainText(body);
    // Both positions lie on text that LinkAt would recognise. No address noted and no second
    // window show that a recognised address alone is not enough in a window being written.
    writing->BodyDoubleClicked(int(body.indexOf(u"https")) + 5);
    writing->BodyDoubleClicked(int(body.indexOf(u"sales")) + 2);
    EXPECT_TRUE(launcher.urls.isEmpty());
    EXPECT_EQ(composeWindows().size(), 1);
    writing->close();

    fMailSend* reading = read(stored("{F}", kHeader + "Content-Type: text/plain; charset=utf-8\r\n\r\nx\r\n"));
    ASSERT_NE(reading, nullptr);
    auto* shown = reading->findChild<QTextEdit*>(QStringLiteral("txtBody"));
    shown->setPlainText(body);
    QTextCursor caret = shown->textCursor();
    QWidget* viewport = shown->viewport();
    // One position inside the web address and one in the plain word before it.
    for (const auto& [at, finger] : {std::pair{int(body.indexOf(u"https")) + 5, true}, std::pair{1, false}}) {
        caret.setPosition(at);
        shown->setTextCursor(caret);
        // The pointer stays at the same place in both rounds, so only the caret's position can
        // change its shape.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        // Sent straight to the viewport, so the result does not depend on where the real pointer
        // stands.
        QApplication::sendEvent(viewport, &move);
        EXPECT_EQ(viewport->cursor().shape(), finger ? Qt::PointingHandCursor : Qt::IBeamCursor) << at;
    }
}

// A database that cannot be opened is reported by the window in one error box, before
// anything of the mail is written out; the window is not shown.
TEST_F(ComposeShowTest, ADatabaseThatCannotBeOpenedIsReported) {
    const QString path = stored("{E}", multipart({}, kTextPart + filePart("a.txt", "first")));
    // Each database is taken away in turn while the other stays in place.
    for (const bool mail : {true, false}) {
        SCOPED_TRACE(mail ? "mail database" : "main database");
        const QString file = AppEnv::nativePath(mShellKt::MainDatabasePath(mail));
        // Renaming the file makes the open fail while its content is kept for the next round.
        ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".away")));
        boxes.clear();
        fMailSend* w = read(path);
        // Put back before the window is looked at, so that a failed assertion below does not leave
        // the database missing for the teardown.
        ASSERT_TRUE(QFile::rename(file + QStringLiteral(".away"), file));
        // The window object exists although its set-up failed, so the caller gets a pointer and
        // has to look at the box and the hidden state.
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報"));
        EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber：3024"))) << boxes[0].prompt.toStdString();
        EXPECT_TRUE(w->isHidden());
        // The mail has an attachment, so an empty list shows that the set-up stopped before
        // writing it out.
        EXPECT_EQ(attachments(w)->count(), 0);
        EXPECT_TRUE(w->AttachmentPaths().isEmpty());
        w->setChangeState(QStringLiteral("1"));
        // The window was never shown, and TearDown goes through visible windows only, so it is
        // removed here.
        w->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Both back: the mail is shown.
    fMailSend* w = read(path);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(text(w, "txtBody").trimmed(), QStringLiteral("一行目\n二行目"));
}

// A stored mail shows alike in a window and in the next one (its databases then taken
// from the handles the first left open): the same fields, body, header, views,
// attachments and their files, the same box for an unreadable file and for a database
// that cannot be opened, nothing for a missing file; the window after the errors is
// whole, and a failed set-up keeps nothing of the mail.
TEST_F(ComposeShowTest, AStoredMailShowsAlikeInTheNextWindow) {
    // Kind 4 is a reply and kind 5 a forward, both opened in mode 0; the other cases read the mail
    // in mode 1. files is the number of attachments the window must hand out, which a reply leaves
    // out and a forward keeps.
    struct Case {
        const char* name;
        QString path;
        int mode, kind;
        bool mailDatabaseAway;
        const char* box; // the start of the one box shown, or none
        int files;
    };
    const QString multi = stored("{RM}", multipart("X-Priority: 1\r\n", kTextPart + kHtmlPart + filePart("a.pdf", "first") +
                                                             filePart("a.pdf", "second") + filePart("資料", "no type")));
    const QString plain = stored("{RP}", kHeader + "Content-Type: text/plain; charset=utf-8\r\n\r\n本文だけ\r\n");
    // The broken mail holds bytes that form no valid message and must still open without a box.
    // The unreadable one uses a Linux file that exists but cannot be read from its start. The last
    // case repeats the multipart mail to show that the failures before it left nothing behind.
    const Case cases[] = {
        {"plain", plain, 1, 0, false, nullptr, 0},
        {"multipart", multi, 1, 0, false, nullptr, 3},
        {"forward", multi, 0, 5, false, nullptr, 3},
        {"reply", multi, 0, 4, false, nullptr, 0},
        {"broken", stored("{RB}", QByteArray("\0\xff\r\n--b1\r\n\x1b$B", 12).repeated(40)), 1, 0, false, nullptr, 0},
        {"missing", mailPath(QStringLiteral("受信フォルダ\\"), QStringLiteral("{RX}")), 1, 0, false, nullptr, 0},
        {"unreadable", QStringLiteral("/proc/self/mem"), 1, 0, false, "ErrNumber：53\r\nErrDescription：メールを読み込めませんでした。", 0},
        {"set-up fails", multi, 1, 0, true, "ErrNumber：3024", 0},
        {"after the errors", multi, 1, 0, false, nullptr, 3},
    };
    const QString mailDb = AppEnv::nativePath(mShellKt::MainDatabasePath(true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything seen in each of the two windows is collected as text in the same order, so
        // one comparison covers boxes, fields, tools and files.
        QStringList seen[2];
        for (const bool next : {false, true}) {
            // The database is away only while the window opens and comes back before the first
            // check that could end the test.
            if (c.mailDatabaseAway)
                ASSERT_TRUE(QFile::rename(mailDb, mailDb + QStringLiteral(".away")));
            boxes.clear();
            fMailSendRequest r;
            r.Mode = c.mode;
            r.MailSendType = c.kind;
            r.ReadMailData = c.path;
            // A forward is told how many attachments it takes over; the multipart mail has three.
            r.AttechmentsCount = c.kind == 5 ? 3 : 0;
            fMailSend* w = compose(r);
            if (c.mailDatabaseAway)
                ASSERT_TRUE(QFile::rename(mailDb + QStringLiteral(".away"), mailDb));
            ASSERT_NE(w, nullptr);
            QStringList& s = seen[next];
            // The boxes go into the record too, so the second window must report an error in the
            // same words as the first.
            for (const MsgBox::Request& b : boxes)
                s << b.title << b.prompt;
            EXPECT_EQ(boxes.size(), c.box ? 1 : 0);
            if (c.box && !boxes.isEmpty())
                EXPECT_TRUE(boxes[0].prompt.startsWith(QString::fromUtf8(c.box))) << boxes[0].prompt.toStdString();
            // A window whose set-up failed stays hidden, and this must be the same both times.
            s << QString::number(w->isHidden()) << w->windowTitle();
            for (const char* name : {"txtFrom", "txtSendTo", "txtCc", "txtSubject", "txtReplyto", "txtBody", "txtHeader", "txtWebSource"})
                s << text(w, name);
            for (const char* name : {"STATE", "pnlProperty"})
                s << w->findChild<QLabel*>(QString::fromLatin1(name))->text();
            for (const char* id : {"ID_HTML", "ID_TEXT"})
                s << QString::number(w->toolBar()->toolState(QString::fromLatin1(id)));
            s << QString::number(shown(w, "ID_HTML_BODY")) << QString::number(shown(w, "ID_TEXT_BODY"));
            QListWidget* list = attachments(w);
            for (int i = 0; i < list->count(); ++i)
                s << list->item(i)->text();
            const QStringList files = w->AttachmentPaths();
            EXPECT_EQ(files.size(), c.files);
            for (const QString& f : files) {
                QFile file(AppEnv::nativePath(f));
                // The folder differs from window to window, so only the part of the path behind it
                // is compared. The bytes are written as hex, since the files may hold anything.
                s << f.mid(w->AttachFolder().size()) << QString::fromLatin1(file.open(QIODevice::ReadOnly) ? file.readAll().toHex() : QByteArray("(missing)"));
            }
            w->setChangeState(QStringLiteral("1"));
            w->close();
            // Closing may not destroy a window that was never shown, so its deletion is asked for
            // explicitly. The next round must open a new window instead of meeting this one.
            w->deleteLater();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The first window serves as the expectation for the second; the fixed values in the table
        // are checked inside the loop.
        EXPECT_EQ(seen[1], seen[0]);
    }

    // A set-up that fails after reading the mail keeps nothing of it: shown again, the
    // window shows the file as it is then.
    const QString changing = stored("{RC}", kHeader + "Content-Type: text/plain; charset=utf-8\r\n\r\n前\r\n");
    // Only the database is missing. The mail file can be read, so the window could have picked up
    // its text before the failure.
    ASSERT_TRUE(QFile::rename(mailDb, mailDb + QStringLiteral(".away")));
    fMailSend* w = read(changing);
    ASSERT_TRUE(QFile::rename(mailDb + QStringLiteral(".away"), mailDb));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(w, "txtBody"), QString());
    // Replaces the file's content under the same path, so a text kept from the failed attempt
    // would show as 前.
    stored("{RC}", kHeader + "Content-Type: text/plain; charset=utf-8\r\n\r\n後\r\n");
    // The same window is used again: it is emptied first and then shows the mail from its path.
    w->ClearWindow();
    w->ShowStoredMail(changing, 0);
    EXPECT_EQ(text(w, "txtBody").trimmed(), QStringLiteral("後"));
}

TEST_F(ComposeShowTest, ALongShownBodyIsWholeAndMarked) {
    // Lines longer than the wrap width, links near the start and far past it.
    QString body = QStringLiteral("見出し\r\nsales@aozora.jp\r\n");
    // Each line has 12 × 9 = 108 characters, so the last link lies more than 4300 characters into
    // the text.
    for (int i = 0; i < 40; ++i)
        body += QStringLiteral("物件のご案内です。").repeated(12) + QStringLiteral("\r\n");
    body += QStringLiteral("詳細 https://aozora.jp/a?b=1 まで\r\n");
    fMailSend* w = read(stored("{B}", kHeader + "Content-Type: text/plain; charset=utf-8\r\n\r\n" + body.toUtf8()));
    ASSERT_NE(w, nullptr);
    auto* box = w->findChild<QTextEdit*>(QStringLiteral("txtBody"));
    // Read before the layout is forced below, so the panel must have counted the whole body by
    // itself when the mail was shown.
    const QString info = w->findChild<QLabel*>(QStringLiteral("INFOMATION"))->text();
    const QString text = box->toPlainText();
    // charFormat describes the character in front of the cursor, so the cursor is put one place
    // behind the character asked for.
    const auto formatAt = [box](int position) {
        QTextCursor c(box->document());
        c.setPosition(position + 1);
        return c.charFormat();
    };
    // Two positions inside links, one near the top and one near the end, and three in plain text.
    // The last plain one stands right behind a link, where a marking that runs too far would show.
    struct Case {
        int at;
        bool link;
    } cases[] = {{int(text.indexOf(u"sales")) + 1, true},
                 {int(text.indexOf(u"https")) + 3, true},
                 {int(text.indexOf(u"見出し")), false},
                 {int(text.indexOf(u"物件")), false},
                 {int(text.lastIndexOf(u"まで")), false}};
    for (const Case& c : cases) {
        const QTextCharFormat f = formatAt(c.at);
        EXPECT_EQ(f.foreground().color(), c.link ? QColor(0, 0, 255) : QColor(Qt::black)) << c.at;
        EXPECT_EQ(f.fontUnderline(), c.link) << c.at;
    }
    // The panel counts every displayed line of the whole body.
    int lines = 0;
    // Qt lays out long documents step by step. Asking for the size makes it finish, so that every
    // block has its lines before they are counted.
    box->document()->documentLayout()->documentSize();
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next())
        lines += b.layout()->lineCount();
    // Makes sure that lines do wrap; otherwise counting paragraphs would give the same number as
    // counting displayed lines.
    EXPECT_GT(lines, box->document()->blockCount());
    EXPECT_TRUE(info.contains(QStringLiteral("行数 : %1 ").arg(lines))) << info.toStdString();
    EXPECT_EQ(info, mTextBoxAPI::GetCaretInfoText(box));
}

TEST_F(ComposeShowTest, ReplyAndForward) {
    // The mark placed in front of each quoted line, looked for below before the first line of the
    // original.
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("IndentWay"), QStringLiteral("\"| \""));
    // Reply-To names another address than From, so the answers show which of the two is used. The
    // Cc line includes the account's own address.
    const QString path = stored("{R}", multipart("Reply-To: desk@y.jp\r\nCc: office@x.jp, sc@y.jp, c@y.jp\r\n",
                                                 kTextPart + filePart("a.pdf", "1") + filePart("b.pdf", "2")));
    fMailSend* source = read(path);
    ASSERT_NE(source, nullptr);
    struct Case {
        int kind;
        const char *to, *cc, *subject;
        int attachments;
    } cases[] = {{4, "desk@y.jp", "", "Re: Re: ご案内", 0},
                 {6, "desk@y.jp; No12-山田太郎様", "office@x.jp; sc@y.jp; c@y.jp", "Re: Re: ご案内", 0},
                 {5, "", "", "Fw: Re: ご案内", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        source->OpenAnswerWindow(c.kind);
        fMailSend* answerWindow = nullptr;
        // The source window stays open and is listed too, so the answer is the other one.
        for (fMailSend* w : composeWindows())
            if (w != source)
                answerWindow = w;
        ASSERT_NE(answerWindow, nullptr);
        EXPECT_EQ(text(answerWindow, "txtSendTo"), QString::fromUtf8(c.to));
        EXPECT_EQ(text(answerWindow, "txtCc"), QString::fromUtf8(c.cc));
        EXPECT_EQ(text(answerWindow, "txtSubject"), QString::fromUtf8(c.subject));
        const QString body = text(answerWindow, "txtBody");
        // The block of the original stands at the very top when no template is chosen.
        EXPECT_TRUE(body.startsWith(QStringLiteral("----- Original Message -----"))) << body.toStdString();
        EXPECT_TRUE(body.contains(QStringLiteral("| 一行目"))) << body.toStdString();
        EXPECT_EQ(attachments(answerWindow)->count(), c.attachments);
        // The answer counts as unsaved; this lets it go without a question, so that the next round
        // finds only its own window.
        answerWindow->setChangeState(QStringLiteral("1"));
        answerWindow->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Ctrl+R answers the sender, Ctrl+Shift+R everybody.
    source->show();
    // Shortcuts reach only an active window.
    source->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(source));
    const struct {
        // The Cc line alone tells the two commands apart: it is empty for an answer to the sender
        // and filled for an answer to everybody.
        Qt::KeyboardModifiers keys;
        const char* cc;
    } keyCases[] = {{Qt::ControlModifier, ""}, {Qt::ControlModifier | Qt::ShiftModifier, "office@x.jp; sc@y.jp; c@y.jp"}};
    for (const auto& c : keyCases) {
        QTest::keyClick(source, Qt::Key_R, c.keys);
        fMailSend* answerWindow = nullptr;
        for (fMailSend* w : composeWindows())
            if (w != source)
                answerWindow = w;
        ASSERT_NE(answerWindow, nullptr) << c.cc;
        EXPECT_EQ(text(answerWindow, "txtCc"), QString::fromUtf8(c.cc));
        answerWindow->setChangeState(QStringLiteral("1"));
        answerWindow->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The answer window had the focus, so the source has to become active again before the
        // next key.
        source->activateWindow();
        QTest::qWaitForWindowActive(source);
    }
    // A chosen template comes before the block of the answered mail.
    fSignChoice::setChooser([](const fSignChoice&, bool, bool) { return QStringLiteral("||||お世話になります。"); });
    // The chooser's answer puts the text behind four bars. The body must start with the text
    // alone, followed on the next line by the quoted block.
    source->OpenAnswerWindow(4);
    for (fMailSend* w : composeWindows())
        if (w != source)
            EXPECT_TRUE(text(w, "txtBody").startsWith(QStringLiteral("お世話になります。\n----- Original Message -----")));
}

TEST_F(ComposeShowTest, ReadReceiptOfAnUnreadMailOnly) {
    // Without this option the test could not expect a question for the unread mail.
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("OpenConfirmRequest"), QStringLiteral("1"));
    const QString path = stored("{N}", kHeader + "Disposition-Notification-To: taro@y.jp\r\n"
                                                 "Content-Type: text/plain; charset=utf-8\r\n\r\n本文\r\n");
    // The same mail is opened twice and differs only in whether it is passed as unread, so the
    // flag alone decides about the receipt.
    struct Case {
        bool unread;
        int receipts;
    } cases[] = {{false, 0}, {true, 1}};
    for (const Case& c : cases) {
        boxes.clear();
        // Starts each round with an empty server, so the count belongs to this window.
        server.delivered.clear();
        fMailSendRequest r;
        r.Mode = 1;
        r.ReadMailData = path;
        r.OpenNonReadMail = c.unread;
        fMailSend* w = compose(r);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(int(boxes.size()), c.receipts);
        // An assertion, because the lines below take the first entry.
        ASSERT_EQ(int(server.delivered.size()), c.receipts);
        if (c.receipts) {
            EXPECT_EQ(boxes[0].title, QStringLiteral("開封確認"));
            // The receipt goes to the address named in the notification field.
            EXPECT_EQ(server.delivered[0].recipients, QList<QByteArray>{"taro@y.jp"});
            MimeMessage m;
            // The delivered bytes are parsed again, so the subject is compared as decoded text and
            // not in its transfer form.
            m.loadBytes(server.delivered[0].data);
            EXPECT_EQ(m.subject(), QStringLiteral("開封済：Re: ご案内"));
        }
        w->close();
    }
}


// Three stored mails opened at once (open counts 0, 1 and 2) cascade from the stored
// place: each window's frame 450 twips right of and below the one before, the first at
// the stored corner.
TEST_F(ComposeShowTest, UnderAWindowManagerMailsOpenedTogetherCascadeFromTheStoredPlace) {
    // Frames and their positions come from a window manager, so the test needs one running.
    RUN_UNDER_THE_WINDOW_MANAGER(tools);
    SysLib::SetAvailableScreenAreaOverride(QRect());  // the manager's screen
    // The guard puts the wide area back even when an assertion ends the test early; otherwise
    // later tests would be bound to the real screen.
    const auto back = qScopeGuard([] { SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000)); });
    // At 15 twips to the pixel the step of 450 twips is 30 pixels.
    TwipsPerPixel = 15;
    const QPoint place(200, 100);
    // The entry holds position and size in twips: (200, 100) pixels become 3000 and 1500, and 1000
    // by 700 pixels become 15000 by 10500.
    WindowStateTable[16] = {place.x() * 15, place.y() * 15, 1000 * 15, 700 * 15, 0};
    const QString path = stored("{RK}", kHeader + "Content-Type: text/plain; charset=utf-8\r\n\r\n本文\r\n");
    QList<QPointer<fMailSend>> windows;
    for (int count = 0; count < 3; ++count) {
        fMailSendRequest r;
        r.Mode = 1;
        r.ReadMailData = path;
        r.GOID = QStringLiteral("{RK}");
        // The count is the number of mail windows opened before this one, and the window's place
        // in the cascade follows from it.
        r.OpenCounts = count;
        windows << compose(r);
        ASSERT_NE(windows.last(), nullptr);
    }
    for (int count = 0; count < 3; ++count) {
        SCOPED_TRACE(count);
        fMailSend* w = windows[count];
        ASSERT_TRUE(w && QTest::qWaitForWindowExposed(w, 30000));
        // The frame is added after the window appears, and its corner means nothing before that.
        ASSERT_TRUE(WindowManagerRun::waitUntilFramed(w));
        // The corner of the frame and not of the content, because the stored place refers to the
        // outer edge.
        const QPoint corner = w->windowHandle()->frameGeometry().topLeft();
        // The expected corners are (200, 100), (230, 130) and (260, 160).
        EXPECT_EQ(corner, place + QPoint(30, 30) * count) << corner.x() << "," << corner.y();
    }
}

} // namespace
