#pragma once
// The first day's fixture: an empty data folder started through the real start, the main
// menu and its windows driven as a user clicks them, message boxes answered from a script.
// Each test of tests/firstday/ is one part of a new office's first day.
#include <QScopeGuard>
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

#include "core/syslib/SysLib_windows.h"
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
#include "platform/db/SqlText.h"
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
#include "support/ViewPress.h"
#include "support/ProfileKeys.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/grid/FlexGrid.h"
#include "web/Html.h"
#include "webui/fHpWin.h"
#include "webui/appearance/fHpColor.h"
#include "webui/upload/FtpHostSettingsDialog.h"
#include "webui/upload/FtpHosts.h"
#include "webui/upload/FtpUploadJob.h"
#include "webui_upload/FtpTestServer.h"


class FirstDay : public ::testing::Test {
protected:
    // The office's screen (1600 x 1000 with a panel) as the available area, until the
    // returned guard ends.
    [[nodiscard]] static auto onTheOfficesScreen() {
        SysLib::SetAvailableScreenAreaOverride(QRect(0, 0, 1600, 970));
        return qScopeGuard([] { SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000)); });
    }
    void SetUp() override {
        IniFile::clearCache();
        fOpening::setDefaultPause(0);
        Clock::setFixed(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
        scriptTheBoxes();
        KtMain::setMainMenuLoader([] {});
    }
    // The message boxes answered from answers (OK when it is empty) and noted in boxes.
    void scriptTheBoxes() {
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.title + u'|' + r.prompt;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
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
        Html::Run().NextUpdateText.clear();  // a run's text outlives ResetRun, not the process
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
        QPointer<fInfoWinEx> env;
        ASSERT_NO_FATAL_FAILURE(openTheEnvironmentWindowOnItsLines(env));
        ASSERT_NO_FATAL_FAILURE(addLineInTheLineEditor(env, line, stations));
        ASSERT_NO_FATAL_FAILURE(confirmTheEnvironmentWindow(env));
    }
    // The environment window from the main menu's tools (the settings password a new
    // office has not set: OK with the box left empty), its line page chosen.
    void openTheEnvironmentWindowOnItsLines(QPointer<fInfoWinEx>& env) {
        int asked = 0;
        const auto password = whenModal<dPassInp>([&asked](dPassInp* d) {
            ++asked;
            d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
        });
        menu->findChild<QAction*>(QStringLiteral("ID_Tool_EnvironmentSet"))->trigger();
        EXPECT_EQ(asked, 1) << "the settings password was not asked";
        const auto opened = TestWindows::topLevel<fInfoWinEx>();
        ASSERT_EQ(opened.size(), 1) << "the environment window did not open: " << boxes.join(u'/').toStdString();
        env = opened.front().data();
        pressItem(env->tree(), env->node(QStringLiteral("Estate_Rail")));
    }
    // The line editor from the line page's button: the line and its stations added, OK.
    void addLineInTheLineEditor(fInfoWinEx* env, const QString& line, const QStringList& stations) {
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
    }
    // The environment window's OK (its question answered Yes); the window is gone.
    void confirmTheEnvironmentWindow(QPointer<fInfoWinEx>& env) {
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

    // The property register opened from the main menu on a new property, its name and
    // rent typed (reg is the register, left open for the rest of the property).
    void typeANewProperty(const QString& name, const QString& rent, fEstMastEx*& reg) {
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbEstMast")));
        reg = fEstMastEx::sharedInstance(false);
        ASSERT_NE(reg, nullptr) << "the property register did not open";
        QApplication::setActiveWindow(reg);  // as the window manager does with a new window
        ASSERT_EQ(reg->RegisterState, 1) << "the register does not start on a new property";
        typeInto(reg->ctl<VbTextBox>(QStringLiteral("txtBukken")), name);
        typeInto(reg->ctl<VbTextBox>(QStringLiteral("txtChinryo")), rent);
    }
    // The property typed into the register saved with its 登録 (propertyNo its number),
    // then loaded again by a double click on its list row, its image strip drawn.
    void saveAndLoadFromTheList(fEstMastEx* reg, const QString& name, QString& propertyNo) {
        boxes.clear();
        reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
        propertyNo = one(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件名=") + ldb::sqltext::quoteText(name));
        ASSERT_NE(propertyNo, QStringLiteral("(none)")) << "the property was not saved: " << boxes.join(u'/').toStdString();
        doubleClickRow(reg->listGrid(), QStringLiteral("物件番号"), propertyNo);
        ASSERT_EQ(reg->GetBukkenNo(), propertyNo.toInt());
        reg->tmrInterval_Timer();
    }
    // The customer register (from the main menu) in edit mode on the customer typed by
    // number, and its マッチング pressed: the customer's matching window (cust the register).
    void openTheCustomersMatching(const QString& customerNo, fCustMast*& cust, fCustMatch*& match) {
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbCustMast")));
        cust = fCustMast::sharedInstance(false);
        ASSERT_NE(cust, nullptr) << "the customer register did not open";
        cust->ctl<QToolButton>(QStringLiteral("ssRibon"), 1)->click();
        auto* no = cust->ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
        QTest::keyClicks(no, customerNo);
        QTest::keyClick(no, Qt::Key_Return);
        cust->ctl<QPushButton>(QStringLiteral("pbMatch"))->click();
        const auto windows = TestWindows::topLevel<fCustMatch>();
        ASSERT_EQ(windows.size(), 1) << "the customer's matching window did not open: " << boxes.join(u'/').toStdString();
        match = windows.front();
    }
    // In the property register: the line and the station picked from the lists that drop
    // down as the user tabs through the access boxes, and the walk typed in minutes.
    static void pickLineAndStation(fEstMastEx* reg, const QString& line, const QString& station) {
        reg->ctl<VbTextBox>(QStringLiteral("txtTrain(0)"))->setFocus();
        auto* lines = reg->ctl<VbComboBox>(QStringLiteral("cobTrain"));
        ASSERT_TRUE(lines->isVisible()) << "the line list did not drop down";
        lines->setListIndex(lines->findText(line));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto* stations = reg->ctl<VbComboBox>(QStringLiteral("cobStation"));
        ASSERT_TRUE(stations->isVisible()) << "the station list did not drop down";
        stations->setListIndex(stations->findText(station));
        typeInto(reg->ctl<VbTextBox>(QStringLiteral("txtWalk(0)")), QStringLiteral("5"));
    }
    // The customer typed into the customer register (opened from the main menu) with mail
    // allowed and a wish of rent from..to 万円, saved with its 登録; its number.
    void addCustomerWithAWish(const QString& name, const QString& mail, const QString& from, const QString& to,
                              QString& customerNo) {
        SCOPED_TRACE("the customer register");
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbCustMast")));
        fCustMast* cust = fCustMast::sharedInstance(false);
        ASSERT_NE(cust, nullptr) << "the customer register did not open";
        QApplication::setActiveWindow(cust);
        ASSERT_EQ(cust->intEditMode, 0) << "the register does not start on a new customer";
        typeInto(cust->ctl<VbTextBox>(QStringLiteral("TxKyaku")), name);
        typeInto(cust->ctl<VbTextBox>(QStringLiteral("txtEmail(0)")), mail);
        auto* mailOk = cust->ctl<VbCheckBox>(QStringLiteral("chkEmailCheck(0)"));
        if (!mailOk->isChecked())
            mailOk->click();
        typeInto(cust->ctl<VbTextBox>(QStringLiteral("txtKakaku1")), from);
        typeInto(cust->ctl<VbTextBox>(QStringLiteral("txtKakaku2")), to);
        boxes.clear();
        cust->ctl<QPushButton>(QStringLiteral("pbToroku"))->click();
        customerNo = one(QStringLiteral("SELECT 顧客番号 FROM 顧客マスタ WHERE 氏名=") + ldb::sqltext::quoteText(name));
        ASSERT_NE(customerNo, QStringLiteral("(none)")) << "the customer was not saved: " << boxes.join(u'/').toStdString();
        cust->close();
        QApplication::processEvents();
    }
    // The FTP host of the main site in the website output window's FTPホスト設定.
    void setUpTheFtpHost(fHpWin* hp, const FtpTest::Server& server) {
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
    }

    // The customer search (the main menu's マッチングリスト) by the name typed, its
    // matching list made, the send settings (the wish mails from the office's account)
    // saved, the customer ticked and the band mail sent: waits until the SMTP server has
    // it and the sender has given its lock back. The list stays open for the caller.
    void sendTheBandMail(const QString& nameTyped, const QString& customerNo, FakeMail::SmtpServer& smtp) {
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbCustList")));
        const auto searches = TestWindows::topLevel<fCustSrch>();
        ASSERT_EQ(searches.size(), 1) << "the customer search did not open";
        fCustSrch* search = searches.front();
        QApplication::setActiveWindow(search);
        auto* nameOrReading = search->findChild<VbComboBox*>(QStringLiteral("cobKanzi"));
        nameOrReading->setListIndex(nameOrReading->findText(QStringLiteral("氏名")));
        typeInto(search->findChild<VbTextBox*>(QStringLiteral("TxSimei1")), nameTyped);
        search->findChild<QPushButton*>(QStringLiteral("pbKensaku"))->click();
        EXPECT_EQ(column(search->resultGrid(), QStringLiteral("顧客番号")), QStringList{customerNo})
            << "the search did not find the customer";
        search->findChild<QPushButton*>(QStringLiteral("pbListMake"))->click();
        fCustList* list = fCustList::sharedInstance(false);
        ASSERT_NE(list, nullptr) << "the matching list did not open: " << boxes.join(u'/').toStdString();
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
        const QString lock = AppEnv::appPath(QStringLiteral("interlock"));
        t.restart();
        while (QFileInfo::exists(lock) && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(QFileInfo::exists(lock)) << "the sender's lock stayed";
    }

    // The main menu's マッチングリスト: the customer search's 検索, then its リスト作成,
    // the queued events let run. The list and the search the user sees then.
    void makeTheMatchingListFromTheMenu(QPointer<fCustSrch>& search, QPointer<fCustList>& list) {
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbCustList")));
        const auto searches = TestWindows::topLevel<fCustSrch>();
        ASSERT_EQ(searches.size(), 1) << "the customer search did not open";
        search = searches.front();
        search->findChild<QPushButton*>(QStringLiteral("pbKensaku"))->click();
        search->findChild<QPushButton*>(QStringLiteral("pbListMake"))->click();
        for (int i = 0; i < 5; ++i)
            QTest::qWait(20);
        list = fCustList::sharedInstance(false);
        ASSERT_NE(list, nullptr) << "the matching list did not open: " << boxes.join(u'/').toStdString();
    }

    // A click on a button of the main menu, which is back after the window before.
    void clickInTheMenu(const QString& button) {
        ASSERT_TRUE(menu->isVisible()) << "the main menu did not come back";
        auto* b = menu->findChild<QToolButton*>(button);
        ASSERT_NE(b, nullptr) << button.toStdString();
        b->click();
    }
    // The appearance editor (HPカスタマイズ) opened from the website window of the main
    // menu's button: the editor, or nullptr with the failure noted.
    fHpColor* openTheAppearanceEditor() {
        clickInTheMenu(QStringLiteral("pbHPupld"));
        const auto sites = TestWindows::topLevel<fHpWin>();
        if (::testing::Test::HasFatalFailure() || sites.size() != 1) {
            ADD_FAILURE() << "the website window did not open: " << boxes.join(u'/').toStdString();
            return nullptr;
        }
        sites.front()->findChild<QAction*>(QStringLiteral("mnuHPChange_Color"))->trigger();
        const auto opened = TestWindows::topLevel<fHpColor>();
        if (opened.size() != 1) {
            ADD_FAILURE() << "the appearance editor did not open: " << boxes.join(u'/').toStdString();
            return nullptr;
        }
        return opened.front();
    }
    // Clicks a main-menu button and takes the one window of type W it opened; a failure
    // (naming the boxes shown) where it opened none or more than one.
    template <class W>
    void openTheOneFromTheMenu(const QString& button, QPointer<W>& window) {
        window = nullptr;
        ASSERT_NO_FATAL_FAILURE(clickInTheMenu(button));
        const auto windows = TestWindows::topLevel<W>();
        ASSERT_EQ(windows.size(), 1) << boxes.join(u'/').toStdString();
        window = windows.front().data();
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

    // The main menu's ツール → ひな形・署名: the template window on a new ひな形 for computers
    // of the action, its boxes empty (sign is the window, left open).
    void beginANewTemplate(const QString& action, QPointer<fSignMast>& sign) {
        menu->findChild<QAction*>(QStringLiteral("ID_Tool_MailSet"))->trigger();
        const auto signs = TestWindows::topLevel<fSignMast>();
        ASSERT_EQ(signs.size(), 1) << "the template window did not open: " << boxes.join(u'/').toStdString();
        sign = signs.front().data();
        sign->findChild<QPushButton*>(QStringLiteral("SSRType(0)"))->click();
        sign->findChild<QPushButton*>(QStringLiteral("SSRMode(0)"))->click();
        auto* actions = sign->findChild<QListWidget*>(QStringLiteral("ListAction"));
        const auto found = actions->findItems(action, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << "no " << action.toStdString() << " among the actions";
        actions->setCurrentItem(found.front());
        sign->findChild<QPushButton*>(QStringLiteral("ssRibon(0)"))->click();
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

    // The map type of the environment window (the main menu's tools, page 1 of the
    // system settings): the row of that text clicked, then OK.
    void chooseTheMapTypeInTheEnvironmentWindow(const QString& type) {
        const auto password = whenModal<dPassInp>([](dPassInp* d) { d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click(); });
        menu->findChild<QAction*>(QStringLiteral("ID_Tool_EnvironmentSet"))->trigger();
        const auto opened = TestWindows::topLevel<fInfoWinEx>();
        ASSERT_EQ(opened.size(), 1) << "the environment window did not open: " << boxes.join(u'/').toStdString();
        QPointer<fInfoWinEx> env = opened.front().data();
        pressItem(env->tree(), env->node(QStringLiteral("System_General_1")));
        auto* types = env->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
        ASSERT_NE(types, nullptr);
        ASSERT_TRUE(types->isVisible()) << "the map types are not shown";
        QTreeWidgetItem* row = nullptr;
        QStringList offered;
        for (int i = 0; i < types->topLevelItemCount(); ++i) {
            offered << types->topLevelItem(i)->text(0);
            if (types->topLevelItem(i)->text(0) == type)
                row = types->topLevelItem(i);
        }
        ASSERT_NE(row, nullptr) << "offered: " << offered.join(u'/').toStdString();
        types->scrollToItem(row);
        QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, types->visualItemRect(row).center());
        ASSERT_EQ(row->checkState(0), Qt::Checked) << "the click did not choose " << type.toStdString();
        answers = {MsgBox::vbYes};
        env->findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
        QApplication::processEvents();
        EXPECT_TRUE(!env || !env->isVisible()) << "the environment window stayed open: " << boxes.join(u'/').toStdString();
        delete env.data();
    }
    // A click on a picture box of the property register's image strip.
    static void clickPictureBox(QLabel* box) {
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    }

    TempAppFolder folder;
    ldb::Database db;
    QPointer<fMainMnu> menu;
    QStringList boxes;
    QList<int> answers;
};
