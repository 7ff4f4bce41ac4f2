/*
 * Runs the row search dialog against a small grid held in memory, which records the row and column
 * the dialog shows and selects. ShowDlg gives the dialog a grid and fills its field list from the
 * grid's columns. Each press of pbNext then looks down the chosen column from the row after the
 * last hit; a miss brings up a message and makes the next press start at the top. The dialog is a
 * shared instance that outlives each test's grid, so the fixture's destructor cancels it, which
 * makes it let go of the grid.
 */
#include "core/dialogs/dTextFind.h"

#include "core_dialogs2/DialogTestHelpers.h"
#include "core_inputaids/InputTestHelpers.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"

#include <QPushButton>
#include <QTest>

using namespace DialogTest;

namespace {

// A list grid: row 0 the captions, then data rows.
class FakeGrid : public QObject, public TextFindTarget {
public:
    // An initializer may stop after the key: the defaults then give a visible column that is not
    // Boolean.
    struct Column {
        QString caption, key;
        bool hidden = false;
        int type = 0;
    };
    QList<Column> columns;
    QList<QStringList> rows; // data rows (grid rows 1..)
    // -1 means that the dialog has not selected or shown anything yet.
    int selectedRow = -1, selectedCol = -1, shownRow = -1;

    int Cols() const override { return int(columns.size()); }
    bool ColHidden(int col) const override { return columns[col].hidden; }
    int ColDataType(int col) const override { return columns[col].type; }
    // Data row 1 is rows[0], because grid row 0 holds the captions. The row and the column must
    // exist.
    QString Cell(int row, int col) const override { return row == 0 ? columns[col].caption : rows[row - 1][col]; }
    QString ColKey(int col) const override { return columns[col].key; }
    // Gives -1 for an unknown key, and the first column when a key occurs twice.
    int ColIndex(const QString& key) const override {
        for (int c = 0; c < Cols(); ++c)
            if (columns[c].key == key)
                return c;
        return -1;
    }
    // Looks downwards and includes startRow itself, so a caller that wants the next hit passes the
    // row after the last one. For "ab" in the name column, start 0 gives row 1 ("abc") and start 2
    // gives row 3 ("ABD") when case is ignored. A start beyond the last row gives -1.
    int FindRow(const QString& text, int startRow, int col, bool caseSensitive, bool fullMatch) const override {
        const auto cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // The start is raised to 1 so that a caption can never be a hit. Grid rows count from 1,
        // so the last one equals rows.size().
        for (int r = qMax(startRow, 1); r <= rows.size(); ++r) {
            const QString v = Cell(r, col);
            if (fullMatch ? v.compare(text, cs) == 0 : v.startsWith(text, cs))
                return r;
        }
        return -1;
    }
    void ShowCell(int row, int) override { shownRow = row; }
    void Select(int row, int col) override {
        selectedRow = row;
        selectedCol = col;
    }
};

struct TextFindTest : ::testing::Test {
    FakeGrid grid;
    dTextFind& dlg = dTextFind::instance();
    VbTextBox* keyword = child<VbTextBox>(dlg, QStringLiteral("txtKeyword"));
    VbComboBox* fields = child<VbComboBox>(dlg, QStringLiteral("cmbFields"));
    // Runs alongside the field list: the same index gives the key of the column whose caption is
    // shown there.
    VbComboBox* keys = child<VbComboBox>(dlg, QStringLiteral("cmbKey"));
    VbComboBox* condition = child<VbComboBox>(dlg, QStringLiteral("cmbCondition"));
    QPushButton* next = child<QPushButton>(dlg, QStringLiteral("pbNext"));
    MessageLog log;

    TextFindTest() {
        // Column 0, a hidden column and a Boolean one stand beside two plain ones, so ShowDlg has
        // just columns 1 and 4 to offer.
        grid.columns = {{"", "sel"},
                        {"物件名", "name"},
                        {"番号", "no", true},
                        {"掲載", "pub", false, TextFindTarget::flexDTBoolean},
                        {"住所", "addr"}};
        // Rows 1 and 3 share a name prefix that differs only in case, and their addresses both
        // begin with 東京, so a repeated search has a second hit to find.
        grid.rows = {{"", "abc", "1", "True", "東京"},
                     {"", "xyz", "2", "False", "大阪"},
                     {"", "ABD", "3", "True", "東京都"}};
    }
    ~TextFindTest() override { child<QPushButton>(dlg, QStringLiteral("pbCancel"))->click(); }

    // Searches the text and gives the row selected (-1 with the "not found" box).
    int search(const QString& text) {
        // Setting the text counts as an edit and restarts the search. Leaving an equal text alone
        // lets repeated calls go on from the last hit.
        if (keyword->text() != text)
            keyword->setText(text);
        log.requests.clear();
        // A miss selects nothing, so without this reset the row of an earlier hit would be
        // returned.
        grid.selectedRow = -1;
        next->click();
        return grid.selectedRow;
    }
};

} // namespace

TEST_F(TextFindTest, FieldListsOfferVisibleNonBooleanColumnsAfterColumnZero) {
    dlg.ShowDlg(&grid, nullptr);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("文字列検索"));
    ASSERT_EQ(fields->listCount(), 2);
    EXPECT_EQ(fields->list(0), QStringLiteral("物件名"));
    EXPECT_EQ(fields->list(1), QStringLiteral("住所"));
    EXPECT_EQ(keys->list(1), QStringLiteral("addr"));
    EXPECT_EQ(fields->listIndex(), 0);
    EXPECT_FALSE(keys->isVisible());
    ASSERT_EQ(condition->listCount(), 2);
    EXPECT_EQ(condition->list(0), QStringLiteral("前方一致"));
    EXPECT_EQ(condition->list(1), QStringLiteral("完全一致"));
    EXPECT_EQ(condition->listIndex(), 0);
    EXPECT_FALSE(next->isEnabled());
    keyword->setText(QStringLiteral("a"));
    EXPECT_TRUE(next->isEnabled());

    // A restricted list keeps its order, skips unflagged and Boolean columns, even hidden ones count.
    child<QPushButton>(dlg, QStringLiteral("pbCancel"))->click();
    // Column 4 (住所) stays, 1 is not flagged, 3 is Boolean, and 2 (番号) stays although it is hidden.
    // That leaves 住所 and 番号, in this order.
    dlg.ShowDlgEx(&grid, {{true, 4}, {false, 1}, {true, 3}, {true, 2}}, nullptr);
    ASSERT_EQ(fields->listCount(), 2);
    EXPECT_EQ(fields->list(0), QStringLiteral("住所"));
    EXPECT_EQ(fields->list(1), QStringLiteral("番号"));

    FakeGrid bare;
    // Column 0, a hidden and a Boolean column leave nothing to offer, and the dialog must still
    // open with an empty list.
    bare.columns = {{"", ""}, {"x", "x", true}, {"y", "y", false, TextFindTarget::flexDTBoolean}};
    child<QPushButton>(dlg, QStringLiteral("pbCancel"))->click();
    dlg.ShowDlg(&bare, nullptr);
    EXPECT_EQ(fields->listCount(), 0);
}

TEST_F(TextFindTest, PrefixAndFullMatchIgnoreCase) {
    dlg.ShowDlg(&grid, nullptr);
    EXPECT_EQ(search(QStringLiteral("ab")), 1);
    EXPECT_EQ(grid.selectedCol, 1);
    EXPECT_EQ(grid.shownRow, 1);
    EXPECT_EQ(search(QStringLiteral("AB")), 1); // the edit restarts at row 0
    // The text is unchanged this time, so the search goes on below row 1 and reaches "ABD".
    EXPECT_EQ(search(QStringLiteral("AB")), 3);

    condition->setListIndex(1);
    // Under the second condition the whole cell must equal the text, and neither "abc" nor "ABD"
    // equals "ab".
    EXPECT_EQ(search(QStringLiteral("ab")), -1);
    ASSERT_EQ(log.requests.size(), 1);
    EXPECT_EQ(log.requests[0].prompt, QStringLiteral("該当データはありません"));
    EXPECT_EQ(log.requests[0].title, QStringLiteral("検索終了"));
    EXPECT_EQ(log.requests[0].buttons & 0xF0, int(MsgBox::vbInformation));
    EXPECT_TRUE(dlg.isVisible()); // shown again after the box
    EXPECT_EQ(search(QStringLiteral(" ABC ")), 1); // blanks around the text are ignored
}

// 東京 is a prefix of the addresses in rows 1 and 3. The third press finds nothing more and sets the
// last row back to -1, so the fourth starts at the top and finds row 1 again.
TEST_F(TextFindTest, AfterTheLastMatchTheSearchWrapsThroughNotFound) {
    dlg.ShowDlg(&grid, nullptr);
    fields->setListIndex(1); // 住所
    EXPECT_EQ(search(QStringLiteral("東京")), 1);
    EXPECT_EQ(search(QStringLiteral("東京")), 3);
    EXPECT_EQ(search(QStringLiteral("東京")), -1);
    EXPECT_EQ(log.requests.size(), 1);
    EXPECT_EQ(dlg.lastRow(), -1);
    EXPECT_EQ(search(QStringLiteral("東京")), 1);
    // search() empties the log before it presses, so this concerns the last search alone.
    EXPECT_TRUE(log.requests.isEmpty());
}

TEST_F(TextFindTest, EnterSearchesFromEveryInputAndIsSwallowed) {
    InputTest::showActive(&dlg);
    dlg.ShowDlg(&grid, nullptr);
    InputTest::typeKeys(keyword, QStringLiteral("x"));
    QTest::keyClick(keyword, Qt::Key_Return);
    EXPECT_EQ(grid.selectedRow, 2);
    EXPECT_EQ(keyword->text(), QStringLiteral("x"));
    QTest::keyClick(condition, Qt::Key_Return);
    // lastRow() is read here because a miss leaves grid.selectedRow at the earlier hit, 2.
    EXPECT_EQ(dlg.lastRow(), -1); // no second x: "not found"
    EXPECT_EQ(log.requests.size(), 1);
    QTest::keyClick(fields, Qt::Key_Return);
    EXPECT_EQ(dlg.lastRow(), 2);
}

TEST_F(TextFindTest, PickedFieldIsKeptUntilUnload) {
    dlg.ShowDlg(&grid, nullptr);
    EXPECT_EQ(dlg.chosenField(), -1);
    // QComboBox sends activated for a user's choice and not for an index set in code. So the test
    // sends the signal and then sets the index that a real choice would have changed as well.
    emit fields->activated(1); // the user picks 住所
    fields->setCurrentIndex(1);
    keyword->setText(QStringLiteral("大"));

    FakeGrid other;
    other.columns = grid.columns;
    other.rows = {{"", "q", "9", "True", "大阪府"}};
    // A second ShowDlg without Cancel in between changes the grid but keeps the picked field and
    // the keyword.
    dlg.ShowDlg(&other, nullptr);
    EXPECT_EQ(fields->listIndex(), 1);
    EXPECT_EQ(keyword->text(), QStringLiteral("大"));
    next->click();
    EXPECT_EQ(other.selectedRow, 1); // the new grid is searched
    EXPECT_EQ(grid.selectedRow, -1);

    // Cancel ends that state: the grid is released, and the next opening starts with the first
    // field and no keyword.
    child<QPushButton>(dlg, QStringLiteral("pbCancel"))->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.grid(), nullptr);
    dlg.ShowDlg(&grid, nullptr);
    EXPECT_EQ(fields->listIndex(), 0);
    EXPECT_TRUE(keyword->text().isEmpty());
}

TEST_F(TextFindTest, OwnerEndingDoesNotTakeTheDialogAlong) {
    auto* owner = new QWidget;
    owner->show();
    dlg.ShowDlg(&grid, owner);
    EXPECT_EQ(dlg.parentWidget(), owner);
    EXPECT_TRUE(dlg.isWindow());
    // Qt deletes children together with their parent. Cancel comes before the delete because the
    // dialog must have left the owner by then; otherwise the shared instance would go with it.
    child<QPushButton>(dlg, QStringLiteral("pbCancel"))->click();
    delete owner;
    EXPECT_EQ(&dTextFind::instance(), &dlg);
}
