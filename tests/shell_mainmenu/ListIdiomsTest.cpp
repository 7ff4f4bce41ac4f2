// The idioms every list shares, window by window: the down-arrow pointer over the
// caption cells that sort, and the pictures of the select-all toggle.
#include "MainMenuFixture.h"

#include <QAbstractButton>
#include <functional>

#include "core/shellkt/mShellKt_db.h"
#include "customer/register/fCustHstry.h"
#include "customer/register/fCustMast.h"
#include "customer/search/fCustSrch.h"
#include "customer/viewer/fCustDisp.h"
#include "exchange/csv/fCsvGet.h"
#include "exchange/reins/fReinsGet.h"
#include "mail/fMailMast.h"
#include "print/listscreen/fEstPrnt.h"
#include "property/dGetPostData.h"
#include "ui/grid/FlexGrid.h"

namespace {

// One list to check. The window is held as a function, so it is built only when its turn comes,
// after SetUp has prepared the databases.
struct PointerCase {
    const char* window;
    std::function<QWidget*()> make;
    const char* grid;
    const char16_t* fromKey;  // the first column whose caption sorts; empty: every one
    bool dataRowsOnly;
};

class ListIdioms : public MainMenuTest {
protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        mShellKt::PrepareDatabases();
    }
};

// Reads the settings of each grid without showing the window or moving the mouse. fCustMast
// appears twice because it has two lists with different rules: one sorts from its first column,
// the other from PIN and only with data rows.
TEST_F(ListIdioms, TheListsWhoseCaptionsSortShowTheDownArrowOverThem) {
    const PointerCase cases[] = {
        {"dGetPostData", [] { return new dGetPostData; }, "VsPost", u"", false},
        {"fMailMast", [] { return new fMailMast; }, "VsMailList", u"差出人", false},
        {"fReinsGet", [] { return new fReinsGet; }, "VsReins", u"", false},
        {"fCustSrch", [] { return new fCustSrch; }, "VsCust", u"", false},
        {"fCustDisp", [] { return new fCustDisp; }, "VsMailList", u"PIN", true},
        {"fCustMast", [] { return new fCustMast; }, "VsCust", u"", false},
        {"fCustMast", [] { return new fCustMast; }, "VsMailList", u"PIN", true},
        {"fCsvGet", [] { return new fCsvGet; }, "VsCsv", u"", false},
        {"fCustHstry", [] { return new fCustHstry; }, "VsHistory", u"接客履歴", true},
    };
    for (const PointerCase& c : cases) {
        // The pointer owns the window, so each one is destroyed before the next is built.
        std::unique_ptr<QWidget> w(c.make());
        auto* grid = w->findChild<FlexGrid*>(QString::fromLatin1(c.grid));
        ASSERT_NE(grid, nullptr) << c.window << " " << c.grid;
        EXPECT_TRUE(grid->SortPointer()) << c.window << " " << c.grid;
        // An empty key in the table must match an empty key in the grid, which stands for no limit
        // on the columns.
        EXPECT_EQ(grid->SortPointerFrom(), QString::fromUtf16(c.fromKey)) << c.window << " " << c.grid;
        EXPECT_EQ(grid->SortPointerDataRowsOnly(), c.dataRowsOnly) << c.window << " " << c.grid;
    }
}

// One window with a select-all toggle, and the caption that toggle must carry when released.
struct ToggleCase {
    const char* window;
    std::function<QWidget*()> make;
    const char16_t* released;
};

// With no row to mark, a press gives the toggle back released: its caption and its
// picture ALL_ON.
TEST_F(ListIdioms, TheSelectAllTogglesShowTheirPictures) {
    // The two import windows use a different caption from the two that select rows, so it is part
    // of each case.
    const ToggleCase cases[] = {
        {"fEstPrnt", [] { return new fEstPrnt; }, u"全選択"},
        {"fCustSrch", [] { return new fCustSrch; }, u"全選択"},
        {"fReinsGet", [] { return new fReinsGet; }, u"全件取込"},
        {"fCsvGet", [] { return new fCsvGet; }, u"全件取込"},
    };
    for (const ToggleCase& c : cases) {
        std::unique_ptr<QWidget> w(c.make());
        // All four windows give the toggle the same control name, so one lookup serves them all.
        auto* toggle = w->findChild<QAbstractButton*>(QStringLiteral("ChkGet"));
        ASSERT_NE(toggle, nullptr) << c.window;
        // The click alone would leave a checkable button pressed. The window has to release it
        // again because its new list has no rows.
        toggle->click();
        EXPECT_FALSE(toggle->isChecked()) << c.window;
        EXPECT_EQ(toggle->text(), QString::fromUtf16(c.released)) << c.window;
        // The property holds only the picture's name, so the icon is checked separately to show
        // that a picture was really set.
        EXPECT_EQ(toggle->property("picture").toString(), u"ALL_ON"_qs) << c.window;
        EXPECT_FALSE(toggle->icon().isNull()) << c.window;
    }
}

} // namespace
