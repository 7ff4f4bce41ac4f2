// The automatic flyer sender as the matching list starts it, on a new data folder (the
// installation's default mail templates): the mails at a scripted SMTP server, the sent
// rows, the lock given back, and a second start refused while a run holds the lock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/os/mLockKey.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/cSenderChecker.h"
#include "platform/db/Database.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "shell/startup/Installation.h"
#include "support/FakeMailServers.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"

namespace {

// Runs the sender as a process of its own: SetUp fills the main database, the mail account
// database and an ini file, run() starts the program and keeps this process's event loop going,
// and the tests read back what reached the SMTP server and the tables. The two processes meet in
// the data folder, the job file and the server's port, so rows, settings and lock file must be
// written before run(). The lock test puts a foreign lock in place first and expects an untouched
// hand-off list.
class AutoSender : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting is global to the test process; the copy goes back in TearDown so that later
        // tests meet what they had before.
        savedConfig = ConfigSetting;
        ConfigSetting = ConfigSettingType{};
        // The inserts below need their tables, so the files, the databases and the connection come
        // first, in this order.
        Installation::copyDefaultFiles();
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // Each inner list holds one statement, taken as sql[0]. The numbers tie the rows together:
        // customer 1 gets property 100 under category 0, customer 2 property 101 under category 2,
        // and templates 1 to 3 are named again by the ini values.
        const QStringList rows[] = {
            {QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客コード,氏名,担当者,Email,Email送信) VALUES (1,'C1','山田太郎','田中','c1@x.jp',-1)")},
            {QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客コード,氏名,担当者,Email,Email送信) VALUES (2,'C2','鈴木花子','田中','c2@x.jp',-1)")},
            {QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,種別,物件分類,賃料) VALUES (100,'A-100','メゾン青葉',0,0,80000)")},
            {QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,種別,物件分類,賃料) VALUES (101,'A-101','コーポ若葉',0,0,70000)")},
            // customer 2 was told of 101 before; it is now under negotiation
            {QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名,帯送信) VALUES (2,101,'コーポ若葉','24/04/01')")},
            // the hand-off: 1 wish matching (wish 1), 2 the 商談中 notice
            {QStringLiteral("INSERT INTO 選択送信リスト (顧客番号,物件番号,希望番号,カテゴリ) VALUES (1,100,1,0)")},
            {QStringLiteral("INSERT INTO 選択送信リスト (顧客番号,物件番号,希望番号,カテゴリ) VALUES (2,101,0,2)")},
            {QStringLiteral("INSERT INTO 雛形署名マスタ (番号,切替フラグ,携帯フラグ,動作,件名,本体) VALUES (1,1,1,2,'新着物件のご案内','[[ %顧客名% ]] 様')")},
            {QStringLiteral("INSERT INTO 雛形署名マスタ (番号,切替フラグ,携帯フラグ,動作,件名,本体) VALUES (2,1,1,11,'物件状況のお知らせ','[[ %顧客名% ]] 様')")},
            {QStringLiteral("INSERT INTO 雛形署名マスタ (番号,切替フラグ,携帯フラグ,動作,件名,本体) VALUES (3,2,1,-1,'','青葉不動産')")},
        };
        for (const QStringList& sql : rows)
            db.execute(sql[0]);
        // The accounts are written through a second connection, closed again before the program
        // starts.
        ldb::Database mailDb;
        mShellKt::OpenMainDatabase(mailDb, true);
        // The server's port is known only at run time, so it is bound as a parameter. The password
        // is stored encoded by mLockKey. The account number 1 is the one that SenderAccountNo
        // names.
        mailDb.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号,分割番号,アカウント名,smtp,SMTPポート番号,Email,名前,タイムアウト,パスワード) "
                                  "VALUES (1,0,'営業','127.0.0.1',?,'office@x.jp','青葉不動産',5,?)"),
                   {QString::number(server.port()), mLockKey::EncodeText(QStringLiteral("pw-secret"))});
        mShellKt::CloseObjects(mailDb);
        // The user's name leads the file name, here testerSysMail.ini, so run() must pass the same
        // user.
        const SettingsFile mail(SettingsPaths::systemFile(user + QStringLiteral("SysMail.ini")));
        // The first entry spells out std::pair, from which the list takes its element type; the
        // bare braces after it convert to that. Categories 0 and 2 are switched on, with template
        // 1 and template 2 for the mail and row 3 as the signature of both.
        for (const auto& [key, value] : {std::pair{"SenderAccountNo", "1"}, {"SendCategory0", "1"}, {"SendCategory2", "1"},
                                         {"PcNormalTemplateNo", "1"}, {"PcChangeTemplateNo", "2"},
                                         {"PcNormalSignatureNo", "3"}, {"PcChangeSignatureNo", "3"}})
            mail.write(QStringLiteral("Parameter"), QString::fromLatin1(key), QString::fromLatin1(value));
        cSenderChecker::instance().setUserName(user);
    }
    void TearDown() override {
        mShellKt::CloseObjects(db);
        ConfigSetting = savedConfig;
    }

    // Starts the program as the list does (its data folder in the environment, the
    // passwords in a job file) and lets the scripted server answer until it ends.
    bool run(QProcess& p) {
        // The job lies in the temporary folder; the first test expects it gone after the run.
        const QString job = folder.path(QStringLiteral("job.txt"));
        QFile f(job);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write("-n\n-n\n");
        // Closed before the start, so that the child reads the whole content.
        f.close();
        const QString program = Launcher::findProgram(QStringLiteral(Q5TAV_AUTOSENDER_PROGRAM));
        // An ASSERT would need a function returning void; this one returns bool, so the check is
        // an EXPECT.
        EXPECT_FALSE(program.isEmpty());
        // The child gets the whole environment of the test plus the data folder; an empty
        // environment would lose entries such as PATH.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("Q5TAV_FOLDER"), AppEnv::nativePath(AppFolder()));
        p.setProcessEnvironment(env);
        p.start(program, {QStringLiteral("-r"), QStringLiteral("0"), user, QStringLiteral("-j"), job});
        QElapsedTimer t;
        t.start();
        // The server answers from this process's event loop, so a blocking wait would leave the
        // child without a reply. The loop ends with the child or after 30 seconds.
        while (p.state() != QProcess::NotRunning && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // True says that nothing runs any more, not how it ended; the exit code is the caller's to
        // check.
        return p.state() == QProcess::NotRunning;
    }
    QString lock() const { return AppEnv::appPath(QStringLiteral("interlock")); }

    // Declared first, so it is built before the other members and destroyed after them; the
    // database files lie in it.
    TempAppFolder folder;
    ldb::Database db;
    ConfigSettingType savedConfig;
    FakeMail::SmtpServer server;
    const QString user = QStringLiteral("tester");
};

TEST_F(AutoSender, EachCustomerGetsTheBandMailOfItsCategoryAndTheSendIsRecorded) {
    QProcess p;
    ASSERT_TRUE(run(p)) << p.readAllStandardError().constData();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    // Fatal, because the two index accesses below need both mails.
    ASSERT_EQ(server.delivered.size(), 2);
    MimeMessage first, second;
    first.loadBytes(server.delivered[0].data);
    second.loadBytes(server.delivered[1].data);
    EXPECT_EQ(first.subject(), QStringLiteral("新着物件のご案内"));
    EXPECT_TRUE(first.bodyText().contains(QStringLiteral("山田太郎 様"))) << first.bodyText().toStdString();
    EXPECT_TRUE(first.bodyText().contains(QStringLiteral("メゾン青葉")));
    EXPECT_TRUE(first.bodyText().contains(QStringLiteral("青葉不動産")));
    // An opening mark left in the text would mean a field that was not filled in.
    EXPECT_FALSE(first.bodyText().contains(QStringLiteral("[[ %")));
    EXPECT_EQ(second.subject(), QStringLiteral("物件状況のお知らせ"));
    EXPECT_TRUE(second.bodyText().contains(QStringLiteral("鈴木花子 様")));
    EXPECT_TRUE(second.bodyText().contains(QStringLiteral("コーポ若葉")));
    // The sent list keeps two-digit years, the customer table four: 24/06/01 against 2024/06/01.
    const QString today = Clock::today().toString(QStringLiteral("yy/MM/dd"));
    // Customer 1 gets a new row with wish 1 from the hand-off. Customer 2 keeps a single row: the
    // date 24/04/01 of the earlier notice is replaced by today's.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 顧客番号, 物件番号, 物件名, 希望番号, 帯送信 FROM 送信済みリスト ORDER BY 顧客番号")),
              (QStringList{QStringLiteral("1|100|メゾン青葉|1|") + today, QStringLiteral("2|101|コーポ若葉|0|") + today}));
    // Category 2 alone sets this column, so customer 1 does not appear.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 顧客番号 FROM 送信済みリスト WHERE 商談中送信<>0")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 最終帯送信日 FROM 顧客マスタ ORDER BY 顧客番号")),
              QStringList(2, Clock::today().toString(QStringLiteral("yyyy/MM/dd"))));
    EXPECT_FALSE(QFile::exists(lock()));
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("job.txt")))) << "the job with the passwords is removed";
}

TEST_F(AutoSender, ASecondStartWhileARunHoldsTheLockSendsNothing) {
    QFile f(lock());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A lock is two lines in code page 932, the time and the user. The present time makes it the
    // lock of a run going on now; ReadFileUser below gives back the second line.
    f.write(TextCodec::toCp932(QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) +
                               QStringLiteral("\r\nother\r\n")));
    f.close();
    QProcess p;
    ASSERT_TRUE(run(p));
    EXPECT_EQ(server.delivered.size(), 0);
    EXPECT_EQ(cSenderChecker::ReadFileUser(lock()), QStringLiteral("other")) << "the running sender's lock stays";
    // Both hand-off rows are still waiting for a later run.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT COUNT(*) FROM 選択送信リスト")), QStringList{QStringLiteral("2")});
}

} // namespace
