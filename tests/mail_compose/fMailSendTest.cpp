// The compose window on a small installation: the set-up of the three modes,
// LoadModal, closing with the save question, the settings it reads and writes, the
// recipients' display entries, the attachment list and the backup's lock.

#include "support/ActivationRoundTrip.h"
#include "mail_window/MailWindowFixture.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QMimeData>
#include <QUrl>
#include <QPushButton>
#include <QLockFile>
#include <QTest>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>

#include "mail/compose/fMailAddress.h"
#include "mail/compose/fMailAddressPropertyRequest.h"
#include "mail/compose/fMailSend.h"
#include "support/ForcedFailure.h"
#include "mail/IMailLinks.h"
#include "mail/templates/fSignMast.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/Launcher.h"
#include "ui/ToolBar.h"

namespace {

// Takes the desktop's place in these tests. A document to be opened is noted in documents and
// answered with opens, so no program starts and a test can also play a desktop that refuses. SetUp
// installs it and TearDown takes it out again.
class SpyLauncher : public Launcher {
public:
    qint64 startProgram(const QString&, const QStringList&, const QString&) override { return 0; }
    bool openUrl(const QUrl&) override { return true; }
    bool openDocument(const QString& path) override {
        // The path is noted before the answer is given, so a refused opening counts as an attempt
        // too.
        documents << path;
        return opens;
    }
    QStringList documents;
    // Set to false to play a desktop that cannot open the document; the attachment test sets it
    // back after that step.
    bool opens = true;
};

// Fixture of the compose window tests. On top of the mail window's set-up it resets the closing
// flags, puts in one account, one customer and one agent, and offers compose() to open a window
// from a request. Expected display texts such as No12-… and No7-… come from the two rows seeded
// here, so changing a number, name or address there changes the results of many tests.
class ComposeTest : public MailWindowFixture {
protected:
    void SetUp() override {
        MailWindowFixture::SetUp();
        // compose() goes through WindowRegistry, so the window has to be registered before a test
        // opens one.
        fMailSend::registerWindow();
        Launcher::setInstance(&launcher);
        // Both flags are globals and outlive a test. The save question's test ends with
        // gblnMailForceClose set, and a later test would then be offered Yes and No without
        // Cancel.
        gblnMailCloseCancel = false;
        gblnMailForceClose = false;
        addAccount(1, QStringLiteral("営業"), true);
        // The customer has a first address and a second mobile address in different columns. Which
        // column matches decides the ending of the display entry, so the two must stay different.
        execMain(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, Email, 携帯Email2) VALUES (12, '山田太郎', "
                                "'yamada@x.jp', 'ym2@docomo.ne.jp')"));
        // Likewise the agent's office and home addresses differ, so that a lookup by list kind 1
        // and by kind 2 can be told apart.
        execMain(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Email, 自宅Email) VALUES (7, '青空不動産', "
                                "'info@aozora.jp', 'home@aozora.jp')"));
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<fMailSend*>(w)) {
                // In state "1" the window closes without the save question. A test that failed
                // halfway may leave a changed mail open, and its question would otherwise come up
                // during the clean-up.
                c->setChangeState(QStringLiteral("1"));
                c->close();
            }
        // Deletions put off with deleteLater wait for an event loop, and none runs here. They are
        // carried out by hand while the launcher and the base fixture's installation still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The handlers set by tests often capture locals of the test body by reference. Those
        // locals are gone by now, so the hooks are emptied before anything can call them.
        FileChooser::setFilesHandler({});
        FileChooser::setSaveHandler({});
        fMailAddress::setShowHook({});
        // The launcher is a member of this fixture and dies with it; the global pointer must not
        // outlive it.
        Launcher::setInstance(nullptr);
        MailWindowFixture::TearDown();
    }
    // Opens a compose window the way the program does, through the registry, and returns it. The
    // result is null when no fMailSend came back, which is why callers assert on it. The check
    // inside is an EXPECT because a fatal assertion cannot stand in a function that returns a
    // value.
    fMailSend* compose(const fMailSendRequest& r) {
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, r, w));
        return qobject_cast<fMailSend*>(w);
    }
    // Writes a small file below the installation's files folder and returns its path. The name is
    // read as UTF-8, so Japanese names work; the content matters just to the tests that pass their
    // own.
    QString file(const char* name, const QByteArray& bytes = "x") {
        const QString path = app.path(QStringLiteral("files/") + QString::fromUtf8(name));
        writeFile(path, bytes);
        return path;
    }
    // The box is looked up by its object name and used without a check, so a renamed box ends the
    // test run with a null access and not with a failed comparison.
    static QString text(fMailSend* w, const char* name) {
        return w->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }
    static QListWidget* attachments(fMailSend* w) { return w->findChild<QListWidget*>(QStringLiteral("lstvw")); }
    // Asks the tool's own visible flag. This works before the window is shown, since an action's
    // flag does not depend on its window.
    static bool shown(fMailSend* w, const char* id) {
        return w->toolBar()->tool(QString::fromLatin1(id))->isVisible();
    }
    SpyLauncher launcher;
};

TEST_F(ComposeTest, NewMailShowsRecipientsAttachmentsAndHidesReadingTools) {
    fMailSendRequest r;
    // The first address belongs to nobody in the tables and stays as typed; the second is the
    // customer's and turns into the No12 entry. The request separates entries with a semicolon
    // alone, the box with a semicolon and a space.
    r.ToList = QStringLiteral("a@x.jp;yamada@x.jp");
    r.Subject = QStringLiteral("ご案内");
    r.Attachments = file("見積書.pdf") + u';' + file("地図.png");
    fMailSend* w = compose(r);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(text(w, "txtSendTo"), QStringLiteral("a@x.jp; No12-山田太郎様"));
    EXPECT_EQ(text(w, "txtSubject"), QStringLiteral("ご案内"));
    EXPECT_EQ(attachments(w)->count(), 2);
    // The backup has its name from the opening on, although no file has been written under it yet.
    EXPECT_TRUE(w->DeleteFile.endsWith(QStringLiteral("}.rl")));
    // These tools belong to reading a stored mail, so a new mail hides them altogether. Tools such
    // as moving up and replying are checked below for being disabled.
    for (const char* id : {"ID_HTML_BODY", "ID_TEXT_BODY", "ID_DELETE", "ID_HEADER", "ID_PRINT", "ID_PIN"})
        EXPECT_FALSE(shown(w, id)) << id;
    EXPECT_FALSE(w->toolBar()->tool(QStringLiteral("ID_MOVE_UP"))->isEnabled());
    EXPECT_TRUE(w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->isEnabled());
    EXPECT_FALSE(w->toolBar()->tool(QStringLiteral("ID_MAIL_RETURN"))->isEnabled());
    // A normal window with its frame is never made smaller than 1000 x 700; maximised,
    // no floor holds.
    w->resize(600, 400);
    // The floor may be applied while the resize is being handled, so pending events run before the
    // size is measured.
    QCoreApplication::processEvents();
    // The floor counts the frame as well, so frameGeometry() is compared and not size().
    EXPECT_EQ(w->frameGeometry().size(), QSize(1000, 700));
    w->showMaximized();
    QCoreApplication::processEvents();
    // The minimum must be given up here: one kept from the normal state would still bind the
    // window while it is maximised.
    EXPECT_LT(w->minimumWidth(), 1000);
    EXPECT_LT(w->minimumHeight(), 700);
    w->showNormal();
    QCoreApplication::processEvents();
    // minimumSize() leaves the frame out, so the frame's thickness is added back. With a frame
    // adding 16 in width and 39 in height, the minimum would be 984 x 661, and the sum 1000 x 700.
    EXPECT_EQ(w->minimumSize() + (w->frameGeometry().size() - w->size()), QSize(1000, 700));
    // The backup is held while the window lives and goes with it.
    EXPECT_TRUE(fMailMast::IsBackupInUse(w->DeleteFile));
    // Copied out because the name is needed after the window and its DeleteFile are gone.
    const QString backup = w->DeleteFile;
    // Written by hand so that the close has a file to delete.
    writeFile(AppEnv::nativePath(backup), "backup");
    w->setChangeState(QStringLiteral("1"));
    // QPointer turns null when the window is deleted, so it can be asked after the close without
    // touching freed memory.
    QPointer<fMailSend> alive(w);
    QTest::keyClick(w, Qt::Key_Escape);  // Esc that no box took closes the window
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome counts as closed: the window has been destroyed, or it still exists but is
    // hidden.
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(backup)));
    EXPECT_FALSE(fMailMast::IsBackupInUse(backup));
}

// The subject's leaving steps (the title from the subject) run when the user moves to
// another control, not when its context menu or another window takes the focus.
TEST_F(ComposeTest, TheSubjectIsLeftOnlyForAnotherControl) {
    // The subject is set in the request, so the title is already built from it when the test
    // begins to type.
    fMailSendRequest r;
    r.Subject = QStringLiteral("ご案内");
    fMailSend* w = compose(r);
    ASSERT_NE(w, nullptr);
    w->show();
    w->activateWindow();
    // Keyboard focus works in the active window alone; without this wait the focus checks below
    // would depend on the window system's timing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* subject = w->findChild<QLineEdit*>(QStringLiteral("txtSubject"));
    QTest::mouseClick(subject, Qt::LeftButton);
    ASSERT_TRUE(subject->hasFocus());
    // Puts the caret at the end and drops any selection, so the typed 2 is added to the subject
    // and does not replace it.
    subject->end(false);
    QTest::keyClicks(subject, QStringLiteral("2"));
    // Taken after typing and before leaving the box. As the leaving steps rebuild the title, a
    // later difference from this value shows that they ran.
    const QString title = w->windowTitle();
    // Each entry pairs a name for the failure message with a function that takes the focus away
    // and brings it back, so both ways run through the same check.
    const struct {
        const char* name;
        std::function<void()> away;  // takes the focus away and gives it back
    } aways[] = {
        {"its context menu", [&] {
             // The closer is armed before the menu is asked for. A menu that runs its own event
             // loop would otherwise hold up the test with nobody to close it.
             QTimer::singleShot(50, [] {
                 if (QWidget* popup = QApplication::activePopupWidget())
                     popup->close();
             });
             QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(5, 5), subject->mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(subject, &menu);
             QApplication::processEvents();
         }},
        {"another window", [&] { ActivationRoundTrip::throughAnotherWindow(w); }},
    };
    for (const auto& a : aways) {
        SCOPED_TRACE(a.name);
        a.away();
        EXPECT_EQ(w->windowTitle(), title);
    }
    // Tab is the real move to another control. Now the leaving steps run, and the 2 typed earlier
    // appears in the title.
    QTest::keyClick(subject, Qt::Key_Tab);
    EXPECT_FALSE(subject->hasFocus());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ご案内2　- メッセージ （テキスト形式）"));
}

// The headings of the menu bar a user sees that read ツール.
static int visibleToolMenus(fMailSend* w) {
    // Counts by the start of the caption, so the heading with an access key, ツール(&T), and the
    // plain ツール both count. The bar holds both, and a result of 1 proves that one of them is
    // hidden.
    int n = 0;
    for (const QAction* a : w->menuBar()->actions())
        if (a->isVisible() && a->text().startsWith(QStringLiteral("ツール")))
            ++n;
    return n;
}

TEST_F(ComposeTest, ModesSetTheirToolsAndBackupName) {
    // One row for each window to open: its mode and mail state, then whether printing, the pin and
    // the header tool are visible and whether a backup name is given. The first two rows differ in
    // the state alone, and that alone takes the pin away.
    struct Case {
        int mode, state;
        bool print, pin, header, backupName;
    } cases[] = {{1, 0, true, true, true, false}, {1, 2, true, false, true, false}, {2, 3, false, false, true, true}};
    for (const Case& c : cases) {
        fMailSendRequest r;
        r.Mode = c.mode;
        // Mode 2 edits an unsent mail and goes together with send type 3, as in the tests of
        // saving below.
        r.MailSendType = c.mode == 2 ? 3 : 0;
        r.MailState = c.state;
        // This test writes no mail under that name. It checks what the mode does to the tools, not
        // what a stored mail shows.
        r.ReadMailData = app.path(QStringLiteral("mail/受信フォルダ/none.eml"));
        fMailSend* w = compose(r);
        ASSERT_NE(w, nullptr);
        // Mode and state as one number in the failure message: mode 2 with state 3 reads 23.
        SCOPED_TRACE(c.mode * 10 + c.state);
        EXPECT_EQ(w->GetStatus(), c.mode);
        EXPECT_EQ(shown(w, "ID_PRINT"), c.print);
        EXPECT_EQ(shown(w, "ID_PIN"), c.pin);
        EXPECT_EQ(shown(w, "ID_HEADER"), c.header);
        EXPECT_FALSE(shown(w, "ID_BACKUP"));
        // Just the editing mode gets a backup name; the two reading rows leave DeleteFile empty.
        EXPECT_EQ(!w->DeleteFile.isEmpty(), c.backupName);
        EXPECT_EQ(w->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->isEnabled(), c.mode == 2);
        EXPECT_EQ(visibleToolMenus(w), 0); // reading and editing a stored mail offer no ツール menu
        // No state is set first: these windows have to close by themselves without asking, which
        // the check of boxes confirms.
        w->close();
        EXPECT_TRUE(boxes.isEmpty()) << "a read or unchanged mail closes without a question";
    }
}

TEST_F(ComposeTest, LoadModalIsFalseAfterTheCloseBox) {
    // Starts as true so that the false at the end must have been written by the window.
    bool sent = true;
    fMailSendRequest r;
    r.Modal = true;
    r.Sent = &sent;
    // Queued before the opening, because a modal opening does not return until the window is
    // closed. The timer fires inside the window's own event loop and finds the window among the
    // top-level widgets.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<fMailSend*>(w)) {
                QCloseEvent e;
                QApplication::sendEvent(c, &e);
            }
    });
    QWidget* window = nullptr;
    // The return value tells that the window could be opened. Whether the mail went out is told
    // through Sent alone.
    EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, r, window));
    EXPECT_FALSE(sent);
}

TEST_F(ComposeTest, ClosingAChangedNewMailAsksToSave) {
    const QString unsent = app.path(QStringLiteral("mail/未送信フォルダ"));
    // Empties the list so that the later query returns just the rows this test's saving wrote.
    exec(QStringLiteral("DELETE FROM メールフォルダ"));
    // Opens a new mail, changes its body so that closing has something to ask about, and puts a
    // file under the backup's name to show whether a close keeps or deletes it.
    const auto open = [&] {
        fMailSendRequest r;
        r.ToList = QStringLiteral("yamada@x.jp");
        r.BccList = QStringLiteral("bcc@x.jp");
        r.Subject = QStringLiteral("件名");
        fMailSend* w = compose(r);
        w->findChild<QTextEdit*>(QStringLiteral("txtBody"))->setPlainText(QStringLiteral("本文"));
        writeFile(AppEnv::nativePath(w->DeleteFile), "backup");
        return w;
    };
    // Cancel: the window stays and tells the mail window to stop closing.
    answer = MsgBox::vbCancel;
    QPointer<fMailSend> w = open();
    // close() returns false when the window refused the close event, which is how Cancel shows
    // here.
    EXPECT_FALSE(w->close());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("メール作成保存"));
    // The low three bits of the box's buttons hold the button set; icon and default button sit
    // above them. A Yes/No/Cancel box with the question icon is 3 + 32 = 35, and 35 & 7 gives 3
    // again.
    EXPECT_EQ(boxes[0].buttons & 7, MsgBox::vbYesNoCancel);
    EXPECT_TRUE(gblnMailCloseCancel);
    EXPECT_TRUE(QFile::exists(AppEnv::nativePath(w->DeleteFile)));
    // The prepared answer is still Cancel. That the window closes now shows that state "1" goes
    // past the question.
    w->setChangeState(QStringLiteral("1"));
    EXPECT_TRUE(w->close());
    // An unsent mail being edited: a save that fails keeps the window and its backup.
    boxes.clear();
    // The cancelled close above left this flag set. It is cleared so that the check after the
    // failed save sees a fresh value.
    gblnMailCloseCancel = false;
    answer = MsgBox::vbYes;
    fMailSendRequest r;
    r.Mode = 2;
    r.MailSendType = 3;
    // The identifier becomes the name of the unsent file, so the test knows the path in advance:
    // {G}.eml.
    r.GOID = QStringLiteral("{G}");
    w = compose(r);
    // A display entry is put into the box on purpose. The stored row must carry the plain address
    // that belongs to it.
    w->findChild<QLineEdit*>(QStringLiteral("txtSendTo"))->setText(QStringLiteral("No12-山田太郎様"));
    w->findChild<QLineEdit*>(QStringLiteral("txtBcc"))->setText(QStringLiteral("bcc@x.jp"));
    w->findChild<QTextEdit*>(QStringLiteral("txtBody"))->setPlainText(QStringLiteral("本文"));
    const QString backup = w->DeleteFile;
    writeFile(AppEnv::nativePath(backup), "backup");
    const QString target = unsent + QStringLiteral("/{G}.eml");
    // A folder now stands where the mail file has to go, so writing the file is bound to fail.
    QDir().mkpath(target);
    EXPECT_FALSE(w->close());
    // Two boxes in order: the save question answered with Yes, then the error of the failed save.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].prompt.startsWith(QStringLiteral("ErrNumber：")));
    EXPECT_EQ(boxes[1].title, QStringLiteral("メール作成保存"));
    EXPECT_TRUE(gblnMailCloseCancel);
    // A failed save must not destroy the window, or the typed text would be lost together with it.
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(QFile::exists(AppEnv::nativePath(backup)));
    // Yes: the unsent copy under its identifier and its rows without Bcc; the backup goes.
    QDir().rmdir(target);
    // The same window tries again with the answer still Yes. With the folder out of the way the
    // save goes through and the close is accepted.
    EXPECT_TRUE(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(backup)));
    // isFile() is asked because a folder had the same name a moment ago; exists() could not tell
    // the two apart.
    EXPECT_TRUE(QFileInfo(target).isFile());
    // One row holding the address behind the display entry. The Bcc recipient gets none, though
    // the box was filled.
    EXPECT_EQ(query(QStringLiteral("SELECT アドレス FROM メールフォルダ")), QStringList{QStringLiteral("yamada@x.jp")});
    // While the program ends only Yes and No are offered.
    boxes.clear();
    answer = MsgBox::vbNo;
    gblnMailForceClose = true;
    w = open();
    EXPECT_TRUE(w->close());
    ASSERT_EQ(boxes.size(), 1);
    // Yes/No is 4 in the same three bits, against 3 for the set with Cancel.
    EXPECT_EQ(boxes[0].buttons & 7, MsgBox::vbYesNo);
}

// The unsent copy and its list rows are stored together: when the rows cannot be
// written, 未送信フォルダ gets no file, however often the user tries; an edited unsent
// mail keeps its earlier file.
TEST_F(ComposeTest, AnUnsentCopyWhoseRowsFailLeavesNoFile) {
    const QString unsent = app.path(QStringLiteral("mail/未送信フォルダ"));
    // Lists the stored mails anew at each call, so the folder can be compared before and after
    // every attempt.
    const auto emlFiles = [&] { return QDir(unsent).entryList({QStringLiteral("*.eml")}, QDir::Files); };
    ldb::Database mailDb;
    mShellKt::OpenMainDatabase(mailDb, true);
    // From here on inserting a list row fails while the folder stays writable. This separates the
    // two halves of the save and shows that the file does not stay behind alone.
    failWritesWhen(mailDb, QStringLiteral("メールフォルダ"), "INSERT", QStringLiteral("1"));
    answer = MsgBox::vbYes;
    // The state at the start is the yardstick, so the test does not depend on the folder being
    // empty.
    const QStringList before = emlFiles();
    fMailSendRequest r;
    r.ToList = QStringLiteral("yamada@x.jp");
    r.Subject = QStringLiteral("件名");
    QPointer<fMailSend> w = compose(r);
    w->findChild<QTextEdit*>(QStringLiteral("txtBody"))->setPlainText(QStringLiteral("本文"));
    // The second try matters: a save that picks a new file name each time would leave one more
    // file with every attempt.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        boxes.clear();
        EXPECT_FALSE(w->close());
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_EQ(boxes[1].title, QStringLiteral("メール作成保存"));
        EXPECT_EQ(emlFiles(), before);
    }
    // An unsent mail being edited keeps the file it had.
    writeFile(unsent + QStringLiteral("/{G}.eml"), "earlier");
    // The request carries the identifier of the file just written, so saving this mail aims at
    // that same file.
    fMailSendRequest edit;
    edit.Mode = 2;
    edit.MailSendType = 3;
    edit.GOID = QStringLiteral("{G}");
    QPointer<fMailSend> e = compose(edit);
    e->findChild<QLineEdit*>(QStringLiteral("txtSendTo"))->setText(QStringLiteral("yamada@x.jp"));
    e->findChild<QTextEdit*>(QStringLiteral("txtBody"))->setPlainText(QStringLiteral("本文"));
    EXPECT_FALSE(e->close());
    QFile earlier(unsent + QStringLiteral("/{G}.eml"));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    // The old content must still be there byte for byte: neither deleted nor replaced by the text
    // that could not be listed.
    EXPECT_EQ(earlier.readAll(), QByteArray("earlier"));
    earlier.close();
    // The forced failure is taken back before the windows close, so that it does not reach into
    // the clean-up.
    clearForcedFailures(mailDb);
    // Both refused to close and are still open. State "1" lets them go without a question; a
    // QPointer that has turned null is passed over.
    for (const QPointer<fMailSend>& open : {w, e})
        if (open) {
            open->setChangeState(QStringLiteral("1"));
            open->close();
        }
}

// A compose window opened outside the mail window outlives the menu's shut-down: the
// program ends only once the user closed it through its save question.
TEST_F(ComposeTest, TheProgramEndsAfterAnOpenComposeWindowWasClosedThroughItsQuestion) {
    exec(QStringLiteral("DELETE FROM メールフォルダ"));
    loadMenu();
    fMailSendRequest r;
    r.ToList = QStringLiteral("yamada@x.jp");
    r.Subject = QStringLiteral("件名");
    QPointer<fMailSend> w = compose(r);
    ASSERT_FALSE(w.isNull());
    w->findChild<QTextEdit*>(QStringLiteral("txtBody"))->setPlainText(QStringLiteral("本文"));
    answer = MsgBox::vbYes;
    boxes.clear();
    // Filled in by the later timer and checked after the loop, so it tells how things stood
    // between the shut-down and the user's close.
    bool openAfterUnload = false;
    QEventLoop loop;
    // The program's end is redirected to this local loop. Exit code 0 therefore means that the end
    // was reached, and the test process goes on.
    mainMenuLinks().EndProgram = [&loop] { loop.exit(0); };  // the program's end
    // The timers use the loop as their context, so one that has not fired is dropped with it. The
    // order is: shut down at once, close the compose window after 50 ms, give up after 5 seconds.
    QTimer::singleShot(0, &loop, [&] { menu->Unload(); });
    QTimer::singleShot(50, &loop, [&] {  // the user closes the compose window later
        openAfterUnload = w && w->isVisible();
        if (w)
            w->close();
    });
    // Keeps the test from waiting for ever when the program's end never comes; exit code 1 then
    // fails the check on exec().
    QTimer::singleShot(5000, &loop, [&] { loop.exit(1); });
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_TRUE(menu->isUnloaded());
    EXPECT_TRUE(openAfterUnload) << "the program ended with the compose window open";
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("メール作成保存"));
    // The query joins the columns with |, so the row reads flag 2 and the recipient's plain
    // address.
    EXPECT_EQ(query(QStringLiteral("SELECT フラグ, アドレス FROM メールフォルダ")), QStringList{QStringLiteral("2|yamada@x.jp")});
}

// The desktop session ends: no exit box and no save question; the typed mail stays as
// an unsent copy and the shut-down writes its records.
TEST_F(ComposeTest, TheSessionEndClosesComposeWindowsKeepingTheirMailAndRunsTheShutDown) {
    exec(QStringLiteral("DELETE FROM メールフォルダ"));
    loadMenu();
    // Sets the value that the shut-down has to write to SysDat.ini. It is read back at the end as
    // IniSyu, which proves that the shut-down's own steps ran.
    menu->setSyubetu(1);
    fMailSendRequest r;
    r.ToList = QStringLiteral("yamada@x.jp");
    QPointer<fMailSend> w = compose(r);
    ASSERT_FALSE(w.isNull());
    w->findChild<QTextEdit*>(QStringLiteral("txtBody"))->setPlainText(QStringLiteral("本文"));
    boxes.clear();
    // Records made while the menu was loading are dropped, so the LogOut entry found later comes
    // from the session's end.
    logRecords.clear();
    // Does everything before it returns: it closes the compose window, stores its mail and shuts
    // the menu down. No event loop is run by the test.
    EXPECT_TRUE(menu->SessionEnding());
    EXPECT_TRUE(menu->isUnloaded());
    EXPECT_TRUE(boxes.isEmpty());
    // The exit question is counted apart from the message boxes, so both have to be checked to
    // prove that nothing was asked.
    EXPECT_EQ(exitBoxes, 0);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(query(QStringLiteral("SELECT フラグ, アドレス FROM メールフォルダ")), QStringList{QStringLiteral("2|yamada@x.jp")});
    EXPECT_EQ(readIni(QStringLiteral("system\\SysDat.ini"), QStringLiteral("Initial"), QStringLiteral("IniSyu")),
              QStringLiteral("1"));
    EXPECT_TRUE(logRecords.contains(QStringLiteral("LogOut|--------------------")));
}

// At the end of a session an unsent copy whose rows fail leaves no file either; the
// automatic backup stays for the next start to offer.
TEST_F(ComposeTest, TheSessionEndKeepsTheBackupOfAMailItCouldNotStore) {
    const QString unsent = app.path(QStringLiteral("mail/未送信フォルダ"));
    loadMenu();
    fMailSendRequest r;
    r.ToList = QStringLiteral("yamada@x.jp");
    QPointer<fMailSend> w = compose(r);
    ASSERT_FALSE(w.isNull());
    w->findChild<QTextEdit*>(QStringLiteral("txtBody"))->setPlainText(QStringLiteral("本文"));
    // The path is kept in its native form because the window, and DeleteFile with it, may be gone
    // when the file is checked.
    const QString backup = AppEnv::nativePath(w->DeleteFile);
    ASSERT_FALSE(backup.isEmpty());
    writeFile(backup, "backup");
    ldb::Database mailDb;
    mShellKt::OpenMainDatabase(mailDb, true);
    // The list rows cannot be written, so the unsent copy as a whole must fail at the session's
    // end.
    failWritesWhen(mailDb, QStringLiteral("メールフォルダ"), "INSERT", QStringLiteral("1"));
    // The answer is true although the mail could not be stored: such a failure does not hold up
    // the end of the session.
    EXPECT_TRUE(menu->SessionEnding());
    clearForcedFailures(mailDb);
    EXPECT_TRUE(QDir(unsent).entryList({QStringLiteral("*.eml")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QFile::exists(backup));
}

TEST_F(ComposeTest, SettingsAndSenderList) {
    addAccount(2, QStringLiteral("賃貸"));
    // The second account is made the current one, so the sender list has to select it and not
    // merely its first entry.
    useAccount(2);
    writeIni(options(), QStringLiteral("MailSend"), QStringLiteral("Style"), QStringLiteral("ID_HTML"));
    writeIni(options(), QStringLiteral("MailSend"), QStringLiteral("FontSize"), QStringLiteral("ID_FONT_LARGE"));
    writeIni(options(), QStringLiteral("MailSend"), QStringLiteral("AutoBackUp"), QStringLiteral("1"));
    // A fixed Bcc address from the options. It is added behind the one the request brings and does
    // not replace it.
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("BccAddress"), QStringLiteral("office@x.jp"));
    fMailSendRequest r;
    r.BccList = QStringLiteral("c@x.jp");
    fMailSend* w = compose(r);
    ASSERT_NE(w, nullptr);
    // The three values were written before the opening, so these states show that the window takes
    // its style, font size and backup switch from the options.
    EXPECT_EQ(w->toolBar()->toolState(QStringLiteral("ID_HTML")), 1);
    EXPECT_EQ(w->toolBar()->toolState(QStringLiteral("ID_FONT_LARGE")), 1);
    EXPECT_EQ(w->toolBar()->toolState(QStringLiteral("ID_BACKUP")), 1);
    EXPECT_EQ(w->BccList, QStringLiteral("c@x.jp; office@x.jp"));
    auto* sender = w->findChild<QComboBox*>(QStringLiteral("cmbSender"));
    EXPECT_EQ(sender->count(), 2);
    EXPECT_EQ(sender->currentText(), QStringLiteral("賃貸"));
    // Each setting is now turned to another value than the one loaded. Otherwise the values read
    // back after the close could be the old ones.
    w->toolBar()->setToolState(QStringLiteral("ID_TEXT"), 1);
    w->toolBar()->setToolState(QStringLiteral("ID_FONT_SMALL"), 1);
    w->toolBar()->setToolState(QStringLiteral("ID_BACKUP"), 0);
    w->close();
    EXPECT_EQ(readIni(options(), QStringLiteral("MailSend"), QStringLiteral("Style")), QStringLiteral("ID_TEXT"));
    EXPECT_EQ(readIni(options(), QStringLiteral("MailSend"), QStringLiteral("FontSize")), QStringLiteral("ID_FONT_SMALL"));
    EXPECT_EQ(readIni(options(), QStringLiteral("MailSend"), QStringLiteral("AutoBackUp")), QStringLiteral("0"));
}

TEST_F(ComposeTest, AlwaysAskingForAReadReceiptChecksTheToolOfEveryNewMail) {
    for (const char* setting : {"0", "1"}) {
        SCOPED_TRACE(setting);
        writeIni(options(), QStringLiteral("Property"), QStringLiteral("SendOpenConfirm"), QString::fromLatin1(setting));
        fMailSend* w = compose(fMailSendRequest{});
        ASSERT_NE(w, nullptr);
        // The setting's digit is also the expected tool state: "0" leaves the tool released and
        // "1" has it pressed.
        EXPECT_EQ(w->toolBar()->toolState(QStringLiteral("ID_REQUEST_OPEN_CONFIRM")), QString::fromLatin1(setting).toInt());
        w->close();
        // The window of the first round is destroyed before the next setting is tried.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ComposeTest, PastedTextLosesTheCharactersEachBoxRefuses) {
    fMailSend* w = compose(fMailSendRequest{});
    ASSERT_NE(w, nullptr);
    // The clipboard text holds an apostrophe, square brackets and a bar. The address boxes drop
    // the apostrophe, the opening bracket and the bar; the subject keeps the bracket. The closing
    // bracket stays in all four.
    struct Case {
        const char* box;
        const char* kept;
    } cases[] = {{"txtSendTo", "a]b@x.jp"}, {"txtCc", "a]b@x.jp"}, {"txtBcc", "a]b@x.jp"}, {"txtSubject", "[a]b@x.jp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        box->clear();
        QApplication::clipboard()->setText(QStringLiteral("'[a]|b@x.jp"));
        box->setFocus();
        // Pasting by key goes through the box's own key handling. Setting the text directly would
        // pass the filter by.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.kept));
        // The caret has to stand behind the cleaned text, also after characters were taken out of
        // it.
        EXPECT_EQ(box->cursorPosition(), box->text().size());
    }
}

TEST_F(ComposeTest, DisplayEntriesOfRecipients) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, false);
    // Each row gives the entry, the kind of its list and the display text. Kind 0 finds customers
    // and agents alike, even by the agent's home address; 1 finds the agent's office address and 2
    // the home address. Letter case counts, so the capital spelling stays as typed. Apostrophes
    // are dropped before the lookup. An unknown kind such as 9 and a blank entry give an empty
    // text.
    struct Case {
        const char* entry;
        const char* kind;
        const char* shown;
    } cases[] = {{"yamada@x.jp", "0", "No12-山田太郎様"},
                 {"ym2@docomo.ne.jp", "0", "No12-山田太郎様(携帯２つ目)"},
                 {"YAMADA@x.jp", "0", "YAMADA@x.jp"},
                 {"info@aozora.jp", "1", "No7-青空不動産様"},
                 {"home@aozora.jp", "2", "No7-青空不動産様(自宅)"},
                 {"home@aozora.jp", "0", "No7-青空不動産様(自宅)"},
                 {"o'hara@x.jp", "0", "ohara@x.jp"},
                 {"x' OR '1'='1", "1", "x OR 1=1"},
                 {"a@x.jp", "9", ""},
                 {"  ", "0", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(fMailSend::MakeDisplayEntry(db, QString::fromUtf8(c.entry), QString::fromLatin1(c.kind)),
                  QString::fromUtf8(c.shown))
            << c.entry;
    // Every entry gets one kind. Those given are kept in order and the rest are filled with 0, so
    // three entries with "1" give 1;0;0. An empty list stays empty.
    EXPECT_EQ(fMailSend::PadListMode(QStringLiteral("a;b;c"), QStringLiteral("1")), QStringLiteral("1;0;0"));
    EXPECT_EQ(fMailSend::PadListMode(QStringLiteral("a;b"), QString()), QStringLiteral("0;0"));
    EXPECT_EQ(fMailSend::PadListMode(QString(), QString()), QString());
    // The list has two entries but one kind. The first is found as the agent's office address; the
    // second matches no row and shows its plain address.
    EXPECT_EQ(fMailSend::MakeDisplayList(db, QStringLiteral("info@aozora.jp;a@x.jp"), QStringLiteral("1")),
              QStringLiteral("No7-青空不動産様; a@x.jp"));
    db.close();
    // With angle brackets the address between them is taken and the name dropped. Without them the
    // text itself is kept, less the characters an address box refuses.
    EXPECT_EQ(fMailSend::ExtractAddress(QStringLiteral("山田 <y@x.jp>")), QStringLiteral("y@x.jp"));
    EXPECT_EQ(fMailSend::ExtractAddress(QStringLiteral("a'|[b")), QStringLiteral("ab"));
}

TEST_F(ComposeTest, AttachmentsLevelsNamesAndOpening) {
    exec(QStringLiteral("INSERT INTO DL禁止マスタ (拡張子, レベル) VALUES ('js', '1')"));
    exec(QStringLiteral("INSERT INTO DL禁止マスタ (拡張子, レベル) VALUES ('doc', '2')"));
    ldb::Database mail;
    mShellKt::OpenMainDatabase(mail, true);
    struct Level {
        const char* name;
        int level;
    } levels[] = {{"a.js", 1}, {"B.JS", 1}, {"c.doc", 2}, {"d.desktop", 1} /* a shipped row */, {"e.pdf", 99}, {"noext", 99}};
    // The extension is compared without regard to case, so B.JS gets the level of js. An extension
    // that is not listed, or none at all, gives 99.
    for (const Level& l : levels)
        EXPECT_EQ(fMailSend::GetForbiddenLevel(mail, QString::fromUtf8(l.name)), l.level) << l.name;
    mail.close();
    struct Name {
        const char* in;
        const char* out;
    } names[] = {{"../../system/SysCfg.ini", "SysCfg.ini"}, {"..\\..\\a.txt", "a.txt"}, {"..", "添付ファイル"},
                 {".", "添付ファイル"}, {"", "添付ファイル"}, {"a\tb\x01.txt", "ab.txt"}, {"見積書.pdf", "見積書.pdf"}};
    // Only the last part of a path may remain, whether it was divided by slashes or backslashes,
    // and control characters are taken out. Where nothing usable is left, as with "..", the name
    // 添付ファイル steps in.
    for (const Name& n : names)
        EXPECT_EQ(fMailSend::SafeAttachmentName(QString::fromUtf8(n.in)), QString::fromUtf8(n.out)) << n.in;
    // A folder is refused and a plain file is taken.
    EXPECT_FALSE(fMailSend::AcceptsDroppedFile(app.path(QStringLiteral("system"))));
    EXPECT_TRUE(fMailSend::AcceptsDroppedFile(file("drop.txt")));

    // The three files stand for the three treatments: an ordinary file, one of level 1, and a
    // program file. Their order is the row order used below.
    const QStringList chosen{file("1.txt"), file("a.js"), file("run.desktop", "[Desktop Entry]\nExec=sh\n")};
    FileChooser::setFilesHandler([&](const FileChooser::OpenRequest&) { return chosen; });
    fMailSend* w = compose(fMailSendRequest{});
    ASSERT_NE(w, nullptr);
    w->toolBar()->tool(QStringLiteral("ID_ADD_FILE"))->trigger();
    EXPECT_EQ(w->AttachmentPaths(), chosen);
    // State "2" marks the mail as changed; adding an attachment counts as a change just like
    // typing.
    EXPECT_EQ(w->ChangeState(), QStringLiteral("2"));
    QListWidget* list = attachments(w);
    // level 1 is silver and dimmed, yet selectable (so it can be removed)
    EXPECT_EQ(list->item(1)->foreground().color(), QColor(0xC0, 0xC0, 0xC0));
    {
        // ... and its picture is ghosted: the file's own picture drawn dimmed.
        const QSize size = list->iconSize().isValid() ? list->iconSize() : QSize(16, 16);
        const QIcon own = QFileIconProvider().icon(QFileInfo(chosen[1]));
        const QImage shown = list->item(1)->icon().pixmap(size).toImage();
        // Guards the comparisons below: if the desktop gave no picture at all, they would be
        // comparing empty images and prove nothing.
        ASSERT_FALSE(own.pixmap(size).isNull());
        EXPECT_NE(shown, own.pixmap(size).toImage());
        // Qt draws the disabled look of an icon itself, so the expected picture is made from the
        // file's own icon in that mode.
        EXPECT_EQ(shown, own.pixmap(size, QIcon::Disabled).toImage());
        EXPECT_EQ(list->item(0)->icon().pixmap(size).toImage(), QFileIconProvider().icon(QFileInfo(chosen[0])).pixmap(size).toImage());
    }
    // Level 1 and program files are never opened; others go to the desktop.
    for (int row : {1, 2, 0})
        w->OpenAttachment(list->item(row));
    // The refused rows were tried first, and just row 0 reached the launcher. The two boxes
    // therefore belong to the level 1 file and to the program file, in that order.
    EXPECT_EQ(launcher.documents, QStringList{chosen[0]});
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, QStringLiteral("危険ファイルOpen禁止"));
    // The desktop has no program for it: the box gives that reason.
    launcher.opens = false;
    boxes.clear();
    w->OpenAttachment(list->item(0));
    launcher.opens = true;
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("起動失敗"));
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("添付ファイルを開けませんでした。\r\n関連付けが指定されていません"));
    boxes.clear();
    // A received file saved under a substitute name gets its own name inside its folder.
    const QString stored = file("att0001.bin");
    // The second list gives the names the files should carry. The folders in front of the name are
    // cut off, so the copy stays beside the stored file and does not reach the system folder.
    w->AddAttachmentItems({stored}, {QStringLiteral("../../system/SysCfg.ini")});
    // The list keeps this path with a backslash before the name, while the check on the disk below
    // uses the slash form.
    EXPECT_EQ(w->AttachmentPaths().last(), app.path(QStringLiteral("files")) + QStringLiteral("\\SysCfg.ini"));
    EXPECT_TRUE(QFile::exists(app.path(QStringLiteral("files/SysCfg.ini"))));
    // the level 1 file is picked with the mouse and removed with the Delete key
    w->show();
    QApplication::processEvents();
    list->clearSelection();
    // The item's rectangle is in the viewport's coordinates, so the click has to go to the
    // viewport and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    ASSERT_EQ(list->selectedItems().size(), 1);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_FALSE(w->AttachmentPaths().contains(chosen[1]));
    // Three chosen files and one received file make four; one removed leaves three.
    EXPECT_EQ(w->AttachmentPaths().size(), 3);
    w->setChangeState(QStringLiteral("1"));
}

// The commands stand in the menus and on the band in their order; a separator is "-".
TEST_F(ComposeTest, MenusAndButtonBandHoldTheCommandsInOrder) {
    fMailSend* w = compose(fMailSendRequest{});
    ASSERT_NE(w, nullptr);
    // Turns a list of actions into one line of object names divided by spaces, so that contents
    // and order are checked in a single comparison.
    const auto ids = [](const QList<QAction*>& actions) {
        QStringList out;
        for (const QAction* a : actions)
            out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return out.join(u' ');
    };
    auto* bar = w->findChild<QMenuBar*>(QStringLiteral("ssToolBarMenu"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(w->menuBar(), bar);
    // Captions with their entries in the order of the bar. The last heading has no entries; the
    // loop below uses the empty text both as its expected content and as the sign that it has to
    // be hidden.
    const struct {
        const char* caption;
        const char* entries;
    } menus[] = {
        {"ファイル(&F)", "ID_MAIL_SEND - ID_MAIL_PROPERTY - ID_PRINT - ID_DELETE - ID_BACKUP - ID_CLOSE"},
        {"挿入(&I)", "ID_ADD_FILE - ID_TEMPLATE ID_SIGN"},
        {"ツール(&T)", "ID_REQUEST_OPEN_CONFIRM"},
        {"表示(&E)", "ID_FONT ID_HEADER - ID_HTML_BODY ID_TEXT_BODY ID_NON_HEADER"},
        {"書式(&O)", "ID_TEXT ID_HTML"},
        {"ツール", ""},
    };
    const QList<QAction*> headings = bar->actions();
    // Asserted and not just expected, because the loop reads the table with the same index.
    ASSERT_EQ(headings.size(), int(std::size(menus)));
    for (int i = 0; i < headings.size(); ++i) {
        EXPECT_EQ(headings[i]->text(), QString::fromUtf8(menus[i].caption));
        EXPECT_EQ(ids(headings[i]->menu()->actions()), QString::fromUtf8(menus[i].entries)) << menus[i].caption;
        // An empty heading takes no place in the bar.
        EXPECT_EQ(headings[i]->isVisible(), *menus[i].entries != 0) << menus[i].caption;
    }
    // A new mail, a reply and a mail from a template show one ツール menu.
    fMailSendRequest reply;
    // Stands for a reply, with the added text in AddBody; the request made from a template fills
    // Body. Both still count as new mails and must offer the same menu.
    reply.MailSendType = 4;
    reply.ToList = QStringLiteral("a@x.jp");
    reply.Subject = QStringLiteral("Re: ご案内");
    reply.AddBody = QStringLiteral("返信です");
    fMailSendRequest fromTemplate;
    fromTemplate.Subject = QStringLiteral("ご案内");
    fromTemplate.Body = QStringLiteral("ひな形の本文");
    EXPECT_EQ(visibleToolMenus(w), 1);
    for (const fMailSendRequest& r : {reply, fromTemplate}) {
        fMailSend* other = compose(r);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(visibleToolMenus(other), 1) << r.Subject.toStdString();
        // These windows came with a text filled in, so state "1" spares them the save question.
        other->setChangeState(QStringLiteral("1"));
        other->close();
    }
    QAction* font = w->toolBar()->tool(QStringLiteral("ID_FONT"));
    EXPECT_EQ(font->text(), QStringLiteral("フォント"));
    EXPECT_EQ(ids(font->menu()->actions()), QStringLiteral("ID_FONT_LARGE ID_FONT_MIDDLE ID_FONT_SMALL"));
    // actions() also lists hidden entries. That is why the printing, deleting and pin tools appear
    // here although a new mail does not show them.
    EXPECT_EQ(ids(w->toolBar()->band()->actions()),
              QStringLiteral("ID_MAIL_SEND ID_MAIL_RETURN ID_MAIL_ALL_RETURN ID_MAIL_TRANSPORT - ID_PRINT ID_SIGN ID_ADD_FILE "
                             "ID_PROPERTY ID_PIN - ID_DELETE - ID_MOVE_UP ID_MOVE_DOWN - ID_FONT_COLOR - ID_FONT_BOLD "
                             "ID_FONT_ITALIC ID_FONT_UNDERLINE"));
    // Two-state tools of one group release each other.
    w->toolBar()->tool(QStringLiteral("ID_FONT_LARGE"))->trigger();
    // Pressing the second size must release the first. The two checks below would fail if both
    // stayed pressed.
    w->toolBar()->tool(QStringLiteral("ID_FONT_SMALL"))->trigger();
    EXPECT_EQ(w->toolBar()->toolState(QStringLiteral("ID_FONT_LARGE")), 0);
    EXPECT_EQ(w->toolBar()->toolState(QStringLiteral("ID_FONT_SMALL")), 1);
    EXPECT_EQ(w->toolBar()->tool(QStringLiteral("ID_PIN"))->toolTip(), QStringLiteral("フラグ"));
}

// Files dragged from the desktop onto the subject box; whether the box took the drag.
bool dropOnSubject(fMailSend* w, const QStringList& paths) {
    // The drag's data lives on the stack and is used by both events, so it must outlast the drop
    // sent at the end.
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(AppEnv::nativePath(path));
    mime.setUrls(urls);
    auto* subject = w->findChild<QLineEdit*>(QStringLiteral("txtSubject"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(subject, &enter);
    // Sent whether or not the box took the drag, so a caller sees the effect of the drop even
    // after a refusal.
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QCoreApplication::sendEvent(subject, &drop);
    // Tells about the entering drag alone; whether the files were attached has to be checked on
    // the list.
    return enter.isAccepted();
}

// A drag of files is taken when the drop would attach any of them, whatever their order;
// the drop copies (a proposed move is not honoured) and attaches the files it can.
TEST_F(ComposeTest, ADragIsJudgedByAllItsFilesAndDropsAsACopy) {
    fMailSend* w = compose(fMailSendRequest{});
    ASSERT_NE(w, nullptr);
    const QString good = file("good.txt");
    const QString missing = app.path(QStringLiteral("files/missing.txt"));
    auto* subject = w->findChild<QLineEdit*>(QStringLiteral("txtSubject"));
    // The same two files in both orders, then the absent one alone. A judgement by the first file
    // or by the last would fail one of the first two rows.
    const struct {
        QStringList paths;
        bool taken;
    } cases[] = {{{good, missing}, true}, {{missing, good}, true}, {{missing}, false}};
    for (const auto& c : cases) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const QString& path : c.paths)
            urls << QUrl::fromLocalFile(AppEnv::nativePath(path));
        mime.setUrls(urls);
        // Shift with copy and move both allowed makes Qt propose a move, which is the case the
        // drop has to turn into a copy.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::ShiftModifier);
        QCoreApplication::sendEvent(subject, &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken) << c.paths.join(u',').toStdString();
    }
    QMimeData mime;
    // The absent file comes first, so the good one is attached only if the drop goes on past it.
    mime.setUrls({QUrl::fromLocalFile(AppEnv::nativePath(missing)), QUrl::fromLocalFile(AppEnv::nativePath(good))});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(subject, &drop);
    // The source reads this action after the drop. With a move reported, a file manager may delete
    // its original.
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(attachments(w)->count(), 1);
    EXPECT_TRUE(QFileInfo::exists(good));
    w->setChangeState(QStringLiteral("1"));
}

// A file that cannot be classified is reported under the caption of the way it came.
TEST_F(ComposeTest, AFailedAddShowsTheBoxOfItsWay) {
    fMailSend* w = compose(fMailSendRequest{});
    ASSERT_NE(w, nullptr);
    // The table with the forbidden extensions is dropped after the window has opened. The opening
    // thus succeeds, and the failure comes when a file is classified.
    exec(QStringLiteral("DROP TABLE DL禁止マスタ"));
    const QString path = file("1.txt");
    FileChooser::setFilesHandler([&](const FileChooser::OpenRequest&) { return QStringList{path}; });
    w->findChild<QPushButton*>(QStringLiteral("pbAtteStation"))->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("添付ファイル追加エラー"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber：")));

    // The drag itself is taken, since the file exists. The failure comes with the drop and is
    // reported under that way's own caption.
    EXPECT_TRUE(dropOnSubject(w, {path}));
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, QStringLiteral("添付ファイルドラッグ追加エラー"));
    // The dropped path must not end up as text in the box, which is what a line edit does with
    // dropped text by itself.
    EXPECT_TRUE(text(w, "txtSubject").isEmpty());
    w->setChangeState(QStringLiteral("1"));
}

// Files dropped onto the subject are added in every mode, a stored mail's reading too;
// the subject keeps its text.
TEST_F(ComposeTest, DroppedFilesAreAddedInEveryMode) {
    const QString a = file("a.txt"), b = file("b.txt");
    // Mode 0 is a new mail and mode 1 the reading of a stored one.
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        fMailSendRequest r;
        r.Mode = mode;
        if (mode == 1)
            r.ReadMailData = app.path(QStringLiteral("mail/受信フォルダ/none.eml"));
        fMailSend* w = compose(r);
        ASSERT_NE(w, nullptr);
        const QString before = text(w, "txtSubject");
        EXPECT_TRUE(dropOnSubject(w, {a, b}));
        const QStringList added = w->AttachmentPaths();
        ASSERT_EQ(added.size(), 2);
        // Both files in the order in which they were dropped. Just the ends are compared, whatever
        // form the folder part has.
        EXPECT_TRUE(added[0].endsWith(QStringLiteral("a.txt")) && added[1].endsWith(QStringLiteral("b.txt")));
        EXPECT_EQ(text(w, "txtSubject"), before);
        w->setChangeState(QStringLiteral("1"));
        w->close();
    }
}

// A chosen file that is gone stops the add with the box; the files before it stay.
TEST_F(ComposeTest, AMissingFileStopsTheAddAfterTheFilesBeforeIt) {
    fMailSend* w = compose(fMailSendRequest{});
    ASSERT_NE(w, nullptr);
    const QString there = file("1.txt");
    const QString gone = app.path(QStringLiteral("files/無い.txt"));
    // The good file comes first, so the test can tell a stop at the second from an add that was
    // undone as a whole.
    FileChooser::setFilesHandler([&](const FileChooser::OpenRequest&) { return QStringList{there, gone}; });
    w->findChild<QPushButton*>(QStringLiteral("pbAtteStation"))->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("添付ファイル追加エラー"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber：53")));
    auto* list = w->findChild<QListWidget*>(QStringLiteral("lstvw"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("1.txt")));
    w->setChangeState(QStringLiteral("1"));
}

// The Delete key selects the first item left; the menu's 削除 leaves no item selected.
TEST_F(ComposeTest, OnlyTheDeleteKeySelectsTheFirstItemLeft) {
    const QStringList chosen{file("1.txt"), file("2.txt"), file("3.txt")};
    for (bool key : {true, false}) {
        fMailSend* w = compose(fMailSendRequest{.Attachments = chosen.join(QLatin1Char(';'))});
        ASSERT_NE(w, nullptr);
        QListWidget* list = attachments(w);
        ASSERT_EQ(list->count(), 3);
        list->clearSelection();
        // The last item is picked, so the first item left is neither the removed one nor the one
        // that takes its place.
        list->item(2)->setSelected(true);
        if (key) {
            QTest::keyClick(list, Qt::Key_Delete);
        } else {
            // Called first so that the menu and its 削除 entry are set up for the selection before
            // the entry is triggered.
            w->AttachmentMenu();
            w->findChild<QAction*>(QStringLiteral("mnu_Delete"))->trigger();
        }
        ASSERT_EQ(list->count(), 2);
        // Two items are left either way. The Delete key selects one of them, so it can be pressed
        // again; the menu selects none.
        EXPECT_EQ(list->selectedItems().size(), key ? 1 : 0) << key;
        w->setChangeState(QStringLiteral("1"));
        w->close();
    }
}

TEST_F(ComposeTest, BackupOfAnEndedProcessIsFree) {
    const QString backup = app.path(QStringLiteral("mail/未送信フォルダ/{X}.rl"));
    writeFile(backup, "x");
    EXPECT_FALSE(fMailMast::IsBackupInUse(backup));
    {
        // The name of the lock is the backup's name with .lock added. The lock object lives in
        // this block, and leaving it releases the lock before the next case.
        QLockFile held(backup + QStringLiteral(".lock"));
        ASSERT_TRUE(held.tryLock(0));
        EXPECT_TRUE(fMailMast::IsBackupInUse(backup));
    }
    // A lock file left by a process that no longer runs.
    writeFile(backup + QStringLiteral(".lock"), "999999999\nq5tav\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    // The file written above follows QLockFile's form: process id, program name, host name.
    // Because the host is this machine, the process id can be looked up; no such process runs, so
    // the lock counts as left over and the backup as free.
    EXPECT_FALSE(fMailMast::IsBackupInUse(backup));
}

TEST_F(ComposeTest, MobileRecipientLimits) {
    // The domain of kind 4 comes from the settings, so the test sets its own. An address in a
    // subdomain of it counts as well.
    writeIni(QStringLiteral("system\\SysMailCfg.ini"), QStringLiteral("Mobile"), QStringLiteral("Kind4"),
             QStringLiteral("m4.example.jp"));
    const QString subjectOver = QStringLiteral("件名文字数オーバー 【 全角15文字以内にしてください 】");
    const QString bodyOver = QStringLiteral("本文文字数オーバー");
    // Limits are in bytes, a full-width character counting two. A subject of 15 such characters is
    // 30 bytes and passes; 16, or 31 plain letters, do not. For kind 1 a body of 499 bytes passes
    // and 500 does not. Nine lines of 54 letters with their breaks make 9 x 56 = 504, too long;
    // eight of 60 make 8 x 62 = 496. Kind 2 stops at 4000 and kind 4 at 384.
    struct Case {
        const char* to;
        const char* cc;
        // The kind expected from the recipients. An address of kind 1 decides when it stands
        // beside one of kind 2 in the To list, but not when it stands in Cc. A domain in capitals
        // matches no kind, so that mail has no limits.
        int kind;
        QString subject, body, notice;
    } cases[] = {
        {"a@docomo.ne.jp", "", 1, QString(15, u'あ'), QString(), QString()},
        {"a@docomo.ne.jp", "", 1, QString(16, u'あ'), QString(), subjectOver},
        {"a@docomo.ne.jp", "", 1, QString(30, u'a'), QString(), QString()},
        {"a@docomo.ne.jp", "", 1, QString(31, u'a'), QString(499, u'a'), subjectOver},
        {"a@docomo.ne.jp", "", 1, QString(), QString(499, u'a'), QString()},
        {"a@docomo.ne.jp", "", 1, QString(), QString(250, u'あ'), bodyOver},
        // a line break counts two bytes (CR LF), as the box reports it and the mail sends it
        {"a@docomo.ne.jp", "", 1, QString(), (QString(54, u'a') + QStringLiteral("\r\n")).repeated(9), bodyOver},
        {"a@docomo.ne.jp", "", 1, QString(), (QString(60, u'a') + QStringLiteral("\r\n")).repeated(8), QString()},
        {"b@ezweb.ne.jp", "a@docomo.ne.jp", 2, QString(100, u'a'), QString(3999, u'a'), QString()},
        {"b@ezweb.ne.jp", "", 2, QString(), QString(4000, u'a'), bodyOver},
        {"b@ezweb.ne.jp;a@docomo.ne.jp", "", 1, QString(), QString(), QString()},
        {"c@x.m4.example.jp", "", 4, QString(), QString(383, u'a'), QString()},
        {"c@x.m4.example.jp", "", 4, QString(), QString(384, u'a'), bodyOver},
        {"ym2@docomo.ne.jp", "", 1, QString(16, u'あ'), QString(), subjectOver},
        {"a@DOCOMO.ne.jp", "", 0, QString(16, u'あ'), QString(600, u'a'), QString()},
    };
    // With the first address emptied, the customer's display entry can yield a mobile kind just
    // through the second mobile address.
    execMain(QStringLiteral("UPDATE 顧客マスタ SET Email='' WHERE 顧客番号=12"));
    for (const Case& c : cases) {
        fMailSendRequest r;
        // The customer's display entry counts by its stored address.
        r.ToList = QString::fromUtf8(c.to) == QLatin1String("ym2@docomo.ne.jp") ? QStringLiteral("No12-山田太郎様(携帯２つ目)")
                                                                                : QString::fromUtf8(c.to);
        r.CcList = QString::fromUtf8(c.cc);
        r.Subject = c.subject;
        r.Body = c.body;
        fMailSend* w = compose(r);
        ASSERT_NE(w, nullptr);
        // The two sizes are counts of characters, not the bytes the limits use.
        SCOPED_TRACE(QStringLiteral("%1 %2/%3").arg(r.ToList).arg(c.subject.size()).arg(c.body.size()).toStdString());
        EXPECT_EQ(w->MobileKind(), c.kind);
        EXPECT_EQ(w->StateText(), c.notice);
        w->setChangeState(QStringLiteral("1"));
        w->close();
    }
}

TEST_F(ComposeTest, AddressBookButtonsExchangeTheLists) {
    fMailAddress::registerWindow();
    QString listName, passedTo;
    // The hook gets the address book and plays the user: it notes what the window passed in and
    // sets the lists as if they had been chosen.
    fMailAddress::setShowHook([&](fMailAddress& book) {
        listName = book.Mode;
        passedTo = book.ToList;
        book.BccList = QStringLiteral("yamada@x.jp;info@aozora.jp");
        // One kind for each entry: 0 for the customer, 1 for the agent's office address. The
        // window takes the list back unchanged.
        book.BccListMode = QStringLiteral("0;1");
    });
    fMailSendRequest r;
    r.ToList = QStringLiteral("a@x.jp");
    fMailSend* w = compose(r);
    ASSERT_NE(w, nullptr);
    // What the user typed reaches the address book, and its lists come back as entries.
    w->findChild<QLineEdit*>(QStringLiteral("txtSendTo"))->setText(QStringLiteral("a@x.jp; b@x.jp"));
    // Each caption button opens the book for its own list; this one has to arrive as VsBcc.
    w->findChild<QPushButton*>(QStringLiteral("pbBCC"))->click();
    EXPECT_EQ(listName, QStringLiteral("VsBcc"));
    // The space behind the semicolon belongs to the box. The list handed on has none.
    EXPECT_EQ(passedTo, QStringLiteral("a@x.jp;b@x.jp"));
    EXPECT_EQ(text(w, "txtBcc"), QStringLiteral("No12-山田太郎様; No7-青空不動産様"));
    EXPECT_EQ(w->BccListMode, QStringLiteral("0;1"));
    EXPECT_EQ(w->ChangeState(), QStringLiteral("2"));
    // The property dialog of the entry under the caret, with its plain address.
    QStringList shownProperty;
    // Replaces the property window's factory. It notes the request and returns no widget, so
    // nothing opens and the values can be compared.
    WindowRegistry::registerFactory<fMailAddressPropertyRequest>(
        [&](const FeatureRequest&, const fMailAddressPropertyRequest& p) -> QWidget* {
            shownProperty << p.AppeaName + u'|' + p.Address;
            return nullptr;
        });
    auto* bcc = w->findChild<QLineEdit*>(QStringLiteral("txtBcc"));
    // Position 3 lies inside the first entry, No12-…, so that entry is meant and not the agent's
    // behind it.
    bcc->setCursorPosition(3);
    w->ShowAddressProperty(bcc);
    EXPECT_EQ(shownProperty, QStringList{QStringLiteral("No12-山田太郎様|yamada@x.jp")});
    w->setChangeState(QStringLiteral("1"));
}

// While a mail goes out its frame rests: a double click on an address box opens nothing.
TEST_F(ComposeTest, ADoubleClickOnAnAddressOfTheRestingFrameOpensNothing) {
    fMailSendRequest r;
    r.ToList = QStringLiteral("a@x.jp");
    fMailSend* w = compose(r);
    ASSERT_NE(w, nullptr);
    w->show();
    QStringList shownProperty;
    WindowRegistry::registerFactory<fMailAddressPropertyRequest>(
        [&](const FeatureRequest&, const fMailAddressPropertyRequest& p) -> QWidget* {
            shownProperty << p.Address;
            return nullptr;
        });
    auto* to = w->findChild<QLineEdit*>(QStringLiteral("txtSendTo"));
    // The resting frame comes first, the working one second. The second round proves that the same
    // double click does open the properties, so the first result is not empty by accident.
    for (const bool resting : {true, false}) {
        SCOPED_TRACE(resting);
        shownProperty.clear();
        // Disabling the central widget disables the address boxes inside it too, and a disabled
        // box gets no mouse events.
        w->centralWidget()->setEnabled(!resting);
        QTest::mouseDClick(to, Qt::LeftButton, {}, QPoint(5, to->height() / 2));
        EXPECT_EQ(shownProperty.size(), resting ? 0 : 1);
    }
    w->setChangeState(QStringLiteral("1"));
}

TEST_F(ComposeTest, AutomaticBackupFollowsTheBodyAndItsSwitch) {
    writeIni(options(), QStringLiteral("MailSend"), QStringLiteral("AutoBackUp"), QStringLiteral("1"));
    fMailSendRequest r;
    r.ToList = QStringLiteral("yamada@x.jp");
    r.Subject = QStringLiteral("下書き");
    fMailSend* w = compose(r);
    ASSERT_NE(w, nullptr);
    // Kept separately because switching the backup off empties DeleteFile.
    const QString backup = AppEnv::nativePath(w->DeleteFile);
    EXPECT_FALSE(QFile::exists(backup)) << "nothing is written before the first change";
    auto* body = w->findChild<QTextEdit*>(QStringLiteral("txtBody"));
    // Changing the text by code counts as a change like typing. The backup is expected as soon as
    // the call returns, without running events.
    body->setPlainText(QStringLiteral("一行目"));
    ASSERT_TRUE(QFile::exists(backup));
    QFile f(backup);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    EXPECT_TRUE(saved.contains("yamada@x.jp")) << saved.constData();
    // The file is closed before the window deletes it, since an open file cannot be removed on
    // every platform.
    f.close();
    // Off: the file goes and nothing is written any more; on again: a new name.
    w->toolBar()->setToolState(QStringLiteral("ID_BACKUP"), 0);
    EXPECT_FALSE(QFile::exists(backup));
    EXPECT_TRUE(w->DeleteFile.isEmpty());
    body->setPlainText(QStringLiteral("二行目"));
    // A change while the switch is off must not give out a name again; the next name comes with
    // switching on.
    EXPECT_TRUE(w->DeleteFile.isEmpty());
    w->toolBar()->setToolState(QStringLiteral("ID_BACKUP"), 1);
    EXPECT_FALSE(w->DeleteFile.isEmpty());
    EXPECT_NE(AppEnv::nativePath(w->DeleteFile), backup);
    w->setChangeState(QStringLiteral("1"));
}

// The subject's caption is a button like the address captions beside it; a click on it
// takes the user to the subject box.
TEST_F(ComposeTest, TheSubjectCaptionIsAButtonThatLeadsToTheSubject) {
    fMailSendRequest r;
    r.ToList = QStringLiteral("yamada@x.jp");
    fMailSend* w = compose(r);
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    for (const char* name : {"pbSelectCust", "pbCC", "pbBCC", "pbSubject"})
        EXPECT_NE(w->findChild<QPushButton*>(QString::fromLatin1(name)), nullptr) << name;
    auto* subject = w->findChild<QPushButton*>(QStringLiteral("pbSubject"));
    ASSERT_NE(subject, nullptr);
    EXPECT_EQ(subject->text(), QStringLiteral("件名："));
    QTest::mouseClick(subject, Qt::LeftButton);
    // focusWidget() names the box that has the window's focus, even when the window is not the
    // active one on the desktop.
    EXPECT_EQ(w->focusWidget(), w->findChild<QLineEdit*>(QStringLiteral("txtSubject")));
    w->setChangeState(QStringLiteral("1"));
}

// A body the opening puts in is backed up at once, as a typed one would be.
TEST_F(ComposeTest, APresetBodyIsBackedUpWhenTheWindowOpens) {
    writeIni(options(), QStringLiteral("MailSend"), QStringLiteral("AutoBackUp"), QStringLiteral("1"));
    fMailSendRequest r;
    r.ToList = QStringLiteral("yamada@x.jp");
    r.Subject = QStringLiteral("ご案内");
    // Just a body given with the request; the test itself changes nothing after the opening.
    r.Body = QStringLiteral("物件のご案内です。");
    fMailSend* w = compose(r);
    ASSERT_NE(w, nullptr);
    const QString backup = AppEnv::nativePath(w->DeleteFile);
    // The opening has already written the file, though no key was pressed.
    ASSERT_TRUE(QFile::exists(backup));
    QFile f(backup);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    EXPECT_TRUE(saved.contains("yamada@x.jp")) << saved.constData();
    w->setChangeState(QStringLiteral("1"));
}

TEST_F(ComposeTest, LayoutHeaderPaneEnterOrderAndAttachmentMenu) {
    struct Rows {
        int total, width, rows;
    } rows[] = {{15000, 6000, 2}, {18000, 6000, 3}, {5000, 6000, 0}, {6000, 6000, 1}, {15000, 2000, 8}, {0, 6000, 0}};
    // Full rows of attachments for a total width and the width of one row. Less than one row gives
    // 0, so 5000 over 6000 is not rounded up. Otherwise a half goes to the even number: 15000 over
    // 6000 is 2.5 and gives 2, while 15000 over 2000 is 7.5 and gives 8.
    for (const Rows& c : rows)
        EXPECT_EQ(fMailSend::AttachmentRows(c.total, c.width), c.rows) << c.total << "/" << c.width;

    exec(QStringLiteral("INSERT INTO DL禁止マスタ (拡張子, レベル) VALUES ('doc', '2')"));
    exec(QStringLiteral("INSERT INTO DL禁止マスタ (拡張子, レベル) VALUES ('js', '1')"));
    fMailSendRequest r;
    r.Mode = 1;
    r.ReadMailData = app.path(QStringLiteral("mail/受信フォルダ/none.eml"));
    fMailSend* w = compose(r);
    ASSERT_NE(w, nullptr);
    auto* header = w->findChild<QWidget*>(QStringLiteral("txtHeader"));
    // isVisibleTo() tells whether the pane would be seen together with its window, so it works
    // whether or not the window is on the screen.
    EXPECT_FALSE(header->isVisibleTo(w));
    w->toolBar()->tool(QStringLiteral("ID_HEADER"))->trigger();
    EXPECT_TRUE(header->isVisibleTo(w));
    // The tools for showing and hiding the header change places, so one of the two is offered at a
    // time.
    EXPECT_FALSE(shown(w, "ID_HEADER"));
    EXPECT_TRUE(shown(w, "ID_NON_HEADER"));
    w->findChild<QPushButton*>(QStringLiteral("pbHeaderClose"))->click();
    EXPECT_FALSE(header->isVisibleTo(w));
    EXPECT_TRUE(shown(w, "ID_HEADER"));
    w->close();

    fMailSend* n = compose(fMailSendRequest{});
    ASSERT_NE(n, nullptr);
    // Moving the focus with the Enter key needs boxes that can take it, so the window is shown
    // first.
    n->show();
    auto* to = n->findChild<QLineEdit*>(QStringLiteral("txtSendTo"));
    to->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(to, &enter);
    // Enter in the To box leads on to Cc, as Tab would.
    EXPECT_EQ(n->focusWidget(), n->findChild<QWidget*>(QStringLiteral("txtCc")));

    const QString doc = file("仕様.doc"), js = file("a.js"), txt = file("メモ.txt", "memo");
    n->AddAttachmentItems({doc, js, txt});
    QListWidget* list = attachments(n);
    // What the menu allows for each row: level 2 may be saved but not opened, level 1 neither, and
    // an unlisted extension both. Removing is possible for all three.
    struct Menu {
        int row;
        bool open, save;
    } menus[] = {{0, false, true}, {1, false, false}, {2, true, true}};
    for (const Menu& m : menus) {
        list->setCurrentRow(m.row);
        // The menu is asked for again after each change of row, because its entries are enabled
        // for the current item. Their order is open, save, remove.
        const auto actions = n->AttachmentMenu()->actions();
        EXPECT_EQ(actions[0]->isEnabled(), m.open) << m.row;
        EXPECT_EQ(actions[1]->isEnabled(), m.save) << m.row;
        EXPECT_TRUE(actions[2]->isEnabled());
    }
    const QString copy = app.path(QStringLiteral("saved/メモ.txt"));
    QDir().mkpath(QFileInfo(copy).absolutePath());
    // An older file stands at the chosen place, so the save has to replace it.
    writeFile(copy, "old");
    FileChooser::SaveRequest asked;
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& q) {
        asked = q;
        return copy;
    });
    // The loop above ended on row 2, so メモ.txt is the file being saved.
    n->AttachmentMenu()->actions()[1]->trigger();
    EXPECT_EQ(asked.fileName, QStringLiteral("メモ.txt"));
    // The icon key is the default extension; the stored copy is replaced without a question.
    EXPECT_EQ(asked.defaultSuffix, QStringLiteral("txt"));
    EXPECT_TRUE(asked.replaceWithoutAsking);
    // The limit of 280 counts two bytes a character, also for a plain ASCII path.
    boxes.clear();
    // The name alone has 154 characters, which count as 308 and pass the limit whatever the folder
    // is. Counted singly, the name would stay well below it.
    const QString longPath = app.path(QStringLiteral("saved/")) + QString(150, u'a') + QStringLiteral(".txt");
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) { return longPath; });
    n->AttachmentMenu()->actions()[1]->trigger();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("ファイル名が長すぎるため保存出来ません。"));
    // The length is checked before anything is written, so no part of a file may be left behind.
    EXPECT_FALSE(QFile::exists(longPath));
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("memo"));
    n->setChangeState(QStringLiteral("1"));
}

// 名前を付けて保存 of an attachment taken from the disk onto its own file leaves it as it
// is; onto another file whose copy fails, the old file stays.
TEST_F(ComposeTest, SavingACopyOntoItsOwnFileOrWithAFailedCopyKeepsTheFiles) {
    const QString own = file("見積書.pdf", "original");
    fMailSend* w = compose(fMailSendRequest{.Attachments = own});
    ASSERT_NE(w, nullptr);
    QListWidget* list = attachments(w);
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    // A file that cannot be opened reads as (none), so a lost file shows up differently from an
    // empty one.
    const auto readAll = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };
    // Saves the listed attachment to the given path through the menu. The boxes are emptied first,
    // so afterwards they hold just what this save reported.
    const auto saveTo = [&](const QString& path) {
        FileChooser::setSaveHandler([path](const FileChooser::SaveRequest&) { return path; });
        boxes.clear();
        w->AttachmentMenu()->actions()[1]->trigger();
        FileChooser::setSaveHandler({});
    };
    // Source and target are the same file. Clearing the target before copying would destroy the
    // attachment itself.
    saveTo(own);
    EXPECT_EQ(readAll(own), QByteArray("original"));
    EXPECT_TRUE(boxes.isEmpty());

    const QString other = app.path(QStringLiteral("saved/控え.pdf"));
    writeFile(other, "old");
    QFile::rename(own, own + QStringLiteral(".gone")); // the attached file went away
    saveTo(other);
    // The old file may go only once the copy has succeeded; here there was nothing to copy from.
    EXPECT_EQ(readAll(other), QByteArray("old"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("添付ファイル保存エラー"));
    QFile::rename(own + QStringLiteral(".gone"), own);
    // With the attached file back, the same save works, which shows that the failure came from the
    // absent source and not from the target.
    saveTo(other);
    EXPECT_EQ(readAll(other), QByteArray("original"));
    w->setChangeState(QStringLiteral("1"));
}

TEST_F(ComposeTest, SignatureAndTemplateGoInAtTheCaretWithTheirKeys) {
    // Stands in for the links to the rest of the program. Just the replacing of fixed keys does
    // something; the other calls answer with nothing.
    struct Keys : IMailLinks {
        QWidget* openCustomer(const QString&, const QString&) override { return nullptr; }
        void openAgent(QWidget*, const QString&, const QString&, bool) override {}
        QString findCustomers(QWidget*, const CustomerFind&) override { return {}; }
        QString replaceFixedKeys(const QString& text) override {
            return QString(text).replace(QStringLiteral("[[ %会社名% ]]"), QStringLiteral("青空不動産"));
        }
    } keys;
    // The object set below is a local of this test, so the previous one is kept and put back
    // before the test ends.
    IMailLinks* before = IMailLinks::instance();
    IMailLinks::setInstance(&keys);
    // The hook captures both texts by reference. Assigning to them later changes what the next
    // opening of the list returns.
    QString body = QStringLiteral("署名：[[ %会社名% ]]"), subject;
    fSignMast::setShowHook([&](fSignMast& list) {
        list.Body = body;
        list.Subject = subject;
    });
    fMailSendRequest r;
    r.Subject = QStringLiteral("件名");
    r.Body = QStringLiteral("前後");
    fMailSend* w = compose(r);
    ASSERT_NE(w, nullptr);
    auto* text = w->findChild<QTextEdit*>(QStringLiteral("txtBody"));
    // textCursor() returns a copy, so moving it has no effect until it is handed back with
    // setTextCursor(). Position 1 lies between 前 and 後.
    QTextCursor c = text->textCursor();
    c.setPosition(1);
    text->setTextCursor(c);
    w->toolBar()->tool(QStringLiteral("ID_SIGN"))->trigger();
    // The signature stands exactly at the caret, with its key already replaced.
    EXPECT_EQ(text->toPlainText(), QStringLiteral("前署名：青空不動産後"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtSubject"))->text(), QStringLiteral("件名"));
    // A template also goes into the subject at its caret; nothing chosen changes nothing.
    body = QStringLiteral("本文");
    subject = QStringLiteral("【[[ %会社名% ]]】");
    // With the caret at the start, the template's subject goes in front of 件名 and the existing
    // text stays.
    w->findChild<QLineEdit*>(QStringLiteral("txtSubject"))->setCursorPosition(0);
    w->toolBar()->tool(QStringLiteral("ID_TEMPLATE"))->trigger();
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtSubject"))->text(), QStringLiteral("【青空不動産】件名"));
    // An empty body is how the list reports that nothing was chosen.
    body.clear();
    const QString was = text->toPlainText();
    w->toolBar()->tool(QStringLiteral("ID_SIGN"))->trigger();
    EXPECT_EQ(text->toPlainText(), was);
    // The hook refers to locals of this test and is not among those that TearDown empties, so it
    // is cleared here.
    fSignMast::setShowHook({});
    IMailLinks::setInstance(before);
    w->setChangeState(QStringLiteral("1"));
}

} // namespace
