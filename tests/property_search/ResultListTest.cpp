// The search window's result list: its layout key and the builder prepared for it.
#include <gtest/gtest.h>

#include "Printers.h"

#include <QDir>

#include "platform/ini/IniFile.h"
#include "property/search/EstSrchResultList.h"
#include "property/search/cSQLEstBuilder.h"
#include "support/TempAppFolder.h"
#include "ui/grid/cGridManager.h"

namespace {

using EstSrchResultList::Sort;
using EstSrchResultList::State;

class ResultList : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is created before the grid is pointed at it, so the layout files of a test
        // have a place of their own.
        QDir().mkpath(folder.path(QStringLiteral("system")));
        grid.setGridFileDirectory(AppFolder() + QStringLiteral("system\\"));
        grid.setGridFileBase(QStringLiteral("SysGrid.ini"));
        // Becomes the front of each layout key: staff01, then SysGrid, the letters of the mode and
        // the kind, then the .ini of the base name.
        grid.setUniqueName(QStringLiteral("staff01"));
        grid.SetMasterColumnsForInner();
    }
    // The cache outlives the test's folder, so it is emptied to keep the next test from reading
    // layouts of this one.
    void TearDown() override { IniFile::clearCache(); }

    // A master column the layout of the kind hides by default (code 0).
    QString hiddenColumn(int kind, bool allClasses) const {
        // Entries have the form name=code; section cuts off the name. An empty result means the
        // layout hides nothing, and the caller must stop there.
        for (const QString& entry : grid.GetMasterColumnsBySyubetu(kind, allClasses, false))
            if (entry.endsWith(QStringLiteral("=0")))
                return entry.section(u'=', 0, 0);
        return {};
    }

    TempAppFolder folder;
    cGridManager grid;
};

// Mode 0 with agent type 1 gives UB, mode 1 with the same type TB, each with the kind behind it.
// Agent type 3 gives GB without a kind, so kind 2 leaves no digit in that key.
TEST_F(ResultList, GridFileKeyOfEachMode) {
    const struct {
        State s;
        const char* key;
    } cases[] = {
        {{.showMode = 0, .buildingMode = true, .agentType = 1, .kind = 1}, "staff01SysGridUB1.ini"},
        {{.showMode = 1, .buildingMode = true, .agentType = 1, .kind = 2}, "staff01SysGridTB2.ini"},
        {{.showMode = 1, .agentType = 3, .kind = 2}, "staff01SysGridGB.ini"},
        {{.showMode = 2, .kind = 0}, "staff01SysGridB0.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EstSrchResultList::GetGridFileKey(grid, c.s), QString::fromLatin1(c.key)) << c.key;
}

// The list sort is set in every case, so the cases also show what takes precedence over it: the
// builder's own sort in mode 0, the building sort in building mode and a filled form sort in mode
// 1.
TEST_F(ResultList, SortOfTheModeAndTheLayoutsColumns) {
    const Sort building{QStringLiteral("棟番号"), QStringLiteral("ASC")};
    const Sort form{QStringLiteral("面積㎡"), QStringLiteral("DESC")};
    const Sort list{QStringLiteral("賃料"), QStringLiteral("DESC")};
    const struct {
        const char* what;
        State s;
        const char* sort;
        const char* order;
    } cases[] = {
        {"counter search keeps the builder's sort", {.showMode = 0}, "物件番号", "ASC"},
        {"building mode", {.showMode = 1, .buildingMode = true}, "棟番号", "ASC"},
        {"the form's own sort", {.showMode = 1}, "面積㎡", "DESC"},
        {"the shared list sort", {.showMode = 2}, "賃料", "DESC"},
    };
    for (const auto& c : cases) {
        State s = c.s;
        s.buildingSort = building;
        s.listSort = list;
        // The form sort is filled for this case alone, chosen by its caption. Whoever rewords the
        // caption has to change it here too, or the case runs without a form sort.
        if (QByteArray(c.what) == "the form's own sort")
            s.formSort = form;
        // A new builder for each case: the counter search expects 物件番号 and ASC, which are the
        // builder's defaults and not left over from a case before.
        cSQLEstBuilder b;
        EstSrchResultList::RefreshResultList(b, grid, s, 0, false);
        EXPECT_EQ(b.SortParts(), QString::fromUtf8(c.sort)) << c.what;
        EXPECT_EQ(b.OrderParts(), QString::fromLatin1(c.order)) << c.what;
    }
}

TEST_F(ResultList, BuilderGetsKindClassWhereAndColumns) {
    const QString hidden = hiddenColumn(1, false);
    ASSERT_FALSE(hidden.isEmpty());
    cSQLEstBuilder b;
    b.setWhereParts(QStringLiteral(" WHERE 賃料>=50000"));
    // No form sort is given, so mode 1 falls back to the list sort, here a column the layout does
    // not show.
    const State s{.showMode = 1, .kind = 1, .listSort = {hidden, QStringLiteral("DESC")}};
    const QString sql = EstSrchResultList::RefreshResultList(b, grid, s, 4, false);
    const QString key = QStringLiteral("staff01SysGridB1.ini");
    // The hidden sort column is fetched with the shown ones.
    EXPECT_EQ(b.SelectParts(), grid.GetColumns(key, false, true));
    // The two calls of GetColumns differ only in the last argument: with true the hidden sort
    // column is in the list, with false it is not.
    EXPECT_TRUE(b.SelectParts().split(u',').contains(hidden));
    EXPECT_FALSE(grid.GetColumns(key, false, false).split(u',').contains(hidden));
    EXPECT_EQ(b.Syubetu(), 1);
    EXPECT_EQ(b.ClassPattern(), 4);
    // Pattern 4 reads only T_不要物件, so the other table name may not remain in a join or a qualified
    // column either.
    EXPECT_FALSE(sql.contains(QStringLiteral("T_取扱物件"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("賃料>=50000 AND 種別=1 AND (物件分類=1 OR 物件分類=2)"))) << sql.toStdString();
    EXPECT_TRUE(sql.endsWith(QStringLiteral(" ORDER BY ") + hidden + QStringLiteral(" DESC,物件番号 DESC")))
        << sql.toStdString();

    // With the flag the conditions go.
    EstSrchResultList::RefreshResultList(b, grid, s, 0, true);
    // The same builder is prepared again. The conditions set above are cleared in the builder
    // itself, not just left out of the statement returned.
    EXPECT_EQ(b.WhereParts(), QString());
}

TEST_F(ResultList, AgentSearchFetchesCodeAndKind) {
    cSQLEstBuilder b;
    const State s{.showMode = 1, .agentType = 1, .kind = 0, .listSort = {QStringLiteral("物件番号"), QStringLiteral("ASC")}};
    EstSrchResultList::RefreshResultList(b, grid, s, 8, false);
    // The list is split before looking, so a longer column name that merely contains 物件コード or 種別
    // does not count.
    const QStringList columns = b.SelectParts().split(u',');
    EXPECT_TRUE(columns.contains(QStringLiteral("物件コード"))) << b.SelectParts().toStdString();
    EXPECT_TRUE(columns.contains(QStringLiteral("種別"))) << b.SelectParts().toStdString();
    EXPECT_TRUE(b.IsClassAll());
}

} // namespace
