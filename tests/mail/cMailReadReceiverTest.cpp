// The receiver object: loading the account of the selected data set from the
// options, the POP-before-SMTP log-in on a connection of its own (its failure box and
// result), and the busy marker cleared when the receiver goes.
#include <gtest/gtest.h>

#include <QTcpServer>

#include "mail/MailStoreFixture.h"
#include "mail/cMailData.h"
#include "mail/cMailRead.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/Pop3Client.h"
#include "support/FakeMailServers.h"

namespace {

class cMailReadReceiverTest : public MailStoreFixture {
protected:
    void TearDown() override {
        MsgBox::setHandler({});
        MailStoreFixture::TearDown();
    }
    void addAccount(int no, int set, const QString& name) {
        mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, アカウント名) VALUES (?,?,?)"),
                     {no, set, name});
    }
    // Records every box; answers OK.
    void scriptBoxes() {
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes.append(r);
            return int(MsgBox::vbOK);
        });
    }
    std::shared_ptr<cMailData> popAccount(quint16 port) {
        auto account = std::make_shared<cMailData>();
        account->setPop3(QStringLiteral("127.0.0.1"));
        account->setPOP3PortNo(QString::number(port));
        account->setAcount(QStringLiteral("user"));
        account->setPassword(QStringLiteral("secret"));
        account->setTlsState(cMailData::Server::Pop3, cMailData::ClearLoginAccepted);
        return account;
    }
    QList<MsgBox::Request> boxes;
};

} // namespace

TEST_F(cMailReadReceiverTest, MailConfirmMinusOneReadsTheKeyOfTheSelectedSet) {
    addAccount(1, 2, QStringLiteral("set2-one"));
    addAccount(3, 2, QStringLiteral("set2-three"));
    const QString options =
        writeFile(QStringLiteral("system\\userSysMail.ini"), "[Property]\r\nUseAcountNo=1\r\nUseAcountNo2=3\r\n");
    StoreTables::setSelectNumber(QStringLiteral("2"));

    cMailRead receiver;
    auto account = std::make_shared<cMailData>();
    receiver.SetClsMail(account);
    receiver.SetMailPath(options);
    receiver.MailConfirm(-1);
    EXPECT_EQ(account->Acount(), QStringLiteral("set2-three"));
    EXPECT_EQ(account->AcountNo(), 3);

    // Without the key of the set: account 0, which has no row, so nothing changes.
    const QString other = writeFile(QStringLiteral("system\\otherSysMail.ini"), "[Property]\r\nUseAcountNo=1\r\n");
    receiver.SetMailPath(other);
    receiver.MailConfirm(-1);
    EXPECT_EQ(account->AcountNo(), 3);

    receiver.MailConfirm(1);
    EXPECT_EQ(account->Acount(), QStringLiteral("set2-one"));
}

TEST_F(cMailReadReceiverTest, OnlyLoginOnAClosedPortShowsOneBoxAndReturnsTrue) {
    quint16 closed = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closed = probe.serverPort();
    }
    scriptBoxes();
    cMailRead receiver;
    receiver.SetClsMail(popAccount(closed));
    EXPECT_TRUE(receiver.OnlyLogin());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().title, QStringLiteral("メール受信失敗"));
    EXPECT_EQ(boxes.first().buttons & MsgBox::vbCritical, MsgBox::vbCritical);
    EXPECT_TRUE(boxes.first().prompt.startsWith(QStringLiteral("ErrNumber：10061\r\nErrDescription：")));
}

TEST_F(cMailReadReceiverTest, OnlyLoginLogsInAndOutOnAConnectionOfItsOwn) {
    FakeMail::Pop3Server server({QByteArray("Subject: x\r\n\r\nbody\r\n")});
    scriptBoxes();
    Pop3Client windowPop;
    windowPop.setTimeout(5000);
    windowPop.Tag = QStringLiteral("Proccessing...");
    cMailRead receiver;
    receiver.SetPop(&windowPop);
    receiver.SetClsMail(popAccount(server.port()));
    EXPECT_FALSE(receiver.OnlyLogin());
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(server.log, (QStringList{"CAPA", "USER user", "PASS secret", "STAT", "QUIT"}));
    EXPECT_EQ(windowPop.Tag, QStringLiteral("Proccessing..."));
    EXPECT_EQ(windowPop.State(), 0);

    // A refused password: the box, and True.
    receiver.ClsMail()->setPassword(QStringLiteral("wrong"));
    EXPECT_TRUE(receiver.OnlyLogin());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().prompt.contains(QStringLiteral("invalid user name or password")));
    EXPECT_FALSE(boxes.first().prompt.contains(QStringLiteral("wrong")));
}

TEST_F(cMailReadReceiverTest, DestroyingTheReceiverClearsTheBusyMarker) {
    Pop3Client pop;
    {
        cMailRead receiver;
        receiver.SetPop(&pop);
        pop.Tag = QStringLiteral("Proccessing...");
    }
    EXPECT_EQ(pop.Tag, QString());
}
