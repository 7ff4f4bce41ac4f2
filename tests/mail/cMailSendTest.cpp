// The sender object against the fake SMTP server: the checks before sending, the
// message as it arrives, the rows and the sent copy in the store, the answered mark,
// the removal of an edited unsent mail, the customer's records, a failure after the
// server took the message, and POP before SMTP at the account in use.
#include "mail/SendFixture.h"

#include "core/os/mLockKey.h"
#include "core/syslib/SysLib_customers.h"

namespace {

class cMailSendTest : public SendFixture {
protected:
    const QStringList kRowColumns{QStringLiteral("フラグ"), QStringLiteral("分類"), QStringLiteral("顧客番号"),
                                  QStringLiteral("差出人"), QStringLiteral("アドレス"), QStringLiteral("保存フォルダ")};
};

} // namespace

TEST_F(cMailSendTest, ChecksBeforeSending) {
    const struct {
        const char* name;
        const char* to;
        const char* subject;
        bool loaded;
        QList<int> answers;
        const char* title;
        bool result;
    } cases[] = {
        {"empty To with a Cc", "", "件名", true, {}, "宛先不明", false},
        {"unloaded account", "a@x.jp", "件名", false, {}, "メールアカウント未設定", false},
        {"blank subject, Cancel", "a@x.jp", " \r\n ", true, {MsgBox::vbCancel}, "メール送信確認", false},
        {"blank subject, OK", "a@x.jp", " ", true, {MsgBox::vbOK}, "メール送信確認", true},
    };
    for (const auto& c : cases) {
        boxes.clear();
        answers = c.answers;
        server.delivered.clear();
        auto s = sender(QString::fromUtf8(c.to), QString::fromUtf8(c.subject));
        s->CcList = QStringLiteral("cc@x.jp");
        if (!c.loaded)
            s->SetClsMail(std::make_shared<cMailData>());
        EXPECT_EQ(s->MailSendEx(), c.result) << c.name;
        ASSERT_EQ(boxes.size(), 1) << c.name;
        EXPECT_EQ(boxes.first().title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(server.delivered.size(), c.result ? 1 : 0) << c.name;
    }
    // The blank subject went out empty.
    MimeMessage m;
    readBack(m);
    EXPECT_EQ(m.subject(), QString());
}

TEST_F(cMailSendTest, TraceFileOnlyWhileCtrlIsHeld) {
    for (const bool held : {false, true}) {
        SysLib::setCtrlKeyProbe([held] { return held; });
        ASSERT_TRUE(sender(QStringLiteral("a@x.jp"))->MailSendEx());
        const QStringList traces = QDir(folder.path(QStringLiteral("mail"))).entryList({QStringLiteral("smtp-*")});
        EXPECT_EQ(traces, held ? QStringList{QStringLiteral("smtp-2016.06.1409.05.33.dml")} : QStringList{});
        if (held) {
            QFile f(folder.path(QStringLiteral("mail\\smtp-2016.06.1409.05.33.dml")));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray trace = f.readAll();
            EXPECT_TRUE(trace.contains("---> "));
            EXPECT_TRUE(trace.contains("RCPT TO:<a@x.jp>"));
            EXPECT_FALSE(trace.contains("secret"));
        }
    }
}

TEST_F(cMailSendTest, MessageAtTheServer) {
    customer(QStringLiteral("2"), 12, QStringLiteral("山田"), QStringLiteral("携帯Email2"), QStringLiteral("m2@x.jp"));
    account->setUser(cMailData::QuoteDisplayName(QStringLiteral("Sales (Tokyo)")));
    auto s = sender(QStringLiteral("No12-山田様(携帯２つ目); other@x.jp"), QStringLiteral("ｶﾞｲﾄﾞのご案内"));
    s->Body = QStringLiteral("ｶﾞｲﾄﾞ本文");
    s->BccList = QStringLiteral("bcc@x.jp");
    s->AddAttachments(folder.path(QStringLiteral("missing.pdf")));
    ASSERT_TRUE(s->MailSendEx());
    ASSERT_EQ(server.delivered.size(), 1);
    const auto& mailed = server.delivered.first();
    EXPECT_EQ(mailed.from, QByteArray("office@example.jp"));
    EXPECT_EQ(mailed.recipients, (QList<QByteArray>{"m2@x.jp", "other@x.jp", "bcc@x.jp"}));
    EXPECT_FALSE(mailed.data.contains("bcc@x.jp"));
    EXPECT_FALSE(mailed.data.contains("X-Priority"));
    EXPECT_FALSE(mailed.data.contains("Disposition-Notification-To"));
    MimeMessage m;
    readBack(m);
    EXPECT_EQ(m.to(), (QStringList{QStringLiteral("山田様 <m2@x.jp>"), QStringLiteral("other@x.jp")}));
    EXPECT_EQ(m.from(), QStringLiteral("Sales （Tokyo） <office@example.jp>"));
    EXPECT_EQ(m.subject(), QStringLiteral("ガイドのご案内"));
    ASSERT_EQ(m.partCount(), 1); // the text; the missing file is left out
    // ガイド本文 in ISO-2022-JP.
    EXPECT_TRUE(mailed.data.contains("\x1b$B%,%$%IK\\J8\x1b(B"));
    EXPECT_FALSE(mailed.data.contains("missing.pdf"));
    EXPECT_EQ(account->User(), QStringLiteral("\"Sales （Tokyo）\""));
}

TEST_F(cMailSendTest, PriorityAndOpenConfirmationOnlyForOne) {
    const struct {
        qint32 property;
        qint16 confirm;
        bool priority;
        bool notification;
    } cases[] = {{0, 0, false, false}, {3, -1, false, false}, {1, 1, true, true}};
    for (const auto& c : cases) {
        auto s = sender(QStringLiteral("a@x.jp"));
        s->MailProperty = c.property;
        s->OpenConfirmFlg = c.confirm;
        ASSERT_TRUE(s->MailSendEx());
        const QByteArray& data = server.delivered.last().data;
        EXPECT_EQ(data.contains("X-Priority: 1\r\nX-MSMail-Priority: High"), c.priority) << c.property;
        EXPECT_EQ(data.contains("Disposition-Notification-To:"), c.notification) << c.confirm;
        EXPECT_EQ(data.contains("office@example.jp>"), true);
    }
}

TEST_F(cMailSendTest, RejectedRecipientShowsTheErrorAndStoresNothing) {
    server.rejectRecipients.insert("bad@x.jp");
    auto s = sender(QStringLiteral("a@x.jp; bad@x.jp"));
    EXPECT_FALSE(s->MailSendEx());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().title, QStringLiteral("メール送信エラー"));
    EXPECT_TRUE(boxes.first().prompt.startsWith(QStringLiteral("メール送信エラーが発生しました。\r\n\r\nErrNumber：")));
    EXPECT_TRUE(server.delivered.isEmpty());
    EXPECT_TRUE(rows(kRowColumns).isEmpty());
    EXPECT_TRUE(files(QStringLiteral("mail\\送信済フォルダ")).isEmpty());
    EXPECT_EQ(smtp.State(), 0);
}

TEST_F(cMailSendTest, SentMailRowsAndCopy) {
    customer(QString(), 21, QStringLiteral("客"), QStringLiteral("携帯Email3"), QStringLiteral("m3@x.jp"));
    agent(8, QStringLiteral("業者"), QStringLiteral("office8@x.jp"), QStringLiteral("home8@x.jp"));
    auto s = sender(QStringLiteral("m3@x.jp; 業者様 <office8@x.jp>"));
    s->CcList = QStringLiteral("田中様(自宅) <home8@x.jp>");
    s->BccList = QStringLiteral("業者様(自宅) <home8@x.jp>");
    s->AddAttachments(QString());
    ASSERT_TRUE(s->MailSendEx());
    EXPECT_EQ(rows(kRowColumns),
              (QStringList{QStringLiteral("3|1|21|m3@x.jp|m3@x.jp|送信済フォルダ\\"),
                           QStringLiteral("3|2|8|業者様 |office8@x.jp|送信済フォルダ\\"),
                           QStringLiteral("3|2|8|田中様(自宅) |home8@x.jp|送信済フォルダ\\"),
                           QStringLiteral("3|2|8|業者様(自宅) |home8@x.jp|送信済フォルダ\\")}));
    const QStringList common = rows({QStringLiteral("GOID"), QStringLiteral("受信日"), QStringLiteral("受信時間"),
                                     QStringLiteral("件名"), QStringLiteral("アカウントID"),
                                     QStringLiteral("添付ファイル数"), QStringLiteral("重要度")});
    ASSERT_EQ(common.size(), 4);
    EXPECT_EQ(common.count(common.first()), 4);
    const QString goid = common.first().section(QLatin1Char('|'), 0, 0);
    EXPECT_TRUE(common.first().endsWith(QStringLiteral("|2016/06/14|09:05:33|件名|7|1|3")));
    // The customer's records stay without KeltoMailerOnly.
    EXPECT_TRUE(value(QStringLiteral("SELECT 最終メール送信日 FROM 顧客マスタ WHERE 顧客番号=21")).toString().isEmpty());
    // The sent copy: the message as sent plus the Bcc field.
    EXPECT_EQ(files(QStringLiteral("mail\\送信済フォルダ")), QStringList{goid + QStringLiteral(".eml")});
    QFile copy(folder.path(QStringLiteral("mail\\送信済フォルダ\\") + goid + QStringLiteral(".eml")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    const QByteArray stored = copy.readAll();
    EXPECT_TRUE(stored.contains("Bcc:"));
    EXPECT_EQ(stored.size() > server.delivered.first().data.size(), true);
}

// A sender used for several mails (the one-by-one sender) writes the rows a new sender
// would write for each of them, also for the mail after one the server refused.
TEST_F(cMailSendTest, ASenderUsedForSeveralMailsWritesTheRowsOfNewSenders) {
    customer(QString(), 21, QStringLiteral("客"), QStringLiteral("携帯Email3"), QStringLiteral("m3@x.jp"));
    agent(8, QStringLiteral("業者"), QStringLiteral("office8@x.jp"), QStringLiteral("home8@x.jp"));
    server.rejectRecipients.insert("bad@x.jp");
    const struct Mail {
        const char* to;
        const char* cc;
        int priority;
        bool attachment;
    } mails[] = {{"m3@x.jp", "", 3, false},
                 {"業者様 <office8@x.jp>", "田中様(自宅) <home8@x.jp>", 1, true},
                 {"bad@x.jp", "", 3, false},
                 {"other@x.jp", "m3@x.jp", 3, true}};
    const QString pdf = folder.path(QStringLiteral("a.pdf"));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF");
    f.close();
    const auto prepare = [&](cMailSend& s, const Mail& m) {
        s.EraseAttachments();
        s.SendList = QString::fromUtf8(m.to);
        s.CcList = QString::fromUtf8(m.cc);
        s.Subject = QStringLiteral("件名 ") + s.SendList;
        s.MailProperty = m.priority;
        if (m.attachment)
            s.AddAttachments(pdf);
    };
    const QStringList columns{QStringLiteral("フラグ"),     QStringLiteral("分類"),        QStringLiteral("顧客番号"),
                              QStringLiteral("差出人"),     QStringLiteral("アドレス"),    QStringLiteral("保存フォルダ"),
                              QStringLiteral("受信日"),     QStringLiteral("受信時間"),    QStringLiteral("件名"),
                              QStringLiteral("アカウントID"), QStringLiteral("担当ID"),    QStringLiteral("添付ファイル数"),
                              QStringLiteral("重要度"),     QStringLiteral("PIN"),         QStringLiteral("本文")};
    QStringList alone;
    for (const Mail& m : mails) {
        auto s = sender(QString());
        prepare(*s, m);
        s->MailSendEx();
    }
    alone = rows(columns);
    mail.execute(QStringLiteral("DELETE FROM メールフォルダ"));
    auto reused = sender(QString());
    for (const Mail& m : mails) {
        prepare(*reused, m);
        reused->MailSendEx();
    }
    EXPECT_EQ(alone.size(), 5);
    EXPECT_EQ(rows(columns), alone);
}

TEST_F(cMailSendTest, UnsentSaveKeepsNoBccRows) {
    const struct {
        const char* to;
        const char* bcc;
        QStringList expected;
    } cases[] = {
        {"a@x.jp", "b@x.jp", {QStringLiteral("2|a@x.jp|未送信フォルダ\\")}},
        {"", "", {QStringLiteral("2||未送信フォルダ\\")}},
        {"", "b@x.jp", {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString goid = QStringLiteral("{UNSENT-%1}").arg(++n);
        auto s = sender(QString::fromUtf8(c.to));
        s->BccList = QString::fromUtf8(c.bcc);
        EXPECT_EQ(s->SMTPDataGet(), 0);
        s->SaveMailSendHistory(goid, QStringLiteral("10:00:00"), 2, 0);
        EXPECT_EQ(rows({QStringLiteral("フラグ"), QStringLiteral("アドレス"), QStringLiteral("保存フォルダ")},
                       QStringLiteral("GOID=?"), {goid}),
                  c.expected)
            << c.to << "/" << c.bcc;
    }
    EXPECT_TRUE(server.delivered.isEmpty());
}

TEST_F(cMailSendTest, ResaveUpdatesMatchingRows) {
    const QString goid = QStringLiteral("{EDIT}");
    auto first = sender(QStringLiteral("太郎様 <a@x.jp>; b@x.jp"), QStringLiteral("一回目"));
    first->SMTPDataGet();
    first->SaveMailSendHistory(goid, QStringLiteral("10:00:00"), 2, 0);
    auto again = sender(QStringLiteral("太郎様 <a@x.jp>; 次郎様 <b@x.jp>"), QStringLiteral("二回目"));
    again->SMTPDataGet();
    again->SaveMailSendHistory(goid, QStringLiteral("11:00:00"), 2, 2);
    EXPECT_EQ(rows({QStringLiteral("差出人"), QStringLiteral("件名"), QStringLiteral("受信時間")}, QStringLiteral("GOID=?"),
                   {goid}),
              (QStringList{QStringLiteral("太郎様 |二回目|11:00:00"), QStringLiteral("b@x.jp|一回目|10:00:00"),
                           QStringLiteral("次郎様 |二回目|11:00:00")}));
}

TEST_F(cMailSendTest, MailClientSendUpdatesTheCustomer) {
    customer(QString(), 21, QStringLiteral("客"), QStringLiteral("Email"), QStringLiteral("c@x.jp"));
    db.execute(QStringLiteral("UPDATE 顧客マスタ SET 接客履歴='前の履歴' WHERE 顧客番号=21"));
    // A rule one day after the last mail: it sees the date written before it runs.
    db.execute(QStringLiteral("INSERT INTO ルールマスタ (ルールNo, ルール名, 種別, 固定条件, 対象SQL, 指定時間, アクションNo) "
                              "VALUES (1, 'お礼', 2, '最終メール送信日 ==> 1 日後', "
                              "'SELECT * FROM 顧客マスタ WHERE 顧客番号>0', '10:30', 2)"));
    auto s = sender(QStringLiteral("c@x.jp"));
    s->KeltoMailerOnly = true;
    ASSERT_TRUE(s->MailSendEx());
    EXPECT_EQ(value(QStringLiteral("SELECT 予定日 FROM スケジュールマスタ WHERE 顧客番号=21 AND ルールNo=1")).toString(),
              QStringLiteral("2016/06/15"));
    EXPECT_EQ(value(QStringLiteral("SELECT 最終メール送信日 FROM 顧客マスタ WHERE 顧客番号=21")).toString(),
              QStringLiteral("2016/06/14"));
    EXPECT_EQ(value(QStringLiteral("SELECT 接客履歴 FROM 顧客マスタ WHERE 顧客番号=21")).toString(),
              QStringLiteral("16/06/14 09:05 メール送信\r\n前の履歴"));
}

TEST_F(cMailSendTest, AnsweredMarkAndEditedUnsentMail) {
    mail.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ) VALUES ('{ANSWERED}', 1, '受信フォルダ\\')"));
    for (const qint16 type : {qint16(4), qint16(5)}) {
        auto s = sender(QStringLiteral("a@x.jp"));
        s->MailSendType = type;
        s->ReadMailData = AppFolder() + QStringLiteral("mail\\受信フォルダ\\{ANSWERED}.eml");
        ASSERT_TRUE(s->MailSendEx());
        EXPECT_EQ(rows({QStringLiteral("フラグ")}, QStringLiteral("GOID='{ANSWERED}'")),
                  QStringList{QString::number(type)});
    }
    // Sending an edited unsent mail removes its rows and file.
    const QString unsent = folder.path(QStringLiteral("mail\\未送信フォルダ\\{OLD}.eml"));
    QDir().mkpath(QFileInfo(unsent).absolutePath());
    QFile f(unsent);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Subject: x\r\n\r\n");
    f.close();
    f.setPermissions(QFileDevice::ReadOwner);
    mail.execute(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ) VALUES ('{OLD}', 2, '未送信フォルダ\\')"));
    auto s = sender(QStringLiteral("a@x.jp"));
    s->Mode = 2;
    s->MailSendType = 3;
    s->GOID = QStringLiteral("{OLD}");
    ASSERT_TRUE(s->MailSendEx());
    EXPECT_TRUE(rows({QStringLiteral("フラグ")}, QStringLiteral("GOID='{OLD}'")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(unsent));
    EXPECT_EQ(rows({QStringLiteral("フラグ")}, QStringLiteral("GOID='{ANSWERED}'")), QStringList{QStringLiteral("5")});
}

TEST_F(cMailSendTest, FailureAfterTheServerTookTheMessageKeepsItSent) {
    // A file where the sent folder belongs: the copy cannot be written.
    QDir().mkpath(folder.path(QStringLiteral("mail")));
    QFile blocker(folder.path(QStringLiteral("mail\\送信済フォルダ")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto s = sender(QStringLiteral("a@x.jp"));
    EXPECT_TRUE(s->MailSendEx());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().title, QStringLiteral("メール送信エラー"));
    EXPECT_TRUE(boxes.first().prompt.startsWith(QStringLiteral("メールは送信されました。\r\nメール送信エラーが発生しました。")));
    EXPECT_EQ(server.delivered.size(), 1);
    EXPECT_EQ(rows({QStringLiteral("アドレス")}), QStringList{QStringLiteral("a@x.jp")});
    EXPECT_EQ(smtp.State(), 0);
}

TEST_F(cMailSendTest, PopBeforeSmtpLogsInAtTheAccountInUse) {
    FakeMail::Pop3Server pop;
    mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, アカウント名, パスワード, pop3, "
                                "pop3ポート番号, POP3暗号化) VALUES (1, 0, 'user', ?, '127.0.0.1', ?, 2)"),
                 {mLockKey::EncodeText(QStringLiteral("secret")), QString::number(pop.port())});
    QDir().mkpath(folder.path(QStringLiteral("system")));
    QFile options(folder.path(QStringLiteral("system\\office01SysMail.ini")));
    ASSERT_TRUE(options.open(QIODevice::WriteOnly));
    options.write("[Property]\r\nUseAcountNo=1\r\n");
    options.close();
    account->setAcountNo(2);
    account->setSMTP_Attestation(cMailData::PopBeforeSmtp);
    account->setPop3(QStringLiteral("127.0.0.1"));
    account->setPOP3PortNo(QStringLiteral("1")); // the sending account's own server is not used
    ASSERT_TRUE(sender(QStringLiteral("a@x.jp"))->MailSendEx()) << (boxes.isEmpty() ? QString() : boxes.first().prompt).toStdString();
    EXPECT_TRUE(pop.received("USER"));
    EXPECT_TRUE(pop.received("PASS"));
    EXPECT_TRUE(pop.received("QUIT"));
    EXPECT_EQ(server.delivered.size(), 1);

    // A refused POP log-in: the receiver's box, then the send stops.
    boxes.clear();
    pop.failOn("USER", "-ERR no such user");
    EXPECT_FALSE(sender(QStringLiteral("a@x.jp"))->MailSendEx());
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes.at(0).title, QStringLiteral("メール受信失敗"));
    EXPECT_EQ(boxes.at(1).title, QStringLiteral("受信認証エラー"));
    EXPECT_EQ(server.delivered.size(), 1);
}
