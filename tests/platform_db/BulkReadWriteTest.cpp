// Many-row writes and side-by-side reads of long work runs: rows appended many to a
// statement are stored as one INSERT per row stores them, and a batch read while the
// caller works on the previous one comes back whole and in order.
#include "DbFixture.h"

#include "platform/db/Database.h"
#include "platform/db/ParallelReader.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowAppender.h"
#include "platform/db/Transaction.h"

#include <stdexcept>

namespace {

class BulkReadWriteTest : public DbFixture {
protected:
    QStringList rows(const QString& sql) {
        QStringList out;
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << rs.field(i).text();
            out << cells.join(u'|');
        }
        return out;
    }
};

TEST_F(BulkReadWriteTest, AppendedRowsEqualOneInsertPerRowWithDefaultsAndAPartBlock) {
    // two full blocks and a part block; the columns not given take their defaults
    const int n = 2 * ldb::RowAppender::kBlockRows + 7;
    {
        ldb::Transaction tx(db);
        ldb::RowAppender app(db, QStringLiteral("配信顧客リスト"), {QStringLiteral("顧客リストID"), QStringLiteral("顧客番号")});
        for (int i = 1; i <= n; ++i)
            app.add({i, 1000 + i});
        EXPECT_EQ(app.pending(), 7);
        app.flush();
        EXPECT_EQ(app.pending(), 0);
        tx.commit();
    }
    const QStringList appended = rows(QStringLiteral("SELECT * FROM 配信顧客リスト ORDER BY 顧客リストID"));
    ASSERT_EQ(appended.size(), n);
    db.execute(QStringLiteral("DELETE FROM 配信顧客リスト"));
    for (int i = 1; i <= n; ++i)
        db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客リストID,顧客番号) VALUES (?,?)"), {i, 1000 + i});
    EXPECT_EQ(rows(QStringLiteral("SELECT * FROM 配信顧客リスト ORDER BY 顧客リストID")), appended);

    // a failing block raises (the unique index on 顧客番号) and unflushed rows are dropped
    EXPECT_NE(errorOf([&] {
                  ldb::RowAppender dup(db, QStringLiteral("配信顧客リスト"), {QStringLiteral("顧客リストID"), QStringLiteral("顧客番号")});
                  dup.add({9001, 1001});
                  dup.flush();
              }),
              0);
    { ldb::RowAppender dropped(db, QStringLiteral("区分"), {QStringLiteral("区分ID")}); dropped.add({1}); }
    EXPECT_EQ(count(QStringLiteral("区分")), 0);
}

TEST_F(BulkReadWriteTest, BatchesReadWhileTheCallerWorksComeBackInOrder) {
    addCustomers(300);
    ldb::ParallelReader reader(db, 3);
    const auto batch = [](int from) {
        QStringList q;
        for (int i = from; i < from + 50; ++i)
            q << QStringLiteral("SELECT 顧客番号 FROM 配信顧客リスト WHERE 顧客番号 BETWEEN %1 AND %2 ORDER BY 顧客番号").arg(i).arg(i + 2);
        return q;
    };
    reader.start(batch(1));
    const auto first = reader.collect();
    reader.start(batch(101));  // read while the first batch is worked on
    ASSERT_EQ(first.size(), 50u);
    EXPECT_EQ(first[0], (std::vector<qint64>{1, 2, 3}));
    EXPECT_EQ(first[49], (std::vector<qint64>{50, 51, 52}));
    const auto second = reader.collect();
    ASSERT_EQ(second.size(), 50u);
    EXPECT_EQ(second[49], (std::vector<qint64>{150, 151, 152}));

    // a failing query raises on collect; a batch still running when the reader ends is stopped
    reader.start({QStringLiteral("SELECT 顧客番号 FROM 配信顧客リスト"), QStringLiteral("SELECT x FROM 無い表")});
    EXPECT_NE(errorOf([&] { reader.collect(); }), 0);
    EXPECT_EQ(reader.numbers({QStringLiteral("SELECT COUNT(*) FROM 配信顧客リスト")}), (std::vector<std::vector<qint64>>{{300}}));
    reader.start(batch(1));
}

TEST_F(BulkReadWriteTest, ClosingStopsARunningBatchAndEndsTheReader) {
    addCustomers(300);
    ldb::ParallelReader reader(db, 3);
    QStringList q;
    for (int i = 0; i < 400; ++i)
        q << QStringLiteral("SELECT 顧客番号 FROM 配信顧客リスト ORDER BY 顧客番号");
    reader.start(q);
    int waits = 0;
    reader.close([&] { ++waits; });
    EXPECT_FALSE(reader.started());
    EXPECT_EQ(reader.threads(), 0);
    EXPECT_THROW(reader.start(q), std::logic_error);
    reader.close();  // a second close does nothing
}

TEST_F(BulkReadWriteTest, AWorkersHandleKeepsATempTableOfItsOwnAndLeavesTheFileUnwritten) {
    addCustomers(5);
    ldb::ParallelReader reader(db, 2);
    ldb::Database worker = reader.handle(0);
    ldb::TableDef def = db.tableDef(QStringLiteral("配信顧客リスト"));
    def.name = QStringLiteral("作業");
    def.indexes.clear();
    worker.createTempTable(def);
    EXPECT_EQ(worker.execute(QStringLiteral("INSERT INTO 作業 SELECT * FROM 配信顧客リスト WHERE 顧客番号<=3")), 3);
    EXPECT_EQ(worker.execute(QStringLiteral("DELETE FROM 作業 WHERE 顧客番号=1")), 1);
    {
        ldb::Recordset rs = worker.openRecordset(QStringLiteral("SELECT COUNT(*) FROM 作業"), ldb::RecordsetKind::Snapshot);
        EXPECT_EQ(rs.field(0).value().toInt(), 2);
    }
    // the table is the handle's: another worker and the caller's handle do not see it,
    // and a new handle onto the same connection does
    EXPECT_TRUE(reader.handle(0).tempTableNames().contains(QStringLiteral("作業")));
    EXPECT_FALSE(reader.handle(1).tempTableNames().contains(QStringLiteral("作業")));
    EXPECT_FALSE(db.tempTableNames().contains(QStringLiteral("作業")));
    // the file itself stays refused
    EXPECT_NE(errorOf([&] { worker.execute(QStringLiteral("DELETE FROM 配信顧客リスト")); }), 0);
    EXPECT_NE(errorOf([&] { worker.execute(QStringLiteral("INSERT INTO 区分 (区分ID) VALUES (1)")); }), 0);
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 5);
    worker.execute(QStringLiteral("DROP TABLE 作業"));
    EXPECT_FALSE(worker.tempTableNames().contains(QStringLiteral("作業")));
}

} // namespace
