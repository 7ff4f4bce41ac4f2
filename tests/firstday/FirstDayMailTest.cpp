// A new office's first day with mail, from an empty data folder through the real start
// and the real windows: the main menu offers the built-in mailer's buttons, the account's
// テスト受信 logs in to the office's POP3 server, the band mail sent from the matching list
// gives the property's number and its area with one unit, and a reply to a received mail
// holding 🏠 reaches the SMTP server with the character intact. Outside the program only
// the POP3 and SMTP servers, the clock and the answers of the message boxes are scripted.
#include "firstday/FirstDayFixture.h"

#include "mail/MailFolderTree.h"
#include "mail/compose/fMailSend.h"
#include "ui/ToolBar.h"

namespace {

TEST_F(FirstDay, MailFromTheAccountTestToAReplyWithAnEmoji) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());

    // 1. A new office works with the built-in mailer: its buttons are on the menu once it
    //    has loaded as at the start.
    menu->Load();
    QApplication::processEvents();
    EXPECT_EQ(ConfigSetting.OutlookMode, 2);
    for (const char* name : {"pbKeltoMailer", "pbStepMail"}) {
        auto* b = menu->findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->isVisible()) << name << " is hidden on a new office";
    }

    // 2. A property with an area of 25.5 ㎡ and a customer whose wish finds it.
    const QString propertyName = QStringLiteral("メゾン青葉");
    QString propertyNo;
    {
        SCOPED_TRACE("the property register");
        fEstMastEx* reg = nullptr;
        ASSERT_NO_FATAL_FAILURE(typeANewProperty(propertyName, QStringLiteral("80000"), reg));
        typeInto(reg->ctl<VbTextBox>(QStringLiteral("txtMenSeki")), QStringLiteral("25.5"));
        boxes.clear();
        reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
        propertyNo = one(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件名='メゾン青葉'"));
        ASSERT_NE(propertyNo, QStringLiteral("(none)")) << "the property was not saved: " << boxes.join(u'/').toStdString();
        EXPECT_EQ(one(QStringLiteral("SELECT 面積㎡ FROM T_取扱物件 WHERE 物件番号=") + propertyNo), QStringLiteral("25.5"));
        reg->close();
        QApplication::processEvents();
    }
    QString customerNo;
    ASSERT_NO_FATAL_FAILURE(addCustomerWithAWish(QStringLiteral("山田太郎"), QStringLiteral("yamada@example.jp"),
                                                 QStringLiteral("7"), QStringLiteral("10"), customerNo));

    // 3. The account and the band mail templates, then テスト受信 of the account: the log-in
    //    at the office's POP3 server, and the test mail that follows it.
    FakeMail::SmtpServer smtp;
    const QByteArray received = "From: =?UTF-8?B?" + QStringLiteral("山田太郎").toUtf8().toBase64() +
                                "?= <yamada@example.jp>\r\n"
                                "To: office@example.jp\r\n"
                                "Subject: =?UTF-8?B?" + QStringLiteral("お部屋🏠の件").toUtf8().toBase64() + "?=\r\n"
                                "Date: Wed, 01 Apr 2026 08:30:00 +0900\r\n"
                                "Message-ID: <first-day-1@example.jp>\r\n"
                                "MIME-Version: 1.0\r\n"
                                "Content-Type: text/plain; charset=\"utf-8\"\r\n"
                                "Content-Transfer-Encoding: base64\r\n\r\n" +
                                QStringLiteral("🏠の写真をお願いします。\r\n").toUtf8().toBase64() + "\r\n";
    FakeMail::Pop3Server pop3({received});
    pop3.user = QStringLiteral("office");
    pop3.password = QStringLiteral("Pop-123");
    ASSERT_NO_FATAL_FAILURE(setUpTheBandMail(smtp.port()));
    {
        SCOPED_TRACE("テスト受信");
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbKeltoMailer")));
        const auto mailWindows = TestWindows::topLevel<fMailMast>();
        ASSERT_EQ(mailWindows.size(), 1) << "the mail window did not open";
        QString panel;
        QStringList testBoxes;
        int shown = 0;
        const auto accounts = whenModal<fMailSet>([&](fMailSet* w) {
            ++shown;
            auto* list = w->findChild<FlexGrid*>(QStringLiteral("VsAcount"));
            list->setRow(1);
            list->setCol(1);
            w->findChild<QPushButton*>(QStringLiteral("pbEdit"))->click();
            w->findChild<VbTextBox*>(QStringLiteral("txtPOPPortNo"))->setText(QString::number(pop3.port()));
            boxes.clear();
            // The office's POP3 server offers no TLS: asked once, the user lets the password go.
            answers = {MsgBox::vbYes};
            w->findChild<QPushButton*>(QStringLiteral("pbTest"))->click();
            panel = w->findChild<QLabel*>(QStringLiteral("pnlInfomation"))->text();
            testBoxes = boxes;
            w->findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
            w->close();
        });
        mailWindows.front()->tool(QStringLiteral("ID_SET_ACOUNT"))->trigger();
        ASSERT_EQ(shown, 1) << "the account window did not open";
        ASSERT_EQ(testBoxes.size(), 1) << testBoxes.join(u'/').toStdString();
        EXPECT_TRUE(testBoxes[0].startsWith(QStringLiteral("暗号化されていない接続|受信（POP3）サーバー「127.0.0.1」")))
            << testBoxes[0].toStdString();
        EXPECT_TRUE(pop3.log.contains(QStringLiteral("USER office"))) << pop3.log.join(u'/').toStdString();
        EXPECT_TRUE(pop3.received("PASS"));
        EXPECT_TRUE(pop3.received("QUIT"));
        EXPECT_FALSE(pop3.received("RETR")) << "the test took a mail";
        EXPECT_FALSE(pop3.received("DELE")) << "the test removed a mail";
        ASSERT_EQ(smtp.delivered.size(), 1) << "no test mail after the receiving test";
        EXPECT_EQ(smtp.delivered[0].recipients, QList<QByteArray>{"office@example.jp"});
        EXPECT_EQ(panel, QStringLiteral("テスト送信成功"));
        mailWindows.front()->close();
        QApplication::processEvents();
        smtp.delivered.clear();
    }

    // 4. The band mail from the matching list: the property's number after 物件番号： and
    //    its area with one unit.
    {
        SCOPED_TRACE("the band mail");
        ASSERT_NO_FATAL_FAILURE(sendTheBandMail(QStringLiteral("山田"), customerNo, smtp));
        MimeMessage mail;
        mail.loadBytes(smtp.delivered[0].data);
        const QString body = mail.bodyText();
        EXPECT_TRUE(body.contains(propertyName)) << body.toStdString();
        EXPECT_TRUE(body.contains(QStringLiteral("物件番号：") + propertyNo + QStringLiteral("\r\n"))) << body.toStdString();
        EXPECT_TRUE(body.contains(QStringLiteral("面積：25.5平米\r\n"))) << body.toStdString();
        delete fCustList::sharedInstance(false);
        QApplication::processEvents();
        smtp.delivered.clear();
    }

    // 5. The customer's mail with 🏠 received in the mail window (送受信) and answered:
    //    the reply goes out in UTF-8 with 🏠 in its subject and its quoted text.
    {
        SCOPED_TRACE("the reply");
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbKeltoMailer")));
        const auto mailWindows = TestWindows::topLevel<fMailMast>();
        ASSERT_EQ(mailWindows.size(), 1) << "the mail window did not open";
        fMailMast* mailWindow = mailWindows.front();
        boxes.clear();
        mailWindow->tool(QStringLiteral("ID_RcvSend"))->trigger();
        ASSERT_TRUE(pop3.received("RETR")) << "nothing was received: " << boxes.join(u'/').toStdString();
        mailWindow->FolderNodeClicked(mailWindow->mailTree()->node(mailWindow->MailBoxKey() + QStringLiteral("受信フォルダ\\")));
        FlexGrid* mails = mailWindow->mailList();
        int row = -1;
        for (int r = 1; r < mails->Rows(); ++r)
            if (mails->TextMatrix(r, mails->ColIndex(QStringLiteral("件名"))) == QStringLiteral("お部屋🏠の件"))
                row = r;
        ASSERT_GT(row, 0) << "the received mail is not listed with its subject";
        mails->setRow(row);
        mails->setCol(1);
        mailWindow->tool(QStringLiteral("ID_RCV_MAIl"))->trigger();
        QApplication::processEvents();
        const auto composers = TestWindows::topLevel<fMailSend>();
        ASSERT_EQ(composers.size(), 1) << "the reply did not open: " << boxes.join(u'/').toStdString();
        composers.front()->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
        QElapsedTimer t;
        t.start();
        while (smtp.delivered.isEmpty() && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(smtp.delivered.size(), 1) << "the reply did not reach the server: " << boxes.join(u'/').toStdString();
        const QByteArray sent = smtp.delivered[0].data;
        EXPECT_TRUE(sent.contains("charset=\"utf-8\"")) << sent.constData();
        MimeMessage reply;
        reply.loadBytes(sent);
        EXPECT_EQ(reply.subject(), QStringLiteral("Re: お部屋🏠の件"));
        EXPECT_TRUE(reply.bodyText().contains(QStringLiteral("🏠の写真をお願いします。"))) << reply.bodyText().toStdString();
        EXPECT_FALSE(reply.bodyText().contains(u'?')) << reply.bodyText().toStdString();
        for (const auto& w : TestWindows::topLevel<fMailSend>())
            delete w.data();
        mailWindow->close();
        QApplication::processEvents();
    }
}

// The main menu's ひな形・署名: a new メール送信 template in a group without a default.
// Cancel on the default question saves nothing and keeps the typed template in the editor
// (still a new one); 登録 again with OK saves it as the group's default.
TEST_F(FirstDay, CancelOnTheDefaultQuestionKeepsTheTypedTemplate) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    QPointer<fSignMast> sign;
    ASSERT_NO_FATAL_FAILURE(beginANewTemplate(QStringLiteral("メール送信"), sign));
    auto* title = sign->findChild<VbTextBox*>(QStringLiteral("txtTitle"));
    auto* subject = sign->findChild<QTextEdit*>(QStringLiteral("rtbSubject"));
    auto* body = sign->findChild<QTextEdit*>(QStringLiteral("rtbBody"));
    title->setText(QStringLiteral("物件資料"));
    subject->setPlainText(QStringLiteral("物件資料をお送りします"));
    body->setPlainText(QStringLiteral("[[ %顧客名% ]] 様"));
    boxes.clear();
    answers = {MsgBox::vbCancel};
    sign->findChild<QPushButton*>(QStringLiteral("pbSave"))->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.front().startsWith(QStringLiteral("既定設定確認|"))) << boxes.front().toStdString();
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM 雛形署名マスタ")), QStringLiteral("0"));
    ASSERT_TRUE(sign);
    EXPECT_TRUE(sign->isVisible());
    EXPECT_EQ(title->text(), QStringLiteral("物件資料"));
    EXPECT_EQ(subject->toPlainText(), QStringLiteral("物件資料をお送りします"));
    EXPECT_EQ(body->toPlainText(), QStringLiteral("[[ %顧客名% ]] 様"));
    EXPECT_TRUE(sign->findChild<QPushButton*>(QStringLiteral("ssRibon(0)"))->isChecked());
    boxes.clear();
    answers = {MsgBox::vbOK};
    sign->findChild<QPushButton*>(QStringLiteral("pbSave"))->click();
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT タイトル, 件名, 規定 FROM 雛形署名マスタ")),
              QStringList{QStringLiteral("物件資料|物件資料をお送りします|True")})
        << boxes.join(u'/').toStdString();
    sign->close();
    QApplication::processEvents();
    delete sign.data();
}

// A new customer whose address is typed into the register's Email box with its 送信 tick:
// right after 登録 the register holds the saved customer, so its メール button opens a
// mail to the address and the address list shows it.
TEST_F(FirstDay, TheMailButtonWorksForACustomerJustRegistered) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbCustMast")));
    fCustMast* cust = fCustMast::sharedInstance(false);
    ASSERT_NE(cust, nullptr);
    QApplication::setActiveWindow(cust);
    typeInto(cust->ctl<VbTextBox>(QStringLiteral("TxKyaku")), QStringLiteral("山田太郎"));
    auto* address = cust->ctl<VbComboBox>(QStringLiteral("cmbEmail"));
    ASSERT_TRUE(address->isEditable());
    address->setFocus();
    QTest::keyClicks(address->lineEdit(), QStringLiteral("yamada@example.jp"));
    auto* send = cust->ctl<VbCheckBox>(QStringLiteral("chkEmail"));
    if (!send->isChecked())
        send->click();
    boxes.clear();
    cust->ctl<QPushButton>(QStringLiteral("pbToroku"))->click();
    ASSERT_EQ(one(QStringLiteral("SELECT Email FROM 顧客マスタ WHERE 氏名='山田太郎'")), QStringLiteral("yamada@example.jp"))
        << boxes.join(u'/').toStdString();
    EXPECT_FALSE(cust->ctl<VbTextBox>(QStringLiteral("TxKyakuNo"))->tag().isEmpty()) << "the saved customer is not loaded";
    EXPECT_EQ(address->itemText(0), QStringLiteral("yamada@example.jp"));
    EXPECT_TRUE(send->isChecked());
    boxes.clear();
    // the template choice that comes when the address is taken, closed unchosen
    QStringList asked;
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&asked] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            asked << QString::fromLatin1(d->metaObject()->className());
            d->close();
        }
    });
    chooser.start(50);
    cust->ctl<QPushButton>(QStringLiteral("pbMailSend"))->click();
    QApplication::processEvents();
    chooser.stop();
    EXPECT_FALSE(boxes.join(u'/').contains(QStringLiteral("メールアドレスが空又は送信可"))) << boxes.join(u'/').toStdString();
    EXPECT_FALSE(asked.isEmpty()) << "the mail was not begun: " << boxes.join(u'/').toStdString();
    // ticking Email again keeps the address
    send->click();
    send->click();
    EXPECT_EQ(address->currentText(), QStringLiteral("yamada@example.jp"));
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QLatin1String(w->metaObject()->className()) == u"fMailSend")
            delete w;
    cust->close();
    QApplication::processEvents();
}

// メール of 顧客カルテ for a registered customer with the office's mail template chosen: a
// body typed into the compose window makes its close ask whether to save it (Cancel keeps
// the window and the text).
TEST_F(FirstDay, TheComposeWindowFromTheCustomerAsksBeforeItDropsATypedBody) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    // ツール → ひな形・署名: a default template of メール送信 for computers
    {
        QPointer<fSignMast> sign;
        ASSERT_NO_FATAL_FAILURE(beginANewTemplate(QStringLiteral("メール送信"), sign));
        sign->findChild<VbTextBox*>(QStringLiteral("txtTitle"))->setText(QStringLiteral("ご案内"));
        sign->findChild<QTextEdit*>(QStringLiteral("rtbSubject"))->setPlainText(QStringLiteral("物件のご案内"));
        sign->findChild<QTextEdit*>(QStringLiteral("rtbBody"))->setPlainText(QStringLiteral("[[ %顧客名% ]] 様"));
        sign->findChild<QPushButton*>(QStringLiteral("pbSave"))->click();  // OK: the default of its group
        sign->close();
        QApplication::processEvents();
        delete sign.data();
        ASSERT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM 雛形署名マスタ WHERE 動作=1")), QStringLiteral("1"))
            << boxes.join(u'/').toStdString();
    }
    QString customerNo;
    ASSERT_NO_FATAL_FAILURE(addCustomerWithAWish(QStringLiteral("山田太郎"), QStringLiteral("yamada@example.jp"),
                                                 QStringLiteral("5"), QStringLiteral("10"), customerNo));
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbCustMast")));
    fCustMast* cust = fCustMast::sharedInstance(false);
    ASSERT_NE(cust, nullptr);
    cust->ctl<QToolButton>(QStringLiteral("ssRibon"), 1)->click();
    auto* no = cust->ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
    QTest::keyClicks(no, customerNo);
    QTest::keyClick(no, Qt::Key_Return);
    QStringList afterCancel, afterNo;
    QString templateBody;
    bool typed = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* compose = qobject_cast<fMailSend*>(w);
            if (!compose || !compose->isVisible())
                continue;
            if (!typed) {
                typed = true;
                auto* body = compose->findChild<QTextEdit*>(QStringLiteral("txtBody"));
                templateBody = body->toPlainText();
                body->setFocus();
                QTest::keyClicks(body, QStringLiteral("Kengaku no goannai"));
                boxes.clear();
                answers = {MsgBox::vbCancel};
                compose->close();
                afterCancel = boxes;
                afterCancel << (compose->isVisible() ? QStringLiteral("open") : QStringLiteral("closed"));
                boxes.clear();
                answers = {MsgBox::vbNo};
                compose->close();
                afterNo = boxes;
            }
            return;
        }
        // the template choice: the default template is marked; 設定
        if (QWidget* d = QApplication::activeModalWidget(); d && !qobject_cast<fMailSend*>(d)) {
            if (auto* set = d->findChild<QPushButton*>(QStringLiteral("pbSet")))
                set->click();
            else
                d->close();
        }
    });
    user.start(50);
    boxes.clear();
    cust->ctl<QPushButton>(QStringLiteral("pbMailSend"))->click();
    QApplication::processEvents();
    user.stop();
    ASSERT_TRUE(typed) << "the compose window did not open: " << boxes.join(u'/').toStdString();
    EXPECT_TRUE(templateBody.contains(QStringLiteral("山田太郎 様"))) << templateBody.toStdString();
    const QString question =
        QStringLiteral("メール作成保存|変更を保存しますか？\r\n\r\n※Bccに追加している顧客情報は保存されません。");
    EXPECT_EQ(afterCancel, (QStringList{question, QStringLiteral("open")}));
    EXPECT_EQ(afterNo, QStringList{question});
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<fMailSend*>(w))
            delete w;
    cust->close();
    QApplication::processEvents();
}

} // namespace
