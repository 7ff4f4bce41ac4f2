// The pattern store on a fresh main database: numbering, duplicate names, rename,
// delete and re-save of the default, the label mapping both ways, the factory load and
// the guide memo.
#include <gtest/gtest.h>

#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "print/printset/PrintPatterns.h"
#include "support/TempAppFolder.h"

namespace {

using namespace PrintPatterns;

// Each test gets a new fixture object and with it a new folder and new databases, so numbers start
// again from nothing. The labels in l are the ones cols is written with: 路線2 resolves to a stored
// field only because trainNm is 路線.
class PrintPatternsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mShellKt::PrepareDatabases();
        l.trainNm = QStringLiteral("路線");
        l.stationNm = QStringLiteral("駅");
        l.propertyFree[0] = QStringLiteral("鍵所在");
        l.customerFree[0] = QStringLiteral("ペット");
    }
    // Joins number and name, as in "1:二", so that one comparison covers the numbers, the names and
    // the order of the list.
    QStringList names(const Key& k) {
        QStringList out;
        for (const Entry& e : list(k))
            out << QStringLiteral("%1:%2").arg(e.number).arg(e.name);
        return out;
    }
    TempAppFolder app;
    PrintItems::Labels l;
    const QList<Column> cols{{QStringLiteral("路線2"), QStringLiteral("線"), QStringLiteral("30"), QStringLiteral("左寄せ")},
                             {QStringLiteral("賃料"), QStringLiteral("賃料"), QStringLiteral("20"), QStringLiteral("右寄せ")}};
};

TEST_F(PrintPatternsTest, AddRenameDeleteAndNumbers) {
    const Key a4{0, 1, false}, b4{0, 1, true};
    EXPECT_TRUE(list(a4).isEmpty());
    // Numbers given by add start at 1 even in an empty list; 0 is the default's. Numbers and the
    // duplicate check both run per key, so the same name is refused again for A4 but gets 1 for
    // B4. The apostrophe must survive being stored.
    EXPECT_EQ(add(a4, QStringLiteral("O'Brien"), cols, l), 1);
    EXPECT_EQ(add(a4, QStringLiteral("二"), cols, l), 2);
    EXPECT_EQ(add(a4, QStringLiteral("O'Brien"), cols, l), std::nullopt);
    EXPECT_EQ(add(b4, QStringLiteral("O'Brien"), cols, l), 1);
    EXPECT_EQ(add(Key{0, 2, false}, QStringLiteral("二"), cols, l), 1);
    EXPECT_TRUE(rename(a4, 1, QStringLiteral("二")));  // no duplicate check on rename
    EXPECT_EQ(names(a4), (QStringList{"1:二", "2:二"}));
    EXPECT_TRUE(remove(a4, 2));
    EXPECT_FALSE(remove(a4, 2));
    EXPECT_FALSE(rename(a4, 7, QStringLiteral("x")));
    EXPECT_EQ(add(a4, QStringLiteral("三"), {}, l), 2);  // the deleted highest number is given again
}

TEST_F(PrintPatternsTest, DefaultDeletedAndSavedAgain) {
    const Key k{3, 2, false};  // customers: no kind in the key
    save(k, 0, QStringLiteral("デフォルト"), cols, l);
    EXPECT_EQ(names(Key{3, 0, false}), QStringList{"0:デフォルト"});
    EXPECT_TRUE(remove(k, 0));
    EXPECT_TRUE(list(k).isEmpty());
    // The row was just deleted, so save has to create it anew, and the negative number must land
    // on pattern 0. A layout without columns still has to load as a layout, not as nullopt.
    save(k, -3, QStringLiteral("デフォルト"), {}, l);
    const std::optional<Layout> got = load(k, 0);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->columns.isEmpty());
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The query needs no condition because only the one re-saved row is left in the table. Its 種別
    // must be -1 although the key said kind 2, which is why the key with kind 0 finds the same
    // pattern.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 種別 FROM 一覧表マスタ"), ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs[u"種別"].value().toInt(), -1);
    mShellKt::CloseObjects(rs, db);
}

TEST_F(PrintPatternsTest, LabelsMappedBothWaysAndUnofferedDropped) {
    const Key k{0, 0, true};
    save(k, 0, QStringLiteral("デフォルト"), cols, l);
    const std::optional<Layout> stored = load(k, 0);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->b4);
    EXPECT_EQ(stored->columns[0].item, QStringLiteral("沿線2"));
    // The last argument decides the caption: false keeps the saved 線, true replaces it with the
    // item's shown name, 路線2.
    const Layout shown = forGrid(*stored, k, {QStringLiteral("路線2")}, l, false);
    ASSERT_EQ(shown.columns.size(), 1);  // 賃料 is not offered here
    EXPECT_EQ(shown.columns[0], cols[0]);
    EXPECT_EQ(forGrid(*stored, k, {QStringLiteral("路線2")}, l, true).columns[0].caption, QStringLiteral("路線2"));

    // The same stored name can be shown differently: フリー1 follows the format, 構造 the kind and
    // 物件コード the bCode setting.
    struct { const char* stored; int format, kind, bCode; const char* shown; } cases[] = {
        {"フリー1", 3, 0, 0, "ペット"}, {"フリー1", 0, 0, 0, "鍵所在"}, {"物件コード", 0, 0, 0, "物件番号"},
        {"物件コード", 0, 0, 1, "物件コード"}, {"構造", 0, 0, 0, "建物構造"}, {"構造", 0, 2, 0, "構造"},
        {"最終写真送信", 0, 0, 0, "最終写真送信日"}, {"駅名", 0, 0, 0, "駅"}};
    for (const auto& c : cases) {
        PrintItems::Labels m = l;
        m.bCodeMode = c.bCode;
        EXPECT_EQ(shownName(QString::fromUtf8(c.stored), c.format, c.kind, m), QString::fromUtf8(c.shown)) << c.stored;
    }
    // The way back takes only the labels, with no format or kind. It doesn't undo every mapping:
    // 物件コード may be shown as 物件番号, but 物件番号 stays 物件番号.
    EXPECT_EQ(storedName(QStringLiteral("ペット"), l), QStringLiteral("フリー1"));
    EXPECT_EQ(storedName(QStringLiteral("駅3"), l), QStringLiteral("駅名3"));
    EXPECT_EQ(storedName(QStringLiteral("物件番号"), l), QStringLiteral("物件番号"));
}

TEST_F(PrintPatternsTest, ShortListsKeepTheColumnsBeforeAndFactoryIsRead) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // Two items and two captions but a single width: only column a is complete, so one column is
    // loaded and complete is false. The row has 種別 0 and is still found with kind 3, since format
    // 6 is read without regard to the kind.
    db.execute(QStringLiteral("INSERT INTO 一覧表マスタ (区分,種別,印刷モード,パターン,パターン名,設定項目,設定項目表示名,設定項目幅,"
                              "設定項目位置) VALUES (6,0,0,0,'x','a,b','A,B','1','左寄せ,左寄せ')"));
    db.execute(QStringLiteral("INSERT INTO 一覧表初期マスタ (区分,種別,印刷モード,パターン,パターン名,設定項目,設定項目表示名,"
                              "設定項目幅,設定項目位置) VALUES (1,2,1,0,'デフォルト','沿線','沿線','40','中央寄せ')"));
    mShellKt::CloseObjects(db);
    const std::optional<Layout> shortRow = load(Key{6, 3, false}, 0);
    ASSERT_TRUE(shortRow);
    EXPECT_FALSE(shortRow->complete);
    EXPECT_EQ(shortRow->columns.size(), 1);
    // The factory row was inserted for kind 2 with 印刷モード 1, the B4 value, so kind 1 of the same
    // format and paper finds nothing.
    EXPECT_FALSE(loadFactory(Key{1, 1, true}));
    const std::optional<Layout> factory = loadFactory(Key{1, 2, true});
    ASSERT_TRUE(factory);
    // The factory row stores 沿線 as item and caption; with the label applied both must read 路線.
    // value(0) gives an empty column if the item was dropped, so the test fails instead of reading
    // past the end.
    EXPECT_EQ(forGrid(*factory, Key{1, 2, true}, {QStringLiteral("路線")}, l, true).columns.value(0).caption,
              QStringLiteral("路線"));
}

TEST_F(PrintPatternsTest, GuideMemoPerKindOnOneLine) {
    EXPECT_EQ(readGuideMemo(0), defaultGuideMemo());
    // The outer spaces are trimmed and the line break becomes one full-width space, which keeps
    // the memo on one line.
    writeGuideMemo(2, QStringLiteral("  車両\r\n大型可  "));
    EXPECT_EQ(readGuideMemo(2), QStringLiteral("車両　大型可"));
    // Kinds 3 and 0 share one memo, so the text written for 3 is read back for 0, while kind 1
    // still gives the default.
    writeGuideMemo(3, QStringLiteral("共通"));
    EXPECT_EQ(readGuideMemo(0), QStringLiteral("共通"));
    EXPECT_EQ(readGuideMemo(1), defaultGuideMemo());
}

} // namespace
