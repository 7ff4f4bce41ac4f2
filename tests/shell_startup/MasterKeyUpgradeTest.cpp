// A main database of an earlier build, whose special and feature masters have no row
// key, gets the key at the start: every row is kept with all its values and numbered
// in table order, once. Several PCs starting at the same moment on one data folder end
// with one good table.
#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include "BuildFolders.h"
#include "StartupFixture.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/vb/AppError.h"
#include "support/ProcessRace.h"

namespace {

const QString kWorkerVariable = QStringLiteral("MASTER_KEY_UPGRADE_WORKER");
constexpr int kWorkers = 4;
constexpr int kExtraRows = 600;  // a table that takes a moment to copy

// Straight from SQLite: the table's columns (name and declared type), its CREATE
// statement and its rows in rowid order, Null as "<null>".
struct Stored {
    QStringList columns;
    QString sql;
    QStringList rows;
};

Stored stored(const QString& path, const QString& table) {
    Stored out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    const auto each = [&](const QString& sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
        while (st && sqlite3_step(st) == SQLITE_ROW)
            row(st);
        sqlite3_finalize(st);
    };
    const auto text = [](sqlite3_stmt* st, int i) {
        const auto* t = sqlite3_column_text(st, i);
        return t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QStringLiteral("<null>");
    };
    each(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table),
         [&](sqlite3_stmt* st) { out.columns << text(st, 1) + u' ' + text(st, 2); });
    each(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='%1'").arg(table),
         [&](sqlite3_stmt* st) { out.sql = text(st, 0); });
    each(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table), [&](sqlite3_stmt* st) {
        QStringList values;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            values << text(st, i);
        out.rows << values.join(u'|');
    });
    sqlite3_close(db);
    return out;
}

class MasterKeyUpgradeTest : public StartupFixture {
protected:
    QString mainDb() const { return native(QStringLiteral("db\\Q5TavDB.mdb")); }

    // The data folder of the earlier build with rows in both masters: Null names and
    // file names, flags, gaps and repeated orders, and (with extra) many more rows.
    void earlierFolder(int extra = 0) {
        const QString fixtures = QStringLiteral(Q5TAV_TESTS_DIR "/shell_startup/fixtures/previous-main/");
        QDir().mkpath(native("db"));
        for (const QString& name : {QStringLiteral("Q5TavDB.mdb"), QStringLiteral("Q5TavMailDB.mdb")})
            ASSERT_TRUE(QFile::copy(fixtures + name, native(QStringLiteral("db\\") + name)));
        ASSERT_FALSE(stored(mainDb(), QStringLiteral("特選マスタ")).columns.join(u',').contains(u"ID "_qs));
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const QString specials = QStringLiteral(
            "INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (?, ?, ?, ?, ?, ?)");
        const QString features = QStringLiteral(
            "INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, チラシ表示, 表示順番) VALUES (?, ?, ?, ?, ?)");
        db.execute(specials, {1, 0, QStringLiteral("新築"), QStringLiteral("tokusen0"), true, 0});
        db.execute(specials, {0, 0, QStringLiteral("駅近"), QStringLiteral("tokusen0"), false, 0});
        db.execute(specials, {0, 1, QVariant(), QVariant(), true, 1});
        db.execute(specials, {2, 5, QStringLiteral("屋根付"), QStringLiteral("parking5"), false, 1});
        db.execute(features, {0, 0, QStringLiteral("南向き"), true, 0});
        db.execute(features, {0, 1, QVariant(), false, 0});
        db.execute(features, {2, 3, QStringLiteral("平置き"), true, 7});
        for (int i = 0; i < extra; ++i) {
            db.execute(specials, {i % 3, 10 + i, QStringLiteral("特選%1").arg(i), QStringLiteral("f%1").arg(i), i % 2 == 0, i});
            db.execute(features, {i % 3, 10 + i, QStringLiteral("特色%1").arg(i), i % 2 == 1, i});
        }
        db.close();
        ldb::Engine::instance().closeResting();
    }

    // The rows as they were, with the new key in front: 1, 2, ... in table order.
    static QStringList numbered(const QStringList& rows) {
        QStringList out;
        for (int i = 0; i < rows.size(); ++i)
            out << QString::number(i + 1) + u'|' + rows[i];
        return out;
    }
};

TEST_F(MasterKeyUpgradeTest, TheMastersOfAnEarlierBuildGetTheirKeyWithEveryRowKept) {
    ASSERT_NO_FATAL_FAILURE(earlierFolder());
    const Stored specialsBefore = stored(mainDb(), QStringLiteral("特選マスタ"));
    const Stored featuresBefore = stored(mainDb(), QStringLiteral("特色マスタ"));
    ASSERT_EQ(specialsBefore.rows.size(), 4);
    ASSERT_EQ(featuresBefore.rows.size(), 3);

    ASSERT_TRUE(Installation::Run());
    for (const auto& [table, before, index] :
         {std::tuple{QStringLiteral("特選マスタ"), specialsBefore, QStringLiteral("特選マスタ.切替特選")},
          std::tuple{QStringLiteral("特色マスタ"), featuresBefore, QStringLiteral("特色マスタ.種別特色")}}) {
        const Stored after = stored(mainDb(), table);
        EXPECT_EQ(after.columns, QStringList{QStringLiteral("ID INTEGER")} + before.columns) << table.toStdString();
        EXPECT_TRUE(after.sql.contains(u"\"ID\" INTEGER PRIMARY KEY AUTOINCREMENT"_qs)) << after.sql.toStdString();
        EXPECT_EQ(after.rows, numbered(before.rows)) << table.toStdString();
        EXPECT_FALSE(stored(mainDb(), index).sql.isEmpty()) << "the index stays: " << index.toStdString();
    }

    // Once: the next start leaves the table as it is; a new row takes the next number.
    ASSERT_TRUE(Installation::Run());
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称) VALUES (0, 2, '追加')"));
    db.execute(QStringLiteral("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称) VALUES (0, 2, '追加')"));
    db.close();
    EXPECT_EQ(stored(mainDb(), QStringLiteral("特選マスタ")).rows.value(4).section(u'|', 0, 3), u"5|0|2|追加"_qs);
    EXPECT_EQ(stored(mainDb(), QStringLiteral("特色マスタ")).rows.value(3).section(u'|', 0, 3), u"4|0|2|追加"_qs);
}

// Four PCs start at once on a data folder of the earlier build: each brings the main
// database up to date (or finds it done), and the masters end with their key once and
// every row once.
TEST_F(MasterKeyUpgradeTest, PCsStartingTogetherUpgradeTheMastersOnce) {
    ASSERT_NO_FATAL_FAILURE(earlierFolder(kExtraRows));
    const Stored specialsBefore = stored(mainDb(), QStringLiteral("特選マスタ"));
    const Stored featuresBefore = stored(mainDb(), QStringLiteral("特色マスタ"));
    QStringList outputs;
    for (int i = 1; i <= kWorkers; ++i)
        outputs << native(QStringLiteral("starter%1.txt").arg(i));
    const auto workers = ProcessRace::start(app.folder(), kWorkerVariable, outputs, QStringLiteral("MasterKeyUpgradeWorker.*"));
    QStringList lines;
    ASSERT_NO_FATAL_FAILURE(ProcessRace::finish(workers, outputs, &lines));
    EXPECT_EQ(lines.join(u'\n').toStdString(), QStringList(kWorkers, QStringLiteral("started")).join(u'\n').toStdString());

    const Stored specials = stored(mainDb(), QStringLiteral("特選マスタ"));
    const Stored features = stored(mainDb(), QStringLiteral("特色マスタ"));
    EXPECT_EQ(specials.columns, QStringList{QStringLiteral("ID INTEGER")} + specialsBefore.columns);
    EXPECT_EQ(features.columns, QStringList{QStringLiteral("ID INTEGER")} + featuresBefore.columns);
    EXPECT_EQ(specials.rows, numbered(specialsBefore.rows));
    EXPECT_EQ(features.rows, numbered(featuresBefore.rows));
    // No copy of a table left behind by a start that gave way.
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (const ldb::TableDefInfo& t : db.tableDefs())
        EXPECT_FALSE(t.name.contains(u"_ldb_"_qs)) << t.name.toStdString();
    db.close();
}

// One PC's start in the race above: the databases are brought up to date as the start
// does it.
TEST(MasterKeyUpgradeWorker, Start) {
    const QString out = qEnvironmentVariable(kWorkerVariable.toUtf8().constData());
    if (out.isEmpty())
        GTEST_SKIP() << "run by PCsStartingTogetherUpgradeTheMastersOnce";
    ProcessRace::waitForStart(out);
    QString result = QStringLiteral("started");
    try {
        mShellKt::PrepareDatabases();
    } catch (const AppError& e) {
        result = QStringLiteral("failed: ") + e.description();
    }
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((result + u'\n').toUtf8());
}

} // namespace
