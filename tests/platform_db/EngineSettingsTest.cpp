// Engine-wide settings: the busy timeout of open handles and the password hash of
// the file verifier.

#include <sqlite3.h>

#include "DbFixture.h"
#include "platform/crypto/PasswordHash.h"

using namespace ldb;

namespace {

// The stored verifier of a database file ("" when it has none).
QString verifierOf(const QString& path) {
    // Reads the file through SQLite directly, past the engine and its password check, so the test
    // sees what was really stored.
    sqlite3* raw = nullptr;
    QString value;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(raw, "SELECT value FROM _meta_db WHERE key='password'", -1, &s, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        // The text belongs to the statement and was copied into value before this. The statement
        // must go before the connection, because sqlite3_close refuses to close while one is still
        // open.
        sqlite3_finalize(s);
    }
    // Outside the if, since SQLite usually hands back a connection even when opening failed, and
    // closing a null one does nothing.
    sqlite3_close(raw);
    return value;
}

} // namespace

// The handles are opened while the timeout is a day: had the new one not reached them,
// the writes below would wait for the holder, which never lets go meanwhile, and the
// test would not end. (How long a refused write takes is in bench/bench_db.cpp.)
TEST_F(DbFixture, ANewBusyTimeoutReachesHandlesAlreadyOpen) {
    addCustomers(1);
    const int oldTimeout = Engine::instance().busyTimeout();
    // 86,400,000 ms, which still fits an int.
    Engine::instance().setBusyTimeout(24 * 60 * 60 * 1000);
    // A second workspace, so that the new timeout has to reach handles beyond the default one: db
    // was opened by the fixture before the day was set, second after it.
    std::unique_ptr<Workspace> other = Engine::instance().newWorkspace(QStringLiteral("other"));
    Database second = other->openDatabase(path);

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
    // The lock is held by a connection the engine knows nothing of, so both handles meet it as
    // they would another program's.
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Engine::instance().setBusyTimeout(100);
    for (Database* handle : {&db, &second})
        EXPECT_NE(errorOf([&] { handle->execute(QStringLiteral("DELETE FROM 配信顧客リスト")); }), 0);
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    Engine::instance().setBusyTimeout(oldTimeout);

    // With the lock gone the same statement goes through, so the refusals above came from the lock
    // alone. The count is read through db and shows that both handles work on one file.
    EXPECT_EQ(errorOf([&] { second.execute(QStringLiteral("DELETE FROM 配信顧客リスト")); }), 0);
    EXPECT_EQ(count(QStringLiteral("配信顧客リスト")), 0);
    second.close();
}

TEST_F(DbFixture, FileVerifierIsTheProgramsPasswordHashAtItsCurrentCost) {
    // mem is given in bytes while the hash text carries KiB: 8192 / 1024 gives m=8 and 16384 /
    // 1024 gives m=16. ops appears unchanged as t.
    struct Case {
        unsigned long long ops;
        std::size_t mem;
        const char* params;
    } const cases[] = {{1, 8192, "$m=8,t=1,p=1$"}, {2, 16384, "$m=16,t=2,p=1$"}};
    auto& ws = Engine::instance().defaultWorkspace();
    int n = 0;
    for (const Case& c : cases) {
        // Must come before createDatabase, which makes the verifier at the cost set at that
        // moment.
        PasswordHash::setCost(c.ops, c.mem);
        const QString p = folder.path(QStringLiteral("db\\Pw%1.mdb").arg(++n));
        Engine::instance().createDatabase(p, QStringLiteral(";pwd=s3cret")).close();
        const QString verifier = verifierOf(p);
        EXPECT_TRUE(PasswordHash::isHash(verifier)) << c.params;
        EXPECT_TRUE(verifier.contains(QLatin1String(c.params))) << verifier.toStdString();
        EXPECT_TRUE(PasswordHash::verify(verifier, QStringLiteral("s3cret")));
        EXPECT_FALSE(PasswordHash::verify(verifier, QStringLiteral("S3cret")));
        EXPECT_EQ(errorOf([&] { ws.openDatabase(p, false, false, QStringLiteral(";pwd=s3cret")).close(); }),
                  0);
        // The passwords differ only in the case of the first letter, so this also shows that case
        // counts.
        EXPECT_EQ(errorOf([&] { ws.openDatabase(p, false, false, QStringLiteral(";pwd=S3cret")); }), 3031);
    }
    // The cost is shared by the whole program, so the second case's higher one must not stay
    // behind.
    PasswordHash::setCost(1, 8192);
    // A plain text is not taken for a hash, even when it equals the password.
    EXPECT_FALSE(PasswordHash::verify(QStringLiteral("s3cret"), QStringLiteral("s3cret")));
}

TEST_F(DbFixture, ALiveHandleOpensAgainWithoutReadingTheFile) {
    const QString p = folder.path(QStringLiteral("db\\Locked.mdb"));
    Engine::instance().createDatabase(p, QStringLiteral(";pwd=s3cret")).close();
    Workspace& ws = Engine::instance().defaultWorkspace();
    // Stays open through all the checks below; the opens under the lock depend on it.
    Database live = ws.openDatabase(p, false, false, QStringLiteral(";pwd=s3cret"));

    // Another program holds the file so that nobody can read it.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(p).constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const int oldTimeout = Engine::instance().busyTimeout();
    Engine::instance().setBusyTimeout(100);
    // The file cannot be read now, so the password has to be checked against what the live handle
    // already holds. The wrong one is still refused with the password error, not with a lock
    // error.
    EXPECT_EQ(errorOf([&] { ws.openDatabase(p, false, false, QStringLiteral(";pwd=s3cret")).close(); }), 0);
    EXPECT_EQ(errorOf([&] { ws.openDatabase(p, false, false, QStringLiteral(";pwd=wrong")); }), 3031);
    std::unique_ptr<Workspace> other = Engine::instance().newWorkspace(QStringLiteral("other"));
    // The live handle belongs to the default workspace. This one has none for the file, must read
    // it and fails on the lock, which proves that the lock really was in force above.
    EXPECT_NE(errorOf([&] { other->openDatabase(p, false, false, QStringLiteral(";pwd=s3cret")); }), 0);
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    Engine::instance().setBusyTimeout(oldTimeout);
    live.close();
}
