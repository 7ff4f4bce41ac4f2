// A new office's first day, from an empty data folder through the real start and the
// real windows, as a user clicks them: the first administrator and the log-in, a line
// with two stations in the environment window, a published property typed into the
// property register with a published photo dropped on its image strip, a customer with
// a wish typed into the customer register, matching from both sides, the mail account
// and the band mail templates in the mail window's settings, the customer search and its matching
// list sending the band mail to an SMTP server, the list printing saved as a PDF, and
// the website run writing the property's page and uploading it with its photo through
// q5_ftp to an FTP server on 127.0.0.1. Outside the program only the SMTP and FTP
// servers, the clock and the answers of the message boxes are scripted.
#include "firstday/FirstDayFixture.h"

namespace {

TEST_F(FirstDay, FromTheFirstAdministratorToTheUploadedWebsite) {
    // 1. The first start: the first user becomes the administrator and is logged in.
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    ASSERT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM VPN管理者マスタ WHERE ログイン名<>''")), QStringLiteral("1"))
        << "no administrator stored";
    EXPECT_TRUE(boxes.contains(QStringLiteral("ユーザー登録完了|登録完了しました。\n＠kelto-Tavlenを起動します。")))
        << boxes.join(u'/').toStdString();

    // 2. A line and two stations in the environment window.
    ASSERT_NO_FATAL_FAILURE(addLineInTheEnvironmentWindow(QStringLiteral("東西線"),
                                                          {QStringLiteral("中野"), QStringLiteral("高田馬場")}));
    const QString lineNo = one(QStringLiteral("SELECT 沿線番号 FROM 沿線マスタ WHERE 沿線名='東西線'"));
    ASSERT_NE(lineNo, QStringLiteral("(none)")) << "the line was not stored";
    ASSERT_EQ(queryRows(db, QStringLiteral("SELECT 駅名 FROM 駅名マスタ WHERE 沿線番号=") + lineNo + QStringLiteral(" ORDER BY 表示順位")),
              (QStringList{QStringLiteral("中野"), QStringLiteral("高田馬場")}))
        << "the stations were not stored";
    const QString stationNo = one(QStringLiteral("SELECT 駅番号 FROM 駅名マスタ WHERE 駅名='高田馬場'"));

    // 3. The property typed into the property register (opened from the main menu) and
    //    saved with its own 登録: a rent of 80,000 yen, five minutes from the second
    //    station, published on the website.
    const QString propertyName = QStringLiteral("グリーンハイツ");
    QString propertyNo;
    {
        SCOPED_TRACE("the property register");
        fEstMastEx* reg = nullptr;
        ASSERT_NO_FATAL_FAILURE(typeANewProperty(propertyName, QStringLiteral("80000"), reg));
        ASSERT_NO_FATAL_FAILURE(pickLineAndStation(reg, QStringLiteral("東西線"), QStringLiteral("高田馬場")));
        reg->ctl<QToolButton>(QStringLiteral("rbnHpUp"))->click();
        boxes.clear();
        reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
        propertyNo = one(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件名='グリーンハイツ'"));
        ASSERT_NE(propertyNo, QStringLiteral("(none)")) << "the property was not saved: " << boxes.join(u'/').toStdString();
        EXPECT_EQ(one(QStringLiteral("SELECT 賃料, 沿線番号, 駅番号, 徒歩, HP公開 FROM T_取扱物件 WHERE 物件番号=") + propertyNo),
                  QStringLiteral("80000|%1|%2|5|True").arg(lineNo, stationNo));

        // The saved property opened again from the register's list, a photo dropped on
        // the first photo box and registered in the image viewer that opens, then put on
        // the website with its switch under the strip and the property saved again.
        doubleClickRow(reg->listGrid(), QStringLiteral("物件番号"), propertyNo);
        ASSERT_EQ(reg->GetBukkenNo(), propertyNo.toInt());
        reg->tmrInterval_Timer();
        const QString photo = folder.path(QStringLiteral("photo.jpg"));
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        ASSERT_TRUE(image.save(photo, "JPG"));
        int shown = 0;
        bool saved = false;
        const auto viewer = whenModal<dImageViewEx>([&](dImageViewEx* v) {
            ++shown;
            v->tool(QStringLiteral("ID_Save"))->trigger();
            saved = !v->isVisible();
        });
        dropFile(reg->ctl<QLabel>(QStringLiteral("picGazou"), 4), photo);
        EXPECT_EQ(shown, 1) << "the image viewer did not open on the dropped photo: " << boxes.join(u'/').toStdString();
        EXPECT_TRUE(saved) << "the viewer's 保存 did not close it: " << boxes.join(u'/').toStdString();
        EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 種類=2 AND 物件番号=") + propertyNo),
                  QStringLiteral("1"))
            << "the photo has no row";
        EXPECT_TRUE(QFileInfo::exists(AppEnv::nativePath(ImageObject().ImagePath(propertyNo.toInt(), 4, 0, PublishFlag::No, 0))))
            << "the photo's file was not stored";
        reg->tmrInterval_Timer();
        reg->ctl<QToolButton>(QStringLiteral("spHP"), 4)->click();
        boxes.clear();
        reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
        EXPECT_TRUE(QFileInfo::exists(AppEnv::nativePath(ImageObject().ImagePath(propertyNo.toInt(), 4, 0, PublishFlag::Yes, 0))))
            << "the published photo's file is not where the website takes it: " << boxes.join(u'/').toStdString();
        EXPECT_EQ(one(QStringLiteral("SELECT 公開 FROM 画像マスタ WHERE 物件番号=") + propertyNo), QStringLiteral("1"));
        reg->close();
        QApplication::processEvents();
    }

    // 4. The customer typed into the customer register with a wish of 7 to 10 万円 and
    //    saved with its 登録.
    QString customerNo;
    ASSERT_NO_FATAL_FAILURE(addCustomerWithAWish(QStringLiteral("山田太郎"), QStringLiteral("yamada@example.jp"),
                                                 QStringLiteral("7"), QStringLiteral("10"), customerNo));
    EXPECT_EQ(one(QStringLiteral("SELECT Email, Email送信 FROM 顧客マスタ WHERE 顧客番号=") + customerNo),
              QStringLiteral("yamada@example.jp|True"));
    EXPECT_EQ(one(QStringLiteral("SELECT 賃料min, 賃料max FROM 顧客希望管理 WHERE 顧客番号=") + customerNo),
              QStringLiteral("70000|100000"));

    // 5. Matching from the property register: the rent shown in yen finds the customer.
    {
        SCOPED_TRACE("matching from the property");
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbEstMast")));
        fEstMastEx* reg = fEstMastEx::sharedInstance(false);
        ASSERT_NE(reg, nullptr);
        doubleClickRow(reg->listGrid(), QStringLiteral("物件番号"), propertyNo);
        ASSERT_EQ(reg->GetBukkenNo(), propertyNo.toInt());
        ASSERT_EQ(reg->ctl<VbTextBox>(QStringLiteral("txtChinryo"))->text(), QStringLiteral("¥80,000"));
        reg->ctl<QPushButton>(QStringLiteral("pbOperator(5)"))->click();
        const auto windows = TestWindows::topLevel<fEstMatch>();
        ASSERT_EQ(windows.size(), 1) << "the property's matching window did not open";
        FlexGrid* m = windows.front()->matchedList();
        EXPECT_EQ(column(m, QStringLiteral("顧客番号")), QStringList{customerNo})
            << "the property-side matching did not find the customer";
        delete windows.front().data();
        reg->close();
        QApplication::processEvents();
    }

    // 6. Matching from the customer register (opened from the main menu): the wish
    //    finds the property.
    {
        SCOPED_TRACE("matching from the customer");
        fCustMast* cust = nullptr;
        fCustMatch* match = nullptr;
        ASSERT_NO_FATAL_FAILURE(openTheCustomersMatching(customerNo, cust, match));
        EXPECT_EQ(column(match->matchList(), QStringLiteral("No")), QStringList{propertyNo})
            << "the customer-side matching did not find the property";
        delete match;
        cust->close();
        QApplication::processEvents();
    }

    // 7. The customer search (the main menu's マッチングリスト) finds the customer by name, its
    //    list is made, and the band mail sent from the list reaches the office's SMTP
    //    server with the customer's name filled in.
    {
        SCOPED_TRACE("the search and the band mail");
        FakeMail::SmtpServer smtp;
        ASSERT_NO_FATAL_FAILURE(setUpTheBandMail(smtp.port()));
        ASSERT_NO_FATAL_FAILURE(sendTheBandMail(QStringLiteral("山田"), customerNo, smtp));
        MimeMessage mail;
        mail.loadBytes(smtp.delivered[0].data);
        EXPECT_TRUE(mail.bodyText().contains(QStringLiteral("山田太郎 様"))) << mail.bodyText().toStdString();
        EXPECT_TRUE(mail.bodyText().contains(propertyName)) << mail.bodyText().toStdString();
        EXPECT_EQ(smtp.delivered[0].recipients, QList<QByteArray>{"yamada@example.jp"});
        // the send recorded in the sent list (dated by the sender program's own clock)
        const QStringList sent = queryRows(db, QStringLiteral("SELECT 顧客番号, 物件番号, 帯送信 FROM 送信済みリスト"));
        ASSERT_EQ(sent.size(), 1) << sent.join(u'/').toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1\\|%2\\|\\d\\d/\\d\\d/\\d\\d$").arg(customerNo, propertyNo))
                        .match(sent[0])
                        .hasMatch())
            << sent[0].toStdString();
        delete fCustList::sharedInstance(false);
        QApplication::processEvents();
    }

    // 8. The list printing (the main menu's 一覧表印刷) of every property, saved as a PDF
    //    from its preview: the text holds the property's name.
    {
        SCOPED_TRACE("the list print");
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbPrint")));
        fEstPrnt* print = fEstPrnt::instance();
        ASSERT_NE(print, nullptr) << "the list printing did not open";
        auto* all = print->findChild<QAbstractButton*>(QStringLiteral("ChkGet"));
        if (!all->isChecked())
            all->click();
        // 保存 in the preview; the save dialog's proposed name in Temp is taken as it stands
        int shown = 0, asked = 0;
        QString proposed;
        const auto preview = whenModal<fEstRept>([&shown](fEstRept* report) {
            ++shown;
            report->findChild<QAction*>(QStringLiteral("ID_SAVE"))->trigger();
            report->findChild<QAction*>(QStringLiteral("ID_CLOSE"))->trigger();
        });
        const auto saveDialog = whenModal<QFileDialog>([&asked, &proposed](QFileDialog* d) {
            ++asked;
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            proposed = name->text();
            QTest::keyClick(name, Qt::Key_Return);
        });
        boxes.clear();
        print->findChild<QPushButton*>(QStringLiteral("pbPreview"))->click();
        EXPECT_EQ(shown, 1) << "the preview did not open: " << boxes.join(u'/').toStdString();
        EXPECT_EQ(asked, 1) << "the save dialog did not open";
        const QString pdf = folder.path(QStringLiteral("Temp/")) + proposed + QStringLiteral(".pdf");
        ASSERT_TRUE(QFileInfo::exists(pdf)) << "no PDF was written under the proposed name " << proposed.toStdString()
                                           << ": " << boxes.join(u'/').toStdString();
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString extracted = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(extracted.contains(propertyName)) << extracted.toStdString();
        print->close();
        QApplication::processEvents();
    }

    // 9. The website output (the main menu's HPアップロード): the office's FTP host in its
    //    FTPホスト設定, then 出力 writes the property's page with its photo, and q5_ftp
    //    uploads both.
    {
        SCOPED_TRACE("the website");
        FtpTest::Server server(FtpTest::Server::Mode::Plain);
        ASSERT_GT(server.port(), 0);
        // the kinds the website lists (switches of the website's basic settings)
        for (const char* key : {"Visible0", "Visible1", "Visible2", "Visible3"})
            writeProfileKey(QStringLiteral("system\\SysHp.ini"), QStringLiteral("Homepage"), QString::fromLatin1(key),
                            QStringLiteral("1"));
        SysFile::LoadHomepage();
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbHPupld")));
        const auto sites = TestWindows::topLevel<fHpWin>();
        ASSERT_EQ(sites.size(), 1) << "the website output window did not open: " << boxes.join(u'/').toStdString();
        QPointer<fHpWin> hp = sites.front().data();
        ASSERT_NO_FATAL_FAILURE(setUpTheFtpHost(hp, server));
        ASSERT_EQ(FtpHosts::load(QStringLiteral("@kelto2000")).host, QStringLiteral("127.0.0.1"))
            << "the FTP host was not stored: " << boxes.join(u'/').toStdString();
        boxes.clear();
        hp->findChild<QPushButton*>(QStringLiteral("pbHPout"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The property was typed without a 種目: no list shows it, and the run says so.
        EXPECT_EQ(boxes, QStringList{QStringLiteral("ＨＰ出力|次の公開物件はホームページのどの物件一覧にも載っていません。\n\n・物件番号 ")
                                     + propertyNo
                                     + QStringLiteral(" グリーンハイツ：種目が未設定\n\n物件登録の内容とホームページ基本設定を確かめてください。")});
        const QString relative = pageOf(propertyNo + QStringLiteral("ssi.html"));
        ASSERT_FALSE(relative.isEmpty()) << "the property's page was not written";
        const QString page = folder.path(QStringLiteral("Html/") + relative);
        ASSERT_TRUE(FtpTest::uploadEnded()) << "the upload did not end within a minute";
        EXPECT_EQ(read(server.remoteFile(QStringLiteral("www/") + relative)), read(page))
            << "the property's page did not reach the server";
        const QString photo = AppEnv::nativePath(ImageObject().ImagePath(propertyNo.toInt(), 4, 0, PublishFlag::Yes, 0));
        const QString photoOnSite = QDir(folder.path(QStringLiteral("Html"))).relativeFilePath(photo);
        EXPECT_TRUE(QString::fromUtf8(read(page)).contains(QFileInfo(photo).fileName())) << "the page shows no photo";
        EXPECT_EQ(read(server.remoteFile(QStringLiteral("www/") + photoOnSite)), read(photo))
            << "the photo did not reach the server";
        if (hp)  // the run may have closed the window itself
            hp->findChild<QAction*>(QStringLiteral("mnuFile_Back"))->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(menu->isVisible()) << "the main menu did not come back";
    }
}

} // namespace
