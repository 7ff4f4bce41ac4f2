// The transaction scope guard: commit, rollback when the scope is left, nesting.

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <memory>
#include <stdexcept>

#include "DbFixture.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Transaction.h"
#include "platform/db/WriteLock.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"

using namespace ldb;

namespace {

void addCustomer(Database& db, int n) {
    db.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号, 氏名) VALUES (?, ?)"), {n, QStringLiteral("客")});
}

} // namespace

class TransactionTest : public DbFixture {
protected:
    Workspace& ws = Engine::instance().defaultWorkspace();
};

TEST_F(TransactionTest, CommitKeepsTheWorkAndEveryWayOutWithoutItUndoesIt) {
    {
        Transaction tx(db);
        addCustomer(db, 1);
        EXPECT_TRUE(tx.active());
        tx.commit();
        EXPECT_FALSE(tx.active());
        EXPECT_EQ(ws.depth(), 0);
    }
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 1);

    // Ways out of a scope without commit(): falling off the end, return, a database
    // error, a run-time error, any other exception, an explicit rollback.
    auto plainEnd = [&] {
        Transaction tx(db);
        addCustomer(db, 2);
    };
    auto earlyReturn = [&]() -> int {
        Transaction tx(db);
        addCustomer(db, 2);
        if (count(QStringLiteral("配信顧客リスト")) == 2)
            return 1;
        tx.commit();
        return 0;
    };
    auto dbError = [&] {
        Transaction tx(db);
        addCustomer(db, 2);
        addCustomer(db, 1);  // duplicate key: 3022
        tx.commit();
    };
    auto vbError = [&] {
        Transaction tx(ws);
        addCustomer(db, 2);
        throw VbError(5, VbError::describe(5));
    };
    auto otherError = [&] {
        Transaction tx(db, Transaction::Start::Immediate);
        addCustomer(db, 2);
        throw std::runtime_error("x");
    };
    auto explicitRollback = [&] {
        Transaction tx(db);
        addCustomer(db, 2);
        tx.rollback();
        EXPECT_FALSE(tx.active());
    };
    plainEnd();
    EXPECT_EQ(earlyReturn(), 1);
    EXPECT_EQ(errorOf(dbError), 3022);
    EXPECT_THROW(vbError(), VbError);
    EXPECT_THROW(otherError(), std::runtime_error);
    explicitRollback();
    EXPECT_EQ(ws.depth(), 0);
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 1);
}

TEST_F(TransactionTest, NestedGuardsAreLevelsTheOuterOneDecidesFor) {
    // inner committed, outer rolled back: nothing stays
    {
        Transaction outer(db);
        addCustomer(db, 1);
        {
            Transaction inner(db);
            EXPECT_EQ(ws.depth(), 2);
            addCustomer(db, 2);
            inner.commit();
        }
        EXPECT_EQ(ws.depth(), 1);
    }
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 0);

    // inner failed, outer carries on and commits: only the outer work stays
    {
        Transaction outer(db);
        addCustomer(db, 1);
        try {
            Transaction inner(db);
            addCustomer(db, 2);
            throw VbError(5, VbError::describe(5));
        } catch (const AppError&) {
        }
        EXPECT_EQ(ws.depth(), 1);
        addCustomer(db, 3);
        outer.commit();
    }
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号 FROM 配信顧客リスト ORDER BY 顧客番号"),
                                         RecordsetKind::Snapshot);
    QList<qint64> numbers;
    for (; !rs.eof(); rs.moveNext())
        numbers << rs[u"顧客番号"].toLong();
    EXPECT_EQ(numbers, (QList<qint64>{1, 3}));
    EXPECT_EQ(ws.depth(), 0);
}

TEST_F(TransactionTest, LevelsLeftOpenInsideAreUndoneAndMisuseIsAnError) {
    {
        Transaction tx(db);
        addCustomer(db, 1);
        ws.beginTrans();  // a level begun and never ended
        addCustomer(db, 2);
        EXPECT_EQ(errorOf([&] { tx.commit(); }), dberr::InvalidOperation);
        EXPECT_TRUE(tx.active());
    }
    EXPECT_EQ(ws.depth(), 0);
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 0);

    Transaction tx(db);
    tx.commit();
    EXPECT_EQ(errorOf([&] { tx.commit(); }), dberr::NoTransaction);
    EXPECT_EQ(errorOf([&] { tx.rollback(); }), dberr::NoTransaction);

    {
        Transaction ended(db);
        ws.rollback();  // someone else ended the level
        EXPECT_EQ(errorOf([&] { ended.commit(); }), dberr::NoTransaction);
    }
    EXPECT_EQ(ws.depth(), 0);
    EXPECT_EQ(errorOf([] { Transaction t{Database()}; }), dberr::InvalidObject);
}

TEST_F(TransactionTest, ALockedFileLeavesNoLevelBehindAndTheGuardGivesTheLockBack) {
    // Another process holds the write lock (the lock holder of RecordsetTest.cpp):
    // an immediate guard cannot begin and leaves no level behind.
    addCustomer(db, 1);
    const int oldTimeout = Engine::instance().busyTimeout();
    Engine::instance().setBusyTimeout(200);  // for handles opened from now on
    const auto restore = qScopeGuard([&] { Engine::instance().setBusyTimeout(oldTimeout); });
    db.close();
    db = open();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LDB_TEST_HOLD_LOCK"), path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(child.waitForReadyRead(10000));
    ASSERT_EQ(child.readLine().trimmed(), QByteArray("locked"));
    const int number = errorOf([&] { Transaction tx(db, Transaction::Start::Immediate); });
    EXPECT_TRUE(number == dberr::Locked || number == dberr::LockFailed) << number;
    EXPECT_EQ(ws.depth(), 0);
    EXPECT_EQ(boxes.size(), 1) << "past the wait the user is asked; cancelled";
    child.closeWriteChannel();
    child.waitForFinished(5000);

    // A guard that ends by an exception has given the lock back: a handle of
    // another workspace writes at once.
    try {
        Transaction tx(db);
        addCustomer(db, 2);
        throw VbError(5, VbError::describe(5));
    } catch (const AppError&) {
    }
    Workspace other(QStringLiteral("other"));
    Database second = other.openDatabase(path);
    EXPECT_EQ(errorOf([&] { addCustomer(second, 3); }), 0);
    second.close();
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 2);
}

TEST_F(TransactionTest, StatementsPreparedAheadRunNothingAndFailAsExecuteWould) {
    const QString insert = QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号, 氏名) VALUES (?, ?)");
    const QString remove = QStringLiteral("DELETE FROM 配信顧客リスト WHERE 顧客番号=?");
    db.prepare(insert);
    db.prepare(remove);
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 0);
    {
        Transaction tx(db, Transaction::Start::Immediate);
        db.execute(insert, {7, QStringLiteral("客")});
        db.execute(insert, {8, QStringLiteral("客")});
        db.execute(remove, {7});
        tx.commit();
    }
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 1);

    // A table changed after the statement was prepared: it still writes the right columns.
    db.appendField(QStringLiteral("配信顧客リスト"), FieldDef{QStringLiteral("備考"), FieldType::Text, 10});
    db.execute(insert, {9, QStringLiteral("後")});
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 氏名 FROM 配信顧客リスト WHERE 顧客番号=9"),
                                         RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[u"氏名"].text(), QStringLiteral("後"));
    rs.close();

    for (const QString& bad : {QStringLiteral("SELECT * FROM 配信顧客リスト"), QStringLiteral("DELETE FROM 無い表"),
                               QStringLiteral("UPDATE 配信顧客リスト SET 無い列=1"), QStringLiteral("INSERT INTO 配信顧客リスト")}) {
        const int expected = errorOf([&] { db.execute(bad); });
        EXPECT_NE(expected, 0) << bad.toStdString();
        EXPECT_EQ(errorOf([&] { db.prepare(bad); }), expected) << bad.toStdString();
    }
}

TEST_F(TransactionTest, ReadOnlyStatementTestRunsNothingAndRefusesASecondStatement) {
    addCustomer(db, 1);
    struct Case {
        const char* sql;
        int outcome;  // 1 read-only, 0 writes, -1 throws
    };
    const Case cases[] = {
        {"SELECT * FROM 配信顧客リスト WHERE 顧客番号>0", 1},
        {"SELECT 氏名 FROM 配信顧客リスト WHERE (顧客番号>0) UNION SELECT 氏名 FROM 配信顧客リスト ORDER BY 氏名", 1},
        {"SELECT * FROM 配信顧客リスト;", 1},
        {"DELETE FROM 配信顧客リスト", 0},
        {"UPDATE 配信顧客リスト SET 氏名='x'", 0},
        {"SELECT * FROM 配信顧客リスト WHERE 顧客番号>0; DELETE FROM 配信顧客リスト", -1},
        {"SELECT * FROM 無い表", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        int outcome = -1;
        if (errorOf([&] { outcome = db.isReadOnlyStatement(sql) ? 1 : 0; }) != 0)
            outcome = -1;
        EXPECT_EQ(outcome, c.outcome) << c.sql;
    }
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 1);
}

TEST_F(TransactionTest, AGuardHoldsTheWriteLockFromItsStartSoAReadThenWriteNeverMeetsALockHalfWay) {
    addCustomer(db, 1);
    const int oldTimeout = Engine::instance().busyTimeout();
    Engine::instance().setBusyTimeout(100);  // for handles opened from now on
    const auto restore = qScopeGuard([&] { Engine::instance().setBusyTimeout(oldTimeout); });
    Workspace other(QStringLiteral("other"));
    Database second = other.openDatabase(path);
    {
        // The first guard has only read; the second cannot even begin.
        Transaction tx(db);
        EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 1);
        EXPECT_EQ(errorOf([&] { Transaction late(second); }), dberr::Locked);
        EXPECT_EQ(other.depth(), 0);
        addCustomer(db, 2);
        tx.commit();
    }
    // Given back at the commit: the other guard begins, reads and writes.
    Transaction tx(second);
    addCustomer(second, 3);
    tx.commit();
    second.close();
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 3);
}

TEST_F(TransactionTest, AReadOnlyGuardTakesNoLockAndRefusesWrites) {
    addCustomer(db, 1);
    Workspace other(QStringLiteral("other"));
    Database second = other.openDatabase(path);
    {
        Transaction reading(db, Transaction::Start::ReadOnly);
        EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 1);
        // Another user's write transaction begins meanwhile; nothing waits.
        EXPECT_EQ(errorOf([&] { Transaction writing(second); }), 0);
        EXPECT_EQ(errorOf([&] { addCustomer(db, 3); }), dberr::ReadOnly);  // a statement run before
        EXPECT_EQ(errorOf([&] { db.execute(QStringLiteral("UPDATE 配信顧客リスト SET 顧客番号=9")); }),
                  dberr::ReadOnly);  // one compiled inside
        EXPECT_EQ(errorOf([&] { Transaction writing(db); }), dberr::InvalidOperation);
        EXPECT_EQ(ws.depth(), 1);
        reading.commit();
    }
    second.close();
    // The handle writes again once the read-only level has ended.
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト WHERE 顧客番号=9")), 0);
    EXPECT_EQ(errorOf([&] { addCustomer(db, 3); }), 0);
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 2);
}

// The owner of an open transaction waits with the events served: whatever runs meanwhile
// (a timer of another window) writes nothing into the work it cannot undo on its own,
// through the file's handle, a nested level or a file opened meanwhile; it still reads.
TEST_F(TransactionTest, WritesHeldInsideAnOpenTransactionAreRefusedUntilTheHoldEnds) {
    const QString otherPath = QFileInfo(path).absolutePath() + QStringLiteral("/Other.mdb");
    ASSERT_TRUE(QFile::copy(path, otherPath));
    {
        Transaction tx(db);
        addCustomer(db, 1);
        {
            WritesHeld held(db);
            EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 1);
            EXPECT_EQ(errorOf([&] { addCustomer(db, 2); }), dberr::ReadOnly);
            EXPECT_EQ(errorOf([&] {
                          Transaction nested(db);
                          addCustomer(db, 3);
                          nested.commit();
                      }),
                      dberr::ReadOnly);
            EXPECT_EQ(ws.depth(), 1);
            EXPECT_EQ(errorOf([&] {
                          Database other = ws.openDatabase(otherPath);
                          addCustomer(other, 1);
                      }),
                      dberr::ReadOnly);
        }
        addCustomer(db, 4); // the owner writes again
        tx.commit();
    }
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 2);
    EXPECT_EQ(errorOf([&] { addCustomer(db, 5); }), 0);
    Database other = ws.openDatabase(otherPath);
    EXPECT_EQ(errorOf([&] { addCustomer(other, 1); }), 0);
    other.close();
}

// Whether a write level is open anywhere in the process (what the message service checks:
// no box may wait for an answer while the write lock is held).
TEST_F(TransactionTest, AnOpenWriteLevelIsKnownToTheWholeProcessUntilItEnds) {
    EXPECT_FALSE(WriteLock::inWriteTransaction());
    {
        Transaction readOnly(db, Transaction::Start::ReadOnly);
        EXPECT_FALSE(WriteLock::inWriteTransaction());
    }
    {
        Transaction tx(db);
        EXPECT_TRUE(WriteLock::inWriteTransaction());
        {
            Transaction inner(db);
            inner.commit();
        }
        EXPECT_TRUE(WriteLock::inWriteTransaction()) << "the outer level still holds the lock";
        tx.commit();
    }
    EXPECT_FALSE(WriteLock::inWriteTransaction());
    {
        Workspace other(QStringLiteral("other"));
        Database second = other.openDatabase(path);
        Transaction tx(second);
        EXPECT_TRUE(WriteLock::inWriteTransaction()) << "another workspace's level counts too";
    }
    EXPECT_FALSE(WriteLock::inWriteTransaction()) << "rolled back when its scope ended";
#ifndef NDEBUG
    // Debug builds stop at a box opened inside.
    EXPECT_DEATH(
        {
            Transaction tx(db);
            MsgBox::show(QStringLiteral("保存しますか？"), MsgBox::vbYesNo);
        },
        "message box inside a write transaction");
#endif
}

// Timed work kept out of the write transactions: at once outside them; inside one once
// the last has ended (committed or rolled back, in another workspace too), from the event
// loop, once per key, never while another has begun meanwhile; dropped with its context.
TEST_F(TransactionTest, TimedWorkWaitsForTheEndOfEveryWriteTransaction) {
    QObject context;
    QStringList ran;
    const auto work = [&](const QString& name) {
        return [&ran, name] { ran << name + (WriteLock::inWriteTransaction() ? QStringLiteral(" inside") : QString()); };
    };
    WriteLock::whenNoneOpen(&context, QStringLiteral("a"), work(QStringLiteral("outside")));
    EXPECT_EQ(ran, QStringList{QStringLiteral("outside")});
    ran.clear();

    const struct {
        const char* name;
        bool commit;
        bool otherWorkspace;
    } cases[] = {{"committed", true, false}, {"rolled back", false, false}, {"another workspace's", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        {
            Workspace other(QStringLiteral("other"));
            Database second = c.otherWorkspace ? other.openDatabase(path) : db;
            Transaction tx(second);
            WriteLock::whenNoneOpen(&context, QStringLiteral("tick"), work(QStringLiteral("first")));
            WriteLock::whenNoneOpen(&context, QStringLiteral("tick"), work(QStringLiteral("again")));
            WriteLock::whenNoneOpen(&context, QStringLiteral("check"), work(QStringLiteral("check")));
            QCoreApplication::processEvents();
            EXPECT_TRUE(ran.isEmpty());
            if (c.commit)
                tx.commit();
        }
        EXPECT_TRUE(ran.isEmpty()) << "from the event loop, not inside the commit";
        QCoreApplication::processEvents();
        EXPECT_EQ(ran, (QStringList{QStringLiteral("first"), QStringLiteral("check")}));
    }

    // Another transaction begun before the event loop came round: the work waits for it.
    ran.clear();
    {
        Transaction tx(db);
        WriteLock::whenNoneOpen(&context, QStringLiteral("tick"), work(QStringLiteral("tick")));
        tx.commit();
    }
    {
        Transaction next(db);
        QCoreApplication::processEvents();
        EXPECT_TRUE(ran.isEmpty());
        next.commit();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, QStringList{QStringLiteral("tick")});

    // A context gone before the end drops its work.
    ran.clear();
    {
        auto gone = std::make_unique<QObject>();
        Transaction tx(db);
        WriteLock::whenNoneOpen(gone.get(), QStringLiteral("tick"), work(QStringLiteral("gone")));
        gone.reset();
        tx.commit();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran.isEmpty());
}
