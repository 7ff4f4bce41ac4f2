// The database investigation request: the version window and a start with Ctrl held
// send the same cleaned snapshot to the same support address.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "StartupFixture.h"
#include "core_os/FakeLauncher.h"
#include "core/accounts/StoredPassword.h"
#include "core/mainmenu/MainMenuLinks.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/startup/fSysVer.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"

namespace {

// Replaces the mail program with a file of its own and reads each start from launcher.started, so
// a test checks the arguments of the request and no mail is sent.
class SupportMailTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        ASSERT_TRUE(Installation::Run());
        resetMainMenuLinks();
        // A stand-in for the desktop mail composer, outside the data folder.
        mailer = bin.path() + QStringLiteral("/xdg-email");
        QFile f(mailer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A script with only this first line is valid and ends at once without doing anything.
        f.write("#!/bin/sh\n");
        f.close();
        // A newly written file is not executable, and without that right it could not be started
        // as a program.
        QFile::setPermissions(mailer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(bin.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        fSysVer::setMailProgram(mailer);
    }
    void TearDown() override {
        // The program path is static in fSysVer and outlives the fixture. It has to be reset, or
        // later tests would point at a file that is deleted together with bin.
        fSysVer::setMailProgram(QString());
        StartupFixture::TearDown();
    }
    QString argAfter(const QStringList& args, const char* option) {
        // value() returns an empty text when the option is the last argument, where at() would go
        // past the end of the list.
        return args.value(args.indexOf(QString::fromLatin1(option)) + 1);
    }

    QTemporaryDir bin;
    QString mailer;
    FakeLauncher launcher;
};

TEST_F(SupportMailTest, BothRequestsSendACleanedSnapshotToTheProductsSupportAddress) {
    // One hash is written to all the places that hold a password, so the same value can be looked
    // for in the live database at the end.
    const QString hash = StoredPassword::hash(QStringLiteral("secret"));
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // Clears the table so that its content is known, then adds a row with a password. The
        // check of the snapshot needs such rows, or it would find nothing to be empty.
        db.execute(QStringLiteral("DELETE FROM VPN管理者マスタ"));
        db.execute(QStringLiteral("INSERT INTO VPN管理者マスタ (ライセンスNO, ログイン名, パスワード) VALUES (1, 'a', ?)"), {hash});
        db.execute(QStringLiteral("UPDATE VPN共通定義マスタ SET 管理者パスワード=?"), {hash});
        db.execute(QStringLiteral("DELETE FROM データパスマスタ"));
        db.execute(QStringLiteral("INSERT INTO データパスマスタ (用途ID, Password) VALUES (1, ?)"), {hash});
        db.execute(QStringLiteral("INSERT INTO データパスマスタ (用途ID, Password) VALUES (2, ?)"), {hash});
        // Closed before the requests run, so they copy a database that already holds these rows
        // and is no longer in use here.
        db.close();
    }
    // The product's support address; a key of the same name in SysCfg.ini is not it.
    IniFile::writeString(native("system\\SysProduct.ini"), u"Product", u"SupportMail", QStringLiteral("help@maker.example"));
    IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"SupportMail", QString());

    {
        // The first request comes from the version window, the second from the opening window.
        // Both go through the same checks below.
        fSysVer window;
        window.SendDatabase();
    }
    fOpening::instance().SendDatabaseMail();

    // Each request has to start the mail program once. The loop below reads both starts, so a
    // missing one must end the test here.
    ASSERT_EQ(launcher.started.size(), 2) << prompts.join(u'|').toStdString();
    EXPECT_EQ(titles.count(QStringLiteral("データベース送信確認")), 2);
    EXPECT_FALSE(titles.contains(QStringLiteral("メール送信")));
    const QString live = QFileInfo(native("db\\Q5TavDB.mdb")).absoluteFilePath();
    for (const FakeLauncher::Start& start : launcher.started) {
        EXPECT_EQ(start.program, mailer);
        // The address is the last argument, after all options, and comes from SysProduct.ini.
        EXPECT_EQ(start.arguments.last(), QStringLiteral("help@maker.example"));
        EXPECT_EQ(argAfter(start.arguments, "--subject"), QStringLiteral("賃貸版　データベース調査依頼"));
        const QString copy = argAfter(start.arguments, "--attach");
        // The copy has to outlast the request, because a mail composer reads the attachment after
        // it was started.
        ASSERT_TRUE(QFile::exists(copy)) << copy.toStdString();
        // Compared as absolute paths, so a different spelling of the live file would not pass as a
        // copy.
        EXPECT_NE(QFileInfo(copy).absoluteFilePath(), live);
        // The snapshot opens without the database password and holds no password hash.
        ldb::Database db = ldb::Engine::instance().defaultWorkspace().openDatabase(copy);
        // One query for each table filled above, with the password column as field 0.
        for (const char* sql : {"SELECT パスワード FROM VPN管理者マスタ", "SELECT 管理者パスワード FROM VPN共通定義マスタ",
                                "SELECT Password FROM データパスマスタ"}) {
            ldb::Recordset rs = db.openRecordset(QString::fromUtf8(sql), ldb::RecordsetKind::Snapshot);
            // Rows are counted because cleaning has to blank the passwords and keep the rows; an
            // empty table would otherwise pass without one comparison.
            int rows = 0;
            for (; !rs.eof(); rs.moveNext(), ++rows)
                EXPECT_EQ(rs.field(0).text(), QString()) << sql;
            EXPECT_GT(rows, 0) << sql;
            rs.close();
        }
        db.close();
    }
    // The live database keeps its passwords.
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The hash is still in the row written at the start, so the cleaning worked on the copy and
    // not on the live file before copying.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Password FROM データパスマスタ WHERE 用途ID=2"),
                                         ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs.field(0).text(), hash);
    rs.close();
    db.close();
}

} // namespace
