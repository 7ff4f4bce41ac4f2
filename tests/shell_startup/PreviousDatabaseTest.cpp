// Databases made by an earlier build of the program open through the start-up with
// every table, column (in its position) and row as it was; only text columns declared
// wider since take their new size, AutoNumber keys declared since come first (rows
// numbered in table order), and empty masters get the shipped rows.
#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include "StartupFixture.h"
#include "core/schema/SystemSchema.h"
#include "core/schema/MasterSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/vb/AppError.h"
#include "support/ProcessRace.h"
#include "BuildFolders.h"

namespace {

// Every table of a file with its columns in order (name and declared type) and
// its rows as text, straight from SQLite.
QStringList describe(const QString& path) {
    QStringList out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {QStringLiteral("cannot open")};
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
    QStringList tables;
    each(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
         [&](sqlite3_stmt* st) { tables << text(st, 0); });
    for (const QString& t : tables) {
        const QString q = QStringLiteral("\"") + QString(t).replace(u'"', QStringLiteral("\"\"")) + u'"';
        QStringList cols;
        each(QStringLiteral("PRAGMA table_info(") + q + u')',
             [&](sqlite3_stmt* st) { cols << text(st, 1) + u' ' + text(st, 2); });
        out << t + QStringLiteral(": ") + cols.join(QStringLiteral(", "));
        each(QStringLiteral("SELECT * FROM ") + q + QStringLiteral(" ORDER BY rowid"), [&](sqlite3_stmt* st) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                values << text(st, i);
            out << QStringLiteral("  ") + values.join(u'|');
        });
    }
    sqlite3_close(db);
    return out;
}

// The names of the tables of a description, and a description limited to some tables.
QStringList tablesOf(const QStringList& description) {
    QStringList names;
    for (const QString& line : description)
        if (!line.startsWith(QStringLiteral("  ")))
            names << line.section(QStringLiteral(": "), 0, 0);
    return names;
}
QStringList only(const QStringList& description, const QStringList& tables) {
    QStringList out;
    bool keep = false;
    for (const QString& line : description) {
        if (!line.startsWith(QStringLiteral("  ")))
            keep = tables.contains(line.section(QStringLiteral(": "), 0, 0));
        if (keep)
            out << line;
    }
    return out;
}

// A later description cut to the tables of an earlier one and, in each, to the
// columns the table had then: columns declared since are added after them.
QStringList asBefore(const QStringList& after, const QStringList& before) {
    QHash<QString, qsizetype> widths;
    for (const QString& line : before)
        if (!line.startsWith(QStringLiteral("  ")))
            widths.insert(line.section(QStringLiteral(": "), 0, 0),
                          line.section(QStringLiteral(": "), 1).split(QStringLiteral(", ")).size());
    QStringList out;
    qsizetype width = -1;
    for (const QString& line : after) {
        if (!line.startsWith(QStringLiteral("  "))) {
            const QString name = line.section(QStringLiteral(": "), 0, 0);
            width = widths.value(name, -1);
            if (width >= 0)
                out << name + QStringLiteral(": ")
                           + line.section(QStringLiteral(": "), 1).split(QStringLiteral(", ")).mid(0, width).join(QStringLiteral(", "));
        } else if (width >= 0) {
            out << QStringLiteral("  ") + line.mid(2).split(u'|').mid(0, width).join(u'|');
        }
    }
    return out;
}

class PreviousDatabaseTest : public StartupFixture {};

TEST_F(PreviousDatabaseTest, FilesOfTheEarlierBuildOpenWithNothingLostOrMoved) {
    const QString fixtures = QStringLiteral(Q5TAV_TESTS_DIR "/shell_startup/fixtures/previous-main/");
    QDir().mkpath(native("db"));
    for (const QString& name : {QStringLiteral("Q5TavDB.mdb"), QStringLiteral("Q5TavMailDB.mdb")})
        ASSERT_TRUE(QFile::copy(fixtures + name, native(QStringLiteral("db\\") + name)));
    const QStringList mainBefore = describe(native("db\\Q5TavDB.mdb"));
    const QStringList mailBefore = describe(native("db\\Q5TavMailDB.mdb"));
    // The fixture holds rows in tables of several areas.
    for (const QString& row : {QStringLiteral("港不動産"), QStringLiteral("サンプル荘"), QStringLiteral("お礼"),
                               QStringLiteral("新規客")})
        ASSERT_EQ(mainBefore.filter(row).size(), 1) << row.toStdString();
    ASSERT_EQ(mailBefore.filter(QStringLiteral("メールアカウントマスタ")).size(), 1);

    ASSERT_TRUE(Installation::Run());
    EXPECT_EQ(fOpening::instance().Startup(), 0) << prompts.join(u'|').toStdString();
    fOpening::Closed();

    // Every table of the earlier file is as it was (tables declared since are added beside
    // them); columns declared since come after the earlier ones, a key declared since
    // before them.
    QStringList mainExpected = mainBefore;
    for (QString& line : mainExpected)
        if (line.startsWith(QStringLiteral("画像マスタ: ")))
            line = QStringLiteral("画像マスタ: ID INTEGER, ") + line.mid(7) + QStringLiteral(", コメント LONGTEXT, 簡易コメント VARCHAR(255)");
        else if (line.startsWith(QStringLiteral("特選マスタ: ")) || line.startsWith(QStringLiteral("特色マスタ: ")))
            line.insert(7, QStringLiteral("ID INTEGER, "));
        else if (line.startsWith(QStringLiteral("ルールシナリオ: ")))
            line += QStringLiteral(", ルールシナリオID INTEGER, 更新日時 DATETIME_TEXT, 更新者 VARCHAR(255)");
        else if (line.startsWith(QStringLiteral("ステップメール区分マスタ: ")))
            line += QStringLiteral(", 分類 SMALLINT, 更新日時 DATETIME_TEXT, 更新者 VARCHAR(255)");
        else if (line.startsWith(QStringLiteral("緯度経度マスタ: ")))
            line = QStringLiteral("緯度経度マスタ: ID INTEGER, ") + line.mid(9)
                   + QStringLiteral(", 分類ID INTEGER, 名称 VARCHAR(255), 緯度 DOUBLE, 経度 DOUBLE, "
                                    "コメント VARCHAR(255), GoogleMap公開 BOOLEAN");
        else if (line.startsWith(QStringLiteral("沿線マスタ: ")))
            line += QStringLiteral(", オートNo SMALLINT, HP表示 BOOLEAN");
        else if (line.startsWith(QStringLiteral("駅名マスタ: ")))
            line += QStringLiteral(", HP表示J BOOLEAN, HP表示P BOOLEAN, 動的表示 BOOLEAN, 動的表示J BOOLEAN, 動的表示P BOOLEAN");
        else if (line.startsWith(QStringLiteral("評価条件マスタ: ")))
            line += QStringLiteral(", 番号 INTEGER, 優先順位 INTEGER, 評価条件 VARCHAR(255), 評価範囲 BOOLEAN");
        else if (line.startsWith(QStringLiteral("ランクマスタ: ")))  // widened to its declared size
            line.replace(QStringLiteral("ランク名称 VARCHAR(50)"), QStringLiteral("ランク名称 VARCHAR(255)"));
    // The earlier build's empty masters get the shipped rows after their own ones.
    const auto addRowsTo = [](QStringList& expected, const QString& table, const QStringList& rows) {
        qsizetype at = 0;
        while (at < expected.size() && !expected[at].startsWith(table + QStringLiteral(": ")))
            ++at;
        ASSERT_LT(at, expected.size()) << table.toStdString();
        while (at + 1 < expected.size() && expected[at + 1].startsWith(QStringLiteral("  ")))
            ++at;
        for (const QString& row : rows)
            expected.insert(++at, QStringLiteral("  ") + row);
    };
    const auto addRows = [&](const QString& table, const QStringList& rows) { addRowsTo(mainExpected, table, rows); };
    // Both files record the schema level of the program that brought them up.
    const QString level = QStringLiteral("schema|") + QString::number(SystemSchema::kSchemaLevel);
    addRows(QStringLiteral("_meta_db"), {level});
    QStringList subKinds, entries;
    for (int id = 0; id < MasterSchema::subKindNames().size(); ++id)
        subKinds << QString::number(id) + u'|' + MasterSchema::subKindNames()[id];
    for (const MasterSchema::SeedList& list : MasterSchema::seedLists())
        for (int i = 0; i < list.names.size(); ++i)
            entries << QStringLiteral("%1|%2|%3|%2").arg(list.list).arg(i + 1).arg(list.names[i]);
    addRows(QStringLiteral("種目マスタ"), subKinds);
    addRows(QStringLiteral("ランクマスタ"), entries);
    const QStringList mainAfter = describe(native("db\\Q5TavDB.mdb"));
    const QStringList mailAfter = describe(native("db\\Q5TavMailDB.mdb"));
    EXPECT_EQ(only(mainAfter, tablesOf(mainBefore)), mainExpected);
    // Text columns declared wider since are widened, rows and positions kept.
    QStringList mailExpected = mailBefore;
    for (QString& line : mailExpected)
        if (line.startsWith(QStringLiteral("メッセージIDマスタ: ")))
            line.replace(QStringLiteral("メッセージID VARCHAR(255)"), QStringLiteral("メッセージID VARCHAR(998)"));
        else if (line.startsWith(QStringLiteral("メールフォルダ: ")))
            line.replace(QStringLiteral("受信日 VARCHAR(10)"), QStringLiteral("受信日 VARCHAR(20)"))
                .replace(QStringLiteral("受信時間 VARCHAR(8)"), QStringLiteral("受信時間 VARCHAR(16)"));
    addRowsTo(mailExpected, QStringLiteral("_meta_db"), {level});
    EXPECT_EQ(asBefore(mailAfter, mailBefore), mailExpected);
    // the widened column takes a name the earlier build refused (3163 over 50 characters)
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    db.execute(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (99, 1, ?, 1)"),
               {QString(100, u'名')});
    mShellKt::CloseObjects(db);
}

// The special and feature masters of the earlier build have no row key: the start gives
// them one, every row kept with all its values and numbered in table order, once. Several
// PCs starting at the same moment on one data folder end with one good table.
const QString kUpgradeWorker = QStringLiteral("MASTER_KEY_UPGRADE_WORKER");
constexpr int kUpgradeWorkers = 4;
constexpr int kExtraRows = 600;  // tables that take a moment to copy

class MasterKeyUpgradeTest : public StartupFixture {
protected:
    QString mainDb() const { return native(QStringLiteral("db\\Q5TavDB.mdb")); }
    QStringList masters() const {
        return only(describe(mainDb()), {QStringLiteral("特選マスタ"), QStringLiteral("特色マスタ")});
    }

    // The data folder of the earlier build with rows in both masters: Null names and
    // file names, flags, gaps and repeated orders, and (with extra) many more rows.
    void earlierFolder(int extra = 0) {
        const QString fixtures = QStringLiteral(Q5TAV_TESTS_DIR "/shell_startup/fixtures/previous-main/");
        QDir().mkpath(native("db"));
        for (const QString& name : {QStringLiteral("Q5TavDB.mdb"), QStringLiteral("Q5TavMailDB.mdb")})
            ASSERT_TRUE(QFile::copy(fixtures + name, native(QStringLiteral("db\\") + name)));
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

    // The masters as they were with the key in front: the column first, the rows
    // numbered 1, 2, ... in table order.
    static QStringList keyed(const QStringList& before) {
        QStringList out;
        int n = 0;
        for (const QString& line : before) {
            if (!line.startsWith(QStringLiteral("  "))) {
                n = 0;
                out << line.section(QStringLiteral(": "), 0, 0) + QStringLiteral(": ID INTEGER, ")
                           + line.section(QStringLiteral(": "), 1);
            } else {
                out << QStringLiteral("  ") + QString::number(++n) + u'|' + line.mid(2);
            }
        }
        return out;
    }
};

TEST_F(MasterKeyUpgradeTest, TheMastersOfAnEarlierBuildGetTheirKeyWithEveryRowKept) {
    ASSERT_NO_FATAL_FAILURE(earlierFolder());
    const QStringList before = masters();
    ASSERT_EQ(before.size(), 2 + 4 + 3) << before.join(u'\n').toStdString();
    ASSERT_FALSE(before.join(u'\n').contains(u"ID INTEGER"_qs));

    ASSERT_TRUE(Installation::Run());
    EXPECT_EQ(masters(), keyed(before));
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (const auto& [table, index] : {std::pair{QStringLiteral("特選マスタ"), QStringLiteral("切替特選")},
                                       std::pair{QStringLiteral("特色マスタ"), QStringLiteral("種別特色")}}) {
        const ldb::TableDef def = db.tableDef(table);
        EXPECT_TRUE(def.fields.value(0).autoIncrement) << table.toStdString();
        QStringList indexes;
        for (const ldb::IndexDef& ix : def.indexes)
            indexes << ix.name;
        EXPECT_TRUE(indexes.contains(index)) << table.toStdString() << ": " << indexes.join(u',').toStdString();
    }
    db.close();

    // Once: the next start leaves the tables as they are; a new row takes the next number.
    ASSERT_TRUE(Installation::Run());
    EXPECT_EQ(masters(), keyed(before));
    mShellKt::OpenMainDatabase(db);
    db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称) VALUES (0, 2, '追加')"));
    db.execute(QStringLiteral("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称) VALUES (0, 2, '追加')"));
    db.close();
    const QStringList after = masters();
    // (特色マスタ comes first, by name)
    EXPECT_EQ(after.value(4).section(u'|', 0, 3), u"  4|0|2|追加"_qs);
    EXPECT_EQ(after.value(10).section(u'|', 0, 3), u"  5|0|2|追加"_qs);
}

// Four PCs start at once on a data folder of the earlier build: each brings the main
// database up to date or finds it done, and the masters end with their key once and
// every row once.
TEST_F(MasterKeyUpgradeTest, PCsStartingTogetherUpgradeTheMastersOnce) {
    ASSERT_NO_FATAL_FAILURE(earlierFolder(kExtraRows));
    const QStringList before = masters();
    QStringList outputs;
    for (int i = 1; i <= kUpgradeWorkers; ++i)
        outputs << native(QStringLiteral("starter%1.txt").arg(i));
    const auto workers = ProcessRace::start(app.folder(), kUpgradeWorker, outputs, QStringLiteral("MasterKeyUpgradeWorker.*"));
    QStringList lines;
    ASSERT_NO_FATAL_FAILURE(ProcessRace::finish(workers, outputs, &lines));
    EXPECT_EQ(lines.join(u'\n').toStdString(),
              QStringList(kUpgradeWorkers, QStringLiteral("started")).join(u'\n').toStdString());
    EXPECT_EQ(masters(), keyed(before));
    // No copy of a table left behind by a start that gave way.
    EXPECT_EQ(tablesOf(describe(mainDb())).filter(u"_ldb_"_qs), QStringList());
}

// One PC's start in the race above: the databases brought up to date as the start does it.
TEST(MasterKeyUpgradeWorker, Start) {
    const QString out = qEnvironmentVariable(kUpgradeWorker.toUtf8().constData());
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
