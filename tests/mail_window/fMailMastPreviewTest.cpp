// The preview pane of the mail main window: header lines, marking a mail read when the
// user shows it, links of text bodies, HTML bodies with held-back content and the
// attachment files of the shown mail.

#include "mail_window/MailWindowFixture.h"

#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include "mail/cMailData.h"
#include "schedule/fTask.h"
#include "mail/fMailMast_preview.h"
#include "mail/mMail_pictures.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/Launcher.h"
#include "support/FakeMailServers.h"
#include "ui/Twips.h"

namespace {

// Stands in for the desktop: URLs and document paths are recorded here instead of being opened, so
// a test can check what would have reached it and in which order. A program start is answered with
// 0 and leaves no record.
class SpyLauncher : public Launcher {
public:
    qint64 startProgram(const QString&, const QStringList&, const QString&) override { return 0; }
    bool openUrl(const QUrl& url) override {
        urls << url.toString();
        return true;
    }
    bool openDocument(const QString& path) override {
        documents << path;
        return opens;
    }
    QStringList urls, documents;
    // The answer openDocument gives. Set to false it plays a desktop that cannot open the file;
    // the path is recorded either way, because the recording comes before the return.
    bool opens = true;
};


// The body is appended as it is, under a header that declares UTF-8 and 8bit, so callers pass
// UTF-8 bytes with their own CRLF line ends. From and Subject are encoded words, which lets a test
// tell whether the pane shows them decoded.
QByteArray textMail(const QByteArray& body) {
    return "From: =?UTF-8?B?5bGx55Sw?= <yamada@example.jp>\r\nTo: office@example.jp\r\nSubject: "
           "=?UTF-8?B?6KaL56mN?=\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
           "Content-Transfer-Encoding: 8bit\r\n\r\n" +
           body;
}

// Holds the two spies as members. googletest builds a new fixture object for each test, so both
// lists start empty every time; MailAttachTest below inherits the same set-up.
class MailPreviewTest : public MailWindowFixture {
protected:
    void SetUp() override {
        MailWindowFixture::SetUp();
        Launcher::setInstance(&launcher);
        PreviewImageFetch::setInstance(&fetch);
        addAccount(1, QStringLiteral("user1"), true);
        // The user left the preview open.
        writeIni(options(), QStringLiteral("MailMast"), QStringLiteral("PreViewMode"), QStringLiteral("1"));
    }
    // The window is closed first, while both spies are still in place, so whatever it does on
    // closing still meets them. The instances are then set back to null because the spies die with
    // this object and the pointers would dangle.
    void TearDown() override {
        closeWindow();
        Launcher::setInstance(nullptr);
        PreviewImageFetch::setInstance(nullptr);
        MailWindowFixture::TearDown();
    }
    // Reads the flag from the database, not from the grid, so a change that was merely drawn does
    // not pass. A missing row gives -1, which differs from the 0 of an unread mail.
    int flagOf(const QString& goid) {
        const QStringList flag = query(QStringLiteral("SELECT フラグ FROM メールフォルダ WHERE GOID = '") + goid + QStringLiteral("'"));
        return flag.isEmpty() ? -1 : flag.first().toInt();
    }
    // A mail needs both halves: the row in メールフォルダ for the list, and the .eml file under the same
    // GOID for the preview. flag 0 is an unread mail, 1 a read one. Tests with more than one mail
    // pass different dates.
    void add(const QString& goid, int flag, const QByteArray& eml, const QString& date = QStringLiteral("2026/12/17")) {
        const QString folder = QStringLiteral("受信フォルダ\\");
        exec(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, 差出人, 受信日, "
                            "受信時間, PIN, アカウントID, 添付ファイル数, 重要度) VALUES (?,?,?,0,0,'件名','差出人',?,'09:00:00',0,1,0,3)"),
             {goid, flag, folder, date});
        writeFile(mailPath(folder, goid), eml);
    }
    // The window listing 受信フォルダ with the preview switched on.
    fMailMast* open() {
        // Hides the fixture's own open() and calls it by its qualified name. The list is filled
        // here, so a mail added later needs the list built again, as showAttachments does. The
        // window itself is not shown here; tests that stop at this point use isVisibleTo(w), since
        // isVisible() is false for every child of a hidden window.
        fMailMast* w = MailWindowFixture::open();
        w->setToolState(QStringLiteral("ID_PREVIEW"), true);
        listFolder(w, QStringLiteral("受信フォルダ\\"));
        return w;
    }
    // Mail {m1} asks for an open confirmation (answered on the first showing, by the
    // setting), and the window's account sends through server.
    fMailMast* openAskingForAReceipt(const FakeMail::SmtpServer& server) {
        // The setting is written before open(), so it is already there when the window lists the
        // folder and previews its first mail.
        writeIni(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysMail.ini"), QStringLiteral("Property"),
                 QStringLiteral("OpenConfirmRequest"), QStringLiteral("2"));
        // The extra line goes in front of the From line textMail starts with, so it becomes one
        // more header of the same mail. Flag 0 matters: the receipt belongs to the first showing
        // of an unread mail.
        add(QStringLiteral("{m1}"), 0, "Disposition-Notification-To: yamada@example.jp\r\n" + textMail("本文\r\n"));
        fMailMast* w = open();
        // The window's own account object is pointed at the local test server after the window is
        // open; the account row in the database stays as it was.
        cMailData* account = w->mailData();
        account->setSmtp(QStringLiteral("127.0.0.1"));
        account->setSMTPPortNo(QString::number(server.port()));
        account->setEmail(QStringLiteral("office@example.jp"));
        account->setTimeOut(QStringLiteral("5"));
        return w;
    }
    // Finds a widget by its object name; the brackets in names such as pnlHeader(0) are simply
    // part of the name. The result is null when no child has both that name and the type T.
    template <class T> static T* child(fMailMast* w, const char* name) {
        return w->findChild<T*>(QString::fromUtf8(name));
    }

    SpyLauncher launcher;
    SpyFetch fetch;
};

// The same mail is shown twice through the two ways in: -1 is the list asking for its first mail,
// a row number is the user's choice. The text must be the same both times, while the unread mark
// may fall only at the second.
TEST_F(MailPreviewTest, ShowsTheHeaderLinesAndMarksAChosenUnreadMailReadOnce) {
    add(QStringLiteral("{m1}"), 0, textMail("本文\r\n"));
    fMailMast* w = open();
    FlexGrid* g = w->mailList();
    const int row = rowOf(w, QStringLiteral("{m1}"));
    ASSERT_GT(row, 0);
    const int no = g->ColIndex(QStringLiteral("No"));
    // The list's own request for its first mail shows it without reading it.
    w->ShowPreviewMail(-1);
    EXPECT_EQ(child<QLabel>(w, "pnlHeader(0)")->text(),
              QStringLiteral("　送信者： 山田 <yamada@example.jp>   宛先： office@example.jp"));
    EXPECT_EQ(child<QLabel>(w, "pnlHeader(1)")->text(), QStringLiteral("　件名  ： 見積"));
    EXPECT_EQ(child<QTextEdit>(w, "txtBody")->toPlainText(), QStringLiteral("本文\n"));
    // Bold in the No column is how the list marks an unread mail, so it is checked together with
    // the stored flag: both must still say unread here, and both must change after the explicit
    // row below.
    EXPECT_TRUE(g->CellFontBold(row, no));
    EXPECT_EQ(flagOf(QStringLiteral("{m1}")), 0);

    w->ShowPreviewMail(row);
    EXPECT_FALSE(g->CellFontBold(row, no));
    EXPECT_EQ(flagOf(QStringLiteral("{m1}")), 1);
    // The grid keeps its own copy of the flag in a column; it has to follow the database without
    // the list being built again.
    EXPECT_EQ(g->TextMatrix(row, g->ColIndex(QStringLiteral("フラグ"))), QStringLiteral("1"));
    EXPECT_TRUE(child<QTextEdit>(w, "txtBody")->isVisibleTo(w));
    EXPECT_FALSE(child<QWidget>(w, "pbDownLoad")->isVisibleTo(w));
    EXPECT_FALSE(child<QWidget>(w, "pbAttachment")->isVisibleTo(w));
}

// The count of delivered mails is followed over three showings: 0 after the list's own request, 1
// after the user's choice, and still 1 when the same row is shown again with its flag now at 1.
TEST_F(MailPreviewTest, AnsweringTheOpenConfirmationOnlyWhenFirstShown) {
    FakeMail::SmtpServer server;
    fMailMast* w = openAskingForAReceipt(server);
    const int row = rowOf(w, QStringLiteral("{m1}"));
    w->ShowPreviewMail(-1);
    EXPECT_TRUE(server.delivered.isEmpty());
    w->ShowPreviewMail(row);
    // An assertion rather than an expectation, because the lines below index the first delivery
    // and would run past an empty list.
    ASSERT_EQ(server.delivered.size(), 1);
    EXPECT_EQ(server.delivered[0].recipients, QList<QByteArray>{"yamada@example.jp"});
    MimeMessage receipt;
    receipt.loadBytes(server.delivered[0].data);
    EXPECT_EQ(receipt.subject(), QStringLiteral("開封済：見積"));
    EXPECT_EQ(flagOf(QStringLiteral("{m1}")), 1);
    w->ShowPreviewMail(row);
    EXPECT_EQ(server.delivered.size(), 1);
}

// The preview switched on while the first date group row is current shows the mail
// below it, which the user has not picked: it stays unread and sends no receipt.
TEST_F(MailPreviewTest, SwitchingThePreviewOnOverAGroupRowReadsNoMail) {
    FakeMail::SmtpServer server;
    fMailMast* w = openAskingForAReceipt(server);
    FlexGrid* g = w->mailList();
    // Row 1 is the date group and the mail lies in row 2. The test means nothing without this
    // layout, so both are asserted before the preview is touched.
    ASSERT_TRUE(g->IsSubtotal(1));
    const int row = rowOf(w, QStringLiteral("{m1}"));
    ASSERT_EQ(row, 2);
    QAction* preview = w->tool(QStringLiteral("ID_PREVIEW"));
    // Switched off before the group row is selected, so that the selection itself shows nothing
    // and switching on again is the one step under test.
    preview->setChecked(false);
    g->Select(1, 1);
    ASSERT_EQ(g->Row(), 1);
    preview->setChecked(true);
    // Proof that the mail really was shown. Without it the three checks below would also pass if
    // the pane had stayed empty.
    EXPECT_EQ(child<QLabel>(w, "pnlHeader(1)")->text(), QStringLiteral("　件名  ： 見積"));
    EXPECT_EQ(flagOf(QStringLiteral("{m1}")), 0);
    EXPECT_TRUE(g->CellFontBold(row, g->ColIndex(QStringLiteral("No"))));
    EXPECT_TRUE(server.delivered.isEmpty());
}

// Both halves ask for the mail by its row, which would normally mark it read. First the
// switched-off preview must keep the flag at 0, then the missing file must.
TEST_F(MailPreviewTest, NothingChangesWithThePreviewOffOrTheFileMissing) {
    add(QStringLiteral("{m1}"), 0, textMail("本文\r\n"));
    fMailMast* w = open();
    w->tool(QStringLiteral("ID_PREVIEW"))->setChecked(false);
    w->ShowPreviewMail(rowOf(w, QStringLiteral("{m1}")));
    EXPECT_EQ(flagOf(QStringLiteral("{m1}")), 0);
    // Removed while the preview is off, so nothing shows the mail in between. Had the file stayed,
    // the last call would mark the mail read and the final check would fail, so that check covers
    // the removal too.
    QFile::remove(app.path(QStringLiteral("mail\\受信フォルダ\\{m1}.eml")));
    w->tool(QStringLiteral("ID_PREVIEW"))->setChecked(true);
    w->ShowPreviewMail(rowOf(w, QStringLiteral("{m1}")));
    EXPECT_EQ(flagOf(QStringLiteral("{m1}")), 0);
}

// The body puts each kind of text in its own place: an address followed by more words, an address
// alone on its line, a web address inside a sentence and two schemes that must stay plain text.
// The escaped bytes after #c are one UTF-8 character that must not become part of the link.
TEST_F(MailPreviewTest, MarksLinksAndOpensOnlyWebAddressesAndNewMails) {
    add(QStringLiteral("{m1}"), 1,
        textMail("taro@example.co.jp first line\r\nhanako@example.co.jp\r\nsee https://example.jp/a?b=1#c\xE3\x80\x82 end\r\n"
                 "javascript:alert(1) file:///etc/passwd\r\n"));
    fMailMast* w = open();
    w->ShowPreviewMail(-1);
    auto* body = child<QTextEdit>(w, "txtBody");
    const QString text = body->toPlainText();
    auto underlined = [&](const QString& piece) {
        const int at = text.indexOf(piece);
        QTextCursor c(body->document());
        // charFormat() describes the character before the cursor, so one position past the start
        // asks about the first character of the piece.
        c.setPosition(at + 1);
        return c.charFormat().fontUnderline();
    };
    EXPECT_FALSE(underlined(QStringLiteral("taro@")));
    EXPECT_TRUE(underlined(QStringLiteral("hanako@")));
    EXPECT_TRUE(underlined(QStringLiteral("https://")));
    EXPECT_FALSE(underlined(QStringLiteral("javascript")));
    EXPECT_FALSE(underlined(QStringLiteral("file:")));

    // The two clicks that must do nothing come first. The click on the web address further down
    // follows without a pause and is still obeyed, so a refused click must not begin the waiting
    // time that a followed link does.
    w->BodyLinkClick(text.indexOf(QStringLiteral("file:")) + 2);
    w->BodyLinkClick(text.indexOf(QStringLiteral("taro@")) + 2);
    EXPECT_TRUE(launcher.urls.isEmpty());
    EXPECT_TRUE(composed.isEmpty());
    // The hand over a marked link (underlined in blue), not over a plain underline; the default after an open.
    auto pointerOver = [&](const QString& piece) {
        // The cursor rectangle is a thin bar between the first and second character; two pixels to
        // its right the point lies on the text itself. sendEvent() delivers the move before it
        // returns, so the shape can be read at once.
        QTextCursor c(body->document());
        c.setPosition(text.indexOf(piece) + 1);
        const QPoint at = body->cursorRect(c).center() + QPoint(2, 0);
        QMouseEvent move(QEvent::MouseMove, at, body->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(body->viewport(), &move);
        return body->viewport()->cursor().shape();
    };
    EXPECT_EQ(pointerOver(QStringLiteral("https://")), Qt::PointingHandCursor);
    {
        // Underlines the five letters of "first" and leaves their colour alone, as merging changes
        // just the properties set in plain. This gives text that is underlined but is not a marked
        // link.
        QTextCursor c(body->document());
        c.setPosition(text.indexOf(QStringLiteral("first")));
        c.setPosition(text.indexOf(QStringLiteral("first")) + 5, QTextCursor::KeepAnchor);
        QTextCharFormat plain;
        plain.setFontUnderline(true);
        c.mergeCharFormat(plain);
    }
    EXPECT_EQ(pointerOver(QStringLiteral("first")), Qt::IBeamCursor);
    // Brings the hand back after the check above left the I-beam. Otherwise the check after the
    // click could not tell a reset pointer from one that had not changed.
    pointerOver(QStringLiteral("https://"));
    w->BodyLinkClick(text.indexOf(QStringLiteral("https://")) + 3);
    EXPECT_EQ(launcher.urls, QStringList{QStringLiteral("https://example.jp/a?b=1#c")});
    EXPECT_EQ(body->viewport()->cursor().shape(), Qt::IBeamCursor);
    // A second double-click within two seconds is ignored.
    w->BodyLinkClick(text.indexOf(QStringLiteral("hanako@")) + 2);
    EXPECT_TRUE(composed.isEmpty());
    // Ends the waiting time at once instead of sleeping through it. The same click that was
    // ignored above now composes a mail, which ties the waiting to this timer.
    w->findChild<QTimer*>(QStringLiteral("timLoopClick"))->stop();
    w->BodyLinkClick(text.indexOf(QStringLiteral("hanako@")) + 2);
    ASSERT_EQ(composed.size(), 1);
    EXPECT_EQ(composed[0].ToList, QStringLiteral("hanako@example.co.jp"));
    EXPECT_EQ(composed[0].Mode, 0);
    EXPECT_EQ(composed[0].MailSendType, 3);
}

// Follows one mail through two states. At first the script tag is disarmed, the references carry
// the marker and no picture is asked for; after the download the marker is gone and the web
// picture is fetched, but the script tag and the file picture stay out.
TEST_F(MailPreviewTest, HtmlMailHoldsItsContentBackUntilDownload) {
    add(QStringLiteral("{h1}"), 1,
        "From: a@example.jp\r\nSubject: html\r\nMIME-Version: 1.0\r\nContent-Type: text/html; charset=UTF-8\r\n\r\n"
        "<html><body><script>alert(1)</script><p>hello</p><img src=\"http://img.example.jp/a.png\">"
        "<img src=\"file:///etc/hosts\"><a href=\"javascript:alert(2)\">x</a></body></html>\r\n");
    fMailMast* w = open();
    w->show();
    w->ShowPreviewMail(-1);
    auto* browser = child<QTextBrowser>(w, "wbBro");
    auto* source = child<QTextEdit>(w, "txtWebSource");
    EXPECT_TRUE(browser->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "txtBody")->isVisible());
    EXPECT_TRUE(child<QWidget>(w, "pbDownLoad")->isVisible());
    // Holds in either of two ways: the tag was rewritten so that it reads as text, or no script
    // tag is left in the source at all.
    EXPECT_TRUE(source->toPlainText().contains(QStringLiteral("&lt;>alert(1)")) ||
                !source->toPlainText().contains(QStringLiteral("<script")));
    EXPECT_TRUE(source->toPlainText().contains(QStringLiteral("$$==%%==$$")));
    // The view may ask for its pictures only once events run, so they run before the empty list is
    // checked; checked earlier it would prove little.
    QApplication::processEvents();
    EXPECT_TRUE(fetch.asked.isEmpty());

    w->DownLoadClick();
    QApplication::processEvents();
    EXPECT_FALSE(source->toPlainText().contains(QStringLiteral("$$==%%==$$")));
    EXPECT_FALSE(source->toPlainText().contains(QStringLiteral("<script")));
    EXPECT_FALSE(child<QWidget>(w, "pbDownLoad")->isVisible());
    // Only the web picture is asked for (the view may ask more than once).
    fetch.asked.removeDuplicates();
    EXPECT_EQ(fetch.asked, QStringList{QStringLiteral("http://img.example.jp/a.png")});
    // Links of the view: only web addresses reach the desktop.
    w->PreviewLinkClick(QUrl(QStringLiteral("javascript:alert(2)")));
    w->PreviewLinkClick(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_TRUE(launcher.urls.isEmpty());
    w->PreviewLinkClick(QUrl(QStringLiteral("mailto:sato@example.jp")));
    ASSERT_EQ(composed.size(), 1);
    EXPECT_EQ(composed[0].ToList, QStringLiteral("sato@example.jp"));
}

// The header's two buttons are image buttons of one size, pbAttachment rightmost.
TEST_F(MailPreviewTest, HeaderButtonsAreImageButtonsOfOneSize) {
    fMailMast* w = open();
    w->show();
    auto* download = child<QPushButton>(w, "pbDownLoad");
    auto* attach = child<QPushButton>(w, "pbAttachment");
    for (QPushButton* b : {download, attach}) {
        EXPECT_TRUE(b->text().isEmpty()) << b->objectName().toStdString();
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
    }
    EXPECT_EQ(download->toolTip(), QStringLiteral("DownLoad"));
    EXPECT_EQ(attach->toolTip(), QStringLiteral("添付"));
    EXPECT_EQ(download->size(), attach->size());
    // No mail is shown, so both buttons are made visible by hand. The events that follow let the
    // layout place them; before that their x positions would not be meaningful.
    download->show();
    attach->show();
    QApplication::processEvents();
    EXPECT_LT(download->x(), attach->x());
}

TEST_F(MailPreviewTest, HeaderButtonsLightUpUnderThePointer) {
    fMailMast* w = open();
    w->show();
    for (const auto& [name, key] : {std::pair{"pbDownLoad", "DownLoad"}, std::pair{"pbAttachment", "AttachMent"}}) {
        SCOPED_TRACE(name);
        auto* button = child<QPushButton>(w, name);
        // Compares pixels, not keys: both pictures are brought to one image format first, so a
        // difference in format alone cannot make equal pictures look different.
        const auto shows = [button](const QString& picture) {
            constexpr auto format = QImage::Format_ARGB32_Premultiplied;
            return button->icon().pixmap(16, 16).toImage().convertToFormat(format) ==
                   mMail::MailPictures().picture(picture).toImage().convertToFormat(format);
        };
        const QString plain = QString::fromLatin1(key);
        EXPECT_TRUE(shows(plain));
        // Enter and leave are sent to the button itself, so the result does not depend on where
        // the real pointer is.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
        EXPECT_EQ(button->property("PictureKey").toString(), plain + QStringLiteral("On"));
        EXPECT_TRUE(shows(plain + QStringLiteral("On")));
        // Makes sure the lit picture differs from the plain one; if the two were alike, the check
        // above would pass without any change on the button.
        EXPECT_FALSE(shows(plain));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        EXPECT_TRUE(shows(plain));
    }
}

// Showing the last unread mail in the preview turns the resident task's tray icon plain.
TEST_F(MailPreviewTest, ShowingTheLastUnreadMailTurnsTheTrayPlain) {
    add(QStringLiteral("{m1}"), 0, textMail("本文\r\n"));
    QPointer<fTask> task = fTask::Create(app.folder() + QStringLiteral("system\\SysDat.ini"),
                                         app.folder() + QStringLiteral("system\\SysCfg.ini"), QStringLiteral("mail\\"),
                                         app.folder() + options());
    // Deletes the task however the test ends, also when an assertion returns early. The QPointer
    // turns null if the task has been deleted before, and deleting null does nothing.
    const auto gone = qScopeGuard([&task] { delete task.data(); });
    fMailMast* w = open();
    task->MeIconChange(QStringLiteral("C"), 1, false);  // new mail had come
    // Fixes the starting point at 1, so that the 3 at the end can only come from a change made
    // after this line.
    ASSERT_EQ(task->LastMailResult(), 1);
    w->ShowPreviewMail(rowOf(w, QStringLiteral("{m1}")));
    EXPECT_EQ(flagOf(QStringLiteral("{m1}")), 1);
    EXPECT_EQ(task->LastMailResult(), 3);
}

// Without the forbidden tags (禁止タグマスタ cannot be read) an HTML mail is never shown
// as its own source: the error box, then the mail as text.
TEST_F(MailPreviewTest, AnHtmlMailIsShownAsTextWhenTheForbiddenTagsCannotBeRead) {
    add(QStringLiteral("{h1}"), 1,
        "From: a@example.jp\r\nSubject: html\r\nMIME-Version: 1.0\r\nContent-Type: text/html; charset=UTF-8\r\n\r\n"
        "<html><body><script>alert(1)</script><p>hello</p><a href=\"http://evil.example.jp/\">x</a></body></html>\r\n");
    // Dropped before the window opens, so the tags are already unreadable at the list's own first
    // preview as well as at the one under test.
    exec(QStringLiteral("DROP TABLE 禁止タグマスタ"));
    QStringList shown;
    MsgBox::setHandler([&shown](const MsgBox::Request& r) {
        shown << r.title;
        return int(MsgBox::vbOK);
    });
    fMailMast* w = open();
    w->show();
    shown.clear();  // the list's own preview of its first mail
    w->ShowPreviewMail(rowOf(w, QStringLiteral("{h1}")));
    // Comparing the whole list checks the count too: one box for one showing, not one for each
    // step that needed the tags.
    EXPECT_EQ(shown, QStringList{QStringLiteral("メールプレビュー")});
    EXPECT_FALSE(child<QTextBrowser>(w, "wbBro")->isVisible());
    auto* body = child<QTextEdit>(w, "txtBody");
    EXPECT_TRUE(body->isVisible());
    EXPECT_TRUE(body->toPlainText().contains(QStringLiteral("hello"))) << body->toPlainText().toStdString();
    EXPECT_FALSE(child<QWidget>(w, "pbDownLoad")->isVisible());
    QApplication::processEvents();
    EXPECT_TRUE(fetch.asked.isEmpty());
}

// The path is kept in a local string because AttachFiles() is emptied by the next mail, and the
// test still has to ask whether the old file is gone from the disk.
TEST_F(MailPreviewTest, KeepsTheShownMailsAttachmentFilesUntilTheNextMail) {
    add(QStringLiteral("{a1}"), 1,
        "From: a@example.jp\r\nSubject: att\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"b\"\r\n\r\n"
        "--b\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\nbody\r\n"
        "--b\r\nContent-Type: application/pdf; name=\"a.pdf\"\r\nContent-Disposition: attachment; filename=\"a.pdf\"\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\nJVBERi0=\r\n--b--\r\n",
        QStringLiteral("2026/12/17"));
    add(QStringLiteral("{a2}"), 1, textMail("plain\r\n"), QStringLiteral("2026/12/16"));
    fMailMast* w = open();
    w->ShowPreviewMail(rowOf(w, QStringLiteral("{a1}")));
    ASSERT_EQ(w->AttachFiles().size(), 1);
    const QString file = AppEnv::nativePath(w->AttachFiles()[0]);
    EXPECT_TRUE(QFileInfo(file).isFile());
    // Both sides go through nativePath(), so the prefix is compared between paths of the same
    // form.
    EXPECT_TRUE(file.startsWith(AppEnv::nativePath(w->WorkFolder())));
    EXPECT_TRUE(child<QWidget>(w, "pbAttachment")->isVisibleTo(w));
    w->ShowPreviewMail(rowOf(w, QStringLiteral("{a2}")));
    EXPECT_TRUE(w->AttachFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(child<QWidget>(w, "pbAttachment")->isVisibleTo(w));
}

TEST_F(MailPreviewTest, ACollapsedPaneGetsHalfOfTheList) {
    add(QStringLiteral("{m1}"), 1, textMail("本文\r\n"));
    fMailMast* w = open();
    w->resize(900, 700);
    w->show();
    QApplication::processEvents();
    auto* right = w->findChild<QSplitter*>(QStringLiteral("ssSplitRight"));
    // Index 1 is the list and index 2 the preview. The preview's height is added to the list
    // before it is set to 0, so the total stays: 400 and 200 would become 600 and 0, and showing a
    // mail should then leave the list at about 300.
    QList<int> sizes = right->sizes();
    sizes[1] += sizes[2];
    sizes[2] = 0;
    right->setSizes(sizes);
    // Read back from the splitter instead of taken from the list above, because setSizes() may
    // adjust what it is given.
    const int list = right->sizes()[1];
    w->ShowPreviewMail(-1);
    EXPECT_NEAR(right->sizes()[1], list / 2, 2);
    EXPECT_GT(right->sizes()[2], 0);
}

TEST(MailPreviewUrls, OnlyWellFormedWebAddressesPass) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"https://example.jp/a?b=1#c", true}, {"http://example.jp", true},   {"HTTP://EXAMPLE.JP/", true},
        {"javascript:alert(1)", false},       {"file:///etc/passwd", false}, {"http://", false},
        {"ftp://example.jp/", false},         {"/relative/path", false},     {"http://exa mple.jp/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mMail::SafeWebUrl(QString::fromUtf8(c.text)).isValid(), c.ok) << c.text;
}

} // namespace

namespace {

// Adds the attachment grid to the preview fixture. Deriving from it brings the spies and the
// helpers, but not the tests registered under the other name.
class MailAttachTest : public MailPreviewTest {
protected:
    // Shows a mail whose attachments are the given files and opens the grid.
    FlexGrid* showAttachments(fMailMast* w, const QList<QPair<QByteArray, QByteArray>>& files) {
        // Builds a multipart mail with one text part and then one part per file. Contents go in as
        // base64, so they may hold any bytes; the names are put raw between quotes and therefore
        // must not contain a quote themselves.
        QByteArray eml = "From: a@example.jp\r\nSubject: att\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed; "
                         "boundary=\"b\"\r\n\r\n--b\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\nbody\r\n";
        for (const auto& [name, content] : files)
            eml += "--b\r\nContent-Type: application/octet-stream\r\nContent-Disposition: attachment; filename=\"" +
                   name + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + content.toBase64() + "\r\n";
        eml += "--b--\r\n";
        add(QStringLiteral("{a1}"), 1, eml);
        // The window is already open and its list was built before this mail existed, so the list
        // is built again; only then can -1 find the mail.
        w->MakeMailList(w->MailBoxKey() + QStringLiteral("受信フォルダ\\"), {}, {}, QStringLiteral("OR"), {},
                        QStringLiteral("全て"), {}, QStringLiteral("受信日時"), QStringLiteral("DESC"), 1);
        w->ShowPreviewMail(-1);
        w->show();
        // The button is a switch: this click opens the grid, and one more closes it. The returned
        // grid is a child of the window and lives no longer than the window does.
        w->AttachmentClick();
        return w->findChild<FlexGrid*>(QStringLiteral("VsAttach"));
    }
};

TEST_F(MailAttachTest, TheGridFitsItsNamesAndFloatsAtTheRightOverTheBodysTop) {
    fMailMast* w = open();
    w->resize(1000, 700);
    FlexGrid* g = showAttachments(w, {{"とても長い名前の見積書_2026年12月分.pdf", "x"}, {"b.zip", "PK"}});
    w->AttachmentClick(); // showAttachments opened it; the button closes and opens it again
    ASSERT_FALSE(g->isVisible());
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("pbAttachment")), Qt::LeftButton);
    ASSERT_TRUE(g->isVisible());
    auto* pane = w->findChild<QWidget*>(QStringLiteral("frmPreview"));
    auto* body = w->findChild<QTextEdit*>(QStringLiteral("txtBody"));
    EXPECT_EQ(g->parentWidget(), pane);
    const int name = g->ColIndex(QStringLiteral("添付ファイル"));
    EXPECT_GE(g->ColWidth(name) / TwipsPerPixel,
              g->fontMetrics().horizontalAdvance(g->TextMatrix(1, name))); // the whole name shows
    EXPECT_EQ(g->width(), (g->ColWidth(0) + g->ColWidth(name) + 150) / TwipsPerPixel);
    // QRect::right() is the last pixel inside the rectangle, so one more gives the edge that has
    // to meet the pane's width.
    EXPECT_EQ(g->geometry().right() + 1, pane->width());
    EXPECT_EQ(g->y(), body->y());
    EXPECT_LT(g->width(), body->width()); // in front of the body, not a band below it
    // The body still reaches the bottom of the pane, so the open grid has taken no height from it.
    EXPECT_EQ(body->height(), pane->height() - body->y());
    // Data rows of 300 twips; the grid holds all rows and 100 twips more.
    EXPECT_EQ(g->RowHeight(1), 300);
    EXPECT_EQ(g->RowHeight(2), 300);
    const int rowsTwips = g->RowHeight(0) + 2 * 300 + 100;
    // Adding one less than the divisor rounds up, so a started pixel counts as whole. With 15
    // twips to the pixel, for example, 1000 twips would give (1000 + 14) / 15 = 67 pixels, not 66.
    EXPECT_EQ(g->height(), (rowsTwips + TwipsPerPixel - 1) / TwipsPerPixel);
    // A wider window: the open grid follows the preview's right edge.
    w->resize(1300, 700);
    QApplication::processEvents();
    ASSERT_TRUE(g->isVisible());
    EXPECT_EQ(g->geometry().right() + 1, pane->width());
    EXPECT_EQ(g->y(), body->y());
}

// Seven attachments go through list, menu, opening and saving. Three extensions have a level in
// DL禁止マスタ, the others have none; some of those are there for their content or name instead.
TEST_F(MailAttachTest, ListsSizesAndLevelsAndOpensOnlyWhatIsAllowed) {
    for (const char* row : {"'exe', 0, 1", "'zip', 0, 2", "'doc', 0, 0"})
        exec(QStringLiteral("INSERT INTO DL禁止マスタ (拡張子, 種類, レベル) VALUES (") + QString::fromLatin1(row) +
             QLatin1Char(')'));
    QList<MsgBox::Request> shown;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        shown << r;
        return MsgBox::vbOK;
    });
    fMailMast* w = open();
    FlexGrid* g = showAttachments(
        w, {{"見積書.pdf", QByteArray("%PDF-1.4\n").append(QByteArray(1491, 'x'))},
            {"a.EXE", QByteArray(500, 'x')},
            {"b.zip", "PK"},
            {"c.doc", "x"},
            {"start.desktop", "[Desktop Entry]\nType=Application\nExec=sh\n"},
            {"prog", QByteArray("\x7f" "ELF\x02\x01\x01", 7).append(QByteArray(64, '\0'))},
            {"run.txt", "#!/bin/sh\necho hi\n"}});
    ASSERT_TRUE(g->isVisible());
    // Seven attachments and the header row, so attachment n is in row n.
    ASSERT_EQ(g->Rows(), 8);
    auto cell = [&](int r, const char* k) { return g->TextMatrix(r, g->ColIndex(QString::fromUtf8(k))); };
    // The sizes follow from the contents above: 9 + 1491 = 1500 bytes are listed as 1.5 KB, and
    // 500 bytes as 0.5 KB.
    EXPECT_EQ(cell(1, "添付ファイル"), QStringLiteral("見積書.pdf (1.5 KB)"));
    EXPECT_EQ(cell(2, "添付ファイル"), QStringLiteral("a.EXE (0.5 KB)"));
    const QStringList levels = {cell(1, "禁止レベル"), cell(2, "禁止レベル"), cell(3, "禁止レベル"), cell(4, "禁止レベル")};
    // The pdf has no row in the table and gets 99. a.EXE takes the level stored for 'exe', so the
    // extension is matched without regard to case.
    EXPECT_EQ(levels, (QStringList{"99", "1", "2", "0"}));
    // The menu: level 99 and 0 offer both, 2 only saving, 1 neither.
    const struct {
        int row;
        bool open, save;
    } menus[] = {{1, true, true}, {2, false, false}, {3, false, true}, {4, true, true}};
    for (const auto& m : menus) {
        ASSERT_TRUE(w->PrepareAttachMenu(m.row));
        EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("mnu_AttachOpen"))->isEnabled(), m.open) << m.row;
        EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("mnu_AttachSave"))->isEnabled(), m.save) << m.row;
    }
    EXPECT_FALSE(w->PrepareAttachMenu(0));
    // The level alone does not decide here. Row 4 is refused although its menu offers opening, and
    // rows 5 to 7 have no level in the table: run.txt even has a harmless extension, so its
    // content must be what counts.
    for (int r = 2; r <= 7; ++r) {
        shown.clear();
        w->AttachOpen(r);
        ASSERT_EQ(shown.size(), 1) << r;
        EXPECT_EQ(shown[0].title, QStringLiteral("危険ファイルOpen禁止")) << r;
    }
    EXPECT_TRUE(launcher.documents.isEmpty());
    w->AttachOpen(1);
    ASSERT_EQ(launcher.documents.size(), 1);
    EXPECT_TRUE(launcher.documents[0].endsWith(QStringLiteral("見積書.pdf")));
    w->AttachOpen(0); // the header row
    EXPECT_EQ(launcher.documents.size(), 1);
    // The desktop cannot open it.
    launcher.opens = false;
    shown.clear();
    w->AttachOpen(1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, QStringLiteral("起動失敗"));
    EXPECT_EQ(shown[0].prompt, QStringLiteral("添付ファイルを開けませんでした。\r\n関連付けが指定されていません"));
    // The buttons value also carries which buttons the box has; the mask keeps the bits that name
    // the icon.
    EXPECT_EQ(shown[0].buttons & 0xF0, MsgBox::vbCritical);

    // Saving is allowed for every level and replaces what is there.
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("copy.bin"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    EXPECT_TRUE(w->SaveAttachmentTo(6, target));
    // Row 6 is prog, whose content is 7 + 64 = 71 bytes. The old file held 3, so the size shows
    // that it was replaced and not added to.
    EXPECT_EQ(QFileInfo(target).size(), 71);
    EXPECT_EQ(w->AttachSaveFolder(), out.path());
    // 名前を付けて保存 asks through the program's file dialog (Japanese dates), in the
    // folder saved to last, proposing the attachment's name, replacing without a question.
    FileChooser::SaveRequest asked;
    // Plays the user's answer and copies the request out, so that what the dialog was offered can
    // be checked after the handler is taken away.
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        asked = r;
        return out.filePath(QStringLiteral("saved-as.pdf"));
    });
    w->AttachSaveAs(1);
    FileChooser::setSaveHandler({});
    EXPECT_EQ(asked.folder, out.path());
    EXPECT_EQ(asked.fileName, QStringLiteral("見積書.pdf"));
    EXPECT_TRUE(asked.replaceWithoutAsking);
    EXPECT_TRUE(QFileInfo(out.filePath(QStringLiteral("saved-as.pdf"))).isFile());
    MsgBox::setHandler({});

    w->AttachmentClick();
    EXPECT_FALSE(g->isVisible());
}

} // namespace

namespace {

// A right press prepares the menu for the attachment under the pointer and makes it
// current, whichever row was current before; a forbidden attachment is never saved.
TEST_F(MailAttachTest, TheMenuIsPreparedForThePressedAttachment) {
    exec(QStringLiteral("INSERT INTO DL禁止マスタ (拡張子, 種類, レベル) VALUES ('exe', 0, 1)"));
    MsgBox::setHandler([](const MsgBox::Request&) { return MsgBox::vbOK; });
    fMailMast* w = open();
    FlexGrid* g = showAttachments(w, {{"見積書.pdf", "pdf"}, {"a.EXE", "MZ"}});
    ASSERT_EQ(g->Rows(), 3);
    ASSERT_EQ(g->TextMatrix(2, g->ColIndex(QStringLiteral("禁止レベル"))), QStringLiteral("1"));
    // From here on the name open means this menu item and hides the fixture's open(), which has
    // already been called above.
    QAction* open = w->findChild<QAction*>(QStringLiteral("mnu_AttachOpen"));
    QAction* save = w->findChild<QAction*>(QStringLiteral("mnu_AttachSave"));
    auto* menu = w->findChild<QMenu*>(QStringLiteral("mnu_Attachment"));
    const struct {
        int current, pressed;
        bool enabled;
    } cases[] = {{1, 2, false}, {2, 1, true}};
    QTemporaryDir out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        const int name = g->ColIndex(QStringLiteral("添付ファイル"));
        // The grid counts its header row and its first column, the model does not, so both indexes
        // are one lower: grid row 2 is model row 1.
        const auto cell = [&](int row) { return g->visualRect(g->model()->index(row - 1, name - 1)).center(); };
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell(c.current));
        ASSERT_EQ(g->Row(), c.current);
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, cell(c.pressed));
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, cell(c.pressed));
        ASSERT_TRUE(menu->isVisible());
        EXPECT_EQ(g->Row(), c.pressed);
        EXPECT_EQ(open->isEnabled(), c.enabled);
        EXPECT_EQ(save->isEnabled(), c.enabled);
        menu->hide();
        const QString target = out.filePath(QString::number(c.pressed));
        FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) { return target; });
        // trigger() does nothing on a disabled action, so without this line the forbidden case
        // would never get as far as the save code whose own refusal is tested.
        save->setEnabled(true);  // chosen anyway (a key press before the menu updated)
        save->trigger();
        FileChooser::setSaveHandler({});
        // Each case has a target named after its row, so a file saved in one pass cannot be
        // mistaken for a result of the other.
        EXPECT_EQ(QFileInfo::exists(target), c.enabled);
    }
    MsgBox::setHandler({});
}

// 名前を付けて保存 over a file that is there: the old file goes only when the whole copy
// is in place; the attachment's own file as the target stays; the box names the cause.
TEST_F(MailAttachTest, SavingAsReplacesAFileOnlyWithAWholeCopy) {
    QList<MsgBox::Request> shown;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        shown << r;
        return MsgBox::vbOK;
    });
    fMailMast* w = open();
    FlexGrid* g = showAttachments(w, {{"a.txt", "attached"}});
    ASSERT_EQ(g->Rows(), 2);
    QAction* save = w->findChild<QAction*>(QStringLiteral("mnu_AttachSave"));
    ASSERT_NE(save, nullptr);
    const QString source = AppEnv::nativePath(g->TextMatrix(1, g->ColIndex(QStringLiteral("ファイルパス"))));
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("a.txt"));
    // A file that cannot be opened reads as "(none)", which keeps a missing file apart from an
    // empty one.
    auto readAll = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    // A click on the attachment's row, then a right press opens the menu; its item saves.
    auto saveTo = [&](const QString& path) {
        FileChooser::setSaveHandler([path](const FileChooser::SaveRequest&) { return path; });
        shown.clear();
        const QPoint cell = g->visualRect(g->model()->index(0, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell);
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, cell);
        QTest::mouseRelease(g->viewport(), Qt::RightButton, {}, cell);
        auto* menu = w->findChild<QMenu*>(QStringLiteral("mnu_Attachment"));
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(save).center());
        FileChooser::setSaveHandler({});
    };
    writeFile(target, "old");

    // Source and target are the same file here. Clearing the target before copying would lose the
    // attachment, so the content must survive and no box may appear.
    saveTo(source); // onto its own file
    EXPECT_EQ(readAll(source), QByteArray("attached"));
    EXPECT_TRUE(shown.isEmpty());

    // With the source renamed the copy cannot succeed. The target must still read "old", which
    // shows that it is not given up before the new content is ready.
    ASSERT_TRUE(QFile::rename(source, source + QStringLiteral(".gone"))); // the shown mail's file went away
    saveTo(target);
    EXPECT_EQ(readAll(target), QByteArray("old"));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, QStringLiteral("添付ファイル保存エラー"));
    EXPECT_TRUE(shown[0].prompt.startsWith(QStringLiteral("ErrNumber：53\r\nErrDescription：ファイルが見つかりません。")))
        << shown[0].prompt.toStdString();

    // The file is put back and the same target tried again: now the copy is whole, "attached"
    // takes the place of "old", and the earlier failure leaves nothing behind that would stop it.
    QFile::rename(source + QStringLiteral(".gone"), source);
    saveTo(target);
    EXPECT_EQ(readAll(target), QByteArray("attached"));
    EXPECT_TRUE(shown.isEmpty());
    MsgBox::setHandler({});
}

} // namespace
