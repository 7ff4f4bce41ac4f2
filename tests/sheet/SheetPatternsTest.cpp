// The print patterns of 図面マスタ: the item lists of a row, the built-in default of
// each kind in a new database, the user default before it, and the image choices of
// the per-tsubo sheet.
#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/vb/AppError.h"
#include "sheet/DrawDocSettings.h"
#include "sheet/viewer/SheetPatterns.h"

namespace {

// Checks pattern rows against a database filled by the fixture: the text splitter alone, the rows
// a new database starts with, the choice between user and built-in defaults, and the image choices
// kept in an ini file. The database tests add or delete rows directly in SQL and then read through
// SheetPatterns, so they cover the lookup and the splitting together. The image test touches no
// pattern row; it goes through DrawDocSettings and looks at the same ini file beside it.
class SheetPatternsTest : public SheetFixture {
protected:
    // Flags are stored as -1 for true and 0 for false. The default position 1 and share 2 differ
    // from the built-in rows' 0 and 1, so a result shows which row it came from.
    void addPattern(int kind, const QString& name, bool isDefault, bool builtIn, const QString& items,
                    const QString& names, int position = 1, int share = 2) {
        db.execute(QStringLiteral("INSERT INTO 図面マスタ (種別,パターン名,既定,マスタ,表示位置,項目分割,設定項目,設定項目表示名) "
                                  "VALUES (?,?,?,?,?,?,?,?)"),
                   {kind, name, isDefault ? -1 : 0, builtIn ? -1 : 0, position, share, items, names});
    }
};

} // namespace

// Only the first "||" separates; a further bar belongs to the part behind it. The names "|||面積"
// therefore leave "|面積", which gives an empty caption and then 面積. Captions are not padded to the
// number of small items: "||c" with the names "||" has one small item and no caption.
TEST(SheetPatternItems, SplitAtTheFirstDoubleBar) {
    const struct {
        const char* items;
        const char* names;
        QStringList big, small, display;
    } cases[] = {
        {"a|b||c|d", "||x|y", {"a", "b"}, {"c", "d"}, {"x", "y"}},
        {"||c", "||", {}, {"c"}, {}},
        {"賃料(万円)||", "", {"賃料(万円)"}, {}, {}},
        {"||", "||", {}, {}, {}},
        {"a||b|c", "|||面積", {"a"}, {"b", "c"}, {"", "面積"}},
        // Never written so: a text without "||" gives big items only.
        {"a|b", "x", {"a", "b"}, {}, {}},
    };
    for (const auto& c : cases) {
        const SheetPatterns::Items items = SheetPatterns::splitItems(QString::fromUtf8(c.items), QString::fromUtf8(c.names));
        EXPECT_EQ(items.big, c.big) << c.items;
        EXPECT_EQ(items.small, c.small) << c.items;
        EXPECT_EQ(items.display, c.display) << c.items << " " << c.names;
    }
}

TEST_F(SheetPatternsTest, ANewDatabaseHoldsABuiltInDefaultPerKind) {
    for (int kind = 0; kind <= 2; ++kind) {
        const SheetPatterns::Pattern p = SheetPatterns::defaultPattern(db, kind);
        ASSERT_TRUE(p.found) << kind;
        EXPECT_TRUE(p.builtIn);
        EXPECT_TRUE(p.isDefault);
        EXPECT_EQ(p.position, 0);
        EXPECT_EQ(p.share, 1);
        EXPECT_EQ(p.items.big.size(), 2);
        EXPECT_GE(p.items.small.size(), 9);
        EXPECT_LE(p.items.small.size(), 20);
        EXPECT_EQ(p.items.display.size(), p.items.small.size());
        EXPECT_EQ(p.items.small.value(0), QStringLiteral("物件名"));
        // The comparison is exact, including the half-width middle dot in the item name.
        EXPECT_EQ(p.items.small.value(1), QStringLiteral("沿線･駅名"));
        // Every name cell has its caption.
        EXPECT_FALSE(p.items.display.contains(QString())) << p.items.display.join(u'|').toStdString();
        EXPECT_TRUE(SheetPatterns::userPatterns(db, kind).isEmpty());
    }
}

TEST_F(SheetPatternsTest, TheUserDefaultComesBeforeTheBuiltInOne) {
    // The row without the default flag goes in first, so taking simply the first user row would
    // fail below.
    addPattern(0, QStringLiteral(" 私の図面 "), false, false, QStringLiteral("賃料(円)||所在地"), QStringLiteral("||"));
    addPattern(0, QStringLiteral("店頭用"), true, false, QStringLiteral("賃料(円)|面積㎡||所在地|間取"), QStringLiteral("||住所|"), 1, 3);
    const SheetPatterns::Pattern p = SheetPatterns::defaultPattern(db, 0);
    ASSERT_TRUE(p.found);
    EXPECT_FALSE(p.builtIn);
    EXPECT_EQ(p.name, QStringLiteral("店頭用"));
    EXPECT_EQ(p.position, 1);
    EXPECT_EQ(p.share, 3);
    EXPECT_EQ(p.items.small, QStringList({"所在地", "間取"}));
    EXPECT_EQ(p.items.display, QStringList({"住所", ""}));
    const QList<SheetPatterns::Pattern> users = SheetPatterns::userPatterns(db, 0);
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users[0].name, QStringLiteral(" 私の図面 "));   // as stored
    EXPECT_FALSE(users[0].isDefault);
    EXPECT_TRUE(users[1].isDefault);
    // The other kinds keep their built-in default; with none at all the sheet prints without items.
    EXPECT_TRUE(SheetPatterns::defaultPattern(db, 1).builtIn);
    // Removes the built-in row too, leaving kind 2 with no pattern; the result then carries
    // position 0 and share 1 with found false.
    db.execute(QStringLiteral("DELETE FROM 図面マスタ WHERE 種別=2"));
    const SheetPatterns::Pattern none = SheetPatterns::defaultPattern(db, 2);
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.position, 0);
    EXPECT_EQ(none.share, 1);
    EXPECT_TRUE(none.items.big.isEmpty() && none.items.small.isEmpty());
}

TEST_F(SheetPatternsTest, ImageChoicesOfThePerTsuboSheet) {
    const SettingsFile inf(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
    DrawDocSettings::ImageChoices c = DrawDocSettings::ReadImageChoices();
    EXPECT_EQ(c.upper, 1);
    EXPECT_EQ(c.lower, 4);
    DrawDocSettings::SaveImageChoices({2, 9});
    // Drops the cached ini content so that the following reads show what was really written.
    IniFile::clearCache();
    EXPECT_EQ(inf.readText(QStringLiteral("IMAGE"), QStringLiteral("EasySelect1")), QStringLiteral("2"));
    c = DrawDocSettings::ReadImageChoices();
    EXPECT_EQ(c.upper, 2);
    EXPECT_EQ(c.lower, 9);
    // A choice that is not a number raises AppError instead of falling back to the 4 read at the
    // start.
    inf.write(QStringLiteral("IMAGE"), QStringLiteral("EasySelect2"), QStringLiteral("写真"));
    IniFile::clearCache();
    EXPECT_THROW(DrawDocSettings::ReadImageChoices(), AppError);
}
