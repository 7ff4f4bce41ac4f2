// The property grid of the slideshow builder: the published properties of the kind,
// the kind colours, the header sort, a saved search of another kind and a busy database.
#include <QAbstractButton>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QScopeGuard>
#include <functional>
#include <sqlite3.h>

#include <QLabel>

#include "platform/db/Connection.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "property/search/IEstSrch.h"
#include "property/search/fEstSrchEx.h"
#include "property/search/fFindList.h"
#include "support/SearchFiles.h"
#include "webui_flash/FlashBuilderFixture.h"
#include "support/PopAlignMenu.h"

namespace FlashBuilderTest {

// Seven properties cover the three kinds 0 to 2 and the publication options, so that each list a
// test expects follows from this one table. Kind 3 in the combo box means all kinds. Only 1, 2 and
// 5 belong to the published lists.
class FlashBuilderGrid : public FlashBuilderFixture {
protected:
    void SetUp() override {
        FlashBuilderFixture::SetUp();
        playerSet();
        chooseSet();
        // number, kind, published on the website, publication option
        property(1, 0, true, 0);
        property(2, 1, true, 2);
        property(3, 2, true, 1);    // mail only: left out
        property(4, 0, false, 0);   // not published
        property(5, 2, true, 0);
        property(6, 1, false, 0);   // not published, found by a saved search
        property(7, 1, true, 3);    // rough publication: left out
        // The list sorts of the kinds, read again when the output window's command runs.
        for (int k = 0; k < 4; ++k)
            sortOf(k, QStringLiteral("DESC"));
    }
    void TearDown() override {
        // The hook is static and would otherwise answer the search list of a later test.
        fFindList::setShowHook({});
        FlashBuilderFixture::TearDown();
    }
    // Writes the sort column and direction of one kind to the ini file. It affects a list only if
    // it runs before the output window's command, which reads the sorts.
    void sortOf(int kind, const QString& mode) {
        writeProfileKey(QStringLiteral("system\\SysCfg.ini"), QStringLiteral("Option"), QStringLiteral("MastSortItem%1").arg(kind),
                        QStringLiteral("物件番号"));
        writeProfileKey(QStringLiteral("system\\SysCfg.ini"), QStringLiteral("Option"), QStringLiteral("MastSortMode%1").arg(kind), mode);
    }
    static QStringList numbers(fHpFlash* w) { return column(w, QStringLiteral("物件番号")); }
    static QString count(fHpFlash* w) { return child<QLabel>(w, QStringLiteral("pnCount"))->text(); }
};

TEST_F(FlashBuilderGrid, FirstListHoldsThePublishedPropertiesOfAllKindsInTheSortOfAll) {
    // Overrides the DESC from SetUp for all kinds before the window opens. The expected 1, 2, 5
    // would be 5, 2, 1 without it.
    sortOf(3, QStringLiteral("ASC"));
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(numbers(w), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}));
    EXPECT_EQ(count(w), u"3件");
    EXPECT_EQ(child<QComboBox>(w, QStringLiteral("cmbSyubetu"))->currentText(), u"全て");
    // isVisibleTo asks whether the button would show if its window did, so the result does not
    // depend on the window being on screen.
    EXPECT_FALSE(child<QPushButton>(w, QStringLiteral("pbQuick"))->isVisibleTo(w));
}

TEST_F(FlashBuilderGrid, EachKindHasItsColourItsListAndTheQuickSearchButton) {
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    // The window opens on kind 3, so starting with 2 makes every step a real change, and ending
    // with 3 checks that the button is hidden again. The last list is 5, 2, 1 because the stored
    // sort is descending.
    const struct {
        int kind;
        QColor colour;
        bool quick;
        QStringList shown;
    } cases[] = {
        {2, QColor(0xC0, 0xC0, 0xFF), true, {QStringLiteral("5")}},
        {0, QColor(0xC0, 0xFF, 0xC0), true, {QStringLiteral("1")}},
        {1, QColor(0xFF, 0xE0, 0xC0), true, {QStringLiteral("2")}},
        {3, QColor(0xFF, 0xFF, 0xC0), false, {QStringLiteral("5"), QStringLiteral("2"), QStringLiteral("1")}},
    };
    for (const auto& c : cases) {
        chooseKind(w, c.kind);
        auto* kinds = child<QComboBox>(w, QStringLiteral("cmbSyubetu"));
        EXPECT_EQ(kinds->palette().color(QPalette::Base), c.colour) << c.kind;
        EXPECT_EQ(child<QPushButton>(w, QStringLiteral("pbQuick"))->isVisibleTo(w), c.quick) << c.kind;
        EXPECT_EQ(numbers(w), c.shown) << c.kind;
        EXPECT_EQ(w->CurrentSyubetu(), c.kind);
    }
}

TEST_F(FlashBuilderGrid, TextColumnsRefuseTheHeaderSortOthersQueryAgain) {
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    FlexGrid* g = grid(w);
    for (const QString& key : {QStringLiteral("メモ"), QStringLiteral("特色")}) {
        const int col = g->ColIndex(key);
        ASSERT_GE(col, 0) << key.toStdString();
        int order = 1;
        // BeforeSort reports a refusal through this reference, so it starts as false and must come
        // back true for the two text columns.
        bool cancel = false;
        emit g->BeforeSort(col, order, cancel);
        EXPECT_TRUE(cancel) << key.toStdString();
    }
    const int col = g->ColIndex(QStringLiteral("物件番号"));
    int order = 1;
    bool cancel = false;
    emit g->BeforeSort(col, order, cancel);
    EXPECT_FALSE(cancel);
    // The signals are emitted by hand in the grid's order. Sort order 1 is ascending, so the new
    // query turns 5, 2, 1 into 1, 2, 5.
    emit g->AfterSort(col, order);
    EXPECT_EQ(numbers(w), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}));
    // The global sort stays for the next default list.
    EXPECT_EQ(MastSort[3].SortMode, u"DESC");
}

TEST_F(FlashBuilderGrid, ASavedSearchOfAnotherKindSwitchesTheKindAndDropsThePublicationCondition) {
    // The search asks for kind 1 with a rent of at least 50000 and says nothing about publication.
    // It therefore finds 2 and also 6, which is unpublished, and 7, which the normal list leaves
    // out.
    db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, タイトル, 検索SQL, 並び順) VALUES (1, -1, '事業用の全部', ?, 1)"),
               {QStringLiteral("SELECT 物件番号,物件分類 FROM T_取扱物件 WHERE 種別=1 AND 物件分類=0 AND 賃料>=50000")});
    touch(QStringLiteral("system/find/b1.ini"), "[Items]\r\ncobClass=0\r\n");
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    // Starts from kind 0, so the change to kind 1 can only come from the saved search.
    chooseKind(w, 0);
    // Set before the click, because the search list opens inside it; the hook picks the first row
    // in place of a user.
    fFindList::setShowHook([](fFindList& list) { EXPECT_TRUE(list.ChooseRow(1)); });
    child<QPushButton>(w, QStringLiteral("pbQuick"))->click();
    EXPECT_EQ(child<QComboBox>(w, QStringLiteral("cmbSyubetu"))->currentText(), u"事業用");
    // Descending by number, as SetUp stored for kind 1.
    EXPECT_EQ(numbers(w), (QStringList{QStringLiteral("7"), QStringLiteral("6"), QStringLiteral("2")}));
}

TEST_F(FlashBuilderGrid, SavedSearchKindIsTheFirstDigitAfterTheKindColumn) {
    // The cases cover an empty statement, one without the kind column, a kind before and after
    // another condition, spaces around the equals sign and a missing digit. In the fourth, the 5
    // of the rent must not be taken for the kind: the result is 1. Without a digit after the
    // column the result is 0.
    const struct {
        const char* sql;
        int kind;
    } cases[] = {{"", 0},
                 {"SELECT 物件番号 FROM T_取扱物件 WHERE 賃料>=1", 0},
                 {"SELECT 物件番号 FROM T_取扱物件 WHERE 種別=2 AND 賃料>=1", 2},
                 {"SELECT 物件番号 FROM T_取扱物件 WHERE 賃料>=5 AND 種別 = 1", 1},
                 {"SELECT 物件番号 FROM T_取扱物件 WHERE 種別=", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(fHpFlash::GetSyubetuFromSQL(QString::fromUtf8(c.sql)), c.kind) << c.sql;
}

// The shared check receives the grid and the menu it should open, so the rule is tested in the
// same way wherever that helper is used.
TEST_F(FlashBuilderGrid, ARightPressOnAHeaderOrDataCellOpensThatColumnsMenuAndMovesNoRow) {
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    FlexGrid* g = grid(w);
    QMenu* menu = child<QMenu>(w, QStringLiteral("popAlign"));
    TestMenus::expectThePopAlignMenuOnEveryPress(g, menu);
}

TEST_F(FlashBuilderGrid, ABusyDatabaseShowsItsMessageAndTheWindowStaysUsable) {
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    const int oldTimeout = ldb::Engine::instance().busyTimeout();
    // A short wait makes the locked query give up after 100 ms. The engine is shared by the whole
    // process, so the guard restores the old value even when an assertion ends the test.
    ldb::Engine::instance().setBusyTimeout(100);
    const auto restore = qScopeGuard([&] { ldb::Engine::instance().setBusyTimeout(oldTimeout); });
    // A second workspace gives a connection of its own to the same file. The builder's connection
    // could not be blocked by a transaction of its own.
    ldb::Workspace other(QStringLiteral("other"));
    ldb::Database second =
        other.openDatabase(db.name(), false, false, QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    // The exclusive transaction stays open while the kind is changed, so the builder's query meets
    // the lock.
    ASSERT_EQ(sqlite3_exec(second.connection()->handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    boxes.clear();
    chooseKind(w, 2);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("|他のユーザーが編集しているため一覧を更新できません。\n再表示ボタンをクリックしてください。")});
    EXPECT_TRUE(w->isEnabled());
    // The lock must be gone before the reset button queries again; otherwise the message would
    // come back.
    sqlite3_exec(second.connection()->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    second.close();
    boxes.clear();
    child<QPushButton>(w, QStringLiteral("pbReset"))->click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // The kind chosen during the lock was kept: the reset lists kind 2, which holds only property
    // 5 among the published ones.
    EXPECT_EQ(numbers(w), QStringList{QStringLiteral("5")});
}

// 検索リセット and a change of the kind forget the conditions: the items file and the user's
// quick-search grid file of an earlier search both go.
TEST_F(FlashBuilderGrid, AResetOrAKindChangeRemovesTheItemsAndTheQuickSearchGridFiles) {
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    // Both paths are converted to native form because the tests reach the files directly. The
    // first depends on the window, so the builder has to be open before it can be asked for.
    const QString items = AppEnv::nativePath(IEstSrch::SearchItemsFileFor(w));
    const QString grid = AppEnv::nativePath(fEstSrchEx::SearchGridFile());
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"reset", [&] { QTest::mouseClick(child<QPushButton>(w, QStringLiteral("pbReset")), Qt::LeftButton); }},
        {"kind", [&] {
             auto* kind = child<QComboBox>(w, QStringLiteral("cmbSyubetu"));
             kind->setFocus();
             // A real key press: from the last entry, 3, the selection moves up to 2, so the kind
             // does change.
             QTest::keyClick(kind, Qt::Key_Up);
         }},
    };
    // The helper gets both files and the list of actions, so each action is tried against both
    // files.
    expectEachRemovesSearchFiles({items, grid}, cases);
}

// The builder's opening starts its search empty: the quick-search grid file of an
// earlier search goes with the items file.
TEST_F(FlashBuilderGrid, OpeningRemovesTheQuickSearchGridFile) {
    const QString grid = AppEnv::nativePath(fEstSrchEx::SearchGridFile());
    // Written before the builder opens, so that its absence afterwards is the work of the opening.
    writeSearchFiles({grid});
    fHpFlash* w = openFromUploadWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(QFile::exists(grid));
}

} // namespace FlashBuilderTest
