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
#include "support/FakeMailServers.h"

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
    void TearDown() override {
        delete task.data();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fPopUp")
                delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cMciVideo::setToneSink({});
        ITaskReceiver::setFactory({});
        ConfigSetting.OutlookMode = 0;
        MailWindowFixture::TearDown();
    }
    // POP3暗号化 2: the office has let the password go to the test server, which offers no TLS.
    void account(int no, const QString& name, bool isDefault, const FakeMail::Pop3Server& server) {
        exec(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, アカウント名, Email, pop3, pop3ポート番号, "
                            "パスワード, タイムアウト, サーバーにコピー, 保管日数, 規定, POP3暗号化) VALUES (?,0,?,?,'127.0.0.1',?,?,5,0,0,?,2)"),
             {no, name, QStringLiteral("office%1@example.jp").arg(no), QString::number(server.port()),
              mLockKey::EncodeText(QStringLiteral("secret")), isDefault ? -1 : 0});
    }
    QString noticeText() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"fPopUp" && w->isVisible())
                return w->findChild<QLabel*>(QStringLiteral("pnlNewInformation"))->text();
        return {};
    }

    QPointer<fTask> task;
};

TEST_F(TaskReceiveTest, EveryAccountIsReceivedAndARefusedOneAddsNothing) {
    FakeMail::Pop3Server first({mail("m1"), mail("m2")});
    FakeMail::Pop3Server refused;
    refused.failOn("PASS", "-ERR refused");
    account(1, QStringLiteral("user"), true, first);
    account(2, QStringLiteral("user"), false, refused);
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("UseAcountNo"), QStringLiteral("1"));
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("AllAcountRead"), QStringLiteral("1"));
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("AutoRead"), QStringLiteral("1"));
    writeIni(options(), QStringLiteral("Property"), QStringLiteral("AutoReadMinute"), QStringLiteral("1"));

    task = fTask::Create(app.folder() + QStringLiteral("system\\SysDat.ini"), app.folder() + QStringLiteral("system\\SysCfg.ini"),
                         QStringLiteral("mail\\"), app.folder() + options());
    task->timMail_Timer();

    EXPECT_EQ(count(QStringLiteral("SELECT GOID FROM メールフォルダ")), 2);
    EXPECT_TRUE(first.maildrop.isEmpty());
    EXPECT_TRUE(refused.received("PASS"));
    EXPECT_EQ(KnownMailCount, 2);
    EXPECT_EQ(noticeText(), QStringLiteral(" 新着メール 2件"));
    EXPECT_EQ(task->IconKey(), QStringLiteral("CHINTAI_NEWMAIL"));
    EXPECT_EQ(task->GetStatus(), 0);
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
    for (const auto& [mode, writing] : {std::pair{1, false}, std::pair{0, true}, std::pair{2, true}}) {
        auto* compose = new fMailSend;
        compose->Mode = mode;
        EXPECT_EQ(receiver->composeWriting(), writing) << "mode " << mode;
        delete compose;
    }
}

} // namespace
