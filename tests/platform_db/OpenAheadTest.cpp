// Handles opened ahead on a worker thread and closed behind on one: an open meanwhile
// takes the handle with its own checks, errors reach the caller's thread, and nothing
// exclusive meets a handle still closing.

#include "DbFixture.h"

#include <QFileInfo>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/OpenAhead.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace ldb;

namespace {

class OpenAheadTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        db.execute(QStringLiteral("INSERT INTO 区分 (区分ID, 区分名) VALUES (1, '賃貸')"));
        db.close();
        locked = folder.path(QStringLiteral("db\\Locked.mdb"));
        Engine::instance().createDatabase(locked, QStringLiteral(";pwd=s3cret")).close();
        Engine::instance().closeResting();  // no handle onto either file
    }
    qint64 rows(const QString& table) {
        Database d = ws.openDatabase(path);
        Recordset rs = d.openRecordset(QStringLiteral("SELECT COUNT(*) FROM ") + table, RecordsetKind::Snapshot);
        return rs.field(0).toLong();
    }
    static QString first(Database d) {
        Recordset rs = d.openRecordset(QStringLiteral("SELECT 区分名 FROM 区分"), RecordsetKind::Snapshot);
        return rs.eof() ? QString() : rs.field(0).text();
    }
    Workspace& ws = Engine::instance().defaultWorkspace();
    QString locked;
};

TEST_F(OpenAheadTest, AnOpenMeanwhileTakesTheHandleWithItsOwnChecks) {
    {
        OpenAhead ahead(ws, path);
        EXPECT_TRUE(ws.hasOpen(Engine::canonicalPath(path)));
        Database meanwhile = ws.openDatabase(path);
        EXPECT_EQ(first(meanwhile), QStringLiteral("賃貸"));
        EXPECT_EQ(meanwhile.connection(), ahead.database().connection());
        // Held by the opener ahead, not only by the open that took it.
        const auto handle = meanwhile.connection();
        meanwhile.close();
        EXPECT_EQ(ahead.database().connection(), handle);
    }
    EXPECT_FALSE(ws.hasOpen(Engine::canonicalPath(path)));

    struct Case {
        const char* what;
        QString file, aheadConnect, meanwhileConnect;
        int meanwhile, taken;  // error numbers, 0 when none
    } cases[] = {
        {"right password", locked, QStringLiteral(";pwd=s3cret"), QStringLiteral(";pwd=s3cret"), 0, 0},
        {"wrong password meanwhile", locked, QStringLiteral(";pwd=s3cret"), QStringLiteral(";pwd=wrong"), 3031, 0},
        {"wrong password ahead", locked, QStringLiteral(";pwd=wrong"), QStringLiteral(";pwd=s3cret"), 0, 3031},
        {"no password", locked, QString(), QString(), 3031, 3031},
        {"missing file", folder.path(QStringLiteral("db\\None.mdb")), QString(), QString(), 3024, 3024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::instance().closeResting(c.file);
        OpenAhead ahead(ws, c.file, c.aheadConnect);
        EXPECT_EQ(errorOf([&] { ws.openDatabase(c.file, false, false, c.meanwhileConnect); }), c.meanwhile);
        EXPECT_EQ(errorOf([&] { ahead.database(); }), c.taken);
        // A failed open is tried afresh by the next one.
        EXPECT_EQ(errorOf([&] { ahead.database(); }), c.taken);
    }
    // Taken inside a transaction: the handle joins it.
    Engine::instance().closeResting(path);
    {
        OpenAhead ahead(ws, path);
        Transaction tx(ws);
        ws.openDatabase(path).execute(QStringLiteral("INSERT INTO 区分 (区分ID, 区分名) VALUES (2, '売買')"));
    }
    EXPECT_EQ(rows(QStringLiteral("区分")), 1);
    // A file open already is not opened again: the handle is shared, and stays open
    // when the opener ahead lets it go.
    Database held = ws.openDatabase(path);
    {
        OpenAhead ahead(ws, path);
        EXPECT_EQ(ahead.database().connection(), held.connection());
    }
    EXPECT_EQ(first(held), QStringLiteral("賃貸"));
}

// Work named for the fresh handle is done before any open can take it, whether named
// while the worker opens or once it has; it gets an unset handle when none is fresh.
TEST_F(OpenAheadTest, WorkForTheFreshHandleIsDoneBeforeAnOpenTakesIt) {
    struct Case {
        const char* what;
        QString file;
        bool heldOpen, openedFirst;
        int namedAfterMs;
        bool fresh;
        int error;
    } cases[] = {
        {"named while opening", path, false, false, 0, true, 0},
        {"named once opened", path, false, false, 300, true, 0},
        {"open already", path, true, false, 0, false, 0},
        {"taken before it was named", path, false, true, 0, false, 0},
        {"missing file", folder.path(QStringLiteral("db\\None.mdb")), false, false, 0, false, 3024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::instance().closeResting(path);
        Database held = c.heldOpen ? ws.openDatabase(path) : Database();
        OpenAhead ahead(ws, c.file);
        EXPECT_EQ(ahead.opensAhead(), !c.heldOpen);
        Database before;
        if (c.openedFirst)
            before = ws.openDatabase(c.file);
        if (c.namedAfterMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(c.namedAfterMs));
        bool done = false;
        std::shared_ptr<Connection> seen;
        ahead.whenOpened([&](const Database& d) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            seen = d.isOpen() ? d.connection() : nullptr;
            done = true;
        });
        Database taken;
        EXPECT_EQ(errorOf([&] { taken = ws.openDatabase(c.file); }), c.error);
        EXPECT_TRUE(done);
        EXPECT_EQ(seen != nullptr, c.fresh);
        if (seen)
            EXPECT_EQ(seen, taken.connection());
        if (taken.isOpen())
            EXPECT_EQ(first(taken), QStringLiteral("賃貸"));
    }
}

TEST_F(OpenAheadTest, ExclusiveUseWaitsForTheCloseOnly) {
    // While opened ahead the file is in use, as if open.
    {
        OpenAhead ahead(ws, path);
        EXPECT_EQ(errorOf([&] { ExclusiveFileLock lock(path); }), 3045);
        EXPECT_EQ(errorOf([&] { ws.openDatabase(path, true); }), 3045);
        EXPECT_EQ(first(ahead.database()), QStringLiteral("賃貸"));
    }
    // Let go with a page cache to free: an exclusive use right after finds it closed.
    {
        Database d = ws.openDatabase(path);
        Transaction tx(d);
        for (int i = 0; i < 200; ++i)
            d.execute(QStringLiteral("INSERT INTO 配信顧客リスト (顧客番号, 氏名) VALUES (?, ?)"),
                      {i + 1, QStringLiteral("客").repeated(10)});
        tx.commit();
    }
    const std::function<void()> exclusive[] = {
        [&] { ExclusiveFileLock lock(path); },
        [&] { ws.openDatabase(path, true).close(); },
        [&] {
            const QString copy = folder.path(QStringLiteral("db\\Copy%1.mdb").arg(QFileInfo(path).size()));
            Engine::instance().compactDatabase(path, copy);
            QFile::remove(copy);
        },
    };
    for (int round = 0; round < 20; ++round) {
        for (const auto& use : exclusive) {
            Engine::instance().closeResting(path);
            {
                OpenAhead ahead(ws, path);
                Recordset rs = ahead.database().openRecordset(QStringLiteral("SELECT * FROM 配信顧客リスト"),
                                                              RecordsetKind::Snapshot);
                EXPECT_EQ(rs.recordCount(), 200);
            }
            EXPECT_EQ(errorOf(use), 0) << round;
        }
    }
}

} // namespace
