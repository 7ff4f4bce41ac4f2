/*
 * Runs the database helpers against real files in a temporary application folder. PrepareDatabases
 * has to run before the main or mail database is opened, because it creates the files and brings
 * them in line with the tables held in SchemaRegistry. Connections are then opened into Database
 * objects and released through the close helpers, which leave them unset. The work and portal
 * databases are not made by that step, so their test creates the files itself.
 */
#include <QProcess>
#include <gtest/gtest.h>

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Engine.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "support/TempAppFolder.h"

using namespace ldb;

namespace {
// Turns a DbError into its number so that a test can compare it; 0 means the call succeeded. Other
// exception types pass through and fail the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DbError& e) {
        return e.number();
    }
    return 0;
}
} // namespace

TEST(DbConnections, NewFolderGetsBothDatabasesWithRegisteredTablesAndViews) {
    TempAppFolder folder;
    // Each suffix in the list yields one 送信済みリスト table, the empty one giving the bare name, hence
    // the count of 3 below.
    mShellKt::PrepareDatabases({QString(), QStringLiteral("1"), QStringLiteral("2")});
    Database db;
    mShellKt::OpenMainDatabase(db);
    EXPECT_TRUE(db.name().endsWith(QLatin1String("db/Q5TavDB.mdb")));
    EXPECT_EQ(mShellKt::CountNumberedTables(db, QStringLiteral("送信済みリスト")), 3);
    EXPECT_TRUE(db.tableExists(u"配信顧客リスト"));
    const QStringList views = db.queryDefs();
    // Adding or removing a stored query means changing this number.
    EXPECT_EQ(views.size(), 23);
    for (const QString& v : views)  // every stored query runs
        EXPECT_EQ(errorOf([&] { db.openRecordset(QStringLiteral("SELECT * FROM ") + v, RecordsetKind::Snapshot); }), 0)
            << v.toStdString();
    // The second argument selects the mail database instead of the main one.
    Database mail;
    mShellKt::OpenMainDatabase(mail, true);
    EXPECT_TRUE(mail.name().endsWith(QLatin1String("db/Q5TavMailDB.mdb")));
    EXPECT_TRUE(mail.tableExists(u"メールアカウントマスタ"));
    mShellKt::CloseObjects(db, mail);
    EXPECT_FALSE(db.isSet());
    EXPECT_FALSE(mail.isSet());

    // The files are protected with the password setting.
    EXPECT_EQ(errorOf([&] { Engine::instance().defaultWorkspace().openDatabase(folder.path(QStringLiteral("db\\Q5TavDB.mdb"))); }),
              3031);
    // The sqlite3 tool sees the tables.
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"), {folder.path(QStringLiteral("db\\Q5TavDB.mdb")), QStringLiteral(".tables")});
    // Where the tool is not installed the wait returns false and this check is skipped, so the
    // test does not depend on it.
    if (tool.waitForFinished(5000)) {
        EXPECT_TRUE(QString::fromUtf8(tool.readAllStandardOutput()).contains(QStringLiteral("Q_配信顧客予定")));
    }
}

TEST(DbConnections, ReopeningChangesNothingAndNewColumnsKeepRows) {
    TempAppFolder folder;
    mShellKt::PrepareDatabases();
    Database db;
    mShellKt::OpenMainDatabase(db);
    db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名) VALUES (7, '東都不動産')"));
    mShellKt::CloseObjects(db);
    // The bytes are read after the connection is closed, so the copy holds the inserted row and
    // can be compared with the file after a second preparation.
    const QByteArray before = [&] {
        QFile f(folder.path(QStringLiteral("db\\Q5TavDB.mdb")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    mShellKt::PrepareDatabases();
    QFile f(folder.path(QStringLiteral("db\\Q5TavDB.mdb")));
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);

    // Registers one more column under an existing table name. The next preparation must add it to
    // the table already on disk, keep row 7 and fill the new column with the default 5.
    FieldDef extra;
    extra.name = QStringLiteral("テスト追加");
    extra.type = FieldType::Long;
    extra.defaultValue = 5;
    SchemaRegistry::instance().registerTable(SchemaRegistry::Main, TableDef{QStringLiteral("業者マスタ"), {extra}, {}});
    mShellKt::PrepareDatabases();
    mShellKt::OpenMainDatabase(db);
    Recordset rs = db.openRecordset(QStringLiteral("SELECT 業者名, テスト追加 FROM 業者マスタ WHERE 業者No=7"));
    EXPECT_EQ(rs[u"業者名"].text(), QStringLiteral("東都不動産"));
    EXPECT_EQ(rs[u"テスト追加"].toLong(), 5);
    mShellKt::CloseObjects(db, rs);
}

TEST(DbConnections, CountNumberedTablesAndDropTempTables) {
    TempAppFolder folder;
    mShellKt::PrepareDatabases();
    Database db;
    mShellKt::OpenMainDatabase(db);
    // Two of these names extend the 送信済みリスト prefix and one has it in the middle; with the bare
    // table from PrepareDatabases that makes 4. The work tables differ in the user part, so that a
    // drop for taro can be seen to spare hanako.
    for (const char16_t* name : {u"送信済みリスト1", u"送信済みリスト1234", u"旧送信済みリスト",
                                 u"棟マスタワーク_taro090507", u"棟マスタワーク_taro101010", u"棟マスタワーク_hanako101010"}) {
        TableDef t{QString::fromUtf16(name), {FieldDef{QStringLiteral("Number")}}, {}};
        db.createTable(t);
    }
    // "", 1, 1234 (counted once: not anchored) and the one merely containing the prefix.
    EXPECT_EQ(mShellKt::CountNumberedTables(db, QStringLiteral("送信済みリスト")), 4);
    // Given an unset database, DropTempTables opens the main one itself and closes it again, so
    // the argument is still unset afterwards. The exact name does not exist here; the two taro
    // tables go because of the prefix.
    Database unset;
    mShellKt::DropTempTables(QStringLiteral("棟マスタワーク_taro111111"), QStringLiteral("棟マスタワーク_taro"), unset);
    EXPECT_FALSE(unset.isSet());
    EXPECT_FALSE(db.tableExists(u"棟マスタワーク_taro090507"));
    EXPECT_FALSE(db.tableExists(u"棟マスタワーク_taro101010"));
    EXPECT_TRUE(db.tableExists(u"棟マスタワーク_hanako101010"));
    // Names that match nothing are no error.
    mShellKt::DropTempTables(QStringLiteral("無い"), QStringLiteral("無い"), db);
    EXPECT_TRUE(db.isSet());  // a database passed in stays open
    Recordset rs = db.openRecordset(QStringLiteral("業者マスタ"));
    // CloseDbObjects takes four database and recordset pairs, and unset ones are allowed among
    // them.
    Database none1, none2, none3;
    Recordset r2, r3, r4;
    mShellKt::CloseDbObjects(db, rs, none1, r2, none2, r3, none3, r4);
    EXPECT_FALSE(db.isSet());
    EXPECT_FALSE(rs.isSet());
}

TEST(DbConnections, WorkDatabaseHasNoPasswordAndPortalCheck) {
    TempAppFolder folder;
    QDir().mkpath(folder.path(QStringLiteral("db")));
    // The work file name is built from the Windows user name. It is created without a password and
    // closed at once, so that OpenWorkDatabase does the opening under test.
    Engine::instance().createDatabase(folder.path(QStringLiteral("db\\") + WindowsUserName() + QStringLiteral("_work.mdb"))).close();
    Database work;
    mShellKt::OpenWorkDatabase(work);
    EXPECT_TRUE(work.isSet());
    mShellKt::CloseObjects(work);

    EXPECT_FALSE(mShellKt::DispPellorinCtl());  // no folder: no message
    QDir().mkpath(folder.path(QStringLiteral("pellorin\\db")));
    const QString portal = folder.path(QStringLiteral("pellorin\\db\\PellorinPortalDB.mdb"));
    Engine::instance().createDatabase(portal, QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("PellorinDbPassword"))).close();
    int shown = 0;
    // Error 3011 means that the engine cannot find the object, here the login table. The prompt
    // must report it without showing the password. The return value 1 stands for the OK button.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        ++shown;
        EXPECT_TRUE(r.prompt.startsWith(QStringLiteral("エラー番号：3011")));
        EXPECT_FALSE(r.prompt.contains(mShellKt::DbPassword(QStringLiteral("PellorinDbPassword"))));
        return 1;
    });
    EXPECT_FALSE(mShellKt::DispPellorinCtl());  // no login table: message
    EXPECT_EQ(shown, 1);
    Database p;
    mShellKt::OpenPellorinDatabase(portal, p);
    p.createTable(TableDef{QStringLiteral("MST_LOGIN_ACCOUNT"), {FieldDef{QStringLiteral("USER_NAME")}}, {}});
    p.execute(QStringLiteral("INSERT INTO MST_LOGIN_ACCOUNT (USER_NAME) VALUES ('admin')"));
    mShellKt::CloseObjects(p);
    // With the login table and one account present the check succeeds.
    EXPECT_TRUE(mShellKt::DispPellorinCtl());
    // The handler refers to the local counter, so it must be removed before the test returns.
    MsgBox::setHandler({});
}
