// The website output run of a new office, from the output window with its real steps and
// generators: a fresh data folder, one published property, the kinds chosen in the
// website settings, the host setting of the main site; the run writes the property's
// page and the upload program q5_ftp sends it to an FTP server on 127.0.0.1.
#include <QCoreApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <random>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/SysFile.h"
#include "core/config/SysFile_homepage.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "support/ProfileKeys.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "web/Html.h"
#include "web/PageWriter.h"
#include "webui/fHpWin.h"
#include "webui/upload/FtpHosts.h"
#include "webui/upload/FtpUploadJob.h"
#include "webui_upload/FtpTestServer.h"

namespace {

class FirstSite : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        mShellKt::PrepareDatabases();
        // The website settings of the office: residential and business kinds shown.
        for (const char* key : {"Visible0", "Visible1", "Visible2", "Visible3"})
            writeProfileKey(QStringLiteral("system\\SysHp.ini"), QStringLiteral("Homepage"),
                            QString::fromLatin1(key), QStringLiteral("1"));
        // The office uploads through the system's own uploader ("FFFTPを使用する").
        SettingsFile(SettingsPaths::sysCfgFile()).write(QStringLiteral("Upload"), QStringLiteral("UseFtpClient"), QStringLiteral("0"));
        SysFile::LoadHomepage();
        SysFile::LoadConfig();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return int(MsgBox::vbOK);
        });
        mShellKt::OpenMainDatabase(db);
    }
    void TearDown() override {
        if (window)
            delete window.data();
        MsgBox::setHandler({});
        Html::ResetRun();
        mShellKt::CloseObjects(db);
        ConfigSetting = ConfigSettingType{};
        HpGeneralSetting = HpGeneralSettingType{};
    }
    void hostSetting(const FtpTest::Server& s) {
        FtpHost h;
        h.name = QStringLiteral("@kelto2000");
        h.host = QStringLiteral("127.0.0.1");
        h.port = s.port();
        h.security = 0;
        h.user = FtpTest::kUser;
        h.password = FtpTest::kPassword;
        h.remoteDir = QStringLiteral("www");
        ASSERT_TRUE(FtpHosts::save(h, false));
    }
    // The output run as the button starts it.
    void run() {
        window = new fHpWin(nullptr);
        window->Form_Disp();
        window->pbHPout_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The page of the property below Html\syousai (in its bucket folder), relative to Html.
    QString pageOf(const QString& fileName) const {
        QDirIterator it(folder.path(QStringLiteral("Html\\syousai")), {fileName}, QDir::Files, QDirIterator::Subdirectories);
        return it.hasNext() ? QDir(folder.path(QStringLiteral("Html"))).relativeFilePath(it.next()) : QString();
    }
    // The one box of a run whose property (no 種目, no station) no list shows: the note naming it.
    bool onlyTheUnlistedNote() const {
        return boxes.size() == 1 && boxes[0].startsWith(QStringLiteral("次の公開物件はホームページのどの物件一覧にも載っていません。"))
               && boxes[0].contains(QStringLiteral("・物件番号 3051 グリーンハイツ："));
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    TempAppFolder folder;
    ldb::Database db;
    QPointer<fHpWin> window;
    QStringList boxes;
};

TEST_F(FirstSite, TheRunWritesThePublishedPropertysPageAndTheUploaderSendsIt) {
    FtpTest::Server server(FtpTest::Server::Mode::Plain);
    ASSERT_GT(server.port(), 0);
    hostSetting(server);
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件名, 種別, 物件分類, HP公開, 公開オプション, 賃料, 物件情報更新) "
                              "VALUES (3051, 'グリーンハイツ', 0, 0, True, 0, 80000, 1)"));
    EXPECT_EQ(ConfigSetting.UseFtpClient, 0);

    run();
    EXPECT_TRUE(onlyTheUnlistedNote()) << boxes.join(u'/').toStdString();
    const QString relative = pageOf(QStringLiteral("3051ssi.html"));
    ASSERT_FALSE(relative.isEmpty());
    const QString page = folder.path(QStringLiteral("Html/") + relative);
    // The property table with the default detail items: the labels and the rent.
    const QString text = TextCodec::fromCp932(read(page));
    EXPECT_TRUE(text.contains(QStringLiteral("<td class=\"shotitle\">賃料</td>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("￥80,000")));

    ASSERT_TRUE(FtpTest::uploadEnded());
    EXPECT_EQ(read(server.remoteFile(QStringLiteral("www/") + relative)), read(page));
    for (const QString& f : server.files())
        EXPECT_FALSE(f.contains(QStringLiteral(".q5part"))) << f.toStdString();
    // Uploaded: the mark is cleared.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 物件情報更新 FROM T_取扱物件 WHERE 物件番号=3051")), QStringList{QStringLiteral("0")});
}

TEST_F(FirstSite, WithoutAHostSettingTheRunSaysTheSiteWasNotUploadedAndKeepsTheMark) {
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件名, 種別, 物件分類, HP公開, 公開オプション, 物件情報更新) "
                              "VALUES (3051, 'グリーンハイツ', 0, 0, True, 0, 1)"));
    run();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("・ホームページ：FTPホスト設定「@kelto2000」に接続先とユーザー名がありません。")))
        << boxes[0].toStdString();
    EXPECT_FALSE(pageOf(QStringLiteral("3051ssi.html")).isEmpty());
    EXPECT_FALSE(window.isNull());
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 物件情報更新 FROM T_取扱物件 WHERE 物件番号=3051")), QStringList{QStringLiteral("1")});
}

// A page run killed at random points ten times leaves temporary page files; a later run
// removes them at its start and neither they nor a part of a file reach the server.
TEST_F(FirstSite, PageWritesKilledAtRandomLeaveNoTemporaryNameOnTheServer) {
    FtpTest::Server server(FtpTest::Server::Mode::Plain);
    ASSERT_GT(server.port(), 0);
    hostSetting(server);
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件名, 種別, 物件分類, HP公開, 公開オプション, 物件情報更新) "
                              "VALUES (3051, 'グリーンハイツ', 0, 0, True, 0, 1)"));
    std::mt19937 random(3051);
    std::uniform_int_distribution<int> delay(20, 400);
    const QString ready = folder.path(QStringLiteral("writer.ready"));
    for (int kill = 0; kill < 10; ++kill) {
        QFile::remove(ready);
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("Q5TAV_FOLDER"), AppEnv::nativePath(AppFolder()));
        env.insert(QStringLiteral("FIRST_SITE_PAGE_WRITER"), ready);
        writer.setProcessEnvironment(env);
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=FirstSitePageWriter.*")});
        ASSERT_TRUE(writer.waitForStarted(10000));
        QElapsedTimer t;
        t.start();
        while (!QFileInfo::exists(ready) && t.elapsed() < 30000)
            QThread::msleep(10);
        QThread::msleep(delay(random));
        writer.kill();
        ASSERT_TRUE(writer.waitForFinished(10000));
    }
    // The killed runs are long past when the next one starts (a younger temporary file may
    // be another PC's write at work and is left, never sent).
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addSecs(-2 * SafeFile::kLeftoverAgeSeconds);
    for (QDirIterator left(folder.path(QStringLiteral("Html")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         left.hasNext();) {
        left.next();
        if (!SafeFile::isTemporaryName(left.fileName()))
            continue;
        QFile f(left.filePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    run();
    EXPECT_TRUE(onlyTheUnlistedNote()) << boxes.join(u'/').toStdString();
    ASSERT_TRUE(FtpTest::uploadEnded());
    QDirIterator local(folder.path(QStringLiteral("Html")), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (local.hasNext())
        EXPECT_FALSE(SafeFile::isTemporaryName(QFileInfo(local.next()).fileName())) << local.filePath().toStdString();
    ASSERT_FALSE(server.files().isEmpty());
    for (const QString& f : server.files()) {
        const QString name = f.section(u'=', 0, 0).section(u'/', -1);
        EXPECT_FALSE(SafeFile::isTemporaryName(name) || name.endsWith(QStringLiteral(".q5part"))) << f.toStdString();
        EXPECT_EQ(read(server.remoteFile(f.section(u'=', 0, 0))), read(folder.path(QStringLiteral("Html/") + f.section(u'=', 0, 0).mid(4))))
            << f.toStdString();
    }
}

// Runs only as the writer of the test above: writes detail pages line by line, page
// after page, until it is killed (at most half a minute).
TEST(FirstSitePageWriter, WritesPagesUntilKilled) {
    const QString ready = qEnvironmentVariable("FIRST_SITE_PAGE_WRITER");
    if (ready.isEmpty())
        GTEST_SKIP();
    const QString pages = AppFolder() + QStringLiteral("Html\\syousai\\0\\");
    QDir().mkpath(AppEnv::nativePath(pages));
    QFile signal(ready);
    ASSERT_TRUE(signal.open(QIODevice::WriteOnly));
    signal.close();
    QElapsedTimer t;
    t.start();
    for (int n = 0; t.elapsed() < 30000; n = (n + 1) % 50) {
        PageWriter page(pages + QString::number(3000 + n) + QStringLiteral("ssi.html"));
        for (int line = 0; line < 2000; ++line)
            page.writeLine(QStringLiteral("<p>グリーンハイツ %1</p>").arg(line));
        page.close();
    }
}

} // namespace
