// The mail database file: its tables, the per-set tables of every data set, the
// password, the receive work tables and the clean-up of left-over work tables.
#include <sqlite3.h>

#include <QRegularExpression>

#include "mail/MailStoreFixture.h"
#include "mail/mMail_store.h"
#include "platform/db/Connection.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Workspace.h"

namespace {

// Turns an expected failure into a number to compare, with 0 for no error. An exception that is
// not an AppError passes through and fails the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

QStringList tableNames(const ldb::Database& db) {
    QStringList out;
    for (const ldb::TableDefInfo& t : db.tableDefs())
        out << t.name;
    // Sorted, so that comparisons do not depend on the order in which the tables were made.
    out.sort();
    return out;
}

// Every table of the file as SQLite sees it, internal ones included.
QStringList allTables(const ldb::Database& db) {
    QStringList out;
    sqlite3_stmt* s = nullptr;
    // Asks SQLite directly on the handle's own connection. sqlite_master lists the tables of the
    // file but not a connection's temporary ones, and the work table test below relies on that.
    sqlite3_prepare_v2(db.connection()->handle(),
                       "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", -1, &s, nullptr);
    // The text pointer is good only until the next step, so each name is copied at once.
    while (sqlite3_step(s) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    // A statement left open would keep SQLite from closing the connection.
    sqlite3_finalize(s);
    return out;
}

QStringList columnsOf(ldb::Database& db, const QString& table) {
    QStringList out;
    // SELECT * gives the columns in table order, which is what the callers compare. The brackets
    // are needed because a work table's name may start with a digit.
    ldb::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT * FROM [") + table + u']', ldb::RecordsetKind::Snapshot);
    for (int i = 0; i < rs.fieldCount(); ++i)
        out << rs.field(i).name();
    rs.close();
    return out;
}

// The store table, the one of set 2 and a work table are all held against this one list, so a
// change of columns has to reach all three.
const QStringList kFolderColumns = {
    "GOID",   "フラグ", "保存フォルダ", "分類",   "顧客番号",       "アドレス", "件名", "アカウントID",
    "差出人", "受信日", "受信時間",     "担当ID", "添付ファイル数", "重要度",   "PIN",  "本文"};

} // namespace

using MailDatabaseTest = MailStoreFixture;

TEST(MailDatabase, NewFolderGetsEveryTableAndOpensOnlyWithThePassword) {
    // Declared first, so that the databases made next land in a folder of this test's own.
    TempAppFolder folder;
    mShellKt::PrepareDatabases();
    ldb::Database db;
    // The flag true picks the mail database; the next test leaves it out to open the main one.
    mShellKt::OpenMainDatabase(db, true);
    QStringList expected{"メールアカウントマスタ", "メールフォルダ", "メッセージIDマスタ", "仕訳マスタ",
                         "迷惑メールマスタ",       "DL禁止マスタ",   "禁止タグマスタ",     "自動送信マスタ",
                         "ファイル作業"};
    // Has to be sorted like the result of tableNames, or equal sets would differ.
    expected.sort();
    EXPECT_EQ(tableNames(db), expected);

    // Rows are copied by position: GOID is column 0 and the order is fixed.
    EXPECT_EQ(columnsOf(db, QStringLiteral("メールフォルダ")), kFolderColumns);
    ldb::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT * FROM メールフォルダ"), ldb::RecordsetKind::Snapshot);
    // A sender holds up to 255 characters, while the subject is a Memo.
    EXPECT_EQ(rs.field(u"差出人").size(), 255);
    EXPECT_EQ(rs.field(u"件名").type(), ldb::FieldType::Memo);
    rs.close();
    EXPECT_EQ(columnsOf(db, QStringLiteral("メッセージIDマスタ")),
              (QStringList{"メッセージID", "アカウントID", "GOID", "受信日", "受信時間", "差出人",
                           "差出人アドレス", "エラーフラグ", "エラー詳細"}));
    EXPECT_EQ(columnsOf(db, QStringLiteral("メールアカウントマスタ")),
              (QStringList{"番号", "分割番号", "名前", "Email", "pop3", "smtp", "pop3ポート番号",
                           "SMTPポート番号", "アカウント名", "パスワード", "SMTP認証", "SMTP認証アカウント",
                           "SMTP認証パスワード", "タイムアウト", "サーバーにコピー", "保管日数", "規定",
                           "POP3暗号化", "SMTP暗号化"}));

    // A Message-ID as long as a header line and a long error description are stored.
    const QString longId = QString(997, u'x') + u'@';
    // The ID is 997 + 1 = 998 characters, the longest a mail header line may be without its CRLF.
    // The description of 5000 is far beyond a 255-character text field.
    const QString longText = QString(5000, u'誤');
    EXPECT_EQ(errorOf([&] {
                  db.execute(QStringLiteral("INSERT INTO メッセージIDマスタ (メッセージID, アカウントID, "
                                            "エラーフラグ, エラー詳細) VALUES (?,1,TRUE,?)"),
                             {longId, longText});
              }),
              0);
    // Read back as well, since an insert without an error would not show that a text had been cut.
    ldb::Recordset ids =
        db.openRecordset(QStringLiteral("SELECT メッセージID, エラー詳細 FROM メッセージIDマスタ"),
                         ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(ids[0].text(), longId);
    EXPECT_EQ(ids[1].text(), longText);
    ids.close();

    // The preview's forbidden tags, in 番号 order.
    QStringList tags;
    ldb::Recordset t = db.openRecordset(QStringLiteral("SELECT タグ FROM 禁止タグマスタ ORDER BY 番号"),
                                        ldb::RecordsetKind::Snapshot);
    for (; !t.eof(); t.moveNext())
        tags << t[0].text();
    t.close();
    EXPECT_EQ(tags, (QStringList{"script", "iframe", "frame", "frameset", "object", "embed", "applet", "base",
                                 "link"}));
    // The first handle is closed before the file is opened again, so each open below has to get in
    // by its own password.
    mShellKt::CloseObjects(db);

    const QString file = folder.path(QStringLiteral("db\\Q5TavMailDB.mdb"));
    ldb::Workspace& ws = ldb::Engine::instance().defaultWorkspace();
    // 3031 is the engine's number for an invalid password; a missing one and a wrong one are
    // refused alike.
    EXPECT_EQ(errorOf([&] { ws.openDatabase(file).close(); }), 3031);
    EXPECT_EQ(errorOf([&] { ws.openDatabase(file, false, false, QStringLiteral(";pwd=wrong")).close(); }),
              3031);
    // The password comes from the same source the program uses. The close() inside the lambda
    // leaves no handle behind after the one open that succeeds.
    EXPECT_EQ(errorOf([&] {
                  ws.openDatabase(file, false, false,
                                  QStringLiteral(";pwd=") +
                                      mShellKt::DbPassword(QStringLiteral("MainDbPassword")))
                      .close();
              }),
              0);
}

TEST(MailDatabase, ANewDataSetOfTheMainDatabaseGetsItsMailTablesAtTheNextStart) {
    TempAppFolder folder;
    mShellKt::PrepareDatabases();
    {
        // The block ends the use of the main database before the second PrepareDatabases, which
        // plays the next start and has to find the sets by itself.
        ldb::Database main;
        mShellKt::OpenMainDatabase(main);
        // Sets 1 and 2 are made; a set 4 without a 3 is no data set.
        for (const char* set : {"1", "2", "4"})
            ldb::SchemaRegistry::instance().ensureStore(main, ldb::SchemaRegistry::Main,
                                                        QString::fromLatin1(set));
        mShellKt::CloseObjects(main);
    }
    mShellKt::PrepareDatabases(); // the next start
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    // Nine tables: three kinds for each of the three sets, where the empty suffix is the set
    // without a number.
    for (const char* set : {"", "1", "2"})
        for (const char* table : {"メールフォルダ", "メッセージIDマスタ", "仕訳マスタ"})
            EXPECT_TRUE(db.tableExists(QString::fromUtf8(table) + QString::fromLatin1(set))) << table << set;
    // Sets are counted upwards until one is missing. The gap at 3 ends the count, so set 4 gets no
    // tables although its store was made.
    EXPECT_FALSE(db.tableExists(u"メールフォルダ4"));
    EXPECT_FALSE(db.tableExists(u"メールフォルダ3"));
    EXPECT_EQ(columnsOf(db, QStringLiteral("メールフォルダ2")), kFolderColumns);
    mShellKt::CloseObjects(db);
}

TEST_F(MailDatabaseTest, DropMailWorkTablesDropsNamesWithAnUnderscoreOnly) {
    const QString work = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    // The work table's name is 32 hex digits without an underscore, so the rule for left-over
    // names does not touch it.
    mMail::MakeDmyTable(work, mail);
    // The underscore stands in the middle, after a prefix and at the very start, since its
    // position must not matter.
    for (const char* name : {"a_b", "tmp_受信", "_x"})
        mail.createTable(ldb::TableDef{
            QString::fromUtf8(name), {ldb::FieldDef{QStringLiteral("a"), ldb::FieldType::Long}}, {}});
    // These names contain underscores too, yet the clean-up has to spare them. They are noted
    // beforehand to be compared afterwards.
    const QStringList internal =
        allTables(mail).filter(QRegularExpression(QStringLiteral("^(_meta_|sqlite_)")));
    // With an empty list the last loop would check nothing and pass.
    ASSERT_FALSE(internal.isEmpty());

    // False is not a sign that nothing happened: the tables are gone afterwards, as the checks
    // below show.
    EXPECT_FALSE(mMail::DropMailWorkTables());

    const QStringList left = tableNames(mail);
    for (const char* name : {"a_b", "tmp_受信", "_x"})
        EXPECT_FALSE(left.contains(QString::fromUtf8(name))) << name;
    for (const QString& name : {QStringLiteral("メールフォルダ"), QStringLiteral("メールフォルダ2"),
                                QStringLiteral("メッセージIDマスタ2"), QStringLiteral("仕訳マスタ2"), QStringLiteral("自動送信マスタ2"),
                                QStringLiteral("メールアカウントマスタ"), QStringLiteral("禁止タグマスタ"),
                                QStringLiteral("DL禁止マスタ"), QStringLiteral("迷惑メールマスタ")})
        EXPECT_TRUE(left.contains(name)) << name.toStdString();
    EXPECT_TRUE(mail.tempTableNames().contains(work));  // the run's own table stays with its handle
    for (const QString& name : internal)
        EXPECT_TRUE(allTables(mail).contains(name)) << name.toStdString();
}

// The receive work table belongs to the run's handle: a run killed before its clean-up
// leaves nothing in the mail database that every PC shares.
TEST_F(MailDatabaseTest, TheWorkTableIsNeverInTheSharedFile) {
    const QString work = QStringLiteral("00112233445566778899AABBCCDDEEFF");
    mMail::MakeDmyTable(work, mail);
    // The row is there so that the check covers a table in use, not just one newly made.
    mail.execute(QStringLiteral("INSERT INTO [") + work + QStringLiteral("] (GOID) VALUES ('{G}')"));
    EXPECT_TRUE(mail.tempTableNames().contains(work));
    // tempTableNames asks the handle and allTables the file; the work table must show up in the
    // first and not in the second.
    EXPECT_FALSE(allTables(mail).contains(work));
    mMail::DeleteDmyTable(work, mail);
    EXPECT_FALSE(mail.tempTableNames().contains(work));
}

TEST_F(MailDatabaseTest, TheWorkTableCopiesTheStoreTableOfTheSelectedSet) {
    // The selected set is shared state that MakeDmyTable reads to choose its source, so it must be
    // set before the call.
    StoreTables::setSelectNumber(QStringLiteral("2"));
    const QString work = QStringLiteral("FEDCBA98765432100123456789ABCDEF");
    mMail::MakeDmyTable(work, mail);
    EXPECT_EQ(columnsOf(mail, work), kFolderColumns);
    const ldb::TableDef source = mail.tableDef(QStringLiteral("メールフォルダ2"));
    const ldb::TableDef copy = mail.tableDef(work);
    // The loop below indexes both lists by the same number, so a difference in length has to stop
    // the test here.
    ASSERT_EQ(copy.fields.size(), source.fields.size());
    for (int i = 0; i < copy.fields.size(); ++i)
        EXPECT_EQ(copy.fields[i].type, source.fields[i].type) << copy.fields[i].name.toStdString();
    // Only the columns are copied, not the indexes of the store table.
    EXPECT_TRUE(copy.indexes.isEmpty());

    // A row with nothing but its GOID: 16-bit numbers take the store table's defaults,
    // texts are "", Yes/No is False; a 32-bit number has no default.
    mail.execute(QStringLiteral("INSERT INTO [") + work + QStringLiteral("] (GOID) VALUES ('{G}')"));
    // The insert itself is the check: the text columns have to accept an empty string.
    mail.execute(QStringLiteral("INSERT INTO [") + work +
                 QStringLiteral("] (GOID, 件名, 差出人) VALUES ('{H}', '', '')"));
    ldb::Recordset rs =
        mail.openRecordset(QStringLiteral("SELECT 重要度, フラグ, 件名, 保存フォルダ, PIN, 顧客番号 FROM [") +
                               work + QStringLiteral("] WHERE GOID='{G}'"),
                           ldb::RecordsetKind::Snapshot);
    // Importance starts at 3 and the flag at 0, though the insert named neither column.
    EXPECT_EQ(rs[0].toLong(), 3);
    EXPECT_EQ(rs[1].toLong(), 0);
    EXPECT_EQ(rs[2].value(), QVariant(QString()));
    EXPECT_EQ(rs[3].value(), QVariant(QString()));
    EXPECT_EQ(rs[4].text(), QStringLiteral("False"));
    // The 32-bit customer number stays NULL, so code that reads such a row has to tell that apart
    // from 0.
    EXPECT_TRUE(rs[5].isNull());
    rs.close();

    // A name taken already fails (and is logged); the table stays.
    EXPECT_EQ(errorOf([&] { mMail::MakeDmyTable(work, mail); }), 3010);

    // The drop takes the exact name only and never fails.
    mMail::DeleteDmyTable(work.toLower(), mail);
    EXPECT_TRUE(mail.tableExists(work));
    mMail::DeleteDmyTable(work, mail);
    EXPECT_FALSE(mail.tableExists(work));
    // Dropping a table that is already gone raises nothing, so a clean-up may run twice.
    mMail::DeleteDmyTable(work, mail);
    // A closing bracket would end a bracketed name too early in SQL. The call still has to return
    // quietly and leave the store table alone.
    mMail::DeleteDmyTable(QStringLiteral("a]b"), mail);
    EXPECT_TRUE(mail.tableExists(u"メールフォルダ2"));
}
