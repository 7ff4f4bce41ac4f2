// A file's handle kept open when its last Database closes: the next open takes it, it
// never stands in the way of taking the file exclusively, and a file replaced meanwhile
// is read anew.

#include "DbFixture.h"

#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"

using namespace ldb;

namespace {

// Starts each test with one row in 区分 and with db closed, so the file has no user but may have a
// resting handle. Tests open their own Database through ws.
class KeptHandleTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        db.execute(QStringLiteral("INSERT INTO 区分 (区分ID, 区分名) VALUES (1, '元')"));
        db.close();
    }
    // Serves two ends: it reads the first row, and by closing the only Database on return it
    // leaves the handle resting. An empty table gives a null string.
    QString first() {
        Database d = ws.openDatabase(path);
        Recordset rs = d.openRecordset(QStringLiteral("SELECT 区分名 FROM 区分 ORDER BY 区分ID"), RecordsetKind::Snapshot);
        return rs.eof() ? QString() : rs.field(0).text();
    }
    // A copy of the file whose first row reads name.
    QString copyReading(const QString& name) {
        // The name is the same on every call, and QFile::copy does not overwrite, so an earlier
        // copy has to go first.
        const QString other = folder.path(QStringLiteral("db\\Other.mdb"));
        QFile::remove(other);
        EXPECT_TRUE(QFile::copy(path, other));
        Database d = ws.openDatabase(other);
        d.execute(QStringLiteral("UPDATE 区分 SET 区分名=") + sqltext::quoteText(name));
        d.close();
        // The close above leaves a handle resting on the copy too. It is let go here because
        // callers rename or copy this file next.
        Engine::instance().closeResting(other);
        return other;
    }
    Workspace& ws = Engine::instance().defaultWorkspace();
};

TEST_F(KeptHandleTest, TheNextOpenTakesTheHandleTheLastCloseLeft) {
    Database d = ws.openDatabase(path);
    // A bare pointer, used only to compare identity; it does not keep the connection alive.
    Connection* const handle = d.connection().get();
    d.close();
    EXPECT_FALSE(Engine::instance().isInUse(path));
    EXPECT_EQ(ws.openDatabase(path).connection().get(), handle);
}

TEST_F(KeptHandleTest, OnlyUsersRefuseTheFileExclusively) {
    struct Case {
        const char* what;
        bool holdDatabase;
        int expected;
    } cases[] = {{"handle resting", false, 0}, {"a Database open", true, 3045}};
    // Each use gives the file up again before it returns, so one cannot make the next fail. With
    // two cases and four uses, eight combinations are tried.
    const std::function<void()> exclusiveUses[] = {
        [&] { ExclusiveFileLock lock(path); },
        [&] { ws.openDatabase(path, true).close(); },
        [&] { Engine::instance().compactAndSwapDatabase(path, path + QStringLiteral(".tmp"), path + QStringLiteral(".bak")); },
        [&] { Engine::instance().setPassword(path, QString(), QString()); },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& use : exclusiveUses) {
            // Repeated for every use, because an exclusive use before it may have done away with
            // the resting handle.
            first();  // leaves the handle resting
            // Declared inside the loop so that it closes at the end of each round; otherwise
            // first() would leave no resting handle in the next.
            Database held;
            if (c.holdDatabase)
                held = ws.openDatabase(path);
            EXPECT_EQ(errorOf(use), c.expected);
        }
    }
}

TEST_F(KeptHandleTest, ARestingHandleLeavesTheFileToAnotherUser) {
    first();
    // Another process's exclusive use of the file (compaction, repair) takes this lock.
    const int fd = ::open(QFile::encodeName(lockFilePath(Engine::canonicalPath(path))).constData(), O_RDWR);
    // Opened without O_CREAT, so this also shows that the lock file is already there.
    ASSERT_GE(fd, 0);
    // flock belongs to the open file description, so this descriptor competes with the engine's
    // own even within one process. LOCK_NB makes a conflict fail at once instead of waiting.
    EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    Engine::instance().setBusyTimeout(100);
    EXPECT_EQ(errorOf([&] { first(); }), 3045);
    ::close(fd);
    // The engine is shared between tests, so the short timeout must not remain.
    Engine::instance().setBusyTimeout(5000);
    EXPECT_EQ(first(), QStringLiteral("元"));
}

TEST_F(KeptHandleTest, AFileReplacedUnderARestingHandleIsReadAnew) {
    // The cases run in order on the same file, each starting from what the last one left, so each
    // writes a different text.
    struct Case {
        const char* what;
        std::function<void()> replace;
        QString expected;
    } cases[] = {
        {"compacted in place",
         [this] {
             Database d = ws.openDatabase(path);
             d.execute(QStringLiteral("UPDATE 区分 SET 区分名='詰めた'"));
             d.close();
             QFile::remove(path + QStringLiteral(".bak"));
             Engine::instance().compactAndSwapDatabase(path, path + QStringLiteral(".tmp"), path + QStringLiteral(".bak"));
         },
         QStringLiteral("詰めた")},
        {"restored from a copy (renamed over it)",
         [this] {
             const QString other = copyReading(QStringLiteral("戻した"));
             // rename puts another file under the same path, while a handle opened earlier still
             // refers to the old one. Going by the path alone would give the old row.
             EXPECT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
         },
         QStringLiteral("戻した")},
        {"deleted and copied anew",
         [this] {
             const QString other = copyReading(QStringLiteral("置き換えた"));
             EXPECT_TRUE(QFile::remove(path));
             EXPECT_TRUE(QFile::copy(other, path));
         },
         QStringLiteral("置き換えた")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first();  // leaves the handle resting
        c.replace();
        EXPECT_EQ(first(), c.expected);
        Database d = ws.openDatabase(path);
        EXPECT_EQ(QFileInfo(d.name()).canonicalFilePath(), Engine::canonicalPath(path));
    }
    // With the file gone, a resting handle must not answer in its place.
    QFile::remove(path);
    EXPECT_EQ(errorOf([&] { first(); }), 3024);
}

TEST_F(KeptHandleTest, ATransactionTakesOnlyTheFilesInUse) {
    const QString other = copyReading(QStringLiteral("別"));
    ws.openDatabase(other).close();  // rests
    Database d = ws.openDatabase(path);
    // Begun on the workspace rather than on d, so it could reach every file the workspace has
    // open, the resting one included.
    Transaction tx(ws);
    d.execute(QStringLiteral("UPDATE 区分 SET 区分名='書いた'"));
    // The resting file's write lock is not taken: another user writes it meanwhile.
    auto reader = Engine::instance().newWorkspace(QStringLiteral("other user"));
    Database o = reader->openDatabase(other);
    // Had the transaction taken this file's write lock, the update would be refused and the number
    // would not be 0.
    EXPECT_EQ(errorOf([&] { o.execute(QStringLiteral("UPDATE 区分 SET 区分名='他'")); }), 0);
    tx.commit();
}

TEST_F(KeptHandleTest, TemporaryTablesGoWithTheLastClose) {
    {
        Database d = ws.openDatabase(path);
        TableDef t{QStringLiteral("作業"), {}, {}};
        t.fields = {{QStringLiteral("番号"), FieldType::Long}};
        d.createTempTable(t);
    }
    // SQLite keeps temporary tables as long as their connection, and this open may get the same
    // connection back, so the last close has to clear them.
    Database d = ws.openDatabase(path);
    EXPECT_TRUE(d.tempTableNames().isEmpty());
}

} // namespace
