// A new office's first day, from an empty data folder through the real start and the
// real windows, as a user clicks them: the first administrator and the log-in, a line
// with two stations in the environment window, a published property and a customer
// with a wish, matching from both sides, and the website run writing the property's
// page and uploading it with q5_ftp to an FTP server on 127.0.0.1. Outside the program
// only the FTP server, the clock and the answers of the message boxes are scripted.
#include <QApplication>
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "core/accounts/fAccountUser.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/SysFile.h"
#include "core/config/SysFile_homepage.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/register/fCustMast.h"
#include "matching/property/fEstMatch.h"
#include "matching/window/fCustMatch.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/Clock.h"
#include "property/dRailEdit.h"
#include "property/fEstRailEx.h"
#include "property/register/fEstMastEx.h"
#include "settings/environment/fInfoWinEx.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"
#include "shell/startup/KtMain.h"
#include "shell/startup/fOpening.h"
#include "support/ProfileKeys.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/grid/FlexGrid.h"
#include "web/Html.h"
#include "webui/fHpWin.h"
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
            dlg->pbOk_Click();
        });
        const KtMain::StartResult start = KtMain::Main({QStringLiteral("x")});
        ASSERT_TRUE(start.run) << boxes.join(u'/').toStdString();
        FeatureWindows::registerAll();
        menu = new fMainMnu;
        menu->show();
        mShellKt::OpenMainDatabase(db);
    }

    // The line and station editor of the environment window: one line, then its stations.
    // Each name goes with its REINS code (line "0001", stations "01", "02" ...).
    void addLineInTheEnvironmentWindow(const QString& line, const QStringList& stations) {
        auto* env = new fInfoWinEx;
        env->setAttribute(Qt::WA_DeleteOnClose, false);
        ASSERT_TRUE(env->Form_Load(menu));
        env->show();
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
            form->pbOk_Click();
        });
        env->findChild<QPushButton*>(QStringLiteral("pbRailChg"))->click();
        EXPECT_TRUE(refused.isEmpty()) << "refused: " << refused.join(u'/').toStdString() << " boxes: "
                                       << boxes.join(u'/').toStdString();
        answers = {MsgBox::vbYes};
        env->pbOK_Click();
        delete env;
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
            d->pbOk_Click();
            if (d->isVisible()) {
                refused << name;
                d->pbCancel_Click();
            }
        });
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

    // 3. A published property at 80,000 yen by the second station, and a customer who
    //    wishes 7 to 10 万円.
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件名, 種別, 物件分類, HP公開, 公開オプション, 賃料, "
                              "沿線, 沿線番号, 駅名, 駅番号, 徒歩, 物件情報更新) VALUES "
                              "(3051, 'グリーンハイツ', 0, 0, True, 0, 80000, '東西線', ?, '高田馬場', ?, 5, 1)"),
               {lineNo.toInt(), stationNo.toInt()});
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, 顧客種別, Email, Email送信) "
                              "VALUES (31, '山田太郎', 0, 'yamada@example.jp', -1)"));
    db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号, 希望番号, 物件種別, 賃料min, 賃料max) "
                              "VALUES (31, 1, 0, 70000, 100000)"));

    // 4. Matching from the property register: the rent shown in yen finds the customer.
    {
        auto* reg = new fEstMastEx;
        reg->ShowSingle(3051, false, nullptr);
        reg->show();
        ASSERT_EQ(reg->ctl<VbTextBox>(QStringLiteral("txtChinryo"))->text(), QStringLiteral("¥80,000"));
        reg->ctl<QPushButton>(QStringLiteral("pbOperator(5)"))->click();
        const auto windows = TestWindows::topLevel<fEstMatch>();
        ASSERT_EQ(windows.size(), 1) << "the property's matching window did not open";
        FlexGrid* m = windows.front()->matchedList();
        EXPECT_EQ(column(m, QStringLiteral("顧客番号")), QStringList{QStringLiteral("31")})
            << "the property-side matching did not find the customer";
        delete windows.front().data();
        delete reg;
    }

    // 5. Matching from the customer register (opened from the main menu): the wish
    //    finds the property.
    {
        menu->ButtonClick(QStringLiteral("pbCustMast"));
        fCustMast* cust = fCustMast::sharedInstance(false);
        ASSERT_NE(cust, nullptr) << "the customer register did not open";
        cust->ctl<QToolButton>(QStringLiteral("ssRibon"), 1)->click();
        auto* no = cust->ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
        QTest::keyClicks(no, QStringLiteral("31"));
        QTest::keyClick(no, Qt::Key_Return);
        cust->ctl<QPushButton>(QStringLiteral("pbMatch"))->click();
        const auto windows = TestWindows::topLevel<fCustMatch>();
        ASSERT_EQ(windows.size(), 1) << "the customer's matching window did not open: " << boxes.join(u'/').toStdString();
        EXPECT_EQ(column(windows.front()->matchList(), QStringLiteral("No")), QStringList{QStringLiteral("3051")})
            << "the customer-side matching did not find the property";
        delete windows.front().data();
    }

    // 6. The website run from the output window writes the property's page, and q5_ftp
    //    uploads it to the office's FTP host.
    {
        FtpTest::Server server(FtpTest::Server::Mode::Plain);
        ASSERT_GT(server.port(), 0);
        FtpHost h;
        h.name = QStringLiteral("@kelto2000");
        h.host = QStringLiteral("127.0.0.1");
        h.port = server.port();
        h.security = 0;
        h.user = FtpTest::kUser;
        h.password = FtpTest::kPassword;
        h.remoteDir = QStringLiteral("www");
        ASSERT_TRUE(FtpHosts::save(h, false));
        for (const char* key : {"Visible0", "Visible1", "Visible2", "Visible3"})
            writeProfileKey(QStringLiteral("system\\SysHp.ini"), QStringLiteral("Homepage"), QString::fromLatin1(key),
                            QStringLiteral("1"));
        SysFile::LoadHomepage();
        boxes.clear();
        QPointer<fHpWin> hp = new fHpWin(nullptr);
        hp->Form_Disp();
        hp->pbHPout_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
        const QString relative = pageOf(QStringLiteral("3051ssi.html"));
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
        if (hp)
            delete hp.data();
    }
}

} // namespace
