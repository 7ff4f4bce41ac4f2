// Work over two files at once: a second file attached to a handle is reached by its
// tables' plain names, and one transaction commits or rolls back both files.

#include <QDir>
#include <stdexcept>

#include "DbFixture.h"
#include "platform/db/Attach.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Transaction.h"

using namespace ldb;

class AttachTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        const QString other = folder.path(QStringLiteral("db\\Other.mdb"));
        second = Engine::instance().createDatabase(other);
        TableDef t{QStringLiteral("メールフォルダ2"), {}, {}};
        t.fields = {{QStringLiteral("GOID"), FieldType::Text, 38}, {QStringLiteral("顧客番号"), FieldType::Long}};
        second.createTable(t);
    }
    void TearDown() override {
        second.close();
        DbFixture::TearDown();
    }
    qint64 rowsIn(Database& d, const QString& table) {
        Recordset rs = d.openRecordset(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table, RecordsetKind::Snapshot);
        return rs[u"n"].toLong();
    }
    Database second;
};

TEST_F(AttachTest, AttachedTablesAreFoundAndOneTransactionCoversBothFiles) {
    attachDatabase(db, second, QStringLiteral("maildb"));
    // Statements, recordsets and the column look-up find the attached file's table.
    EXPECT_EQ(db.tableDef(QStringLiteral("メールフォルダ2")).fields.size(), 2);
    {
        Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO メールフォルダ2 (GOID, 顧客番号) VALUES ('G1', 7)"));
        db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号, 氏名) VALUES (7, '客')"));
        tx.commit();
    }
    EXPECT_EQ(rowsIn(second, QStringLiteral("メールフォルダ2")), 1);
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 1);
    // A failure before the commit leaves both files as they were.
    try {
        Transaction tx(db);
        db.execute(QStringLiteral("INSERT INTO メールフォルダ2 (GOID, 顧客番号) VALUES ('G2', 8)"));
        db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号, 氏名) VALUES (8, '客')"));
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(rowsIn(second, QStringLiteral("メールフォルダ2")), 1);
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 1);
    detachDatabase(db, QStringLiteral("maildb"));
    EXPECT_THROW(db.execute(QStringLiteral("DELETE FROM メールフォルダ2")), DbError);
}

TEST_F(AttachTest, AttachingIsRefusedInsideATransactionAndForAnOddName) {
    {
        Transaction tx(db);
        EXPECT_THROW(attachDatabase(db, second, QStringLiteral("maildb")), DbError);
    }
    EXPECT_THROW(attachDatabase(db, second, QStringLiteral("x; DROP")), DbError);
    detachDatabase(db, QStringLiteral("never"));  // nothing attached under that name: nothing happens
}
