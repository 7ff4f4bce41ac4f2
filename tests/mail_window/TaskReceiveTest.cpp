// The resident task window's periodic receive with the mail client's receiver against
// the in-process POP3 servers: every account of the data set in turn, a refused log-in
// that adds nothing to the new-mail count, and the notice.

#include "mail_window/MailWindowFixture.h"

#include <QLabel>

#include "core/config/ConfigSetting.h"
#include "core/os/mLockKey.h"
#include "mail/TaskReceiver.h"
#include "mail/compose/fMailSend.h"
#include "platform/media/cMciVideo.h"
#include "schedule/ITaskReceiver.h"
#include "schedule/fTask.h"
#include "mail/FolderDestination.h"
#include "support/FakeMailServers.h"

#include <QMenu>
#include <QTimer>

namespace {

QByteArray mail(const QByteArray& id) {
    return "Received: from mx by mail; Tue, 14 Jun 2016 08:00:00 +0900\r\nFrom: a@example.jp\r\n"
           "To: office@example.jp\r\nSubject: " + id +
           "\r\nDate: Tue, 14 Jun 2016 08:00:00 +0900\r\nMessage-ID: <" + id +
           "@example.jp>\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\nbody\r\n";
}

class TaskReceiveTest : public MailWindowFixture {
protected:
    void SetUp() override {
        MailWindowFixture::SetUp();
        ConfigSetting.OutlookMode = 2;
        TaskReceiver::install();
        cMciVideo::setToneSink([](int, int) {});
    }
    // The task goes before the factory and the tone sink are cleared. Pop-ups are top-level
    // widgets and are looked for separately, by object name; topLevelWidgets() returns a list of
    // its own, so deleting inside the loop leaves the iteration intact.
    void TearDown() override {
        delete task.data();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fPopUp")
                delete w;
        // No event loop runs between tests, so objects released with deleteLater() would otherwise
        // live on into the base class's teardown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cMciVideo::setToneSink({});
        ITaskReceiver::setFactory({});
        ConfigSetting.OutlookMode = 0;
        MailWindowFixture::TearDown();
    }
    // POP3暗号化 2: the office has let the password go to the test server, which offers no TLS.
    void account(int no, const QString& name, bool isDefault, const FakeMail::Pop3Server& server) {
        // The server's own port goes into the row, so the server must exist before the account
        // does. サーバーにコピー is 0, which is why the tests expect an empty maildrop after a receive.
        // Unlike addAccount, this does not write UseAcountNo; each test sets it itself.
        exec(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, アカウント名, Email, pop3, pop3ポート番号, "
                            "パスワード, タイムアウト, サーバーにコピー, 保管日数, 規定, POP3暗号化) VALUES (?,0,?,?,'127.0.0.1',?,?,5,0,0,?,2)"),
             {no, name, QStringLiteral("office%1@example.jp").arg(no), QString::number(server.port()),
              mLockKey::EncodeText(QStringLiteral("secret")), isDefault ? -1 : 0});
    }
    // Gives the text of the first visible notice, or an empty string when none is up, so a missing
    // notice fails the comparison with the expected text.
    QString noticeText() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fPopUp" && w->isVisible())
                return w->findChild<QLabel*>(QStringLiteral("pnlNewInformation"))->text();
        return {};
    }

    // Becomes null by itself when the window is deleted, so the delete in TearDown does nothing
    // after a test that already deleted its task or never made one.
    QPointer<fTask> task;
};

TEST_F(TaskReceiveTest, EveryAccountIsReceivedAndARefusedOneAddsNothing) {
    FakeMail::Pop3Server first({mail("m1"), mail("m2")});
    FakeMail::Pop3Server refused;
    // The refusal comes at the password, so the connection and the user name have already gone
    // through when the log-in fails.
    refused.failOn("PASS", "-ERR refused");
    account(1, QStringLiteral("user"), true, first);
    account(2, QStringLiteral("user"), false, refused);
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("UseAcountNo"), QStringLiteral("1"));
    // With UseAcountNo at 1, this option is what brings account 2 into the receive; the PASS seen
    // by the second server proves that it was tried.
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("AllAcountRead"), QStringLiteral("1"));
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("AutoRead"), QStringLiteral("1"));
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("AutoReadMinute"), QStringLiteral("1"));

    task = fTask::Create(app.folder() + QStringLiteral("system\\SysDat.ini"), app.folder() + QStringLiteral("system\\SysCfg.ini"),
                         QStringLiteral("mail\\"), app.folder() + options());
    // Calling the timer's slot directly saves waiting out the minute. The receive is finished when
    // the call returns, since the checks follow without any event processing.
    task->timMail_Timer();

    EXPECT_EQ(count(QStringLiteral("SELECT GOID FROM メールフォルダ")), 2);
    EXPECT_TRUE(first.maildrop.isEmpty());
    EXPECT_TRUE(refused.received("PASS"));
    // The fixture starts the count at 0; the first account adds 2 and the refused one 0, and the
    // notice must show the same 2.
    EXPECT_EQ(KnownMailCount, 2);
    EXPECT_EQ(noticeText(), QStringLiteral(" 新着メール 2件"));
    EXPECT_EQ(task->IconKey(), QStringLiteral("CHINTAI_NEWMAIL"));
    EXPECT_EQ(task->GetStatus(), 0);
    // Neither file may remain after the tick, although one of the two log-ins failed.
    EXPECT_FALSE(QFileInfo::exists(app.path(QStringLiteral("mail\\mail_protect1"))));
    EXPECT_FALSE(QFileInfo::exists(app.path(QStringLiteral("mail\\mail_protect2"))));
}

} // namespace

namespace {

// The task window's receive waits only for a compose window that is being written.
TEST_F(TaskReceiveTest, OnlyAComposeWindowBeingWrittenHoldsTheReceive) {
    const std::unique_ptr<ITaskReceiver> receiver = ITaskReceiver::create();
    ASSERT_NE(receiver, nullptr);
    EXPECT_FALSE(receiver->composeWriting());
    // Mode 1 alone counts as not being written. The window is never shown, so the answer cannot
    // depend on its visibility.
    for (const auto& [mode, writing] : {std::pair{1, false}, std::pair{0, true}, std::pair{2, true}}) {
        auto* compose = new fMailSend;
        compose->Mode = mode;
        EXPECT_EQ(receiver->composeWriting(), writing) << "mode " << mode;
        // Deleted at once rather than later, so that each pass sees only its own compose window.
        delete compose;
    }
}

} // namespace

namespace {

// A delete or a move of the chosen mails acts on those mails although the resident
// task's receive fills the list again while the command's question is up or while it
// walks the mails (new mails sorted to the top move every row down).
TEST_F(TaskReceiveTest, ADeleteOrAMoveActsOnTheChosenMailsWhileAReceiveFillsTheListAgain) {
    enum class Command { Delete, Move };
    enum class When { Question, Walk };
    struct Case {
        const char* name;
        Command command;
        QString folder; // where the twelve mails lie
        When when;
        QString after;  // where a chosen mail lies afterwards; empty: deleted for good
    };
    const QString inbox = QStringLiteral("受信フォルダ\\");
    const QString deleted = QStringLiteral("削除済\\");
    const QString target = QStringLiteral("受信フォルダ\\取引先\\");
    const Case cases[] = {
        {"delete, receive during the question", Command::Delete, inbox, When::Question, deleted},
        {"delete, receive during the walk", Command::Delete, inbox, When::Walk, deleted},
        {"final delete, receive during the question", Command::Delete, deleted, When::Question, {}},
        {"final delete, receive during the walk", Command::Delete, deleted, When::Walk, {}},
        {"move, receive during the choice", Command::Move, inbox, When::Question, target},
        {"move, receive during the walk", Command::Move, inbox, When::Walk, target},
    };
    Clock::setFixed(QDateTime(QDate(2027, 1, 2), QTime(9, 0)));
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("UseAcountNo"), QStringLiteral("1"));
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("AutoRead"), QStringLiteral("1"));
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("AutoReadMinute"), QStringLiteral("1"));
    // A junk sender's mail goes into 削除済.
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("TroubleAction"), QStringLiteral("1"));
    // Goes into every GOID and into the new mail's id. The rows are cleared between rounds but the
    // .eml files are not, so repeated names would meet files of an earlier round.
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        exec(QStringLiteral("DELETE FROM メールフォルダ"));
        // The new mail comes into the listed folder: 削除済 takes it as a junk sender's.
        exec(QStringLiteral("DELETE FROM 迷惑メールマスタ"));
        if (c.folder == deleted)
            exec(QStringLiteral("INSERT INTO 迷惑メールマスタ (番号, アドレス) VALUES (1, 'a@example.jp')"));
        QStringList chosen, others;
        // Mail i is stamped i minutes after 08:00, so 06 to 11 (08:06 to 08:11) are the newest and
        // fill the top of the list, with 11 first.
        for (int i = 0; i < 12; ++i) {
            const QString goid = QStringLiteral("{r%1m%2}").arg(round).arg(i, 2, 10, QLatin1Char('0'));
            exec(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, 差出人, "
                                "アドレス, 受信日, 受信時間, アカウントID, 添付ファイル数) VALUES (?,1,?,0,0,'件名',"
                                "'差出人','b@example.jp','2015/06/01',?,1,0)"),
                 {goid, c.folder, QTime(8, 0).addSecs(60 * i).toString(QStringLiteral("HH:mm:ss"))});
            writeFile(mailPath(c.folder, goid), "From: b@example.jp\r\nSubject: x\r\n\r\nbody\r\n");
            (i >= 6 ? chosen : others) << goid;
        }
        FakeMail::Pop3Server server({mail(QByteArrayLiteral("new") + QByteArray::number(round))});
        // Each round has a new server with its own port, so the account row is replaced to point
        // at it.
        exec(QStringLiteral("DELETE FROM メールアカウントマスタ"));
        account(1, QStringLiteral("user"), true, server);
        fMailMast* w = open();
        ASSERT_NE(w, nullptr);
        clickFolder(w, c.folder);
        // The newest six, chosen with the mouse: a click on the first, Shift and a click on the sixth.
        FlexGrid* g = w->mailList();
        // Grid rows count the heading as row 0 and the model does not, so grid row 1 is model row
        // 0.
        const auto at = [g](int row) { return g->visualRect(g->model()->index(row - 1, 1)).center(); };
        // Mail 11 must stand exactly five rows above mail 06; otherwise the Shift click would take
        // in a different set of rows.
        ASSERT_EQ(rowOf(w, chosen.last()) + 5, rowOf(w, chosen.first())) << listed(w).join(u',').toStdString();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at(rowOf(w, chosen.last())));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(rowOf(w, chosen.first())));
        ASSERT_EQ(g->SelectedRows().size(), 6);

        task = fTask::Create(app.folder() + QStringLiteral("system\\SysDat.ini"),
                             app.folder() + QStringLiteral("system\\SysCfg.ini"), QStringLiteral("mail\\"),
                             app.folder() + options());
        // Question receives inside the callback, so the list is refilled before the command gets
        // its answer. Walk only queues the receive, which then runs when the command next lets
        // events through. Binding the timer to the task drops the call if the task is deleted
        // first.
        const auto receive = [this, &c] {
            if (c.when == When::Question)
                task->timMail_Timer();
            else
                QTimer::singleShot(0, task.data(), [this] { task->timMail_Timer(); });
        };
        int received = 0;
        // Every box is recorded and answered with OK, but only the delete confirmation starts a
        // receive.
        MsgBox::setHandler([&](const MsgBox::Request& r) {
            boxes.append(r);
            if (r.title == u"メール削除確認") {
                receive();
                ++received;
            }
            return int(MsgBox::vbOK);
        });
        FolderDestination::setChooser([&](QWidget*, const QString&, const QString&, const QString&, const QString&) {
            receive();
            ++received;
            return w->MailBoxKey() + target;
        });
        if (c.command == Command::Delete) {
            g->setFocus();
            QTest::keyClick(g, Qt::Key_Delete);
        } else {
            w->findChild<QMenu*>(QStringLiteral("mnu_popup_maillist"))
                ->findChild<QAction*>(QStringLiteral("mnu_Mail(10)"))
                ->trigger();
        }
        // The chooser refers to this round's window and counter, so it must not outlast them.
        FolderDestination::setChooser({});
        EXPECT_EQ(received, 1);
        EXPECT_TRUE(server.maildrop.isEmpty()); // the receive ran

        const QStringList after = query(QStringLiteral("SELECT GOID, 保存フォルダ FROM メールフォルダ"));
        // A command going by row would fail here: with the new mail on top, the six selected rows
        // would hold it and mails 11 to 07, sparing 06. For a final delete the GOID must be gone
        // from every folder.
        for (const QString& goid : chosen) {
            const QString row = goid + u'|' + c.after;
            EXPECT_EQ(after.contains(row) || (c.after.isEmpty() && !after.join(u',').contains(goid)), true)
                << goid.toStdString();
        }
        for (const QString& goid : others)
            EXPECT_TRUE(after.contains(goid + u'|' + c.folder)) << goid.toStdString();
        // The extra one is the received mail, which must survive the command: 12 + 1 = 13 after a
        // move or a first delete, 6 + 1 = 7 after a final one.
        EXPECT_EQ(after.size(), (c.after.isEmpty() ? 6 : 12) + 1) << after.join(u',').toStdString();
        // Task and window both go, so the next round opens a fresh list and selects in it anew.
        delete task.data();
        closeWindow();
    }
}

} // namespace
