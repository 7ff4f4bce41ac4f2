// The database investigation request: the version window and a start with Ctrl held
// send the same cleaned snapshot to the same support address.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

#include "StartupFixture.h"
#include "core_os/FakeLauncher.h"
#include "core/accounts/StoredPassword.h"
#include "shell/mainmenu/MainMenuLinks.h"
#include "core/shellkt/mShellKt_db.h"
#include "shell/startup/fSysVer.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"
#include "shell/mainmenu/FeatureRequests.h"
#include "ui/WindowRegistry.h"
#include "platform/os/AppEnv.h"

namespace {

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
        f.write("#!/bin/sh\n");
        f.close();
        QFile::setPermissions(mailer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(bin.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        fSysVer::setMailProgram(mailer);
        // The system's temporary folder of this test.
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tmp.path().toLocal8Bit());
    }
    void TearDown() override {
        fSysVer::setMailProgram(QString());
        if (savedTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmp);
        StartupFixture::TearDown();
    }
    void setSupportAddress(const QString& address) {
        IniFile::writeString(native("system\\SysProduct.ini"), u"Product", u"SupportMail", address);
    }
    // The folders of the system's temporary folder.
    QStringList tempFolders() const { return QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name); }
    QString argAfter(const QStringList& args, const char* option) {
        return args.value(args.indexOf(QString::fromLatin1(option)) + 1);
    }

    QTemporaryDir bin;
    QTemporaryDir tmp;
    QByteArray savedTmp;
    QString mailer;
    FakeLauncher launcher;
};

// The number of a process that has ended.
qint64 endedPid() {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST_F(SupportMailTest, BothRequestsSendACleanedSnapshotToTheProductsSupportAddress) {
    const QString hash = StoredPassword::hash(QStringLiteral("secret"));
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        db.execute(QStringLiteral("DELETE FROM VPN管理者マスタ"));
        db.execute(QStringLiteral("INSERT INTO VPN管理者マスタ (ライセンスNO, ログイン名, パスワード) VALUES (1, 'a', ?)"), {hash});
        db.execute(QStringLiteral("UPDATE VPN共通定義マスタ SET 管理者パスワード=?"), {hash});
        db.execute(QStringLiteral("DELETE FROM データパスマスタ"));
        db.execute(QStringLiteral("INSERT INTO データパスマスタ (用途ID, Password) VALUES (1, ?)"), {hash});
        db.execute(QStringLiteral("INSERT INTO データパスマスタ (用途ID, Password) VALUES (2, ?)"), {hash});
        db.close();
    }
    // The product's support address; a key of the same name in SysCfg.ini is not it.
    IniFile::writeString(native("system\\SysProduct.ini"), u"Product", u"SupportMail", QStringLiteral("help@maker.example"));
    IniFile::writeString(native("system\\SysCfg.ini"), u"Option", u"SupportMail", QString());

    {
        fSysVer window;
        window.SendDatabase();
    }
    fOpening::instance().SendDatabaseMail();

    ASSERT_EQ(launcher.started.size(), 2) << prompts.join(u'|').toStdString();
    EXPECT_EQ(titles.count(QStringLiteral("データベース送信確認")), 2);
    EXPECT_FALSE(titles.contains(QStringLiteral("メール送信")));
    const QString live = QFileInfo(native("db\\Q5TavDB.mdb")).absoluteFilePath();
    for (const FakeLauncher::Start& start : launcher.started) {
        EXPECT_EQ(start.program, mailer);
        EXPECT_EQ(start.arguments.last(), QStringLiteral("help@maker.example"));
        EXPECT_EQ(argAfter(start.arguments, "--subject"), QStringLiteral("賃貸版　データベース調査依頼"));
        const QString copy = argAfter(start.arguments, "--attach");
        ASSERT_TRUE(QFile::exists(copy)) << copy.toStdString();
        EXPECT_NE(QFileInfo(copy).absoluteFilePath(), live);
        // The snapshot opens without the database password and holds no password hash.
        ldb::Database db = ldb::Engine::instance().defaultWorkspace().openDatabase(copy);
        for (const char* sql : {"SELECT パスワード FROM VPN管理者マスタ", "SELECT 管理者パスワード FROM VPN共通定義マスタ",
                                "SELECT Password FROM データパスマスタ"}) {
            ldb::Recordset rs = db.openRecordset(QString::fromUtf8(sql), ldb::RecordsetKind::Snapshot);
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
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Password FROM データパスマスタ WHERE 用途ID=2"),
                                         ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs.field(0).text(), hash);
    rs.close();
    db.close();
}

// The snapshot holds the office's data: it is made in a folder of the system's temporary
// folder that only this user can open, never in the data folder (shared by the staff,
// perhaps over the network).
TEST_F(SupportMailTest, SnapshotStaysOutOfTheDataFolderInAFolderOnlyTheUserOpens) {
    fSysVer window;
    window.SendDatabase();
    ASSERT_EQ(launcher.started.size(), 1) << prompts.join(u'|').toStdString();
    const QString copy = argAfter(launcher.started[0].arguments, "--attach");
    ASSERT_TRUE(QFile::exists(copy)) << copy.toStdString();
    EXPECT_FALSE(Launcher::isInsideAppFolder(copy)) << copy.toStdString();
    // Temp holds nothing but the shipped files of the installation.
    QStringList inTemp = QDir(native("Temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& shipped : QDir(AppEnv::sharePath(QStringLiteral("Temp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        inTemp.removeAll(shipped);
    EXPECT_TRUE(inTemp.isEmpty()) << inTemp.join(u' ').toStdString();
    const QFileInfo folder(QFileInfo(copy).absolutePath());
    EXPECT_EQ(QDir::cleanPath(folder.absolutePath()), QDir::cleanPath(QFileInfo(tmp.path()).absoluteFilePath()));
    EXPECT_EQ(folder.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QFileInfo(copy).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
}

// The system's own compose window takes the snapshot and has sent or dropped it when it
// closes: the folder goes then. The desktop's mail program reads it whenever it likes:
// the folder goes at the next start (when its process has ended), as do those that
// earlier versions left in the data folder.
TEST_F(SupportMailTest, SnapshotGoesWhenTheHandOverEndsOrAtTheNextStart) {
    IniFile::writeString(native(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysEnv.ini")), u"Mailer",
                         u"OutlookMode", QStringLiteral("2"));
    QString attached;
    bool presentWhileOpen = false;
    WindowRegistry::registerFactory<fMailSendRequest>([&](const FeatureRequest&, const fMailSendRequest& r) -> QWidget* {
        attached = r.Attachments;
        presentWhileOpen = QFile::exists(r.Attachments);
        return nullptr;  // a modal window, already closed
    });
    fSysVer::SendDatabaseRequest(nullptr, QStringLiteral("確認"), QStringLiteral("本文"));
    WindowRegistry::registerFactory<fMailSendRequest>({});
    EXPECT_TRUE(presentWhileOpen) << attached.toStdString();
    EXPECT_FALSE(QFile::exists(attached));
    EXPECT_TRUE(tempFolders().isEmpty()) << tempFolders().join(u' ').toStdString();
    EXPECT_TRUE(launcher.started.isEmpty());

    // Through the desktop's mail program the snapshot stays for this run.
    IniFile::writeString(native(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysEnv.ini")), u"Mailer",
                         u"OutlookMode", QStringLiteral("0"));
    fSysVer::SendDatabaseRequest(nullptr, QStringLiteral("確認"), QStringLiteral("本文"));
    ASSERT_EQ(launcher.started.size(), 1);
    const QStringList running = tempFolders();
    ASSERT_EQ(running.size(), 1);

    // What ended processes left: the next start removes it; a running process's stays,
    // and so does a folder of another user's name in the data folder.
    const QString ended = QString::number(endedPid());
    QDir(tmp.path()).mkpath(QStringLiteral("q5tav-dbsend-") + ended + QStringLiteral("-abc123/x"));
    QDir().mkpath(native(QStringLiteral("Temp\\dbsend_") + WindowsUserName() + u'_' + ended));
    QDir().mkpath(native(QStringLiteral("Temp\\dbsend_someoneelse_") + ended));
    fSysVer::RemoveOldSnapshots();
    EXPECT_EQ(tempFolders(), running);
    QStringList left = QDir(native("Temp")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& shipped : QDir(AppEnv::sharePath(QStringLiteral("Temp"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        left.removeAll(shipped);
    EXPECT_EQ(left, QStringList{QStringLiteral("dbsend_someoneelse_") + ended});
}

// The support address from the settings reaches the mail program only as a plain mail
// address: anything else (a mailto: text with an attachment, an option, two addresses)
// is refused with a message, and no snapshot is made.
TEST_F(SupportMailTest, OnlyAPlainMailAddressIsAccepted) {
    struct Case {
        const char* address;
        bool sent;
    };
    const Case cases[] = {
        {"help@maker.example", true},
        {"first.last+db@sub.maker-site.co.jp", true},
        {"mailto:help@maker.example?attach=/etc/passwd", false},
        {"help@maker.example?attach=/etc/passwd", false},
        {"--attach=/etc/shadow", false},
        {"-help@maker.example", false},
        {"help@maker.example evil@other.example", false},
        {"help@maker.example,evil@other.example", false},
        {"help@maker", false},
        {"help@-maker.example", false},
        {"help@maker..example", false},
        {".help@maker.example", false},
        {"help", false},
    };
    for (const Case& c : cases) {
        setSupportAddress(QString::fromLatin1(c.address));
        launcher.started.clear();
        titles.clear();
        fSysVer::SendDatabaseRequest(nullptr, QStringLiteral("確認"), QStringLiteral("本文"));
        if (c.sent) {
            ASSERT_EQ(launcher.started.size(), 1) << c.address;
            EXPECT_EQ(launcher.started[0].arguments.last(), QString::fromLatin1(c.address));
        } else {
            EXPECT_TRUE(launcher.started.isEmpty()) << c.address;
            EXPECT_TRUE(titles.contains(QStringLiteral("メール送信"))) << c.address;
        }
    }
    // Only the accepted addresses made a snapshot.
    EXPECT_EQ(tempFolders().size(), 2);
}

} // namespace
