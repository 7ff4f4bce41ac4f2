/*
 * Checks how cGridManager keeps its list of master fields and what it derives from that list. The
 * list is set from the built-in names, a comma-separated string or the fields of a recordset, and
 * it must be set before codes are asked for, since a new manager returns no lines. From it come
 * default codes, which vary with kind, list mode, walk mode and user mode, and captions, which
 * vary with kind and the words given to setCaptions. Most tests compare tables of expected values
 * with a fresh manager from innerManager, reading its lines through codes.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"
#include "support/TempAppFolder.h"
#include "ui/grid/cGridManager.h"

namespace {

// The default codes of the master set as a map (name -> code).
QHash<QString, int> codes(const cGridManager& m, int kind, bool allClasses, bool userMode) {
    // The name is the part before the first equals sign and the code is all that follows it, so
    // "賃料=1" becomes 賃料 -> 1. A repeated name would overwrite the earlier one, so the map has as
    // many entries as the list only while names are unique.
    QHash<QString, int> out;
    for (const QString& line : m.GetMasterColumnsBySyubetu(kind, allClasses, userMode))
        out.insert(line.section(u'=', 0, 0), line.section(u'=', 1).toInt());
    return out;
}

// Returned by value, so a test gets a new manager for its walk mode and no setting carries over
// from one case to the next.
cGridManager innerManager(int walkMode) {
    cGridManager m;
    m.SetMasterColumnsForInner();
    m.setWalkMode(walkMode);
    return m;
}

} // namespace

TEST(MasterColumns, BuiltInListHas171UniqueNamesInMasterOrder) {
    cGridManager m;
    // Before a list is set, both queries give empty results and raise no error.
    EXPECT_EQ(m.GetMasterColumns(), QString());
    EXPECT_TRUE(m.GetMasterColumnsBySyubetu(0, false, false).isEmpty());
    m.SetMasterColumnsForInner();
    EXPECT_EQ(m.GetMasterColumns(), cGridManager::SetInnerMasterColumns());
    const QStringList names = m.GetMasterColumns().split(u',');
    EXPECT_EQ(names.size(), 171);
    // A set drops repeats, so 171 entries here as well as in the list above mean that no name
    // occurs twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 171);
    EXPECT_EQ(names.first(), QStringLiteral("物件分類"));
    EXPECT_EQ(names.last(), QStringLiteral("オーナー携帯電話"));
    EXPECT_TRUE(m.IsMasterColumn(QStringLiteral("webコメント")));
    EXPECT_FALSE(m.IsMasterColumn(QStringLiteral("XYZ")));
    const QStringList lines = m.GetMasterColumnsBySyubetu(0, false, false);
    ASSERT_EQ(lines.size(), 171);
    // The lines keep the order of the master list, so index 11 is its twelfth name, written as
    // name, equals sign and code.
    EXPECT_EQ(lines[11], QStringLiteral("賃料=1"));
}

// One field of every row of the default-code table, for each kind, list mode and WalkMode.
TEST(MasterColumns, DefaultCodesByKindModeAndWalkMode) {
    // The first index of codes is the kind. The second joins list mode and walk mode as (all ? 2 :
    // 0) + walk, so all classes with walk mode 1 is column 3.
    struct Row {
        const char16_t* field;
        // kinds 0..3: one class with WalkMode 0, one class with 1, all classes with 0, all classes with 1
        int codes[4][4];
    };
    // Some rows isolate one influence. 徒歩 has 1, 0, 1, 0 and follows walk mode alone, 評価点 has 1,
    // 1, 0, 0 and follows list mode alone, and 距離3 is 1 just for one class with walk mode 0.
    const Row rows[] = {
        {u"賃料", {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}},
        {u"物件コード", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
        {u"種別", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 1, 1}}},
        {u"徒歩", {{1, 0, 1, 0}, {1, 0, 1, 0}, {1, 0, 1, 0}, {1, 0, 1, 0}}},
        {u"坪管理費", {{-1, -1, -1, -1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}},
        {u"間取詳細", {{1, 1, 1, 1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {1, 1, 1, 1}}},
        {u"間取番号", {{0, 0, 0, 0}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {0, 0, 0, 0}}},
        {u"火災保険", {{1, 1, 1, 1}, {1, 1, 1, 1}, {-1, -1, -1, -1}, {1, 1, 1, 1}}},
        {u"特色コード", {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}}},
        {u"評価点", {{1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}}},
        {u"距離3", {{1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}}},
        {u"小学校区", {{1, 1, 1, 1}, {-1, -1, -1, -1}, {1, 1, 1, 1}, {1, 1, 1, 1}}},
        {u"携帯Webコメント", {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 0, 0}}},
        {u"重量", {{-1, -1, -1, -1}, {-1, -1, -1, -1}, {1, 1, 1, 1}, {1, 1, 1, 1}}},
    };
    for (int walk : {0, 1}) {
        const cGridManager m = innerManager(walk);
        for (int kind = 0; kind < 4; ++kind) {
            for (bool all : {false, true}) {
                const auto c = codes(m, kind, all, false);
                // The map is read once per combination and then checked against the 14 rows,
                // giving 16 maps in all.
                for (const Row& r : rows)
                    EXPECT_EQ(c.value(QString::fromUtf16(r.field)), r.codes[kind][(all ? 2 : 0) + walk])
                        << QString::fromUtf16(r.field).toStdString() << " kind " << kind << " all " << all << " walk "
                        << walk;
            }
        }
    }
}

// How many of the 171 fields get 1, 0 and -1, over the whole table, with and without
// the user mode.
TEST(MasterColumns, CodeCountsOverTheWholeTable) {
    struct Count {
        int kind;
        bool all;
        int walk;
        bool user;
        int shown, hidden, never;
    };
    // In each row the three counts add up to 171, for example 136 + 18 + 17, so a field added to
    // the built-in list changes a number in every row. For a given kind and user mode the -1 count
    // is the same whatever the list and walk mode: walk mode 1 turns 136 and 18 into 127 and 27
    // and leaves 17 alone.
    const Count counts[] = {
        {0, false, 0, false, 136, 18, 17}, {0, false, 1, false, 127, 27, 17}, {0, true, 0, false, 107, 47, 17},
        {0, true, 1, false, 104, 50, 17},  {1, false, 0, false, 129, 17, 25}, {1, true, 1, false, 97, 49, 25},
        {2, false, 0, false, 122, 17, 32}, {2, true, 1, false, 90, 49, 32},   {3, false, 0, false, 145, 17, 9},
        {3, true, 0, false, 115, 47, 9},   {3, true, 1, false, 112, 50, 9},   {0, false, 0, true, 95, 5, 71},
        {0, true, 1, true, 77, 23, 71},    {1, false, 1, true, 79, 14, 78},   {2, true, 0, true, 66, 20, 85},
        {3, false, 0, true, 103, 5, 63},   {3, true, 1, true, 84, 24, 63},
    };
    for (const Count& n : counts) {
        const cGridManager m = innerManager(n.walk);
        int shown = 0, hidden = 0, never = 0;
        // Iterating a QHash yields its values, here the codes. Each comparison adds 1 when true,
        // so a code other than 1, 0 or -1 would be counted nowhere and the sums would fall short
        // of 171.
        for (int code : codes(m, n.kind, n.all, n.user)) {
            shown += code == 1;
            hidden += code == 0;
            never += code == -1;
        }
        EXPECT_EQ(shown, n.shown) << n.kind << n.all << n.walk << n.user;
        EXPECT_EQ(hidden, n.hidden) << n.kind << n.all << n.walk << n.user;
        EXPECT_EQ(never, n.never) << n.kind << n.all << n.walk << n.user;
    }
}

TEST(MasterColumns, EdgeCases) {
    struct Case {
        int kind;
        bool all;
        int walk;
        bool user;
        const char16_t* field;
        int code;
    };
    // The columns are kind, all classes, walk mode, user mode, field and expected code. 種別 shows
    // how they combine: 0 for kind 0 with one class, 1 for kind 3 with all classes, and -1 for
    // that same kind 3 list in user mode.
    const Case cases[] = {
        {0, false, 0, false, u"坪賃料", -1}, {0, false, 0, false, u"間取", 1},   {0, false, 0, false, u"バス", 1},
        {0, false, 0, false, u"バス2", 1},   {0, false, 0, false, u"沿線2", 1},  {0, false, 0, false, u"種別", 0},
        {0, false, 0, false, u"車長", -1},   {1, true, 1, false, u"間取", -1},   {1, true, 1, false, u"総戸数", -1},
        {1, true, 1, false, u"バス", 0},     {1, true, 1, false, u"バス2", 0},   {1, true, 1, false, u"沿線2", 0},
        {1, true, 1, false, u"坪賃料", 1},   {2, false, 0, false, u"和暦築年月", -1},
        {2, true, 0, false, u"和暦築年月", -1}, {3, true, 0, false, u"種別", 1},
        {3, true, 0, false, u"携帯Webコメント", 0}, {3, true, 0, false, u"間取番号", 0},
        {0, false, 0, true, u"物件名", 0},   {0, false, 0, true, u"住所2", 0},   {0, false, 0, true, u"メモ", -1},
        {0, false, 0, true, u"賃料", 1},     {0, false, 0, true, u"坪賃料", -1}, {2, false, 0, true, u"号室", 0},
        {3, true, 0, true, u"種別", -1},     {0, false, 0, true, u"オーナー携帯電話", -1},
    };
    for (const Case& c : cases) {
        const cGridManager m = innerManager(c.walk);
        EXPECT_EQ(codes(m, c.kind, c.all, c.user).value(QString::fromUtf16(c.field)), c.code)
            << QString::fromUtf16(c.field).toStdString();
    }
    // This function takes a code already worked out and may lower it for user mode. A -1 stays -1
    // and 号室 drops from 1 to 0, while the half-width ﾒﾓ keeps its 1, although the full-width メモ in
    // the table above has -1 in user mode.
    EXPECT_EQ(cGridManager::GetUserModeValid(QStringLiteral("物件名"), -1), -1);
    EXPECT_EQ(cGridManager::GetUserModeValid(QStringLiteral("号室"), 1), 0);
    EXPECT_EQ(cGridManager::GetUserModeValid(QStringLiteral("ﾒﾓ"), 1), 1);
}

TEST(MasterColumns, CaptionsByKind) {
    cGridManager m;
    // The words go in as line, station and three free columns. They replace 沿線, 駅名 and フリー1 to
    // フリー3 alike for all four kinds, whereas the other captions below depend on the kind alone.
    m.setCaptions(QStringLiteral("路線"), QStringLiteral("停車駅"), QStringLiteral("自由1"), QStringLiteral("自由2"),
                  QStringLiteral("自由3"));
    // The captions are indexed by kind 0 to 3, so 敷引_償却 reads 償却 for kind 1 and 敷引 for the rest.
    struct Case {
        const char16_t* field;
        const char16_t* captions[4];
    };
    const Case cases[] = {
        {u"沿線", {u"路線", u"路線", u"路線", u"路線"}},
        {u"駅名", {u"停車駅", u"停車駅", u"停車駅", u"停車駅"}},
        {u"共益費_管理費", {u"共益費", u"管理費", u"管理費", u"管理費"}},
        {u"敷引_償却", {u"敷引", u"償却", u"敷引", u"敷引"}},
        {u"敷引_償却単位", {u"敷引単位", u"償却単位", u"敷引単位", u"敷引単位"}},
        {u"号室", {u"号室", u"号室", u"区画番号", u"号室"}},
        {u"建物構造", {u"建物構造", u"建物構造", u"構造", u"建物構造"}},
        {u"総戸数", {u"総戸数", u"総戸数", u"総区画数", u"総戸数"}},
        {u"フリー1", {u"自由1", u"自由1", u"自由1", u"自由1"}},
        {u"フリー2", {u"自由2", u"自由2", u"自由2", u"自由2"}},
        {u"フリー3", {u"自由3", u"自由3", u"自由3", u"自由3"}},
        {u"賃料", {u"賃料", u"賃料", u"賃料", u"賃料"}},
        {u"号室 ", {u"号室 ", u"号室 ", u"号室 ", u"号室 "}}, // names compare exactly
    };
    for (const Case& c : cases)
        for (int kind = 0; kind < 4; ++kind)
            EXPECT_EQ(m.GridRenameCol(QString::fromUtf16(c.field), kind), QString::fromUtf16(c.captions[kind]))
                << QString::fromUtf16(c.field).toStdString() << " " << kind;
    // words the office emptied are empty captions, the line and station's as the free columns'
    m.setCaptions(QString(), QString(), QString(), QString(), QString());
    // ... while lists to pick from and messages name such a column by its field
    for (const char16_t* field : {u"沿線", u"駅名", u"フリー1"}) {
        // The empty word must come back as it is. Falling back to the field name here would put a
        // caption on a column whose word was emptied.
        EXPECT_EQ(m.GridRenameCol(QString::fromUtf16(field), 0), QString()) << QString::fromUtf16(field).toStdString();
        EXPECT_EQ(m.OfferedCaption(QString::fromUtf16(field), 0), QString::fromUtf16(field));
    }
    // The fallback is for empty captions; a caption that has words, like the one kind 2 gives 号室,
    // is offered unchanged.
    EXPECT_EQ(m.OfferedCaption(QStringLiteral("号室"), 2), QStringLiteral("区画番号"));
}

TEST(MasterColumns, SetFromAListOrARecordset) {
    cGridManager m;
    // The empty entry between the two commas is dropped, while XYZ stays although the built-in
    // list does not know it.
    m.SetMasterColumnsForString(QStringLiteral("物件番号,,XYZ,賃料"));
    EXPECT_EQ(m.GetMasterColumns(), QStringLiteral("物件番号,XYZ,賃料"));
    // An unknown field gets code 0 in all eight combinations. The default of -9 tells a missing
    // entry from a real 0, which a plain lookup would also return for a missing name.
    for (int kind = 0; kind < 4; ++kind)
        for (bool all : {false, true})
            EXPECT_EQ(codes(m, kind, all, false).value(QStringLiteral("XYZ"), -9), 0);
    // A repeated name raises 457, the Visual Basic error for a key already in a collection. FAIL
    // leaves the test at once if nothing is thrown, so the recordset part below then does not run.
    try {
        m.SetMasterColumnsForString(QStringLiteral("賃料,間取,賃料"));
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 457);
    }

    // Declared before the database and recordset, so it is destroyed after them and the database
    // is no longer in use when the folder object goes.
    TempAppFolder folder;
    QDir().mkpath(folder.path(QStringLiteral("db")));
    ldb::Database db = ldb::Engine::instance().createDatabase(folder.path(QStringLiteral("db\\Grid.mdb")));
    ldb::TableDef t{QStringLiteral("T"), {}, {}};
    t.fields = {{QStringLiteral("物件番号"), ldb::FieldType::Long},
                {QStringLiteral("XYZ"), ldb::FieldType::Text, 20},
                {QStringLiteral("賃料"), ldb::FieldType::Long}};
    // No row is inserted, so the names can come from the recordset's field definitions alone.
    db.createTable(t);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM T"));
    // The recordset has to be open while its fields are read. Afterwards the manager keeps the
    // names itself, as the checks below run with both recordset and database closed.
    m.SetMasterColumnsForRecordset(rs);
    rs.close();
    db.close();
    EXPECT_EQ(m.GetMasterColumns(), QStringLiteral("物件番号,XYZ,賃料"));
    EXPECT_EQ(codes(m, 3, true, false).value(QStringLiteral("XYZ"), -9), 0);
}
