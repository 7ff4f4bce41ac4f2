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
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/accounts/dPassInp.h"
#include "core/accounts/fAccountUser.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/cImageObject.h"
#include "core/config/SysFile.h"
#include "core/config/SysFile_homepage.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/register/fCustMast.h"
#include "customer/search/fCustSrch.h"
#include "image/viewer/dImageViewEx.h"
#include "mail/fMailMast.h"
#include "mail/settings/fMailSet.h"
#include "mail/templates/fSignMast.h"
#include "matching/list/fCustList.h"
#include "matching/property/fEstMatch.h"
#include "matching/window/fCustMatch.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "property/dRailEdit.h"
#include "property/fEstRailEx.h"
#include "print/listscreen/fEstPrnt.h"
#include "print/report/fEstRept.h"
#include "property/register/fEstMastEx.h"
#include "settings/environment/fInfoWinEx.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "shell/startup/KtMain.h"
#include "shell/startup/fOpening.h"
#include "support/FakeMailServers.h"
#include "support/ProfileKeys.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/grid/FlexGrid.h"
#include "web/Html.h"
#include "webui/fHpWin.h"
#include "webui/upload/FtpHostSettingsDialog.h"
#include "webui/upload/FtpHosts.h"
#include "webui/upload/FtpUploadJob.h"
#include "webui_upload/FtpTestServer.h"

namespace {

class FirstDay : public ::testing::Test {
protected:
    void SetUp() override {
        IniFile::clearCache();
        fOpening::setDefaultPause(0);
        Clock::setFixed(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.title + u'|' + r.prompt;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        KtMain::setMainMenuLoader([] {});
    }
    void TearDown() override {
        // The windows the day opened (other top-level widgets belong to their owners).
        for (const auto& w : TestWindows::topLevel<fEstMatch>())
            delete w.data();
        for (const auto& w : TestWindows::topLevel<fCustMatch>())
            delete w.data();
        for (const auto& w : TestWindows::topLevel<fEstMastEx>())
            delete w.data();
        for (const auto& w : TestWindows::topLevel<fCustSrch>())
            delete w.data();
        delete fCustList::sharedInstance(false);
        for (const auto& w : TestWindows::topLevel<fMailMast>())
            delete w.data();
        for (const auto& w : TestWindows::topLevel<fHpWin>())
            delete w.data();
        for (const auto& w : TestWindows::topLevel<fEstPrnt>())
            delete w.data();
        for (const QPointer<fCustMast>& c : TestWindows::topLevel<fCustMast>())
            if (c) {
                c->pCallFormhWnd = 1;
                delete c.data();
            }
        QApplication::processEvents();
        delete menu.data();
        KtMain::setMainMenuLoader({});
        fOpening::Closed();
        MsgBox::setHandler({});
        Html::ResetRun();
        mShellKt::CloseObjects(db);
        Clock::setFixed(QDateTime());
        ConfigSetting = ConfigSettingType{};
        HpGeneralSetting = HpGeneralSettingType{};
        IniFile::clearCache();
    }

    // The program's start on the empty folder; the account editor of the first user is
    // filled when it opens and confirmed.
    void startAndCreateTheAdministrator() {
        QTimer::singleShot(0, [this] {
            auto* dlg = qobject_cast<fAccountUser*>(QApplication::activeModalWidget());
            if (!dlg) {
                ADD_FAILURE() << "the account editor of the first user did not open";
                return;
            }
            dlg->findChild<VbTextBox*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("Abc-123"));
            dlg->findChild<VbTextBox*>(QStringLiteral("txtPassword2"))->setText(QStringLiteral("Abc-123"));
            answers << MsgBox::vbYes;  // the empty user name becomes the login name
            dlg->findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
        });
        const KtMain::StartResult start = KtMain::Main({QStringLiteral("x")});
        ASSERT_TRUE(start.run) << boxes.join(u'/').toStdString();
        FeatureWindows::registerAll();
        menu = new fMainMnu;
        menu->show();
        mShellKt::OpenMainDatabase(db);
    }

    // The line and station editor of the environment window (the main menu's tools): one
    // line, then its stations.
    // Each name goes with its REINS code (line "0001", stations "01", "02" ...).
    void addLineInTheEnvironmentWindow(const QString& line, const QStringList& stations) {
        // the settings password a new office has not set: OK with the box left empty
        int asked = 0;
        const auto password = whenModal<dPassInp>([&asked](dPassInp* d) {
            ++asked;
            d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        menu->findChild<QAction*>(QStringLiteral("ID_Tool_EnvironmentSet"))->trigger();
        EXPECT_EQ(asked, 1) << "the settings password was not asked";
        const auto opened = TestWindows::topLevel<fInfoWinEx>();
        ASSERT_EQ(opened.size(), 1) << "the environment window did not open: " << boxes.join(u'/').toStdString();
        QPointer<fInfoWinEx> env = opened.front().data();
        env->tree()->setCurrentItem(env->node(QStringLiteral("Estate_Rail")));
        QStringList refused;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<fEstRailEx*>(QApplication::activeModalWidget());
            if (!form) {
                ADD_FAILURE() << "the line and station editor did not open";
                return;
            }
            answerName(line, QStringLiteral("0001"), refused);
            form->findChild<QPushButton*>(QStringLiteral("pbTrainAdd"))->click();
            form->findChild<VbTabWidget*>(QStringLiteral("SSActiveTabs1"))->setSelectedKey(QStringLiteral("Code"));
            for (int i = 0; i < stations.size(); ++i) {
                answerName(stations[i], QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), refused);
                form->findChild<QPushButton*>(QStringLiteral("pbStationAdd"))->click();
            }
            form->findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
        });
        env->findChild<QPushButton*>(QStringLiteral("pbRailChg"))->click();
        EXPECT_TRUE(refused.isEmpty()) << "refused: " << refused.join(u'/').toStdString() << " boxes: "
                                       << boxes.join(u'/').toStdString();
        answers = {MsgBox::vbYes};
        env->findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
        QApplication::processEvents();
        EXPECT_TRUE(!env || !env->isVisible()) << "the environment window stayed open: " << boxes.join(u'/').toStdString();
        delete env.data();
    }
    // The next name dialog of the line editor gets the name and is confirmed.
    static void answerName(const QString& name, const QString& code, QStringList& refused) {
        QTimer::singleShot(0, [name, code, &refused] {
            auto* d = qobject_cast<dRailEdit*>(QApplication::activeModalWidget());
            if (!d) {
                refused << QStringLiteral("no name dialog for ") + name;
                return;
            }
            d->findChild<VbTextBox*>(QStringLiteral("txtName"))->setText(name);
            d->findChild<VbTextBox*>(QStringLiteral("txtReinsNumber"))->setText(code);
            d->findChild<QPushButton*>(QStringLiteral("pbOk"))->click();
            if (d->isVisible()) {
                refused << name;
                d->findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
            }
        });
    }

    // A click on a button of the main menu, which is back after the window before.
    void clickInTheMenu(const QString& button) {
        ASSERT_TRUE(menu->isVisible()) << "the main menu did not come back";
        auto* b = menu->findChild<QToolButton*>(button);
        ASSERT_NE(b, nullptr) << button.toStdString();
        b->click();
    }
    // Typed keys (ASCII) or, for other text, the characters as the input method enters them.
    static void typeInto(VbTextBox* field, const QString& keys) {
        ASSERT_NE(field, nullptr);
        field->setFocus();
        bool ascii = true;
        for (QChar c : keys)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(field, keys);
        else
            for (QChar c : keys)
                field->typeText(QString(c));
    }
    // A double click on the list row whose column key holds the text.
    static void doubleClickRow(FlexGrid* g, const QString& key, const QString& text) {
        int row = -1;
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, g->ColIndex(key)) == text)
                row = r;
        ASSERT_GT(row, 0) << text.toStdString() << " is not in the list";
        const QRect cell = g->visualRect(g->model()->index(row - 1, g->ColIndex(key) - 1));
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Runs act once on the first visible modal window of type T (looked for every 20 ms
    // while the returned timer lives).
    template <class T>
    static std::unique_ptr<QTimer> whenModal(std::function<void(T*)> act) {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(20);
        QTimer* t = timer.get();
        QObject::connect(t, &QTimer::timeout, [t, act] {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!w || !w->isVisible())
                return;
            t->stop();
            act(w);
        });
        t->start();
        return timer;
    }
    // A local file dragged from the desktop and dropped on the widget.
    static void dropFile(QWidget* target, const QString& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted()) << "the drop was refused";
        QDropEvent dropped(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    }
    // In the mail window (the main menu's ケルトメーラー): the office's mail account at
    // the SMTP server in its account settings, and band mail templates with the
    // customer's name and signatures in its template settings.
    void setUpTheBandMail(quint16 port) {
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbKeltoMailer")));
        const auto mailWindows = TestWindows::topLevel<fMailMast>();
        ASSERT_EQ(mailWindows.size(), 1) << "the mail window did not open: " << boxes.join(u'/').toStdString();
        fMailMast* mailWindow = mailWindows.front();
        // アカウントの設定: 追加, the server and the addresses, OK, and the window closed
        int shown = 0;
        const auto accounts = whenModal<fMailSet>([&shown, port](fMailSet* w) {
            ++shown;
            const auto type = [w](const char* name, const QString& text) {
                w->findChild<VbTextBox*>(QString::fromLatin1(name))->setText(text);
            };
            w->findChild<QPushButton*>(QStringLiteral("pbAdd"))->click();
            type("txtUserName", QStringLiteral("青葉不動産"));
            type("txtMailAddress", QStringLiteral("office@example.jp"));
            type("txtPOP3", QStringLiteral("127.0.0.1"));
            type("txtSMTP", QStringLiteral("127.0.0.1"));
            type("txtSMTPPortNo", QString::number(port));
            type("txtAcount", QStringLiteral("office"));
            type("txtPassword", QStringLiteral("Pop-123"));
            w->findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
            if (w->isVisible())
                w->close();
        });
        mailWindow->tool(QStringLiteral("ID_SET_ACOUNT"))->trigger();
        ASSERT_EQ(shown, 1) << "the account window did not open";
        // ひな形・署名設定: templates for the band mail and signatures, for computers
        // and phones, each the default of its group
        mailWindow->tool(QStringLiteral("ID_SIGN_SET"))->trigger();
        const auto signs = TestWindows::topLevel<fSignMast>();
        ASSERT_EQ(signs.size(), 1) << "the template window did not open";
        fSignMast* sign = signs.front();
        struct Entry {
            int kind, device;  // ひな形 0, 署名 1; PC用 0, 携帯用 1
            const char16_t *title, *subject, *body;
        };
        for (const Entry& e : {Entry{0, 0, u"帯PC", u"新着物件のご案内", u"[[ %顧客名% ]] 様"},
                               Entry{0, 1, u"帯携帯", u"新着物件", u"[[ %顧客名% ]] 様"},
                               Entry{1, 0, u"署名PC", u"", u"青葉不動産"}, Entry{1, 1, u"署名携帯", u"", u"青葉不動産"}}) {
            SCOPED_TRACE(QString::fromUtf16(e.title).toStdString());
            sign->findChild<QPushButton*>(QStringLiteral("SSRType(%1)").arg(e.kind))->click();
            sign->findChild<QPushButton*>(QStringLiteral("SSRMode(%1)").arg(e.device))->click();
            if (e.kind == 0) {
                auto* actions = sign->findChild<QListWidget*>(QStringLiteral("ListAction"));
                const auto found = actions->findItems(QStringLiteral("帯送信"), Qt::MatchExactly);
                ASSERT_EQ(found.size(), 1) << "no 帯送信 among the actions";
                actions->setCurrentItem(found.front());
            }
            sign->findChild<QPushButton*>(QStringLiteral("ssRibon(0)"))->click();
            sign->findChild<VbTextBox*>(QStringLiteral("txtTitle"))->setText(QString::fromUtf16(e.title));
            if (e.kind == 0)
                sign->findChild<QTextEdit*>(QStringLiteral("rtbSubject"))->setPlainText(QString::fromUtf16(e.subject));
            sign->findChild<QTextEdit*>(QStringLiteral("rtbBody"))->setPlainText(QString::fromUtf16(e.body));
            sign->findChild<QPushButton*>(QStringLiteral("pbSave"))->click();  // OK: the default of its group
        }
        sign->close();
        mailWindow->close();
        QApplication::processEvents();
        EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 切替フラグ, 携帯フラグ, 動作, 規定 FROM 雛形署名マスタ ORDER BY 番号")),
                  (QStringList{QStringLiteral("1|1|2|True"), QStringLiteral("1|2|2|True"), QStringLiteral("2|1|-1|True"),
                               QStringLiteral("2|2|-1|True")}))
            << boxes.join(u'/').toStdString();
    }

    QString one(const QString& sql) {
        const QStringList r = queryRows(db, sql);
        return r.isEmpty() ? QStringLiteral("(none)") : r.first();
    }
    static QStringList column(FlexGrid* g, const QString& key) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, g->ColIndex(key));
        return out;
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The property's page below Html\syousai, relative to Html.
    QString pageOf(const QString& fileName) const {
        QDirIterator it(folder.path(QStringLiteral("Html\\syousai")), {fileName}, QDir::Files, QDirIterator::Subdirectories);
        return it.hasNext() ? QDir(folder.path(QStringLiteral("Html"))).relativeFilePath(it.next()) : QString();
    }

    TempAppFolder folder;
    ldb::Database db;
    QPointer<fMainMnu> menu;
    QStringList boxes;
    QList<int> answers;
};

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
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbEstMast")));
        fEstMastEx* reg = fEstMastEx::sharedInstance(false);
        ASSERT_NE(reg, nullptr) << "the property register did not open";
        QApplication::setActiveWindow(reg);  // as the window manager does with a new window
        ASSERT_EQ(reg->RegisterState, 1) << "the register does not start on a new property";
        typeInto(reg->ctl<VbTextBox>(QStringLiteral("txtBukken")), propertyName);
        typeInto(reg->ctl<VbTextBox>(QStringLiteral("txtChinryo")), QStringLiteral("80000"));
        reg->ctl<VbTextBox>(QStringLiteral("txtTrain(0)"))->setFocus();
        auto* lines = reg->ctl<VbComboBox>(QStringLiteral("cobTrain"));
        ASSERT_TRUE(lines->isVisible()) << "the line list did not drop down";
        lines->setListIndex(lines->findText(QStringLiteral("東西線")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto* stations = reg->ctl<VbComboBox>(QStringLiteral("cobStation"));
        ASSERT_TRUE(stations->isVisible()) << "the station list did not drop down";
        stations->setListIndex(stations->findText(QStringLiteral("高田馬場")));
        typeInto(reg->ctl<VbTextBox>(QStringLiteral("txtWalk(0)")), QStringLiteral("5"));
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
    {
        SCOPED_TRACE("the customer register");
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbCustMast")));
        fCustMast* cust = fCustMast::sharedInstance(false);
        ASSERT_NE(cust, nullptr) << "the customer register did not open";
        QApplication::setActiveWindow(cust);
        ASSERT_EQ(cust->intEditMode, 0) << "the register does not start on a new customer";
        typeInto(cust->ctl<VbTextBox>(QStringLiteral("TxKyaku")), QStringLiteral("山田太郎"));
        typeInto(cust->ctl<VbTextBox>(QStringLiteral("txtEmail(0)")), QStringLiteral("yamada@example.jp"));
        auto* mailOk = cust->ctl<VbCheckBox>(QStringLiteral("chkEmailCheck(0)"));
        if (!mailOk->isChecked())
            mailOk->click();
        typeInto(cust->ctl<VbTextBox>(QStringLiteral("txtKakaku1")), QStringLiteral("7"));
        typeInto(cust->ctl<VbTextBox>(QStringLiteral("txtKakaku2")), QStringLiteral("10"));
        boxes.clear();
        cust->ctl<QPushButton>(QStringLiteral("pbToroku"))->click();
        customerNo = one(QStringLiteral("SELECT 顧客番号 FROM 顧客マスタ WHERE 氏名='山田太郎'"));
        ASSERT_NE(customerNo, QStringLiteral("(none)")) << "the customer was not saved: " << boxes.join(u'/').toStdString();
        EXPECT_EQ(one(QStringLiteral("SELECT Email, Email送信 FROM 顧客マスタ WHERE 顧客番号=") + customerNo),
                  QStringLiteral("yamada@example.jp|True"));
        EXPECT_EQ(one(QStringLiteral("SELECT 賃料min, 賃料max FROM 顧客希望管理 WHERE 顧客番号=") + customerNo),
                  QStringLiteral("70000|100000"));
        cust->close();
        QApplication::processEvents();
    }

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
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbCustMast")));
        fCustMast* cust = fCustMast::sharedInstance(false);
        ASSERT_NE(cust, nullptr) << "the customer register did not open";
        cust->ctl<QToolButton>(QStringLiteral("ssRibon"), 1)->click();
        auto* no = cust->ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
        QTest::keyClicks(no, customerNo);
        QTest::keyClick(no, Qt::Key_Return);
        cust->ctl<QPushButton>(QStringLiteral("pbMatch"))->click();
        const auto windows = TestWindows::topLevel<fCustMatch>();
        ASSERT_EQ(windows.size(), 1) << "the customer's matching window did not open: " << boxes.join(u'/').toStdString();
        EXPECT_EQ(column(windows.front()->matchList(), QStringLiteral("No")), QStringList{propertyNo})
            << "the customer-side matching did not find the property";
        delete windows.front().data();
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
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbCustList")));
        const auto searches = TestWindows::topLevel<fCustSrch>();
        ASSERT_EQ(searches.size(), 1) << "the customer search did not open";
        fCustSrch* search = searches.front();
        QApplication::setActiveWindow(search);
        auto* nameOrReading = search->findChild<VbComboBox*>(QStringLiteral("cobKanzi"));
        nameOrReading->setListIndex(nameOrReading->findText(QStringLiteral("氏名")));
        typeInto(search->findChild<VbTextBox*>(QStringLiteral("TxSimei1")), QStringLiteral("山田"));
        search->findChild<QPushButton*>(QStringLiteral("pbKensaku"))->click();
        EXPECT_EQ(column(search->resultGrid(), QStringLiteral("顧客番号")), QStringList{customerNo})
            << "the search did not find the customer";
        search->findChild<QPushButton*>(QStringLiteral("pbListMake"))->click();
        fCustList* list = fCustList::sharedInstance(false);
        ASSERT_NE(list, nullptr) << "the matching list did not open: " << boxes.join(u'/').toStdString();
        // the send settings: the wish mails on, sent from the office's account
        list->findChild<QToolButton*>(QStringLiteral("rbnSendSetting"))->click();
        auto* wishMails = list->findChild<QCheckBox*>(QStringLiteral("chkSenderItem(0)"));
        if (!wishMails->isChecked())
            wishMails->click();
        auto* account = list->findChild<QComboBox*>(QStringLiteral("cobSenderAccount"));
        ASSERT_EQ(account->count(), 1) << "the office's account is not offered";
        account->setCurrentIndex(0);
        answers = {MsgBox::vbYes};  // 送信設定パラメータを保存します。よろしいですか？
        list->findChild<QPushButton*>(QStringLiteral("pbSendSave"))->click();
        ASSERT_TRUE(list->sendPanel()->isHidden()) << boxes.join(u'/').toStdString();
        FlexGrid* g = list->grid();
        const int row = g->FindRow(customerNo, 2, g->ColIndex(QStringLiteral("顧客番号")));
        ASSERT_GE(row, 2) << "the customer is not in the matching list";
        const int tick = g->ColIndex(QStringLiteral("選択"));
        QApplication::processEvents();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->gridModel()->index(row - 1, tick - 1)).center());
        ASSERT_EQ(g->CellChecked(row, tick), FlexGrid::Checked) << "the click did not tick the customer";
        boxes.clear();
        answers = {MsgBox::vbYes};  // 帯情報を送信します。よろしいですか？
        list->findChild<QPushButton*>(QStringLiteral("pbSend"))->click();
        QElapsedTimer t;
        t.start();
        while (smtp.delivered.isEmpty() && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(smtp.delivered.size(), 1) << "no band mail reached the server: " << boxes.join(u'/').toStdString();
        MimeMessage mail;
        mail.loadBytes(smtp.delivered[0].data);
        EXPECT_TRUE(mail.bodyText().contains(QStringLiteral("山田太郎 様"))) << mail.bodyText().toStdString();
        EXPECT_TRUE(mail.bodyText().contains(propertyName)) << mail.bodyText().toStdString();
        EXPECT_EQ(smtp.delivered[0].recipients, QList<QByteArray>{"yamada@example.jp"});
        // the sender gives its lock back when it ends, the send recorded in the sent list
        const QString lock = AppEnv::appPath(QStringLiteral("interlock"));
        t.restart();
        while (QFileInfo::exists(lock) && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(QFileInfo::exists(lock)) << "the sender's lock stayed";
        // (dated by the sender program's own clock)
        const QStringList sent = queryRows(db, QStringLiteral("SELECT 顧客番号, 物件番号, 帯送信 FROM 送信済みリスト"));
        ASSERT_EQ(sent.size(), 1) << sent.join(u'/').toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1\\|%2\\|\\d\\d/\\d\\d/\\d\\d$").arg(customerNo, propertyNo))
                        .match(sent[0])
                        .hasMatch())
            << sent[0].toStdString();
        delete list;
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
        int shown = 0;
        const auto hosts = whenModal<FtpHostSettingsDialog>([&shown, &server](FtpHostSettingsDialog* d) {
            ++shown;
            d->nameList()->setCurrentIndex(d->nameList()->findData(QStringLiteral("@kelto2000")));
            d->hostBox()->setText(QStringLiteral("127.0.0.1"));
            d->portBox()->setValue(server.port());
            d->securityList()->setCurrentIndex(d->securityList()->findData(0));
            d->userBox()->setText(FtpTest::kUser);
            d->passwordBox()->setText(FtpTest::kPassword);
            d->remoteDirBox()->setText(QStringLiteral("www"));
            d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        });
        hp->findChild<QAction*>(QStringLiteral("mnuFtpHosts"))->trigger();
        ASSERT_EQ(shown, 1) << "the FTP host settings did not open";
        ASSERT_EQ(FtpHosts::load(QStringLiteral("@kelto2000")).host, QStringLiteral("127.0.0.1"))
            << "the FTP host was not stored: " << boxes.join(u'/').toStdString();
        boxes.clear();
        hp->findChild<QPushButton*>(QStringLiteral("pbHPout"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
        const QString relative = pageOf(propertyNo + QStringLiteral("ssi.html"));
        ASSERT_FALSE(relative.isEmpty()) << "the property's page was not written";
        const QString page = folder.path(QStringLiteral("Html/") + relative);
        const QString logFile = FtpUploadJob::logPath(QStringLiteral("@kelto2000"));
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(logFile) && t.elapsed() < 60000)
            QThread::msleep(50);
        QThread::msleep(200);  // the lock goes after the log
        ASSERT_TRUE(QFileInfo::exists(logFile)) << "the upload did not end within a minute";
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
