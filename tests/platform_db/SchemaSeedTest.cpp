// Seed rows of the schema registry: which copies of a per-store table start with them.

#include "DbFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/SchemaRegistry.h"

using namespace ldb;

namespace {

// A database kind of its own, so that the system's tables stay out of these files.
const QString kKind = QStringLiteral("seed-test");

TableDef listTable(const QString& name) {
    TableDef t{name, {}, {}};
    t.fields = {{QStringLiteral("番号"), FieldType::Long}, {QStringLiteral("名称"), FieldType::Text, 20}};
    return t;
}

} // namespace

class SchemaSeedTest : public DbFixture {
protected:
    static void SetUpTestSuite() {
        SchemaRegistry& r = SchemaRegistry::instance();
        r.registerTable(kKind, listTable(QStringLiteral("基本だけ")), true);
        r.registerTable(kKind, listTable(QStringLiteral("全店")), true);
        r.registerTable(kKind, listTable(QStringLiteral("共通")));
        const QList<QVariantMap> rows{{{QStringLiteral("番号"), 1}, {QStringLiteral("名称"), QStringLiteral("北")}},
                                      {{QStringLiteral("番号"), 2}, {QStringLiteral("名称"), QStringLiteral("南")}}};
        r.registerSeedRows(kKind, QStringLiteral("基本だけ"), rows, SchemaRegistry::SeedCopies::BaseOnly);
        r.registerSeedRows(kKind, QStringLiteral("全店"), rows);
        // For a table that exists once, BaseOnly is the one copy.
        r.registerSeedRows(kKind, QStringLiteral("共通"), rows, SchemaRegistry::SeedCopies::BaseOnly);
    }
};

TEST_F(SchemaSeedTest, BaseOnlySeedsLeaveTheNumberedCopiesEmpty) {
    SchemaRegistry& r = SchemaRegistry::instance();
    r.ensure(db, kKind, {QString(), QStringLiteral("2")});
    EXPECT_EQ(count(QStringLiteral("基本だけ")), 2);
    EXPECT_EQ(count(QStringLiteral("基本だけ2")), 0);
    EXPECT_EQ(count(QStringLiteral("全店")), 2);
    EXPECT_EQ(count(QStringLiteral("全店2")), 2);
    EXPECT_EQ(count(QStringLiteral("共通")), 2);

    // A data set made later: the same rule.
    r.ensureStore(db, kKind, QStringLiteral("5"));
    EXPECT_EQ(count(QStringLiteral("基本だけ5")), 0);
    EXPECT_EQ(count(QStringLiteral("全店5")), 2);

    // Seeds go only into tables made now: an emptied base table stays empty.
    db.execute(QStringLiteral("DELETE FROM 基本だけ"));
    db.connection()->exec(QStringLiteral("PRAGMA user_version=0"));  // the registry looks again
    r.ensure(db, kKind, {QString(), QStringLiteral("2")});
    EXPECT_EQ(count(QStringLiteral("基本だけ")), 0);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 名称 FROM 全店5 ORDER BY 番号"), RecordsetKind::Snapshot);
    EXPECT_EQ(rs.field(0).text(), QStringLiteral("北"));
    rs.close();
}

// A file stamped with the registry's version that lost a table (or a data set's copy)
// gets it back at the next ensure, with its seed rows and one notice; an intact file
// is left alone without a notice.
TEST_F(SchemaSeedTest, StampedFileThatLostATableGetsItBack) {
    SchemaRegistry& r = SchemaRegistry::instance();
    QStringList notices;
    SchemaRegistry::setNoticeOut([&](const QString& m) { notices << m; });
    const QStringList stores{QString(), QStringLiteral("2")};
    r.ensure(db, kKind, stores);
    EXPECT_TRUE(notices.isEmpty());

    for (const QString& lost : {QStringLiteral("共通"), QStringLiteral("全店2")}) {
        db.connection()->exec(QStringLiteral("DROP TABLE ") + lost);
        db.connection()->schemaChanged();
        r.ensure(db, kKind, stores);
        EXPECT_TRUE(db.tableExists(lost)) << lost.toStdString();
        EXPECT_EQ(count(lost), 2) << lost.toStdString();
        ASSERT_EQ(notices.size(), 1) << lost.toStdString();
        EXPECT_TRUE(notices[0].contains(lost)) << notices[0].toStdString();
        notices.clear();
    }
    r.ensure(db, kKind, stores);
    EXPECT_TRUE(notices.isEmpty());
    SchemaRegistry::setNoticeOut({});
}
